// The office piece form's commands on pieces, the exchange pair, the
// prints, the list's commands and the defects of the piece shown: each runs
// the plain logic beside it and shows what it returns.
#include "frmstampacart.h"

#include "platform/printers.h"
#include "documentiristampa.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "exchange/export/esportazione.h"
#include "labels/mappadifetti.h"
#include "labels/printerobject.h"
#include "tools2forms.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "quality/sceltedialogo.h"
#include "manutpezza.h"
#include "scambiopezze.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace tz::pieces {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ piece commands

QList<Amount> FrmStampaCart::vociSelezionate() const
{
    QList<Amount> v;
    for (int i = 0; i < listpezzesposta->count(); ++i)
        if (listpezzesposta->item(i)->isSelected())
            v << NullInValuta(DbValue(listpezzesposta->item(i)->text()));
    return v;
}

void FrmStampaCart::conSelezionate(ContestoOperazioni &c) const
{
    // The marking list is a copy of the piece list position for position,
    // made from the list as loaded (a reload empties it).
    c.numeriSelezionati.clear();
    c.versioniSelezionate.clear();
    c.righeSelezionate.clear();
    c.didascalie = contestoPezza().didascalie;
    if (m_dispo.globali.size() != listpezzesposta->count())
        return;
    for (int i = 0; i < listpezzesposta->count(); ++i)
        if (listpezzesposta->item(i)->isSelected()) {
            c.numeriSelezionati << NullInValuta(m_dispo.globali.value(i));
            c.versioniSelezionate << versionePezza(m_dispo.versioni.value(i));
            c.righeSelezionate << m_dispo.righe.value(i);
        }
}

void FrmStampaCart::aggiornaVoceSalvata()
{
    if (!m_pezza.trovata || m_ricerca || m_pezza.dispo.trimmed() != m_dispoCaricata.trimmed())
        return;
    for (qsizetype i = 0; i < m_dispo.progressivi.size() && i < m_dispo.righe.size(); ++i)
        if (NullInValuta(m_dispo.progressivi.value(i)) == m_pezza.progressivo
            && NullInValuta(m_dispo.globali.value(i)) == m_pezza.numero) {
            m_dispo.versioni[i] = m_pezza.campo(colonnaVersionePezza());
            m_dispo.righe[i] = m_pezza.riga;
            return;
        }
}

QList<Amount> FrmStampaCart::vociTutte() const
{
    QList<Amount> v;
    for (int i = 0; i < ListPezze->count(); ++i)
        v << NullInValuta(DbValue(ListPezze->item(i)->text()));
    return v;
}

void FrmStampaCart::disarma()
{
    // At rest already: the captions stay as the last confirmation left them.
    if (lblSPOSTA->isHidden())
        return;
    lblSPOSTA->hide();
    listpezzesposta->hide();
    pulsante(u"cmdSpostaTutte"_s)->setText(u"Sposta pezze"_s);
    pulsante(u"cmdDuplica"_s)->setText(u"Duplica pezze"_s);
    pulsante(u"cmdEliminaMultipli"_s)->setText(u"Elimina pezze"_s);
}

bool FrmStampaCart::armaOConferma(const QString &nome, const QString &domandaArma, const QString &avviso,
                                  const QString &conferma, const QString &didascaliaArmata, const QString &didascalia)
{
    // The selection is of the loaded work order's list.
    if (rifiutaDispoNonCaricata())
        return false;
    if (lblSPOSTA->isHidden()) {
        if (msgBox(domandaArma, Buttons::YesNo, Icon::None) != Answer::Yes)
            return false;
        lblSPOSTA->show();
        listpezzesposta->show();
        listpezzesposta->clear();
        for (int i = 0; i < ListPezze->count(); ++i)
            listpezzesposta->addItem(ListPezze->item(i)->text());
        pulsante(nome)->setText(didascaliaArmata);
        msgBox(avviso);
        return false;
    }
    if (msgBox(conferma, Buttons::YesNo, Icon::None) != Answer::Yes)
        return false;
    // Back at rest. The button gets its own caption back; one of the other
    // two that armed the selection keeps its confirming caption, and its
    // next press arms again, since the label is hidden.
    lblSPOSTA->hide();
    listpezzesposta->hide();
    pulsante(nome)->setText(didascalia);
    return true;
}

