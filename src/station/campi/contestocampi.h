#pragma once
// What the logic of the station's numbered fields works on: the station
// context (fields, flags, loaded work order), the few flags of its own, what
// the form shows of the field widgets (locked, visible, the frames) and the
// hooks into the work of the other parts of the station (end of piece, piece
// start, defect list, label print).
//
// Every member is optional: an empty view function answers "unlocked",
// "visible", "hidden frame"; an empty hook does nothing. Tests build one
// over their own objects; the station form fills it from its widgets.
//
// Numbers in fields are read with regional::readTypedAmount: "12.5" and
// "12,5" are both 12,5 and a text that is not a number is never taken for 0
// without a word where it matters (the checks on Enter refuse it).
#include "platform/amount.h"
#include "station/contestostazione.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

struct MetriPezzaQvd;

// Flags of the fields that the rest of the station reads.
struct StatoCampi {
    // "WYK" after a customer piece barcode gave the work order (the piece
    // choice then confirms that customer piece at once); emptied by every key
    // in a numbered field and by the piece start.
    QString lblWyk;
    // What the barcode prepared for the piece choice: the customer piece
    // number and its announced metres (FrmSceltaPezza fields 0 and 1).
    QString barcodeNumPezCli;
    QString barcodeMetri;
    // "UPD": a stored piece is open for changes (reactions on, as with "SI").
    bool modifiche = false;
};

// The field widgets as the form shows them.
struct VistaCampi {
    std::function<bool(int)> bloccato;              // read-only for the operator
    std::function<void(int, bool)> blocca;          // lock / unlock a field
    std::function<bool(int)> visibile;              // shown (a hidden field takes no focus)
    std::function<bool()> pannelloPezza;            // frmPezza shown: a piece is measured or awaited
    std::function<bool()> sartena;                  // FrmSartena shown (ratio in 701)
    std::function<bool()> cornicQvd;                // frmqvd shown (901 to 927)
    std::function<bool()> contatoreAttivo;          // Timer1 polls the counter
    std::function<QString()> lretro;                // LRetro caption: the back-side setting

    bool isBloccato(int i) const { return bloccato && bloccato(i); }
    bool isVisibile(int i) const { return !visibile || visibile(i); }
    bool isPannelloPezza() const { return pannelloPezza && pannelloPezza(); }
};

// Work of other parts of the station that the fields start.
struct AgganciCampi {
    // The end-of-piece command (F1 "Fine Pezza" / "Salva modifiche"): stores
    // the piece shown. Reached from field 24 of a scrap piece and after a
    // recalculation from the weight.
    std::function<EsitoFinePezza()> finePezza;
    // The origin-piece choice of the customer piece number (space twice in 24).
    // True when a number was chosen and written into 24.
    std::function<bool()> trovaPezzaOrigine;
    // Loads one stored piece of a work order into the station: by global
    // number (true) or by progressive. False when there is no such piece,
    // or when the database failed, and then `errore` says why.
    std::function<bool(const QString &dispo, Amount numero, bool generale, QString *errore)> caricaPezza;
    // Loads the work order of field 0 (TrovaDispo). False when it failed.
    // `chiave`: the work order as a search gave it, its row's key (of a
    // number kept under both spellings, the one chosen); empty: field 0's.
    std::function<bool(const QString &chiave)> caricaDispo;
    // The defect list of the piece shown (listdif rows) and its reload from
    // the database (CaricaDife: work order, progressive); false when the
    // rows could not be read (the loader has said why), the list unchanged.
    std::function<QStringList()> righeDifetti;
    std::function<bool(const QString &dispo, Amount prog)> caricaDifetti;
    // The label print (F2). Not in this build yet: while empty the reprint
    // entry stays disabled.
    std::function<void()> stampaCartellino;
    // The grade of the piece shown and its window points (PuntiVisita, or
    // PuntiVisitaG4 when `g4`); nullopt when they cannot be computed.
    std::function<std::optional<Amount>()> calcolaScelta;
    std::function<std::optional<int>(bool g4)> puntiVisita;
    // The grade in the notation of a norm (ValoreNorma).
    std::function<QString(const QString &scelta, const QString &norma)> valoreNorma;
    // Shown labels the fields write: "---" into lblCAPO and lblncapi.
    std::function<void()> azzeraCapi;
    // The scale: start / stop.
    std::function<void()> avviaPesa;
    std::function<void()> chiudiPesa;
    // The pieces in the box: txtCONTACASSA; nullopt when they could not be
    // counted (the box is shown without a count).
    std::function<void(std::optional<int>)> contaCassa;
    // "Fine" of the additional-data frame (cmdFinedAgg_Click).
    std::function<void()> fineDatiAggiuntivi;
    // Qvd mode: the metres of the customer piece and of its work order in
    // the panels pnlQVDR and pnlQVDR2 (shown, frmtessi hidden, the cause
    // field shown), the piece panel's labels with the number and the metres.
    std::function<void(const MetriPezzaQvd &)> mostraQvd;
    // What was typed on the piece shown since its save (its fields, a defect
    // row taken away or changed) stored before another piece is loaded into
    // the fields, by the end of piece's modification save: true when there
    // was nothing or it is stored; false when it was not (said), the edits
    // still on the screen.
    std::function<bool()> salvaModifiche;
    // The piece panel frmPezza hidden (a load then starts no piece).
    std::function<void()> nascondiPannelloPezza;
    // The form in its changes state: "Salva modifiche (F1)", the label and
    // new-piece buttons, "Nuova dispo (F5)" enabled, the defect entry off
    // and grey, the counter polling off, the metres shown.
    std::function<void(const QString &metri)> entraInModifica;
    // The counter display (txtValore) after a recalculation.
    std::function<void(const QString &metri)> mostraContatore;
    // The recovery file written with what the station shows now: a
    // recalculation stored the piece without ending it.
    std::function<void()> scriviRecupero;
};

struct ContestoCampi {
    ContestoStazione &st;
    StatoCampi &stato;
    VistaCampi vista;
    AgganciCampi agganci;

    CampiTarno &campi() const { return st.campi; }
};

// The value of field i: the typed number (regional::readTypedAmount), 0 when
// the field is empty or holds no number.
Amount valoreDelCampo(const CampiTarno &campi, int i);
// The text of an amount as fields show it: decimal comma, no thousands, no
// trailing zeros; empty for a result that went beyond the amount's range.
QString testoDelValore(Amount v);

// Special focus targets besides the field indexes.
constexpr int kFuocoNessuno = -1;  // the focus stays where it is
constexpr int kFuocoDifetti = -2;  // the defect entry field txtdif

} // namespace tz
