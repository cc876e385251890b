// Look-ups around issued invoices on both engines: the delivery notes, the
// pieces and the metres of an invoice, the search and the list of the
// invoices in the accounting package (both kinds), and the work orders that
// still have pieces to invoice.
#include "billing/billingarea.h"
#include "billing/dettagliopezze.h"
#include "billing/fatturemesse.h"
#include "billing/forzatura.h"

#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "datifatturazione.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Fixture whose SetUp writes one small set of work orders, packing lists and pieces, from which
// the totals and row lists expected by the tests are worked out by hand. Changing a metre, price
// or section there changes the expected figures of several tests at once. The tests add their own
// rows on top when they need a special case.
class FattureMesseTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up and the billing tables come first, because the rows below are inserted
        // through conn().
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        DatiFatturazione d(conn());
        // Prices and sections are picked so that groupings stay visible: 24000002 and 2400004
        // share price 3 and section 1, 24000001 has price 2.5 in the same section, and 24000003 is
        // alone in section 2.
        d.dispo(u"24000001"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, 2.5}});
        d.dispo(u"24000002"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, 3}});
        d.dispo(u"24000003"_s, u"1006"_s, {{u"KQ01_SezioneIva"_s, 2}, {u"KQ01_PREZZO"_s, 1}});
        d.dispo(u"2400004"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, 3}});
        // packing() hands back the number of the list it wrote, which is what ties a piece to its
        // delivery note. The second list carries number "0" and no date, so it stands for goods
        // packed but not yet on a note.
        const long long ddt10 = d.packing(u"10"_s, u"2024"_s, QDate(2024, 3, 1));
        const long long senzaDdt = d.packing(u"0"_s, u""_s);
        // Writes one piece whose global number is ten times its progressive, so piece 3 shows up
        // as "30" in the expected lists. The invoice number and date together say which invoice
        // took it; the year is taken from the date.
        const auto pezza = [&](const QString &dispo, int prog, double mt, long long packing, int fatnum, QDate dat) {
            RecordValues v{{u"KQ02_NUM_PEZZA"_s, prog * 10}, {u"KQ02_MT_LORDI"_s, mt}, {u"KQ02_FATNUM"_s, fatnum},
                           {u"KQ02_FATDAT"_s, dat}};
            // With 0 the column is left out of the insert, which makes a piece on no list at all,
            // a different case from a list whose note is "0".
            if (packing)
                v.append({u"KQ02_NUM_PACKL_KQ04"_s, packing});
            d.pezza(dispo, prog, v);
        };
        // Invoice 5 of 2024: note 10 with pieces of two prices, a list
        // without a note, a piece on no list, a piece of section 2. Piece 3
        // keeps its work order with the blank after it an importer leaves:
        // still that order's, its price and its section.
        pezza(u"24000001"_s, 1, 10, ddt10, 5, QDate(2024, 3, 31));
        pezza(u"24000001"_s, 2, 20, ddt10, 5, QDate(2024, 3, 31));
        pezza(u"2400004 "_s, 3, 30, ddt10, 5, QDate(2024, 3, 31));
        pezza(u"24000002"_s, 4, 40, senzaDdt, 5, QDate(2024, 3, 31));
        pezza(u"24000002"_s, 5, 50, 0, 5, QDate(2024, 3, 31));
        pezza(u"24000003"_s, 6, 60, ddt10, 5, QDate(2024, 3, 31));
        // Invoice 5 of 2023 and a piece still to invoice.
        pezza(u"24000001"_s, 7, 70, ddt10, 5, QDate(2023, 3, 31));
        // Number 0 with no invoice date marks a piece not invoiced yet. It has no working date
        // either, which the test of the work orders to invoice relies on.
        pezza(u"24000001"_s, 8, 80, ddt10, 0, QDate());
    }

    // Builds the block as the issued-invoice frame fills it: box 2 is the invoice number, 3 the
    // year and 6 the section, all as text. The year is fixed at 2024, so invoice 5 of 2023 must
    // stay out of the results. Boxes 7 (day) and 8 (work order) stay empty unless a test sets
    // them.
    ParametriFattura fattura(const QString &numero, const QString &sezione) const
    {
        ParametriFattura p;
        p.txtDatiRegFatt[2] = numero;
        p.txtDatiRegFatt[3] = u"2024"_s;
        p.txtDatiRegFatt[6] = sezione;
        return p;
    }
};

