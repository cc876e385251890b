#pragma once
// The office's corrections to the defects of the piece shown: the entry
// frame "Aggiungi difetto" (a row of the defect list copied into the entry
// fields, "conferma" storing them) and the bulk buttons beside the list
// ("Elimina difetto", "Dimezza bonifici", "Nascondi difetti", "Svela
// difetti", "Inverti pezza").
//
// A defect is addressed by its KQ03_ID, never by code and start metre: two
// defects alike (one on each face, one hidden) are told apart, and a defect
// deleted meanwhile by another workstation is never mistaken for another.
// When an addressed defect is gone the command refuses, writes nothing and
// asks the form to reload the list.
//
// Every command's transaction begins by finding the piece shown again by its
// work order, progressive and global number (numeroPezza) as loaded, locked
// until it ends: a piece another workstation moved, renumbered or deleted
// meanwhile refuses the command, nothing written. So does a piece another
// workstation stored since it was loaded (its save count, `versione`): the
// command would change its defects by what the form shows (the gross
// metres a turn goes by, the widths of a skew, the rows selected); the
// refusal says what the other changed, and the form shows the piece as
// stored with its rows selected and the defect replaced kept, so that the
// same command can be given again. So is, at a workstation without the
// right Potere, a piece invoiced and on a delivered packing list as stored
// then. A hide or reveal answered No writes nothing but the counts
// recomputed from the stored rows, and goes on.
//
// Every command asks its question first, then writes in ONE transaction with
// the recomputation of the piece that follows it (allowance and counts, the
// functions the form hands in): a failure rolls everything back and one
// message names the piece and the step. The form reloads the defect list
// after every command, refused or not (`ricaricare`), but for a pure No and
// for an entry refused for what was typed, which keeps its current row.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

// The texts of the entry fields: "Cod.", "Dim.", "Da", "A", "Bon.",
// "Pos. da", "Pos. a" and the box "nascosto".
struct VoceEntrata {
    QString codice, dimensione, da, a, bonifico, posDa, posA;
    bool nascosto = false;
};

// ALT, RAP, STF, STS, SPA: values measured along the piece, not defects.
bool codiceDiMisura(const QString &tre);
// STF, STS, SPA: a percentage in "A" and the absolute value in "Pos. a".
bool misuraPercentuale(const QString &codice);

// listdif_Click: a row of the defect list into the entry fields, read by
// character position (a number that cannot be read shows "0"). Ordinary
// rows give code and size (the size is the last character of the trimmed
// columns 1-7); ALT/RAP rows "X" as size and "0" in "Bon." and the
// positions; STF/STS/SPA rows no size and no allowance. The hidden mark
// "*****" ticks "nascosto" and is read off before the values.
// `codiceSalvato` is the row's KQ03_DIFETTO_KQ08 as stored: when the head
// begins with it, the code is that and the size what follows, so that a
// defect stored without a size keeps its code whole (its head holds no
// size letter to take off).
VoceEntrata voceDaRiga(const QString &riga, const QString &codiceSalvato = {});

// The captions of the entry frame for the code typed in "Cod." (exact
// text): "Dim.", "Da", "A" | "%", "Pos. da" | "--", "Pos. a" | "Valore",
// "Bon." | "--".
struct DidascalieVoce {
    QString dim, da, a, posDa, posA, bon;
};
DidascalieVoce didascalieVoce(const QString &codice);

// The percentage of a skew (STF, STS: of the width) or bowing (SPA: of half
// the width, rounded whole) from its absolute value `posA`, rounded whole,
// halves to even. The width is the measured usable one, else the total.
// nullopt when there is no width to divide by or posA is not a number:
// "A" then stays as typed.
std::optional<QString> percentualeDaAssoluto(const QString &codice, Amount larghezzaUtile, Amount larghezzaTotale,
                                             const QString &posA);

struct ContestoDifetti {
    QString connessione;   // empty: the main connection
    QString dispo;         // the work order shown
    Amount progressivo;    // the piece shown
    Amount numeroPezza;    // its global number as loaded (KQ03_CODUNI); 0: not compared
    // Its save count as loaded (KQ02_VERSIONE); nullopt: not compared. The
    // row as shown (upper-case names) and the captions of its columns name
    // what another workstation changed (differenzePezza).
    std::optional<int64_t> versione;
    QHash<QString, DbValue> caricata;
    QHash<QString, QString> didascalie;
    QString gruppoDifetti; // KQ11_GRUPPODIF of the work order's norm
    // The side box "Retro": nullopt while it is hidden (new rows get a Null
    // side), else ticked (back face, "R") or clear (the empty text).
    std::optional<bool> retro;
    Amount larghezzaUtile, larghezzaTotale; // measured widths, for STF/STS/SPA
    Amount metriLordi;                      // gross metres, for the inversion
    // The workstation lacks the right Potere: a piece invoiced and on a
    // delivered packing list, as stored inside the command's transaction,
    // keeps its defects (the command is refused, nothing written).
    bool senzaPotere = false;
    // The recomputation of the piece from its stored defects: its allowance
    // and figures (after an entry, a deletion, a halving) and its defect
    // counts (after hiding or revealing). Run inside the command's
    // transaction; false with the reason stops the command, nothing stored.
    std::function<bool(QString *errore)> ricalcolaBonifico;
    std::function<bool(QString *errore)> contaDifetti;
};

