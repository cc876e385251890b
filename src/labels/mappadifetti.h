#pragma once
// The fixed defect maps of a piece: the whole piece drawn as an upright band
// of fixed size whatever it measures (length down, width across), with the
// width profile measured along it, one box per defect at its metres and its
// place across, the notes of the measure records, the metres on a ruler at
// the left, the codes at the right and a legend written upward along the
// right side.
//
// One routine draws every map; each map the program prints is a named
// profile (ProfiloMappa) of where things stand and the few rules that tell
// the maps apart. The data are gathered first (DatiMappa, from the form's
// fields and the database), then the map is drawn on the caller's canvas
// without asking or reading anything.
//
// Measure records are the rows coded "ALT" (the width at a metre), "RAP"
// (pattern repeat), "STF", "STS", "SPA" (skews and bowing, percent); every
// other row is a defect from KQ03_DA_METRI to KQ03_A_METRI, across from
// KQ03_DIFORDA to KQ03_DIFORA counted leftward from the band's right edge.
//
// A map is never drawn without a length and a width to scale by: instead of a
// division by zero the outcome says so (MappaEsito::messaggio) and the caller
// shows it on its status or through the prompt service. The legend never
// loses an entry: a line too long is continued on the next line rather than
// cut, and lines that do not fit inside the map's picture go on a
// continuation page (drawn at once by the maps that end their own document,
// handed back to the caller by the maps that share their page with a label).
#include "platform/canvas/canvas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tz::labels {

// One row of KQ03_DIFETTI as the maps read it.
struct RigaMappa {
    QString codice;      // KQ03_DIFETTO_KQ08, trimmed
    QString dimensione;  // KQ03_DIMENSIONE, trimmed
    double daMetri = 0;  // KQ03_DA_METRI
    double aMetri = 0;   // KQ03_A_METRI (the measured value of a measure record)
    QString daTesto;     // the two as stored, as plain text
    QString aTesto;
    // Stored without the metre (or the measured value): a Null, which reads
    // 0 above but is no place on the map.
    bool senzaDa = false;
    bool senzaA = false;
    double difOrda = 0;  // KQ03_DIFORDA
    double difOra = 0;   // KQ03_DIFORA
    // KQ08_TIPO of the code as the number it holds (0 when the table has
    // none): only 0 and 1 have shapes of their own, 0,4 is neither.
    double tipo = 0;
    // The group's table has the code whole although it begins with R or X:
    // its first letter is no mark (codiceSenzaSegnoRetro).
    bool codiceIntero = false;
};

// Everything a map draws, gathered before drawing.
struct DatiMappa {
    int progressivo = 0;          // KQ02_COD_PROG; no map unless above 0
    double metriLordi = 0;        // KQ02_MT_LORDI
    QString metriLordiTesto;      // written at the foot of the ruler as shown
    double larghezza = 0;         // W: measured width, else measured total width
    QString larghezzaTesto;       // the text W was read from (AltPezza)
    double larghezzaUtile1 = 0;   // a defect whose "to" equals one of these (above 0)
    double larghezzaUtile2 = 0;   // reaches the far side of the band
    QString articolo;             // header
    QString pezza;                // header: piece number or composed identifier
    int lingua = 0;               // work order's language: 1 en, 2 fr, 3 de, else it
    int colonnaTaglia = 1;        // dictionary slot of the size letters (1 = as stored)
    QStringList legenda;          // entries, in list order
    std::vector<RigaMappa> righe; // ordered by KQ03_DA_METRI, KQ03_DIMENSIONE
};

// How the maps differ. Positions are twips of the map's picture, whose
// top-left corner lies at `origine` on the page.
struct ProfiloMappa {
    QString nome;
    tz::draw::TwPoint origine;
    int x0 = 500, y0 = 300;                   // band's top-left corner (metre 0, width W)
    int lunghezza = 6700, larghezza = 3000;   // the whole piece, the full width
    int fotoLarghezza = 4400, fotoAltezza = 7150;
    int xMetri = 0, xNotaAltezza = 900, xNota = 1400, xCodici = 3530;
    int xLegenda = 3920, yLegenda = 7000, yLegendaSeguito = 6500;
    int vociPerRiga = 2;          // 0: every entry on the one line
    int caratteriPerRiga = 0;     // 0: lines of any length
    bool legendaVuota = false;    // the caption alone when there are no entries
    bool didascalieLingua = true; // captions by the work order's language, else Italian
    bool intestazione = true;     // article and piece at the top
    bool spazioPercento = true;   // " %" after the skew notes, else "%"
    bool skewMisure = true;       // STF, STS, SPA are notes; else drawn as defects
    bool daSinistra = false;      // across positions from the left edge
    bool tratteggio = false;      // boxes hatched (diagonal cross), else filled solid
    bool saltaSeguito = false;    // a defect continuing the previous mark gets no texts
    bool xInizio = false;         // the "X" cut on the start label (else on the end label)
    bool larghezzaInAlto = false; // the width text at the top of the code column
    bool taglieTradotte = false;  // size letters in the station's language
    bool legendaItaliana = false; // legend from the Italian list (listLeg), else listLeg2
    bool chiudeDocumento = true;  // the map is a document of its own
};