TEST_P(FattureMesseTest, DeliveryNotesOfAnInvoice)
{
    // Rows are grouped by note and price: pieces 1 and 2 on note 10 at 2.5 become 10 + 20 = 30
    // metres and 75, while piece 3 on the same note at price 3 stays a row of its own.
    DatiFatturazione d(conn());
    const struct {
        const char *nome;
        QString sezione;
        QStringList righe; // note: metres x price = amount
        bool listaInZeri = false; // one more piece of note 10 on a list keeping "010"
    } casi[] = {
        // Section 0 takes every section; two prices on one note give two rows;
        // a piece on no list gives an empty number, a list without note "0".
        {"every section", u"000"_s, {u"0:40x3=120"_s, u"10:30x2.5=75"_s, u"10:30x3=90"_s, u"10:60x1=60"_s, u":50x3=150"_s}},
        {"section 2", u"2"_s, {u"10:60x1=60"_s}},
        // Note 10 is one note however its lists keep its number.
        {"a list keeping 010", u"000"_s,
         {u"0:40x3=120"_s, u"10:30x3=90"_s, u"10:35x2.5=87.5"_s, u"10:60x1=60"_s, u":50x3=150"_s}, true},
    };
    // The cases share one database, and the last one adds a piece that remains there. A case
    // placed after it would see those 5 metres too.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Five more metres at 2.5 on a list that writes the note as "010". They must join the row
        // of note 10, giving 10 + 20 + 5 = 35 metres and 87.5, instead of forming a second row.
        if (c.listaInZeri)
            d.pezza(u"24000001"_s, 9,
                    {{u"KQ02_NUM_PEZZA"_s, 90}, {u"KQ02_MT_LORDI"_s, 5}, {u"KQ02_FATNUM"_s, 5},
                     {u"KQ02_FATDAT"_s, QDate(2024, 3, 31)},
                     {u"KQ02_NUM_PACKL_KQ04"_s, d.packing(u"010"_s, u"2024"_s, QDate(2024, 3, 1))}});
        // The query text depends on the engine, so it is built for the one the test is running on
        // and then executed for real, with its own parameters.
        const QueryComposta q = queryDdtFattura(fattura(u"5"_s, c.sezione), engine());
        const QStringList bolle = d.colonna(q.sql, q.params, u"NumeroDDT"_s);
        const QStringList metri = d.colonna(q.sql, q.params, u"TotaleMetri"_s);
        const QStringList prezzi = d.colonna(q.sql, q.params, u"PrezzoUnitario"_s);
        const QStringList importi = d.colonna(q.sql, q.params, u"TotaleImporto"_s);
        QStringList righe;
        // The columns are read by separate calls and paired by position, so row i must be the same
        // row in all of them. A null note number turns into an empty string, which keeps it apart
        // from note "0".
        for (qsizetype i = 0; i < bolle.size(); ++i)
            righe << (bolle[i] == u"<null>" ? QString() : bolle[i]) + u':' + metri[i] + u'x' + prezzi[i] + u'=' +
                         importi[i];
        // Sorting takes the query's own order out of the comparison. A colon sorts after the
        // digits, so the row with an empty note number is expected last.
        righe.sort();
        EXPECT_EQ(righe, c.righe);
    }
}

