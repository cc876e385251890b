// The band engine: the walk over rows and groups with its event order,
// pagination, summaries, page fields and the deferred page footer, access
// by name and failures.
#include "platform/report/report.h"

#include "support/qtprint.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;

namespace {

using Rows = std::vector<std::vector<DbValue>>;

// A layout whose handlers write what they see into a trace:
// "<section>.<F|B|A><value of column id>".
class Traced : public Report {
public:
    QStringList trace;
    // Hangs tracing handlers on the events whose letters are given. A handler assigned later to
    // the same section replaces the tracing one, which lets a test swap in its own Format and keep
    // the rest. The section's name is copied into the lambdas, but the trace is reached through
    // this, so the report must not move once they are set.
    void traceEvents(Section &s, const QString &events = QStringLiteral("FBA"))
    {
        const QString n = s.name();
        if (events.contains(u'F'))
            s.onFormat = [this, n] { trace << n + QStringLiteral(".F") + idText(); };
        if (events.contains(u'B'))
            s.onBeforePrint = [this, n] { trace << n + QStringLiteral(".B") + idText(); };
        if (events.contains(u'A'))
            s.onAfterPrint = [this, n] { trace << n + QStringLiteral(".A") + idText(); };
    }
    // Reads the row the engine stands on when the handler runs. Without a row it comes out empty,
    // so the page header of an empty run is traced as a bare PH.F.
    QString idText() const { return plainText(value(QStringLiteral("id"))); }
};

std::unique_ptr<RowSource> rows(const QStringList &cols, Rows r) { return memoryRows(cols, std::move(r)); }

QString joined(const QStringList &l) { return l.join(u' '); }

// ---- band walk ------------------------------------------------------------------

struct WalkCase {
    const char *name;
    QStringList keys; // group keys, outermost first ("" = no key)
    Rows rows;        // columns id, g1, g2
    const char *trace;
};

TEST(ReportBandWalk, GroupsBreakOnTheirKeyOrWhenAnEnclosingGroupBreaks)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), x = QStringLiteral("x"), y = QStringLiteral("y");
    // In the first case row 3 changes g2, and GF2.F2 ahead of GH2.F3 shows that a footer still
    // sees the last row of its own group, not the row that broke it. Row 4 keeps g2 at y but
    // changes g1, so the inner group closes and opens again too. In the second case both headers
    // follow g1, and the new g2 in row 2 breaks nothing. In the third no group is keyed on g1, so
    // A turning into B passes unnoticed.
    const WalkCase cases[] = {
        {"nested, outer break closes inner",
         {QStringLiteral("g1"), QStringLiteral("g2")},
         {{1, A, x}, {2, A, x}, {3, A, y}, {4, B, y}},
         "GH1.F1 GH2.F1 D.F1 D.F2 GF2.F2 GH2.F3 D.F3 GF2.F3 GF1.F3 GH1.F4 GH2.F4 D.F4 GF2.F4 GF1.F4"},
        {"two headers on one key",
         {QStringLiteral("g1"), QStringLiteral("g1")},
         {{1, A, x}, {2, A, y}, {3, B, y}},
         "GH1.F1 GH2.F1 D.F1 D.F2 GF2.F2 GF1.F2 GH1.F3 GH2.F3 D.F3 GF2.F3 GF1.F3"},
        {"keyless outer group spans the run",
         {QString(), QStringLiteral("g2")},
         {{1, A, x}, {2, A, y}, {3, B, y}},
         "GH1.F1 GH2.F1 D.F1 GF2.F1 GH2.F2 D.F2 D.F3 GF2.F3 GF1.F3"},
        {"one row", {QStringLiteral("g1"), QStringLiteral("g2")}, {{7, A, x}}, "GH1.F7 GH2.F7 D.F7 GF2.F7 GF1.F7"},
    };
    for (const WalkCase &c : cases) {
        // A fresh report for each case, because a report runs once and would then hand back its
        // first result.
        Traced r;
        r.addSection(SectionKind::PageHeader, QStringLiteral("PH"), 0);
        r.traceEvents(r.addGroupHeader(QStringLiteral("GH1"), c.keys[0], 100), QStringLiteral("F"));
        r.traceEvents(r.addGroupHeader(QStringLiteral("GH2"), c.keys[1], 100), QStringLiteral("F"));
        r.traceEvents(r.addSection(SectionKind::Detail, QStringLiteral("D"), 100), QStringLiteral("F"));
        // Footers go in innermost first, the reverse of the headers: GF2 closes what GH2 opened,
        // and GF1 comes last.
        r.traceEvents(r.addSection(SectionKind::GroupFooter, QStringLiteral("GF2"), 100), QStringLiteral("F"));
        r.traceEvents(r.addSection(SectionKind::GroupFooter, QStringLiteral("GF1"), 100), QStringLiteral("F"));
        // The column is spelled G1 while the keys say g1, so group keys must find their column
        // without regard to case.
        const RunResult res = r.run(rows({QStringLiteral("id"), QStringLiteral("G1"), QStringLiteral("g2")}, c.rows));
        ASSERT_TRUE(res.ok) << res.error.toStdString();
        EXPECT_EQ(joined(r.trace), QString::fromLatin1(c.trace)) << c.name;
    }
}

