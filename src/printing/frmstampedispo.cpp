#include "frmstampedispo.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "elencostampe.h"
#include "platform/db/database.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "ricerchestampe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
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
#include <QStyle>
#include <QVBoxLayout>

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

const QColor kConFuoco(253, 245, 174);
const QColor kBloccato(224, 224, 224);

} // namespace

// ---- controls

QLineEdit *FrmStampeDispo::campo(int n, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Room for a date or a work-order number at least.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 8);
    e->installEventFilter(this);
    m_campi[size_t(n)] = e;
    connect(e, &QLineEdit::textEdited, this, [this, n](const QString &t) {
        m_sel.setCampo(n, t);
        cambioCampo(m_sel, m_asp, n, m_imp, m_letture);
        mostra();
    });
    return e;
}

QCheckBox *FrmStampeDispo::nuovaCasella(const QString &nome, const QString &testo, QWidget *parent)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    m_caselle.insert(nome, c);
    connect(c, &QCheckBox::clicked, this, [this, nome, c] {
        m_sel.setCasella(nome, c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
    });
    return c;
}

QLineEdit *FrmStampeDispo::nuovoTesto(const QString &nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    m_testi.insert(nome, e);
    connect(e, &QLineEdit::textEdited, this, [this, nome](const QString &t) { m_sel.setTesto(nome, t); });
    return e;
}

QButtonGroup *FrmStampeDispo::gruppo(const QString &nome)
{
    QButtonGroup *g = m_gruppi.value(nome);
    if (!g) {
        g = new QButtonGroup(this);
        g->setObjectName(nome);
        m_gruppi.insert(nome, g);
        connect(g, &QButtonGroup::idClicked, this, [this, nome](int id) {
            if (nome == u"optLingua")
                optLinguaClick(m_sel, id);
            else
                m_sel.setOpzione(nome, id);
            mostra();
        });
    }
    return g;
}

void FrmStampeDispo::opzione(const QString &nomeGruppo, int indice, const QString &testo, QWidget *parent,
                             QLayout *l)
{
    auto *r = new QRadioButton(testo, parent);
    // optempo1 / optempo2 are two controls of their own; the others arrays.
    r->setObjectName(nomeGruppo == u"optempo" ? nomeGruppo + QString::number(indice)
                                              : nomeGruppo + u'_' + QString::number(indice));
    gruppo(nomeGruppo)->addButton(r, indice);
    if (l)
        l->addWidget(r);
}

QPushButton *FrmStampeDispo::pulsante(const QString &nome, const QString &testo, QWidget *parent)
{
    QPushButton *b = makeButton(nome, testo, parent);
    // The small search, calendar and "=" buttons beside the fields.
    if (testo.size() <= 3)
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(u"..."_s) + 16);
    return b;
}

QPushButton *FrmStampeDispo::pulsanteRicerca(const QString &nome, QWidget *parent)
{
    // The search buttons beside the fields carry the search picture and no
    // caption, as on the other forms.
    return makeSearchButton(nome, parent);
}

QGroupBox *FrmStampeDispo::riquadro(const QString &nome, const QString &titolo, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    return g;
}

void FrmStampeDispo::opzioni(const QString &nomeGruppo, const QStringList &testi, QWidget *parent, QLayout *l,
                             int primo)
{
    for (int i = 0; i < testi.size(); ++i)
        opzione(nomeGruppo, primo + i, testi[i], parent, l);
}

QLabel *FrmStampeDispo::etichetta(const QString &testo, QWidget *parent, const QString &nome)
{
    auto *l = new QLabel(testo, parent);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

namespace {

// Label and field side by side in a grid, from column `c`.
void coppia(QGridLayout *g, int r, int c, QLabel *l, QWidget *w)
{
    g->addWidget(l, r, c);
    g->addWidget(w, r, c + 1);
}

QWidget *conPulsante(QWidget *campo, QPushButton *b)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(campo, 1);
    h->addWidget(b);
    return w;
}

} // namespace

// ---- the options pages

