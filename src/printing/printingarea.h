#pragma once
// The work-order print forms, their jobs and the layouts they run.
namespace tz {
void registerPrintingArea();
}
