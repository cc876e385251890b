// The defect map drawn on the label itself: a band of the layout where
// each defect row of the first block is a mark at its metre, with the
// metre labels, the piece's size and the map's caption; the marks that do
// not fit are drawn on the page after (see labelengineparts.h).
#include "labelengine.h"
#include "labelengineparts.h"
#include "mappadifetti.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/testi.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tz::labels::detail {

using namespace Qt::StringLiterals;

namespace {

void lblengSizeWidth(const LayoutSection &lay, PrinterObject &p, const QString &taglia)
{
    static const QString chiavi[] = {u"MappaLnP"_s, u"MappaLnM"_s, u"MappaLnG"_s, u"MappaLnS"_s};
    if (const int rango = lblengRangoTaglia(taglia); rango > 0)
        p.setDrawWidth(lay.number(chiavi[rango - 1]));
}

QString lblengMapDescription(const EngineProfile &prof, const LayoutSection &lay, const LabelData &data,
                              const RigaDifetto &r, bool *found)
{
    bool def = false;
    const QString desc = lblengDescription(data, r.codiceRicerca, false, found, &def, prof.ultimaLinguaMappa);
    if (!*found)
        return {};
    // A component mark has no size and no extent: its to-column is its
    // number, not a metre.
    if ((lay.text(u"MappaStGr"_s) == u"SI") == prof.mappaStGrSoloDescrizione || r.componente)
        return desc;
    // No length from a metre the row does not have.
    const double len = r.da.isEmpty() || r.a.isEmpty() ? 0.0 : roundDecimal(valoreRiga(r.a) - valoreRiga(r.da), 4);
    QString s = desc + u" ("_s + r.taglia;
    if (len > 0)
        s += u" - "_s + regional::numberText(len);
    return s + u")"_s;
}

// A field of the piece as the operator typed it: a keypad point is the
// decimal comma ("100.5" is 100,5, as the grading reads it, not 1005); a
// field that is no number reads 0.
double lblengField(const LabelData &data, int n)
{
    return regional::readTypedNumber(data.campo(n)).value_or(0.0);
}

double lblengWidthRef(const EngineProfile &prof, const LabelData &data)
{
    const double w55 = lblengField(data, 55);
    if (prof.larghezzaMappaSoloCampo55 || w55 > 0)
        return w55;
    for (double v : {data.primaLarghezza, lblengField(data, 2), lblengField(data, 36)})
        if (v != 0)
            return v;
    return 140;
}

// The metre of a row beside the map: left of it under MappaNumer "sx".
void lblengMetreLabel(const LayoutSection &lay, PrinterObject &p, const LblengMap &m, bool sx, double y,
                      const QString &metre)
{
    if (sx)
        lblengPrintAt(p, m.x1 - lay.number(u"MappaIntSx"_s), y, metre);
    else
        lblengPrintAt(p, m.x2 + m.sca, y, metre);
}

// A measure row as a point of the measure line at the height of its metre,
// scaled across by the declared width (field 18): the measure line's width
// taken first, then the line from the previous point, MappaDescAlt with the
// value beside it and the metre at its height, or at metreY when given (the
// rows listed on a continuation page). Without a piece length the row has
// no height and only a given metreY is printed; without a declared width
// there is no point, but the width is taken all the same, and the rows
// after it draw in it.
void lblengMeasurePoint(const LayoutSection &lay, PrinterObject &p, LblengMap &m, const RigaDifetto &r, bool sx,
                        std::optional<double> metreY = std::nullopt)
{
    p.setDrawWidth(larghezzaDueCaratteri(lay.number(u"MappaLnInt"_s)));
    std::optional<double> y;
    if (m.lm > 0 && !r.da.isEmpty())
        y = m.y1 + (m.y2 - m.y1) * valoreRiga(r.da) / m.lm;
    if (y && m.altDic > 0 && !r.a.isEmpty()) {
        const double x = m.x1 + (m.x2 - m.x1) * valoreRiga(r.a) / m.altDic;
        p.line(m.px, m.py, x, *y);
        m.px = x;
        m.py = *y;
    }
    if (y)
        lblengPrintAt(p, m.x1 + m.sca, *y, lay.text(u"MappaDescAlt"_s) + r.a);
    if (const auto at = metreY ? metreY : y)
        lblengMetreLabel(lay, p, m, sx, *at, r.da);
}

} // namespace

