#pragma once
// What every benchmark needs before it measures: the application object
// (settings, database drivers), made once for the whole run.
#include <QCoreApplication>

#include <memory>

namespace tz::bench {

inline void applicazione()
{
    static std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tarnozt_bench";
    static char *argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace tz::bench
