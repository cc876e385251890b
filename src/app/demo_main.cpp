// Prepares a demo program folder (settings files, SQLite database, sample data).
#include "app/areas.h"
#include "core/demo.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tarnozt-demo FOLDER\n");
        return 1;
    }
    tz::registerAreas();
    QString error;
    if (!tz::createDemoFolder(args[1], &error)) {
        std::fprintf(stderr, "tarnozt-demo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
