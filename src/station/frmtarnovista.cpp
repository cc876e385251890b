// The station window as it is laid out: the work order across the top, the
// piece beside the counter in large digits, the defect entry and lists, the
// operator's column on the right; each box as wide as what it holds, the
// counter's digits sized for the screen they are read on from three metres.
// The form's constructor builds it (costruisci) before it wires anything.

#include "frmtarno.h"

#include "core/porte.h"
#include "platform/ui/widgets.h"
#include "station/avviotarno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QtMath>

namespace tz {

namespace {

// Fields with a box that the station never shows: the label fields of
// FrmNascosto that code reads from the form, and the stored skew values of
// the additional-data frame.
const int kTarnoCampiEtichetta[] = {14, 29, 49, 52, 76, 91, 110, 111, 130, 178, 188,
                                    211, 212, 213, 214, 215, 216, 217, 218, 220, 329};

// The width of the cause box.
constexpr int kTarnoLunghezzaCausale = 10;


struct TarnoVoceMenu {
    const char *nome;
    const char *caption;
    const char *tasto; // QKeySequence text; empty = none
    int menu;          // 0 Gestdispo, 1 GestPezze, 2 gestlavo
};

const TarnoVoceMenu kTarnoVociMenu[] = {
    {"cercadispo", "Cerca Dispo", "F7", 0},
    {"nuovadispo", "Nuova dispo", "F5", 0},
    {"tagliapezza", "Taglia pezza", "F1", 1},
    {"cmdTagliaRiapri", "Taglia e riapri", "Ctrl+F1", 1},
    {"stampacart", "Stampa cartellino", "F2", 1},
    {"nuovapezza", "Nuova pezza", "F3", 1},
    {"Azzeracm", "Azzera CM", "", 1},
    {"notedispo", "Note Dispo", "F6", 1},
    {"cmdPausa", "Pausa", "F8", 1},
    {"ChiudiDispo", "Dispo chiusa", "F9", 1},
    {"cercadife", "Cerca Difetto", "F12", 1},
    {"AddCM", "Cerca Dif. per codice", "Shift+F12", 1},
    {"CmdCuciPz", "Cuci Pezza", "F11", 1},
    {"CmdSpostaDispo", "Sposta in dispo", "F4", 1},
    {"cmdTempoLavo", "Avvia\\ferma tempo", "Ctrl+T", 2},
};

QPushButton *tarnoBottone(const char *nome, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QGroupBox *tarnoCornice(const char *nome, const QString &caption, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QLabel *tarnoEtichetta(const char *nome, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit *tarnoTesto(const char *nome, const QString &testo, QWidget *parent)
{
    auto *t = new QLineEdit(testo, parent);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

// The width of a text box that shows `campione` whole in its own font.
int tarnoLarghezza(const QLineEdit *t, const QString &campione)
{
    const int cornice = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
    const QMargins m = t->textMargins();
    return t->fontMetrics().horizontalAdvance(campione) + 2 * cornice + m.left() + m.right() + 10;
}

// The font of the defect lists: fixed columns, a little larger than the
// window's text.
QFont tarnoFontDifetti()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(std::max(f.pointSizeF(), 9.0) * 1.15);
    return f;
}

// The width of a list that shows a row of `campione` whole beside its
// vertical scroll bar.
int tarnoLarghezzaLista(const QListWidget *l, const QString &campione)
{
    const QStyle *st = l->style();
    const int margine = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
    return QFontMetrics(l->font()).horizontalAdvance(campione) + margine + 2 * l->frameWidth()
           + st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) + 4;
}

// The counter's rows in Frame4: the digits, and the line under them that
// tells the counter's state.
constexpr int RigaContatoreCifre = 0;
constexpr int RigaContatoreStato = 1;

// How high the counter's digits stand: legible from three metres.
constexpr qreal kTarnoCifreMm = 16.0;
// The digits' colour: near black on whatever tint the side gives the box.
const QColor kTarnoCifre(0x10, 0x10, 0x10);

// The screen's dots per inch as its physical size tells them; a screen
// that tells no believable size (none, or a projector's guess) counts as 96.
qreal tarnoDpi(const QScreen *s)
{
    const qreal dpi = s ? s->physicalDotsPerInchY() : 0;
    return dpi >= 50 && dpi <= 400 ? dpi : 96.0;
}

int tarnoPixelDaMm(qreal mm, qreal dpi)
{
    return qCeil(mm * dpi / 25.4);
}

// The smallest pixel size of `f` whose digits stand `altezza` pixels high.
int tarnoPixelCifre(QFont f, int altezza)
{
    int px = std::max(altezza, 6);
    for (;; ++px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).tightBoundingRect(QStringLiteral("0123456789")).height() >= altezza || px > 4 * altezza)
            return px;
    }
}

// A light tint of the side's colour: a quarter of it on white.
QColor tarnoTinta(const QColor &c)
{
    const QColor r = c.toRgb();
    return QColor((r.red() + 3 * 255) / 4, (r.green() + 3 * 255) / 4, (r.blue() + 3 * 255) / 4);
}

} // namespace

// The window fills the screen at the inspection table (1280 x 1024 and
// larger): the work order across the top; under it the piece on the left
// (under the "PEZZA IN LAVORAZIONE:" panel while a piece is inspected) beside
// the counter in large digits; the defect entry and lists across the width
// below them; operator, label slots, clocks and open defects down the right.
// Each box is as wide as what it holds; its caption hides and shows with it.
void FrmTarno::costruisci()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    root->setSpacing(4);
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    root->setMenuBar(menu);
    QMenu *menus[3] = {menu->addMenu(QStringLiteral("Gestione dispo")), menu->addMenu(QStringLiteral("Gestione Pezza")),
                       menu->addMenu(QStringLiteral("Gestione Lavorazioni"))};
    menus[0]->setObjectName(QStringLiteral("Gestdispo"));
    menus[1]->setObjectName(QStringLiteral("GestPezze"));
    menus[2]->setObjectName(QStringLiteral("gestlavo"));
    for (const auto &v : kTarnoVociMenu) {
        QAction *a = menus[v.menu]->addAction(QString::fromUtf8(v.caption));
        a->setObjectName(QString::fromLatin1(v.nome));
        if (*v.tasto)
            a->setShortcut(QKeySequence(QString::fromLatin1(v.tasto)));
        menuVoci.insert(a->objectName(), a);
    }

