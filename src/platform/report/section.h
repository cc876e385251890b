#pragma once
// A band of a report layout: page header and footer, group header and
// footer, detail, report header and footer. Its handlers run for every
// instance of the band: Format, then BeforePrint and AfterPrint when it is
// printed.
#include "controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace tz::rpt {

class Report;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// Repeating a group header at the top of the pages its group continues on:
// pages with rows of the group, or also pages that hold only its footers.
enum class Repeat { None, OnPage, OnPageIncludeNoDetail };

class Section {
public:
    Section(Report &report, SectionKind kind, const QString &name, Tw height);
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    const QString &name() const { return m_name; }
    SectionKind kind() const { return m_kind; }
    Report &report() const { return m_report; }

    Tw height = 0;
    bool visible = true;
    bool canGrow = true;      // grows to its lowest visible control and to its texts
    bool keepTogether = true; // never split across pages in any case
    QColor backColor;         // invalid: transparent

    // Group headers: the column whose change starts a new group; empty: one
    // group over the whole run.
    QString groupKey;
    // Further columns whose change also starts a new group, for a group on a
    // column that does not name its rows alone.
    QStringList groupKeyAlso;
    // The key is a code: texts that differ only in letter case or in the
    // blanks after them are one group, as the database compares codes; no
    // code (Null) and an empty one are one group too.
    bool groupKeyAsCode = false;
    // The key is a number kept as text (a delivery note's number): texts
    // that hold one whole number are one group, zeros or blanks around it
    // as they may be ("057" and "57"); any other text as a code.
    bool groupKeyAsNumber = false;
    // The key is a date: values of one day are one group, whatever hour a
    // writer stored with it.
    bool groupKeyByDay = false;
    // Whether two values of the key are one group, as the run compares them
    // row by row (as a code, by day, or as they stand).
    bool stessoGruppo(const DbValue &a, const DbValue &b) const;
    bool newPageBefore = false;         // group headers and footers
    Repeat repeat = Repeat::None;       // group headers
    bool printAtBottom = false;         // group footers: at the foot of the page

    std::function<void()> onFormat;
    std::function<void()> onBeforePrint;
    std::function<void()> onAfterPrint;

    // Adds a control; later controls draw over earlier ones. Names are unique
    // in the whole layout.
    template <class T>
    T &add(const QString &name, const TwRect &rect)
    {
        auto c = std::make_unique<T>(name, rect);
        T &ref = *c;
        adopt(std::move(c));
        return ref;
    }
    // A line from (x1, y1) to (x2, y2).
    Line &addLine(const QString &name, Tw x1, Tw y1, Tw x2, Tw y2)
    {
        return add<Line>(name, TwRect{x1, y1, x2 - x1, y2 - y1});
    }
    Label &addLabel(const QString &name, const TwRect &rect, const QString &caption)
    {
        Label &l = add<Label>(name, rect);
        l.caption = caption;
        return l;
    }
    Field &addField(const QString &name, const TwRect &rect, const QString &dataField = {},
                    const QString &outputFormat = {})
    {
        Field &f = add<Field>(name, rect);
        f.dataField = dataField;
        f.outputFormat = outputFormat;
        return f;
    }

    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }

    // "Visible", "Height", "CanGrow", "NewPage", "DataField" (group key),
    // "BackColor", "PrintAtBottom"; false for anything else.
    bool setProperty(const QString &property, const QVariant &value);
    QVariant property(const QString &property) const;

private:
    void adopt(std::unique_ptr<Control> control);
    Report &m_report;
    SectionKind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace tz::rpt
