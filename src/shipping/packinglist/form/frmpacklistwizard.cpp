// The wizard of a new packing list: the customer's work orders with free
// pieces, their pieces, and "Fine (Stampa)", which composes the lists and
// sends out each one once it is stored.
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/form/frmpacklistcomune.h"

#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Once the rows are in, every column but the last (which takes the rest)
// as wide as its widest text or its caption: dates, articles and numbers
// show whole.
void fplColonneAlContenuto(QTreeWidget *t)
{
    for (int i = 1; i + 1 < t->columnCount(); ++i)
        if (!t->isColumnHidden(i))
            t->resizeColumnToContents(i);
}

FiltriWizard fplFiltri(FrmPackList &f)
{
    FiltriWizard w;
    w.cliente = f.txtCampo(0)->text().trimmed();
    w.scelta = f.txtCampo(2)->text().trimmed();
    w.bagno = f.txtCampo(1)->text().trimmed();
    w.pezzaCliente = f.txtCampo(9)->text().trimmed();
    w.cassa = f.txtCampo(18)->text().trimmed();
    w.articolo = f.txtCampo(21)->text().trimmed();
    w.disegno = f.txtCampo(19)->text().trimmed();
    w.variante = f.txtCampo(20)->text().trimmed();
    w.invertiArticolo = f.chkinvseleart->isChecked();
    w.ancheNonChiuse = f.chkNonStamp->isChecked();
    return w;
}

} // namespace

void FrmPackList::cmdAvanti1_Click()
{
    raccogliControlli();
    if (txtCampo(0)->text().trimmed().isEmpty()) {
        msgBox(u"E' necessario selezionare un cliente"_s);
        txtCampo(0)->setFocus();
        return;
    }
    cmdFine->show();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    // Only this workstation's drafts and those left from an earlier day:
    // another office may be printing its own right now. Drafts that stay
    // keep their pieces out of the lists offered: said, so the clerk does
    // not take them for pieces already shipped.
    if (!pulisciBozze(conn, postazionePL(), true))
        msgBox(u"Impossibile eliminare le liste provvisorie di questa postazione: le loro pezze non sono offerte."_s,
               Buttons::Ok, Icon::Warning);
    // A grade that is no number or a read that fails is said as such: the
    // customer may well have work orders.
    QString errore;
    const auto dispo = dispoConPezzeLibere(conn, fplFiltri(*this), &errore);
    if (!dispo) {
        msgBox(errore);
        txtCampo(0)->setFocus();
        return;
    }
    if (dispo->isEmpty()) {
        msgBox(u"Il cliente selezionato non ha nessuna disposizione"_s);
        txtCampo(0)->setFocus();
        return;
    }
    LstDispo->clear();
    const QString cliente = txtCampo(0)->text();
    const QList<QStringList> righe = pl::righeDispoPL(*dispo, cliente, lbldescli->text());
    for (qsizetype i = 0; i < dispo->size(); ++i) {
        const DispoWizard &d = dispo->at(i);
        fplAggiungiRiga(LstDispo, righe[i], true);
        // Of a work order kept under both spellings, which one the row is.
        LstDispo->topLevelItem(LstDispo->topLevelItemCount() - 1)->setData(1, kRuoloDispoSalvata, d.numeroSalvato);
    }
    for (int c : {7, 8, 9})
        for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
            LstDispo->topLevelItem(i)->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    fplColonneAlContenuto(LstDispo);
    TabSele->setCurrentIndex(1);
}

