#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/domande.h"
#include "core/frmgest.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "core/sqlzt.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/codicesalvato.h"
#include "quality/clinorm.h"
#include "quality/norma.h"
#include "quality/normericerche.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace gesttarno {

std::optional<RecordContabile> leggiContabile(const QString &conn, int tipo, int64_t codice, QString *errore)
{
    RecordContabile r;
    Query q(conn);
    if (!q.exec(u"SELECT CG16_RAGSOANAG, CG16_RAGSOANAGEX, CG16_INDIRIZZO, CG16_CAP, CG16_CITTA FROM CG44_CLIFOR "
                "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = ? AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {tipo, int(globals().CodiceDitta), codice})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return r;
    r.trovato = true;
    r.ragioneSociale = NullInTesto(q.value(0));
    r.ragioneSociale2 = NullInTesto(q.value(1));
    r.indirizzo = NullInTesto(q.value(2));
    r.cap = NullInTesto(q.value(3));
    r.citta = NullInTesto(q.value(4));
    return r;
}

} // namespace gesttarno

void GestTarno::CmdRicCli()
{
    if (m_imp.noAna) {
        RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova Cliente"_s, u"KQ12_CliNorm"_s,
                                                          {{u"KQ12_CodCli_KQ01"_s, u"Codice"_s},
                                                           {u"KQ12_NOME"_s, u"RagSoc"_s}},
                                                          u"Codice"_s);
        r.pCodDitta = globals().CodiceDitta;
        const QString scelto = trimBlanks(frmZTricerca::Apri(r));
        if (scelto.isEmpty())
            return;
        setCampo(1, scelto);
        m_fuoco = 1;
        bool letti = true;
        const std::optional<CliNorm> c = caricaCliNorm(scelto, conn(), &letti);
        if (!letti) {
            // Unread is not "no parameters": the name and the norm emptied
            // would be saved so.
            msgBox(u"Impossibile leggere i parametri del cliente %1: nome e norma non sono stati caricati."_s.arg(scelto),
                   Buttons::Ok, Icon::Warning);
            return;
        }
        setCampo(10, c ? c->NOME : QString());
        setCampo(2, c ? c->NOME : QString());
        setCampo(47, c ? c->CodNorm_KQ11 : QString());
        return;
    }
    const DatiCliFor scelto = CercaCliFor(globals().CodiceDitta, u"C"_s, m_campi[1], {});
    if (scelto.Codice < 1)
        return;
    setCampo(1, QString::number(scelto.Codice));
    CaricaCliente();
}

