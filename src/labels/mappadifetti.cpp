/*
 * Draws the defect map of a piece: metres run down the page, the piece's width runs across, and
 * defects are boxes with notes beside them and a legend reading upward. A profile gives the
 * measures and switches, and DatiMappa gives the rows. disegnaMappa checks the data, derives the
 * two scales, then walks the rows in order, remembering the last height used so that texts do not
 * overlap. It closes the outline and writes the legend last. Legend lines that do not fit go on a
 * further page or back to the caller, depending on the profile.
 */
#include "mappadifetti.h"

#include "labeldata.h"
#include "quality/rigadifetto.h"

#include "core/dizionario.h"

#include <QColor>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using tz::draw::Canvas;
using tz::draw::TwPoint;
using tz::draw::TwRect;

namespace tz::labels {

namespace {

// The outline turns dark grey from the first width measurement on.
const QColor mappaGrigio(30, 30, 30);
// Boxes are filled with the button face of the old workstations.
const QColor mappaFacciaPulsante(240, 240, 240);
// Character height of the upward legend, and spacing of the hatch lines.
constexpr int mappaAltezzaLegenda = 140;
constexpr int mappaPassoTratteggio = 120;
constexpr int mappaPassoLegenda = 150;

// Rounds to the nearest whole unit; in the default rounding mode a half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int mappaTw(double v) { return int(std::nearbyint(v)); }

// Tells measurement rows, which get a note, from defects, which get a box. With skewMisure off,
// STF, STS and SPA rows are drawn as defects. disegnaMappa handles ALT before it asks.
bool mappaMisura(const ProfiloMappa &p, const QString &codice)
{
    if (codice == u"ALT"_s || codice == u"RAP"_s)
        return true;
    return p.skewMisure && (codice == u"STF"_s || codice == u"STS"_s || codice == u"SPA"_s);
}

QString mappaDidascaliaLegenda(int lingua)
{
    // Any number other than 1, 2 and 3 gives the Italian caption; disegnaMappa passes 0 when the
    // profile's captions do not follow the language.
    switch (lingua) {
    case 1: return u"Legend: "_s;
    case 2: return u"Légende: "_s;
    case 3: return u"Legende: "_s;
    default: return u"Legenda: "_s;
    }
}

// Draws on the page with the picture's origin added, tagging each item.
class MappaPenna {
public:
    MappaPenna(Canvas &c, TwPoint origine) : c(c), o(origine) {}

