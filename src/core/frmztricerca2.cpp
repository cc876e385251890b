/*
 * Extends the shared search dialog with typed fields, a choice of several rows and a printout.
 * After a load, riempiCampi offers the fields and sceltaCampo the match modes for the type of the
 * chosen one. comando hands back either the current row's text through m_risultato or the selected
 * rows through risposteRicerca, while stampa passes the current query to a registered job.
 */
#include "frmztricerca2.h"

#include "dialoghicomuni.h"
#include "formregistry.h"
#include "porte.h"
#include "modellogriglia.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

namespace tz {

frmZTricerca2::frmZTricerca2(QWidget *parent)
    : frmZTricercaBase(17, 8415, parent)
{
    setObjectName(QStringLiteral("frmZTricerca2"));
    resize(tw(8565), tw(5985));
    FrameRicerca->setGeometry(tw(60), tw(5220), tw(8415), tw(675));
    cmdAggiorna->setGeometry(tw(5460), tw(60), tw(1395), tw(315));
    DataGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    cmdStampa = new QPushButton(QStringLiteral("Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdStampa->setGeometry(tw(7680), tw(120), tw(795), tw(315));
    // A dialog's push buttons are auto-default; without this, Enter in the search box could also
    // press this button.
    cmdStampa->setAutoDefault(false);
    // The closed-work-order report lives with the layouts, which register it;
    // without it the button stays, disabled.
    impostaPorta(cmdStampa, TipoPorta::QueryJob, QLatin1String(LayoutDisposizioniChiuse));
    connect(cmdStampa, &QPushButton::clicked, this, [this] { stampa(); });

    cmbtiporic = new QComboBox(FrameRicerca);
    cmbtiporic->setObjectName(QStringLiteral("cmbtiporic"));
    cmbtiporic->setGeometry(tw(6360), tw(240), tw(975), tw(315));
    cmbtiporic->hide();

    txtCampoRit = new QLineEdit(FrameRicerca);
    txtCampoRit->setObjectName(QStringLiteral("txtCampoRit"));
    txtCampoRit->setReadOnly(true);
    txtCampoRit->setGeometry(tw(7260), tw(240), tw(1035), tw(285));
    QPalette p = txtCampoRit->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    txtCampoRit->setPalette(p);
    txtCampoRit->setFocusPolicy(Qt::ClickFocus);

    // Both lists are chosen from, not typed into.
    cmbCampoRicerca->setEditable(false);
    cmbOper->setEditable(false);
    connect(cmbCampoRicerca, &QComboBox::currentIndexChanged, this, [this](int i) { sceltaCampo(i); });
}

QString frmZTricerca2::Apri(const RichiestaRicerca &r)
{
    if (const auto &h = mostraRicercaHook())
        return h(DialogoRicerca::frmZTricerca2, r, {});
    static QPointer<frmZTricerca2> aperto;
    return apriForm(aperto, r, [](frmZTricerca2 *) {});
}

void frmZTricerca2::riempiCampi(const RichiestaRicerca &r)
{
    // Filling the list moves its current index, which would call sceltaCampo before cmbtiporic has
    // its items. With signals blocked, the one call at the end sets the modes for field 0; with no
    // fields the mode list stays empty.
    const QSignalBlocker block(cmbCampoRicerca);
    cmbCampoRicerca->clear();
    cmbtiporic->clear();
    if (r.tutteLeColonne())
        m_stato.offriCampi(m_modello->intestazioni(), m_modello->colonne());
    else
        m_stato.offriCampi({});
    cmbCampoRicerca->addItems(m_stato.campiOfferti());
    cmbtiporic->addItems(m_stato.tipiOfferti());
    cmbOper->clear();
    if (cmbCampoRicerca->count() > 0) {
        cmbtiporic->setCurrentIndex(0);
        cmbCampoRicerca->setCurrentIndex(0);
        sceltaCampo(0);
    }
}

// One index serves the field list, cmbtiporic and the types in m_stato, so their order must agree.
// It is -1 when no field is chosen. Changing field goes back to the first mode of the new type.
void frmZTricerca2::sceltaCampo(int index)
{
    if (index < 0)
        return;
    cmbtiporic->setCurrentIndex(index);
    cmbOper->clear();
    cmbOper->addItems(modiPerTipo(m_stato.tipoOfferto(index)));
    cmbOper->setCurrentIndex(0);
}

void frmZTricerca2::stampa()
{
    // The rows as the grid shows them now: typed condition and order included.
    const QueryComposta q = queryCorrente();
    FormRegistry::instance().runQueryJob(QLatin1String(LayoutDisposizioniChiuse), q.sql, q.params);
}

// Commands 1 and 2 both make Apri return an empty string, so a caller tells a multiple choice from
// a cancel by the list stored in risposteRicerca. Commands 0 and 1 empty that list.
void frmZTricerca2::comando(int index)
{
    switch (index) {
    case 0:
        if (!rigaCorrenteLeggibile())
            return;
        m_risultato = txtCampoRit->text();
        risposteRicerca().setScelti({});
        chiudi(true);
        break;
    case 1:
        m_risultato.clear();
        risposteRicerca().setScelti({});
        chiudi(false);
        break;
    case 2: {
        // Every selected row in the order of the grid's list of selected
        // rows; all are counted, the first 499 are stored.
        const int col = m_modello->indiceColonna(m_campoRitorno);
        const QModelIndexList righe = DataGrid1->selectionModel()->selectedRows();
        QStringList valori;
        valori.reserve(righe.size());
        for (const QModelIndex &ix : righe) {
            // A row whose page cannot be read now has no value: handing
            // back its empty cell would choose a work order of no number.
            if (!m_modello->rigaLetta(ix.row())) {
                msgBox(kRigheSceltePerse, Buttons::Ok, Icon::Warning, windowTitle());
                return;
            }
            // With an unknown return column, three selected rows still give three empty texts, so
            // the count is kept.
            valori << (col < 0 ? QString() : m_modello->testo(ix.row(), col));
        }
        // Stored only once the whole loop has passed: if the second of three rows cannot be read,
        // none is handed back and the dialog stays open.
        risposteRicerca().setScelti(valori);
        m_risultato.clear();
        chiudi(true);
        break;
    }
    case 4:
        pulisciRicerca();
        break;
    default:
        break;
    }
}

} // namespace tz
