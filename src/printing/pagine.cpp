#include "pagine.h"

#include "campistampa.h"

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"

#include <limits>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

// The print box as the steps compare it.
QString chiave(const QString &voce)
{
    return trimBlanks(voce).toUpper();
}

bool iniziaCon(const QString &t, std::initializer_list<const char16_t *> prefissi)
{
    for (const char16_t *p : prefissi)
        if (t.startsWith(QString::fromUtf16(p)))
            return true;
    return false;
}

bool pagina3(const QString &t)
{
    return iniziaCon(t, {u"PROD", u"PROO", u"STCOM", u"LGOPE", u"ANSVN", u"SBSVN", u"SBDWK", u"XLSRI"});
}

} // namespace

int paginaDi(const QString &voce, bool frameQvd)
{
    // The steps in their order; a later match overrides an earlier one.
    const QString t = chiave(voce);
    int p = 0;
    if (t.startsWith(u"SCLAV"))
        p = 17;
    if (t.startsWith(u"GANTT"))
        p = 1;
    if (t.startsWith(u"RDF"))
        p = 2;
    if (pagina3(t))
        p = 3;
    if (iniziaCon(t, {u"CON", u"BAGNI"}))
        p = 4;
    if (iniziaCon(t, {u"DIFE", u"DIFM"}))
        p = frameQvd ? 0 : 5;
    if (t.startsWith(u"DRUX1"))
        p = 5;
    if (t.startsWith(u"SPELO"))
        p = 20;
    if (t.startsWith(u"RDIP"))
        p = 0;
    if (t.startsWith(u"DIFE5"))
        p = 19;
    if (iniziaCon(t, {u"DIFT", u"CARTO", u"LST2", u"LSTS", u"RITO", u"RSTAG"}))
        p = 5;
    if (t.startsWith(u"EVAPL"))
        p = 16;
    if (iniziaCon(t, {u"GIACL", u"GIAAR"}))
        p = 6;
    if (t.startsWith(u"DETFA"))
        p = 7;
    if (t.startsWith(u"DDTDT"))
        p = 8;
    if (t.startsWith(u"PL"))
        p = 9;
    if (iniziaCon(t, {u"DDTRI", u"DDTEL", u"DDTVT", u"RIEFO"}))
        p = 10;
    if (t.startsWith(u"PZOPE"))
        p = 11;
    if (t.startsWith(u"MOMA"))
        p = 12;
    if (t.startsWith(u"GIARE"))
        p = 13;
    if (t.startsWith(u"PZOR"))
        p = 15;
    if (t.startsWith(u"MATCO"))
        p = 18;
    return p;
}

void clickElenco(SelezioneStampa &sel, Aspetto &asp, const QString &voce, const ImpostazioniStampe &imp,
                 const QDate &oggi)
{
    sel.voceSelezionata = voce;
    sel.voce = trimBlanks(voce);
    const QString t = chiave(sel.voce);
    sel.scheda = paginaDi(sel.voce, sel.frameQvd);
    if (t.startsWith(u"CSVVANTORA")) {
        sel.setCampo(0, u"2414"_s);
        sel.setCampo(1, u"2418"_s);
        sel.setCampo(4, u"01/01/"_s + oggi.toString(u"yyyy"_s));
    }
    if (pagina3(t)) {
        const bool fatture = t.startsWith(u"PROD9");
        asp.didascalie.insert(u"lblCampo_15"_s, fatture ? u"Da data FT"_s : u"Da Data prod."_s);
        asp.didascalie.insert(u"lblCampo_16"_s, fatture ? u"A data FT"_s : u"A Data prod."_s);
        sel.setOpzione(u"optStatoDispo"_s, 0);
        if (t.startsWith(u"XLSRI"))
            sel.setCampo(11, sel.campo(4));
    }
    asp.visibile.insert(u"frmSblocco"_s, t.startsWith(u"SBSVN"));
    if (t.startsWith(u"CON")) {
        sel.setOpzione(u"optStatoDispo"_s, 0);
        asp.didascalie.insert(u"frmConse"_s, t.startsWith(u"CONPR") ? u"Produzione:"_s : u"Consegna:"_s);
    }
    if (t.startsWith(u"BAGNI"))
        asp.didascalie.insert(u"frmConse"_s, u"Produzione:"_s);
    asp.visibile.insert(u"chkNoComme"_s, false);
    if (t.startsWith(u"DIFE2") && imp.zerirad(u"Zerirad"_s, u"IdPezza"_s) != u"generale")
        asp.visibile.insert(u"chkNoComme"_s, true);
    if (t.startsWith(u"DRUX1"))
        sel.setOpzione(u"optStatoDispo"_s, 0);
    if (iniziaCon(t, {u"GIACL", u"GIAAR"})) {
        sel.setOpzione(u"optStatoDispo"_s, 0);
        const bool giaar = t.startsWith(u"GIAAR");
        asp.visibile.insert(u"frmGIAAAR"_s, giaar);
        if (giaar)
            sel.setCampo(32, testoData(oggi));
    }
    if (t.startsWith(u"DDTRI")) {
        asp.visibile.insert(u"frmCon"_s, false);
        sel.setOpzione(u"OpCon"_s, 2);
    }
    if (iniziaCon(t, {u"DDTEL", u"DDTVT"}))
        asp.visibile.insert(u"frmCon"_s, true);
    asp.visibile.insert(u"chkd100"_s, t.startsWith(u"DIFE1"));
}

