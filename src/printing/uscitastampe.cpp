/*
 * Keeps the replaceable output sink of the prints.
 */
#include "esegui.h"

#include "platform/report/outputsink.h"

#include <utility>

namespace tz::stampe {

namespace {
rpt::OutputSink *g_uscita = nullptr;
}

rpt::OutputSink &uscitaStampe()
{
    static rpt::QtOutputSink qt;
    return g_uscita ? *g_uscita : qt;
}

rpt::OutputSink *impostaUscitaStampe(rpt::OutputSink *sink)
{
    // Returns the previous sink so it can be restored; null brings back the Qt default.
    return std::exchange(g_uscita, sink);
}

} // namespace tz::stampe
