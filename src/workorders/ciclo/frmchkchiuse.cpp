#include "frmchkchiuse.h"

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/mail/controllimail.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using workorders::DocumentoChiusa;

FrmChkChiuse::FrmChkChiuse(QWidget *parent)
    : QDialog(parent),
      mail([this](DocumentoChiusa d, const QString &numero, const QString &destinazione) {
          return documentoPerMail(d, numero, destinazione);
      })
{
    setObjectName(QStringLiteral("FrmChkChiuse"));
    setWindowTitle(QStringLiteral("Verifica disposizioni chiuse"));
    const char *etichette[6] = {"Disposizione:", "Cliente:", "E-mail PL", "Stampe Pred.", "E-mail stampe", "Stampe Pred."};
    auto *campi = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(QStringLiteral("txtCampo%1").arg(i));
        txtCampo[i]->setReadOnly(true);
    }
    lbldescliWiz = new QLabel(QStringLiteral("-"), this);
    const int ordine[6] = {0, 1, 2, 4, 5, 3};
    for (int r = 0; r < 6; ++r) {
        const int i = ordine[r];
        campi->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this), r, 0);
        campi->addWidget(txtCampo[i], r, 1);
    }
    campi->addWidget(lbldescliWiz, 1, 2);

    // One column, under its heading, a tick on every row.
    ListDispo = new QTreeWidget(this);
    ListDispo->setObjectName(QStringLiteral("ListDispo"));
    ListDispo->setRootIsDecorated(false);
    ListDispo->setHeaderLabels({QStringLiteral("Disposizione")});
    ListDispo->setVisible(false);
    connect(ListDispo, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { listdispo_ItemClick(ListDispo->indexOfTopLevelItem(item)); });
    txtSelezionatoMS = new QLineEdit(this);
    txtSelezionatoMS->setReadOnly(true);
    txtCountMax = new QLineEdit(this);
    txtCountMax->setReadOnly(true);

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    auto *allegati = new QGroupBox(QStringLiteral("Allegati che si desidera trasmettere"), this);
    auto *la = new QVBoxLayout(allegati);
    const char *box[3] = {"Packing List", "Stampe - Lista difetti", "Scheda Lavorazione Prove "};
    for (int i = 0; i < 3; ++i) {
        chkCosaSped[i] = new QCheckBox(QString::fromUtf8(box[i]), allegati);
        chkCosaSped[i]->setObjectName(QStringLiteral("chkCosaSped%1").arg(i));
        chkCosaSped[i]->setEnabled(false);
        la->addWidget(chkCosaSped[i]);
        // Ticking by hand runs the preview; its answer decides the tick.
        connect(chkCosaSped[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (!on)
                return;
            if (i == 0)
                cmdMostraPKL_Click();
            else if (i == 2)
                cmdVerificaSchedaLav_Click();
        });
    }
    cmdMostraPKL = button(QStringLiteral("cmdMostraPKL"), QStringLiteral("PackingList"));
    cmdVerificaSchedaLav = button(QStringLiteral("cmdVerificaSchedaLav"),
                                  QStringLiteral("Verifica Scheda di Lavorazione PROVE "));
    la->addWidget(cmdMostraPKL);
    la->addWidget(cmdVerificaSchedaLav);
    connect(cmdMostraPKL, &QPushButton::clicked, this, &FrmChkChiuse::cmdMostraPKL_Click);
    connect(cmdVerificaSchedaLav, &QPushButton::clicked, this, &FrmChkChiuse::cmdVerificaSchedaLav_Click);

    auto *stampa = new QGroupBox(QStringLiteral("Stampa"), this);
    auto *ls = new QHBoxLayout(stampa);
    chkmail = new QCheckBox(QStringLiteral("Invia mail"), stampa);
    chkmail->setChecked(true);
    connect(chkmail, &QCheckBox::toggled, this, [this](bool on) { mail.inviaMail = on; });
    ls->addWidget(chkmail);
    const char *stampe[3] = {"Altra", "DIFE1", "DIFE2"};
    for (int i = 0; i < 3; ++i) {
        CmdStampe[i] = button(QStringLiteral("CmdStampe%1").arg(i), QString::fromLatin1(stampe[i]));
        connect(CmdStampe[i], &QPushButton::clicked, this, [this, i] { CmdStampe_Click(i); });
        ls->addWidget(CmdStampe[i]);
    }
    cmdXLS = button(QStringLiteral("cmdXLS"), QStringLiteral("xls"));
    connect(cmdXLS, &QPushButton::clicked, this, &FrmChkChiuse::cmdXLS_Click);
    ls->addWidget(cmdXLS);

    // The mail: its fields on three tabs; the attachment list is the one
    // of the documents.
    ctl = new mail::ControlliMail(mail.cliente(), this);
    ctl->azioneInvio = [this] { mail.cmdSend_Click(); };
    ctl->lblSubject->setText(QStringLiteral("Oggetto della mail"));
    ctl->cmdSend->setText(QStringLiteral("Spedisce Mail Manuale"));
    ctl->cmdSend->setToolTip(
        QStringLiteral("Spedisce una mail manuale, indipendentemente dalla procedura automatica di spedizione"));
    txtAttach = ctl->txtAttach;
    connect(txtAttach, &QLineEdit::textChanged, this, [this](const QString &t) { documenti.impostaTesto(t); });
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(ctl->paginaPrincipale(), QStringLiteral("Dati Principali Spedizione Mail"));
    SSTab1->addTab(ctl->paginaAggiuntiva(), QStringLiteral("Dati Aggiuntivi Spedizione Mail"));
    SSTab1->addTab(ctl->paginaStato(), QStringLiteral("Log Operazioni Effettuate"));
    cmdSendListDif = button(QStringLiteral("cmdSendListDif"), QStringLiteral("Spedisce Mail con gli allegati selezionati"));
    connect(cmdSendListDif, &QPushButton::clicked, this, &FrmChkChiuse::cmdSendListDif_Click);
    connect(ctl->txtTo, &QLineEdit::textChanged, this,
            [this](const QString &t) { cmdSendListDif->setEnabled(!t.trimmed().isEmpty()); });
    mail.usaCartella(documenti.cartella());
    mail.allegatiDaInviare = [this] { return allegatiDaInviare(); };
    lblATTENDERE = new QLabel(QStringLiteral("ATTENDERE ELABORAZIONE IN CORSO"), this);
    lblATTENDERE->setVisible(false);

    const char *ok[3] = {"OK SEGNALATO", "ANNULLA", "ESCI"};
    auto *comandi = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdOK[i] = button(QStringLiteral("cmdOK%1").arg(i), QString::fromLatin1(ok[i]));
        connect(cmdOK[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        comandi->addWidget(cmdOK[i]);
    }

    auto *multi = new QHBoxLayout;
    multi->addWidget(new QLabel(QStringLiteral("Hai effettuato una Selezione MULTIPLA Sei sulla riga numero, di totali"), this));
    multi->addWidget(txtSelezionatoMS);
    multi->addWidget(txtCountMax);
    auto *sinistra = new QVBoxLayout;
    sinistra->addLayout(campi);
    sinistra->addWidget(allegati);
    sinistra->addWidget(stampa);
    sinistra->addWidget(lblATTENDERE);
    sinistra->addLayout(multi);
    sinistra->addLayout(comandi);
    auto *posta = new QVBoxLayout;
    posta->addWidget(SSTab1, 1);
    posta->addWidget(cmdSendListDif);
    auto *root = new QHBoxLayout(this);
    root->addLayout(sinistra, 1);
    root->addLayout(posta, 1);
    root->addWidget(ListDispo);

    const AgganciDocumenti &a = agganciDocumenti();
    cmdMostraPKL->setEnabled(bool(a.anteprimaPackingList));
    cmdVerificaSchedaLav->setEnabled(bool(a.schedaLavorazione));
    impostaPorta(CmdStampe[0], QStringLiteral("FrmStampeDispo"));
    CmdStampe[1]->setEnabled(bool(a.schedaDifetti));
    CmdStampe[2]->setEnabled(bool(a.schedaDifetti));

    // Opening: the mail's defaults and the sender settings.
    mail.apri();
    ctl->daCampi();
    cmdSendListDif->setEnabled(!ctl->txtTo->text().trimmed().isEmpty());
}

