#include "frmstampacart.h"
#include "documentiristampa.h"
#include "grigliaderivata.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "loaddatalav.h"
#include "loadkalvio.h"
#include "platform/db/codicesalvato.h"
#include "platform/printers.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "manutpezza.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

const QColor kBloccato(0xE0, 0xE0, 0xE0);

QString testoNumero(const DbValue &v)
{
    return ModelloGriglia::testoValore(v).trimmed();
}

} // namespace

FrmStampaCart::FrmStampaCart(const QString &argomento, const ImpostazioniStampaCart &imp, QWidget *parent)
    : QDialog(parent), m_imp(imp), m_apertura(leggiApertura(argomento))
{
    setObjectName(u"FrmStampaCart"_s);
    setWindowTitle(u"Tarno ZT   Ristampa Cartellini"_s);
    m_griglia = new ModelloGriglia(this);
    m_documenti = std::make_unique<DocumentiRistampa>(
        [this](const QString &chiave, const std::vector<draw::Page> &pagine) { inviaPagine(chiave, pagine); });
    m_gestoreCampi = std::make_unique<CampiPezzaUfficio>(vistaCampi());
    // The maps of the list panel go to the printer the user picks.
    dialogoStampante = [] { return CurrentPrinter::choose(QString()); };

    auto *radice = new QVBoxLayout(this);
    // The work order's number, its search and the visible work-order fields.
    auto *dispo = new QGroupBox(u"Dispo"_s, this);
    dispo->setObjectName(u"Frame6"_s);
    auto *ld = new QGridLayout(dispo);
    ld->addWidget(new QLabel(u"Disposizione n."_s, dispo), 0, 0);
    ld->addWidget(campo(0, dispo, false), 0, 1);
    connect(txtCampo(0), &QLineEdit::returnPressed, this, [this] {
        if (lasciaModifiche()) {
            cmdTrovaDispo_Click();
        } else if (!m_ricerca) {
            // The piece shown stays: so does the code it was loaded under.
            txtCampo(0)->setText(m_dispoCaricata);
        }
    });
    auto *ricerca = bottone(u"cmdRicerca"_s, u"..."_s, dispo);
    ricerca->setFixedWidth(ricerca->fontMetrics().horizontalAdvance(u"..."_s) + 16);
    connect(ricerca, &QPushButton::clicked, this, [this] { cmdRicerca_Click(); });
    ld->addWidget(ricerca, 0, 2);
    const std::pair<int, const char *> campiDispo[] = {{1, "Cliente"}, {36, "Alt.utile"}, {2, "Alt. tot."},
                                                       {3, "Bagno"},   {4, "Articolo"},  {5, "Disegno"},
                                                       {6, "Variante"}, {7, "Art.Cli"}};
    int posto = 1;
    for (const auto &[n, didascalia] : campiDispo) {
        const int r = posto / 5, c = (posto % 5) * 3;
        ld->addWidget(new QLabel(QString::fromUtf8(didascalia), dispo), r, c);
        QLineEdit *e = campo(n, dispo, false);
        e->setReadOnly(true);
        ld->addWidget(e, r, c + 1, 1, 2);
        ++posto;
    }
    radice->addWidget(dispo);

    m_viste = new QStackedWidget(this);
    m_viste->addWidget(costruisciPezza());
    m_viste->addWidget(costruisciLista());
    m_viste->addWidget(costruisciSelezione());
    radice->addWidget(m_viste, 1);

    auto *piede = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    piede->addWidget(lblStatus, 1);
    // The selection's count, read in the background, updates the line it
    // left, unless another action has written its own since.
    auto conteggio = [this] {
        if (lblStatus->property("conteggio").toBool())
            lblStatus->setText(testoPezzeTrovate(*m_griglia));
    };
    connect(m_griglia, &ModelloGriglia::conteggioArrivato, this, conteggio);
    connect(m_griglia, &ModelloGriglia::conteggioFallito, this, conteggio);
    lblstato = new QLabel(u"lblstato"_s, this);
    lblstato->setObjectName(u"lblstato"_s);
    lblstato->hide();
    lblQvd = new QLabel(u"QAX"_s, this);
    lblQvd->setObjectName(u"lblQvd"_s);
    lblQvd->hide();
    auto *esci = bottone(u"cmdEsci"_s, u"Esci"_s, this);
    connect(esci, &QPushButton::clicked, this, &FrmStampaCart::esci);
    piede->addWidget(esci);
    radice->addLayout(piede);

    // Start: today in the label field 49 and "A Data", then the settings.
    txtCampo(49)->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    txtCampo(122)->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    applicaImpostazioni();
    bloccaCampi(true);
    abilitaComandiPezza(false);

    // The opener's hand-over.
    if (!m_apertura.dispo.isEmpty())
        txtCampo(0)->setText(m_apertura.dispo);
    if (m_apertura.dispoBloccata) {
        txtCampo(0)->setEnabled(false);
        pulsante(u"cmdRicerca"_s)->setEnabled(false);
    }
    for (const char *k : {"cmdKalvio", "cmdKalvioAuto", "cmdKalviocrea"})
        pulsante(QString::fromLatin1(k))->setVisible(m_apertura.kalvio);
    switch (m_apertura.modo) {
    case ModoApertura::Nessuno: lblstato->setText(u"lblstato"_s); break;
    case ModoApertura::AnaDispo: lblstato->setText(u"AnaDispo"_s); break;
    case ModoApertura::StPez: lblstato->setText(u"StPez"_s + m_apertura.pezza); break;
    case ModoApertura::QAX: lblstato->setText(u"QAX"_s); break;
    case ModoApertura::QAXscelta: lblstato->setText(u"QAXscelta"_s); break;
    }
    mostraVista(m_apertura.vista == VistaIniziale::Lista       ? 1
                : m_apertura.vista == VistaIniziale::Selezione ? 2
                                                               : 0);
    resize(1260, 980);

    // The fields and invoice boxes corrected and not yet saved with the piece
    // are unsaved edits: "Esci", Esc and the window's close all ask before
    // they drop them.
    m_guardia = new GuardiaUscita(this, [this] { this->esci(); });
    m_guardia->setModifiche([this] { return modifichePendenti(); });
    m_guardia->setUscitaChiede(true);
}

