#include "mappadisegno.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "platform/report/controls.h"
#include "quality/rigadifetto.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tz::mappa {

namespace {

// Rows and limits of the map, twips of its surface.
constexpr double LunghezzaStriscia = 10450;
constexpr double ProfonditaStriscia = 1700;
constexpr double yBordo = 420;
constexpr double yFascia = 300, yFondoFascia = 2900;
constexpr double yMetri = 2581, yNotaAltezza = 2050, yNota = 1850, yCodici = 401;
constexpr double distanzaNote = 120;

const QColor GrigioLinea(30, 30, 30);
// The system's button face, the inside of every defect box.
const QColor FacciaPulsante(240, 240, 240);

double valore(const DbValue &v) { return NullInValuta(v).toDouble(); }

// A position far off the map (a metre mistyped on a short piece: metre
// 411002 of a 1 m piece lies 4.3 thousand million twips along) is held
// within the range of a twip, so that it stays off the map rather than
// wrapping round into the middle of it.
draw::Tw tw(double v)
{
    constexpr double limite = double(1 << 29); // a box between the two ends still fits
    return draw::Tw(std::lround(std::clamp(v, -limite, limite)));
}

QColor coloreSfondo(int livello)
{
    switch (livello) {
    case 1: return QColor(200, 200, 200);
    case 2: return QColor(180, 180, 180);
    case 3: return QColor(160, 160, 160);
    default: return QColor(250, 250, 250);
    }
}

QColor coloreFascia(int livello)
{
    // Level 1 has its band a shade lighter than its background.
    return livello == 1 ? QColor(209, 209, 209) : coloreSfondo(livello);
}

QColor coloreContorno(const QString &dimensione)
{
    if (dimensione == u"P"_s)
        return QColor(70, 70, 70);
    if (dimensione == u"M"_s)
        return QColor(50, 50, 50);
    if (dimensione == u"G"_s)
        return QColor(30, 30, 30);
    return QColor(0, 0, 0);
}

bool segnoSpeciale(const QString &codice)
{
    return codice == u"ALT"_s || codice == u"RAP"_s || codice == u"STF"_s || codice == u"STS"_s
        || codice == u"SPA"_s;
}

// One map on its own item list; what passes from the face map to the back
// map (line colour, legend list) lives outside it.
class Disegno {
public:
    Disegno(const PezzaMappa &p, const CatalogoDifetti &catalogo, QColor &colore, QStringList &legenda)
        : m_p(p), m_catalogo(catalogo), m_colore(colore), m_legenda(legenda)
    {
        m_lunghezza = valore(p.lungPezza);
        m_larghezza = valore(p.altPezza);
        m_kx = LunghezzaStriscia / m_lunghezza;
        m_ky = ProfonditaStriscia / m_larghezza;
        const double riferimento = valore(p.altFit) > 0 ? valore(p.altFit) : m_larghezza;
        m_kp = ProfonditaStriscia / riferimento;
        m_profondita = riferimento * m_kp;
        // The work order's widths, as amounts once per map rather than once per defect.
        m_fit = NullInValuta(p.altFit);
        m_dic = NullInValuta(p.altDic);
        m_lingua = int16_t(NullInIntero(DbValue(p.lingua)));
        m_conLegenda = p.lingua == u"1"_s || p.lingua == u"2"_s || p.lingua == u"3"_s || p.lingua == u"4"_s
                    || p.lingua == u"5"_s;
    }

