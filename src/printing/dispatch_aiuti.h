#pragma once
// The pieces of a launcher that the launchers kept in files of their own
// share with the dispatch table.
#include "dispatch.h"

namespace tz::stampe::aiuti {

// A launcher that runs the layout `classe`, for the routine `routine`.
Esecutore layout(const QString &classe, const QString &routine = {});
// A print that stopped: the message shown, the outcome a failure.
void fallito(EsitoStampa &esito, const QString &messaggio, Icon icona = Icon::Critical);

} // namespace tz::stampe::aiuti
