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
    // The customers' database rows an import took over, by layout, table and
    // key: a second workplace's run of the same rows finds them taken.
    {
        TableDef t{QStringLiteral("KQ43_RIGHEIMPORTATE"), QStringLiteral("workorders"), {}, {}};
        t.columns = {
            textCol(QStringLiteral("KQ43_FORMATO"), 20, QStringLiteral("import layout")),
            textCol(QStringLiteral("KQ43_TABELLA"), 40, QStringLiteral("customer's table")),
            textCol(QStringLiteral("KQ43_CHIAVE"), 64, QStringLiteral("SHA-256 of the row's key, hex")),
            textCol(QStringLiteral("KQ43_DISPO"), 8, QStringLiteral("work order the row went into")),
            dateCol(QStringLiteral("KQ43_DATA"), QStringLiteral("day of the import")),
        };
        t.indexes = {{QStringLiteral("KQ43_IX_RIGA"),
                      {QStringLiteral("KQ43_FORMATO"), QStringLiteral("KQ43_TABELLA"), QStringLiteral("KQ43_CHIAVE")},
                      true}};
        SchemaRegistry::instance().addTable(t);
    }
    FormRegistry::instance().registerForm(QStringLiteral("frmDispoIN"), [](const QString &) { return new frmDispoIN; });
    FormRegistry::instance().registerForm(QStringLiteral("frmDispoOUT"), [](const QString &) { return new frmDispoOUT; });
    // The packing-list form's export files.
    plexport::registraEsportazioniPL();
    // A file dialog whose caller names no folder opens where the exports
    // go, not in whatever folder the program was started from.
    PromptService::impostaCartellaIniziale([] { return esportazione::cartellaExport(); });
}

} // namespace tz