    std::vector<draw::Item> disegna(const std::vector<const DifettoMappa *> &righe, bool bordoNelColore)
    {
        const draw::TwSize s = SuperficieMappa;
        // A defect box with its three or four labels, a note with one.
        m_items.reserve(righe.size() * 5 + 8);
        rettangoloPieno(0, 0, s.width, s.height, coloreSfondo(m_p.livelloAllerta));
        rettangoloPieno(0, yFascia, LunghezzaStriscia, yFondoFascia, coloreFascia(m_p.livelloAllerta));
        linea(0, yBordo, LunghezzaStriscia, yBordo, GrigioLinea);
        m_ultimaNota = -1000;
        m_px = 0;
        m_py = m_profondita;
        linea(0, yBordo, 0, yBordo + m_profondita, bordoNelColore ? m_colore : QColor(Qt::black));
        for (const DifettoMappa *r : righe)
            riga(*r);
        const double fine = m_lunghezza * m_kx;
        linea(m_px, yBordo + m_py, fine, yBordo + m_py, m_colore);
        linea(fine, yBordo, fine, yBordo + m_py, m_colore);
        testo(-50, yMetri, u"0 mt"_s);
        testo(10300, yMetri, m_p.lungPezzaTesto, true);
        return std::move(m_items);
    }

private:
    const PezzaMappa &m_p;
    const CatalogoDifetti &m_catalogo;
    QColor &m_colore;
    QStringList &m_legenda;
    std::vector<draw::Item> m_items;
    double m_lunghezza = 0, m_larghezza = 0, m_kx = 0, m_ky = 0, m_kp = 0, m_profondita = 0;
    Amount m_fit, m_dic;
    double m_ultimaNota = -1000, m_px = 0, m_py = 0;
    int16_t m_lingua = 0;
    bool m_conLegenda = false;

    void rettangoloPieno(double x1, double y1, double x2, double y2, const QColor &c)
    {
        rettangolo(x1, y1, x2, y2, c, c);
    }

    void rettangolo(double x1, double y1, double x2, double y2, const QColor &contorno, const QColor &dentro)
    {
        draw::Item it;
        it.kind = draw::Item::Kind::Rect;
        const draw::Tw l = tw(std::min(x1, x2)), t = tw(std::min(y1, y2));
        it.box = {l, t, tw(std::max(x1, x2)) - l, tw(std::max(y1, y2)) - t};
        it.color = contorno;
        it.fill = dentro;
        m_items.push_back(std::move(it));
    }

    void linea(double x1, double y1, double x2, double y2, const QColor &c)
    {
        draw::Item it;
        it.kind = draw::Item::Kind::Line;
        it.box = {tw(x1), tw(y1), tw(x2) - tw(x1), tw(y2) - tw(y1)};
        it.color = c;
        m_items.push_back(std::move(it));
    }

    // A text reads upward from (x, y), its line height to the right of x:
    // its box runs from the top of the surface down to y.
    void testo(double x, double y, const QString &t, bool grassetto = false)
    {
        draw::Item it;
        it.kind = draw::Item::Kind::Text;
        it.box = {tw(x), 0, 200, tw(y)};
        it.text = t;
        it.font.family = u"Tahoma"_s;
        it.font.size = 7;
        it.font.bold = grassetto;
        it.angle = 900;
        it.wrap = false;
        m_items.push_back(std::move(it));
    }

    double posizioneNota(const DifettoMappa &r)
    {
        double x = valore(r.daMetri) * m_kx;
        if (m_ultimaNota > 0 && x - m_ultimaNota < distanzaNote)
            x = m_ultimaNota + distanzaNote;
        m_ultimaNota = x;
        testo(x - 100, yMetri, NullInTesto(r.daMetri));
        return x;
    }

    void riga(const DifettoMappa &r)
    {
        // A row stored without its from-metre has no place along the piece:
        // at metre 0 it would stand where nothing was found.
        if (r.daMetri.isNull())
            return;
        // The kind of mark by its code as typed: "ALT " stored with the
        // blank an importer leaves is still the width, not a defect box
        // running to the measured value's metre.
        const QString codice = codiceDigitato(testoComeSalvato(r.codice));
        // A reading stored without its value is no width of 0 and no repeat
        // or skew of nothing: no point of the width line, no note.
        const bool misura = codice == u"ALT"_s || codice == u"RAP"_s || codice == u"STF"_s || codice == u"STS"_s
                         || codice == u"SPA"_s;
        if (misura && r.aMetri.isNull())
            return;
        if (codice == u"ALT"_s) {
            m_colore = GrigioLinea;
            const double y = valore(r.aMetri) * m_kp;
            const double x = posizioneNota(r);
            linea(m_px, yBordo + m_py, x, yBordo + y, m_colore);
            testo(x - 100, yNotaAltezza, u"<------------H:"_s + NullInTesto(r.aMetri) + u"------------>"_s);
            m_px = x;
            m_py = y;
        } else if (codice == u"RAP"_s) {
            const double x = posizioneNota(r);
            testo(x - 100, yNota, u"Rap:"_s + NullInTesto(r.aMetri));
        } else if (codice == u"STF"_s || codice == u"STS"_s || codice == u"SPA"_s) {
            const double x = posizioneNota(r);
            testo(x - 100, yNota, codice + u": "_s + NullInTesto(r.aMetri) + u"%"_s);
        } else {
            difetto(r);
        }
    }

