/*
 * Runs a layout over its rows and turns it into pages of positioned draw items. Report owns the
 * sections and finds controls by name; during Report::run it holds a ReportRun, which reads the
 * rows, detects group breaks, keeps the sums and places band after band on a DocCanvas. A body
 * band goes through instance: bind the fields, fire the handlers, measure, break the page if
 * needed, place the items. Page footers and final page counts follow once the number of pages is
 * known. Exceptions thrown on the way end up in RunResult.
 */
#include "report.h"

#include "format.h"

#include "platform/regional.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace tz::rpt {

namespace {

// The lines of a rich-text control set from RTF: its paragraphs in the
// character formats the RTF gave (bold, italic, underline, size), on the
// control's font.
std::shared_ptr<draw::TextLayout> layoutRichText(const RichText &rt, Tw width)
{
    // Each inner list holds the runs of one paragraph; an empty list is a blank line.
    std::vector<std::vector<draw::TextRun>> paragrafi;
    const QTextDocument &doc = rt.document();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        paragrafi.emplace_back();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            draw::FontSpec font = rt.font;
            // A property the text does not set stays as the control's font has it. A point size
            // must also be above zero to count.
            if (f.hasProperty(QTextFormat::FontWeight))
                font.bold = f.fontWeight() > QFont::Normal;
            if (f.hasProperty(QTextFormat::FontItalic))
                font.italic = f.fontItalic();
            if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
                font.underline = f.fontUnderline();
            if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
                font.size = f.fontPointSize();
            QString testo = frag.text();
            testo.replace(u'\t', u' ');
            // A line separator inside a paragraph starts a new line.
            const QStringList parti = testo.split(QChar(0x2028));
            // "a", separator, "b" gives two lines. An empty piece adds no run but its line stays,
            // so two separators in a row leave a blank line between the texts.
            for (qsizetype k = 0; k < parti.size(); ++k) {
                if (k > 0)
                    paragrafi.emplace_back();
                if (!parti[k].isEmpty())
                    paragrafi.back().push_back({parti[k], font, 0});
            }
        }
    }
    // A text ending in a paragraph break opens no empty line of its own.
    while (paragrafi.size() > 1 && paragrafi.back().empty())
        paragrafi.pop_back();
    return std::make_shared<draw::TextLayout>(draw::layoutRuns(paragrafi, rt.font, width));
}

} // namespace

// ---- Section ---------------------------------------------------------------

Section::Section(Report &report, SectionKind kind, const QString &name, Tw height)
    : height(height), m_report(report), m_kind(kind), m_name(name)
{
}

// Takes ownership of the control. registerControl throws on a name already in use, and since it
// runs before push_back, the refused control is destroyed and the section's list stays as it was.
void Section::adopt(std::unique_ptr<Control> control)
{
    control->m_section = this;
    m_report.registerControl(control.get());
    m_controls.push_back(std::move(control));
}

// False means that the section has no such property. DataField is accepted by group headers alone,
// where it sets the group key.
bool Section::setProperty(const QString &p, const QVariant &v)
{
    if (nameIs(p, "Visible"))
        visible = v.toBool();
    else if (nameIs(p, "Height"))
        height = v.toInt();
    else if (nameIs(p, "CanGrow"))
        canGrow = v.toBool();
    else if (nameIs(p, "KeepTogether"))
        keepTogether = v.toBool();
    else if (nameIs(p, "NewPage") || nameIs(p, "NewPageBefore"))
        newPageBefore = v.toBool();
    else if (nameIs(p, "PrintAtBottom"))
        printAtBottom = v.toBool();
    else if (nameIs(p, "BackColor"))
        backColor = colorFromVariant(v);
    else if (nameIs(p, "DataField") && m_kind == SectionKind::GroupHeader)
        groupKey = v.toString();
    else
        return false;
    return true;
}

// Answers fewer names than setProperty takes, plus Name, which cannot be set. Other names give an
// invalid QVariant.
QVariant Section::property(const QString &p) const
{
    if (nameIs(p, "Visible"))
        return visible;
    if (nameIs(p, "Height"))
        return height;
    if (nameIs(p, "CanGrow"))
        return canGrow;
    if (nameIs(p, "Name"))
        return m_name;
    if (nameIs(p, "DataField") && m_kind == SectionKind::GroupHeader)
        return groupKey;
    return {};
}

// Orders the two sides by length instead of swapping them, so a repeated call changes nothing: 200
// x 300 becomes 300 x 200 in landscape and stays so the next time.
void PageSettings::setLandscape(bool landscape)
{
    const Tw a = std::min(paper.width, paper.height), b = std::max(paper.width, paper.height);
    paper = landscape ? draw::TwSize{b, a} : draw::TwSize{a, b};
}

// ---- Vector drawings of picture controls -----------------------------------

