#include "shipping/packinglist/form/frmpacklist.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "quality/datidispo.h"
#include "reports/packinglist/parametripl.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "shipping/packinglist/stampa/presetpl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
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

// The fields of the reprint search: each change runs it again.
constexpr int kFplFiltriRistampa[] = {3, 5, 6, 7, 10, 11, 12, 13};

// What a field typically holds, so that its box shows it whole.
struct FplCampo {
    int n;
    const char *etichetta;
    const char *esempio;
};

QGridLayout *fplGriglia(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    return g;
}

QGroupBox *fplCornice(const QString &nome, const QString &titolo, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    return g;
}

QPushButton *fplBottone(const QString &nome, const QString &testo, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QString fplNomeOggetto(const QString &nome)
{
    QString n = nome;
    return n.replace(u'(', u'_').remove(u')');
}

void fplSpunta(QTreeWidget *t, bool si)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        t->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

void fplAggiungiRiga(QTreeWidget *t, const QStringList &sottovoci, bool spuntata)
{
    auto *it = new QTreeWidgetItem(t);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, spuntata ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < sottovoci.size(); ++i)
        it->setText(i + 1, sottovoci[i]);
}

// The ticked rows of a piece list as the logic takes them.
QList<RigaPezzo> fplRighePezze(QTreeWidget *t)
{
    QList<RigaPezzo> out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = t->topLevelItem(i);
        out << RigaPezzo{it->text(1), it->text(2), it->text(3), it->checkState(0) == Qt::Checked};
    }
    return out;
}

QComboBox *fplCombo(const QString &nome, const QStringList &voci, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

} // namespace

FrmPackList::FrmPackList(QWidget *parent, const QString &connection)
    : QDialog(parent), m_conn(connection), m_c(pl::ControlliPL::allApertura())
{
    setObjectName(u"FrmPackList"_s);
    setWindowTitle(u"TarnoZT    Gestione PackingList"_s);
    servizi.connessione = m_conn;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    TabSele = new QTabWidget(this);
    TabSele->setObjectName(u"TabSele"_s);
    root->addWidget(TabSele);
    TabSele->addTab(costruisciFiltri(), u"Filtri di base"_s);
    TabSele->addTab(costruisciDispo(), u"Seleziona disposizioni"_s);
    TabSele->addTab(costruisciPezze(), u"Seleziona pezze"_s);
    TabSele->addTab(costruisciRistampa(), u"Ristampa Packing List"_s);
    TabSele->addTab(costruisciManutenzione(), u"Manutenzione"_s);
    connect(TabSele, &QTabWidget::currentChanged, this, [this] { m_c.setTesto(u"lblultimo"_s, u"0"_s); });

    for (auto &[n, campo] : m_campi) {
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::textChanged, this, [this, n = n] { cambioCampo(n); });
    }
    apertura();

    // The form has no exit button: the window's close is its exit and asks
    // nothing. A list being composed (work orders or pieces ticked, notes
    // typed, not yet "Fine") is unsaved: Esc and the close then do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] {
        if (TabSele->currentIndex() != 1 && TabSele->currentIndex() != 2)
            return false;
        for (const QTreeWidget *l : {LstDispo, lstpezze})
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                if (l->topLevelItem(i)->checkState(0) != Qt::Unchecked)
                    return true;
        return !TxtNote->text().trimmed().isEmpty();
    });
}

// ---- Construction -------------------------------------------------------------

QLineEdit *FrmPackList::txtCampo(int n) const
{
    const auto it = m_campi.find(n);
    return it == m_campi.end() ? nullptr : it->second;
}

QCheckBox *FrmPackList::box(const QString &nome) const { return m_casellePerNome.value(nome.toLower()); }
QRadioButton *FrmPackList::opst(int indice) const { return m_opst.value(indice); }
QRadioButton *FrmPackList::opstb(int indice) const { return m_opstb.value(indice); }

QLineEdit *FrmPackList::nuovoCampo(int n, const QString &esempio, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Wide enough for what the field typically holds, frame and margins included.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(esempio) + 18);
    m_campi[n] = e;
    return e;
}

QCheckBox *FrmPackList::nuovaCasella(const QString &nome, const QString &didascalia, QWidget *parent)
{
    auto *c = new QCheckBox(didascalia, parent);
    c->setObjectName(fplNomeOggetto(nome));
    m_caselle.append({nome, c});
    m_casellePerNome.insert(nome.toLower(), c);
    return c;
}

void FrmPackList::registraVisibile(const QString &nome, QWidget *w) { m_visibili.insert(nome.toLower(), w); }

// Once the rows are in, every column but the last (which takes the rest)
// as wide as its widest text or its caption: dates, articles and numbers
// show whole.
static void fplColonneAlContenuto(QTreeWidget *t)
{
    for (int i = 1; i + 1 < t->columnCount(); ++i)
        if (!t->isColumnHidden(i))
            t->resizeColumnToContents(i);
}

