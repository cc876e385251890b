#include "shipping/ddt/form/frmboll.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/porte.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "shipping/ddt/ddt.h"
#include "shipping/gamma/bollagamma.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString fbZerirad(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathZeriradIni(), sezione, chiave);
}
QString fbTarno(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathTarnoIni(), sezione, chiave);
}
bool fbRegistroDestinazioni()
{
    return !fbZerirad(u"Varie"_s, u"Destina"_s).trimmed().isEmpty();
}
bool fbMultiRiga(int i)
{
    return i == 0 || i == 7 || i == 8 || i == 24 || i == 25 || i == 26;
}

QCheckBox *fbCheck(QWidget *parent, const QString &nome, const QString &testo, bool spuntato = false)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    c->setChecked(spuntato);
    return c;
}
QRadioButton *fbOpzione(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *o = new QRadioButton(testo, parent);
    o->setObjectName(nome);
    return o;
}
QLineEdit *fbCampo(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    return e;
}

// Enter in the boxes that refill the customer's list, double click on the
// note number, leaving the boxes that check what was typed.
class FbFiltro : public QObject {
public:
    explicit FbFiltro(FrmBoll *f) : QObject(f), m_f(f) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (o == m_f->txtCampo[2] || o == m_f->txtCampo[3])) {
                m_f->CaricaBolleCliente();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick && o == m_f->txtPkgList[0]) {
            m_f->txtPkgList_DblClick();
            return true;
        } else if (e->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
                   static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
            // Leaving the box, not the window: a message box of its own
            // would otherwise check it again.
            for (int i = 0; i < bolle::kNumRifBolla; ++i)
                if (o == m_f->txtRifBolla[i])
                    m_f->txtRifBolla_Validate(i);
            for (int i = 0; i < bolle::kNumDati; ++i)
                if (o == m_f->txtdati[i] && !m_f->txtdati_Validate(i))
                    m_f->txtdati[i]->setFocus();
        }
        return false;
    }

private:
    FrmBoll *m_f;
};

} // namespace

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