namespace {

// The items of a picture's drawing on the page: cut at the drawing's surface
// (boxes to their part inside it, level and upright lines to their stretch
// inside it; texts stay whole), then stretched from the surface to the
// control's box `at`, tagged with the control.
template <class Push>
void placeDrawing(const Picture &p, const draw::Item &at, Push &&push)
{
    const draw::TwSize size = p.drawingSize();
    // Without a surface there is no scale; the divisions below need sizes above zero.
    if (size.width <= 0 || size.height <= 0)
        return;
    const double sx = double(at.box.width) / size.width, sy = double(at.box.height) / size.height;
    // Edges are converted one by one and box sizes taken as differences of converted edges, so
    // shapes that touch on the surface still touch after rounding. With a surface 1000 wide in a
    // box 2000 wide at 500, x = 300 lands at 500 + 600 = 1100.
    auto cx = [&](double x) { return at.box.left + draw::Tw(std::lround(x * sx)); };
    auto cy = [&](double y) { return at.box.top + draw::Tw(std::lround(y * sy)); };
    auto clamp = [](draw::Tw v, draw::Tw hi) { return std::clamp<draw::Tw>(v, 0, hi); };
    for (draw::Item it : p.drawing()) {
        draw::TwRect b = it.box;
        if (it.kind == draw::Item::Kind::Line) {
            draw::Tw x1 = b.left, y1 = b.top, x2 = b.right(), y2 = b.bottom();
            // An upright or level line beside the surface is dropped, one that crosses an edge is
            // shortened. Slanting lines go on uncut, since clamping their ends would change the
            // slope.
            if (x1 == x2) {
                if (x1 < 0 || x1 > size.width)
                    continue;
                y1 = clamp(y1, size.height);
                y2 = clamp(y2, size.height);
            } else if (y1 == y2) {
                if (y1 < 0 || y1 > size.height)
                    continue;
                x1 = clamp(x1, size.width);
                x2 = clamp(x2, size.width);
            }
            it.box = {cx(x1), cy(y1), cx(x2) - cx(x1), cy(y2) - cy(y1)};
        } else if (it.kind == draw::Item::Kind::Text) {
            if (b.right() < 0 || b.left > size.width || b.top > size.height || b.bottom() < 0)
                continue;
            it.box = {cx(b.left), cy(b.top), std::max(1, draw::Tw(std::lround(b.width * sx))),
                      cy(b.bottom()) - cy(b.top)};
            // The smaller of the two scales, so that the letters do not outgrow their box in
            // either direction: 2 across and 0.5 down halves the size.
            if (!p.keepTextSize)
                it.font.size *= std::min(sx, sy);
        } else {
            // On a surface 1000 wide, a box from -100 to 300 becomes 0 to 300. One from 1100 to
            // 1200 gets left 1100 and right 1000, and that reversed order marks it as lying
            // outside.
            const draw::Tw l = std::max(b.left, 0), t = std::max(b.top, 0);
            const draw::Tw r = std::min(b.right(), size.width), bo = std::min(b.bottom(), size.height);
            if (r < l || bo < t)
                continue;
            it.box = {cx(l), cy(t), cx(r) - cx(l), cy(bo) - cy(t)};
        }
        it.section = at.section;
        it.control = at.control;
        push(std::move(it));
    }
}

} // namespace

// ---- Document canvas: pages of the run, any page selectable ---------------

namespace {

// Holds the pages of the run and writes to the current one. Handlers draw through the Canvas
// interface and the engine through add, both into the same list, so items keep the order in which
// they were issued. current is an index because the vector moves its pages when it grows.
class DocCanvas : public draw::Canvas {
public:
    void newPage(draw::TwSize paper) override
    {
        m_paper = paper;
        // A page holds about what the one before it held: room for that
        // many items spares the growing list its moves.
        const size_t prima = pages.empty() ? 0 : pages.back().items.size();
        pages.push_back(draw::Page{paper, {}});
        pages.back().items.reserve(prima);
        current = pages.size() - 1;
    }
    void draw(const draw::Item &item) override
    {
        if (pages.empty())
            newPage(m_paper.width > 0 ? m_paper : draw::A4Portrait);
        pages[current].items.push_back(item);
    }
    void add(draw::Item &&item)
    {
        if (pages.empty())
            newPage(m_paper.width > 0 ? m_paper : draw::A4Portrait);
        pages[current].items.push_back(std::move(item));
    }
    // Lets pageFooters write on pages whose body is already placed. The paper is set along with
    // the index so that the two agree.
    void select(size_t page)
    {
        current = page;
        m_paper = pages[page].paper;
    }
    std::vector<draw::Page> pages;
    size_t current = 0;
};

} // namespace

// ---- Engine: the state of one run -----------------------------------------

class ReportRun {
public:
    explicit ReportRun(Report &r) : m_r(r) {}

    void run(std::unique_ptr<RowSource> rows);
    DocCanvas canvas;
    // What handlers read through Report::row. It is never owned: it points to a row of the loop in
    // run, to a page's stored row or to m_empty.
    const Row *row = nullptr;
    int pageNumber = 0;
    int finalCount = 0; // known while the page footers are formatted
    bool withoutRows = false; // a data source that gave no row

private:
    // Groups are kept outermost first. A header is always set, a footer may be null.
    struct Group {
        Section *header = nullptr;
        Section *footer = nullptr;
    };
    // The running values of one summary field. The two counters differ when a text is no number:
    // it raises count but not numbers.
    struct Sum {
        Field *field = nullptr;
        int group = -1; // index of the group that resets it; -1: never reset
        Amount total;
        qint64 count = 0;    // values that are not Null
        qint64 numbers = 0;  // values that read as numbers
    };
    // A page count written in the body before the total was known: where its item lies and the
    // format for the final number. The place is kept as indexes because both vectors may still
    // move their elements.
    struct PendingCount {
        size_t page;
        size_t item;
        QString format;
    };
    // The kind of band that caused a page break; startPage needs it to choose the group headers to
    // repeat.
    enum class Trigger { Header, Detail, Footer, Other };