TEST(ReportBandWalk, EventOrderOfARunAndHiddenSections)
{
    Traced r;
    r.onReportStart = [&] { r.trace << QStringLiteral("ReportStart"); };
    r.onActivate = [&] { r.trace << QStringLiteral("Activate"); };
    r.onReportEnd = [&] { r.trace << QStringLiteral("ReportEnd"); };
    r.traceEvents(r.addSection(SectionKind::PageHeader, QStringLiteral("PH"), 100));
    r.traceEvents(r.addGroupHeader(QStringLiteral("GH"), QStringLiteral("g"), 100));
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    // Of this call only the AfterPrint trace lasts, as the two handlers below replace the Format
    // and BeforePrint ones. They have to be assigned after it, or it would overwrite them.
    r.traceEvents(d);
    // Hidden in Format for row 2, hidden in BeforePrint for row 3.
    d.onFormat = [&] {
        r.trace << QStringLiteral("D.F") + r.idText();
        // Assigned for each row, not just cleared on row 2, so that row 3 is visible again and
        // gets as far as BeforePrint.
        d.visible = r.idText() != u"2";
    };
    d.onBeforePrint = [&] {
        r.trace << QStringLiteral("D.B") + r.idText();
        d.visible = r.idText() != u"3";
    };
    Section &gf = r.addSection(SectionKind::GroupFooter, QStringLiteral("GF"), 100);
    gf.visible = false; // hidden by the opener: Format still runs
    r.traceEvents(gf);
    r.traceEvents(r.addSection(SectionKind::PageFooter, QStringLiteral("PF"), 100));
    ASSERT_TRUE(r.run(rows({QStringLiteral("id"), QStringLiteral("g")}, {{1, 0}, {2, 0}, {3, 0}})).ok);
    // Row 2 stops after D.F2: hiding in Format drops both later events. Row 3 reaches D.B3, and
    // hiding there still drops AfterPrint. GF gets Format alone. The page header already sees row
    // 1, so the first row is current before the page opens, and the page footer runs with row 3
    // before ReportEnd.
    EXPECT_EQ(joined(r.trace),
              QStringLiteral("ReportStart Activate PH.F1 PH.B1 PH.A1 GH.F1 GH.B1 GH.A1 D.F1 D.B1 D.A1 D.F2 "
                             "D.F3 D.B3 GF.F3 PF.F3 PF.B3 PF.A3 ReportEnd"));
}

TEST(ReportBandWalk, RunWithoutRowsGivesOnePageOnlyWhenThereIsAPageHeaderOrFooter)
{
    for (bool withPageBands : {true, false}) {
        Traced r;
        if (withPageBands)
            r.traceEvents(r.addSection(SectionKind::PageHeader, QStringLiteral("PH"), 100));
        r.traceEvents(r.addGroupHeader(QStringLiteral("GH"), QStringLiteral("g"), 100));
        r.traceEvents(r.addSection(SectionKind::Detail, QStringLiteral("D"), 100));
        r.traceEvents(r.addSection(SectionKind::GroupFooter, QStringLiteral("GF"), 100));
        if (withPageBands)
            r.traceEvents(r.addSection(SectionKind::PageFooter, QStringLiteral("PF"), 100));
        const RunResult res = r.run(rows({QStringLiteral("id"), QStringLiteral("g")}, {}));
        ASSERT_TRUE(res.ok);
        // No pages is not a failure: ok is asserted in both variants, and a caller has to look at
        // pageCount to notice an empty document.
        EXPECT_EQ(res.pageCount, withPageBands ? 1 : 0);
        // The group and detail bands are traced as well, so their absence here shows that none of
        // their events ran, not even the header or footer of an empty group.
        EXPECT_EQ(joined(r.trace), withPageBands ? QStringLiteral("PH.F PH.B PH.A PF.F PF.B PF.A") : QString());
    }
}

// ---- pagination ----------------------------------------------------------------

