// Customers to invoice under the selection, on both engines: every customer
// of the selected work orders whatever the customer range, one row per
// customer to invoice, work orders without pieces, the delivered-pieces
// selection, and the chosen pair handed back.
#include "billing/billingarea.h"
#include "billing/clientidafatturare.h"

#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "datifatturazione.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// SetUp writes four work orders that differ in state, dates, customer to invoice and pieces, so
// that a single changed field of the filter moves a known customer in or out. The tests start from
// filtro() and alter one or two fields.
class ClientiDaFatturareTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        // The globals are shared by the whole process, so the company is set again before each
        // test; it is the same 1 that filtro() and the requests use.
        globals().CodiceDitta = 1;
        DatiFatturazione d(conn());
        // Customer 1005 alone gets a name and a second name line. 1006 and 1007 have none, which
        // is why their rows begin with an empty name.
        d.cliente(1005, u"Rossi Tessuti"_s, u"Divisione Tessile"_s);
        // The note of March 20th, before the cut-off of the 31st. The pieces that carry its number
        // are the delivered ones.
        const long long ddt = d.packing(u"10"_s, u"2024"_s, QDate(2024, 3, 20));
        // 1: inspected, a delivered piece; 2: dispatched, to invoice to 2001,
        // an undelivered piece; 3: a customer unknown to the package, no
        // pieces; 4: its only piece already invoiced.
        d.dispo(u"24000001"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 1)},
                                          {u"KQ01_D_VISITATA"_s, QDate(2024, 3, 10)}, {u"KQ01_CLI_1"_s, u""_s}});
        d.dispo(u"24000002"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 2)},
                                          {u"KQ01_D_EVASA"_s, QDate(2024, 3, 15)}, {u"KQ01_CLI_1"_s, u"2001"_s}});
        // The customer to invoice is not set here and reads back as <null>, whereas work order 1
        // stores an empty text. The expected rows keep the two apart: "|1005|" with nothing after
        // it, and "|1006|<null>".
        d.dispo(u"24000003"_s, u"1006"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 3)}});
        d.dispo(u"24000004"_s, u"1007"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 4)}});
        d.pezza(u"24000001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, ddt}, {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 2)}});
        d.pezza(u"24000002"_s, 1, {{u"KQ02_DATA_LAV"_s, QDate(2024, 3, 3)}});
        d.pezza(u"24000004"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, ddt}, {u"KQ02_FATNUM"_s, 5}});
    }

    // The widest selection: work orders from the lowest to the highest number, in any state,
    // undelivered pieces included. The customer range is kept to 1005 on purpose, so that the
    // appearance of 1006 shows the range being ignored. Fields not set here keep the defaults of
    // FiltroFatturazione.
    FiltroFatturazione filtro() const
    {
        FiltroFatturazione f;
        f.daCliente = 1005;
        f.aCliente = 1005;
        f.daDispo = u"00000000"_s;
        f.aDispo = u"ZZZZZZZZ"_s;
        f.daData = QDate(2000, 1, 1);
        f.aData = QDate(2024, 12, 31);
        f.dataPezze = false;
        f.statoDispo = 0;
        f.nonConsegnate = true;
        f.dataTaglio = QDate(2024, 3, 31);
        f.ditta = 1;
        return f;
    }
    // "name|customer|customer to invoice", sorted (where a missing name sorts
    // differs between the engines).
    QStringList clienti(const FiltroFatturazione &f) const
    {
        const EsitoCondizione c = condizioneClientiDaFatturare(f, engine());
        EXPECT_TRUE(c.condizione.has_value()) << c.errore.toStdString();
        // EXPECT does not stop the function, so it leaves here before the missing condition is
        // dereferenced.
        if (!c.condizione)
            return {};
        const RichiestaRicerca r = richiestaClientiDaFatturare(*c.condizione, 1, false, engine());
        DatiFatturazione d(conn());
        // righe gives one column at a time, so the request runs three times and the columns are
        // joined by position. This relies on the three runs returning the rows in the same order.
        const QStringList nomi = d.righe(r, u"CG16_RAGSOANAG"_s);
        const QStringList codici = d.righe(r, u"KQ01_CLIENTE"_s);
        const QStringList fatturare = d.righe(r, u"KQ01_CLI_1"_s);
        QStringList out;
        for (qsizetype i = 0; i < nomi.size(); ++i)
            out << (nomi[i] == u"<null>" ? QString() : nomi[i]) + u'|' + codici[i] + u'|' + fatturare[i];
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(ClientiDaFatturareTest, CustomersOfTheSelection)
{
    // The expected rows are written already sorted, as clienti returns them: the bar that follows
    // an empty name sorts after the letter R.
    const struct {
        const char *nome;
        void (*imposta)(FiltroFatturazione &);
        QStringList righe;
    } casi[] = {
        // The customer range plays no part; a work order without pieces
        // counts as having one not invoiced; two customers to invoice, two rows.
        {"every state", [](FiltroFatturazione &) {},
         {u"Rossi Tessuti|1005|"_s, u"Rossi Tessuti|1005|2001"_s, u"|1006|<null>"_s}},
        {"delivered by the cut-off", [](FiltroFatturazione &f) { f.nonConsegnate = false; },
         {u"Rossi Tessuti|1005|"_s}},
        {"inspected by the cut-off", [](FiltroFatturazione &f) { f.statoDispo = 3; }, {u"Rossi Tessuti|1005|"_s}},
        {"dispatched by the cut-off", [](FiltroFatturazione &f) { f.statoDispo = 2; },
         {u"Rossi Tessuti|1005|2001"_s}},
        {"dispatched by an earlier cut-off",
         [](FiltroFatturazione &f) {
             f.statoDispo = 2;
             // One day before work order 2 was dispatched, on March 15th, so nothing is left.
             f.dataTaglio = QDate(2024, 3, 14);
         },
         {}},
        {"note date alone", [](FiltroFatturazione &f) { f.unicoCriterioDdt = true; }, {u"Rossi Tessuti|1005|"_s}},
        {"invoiced pieces too", [](FiltroFatturazione &f) { f.nonRifatturare = false; },
         {u"Rossi Tessuti|1005|"_s, u"Rossi Tessuti|1005|2001"_s, u"|1006|<null>"_s, u"|1007|<null>"_s}},
        {"work orders of March 2nd on", [](FiltroFatturazione &f) { f.daData = QDate(2024, 3, 2); },
         {u"Rossi Tessuti|1005|2001"_s, u"|1006|<null>"_s}},
        // Delivered pieces alone, with the customer range.
        {"always the delivered pieces", [](FiltroFatturazione &f) { f.includeSempreEvase = true; },
         {u"Rossi Tessuti|1005|"_s}},
        {"always the delivered pieces, other range",
         [](FiltroFatturazione &f) {
             f.includeSempreEvase = true;
             // 1006 has no pieces at all, hence none delivered. With includeSempreEvase the range
             // does count, and 1005 drops out.
             f.daCliente = f.aCliente = 1006;
         },
         {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new filter for each case, so that no change carries over to the next. Customer 1007
        // shows up only when nonRifatturare is off, because the single piece of its work order
        // already has an invoice number.
        FiltroFatturazione f = filtro();
        c.imposta(f);
        EXPECT_EQ(clienti(f), c.righe);
    }
}

// A work order kept under both spellings of its number is two work orders:
// the one whose only piece is invoiced brings its customer in with no
// piece of the other spelling's.
TEST_P(ClientiDaFatturareTest, EachSpellingOfAWorkOrderBringsItsOwnCustomer)
{
    DatiFatturazione d(conn());
    d.dispo(u"2400005"_s, u"1008"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 5)}});
    // The same number with a blank at its end. An engine that ignores trailing blanks when
    // comparing would join the pieces of both work orders, and 1008 would come in through the
    // piece of 1009.
    d.dispo(u"2400005 "_s, u"1009"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 5)}});
    d.pezza(u"2400005"_s, 1, {{u"KQ02_FATNUM"_s, 6}});
    d.pezza(u"2400005 "_s, 1, {});
    FiltroFatturazione f = filtro();
    // Numbers are compared as text: "24000001" comes before "2400005" because its seventh
    // character is 0 and not 5. The lower bound thus leaves out the four work orders of SetUp.
    f.daDispo = u"2400005"_s;
    EXPECT_EQ(clienti(f), (QStringList{u"|1009|<null>"_s}));
}

