/*
 * Builds the reduced work-order print form and runs its commands on a selection held in
 * m_stato.sel. The constructor loads the state, creates every control, connects the fields and
 * then shows the state. Most commands follow one path: leggiControlli copies the controls into the
 * selection, a function outside the class works on it, and mostraStato copies the result back.
 * Typing takes a lighter path through txtCampo_Change, which rewrites only the fields that the
 * change touched. The m_aggiorna flag is raised while code fills the fields, so that those writes
 * are not taken for typing.
 */
#include "frmstampedispoext.h"

#include "ricerchestampe.h"

#include "core/clifor.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

// A field of an option page: its index, the caption beside it, the field
// whose calendar or search button it has.
struct CampoPagina {
    // Key of the field in m_campi and in the selection. A number may be built only once on the
    // whole form: a second control under the same number would replace the first in m_campi, and
    // the first would no longer be read, filled or coloured.
    int n;
    const char16_t *caption;
    // Index of the page in SSTab1. Page 0 can have no entries, since costruisciPagina returns
    // before it reads the tables.
    int pagina;
    bool calendario = false;
};

// Entries of one page are laid out two to a row in table order, so moving one shifts those after
// it. On page 5 the ninth and tenth entries, 81 and 82, share row 4, which lets 82 go without a
// caption; 84 stands before 83 for the same reason, captioned field on the left.
const CampoPagina kCampiPagine[] = {
    {6, u"C.Prod. Zerirad", 1},  {7, u"Turno giornaliero", 1},   {8, u"Specole operative", 1},
    {9, u"Orizzione tempo.", 1},   {10, u"Articolo", 2},               {38, u"Disegno", 2},
    {39, u"Variante", 2},               {28, u"PkList n.", 2},              {29, u"Scelta", 2},
    {30, u"Alt.Utile", 2},              {48, u"Modulo", 2},                 {49, u"Tipo C", 2},
    {50, u"Mano", 2},                   {51, u"DispoC", 2},                 {55, u"Stabili.", 2},
    {56, u"Trama", 2},                  {57, u"Catena", 2},                 {11, u"Da Data prod.", 3, true},
    {12, u"A Data prod.", 3, true},     {58, u"Operatore", 3},              {19, u"Da Articolo", 5},
    {23, u"Da PkList n.", 5},           {24, u"a numero", 5},               {25, u"Bagno", 5},
    {26, u"Scelta", 5},                 {45, u"ordine", 5},                 {79, u"Tessuto", 5},
    {80, u"Telaio", 5},                 {81, u"Dispo in PL", 5},            {82, u"", 5},
    {84, u"Dispo in DDT", 5},           {83, u"", 5},               {31, u"Giacenti dal", 6, true},
    {32, u"al", 6, true},               {33, u"Prezzo mtl/gg", 6},          {34, u"Franchigia €", 6},
    {35, u"Franchigia gg", 6},          {36, u"Fattura n.", 7},             {37, u"Anno", 7},
    {42, u"Test", 7},                   {43, u"Imballaggio", 7},            {40, u"Anno", 8},
    {41, u"Bolla n.", 8},               {44, u"PL numero:", 9},             {69, u"Anno:", 9},
    {70, u"Destinazione:", 9},          {71, u"Corriere:", 9},              {72, u"Note:", 9},
    {73, u"Data sped.:", 9},            {52, u"Da Data prod.", 11, true},   {53, u"A Data prod.", 11, true},
    {54, u"Operatore", 11},             {59, u"Intestazione", 12},          {60, u"", 12},
    {61, u"", 12},                      {62, u"", 12},                      {63, u"", 12},
    {64, u"Anno:", 12},                 {65, u"Da pag.:", 12},              {15, u"Scelta", 13},
    {16, u"Da PkList n.", 14},          {75, u"Pezza cliente (matricola)", 15}, {86, u"Da PkList n.", 16},
    {85, u"a numero", 16},              {87, u"Anno", 16},
};

// An option check box: the name is the key under which leggiControlli and mostraStato exchange its
// value with the selection, so changing it changes what the selection stores.
struct CasellaPagina {
    const char16_t *nome;
    const char16_t *caption;
    int pagina;
};

// Names must stay distinct across pages, because m_caselle is one map for the whole form.
// "chkgiace" on page 2 and "chkGiac" on page 5 share a caption but are two separate values.
const CasellaPagina kCaselle[] = {
    {u"chkgiace", u"Solo pezze in giacenza", 2}, {u"chkRiepilogoBagni", u"Riepilogo Bagni", 2},
    {u"RiepilogoAltezze", u"Altezze", 2},        {u"chkRTF", u"in XLS", 2},
    {u"chkXLS", u"in XLS7", 2},                  {u"chkPrimetta", u"scelta 0", 2},
    {u"chkStScelta", u"Stampa: Scelta", 5},      {u"chkStBagno", u"Stampa: Bagno", 5},
    {u"chkStDifBon", u"Stampa: Bonifico", 5},    {u"chkStNote", u"Stampa: Commento", 5},
    {u"chkStNoteDispo", u"Stampa: Note dispo", 5}, {u"chkDifett", u"Stampa: Difettosità", 5},
    {u"chkGiac", u"Solo pezze in giacenza", 5},  {u"chkNoCli", u"Nascondi cliente", 5},
    {u"chkRapporto", u"Stampa alt e rap", 5},    {u"chkAstScelta", u"Nascondi anomalie scelta", 5},
    {u"chkBagni", u"Bagni", 5},                  {u"chkPT", u"Punti MTL", 5},
    {u"chkGiacLdett", u"Dettagliato", 6},        {u"chkPrz", u"Prezzo", 7},
    {u"chkDetDDTDT", u"Stampa intestazione", 8}, {u"flgScarto", u"includi scarto", 13},
    {u"chkNoFor", u"Nascondi fornitore", 17},
};

