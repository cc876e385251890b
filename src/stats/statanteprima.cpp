/*
 * Picks the report sink at each call from a shared, unowned pointer, so an installed sink must
 * outlive its use.
 */
#include "statanteprima.h"

#include <utility>

namespace tz::stats {

namespace {
rpt::OutputSink *g_uscitaStatistiche = nullptr;
} // namespace

rpt::OutputSink &uscitaStatistiche()
{
    static rpt::QtOutputSink qt;
    return g_uscitaStatistiche ? *g_uscitaStatistiche : qt;
}

rpt::OutputSink *impostaUscitaStatistiche(rpt::OutputSink *sink)
{
    return std::exchange(g_uscitaStatistiche, sink);
}

} // namespace tz::stats
