// The four pages of the delivery-note form as they are built: their boxes,
// options and buttons, the wiring of every button to its handler, and the
// filter of the keys, double clicks and leaving of the boxes that react.
#include "shipping/ddt/form/frmboll.h"
#include "platform/ui/regoleform.h"
#include "shipping/ddt/form/frmbollcomune.h"

#include "core/globals.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

// Picks the boxes built as QPlainTextEdit; every other index becomes a QLineEdit. costruisci casts
// boxes 3 and 35 straight to QLineEdit to connect their textChanged, so neither may be added here:
// the static_cast would then treat a QPlainTextEdit as a class it is not.
bool fbMultiRiga(int i)
{
    return i == 0 || i == 7 || i == 8 || i == 24 || i == 25 || i == 26;
}

// The tick is set before the caller can connect anything, so a starting state runs no handler.
QCheckBox *fbCheck(QWidget *parent, const QString &nome, const QString &testo, bool spuntato = false)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    c->setChecked(spuntato);
    return c;
}
// The parent is more than an owner here: radio buttons with the same parent widget exclude one
// another. Each set of choices therefore needs a group box of its own, or ticking a port would
// untick the carrier choice.
QRadioButton *fbOpzione(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *o = new QRadioButton(testo, parent);
    o->setObjectName(nome);
    return o;
}
// The parent given here may be provisional. Adding the box to the layout of another widget moves
// it under that widget, which then owns it.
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
    // The form is also the QObject parent, so the filter is deleted with it and no one else has to
    // keep or free it.
    explicit FbFiltro(FrmBoll *f) : QObject(f), m_f(f) {}
    // One filter serves all the watched boxes and tells them apart by comparing the object's
    // address with the form's arrays. True stops the event here; false lets the box handle it as
    // usual.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Key_Return is the main key and Key_Enter the one on the numeric pad, so both have to
            // be tested. The keys count in boxes 2 and 3 of txtCampo, the year and customer above
            // the list on page 2.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (o == m_f->txtCampo[2] || o == m_f->txtCampo[3])) {
                // The event ends with this call, so Enter is not passed on to the form's own key
                // handling as well.
                m_f->CaricaBolleCliente();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick && o == m_f->txtPkgList[0]) {
            // Only the number box carries the filter, so a double click on the year or the date
            // does not open the change. Stopping the event also keeps the line edit from its usual
            // selection of a word.
            m_f->txtPkgList_DblClick();
            return true;
        } else if (e->type() == QEvent::FocusOut && focoTraCampi(e)) {
            // Leaving the box, not the window: a message box of its own
            // would otherwise check it again.
            for (int i = 0; i < bolle::kNumRifBolla; ++i)
                if (o == m_f->txtRifBolla[i])
                    m_f->txtRifBolla_Validate(i);
            // txtdati_Validate has already shown its message when it returns false; the focus then
            // goes back to the refused box. The boxes of txtRifBolla need no such step, as their
            // check rewrites the text and returns true in every case. controllaPagina repeats the
            // txtdati checks before a save, so a value that never lost the focus is checked too.
            for (int i = 0; i < bolle::kNumDati; ++i)
                if (o == m_f->txtdati[i] && !m_f->txtdati_Validate(i))
                    m_f->txtdati[i]->setFocus();
        }
        // The box must still receive its own FocusOut, for instance to stop the cursor and emit
        // editingFinished, so a check made above does not consume the event.
        return false;
    }

private:
    // Not owned: it is the same form that owns the filter.
    FrmBoll *m_f;
};

} // namespace