void doppioClickElenco(SelezioneStampa &sel, const QString &voce)
{
    sel.voceSelezionata = voce;
    sel.voce = trimBlanks(voce);
}

void optLinguaClick(SelezioneStampa &sel, int indice)
{
    if (indice < 0 || indice > 5)
        return;
    sel.setOpzione(u"optLingua"_s, indice);
    sel.setTesto(u"txtLingua"_s, QString::number(indice == 0 ? 1 : indice));
}

LettureCampi LettureCampi::database()
{
    // A read that fails gives no answer at all: the field keeps its text
    // rather than showing, and then printing, what "nothing found" shows.
    LettureCampi l;
    l.nomeCliente = [](int ditta, int codice) -> std::optional<QString> {
        QString errore;
        const auto nome = ragioneSocialeCliente(QString(), int16_t(ditta), QString::number(codice), &errore);
        if (!errore.isEmpty())
            return std::nullopt;
        return nome.value_or(QString());
    };
    l.dataPackingList = [](const QString &numero, const QString &anno) -> std::optional<QString> {
        // The number also with the blank after it an importer leaves on a
        // list's ("16 " is list 16), as the packing-list prints find it; the
        // list kept without it first, should both stand.
        const Frammento lista = listaDelNumero(numero);
        const auto v = RitornoChecked(u"SELECT KQ04_DATA AS Ritorno FROM KQ04_PACKINGLIST WHERE "_s + lista.sql
                                          + u" AND KQ04_ANNO = ? ORDER BY KQ04_NUMERO"_s,
                                      lista.params + Params{DbValue(anno)});
        if (!v)
            return std::nullopt;
        return NullInTesto(*v);
    };
    l.stabilita = [](const QString &dispo) -> std::optional<QString> {
        // Each value from its own read, of the work order's first piece: the
        // first row an engine happens to give changes once a piece is
        // written again, and the two values would come from two pieces.
        // The number as typed or with the blank an importer leaves after it;
        // of a work order kept under both spellings, only the pieces of the
        // spelling given: the other's are another work order's, also when
        // the one given has none.
        const auto valore = [&](const QString &colonna) {
            return RitornoChecked(
                u"SELECT %1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s.arg(colonna)
                    + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END, "
                      "KQ02_COD_PROG"_s,
                codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo)
                    + Params{DbValue(codiceDellaChiave(dispo))});
        };
        const auto tc = valore(u"KQ02_HOFFTC"_s);
        const auto tt = valore(u"KQ02_HOFFTT"_s);
        if (!tc || !tt)
            return std::nullopt;
        return NullInTesto(*tc) + u' ' + NullInTesto(*tt);
    };
    return l;
}