    void tag(const QString &control) { c.setTag(u"MappaDifetti"_s, control); }
    void linea(double x1, double y1, double x2, double y2)
    {
        // Each end is rounded before the origin is added, so two lines given the same end meet
        // exactly.
        c.line({o.x + mappaTw(x1), o.y + mappaTw(y1)}, {o.x + mappaTw(x2), o.y + mappaTw(y2)});
    }
    // A text with its top-left corner at (x, y), on one line. Texts stay
    // black: the outline colour is the lines' own.
    void testo(double x, double y, const QString &t)
    {
        c.setColor(Qt::black);
        c.text(TwRect{o.x + mappaTw(x), o.y + mappaTw(y), 6000, 200}, t, tz::draw::Align::Left, false);
        // Without this the lines drawn after a note would lose the colour set by colore().
        c.setColor(coloreCorrente);
    }
    // A line of text reading upward from (x, y), its cell to the right.
    void testoInSu(Canvas &canvas, int x, int y, const QString &t) const
    {
        // Takes page coordinates: the origin is not added here, so callers add it themselves. The
        // cell reaches from the top of the page down to y, and the caller must already have turned
        // the text.
        canvas.text(TwRect{x, 0, 200, y}, t, tz::draw::Align::Left, false);
    }
    void box(double x1, double y1, double x2, double y2, bool tratteggio)
    {
        // The corners may come in either order. Position and size are rounded apart, so the right
        // edge can differ by one from the rounded corner: from 10.4 to 15.8 gives left 10 and
        // width 5.
        const TwRect r{o.x + mappaTw(std::min(x1, x2)), o.y + mappaTw(std::min(y1, y2)),
                       mappaTw(std::abs(x2 - x1)), mappaTw(std::abs(y2 - y1))};
        if (!tratteggio) {
            c.setFill(mappaFacciaPulsante);
            c.rect(r);
            c.setFill(QColor());
            return;
        }
        c.setFill(QColor());
        c.rect(r);
        // Diagonal cross hatch, the pattern anchored to the page as a brush is.
        const QColor prima = coloreCorrente;
        c.setColor(Qt::black);
        if (r.width > 0 && r.height > 0) {
            const int passo = mappaPassoTratteggio;
            // Lines x - y = k (falling) and x + y = k (rising), clipped to the box.
            for (int verso = 0; verso < 2; ++verso) {
                // On a box x - y is smallest at the bottom left corner and largest at the top
                // right, and x + y grows from top left to bottom right. Lines with k outside this
                // range cannot touch the box.
                const int kMin = verso == 0 ? r.left - r.bottom() : r.left + r.top;
                const int kMax = verso == 0 ? r.right() - r.top : r.right() + r.bottom();
                // Starts at the first multiple of the step not below kMin: 250 gives 360 and -250
                // gives -240. The division is done in double because a whole-number one would cut
                // 250 / 120 to 2 and start at 240, outside the range.
                int k = int(std::ceil(double(kMin) / passo)) * passo;
                for (; k <= kMax; k += passo) {
                    std::vector<TwPoint> punti;
                    // Keeps a crossing only when it lies on the box, and only once, since a line
                    // through a corner meets two edges at the same point.
                    auto aggiungi = [&](int x, int y) {
                        if (x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom()
                            && std::find(punti.begin(), punti.end(), TwPoint{x, y}) == punti.end())
                            punti.push_back({x, y});
                    };
                    if (verso == 0) {
                        // Crosses the line with the four edges in turn. For a box from (0, 0) to
                        // (240, 120) and k = 120, the left edge gives (0, -120), which is outside,
                        // the right edge (240, 120), the top (120, 0), and the bottom (240, 120)
                        // again, so two points remain.
                        aggiungi(r.left, r.left - k);
                        aggiungi(r.right(), r.right() - k);
                        aggiungi(r.top + k, r.top);
                        aggiungi(r.bottom() + k, r.bottom());
                    } else {
                        aggiungi(r.left, k - r.left);
                        aggiungi(r.right(), k - r.right());
                        aggiungi(k - r.top, r.top);
                        aggiungi(k - r.bottom(), r.bottom());
                    }
                    // A single point means that the line only touches a corner.
                    if (punti.size() >= 2)
                        c.line(punti[0], punti[1]);
                }
            }
        }
        c.setColor(prima);
    }
    void colore(const QColor &col)
    {
        // Remembered so that testo() and the hatching can switch to black and come back; a colour
        // set straight on the canvas would be lost after the next text.
        coloreCorrente = col;
        c.setColor(col);
    }

    Canvas &c;
    TwPoint o;
    QColor coloreCorrente = Qt::black;
};

} // namespace

// ---------------------------------------------------------------- profiles

SorgenteMappa sorgenteMappaDaEtichetta(const LabelData &d, int indiceLingua)
{
    // Ties the label's field numbers to the map's inputs, so a field that changes its number must
    // change here too.
    SorgenteMappa s;
    s.dispo = d.campo(0);
    s.articolo = d.campo(4);
    s.progressivo = d.campo(10);
    s.metriLordi = d.campo(11);
    s.altezzaPezza = d.campo(28);
    s.altezzaTotale = d.campo(59);
    s.altezzaUtile1 = d.campo(55);
    s.altezzaUtile2 = d.campo(36);
    s.numeroPezza = d.campo(41);
    s.idCorto = d.campo(67);
    s.legenda = d.legenda;
    s.legenda2 = d.legenda2;
    s.indiceLingua = indiceLingua;
    s.idPezza = idPezzaPostazione(&s.idPezzaIlleggibile);
    return s;
}

namespace profili {

const ProfiloMappa &stazione()
{
    // The defaults of ProfiloMappa with only a name added. The Italian, reduced and office
    // profiles copy this one, so a change here reaches them and the translated one as well.
    static const ProfiloMappa p = [] {
        ProfiloMappa m;
        m.nome = u"MappaDifetti"_s;
        return m;
    }();
    return p;
}

const ProfiloMappa &stazioneItaliana()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazione();
        m.nome = u"MappaDifettiItaliana"_s;
        m.didascalieLingua = false;
        // Percentages are written "2%" here instead of "2 %".
        m.spazioPercento = false;
        return m;
    }();
    return p;
}

