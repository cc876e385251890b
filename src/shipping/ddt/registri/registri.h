#pragma once
// The delivery notes' small registers: carriers (KQ20_VETTORI), destinations
// (KQ37_DESTINAZIONI) and the extra mail addresses per carrier and customer
// (KQ41_INDIRIZZIAGGIUNTIVI). Each register's rules live in a plain class
// the tests drive; the forms (FrmVettori, FrmDestina, FrmIndirizziAggiuntivi)
// only copy their boxes in and out and ask nothing themselves.
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

// ---- Carriers -------------------------------------------------------------------

struct Vettore {
    QString codice, ragSoc, indirizzo1, indirizzo2, partIva, albo, contatti1, contatti2;
};

// The carrier a code names (a code typed, or chosen from the carriers' list
// as stored): the row under that spelling, or the one with the blank an
// importer leaves after it, or without it, while no row keeps the code as
// named. A code kept under both spellings is two carriers, and the code
// names one of them. The condition on KQ20_VETTORI, and its values in order.
QString condizioneCodiceVettore();
Params parametriCodiceVettore(const QString &codice);

// The carriers form: search mode (a code is typed) or edit mode (a carrier
// shown). The code is typed, trimmed, at least 2 characters, written only
// when the carrier is created and never changed; nothing is stored until
// "&Registra".
class GestioneVettori {
public:
    explicit GestioneVettori(const QString &conn) : m_conn(conn) {}

    // cmdCercaCodice, on Enter and on leaving the code box: a shorter code does
    // nothing; a stored one is shown; a new one is created after "Il vettore
    // richiesto non esiste. Si desidera inserirlo?" (without the question
    // after "&Nuovo"). True when a carrier is shown (edit mode).
    bool cercaCodice(const QString &digitato);
    // The opening read of the table: the database's error text when the
    // carriers cannot be read, a null text otherwise.
    QString apri() const;
    // "&Registra": writes the shown carrier with the edited values (insert for
    // a new one); a failure is shown and leaves the form in edit mode. Of a
    // stored carrier only the fields typed since it was shown are written,
    // over the row as it stands now; a typed field another workstation
    // stored otherwise meanwhile refuses the save, naming what it stored:
    // `valori` then keeps the typing and takes the stored values in the
    // fields left alone, the carrier shown is the stored one, and a second
    // "&Registra" writes the typing over it.
    bool registra(Vettore &valori);
    void annulla();                 // "&Annulla": drops what was not registered
    // "&Elimina": with a code, "Sei sicuro di voler eliminare questa voce ?"
    // (title "Elimina"); on Yes the carrier is deleted.
    bool elimina(const QString &codiceDigitato);
    // "&Nuovo": like every button it ends the edit (back to search mode),
    // then marks the next new code to be created without the question.
    void nuovo()
    {
        allaRicerca();
        m_operazione = QStringLiteral("Inserimento");
    }

    bool inModifica() const { return m_corrente.has_value(); }
    const std::optional<Vettore> &corrente() const { return m_corrente; }
    bool nuovoVettore() const { return m_nuovo; }
    const QString &operazione() const { return m_operazione; } // lblOperazione

    // The code as stored: trimmed; nullopt when shorter than 2 characters.
    static std::optional<QString> codice(const QString &digitato);

private:
    void allaRicerca();
    QString m_conn;
    std::optional<Vettore> m_corrente;
    bool m_nuovo = false;
    QString m_operazione;
};

// ---- Destinations -----------------------------------------------------------------

struct Destinazione {
    int64_t codice = 0;
    QString ragSoc, indirizzo, cap, citta, prov;
};

// The destination a typed code names: digits only, blanks around allowed,
// 0 included (the form stores it); nullopt for anything else ("4x", "4,5",
// "-4"), never the destination its leading digits would name.
std::optional<int64_t> codiceDestinazione(const QString &digitato);

// The destinations form. A destination row is written the moment it is
// created (with its code, and the registry's data for a customer's one);
// "&Registra" writes the edits. New codes are the highest + 1, drawn under
// the table's lock; a code typed or taken from a customer is looked up first
// inside the same lock, so no code is ever stored twice.
class GestioneDestinazioni {
public:
    GestioneDestinazioni(const QString &conn, int16_t ditta) : m_conn(conn), m_ditta(ditta) {}

    // Enter in the code box: shows the destination, or asks "La destinazione
    // non esiste. Vuoi inserirla?" and on Yes adds it with its code alone.
    // A code that is no whole number is answered with a message.
    bool cercaCodice(const QString &digitato);
    // "&Registra" (and the start of every record button): writes `valori`
    // into the shown destination; nothing shown, nothing done. Only the
    // fields typed since it was shown are written, over the row as it
    // stands now; a typed field another workstation stored otherwise
    // refuses the save, naming what it stored: `valori` then keeps the
    // typing and takes the stored values in the fields left alone.
    bool registra(Destinazione &valori);
    // "&Nuovo": the highest code + 1 (1 on an empty table), written at once.
    std::optional<int64_t> nuovo();
    // "Cerca cliente" (chiedi = true) and "Nuovo (con scelta cliente)": the
    // destination of the chosen customer `cliente` (0 when the choice was
    // cancelled): shown unchanged when it exists, else added (after the
    // question for "Cerca cliente") with the registry's name and address.
    bool destinazioneCliente(int32_t cliente, bool chiedi);

    const std::optional<Destinazione> &corrente() const { return m_corrente; }

private:
    std::optional<Destinazione> leggi(int64_t codice, QString *errore);
    bool aggiungi(const Destinazione &d);
    QString m_conn;
    int16_t m_ditta = 0;
    std::optional<Destinazione> m_corrente;
};

// ---- Extra mail addresses -------------------------------------------------------

struct IndirizzoAggiuntivo {
    int64_t id = 0; // 0 for a row not stored yet
    QString corriere, cliente, indirizzi;
};

// Every row, in the order of their ids; nullopt on failure, the database's
// text in `errore`.
std::optional<QList<IndirizzoAggiuntivo>> leggiIndirizziAggiuntivi(const QString &conn, QString *errore = nullptr);
// Stores one row `riga` as typed over `caricata`, the row as it was read
// (insert when its id is 0, the new id written back); a failure is shown
// and the row stays as typed. Of a stored row only the columns typed since
// it was read are written, over the row as it stands now; a typed column
// another workstation stored otherwise meanwhile refuses the save, naming
// what it stored: `riga` keeps the typing and takes the stored values in
// the columns left alone, `caricata` becomes the stored row, and the next
// save writes the typing over it. Stored, `caricata` is the row as written.
bool salvaIndirizzoAggiuntivo(const QString &conn, IndirizzoAggiuntivo &caricata, IndirizzoAggiuntivo &riga);
// "Elimina": "Sei sicuro di voler eliminare il dato corrente?"; on Yes the
// row goes, `riga` being the row as it was read: one another workstation
// changed since is refused with what it stored. A row not stored yet is
// only dropped.
bool eliminaIndirizzoAggiuntivo(const QString &conn, const IndirizzoAggiuntivo &riga);

void registerRegistriDdt();

} // namespace tz
