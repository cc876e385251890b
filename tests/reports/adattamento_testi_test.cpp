// Every text the layouts print fits its box and keeps clear of its
// neighbours, measured in the faces that stand for the layouts' Windows
// fonts: a caption wider than its box runs under the value beside it or is
// cut, and the customer reads "Totale num.Difetti" over a "P".
//
// Two sources, both documents of the model: the run of every registered
// layout on no rows (its page furniture and fixed captions), and the golden
// dumps of every area's tests, which are the layouts and the label engine
// run on their fixture rows (bound values, totals, the defect maps). The
// dumps keep every text item's box, font and alignment and every rule; the
// text is measured again here, so a change of face shows at once.
#include "core/formregistry.h"
#include "platform/canvas/fonts.h"
#include "platform/canvas/item.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Less than this (twips, a fiftieth of an inch) is rounding of the design.
constexpr double Tolleranza = 30;

struct Inchiostro {
    double sinistra = 0, alto = 0, destra = 0, basso = 0;
};

// Where the text's characters fall: each word of each line that shows,
// placed by the item's alignment. Blanks between words carry no ink, so a
// caption drawn around a value ("(          mt)") does not touch it.
std::vector<Inchiostro> inchiostro(const draw::Item &it, const draw::TextLayout &l, double *larghezza)
{
    std::vector<Inchiostro> parole;
    *larghezza = 0;
    double y = double(it.box.top);
    for (const draw::TextLine &r : l.lines) {
        const double h = l.lineHeightOf(r);
        if (y - double(it.box.top) >= double(it.box.height))
            break;
        const double w = draw::textWidth(it.font, r.text);
        *larghezza = std::max(*larghezza, draw::textWidth(it.font, QStringView(r.text).trimmed()));
        double x = double(it.box.left);
        if (it.align == draw::Align::Right)
            x += double(it.box.width) - w;
        else if (it.align == draw::Align::Center)
            x += (double(it.box.width) - w) / 2;
        const double giu = std::min(y + h, double(it.box.bottom()));
        qsizetype i = 0;
        while (i < r.text.size()) {
            while (i < r.text.size() && r.text[i].isSpace())
                ++i;
            qsizetype j = i;
            while (j < r.text.size() && !r.text[j].isSpace())
                ++j;
            if (j > i) {
                const double da = x + draw::textWidth(it.font, QStringView(r.text).left(i));
                parole.push_back({da, y, da + draw::textWidth(it.font, QStringView(r.text).sliced(i, j - i)), giu});
            }
            i = j;
        }
        y += h;
    }
    return parole;
}

// Upright text items that print something.
bool stampa(const draw::Item &it)
{
    return it.kind == draw::Item::Kind::Text && it.angle == 0 && !it.text.trimmed().isEmpty()
        && it.box.width > 0 && it.box.height > 0;
}

QString nomeItem(const draw::Item &it)
{
    return u"%1.%2 \"%3\" (%4,%5 %6x%7 %8 %9%10)"_s.arg(it.section, it.control, it.text.left(40))
        .arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height).arg(it.font.family).arg(it.font.size)
        .arg(it.font.bold ? u" bold"_s : QString());
}