// After a command that leaves the pieces where they were: the work order
// read again, the piece shown still shown. The list read again may hold
// other rows (a work order turned "C" by taking a piece off its packing
// list lists its open pieces too, a sort by a column the command changed
// orders them anew), so the piece is found by its number, and only a
// piece the list no longer shows leaves the cursor on the row it was on.
void FrmStampaCart::ricaricaTenendoRiga()
{
    const int riga = ListPezze->currentRow();
    const std::optional<Amount> voce =
        m_pezza.trovata && m_pezza.dispo.trimmed() == txtCampo(0)->text().trimmed()
            ? std::optional<Amount>(voceMostrata())
            : std::nullopt;
    cmdTrovaDispo_Click();
    if (voce && selezionaVoce(*voce))
        return;
    if (riga > 0 && riga < ListPezze->count())
        ListPezze->setCurrentRow(riga);
}

void FrmStampaCart::ricaricaDopo(DopoRicarica dopo)
{
    if (dopo == DopoRicarica::TieniRiga)
        ricaricaTenendoRiga();
    else
        cmdTrovaDispo_Click();
}

void FrmStampaCart::ricaricaSullUltima()
{
    cmdTrovaDispo_Click();
    if (ListPezze->count() > 0)
        ListPezze->setCurrentRow(ListPezze->count() - 1);
}

void FrmStampaCart::dopoOperazione(const RisultatoOperazione &r, bool ricaricata, DopoRicarica dopo)
{
    if (!ricaricata && (r.esito == EsitoOperazione::Eseguita || r.esito == EsitoOperazione::NonRiuscita)) {
        ricaricaDopo(dopo);
    }
    switch (r.esito) {
    case EsitoOperazione::Eseguita: stato(u"Pezze aggiornate: %1"_s.arg(r.pezze)); break;
    case EsitoOperazione::Rifiutata: stato(u"Operazione rifiutata"_s); break;
    case EsitoOperazione::Annullata: stato(u"Operazione annullata"_s); break;
    case EsitoOperazione::NonRiuscita: stato(u"Operazione non riuscita: nulla è stato modificato"_s); break;
    }
}

void FrmStampaCart::comandoConRicarica(const QString &dispo,
                                       const std::function<RisultatoOperazione(const ContestoOperazioni &)> &comando,
                                       DopoRicarica dopo)
{
    ContestoOperazioni ctx = contestoDi(dispo);
    bool ricaricata = false;
    ctx.ricarica = [this, &ricaricata, dopo] {
        ricaricaDopo(dopo);
        ricaricata = true;
    };
    ctx.ricaricaSullUltima = [this, &ricaricata] {
        ricaricaSullUltima();
        ricaricata = true;
    };
    const RisultatoOperazione r = comando(ctx);
    dopoOperazione(r, ricaricata, dopo);
}

// The commands on the piece shown act on its own work order (after a
// selection search, the row's), those on the list on the loaded one.
ContestoOperazioni FrmStampaCart::contestoDi(const QString &dispo) const
{
    return contesto ? contesto(dispo) : contestoOperazioni(dispo);
}

// The commands on every entry of the list act on the pieces the list was
// loaded with: each entry's global number then goes with it, and another
// piece found under the entry's number since refuses the command.
ContestoOperazioni FrmStampaCart::contestoElenco() const
{
    ContestoOperazioni c = contestoDi(m_dispoCaricata);
    // A list not as loaded (the one-shot print keeps its one piece) is
    // not compared.
    if (m_dispo.globali.size() == ListPezze->count())
        for (qsizetype i = 0; i < m_dispo.globali.size(); ++i) {
            c.numeriSelezionati << NullInValuta(m_dispo.globali.value(i));
            c.versioniSelezionate << versionePezza(m_dispo.versioni.value(i));
            c.righeSelezionate << m_dispo.righe.value(i);
        }
    // A refusal names what the other workstation changed by the captions
    // the piece frame gives the columns.
    c.didascalie = contestoPezza().didascalie;
    return c;
}

// The commands on the piece shown act on that piece as it was loaded: its
// global number, and its save count with the row and the captions a
// refusal names (a move, a deletion, a renumbering or a packing-list
// command over another workstation's save since the load is refused).
ContestoOperazioni FrmStampaCart::contestoPezzaMostrata() const
{
    ContestoOperazioni c = contestoDi(m_pezza.dispo);
    c.numeroCaricato = m_pezza.numero;
    const ContestoPezza mostrata = contestoPezza();
    c.versioneCaricata = mostrata.versione;
    c.rigaCaricata = mostrata.caricata;
    c.didascalie = mostrata.didascalie;
    return c;
}

