// The five tabs of the packing-list window: the filters of a new list,
// its work orders, its pieces and "Fine (Stampa)", the reprint and the
// maintenance, with the makers of their fields, named boxes and tick lists.
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/form/frmpacklistcomune.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/porte.h"
#include "reports/packinglist/parametripl.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/presetpl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;
namespace rp = reports::packinglist;

namespace {

// What a field typically holds, so that its box shows it whole.
struct FplCampo {
    // Becomes the object name txtCampo_n and the key in m_campi. The numbering is shared by all
    // the tabs, so a number must be used once in the whole window: 0 to 24 and 70 to 73 are taken.
    int n;
    const char *etichetta;
    // Never shown to the user: nuovoCampo only measures it to set the field's minimum width.
    const char *esempio;
};

// Visits top-level rows only, which is enough for the flat lists nuovaListaSpunte makes. Setting a
// check state in column 0 also gives a tick box to a row that had none.
void fplSpunta(QTreeWidget *t, bool si)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        t->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Creates the field and enters it in m_campi, which is how the window reaches it later. Calling it
// twice with one number would leave the first field on screen but out of reach, since the later
// pointer replaces it.
QLineEdit *FrmPackList::nuovoCampo(int n, const QString &esempio, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Wide enough for what the field typically holds, frame and margins included.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(esempio) + 18);
    m_campi[n] = e;
    return e;
}

// Every box made here is registered twice: m_caselle keeps creation order and the name as written,
// m_casellePerNome finds it by lower-case name. The object name goes through fplNomeOggetto and so
// may differ from the registered one; look boxes up by the registered name.
QCheckBox *FrmPackList::nuovaCasella(const QString &nome, const QString &didascalia, QWidget *parent)
{
    auto *c = new QCheckBox(didascalia, parent);
    c->setObjectName(fplNomeOggetto(nome));
    m_caselle.append({nome, c});
    // Keys are lower-cased because the spelling of the names varies (OpFCT1b but OpFct2b). Two
    // boxes whose names differ only by case would therefore collide.
    m_casellePerNome.insert(nome.toLower(), c);
    return c;
}

// Only records the widget under its lower-case name; nothing is shown or hidden at this point. The
// map does not own the widget, which belongs to its Qt parent.
void FrmPackList::registraVisibile(const QString &nome, QWidget *w) { m_visibili.insert(nome.toLower(), w); }

// Makes an empty list with the tick in column 0. Rows are added elsewhere and should be top-level
// items, because the select-all buttons and the barcode import walk only those.
QTreeWidget *FrmPackList::nuovaListaSpunte(const QStringList &colonne, QWidget *parent)
{
    auto *t = new QTreeWidget(parent);
    t->setRootIsDecorated(false);
    // Lets Qt measure one row and reuse its height for the rest, which speeds up long lists; it
    // holds only while no row is taller than the others.
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->setHeaderLabels(colonne);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *h = t->header();
    h->setStretchLastSection(true);
    // Column 0 gets 34 pixels, enough for a tick; the others get their caption's width plus 24,
    // and at least 70. The last column is then stretched to the edge whatever width is set here.
    for (int i = 0; i < colonne.size(); ++i)
        h->resizeSection(i, i == 0 ? 34 : std::max(70, t->fontMetrics().horizontalAdvance(colonne[i]) + 24));
    return t;
}

