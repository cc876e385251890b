// The lists already stored: the reprint search and its look-ups, the
// deletion and the customer exports of the list typed in "Ristampa
// numero", and the maintenance tab that takes pieces out of a list.
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/form/frmpacklistcomune.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

namespace tz {

using namespace Qt::StringLiterals;

// ---- Reprint ----------------------------------------------------------------------------

void FrmPackList::cercaRistampa()
{
    raccogliControlli();
    // A search that cannot be read leaves the lines found last.
    const auto trovate = pl::cercaListeTrovatePL(m_c, m_conn);
    if (!trovate)
        return;
    ListPL->clear();
    // Each line keeps the list it was found as: a number kept under both
    // spellings shows one line for each, alike.
    for (const pl::ListaTrovataPL &l : *trovate) {
        auto *riga = new QListWidgetItem(l.riga, ListPL);
        riga->setData(Qt::UserRole, QVariant::fromValue(l.id.raw()));
    }
}

void FrmPackList::cercaClienteRistampa()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo(3)->text(), {});
    if (d.Codice > 0)
        txtCampo(3)->setText(QString::number(d.Codice));
}

void FrmPackList::cercaDispo()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE FROM KQ01_Schede"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r);
    if (!scelto.trimmed().isEmpty())
        txtCampo(5)->setText(scelto);
}

void FrmPackList::eliminaPL()
{
    bool illeggibile = false;
    const ImpostazioniPL imp = leggiImpostazioniPL(&illeggibile);
    if (illeggibile) {
        // Read as no prefix, the copies would be looked for in the program
        // folder and the list deleted while they stay on the portal.
        msgBox(u"Lettura delle impostazioni della postazione (zerirad.ini) non riuscita: il packing list non viene "
               "eliminato, le sue copie per il portale ([Portale] PKL) resterebbero."_s,
               Buttons::Ok, Icon::Critical);
        return;
    }
    RichiestaEliminazione r;
    r.anno = txtCampo(8)->text();
    r.numero = txtCampo(4)->text();
    r.potere = imp.potere;
    r.potereIlleggibile = imp.tarnoIlleggibile;
    r.pkl = imp.pkl;
    r.utente = globals().UtenteWindows;
    if (eliminaPackingList(m_conn.isEmpty() ? mainConnection() : m_conn, r))
        cercaRistampa();
}

void FrmPackList::esportaPL(const QString &job)
{
    // The customer files of the list typed in "Ristampa numero".
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    raccogliControlli();
    QString errore;
    const std::optional<Amount> letto =
        pl::idListaPL(txtCampo(4)->text().trimmed(), txtCampo(8)->text().trimmed(), conn, &errore);
    if (!letto) {
        // Unread is not "no list": every job says that nothing was sent.
        msgBox(errore, Buttons::Ok, Icon::Critical);
        return;
    }
    const Amount id = *letto;
    if (id.isZero()) {
        // The DORMAK and Tesmira files stop without a word when no list has
        // that number, as they do for a list without pieces; the Vantora
        // send, which reaches another company's database, says why it sent
        // nothing.
        if (job == u"EsportaVantoraPL"_s)
            msgBox(u"Packing list %1 del %2 non trovata"_s.arg(txtCampo(4)->text().trimmed(),
                                                               txtCampo(8)->text().trimmed()),
                   Buttons::Ok, Icon::Warning);
        return;
    }
    plexport::RichiestaEsportazionePL r = plexport::richiestaDaControlli(m_c, id, m_conn);
    QPointer<FrmPackList> io(this);
    r.chiudiModulo = [io] {
        if (io)
            io->close();
    };
    if (servizi.esporta) {
        servizi.esporta(job, r);
        return;
    }
    if (!plexport::eseguiEsportazionePL(job, r))
        msgBox(u"Esportazione %1 non ancora disponibile"_s.arg(job));
}

// ---- Maintenance ------------------------------------------------------------------------

void FrmPackList::cmdSele_Click()
{
    lstPezzePL->clear();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    m_annoManutenzione = txtCampo(22)->text();
    m_numeroManutenzione = txtCampo(23)->text();
    // Unread, [Zerirad] IdPezza would pass for progressives: the rows would
    // show numbers no label carries, and the pieces ticked by their labels
    // would be others of the list.
    bool impostazioniIlleggibili = false;
    m_idPezzaGeneraleManutenzione = leggiImpostazioniPL(&impostazioniIlleggibili).idPezzaGenerale;
    if (impostazioniIlleggibili) {
        msgBox(u"Lettura delle impostazioni della postazione (zerirad.ini, [Zerirad] IdPezza) non riuscita: le pezze "
               "del packing list non sono state caricate."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    QString errore;
    const auto pezze = pezzeDellaLista(conn, m_annoManutenzione, m_numeroManutenzione, txtCampo(24)->text(),
                                       m_idPezzaGeneraleManutenzione, &errore);
    const auto righe = pezze ? pl::righePezzePL(conn, *pezze) : std::nullopt;
    if (!righe) {
        msgBox(errore.isEmpty() ? u"Impossibile leggere le pezze del packing list"_s : errore, Buttons::Ok,
               Icon::Warning);
        return;
    }
    // A grade filter selects all the pieces of that grade at once.
    const bool spunta = NullInValuta(DbValue(txtCampo(24)->text().trimmed())) > Amount(0);
    lstPezzePL->setColumnHidden(pl::kColonnaDifVPL, false);
    for (qsizetype i = 0; i < righe->size(); ++i) {
        fplAggiungiRiga(lstPezzePL, righe->at(i), spunta);
        // Of a work order kept under both spellings, the row's piece is the
        // one of the spelling it was listed from.
        lstPezzePL->topLevelItem(lstPezzePL->topLevelItemCount() - 1)
            ->setData(1, kRuoloDispoSalvata, pezze->at(i).dispoSalvata);
    }
}

void FrmPackList::cmdEstrapola_Click()
{
    RichiestaEstrazione r;
    r.anno = txtCampo(22)->text();
    r.numero = txtCampo(23)->text();
    r.scelta = txtCampo(24)->text();
    r.pezze = fplRighePezze(lstPezzePL);
    // The rows name their pieces as "Seleziona" listed them: read again, a
    // setting changed or unreadable since would move another piece.
    r.idPezzaGenerale = m_idPezzaGeneraleManutenzione;
    r.annoCaricato = m_annoManutenzione;
    r.numeroCaricato = m_numeroManutenzione;
    if (estraiPezze(m_conn.isEmpty() ? mainConnection() : m_conn, r))
        cmdSele_Click();
}

} // namespace tz