FrmChkChiuse::~FrmChkChiuse()
{
    // The controls go before the mailing they show (a send under way ends
    // with the mailing, its folder after it).
    delete ctl;
    ctl = nullptr;
}

void FrmChkChiuse::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The first time with a work order: the signature, once.
    aggiornaMail([this] { mail.attiva(); });
}

void FrmChkChiuse::aggiornaMail(const std::function<void()> &cambia)
{
    ctl->aCampi();
    cambia();
    ctl->daCampi();
}

rpt::OutputSink &FrmChkChiuse::uscita()
{
    if (m_uscita)
        return *m_uscita;
    if (!m_qt)
        m_qt = std::make_unique<rpt::QtOutputSink>();
    return *m_qt;
}

bool FrmChkChiuse::cmdTrova_Click()
{
    selezione.svuota();
    ListDispo->clear();
    ListDispo->setVisible(false);
    txtSelezionatoMS->clear();
    txtCountMax->clear();
    svuotaAllegati();
    const QString scelto = frmZTricerca2::Apri(ricercaDispoChiuse(globals().CodiceDitta));
    if (NumSceltiRicerca() > 0) {
        QStringList numeri;
        for (int i = 1; i <= qMin(NumSceltiRicerca(), RisposteRicerca::PostiScelti); ++i)
            numeri << SceltiRicerca().value(i);
        selezione.imposta(numeri);
        for (int i = 0; i < selezione.righe.size(); ++i) {
            auto *item = new QTreeWidgetItem(ListDispo, {selezione.righe[i].trimmed()});
            item->setCheckState(0, Qt::Checked);
        }
        ListDispo->setVisible(selezione.attiva());
        txtCountMax->setText(QString::number(selezione.righe.size()));
        mostraRiga();
    } else {
        // The number as the chosen row stores it: of an order kept under
        // both spellings, the other is another order.
        caricaDispo(codiceDellaChiave(scelto));
    }
    return !m_dispo.numero.isEmpty();
}

