// The print options of the packing-list window, built twice: once for a
// new list (tab 0) and once as their twins on the reprint tab (3). The
// print types laid out as the controls make them visible, the "Nascondi"
// boxes, the K7 options and the list options and exports.
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/form/frmpacklistcomune.h"

#include "reports/packinglist/parametripl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;
namespace rp = reports::packinglist;

// Makes one radio button per index of indiciTipoStampaPL and files it under that index in m_opst
// or m_opstb. No button gets a grid cell here: disponiTipi places them later, through the grid
// pointer saved at the end.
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
        // The print type's index doubles as the button id, so idToggled hands the slot a key that
        // fits m_opstb directly.
        gruppo->addButton(r, i);
        (ristampa ? m_opstb : m_opst).insert(i, r);
    }
    // The suffix goes before the bracket, giving OPPRO(23) for a new list and OPPROb(23) for the
    // reprint, the same pattern costruisciNascondi uses for its own boxes.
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
            // idToggled also fires for the button being released, hence the test on si. The twin
            // is looked up at click time, so the reprint tab may be built after this one, and
            // contains covers an id with no twin. The copy runs one way: a choice made on the
            // reprint tab stays there.
            if (!m_inMostra && si && m_opstb.contains(id))
                m_opstb[id]->setChecked(true);
        });
    }
    return f;
}

// Can be run again whenever m_c.tipiVisibili changes, but only after costruisciTipiStampa has run
// for the same tab, because the grid pointer and a button for every index are used unchecked.
void FrmPackList::disponiTipi(bool ristampa)
{
    QGridLayout *g = ristampa ? m_grigliaOpstb : m_grigliaOpst;
    const auto &bottoni = ristampa ? m_opstb : m_opst;
    // Every button leaves the grid first, or those placed by an earlier run would keep their old
    // cells beside the new ones. removeWidget only detaches: the button keeps its parent, its
    // checked state and its place in the group.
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
    // Division rounded up: 7 visible types give (7 + 2) / 3 = 3 rows, so the fourth (k = 3) opens
    // column 1 at row 0. With 4 types there are 2 rows and only two columns fill. The minimum of 1
    // keeps the divisor below from being zero.
    const int righe = std::max<int>(1, (visibili.size() + colonne - 1) / colonne);
    for (int k = 0; k < visibili.size(); ++k)
        g->addWidget(bottoni[visibili[k]], k % righe, k / righe);
}

// Lays the boxes out column by column, 14 to a column, and adds the "Dettaglio Scarto" box last.
// The whole frame is registered under its opDORVA name, so it can be shown or hidden as one.
QWidget *FrmPackList::costruisciNascondi(bool ristampa)
{
    auto *f = fplCornice(fplNomeOggetto(ristampa ? u"opDORVA(1)"_s : u"opDORVA(0)"_s), u"Nascondi"_s, this);
    registraVisibile(ristampa ? u"opDORVA(1)"_s : u"opDORVA(0)"_s, f);
    auto *g = fplGriglia(f);
    QList<int> indici;
    for (int i = 0; i <= 22; ++i)
        indici << i;
    // The gaps in the numbering are boxes made elsewhere: 23 and 29 sit with the print types, 24
    // with the list options and 28 in a frame of the new-list tab. Adding one of them here would
    // register its name twice.
    indici << 25 << 26 << 27;
    const QString nome = ristampa ? u"OPPROb(%1)"_s : u"OPPRO(%1)"_s;
    int k = 0;
    // There are 26 indexes, so k = 14 starts the second column and the box added after the loop,
    // at k = 26, lands in row 12 of column 1.
    const int righe = 14;
    for (int i : indici) {
        auto *c = nuovaCasella(nome.arg(i), ristampa ? rp::captionOPPROb(i) : rp::captionOPPRO(i), f);
        g->addWidget(c, k % righe, k / righe);
        ++k;
    }
    g->addWidget(nuovaCasella(ristampa ? u"chkScartob"_s : u"chkScarto"_s, u"Dettaglio Scarto"_s, f), k % righe, k / righe);
    // "Difetti" drags "Difetti / 100 mt" with it.
    QCheckBox *difetti = box(nome.arg(5));
    // Both boxes are fetched by name, so this has to come after the loop that creates and
    // registers them.
    QCheckBox *per100 = box(nome.arg(22));
    // The link runs one way: box 22 can still be changed alone afterwards. While m_inMostra is set
    // the copy is skipped, so a value of 22 that differs from 5 is not overwritten. Each tab links
    // its own pair, since the names come from nome.
    connect(difetti, &QCheckBox::stateChanged, this, [this, per100](int stato) {
        if (!m_inMostra)
            per100->setCheckState(Qt::CheckState(stato));
    });
    return f;
}

// Stacks two frames in one plain widget and registers each under its own name, so either can be
// shown without the other.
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
    // Names count from 1 while captions and cells count from 0: i = 0 gives k71 (k71b on the
    // reprint) at row 0, column 0, and i = 3 gives k74 at row 1, column 1.
    for (int i = 0; i < rp::kNumK7; ++i)
        g->addWidget(nuovaCasella(u"k7%1%2"_s.arg(i + 1).arg(ristampa ? u"b"_s : QString()), rp::captionK7(i, ristampa), k7),
                     i / 2, i % 2);
    // The two radio buttons need no QButtonGroup: Qt makes radio buttons with the same parent
    // exclusive, so they must both stay children of k7.
    auto *perPezza = new QRadioButton(u"Ordina per pezza"_s, k7);
    auto *perBagno = new QRadioButton(u"Ordina per bagno"_s, k7);
    perPezza->setObjectName(ristampa ? u"opOrdB"_s : u"OpOrd"_s);
    perBagno->setObjectName(ristampa ? u"OpOrd2B"_s : u"OpOrd2"_s);
    // This is the first free row only while kNumK7 is even; an odd count would put the last box in
    // the same cell as the first radio button.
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
    // Table order is screen order, two to a row. Names are read as Latin-1 and must stay plain
    // ASCII; captions are read as UTF-8 and may carry accents.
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
        // The prefix test matches both the new-list name and its twin with the final b, so each is
        // registered under its own name.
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
    // Rounds up to a whole row before the combos, which span both columns. Ten options and box 24
    // leave k at 11; it becomes 12, the combos take row 6, and after the next step k = 14 puts the
    // exports in row 7.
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

} // namespace tz
