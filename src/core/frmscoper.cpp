#include "frmscoper.h"

#include "domande.h"
#include "globals.h"
#include "passwords.h"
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

    auto *campi = new QFormLayout;
    campi->addRow(QStringLiteral("Nome utente"), txtUtente);
    campi->addRow(QStringLiteral("Password"), txtPassword);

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

    connect(txtUtente, &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, &FrmScOper::conferma);
    connect(cmdConferma, &QPushButton::clicked, this, &FrmScOper::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmScOper::conferma()
{
    EsitoPassword esito = EsitoPassword::Errore;
    const QString utente = txtUtente->text();
    if (VerificaPasswordOperatore(mainConnection(), utente, txtPassword->text(), &esito)) {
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

void FrmScOper::ingrandisci()
{
    QFont f = font();
    f.setPointSizeF(20);
    setFont(f);
    setMinimumSize(640, 300);
}

FrmScOperBig::FrmScOperBig(QWidget *parent)
    : FrmScOper(parent)
{
    setObjectName(QStringLiteral("FrmScOperBig"));
    ingrandisci();
}

void FineProgramma()
{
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
    hookFine() = std::move(fn);
    g_inChiusura = false;
}

} // namespace tz
