#pragma once
// The defect map of a piece as printed under the piece block of the defect
// map reports: the piece lies along x (metre 0 at x 0, its length at 10450),
// its width down y (the selvedge at y 420, the full width 1700 below it),
// inside a band whose shade tells the piece's alert level. Every active
// defect is a box at its metres and its place across, the measure records
// ("ALT" width, "RAP" repeat, "STF"/"STS" skew, "SPA" bowing) are notes along
// the length, the measured width is a line, and the codes get a legend in the
// report language. A row stored without its from-metre has no place on the
// map and draws nothing, nor does a measure record stored without its value.
//
// The drawer reads nothing: the caller hands it the piece's values, its
// active defect rows (in metre, then size order) and the defect table read
// once for the whole run, and gets back drawing items in twips of the map's
// own surface (10529 x 2600, origin top-left) plus the legend text.
#include "platform/canvas/item.h"
#include "platform/dbvalue.h"
#include "quality/codicedifetto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tz::rpt {
class Control;
class Picture;
} // namespace tz::rpt

namespace tz::mappa {

// The surface the map is drawn on.
inline constexpr draw::TwSize SuperficieMappa{10529, 2600};

// The piece's values as the piece block holds them.
struct PezzaMappa {
    DbValue altPezza;      // AltPezza: the piece's width
    DbValue lungPezza;     // LungPezza: gross metres
    QString lungPezzaTesto; // the text printed at the end of the strip
    DbValue altFit;        // ALTFIT: the work order's reference width
    DbValue altDic;        // ALTDIC: the work order's usable width
    int livelloAllerta = 0; // 0 to 3
    QString lingua;        // caption of lblLingua: "1" to "5"
};

// One active row of KQ03_DIFETTI.
struct DifettoMappa {
    DbValue codice;      // KQ03_DIFETTO_KQ08
    DbValue gruppo;      // KQ03_GRPDIF
    DbValue daMetri;     // KQ03_DA_METRI
    DbValue aMetri;      // KQ03_A_METRI (the measured value of a measure record)
    DbValue dimensione;  // KQ03_DIMENSIONE
    DbValue difOrda;     // KQ03_DIFORDA
    DbValue difOra;      // KQ03_DIFORA
    DbValue retro;       // KQ03_RETRO: "R" (or "r") for the back of the fabric
    DbValue bonifico{};  // KQ03_BONIFICO: the defect's allowance, metres
};

// The rows of KQ08_TABDIFETTI the maps need, by KQ08_COD_DIF_KQ03 (group
// followed directly by the code, both trimmed but for the one blank after
// the code an importer leaves) as chiaveCodiceDifetto keys it, looked up by
// voceCodiceDifetto: the database matches the code without regard to case,
// so a defect typed "abr" finds the row "ABR"; of a code kept under both
// spellings, a defect finds its own spelling's row. A code the table lacks
// has type 0 and empty descriptions, as a failed look-up always gave.
struct VoceCatalogo {
    DbValue tipo;                       // KQ08_TIPO
    std::array<QString, 5> descrizioni; // KQ08_DESC_DIF, _DD_I, _DD_F, _T, _S
};
using CatalogoDifetti = QHash<QString, VoceCatalogo>;

// The key of a defect in the catalogue, its group and its code as stored
// (a KQ08_COD_DIF_KQ03 value is keyed by chiaveCodiceDifetto itself).
QString chiaveCatalogo(const DifettoMappa &d);

// Whether the map is drawn at all: width and length both above 0.
bool mappaDisegnabile(const PezzaMappa &p);

struct MappaDisegnata {
    std::vector<draw::Item> fronte; // the one map, or the face map
    std::vector<draw::Item> retro;  // the back map (face-and-back maps only)
    QString legenda;                // txtlegenda
    double altezzaLegenda = 140;    // twips
};

// The map of all the rows. Nothing is drawn (empty result) when the map is
// not drawable.
MappaDisegnata disegnaMappa(const PezzaMappa &p, const std::vector<DifettoMappa> &righe,
                            const CatalogoDifetti &catalogo);

// Two maps, the face one with the rows not marked "R" and the back one with
// the rows marked "R", sharing one legend. The back map's left edge and, when
// it draws nothing of its own, its closing lines keep the colour the face map
// ended with.
MappaDisegnata disegnaMappaFronteRetro(const PezzaMappa &p, const std::vector<DifettoMappa> &righe,
                                       const CatalogoDifetti &catalogo);

// Hands a map to the piece block: the drawing(s) to the picture controls,
// the legend text and height to its field. A piece without a map clears them,
// so that no piece ever shows the map of the piece printed before it. The
// map's labels keep their 7 points on paper however the picture stretches it.
void consegnaMappa(const MappaDisegnata &m, rpt::Picture &immagine, rpt::Picture *immagineRetro,
                   rpt::Control &legenda);

} // namespace tz::mappa