void cambioCampo(SelezioneStampa &sel, Aspetto &asp, int indice, const ImpostazioniStampe &imp,
                 const LettureCampi &letture, Profilo profilo)
{
    // The reduced form has no work-sheet reprint range to mirror into.
    if (profilo == Profilo::Ridotto && (indice == 23 || indice == 24))
        return;
    switch (indice) {
    case 0:
    case 1: {
        const QString etichetta = u"lbldescli_%1"_s.arg(indice);
        // The name shown is also the selection's: the lists asked for one
        // customer print it for rows without a customer of their own.
        const auto mostra = [&](const QString &nome) {
            asp.didascalie.insert(etichetta, nome);
            sel.setTesto(etichetta, nome);
        };
        const QString testo = sel.campo(indice);
        if (trimBlanks(testo).isEmpty()) {
            mostra(QString());
            return;
        }
        // No customer registry in the accounting package: no names to show.
        if (imp.tarno(u"Varie"_s, u"NoAna"_s) == u"S") {
            asp.visibile.insert(etichetta, false);
            return;
        }
        // The code as a number, read as the customer range reads it (a
        // keypad point is the decimal comma): "007" is customer 7, text that
        // is no number customer 0. A number no customer code can be
        // (decimals, past the codes' range) is no customer: rounded or cut
        // to one, it would name a customer the selection does not take.
        const Amount numero = regional::readTypedAmount(testo).value_or(Amount());
        if (numero.fractionDigits4() != 0 || numero.wholePart() > std::numeric_limits<int32_t>::max()
            || numero.wholePart() < std::numeric_limits<int32_t>::min()) {
            mostra(QString());
            return;
        }
        const int codice = int(numero.wholePart());
        if (letture.nomeCliente)
            if (const auto nome = letture.nomeCliente(imp.ditta, codice))
                mostra(*nome);
        return;
    }
    case 44:
    case 69:
        if (letture.dataPackingList)
            // Number and year as typed, without the blanks about them: the
            // columns hold them bare, and "2026 " is the year 2026.
            if (const auto data = letture.dataPackingList(trimBlanks(sel.campo(44)), trimBlanks(sel.campo(69))))
                sel.setCampo(73, *data);
        return;
    case 23:
        sel.setCampo(94, sel.campo(23));
        return;
    case 24:
        sel.setCampo(106, sel.campo(24));
        return;
    case 2:
        if (letture.stabilita)
            if (const auto valori = letture.stabilita(sel.campo(2)))
                sel.setCampo(55, *valori);
        return;
    default:
        return;
    }
}

void cambiDopo(const QMap<int, QString> &prima, SelezioneStampa &sel, Aspetto &asp, const ImpostazioniStampe &imp,
               const LettureCampi &letture, Profilo profilo)
{
    const QMap<int, QString> dopo = sel.campi;
    for (auto it = dopo.begin(); it != dopo.end(); ++it)
        if (prima.value(it.key()) != it.value())
            cambioCampo(sel, asp, it.key(), imp, letture, profilo);
}

EsitoArgomenti applicaArgomenti(SelezioneStampa &sel, Aspetto &asp, const QStringList &elenco,
                                const QString &argomento, const ImpostazioniStampe &imp, const QDate &oggi)
{
    EsitoArgomenti esito;
    const QString a = argomento.trimmed();
    if (a.isEmpty())
        return esito;
    if (!a.contains(u'=')) {
        sel.setCampo(2, a);
        sel.setCampo(3, a);
        return esito;
    }
    ripristina(sel, oggi);
    const struct {
        const char16_t *chiave;
        int campo;
    } campi[] = {{u"daDispo", 2}, {u"aDispo", 3}, {u"daCliente", 0}, {u"aCliente", 1}};
    // A range handed empty (a work order without a customer) stays empty;
    // one not handed keeps the reset's default.
    for (const auto &c : campi) {
        const QString chiave = QString::fromUtf16(c.chiave);
        if (haArgomento(a, chiave))
            sel.setCampo(c.campo, leggiArgomento(a, chiave));
    }
    // A work order by its key as its row stores it: the range of its code,
    // that work order alone.
    if (const QString dispo = leggiArgomento(a, u"dispo"_s); !dispo.trimmed().isEmpty()) {
        sel.setCampo(2, dispo.trimmed());
        sel.setCampo(3, dispo.trimmed());
        sel.dispoAperta = codiceDellaChiave(dispo);
    }
    bool ok = false;
    const int stato = leggiArgomento(a, u"stato"_s).toInt(&ok);
    if (ok && stato >= 0 && stato <= 4)
        sel.setOpzione(u"optStatoDispo"_s, stato);
    const QString stampa = leggiArgomento(a, u"stampa"_s);
    if (!stampa.isEmpty()) {
        // The entry with that text, else the first of that code; a print
        // the settings left out goes into the print box as handed.
        for (qsizetype i = 0; i < elenco.size() && esito.riga < 0; ++i)
            if (trimBlanks(elenco[i]) == trimBlanks(stampa))
                esito.riga = int(i);
        for (qsizetype i = 0; i < elenco.size() && esito.riga < 0; ++i)
            if (SelezioneStampa::codiceDi(elenco[i]) == SelezioneStampa::codiceDi(stampa))
                esito.riga = int(i);
        if (esito.riga >= 0)
            clickElenco(sel, asp, elenco[esito.riga], imp, oggi);
        else
            sel.voce = stampa;
    }
    if (leggiArgomento(a, u"esegui"_s) == u"SI") {
        sel.lblRitorno = u"SI"_s;
        esito.esegui = true;
    }
    return esito;
}

