// The defect list of one packing list: its id looked up from number and
// year, every defect of its pieces but the "AL" ones, a heading per work
// order and per piece, on the database of every engine.
#include "reports/defects/riep1_difetti.h"
#include "reports/defects/riep1_registrazione.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "quality/qualityarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

class DifeDispo2Db : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerQualityArea();
        registerRiepiloghi1();
        SchemaRegistry::instance().addColumns(
            u"KQ04_PACKINGLIST"_s, {textCol(u"KQ04_ANNO"_s, 4, u"year of the packing list"_s),
                                    textCol(u"KQ04_NUMERO"_s, 20, u"packing-list number within its year"_s)});
        createSchema();
        globals().PiePagina = u"Stampato da Prova"_s;
        exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_ANNO, KQ04_NUMERO) VALUES ('2026', '12'), ('2026', '13')"_s);
        id12 = idPackingList(u"12"_s, u"2026"_s, conn()).value_or(-1);
        const int64_t id13 = idPackingList(u" 13 "_s, u"2026 "_s, conn()).value_or(-1);
        ASSERT_GT(id12, 0);
        ASSERT_GT(id13, 0);
        // Two work orders on list 12, each with a piece 1; a piece of the
        // second on list 13.
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) VALUES "
             "('2600001', 1, ?), ('2600001', 2, ?), ('2600002', 1, ?), ('2600002', 2, ?)"_s,
             {qlonglong(id12), qlonglong(id12), qlonglong(id12), qlonglong(id13)});
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, "
             "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) VALUES "
             "('2600001', 1, 'P', '03', 'A', 12, 12, 2), ('2600001', 1, 'G', 'AL', 'A', 0, 0, 0), "
             "('2600001', 2, 'M', '12', 'A', 7, 8, 1), ('2600002', 1, 'P', '03', 'A', 1, 1, 0), "
             "('2600002', 2, 'G', '12', 'A', 30, 31, 1)"_s);
        exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) VALUES "
             "('A03', 'A', '03', 'Nodo'), ('A12', 'A', '12', 'Riga di trama')"_s);
    }
    void TearDown() override
    {
        globals() = Globals{};
        DbTest::TearDown();
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    int64_t id12 = 0;
};

TEST_P(DifeDispo2Db, EveryDefectOfTheListUnderItsWorkOrderAndPiece)
{
    RecordingSink sink;
    const RunResult r = runDifettiPackingList(sink, conn(), u"12"_s, u"2026"_s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = *sink.last(u"preview"_s);
    // The "AL" defect and the piece of the other list are left out; piece 1
    // of the second work order has its own heading.
    EXPECT_EQ(texts(doc, u"detKQ03_DA_METRI"_s), (QStringList{u"12"_s, u"7"_s, u"1"_s}));
    EXPECT_EQ(texts(doc, u"KQ03_COD_NUMERO_KQ02"_s), (QStringList{u"2600001"_s, u"2600002"_s}));
    EXPECT_EQ(texts(doc, u"KQ03_COD_PROG"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(doc, u"KQ02_NUM_PACKL_KQ04"_s), QStringList{QString::number(id12)});
    EXPECT_EQ(texts(doc, u"detKQ08_DESC_DIF"_s), (QStringList{u"Nodo"_s, u"Riga di trama"_s, u"Nodo"_s}));
    // Ids differ between engines: the golden document has its own.
    QString dump = rpt::dump(doc);
    const QString campoId = u" [PageHeader.KQ02_NUM_PACKL_KQ04]"_s;
    dump.replace(u"\""_s + QString::number(id12) + u"\""_s + campoId, u"\"ID\""_s + campoId);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_difedispo2.txt"_s), dump));

    // A number and year that name no list look up the id 0.
    EXPECT_EQ(idPackingList(u"99"_s, u"2026"_s, conn()), std::optional<int64_t>(0));
    // A number an importer stored with a blank after it is the number typed.
    exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_ANNO, KQ04_NUMERO) VALUES ('2026', '14 ')"_s);
    const int64_t id14 = idPackingList(u"14"_s, u"2026"_s, conn()).value_or(0);
    EXPECT_GT(id14, id12);
    // Once "14" stands too, two lists: each spelling names its own.
    exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_ANNO, KQ04_NUMERO) VALUES ('2026', '14')"_s);
    EXPECT_GT(idPackingList(u"14"_s, u"2026"_s, conn()).value_or(0), id14);
    EXPECT_EQ(idPackingList(u"14 "_s, u"2026"_s, conn()), std::optional<int64_t>(id14));
    // Nor do they list the defects of pieces on no list (their link is 0).
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) VALUES "
         "('2600003', 1, 0)"_s);
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, "
         "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) VALUES ('2600003', 1, 'P', '03', 'A', 5, 5, 0)"_s);
    RecordingSink vuoto;
    ASSERT_TRUE(runDifettiPackingList(vuoto, conn(), u"99"_s, u"2026"_s).ok);
    EXPECT_TRUE(texts(*vuoto.last(u"preview"_s), u"detKQ03_DA_METRI"_s).isEmpty());
}

