/*
 * Keeps a list of work orders on a warehouse screen and draws attention when its first row
 * changes. Timer1 reloads the list through cmdAggiorna_Click, which compares the first number with
 * ultdispo, the last one noted, and starts Timer2 when they differ. Timer2 then flashes the window
 * until it is activated or the grid is clicked. Resizing or closing the window notes the current
 * first number. A double click prints an order, asks whether to mark it printed and reloads the
 * list.
 */
#include "frmlistadispo.h"

#include <QShowEvent>

#include "listadispo.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz {

namespace {

const QString kListaDispoNormale = QStringLiteral("Lista disposizioni");
const QString kListaDispoNuove = QStringLiteral("Nuove disposizioni");
const QString kListaDispoAttenzione = QStringLiteral("ATTENZIONE!");

} // namespace

frmlistadispo::frmlistadispo(const FabbricaTemporizzatore &fabbrica, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmlistadispo"));
    setWindowTitle(QStringLiteral("Elenco Disposizioni"));
    DataGrid1 = new QTableWidget(0, 7, this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("ARTICOLO"),
                                          QStringLiteral("DISEGNO"), QStringLiteral("VARIANTE"), QStringLiteral("Metri"),
                                          QStringLiteral("DATA")});
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setVisible(false);
    DataGrid1->viewport()->installEventFilter(this);
    connect(DataGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DataGrid1_DblClick(); });
    cmdAggiorna = new QPushButton(QStringLiteral("Elenco dispo"), this);
    cmdAggiorna->setObjectName(QStringLiteral("cmdAggiorna"));
    connect(cmdAggiorna, &QPushButton::clicked, this, &frmlistadispo::cmdAggiorna_Click);
    lblsele = new QLabel(QStringLiteral("Label1"), this);
    lblsele->setVisible(false);
    auto *root = new QVBoxLayout(this);
    root->addWidget(DataGrid1, 1);
    root->addWidget(cmdAggiorna, 0, Qt::AlignLeft);
    resize(820, 420);

    // An empty factory means Qt timers; a caller can pass its own to control the ticks. The
    // reference capture is fine because the lambda is used only inside this constructor.
    auto nuovo = [&fabbrica]() -> std::unique_ptr<Temporizzatore> {
        if (fabbrica)
            return fabbrica();
        return std::make_unique<TemporizzatoreQt>();
    };
    Timer1 = nuovo();
    Timer2 = nuovo();
    Timer1->scatto = [this] { cmdAggiorna_Click(); };
    Timer2->scatto = [this] { Timer2_Timer(); };
    // Only the refresh runs from the start; Timer2 waits until a refresh finds a different first
    // row.
    Timer1->avvia(IntervalloAggiorna);
}

QString frmlistadispo::primoNumero() const
{
    // An empty list gives an empty string, which equals a cleared ultdispo and so raises no alarm.
    const QTableWidgetItem *item = DataGrid1->rowCount() > 0 ? DataGrid1->item(0, 0) : nullptr;
    return item ? item->text().trimmed() : QString();
}

void frmlistadispo::cmdAggiorna_Click()
{
    const auto righe = DispoPerMagazzino(mainConnection());
    if (!righe)
        return; // the list stays as it was until the next refresh
    // m_righe and the grid must change together: DataGrid1_DblClick uses the grid's row number as
    // an index into m_righe, so sorting the grid alone would print the wrong order.
    m_righe = *righe;
    DataGrid1->setRowCount(0);
    DataGrid1->setRowCount(int(righe->size()));
    int r = 0;
    for (const DispoMagazzino &d : *righe) {
        const QString celle[7] = {d.numero,   d.cliente,           d.articolo,           d.disegno,
                                  d.variante, NullInTesto(d.metri), NullInTesto(d.data)};
        for (int c = 0; c < 7; ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem(celle[c]));
        ++r;
    }
    DataGrid1->resizeColumnsToContents(); // customers and dates whole
    if (DataGrid1->rowCount() > 0)
        DataGrid1->selectRow(0);
    // Only the first row is compared. With ultdispo "1041" and "1042" now on top the alarm starts;
    // with "1041" still on top nothing happens, whatever the rows below hold.
    if (primoNumero() != ultdispo.trimmed())
        Timer2->avvia(IntervalloAllarme);
}

