/*
 * Runs the work-order repairs from a timer and shows their log lines in a list, with the last
 * failure in red below it. The timer and the "Elenco dispo" button share cmdAggiorna, which runs
 * one pass on the window's own thread; closing the window ends the whole program.
 */
#include "terminals/controlli/frmtestrob.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/shell.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz::terminals::controlli {

using namespace Qt::StringLiterals;

testrob::testrob(QWidget *parent)
    : QDialog(parent), m_riparazioni(mainConnection(), RiparazioniDisposizioni::Timbro::DataOra)
{
    setObjectName(u"testrob"_s);
    setWindowTitle(u"Elenco Disposizioni"_s);
    resize(900, 600);
    auto *vl = new QVBoxLayout(this);
    m_listdispo = new QListWidget(this);
    m_listdispo->setObjectName(u"listdispo"_s);
    vl->addWidget(m_listdispo, 1);
    m_stato = new QLabel(this);
    m_stato->setObjectName(u"lblStato"_s);
    m_stato->setStyleSheet(u"color: rgb(192, 0, 0);"_s);
    m_stato->setWordWrap(true);
    vl->addWidget(m_stato);
    auto *b = new QHBoxLayout;
    auto *aggiorna = new QPushButton(u"Elenco dispo"_s, this);
    aggiorna->setObjectName(u"cmdAggiorna"_s);
    auto *pulisci = new QPushButton(u"Pulisci"_s, this);
    pulisci->setObjectName(u"Command1"_s);
    b->addWidget(aggiorna);
    b->addWidget(pulisci);
    vl->addLayout(b);
    connect(aggiorna, &QPushButton::clicked, this, &testrob::cmdAggiorna);
    connect(pulisci, &QPushButton::clicked, this, &testrob::Command1);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &testrob::cmdAggiorna);
    m_timer1.start();
}

void testrob::cmdAggiorna()
{
    // A tick or click delivered while a pass is still running is dropped, so passes never nest.
    if (m_inCorso)
        return;
    m_inCorso = true;
    // One pass handles at most one work order of each kind, so a backlog is worked off over
    // successive ticks.
    const EsitoRiparazioni e = m_riparazioni.passo();
    // Lines are appended and pile up until Command1 empties the list.
    m_listdispo->addItems(e.righe);
    // An unattended station: the failure stays on show, the next pass
    // tries again; a message box would stop it until someone came by.
    m_stato->setText(e.ok ? QString() : e.errore);
    m_inCorso = false;
}

void testrob::Command1()
{
    m_listdispo->clear();
}

void testrob::closeEvent(QCloseEvent *e)
{
    // Stopped first, so that no further tick starts a pass while the program is ending.
    m_timer1.stop();
    QDialog::closeEvent(e);
    ShellService::current().endProgram();
}

void registraControlli()
{
    FormRegistry::instance().registerForm(u"testrob"_s, [](const QString &) -> QWidget * { return new testrob; });
}

} // namespace tz::terminals::controlli