// Auto-default is switched off because push buttons in a QDialog have it on, and Enter in a field
// would then press one of them. Field 66 needs Enter for itself, to run txtCampo66_Invio.
QPushButton *bottone(const QString &testo, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setAutoDefault(false);
    return b;
}

// Option groups whose first button is number 1 ("optempo1", "optempo2").
int baseGruppo(const QString &gruppo)
{
    // The offset between a button's position in m_opzioni and its option number. For "optempo" the
    // button at position 0 is option 1 and the one at position 1 is option 2; elsewhere the two
    // numbers agree. opzione, leggiControlli and mostraStato must all apply it, or a value would
    // shift by one on each round trip.
    return gruppo == u"optempo" ? 1 : 0;
}

} // namespace

// Controls are created in the order of the layout, and the state reaches them only at the end.
// Pointers such as frmCon or txtdaC are set while the option pages are built, so nothing that
// calls leggiControlli or mostraStato may run before that.
FrmStampeDispoExt::FrmStampeDispoExt(const ImpostazioniStampe &imp, QWidget *parent) : QDialog(parent), m_imp(imp)
{
    setWindowTitle(u"TarnoZT   Stampa Disposizioni"_s);
    // Fills the state, including the list entries and the selected index, before there is any
    // control; the last line of the constructor displays it.
    caricaRidotto(m_stato, m_imp, QDate::currentDate());

    // Left column: customers, work orders, state, language, article.
    auto *frmCli = new QGroupBox(u"Selezione clienti"_s, this);
    auto *gCli = new QGridLayout(frmCli);
    for (int i = 0; i < 2; ++i) {
        gCli->addWidget(new QLabel(i == 0 ? u"Da Cliente"_s : u"A Cliente"_s, frmCli), i, 0);
        gCli->addWidget(nuovoCampo(i), i, 1);
        auto *cerca = bottone(u"..."_s, frmCli);
        connect(cerca, &QPushButton::clicked, this, [this, i] { CmdRicCli_Click(i); });
        gCli->addWidget(cerca, i, 2);
        lbldescli[i] = new QLabel(i == 0 ? u"dal primo cliente"_s : u"all'ultimo cliente"_s, frmCli);
        gCli->addWidget(lbldescli[i], i, 3);
    }
    auto *uguale0 = bottone(u"="_s, frmCli);
    connect(uguale0, &QPushButton::clicked, this, [this] { cmdUgualeDispo_Click(0); });
    gCli->addWidget(uguale0, 1, 4);
    gCli->setColumnStretch(3, 1);

    auto *frame1 = new QGroupBox(u"Selezione Diposizione"_s, this);
    auto *g1 = new QGridLayout(frame1);
    const struct {
        int n;
        const char16_t *caption;
    } righe1[] = {{2, u"Da Disposizione n."}, {3, u"A Disposizione n."}, {4, u"Da Data"},       {5, u"A Data"},
                  {21, u"Da Pezza Numero"},   {22, u"A Pezza Numero"},   {76, u"Cassa:"}};
    int r = 0;
    // The row numbers follow this table, and the buttons placed after the loop rely on them: row 1
    // is field 3 and row 5 is field 22, where the two "=" buttons go. Adding a row in the middle
    // means moving those buttons too.
    for (const auto &riga : righe1) {
        g1->addWidget(new QLabel(QString::fromUtf16(riga.caption), frame1), r, 0);
        g1->addWidget(nuovoCampo(riga.n), r, 1);
        QPushButton *b = nullptr;
        if (riga.n == 2 || riga.n == 3) {
            b = bottone(u"..."_s, frame1);
            // Maps the field number to the search index: field 2 gives 0 and field 3 gives 1. The
            // lambda copies the table row because the loop variable is gone by the time of the
            // click.
            connect(b, &QPushButton::clicked, this, [this, riga] { CmdRicDispo_Click(riga.n - 2); });
        } else if (riga.n == 4 || riga.n == 5) {
            b = bottone(u"..."_s, frame1);
            connect(b, &QPushButton::clicked, this, [this, riga] { calendario(riga.n); });
        }
        if (b)
            g1->addWidget(b, r, 2);
        ++r;
    }
    auto *uguale1 = bottone(u"="_s, frame1);
    connect(uguale1, &QPushButton::clicked, this, [this] { cmdUgualeDispo_Click(1); });
    g1->addWidget(uguale1, 1, 3);
    auto *uguale2 = bottone(u"="_s, frame1);
    connect(uguale2, &QPushButton::clicked, this, [this] { cmdUgualeDispo_Click(2); });
    g1->addWidget(uguale2, 5, 3);
    auto *chkNonStamp = new QCheckBox(u"includi pezze non chiuse"_s, frame1);
    m_caselle.insert(u"chkNonStamp"_s, chkNonStamp);
    // Seven rows were used above, so this goes on row 7 and r becomes 8; the "+" button then uses
    // r - 1 to sit on the same row.
    g1->addWidget(chkNonStamp, r++, 0, 1, 2);
    cmdMulti = bottone(u"+"_s, frame1);
    connect(cmdMulti, &QPushButton::clicked, this, [this] { cmdMulti_Click(); });
    g1->addWidget(cmdMulti, r - 1, 2);
    frmMultiDispo = new QGroupBox(u"Selezione disposizioni"_s, frame1);
    auto *gm = new QGridLayout(frmMultiDispo);
    gm->addWidget(new QLabel(u"Dispo:"_s, frmMultiDispo), 0, 0);
    gm->addWidget(nuovoCampo(66), 0, 1);
    auto *cercaMulti = bottone(u"..."_s, frmMultiDispo);
    connect(cercaMulti, &QPushButton::clicked, this, [this] { CmdRicDispo_Click(2); });
    gm->addWidget(cercaMulti, 0, 2);
    lstDispo = new QListWidget(frmMultiDispo);
    lstDispo->setMaximumHeight(70);
    gm->addWidget(lstDispo, 1, 0, 1, 3);
    // This explicit hide is the state itself, not only its look: leggiControlli derives multiDispo
    // from it.
    frmMultiDispo->setVisible(false);
    g1->addWidget(frmMultiDispo, r++, 0, 1, 4);
    connect(txtCampo(66), &QLineEdit::returnPressed, this, [this] { txtCampo66_Invio(); });

    auto *frame3 = new QGroupBox(u"Stato Disposizioni (salvo stampe specifiche)"_s, this);
    auto *v3 = new QVBoxLayout(frame3);
    // Uses the vertical layout just created on frame3, so the supplier row added next falls below
    // the radio buttons.
    gruppoOpzioni(u"optStatoDispo"_s,
                  {u"Tutte le disposizioni"_s, u"Solo le disposizioni aperte"_s, u"Spedite"_s, u"Visitate"_s,
                   u"le Aperte e le Visitate"_s},
                  frame3);
    auto *hFor = new QHBoxLayout;
    hFor->addWidget(new QLabel(u"Fornitore"_s, frame3));
    hFor->addWidget(nuovoCampo(77));
    v3->addLayout(hFor);

    auto *frame4 = new QGroupBox(u"Lingua (se disp.)"_s, this);
    auto *g4 = new QGridLayout(frame4);
    const QStringList lingue{u"Predefinita"_s, u"Italiano"_s, u"Inglese"_s, u"Francese"_s, u"Tedesco"_s, u"Spagnolo"_s};
    // Built by hand instead of through gruppoOpzioni, which stacks its buttons: the six languages
    // fill rows 0 and 1 of a grid, three to a row, leaving row 2 to the code field. The order of
    // the captions is the option number.
    for (int i = 0; i < lingue.size(); ++i) {
        auto *o = new QRadioButton(lingue[i], frame4);
        m_opzioni[u"optLingua"_s] << o;
        // Connected to clicked, which setChecked does not emit, so mostraStato can set the
        // language button without rewriting txtLingua.
        connect(o, &QRadioButton::clicked, this, [this, i] { optLingua_Click(i); });
        g4->addWidget(o, i / 3, i % 3);
    }
    txtLingua = new QLineEdit(frame4);
    txtLingua->setMaximumWidth(40);
    g4->addWidget(txtLingua, 2, 0);
    auto *chkNome = new QCheckBox(u"Stampa codice"_s, frame4);
    m_caselle.insert(u"chkNome"_s, chkNome);
    g4->addWidget(chkNome, 2, 1, 1, 2);

    auto *frame10 = new QGroupBox(u"Selezione Articolo"_s, this);
    auto *g10 = new QGridLayout(frame10);
    const struct {
        int n;
        const char16_t *caption;
    } righe10[] = {{18, u"Articolo"}, {17, u"Disegno"}, {20, u"Variante"}};
    r = 0;
    for (const auto &riga : righe10) {
        g10->addWidget(new QLabel(QString::fromUtf16(riga.caption), frame10), r, 0);
        g10->addWidget(nuovoCampo(riga.n), r, 1);
        ++r;
    }
    auto *cercaArt = bottone(u"..."_s, frame10);
    connect(cercaArt, &QPushButton::clicked, this, [this] { CmdRicArt_Click(); });
    g10->addWidget(cercaArt, 0, 2);
    auto *chkinv = new QCheckBox(u"Inverti sel.art."_s, frame10);
    m_caselle.insert(u"chkinvseleart"_s, chkinv);
    g10->addWidget(chkinv, r, 0, 1, 3);

    auto *sinistra = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(frmCli), static_cast<QWidget *>(frame1), static_cast<QWidget *>(frame3),
                       static_cast<QWidget *>(frame4), static_cast<QWidget *>(frame10)})
        sinistra->addWidget(w);
    sinistra->addStretch(1);

    // Right column: the list, the chosen print, the option pages under
    // their band, the buttons.
    auto *destra = new QVBoxLayout;
    destra->addWidget(new QLabel(u" Stampe disponibili"_s, this));
    lstStampeDisponibili = new QListWidget(this);
    lstStampeDisponibili->setMinimumHeight(160);
    destra->addWidget(lstStampeDisponibili, 1);
    connect(lstStampeDisponibili, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *it) { lstStampeDisponibili_Click(lstStampeDisponibili->row(it)); });
    // The keyboard chooses a row as a click does (see the full form).
    connect(lstStampeDisponibili, &QListWidget::currentRowChanged, this, [this](int riga) {
        // A mouse press changes the row while the button is still down, so that case is left to
        // itemClicked; otherwise one click would choose the print twice. The focus test skips row
        // changes made by code while the user is elsewhere, and the test on riga skips the -1 sent
        // when the list is emptied.
        if (riga >= 0 && lstStampeDisponibili->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            lstStampeDisponibili_Click(riga);
    });
    connect(lstStampeDisponibili, &QListWidget::itemDoubleClicked, this, [this] { lstStampeDisponibili_DblClick(); });
    destra->addWidget(new QLabel(u" Stampa selezionata"_s, this));
    txtStampa = new QLineEdit(this);
    txtStampa->setReadOnly(true);
    destra->addWidget(txtStampa);
    auto *opzioni = new QLabel(u"Opzioni"_s, this);
    opzioni->setFrameShape(QFrame::Panel);
    destra->addWidget(opzioni);
    SSTab1 = new QStackedWidget(this);
    // Pages are added in ascending order so that the stack index equals the page number, which
    // mostraStato uses for sel.scheda. Pages with no fields of their own still have to be added,
    // or the later ones would move down.
    for (int p = 0; p <= 17; ++p)
        SSTab1->addWidget(costruisciPagina(p));
    destra->addWidget(SSTab1);
    auto *bottoni = new QHBoxLayout;
    cmdRipristina = bottone(u"&Ripristina"_s, this);
    cmdEsegue[0] = bottone(u"&Stampa"_s, this);
    cmdEsegue[1] = bottone(u"&Visualizza"_s, this);
    cmdEsci = bottone(u"Esci e&xit"_s, this);
    for (QPushButton *b : {cmdRipristina, cmdEsegue[0], cmdEsegue[1], cmdEsci})
        bottoni->addWidget(b);
    destra->addLayout(bottoni);
    connect(cmdRipristina, &QPushButton::clicked, this, [this] { cmdRipristina_Click(); });
    connect(cmdEsegue[0], &QPushButton::clicked, this, [this] { cmdEsegue_Click(0); });
    connect(cmdEsegue[1], &QPushButton::clicked, this, [this] { cmdEsegue_Click(1); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);

    auto *radice = new QHBoxLayout(this);
    radice->addLayout(sinistra);
    radice->addLayout(destra, 1);

    // Connected in one pass once every page exists, so fields from the tables and those built by
    // hand are all covered. A field created after this point would not react to typing.
    for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it) {
        const int n = it.key();
        connect(it.value(), &QLineEdit::textChanged, this, [this, n] {
            if (!m_aggiorna)
                txtCampo_Change(n);
        });
    }
    // Must stay last: it dereferences controls from several option pages and expects the
    // "optRaggAgg" group to be complete.
    mostraStato();
}

