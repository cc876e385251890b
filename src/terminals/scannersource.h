#pragma once
// The barcode readers of the shop floor are keyboards: what they read arrives
// as typed characters in the field that has the focus. A ScannerSource watches
// one such field and hands over complete codes, so that every form takes its
// reads the same way and tests can feed reads without a reader.
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QLineEdit;

namespace tz::terminals {

// How the typed characters of a read make a code.
enum class RegolaLettura {
    // Handhelds: on every change the trimmed text is looked at; at exactly
    // nine characters it is a code (a longer read is taken at its ninth
    // character, the rest starts the next read). The reader's Enter does
    // nothing.
    Palmare9,
    // Desk readers: the trimmed text is a code when Enter is pressed.
    Invio,
};

class ScannerSource : public QObject {
    Q_OBJECT
public:
    ScannerSource(QLineEdit *campo, RegolaLettura regola, QObject *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    RegolaLettura regola() const { return m_regola; }
    // Types a whole read into the field, as the reader would, character by
    // character, ending with Enter for the desk rule.
    void immetti(const QString &testo);
    // While suspended, changes of the field are not reads (a form filling it).
    void sospendi(bool s) { m_sospeso = s; }
    // Desk rule: a form that keeps a refused read in the field for the user
    // to see empties the field itself once it took the code.
    void lasciaNelCampo(bool s) { m_lascia = s; }
    // The field's text of the last code as it was typed, blanks included
    // (a desk form that keeps a read exactly as typed).
    const QString &ultimoTesto() const { return m_ultimo; }

signals:
    // A complete code; the field has already been emptied for the next read
    // (unless lasciaNelCampo).
    void codice(const QString &codice);

private:
    void esamina();
    void invio();

    QPointer<QLineEdit> m_campo;
    RegolaLettura m_regola;
    QString m_ultimo;
    bool m_sospeso = false;
    bool m_dentro = false;
    bool m_lascia = false;
};

// The handheld reading rule on a text: the piece's global number when the
// trimmed text is exactly nine ASCII digits. Anything else is no piece
// (nullopt): a read still incomplete, and equally nine characters with a
// NUL, a sign, a blank or a digit of another script among them, which the
// caller takes as a failed read without looking anything up.
std::optional<qint64> letturaPalmare(const QString &testo);

// A packing-list or delivery-note code: two year digits and a seven-digit
// number ("26" + "0000123"), nine ASCII digits after trimming. nullopt when
// the text is not one.
struct CodiceDocumento {
    int anno = 0;   // the four-digit year (2000 + the two digits)
    int numero = 0;
};
std::optional<CodiceDocumento> codiceDocumento(const QString &testo);

} // namespace tz::terminals