void GestTarno::cercaParte(int quale)
{
    // A name longer than its column is cut to it: the order must still save.
    auto metti = [this](int campo, const QString &valore) {
        const TableDef *t = SchemaRegistry::instance().table(u"KQ01_SCHEDE"_s);
        const ColumnDef *c = t ? t->column(campoDispo(campo).nomeColonna()) : nullptr;
        setCampo(campo, c && c->type == ColumnType::Text && c->width > 0 ? valore.left(c->width) : valore);
    };
    const int16_t ditta = globals().CodiceDitta;
    // The destinations are the program's own when [Varie] Destina says so. A
    // zerirad.ini that cannot be read chooses neither list: read as missing,
    // the key would offer the accounting package's in their place.
    ProfileFile::Parsed zerirad;
    if (quale == 2 && !zeriradLeggibile(u"Trova Cliente"_s, &zerirad))
        return;
    if (quale == 2 && !trimBlanks(zerirad.value(u"Varie"_s, u"Destina"_s)).isEmpty()) {
        RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova Cliente"_s, u"KQ37_DESTINAZIONI"_s,
                                                          {{u"KQ37_CODICE"_s, u"Codice"_s},
                                                           {u"KQ37_RagSoc"_s, u"RagSoc"_s},
                                                           {u"KQ37_Citta"_s, u"Città"_s},
                                                           {u"KQ37_Prov"_s, u"Prov"_s},
                                                           {u"KQ37_INDIRIZZO"_s, u"Indirizzo"_s}},
                                                          u"Codice"_s);
        r.pCodDitta = ditta;
        r.campi = {{u"KQ37_RagSoc"_s, u"RagSoc"_s, u"String"_s}, {u"KQ37_Codice"_s, u"Codice"_s, u"String"_s}};
        const double codice = regional::leadingNumber(frmZTricerca::Apri(r));
        if (codice <= 0)
            return;
        Query q(conn());
        if (!q.exec(u"SELECT KQ37_RagSoc, KQ37_INDIRIZZO, KQ37_Cap, KQ37_Citta FROM KQ37_DESTINAZIONI "
                    "WHERE KQ37_CODICE = ?"_s,
                    {Amount::fromDouble(codice).value_or(Amount())})) {
            // Unread is not "gone since the search": the clerk chose one.
            erroreDb(u"Errore nella lettura della destinazione."_s, q.lastError());
            return;
        }
        if (!q.next())
            return;
        metti(46, NullInTesto(q.value(0)));
        metti(22, NullInTesto(q.value(1)));
        metti(23, NullInTesto(q.value(2)) + u" - "_s + NullInTesto(q.value(3)));
        return;
    }
    const QString modo = quale == 0 ? u"F"_s : quale == 3 ? u"C"_s : u"A"_s;
    const DatiCliFor scelto = CercaCliFor(ditta, modo, {}, {});
    if (scelto.Codice <= 0)
        return;
    if (quale == 3) {
        setCampo(57, QString::number(scelto.Codice));
        // Its first price, read as every price of a customer is: a list that
        // cannot be read is said, not taken for a customer without a price.
        const std::optional<CliNorm> listino = listinoCliente(m_campi[57]);
        const Amount prezzo = listino ? listino->prezzo(1) : Amount();
        const Amount attuale = regional::readTypedAmount(m_campi[48].trimmed()).value_or(Amount());
        if (prezzo <= Amount(0) || prezzo == attuale)
            return;
        if (askYesNo(u"Assegno alla dispo il prezzo selezionato per il cliente scelto per la fatturazione (il prezzo è:"_s
                     + regional::numberText(prezzo) + u")?"_s))
            setCampo(48, regional::numberText(prezzo));
        return;
    }
    QString errore;
    const std::optional<gesttarno::RecordContabile> letto = gesttarno::leggiContabile(conn(), quale == 0 ? 1 : 0, scelto.Codice, &errore);
    if (!letto) {
        erroreDb(u"Errore nella lettura dell'anagrafica contabile."_s, errore);
        return;
    }
    const gesttarno::RecordContabile &rec = *letto;
    if (!rec.trovato)
        return;
    switch (quale) {
    case 0:
        metti(11, rec.ragioneSociale);
        metti(98, rec.ragioneSociale2);
        break;
    case 1:
        metti(36, rec.ragioneSociale);
        break;
    case 2:
        metti(46, rec.ragioneSociale);
        metti(22, rec.indirizzo);
        metti(23, rec.cap.trimmed() + u" - "_s + rec.citta.trimmed());
        break;
    default: break;
    }
}

void GestTarno::CaricaCliente()
{
    riempiDaCliente(profili::CaricaCliente);
}

void GestTarno::VerCli()
{
    riempiDaCliente(profili::VerCli);
}

void GestTarno::riempiDaCliente(const ProfiloCliente &p)
{
    // What the customer's data put into the fields is no typing of the
    // user's: a save over a row another writer changed meanwhile lets the
    // stored text stand there, and names none of them.
    const auto prima = m_campi;
    riempiCampiCliente(p);
    for (size_t i = 0; i < m_campi.size(); ++i)
        if (m_campi[i] != prima[i])
            m_riempiti[i] = true;
}

