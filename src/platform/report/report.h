#pragma once
// A report layout and its run. A layout is a class deriving from Report
// that builds its sections and controls in its constructor and attaches its
// handlers to the sections' events, so that it reads like its design:
//
//     auto &det = addSection(SectionKind::Detail, "Detail", 255);
//     det.addField("Campo", {500, 0, 2500, 255}, "Campo");
//     det.onFormat = [this] { get<Label>("lblNotNull").visible = ...; };
//
// The opener creates one instance per print, configures it (by name:
// trySet), runs it once and hands the document to an output (preview,
// printer, PDF, spreadsheet). The run walks the rows once:
//
//   ReportStart, Activate; report header and page header of page 1; per row
//   the footers of the groups that end (innermost first, bound to the
//   previous row), the headers of the groups that start (outermost first),
//   the detail; the last footers; the report footer; then the page footer
//   of every page, which knows its page number and the final page count;
//   ReportEnd.
//
// Each section instance: bind the row's values and the summaries, Format
// (also when the section is hidden), and when it is visible: a new page when
// asked, BeforePrint, measure (growing to its texts and lowest visible
// control), a new page when it does not fit, place, AfterPrint. Sections are
// never split across pages. An exception escaping a handler stops the run:
// the result carries the error and the document stays empty.
#include "document.h"
#include "format.h"
#include "rows.h"
#include "section.h"

#include "platform/canvas/canvas.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tz::rpt {

struct PageSettings {
    draw::TwSize paper = draw::A4Portrait;
    // Margins belong to each layout; 0 places items on the paper as drawn.
    Tw leftMargin = 0;
    Tw topMargin = 0;
    Tw rightMargin = 0;
    Tw bottomMargin = 0;
    Tw printWidth = 0; // width of the bands; 0: the paper less the margins

    void setLandscape(bool landscape);
    bool isLandscape() const { return paper.width > paper.height; }
    Tw paperWidth() const { return paper.width; }
    Tw paperHeight() const { return paper.height; }
    Tw bandWidth() const { return printWidth > 0 ? printWidth : paper.width - leftMargin - rightMargin; }
};

// What a run takes from outside; tests put fakes here.
struct ReportEnv {
    std::function<QDateTime()> now; // default: the current date and time
    // Opens the rows of the data control; default: its SQL on the program's
    // shared connection.
    std::function<std::unique_ptr<RowSource>(const DataControl &)> openRows;
};

struct RunResult {
    bool ok = false;
    QString error;
    int pageCount = 0;
    // The data control's query gave no row: the document holds no group or
    // detail, only the page bands (a layout without a data source is not
    // such a run).
    bool withoutRows = false;
};

class ReportRun;

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSettings page;
    QString caption;      // preview window title
    QString documentName; // printer job name (the caption when empty)
    DataControl dataControl;
    ReportEnv env;

    std::function<void()> onReportStart;
    std::function<void()> onActivate; // once, before the first row, in every output
    std::function<void()> onReportEnd;

    // Sections in layout order: report header, page header, group headers
    // (outermost first), detail, group footers (innermost first), page
    // footer, report footer. A group footer closes the innermost group
    // header that has no footer yet.
    Section &addSection(SectionKind kind, const QString &name, Tw height);
    Section &addGroupHeader(const QString &name, const QString &groupKey, Tw height);
    const std::vector<std::unique_ptr<Section>> &sections() const { return m_sections; }

    // By name, without regard to case; nullptr when missing.
    Section *section(const QString &name) const;
    Control *control(const QString &name) const;
    template <class T>
    T *find(const QString &name) const
    {
        return dynamic_cast<T *>(control(name));
    }
    // For handlers: the control must exist (a missing one is a fault of the
    // layout and stops the run).
    template <class T = Control>
    T &get(const QString &name) const
    {
        T *c = find<T>(name);
        if (!c)
            throw std::logic_error(("no control " + name + " in the layout").toStdString());
        return *c;
    }
    Section &sectionNamed(const QString &name) const;
    QString text(const QString &control) const { return get(control).text(); }
    void setText(const QString &control, const QString &text) { get(control).setText(text); }

    // For openers: sets a property of a control or section, or of the data
    // control ("DataControl1": ConnectionString, Source, CommandTimeout).
    // A name or property the layout lacks is skipped: false, no error.
    bool trySet(const QString &name, const QString &property, const QVariant &value);
    QVariant tryGet(const QString &name, const QString &property) const;

    // Inside events: the page's drawing surface (twips from the paper's
    // corner), the row bound to the section being processed, the page.
    draw::Canvas &canvas();
    const Row &row() const;
    DbValue value(const QString &column) const { return row().value(column); }
    int pageNumber() const;
    // Pages so far; in page footers the final count.
    int pageCount() const;
    QDateTime now() const;

    // Runs the layout once on the rows given, or on its data control's
    // rows; later calls give the first result again.
    RunResult run(std::unique_ptr<RowSource> rows = {});
    bool hasRun() const { return m_ran; }
    const RunResult &result() const { return m_result; }
    const Document &document() const { return m_document; }

private:
    friend class Section;
    friend class ReportRun;
    void registerControl(Control *control);
    std::vector<std::unique_ptr<Section>> m_sections;
    QHash<QString, Control *> m_controls; // lower-cased names
    // The same by the names as written: handlers ask for a control by the
    // name it was made with, found without lower-casing it on every call.
    QHash<QString, Control *> m_controlsAsWritten;
    std::unique_ptr<ReportRun> m_engine;
    bool m_ran = false;
    RunResult m_result;
    Document m_document;
};

} // namespace tz::rpt