QWidget *FrmStampeDispo::pagina(int n)
{
    auto *p = new QWidget;
    p->setObjectName(u"SSTab1_%1"_s.arg(n));
    auto *v = new QVBoxLayout(p);
    v->setContentsMargins(4, 4, 4, 4);
    auto *g = new QGridLayout;
    v->addLayout(g);
    const auto lab = [&](const QString &t) { return etichetta(t, p); };
    const auto data = [&](int campoN, const QString &nomePuls, int indice) {
        QPushButton *b = pulsante(u"%1_%2"_s.arg(nomePuls).arg(indice), u"..."_s, p);
        connect(b, &QPushButton::clicked, this, [this, nomePuls, indice] { calendario(nomePuls, indice); });
        return conPulsante(campo(campoN, p), b);
    };
    switch (n) {
    case 0: {
        g->addWidget(lab(u"Nessuna opzione aggiuntiva per questa stampa"_s), 0, 0);
        auto *qvd = riquadro(u"frmQVD"_s, QString(), p);
        auto *q = new QGridLayout(qvd);
        coppia(q, 0, 0, lab(u"Da Pezza Remaldi"_s), campo(93, qvd));
        coppia(q, 1, 0, lab(u"A Pezza Remaldi"_s), campo(92, qvd));
        QPushButton *uguale = pulsante(u"cmdUgualeDispo_3"_s, u"="_s, qvd);
        connect(uguale, &QPushButton::clicked, this, [this] { comando([this] { cmdUgualeDispo(m_sel, 3); }); });
        q->addWidget(uguale, 1, 2);
        g->addWidget(qvd, 1, 0);
        break;
    }
    case 1:
        coppia(g, 0, 0, lab(u"C.Prod. Zerirad"_s), campo(6, p));
        g->addWidget(lab(u"mt/h"_s), 0, 2);
        coppia(g, 1, 0, lab(u"Turno giornaliero"_s), campo(7, p));
        g->addWidget(lab(u"h"_s), 1, 2);
        coppia(g, 2, 0, lab(u"Specole operative"_s), campo(8, p));
        g->addWidget(lab(u"mt/h"_s), 2, 2);
        coppia(g, 3, 0, lab(u"Orizzione tempo."_s), campo(9, p));
        g->addWidget(lab(u"gg"_s), 3, 2);
        break;
    case 2: {
        coppia(g, 0, 0, lab(u"Tessitura"_s), campo(105, p));
        coppia(g, 0, 2, lab(u"Telaio"_s), campo(104, p));
        coppia(g, 1, 0, lab(u"Articolo"_s), campo(10, p));
        coppia(g, 1, 2, lab(u"Disegno"_s), campo(38, p));
        coppia(g, 2, 0, lab(u"Variante"_s), campo(39, p));
        coppia(g, 2, 2, lab(u"PkList n."_s), campo(28, p));
        coppia(g, 3, 0, lab(u"Scelta"_s), campo(29, p));
        coppia(g, 3, 2, lab(u"Alt.Utile"_s), campo(30, p));
        auto *bagni = riquadro(u"Frame8"_s, QString(), p);
        auto *b = new QGridLayout(bagni);
        b->addWidget(nuovaCasella(u"chkRiepilogoBagni"_s, u"Riepilogo Bagni"_s, bagni), 0, 0);
        b->addWidget(nuovaCasella(u"RiepilogoAltezze"_s, u"Altezze"_s, bagni), 0, 1);
        b->addWidget(nuovaCasella(u"chkRTF"_s, u"XLS"_s, bagni), 0, 2);
        b->addWidget(nuovaCasella(u"chkXLS"_s, u"XLS7"_s, bagni), 0, 3);
        b->addWidget(nuovaCasella(u"chkPrimetta"_s, u"scelta 0"_s, bagni), 0, 4);
        b->addWidget(nuovaCasella(u"chkIngl"_s, u"ingl."_s, bagni), 0, 5);
        coppia(b, 1, 0, lab(u"Modulo"_s), campo(48, bagni));
        coppia(b, 1, 2, lab(u"Tipo C"_s), campo(49, bagni));
        coppia(b, 1, 4, lab(u"Mano"_s), campo(50, bagni));
        QPushButton *dwk = pulsanteRicerca(u"CmdRicDispoDWK"_s, bagni);
        connect(dwk, &QPushButton::clicked, this, [this] { ricercaDispo(-1); });
        coppia(b, 2, 0, lab(u"DispoC"_s), conPulsante(campo(51, bagni), dwk));
        coppia(b, 2, 2, lab(u"Stabili."_s), campo(55, bagni));
        coppia(b, 2, 4, lab(u"Trama"_s), campo(56, bagni));
        coppia(b, 3, 0, lab(u"Catena"_s), campo(57, bagni));
        b->addWidget(lab(u"File xls7"_s), 3, 2);
        b->addWidget(nuovoTesto(u"txtNomeFileXls7"_s, bagni), 3, 3, 1, 3);
        v->addWidget(bagni);
        v->addWidget(nuovaCasella(u"chkgiace"_s, u"Solo pezze in giacenza"_s, p));
        auto *ragg = riquadro(u"frmRaggAgg"_s, u" Raggruppamento aggiuntivo"_s, p);
        auto *r = new QGridLayout(ragg);
        const char16_t *voci[] = {u"Pannello",          u"Lotto",         u"Cassa",  u"Note 1",
                                  u"Note 2",            u"Note 3",        u"Num.Pezza Cliente",
                                  u"Altezza Utile",     u"Scelta",        u"Tessitura",
                                  u"Telaio",            u"Difetto"};
        for (int i = 0; i < 12; ++i) {
            opzione(u"optRaggAgg"_s, i, QString::fromUtf16(voci[i]), ragg, nullptr);
            r->addWidget(gruppo(u"optRaggAgg"_s)->button(i), i / 4, i % 4);
        }
        v->addWidget(ragg);
        break;
    }
    case 3: {
        coppia(g, 0, 0, lab(u"Da Data prod."_s), data(11, u"CmdRicDataProd"_s, 0));
        g->itemAtPosition(0, 0)->widget()->setObjectName(u"lblCampo_15"_s);
        coppia(g, 1, 0, lab(u"A Data prod."_s), data(12, u"CmdRicDataProd"_s, 1));
        g->itemAtPosition(1, 0)->widget()->setObjectName(u"lblCampo_16"_s);
        coppia(g, 2, 0, lab(u"Operatore"_s), campo(58, p));
        auto *sblocco = riquadro(u"frmSblocco"_s, QString(), p);
        auto *s = new QGridLayout(sblocco);
        coppia(s, 0, 0, lab(u"Da Data sblocco"_s), data(96, u"CmdRicDataProd"_s, 85));
        coppia(s, 1, 0, lab(u"A Data sblocco"_s), data(95, u"CmdRicDataProd"_s, 84));
        auto *so = new QHBoxLayout;
        opzioni(u"OpSvn"_s, {u"Tutte"_s, u"Bloccate"_s, u"Sbloccate"_s}, sblocco, so);
        s->addLayout(so, 2, 0, 1, 2);
        v->addWidget(sblocco);
        auto *costo = riquadro(u"CostoOra"_s, u"Costo orario zerirad"_s, p);
        auto *c = new QHBoxLayout(costo);
        c->addWidget(campo(74, costo));
        c->addWidget(nuovaCasella(u"chkConNorma"_s, u"Con Norma"_s, costo));
        v->addWidget(costo);
        auto *tempo = riquadro(u"frmTempo"_s, u"Calcolo tempo"_s, p);
        auto *t = new QHBoxLayout(tempo);
        opzioni(u"optempo"_s, {u"tempo globale dispo"_s, u"tempo lavoro netto"_s}, tempo, t, 1);
        v->addWidget(tempo);
        break;
    }
    case 4: {
        auto *conse = riquadro(u"frmConse"_s, u"Consegna"_s, p);
        auto *c = new QGridLayout(conse);
        coppia(c, 0, 0, lab(u"Da Data"_s), data(68, u"CmdRicData"_s, 64));
        coppia(c, 1, 0, lab(u"A Data"_s), data(67, u"CmdRicData"_s, 63));
        g->addWidget(conse, 0, 0);
        break;
    }
    case 5: {
        coppia(g, 0, 0, lab(u"Da Articolo"_s), campo(19, p));
        coppia(g, 0, 2, lab(u"Bagno"_s), campo(25, p));
        coppia(g, 0, 4, lab(u"Scelta"_s), campo(26, p));
        coppia(g, 1, 0, lab(u"Da PL n."_s), campo(23, p));
        coppia(g, 1, 2, lab(u"a"_s), campo(24, p));
        coppia(g, 1, 4, lab(u"anno PL"_s), campo(97, p));
        coppia(g, 2, 0, lab(u"Tessitura"_s), campo(79, p));
        coppia(g, 2, 2, lab(u"Telaio"_s), campo(80, p));
        coppia(g, 2, 4, lab(u"Ordine"_s), campo(45, p));
        coppia(g, 3, 0, lab(u"Dispo in PL"_s), campo(81, p));
        g->addWidget(campo(82, p), 3, 2, 1, 2);
        coppia(g, 3, 4, lab(u"Stagione"_s), campo(91, p));
        coppia(g, 4, 0, lab(u"Dispo in DDT"_s), campo(84, p));
        g->addWidget(campo(83, p), 4, 2, 1, 2);
        g->addWidget(lab(u"Genera anche descr. difetti (per DIFE1)"_s), 5, 0, 1, 4);
        QPushButton *nomeFile = pulsante(u"CmdNomeFile"_s, u"..."_s, p);
        connect(nomeFile, &QPushButton::clicked, this, [this] {
            comando([this] {
                // The form's plain save dialog, as for the other files it writes.
                rispostaNomeFile(m_sel, PromptService::current().saveFile(u"Salva con nome"_s, nomeFileDifetti(m_sel),
                                                                          filtroFileDifetti()));
            });
        });
        g->addWidget(conPulsante(campo(27, p), nomeFile), 6, 0, 1, 6);
        auto *stampa = riquadro(u"frmStampa"_s, u"Stampa:"_s, p);
        auto *s = new QGridLayout(stampa);
        s->addWidget(nuovaCasella(u"chkStScelta"_s, u"Scelta"_s, stampa), 0, 0);
        s->addWidget(nuovaCasella(u"chkStDifBon"_s, u"Bonifico"_s, stampa), 0, 1);
        s->addWidget(nuovaCasella(u"chkDifett"_s, u"Difettosità"_s, stampa), 0, 2);
        s->addWidget(nuovaCasella(u"chkStBagno"_s, u"Bagno"_s, stampa), 1, 0);
        s->addWidget(nuovaCasella(u"chkStNote"_s, u"Commento"_s, stampa), 1, 1);
        s->addWidget(nuovaCasella(u"chkStNoteDispo"_s, u"Note dispo"_s, stampa), 1, 2);
        v->addWidget(stampa);
        auto *altre = new QGridLayout;
        altre->addWidget(nuovaCasella(u"chkGiac"_s, u"Solo pezze in giacenza"_s, p), 0, 0);
        altre->addWidget(nuovaCasella(u"chkNoCli"_s, u"Nascondi cliente"_s, p), 0, 1);
        altre->addWidget(nuovaCasella(u"chkBagni"_s, u"Bagni"_s, p), 0, 2);
        altre->addWidget(nuovaCasella(u"chkAstScelta"_s, u"Nascondi anomalie scelta"_s, p), 1, 0);
        altre->addWidget(nuovaCasella(u"chkRapporto"_s, u"Stampa alt e rap"_s, p), 1, 1);
        altre->addWidget(nuovaCasella(u"chkPT"_s, u"Punti MTL"_s, p), 1, 2);
        altre->addWidget(nuovaCasella(u"chkd100"_s, u"Nascondi dif./100mt"_s, p), 2, 0);
        altre->addWidget(nuovaCasella(u"chkNoComme"_s, u"Nascondi: MT comme."_s, p), 2, 1);
        v->addLayout(altre);
        auto *carto = riquadro(u"frmCarto"_s, u"Cartoncino"_s, p);
        auto *c = new QGridLayout(carto);
        auto *brux = new QCheckBox(u"su etichette"_s, carto);
        brux->setObjectName(u"flgbrux"_s);
        connect(brux, &QCheckBox::clicked, this, [this](bool on) { m_sel.flgbrux = on; });
        c->addWidget(brux, 0, 0);
        coppia(c, 0, 1, lab(u"riga"_s), nuovoTesto(u"txtdaR"_s, carto));
        coppia(c, 0, 3, lab(u"colonna"_s), nuovoTesto(u"txtdaC"_s, carto));
        coppia(c, 1, 1, lab(u"Cliente"_s), campo(78, carto));
        v->addWidget(carto);
        break;
    }
    case 6: {
        coppia(g, 0, 0, lab(u"Giacenti dal"_s), data(31, u"CmdRicDatagiac"_s, 0));
        coppia(g, 1, 0, lab(u"al"_s), data(32, u"CmdRicDatagiac"_s, 1));
        coppia(g, 2, 0, lab(u"Prezzo mtl/gg"_s), campo(33, p));
        coppia(g, 3, 0, lab(u"Franchigia €"_s), campo(34, p));
        coppia(g, 4, 0, lab(u"Franchigia gg"_s), campo(35, p));
        g->addWidget(nuovaCasella(u"chkGiacLdett"_s, u"Dettagliato"_s, p), 5, 0, 1, 2);
        auto *giaar = riquadro(u"frmGIAAAR"_s, QString(), p);
        giaar->setMinimumHeight(20);
        v->addWidget(giaar);
        break;
    }
    case 7: {
        QPushButton *fatt = pulsanteRicerca(u"CmdRicFattEmess"_s, p);
        connect(fatt, &QPushButton::clicked, this, [this] {
            comando([this] {
                rispostaFattura(m_sel, frmZTricerca::Apri(ricercaFatture(m_sel, m_imp, dialettoPrincipale())));
            });
        });
        coppia(g, 0, 0, lab(u"Fattura n."_s), conPulsante(campo(36, p), fatt));
        coppia(g, 0, 2, lab(u"Anno"_s), campo(37, p));
        coppia(g, 1, 0, lab(u"Tipo Doc."_s), nuovoTesto(u"txtParamFATT0"_s, p));
        m_testi.value(u"txtParamFATT0"_s)->setObjectName(u"txtParamFATT_0"_s);
        coppia(g, 2, 0, lab(u"Test"_s), campo(42, p));
        coppia(g, 2, 2, lab(u"Imballaggio"_s), campo(43, p));
        g->addWidget(nuovaCasella(u"chkPrz"_s, u"Prezzo"_s, p), 3, 0, 1, 2);
        auto *tr = riquadro(u"frmDettFattTR"_s, u" Raggruppamento "_s, p);
        auto *t = new QVBoxLayout(tr);
        opzioni(u"optDettFattTR"_s,
                {u"Articolo,Disegno,Variante,Dispo, Bolla"_s, u"Fornitore Articolo,Disegno,Variante,Dispo, Bolla"_s,
                 u"Bolla, Fornitore Articolo,Disegno,Variante,Dispo (solo orizontale)"_s},
                tr, t);
        v->addWidget(tr);
        auto *fo = riquadro(u"frmDettFattForm"_s, u" Formato"_s, p);
        auto *f = new QHBoxLayout(fo);
        opzioni(u"optDettFattForm"_s, {u"Verticale compatto"_s, u"Orizzontale dettagliato"_s}, fo, f);
        v->addWidget(fo);
        break;
    }
    case 8: {
        coppia(g, 0, 0, lab(u"Anno"_s), campo(40, p));
        QPushButton *bolla = pulsanteRicerca(u"cmdCercaBolla"_s, p);
        connect(bolla, &QPushButton::clicked, this, [this] {
            comando([this] {
                rispostaBolla(m_sel, frmZTricerca::Apri(ricercaBolla(m_sel, m_imp, dialettoPrincipale())));
            });
        });
        coppia(g, 1, 0, lab(u"Bolla n."_s), conPulsante(campo(41, p), bolla));
        g->addWidget(nuovaCasella(u"chkDetDDTDT"_s, u"Stampa intestazione"_s, p), 2, 0, 1, 2);
        break;
    }
    case 9:
        coppia(g, 0, 0, lab(u"PL numero:"_s), campo(44, p));
        coppia(g, 0, 2, lab(u"Anno:"_s), campo(69, p));
        coppia(g, 1, 0, lab(u"Destinazione:"_s), campo(70, p));
        coppia(g, 2, 0, lab(u"Corriere:"_s), campo(71, p));
        coppia(g, 3, 0, lab(u"Note:"_s), campo(72, p));
        coppia(g, 4, 0, lab(u"Data sped.:"_s), campo(73, p));
        break;
    case 10: {
        auto *ddt = riquadro(u"Frame7"_s, u"DDT"_s, p);
        auto *d = new QGridLayout(ddt);
        coppia(d, 0, 0, lab(u"Da Data"_s), data(46, u"CmdRicData"_s, 42));
        coppia(d, 1, 0, lab(u"A Data"_s), data(47, u"CmdRicData"_s, 43));
        auto *o = new QHBoxLayout;
        opzioni(u"opdtddt"_s, {u"emissione"_s, u"consegna"_s}, ddt, o);
        d->addLayout(o, 2, 0, 1, 2);
        g->addWidget(ddt, 0, 0, 1, 2);
        coppia(g, 1, 0, lab(u"Vettore:"_s), campo(90, p));
        auto *con = riquadro(u"frmCon"_s, u"Stato"_s, p);
        auto *c = new QHBoxLayout(con);
        opzioni(u"OpCon"_s, {u"Consegnata"_s, u"Non consegnata"_s, u"Tutte"_s}, con, c);
        v->addWidget(con);
        break;
    }
    case 11:
        coppia(g, 0, 0, lab(u"Da Data prod."_s), data(52, u"CmdRicDataProd"_s, 41));
        coppia(g, 1, 0, lab(u"A Data prod."_s), data(53, u"CmdRicDataProd"_s, 42));
        coppia(g, 2, 0, lab(u"Operatore"_s), campo(54, p));
        break;
    case 12: {
        g->addWidget(lab(u"Intestazione"_s), 0, 0);
        for (int i = 0; i < 5; ++i)
            g->addWidget(campo(59 + i, p), i, 1, 1, 3);
        coppia(g, 5, 0, lab(u"Anno:"_s), campo(64, p));
        coppia(g, 5, 2, lab(u"Da pag.:"_s), campo(65, p));
        auto *ddt = riquadro(u"Frame11"_s, u"DDT"_s, p);
        auto *d = new QGridLayout(ddt);
        coppia(d, 0, 0, lab(u"Da Data"_s), data(14, u"CmdRicData"_s, 10));
        coppia(d, 1, 0, lab(u"A Data"_s), data(13, u"CmdRicData"_s, 9));
        v->addWidget(ddt);
        break;
    }
    case 13:
        coppia(g, 0, 0, lab(u"Scelta"_s), campo(15, p));
        g->addWidget(nuovaCasella(u"flgScarto"_s, u"includi scarto"_s, p), 1, 0, 1, 2);
        break;
    case 14:
        coppia(g, 0, 0, lab(u"Da PkList n."_s), campo(16, p));
        break;
    case 15:
        coppia(g, 0, 0, lab(u"Pezza cliente (matricola)"_s), campo(75, p));
        break;
    case 16:
        coppia(g, 0, 0, lab(u"Da PkList n."_s), campo(86, p));
        coppia(g, 1, 0, lab(u"a numero"_s), campo(85, p));
        coppia(g, 2, 0, lab(u"Anno"_s), campo(87, p));
        break;
    case 17:
        coppia(g, 0, 0, lab(u"PL da"_s), campo(94, p));
        coppia(g, 0, 2, lab(u"a"_s), campo(106, p));
        g->addWidget(nuovaCasella(u"chkNoFor"_s, u"Nascondi fornitore"_s, p), 1, 0, 1, 2);
        break;
    case 18: {
        auto *f9 = riquadro(u"Frame9"_s, u"Selezione ddt"_s, p);
        auto *f = new QGridLayout(f9);
        coppia(f, 0, 0, lab(u"Anno"_s), campo(88, f9));
        QPushButton *cerca3 = pulsanteRicerca(u"cmdCerca3"_s, f9);
        connect(cerca3, &QPushButton::clicked, this, [this] {
            comando([this] { rispostaClienteDdt(m_sel, CercaCliFor(int16_t(m_imp.ditta), u"C"_s, {}, {}).Codice); });
        });
        coppia(f, 1, 0, lab(u"Cliente"_s), conPulsante(campo(89, f9), cerca3));
        QLineEdit *ddtBox = nuovoTesto(u"txtcampoddt"_s, f9);
        ddtBox->installEventFilter(this);
        QPushButton *ricDdt = pulsanteRicerca(u"CmdRicDDT_3"_s, f9);
        connect(ricDdt, &QPushButton::clicked, this, [this] {
            comando([this] {
                aggiungiDdt(m_sel, frmZTricerca::Apri(ricercaDdtMatricole(m_sel, m_imp, dialettoPrincipale())));
            });
        });
        coppia(f, 2, 0, lab(u"DDT:"_s), conPulsante(ddtBox, ricDdt));
        lstddt = new QListWidget(f9);
        lstddt->setObjectName(u"lstddt"_s);
        f->addWidget(lstddt, 0, 2, 3, 1);
        QPushButton *meno = pulsante(u"cmdmenoddt"_s, u"Rimuovi"_s, f9);
        connect(meno, &QPushButton::clicked, this, [this] { comando([this] { rimuoviDdt(m_sel, lstddt->currentRow()); }); });
        f->addWidget(meno, 3, 2);
        f->addWidget(lab(u"Note aggiuntive:"_s), 4, 0, 1, 3);
        f->addWidget(nuovoTesto(u"txtnoteco"_s, f9), 5, 0, 1, 3);
        g->addWidget(f9, 0, 0);
        break;
    }
    case 19:
        coppia(g, 0, 0, lab(u"Fascia 1"_s), nuovoTesto(u"Txtfascia1"_s, p));
        coppia(g, 1, 0, lab(u"Fascia 2"_s), nuovoTesto(u"txtfascia2"_s, p));
        break;
    case 20:
        coppia(g, 0, 0, lab(u"Movimento carico"_s), campo(98, p));
        coppia(g, 1, 0, lab(u"Movimento scarico"_s), campo(99, p));
        coppia(g, 2, 0, lab(u"Numero DDT TarLogis"_s), campo(100, p));
        coppia(g, 2, 2, lab(u"anno"_s), campo(101, p));
        break;
    case 21:
        g->addWidget(campo(102, p), 0, 0);
        g->addWidget(campo(103, p), 1, 0);
        break;
    default:
        break;
    }
    v->addStretch(1);
    return p;
}

