/*
 * Supplies the large controls, read-outcome label and yes/no question that the handheld forms
 * share, and the one route by which they open other forms. Modal display goes through a
 * replaceable function kept in this file, with showModal used while none is set. Questions go
 * through the dialog below only when the current prompt service is the Qt one.
 */
#include "terminals/mobile/formpalmare.h"

#include "core/startup.h"
#include "platform/ui/prompt.h"
#include "terminals/suoni.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

namespace {
// Holding the function in a local static creates it on first use, so it is ready even if a setter
// runs during static initialisation. Setter and caller share it through the returned reference.
MostraModaleFn &fpMostra()
{
    static MostraModaleFn fn;
    return fn;
}
} // namespace

QPushButton *bottonePalmare(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setMinimumHeight(40);
    // Inside a QDialog, push buttons are auto-default, so Enter in a reading field would also
    // click one of them.
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLineEdit *campoPalmare(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMinimumHeight(32);
    return e;
}

EsitoLettura::EsitoLettura(QWidget *parent) : QLabel(parent)
{
    setObjectName(u"lblEsito"_s);
    setWordWrap(true);
    setMinimumHeight(28);
    setAutoFillBackground(true);
    setMargin(2);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void EsitoLettura::buona(const QString &testo, const QString &suono)
{
    m_rifiuto = false;
    // An empty style sheet drops the red left by an earlier refusal.
    setStyleSheet({});
    setText(testo);
    suona(suono);
}

void EsitoLettura::rifiutata(const QString &motivo, const QString &suono)
{
    m_rifiuto = true;
    setStyleSheet(u"background-color: #c00000; color: white;"_s);
    setText(motivo);
    suona(suono);
}

QString testoRifiuto(const QString &letto, const QString &motivo)
{
    // A read of " 123 " gives "123: " and the reason; a blank read gives the reason alone.
    const QString l = letto.trimmed();
    return l.isEmpty() ? motivo : l + u": "_s + motivo;
}

void mostraModale(QWidget *form)
{
    if (fpMostra()) {
        fpMostra()(form);
    } else {
        showModal(form);
    }
    // The form must come from new and the caller must not touch it afterwards. A replacement
    // function must not delete it either, since this line runs after both branches.
    delete form;
}

void impostaMostraModale(MostraModaleFn fn)
{
    fpMostra() = std::move(fn);
}

FrmMOBILESiNo::FrmMOBILESiNo(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMOBILESiNo"_s);
    setWindowTitle(u"TarnoZT"_s);
    auto *l = new QVBoxLayout(this);
    m_testo = new QTextEdit(this);
    m_testo->setObjectName(u"txtTesto"_s);
    m_testo->setReadOnly(true);
    l->addWidget(m_testo);
    auto *r = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = bottonePalmare(this, u"cmd_"_s + QString::number(i), {});
        m_cmd[i]->setMinimumHeight(60);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] {
            // Stored before accept(), which ends the exec() that Ritorno waits on.
            m_risposta = i;
            accept();
        });
        r->addWidget(m_cmd[i]);
    }
    l->addLayout(r);
    resize(300, 220);
}

void FrmMOBILESiNo::imposta(const QString &messaggio, const QString &testo0, const QString &testo1)
{
    m_risposta = 0;
    m_testo->setPlainText(messaggio);
    m_cmd[0]->setText(testo0);
    m_cmd[1]->setText(testo1);
}

void FrmMOBILESiNo::reject()
{
    // QDialog sends both Esc and the window's close button through reject(), so this one override
    // covers them.
    m_risposta = 1;
    QDialog::reject();
}

int FrmMOBILESiNo::Ritorno(const QString &pMessaggio, const QString &pTesto0, const QString &pTesto1)
{
    // The two captions are not used on this path.
    if (!dynamic_cast<QtPromptService *>(&PromptService::current()))
        return PromptService::current().message(pMessaggio, Buttons::YesNo, Icon::None) == Answer::Yes ? 0 : 1;
    FrmMOBILESiNo d;
    d.imposta(pMessaggio, pTesto0, pTesto1);
    d.exec();
    return d.risposta();
}

bool chiediSiNo(const QString &domanda)
{
    return FrmMOBILESiNo::Ritorno(domanda, u"SI"_s, u"NO"_s) == 0;
}

} // namespace tz::terminals::mobile