enum class EsitoDifetti {
    Eseguita,    // stored
    Annullata,   // the question answered No (or nothing to do)
    Rifiutata,   // refused before writing (a defect gone, a value not a number): message shown
    NonRiuscita, // the database refused: rolled back, message shown
};

struct RisultatoDifetti {
    EsitoDifetti esito = EsitoDifetti::Annullata;
    int difetti = 0;               // defects written
    std::optional<int64_t> nuovoId; // the id of the row "conferma" added
    bool ricaricare = true;        // the form rebuilds the list (not after a pure No or a typing refused)
    // Refused for another workstation's save since the load: the form shows
    // the piece as stored and keeps the rows selected and the defect replaced.
    bool cambiata = false;
};

// cmdAddDife_Click. `sostituito` is the KQ03_ID of the current row (the
// defect replaced), nullopt in addition mode; `righeLista` the rows the list
// holds now. A replaced STF/STS/SPA first asks whether to recompute the
// percentage from the absolute value (the fields in `voce` are updated on
// Yes). Refused with a message when the replaced defect is gone (nothing
// added: the form reloads), when a number field holds no number (an empty
// one counts 0), or when no piece is loaded. The deletion, the insertion and
// the piece's recomputation are one transaction. The row that replaces a
// defect keeps what the frame does not edit: the defect's note and picture
// (KQ03_NOTE, KQ03_JPG) and, while the side box is hidden, its face.
RisultatoDifetti confermaDifetto(const ContestoDifetti &ctx, std::optional<int64_t> sostituito, VoceEntrata &voce,
                                 int righeLista);

// The entry frame between the clicks: replacing the defect of the current
// row (a row clicked) or adding one (none current: after "Nuovo difetto"
// and after every rebuild of the list, "conferma" included).
class EntrataDifetto {
public:
    // listdif_Click: the row (and its defect's id) becomes current and the
    // fields take its values.
    void clic(const QString &riga, int64_t id, const QString &codiceSalvato = {})
    {
        m_voce = voceDaRiga(riga, codiceSalvato);
        m_corrente = id;
    }
    // cmdNuovoDife_Click: no current row; the fields keep what they hold.
    void nuovo() { m_corrente.reset(); }
    // The list rebuilt (a new piece, a change of side, a bulk command).
    void listaRicaricata() { m_corrente.reset(); }
    // cmdAddDife_Click with the fields as they stand; ends with no current
    // row, since the form rebuilds the list.
    RisultatoDifetti conferma(const ContestoDifetti &ctx, int righeLista)
    {
        const RisultatoDifetti r = confermaDifetto(ctx, m_corrente, m_voce, righeLista);
        if (r.ricaricare)
            m_corrente.reset();
        return r;
    }
    VoceEntrata &voce() { return m_voce; }
    std::optional<int64_t> corrente() const { return m_corrente; }

private:
    VoceEntrata m_voce;
    std::optional<int64_t> m_corrente;
};

// cmdElimDifetto_Click on the selected rows' ids: asks, then deletes them
// all and recomputes the piece. A selected defect gone meanwhile refuses
// the whole command ("Impossibile eliminare questo difetto").
RisultatoDifetti eliminaDifetti(const ContestoDifetti &ctx, const QList<int64_t> &ids);

// cmdDimezza_Click: asks, then halves the allowance of each selected
// ordinary defect (four decimals: 1.25 -> 0.625) and recomputes the piece.
// Measure rows are passed over. A selected defect gone meanwhile refuses
// the whole command with "Potrebbe essersi verificata un'anomalia. Si prega
// di verificare i dati".
RisultatoDifetti dimezzaBonifici(const ContestoDifetti &ctx, const QList<int64_t> &ids);

// cmdNascondi_Click / cmdSvela_Click: asks; on Yes the selected defects get
// KQ03_STATO "N" (hide) or "A" (reveal), a defect gone meanwhile passed
// over. Whatever the answer the piece's counts are recomputed and stored.
RisultatoDifetti nascondiDifetti(const ContestoDifetti &ctx, const QList<int64_t> &ids, bool nascondi);

// cmdInverti_Click on every defect of the piece (`ids`: both faces, whatever
// the list shows, selected or not):
// asks, then turns the piece end for end against its gross metres: a
// defect from DA to A goes to |A - G| .. |DA - G| (2 decimals, halves to
// even; one recorded beyond the length keeps the absolute values), an ALT
// measure and a defect stored without its end (KQ03_A_METRI Null) move
// their start alone, one stored without its start (KQ03_DA_METRI Null)
// stays as stored, the other measures stay where they are
// (by the whole code: "RAPX" is a defect and turns; a code beginning with
// "ALT" but longer stays, as its row is listed like a width).
// Nothing is recomputed. An empty list, after the question, changes nothing;
// a piece without gross metres (none, 0 or less) is refused after it.
RisultatoDifetti invertiPezza(const ContestoDifetti &ctx, const QList<int64_t> &ids);

} // namespace tz
