// The pieces to invoice one by one and the control print of everything to
// invoice, on both engines: how their selections differ from the preview's,
// the texts left on the parameter block, the metre totals and a kept
// selection read again.
#include "billing/dettagliopezze.h"
#include "billing/dispodafatturare.h"
#include "billing/stampacontrollo.h"
#include "fatturazionedati.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// The fixture's work orders differ on purpose in state, price, VAT section and delivery, so that
// each rule of the selections drops a different set of pieces. Changing one row shifts the
// expected lists and totals of several tests below.
class DettaglioPezzeTest : public FatturazioneDbTest {
protected:
    // Of the six pieces, piece 3 is already invoiced. The other five measure 100 + 50.25 + 20 + 5
    // on 2400001 and 40 on 2400002, which gives the 215.25 metres expected further down.
    void SetUp() override
    {
        // The base set-up has to come first, since the rows below are written to the database it
        // prepares.
        FatturazioneDbTest::SetUp();
        fdCliente(1005, u"ALFA"_s);
        fdLista(1, u"7"_s, QDate(2024, 3, 15));
        // Dated, but no delivery-note number.
        fdLista(4, u"0"_s, QDate(2024, 3, 1));
        // This work order carries VAT section 1 while 2400002 is given none, which is what
        // separates them in the VAT section case.
        fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, *Amount::fromDecimalString(u"1.5")}});
        // The grade is stored as Null, not as 0, to show how the grade filter treats a missing
        // one.
        fdPezza(u"2400001"_s, 1, u"100"_s, 1, {{u"KQ02_SCELTA"_s, DbValue()}});
        // On no packing list and of grade 2: this piece drops out both when delivery is required
        // and when grade 2 is excluded.
        fdPezza(u"2400001"_s, 2, u"50.25"_s, 0, {{u"KQ02_SCELTA"_s, 2}});
        fdPezza(u"2400001"_s, 3, u"30"_s, 1, {{u"KQ02_FATNUM"_s, 12}});
        // List 4 has a date but the note number "0", so this piece counts as delivered where the
        // number is not asked for and as undelivered where it is.
        fdPezza(u"2400001"_s, 4, u"20"_s, 4);
        fdPezza(u"2400001"_s, 8100, u"5"_s, 1);
        fdDispo(u"2400002"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_TGROSSO"_s, u"G"_s}, {u"KQ01_PREZZO"_s, 3}});
        fdPezza(u"2400002"_s, 1, u"40"_s, 1);
        // A work order without pieces, without a price.
        fdDispo(u"2400005"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    }

    // Lists a selection as "work order/piece". The selection's text begins at its table source, so
    // the column list is put in front of it here.
    QStringList righe(const QueryComposta &sel)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM "_s + sel.sql, sel.params))
            << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0)) + u'/' + QString::number(NullInValuta(q.value(1)).toInteger());
        // The selection has no order of its own, so the rows are sorted as texts to make the
        // comparison independent of the engine.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Each case starts from a fresh parameter block and changes a few fields, because the routine also
