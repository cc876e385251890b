/*
 * Turns the invoice fields typed in the parameter block into SQL and shows the result in the grid,
 * the search dialog or a message box. The query builders compose only text and bound values; the
 * button functions at the end take the engine, tell refusals and open the dialogs. Notes, pieces
 * and metres of an invoice all start from condizioneFatturaEmessa, while the two searches in the
 * accounting package choose their tables by the management type. Placeholders are positional, so
 * each condition and its values must be added in the same order. Only cercaFatturaEmessa changes
 * the block, replacing the invoice number that the other look-ups read.
 */
#include "billing/fatturemesse.h"

#include "billing/dettagliopezze.h"
#include "billing/ultimafattura.h"

#include "core/convert.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A piece's work order under either spelling of its code (the one blank an
// importer leaves after it): compared bare, such a piece lost its price and
// its section and fell out of the lists of its invoice. Of a work order
// kept under both spellings, each piece once, with its own.
const QString kFattureMessePezze =
    u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
// Goes after kFattureMessePezze, whose KQ02 columns it joins on. As a left join it keeps the
// pieces that are on no packing list.
const QString kFattureMessePacking = u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s;

// Reads a typed field as a whole number: the cast drops any decimals.
long long fattureMesseVal(const QString &testo)
{
    return static_cast<long long>(regional::leadingNumber(testo));
}

// The comparison is exact, upper and lower case included: any other text, even an empty one, takes
// the "Gamma" branch.
bool fattureMesseOpen(const QString &tipoGestionale)
{
    return tipoGestionale == u"Open";
}

// The journal headers with their customer's name: the customer is the
// package's four-part key, the account too, since one sub-account may stand
// under several accounts for different parties.
const QString kFattureMesseTestate =
    u" FROM BROT0000 LEFT JOIN CLIA0000 ON CLIA0000.Entita = BROT0000.Entita "
    "AND BROT0000.MastroCli = CLIA0000.Mastro AND BROT0000.ContoCli = CLIA0000.Conto "
    "AND BROT0000.SottocCli = CLIA0000.Sottoc "
    "LEFT JOIN ANAA0000 ON ANAA0000.CodAnagrafico = CLIA0000.CodAnagrafico"_s;

// The issued invoices of kind "Gamma": document headers with the customer's name.
const QString kFattureMesseGamma =
    u"DO11_NUMDOC AS Numero, DO11_DATADOC AS Data, CG16_RAGSOANAG AS Ragione_Sociale_Cliente "
    "FROM DO11_DOCTESTATA LEFT JOIN CG44_CLIFOR ON DO11_DITTACF_CG44 = CG44_DITTA_CG18 "
    "AND DO11_TIPOCF_CG44 = CG44_TIPOCF AND DO11_CLIFOR_CG44 = CG44_CLIFOR "
    "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s;

// True means the operator has already been told and the caller must stop without opening anything.
// The number is checked before the year, so one message at most appears.
bool fattureMesseRifiuta(const ParametriFattura &p)
{
    if (numeroFatturaEmessa(p) == 0) {
        msgBox(u"La visualizzazione è possibile impostando un numero di fattura"_s, Buttons::Ok, Icon::Information,
               u"Dati non visualizzabili"_s);
        return true;
    }
    if (const QString e = annoFatturaEmessaRifiutato(p); !e.isEmpty()) {
        msgBox(e, Buttons::Ok, Icon::Information, u"Dati non visualizzabili"_s);
        return true;
    }
    return false;
}

// For the look-ups shown in the shared dialogs, which are given no connection here;
// metriDiQuestaFattura takes the engine of its own connection instead.
Engine fattureMesseEngine()
{
    return Database::engine(mainConnection());
}

} // namespace

// Returns the message to show, so an empty string means the year is accepted (1 to 9999).
QString annoFatturaEmessaRifiutato(const ParametriFattura &p)
{
    // "2x" would look for the invoices of year 2.
    if (regional::readTypedYear(p.txtDatiRegFatt[3], 1, 9999))
        return {};
    return regional::typedYearRefused(u"anno"_s, 1, 9999);
}

long long numeroFatturaEmessa(const ParametriFattura &p)
{
    return fattureMesseVal(p.txtDatiRegFatt[2]);
}

