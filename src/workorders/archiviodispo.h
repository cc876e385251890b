#pragma once
// The reads and writes of the work-order form on its own rows: the work
// order (KQ01_SCHEDE) by number, its test-result row (KQ17_TABPROVE), its
// operation-log rows, its neighbours, what still hangs on it before a
// deletion and the deletion itself. GestTarno decides what to do with them
// and what to tell the user; tests call them directly.
#include "campidispo.h"
#include "regoledispo.h"

#include "core/frmztgrid.h"
#include "core/ricerca.h"
#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace tz {

// One stored row, its columns by name (any case).
class RigaSchedaDispo {
public:
    RigaSchedaDispo() = default;
    explicit RigaSchedaDispo(const Query &q);
    DbValue operator()(const QString &colonna) const { return m_colonne.value(colonna.toUpper()); }

private:
    QHash<QString, DbValue> m_colonne;
};

// A save of the form as it stands once every question has been asked: what
// the form shows, what it loaded, and the workplace's part.
struct SalvataggioDispo {
    enum class Tipo { Modifica, Inserimento, Duplicazione };
    Tipo tipo = Tipo::Modifica;
    QString numero;           // field 0, trimmed: the number asked for
    // The key of the row shown (Modifica) as the row stores it, the blank
    // after it an importer leaves included: the row the save addresses.
    QString numeroCaricato;
    std::array<QString, NumeroCampiDispo> campi{};         // as the form shows them
    std::array<QString, NumeroCampiDispo> campiCaricati{}; // as last read or written
    std::array<DbValue, NumeroCampiDispo> valori{};        // the values of `campi` (valoriCampiDispo)
    CaselleDispo caselle;
    CaselleDispo caselleCaricate;
    QString sezioneIva;       // the workplace's default VAT section
    bool desegnala = false;   // the closure signal is taken back
    bool testrob = false;     // a new row records its number in testrob
    // The number was given from outside ("Nuova Esterna": the customer's
    // own): taken meanwhile by another workstation, it is refused rather
    // than moved on to a number that is nobody's.
    bool numeroEsterno = false;
    bool perDuplicazione = false; // the source is stored before it is copied
    QStringList righeLog;     // the details of the log rows it adds
    std::array<bool, NumeroCampiDispo> riempiti{}; // last changed by a rule's fill, not typed
    // The dye bath the form proposed, while field 21 still holds it: two
    // clerks proposing at once get the same number, so it is checked
    // again, under the table's lock, against the other work orders of the
    // customer's article, design and colour before it is stored.
    QString bagnoProposto;
    // A write that belongs with this save and goes into its transaction (a
    // reservation lowered by the work order made from it): stored together
    // or not at all, a crash between the two leaving neither half. False
    // fails the save; `avviso` is said once the save is stored.
    std::function<bool(Transaction &, QString *avviso)> ancheNellaTransazione;
};

struct EsitoSalvataggioDispo {
    bool salvata = false;
    bool rifiutata = false;   // another user saved first, or changed what the user changed
    // The order loaded was deleted and another made at its number since
    // (a row with no last-save time where the loaded one had one).
    bool ricreata = false;
    QList<ConflittoDispo> conflitti; // the latter: what each wrote
    // Refused over another writer's save: what it changed since the load
    // (cambiatiDopoLaCarica), for the refusal to say.
    QString cambiati;
    QString motivo;           // a refusal to tell (no number or letter left)
    QString errore;           // a database failure
    QString numero;           // the number stored
    bool cambiato = false;    // the number asked for was taken: another one given
    CaselleDispo caselle;     // the boxes the stored row stands for now
    QString avviso;           // from ancheNellaTransazione, to tell once stored
};

// The read-only grids the form shows on an order.
enum class GrigliaDispo {
    PezzePerCassa,  // "Pezze per cassa": pieces per box
    Salvataggi,     // "Elenco salvataggi": the save history
    Bolle,          // the delivery notes that dispatched it
    PezzeOrigine,   // its origin pieces (rows may be deleted)
};
// How an origin piece is held: its row (a Null id: the order has no piece
// of that number), the station that took it (trimmed, empty when free) and
// since when.
struct PresaMatricola {
    DbValue id;
    QString stazione;
    DbValue inizio;
    bool stessa(const PresaMatricola &altra) const;
    // "stazione 3 dal 03/03/2026", or "libera".
    QString descrizione() const;
};

struct VistaGriglia {
    QString titolo;
    QString sql;
    Params parametri;
    bool conElimina = false;
    EliminazioneGriglia eliminazione = {}; // what its delete button may not remove
};

class ArchivioDispo {
public:
    explicit ArchivioDispo(const QString &connection);

