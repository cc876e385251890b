#pragma once
// The label engine: draws one piece label from a numbered layout of
// QzMagaEtic.ini on a PrinterObject, from the LabelData gathered before the
// job, in a fixed order of phases, each gated by a layout key:
//   set-up (orientation, default font, the Mappa key), captions, boxes,
//   logos, the order-and-piece line, the numbered fields, the defect table
//   (font, headings, row budget, first block), the legend, the defect map,
//   one new page when overflow rows or map marks are left, the overflow
//   rows, the map continuation, the table's second column, care symbols,
//   defect counts, the second copy and the end of the document.
// Captions, boxes, logos, fields and the second copy's origin follow the
// origin (px1, py1); everything else stands at absolute page positions.
//
// A step that cannot be done (a missing key, a value that is no number, a
// picture that cannot be read, a division by zero) is left undone and the
// next runs. Values that are not numbers read 0 and switch words are
// compared exactly, so a label with bad values still prints.
//
// Hooks (std::function members; unset, they do nothing):
//   secondaCopia(etNum, px1, py1, printer): the second copy of the label,
//     drawn by its own engine on the same surface at py1 + Doppia.
//   mappaDifetti(printer): the full defect map of the piece as a document
//     of its own (Mappa = "MAPPA"); the label is then not drawn and the
//     engine ends no document.
//   mappaDifettiOK(printer): the defect map painted at the top-left of the
//     page under the label (Mappa = "MAPPAOK").
//   primaDellaFine(printer): the last drawing before the document ends (also
//     when the second copy ends it): a map's legend lines left for a
//     continuation page.
//
// labelengine.cpp runs the phases; the defect map drawn on the label itself
// (MappaDif) is in labelmap.cpp, with the helpers both share declared in
// labelengineparts.h.
#include "engineprofile.h"
#include "labeldata.h"
#include "layoutfile.h"
#include "printerobject.h"

#include <QImage>

#include <functional>
#include <optional>

namespace tz::labels {

enum class EsitoEtichetta {
    Stampata,      // the label was drawn and its document ended
    SoloMappa,     // Mappa = "MAPPA": only the full map was printed
    NormaMancante, // no norm: nothing drawn
    LayoutMancante, // the file has no such layout: nothing drawn, no job
    ValoreFuoriPagina, // a layout value beyond the page: nothing drawn, no job
    DatiIlleggibili, // what the label prints could not be read: nothing drawn, told why
};

// A layout value that lies beyond the page: its key as the file names it
// and its text as written.
struct ValoreFuoriPagina {
    QString chiave;
    QString valore;
};
// The first of the layout's positions, distances, font sizes and line
// widths that lies beyond a page of this size (in either orientation, with
// as much again to spare for stocks longer than the paper), or that is no
// finite number. A label never draws that far, and such a value (a map band
// of 6000000 twips, a position of 1E20) would only keep the print busy for
// ever: the engine refuses the layout and its entries say why. Only the
// keys the profile's engine reads count: a layout shared with another
// workplace's engine may hold captions, fields, counts or a second copy
// this one never draws, and those stop none of its labels.
std::optional<ValoreFuoriPagina> valoreFuoriPagina(const LayoutSection &layout, draw::TwSize pagina,
                                                   const EngineProfile &profile = EngineProfile::station());
// "Layout Etichetta2, chiave MappaY2: il valore 1E20 è fuori dalla pagina;
// etichetta non stampata".
QString messaggioValoreFuoriPagina(const LayoutSection &layout, const ValoreFuoriPagina &valore);
// What every entry asks before its job: true when no layout value that the
// profile's engine reads lies beyond the page; otherwise the message above
// is told and nothing prints.
bool layoutEntroPagina(const LayoutSection &layout, draw::TwSize pagina,
                       const EngineProfile &profile = EngineProfile::station());
// What every entry asks first: true when the layout file was read (or is
// not there, and its layouts are absent); otherwise "QzMagaEtic.ini non
// letto (...): etichetta non stampata" is told and nothing prints.
bool fileLayoutLetto(const LayoutFile &file);
// That message, for a caller that refuses its job before it starts.
QString messaggioFileLayoutIlleggibile(const LayoutFile &file);
// Why layout etNum of the file cannot be drawn on a page of this size: the
// file is there but was not read, the file has no such layout ("Layout
// Etichetta12 assente in QzMagaEtic.ini: nessuna etichetta stampata"), or
// one of its values lies beyond the page (valoreFuoriPagina); empty when
// it can be drawn. Asked before anything the label stands for is stored,
// so that a piece is never marked printed by a label that cannot come out.
QString rifiutoLayout(const LayoutFile &file, int etNum, draw::TwSize pagina);

// How the rows of the defect list are shared for one label.
struct BudgetRighe {
    int primoBlocco = 0;     // rows 1..N under the headings
    int resto = 0;           // rows after NumMaxDif for the overflow pages
    int secondaColonna = 0;  // rows after MaxDifCol for the second column
    int inizioOverflow = 0;  // first overflow row (1-based)
    int inizioColonna = 0;   // first second-column row (1-based)
};
// The row budget of a layout for L rows. A layout that sets both NumMaxDif
// and MaxDifCol never gets a row twice: the first block stops at
// NumMaxDif when the overflow pages take the rest, unless
// `maxDifColSenzaSeguito`, where a MaxDifCol given sends no row to the
// overflow pages and the first block takes the rows the column holds.
// Without a second column (a label copy that has none) MaxDifCol is not
// read.
BudgetRighe budgetRighe(const LayoutSection &layout, int righe, bool secondaColonna = true,
                        bool maxDifColSenzaSeguito = false);

// A line width value by the two-character rule: the number in its shortest
// form, of which only the first two characters are read (125 gives 12).
double larghezzaDueCaratteri(double value);

// The value of a field wrapped: the lines in order, the first at the
// value's position, the others at the caption's X. A line of width w that
// begins at position p (from 1) is cut at the last blank at or before
// p + w (PosizioneSpazio): the first line keeps that blank at its end, each
// further line begins with the blank of the cut before it. A stretch with
// no blank is cut at the width, so the whole text is always printed. No
// width for the further lines (0): the first line, then one empty line when
// the text goes on. With altreRigheDa the further lines are taken from that
// text, at the positions the cuts of text give.
QStringList righeAcapo(const QString &text, int primaLarghezza, int altreLarghezze,
                       const QString *altreRigheDa = nullptr);

// The picture holder of a form (its picture box LogoA) that the older
// engines load each logo into before painting it; afterwards it shows the
// last logo loaded.
struct ContenitoreLogo {
    QImage immagine;
    QString file; // the file of the picture held; empty when emptied
};

class LabelEngine {
public:
    explicit LabelEngine(const EngineProfile &profile = EngineProfile::station());

    std::function<void(int etNum, int px1, int py1, PrinterObject &printer)> secondaCopia;
    std::function<void(PrinterObject &printer)> mappaDifetti;
    std::function<void(PrinterObject &printer)> mappaDifettiOK;
    std::function<void(PrinterObject &printer)> mappaDifettiA4;
    std::function<void(PrinterObject &printer)> primaDellaFine;
    // The form's picture holder, for a profile whose logos pass through one
    // (EngineProfile::logoNelContenitore); none: the form has no holder and
    // no logo is painted.
    ContenitoreLogo *contenitoreLogo = nullptr;

    EsitoEtichetta draw(const LayoutSection &layout, int etNum, int px1, int py1, const LabelData &data,
                        PrinterObject &printer) const;

    const EngineProfile &profile() const { return m_profile; }

private:
    const EngineProfile &m_profile;
};

} // namespace tz::labels
