// The benchmark program: one application object for every benchmark
// (widgets too: the station benchmarks type into line edits), the work the
// run leaves for its end done before that object goes.
#include "benchsupport.h"

#include "platform/fusoorario.h"
#include "reports/packinglist/registrazionepl.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tz::fissaFusoOrario();
    QApplication app(argc, argv);
    tz::reports::packinglist::registerPackingListLayouts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tz::bench::fineDelGiro();
    benchmark::Shutdown();
    return 0;
}