const ProfiloMappa &stazioneTradotta()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazioneItaliana();
        m.nome = u"MappaDifettiTradotta"_s;
        // Sizes go through Traduci with the data's column, while the captions stay Italian as in
        // the profile copied.
        m.taglieTradotte = true;
        m.legendaItaliana = true;
        return m;
    }();
    return p;
}

const ProfiloMappa &stazioneRidotta()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazione();
        m.nome = u"MappaDifettiRidotta"_s;
        m.origine = {10, 10};
        m.y0 = 100;
        m.lunghezza = 7000;
        m.fotoLarghezza = 4050;
        m.fotoAltezza = 7250;
        // Leaves room for one legend line: 3900 + 140 = 4040 is within the picture's 4050, while a
        // second line at 4050 would end at 4190 and goes to the continuation.
        m.xLegenda = 3900;
        m.yLegenda = 7100;
        m.yLegendaSeguito = 7100;
        // With 0 the entries are not split by count, so they run on in one line up to the
        // character limit, if there is one.
        m.vociPerRiga = 0;
        m.legendaVuota = true;
        m.didascalieLingua = false;
        m.intestazione = false;
        m.skewMisure = false;
        m.daSinistra = true;
        m.tratteggio = true;
        m.saltaSeguito = true;
        m.xInizio = true;
        m.larghezzaInAlto = true;
        m.taglieTradotte = true;
        m.legendaItaliana = true;
        return m;
    }();
    return p;
}

const ProfiloMappa &stazioneOK()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m;
        m.nome = u"MappaDifettiOK"_s;
        m.y0 = 2700;
        m.lunghezza = 5150;
        m.larghezza = 4100;
        m.fotoLarghezza = 5500;
        m.fotoAltezza = 8000;
        m.xMetri = 100;
        m.xCodici = 4630;
        // Three legend lines fit: the third ends at 5020 + 300 + 140 = 5460, within 5500, and the
        // fourth would end at 5610.
        m.xLegenda = 5020;
        m.yLegenda = 7850;
        m.yLegendaSeguito = 7350;
        m.caratteriPerRiga = 65;
        m.didascalieLingua = false;
        m.intestazione = false;
        m.legendaItaliana = true;
        // With this off, disegnaMappa neither prints the legend's continuation nor ends the
        // document: the lines left over stay in the outcome for the caller to print. The office OK
        // and A4 profiles inherit this.
        m.chiudeDocumento = false;
        return m;
    }();
    return p;
}

const ProfiloMappa &ufficio()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazione();
        m.nome = u"cmdMappa_Click"_s;
        return m;
    }();
    return p;
}

const ProfiloMappa &ufficioOK()
{
    // Only the name differs from the station's profile, so a change to stazioneOK() changes this
    // map too.
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazioneOK();
        m.nome = u"StampaMappaOK"_s;
        return m;
    }();
    return p;
}

