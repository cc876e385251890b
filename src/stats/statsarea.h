#pragma once

namespace tz {

// The statistics' forms, layouts and jobs.
void registerStatsArea();

} // namespace tz
