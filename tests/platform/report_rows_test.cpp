// The rows a layout reads from the database: a failure met while walking
// them stops the report with the error, whichever way the layout opens its
// rows, and never prints the rows read so far as if they were all.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

class ReportRowsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef t;
        t.name = u"ZZ_RIGHE"_s;
        t.columns = {intCol(u"ZZ_N"_s)};
        // Read in the index's order: a sort would compute every row before
        // the first, and the failure would come with the query itself.
        t.indexes = {{u"ZZ_RIGHE_U"_s, {u"ZZ_N"_s}, true}};
        Query q(conn());
        for (const QString &s : SchemaRegistry::preamble(engine()))
            q.exec(s);
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
        for (int n : {1, 2, 3})
            ASSERT_TRUE(q.exec(u"INSERT INTO ZZ_RIGHE (ZZ_N) VALUES (?)"_s, {n})) << q.lastError().toStdString();
    }
};

// The layout opens its rows from the data control itself, or through an
// opener of its own that reads them whole first (as the delivery note does
// to gather its look-ups).
enum class Apertura { Controllo, LettePrima };

struct RigheCase {
    const char *name;
    Apertura apertura;
    int fallisceAl; // the row whose value cannot be computed; 0 for none
};

TEST_P(ReportRowsTest, AFailureMetWhileWalkingTheRowsStopsTheReport)
{
    const RigheCase cases[] = {
        {"all rows read", Apertura::Controllo, 0},
        {"failure at the second row", Apertura::Controllo, 2},
        {"failure at the first row", Apertura::Controllo, 1},
        {"opener reads whole, all rows", Apertura::LettePrima, 0},
        {"opener reads whole, failure at the second row", Apertura::LettePrima, 2},
    };
    for (const RigheCase &c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.addSection(SectionKind::PageHeader, u"PH"_s, 100);
        Section &d = r.addSection(SectionKind::Detail, u"D"_s, 100);
        QStringList dettagli;
        d.onFormat = [&] { dettagli << plainText(r.value(u"id"_s)); };
        r.dataControl.connectionString = conn();
        r.dataControl.source =
            c.fallisceAl ? u"SELECT CASE WHEN ZZ_N = ? THEN abs(-9223372036854775807 - 1) ELSE ZZ_N END AS id "
                           u"FROM ZZ_RIGHE ORDER BY ZZ_N"_s
                         : u"SELECT ZZ_N AS id FROM ZZ_RIGHE ORDER BY ZZ_N"_s;
        if (c.fallisceAl)
            r.dataControl.params = {c.fallisceAl};
        if (c.apertura == Apertura::LettePrima)
            r.env.openRows = [](const DataControl &dc) -> std::unique_ptr<RowSource> {
                auto src = sqlRows(dc);
                QStringList cols;
                std::vector<std::vector<DbValue>> righe;
                Row row;
                while (src->next(row)) {
                    cols = row.columns->names();
                    righe.push_back(row.values);
                }
                return memoryRows(cols, std::move(righe));
            };
        const RunResult res = r.run();
        if (!c.fallisceAl) {
            ASSERT_TRUE(res.ok) << res.error.toStdString();
            EXPECT_EQ(dettagli.join(u' '), u"1 2 3"_s);
            EXPECT_EQ(r.document().pageCount(), 1);
            continue;
        }
        EXPECT_FALSE(res.ok);
        EXPECT_FALSE(res.error.isEmpty());
        EXPECT_FALSE(res.withoutRows);
        EXPECT_EQ(r.document().pageCount(), 0);
    }
}

} // namespace

TZ_INSTANTIATE_DB_TEST(ReportRowsTest);