    costruisciDispo();
    root->addWidget(Frame1);

    costruisciPezza();
    costruisciContatore();
    costruisciDifetti();
    costruisciStazione();
    auto *centro = new QGridLayout;
    centro->setSpacing(4);
    root->addLayout(centro, 1);
    centro->addWidget(Frame2, 0, 0);
    centro->addWidget(Frame4, 0, 1);
    // The defect lists take the height the piece and the counter leave.
    centro->addWidget(Frame3, 1, 0, 1, 2);
    auto *destra = new QVBoxLayout;
    destra->setSpacing(4);
    destra->addWidget(Frame5);
    destra->addWidget(Frame6, 1);
    centro->addLayout(destra, 0, 2, 2, 1);
    centro->setRowStretch(1, 1);
    centro->setColumnStretch(1, 1);
    costruisciControlli();

    // The label fields: never shown, printed by the labels.
    auto *nascosto = tarnoCornice("FrmNascosto", QStringLiteral("frame di campi nascosti, per stampa su cartellino"),
                                  this);
    auto *ln = new QHBoxLayout(nascosto);
    for (int i : kTarnoCampiEtichetta)
        ln->addWidget(nuovoCampo(i, nascosto));
    // The two "Elimina difetto" stand here with them, never shown: the
    // operator removes a row through the defect editing dialog (command
    // "D") and closes an open defect by typing it.
    cmdeldifape = tarnoBottone("cmdeldifape", QStringLiteral("Elimina difetto"), nascosto);
    ln->addWidget(cmdDelDife);
    ln->addWidget(cmdeldifape);
    nascosto->setVisible(false);
    root->addWidget(nascosto);
}

QLineEdit *FrmTarno::campoConDidascalia(int i, const QString &didascalia, const QString &campione, QWidget *parent,
                                        QLabel *etichetta)
{
    QLineEdit *t = nuovoCampo(i, parent);
    if (!campione.isEmpty())
        t->setFixedWidth(tarnoLarghezza(t, campione));
    QLabel *l = etichetta ? etichetta : new QLabel(didascalia, parent);
    if (!etichetta)
        l->setObjectName(QStringLiteral("lblTxtCampo_%1").arg(i));
    l->setBuddy(t);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_didascalie.insert(t, l);
    return t;
}

void FrmTarno::aggiungiCoppie(QGridLayout *g, QWidget *parent, const TarnoCampoVista *campi, int quanti,
                              int coppiePerRiga, int rigaIniziale)
{
    for (int n = 0; n < quanti; ++n) {
        const TarnoCampoVista &c = campi[n];
        QLabel *etichetta = c.lblCampo >= 0 ? m_lblCampo.value(c.lblCampo) : nullptr;
        QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione),
                                          parent, etichetta);
        const int riga = rigaIniziale + n / coppiePerRiga;
        const int colonna = (n % coppiePerRiga) * 2;
        g->addWidget(m_didascalie.value(t), riga, colonna);
        g->addWidget(t, riga, colonna + 1, Qt::AlignLeft);
    }
}

void FrmTarno::costruisciDispo()
{
    Frame1 = tarnoCornice("Frame1", QStringLiteral("Dispo"), this);
    auto *g1 = new QGridLayout(Frame1);
    g1->setContentsMargins(6, 2, 6, 4);
    g1->setVerticalSpacing(3);

    // Field 0 with its search, "+", load and change buttons.
    auto *riga0 = new QHBoxLayout;
    riga0->setSpacing(4);
    QLineEdit *dispo = campoConDidascalia(0, QStringLiteral("Dispo"), QStringLiteral("88888888"), Frame1);
    QFont grassetto = dispo->font();
    grassetto.setBold(true);
    dispo->setFont(grassetto);
    dispo->setFixedWidth(tarnoLarghezza(dispo, QStringLiteral("88888888")));
    cmdRicerca = tarnoBottone("cmdRicerca", QStringLiteral("..."), Frame1);
    cmdRicerca->setToolTip(QStringLiteral("Cerca Dispo (F7)"));
    cmdnuovadispo = tarnoBottone("cmdnuovadispo", QStringLiteral("+"), Frame1);
    cmdnuovadispo->setToolTip(QStringLiteral("Nuova disposizione"));
    for (QPushButton *b : {cmdRicerca, cmdnuovadispo})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
    cmdTrovaDispo = tarnoBottone("cmdTrovaDispo", QStringLiteral("TrovaDispo"), Frame1);
    cmdCambiaDispo = tarnoBottone("cmdCambiaDispo", QStringLiteral("Cambia dispo"), Frame1);
    riga0->addWidget(m_didascalie.value(dispo));
    riga0->addWidget(dispo);
    riga0->addWidget(cmdRicerca);
    riga0->addWidget(cmdnuovadispo);
    riga0->addWidget(cmdTrovaDispo);
    riga0->addWidget(cmdCambiaDispo);
    riga0->addSpacing(8);
    auto *lblData = new QLabel(QStringLiteral("Data"), Frame1);
    lblData->setObjectName(QStringLiteral("lblDDispo"));
    DDispo = tarnoTesto("DDispo", QString(), Frame1);
    DDispo->setReadOnly(true);
    DDispo->setFocusPolicy(Qt::NoFocus);
    DDispo->setFixedWidth(tarnoLarghezza(DDispo, QStringLiteral("88/88/8888")));
    lblData->setBuddy(DDispo);
    riga0->addWidget(lblData);
    riga0->addWidget(DDispo);
    const TarnoCampoVista testa[] = {
        {1, "Cliente", "88888888"},
        {4, "Articolo", "POPELINE 120 XX"},
        {7, "Art.Cli", "ART-CLI-00000"},
    };
    for (const TarnoCampoVista &c : testa) {
        QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione), Frame1);
        riga0->addSpacing(8);
        riga0->addWidget(m_didascalie.value(t));
        riga0->addWidget(t);
    }
    riga0->addStretch(1);
    g1->addLayout(riga0, 0, 0);

    const TarnoCampoVista resto[] = {
        {5, "Disegno", "DIS-000000"},   {6, "Variante", "BIANCO 00"},  {3, "Bagno", "B000000"},
        {2, "Alt. tot.", "888,88"},     {36, "Alt.utile", "888,88"},  {8, "Peso MTL", "8888,88"},
        {22, "Mt.Dichiarati", "9999,99"}, {23, "Mt.Visitati", "9999,99"}, {40, "Mt.Rimanenti", "-9999,99"},
    };
    auto *riga1 = new QHBoxLayout;
    riga1->setSpacing(4);
    for (const TarnoCampoVista &c : resto) {
        QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione), Frame1);
        riga1->addSpacing(c.indice == 22 ? 16 : 8);
        riga1->addWidget(m_didascalie.value(t));
        riga1->addWidget(t);
    }
    riga1->addStretch(1);
    g1->addLayout(riga1, 1, 0);

    connect(cmdnuovadispo, &QPushButton::clicked, this, &FrmTarno::cmdnuovadispo_Click);
    // "+" follows the search: whoever opens or closes it (the piece start,
    // field 0, the reset).
    cmdRicerca->installEventFilter(this);
    connect(cmdTrovaDispo, &QPushButton::clicked, this, [this] { cmdTrovaDispo_Click(); });
    connect(cmdRicerca, &QPushButton::clicked, this, &FrmTarno::cmdRicerca_Click);
    connect(cmdCambiaDispo, &QPushButton::clicked, this, &FrmTarno::cmdCambiaDispo_Click);
}