// A small paper: page header 500, footer 300, body 500..2700 (2200 twips).
class Paged : public Traced {
public:
    Paged()
    {
        page.paper = {6000, 3000};
        Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PH"), 500);
        ph.addField(QStringLiteral("pgno"), {0, 0, 1000, 200}).summary = Summary::PageNumber;
        traceEvents(ph, QStringLiteral("F"));
        // Pointers to the sections are kept while further ones are added, so the report has to
        // hold each section at a fixed address.
        gh = &addGroupHeader(QStringLiteral("GH"), QStringLiteral("g"), 400);
        gh->addField(QStringLiteral("ghKey"), {0, 0, 2000, 200}, QStringLiteral("g"));
        traceEvents(*gh, QStringLiteral("F"));
        det = &addSection(SectionKind::Detail, QStringLiteral("D"), 500);
        det->addField(QStringLiteral("dId"), {0, 0, 1000, 200}, QStringLiteral("id"));
        gf = &addSection(SectionKind::GroupFooter, QStringLiteral("GF"), 400);
        gf->addLabel(QStringLiteral("gfCap"), {0, 0, 1000, 200}, QStringLiteral("tot"));
        traceEvents(*gf, QStringLiteral("F"));
        pf = &addSection(SectionKind::PageFooter, QStringLiteral("PF"), 300);
    }
    RunResult go(const Rows &r) { return run(rows({QStringLiteral("id"), QStringLiteral("g")}, r)); }
    // Top of each item of a control, by page: "p1:500 p1:1000 p2:...".
    QString tops(const QString &control) const
    {
        // Pages count from 1 in the text and from 0 in the document. The tops are measured from
        // the edge of the page, not of the band: the first group header's field at 0 in its
        // section shows as 500, below the page header.
        QStringList out;
        for (int p = 0; p < document().pageCount(); ++p)
            for (const auto &it : document().pages[size_t(p)].items)
                if (it.control == control)
                    out << QStringLiteral("p%1:%2").arg(p + 1).arg(it.box.top);
        return joined(out);
    }
    Section *gh, *det, *gf, *pf;
};

// Builds rows from pairs of group key and row count. Ids start at 1 and run on across groups: {{1,
// 1}, {2, 1}} gives id 1 in group 1 and id 2 in group 2. Tests rely on the ids to name a row in
// their handlers.
Rows groupRows(std::initializer_list<std::pair<int, int>> sizes)
{
    Rows r;
    int id = 1;
    for (auto [g, n] : sizes)
        for (int i = 0; i < n; ++i)
            r.push_back({id++, g});
    return r;
}