// The commands that move, renumber or date pieces, or take them on and off
// a packing list, write the pieces and then show them as stored: what is
// typed into the piece shown is saved first, else nothing is done. Those
// that delete pieces ask before the typing goes with the piece.
void FrmStampaCart::cmdSposta_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    const Amount voce = voceMostrata();
    const ContestoOperazioni ctx = contestoPezzaMostrata();
    const RisultatoOperazione r = spostaPezzeUfficio(ctx, {voce}, ModoOperazione::Singola);
    if (r.esito != EsitoOperazione::Eseguita || r.progressivi.isEmpty()) {
        dopoOperazione(r);
        return;
    }
    // The work order is not loaded again: the moved piece stays shown, now
    // in its new work order under its new progressive, over the list it
    // came from.
    caricaPezza(r.dispo, ctx.generale ? voce : r.progressivi.first());
    dopoOperazione(r, true);
}

void FrmStampaCart::cmdSpostaTutte_Click()
{
    if (!armaOConferma(u"cmdSpostaTutte"_s, u"Sei sicuro di voler spostare le pezze in un'altra disposizione?"_s,
                       u"Seleziona le pezze da spostare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA SPOSTAMENTO-"_s,
                       u"Confermi lo spostamento delle pezze selezionate in un'altra disposizione?"_s,
                       u"conferma spostamento "_s, u"Sposta pezze"_s)
        || !salvaPrimaDi())
        return;
    const QList<Amount> voci = vociSelezionate();
    ContestoOperazioni marcate;
    conSelezionate(marcate);
    comandoConRicarica(
        m_dispoCaricata,
        [&voci, &marcate](const ContestoOperazioni &c) {
            ContestoOperazioni x = c;
            x.numeriSelezionati = marcate.numeriSelezionati;
            x.versioniSelezionate = marcate.versioniSelezionate;
            x.righeSelezionate = marcate.righeSelezionate;
            x.didascalie = marcate.didascalie;
            return spostaPezzeUfficio(x, voci, ModoOperazione::Multipla);
        },
        DopoRicarica::PrimaVoce);
}

void FrmStampaCart::cmdDuplica_Click()
{
    if (!armaOConferma(u"cmdDuplica"_s, u"Sei sicuro di voler duplicare le pezze in un'altra disposizione?"_s,
                       u"Seleziona le pezze da duplicare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA DUPLICAZIONE-"_s,
                       u"Confermi la duplicazione delle pezze selezionate in un'altra disposizione?"_s,
                       u"conferma duplicazione "_s, u"Duplica pezze"_s)
        || !salvaPrimaDi())
        return;
    const QList<Amount> voci = vociSelezionate();
    ContestoOperazioni marcate;
    conSelezionate(marcate);
    comandoConRicarica(
        m_dispoCaricata,
        [&voci, &marcate](const ContestoOperazioni &c) {
            ContestoOperazioni x = c;
            x.numeriSelezionati = marcate.numeriSelezionati;
            x.versioniSelezionate = marcate.versioniSelezionate;
            x.righeSelezionate = marcate.righeSelezionate;
            x.didascalie = marcate.didascalie;
            return duplicaPezze(x, voci);
        },
        DopoRicarica::PrimaVoce);
}

void FrmStampaCart::cmdDelPezze_Click()
{
    if (!m_pezza.trovata || rifiutaDispoNonCaricata() || !lasciaModifiche())
        return;
    const Amount voce = voceMostrata();
    dopoOperazione(eliminaPezze(contestoPezzaMostrata(), {voce}), false, DopoRicarica::PrimaVoce);
}

void FrmStampaCart::cmdEliminaMultipli_Click()
{
    if (!armaOConferma(u"cmdEliminaMultipli"_s, u"Sei sicuro di voler eliminare le pezze?"_s,
                       u"Seleziona le pezze da eliminare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA ELIMINAZIONE-"_s,
                       u"Confermi l'eliminazione delle pezze selezionate?"_s, u"conferma eliminazione "_s,
                       u"Elimina pezze"_s)
        || !lasciaModifiche())
        return;
    const QList<Amount> voci = vociSelezionate();
    ProfiloElimina profilo;
    profilo.modo = ModoOperazione::Multipla;
    ContestoOperazioni marcate;
    conSelezionate(marcate);
    comandoConRicarica(
        m_dispoCaricata,
        [&voci, &marcate, &profilo](const ContestoOperazioni &c) {
            ContestoOperazioni x = c;
            x.numeriSelezionati = marcate.numeriSelezionati;
            x.versioniSelezionate = marcate.versioniSelezionate;
            x.righeSelezionate = marcate.righeSelezionate;
            x.didascalie = marcate.didascalie;
            return eliminaPezze(x, voci, profilo);
        },
        DopoRicarica::PrimaVoce);
}

void FrmStampaCart::cmdAssegnaPL_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    dopoOperazione(assegnaPL(contestoPezzaMostrata(),
                             voceMostrata()));
}

void FrmStampaCart::cmdEliminaPL_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    dopoOperazione(eliminaDaPL(contestoPezzaMostrata(),
                               voceMostrata()));
}

