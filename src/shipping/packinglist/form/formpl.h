#pragma once
// What the packing-list form needs besides the composition, printing and
// maintenance routines it calls: the settings it reads at load, the
// workstation name drafts carry, the customer look-up of its customer
// field, and the texts of the rows of its three piece and work-order lists.
// Plain functions, so tests reach them without the window.
#include "shipping/packinglist/packinglist.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tz::pl {

// The workplace settings the form applies when it loads, each compared
// exactly as written except Varnelli (upper-cased first); "non-blank" means
// not empty after trimming. Missing files, sections and keys read empty.
struct ImpostazioniFormPL {
    bool noAna = false;           // TarnoZT.ini [Varie] NoAna "S": no customer look-up, no search button
    bool idPezzaGenerale = false; // zerirad.ini [Zerirad] IdPezza "generale": "Tipo 33" hidden
    bool vantora = false;         // zerirad.ini [EXP] Vantora non-blank
    bool nonChiuse = false;       // zerirad.ini [Zerirad] PLnonChiuse "S"
    bool retro = false;           // zerirad.ini [Varie] Retro non-blank: the "dat" box shown
    bool evaNonChiuse = false;    // zerirad.ini [PL] EvaNonChiuse "S"
    bool plimb = false;           // zerirad.ini [PL] PLIMB "S": packaging boxes and frames shown
    bool varnelli = false;        // zerirad.ini [PL] Varnelli "S" in any case: lot boxes shown
    // The files that stand but cannot be read (their keys read as missing).
    QStringList illeggibili;
    static ImpostazioniFormPL leggi();
};

// The customer code as the look-up compares it: the trimmed text read as a
// whole number, 0 when it is not one ("  0012 " is 12, "AB" is 0).
int32_t codiceClientePL(const QString &testo);

// The business name of the active customer of that code in the company's
// accounting tables; "CLIENTE NON CODIFICATO" when there is none (a code
// with decimals names none); nullopt
// when the query fails (the caller keeps what it showed).
std::optional<QString> descrizioneClientePL(const QString &conn, int16_t ditta, const QString &codice);

// Column headers of LstDispo and of lstpezze / lstPezzePL ("#" first).
const QStringList &colonneDispoPL();
const QStringList &colonnePezzePL();
// Index of the "Dif.V." column of the piece lists (hidden unless Varnelli).
inline constexpr int kColonnaDifVPL = 9;

// The sub-items 1 to 9 of a LstDispo row: number, date, customer
// ("code - name"), article, design, variant and the three metre columns
// formatted "##,##0.00"; Null shows empty.
QStringList rigaDispoPL(const DispoWizard &d, const QString &cliente, const QString &descrizione);
// The rows of the work orders listed, each as rigaDispoPL, its number as
// numeroDispoMostratoPL shows it among the others.
QList<QStringList> righeDispoPL(const QList<DispoWizard> &dispo, const QString &cliente, const QString &descrizione);
// A work order's number as a list row shows it (`numero`; `salvato`, its
// code as its row stores it): of two kept under both spellings and listed
// together (`salvatiElencati`, the codes as stored of the list's rows), the
// one with the blank in double quotes ("2600002 "), as the packing lists name
// the two; else the number, the two rows would read alike.
QString numeroDispoMostratoPL(const QString &numero, const QString &salvato, const QStringList &salvatiElencati);
// The sub-items 1 to 11 of a piece row; `sceltaCliente` is the grade in the
// notation of the norm.
QStringList rigaPezzaPL(const PezzaWizard &p, const QString &sceltaCliente);

// "Rimuovi" of the maintenance tab: after "Confermi di voler RIMUOVERE dal
// PL le pezze selezionate?" (Yes / No) the ticked pieces of the list under
// maintenance (found by work order, in either spelling an importer may
// store it, and piece id, IdPezza as given) leave their list, all in one
// transaction. `annoCaricato` and `numeroCaricato` name the list
// "Seleziona" loaded the rows from: a piece no longer on it (another
// workstation moved or freed it, or the list is gone) refuses the whole
// removal, and the warning says what changed. The count of pieces freed;
// nullopt when the user says No, nothing is ticked, it is refused or the
// write fails (then nothing changes and the message names the failure).
std::optional<int> rimuoviPezzeDaPL(const QString &conn, const QList<RigaPezzo> &righe, bool idPezzaGenerale,
                                    const QString &annoCaricato, const QString &numeroCaricato);

// The norm of a work order as its row stores it, the blank an importer
// leaves kept (of a norm kept under both spellings, the one it names; empty
// when none or not found; empty too when
// it cannot be read, and `illeggibile`, when given, says so). `dispo` as a
// piece stores it: of a work order kept under both spellings, the one it
// names exactly.
QString normaDispoPL(const QString &conn, const QString &dispo, bool *illeggibile = nullptr);
// The piece rows of the wizard and of the maintenance list, each grade in
// the notation of its own work order's norm (the pieces may follow
// different norms). nullopt when a norm cannot be read: the stored grades
// would pass for the customer's notation.
std::optional<QList<QStringList>> righePezzePL(const QString &conn, const QList<PezzaWizard> &pezze);

} // namespace tz::pl
