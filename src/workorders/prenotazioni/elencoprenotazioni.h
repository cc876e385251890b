#pragma once
// The reservation register's list and detail page as plain logic: the
// filtered list (also the source of the two prints), one reservation read,
// saved or deleted, the next sample number and the customer's name.
#include "platform/dbvalue.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tz {

class Dialect;
struct RichiestaRicerca;

// "Trova Articolo": the article sheets of the customer in the box (as typed;
// one that is no number finds none), returning the sheet's code. The
// reservation and sample forms look articles up through it.
RichiestaRicerca ricercaArticoloCliente(const QString &cliente);

// The six filter boxes: customer, article, design, variant, reserved from,
// delivered by.
using FiltriPrenotazioni = std::array<QString, 6>;

// The list's order: as shown, for the print by customer, for the print by week.
enum class OrdinePrenotazioni { Elenco, PerCliente, PerSettimana };

struct SqlPrenotazioni {
    QString sql;
    Params params;
};

// The open reservations (metres above 0) passing every filter that is not
// blank, under the names the prints bind to: Clie, Cliente, Fornitore,
// Articolo, Disegno, Variante, MetriPrenotati, DataArrivo, DataConsegna,
// Settimana, ID. A date filter counts only when it is a date of exactly ten
// characters.
SqlPrenotazioni sqlPrenotazioni(const Dialect &d, const FiltriPrenotazioni &filtri, OrdinePrenotazioni ordine);

// The detail page's fields, by their index on the page.
inline constexpr int kCampiPrenotazione = 17;
enum CampoPrenotazione {
    PCliente, PArticolo, PDisegno, PVariante, PDataArrivo, PDataConsegna, PMetri, PZerirad, PCampione, PNote,
    PFornitore, PComposizione, PAltUtile, PAltTotale, PPesoMtl, PPesoMtq, PDestinatario
};
// The column of a field, and its caption on the page.
QString colonnaPrenotazione(int campo);
QString didascaliaPrenotazione(int campo);

struct Prenotazione {
    std::optional<int64_t> id; // none for a new reservation
    std::array<QString, kCampiPrenotazione> campi; // as shown: dates dd/mm/yyyy, metres "#.##0,00"
    // The fields as carica() read them. A save of the reservation writes
    // only the fields that differ: one left as shown keeps what is stored,
    // the metres a work order took meanwhile, the decimals and the time of
    // day the page does not show. None: every field is written.
    std::optional<std::array<QString, kCampiPrenotazione>> letti;
};

class ArchivioPrenotazioni {
public:
    explicit ArchivioPrenotazioni(QString connessione);

    // std::nullopt with `errore` when the read failed or the row is gone.
    std::optional<Prenotazione> carica(int64_t id, QString *errore) const;
    // The values as typed: a date that is no date, metres or a sample that
    // are no number are refused with a message naming the field (`errore`,
    // nothing written). Saved in one transaction. The reservation's id. A
    // stored reservation takes only the fields changed since it was read
    // (Prenotazione::letti); when another workstation changed one of those
    // meanwhile, nothing is written, `errore` says what it holds now and
    // `registrati` gets those fields as stored: taken as read, the same
    // values confirmed again go in over them.
    std::optional<int64_t> registra(const Prenotazione &p, QString *errore,
                                    QHash<int, QString> *registrati = nullptr) const;
    // The reservation deleted. `mostrati` (field index -> its text as the
    // list showed it, PMetri as "1.000,00"): when another workstation changed
    // one of them since, nothing is deleted, `cambiata` is set and `errore`
    // says what it holds now.
    bool elimina(int64_t id, QString *errore, const QHash<int, QString> &mostrati = {},
                 bool *cambiata = nullptr) const;
    // "genera": the highest sample number of the whole table plus 1.
    std::optional<int64_t> prossimoCampione(QString *errore) const;
    // The name of the customer typed (0 when it is no number); empty when
    // there is none. std::nullopt with `errore` when the read failed.
    std::optional<QString> nomeCliente(const QString &testo, QString *errore) const;

private:
    QString m_conn;
};

} // namespace tz