void GestTarno::riempiCampiCliente(const ProfiloCliente &p)
{
    // Without the accounting registry there is no name to take; the fill
    // from the customer's parameters stops there too, while leaving the
    // customer field still names the customer to invoice.
    const bool senzaAnagrafica = p.rispettaNoAna && m_imp.noAna;
    if (senzaAnagrafica && p.parametri)
        return;
    const QString cliente = m_campi[1];
    const QString fatturarePrima = m_campi[57];
    QString erroreAnagrafica;
    const std::optional<gesttarno::RecordContabile> letto =
        senzaAnagrafica ? gesttarno::RecordContabile{}
                        : gesttarno::leggiContabile(conn(), 0, gesttarno::codiceCliente(cliente), &erroreAnagrafica);
    const gesttarno::RecordContabile rec = letto.value_or(gesttarno::RecordContabile{});
    if (!letto) {
        // Unread is not "not coded": the names would stay those of the
        // customer before, with nothing said.
        msgBox(u"Impossibile leggere il cliente %1 nell'anagrafica contabile: ragione sociale, fornitore e "
               "destinazione non sono stati caricati."_s.arg(trimBlanks(cliente)),
               Buttons::Ok, Icon::Warning);
    } else if (rec.trovato) {
        const QString nome = rec.ragioneSociale.left(30);
        if (!p.fattSempre)
            setCampo(57, cliente);
        setCampo(2, nome);
        setCampo(10, nome);
        if (p.fornitore) {
            setCampo(11, nome);
            setCampo(98, rec.ragioneSociale2.left(30));
        }
        auto indirizzo = [&] {
            setCampo(46, nome);
            setCampo(22, rec.indirizzo.left(50));
            setCampo(23, (rec.cap.trimmed() + u" - "_s + rec.citta.trimmed()).left(50));
        };
        if (p.destinazioneSempre) {
            indirizzo();
        } else if (trimBlanks(m_campi[46]).isEmpty()) {
            if (p.indirizzoSeVuota)
                indirizzo();
            else
                setCampo(46, nome);
        } else if (askYesNo(u"Ricarico anche la destinazione?"_s)) {
            indirizzo();
        }
    } else if (p.nonCodificato) {
        setCampo(2, u"CLIENTE NON CODIFICATO"_s);
        // The customer was changed to this one: the name kept with the order
        // (what lists and delivery notes print as its customer's) was the
        // customer's before, and is nobody's now. So are the supplier and
        // the destination a fill took from that customer's record; what the
        // clerk typed, or the order was loaded with, stays.
        if (!senzaAnagrafica) {
            setCampo(10, QString());
            for (int n : {11, 98, 46, 22, 23})
                if (m_riempiti[size_t(n)])
                    setCampo(n, QString());
        }
    }

    bool letti = true;
    const std::optional<CliNorm> parametri = gesttarno::parametriCliente(cliente, conn(), &letti);
    if (!letti) {
        // Unread is not "no parameters": the customer itself would be saved
        // as the one to invoice, where the parameters may name another.
        setCampo(57, fatturarePrima);
        msgBox(u"Impossibile leggere i parametri del cliente %1: cliente da fatturare, norma, prezzo e lingue non "
               "sono stati caricati."_s.arg(trimBlanks(cliente)),
               Buttons::Ok, Icon::Warning);
    } else if (!parametri && !p.parametri) { // only the invoicing customer is wanted: the customer itself
        setCampo(57, cliente);
    } else if (!parametri) {
        // No parameters of this customer: what a fill took from another
        // customer's (one typed before and corrected) is not this order's.
        // What the clerk typed himself, or the order was loaded with, stays.
        if (m_riempiti[57])
            setCampo(57, cliente);
        for (int n : {47, 48, 50, 51, 52})
            if (m_riempiti[size_t(n)])
                setCampo(n, QString());
    }
    if (const std::optional<CliNorm> &c = parametri) {
        // "Invoice to" counts only when it names a customer, by the rule the
        // invoicing field itself is read by: "15x" or "12,5" would leave the
        // order invoiced to nobody.
        const bool clifat = gesttarno::codiceCliente(c->CLIFAT) > 0;
        if (p.fattSempre)
            setCampo(57, clifat ? c->CLIFAT : cliente);
        else if (clifat)
            setCampo(57, c->CLIFAT);
        if (!p.parametri)
            return;
        setCampo(47, c->CodNorm_KQ11);
        m_flag.uml = c->Yard == u"Y";
        if (!p.scelte)
            setCampo(48, regional::numberText(c->prezzo(1)));
        else if (m_imp.prezzoVisibile)
            setCampo(48, regional::numberText(prezzoDelListino(*c)));
        if (p.scelte) {
            bool alternative = false;
            for (int n = 2; n <= 5; ++n)
                alternative = alternative || !c->norma(n).trimmed().isEmpty();
            if (alternative)
                if (const auto norma = ScegliNorma(*c))
                    setCampo(47, *norma);
        }
        // A language position, or nothing when none was chosen ("-1" would
        // not fit the order's one-letter columns and stop its save).
        for (int i = 1; i <= 3; ++i) {
            const std::optional<int> l = c->lingua(i);
            setCampo(49 + i, l ? QString::number(*l) : QString());
        }
    }
    if (p.articolo && !trimBlanks(m_campi[5]).isEmpty())
        copiaArticolo(profili::VerCliArticolo, m_campi[5]);
}