// Number and year are always required, since the same number can recur in another year. With
// number 120, year 2024, section 1 and no day or work order, three conditions are joined by AND
// and the values are 120, 2024, 1. The section is a KQ01 column, so the caller's FROM must join
// the work orders.
CondizioneSql condizioneFatturaEmessa(const ParametriFattura &p, bool sezioneSempre, Engine engine)
{
    const Dialect d(engine);
    CondizioneSql c;
    QStringList parti;
    parti << u"KQ02_FATNUM = ?"_s << d.year(u"KQ02_FATDAT"_s) + u" = ?"_s;
    c.params << DbValue(numeroFatturaEmessa(p)) << DbValue(fattureMesseVal(p.txtDatiRegFatt[3]));
    const QString giorno = p.txtDatiRegFatt[7].trimmed();
    if (!giorno.isEmpty()) {
        // A day that is not a date looks for 1 January 1900, as every date field reads.
        parti << d.dateOnly(u"KQ02_FATDAT"_s) + u" = ?"_s;
        c.params << DbValue(NullInData(DbValue(giorno)).date());
    }
    const QString dispo = p.txtDatiRegFatt[8].trimmed();
    if (!dispo.isEmpty()) {
        // The work order typed: its pieces as typed and with the one blank
        // after it an importer leaves (values of the indexed column), but of
        // one kept under both spellings, two work orders, not the other's
        // (a typed code no work order keeps still finds the other spelling's).
        parti << u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s);
        // The values of the IN come first, then those of the spelling condition, as their
        // placeholders stand in the text.
        c.params << codiceComeSalvato(dispo) << parametriSpellingDellaDispo(dispo);
    }
    const long long sezione = fattureMesseVal(p.txtDatiRegFatt[6]);
    // With `sezioneSempre` an empty section field looks for section 0, and a piece whose section
    // is NULL or that has no work order is not found. Without it, 0 means no condition at all and
    // pieces of every section are taken. The pieces list uses the first way, notes and metres the
    // second, so on an empty section the list can hold fewer pieces than the metres count.
    if (sezioneSempre || sezione > 0) {
        parti << u"KQ01_SezioneIva = ?"_s;
        c.params << DbValue(sezione);
    }
    c.sql = parti.join(u" AND "_s);
    return c;
}

// The price is part of the grouping, so a note with 100 m at 2.00 and 50 m at 2.50 gives two rows,
// of 200 and 125. The same expression for the note number has to serve SELECT, GROUP BY and ORDER
// BY. NULLS FIRST puts pieces without a note number at the top whichever the engine's default.
QueryComposta queryDdtFattura(const ParametriFattura &p, Engine engine)
{
    const CondizioneSql c = condizioneFatturaEmessa(p, false, engine);
    // One row per note and price however the note's lists keep its number.
    const QString bolla = numeroDellaBolla(Dialect(engine));
    return {u"SELECT "_s + bolla + u" AS NumeroDDT, SUM(KQ02_MT_LORDI) AS TotaleMetri, KQ01_PREZZO AS PrezzoUnitario, "
            "SUM(KQ02_MT_LORDI * KQ01_PREZZO) AS TotaleImporto"_s +
                kFattureMessePezze + kFattureMessePacking + u" WHERE "_s + c.sql + u" GROUP BY "_s + bolla +
                u", KQ01_PREZZO ORDER BY "_s + bolla + u" NULLS FIRST"_s,
            c.params};
}

// `pSelect` holds the columns and the FROM but no SELECT keyword; condition, values and order
// travel in their own fields.
RichiestaRicerca richiestaPezzeFattura(const ParametriFattura &p, Engine engine)
{
    const CondizioneSql c = condizioneFatturaEmessa(p, true, engine);
    RichiestaRicerca r;
    r.pCaption = u"Elenco Fatture"_s;
    r.pSelect = u"KQ02_FATNUM AS FatNum, KQ02_FATDAT AS FatDat, KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*"_s +
                kFattureMessePezze + kFattureMessePacking;
    r.pWhere = c.sql;
    r.pParametri = c.params;
    r.pOrder = u"KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"KQ02_NUM_PEZZA"_s;
    return r;
}