QRadioButton *FrmStampeDispoExt::opzione(const QString &gruppo, int indice) const
{
    // Takes the option number, not the position. For "optempo", 1 returns the first button, while
    // 0 becomes -1 and returns null; an unknown group gives an empty list and so null as well.
    const QList<QRadioButton *> l = m_opzioni.value(gruppo);
    const int i = indice - baseGruppo(gruppo);
    return i >= 0 && i < l.size() ? l[i] : nullptr;
}

QLineEdit *FrmStampeDispoExt::nuovoCampo(int n)
{
    // The dialog is only the first parent: the layout that receives the field moves it into its
    // group box or page.
    auto *e = new QLineEdit(this);
    e->setObjectName(u"txtCampo%1"_s.arg(n));
    e->setMinimumWidth(90);
    // Lets eventFilter see the focus changes that drive the colouring.
    e->installEventFilter(this);
    m_campi.insert(n, e);
    return e;
}

void FrmStampeDispoExt::coloraCampi(QLineEdit *attivo)
{
    // Repaints every field on each focus change, so the one left behind loses its highlight
    // without being remembered. Read-only is tested first and stays grey even with the focus; a
    // null argument leaves no field highlighted.
    for (QLineEdit *e : std::as_const(m_campi)) {
        QPalette p = e->palette();
        const QColor colore = e->isReadOnly() ? QColor(224, 224, 224)
                              : e == attivo  ? QColor(253, 245, 174)
                                             : palette().color(QPalette::Window);
        p.setColor(QPalette::Base, colore);
        e->setPalette(p);
    }
}

