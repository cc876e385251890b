#pragma once
// The work-order print forms, their jobs and the layouts they run.
namespace tz {
void registerPrintingArea();
// The tables, columns and index the print queries read beyond the other
// areas' (called by registerPrintingArea).
void registerPrintingSchema();
}