// The cut-off date matters only to the criteria that use it: delivered pieces, and states 2 and 3.
// An invalid date gives no condition in those cases and does no harm in the others.
TEST_P(ClientiDaFatturareTest, ACutOffThatIsNoDateIsTold)
{
    FiltroFatturazione f = filtro();
    f.dataTaglio = QDate();
    f.nonConsegnate = false; // pieces delivered by the cut-off
    EXPECT_FALSE(condizioneClientiDaFatturare(f, engine()).condizione.has_value());
    f.nonConsegnate = true;
    f.statoDispo = 1; // the cut-off is not needed
    EXPECT_TRUE(condizioneClientiDaFatturare(f, engine()).condizione.has_value());

    // Neither object is passed to the call; they stand in for the message box and the search
    // window as long as they are in scope.
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    f.statoDispo = 3;
    const ClienteDaFatturare c = clientiDaFatturare(ParametriFattura{}, f);
    // The user sees one message naming the field, and the search window is not opened: the list of
    // searches stays empty.
    EXPECT_FALSE(c.aperto);
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"Fattura i lavori fino al"_s));
}

TEST_P(ClientiDaFatturareTest, TheChosenPairComesBack)
{
    ScriptedDialogs dialoghi;
    // The answers are used up in order, one for each search. The first two values are those of the
    // return fields checked below, the customer and the customer to invoice.
    dialoghi.scegli({u"1005"_s, u"2001"_s, {}, {}});
    dialoghi.scegli({u"1006"_s, u""_s, {}, {}});
    const ClienteDaFatturare a = clientiDaFatturare(ParametriFattura{}, filtro());
    EXPECT_TRUE(a.aperto && a.scelto);
    EXPECT_EQ(a.cliente, u"1005"_s);
    EXPECT_EQ(a.fatturareA, u"2001"_s);
    const ClienteDaFatturare b = clientiDaFatturare(ParametriFattura{}, filtro());
    EXPECT_EQ(b.cliente, u"1006"_s);
    EXPECT_EQ(b.fatturareA, QString());
    // No answer is left for the third search, which counts as closing the window without a choice:
    // aperto is true, scelto is false and both codes are empty.
    const ClienteDaFatturare annullato = clientiDaFatturare(ParametriFattura{}, filtro());
    EXPECT_TRUE(annullato.aperto);
    EXPECT_FALSE(annullato.scelto);
    EXPECT_TRUE(annullato.cliente.isEmpty() && annullato.fatturareA.isEmpty());
    ASSERT_EQ(dialoghi.ricerche.size(), 3);
    const RichiestaRicerca &r = dialoghi.ricerche[0].second;
    EXPECT_EQ(r.pCaption, u"Clienti a cui fatturare"_s);
    EXPECT_EQ(r.pCampoRitorno, u"KQ01_CLIENTE"_s);
    EXPECT_EQ(r.pCampoRitorno2, u"KQ01_CLI_1"_s);
    EXPECT_TRUE(r.campi.isEmpty());
}

