/*
 * Runs three production reports on rows held in memory and checks what they draw. The fixture pins
 * the global footer, and esegui() runs a report and hands back its document. Tests then compare
 * either a whole dump with a golden file or the texts of single named controls. The PROD3 tests
 * share one row builder, and their setup also covers the zerirad.ini that picks which piece number
 * is printed.
 */
#include "stats/statprodaltri.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Builds one row per (net, lav) pair, numbered from 1. Rows 1 and 2 belong to ANNA and later ones
// to BRUNO, while the order number changes already at row 2. Three pairs thus give a change of
// order within one operator and a change of operator within one order.
std::unique_ptr<RowSource> prod3Righe(const std::vector<std::pair<DbValue, DbValue>> &tempi)
{
    // Values are matched to these names by position, so a column added here needs its value at the
    // same place in the push_back below.
    const QStringList colonne{u"Anno"_s,          u"Operatore"_s,     u"KQ02_OPERATORE_KQ06"_s, u"KQ02_MACCHINA"_s,
                              u"KQ01_CLIENTE"_s,  u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                              u"KQ01_ARTICOLO"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,  u"KQ02_TEST15"_s,
                              u"KQ02_MT_LORDI"_s, u"KQ02_TEMPO_NET"_s, u"KQ02_TEMPO_LAV"_s};
    std::vector<std::vector<DbValue>> righe;
    int prog = 0;
    for (const auto &[net, lav] : tempi) {
        ++prog;
        const QString op = prog <= 2 ? u"ANNA"_s : u"BRUNO"_s;
        const QString dispo = prog == 1 ? u"26000001"_s : u"26000002"_s;
        // The piece number is 500 + prog, so it can't be mistaken for the progressive: row 2
        // carries 2 and 502.
        righe.push_back({2026, op, op, u"Z1"_s, 1001, dispo, dispo, u"ART"_s, prog, 500 + prog, u"10:1"_s + QString::number(prog),
                         Amount(10 * prog), net, lav});
    }
    return memoryRows(colonne, std::move(righe));
}

class StatAltri : public testing::Test {
protected:
    void SetUp() override
    {
        // The footer is a global shared with the other tests of the process, so it is kept here
        // and put back in TearDown().
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }
    // The returned reference points into the report, so `l` must outlive its use. A failed run is
    // recorded without stopping the test, and the caller still gets the document.
    const Document &esegui(Report &l, std::unique_ptr<RowSource> righe)
    {
        const RunResult r = l.run(std::move(righe));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }

    test::ScratchFolder m_cartella;
    QString m_piede;
};

TEST_F(StatAltri, Prod3Golden)
{
    ActTZStatPROD3 l;
    l.get(u"lblTitolo"_s).setText(u"Riepilogo Produzione Operatore\\Pezza dal 01/03/2026 al 31/03/2026"_s);
    // The third row has a null and a non-numeric time, so the golden also fixes how those print
    // beside real ones.
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod3.txt"_s),
                                      dump(esegui(l, prod3Righe({{3725, 4000}, {59, 60}, {DbValue(), u"x"_s}})))));
}

// Seconds as minutes and seconds; the thousands dot is fixed.
TEST_F(StatAltri, Prod3TempiInMinutiESecondi)
{
    // Worked values: 3725 = 62 * 60 + 5 gives 62:05, with no hours split off, and 61000 = 1016 *
    // 60 + 40 gives 1.016:40. Null, text that is no number and negative seconds all print 0:00.
    struct {
        DbValue secondi;
        const char16_t *atteso;
    } casi[] = {
        {59, u"0:59"},     {60, u"1:00"},        {3725, u"62:05"}, {61000, u"1.016:40"},
        {0, u"0:00"},      {DbValue(), u"0:00"}, {u"abc"_s, u"0:00"}, {u"90,5"_s, u"1:30"}, // 90,5 -> 90 (even)
        {-5, u"0:00"},
    };
    for (const auto &c : casi) {
        ActTZStatPROD3 l;
        const Document &d = esegui(l, prod3Righe({{c.secondi, c.secondi}}));
        // The same value feeds both time columns, and the message names the input, since several
        // cases expect the same 0:00.
        EXPECT_EQ(texts(d, u"KQ02_TEMPO_NET"_s), QStringList{QString::fromUtf16(c.atteso)}) << NullInTesto(c.secondi).toStdString();
        EXPECT_EQ(texts(d, u"KQ02_TEMPO_LAV"_s), QStringList{QString::fromUtf16(c.atteso)});
    }
}

