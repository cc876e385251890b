#pragma once
// The date dialog of the work-order form: the inspection-end ("visitata")
// or dispatch ("evasa") date of the loaded work order, and with it the
// state. Three candidate dates are proposed: one from the database, today
// and a free one; the confirmed one is written at once, with a "stato" row
// in the operation log, in one transaction, and handed back so the form
// shows what was stored.
//
// A confirmed text that is empty or not a date is refused with a message
// and nothing is written: the dialog stays open for another choice.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

namespace tz {

enum class ModoDataEva { Visitata, Evasa };

// The opener's mode label: "visitata", anything else is "evasa".
ModoDataEva modoDataEva(const QString &etichetta);

struct ProposteDataEva {
    QString etichetta;  // "Data visita ultima pezza" or "Data ultimo packinglist"
    QString dalDatabase; // the latest piece inspection, or packing-list date; empty when none
    QString oggi;        // "Data del giorno"
    QString libera;      // "Data libera", preset to today
};

// `numero` names the order as the form shows it (trimmed) or as its row
// stores it; of an order kept under both spellings of its number, the
// pieces of the other are another's.
// A proposal that cannot be read is said through the prompt service and
// left empty; the other two rows are filled all the same.
ProposteDataEva ProponiDateEva(const QString &connection, const QString &numero, ModoDataEva modo, QDate oggi);

// The work order of the work-order form and its "Evasa" box.
struct SchedaDataEva {
    SchedaDataEva(QString n = {}, bool evasa = false, std::optional<QString> noto = std::nullopt)
        : numero(std::move(n)), evasaSpuntata(evasa), statoNoto(std::move(noto))
    {
    }
    QString numero;
    bool evasaSpuntata = false;
    // The state letter the form's boxes stand for, as it last read the row
    // (an empty text for a row of no state); nullopt: not known, not
    // compared.
    std::optional<QString> statoNoto;
};

// The row as written, for the form's fields ("Fine visita", "Evasa il").
struct EsitoDataEva {
    bool scritto = false;
    QString stato;       // the new state, "C" or "S"
    QString fineVisita;
    QString evasaIl;
};

// The work order's number in the dialog's opening text ("evasa " or
// "visitata ", the number, " S" when "Evasa" is ticked, " noto=" and the
// state): its key as the loaded row stores it, percent-encoded, so that the
// blank an importer leaves after a number travels with it and the dialog
// writes the row loaded, not its twin of the other spelling.
QString argomentoNumeroDataEva(const QString &chiave);
QString numeroDaArgomentoDataEva(const QString &parte);

// What the dialog hands its opener after a confirmation: the state and the
// two dates as written, as named pairs (argomentiform.h: "stato",
// "fineVisita", "evasaIl"); empty when nothing was written.
QString ritornoDataEva(const EsitoDataEva &esito);

// Confirms `testo` in the mode through the state module: "visitata" sets
// the visit date and state "C" ("S" when the "Evasa" box is ticked);
// "evasa" sets the dispatch date, the visit date too when the stored one is
// empty, and state "S". Messages (a refused
// date, a database failure, an order that no longer exists) go through the
// prompt service after the transaction has ended.
EsitoDataEva ConfermaDataEva(const QString &connection, const SchedaDataEva &scheda, ModoDataEva modo,
                             const QString &testo, const QDateTime &adesso);

} // namespace tz
