// The closure check's packing list: the preview stores nothing, the Yes
// records the provisional list.
#include "shipping/packinglist/form/chiusurapl.h"
#include "stampatest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Prepares one closed work order with two pieces on no list, then takes them through the closure
// check's two steps: the preview, which builds a document, and the registration, which writes the
// list. Both steps get their pieces from pezze(), and conta() reads the tables after each to tell
// what was stored.
class ChiusuraPLTest : public StampaDbTest {
protected:
    void SetUp() override
    {
        // Must come first: the lines below use the folder and the connection of the base fixture.
        StampaDbTest::SetUp();
        m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL12=s\r\n");
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PL1TP"_s, Amount(1)}});
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600003"_s},
                                  {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_CLIENTE"_s, u"12"_s},
                                  {u"KQ01_PEZZECON"_s, Amount(0)}});
        // A link of 0 marks a piece as free; registration is later recognised by links above 0.
        for (int p : {1, 2})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600003"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(p)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(500 + p)},
                                     {u"KQ02_SCELTA"_s, 1},
                                     {u"KQ02_SOSP"_s, u"S"_s},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    }
    // Queries the database at each call, so the second call, before registration, also proves that
    // the preview left both pieces free.
    QList<PezzaLibera> pezze()
    {
        const auto p = PezzeLibere(conn(), u"2600003"_s, false);
        EXPECT_TRUE(p && p->size() == 2);
        return p.value_or(QList<PezzaLibera>());
    }
    // Gives -1 when no row comes back, so an empty result can't be taken for an expected count of
    // 0.
    int conta(const QString &sql)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        return q.next() ? NullInLong(q.value(0)) : -1;
    }
};

TEST_P(ChiusuraPLTest, ThePreviewStoresNothingAndTheYesRecordsTheProvisionalList)
{
    // The test calls the two pl functions directly, so the hooks are checked on their own here.
    EXPECT_TRUE(agganciDocumenti().anteprimaPackingList);
    EXPECT_TRUE(agganciDocumenti().registraPackingList);

    const auto doc = pl::anteprimaPLChiusura(u"2600003"_s, u"12"_s, pezze(), servizi);
    ASSERT_TRUE(doc.has_value()) << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_FALSE(doc->pages.empty());
    EXPECT_EQ(creati, QStringList{u"actPLDorvaDorva"_s}); // preset 1: the standard layout, no portal copy
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
    EXPECT_TRUE(sink.calls.empty()); // shown by the closure check, not here

    ASSERT_TRUE(pl::registraPLChiusura(u"2600003"_s, u"12"_s, pezze(), conn()));
    // A provisional list is a row without a number, yet its pieces are already linked to it.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 2);
    EXPECT_EQ(conta(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE"_s), 0); // provisional: the order is untouched
}

TZ_INSTANTIATE_DB_TEST(ChiusuraPLTest);

} // namespace
} // namespace tz::test