LblengMap lblengDrawMap(const EngineProfile &prof, const LayoutSection &lay, const LabelData &data, PrinterObject &p)
{
    LblengMap m;
    const QString font = lay.text(u"MappaFont"_s);
    if (!font.isEmpty())
        p.setFontName(font);
    if (lay.number(u"MappaFontDim"_s) > 0)
        p.setFontSize(lay.number(u"MappaFontDim"_s));
    p.setDrawWidth(larghezzaDueCaratteri(lay.number(u"MappaLnEst"_s)));
    m.x1 = lay.whole(u"MappaX1"_s);
    m.y1 = lay.number(u"MappaY1"_s);
    m.x2 = lay.number(u"MappaX2"_s);
    m.y2 = lay.number(u"MappaY2"_s);
    m.intv = lay.number(u"MappaInt"_s);
    m.sca = lay.number(u"MappaSca"_s);
    m.scMin = prof.mappaSpaziata ? lay.number(u"MappScMin"_s) : 0.0;
    p.line(m.x1, m.y1, m.x1, m.y2);
    if (prof.cornicePienaMappa)
        p.line(m.x2, m.y1, m.x2, m.y2);
    p.line(m.x1, m.y1, m.x2, m.y1);
    p.line(m.x1, m.y2, m.x2, m.y2);
    lblengPrintAt(p, m.x2 + m.sca, m.y1 - m.intv, u"0"_s);
    lblengPrintAt(p, m.x2 + m.sca, m.y2 - m.intv, data.campo(11));
    m.w = lblengWidthRef(prof, data);
    m.lm = lblengField(data, 11);
    m.altDic = lblengField(data, 18);
    m.px = m.x2;
    m.py = m.y1;

    const QString lungText = prof.mappaSpaziata ? lay.text(u"LungPagMap"_s).trimmed() : QString();
    const double lung = val(lungText);
    const double divDL = lay.number(u"MappaDivDL"_s);
    const bool sx = lay.text(u"MappaNumer"_s) == u"sx";
    const double h = m.y2 - m.y1, wid = m.x2 - m.x1;
    double P = 0;
    for (qsizetype k = 0; k < data.righeDifetti.size(); ++k) {
        if (!lungText.isEmpty() && P >= lung) {
            if (m.firstLeft == 0)
                m.firstLeft = int(k + 1);
            continue;
        }
        const RigaDifetto r = lblengLeggi(prof, data, data.righeDifetti[k]);
        const double da = valoreRiga(r.da), a = valoreRiga(r.a);
        if (r.misura && prof.misureAlMetro) {
            // A point of the measure line at the height of its metre: no
            // label of its own, so it neither pushes nor is pushed.
            lblengMeasurePoint(lay, p, m, r, sx);
            continue;
        }
        // A row without its from-metre (a blank column: a Null stored
        // metre) has no height on the map; at metre 0 it would stand where
        // nothing was found. The table still lists it.
        if (r.da.isEmpty())
            continue;
        // A row without its to-metre stands at its start, as on the fixed
        // maps: read as metre 0, its band ran back up the map, no line drawn.
        // A component mark stands at its metre alone: the number it keeps
        // in the to-column would draw a band down to that metre.
        const double fine = r.a.isEmpty() || r.componente ? da : a;
        // The same scale as the fixed maps: one rule for every map of a piece.
        const ScalaRigaEtichetta sc = scalaRigaMappaEtichetta(h, wid, m.lm, m.w, divDL, da, fine,
                                                              valoreRiga(r.inizioAltezza), valoreRiga(r.fineAltezza));
        const bool scaled = sc.valida;
        double s = sc.s;
        double e = sc.e;
        const double xa = sc.xa;
        const double xb = sc.xb;
        double t = m.y1 + s - m.intv;
        if (prof.mappaSpaziata && t < P + m.scMin)
            t = P + m.scMin;
        P = t;
        auto metreLabel = [&](const QString &mark) {
            // A profile without the back-side mark writes the metre alone,
            // with no blank left for a mark.
            if (prof.codiceComeScritto || !prof.segnoRetro)
                lblengMetreLabel(lay, p, m, sx, t, r.da);
            else if (sx)
                lblengPrintAt(p, m.x1 - lay.number(u"MappaIntSx"_s), t, (mark + u" "_s + r.da).trimmed());
            else
                lblengPrintAt(p, m.x2 + m.sca, t, r.da + u" "_s + mark);
        };
        if (r.tipoMisura == u"ALT") {
            p.setDrawWidth(larghezzaDueCaratteri(lay.number(u"MappaLnInt"_s)));
            const double scale = prof.profiloAltezzaSuRiferimento ? m.w : m.altDic;
            // A reading without its value is no width of 0.
            if (scale > 0 && !r.a.isEmpty()) {
                const double wx = wid * a / scale;
                p.line(m.px, m.py, m.x1 + wx, t);
                m.px = m.x1 + wx;
                m.py = t;
            }
            lblengPrintAt(p, m.x1 + m.sca, t, lay.text(u"MappaDescAlt"_s) + r.a);
            metreLabel({});
            continue;
        }
        if (r.misura) {
            lblengPrintAt(p, m.x1 + m.sca, t, lay.text(u"MappaDescRap"_s) + r.a);
            continue;
        }
        const double d = t - (m.y1 + s - m.intv);
        s += d;
        e += d;
        m.inizioDifetto = s;
        metreLabel(r.retro && prof.segnoRetro ? u"R"_s : QString());
        bool found = false;
        const QString desc = lblengMapDescription(prof, lay, data, r, &found);
        if (found)
            lblengPrintAt(p, m.x1 + m.sca, t, desc);
        if (!scaled)
            continue;
        lblengSizeWidth(lay, p, r.taglia);
        // One line per twip forms the band; a band never runs longer than
        // the map is high, whatever the values. The lines are counted, not
        // stepped along a coordinate: a start far out (a piece length near
        // 0) has no room for a step of 1.
        const double from = std::floor(s);
        const double span = std::min(std::floor(e) - from, std::floor(std::abs(h)));
        const qint64 lines = std::isfinite(span) && span >= 0 ? qint64(span) + 1 : 0;
        for (qint64 k = 0; k < lines; ++k) {
            const double y = from + double(k);
            if (xb - xa > 0)
                p.line(m.x1 + xa, m.y1 + y, m.x1 + xb, m.y1 + y);
            else
                p.line(m.x1, m.y1 + y, m.x2, m.y1 + y);
        }
    }
    p.setDrawWidth(larghezzaDueCaratteri(lay.number(u"MappaLnInt"_s)));
    p.line(m.px, m.py, m.px, m.y2);
    return m;
}