void FrmBoll::costruisci()
{
    auto *radice = new QVBoxLayout(this);
    TabSele = new QStackedWidget(this);
    TabSele->setObjectName(u"TabSele"_s);
    radice->addWidget(TabSele);
    auto *filtro = new FbFiltro(this);

    // ---- page 0 ----
    auto *p0 = new QWidget;
    auto *l0 = new QVBoxLayout(p0);
    auto *nuova = new QGroupBox(u"  INSERIMENTO DI UNA NUOVA BOLLA / DDT"_s, p0);
    auto *selCli = new QGroupBox(u"Selezione cliente"_s, nuova);
    auto *lc = new QHBoxLayout(selCli);
    for (int i = 0; i < 6; ++i)
        txtCampo[i] = fbCampo(this, u"txtCampo_%1"_s.arg(i));
    txtCampo[0]->setMaxLength(6);
    for (int i = 0; i < 3; ++i)
        CmdRicCli[i] = makeButton(u"CmdRicCli_%1"_s.arg(i), u"..."_s, this);
    lbldescli1 = new QLabel(u"..."_s, selCli);
    lbldescli1->setObjectName(u"lbldescli_1"_s);
    cmdAvanti1 = makeButton(u"cmdAvanti1"_s, u"Conferma generazione Nuova Bolla per questo cliente"_s, selCli);
    lc->addWidget(txtCampo[0]);
    lc->addWidget(CmdRicCli[1]);
    lc->addWidget(lbldescli1, 1);
    lc->addWidget(cmdAvanti1);
    (new QVBoxLayout(nuova))->addWidget(selCli);
    l0->addWidget(nuova);
    auto *ristampa = new QGroupBox(u"  VISUALIZZAZIONE, MODIFICA E RISTAMPA DI UNA BOLLA / DDT GIA' EMESSA"_s, p0);
    auto *lr = new QVBoxLayout(ristampa);
    cmdRista = makeButton(u"cmdRista"_s,
                          u"Ristampa Bolla mediante le selezioni standard (ricerca per numero bolla / codice cliente)"_s,
                          ristampa);
    cmdRistampaConEle = makeButton(
        u"cmdRistampaConEle"_s,
        u"Elenca tutte le Bolle emesse, e seleziona quella da visualizzare, modifcare o stampare"_s, ristampa);
    cmdRistampaConEleCli = makeButton(u"cmdRistampaConEleCli"_s,
                                      u"Elenca tutte le Bolle emesse per un determinato cliente, e seleziona quella da "
                                      "visualizzare, modificare o stampare"_s,
                                      ristampa);
    lr->addWidget(cmdRista);
    lr->addWidget(cmdRistampaConEle);
    lr->addWidget(cmdRistampaConEleCli);
    l0->addWidget(ristampa);
    auto *banda = new QHBoxLayout;
    auto *logo = new QGroupBox(u"Logo in stampa bolle/DDT"_s, p0);
    auto *ll = new QHBoxLayout(logo);
    optLogoDiv[0] = fbOpzione(logo, u"optLogoDiv_0"_s, u"Logo Istituzionale"_s);
    optLogoDiv[1] = fbOpzione(logo, u"optLogoDiv_1"_s, u"Logo Divisione"_s);
    optLogoDiv[0]->setChecked(true);
    ll->addWidget(optLogoDiv[0]);
    ll->addWidget(optLogoDiv[1]);
    cmdUscita = makeButton(u"cmdUscita"_s, u"Uscita"_s, p0);
    banda->addWidget(logo);
    banda->addWidget(cmdUscita);
    l0->addLayout(banda);
    auto *manut = new QGroupBox(u"  Procedure di manutenzione straordinaria alle bolle/DDT "_s, p0);
    auto *lm = new QVBoxLayout(manut);
    frmGest = makeButton(u"frmGest"_s, u"Gestione Avanzata (Manutenzione testata bolla)"_s, manut);
    cmdTab2 = makeButton(u"cmdTab2"_s,
                         u"Apre selezione per: Eliminazione Bolla, Controllo pezze in bolla, Controllo disposizioni in "
                         "bolla"_s,
                         manut);
    lm->addWidget(frmGest);
    lm->addWidget(cmdTab2);
    l0->addWidget(manut);
    TabSele->addWidget(p0);

    // ---- page 1 ----
    auto *p1 = new QWidget;
    auto *l1 = new QVBoxLayout(p1);
    LstDispo = new QTreeWidget(p1);
    LstDispo->setObjectName(u"LstDispo"_s);
    LstDispo->setHeaderLabels({u"Numero"_s, u"Anno"_s, u"Data"_s});
    LstDispo->setRootIsDecorated(false);
    LstDispo->setFont(QFont(u"Courier New"_s));
    l1->addWidget(LstDispo);
    auto *b1 = new QHBoxLayout;
    cmdSel1 = makeButton(u"cmdSel1"_s, u"Seleziona tutto"_s, p1);
    CmdDesel1 = makeButton(u"CmdDesel1"_s, u"Deseleziona tutto"_s, p1);
    chkddtxpl = fbCheck(p1, u"chkddtxpl"_s, u"Un ddt per pl"_s);
    cmdFINE = makeButton(u"cmdFINE"_s, u"Fine = Conferma generazione bolla"_s, p1);
    CmdIndietro2 = makeButton(u"CmdIndietro2"_s, u"Torna Indietro"_s, p1);
    for (QWidget *w : {static_cast<QWidget *>(cmdSel1), static_cast<QWidget *>(CmdDesel1),
                       static_cast<QWidget *>(chkddtxpl), static_cast<QWidget *>(cmdFINE),
                       static_cast<QWidget *>(CmdIndietro2)})
        b1->addWidget(w);
    l1->addLayout(b1);
    TabSele->addWidget(p1);

    // ---- page 2 ----
    auto *p2 = new QWidget;
    auto *l2 = new QVBoxLayout(p2);
    auto *frame1 = new QGroupBox(u"Ristampa una bolla cercando il cliente"_s, p2);
    auto *g1 = new QGridLayout(frame1);
    cmdCerca2 = makeButton(u"cmdCerca2"_s, u"..."_s, frame1);
    ListPL = new QListWidget(frame1);
    ListPL->setObjectName(u"ListPL"_s);
    ListPL->setSelectionMode(QAbstractItemView::MultiSelection);
    ListPL->setFont(QFont(u"Courier New"_s));
    StampaSel = makeButton(u"StampaSel"_s, u"Stampa"_s, frame1);
    cmddel2 = makeButton(u"cmddel2"_s, u"Elimina"_s, frame1);
    auto *selTutto = makeButton(u"cmdSelTutto"_s, u"Sel. tutto"_s, frame1);
    auto *deselTutto = makeButton(u"cmdDeselTutto"_s, u"Desel. tutto"_s, frame1);
    selTutto->setVisible(false);
    deselTutto->setVisible(false);
    g1->addWidget(new QLabel(u"Anno"_s), 0, 0);
    g1->addWidget(txtCampo[2], 0, 1);
    g1->addWidget(new QLabel(u"Cliente"_s), 1, 0);
    g1->addWidget(txtCampo[3], 1, 1);
    g1->addWidget(cmdCerca2, 1, 2);
    g1->addWidget(ListPL, 2, 0, 1, 3);
    g1->addWidget(StampaSel, 3, 0);
    g1->addWidget(cmddel2, 3, 1);
    l2->addWidget(frame1);
    auto *frame3 = new QGroupBox(u"Ristampa numero bolla   /   anno"_s, p2);
    auto *g3 = new QGridLayout(frame3);
    cmdCercaBolla = makeButton(u"cmdCercaBolla"_s, u"..."_s, frame3);
    cmdCerca3 = makeButton(u"cmdCerca3"_s, u"..."_s, frame3);
    CmdStmp = makeButton(u"CmdStmp"_s, u"Stampa"_s, frame3);
    cmdDelBoll = makeButton(u"cmdDelBoll"_s, u"Elimina"_s, frame3);
    cmdVerificaPezze = makeButton(u"cmdVerificaPezze"_s, u"Controlla pezze"_s, frame3);
    cmdVerificaDispo = makeButton(u"cmdVerificaDispo"_s, u"Controlla dispo"_s, frame3);
    cmdFattu = makeButton(u"cmdFattu"_s, u"Riepilogo fatture"_s, frame3);
    // Ticked, "Stampa" writes the note's Gamma accounting file instead of printing.
    chkEsportaBolla = fbCheck(frame3, u"chkEsportaBolla"_s, u"Esporta"_s);
    g3->addWidget(new QLabel(u"Anno"_s), 0, 0);
    g3->addWidget(txtCampo[1], 0, 1);
    g3->addWidget(new QLabel(u"Numero:"_s), 1, 0);
    g3->addWidget(txtCampo[4], 1, 1);
    g3->addWidget(cmdCercaBolla, 1, 2);
    g3->addWidget(new QLabel(u"Cliente"_s), 2, 0);
    g3->addWidget(txtCampo[5], 2, 1);
    g3->addWidget(cmdCerca3, 2, 2);
    auto *b3 = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(CmdStmp), static_cast<QWidget *>(cmdDelBoll),
                       static_cast<QWidget *>(cmdVerificaPezze), static_cast<QWidget *>(cmdVerificaDispo),
                       static_cast<QWidget *>(cmdFattu), static_cast<QWidget *>(chkEsportaBolla)})
        b3->addWidget(w);
    g3->addLayout(b3, 3, 0, 1, 3);
    l2->addWidget(frame3);
    cmdTorna2 = makeButton(u"cmdTorna2"_s, u"Torna Indietro alla pagina iniziale"_s, p2);
    l2->addWidget(cmdTorna2);
    TabSele->addWidget(p2);

    // ---- page 3 ----
    auto *p3 = new QWidget;
    auto *g = new QGridLayout(p3);
    auto *ddt = new QGroupBox(u"D.D.T.  numero   /   anno    /   Data"_s, p3);
    auto *ld = new QHBoxLayout(ddt);
    const QString suggerimenti[3] = {u"Packing List numero"_s, u"Anno"_s, u"Dif."_s};
    for (int i = 0; i < 3; ++i) {
        txtPkgList[i] = fbCampo(ddt, u"txtPkgList_%1"_s.arg(i));
        txtPkgList[i]->setReadOnly(true);
        txtPkgList[i]->setAlignment(Qt::AlignCenter);
        txtPkgList[i]->setToolTip(suggerimenti[i]);
        ld->addWidget(txtPkgList[i]);
        connect(txtPkgList[i], &QLineEdit::textChanged, this, [this] { aggiornaNomiNota(); });
    }
    txtPkgList[0]->installEventFilter(filtro);
    CmdModiNum = makeButton(u"CmdModiNum"_s, u"ok"_s, ddt);
    CmdModiNum->setVisible(false);
    lblOldNum = new QLabel(ddt);
    lblOlddata = new QLabel(ddt);
    lblOldNum->setVisible(false);
    lblOlddata->setVisible(false);
    ld->addWidget(CmdModiNum);
    g->addWidget(ddt, 0, 0, 1, 2);

    for (int i = 0; i < bolle::kNumRifBolla; ++i) {
        if (fbMultiRiga(i)) {
            auto *t = new QPlainTextEdit(p3);
            t->setObjectName(u"txtRifBolla_%1"_s.arg(i));
            t->setMaximumHeight(70);
            txtRifBolla[i] = t;
        } else {
            txtRifBolla[i] = fbCampo(p3, u"txtRifBolla_%1"_s.arg(i));
        }
        txtRifBolla[i]->installEventFilter(filtro);
    }
    setRif(4, u"ROTOLI DI TESSUTO"_s);
    setRif(6, u"RESO LAVORATO"_s);
    txtRifBolla[35]->setVisible(false);
    for (int i = 0; i < bolle::kNumDati; ++i) {
        txtdati[i] = fbCampo(p3, u"txtdati_%1"_s.arg(i));
        txtdati[i]->installEventFilter(filtro);
    }
    connect(static_cast<QLineEdit *>(txtRifBolla[3]), &QLineEdit::textChanged, this, [this] {
        lbldescli2->setText(fbTarno(u"Varie"_s, u"NoAna"_s) == u"S"
                                ? QString()
                                : bolle::etichettaDestinazione(serviziStampa.conn(), globals().CodiceDitta, rif(3),
                                                               fbRegistroDestinazioni()));
        lbldescli2->setToolTip(lbldescli2->text());
    });
    connect(static_cast<QLineEdit *>(txtRifBolla[35]), &QLineEdit::textChanged, this,
            [this](const QString &t) { chkSped->setChecked(t == u"S"); });

    auto *dest = new QGroupBox(u"Destinatario"_s, p3);
    auto *lde = new QHBoxLayout(dest);
    txtDecodDestinatario = fbCampo(dest, u"txtDecodDestinatario"_s);
    txtDecodDestinatario->setReadOnly(true);
    cmdLogi = makeButton(u"cmdLogi"_s, u"genera giacenza"_s, dest);
    cmdLogi->setVisible(false);
    lde->addWidget(txtDecodDestinatario);
    lde->addWidget(cmdLogi);
    g->addWidget(dest, 1, 0);
    connect(txtDecodDestinatario, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The one recipient that takes the per-packing-list note.
        if (fbTarno(u"Varie"_s, u"NomeDitta"_s).left(8) != u"Dorvalin")
            return;
        OpModulo[t.trimmed() == u"STUDIO ZETRA S.R.L." ? 2 : 0]->setChecked(true);
        OpModulo_Click();
    });

    auto *luogo = new QGroupBox(u"Luogo di destinazione"_s, p3);
    // Two rows: on one the form is wider than a 1280 screen.
    auto *llu = new QGridLayout(luogo);
    cmdGest = makeButton(u"cmdGest"_s, u"v"_s, luogo);
    lbldescli2 = new QLabel(u"-"_s, luogo);
    lbldescli2->setObjectName(u"lbldescli2"_s);
    // The name changes at every key typed: it must not move the page's columns.
    lbldescli2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbldescli2->setMinimumWidth(lbldescli2->fontMetrics().horizontalAdvance(u"Destinazione non trovata"_s));
    chkNoDDT = fbCheck(luogo, u"chkNoDDT"_s, u"Nascondi DDT ingresso"_s);
    chkcom = fbCheck(luogo, u"chkcom"_s, u"Stampa Committente"_s, true);
    ChcFor = fbCheck(luogo, u"ChcFor"_s, u"Stampa Fornitore"_s);
    llu->addWidget(txtRifBolla[3], 0, 0);
    llu->addWidget(CmdRicCli[0], 0, 1);
    llu->addWidget(cmdGest, 0, 2);
    llu->addWidget(lbldescli2, 0, 3, 1, 2);
    llu->addWidget(chkNoDDT, 1, 0, 1, 3);
    llu->addWidget(chkcom, 1, 3);
    llu->addWidget(ChcFor, 1, 4);
    llu->setColumnStretch(3, 1);
    // Room for a whole destination or customer code, and no more: the name
    // beside it takes the rest.
    txtRifBolla[3]->setFixedWidth(txtRifBolla[3]->fontMetrics().horizontalAdvance(u"0000000"_s) + 12);
    g->addWidget(luogo, 1, 1);

    auto *merce = new QGroupBox(p3);
    auto *lme = new QFormLayout(merce);
    lme->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lme->addRow(u"Aspetto esteriore dei beni"_s, txtRifBolla[4]);
    lme->addRow(u"Numero Colli"_s, txtRifBolla[5]);
    lme->addRow(u"Causale del Trasporto"_s, txtRifBolla[6]);
    lme->addRow(u"N.Tracking:"_s, txtRifBolla[27]);
    // The goods over the weights, the port over the notes: two short boxes
    // beside each tall one keep the page within a 1024 screen.
    auto *merceEPesi = new QVBoxLayout;
    merceEPesi->addWidget(merce);
    g->addLayout(merceEPesi, 2, 0);

    auto *trasp = new QGroupBox(u"Trasporto a cura del:"_s, p3);
    auto *lt = new QGridLayout(trasp);
    const QString trCap[3] = {u"Mittente"_s, u"Destinatario"_s, u"Vettore:"_s};
    for (int i = 0; i < 3; ++i) {
        optTrasportoCura[i] = fbOpzione(trasp, u"optTrasportoCura_%1"_s.arg(i), trCap[i]);
        lt->addWidget(optTrasportoCura[i], 0, i);
    }
    optTrasportoCura[1]->setChecked(true);
    lt->addWidget(new QLabel(u"Data"_s), 1, 0);
    lt->addWidget(txtdati[0], 1, 1);
    lt->addWidget(new QLabel(u"Ora"_s), 1, 2);
    lt->addWidget(txtdati[1], 1, 3);
    for (int v = 0; v < 2; ++v) {
        cmdRicVet[v] = makeButton(u"cmdRicVet_%1"_s.arg(v), u"..."_s, trasp);
        lt->addWidget(new QLabel(v == 0 ? u"1°"_s : u"2°"_s), 2 + v, 0);
        lt->addWidget(txtRifBolla[7 + v], 2 + v, 1);
        lt->addWidget(cmdRicVet[v], 2 + v, 2);
        lt->addWidget(txtdati[v == 0 ? 2 : 3], 2 + v, 3);
        lt->addWidget(txtdati[v == 0 ? 4 : 5], 2 + v, 4);
    }
    g->addWidget(trasp, 2, 1);

    auto *pesi = new QGroupBox(u"Pesi"_s, p3);
    auto *lp = new QFormLayout(pesi);
    lp->addRow(u"Netto Kg."_s, txtRifBolla[9]);
    lp->addRow(u"Lordo Kg."_s, txtRifBolla[10]);
    merceEPesi->addWidget(pesi);
    auto *porto = new QGroupBox(u"Porto"_s, p3);
    auto *lpo = new QHBoxLayout(porto);
    optPorto[0] = fbOpzione(porto, u"optPorto_0"_s, u"Franco"_s);
    optPorto[1] = fbOpzione(porto, u"optPorto_1"_s, u"Assegnato"_s);
    optPorto[1]->setChecked(true);
    lpo->addWidget(optPorto[0]);
    lpo->addWidget(optPorto[1]);
    auto *portoENote = new QVBoxLayout;
    portoENote->addWidget(porto);
    auto *note = new QGroupBox(u"Note"_s, p3);
    (new QVBoxLayout(note))->addWidget(txtRifBolla[0]);
    portoENote->addWidget(note, 1);
    g->addLayout(portoENote, 3, 0);

    auto *modulo = new QGroupBox(u"Modulo"_s, p3);
    auto *lmo = new QGridLayout(modulo);
    const QString modCap[5] = {u"Standard"_s, u"Per articolo"_s, u"Per Packinglist"_s, u"Per art. + bagno"_s,
                               u"Per Ord.Cli"_s};
    for (int i = 0; i < 5; ++i) {
        OpModulo[i] = fbOpzione(modulo, u"OpModulo%1"_s.arg(i + 1), modCap[i]);
        lmo->addWidget(OpModulo[i], i, 0);
        connect(OpModulo[i], &QRadioButton::clicked, this, [this] { OpModulo_Click(); });
    }
    OpModulo[0]->setChecked(true);
    chkgreggi = fbCheck(modulo, u"chkgreggi"_s, u"Stampa dic. greggi"_s);
    chkfat2 = fbCheck(modulo, u"chkfat2"_s, u"Nascondi num.fattura"_s);
    chkSoloCli = fbCheck(modulo, u"chkSoloCli"_s, u"Solo art.cli."_s);
    chkDispoCli = fbCheck(modulo, u"chkDispoCli"_s, u"DispoCli"_s);
    chkartcli = fbCheck(modulo, u"chkartcli"_s, u"art.cliente"_s);
    lmo->addWidget(chkgreggi, 0, 1);
    lmo->addWidget(chkfat2, 1, 1);
    lmo->addWidget(chkSoloCli, 2, 1);
    lmo->addWidget(chkDispoCli, 3, 1);
    lmo->addWidget(chkartcli, 4, 1);
    g->addWidget(modulo, 3, 1);

    auto *interr = new QWidget(p3);
    auto *li = new QGridLayout(interr);
    chk0bon = fbCheck(interr, u"chk0bon"_s, u"sc 1 = 0 bon."_s);
    chkFatt = fbCheck(interr, u"chkFatt"_s, u"Segnala Fatturate"_s);
    chkMTnet = fbCheck(interr, u"chkMTnet"_s, u"Stampa metri netti"_s);
    chkdic = fbCheck(interr, u"chkdic"_s, u"Stampa metri dic."_s);
    chkLuogoD = fbCheck(interr, u"chkLuogoD"_s, u"luogo d."_s);
    chkTotMT = fbCheck(interr, u"chkTotMT"_s, u"Stampa totale metri"_s);
    chkFor = fbCheck(interr, u"chkFor"_s, u"Reso a for."_s);
    chkordine = fbCheck(interr, u"chkordine"_s, u"n.ordine"_s);
    chkPDF = fbCheck(interr, u"chkPDF"_s, u"PDF per Portale"_s, true);
    chkPDFMail = fbCheck(interr, u"chkPDFMail"_s, u"Invia mail"_s);
    chkLogis = fbCheck(interr, u"chkLogis"_s, u"Movimenta logistica"_s);
    int n = 0;
    for (QCheckBox *c : {chk0bon, chkFatt, chkMTnet, chkdic, chkLuogoD, chkTotMT, chkFor, chkordine, chkPDF, chkPDFMail,
                         chkLogis})
        li->addWidget(c, n / 6, n % 6), ++n;
    txtPdfPortale = fbCampo(interr, u"txtPdfPortale"_s);
    txtPdfPortale->setReadOnly(true);
    li->addWidget(txtPdfPortale, 2, 0, 1, 6);
    g->addWidget(interr, 4, 0, 1, 2);

    auto *agg = new QGroupBox(u"Dati aggiuntivi"_s, p3);
    auto *la = new QGridLayout(agg);
    la->addWidget(txtRifBolla[24], 0, 0, 1, 2);
    la->addWidget(txtRifBolla[25], 1, 0);
    la->addWidget(txtRifBolla[26], 1, 1);
    frmSCR = new QGroupBox(u"Altri dati"_s, agg);
    frmSCR->setObjectName(u"frmSCR"_s);
    auto *ls = new QFormLayout(frmSCR);
    ls->addRow(u"Indirizzo supplementare:"_s, txtRifBolla[28]);
    for (int i = 29; i <= 31; ++i)
        ls->addRow(QString(), txtRifBolla[i]);
    ls->addRow(u"CAP:"_s, txtRifBolla[32]);
    ls->addRow(u"Città:"_s, txtRifBolla[33]);
    ls->addRow(u"Nazione:"_s, txtRifBolla[34]);
    chkSped = fbCheck(frmSCR, u"chkSped"_s, u"Non Spedire"_s);
    cmdTrovaDest = makeButton(u"cmdTrovaDest"_s, u"Trova indirizzo"_s, frmSCR);
    cmdTrovaDest->setVisible(false);
    ls->addRow(chkSped, txtRifBolla[35]);
    ls->addRow(cmdTrovaDest, CmdRicCli[2]);
    frmSCR->setVisible(false);
    la->addWidget(frmSCR, 2, 0, 1, 2);
    g->addWidget(agg, 5, 0);
    auto *righe = new QGroupBox(u"Righe aggiuntive"_s, p3);
    auto *lrg = new QGridLayout(righe);
    const int desc[5] = {1, 2, 11, 22, 23}, um[5] = {14, 13, 12, 20, 21}, qta[5] = {17, 16, 15, 18, 19};
    for (int r = 0; r < 5; ++r) {
        lrg->addWidget(txtRifBolla[desc[r]], r, 0);
        lrg->addWidget(txtRifBolla[um[r]], r, 1);
        lrg->addWidget(txtRifBolla[qta[r]], r, 2);
    }
    g->addWidget(righe, 5, 1);

    auto *comandi = new QHBoxLayout;
    const QString eseCap[3] = {u"&Stampa"_s, u"&Visualizza"_s, u"Altri dati"_s};
    for (int i = 0; i < 3; ++i) {
        cmdEsegue[i] = makeButton(u"cmdEsegue_%1"_s.arg(i), eseCap[i], p3);
        comandi->addWidget(cmdEsegue[i]);
        connect(cmdEsegue[i], &QPushButton::clicked, this, [this, i] { cmdEsegue_Click(i); });
    }
    cmdLogistica = makeButton(u"cmdLogistica"_s, u"Movimento Logistica"_s, p3);
    cmdLogistica->setVisible(false);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, p3);
    comandi->addWidget(cmdEsci);
    g->addLayout(comandi, 6, 0, 1, 2);
    // The note page holds more boxes than a 720-pixel screen shows at once:
    // it scrolls, so the window fits and its buttons stay in reach.
    auto *scorriNota = new QScrollArea;
    scorriNota->setObjectName(u"scorriNota"_s);
    scorriNota->setWidgetResizable(true);
    scorriNota->setFrameShape(QFrame::NoFrame);
    scorriNota->setWidget(p3);
    TabSele->addWidget(scorriNota);
    // Opens large enough to show the note page whole, "Stampa" in sight,
    // when the screen has room; a smaller screen scrolls it.
    QSize voluta = p3->sizeHint() + QSize(2 * radice->contentsMargins().left(), 2 * radice->contentsMargins().top());
    if (const QScreen *schermo = screen())
        voluta = voluta.boundedTo(schermo->availableGeometry().size() - QSize(20, 60));
    resize(voluta.expandedTo(sizeHint()));

    // ---- wiring ----
    connect(txtCampo[0], &QLineEdit::textChanged, this, [this](const QString &t) {
        lbldescli1->setText(t.trimmed().isEmpty() || fbTarno(u"Varie"_s, u"NoAna"_s) == u"S"
                                ? QString()
                                : bolle::nomeCliente(serviziStampa.conn(), globals().CodiceDitta, t));
    });
    txtCampo[2]->installEventFilter(filtro);
    txtCampo[3]->installEventFilter(filtro);
    for (int i = 0; i < 3; ++i)
        connect(CmdRicCli[i], &QPushButton::clicked, this, [this, i] { CmdRicCli_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdRicVet[i], &QPushButton::clicked, this, [this, i] { cmdRicVet_Click(i); });
    const auto pagina = [this](int p) { return [this, p] { TabSele->setCurrentIndex(p); }; };
    connect(cmdAvanti1, &QPushButton::clicked, this, &FrmBoll::cmdAvanti1_Click);
    connect(cmdSel1, &QPushButton::clicked, this, &FrmBoll::cmdSel1_Click);
    connect(CmdDesel1, &QPushButton::clicked, this, &FrmBoll::CmdDesel1_Click);
    connect(cmdFINE, &QPushButton::clicked, this, &FrmBoll::cmdFINE_Click);
    connect(CmdIndietro2, &QPushButton::clicked, this, pagina(0));
    connect(cmdTorna2, &QPushButton::clicked, this, pagina(0));
    connect(cmdRista, &QPushButton::clicked, this, pagina(2));
    connect(cmdTab2, &QPushButton::clicked, this, pagina(2));
    connect(cmdRistampaConEle, &QPushButton::clicked, this, &FrmBoll::cmdRistampaConEle_Click);
    connect(cmdRistampaConEleCli, &QPushButton::clicked, this, &FrmBoll::cmdRistampaConEleCli_Click);
    connect(frmGest, &QPushButton::clicked, this, &FrmBoll::frmGest_Click);
    connect(cmdUscita, &QPushButton::clicked, this, &FrmBoll::cmdEsci_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &FrmBoll::cmdEsci_Click);
    connect(cmdCerca2, &QPushButton::clicked, this, &FrmBoll::cmdCerca2_Click);
    connect(cmdCerca3, &QPushButton::clicked, this, &FrmBoll::cmdCerca3_Click);
    connect(cmdCercaBolla, &QPushButton::clicked, this, &FrmBoll::cmdCercaBolla_Click);
    connect(CmdStmp, &QPushButton::clicked, this, &FrmBoll::CmdStmp_Click);
    connect(StampaSel, &QPushButton::clicked, this, &FrmBoll::StampaSel_Click);
    connect(cmdDelBoll, &QPushButton::clicked, this, &FrmBoll::cmdDelBoll_Click);
    connect(cmddel2, &QPushButton::clicked, this, &FrmBoll::cmddel2_Click);
    connect(cmdVerificaDispo, &QPushButton::clicked, this, &FrmBoll::cmdVerificaDispo_Click);
    connect(cmdVerificaPezze, &QPushButton::clicked, this, &FrmBoll::cmdVerificaPezze_Click);
    connect(cmdFattu, &QPushButton::clicked, this, &FrmBoll::cmdFattu_Click);
    connect(cmdTrovaDest, &QPushButton::clicked, this, &FrmBoll::cmdTrovaDest_Click);
    connect(cmdGest, &QPushButton::clicked, this, &FrmBoll::cmdGest_Click);
    connect(chkSped, &QCheckBox::clicked, this, &FrmBoll::chkSped_Click);
    connect(CmdModiNum, &QPushButton::clicked, this, &FrmBoll::CmdModiNum_Click);
    connect(cmdLogistica, &QPushButton::clicked, this, &FrmBoll::cmdLogistica_Click);
    connect(cmdLogi, &QPushButton::clicked, this, &FrmBoll::cmdLogi_Click);
}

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
    const bool generale = fbZerirad(u"Zerirad"_s, u"IdPezza"_s) == u"generale";
    chkFor->setVisible(generale);
    CmdRicCli[2]->setVisible(generale);
    chkLogis->setVisible(generale);
    cmdTrovaDest->setVisible(!generale);
    cmdLogi->setVisible(fbZerirad(u"Varie"_s, u"Logistica"_s) == u"S");
}

