/*
 * Previews dispatched work orders of a period and deletes the ones left ticked. The preview button
 * turns the two dates and two check boxes into a query, fills the list and keeps the same rows in
 * m_anteprima; the delete button then pairs list rows with that copy by position. The delete
 * button starts disabled and is enabled by a completed preview. Counting and deleting happen in
 * the clean-up module, which is handed the main connection; this dialog reads the fields, asks for
 * confirmation and shows what was refused.
 */
#include "frmpuliscidispochiuse.h"

#include "pulizia.h"

#include "core/globals.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

namespace {

// Reads a date field, blanks around it ignored and any time of day dropped. Empty optional when
// the text gives no valid date, so the caller must test it before use.
std::optional<QDate> puliziaLeggiData(const QLineEdit *campo)
{
    const auto d = regional::parseDateTime(campo->text().trimmed());
    if (!d || !d->date().isValid())
        return std::nullopt;
    return d->date();
}

} // namespace

frmPulisciDispoChiuse::frmPulisciDispoChiuse(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPulisciDispoChiuse"));
    setWindowTitle(QStringLiteral("Pulizia archivi - Elimina riferimenti Dosposizioni Chiuse"));
    // The end year is the current one less two: opened in 2025, the fields read 01/01/2000 and
    // 31/12/2023.
    const auto periodo = periodoPulizia(QDate::currentDate());
    txtData0 = new QLineEdit(periodo.first, this);
    txtData0->setObjectName(QStringLiteral("txtData0"));
    txtData1 = new QLineEdit(periodo.second, this);
    txtData1->setObjectName(QStringLiteral("txtData1"));
    chkLimita = new QCheckBox(QStringLiteral("Limita a 100 disposizioni alla volta"), this);
    // Ticked, the query stops at the first 100 orders by number, so a longer period takes several
    // rounds of preview and deletion.
    chkLimita->setChecked(true);
    chkResiNonLav = new QCheckBox(QStringLiteral("Eliminabili anche se non fatturati i resi non lavorati"), this);
    // Ticked, a piece with KQ02_COD_PROG 8500 and no invoice adds nothing to the not-invoiced
    // count, so it does not keep its order from being ticked.
    chkResiNonLav->setChecked(true);
    lstDispo = new QTreeWidget(this);
    lstDispo->setObjectName(QStringLiteral("lstDispo"));
    lstDispo->setRootIsDecorated(false);
    lstDispo->setHeaderLabels({QStringLiteral("Disposizione n."), QStringLiteral("Data"),
                               QStringLiteral("Pezze NON Evase"), QStringLiteral("Pezze NON Fatturate")});
    lstDispo->header()->resizeSections(QHeaderView::ResizeToContents); // the captions whole
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default: without this, Enter in a date field would
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdAnteprima = button(QStringLiteral("cmdAnteprima"), QStringLiteral("Anteprima"));
    cmdEseguiPulizia = button(QStringLiteral("cmdEseguiPulizia"), QStringLiteral("Esegui Pulizia"));
    cmdEseguiPulizia->setEnabled(false);
    cmdUscita = button(QStringLiteral("cmdUscita"), QStringLiteral("Esci"));
    connect(cmdAnteprima, &QPushButton::clicked, this, &frmPulisciDispoChiuse::cmdAnteprima_Click);
    connect(cmdEseguiPulizia, &QPushButton::clicked, this, [this] { cmdEseguiPulizia_Click(); });
    connect(cmdUscita, &QPushButton::clicked, this, &QDialog::reject);

    auto *date = new QFormLayout;
    date->addRow(QStringLiteral("Da data"), txtData0);
    date->addRow(QStringLiteral("A data"), txtData1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAnteprima);
    buttons->addWidget(cmdEseguiPulizia);
    buttons->addStretch();
    buttons->addWidget(cmdUscita);
    auto *root = new QVBoxLayout(this);
    root->addLayout(date);
    root->addWidget(chkLimita);
    root->addWidget(chkResiNonLav);
    root->addWidget(lstDispo, 1);
    root->addWidget(ProgressBar1);
    root->addLayout(buttons);
    resize(640, 480);
}