// The sum always comes back as one row, with NULL when no piece matches. The packing lists are not
// joined because none of their columns is needed.
QueryComposta queryMetriFattura(const ParametriFattura &p, Engine engine)
{
    const CondizioneSql c = condizioneFatturaEmessa(p, false, engine);
    return {u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno"_s + kFattureMessePezze + u" WHERE "_s + c.sql, c.params};
}

// The returned column is "Numero" in both branches, so each select must keep that alias: the
// caller puts the value straight into the number field.
RichiestaRicerca richiestaRicercaFatturaEmessa(const ParametriFattura &p, const QString &tipoGestionale,
                                               int16_t ditta, Engine engine)
{
    const Dialect d(engine);
    const QString tipoDoc = p.txtParamFATT[0].trimmed();
    RichiestaRicerca r;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"Numero"_s;
    if (!fattureMesseOpen(tipoGestionale)) {
        r.pCaption = u"Elenco Fatture"_s;
        r.pSelect = kFattureMesseGamma;
        r.pWhere = stessoTipoGestionale(u"DO11_DOCUM_MG36"_s) + u" AND DO11_DITTA_CG18 = ? AND "_s
                   + d.year(u"DO11_DATADOC"_s) + u" = ?"_s;
        // The first value fills the placeholder inside stessoTipoGestionale, then come the company
        // and the year.
        r.pParametri = {DbValue(tipoDoc), DbValue(int(ditta)), DbValue(fattureMesseVal(p.txtDatiRegFatt[3]))};
        r.pOrder = u"DO11_NUMDOC DESC"_s;
        return r;
    }
    // From here on the document type serves the caption only: the rows are chosen by section,
    // company and customer account, with no limit on the year.
    r.pCaption = u"Elenco Fatture Tipo ["_s + tipoDoc + u"] "_s;
    r.pSelect = u"BROT0000.NumFattura AS Numero, BROT0000.TipoFattura AS TFatt, BROT0000.Entita AS Ditta, "
                "BROT0000.NumFattura, BROT0000.DataFattura, ANAA0000.RagSocCognome AS Cliente, "
                "BROT0000.SottocCli AS CodCli, BROT0000.CausaleContabile, BROT0000.*"_s + kFattureMesseTestate;
    r.pWhere = u"BROT0000.NumFattura > 0 AND BROT0000.Sezione = ? AND BROT0000.Entita = ? AND BROT0000.ContoCli = ?"_s;
    r.pParametri = {DbValue(fattureMesseVal(p.txtDatiRegFatt[6])), DbValue(int(ditta)),
                    DbValue(fattureMesseVal(p.txtParametriFTom[3]))};
    // NULLS LAST keeps rows without a journal number from heading the descending order on engines
    // that sort NULL as the highest value.
    r.pOrder = u"BROT0000.NumBrogliaccio DESC NULLS LAST"_s;
    return r;
}

// Unlike the search of a single number, this list covers all years.
RichiestaRicerca richiestaFattureRegistrate(const ParametriFattura &p, const QString &tipoGestionale,
                                            int16_t ditta, Engine engine)
{
    const Dialect d(engine);
    const QString tipoDoc = p.txtParamFATT[0].trimmed();
    RichiestaRicerca r;
    r.pCaption = u"Elenco Fatture Tipo ["_s + tipoDoc + u"] "_s;
    r.pCodDitta = ditta;
    if (!fattureMesseOpen(tipoGestionale)) {
        r.pSelect = kFattureMesseGamma;
        r.pWhere = stessoTipoGestionale(u"DO11_DOCUM_MG36"_s) + u" AND DO11_DITTA_CG18 = ?"_s;
        r.pParametri = {DbValue(tipoDoc), DbValue(int(ditta))};
        r.pOrder = d.year(u"DO11_DATADOC"_s) + u" DESC, DO11_NUMDOC DESC"_s;
        r.pCampoRitorno = u"Numero"_s;
        return r;
    }
    r.pSelect = u"BROT0000.NumBrogliaccio AS N_Brogliaccio, BROT0000.Entita AS Ditta, BROT0000.NumFattura, "
                "BROT0000.DataFattura, BROT0000.Sezione AS SezIva, ANAA0000.RagSocCognome AS Cliente, "
                "BROT0000.SottocCli AS CodCli, BROT0000.CausaleContabile, BROT0000.*"_s + kFattureMesseTestate;
    r.pWhere = u"BROT0000.Sezione = ? AND BROT0000.Entita = ? AND BROT0000.ContoCli = ?"_s;
    // The section comes from txtParametriFTom(0) here, not from the issued-invoice frame that
    // richiestaRicercaFatturaEmessa reads.
    r.pParametri = {DbValue(fattureMesseVal(p.txtParametriFTom[0])), DbValue(int(ditta)),
                    DbValue(fattureMesseVal(p.txtParametriFTom[3]))};
    // The year goes before the number, so invoice 5 of 2024 stands above invoice 900 of 2023.
    r.pOrder = d.year(u"BROT0000.DataFattura"_s) + u" DESC, BROT0000.NumFattura DESC"_s;
    r.pCampoRitorno = u"N_Brogliaccio"_s;
    return r;
}

std::optional<RichiestaRicerca> richiestaDispoDaFatturare(const ParametriFattura &p, Engine engine)
{
    const auto taglio = regional::parseDateTime(p.txtWizard[0].trimmed());
    if (!taglio || !taglio->date().isValid())
        return std::nullopt;
    const Dialect d(engine);
    // The progressive numbers 8000 to 8999 are excluded, 7999 and 9000 are kept, and a NULL one
    // fails both comparisons and is left out. The parentheses are needed because AND binds tighter
    // than OR.
    CondizioneSql c;
    // One row per piece still to invoice, unworked returns left out; a
    // piece never inspected counts as inspected on 1 January 2000.
    c.sql = u"COALESCE(KQ02_FATNUM, 0) = 0 AND (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG > 8999) AND "_s +
            d.dateOnly(u"COALESCE(KQ02_DATA_LAV, ?)"_s) + u" <= ?"_s;
    c.params = {DbValue(QDate(2000, 1, 1)), DbValue(taglio->date())};
    const long long sezione = fattureMesseVal(p.txtCampo[12]);
    if (sezione > 0) {
        c.sql += u" AND KQ01_SezioneIva = ?"_s;
        c.params << DbValue(sezione);
    }
    RichiestaRicerca r = richiestaElencoDispo(u"Disposizioni Da Fatturare"_s, c, globals().CodiceDitta);
    // The conditions are on KQ02 columns, so the list must read from the pieces joined to their
    // work orders. The replacement relies on the exact FROM text written by richiestaElencoDispo:
    // if that text changed, nothing would be replaced and the query would fail on unknown columns.
    // A work order with three pieces to invoice is listed three times.
    r.pSelect.replace(u" FROM KQ01_SCHEDE"_s, kFattureMessePezze);
    return r;
}

void ddtDiQuestaFattura(const ParametriFattura &p)
{
    if (fattureMesseRifiuta(p))
        return;
    const QueryComposta q = queryDdtFattura(p, fattureMesseEngine());
    frmZTgrid::Apri(u"Elenco Fatture per DDT"_s, q.sql, u"ESCLUSIVO"_s, false, q.params);
}

void pezzeDiQuestaFattura(const ParametriFattura &p)
{
    if (fattureMesseRifiuta(p))
        return;
    // The chosen piece is ignored: the dialog is opened just for reading.
    frmZTricerca::Apri(richiestaPezzeFattura(p, fattureMesseEngine()));
}

std::optional<Amount> metriDiQuestaFattura(const ParametriFattura &p, const QString &conn)
{
    if (const QString e = annoFatturaEmessaRifiutato(p); !e.isEmpty()) {
        msgBox(e, Buttons::Ok, Icon::Information, u"Dati non visualizzabili"_s);
        return std::nullopt;
    }
    // The same connection gives the engine and runs the query, so the SQL dialect matches the
    // database that reads it.
    const QString &c = connectionOrMain(conn);
    const QueryComposta q = queryMetriFattura(p, Database::engine(c));
    const std::optional<DbValue> v = RitornoChecked(q.sql, q.params, c);
    // No value here means that the read failed; a sum over no pieces is a NULL value inside the
    // optional and goes on to the message with the metres.
    if (!v) {
        msgBox(u"Impossibile calcolare i metri delle pezze della fattura: la lettura dal database non è riuscita."_s,
               Buttons::Ok, Icon::Critical, u"Errore"_s);
        return std::nullopt;
    }
    const Amount metri = NullInValuta(*v);
    msgBox(messaggioMetriSelezionati(metri), Buttons::Ok, Icon::Information, u"Totale metri lordi delle pezze selezionate"_s);
    return metri;
}

void cercaFatturaEmessa(ParametriFattura &p)
{
    const RichiestaRicerca r =
        richiestaRicercaFatturaEmessa(p, globals().TipoGestionale, globals().CodiceDitta, fattureMesseEngine());
    // Assigned without a test, so whatever was typed before is lost even when nothing is chosen.
    p.txtDatiRegFatt[2] = frmZTricerca::Apri(r);
}

void elencoFattureRegistrate(const ParametriFattura &p)
{
    frmZTricerca::Apri(
        richiestaFattureRegistrate(p, globals().TipoGestionale, globals().CodiceDitta, fattureMesseEngine()));
}

QString dispoDaFatturare(const ParametriFattura &p, const ApriSchedaFn &apri)
{
    const auto r = richiestaDispoDaFatturare(p, fattureMesseEngine());
    if (!r) {
        msgBox(u"La data del campo \"Fattura i lavori fino al\" non è valida."_s, Buttons::Ok, Icon::Warning,
               u"Dati non validi"_s);
        // The same empty result as a cancelled search; only the message tells the two apart.
        return {};
    }
    // The number as the chosen row stores it: of a work order kept under
    // both spellings, the trimmed text would open its twin.
    const QString scelto = codiceDellaChiave(frmZTricerca::Apri(*r));
    // With an empty callback nothing is opened, and the caller still gets the chosen code.
    if (!scelto.isEmpty() && apri)
        apri(scelto);
    return scelto;
}

} // namespace tz