void FrmStampaCart::cmdRinumera_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    dopoOperazione(rinumeraPezza(contestoPezzaMostrata(), voceMostrata()), false, DopoRicarica::PrimaVoce);
}

void FrmStampaCart::cmdRinumeraTutte_Click()
{
    if (m_dispoCaricata.isEmpty() || !salvaPrimaDi())
        return;
    dopoOperazione(rinumeraPezze(contestoElenco(), vociTutte()), false, DopoRicarica::PrimaVoce);
}

// ------------------------------------------------------------ exchange pair

// The closing notice of either half: a completed run in a plain box under
// the program's title, its notes below it; a refusal with the warning
// icon. A refused export already lists its faults in its text.
void FrmStampaCart::avvisoScambio(const scambiopezze::Esito &e)
{
    QString testo = e.messaggio;
    if (e.ok && !e.dettagli.isEmpty())
        testo += u"\n"_s + e.dettagli.join(u'\n');
    msgBox(testo, Buttons::Ok, e.ok ? Icon::None : Icon::Warning);
    stato(e.messaggio);
}

void FrmStampaCart::cmdExp_Click()
{
    // A work order that lists no piece gives its pair all the same, empty.
    if (m_dispoCaricata.isEmpty() || rifiutaDispoNonCaricata())
        return;
    // Each listed piece under the code its row keeps: a work order's pieces
    // may be stored with the one blank an importer leaves after its code, or
    // without.
    QList<scambiopezze::PezzaElencata> elenco;
    for (qsizetype i = 0; i < m_dispo.progressivi.size(); ++i) {
        const DbValue codice = m_dispo.righe.value(i).value(u"KQ02_COD_NUMERO_KQ01"_s);
        elenco << scambiopezze::PezzaElencata{chiaveCaricata(m_dispoCaricata, testoComeSalvato(codice)),
                                              NullInValuta(m_dispo.progressivi[i])};
    }
    // The pair is named by the number, without the importer's blank.
    const scambiopezze::Esito e = scambiopezze::esporta(mainConnection(), m_dispoCaricata.trimmed(), elenco);
    avvisoScambio(e);
}

