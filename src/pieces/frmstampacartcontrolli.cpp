// The controls of the office piece form: the three views and their
// buttons, each wired to the command it runs.
#include "frmstampacart.h"
#include "grigliaderivata.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

const QString kNonDisponibile = u"Non ancora disponibile"_s;

// The visible fields of the piece frame, row by row: index and caption.
struct CampoVisibile {
    // The field's number: campo builds the object name txtCampo_n from it and keys m_campi with
    // it, so a number may stand once in the table. The negative markers below never reach campo.
    int indice;
    // Decoded with QString::fromUtf8 when the label is made. An empty caption still gets its label
    // and grid column, which keeps the boxes of 94, 95 and 96 in line with those of the other
    // rows.
    const char *didascalia;
};
// Negative indexes stand for the check boxes and frames placed among them.
constexpr int kStampata = -1, kAccettata = -2, kSartena = -3;
// One inner list is one grid row. A plain field takes two columns, label then box, so the third
// field of a row sits in columns 4 and 5, and four fields fill the eight columns that the wide
// frames span. A fifth field in a row would go past that width.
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

} // namespace

// ------------------------------------------------------------ controls

QLineEdit *FrmStampaCart::campo(int n, QWidget *parent, bool bloccabile)
{
    // The box belongs to its parent widget, which deletes it; m_campi merely points to it. A
    // caller that passes a parent without adding the box to a layout must hide it itself.
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Room for seven digits in the box's own font, plus 8 pixels for the frame and margins. It is
    // a minimum, so the layouts may still widen the box.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"0000000"_s) + 8);
    // A mark carried by the widget itself. The builders pass false for the defect entry, the
    // hidden label fields and the selection criteria, and leave the declared default for the
    // fields of the piece.
    e->setProperty("bloccabile", bloccabile);
    // One box per number: a second call with the same n takes over the entry, while the first box
    // stays alive under its parent but is no longer reached through the map. costruisciPezza tests
    // for this before it makes 49 and 122.
    m_campi.insert(n, e);
    // Typing runs the field's change handling.
    connect(e, &QLineEdit::textEdited, this, [this, n] { txtCampo_Change(n); });
    // Entering it colours the fields (txtCampo_GotFocus); leaving it runs
    // its checks (txtCampo_LostFocus), each time it is left and only then:
    // editingFinished would run them on Enter too, and not again when a box
    // is left a second time unchanged, so a weight answered "no" once would
    // pass unchecked.
    e->installEventFilter(this);
    return e;
}

QPushButton *FrmStampaCart::bottone(const QString &nome, const QString &testo, QWidget *parent)
{
    // The name is both the widget's name and its key in m_pulsanti, so it must differ across the
    // three views. That is why the list view has CmdStampaTutti2 beside the piece view's
    // CmdStampaTutti.
    QPushButton *b = makeButton(nome, testo, parent);
    m_pulsanti.insert(nome, b);
    return b;
}

QPushButton *FrmStampaCart::nonDisponibile(const QString &nome, const QString &testo, QWidget *parent)
{
    // Goes through bottone, so the button is registered like the others. The property stays on it
    // as a lasting mark: the disabled state alone would not tell it from a command that is
    // disabled just for the moment.
    QPushButton *b = bottone(nome, testo, parent);
    b->setEnabled(false);
    b->setToolTip(kNonDisponibile);
    b->setProperty("nonDisponibile", true);
    return b;
}

