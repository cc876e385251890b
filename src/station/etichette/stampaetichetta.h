#pragma once
// The station's piece label (frmTarno.PrintEtichetta): what the station
// holds of the piece is gathered into LabelData before the job (the defect
// list reloaded, descriptions, the norm's flags, allowances, counts), then
// the label engine draws it with the Station profile.
//
// Questions and messages come before the job: a layout the file does not
// have ("Layout Etichetta12 assente in QzMagaEtic.ini"), a layout value
// beyond the page ("Layout Etichetta2, chiave MappaY2: il valore 1E20 è
// fuori dalla pagina; etichetta non stampata") and a work order without a
// norm ("Si è verificato un errore: norma inesistente o non specificata")
// are told and make no job.
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/layoutfile.h"
#include "labels/mappadifetti.h"
#include "labels/printerobject.h"

#include <QString>
#include <functional>
#include <optional>

namespace tz {

class FrmTarno;

// What other parts of the station add to the label (the station's
// collegamenti.etichetta); unset, nothing (the second copy excepted).
struct AgganciEtichettaStazione {
    // The second copy (Doppia) on the same surface at the vertical origin
    // given; unset, the station's own copy (PrintEtichettaDoppiaStazione).
    std::function<void(FrmTarno &, int etNum, int px1, int py1, labels::PrinterObject &)> secondaCopia;
    // The full defect maps of the piece, drawn on the canvas of the
    // surface: "MAPPA" (a document of its own, ended by the map; it opens
    // the page only when it draws) and "MAPPAOK" (the label goes on over
    // it; the page is open when it is called). A map that cannot be drawn
    // says so in its outcome (shown on
    // the status line) and the legend lines it hands back are drawn on a
    // continuation page before the label's document ends.
    std::function<labels::MappaEsito(FrmTarno &, const labels::LabelData &, labels::PrinterObject &)> mappaDifetti;
    std::function<labels::MappaEsito(FrmTarno &, const labels::LabelData &, labels::PrinterObject &)> mappaDifettiOK;
};

// What the fixed maps read of the station's piece: the fields as shown and
// the legends of the label data.
labels::SorgenteMappa sorgenteMappaStazione(FrmTarno &f, const labels::LabelData &d);

// The label data of the station's current piece for layout `layout`;
// nullopt, after its message, when the work order has no norm or the
// piece's defect rows or their descriptions cannot be read.
std::optional<labels::LabelData> datiEtichettaStazione(FrmTarno &f, const labels::LayoutSection &layout);

// Draws layout etNum on the surface given (the engine's entry on a surface).
labels::EsitoEtichetta PrintEtichetta(FrmTarno &f, int etNum, int px1, int py1, labels::PrinterObject &dest);

// One label job: layout etNum at (px1, py1) on the printer named (""
// the current printer), or as a PDF when the station's jobs go to files.
// False when no job was made (missing layout, no norm, a printer that
// failed: each told by a message).
bool stampaEtichetta(FrmTarno &f, int etNum, int px1, int py1, const QString &stampante);
// Why stampaEtichetta could not draw layout etNum on the printer named
// (the layout file unread, the layout absent, a value beyond the page,
// TarnoZT.ini, which places the order-and-piece box, unread); empty when
// it can. The press asks it of every label before it stores
// the piece.
QString rifiutoEtichettaStazione(FrmTarno &f, int etNum, const QString &stampante);

} // namespace tz