// A work order kept under both spellings of its number is two work orders
// at two prices: each piece of the invoice counts once, at its own one's.
TEST_P(FattureMesseTest, EachSpellingOfAWorkOrderKeepsItsOwnPiecesOnTheInvoice)
{
    DatiFatturazione d(conn());
    const long long ddt = d.packing(u"11"_s, u"2024"_s, QDate(2024, 4, 1));
    // Both orders use progressive 1 and differ in nothing but the trailing blank of their number.
    // A join that ignored the blank would match each piece with both orders, giving extra rows and
    // wrong amounts.
    for (const auto &[dispo, prezzo, metri] : {std::tuple{u"2400007"_s, 1, 10}, std::tuple{u"2400007 "_s, 2, 30}}) {
        d.dispo(dispo, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, prezzo}});
        d.pezza(dispo, 1, {{u"KQ02_NUM_PEZZA"_s, 700 + metri}, {u"KQ02_MT_LORDI"_s, metri}, {u"KQ02_FATNUM"_s, 6},
                           {u"KQ02_FATDAT"_s, QDate(2024, 4, 30)}, {u"KQ02_NUM_PACKL_KQ04"_s, ddt}});
    }
    const ParametriFattura p = fattura(u"6"_s, u"0"_s);
    const QueryComposta q = queryDdtFattura(p, engine());
    const QStringList metri = d.colonna(q.sql, q.params, u"TotaleMetri"_s);
    const QStringList importi = d.colonna(q.sql, q.params, u"TotaleImporto"_s);
    QStringList righe;
    for (qsizetype i = 0; i < metri.size(); ++i)
        righe << metri[i] + u'=' + importi[i];
    righe.sort();
    // 10 metres at price 1 and 30 metres at price 2, one row per piece.
    EXPECT_EQ(righe, (QStringList{u"10=10"_s, u"30=60"_s}));
    ScriptedPromptService prompt;
    // The sum of metres must count each piece once as well: 10 + 30 = 40, where a doubled join
    // would give 80. The scripted prompt takes the message this command shows.
    EXPECT_EQ(metriDiQuestaFattura(p, conn()), std::optional<Amount>(Amount(40)));
}

// The year of the issued invoice ("anno") takes digits only: every command
// on an issued invoice refuses another text before it reads or asks
// anything, where "2x" would have looked for the invoices of year 2.
TEST_P(FattureMesseTest, TheIssuedInvoicesYearTakesDigitsOnly)
{
    // The commands differ in whether they take a connection, so small wrappers give them one
    // signature and the same loop can drive them all.
    const std::pair<const char *, std::function<void(const ParametriFattura &, const QString &)>> comandi[] = {
        {"ddt", [](const ParametriFattura &p, const QString &) { ddtDiQuestaFattura(p); }},
        {"pezze", [](const ParametriFattura &p, const QString &) { pezzeDiQuestaFattura(p); }},
        {"metri", [](const ParametriFattura &p, const QString &c) { metriDiQuestaFattura(p, c); }},
        {"sostituzione", [](const ParametriFattura &p, const QString &c) { sostituisciNumeroFattura(p, c); }},
    };
    for (const auto &[nome, comando] : comandi) {
        for (const QString &anno : {u"2x"_s, u"x24"_s, u"20 24"_s, u"-1"_s, u""_s}) {
            SCOPED_TRACE(std::string(nome) + " \"" + anno.toStdString() + "\"");
            ScriptedPromptService prompt;
            ScriptedDialogs dialoghi;
            // The invoice number is a valid one, so the year is the one box that can cause the
            // refusal.
            ParametriFattura p = fattura(u"12"_s, u"0"_s);
            p.txtDatiRegFatt[3] = anno;
            comando(p, conn());
            EXPECT_TRUE(dialoghi.griglie.isEmpty());
            EXPECT_TRUE(dialoghi.ricerche.isEmpty());
            // Exactly one message, and no grid or search before it: the year is checked ahead of
            // any other question or dialog.
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, u"Il campo \"anno\" vuole un anno da 1 a 9999, solo cifre"_s);
            EXPECT_EQ(prompt.shown[0].title, u"Dati non visualizzabili"_s);
        }
    }
    // Counter-check with a good year: the same command now opens its grid without a message,
    // although no piece carries invoice 12. The refusals above therefore come from the year and
    // not from the lack of data.
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    ddtDiQuestaFattura(fattura(u"12"_s, u"0"_s));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(dialoghi.griglie.size(), 1);
}