void FrmStampaCart::esci()
{
    if (modifichePendenti()
        && msgBox(u"Le modifiche alla pezza non sono state registrate. Uscire senza registrarle?"_s, Buttons::YesNo,
                  Icon::None)
               != Answer::Yes)
        return;
    reject();
}

FrmStampaCart::~FrmStampaCart()
{
    staccaRegole(this);
}

// ------------------------------------------------------------ settings and state

void FrmStampaCart::applicaImpostazioni()
{
    if (lblPan)
        lblPan->setText(m_imp.didascaliaPan());
    FrmSartena->setVisible(m_imp.sartena());
    const bool pdf = m_imp.pdfInveceDiMappe();
    pulsante(u"cmdStampaMap"_s)->setVisible(!pdf);
    pulsante(u"StampaSingMap"_s)->setVisible(!pdf);
    pulsante(u"cmdstampacc"_s)->setVisible(pdf);
    chRetro->setVisible(m_imp.retroVisibile());
    if (m_imp.retroSpuntato()) {
        chRetro->setText(u"Rovescio"_s);
        chRetro->setChecked(true);
    }
    if (lblCampo14)
        lblCampo14->setText(m_imp.didascalia14());
    lblQvd->setText(m_imp.qvd);
    const bool telaio = m_imp.telaioVisibile();
    for (int n : {94, 95, 96})
        txtCampo(n)->setVisible(!telaio);
    for (int n : {221, 222, 223, 235}) {
        txtCampo(n)->setVisible(telaio);
        if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(n)))
            lab->setVisible(telaio);
    }
    lblCampo49->setText(m_imp.didascalia49());
    chkNoDifM->setVisible(!m_imp.generale());
    lblCampoK->setVisible(m_imp.kVisibile());
    txtCampo(350)->setVisible(m_imp.kVisibile());
}

void FrmStampaCart::bloccaCampi(bool bloccati)
{
    for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it) {
        if (it.key() < 11 || it.key() > 274 || !it.value()->property("bloccabile").toBool())
            continue;
        // A few fields stay read-only and grey once a piece is shown.
        const bool fisso = std::find(CampiPezzaBloccati.begin(), CampiPezzaBloccati.end(), it.key())
                           != CampiPezzaBloccati.end();
        it.value()->setReadOnly(bloccati || fisso || !m_campiModificabili);
        QPalette p = it.value()->palette();
        p.setColor(QPalette::Base, bloccati || fisso ? kBloccato : palette().color(QPalette::Base));
        it.value()->setPalette(p);
    }
}

void FrmStampaCart::setCampiModificabili(bool modificabili)
{
    m_campiModificabili = modificabili;
    chkaccettata->setEnabled(modificabili);
    bloccaCampi(!m_pezza.trovata);
}

void FrmStampaCart::abilitaComandiPezza(bool abilita)
{
    for (const char *n : {"CmdStampaSingCart", "CmdStampaCart2", "StampaSingMap", "StampaMap2", "CmdStampaTutti",
                          "cmdStampaMap", "cmdstampacc", "cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdDelPezze",
                          "cmdRinumera", "cmdPrec_0", "cmdPrec_1", "cmdsalva", "cmdSblocca", "cmdKalvio", "cmdAddDife",
                          "cmdNuovoDife", "cmdElimDifetto", "cmdDimezza", "cmdNascondi", "cmdSvela", "cmdInverti"})
        pulsante(QString::fromLatin1(n))->setEnabled(abilita);
}

void FrmStampaCart::stato(const QString &testo)
{
    lblStatus->setText(testo);
    lblStatus->setProperty("conteggio", false);
}

QAbstractItemModel *FrmStampaCart::vistaGriglia() const
{
    return m_grigliaVista;
}

int FrmStampaCart::vista() const
{
    return m_viste->currentIndex();
}

void FrmStampaCart::mostraVista(int v)
{
    m_viste->setCurrentIndex(v);
}

// ------------------------------------------------------------ activation

void FrmStampaCart::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_attivata) {
        m_attivata = true;
        // A database that cannot be reached is said once, at the opening.
        aperturaModuloCartellini(mainConnection());
        attiva();
        if (m_chiudi)
            QMetaObject::invokeMethod(this, [this] { accept(); }, Qt::QueuedConnection);
    }
}

