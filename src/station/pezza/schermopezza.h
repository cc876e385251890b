#pragma once
// The piece panel of the station as the piece start, the piece choice, the
// reopening, cut and reopen, copy, sewing and pause leave it: the captions
// and boxes that are not numbered fields (those live in CampiTarno), nor
// station flags (StationState), nor the metres (the added metres and the
// counter offset are the context's ConteggioMetri). The form shows it after each of these
// commands; tests read it directly.
//
// The hooks in AgganciPezza are what these commands need of other parts of
// the station (the defect list, the end of piece, the customer counter, the
// form's devices and controls). Each is optional: an empty one does nothing
// (or, for the customer counter, draws the number from the database itself).
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/db/codicesalvato.h"
#include "station/contestostazione.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

// The work order the station loaded, by its key as its row stores it: of a
// number kept under both spellings ("2600001" and "2600001 ", two work
// orders) field 0 trimmed names the other one. Field 0's number, trimmed,
// while no work order is loaded under it.
inline QString dispoCaricata(const ContestoStazione &ctx)
{
    return chiaveCaricata(ctx.campi.testo(0), ctx.dispo.dispo() ? ctx.dispo.dispo()->numero : QString());
}

// The rows `colonna` names a work order in (its pieces, its origin
// pieces), the work order as its row stores it: either spelling, of a
// number kept under both its own only (condizioneSpellingDellaDispo). The
// condition and all its values in order.
inline QString righeDellaDispo(const QString &colonna)
{
    return colonna + QStringLiteral(" IN (?, ?) AND ") + condizioneSpellingDellaDispo(colonna);
}
inline Params parametriRigheDellaDispo(const QString &dispo)
{
    return codiceComeSalvato(dispo) << parametriSpellingDellaDispo(dispo);
}

// The remaining-metres panel of the Qvd mode: the customer piece's declared,
// inspected and remaining metres, and the work order's.
struct PannelloQvdr {
    QString txtQVDR1, lblQvdrVisP, txtQVDR2, txtQVDR3;
    QString lblQVDR1, lblQVDR2, LblQvdrVisD, lblQVDR3;
    // Sums that could not be read (shown empty, as a Null one is): the
    // metres the panel follows the counter from are not known.
    bool dichiaratiIgnoti = false;    // the customer piece's declared metres
    bool visitatiPezzaIgnoti = false; // inspected from the customer piece
    bool visitatiDispoIgnoti = false; // inspected in the work order
};

struct SchermoPezza {
    QString lblpezza = QStringLiteral("---"); // customer piece number, or "SCARTO"
    QString lblmt = QStringLiteral("---");    // declared metres
    QString lbltessi, lbltela, lblpztessi;    // weaving mill, loom, weaver's piece
    QString txtNDif = QStringLiteral("0");    // defects of the piece
    QString lblBarocchi = QStringLiteral("NO"); // "PL": pieces numbered per origin piece
    QString lblqvdr = QStringLiteral("QVDR");   // a global number to reopen at once (F8 in Qvd mode)
    Amount lblqvdrProgressivo;     // ... the progressive, for a piece stored without a global number
    QString lblqvdrDispo;          // ... and the work order as its row stores it (dispoPezzaMostrata)
    QString lblWyk;                // "WYK"/"HZM": the barcode entry filled the customer piece

    QString txtPanN = QStringLiteral("0"), txtPanL = QStringLiteral("0"); // panels of the piece
    PannelloQvdr qvdr;             // the Qvd mode's remaining metres (txtQVDR1 typed by the operator)
    int NumProgStampaEtichetta = 0; // labels printed for the piece
    Amount TempoVisita;             // inspection time of the piece

    bool pezzaVisibile = true;     // frmPezza: a piece under inspection
    bool lretroVisibile = false;   // LRetro: the back side under inspection
    bool ldrittoVisibile = false;  // ldritto: the face in the "Rovescio" naming
    QColor coloreContatore;        // txtValore text; invalid = unchanged
    QColor coloreDifetti;          // txtdif background; invalid = unchanged

    QString cmdTaglia = QStringLiteral("Fine Pezza (F1)");
    bool copiando = false;         // cmdCopia reads "COPIANDO"
    bool chksosp = false, chksospAbilitato = false;
    bool stampaCartAbilitato = false;
    int puntatoreLeft = 0;

    // Field 24 of the station and its caption, "Accettata".
    bool campo24SolaLettura = false;
    QString lblCampo24 = QStringLiteral("Num.Pez.Cli.");
    bool chkAccettata = false;

    // Fields whose lock changed (true = locked, grey); the form applies and
    // clears them.
    QHash<int, bool> blocchi;

