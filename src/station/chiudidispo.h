#pragma once
// Closing the work order at the station ("Dispo chiusa", F9): the work order
// becomes inspected (KQ01_STATO "C", KQ01_D_VISITATA today) for the office,
// the packing lists and the dispatch.
//
// In order:
// 1. A closing chosen at the piece start's metre-limit question stays
//    pending (the pending flag holds the work-order number) while the
//    counter does not read zero: nothing happens. Otherwise the flag goes
//    back to "no" and the closing goes on.
//    A station that names the work order it loaded (caricata) has it
//    closed only while field 0 shows that one.
// 2. Refused while the work order has suspended pieces (progressives 7000 to
//    7999): "Impossibile chiudere la dispo: ci sono ancora delle pezze in
//    sospeso", title "Attenzione!". Returned (8000-8999) and scrap (9000+)
//    pieces do not block it.
// 3. "Sei sicuro di voler chiudere la disposizione corrente?" SI / NO; with
//    the piece frame shown the question opens on "NO".
// 4. State and date are written in one transaction. When that fails, or no
//    work order has the number, the closing stops there with a message:
//    no signal file, no label, and the station does not show it as closed.
// 5. zerirad.ini [ZERIRAD] Chiudi not blank: an empty signal file (one
//    CR LF) named by that value followed directly by the work-order number
//    ("\" counts as a folder separator; a relative path is taken in the
//    program folder); an existing one is overwritten. A number that could
//    leave the folder (a separator, "..", a control character) is refused
//    before anything is written. So is a zerirad.ini that stands but cannot
//    be read: the closing stops with a message, the work order stays open.
// 6. [ZERIRAD] EtiChiu exactly "s": the closing label on the printer of key
//    "Stamp000" (disegnaEtichettaChiusura); none, said, when QzPrinters.ini
//    stands but cannot be read.
// 7. The station's marks: Qvd mode: field 918 takes lblpezza and lblQAX
//    "QAXs", the closed work order stays on screen; otherwise "Nuova dispo"
//    empties the station. The hidden frame's caption becomes "CHIUSA".
#include <QString>
#include <functional>
#include <optional>

namespace tz {

namespace draw {
class Canvas;
}

// What the station knows when the closing starts.
struct StatoChiusuraDispo {
    QString numero;              // field 0
    bool contatoreAZero = true;  // "Chiudi dispo (F9)" shown: the counter reads zero
    bool pezzaVisibile = false;  // frmPezza shown
    bool qvd = false;            // lblqvd "O"
    QString lblpezza;            // the piece label, copied to field 918 in the Qvd mode
};

enum class EsitoChiusura {
    InAttesa,        // a pending closing waits for the counter to read zero
    PezzeSospese,    // refused: suspended pieces
    Annullata,       // the operator did not answer "SI"
    NumeroNonValido, // the number cannot name a signal file
    NonChiusa,       // no such work order, dispatched or invoiced already, or its state could not be written
    Chiusa,
};

// What the station shows after a closing.
struct RisultatoChiusura {
    EsitoChiusura esito = EsitoChiusura::Annullata;
    QString frmNascosto;          // "CHIUSA" once closed
    bool scriviCampo918 = false;  // Qvd: field 918 takes `campo918`
    QString campo918;
    QString lblQAX;               // Qvd: "QAXs"
    bool nuovaDispo = false;      // run "Nuova dispo (F5)" (outside the Qvd mode)
    QString fileSegnale;          // path of the signal file written, if any
    bool etichetta = false;       // the closing label was printed
};

// The closing label: counts of the work order's pieces, every progressive.
struct EtichettaChiusura {
    QString numero;
    int pezze = 0;   // graded, neither 9 nor 5 (a piece without grade is in neither count)
    int scarti = 0;  // grade 9 or 5
};
// One page, Arial: "dispo: " 32 at (200, 400); the number 52 bold at
// (200, 1200); "pezze: " 32 at (200, 3000) and its count 32 bold at
// (2500, 3000); "scarti: " 32 at (200, 3700) and its count 32 bold at
// (2500, 3700). Twips; the document is ended.
void disegnaEtichettaChiusura(draw::Canvas &canvas, const EtichettaChiusura &etichetta);
// The label on the program's current printer; a printer that cannot be
// opened is reported.
void stampaEtichettaChiusura(const EtichettaChiusura &etichetta);
// The counts of the work order `numero` (printed as given); nullopt when
// the pieces cannot be read. `chiave`, when given, is the work order's
// number as its row stores it: of a number kept under both spellings, the
// pieces counted are that work order's.
std::optional<EtichettaChiusura> contaEtichettaChiusura(const QString &numero, const QString &connection = {},
                                                        const QString &chiave = {});

// True when the number, put after the signal-file prefix, stays a file name
// in that folder: not empty, no "/" or "\", no "..", no control character.
bool numeroPerFileSegnale(const QString &numero);

class ChiusuraDispo {
public:
    explicit ChiusuraDispo(QString connection = {}) : m_connection(std::move(connection)) {}

    // The pending-closing flag (lblchiudi): "no" or the number of the work
    // order whose closing was chosen at the metre-limit question.
    QString lblchiudi = QStringLiteral("no");

    // Prints the closing label, after the printer of "Stamp000" was made
    // the current one: stampaEtichettaChiusura unless replaced (tests draw
    // on a recording canvas); empty: no label even with EtiChiu "s".
    std::function<void(const EtichettaChiusura &)> stampaEtichetta = &stampaEtichettaChiusura;

    // The work order the station loaded, by the key its row stores (the
    // blank an importer leaves after the number kept), empty when none.
    // Given, the closing closes that row only: a number typed into field 0
    // and not loaded yet (F9 is a shortcut, the field keeps the focus) is
    // refused with a message, nothing closed (an empty field names none:
    // the closing says so as before). Unset: field 0 names it.
    std::optional<QString> caricata;

    // ChiudiDispo_Click.
    RisultatoChiusura esegui(const StatoChiusuraDispo &stato);

private:
    QString conn() const;
    QString m_connection;
};

} // namespace tz
