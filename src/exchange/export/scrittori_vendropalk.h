#pragma once
// VendroPalk's delivery summary: not one delivery note but a customer's work
// orders over a period of delivery-note dates, one ";"-separated line per
// work order and delivery note (supplier, "Spedito" / "Rendere", the
// customer's incoming note, the loading date, articles and colours, order,
// net metres, the outgoing note), under a header line, in the file the user
// picks in the save dialog ("VPK.csv" proposed). The rows are read again
// once the file is chosen: they are written as they stand then.
//
// The form's customer (txtCampo 10) and period (txtCampo 11 and 12, both
// days included, each at midnight) select the rows; pieces on no delivery
// note count as dated 1 January 2000. Values go as stored; dates as
// dd/mm/yyyy (with the time when the value has one), the net metres with the
// decimal comma. A ";" inside a value would shift the customer's columns: it
// is written as a blank and listed. The run ends with its own plain
// messages and leaves the form open.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaVendroPalk(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
