/*
 * Checks an operator's name and password in a dialog and also carries the switch that ends the
 * whole program. Normally control goes from Enter in the name field to the password and then to
 * the check, which leaves the name in OperatoreScelto before the dialog closes accepted; the
 * service name branches off to the set-up form and ends in a rejection. Ending the program rests
 * on two pieces of process-wide state, a replaceable hook and a closing flag.
 */
#include "frmscoper.h"

#include "domande.h"
#include "formregistry.h"
#include "globals.h"
#include "passwords.h"
#include "settings.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {
// A static inside a function is built at its first use, so a hook can be installed from start-up
// code whatever the order in which globals are built.
FineProgrammaFn &hookFine()
{
    static FineProgrammaFn fn;
    return fn;
}
bool g_inChiusura = false;
} // namespace

FrmScOper::FrmScOper(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmScOper"));
    setWindowTitle(QStringLiteral("TarnoZT"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    txtUtente = new QLineEdit(this);
    txtUtente->setObjectName(QStringLiteral("txtUtente"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(8);
    lblUtente = new QLabel(QStringLiteral("Nome utente"), this);
    lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblok = new QLabel(QStringLiteral("BOH"), this);
    lblok->setObjectName(QStringLiteral("lblok"));
    lblok->hide();

    // Tahoma 8.25 pt in a window of 3090 by 1995 twips.
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    // At 15 twips to the pixel this asks for 206 by 133 pixels.
    resize(3090 / 15, 1995 / 15);

    auto *campi = new QFormLayout;
    campi->addRow(lblUtente, txtUtente);
    campi->addRow(lblPassword, txtPassword);

    cmdConferma = new QPushButton(QStringLiteral("Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Enter is handled by the boxes themselves, never by a default button.
    cmdConferma->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);

    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(cmdConferma);
    bottoni->addWidget(cmdAnnulla);
    auto *root = new QVBoxLayout(this);
    root->addLayout(campi);
    root->addLayout(bottoni);

    connect(txtUtente, &QLineEdit::returnPressed, this, &FrmScOper::invioUtente);
    connect(txtPassword, &QLineEdit::returnPressed, this, &FrmScOper::conferma);
    connect(cmdConferma, &QPushButton::clicked, this, &FrmScOper::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmScOper::conferma()
{
    // Starts as Errore, so a check that returns false without filling it in is reported as a
    // database problem, not as a wrong password.
    EsitoPassword esito = EsitoPassword::Errore;
    const QString utente = txtUtente->text();
    if (VerificaPasswordOperatore(mainConnection(), utente, txtPassword->text(), &esito)) {
        lblok->setText(QStringLiteral("OK"));
        OperatoreScelto = utente;
        accept();
        return;
    }
    switch (esito) {
    case EsitoPassword::OperatoreSconosciuto:
        msgBox(QStringLiteral("Nome utente errato"));
        txtUtente->clear();
        txtPassword->clear();
        txtUtente->setFocus();
        break;
    case EsitoPassword::Errore:
        msgBox(QStringLiteral("Impossibile verificare la password: database non raggiungibile"),
               Buttons::Ok, Icon::Critical);
        break;
    default:
        msgBox(QStringLiteral("Password errata"));
        txtPassword->clear();
        txtPassword->setFocus();
        break;
    }
}

void FrmScOper::invioUtente()
{
    // A file that stands but cannot be read may well name the service: the
    // name typed is not taken for an operator's without a word.
    bool illeggibile = false;
    const QString servizio =
        LeggiIniTutto(pathTarnoIni(), &illeggibile).value(QStringLiteral("Ambiente"), QStringLiteral("NomeServizio"));
    if (illeggibile) {
        msgBox(QStringLiteral("Il file TarnoZT.ini non si può leggere: il nome del servizio non è stato verificato."),
               Buttons::Ok, Icon::Warning);
        txtPassword->setFocus();
        return;
    }
    // The empty test comes first: with no service name configured, Enter in an empty name field
    // would otherwise match it and open the set-up form.
    if (servizio.isEmpty() || txtUtente->text().toUpper() != servizio.toUpper()) {
        txtPassword->setFocus();
        return;
    }
    QWidget *config = FormRegistry::instance().create(QStringLiteral("FrmConfig"));
    auto *dialogo = qobject_cast<QDialog *>(config);
    // The cast also gives null for a null widget, and deleting null does nothing, so one branch
    // covers both a form that was not created and one that is no dialog. The login stays open in
    // this case.
    if (!dialogo) {
        delete config;
        msgBox(QStringLiteral("La configurazione della stazione non è disponibile."), Buttons::Ok, Icon::Warning);
        return;
    }
    dialogo->exec();
    delete dialogo;
    // No login follows the set-up form: the station does not open.
    reject();
}

// Needs the widgets that the base constructor made, so it can only run after it. A font set on a
// widget takes precedence over the dialog's own 8.25 pt font. The window becomes 403 by 212
// pixels.
void FrmScOper::ingrandisci()
{
    // Fields and captions Tahoma 18 pt, buttons 14.25 pt, in a window of
    // 6045 by 3180 twips.
    QFont campi(QStringLiteral("Tahoma"));
    campi.setPointSizeF(18);
    for (QWidget *w : {static_cast<QWidget *>(txtUtente), static_cast<QWidget *>(txtPassword),
                       static_cast<QWidget *>(lblUtente), static_cast<QWidget *>(lblPassword)})
        w->setFont(campi);
    QFont bottoni(QStringLiteral("Tahoma"));
    bottoni.setPointSizeF(14.25);
    cmdConferma->setFont(bottoni);
    cmdAnnulla->setFont(bottoni);
    resize(6045 / 15, 3180 / 15);
}

FrmScOperBig::FrmScOperBig(QWidget *parent)
    : FrmScOper(parent)
{
    setObjectName(QStringLiteral("FrmScOperBig"));
    ingrandisci();
}

void FineProgramma()
{
    // Raised before the hook runs and before the windows close, so close handlers that ask
    // programmaInChiusura() already get true.
    g_inChiusura = true;
    if (const auto &h = hookFine()) {
        h();
        return;
    }
    if (!QCoreApplication::instance())
        return;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
    // Ends the loops running now; the queued quit also ends one that starts
    // only after this call returns.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool programmaInChiusura()
{
    return g_inChiusura;
}

void impostaFineProgramma(FineProgrammaFn fn)
{
    // An empty function brings back the built-in ending. Clearing the flag lets the process carry
    // on as running after a replaced ending was called.
    hookFine() = std::move(fn);
    g_inChiusura = false;
}

namespace {
constexpr char kApertoDaAltroForm[] = "tzApertoDaAltroForm";
}

void segnaApertoDaAltroForm(QWidget *form)
{
    if (form)
        form->setProperty(kApertoDaAltroForm, true);
}

bool apertoDaAltroForm(const QWidget *form)
{
    // A property that was never set reads as an invalid QVariant, whose toBool() is false, so
    // unmarked forms and null both answer false.
    return form && form->property(kApertoDaAltroForm).toBool();
}

} // namespace tz