bool FrmStampeDispoExt::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        auto *e = qobject_cast<QLineEdit *>(oggetto);
        // A reverse lookup with -1 for "not found", which works because field numbers start at 0.
        // Line edits outside m_campi, such as txtLingua, are therefore not coloured.
        if (e && m_campi.key(e, -1) >= 0)
            coloraCampi(evento->type() == QEvent::FocusIn ? e : nullptr);
    }
    // The event is passed on in every case: the filter only watches, and swallowing a focus event
    // would break the field's own handling.
    return QDialog::eventFilter(oggetto, evento);
}

void FrmStampeDispoExt::gruppoOpzioni(const QString &gruppo, const QStringList &captions, QWidget *dove)
{
    // Reuses a box layout already on the widget or creates a vertical one. With a layout of
    // another kind, such as a grid, the cast gives null and the buttons are created but not
    // placed, so callers with a grid add their buttons themselves.
    auto *l = dove->layout() ? qobject_cast<QBoxLayout *>(dove->layout()) : new QVBoxLayout(dove);
    for (const QString &c : captions) {
        auto *o = new QRadioButton(c, dove);
        // The append order fixes each button's option number, so captions must be passed in that
        // order.
        m_opzioni[gruppo] << o;
        if (l)
            l->addWidget(o);
    }
}