void lblengMapContinuation(const EngineProfile &prof, const LayoutSection &lay, const LabelData &data, PrinterObject &p,
                           LblengMap &m)
{
    const bool sx = lay.text(u"MappaNumer"_s) == u"sx";
    const double h = m.y2 - m.y1, wid = m.x2 - m.x1;
    int slot = 0;
    double inizio = m.inizioDifetto;
    for (qsizetype k = m.firstLeft - 1; k < data.righeDifetti.size(); ++k) {
        const RigaDifetto r = lblengLeggi(prof, data, data.righeDifetti[k]);
        // One slot per row, measure rows included; a row whose text or
        // stroke would fall past the page's foot starts a new page.
        ++slot;
        if (slot > 1 && double(slot) * m.scMin + std::max(p.lineHeight(), m.intv) > p.pageHeight()) {
            p.newPage();
            slot = 1;
        }
        const double yj = double(slot) * m.scMin;
        auto metreLabel = [&] { lblengMetreLabel(lay, p, m, sx, yj, r.da); };
        const double da = valoreRiga(r.da), a = valoreRiga(r.a);
        if (r.misura && prof.misureAlMetro) {
            std::optional<double> quota = yj;
            if (prof.metreMisuraAlDifettoSeguito)
                quota = inizio;
            else if (prof.metreMisuraAlPuntoSeguito)
                quota = std::nullopt;
            lblengMeasurePoint(lay, p, m, r, sx, quota);
            continue;
        }
        if (r.tipoMisura == u"ALT" || (r.misura && prof.misureSeguitoComeAlt)) {
            p.setDrawWidth(larghezzaDueCaratteri(lay.number(u"MappaLnInt"_s)));
            const double scale = prof.profiloAltezzaSuRiferimento ? m.w : m.altDic;
            // The reading stands at its metre on the map's scale; without a
            // width to scale it by it is written with no point of the profile.
            if (m.lm > 0 && !r.da.isEmpty()) {
                const double wy = m.y1 + h * da / m.lm;
                if (scale > 0 && !r.a.isEmpty()) {
                    const double wx = wid * a / scale;
                    p.line(m.px, m.py, m.x1 + wx, wy);
                    m.px = m.x1 + wx;
                    m.py = wy;
                }
                lblengPrintAt(p, m.x1 + m.sca, wy, lay.text(u"MappaDescAlt"_s) + r.a);
            }
            metreLabel();
            continue;
        }
        if (r.misura) {
            // Other measures read as on the map: their text and value.
            lblengPrintAt(p, m.x1 + m.sca, yj, lay.text(u"MappaDescRap"_s) + r.a);
            metreLabel();
            continue;
        }
        const double xa = m.w != 0 ? wid * valoreRiga(r.inizioAltezza) / m.w : 0;
        const double xb = m.w != 0 ? wid * valoreRiga(r.fineAltezza) / m.w : 0;
        metreLabel();
        inizio = yj;
        bool found = false;
        const QString desc = lblengMapDescription(prof, lay, data, r, &found);
        if (found)
            lblengPrintAt(p, m.x1 + m.sca, yj, desc);
        lblengSizeWidth(lay, p, r.taglia);
        if (xb - xa > 0)
            p.line(m.x1 + xa, yj + m.intv, m.x1 + xb, yj + m.intv);
        else
            p.line(m.x1, yj + m.intv, m.x2, yj + m.intv);
        p.CurrentX = m.x2;
        p.CurrentY = yj;
    }
}

} // namespace tz::labels::detail