const ProfiloMappa &ufficioA4()
{
    static const ProfiloMappa p = [] {
        ProfiloMappa m = stazioneOK();
        m.nome = u"StampaMappaA4"_s;
        m.x0 = 5400;
        m.y0 = 1000;
        // The outline ends at 1000 + 11000 = 12000, just inside the picture's height of 12150.
        m.lunghezza = 11000;
        m.larghezza = 4600;
        m.fotoLarghezza = 10900;
        m.fotoAltezza = 12150;
        m.xMetri = 4900;
        m.xNotaAltezza = 6300;
        m.xNota = 6800;
        m.xCodici = 10030;
        m.xLegenda = 10420;
        m.yLegenda = 12000;
        m.yLegendaSeguito = 11500;
        // 0 takes away the limit of 65 characters inherited from stazioneOK().
        m.caratteriPerRiga = 0;
        return m;
    }();
    return p;
}

} // namespace profili

// ---------------------------------------------------------------- geometry

double quattroDecimali(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

namespace {

// A component mark (COM) keeps its number where a defect keeps its
// to-metres: it has no end along the piece. The defect list's own rule.
bool mappaSenzaFine(const RigaMappa &r)
{
    // The type is asked of a temporary row that is given the code alone, so the metres and widths
    // of the map's row have no part in the answer.
    tz::RigaDifetto riga;
    riga.codice = r.codice;
    return r.senzaA || riga.tipo() == TipoRiga::Componente;
}

} // namespace

// Turns a defect row into a box measured from the outline's top left corner, which the caller
// adds. kx is map units per unit of width, ky map units per metre.
SegnoDifetto segnoDifetto(const ProfiloMappa &p, const DatiMappa &d, const RigaMappa &r, double kx, double ky)
{
    const double W = d.larghezza, a = r.difOrda, b = r.difOra;
    // A defect whose end equals one of the usable widths is taken to run to the full width. With W
    // = 150, a usable width of 145 and a defect from 100 to 145, the mark is 50 wide before
    // scaling, not 45. A usable width of 0 does not count.
    const bool fino = (b == d.larghezzaUtile1 && d.larghezzaUtile1 > 0)
                      || (b == d.larghezzaUtile2 && d.larghezzaUtile2 > 0);
    double s = quattroDecimali(fino ? (W - a) * kx : (b - a) * kx);
    if (r.tipo == 0) {
        // A type 0 mark is widened to at least 30 so that it can be seen.
        if (s > 0 && s < 30)
            s = 30;
        // No start and no extent across the piece means that the whole width is marked.
        if (a == 0 && s == 0)
            s = quattroDecimali(W * kx);
        // A start without an extent, such as 40 to 40, becomes a mark 30 wide at that place.
        if (a > 0 && s == 0)
            s = 30;
    } else {
        if (a == 0 && s == 0)
            s = quattroDecimali(W * kx);
        if (s > 0 && s < 100)
            s = 1;
    }
    // Unless the profile counts from the left, the map is mirrored. With W = 150, kx = 20 and a
    // defect from 10 to 30, s is 400 and the box starts at 2800 - 400 = 2400; counted from the
    // left it starts at 200.
    double o = p.daSinistra ? quattroDecimali(a * kx) : quattroDecimali((W - a) * kx) - s;
    // A thin line at 0 would fall on the outline's left side, so it is moved in to 50.
    if (r.tipo != 0 && s == 1 && o == 0)
        o = 50;
    SegnoDifetto m;
    m.x = o;
    m.larghezza = s;
    m.y1 = quattroDecimali(r.daMetri * ky);
    // A defect stored without its end, or a component mark, stands at its start.
    m.y2 = mappaSenzaFine(r) ? m.y1 : quattroDecimali(r.aMetri * ky);
    // Adds 80 rather than raising to 80: a mark 20 high becomes 100 high. disegnaMappa relies on
    // the same 80 to recognise a mark that carries on another.
    if (r.tipo == 1 && m.y2 - m.y1 < 80)
        m.y2 += 80;
    return m;
}

QString etichettaCodice(const RigaMappa &r, bool tagliaX, int colonnaTaglia)
{
    QString codice = r.codice.trimmed();
    // Takes the back-side sign off an X code, answering the lookup with the row's full code, and
    // keeps at most three characters.
    if (tagliaX && codice.startsWith(u'X'))
        codice = codiceSenzaSegnoRetro(codice, [&r](const QString &) { return r.codiceIntero; }).codice.left(3);
    QString taglia = r.dimensione.trimmed();
    // Replaced before the translation, so Traduci receives the letter and not the sign.
    if (taglia == u"+"_s)
        taglia = u"C"_s;
    // Column 1 means the size as stored; any other column is translated.
    if (colonnaTaglia != 1)
        taglia = Traduci(int16_t(colonnaTaglia), taglia);
    return codice + taglia;
}

// Joins the entries into lines, each entry followed by "; ", with the caption on the first line
// only. With two per line, A, B and C give "Legenda: A; B; " and "C; ".
QStringList righeLegenda(const QString &didascalia, const QStringList &voci, int perRiga, int caratteri,
                         bool ancheVuota)
{
    QStringList righe;
    auto scrivi = [&](const QString &riga) {
        // A limit of 0 or less means no limit. The cut is by characters, not words: 150 characters
        // with a limit of 65 give lines of 65, 65 and 20.
        if (caratteri <= 0 || riga.size() <= caratteri) {
            righe << riga;
            return;
        }
        // A line too long goes on in the next line: no entry is lost.
        for (qsizetype i = 0; i < riga.size(); i += caratteri)
            righe << riga.mid(i, caratteri);
    };
    if (voci.isEmpty()) {
        if (ancheVuota)
            scrivi(didascalia);
        return righe;
    }
    QString riga = didascalia;
    int inRiga = 0;
    for (const QString &v : voci) {
        riga += v + u"; "_s;
        if (perRiga > 0 && ++inRiga == perRiga) {
            scrivi(riga);
            riga.clear();
            inRiga = 0;
        }
    }
    // When the last entry has just filled a line, that line is already written, and writing again
    // would add an empty one.
    if (perRiga <= 0 || inRiga > 0)
        scrivi(riga);
    return righe;
}

// A divisor of 0 or less counts as 1, which leaves lengths unchanged and avoids a division by 0 in
// the row's scale.
double divisoreMappa(double mappaDivDL) { return mappaDivDL > 0 ? mappaDivDL : 1.0; }

ScalaRigaEtichetta scalaRigaMappaEtichetta(double altezzaCornice, double larghezzaCornice, double metriLordi,
                                           double larghezzaRiferimento, double mappaDivDL, double da, double a,
                                           double daOrdito, double aOrdito)
{
    ScalaRigaEtichetta r;
    // The true length, not reduced by the divisor, and set even when the row turns out not valid.
    r.lunghezza = quattroDecimali(a - da);
    if (metriLordi <= 0)
        return r;
    r.valida = true;
    r.s = altezzaCornice * da / metriLordi;
    // Only the length is divided; the start stays in place. With a frame 2000 high, 100 metres, a
    // row from 20 to 30 and a divisor of 2, s is 400 and e is 2000 * 25 / 100 = 500.
    r.e = altezzaCornice * (da + (a - da) / divisoreMappa(mappaDivDL)) / metriLordi;
    // Without a reference width the row is still valid, but xa and xb keep their initial values.
    if (larghezzaRiferimento > 0) {
        r.xa = larghezzaCornice * daOrdito / larghezzaRiferimento;
        r.xb = larghezzaCornice * aOrdito / larghezzaRiferimento;
    }
    return r;
}

// ---------------------------------------------------------------- drawing

void disegnaSeguitoMappa(Canvas &canvas, const std::vector<LineaLegenda> &righe, const ProfiloMappa &profilo)
{
    if (righe.empty())
        return;
    // Continues on the size of the current page, or on A4 when no page is open yet.
    const tz::draw::TwSize carta = canvas.paper().width > 0 ? canvas.paper() : tz::draw::A4Portrait;
    canvas.newPage(carta);
    canvas.setTag(u"MappaDifetti"_s, u"seguito"_s);
    canvas.setColor(Qt::black);
    canvas.setFont(tz::draw::FontSpec{u"Tahoma"_s, 7});
    canvas.setTextAngle(900);
    // The lines are laid out again from the profile's legend position; the point stored with each
    // line is not used.
    const int x0 = profilo.origine.x + profilo.xLegenda;
    const int y = profilo.origine.y + profilo.yLegenda;
    int x = x0;
    MappaPenna penna(canvas, {});
    for (const LineaLegenda &l : righe) {
        // The first line of a page is placed whatever the paper's width, so a narrow paper does
        // not get a blank page before it.
        if (x != x0 && x + mappaAltezzaLegenda > carta.width) {
            canvas.newPage(carta);
            x = x0;
        }
        penna.testoInSu(canvas, x, y, l.testo);
        x += mappaPassoLegenda;
    }
    canvas.setTextAngle(0);
}

MappaEsito esitoDeiDati(const DatiMappa &d)
{
    MappaEsito esito;
    // A piece without a positive progressive number gets no map and no message, unlike the two
    // cases below. Passing all three checks also ensures that disegnaMappa does not divide by 0.
    if (d.progressivo <= 0)
        return esito;
    if (d.larghezza <= 0) {
        esito.stato = StatoMappa::SenzaLarghezza;
        esito.messaggio = u"Mappa difetti non stampata: la pezza non ha larghezza"_s;
        return esito;
    }
    if (d.metriLordi <= 0) {
        esito.stato = StatoMappa::SenzaLunghezza;
        esito.messaggio = u"Mappa difetti non stampata: la pezza non ha metri lordi"_s;
        return esito;
    }
    esito.stato = StatoMappa::Disegnata;
    return esito;
}

MappaEsito disegnaMappa(Canvas &canvas, const DatiMappa &d, const ProfiloMappa &p)
{
    MappaEsito esito = esitoDeiDati(d);
    if (!esito.drawn())
        return esito;
    // Map units per metre and per unit of width: a length of 5150 for 103 metres gives 50 a metre.
    const double ky = p.lunghezza / d.metriLordi;
    const double kx = p.larghezza / d.larghezza;
    const int lingua = p.didascalieLingua ? d.lingua : 0;

    if (canvas.paper().width <= 0)
        canvas.newPage(tz::draw::A4Portrait);
    // The map used to be drawn on a picture of its own: the label drawn
    // after it finds the surface's font and turn as it left them.
    const tz::draw::FontSpec fontPrima = canvas.font();
    const int angoloPrima = canvas.textAngle();
    const tz::draw::FontSpec fontMappa{u"Tahoma"_s, 7};
    canvas.setFont(fontMappa);
    canvas.setTextAngle(0);
    canvas.setPenWidth(1);
    canvas.setPenStyle(0);
    MappaPenna pen(canvas, p.origine);

    // The picture is opaque: white under the whole map.
    pen.tag(u"sfondo"_s);
    // Has to come first, since it covers whatever already stands in that area.
    canvas.fillRect(TwRect{p.origine.x, p.origine.y, p.fotoLarghezza, p.fotoAltezza}, Qt::white);

    const double X0 = p.x0, Y0 = p.y0;
    pen.colore(Qt::black);
    pen.tag(u"cornice"_s);
    // Only the left and top sides are drawn here. The right side follows the width readings, and
    // the bottom is drawn after the rows.
    pen.linea(X0, Y0, X0, Y0 + p.lunghezza);
    pen.linea(X0, Y0, X0 + p.larghezza, Y0);

    // The negative start leaves the first note at its true height.
    double ultima = -1000;                     // last note (or defect end) along the length
    // Starting at the full width gives a straight right side when there are no width readings.
    double px = p.larghezza, py = 0;           // last point of the width profile
    QString ultimoCodice;
    const QString percento = p.spazioPercento ? u" %"_s : u"%"_s;
    const int colTaglia = p.taglieTradotte ? d.colonnaTaglia : 1;

    // Keeps notes at least 100 apart and remembers the moved height, so shifts add up: 300, 340
    // and 450 become 300, 400 and 500. A row further back than the last one is also placed after
    // it, so the rows are expected in order of metre.
    auto spaziata = [&](double metro) {
        double y = quattroDecimali(metro * ky);
        if (ultima > 0 && y - ultima < 100)
            y = ultima + 100;
        ultima = y;
        return y;
    };

    for (const RigaMappa &r : d.righe) {
        // A row stored without its from-metre has no place along the piece:
        // at metre 0 it would show what nobody found there, and it pushes
        // no note.
        if (r.senzaDa)
            continue;
        if (r.codice == u"ALT"_s) {
            pen.colore(mappaGrigio);
            const double y = spaziata(r.daMetri);
            // A reading without its value is no width of 0: the outline
            // goes on from the last width read.
            if (!r.senzaA) {
                // In an ALT row aMetri holds the measured width, so it is scaled with kx. The
                // outline bends at the note's height, which may have been moved down.
                const double w = quattroDecimali(r.aMetri * kx);
                pen.tag(u"profilo"_s);
                pen.linea(X0 + px, Y0 + py, X0 + w, Y0 + y);
                px = w;
                py = y;
            }
            pen.tag(u"metri"_s);
            pen.testo(p.xMetri, Y0 + y - 50, r.daTesto);
            pen.tag(u"nota"_s);
            pen.testo(p.xNotaAltezza, Y0 + y - 50, u"<------------------H:"_s + r.aTesto + u"------------------->"_s);
            continue;
        }
        if (mappaMisura(p, r.codice)) {
            const double y = spaziata(r.daMetri);
            pen.tag(u"metri"_s);
            pen.testo(p.xMetri, Y0 + y - 50, r.daTesto);
            pen.tag(u"nota"_s);
            // RAP shows its bare value; the other codes that reach this point are percentages.
            pen.testo(p.xNota, Y0 + y - 50,
                      r.codice == u"RAP"_s ? u"Rap:"_s + r.aTesto : r.codice + u":"_s + r.aTesto + percento);
            continue;
        }
        SegnoDifetto m = segnoDifetto(p, d, r, kx, ky);
        bool testi = true;
        if (p.saltaSeguito) {
            // A mark that carries on the previous one of the same code is drawn
            // without texts; any other mark too close below is moved down.
            double ys = quattroDecimali(r.daMetri * ky);
            if (ultima > 0 && ys - ultima < 100) {
                // A mark carries on the previous one when it starts exactly where that ended. A
                // short type 1 mark was lengthened by 80, so a second one at the same start is
                // recognised by adding 80 again.
                const bool segue = r.codice == ultimoCodice
                                   && ((r.tipo != 1 && ys == ultima) || (r.tipo == 1 && ys + 80 == ultima));
                if (segue)
                    testi = false;
                else
                    ys = ultima + 100;
            }
            double fine = mappaSenzaFine(r) ? ys : quattroDecimali(r.aMetri * ky);
            ultimoCodice = r.codice;
            // A mark moved down may now start beyond its own end; it then gets no height instead
            // of a negative one.
            if (fine < ys)
                fine = ys;
            if (r.tipo == 1 && fine - ys < 80)
                fine += 80;
            // Only the heights are replaced; the place and extent across stay as segnoDifetto gave
            // them.
            m.y1 = ys;
            m.y2 = fine;
        }
        // The end is remembered, not the start, so the next note is kept clear of the whole box.
        ultima = m.y2;
        pen.tag(u"difetto"_s);
        pen.box(X0 + m.x, Y0 + m.y1, X0 + m.x + m.larghezza, Y0 + m.y2, p.tratteggio);
        if (!testi)
            continue;
        pen.tag(u"metri"_s);
        pen.testo(p.xMetri, Y0 + m.y1 - 50, r.daTesto);
        // Only a mark higher than 100 gets texts at its end too; on a shorter one they would run
        // into those at the start.
        if (m.y2 - m.y1 > 100) {
            pen.testo(p.xMetri, Y0 + m.y2 - 50, r.aTesto);
            pen.tag(u"codice"_s);
            // The X is taken off at one end only: at the start when xInizio is set, otherwise at
            // the end.
            pen.testo(p.xCodici, Y0 + m.y2 - 50, etichettaCodice(r, !p.xInizio, colTaglia));
        }
        pen.tag(u"codice"_s);
        pen.testo(p.xCodici, Y0 + m.y1 - 50, etichettaCodice(r, p.xInizio, colTaglia));
    }

    const double e = quattroDecimali(d.metriLordi * ky);
    pen.tag(u"profilo"_s);
    // Carries the last width read down to the end of the piece, then closes the outline along the
    // bottom.
    pen.linea(X0 + px, Y0 + py, X0 + px, Y0 + e);
    pen.linea(X0, Y0 + e, X0 + px, Y0 + e);
    pen.tag(u"metri"_s);
    pen.testo(p.xMetri, Y0 - 50, u"0 mt"_s);
    if (p.larghezzaInAlto)
        pen.testo(p.xCodici, Y0 - 50, d.larghezzaTesto);
    pen.testo(p.xMetri, Y0 + p.lunghezza - 50, d.metriLordiTesto);

    // Legend, upward along the right side; lines past the picture's right
    // edge are kept for the continuation page.
    pen.tag(u"legenda"_s);
    canvas.setColor(Qt::black);
    canvas.setFont(tz::draw::FontSpec{u"Tahoma"_s, 7});
    canvas.setTextAngle(900);
    const QStringList righe =
        righeLegenda(mappaDidascaliaLegenda(lingua), d.legenda, p.vociPerRiga, p.caratteriPerRiga, p.legendaVuota);
    for (int i = 0; i < righe.size(); ++i) {
        const int x = p.xLegenda + mappaPassoLegenda * i;
        // The first line, which holds the caption, can start at a different height from the lines
        // after it.
        const int y = i == 0 ? p.yLegenda : p.yLegendaSeguito;
        const TwPoint inizio{p.origine.x + x, p.origine.y + y};
        // The picture's width counts from its own left edge, so x is compared before the origin is
        // added.
        if (x + mappaAltezzaLegenda > p.fotoLarghezza)
            esito.seguito.push_back({inizio, righe[i]});
        else
            pen.testoInSu(canvas, inizio.x, inizio.y, righe[i]);
    }
    canvas.setTextAngle(0);

    if (p.intestazione) {
        const QString art = lingua == 3 ? u"Artikel:"_s : (lingua == 1 || lingua == 2) ? u"Article:"_s : u"Articolo:"_s;
        const QString pez = lingua == 3 ? u"Stuck N.:"_s : (lingua == 1 || lingua == 2) ? u"Piece N."_s : u"Pezza:"_s;
        pen.tag(u"intestazione"_s);
        tz::draw::FontSpec f = fontMappa;
        canvas.setFont(f);
        // Heading positions count from the picture's corner, not from the outline's.
        pen.testo(500, 0, art);
        pen.testo(500, 150, pez);
        f.bold = true;
        canvas.setFont(f);
        pen.testo(1300, 0, d.articolo);
        pen.testo(1300, 150, d.pezza);
    }
    canvas.setFont(fontPrima);
    canvas.setTextAngle(angoloPrima);
    // Colour, fill and pen width go back to fixed values, while the font and text angle above get
    // back what they had before the map.
    canvas.setColor(Qt::black);
    canvas.setFill(QColor());
    canvas.setPenWidth(1);
    canvas.setTag(QString());

    // The continuation must be printed before the document ends. It is then cleared, so a caller
    // that prints what is left over does not print it twice.
    if (p.chiudeDocumento) {
        disegnaSeguitoMappa(canvas, esito.seguito, p);
        esito.seguito.clear();
        canvas.endDocument();
    }
    return esito;
}

} // namespace tz::labels