void FrmPackList::CmdAvanti2_Click()
{
    QStringList dispo;
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        if (LstDispo->topLevelItem(i)->checkState(0) == Qt::Checked) {
            // The work order as its row stores it: the shown number names
            // both of two twins.
            const QString salvata = LstDispo->topLevelItem(i)->data(1, kRuoloDispoSalvata).toString();
            dispo << (salvata.isEmpty() ? LstDispo->topLevelItem(i)->text(1).trimmed() : salvata);
        }
    if (dispo.isEmpty()) {
        msgBox(u"Nessuna disposizione selezionata"_s);
        return;
    }
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    // Unread, [Zerirad] IdPezza would pass for progressives, and the rows
    // would show numbers no label carries: a step that failed.
    bool impostazioniIlleggibili = false;
    const bool idPezzaGenerale = leggiImpostazioniPL(&impostazioniIlleggibili).idPezzaGenerale;
    const auto pezze = impostazioniIlleggibili ? std::nullopt
                                               : pezzeLibere(conn, dispo, fplFiltri(*this), idPezzaGenerale);
    if (!pezze) {
        msgBox(u"Si è verificato un errore in fase di selezione pezzei"_s);
        return;
    }
    if (pezze->isEmpty()) {
        msgBox(u"Nessuna pezza disponibile nelle disposizioni selezionate"_s);
        return;
    }
    // A norm that cannot be read stops the step, the lists as they were.
    const auto righe = pl::righePezzePL(conn, *pezze);
    if (!righe) {
        msgBox(u"Si è verificato un errore in fase di selezione pezzei"_s);
        return;
    }
    lstpezze->clear();
    m_idPezzaGeneraleWizard = idPezzaGenerale;
    m_pezzeMostrate = pezzeMostrateDelWizard(*pezze);
    const bool varnelli = pl::ImpostazioniFormPL::leggi().varnelli;
    lstpezze->setColumnHidden(pl::kColonnaDifVPL, !varnelli);
    for (qsizetype i = 0; i < pezze->size(); ++i) {
        fplAggiungiRiga(lstpezze, righe->at(i), true);
        // The barcode list matches what it scans, the labels' global
        // numbers, whatever the "N.Pezza" column shows.
        lstpezze->topLevelItem(lstpezze->topLevelItemCount() - 1)
            ->setData(2, kRuoloNumeroGlobale, pezze->at(i).numeroGlobale);
        // Of a work order kept under both spellings, the row's piece is the
        // one of the spelling it was listed from.
        lstpezze->topLevelItem(lstpezze->topLevelItemCount() - 1)
            ->setData(1, kRuoloDispoSalvata, pezze->at(i).dispoSalvata);
    }
    fplColonneAlContenuto(lstpezze);
    TabSele->setCurrentIndex(2);
}

void FrmPackList::cmdFine_Click()
{
    raccogliControlli();
    txtesito->clear();
    listbolle->clear();
    cmdFine->hide();

    const bool perDispo = chkPLdispo->isChecked();
    const bool perScelta = !perDispo && chkPLScelta->isChecked();
    // One list per grade: the piece list takes the grade order first, and
    // keeps it after the run.
    if (perScelta) {
        const QList<int> ordine = ordinePerScelta(fplRighePezze(lstpezze));
        QList<QTreeWidgetItem *> voci;
        while (lstpezze->topLevelItemCount() > 0)
            voci << lstpezze->takeTopLevelItem(0);
        for (int i : ordine)
            lstpezze->addTopLevelItem(voci[i]);
    }

    RichiestaComposizione r;
    r.cliente = txtCampo(0)->text();
    r.definitiva = m_c.spuntato(u"chkDef"_s);
    r.pezze = fplRighePezze(lstpezze);
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        if (LstDispo->topLevelItem(i)->checkState(0) == Qt::Checked) {
            // The number from the row's work order, not from its text: a
            // twin's shows its number in quotes.
            const QString salvata = LstDispo->topLevelItem(i)->data(1, kRuoloDispoSalvata).toString();
            r.dispoSpuntate << (salvata.isEmpty() ? LstDispo->topLevelItem(i)->text(1) : salvata.trimmed());
            if (!salvata.isEmpty())
                r.dispoSpuntateSalvate << salvata;
        }
    // The rows name their pieces as they were listed: read again, a
    // setting changed or unreadable since would take a progressive for a
    // global number, and another piece of the work order.
    r.idPezzaGenerale = m_idPezzaGeneraleWizard;
    // The pieces as the clerk saw them when ticking: one saved since (an
    // invoice, a new length) refuses the list, said with what changed.
    r.mostrate = m_pezzeMostrate;
    r.evaNonChiuse = m_c.testo(u"lblEva"_s) == u"S";
    r.tipoStampa = m_c.opst();
    r.casseDemo = true;
    r.note = TxtNote->text();
    r.postazione = postazionePL();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    const EsitoComposizione esito = cmdFineComponi(conn, r, perDispo, perScelta);

    txtesito->setPlainText(esito.esito);
    listbolle->addItems(esito.listbolle);
    m_c.setTesto(u"TxtNotePezze"_s, m_c.testo(u"TxtNotePezze"_s) + esito.notePezze);
    // "Fine (Stampa)" stays hidden whatever the outcome: one pass of the
    // wizard makes one list, and "Avanti (Nuovo) -->" starts the next pass.
    // Whatever was stored goes out, each list only after its commit.
    if (!esito.liste.isEmpty()) {
        QList<Amount> id;
        for (const ListaCreata &l : esito.liste)
            id << Amount(static_cast<long long>(l.id));
        // A chain that stopped leaves the tab where it was.
        if (pl::uscitaListeCreatePL(id, perDispo || perScelta ? pl::ProfiloUscitaPL::PerGruppo
                                                              : pl::ProfiloUscitaPL::ListaSingola,
                                    m_c, servizi))
            m_c.setTab(0);
    }
    mostraControlli();
}

} // namespace tz