void FrmStampaCart::cmdImp_Click()
{
    if (m_dispoCaricata.isEmpty() || rifiutaDispoNonCaricata())
        return;
    // The pair's progressives go in as written, or 3000 up where pieces are
    // named by global number: not known, nothing is imported.
    const std::optional<bool> generale = scambiopezze::numerazioneGenerale();
    if (!generale) {
        msgBox(u"Importazione non eseguita: impossibile leggere zerirad.ini ([Zerirad] IdPezza), che dice se i "
               u"progressivi delle pezze vanno importati aumentati di 3000."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    // Either file of a pair names it. The dialog keeps the platform's own
    // title, as every plain open dialog of the form does.
    const QString file = PromptService::current().openFile(
        QString(), esportazione::cartellaExport(),
        u"File di testo (*.txt)|*.txt|File dati (*.dat)|*.dat|Tutti i file (*.*)|*.*"_s);
    if (file.isEmpty())
        return;
    const scambiopezze::Esito e =
        scambiopezze::importa(mainConnection(), m_dispoCaricata, file, *generale);
    // The form stays as it stands: the new pieces are listed once the work
    // order is loaded again.
    avvisoScambio(e);
}

// ------------------------------------------------------------ prints

RichiestaRistampa FrmStampaCart::richiesta(int index) const
{
    RichiestaRistampa r;
    r.dispo = m_pezza.dispo;
    r.progressivo = m_pezza.progressivo;
    r.index = index;
    r.sospesa = chksosp->isChecked();
    r.sospesaCaricata = m_pezza.stampata;
    r.qvd = lblQvd->text() == u"O";
    r.lblstato = m_apertura.modo == ModoApertura::QAXscelta ? u"QAXscelta"_s : QString();
    r.mappaSenzaDifetti = chkNoDifM->isChecked();
    r.versione = versionePezza(m_pezza.campo(colonnaVersionePezza()));
    r.numero = m_pezza.numero;
    r.lingua = cmbLingua->currentIndex();
    r.yarde = cmbYarde->currentIndex() == 1;
    r.noNote = chkNoNote->isChecked();
    for (int k = 0; k < 5; ++k) {
        r.spuntati[size_t(k)] = m_chketic[size_t(k)]->isChecked();
        r.visibili[size_t(k)] = !m_chketic[size_t(k)]->isHidden();
    }
    return r;
}

void FrmStampaCart::inviaPagine(const QString &chiave, const std::vector<draw::Page> &pagine)
{
    if (inviaDocumento) {
        inviaDocumento(chiave, pagine);
        return;
    }
    const EsitoInvioStampante e = inviaStampante(chiave, pagine, m_filePdf);
    if (!e.ok) {
        // The run said "Stampa eseguita" once it had drawn; what was drawn
        // did not come out.
        stato(u"Stampa non riuscita"_s);
        msgBox(e.errore);
    } else if (!e.filePdf.isEmpty())
        stato(u"Etichetta salvata in "_s + QDir::toNativeSeparators(e.filePdf));
}

void FrmStampaCart::fineDocumento()
{
    m_documenti->fine();
}

EsitoRistampa FrmStampaCart::CmdStampaCart_Click(int index)
{
    if (!m_pezza.trovata)
        return {};
    const RichiestaRistampa r = richiesta(index);
    EsitoRistampa e;
    if (ristampa) {
        e = ristampa(r);
    } else {
        AgganciRistampa a = agganciRistampa;
        a.superficie = [this](const QString &chiave) { return m_documenti->superficie(chiave); };
        // The Qvd workplace's operator chooses the layout or the printer:
        // without the dialogs the run took layout 0 or printer 0 unasked.
        if (!a.scegliCarte)
            a.scegliCarte = [] { return ScegliCarte(); };
        if (!a.scegliStampante)
            a.scegliStampante = [] { return ScegliStampante(); };
        RistampaEtichette run(a, mainConnection());
        e = run.esegui(r);
        // The print wrote the piece: its next save starts from that count,
        // and from the flag as stored, which the box shows.
        if (e.versione) {
            m_pezza.riga.insert(colonnaVersionePezza().toUpper(), DbValue(qint64(*e.versione)));
            m_pezza.riga.insert(u"KQ02_SOSP"_s, DbValue(e.sospesa ? u"S"_s : u""_s));
            m_pezza.stampata = e.sospesa;
            chksosp->setChecked(e.sospesa);
        }
    }
    if (!e.ok)
        msgBox(e.messaggio);
    else
        stato(u"Stampa eseguita"_s);
    return e;
}

void FrmStampaCart::stampaSingola(int index)
{
    // The labels print the piece as stored: what is typed into it is stored
    // first, else the label would show the values the screen no longer does.
    if (!salvaPrimaDi())
        return;
    CmdStampaCart_Click(index);
    fineDocumento();
}

void FrmStampaCart::cmdMappa_Click()
{
    // The map is drawn from the piece as stored: what is typed into it is
    // stored first, as for the labels, else the map would show a length or
    // a width the screen no longer does (or the piece of a work order
    // typed but not loaded).
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    RistampaEtichette run(agganciRistampa, mainConnection());
    QString errore;
    const std::optional<labels::SorgenteMappa> mappa = run.sorgenteMappa(richiesta(1), &errore);
    if (!mappa) {
        msgBox(errore);
        return;
    }
    if (labels::PrinterObject *p = m_documenti->superficie(QString()))
        labels::cmdMappaClick(p->canvas(), *mappa, true, mainConnection());
    fineDocumento();
}

bool FrmStampaCart::mostraRigaDaStampare(int riga)
{
    mostraRiga(riga);
    const QListWidgetItem *item = ListPezze->item(riga);
    if (!item)
        return false;
    const Amount voce = NullInValuta(DbValue(item->text()));
    if (m_pezza.trovata && voceMostrata() == voce)
        return true;
    // Gone since the list was read (deleted or moved by another
    // workstation): said, rather than left out of the walk without a word.
    msgBox(pieces::RistampaEtichette::messaggioPezzaAssente(m_dispoCaricata, voce));
    return false;
}

void FrmStampaCart::CmdStampaTutti_Click()
{
    if (rifiutaDispoNonCaricata())
        return;
    if (msgBox(u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s, Buttons::YesNo,
               Icon::None)
        != Answer::Yes)
        return;
    if (!salvaPrimaDi())
        return;
    const int righe = ListPezze->count();
    for (int i = 0; i < righe; ++i)
        if (mostraRigaDaStampare(i))
            stampaSingola(0);
}

void FrmStampaCart::cmdStampaMap_Click()
{
    if (!salvaPrimaDi())
        return;
    // One document, a page per piece, in list order.
    const int righe = ListPezze->count();
    for (int i = 0; i < righe; ++i) {
        if (!mostraRigaDaStampare(i))
            continue;
        CmdStampaCart_Click(1);
        if (i == ListPezze->count() - 1)
            fineDocumento();
        else
            m_documenti->nuovaPagina(QString());
    }
    fineDocumento();
}

void FrmStampaCart::mappeDopoDialogo(const std::function<void()> &stampa)
{
    if (dialogoStampante && !dialogoStampante())
        return;
    // Taken now, so a dialog whose maps found nothing to print leaves no
    // file behind for a later job.
    m_filePdf = CurrentPrinter::takeOutputFile();
    stampa();
    m_filePdf.clear();
}

void FrmStampaCart::cmdStampaDife_Click()
{
    // The one defect list of a work order, with its total gross metres: the
    // work order as loaded, the blank an importer leaves included, while the
    // field names it (its twin under the other spelling is another work
    // order); a code typed since prints the typed one's.
    pieces::stampaDifettiDispo(chiaveCaricata(txtCampo(0)->text(), m_dispoCaricata), uscitaReport, mainConnection());
}

// ------------------------------------------------------------ the list's commands

QList<Amount> FrmStampaCart::progressiviElencati() const
{
    QList<Amount> p;
    for (const DbValue &v : m_dispo.progressivi)
        p << NullInValuta(v);
    return p;
}

void FrmStampaCart::cmdRicBon_Click()
{
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi())
        return;
    if (pieces::cmdRicBon(m_dispoCaricata, progressiviElencati(), contestoDi(m_dispoCaricata).connessione,
                          contestoElenco().numeriSelezionati, m_imp.haPotere()))
        ricaricaSullUltima();
}

void FrmStampaCart::cmdRicScelta_Click()
{
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi())
        return;
    if (pieces::cmdRicScelta(m_dispoCaricata, progressiviElencati(), contestoDi(m_dispoCaricata).connessione,
                             contestoElenco().numeriSelezionati, m_imp.haPotere()))
        ricaricaSullUltima();
}