// ---- customer, destination, carriers ------------------------------------------

void FrmBoll::CmdRicCli_Click(int index)
{
    const int16_t ditta = globals().CodiceDitta;
    switch (index) {
    case 0:
        if (!fbRegistroDestinazioni()) {
            const int32_t c = CercaCliFor(ditta, u"A"_s, rif(3), QString()).Codice;
            if (c > 0)
                setRif(3, QString::number(c));
        } else {
            setRif(3, frmZTricerca::Apri(bolle::ricercaDestinazione()));
        }
        break;
    case 1: {
        const int32_t c = CercaCliFor(ditta, u"C"_s, txtCampo[0]->text(), QString()).Codice;
        if (c > 0)
            txtCampo[0]->setText(QString::number(c));
        break;
    }
    case 2: {
        for (int i = 28; i <= 34; ++i)
            setRif(i, QString());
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
    const QString codice = frmZTricerca::Apri(bolle::ricercaVettore()).trimmed();
    if (codice.isEmpty())
        return;
    const auto testo = bolle::testoVettore(serviziStampa.conn(), codice,
                                           fbZerirad(u"Zerirad"_s, u"IdPezza"_s) == u"generale");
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
    for (const bolle::ListaCandidata &l : *liste) {
        auto *it = new QTreeWidgetItem(LstDispo, {l.numero, l.anno, l.data});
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
            r.liste.append({it->text(0).trimmed(), it->text(1).trimmed()});
    }
    r.unDdtPerPl = chkddtxpl->isChecked();
    r.tubo = leggiPesoTubo();
    const EsitoBolla e = tz::cmdFINE(serviziStampa.conn(), r);
    if (e.daAprire) {
        CaricaBolla(e.daAprire->numero.toLongLong(), e.daAprire->anno.toLongLong());
    } else if (r.unDdtPerPl && !e.bolle.isEmpty()) {
        TabSele->setCurrentIndex(0);
    }
}

// ---- issued notes -----------------------------------------------------------------------

void FrmBoll::cmdCerca2_Click()
{
    const int32_t c = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[3]->text(), QString()).Codice;
    if (c <= 0)
        return;
    txtCampo[3]->setText(QString::number(c));
    CaricaBolleCliente();
}

void FrmBoll::cmdCerca3_Click()
{
    const int32_t c = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[5]->text(), QString()).Codice;
    if (c > 0)
        txtCampo[5]->setText(QString::number(c));
}

