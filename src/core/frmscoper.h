#pragma once
// The operator login dialogs: a user name and a password (at most 8
// characters), checked with VerificaPasswordOperatore (passwords.h), so an
// operator without a stored password is refused whatever is typed. On
// success lblok reads "OK", the user name exactly as typed (case and blanks
// kept) goes into OperatoreScelto and the dialog closes accepted. "Annulla"
// or closing the dialog otherwise rejects it, and the operator choice then
// gives no operator (ScegliOperatore). A wrong user name empties both fields ("Nome utente
// errato"), a wrong password only the password ("Password errata"); there is
// no limit on the attempts.
//
// Enter in the user-name field moves to the password, except for the
// service name: TarnoZT.ini [Ambiente] NomeServizio, compared in upper case
// (installations use PRAVUK; empty: no service name). It opens the station
// set-up form "FrmConfig" without a password, and the dialog then closes
// rejected, so no login follows the set-up form. "Conferma" looks the
// service name up as an ordinary user name. Enter in the password confirms.
//
// FrmScOperBig is the same dialog in large print, for the Qvd mode.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

class FrmScOper : public QDialog {
    Q_OBJECT
public:
    explicit FrmScOper(QWidget *parent = nullptr);

    // "Conferma": checks the typed user name and password.
    void conferma();

    // Enter in the user-name field.
    void invioUtente();

    QLineEdit *txtUtente = nullptr;   // txtCampo(0)
    QLineEdit *txtPassword = nullptr; // txtCampo(1)
    QLabel *lblUtente = nullptr;      // lblCampo(0) "Nome utente"
    QLabel *lblPassword = nullptr;    // lblCampo(1) "Password"
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QLabel *lblok = nullptr;          // hidden: "BOH", "OK" after a login

protected:
    // The larger layout of FrmScOperBig.
    void ingrandisci();
};

class FrmScOperBig : public FrmScOper {
    Q_OBJECT
public:
    explicit FrmScOperBig(QWidget *parent = nullptr);
};

// Ends the program in an orderly way: every window is closed and the event
// loops are told to finish, so the start routine returns and the program
// exits; statements already run stay committed and open transactions are
// rolled back as their owners unwind. Tests replace it through the seam.
void FineProgramma();
// True once FineProgramma has run.
bool programmaInChiusura();
using FineProgrammaFn = std::function<void()>;
void impostaFineProgramma(FineProgrammaFn fn);

// A form opened from another form (the main menu, the set-up form) is not
// the workplace the program was started for: closing it closes that window
// alone, never the program its opener still runs. The openers mark it.
void segnaApertoDaAltroForm(QWidget *form);
bool apertoDaAltroForm(const QWidget *form);

} // namespace tz