QTreeWidget *FrmPackList::nuovaListaSpunte(const QStringList &colonne, QWidget *parent)
{
    auto *t = new QTreeWidget(parent);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->setHeaderLabels(colonne);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *h = t->header();
    h->setStretchLastSection(true);
    for (int i = 0; i < colonne.size(); ++i)
        h->resizeSection(i, i == 0 ? 34 : std::max(70, t->fontMetrics().horizontalAdvance(colonne[i]) + 24));
    return t;
}

QWidget *FrmPackList::costruisciTipiStampa(bool ristampa)
{
    auto *f = fplCornice(ristampa ? u"Frame5"_s : u"Frame4"_s, u"Tipo stampa"_s, this);
    auto *v = new QVBoxLayout(f);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(2);
    auto *griglia = new QGridLayout;
    griglia->setHorizontalSpacing(8);
    griglia->setVerticalSpacing(1);
    v->addLayout(griglia);
    auto *gruppo = new QButtonGroup(f);
    for (int i : rp::indiciTipoStampaPL()) {
        auto *r = new QRadioButton(ristampa ? rp::captionOPSTb(i) : rp::captionOPST(i), f);
        r->setObjectName((ristampa ? u"OPSTb_%1"_s : u"OPST_%1"_s).arg(i));
        gruppo->addButton(r, i);
        (ristampa ? m_opstb : m_opst).insert(i, r);
    }
    const QString s = ristampa ? u"b"_s : QString();
    auto *extra = new QHBoxLayout;
    extra->addWidget(nuovaCasella(u"OPPRO%1(23)"_s.arg(s), ristampa ? rp::captionOPPROb(23) : rp::captionOPPRO(23), f));
    extra->addWidget(nuovaCasella(u"OPPRO%1(29)"_s.arg(s), ristampa ? rp::captionOPPROb(29) : rp::captionOPPRO(29), f));
    auto *varnelli = nuovaCasella(ristampa ? u"chkVarnelliB"_s : u"chkVarnelli"_s, u"Partita V."_s, f);
    registraVisibile(ristampa ? u"chkVarnelliB"_s : u"chkVarnelli"_s, varnelli);
    extra->addWidget(varnelli);
    extra->addStretch();
    v->addLayout(extra);
    if (ristampa) {
        m_grpOpstb = gruppo;
        m_grigliaOpstb = griglia;
    } else {
        m_grpOpst = gruppo;
        m_grigliaOpst = griglia;
        // Choosing a type for a new list chooses it for the reprint too.
        connect(gruppo, &QButtonGroup::idToggled, this, [this](int id, bool si) {
            if (!m_inMostra && si && m_opstb.contains(id))
                m_opstb[id]->setChecked(true);
        });
    }
    return f;
}

void FrmPackList::disponiTipi(bool ristampa)
{
    QGridLayout *g = ristampa ? m_grigliaOpstb : m_grigliaOpst;
    const auto &bottoni = ristampa ? m_opstb : m_opst;
    for (QRadioButton *r : bottoni)
        g->removeWidget(r);
    QList<int> visibili;
    for (int i : rp::indiciTipoStampaPL()) {
        const bool si = m_c.tipiVisibili.contains(i);
        bottoni[i]->setVisible(si);
        if (si)
            visibili << i;
    }
    // Filled column by column, so the options read top to bottom in index order.
    const int colonne = 3;
    const int righe = std::max<int>(1, (visibili.size() + colonne - 1) / colonne);
    for (int k = 0; k < visibili.size(); ++k)
        g->addWidget(bottoni[visibili[k]], k % righe, k / righe);
}

QWidget *FrmPackList::costruisciNascondi(bool ristampa)
{
    auto *f = fplCornice(fplNomeOggetto(ristampa ? u"opDORVA(1)"_s : u"opDORVA(0)"_s), u"Nascondi"_s, this);
    registraVisibile(ristampa ? u"opDORVA(1)"_s : u"opDORVA(0)"_s, f);
    auto *g = fplGriglia(f);
    QList<int> indici;
    for (int i = 0; i <= 22; ++i)
        indici << i;
    indici << 25 << 26 << 27;
    const QString nome = ristampa ? u"OPPROb(%1)"_s : u"OPPRO(%1)"_s;
    int k = 0;
    const int righe = 14;
    for (int i : indici) {
        auto *c = nuovaCasella(nome.arg(i), ristampa ? rp::captionOPPROb(i) : rp::captionOPPRO(i), f);
        g->addWidget(c, k % righe, k / righe);
        ++k;
    }
    g->addWidget(nuovaCasella(ristampa ? u"chkScartob"_s : u"chkScarto"_s, u"Dettaglio Scarto"_s, f), k % righe, k / righe);
    // "Difetti" drags "Difetti / 100 mt" with it.
    QCheckBox *difetti = box(nome.arg(5));
    QCheckBox *per100 = box(nome.arg(22));
    connect(difetti, &QCheckBox::stateChanged, this, [this, per100](int stato) {
        if (!m_inMostra)
            per100->setCheckState(Qt::CheckState(stato));
    });
    return f;
}