void invioDispo(SelezioneStampa &sel)
{
    sel.lstDispo << sel.campo(66);
    sel.setCampo(66, QString());
}

void cmdMulti(SelezioneStampa &sel)
{
    if (!sel.multiDispo) {
        sel.multiDispo = true;
        // Only the list restricts the work orders.
        sel.setCampo(2, u"00000000"_s);
        sel.setCampo(3, u"ZZZZZZZZ"_s);
    } else {
        sel.multiDispo = false;
        sel.lstDispo.clear();
    }
}

void cmdUgualeDispo(SelezioneStampa &sel, int indice)
{
    static constexpr int da[] = {0, 2, 21, 93};
    static constexpr int a[] = {1, 3, 22, 92};
    if (indice < 0 || indice > 3)
        return;
    sel.setCampo(a[indice], sel.campo(da[indice]));
}

bool invioDdt(SelezioneStampa &sel)
{
    const QString numero = sel.testo(u"txtcampoddt"_s);
    if (trimBlanks(numero).isEmpty())
        return false;
    sel.lstddt << sel.campo(88) + u" - "_s + numero;
    sel.setTesto(u"txtcampoddt"_s, QString());
    return true;
}

void aggiungiDdt(SelezioneStampa &sel, const QString &numero)
{
    if (numero.isEmpty())
        return;
    sel.lstddt << sel.campo(88) + u" - "_s + numero;
}

void rimuoviDdt(SelezioneStampa &sel, int riga)
{
    if (riga >= 0 && riga < sel.lstddt.size())
        sel.lstddt.removeAt(riga);
}

int campoDelCalendario(const QString &pulsante, int indice)
{
    if (pulsante == u"CmdRicData")
        return indice + 4;
    if (pulsante == u"CmdRicDatagiac")
        return indice + 31;
    if (pulsante == u"CmdRicDataProd")
        return indice + 11;
    return -1;
}

void ripristina(SelezioneStampa &sel, const QDate &oggi, Profilo profilo)
{
    const bool ridotto = profilo == Profilo::Ridotto;
    const QString giorno = testoData(oggi);
    // The upper bounds of the piece and packing-list ranges: twelve nines on
    // the full form, seven on the reduced one (neither what the load writes).
    const QString fine = ridotto ? u"9999999"_s : u"999999999999"_s;
    const struct {
        int campo;
        QString valore;
    } valori[] = {
        {0, u"0"_s}, {1, u"9999999"_s}, {2, u"00000000"_s}, {3, u"ZZZZZZZZ"_s}, {4, u"01/01/2000"_s},
        {5, giorno}, {10, {}}, {11, giorno}, {12, giorno}, {15, {}}, {16, {}}, {17, {}}, {18, {}}, {19, {}},
        {20, {}}, {21, u"0"_s}, {22, fine}, {23, u"0"_s}, {24, fine}, {38, {}},
        {39, {}}, {46, u"01/01/2000"_s}, {47, giorno}, {52, giorno}, {53, giorno},
    };
    for (const auto &v : valori)
        sel.setCampo(v.campo, v.valore);
    sel.dispoAperta.clear();
    if (ridotto) {
        // The reduced form empties the delivery-note range of the registers.
        sel.setCampo(13, QString());
        sel.setCampo(14, QString());
    } else {
        // The warehouse registers need two valid dates: the range of the
        // delivery notes goes back to what the load gives it.
        sel.setCampo(14, u"01/01/"_s + oggi.toString(u"yyyy"_s));
        sel.setCampo(13, giorno);
        // The packing-list range of the work-sheet reprint follows the defect page's.
        sel.setCampo(94, sel.campo(23));
        sel.setCampo(106, sel.campo(24));
    }
    sel.setOpzione(u"optStatoDispo"_s, 4);
}

} // namespace tz::stampe