void frmPulisciDispoChiuse::cmdAnteprima_Click()
{
    // Emptied before anything can fail: a bad date, a failed query, no rows or a No below leaves
    // no old rows to delete and the delete button off.
    cmdEseguiPulizia->setEnabled(false);
    lstDispo->clear();
    m_anteprima.clear();
    const auto da = puliziaLeggiData(txtData0);
    const auto a = puliziaLeggiData(txtData1);
    // Both fields are read before the test, so the focus can go to the wrong one; with both wrong
    // it goes to the first.
    if (!da || !a) {
        msgBox(QStringLiteral("Data non valida: scrivere le date come gg/mm/aaaa."), Buttons::Ok, Icon::Warning,
               QStringLiteral("Anteprima"));
        (da ? txtData1 : txtData0)->setFocus();
        return;
    }
    QString errore;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read once, for the query here and for m_resiAnteprima below: changing the box after the
    // preview does not alter the rule the deletion counts by.
    const bool resi = chkResiNonLav->isChecked();
    const auto candidati = CandidatiPulizia(mainConnection(), {*da, *a, chkLimita->isChecked(), resi}, &errore);
    // Override cursors stack in Qt, so each set needs its restore; it comes before the error box
    // and the question, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!candidati) {
        erroreDb(QStringLiteral("Errore nella ricerca delle disposizioni evase."), errore);
        return;
    }
    if (candidati->isEmpty())
        return;
    // The count stands two blanks after the verb, as the question has always read.
    if (!askYesNo(QStringLiteral("Sei sicuro di voler elaborare ") + u' ' + QString::number(candidati->size())
                      + QStringLiteral(" disposizioni?"),
                  QStringLiteral("Anteprima")))
        return;
    // Items are appended in the order of the result, so row i of the list is element i of
    // m_anteprima. Sorting the list or dropping a row from it alone would break that pairing and
    // delete the wrong orders.
    for (const CandidatoPulizia &k : *candidati) {
        auto *item = new QTreeWidgetItem(lstDispo);
        item->setText(0, k.numero);
        item->setText(1, regional::dateText(k.data));
        if (k.pezzeNonEvase > 0)
            item->setText(2, QString::number(k.pezzeNonEvase));
        if (k.pezzeNonFatturate > 0)
            item->setText(3, QString::number(k.pezzeNonFatturate));
        // Counts 0 and 0 start ticked, 2 and 0 unticked. Setting a state, even Unchecked, is what
        // gives the row its check box, so the clerk can still tick it by hand.
        item->setCheckState(0, k.spuntato() ? Qt::Checked : Qt::Unchecked);
    }
    m_anteprima = *candidati;
    m_resiAnteprima = resi;
    cmdEseguiPulizia->setEnabled(true);
}

// Any answer but Yes returns an empty result with the list and the ticks untouched, so the clerk
// can go on from the same preview.
EsitoEliminazione frmPulisciDispoChiuse::cmdEseguiPulizia_Click()
{
    if (PromptService::current().message(QStringLiteral("Sei sicuro di voler eseguire la pulizia ? \r\n(le disposizioni "
                                                        "e le relative pezze/difetti verranno eliminate)"),
                                         Buttons::YesNo, Icon::None, QStringLiteral("Esegui Pulizia"))
        != Answer::Yes)
        return {};
    // The rows are the preview's, in its order: each ticked one goes with
    // the counts the clerk saw beside it.
    QList<CandidatoPulizia> spuntati;
    for (int i = 0; i < lstDispo->topLevelItemCount() && i < m_anteprima.size(); ++i)
        if (lstDispo->topLevelItem(i)->checkState(0) == Qt::Checked)
            spuntati << m_anteprima.at(i);
    // A range of 0 to 0 makes the bar a busy indicator without a percentage, as the deletion
    // reports no progress.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the rule stored with the preview, not the check box as it stands now. An order
    // previewed with 0 pieces not invoiced that now has 2 is kept and comes back in e.problemi.
    const EsitoEliminazione e = EliminaPulizia(mainConnection(), spuntati, m_resiAnteprima);
    QApplication::restoreOverrideCursor();
    ProgressBar1->setVisible(false);
    // The list and its copy are emptied together, refused orders included: they need a new
    // preview, with fresh counts, before another try.
    lstDispo->clear();
    m_anteprima.clear();
    // A clean run ends in silence; only the work orders left whole (reopened
    // elsewhere since the preview, given pieces to ship or to invoice since,
    // or a deletion that failed) are said.
    if (!e.problemi.isEmpty())
        msgBox(QStringLiteral("Disposizioni eliminate: ") + QString::number(e.eliminate)
                   + QStringLiteral("\nNon eliminate:\n") + e.problemi.join(u'\n'),
               Buttons::Ok, Icon::Warning, QStringLiteral("Esegui Pulizia"));
    return e;
}

} // namespace tz