TEST_P(DifeDispo2Db, ACodeStoredWithTheImportersBlankIsTheSameWorkOrder)
{
    // One piece stores the work order with the blank after it and its
    // defect without; the other the other way round: both defects are on
    // the list, each under its own piece heading.
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) VALUES "
         "('2600003 ', 1, ?), ('2600004', 1, ?)"_s,
         {qlonglong(id12), qlonglong(id12)});
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, "
         "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) VALUES "
         "('2600003', 1, 'P', '03', 'A', 44, 44, 0), ('2600004 ', 1, 'P', '12', 'A', 55, 55, 0)"_s);
    RecordingSink sink;
    const RunResult r = runDifettiPackingList(sink, conn(), u"12"_s, u"2026"_s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(texts(doc, u"detKQ03_DA_METRI"_s), (QStringList{u"12"_s, u"7"_s, u"1"_s, u"44"_s, u"55"_s}));
    EXPECT_EQ(texts(doc, u"detKQ08_DESC_DIF"_s).mid(3), (QStringList{u"Nodo"_s, u"Riga di trama"_s}));
    EXPECT_EQ(texts(doc, u"KQ03_COD_PROG"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"1"_s}));
}

// A number kept under both spellings is two work orders ("2600005" and
// "2600005 ", of two customers), each with a piece 1 and its defect, only
// the first's piece on the list; a defect code kept under both spellings in
// its group is two codes. Each defect comes once, under its own piece and
// work order, with its own code's description.
TEST_P(DifeDispo2Db, TwinWorkOrdersAndCodesEachTheirOwnRows)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('2600005', 'Alfa'), "
         "('2600005 ', 'Beta')"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) VALUES "
         "('2600005', 1, ?), ('2600005 ', 1, ?), ('2600005', 2, ?)"_s,
         {qlonglong(id12), qlonglong(id12 + 1), qlonglong(id12)});
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) VALUES "
         "('A03 ', 'A', '03 ', 'Nodo doppio')"_s);
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, "
         "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) VALUES "
         "('2600005', 1, 'P', '03 ', 'A', 61, 61, 0), ('2600005', 1, 'P', '03', 'A', 63, 63, 0), "
         "('2600005 ', 1, 'P', '03', 'A', 62, 62, 0), "
         // The twin's spelling on a defect whose piece stands under the
         // other's alone: still that piece's, on the list.
         "('2600005 ', 2, 'P', '03', 'A', 64, 64, 0)"_s);
    RecordingSink sink;
    const RunResult r = runDifettiPackingList(sink, conn(), u"12"_s, u"2026"_s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = *sink.last(u"preview"_s);
    // The defects of one piece in an order the engines may give either way.
    const QStringList metri = texts(doc, u"detKQ03_DA_METRI"_s), descrizioni = texts(doc, u"detKQ08_DESC_DIF"_s);
    ASSERT_EQ(metri.size(), descrizioni.size());
    QStringList righe;
    for (qsizetype i = 0; i < metri.size(); ++i)
        righe << metri[i] + u' ' + descrizioni[i];
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"1 Nodo"_s, u"12 Nodo"_s, u"61 Nodo doppio"_s, u"63 Nodo"_s, u"64 Nodo"_s,
                                  u"7 Riga di trama"_s}));
    QStringList clienti = texts(doc, u"KQ01_CODDES"_s);
    clienti.removeDuplicates();
    EXPECT_FALSE(clienti.contains(u"Beta"_s));
}

TEST_P(DifeDispo2Db, AFailedLookUpStopsThePrint)
{
    exec(u"DROP TABLE KQ04_PACKINGLIST"_s);
    RecordingSink sink;
    const RunResult r = runDifettiPackingList(sink, conn(), u"12"_s, u"2026"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(sink.calls.empty());
}

TZ_INSTANTIATE_DB_TEST(DifeDispo2Db);

TEST(DifeDispo2, AProfileOfTheDefectListByClassName)
{
    registerRiepiloghi1();
    auto l = FormRegistry::instance().createLayout(u"ActDifeDispo2"_s);
    auto *d = dynamic_cast<ActDifeDispo *>(l.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->profilo(), ActDifeDispo::Profilo::PackingList);
}

} // namespace