// Builds the pages in the order their indexes are used elsewhere: 0 start, 1 list for a new note,
// 2 reprint, 3 the note. CaricaBolla jumps to 3 and cmdEsegue_Click goes back to 2, so a page
// inserted in between would shift them. Several lambdas connected early use widgets made further
// down; until those exist, no text may be set in the boxes that trigger them.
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
    // All six boxes are made at once with the form as parent, then each layout takes its own: 0
    // goes to page 0, 2 and 3 to the customer's list on page 2, 1, 4 and 5 to the single-note
    // search below it.
    for (int i = 0; i < 6; ++i)
        txtCampo[i] = fbCampo(this, u"txtCampo_%1"_s.arg(i));
    txtCampo[0]->setMaxLength(6);
    // The three buttons share one handler that receives the index, and they end up far apart: 1
    // beside the customer here, 0 beside the destination on page 3, 2 among the further data of
    // the same page.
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
    // The choice made on this page holds for the notes printed from page 3: richiestaStampa reads
    // whether button 1 is ticked and passes it as logoDivisione.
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
    // The tree serves as a flat table with three columns, so the room for expanding arrows is
    // taken away.
    LstDispo->setRootIsDecorated(false);
    LstDispo->setFont(QFont(u"Courier New"_s));
    l1->addWidget(LstDispo);
    auto *b1 = new QHBoxLayout;
    cmdSel1 = makeButton(u"cmdSel1"_s, u"Seleziona tutto"_s, p1);
    CmdDesel1 = makeButton(u"CmdDesel1"_s, u"Deseleziona tutto"_s, p1);
    chkddtxpl = fbCheck(p1, u"chkddtxpl"_s, u"Un ddt per pl"_s);
    cmdFINE = makeButton(u"cmdFINE"_s, u"Fine = Conferma generazione bolla"_s, p1);
    CmdIndietro2 = makeButton(u"CmdIndietro2"_s, u"Torna Indietro"_s, p1);
    // The casts are needed because a braced list in a range loop must have one element type, and
    // these are pointers to different widget classes.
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
    // In this mode a click toggles one row and leaves the others as they are, so several notes can
    // be picked without holding a key.
    ListPL->setSelectionMode(QAbstractItemView::MultiSelection);
    ListPL->setFont(QFont(u"Courier New"_s));
    StampaSel = makeButton(u"StampaSel"_s, u"Stampa"_s, frame1);
    cmddel2 = makeButton(u"cmddel2"_s, u"Elimina"_s, frame1);
    // These two buttons are local and not members: they act on the list's own slots, and no
    // handler of the form needs them.
    auto *selTutto = makeButton(u"cmdSelTutto"_s, u"Sel. tutto"_s, frame1);
    auto *deselTutto = makeButton(u"cmdDeselTutto"_s, u"Desel. tutto"_s, frame1);
    // Every note of the customer's list selected, or none.
    connect(selTutto, &QPushButton::clicked, ListPL, &QListWidget::selectAll);
    connect(deselTutto, &QPushButton::clicked, ListPL, &QListWidget::clearSelection);
    // A label made without a parent gets one as soon as the layout of frame1 takes it, and is
    // freed with that frame.
    g1->addWidget(new QLabel(u"Anno"_s), 0, 0);
    g1->addWidget(txtCampo[2], 0, 1);
    g1->addWidget(new QLabel(u"Cliente"_s), 1, 0);
    g1->addWidget(txtCampo[3], 1, 1);
    g1->addWidget(cmdCerca2, 1, 2);
    g1->addWidget(ListPL, 2, 0, 1, 3);
    g1->addWidget(selTutto, 3, 0);
    g1->addWidget(deselTutto, 3, 1);
    g1->addWidget(StampaSel, 4, 0);
    g1->addWidget(cmddel2, 4, 1);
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
    // The order is number, year, date: loading, renumbering, the logistics moves and the print all
    // read the boxes by these indexes.
    for (int i = 0; i < 3; ++i) {
        txtPkgList[i] = fbCampo(ddt, u"txtPkgList_%1"_s.arg(i));
        txtPkgList[i]->setAlignment(Qt::AlignCenter);
        txtPkgList[i]->setToolTip(suggerimenti[i]);
        ld->addWidget(txtPkgList[i]);
        // Any change in the three boxes reads the recipient again and rebuilds the PDF name.
        // CaricaBolla raises m_caricando while it fills them, so that no lookup is made with the
        // new number beside the old year, and calls aggiornaNomiNota once at the end. The handler
        // writes txtDecodDestinatario and txtPdfPortale, both made further down, so these boxes
        // must stay untouched until then.
        connect(txtPkgList[i], &QLineEdit::textChanged, this, [this] { aggiornaNomiNota(); });
    }
    // The boxes open only through txtPkgList_DblClick, after its question. A confirmed change or
    // the loading of a note locks them again.
    bloccaNumeroBolla(true);
    txtPkgList[0]->installEventFilter(filtro);
    CmdModiNum = makeButton(u"CmdModiNum"_s, u"ok"_s, ddt);
    // Whether this button is hidden is also the form's record of an open number change:
    // numeroCambiatoInSospeso asks isHidden() and then stops the logistics moves and the print
    // run. It must not be shown for any other purpose.
    CmdModiNum->setVisible(false);
    // The two labels are never shown and sit in no layout: they store what the note was called
    // before the change. lblOlddata holds the old year, not a date; the old date is in
    // m_dataPrimaDelCambio.
    lblOldNum = new QLabel(ddt);
    lblOlddata = new QLabel(ddt);
    lblOldNum->setVisible(false);
    lblOlddata->setVisible(false);
    ld->addWidget(CmdModiNum);
    g->addWidget(ddt, 0, 0);
    // A note is definitive from its creation: the kind of print is shown,
    // fixed, and nothing reads it.
    auto *tipoStampa = new QGroupBox(u"Tipo Stampa"_s, p3);
    tipoStampa->setObjectName(u"frmTipoStampa"_s);
    auto *lts = new QHBoxLayout(tipoStampa);
    const QString tipoCap[3] = {u"Prestampa"_s, u"Definitiva"_s, u"Ristampa"_s};
    for (int i = 0; i < 3; ++i)
        lts->addWidget(fbOpzione(tipoStampa, u"optTipoStampa_%1"_s.arg(i), tipoCap[i]));
    // The three buttons are kept in no member, so the middle one is found by the object name given
    // in the loop. If the two names stopped matching, findChild would return null and this line
    // would dereference it.
    tipoStampa->findChild<QRadioButton *>(u"optTipoStampa_1"_s)->setChecked(true);
    tipoStampa->setEnabled(false);
    g->addWidget(tipoStampa, 0, 1);

    // Boxes are made by index first and placed later. Indexes 0 to 35 each get a place in some
    // layout below; a new one left without a place would lie over the top left corner of the page.
    // rif and setRif take the index whichever of the two kinds the box is.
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
    // These two texts last until a note is loaded: riempiTesta then overwrites every box with the
    // stored value, or empties it when the note has no head row.
    setRif(4, u"ROTOLI DI TESSUTO"_s);
    setRif(6, u"RESO LAVORATO"_s);
    // This box stays out of sight but holds the stored value behind the "Non Spedire" tick:
    // valoriPagina saves its text and does not look at the tick.
    txtRifBolla[35]->setVisible(false);
    for (int i = 0; i < bolle::kNumDati; ++i) {
        txtdati[i] = fbCampo(p3, u"txtdati_%1"_s.arg(i));
        txtdati[i]->installEventFilter(filtro);
    }
    // Runs at each change of the destination code, whether typed or set by loading a note. The
    // name is empty when the code is blank or the setting is "S"; in both cases neither the
    // register nor the database is read.
    connect(static_cast<QLineEdit *>(txtRifBolla[3]), &QLineEdit::textChanged, this, [this] {
        QString nome;
        if (fbTarno(u"Varie"_s, u"NoAna"_s) != u"S" && !rif(3).trimmed().isEmpty()) {
            // No value means the file could not be read, which is different from a false that was
            // read. The failure is shown in place of the name, so that it is not taken for a
            // lookup that found nothing.
            const std::optional<bool> registro = fbRegistroDestinazioniLetto();
            nome = !registro ? u"Lettura di zerirad.ini non riuscita"_s
                             : bolle::etichettaDestinazione(serviziStampa.conn(), globals().CodiceDitta, rif(3),
                                                            *registro);
        }
        lbldescli2->setText(nome);
        lbldescli2->setToolTip(lbldescli2->text());
    });
    // The comparison is exact: "S" ticks the box, while "s" or an empty text unticks it.
    // setChecked emits no clicked signal, so chkSped_Click does not run in answer and the two
    // cannot chase each other.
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
    // textChanged fires only when the text differs, so loading two notes in a row for the same
    // recipient keeps a layout picked by hand in between. The flag is raised by aggiornaNomiNota
    // while it writes its error text here, which would otherwise count as another recipient and
    // bring back the standard layout.
    connect(txtDecodDestinatario, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The one recipient that takes the per-packing-list note.
        if (m_destinatarioIlleggibile || fbTarno(u"Varie"_s, u"NomeDitta"_s).left(8) != u"Dorvalin")
            return;
        // Button 2 is the per-packing-list layout and 0 the standard one. The match is on the
        // whole trimmed name, capitals and full stops included. setChecked emits no clicked, so
        // OpModulo_Click must be called by hand to show the options that go with the layout.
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
    // With the Ignored policy the label's own text no longer asks for width, so without a minimum
    // it could be squeezed to nothing. It is measured in the label's font on the message for a
    // destination not found.
    lbldescli2->setMinimumWidth(lbldescli2->fontMetrics().horizontalAdvance(u"Destinazione non trovata"_s));
    chkNoDDT = fbCheck(luogo, u"chkNoDDT"_s, u"Nascondi DDT ingresso"_s);
    chkcom = fbCheck(luogo, u"chkcom"_s, u"Stampa Committente"_s, true);
    // Not to be confused with chkFor further down. CaricaBolla sets this one from the options of
    // the note, while chkFor makes cmdEsegue_Click rewrite the reason and the notes as a return to
    // the supplier before printing.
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
    // The index of the button is the value stored in KQ16_TRASPORTO, so the order of the captions
    // is data: "Vettore:" is saved as 2. On loading, the value is held between 0 and 2, so a
    // stored 5 would also tick "Vettore:".
    for (int i = 0; i < 3; ++i) {
        optTrasportoCura[i] = fbOpzione(trasp, u"optTrasportoCura_%1"_s.arg(i), trCap[i]);
        lt->addWidget(optTrasportoCura[i], 0, i);
    }
    // One button is ticked from the start, and since they exclude one another one stays ticked;
    // valoriPagina relies on this to have a value to store.
    optTrasportoCura[1]->setChecked(true);
    lt->addWidget(new QLabel(u"Data"_s), 1, 0);
    lt->addWidget(txtdati[0], 1, 1);
    lt->addWidget(new QLabel(u"Ora"_s), 1, 2);
    lt->addWidget(txtdati[1], 1, 3);
    // Each carrier takes one row with its text, its search button and two boxes of txtdati that
    // are not neighbours by index: the first gets 2 and 4, the second 3 and 5.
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
    // Stored by index as well: 0 for "Franco", 1 for "Assegnato". On loading, any value other than
    // 0 ticks the second.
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
    // The array counts from 0 and the object names from 1, so OpModulo[2] is named "OpModulo3".
    // moduloScelto has no test for that index: per packing list is what it returns when the other
    // four are not ticked.
    for (int i = 0; i < 5; ++i) {
        OpModulo[i] = fbOpzione(modulo, u"OpModulo%1"_s.arg(i + 1), modCap[i]);
        lmo->addWidget(OpModulo[i], i, 0);
        connect(OpModulo[i], &QRadioButton::clicked, this, [this] { OpModulo_Click(); });
    }
    OpModulo[0]->setChecked(true);
    // OpModulo_Click shows or hides the first four of these boxes according to the layout and
    // leaves chkartcli alone. Hiding a box does not clear its tick, and richiestaStampa reads the
    // tick, not the visibility.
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
    // Counts the boxes to fill rows of six. The eleven take rows 0 and 1: chkFor, with n = 6,
    // opens the second row, and chkLogis, with n = 10, lands in its fifth column. Row 2 belongs to
    // the PDF name, so a thirteenth box (n = 12) would fall on top of it.
    int n = 0;
    for (QCheckBox *c : {chk0bon, chkFatt, chkMTnet, chkdic, chkLuogoD, chkTotMT, chkFor, chkordine, chkPDF, chkPDFMail,
                         chkLogis})
        li->addWidget(c, n / 6, n % 6), ++n;
    // Filled by aggiornaNomiNota and empty when the portal prefix cannot be read. The print
    // request and the mail both take the file name from here.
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
    // Boxes 28 to 30 and 32 to 34 also travel to the print as address parameters, picked by index
    // in richiestaStampa.
    ls->addRow(u"Indirizzo supplementare:"_s, txtRifBolla[28]);
    for (int i = 29; i <= 31; ++i)
        ls->addRow(QString(), txtRifBolla[i]);
    ls->addRow(u"CAP:"_s, txtRifBolla[32]);
    ls->addRow(u"Città:"_s, txtRifBolla[33]);
    ls->addRow(u"Nazione:"_s, txtRifBolla[34]);
    chkSped = fbCheck(frmSCR, u"chkSped"_s, u"Non Spedire"_s);
    cmdTrovaDest = makeButton(u"cmdTrovaDest"_s, u"Trova indirizzo"_s, frmSCR);
    cmdTrovaDest->setVisible(false);
    // The tick takes the label's place in the row, and its field is the hidden box 35.
    ls->addRow(chkSped, txtRifBolla[35]);
    ls->addRow(cmdTrovaDest, CmdRicCli[2]);
    // The hidden state goes with the caption "Altri dati" on the third command button.
    // cmdEsegue_Click decides by that caption whether to show or hide the group, so the two must
    // start in step.
    frmSCR->setVisible(false);
    la->addWidget(frmSCR, 2, 0, 1, 2);
    g->addWidget(agg, 5, 0);
    auto *righe = new QGroupBox(u"Righe aggiuntive"_s, p3);
    auto *lrg = new QGridLayout(righe);
    // The indexes do not follow the rows, so each column has its own table. Row 0 shows boxes 1,
    // 14 and 17; row 3 shows 22, 20 and 18. Each index appears once, since a widget can sit in one
    // place only.
    const int desc[5] = {1, 2, 11, 22, 23}, um[5] = {14, 13, 12, 20, 21}, qta[5] = {17, 16, 15, 18, 19};
    for (int r = 0; r < 5; ++r) {
        lrg->addWidget(txtRifBolla[desc[r]], r, 0);
        lrg->addWidget(txtRifBolla[um[r]], r, 1);
        lrg->addWidget(txtRifBolla[qta[r]], r, 2);
    }
    g->addWidget(righe, 5, 1);

    auto *comandi = new QHBoxLayout;
    // The third caption is compared letter by letter in cmdEsegue_Click, so a changed wording or
    // an added "&" here has to be repeated there.
    const QString eseCap[3] = {u"&Stampa"_s, u"&Visualizza"_s, u"Altri dati"_s};
    for (int i = 0; i < 3; ++i) {
        cmdEsegue[i] = makeButton(u"cmdEsegue_%1"_s.arg(i), eseCap[i], p3);
        comandi->addWidget(cmdEsegue[i]);
        connect(cmdEsegue[i], &QPushButton::clicked, this, [this, i] { cmdEsegue_Click(i); });
    }
    cmdLogistica = makeButton(u"cmdLogistica"_s, u"Movimento Logistica"_s, p3);
    // Hidden and placed in no layout. The movement is still reached from cmdEsegue_Click, which
    // calls this button's handler directly when "Movimenta logistica" is ticked.
    cmdLogistica->setVisible(false);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, p3);
    comandi->addWidget(cmdEsci);
    g->addLayout(comandi, 6, 0, 1, 2);
    // The note page holds more boxes than a 720-pixel screen shows at once:
    // it scrolls, so the window fits and its buttons stay in reach.
    auto *scorriNota = new QScrollArea;
    scorriNota->setObjectName(u"scorriNota"_s);
    // Lets the page widen with the window; otherwise it would keep its own size inside the area.
    scorriNota->setWidgetResizable(true);
    scorriNota->setFrameShape(QFrame::NoFrame);
    // The page is handed over after its layout is complete, as QScrollArea requires, and belongs
    // to the area from here on. It is the area, not p3, that becomes page 3 of the stack.
    scorriNota->setWidget(p3);
    TabSele->addWidget(scorriNota);
    // Opens large enough to show the note page whole, "Stampa" in sight,
    // when the screen has room; a smaller screen scrolls it.
    QSize voluta = p3->sizeHint() + QSize(2 * radice->contentsMargins().left(), 2 * radice->contentsMargins().top());
    // Leaves 20 pixels of width and 60 of height free: with 1366 x 728 available, the form opens
    // at no more than 1346 x 668. Without a screen to ask, the wanted size stands as it is.
    if (const QScreen *schermo = screen())
        voluta = voluta.boundedTo(schermo->availableGeometry().size() - QSize(20, 60));
    // Applied after the screen limit, so the form's own size hint wins if the screen allows less
    // than that.
    resize(voluta.expandedTo(sizeHint()));

    // ---- wiring ----
    connect(txtCampo[0], &QLineEdit::textChanged, this, [this](const QString &t) {
        // The name is looked up again at every change of the code, so the query also runs on codes
        // only half typed. A blank code or the "S" setting empties the label without touching the
        // database.
        lbldescli1->setText(t.trimmed().isEmpty() || fbTarno(u"Varie"_s, u"NoAna"_s) == u"S"
                                ? QString()
                                : bolle::nomeCliente(serviziStampa.conn(), globals().CodiceDitta, t));
    });
    // Box 2 and box 3 are watched for Enter alone; no check is made when they are left.
    txtCampo[2]->installEventFilter(filtro);
    txtCampo[3]->installEventFilter(filtro);
    // The index is captured by value, as the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 3; ++i)
        connect(CmdRicCli[i], &QPushButton::clicked, this, [this, i] { CmdRicCli_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdRicVet[i], &QPushButton::clicked, this, [this, i] { cmdRicVet_Click(i); });
    // Makes a slot that opens page p. The inner lambda copies this and p, so it goes on working
    // after costruisci has returned and pagina itself no longer exists.
    const auto pagina = [this](int p) { return [this, p] { TabSele->setCurrentIndex(p); }; };
    connect(cmdAvanti1, &QPushButton::clicked, this, &FrmBoll::cmdAvanti1_Click);
    connect(cmdSel1, &QPushButton::clicked, this, &FrmBoll::cmdSel1_Click);
    connect(CmdDesel1, &QPushButton::clicked, this, &FrmBoll::CmdDesel1_Click);
    connect(cmdFINE, &QPushButton::clicked, this, &FrmBoll::cmdFINE_Click);
    connect(CmdIndietro2, &QPushButton::clicked, this, pagina(0));
    connect(cmdTorna2, &QPushButton::clicked, this, pagina(0));
    connect(cmdRista, &QPushButton::clicked, this, pagina(2));
    // Opens the same page as cmdRista: the buttons to print, delete and check notes are all on
    // page 2.
    connect(cmdTab2, &QPushButton::clicked, this, pagina(2));
    connect(cmdRistampaConEle, &QPushButton::clicked, this, &FrmBoll::cmdRistampaConEle_Click);
    connect(cmdRistampaConEleCli, &QPushButton::clicked, this, &FrmBoll::cmdRistampaConEleCli_Click);
    connect(frmGest, &QPushButton::clicked, this, &FrmBoll::frmGest_Click);
    // The exit of page 0 goes through the same question on unsaved edits as the one on the note
    // page, because a note loaded earlier stays in the form when another page is shown.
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
    // Connected to clicked and not to toggled, so the handler answers the user and not the ticks
    // that box 35 sets while a note is loading.
    connect(chkSped, &QCheckBox::clicked, this, &FrmBoll::chkSped_Click);
    connect(CmdModiNum, &QPushButton::clicked, this, &FrmBoll::CmdModiNum_Click);
    connect(cmdLogistica, &QPushButton::clicked, this, &FrmBoll::cmdLogistica_Click);
    connect(cmdLogi, &QPushButton::clicked, this, &FrmBoll::cmdLogi_Click);
}

} // namespace tz
