#include "fusoorario.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace tz {

void fissaFusoOrario()
{
    // An empty TZ means UTC to the library: only an unset one is filled.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace tz