TEST_P(ClientiDaFatturareTest, SecondNameLineOnlyWithDorvaP)
{
    // The comparison respects case: "p" does not switch the second line on, and neither does an
    // empty file.
    const struct {
        QByteArray ini;
        bool atteso;
    } casi[] = {{"[Varie]\r\nDorva=P\r\n", true}, {"[Varie]\r\nDorva=p\r\n", false}, {"", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ini.toStdString());
        m_folder->write(u"zerirad.ini"_s, c.ini);
        EXPECT_EQ(clientiDaFatturareConRagSoc2(), c.atteso);
    }
    const EsitoCondizione c = condizioneClientiDaFatturare(filtro(), engine());
    ASSERT_TRUE(c.condizione.has_value());
    // The third argument asks for the second name line; clienti passes false there. It is given
    // directly, so the zerirad.ini left by the loop above does not matter.
    const RichiestaRicerca r = richiestaClientiDaFatturare(*c.condizione, 1, true, engine());
    QStringList righe = DatiFatturazione(conn()).righe(r, u"CG16_RAGSOANAG2"_s);
    righe.removeAll(u"<null>"_s);
    // Two lines, because 1005 has two rows, one for each customer to invoice. The row of 1006 has
    // no second name and was removed as <null>.
    EXPECT_EQ(righe, (QStringList{u"Divisione Tessile"_s, u"Divisione Tessile"_s}));
}

TZ_INSTANTIATE_DB_TEST(ClientiDaFatturareTest);

} // namespace
} // namespace tz::test