void FrmBoll::cmdCercaBolla_Click()
{
    txtCampo[4]->setText(frmZTricerca::Apri(bolle::ricercaBolla(fbRegistroDestinazioni(), globals().CodiceDitta,
                                                                txtCampo[1]->text(), txtCampo[5]->text())));
}

void FrmBoll::cmdRistampaConEle_Click()
{
    txtCampo[4]->clear();
    txtCampo[5]->clear();
    TabSele->setCurrentIndex(2);
    cmdCercaBolla_Click();
    if (!txtCampo[4]->text().trimmed().isEmpty())
        CmdStmp_Click();
    else
        TabSele->setCurrentIndex(0);
}

void FrmBoll::cmdRistampaConEleCli_Click()
{
    txtCampo[5]->clear();
    cmdCerca3_Click();
    TabSele->setCurrentIndex(2);
    cmdCercaBolla_Click();
    if (!txtCampo[4]->text().trimmed().isEmpty())
        CmdStmp_Click();
    else
        TabSele->setCurrentIndex(0);
}

void FrmBoll::CmdStmp_Click()
{
    if (chkEsportaBolla->isChecked()) {
        gamma::EsportaBollaGamma(NullInValuta(DbValue(txtCampo[4]->text().trimmed())),
                                 NullInValuta(DbValue(txtCampo[1]->text().trimmed())));
        return;
    }
    const qlonglong numero = NullInValuta(DbValue(txtCampo[4]->text().trimmed())).toInteger();
    const qlonglong anno = NullInValuta(DbValue(txtCampo[1]->text().trimmed())).toInteger();
    CaricaBolla(numero, anno);
}