    // The work order of that number, also when stored with the blank after
    // it an importer leaves; of a number kept under both spellings, the one
    // `numero` names as stored (codiceDellaChiave); nullopt when there is
    // none or the read failed (then `errore` says why).
    std::optional<RigaSchedaDispo> leggi(const QString &numero, QString *errore = nullptr) const;
    // One column of the work order (found as by leggi); Null when there is
    // no row, and when the read failed (then `errore`, when given, says why).
    DbValue colonna(const QString &numero, const QString &colonna, QString *errore = nullptr) const;
    // The sample colour of its test-result row (also one stored with the
    // blank after the number; of an order kept under both spellings, the
    // row of the one `chiave` names as stored); empty when there is none;
    // nullopt when it cannot be read (then `errore` says why).
    std::optional<QString> coloreProve(const QString &chiave, QString *errore) const;
    // A work order of that number stands (also one stored with the blank
    // after it an importer leaves); nullopt when that cannot be read (then
    // `errore` says why).
    std::optional<bool> esiste(const QString &numero, QString *errore) const;
    // The next higher (`su`) or lower number, among the orders not dispatched
    // or invoiced unless `evase`; empty when the number itself is not among
    // them or it has no such neighbour; nullopt when that cannot be read
    // (then `errore` says why).
    std::optional<QString> vicino(const QString &numero, bool su, bool evase, QString *errore) const;
    // The profile code KQ11_PSP of a norm, trimmed; empty for none, and when
    // the norm cannot be read (then `letto`, when given, is false).
    QString profiloNorma(const QString &norma, bool *letto = nullptr) const;
    // The pieces (progressives) and packing lists that still hang on the
    // order; nullopt, with `errore`, when they cannot be read whole (a walk
    // cut short is no shorter list).
    std::optional<QStringList> pezze(const QString &numero, QString *errore) const;
    std::optional<QStringList> packingList(const QString &numero, QString *errore) const;
    // The origin pieces a station has taken (KQ21_ZERIRAD neither Null,
    // blank nor "0"), each as "customer piece number (stazione N)": their
    // pieces are under inspection. Unread as above.
    std::optional<QStringList> pezzeOrigineInVisita(const QString &numero, QString *errore) const;
    // Deletes the order (`chiave`: its key as the row stores it, the blank
    // after it an importer leaves included) with its origin pieces and
    // test-result row, and logs "elimina", in one transaction; only the row
    // the form loaded, under its lock token (field 74 of `caricati`, the
    // fields as last read or written). Nothing is deleted when a piece or a
    // packing list was added, or an origin piece taken by a station,
    // meanwhile (`occupata`), or when another workstation saved, deleted or
    // made the order again since the load (`cambiata`, with what it changed).
    struct EsitoElimina {
        bool eliminata = false;
        bool occupata = false;
        bool cambiata = false;
        bool assente = false;  // deleted meanwhile
        bool ricreata = false; // deleted and made again at its number
        QString cambiati;      // cambiatiDopoLaCarica
        QString errore;        // a database failure
    };
    EsitoElimina elimina(const QString &chiave, const std::array<QString, NumeroCampiDispo> &caricati,
                         const CaselleDispo &caselleCaricate) const;

    // Marks the order printed, which moves its lock token too. `mioToken`:
    // the stored token was still the one the form loaded (`testoToken`, the
    // text of field 74) before the mark. `salvaScritto`: the token the mark
    // wrote, as it wrote it (what is stored by the time the form could look
    // again may already be another workstation's save).
    bool segnaStampata(const QString &numero, const QString &testoToken, bool *mioToken, QString *errore,
                       DbValue *salvaScritto = nullptr) const;
    // The customer's price list (its code as typed or padded to seven
    // digits) as the order's processing lines, when it has none yet.
    bool copiaListino(const QString &numero, const QString &cliente, QString *errore) const;
    // The processing sheet marked printed (KQ01_SCHEDAST "X").
    // False with `assente` set when no row of that key is stored any more.
    bool segnaSchedaLavorazione(const QString &numero, QString *errore, bool *assente) const;
    // The dye baths of the customer's orders of one article, design and
    // colour (each trimmed as given); nullopt when the read failed.
    std::optional<QStringList> bagni(const QString &cliente, const QString &articolo, const QString &disegno,
                                     const QString &colore, QString *errore) const;