    void difetto(const DifettoMappa &r)
    {
        const QString dimensione = NullInTesto(r.dimensione).trimmed();
        m_colore = coloreContorno(dimensione.toUpper());
        // A place across never stored is no place 0 (the selvedge): a row
        // holding one of the two stands at it; one holding neither is drawn
        // across the whole width, as one whose two places are 0.
        const DbValue &daOrdito = r.difOrda.isNull() ? r.difOra : r.difOrda;
        const DbValue &aOrdito = r.difOra.isNull() ? r.difOrda : r.difOra;
        const Amount ora = NullInValuta(aOrdito);
        const double orda = valore(daOrdito);
        const bool finoAlBordo = (m_fit > Amount() && ora == m_fit) || (m_dic > Amount() && ora == m_dic);
        double h = finoAlBordo ? (m_larghezza - orda) * m_ky : (ora.toDouble() - orda) * m_ky;
        h = NullInValuta(DbValue(h)).toDouble();

        // Of a code kept under both spellings, its own spelling's row.
        const auto voce = voceCodiceDifetto(m_catalogo, chiaveCatalogo(r));
        const Amount tipo = voce == m_catalogo.cend() ? Amount() : NullInValuta(voce->tipo);
        double y0 = orda * m_ky;
        if (tipo.isZero()) {
            if (h > 0 && h < 30)
                h = 30;
            if (orda == 0 && h == 0)
                h = m_larghezza * m_ky;
            if (orda > 0 && h == 0)
                h = 30;
        } else {
            if (orda == 0 && h == 0)
                h = m_larghezza * m_ky;
            if (h > 0 && h < 150)
                h = 1;
            if (y0 == 0 && h == 1)
                y0 = 50;
        }
        const double xs = valore(r.daMetri) * m_kx;
        // A to-metre never stored is no metre 0: the box stands at its
        // from-metre rather than reaching back to the start of the piece.
        // A component mark keeps its number where a defect keeps its end,
        // so it too stands at its metre alone (the defect list's own rule).
        RigaDifetto come;
        come.codice = codiceDigitato(testoComeSalvato(r.codice));
        const bool senzaFine = r.aMetri.isNull() || come.tipo() == TipoRiga::Componente;
        double xe = senzaFine ? xs : valore(r.aMetri) * m_kx;
        if (tipo == Amount(1) && xe - xs < 80)
            xe += 80;
        m_ultimaNota = xe;
        rettangolo(xs, yBordo + y0, xe, yBordo + y0 + h, m_colore, FacciaPulsante);

        // A report without a language (0) has nothing to translate into:
        // the size is written as stored.
        const QString taglia = dimensione == u"+"_s ? u"C"_s : dimensione;
        const QString etichetta = NullInTesto(r.codice) + (m_lingua == 0 ? taglia : Traduci(m_lingua, taglia));
        testo(xs - 100, yMetri, NullInTesto(r.daMetri));
        if (xe - xs > distanzaNote) {
            testo(xe - 100, yMetri, NullInTesto(r.aMetri));
            testo(xe - 100, yCodici, etichetta);
        }
        testo(xs - 100, yCodici, etichetta);

        if (m_conLegenda) {
            const int colonna = m_p.lingua.toInt() - 1;
            const QString descrizione = voce == m_catalogo.cend() ? QString() : voce->descrizioni[size_t(colonna)];
            aggiungiVoce(NullInTesto(r.codice).trimmed().left(3).trimmed() + u" - "_s + descrizione);
        }
    }

