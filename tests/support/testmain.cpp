// Test programs run with a QApplication on the offscreen platform, so forms
// can be driven without a display.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// What the tests, the libraries and the drivers put in the temporary folder
// or the user's cache (the prepared databases, font caches) stays in the
// build folder, in a folder beside the test program.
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
}

} // namespace

int main(int argc, char **argv)
{
    keepFilesInTheBuild();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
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