    void setup();
    void fire(const std::function<void()> &f, Section *s);
    int firstBroken(const Row &prev, const Row &cur) const;
    void accumulate(const Row &r);
    void resetSums(int fromGroup);
    void bind(Section &s, const Row &r);
    Tw measure(Section &s);
    void placeItems(Section &s, Tw top, bool deferredFooter);
    void instance(Section &s, const Row &r, Trigger t);
    void startPage(bool first, const Row &r, Trigger t);
    void endPage();
    // True once a band has been placed below the page's headers. It is false while startPage works
    // and on a page that has headers alone, which keeps a band too tall for the paper from asking
    // for new pages without end.
    bool pageHasBody() const { return !m_inPageStart && m_y > m_headerEnd; }
    void pageFooters();
    void fixPageCounts();
    int groupOf(const Section *s) const;

    Report &m_r;
    std::vector<Group> m_groups;
    Section *m_detail = nullptr;
    Section *m_pageHeader = nullptr;
    Section *m_pageFooter = nullptr;
    Section *m_reportHeader = nullptr;
    Section *m_reportFooter = nullptr;
    std::vector<Sum> m_sums;
    std::vector<PendingCount> m_pendingCounts;
    // How many groups, counted from the outermost, are open; a page break considers just these for
    // repeated headers.
    int m_openGroups = 0;
    // The next free position, measured from the paper's top edge like m_bodyBottom and
    // m_headerEnd.
    Tw m_y = 0;
    Tw m_bodyBottom = 0;
    Tw m_headerEnd = 0;
    bool m_inPageStart = false;
    bool m_hasPage = false;
    std::vector<Tw> m_reserve;      // footer height kept free, per page
    std::vector<Row> m_lastRowOf;   // per page
    // The row of the band placed last, which endPage copies for the page footer.
    const Row *m_lastPlaced = nullptr;
    std::vector<std::shared_ptr<const draw::TextLayout>> m_layouts; // of the section being placed
    Row m_empty;
};

int ReportRun::groupOf(const Section *s) const
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].header == s || m_groups[i].footer == s)
            return int(i);
    return -1;
}

// Sorts the sections by kind, pairs group footers with headers and makes a Sum for each field that
// adds up. The groups must be complete before the sums, which look up their index in them. A
// layout error is thrown here, before any handler has run, and becomes the error of the result.
void ReportRun::setup()
{
    std::vector<Section *> headers, footers;
    for (auto &s : m_r.m_sections) {
        switch (s->kind()) {
        case SectionKind::ReportHeader: m_reportHeader = s.get(); break;
        case SectionKind::PageHeader: m_pageHeader = s.get(); break;
        case SectionKind::GroupHeader: headers.push_back(s.get()); break;
        case SectionKind::Detail: m_detail = s.get(); break;
        case SectionKind::GroupFooter: footers.push_back(s.get()); break;
        case SectionKind::PageFooter: m_pageFooter = s.get(); break;
        case SectionKind::ReportFooter: m_reportFooter = s.get(); break;
        }
    }
    if (footers.size() > headers.size())
        throw std::logic_error("the layout has a group footer without a group header");
    // With headers A, B, C and two footers, the first footer goes to C (3 - 1 - 0 = 2), the second
    // to B (index 1), and A stays without one.
    for (Section *h : headers)
        m_groups.push_back({h, nullptr});
    // Footers come innermost first: the k-th closes the k-th header from inside.
    for (size_t k = 0; k < footers.size(); ++k)
        m_groups[headers.size() - 1 - k].footer = footers[k];

    for (auto &s : m_r.m_sections)
        for (auto &c : s->controls()) {
            auto *f = dynamic_cast<Field *>(c.get());
            // Page numbers and page counts need no Sum, as bind takes them from the state of the
            // run.
            if (!f || f->summary == Summary::None || f->summary == Summary::PageNumber
                || f->summary == Summary::PageCount)
                continue;
            Sum sum;
            sum.field = f;
            // grandTotal wins over a named group, and a named group wins over the section in which
            // the field stands.
            if (f->grandTotal) {
                sum.group = -1;
            } else if (!f->summaryGroup.isEmpty()) {
                const Section *g = m_r.section(f->summaryGroup);
                sum.group = g ? groupOf(g) : -1;
                if (sum.group < 0)
                    throw std::logic_error(("summary group " + f->summaryGroup + " of " + f->name()
                                            + " is not a group of the layout")
                                               .toStdString());
            } else {
                // A field in a group's header or footer sums over that group. In other sections
                // groupOf gives -1 and the sum runs through the whole report.
                sum.group = groupOf(s.get());
            }
            m_sums.push_back(sum);
        }
}

// The canvas tag is set before the handler runs, to the section's name or to an empty text for
// events of the whole report.
void ReportRun::fire(const std::function<void()> &f, Section *s)
{
    if (!f)
        return;
    canvas.setTag(s ? s->name() : QString());
    f();
}

// Index of the outermost group that ends between two rows, or the number of groups when none does.
// With groups on customer and order, going from A/1 to A/2 gives 1, from A/2 to B/2 gives 0
// although the order is equal, and an unchanged pair gives 2. The search runs from outside because
// a broken group also ends those inside it.
int ReportRun::firstBroken(const Row &prev, const Row &cur) const
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const Section &h = *m_groups[i].header;
        // A group without a key never breaks by itself: its header comes with the first row and
        // again only when a group outside it breaks.
        if (h.groupKey.isEmpty())
            continue;
        const DbValue a = prev.value(h.groupKey), b = cur.value(h.groupKey);
        if (!h.stessoGruppo(a, b))
            return int(i);
        for (const QString &k : h.groupKeyAlso)
            if (!(prev.value(k) == cur.value(k)))
                return int(i);
    }
    return int(m_groups.size());
}

