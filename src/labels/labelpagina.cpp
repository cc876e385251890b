// The label's page arithmetic the engine and its callers share: the
// widths read from two characters, the rows a layout has room for, the
// wrapping of long texts, and the check that a layout's values lie inside
// the page before anything is drawn.
#include "labelengine.h"

#include "core/convert.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tz::labels {

using namespace Qt::StringLiterals;


double larghezzaDueCaratteri(double value)
{
    if (!std::isfinite(value))
        return 0;
    return val(regional::numberText(value).left(2));
}

namespace {

// A row limit of the layout for a list of L rows: L when it reaches the
// list (a limit written beyond any list, 9999999999 for "no limit", holds
// every row; as a whole number it would overflow and read 0), else the
// nearest whole number, never below 0.
int lblpagLimite(const QString &text, int L)
{
    const double v = val(text);
    if (!(v < double(L)))
        return L;
    return std::max(toLong(v).value_or(0), 0);
}

} // namespace

BudgetRighe budgetRighe(const LayoutSection &layout, int righe, bool secondaColonna, bool maxDifColSenzaSeguito)
{
    BudgetRighe b;
    const int L = std::max(righe, 0);
    b.primoBlocco = L;
    int primo = L;
    const QString nmd = layout.text(u"NumMaxDif"_s).trimmed();
    if (!nmd.isEmpty()) {
        const int v = lblpagLimite(nmd, L);
        if (v < L) {
            primo = v;
            b.resto = L - v;
            b.inizioOverflow = v + 1;
        }
    }
    b.primoBlocco = primo;
    const QString mdc = secondaColonna ? layout.text(u"MaxDifCol"_s).trimmed() : QString();
    if (!mdc.isEmpty()) {
        const int w = lblpagLimite(mdc, L);
        if (maxDifColSenzaSeguito) {
            b.primoBlocco = std::min(w, L);
            b.resto = 0;
            b.inizioOverflow = 0;
        }
        if (w < L) {
            b.primoBlocco = w;
            b.secondaColonna = L - w;
            b.inizioColonna = w + 1;
            b.resto = 0;
            b.inizioOverflow = 0;
        }
    }
    return b;
}

QStringList righeAcapo(const QString &text, int primaLarghezza, int altreLarghezze, const QString *altreRigheDa)
{
    if (primaLarghezza <= 0)
        return {text};
    const int w2 = altreLarghezze;
    // Positions count from 1, as PosizioneSpazio gives them: a cut is the
    // position of the blank that ends a line (or the end of the text when
    // the rest fits). The first line ends with the blank of its cut and the
    // next line begins with it.
    const qsizetype len = text.size();
    QStringList out;
    qsizetype c = PosizioneSpazio(text, 0, primaLarghezza);
    qsizetype start = c; // where the next line begins
    if (c < 1) {
        // No blank in the first line's width: it is cut at the width.
        c = primaLarghezza;
        start = c + 1;
    }
    out << text.left(c);
    // No width for the further lines: the layout gives the value one line,
    // and the rest is one empty line.
    if (w2 <= 0) {
        if (c < len)
            out << QString();
        return out;
    }
    const QString &altre = altreRigheDa ? *altreRigheDa : text;
    while (c < len) {
        const qsizetype e = PosizioneSpazio(text, int(start), w2);
        if (e > start) {
            out << altre.mid(start - 1, e - start);
            c = e;
            start = e;
        } else {
            // No blank after the line's start within the width: the line is
            // cut at the width and the next one begins right after it.
            out << altre.mid(start - 1, w2);
            c = start + w2 - 1;
            start = c + 1;
        }
    }
    return out;
}

