// TarnoZT: one executable for every workplace of the mill; the command-line
// switch chooses the application.
#include "core/coreforms.h"
#include "core/coreschema.h"
#include "core/startup.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarnoZT"));
    tz::registerCoreArea();
    tz::registerCoreForms();
    tz::registerQualityArea();
    tz::reports::registerReportLayouts();
    return tz::mioMain(tz::commandLineText(QApplication::arguments()));
}
