#include "registrazione.h"

#include "actdispochiu.h"
#include "actshowtab.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"

namespace tz::reports {

namespace {

void segnalaErrore(const rpt::RunResult &r, const QString &frase)
{
    if (!r.ok)
        msgBox(frase + QStringLiteral(" (") + r.error + u')', Buttons::Ok, Icon::Critical, QStringLiteral("Errore"));
}

} // namespace

void registerListsSchema()
{
    registerCoreArea(); // the table first, with its own group
    SchemaRegistry::instance().addColumns(QStringLiteral("KQ01_SCHEDE"),
                                          {dateCol(QStringLiteral("KQ01_D_VISITATA"),
                                                   QStringLiteral("date the work order was closed (state C)"))});
}

void registerReportLayouts()
{
    registerListsSchema();
    FormRegistry &reg = FormRegistry::instance();
    reg.registerJob(QStringLiteral("ActShowTab"), [](const QString &) {
        rpt::QtOutputSink sink;
        segnalaErrore(runActShowTab(sink, mainConnection()), QStringLiteral("Errore nella stampa dell'elenco tabelle."));
    });
    reg.registerJob(QStringLiteral("ActDispoChiu"), [](const QString &sql) {
        rpt::QtOutputSink sink;
        const QString source = sql.trimmed().isEmpty() ? sqlDisposizioniChiuse() : sql;
        segnalaErrore(runActDispoChiu(sink, mainConnection(), source),
                      QStringLiteral("Errore nella stampa delle disposizioni chiuse."));
    });
}

} // namespace tz::reports