    // One operation-log row for the order, on its own, under its key as its
    // row stores it (the save history of each of two orders kept under both
    // spellings is its own).
    bool logga(const QString &numero, const QString &dettagli, QString *errore) const;
    // The origin piece the unlock frees: the first of that customer piece
    // number that a station holds (the lowest id), else the first of all;
    // with the station that holds it and since when. Of the order whose key
    // as stored is `chiave` (of one kept under both spellings, its own
    // pieces). nullopt, `errore` set, when it cannot be read.
    std::optional<PresaMatricola> presaMatricola(const QString &chiave, const QString &matricola,
                                                 QString *errore) const;
    // That origin piece freed from the station that took it, under its lock,
    // only while it is held as `letta` (read before the questions) says:
    // another station's take, or the hold given up, meanwhile is refused,
    // `cambiata` saying how it stands now, and nothing is written.
    bool sbloccaMatricola(const QString &chiave, const QString &matricola, const PresaMatricola &letta,
                          QString *cambiata, QString *errore) const;
    // A new sample of the customer's article, after the customer's highest
    // (drawn under the table's lock), unless the article has one by then:
    // false with its number in `giaPresente`.
    bool registraCampione(int64_t cliente, const QString &articolo, const QString &disegno, const QString &variante,
                          QString *giaPresente, QString *errore) const;
    // One of the customer's notes (a column of the customer parameters):
    // empty for no parameters or no note; nullopt when they cannot be read
    // (then `errore` says why).
    std::optional<QString> notaCliente(const QString &colonna, int64_t cliente, QString *errore) const;
    // The number a new order would take this year (nothing is kept);
    // nullopt with `motivo` when the band is full, else `errore`.
    std::optional<QString> proponiNumero(QString *motivo, QString *errore) const;
    // `numero`, or the next free one when it is taken (`cambiato`).
    std::optional<QString> numeroLibero(const QString &numero, bool *cambiato, QString *motivo) const;
    // The number of a duplicate of `origine` (the next letter); empty when
    // no letter is left; nullopt for a code shorter than seven characters
    // (a new number is due instead) and when the codes cannot be read, which
    // `errore` then says.
    std::optional<QString> codiceDuplicato(const QString &origine, QString *errore) const;

    // The save: one transaction, the questions all asked before it. A new
    // order (Inserimento: the number asked for or the next free one;
    // Duplicazione: the number, or the next letter when it is taken) is
    // inserted; an existing one is updated over the row as stored now, under
    // its lock token (field 74), with only the user's changes (see
    // unisciModifiche) and only what differs from the stored row; a token
    // that moved, a row gone or a conflict refuse it. Then the test-result
    // row and the log rows. Nothing is written unless all of it is.
    EsitoSalvataggioDispo salva(const SalvataggioDispo &s) const;

    // The query of a grid on the order of that number (field 0 as shown;
    // for the origin pieces its key as stored, which tells an order kept
    // under both spellings from the other).
    static VistaGriglia griglia(GrigliaDispo g, const QString &numero);
    // What a delete of an origin piece may not remove: one a station has
    // taken for inspection (its piece would be saved with no origin), with
    // the clerk's message. Every delete of one checks it under the row's lock.
    static const EliminazioneGriglia &eliminazionePezzaOrigine();
    // The order's row with its test results, the number bound: what the
    // processing sheet prints. Its parameters are those of
    // parametriSchedaLavorazione: the number as the form shows it (without
    // the blank an importer leaves after it) or as stored, both find the
    // order.
    static QString sqlSchedaLavorazione();
    static Params parametriSchedaLavorazione(const QString &numero);
    // The search "Trova Disposizione": every order, or those not dispatched
    // or invoiced unless `evase`; `visitaIniziata` 1 keeps those whose
    // inspection started (a first piece below 8000), 2 those not started.
    static RichiestaRicerca ricercaDispo(bool evase, int visitaIniziata);
    // The search of an order's origin pieces to unlock (`chiave`: the
    // order's key as stored, which tells an order kept under both spellings
    // from the other): with the pieces inspected from each (`conPezze`,
    // norms whose origin pieces are cut) or one row per origin piece.
    static RichiestaRicerca ricercaPezzeOrigine(const QString &chiave, bool conPezze);

    // Inside the save's transaction.
    // The row as stored now, locked until the transaction ends.
    static std::optional<RigaSchedaDispo> leggiPerAggiornare(Transaction &tx, const QString &numero, bool *trovata);
    // The test-result row of the order whose key as stored is `chiave`
    // (under either spelling of the number; of an order kept under both,
    // its own): added when missing; its colour written when `aggiorna` (the
    // user changed it: another writer's colour is not put back).
    static bool scriviProve(Transaction &tx, const QString &chiave, const QString &colore, bool aggiorna);
    static bool scriviLog(Transaction &tx, const QString &numero, const QString &dettagli);

private:
    QString m_conn;
};

} // namespace tz