// writes to the block it receives. With the defaults, 2400001/3 alone is missing, being invoiced
// on 12.
TEST_P(DettaglioPezzeTest, TheDetailSelectionDiffersFromThePreviewWhereItShould)
{
    using Modifica = std::function<void(ParametriFattura &)>;
    // The expected lists are written in text order, as righe returns them. The grade field
    // excludes: "2x" is read as 2 and removes piece 2, while "A" gives no number, acts as 0 and
    // removes piece 1, whose grade is missing.
    const struct {
        const char *nome;
        Modifica modifica;
        QStringList attese;
    } casi[] = {
        {"defaults",
         [](ParametriFattura &) {},
         {u"2400001/1"_s, u"2400001/2"_s, u"2400001/4"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"a grade that holds no number leaves out grade 0 and missing grades",
         [](ParametriFattura &p) { p.txtCampo[9] = u"A"_s; },
         {u"2400001/2"_s, u"2400001/4"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"grade 2 by its number",
         [](ParametriFattura &p) { p.txtCampo[9] = u"2x"_s; },
         {u"2400001/1"_s, u"2400001/4"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"single delivery-note rule needs a note number too",
         [](ParametriFattura &p) { p.chkUnicoCriterioDDT = true; },
         {u"2400001/1"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"delivered pieces need a note number",
         [](ParametriFattura &p) { p.chkOpzNonCons = false; },
         {u"2400001/1"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"always the delivered pieces: no VAT section, no returns",
         [](ParametriFattura &p) {
             // Section 2 would match neither work order, yet three pieces remain, so the section
             // is ignored here. Piece 2 is on no list, 8100 is left out as a return, and piece 4
             // stays although its note number is "0".
             p.chkIncludeSemprePezzeEVASE = true;
             p.txtCampo[12] = u"2"_s;
         },
         {u"2400001/1"_s, u"2400001/4"_s, u"2400002/1"_s}},
        {"a range of customers up to the one",
         [](ParametriFattura &p) {
             // The upper bound is inclusive: 1005 is the last customer of the range and its pieces
             // are still found.
             p.txtCampo[0] = u"1000"_s;
             p.txtCampo[1] = u"1005"_s;
         },
         {u"2400001/1"_s, u"2400001/2"_s, u"2400001/4"_s, u"2400001/8100"_s, u"2400002/1"_s}},
        {"a range of customers after the one",
         [](ParametriFattura &p) {
             p.txtCampo[0] = u"1006"_s;
             p.txtCampo[1] = u"9999999"_s;
         },
         {}},
        {"an empty range of customers",
         [](ParametriFattura &p) {
             // Reversed bounds are not an error: the routine still succeeds and its selection
             // simply finds no piece.
             p.txtCampo[0] = u"1005"_s;
             p.txtCampo[1] = u"1000"_s;
         },
         {}},
        {"VAT section",
         [](ParametriFattura &p) { p.txtCampo[12] = u"1"_s; },
         {u"2400001/1"_s, u"2400001/2"_s, u"2400001/4"_s, u"2400001/8100"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        c.modifica(p);
        const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(righe(e.selezione), c.attese);
    }

    // The customer to invoice counts with a range of one customer only.
    Transaction tx(conn());
    // From here 2400002 is invoiced to customer 9, while 2400001 still has no such customer, so a
    // filter on it can tell them apart.
    tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLI_1 = '9' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"_s);
    ASSERT_TRUE(tx.commit());
    const struct {
        const char *da, *a;
        QStringList attese;
    } fatturare[] = {
        {"1005", "1005", {u"2400002/1"_s}},
        {"0", "9999999", {u"2400001/1"_s, u"2400001/2"_s, u"2400001/4"_s, u"2400001/8100"_s, u"2400002/1"_s}},
    };
    for (const auto &c : fatturare) {
        SCOPED_TRACE(c.da);
        // Both runs ask for customer to invoice 9. From 1005 to 1005 the filter applies and leaves
        // 2400002/1; from 0 to 9999999 it is ignored and the five pieces return.
        ParametriFattura p = fdParametri();
        p.txtCampo[0] = QString::fromLatin1(c.da);
        p.txtCampo[1] = QString::fromLatin1(c.a);
        p.txtWizard[2] = u"9"_s;
        const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(righe(e.selezione), c.attese);
    }
}

// The text left on the block is a fragment that other queries build on, so it must begin with the
// tables, end inside its WHERE and hold no ordering; otherwise a count placed around it would not
// run.
TEST_P(DettaglioPezzeTest, TheSelectionTextIsLeftForCountsAndACountOverItRuns)
{
    ParametriFattura p = fdParametri();
    p.chkUnicoCriterioDDT = true;
    p.txtQueryDettaglioFatturazione = u"prima"_s;
    const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
    ASSERT_TRUE(e.ok());
    // The single delivery-note rule unticks the option for undelivered pieces on the caller's
    // block, so the change is still there after the call.
    EXPECT_FALSE(p.chkOpzNonCons);
    const QString &t = p.txtQueryDettaglioFatturazione;
    EXPECT_TRUE(t.startsWith(u"(KQ02_PEZZE LEFT JOIN KQ01_SCHEDE"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u" WHERE "_s));
    // No statement of its own: a SELECT only inside the joins' conditions.
    QString fuori;
    int livello = 0;
    for (const QChar ch : t) {
        // The level rises at an opening bracket and falls at a closing one, and characters are
        // kept at level 0. For example "(A (SELECT B)) WHERE C" leaves ") WHERE C", so a SELECT in
        // the result would stand outside the brackets.
        livello += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
        if (livello == 0)
            fuori += ch;
    }
    EXPECT_FALSE(fuori.contains(u"SELECT"_s, Qt::CaseInsensitive)) << fuori.toStdString();
    EXPECT_FALSE(t.contains(u"ORDER BY"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(t.contains(u"CG44_DITTA_CG18 = 1"_s));

    // The extra conditions can be appended because the selection ends in its WHERE, and their
    // value goes last because parameters are bound by position. Under the delivery-note rule
    // 2400001 keeps pieces 1 and 8100, hence 2.
    const auto n = ContaRecordChecked(u"SELECT KQ02_COD_PROG FROM "_s + e.selezione.sql +
                                          u" AND KQ02_COD_NUMERO_KQ01 = ? AND COALESCE(KQ02_FATNUM, 0) = 0"_s,
                                      e.selezione.params + Params{u"2400001"_s}, conn());
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, 2);

    // A date that does not read leaves the previous text.
    p.txtCampo[4] = u"x"_s;
    // The text is set to a known value again, since the successful call above replaced it. A
    // failed call must leave it alone, so that a later count does not run on half a selection.
    p.txtQueryDettaglioFatturazione = u"prima"_s;
    EXPECT_FALSE(dettaglioFatturazione(p, 1, engine()).ok());
    EXPECT_EQ(p.txtQueryDettaglioFatturazione, u"prima"_s);
}

// The titles are checked on three combinations of the two delivery options, then the rows, the
// total and the search request on the default parameters.
TEST_P(DettaglioPezzeTest, ThePrintOfThePiecesHasItsTitleColumnsAndTotal)
{
    // The second case has undelivered pieces ticked, yet the short title is expected: the single
    // delivery-note rule unticks the option before the title is chosen.
    const struct {
        bool unico, nonCons;
        QString titolo;
    } casi[] = {
        {false, true, u"Disposizioni da fatturare anche se non ancora consegnate - Dettaglio Pezze"_s},
        {true, true, u"Disposizioni da fatturare - Dettaglio Pezze"_s},
        {false, false, u"Disposizioni da fatturare - Dettaglio Pezze"_s},
    };
    for (const auto &c : casi) {
        ParametriFattura p = fdParametri();
        p.chkUnicoCriterioDDT = c.unico;
        p.chkOpzNonCons = c.nonCons;
        p.txtCampo[8] = u"Marzo"_s;
        const DatiStampaFatturazione d = stampaDettaglioPezze(p, 1, engine());
        ASSERT_TRUE(d.ok()) << d.errore.toStdString();
        EXPECT_EQ(d.layout, u"ActDispoFatturarePezze"_s);
        EXPECT_EQ(d.titolo, c.titolo);
        EXPECT_EQ(d.sottotitolo, u"Marzo"_s);
    }
    ParametriFattura p = fdParametri();
    const DatiStampaFatturazione d = stampaDettaglioPezze(p, 1, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(d.query.sql, d.query.params)) << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(u"_ClienteCommittente"_s)), u"ALFA"_s);
    EXPECT_EQ(NullInTesto(q.value(u"_Disposizione"_s)), u"2400001"_s);
    EXPECT_EQ(NullInValuta(q.value(u"_PezzaN"_s)), Amount(1));
    // The first row is piece 1 of 2400001: 100 metres at 1.5 make 150.
    EXPECT_EQ(NullInValuta(q.value(u"Importo"_s)), Amount(150));
    EXPECT_EQ(NullInTesto(q.value(u"DDTnum"_s)), u"7"_s);

    const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
    const auto metri = metriDettaglioPezze(e.selezione, conn());
    ASSERT_TRUE(metri.has_value());
    EXPECT_EQ(*metri, *Amount::fromDecimalString(u"215.25"));
    EXPECT_EQ(messaggioTotaleDettaglio(*metri), u"Totale dei metri selezionati: 215,25"_s);
    // Two decimals, with a point between thousands and halves rounded up: 1234.005 becomes
    // 1.234,01.
    EXPECT_EQ(messaggioTotaleDettaglio(*Amount::fromDecimalString(u"1234.005")),
              u"Totale dei metri selezionati: 1.234,01"_s);
    // A query that cannot run is told apart from a total of 0.
    EXPECT_FALSE(metriDettaglioPezze({u"NESSUNA_TABELLA WHERE 1 = 1"_s, {}}, conn()).has_value());

    // The dialog is built from the filter and not from the whole selection, so its count is
    // checked against the same five pieces.
    const RichiestaRicerca r = ricercaDettaglioPezze(e.filtro, engine(), 1);
    EXPECT_EQ(r.pCaption, u"Dettaglio pezze da fatturare"_s);
    EXPECT_EQ(r.pCampoRitorno, u"KQ02_NUM_PEZZA"_s);
    EXPECT_TRUE(r.pModoEscl.isEmpty());
    const QueryComposta qr = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    EXPECT_EQ(ContaRecordChecked(qr.sql, qr.params, conn()), std::optional<int64_t>(5));
}

// The control print: every work order of the ranges, every state, with or
// without a delivery note, never an invoiced piece.
TEST_P(DettaglioPezzeTest, TheControlPrintCountsEverythingNotYetInvoiced)
{
    // The block is filled with settings that would narrow a preview, together with leftovers of
    // another mode, to show which of them the control print ignores or resets.
    ParametriFattura p = fdParametri();
    p.optStatoDispo = 1;
    p.chkUnicoCriterioDDT = true;
    p.chkNonRifatturare = false;
    p.txtMode = u"Wizard"_s;
    p.txtProvPrAttivo[2] = true;
    const DatiStampaFatturazione d = stampaControlloTutto(p, 1, engine());
    ASSERT_TRUE(d.ok()) << d.errore.toStdString();
    // Unlike the detail, the control print leaves this option ticked on the block although the
    // single delivery-note rule is on, and its title says so.
    EXPECT_TRUE(p.chkOpzNonCons);
    EXPECT_TRUE(p.txtMode.isEmpty());
    EXPECT_FALSE(p.txtProvPrAttivo[2]);
    // The kept text and the returned selection must agree, because the piece views work on what
    // the last print or preview selected.
    EXPECT_EQ(p.txtSelezionePezzeWHERE, d.testoSelezione);
    EXPECT_EQ(d.layout, u"ActDispoFatturareTutto"_s);
    EXPECT_EQ(d.titolo, u"Disposizioni da fatturare anche se non ancora consegnate"_s);

    Query q(conn());
    ASSERT_TRUE(q.exec(d.query.sql, d.query.params)) << q.lastError().toStdString();
    // These two columns are checked by position. The names are compared in capitals because
    // PostgreSQL returns unquoted names in small letters.
    EXPECT_EQ(q.columnName(3).toUpper(), u"KQ01_TGROSSO"_s);
    EXPECT_EQ(q.columnName(4).toUpper(), u"KQ01_STATO"_s);
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ01_COD_NUMERO_KQ02"_s)) + u'=' +
                     NullInValuta(q.value(u"MtFatturare"_s)).toDecimalString();
    // The rows are not sorted here, so the print's own order is part of the check. 2400005 has no
    // pieces and still appears with 0; 2400001 adds 100 + 50.25 + 20 + 5 = 175.25, without the 30
    // metres already invoiced.
    EXPECT_EQ(righe, (QStringList{u"2400005=0"_s, u"2400001=175.25"_s, u"2400002=40"_s}));

    // Right after, the metres of the kept selection are those counted.
    const auto metri = metriPezzeSelezionate(d.selezione, conn());
    ASSERT_TRUE(metri.has_value());
    EXPECT_EQ(*metri, *Amount::fromDecimalString(u"215.25"));
    // This message shows one decimal where the detail's shows two, and rounds the half up: 215.25
    // is told as 215,3.
    EXPECT_EQ(messaggioMetriSelezionati(*metri), u"215,3 metri"_s);
    const auto ricerca = ricercaPezzeSelezionate(d.selezione, 1);
    ASSERT_TRUE(ricerca.has_value());
    EXPECT_EQ(ricerca->pCaption, u"Elenco Fatture"_s);
    const QueryComposta qr = componiQuery(ricerca->pSelect, ricerca->pWhere, ricerca->pParametri, {}, ricerca->pOrder);
    EXPECT_EQ(ContaRecordChecked(qr.sql, qr.params, conn()), std::optional<int64_t>(5));

    // No kept selection: nothing to list, 0 metres.
    EXPECT_FALSE(ricercaPezzeSelezionate({}, 1).has_value());
    EXPECT_EQ(metriPezzeSelezionate({}, conn()), std::optional<Amount>(Amount()));

    // By article, the query still runs; the other format has no total switch.
    p.chkRaggArt = true;
    p.optFormatoSt = 1;
    p.chkConValori = true;
    p.chkOpzNonCons = false;
    const DatiStampaFatturazione a = stampaControlloTutto(p, 1, engine());
    EXPECT_EQ(a.layout, u"ActDispoFattDDT"_s);
    // The values are asked for on the block, but this layout does not take the switch, so the
    // answer stays false.
    EXPECT_FALSE(a.conValori);
    EXPECT_EQ(a.titolo, u"Disposizioni da fatturare"_s);
    // One row for each of the three work orders, including the one without pieces.
    EXPECT_EQ(ContaRecordChecked(a.query.sql, a.query.params, conn()), std::optional<int64_t>(3));

    // A bad date: nothing to print.
    p.txtCampo[5] = u"32/12/2024"_s;
    EXPECT_EQ(stampaControlloTutto(p, 1, engine()).errore,
              u"Il campo \"A Data\" non contiene una data valida (gg/mm/aaaa)."_s);
}

// A work order kept under both spellings of its number is two work orders,
// at two prices: each piece is listed, priced and counted once, under the
// work order its own code names, in the detail and in the control print.
TEST_P(DettaglioPezzeTest, EachSpellingOfAWorkOrderKeepsItsOwnPieces)
{
    // Removing the pieces but keeping the work orders leaves 2400001 and 2400005 in the control
    // print at 0 metres.
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
    fdDispo(u"2400009"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}});
    // The same number with a trailing blank and price 2. If the two were matched as equal, each
    // piece would join both work orders and be listed twice at different prices.
    fdDispo(u"2400009 "_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 2}});
    fdPezza(u"2400009"_s, 1, u"10"_s, 1);
    fdPezza(u"2400009 "_s, 1, u"30"_s, 1);
    // A piece whose own spelling has no work order joins the other one.
    fdPezza(u"2400002 "_s, 1, u"5"_s, 1);

    ParametriFattura p = fdParametri();
    const DatiStampaFatturazione d = stampaDettaglioPezze(p, 1, engine());
    ASSERT_TRUE(d.ok()) << d.errore.toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(d.query.sql, d.query.params)) << q.lastError().toStdString();
    QStringList pezze;
    // The brackets and testoComeSalvato keep the trailing blank visible, without which the two
    // spellings would read alike.
    while (q.next())
        pezze << u"["_s + testoComeSalvato(q.value(u"_Disposizione"_s)) + u"] "_s +
                     NullInValuta(q.value(u"Importo"_s)).toDecimalString();
    std::sort(pezze.begin(), pezze.end());
    // 5 metres at the price 3 of 2400002 give 15, 30 at 2 give 60 and 10 at 1 give 10. The detail
    // shows the piece's own spelling, hence "2400002 " with its blank; the blank sorts before the
    // bracket.
    EXPECT_EQ(pezze, (QStringList{u"[2400002 ] 15"_s, u"[2400009 ] 60"_s, u"[2400009] 10"_s}));
    const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
    EXPECT_EQ(metriDettaglioPezze(e.selezione, conn()), std::optional<Amount>(Amount(45)));

    const DatiStampaFatturazione t = stampaControlloTutto(p, 1, engine());
    ASSERT_TRUE(t.ok()) << t.errore.toStdString();
    ASSERT_TRUE(q.exec(t.query.sql, t.query.params)) << q.lastError().toStdString();
    QStringList dispo;
    while (q.next())
        dispo << u"["_s + testoComeSalvato(q.value(u"KQ01_COD_NUMERO_KQ02"_s)) + u"] "_s +
                     NullInValuta(q.value(u"MtFatturare"_s)).toDecimalString();
    std::sort(dispo.begin(), dispo.end());
    // Here the work order's spelling is shown, so the 5 metres written under "2400002 " appear
    // under "2400002".
    EXPECT_EQ(dispo, (QStringList{u"[2400001] 0"_s, u"[2400002] 5"_s, u"[2400005] 0"_s, u"[2400009 ] 30"_s,
                                  u"[2400009] 10"_s}));
    // 10 + 30 + 5 = 45, the same total as the detail: no piece is counted under both spellings.
    EXPECT_EQ(metriPezzeSelezionate(t.selezione, conn()), std::optional<Amount>(Amount(45)));
}

// The selection a preview keeps when undelivered pieces are not invoiced
// names the packing lists' columns: the piece list and the metre total
// read it over the pieces with their work orders and packing lists.
TEST_P(DettaglioPezzeTest, APreviewsKeptSelectionOfDeliveredPiecesIsListedAndTotalled)
{
    ParametriFattura p = fdParametri();
    p.chkOpzNonCons = false;
    const EsitoAnteprima a = anteprimaDisposizioni(p, 1, conn());
    ASSERT_TRUE(a.ok()) << a.errore.toStdString();
    // A guard for the test itself: if the selection did not name the packing list column, the
    // reads below would pass without proving that the packing lists are joined.
    ASSERT_TRUE(a.selezione.sql.contains(u"KQ04_N_BOLLA"_s)) << a.selezione.sql.toStdString();
    // Delivered on note 7: pieces 1 and 8100 of 2400001 and the piece of
    // 2400002; piece 3 is invoiced, piece 4's list has no note number.
    EXPECT_EQ(metriPezzeSelezionate(a.selezione, conn()), std::optional<Amount>(Amount(145)));
    const std::optional<RichiestaRicerca> r = ricercaPezzeSelezionate(a.selezione, 1);
    ASSERT_TRUE(r.has_value());
    const QueryComposta q = componiQuery(r->pSelect, r->pWhere, r->pParametri, {}, r->pOrder);
    Query lette(conn());
    ASSERT_TRUE(lette.exec(q.sql, q.params)) << lette.lastError().toStdString();
    QStringList pezze;
    while (lette.next())
        pezze << NullInTesto(lette.value(u"KQ02_COD_NUMERO_KQ01"_s)) + u'/'
                     + NullInTesto(lette.value(u"KQ02_COD_PROG"_s));
    EXPECT_EQ(pezze, (QStringList{u"2400001/1"_s, u"2400001/8100"_s, u"2400002/1"_s}));
}

// The statement with its values written in, for EXPLAIN (which a
// prepared statement cannot run): texts quoted, dates as timestamps.
QString dpConValori(const QueryComposta &q)
{
    QString out;
    qsizetype k = 0;
    bool apice = false;
    for (const QChar ch : q.sql) {
        // A doubled quote inside a text flips the flag twice, so the scan is still inside the text
        // after it.
        if (ch == u'\'')
            apice = !apice;
        // A question mark left over once the values are used up is copied unchanged.
        if (ch != u'?' || apice || k >= q.params.size()) {
            out += ch;
            continue;
        }
        const DbValue &v = q.params[k++];
        switch (v.type()) {
        case DbValue::Type::Text: out += u'\'' + QString(v.text()).replace(u"'"_s, u"''"_s) + u'\''; break;
        case DbValue::Type::DateTime:
            out += u"TIMESTAMP '"_s + v.dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u'\'';
            break;
        case DbValue::Type::Integer: out += QString::number(v.integer()); break;
        case DbValue::Type::Amount: out += v.amount().toDecimalString(); break;
        default: out += u"NULL"_s;
        }
    }
    return out;
}

// PostgreSQL plans the detail from the number of pieces it reckons the
// selection keeps: reckoned at a few where a month holds thousands, it
// read every piece for each packing list. Over 400 work orders of 40
// customers, each selection is reckoned at a tenth of its rows or more.
TEST_P(DettaglioPezzeTest, PostgreSQLReckonsTheDetailNearItsSize)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the reckoning is PostgreSQL's planner";
    QList<Params> schede, pezze;
    for (int i = 0; i < 400; ++i) {
        // The counter is padded to five digits, so 7 gives 2500007, clear of the fixture's
        // numbers. Customers run from 1001 to 1040 with ten work orders each.
        const QString n = u"25%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        schede << Params{n, QString::number(1001 + i % 40), QDate(2024, 3, 1), u"C"_s, u"ART1"_s};
        pezze << Params{n, 1, 9000000 + i, 10, 1, QDate(2024, 3, 5), 1};
    }
    // Both tables are filled in one transaction, so the work orders and their pieces become
    // visible together.
    Transaction tx(conn());
    const RecordResult s =
        RecordWriter(u"KQ01_SCHEDE"_s)
            .insertMany(
                tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_CLIENTE"_s, u"KQ01_DATA"_s, u"KQ01_STATO"_s, u"KQ01_ARTICOLO"_s},
                schede);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    const RecordResult z =
        RecordWriter(u"KQ02_PEZZE"_s)
            .insertMany(tx,
                        {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s,
                         u"KQ02_NUM_PACKL_KQ04"_s, u"KQ02_DATA_LAV"_s, u"KQ02_SCELTA"_s},
                        pezze);
    ASSERT_TRUE(z.ok) << z.error.toStdString();
    ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    // The planner estimates from collected statistics. Without this step, taken after the commit,
    // it could still reckon on the few rows of the fixture, or on none.
    ASSERT_TRUE(EseguiSql(u"ANALYZE KQ01_SCHEDE, KQ02_PEZZE, KQ04_PACKINGLIST"_s, {}, conn()));

    using Modifica = std::function<void(ParametriFattura &)>;
    const struct {
        const char *nome;
        Modifica modifica;
    } casi[] = {
        {"every customer", [](ParametriFattura &) {}},
        {"always the delivered pieces", [](ParametriFattura &p) { p.chkIncludeSemprePezzeEVASE = true; }},
        {"half the customers",
         [](ParametriFattura &p) {
             // Customers 1001 to 1020 own 200 of the 400 added work orders, and the fixture's
             // customer 1005 falls in the range too.
             p.txtCampo[0] = u"1001"_s;
             p.txtCampo[1] = u"1020"_s;
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        c.modifica(p);
        const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        const QueryComposta sel{u"SELECT KQ02_COD_PROG FROM "_s + e.selezione.sql, e.selezione.params};
        // The true number of rows comes from running the selection; the EXPLAIN below plans the
        // same statement without running it.
        const auto righe = ContaRecordChecked(sel.sql, sel.params, conn());
        ASSERT_TRUE(righe.has_value());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"EXPLAIN (FORMAT JSON) "_s + dpConValori(sel))) << q.lastError().toStdString();
        ASSERT_TRUE(q.next());
        const QJsonArray piano = QJsonDocument::fromJson(NullInTesto(q.value(0)).toUtf8()).array();
        // The answer is an array with one object, whose top plan node holds the estimated rows. A
        // missing key reads as 0, which fails the comparison as soon as the selection has rows.
        const double stima = piano.at(0).toObject().value(u"Plan"_s).toObject().value(u"Plan Rows"_s).toDouble();
        // The bound is one-sided: 400 rows need an estimate of at least 40, and a higher estimate
        // passes.
        EXPECT_GE(stima * 10, double(*righe)) << "reckoned " << stima << " of " << *righe;
    }
}

