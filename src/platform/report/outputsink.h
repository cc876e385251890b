#pragma once
// Where a layout's opener sends the document of a run. The program uses the
// Qt outputs (modal preview, PDF, spreadsheet, current printer); tests use a
// recording sink that keeps what was asked, and can still write the files.
#include "document.h"
#include "report.h"

#include <QString>
#include <vector>

namespace tz::rpt {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Modal preview; returns when it is closed. The user prints from it.
    virtual void preview(const Document &doc) = 0;
    // The folder of the path must exist.
    virtual bool pdf(const Document &doc, const QString &path, QString *error) = 0;
    // Always .xlsx (see exportSpreadsheet).
    virtual bool spreadsheet(const Document &doc, const QString &path, QString *error) = 0;
    // At once, without preview, on the program's current printer.
    virtual bool print(const Document &doc, QString *error) = 0;
};

class QtOutputSink : public OutputSink {
public:
    void preview(const Document &doc) override;
    bool pdf(const Document &doc, const QString &path, QString *error) override;
    bool spreadsheet(const Document &doc, const QString &path, QString *error) override;
    bool print(const Document &doc, QString *error) override;
};

class RecordingSink : public OutputSink {
public:
    struct Call {
        QString kind; // "preview", "pdf", "spreadsheet", "print"
        QString path;
        Document document;
    };
    // With writeFiles the PDF and spreadsheet are really written.
    explicit RecordingSink(bool writeFiles = false) : m_writeFiles(writeFiles) {}
    void preview(const Document &doc) override;
    bool pdf(const Document &doc, const QString &path, QString *error) override;
    bool spreadsheet(const Document &doc, const QString &path, QString *error) override;
    bool print(const Document &doc, QString *error) override;

    std::vector<Call> calls;
    QStringList kinds() const;
    const Document *last(const QString &kind) const;

private:
    bool m_writeFiles;
};

// The usual ending of an opener: runs the layout (once) and shows it in the
// preview. A run that failed shows nothing and gives its error back.
RunResult runAndPreview(Report &report, OutputSink &sink);

} // namespace tz::rpt
