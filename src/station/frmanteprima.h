#pragma once
// The document behind the text preview of a packing list: the caller empties
// it, appends its lines (columns laid out with blanks, a lone CR or a line
// end closing each line), saves it as PREVIEW.rtf and opens the file in the
// desktop's rich-text viewer. Never shown.
//
// The file is plain RTF: Windows-1252 ("\ansicpg1252"), every character in
// Courier New 8.25 pt so the blank-aligned columns line up, one paragraph per
// line; "\", "{" and "}" escaped, characters above 127 as \'hh, characters
// the code page lacks as \uN. It is written under a temporary name and
// renamed over the old file, so a failed save leaves the previous preview
// whole.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace tz {

class frmAnteprima : public QWidget {
    Q_OBJECT
public:
    explicit frmAnteprima(QWidget *parent = nullptr);

    QPlainTextEdit *AnteprimaRTF() const { return m_rtf; }
    QLineEdit *Titolo() const { return m_titolo; }

    // Empties the document.
    void svuota();
    // Appends text at the end; "\r", "\r\n" and "\n" end a paragraph.
    void aggiungi(const QString &testo);
    // The document's text as appended (paragraphs ended by "\n").
    QString testo() const { return m_testo; }
    // Saves the document as RTF; false with the reason when it cannot.
    bool salva(const QString &percorso, QString *errore = nullptr) const;

    // The RTF of a text (paragraphs ended by "\n").
    static QByteArray rtf(const QString &testo);
    // A text's line ends ("\r\n", a lone "\r") as "\n".
    static QString paragrafi(const QString &testo);
    // A text (paragraphs ended by "\n") saved as RTF without a document
    // behind it: for callers that only write the file, so no text control
    // lays out what nobody sees.
    static bool salvaRtf(const QString &testo, const QString &percorso, QString *errore = nullptr);

private:
    QPlainTextEdit *m_rtf = nullptr;
    QLineEdit *m_titolo = nullptr;
    QString m_testo;
};

} // namespace tz
