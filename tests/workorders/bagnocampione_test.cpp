#include "workorders/gesttarno.h"
#include "workorderstest.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class BagnoCampioneTest : public test::WorkordersDbTest {
protected:
    void ordine(const QString &numero, const DbValue &bagno, const DbValue &disegno = DbValue(u"D1"_s),
                const QString &cliente = u"12"_s)
    {
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s},
                        {u"KQ01_CLIENTE"_s, cliente},
                        {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                        {u"KQ01_DISEGNO"_s, disegno},
                        {u"KQ01_COLORE"_s, u"BLU"_s},
                        {u"KQ01_BAGNO"_s, bagno}});
    }
};

TEST_P(BagnoCampioneTest, TheNextDyeBathFollowsTheHighestNumericOne)
{
    const struct {
        QList<DbValue> bagni; // of the earlier orders of the same article
        QString atteso;       // field 21 afterwards (empty: unchanged, with the message)
        DbValue disegno = DbValue(u"D1"_s); // of every order, the current one too
        const char *disegnoPrima = nullptr;  // of the earlier orders, when not the same
        const char *guasta = nullptr;        // the earlier orders whose bath cannot be read
        const char *clientePrima = "12";     // the customer as the earlier orders keep it
    } casi[] = {
        {{u"1"_s, u"2"_s, u"10"_s}, u"11"_s},
        {{u"7"_s, u"A3"_s}, u""_s},
        {{u"12"_s, u"A"_s}, u"13"_s},
        {{DbValue(), u""_s}, u"1"_s},
        {{}, u"1"_s},
        // No design: the empty field names the orders stored without one.
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue()},
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue(u""_s)},
        // A design stored with a trailing blank is the same design.
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue(u"D1 "_s)},
        // As stored or as typed, the design's letter case does not matter.
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue(u"D1"_s), "d1 "},
        // A bath that cannot be read part way proposes none: the baths read
        // before it would give one already taken.
        {{u"1"_s, u"2"_s, u"10"_s}, u""_s, DbValue(u"D1"_s), nullptr, "KQ01_COD_NUMERO_KQ02 = '2500012'"},
        // The customer kept with a leading zero or a blank is the same
        // customer: his baths count; another customer's do not.
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue(u"D1"_s), nullptr, nullptr, "012"},
        {{u"3"_s, u"4"_s}, u"5"_s, DbValue(u"D1"_s), nullptr, nullptr, " 12 "},
        {{u"3"_s, u"4"_s}, u"1"_s, DbValue(u"D1"_s), nullptr, nullptr, "112"},
    };
    int k = 0;
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        int j = 0;
        for (const DbValue &b : c.bagni)
            ordine(u"25000"_s + QString::number(10 + j++), b,
                   c.disegnoPrima ? DbValue(QString::fromLatin1(c.disegnoPrima)) : c.disegno,
                   QString::fromLatin1(c.clientePrima));
        ordine(u"2600001"_s, DbValue(), c.disegno);
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, u"2600001"_s);
        g.cercaCodice();
        std::optional<test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), u"KQ01_SCHEDE"_s, u"KQ01_BAGNO"_s, QString::fromLatin1(c.guasta), true);
        prompt.answer(Answer::Yes);
        g.cmdBagno();
        guasta.reset();
        EXPECT_EQ(g.campo(21), c.atteso) << k;
        if (c.guasta) {
            EXPECT_EQ(prompt.messages().filter(u"Errore nella lettura dei bagni del cliente."_s).size(), 1)
                << prompt.messages().join(u'\n').toStdString();
        } else if (c.atteso.isEmpty()) {
            EXPECT_EQ(prompt.lastMessage(), u"Il cliente ha utilizzato anche dei bagni non numerici. Impossibile "
                                            "generare automaticamente il numero bagno"_s);
        }
        ++k;
    }
}

