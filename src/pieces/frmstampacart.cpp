#include "frmstampacart.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/settings.h"
#include "exchange/export/esportazione.h"
#include "core/frmgestionestampe.h"
#include "labels/labeloutput.h"
#include "labels/printerobject.h"
#include "loaddatalav.h"
#include "loadkalvio.h"
#include "loadnuovapezza.h"
#include "tools2forms.h"
#include "platform/canvas/canvas.h"
#include "platform/printers.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "manutpezza.h"
#include "scambiopezze.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

const QString kNonDisponibile = u"Non ancora disponibile"_s;
const QColor kBloccato(0xE0, 0xE0, 0xE0);

// The visible fields of the piece frame, row by row: index and caption.
struct CampoVisibile {
    int indice;
    const char *didascalia;
};
// Negative indexes stand for the check boxes and frames placed among them.
constexpr int kStampata = -1, kAccettata = -2, kSartena = -3;
const std::initializer_list<std::initializer_list<CampoVisibile>> kRighePezza = {
    {{41, "Prog.gen."}, {10, "Prog. Dispo"}, {24, "Num.Pezza Cli."}},
    {{11, "Mt. Ril"}, {12, "Mt.Dich."}, {25, "Diff."}, {26, "Diff. %"}},
    {{60, "Alt.Tot.Dic."}, {59, "Alt.Tot.Ril."}, {18, "Alt.Ut.Dic."}, {28, "Alt.Ut.Ril."}},
    {{13, "Bon.Dif."}, {34, "Dif.Cont."}, {27, "Bon.Con."}, {91, "Num.Dif"}},
    {{30, "Dif. P"}, {31, "M"}, {32, "G"}, {350, "K"}},
    {{33, "+"}, {54, "Pt:"}, {kStampata, ""}},
    {{35, "Kg"}, {15, "Peso Mtl"}, {16, "Peso Mtq"}, {235, "Pan.Dif."}},
    {{17, "Scelta"}, {164, "Sc.Cli"}, {19, "Nuance"}, {20, "Bagno"}},
    {{114, "Mt.Comme"}, {58, "Lotto"}, {57, "Rapporto"}, {kAccettata, ""}},
    {{kSartena, ""}},
    {{21, "Note"}},
    {{94, ""}, {95, ""}, {96, ""}, {165, "Cassa"}},
    {{221, "Tessitura"}, {222, "Telaio"}, {223, "Pezza Tess:"}},
    {{42, "operat."}, {43, "zerirad"}},
};

// The work order's grid: the rows as read, with the grade in the norm's
// notation and the comment's codes resolved, worked out once per row shown.
class GrigliaDerivata : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    void imposta(bool attiva, const QString &norma)
    {
        beginResetModel();
        m_attiva = attiva;
        m_norma = norma;
        m_cache.clear();
        endResetModel();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!m_attiva || role != Qt::DisplayRole || (i.column() != ColonnaScCli && i.column() != ColonnaNote))
            return QIdentityProxyModel::data(i, role);
        const quint64 chiave = (quint64(i.row()) << 8) | quint64(i.column());
        if (auto it = m_cache.constFind(chiave); it != m_cache.cend())
            return *it;
        const auto testo = [&](int c) { return sourceModel()->index(i.row(), c).data().toString(); };
        const QString v = i.column() == ColonnaScCli ? sceltaClienteGriglia(testo(ColonnaScelta), m_norma)
                                                     : noteGriglia(testo(ColonnaNotePure), testo(ColonnaNote));
        m_cache.insert(chiave, v);
        return v;
    }

private:
    bool m_attiva = false;
    QString m_norma;
    mutable QHash<quint64, QString> m_cache;
};

QString testoNumero(const DbValue &v)
{
    return ModelloGriglia::testoValore(v).trimmed();
}

} // namespace

static ContestoOperazioni contestoDi(const FrmStampaCart &f, const QString &dispo);

// The documents of a print: one per printer key, drawn on a recording
// surface and sent when it ends (by the run itself, or by the button's "end
// the document"), so a walk over several pieces can keep one document open.
struct DocumentoStampa {
    std::unique_ptr<draw::RecordingCanvas> tela;
    std::unique_ptr<labels::PrinterObject> superficie;
};
struct FrmStampaCart::Documenti {
    std::map<QString, DocumentoStampa> perChiave;
};

// ------------------------------------------------------------ controls

QLineEdit *FrmStampaCart::campo(int n, QWidget *parent, bool bloccabile)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"0000000"_s) + 8);
    e->setProperty("bloccabile", bloccabile);
    m_campi.insert(n, e);
    // Typing runs the field's change handling; leaving it, its checks.
    connect(e, &QLineEdit::textEdited, this, [this, n] { txtCampo_Change(n); });
    connect(e, &QLineEdit::editingFinished, this, [this, n] { txtCampo_LostFocus(n); });
    return e;
}

QPushButton *FrmStampaCart::bottone(const QString &nome, const QString &testo, QWidget *parent)
{
    QPushButton *b = makeButton(nome, testo, parent);
    m_pulsanti.insert(nome, b);
    return b;
}

QPushButton *FrmStampaCart::nonDisponibile(const QString &nome, const QString &testo, QWidget *parent)
{
    QPushButton *b = bottone(nome, testo, parent);
    b->setEnabled(false);
    b->setToolTip(kNonDisponibile);
    b->setProperty("nonDisponibile", true);
    return b;
}

FrmStampaCart::FrmStampaCart(const QString &argomento, const ImpostazioniStampaCart &imp, QWidget *parent)
    : QDialog(parent), m_imp(imp), m_apertura(leggiApertura(argomento))
{
    setObjectName(u"FrmStampaCart"_s);
    setWindowTitle(u"Tarno ZT   Ristampa Cartellini"_s);
    m_griglia = new ModelloGriglia(this);
    m_gestoreCampi = std::make_unique<CampiPezzaUfficio>(vistaCampi());

    auto *radice = new QVBoxLayout(this);
    // The work order's number, its search and the visible work-order fields.
    auto *dispo = new QGroupBox(u"Dispo"_s, this);
    dispo->setObjectName(u"Frame6"_s);
    auto *ld = new QGridLayout(dispo);
    ld->addWidget(new QLabel(u"Disposizione n."_s, dispo), 0, 0);
    ld->addWidget(campo(0, dispo, false), 0, 1);
    connect(txtCampo(0), &QLineEdit::returnPressed, this, [this] { cmdTrovaDispo_Click(); });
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
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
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
    // are unsaved edits: Esc and the window's close then do nothing, "Esci" leaves.
    m_guardia = new GuardiaUscita(this, [this] { reject(); });
    m_guardia->setModifiche([this] { return modifichePendenti(); });
}

FrmStampaCart::~FrmStampaCart() = default;