QWidget *FrmStampeDispoExt::costruisciPagina(int pagina)
{
    auto *w = new QWidget(SSTab1);
    auto *v = new QVBoxLayout(w);
    if (pagina == 0) {
        v->addWidget(new QLabel(u"Nessuna opzione aggiuntiva per questa stampa"_s, w));
        return w;
    }
    auto *g = new QGridLayout;
    v->addLayout(g);
    int r = 0;
    int c = 0;
    // Fields two by two: caption, field, button.
    for (const CampoPagina &cp : kCampiPagine) {
        if (cp.pagina != pagina)
            continue;
        // Each half row takes three grid columns, 0 to 2 or 3 to 5, for caption, field and button.
        // On page 3, fields 11 and 12 fill row 0 and field 58 starts row 1.
        g->addWidget(new QLabel(QString::fromUtf16(cp.caption), w), r, c * 3);
        g->addWidget(nuovoCampo(cp.n), r, c * 3 + 1);
        QPushButton *b = nullptr;
        if (cp.calendario) {
            b = bottone(u"..."_s, w);
            // Captures the number by value, since the lambda outlives the loop.
            connect(b, &QPushButton::clicked, this, [this, n = cp.n] { calendario(n); });
        } else if (cp.n == 51 || cp.n == 36 || cp.n == 41) {
            b = bottone(u"..."_s, w);
            connect(b, &QPushButton::clicked, this, [this, n = cp.n] {
                if (n == 51)
                    CmdRicDispo_Click(3);
                else if (n == 36)
                    CmdRicFattEmess_Click();
                else
                    cmdCercaBolla_Click();
            });
        }
        if (b)
            g->addWidget(b, r, c * 3 + 2);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    // Closes a half-filled row so that the check boxes start on a fresh one. On page 3 the odd
    // third field leaves c at 1 and r moves from 1 to 2; on page 7 four fields end with c at 0 and
    // r already at 2.
    if (c != 0)
        ++r;
    c = 0;
    for (const CasellaPagina &cb : kCaselle) {
        if (cb.pagina != pagina)
            continue;
        auto *k = new QCheckBox(QString::fromUtf16(cb.caption), w);
        m_caselle.insert(QString::fromUtf16(cb.nome), k);
        g->addWidget(k, r, c * 3, 1, 3);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    // The box gets its layout here because both uses depend on it: gruppoOpzioni looks for a box
    // layout, and page 3 calls layout()->addWidget without a null check.
    auto riquadro = [&](const QString &titolo) {
        auto *f = new QGroupBox(titolo, w);
        new QVBoxLayout(f);
        v->addWidget(f);
        return f;
    };
    switch (pagina) {
    case 2: {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(u"File xls7"_s, w));
        txtNomeFileXls7 = new QLineEdit(w);
        h->addWidget(txtNomeFileXls7);
        v->addLayout(h);
        auto *f = new QGroupBox(u" Raggruppamento aggiuntivo"_s, w);
        auto *gr = new QGridLayout(f);
        // Positions matter beyond the option number: mostraStato shows or hides positions 9 and
        // 10, "Tessitura" and "Telaio", by index.
        const QStringList capt{u"Pannello"_s, u"Lotto"_s,  u"Cassa"_s,      u"Note 1"_s,         u"Note 2"_s,     u"Note 3"_s,
                               u"Num.Pezza Cliente"_s, u"Altezza Utile"_s, u"Scelta"_s, u"Tessitura"_s, u"Telaio"_s, u"Difetto"_s};
        for (int i = 0; i < capt.size(); ++i) {
            auto *o = new QRadioButton(capt[i], f);
            m_opzioni[u"optRaggAgg"_s] << o;
            gr->addWidget(o, i / 3, i % 3);
        }
        v->addWidget(f);
        break;
    }
    case 3: {
        frmCostoOra = riquadro(u"Costo orario zerirad"_s);
        frmCostoOra->layout()->addWidget(nuovoCampo(74));
        gruppoOpzioni(u"optempo"_s, {u"tempo globale dispo"_s, u"tempo lavoro netto"_s}, riquadro(u"Calcolo tempo"_s));
        break;
    }
    case 4: {
        frmConse = new QGroupBox(u"Consegna:"_s, w);
        // The "from" date is field 68 and the "to" date is 67, so the numbers run backwards here,
        // as they do with 14 and 13 on page 12.
        righeDate(new QGridLayout(frmConse), frmConse, 68, 67);
        v->addWidget(frmConse);
        break;
    }
    case 5: {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(u"Genera anche descrittore difetti (per DIFE1)"_s, w));
        v->addLayout(h);
        auto *h2 = new QHBoxLayout;
        h2->addWidget(nuovoCampo(27), 1);
        auto *b = bottone(u"..."_s, w);
        connect(b, &QPushButton::clicked, this, [this] { CmdNomeFile_Click(); });
        h2->addWidget(b);
        v->addLayout(h2);
        frmCarto = new QGroupBox(u"Cartoncino"_s, w);
        auto *gc = new QGridLayout(frmCarto);
        auto *flg = new QCheckBox(u"su etichette"_s, frmCarto);
        // Registered with the other check boxes, so the general loops read and show it;
        // leggiControlli also copies it into sel.flgbrux.
        m_caselle.insert(u"flgbrux"_s, flg);
        gc->addWidget(flg, 0, 0);
        txtdaC = new QLineEdit(frmCarto);
        txtdaR = new QLineEdit(frmCarto);
        gc->addWidget(new QLabel(u"Colonna"_s, frmCarto), 0, 1);
        gc->addWidget(txtdaC, 0, 2);
        gc->addWidget(new QLabel(u"Riga"_s, frmCarto), 0, 3);
        gc->addWidget(txtdaR, 0, 4);
        gc->addWidget(new QLabel(u"Cliente"_s, frmCarto), 1, 0);
        gc->addWidget(nuovoCampo(78), 1, 1, 1, 4);
        v->addWidget(frmCarto);
        break;
    }
    case 6:
        frmGIAAAR = new QGroupBox(w);
        frmGIAAAR->setMinimumHeight(10);
        v->addWidget(frmGIAAAR);
        break;
    case 7: {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(u"Tipo Doc."_s, w));
        txtParamFATT0 = new QLineEdit(w);
        h->addWidget(txtParamFATT0);
        v->addLayout(h);
        gruppoOpzioni(u"optDettFattForm"_s, {u"Verticale compatto"_s, u"Orizzontale dettagliato"_s}, riquadro(u" Formato"_s));
        gruppoOpzioni(u"optDettFattTR"_s,
                      {u"Articolo,Disegno,Variante,Dispo, Bolla"_s, u"Fornitore Articolo,Disegno,Variante,Dispo, Bolla"_s,
                       u"Bolla, Fornitore Articolo,Disegno,Variante,Dispo (solo orizontale)"_s},
                      riquadro(u" Raggruppamento "_s));
        break;
    }
    case 10: {
        auto *ddt = new QGroupBox(u"DDT"_s, w);
        auto *gd = new QGridLayout(ddt);
        // righeDate returns 2, the first free row, so the two radio buttons land on rows 2 and 3.
        // They sit in a different box from the "OpCon" buttons, and since radio buttons exclude
        // each other within one parent, the two choices stay independent.
        int rr = righeDate(gd, ddt, 46, 47);
        for (const QString &capt : {u"emissione"_s, u"consegna"_s}) {
            auto *o = new QRadioButton(capt, ddt);
            m_opzioni[u"opdtddt"_s] << o;
            gd->addWidget(o, rr++, 0, 1, 3);
        }
        v->addWidget(ddt);
        frmCon = riquadro(u"Stato"_s);
        gruppoOpzioni(u"OpCon"_s, {u"Consegnata"_s, u"Non consegnata"_s, u"Tutte"_s}, frmCon);
        break;
    }
    case 12: {
        auto *ddt = new QGroupBox(u"DDT"_s, w);
        righeDate(new QGridLayout(ddt), ddt, 14, 13);
        // Inserted at the top because the grid with the table's fields is already in the layout.
        v->insertWidget(0, ddt);
        break;
    }
    default:
        break;
    }
    v->addStretch(1);
    return w;
}

