#pragma once
// The list layouts' launchers, registered with the form registry so that the
// main menu, the search dialog and the master-data forms, which cannot see
// the layouts, open them by name:
// - "ActShowTab", a job without argument: the program's tables;
// - "ActDispoChiu", a job whose argument is an SQL text (empty: the closed
//   work orders not yet signalled), and a query job: what the search dialog
//   lists, with its bound values;
// - "ActCLI", a query job: the customer parameters list;
// - "ActCCOL", a query job: a customer's colour folder; its arguments are the
//   customer code as typed and the customer's name, for the title.
// Each shows its layout in the preview, or says why it could not.
namespace tz::rpt {
class OutputSink;
}

namespace tz::reports {

void registerReportLayouts();

// Where every print run sends its documents (preview, PDF, spreadsheet,
// printer): the registered launchers, the work-order print forms' runs and
// the jobs they hand queries to. The Qt outputs (modal preview) unless a
// sink is installed here: tests, or a caller that keeps the document instead
// of showing it (the closure check's defect sheet). nullptr restores them.
// Not owned; gives back the one it replaces.
rpt::OutputSink *setLauncherSink(rpt::OutputSink *sink);
// The sink installed, or nullptr for the Qt outputs.
rpt::OutputSink *launcherSink();
// The output to use now: the sink installed, else the Qt outputs.
rpt::OutputSink &launcherOutput();

// Columns of shared tables that the list layouts read and no area has
// declared yet (the closing date of a work order, KQ01_D_VISITATA; the
// colour folder columns of the article sheets, KQ13_ARTICOLI).
void registerListsSchema();

} // namespace tz::reports
