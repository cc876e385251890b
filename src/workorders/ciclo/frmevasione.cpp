/*
 * Marks one customer's work orders as dispatched in bulk, up to a chosen year. The user types the
 * customer code or looks it up with CmdRicCli_Click, which picks one of two searches from the
 * shared settings. cmdEsegui_Click then checks the customer, asks for confirmation, turns the
 * radio buttons into a SceltaEvasione and hands everything to EvadiDisposizioni. The dialog keeps
 * no state besides its controls, and it stays open after a run.
 */
#include "frmevasione.h"
#include "platform/ui/widgets.h"

#include "evasione.h"

#include "core/clifor.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tz {

FrmEvasione::FrmEvasione(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEvasione"));
    setWindowTitle(QStringLiteral("Considera evase le disposizoni"));
    txtCampo1 = new QLineEdit(this);
    txtCampo1->setObjectName(QStringLiteral("txtCampo1"));
    CmdRicCli = new QToolButton(this);
    CmdRicCli->setObjectName(QStringLiteral("CmdRicCli"));
    // The search picture, no caption, as on the other forms' search buttons.
    CmdRicCli->setIcon(searchPicture(this));
    cmbanno = new QComboBox(this);
    cmbanno->setObjectName(QStringLiteral("cmbanno"));
    cmbanno->addItems(anniEvasione(QDate::currentDate().year()));
    // Starts on the last year listed; an empty list would give index -1, which means no selection.
    cmbanno->setCurrentIndex(cmbanno->count() - 1);

    auto *frame = new QGroupBox(QStringLiteral("Seleziona:"), this);
    Option1 = new QRadioButton(QStringLiteral("Tutte le dispo"), frame);
    Option2 = new QRadioButton(QStringLiteral("Tutte le disposizioni chiuse (VISITATE)"), frame);
    Option3 = new QRadioButton(QStringLiteral("Le disposizioni chiuse (VISITATE) senza pezze da spedire."), frame);
    Option4 = new QRadioButton(QStringLiteral("Tutte le disposizioni senza pezze da spedire"), frame);
    // Has to agree with the starting value of scelta in cmdEsegui_Click, which stands for this
    // option.
    Option3->setChecked(true);
    // The four buttons share the parent frame, which makes them exclusive: checking one clears the
    // others.
    auto *opzioni = new QVBoxLayout(frame);
    for (QRadioButton *o : {Option1, Option2, Option3, Option4})
        opzioni->addWidget(o);

    cmdEsegui = new QPushButton(QStringLiteral("Esegui"), this);
    cmdEsegui->setObjectName(QStringLiteral("cmdEsegui"));
    cmdEsegui->setAutoDefault(false);
    connect(CmdRicCli, &QToolButton::clicked, this, &FrmEvasione::CmdRicCli_Click);
    connect(cmdEsegui, &QPushButton::clicked, this, [this] { cmdEsegui_Click(); });

    auto *cliente = new QHBoxLayout;
    cliente->addWidget(txtCampo1);
    cliente->addWidget(CmdRicCli);
    auto *campi = new QFormLayout;
    campi->addRow(QStringLiteral("Cliente"), cliente);
    campi->addRow(QStringLiteral("Fino al:"), cmbanno);
    auto *root = new QVBoxLayout(this);
    root->addLayout(campi);
    root->addWidget(frame);
    root->addWidget(cmdEsegui, 0, Qt::AlignRight);
}

void FrmEvasione::CmdRicCli_Click()
{
    // Shared settings that stand but cannot be read do not say whether the
    // mill keeps the accounting package's customers: its search, taken for
    // the answer, would list another register's codes, or none.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        msgBox(QStringLiteral("Lettura delle impostazioni comuni TarnoZT.ini, [Varie] NoAna, non riuscita: nessuna "
                              "ricerca del cliente."),
               Buttons::Ok, Icon::Warning);
        return;
    }
    // Only an exact capital "S" leads to the table search below; "N", a lowercase "s" or an empty
    // value all open the customer register search.
    if (tarno.value(QStringLiteral("Varie"), QStringLiteral("NoAna")) != u"S") {
        const int32_t codice = CercaCliFor(globals().CodiceDitta, QStringLiteral("C"), txtCampo1->text(),
                                           QStringLiteral("ESCLUSIVO"))
                                   .Codice;
        // A code of 0 or less is no choice, and what the user had typed stays in the field.
        if (codice > 0)
            txtCampo1->setText(QString::number(codice));
        return;
    }
    RichiestaRicerca r = RichiestaRicerca::suTabella(
        QStringLiteral("Trova Cliente"), QStringLiteral("KQ12_CLINORM"),
        {{QStringLiteral("KQ12_CODCLI_KQ01"), QStringLiteral("Codice")}, {QStringLiteral("KQ12_Nome"), QStringLiteral("RagSoc")}},
        QStringLiteral("Codice"));
    txtCampo1->setText(frmZTricerca::Apri(r));
    txtCampo1->setFocus();
}

bool FrmEvasione::cmdEsegui_Click()
{
    // A field holding only blanks counts as empty, and the run gets the code without surrounding
    // blanks.
    const QString cliente = txtCampo1->text().trimmed();
    if (cliente.isEmpty()) {
        msgBox(QStringLiteral("Nessun cliente selezionato!"));
        return false;
    }
    if (!askYesNo(QStringLiteral("L'operazione non sarà reversibile e potrebbe richiedere diversi minuti. Confermi di "
                                 "voler procedere?")))
        return false;
    // Option3 is not tested below: its choice is the one left standing when none of the other
    // three is checked.
    SceltaEvasione scelta = SceltaEvasione::VisitateSenzaPezze;
    if (Option1->isChecked())
        scelta = SceltaEvasione::Tutte;
    else if (Option2->isChecked())
        scelta = SceltaEvasione::Visitate;
    else if (Option4->isChecked())
        scelta = SceltaEvasione::TutteSenzaPezze;
    // Set only after the question has been answered. Override cursors stack, so this call needs
    // exactly one restore, made before either message appears; otherwise the wait cursor would
    // stay on over the message and afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EsitoEvasione e =
        EvadiDisposizioni(mainConnection(), cliente, cmbanno->currentText().toInt(), scelta, QDateTime::currentDateTime());
    QApplication::restoreOverrideCursor();
    // The message promises that no work order was changed, so EvadiDisposizioni must report ok as
    // false only when none of its writes stand.
    if (!e.ok) {
        erroreDb(QStringLiteral("Evasione non eseguita: nessuna disposizione è stata modificata."), e.errore);
        return false;
    }
    msgBox(QStringLiteral("OPERAZIONE COMPLETATA"));
    return true;
}

} // namespace tz