// Adds two rows, "from" then "to", each with a calendar button, and returns the next free row so a
// caller can go on below them.
int FrmStampeDispoExt::righeDate(QGridLayout *g, QWidget *dove, int da, int a)
{
    int r = 0;
    for (const auto &[n, capt] : {std::pair{da, u"Da Data"}, std::pair{a, u"A Data"}}) {
        g->addWidget(new QLabel(QString::fromUtf16(capt), dove), r, 0);
        g->addWidget(nuovoCampo(n), r, 1);
        auto *b = bottone(u"..."_s, dove);
        connect(b, &QPushButton::clicked, this, [this, n] { calendario(n); });
        g->addWidget(b, r++, 2);
    }
    return r;
}

void FrmStampeDispoExt::imposta(int n, const QString &testo)
{
    // The selection is written even when the form has no control for that number, so the value is
    // kept for the print.
    m_stato.sel.setCampo(n, testo);
    if (QLineEdit *e = txtCampo(n)) {
        // Saves the old flag instead of simply clearing it afterwards, so a call made while an
        // outer refresh is running does not end that refresh's protection.
        const bool prima = std::exchange(m_aggiorna, true);
        e->setText(testo);
        m_aggiorna = prima;
    }
}

void FrmStampeDispoExt::leggiControlli()
{
    // Check boxes, most radio buttons and the plain text boxes have no handler of their own, so
    // their values reach the selection only here. A command that skipped this and then called
    // mostraStato would overwrite what the user had set with the older stored values.
    SelezioneStampa &sel = m_stato.sel;
    for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it)
        sel.setCampo(it.key(), it.value()->text());
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it) {
        const Qt::CheckState s = it.value()->checkState();
        // The selection stores 0 for unchecked, 1 for checked and 2 for the greyed middle state;
        // mostraStato applies the reverse mapping.
        sel.setCasella(it.key(), s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
    }
    // A group with no checked button is not written, so the selection keeps the option it had.
    for (auto it = m_opzioni.cbegin(); it != m_opzioni.cend(); ++it) {
        for (int i = 0; i < it.value().size(); ++i)
            if (it.value()[i]->isChecked())
                sel.setOpzione(it.key(), i + baseGruppo(it.key()));
    }
    sel.setTesto(u"txtLingua"_s, txtLingua->text());
    sel.setTesto(u"txtNomeFileXls7"_s, txtNomeFileXls7->text());
    sel.setTesto(u"txtParamFATT0"_s, txtParamFATT0->text());
    sel.setTesto(u"txtdaC"_s, txtdaC->text());
    sel.setTesto(u"txtdaR"_s, txtdaR->text());
    // Has to follow the check box loop, which has just stored the value read here.
    sel.flgbrux = sel.spuntata(u"flgbrux"_s);
    // Uses isHidden rather than isVisible, which is false for every child while the dialog itself
    // is not shown and would switch the multiple choice off.
    sel.multiDispo = !frmMultiDispo->isHidden();
    // Emptied first so that the list mirrors the widget's rows; without it each command would
    // append them again.
    sel.lstDispo.clear();
    for (int i = 0; i < lstDispo->count(); ++i)
        sel.lstDispo << lstDispo->item(i)->text();
}

