#include "terminals/controlli/frmostrani.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/shell.h"
#include "terminals/controlli/ostrani.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz::terminals::controlli {

using namespace Qt::StringLiterals;

frmostrani::frmostrani(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmostrani"_s);
    setWindowTitle(u"Elenco Disposizioni"_s);
    resize(1000, 600);
    auto *vl = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    m_lblcliente = new QLabel(this);
    m_lblcliente->setObjectName(u"lblcliente"_s);
    testa->addWidget(m_lblcliente, 1);
    auto *aggiorna = new QPushButton(u"Elenco dispo"_s, this);
    aggiorna->setObjectName(u"cmdAggiorna"_s);
    testa->addWidget(aggiorna);
    vl->addLayout(testa);
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(u"LstDispo"_s);
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderLabels({u"#"_s, u"Disposizione"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s, u"Mt.Visit."_s,
                              u"PZ"_s, u"Mat.N.A."_s});
    m_lista->setColumnHidden(0, true);
    vl->addWidget(m_lista, 1);
    m_stato = new QLabel(this);
    m_stato->setObjectName(u"lblStato"_s);
    m_stato->setWordWrap(true);
    vl->addWidget(m_stato);
    connect(aggiorna, &QPushButton::clicked, this, &frmostrani::cmdAggiorna);
    m_timer1.setInterval(60000);
    connect(&m_timer1, &QTimer::timeout, this, &frmostrani::cmdAggiorna);
    m_timer1.start();
}

void frmostrani::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    attiva();
}

void frmostrani::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Every return to the window reads the customer again: a code changed
    // in the settings meanwhile is listed without restarting the station.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        attiva();
}

void frmostrani::attiva()
{
    bool illeggibile = false;
    const QString cliente = clienteOstrani(&illeggibile);
    if (illeggibile) {
        // Settings that cannot be read name no customer: the customer and
        // the list shown stay, and the minute's refresh goes on with them.
        m_stato->setText(u"Impossibile leggere "_s + QDir::toNativeSeparators(pathZeriradIni())
                         + u": cliente e elenco restano quelli mostrati"_s);
        return;
    }
    m_lblcliente->setText(cliente);
    cmdAggiorna();
}

void frmostrani::cmdAggiorna()
{
    const QString cliente = m_lblcliente->text();
    if (cliente.isEmpty()) {
        // Without a customer the list would be empty for no visible reason.
        m_lista->clear();
        m_stato->setText(u"Cliente non impostato (zerirad.ini, [EXP] Ostrani)"_s);
        return;
    }
    QString errore;
    const auto righe = elencoOstrani(mainConnection(), cliente, &errore);
    if (!righe) {
        // The list stays as it was; the next refresh tries again.
        m_stato->setText(u"Errore nella lettura delle disposizioni ("_s + errore + u")"_s);
        return;
    }
    m_stato->clear();
    m_lista->clear();
    for (const RigaOstrani &r : *righe)
        new QTreeWidgetItem(m_lista, {QString(), r.dispo, r.articolo, r.disegno, r.variante, r.metri, r.pezze,
                                      r.nonAssegnate});
}

void frmostrani::closeEvent(QCloseEvent *e)
{
    m_timer1.stop();
    QDialog::closeEvent(e);
    ShellService::current().endProgram();
}

void registraOstrani()
{
    FormRegistry::instance().registerForm(u"frmostrani"_s, [](const QString &) -> QWidget * { return new frmostrani; });
}

} // namespace tz::terminals::controlli
