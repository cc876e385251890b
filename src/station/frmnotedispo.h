#pragma once
// "Note disposizione": the work order's own note line (KQ01_NOTE), opened
// by the station's F6 / "Note dispo (F6)" with the note of the loaded work
// order. "Conferma" (or Enter in the text) stores the text upper-cased into
// the work order named by the station's field 0, whatever its state, in one
// transaction, and closes; "Annulla" closes and changes nothing.
//
// A note longer than the column (kLunghezzaNotaDispo) is refused with a
// message and the dialog stays open with the text as typed, so nothing is
// cut or lost; so does a database failure. A work order that has gone
// meanwhile is said, and the dialog closes without writing. A note another
// workplace stored since the one shown was read is said with its text, the
// dialog staying open with the typing; Conferma again writes it over.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace tz {

class FrmNoteDispo : public QDialog {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Note disposizione"); }

    // `numero` is the work order the note is stored into; `nota` the note
    // shown (the caller trims it).
    FrmNoteDispo(const QString &numero, const QString &nota, const QString &connection = {},
                 QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr; // "Conferma"
    QPushButton *Command2 = nullptr; // "Annulla"

    // The note as stored, once "Conferma" has saved it (the dialog is then
    // accepted).
    QString salvata() const { return m_salvata; }

    void Command1_Click();
    void Command2_Click();

private:
    QString m_numero;
    QString m_connection;
    QString m_caricata; // the note stored as this dialog last read it
    QString m_salvata;
};

} // namespace tz
