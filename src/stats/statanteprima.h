#pragma once
// Where the statistic forms send the reports they print: the preview of the
// Qt outputs, or what a test puts in its place to record them.
#include "platform/report/outputsink.h"

namespace tz::stats {

rpt::OutputSink &uscitaStatistiche();
// Installs a sink (nullptr: the Qt outputs again); gives back the previous one.
rpt::OutputSink *impostaUscitaStatistiche(rpt::OutputSink *sink);

} // namespace tz::stats