void FrmStampaCart::cmdCommAut_Click()
{
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi())
        return;
    const CommentiAutomaticiPezze::Dialogo dialogo =
        dialogoCommenti ? dialogoCommenti
                        : CommentiAutomaticiPezze::Dialogo([this](const CommentiScelta &proposte, CommentiScelta &testi) {
                              FrmCommAut::apri(proposte, testi, this);
                          });
    const RisultatoCommenti r = m_commenti.esegui(contestoDi(m_dispoCaricata).connessione, m_dispoCaricata,
                                                  progressiviElencati(), dialogo,
                                                  contestoElenco().numeriSelezionati, m_imp.haPotere());
    if (r.ok) {
        ricaricaSullUltima();
        stato(u"Commenti aggiunti: %1 pezze"_s.arg(r.pezze));
        if (!r.lasciate.isEmpty()) {
            QStringList nomi;
            for (const Amount &p : r.lasciate)
                nomi << regional::numberText(p);
            msgBox(u"Commenti non aggiunti alle pezze fatturate ed evase con una bolla (la postazione non ha il "
                   u"diritto di cambiarle): "_s
                       + nomi.join(u", "_s) + u'.',
                   Buttons::Ok, Icon::Information);
        }
    }
}

void FrmStampaCart::cmdMODIFICA_Click()
{
    mostraVista(0);
}

// ------------------------------------------------------------ defects

OpzioniDifettiUfficio FrmStampaCart::opzioniDifetti() const
{
    OpzioniDifettiUfficio o;
    o.faccia = facciaDifettiUfficio(false, !chRetro->isHidden(), chRetro->isChecked());
    o.lingua = cmbLingua->currentIndex();
    return o;
}

void FrmStampaCart::caricaDifettiPezza()
{
    listdif->clear();
    listLeg->clear();
    m_entrata.listaRicaricata();
    QString errore;
    const std::optional<DifettiUfficio> d = caricaDifettiUfficio(
        m_pezza.dispo, m_pezza.progressivo, opzioniDifetti(), contestoDi(m_pezza.dispo).connessione, &errore);
    if (!d) {
        m_difettiPezza = {};
        stato(u"Difetti non letti: "_s + errore);
        return;
    }
    m_difettiPezza = *d;
    listdif->addItems(m_difettiPezza.righe);
    listLeg->addItems(m_difettiPezza.legenda);
}