void frmlistadispo::Timer2_Timer()
{
    // Qt shows the alert only while the window is not active. It lasts one interval, so each tick
    // renews it.
    QApplication::alert(this, IntervalloAllarme);
    // From the initial title the ticks give "Nuove disposizioni", "ATTENZIONE!", "Nuove
    // disposizioni" and so on.
    setWindowTitle(windowTitle() == kListaDispoNuove ? kListaDispoAttenzione : kListaDispoNuove);
}

void frmlistadispo::Form_Activate()
{
    cmdAggiorna_Click();
    if (ultdispo == u"ULTIMA")
        ultdispo.clear();
    // Must follow the refresh, which may itself have started Timer2; stopped earlier, the window
    // would go on flashing in front of the user.
    Timer2->ferma();
}

void frmlistadispo::DataGrid1_MouseDown()
{
    Timer2->ferma();
    setWindowTitle(kListaDispoNormale);
}

void frmlistadispo::prendiNota()
{
    // With no rows there is nothing to note, and ultdispo keeps its former value.
    if (DataGrid1->rowCount() == 0)
        return;
    DataGrid1->selectRow(0);
    ultdispo = primoNumero();
}

void frmlistadispo::Form_Resize()
{
    setWindowTitle(kListaDispoNormale);
    // "ULTIMA" is a marker, not a number: until the first activation clears it, a resize does not
    // count the list as seen.
    if (ultdispo != u"ULTIMA")
        prendiNota();
}

void frmlistadispo::DataGrid1_DblClick()
{
    const int riga = DataGrid1->currentRow();
    // Copied, so that a refresh replacing m_righe meanwhile cannot change the key or the date
    // passed on below. With no current row, -1 gives an empty record and the method ends at the
    // check on the number.
    const DispoMagazzino d = riga >= 0 && riga < m_righe.size() ? m_righe[riga] : DispoMagazzino{};
    lblsele->setText(d.numero);
    if (lblsele->text().isEmpty())
        return;
    // Printed and marked by the key it is stored under: an order stored with
    // a blank after its number is found by nothing else.
    const QString numero = d.chiave;
    FormRegistry &reg = FormRegistry::instance();
    if (!reg.hasQueryJob(QStringLiteral("ActDispoGest"))) {
        msgBox(QStringLiteral("La stampa della scheda disposizione non è disponibile."), Buttons::Ok, Icon::Warning);
        return;
    }
    // A sheet that did not print (the job has said why) is not asked about:
    // a Yes would mark printed an order the warehouse never received.
    if (reg.runQueryJob(QStringLiteral("ActDispoGest"), QString(), {}, {numero})
        && askYesNo(QStringLiteral("Considero la disposizione stampata?"))) {
        // Marked only while the row is still the one the list read: a save
        // made elsewhere meanwhile is said, and the order stays listed.
        QString errore;
        switch (SegnaDispoStampata(mainConnection(), numero, d.data, &errore)) {
        case EsitoStampata::Segnata:
            break;
        case EsitoStampata::Cambiata:
            msgBox(QStringLiteral("Disposizione non segnata come stampata: ") + errore + u'.', Buttons::Ok,
                   Icon::Warning);
            break;
        case EsitoStampata::Errore:
            erroreDb(QStringLiteral("Impossibile segnare la disposizione come stampata."), errore);
            break;
        }
    }
    // Reloads after every outcome, a declined question included, so the grid shows what is stored
    // now.
    cmdAggiorna_Click();
}

void frmlistadispo::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Qt sends ActivationChange on losing activation too, hence the second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmlistadispo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The list is there when the window first appears, whether or not a
    // window manager activates it (a warehouse screen may have none).
    if (!e->spontaneous())
        cmdAggiorna_Click();
}

void frmlistadispo::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Sizing done before the window is visible must not note the first order as seen.
    if (isVisible())
        Form_Resize();
}

void frmlistadispo::closeEvent(QCloseEvent *e)
{
    // The warehouse keeps the list: closing only puts it away.
    setWindowTitle(kListaDispoNormale);
    prendiNota();
    // Ignoring the event keeps the window from being closed, so its timers go on and a new order
    // can still raise the alarm while it is minimized.
    e->ignore();
    showMinimized();
}

bool frmlistadispo::eventFilter(QObject *o, QEvent *e)
{
    // Mouse presses on a table go to its viewport, which is why the filter sits there. The event
    // is passed on, so the click still selects its row.
    if (o == DataGrid1->viewport() && e->type() == QEvent::MouseButtonPress)
        DataGrid1_MouseDown();
    return QWidget::eventFilter(o, e);
}

} // namespace tz