QWidget *FrmPackList::costruisciK7(bool ristampa)
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *k7 = fplCornice(ristampa ? u"opk7b"_s : u"OpK7"_s, ristampa ? u"Opzioni stampa"_s : u"Stampa"_s, w);
    registraVisibile(ristampa ? u"opk7b"_s : u"OpK7"_s, k7);
    auto *g = fplGriglia(k7);
    // Two columns: with three the form is wider than a 1280 screen once every
    // box of the three columns shows; rows packed tight, so the taller box
    // still fits a 720 screen.
    g->setVerticalSpacing(0);
    for (int i = 0; i < rp::kNumK7; ++i)
        g->addWidget(nuovaCasella(u"k7%1%2"_s.arg(i + 1).arg(ristampa ? u"b"_s : QString()), rp::captionK7(i, ristampa), k7),
                     i / 2, i % 2);
    auto *perPezza = new QRadioButton(u"Ordina per pezza"_s, k7);
    auto *perBagno = new QRadioButton(u"Ordina per bagno"_s, k7);
    perPezza->setObjectName(ristampa ? u"opOrdB"_s : u"OpOrd"_s);
    perBagno->setObjectName(ristampa ? u"OpOrd2B"_s : u"OpOrd2"_s);
    g->addWidget(perPezza, rp::kNumK7 / 2, 0);
    g->addWidget(perBagno, rp::kNumK7 / 2, 1);
    (ristampa ? opOrdB : OpOrd) = perPezza;
    (ristampa ? OpOrd2B : OpOrd2) = perBagno;
    v->addWidget(k7);

    auto *fct = fplCornice(ristampa ? u"OpFCTb"_s : u"OpFCT"_s, u"Stampa"_s, w);
    registraVisibile(ristampa ? u"OpFCTb"_s : u"OpFCT"_s, fct);
    auto *h = new QHBoxLayout(fct);
    h->setContentsMargins(6, 2, 6, 2);
    h->addWidget(nuovaCasella(ristampa ? u"OpFCT1b"_s : u"OpFCT1"_s, u"Nr. pezza univoco"_s, fct));
    h->addWidget(nuovaCasella(ristampa ? u"OpFct2b"_s : u"OpFCT2"_s, u"Riepilogo note pezze"_s, fct));
    h->addStretch();
    v->addWidget(fct);
    return w;
}

