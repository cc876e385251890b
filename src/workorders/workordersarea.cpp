#include "workordersarea.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "frmgesttarno.h"
#include "quality/qualityarea.h"

namespace tz {

void registerWorkordersArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQualityArea();
    registerWorkOrderTables(SchemaRegistry::instance());
    // The number of the form opened by a station or a processing form
    // ("Tarno") or by the main menu (no argument).
    FormRegistry::instance().registerForm(QStringLiteral("frmGestTarno"), [](const QString &argomento) -> QWidget * {
        return new frmGestTarno(argomento);
    });
}

} // namespace tz
