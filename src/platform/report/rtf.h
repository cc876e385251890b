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

// The document as RTF that readRtf gives back whole: its paragraphs, line
// separators, tabs and the character formats the reader keeps (bold,
// italic, underline, a point size set on the text); characters beyond
// Windows-1252 as \uN.
QString writeRtf(const QTextDocument &document);

// The document's text as the report runtime lays it out: paragraphs and
// line separators become CR.
QString plainTextWithCr(const QTextDocument &document);

} // namespace tz::rpt
