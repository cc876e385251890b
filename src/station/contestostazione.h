#pragma once
// What the logic of the piece under inspection works on, without the form:
// the numbered fields, the station flags and the loaded work order, the
// piece's metres (the counter with the added metres, the scrap and the
// offset: their one owner), the database connection and the status line.
// The form hands one of these to the piece start, the field reactions, the
// defect entry and the end of the piece; tests build one over their own
// objects.
#include "platform/devices/conteggio.h"
#include "station/campitarno.h"
#include "station/caricadispo.h"
#include "station/statostazione.h"

#include <QString>
#include <functional>

namespace tz {

class ControlliStazione;

struct ContestoStazione {
    CampiTarno &campi;
    StationState &stato;
    DispoCorrente &dispo;
    devices::ConteggioMetri &metri;                  // the metres of the piece
    QString connection;                              // empty = the main connection
    std::function<void(const QString &)> statusLine; // may be empty
    // The station's controls by name as the form running the routines
    // carries them (station/routine/controllistazione.h); may be null for
    // logic that reaches no control.
    ControlliStazione *controlli = nullptr;

    void stato_(const QString &testo) const
    {
        if (statusLine)
            statusLine(testo);
    }
    // The metres the counter shows now (txtvalore), as shown.
    QString metriContatore() const { return metri.txtvalore; }
};

// How an end of piece went: the callers that go on after it (cut and
// reopen, copy, change of work order) stop unless it was saved.
enum class EsitoFinePezza {
    Salvata,    // the piece is stored and the station is free for the next
    NonSalvata, // a question was answered "no", a check refused, or the save failed
};

} // namespace tz
