/*
 * Runs the three profiles of ActTZStatConsegna on rows built in memory, with no database, and
 * checks the printed document by golden file, by field text and by bar position. The list tests
 * feed fixed work orders sorted as the profile groups them and compare sums. The Gantt tests fix
 * the clock, pass a list of metres still to inspect and read back each bar's left edge and width
 * in twips. Both fixtures share the global footer text, which is set before each test and put back
 * after it.
 */
#include "stats/statconsegna.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Three open work orders of two customers, two delivery dates; the
// second inspected beyond what was declared.
std::unique_ptr<RowSource> consegnaRighe(bool perCliente)
{
    const QStringList colonne{u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_DATA"_s,     u"KQ01_CONSEGNA"_s, u"KQ01_CLIENTE"_s,
                              u"CG16_RAGSOANAG"_s,       u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s,  u"KQ01_VARIANTE"_s,
                              u"KQ01_COLORE"_s,          u"MtCaricati"_s,    u"MtFatturare"_s,   u"Differenza"_s};
    const QDateTime d1(QDate(2026, 3, 1), QTime()), c1(QDate(2026, 4, 10), QTime()), c2(QDate(2026, 4, 20), QTime());
    // Each row carries its own difference, loaded less inspected (1000 - 250 = 750), in the column
    // order above. The sums checked later come from these values.
    std::vector<std::vector<DbValue>> a{
        {u"26000001"_s, d1, c1, 1001, u"Rossi"_s, u"ART1"_s, u"D1"_s, u"V1"_s, u"ROSSO"_s, Amount(1000), Amount(250),
         Amount(750)},
        {u"26000003"_s, d1, c2, 1001, u"Rossi"_s, u"ART2"_s, u"D2"_s, u"V2"_s, u"BLU"_s, Amount(100), Amount(120),
         Amount(-20)},
        {u"26000002"_s, d1, c1, 1005, u"Bianchi"_s, u"ART3"_s, u"D3"_s, u"V3"_s, u"VERDE"_s, Amount(2500), Amount(0),
         Amount(2500)},
    };
    // The rows are written in customer order. The swap brings the two orders due on 10/04
    // together, so that a group by date is not split by the order due on 20/04.
    if (!perCliente)
        std::swap(a[1], a[2]); // by delivery date first
    return memoryRows(colonne, std::move(a));
}

class StatConsegna : public testing::Test {
protected:
    void SetUp() override
    {
        // The footer is process-wide state: it is saved here and restored in TearDown, which runs
        // even when an ASSERT ends the test early, so no other test sees the replaced text.
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }
    QString m_piede;
};

TEST_F(StatConsegna, GoldenPerProfilo)
{
    // By date, 750 + 2.500 gives 3.250 and -20 stands alone; by customer, 750 - 20 gives 730 and
    // 2.500 stands alone. The over-inspected order lowers its group's sum instead of counting as
    // zero.
    struct {
        ActTZStatConsegna::Profilo profilo;
        const char16_t *golden;
        const char16_t *gruppo; // a sum field of the middle group
        QStringList somme;
    } casi[] = {
        {ActTZStatConsegna::Profilo::PerConsegna, u"ripconsegna.txt", u"DifferenzaG", {u"3.250,00"_s, u"-20,00"_s}},
        {ActTZStatConsegna::Profilo::PerCliente, u"lisconsegna.txt", u"DifferenzaG", {u"730,00"_s, u"2.500,00"_s}},
    };
    for (const auto &c : casi) {
        ActTZStatConsegna l(c.profilo);
        // A literal date in the title keeps this line of the golden dump the same whatever day the
        // test runs.
        l.get(u"lblTitolo"_s).setText(u"Riepilogo per Consegna, elaborato il 18/12/2026"_s);
        const RunResult r = l.run(consegnaRighe(c.profilo == ActTZStatConsegna::Profilo::PerCliente));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, QString::fromUtf16(c.golden)),
                                          dump(l.document())));
        EXPECT_EQ(texts(l.document(), QString::fromUtf16(c.gruppo)), c.somme);
        // The grand totals do not depend on the grouping: 750 + 2.500 - 20 = 3.230, and 1.000 +
        // 2.500 + 100 = 3.600.
        EXPECT_EQ(texts(l.document(), u"DifferenzaT"_s), QStringList{u"3.230,00"_s});
        EXPECT_EQ(texts(l.document(), u"MtCaricatiT"_s), QStringList{u"3.600,00"_s});
    }
}