void FrmStampaCart::attiva()
{
    if (m_imp.zeriradIlleggibile) {
        // Neither the pieces' numbers nor the defects' face are known: a
        // handed-over number could name another piece, a defect entered
        // would be stored on no face. Nothing is loaded, nothing printed.
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza, Qvd, ZG, telaio; [Varie] Retro, WJ, JY; "
               u"[Campi] PaD): non si sa come la postazione numera le pezze né su quale lato vanno i difetti. "
               u"Nessuna disposizione è stata aperta."_s,
               Buttons::Ok, Icon::Warning);
        lblstato->clear();
        m_chiudi = true;
        return;
    }
    if (m_imp.tarnoIlleggibile) {
        // Read as without Potere the commands on delivered and invoiced
        // pieces would go missing unsaid at a workstation that has it.
        msgBox(u"Impossibile leggere TarnoZT.ini ([Varie] Pan, Potere): non si sa se la postazione può cambiare le "
               u"pezze evase e fatturate. Nessuna disposizione è stata aperta."_s,
               Buttons::Ok, Icon::Warning);
        lblstato->clear();
        m_chiudi = true;
        return;
    }
    chkNoDifM->setVisible(!m_imp.generale());
    lblCampoK->setVisible(m_imp.kVisibile());
    switch (m_apertura.modo) {
    case ModoApertura::Nessuno:
        break;
    case ModoApertura::AnaDispo:
        cmdTrovaDispo_Click();
        break;
    case ModoApertura::QAX:
    case ModoApertura::QAXscelta: {
        // The piece found by its global number: its work order loaded with
        // every piece, then the piece alone in the list, printed.
        const DbValue numero(NullInValuta(DbValue(m_apertura.pezza)));
        QString erroreLettura; // a failed read is said: it is no piece that does not exist
        const std::optional<PezzaGlobale> trovata = pezzaDaNumero(m_apertura.pezza, {}, &erroreLettura);
        if (!trovata && !erroreLettura.isEmpty())
            msgBox(stampaDaNumeroNonRiuscita(m_apertura.pezza, erroreLettura));
        if (trovata) {
            // Its work order as the piece's row names it: of two kept under
            // both spellings, the piece's own, never the other's piece of
            // the same progressive.
            txtCampo(0)->setText(codiceDellaChiave(trovata->dispo));
            const DbValue progressivo(trovata->progressivo);
            chkTuttePezze->setChecked(true);
            cmdTrovaDispo_Click();
            m_caricando = true;
            ListPezze->clear();
            m_caricando = false;
            ListPezze->addItem(testoNumero(m_imp.generale() ? numero : progressivo));
            ListPezze->setCurrentRow(0);
            stampaSingola(0);
        }
        m_chiudi = true;
        break;
    }
    case ModoApertura::StPez: {
        cmdTrovaDispo_Click();
        for (int i = 0; i < ListPezze->count(); ++i)
            if (ListPezze->item(i)->text().trimmed() == m_apertura.pezza) {
                ListPezze->setCurrentRow(i);
                stampaSingola(0);
                break;
            }
        m_chiudi = true;
        break;
    }
    }
    lblstato->clear();
    if (m_dispo.esito == CaricamentoDispo::Esito::Caricata)
        cmbLingua->setCurrentIndex(m_dispo.lingua);
    if (!m_dispo.psp.isEmpty()) {
        if (lblCampo14)
            lblCampo14->setText(m_imp.didascalia14(m_dispo.psp));
        if (lblPan)
            lblPan->setText(m_imp.didascaliaPan(m_dispo.psp));
    }
}

// ------------------------------------------------------------ the load