void FrmBoll::StampaSel_Click()
{
    // Asked once for the whole selection: Cancel loads none of it.
    if (!ListPL->selectedItems().isEmpty() && !chiediModificheNonSalvate())
        return;
    const QString anno = txtCampo[2]->text();
    for (int i = 0; i < ListPL->count(); ++i)
        if (ListPL->item(i)->isSelected())
            CaricaBolla(NullInValuta(DbValue(bolle::numeroDaRiga(ListPL->item(i)->text()))).toInteger(),
                        NullInValuta(DbValue(anno.trimmed())).toInteger());
}

void FrmBoll::CaricaBolleCliente()
{
    const auto righe = bolle::elencoBolleCliente(serviziStampa.conn(), txtCampo[2]->text(), txtCampo[3]->text());
    if (!righe)
        return;
    ListPL->clear();
    ListPL->addItems(*righe);
}

void FrmBoll::cmdDelBoll_Click()
{
    if (msgBox(u"Confermi l'eliminazione della bolla selezionata?"_s, Buttons::YesNo, Icon::None, u" "_s) !=
        Answer::Yes)
        return;
    if (EliminaBolla(serviziStampa.conn(), txtCampo[4]->text(), txtCampo[1]->text(),
                     fbTarno(u"Varie"_s, u"Potere"_s) == u"S") == EsitoEliminazioneBolla::Eliminata)
        bolle::scartaPdfPortale(fbZerirad(u"Portale"_s, u"DDT"_s), txtCampo[4]->text(), txtCampo[1]->text());
}