ContestoDifetti FrmStampaCart::contestoDifetti() const
{
    ContestoDifetti c;
    const QString conn = contestoDi(m_pezza.dispo).connessione;
    c.connessione = conn;
    c.dispo = m_pezza.dispo;
    c.progressivo = m_pezza.progressivo;
    c.numeroPezza = m_pezza.numero;
    // The piece as shown, for the save count and what a refusal names.
    const ContestoPezza mostrata = contestoPezza();
    c.versione = mostrata.versione;
    c.caricata = mostrata.caricata;
    c.didascalie = mostrata.didascalie;
    c.gruppoDifetti = NullInTesto(normaDellaPezza().value(u"KQ11_GRUPPODIF"_s));
    if (!chRetro->isHidden())
        c.retro = chRetro->isChecked();
    c.senzaPotere = !m_imp.haPotere();
    // The widths and the metres as the fields show them and the save reads
    // them: a width kept as "140.0" is 140 cm, not the 1400 of a point read
    // as thousands.
    const auto numero = [this](int campo) {
        return regional::readTypedAmount(txtCampo(campo)->text().trimmed()).value_or(Amount());
    };
    c.larghezzaUtile = numero(28);
    c.larghezzaTotale = numero(59);
    c.metriLordi = numero(11);
    // The piece recomputed inside the command's transaction: its allowance
    // from the defects of the rebuilt list, its counts by size. The list
    // of both faces, whichever the side box shows: the defects of the other
    // face stay on the piece, as its counts and the full recomputation
    // keep them.
    const ChiavePezza pezza{m_pezza.dispo, m_pezza.progressivo, m_pezza.numero};
    OpzioniDifettiUfficio opzioni = opzioniDifetti();
    opzioni.faccia = FacciaDifetti::Tutte;
    c.ricalcolaBonifico = [pezza, opzioni, conn](QString *errore) {
        const std::optional<DifettiUfficio> d =
            caricaDifettiUfficio(pezza.dispo, pezza.progressivo, opzioni, conn, errore);
        return d && AggiornaBonificoPezza(pezza, d->id, conn, errore);
    };
    c.contaDifetti = [pezza, conn](QString *errore) { return ContaDifetti(pezza, conn, errore); };
    return c;
}

QList<int64_t> FrmStampaCart::idSelezionati() const
{
    QList<int64_t> ids;
    for (int i = 0; i < listdif->count(); ++i)
        if (listdif->item(i)->isSelected() && i < m_difettiPezza.id.size())
            ids << m_difettiPezza.id[i].toLongLong();
    return ids;
}

void FrmStampaCart::entrataNeiCampi()
{
    const VoceEntrata &v = m_entrata.voce();
    const std::pair<int, QString> testi[] = {{150, v.codice}, {151, v.dimensione}, {152, v.da},  {153, v.a},
                                             {154, v.bonifico}, {155, v.posDa},     {156, v.posA}};
    for (const auto &[indice, testo] : testi)
        txtCampo(indice)->setText(testo);
    chkNascosto->setChecked(v.nascosto);
}

void FrmStampaCart::campiNellEntrata()
{
    VoceEntrata &v = m_entrata.voce();
    v.codice = txtCampo(150)->text();
    v.dimensione = txtCampo(151)->text();
    v.da = txtCampo(152)->text();
    v.a = txtCampo(153)->text();
    v.bonifico = txtCampo(154)->text();
    v.posDa = txtCampo(155)->text();
    v.posA = txtCampo(156)->text();
    v.nascosto = chkNascosto->isChecked();
}

void FrmStampaCart::listdif_Click(int riga)
{
    if (riga < 0 || riga >= listdif->count() || riga >= m_difettiPezza.id.size())
        return;
    m_entrata.clic(listdif->item(riga)->text(), m_difettiPezza.id[riga].toLongLong(), m_difettiPezza.codici.value(riga));
    entrataNeiCampi();
    m_gestoreCampi->cambiato(150);
}

void FrmStampaCart::cmdNuovoDife_Click()
{
    m_entrata.nuovo();
    listdif->setCurrentRow(-1);
    listdif->clearSelection();
    txtCampo(150)->setFocus();
}

void FrmStampaCart::dopoDifetti(const RisultatoDifetti &r)
{
    if (!r.ricaricare)
        return;
    // Refused for another workstation's save: the piece as it stored it,
    // the rows selected and the defect replaced kept while they are the same.
    if (r.cambiata) {
        ricaricaDopoSalvataggio();
        return;
    }
    // The piece as stored now (its allowance and counts), its list rebuilt.
    ricaricaPezza();
    if (r.esito == EsitoDifetti::Eseguita) {
        // Its defects written here moved its save count: its list entry follows.
        aggiornaVoceSalvata();
        stato(u"Difetti aggiornati: %1"_s.arg(r.difetti));
    }
}