QWidget *FrmStampaCart::costruisciPezza()
{
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);

    // Frame "Disposizione": the piece list and the commands on several pieces.
    auto *f1 = new QGroupBox(u"Disposizione"_s, w);
    f1->setObjectName(u"Frame1"_s);
    auto *l1 = new QVBoxLayout(f1);
    l1->addWidget(new QLabel(u"Pezze:"_s, f1));
    const QFont fisso(u"Courier New"_s);
    ListPezze = new QListWidget(f1);
    ListPezze->setObjectName(u"ListPezze"_s);
    ListPezze->setFont(fisso);
    connect(ListPezze, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!m_caricando && r >= 0)
            ListPezze_Click(r);
    });
    l1->addWidget(ListPezze, 1);
    lblSPOSTA = new QLabel(u"SELEZIONA E PEZZE DA SPOSTARE"_s, f1);
    lblSPOSTA->setObjectName(u"lblSPOSTA"_s);
    lblSPOSTA->hide();
    l1->addWidget(lblSPOSTA);
    listpezzesposta = new QListWidget(f1);
    listpezzesposta->setObjectName(u"listpezzesposta"_s);
    listpezzesposta->setFont(fisso);
    listpezzesposta->setSelectionMode(QAbstractItemView::MultiSelection);
    listpezzesposta->hide();
    connect(listpezzesposta, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && r < ListPezze->count())
            ListPezze->setCurrentRow(r);
    });
    l1->addWidget(listpezzesposta, 1);
    frmNoChiuse = new QLabel(u"Ci sono delle pezze non chiuse."_s, f1);
    frmNoChiuse->setObjectName(u"frmNoChiuse"_s);
    frmNoChiuse->setStyleSheet(u"color: red"_s);
    frmNoChiuse->hide();
    l1->addWidget(frmNoChiuse);
    auto *prec = new QHBoxLayout;
    auto comando = [this](QPushButton *b, void (FrmStampaCart::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        return b;
    };
    for (int i = 0; i < 2; ++i) {
        auto *b = bottone(u"cmdPrec_%1"_s.arg(i), i == 0 ? u"<<<"_s : u">>>"_s, f1);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPrec_Click(i); });
        prec->addWidget(b);
    }
    l1->addLayout(prec);
    l1->addWidget(comando(bottone(u"cmdCercaPezza"_s, u"Cerca Pezza"_s, f1), &FrmStampaCart::cmdCercaPezza_Click));
    l1->addWidget(comando(bottone(u"cmdDelPezze"_s, u"Elimina singola pezza"_s, f1), &FrmStampaCart::cmdDelPezze_Click));
    l1->addWidget(comando(bottone(u"cmdDuplica"_s, u"Duplica pezze"_s, f1), &FrmStampaCart::cmdDuplica_Click));
    l1->addWidget(comando(bottone(u"cmdSpostaTutte"_s, u"Sposta pezze"_s, f1), &FrmStampaCart::cmdSpostaTutte_Click));
    l1->addWidget(comando(bottone(u"cmdEliminaMultipli"_s, u"Elimina pezze"_s, f1),
                          &FrmStampaCart::cmdEliminaMultipli_Click));
    l1->addWidget(comando(bottone(u"cmdRinumeraTutte"_s, u"Rinumera pezze"_s, f1),
                          &FrmStampaCart::cmdRinumeraTutte_Click));
    l1->addWidget(comando(bottone(u"cmdKalviocrea"_s, u"Crea pezze K&&V"_s, f1), &FrmStampaCart::cmdKalviocrea_Click));
    l1->addWidget(comando(bottone(u"cmdKalvioAuto"_s, u"Assegna matricole K&&V"_s, f1),
                          &FrmStampaCart::cmdKalvioAuto_Click));
    l1->addWidget(comando(bottone(u"cmdKalvio"_s, u"K&&V"_s, f1), &FrmStampaCart::cmdKalvio_Click));
    auto *vediLista = bottone(u"cmdVediLista"_s, u"Lista pezze"_s, f1);
    connect(vediLista, &QPushButton::clicked, this, [this] { mostraVista(1); });
    l1->addWidget(vediLista);
    l->addWidget(f1);

    // Frame "Dati pezza:": the piece, its defects, the print options.
    auto *f2 = new QGroupBox(u"Dati pezza:"_s, w);
    f2->setObjectName(u"Frame2"_s);
    auto *l2 = new QHBoxLayout(f2);
    auto *f8 = new QGroupBox(u"Pezza"_s, f2);
    f8->setObjectName(u"Frame8"_s);
    auto *g = new QGridLayout(f8);
    int riga = 0;
    for (const auto &r : kRighePezza) {
        int col = 0;
        for (const CampoVisibile &c : r) {
            if (c.indice == kStampata) {
                chksosp = new QCheckBox(u"Stampata"_s, f8);
                chksosp->setObjectName(u"chksosp"_s);
                g->addWidget(chksosp, riga, col++, 1, 2);
                continue;
            }
            if (c.indice == kAccettata) {
                chkaccettata = new QCheckBox(u"Accettata"_s, f8);
                chkaccettata->setObjectName(u"chkaccettata"_s);
                chkaccettata->setEnabled(false); // stored by the piece's save
                g->addWidget(chkaccettata, riga, col++);
                auto *test = bottone(u"cmdtest"_s, m_test.didascalia(), f8);
                connect(test, &QPushButton::clicked, this, [this] { cmdtest_Click(); });
                g->addWidget(test, riga, col++);
                continue;
            }
            if (c.indice == kSartena) {
                FrmSartena = new QGroupBox(f8);
                FrmSartena->setObjectName(u"FrmSartena"_s);
                auto *ls = new QHBoxLayout(FrmSartena);
                const std::pair<int, const char *> sartena[] = {
                    {701, "Rapp."}, {702, "Capi ok"}, {703, "Capi prim."}, {704, "Capi seco"}};
                for (const auto &[n, d] : sartena) {
                    ls->addWidget(new QLabel(QString::fromUtf8(d), FrmSartena));
                    ls->addWidget(campo(n, FrmSartena));
                }
                g->addWidget(FrmSartena, riga, 0, 1, 8);
                continue;
            }
            auto *lab = new QLabel(QString::fromUtf8(c.didascalia), f8);
            lab->setObjectName(u"lblCampo_%1"_s.arg(c.indice));
            g->addWidget(lab, riga, col++);
            QLineEdit *e = campo(c.indice, f8);
            g->addWidget(e, riga, col++, 1, c.indice == 21 ? 7 : 1);
            if (c.indice == 21) {
                // The note with its comment codes spelled out.
                ++riga;
                lblnote = new QLabel(f8);
                lblnote->setObjectName(u"lblnote"_s);
                lblnote->setWordWrap(true);
                g->addWidget(lblnote, riga, 1, 1, 7);
            }
            if (c.indice == 58)
                lblCampo14 = lab;
            if (c.indice == 350)
                lblCampoK = lab;
            if (c.indice == 19)
                lblPan = lab;
        }
        ++riga;
    }
    // The piece's keys change only through the renumbering commands.
    txtCampo(10)->setReadOnly(true);
    // The test frame, shown by "Mostra test".
    frmtest = new QGroupBox(u"Test"_s, f8);
    frmtest->setObjectName(u"frmtest"_s);
    auto *lt = new QGridLayout(frmtest);
    const std::pair<int, const char *> test[] = {{167, "Vapore"}, {166, ""}, {110, "Stabilità"}, {111, ""},
                                                 {169, "Estens."}, {168, ""}, {171, "Storto"},
                                                 {176, "Man.St."}, {175, "Stab.St."}};
    int posto = 0;
    for (const auto &[n, d] : test) {
        if (*d) {
            auto *lab = new QLabel(QString::fromUtf8(d), frmtest);
            if (n == 110) {
                lab->setObjectName(u"lblCampo_49"_s);
                lblCampo49 = lab;
            }
            lt->addWidget(lab, posto / 6, posto % 6);
            ++posto;
        }
        lt->addWidget(campo(n, frmtest), posto / 6, posto % 6);
        ++posto;
    }
    frmtest->hide();
    g->addWidget(frmtest, riga++, 0, 1, 8);

    // Invoice data: double-clicks correct them (stored by the piece's save).
    auto *fattura = new QGroupBox(u"Fattura"_s, f8);
    auto *lf = new QHBoxLayout(fattura);
    lf->addWidget(new QLabel(u"Numero"_s, fattura));
    txtFTnum = new QLineEdit(fattura);
    txtFTnum->setObjectName(u"txtFTnum"_s);
    txtFTnum->setReadOnly(true);
    txtFTnum->installEventFilter(this);
    lf->addWidget(txtFTnum);
    lf->addWidget(new QLabel(u"Data"_s, fattura));
    txtFTdata = new QLineEdit(fattura);
    txtFTdata->setObjectName(u"txtFTdata"_s);
    txtFTdata->setReadOnly(true);
    txtFTdata->installEventFilter(this);
    lf->addWidget(txtFTdata);
    g->addWidget(fattura, riga++, 0, 1, 6);

    // The commands on the piece shown.
    auto *cmd = new QGridLayout;
    int n = 0;
    auto metti = [&](QPushButton *b) { cmd->addWidget(b, n / 3, n % 3); ++n; };
    auto *salva = bottone(u"cmdsalva"_s, u"Salva modifiche pezza"_s, f8);
    connect(salva, &QPushButton::clicked, this, [this] { cmdsalva_Click(); });
    metti(salva);
    auto *sblocca = comando(bottone(u"cmdSblocca"_s, u"Sblocca"_s, f8), &FrmStampaCart::cmdSblocca_Click);
    sblocca->hide();
    metti(sblocca);
    metti(comando(bottone(u"cmdNuovaPezza"_s, u"Nuova pezza"_s, f8), &FrmStampaCart::cmdNuovaPezza_Click));
    metti(comando(bottone(u"cmdSposta"_s, u"Sposta Dispo"_s, f8), &FrmStampaCart::cmdSposta_Click));
    metti(comando(bottone(u"cmdAssegnaPL"_s, u"Assegna a PL"_s, f8), &FrmStampaCart::cmdAssegnaPL_Click));
    metti(comando(bottone(u"cmdEliminaPL"_s, u"Elimina da PL"_s, f8), &FrmStampaCart::cmdEliminaPL_Click));
    metti(comando(bottone(u"cmdRinumera"_s, u"Rinumera"_s, f8), &FrmStampaCart::cmdRinumera_Click));
    auto *singolo = bottone(u"CmdStampaSingCart"_s, u"Stampa singolo cartellino"_s, f8);
    connect(singolo, &QPushButton::clicked, this, [this] { stampaSingola(0); });
    metti(singolo);
    auto *pdf = bottone(u"cmdstampacc"_s, u"Stampa pdf"_s, f8);
    connect(pdf, &QPushButton::clicked, this, [this] { stampaSingola(99); });
    metti(pdf);
    auto *mappa = bottone(u"StampaSingMap"_s, u"Stampa singola mappatura"_s, f8);
    connect(mappa, &QPushButton::clicked, this, [this] { stampaSingola(1); });
    metti(mappa);
    metti(comando(bottone(u"cmdStampaMap"_s, u"Stampa tutte le mappature"_s, f8), &FrmStampaCart::cmdStampaMap_Click));
    metti(comando(bottone(u"CmdStampaTutti"_s, u"Stampa tutti i cartellini"_s, f8),
                  &FrmStampaCart::CmdStampaTutti_Click));
    metti(comando(bottone(u"cmdDataLav"_s, u"Modifica data lavorazione"_s, f8), &FrmStampaCart::cmdDataLav_Click));
    auto *aggiungi = bottone(u"cmdAggiungiDifetto"_s, u"Aggiungi difetto"_s, f8);
    connect(aggiungi, &QPushButton::clicked, this, [this] { Frame4->setVisible(Frame4->isHidden()); });
    metti(aggiungi);
    g->addLayout(cmd, riga++, 0, 1, 8);
    l2->addWidget(f8, 3);

    auto *destra = new QVBoxLayout;
    destra->addWidget(new QLabel(u"Difetti:"_s, f2));
    listdif = new QListWidget(f2);
    listdif->setObjectName(u"listdif"_s);
    listdif->setFont(fisso);
    listdif->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(listdif, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { listdif_Click(listdif->row(i)); });
    destra->addWidget(listdif, 1);
    listLeg = new QListWidget(f2);
    listLeg->setObjectName(u"listLeg"_s);
    listLeg->setFont(fisso);
    listLeg->setMaximumHeight(listLeg->fontMetrics().height() * 4 + 8);
    destra->addWidget(listLeg);
    // The commands on the selected defects.
    auto *bulk = new QGridLayout;
    const std::pair<const char *, const char *> comandiDifetti[] = {
        {"cmdElimDifetto", "Elimina difetto"}, {"cmdDimezza", "Dimezza bonifici"},
        {"cmdNascondi", "Nascondi difetti"},   {"cmdSvela", "Svela difetti"},
        {"cmdInverti", "Inverti pezza"}};
    int nb = 0;
    for (const auto &[nome, testo] : comandiDifetti) {
        auto *b = bottone(QString::fromLatin1(nome), QString::fromUtf8(testo), f2);
        bulk->addWidget(b, nb / 3, nb % 3);
        ++nb;
    }
    connect(pulsante(u"cmdElimDifetto"_s), &QPushButton::clicked, this, [this] { cmdElimDifetto_Click(); });
    connect(pulsante(u"cmdDimezza"_s), &QPushButton::clicked, this, [this] { cmdDimezza_Click(); });
    connect(pulsante(u"cmdNascondi"_s), &QPushButton::clicked, this, [this] { cmdNascondi_Click(true); });
    connect(pulsante(u"cmdSvela"_s), &QPushButton::clicked, this, [this] { cmdNascondi_Click(false); });
    connect(pulsante(u"cmdInverti"_s), &QPushButton::clicked, this, [this] { cmdInverti_Click(); });
    destra->addLayout(bulk);
    // The defect entry: a row clicked is replaced, none current adds.
    Frame4 = new QGroupBox(u"Aggiungi difetto"_s, f2);
    Frame4->setObjectName(u"Frame4"_s);
    auto *l4 = new QGridLayout(Frame4);
    const std::pair<int, const char *> voce[] = {{150, "Cod."}, {151, "Dim."},    {152, "Da"},    {153, "A"},
                                                 {154, "Bon."}, {155, "Pos. da"}, {156, "Pos. a"}};
    int nv = 0;
    for (const auto &[indice, didascalia] : voce) {
        auto *lab = new QLabel(QString::fromUtf8(didascalia), Frame4);
        lab->setObjectName(u"lblCampo_%1"_s.arg(indice));
        l4->addWidget(lab, (nv / 4) * 2, nv % 4);
        l4->addWidget(campo(indice, Frame4, false), (nv / 4) * 2 + 1, nv % 4);
        ++nv;
    }
    chkNascosto = new QCheckBox(u"nascosto"_s, Frame4);
    chkNascosto->setObjectName(u"chkNascosto"_s);
    l4->addWidget(chkNascosto, 3, 3);
    l4->addWidget(comando(bottone(u"cmdNuovoDife"_s, u"Nuovo difetto"_s, Frame4), &FrmStampaCart::cmdNuovoDife_Click),
                  4, 0, 1, 2);
    l4->addWidget(comando(bottone(u"cmdAddDife"_s, u"conferma"_s, Frame4), &FrmStampaCart::cmdAddDife_Click), 4, 2, 1,
                  2);
    Frame4->hide();
    destra->addWidget(Frame4);
    auto *f5 = new QGroupBox(u"Stampa"_s, f2);
    f5->setObjectName(u"Frame5"_s);
    auto *l5 = new QVBoxLayout(f5);
    cmbLingua = new QComboBox(f5);
    cmbLingua->setObjectName(u"cmbLingua"_s);
    cmbLingua->addItems({u"Italiano"_s, u"Inglese"_s, u"Francese"_s, u"Tedesco"_s});
    cmbLingua->setCurrentIndex(-1);
    l5->addWidget(cmbLingua);
    cmbYarde = new QComboBox(f5);
    cmbYarde->setObjectName(u"cmbYarde"_s);
    cmbYarde->addItems({u"metri"_s, u"yards"_s});
    l5->addWidget(cmbYarde);
    for (int k = 0; k < 5; ++k) {
        auto *c = new QCheckBox(f5);
        c->setObjectName(u"chketic_%1"_s.arg(k));
        c->hide();
        m_chketic[size_t(k)] = c;
        l5->addWidget(c);
    }
    chkNoNote = new QCheckBox(u"Nascondi note"_s, f5);
    chkNoNote->setObjectName(u"chkNoNote"_s);
    l5->addWidget(chkNoNote);
    chkNoDifM = new QCheckBox(u"Mappatura senza difetti"_s, f5);
    chkNoDifM->setObjectName(u"chkNoDifM"_s);
    l5->addWidget(chkNoDifM);
    chRetro = new QCheckBox(u"Retro"_s, f5);
    chRetro->setObjectName(u"chRetro"_s);
    chRetro->hide();
    // The side shown in the defect list follows the box.
    connect(chRetro, &QCheckBox::toggled, this, [this] {
        if (m_pezza.trovata)
            caricaDifettiPezza();
    });
    l5->addWidget(chRetro);
    destra->addWidget(f5);
    l2->addLayout(destra, 2);
    l->addWidget(f2, 1);

    // Label fields the prints read but the screen does not show.
    for (int hidden : {49, 122})
        if (!m_campi.contains(hidden))
            campo(hidden, w, false)->hide();
    return w;
}

