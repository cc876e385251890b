#include "ridotto.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

// Which setting offers an entry; the values are compared exactly.
enum class Offerta { Sempre, Telaio, MargCon, KV, Scatole, Logga };

struct VoceRidotta {
    const char16_t *testo;
    Offerta offerta;
};

// In the order the load adds them; double and trailing blanks and the
// backslashes are part of the texts.
const VoceRidotta kVoci[] = {
    {u"DISPO - Elenco generale delle disposizioni", Offerta::Sempre},
    {u"LST2A - Listato 2  Disposizioni per Cliente + Ordine", Offerta::Sempre},
    {u"LST2B - Listato 2  Disposizioni per Cliente + Articolo", Offerta::Sempre},
    {u"LST2C - Listato 2  Disposizioni per Cliente + Ordine Con Mt Totali", Offerta::Sempre},
    {u"LST2D - Listato 2  Disposizioni per Cliente + Articolo Con Mt Totali", Offerta::Sempre},
    {u"LST2E - Listato 2  Disposizioni per Cliente + Fornitore", Offerta::Sempre},
    {u"LST2F - Listato 2  Disposizioni per Cliente + Fornitore Con Mt Totali", Offerta::Sempre},
    {u"LST2T - Listato 2  Disposizioni per Cliente + Articolo + Tessitura", Offerta::Sempre},
    {u"DIFE1 - Dettaglio Difetti stampa 1", Offerta::Sempre},
    {u"DIFT1 - Dettaglio Difetti stampa 1 con dati telaio", Offerta::Telaio},
    {u"DIFE2 - Riepilogo Pezze Commenti ", Offerta::Sempre},
    {u"DIFE3 - Riepilogo Difetti per tipologia", Offerta::Sempre},
    {u"DIFE4 - Riepilogo Difetti per tipologia\\articolo", Offerta::Sempre},
    {u"DIFEC - Dettaglio Difetti stampa 1 commerciale", Offerta::Sempre},
    {u"DIFEM - Mappatura Difetti Pezze ", Offerta::Sempre},
    {u"DIFER - Dettaglio Difetti stampa 1 dritto\\rovescio", Offerta::Sempre},
    {u"SCLAV - RiStampa Scheda di Lavorazione", Offerta::Sempre},
    {u"LST10 - Listato 10  Disposizioni per Consegna", Offerta::Sempre},
    {u"RIP10 - Listato 10  Riepilogo Disposizioni per Consegna", Offerta::Sempre},
    {u"GANTT - Diagramma Portafoglio Disposizioni da Consegnare", Offerta::Sempre},
    {u"GANT2 - Elenco disposizioni da lavorare per cliente", Offerta::Sempre},
    {u"GANT3 - Elenco disposizioni da lavorare per cliente\\articolo", Offerta::Sempre},
    {u"RDF01 - Lista Riepilogo difetti Ragg.Dispo", Offerta::Sempre},
    {u"RDF02 - Lista Riepilogo difetti Analitica", Offerta::Sempre},
    {u"RDF03 - Lista Riepilogo difetti A Punti", Offerta::Sempre},
    {u"PROD1 - Produzione Operatore/Macchina/Articolo", Offerta::Sempre},
    {u"PROD2 - Riepilogo Produzione Operatore/Macchina/Articolo", Offerta::Sempre},
    {u"PROD3 - Riepilogo Produzione Operatore/Pezza", Offerta::Sempre},
    {u"PROD4 - Riepilogo Produzione Generale Giornaliera", Offerta::Sempre},
    {u"PROD5 - Riepilogo Produttività Zerirad", Offerta::Sempre},
    {u"PROD6 - Riepilogo Produttività Operatore", Offerta::Sempre},
    {u"PROD7 - Riepilogo Produzione Cliente/Dispo", Offerta::MargCon},
    {u"PROD8 - Riepilogo Produzione Generale", Offerta::MargCon},
    {u"CONSE - Consegne per singolo cliente", Offerta::Sempre},
    {u"CONCL - Consegne generali", Offerta::Sempre},
    {u"CONPR - Consegna pezze prodotte per singolo cliente", Offerta::Sempre},
    {u"GIACL - Giacenze pezze per Servizi di Logistica", Offerta::Sempre},
    {u"GIARE - Giacenze Residue", Offerta::Sempre},
    {u"MOMAC - Movimenti di magazzino - Carico", Offerta::Sempre},
    {u"MOMAS - Movimenti di magazzino - Scarico", Offerta::Sempre},
    {u"DETFA - Dettaglio Fattura Emessa", Offerta::Sempre},
    {u"STCOM - Statistiche commerciali pezze visitate", Offerta::Sempre},
    {u"DDTDT - Dettaglio Bolla Emessa", Offerta::Sempre},
    {u"PLRIE - PL RIEPILOGATIVO", Offerta::Sempre},
    {u"DDTRI - Riepilogo Bolle Emesse", Offerta::Sempre},
    {u"DDTEL - Elenco Bolle Emesse", Offerta::Sempre},
    {u"DDTVT - Elenco Bolle Emesse Per Vettore ", Offerta::Sempre},
    {u"PZOPE - Riepilogo Pezze per Operatore", Offerta::Sempre},
    {u"PLSPE - Packing List per spedizione", Offerta::Sempre},
    {u"PLIMB - Packing List per imballo", Offerta::Sempre},
    {u"PLBCO - Packing List BarCode", Offerta::Sempre},
    {u"PLBCI - Packing List BarCode (solo pezze incluse)", Offerta::Sempre},
    {u"PLSTA - Packing List Stabilità", Offerta::Sempre},
    {u"PZORI - Pezze di origine", Offerta::KV},
    {u"PZORN - Pezze di origine non assegnate", Offerta::KV},
    {u"PZCAS - Pezze per cassa", Offerta::KV},
    {u"SCVLK - Scheda lavorazione sintetica", Offerta::KV},
    {u"SCATO - Scatole tirelle", Offerta::Scatole},
    {u"LGOPE - Log Operatori", Offerta::Logga},
    {u"SCDIS - Scheda disposizione", Offerta::Sempre},
    {u"CARTO - Cartoncino", Offerta::Sempre},
    {u"BAGNI - Bagni per articolo - disegno - variante ", Offerta::Sempre},
    {u"GIAAR - Giacenze per articolo - disegno - variante ", Offerta::Sempre},
    {u"RITOC - Ritocchi", Offerta::Sempre},
    {u"EVAPL - Stato evasione PL", Offerta::Sempre},
    {u"TESTL - Riepilogo test di laboratorio", Offerta::Sempre},
};