// Just the exact lower-case value "generale" selects the global number; "Generale", another word
// or no file at all leave the progressive.
TEST_F(StatAltri, Prod3NumeroDellaPezzaDaIdPezza)
{
    struct {
        const char *ini;
        bool globale;
    } casi[] = {{nullptr, false}, {"[Zerirad]\r\nIdPezza=generale\r\n", true},
                {"[Zerirad]\r\nIdPezza=Generale\r\n", false}, {"[Zerirad]\r\nIdPezza=prog\r\n", false}};
    // The case without a file has to stay first: the loop never removes zerirad.ini, so a later
    // one would run with the previous case's settings.
    for (const auto &c : casi) {
        if (c.ini)
            m_cartella.write(u"zerirad.ini"_s, c.ini);
        ActTZStatPROD3 l;
        const Document &d = esegui(l, prod3Righe({{60, 60}, {60, 60}}));
        // Both columns are checked in each case: the number not chosen must be absent altogether,
        // not merely printed beside the other.
        EXPECT_EQ(texts(d, u"KQ02_NUM_PEZZA"_s), c.globale ? (QStringList{u"501"_s, u"502"_s}) : QStringList{})
            << (c.ini ? c.ini : "none");
        EXPECT_EQ(texts(d, u"KQ02_COD_PROG"_s), c.globale ? QStringList{} : (QStringList{u"1"_s, u"2"_s}));
    }
}

// A zerirad.ini that stands but cannot be read does not say which number
// the workplace gives its pieces: no listing, rather than one with the
// progressive under "Pezza" where the pieces go by their global number.
TEST_F(StatAltri, Prod3ZeriradIlleggibileNonStampa)
{
    // A directory under the file's name exists but can't be read as a file, which gives the
    // failure without touching permissions.
    ASSERT_TRUE(QDir(m_cartella.path()).mkdir(u"zerirad.ini"_s));
    ActTZStatPROD3 l;
    const RunResult r = l.run(prod3Righe({{60, 60}}));
    QDir(m_cartella.path()).rmdir(u"zerirad.ini"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
    // The refusal must come before anything is drawn; an error along with a half-made listing
    // would not do.
    EXPECT_EQ(l.document().pageCount(), 0);
}

TEST_F(StatAltri, Prod4Golden)
{
    ActTZStatPROD4 l;
    const QStringList colonne{u"data"_s, u"OPERATORE"_s, u"TNETTO"_s, u"TGlobale"_s, u"TTOTALE"_s};
    // A valid date with a null QTime becomes midnight, so these are plain days.
    const QDateTime g1(QDate(2026, 3, 12), QTime()), g2(QDate(2026, 3, 13), QTime());
    // ANNA appears on both days and BRUNO has no total time, so the golden covers a repeated
    // operator and an empty cell.
    EXPECT_TRUE(test::confrontaGolden(
        test::percorsoGolden(u"stats"_s, u"prod4.txt"_s),
        dump(esegui(l, memoryRows(colonne, {{g1, u"ANNA"_s, 120, 150, 480},
                                            {g1, u"BRUNO"_s, 1234, 1300, DbValue()},
                                            {g2, u"ANNA"_s, 60, 61, 470}})))));
}

TEST_F(StatAltri, Prod5GoldenConIntestazioneDellOpener)
{
    ActTZStatPROD5 l;
    // The heading is set from outside before the run, as it must be in place when the page is
    // drawn.
    ASSERT_TRUE(l.trySet(u"Inte"_s, u"Caption"_s, u"Zerirad"_s));
    const QStringList colonne{u"CODICE"_s, u"METRI"_s, u"TNETTO"_s, u"MTMINN"_s, u"TGlobale"_s, u"MTMING"_s};
    // The speeds agree with metres over time: 1234 / 1500 is 0.82, 1234 / 1600 is 0.77 and 95 / 60
    // is 1.58.
    const Document &d = esegui(l, memoryRows(colonne, {{u"Z1"_s, Amount(1234), 1500, *Amount::fromDouble(0.82), 1600,
                                                       *Amount::fromDouble(0.77)},
                                                      {u"Z2"_s, Amount(95), 60, *Amount::fromDouble(1.58), 60,
                                                       *Amount::fromDouble(1.58)}}));
    // Checked apart from the golden, so a lost heading still fails in a run that rewrites the
    // golden files.
    EXPECT_EQ(texts(d, u"Inte"_s), QStringList{u"Zerirad"_s});
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod5.txt"_s), dump(d)));
}

} // namespace