    // The legend list keeps its entries sorted as a sorted list box does,
    // without regard to case; an entry goes after those equal to it.
    void aggiungiVoce(const QString &voce)
    {
        auto pos = std::upper_bound(m_legenda.begin(), m_legenda.end(), voce, [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        m_legenda.insert(pos, voce);
    }
};

// Each distinct entry once, the measure codes out (the first entry always
// stays), then the legend line and its height.
void chiudiLegenda(QStringList &voci, int16_t lingua, MappaDisegnata &out)
{
    qsizetype i = 1;
    while (i < voci.size()) {
        if (voci[i] == voci[i - 1] || segnoSpeciale(voci[i].left(3)))
            voci.removeAt(i);
        else
            ++i;
    }
    out.legenda.clear();
    if (!voci.isEmpty()) {
        out.legenda = Traduci(lingua, u"Legenda"_s) + u":   "_s;
        for (const QString &v : voci)
            out.legenda += v + u";   "_s;
    }
    out.altezzaLegenda = double(voci.size()) / 5.0 * 150.0 + 140.0;
    voci.clear();
}

} // namespace

QString chiaveCatalogo(const DifettoMappa &d)
{
    // The code with the importer's blank after it kept, as the row stores it.
    const QString codice = codiceDellaChiave(testoComeSalvato(d.codice));
    return chiaveCodiceDifetto(NullInTesto(d.gruppo).trimmed() + codice);
}

bool mappaDisegnabile(const PezzaMappa &p)
{
    return NullInValuta(p.altPezza) > Amount() && NullInValuta(p.lungPezza) > Amount();
}

MappaDisegnata disegnaMappa(const PezzaMappa &p, const std::vector<DifettoMappa> &righe,
                            const CatalogoDifetti &catalogo)
{
    MappaDisegnata out;
    if (!mappaDisegnabile(p))
        return out;
    QColor colore = Qt::black;
    QStringList voci;
    std::vector<const DifettoMappa *> tutte;
    for (const auto &r : righe)
        tutte.push_back(&r);
    out.fronte = Disegno(p, catalogo, colore, voci).disegna(tutte, false);
    chiudiLegenda(voci, int16_t(NullInIntero(DbValue(p.lingua))), out);
    return out;
}

MappaDisegnata disegnaMappaFronteRetro(const PezzaMappa &p, const std::vector<DifettoMappa> &righe,
                                       const CatalogoDifetti &catalogo)
{
    MappaDisegnata out;
    if (!mappaDisegnabile(p))
        return out;
    std::vector<const DifettoMappa *> fronte, retro;
    // The side mark compares as its column does, without regard to case
    // (and a blank after it padded away): the station and the piece
    // editor put an "r" defect on the back, and so does this map.
    for (const auto &r : righe)
        (codiceDigitato(testoComeSalvato(r.retro)).compare(u"R"_s, Qt::CaseInsensitive) == 0 ? retro : fronte)
            .push_back(&r);
    QColor colore = Qt::black;
    QStringList voci;
    out.fronte = Disegno(p, catalogo, colore, voci).disegna(fronte, false);
    out.retro = Disegno(p, catalogo, colore, voci).disegna(retro, true);
    chiudiLegenda(voci, int16_t(NullInIntero(DbValue(p.lingua))), out);
    return out;
}

void consegnaMappa(const MappaDisegnata &m, rpt::Picture &immagine, rpt::Picture *immagineRetro,
                   rpt::Control &legenda)
{
    // The labels print at the map's 7 points whatever the picture's size.
    immagine.keepTextSize = true;
    immagine.clear();
    if (!m.fronte.empty())
        immagine.setDrawing(SuperficieMappa, m.fronte);
    if (immagineRetro) {
        immagineRetro->keepTextSize = true;
        immagineRetro->clear();
        if (!m.retro.empty())
            immagineRetro->setDrawing(SuperficieMappa, m.retro);
    }
    legenda.setText(m.legenda);
    legenda.rect.height = draw::Tw(std::lround(m.altezzaLegenda));
}

} // namespace tz::mappa
