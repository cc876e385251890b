#pragma once
// What the handheld forms share: big buttons for a small touch screen, the
// yes/no question of the handhelds, and the modal show of the forms they
// open (a seam, so that tests see what would have been opened).
#include <QDialog>
#include <QLabel>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tz::terminals::mobile {

QPushButton *bottonePalmare(QWidget *parent, const QString &nome, const QString &testo);
QLineEdit *campoPalmare(QWidget *parent, const QString &nome);

// The outcome of the last read, under the reading field: a refused read is
// seen as well as heard (the operator may not hear the sound in the hall),
// a good one clears the warning. Each call plays its sound.
class EsitoLettura : public QLabel {
    Q_OBJECT
public:
    explicit EsitoLettura(QWidget *parent);
    // Plays "OK" (or `suono`) and shows `testo` in plain colours.
    void buona(const QString &testo = {}, const QString &suono = QStringLiteral("OK"));
    // Plays "NO" (or `suono`) and shows `motivo` on red.
    void rifiutata(const QString &motivo, const QString &suono = QStringLiteral("NO"));
    bool rifiuto() const { return m_rifiuto; }

private:
    bool m_rifiuto = false;
};

// The text of a refused read: what was read, and why it was refused.
QString testoRifiuto(const QString &letto, const QString &motivo);

// Shows a form modally and deletes it; tests replace it.
using MostraModaleFn = std::function<void(QWidget *)>;
void mostraModale(QWidget *form);
void impostaMostraModale(MostraModaleFn fn); // empty: the real modal show

// The handheld yes/no dialog: the question and the two captions; the answer
// is the index of the button pressed (0 for cmd(0)). Closed any other way
// (Esc, the window's button) it answers 1, the caption of "NO": a question
// the operator did not answer changes nothing.
class FrmMOBILESiNo : public QDialog {
    Q_OBJECT
public:
    explicit FrmMOBILESiNo(QWidget *parent = nullptr);
    int risposta() const { return m_risposta; }
    QTextEdit *txtTesto() const { return m_testo; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }
    void imposta(const QString &messaggio, const QString &testo0, const QString &testo1);

    // Asks and returns the index of the answer. On screen through this
    // dialog; where the prompt service is scripted (tests), as a yes/no
    // message of it: Yes gives 0, anything else 1.
    static int Ritorno(const QString &pMessaggio, const QString &pTesto0, const QString &pTesto1);

    void reject() override;

private:
    QTextEdit *m_testo;
    QPushButton *m_cmd[2];
    int m_risposta = 0;
};

// "SI"/"NO" through Ritorno: true for "SI".
bool chiediSiNo(const QString &domanda);

} // namespace tz::terminals::mobile