void FrmChkChiuse::mostraRiga()
{
    txtSelezionatoMS->setText(selezione.attiva() ? QString::number(selezione.marcatore) : QString());
    for (int i = 0; i < ListDispo->topLevelItemCount(); ++i)
        ListDispo->topLevelItem(i)->setCheckState(0, selezione.spunte.value(i) ? Qt::Checked : Qt::Unchecked);
    caricaDispo(selezione.corrente());
}

void FrmChkChiuse::caricaDispo(const QString &numero)
{
    // The form's one state of the work order: the fields show it and the
    // documents and the mailing are made from it, never from the fields.
    m_dispo = {};
    QString etichetta = QStringLiteral("-");
    bool noAna = false;
    if (!numero.trimmed().isEmpty()) {
        using workorders::LetturaMailChiusa;
        LetturaMailChiusa esito = LetturaMailChiusa::Letta;
        if (const std::optional<workorders::DatiMailChiusa> d =
                workorders::caricaDatiMailChiusa(numero, mainConnection(), &esito))
            m_dispo = *d;
        // A read that failed is said, where empty boxes would read as no
        // such work order or as a customer who wants no mail.
        if (esito == LetturaMailChiusa::DispoNonLetta)
            msgBox(QStringLiteral("Lettura della disposizione %1 non riuscita").arg(numero.trimmed()), Buttons::Ok,
                   Icon::Critical);
        else if (esito == LetturaMailChiusa::ParametriNonLetti)
            msgBox(QStringLiteral("Lettura dei parametri del cliente %1 non riuscita: indirizzi e stampe della mail "
                                  "non caricati")
                       .arg(m_dispo.cliente.trimmed()),
                   Buttons::Ok, Icon::Critical);
        // Read whole: a file that stands but cannot be read does not say
        // whether there is a registry to take the name from. Nothing is
        // looked up then and the recipient stays as it was, as without one.
        bool tarnoIlleggibile = false;
        const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
        noAna = tarnoIlleggibile || tarno.value(QStringLiteral("Varie"), QStringLiteral("NoAna")).toUpper() == u"S";
        if (tarnoIlleggibile)
            msgBox(QStringLiteral("Lettura delle impostazioni comuni TarnoZT.ini, [Varie] NoAna, non riuscita: nome "
                                  "del cliente non cercato, destinatario della mail invariato"),
                   Buttons::Ok, Icon::Warning);
        const QString cliente = m_dispo.cliente.trimmed();
        if (cliente.isEmpty()) {
            etichetta = QStringLiteral("cliente non trovato");
        } else if (tarnoIlleggibile) {
            // The name beside the customer stays unknown ("-").
        } else if (noAna) {
            lbldescliWiz->setVisible(false);
        } else {
            QString errore;
            etichetta = ragioneSocialeCliente(mainConnection(), globals().CodiceDitta, cliente, &errore)
                            .value_or(QString());
            // Said: the empty name of a read that failed would go into the
            // mail as the recipient's name, as for a customer not on file.
            if (!errore.isEmpty())
                msgBox(QStringLiteral("Lettura del nome del cliente %1 non riuscita (%2)").arg(cliente, errore),
                       Buttons::Ok, Icon::Critical);
            m_dispo.nomeCliente = etichetta;
        }
    }
    lbldescliWiz->setText(etichetta);
    const QString campi[6] = {m_dispo.numero, m_dispo.cliente, m_dispo.mail1,
                              m_dispo.stampa2, m_dispo.mail3, m_dispo.stampa1};
    for (int i = 0; i < 6; ++i)
        txtCampo[i]->setText(campi[i]);
    abilitaBoxes();
    aggiornaMail([&] {
        // Without the accounting registry the recipient's name stays as it was.
        if (noAna && !m_dispo.cliente.trimmed().isEmpty())
            m_dispo.nomeCliente = mail.campi().txtToName;
        mail.impostaDisposizione(m_dispo);
    });
}

