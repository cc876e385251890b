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
#include "support/adattamento.h"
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
        QStringList sue = testiCheNonStanno(classe, didascalie, Eccezioni);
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
                errori += testiCheNonStanno(u"%1 page %2"_s.arg(classe).arg(p + 1), r->document().pages[p], Eccezioni);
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
            errori += testiCheNonStanno(u"%1 page %2"_s.arg(QFileInfo(percorso).completeBaseName()).arg(p + 1), pagine[p],
                                Eccezioni);
    }
    EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace tz::test
