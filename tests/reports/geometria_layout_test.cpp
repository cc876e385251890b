// Every built layout of the report families (packing lists, delivery notes,
// invoicing, lists) keeps its controls inside the page and inside the frame
// its page header draws: a control that starts left of the frame or runs
// past it is struck through by the frame on every page the customer gets.
//
// The frame is what the layout really draws: each layout is run once on no
// rows, and the rounded or plain rectangle its page header draws straight on
// the page (no control of its own) is taken as its frame. Every control of
// every section is then placed where the run would place it (the left
// margin plus its left edge), hidden ones too: the handlers show them.
#include "core/formregistry.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "reports/lists/actdispochiu.h"
#include "reports/lists/actscade.h"
#include "reports/lists/actshowtab.h"
#include "reports/lists/elenchidispo.h"
#include "reports/lists/elenchitabelle.h"
#include "reports/lists/registrazione.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using rpt::Tw;

struct Riquadro {
    Tw sinistra = 0, alto = 0, destra = 0, basso = 0;
};

Riquadro riquadro(const draw::TwRect &r)
{
    const Tw x = std::min(r.left, r.left + r.width), y = std::min(r.top, r.top + r.height);
    return {x, y, x + std::abs(r.width), y + std::abs(r.height)};
}

// The frame the page header draws on the first page: the largest rectangle
// drawn on the page itself that spans more than half the paper each way.
std::optional<Riquadro> cornice(const rpt::Document &d, const rpt::PageSettings &pagina)
{
    if (d.pages.empty())
        return std::nullopt;
    std::optional<Riquadro> trovata;
    Tw area = 0;
    for (const draw::Item &it : d.pages.front().items) {
        if (!it.control.isEmpty()
            || (it.kind != draw::Item::Kind::RoundRect && it.kind != draw::Item::Kind::Rect))
            continue;
        const Riquadro r = riquadro(it.box);
        const Tw w = r.destra - r.sinistra, h = r.basso - r.alto;
        if (2 * w < pagina.paperWidth() || 2 * h < pagina.paperHeight() || w * h <= area)
            continue;
        area = w * h;
        trovata = r;
    }
    return trovata;
}

// What is wrong with one layout's controls; empty when nothing.
QStringList fuoriPosto(const QString &nome, rpt::Report &layout)
{
    QStringList errori;
    const rpt::RunResult r = layout.run(rpt::memoryRows({}, {}));
    if (!r.ok)
        return {nome + u": the run on no rows failed: "_s + r.error};
    const rpt::PageSettings &p = layout.page;
    const Riquadro carta{0, 0, p.paperWidth(), p.paperHeight()};
    const std::optional<Riquadro> f = cornice(layout.document(), p);
    // The spreadsheet-shaped work-order list has no page furniture at all;
    // the shipping note, the dye-lot list under the firm's heading, the
    // summary packing list, the picking labels and the defect list of a
    // packing list have no frame, the K7 packing list only a top margin:
    // only the paper counts for them.
    static const QStringList senzaCornice{u"ActDispoListS"_s, u"actPLSpe"_s, u"actPL"_s, u"actIndi"_s,
                                          u"actEticSSCC"_s, u"ActDifeDispo2"_s, u"actPLk7d"_s};
    if (!f && !senzaCornice.contains(nome, Qt::CaseInsensitive))
        errori << nome + u": draws no frame on its first page"_s;
    auto controlla = [&](const QString &chi, const Riquadro &c, bool ancheInAltezza) {
        const QString dove = u"%1: %2 (%3,%4 to %5,%6)"_s.arg(nome, chi)
                                 .arg(c.sinistra).arg(c.alto).arg(c.destra).arg(c.basso);
        if (c.sinistra < carta.sinistra || c.destra > carta.destra
            || (ancheInAltezza && (c.alto < carta.alto || c.basso > carta.basso)))
            errori << dove + u" runs off the paper"_s;
        else if (f && c.sinistra < f->sinistra)
            errori << dove + u" starts left of the frame at %1"_s.arg(f->sinistra);
        else if (f && c.destra > f->destra)
            errori << dove + u" runs past the frame at %1"_s.arg(f->destra);
        else if (f && ancheInAltezza && c.alto < f->alto)
            errori << dove + u" starts above the frame at %1"_s.arg(f->alto);
        else if (f && ancheInAltezza && c.basso > f->basso)
            errori << dove + u" runs below the frame at %1"_s.arg(f->basso);
    };
    // The rows fill the page down to the page footer, or to the bottom
    // margin without one.
    Tw piede = 0;
    for (const auto &s : layout.sections())
        if (s->kind() == rpt::SectionKind::PageFooter && s->visible)
            piede = s->height;
    if (f && p.paperHeight() - p.bottomMargin - piede > f->basso)
        errori << u"%1: the rows run down to %2, below the frame at %3"_s.arg(nome)
                      .arg(p.paperHeight() - p.bottomMargin - piede).arg(f->basso);
    // Across: every control, where any section would put it.
    for (const auto &s : layout.sections())
        for (const auto &c : s->controls()) {
            Riquadro q = riquadro(c->rect);
            q.sinistra += p.leftMargin;
            q.destra += p.leftMargin;
            controlla(s->name() + u'.' + c->name(), q, false);
        }
    // Down too: what the run placed (page headers and footers).
    for (const draw::Page &pagina : layout.document().pages)
        for (const draw::Item &it : pagina.items)
            if (!it.control.isEmpty())
                controlla(u"placed "_s + it.section + u'.' + it.control, riquadro(it.box), true);
    return errori;
}