void FrmTarno::costruisciPezza()
{
    Frame2 = tarnoCornice("Frame2", QStringLiteral("Pezza"), this);
    auto *g2 = new QGridLayout(Frame2);
    g2->setContentsMargins(6, 2, 6, 4);
    g2->setVerticalSpacing(4);

    // The captions other code shows and hides by their own number.
    for (int n : {29, 33, 55, 56, 62, 175})
        m_lblCampo.insert(n, tarnoEtichetta(qPrintable(QStringLiteral("lblCampo_%1").arg(n)), QString(), Frame2));
    m_lblCampo[29]->setText(QStringLiteral("Cassa"));
    m_lblCampo[33]->setText(QStringLiteral("+"));
    m_lblCampo[55]->setText(QStringLiteral("Tessitura"));
    m_lblCampo[56]->setText(QStringLiteral("Telaio"));
    m_lblCampo[62]->setText(QStringLiteral("Pezza Tess:"));
    m_lblCampo[175]->setText(QStringLiteral("K"));

    // The piece fields; the piece panel lies over them while a piece is
    // inspected and is hidden when they are open for checking.
    auto *campiPezza = new QWidget(Frame2);
    campiPezza->setObjectName(QStringLiteral("campiPezza"));
    auto *gc = new QGridLayout(campiPezza);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->setHorizontalSpacing(6);
    gc->setVerticalSpacing(3);
    lblPan = tarnoEtichetta("lblPan", QStringLiteral("Nuance"), campiPezza);
    lblpandif = tarnoEtichetta("lblpandif", QStringLiteral("Pan.Dif."), campiPezza);
    m_lblCampo[29]->setParent(campiPezza);
    for (int n : {55, 56, 62})
        m_lblCampo[n]->setParent(campiPezza);
    const TarnoCampoVista campi[] = {
        {10, "Prog. Dispo", "88888"},      {41, "Prog.gen.", "888888888"},     {24, "Num.Pezza Cli.", "PZ-00000000"},
        {11, "Mt. Ril", "9999,99"},        {12, "Mt.Dich.", "9999,99"},        {17, "Scelta", "88"},
        {25, "Diff.", "-9999,99"},         {26, "Diff. %", "-888,88"},         {114, "Mt.Comme", "9999,99"},
        {13, "Bon.Dif.", "9999,99"},       {27, "Bon.Con.", "9999,99"},        {35, "Kg", "9999,99"},
        {28, "Alt.Ut.Ril.", "888"},        {18, "Alt.Ut.Dic.", "888,88"},      {15, "Peso Mtl", "8888,88"},
        {59, "Alt.Tot.Ril.", "888"},       {60, "Alt.Tot.Dic.", "888,88"},     {16, "Peso Mtq", "8888,88"},
        {20, "Bagno", "B000000"},          {19, "Nuance", "A00000", -2},       {93, "Cassa", "WWWW", 29},
        {57, "Rapporto", "888,88"},        {58, "Lotto", "L0000000"},
    };
    for (int n = 0; n < int(std::size(campi)); ++n) {
        const TarnoCampoVista &c = campi[n];
        QLabel *etichetta = c.lblCampo >= 0 ? m_lblCampo.value(c.lblCampo) : c.lblCampo == -2 ? lblPan : nullptr;
        QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione),
                                          campiPezza, etichetta);
        const int riga = n / 3;
        const int colonna = (n % 3) * 2;
        gc->addWidget(m_didascalie.value(t), riga, colonna);
        if (c.indice == 35) {
            // The weight state beside the weight field.
            auto *cella = new QHBoxLayout;
            cella->setSpacing(4);
            cella->addWidget(t);
            LedPeso = new QLabel(campiPezza);
            LedPeso->setObjectName(QStringLiteral("LedPeso"));
            LedPeso->setFixedSize(16, 16);
            LedPeso->setVisible(false);
            cella->addWidget(LedPeso);
            cella->addStretch(1);
            gc->addLayout(cella, riga, colonna + 1);
        } else {
            gc->addWidget(t, riga, colonna + 1, Qt::AlignLeft);
        }
    }
    // Rows that the settings swap: the extra piece values, or the loom's
    // data with the panel value.
    const auto rigaLibera = [&](std::initializer_list<TarnoCampoVista> fila) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        bool prima = true;
        for (const TarnoCampoVista &c : fila) {
            QLabel *etichetta = c.lblCampo >= 0 ? m_lblCampo.value(c.lblCampo) : c.lblCampo == -3 ? lblpandif : nullptr;
            QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione),
                                              campiPezza, etichetta);
            if (!prima)
                h->addSpacing(8);
            prima = false;
            h->addWidget(m_didascalie.value(t));
            h->addWidget(t);
        }
        h->addStretch(1);
        gc->addLayout(h, gc->rowCount(), 0, 1, 6);
    };
    // Some numbering schemes write a twelve-digit number into the first.
    rigaLibera({{94, "Dato 1", "888888888888"}, {95, "Dato 2", "888888888888"}});
    rigaLibera({{96, "Dato 3", "888888888888"}, {97, "Dato 4", "888888888888"}});
    rigaLibera({{221, "Tessitura", "TESSITURA 00", 55}, {222, "Telaio", "T00000", 56},
                {223, "Pezza Tess:", "PZT-000000", 62}, {235, "Pan.Dif.", "888,88", -3}});
    int riga = gc->rowCount();
    // Field 21, the comment, as wide as the fields above it.
    QLineEdit *note = campoConDidascalia(21, QStringLiteral("Note"), QString(), campiPezza);
    gc->addWidget(m_didascalie.value(note), riga, 0);
    gc->addWidget(note, riga, 1, 1, 5);
    ++riga;
    // Qvd mode and the Sartena frame: fields of their own, hidden unless set up.
    frmQVD = tarnoCornice("frmQVD", QString(), campiPezza);
    auto *gq = new QGridLayout(frmQVD);
    gq->setContentsMargins(0, 0, 0, 0);
    const TarnoCampoVista qvd[] = {
        {901, "Destinaz.", "DESTINAZ. 00"}, {902, "Capi", "8888"}, {903, "Capi boll.", "8888"},
        {927, "Ubicaz.", "UBIC-0000"},
    };
    aggiungiCoppie(gq, frmQVD, qvd, int(std::size(qvd)), 4, 0);
    frmQVD->setVisible(false);
    gc->addWidget(frmQVD, riga++, 0, 1, 6);
    FrmSartena = tarnoCornice("FrmSartena", QString(), campiPezza);
    auto *gs = new QGridLayout(FrmSartena);
    gs->setContentsMargins(0, 0, 0, 0);
    const TarnoCampoVista sartena[] = {
        {701, "Rapporto", "888,88"}, {702, "Capi ok", "8888"}, {703, "Capi prim.", "8888"}, {704, "Capi seco", "8888"},
    };
    aggiungiCoppie(gs, FrmSartena, sartena, int(std::size(sartena)), 4, 0);
    FrmSartena->setVisible(false);
    gc->addWidget(FrmSartena, riga++, 0, 1, 6);
    // The piece's cause, shown by the Qvd mode; it holds KQ02_TEST1 of the
    // piece row, at most ten characters ("LI", "JQC", ... or typed).
    lblcau = tarnoEtichetta("lblcau", QStringLiteral("Causale"), campiPezza);
    txtcau = tarnoTesto("txtcau", QString(), campiPezza);
    txtcau->setMaxLength(kTarnoLunghezzaCausale);
    txtcau->setFixedWidth(tarnoLarghezza(txtcau, QString(kTarnoLunghezzaCausale, u'W')));
    lblcau->setBuddy(txtcau);
    lblcau->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcau->setVisible(false);
    txtcau->setVisible(false);
    gc->addWidget(lblcau, riga, 0);
    gc->addWidget(txtcau, riga++, 1, Qt::AlignLeft);
    gc->setColumnStretch(6, 1);

    frmPezza = tarnoCornice("frmPezza", QString(), Frame2);
    frmPezza->setAutoFillBackground(true);
    auto *gp = new QGridLayout(frmPezza);
    auto *titolo = tarnoEtichetta("lblPezzaInLavorazione", QStringLiteral("PEZZA IN LAVORAZIONE:"), frmPezza);
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titolo->setFont(f);
    auto *pezzaDidascalia = tarnoEtichetta("lblPezzaDidascalia", QStringLiteral("Pezza:"), frmPezza);
    LBLPEZZA = tarnoEtichetta("LBLPEZZA", QStringLiteral("---"), frmPezza);
    pezzaDidascalia->setBuddy(LBLPEZZA);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    LBLPEZZA->setFont(f);
    auto *mtDic = tarnoEtichetta("lblMtDic", QStringLiteral("Mt.Dic:"), frmPezza);
    lblmt = tarnoEtichetta("lblmt", QStringLiteral("---"), frmPezza);
    lblmt->setFont(f);
    gp->addWidget(titolo, 0, 0, 1, 4);
    gp->addWidget(pezzaDidascalia, 1, 0, Qt::AlignRight);
    gp->addWidget(LBLPEZZA, 1, 1);
    gp->addWidget(mtDic, 1, 2, Qt::AlignRight);
    gp->addWidget(lblmt, 1, 3);
    frmtessi = tarnoCornice("frmtessi", QString(), frmPezza);
    frmtessi->setVisible(false);
    {
        auto *gt = new QGridLayout(frmtessi);
        gt->setContentsMargins(0, 2, 0, 2);
        gt->setVerticalSpacing(1);
        const std::pair<const char *, const char *> tessi[] = {
            {"Tessitura:", "lbltessi"}, {"Telaio:", "lbltela"}, {"Pezza tess:", "lblpztessi"}};
        QLabel **valori[] = {&lbltessi, &lbltela, &lblpztessi};
        for (int n = 0; n < 3; ++n) {
            auto *didascalia = tarnoEtichetta(qPrintable(QStringLiteral("%1Didascalia").arg(QLatin1String(tessi[n].second))),
                                              QString::fromUtf8(tessi[n].first), frmtessi);
            *valori[n] = tarnoEtichetta(tessi[n].second, QStringLiteral("---"), frmtessi);
            QFont fv = (*valori[n])->font();
            fv.setBold(true);
            (*valori[n])->setFont(fv);
            didascalia->setBuddy(*valori[n]);
            gt->addWidget(didascalia, n, 0, Qt::AlignRight);
            gt->addWidget(*valori[n], n, 1);
        }
        gt->setColumnStretch(1, 1);
    }
    gp->addWidget(frmtessi, 2, 0, 1, 4);
    lblnote = tarnoEtichetta("lblnote",
                             QStringLiteral("La disposizione in corso richiede delle attenzioni specifiche. "
                                            "Digitare \"NOTE\" nel campo difetto per visualizzarle"),
                             frmPezza);
    lblnote->setWordWrap(true);
    lblnote->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lblnote->setVisible(false);
    gp->addWidget(lblnote, 3, 0, 1, 4);
    gp->setRowStretch(5, 1); // row 4: the Qvd panel of the work order
    gp->setColumnStretch(1, 1);

    // One cell for both: the panel covers the fields while it is shown.
    g2->addWidget(campiPezza, 0, 0, 1, 8);
    g2->addWidget(frmPezza, 0, 0, 1, 8);
    frmPezza->raise();

    // The defect counts and points stay in sight during the inspection.
    auto *conte = new QHBoxLayout;
    conte->setSpacing(4);
    const TarnoCampoVista conteggi[] = {
        {30, "Dif. P", "888"}, {31, "M", "888"},          {32, "G", "888"},        {33, "+", "888", 33},
        {350, "K", "888", 175}, {34, "Dif.Cont.", "888"}, {54, "Punti:", "8888,88"}, {164, "Sc.Cli", "WW"},
    };
    for (const TarnoCampoVista &c : conteggi) {
        QLineEdit *t = campoConDidascalia(c.indice, QString::fromUtf8(c.caption), QString::fromUtf8(c.campione), Frame2,
                                          c.lblCampo >= 0 ? m_lblCampo.value(c.lblCampo) : nullptr);
        if (c.indice != 30)
            conte->addSpacing(6);
        conte->addWidget(m_didascalie.value(t));
        conte->addWidget(t);
    }
    conte->addStretch(1);
    g2->addLayout(conte, 1, 0, 1, 8);


    cmdStartTarno = tarnoBottone("cmdStartTarno", QStringLiteral("Nuova pezza (F3)"), Frame2);
    cmdTaglia = tarnoBottone("cmdTaglia", QStringLiteral("Fine Pezza (F1)"), Frame2);
    CmdStampaCart = tarnoBottone("CmdStampaCart", QStringLiteral("Stampa cartellino (F2)"), Frame2);
    cmdSdoppia = tarnoBottone("cmdSdoppia", QStringLiteral("Stampa cartellino (F2)"), Frame2);
    cmdCopia = tarnoBottone("cmdCopia", QStringLiteral("Copia pezza"), Frame2);
    cmdCuci = tarnoBottone("cmdCuci", QStringLiteral("Cuci sospesa (F11)"), Frame2);
    cmdSposta = tarnoBottone("cmdSposta", QStringLiteral("Sposta Dispo (F4)"), Frame2);
    auto *comandi = new QGridLayout;
    comandi->setObjectName(QStringLiteral("comandiPezza"));
    comandi->setSpacing(4);
    int col = 0;
    // One of the two label buttons is shown, by the twin-piece setting.
    for (QPushButton *b : {cmdStartTarno, cmdTaglia, CmdStampaCart})
        comandi->addWidget(b, 0, col++);
    comandi->addWidget(cmdSdoppia, 0, col - 1);
    chksosp = new QCheckBox(QStringLiteral("Sospesa"), Frame2);
    chksosp->setObjectName(QStringLiteral("chksosp"));
    comandi->addWidget(chksosp, 0, col);
    // The accepted flag of the piece: kept with it, never shown.
    chkAccettata = new QCheckBox(QStringLiteral("Accettata"), Frame2);
    chkAccettata->setObjectName(QStringLiteral("chkAccettata"));
    chkAccettata->setVisible(false);
    // Labels without the piece's notes, under "Sospesa" beside the label button.
    chkNoNote = new QCheckBox(QStringLiteral("Nascondi note"), Frame2);
    chkNoNote->setObjectName(QStringLiteral("chkNoNote"));
    auto *sottoSospesa = new QHBoxLayout;
    sottoSospesa->setContentsMargins(0, 0, 0, 0);
    sottoSospesa->addWidget(chkAccettata);
    sottoSospesa->addWidget(chkNoNote);
    comandi->addLayout(sottoSospesa, 1, col);
    col = 0;
    for (QPushButton *b : {cmdCopia, cmdCuci, cmdSposta})
        comandi->addWidget(b, 1, col++);
    // The command bar of the piece frame: new work order, notes, closing.
    const std::pair<int, const char *> internav[] = {
        {4, "Nuova dispo (F5)"}, {7, "Note dispo (F6)"}, {8, "Chiudi dispo (F9)"}};
    col = 0;
    for (const auto &[n, testo] : internav) {
        auto *b = tarnoBottone(qPrintable(QStringLiteral("cmdInternav_%1").arg(n)), QString::fromUtf8(testo), Frame2);
        cmdInternav.insert(n, b);
        comandi->addWidget(b, 2, col++);
        connect(b, &QPushButton::clicked, this, [this, n = n] { cmdInternav_Click(n); });
    }
    comandi->setColumnStretch(5, 1);
    g2->addLayout(comandi, 3, 0, 1, 8);
    g2->setRowStretch(4, 1);
    // Hidden at design; the start-up settings show them (loom, "K" counter).
    for (int i : {221, 222, 223, 235, 350})
        txtCampo(i)->setVisible(false);
}

