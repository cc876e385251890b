#pragma once
// How many statements Query::exec has run on the calling thread: a test
// compares two counts to prove that a computation's statements do not grow
// with its input.
#include <cstdint>

namespace tz {

uint64_t istruzioniEseguite();

} // namespace tz
