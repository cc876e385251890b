#pragma once
// "Test Nuove Specole con WinSocket": tries a networked inspection machine
// by hand - connect, read the metres, zero the counter, read the weight two
// ways, send any command and see the raw answer. It drives the counter
// reader's own network connection (Lettore::comandoRete), so the window and
// the station speak to the machine the same way and one operation runs at a
// time.
//
// Nothing waits: each button starts an exchange and the window is filled when
// it ends. A success is written only when it happened: "Zerirad connessa"
// once the connection is made, "Ricevuto: ..." once an answer came back,
// "Contametri Azzerato" once the zeroing was sent; otherwise `txtLog` tells
// the failure and the other fields keep their values.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tz::devices {
class Lettore;
}

namespace tz {

class frmWinSocket : public QWidget {
    Q_OBJECT
public:
    explicit frmWinSocket(QWidget *parent = nullptr);

    // The metres of a counter answer: "C" and six digits of hundredths
    // ("C012345" -> "123,45", "C001500" -> "15"); nullopt otherwise.
    static std::optional<QString> metriDaRisposta(const QByteArray &risposta);

    QLineEdit *txtHost() const { return m_host; }
    QLineEdit *txtPorta() const { return m_porta; }
    QLineEdit *txtMetri() const { return m_metri; }
    QLineEdit *txtData() const { return m_data; }
    QLineEdit *txtResult() const { return m_result; }
    QLineEdit *txtLog() const { return m_log; }

    // The buttons' handlers.
    void cmdConnect_Click();
    void cmdClose_Click();
    void cmdLeggeMetri_Click();
    void cmdAzzeraMetri_Click();
    void cmdLeggePeso_Click();
    void cmdLeggePeso2_Click();
    void cmdSendData_Click();

    // An exchange is under way.
    bool occupato() const;

signals:
    // An exchange ended (for tests and the status line).
    void scambioFinito(bool riuscito);

private:
    enum class Tipo { Connessione, Lettura, Azzeramento, Libero };
    void Form_Load();
    void avvia(Tipo tipo, const QByteArray &comando);
    void fine(bool riuscito, const QByteArray &risposta, const QString &errore);
    devices::Lettore *lettore();

    QLineEdit *m_host = nullptr;
    QLineEdit *m_porta = nullptr;
    QLineEdit *m_metri = nullptr;
    QLineEdit *m_data = nullptr;
    QLineEdit *m_result = nullptr;
    QLineEdit *m_log = nullptr;
    devices::Lettore *m_lettore = nullptr;
    QString m_hostLettore;
    quint16 m_portaLettore = 0;
    Tipo m_tipo = Tipo::Connessione;
    int m_t1 = 0;
    int m_t2 = 0;
};

} // namespace tz