TEST_P(FattureMesseTest, ListsRefuseInvoiceNumberZeroButNotANegativeOne)
{
    // An empty box and a row of zeros both count as number zero.
    for (const QString &numero : {u""_s, u"000"_s, u"0"_s}) {
        SCOPED_TRACE(numero.toStdString());
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        ddtDiQuestaFattura(fattura(numero, u"0"_s));
        pezzeDiQuestaFattura(fattura(numero, u"0"_s));
        EXPECT_TRUE(dialoghi.griglie.isEmpty());
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
        // One refusal from each of the two commands.
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_EQ(prompt.shown[0].text, u"La visualizzazione è possibile impostando un numero di fattura"_s);
        EXPECT_EQ(prompt.shown[0].title, u"Dati non visualizzabili"_s);
    }
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    // Only zero means "no number given". A negative number passes the check and reaches the
    // dialogs: the notes open in a grid, the pieces in a search.
    ddtDiQuestaFattura(fattura(u"-3"_s, u"0"_s));
    pezzeDiQuestaFattura(fattura(u"-3"_s, u"0"_s));
    EXPECT_TRUE(prompt.shown.isEmpty());
    ASSERT_EQ(dialoghi.griglie.size(), 1);
    EXPECT_EQ(dialoghi.griglie[0].caption, u"Elenco Fatture per DDT"_s);
    EXPECT_EQ(dialoghi.griglie[0].modo, u"ESCLUSIVO"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Elenco Fatture"_s);
}

TEST_P(FattureMesseTest, PiecesOfAnInvoiceAlwaysTestTheSection)
{
    DatiFatturazione d(conn());
    const struct {
        const char *nome;
        QString sezione, giorno, dispo;
        QStringList pezze;
    } casi[] = {
        // In the order of their work orders: piece 3's keeps the blank.
        {"section 1", u"1"_s, {}, {}, {u"10"_s, u"20"_s, u"40"_s, u"50"_s, u"30"_s}},
        {"section 0 is a condition too", u"0"_s, {}, {}, {}},
        {"a work order", u"1"_s, {}, u"24000002"_s, {u"40"_s, u"50"_s}},
        {"a work order whose piece keeps the blank", u"1"_s, {}, u"2400004"_s, {u"30"_s}},
        {"the day", u"1"_s, u"31/03/2024"_s, {}, {u"10"_s, u"20"_s, u"40"_s, u"50"_s, u"30"_s}},
        {"a day that is no date", u"1"_s, u"ieri"_s, {}, {}},
    };
    // Order numbers are compared as text, so "24000002" comes before "2400004 " and piece 30
    // closes the list. A day that cannot be read as a date must give no pieces; dropping the
    // condition instead would list the whole invoice.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fattura(u"5"_s, c.sezione);
        p.txtDatiRegFatt[7] = c.giorno;
        p.txtDatiRegFatt[8] = c.dispo;
        const RichiestaRicerca r = richiestaPezzeFattura(p, engine());
        EXPECT_EQ(r.pCampoRitorno, u"KQ02_NUM_PEZZA"_s);
        // The request names no field list of its own, just the column whose value the search
        // returns.
        EXPECT_TRUE(r.campi.isEmpty());
        EXPECT_EQ(d.righe(r, u"KQ02_NUM_PEZZA"_s), c.pezze);
    }
}

TEST_P(FattureMesseTest, MetresOfAnInvoice)
{
    // Pieces 1 to 6 add up to 10 + 20 + 30 + 40 + 50 + 60 = 210; section 1 loses the 60 metres of
    // 24000003 and leaves 150. Piece 8 is marked 0 but has no invoice date, so it belongs to no
    // year and its 80 metres stay out of the third case.
    const struct {
        QString numero, sezione, messaggio;
    } casi[] = {
        {u"5"_s, u"0"_s, u"210,0 metri"_s},
        {u"5"_s, u"1"_s, u"150,0 metri"_s},
        // No refusal: number 0 sums the pieces marked 0 in that year, none here.
        {u"000"_s, u"0"_s, u"0,0 metri"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        ScriptedPromptService prompt;
        // A sum of zero is still a value; an empty result is kept for a failed read.
        ASSERT_TRUE(metriDiQuestaFattura(fattura(c.numero, c.sezione), conn()).has_value());
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, c.messaggio);
        EXPECT_EQ(prompt.shown[0].title, u"Totale metri lordi delle pezze selezionate"_s);
        EXPECT_EQ(prompt.shown[0].icon, Icon::Information);
    }
}

// Needs no database, since it checks only how the sum is written out.
TEST(TestoMetriFattura, OneDecimalWithThousands)
{
    // Raw amounts hold four decimals, so these are 12345.65 and 0.05. Both fall exactly halfway
    // between two tenths and must go up; rounding halves to the even digit would show 12.345,6 and
    // 0,0.
    EXPECT_EQ(messaggioMetriSelezionati(Amount::fromRaw(123456500)), u"12.345,7 metri"_s);
    EXPECT_EQ(messaggioMetriSelezionati(Amount::fromRaw(500)), u"0,1 metri"_s);
}

