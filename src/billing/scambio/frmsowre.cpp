/*
 * Runs one export or import on the GUI thread and shows its progress. The first show queues the
 * run, which picks its direction from the label text and hands the exchange functions a set of
 * callbacks that draw on this window. Control comes back only when the run is over, and its result
 * and log then pass through one closing step that keeps them and reports the exit code.
 */
#include "billing/scambio/frmsowre.h"

#include "core/globals.h"
#include "platform/ui/widgets.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

frmSowre::frmSowre(const QString &operazione, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmSowre"_s);
    setWindowTitle(u"Esportazione in corso..."_s);
    auto *col = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    lblOperazione = new QLabel(operazione, this);
    lblOperazione->setObjectName(u"lblOperazione"_s);
    cmdExport = makeButton(u"cmdExport"_s, u"Esporta"_s, this);
    Importa = makeButton(u"Importa"_s, u"Importa"_s, this);
    riga->addWidget(lblOperazione);
    riga->addStretch(1);
    riga->addWidget(cmdExport);
    riga->addWidget(Importa);
    col->addLayout(riga);
    pb = new QProgressBar(this);
    pb->setObjectName(u"pb"_s);
    col->addWidget(pb);
    txtIN = new QTreeWidget(this);
    txtIN->setObjectName(u"txtIN"_s);
    txtIN->setRootIsDecorated(false);
    txtIN->setHeaderLabels({u"Riga Numero"_s, u"Dati contenuti nel file esterno"_s});
    QFont courier(u"Courier New"_s);
    courier.setStyleHint(QFont::Monospace);
    txtIN->setFont(courier);
    col->addWidget(txtIN, 1);
    resize(640, 360);
    // Set here so that a caller can replace it before the window is shown.
    fine = [](int codice) { QCoreApplication::exit(codice); };
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(Importa, &QPushButton::clicked, this, [this] { Importa_Click(); });
}

void frmSowre::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown more than once, hidden and shown again for instance; only the first
    // time starts a run.
    if (m_avviato)
        return;
    m_avviato = true;
    // After the window has painted: the run works in the event loop's turn.
    QTimer::singleShot(0, this, [this] { avvia(); });
}

void frmSowre::avvia()
{
    // The match is exact: "e" or an empty text imports.
    if (lblOperazione->text() == u"E")
        cmdExport_Click();
    else
        Importa_Click();
}

// The callbacks hold this window's pointer, so they must not be called after it is gone.
scambio::Avanzamento frmSowre::avanzamento()
{
    scambio::Avanzamento av;
    // Once the semaphore is held the run works under the hourglass; a run
    // that finds the semaphore taken ends without it.
    av.bloccato = [this] {
        // Override cursors stack, so one is pushed at most, to match the single restore in
        // termina().
        if (!m_clessidra)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_clessidra = true;
    };
    av.fase = [this](const QString &didascalia) {
        setWindowTitle(didascalia);
        // Painted at once: the run keeps the event loop busy, and a queued update would show only
        // at its end.
        repaint();
    };
    av.passo = [this](int valore, int massimo) {
        // Maximum first, since the bar ignores a value outside its range. An export of 3 pieces
        // and 2 defects goes 0, 2, 5 out of 6.
        pb->setMaximum(massimo);
        pb->setValue(valore);
        pb->repaint();
    };
    av.righe = [this](const QStringList &righe) {
        txtIN->clear();
        QList<QTreeWidgetItem *> voci;
        voci.reserve(righe.size());
        // Counted from 1, as the import's error messages count: index 0 shows as 0000001.
        for (int i = 0; i < righe.size(); ++i)
            voci << new QTreeWidgetItem({QString::number(i + 1).rightJustified(7, u'0'), righe[i]});
        txtIN->addTopLevelItems(voci);
        txtIN->repaint();
    };
    return av;
}

void frmSowre::termina(const scambio::RisultatoScambio &r, const scambio::LogScambio &log)
{
    txtIN->clear();
    // Log and code are stored before fine() is called, so it can already read them through
    // righeLog() and codice().
    m_log = log.righe();
    m_codice = scambio::codiceUscita(r.esito);
    if (fine)
        fine(m_codice);
    // Given back after the exit is asked for: the run keeps it to its end.
    if (m_clessidra)
        QGuiApplication::restoreOverrideCursor();
    m_clessidra = false;
}

void frmSowre::cmdExport_Click()
{
    scambio::LogScambio log(u"EXPORT"_s);
    const auto r = scambio::esportaPezze(mainConnection(), scambio::leggiImpostazioniScambio(), log, avanzamento());
    termina(r, log);
}

void frmSowre::Importa_Click()
{
    txtIN->clear();
    scambio::LogScambio log(u"IMPORT"_s);
    const auto r = scambio::importaDispo(mainConnection(), scambio::leggiImpostazioniScambio(), log, avanzamento());
    termina(r, log);
}

} // namespace tz
