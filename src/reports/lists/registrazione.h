#pragma once
// The list layouts' launchers, registered with the form registry as jobs so
// that the main menu and the search dialog can open them by name:
// "ActShowTab" (no argument) and "ActDispoChiu" (argument: the dialog's SQL
// text; empty: the closed work orders not yet signalled).
namespace tz::reports {

void registerReportLayouts();

// Columns of shared tables that the list layouts read and no area has
// declared yet (the closing date of a work order, KQ01_D_VISITATA).
void registerListsSchema();

} // namespace tz::reports