// Builds tab 0 as three columns above a bar of buttons. The options, print types, hide boxes and
// K7 frames come from the builders shared with costruisciRistampa, called here with false so that
// they take the new-list names.
QWidget *FrmPackList::costruisciFiltri()
{
    auto *tab = new QWidget(this);
    auto *root = new QVBoxLayout(tab);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    auto *colonne = new QHBoxLayout;
    colonne->setSpacing(6);
    root->addLayout(colonne);

    // Column 1: customer, article filters, piece filters and list options.
    auto *c1 = new QVBoxLayout;
    c1->setSpacing(4);
    colonne->addLayout(c1);
    auto *cli = fplCornice(u"FrmCli"_s, u"Selezione cliente"_s, tab);
    {
        auto *g = fplGriglia(cli);
        g->addWidget(new QLabel(u"Cliente"_s, cli), 0, 0);
        g->addWidget(nuovoCampo(0, u"0001005"_s, cli), 0, 1);
        CmdRicCli = fplBottone(u"CmdRicCli"_s, u"..."_s, cli);
        CmdRicCli->setToolTip(u"Trova cliente"_s);
        CmdRicCli->setMaximumWidth(32);
        registraVisibile(u"CmdRicCli"_s, CmdRicCli);
        g->addWidget(CmdRicCli, 0, 2);
        lbldescli = new QLabel(u"..."_s, cli);
        lbldescli->setObjectName(u"lbldescli"_s);
        // The label starts as "...", so room for a long customer name is reserved now; otherwise
        // the column would change width when a name is filled in.
        lbldescli->setMinimumWidth(lbldescli->fontMetrics().horizontalAdvance(u"TESSITURA ESEMPIO DI PRATO S.P.A."_s));
        g->addWidget(lbldescli, 1, 0, 1, 3);
        g->setColumnStretch(1, 1);
        // The field's present text goes into the search. A code of zero or less counts as no
        // choice and leaves the field alone. The chosen code is written without leading zeros, so
        // 1005 appears as "1005", not "0001005".
        connect(CmdRicCli, &QPushButton::clicked, this, [this] {
            const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo(0)->text(), {});
            if (d.Codice > 0)
                txtCampo(0)->setText(QString::number(d.Codice));
        });
    }
    c1->addWidget(cli);
    auto *art = fplCornice(u"Frame10"_s, u"Selezione Articolo"_s, tab);
    {
        auto *g = fplGriglia(art);
        // The numbers follow no screen order: the position in this table decides the row, the
        // number only decides the key in m_campi.
        const FplCampo campi[] = {{21, "Articolo", "GABARDINE STRETCH"}, {19, "Disegno", "D-12345"}, {20, "Variante", "BLU NAVY"}};
        int r = 0;
        for (const FplCampo &c : campi) {
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), art), r, 0);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), art), r, 1);
            ++r;
        }
        // Made directly and not through nuovaCasella, so it is not entered in the box registers
        // here: code that walks or searches them needs the member pointer instead. The same goes
        // for the three boxes chkNonStamp, chkPLdispo and chkPLScelta below.
        chkinvseleart = new QCheckBox(u"Inverti sel.art."_s, art);
        chkinvseleart->setObjectName(u"chkinvseleart"_s);
        g->addWidget(chkinvseleart, 0, 2);
    }
    c1->addWidget(art);
    auto *altre = fplCornice(u"Frame1"_s, u"Altre selezioni"_s, tab);
    {
        auto *v = new QVBoxLayout(altre);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(2);
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(2);
        const FplCampo campi[] = {{2, "Scelta", "99"}, {1, "Bagno", "B2024-17"}, {9, "Pezza Cli.", "PZ-123456"},
                                  {18, "Cassa", "C12345"}};
        int k = 0;
        for (const FplCampo &c : campi) {
            // Two label and field pairs to a row: k = 3 gives row 1, with the label in column 2
            // and the field in column 3.
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), altre), k / 2, (k % 2) * 2);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), altre), k / 2, (k % 2) * 2 + 1);
            ++k;
        }
        v->addLayout(g);
        chkNonStamp = new QCheckBox(u"anche pezze non chiuse"_s, altre);
        chkNonStamp->setObjectName(u"chkNonStamp"_s);
        chkPLdispo = new QCheckBox(u"un PL per dispo"_s, altre);
        chkPLdispo->setObjectName(u"chkPLdispo"_s);
        chkPLScelta = new QCheckBox(u"un PL per scelta"_s, altre);
        chkPLScelta->setObjectName(u"chkPLScelta"_s);
        auto *h = new QHBoxLayout;
        h->addWidget(chkNonStamp);
        h->addWidget(chkPLdispo);
        h->addWidget(chkPLScelta);
        h->addStretch();
        v->addLayout(h);
        // The builder creates its widget as a child of the window; adding it to this layout moves
        // it under the frame, so it is shown and destroyed with it.
        v->addWidget(costruisciOpzioni(false));
    }
    c1->addWidget(altre);
    c1->addStretch();

    // Column 2: print type, logo, presets, packing data.
    auto *c2 = new QVBoxLayout;
    c2->setSpacing(4);
    colonne->addLayout(c2);
    c2->addWidget(costruisciTipiStampa(false));
    auto *logo = fplCornice(u"Frame7"_s, u"Forza Logo Stampa/Ristampa"_s, tab);
    {
        auto *g = fplGriglia(logo);
        // The group makes the four choices exclusive and uses 0 to 3 as ids, the same numbers that
        // index optTipoLogo and the captions.
        m_grpLogo = new QButtonGroup(logo);
        for (int i = 0; i < 4; ++i) {
            optTipoLogo[size_t(i)] = new QRadioButton(rp::captionTipoLogo(i), logo);
            optTipoLogo[size_t(i)]->setObjectName(u"optTipoLogo_%1"_s.arg(i));
            m_grpLogo->addButton(optTipoLogo[size_t(i)], i);
            g->addWidget(optTipoLogo[size_t(i)], i / 2, i % 2);
        }
        g->addWidget(new QLabel(u"(Funzione disponibile solo per PklPers)"_s, logo), 2, 0, 1, 2);
    }
    c2->addWidget(logo);
    auto *frame8 = fplCornice(u"Frame8"_s, QString(), tab);
    {
        auto *h = new QHBoxLayout(frame8);
        h->setContentsMargins(6, 2, 6, 2);
        // This box exists only here: the reprint tab makes no OPPROb(28), so code handling the two
        // sets of boxes as pairs must allow for the missing twin.
        h->addWidget(nuovaCasella(u"OPPRO(28)"_s, rp::captionOPPRO(28), frame8));
        h->addStretch();
    }
    c2->addWidget(frame8);
    // The presets' captions are the mill's own names: three to a row keeps
    // the column within the screen whatever they say.
    auto *preset = new QGridLayout;
    preset->setSpacing(3);
    // The caption list must hold at least five entries, since it is indexed without a check. The
    // slot captures i by value, because the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < 5; ++i) {
        ImpPL[size_t(i)] = fplBottone(u"ImpPL_%1"_s.arg(i), pl::didascaliePresetPL(pl::TabPreset::NuovaLista)[i], tab);
        preset->addWidget(ImpPL[size_t(i)], i / 3, i % 3);
        connect(ImpPL[size_t(i)], &QPushButton::clicked, this, [this, i] { ImpPL_Click(i); });
    }
    c2->addLayout(preset);
    frmPLIMB = fplCornice(u"frmPLIMB"_s, u"Dati per imballo"_s, tab);
    registraVisibile(u"frmPLIMB"_s, frmPLIMB);
    {
        auto *g = fplGriglia(frmPLIMB);
        // Fields 70 to 73 have their reprint counterparts in 14 to 17, in the same order.
        const FplCampo campi[] = {{70, "Destin.:", "Magazzino di Prato"}, {71, "Corriere:", "BRT Express"},
                                  {72, "Note:", "consegna entro venerdì"}, {73, "Data sped.:", "17/12/2026"}};
        int k = 0;
        for (const FplCampo &c : campi) {
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), frmPLIMB), k / 2, (k % 2) * 2);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), frmPLIMB), k / 2, (k % 2) * 2 + 1);
            ++k;
        }
    }
    c2->addWidget(frmPLIMB);
    c2->addStretch();

    // Column 3: hide boxes and the K7 options.
    auto *c3 = new QVBoxLayout;
    c3->setSpacing(4);
    colonne->addLayout(c3);
    c3->addWidget(costruisciNascondi(false));
    c3->addWidget(costruisciK7(false));
    c3->addStretch();

    auto *fondo = new QHBoxLayout;
    fondo->addWidget(nuovaCasella(u"chkDef"_s, u"Definitiva"_s, tab));
    fondo->addStretch();
    cmdManutenzione = fplBottone(u"cmdManutenzione"_s, u"Manutenzione straordinaria"_s, tab);
    registraVisibile(u"cmdManutenzione"_s, cmdManutenzione);
    CmdRistampa = fplBottone(u"CmdRistampa"_s, u"Ristampa PKL"_s, tab);
    cmdAvanti1 = fplBottone(u"cmdAvanti1"_s, u"Avanti (Nuovo) -->"_s, tab);
    fondo->addWidget(cmdManutenzione);
    fondo->addWidget(CmdRistampa);
    fondo->addWidget(cmdAvanti1);
    root->addLayout(fondo);
    // Tabs are addressed by position: 0 filters, 1 work orders, 2 pieces, 3 reprint, 4
    // maintenance. Reordering them means changing each setCurrentIndex call. TabSele is read only
    // on the click, so it need not be set while this tab is being built.
    connect(cmdManutenzione, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(4); });
    connect(CmdRistampa, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(3); });
    connect(cmdAvanti1, &QPushButton::clicked, this, &FrmPackList::cmdAvanti1_Click);
    return tab;
}