QWidget *FrmPackList::costruisciOpzioni(bool ristampa)
{
    // New-list name and caption, then the reprint twin's.
    struct Opzione {
        const char *nuovo, *didascalia, *gemello, *didascaliaB;
    };
    static const Opzione opzioni[] = {
        {"ChkPT", "PL a punti MTL (vecchio sistema)", "ChkPTb", "PL a punti MTL"},
        {"ChkPTQ", "PL a PUNTI MTQ", "ChkPTQb", "PL a punti MTQ"},
        {"chkSCpers", "utilizza scelte non standard", "chkSCpersb", "scelte non std."},
        {"chkPDest", "st.destinat.", "chkPDestb", "destinatario"},
        {"chkDifGen", "considera dif.gen.", "chkDifGenb", "considera difetti generici"},
        {"chkAltInf", "alt.inferiori", "chkAltInfb", "alt.inferiori"},
        {"nobon1sc", "sc.1 = bon.0", "nobon1scb", "sc.1 = bon.0"},
        {"chkVarSC", "variaz. scelta", "chkVarSCb", "var.scelta"},
        {"chkLPIMB", "stampa anche pl per imballaggio", "chkLPIMBb", "stampa anche pl per imballaggio"},
        {"chkSaldoK7", "Stampa totali saldo", "chkSaldoK7b", "Stampa totali saldo"},
    };
    static const Opzione esportazioni[] = {
        {"chkXLS", "xls", "chkxlsb", "xls"},
        {"chkXLSimp", "xls impaginato", "chkxlsIMPb", "xls impaginato"},
        {"chkXLSint", "xls intestato", "chkxlsintb", "xls intestato"},
        {"chkXLSyds", "xls yds", "chkxlsydsb", "xls yds"},
        {"chkZorvane", "xls zor.", "chkZorvaneb", "xls zor."},
        {"chkxlskelmor", "xls completo", "chkxlskelmorb", "xls completo"},
    };
    auto *w = new QWidget(this);
    auto *g = fplGriglia(w);
    g->setContentsMargins(0, 0, 0, 0);
    int k = 0;
    for (const Opzione &o : opzioni) {
        const QString nome = QString::fromLatin1(ristampa ? o.gemello : o.nuovo);
        auto *c = nuovaCasella(nome, QString::fromUtf8(ristampa ? o.didascaliaB : o.didascalia), w);
        if (nome.startsWith(u"chkLPIMB"_s) || nome.startsWith(u"chkSaldoK7"_s))
            registraVisibile(nome, c);
        g->addWidget(c, k / 2, k % 2);
        ++k;
    }
    g->addWidget(nuovaCasella(ristampa ? u"OPPROb(24)"_s : u"OPPRO(24)"_s,
                              ristampa ? rp::captionOPPROb(24) : rp::captionOPPRO(24), w),
                 k / 2, k % 2);
    ++k;
    auto *unita = fplCombo(ristampa ? u"cmbyarde1"_s : u"cmbyarde"_s, rp::vociUnitaPL(), w);
    auto *lingua = fplCombo(ristampa ? u"cmbLingua1"_s : u"cmbLingua"_s, rp::vociLinguaPL(), w);
    (ristampa ? cmbyarde1 : cmbyarde) = unita;
    (ristampa ? cmbLingua1 : cmbLingua) = lingua;
    auto *combo = new QHBoxLayout;
    combo->addWidget(lingua);
    combo->addWidget(unita);
    combo->addStretch();
    k += k % 2;
    g->addLayout(combo, k / 2, 0, 1, 2);
    k += 2;
    auto *esp = new QGridLayout;
    esp->setHorizontalSpacing(8);
    esp->setVerticalSpacing(1);
    int e = 0;
    for (const Opzione &o : esportazioni) {
        esp->addWidget(nuovaCasella(QString::fromLatin1(ristampa ? o.gemello : o.nuovo),
                                    QString::fromUtf8(ristampa ? o.didascaliaB : o.didascalia), w),
                       e / 3, e % 3);
        ++e;
    }
    g->addLayout(esp, k / 2, 0, 1, 2);
    return w;
}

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
        lbldescli->setMinimumWidth(lbldescli->fontMetrics().horizontalAdvance(u"TESSITURA ESEMPIO DI PRATO S.P.A."_s));
        g->addWidget(lbldescli, 1, 0, 1, 3);
        g->setColumnStretch(1, 1);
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
        const FplCampo campi[] = {{21, "Articolo", "GABARDINE STRETCH"}, {19, "Disegno", "D-12345"}, {20, "Variante", "BLU NAVY"}};
        int r = 0;
        for (const FplCampo &c : campi) {
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), art), r, 0);
            g->addWidget(nuovoCampo(c.n, QString::fromUtf8(c.esempio), art), r, 1);
            ++r;
        }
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
        h->addWidget(nuovaCasella(u"OPPRO(28)"_s, rp::captionOPPRO(28), frame8));
        h->addStretch();
    }
    c2->addWidget(frame8);
    // The presets' captions are the mill's own names: three to a row keeps
    // the column within the screen whatever they say.
    auto *preset = new QGridLayout;
    preset->setSpacing(3);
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
    connect(cmdManutenzione, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(4); });
    connect(CmdRistampa, &QPushButton::clicked, this, [this] { TabSele->setCurrentIndex(3); });
    connect(cmdAvanti1, &QPushButton::clicked, this, &FrmPackList::cmdAvanti1_Click);
    return tab;
}