void FrmTarno::costruisciContatore()
{
    Frame4 = tarnoCornice("Frame4", QString(), this);
    auto *g4 = new QGridLayout(Frame4);
    g4->setContentsMargins(6, 4, 6, 4);
    g4->setVerticalSpacing(3);
    // The counter in large dark digits on a light box: read from the far
    // side of the inspection table. Its size follows the screen (adattaSchermo).
    txtvalore = tarnoTesto("txtvalore", metri.txtvalore, Frame4);
    QFont grande = txtvalore->font();
    grande.setBold(true);
    txtvalore->setFont(grande);
    txtvalore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtvalore->setReadOnly(true);
    txtvalore->setFocusPolicy(Qt::NoFocus);
    coloraContatore(QColor());
    dimensionaContatore(tarnoDpi(screen()));
    txtvalore2 = tarnoTesto("txtvalore2", metri.txtvalore2, Frame4);
    txtAddMetri = tarnoTesto("txtAddMetri", metri.txtAddMetri, Frame4);
    txtscarto = tarnoTesto("txtscarto", metri.txtscarto, Frame4);
    txtmet = tarnoTesto("txtmet", metri.txtmet, Frame4);
    txtmetstd = tarnoTesto("txtmetstd", metri.txtmetstd, Frame4);
    txtmetstd->setVisible(false);
    for (QLineEdit *t : {txtvalore2, txtAddMetri, txtscarto, txtmet}) {
        t->setFixedWidth(tarnoLarghezza(t, QStringLiteral("-9999,99")));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    cmdAd50[0] = tarnoBottone("cmdAd50_0", QStringLiteral("-,50"), Frame4);
    cmdAd50[1] = tarnoBottone("cmdAd50_1", QStringLiteral("+,50"), Frame4);
    cmdAzz = tarnoBottone("cmdAzz", QStringLiteral("Azzera"), Frame4);
    cmdResetCM = tarnoBottone("cmdResetCM", QStringLiteral("Azzera CM (F4)"), Frame4);
    LRetro = tarnoEtichetta("LRetro", stato.LRetro, Frame4);
    lblVer = tarnoEtichetta("lblVer", AvvioTarno::messaggioTaratura(), Frame4);
    lblVer->setWordWrap(true);
    lblVer->setStyleSheet(QStringLiteral("color: #C00000;"));
    lblVer->setVisible(false);
    const auto didascalia = [this](const char *nome, const QString &testo, QLineEdit *buddy) {
        QLabel *l = tarnoEtichetta(nome, testo, Frame4);
        l->setBuddy(buddy);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    g4->addWidget(txtvalore, RigaContatoreCifre, 0, 1, 4);
    // The counter's state right under its metres: not answering, gone,
    // coming back. Hidden while readings arrive; its line stays kept, so
    // that nothing moves when it shows.
    lblStatoContatore = tarnoEtichetta("lblStatoContatore", QString(), Frame4);
    QFont avviso = lblStatoContatore->font();
    avviso.setBold(true);
    avviso.setPointSizeF(std::max(avviso.pointSizeF(), 9.0) * 1.4);
    lblStatoContatore->setFont(avviso);
    lblStatoContatore->setAlignment(Qt::AlignCenter);
    lblStatoContatore->setStyleSheet(QStringLiteral("color: #A00000; background-color: #FFE8B0;"));
    lblStatoContatore->setVisible(false);
    g4->addWidget(lblStatoContatore, RigaContatoreStato, 0, 1, 4);
    g4->setRowMinimumHeight(RigaContatoreStato, QFontMetrics(avviso).height() + 6);
    g4->addWidget(didascalia("lblValore2", QStringLiteral("Contametri"), txtvalore2), RigaContatoreStato + 1, 0);
    g4->addWidget(txtvalore2, RigaContatoreStato + 1, 1);
    g4->addWidget(didascalia("lblMet", QStringLiteral("Metraggio cm"), txtmet), RigaContatoreStato + 1, 2);
    g4->addWidget(txtmet, RigaContatoreStato + 1, 3);
    g4->addWidget(didascalia("lblAddMetri", devices::ConteggioMetri::didascaliaAggiunti(), txtAddMetri), RigaContatoreStato + 2, 0);
    g4->addWidget(txtAddMetri, RigaContatoreStato + 2, 1);
    g4->addWidget(didascalia("lblScarto", devices::ConteggioMetri::didascaliaScarto(), txtscarto), RigaContatoreStato + 2, 2);
    g4->addWidget(txtscarto, RigaContatoreStato + 2, 3);
    auto *pulsanti = new QHBoxLayout;
    for (QPushButton *b : {cmdAd50[0], cmdAd50[1], cmdAzz, cmdResetCM})
        pulsanti->addWidget(b);
    g4->addLayout(pulsanti, RigaContatoreStato + 3, 0, 1, 4);
    // The side under inspection: the back (LRetro), or the face where the
    // back is named "Rovescio" (ldritto).
    ldritto = tarnoEtichetta("ldritto", QStringLiteral("Dritto "), Frame4);
    ldritto->setVisible(false);
    auto *lati = new QHBoxLayout;
    lati->setObjectName(QStringLiteral("latiContatore"));
    lati->addWidget(LRetro);
    lati->addWidget(ldritto);
    lati->addStretch(1);
    g4->addLayout(lati, RigaContatoreStato + 4, 0, 1, 3);
    g4->addWidget(txtmetstd, RigaContatoreStato + 4, 3);
    g4->addWidget(lblVer, RigaContatoreStato + 5, 0, 1, 4);
    frmPanQvd = tarnoCornice("frmPanQvd", QString(), Frame4);
    auto *gq = new QGridLayout(frmPanQvd);
    gq->setContentsMargins(4, 2, 4, 2);
    chkBonPan = new QCheckBox(QStringLiteral("Bonifica pannello"), frmPanQvd);
    chkBonPan->setObjectName(QStringLiteral("chkBonPan"));
    txtPanL = tarnoTesto("txtPanL", QStringLiteral("0"), frmPanQvd);
    txtPanN = tarnoTesto("txtPanN", QStringLiteral("0"), frmPanQvd);
    for (QLineEdit *t : {txtPanL, txtPanN})
        t->setFixedWidth(tarnoLarghezza(t, QStringLiteral("88888")));
    auto *lblPanL = tarnoEtichetta("lblPanL", QStringLiteral("Lung.Pan."), frmPanQvd);
    lblPanL->setBuddy(txtPanL);
    Label21 = tarnoEtichetta("Label21", QStringLiteral("N.Pannelli"), frmPanQvd);
    Label21->setBuddy(txtPanN);
    gq->addWidget(chkBonPan, 0, 0);
    gq->addWidget(lblPanL, 0, 1, Qt::AlignRight);
    gq->addWidget(txtPanL, 0, 2);
    gq->addWidget(Label21, 0, 3, Qt::AlignRight);
    gq->addWidget(txtPanN, 0, 4);
    gq->setColumnStretch(1, 1);
    frmPanQvd->setVisible(false);
    g4->addWidget(frmPanQvd, RigaContatoreStato + 6, 0, 1, 4);
    // Shown for as long as the recovery file cannot be written.
    lblRecupero = tarnoEtichetta("lblRecupero", QStringLiteral("File di recupero non scrivibile: \"RECU\" non potrà "
                                                               "recuperare la pezza"),
                                 Frame4);
    lblRecupero->setWordWrap(true);
    lblRecupero->setAlignment(Qt::AlignCenter);
    lblRecupero->setStyleSheet(QStringLiteral("color: #A00000; background-color: #FFE8B0; font-weight: bold;"));
    lblRecupero->setVisible(false);
    g4->addWidget(lblRecupero, RigaContatoreStato + 8, 0, 1, 4);
    // What the piece frame beside it leaves in height stays under the controls.
    g4->setRowStretch(RigaContatoreStato + 7, 1);
}

void FrmTarno::dimensionaContatore(qreal dpi)
{
    QFont f = txtvalore->font();
    f.setPixelSize(tarnoPixelCifre(f, tarnoPixelDaMm(kTarnoCifreMm, dpi)));
    txtvalore->setFont(f);
    txtvalore->setMinimumWidth(tarnoLarghezza(txtvalore, QStringLiteral("9999,99")));
}

void FrmTarno::coloraContatore(const QColor &lato)
{
    // The side under inspection tints the box; the digits stay dark, so
    // that they read as well on every side.
    m_fondoContatore = lato.isValid() ? tarnoTinta(lato) : QColor(Qt::white);
    QPalette p = txtvalore->palette();
    // A stale reading keeps its mark; the tint comes back with the readings.
    if (!txtvalore->property("letturaVecchia").toBool())
        p.setColor(QPalette::Base, m_fondoContatore);
    p.setColor(QPalette::Text, kTarnoCifre);
    txtvalore->setPalette(p);
}

void FrmTarno::adattaSchermo(const QRect &disponibile, qreal dpi)
{
    m_schermoAdattato = true;
    dimensionaContatore(dpi);
    if (QLayout *l = layout())
        l->activate();
    // The whole screen when it holds the form; a smaller one keeps the
    // form's own size (the window system places it).
    const QSize minimo = minimumSizeHint();
    if (disponibile.width() >= minimo.width() && disponibile.height() >= minimo.height()) {
        resize(disponibile.size());
        move(disponibile.topLeft());
    }
}

void FrmTarno::showEvent(QShowEvent *e)
{
    // The work-order management may be registered after the form is made.
    impostaPorta(cmdnuovadispo, QStringLiteral("frmGestTarno"));
    abilitaNuovaDispo();
    // The station runs all day on the screen it opens on: it takes all of it.
    if (!m_schermoAdattato && isWindow() && !e->spontaneous()) {
        if (QScreen *s = screen()) {
            adattaSchermo(s->availableGeometry(), tarnoDpi(s));
            if (size() == s->availableGeometry().size())
                setWindowState(windowState() | Qt::WindowMaximized);
        }
    }
    QWidget::showEvent(e);
}

void FrmTarno::abilitaNuovaDispo()
{
    if (cmdnuovadispo && cmdRicerca)
        cmdnuovadispo->setEnabled(portaRaggiungibile(cmdnuovadispo) && cmdRicerca->isEnabled());
}

void FrmTarno::costruisciDifetti()
{
    Frame3 = tarnoCornice("Frame3", QStringLiteral("Difetti Riscontrati"), this);
    auto *g3 = new QGridLayout(Frame3);
    g3->setContentsMargins(6, 2, 6, 4);
    g3->setVerticalSpacing(3);
    txtdif = tarnoTesto("txtdif", QString(), Frame3);
    QFont f = txtdif->font();
    f.setBold(true);
    f.setPointSizeF(std::max(f.pointSizeF(), 9.0) * 1.6);
    txtdif->setFont(f);
    auto *lblDif = tarnoEtichetta("lblTxtdif", QStringLiteral("Difetto"), Frame3);
    lblDif->setBuddy(txtdif);
    listdif = new QListWidget(Frame3);
    listdif->setObjectName(QStringLiteral("listdif"));
    listdescdif = new QListWidget(Frame3);
    listdescdif->setObjectName(QStringLiteral("listdescdif"));
    // Defect rows are laid out in fixed columns; the descriptions beside
    // them in the same font, so that each stands on its row's line.
    const QFont fisso = tarnoFontDifetti();
    listdif->setFont(fisso);
    listdescdif->setFont(fisso);
    // A closed row: code 7, from, to, across from, across to 10 each,
    // allowance 7; a description up to 32 characters.
    listdif->setMinimumWidth(tarnoLarghezzaLista(listdif, QString(54, u'8')));
    listdescdif->setMinimumWidth(tarnoLarghezzaLista(listdescdif, QString(32, u'W')));
    listdif->setMinimumHeight(160);
    listdescdif->setMinimumHeight(160);
    lblGemelle = tarnoEtichetta("lblGemelle", QStringLiteral("PEZZE GEMELLE"), Frame3);
    lblGemelle->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lblGemelle->setVisible(false);
    cmdCercaDife = tarnoBottone("cmdCercaDife", QStringLiteral("Cerca difetto (F12)"), Frame3);
    cmdCercaCod = tarnoBottone("cmdCercaCod", QStringLiteral("Cerca per cod. (Maiusc + F12)"), Frame3);
    cmdDelDife = tarnoBottone("cmdDelDife", QStringLiteral("Elimina difetto"), Frame3);
    auto *entrata = new QHBoxLayout;
    entrata->addWidget(txtdif, 1);
    entrata->addWidget(lblGemelle);
    g3->addWidget(lblDif, 0, 0);
    g3->addLayout(entrata, 0, 1, 1, 2);
    g3->addWidget(listdif, 1, 0, 1, 2);
    g3->addWidget(listdescdif, 1, 2);
    g3->setRowStretch(1, 1);
    g3->setColumnStretch(1, 3);
    g3->setColumnStretch(2, 2);
    auto *pulsanti = new QHBoxLayout;
    for (QPushButton *b : {cmdCercaDife, cmdCercaCod})
        pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    g3->addLayout(pulsanti, 2, 0, 1, 3);
}

void FrmTarno::costruisciStazione()
{
    // Operator, station, label slots, language and unit, clocks.
    Frame5 = tarnoCornice("Frame5", QString(), this);
    auto *g5 = new QVBoxLayout(Frame5);
    g5->setContentsMargins(6, 4, 6, 4);
    g5->setSpacing(3);
    auto *chi = new QGridLayout;
    chi->setVerticalSpacing(3);
    const TarnoCampoVista stazione[] = {{42, "Operatore", "WWWWWWWW"}, {43, "Zerirad", "TAVOLO 00"}};
    aggiungiCoppie(chi, Frame5, stazione, 2, 1, 0);
    g5->addLayout(chi);
    cmdStCassa = tarnoBottone("cmdStCassa", QStringLiteral("Stampa cassa"), Frame5);
    cmdStCassa->setVisible(false);
    g5->addWidget(cmdStCassa);
    m_lblCartellini = new QLabel(QStringLiteral("Cartellini"), Frame5);
    m_lblCartellini->setObjectName(QStringLiteral("lblCartellini"));
    m_lblCartellini->setVisible(false); // until a norm shows its label slots
    g5->addWidget(m_lblCartellini);
    for (int n = 0; n < 5; ++n) {
        chketic[n] = new QCheckBox(Frame5);
        chketic[n]->setObjectName(QStringLiteral("chketic_%1").arg(n));
        chketic[n]->setVisible(false);
        g5->addWidget(chketic[n]);
    }
    cmbLingua = new QComboBox(Frame5);
    cmbLingua->setObjectName(QStringLiteral("cmbLingua"));
    cmbLingua->addItems({QStringLiteral("Italiano"), QStringLiteral("Inglese"), QStringLiteral("Francese"),
                         QStringLiteral("Tedesco"), QStringLiteral("Spagnolo")});
    cmbYarde = new QComboBox(Frame5);
    cmbYarde->setObjectName(QStringLiteral("cmbYarde"));
    cmbYarde->addItems({QStringLiteral("Metri"), QStringLiteral("Yarde")});
    auto *lingua = new QHBoxLayout;
    lingua->addWidget(cmbLingua);
    lingua->addWidget(cmbYarde);
    g5->addLayout(lingua);

    // Open defects and the provisional points.
    Frame6 = tarnoCornice("Frame6", QString(), this);
    auto *g6 = new QVBoxLayout(Frame6);
    g6->setContentsMargins(6, 4, 6, 4);
    g6->setSpacing(3);
    auto *aperti = new QLabel(QStringLiteral("Difetti aperti"), Frame6);
    aperti->setObjectName(QStringLiteral("lblDifettiAperti"));
    g6->addWidget(aperti);
    listdifape = new QListWidget(Frame6);
    listdifape->setObjectName(QStringLiteral("listdifape"));
    listdifape->setFont(tarnoFontDifetti());
    // An open row: code 7 and from-metres 10.
    listdifape->setMinimumWidth(tarnoLarghezzaLista(listdifape, QString(17, u'8')));
    listdifape->setMinimumHeight(80);
    aperti->setBuddy(listdifape);
    g6->addWidget(listdifape, 1);
    frmpt = tarnoCornice("frmpt", QStringLiteral("Punti provvisori"), Frame6);
    frmpt->setVisible(false);
    g6->addWidget(frmpt);
    // The right-hand column keeps its width whatever the label slots' names
    // or the panels shown: a name longer than a label slot's width is cut
    // rather than pushing the window past the screen.
    for (QGroupBox *g : {Frame5, Frame6})
        g->setMaximumWidth(300);
}

QLineEdit *FrmTarno::nuovoCampo(int i, QWidget *parent)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QStringLiteral("txtCampo_%1").arg(i));
    if (const int n = CampiTarno::limite(i))
        limitaDigitazione(t, n);
    m_txtCampo.insert(i, t);
    t->installEventFilter(this);
    // What the operator types goes into the model (and so into the bound row).
    connect(t, &QLineEdit::textEdited, this, [this, i](const QString &s) { campi.imposta(i, s); });
    return t;
}

} // namespace tz