// The detail's order, printed and in the search dialog alike on both
// engines: customer and customer to invoice as texts, article, price (none
// as 0), design and colour, then work order and piece; texts by their
// character codes, so "B" comes before "a".
TEST_P(DettaglioPezzeTest, TheDetailListsItsPiecesInItsOrder)
{
    // The fixture's rows are cleared so that the list contains nothing but the work orders
    // declared below.
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
    const DbValue nessuno;
    const struct {
        const char *dispo, *cliente;
        DbValue cliFatturare, articolo, prezzo, disegno, colore;
        QList<int> pezze;
    } dispo[] = {
        {"2400026", "999", nessuno, u"A"_s, 1, nessuno, nessuno, {1}},
        {"2400022", "1005", u"7"_s, u"A"_s, 1, nessuno, nessuno, {1}},
        {"2400021", "1005", nessuno, u"a"_s, 1, nessuno, nessuno, {1}},
        {"2400025", "1005", nessuno, u"B"_s, 1, u"D"_s, u"X"_s, {1}},
        {"2400024", "1005", nessuno, u"B"_s, 1, u"D"_s, nessuno, {1}},
        {"2400020", "1005", nessuno, u"B"_s, 1, nessuno, nessuno, {10, 2}},
        {"2400019", "1005", nessuno, u"B"_s, 1, nessuno, nessuno, {1}},
        {"2400023", "1005", nessuno, u"B"_s, nessuno, nessuno, nessuno, {1}},
    };
    for (const auto &d : dispo) {
        fdDispo(QString::fromLatin1(d.dispo), QString::fromLatin1(d.cliente),
                {{u"KQ01_CLI_1"_s, d.cliFatturare},
                 {u"KQ01_ARTICOLO"_s, d.articolo},
                 {u"KQ01_PREZZO"_s, d.prezzo},
                 {u"KQ01_DISEGNO"_s, d.disegno},
                 {u"KQ01_COLORE"_s, d.colore}});
        for (const int n : d.pezze)
            fdPezza(QString::fromLatin1(d.dispo), n, u"10"_s);
    }
    // The missing price of 2400023 counts as 0 and comes first; a missing design or colour
    // precedes D and X; piece 2 precedes 10 as a number. Article "a" follows "B", customer to
    // invoice 7 follows none, and "999" follows "1005" as a text.
    const QStringList attese{u"2400023/1"_s, u"2400019/1"_s, u"2400020/2"_s, u"2400020/10"_s, u"2400024/1"_s,
                             u"2400025/1"_s, u"2400021/1"_s, u"2400022/1"_s, u"2400026/1"_s};

    ParametriFattura p = fdParametri();
    const DatiStampaFatturazione d = stampaDettaglioPezze(p, 1, engine());
    ASSERT_TRUE(d.ok()) << d.errore.toStdString();
    const EsitoDettaglioPezze e = dettaglioFatturazione(p, 1, engine());
    const RichiestaRicerca r = ricercaDettaglioPezze(e.filtro, engine(), 1);
    const struct {
        const char *nome;
        QueryComposta query;
    } viste[] = {
        {"printed", d.query},
        {"search dialog", componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder)},
    };
    // Both queries name these two columns alike, so one reader serves them. The rows are kept as
    // they arrive, since sorting would hide the order under test.
    auto lette = [&](const QueryComposta &query) {
        Query q(conn());
        EXPECT_TRUE(q.exec(query.sql, query.params)) << q.lastError().toStdString();
        QStringList pezze;
        while (q.next())
            pezze << NullInTesto(q.value(u"_Disposizione"_s)) + u'/' + NullInTesto(q.value(u"_PezzaN"_s));
        return pezze;
    };
    for (const auto &v : viste) {
        SCOPED_TRACE(v.nome);
        EXPECT_EQ(lette(v.query), attese);
    }

    // The dialog places the empty values of each key first: a piece without
    // a progressive comes first in its work order.
    fdPezza(u"2400020"_s, 0, u"10"_s, 0, {{u"KQ02_COD_PROG"_s, nessuno}});
    QStringList conVuota = attese;
    // Place 2 is just after 2400023/1 and 2400019/1, ahead of pieces 2 and 10 of the same work
    // order.
    conVuota.insert(2, u"2400020/"_s);
    // The query built earlier can be run again because it holds text and values, not rows, and so
    // it finds the new piece.
    EXPECT_EQ(lette(viste[1].query), conVuota);
}

TZ_INSTANTIATE_DB_TEST(DettaglioPezzeTest);

} // namespace
} // namespace tz::test