void FrmStampeDispoExt::mostraStato()
{
    // Raised for the whole refresh. Otherwise each setText that changes a field would run
    // txtCampo_Change, and its side effects could alter the selection while it is still being
    // copied out.
    const bool prima = std::exchange(m_aggiorna, true);
    const SelezioneStampa &sel = m_stato.sel;
    for (auto it = m_campi.cbegin(); it != m_campi.cend(); ++it)
        it.value()->setText(sel.campo(it.key()));
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it) {
        const int v = sel.casella(it.key());
        it.value()->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    for (auto it = m_opzioni.cbegin(); it != m_opzioni.cend(); ++it) {
        // Turns the option number into a position: option 2 of "optempo" checks the button at
        // position 1.
        const int scelta = sel.opzione(it.key()) - baseGruppo(it.key());
        for (int i = 0; i < it.value().size(); ++i)
            it.value()[i]->setChecked(i == scelta);
    }
    txtLingua->setText(sel.testo(u"txtLingua"_s));
    txtNomeFileXls7->setText(sel.testo(u"txtNomeFileXls7"_s));
    txtParamFATT0->setText(sel.testo(u"txtParamFATT0"_s));
    txtdaC->setText(sel.testo(u"txtdaC"_s));
    txtdaR->setText(sel.testo(u"txtdaR"_s));
    txtStampa->setText(sel.voce);
    // Refilled only when the number of entries differs, as on the first call, when the list is
    // still empty. An ordinary refresh leaves the items in place.
    if (lstStampeDisponibili->count() != m_stato.voci.size()) {
        lstStampeDisponibili->clear();
        lstStampeDisponibili->addItems(m_stato.voci);
    }
    lstStampeDisponibili->setCurrentRow(m_stato.indice);
    SSTab1->setCurrentIndex(sel.scheda);
    const Aspetto &asp = m_stato.asp;
    frmGIAAAR->setVisible(asp.mostra(u"frmGIAAAR"_s, false));
    frmCon->setVisible(asp.mostra(u"frmCon"_s));
    frmConse->setTitle(asp.didascalia(u"frmConse"_s));
    frmCostoOra->setVisible(asp.mostra(u"CostoOra"_s, false));
    frmCarto->setVisible(asp.mostra(u"frmCarto"_s, false));
    for (int i : {9, 10})
        m_opzioni[u"optRaggAgg"_s][i]->setVisible(asp.mostra(u"optRaggAgg_%1"_s.arg(i), false));
    mostraEtichette();
    // Shown or hidden from the stored flag, which the next leggiControlli reads back from this
    // same box; both directions must agree.
    frmMultiDispo->setVisible(sel.multiDispo);
    cmdMulti->setText(sel.multiDispo ? u"-"_s : u"+"_s);
    lstDispo->clear();
    lstDispo->addItems(sel.lstDispo);
    m_aggiorna = prima;
}

void FrmStampeDispoExt::mostraEtichette()
{
    // Kept apart from mostraStato because txtCampo_Change needs the customer labels refreshed
    // without touching the field being typed in.
    for (int i = 0; i < 2; ++i) {
        const QString nome = u"lbldescli_%1"_s.arg(i);
        lbldescli[i]->setText(m_stato.asp.didascalia(nome));
        lbldescli[i]->setVisible(m_stato.asp.mostra(nome));
    }
}

void FrmStampeDispoExt::cambiDopoComando(const QMap<int, QString> &prima)
{
    // Takes the field values from before the command, so cambiDopo can compare them with the
    // present ones. Callers must copy them after leggiControlli, or earlier typing would count as
    // part of the command. The refresh comes last because cambiDopo also receives the selection
    // and the appearance.
    cambiDopo(prima, m_stato.sel, m_stato.asp, m_imp, letture, Profilo::Ridotto);
    mostraStato();
}

void FrmStampeDispoExt::lstStampeDisponibili_Click(int indice)
{
    leggiControlli();
    selezionaVoceRidotta(m_stato, indice, m_imp, QDate::currentDate());
    mostraStato();
}

EsitoStampa FrmStampeDispoExt::lstStampeDisponibili_DblClick()
{
    leggiControlli();
    // A negative index means that no print is chosen, and then there is no entry to look up. On a
    // mouse double click the first click has already set the index through
    // lstStampeDisponibili_Click.
    if (m_stato.indice >= 0)
        doppioClickElenco(m_stato.sel, m_stato.voci.at(m_stato.indice));
    return cmdEsegue_Click(0);
}

EsitoStampa FrmStampeDispoExt::cmdEsegue_Click(int index)
{
    leggiControlli();
    // Index 0 comes from "&Stampa" and 1 from "&Visualizza". The outcome is held until the form
    // has been refreshed, then handed to the caller.
    const EsitoStampa esito = eseguiRidotto(m_stato, index, m_imp);
    mostraStato();
    return esito;
}

void FrmStampeDispoExt::cmdRipristina_Click()
{
    // Read first so that anything ripristina leaves alone keeps what is on the form rather than an
    // older stored value.
    leggiControlli();
    ripristina(m_stato.sel, QDate::currentDate(), Profilo::Ridotto);
    mostraStato();
}

void FrmStampeDispoExt::cmdMulti_Click()
{
    leggiControlli();
    // The namespace is spelled out because inside the class the plain name means the button
    // member, which hides the function.
    stampe::cmdMulti(m_stato.sel);
    mostraStato();
}