void FrmStampaCart::cmdTrovaDispo_Click()
{
    m_caricando = true;
    GridPezze->hide();
    bloccaCampi(true);
    abilitaComandiPezza(false);
    ListPezze->clear();
    // A selection armed over the old list marks nothing of the new one.
    listpezzesposta->clear();
    disarma();
    listdif->clear();
    listLeg->clear();
    m_difettiPezza = {};
    m_entrata.listaRicaricata();
    m_pezza = {};
    m_dispoPezza = {};
    m_record.clear();
    m_ricerca = false;
    pulsante(u"cmdTornaric"_s)->hide();
    chkTuttePezze->show();
    for (const char *n : {"CmdStampaCart2", "CmdStampaTutti2", "StampaMap2", "StampaMap3", "cmdExp", "cmdImp",
                          "cmdRicBon", "cmdRicScelta", "cmdCommAut", "cmdRinumera", "cmdStampaDife"})
        pulsante(QString::fromLatin1(n))->show();
    chkNoDifM->setVisible(!m_imp.generale());

    const bool generale = m_imp.generale();
    const QString chiave =
        m_chiaveDaCaricare.isEmpty() ? txtCampo(0)->text() : chiaveCaricata(txtCampo(0)->text(), m_chiaveDaCaricare);
    m_chiaveDaCaricare.clear();
    m_dispo = caricaDispo(chiave, m_ordine, chkTuttePezze->isChecked(), generale, nomeLayout);
    if (m_dispo.nomiIlleggibili)
        avvisaNomiCartelliniIlleggibili();
    // The work order found, by its code as its row stores it: a work order
    // kept under both spellings is two, each with its own pieces.
    m_dispoCaricata = m_dispo.codice.isEmpty() ? txtCampo(0)->text().trimmed() : m_dispo.codice;
    for (auto it = m_dispo.campiDispo.cbegin(); it != m_dispo.campiDispo.cend(); ++it)
        txtCampo(it.key())->setText(it.value());
    m_caricando = false;

    using E = CaricamentoDispo::Esito;
    switch (m_dispo.esito) {
    case E::DispoAssente:
        // Told in the question dialog with its one answer, as the other
        // piece forms tell a work order they cannot find.
        Domanda3(m_dispo.messaggio, u"Ok"_s, QString(), QString());
        txtCampo(0)->setFocus();
        return;
    case E::Errore:
        msgBox(m_dispo.messaggio, Buttons::Ok, Icon::Critical);
        return;
    case E::NessunaPezza:
        stato({});
        return;
    default:
        break;
    }
    m_caricando = true;
    m_griglia->esegui(mainConnection(), m_dispo.sqlGriglia, m_dispo.paramsGriglia);
    m_grigliaVista->imposta(true, m_dispo.norma);
    if (!generale)
        GridPezze->hideColumn(2);
    else
        GridPezze->showColumn(2);
    GridPezze->hideColumn(10);
    for (const DbValue &n : m_dispo.numeri)
        ListPezze->addItem(testoNumero(n));
    m_caricando = false;
    if (m_dispo.esito == E::ClienteAssente) {
        msgBox(m_dispo.messaggio);
        return;
    }
    // No language chosen yet: Italian. Only the opening from a work order
    // brings that work order's language (activation).
    if (cmbLingua->currentIndex() < 0)
        cmbLingua->setCurrentIndex(0);
    cmbYarde->setCurrentIndex(m_dispo.yarde ? 1 : 0);
    // The norm is looked for once the language and the unit are chosen: a
    // missing one leaves them chosen.
    if (m_dispo.esito == E::NormaAssente) {
        msgBox(m_dispo.messaggio);
        return;
    }
    for (int k = 0; k < 5; ++k) {
        const SlotEtichetta &s = m_dispo.slot[size_t(k)];
        m_chketic[size_t(k)]->setText(s.caption);
        m_chketic[size_t(k)]->setVisible(s.visibile);
        m_chketic[size_t(k)]->setChecked(s.spuntato);
    }
    frmNoChiuse->setText(testoNonChiuse(m_dispo));
    frmNoChiuse->setVisible(avvisoNonChiuse(m_dispo));
    stato(u"Disposizione %1: %2 pezze"_s.arg(m_dispoCaricata).arg(m_dispo.numeri.size()));
    ListPezze->setCurrentRow(0);
    GridPezze->show();
}

void FrmStampaCart::caricaPezza(const QString &dispo, const Amount &voce)
{
    listdif->clear();
    listLeg->clear();
    m_difettiPezza = {};
    m_entrata.listaRicaricata();
    mostraPezza(pieces::caricaPezza(contestoDi(dispo), dispo, voce));
}

void FrmStampaCart::mostraPezza(const PezzaCaricata &p)
{
    // A piece no longer there (deleted or moved by another workstation)
    // shows none: the piece shown before, of this work order or of the
    // result line before, must not stay on screen, where a save, a command
    // or a label would take it for the one chosen.
    if (!p.trovata) {
        listdif->clear();
        listLeg->clear();
        svuotaPannelloPezza();
        // An empty panel would read as a piece that is not there.
        if (!p.errore.isEmpty())
            erroreDb(u"Impossibile leggere la pezza %1 della disposizione %2."_s.arg(p.voce.toDecimalString(),
                                                                                    p.dispo.trimmed()),
                     p.errore);
        return;
    }
    // The same piece read back (after a save or a defect command) keeps
    // the weight difference it has in its note: the question is not put
    // again. Another piece may be asked about.
    if (!m_pezza.trovata || p.dispo.trimmed() != m_pezza.dispo.trimmed() || p.progressivo != m_pezza.progressivo)
        m_gestoreCampi->nuovaPezzaScelta();
    m_pezza = p;
    m_record = p.riga;
    // A piece moved since the load stays shown over the old list: its field
    // rules and its defects go by its own work order and norm.
    m_dispoPezza = {};
    const QString caricata = NullInTesto(m_dispo.scheda.value(u"KQ01_COD_NUMERO_KQ02"_s));
    if (!caricata.isEmpty() && p.dispo.trimmed().compare(caricata, Qt::CaseInsensitive) != 0) {
        m_dispoPezza.altra = true;
        const std::optional<RigheDispoPezza> r =
            righeDispoDellaPezza(p.dispo, contestoDi(p.dispo).connessione, &m_dispoPezza.errore);
        m_dispoPezza.letta = r.has_value();
        if (r)
            m_dispoPezza.righe = *r;
    }
    const QHash<int, QString> testi = testiCampiPezza(p.riga);
    for (auto it = testi.cbegin(); it != testi.cend(); ++it)
        if (QLineEdit *e = txtCampo(it.key()))
            e->setText(it.value());
    txtFTnum->setText(NullInTesto(p.campo(u"KQ02_FATNUM"_s)));
    txtFTdata->setText(NullInTesto(p.campo(u"KQ02_FATDAT"_s)));
    chksosp->setChecked(p.stampata);
    chkaccettata->setChecked(NullInIntero(p.campo(u"KQ02_ACCETTATA"_s)) != 0);
    // What the piece's values show besides themselves: the grade in the
    // norm's notation, the note spelled out, the two width pairs, and the
    // points of its counts by size (unless the norm's criterion keeps the
    // stored window points).
    for (int indice : {17, 21, 18, 28, 30})
        m_gestoreCampi->cambiato(indice);
    bloccaCampi(false);
    abilitaComandiPezza(true);
    // A delivered and invoiced piece: no commands that change it without the right.
    // The five come back together with a piece loaded, over a selection's
    // result as well: the selection hides them only until its first load.
    for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva", "cmdDelPezze"})
        pulsante(QString::fromLatin1(n))->setVisible(p.operazioniVisibili);
    pulsante(u"cmdSblocca"_s)->setVisible(sceltaBloccata(txtCampo(17)->text()));
    if (!chRetro->isHidden()) {
        const bool retro = retroDaAprire(m_pezza.dispo, m_pezza.progressivo, chRetro->isChecked(),
                                         contestoDi(m_pezza.dispo).connessione);
        const QSignalBlocker b(chRetro);
        chRetro->setChecked(retro);
    }
    caricaDifettiPezza();
}

