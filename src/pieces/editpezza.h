#pragma once
// The office's commands on the piece shown: its save ("Salva modifiche
// pezza"), the unlock of a blocked piece ("Sblocca"), the automatic comments
// over the piece list ("Aggiungi commenti automatici") and the test frame
// toggle.
//
// The save writes the values of the piece's bound fields as the form hands
// them (typed: amounts, texts, dates), with "Stampata" into KQ02_SOSP ("S"
// or the empty text, never Null) and the note spelled out in Italian into
// KQ02_COMMENTO2, in one transaction, onto the piece as it was loaded (its
// work order, progressive and global number). A save of a piece loaded
// with its count (ContestoPezza::versione) is refused when another
// workplace has written the piece or its defects since (versionepezza.h),
// and so is one of a piece no longer at its place: the message names the
// piece and what the other workplace changed, nothing is stored and the
// form keeps what it shows (the piece form then holds the stored piece with
// the typing laid over it, for a second save: ContestoPezza::riportaDigitati). A failure (a value the column refuses, the piece deleted meanwhile, the
// connection lost) stores nothing and shows the save's message with the
// piece and the reason; the form then keeps the values as typed.
#include "pieces/strumenticommenti.h"
#include "platform/amount.h"
#include "platform/db/record.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace tz {

// The piece columns the unlock writes, declared as the printed sheets declare them.
void registerEditPezzaSchema();

struct ContestoPezza {
    QString connessione;         // empty: the main connection
    QString dispo;               // the work order shown, as the piece's row stores it
    Amount progressivo;          // the piece shown
    // Its global number (KQ02_NUM_PEZZA) as loaded, 0 for none: the save then
    // writes that piece only, and refuses when another workstation has moved
    // or renumbered it meanwhile.
    Amount numero;
    // The piece's save count as loaded (KQ02_VERSIONE); nullopt: the caller
    // loaded nothing to compare.
    std::optional<int64_t> versione;
    // The row as the form loaded and shows it (upper-case names) and the
    // captions of its columns: a refusal lists what the other workstation
    // changed (differenzePezza).
    QHash<QString, DbValue> caricata;
    QHash<QString, QString> didascalie;
    // The workstation lacks the right Potere: the piece may not be saved
    // once it is invoiced and its packing list delivered, which is checked
    // again inside the save (another workstation may have issued the
    // delivery note since the load, a write that leaves the piece's count).
    bool senzaPotere = false;
    std::function<QDate()> oggi; // empty: today
    // The form lays what was typed over the piece as stored when its save
    // is refused for another workplace's save: the refusal says so.
    bool riportaDigitati = false;
};

// The bound fields' texts as the piece's columns take them, read by each
// column's declared kind: a number as the user types it ("12.5" and "12,5"
// alike), a date as the regional settings write it, an empty field as Null
// (a text column keeps the empty text). A text that is no number or no date
// refuses the save before anything is written: nullopt, with the message
// naming the field by its caption (`didascalie`: column -> caption; the
// column's name when it has none) in `errore`.
std::optional<RecordValues> valoriPezzaDaTesti(const QList<std::pair<QString, QString>> &testi,
                                               const QHash<QString, QString> &didascalie, QString *errore);

// cmdsalva_Click. True when stored; false after the message, `cambiata`
// true when the refusal was for another workplace's save since the load
// (the piece still at its place).
bool salvaPezza(const ContestoPezza &ctx, RecordValues valori, bool stampata, bool *cambiata = nullptr);

// The save's failure message, with the piece and `motivo` (a value refused
// before the write, or the database's failure) in brackets.
void erroreSalvataggioPezza(const ContestoPezza &ctx, const QString &motivo);

enum class EsitoSblocco {
    Sbloccata,   // grade and unlock date stored: the form hides "Sblocca"
    Annullata,   // the question cancelled: nothing changed, "Sblocca" stays
    Rifiutata,   // the answer is no number: message shown, nothing changed; "Sblocca" hidden
    NonRiuscita, // the save failed: its message shown, nothing stored; "Sblocca" hidden
};
struct RisultatoSblocco {
    EsitoSblocco esito = EsitoSblocco::Annullata;
    Amount scelta; // the grade stored, for the grade field
    // NonRiuscita for another workplace's save since the load (the piece
    // still at its place): the form lays the typing over the piece as stored.
    bool cambiata = false;
};

// cmdSblocca_Click: asks "Con quale scelta vuoi sboccare la pezza?", then
// saves the piece with that grade (KQ02_SCELTA) and today as its unlock
// date (KQ02_DSBLOCCO), besides `valori` as salvaPezza does. No grade is
// computed: the unlocked piece has the grade typed.
RisultatoSblocco sbloccaPezza(const ContestoPezza &ctx, RecordValues valori, bool stampata);

struct RisultatoCommenti {
    bool ok = false;
    int pezze = 0; // pieces saved
    // Listed pieces left as they were, invoiced and delivered at a
    // workstation without the right Potere (by progressive).
    QList<Amount> lasciate;
};
// cmdCommAut_Click after the dialog: for every piece of the list (by
// progressive) the comment of its grade ("1", "2", "3" as the grade field
// reads) appended to its note, and every piece saved as the save does
// (KQ02_SOSP kept, KQ02_COMMENTO2 spelled out), all in one transaction. A
// piece gone meanwhile or a note the column cannot hold stops the pass:
// nothing stored, one message naming the piece. `numeri`: the global
// number each listed piece had when listed, position by position (empty:
// not compared); another piece found at a listed place since refuses the
// pass the same way. `potere`: the workstation's right Potere; without it
// a piece invoiced and on a delivered packing list, as stored inside the
// pass, keeps its note and is named in `lasciate`.
RisultatoCommenti aggiungiCommentiAutomatici(const QString &connessione, const QString &dispo,
                                             const QList<Amount> &progressivi, const CommentiScelta &commenti,
                                             const QList<Amount> &numeri = {}, bool potere = true);

// cmdCommAut_Click as a whole: the norm's three proposals into the dialog
// "Commenti automatici pezze", then the pass above with the three texts the
// dialog left (lblcomm: kept between runs until the dialog writes them
// again; "Annulla" empties them, closing the window leaves them). A norm
// that cannot be read gives a message and changes nothing; a work order
// without a norm opens the dialog with empty proposals.
class CommentiAutomaticiPezze {
public:
    // The dialog: shown with the proposals, it writes the texts (Conferma),
    // empties them (Annulla) or leaves them as they were.
    using Dialogo = std::function<void(const CommentiScelta &proposte, CommentiScelta &testi)>;

    RisultatoCommenti esegui(const QString &connessione, const QString &dispo, const QList<Amount> &progressivi,
                             const Dialogo &dialogo, const QList<Amount> &numeri = {}, bool potere = true);
    const CommentiScelta &testi() const { return m_testi; }

private:
    CommentiScelta m_testi;
};

// cmdtest_Click: the test frame, hidden when the form opens.
class CorniceTest {
public:
    bool visibile() const { return m_visibile; }
    // The caption of the button: "Mostra test" while hidden, "Nascondi test" while shown.
    QString didascalia() const;
    void alterna() { m_visibile = !m_visibile; }

private:
    bool m_visibile = false;
};

} // namespace tz
