#pragma once
// Three customers' fixed-width layouts, each a profile of the import frame
// (importazione.h): Velka, Barocchi and Obelia.
#include "exchange/import/importazione.h"

namespace tz::importazione {

// Velka ("TIPO6"): every line a work order with its one origin piece; the
// mill's name (TarnoZT.ini [Varie] NomeDitta) heads every work order.
FormatoImportazione formatoVelka();
// Barocchi ("TIPO2"): consecutive lines of the same article, design and
// colour and the same supplier, delivery note and customer reference are
// one work order; every line is an origin piece and a line of the log.
FormatoImportazione formatoBarocchi();
// Obelia ("TIPO12"): consecutive lines of the same article block (positions
// 79-204) are one work order, a "*" in position 1 ends one; every line is
// an origin piece, kept whole (662 characters) for the station's look-up.
FormatoImportazione formatoObelia();

} // namespace tz::importazione