    static QString captionFinePezza() { return QStringLiteral("Fine Pezza (F1)"); }
    static QString captionSalvaModifiche() { return QStringLiteral("Salva modifiche (F1)"); }
};

// Which defects of a piece the defect list loads.
enum class LatoDifetti { Tutti, Fronte, Retro };

// What the piece start hands the form for arming the station (the last
// steps: panel shown, buttons, field locks, sliders, focus).
struct ArmaPezza {
    bool riaperta = false;       // "RIAPRI": the defect lists stay
    bool bloccaCampi = false;    // the previous piece was open for changes: 11..250 locked again
    int massimoLarghezza = 140;  // width sliders
    QString lblinizio;           // the counter reading at the start
};

struct DatiSceltaPezza;
class SceltaPezza;

struct AgganciPezza {
    // --- the defect list ------------------------------------------------
    // CaricaDife / CaricaDifeFronte / CaricaDifeRetro: empties listdif,
    // lstjpg and listdescdif and lists the defects of that piece of the
    // work order (by its progressive), of the side asked. False (the list
    // left as it was, the operator told) when the defects cannot be read.
    std::function<bool(const QString &dispo, Amount prog, LatoDifetti lato)> caricaDifetti;
    // Empties listdif, lstjpg and listdescdif.
    std::function<void()> svuotaDifetti;
    // The rows shown as they stand now; what it hands back puts them back
    // (a copy of another piece whose end stored nothing copied nothing).
    std::function<std::function<void()>()> tieniDifetti;
    // Rows of listdif now.
    std::function<int()> righeDifetti;
    // Whether the rows shown changed since they were stored or loaded (a
    // row taken away after the end of the piece).
    std::function<bool()> difettiModificati;
    // ContaDifettiLista, PtProvvisori_Click, cmdInverti_Click.
    std::function<void()> contaDifetti;
    std::function<void()> ptProvvisori;
    std::function<void()> inverti;
    // Empties listdifape (the running defects).
    std::function<void()> svuotaDifettiAperti;

    // --- end of piece and the piece record ------------------------------
    // cmdTaglia_Click: ends and saves the piece; `copia` true for the copy of
    // another piece's data (no end-of-piece questions). Under "Salva modifiche
    // (F1)" it is the save of the ended piece's edits, which the piece start
    // and the sewing run first. Empty = NonSalvata.
    std::function<EsitoFinePezza(bool copia)> finePezza;
    // RicalcolaBonifico (allowance, then grade) of the piece shown.
    std::function<void()> ricalcolaBonifico;

    // --- numbering --------------------------------------------------------
    // The next customer piece number of a customer (KQ12_CONTA + 1, stored).
    // nullopt with the reason when it could not be drawn. Empty = drawn here
    // under the customer row's lock (prossimoNumeroCliente).
    std::function<std::optional<QString>(const QString &cliente, QString *errore)> numeroCliente;

    // --- the form -----------------------------------------------------------
    // cmdResetCM_Click: the counter zeroing; `poi` runs when it is over.
    std::function<void(std::function<void()> poi)> azzeraContatore;
    std::function<void()> chiudiPesa;
    std::function<void(bool acceso)> timer1;
    std::function<void(bool acceso)> timer2;
    std::function<void()> inviaCimossa;
    std::function<void()> avviaTempi;
    // ChiudiDispo_Click.
    std::function<void()> chiudiDispo;
    // "Cambia dispo" at the metre limit: the station emptied for another work
    // order (visita "no", AzzeraMaschera, lblnote hidden, frmPezza shown,
    // focus in field 0).
    std::function<void()> svuotaStazione;
    // The piece choice dialog, modal: returns when a choice closed it.
    std::function<void(SceltaPezza &scelta)> mostraScelta;
    // The remaining-metres panel filled and shown (Qvd mode).
    std::function<void(const PannelloQvdr &)> mostraPannelloQvdr;
    // The last steps of a start: panel shown, buttons, locks, focus in txtdif.
    std::function<void(const ArmaPezza &)> arma;
};

// The next customer piece number of the customer (KQ12_CONTA + 1), stored in
// one transaction that holds the customer row: two stations never take the
// same number. nullopt, with the reason, when the customer row is missing
// or the database fails.
std::optional<QString> prossimoNumeroCliente(const QString &cliente, const QString &connection,
                                             QString *errore = nullptr);

// The piece row as the loaders keep it: upper-case column -> value.
using RecordPezza = QHash<QString, DbValue>;

// A column of a row; Null when missing.
inline DbValue valoreRiga(const RecordPezza &r, const QString &colonna) { return r.value(colonna.toUpper()); }

// The tables and columns of the piece start and choice, and their forms in
// the form registry, once (after the station's own tables).
void registerStationPezza();

} // namespace tz
