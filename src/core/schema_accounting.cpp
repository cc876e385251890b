#include "coreschema.h"
#include "clifor.h"

#include "platform/db/schema.h"

namespace tz {

void registerAccountingSchema(SchemaRegistry &registry)
{
    // The accounting package's sections per company and year. Read only: the
    // package owns the table; this declaration stands in for it where the
    // package is not installed (tests, demonstration databases).
    TableDef entc;
    entc.name = QStringLiteral("ENTC0000");
    entc.group = QStringLiteral("accounting");
    entc.columns = {
        intCol(QStringLiteral("Entita"), QStringLiteral("company number")),
        intCol(QStringLiteral("Anno"), QStringLiteral("year")),
        intCol(QStringLiteral("Sezione"), QStringLiteral("VAT section code")),
        textCol(QStringLiteral("DescrSezione"), 50, QStringLiteral("description of the section")),
    };
    entc.indexes = {{QStringLiteral("IX_ENTC0000_EntitaAnno"),
                     {QStringLiteral("Entita"), QStringLiteral("Anno"), QStringLiteral("Sezione")},
                     false}};
    registry.addTable(entc);
    registerAccountingCliForSchema(registry);
    registerAccountingMagazzinoSchema(registry);
    registerAccountingRegistroProveSchema(registry);
}

} // namespace tz