// Adds one row to the sums. The values 10, Null, "abc" and 20 leave count 3, numbers 2 and total
// 30, so the average is 15: Null is passed over entirely, while a text that is no number is
// counted but does not weigh on the average.
void ReportRun::accumulate(const Row &r)
{
    for (Sum &s : m_sums) {
        Field *f = s.field;
        if (f->dataField.isEmpty())
            continue; // a summary of an unbound field adds nothing
        const DbValue v = r.value(f->dataField);
        if (v.isNull())
            continue;
        ++s.count;
        switch (v.type()) {
        case DbValue::Type::Integer:
            s.total += Amount(static_cast<long long>(v.integer()));
            ++s.numbers;
            break;
        case DbValue::Type::Amount:
            s.total += v.amount();
            ++s.numbers;
            break;
        case DbValue::Type::Double:
            // A value that cannot become an Amount is counted as present but stays out of total
            // and numbers.
            if (auto a = Amount::fromDouble(v.real())) {
                s.total += *a;
                ++s.numbers;
            }
            break;
        case DbValue::Type::Text:
            if (regional::readsAsNumber(v.text()))
                if (auto a = regional::parseAmount(v.text())) {
                    s.total += *a;
                    ++s.numbers;
                }
            break;
        default: break; // dates and Booleans add nothing
        }
    }
}

// Restarts the sums of the broken group and of those inside it. With two groups, fromGroup 1
// leaves group 0 running. A group of -1 is below every index passed here, so report-wide sums are
// never cleared.
void ReportRun::resetSums(int fromGroup)
{
    for (Sum &s : m_sums)
        if (s.group >= fromGroup) {
            s.total = Amount();
            s.count = 0;
            s.numbers = 0;
        }
}

// Makes r the current row and gives the section's fields their values for it. A field with neither
// summary nor dataField is left alone, so a value that code put there survives from band to band.
void ReportRun::bind(Section &s, const Row &r)
{
    row = &r;
    for (auto &c : s.controls()) {
        if (c->kind() != ControlKind::Field)
            continue;
        auto *f = static_cast<Field *>(c.get());
        switch (f->summary) {
        case Summary::None:
            if (!f->dataField.isEmpty()) {
                // Spares a search by name for each row: the index is kept until the rows come with
                // another column set or dataField is changed.
                if (f->m_colOwner != r.columns.get() || f->m_colName != f->dataField) {
                    f->m_colOwner = r.columns.get();
                    f->m_colName = f->dataField;
                    f->m_colIndex = r.columns ? r.columns->indexOf(f->dataField) : -1;
                }
                f->bind(r.value(f->m_colIndex));
            }
            break;
        case Summary::PageNumber: f->bind(DbValue(pageNumber)); break;
        // In the page footers this is the final number. Earlier it is the number of pages so far,
        // which fixPageCounts replaces at the end.
        case Summary::PageCount: f->bind(DbValue(finalCount > 0 ? finalCount : int(canvas.pages.size()))); break;
        default:
            // Count takes every value that is not Null. With no number at all, a sum or average is
            // Null if emptyWithoutNumbers is set and zero otherwise; testing sum.numbers also
            // keeps the average from dividing by zero.
            for (const Sum &sum : m_sums)
                if (sum.field == f) {
                    if (f->summary == Summary::Count)
                        f->bind(DbValue(static_cast<long long>(sum.count)));
                    else if (f->emptyWithoutNumbers && sum.numbers == 0)
                        f->bind(DbValue());
                    else if (f->summary == Summary::Sum)
                        f->bind(DbValue(sum.total));
                    else
                        f->bind(DbValue(sum.numbers ? sum.total.dividedBy(Amount(static_cast<long long>(sum.numbers)))
                                                          .value_or(Amount())
                                                    : Amount()));
                    break;
                }
            break;
        }
    }
}

// Returns the height of the band and fills m_layouts, one entry per control, for placeItems to
// reuse. For a section 300 high with a growing field at top 50 that is 240 high and needs 480, the
// field's bottom moves from 290 to 530; the section returns 530 if it can grow, otherwise 300.
// Invisible controls neither get lines nor stretch the band.
Tw ReportRun::measure(Section &s)
{
    const auto &controls = s.controls();
    m_layouts.assign(controls.size(), nullptr);
    Tw h = s.height;
    for (size_t i = 0; i < controls.size(); ++i) {
        Control *c = controls[i].get();
        if (!c->visible)
            continue;
        Tw bottom = c->bottom();
        bool grows = false, wrap = true;
        QString text;
        if (c->kind() == ControlKind::Field) {
            auto *f = static_cast<Field *>(c);
            // A field in a Code 39 font is drawn as bars, so it gets no text lines and keeps its
            // designed height.
            if (!draw::isCode39Font(f->font)) {
                text = f->text();
                grows = f->canGrow;
                wrap = f->wordWrap;
            }
        } else if (c->kind() == ControlKind::Label) {
            text = static_cast<Label *>(c)->caption;
            wrap = static_cast<Label *>(c)->wordWrap;
        } else if (c->kind() == ControlKind::RichText) {
            text = c->text();
            grows = static_cast<RichText *>(c)->canGrow;
        }
        if (!text.isEmpty() && c->kind() == ControlKind::RichText && static_cast<RichText *>(c)->formatted()) {
            auto layout = layoutRichText(*static_cast<RichText *>(c), c->rect.width);
            if (grows) {
                const Tw need = Tw(std::ceil(layout->height()));
                if (need > c->rect.height)
                    bottom = std::max(bottom, c->rect.top + need);
            }
            m_layouts[i] = std::move(layout);
        } else if (!text.isEmpty()) {
            auto layout = std::make_shared<draw::TextLayout>(draw::layoutText(text, c->font, c->rect.width, wrap));
            if (grows) {
                const Tw need = Tw(std::ceil(layout->height()));
                if (need > c->rect.height)
                    bottom = std::max(bottom, c->rect.top + need);
            }
            m_layouts[i] = std::move(layout);
        }
        // Labels and shapes count too: with canGrow the section reaches at least to the bottom of
        // its lowest visible control.
        if (s.canGrow)
            h = std::max(h, bottom);
    }
    return std::max<Tw>(h, 0);
}

