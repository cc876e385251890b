#include "shipping/ddt/form/frmboll.h"
#include "shipping/ddt/form/frmbollcomune.h"

#include "core/clifor.h"
#include "core/frmgest.h"
#include "core/porte.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/ui/uscitaform.h"
#include "shipping/ddt/ddt.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace tz {

using namespace Qt::StringLiterals;

FrmBoll::FrmBoll(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmBoll"_s);
    setWindowTitle(u"Gestione bolle"_s);
    costruisci();
    serviziStampa.connessione = mainConnection();
    // Load: the destination search hidden with NoAna, the current year in
    // both year boxes, the start page, "Invia mail" only with MailBolla "s".
    if (fbTarno(u"Varie"_s, u"NoAna"_s) == u"S")
        CmdRicCli[0]->setVisible(false);
    const QString anno = QString::number(QDate::currentDate().year());
    txtCampo[1]->setText(anno);
    txtCampo[2]->setText(anno);
    TabSele->setCurrentIndex(0);
    chkPDFMail->setVisible(fbZerirad(u"Varie"_s, u"MailBolla"_s) == u"s");
    // The invoices' summary is a report of the lists' layouts.
    impostaPorta(cmdFattu, TipoPorta::QueryJob, u"ActRieBolla"_s);
    OpModulo_Click();

    // Esc and the close button leave as "Uscita" and "Esci e&xit" do: the
    // note's edits not yet stored are asked about first.
    auto *guardia = new GuardiaUscita(this, [this] { cmdEsci_Click(); });
    guardia->setModifiche([this] { return haModificheNonSalvate(); });
    guardia->setUscitaChiede(true);
}

FrmBoll::~FrmBoll() = default;

// ---- box texts -----------------------------------------------------------------

QString FrmBoll::rif(int i) const
{
    if (auto *t = qobject_cast<QPlainTextEdit *>(txtRifBolla[i]))
        return t->toPlainText().replace(u'\n', u'\r'); // lines end with a carriage return alone
    return static_cast<QLineEdit *>(txtRifBolla[i])->text();
}

void FrmBoll::setRif(int i, const QString &testo)
{
    if (auto *t = qobject_cast<QPlainTextEdit *>(txtRifBolla[i])) {
        QString s = testo;
        s.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        t->setPlainText(s);
    } else {
        static_cast<QLineEdit *>(txtRifBolla[i])->setText(testo);
    }
}

// ---- activation ------------------------------------------------------------------

void FrmBoll::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void FrmBoll::Form_Activate()
{
    // A zerirad.ini there but not to be read says neither kind of
    // workstation: taken as one without the keys, the other kind's commands
    // would be offered. None of them is, and it is said.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        for (QWidget *w : std::initializer_list<QWidget *>{chkFor, CmdRicCli[2], chkLogis, cmdTrovaDest, cmdLogi})
            w->setVisible(false);
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza, [Varie] Logistica): i comandi che dipendono "
               "dalla postazione restano nascosti."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    const bool generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale";
    chkFor->setVisible(generale);
    CmdRicCli[2]->setVisible(generale);
    chkLogis->setVisible(generale);
    cmdTrovaDest->setVisible(!generale);
    cmdLogi->setVisible(zerirad.value(u"Varie"_s, u"Logistica"_s) == u"S");
}

// ---- customer, destination, carriers ------------------------------------------

void FrmBoll::CmdRicCli_Click(int index)
{
    const int16_t ditta = globals().CodiceDitta;
    switch (index) {
    case 0: {
        // Neither search when it is not known which the code belongs to.
        const std::optional<bool> registro = fbRegistroDestinazioniLetto();
        if (!registro) {
            msgBox(fbRegistroIlleggibile(), Buttons::Ok, Icon::Warning);
            break;
        }
        if (!*registro) {
            const int32_t c = CercaCliFor(ditta, u"A"_s, rif(3), QString()).Codice;
            if (c > 0)
                setRif(3, QString::number(c));
        } else {
            // Closed without a choice, the search gives nothing: the note's
            // destination stays, not stored emptied with the next print.
            const QString scelta = frmZTricerca::Apri(bolle::ricercaDestinazione());
            if (!scelta.trimmed().isEmpty())
                setRif(3, scelta);
        }
        break;
    }
    case 1: {
        const int32_t c = CercaCliFor(ditta, u"C"_s, txtCampo[0]->text(), QString()).Codice;
        if (c > 0)
            txtCampo[0]->setText(QString::number(c));
        break;
    }
    case 2: {
        // The seven boxes are replaced only by an address read: a search
        // cancelled, a customer not found or a failed read would leave them
        // emptied, and the empty address stored with the note.
        const int32_t c = CercaCliFor(ditta, u"A"_s, QString(), QString()).Codice;
        if (c < 1)
            return;
        const auto a = bolle::indirizzoCliente(serviziStampa.conn(), ditta, c);
        if (!a)
            return;
        for (int i = 0; i < 4; ++i)
            setRif(28 + i, a->righe[i]);
        setRif(32, a->cap);
        setRif(33, a->citta);
        setRif(34, a->nazione);
        break;
    }
    default: break;
    }
}

