#pragma once
// The label entries of the office piece module and of the simplified
// stations: each draws one piece label with the same label engine, under
// its own profile, from the data its form gathered before the job. The
// forms call these with what they hold; nothing here reads a form.
//
// A layout file that is there but cannot be read (fileLayoutLetto), a
// layout the file does not have ("Layout Etichetta12 assente in
// QzMagaEtic.ini"), where the profile checks it a work order without a
// norm, and a layout value beyond the page (valoreFuoriPagina) are told
// through the prompt service and nothing is drawn.
#include "labels/engineprofile.h"
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"

#include <QHash>
#include <QString>
#include <functional>

namespace tz::labels {

// What the calling form adds to its label; unset, nothing.
struct AgganciEtichetta {
    // The second copy on the same surface at the vertical origin given;
    // unset, the profile's own copy (labelsecondcopy.h).
    std::function<void(int etNum, int px1, int py1, PrinterObject &)> secondaCopia;
    // The map words of the layout's Mappa key.
    std::function<void(PrinterObject &)> mappaDifetti;   // "MAPPA": a document of its own
    std::function<void(PrinterObject &)> mappaDifettiOK; // "MAPPAOK"
    std::function<void(PrinterObject &)> mappaDifettiA4; // "MAPPAA4"
};

// Layout etNum of `file` (the program's QzMagaEtic.ini when null) drawn by
// the engine with `profile` at origin (px1, py1) on `dest`.
EsitoEtichetta stampaEtichettaProfilo(const EngineProfile &profile, int etNum, int px1, int py1, const LabelData &data,
                                      PrinterObject &dest, const AgganciEtichetta &agganci = {},
                                      LayoutFile *file = nullptr);

// The older engine of the laboratory and processing forms (frmLavoQ,
// frmLavo .PrintEtichetta), which no command of theirs reaches: like those
// members it tells nothing of a layout the file does not have (the outcome
// says so and nothing is drawn), though a file that cannot be read is
// told; logos pass through the form's picture
// holder, none when the form has none.
EsitoEtichetta stampaEtichettaOspite(const EngineProfile &profile, int etNum, int px1, int py1, const LabelData &data,
                                     PrinterObject &dest, ContenitoreLogo *contenitore, LayoutFile *file = nullptr);

// The label data of a simplified form: its numbered fields and nothing else
// (no defect list, legend, language, yards or norm), as those forms hold.
LabelData datiEtichettaSemplificata(const QHash<int, QString> &campi);

// The office piece module (FrmStampaCart): its print command ends the
// document after each label; "MAPPA" ends it through the map hook. The
// office's data differ from the station's in what they hold, not in how
// they are drawn: the defect and legend lists as the form shows them (not
// reloaded), field 55 from the work order's KQ01_ALTFIT (the map's first
// width), and the allowances by BonificoDifetto (a hidden defect gives 0).
namespace ufficio {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              const AgganciEtichetta &agganci = {}, LayoutFile *file = nullptr);
}

// The piece maintenance form (FrmManut): every label is a document of its
// own, ended by the engine; its defect table and map come from the layout's
// keys alone (no Mappa word, no legend, no second copy).
namespace manutenzione {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file = nullptr);
}

// The basic measuring station (frmTarnoMini): label 1 at (10, 10) on the
// default printer; PrintEtichetta2 is its second engine, which nothing calls.
namespace mini {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file = nullptr);
EsitoEtichetta PrintEtichetta2(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                               LayoutFile *file = nullptr);
} // namespace mini

// The manual-pieces form (frmTarnoFitt): label 0 at (10, 10) on the printer
// of key "Stamp000"; PrintEtichetta3 is its second engine, which nothing
// calls: it writes the note's comment codes out, and a note whose comments
// cannot be read is told ("Lettura dei dati dell'etichetta della pezza non
// riuscita: ...") and no label is drawn (DatiIlleggibili).
namespace fitt {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file = nullptr);
EsitoEtichetta PrintEtichetta3(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                               LayoutFile *file = nullptr);
} // namespace fitt

} // namespace tz::labels