// Turns the visible controls into items of the current page, in the order in which the section
// holds them. top is the band's upper edge on the paper, and the lines of text come from the
// measure call made just before. deferredFooter is true for page footers, whose page count is
// already final and needs no correction.
void ReportRun::placeItems(Section &s, Tw top, bool deferredFooter)
{
    const Tw x0 = m_r.page.leftMargin;
    const auto &controls = s.controls();
    const QString &sec = s.name();
    auto push = [&](draw::Item &&it) { canvas.add(std::move(it)); };
    // The band's background goes into the page's items ahead of the controls that lie on it.
    if (s.backColor.isValid()) {
        draw::Item it;
        it.kind = draw::Item::Kind::Rect;
        it.box = {x0, top, m_r.page.bandWidth(), measure(s)};
        it.fill = s.backColor;
        it.penWidth = 0;
        it.penStyle = Qt::NoPen;
        it.section = sec;
        push(std::move(it));
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        Control *c = controls[i].get();
        if (!c->visible)
            continue;
        draw::Item it;
        it.box = c->rect.translated(x0, top);
        it.section = sec;
        it.control = c->name();
        it.color = c->foreColor;
        // In this switch break leads to the push below it, while continue goes to the next control
        // without pushing the item.
        switch (c->kind()) {
        case ControlKind::Field:
        case ControlKind::Label:
        case ControlKind::RichText: {
            const QString text = c->text();
            if (c->kind() == ControlKind::Field && draw::isCode39Font(c->font)) {
                if (text.isEmpty())
                    continue;
                it.kind = draw::Item::Kind::Barcode;
                it.symbology = draw::Symbology::Code39;
                it.text = text;
                break;
            }
            // An empty text with a back color is kept, because its box still has to be filled.
            if (text.isEmpty() && !c->backColor.isValid())
                continue;
            it.kind = draw::Item::Kind::Text;
            it.text = text;
            it.font = c->font;
            it.align = c->align;
            it.fill = c->backColor;
            it.wrap = c->kind() == ControlKind::Field ? static_cast<Field *>(c)->wordWrap
                    : c->kind() == ControlKind::Label ? static_cast<Label *>(c)->wordWrap
                                                      : true;
            // Reusing the lines from measure keeps the printed text in step with the measured
            // height. The layouts made below serve controls without an entry, such as an empty
            // text with a back color.
            it.layout = i < m_layouts.size() ? m_layouts[i] : nullptr;
            if (!it.layout && c->kind() == ControlKind::RichText && static_cast<RichText *>(c)->formatted())
                it.layout = layoutRichText(*static_cast<RichText *>(c), c->rect.width);
            if (!it.layout)
                it.layout = std::make_shared<draw::TextLayout>(draw::layoutText(text, c->font, c->rect.width, it.wrap));
            const Tw need = Tw(std::ceil(it.layout->height()));
            bool grows = (c->kind() == ControlKind::Field && static_cast<Field *>(c)->canGrow)
                      || (c->kind() == ControlKind::RichText && static_cast<RichText *>(c)->canGrow);
            if (grows && need > it.box.height)
                it.box.height = need;
            // The item gets pushed right after the switch, so the present number of items is the
            // index it will have. A push placed between here and there would make the stored index
            // point to the wrong item.
            if (c->kind() == ControlKind::Field && static_cast<Field *>(c)->summary == Summary::PageCount
                && !deferredFooter)
                m_pendingCounts.push_back({canvas.current, canvas.pages[canvas.current].items.size(),
                                           static_cast<Field *>(c)->outputFormat});
            break;
        }
        case ControlKind::Line: {
            auto *l = static_cast<Line *>(c);
            it.kind = draw::Item::Kind::Line;
            it.penWidth = l->lineWeight * draw::TwipsPerPenPixel;
            it.penStyle = l->lineStyle;
            break;
        }
        case ControlKind::Shape: {
            auto *sh = static_cast<Shape *>(c);
            it.kind = sh->type == Shape::Type::Rectangle  ? draw::Item::Kind::Rect
                    : sh->type == Shape::Type::Ellipse    ? draw::Item::Kind::Ellipse
                                                          : draw::Item::Kind::RoundRect;
            it.cornerX = sh->cornerX;
            it.cornerY = sh->cornerY;
            it.fill = sh->backColor;
            it.penWidth = sh->lineWeight * draw::TwipsPerPenPixel;
            it.penStyle = sh->lineStyle;
            break;
        }
        case ControlKind::Picture: {
            auto *p = static_cast<Picture *>(c);
            // A picture can give three layers, in this order: its back color, its drawing and its
            // image. Without an image, the first two have been pushed already and nothing else
            // follows.
            if (p->backColor.isValid()) {
                draw::Item back = it;
                back.kind = draw::Item::Kind::Rect;
                back.fill = p->backColor;
                back.penWidth = 0;
                back.penStyle = Qt::NoPen;
                push(std::move(back));
            }
            if (!p->drawing().empty())
                placeDrawing(*p, it, push);
            if (p->image().isNull())
                continue;
            it.kind = draw::Item::Kind::Image;
            it.image = p->image();
            break;
        }
        case ControlKind::Barcode: {
            auto *b = static_cast<Barcode *>(c);
            if (b->data.isEmpty())
                continue;
            it.kind = draw::Item::Kind::Barcode;
            it.symbology = b->symbology;
            it.text = b->data;
            break;
        }
        case ControlKind::CheckBox: {
            auto *cb = static_cast<CheckBox *>(c);
            it.kind = draw::Item::Kind::CheckBox;
            it.text = cb->caption;
            it.checked = cb->checked;
            it.font = c->font;
            break;
        }
        }
        push(std::move(it));
    }
}