TEST_F(StatConsegna, PerClienteStampaIlColoreSottoVariante)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::PerCliente);
    ASSERT_TRUE(l.run(consegnaRighe(true)).ok);
    EXPECT_EQ(texts(l.document(), u"KQ01_COLORE"_s), (QStringList{u"ROSSO"_s, u"BLU"_s, u"VERDE"_s}));
    EXPECT_TRUE(texts(l.document(), u"KQ01_VARIANTE"_s).isEmpty());
    EXPECT_EQ(texts(l.document(), u"Label6"_s).value(0), u"Variante"_s);
}

// "Stampa codice" does not reach the delivery plans' side text.
TEST_F(StatConsegna, MaiIlCodiceDiStampa)
{
    for (auto profilo : {ActTZStatConsegna::Profilo::PerConsegna, ActTZStatConsegna::Profilo::PerCliente}) {
        ActTZStatConsegna l(profilo);
        l.parametri.stampaCodice = true;
        l.parametri.voceSelezionata = u"RIP10 - Listato 10  Riepilogo Disposizioni per Consegna"_s;
        // Both profiles get the rows in delivery order. That splits the first customer's orders
        // under PerCliente, which does not matter here because no sum is read.
        ASSERT_TRUE(l.run(consegnaRighe(false)).ok);
        // On a list, contains compares whole texts, so the footer must print with nothing
        // appended. The next check joins the texts to search inside them as well.
        EXPECT_TRUE(texts(l.document()).contains(u"Stampato da TarnoZT"_s));
        EXPECT_FALSE(texts(l.document()).join(u'|').contains(u"stampa:"_s));
    }
}

TEST_F(StatConsegna, NessunaDisposizioneSoloPagina)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::PerConsegna);
    // With no rows the layout still prints one page with its page number, but no detail line.
    ASSERT_TRUE(l.run(memoryRows({u"KQ01_CONSEGNA"_s}, {})).ok);
    EXPECT_EQ(l.document().pageCount(), 1);
    EXPECT_TRUE(itemsOf(l.document(), u"Differenza"_s).empty());
    EXPECT_FALSE(itemsOf(l.document(), u"txtPages"_s).empty());
}

} // namespace

namespace {

std::unique_ptr<RowSource> ganttRighe(const std::vector<DbValue> &differenze)
{
    // All rows share state and delivery date and take consecutive numbers, so only the difference
    // can change a bar.
    const QStringList colonne{u"KQ01_STATO"_s, u"KQ01_CONSEGNA"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"Differenza"_s};
    std::vector<std::vector<DbValue>> righe;
    int n = 0;
    for (const DbValue &d : differenze)
        righe.push_back({u"A"_s, QDateTime(QDate(2026, 4, 10), QTime()), QString::number(26000001 + n++), d});
    return memoryRows(colonne, std::move(righe));
}

class StatGantt : public StatConsegna {
protected:
    // The returned document belongs to the layout passed in, which must outlive the reference. A
    // failed run is reported with EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    const Document &esegui(ActTZStatConsegna &l, const std::vector<DbValue> &differenze)
    {
        // The clock must be set before the run: the grid starts from this day, and two days later
        // it crosses into the new year.
        l.env.now = [] { return QDateTime(QDate(2026, 12, 30), QTime(9, 0)); };
        const RunResult r = l.run(ganttRighe(differenze));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
    static std::vector<std::pair<Tw, Tw>> barre(const Document &d)
    {
        std::vector<std::pair<Tw, Tw>> out;
        for (const draw::Item *i : itemsOf(d, u"shpBar"_s))
            out.emplace_back(i->box.left, i->box.width);
        return out;
    }
};

TEST_F(StatGantt, GoldenGrigliaEBarre)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::Gantt);
    // One case per row: a full day, half a day, a text that is no number, a negative difference
    // and more than nine days of work.
    const Document &d = esegui(l, {Amount(21760), Amount(10880), u"n/d"_s, Amount(-50), Amount(200000)});
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"ripgantt.txt"_s), dump(d)));
    // Initial fields: 21.760 m a day, days 777 twips wide from 8.769
    // (margins of 500 put the band's 8.079 at 8.579 on the page).
    const QStringList giorni = pageTexts(d, 1).filter(QRegularExpression(u"^\\d\\d/\\d\\d$"_s));
    EXPECT_EQ(giorni.size(), 10);
    EXPECT_EQ(giorni.value(0), u"30/12"_s);
    EXPECT_EQ(giorni.value(2), u"01/01"_s);
    const auto b = barre(d);
    ASSERT_EQ(b.size(), 5u);
    // A bar is 20 twips wider than the work it stands for: 777 + 20 = 797. The next one starts
    // after the 777 alone, at 8.069 + 777 = 8.846, so neighbours overlap by 20.
    EXPECT_EQ(b[0], std::make_pair(Tw(500 + 8069), Tw(797)));
    EXPECT_EQ(b[1], std::make_pair(Tw(500 + 8846), Tw(408))); // 388,5 -> 388
    EXPECT_EQ(b[2], b[1]);                                    // no number: as the line before
    // 8.846 + 388 = 9.234: the line without a number repeated the bar before it but did not move
    // the queue on.
    EXPECT_EQ(b[3], std::make_pair(Tw(500 + 9234), Tw(20)));  // more inspected than declared: nothing queued
    EXPECT_EQ(b[4], std::make_pair(Tw(500 + 16838 - 1050), Tw(50))); // beyond the page: a mark
}