// ---- the window

void FrmStampeDispo::costruisci()
{
    setObjectName(u"FrmStampeDispo"_s);
    setWindowTitle(u"TarnoZT   Stampa Disposizioni"_s);
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(6, 6, 6, 6);
    radice->setSpacing(4);
    const auto lab = [&](const QString &t, QWidget *p) { return etichetta(t, p); };

    // Top: customers and language.
    auto *alto = new QHBoxLayout;
    auto *cli = riquadro(u"FrmCli"_s, u"Selezione clienti"_s, this);
    auto *cg = new QGridLayout(cli);
    for (int i = 0; i < 2; ++i) {
        QPushButton *ric = pulsanteRicerca(u"CmdRicCli_%1"_s.arg(i), cli);
        connect(ric, &QPushButton::clicked, this, [this, i] { ricercaCliente(i); });
        coppia(cg, i, 0, lab(i == 0 ? u"Da Cliente"_s : u"A Cliente"_s, cli), conPulsante(campo(i, cli), ric));
        QLabel *nome = etichetta(QString(), cli, u"lbldescli_%1"_s.arg(i));
        nome->setMinimumWidth(nome->fontMetrics().horizontalAdvance(u"all'ultimo cliente"_s) + 8);
        cg->addWidget(nome, i, 2);
    }
    QPushButton *ugualeCli = pulsante(u"cmdUgualeDispo_0"_s, u"="_s, cli);
    connect(ugualeCli, &QPushButton::clicked, this, [this] { comando([this] { cmdUgualeDispo(m_sel, 0); }); });
    cg->addWidget(ugualeCli, 0, 3);
    cg->setColumnStretch(2, 1);
    alto->addWidget(cli, 3);
    auto *lingua = riquadro(u"Frame4"_s, u"Lingua (se disp.)"_s, this);
    auto *lg = new QGridLayout(lingua);
    const char16_t *lingue[] = {u"Predefinita", u"Italiano", u"Inglese", u"Francese", u"Tedesco", u"Spagnolo"};
    for (int i = 0; i < 6; ++i) {
        opzione(u"optLingua"_s, i, QString::fromUtf16(lingue[i]), lingua, nullptr);
        lg->addWidget(gruppo(u"optLingua"_s)->button(i), i % 3, i / 3);
    }
    lg->addWidget(nuovaCasella(u"chkNome"_s, u"Stampa codice"_s, lingua), 0, 2);
    QLineEdit *txtLingua = nuovoTesto(u"txtLingua"_s, lingua);
    txtLingua->setReadOnly(true);
    txtLingua->setFixedWidth(txtLingua->fontMetrics().horizontalAdvance(u"000"_s) + 12);
    lg->addWidget(txtLingua, 1, 2, Qt::AlignLeft);
    alto->addWidget(lingua, 2);
    radice->addLayout(alto);

    auto *centro = new QHBoxLayout;
    auto *sinistra = new QVBoxLayout;
    auto *destra = new QVBoxLayout;
    centro->addLayout(sinistra, 5);
    centro->addLayout(destra, 7);
    radice->addLayout(centro, 1);

    // Left: work orders, articles, designs, the print list.
    auto *f1 = riquadro(u"Frame1"_s, u"Selezione Diposizione"_s, this);
    auto *g1 = new QGridLayout(f1);
    for (int i = 0; i < 2; ++i) {
        QPushButton *ric = pulsanteRicerca(u"CmdRicDispo_%1"_s.arg(i), f1);
        connect(ric, &QPushButton::clicked, this, [this, i] { ricercaDispo(i); });
        coppia(g1, 0, 2 * i, lab(i == 0 ? u"Da Disposizione n."_s : u"A Disposizione n."_s, f1),
               conPulsante(campo(2 + i, f1), ric));
        QPushButton *cal = pulsante(u"CmdRicData_%1"_s.arg(i), u"..."_s, f1);
        connect(cal, &QPushButton::clicked, this, [this, i] { calendario(u"CmdRicData"_s, i); });
        coppia(g1, 1, 2 * i, lab(i == 0 ? u"Da Data"_s : u"A Data"_s, f1), conPulsante(campo(4 + i, f1), cal));
    }
    coppia(g1, 2, 0, lab(u"Da Pezza Numero"_s, f1), campo(21, f1));
    coppia(g1, 2, 2, lab(u"A Pezza Numero"_s, f1), campo(22, f1));
    for (int i = 1; i <= 2; ++i) {
        QPushButton *u = pulsante(u"cmdUgualeDispo_%1"_s.arg(i), u"="_s, f1);
        connect(u, &QPushButton::clicked, this, [this, i] { comando([this, i] { cmdUgualeDispo(m_sel, i); }); });
        g1->addWidget(u, i == 1 ? 0 : 2, 4);
    }
    coppia(g1, 3, 0, lab(u"Cassa:"_s, f1), campo(76, f1));
    coppia(g1, 3, 2, lab(u"Sez.Iva:"_s, f1), campo(107, f1));
    g1->addWidget(nuovaCasella(u"chkNonStamp"_s, u"includi pezze non chiuse"_s, f1), 4, 0, 1, 3);
    cmdMulti = pulsante(u"cmdMulti"_s, u"+"_s, f1);
    connect(cmdMulti, &QPushButton::clicked, this, [this] { comando([this] { stampe::cmdMulti(m_sel); }); });
    g1->addWidget(cmdMulti, 4, 4);
    sinistra->addWidget(f1);

    auto *multi = riquadro(u"frmMultiDispo"_s, u"Selezione disposizioni"_s, this);
    auto *mg = new QGridLayout(multi);
    QPushButton *ric2 = pulsanteRicerca(u"CmdRicDispo_2"_s, multi);
    connect(ric2, &QPushButton::clicked, this, [this] { ricercaDispo(2); });
    coppia(mg, 0, 0, lab(u"Dispo:"_s, multi), conPulsante(campo(66, multi), ric2));
    lstDispo = new QListWidget(multi);
    lstDispo->setObjectName(u"lstDispo"_s);
    lstDispo->setMaximumHeight(80);
    mg->addWidget(lstDispo, 0, 2, 2, 1);
    sinistra->addWidget(multi);

    auto *f10 = riquadro(u"Frame10"_s, u"Selezione Articolo"_s, this);
    auto *g10 = new QGridLayout(f10);
    QPushButton *art = pulsanteRicerca(u"CmdRicArt_2"_s, f10);
    connect(art, &QPushButton::clicked, this, [this] {
        comando([this] {
            rispostaArticolo(m_sel, frmZTricerca::Apri(ricercaArticolo(m_sel, m_imp, dialettoPrincipale())));
        });
    });
    coppia(g10, 0, 0, lab(u"Articolo"_s, f10), conPulsante(campo(18, f10), art));
    coppia(g10, 0, 2, lab(u"Disegno"_s, f10), campo(17, f10));
    coppia(g10, 1, 0, lab(u"Variante"_s, f10), campo(20, f10));
    auto *art2 = new QHBoxLayout;
    art2->addWidget(nuovaCasella(u"chkinvseleart"_s, u"Inverti sel.art."_s, f10));
    art2->addWidget(nuovaCasella(u"chklikeart"_s, u"uguale alla lettera"_s, f10));
    g10->addLayout(art2, 1, 2, 1, 2);
    sinistra->addWidget(f10);

    auto *f13 = riquadro(u"Frame13"_s, QString(), this);
    auto *h13 = new QHBoxLayout(f13);
    opzioni(u"optDisegno"_s, {u"Tutti"_s, u"Solo Stampato (c/Disegno)"_s, u"Solo Unito (s/Disegno)"_s}, f13,
            h13);
    sinistra->addWidget(f13);

    sinistra->addWidget(etichetta(u" Stampe disponibili"_s, this));
    lstStampeDisponibili = new QListWidget(this);
    lstStampeDisponibili->setObjectName(u"lstStampeDisponibili"_s);
    lstStampeDisponibili->addItems(elencoStampe(Profilo::Completo, m_imp));
    connect(lstStampeDisponibili, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *it) { clickRiga(lstStampeDisponibili->row(it)); });
    // Moving along the list with the keyboard chooses the row as a click
    // does; otherwise the highlighted row and the print that runs differ.
    connect(lstStampeDisponibili, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (lstStampeDisponibili->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            clickRiga(riga);
    });
    connect(lstStampeDisponibili, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *it) { doppioClickRiga(lstStampeDisponibili->row(it)); });
    sinistra->addWidget(lstStampeDisponibili, 1);

    // Right: the state, the options.
    auto *f3 = riquadro(u"Frame3"_s, u"Stato Disposizioni (salvo stampe specifiche)"_s, this);
    auto *g3 = new QGridLayout(f3);
    const char16_t *stati[] = {u"Tutte le disposizioni", u"Solo le disposizioni aperte", u"Spedite", u"Visitate",
                               u"le Aperte e le Visitate"};
    for (int i = 0; i < 5; ++i) {
        opzione(u"optStatoDispo"_s, i, QString::fromUtf16(stati[i]), f3, nullptr);
        g3->addWidget(gruppo(u"optStatoDispo"_s)->button(i), i % 3, i / 3 * 2, 1, 2);
    }
    coppia(g3, 2, 2, lab(u"Fornitore"_s, f3), campo(77, f3));
    destra->addWidget(f3);
    auto *f12 = riquadro(u"Frame12"_s, QString(), this);
    auto *h12 = new QHBoxLayout(f12);
    h12->setContentsMargins(4, 2, 4, 2);
    h12->addWidget(etichetta(u"Opzioni"_s, f12));
    destra->addWidget(f12);
    // The pages have no tabs: the choice of a print brings its page in front.
    SSTab1 = new QStackedWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    for (int i = 0; i < 22; ++i) {
        m_pagine[size_t(i)] = pagina(i);
        SSTab1->addWidget(m_pagine[size_t(i)]);
    }
    destra->addWidget(SSTab1, 1);

    // Bottom: the chosen print and the commands.
    radice->addWidget(etichetta(u" Stampa selezionata"_s, this));
    auto *basso = new QHBoxLayout;
    txtStampa = new QLineEdit(this);
    txtStampa->setObjectName(u"txtStampa"_s);
    // A code typed here runs like a chosen one.
    connect(txtStampa, &QLineEdit::textEdited, this, [this](const QString &t) { m_sel.voce = t; });
    basso->addWidget(txtStampa, 1);
    cmdRipristina = makeButton(u"cmdRipristina"_s, u"&Ripristina"_s, this);
    connect(cmdRipristina, &QPushButton::clicked, this, [this] { cmdRipristina_Click(); });
    basso->addWidget(cmdRipristina);
    cmdEsegue[0] = makeButton(u"cmdEsegue_0"_s, u"&Stampa"_s, this);
    cmdEsegue[1] = makeButton(u"cmdEsegue_1"_s, u"&Visualizza"_s, this);
    for (int i = 0; i < 2; ++i) {
        connect(cmdEsegue[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdEsegue_Click(i); });
        basso->addWidget(cmdEsegue[size_t(i)]);
    }
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, this);
    // Nothing to save: the exit closes.
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::accept);
    basso->addWidget(cmdEsci);
    radice->addLayout(basso);
}