// Puts one band of the body on the page, starting a new page when it has to. Values are bound
// before onFormat, so that the handler sees them and can change them; the height is measured after
// onBeforePrint, so that the last changes count. startPage uses this method for its headers too,
// and the recursion ends there because pageHasBody is false meanwhile.
void ReportRun::instance(Section &s, const Row &r, Trigger t)
{
    bind(s, r);
    // Fires before visible is tested, so a handler can show or hide the band row by row. A hidden
    // band takes no space and fires nothing further.
    fire(s.onFormat, &s);
    if (!s.visible)
        return;
    // A page that has no body yet is used as it is; otherwise the first such section would leave a
    // page with headers alone. Page headers are exempt.
    if (s.newPageBefore && pageHasBody() && s.kind() != SectionKind::PageHeader) {
        endPage();
        startPage(false, r, t);
        bind(s, r);
    }
    row = &r;
    fire(s.onBeforePrint, &s);
    if (!s.visible)
        return;
    Tw h = measure(s);
    // With the body ending at 15000 and a band 600 high, printAtBottom gives top 14400 when m_y is
    // 9000. m_y is then 15000, so the next band with any height goes to a new page. max keeps the
    // band from covering what is already placed.
    auto topFor = [&] { return s.printAtBottom ? std::max(m_y, m_bodyBottom - h) : m_y; };
    Tw top = topFor();
    // The band moves as a whole: at m_y 14500 a height of 700 reaches 15200, past an end of 15000.
    // On a page without body it is placed even if it does not fit, as a further page would offer
    // no more room.
    if (top + h > m_bodyBottom && pageHasBody()) {
        endPage();
        startPage(false, r, t);
        row = &r;
        // Page numbers and counts are those of the page the band lands on.
        for (auto &c : s.controls())
            if (c->kind() == ControlKind::Field) {
                auto *f = static_cast<Field *>(c.get());
                if (f->summary == Summary::PageNumber)
                    f->bind(DbValue(pageNumber));
                else if (f->summary == Summary::PageCount)
                    f->bind(DbValue(int(canvas.pages.size())));
            }
        // The headers placed by startPage have overwritten m_layouts, so the band must be measured
        // again before placeItems reads its lines.
        h = measure(s);
        top = topFor();
    }
    placeItems(s, top, false);
    m_y = top + h;
    m_lastPlaced = &r;
    row = &r;
    fire(s.onAfterPrint, &s);
}

// Opens a page and places its headers, all bound to r. The page limits must be set before the
// first header, since instance reads them, and m_headerEnd after the last, since it marks where
// the body begins. The caller's current row is put back at the end.
void ReportRun::startPage(bool first, const Row &r, Trigger t)
{
    const Row *saved = row;
    canvas.newPage(m_r.page.paper);
    m_hasPage = true;
    pageNumber = int(canvas.pages.size());
    m_y = m_r.page.topMargin;
    // The footer's space is fixed now although the footer is formatted after the last row. It is
    // stored per page because height and visibility may change before then.
    const Tw reserve = m_pageFooter && m_pageFooter->visible ? m_pageFooter->height : 0;
    m_reserve.push_back(reserve);
    m_lastRowOf.push_back(r);
    m_lastPlaced = &r;
    m_bodyBottom = m_r.page.paper.height - m_r.page.bottomMargin - reserve;
    m_inPageStart = true;
    // The report header stands above the page header and comes on the first page alone.
    if (first && m_reportHeader)
        instance(*m_reportHeader, r, Trigger::Other);
    if (m_pageHeader)
        instance(*m_pageHeader, r, Trigger::Other);
    // Headers of the groups that go on across the page break.
    const int open = m_openGroups;
    for (int i = 0; i < open && i < int(m_groups.size()); ++i) {
        Section &h = *m_groups[size_t(i)].header;
        // When a group footer caused the break, no detail follows directly below, so OnPage leaves
        // the header out and OnPageIncludeNoDetail still prints it. For breaks caused by other
        // bands both repeat it.
        if (h.repeat == Repeat::OnPageIncludeNoDetail || (h.repeat == Repeat::OnPage && t != Trigger::Footer))
            instance(h, r, Trigger::Other);
    }
    m_inPageStart = false;
    m_headerEnd = m_y;
    row = saved;
}

// Stores a copy of the last placed row for the page footer. A pointer would not do, because the
// loop in run overwrites its rows as it goes on.
void ReportRun::endPage()
{
    if (!m_hasPage)
        return;
    if (m_lastPlaced)
        m_lastRowOf[canvas.current] = *m_lastPlaced;
}

