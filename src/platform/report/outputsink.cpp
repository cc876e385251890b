/*
 * Sends a finished document to a window, a file or the printer, or just records the request.
 * QtOutputSink forwards to the preview dialog and the export and print functions, while
 * RecordingSink keeps a copy of the document in calls and opens neither window nor printer.
 * runAndPreview runs the report first and previews it only when the run succeeded.
 */
#include "outputsink.h"

#include "backends.h"
#include "preview.h"

#include <QApplication>

namespace tz::rpt {

void QtOutputSink::preview(const Document &doc)
{
    PreviewDialog dialog(doc, QApplication::activeWindow());
    dialog.exec();
}

bool QtOutputSink::pdf(const Document &doc, const QString &path, QString *error)
{
    return exportPdf(doc, path, error);
}

bool QtOutputSink::spreadsheet(const Document &doc, const QString &path, QString *error)
{
    return exportSpreadsheet(doc, path, error);
}

bool QtOutputSink::print(const Document &doc, QString *error) { return printDocument(doc, currentPrinter(), error); }

void RecordingSink::preview(const Document &doc) { calls.push_back({QStringLiteral("preview"), QString(), doc}); }

bool RecordingSink::pdf(const Document &doc, const QString &path, QString *error)
{
    calls.push_back({QStringLiteral("pdf"), path, doc});
    // Without m_writeFiles the call counts as done and error stays untouched.
    return !m_writeFiles || exportPdf(doc, path, error);
}

bool RecordingSink::spreadsheet(const Document &doc, const QString &path, QString *error)
{
    calls.push_back({QStringLiteral("spreadsheet"), path, doc});
    return !m_writeFiles || exportSpreadsheet(doc, path, error);
}

bool RecordingSink::print(const Document &doc, QString *)
{
    calls.push_back({QStringLiteral("print"), QString(), doc});
    return true;
}

QStringList RecordingSink::kinds() const
{
    QStringList out;
    for (const Call &c : calls)
        out << c.kind;
    return out;
}

// The newest call of that kind, or null. The pointer goes into calls, so the next recorded call
// may leave it dangling.
const Document *RecordingSink::last(const QString &kind) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind)
            return &it->document;
    return nullptr;
}

RunResult runAndPreview(Report &report, OutputSink &sink)
{
    RunResult r = report.run();
    if (r.ok)
        sink.preview(report.document());
    return r;
}

} // namespace tz::rpt