QWidget *FrmPackList::costruisciDispo()
{
    auto *tab = new QWidget(this);
    auto *v = new QVBoxLayout(tab);
    LstDispo = nuovaListaSpunte(pl::colonneDispoPL(), tab);
    LstDispo->setObjectName(u"LstDispo"_s);
    for (int c : {7, 8, 9})
        LstDispo->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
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
    connect(cmdImportaPezze, &QPushButton::clicked, this, [this] {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmMiniPKL"_s, u"PL"_s));
        auto *d = qobject_cast<QDialog *>(w.get());
        if (!d)
            return;
        // The barcode form sees the candidates' piece numbers ("N.Pezza")
        // and, when confirmed, gives back one tick per candidate.
        QStringList numeri;
        for (int i = 0; i < lstpezze->topLevelItemCount(); ++i)
            numeri << lstpezze->topLevelItem(i)->text(2);
        d->setProperty("candidati", numeri);
        if (d->exec() != QDialog::Accepted)
            return; // closed without "Conferma": the ticks stay as they were
        const QVariantList spunte = d->property("spunte").toList();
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
        ListPL->setSelectionMode(QAbstractItemView::MultiSelection);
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
        connect(cmdStampa, &QPushButton::clicked, this, [this] {
            raccogliControlli();
            QStringList righe;
            for (int i = 0; i < ListPL->count(); ++i)
                if (ListPL->item(i)->isSelected())
                    righe << ListPL->item(i)->text();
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
    cmdRimuovi->hide();
    h->addWidget(cmdRimuovi);
    h->addWidget(cmdEstrapola);
    v->addLayout(h);
    connect(cmdSele, &QPushButton::clicked, this, &FrmPackList::cmdSele_Click);
    connect(cmdEstrapola, &QPushButton::clicked, this, &FrmPackList::cmdEstrapola_Click);
    connect(cmdRimuovi, &QPushButton::clicked, this, [this] {
        if (pl::rimuoviPezzeDaPL(m_conn.isEmpty() ? mainConnection() : m_conn, fplRighePezze(lstPezzePL),
                                 leggiImpostazioniPL().idPezzaGenerale))
            cmdSele_Click();
    });
    return tab;
}

// ---- The controls and the print options ---------------------------------------------

void FrmPackList::raccogliControlli()
{
    m_c.setTab(TabSele->currentIndex());
    // A box holds 0 clear, 1 ticked, 2 greyed.
    for (const auto &[nome, c] : m_caselle)
        m_c.setBox(nome, c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
    m_c.par.opst = m_grpOpst->checkedId();
    m_c.par.opstb = m_grpOpstb->checkedId();
    m_c.par.cmbLingua = {cmbLingua->currentIndex(), cmbLingua1->currentIndex()};
    m_c.par.cmbyarde = {cmbyarde->currentIndex(), cmbyarde1->currentIndex()};
    m_c.par.optTipoLogo = std::max(0, m_grpLogo->checkedId());
    m_c.par.ordine = {OpOrd2->isChecked() ? rp::OrdinePL::PerBagno : rp::OrdinePL::PerPezza,
                      OpOrd2B->isChecked() ? rp::OrdinePL::PerBagno : rp::OrdinePL::PerPezza};
    for (const auto &[n, campo] : m_campi)
        m_c.setCampo(n, campo->text());
    m_c.setTesto(u"TxtNote"_s, TxtNote->text());
    m_c.setTesto(u"TxtNotePezze"_s, TxtNotePezze->toPlainText());
    m_c.setTesto(u"txtPDFMail"_s, txtPDFMail->text());
    m_c.setTesto(u"txtPdfPortale"_s, txtPdfPortale->text());
    m_c.setTesto(u"pdfalt"_s, pdfalt->text());
}

void FrmPackList::mostraControlli()
{
    m_inMostra = true;
    for (const auto &[nome, c] : m_caselle) {
        const int stato = m_c.box(nome);
        c->setTristate(stato == 2);
        c->setCheckState(stato == 2 ? Qt::PartiallyChecked : stato == 1 ? Qt::Checked : Qt::Unchecked);
    }
    auto seleziona = [](QButtonGroup *g, int id) {
        if (QAbstractButton *b = g->button(id)) {
            b->setChecked(true);
        } else if (QAbstractButton *s = g->checkedButton()) {
            g->setExclusive(false);
            s->setChecked(false);
            g->setExclusive(true);
        }
    };
    seleziona(m_grpOpst, m_c.opst());
    seleziona(m_grpOpstb, m_c.opstb());
    seleziona(m_grpLogo, m_c.par.optTipoLogo);
    cmbLingua->setCurrentIndex(m_c.par.cmbLingua.nuova);
    cmbLingua1->setCurrentIndex(m_c.par.cmbLingua.ristampa);
    cmbyarde->setCurrentIndex(m_c.par.cmbyarde.nuova);
    cmbyarde1->setCurrentIndex(m_c.par.cmbyarde.ristampa);
    (m_c.par.ordine.nuova == rp::OrdinePL::PerBagno ? OpOrd2 : OpOrd)->setChecked(true);
    (m_c.par.ordine.ristampa == rp::OrdinePL::PerBagno ? OpOrd2B : opOrdB)->setChecked(true);
    auto testo = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    for (const auto &[n, campo] : m_campi)
        testo(campo, m_c.campo(n));
    testo(TxtNote, m_c.testo(u"TxtNote"_s));
    testo(txtPDFMail, m_c.testo(u"txtPDFMail"_s));
    testo(txtPdfPortale, m_c.testo(u"txtPdfPortale"_s));
    if (TxtNotePezze->toPlainText() != m_c.testo(u"TxtNotePezze"_s))
        TxtNotePezze->setPlainText(m_c.testo(u"TxtNotePezze"_s));
    pdfalt->setText(m_c.testo(u"pdfalt"_s));
    if (TabSele->currentIndex() != m_c.tab() && m_c.tab() >= 0 && m_c.tab() < TabSele->count())
        TabSele->setCurrentIndex(m_c.tab());
    m_inMostra = false;
}

// ---- Opening ------------------------------------------------------------------------

void FrmPackList::apertura()
{
    TabSele->setCurrentIndex(0);
    m_imp = pl::ImpostazioniFormPL::leggi();
    m_c.mostra(u"CmdRicCli"_s, !m_imp.noAna);
    m_c.mostra(u"cmdTesmiraDorva"_s, !m_imp.idPezzaGenerale);
    m_c.mostra(u"cmdManutenzione"_s, m_imp.vantora);
    chkNonStamp->setChecked(m_imp.nonChiuse);
    m_c.mostra(u"chkdat"_s, m_imp.retro);
    m_c.setTesto(u"lblEva"_s, m_imp.evaNonChiuse ? u"S"_s : u"N"_s);
    m_c.setTesto(u"pdfalt"_s, {});
    pl::MostraTipiStampaPL(m_c);
    m_c.par.cmbLingua = {0, 0};
    m_c.par.cmbyarde = {0, 0};
    const QString anno = QString::number(QDate::currentDate().year());
    const QString oggi = NullInTesto(DbValue(QDate::currentDate()));
    m_c.setCampo(8, anno);
    m_c.setCampo(22, anno);
    m_c.setCampo(17, oggi);
    m_c.setCampo(73, oggi);
    for (const char *n : {"chkLPIMB", "chkLPIMBb", "frmPLIMB", "frmPLIMBb"})
        m_c.mostra(QString::fromLatin1(n), m_imp.plimb);
    m_c.mostra(u"chkVarnelli"_s, m_imp.varnelli);
    m_c.mostra(u"chkVarnelliB"_s, m_imp.varnelli);

    for (auto it = m_visibili.cbegin(); it != m_visibili.cend(); ++it)
        it.value()->setVisible(m_c.visibile(it.key()));
    disponiTipi(false);
    disponiTipi(true);
    mostraControlli();

    // The pieces of this workstation's drafts, and of drafts left from an
    // earlier day, are free again.
    if (!pulisciBozze(m_conn.isEmpty() ? mainConnection() : m_conn, pl::postazionePL(), false))
        msgBox(u"Errore nell'apertura del modulo packing list. (impossibile liberare le pezze delle liste provvisorie)"_s,
               Buttons::Ok, Icon::Warning, u"Errore"_s);
}

void FrmPackList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_imp.vantora) {
        m_c.mostra(u"cmdVantora"_s);
        cmdVantora->show();
    }
}

// ---- Fields -------------------------------------------------------------------------

void FrmPackList::cambioCampo(int n)
{
    if (m_inMostra)
        return;
    if (n == 0) {
        cambioCliente();
        return;
    }
    if (std::find(std::begin(kFplFiltriRistampa), std::end(kFplFiltriRistampa), n) != std::end(kFplFiltriRistampa)) {
        cercaRistampa();
        return;
    }
    if (n == 4 && m_imp.vantora && pl::codiceClientePL(txtCampo(4)->text()) > 0) {
        m_c.mostra(u"cmdVantora"_s);
        cmdVantora->show();
    }
}

void FrmPackList::cambioCliente()
{
    const QString codice = txtCampo(0)->text();
    if (codice.trimmed().isEmpty() || m_imp.noAna)
        return;
    if (const auto nome = pl::descrizioneClientePL(m_conn.isEmpty() ? mainConnection() : m_conn,
                                                   globals().CodiceDitta, codice))
        lbldescli->setText(*nome);
    ImpPL_Click(0);
}

void FrmPackList::ImpPL_Click(int indice)
{
    raccogliControlli();
    pl::caricaPresetPL(m_c, pl::TabPreset::NuovaLista, indice, m_conn);
    mostraControlli();
}

void FrmPackList::ImpPLb_Click(int indice)
{
    raccogliControlli();
    pl::caricaPresetPL(m_c, pl::TabPreset::Ristampa, indice, m_conn);
    mostraControlli();
}

void FrmPackList::coloraCampi(QLineEdit *conFuoco)
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (const auto &[n, campo] : m_campi) {
        QPalette p = campo->palette();
        p.setColor(QPalette::Base, campo->isReadOnly() ? QColor(224, 224, 224)
                                   : campo == conFuoco ? QColor(253, 245, 174)
                                                       : base);
        campo->setPalette(p);
    }
}

bool FrmPackList::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *campo = qobject_cast<QLineEdit *>(o);
        if (campo)
            coloraCampi(e->type() == QEvent::FocusIn ? campo : nullptr);
    }
    return QDialog::eventFilter(o, e);
}

