#include "exchange/exchangearea.h"

#include "core/formregistry.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/frmdispoout.h"
#include "exchange/import/frmdispoin.h"
#include "exchange/plexport/filepl.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerExchangeArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The work orders, origin pieces and articles an import writes are the
    // work-order area's tables.
    registerWorkordersArea();
    // The work-order export reads delivery notes and packing lists, and
    // the piece and defect columns the inspection station writes.
    registerShippingArea();
    registerStationArea();
    // Every imported line looks its article up by customer and code.
    SchemaRegistry::instance().addIndex(QStringLiteral("KQ13_ARTICOLI"),
                                        {QStringLiteral("KQ13_IX_CLIART"),
                                         {QStringLiteral("KQ13_CODCLI"), QStringLiteral("KQ13_CODART")}, false});
    FormRegistry::instance().registerForm(QStringLiteral("frmDispoIN"), [](const QString &) { return new frmDispoIN; });
    FormRegistry::instance().registerForm(QStringLiteral("frmDispoOUT"), [](const QString &) { return new frmDispoOUT; });
    // The packing-list form's export files.
    plexport::registraEsportazioniPL();
    // A file dialog whose caller names no folder opens where the exports
    // go, not in whatever folder the program was started from.
    PromptService::impostaCartellaIniziale([] { return esportazione::cartellaExport(); });
}

} // namespace tz
