// The defect map reports' reads: one query for the defect table, one per
// work order, rows by piece in map order.
#include "reports/defects/mappadati.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::mappa;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the reads. Each test fills KQ03_DIFETTI or KQ08_TABDIFETTI with plain inserts, then
// reads them back through a new DatiMappe on the same connection. Its interrogazioni() count shows
// whether an answer cost another query.
class MappaDatiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both registrations come before createSchema(), so that the tables they add are there to
        // be created.
        registerCoreArea();
        registerGradingSchema(SchemaRegistry::instance());
        createSchema();
    }
    // A fatal assertion leaves only the function it stands in. After a failed statement the
    // calling test runs on, so look at the first SQL error reported before any mismatch that
    // follows it.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // Stores one defect with group T, to-metre 99 and places across 0 to 10. The from-metre is
    // decimal text with a point; nullptr stores a null, as does leaving out retro.
    void difetto(const QString &dispo, int prog, const QString &stato, const QString &codice, const char *da,
                 const DbValue &dim, const DbValue &retro = {})
    {
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
             "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIMENSIONE, KQ03_DIFORDA, KQ03_DIFORA, KQ03_RETRO) "
             "VALUES (?, ?, ?, ?, 'T', ?, ?, ?, 0, 10, ?)"_s,
             {stato, dispo, prog, codice, da ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(da))) : DbValue(),
              *Amount::fromDecimalString(u"99"_s), dim, retro});
    }
};

// Folds each row into code@from/size/back so that a whole list compares at once. A null gives
// empty text: "GH@20//" has neither size nor back mark.
QStringList mappaDatiRighe(const std::vector<DifettoMappa> &righe)
{
    QStringList out;
    for (const auto &r : righe)
        out << NullInTesto(r.codice) + u'@' + NullInTesto(r.daMetri) + u'/' + NullInTesto(r.dimensione) + u'/'
                   + NullInTesto(r.retro);
    return out;
}

TEST_P(MappaDatiDb, ReadsEachWorkOrderOnceAndHandsOutItsPiecesInMapOrder)
{
    difetto(u"2400001"_s, 1, u"A"_s, u"AB"_s, "20", DbValue(u"M"_s));
    difetto(u"2400001"_s, 1, u"A"_s, u"CD"_s, "5.5", DbValue(u"P"_s), DbValue(u"R"_s));
    difetto(u"2400001"_s, 1, u"A"_s, u"EF"_s, "20", DbValue(u"G"_s));
    difetto(u"2400001"_s, 1, u"A"_s, u"GH"_s, "20", DbValue());
    difetto(u"2400001"_s, 1, u"A"_s, u"IJ"_s, nullptr, DbValue(u"G"_s)); // no start metre: first
    difetto(u"2400001"_s, 1, u"N"_s, u"XX"_s, "1", DbValue(u"M"_s)); // hidden: not drawn
    difetto(u"2400001"_s, 2, u"A"_s, u"RAP"_s, "3", DbValue(u"M"_s));
    // Piece 1 again under another work order: its row must not turn up among those of 2400001.
    difetto(u"2400002"_s, 1, u"A"_s, u"AB"_s, "7", DbValue(u"M"_s));
    // Same metre and size: in the order they were entered.
    for (const char *codice : {"M1", "N1", "M2", "N2", "M3", "N3", "M4", "N4"})
        difetto(u"2400001"_s, 4, u"A"_s, QString::fromLatin1(codice), codice[0] == 'M' ? "40" : "30", DbValue(u"P"_s));

    DatiMappe dati(conn());
    // The blanks around the number are ignored: the unpadded calls below are answered from this
    // same read.
    const auto *p1 = dati.difetti(u" 2400001 "_s, 1);
    ASSERT_NE(p1, nullptr) << dati.errore().toStdString();
    // The null metre leads, then 5.5, then the three rows at 20 by size: none, G, M. They were
    // entered as M, G, none, so entry order alone would not pass.
    EXPECT_EQ(mappaDatiRighe(*p1), (QStringList{u"IJ@/G/"_s, u"CD@5,5/P/R"_s, u"GH@20//"_s, u"EF@20/G/"_s, u"AB@20/M/"_s}));
    EXPECT_EQ(mappaDatiRighe(*dati.difetti(u"2400001"_s, 2)), QStringList{u"RAP@3/M/"_s});
    // A piece without defects gives an empty list, not the null pointer that stands for a failed
    // read.
    EXPECT_TRUE(dati.difetti(u"2400001"_s, 3)->empty());
    // The rows went in alternating between metres 40 and 30. Sorting brings the N codes forward,
    // and within each metre 1 to 4 keep their entry order.
    EXPECT_EQ(mappaDatiRighe(*dati.difetti(u"2400001"_s, 4)).join(u' '),
              u"N1@30/P/ N2@30/P/ N3@30/P/ N4@30/P/ M1@40/P/ M2@40/P/ M3@40/P/ M4@40/P/"_s);
    // Four pieces asked for, one of them without rows, and still a single query.
    EXPECT_EQ(dati.interrogazioni(), 1);
    EXPECT_EQ(mappaDatiRighe(*dati.difetti(u"2400002"_s, 1)), QStringList{u"AB@7/M/"_s});
    EXPECT_EQ(dati.interrogazioni(), 2);
}