// Formats the page footers once the body is complete, going back to each page with its own number
// and last row. Sums are not kept per page: a report-wide sum in the footer shows the final total
// on every page. A footer hidden by its handler leaves the reserved space empty.
void ReportRun::pageFooters()
{
    finalCount = int(canvas.pages.size());
    if (!m_pageFooter)
        return;
    for (size_t k = 0; k < canvas.pages.size(); ++k) {
        canvas.select(k);
        pageNumber = int(k) + 1;
        Section &s = *m_pageFooter;
        const Row &r = m_lastRowOf[k];
        bind(s, r);
        fire(s.onFormat, &s);
        if (!s.visible)
            continue;
        row = &r;
        fire(s.onBeforePrint, &s);
        if (!s.visible)
            continue;
        // Called for the lines it stores in m_layouts. The height is not used, because the footer
        // starts where the reserved space begins, whatever it measures.
        measure(s);
        const Tw top = m_r.page.paper.height - m_r.page.bottomMargin - m_reserve[k];
        placeItems(s, top, true);
        row = &r;
        fire(s.onAfterPrint, &s);
    }
}

// Writes the final number into the page counts placed in the body. A count placed on page 1 as "1"
// becomes "12" in a report of twelve pages; the lines are laid out anew, as the stored layout
// still holds the old text, but the box keeps its size.
void ReportRun::fixPageCounts()
{
    const int n = int(canvas.pages.size());
    for (const PendingCount &p : m_pendingCounts) {
        draw::Item &it = canvas.pages[p.page].items[p.item];
        it.text = p.format.isEmpty() ? QString::number(n) : formatValue(DbValue(n), p.format);
        it.layout = std::make_shared<draw::TextLayout>(draw::layoutText(it.text, it.font, it.box.width, it.wrap));
    }
    // The fields themselves get the number as well, so that onReportEnd finds the final count in
    // them.
    for (auto &s : m_r.m_sections)
        for (auto &c : s->controls())
            if (auto *f = dynamic_cast<Field *>(c.get()); f && f->summary == Summary::PageCount)
                f->bind(DbValue(n));
}

// The course of a whole run: prepare, read the rows and place their bands, then add page footers
// and counts. Each row is read ahead as cur while prev keeps the one before, because a group's end
// shows only on the next row and its footer must print the row that belonged to it.
void ReportRun::run(std::unique_ptr<RowSource> rows)
{
    setup();
    row = &m_empty;
    fire(m_r.onReportStart, nullptr);
    fire(m_r.onActivate, nullptr);
    // Comes after the start events, so their handlers can still set the source. Rows passed in by
    // the caller take the place of the layout's own source.
    if (!rows && !m_r.dataControl.source.trimmed().isEmpty())
        rows = m_r.env.openRows ? m_r.env.openRows(m_r.dataControl) : sqlRows(m_r.dataControl);

    Row cur;
    const bool any = rows && rows->next(cur);
    // Stays false for a layout that has no source at all, where having no rows is normal.
    withoutRows = rows && !any;
    if (!any) {
        // No rows: one page with the page header and footer, without any
        // group, detail or group footer, when the layout has them.
        if (m_pageHeader || m_pageFooter || m_reportHeader || m_reportFooter) {
            startPage(true, m_empty, Trigger::Other);
            if (m_reportFooter)
                instance(*m_reportFooter, m_empty, Trigger::Other);
            endPage();
        }
    } else {
        const int n = int(m_groups.size());
        Row prev;
        m_openGroups = 0;
        startPage(true, cur, Trigger::Other);
        bool first = true;
        // With two groups, the rows A/1, A/2, B/1 give: headers 0 and 1, detail; footer 1, header
        // 1, detail; footers 1 and 0, headers 0 and 1, detail. After the last row, footers 1 and 0
        // follow and then the report footer.
        for (;;) {
            const int broken = first ? 0 : firstBroken(prev, cur);
            if (!first)
                for (int i = n - 1; i >= broken; --i) {
                    // While footer i is placed, its own group still counts as open, so a page
                    // break can repeat its header above it. Afterwards just the groups outside it
                    // remain open.
                    m_openGroups = i + 1;
                    if (m_groups[size_t(i)].footer)
                        instance(*m_groups[size_t(i)].footer, prev, Trigger::Footer);
                    m_openGroups = i;
                }
            // Must stand between footers and headers: the footers still print the totals of the
            // closing groups, and the headers already find the new row in their sums.
            resetSums(broken);
            accumulate(cur);
            for (int i = broken; i < n; ++i) {
                // Group i opens only after its header is placed. Counted earlier, a page break at
                // this header would print it twice.
                m_openGroups = i;
                instance(*m_groups[size_t(i)].header, cur, Trigger::Header);
                m_openGroups = i + 1;
            }
            if (m_detail)
                instance(*m_detail, cur, Trigger::Detail);
            prev = std::move(cur);
            // The row now lives in prev, so the pointer has to follow it. Left on cur, it would
            // give a page footer the values of the next row, which may not be on that page.
            if (m_lastPlaced == &cur)
                m_lastPlaced = &prev;
            cur = Row();
            if (!rows->next(cur))
                break;
            first = false;
        }
        for (int i = n - 1; i >= 0; --i) {
            m_openGroups = i + 1;
            if (m_groups[size_t(i)].footer)
                instance(*m_groups[size_t(i)].footer, prev, Trigger::Footer);
            m_openGroups = i;
        }
        if (m_reportFooter)
            instance(*m_reportFooter, prev, Trigger::Other);
        // Has to happen in this block, while prev, to which m_lastPlaced may point, still exists.
        endPage();
    }
    pageFooters();
    fixPageCounts();
    // The rows of the loop are gone or used up by now, so onReportEnd sees an empty row.
    row = &m_empty;
    fire(m_r.onReportEnd, nullptr);
}

