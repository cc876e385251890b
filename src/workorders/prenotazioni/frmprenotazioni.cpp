#include "frmprenotazioni.h"

#include "creadispo.h"
#include "prenotazioni.h"
#include "workorders/frmgesttarno.h"
#include "workorders/gesttarno.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

FrmPrenotazioni::FrmPrenotazioni(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmPrenotazioni"_s);
    setWindowTitle(u"Gestione prenotazioni"_s);
    DataGrid1 = new QTreeWidget(this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setRootIsDecorated(false);
    DataGrid1->setHeaderLabels({u"Cliente"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s, u"DataArrivo"_s,
                                u"Data Cons."_s, u"MT Pren."_s, u"Campione"_s, u"Destinatario"_s, u"ID"_s});
    DataGrid1->setColumnHidden(9, true);
    auto bottone = [this](const QString &nome, const QString &testo) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    cmdCerca = bottone(u"cmdCerca"_s, u"cerca"_s);
    cmdElimina = bottone(u"cmdElimina"_s, u"elimina"_s);
    cmdImporta = bottone(u"cmdImporta"_s, u"import xls"_s);
    cmdCreaDispo = bottone(u"cmdCreaDispo"_s, u"crea dispo"_s);
    connect(cmdCreaDispo, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCreaDispo_Click);
    cmdEsci = bottone(u"cmdEsci"_s, u"esci"_s);
    connect(cmdCerca, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCerca_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &FrmPrenotazioni::cmdElimina_Click);
    connect(cmdImporta, &QPushButton::clicked, this, &FrmPrenotazioni::cmdImporta_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottoni = new QHBoxLayout;
    for (QPushButton *b : {cmdCerca, cmdElimina, cmdCreaDispo, cmdImporta})
        bottoni->addWidget(b);
    bottoni->addStretch();
    bottoni->addWidget(cmdEsci);
    auto *root = new QVBoxLayout(this);
    root->addWidget(DataGrid1, 1);
    root->addLayout(bottoni);
    resize(1000, 600);
    cmdCerca_Click();
}

void FrmPrenotazioni::cmdCerca_Click()
{
    Query q(mainConnection());
    if (!q.exec(u"SELECT KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_DISEGNO, KQ23_VARIANTE, KQ23_DATAPREN, KQ23_DATACPREV, "
                "KQ23_MTPREN, KQ23_CAMPIONE, KQ23_DESTINATARIO, KQ23_ID FROM KQ23_PRENOTAZIONI "
                "WHERE KQ23_MTPREN > 0 "
                "ORDER BY CASE WHEN KQ23_DATACPREV IS NULL THEN 0 ELSE 1 END, KQ23_DATACPREV, KQ23_CLIENTE"_s)) {
        erroreDb(u"Errore nella lettura delle prenotazioni."_s, q.lastError());
        return;
    }
    DataGrid1->clear();
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 10; ++i) {
            const DbValue v = q.value(i);
            if (v.isNull())
                r << QString();
            else if (v.type() == DbValue::Type::DateTime)
                r << NullInData(v).date().toString(u"dd/MM/yyyy"_s);
            else if (i == 6)
                r << regional::formatFixed(NullInValuta(v), 2);
            else if (v.isNumber())
                r << regional::formatFixed(NullInValuta(v), 0, false);
            else
                r << NullInTesto(v);
        }
        DataGrid1->addTopLevelItem(new QTreeWidgetItem(r));
    }
    for (int c = 0; c < 9; ++c)
        DataGrid1->resizeColumnToContents(c);
}

void FrmPrenotazioni::cmdElimina_Click()
{
    QTreeWidgetItem *riga = DataGrid1->currentItem();
    if (!riga)
        return;
    if (msgBox(u"Sei sicuro di voler eliminare questa voce ?"_s, Buttons::YesNo, Icon::None, u"Elimina"_s)
        != Answer::Yes)
        return;
    Query q(mainConnection());
    if (!q.exec(u"DELETE FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s, {riga->text(9).toLongLong()})) {
        erroreDb(u"Errore nell'eliminazione della prenotazione."_s, q.lastError());
        return;
    }
    cmdCerca_Click();
}

void FrmPrenotazioni::cmdImporta_Click()
{
    const DatiCliFor scelto = CercaCliFor(globals().CodiceDitta, u"C"_s, {}, {});
    if (scelto.Codice < 1)
        return;
    const QString percorso = PromptService::current().openFile({}, {}, u"Files Excel (*.xlsx)"_s);
    if (percorso.isEmpty())
        return;
    importa(Amount(scelto.Codice), percorso);
}

void FrmPrenotazioni::importa(Amount cliente, const QString &percorso)
{
    const EsitoImportPrenotazioni e = importaPrenotazioni(percorso, cliente, QDate::currentDate(), mainConnection());
    if (!e.ok) {
        msgBox(u"Importazione non eseguita: nessuna prenotazione aggiunta.\n"_s + e.errore, Buttons::Ok,
               Icon::Critical);
        return;
    }
    QString testo = u"importazione completata\n\nRighe importate: %1\nDoppioni eliminati: %2"_s.arg(e.importate)
                        .arg(e.rimosse);
    if (!e.rifiutate.isEmpty())
        testo += u"\nCelle non accettate (lasciate vuote): %1\n%2"_s.arg(e.rifiutate.size())
                     .arg(e.rifiutate.mid(0, 20).join(u'\n'));
    msgBox(testo);
    cmdCerca_Click();
}

void FrmPrenotazioni::cmdCreaDispo_Click()
{
    QTreeWidgetItem *riga = DataGrid1->currentItem();
    if (!riga)
        return;
    const std::optional<QString> risposta =
        PromptService::current().input(u"Inserisci i metri ricevuti"_s, u"Creazione nuova disposizione"_s,
                                       riga->text(6));
    // Cancel makes no work order.
    if (!risposta)
        return;
    const Amount ricevuti = regional::parseAmount(risposta->trimmed()).value_or(Amount(0));
    const QString numero = creaDispo(ricevuti);
    if (numero.isEmpty())
        return;
    // The operator completes the work order on its own form.
    frmGestTarno f({}, this, mainConnection());
    f.ApriScheda(numero);
}

QString FrmPrenotazioni::creaDispo(Amount ricevuti)
{
    QTreeWidgetItem *riga = DataGrid1->currentItem();
    if (!riga)
        return {};
    GestTarno g(mainConnection());
    g.apri();
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, riga->text(9).toLongLong(), ricevuti, mainConnection());
    if (!e.errore.isEmpty())
        erroreDb(u"Errore nella creazione della disposizione."_s, e.errore);
    cmdCerca_Click();
    return e.numero;
}

} // namespace tz
