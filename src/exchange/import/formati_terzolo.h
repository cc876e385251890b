#pragma once
// Terzolo's work orders: a fixed-width file with one record per roll the
// customer delivers, each record carrying its work order's data beside the
// roll's own length and number. Consecutive records that agree on their
// first 20 characters (the customer's reference and what follows it) are
// one work order; a line beginning with "*" ends the current work order, so
// the next record begins a new one even with the same reference. A work
// order takes its columns from its first record, its metres and piece
// count from all of them; every record is one origin piece.
//
// Lines with nothing but blanks are passed over and listed in the log; a
// line too short to hold the roll's length (positions 23-32) is an error.
#include "exchange/import/importazione.h"

namespace tz::importazione {

// Format option "TIPO9".
FormatoImportazione formatoTerzolo();

} // namespace tz::importazione