FrmStampeDispo::FrmStampeDispo(const QString &argomento, const ImpostazioniStampe &imp, const QDate &oggi,
                               const LettureCampi &letture, QWidget *parent)
    : QDialog(parent)
    , m_imp(imp)
    , m_oggi(oggi)
    , m_letture(letture)
    , m_sel(predefinitiStampeDispo(imp, oggi))
    , m_asp(aspettoIniziale(imp))
{
    esecuzione = [this](SelezioneStampa &sel, int index) {
        return stampe::cmdEsegue_Click(sel, index, Profilo::Completo, m_imp);
    };
    costruisci();
    applicaArgomento(argomento);
    mostra();
    lstStampeDisponibili->setFocus();
}

template <class F> void FrmStampeDispo::comando(F f)
{
    const QMap<int, QString> prima = m_sel.campi;
    f();
    cambiDopo(prima, m_sel, m_asp, m_imp, m_letture);
    mostra();
}

void FrmStampeDispo::mostra()
{
    if (m_mostrando)
        return;
    m_mostrando = true;
    const auto imposta = [](QLineEdit *e, const QString &t) {
        // Only a changed text is written: the caret of the box being typed in stays.
        if (e && e->text() != t) {
            const QSignalBlocker b(e);
            e->setText(t);
        }
    };
    for (int i = 0; i <= 107; ++i)
        imposta(m_campi[size_t(i)], m_sel.campo(i));
    for (auto it = m_testi.begin(); it != m_testi.end(); ++it)
        imposta(it.value(), m_sel.testo(it.key()));
    for (auto it = m_caselle.begin(); it != m_caselle.end(); ++it) {
        const int v = m_sel.casella(it.key());
        const QSignalBlocker b(it.value());
        it.value()->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    if (auto *brux = findChild<QCheckBox *>(u"flgbrux"_s)) {
        const QSignalBlocker b(brux);
        brux->setChecked(m_sel.flgbrux);
    }
    for (auto it = m_gruppi.begin(); it != m_gruppi.end(); ++it) {
        QButtonGroup *g = it.value();
        const int scelto = m_sel.opzione(it.key());
        if (QAbstractButton *b = g->button(scelto)) {
            b->setChecked(true);
        } else if (QAbstractButton *c = g->checkedButton()) {
            g->setExclusive(false);
            c->setChecked(false);
            g->setExclusive(true);
        }
    }
    imposta(txtStampa, m_sel.voce);
    SSTab1->setCurrentIndex(m_sel.scheda);

    // Frames and captions the settings and the chosen print decide.
    for (auto it = m_asp.visibile.begin(); it != m_asp.visibile.end(); ++it)
        if (auto *w = findChild<QWidget *>(it.key()))
            w->setVisible(it.value());
    for (auto it = m_asp.didascalie.begin(); it != m_asp.didascalie.end(); ++it) {
        QWidget *w = findChild<QWidget *>(it.key());
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(it.value());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(it.value());
    }
    findChild<QWidget *>(u"frmMultiDispo"_s)->setVisible(m_sel.multiDispo);
    cmdMulti->setText(m_sel.multiDispo ? u"-"_s : u"+"_s);
    // The lists are rebuilt only when they differ: a selected row stays.
    const auto elenco = [](QListWidget *lista, const QStringList &voci) {
        QStringList ora;
        for (int i = 0; i < lista->count(); ++i)
            ora << lista->item(i)->text();
        if (ora != voci) {
            lista->clear();
            lista->addItems(voci);
        }
    };
    elenco(lstDispo, m_sel.lstDispo);
    elenco(lstddt, m_sel.lstddt);
    m_mostrando = false;
}

void FrmStampeDispo::applicaArgomento(const QString &argomento)
{
    QStringList elenco;
    for (int i = 0; i < lstStampeDisponibili->count(); ++i)
        elenco << lstStampeDisponibili->item(i)->text();
    comando([&] {
        const EsitoArgomenti esito = applicaArgomenti(m_sel, m_asp, elenco, argomento, m_imp, m_oggi);
        if (esito.riga >= 0)
            lstStampeDisponibili->setCurrentRow(esito.riga);
        m_eseguiRichiesto = esito.esegui;
    });
}

void FrmStampeDispo::eseguiRichiesto()
{
    if (!m_eseguiRichiesto)
        return;
    m_eseguiRichiesto = false;
    cmdEsegue_Click(0);
}

void FrmStampeDispo::clickRiga(int riga)
{
    if (riga < 0 || riga >= lstStampeDisponibili->count())
        return;
    comando([&] { clickElenco(m_sel, m_asp, lstStampeDisponibili->item(riga)->text(), m_imp, m_oggi); });
}

void FrmStampeDispo::doppioClickRiga(int riga)
{
    if (riga < 0 || riga >= lstStampeDisponibili->count())
        return;
    doppioClickElenco(m_sel, lstStampeDisponibili->item(riga)->text());
    mostra();
    cmdEsegue_Click(0);
}

void FrmStampeDispo::cmdEsegue_Click(int index)
{
    comando([&] {
        if (esecuzione)
            esecuzione(m_sel, index);
    });
    // Back to the list, unless the print was made for another form.
    if (!m_sel.perAltroForm() && isVisible())
        lstStampeDisponibili->setFocus();
}

void FrmStampeDispo::cmdRipristina_Click()
{
    comando([&] { ripristina(m_sel, m_oggi); });
}

void FrmStampeDispo::ricercaCliente(int indice)
{
    comando([&] {
        // Read at every click: a workplace may switch the registry on meanwhile.
        if (m_imp.tarno(u"Varie"_s, u"NoAna"_s) == u"S") {
            rispostaCliente(m_sel, indice, frmZTricerca::Apri(ricercaClienteNorme(m_imp)), true);
            return;
        }
        const DatiCliFor scelto = CercaCliFor(int16_t(m_imp.ditta), u"C"_s, m_sel.campo(indice), {});
        rispostaCliente(m_sel, indice, QString::number(scelto.Codice), false);
    });
}

void FrmStampeDispo::ricercaDispo(int indice)
{
    bool scritto = false;
    comando([&] {
        scritto = rispostaDispo(m_sel, indice,
                                frmZTricerca::Apri(stampe::ricercaDispo(m_sel, m_imp, dialettoPrincipale())));
    });
    // Enter then adds the chosen work order to the list.
    if (scritto && indice == 2)
        m_campi[66]->setFocus();
}

void FrmStampeDispo::calendario(const QString &pulsante, int indice)
{
    const int n = campoDelCalendario(pulsante, indice);
    if (n < 0)
        return;
    comando([&] { m_sel.setCampo(n, frmSelezionaData::CercaStr(m_sel.campo(n))); });
}

void FrmStampeDispo::coloraCampi(QLineEdit *conFuoco)
{
    for (QLineEdit *e : m_campi) {
        QPalette p = e->palette();
        if (e->isReadOnly())
            p.setColor(QPalette::Base, kBloccato);
        else if (e == conFuoco)
            p.setColor(QPalette::Base, kConFuoco);
        else
            p.setColor(QPalette::Base, palette().color(QPalette::Active, QPalette::Base));
        e->setPalette(p);
    }
}

bool FrmStampeDispo::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    if (box && box->objectName().startsWith(u"txtCampo_")) {
        if (e->type() == QEvent::FocusIn)
            coloraCampi(box);
        else if (e->type() == QEvent::FocusOut)
            coloraCampi(nullptr);
    }
    if (box && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            if (box == m_campi[66]) {
                comando([this] { invioDispo(m_sel); });
                return false; // the key goes on as typed
            }
            if (box->objectName() == u"txtcampoddt") {
                comando([this] { invioDdt(m_sel); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void registraFrmStampeDispo()
{
    FormRegistry::instance().registerForm(u"FrmStampeDispo"_s, [](const QString &argomento) -> QWidget * {
        auto *f = new FrmStampeDispo(argomento);
        // The opener asked for the print first; the form shows after it.
        f->eseguiRichiesto();
        return f;
    });
}

} // namespace tz::stampe