// Builds tab 1. "Avanti" goes through CmdAvanti2_Click, while "Indietro" merely switches tab and
// leaves the filters and ticks as they are.
QWidget *FrmPackList::costruisciDispo()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    LstDispo = nuovaListaSpunte(pl::colonneDispoPL(), tab);
    LstDispo->setObjectName(u"LstDispo"_s);
    // Aligns the header captions only; the cells of these columns need their own alignment when
    // rows are added. The numbers are positions in colonneDispoPL and must follow any change in
    // its order.
    for (int c : {7, 8, 9})
        LstDispo->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Replaces the width nuovaListaSpunte worked out from the caption, so it must come after that
    // call.
    LstDispo->header()->resizeSection(3, 240);
    v->addWidget(LstDispo);
    auto *h = new QHBoxLayout;
    cmdSel1 = fplBottone(u"cmdSel1"_s, u"Sel. tutto"_s, tab);
    CmdDesel1 = fplBottone(u"CmdDesel1"_s, u"Desel. tutto"_s, tab);
    CmdIndietro2 = fplBottone(u"CmdIndietro2"_s, u"<-- Indietro"_s, tab);
    CmdAvanti2 = fplBottone(u"CmdAvanti2"_s, u"Avanti -->"_s, tab);
    h->addWidget(cmdSel1);
    h->addWidget(CmdDesel1);
    h->addStretch();
    h->addWidget(CmdIndietro2);
    h->addWidget(CmdAvanti2);
    v->addLayout(h);
    connect(cmdSel1, &QPushButton::clicked, this, [this] { fplSpunta(LstDispo, true); });
    connect(CmdDesel1, &QPushButton::clicked, this, [this] { fplSpunta(LstDispo, false); });
    connect(CmdIndietro2, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(0); });
    connect(CmdAvanti2, &QPushButton::clicked, this, &FrmPackList::CmdAvanti2_Click);
    return tab;
}