bool GestTarno::copiaArticolo(const ProfiloArticolo &p, const QString &codice)
{
    // The file read once, when the copy reads any of its keys. One that
    // cannot be read copies nothing: read as missing, "Articoli" would look
    // for the customer's own sheet where the workplace shares them, and
    // "RipNoteOp" and "MaxArt" would leave out the station's note and the
    // length warning.
    ProfileFile::Parsed zerirad;
    if ((p.generico || p.datiCliente || p.avvisoLunghezza != AvvisoLunghezza::No)
        && !zeriradLeggibile(u"Scheda articolo"_s, &zerirad))
        return false;
    const bool generico = p.generico && trimBlanks(zerirad.value(u"Varie"_s, u"Articoli"_s)) == u"Gen";
    const int64_t codiceCliente = gesttarno::codiceCliente(m_campi[1]);
    // A customer's own sheet needs a customer: the sheets kept under code 0
    // are nobody's.
    if (!generico && codiceCliente <= 0)
        return false;
    Query q(conn());
    const Amount cliente{static_cast<long long>(codiceCliente)};
    // Generic articles are shared, but a code several customers have a sheet
    // of takes the work order's own customer's, else always the same one:
    // the first row as stored would copy another customer's data at random.
    // The article as the sheet may store it, trimmed or with the one blank
    // after it: an order an importer stored padded to its layout's width
    // ("ART1" and blanks) still names the sheet of "ART1".
    // Of a code kept under both spellings (two articles), the one given
    // (codiceDellaChiave: a pick from the search keeps its blank) comes
    // first, before the customer's own of the other spelling.
    const Params codici = codiceComeSalvato(codice);
    const DbValue comeDato(codiceDellaChiave(codice));
    const bool letto = generico ? q.exec(u"SELECT * FROM KQ13_ARTICOLI WHERE KQ13_CODART IN (?, ?) "
                                         u"ORDER BY CASE WHEN KQ13_CODART = ? THEN 0 ELSE 1 END, "
                                         u"CASE WHEN KQ13_CODCLI = ? THEN 0 ELSE 1 END, KQ13_CODCLI, KQ13_CODART"_s,
                                         Params(codici) << comeDato << DbValue(cliente))
                                : q.exec(u"SELECT * FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_CODART IN (?, ?) "
                                         u"ORDER BY CASE WHEN KQ13_CODART = ? THEN 0 ELSE 1 END, KQ13_CODART"_s,
                                         (Params{DbValue(cliente)} << codici) << comeDato);
    if (!letto) {
        erroreDb(u"Errore nella lettura della scheda articolo."_s, q.lastError());
        return false;
    }
    if (!q.next())
        return false;
    auto t = [&](const QString &c) { return NullInTesto(q.value(c)); };
    auto n = [&](const QString &c) { return NullInValuta(q.value(c)); };
    auto testo = [&](int campo, const QString &c) { setCampo(campo, t(c)); };
    auto numero = [&](int campo, const QString &c) { setCampo(campo, regional::numberText(n(c))); };
    auto avvisoLunghezza = [&] {
        if (articoloOltreIlLimite(m_campi[5], zerirad.value(u"Dispo"_s, u"MaxArt"_s)))
            msgBox(u"Attenzione. La lunghezza dell'articolo supera il limite predefinito"_s);
    };

    testo(3, u"KQ13_ALTTOT"_s);
    testo(4, u"KQ13_ALTUTI"_s);
    if (!p.soloMisure) {
        testo(30, u"KQ13_ALTINT"_s);
        testo(21, u"KQ13_BAGNO"_s);
        testo(5, u"KQ13_DESCRIZIONE"_s);
    }
    if (p.avvisoLunghezza == AvvisoLunghezza::DopoDescrizione)
        avvisoLunghezza();
    if (p.datiCliente) {
        if (!t(u"KQ13_ARTCLI"_s).isEmpty())
            testo(19, u"KQ13_ARTCLI"_s);
        if (!t(u"KQ13_VARCLI"_s).isEmpty())
            testo(18, u"KQ13_VARCLI"_s);
    }
    if (p.disegnoVariante) {
        testo(6, u"KQ13_DISEGNO"_s);
        testo(7, u"KQ13_VARIANTE"_s);
    }
    if (!p.soloMisure)
        testo(9, u"KQ13_COMPOS"_s);
    numero(17, u"KQ13_MTL"_s);
    numero(20, u"KQ13_MTQ"_s);
    if (!p.soloMisure) {
        numero(31, u"KQ13_MTQRIL"_s);
        testo(35, u"KQ13_LATOTESS"_s);
    }
    if (p.datiCliente) {
        if (zerirad.value(u"Dispo"_s, u"RipNoteOp"_s) == u"S")
            testo(29, u"KQ13_NOTEZERIRAD"_s);
        if (n(u"KQ13_franchigia"_s) > Amount(0))
            numero(71, u"KQ13_franchigia"_s);
        if (n(u"KQ13_limitefran"_s) > Amount(0))
            numero(70, u"KQ13_limitefran"_s);
    }
    for (int k = 1; k <= p.test; ++k)
        testo(campoDellaColonna(u"KQ01_TEST"_s + QString::number(k)), u"KQ13_TEST"_s + QString::number(k));
    if (!p.soloMisure)
        testo(60, u"KQ13_ALTMINMAX"_s);
    if (p.avvisoLunghezza == AvvisoLunghezza::AllaFine)
        avvisoLunghezza();
    if (p.controllaNumero)
        controllaDup();
    if (p.datiCliente) {
        const Amount prezzo = n(u"KQ13_PREZZO"_s);
        if (prezzo > Amount(0)
            && askYesNo(u"Assegno alla disposizione il prezzo dell'articolo (il prezzo è:"_s
                        + regional::numberText(prezzo) + u")?"_s))
            setCampo(48, regional::numberText(prezzo));
    }
    return true;
}

