#include "adattamento.h"

#include "platform/canvas/fonts.h"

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

} // namespace

// What does not fit on one page: texts wider than their box, lines cut off
// at its foot, texts whose characters run into another's or that a rule
// strikes through.
QStringList testiCheNonStanno(const QString &dove, const draw::Page &pagina, const QStringList &eccezioni)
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

QStringList testiCheNonStanno(const QString &dove, const rpt::Document &documento)
{
    QStringList errori;
    for (size_t p = 0; p < documento.pages.size(); ++p)
        errori += testiCheNonStanno(u"%1 page %2"_s.arg(dove).arg(p + 1), documento.pages[p]);
    return errori;
}

bool facceDelleStampe()
{
    return draw::registerLayoutFonts().contains(u"Tahoma"_s);
}

} // namespace tz::test