void FrmStampaCart::ricaricaPezza()
{
    if (m_pezza.trovata)
        caricaPezza(m_pezza.dispo, voceMostrata());
}

Amount FrmStampaCart::voceMostrata() const
{
    return m_imp.generale() ? m_pezza.numero : m_pezza.progressivo;
}

bool FrmStampaCart::selezionaVoce(const Amount &voce)
{
    for (int i = 0; i < ListPezze->count(); ++i)
        if (NullInValuta(DbValue(ListPezze->item(i)->text())) == voce) {
            if (ListPezze->currentRow() == i)
                ListPezze_Click(i);
            else
                ListPezze->setCurrentRow(i);
            return true;
        }
    return false;
}

void FrmStampaCart::mostraRiga(int riga)
{
    if (ListPezze->currentRow() != riga) {
        ListPezze->setCurrentRow(riga);
        return;
    }
    if (riga < 0 || riga >= ListPezze->count())
        return;
    const Amount voce = NullInValuta(DbValue(ListPezze->item(riga)->text()));
    if (!m_pezza.trovata || m_pezza.dispo.trimmed() != m_dispoCaricata.trimmed() || voceMostrata() != voce)
        ListPezze_Click(riga);
}

void FrmStampaCart::ListPezze_Click(int riga)
{
    if (riga < 0 || riga >= ListPezze->count())
        return;
    // Another piece shown in place of what was typed and not stored (a save
    // refused because another workstation stored the piece meanwhile
    // included): asked first. "No" keeps the piece shown, what was typed and
    // the list on it.
    const Amount voce = NullInValuta(DbValue(ListPezze->item(riga)->text()));
    // The list's entries are pieces of the loaded work order: taken under
    // the number typed over it, the entry would name another work order's
    // piece, shown with the loaded one's customer, norm and labels.
    if (voce != voceMostrata() && rifiutaDispoNonCaricata()) {
        const QSignalBlocker fermo(ListPezze);
        for (int i = 0; i < ListPezze->count(); ++i)
            if (m_pezza.trovata && NullInValuta(DbValue(ListPezze->item(i)->text())) == voceMostrata())
                ListPezze->setCurrentRow(i);
        return;
    }
    if (voce != voceMostrata() && !lasciaModifiche()) {
        const QSignalBlocker fermo(ListPezze);
        for (int i = 0; i < ListPezze->count(); ++i)
            if (NullInValuta(DbValue(ListPezze->item(i)->text())) == voceMostrata())
                ListPezze->setCurrentRow(i);
        return;
    }
    // A piece chosen from the list, the one shown too: the weight question
    // may come again.
    m_gestoreCampi->nuovaPezzaScelta();
    // The work order the field names, as loaded: of two kept under both
    // spellings, the piece of the one listed.
    caricaPezza(chiaveCaricata(txtCampo(0)->text(), m_dispoCaricata), voce);
}

void FrmStampaCart::GridPezze_HeaderClick(int colonna)
{
    // The reload shows the list's first piece in place of the one shown:
    // what was typed into it is asked about first, No keeps the order.
    if (m_ricerca || !lasciaModifiche())
        return;
    m_ordine = colonna;
    cmdTrovaDispo_Click();
}