// ---- The wizard -----------------------------------------------------------------------

namespace {

FiltriWizard fplFiltri(FrmPackList &f)
{
    FiltriWizard w;
    w.cliente = f.txtCampo(0)->text().trimmed();
    w.scelta = f.txtCampo(2)->text().trimmed();
    w.bagno = f.txtCampo(1)->text().trimmed();
    w.pezzaCliente = f.txtCampo(9)->text().trimmed();
    w.cassa = f.txtCampo(18)->text().trimmed();
    w.articolo = f.txtCampo(21)->text().trimmed();
    w.disegno = f.txtCampo(19)->text().trimmed();
    w.variante = f.txtCampo(20)->text().trimmed();
    w.invertiArticolo = f.chkinvseleart->isChecked();
    w.ancheNonChiuse = f.chkNonStamp->isChecked();
    return w;
}

} // namespace

void FrmPackList::cmdAvanti1_Click()
{
    raccogliControlli();
    if (txtCampo(0)->text().trimmed().isEmpty()) {
        msgBox(u"E' necessario selezionare un cliente"_s);
        txtCampo(0)->setFocus();
        return;
    }
    cmdFine->show();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    // Only this workstation's drafts and those left from an earlier day:
    // another office may be printing its own right now.
    pulisciBozze(conn, pl::postazionePL(), true);
    const auto dispo = dispoConPezzeLibere(conn, fplFiltri(*this));
    if (!dispo || dispo->isEmpty()) {
        msgBox(u"Il cliente selezionato non ha nessuna disposizione"_s);
        txtCampo(0)->setFocus();
        return;
    }
    LstDispo->clear();
    const QString cliente = txtCampo(0)->text();
    for (const DispoWizard &d : *dispo)
        fplAggiungiRiga(LstDispo, pl::rigaDispoPL(d, cliente, lbldescli->text()), true);
    for (int c : {7, 8, 9})
        for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
            LstDispo->topLevelItem(i)->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    fplColonneAlContenuto(LstDispo);
    TabSele->setCurrentIndex(1);
}