void FrmChkChiuse::abilitaBoxes()
{
    for (int i = 0; i < 3; ++i)
        chkCosaSped[i]->setChecked(false);
    chkCosaSped[0]->setEnabled(!m_dispo.mail1.trimmed().isEmpty());
    const bool stampe = !m_dispo.mail3.trimmed().isEmpty();
    chkCosaSped[1]->setEnabled(stampe);
    chkCosaSped[2]->setEnabled(stampe);
}

void FrmChkChiuse::spunta(int box, bool on)
{
    QSignalBlocker b(chkCosaSped[box]);
    chkCosaSped[box]->setChecked(on);
}

void FrmChkChiuse::svuotaAllegati()
{
    // The mailing drops the job's files (after the send under way, if any).
    aggiornaMail([this] { mail.svuotaAllegati(); });
    documenti.svuota();
    txtAttach->clear();
    for (int i = 0; i < 3; ++i)
        spunta(i, false);
}

void FrmChkChiuse::listdispo_ItemClick(int riga)
{
    if (riga < 0 || riga >= selezione.righe.size() || selezione.righe[riga].trimmed().isEmpty())
        return;
    selezione.marcatore = riga + 1;
    mostraRiga();
}

void FrmChkChiuse::cmdOK_Click(int index)
{
    if (index == 2) {
        reject();
        return;
    }
    const QString numero = m_dispo.numero;
    if (index == 0 && !numero.isEmpty()) {
        // A mail that did not go (or has not gone yet) is never taken for a
        // signalled closure without the user's word; a No keeps the work
        // order, its list and its files for another try.
        using Esito = workorders::MailChiusa::Esito;
        const Esito esito = mail.esito();
        if (esito == Esito::Fallito || esito == Esito::InCorso) {
            const QString stato = esito == Esito::Fallito ? QStringLiteral("non è stata spedita")
                                                          : QStringLiteral("è ancora in spedizione");
            if (!askYesNo(QStringLiteral("La mail della disposizione %1 %2.\r\nSegnalare comunque la disposizione "
                                         "come chiusa?")
                              .arg(numero, stato),
                          QStringLiteral("OK SEGNALATO")))
                return;
        }
        QString errore;
        if (!SegnalaDispoChiusa(mainConnection(), m_dispo.chiave, QDate::currentDate(), &errore))
            msgBox(QStringLiteral("Disposizione non segnalata: ") + errore, Buttons::Ok, Icon::Warning,
                   QStringLiteral("TarnoZT"));
    }
    svuotaAllegati();
    switch (selezione.avanti()) {
    case SelezioneMultipla::Passo::Ricerca:
        if (!cmdTrova_Click())
            reject();
        break;
    case SelezioneMultipla::Passo::Carica:
    case SelezioneMultipla::Passo::Resta:
        // The row's tick changes either way; the order loaded changes only
        // when the marker moved.
        mostraRiga();
        break;
    }
}