TEST_P(MappaDatiDb, DefectTableReadOnceWithTypesAndDescriptions)
{
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF, KQ08_DD_I, KQ08_DD_F, KQ08_T, "
         "KQ08_S) VALUES ('TAB', '1', 'buco', 'hole', 'trou', 'Loch', 'agujero')"_s);
    // Only code and description are given: the missing type must read as 0 and the missing
    // translations as empty text.
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_DESC_DIF) VALUES ('TCD', 'macchia')"_s);
    DatiMappe dati(conn());
    const CatalogoDifetti *cat = dati.catalogo();
    ASSERT_NE(cat, nullptr) << dati.errore().toStdString();
    ASSERT_TRUE(cat->contains(u"TAB"_s));
    EXPECT_EQ(NullInValuta(cat->value(u"TAB"_s).tipo), Amount(1));
    // Index 3 holds KQ08_T; index 0 holds KQ08_DESC_DIF.
    EXPECT_EQ(cat->value(u"TAB"_s).descrizioni[3], u"Loch"_s);
    EXPECT_EQ(NullInValuta(cat->value(u"TCD"_s).tipo), Amount(0));
    EXPECT_EQ(cat->value(u"TCD"_s).descrizioni[1], u""_s);
    // The same pointer comes back, and the count stays at 1: the second call reads nothing.
    EXPECT_EQ(dati.catalogo(), cat);
    EXPECT_EQ(dati.interrogazioni(), 1);
}

TEST_P(MappaDatiDb, OfTwoCodesAlikeOnceTrimmedTheFirstByStoredCodeWinsOnEveryEngine)
{
    // Entered after the padded one: the order the engine returns them in
    // must not choose which box and description the map draws.
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TAB ', '2', 'vecchio')"_s);
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TAB', '1', 'buco')"_s);
    DatiMappe dati(conn());
    const CatalogoDifetti *cat = dati.catalogo();
    ASSERT_NE(cat, nullptr) << dati.errore().toStdString();
    // Type and description must come from the same row: 1 with buco, never 2 with vecchio.
    EXPECT_EQ(NullInValuta(cat->value(u"TAB"_s).tipo), Amount(1));
    EXPECT_EQ(cat->value(u"TAB"_s).descrizioni[0], u"buco"_s);
}

// A code kept under both spellings ("TAB" and "TAB ", the one blank an
// importer leaves) is two codes, each its description: a defect stored
// under either is explained on the map by its own; one stored under a
// spelling the table does not keep, by the other's.
TEST_P(MappaDatiDb, ACodeKeptUnderBothSpellingsIsTwoCodes)
{
    exec(
        u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TAB ', '2', 'vecchio')"_s);
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TAB', '1', 'buco')"_s);
    // Kept only with the blank, so a defect stored as "CC" has to fall back on it.
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TCC ', '3', 'taglio')"_s);
    DatiMappe dati(conn());
    const CatalogoDifetti *cat = dati.catalogo();
    ASSERT_NE(cat, nullptr) << dati.errore().toStdString();
    PezzaMappa p;
    // Length and width must be above 0, or disegnaMappa returns no map and an empty legend.
    p.lungPezza = DbValue(100.0);
    p.altPezza = DbValue(150.0);
    p.lingua = u"1"_s;
    const struct {
        const char *codice;
        const char *legenda;
    } casi[] = {
        {"AB", "Legenda:   AB - buco;   "},
        {"AB ", "Legenda:   AB - vecchio;   "},
        {"CC", "Legenda:   CC - taglio;   "},
    };
    for (const auto &c : casi) {
        // The quotes make a trailing blank visible in the failure message.
        SCOPED_TRACE(std::string("'") + c.codice + "'");
        // Table codes carry a T before the defect's own code, so "AB " belongs to "TAB ".
        const DifettoMappa d{DbValue(QString::fromLatin1(c.codice)),
                             DbValue(u"T"_s),
                             DbValue(10.0),
                             DbValue(20.0),
                             DbValue(u"M"_s),
                             DbValue(0.0),
                             DbValue(0.0),
                             DbValue()};
        // The legend prints the code without its blank, so only the description tells which row
        // was used.
        EXPECT_EQ(disegnaMappa(p, {d}, *cat).legenda.toStdString(), c.legenda);
    }
}

TEST_P(MappaDatiDb, AFailedReadIsReportedNotAnEmptyMap)
{
    // With the tables gone both queries fail, which must give null pointers and an error text.
    exec(u"DROP TABLE KQ03_DIFETTI"_s);
    exec(u"DROP TABLE KQ08_TABDIFETTI"_s);
    DatiMappe dati(conn());
    EXPECT_EQ(dati.difetti(u"2400001"_s, 1), nullptr);
    EXPECT_FALSE(dati.errore().isEmpty());
    EXPECT_EQ(dati.catalogo(), nullptr);
}

// TEST_P bodies run only once their fixture is instantiated with parameters.
TZ_INSTANTIATE_DB_TEST(MappaDatiDb);

} // namespace