// What does not fit on one page: texts wider than their box, lines cut off
// at its foot, texts whose characters run into another's or that a rule
// strikes through.
QStringList nonStanno(const QString &dove, const draw::Page &pagina, const QStringList &eccezioni)
{
    QStringList errori;
    auto eccezione = [&](const draw::Item &it) {
        return eccezioni.contains(dove.section(u' ', 0, 0) + u':' + it.section + u'.' + it.control, Qt::CaseInsensitive);
    };
    std::vector<std::pair<const draw::Item *, std::vector<Inchiostro>>> testi;
    for (const draw::Item &it : pagina.items) {
        if (!stampa(it))
            continue;
        const draw::TextLayout l = draw::layoutText(it.text, it.font, it.box.width, it.wrap);
        double larghezza = 0;
        testi.push_back({&it, inchiostro(it, l, &larghezza)});
        if (eccezione(it))
            continue;
        if (larghezza > it.box.width + Tolleranza)
            errori << u"%1: %2 needs %3 twips across"_s.arg(dove, nomeItem(it)).arg(std::lround(larghezza));
        // A line more than half below the box's foot is lost.
        double sopra = 0;
        for (const draw::TextLine &r : l.lines) {
            const double h = l.lineHeightOf(r);
            if (sopra + h / 2 > it.box.height + Tolleranza) {
                errori << u"%1: %2 loses its line \"%3\" below the box"_s.arg(dove, nomeItem(it), r.text.left(30));
                break;
            }
            sopra += h;
        }
    }
    // A rule through a word's characters (a rule along the box's edge is
    // the cell's border, and clears the characters).
    for (const draw::Item &riga : pagina.items) {
        if (riga.kind != draw::Item::Kind::Line || (riga.box.width != 0 && riga.box.height != 0))
            continue;
        const double x1 = std::min(riga.box.left, riga.box.left + riga.box.width);
        const double x2 = std::max(riga.box.left, riga.box.left + riga.box.width);
        const double y1 = std::min(riga.box.top, riga.box.top + riga.box.height);
        const double y2 = std::max(riga.box.top, riga.box.top + riga.box.height);
        for (const auto &[t, parole] : testi) {
            if (eccezione(*t))
                continue;
            const bool barra = std::any_of(parole.begin(), parole.end(), [&](const Inchiostro &p) {
                if (riga.box.width == 0) // upright rule
                    return x1 > p.sinistra + Tolleranza / 3 && x1 < p.destra - Tolleranza / 3
                        && std::min(y2, p.basso) - std::max(y1, p.alto) > Tolleranza;
                // Across: through the characters' bodies, between the cap
                // height and the baseline (a rule on the baseline underlines).
                const QFontMetricsF &fm = draw::fontMetrics(t->font);
                const double base = p.alto + fm.ascent();
                return y1 > base - fm.tightBoundingRect(u"H"_s).height() + Tolleranza / 3 && y1 < base - Tolleranza / 3
                    && std::min(x2, p.destra) - std::max(x1, p.sinistra) > Tolleranza;
            });
            if (barra)
                errori << u"%1: %2 is struck by the rule %3.%4 at %5,%6"_s.arg(dove, nomeItem(*t), riga.section,
                                                                                riga.control)
                              .arg(riga.box.left).arg(riga.box.top);
        }
    }
    for (size_t i = 0; i < testi.size(); ++i)
        for (size_t j = i + 1; j < testi.size(); ++j) {
            const auto &[a, ia] = testi[i];
            const auto &[b, ib] = testi[j];
            // The same characters twice on one spot print as once.
            const bool ripetuto = a->box == b->box && a->font == b->font
                               && (a->text.startsWith(b->text) || b->text.startsWith(a->text));
            if (eccezione(*a) || eccezione(*b) || ripetuto)
                continue;
            const bool tocca = std::any_of(ia.begin(), ia.end(), [&ib](const Inchiostro &pa) {
                return std::any_of(ib.begin(), ib.end(), [&pa](const Inchiostro &pb) {
                    return std::min(pa.destra, pb.destra) - std::max(pa.sinistra, pb.sinistra) > Tolleranza
                        && std::min(pa.basso, pb.basso) - std::max(pa.alto, pb.alto) > Tolleranza;
                });
            });
            if (tocca)
                errori << u"%1: %2 runs into %3"_s.arg(dove, nomeItem(*a), nomeItem(*b));
        }
    return errori;
}

// One text item of a dump line ("  Text 622,2027 1275x284 Tahoma 10 b
// right "Cliente" [Section.Control]"); false for any other line.
bool leggiTesto(const QString &riga, draw::Item &it)
{
    static const QRegularExpression re(
        uR"re(^\s+Text (-?\d+),(-?\d+) (-?\d+)x(-?\d+) (.+?) (\d+(?:\.\d+)?)( b)?( i)?( right| center)?( angle=-?\d+)? "((?:[^"\\]|\\.)*)".*\[([^\]]*)\]$)re"_s);
    const QRegularExpressionMatch m = re.match(riga);
    if (!m.hasMatch())
        return false;
    it = draw::Item{};
    it.kind = draw::Item::Kind::Text;
    it.box = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    it.font.family = m.captured(5);
    it.font.size = m.captured(6).toDouble();
    it.font.bold = !m.captured(7).isEmpty();
    it.font.italic = !m.captured(8).isEmpty();
    it.align = m.captured(9) == u" right"_s ? draw::Align::Right
             : m.captured(9) == u" center"_s ? draw::Align::Center
                                             : draw::Align::Left;
    it.angle = m.captured(10).isEmpty() ? 0 : m.captured(10).mid(7).toInt();
    QString t = m.captured(11);
    QString testo;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'\\' && i + 1 < t.size()) {
            const QChar c = t[++i];
            testo += c == u'r' ? u'\r' : c == u'n' ? u'\n' : c;
        } else {
            testo += t[i];
        }
    }
    it.text = testo;
    const QString dove = m.captured(12);
    it.section = dove.section(u'.', 0, 0);
    it.control = dove.section(u'.', 1);
    return true;
}

// The same from a label engine's dump ("text metri 4900,950 6000x200
// col=#000000 font=Tahoma/7b angle=0 "12,5"", "line cornice 5400,1000 0x11000").
bool leggiEtichetta(const QString &riga, draw::Item &it)
{
    static const QRegularExpression testo(
        uR"re(^text (\S*) (-?\d+),(-?\d+) (-?\d+)x(-?\d+) col=\S+(?: fill=\S+)? font=(.+?)/(\d+(?:\.\d+)?)(b?) angle=(-?\d+) "(.*)"$)re"_s);
    static const QRegularExpression linea(uR"re(^line (\S*) (-?\d+),(-?\d+) (-?\d+)x(-?\d+) )re"_s);
    QRegularExpressionMatch m = testo.match(riga);
    it = draw::Item{};
    if (m.hasMatch()) {
        it.kind = draw::Item::Kind::Text;
        it.font.family = m.captured(6);
        it.font.size = m.captured(7).toDouble();
        it.font.bold = !m.captured(8).isEmpty();
        it.angle = m.captured(9).toInt();
        it.text = m.captured(10);
    } else if ((m = linea.match(riga)).hasMatch()) {
        it.kind = draw::Item::Kind::Line;
    } else {
        return false;
    }
    it.box = {m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()};
    it.control = m.captured(1);
    return true;
}