// Builds tab 2: the pieces to tick, the notes and PDF fields, the two result boxes and the final
// print button. The list has the only vertical stretch, so it takes the spare height when the
// window grows.
QWidget *FrmPackList::costruisciPezze()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    lstpezze = nuovaListaSpunte(pl::colonnePezzePL(), tab);
    lstpezze->setObjectName(u"lstpezze"_s);
    v->addWidget(lstpezze, 3);
    auto *h = new QHBoxLayout;
    cmdsel2 = fplBottone(u"cmdsel2"_s, u"Sel. tutto"_s, tab);
    cmddesel2 = fplBottone(u"cmddesel2"_s, u"Desel. tutto"_s, tab);
    cmdImportaPezze = fplBottone(u"cmdImportaPezze"_s, u"Importa da barcode"_s, tab);
    h->addWidget(cmdsel2);
    h->addWidget(cmddesel2);
    h->addWidget(cmdImportaPezze);
    // The barcode packing terminal's form ticks the scanned pieces; without
    // it the button stays off.
    impostaPorta(cmdImportaPezze, u"frmMiniPKL"_s);
    // The dialog is made anew for each click and freed by the unique_ptr on every way out. Data
    // passes through the dynamic properties "candidati" and "spunte", so this code needs no
    // knowledge of the dialog's class.
    connect(cmdImportaPezze, &QPushButton::clicked, this, [this] {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmMiniPKL"_s, u"PL"_s));
        // The cast gives null both when the registry returns nothing and when the form is not a
        // dialog; either way the click does nothing.
        auto *d = qobject_cast<QDialog *>(w.get());
        if (!d)
            return;
        // The barcode form sees the candidates' global numbers (what it
        // scans; "N.Pezza" may show progressives, which repeat across work
        // orders) and, when confirmed, gives back one tick per candidate.
        QStringList numeri;
        // The numbers are sent in row order and the ticks are matched back by position alone, so
        // rows must not be added, removed or sorted while the dialog is open. Column 2 of each row
        // must carry kRuoloNumeroGlobale, or an empty string is sent.
        for (int i = 0; i < lstpezze->topLevelItemCount(); ++i)
            numeri << lstpezze->topLevelItem(i)->data(2, kRuoloNumeroGlobale).toString();
        d->setProperty("candidati", numeri);
        if (d->exec() != QDialog::Accepted)
            return; // closed without "Conferma": the ticks stay as they were
        const QVariantList spunte = d->property("spunte").toList();
        // Every row is overwritten, so ticks set by hand before the import are lost once it is
        // confirmed. value(i) past the end of the list reads as false: with 5 rows and 3 ticks
        // returned, the last two rows end up unticked.
        for (int i = 0; i < lstpezze->topLevelItemCount(); ++i)
            lstpezze->topLevelItem(i)->setCheckState(0, spunte.value(i).toBool() ? Qt::Checked : Qt::Unchecked);
    });
    h->addStretch();
    v->addLayout(h);

    auto *basso = new QHBoxLayout;
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Note:"_s, tab), 0, 0);
    TxtNote = new QLineEdit(tab);
    TxtNote->setObjectName(u"TxtNote"_s);
    TxtNote->setMaxLength(254);
    TxtNote->setMinimumWidth(TxtNote->fontMetrics().horizontalAdvance(u"Consegnare al magazzino di Prato, lato nord"_s) + 18);
    g->addWidget(TxtNote, 0, 1, 1, 3);
    g->addWidget(nuovaCasella(u"chkPDF"_s, u"PDF per Portale"_s, tab), 1, 0);
    // Never placed in a layout: the field only carries text for the code. It has to be hidden
    // explicitly, or it would appear over the tab's top left corner.
    txtPdfPortale = new QLineEdit(tab);
    txtPdfPortale->setObjectName(u"txtPdfPortale"_s);
    txtPdfPortale->hide();
    pdfalt = new QLabel(tab);
    pdfalt->setObjectName(u"pdfalt"_s);
    // The letter of the preset copy being printed: state for the layouts, not for the user.
    pdfalt->hide();
    g->addWidget(pdfalt, 1, 1);
    g->addWidget(nuovaCasella(u"chkPDFMail"_s, u"PDF per Mail"_s, tab), 2, 0);
    txtPDFMail = new QLineEdit(tab);
    txtPDFMail->setObjectName(u"txtPDFMail"_s);
    txtPDFMail->setMinimumWidth(txtPDFMail->fontMetrics().horizontalAdvance(u"/tmp/PackingList_2600001.pdf"_s) + 18);
    g->addWidget(txtPDFMail, 2, 1, 1, 3);
    g->addWidget(new QLabel(u"Note pezze:"_s, tab), 3, 0);
    TxtNotePezze = new QPlainTextEdit(tab);
    TxtNotePezze->setObjectName(u"TxtNotePezze"_s);
    TxtNotePezze->setMaximumHeight(60);
    g->addWidget(TxtNotePezze, 3, 1, 1, 3);
    basso->addLayout(g, 2);
    auto *esiti = new QVBoxLayout;
    listbolle = new QListWidget(tab);
    listbolle->setObjectName(u"listbolle"_s);
    listbolle->setMaximumHeight(70);
    txtesito = new QPlainTextEdit(tab);
    txtesito->setObjectName(u"txtesito"_s);
    // Stops typing by the user only; the program can still write its messages here.
    txtesito->setReadOnly(true);
    txtesito->setMaximumHeight(70);
    esiti->addWidget(listbolle);
    esiti->addWidget(txtesito);
    basso->addLayout(esiti, 1);
    v->addLayout(basso);

    auto *fondo = new QHBoxLayout;
    cmdIndietro3 = fplBottone(u"cmdIndietro3"_s, u"<-- Indietro"_s, tab);
    cmdFine = fplBottone(u"cmdFine"_s, u"Fine (Stampa)"_s, tab);
    fondo->addStretch();
    fondo->addWidget(cmdIndietro3);
    fondo->addWidget(cmdFine);
    v->addLayout(fondo);
    connect(cmdsel2, &QPushButton::clicked, this, [this] { fplSpunta(lstpezze, true); });
    connect(cmddesel2, &QPushButton::clicked, this, [this] { fplSpunta(lstpezze, false); });
    connect(cmdIndietro3, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(1); });
    connect(cmdFine, &QPushButton::clicked, this, &FrmPackList::cmdFine_Click);
    return tab;
}