// The maps of the program.
namespace profili {
const ProfiloMappa &stazione();           // MappaDifetti: the label engine's "MAPPA"
const ProfiloMappa &stazioneItaliana();   // MappaDifettiItaliana
const ProfiloMappa &stazioneTradotta();   // MappaDifettiTradotta
const ProfiloMappa &stazioneRidotta();    // MappaDifettiRidotta
const ProfiloMappa &stazioneOK();         // MappaDifettiOK: the engine's "MAPPAOK"
const ProfiloMappa &ufficio();            // cmdMappa_Click: "Prova mappatura", "MAPPA"
const ProfiloMappa &ufficioOK();          // StampaMappaOK: "MAPPAOK"
const ProfiloMappa &ufficioA4();          // StampaMappaA4: "MAPPAA4", on an upright A4 page
} // namespace profili

enum class StatoMappa {
    Disegnata,
    NessunaPezza,    // progressive not above 0: nothing drawn, nothing said
    SenzaLarghezza,  // width not above 0: nothing drawn, messaggio says so
    SenzaLunghezza,  // gross metres not above 0: nothing drawn, messaggio says so
    NonLetta,        // the piece's rows, kinds or language could not be read: nothing drawn, messaggio says why
};

struct LineaLegenda {
    tz::draw::TwPoint inizio; // page position where the upward line starts
    QString testo;
};

struct MappaEsito {
    StatoMappa stato = StatoMappa::NessunaPezza;
    QString messaggio;                  // for the status or a message box
    std::vector<LineaLegenda> seguito;  // legend lines left for a continuation page
    bool drawn() const { return stato == StatoMappa::Disegnata; }
};

// ---------------------------------------------------------------- geometry
// A product with a scale, held with four decimals as the maps always did.
double quattroDecimali(double v);

// One defect as a box: x from the band's left edge, y from metre 0.
struct SegnoDifetto {
    double x = 0, larghezza = 0; // across
    double y1 = 0, y2 = 0;       // along
};
// The box of defect `r` on a band of the profile, for a piece of width W and
// scales kx (twips per width unit) and ky (twips per metre).
SegnoDifetto segnoDifetto(const ProfiloMappa &p, const DatiMappa &d, const RigaMappa &r, double kx, double ky);

// The code label of a defect: the code ("X" codes cut to the three
// characters after the X when `tagliaX`, unless the X is part of the code) and the size letter, "C" for "+",
// in the dictionary slot (1 keeps it as stored).
QString etichettaCodice(const RigaMappa &r, bool tagliaX, int colonnaTaglia);

// The legend lines of the entries: the caption and the entries, each with
// "; " after it, `perRiga` entries to a line (0: all on one); a line longer
// than `caratteri` (0: no limit) continues on the next line. Nothing for no
// entries unless `anche vuota`.
QStringList righeLegenda(const QString &didascalia, const QStringList &voci, int perRiga, int caratteri,
                         bool ancheVuota);

// The map inside a label (the label engine's own map, drawn from the layout's
// Mappa... keys) scales each row by this same rule; the engine calls it.
// A band ends at from + (to - from) / MappaDivDL: a divisor not above 0
// reads 1 (the band runs from start to end metre). Without a length there
// is no scale: `valida` false, and the band or profile point is left out.
// Without a reference width the across positions are 0: the label still
// shows where along the piece the defect is.
struct ScalaRigaEtichetta {
    bool valida = false;
    double s = 0, e = 0;   // along, from the frame's top
    double xa = 0, xb = 0; // across, from the frame's left
    double lunghezza = 0;  // to - from, four decimals
};
double divisoreMappa(double mappaDivDL);
ScalaRigaEtichetta scalaRigaMappaEtichetta(double altezzaCornice, double larghezzaCornice, double metriLordi,
                                           double larghezzaRiferimento, double mappaDivDL, double da, double a,
                                           double daOrdito, double aOrdito);

// ---------------------------------------------------------------- drawing
// Draws the map of the profile on the canvas's current page (a page of A4
// upright is started when none is open). A map that is a document of its own
// puts the legend lines that do not fit on a continuation page and ends the
// canvas's document; the others leave the page and the document open, and
// hand the lines back in MappaEsito::seguito.
MappaEsito disegnaMappa(tz::draw::Canvas &canvas, const DatiMappa &dati, const ProfiloMappa &profilo);
// What disegnaMappa will make of `dati` before drawing anything: Disegnata,
// or the state and message of a map left out (no piece, width or length).
MappaEsito esitoDeiDati(const DatiMappa &dati);
// A continuation page with legend lines: from the map's legend column, one
// line after the other, further pages when the paper is full.
void disegnaSeguitoMappa(tz::draw::Canvas &canvas, const std::vector<LineaLegenda> &righe,
                         const ProfiloMappa &profilo);