QWidget *FrmStampaCart::costruisciPezza()
{
    // Order matters in this builder: the field table must be run before txtCampo(10) is used, and
    // the defect buttons must exist before pulsante looks them up. m_test must be ready too, since
    // the caption of cmdtest comes from it.
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);

    // Frame "Disposizione": the piece list and the commands on several pieces.
    auto *f1 = new QGroupBox(u"Disposizione"_s, w);
    f1->setObjectName(u"Frame1"_s);
    auto *l1 = new QVBoxLayout(f1);
    l1->addWidget(new QLabel(u"Pezze:"_s, f1));
    // A fixed-pitch font, shared by the piece and defect lists, so that parts of a row padded with
    // blanks line up from one row to the next.
    const QFont fisso(u"Courier New"_s);
    ListPezze = new QListWidget(f1);
    ListPezze->setObjectName(u"ListPezze"_s);
    ListPezze->setFont(fisso);
    connect(ListPezze, &QListWidget::currentRowChanged, this, [this](int r) {
        // Qt sends this signal for changes made by code as well, and with -1 when the list is
        // emptied. m_caricando keeps a refill from loading pieces one after another, and the test
        // on r drops the empty case.
        if (!m_caricando && r >= 0)
            ListPezze_Click(r);
    });
    // A click on the entry already current changes no row, yet the panel may
    // show another piece under it (one the search found that the list
    // hides): the click brings the entry's own piece. An entry the row change
    // just loaded, or one a refused question left, is not touched again.
    connect(ListPezze, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        // The mouse press moves the current row first and itemClicked follows on release, so
        // ListPezze_Click has already run for a new row by now. If it put the current row back
        // elsewhere, r no longer matches and nothing is loaded.
        const int r = ListPezze->row(i);
        if (!m_caricando && r >= 0 && r == ListPezze->currentRow())
            mostraRiga(r);
    });
    l1->addWidget(ListPezze, 1);
    lblSPOSTA = new QLabel(u"SELEZIONA E PEZZE DA SPOSTARE"_s, f1);
    lblSPOSTA->setObjectName(u"lblSPOSTA"_s);
    lblSPOSTA->hide();
    l1->addWidget(lblSPOSTA);
    listpezzesposta = new QListWidget(f1);
    listpezzesposta->setObjectName(u"listpezzesposta"_s);
    listpezzesposta->setFont(fisso);
    // Rows are toggled one click at a time, so several pieces can be marked without holding a key.
    listpezzesposta->setSelectionMode(QAbstractItemView::MultiSelection);
    listpezzesposta->hide();
    connect(listpezzesposta, &QListWidget::currentRowChanged, this, [this](int r) {
        // The two lists are matched by row number, so they must be filled in the same order.
        // Moving the current row of ListPezze fires its own handler, which brings up the piece.
        // The bound covers a moment when the lists differ in length, as during a refill.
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
    // Wires a command that takes no parameters and returns nothing, then hands the button back so
    // the call can sit inside addWidget. The member pointer is captured by value because the inner
    // lambda outlives this function. Commands with an argument, such as cmdPrec_Click and
    // stampaSingola, get their own lambda.
    auto comando = [this](QPushButton *b, void (FrmStampaCart::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        return b;
    };
    // The index is captured by value and tells the handler the direction: 0 for "<<<", 1 for
    // ">>>".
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
    // Qt reads a single & in a button text as the mark of a shortcut letter; doubled, it shows as
    // one & and the caption reads "K&V".
    l1->addWidget(comando(bottone(u"cmdKalviocrea"_s, u"Crea pezze K&&V"_s, f1), &FrmStampaCart::cmdKalviocrea_Click));
    l1->addWidget(comando(bottone(u"cmdKalvioAuto"_s, u"Assegna matricole K&&V"_s, f1),
                          &FrmStampaCart::cmdKalvioAuto_Click));
    l1->addWidget(comando(bottone(u"cmdKalvio"_s, u"K&&V"_s, f1), &FrmStampaCart::cmdKalvio_Click));
    auto *vediLista = bottone(u"cmdVediLista"_s, u"Lista pezze"_s, f1);
    // View 1 is the list; the list's "Dati pezza" button and a double-click on its rows come back
    // with view 0.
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
    // The next free grid row, carried on after the table. The fourteen table rows plus the extra
    // one under the note leave it at 15, so the test frame takes row 15, the invoice frame 16 and
    // the commands 17.
    int riga = 0;
    for (const auto &r : kRighePezza) {
        int col = 0;
        for (const CampoVisibile &c : r) {
            if (c.indice == kStampata) {
                chksosp = new QCheckBox(u"Stampata"_s, f8);
                chksosp->setObjectName(u"chksosp"_s);
                // Spans two columns, like a label and its box, while col moves by one. That holds
                // because the marker ends its row: after fields 33 and 54 the check box covers
                // columns 4 and 5.
                g->addWidget(chksosp, riga, col++, 1, 2);
                continue;
            }
            if (c.indice == kAccettata) {
                chkaccettata = new QCheckBox(u"Accettata"_s, f8);
                chkaccettata->setObjectName(u"chkaccettata"_s);
                chkaccettata->setEnabled(false); // stored by the piece's save
                // The check box and the test button take one column apiece, so together they fill
                // the place of a fourth field: columns 6 and 7 after 114, 58 and 57.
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
                // Four labels with their boxes share one cell that spans the whole width, so this
                // frame can be shown or hidden as a unit without moving the columns of the other
                // rows.
                g->addWidget(FrmSartena, riga, 0, 1, 8);
                continue;
            }
            auto *lab = new QLabel(QString::fromUtf8(c.didascalia), f8);
            lab->setObjectName(u"lblCampo_%1"_s.arg(c.indice));
            g->addWidget(lab, riga, col++);
            QLineEdit *e = campo(c.indice, f8);
            // The note, field 21, stretches over columns 1 to 7, the rest of its row; the others
            // keep a single column.
            g->addWidget(e, riga, col++, 1, c.indice == 21 ? 7 : 1);
            if (c.indice == 21) {
                // The note with its comment codes spelled out.
                ++riga;
                lblnote = new QLabel(f8);
                lblnote->setObjectName(u"lblnote"_s);
                lblnote->setWordWrap(true);
                g->addWidget(lblnote, riga, 1, 1, 7);
            }
            // These three labels are kept in members so that they can be reached after the build.
            // The object name still follows the field number, so lblCampo14 points to the label
            // named lblCampo_58.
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
    // Counts cells, six to a row, for labels and boxes alike. A field without caption uses one
    // cell: 167 takes cells 0 and 1, 166 just cell 2, 110 cells 3 and 4, 111 cell 5, and 169
    // starts the second row at cell 6.
    int posto = 0;
    for (const auto &[n, d] : test) {
        // Looks at the first character: an empty caption makes no label here, unlike in the table
        // of the piece frame, where it does.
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
    // Not made by campo, so the two invoice boxes have no number and no entry in m_campi. Code
    // that goes through the numbered fields passes them by, and svuotaPannelloPezza has to clear
    // them by hand.
    txtFTnum = new QLineEdit(fattura);
    txtFTnum->setObjectName(u"txtFTnum"_s);
    txtFTnum->setReadOnly(true);
    // A read-only box still receives mouse events; the filter passes them to the form's
    // eventFilter, as QLineEdit has no signal for a double-click.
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
    // Places buttons in reading order, three to a row: the tenth, n = 9, opens row 3. Reordering
    // the calls reorders the screen.
    auto metti = [&](QPushButton *b) { cmd->addWidget(b, n / 3, n % 3); ++n; };
    auto *salva = bottone(u"cmdsalva"_s, u"Salva modifiche pezza"_s, f8);
    connect(salva, &QPushButton::clicked, this, [this] { cmdsalva_Click(); });
    metti(salva);
    auto *sblocca = comando(bottone(u"cmdSblocca"_s, u"Sblocca"_s, f8), &FrmStampaCart::cmdSblocca_Click);
    // Hidden from the start, yet counted by metti, so its cell stays reserved and the other
    // buttons keep their places when it is shown.
    sblocca->hide();
    metti(sblocca);
    metti(comando(bottone(u"cmdNuovaPezza"_s, u"Nuova pezza"_s, f8), &FrmStampaCart::cmdNuovaPezza_Click));
    metti(comando(bottone(u"cmdSposta"_s, u"Sposta Dispo"_s, f8), &FrmStampaCart::cmdSposta_Click));
    metti(comando(bottone(u"cmdAssegnaPL"_s, u"Assegna a PL"_s, f8), &FrmStampaCart::cmdAssegnaPL_Click));
    metti(comando(bottone(u"cmdEliminaPL"_s, u"Elimina da PL"_s, f8), &FrmStampaCart::cmdEliminaPL_Click));
    metti(comando(bottone(u"cmdRinumera"_s, u"Rinumera"_s, f8), &FrmStampaCart::cmdRinumera_Click));
    auto *singolo = bottone(u"CmdStampaSingCart"_s, u"Stampa singolo cartellino"_s, f8);
    // The argument picks the print: 0 the label, 1 the defect map, 99 the PDF. The list view's
    // buttons use the same 0 and 1.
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
    // Frame4 is created further down. The lambda captures this and reads the member at the time of
    // the click, when it has been set. isHidden reports the frame's own state, whatever its
    // parents are doing, so each click turns it round.
    connect(aggiungi, &QPushButton::clicked, this, [this] { Frame4->setVisible(Frame4->isHidden()); });
    metti(aggiungi);
    g->addLayout(cmd, riga++, 0, 1, 8);
    l2->addWidget(f8, 3);

    auto *destra = new QVBoxLayout;
    destra->addWidget(new QLabel(u"Difetti:"_s, f2));
    listdif = new QListWidget(f2);
    listdif->setObjectName(u"listdif"_s);
    listdif->setFont(fisso);
    // A click toggles its row: several defects are chosen one click each
    // for the commands on the selected rows.
    listdif->setSelectionMode(QAbstractItemView::MultiSelection);
    // itemClicked rather than a change of current row: a second click on the same row clears its
    // selection without changing the current row, and the handler must hear of that too.
    connect(listdif, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { listdif_Click(listdif->row(i)); });
    destra->addWidget(listdif, 1);
    listLeg = new QListWidget(f2);
    listLeg->setObjectName(u"listLeg"_s);
    listLeg->setFont(fisso);
    // Caps the list at about four text lines: with a line height of 15 pixels the limit is 4 * 15
    // + 8 = 68.
    listLeg->setMaximumHeight(listLeg->fontMetrics().height() * 4 + 8);
    destra->addWidget(listLeg);
    // The commands on the selected defects.
    auto *bulk = new QGridLayout;
    // Object name and caption. The wiring comes after the loop, by name, because the handlers do
    // not share one signature: a change of name here must be repeated in the pulsante calls below.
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
    // One handler serves both directions: true hides the selected defects, false shows them again.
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
        // Four fields to a band, with labels on the even rows and boxes on the odd ones. Field
        // 154, the fifth, has nv = 4: label at row 2, box at row 3, column 0. Seven fields leave
        // row 3, column 3 free, and chkNascosto goes there.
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
    // Clears the choice Qt makes by itself when the first item enters an empty combo box, so no
    // language is preselected and currentIndex is -1 until one is picked. cmbYarde keeps that
    // automatic choice and starts on "metri".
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
        // The slot matches the number in the object name, so chketic_2 is m_chketic[2]. The boxes
        // start hidden and without text.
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
        // toggled also fires when code changes the box, so setting it from elsewhere reloads the
        // defects as well. Without a piece found there is nothing to reload.
        if (m_pezza.trovata)
            caricaDifettiPezza();
    });
    l5->addWidget(chRetro);
    auto *provaMappa = bottone(u"cmdMappa"_s, u"Prova mappatura"_s, f5);
    connect(provaMappa, &QPushButton::clicked, this, [this] { cmdMappa_Click(); });
    l5->addWidget(provaMappa);
    destra->addWidget(f5);
    l2->addLayout(destra, 2);
    l->addWidget(f2, 1);

    // Label fields the prints read but the screen does not show.
    for (int hidden : {49, 122})
        if (!m_campi.contains(hidden))
            campo(hidden, w, false)->hide();
    // The work order's weight per metre, which leaving the net weight
    // compares the piece's with.
    campo(8, w, false)->hide();
    return w;
}

QWidget *FrmStampaCart::costruisciLista()
{
    auto *w = new QWidget(this);
    w->setObjectName(u"FrmLista"_s);
    auto *l = new QVBoxLayout(w);
    GridPezze = new QTableView(w);
    GridPezze->setObjectName(u"GridPezze"_s);
    // m_griglia must exist before this view is built. The table shows it through m_grigliaVista,
    // so row numbers that come from the table are rows of that model and need not match those of
    // m_griglia.
    m_grigliaVista = new GrigliaDerivata(this);
    m_grigliaVista->setSourceModel(m_griglia);
    GridPezze->setModel(m_grigliaVista);
    GridPezze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPezze->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPezze->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(GridPezze->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { GridPezze_HeaderClick(c); });
    // Must follow setModel, which gives the table a new selection model: a connection made earlier
    // would stay on the old one and never fire.
    connect(GridPezze->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                // The index is invalid when the table loses its current row, for instance when it
                // is emptied; m_caricando silences the changes made while the rows are loaded.
                if (!m_caricando && i.isValid())
                    GridPezze_RigaCorrente(i.row());
            });
    // The first press of the double-click has already moved the current row, so
    // GridPezze_RigaCorrente has run for a newly chosen row before the view changes.
    connect(GridPezze, &QTableView::doubleClicked, this, [this] { mostraVista(0); });
    l->addWidget(GridPezze, 1);
    // Part of no layout and hidden; as a child of w it is deleted with the view.
    listpezzeDDT = new QListWidget(w);
    listpezzeDDT->setObjectName(u"listpezzeDDT"_s);
    listpezzeDDT->hide();

    auto *cmd = new QGridLayout;
    int n = 0;
    // Same scheme as in the piece view, with five buttons to a row. cmdTornaric starts hidden but
    // keeps its cell.
    auto metti = [&](QPushButton *b) { cmd->addWidget(b, n / 5, n % 5); ++n; };
    auto *singolo = bottone(u"CmdStampaCart2"_s, u"Stampa singolo cartellino"_s, w);
    connect(singolo, &QPushButton::clicked, this, [this] { stampaSingola(0); });
    metti(singolo);
    auto *tutti = bottone(u"CmdStampaTutti2"_s, u"Stampa tutti i cartellini"_s, w);
    connect(tutti, &QPushButton::clicked, this, [this] { CmdStampaTutti_Click(); });
    metti(tutti);
    auto *mappa = bottone(u"StampaMap2"_s, u"Stampa mappatura"_s, w);
    // The print is handed over as a function instead of being run here, which leaves
    // mappeDopoDialogo to decide when it runs. The matching buttons of the piece view call the
    // prints directly.
    connect(mappa, &QPushButton::clicked, this, [this] { mappeDopoDialogo([this] { stampaSingola(1); }); });
    metti(mappa);
    auto *mappe = bottone(u"StampaMap3"_s, u"Stampa tutte le mappature"_s, w);
    connect(mappe, &QPushButton::clicked, this, [this] { mappeDopoDialogo([this] { cmdStampaMap_Click(); }); });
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
    // clicked, not toggled: it answers the user alone, so code can set the box without starting
    // the handler.
    connect(chkTuttePezze, &QCheckBox::clicked, this, [this] { chkTuttePezze_Click(); });
    l->addWidget(chkTuttePezze);
    return w;
}

QWidget *FrmStampaCart::costruisciSelezione()
{
    auto *w = new QWidget(this);
    w->setObjectName(u"frmSelPL"_s);
    auto *l = new QGridLayout(w);

    // A search button beside a field: "...", as wide as its text.
    auto ricerca = [this](const QString &nome, QWidget *padre, const std::function<void()> &fai) {
        auto *b = bottone(nome, u"..."_s, padre);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(u"..."_s) + 16);
        connect(b, &QPushButton::clicked, this, fai);
        return b;
    };

    auto *cli = new QGroupBox(u"Selezione cliente"_s, w);
    auto *lc = new QHBoxLayout(cli);
    lc->addWidget(new QLabel(u"Cliente"_s, cli));
    lc->addWidget(campo(115, cli, false));
    lc->addWidget(ricerca(u"CmdRicCli"_s, cli, [this] { CmdRicCli_Click(); }));
    // The name of the customer typed or chosen.
    lbldescli = new QLabel(cli);
    lbldescli->setObjectName(u"lbldescli"_s);
    lc->addWidget(lbldescli, 1);
    l->addWidget(cli, 0, 0);

    auto *disp = new QGroupBox(u"Selezione Diposizione"_s, w);
    auto *g = new QGridLayout(disp);
    // A field with its search button, when it has one (index 0 or 1).
    auto conRicerca = [&](int n, const char *nomeRicerca, int indice) -> QWidget * {
        QLineEdit *e = campo(n, disp, false);
        if (!nomeRicerca)
            return e;
        auto *r = new QWidget(disp);
        auto *lr = new QHBoxLayout(r);
        lr->setContentsMargins(0, 0, 0, 0);
        lr->addWidget(e);
        // Compares the text, not the pointers. Any name other than CmdRicDispo leads to the date
        // search, so a third kind of search needs its own branch here.
        const bool dispo = QLatin1String(nomeRicerca) == QLatin1String("CmdRicDispo");
        lr->addWidget(ricerca(u"%1_%2"_s.arg(QString::fromLatin1(nomeRicerca)).arg(indice), r, [this, dispo, indice] {
            if (dispo)
                CmdRicDispo_Click(indice);
            else
                CmdRicData_Click(indice);
        }));
        return r;
    };
    // Lays out one "from - to" row: caption dd and field da in columns 0 and 1, the "=" button in
    // column 2, caption da_ and field a in columns 3 and 4. An indiceUguale of 0 leaves column 2
    // empty, as in the date row. The searches get index 0 for the first field and 1 for the
    // second.
    auto coppia = [&](int riga, int da, const char *dd, int a, const char *da_, int indiceUguale,
                      const char *nomeRicerca) {
        g->addWidget(new QLabel(QString::fromUtf8(dd), disp), riga, 0);
        g->addWidget(conRicerca(da, nomeRicerca, 0), riga, 1);
        if (indiceUguale > 0) {
            auto *u = bottone(u"cmdUgualeDispo_%1"_s.arg(indiceUguale), u"="_s, disp);
            u->setFixedWidth(u->fontMetrics().horizontalAdvance(u"..."_s) + 16);
            connect(u, &QPushButton::clicked, this, [this, indiceUguale] { cmdUgualeDispo_Click(indiceUguale); });
            g->addWidget(u, riga, 2);
        }
        g->addWidget(new QLabel(QString::fromUtf8(da_), disp), riga, 3);
        g->addWidget(conRicerca(a, nomeRicerca, 1), riga, 4);
    };
    coppia(0, 119, "Da Disposizione n.", 120, "A Disposizione n.", 1, "CmdRicDispo");
    coppia(1, 118, "Da Pezza Numero", 117, "A Pezza Numero", 2, nullptr);
    coppia(2, 121, "Da Data", 122, "A Data", 0, "CmdRicData");
    // The starting range runs from eight zeros to eight Zs, wide enough to take in codes of digits
    // and capitals compared as text. setText does not send textEdited, so none of these defaults
    // runs txtCampo_Change.
    txtCampo(119)->setText(u"00000000"_s);
    txtCampo(120)->setText(u"ZZZZZZZZ"_s);
    txtCampo(118)->setText(u"0"_s);
    txtCampo(117)->setText(u"9999999"_s);
    txtCampo(121)->setText(u"01/01/2000"_s);
    // "+" shows the frame of the work-order list, "-" hides it again.
    cmdMulti = bottone(u"cmdMulti"_s, u"+"_s, disp);
    cmdMulti->setFixedWidth(cmdMulti->fontMetrics().horizontalAdvance(u"..."_s) + 16);
    g->addWidget(cmdMulti, 3, 0);
    auto *multi = new QGroupBox(u"Selezione disposizioni"_s, disp);
    multi->setObjectName(u"frmMultiDispo"_s);
    frmMultiDispo = multi;
    auto *lm = new QHBoxLayout(multi);
    lm->addWidget(new QLabel(u"Dispo:"_s, multi));
    QLineEdit *voce = campo(116, multi, false);
    voce->setText(u"00000000"_s);
    // campo has already installed this filter. Qt does not add the same object twice, it just
    // moves it to the front, so eventFilter still sees each event once.
    voce->installEventFilter(this);
    lm->addWidget(voce);
    lm->addWidget(ricerca(u"CmdRicDispo_2"_s, multi, [this] { CmdRicDispo_Click(2); }));
    lstDispo = new QListWidget(multi);
    lstDispo->setObjectName(u"lstDispo"_s);
    lm->addWidget(lstDispo);
    multi->hide();
    // Shown, the list decides and the range goes back to every work order;
    // hidden, the list is emptied.
    connect(cmdMulti, &QPushButton::clicked, this, [this, multi] {
        // The button's caption is the state: "+" means the frame is closed. Code that shows or
        // hides the frame by another way must change the caption too, or the next click will do
        // the opposite of what it shows.
        const bool mostra = cmdMulti->text() == u"+"_s;
        multi->setVisible(mostra);
        cmdMulti->setText(mostra ? u"-"_s : u"+"_s);
        if (mostra) {
            txtCampo(119)->setText(u"00000000"_s);
            txtCampo(120)->setText(u"ZZZZZZZZ"_s);
        } else {
            lstDispo->clear();
        }
    });
    g->addWidget(multi, 4, 0, 1, 5);
    chkNonStamp = new QCheckBox(u"includi pezze non chiuse"_s, disp);
    chkNonStamp->setObjectName(u"chkNonStamp"_s);
    g->addWidget(chkNonStamp, 5, 0, 1, 3);
    l->addWidget(disp, 1, 0);

    auto *st = new QGroupBox(u"Stato Disposizioni (salvo stampe specifiche)"_s, w);
    auto *ls = new QVBoxLayout(st);
    // The order is binding: CmdRicDispo_Click turns the index of the checked button straight into
    // a StatoDispo, so a new or moved entry must agree with that enumeration. Both loops count to
    // 5.
    const char *stati[] = {"Tutte le disposizioni", "Solo le disposizioni aperte", "Spedite", "Visitate",
                           "le Aperte e le Visitate"};
    for (int i = 0; i < 5; ++i) {
        // Radio buttons with the same parent exclude one another, so checking one clears the rest
        // without a button group.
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
    // The empty row 4 takes the spare height, so the frames stay together at the top when the
    // window grows.
    l->setRowStretch(4, 1);
    return w;
}

// ------------------------------------------------------------ the piece panel

void FrmStampaCart::svuotaPannelloPezza()
{
    // The stored state goes first and the widgets after it, so a handler set off by a widget
    // change below, or by the locking at the end, finds no piece loaded.
    m_pezza = {};
    m_dispoPezza = {};
    m_record.clear();
    m_difettiPezza = {};
    m_gestoreCampi->nuovaPezzaScelta();
    // The texts of an empty record, keyed by field number. Boxes whose number is not in the hash
    // keep their text, and numbers without a box are skipped. setText does not send textEdited, so
    // clearing the panel does not run the change handling.
    const QHash<int, QString> testi = testiCampiPezza({});
    for (auto it = testi.cbegin(); it != testi.cend(); ++it)
        if (QLineEdit *e = txtCampo(it.key()))
            e->setText(it.value());
    txtFTnum->clear();
    txtFTdata->clear();
    chksosp->setChecked(false);
    bloccaCampi(true);
    abilitaComandiPezza(false);
}

// ------------------------------------------------------------ the frame's searches

void FrmStampaCart::CmdRicCli_Click()
{
    // scegliClienteSelezione, when set, replaces the search window and must return a code in the
    // same way. A result of zero or less counts as no choice and leaves the box as it was.
    const int32_t codice = scegliClienteSelezione
                               ? scegliClienteSelezione()
                               : CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo(115)->text(), QString()).Codice;
    if (codice > 0) {
        txtCampo(115)->setText(QString::number(codice));
        // A code written by the search is looked up as a typed one.
        txtCampo_Change(115);
    }
}

void FrmStampaCart::CmdRicData_Click(int index)
{
    // Index 0 is "Da Data", field 121, and index 1 is "A Data", field 122. The text that comes
    // back is written without a test, so the chooser must return the old text if the date is to
    // stay.
    QLineEdit *e = txtCampo(121 + index);
    e->setText(scegliGiornoSelezione ? scegliGiornoSelezione(e->text()) : frmSelezionaData::CercaStr(e->text()));
}

void FrmStampaCart::CmdRicDispo_Click(int index)
{
    // The state used if no radio button is checked; otherwise the position of the checked one
    // gives the value.
    StatoDispo stato = StatoDispo::AperteEVisitate;
    for (int i = 0; i < 5; ++i)
        if (optStatoDispo[size_t(i)]->isChecked())
            stato = StatoDispo(i);
    const RichiestaRicerca r = richiestaRicercaDispo(stato, txtCampo(115)->text());
    // An empty or blank answer counts as no choice and leaves the target box alone.
    const QString codice = (scegliDispoSelezione ? scegliDispoSelezione(r) : frmZTricerca::Apri(r)).trimmed();
    if (codice.isEmpty())
        return;
    // The list's entry field takes it, Enter then adds it to the list.
    QLineEdit *e = txtCampo(index == 2 ? 116 : 119 + index);
    // Index 0 writes field 119, index 1 field 120, and index 2 field 116, the entry box of the
    // list. That last one also gets the focus, so that Enter reaches it without a click.
    e->setText(codice);
    if (index == 2)
        e->setFocus();
}

} // namespace tz::pieces