void FrmBoll::cmddel2_Click()
{
    const bool potere = fbTarno(u"Varie"_s, u"Potere"_s) == u"S";
    const QString anno = txtCampo[2]->text();
    for (int i = 0; i < ListPL->count(); ++i) {
        if (!ListPL->item(i)->isSelected())
            continue;
        const QString numero = ListPL->item(i)->text().left(10);
        if (EliminaBolla(serviziStampa.conn(), numero, anno, potere) == EsitoEliminazioneBolla::Eliminata)
            bolle::scartaPdfPortale(fbZerirad(u"Portale"_s, u"DDT"_s), numero, anno);
    }
    CaricaBolleCliente();
}

void FrmBoll::cmdVerificaDispo_Click()
{
    const auto q = bolle::queryControllaDispo(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                              txtCampo[1]->text());
    if (q)
        frmZTgrid::Apri(u"Disposizioni contenute nella bolla corrente"_s, q->sql, u"ESCLUSIVO"_s, false, q->params);
}

void FrmBoll::cmdVerificaPezze_Click()
{
    const auto q = bolle::queryControllaPezze(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                              txtCampo[1]->text());
    if (q)
        frmZTgrid::Apri(u"Pezze evase con la bolla corrente"_s, q->sql, u"ESCLUSIVO"_s, false, q->params);
}