QWidget *FrmStampaCart::costruisciLista()
{
    auto *w = new QWidget(this);
    w->setObjectName(u"FrmLista"_s);
    auto *l = new QVBoxLayout(w);
    GridPezze = new QTableView(w);
    GridPezze->setObjectName(u"GridPezze"_s);
    m_grigliaVista = new GrigliaDerivata(this);
    m_grigliaVista->setSourceModel(m_griglia);
    GridPezze->setModel(m_grigliaVista);
    GridPezze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPezze->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPezze->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(GridPezze->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { GridPezze_HeaderClick(c); });
    connect(GridPezze->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (!m_caricando && i.isValid())
                    GridPezze_RigaCorrente(i.row());
            });
    connect(GridPezze, &QTableView::doubleClicked, this, [this] { mostraVista(0); });
    l->addWidget(GridPezze, 1);
    listpezzeDDT = new QListWidget(w);
    listpezzeDDT->setObjectName(u"listpezzeDDT"_s);
    listpezzeDDT->hide();

    auto *cmd = new QGridLayout;
    int n = 0;
    auto metti = [&](QPushButton *b) { cmd->addWidget(b, n / 5, n % 5); ++n; };
    auto *singolo = bottone(u"CmdStampaCart2"_s, u"Stampa singolo cartellino"_s, w);
    connect(singolo, &QPushButton::clicked, this, [this] { stampaSingola(0); });
    metti(singolo);
    auto *tutti = bottone(u"CmdStampaTutti2"_s, u"Stampa tutti i cartellini"_s, w);
    connect(tutti, &QPushButton::clicked, this, [this] { CmdStampaTutti_Click(); });
    metti(tutti);
    auto *mappa = bottone(u"StampaMap2"_s, u"Stampa mappatura"_s, w);
    connect(mappa, &QPushButton::clicked, this, [this] {
        if (!dialogoStampante || dialogoStampante())
            stampaSingola(1);
    });
    metti(mappa);
    auto *mappe = bottone(u"StampaMap3"_s, u"Stampa tutte le mappature"_s, w);
    connect(mappe, &QPushButton::clicked, this, [this] {
        if (!dialogoStampante || dialogoStampante())
            cmdStampaMap_Click();
    });
    metti(mappe);
    // The work order's defect list is a report layout: disabled until it is registered.
    QPushButton *difetti = FormRegistry::instance().hasLayout(u"ActDifeDispo"_s)
                               ? bottone(u"cmdStampaDife"_s, u"Stampa difetti dispo"_s, w)
                               : nonDisponibile(u"cmdStampaDife"_s, u"Stampa difetti dispo"_s, w);
    connect(difetti, &QPushButton::clicked, this, [this] { cmdStampaDife_Click(); });
    metti(difetti);
    auto listaComando = [this](QPushButton *b, void (FrmStampaCart::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        return b;
    };
    metti(listaComando(bottone(u"cmdMODIFICA"_s, u"Modifica pezze"_s, w), &FrmStampaCart::cmdMODIFICA_Click));
    metti(listaComando(bottone(u"cmdRicBon"_s, u"Ricalcola bonifici"_s, w), &FrmStampaCart::cmdRicBon_Click));
    metti(listaComando(bottone(u"cmdRicScelta"_s, u"Ricalcola scelte"_s, w), &FrmStampaCart::cmdRicScelta_Click));
    metti(listaComando(bottone(u"cmdCommAut"_s, u"Aggiungi commenti automatici"_s, w),
                       &FrmStampaCart::cmdCommAut_Click));
    auto *exp = bottone(u"cmdExp"_s, u"Esporta"_s, w);
    connect(exp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    metti(exp);
    auto *imp = bottone(u"cmdImp"_s, u"Importa"_s, w);
    connect(imp, &QPushButton::clicked, this, [this] { cmdImp_Click(); });
    metti(imp);
    auto *torna = bottone(u"cmdTornaric"_s, u"Affina la ricerca"_s, w);
    torna->hide();
    connect(torna, &QPushButton::clicked, this, [this] { cmdTornaric_Click(); });
    metti(torna);
    auto *pezza = bottone(u"cmdVediPezza"_s, u"Dati pezza"_s, w);
    connect(pezza, &QPushButton::clicked, this, [this] { mostraVista(0); });
    metti(pezza);
    l->addLayout(cmd);
    chkTuttePezze = new QCheckBox(u"Mostra anche pezze non chiuse"_s, w);
    chkTuttePezze->setObjectName(u"chkTuttePezze"_s);
    connect(chkTuttePezze, &QCheckBox::clicked, this, [this] { chkTuttePezze_Click(); });
    l->addWidget(chkTuttePezze);
    return w;
}

QWidget *FrmStampaCart::costruisciSelezione()
{
    auto *w = new QWidget(this);
    w->setObjectName(u"frmSelPL"_s);
    auto *l = new QGridLayout(w);

    auto *cli = new QGroupBox(u"Selezione cliente"_s, w);
    auto *lc = new QHBoxLayout(cli);
    lc->addWidget(new QLabel(u"Cliente"_s, cli));
    lc->addWidget(campo(115, cli, false));
    l->addWidget(cli, 0, 0);

    auto *disp = new QGroupBox(u"Selezione Diposizione"_s, w);
    auto *g = new QGridLayout(disp);
    auto coppia = [&](int riga, int da, const char *dd, int a, const char *da_, int indiceUguale) {
        g->addWidget(new QLabel(QString::fromUtf8(dd), disp), riga, 0);
        g->addWidget(campo(da, disp, false), riga, 1);
        if (indiceUguale > 0) {
            auto *u = bottone(u"cmdUgualeDispo_%1"_s.arg(indiceUguale), u"="_s, disp);
            u->setFixedWidth(u->fontMetrics().horizontalAdvance(u"..."_s) + 16);
            connect(u, &QPushButton::clicked, this, [this, indiceUguale] { cmdUgualeDispo_Click(indiceUguale); });
            g->addWidget(u, riga, 2);
        }
        g->addWidget(new QLabel(QString::fromUtf8(da_), disp), riga, 3);
        g->addWidget(campo(a, disp, false), riga, 4);
    };
    coppia(0, 119, "Da Disposizione n.", 120, "A Disposizione n.", 1);
    coppia(1, 118, "Da Pezza Numero", 117, "A Pezza Numero", 2);
    coppia(2, 121, "Da Data", 122, "A Data", 0);
    txtCampo(119)->setText(u"00000000"_s);
    txtCampo(120)->setText(u"ZZZZZZZZ"_s);
    txtCampo(118)->setText(u"0"_s);
    txtCampo(117)->setText(u"9999999"_s);
    txtCampo(121)->setText(u"01/01/2000"_s);
    chkMulti = new QCheckBox(u"Selezione disposizioni"_s, disp);
    chkMulti->setObjectName(u"cmdMulti"_s);
    g->addWidget(chkMulti, 3, 0, 1, 2);
    auto *multi = new QWidget(disp);
    multi->setObjectName(u"frmMultiDispo"_s);
    auto *lm = new QHBoxLayout(multi);
    lm->addWidget(new QLabel(u"Dispo:"_s, multi));
    QLineEdit *voce = campo(116, multi, false);
    voce->setText(u"00000000"_s);
    voce->installEventFilter(this);
    lm->addWidget(voce);
    lstDispo = new QListWidget(multi);
    lstDispo->setObjectName(u"lstDispo"_s);
    lm->addWidget(lstDispo);
    multi->hide();
    connect(chkMulti, &QCheckBox::toggled, multi, &QWidget::setVisible);
    g->addWidget(multi, 4, 0, 1, 5);
    chkNonStamp = new QCheckBox(u"includi pezze non chiuse"_s, disp);
    chkNonStamp->setObjectName(u"chkNonStamp"_s);
    g->addWidget(chkNonStamp, 5, 0, 1, 3);
    l->addWidget(disp, 1, 0);

    auto *st = new QGroupBox(u"Stato Disposizioni (salvo stampe specifiche)"_s, w);
    auto *ls = new QVBoxLayout(st);
    const char *stati[] = {"Tutte le disposizioni", "Solo le disposizioni aperte", "Spedite", "Visitate",
                           "le Aperte e le Visitate"};
    for (int i = 0; i < 5; ++i) {
        optStatoDispo[size_t(i)] = new QRadioButton(QString::fromUtf8(stati[i]), st);
        optStatoDispo[size_t(i)]->setObjectName(u"optStatoDispo_%1"_s.arg(i));
        ls->addWidget(optStatoDispo[size_t(i)]);
    }
    optStatoDispo[4]->setChecked(true);
    l->addWidget(st, 0, 1, 2, 1);

    auto *art = new QGroupBox(u"Selezione articolo"_s, w);
    auto *la = new QHBoxLayout(art);
    const std::pair<int, const char *> articolo[] = {{123, "Articolo"}, {124, "Disegno"}, {125, "Variante"}};
    for (const auto &[n, d] : articolo) {
        la->addWidget(new QLabel(QString::fromUtf8(d), art));
        la->addWidget(campo(n, art, false));
    }
    l->addWidget(art, 2, 0, 1, 2);
    auto *cerca = bottone(u"cmdCercaPL"_s, u"Cerca"_s, w);
    connect(cerca, &QPushButton::clicked, this, [this] { cmdCercaPL_Click(); });
    l->addWidget(cerca, 3, 1);
    l->setRowStretch(4, 1);
    return w;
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
        attiva();
        if (m_chiudi)
            QMetaObject::invokeMethod(this, [this] { accept(); }, Qt::QueuedConnection);
    }
}