// Builds tab 3: the search and the reprint by number on the left, print types and packing data in
// the middle, hide boxes and K7 options on the right. The shared builders are called with true, so
// their controls register under the twin names.
QWidget *FrmPackList::costruisciRistampa()
{
    auto *tab = new QWidget(this);
    auto *colonne = new QHBoxLayout(tab);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(6);

    auto *c1 = new QVBoxLayout;
    c1->setSpacing(4);
    colonne->addLayout(c1);
    auto *sel = fplCornice(u"Frame2"_s, u"Selezione cliente"_s, tab);
    {
        auto *v = new QVBoxLayout(sel);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(2);
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(2);
        const FplCampo campi[] = {{3, "Cliente", "0001005"},         {5, "Dispo", "2600001"},
                                  {6, "Pz. Cli.", "PZ-123456"},      {7, "Cod.Pz.", "1234567"},
                                  {10, "Articolo", "GABARDINE STRETCH"}, {11, "Disegno", "D-12345"},
                                  {12, "Variante", "BLU NAVY"},      {13, "Nota", "macchia"}};
        int k = 0;
        for (const FplCampo &c : campi) {
            // Each pair takes three grid columns, not two, leaving a free cell after the field.
            // The two search buttons use that cell in row 0: column 2 after the customer (k = 0)
            // and column 5 after the work order (k = 1).
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), sel), k / 2, (k % 2) * 3);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), sel), k / 2, (k % 2) * 3 + 1);
            ++k;
        }
        cmdCerca2 = fplBottone(u"cmdCerca2"_s, u"..."_s, sel);
        cmdCerca2->setMaximumWidth(32);
        cmdCerca2->setToolTip(u"Trova cliente"_s);
        cmdRicercaD = fplBottone(u"cmdRicercaD"_s, u"..."_s, sel);
        cmdRicercaD->setMaximumWidth(32);
        cmdRicercaD->setToolTip(u"Trova disposizione"_s);
        g->addWidget(cmdCerca2, 0, 2);
        g->addWidget(cmdRicercaD, 0, 5);
        v->addLayout(g);
        ListPL = new QListWidget(sel);
        ListPL->setObjectName(u"ListPL"_s);
        // Each click toggles a row without Ctrl, so several lists can be picked one after another.
        ListPL->setSelectionMode(QAbstractItemView::MultiSelection);
        // A fixed-width font keeps text padded with spaces lined up from row to row.
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        ListPL->setFont(mono);
        ListPL->setMinimumHeight(90);
        v->addWidget(ListPL, 1);
        auto *h = new QHBoxLayout;
        cmdStampa = fplBottone(u"cmdStampa"_s, u"Stampa sel."_s, sel);
        cmdSel = fplBottone(u"cmdSel"_s, u"Sel.tutti"_s, sel);
        cmdDesel = fplBottone(u"cmdDesel"_s, u"Desel."_s, sel);
        h->addWidget(cmdStampa);
        h->addWidget(cmdSel);
        h->addWidget(cmdDesel);
        h->addStretch();
        v->addLayout(h);
        // The five buttons get a widget of their own so that one registered name, ImpPLb, shows or
        // hides them together.
        auto *preset = new QWidget(sel);
        registraVisibile(u"ImpPLb"_s, preset);
        // Three to a row, as on the first tab: the captions are the mill's names.
        auto *hp = new QGridLayout(preset);
        hp->setContentsMargins(0, 0, 0, 0);
        hp->setSpacing(3);
        for (int i = 0; i < 5; ++i) {
            ImpPLb[size_t(i)] = fplBottone(u"ImpPLb_%1"_s.arg(i), pl::didascaliePresetPL(pl::TabPreset::Ristampa)[i], preset);
            hp->addWidget(ImpPLb[size_t(i)], i / 3, i % 3);
            connect(ImpPLb[size_t(i)], &QPushButton::clicked, this, [this, i] { ImpPLb_Click(i); });
        }
        v->addWidget(preset);
        connect(cmdCerca2, &QPushButton::clicked, this, &FrmPackList::cercaClienteRistampa);
        connect(cmdRicercaD, &QPushButton::clicked, this, &FrmPackList::cercaDispo);
        connect(cmdSel, &QPushButton::clicked, ListPL, &QListWidget::selectAll);
        connect(cmdDesel, &QPushButton::clicked, ListPL, &QListWidget::clearSelection);
        // The controls are gathered before m_c is passed on, so that printing uses what is on
        // screen, and they are shown again afterwards in case m_c has changed. The button for a
        // single number keeps the same order.
        connect(cmdStampa, &QPushButton::clicked, this, [this] {
            raccogliControlli();
            // Walking by index keeps the order of the list, whatever order the rows were clicked
            // in. Qt::UserRole must hold the raw integer of an Amount, since fromRaw takes it as
            // it stands. With nothing selected an empty list is still passed on.
            QList<pl::ListaTrovataPL> righe;
            for (int i = 0; i < ListPL->count(); ++i)
                if (const QListWidgetItem *r = ListPL->item(i); r->isSelected())
                    righe.append({r->text(), Amount::fromRaw(r->data(Qt::UserRole).toLongLong())});
            pl::stampaSelezionatePL(righe, m_c, servizi);
            mostraControlli();
        });
    }
    c1->addWidget(sel, 1);
    auto *num = fplCornice(u"Frame3"_s, u"Ristampa numero"_s, tab);
    {
        auto *g = fplGriglia(num);
        g->addWidget(new QLabel(u"Numero:"_s, num), 0, 0);
        g->addWidget(nuovoCampo(4, u"x12345D"_s, num), 0, 1);
        g->addWidget(nuovoCampo(8, u"2026"_s, num), 0, 2);
        CmdStmp = fplBottone(u"CmdStmp"_s, u"Stampa PL"_s, num);
        cmdElimina = fplBottone(u"cmdElimina"_s, u"Elimina PL"_s, num);
        cmdExp = fplBottone(u"cmdExp"_s, u"Esporta"_s, num);
        // The empty fourth column takes the spare width, so the number and year fields stay beside
        // their label.
        g->setColumnStretch(3, 1);
        auto *bottoni = new QHBoxLayout;
        bottoni->addWidget(CmdStmp);
        bottoni->addWidget(cmdElimina);
        bottoni->addWidget(cmdExp);
        bottoni->addStretch();
        g->addLayout(bottoni, 1, 0, 1, 4);
        connect(CmdStmp, &QPushButton::clicked, this, [this] {
            raccogliControlli();
            pl::stampaNumeroPL(m_c, servizi);
            mostraControlli();
        });
        connect(cmdElimina, &QPushButton::clicked, this, &FrmPackList::eliminaPL);
        // The exports share esportaPL and differ only in the name passed, here and for the two
        // buttons in the middle column; the string must match what that method expects.
        connect(cmdExp, &QPushButton::clicked, this, [this] { esportaPL(u"EsportaDORMAK"_s); });
    }
    c1->addWidget(num);
    auto *opz = fplCornice(u"FrameOpzioniB"_s, u"Opzioni"_s, tab);
    {
        auto *v = new QVBoxLayout(opz);
        v->setContentsMargins(6, 4, 6, 4);
        v->addWidget(costruisciOpzioni(true));
        auto *h = new QHBoxLayout;
        auto *dat = nuovaCasella(u"chkdat"_s, u"dat"_s, opz);
        registraVisibile(u"chkdat"_s, dat);
        h->addWidget(dat);
        h->addWidget(nuovaCasella(u"chkPDF2"_s, u"PDF per Portale"_s, opz));
        h->addStretch();
        v->addLayout(h);
    }
    c1->addWidget(opz);

    auto *c2 = new QVBoxLayout;
    c2->setSpacing(4);
    colonne->addLayout(c2);
    c2->addWidget(costruisciTipiStampa(true));
    frmPLIMBb = fplCornice(u"frmPLIMBb"_s, u"Dati per imballo"_s, tab);
    registraVisibile(u"frmPLIMBb"_s, frmPLIMBb);
    {
        auto *g = fplGriglia(frmPLIMBb);
        // These are the reprint counterparts of fields 70 to 73, with the same captions in the
        // same order. The frame is registered under its own name, so it is shown or hidden apart
        // from the one on tab 0.
        const FplCampo campi[] = {{14, "Destin.:", "Magazzino di Prato"}, {15, "Corriere:", "BRT Express"},
                                  {16, "Note:", "consegna entro venerdì"}, {17, "Data sped.:", "17/12/2026"}};
        int k = 0;
        for (const FplCampo &c : campi) {
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), frmPLIMBb), k / 2, (k % 2) * 2);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), frmPLIMBb), k / 2, (k % 2) * 2 + 1);
            ++k;
        }
    }
    c2->addWidget(frmPLIMBb);
    auto *esp = new QHBoxLayout;
    // This button and the next are registered by name, so each can be shown or hidden on its own;
    // when both are hidden the row holds only its stretch.
    cmdVantora = fplBottone(u"cmdVantora"_s, u"Vantora"_s, tab);
    registraVisibile(u"cmdVantora"_s, cmdVantora);
    cmdTesmiraDorva = fplBottone(u"cmdTesmiraDorva"_s, u"Tipo 33"_s, tab);
    registraVisibile(u"cmdTesmiraDorva"_s, cmdTesmiraDorva);
    connect(cmdVantora, &QPushButton::clicked, this, [this] { esportaPL(u"EsportaVantoraPL"_s); });
    connect(cmdTesmiraDorva, &QPushButton::clicked, this, [this] { esportaPL(u"EsportaTesmiraPL"_s); });
    esp->addWidget(cmdVantora);
    esp->addWidget(cmdTesmiraDorva);
    esp->addStretch();
    c2->addLayout(esp);
    c2->addStretch();

    auto *c3 = new QVBoxLayout;
    c3->setSpacing(4);
    colonne->addLayout(c3);
    c3->addWidget(costruisciNascondi(true));
    c3->addWidget(costruisciK7(true));
    c3->addStretch();
    return tab;
}

