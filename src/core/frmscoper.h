#pragma once
// The operator login dialogs as far as the operator choice needs them: a
// user name and a password, checked against the operators table; on success
// the user name goes into OperatoreScelto and the dialog closes accepted.
// "Annulla" or closing the dialog otherwise rejects it, and the operator
// choice then ends the program. The inspection station completes them.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace tz {

class FrmScOper : public QDialog {
    Q_OBJECT
public:
    explicit FrmScOper(QWidget *parent = nullptr);

    // "Conferma": checks the typed user name and password.
    void conferma();

    QLineEdit *txtUtente = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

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

} // namespace tz