void GestTarno::CmdRicArt()
{
    if (m_imp.salva != u"NO" && m_modifica && !trimBlanks(m_campi[0]).isEmpty())
        if (registra() == EsitoSalvataggio::Rifiutata)
            return;
    // Unread, "Articoli" would list the customer's own sheets where the
    // workplace shares them; the copy after the search would refuse anyway.
    ProfileFile::Parsed zerirad;
    if (!zeriradLeggibile(u"Trova Articolo"_s, &zerirad))
        return;
    const bool generico = trimBlanks(zerirad.value(u"Varie"_s, u"Articoli"_s)) == u"Gen";
    RichiestaRicerca r;
    r.pCaption = u"Trova Articolo"_s;
    r.pSelect = u"KQ13_CODART AS codice, KQ13_DESCRIZIONE AS descrizione FROM KQ13_ARTICOLI"_s;
    if (generico) {
        r.pWhere = u"1=1"_s;
    } else {
        // The customer's own sheets: none for a field that names no customer
        // (those kept under code 0 would not be copied).
        const int64_t cliente = gesttarno::codiceCliente(m_campi[1]);
        r.pWhere = cliente > 0 ? u"KQ13_CODCLI = ?"_s : u"1 = 0"_s;
        if (cliente > 0)
            r.pParametri = {Amount(static_cast<long long>(cliente))};
    }
    r.pOrder = u"KQ13_CODART"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"codice"_s;
    r.campi = {{u"KQ13_CODART"_s, u"Codice"_s, u"String"_s}, {u"KQ13_DESCRIZIONE"_s, u"Descrizione"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r);
    if (trimBlanks(scelto).isEmpty())
        return;
    copiaArticolo(profili::CmdRicArt, scelto);
}

void GestTarno::cmdVerArtImp()
{
    copiaArticolo(profili::cmdVerArtImp, m_campi[5]);
}

void GestTarno::mnAggART()
{
    if (PromptService::current().message(u"Conferma aggiornamento altezze richieste e grammature da scheda tecnica "
                                         "articolo ?"_s,
                                         Buttons::YesNo, Icon::None, u"Aggiorna dati articolo"_s)
        != Answer::Yes)
        return;
    if (trimBlanks(m_campi[5]).isEmpty())
        return;
    if (copiaArticolo(profili::mnAggART, m_campi[5]))
        registra(true);
}

Amount GestTarno::prezzoDelListino(const CliNorm &c, bool vuotoAZero)
{
    // Only the second and third prices decide whether there is a choice.
    return c.prezzo(2).isZero() && c.prezzo(3).isZero() ? c.prezzo(1) : ScegliPrezzoDispo(c, vuotoAZero);
}

Amount GestTarno::ScegliPrezzoDispo(const CliNorm &c, bool vuotoAZero)
{
    QStringList risposte;
    for (int n = 1; n <= 15; ++n)
        risposte << c.descPrezzo(n) + u"\n("_s + (vuotoAZero ? regional::numberText(c.prezzo(n)) : c.testoPrezzo(n))
                        + u")"_s;
    for (;;) {
        const int16_t r = Domanda15(u"Seleziona il prezzo da applicare"_s, risposte);
        // -1 stands for no choice: a price of -1 is no price to write.
        if (r >= 0 && r < 15 && c.prezzo(r + 1) != Amount(-1))
            return c.prezzo(r + 1);
        msgBox(u"È necessario selezionare un prezzo"_s);
    }
}

std::optional<QString> GestTarno::ScegliNorma(const CliNorm &c)
{
    const int16_t r = Domanda5(u"Seleziona la norma da usare"_s, u"Standard\n("_s + c.CodNorm_KQ11 + u")"_s,
                               c.descNorma(2) + u"\n("_s + c.norma(2) + u")"_s,
                               c.descNorma(3) + u"\n("_s + c.norma(3) + u")"_s,
                               c.descNorma(4) + u"\n("_s + c.norma(4) + u")"_s,
                               c.descNorma(5) + u"\n("_s + c.norma(5) + u")"_s);
    if (r == 0)
        return c.CodNorm_KQ11;
    if (r >= 1 && r <= 4)
        return c.norma(r + 1);
    return std::nullopt; // closed without an answer: the norm stays as it was
}

void GestTarno::cercaNorma(bool soloDelCliente)
{
    RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova Norma"_s, u"KQ11_NORME"_s,
                                                      {{u"KQ11_Codice_KQ12"_s, u"Codice"_s},
                                                       {u"KQ11_Descrizione"_s, u"Descrizione"_s}},
                                                      u"Codice"_s);
    if (soloDelCliente)
        soloNormeDelCliente(r, m_campi[1], conn());
    r.pCodDitta = globals().CodiceDitta;
    r.campi = {{u"KQ11_Codice_KQ12"_s, u"Codice"_s, u"String"_s}, {u"KQ11_Descrizione"_s, u"Descrizione"_s, u"String"_s}};
    const QString scelta = frmZTricerca::Apri(r);
    if (trimBlanks(scelta).isEmpty())
        return;
    setCampo(47, scelta);
    m_fuoco = 47;
    chiediLingueNorma();
}