void FrmBoll::cmdRicVet_Click(int index)
{
    // The kind of workstation says whether the carrier goes in by its name
    // alone: not known, no carrier is chosen and the field stays.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): non si sa se del vettore va scritto il solo "
               "nome o anche indirizzo e dati."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    // The code as the list gives it: of a code kept under both spellings,
    // the blank after it names the carrier chosen.
    const QString codice = frmZTricerca::Apri(bolle::ricercaVettore());
    if (codice.trimmed().isEmpty())
        return;
    const auto testo = bolle::testoVettore(serviziStampa.conn(), codice,
                                           zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale");
    if (testo)
        setRif(index + 7, *testo);
    txtRifBolla[index + 7]->setFocus();
}

void FrmBoll::cmdTrovaDest_Click()
{
    frmZTricercaINDI::Apri(bolle::ricercaIndirizzo(), [this](const IndirizzoDestinazione &a) {
        setRif(28, a.riga1);
        setRif(29, a.riga2);
        setRif(30, a.riga3);
        setRif(31, a.riga4);
        setRif(32, a.cap);
        setRif(33, a.citta);
        setRif(34, a.nazione);
    });
}

void FrmBoll::cmdGest_Click()
{
    apriAnagraficaDestinatari();
}

void FrmBoll::chkSped_Click()
{
    setRif(35, chkSped->isChecked() ? u"S"_s : QString());
}

// ---- new note ------------------------------------------------------------------------

void FrmBoll::cmdAvanti1_Click()
{
    const auto liste = bolle::confermaCliente(serviziStampa.conn(), txtCampo[0]->text());
    if (!liste) {
        txtCampo[0]->setFocus();
        return;
    }
    LstDispo->clear();
    clienteListe = txtCampo[0]->text();
    for (const bolle::ListaCandidata &l : *liste) {
        auto *it = new QTreeWidgetItem(LstDispo, {l.numero, l.anno, l.data});
        it->setData(0, Qt::UserRole, l.id);
        it->setCheckState(0, Qt::Checked);
    }
    // Whole numbers: "RNL" lists carry long ones.
    for (int c = 0; c < LstDispo->columnCount(); ++c)
        LstDispo->resizeColumnToContents(c);
    TabSele->setCurrentIndex(1);
}

void FrmBoll::cmdSel1_Click()
{
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        LstDispo->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void FrmBoll::CmdDesel1_Click()
{
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        LstDispo->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void FrmBoll::cmdFINE_Click()
{
    // One note for all the lists is loaded at the end: the loaded one's
    // edits are settled before anything is created.
    if (!chkddtxpl->isChecked() && !chiediModificheNonSalvate())
        return;
    RichiestaBolla r;
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = LstDispo->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked)
            r.liste.append({it->text(0).trimmed(), it->text(1).trimmed(), it->data(0, Qt::UserRole).toLongLong()});
    }
    r.unDdtPerPl = chkddtxpl->isChecked();
    r.cliente = clienteListe;
    r.tubo = leggiPesoTubo();
    const EsitoBolla e = tz::cmdFINE(serviziStampa.conn(), r);
    if (e.daAprire) {
        CaricaBolla(e.daAprire->numero.toLongLong(), e.daAprire->anno.toLongLong());
    } else if (r.unDdtPerPl && !e.bolle.isEmpty()) {
        TabSele->setCurrentIndex(0);
    }
}

} // namespace tz