void FrmStampaCart::GridPezze_RigaCorrente(int riga)
{
    if (riga < 0 || riga >= m_griglia->rowCount())
        return;
    if (m_ricerca) {
        // Another line while the piece shown has edits not stored: asked
        // first, as the piece list asks; No keeps the piece and its line.
        if (riga != m_rigaRicerca && !lasciaModifiche()) {
            m_caricando = true;
            if (m_rigaRicerca >= 0)
                GridPezze->setCurrentIndex(m_grigliaVista->index(m_rigaRicerca, 0));
            else
                GridPezze->selectionModel()->clearCurrentIndex();
            m_caricando = false;
            return;
        }
        // A result line of the selection: its own work order, with its
        // customer, norm, language, units and label slots, then the piece.
        const QString linea = rigaRisultato(*m_griglia, riga);
        // The line shows the code trimmed; its row keeps it as stored.
        const PezzaTrovata t =
            apriPezzaTrovata(contestoDi(dispoDellaRiga(linea)), linea, testoComeSalvato(m_griglia->valore(riga, 0)));
        using E = PezzaTrovata::Esito;
        // Not opened: the panel still shows the piece of the line before.
        if (t.esito == E::DispoInesistente || t.esito == E::ErroreDatabase)
            return;
        m_rigaRicerca = riga;
        txtCampo(0)->setText(t.dispo);
        txtCampo(0)->setEnabled(false);
        pulsante(u"cmdRicerca"_s)->hide();
        m_dispo.scheda = t.scheda;
        m_dispo.campiDispo = testiCampiDispo(t.scheda);
        for (auto it = m_dispo.campiDispo.cbegin(); it != m_dispo.campiDispo.cend(); ++it)
            txtCampo(it.key())->setText(it.value());
        // Refused for its work order: the piece shown so far belongs to
        // another one, and left under these fields a print would take it.
        const auto rifiutata = [this] {
            listdif->clear();
            listLeg->clear();
            svuotaPannelloPezza();
        };
        if (t.esito == E::ClienteInesistente) {
            rifiutata();
            return;
        }
        if (t.lingua >= 0)
            cmbLingua->setCurrentIndex(t.lingua);
        else if (cmbLingua->currentIndex() < 0)
            cmbLingua->setCurrentIndex(0);
        cmbYarde->setCurrentIndex(t.yarde);
        if (t.esito == E::NormaInesistente) {
            rifiutata();
            return;
        }
        m_dispo.norma = normaDellaScheda(t.scheda.value(u"KQ01_NORMA"_s));
        m_dispo.rigaNorma = t.rigaNorma;
        m_dispo.psp = NullInTesto(m_dispo.rigaNorma.value(u"KQ11_PSP"_s));
        m_dispo.slot = t.slot;
        for (int k = 0; k < 5; ++k) {
            m_chketic[size_t(k)]->setText(t.slot[size_t(k)].caption);
            m_chketic[size_t(k)]->setVisible(t.slot[size_t(k)].visibile);
            m_chketic[size_t(k)]->setChecked(t.slot[size_t(k)].spuntato);
        }
        m_gestoreCampi->nuovaPezzaScelta();
        mostraPezza(t.pezza);
        return;
    }
    const QString numero = testoNumero(m_griglia->valore(riga, 0));
    for (int i = 0; i < ListPezze->count(); ++i)
        if (ListPezze->item(i)->text().trimmed() == numero)
            ListPezze->setCurrentRow(i);
}

// ------------------------------------------------------------ searches

void FrmStampaCart::cmdRicerca_Click()
{
    const QString scelta = cercaDispo ? cercaDispo()
                                      : frmZTricerca::Apri(richiestaDispoAperte());
    if (scelta.trimmed().isEmpty() || !lasciaModifiche())
        return;
    // The code as the chosen row stores it: of two work orders kept under
    // both spellings, the one chosen.
    txtCampo(0)->setText(codiceDellaChiave(scelta));
    cmdTrovaDispo_Click();
}

void FrmStampaCart::cmdTornaric_Click()
{
    mostraVista(2);
}

void FrmStampaCart::cmdUgualeDispo_Click(int index)
{
    if (index == 1)
        txtCampo(120)->setText(txtCampo(119)->text());
    else if (index == 2)
        txtCampo(117)->setText(txtCampo(118)->text());
}

void FrmStampaCart::cmdCercaPL_Click()
{
    FiltriSelezione f;
    f.daData = txtCampo(121)->text();
    f.aData = txtCampo(122)->text();
    f.daPezza = txtCampo(118)->text();
    f.aPezza = txtCampo(117)->text();
    f.daDispo = txtCampo(119)->text();
    f.aDispo = txtCampo(120)->text();
    f.listaDispoAttiva = cmdMulti->text() == u"-"_s;
    for (int i = 0; i < lstDispo->count(); ++i)
        f.listaDispo << lstDispo->item(i)->text();
    f.includiNonChiuse = chkNonStamp->isChecked();
    for (int i = 0; i < 5; ++i)
        if (optStatoDispo[size_t(i)]->isChecked())
            f.stato = StatoDispo(i);
    f.articolo = txtCampo(123)->text();
    f.disegno = txtCampo(124)->text();
    f.variante = txtCampo(125)->text();
    f.cliente = txtCampo(115)->text();
    m_caricando = true;
    const EsitoSelezione e = eseguiSelezione(*m_griglia, f, m_imp.generale());
    m_grigliaVista->imposta(false, {});
    m_caricando = false;
    if (!e.ok) {
        msgBox(e.messaggio);
        return;
    }
    // The ranges as searched (turned round when typed upside down).
    txtCampo(119)->setText(e.preparata.daDispo);
    txtCampo(120)->setText(e.preparata.aDispo);
    txtCampo(121)->setText(e.preparata.daData);
    txtCampo(122)->setText(e.preparata.aData);
    m_ricerca = true;
    listpezzeDDT->clear();
    // The piece list names the pieces of the work order loaded before; the
    // panel now shows the result's work orders, under which its entries
    // would name other pieces. It comes back with the next work order loaded.
    m_caricando = true;
    ListPezze->clear();
    listpezzesposta->clear();
    m_caricando = false;
    disarma();
    GridPezze->showColumn(2);
    GridPezze->showColumn(10);
    GridPezze->show();
    // The first result line is opened at once, its work order with it, so
    // that "Modifica pezze" shows a piece of the result; the commands hidden
    // below stay hidden over it until another line is chosen.
    m_rigaRicerca = -1;
    if (m_griglia->rowCount() > 0) {
        m_caricando = true;
        GridPezze->setCurrentIndex(m_grigliaVista->index(0, 0));
        m_caricando = false;
        GridPezze_RigaCorrente(0);
    }
    // The list-level commands act on one work order: not on a search result.
    for (const char *n : {"CmdStampaCart2", "CmdStampaTutti2", "StampaMap2", "StampaMap3", "cmdExp", "cmdImp",
                          "cmdRicBon", "cmdRicScelta", "cmdCommAut"})
        pulsante(QString::fromLatin1(n))->hide();
    // A new piece needs one work order shown: not again while the form stays open.
    pulsante(u"cmdNuovaPezza"_s)->hide();
    chkTuttePezze->hide();
    pulsante(u"cmdTornaric"_s)->show();
    pulsante(u"cmdDelPezze"_s)->hide();
    // Nor renumbering, the work order's defect list or the map without
    // defects over a result; moving comes back with a piece of it.
    for (const char *n : {"cmdRinumera", "cmdStampaDife", "cmdSposta"})
        pulsante(QString::fromLatin1(n))->hide();
    chkNoDifM->hide();
    mostraVista(1);
    // The first page shows now; the pieces are counted in the background.
    m_griglia->contaInDisparte();
    stato(testoPezzeTrovate(*m_griglia));
    lblStatus->setProperty("conteggio", !m_griglia->conteggioCompleto());
}