bool GestTarno::CaricaLingueNorma()
{
    // The norm record's reading: its row also when stored with the blank an
    // importer leaves after the code. No norm copies none.
    bool letta = true;
    const std::optional<Norma> n = caricaNorma(m_campi[47], conn(), &letta);
    if (!letta) {
        msgBox(u"Impossibile leggere la norma %1: le lingue non sono state caricate."_s.arg(trimBlanks(m_campi[47])),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!n)
        return true;
    for (int k = 1; k <= 3; ++k) {
        const QString lingua = n->lingua(k);
        const double v = regional::leadingNumber(lingua);
        // A language is one digit: "-1" (none) and wider codes are not copied.
        if (!lingua.trimmed().isEmpty() && v >= 0 && v <= 3 && lingua.trimmed().size() == 1)
            setCampo(49 + k, lingua.trimmed());
    }
    return true;
}

std::optional<CliNorm> GestTarno::listinoCliente(const QString &campo)
{
    bool letti = true;
    std::optional<CliNorm> c = gesttarno::parametriCliente(campo, conn(), &letti);
    if (!letti)
        msgBox(u"Impossibile leggere i parametri del cliente %1: il prezzo non è stato caricato."_s.arg(
                   trimBlanks(campo)),
               Buttons::Ok, Icon::Warning);
    return c;
}

void GestTarno::cmdSCPREZZO()
{
    const bool salvaSubito = m_imp.salva != u"NO";
    // A new order that save did not store (it has said why) is asked no
    // price: the save after the choice would fail the same way, and the
    // price typed stays as it is.
    if (salvaSubito && (registra() == EsitoSalvataggio::Rifiutata || inCreazione()))
        return;
    const std::optional<CliNorm> c = listinoCliente(m_campi[1]);
    if (!c)
        return;
    if (m_imp.prezzoVisibile) {
        const Amount prezzo = ScegliPrezzoDispo(*c);
        if (prezzo >= Amount(0))
            setCampo(48, regional::numberText(prezzo));
    }
    if (salvaSubito)
        registra();
}

} // namespace tz