// Builds tab 4: fields 22 to 24 say which list to load, cmdSele_Click loads it and the buttons
// below work on its ticked pieces. The list uses the same columns as the one on tab 2, so a change
// to colonnePezzePL affects both.
QWidget *FrmPackList::costruisciManutenzione()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    auto *f = fplCornice(u"Frame6"_s, u"Ristampa numero"_s, tab);
    auto *g = fplGriglia(f);
    g->addWidget(nuovoCampo(22, u"2026"_s, f), 0, 0);
    g->addWidget(new QLabel(u"Numero:"_s, f), 0, 1);
    g->addWidget(nuovoCampo(23, u"x12345D"_s, f), 0, 2);
    g->addWidget(new QLabel(u"Scelta:"_s, f), 0, 3);
    g->addWidget(nuovoCampo(24, u"99"_s, f), 0, 4);
    cmdSele = fplBottone(u"cmdSele"_s, u"Seleziona"_s, f);
    g->addWidget(cmdSele, 0, 5);
    g->setColumnStretch(6, 1);
    v->addWidget(f);
    lstPezzePL = nuovaListaSpunte(pl::colonnePezzePL(), tab);
    lstPezzePL->setObjectName(u"lstPezzePL"_s);
    v->addWidget(lstPezzePL, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    cmdEstrapola = fplBottone(u"cmdEstrapola"_s, u"Estrapola"_s, tab);
    // Kept out of sight, as it has always been: the office splits lists, it
    // does not empty them.
    cmdRimuovi = fplBottone(u"cmdRimuovi"_s, u"Rimuovi"_s, tab);
    // A child hidden explicitly stays hidden when its tab is shown. The button is still created
    // and connected, so the rest of the code can rely on the pointer.
    cmdRimuovi->hide();
    h->addWidget(cmdRimuovi);
    h->addWidget(cmdEstrapola);
    v->addLayout(h);
    connect(cmdSele, &QPushButton::clicked, this, &FrmPackList::cmdSele_Click);
    connect(cmdEstrapola, &QPushButton::clicked, this, &FrmPackList::cmdEstrapola_Click);
    connect(cmdRimuovi, &QPushButton::clicked, this, [this] {
        // An empty m_conn falls back to the main connection. The list is identified by the stored
        // members, not by what fields 22 and 23 say now, so text typed after the selection does
        // not redirect the removal. The selection is run again only on success; otherwise the rows
        // and ticks stay as they are.
        if (pl::rimuoviPezzeDaPL(m_conn.isEmpty() ? mainConnection() : m_conn, fplRighePezze(lstPezzePL),
                                 m_idPezzaGeneraleManutenzione, m_annoManutenzione, m_numeroManutenzione))
            cmdSele_Click();
    });
    return tab;
}

} // namespace tz