std::optional<ValoreFuoriPagina> valoreFuoriPagina(const LayoutSection &lay, draw::TwSize pagina,
                                                   const EngineProfile &profile)
{
    const double limite = 2.0 * double(std::max(pagina.width, pagina.height));
    // Twips per unit: positions and distances are twips, font sizes points,
    // line widths dots of the label printers.
    constexpr double twip = 1, punto = 20, puntoStampante = double(draw::TwipsPerInch) / PrinterObject::DefaultDotsPerInch;
    auto fuori = [&](double v, double unita) { return !std::isfinite(v) || std::abs(v) * unita > limite; };
    auto valore = [&](const QString &key) { return ValoreFuoriPagina{key, lay.text(key).trimmed()}; };
    struct Chiavi {
        double unita;
        std::initializer_list<const char *> nomi;
    };
    static const Chiavi chiavi[] = {
        {twip,
         {"TabulatorCX", "TabulatorCY", "LogAX", "LogAY", "LogBX", "LogBY", "LogCX", "LogCY", "StampaDifYY",
          "StampaDifInt", "DifDiXX", "DifDaXX", "Dif_AXX", "DifLuXX", "DifGRXX", "DifBOXX", "DifPTXX", "TabCol", "LegX",
          "LegY", "LegInt", "MappaX1", "MappaY1", "MappaX2", "MappaY2", "MappaInt", "MappaSca", "MappScMin",
          "MappaIntSx"}},
        {punto, {"DimFontCamp", "DimFontLabe", "StampaDifDim", "LegDim", "MappaFontDim"}},
        {puntoStampante, {"MappaLnEst", "MappaLnP", "MappaLnM", "MappaLnG", "MappaLnS", "MappaLnInt"}},
    };
    for (const Chiavi &c : chiavi)
        for (const char *nome : c.nomi) {
            const QString key = QString::fromLatin1(nome);
            if (fuori(lay.number(key), c.unita))
                return valore(key);
        }
    // The counts and the second copy only where the engine draws them.
    QStringList altre;
    if (profile.contaDifetti)
        altre << u"ContaDifX"_s << u"ContaDifY"_s;
    if (profile.secondaCopia)
        altre << u"Doppia"_s;
    for (const QString &key : altre)
        if (fuori(lay.number(key), twip))
            return valore(key);
    for (int n : lay.placedFields()) {
        if (n > profile.ultimoCampo)
            continue;
        for (const QString &key : {fieldKey(u"CampoP_XX"_s, n), fieldKey(u"CampoP_YY"_s, n)})
            if (fuori(lay.number(key), twip))
                return valore(key);
        // A value's size only where the value is drawn at the field's place.
        if (const QString key = fieldKey(u"DimFontCm"_s, n); lay.placesField(n) && fuori(lay.number(key), punto))
            return valore(key);
    }
    // The repeat distances the engine reads: those of the fields it places,
    // or, in the basic station's second engine, which repeats only the
    // fields it does not place (where the print position stands), those of
    // the others.
    if (profile.ripetizioniCampi)
        for (int n : lay.repeatedFields())
            if (const QString key = repeatKey(u"RipDCampo"_s, n);
                n <= profile.ultimoCampo && lay.placesField(n) != profile.campiNonPostiInColonna
                && fuori(lay.number(key), twip))
                return valore(key);
    const QStringList suffissi = profile.didascalieInLingua ? QStringList{QString(), u"i"_s, u"f"_s, u"t"_s}
                                                            : QStringList{QString()};
    for (int c = 1; c <= profile.ultimaDidascalia; ++c)
        for (const QString &suffisso : suffissi) {
            const QString key = numberedKey(u"Label"_s, c) + suffisso;
            const QString t = lay.text(key);
            if (t.isEmpty())
                continue;
            const CaptionLine cap = parseCaptionLine(t);
            if (fuori(cap.x, twip) || fuori(cap.y, twip))
                return valore(key);
        }
    for (int b = 1; b <= profile.ultimoBox; ++b) {
        const QString key = numberedKey(u"BoxLn"_s, b);
        const BoxLine box = parseBoxLine(lay.trimmed(key));
        if (fuori(box.x1, twip) || fuori(box.y1, twip) || fuori(box.x2, twip) || fuori(box.y2, twip))
            return valore(key);
    }
    return std::nullopt;
}

QString messaggioValoreFuoriPagina(const LayoutSection &layout, const ValoreFuoriPagina &v)
{
    return u"Layout %1, chiave %2: il valore %3 è fuori dalla pagina; etichetta non stampata"_s.arg(
        layout.sectionName(), v.chiave, v.valore);
}

QString messaggioFileLayoutIlleggibile(const LayoutFile &file)
{
    return u"%1 non letto (%2): etichetta non stampata"_s.arg(LayoutFile::fileName(), file.erroreLettura());
}

QString rifiutoLayout(const LayoutFile &file, int etNum, draw::TwSize pagina)
{
    if (!file.erroreLettura().isEmpty())
        return messaggioFileLayoutIlleggibile(file);
    const LayoutSection sezione = file.layout(etNum);
    if (!sezione.exists())
        return messaggioLayoutAssente(etNum) + u": nessuna etichetta stampata"_s;
    // A value beyond the page would keep the surface busy for ever: the
    // engine draws nothing of that layout.
    if (const auto fuori = valoreFuoriPagina(sezione, pagina))
        return messaggioValoreFuoriPagina(sezione, *fuori);
    return {};
}

bool fileLayoutLetto(const LayoutFile &file)
{
    if (file.erroreLettura().isEmpty())
        return true;
    msgBox(messaggioFileLayoutIlleggibile(file), Buttons::Ok, Icon::Warning);
    return false;
}

bool layoutEntroPagina(const LayoutSection &layout, draw::TwSize pagina, const EngineProfile &profile)
{
    const auto v = valoreFuoriPagina(layout, pagina, profile);
    if (v)
        msgBox(messaggioValoreFuoriPagina(layout, *v));
    return !v;
}

} // namespace tz::labels