// ---- Report ----------------------------------------------------------------

Report::Report() = default;
// Defaulted here, below ReportRun, because destroying m_engine needs the complete type.
Report::~Report() = default;

// Sections and controls share one set of names, and a second use throws. The returned reference
// stays valid when more sections are added, since the list holds pointers to them.
Section &Report::addSection(SectionKind kind, const QString &name, Tw height)
{
    if (section(name) || control(name))
        throw std::logic_error(("duplicate name " + name + " in the layout").toStdString());
    m_sections.push_back(std::make_unique<Section>(*this, kind, name, height));
    return *m_sections.back();
}

// The order of the calls sets the nesting: the group header added first is the outermost group.
Section &Report::addGroupHeader(const QString &name, const QString &groupKey, Tw height)
{
    Section &s = addSection(SectionKind::GroupHeader, name, height);
    s.groupKey = groupKey;
    return s;
}

// Enters the control under its lower-cased name and as written. The check comes before both
// inserts, so a refused name leaves neither map changed. The maps do not own the control; its
// section does.
void Report::registerControl(Control *c)
{
    const QString k = c->name().toLower();
    if (m_controls.contains(k) || section(c->name()))
        throw std::logic_error(("duplicate name " + c->name() + " in the layout").toStdString());
    m_controls.insert(k, c);
    m_controlsAsWritten.insert(c->name(), c);
}

Section *Report::section(const QString &name) const
{
    for (auto &s : m_sections)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Names are unique without regard to case, so a control found by its name
// as written is the one the lower-cased name finds.
Control *Report::control(const QString &name) const
{
    if (Control *c = m_controlsAsWritten.value(name, nullptr))
        return c;
    return m_controls.value(name.toLower(), nullptr);
}

// For callers that need the section: throws where section returns null.
Section &Report::sectionNamed(const QString &name) const
{
    Section *s = section(name);
    if (!s)
        throw std::logic_error(("no section " + name + " in the layout").toStdString());
    return *s;
}

// Looks among the controls, then the sections, then for the data source under its fixed name.
// False means that the name or the property is unknown; nothing is thrown here for that.
bool Report::trySet(const QString &name, const QString &property, const QVariant &value)
{
    if (Control *c = control(name))
        return c->setProperty(property, value);
    if (Section *s = section(name))
        return s->setProperty(property, value);
    if (nameIs(name, "DataControl1")) {
        if (nameIs(property, "ConnectionString"))
            dataControl.connectionString = value.toString();
        else if (nameIs(property, "Source"))
            dataControl.source = value.toString();
        else if (nameIs(property, "CommandTimeout"))
            dataControl.commandTimeout = value.toInt();
        else
            return false;
        return true;
    }
    return false;
}

// The counterpart of trySet for controls and sections. The data source cannot be read this way; it
// gives an invalid QVariant like an unknown name.
QVariant Report::tryGet(const QString &name, const QString &property) const
{
    if (Control *c = control(name))
        return c->property(property);
    if (Section *s = section(name))
        return s->property(property);
    return {};
}

// The canvas belongs to the run, so a reference to it must not be kept beyond the handler that
// asked for it.
draw::Canvas &Report::canvas()
{
    if (!m_engine)
        throw std::logic_error("the page's drawing surface exists only while the report runs");
    return m_engine->canvas;
}

// Gives an empty row outside a run. During a run the reference follows the loop's own row, which
// is overwritten later; a handler that wants to keep values has to copy them.
const Row &Report::row() const
{
    static const Row none;
    return m_engine && m_engine->row ? *m_engine->row : none;
}

int Report::pageNumber() const { return m_engine ? m_engine->pageNumber : 0; }

// During the body this is the number of pages so far, from the page footers on the final one, and
// after the run the number stored in the result.
int Report::pageCount() const
{
    if (!m_engine)
        return m_result.pageCount;
    return m_engine->finalCount > 0 ? m_engine->finalCount : int(m_engine->canvas.pages.size());
}

QDateTime Report::now() const { return env.now ? env.now() : QDateTime::currentDateTime(); }

// A report runs once: later calls return the first result, even a failed one, and ignore their
// rows. An exception from the layout, the rows or a handler becomes the error text, and the pages
// are cleared so that no partial document is left. The engine is destroyed last, after its pages
// have been moved out.
RunResult Report::run(std::unique_ptr<RowSource> rows)
{
    if (m_ran)
        return m_result;
    m_ran = true;
    m_engine = std::make_unique<ReportRun>(*this);
    m_result = RunResult();
    try {
        m_engine->run(std::move(rows));
        m_document.pages = std::move(m_engine->canvas.pages);
        m_result.ok = true;
        m_result.pageCount = m_document.pageCount();
        m_result.withoutRows = m_engine->withoutRows;
    } catch (const std::exception &e) {
        m_result.ok = false;
        m_result.error = QString::fromStdString(e.what());
        m_document.pages.clear();
    } catch (...) {
        m_result.ok = false;
        m_result.error = QStringLiteral("errore sconosciuto durante la stampa");
        m_document.pages.clear();
    }
    m_document.caption = caption;
    m_document.documentName = documentName.isEmpty() ? caption : documentName;
    m_engine.reset();
    return m_result;
}

} // namespace tz::rpt