TEST_P(FattureMesseTest, MetresOfAnInvoiceSayAFailureInsteadOfZero)
{
    ScriptedPromptService prompt;
    // SQLite creates a missing database file but not a missing folder, so opening this path fails.
    // The connection is SQLite whichever engine the test runs on.
    const auto metri = metriDiQuestaFattura(fattura(u"5"_s, u"0"_s),
                                            u"Driver=QSQLITE;Database="_s + m_folder->file(u"manca/tarnozt.db"_s));
    EXPECT_FALSE(metri.has_value());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Critical);
    EXPECT_FALSE(prompt.shown[0].text.endsWith(u" metri"_s)); // never a sum of 0
}

TEST_P(FattureMesseTest, IssuedInvoiceSearchByPackageKind)
{
    DatiFatturazione d(conn());
    d.cliente(1005, u"Rossi Tessuti"_s);
    // Writes a document heading for the Gamma kind; the parameters are the fields that decide
    // whether it is listed: date, type and company. Document 8 drops out by type and 10 by
    // company, while 9 must still match despite its padded type.
    const auto doc = [&](int numero, QDate data, const QString &tipo, int ditta) {
        d.scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, ditta}, {u"DO11_NUMDOC"_s, numero},
                                        {u"DO11_DATADOC"_s, data}, {u"DO11_DOCUM_MG36"_s, tipo},
                                        {u"DO11_CLIFOR_CG44"_s, 1005}, {u"DO11_TIPOCF_CG44"_s, 0},
                                        {u"DO11_DITTACF_CG44"_s, 1}});
    };
    doc(7, QDate(2024, 1, 10), u"CLS-FATIMM"_s, 1);
    // As the package pads its document types.
    doc(9, QDate(2024, 2, 10), u"CLS-FATIMM    "_s, 1);
    doc(12, QDate(2023, 12, 10), u"CLS-FATIMM"_s, 1);
    doc(8, QDate(2024, 1, 20), u"ALTRO"_s, 1); // another document type
    doc(10, QDate(2024, 1, 20), u"CLS-FATIMM"_s, 2);
    d.scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 1}, {u"RagSocCognome"_s, u"Rossi Tessuti"_s}});
    d.scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 1005},
                             {u"CodAnagrafico"_s, 1}});
    // The same sub-account under another account is another party.
    d.scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 2}, {u"RagSocCognome"_s, u"Bianchi Filati"_s}});
    d.scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Conto"_s, 5}, {u"Sottoc"_s, 1005},
                             {u"CodAnagrafico"_s, 2}});
    // Writes a journal for the Open kind. Journal 5 sits on account 9, which has no party row, and
    // its invoice 6 is expected in none of the results.
    const auto bro = [&](int brogliaccio, int numero, QDate data, int sezione, int conto) {
        d.scrivi(u"BROT0000"_s, {{u"Entita"_s, 1}, {u"NumBrogliaccio"_s, brogliaccio}, {u"NumFattura"_s, numero},
                                 {u"DataFattura"_s, data}, {u"Sezione"_s, sezione}, {u"MastroCli"_s, 155},
                                 {u"ContoCli"_s, conto}, {u"SottocCli"_s, 1005}, {u"TipoFattura"_s, u"F"_s}});
    };
    bro(1, 3, QDate(2023, 5, 1), 2, 2);
    bro(2, 4, QDate(2024, 5, 1), 2, 2);
    bro(3, 0, QDate(2024, 6, 1), 2, 2); // journal without invoice number yet
    bro(4, 5, QDate(2024, 6, 1), 1, 2);
    bro(5, 6, QDate(2024, 6, 1), 2, 9);

    ParametriFattura p = fattura(u"000"_s, u"2"_s);
    // This box drives the Open list, while the Open search takes its section from the invoice
    // frame, here 2. The two are set apart so that a mix-up shows: section 1 holds journal 4
    // alone.
    p.txtParametriFTom[0] = u"1"_s;
    p.txtParametriFTom[3] = u"02"_s;
    const struct {
        const char *nome;
        bool elenco; // the registered-invoice list rather than the search
        QString tipo, colonna;
        QStringList righe;
    } casi[] = {
        // Gamma: the year box, newest number first.
        {"Gamma search", false, u"Gamma"_s, u"Numero"_s, {u"9"_s, u"7"_s}},
        // Open: the section of the frame, no year, journals with a number.
        {"Open search", false, u"Open"_s, u"Numero"_s, {u"4"_s, u"3"_s}},
        {"Gamma list", true, u"Gamma"_s, u"Numero"_s, {u"9"_s, u"7"_s, u"12"_s}},
        // Open list: the direct-invoicing section, journals without number too.
        {"Open list", true, u"Open"_s, u"N_Brogliaccio"_s, {u"4"_s}},
    };
    // The Gamma list ignores the year box, so invoice 12 of 2023 appears, but after 9 and 7: the
    // year weighs more than the number.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const RichiestaRicerca r = c.elenco ? richiestaFattureRegistrate(p, c.tipo, 1, engine())
                                            : richiestaRicercaFatturaEmessa(p, c.tipo, 1, engine());
        EXPECT_EQ(d.righe(r, c.colonna), c.righe);
    }
    // With section 2 the list shows 4 and 0 of 2024, then 3 of 2023. Within a year the number
    // decides and not the date, since the journal numbered 0 is dated a month after the one
    // numbered 4.
    p.txtParametriFTom[0] = u"2"_s;
    EXPECT_EQ(d.righe(richiestaFattureRegistrate(p, u"Open"_s, 1, engine()), u"NumFattura"_s),
              (QStringList{u"4"_s, u"0"_s, u"3"_s}));
    // One name per journal: a join on the sub-account alone would also find Bianchi Filati, who
    // has the same 1005 under another account, and would repeat the rows.
    EXPECT_EQ(d.righe(richiestaFattureRegistrate(p, u"Open"_s, 1, engine()), u"Cliente"_s),
              (QStringList{u"Rossi Tessuti"_s, u"Rossi Tessuti"_s, u"Rossi Tessuti"_s}));
    EXPECT_EQ(richiestaFattureRegistrate(p, u"Open"_s, 1, engine()).pCaption, u"Elenco Fatture Tipo [CLS-FATIMM] "_s);
    EXPECT_EQ(d.righe(richiestaRicercaFatturaEmessa(p, u"Open"_s, 1, engine()), u"Cliente"_s),
              (QStringList{u"Rossi Tessuti"_s, u"Rossi Tessuti"_s}));
}

