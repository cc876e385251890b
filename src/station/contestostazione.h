#pragma once
// What the logic of the piece under inspection works on, without the form:
// the numbered fields, the station flags and the loaded work order, the
// database connection and the status line. The form hands one of these to
// the piece start, the field reactions, the defect entry and the end of the
// piece; tests build one over their own objects.
#include "station/campitarno.h"
#include "station/caricadispo.h"
#include "station/statostazione.h"

#include <QString>
#include <functional>

namespace tz {

struct ContestoStazione {
    CampiTarno &campi;
    StationState &stato;
    DispoCorrente &dispo;
    QString connection;                              // empty = the main connection
    std::function<void(const QString &)> statusLine; // may be empty
    // The metres the counter shows now (txtvalore), as shown; may be empty.
    std::function<QString()> contatore;

    void stato_(const QString &testo) const
    {
        if (statusLine)
            statusLine(testo);
    }
    QString metriContatore() const { return contatore ? contatore() : QString(); }
};

// How an end of piece went: the callers that go on after it (cut and
// reopen, copy, change of work order) stop unless it was saved.
enum class EsitoFinePezza {
    Salvata,    // the piece is stored and the station is free for the next
    NonSalvata, // a question was answered "no", a check refused, or the save failed
};

} // namespace tz