void FrmStampaCart::attiva()
{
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
        Query q(mainConnection());
        if (q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {numero})
            && q.next()) {
            txtCampo(0)->setText(NullInTesto(q.value(0)).trimmed());
            const DbValue progressivo = q.value(1);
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
    if (!m_dispo.psp.isEmpty() && lblCampo14)
        lblCampo14->setText(m_imp.didascalia14(m_dispo.psp));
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
    m_record.clear();
    m_ricerca = false;
    pulsante(u"cmdTornaric"_s)->hide();
    chkTuttePezze->show();
    for (const char *n : {"CmdStampaCart2", "CmdStampaTutti2", "StampaMap2", "StampaMap3", "cmdExp", "cmdImp",
                          "cmdRicBon", "cmdRicScelta", "cmdCommAut"})
        pulsante(QString::fromLatin1(n))->show();

    const bool generale = m_imp.generale();
    m_dispo = caricaDispo(txtCampo(0)->text(), m_ordine, chkTuttePezze->isChecked(), generale,
                          nomeLayout ? nomeLayout : nomeLayoutDaFile());
    m_dispoCaricata = txtCampo(0)->text().trimmed();
    for (auto it = m_dispo.campiDispo.cbegin(); it != m_dispo.campiDispo.cend(); ++it)
        txtCampo(it.key())->setText(it.value());
    m_caricando = false;

    using E = CaricamentoDispo::Esito;
    switch (m_dispo.esito) {
    case E::DispoAssente:
        msgBox(m_dispo.messaggio);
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
    static_cast<GrigliaDerivata *>(m_grigliaVista)->imposta(true, m_dispo.norma);
    if (!generale)
        GridPezze->hideColumn(2);
    else
        GridPezze->showColumn(2);
    GridPezze->hideColumn(10);
    for (const DbValue &n : m_dispo.numeri)
        ListPezze->addItem(testoNumero(n));
    m_caricando = false;
    if (m_dispo.esito == E::ClienteAssente || m_dispo.esito == E::NormaAssente) {
        msgBox(m_dispo.messaggio);
        return;
    }
    if (cmbLingua->currentIndex() < 0)
        cmbLingua->setCurrentIndex(m_dispo.lingua);
    cmbYarde->setCurrentIndex(m_dispo.yarde ? 1 : 0);
    for (int k = 0; k < 5; ++k) {
        const SlotEtichetta &s = m_dispo.slot[size_t(k)];
        m_chketic[size_t(k)]->setText(s.caption);
        m_chketic[size_t(k)]->setVisible(s.visibile);
        m_chketic[size_t(k)]->setChecked(s.spuntato);
    }
    frmNoChiuse->setVisible(m_dispo.nonChiuse);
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
    mostraPezza(pieces::caricaPezza(contestoDi(*this, dispo), dispo, voce));
}

void FrmStampaCart::mostraPezza(const PezzaCaricata &p)
{
    if (!p.trovata)
        return;
    m_pezza = p;
    m_record = p.riga;
    m_gestoreCampi->nuovaPezzaScelta();
    const QHash<int, QString> testi = testiCampiPezza(p.riga);
    for (auto it = testi.cbegin(); it != testi.cend(); ++it)
        if (QLineEdit *e = txtCampo(it.key()))
            e->setText(it.value());
    txtFTnum->setText(NullInTesto(p.campo(u"KQ02_FATNUM"_s)));
    txtFTdata->setText(NullInTesto(p.campo(u"KQ02_FATDAT"_s)));
    chksosp->setChecked(p.stampata);
    chkaccettata->setChecked(NullInIntero(p.campo(u"KQ02_ACCETTATA"_s)) != 0);
    // What the piece's values show besides themselves: the grade in the
    // norm's notation, the note spelled out, the two width pairs.
    for (int indice : {17, 21, 18, 28})
        m_gestoreCampi->cambiato(indice);
    bloccaCampi(false);
    abilitaComandiPezza(true);
    // A delivered and invoiced piece: no commands that change it without the right.
    for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva"})
        pulsante(QString::fromLatin1(n))->setVisible(p.operazioniVisibili);
    // The single deletion stays hidden over a selection's result as well.
    pulsante(u"cmdDelPezze"_s)->setVisible(p.operazioniVisibili && !m_ricerca);
    pulsante(u"cmdSblocca"_s)->setVisible(sceltaBloccata(txtCampo(17)->text()));
    if (!chRetro->isHidden()) {
        const bool retro = retroDaAprire(m_pezza.dispo, m_pezza.progressivo, chRetro->isChecked(),
                                         contestoDi(*this, m_pezza.dispo).connessione);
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

void FrmStampaCart::selezionaVoce(const Amount &voce)
{
    for (int i = 0; i < ListPezze->count(); ++i)
        if (NullInValuta(DbValue(ListPezze->item(i)->text())) == voce) {
            if (ListPezze->currentRow() == i)
                ListPezze_Click(i);
            else
                ListPezze->setCurrentRow(i);
            return;
        }
}

void FrmStampaCart::ListPezze_Click(int riga)
{
    if (riga < 0 || riga >= ListPezze->count())
        return;
    caricaPezza(txtCampo(0)->text().trimmed(), NullInValuta(DbValue(ListPezze->item(riga)->text())));
}

void FrmStampaCart::GridPezze_HeaderClick(int colonna)
{
    if (m_ricerca)
        return;
    m_ordine = colonna;
    cmdTrovaDispo_Click();
}

void FrmStampaCart::GridPezze_RigaCorrente(int riga)
{
    if (riga < 0 || riga >= m_griglia->rowCount())
        return;
    if (m_ricerca) {
        // A result line of the selection: its own work order, with its
        // customer, norm, language, units and label slots, then the piece.
        const QString linea = rigaRisultato(*m_griglia, riga);
        const PezzaTrovata t = apriPezzaTrovata(contestoDi(*this, dispoDellaRiga(linea)), linea);
        using E = PezzaTrovata::Esito;
        if (t.esito == E::DispoInesistente || t.esito == E::ErroreDatabase)
            return;
        txtCampo(0)->setText(t.dispo);
        txtCampo(0)->setEnabled(false);
        pulsante(u"cmdRicerca"_s)->hide();
        m_dispo.scheda = t.scheda;
        m_dispo.campiDispo = testiCampiDispo(t.scheda);
        for (auto it = m_dispo.campiDispo.cbegin(); it != m_dispo.campiDispo.cend(); ++it)
            txtCampo(it.key())->setText(it.value());
        if (t.esito == E::ClienteInesistente)
            return;
        if (t.lingua >= 0)
            cmbLingua->setCurrentIndex(t.lingua);
        else if (cmbLingua->currentIndex() < 0)
            cmbLingua->setCurrentIndex(0);
        cmbYarde->setCurrentIndex(t.yarde);
        if (t.esito == E::NormaInesistente)
            return;
        m_dispo.norma = NullInTesto(t.scheda.value(u"KQ01_NORMA"_s));
        m_dispo.rigaNorma = leggiRigaNorma(m_dispo.norma, contestoDi(*this, t.dispo).connessione);
        m_dispo.psp = NullInTesto(m_dispo.rigaNorma.value(u"KQ11_PSP"_s));
        m_dispo.slot = t.slot;
        for (int k = 0; k < 5; ++k) {
            m_chketic[size_t(k)]->setText(t.slot[size_t(k)].caption);
            m_chketic[size_t(k)]->setVisible(t.slot[size_t(k)].visibile);
            m_chketic[size_t(k)]->setChecked(t.slot[size_t(k)].spuntato);
        }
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
                                      : frmZTricerca::Apri(richiestaRicercaDispo(StatoDispo::Aperte, {}));
    if (scelta.trimmed().isEmpty())
        return;
    txtCampo(0)->setText(scelta.trimmed());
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
    f.listaDispoAttiva = chkMulti->isChecked();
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
    static_cast<GrigliaDerivata *>(m_grigliaVista)->imposta(false, {});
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
    GridPezze->showColumn(2);
    GridPezze->showColumn(10);
    GridPezze->show();
    // The list-level commands act on one work order: not on a search result.
    for (const char *n : {"CmdStampaCart2", "CmdStampaTutti2", "StampaMap2", "StampaMap3", "cmdExp", "cmdImp",
                          "cmdRicBon", "cmdRicScelta", "cmdCommAut"})
        pulsante(QString::fromLatin1(n))->hide();
    // A new piece needs one work order shown: not again while the form stays open.
    pulsante(u"cmdNuovaPezza"_s)->hide();
    chkTuttePezze->hide();
    pulsante(u"cmdTornaric"_s)->show();
    pulsante(u"cmdDelPezze"_s)->hide();
    mostraVista(1);
    // The first page shows now; the pieces are counted in the background.
    m_griglia->contaInDisparte();
    stato(testoPezzeTrovate(*m_griglia));
    lblStatus->setProperty("conteggio", !m_griglia->conteggioCompleto());
}

// ------------------------------------------------------------ invoice boxes

void FrmStampaCart::txtFTdata_DblClick()
{
    if (msgBox(u"Sei sicuro di voler modificare la data fattura?"_s, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    const QString scelta = frmSelezionaData::CercaStr(txtFTdata->text());
    const QDate d = QDate::fromString(scelta.trimmed(), u"dd/MM/yyyy"_s);
    // No day chosen on an empty box: the box stays empty.
    if (d.isValid())
        txtFTdata->setText(d.toString(u"dd/MM/yyyy"_s));
}

void FrmStampaCart::txtFTnum_DblClick()
{
    if (msgBox(u"Sei sicuro di voler modificare il numero di fattura?"_s, Buttons::YesNo, Icon::Question)
        != Answer::Yes)
        return;
    const std::optional<QString> numero = PromptService::current().input(u"Inserisci il nuovo numero"_s);
    txtFTnum->setText(numero.value_or(QString()));
}

bool FrmStampaCart::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == txtFTdata) {
            txtFTdata_DblClick();
            return true;
        }
        if (o == txtFTnum) {
            txtFTnum_DblClick();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && o == txtCampo(116)
        && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter)) {
        lstDispo->addItem(txtCampo(116)->text());
        txtCampo(116)->clear();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------ piece commands

QList<Amount> FrmStampaCart::vociSelezionate() const
{
    QList<Amount> v;
    for (int i = 0; i < listpezzesposta->count(); ++i)
        if (listpezzesposta->item(i)->isSelected())
            v << NullInValuta(DbValue(listpezzesposta->item(i)->text()));
    return v;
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
    lblSPOSTA->hide();
    listpezzesposta->hide();
    pulsante(u"cmdSpostaTutte"_s)->setText(u"Sposta pezze"_s);
    pulsante(u"cmdDuplica"_s)->setText(u"Duplica pezze"_s);
    pulsante(u"cmdEliminaMultipli"_s)->setText(u"Elimina pezze"_s);
}

bool FrmStampaCart::armaOConferma(const QString &nome, const QString &domandaArma, const QString &avviso,
                                  const QString &conferma, const QString &didascaliaArmata, const QString &didascalia)
{
    Q_UNUSED(didascalia);
    if (lblSPOSTA->isHidden()) {
        if (msgBox(domandaArma, Buttons::YesNo, Icon::Question) != Answer::Yes)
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
    if (msgBox(conferma, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    return true;
}

void FrmStampaCart::dopoOperazione(const RisultatoOperazione &r)
{
    if (r.esito == EsitoOperazione::Eseguita || r.esito == EsitoOperazione::NonRiuscita) {
        const int riga = ListPezze->currentRow();
        cmdTrovaDispo_Click();
        if (riga > 0 && riga < ListPezze->count())
            ListPezze->setCurrentRow(riga);
    }
    switch (r.esito) {
    case EsitoOperazione::Eseguita: stato(u"Pezze aggiornate: %1"_s.arg(r.pezze)); break;
    case EsitoOperazione::Rifiutata: stato(u"Operazione rifiutata"_s); break;
    case EsitoOperazione::Annullata: stato(u"Operazione annullata"_s); break;
    case EsitoOperazione::NonRiuscita: stato(u"Operazione non riuscita: nulla è stato modificato"_s); break;
    }
}

// The commands on the piece shown act on its own work order (after a
// selection search, the row's), those on the list on the loaded one.
ContestoOperazioni contestoDi(const FrmStampaCart &f, const QString &dispo)
{
    return f.contesto ? f.contesto(dispo) : contestoOperazioni(dispo);
}

// The commands on the piece shown act on that piece as it was loaded.
ContestoOperazioni contestoPezzaMostrata(const FrmStampaCart &f, const PezzaCaricata &p)
{
    ContestoOperazioni c = contestoDi(f, p.dispo);
    c.numeroCaricato = p.numero;
    return c;
}

void FrmStampaCart::cmdSposta_Click()
{
    if (!m_pezza.trovata)
        return;
    const Amount voce = voceMostrata();
    dopoOperazione(spostaPezzeUfficio(contestoPezzaMostrata(*this, m_pezza), {voce}, ModoOperazione::Singola));
}

void FrmStampaCart::cmdSpostaTutte_Click()
{
    if (!armaOConferma(u"cmdSpostaTutte"_s, u"Sei sicuro di voler spostare le pezze in un'altra disposizione?"_s,
                       u"Seleziona le pezze da spostare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA SPOSTAMENTO-"_s,
                       u"Confermi lo spostamento delle pezze selezionate in un'altra disposizione?"_s,
                       u"conferma spostamento "_s, u"Sposta pezze"_s))
        return;
    const QList<Amount> voci = vociSelezionate();
    disarma();
    dopoOperazione(spostaPezzeUfficio(contestoDi(*this, m_dispoCaricata), voci, ModoOperazione::Multipla));
}

void FrmStampaCart::cmdDuplica_Click()
{
    if (!armaOConferma(u"cmdDuplica"_s, u"Sei sicuro di voler duplicare le pezze in un'altra disposizione?"_s,
                       u"Seleziona le pezze da duplicare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA DUPLICAZIONE-"_s,
                       u"Confermi la duplicazione delle pezze selezionate in un'altra disposizione?"_s,
                       u"conferma duplicazione "_s, u"Duplica pezze"_s))
        return;
    const QList<Amount> voci = vociSelezionate();
    disarma();
    dopoOperazione(duplicaPezze(contestoDi(*this, m_dispoCaricata), voci));
}

void FrmStampaCart::cmdDelPezze_Click()
{
    if (!m_pezza.trovata)
        return;
    const Amount voce = voceMostrata();
    dopoOperazione(eliminaPezze(contestoPezzaMostrata(*this, m_pezza), {voce}));
}

void FrmStampaCart::cmdEliminaMultipli_Click()
{
    if (!armaOConferma(u"cmdEliminaMultipli"_s, u"Sei sicuro di voler eliminare le pezze?"_s,
                       u"Seleziona le pezze da eliminare e, una volta completata la selezione, premi il bottone "
                       u"-CONFERMA ELIMINAZIONE-"_s,
                       u"Confermi l'eliminazione delle pezze selezionate?"_s, u"conferma eliminazione "_s,
                       u"Elimina pezze"_s))
        return;
    const QList<Amount> voci = vociSelezionate();
    disarma();
    ProfiloElimina profilo;
    profilo.modo = ModoOperazione::Multipla;
    dopoOperazione(eliminaPezze(contestoDi(*this, m_dispoCaricata), voci, profilo));
}

void FrmStampaCart::cmdAssegnaPL_Click()
{
    if (!m_pezza.trovata)
        return;
    dopoOperazione(assegnaPL(contestoPezzaMostrata(*this, m_pezza),
                             voceMostrata()));
}

void FrmStampaCart::cmdEliminaPL_Click()
{
    if (!m_pezza.trovata)
        return;
    dopoOperazione(eliminaDaPL(contestoPezzaMostrata(*this, m_pezza),
                               voceMostrata()));
}

void FrmStampaCart::cmdRinumera_Click()
{
    if (!m_pezza.trovata)
        return;
    dopoOperazione(rinumeraPezza(contestoPezzaMostrata(*this, m_pezza),
                                 voceMostrata()));
}

void FrmStampaCart::cmdRinumeraTutte_Click()
{
    if (m_dispoCaricata.isEmpty())
        return;
    dopoOperazione(rinumeraPezze(contestoDi(*this, m_dispoCaricata), vociTutte()));
}

// ------------------------------------------------------------ exchange pair

void FrmStampaCart::cmdExp_Click()
{
    if (m_dispoCaricata.isEmpty() || m_dispo.progressivi.isEmpty())
        return;
    QList<scambiopezze::PezzaElencata> elenco;
    for (const DbValue &p : m_dispo.progressivi)
        elenco << scambiopezze::PezzaElencata{m_dispoCaricata, NullInValuta(p)};
    const scambiopezze::Esito e = scambiopezze::esporta(mainConnection(), m_dispoCaricata, elenco);
    QString testo = e.messaggio;
    if (!e.dettagli.isEmpty())
        testo += u"\n"_s + e.dettagli.join(u'\n');
    msgBox(testo, Buttons::Ok, e.ok ? Icon::Information : Icon::Warning);
    stato(e.messaggio);
}

void FrmStampaCart::cmdImp_Click()
{
    if (m_dispoCaricata.isEmpty())
        return;
    const QString file = PromptService::current().openFile(u"Importa"_s, esportazione::cartellaExport(),
                                                            u"File di scambio (*p.txt *d.txt)"_s);
    if (file.isEmpty())
        return;
    const scambiopezze::Esito e =
        scambiopezze::importa(mainConnection(), m_dispoCaricata, file, scambiopezze::numerazioneGenerale());
    QString testo = e.messaggio;
    if (!e.dettagli.isEmpty())
        testo += u"\n"_s + e.dettagli.join(u'\n');
    msgBox(testo, Buttons::Ok, e.ok ? Icon::Information : Icon::Warning);
    stato(e.messaggio);
    if (e.ok)
        cmdTrovaDispo_Click();
}

// ------------------------------------------------------------ prints

RichiestaRistampa FrmStampaCart::richiesta(int index) const
{
    RichiestaRistampa r;
    r.dispo = m_pezza.dispo;
    r.progressivo = m_pezza.progressivo;
    r.index = index;
    r.sospesa = chksosp->isChecked();
    r.qvd = lblQvd->text() == u"O";
    r.lblstato = m_apertura.modo == ModoApertura::QAXscelta ? u"QAXscelta"_s : QString();
    r.mappaSenzaDifetti = chkNoDifM->isChecked();
    r.lingua = cmbLingua->currentIndex();
    r.yarde = cmbYarde->currentIndex() == 1;
    for (int k = 0; k < 5; ++k) {
        r.spuntati[size_t(k)] = m_chketic[size_t(k)]->isChecked();
        r.visibili[size_t(k)] = !m_chketic[size_t(k)]->isHidden();
    }
    return r;
}

void FrmStampaCart::inviaStampante(const QString &chiave, const std::vector<draw::Page> &pagine)
{
    if (!chiave.isEmpty())
        StampanteDaIni(chiave);
    // As the station's labels: the printer, or a PDF in the PDF folder when
    // zerirad.ini names one or no printer is installed.
    labels::LabelOutput uscita =
        labels::LabelOutput::perStazione(QString(), chiave.isEmpty() ? u"Cartellino"_s : chiave);
    const bool ok = uscita.esegui([&](labels::PrinterObject &p) {
        for (size_t i = 0; i < pagine.size(); ++i) {
            if (i == 0)
                p.beginPage();
            else
                p.newPage();
            for (const draw::Item &item : pagine[i].items)
                p.canvas().draw(item);
        }
    });
    if (!ok)
        msgBox(uscita.errore());
    else if (uscita.tipo() == labels::LabelOutput::Tipo::Pdf && QFileInfo::exists(uscita.file()))
        stato(u"Etichetta salvata in "_s + QDir::toNativeSeparators(uscita.file()));
}

void FrmStampaCart::invia(const QString &chiave, DocumentoStampa &d)
{
    d.superficie->endDoc();
    if (!d.tela->pages().empty()) {
        if (inviaDocumento)
            inviaDocumento(chiave, d.tela->pages());
        else
            inviaStampante(chiave, d.tela->pages());
    }
}

labels::PrinterObject *FrmStampaCart::superficie(const QString &chiave)
{
    if (!m_documenti)
        m_documenti = std::make_unique<Documenti>();
    auto it = m_documenti->perChiave.find(chiave);
    if (it != m_documenti->perChiave.end() && it->second.superficie->ended()) {
        // The run ended that document: it goes now, the next label opens another.
        invia(chiave, it->second);
        m_documenti->perChiave.erase(it);
        it = m_documenti->perChiave.end();
    }
    if (it == m_documenti->perChiave.end()) {
        DocumentoStampa d;
        d.tela = std::make_unique<draw::RecordingCanvas>();
        d.superficie = std::make_unique<labels::PrinterObject>(*d.tela);
        it = m_documenti->perChiave.emplace(chiave, std::move(d)).first;
    }
    return it->second.superficie.get();
}

void FrmStampaCart::fineDocumento()
{
    if (!m_documenti)
        return;
    for (auto &[chiave, d] : m_documenti->perChiave)
        invia(chiave, d);
    m_documenti.reset();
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
        a.superficie = [this](const QString &chiave) { return superficie(chiave); };
        RistampaEtichette run(a, mainConnection());
        e = run.esegui(r);
    }
    if (!e.ok)
        msgBox(e.messaggio);
    else
        stato(u"Stampa eseguita"_s);
    return e;
}

void FrmStampaCart::stampaSingola(int index)
{
    CmdStampaCart_Click(index);
    fineDocumento();
}

void FrmStampaCart::CmdStampaTutti_Click()
{
    if (msgBox(u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s, Buttons::YesNo,
               Icon::Question)
        != Answer::Yes)
        return;
    const int righe = ListPezze->count();
    for (int i = 0; i < righe; ++i) {
        ListPezze->setCurrentRow(i);
        stampaSingola(0);
    }
}

void FrmStampaCart::cmdStampaMap_Click()
{
    // One document, a page per piece, in list order.
    const int righe = ListPezze->count();
    for (int i = 0; i < righe; ++i) {
        ListPezze->setCurrentRow(i);
        CmdStampaCart_Click(1);
        if (i == ListPezze->count() - 1)
            fineDocumento();
        else if (m_documenti)
            for (auto &[chiave, d] : m_documenti->perChiave)
                if (chiave.isEmpty())
                    d.superficie->newPage();
    }
    fineDocumento();
}

void FrmStampaCart::cmdStampaDife_Click()
{
    // The one defect list of a work order, with its total gross metres.
    pieces::stampaDifettiDispo(txtCampo(0)->text(), uscitaReport, mainConnection(), true);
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
    const PezzaCercata c =
        cercaPezza(contestoDi(*this, m_dispoCaricata), chkTuttePezze->isChecked(), scegliPezza);
    if (c.esito == PezzaCercata::Esito::Annullata)
        return;
    if (c.esito == PezzaCercata::Esito::Inesistente) {
        listdif->clear();
        listLeg->clear();
        return;
    }
    txtCampo(0)->setText(c.dispo);
    cmdTrovaDispo_Click();
    if (c.elencata)
        selezionaVoce(c.voce);
    else
        caricaPezza(c.dispo, c.voce); // shown all the same: the notice told why the list lacks it
}

void FrmStampaCart::chkTuttePezze_Click()
{
    // A question answered No unticks the box again; the list is reloaded either way.
    chkTuttePezze->setChecked(confermaTuttePezze(chkTuttePezze->isChecked()));
    if (!m_ricerca)
        cmdTrovaDispo_Click();
}

void FrmStampaCart::cmdNuovaPezza_Click()
{
    ContestoOperazioni ctx = contestoDi(*this, m_dispoCaricata);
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
static bool salvaPrimaDi(FrmStampaCart &f)
{
    return !f.modifichePendenti() || f.cmdsalva_Click();
}

void FrmStampaCart::cmdKalvio_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi(*this))
        return;
    const Amount voce = voceMostrata();
    const EsitoKalvio e = kalvioPezza(contestoDi(*this, m_pezza.dispo), voce);
    if (e.esito == EsitoOperazione::Eseguita || e.esito == EsitoOperazione::NonRiuscita) {
        cmdTrovaDispo_Click();
        selezionaVoce(voce);
    }
    if (e.esito == EsitoOperazione::Eseguita)
        stato(u"Matricola assegnata"_s);
}

void FrmStampaCart::cmdKalvioAuto_Click()
{
    if (m_dispoCaricata.isEmpty() || !salvaPrimaDi(*this))
        return;
    const EsitoKalvio e = kalvioAssegna(contestoDi(*this, m_dispoCaricata), vociTutte());
    if (e.esito == EsitoOperazione::Eseguita || e.esito == EsitoOperazione::NonRiuscita)
        cmdTrovaDispo_Click();
    if (e.esito == EsitoOperazione::Eseguita)
        stato(u"Matricole assegnate: %1"_s.arg(e.pezze));
}

void FrmStampaCart::cmdKalviocrea_Click()
{
    if (m_dispoCaricata.isEmpty() || !salvaPrimaDi(*this))
        return;
    const EsitoKalvio e = kalvioCrea(contestoDi(*this, m_dispoCaricata));
    if (e.esito == EsitoOperazione::Eseguita) {
        // The new pieces are open: listed with every piece.
        chkTuttePezze->setChecked(true);
        cmdTrovaDispo_Click();
        stato(u"Pezze create: %1"_s.arg(e.pezze));
    } else if (e.esito == EsitoOperazione::NonRiuscita) {
        cmdTrovaDispo_Click();
    }
}

void FrmStampaCart::cmdDataLav_Click()
{
    if (m_dispoCaricata.isEmpty() && !m_pezza.trovata)
        return;
    const std::optional<Amount> voce = m_pezza.trovata ? std::optional<Amount>(voceMostrata()) : std::nullopt;
    const QString dispo = m_pezza.trovata ? m_pezza.dispo : m_dispoCaricata;
    dopoOperazione(cambiaDataLavorazione(contestoDi(*this, dispo), voce, m_ricerca ? QList<Amount>() : vociTutte()));
}

// ------------------------------------------------------------ fields and save

VistaCampiUfficio FrmStampaCart::vistaCampi()
{
    VistaCampiUfficio v;
    v.testo = [this](int i) {
        const QLineEdit *e = txtCampo(i);
        return e ? e->text() : QString();
    };
    v.imposta = [this](int i, const QString &t) {
        if (QLineEdit *e = txtCampo(i))
            e->setText(t);
        const QString col = colonnaCampoPezza(i);
        if (!col.isEmpty() && !(i == 54 && m_gestoreCampi && m_gestoreCampi->puntiStaccati()))
            m_record.insert(col.toUpper(), DbValue(t));
    };
    v.colonnaPezza = [this](const QString &c) { return m_record.value(c.toUpper()); };
    v.impostaColonnaPezza = [this](const QString &c, const DbValue &valore) {
        m_record.insert(c.toUpper(), valore);
        for (const CampoPezza &cp : campiPezza())
            if (QString::fromLatin1(cp.colonna).compare(c, Qt::CaseInsensitive) == 0)
                if (QLineEdit *e = txtCampo(cp.indice))
                    e->setText(NullInTesto(valore));
    };
    v.colonnaDispo = [this](const QString &c) { return m_dispo.scheda.value(c.toUpper()); };
    v.colonnaNorma = [this](const QString &c) { return m_dispo.rigaNorma.value(c.toUpper()); };
    v.descrizioneCliente = [this](const QString &t) { stato(t); };
    v.nota = [this](const QString &t) { lblnote->setText(t); };
    v.didascalie = [this](const DidascalieVoce &d) {
        const std::pair<int, QString> testi[] = {{151, d.dim},  {152, d.da},  {153, d.a},
                                                 {155, d.posDa}, {156, d.posA}, {154, d.bon}};
        for (const auto &[indice, testo] : testi)
            if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(indice)))
                lab->setText(testo);
    };
    v.aggiungiDispo = [this](const QString &t) { lstDispo->addItem(t); };
    return v;
}

void FrmStampaCart::txtCampo_Change(int indice)
{
    if (m_caricando)
        return;
    const QString col = colonnaCampoPezza(indice);
    if (m_pezza.trovata && !col.isEmpty())
        m_record.insert(col.toUpper(), DbValue(txtCampo(indice)->text()));
    m_gestoreCampi->cambiato(indice);
}

void FrmStampaCart::txtCampo_LostFocus(int indice)
{
    m_gestoreCampi->valida(indice);
    const int fuoco = m_gestoreCampi->lascia(indice);
    if (fuoco != kUfficioFuocoNessuno)
        if (QLineEdit *e = txtCampo(fuoco))
            e->setFocus();
}

bool FrmStampaCart::modifichePendenti() const
{
    if (!m_pezza.trovata)
        return false;
    if (txtFTnum->text() != NullInTesto(m_pezza.campo(u"KQ02_FATNUM"_s))
        || txtFTdata->text() != NullInTesto(m_pezza.campo(u"KQ02_FATDAT"_s)))
        return true;
    const QHash<int, QString> caricati = testiCampiPezza(m_pezza.riga);
    for (auto it = caricati.cbegin(); it != caricati.cend(); ++it)
        if (const QLineEdit *e = txtCampo(it.key()); e && !e->isReadOnly() && e->text() != it.value())
            return true;
    return false;
}

ContestoPezza FrmStampaCart::contestoPezza() const
{
    ContestoPezza c;
    c.connessione = contestoDi(*this, m_pezza.dispo).connessione;
    c.dispo = m_pezza.dispo;
    c.progressivo = m_pezza.progressivo;
    c.numero = m_pezza.numero;
    c.versione = versionePezza(m_pezza.campo(colonnaVersionePezza()));
    return c;
}

std::optional<RecordValues> FrmStampaCart::valoriDaSalvare(QString *errore) const
{
    // The fields bound to the piece as they stand; the keys and the fields
    // kept read-only are not the save's to write.
    QList<std::pair<QString, QString>> testi;
    QHash<QString, QString> didascalie;
    QSet<QString> scritte;
    for (const CampoPezza &c : campiPezza()) {
        const QLineEdit *e = txtCampo(c.indice);
        const QString col = QString::fromLatin1(c.colonna);
        if (!e || e->isReadOnly() || c.indice == 10 || scritte.contains(col.toUpper()))
            continue;
        if (c.indice == 54 && m_gestoreCampi->puntiStaccati())
            continue; // 54 shows the points computed, no longer the stored column
        // Two fields of one column: the one the settings show.
        if ((c.indice >= 701 && c.indice <= 704 && !m_imp.sartena())
            || ((c.indice == 57 || c.indice == 235) && m_imp.sartena()))
            continue;
        scritte.insert(col.toUpper());
        testi.append({col, e->text()});
        if (auto *lab = findChild<QLabel *>(u"lblCampo_%1"_s.arg(c.indice)))
            didascalie.insert(col, lab->text());
    }
    testi.append({u"KQ02_FATNUM"_s, txtFTnum->text()});
    testi.append({u"KQ02_FATDAT"_s, txtFTdata->text()});
    didascalie.insert(u"KQ02_FATNUM"_s, u"Numero fattura"_s);
    didascalie.insert(u"KQ02_FATDAT"_s, u"Data fattura"_s);
    scritte << u"KQ02_FATNUM"_s << u"KQ02_FATDAT"_s;
    std::optional<RecordValues> v = valoriPezzaDaTesti(testi, didascalie, errore);
    if (!v)
        return v;
    // The columns the field rules computed that no field shows.
    for (auto it = m_record.cbegin(); it != m_record.cend(); ++it)
        if (!scritte.contains(it.key()) && !(it.value() == m_pezza.riga.value(it.key())))
            v->append({it.key(), it.value()});
    const bool accettata = chkaccettata->isChecked();
    if (accettata != (NullInIntero(m_pezza.campo(u"KQ02_ACCETTATA"_s)) != 0))
        v->append({u"KQ02_ACCETTATA"_s, DbValue(accettata ? 1 : 0)});
    return v;
}

bool FrmStampaCart::cmdsalva_Click()
{
    if (!m_pezza.trovata)
        return false;
    // A delivered and invoiced piece is saved only where the right is given
    // (its save button is hidden): not by the commands that save first either.
    if (!m_pezza.operazioniVisibili) {
        msgBox(u"La pezza è fatturata e consegnata: le modifiche non possono essere salvate."_s);
        return false;
    }
    QString errore;
    const std::optional<RecordValues> valori = valoriDaSalvare(&errore);
    if (!valori) {
        msgBox(errore);
        return false;
    }
    if (!salvaPezza(contestoPezza(), *valori, chksosp->isChecked()))
        return false; // the values stay as typed
    ricaricaPezza();
    stato(u"Pezza salvata"_s);
    return true;
}

void FrmStampaCart::cmdSblocca_Click()
{
    if (!m_pezza.trovata)
        return;
    QString errore;
    const std::optional<RecordValues> valori = valoriDaSalvare(&errore);
    if (!valori) {
        msgBox(errore);
        return;
    }
    const RisultatoSblocco r = sbloccaPezza(contestoPezza(), *valori, chksosp->isChecked());
    if (r.esito != EsitoSblocco::Sbloccata)
        return; // Cancel, a grade that is no number, a failed save: nothing changed
    ricaricaPezza();
    pulsante(u"cmdSblocca"_s)->hide();
    stato(u"Pezza sbloccata"_s);
}

void FrmStampaCart::cmdtest_Click()
{
    m_test.alterna();
    frmtest->setVisible(m_test.visibile());
    pulsante(u"cmdtest"_s)->setText(m_test.didascalia());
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
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi(*this))
        return;
    if (pieces::cmdRicBon(m_dispoCaricata, progressiviElencati(), contestoDi(*this, m_dispoCaricata).connessione)) {
        const int riga = ListPezze->currentRow();
        cmdTrovaDispo_Click();
        if (riga > 0 && riga < ListPezze->count())
            ListPezze->setCurrentRow(riga);
    }
}

void FrmStampaCart::cmdRicScelta_Click()
{
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi(*this))
        return;
    if (pieces::cmdRicScelta(m_dispoCaricata, progressiviElencati(),
                             contestoDi(*this, m_dispoCaricata).connessione)) {
        const int riga = ListPezze->currentRow();
        cmdTrovaDispo_Click();
        if (riga > 0 && riga < ListPezze->count())
            ListPezze->setCurrentRow(riga);
    }
}

void FrmStampaCart::cmdCommAut_Click()
{
    if (m_dispoCaricata.isEmpty() || m_ricerca || !salvaPrimaDi(*this))
        return;
    const CommentiAutomaticiPezze::Dialogo dialogo =
        dialogoCommenti ? dialogoCommenti
                        : CommentiAutomaticiPezze::Dialogo([this](const CommentiScelta &proposte, CommentiScelta &testi) {
                              FrmCommAut::apri(proposte, testi, this);
                          });
    const RisultatoCommenti r = m_commenti.esegui(contestoDi(*this, m_dispoCaricata).connessione, m_dispoCaricata,
                                                  progressiviElencati(), dialogo);
    if (r.ok) {
        const int riga = ListPezze->currentRow();
        cmdTrovaDispo_Click();
        if (riga > 0 && riga < ListPezze->count())
            ListPezze->setCurrentRow(riga);
        stato(u"Commenti aggiunti: %1 pezze"_s.arg(r.pezze));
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
        m_pezza.dispo, m_pezza.progressivo, opzioniDifetti(), contestoDi(*this, m_pezza.dispo).connessione, &errore);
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
    const QString conn = contestoDi(*this, m_pezza.dispo).connessione;
    c.connessione = conn;
    c.dispo = m_pezza.dispo;
    c.progressivo = m_pezza.progressivo;
    c.numeroPezza = m_pezza.numero;
    c.gruppoDifetti = NullInTesto(m_dispo.rigaNorma.value(u"KQ11_GRUPPODIF"_s));
    if (!chRetro->isHidden())
        c.retro = chRetro->isChecked();
    c.larghezzaUtile = NullInValuta(DbValue(txtCampo(28)->text()));
    c.larghezzaTotale = NullInValuta(DbValue(txtCampo(59)->text()));
    c.metriLordi = NullInValuta(DbValue(txtCampo(11)->text()));
    // The piece recomputed inside the command's transaction: its allowance
    // from the defects the rebuilt list shows, its counts by size.
    const ChiavePezza pezza{m_pezza.dispo, m_pezza.progressivo, m_pezza.numero};
    const OpzioniDifettiUfficio opzioni = opzioniDifetti();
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
    m_entrata.clic(listdif->item(riga)->text(), m_difettiPezza.id[riga].toLongLong());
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
    // The piece as stored now (its allowance and counts), its list rebuilt.
    ricaricaPezza();
    if (r.esito == EsitoDifetti::Eseguita)
        stato(u"Difetti aggiornati: %1"_s.arg(r.difetti));
}

void FrmStampaCart::cmdAddDife_Click()
{
    if (!m_pezza.trovata)
        return;
    // The row replaced, as clicked before the save reloads the list.
    const std::optional<int64_t> sostituito = m_entrata.corrente();
    if (!salvaPrimaDi(*this))
        return;
    if (sostituito && !m_entrata.corrente()) {
        // The save reloaded the list: the same defect is current again.
        const int riga = m_difettiPezza.id.indexOf(QString::number(*sostituito));
        if (riga >= 0 && riga < listdif->count())
            m_entrata.clic(listdif->item(riga)->text(), *sostituito);
    }
    campiNellEntrata();
    const RisultatoDifetti r = confermaDifetto(contestoDifetti(), sostituito, m_entrata.voce(), listdif->count());
    entrataNeiCampi(); // a percentage recomputed on Yes shows in "A"
    dopoDifetti(r);
}

void FrmStampaCart::cmdElimDifetto_Click()
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    if (m_pezza.trovata && salvaPrimaDi(*this))
        dopoDifetti(eliminaDifetti(contestoDifetti(), ids));
}

void FrmStampaCart::cmdDimezza_Click()
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    if (m_pezza.trovata && salvaPrimaDi(*this))
        dopoDifetti(dimezzaBonifici(contestoDifetti(), ids));
}

void FrmStampaCart::cmdNascondi_Click(bool nascondi)
{
    const QList<int64_t> ids = idSelezionati(); // before the save reloads the list
    if (m_pezza.trovata && salvaPrimaDi(*this))
        dopoDifetti(nascondiDifetti(contestoDifetti(), ids, nascondi));
}

void FrmStampaCart::cmdInverti_Click()
{
    if (!m_pezza.trovata || !salvaPrimaDi(*this))
        return;
    QList<int64_t> tutti;
    for (const QString &id : m_difettiPezza.id)
        tutti << id.toLongLong();
    dopoDifetti(invertiPezza(contestoDifetti(), tutti));
}

// ------------------------------------------------------------ registry

void registerFrmStampaCart()
{
    FormRegistry::instance().registerForm(u"FrmStampaCart"_s, [](const QString &argomento) -> QWidget * {
        return new FrmStampaCart(argomento);
    });
}

} // namespace tz::pieces