// An earlier order's bath SQLite cannot compute is met only at its step,
// where the walk ends as after the last row: the baths read until then are
// not all of them, and the next after them may be one already given.
TEST_P(BagnoCampioneTest, BathsReadPartWayProposeNoBath)
{
    ordine(u"2500010"_s, u"3"_s);
    ordine(u"2500011"_s, u"9"_s);
    ordine(u"2600001"_s, DbValue());
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600001"_s);
    g.cercaCodice();
    {
        const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_BAGNO"_s, u"KQ01_BAGNO = '9'"_s, true);
        prompt.answer(Answer::Yes);
        g.cmdBagno();
    }
    EXPECT_EQ(g.campo(21), u""_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"Errore nella lettura dei bagni del cliente."_s))
        << qPrintable(prompt.lastMessage());
}

// Two clerks propose a bath for two orders of one article at once: both
// are shown 4. The first save stores it; the second is refused with its
// form as it was, and its next proposal is 5. A bath typed over the
// proposal, or the proposal of an order whose bath nobody took, is stored.
TEST_P(BagnoCampioneTest, TwoClerksProposingOneBathStoreItOnce)
{
    ordine(u"2500010"_s, u"3"_s);
    ordine(u"2600001"_s, DbValue());
    ordine(u"2600002"_s, DbValue());
    GestTarno a(conn()), b(conn());
    for (auto &[g, numero] : {std::pair<GestTarno *, QString>{&a, u"2600001"_s}, {&b, u"2600002"_s}}) {
        g->apri();
        g->setCampo(0, numero);
        g->cercaCodice();
        prompt.answer(Answer::Yes);
        g->cmdBagno();
        EXPECT_EQ(g->campo(21), u"4"_s);
    }
    EXPECT_EQ(a.registra(true), GestTarno::EsitoSalvataggio::Salvata) << qPrintable(prompt.lastMessage());
    b.setCampo(9, u"nota del secondo"_s);
    EXPECT_EQ(b.registra(true), GestTarno::EsitoSalvataggio::Errore);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il bagno 4 è stato dato nel frattempo da un'altra postazione"_s))
        << qPrintable(prompt.lastMessage());
    EXPECT_EQ(b.campo(21), u"4"_s);
    EXPECT_EQ(b.campo(9), u"nota del secondo"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_BAGNO = '4'"_s), 1);
    prompt.answer(Answer::Yes);
    b.cmdBagno();
    EXPECT_EQ(b.campo(21), u"5"_s);
    EXPECT_EQ(b.registra(true), GestTarno::EsitoSalvataggio::Salvata) << qPrintable(prompt.lastMessage());
    // A bath the clerk typed is his, even one another order has.
    prompt.answer(Answer::Yes);
    a.cmdBagno();
    a.setCampo(21, u"5"_s);
    EXPECT_EQ(a.registra(true), GestTarno::EsitoSalvataggio::Salvata) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_BAGNO = '5'"_s), 2);
}

TEST_P(BagnoCampioneTest, ANewSampleFollowsTheCustomersHighest)
{
    zerirad("[Varie]\r\nCampioni=s\r\n");
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(12)},
                                {u"KQ29_ARTICOLO"_s, u"ALTRO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(41)}});
    GestTarno g(conn());
    g.apri();
    for (const auto &[i, t] : {std::pair{1, u"12"_s}, {5, u"RASO"_s}, {6, u"D1"_s}, {7, u"BLU"_s}})
        g.setCampo(i, t);
    g.cmdCamp(0);
    EXPECT_EQ(g.campo(72), u""_s);
    EXPECT_TRUE(g.generaCampione());
    g.cmdCamp(1);
    EXPECT_EQ(g.campo(72), u"42"_s);
    EXPECT_FALSE(g.generaCampione());
    // Another customer starts from 1.
    g.setCampo(1, u"13"_s);
    g.cmdCamp(1);
    EXPECT_EQ(g.campo(72), u"1"_s);
    // Without a customer the look-up finds nothing, so each press would draw
    // one more sample of no customer: none is drawn.
    for (const QString &cliente : {u""_s, u"12abc"_s}) {
        g.setCampo(1, cliente);
        g.cmdCamp(1);
        EXPECT_EQ(prompt.lastMessage(), u"Attenzione, prima occorre indicare il cliente."_s);
        EXPECT_EQ(g.campo(72), u""_s);
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = 0 OR KQ29_CLIENTE = 12"_s), 2);
    // Samples that cannot be read are none shown and none offered: "genera"
    // would draw a second sample of an article that may have one.
    g.setCampo(1, u"12"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ29_CAMPIONI RENAME TO KQ29_ALTROVE"_s));
    g.cmdCamp(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ29_ALTROVE RENAME TO KQ29_CAMPIONI"_s));
    EXPECT_EQ(g.campo(72), u""_s);
    EXPECT_FALSE(g.generaCampione());
    EXPECT_EQ(prompt.lastMessage(), u"Errore nella lettura del campione dell'articolo: nessun campione mostrato."_s);
}

// Two clerks on one article see no sample and both press "genera": the
// second is shown the first one's sample, checked again under the draw's
// lock, and no second sample of the article is drawn.
TEST_P(BagnoCampioneTest, TwoClerksGeneratingASampleForOneArticleDrawItOnce)
{
    zerirad("[Varie]\r\nCampioni=s\r\n");
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(12)},
                                {u"KQ29_ARTICOLO"_s, u"ALTRO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(41)}});
    GestTarno a(conn()), b(conn());
    for (GestTarno *g : {&a, &b}) {
        g->apri();
        for (const auto &[i, t] : {std::pair{1, u"12"_s}, {5, u"RASO"_s}, {6, u"D1"_s}, {7, u"BLU"_s}})
            g->setCampo(i, t);
        g->cmdCamp(0);
        ASSERT_TRUE(g->generaCampione());
    }
    b.cmdCamp(1);
    ASSERT_EQ(b.campo(72), u"42"_s);
    a.cmdCamp(1);
    EXPECT_EQ(a.campo(72), u"42"_s);
    EXPECT_FALSE(a.generaCampione());
    EXPECT_EQ(prompt.lastMessage(), u"Un'altra postazione ha registrato nel frattempo il campione 42 di questo "
                                    "articolo: nessun nuovo campione."_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = 12"_s), 2);
}

TEST_P(BagnoCampioneTest, TheSampleFieldAndItsButtonShowOnlyWithTheLowerCaseSetting)
{
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(12)},
                                {u"KQ29_ARTICOLO"_s, u"RASO"_s},
                                {u"KQ29_DISEGNO"_s, u"D1"_s},
                                {u"KQ29_VARIANTE"_s, u"BLU"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(7)}});
    const struct {
        const char *zerirad;
        bool mostrato;
    } casi[] = {
        {"[Varie]\r\nCampioni=s\r\n", true},
        {"[Varie]\r\nCampioni=S\r\n", false},
        {"[Varie]\r\nCampioni=\r\n", false},
        {"", false},
    };
    for (const auto &c : casi) {
        zerirad(c.zerirad);
        GestTarno g(conn());
        g.apri();
        EXPECT_EQ(g.impostazioni().campioni, c.mostrato) << c.zerirad;
        for (const auto &[i, t] : {std::pair{1, u"12"_s}, {5, u"RASO"_s}, {6, u"D1"_s}, {7, u"BLU"_s}})
            g.setCampo(i, t);
        // The look-up runs whatever the setting: a found sample is shown.
        g.cmdCamp(0);
        EXPECT_EQ(g.campo(72), u"7"_s) << c.zerirad;
        EXPECT_FALSE(g.generaCampione()) << c.zerirad;
        // No sample: "genera" only where the field is shown.
        g.setCampo(7, u"ROSSO"_s);
        g.cmdCamp(0);
        EXPECT_EQ(g.campo(72), u""_s) << c.zerirad;
        EXPECT_EQ(g.generaCampione(), c.mostrato) << c.zerirad;
    }
}

TZ_INSTANTIATE_DB_TEST(BagnoCampioneTest);

} // namespace
} // namespace tz