void FrmChkChiuse::cmdXLS_Click()
{
    QString errore;
    const auto righe = RigheListaDispo(mainConnection(), &errore);
    if (!righe) {
        erroreDb(QStringLiteral("Errore nella lettura delle disposizioni chiuse."), errore);
        return;
    }
    if (righe->isEmpty())
        return;
    // The platform's save dialog, under its own title.
    const QString percorso = PromptService::current().saveFile(QString(), QStringLiteral("ListaDispo.csv"),
                                                               QStringLiteral("Excel (*.csv);;Tutti i file (*.*)"));
    if (percorso.isEmpty())
        return;
    if (!ScriviListaDispo(percorso, *righe, &errore)) {
        msgBox(QStringLiteral("Errore nella ricerca del file!\r(") + errore + u')', Buttons::Ok, Icon::Critical,
               QStringLiteral("TarnoZT"));
        return;
    }
    msgBox(QStringLiteral("File creato"));
}

void FrmChkChiuse::anteprimaEsporta(const rpt::Document &doc, TipoDocumento tipo, const QString &numero, int box,
                                    const QString &domanda, const QString &titolo)
{
    QString errore;
    const auto percorso = documenti.esporta(uscita(), doc, tipo, numero, &errore);
    lblATTENDERE->setVisible(false);
    if (!percorso) {
        msgBox(QStringLiteral("Impossibile scrivere il documento PDF (") + errore + u')', Buttons::Ok, Icon::Critical,
               QStringLiteral("Errore"));
        spunta(box, false);
        return;
    }
    mail.adotta(tipo == TipoDocumento::PackingList ? DocumentoChiusa::PackingList : DocumentoChiusa::SchedaProve,
                *percorso);
    uscita().preview(doc);
    spunta(box, PromptService::current().message(domanda, Buttons::YesNo, Icon::None, titolo) == Answer::Yes);
}

void FrmChkChiuse::cmdMostraPKL_Click()
{
    const AgganciDocumenti &a = agganciDocumenti();
    const QString numero = m_dispo.numero;
    if (!a.anteprimaPackingList || numero.isEmpty()) {
        spunta(0, false);
        return;
    }
    // Read whole: a zerirad.ini that stands but cannot be read would list
    // the progressives where the mill numbers its pieces.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        spunta(0, false);
        msgBox(QStringLiteral("Lettura delle impostazioni della postazione (zerirad.ini, [Zerirad] IdPezza) non "
                              "riuscita: nessuna anteprima del packing list."),
               Buttons::Ok, Icon::Warning);
        return;
    }
    lblATTENDERE->setVisible(true);
    const bool generale = zerirad.value(QStringLiteral("Zerirad"), QStringLiteral("IdPezza"))
                              .compare(u"generale", Qt::CaseInsensitive) == 0;
    QString errore;
    // By the key the order is stored under: of an order kept under both
    // spellings, the pieces of the other are another order's.
    const auto pezze = PezzeLibere(mainConnection(), m_dispo.chiave, generale, &errore);
    if (!pezze || pezze->isEmpty()) {
        lblATTENDERE->setVisible(false);
        spunta(0, false);
        if (!pezze)
            erroreDb(QStringLiteral("Errore nella lettura delle pezze."), errore);
        else
            msgBox(QStringLiteral("Nessuna pezza disponibile nelle disposizioni selezionate"));
        return;
    }
    const QString cliente = m_dispo.cliente.trimmed();
    const auto doc = a.anteprimaPackingList(numero, cliente, *pezze);
    if (!doc) {
        lblATTENDERE->setVisible(false);
        spunta(0, false);
        return;
    }
    anteprimaEsporta(*doc, TipoDocumento::PackingList, numero, 0,
                     QStringLiteral("Si desidera inivare il packing-list che avete appena visto ?"),
                     QStringLiteral("Spedizione Packing List"));
    // Only a Yes records the packing list: a No leaves no trace of the preview.
    if (chkCosaSped[0]->isChecked() && !(a.registraPackingList && a.registraPackingList(numero, cliente, *pezze)))
        spunta(0, false);
}

