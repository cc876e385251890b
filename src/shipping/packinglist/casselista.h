#pragma once
// The crates of a new packing list: once a list composed with print option 0
// ("Demo") is stored and told, the crate form is opened on it. That form
// lives in a module that builds on shipping, so it installs itself here;
// with nothing installed the lists are made as before.
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace tz {

// Runs after the commit, with no transaction open, once per list created,
// in order of creation: the connection and the list's internal id.
using AssegnaCasseFn = std::function<void(const QString &conn, int64_t idLista)>;
// The step installed; empty when none.
inline AssegnaCasseFn &assegnaCasseHook()
{
    static AssegnaCasseFn fn;
    return fn;
}
// Installs the step; an empty function removes it.
inline void impostaAssegnaCasse(AssegnaCasseFn fn)
{
    assegnaCasseHook() = std::move(fn);
}

} // namespace tz
