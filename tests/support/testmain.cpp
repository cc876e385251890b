// Test programs run with a QApplication on the offscreen platform, so forms
// can be driven without a display.
#include "platform/fusoorario.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// What the tests, the libraries and the drivers put in the temporary folder,
// the user's cache or Qt's runtime folder (the prepared databases, font
// caches) stays in the build folder, in a folder beside the test program.
void keepFilesInTheBuild()
{
    const QString base = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (base.isEmpty())
        return;
    const struct {
        const char *variable;
        const char *folder;
    } places[] = {{"TMPDIR", "tmp"}, {"XDG_CACHE_HOME", "tmp/cache"}};
    for (const auto &p : places) {
        const QString dir = base + u'/' + QLatin1String(p.folder);
        if (QDir().mkpath(dir))
            qputenv(p.variable, QFile::encodeName(dir));
    }
    // Debian's ODBC driver settings (/etc/odbcinst.ini) turn psqlODBC's
    // communication log on, a file in /tmp for each program that connects.
    // The tests name the driver by its path and need no registered driver:
    // they read settings of their own, with the log off (written whole under
    // a temporary name, since the test programs start in parallel).
    const QString odbc = base + QStringLiteral("/tmp/odbc");
    const QString ini = odbc + QStringLiteral("/odbcinst.ini");
    if (QDir().mkpath(odbc) && !QFileInfo::exists(ini)) {
        QFile f(ini + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()));
        const bool written =
            f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && f.write("[PostgreSQL Unicode]\nCommLog=0\nDebug=0\n\n[PostgreSQL ANSI]\nCommLog=0\nDebug=0\n") > 0
            && f.flush();
        f.close();
        if (!written || !f.rename(ini))
            f.remove(); // another test program was first
    }
    qputenv("ODBCSYSINI", QFile::encodeName(odbc));
    // Qt's runtime folder: the user's own, as Qt wants it (else every test
    // program warns that there is none and makes one in the temporary folder).
    const QString runtime = base + QStringLiteral("/tmp/runtime");
    if (QDir().mkpath(runtime)
        && QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

} // namespace

int main(int argc, char **argv)
{
    keepFilesInTheBuild();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    tz::fissaFusoOrario();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // ctest runs each case by name: a name that matches nothing (a list made
    // by an older build) would otherwise pass having tested nothing. A
    // skipped case counts as run, and ctest reports it skipped.
    if (rc == 0 && !GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter \"%s\": nothing was run\n",
                     GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return rc;
}