void FrmChkChiuse::cmdVerificaSchedaLav_Click()
{
    const AgganciDocumenti &a = agganciDocumenti();
    const QString numero = m_dispo.numero;
    if (!a.schedaLavorazione || numero.isEmpty()) {
        spunta(2, false);
        return;
    }
    lblATTENDERE->setVisible(true);
    // The sheet reads the row by the key it is stored under: an order an
    // importer stored with a blank after its number has no other.
    const auto doc = a.schedaLavorazione(m_dispo.chiave);
    if (!doc) {
        lblATTENDERE->setVisible(false);
        spunta(2, false);
        return;
    }
    anteprimaEsporta(*doc, TipoDocumento::SchedaProve, numero, 2,
                     QStringLiteral("Si desidera inivare la scheda di lavorazione che avete appena visto ?"),
                     QStringLiteral("Spedizione Scheda Prove"));
}

void FrmChkChiuse::CmdStampe_Click(int index)
{
    const QString numero = m_dispo.numero;
    if (index == 0) {
        // On the order loaded, by the key its row stores: the report form
        // takes that work order alone. Handed the number as shown, its range
        // took the twin of an order kept under both spellings too.
        const QString argomento =
            numero.isEmpty() ? QString() : componiArgomenti({{QStringLiteral("dispo"), m_dispo.chiave}});
        if (QWidget *f = FormRegistry::instance().create(QStringLiteral("FrmStampeDispo"), argomento)) {
            if (auto *d = qobject_cast<QDialog *>(f))
                d->exec();
            delete f;
        }
        return;
    }
    if (!agganciDocumenti().schedaDifetti || numero.isEmpty())
        return;
    // With "Invia mail" the sheet is made and listed, else shown.
    aggiornaMail([&] {
        mail.inviaMail = chkmail->isChecked();
        mail.stampa(index == 1 ? DocumentoChiusa::Dife1 : DocumentoChiusa::Dife2);
    });
}

std::optional<QString> FrmChkChiuse::documentoPerMail(DocumentoChiusa d, const QString &numero,
                                                      const QString &destinazione)
{
    // The packing list and the work sheet come from their previews; the
    // mailing asks here only for the defect sheets.
    if (d != DocumentoChiusa::Dife1 && d != DocumentoChiusa::Dife2)
        return std::nullopt;
    const AgganciDocumenti &a = agganciDocumenti();
    if (!a.schedaDifetti || numero.trimmed().isEmpty())
        return std::nullopt;
    QString motivo;
    // The order loaded, by the key its row stores: of a number kept under
    // both spellings, the twin's pieces are another order's.
    const auto doc = a.schedaDifetti(workorders::codiceStampa(d), chiaveCaricata(numero, m_dispo.chiave), &motivo);
    if (!doc) {
        // Nothing printed, nothing attached. The reason, when there is one,
        // goes to the user: in the operations' log during a mailing (which
        // goes on without the sheet), in a message when the sheet was asked
        // for to be seen.
        if (!motivo.isEmpty()) {
            if (destinazione.isEmpty())
                msgBox(motivo, Buttons::Ok, Icon::Information);
            else
                ctl->lstStatus->addItem(motivo);
        }
        return std::nullopt;
    }
    if (destinazione.isEmpty()) {
        uscita().preview(*doc);
        return std::nullopt;
    }
    const TipoDocumento tipo = d == DocumentoChiusa::Dife1 ? TipoDocumento::Dife1 : TipoDocumento::Dife2;
    QString errore;
    const auto percorso = documenti.esporta(uscita(), *doc, tipo, numero.trimmed(), &errore);
    if (!percorso) {
        documenti.togli(documenti.percorso(tipo, numero.trimmed()));
        msgBox(QStringLiteral("Impossibile scrivere il documento PDF (") + errore + u')', Buttons::Ok, Icon::Critical,
               QStringLiteral("Errore"));
        return std::nullopt;
    }
    documenti.aggiungi(*percorso);
    return percorso;
}

void FrmChkChiuse::cmdSendListDif_Click()
{
    mail.inviaMail = chkmail->isChecked();
    ctl->avvia([this] { mail.cmdSendListDif_Click(); });
}

QStringList FrmChkChiuse::allegatiDaInviare() const
{
    return documenti.daInviare(m_dispo.numero, chkCosaSped[0]->isChecked(), chkCosaSped[2]->isChecked());
}

} // namespace tz