TEST(ReportPagination, BandsFillThePageAndMoveWholeToTheNext)
{
    Paged r;
    ASSERT_TRUE(r.go(groupRows({{1, 5}})).ok);
    // GH 500..900, details at 900, 1400, 1900 (ends 2400); 2400+500 > 2700.
    EXPECT_EQ(r.tops(QStringLiteral("dId")), QStringLiteral("p1:900 p1:1400 p1:1900 p2:500 p2:1000"));
    // Rows 4 and 5 take 500 to 1500 on page 2 and the footer follows at once. The group header is
    // not repeated there, since repeat is left at its default; otherwise row 4 would stand at 900.
    EXPECT_EQ(r.tops(QStringLiteral("gfCap")), QStringLiteral("p2:1500"));
    EXPECT_EQ(r.tops(QStringLiteral("pgno")), QStringLiteral("p1:0 p2:0"));
    EXPECT_EQ(texts(r.document(), QStringLiteral("pgno")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(ReportPagination, NewPageBeforeAGroupLeavesNoBlankFirstPage)
{
    Paged r;
    r.gh->newPageBefore = true;
    ASSERT_TRUE(r.go(groupRows({{1, 1}, {2, 1}, {3, 1}})).ok);
    EXPECT_EQ(r.document().pageCount(), 3);
    // The break before the first group must not be taken, as page 1 holds no body band yet; the
    // other two groups each open a page.
    EXPECT_EQ(r.tops(QStringLiteral("ghKey")), QStringLiteral("p1:500 p2:500 p3:500"));
}

TEST(ReportPagination, RepeatedGroupHeaderIsANewInstanceOnContinuationPages)
{
    for (Repeat rep : {Repeat::OnPage, Repeat::OnPageIncludeNoDetail}) {
        Paged r;
        // Both modes repeat the header above details that continue on a new page.
        // OnPageIncludeNoDetail does so as well on a page that receives just the group's footer.
        r.gh->repeat = rep;
        // Three details fill page 1; the fourth opens page 2; a tall fifth
        // needs page 3, and the footer then finds room only on page 4.
        r.det->onBeforePrint = [&] { r.det->height = r.idText() == u"5" ? 1700 : 500; };
        // Row 4 ends at 1400 on page 2. Row 5 would end at 3100, past 2700, so it goes to page 3
        // and fills 900 to 2600 below the repeated header. The 400-twip footer would then end at
        // 3000 and has to move to page 4.
        ASSERT_TRUE(r.go(groupRows({{1, 5}})).ok);
        const bool footersToo = rep == Repeat::OnPageIncludeNoDetail;
        EXPECT_EQ(r.tops(QStringLiteral("ghKey")), footersToo ? QStringLiteral("p1:500 p2:500 p3:500 p4:500")
                                                              : QStringLiteral("p1:500 p2:500 p3:500"));
        EXPECT_EQ(r.tops(QStringLiteral("dId")),
                  QStringLiteral("p1:900 p1:1400 p1:1900 p2:900 p3:900"));
        // Format runs again for every repeat.
        EXPECT_EQ(r.trace.filter(QStringLiteral("GH.F")).size(), footersToo ? 4 : 3);
        // The extra header on page 4 takes 500 to 900 and pushes the footer down by its height.
        EXPECT_EQ(r.tops(QStringLiteral("gfCap")), footersToo ? QStringLiteral("p4:900") : QStringLiteral("p4:500"));
    }
}

TEST(ReportPagination, FooterPrintedAtTheBottomOfThePage)
{
    Paged r;
    r.gf->printAtBottom = true;
    // In the normal flow the footer would stand at 1400, right below the one detail. At the bottom
    // it uses up the page, so group 2 starts on page 2 although no break is asked for.
    ASSERT_TRUE(r.go(groupRows({{1, 1}, {2, 1}})).ok);
    // Body ends at 2700: the 400-twip footer stands at 2300 on each page.
    EXPECT_EQ(r.tops(QStringLiteral("gfCap")), QStringLiteral("p1:2300 p2:2300"));
}

TEST(ReportPagination, HeightsSetInHandlersAndGrowingTextsTakeEffect)
{
    Paged r;
    // Moves the end of the body from 2700 to 5700, so that three rows of uneven height stay on one
    // page and their tops can be compared.
    r.page.paper.height = 6000;
    // BeforePrint is still early enough to change the height of the band about to be placed. Each
    // row assigns it, so the 1000 of row 1 is not left for the rows after it.
    r.det->onBeforePrint = [&] { r.det->height = r.idText() == u"1" ? 1000 : 200; };
    Field &note = r.det->addField(QStringLiteral("note"), {1200, 0, 3000, 150}, QStringLiteral("note"));
    note.font.size = 10;
    // The carriage returns make three lines, more than the 150 twips of the field can hold, so the
    // field and its section have to grow.
    const QString three = QStringLiteral("uno\rdue\rtre");
    ASSERT_TRUE(r.run(rows({QStringLiteral("id"), QStringLiteral("g"), QStringLiteral("note")},
                           {{1, 1, QString()}, {2, 1, three}, {3, 1, QString()}}))
                    .ok);
    // The line height depends on the font the machine provides, so the expected positions are
    // computed from its metrics and not written as fixed numbers.
    const double line = draw::fontMetrics(note.font).height();
    // Row 1 is 1000 high; row 2 grows to its three lines; row 3 follows it.
    const int row3 = 900 + 1000 + int(std::ceil(3 * line));
    EXPECT_EQ(r.tops(QStringLiteral("dId")), QStringLiteral("p1:900 p1:1900 p1:%1").arg(row3));
    const auto items = itemsOf(r.document(), QStringLiteral("note"));
    // The empty notes of rows 1 and 3 leave no item behind, so the one found is that of row 2.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->box.height, int(std::ceil(3 * line)));
}

// ---- summaries ----------------------------------------------------------------

TEST(ReportSummaries, SumsCountsAndAveragesOverTheirScope)
{
    Report r;
    r.addSection(SectionKind::PageHeader, QStringLiteral("PH"), 0);
    r.addGroupHeader(QStringLiteral("GHout"), QStringLiteral("a"), 0);
    r.addGroupHeader(QStringLiteral("GHin"), QStringLiteral("b"), 0);
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    Field &shown = d.addField(QStringLiteral("mt"), {0, 0, 1000, 100}, QStringLiteral("mt"));
    // Runs for each row before the footer that sums it. A sum taken from the shown text or from
    // printed rows would therefore come out as 0.
    d.onFormat = [&] {
        shown.setText(QStringLiteral("0")); // a handler rewrites the text: sums keep the column
        d.visible = false;                   // hidden rows still count
    };
    Section &fin = r.addSection(SectionKind::GroupFooter, QStringLiteral("GFin"), 100);
    // Hands the new field back by reference, so that a call can go on to set its format, its scope
    // or the grand total flag.
    auto sum = [&](Section &s, const QString &name, const QString &col, Summary f) -> Field & {
        Field &x = s.addField(name, {0, 0, 1000, 100}, col);
        x.summary = f;
        return x;
    };
    sum(fin, QStringLiteral("inSum"), QStringLiteral("mt"), Summary::Sum).outputFormat = QStringLiteral("#,##0.00");
    sum(fin, QStringLiteral("inCount"), QStringLiteral("mt"), Summary::Count);
    sum(fin, QStringLiteral("inAvg"), QStringLiteral("mt"), Summary::Average).outputFormat = QStringLiteral("0");
    // Stands in the inner footer but adds up over the outer group: 12, then 112 while a is 1, and
    // over again from 5 when a turns 2.
    sum(fin, QStringLiteral("runOut"), QStringLiteral("mt"), Summary::Sum).summaryGroup = QStringLiteral("GHout");
    // Does not start over at any group: 12, 112, 117.
    sum(fin, QStringLiteral("grand"), QStringLiteral("mt"), Summary::Sum).grandTotal = true;
    // A text column: 7 is added, x and null add nothing, and 1,5 is read with its decimal comma.
    sum(fin, QStringLiteral("textSum"), QStringLiteral("code"), Summary::Sum);
    // Bound to no column: there is nothing to add, and the field shows 0 instead of failing the
    // run.
    sum(fin, QStringLiteral("unbound"), QString(), Summary::Sum);
    Section &fout = r.addSection(SectionKind::GroupFooter, QStringLiteral("GFout"), 100);
    // With no scope named, a total covers the group that its own footer closes, here 10.5 + 1.5 +
    // 100 = 112 for the first value of a.
    sum(fout, QStringLiteral("outSum"), QStringLiteral("mt"), Summary::Sum);

    QStringList seen;
    // The totals are read inside Format, so the engine has to fill them in before it calls the
    // footer's handler.
    fin.onFormat = [&] {
        seen << QStringList{r.text(QStringLiteral("inSum")), r.text(QStringLiteral("inCount")),
                            r.text(QStringLiteral("inAvg")), r.text(QStringLiteral("runOut")),
                            r.text(QStringLiteral("grand")), r.text(QStringLiteral("textSum")),
                            r.text(QStringLiteral("unbound"))}
                    .join(u'|');
    };
    fout.onFormat = [&] { seen << QStringLiteral("out ") + r.text(QStringLiteral("outSum")); };
    const auto a = [](const char *s) { return DbValue(*Amount::fromDecimalString(QString::fromLatin1(s))); };
    ASSERT_TRUE(r.run(memoryRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("mt"), QStringLiteral("code")},
                                 {{1, 1, a("10.5"), QStringLiteral("7")},
                                  {1, 1, DbValue(), QStringLiteral("x")},
                                  {1, 1, a("1.5"), DbValue()},
                                  {1, 2, a("100"), QStringLiteral("3")},
                                  {2, 1, a("5"), QStringLiteral("1,5")}}))
                    .ok);
    // The null amount of row 2 is left out of count and average alike: 12 over 2 gives 6, where
    // three rows would give 4. Row 5 changes a, so the inner footer with 100,00 is followed by the
    // outer one before the next group starts.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("12,00|2|6|12|12|7|0"), QStringLiteral("100,00|1|100|112|112|3|0"),
                                 QStringLiteral("out 112"), QStringLiteral("5,00|1|5|5|117|1,5|0"),
                                 QStringLiteral("out 5")}));
}

