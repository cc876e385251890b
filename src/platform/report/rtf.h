#pragma once
// The one RTF reader of the system: the texts of sheet templates, of the
// evaluation notes and of rich-text boxes. It keeps the paragraphs and the
// character formats that matter on a printed sheet (bold, italic,
// underline, font size) and drops the rest: destination groups ({\*...},
// the font and colour tables, style sheet, document information, pictures,
// headers and footers) are skipped whole; \uN gives its Unicode character
// and skips the fallback characters that follow it (\ucN of them, 1 unless
// told); \'hh is a Windows-1252 character; other control words are dropped.
#include <QString>

class QTextDocument;

namespace tz::rpt {

// The text opens an RTF group ("{\rtf", leading blanks allowed).
bool isRtf(const QString &text);

// Replaces the document's content with the RTF text: one block per
// paragraph (\par), \line a line separator inside its block, \tab a tab.
// Empty paragraphs at the end are left out. A text that is not RTF is
// taken as plain text.
void readRtf(const QString &rtf, QTextDocument &document);

// The document as RTF, keeping what the reader keeps: paragraphs, line
// separators, tabs, bold, italic, underline and the point size (rounded to
// half points); characters beyond ASCII as \uN with "?" as fallback. What
// readRtf makes of it is the document again (text and those formats): the
// way an edited rich-text box is stored back.
QString writeRtf(const QTextDocument &document);

// The document's text as the report runtime lays it out: paragraphs and
// line separators become CR.
QString plainTextWithCr(const QTextDocument &document);

} // namespace tz::rpt