// The plan runs on across a page break: each page draws its grid again, and
// the first bar of a page starts where the last of the page before ended.
TEST_F(StatGantt, IlPianoProsegueSullaPaginaSeguente)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::Gantt);
    // 2.176 m are 77,7 twips of a 777-twip day: 78 each.
    const Document &d = esegui(l, std::vector<DbValue>(90, DbValue(Amount(2176))));
    ASSERT_GE(d.pageCount(), 2);
    for (int p = 1; p <= d.pageCount(); ++p)
        EXPECT_EQ(pageTexts(d, p).filter(QRegularExpression(u"^\\d\\d/\\d\\d$"_s)).size(), 10) << p;
    const auto b = barre(d);
    ASSERT_EQ(b.size(), 90u);
    // The start advances by the rounded 78, not by 77,7, so the rounding adds up along the plan.
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_EQ(b[i], std::make_pair(Tw(500 + 8069 + 78 * Tw(i)), Tw(98))) << i;
}

TEST_F(StatGantt, ParametriDalleCifreIniziali)
{
    // A day's capacity is the product of the first three values, 340 * 8 * 8 = 21.760 m, and the
    // grid's 7.770 twips are divided by the days. A width of -1 marks a case where no bar is
    // expected.
    struct {
        const char16_t *capacita, *turno, *specole, *giorni;
        int giorniAttesi;
        Tw larghezza; // bar of 21.760 m
    } casi[] = {
        {u"340", u"8", u"8", u"10", 10, 797},
        {u"340", u"8,5", u"8", u"10", 10, 797},      // "8,5" reads 8
        {u"340", u"8.5", u"8", u"10", 10, 751},      // 23.120 m a day: 731 + 20
        {u"340 mt", u"8", u"8", u"5", 5, 1574},      // days of 1.554 twips
        {u"477.29", u"8", u"8", u"10", 10, 573},     // 553,49997 twips, rounded once
        {u"", u"8", u"8", u"10", 0, -1},             // no capacity: no plan
        {u"340", u"8", u"8", u"abc", 0, -1},         // no days: no plan
    };
    for (const auto &c : casi) {
        ActTZStatConsegna l(ActTZStatConsegna::Profilo::Gantt);
        l.parametri.capacitaOraria = QString::fromUtf16(c.capacita);
        l.parametri.turno = QString::fromUtf16(c.turno);
        l.parametri.specole = QString::fromUtf16(c.specole);
        l.parametri.giorni = QString::fromUtf16(c.giorni);
        const Document &d = esegui(l, {Amount(21760)});
        const std::string n = QString::fromUtf16(c.turno).toStdString() + "/" + QString::fromUtf16(c.giorni).toStdString();
        EXPECT_EQ(pageTexts(d, 1).filter(QRegularExpression(u"^\\d\\d/\\d\\d$"_s)).size(), c.giorniAttesi) << n;
        const auto b = barre(d);
        // Without a plan the grid and the bars are missing, but the work orders must still be
        // listed.
        if (c.larghezza < 0) {
            EXPECT_TRUE(b.empty()) << n;
            EXPECT_FALSE(texts(d, u"Differenza"_s).isEmpty()) << n;
        } else {
            ASSERT_EQ(b.size(), 1u) << n;
            EXPECT_EQ(b[0].second, c.larghezza) << n;
        }
    }
}

} // namespace