// ------------------------------------------------------------ stepping, search, new piece

void FrmStampaCart::cmdPrec_Click(int index)
{
    const bool avanti = index == 1;
    if (m_ricerca) {
        // The selection's result is stepped, each line loading its own work order.
        const int riga = GridPezze->currentIndex().isValid() ? GridPezze->currentIndex().row() : -1;
        if (const auto nuova = passoPezza(riga, m_griglia->rowCount(), avanti))
            GridPezze->setCurrentIndex(m_grigliaVista->index(*nuova, 0));
        return;
    }
    if (const auto nuova = passoPezza(ListPezze->currentRow(), ListPezze->count(), avanti))
        ListPezze->setCurrentRow(*nuova);
}

void FrmStampaCart::cmdCercaPezza_Click()
{
    // A piece chosen: the defect list of the piece shown goes before the
    // chosen one is read, so a piece gone meanwhile is told over an empty one.
    const auto scegli = [this](const RichiestaRicerca &r) {
        const QString risposta = scegliPezza ? scegliPezza(r) : frmZTricerca2::Apri(r);
        // A piece chosen over edits not stored is asked about before it is
        // looked for: No is a search closed without a choice.
        if (!risposta.trimmed().isEmpty() && !lasciaModifiche())
            return QString();
        if (!risposta.trimmed().isEmpty()) {
            listdif->clear();
            listLeg->clear();
        }
        return risposta;
    };
    const PezzaCercata c = cercaPezza(contestoDi(m_dispoCaricata), chkTuttePezze->isChecked(), scegli);
    if (c.esito == PezzaCercata::Esito::Inesistente) {
        // The piece chosen is no longer stored: no piece is shown, the work
        // order and its lists stay as they were.
        svuotaPannelloPezza();
        return;
    }
    if (c.esito == PezzaCercata::Esito::Annullata)
        return;
    // The piece's own work order, by its code as the piece's row keeps it:
    // of a work order kept under both spellings, the twin under the other
    // spelling is another work order, whose fields, norm and label slots
    // are not this piece's.
    txtCampo(0)->setText(c.dispo);
    m_chiaveDaCaricare = c.chiave;
    cmdTrovaDispo_Click();
    if (c.elencata)
        selezionaVoce(c.voce);
    // Not listed, it is shown all the same: the notice told why the list
    // lacks it. A piece whose spelling names no work order of its own goes
    // with the other spelling's, and the list's entry may name another
    // piece of that progressive: the piece chosen is shown, at the key its
    // row keeps.
    if (!c.elencata || !m_pezza.trovata || m_pezza.numero != c.numero)
        caricaPezza(c.chiave, c.voce);
}

void FrmStampaCart::chkTuttePezze_Click()
{
    // The reload shows another piece in place of the one shown: what was
    // typed into it is asked about first, No leaves the box as it was.
    if (!m_ricerca && !lasciaModifiche()) {
        chkTuttePezze->setChecked(!chkTuttePezze->isChecked());
        return;
    }
    // A question answered No unticks the box again; the list is reloaded either way.
    chkTuttePezze->setChecked(confermaTuttePezze(chkTuttePezze->isChecked()));
    if (!m_ricerca)
        cmdTrovaDispo_Click();
}

void FrmStampaCart::cmdNuovaPezza_Click()
{
    // The new piece is shown in place of the one shown: its typing saved first.
    if (!salvaPrimaDi())
        return;
    ContestoOperazioni ctx = contestoDi(m_dispoCaricata);
    const EsitoNuovaPezza e = nuovaPezza(ctx);
    if (e.esito != EsitoOperazione::Eseguita)
        return;
    cmdTrovaDispo_Click();
    selezionaVoce(e.voce);
    if (!m_pezza.trovata || voceMostrata() != e.voce)
        caricaPezza(m_dispoCaricata, e.voce);
    stato(u"Nuova pezza %1"_s.arg(e.voce.toDecimalString()));
    mostraVista(0);
    txtCampo(24)->setFocus();
}