void FrmStampaCart::cmdAddDife_Click()
{
    // A piece invoiced and delivered, without the right: refused before any
    // question, as its save is (and again inside the command).
    if (!m_pezza.trovata || rifiutaPezzaFatturata())
        return;
    // The row replaced, as clicked before the save reloads the list.
    const std::optional<int64_t> sostituito = m_entrata.corrente();
    if (!salvaPrimaDi())
        return;
    if (sostituito && !m_entrata.corrente()) {
        // The save reloaded the list: the same defect is current again.
        const int riga = m_difettiPezza.id.indexOf(QString::number(*sostituito));
        if (riga >= 0 && riga < listdif->count())
            m_entrata.clic(listdif->item(riga)->text(), *sostituito, m_difettiPezza.codici.value(riga));
    }
    campiNellEntrata();
    // A piece moved since the load whose own work order could not be read
    // has no defect group to store a defect with.
    if (m_dispoPezza.altra && !m_dispoPezza.letta) {
        erroreDb(u"Impossibile leggere la norma della disposizione %1: il difetto non è stato salvato."_s.arg(
                     m_pezza.dispo.trimmed()),
                 m_dispoPezza.errore);
        return;
    }
    const ContestoDifetti ctx = contestoDifetti();
    const RisultatoDifetti r = confermaDifetto(ctx, sostituito, m_entrata.voce(), listdif->count());
    entrataNeiCampi(); // a percentage recomputed on Yes shows in "A"
    dopoDifetti(r);
}

void FrmStampaCart::cmdElimDifetto_Click()
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    if (m_pezza.trovata && !rifiutaPezzaFatturata() && salvaPrimaDi())
        dopoDifetti(eliminaDifetti(contestoDifetti(), ids));
}

void FrmStampaCart::cmdDimezza_Click()
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    // The last selected defect the halving changes, as its row reads now.
    QString ultima, codiceUltima;
    for (int i = 0; i < listdif->count(); ++i)
        if (listdif->item(i)->isSelected() && !codiceDiMisura(listdif->item(i)->text().left(3))) {
            ultima = listdif->item(i)->text();
            codiceUltima = m_difettiPezza.codici.value(i);
        }
    if (!m_pezza.trovata || rifiutaPezzaFatturata() || !salvaPrimaDi())
        return;
    const RisultatoDifetti r = dimezzaBonifici(contestoDifetti(), ids);
    dopoDifetti(r);
    if (r.esito != EsitoDifetti::Eseguita || ultima.isEmpty())
        return;
    // The entry fields are left holding the last defect halved, its
    // allowance halved; "nascosto" keeps its state.
    VoceEntrata &v = m_entrata.voce();
    const bool nascosto = chkNascosto->isChecked();
    v = voceDaRiga(ultima, codiceUltima);
    v.nascosto = nascosto;
    const Amount bonifico = regional::readTypedAmount(RigaDifetto::leggi(ultima).bonifico).value_or(Amount());
    v.bonifico = testoValoreRiga(bonifico.dividedBy(Amount(2)).value_or(Amount()));
    entrataNeiCampi();
    m_gestoreCampi->cambiato(150);
}

void FrmStampaCart::cmdNascondi_Click(bool nascondi)
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    if (m_pezza.trovata && !rifiutaPezzaFatturata() && salvaPrimaDi())
        dopoDifetti(nascondiDifetti(contestoDifetti(), ids, nascondi));
}

void FrmStampaCart::cmdInverti_Click()
{
    if (!m_pezza.trovata || rifiutaPezzaFatturata() || !salvaPrimaDi())
        return;
    // The whole piece turns, both faces, whichever the list shows: the face
    // not shown, left where it was, would lie at the other end from then on.
    OpzioniDifettiUfficio opzioni = opzioniDifetti();
    opzioni.faccia = FacciaDifetti::Tutte;
    QString errore;
    const std::optional<DifettiUfficio> difetti = caricaDifettiUfficio(
        m_pezza.dispo, m_pezza.progressivo, opzioni, contestoDi(m_pezza.dispo).connessione, &errore);
    if (!difetti) {
        msgBox(u"La pezza non è stata invertita: "_s + errore, Buttons::Ok, Icon::Warning);
        return;
    }
    QList<int64_t> tutti;
    for (const QString &id : difetti->id)
        tutti << id.toLongLong();
    dopoDifetti(invertiPezza(contestoDifetti(), tutti));
}

void FrmStampaCart::ricaricaDopoSalvataggio()
{
    // The piece is read back as stored; its defect list stays as it was,
    // its current row and selection with the defect "conferma" replaces.
    const QStringList idPrima = m_difettiPezza.id;
    const int corrente = listdif->currentRow();
    QList<int> selezionate;
    for (int i = 0; i < listdif->count(); ++i)
        if (listdif->item(i)->isSelected())
            selezionate << i;
    const EntrataDifetto entrata = m_entrata;
    ricaricaPezza();
    if (m_difettiPezza.id == idPrima && listdif->count() == idPrima.size()) {
        const QSignalBlocker fermo(listdif);
        listdif->setCurrentRow(corrente, QItemSelectionModel::NoUpdate);
        for (int i : selezionate)
            listdif->item(i)->setSelected(true);
        m_entrata = entrata;
    }
}

} // namespace tz::pieces