// A rule of a dump line ("  Line 500,4198 10900x0 pen=15 [Section.Control]").
bool leggiRiga(const QString &riga, draw::Item &it)
{
    static const QRegularExpression re(uR"re(^\s+Line (-?\d+),(-?\d+) (-?\d+)x(-?\d+) .*\[([^\]]*)\]$)re"_s);
    const QRegularExpressionMatch m = re.match(riga);
    if (!m.hasMatch())
        return false;
    it = draw::Item{};
    it.kind = draw::Item::Kind::Line;
    it.box = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    it.section = m.captured(5).section(u'.', 0, 0);
    it.control = m.captured(5).section(u'.', 1);
    return true;
}

// The pages of a golden dump, with their text items and rules.
std::vector<draw::Page> pagineDelDump(const QString &percorso)
{
    std::vector<draw::Page> pagine;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return pagine;
    const QStringList righe = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &r : righe) {
        if (r.startsWith(u"page "_s)) {
            pagine.emplace_back();
            continue;
        }
        draw::Item it;
        if (!pagine.empty() && (leggiTesto(r, it) || leggiRiga(r, it) || leggiEtichetta(r, it)))
            pagine.back().items.push_back(std::move(it));
    }
    return pagine;
}

// The exceptions ("layout or dump:Section.Control"): texts laid over others
// on purpose.
const QStringList Eccezioni{
    // The piece's width marked along the map's frame ("<---H:149--->").
    u"mappa_a4:.nota"_s,
};

TEST(AdattamentoTesti, EveryLayoutsCaptionsFitTheirBoxes)
{
    if (!draw::registerLayoutFonts().contains(u"Tahoma"_s))
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine): the layouts in Tahoma would be measured "
                        "in DejaVu Sans, wider than they were drawn for";
    reports::registerReportLayouts();
    const FormRegistry &registro = FormRegistry::instance();
    QStringList errori;
    for (const QString &classe : registro.layoutClasses()) {
        std::unique_ptr<rpt::Report> r = registro.createLayout(classe);
        ASSERT_TRUE(r) << classe.toStdString();
        // The fixed captions of every section, where the section puts them.
        draw::Page didascalie;
        for (const auto &s : r->sections())
            for (const auto &c : s->controls()) {
                if (c->kind() != rpt::ControlKind::Label || !c->visible)
                    continue;
                draw::Item it;
                it.kind = draw::Item::Kind::Text;
                it.box = c->rect;
                it.text = c->text();
                it.font = c->font;
                it.align = c->align;
                it.wrap = static_cast<const rpt::Label &>(*c).wordWrap;
                it.section = s->name();
                it.control = c->name();
                didascalie.items.push_back(std::move(it));
            }
        // Overlaps only within a section: each section has its own band.
        QStringList sue = nonStanno(classe, didascalie, Eccezioni);
        sue.erase(std::remove_if(sue.begin(), sue.end(),
                                 [](const QString &e) {
                                     static const QRegularExpression tra(uR"re((\w+)\.\w+ ".*runs into (\w+)\.)re"_s);
                                     const auto m = tra.match(e);
                                     return m.hasMatch() && m.captured(1) != m.captured(2);
                                 }),
                  sue.end());
        errori += sue;
        // The page furniture and headers of a run on no rows.
        if (r->run(rpt::memoryRows({}, {})).ok)
            for (size_t p = 0; p < r->document().pages.size(); ++p)
                errori += nonStanno(u"%1 page %2"_s.arg(classe).arg(p + 1), r->document().pages[p], Eccezioni);
    }
    EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
}

TEST(AdattamentoTesti, TheLayoutsOnTheirFixtureRowsFitTheirBoxes)
{
    if (!draw::registerLayoutFonts().contains(u"Tahoma"_s))
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    QStringList errori;
    // Every area's golden documents (tests/<area>/golden), report runs and
    // label drawings alike.
    const QString prove = QFileInfo(percorsoGolden(u"reports"_s, u"x"_s)).absoluteDir().absoluteFilePath(u"../.."_s);
    QStringList dumps;
    for (QDirIterator i(prove, {u"*.txt"_s}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
        const QFileInfo f(i.next());
        if (f.dir().dirName() == u"golden"_s)
            dumps << f.absoluteFilePath();
    }
    dumps.sort();
    ASSERT_FALSE(dumps.isEmpty()) << prove.toStdString();
    for (const QString &percorso : dumps) {
        const std::vector<draw::Page> pagine = pagineDelDump(percorso);
        for (size_t p = 0; p < pagine.size(); ++p)
            errori += nonStanno(u"%1 page %2"_s.arg(QFileInfo(percorso).completeBaseName()).arg(p + 1), pagine[p],
                                Eccezioni);
    }
    EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace tz::test