void FrmPackList::CmdAvanti2_Click()
{
    QStringList dispo;
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        if (LstDispo->topLevelItem(i)->checkState(0) == Qt::Checked)
            dispo << LstDispo->topLevelItem(i)->text(1).trimmed();
    if (dispo.isEmpty()) {
        msgBox(u"Nessuna disposizione selezionata"_s);
        return;
    }
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    const auto pezze = pezzeLibere(conn, dispo, fplFiltri(*this), leggiImpostazioniPL().idPezzaGenerale);
    if (!pezze) {
        msgBox(u"Si è verificato un errore in fase di selezione pezzei"_s);
        return;
    }
    if (pezze->isEmpty()) {
        msgBox(u"Nessuna pezza disponibile nelle disposizioni selezionate"_s);
        return;
    }
    lstpezze->clear();
    // One norm for every row: the first piece's work order's.
    const QString norma = pl::normaDispoPL(conn, pezze->first().dispo);
    const bool varnelli = pl::ImpostazioniFormPL::leggi().varnelli;
    lstpezze->setColumnHidden(pl::kColonnaDifVPL, !varnelli);
    for (const PezzaWizard &p : *pezze)
        fplAggiungiRiga(lstpezze, pl::rigaPezzaPL(p, ValoreNorma(p.scelta.trimmed(), norma, conn)), true);
    fplColonneAlContenuto(lstpezze);
    TabSele->setCurrentIndex(2);
}

void FrmPackList::cmdFine_Click()
{
    raccogliControlli();
    txtesito->clear();
    listbolle->clear();
    cmdFine->hide();

    RichiestaComposizione r;
    r.cliente = txtCampo(0)->text();
    r.definitiva = m_c.spuntato(u"chkDef"_s);
    r.pezze = fplRighePezze(lstpezze);
    for (int i = 0; i < LstDispo->topLevelItemCount(); ++i)
        if (LstDispo->topLevelItem(i)->checkState(0) == Qt::Checked)
            r.dispoSpuntate << LstDispo->topLevelItem(i)->text(1);
    r.idPezzaGenerale = leggiImpostazioniPL().idPezzaGenerale;
    r.evaNonChiuse = m_c.testo(u"lblEva"_s) == u"S";
    r.tipoStampa = m_c.opst();
    r.casseDemo = true;
    r.note = TxtNote->text();
    r.postazione = pl::postazionePL();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    const bool perDispo = chkPLdispo->isChecked();
    const bool perScelta = !perDispo && chkPLScelta->isChecked();
    const EsitoComposizione esito = cmdFineComponi(conn, r, perDispo, perScelta);

    txtesito->setPlainText(esito.esito);
    listbolle->addItems(esito.listbolle);
    m_c.setTesto(u"TxtNotePezze"_s, m_c.testo(u"TxtNotePezze"_s) + esito.notePezze);
    // Nothing stored (no piece ticked, a refusal, a failure): the pass is
    // not used up, so the clerk can mend and try again.
    if (esito.liste.isEmpty())
        cmdFine->show();
    // Whatever was stored goes out, each list only after its commit.
    if (!esito.liste.isEmpty()) {
        QList<Amount> id;
        for (const ListaCreata &l : esito.liste)
            id << Amount(static_cast<long long>(l.id));
        pl::uscitaListeCreatePL(id, perDispo || perScelta ? pl::ProfiloUscitaPL::PerGruppo
                                                          : pl::ProfiloUscitaPL::ListaSingola,
                                m_c, servizi);
        m_c.setTab(0);
    }
    mostraControlli();
}