void FrmBoll::cmdFattu_Click()
{
    const auto q = bolle::queryRiepilogoFatture(Database::dialect(serviziStampa.conn()), txtCampo[4]->text(),
                                                txtCampo[1]->text());
    if (!q) {
        msgBox(u"Indicare numero e anno della bolla."_s, Buttons::Ok, Icon::Information);
        return;
    }
    if (!FormRegistry::instance().hasQueryJob(u"ActRieBolla"_s)) {
        msgBox(u"Layout ActRieBolla non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return;
    }
    FormRegistry::instance().runQueryJob(u"ActRieBolla"_s, q->sql, q->params,
                                         {bolle::titoloRiepilogoFatture(txtCampo[4]->text(), txtCampo[1]->text())});
}

void FrmBoll::frmGest_Click()
{
    if (msgBox(u"Conferma ricerca per bolle da eliminare ?"_s, Buttons::YesNo, Icon::None,
               u"Attenzione, operazione pericolosa!"_s) != Answer::Yes)
        return;
    frmZTgrid::Apri(u"Gestione avanzata intestazione bolle"_s,
                    u"SELECT * FROM KQ16_BROGLIACCIO ORDER BY KQ16_ID DESC"_s, u"ESCLUSIVO"_s, true);
}

// ---- the note page ----------------------------------------------------------------

void FrmBoll::CaricaBolla(qlonglong numero, qlonglong anno)
{
    if (!chiediModificheNonSalvate())
        return;
    const bolle::BollaCaricata b = bolle::CaricaBolla(serviziStampa.conn(), numero, anno,
                                                      fbZerirad(u"Portale"_s, u"DDT"_s), leggiPesoTubo());
    if (b.esito != bolle::EsitoCarica::Caricata)
        return;
    TabSele->setCurrentIndex(3);
    // The recipient and the PDF name follow once the three boxes are set.
    m_caricando = true;
    txtPkgList[0]->setText(b.numero);
    txtPkgList[1]->setText(b.anno);
    txtPkgList[2]->setText(b.data);
    m_caricando = false;
    clienteDatPezze = b.cliente;
    ChcFor->setChecked(b.opzioni.ChcFor);
    chkfat2->setChecked(b.opzioni.chkfat2);
    chkartcli->setChecked(b.opzioni.chkartcli);
    testa = b.testa;
    riempiTesta();
    aggiornaNomiNota();
    if (b.testa) {
        optPorto[b.porto == 0 ? 0 : 1]->setChecked(true);
        optTrasportoCura[qBound(0, b.trasporto, 2)]->setChecked(true);
    }
}

void FrmBoll::riempiTesta()
{
    for (int i = 0; i < bolle::kNumRifBolla; ++i)
        setRif(i, testa ? testa->testo(bolle::colonnaRifBolla(i)) : QString());
    for (int i = 0; i < bolle::kNumDati; ++i)
        txtdati[i]->setText(testa ? testa->testo(bolle::colonnaDati(i)) : QString());
}

void FrmBoll::aggiornaNomiNota()
{
    if (m_caricando)
        return;
    txtDecodDestinatario->setText(
        bolle::destinatarioBolla(serviziStampa.conn(), txtPkgList[0]->text(), txtPkgList[1]->text()));
    txtPdfPortale->setText(
        bolle::nomePdfPortale(fbZerirad(u"Portale"_s, u"DDT"_s), txtPkgList[0]->text(), txtPkgList[1]->text()));
}

bool FrmBoll::txtRifBolla_Validate(int index)
{
    if (bolle::rifBollaNumerico(index))
        setRif(index, bolle::normalizzaNumeroDigitato(rif(index)));
    return true;
}

bool FrmBoll::txtdati_Validate(int index)
{
    QString messaggio;
    const auto testo =
        bolle::controllaDatoConsegna(index, txtdati[index]->text(), txtPkgList[2]->text(), &messaggio);
    if (!testo) {
        msgBox(messaggio, Buttons::Ok, Icon::None, u"Attenzione"_s);
        return false;
    }
    if (*testo != txtdati[index]->text())
        txtdati[index]->setText(*testo);
    return true;
}

bool FrmBoll::controllaPagina()
{
    for (int i = 0; i < bolle::kNumDati; ++i) {
        if (!txtdati_Validate(i)) {
            txtdati[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmBoll::haModificheNonSalvate() const
{
    return testa && !bolle::campiModificati(testa->valori, valoriPagina()).isEmpty();
}

bool FrmBoll::chiediModificheNonSalvate()
{
    if (!haModificheNonSalvate())
        return true;
    switch (msgBox(bolle::domandaModificheNonSalvate(txtPkgList[0]->text(), txtPkgList[1]->text()),
                   Buttons::YesNoCancel, Icon::Question, u"Attenzione"_s)) {
    case Answer::Yes: return salvaPagina();
    case Answer::No:
        // The page shows the note as stored again: nothing is asked twice.
        riempiTesta();
        optPorto[NullInLong(testa->valori.value(u"KQ16_PORTO"_s)) == 0 ? 0 : 1]->setChecked(true);
        optTrasportoCura[qBound(0, int(NullInLong(testa->valori.value(u"KQ16_TRASPORTO"_s))), 2)]->setChecked(true);
        return true;
    default: return false;
    }
}

void FrmBoll::cmdEsci_Click()
{
    if (chiediModificheNonSalvate())
        accept();
}

void FrmBoll::OpModulo_Click()
{
    const bolle::Modulo m = moduloScelto();
    chkgreggi->setVisible(m == bolle::Modulo::Standard || m == bolle::Modulo::PerPackingList);
    chkfat2->setVisible(m == bolle::Modulo::Standard);
    chkSoloCli->setVisible(m == bolle::Modulo::Standard);
    chkDispoCli->setVisible(m == bolle::Modulo::ArticoloBagno);
}

bolle::Modulo FrmBoll::moduloScelto() const
{
    // Tested in this order; none chosen: per packing list.
    if (OpModulo[0]->isChecked())
        return bolle::Modulo::Standard;
    if (OpModulo[1]->isChecked())
        return bolle::Modulo::PerArticolo;
    if (OpModulo[4]->isChecked())
        return bolle::Modulo::OrdineCliente;
    if (OpModulo[3]->isChecked())
        return bolle::Modulo::ArticoloBagno;
    return bolle::Modulo::PerPackingList;
}

void FrmBoll::txtPkgList_DblClick()
{
    if (msgBox(u"Sei sicuro di voler modificare il numero bolla?"_s, Buttons::YesNo) != Answer::Yes)
        return;
    lblOldNum->setText(txtPkgList[0]->text());
    lblOlddata->setText(txtPkgList[1]->text());
    for (QLineEdit *e : txtPkgList)
        e->setReadOnly(false);
    CmdModiNum->setVisible(true);
}

void FrmBoll::CmdModiNum_Click()
{
    RichiestaCambioNumero r;
    r.vecchioNumero = lblOldNum->text();
    r.vecchioAnno = lblOlddata->text();
    r.nuovoNumero = txtPkgList[0]->text();
    r.nuovoAnno = txtPkgList[1]->text();
    r.nuovaData = txtPkgList[2]->text();
    r.dorvalin = fbTarno(u"Varie"_s, u"NomeDitta"_s).left(8) == u"Dorvalin";
    const EsitoCambioNumero e = tz::CmdModiNum(serviziStampa.conn(), r);
    // The old copy shows the old number and date; the next print makes the
    // new one.
    if (e.ok)
        bolle::scartaPdfPortale(fbZerirad(u"Portale"_s, u"DDT"_s), r.vecchioNumero, r.vecchioAnno);
    if (e.duplicato) {
        txtPkgList[0]->setText(r.vecchioNumero);
        txtPkgList[1]->setText(r.vecchioAnno);
    }
    if (e.ok || e.duplicato) {
        for (QLineEdit *l : txtPkgList)
            l->setReadOnly(true);
        CmdModiNum->setVisible(false);
    }
}

void FrmBoll::cmdLogistica_Click()
{
    movimentoLogistica(serviziStampa.conn(), {txtPkgList[0]->text(), txtPkgList[1]->text(), txtPkgList[2]->text()});
}

void FrmBoll::cmdLogi_Click()
{
    generaGiacenza(serviziStampa.conn(), {txtPkgList[0]->text(), txtPkgList[1]->text(), txtPkgList[2]->text()});
}

QList<std::pair<QString, DbValue>> FrmBoll::valoriPagina() const
{
    QList<std::pair<QString, DbValue>> v;
    for (int i = 0; i < bolle::kNumRifBolla; ++i) {
        const QString col = bolle::colonnaRifBolla(i);
        const QString t = rif(i);
        if (col == u"KQ16_COLLI" || col == u"KQ16_PESONETTO" || col == u"KQ16_PESOLORDO") {
            const auto a = regional::readTypedAmount(t.trimmed());
            v.append({col, !a ? DbValue() : col == u"KQ16_COLLI" ? DbValue(qlonglong(a->toInteger())) : DbValue(*a)});
        } else {
            v.append({col, t});
        }
    }
    for (int i = 0; i < bolle::kNumDati; ++i)
        v.append({bolle::colonnaDati(i), txtdati[i]->text()});
    v.append({u"KQ16_PORTO"_s, optPorto[0]->isChecked() ? 0 : 1});
    for (int i = 0; i < 3; ++i)
        if (optTrasportoCura[i]->isChecked())
            v.append({u"KQ16_TRASPORTO"_s, i});
    return v;
}

bool FrmBoll::salvaPagina()
{
    if (!testa)
        return false;
    // Dates and times first: a refused one stores nothing.
    if (!controllaPagina())
        return false;
    const QList<std::pair<QString, DbValue>> v = valoriPagina();
    QString errore;
    if (!bolle::salvaTesta(serviziStampa.conn(), testa->id, v, &errore)) {
        erroreDb(u"Errore nel salvataggio della testata della bolla."_s, errore);
        return false;
    }
    for (const auto &[col, val] : v)
        testa->valori.insert(col.toUpper(), val);
    return true;
}

bolle::RichiestaStampa FrmBoll::richiestaStampa(int index) const
{
    bolle::RichiestaStampa r;
    r.indice = index;
    r.numero = txtPkgList[0]->text();
    r.anno = txtPkgList[1]->text();
    r.modulo = moduloScelto();
    r.chkSoloCli = chkSoloCli->isChecked();
    r.chkDispoCli = chkDispoCli->isChecked();
    r.chkartcli = chkartcli->isChecked();
    r.chkordine = chkordine->isChecked();
    r.chkPDF = chkPDF->isChecked();
    r.pdfPortale = txtPdfPortale->text();
    r.clienteDatPezze = clienteDatPezze;
    reports::shipping::ParametriBolla &p = r.parametri;
    p.logoDivisione = optLogoDiv[1]->isChecked();
    p.chkFor = chkFor->isChecked();
    p.chkLuogoD = chkLuogoD->isChecked();
    p.chkTotMT = chkTotMT->isChecked();
    p.chkNoDDT = chkNoDDT->isChecked();
    p.ChcFor = ChcFor->isChecked();
    p.chkcom = chkcom->isChecked();
    p.chkdic = chkdic->isChecked();
    p.chkgreggi = chkgreggi->isChecked();
    p.chkMTnet = chkMTnet->isChecked();
    p.chk0bon = chk0bon->isChecked();
    p.chkfat2 = chkfat2->isChecked();
    p.chkFatt = chkFatt->isChecked();
    p.chkDispoCli = chkDispoCli->isChecked();
    p.indSup1 = rif(28);
    p.indSup2 = rif(29);
    p.indSup3 = rif(30);
    p.cap = rif(32);
    p.citta = rif(33);
    p.nazione = rif(34);
    return r;
}

void FrmBoll::cmdEsegue_Click(int index)
{
    if (chkLogis->isChecked())
        cmdLogistica_Click();
    if (index == 2) {
        const bool mostra = cmdEsegue[2]->text() == u"Altri dati";
        frmSCR->setVisible(mostra);
        cmdEsegue[2]->setText(mostra ? u"Altre righe"_s : u"Altri dati"_s);
        return;
    }
    // A date or time refused: nothing is stored, nor printed.
    if (!controllaPagina())
        return;
    salvaPagina();
    if (chkFor->isChecked()) {
        setRif(6, u"RESO A FORNITORE"_s);
        setRif(0, bolle::noteResoFornitore(rif(0), txtDecodDestinatario->text()));
        salvaPagina();
    }
    bolle::eseguiStampa(richiestaStampa(index), serviziStampa);
    TabSele->setCurrentIndex(2);
    if (!chkPDFMail->isChecked())
        return;
    if (serviziStampa.mail)
        serviziStampa.mail(txtPdfPortale->text(), txtPkgList[0]->text(), txtPkgList[1]->text());
    else
        bolle::apriMailBolla(txtPdfPortale->text(), txtPkgList[0]->text(), txtPkgList[1]->text());
}

} // namespace tz
