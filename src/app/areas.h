#pragma once
// Every area's tables, forms and layouts, registered once: the program and
// the demo maker see the same database and the same applications.
#include "billing/billingarea.h"
#include "core/coreforms.h"
#include "core/coreschema.h"
#include "exchange/exchangearea.h"
#include "lab/labarea.h"
#include "labels/layoutfile.h"
#include "masterdata/masterdataarea.h"
#include "pieces/piecesarea.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "stats/statsarea.h"
#include "terminals/terminalsarea.h"
#include "workorders/workordersarea.h"

namespace tz {

inline void registerAreas()
{
    registerCoreArea();
    registerCoreForms();
    registerQualityArea();
    labels::registerLabelsArea();
    reports::registerReportLayouts();
    registerStationArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    registerExchangeArea();
    registerPrintingArea();
    registerPiecesArea();
    registerStatsArea();
    registerLabArea();
    registerMasterdataArea();
    registerTerminalsArea();
}

} // namespace tz
