/*
 * Shows the clock-in dialog and turns what is typed into one call of timbraOperatore(). Enter in
 * the password field and the "Conferma" button both lead to cmdOK(), which acts on the outcome
 * returned; cancelling leads to cmdAnnulla(). A successful clock-in and a cancel both close the
 * dialog and end the program, while the other outcomes leave it open. A one-second timer refreshes
 * the time, and an event filter on the two input fields drives their highlight.
 */
#include "terminals/timbra/frmtimbra.h"

#include "platform/regional.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "terminals/timbra/timbra.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz::terminals::timbra {

using namespace Qt::StringLiterals;

frmTimbra::frmTimbra(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"frmTimbra"_s);
    auto *vl = new QVBoxLayout(this);
    auto *orologio = new QHBoxLayout;
    m_txtdata = new QLineEdit(this);
    m_txtora = new QLineEdit(this);
    m_txtdata->setObjectName(u"txtdata"_s);
    m_txtora->setObjectName(u"txtora"_s);
    for (QLineEdit *e : {m_txtdata, m_txtora}) {
        e->setReadOnly(true);
        // Keeps the keyboard on the two input fields: the clock's fields can take focus neither by
        // Tab nor by a click.
        e->setFocusPolicy(Qt::NoFocus);
        QFont f = e->font();
        f.setBold(true);
        f.setPointSize(18);
        e->setFont(f);
        e->setStyleSheet(u"color: yellow; background: black;"_s);
        orologio->addWidget(e);
    }
    vl->addLayout(orologio);
    auto *form = new QFormLayout;
    const char *etichette[2] = {"Nome utente", "Password"};
    for (int i = 0; i < 2; ++i) {
        m_campo[i] = new QLineEdit(this);
        m_campo[i]->setObjectName(u"txtCampo"_s + QString::number(i));
        m_campo[i]->installEventFilter(this);
        form->addRow(QString::fromLatin1(etichette[i]), m_campo[i]);
    }
    m_campo[1]->setEchoMode(QLineEdit::Password);
    vl->addLayout(form);
    auto *bottoni = new QHBoxLayout;
    m_cmdOK = new QPushButton(u"Conferma"_s, this);
    m_cmdOK->setObjectName(u"cmdOK"_s);
    m_cmdAnnulla = new QPushButton(u"Annulla"_s, this);
    m_cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    // In a dialog, Enter in a line edit also clicks an auto-default button. Without these two
    // lines, Enter in the operator field could press "Conferma" instead of just moving on to the
    // password.
    m_cmdOK->setAutoDefault(false);
    m_cmdAnnulla->setAutoDefault(false);
    bottoni->addWidget(m_cmdOK);
    bottoni->addWidget(m_cmdAnnulla);
    vl->addLayout(bottoni);

    connect(m_campo[0], &QLineEdit::returnPressed, this, [this] { m_campo[1]->setFocus(); });
    connect(m_campo[1], &QLineEdit::returnPressed, this, &frmTimbra::cmdOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmTimbra::cmdOK);
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &frmTimbra::cmdAnnulla);
    // Esc is "Annulla" while nothing is typed; over an operator code or a
    // password typed it does nothing (nor does the window's close button),
    // and the operator clocks in or cancels.
    auto *guardia = new GuardiaUscita(this, [this] { cmdAnnulla(); });
    guardia->segui({m_campo[0], m_campo[1]});

    m_txtdata->setText(regional::dateText(QDate::currentDate()));
    // The class name is needed here: the local layout named orologio hides the method. The call
    // fills in the time at once instead of a second later. The date above is set only here, not by
    // the timer.
    frmTimbra::orologio();
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &frmTimbra::orologio);
    m_timer1.start();
    colora(nullptr);
}

void frmTimbra::orologio()
{
    // The workstation's regional short formats, whatever the machine's locale.
    m_txtora->setText(QTime::currentTime().toString(u"HH:mm:ss"_s));
}

// Repaints both input fields, so the one that loses the highlight is reset in the same pass. A
// read-only field stays grey even with the focus; nullptr means neither field has it.
void frmTimbra::colora(QLineEdit *fuoco)
{
    for (QLineEdit *e : m_campo) {
        if (e->isReadOnly())
            e->setStyleSheet(u"background: rgb(224, 224, 224);"_s);
        else if (e == fuoco)
            e->setStyleSheet(u"background: rgb(253, 245, 174);"_s);
        else
            e->setStyleSheet(QString());
    }
}

// Only watches: the event is passed on to the base class, so the fields still handle their own
// focus changes.
bool frmTimbra::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        colora(qobject_cast<QLineEdit *>(o));
    else if (e->type() == QEvent::FocusOut)
        colora(nullptr);
    return QDialog::eventFilter(o, e);
}

// A blank password does nothing, without a message. After a wrong one the password is emptied and
// the focus returns to the operator code, which stays for correction. After an error both fields
// keep their text, so the operator can try again.
void frmTimbra::cmdOK()
{
    const Timbratura t = timbraOperatore(mainConnection(), m_campo[0]->text(), m_campo[1]->text());
    switch (t.esito) {
    case EsitoTimbra::Niente:
        return;
    case EsitoTimbra::PasswordErrata:
        msgBox(t.messaggio);
        m_campo[1]->clear();
        m_campo[0]->setFocus();
        return;
    case EsitoTimbra::Errore:
        msgBox(t.messaggio, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return;
    case EsitoTimbra::Timbrato:
        accept();
        ShellService::current().endProgram();
        return;
    }
}

void frmTimbra::cmdAnnulla()
{
    reject();
    ShellService::current().endProgram();
}

void registraTimbra()
{
    FormRegistry::instance().registerForm(u"frmTimbra"_s, [](const QString &) -> QWidget * { return new frmTimbra; });
}

} // namespace tz::terminals::timbra