// ---- page fields and the deferred page footer ---------------------------------

TEST(ReportPageFields, PageNumberAndCountInHeaderAndFooterAndTheLastPageTest)
{
    Paged r;
    // The header is laid out before the number of pages is known, yet page 1 must show 3 here too;
    // its text has to be completed once the layout is finished.
    Field &hdrCount = r.sectionNamed(QStringLiteral("PH")).addField(QStringLiteral("hdrCount"), {1500, 0, 1000, 200});
    hdrCount.summary = Summary::PageCount;
    Field &txtPage = r.pf->addField(QStringLiteral("txtPage"), {0, 0, 500, 200});
    txtPage.summary = Summary::PageNumber;
    Field &txtPages = r.pf->addField(QStringLiteral("txtPages"), {600, 0, 500, 200});
    txtPages.summary = Summary::PageCount;
    Label &box = r.pf->addLabel(QStringLiteral("boxLast"), {1200, 0, 1000, 200}, QStringLiteral("ultima"));
    QStringList footerSaw;
    // Shows the box only on the last page, comparing the two fields.
    r.pf->onFormat = [&] {
        // The count is already final when the footer of page 1 is formatted, so footers run after
        // the pages are laid out. Each must still see the row that ended its own page, 3, 7 and 8,
        // and not the last row of the run.
        footerSaw << txtPage.text() + u'/' + txtPages.text() + u'@' + r.idText();
        // One label serves the footers of all pages, so it is switched both ways each time.
        box.visible = txtPage.text() == txtPages.text();
    };
    // Page 1 holds the group header and rows 1 to 3. Page 2 has no header and takes four rows,
    // from 500 to 2500. Row 8 would end at 3000 there, so it opens page 3, where the group footer
    // fits below it.
    ASSERT_TRUE(r.go(groupRows({{1, 8}})).ok);
    ASSERT_EQ(r.document().pageCount(), 3);
    EXPECT_EQ(footerSaw, (QStringList{QStringLiteral("1/3@3"), QStringLiteral("2/3@7"), QStringLiteral("3/3@8")}));
    EXPECT_EQ(texts(r.document(), QStringLiteral("hdrCount")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
    // 2700 is the top of the page footer: a paper height of 3000 less its 300.
    EXPECT_EQ(r.tops(QStringLiteral("boxLast")), QStringLiteral("p3:2700"));
    EXPECT_EQ(r.result().pageCount, 3);
}

// ---- names ----------------------------------------------------------------------

TEST(ReportNames, ControlsAndSectionsByNameWithoutCaseAndSilentSkips)
{
    Report r;
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("Detail"), 200);
    Field &f = d.addField(QStringLiteral("Field56"), {0, 0, 100, 100}, QStringLiteral("KQ02_COD_PROG"));
    Label &l = d.addLabel(QStringLiteral("lblpt"), {0, 0, 100, 100}, QString());
    EXPECT_EQ(r.control(QStringLiteral("FIELD56")), &f);
    EXPECT_EQ(r.find<Label>(QStringLiteral("LblPt")), &l);
    // The kind is checked along with the name: lblpt is a label, so asking for a Field gives null.
    EXPECT_EQ(r.find<Field>(QStringLiteral("lblpt")), nullptr);

    // done is the answer expected from trySet. Sections and the data control are reached by name
    // just like controls. An unknown name such as RNP1, or a property the target does not have,
    // gives false and no exception, so a caller who cares must look at the result.
    const struct {
        const char *name;
        const char *prop;
        QVariant value;
        bool done;
    } cases[] = {
        {"field56", "DataField", QStringLiteral("KQ02_NUM_PEZZA"), true},
        {"LBLPT", "Caption", QStringLiteral("PUNTI"), true},
        {"lblpt", "Visible", false, true},
        {"detail", "Height", 555, true},
        {"DataControl1", "Source", QStringLiteral("SELECT 1"), true},
        {"DataControl1", "CommandTimeout", 60000, true},
        {"RNP1", "Visible", true, false},
        {"Field56", "NoSuchProperty", 1, false},
        {"detail", "Caption", QStringLiteral("x"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(r.trySet(QString::fromLatin1(c.name), QString::fromLatin1(c.prop), c.value), c.done) << c.name;
    // The answer true would not show that the value arrived, so the targets are read directly.
    EXPECT_EQ(f.dataField, QStringLiteral("KQ02_NUM_PEZZA"));
    EXPECT_EQ(l.caption, QStringLiteral("PUNTI"));
    EXPECT_FALSE(l.visible);
    EXPECT_EQ(d.height, 555);
    EXPECT_EQ(r.dataControl.source, QStringLiteral("SELECT 1"));
    EXPECT_EQ(r.dataControl.commandTimeout, 60000);
    EXPECT_EQ(r.tryGet(QStringLiteral("lblPT"), QStringLiteral("Caption")).toString(), QStringLiteral("PUNTI"));
    // Two names that differ just in case clash, as a lookup could not tell them apart; the second
    // is refused when it is added.
    EXPECT_THROW(d.addField(QStringLiteral("LBLPT"), {}), std::logic_error);
}

// A query may give two columns whose names differ only in case (a table's
// and a join's): the first wins whatever the spelling asked for.
TEST(ReportNames, ColumnsByNameWithoutCaseTheFirstOfEqualNamesWins)
{
    const Columns c({QStringLiteral("Cliente"), QStringLiteral("KQ01_STATO"), QStringLiteral("CLIENTE"),
                     QStringLiteral("kq01_stato"), QStringLiteral("mt")});
    // CLIENTE is the exact spelling of column 2 and still gives 0: an exact match has no
    // precedence over an earlier one. A missing or empty name gives -1.
    const struct {
        const char *name;
        int index;
    } cases[] = {
        {"Cliente", 0}, {"CLIENTE", 0}, {"cliente", 0}, {"KQ01_STATO", 1}, {"kq01_stato", 1},
        {"Kq01_Stato", 1}, {"MT", 4}, {"mt", 4}, {"missing", -1}, {"", -1},
    };
    for (const auto &k : cases)
        EXPECT_EQ(c.indexOf(QString::fromLatin1(k.name)), k.index) << k.name;
}

// The output format is the bound value's: a text a handler writes into the
// same field prints as written ("0" is no "0,00"), and one that is no number
// at all stays too.
TEST(ReportNames, TextWrittenIntoAFormattedFieldPrintsAsWritten)
{
    Report r;
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("Detail"), 200);
    d.addField(QStringLiteral("Tot"), {0, 0, 1000, 200}, QStringLiteral("m"), QStringLiteral("#,##0.0"));
    int riga = 0;
    d.onFormat = [&] {
        // Format runs once for each row here, so riga equals the row's id.
        ++riga;
        if (riga == 2)
            r.setText(QStringLiteral("tot"), QStringLiteral("0"));
        else if (riga == 3)
            r.trySet(QStringLiteral("tot"), QStringLiteral("Text"), QStringLiteral("n/d"));
    };
    ASSERT_TRUE(r.run(rows({QStringLiteral("id"), QStringLiteral("m")},
                           {{1, Amount::fromDecimalString(u"1234.56").value()}, {2, 5}, {3, 7}}))
                    .ok);
    // 1234.56 goes through the format, is rounded to one decimal and gets its thousands dot. Left
    // alone, rows 2 and 3 would print 5,0 and 7,0.
    EXPECT_EQ(texts(r.document(), QStringLiteral("Tot")),
              (QStringList{QStringLiteral("1.234,6"), QStringLiteral("0"), QStringLiteral("n/d")}));
}

// ---- failures --------------------------------------------------------------------

TEST(ReportFailure, AnExceptionInAHandlerStopsTheRunWithoutOutput)
{
    Traced r;
    r.addSection(SectionKind::PageHeader, QStringLiteral("PH"), 100);
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    int reportEnd = 0;
    r.onReportEnd = [&] { ++reportEnd; };
    d.onFormat = [&] {
        // Fails on row 2, when row 1 has already been laid out, so the empty document checked
        // below shows that finished bands are thrown away as well.
        if (r.idText() == u"2")
            throw std::runtime_error("divisione per zero");
    };
    const RunResult res = r.run(rows({QStringLiteral("id")}, {{1}, {2}, {3}}));
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, QStringLiteral("divisione per zero"));
    EXPECT_EQ(r.document().pageCount(), 0);
    // ReportEnd belongs to a completed run, so work hung on it must not count on being called
    // after a failure.
    EXPECT_EQ(reportEnd, 0);

    // A handler naming a control the layout lacks is a fault of the layout.
    Report missing;
    Section &md = missing.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    // setText throws for a name it cannot find, where trySet just answers false. The exception
    // does not leave run: it arrives as a failed result whose message names the control.
    md.onFormat = [&] { missing.setText(QStringLiteral("nonEsiste"), QStringLiteral("x")); };
    const RunResult res2 = missing.run(rows({QStringLiteral("id")}, {{1}}));
    EXPECT_FALSE(res2.ok);
    EXPECT_TRUE(res2.error.contains(QStringLiteral("nonEsiste")));
}

TEST(ReportFailure, ARunHappensOnceAndAQueryThatFailsStopsIt)
{
    Traced r;
    int starts = 0;
    r.onReportStart = [&] { ++starts; };
    r.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    ASSERT_TRUE(r.run(rows({QStringLiteral("id")}, {{1}})).ok);
    // Answers with the kept result and ignores the two new rows; ReportStart stays at one call.
    // Fresh data needs a fresh report.
    EXPECT_TRUE(r.run(rows({QStringLiteral("id")}, {{1}, {2}})).ok);
    EXPECT_EQ(starts, 1);

    Report q;
    q.addSection(SectionKind::Detail, QStringLiteral("D"), 100);
    // An in-memory SQLite database starts out empty, so the table cannot exist and the SELECT is
    // bound to fail. Called without rows, run takes its query from dataControl.
    q.dataControl.connectionString = QStringLiteral("Driver=QSQLITE;Database=:memory:");
    q.dataControl.source = QStringLiteral("SELECT * FROM NessunaTabella");
    const RunResult res = q.run();
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(res.error.isEmpty());
}

} // namespace

namespace {

// ---- controls as drawn items ------------------------------------------------------

TEST(ReportControls, EachKindOfControlBecomesItsItem)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));

    Report r;
    Section &d = r.addSection(SectionKind::Detail, QStringLiteral("Detail"), 1000);
    d.backColor = QColor(224, 224, 224);
    Field &bc = d.addField(QStringLiteral("bcode1"), {100, 0, 4677, 567});
    // An ordinary text field, but set in a barcode font: it has to come out as a Barcode item and
    // not as Text.
    bc.font = FontSpec{QStringLiteral("Code 39"), 26.5};
    Barcode &b1 = d.add<Barcode>(QStringLiteral("Barcode1"), {5000, 0, 3000, 500});
    Picture &pic = d.add<Picture>(QStringLiteral("Image1"), {0, 600, 800, 400});
    CheckBox &chk = d.add<CheckBox>(QStringLiteral("CHKMITTENTE"), {1000, 600, 1500, 250});
    chk.caption = QStringLiteral("Mittente");
    Shape &box = d.add<Shape>(QStringLiteral("Shape1"), {3000, 600, 1000, 300});
    box.type = Shape::Type::RoundRectangle;
    box.cornerX = box.cornerY = 100;
    box.backColor = Qt::white;
    box.foreColor = QColor(128, 128, 128);
    RichText &rt = d.add<RichText>(QStringLiteral("TestoRTF"), {5000, 100, 3000, 200});
    // Two paragraphs, the second with a bold run and an è written as its Windows code page byte.
    // text() drops the styling, joins paragraphs with a carriage return and adds nothing for the
    // closing \par.
    rt.setRtf(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Prima riga\\par {\\b Seconda} riga\\'e8\\par}"));
    EXPECT_EQ(rt.text(), QStringLiteral("Prima riga\rSeconda rigaè"));

    // Runs for both rows on the same controls, so each row must set every state it needs; the
    // second row must not inherit the first one's tick or codes.
    d.onFormat = [&] {
        const QString n = plainText(r.value(QStringLiteral("n")));
        bc.setText(n == u"1" ? QStringLiteral("*230000045*") : QStringLiteral("*23!45*")); // "!": no bars
        b1.data = QStringLiteral("*") + n + QStringLiteral("000000000*");
        chk.checked = n == u"1";
        if (n == u"1")
            EXPECT_TRUE(pic.load(logo));
        else
            EXPECT_FALSE(pic.load(dir.filePath(QStringLiteral("manca.jpg")))); // keeps the picture
    };
    const RunResult res = r.run(memoryRows({QStringLiteral("n")}, {{1}, {2}}));
    ASSERT_TRUE(res.ok) << res.error.toStdString();

    const QString dumped = dump(r.document());
    // No page header stands above, so row 1 starts at 0 and row 2 at 1000, and the items of row 2
    // have their designed top plus 1000: the check box moves from 600 to 1600. The band's colour
    // spans the whole paper width of 11906 twips, not just the controls.
    EXPECT_EQ(dumped.count(QStringLiteral("Rect 0,0 11906x1000 pen=0 fill=#e0e0e0 [Detail.]")), 1);
    EXPECT_EQ(dumped.count(QStringLiteral("Rect 0,1000 11906x1000 pen=0 fill=#e0e0e0 [Detail.]")), 1);
    EXPECT_TRUE(dumped.contains(QStringLiteral("Barcode 100,0 4677x567 \"*230000045*\" [Detail.bcode1]")));
    // The second row's code cannot be carried: its item is there, its bars are not.
    EXPECT_TRUE(draw::encodeBarcode(draw::Symbology::Code39, QStringLiteral("*23!45*")).isEmpty());
    EXPECT_TRUE(dumped.contains(QStringLiteral("Barcode 5000,1000 3000x500 \"*2000000000*\" [Detail.Barcode1]")));
    // Two images for two rows: the load in row 2 fails, and the picture from row 1 is printed
    // again.
    EXPECT_EQ(dumped.count(QStringLiteral("image=40x20 [Detail.Image1]")), 2);
    EXPECT_TRUE(dumped.contains(QStringLiteral("CheckBox 1000,600 1500x250 Arial 10 [x] \"Mittente\"")));
    EXPECT_TRUE(dumped.contains(QStringLiteral("CheckBox 1000,1600 1500x250 Arial 10 [ ] \"Mittente\"")));
    EXPECT_TRUE(dumped.contains(QStringLiteral("RoundRect 3000,600 1000x300 corner=100x100 pen=15 fill=#ffffff "
                                               "color=#808080 [Detail.Shape1]")));
    const auto rich = itemsOf(r.document(), QStringLiteral("TestoRTF"));
    ASSERT_EQ(rich.size(), 2u);
    EXPECT_EQ(rich[0]->layout->lines.size(), 2u); // grows to both paragraphs
    // The item outgrows its 200 twips, but it starts at 100 and still ends within the section's
    // 1000, which is why row 2 begins at 1000 and not lower.
    EXPECT_GT(rich[0]->box.height, 200);

    pic.load(QString()); // an empty path empties the picture
    EXPECT_TRUE(pic.image().isNull());
}

} // namespace
