#pragma once
// A full disk without root: the work runs in a child process whose files may
// not grow beyond a few bytes (RLIMIT_FSIZE, with SIGXFSZ ignored, so a write
// past the limit fails with EFBIG as a write to a full disk fails with
// ENOSPC). The parent then checks what the work left behind.
//
// The child runs the work on a thread of its own, so it opens database
// connections of its own and never uses the ones it inherited.
#include <QString>
#include <functional>

namespace tz::test {

struct EsitoFiglio {
    bool finito = false; // the child ran the work to its end and reported
    bool ok = false;     // what the work said
    QString testo;       // its message
};

EsitoFiglio conDiscoPieno(qint64 limiteByte, const std::function<EsitoFiglio()> &lavoro);

} // namespace tz::test
