#pragma once
// Rendered output checks: how many pages a PDF file holds, and a document
// rendered to a scratch PDF with its page count read back.
#include <QString>

namespace tz::rpt {
class Document;
}

namespace tz::test {

// The pages of the PDF at `percorso`; -1 when it cannot be read.
int paginePdf(const QString &percorso);

// Renders `doc` to a PDF in a scratch folder and gives its pages; a failed
// export fails the test and gives -1.
int paginePdfDi(const rpt::Document &doc);

} // namespace tz::test