// ---------------------------------------------------------------- gathering
// The form's fields a map reads (texts as shown) and its lists.
struct SorgenteMappa {
    // txtCampo(0), or the work order as the piece's row keeps it (an
    // importer's blank after it): of an order kept under both spellings,
    // the rows of that spelling's piece alone.
    QString dispo;
    QString articolo;        // txtCampo(4)
    QString progressivo;     // txtCampo(10)
    QString metriLordi;      // txtCampo(11)
    QString altezzaPezza;    // txtCampo(28): KQ02_ALTEZZA_P
    QString altezzaTotale;   // txtCampo(59): KQ02_alttotril
    QString altezzaUtile1;   // txtCampo(55)
    QString altezzaUtile2;   // txtCampo(36)
    QString numeroPezza;     // txtCampo(41)
    QString idCorto;         // txtCampo(67)
    QStringList legenda;     // listLeg: Italian descriptions
    QStringList legenda2;    // listLeg2: descriptions in the station's language
    int indiceLingua = -1;   // cmbLingua's list position (-1 none)
    QString idPezza;         // zerirad.ini [Zerirad] IdPezza
    // zerirad.ini stood but could not be read: the gathering stops with
    // its reason, and no map is drawn.
    bool idPezzaIlleggibile = false;
};
// The workplace's piece-number mode, zerirad.ini [Zerirad] IdPezza, read
// afresh: exactly "generale" heads the maps with the piece number. With
// `illeggibile`, whether the file stood but could not be read (the mode
// then reads as empty).
QString idPezzaPostazione(bool *illeggibile = nullptr);
// The map's fields from a label's fields and legends (the station and the
// office reprint fill the same ones), with the language list's position
// and the workplace's piece-number mode.
struct LabelData;
SorgenteMappa sorgenteMappaDaEtichetta(const LabelData &d, int indiceLingua);
// Reads the work order's language (when the profile uses it), the piece's
// rows and each defect's kind, every value bound; the database is only read.
// A failed query stops the gathering and says so in `errore`; the entry
// points then draw nothing (StatoMappa::NonLetta).
DatiMappa raccogliDatiMappa(const SorgenteMappa &s, const ProfiloMappa &profilo, const QString &connection = {},
                            QString *errore = nullptr);

// ---------------------------------------------------------------- entry points
// Each gathers and draws one map on the caller's canvas.
// Station: "MAPPA" (ends the document), "MAPPAOK" (leaves the page open),
// and the two variants and the reduced map that nothing calls. "MAPPA"
// calls `apriPagina` just before it draws, never for a map left out: a
// caller that opens its page there sends nothing to the printer, not even
// a blank sheet, for a piece without a width or a length or whose rows
// cannot be read.
MappaEsito MappaDifetti(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
MappaEsito MappaDifetti(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection,
                        const std::function<void()> &apriPagina);
MappaEsito MappaDifettiOK(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
MappaEsito MappaDifettiItaliana(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
MappaEsito MappaDifettiTradotta(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
MappaEsito MappaDifettiRidotta(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
// Office: "Prova mappatura" and "MAPPA" (ends the document; a piece without
// gross metres, or whose rows cannot be read, is told through the prompt service when `avvisa`, one
// without a width gets no map silently), "MAPPAOK" and "MAPPAA4" (leave the
// page open for the label).
MappaEsito cmdMappaClick(tz::draw::Canvas &canvas, const SorgenteMappa &s, bool avvisa,
                         const QString &connection = {});
MappaEsito StampaMappaOK(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});
MappaEsito StampaMappaA4(tz::draw::Canvas &canvas, const SorgenteMappa &s, const QString &connection = {});

// The layout key Mappa, compared exactly ("mappa" is no map): "MAPPA" prints
// the map alone as its own document (the label is not drawn), "MAPPAOK" and
// "MAPPAA4" paint the map and the label goes on over it on the same page.
// The station knows "MAPPA" and "MAPPAOK"; the office all three.
enum class MappaDelLayout { Nessuna, Mappa, MappaOK, MappaA4 };
MappaDelLayout mappaDelLayout(const QString &valore);

// The office map a layout names, drawn from data read beforehand with its
// profile (profiloMappaUfficio): a caller that stores something before it
// prints (the reprint's "Stampata" flag) reads the rows first, so that a
// map that cannot be read stops the print rather than leaving the label
// without its map. The A4 map asks for its A4 sheet as StampaMappaA4 does.
// MappaDelLayout::Nessuna has the profile of "MAPPA" and draws nothing.
const ProfiloMappa &profiloMappaUfficio(MappaDelLayout mappa);
MappaEsito disegnaMappaUfficio(tz::draw::Canvas &canvas, const DatiMappa &dati, MappaDelLayout mappa);

} // namespace tz::labels