TEST_P(FattureMesseTest, IssuedInvoiceSearchFillsOrEmptiesTheNumber)
{
    // The command reads the kind of package from the globals, where the request builders take it
    // as an argument.
    globals().TipoGestionale = u"Gamma"_s;
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"9"_s);
    ParametriFattura p = fattura(u"000"_s, u"1"_s);
    cercaFatturaEmessa(p);
    EXPECT_EQ(p.txtDatiRegFatt[2], u"9"_s);
    // No second choice was scripted, so the dialog counts as cancelled. Cancelling empties the box
    // and does not keep the 9 found before.
    cercaFatturaEmessa(p); // cancelled
    EXPECT_EQ(p.txtDatiRegFatt[2], QString());
    ASSERT_EQ(dialoghi.ricerche.size(), 2);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Elenco Fatture"_s);
    globals().TipoGestionale.clear();
}

TEST_P(FattureMesseTest, WorkOrdersToInvoiceOneRowPerPiece)
{
    DatiFatturazione d(conn());
    // None of these pieces has an invoice number, so they are still to invoice. The one worked on
    // 2 April and the one worked on 1 April lie on either side of the first cut-off, which
    // includes its own day.
    d.pezza(u"24000003"_s, 20, {{u"KQ02_DATA_LAV"_s, QDate(2024, 4, 2)}});
    d.pezza(u"24000003"_s, 8001, {}); // an unworked return
    d.pezza(u"24000003"_s, 9001, {{u"KQ02_DATA_LAV"_s, QDate(2024, 4, 1)}});
    const struct {
        const char *nome;
        QString taglio, sezione;
        QStringList righe;
    } casi[] = {
        // Piece 8 was never inspected: counted as inspected on 1 January 2000.
        {"up to the first of April", u"01/04/2024"_s, u""_s, {u"24000003"_s, u"24000001"_s}},
        {"up to the second", u"02/04/2024"_s, u"0"_s, {u"24000003"_s, u"24000003"_s, u"24000001"_s}},
        {"section 1", u"02/04/2024"_s, u"1"_s, {u"24000001"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p;
        p.txtWizard[0] = c.taglio;
        p.txtCampo[12] = c.sezione;
        const auto r = richiestaDispoDaFatturare(p, engine());
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(d.righe(*r, u"Codice"_s), c.righe);
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    // The choice comes back with blanks around it, and the order must be opened and returned
    // without them.
    dialoghi.scegli(u" 24000003 "_s);
    QStringList aperte;
    ParametriFattura p;
    p.txtWizard[0] = u"02/04/2024"_s;
    EXPECT_EQ(dispoDaFatturare(p, [&](const QString &c) { aperte << c; }), u"24000003"_s);
    EXPECT_EQ(dispoDaFatturare(p, [&](const QString &c) { aperte << c; }), QString()); // cancelled
    EXPECT_EQ(aperte, QStringList{u"24000003"_s});
    ASSERT_EQ(dialoghi.ricerche.size(), 2);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Disposizioni Da Fatturare"_s);

    p.txtWizard[0] = u"31/02/2024"_s; // no date: nothing opens, the field is named
    EXPECT_EQ(dispoDaFatturare(p, [&](const QString &c) { aperte << c; }), QString());
    // Still two searches: the third call stopped at the date before opening the dialog. The single
    // message also shows that the first two calls said nothing.
    EXPECT_EQ(dialoghi.ricerche.size(), 2);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"Fattura i lavori fino al"_s));
}

// A work order kept under both spellings is two rows of the list: the one
// chosen opens as its row stores it, not its twin.
TEST_P(FattureMesseTest, AChosenWorkOrderOpensAsItsRowStoresIt)
{
    DatiFatturazione d(conn());
    d.dispo(u"2400009"_s, u"1005"_s, {});
    d.dispo(u"2400009 "_s, u"1006"_s, {});
    d.pezza(u"2400009"_s, 1, {});
    d.pezza(u"2400009 "_s, 1, {});
    ParametriFattura p;
    p.txtWizard[0] = u"02/04/2024"_s;
    p.txtCampo[12] = u"0"_s;
    const auto r = richiestaDispoDaFatturare(p, engine());
    ASSERT_TRUE(r.has_value());
    // The cells as the dialog shows them, untrimmed.
    QStringList lista;
    // The request is put together and run directly, because the comparison below depends on the
    // blank at the end of the number.
    const QueryComposta composta = componiQuery(r->pSelect, r->pWhere, r->pParametri, {}, r->pOrder);
    Query q(conn());
    ASSERT_TRUE(q.exec(composta.sql, composta.params)) << q.lastError().toStdString();
    while (q.next())
        lista << q.value(u"Codice"_s).text();
    // The first two choices are cells of the list and must open unchanged; trimming "2400009 "
    // would open the other order, of another customer. The third matches no cell, so its blanks
    // are mere padding and are removed.
    const struct {
        const char *nome;
        QString scelto, aperta;
        bool comeNellaLista; // the cell as the list gives it
    } casi[] = {
        {"bare spelling", u"2400009"_s, u"2400009"_s, true},
        {"with the importer's blank", u"2400009 "_s, u"2400009 "_s, true},
        {"padded otherwise: the number itself", u" 24000003 "_s, u"24000003"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.comeNellaLista) {
            EXPECT_TRUE(lista.contains(c.scelto)) << "the list holds the row as stored";
        }
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        dialoghi.scegli(c.scelto);
        QStringList aperte;
        dispoDaFatturare(p, [&](const QString &k) { aperte << k; });
        // Comparing the whole list checks both the spelling and that the opening callback ran just
        // once.
        EXPECT_EQ(aperte, QStringList{c.aperta});
    }
}

// Parameterised tests run only once they are instantiated; this line gives the fixture its
// database engines.
TZ_INSTANTIATE_DB_TEST(FattureMesseTest);

} // namespace
} // namespace tz::test