// Text boxes of a section that a rule of the same section runs through
// (a rule on a box's edge is the cell's border, not a strike).
QStringList testiBarrati(const QString &nome, rpt::Report &layout, const std::function<bool(const rpt::Section &)> &quali)
{
    QStringList errori;
    for (const auto &s : layout.sections()) {
        if (!quali(*s))
            continue;
        for (const auto &c : s->controls()) {
            // Hidden fields carry values for the handlers and print nothing.
            if ((c->kind() != rpt::ControlKind::Field && c->kind() != rpt::ControlKind::Label) || !c->visible)
                continue;
            const Riquadro t = riquadro(c->rect);
            for (const auto &l : s->controls()) {
                if (l->kind() != rpt::ControlKind::Line || !l->visible)
                    continue;
                const Riquadro r = riquadro(l->rect);
                const bool orizzontale = r.alto == r.basso;
                const bool verticale = r.sinistra == r.destra;
                const bool barra =
                    (orizzontale && r.alto > t.alto && r.alto < t.basso && r.sinistra < t.destra && r.destra > t.sinistra)
                    || (verticale && r.sinistra > t.sinistra && r.sinistra < t.destra && r.alto < t.basso
                        && r.basso > t.alto);
                if (barra)
                    errori << u"%1: %2.%3 \"%4\" (%5,%6 to %7,%8) is crossed by %9"_s.arg(nome, s->name(), c->name(),
                                                                                        c->text())
                                  .arg(t.sinistra).arg(t.alto).arg(t.destra).arg(t.basso)
                                  .arg(l->name());
            }
        }
    }
    return errori;
}

// The packing list's totals rows (per lot, per work order): their captions
// and totals sit between the row's rules, clear of them.
TEST(GeometriaLayout, PackingListTotalsAreClearOfTheirRules)
{
    reports::registerReportLayouts();
    const FormRegistry &registro = FormRegistry::instance();
    QStringList errori;
    int visti = 0;
    for (const QString &classe : registro.layoutClasses()) {
        if (!classe.startsWith(u"actpl"_s, Qt::CaseInsensitive))
            continue;
        std::unique_ptr<rpt::Report> r = registro.createLayout(classe);
        ASSERT_TRUE(r) << classe.toStdString();
        ++visti;
        errori += testiBarrati(classe, *r, [](const rpt::Section &s) {
            return s.kind() == rpt::SectionKind::GroupFooter;
        });
    }
    EXPECT_GT(visti, 0);
    EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
}

TEST(GeometriaLayout, EveryControlStaysInsideTheFrameAndThePage)
{
    reports::registerReportLayouts();
    struct Layout {
        QString nome;
        std::function<std::unique_ptr<rpt::Report>()> crea;
    };
    QList<Layout> layout;
    // Those the dispatchers pick by class name.
    const FormRegistry &registro = FormRegistry::instance();
    for (const QString &classe : registro.layoutClasses())
        layout.append({classe, [&registro, classe] { return registro.createLayout(classe); }});
    // The lists, run by their launchers and print forms.
    layout.append({u"ActShowTab"_s, [] { return std::make_unique<reports::ActShowTab>(); }});
    layout.append({u"ActDispoChiu"_s, [] { return std::make_unique<reports::ActDispoChiu>(); }});
    layout.append({u"ActScade"_s, [] { return std::make_unique<reports::ActScade>(); }});
    layout.append({u"ActDispo"_s, [] { return std::make_unique<reports::ActDispo>(); }});
    layout.append({u"ActGiaRe"_s, [] { return std::make_unique<reports::ActGiaRe>(); }});
    layout.append({u"ActGant2"_s, [] { return std::make_unique<reports::ActGant2>(); }});
    layout.append({u"ActGant3"_s, [] { return std::make_unique<reports::ActGant3>(); }});
    layout.append({u"actCommenti"_s, [] { return std::make_unique<reports::actCommenti>(); }});
    layout.append({u"ActCCOL"_s, [] { return std::make_unique<reports::ActCCOL>(); }});
    layout.append({u"ActCLI"_s, [] { return std::make_unique<reports::ActCLI>(); }});
    layout.append({u"ActUtenti"_s, [] { return std::make_unique<reports::ActUtenti>(); }});
    // Every family is there (a registration that went missing would
    // leave it out of the check unseen).
    for (const char *c : {"actpldorvadorva", "actbolla", "actriebolla", "actdispofatturare"})
        EXPECT_TRUE(std::any_of(layout.begin(), layout.end(),
                                [c](const Layout &l) { return l.nome.toLower().startsWith(QString::fromLatin1(c)); }))
            << c;

    QStringList errori;
    for (const Layout &l : layout) {
        std::unique_ptr<rpt::Report> r = l.crea();
        ASSERT_TRUE(r) << l.nome.toStdString();
        errori += fuoriPosto(l.nome, *r);
    }
    EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace tz::test