// The commands that write the piece themselves (K&V serials, defects,
// recomputations, comments) and reload it: what is typed into it and not
// saved is saved first, else nothing is done.
bool FrmStampaCart::rifiutaDispoNonCaricata()
{
    // A field that cannot be typed in names what was loaded; after a
    // selection search it names the row's work order, which the piece
    // commands take.
    if (m_ricerca || !txtCampo(0)->isEnabled())
        return false;
    const QString mostrata = txtCampo(0)->text().trimmed();
    // The number as typed names the work order loaded, under its own
    // spelling or the other's when that is its only one: of two kept under
    // both spellings, the twin's spelling names the twin.
    if (codiceDispoSalvato(txtCampo(0)->text(), contestoDi(m_dispoCaricata).connessione) == m_dispoCaricata)
        return false;
    msgBox(u"La disposizione %1 non è stata caricata: premere Invio per caricarla, o riportare la disposizione %2."_s
               .arg(mostrata, m_dispoCaricata),
           Buttons::Ok, Icon::Warning);
    return true;
}

bool FrmStampaCart::lasciaModifiche()
{
    return !m_pezza.trovata || !modifichePendenti()
           || msgBox(u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s,
                     Buttons::YesNo, Icon::None)
                  == Answer::Yes;
}

bool FrmStampaCart::salvaPrimaDi()
{
    return !rifiutaDispoNonCaricata() && (!modifichePendenti() || cmdsalva_Click());
}

void FrmStampaCart::cmdKalvio_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi())
        return;
    const Amount voce = voceMostrata();
    const EsitoKalvio e = kalvioPezza(contestoPezzaMostrata(), voce);
    if (e.esito == EsitoOperazione::Eseguita || e.esito == EsitoOperazione::NonRiuscita) {
        cmdTrovaDispo_Click();
        selezionaVoce(voce);
    }
    if (e.esito == EsitoOperazione::Eseguita)
        stato(u"Matricola assegnata"_s);
}

void FrmStampaCart::cmdKalvioAuto_Click()
{
    if (m_dispoCaricata.isEmpty() || !salvaPrimaDi())
        return;
    const EsitoKalvio e = kalvioAssegna(contestoElenco(), vociTutte());
    // The serials go to the listed pieces in turn: done, the form ends on
    // the last of them, where the pass ended.
    if (e.esito == EsitoOperazione::Eseguita)
        ricaricaSullUltima();
    else if (e.esito == EsitoOperazione::NonRiuscita)
        cmdTrovaDispo_Click();
    if (e.esito == EsitoOperazione::Eseguita)
        stato(u"Matricole assegnate: %1"_s.arg(e.pezze));
}

void FrmStampaCart::cmdKalviocrea_Click()
{
    if (m_dispoCaricata.isEmpty() || !salvaPrimaDi())
        return;
    const EsitoKalvio e = kalvioCrea(contestoDi(m_dispoCaricata));
    if (e.esito == EsitoOperazione::Eseguita) {
        // The new pieces are stored closed: the list shows them as it
        // stands, and the box that would add the open pieces is offered,
        // not ticked.
        chkTuttePezze->show();
        cmdTrovaDispo_Click();
        stato(u"Pezze create: %1"_s.arg(e.pezze));
    } else if (e.esito == EsitoOperazione::NonRiuscita) {
        cmdTrovaDispo_Click();
    }
}

void FrmStampaCart::cmdDataLav_Click()
{
    // The pieces are dated and shown as stored: the typing saved first.
    if ((m_dispoCaricata.isEmpty() && !m_pezza.trovata) || !salvaPrimaDi())
        return;
    const std::optional<Amount> voce = m_pezza.trovata ? std::optional<Amount>(voceMostrata()) : std::nullopt;
    const QString dispo = m_pezza.trovata ? m_pezza.dispo : m_dispoCaricata;
    const QList<Amount> voci = m_ricerca ? QList<Amount>() : vociTutte();
    const QString dispoElenco = m_dispoCaricata;
    // The piece shown is the one loaded, the listed ones those the list was
    // loaded with: compared by their global numbers.
    // The piece shown also by its save count, with the row and the captions
    // a refusal names.
    const ContestoOperazioni mostrata = m_pezza.trovata ? contestoPezzaMostrata() : ContestoOperazioni();
    // The listed ones by their save counts too.
    const ContestoOperazioni elenco = m_ricerca ? ContestoOperazioni() : contestoElenco();
    comandoConRicarica(dispo, [&voce, &voci, &dispoElenco, &mostrata, &elenco](const ContestoOperazioni &c) {
        ContestoOperazioni x = c;
        x.numeroCaricato = mostrata.numeroCaricato;
        x.versioneCaricata = mostrata.versioneCaricata;
        x.rigaCaricata = mostrata.rigaCaricata;
        x.didascalie = mostrata.didascalie.isEmpty() ? elenco.didascalie : mostrata.didascalie;
        x.numeriSelezionati = elenco.numeriSelezionati;
        x.versioniSelezionate = elenco.versioniSelezionate;
        x.righeSelezionate = elenco.righeSelezionate;
        return cambiaDataLavorazione(x, voce, voci, dispoElenco);
    });
}

// ------------------------------------------------------------ registry

void registerFrmStampaCart()
{
    FormRegistry::instance().registerForm(u"FrmStampaCart"_s, [](const QString &argomento) -> QWidget * {
        return new FrmStampaCart(argomento);
    });
}

} // namespace tz::pieces