// ---- Reprint ----------------------------------------------------------------------------

void FrmPackList::cercaRistampa()
{
    raccogliControlli();
    ListPL->clear();
    ListPL->addItems(pl::cercaListePL(m_c, m_conn));
}

void FrmPackList::cercaClienteRistampa()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo(3)->text(), {});
    if (d.Codice > 0)
        txtCampo(3)->setText(QString::number(d.Codice));
}

void FrmPackList::cercaDispo()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE FROM KQ01_Schede"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    const QString scelto = frmZTricerca::Apri(r);
    if (!scelto.trimmed().isEmpty())
        txtCampo(5)->setText(scelto);
}

void FrmPackList::eliminaPL()
{
    const ImpostazioniPL imp = leggiImpostazioniPL();
    RichiestaEliminazione r;
    r.anno = txtCampo(8)->text();
    r.numero = txtCampo(4)->text();
    r.potere = imp.potere;
    r.pkl = imp.pkl;
    r.utente = globals().UtenteWindows;
    if (eliminaPackingList(m_conn.isEmpty() ? mainConnection() : m_conn, r))
        cercaRistampa();
}

void FrmPackList::esportaPL(const QString &job)
{
    // The customer files of the list typed in "Ristampa numero".
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    raccogliControlli();
    const Amount id = NullInValuta(Ritorno(
        u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? AND KQ04_NUMERO = ?"_s,
        {txtCampo(8)->text().trimmed(), txtCampo(4)->text().trimmed()}, conn));
    if (id.isZero()) {
        msgBox(u"Packing list %1 del %2 non trovata"_s.arg(txtCampo(4)->text().trimmed(), txtCampo(8)->text().trimmed()),
               Buttons::Ok, Icon::Warning);
        return;
    }
    plexport::RichiestaEsportazionePL r = plexport::richiestaDaControlli(m_c, id, m_conn);
    QPointer<FrmPackList> io(this);
    r.chiudiModulo = [io] {
        if (io)
            io->close();
    };
    if (servizi.esporta) {
        servizi.esporta(job, r);
        return;
    }
    if (!plexport::eseguiEsportazionePL(job, r))
        msgBox(u"Esportazione %1 non ancora disponibile"_s.arg(job));
}

// ---- Maintenance ------------------------------------------------------------------------

void FrmPackList::cmdSele_Click()
{
    lstPezzePL->clear();
    const QString conn = m_conn.isEmpty() ? mainConnection() : m_conn;
    const auto pezze = pezzeDellaLista(conn, txtCampo(22)->text(), txtCampo(23)->text(), txtCampo(24)->text(),
                                       leggiImpostazioniPL().idPezzaGenerale);
    if (!pezze) {
        msgBox(u"Impossibile leggere le pezze del packing list"_s, Buttons::Ok, Icon::Warning);
        return;
    }
    // A grade filter selects all the pieces of that grade at once.
    const bool spunta = NullInValuta(DbValue(txtCampo(24)->text().trimmed())) > Amount(0);
    lstPezzePL->setColumnHidden(pl::kColonnaDifVPL, false);
    QHash<QString, QString> norme;
    for (const PezzaWizard &p : *pezze) {
        const QString d = p.dispo.trimmed();
        if (!norme.contains(d))
            norme.insert(d, pl::normaDispoPL(conn, d));
        fplAggiungiRiga(lstPezzePL, pl::rigaPezzaPL(p, ValoreNorma(p.scelta.trimmed(), norme.value(d), conn)), spunta);
    }
}

void FrmPackList::cmdEstrapola_Click()
{
    RichiestaEstrazione r;
    r.anno = txtCampo(22)->text();
    r.numero = txtCampo(23)->text();
    r.scelta = txtCampo(24)->text();
    r.pezze = fplRighePezze(lstPezzePL);
    r.idPezzaGenerale = leggiImpostazioniPL().idPezzaGenerale;
    if (estraiPezze(m_conn.isEmpty() ? mainConnection() : m_conn, r))
        cmdSele_Click();
}

} // namespace tz