void FrmStampeDispoExt::cmdUgualeDispo_Click(int indice)
{
    // The reduced form has the first three copy buttons only.
    if (indice < 0 || indice > 2)
        return;
    leggiControlli();
    const QMap<int, QString> prima = m_stato.sel.campi;
    cmdUgualeDispo(m_stato.sel, indice);
    cambiDopoComando(prima);
}

void FrmStampeDispoExt::optLingua_Click(int indice)
{
    // Works directly on the selection and refreshes only the language code, leaving the other
    // controls as the user has them.
    optLinguaClick(m_stato.sel, indice);
    txtLingua->setText(m_stato.sel.testo(u"txtLingua"_s));
}

void FrmStampeDispoExt::CmdRicCli_Click(int indice)
{
    if (indice < 0 || indice > 1)
        return;
    leggiControlli();
    const QMap<int, QString> prima = m_stato.sel.campi;
    // With the setting at "S" the customer comes from the generic search window, otherwise from
    // CercaCliFor, whose numeric code is turned into text. noAna is passed on with the answer so
    // that rispostaCliente knows which of the two produced it.
    const bool noAna = m_imp.tarno(u"Varie"_s, u"NoAna"_s) == u"S";
    const QString risposta = noAna ? frmZTricerca::Apri(ricercaClienteNorme(m_imp))
                                   : QString::number(CercaCliFor(int16_t(m_imp.ditta), u"C"_s,
                                                                 m_stato.sel.campo(indice), QString())
                                                         .Codice);
    rispostaCliente(m_stato.sel, indice, risposta, noAna);
    cambiDopoComando(prima);
}

void FrmStampeDispoExt::CmdRicDispo_Click(int indice)
{
    if (indice < 0 || indice > 3)
        return;
    leggiControlli();
    const QMap<int, QString> prima = m_stato.sel.campi;
    // Index 3 stands for CmdRicDispoDWK.
    const bool scritto = rispostaDispo(m_stato.sel, indice == 3 ? -1 : indice,
                                       frmZTricerca::Apri(ricercaDispo(m_stato.sel, m_imp, dialettoPrincipale())));
    cambiDopoComando(prima);
    // Focus returns to field 66 only when an answer was written, so that Enter can follow at once.
    // It comes after cambiDopoComando, when the refresh is over.
    if (scritto && indice == 2)
        txtCampo(66)->setFocus();
}

void FrmStampeDispoExt::CmdRicArt_Click()
{
    leggiControlli();
    // Unlike the customer and work-order searches, this one does not pass through cambiDopo: the
    // fields it writes are simply shown. The invoice and delivery note searches below work the
    // same way.
    rispostaArticolo(m_stato.sel, frmZTricerca::Apri(ricercaArticolo(m_stato.sel, m_imp, dialettoPrincipale())));
    mostraStato();
}

void FrmStampeDispoExt::CmdRicFattEmess_Click()
{
    leggiControlli();
    rispostaFattura(m_stato.sel, frmZTricerca::Apri(ricercaFatture(m_stato.sel, m_imp, dialettoPrincipale())));
    mostraStato();
}

void FrmStampeDispoExt::cmdCercaBolla_Click()
{
    leggiControlli();
    rispostaBolla(m_stato.sel, frmZTricerca::Apri(ricercaBolla(m_stato.sel, m_imp, dialettoPrincipale())));
    mostraStato();
}

void FrmStampeDispoExt::CmdNomeFile_Click()
{
    leggiControlli();
    // The platform's save dialog under its standard title.
    const QString scelto = PromptService::current().saveFile({}, nomeFileDifetti(m_stato.sel), filtroFileDifetti());
    // Cancelled: the field stays as it was.
    if (!scelto.isEmpty())
        rispostaNomeFile(m_stato.sel, scelto);
    mostraStato();
}

void FrmStampeDispoExt::calendario(int campo)
{
    QLineEdit *e = txtCampo(campo);
    if (!e)
        return;
    // The string returned by the calendar replaces the field and the stored value together.
    // imposta raises the guard, so this write does not run txtCampo_Change.
    imposta(campo, frmSelezionaData::CercaStr(e->text()));
}

void FrmStampeDispoExt::txtCampo_Change(int n)
{
    if (m_aggiorna)
        return;
    SelezioneStampa &sel = m_stato.sel;
    // Only the edited field is copied, not the whole form, since this runs on each keystroke.
    sel.setCampo(n, txtCampo(n)->text());
    // Copied after the typed value is stored, so that a difference found later can come only from
    // cambioCampo. If typing in field 0 made it write field 1, only field 1 would be rewritten on
    // screen. A new entry holding an empty string does not count as a change, because a missing
    // key also compares as empty.
    const QMap<int, QString> prima = sel.campi;
    cambioCampo(sel, m_stato.asp, n, m_imp, letture, Profilo::Ridotto);
    // Only what the event wrote: the field being typed in keeps its cursor.
    for (auto it = sel.campi.cbegin(); it != sel.campi.cend(); ++it)
        if (it.key() != n && prima.value(it.key()) != it.value())
            imposta(it.key(), it.value());
    mostraEtichette();
}

void FrmStampeDispoExt::txtCampo66_Invio()
{
    // Brings both field 66 and the rows already listed into the selection, which is all that
    // invioDispo receives; mostraStato then rebuilds the list from it.
    leggiControlli();
    invioDispo(m_stato.sel);
    mostraStato();
}

} // namespace tz::stampe