bool offerta(Offerta o, const ImpostazioniStampe &imp)
{
    switch (o) {
    case Offerta::Sempre: return true;
    case Offerta::Telaio: return imp.zerirad(u"Zerirad"_s, u"telaio"_s) == u"s";
    case Offerta::MargCon: return imp.tarno(u"Varie"_s, u"MargCon"_s) == u"S";
    case Offerta::KV: return imp.zerirad(u"Varie"_s, u"KV"_s) == u"KV";
    case Offerta::Scatole: return imp.zerirad(u"Varie"_s, u"Scatole"_s) == u"s";
    case Offerta::Logga: return imp.zerirad(u"Zerirad"_s, u"Logga"_s) == u"s";
    }
    return false;
}

QString giorno(QDate d)
{
    return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

QStringList elencoRidotto(const ImpostazioniStampe &imp)
{
    QStringList l;
    for (const VoceRidotta &v : kVoci)
        if (offerta(v.offerta, imp))
            l << QString::fromUtf16(v.testo);
    return l;
}

void caricaRidotto(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi)
{
    s = StatoRidotto();
    SelezioneStampa &sel = s.sel;
    sel.voce = QString::fromUtf16(kNessunaStampa);
    const QString oggiTesto = giorno(oggi);
    const QString anno = QString::number(oggi.year());
    // The design values of the fields, then what the load step writes.
    const std::pair<int, const char16_t *> progetto[] = {
        {0, u"0"},          {1, u"9999999"},    {2, u"00000000"}, {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"},
        {6, u"340"},        {7, u"8"},          {8, u"8"},        {9, u"10"},       {16, u"0"},
        {21, u"0"},         {22, u"9999999999"}, {23, u"0"},      {24, u"999999"},  {33, u"0,001"},
        {34, u"0"},         {35, u"30"},        {36, u"0"},       {41, u"0"},       {42, u"13,00"},
        {43, u"0,90"},      {46, u"01/01/2000"}, {49, u"standard"}, {50, u"OK"},    {66, u"00000000"},
        {68, u"01/01/2000"}, {74, u"0,0000"},   {85, u"999999"},  {86, u"0"},
    };
    for (const auto &[n, t] : progetto)
        sel.setCampo(n, QString::fromUtf16(t));
    for (int n : {5, 47, 11, 12, 52, 53, 67, 13, 32})
        sel.setCampo(n, oggiTesto);
    sel.setCampo(14, u"01/01/"_s + anno);
    for (int n : {82, 83, 87, 64, 69, 37, 40})
        sel.setCampo(n, anno);
    for (int r = 1; r <= 5; ++r)
        sel.setCampo(58 + r, imp.zerirad(u"StampaMOMA"_s, u"Riga%1"_s.arg(r)));
    sel.setCampo(65, u"1"_s);
    sel.setCampo(31, u"01/"_s + oggi.toString(u"MM/yyyy"_s));
    sel.setTesto(u"txtParamFATT0"_s, imp.tarno(u"Varie"_s, u"DocFatturaSuGestionale"_s));
    sel.setTesto(u"txtLingua"_s, u"1"_s);
    sel.setTesto(u"txtdaC"_s, u"1"_s);
    sel.setTesto(u"txtdaR"_s, u"1"_s);

    sel.setOpzione(u"optStatoDispo"_s, 4);
    sel.setOpzione(u"optLingua"_s, 0);
    sel.setOpzione(u"optempo"_s, 1);
    sel.setOpzione(u"optDettFattForm"_s, 0);
    sel.setOpzione(u"optDettFattTR"_s, 0);
    sel.setOpzione(u"opdtddt"_s, 0);
    sel.setOpzione(u"OpCon"_s, 2);
    for (const char16_t *c : {u"chkStScelta", u"chkStBagno", u"chkStDifBon", u"chkStNote", u"chkStNoteDispo",
                              u"chkDifett", u"chkGiacLdett", u"chkPrz"})
        sel.setCasella(QString::fromUtf16(c), 1);

    s.telaio = imp.zerirad(u"Zerirad"_s, u"telaio"_s) == u"s";
    s.frmCostoOra = imp.tarno(u"Varie"_s, u"MargCon"_s) == u"S";
    if (s.frmCostoOra)
        sel.setCampo(74, imp.tarno(u"Varie"_s, u"CostoOra"_s));
    s.frmCarto = imp.zerirad(u"Varie"_s, u"CartKVZ"_s) == u"s";
    // The load ticks, it never unticks.
    if (imp.zerirad(u"Varie"_s, u"CodStampe"_s) == u"S")
        sel.setCasella(u"chkNome"_s, 1);
    if (imp.zerirad(u"Zerirad"_s, u"PLnonChiuse"_s) == u"S")
        sel.setCasella(u"chkNonStamp"_s, 1);
    if (imp.zerirad(u"Varie"_s, u"DifeAlt"_s) == u"S")
        sel.setCasella(u"chkRapporto"_s, 1);
    s.voci = elencoRidotto(imp);
}

void selezionaVoceRidotta(StatoRidotto &s, int indice, QDate oggi)
{
    if (indice < 0 || indice >= s.voci.size())
        return;
    SelezioneStampa &sel = s.sel;
    s.indice = indice;
    sel.scheda = 0;
    sel.voce = s.voci.at(indice).trimmed();
    const QString t = sel.voce.toUpper();
    auto inizia = [&t](std::initializer_list<const char16_t *> prefissi) {
        for (const char16_t *p : prefissi)
            if (t.startsWith(QString::fromUtf16(p)))
                return true;
        return false;
    };
    // In this order; a later match wins.
    if (inizia({u"SCLAV"}))
        sel.scheda = 17;
    if (inizia({u"GANTT"}))
        sel.scheda = 1;
    if (inizia({u"RDF"}))
        sel.scheda = 2;
    if (inizia({u"STCOM", u"PROD", u"LGOPE"})) {
        sel.scheda = 3;
        sel.setOpzione(u"optStatoDispo"_s, 0);
    }
    if (inizia({u"CON"})) {
        sel.scheda = 4;
        sel.setOpzione(u"optStatoDispo"_s, 0);
        s.captionConse = inizia({u"CONPR"}) ? u"Produzione:"_s : u"Consegna:"_s;
    }
    if (inizia({u"BAGNI"})) {
        sel.scheda = 4;
        s.captionConse = u"Produzione:"_s;
    }
    if (inizia({u"DIFE", u"DIFT", u"CARTO", u"LST2", u"RITO"}))
        sel.scheda = 5;
    if (inizia({u"EVAPL"}))
        sel.scheda = 16;
    if (inizia({u"GIACL", u"GIAAR"})) {
        sel.scheda = 6;
        sel.setOpzione(u"optStatoDispo"_s, 0);
        s.frmGIAAAR = inizia({u"GIAAR"});
        if (s.frmGIAAAR)
            sel.setCampo(32, giorno(oggi));
    }
    if (inizia({u"DETFA"}))
        sel.scheda = 7;
    if (inizia({u"DDTDT"}))
        sel.scheda = 8;
    if (inizia({u"PL"}))
        sel.scheda = 9;
    if (inizia({u"DDTRI"})) {
        sel.scheda = 10;
        s.frmCon = false;
        sel.setOpzione(u"OpCon"_s, 2);
    }
    if (inizia({u"DDTEL", u"DDTVT"})) {
        sel.scheda = 10;
        s.frmCon = true;
    }
    if (inizia({u"PZOPE"}))
        sel.scheda = 11;
    if (inizia({u"MOMA"}))
        sel.scheda = 12;
    if (inizia({u"GIARE"}))
        sel.scheda = 13;
    if (inizia({u"PZOR"}))
        sel.scheda = 15;
}

bool trovaStampaRidotta(StatoRidotto &s, QDate oggi)
{
    for (int i = 0; i < s.voci.size(); ++i) {
        if (s.voci.at(i).left(5) == s.lblstampa) {
            selezionaVoceRidotta(s, i, oggi);
            return true;
        }
    }
    return false;
}

void scegliLinguaRidotta(SelezioneStampa &sel, int indice)
{
    sel.setOpzione(u"optLingua"_s, indice);
    sel.setTesto(u"txtLingua"_s, indice <= 0 ? u"1"_s : QString::number(indice));
}

void ripristinaRidotto(SelezioneStampa &sel, QDate oggi)
{
    const QString oggiTesto = giorno(oggi);
    const std::pair<int, const char16_t *> valori[] = {
        {0, u"0"},          {1, u"9999999"}, {2, u"00000000"}, {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"},
        {46, u"01/01/2000"}, {21, u"0"},      {23, u"0"},        {22, u"9999999"}, {24, u"9999999"},
    };
    for (const auto &[n, t] : valori)
        sel.setCampo(n, QString::fromUtf16(t));
    for (int n : {5, 11, 12, 47, 52, 53})
        sel.setCampo(n, oggiTesto);
    for (int n : {10, 38, 39})
        sel.setCampo(n, QString());
    for (int n = 13; n <= 20; ++n)
        sel.setCampo(n, QString());
    sel.setOpzione(u"optStatoDispo"_s, 4);
}

} // namespace tz::stampe
