#pragma once
// The mail forms of the maintenance menu and of the unattended monitors:
// - frmTestSendMail "Test Send Mail": the mail client in one window, to
//   type a message and send it by hand (the signature is appended at every
//   activation);
// - FrmFirma "Imposta firma mail": edits firma.txt;
// - frmMailVerifica "Test Send Mail": the mail verification tool
//   (VerificaMail), its 10 ms timer held while a tick or its send runs;
// - VerVelocita "Verifica disposizioni chiuse": the processing-speed
//   monitor (ControlloVelocita), its timer at zerirad.ini [Controllo]
//   Intervallo, held while a check or its warning runs.
// Activation (Form_Activate) is public so that tests run it without a
// window manager.
#include "platform/mail/clientemail.h"
#include "terminals/mail/controllovelocita.h"
#include "terminals/mail/verificamail.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace tz::mail {
class ControlliMail;
}

namespace tz::terminals::posta {

class FrmTestSendMail : public QDialog {
    Q_OBJECT
public:
    explicit FrmTestSendMail(QWidget *parent = nullptr);
    void Form_Activate();

    mail::ClienteMail cliente;
    mail::ControlliMail *ctl = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void changeEvent(QEvent *e) override;

private:
    bool m_firmata = false; // the signature went into the message at the first activation
};

class FrmFirma : public QDialog {
    Q_OBJECT
public:
    explicit FrmFirma(QWidget *parent = nullptr);
    void Form_Activate();
    // "Salva": Text1 and one CR LF, the whole file or nothing; the form
    // closes once it is written and stays open with a message otherwise.
    bool cmdsalva_Click();

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *cmdsalva = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void changeEvent(QEvent *e) override;

private:
    bool m_letta = false;
    bool m_illeggibile = false; // firma.txt stands but could not be read
};

class FrmMailVerifica : public QDialog {
    Q_OBJECT
public:
    explicit FrmMailVerifica(QWidget *parent = nullptr);
    void Form_Activate();
    // One tick of Timer1 (the timer stays stopped until it and its send are over).
    void Timer1_Timer();

    mail::ClienteMail cliente;
    VerificaMail verifica;
    mail::ControlliMail *ctl = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QListWidget *ListMail = nullptr;
    QListWidget *listdispo = nullptr;
    QPushButton *cmdClearLista = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void changeEvent(QEvent *e) override;

private:
    void riarma();
};

class VerVelocita : public QDialog {
    Q_OBJECT
public:
    explicit VerVelocita(QWidget *parent = nullptr);
    void Form_Activate();
    // "Test manuale" and every tick.
    void Controlla_Click();

    mail::ClienteMail cliente;
    ControlloVelocita controllo;
    mail::ControlliMail *ctl = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QLabel *nomeditta = nullptr;
    QPushButton *Controlla = nullptr;
    QPushButton *cmdSendListDif = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void changeEvent(QEvent *e) override;

private:
    void riarma();
    QString m_intervalloRifiutato; // the refused value last shown
    int m_intervallo = 10000;
};

// Registers the forms by their names.
void registraPosta();

} // namespace tz::terminals::posta
