/*
 * Lets the laboratory type test results on nineteen tabs and prints the report sheet that belongs
 * to a tab. The constructor reads the order's number, the progressive and the test code from its
 * argument, builds all boxes and tabs, then adapts one tab to the test through prepara. Printing
 * goes the other way: stampa takes a snapshot of the form with valori, hands it to the sheet and
 * closes the form when the run succeeds. Boxes are known by their index throughout, so the index
 * ties together layout, length limit, check and sheet. m_modificato records typing and guards
 * against closing with unprinted results.
 */
#include "frmgestlavoqs.h"

#include "lab/schede/actschedaprovatest5.h"
#include "lab/schede/controllorisultati.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/cp1252.h"
#include "platform/report/outputsink.h"
#include "platform/report/rtf.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "platform/ui/regoleform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// The boxes from 65 up keep the lengths of their layout; 0 to 64 take any
// length.
int qsLunghezzaMassima(int i)
{
    // Zero means no limit, and costruisci then leaves the box as Qt made it. Besides 0 to 64, the
    // boxes 67, 81 and 83 to 94 end up here; 67 and 81 start with texts longer than six
    // characters.
    switch (i) {
    case 65: case 68: case 69: case 70: case 72: case 73: case 74: case 75: case 76: case 77: case 78: case 79:
    case 80: case 82:
        return 6;
    case 66: case 71: case 110: case 111: case 112: case 113: case 114: case 115: case 117: case 118:
        return 5;
    case 95: case 109: case 116:
        return 3;
    default:
        return i >= 96 && i <= 108 ? 5 : 0;
    }
}

QString qsTestoIniziale(int i)
{
    // These texts are given to the boxes as they are created, so they do not count as typing. The
    // "<20" of box 36 is a form that controlloRisultato accepts.
    switch (i) {
    case 36: return u"<20"_s;
    case 63: case 67: return u"VISCOSA"_s;
    case 81: return u"Tessuto contro se stesso"_s;
    default: return {};
    }
}

// The boxes each tab's sheet reads.
QList<int> qsCampiDelTab(int tab)
{
    // Both ends are included: da(9, 16) gives the eight boxes 9 to 16.
    auto da = [](int a, int b) {
        QList<int> l;
        for (int i = a; i <= b; ++i)
            l << i;
        return l;
    };
    // Each box from 0 to 118 belongs to exactly one tab. valori passes on just the boxes listed
    // here, so a box added to a tab in costruisciTab must be added here too or its text never
    // reaches the sheet. Tab 18 has no boxes, since its text is the rich text editor.
    switch (tab) {
    case 0: return da(0, 6);
    case 1: return {7, 8};
    case 2: return da(9, 16);
    case 3: return {17, 18};
    case 4: return da(19, 23);
    case 5: return da(24, 30) + QList<int>{54, 66, 67, 71};
    case 6: return da(31, 34);
    case 7: return {35, 36};
    case 8: return da(37, 53);
    case 9: return {69, 70};
    case 10: return da(55, 64);
    case 11: return {65, 68, 72, 74};
    case 12: return QList<int>{73} + da(75, 82);
    case 13: return da(83, 87);
    case 14: return da(88, 94);
    case 15: return da(95, 103);
    case 16: return da(104, 116);
    case 17: return {117, 118};
    default: return {};
    }
}

// Tab 8 is the one whose note carries no number: tab 7 gives "tnote7", tab 8 gives "tnote".
QString qsNomeNota(int tab) { return tab == 8 ? u"tnote"_s : u"tnote"_s + QString::number(tab); }

} // namespace

// The order matters: prepara works on widgets that costruisci creates, and the modified flag is
// cleared last so that nothing done while building or preparing counts as typed. The result of
// prepara is not used; a code without a tab leaves the form blank.
FrmGestLavoQS::FrmGestLavoQS(const QString &argomento, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmGestLavoQS"_s);
    setWindowTitle(u"Inserimento risultati prove."_s);
    m_numero = leggiArgomento(argomento, u"numero"_s);
    m_prog = leggiArgomento(argomento, u"prog"_s);
    costruisci();
    const QString test = leggiArgomento(argomento, u"test"_s);
    if (!test.isEmpty())
        prepara(test);
    m_modificato = false;
}

FrmGestLavoQS::~FrmGestLavoQS() = default;

// The map entry is what prepara, layoutAcqua and valori use to reach the label later, so the name
// has to be unique and must stay in step with theirs. The label has no parent until a layout takes
// it in.
QLabel *FrmGestLavoQS::etichettaNominata(const QString &nome, const QString &testo)
{
    auto *l = new QLabel(testo);
    l->setObjectName(nome);
    m_etichette.insert(nome, l);
    return l;
}

// The name is also the key under which valori reports a ticked box to the sheet. clicked is
// emitted for the user's action and not for setChecked, so ticking from code would not mark the
// form as modified.
QCheckBox *FrmGestLavoQS::spuntaNominata(const QString &nome, const QString &testo)
{
    auto *c = new QCheckBox(testo);
    c->setObjectName(nome);
    m_spunte.insert(nome, c);
    connect(c, &QCheckBox::clicked, this, [this] { m_modificato = true; });
    return c;
}

// Places a box that costruisci has already created. One entry takes up to three columns (caption,
// box, unit), so a second group beside the first starts at column 3. The caption's column stays
// free when the caption is empty.
QLineEdit *FrmGestLavoQS::campo(QGridLayout *g, int riga, int colonna, int indice, const QString &didascalia,
                                const QString &unita)
{
    if (!didascalia.isEmpty())
        g->addWidget(new QLabel(didascalia), riga, colonna);
    QLineEdit *e = m_campo.at(size_t(indice));
    g->addWidget(e, riga, colonna + 1);
    if (!unita.isEmpty())
        g->addWidget(new QLabel(unita), riga, colonna + 2);
    return e;
}

void FrmGestLavoQS::costruisci()
{
    // The boxes exist before the tabs because costruisciTab merely places them, in an order that
    // often differs from their index.
    for (int i = 0; i < NumeroCampi; ++i) {
        auto *e = new QLineEdit(qsTestoIniziale(i));
        e->setObjectName(u"txtCampo_"_s + QString::number(i));
        // setMaxLength(0) would let nothing be typed, so a zero must not be passed on.
        if (const int n = qsLunghezzaMassima(i))
            e->setMaxLength(n);
        e->setMinimumWidth(i == 81 ? 220 : 150);
        e->installEventFilter(this);
        // textEdited reports the user's typing and not a setText from code.
        connect(e, &QLineEdit::textEdited, this, [this] { m_modificato = true; });
        m_campo[size_t(i)] = e;
    }
    auto *lay = new QVBoxLayout(this);
    m_tnorma = etichettaNominata(u"tnorma"_s, QString());
    QFont f = m_tnorma->font();
    f.setBold(true);
    m_tnorma->setFont(f);
    lay->addWidget(m_tnorma);
    m_tab = new QTabWidget;
    m_tab->setObjectName(u"SSTab1"_s);
    m_tab->setUsesScrollButtons(false);
    // Tabs are added in the order of their number, so the tab index and the tab number are the
    // same value. prepara and inglese rely on that.
    for (int t = 0; t < NumeroTab; ++t)
        m_tab->addTab(costruisciTab(t), u"Tab "_s + QString::number(t));
    // The one event of the tab strip: a double click prints the ironing
    // sheet, whichever tab is current.
    connect(m_tab->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) { stampa(15); });
    lay->addWidget(m_tab);
    resize(1000, 700);
}

// Builds one page: the tab's own rows in a grid, then a footer with note, language box and print
// button that the tabs have in common. It fills m_etichette, m_spunte, m_note and the frame arrays
// on the way, and valori reads from several tabs at once, so the whole set of tabs has to be built
// before a print.
QWidget *FrmGestLavoQS::costruisciTab(int tab)
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    auto *g = new QGridLayout;
    // The entries use columns 0 to 5 at most; the empty column 6 takes the spare width and keeps
    // the boxes from spreading.
    g->setColumnStretch(6, 1);
    v->addLayout(g);
    auto titolo = [&](int riga, int colonna, const QString &testo, int span = 2) {
        auto *l = new QLabel(testo);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        g->addWidget(l, riga, colonna, 1, span);
        return l;
    };
    // Such a label holds no visible text: it is a store for the variant of the test, written by
    // prepara and read by valori. The explicit hide keeps it out of sight when the page is shown.
    auto nascosta = [&](const QString &nome) {
        QLabel *l = etichettaNominata(nome, QString());
        l->hide();
        v->addWidget(l);
        return l;
    };
    // The free fibre's row: its name in a box, ":", then its value.
    auto fibraLibera = [](QLineEdit *nome, QLabel *duePunti) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(nome);
        h->addWidget(duePunti);
        return h;
    };
    // Direction frame of tab 8 or 9.
    auto cornice = [&](const QString &nome, const QString &lista, int k) {
        auto *box = new QGroupBox(k == 0 ? u"Senso 1"_s : u"Senso 2"_s);
        box->setObjectName(nome + u'_' + QString::number(k));
        auto *cb = new QComboBox;
        cb->setObjectName(lista + u'_' + QString::number(k));
        cb->setMinimumWidth(260);
        connect(cb, &QComboBox::activated, this, [this] { m_modificato = true; });
        auto *bg = new QGridLayout(box);
        bg->addWidget(new QLabel(u"Senso:"_s), 0, 0);
        bg->addWidget(cb, 0, 1, 1, 3);
        return std::pair{box, cb};
    };

    switch (tab) {
    case 0:
        campo(g, 0, 0, 0, u"Degradazione del colore:"_s);
        titolo(1, 0, u"Scarico su:"_s);
        campo(g, 2, 0, 1, u"LANA:"_s);
        campo(g, 3, 0, 2, u"ACRILICO:"_s);
        campo(g, 4, 0, 3, u"POLIESTERE:"_s);
        campo(g, 5, 0, 4, u"POLIAMMIDE:"_s);
        campo(g, 6, 0, 5, u"COTONE:"_s);
        campo(g, 7, 0, 6, u"ACETATO:"_s);
        nascosta(u"TIPOSUD"_s);
        break;
    case 1:
        campo(g, 0, 0, 7, u"ORDITO:"_s);
        campo(g, 1, 0, 8, u"TRAMA:"_s);
        nascosta(u"tipoprova"_s);
        break;
    case 2:
        titolo(0, 0, u"Acqua distillata:"_s);
        campo(g, 1, 0, 9, u"TEMPERATURA:"_s, u"°C"_s);
        campo(g, 2, 0, 10, u"Prova 2:"_s);
        campo(g, 3, 0, 11, u"Prova 3:"_s);
        campo(g, 4, 0, 12, u"Media:"_s);
        titolo(0, 3, u"Soluzione di KCL:"_s);
        campo(g, 1, 3, 13, u"TEMPERATURA:"_s, u"°C"_s);
        campo(g, 2, 3, 14, u"Prova 2:"_s);
        campo(g, 3, 3, 15, u"Prova 3:"_s);
        campo(g, 4, 3, 16, u"Media:"_s);
        break;
    case 3:
        // The warp box has the higher number here, unlike on tab 4. The sheets read boxes by
        // index, so a row may be moved but its index must stay with its meaning.
        campo(g, 0, 0, 18, u"ORDITO:"_s, u"%"_s);
        campo(g, 1, 0, 17, u"TRAMA:"_s, u"%"_s);
        break;
    case 4:
        campo(g, 0, 0, 21, u"TEMPERATURE:"_s, u"°C"_s);
        campo(g, 1, 0, 22, u"MACCHINE:"_s);
        campo(g, 2, 0, 23, u"ASCIUGAMENTO:"_s);
        campo(g, 3, 0, 19, u"ORDITO:"_s, u"%"_s);
        campo(g, 4, 0, 20, u"TRAMA:"_s, u"%"_s);
        nascosta(u"tipolav"_s);
        break;
    case 5: {
        // Kept for layoutAcqua, which later moves the wool row within this grid. It counts on the
        // rows below: wool in 4, the free fibre in 5, silk in 6.
        m_grigliaTab5 = g;
        campo(g, 0, 0, 30, u"Cambiamento colore:"_s);
        g->addWidget(etichettaNominata(u"Label1_20"_s, u"Temperatura di lavaggio:"_s), 1, 0);
        g->addWidget(m_campo[54], 1, 1);
        g->addWidget(etichettaNominata(u"lblGradiLavaggio"_s, u"°C"_s), 1, 2);
        // Hidden for ordinary tests. prepara shows the caption and the box again when the test
        // asks for a washing temperature.
        for (QWidget *w : {static_cast<QWidget *>(m_etichette[u"Label1_20"_s]), static_cast<QWidget *>(m_campo[54]),
                           static_cast<QWidget *>(m_etichette[u"lblGradiLavaggio"_s])})
            w->hide();
        g->addWidget(spuntaNominata(u"autoindu"_s, u"Autoinduzione"_s), 2, 0, 1, 2);
        titolo(3, 0, u"Scarico su:"_s);
        g->addWidget(etichettaNominata(u"Label2_38"_s, u"LANA:"_s), 4, 0);
        g->addWidget(m_campo[29], 4, 1);
        // Box 67 holds the fibre's name, "VISCOSA" at the start, and box 66 its result. The colon
        // is a named label here because layoutAcqua has to hide it together with the two boxes.
        g->addLayout(fibraLibera(m_campo[67], etichettaNominata(u"Label2_56"_s, u":"_s)), 5, 0);
        g->addWidget(m_campo[66], 5, 1);
        g->addWidget(etichettaNominata(u"Label2_57"_s, u"SETA:"_s), 6, 0);
        g->addWidget(m_campo[71], 6, 1);
        campo(g, 7, 0, 28, u"POLIACRILICO:"_s);
        campo(g, 8, 0, 27, u"POLIESTERE:"_s);
        campo(g, 9, 0, 26, u"POLIAMMIDE:"_s);
        campo(g, 10, 0, 25, u"COTONE:"_s);
        campo(g, 11, 0, 24, u"ACETATO:"_s);
        g->addWidget(spuntaNominata(u"lava1"_s, u"Detersivo ece"_s), 12, 0, 1, 2);
        g->addWidget(spuntaNominata(u"lava2"_s, u"Sfere di acciaio"_s), 13, 0, 1, 2);
        // Both stay hidden unless prepara finds lavaggioVisibile set.
        m_spunte[u"lava1"_s]->hide();
        m_spunte[u"lava2"_s]->hide();
        break;
    }
    case 6:
        titolo(0, 0, u"Prova a secco:"_s);
        campo(g, 1, 0, 32, u"ORDITO:"_s);
        campo(g, 2, 0, 31, u"TRAMA:"_s);
        titolo(3, 0, u"Prova a umido:"_s);
        campo(g, 4, 0, 34, u"ORDITO:"_s);
        campo(g, 5, 0, 33, u"TRAMA:"_s);
        break;
    case 7:
        campo(g, 0, 0, 35, u"Massa provette esaminate:"_s);
        campo(g, 1, 0, 36, u"Concentrazione formaldeide:"_s);
        g->addWidget(spuntaNominata(u"ChkF1"_s,
                                    u"Campione pervenuto confezionato come previsto dal metodo di prova (imbustato in "
                                    u"politene avvolto in  foglio di alluminio)"_s),
                     2, 0, 1, 7);
        break;
    case 8: {
        g->addWidget(etichettaNominata(u"Label1_4"_s, u"Apertura fissa:"_s), 0, 0);
        g->addWidget(m_campo[37], 0, 1);
        // Force and value per row; the value column is the one a test
        // without it hides. The second direction's boxes run the other way
        // round: its first test is boxes 49 and 48, as its sheet prints them.
        const int forza[2][4] = {{38, 40, 42, 51}, {49, 47, 45, 53}};
        // prepara hides a whole value column by listing these same indices, so a change here has
        // to be repeated there. Example: the second direction's first test has its force in box 49
        // and its value in box 48.
        const int valore[2][4] = {{39, 41, 43, 50}, {48, 46, 44, 52}};
        const QString righe[4] = {u"Prova1:"_s, u"Prova 2:"_s, u"Prova 3:"_s, u"Media:"_s};
        for (int k = 0; k < 2; ++k) {
            auto [box, cb] = cornice(u"frmSenso1"_s, u"cmbSenso"_s, k);
            m_frmSenso[size_t(k)] = box;
            m_cmbSenso[size_t(k)] = cb;
            auto *bg = static_cast<QGridLayout *>(box->layout());
            bg->addWidget(new QLabel(u"FORZA:"_s), 1, 1);
            // The two headings need names of their own, since prepara hides each one with its
            // column.
            bg->addWidget(etichettaNominata(k == 0 ? u"Label1_9"_s : u"Label1_17"_s, u"VALORE:"_s), 1, 2);
            for (int r = 0; r < 4; ++r) {
                bg->addWidget(new QLabel(righe[r]), r + 2, 0);
                bg->addWidget(m_campo[size_t(forza[k][r])], r + 2, 1);
                bg->addWidget(m_campo[size_t(valore[k][r])], r + 2, 2);
            }
            // Each frame spans three columns, so the first starts at column 0 and the second at
            // column 3.
            g->addWidget(box, 1, k * 3, 1, 3);
        }
        nascosta(u"lblTIPO"_s);
        break;
    }
    case 9:
        for (int k = 0; k < 2; ++k) {
            auto [box, cb] = cornice(u"frmsensol"_s, u"cmbSensol"_s, k);
            m_frmSensol[size_t(k)] = box;
            m_cmbSensol[size_t(k)] = cb;
            auto *bg = static_cast<QGridLayout *>(box->layout());
            bg->addWidget(new QLabel(k == 0 ? u"Valore medio:"_s : u"Prova1:"_s), 1, 0);
            bg->addWidget(m_campo[k == 0 ? 69 : 70], 1, 1);
            bg->addWidget(new QLabel(u"N"_s), 1, 2);
            g->addWidget(box, 0, k * 3, 1, 3);
        }
        break;
    case 10:
        campo(g, 0, 0, 55, u"Cambiamento colore:"_s);
        g->addWidget(spuntaNominata(u"chkautoindu"_s, u"Autoinduzione"_s), 1, 0, 1, 2);
        titolo(2, 0, u"Scarico su:"_s);
        campo(g, 3, 0, 57, u"LANA:"_s);
        // The fibre's name is box 63 and its result box 64. Unlike on tab 5, the colon needs no
        // name because no code hides it.
        g->addLayout(fibraLibera(m_campo[63], new QLabel(u":"_s)), 4, 0);
        g->addWidget(m_campo[64], 4, 1);
        campo(g, 5, 0, 56, u"SETA:"_s);
        campo(g, 6, 0, 58, u"POLIACRILICO:"_s);
        campo(g, 7, 0, 59, u"POLIESTERE:"_s);
        campo(g, 8, 0, 60, u"POLIAMMIDE:"_s);
        campo(g, 9, 0, 61, u"COTONE:"_s);
        campo(g, 10, 0, 62, u"ACETATO:"_s);
        break;
    case 11:
        campo(g, 0, 0, 74, u"Prova 1:"_s);
        campo(g, 1, 0, 72, u"Prova 2:"_s);
        campo(g, 2, 0, 68, u"Prova 3:"_s);
        campo(g, 3, 0, 65, u"Media:"_s);
        break;
    case 12:
        campo(g, 0, 0, 73, u"125 giri:"_s);
        campo(g, 1, 0, 75, u"500 giri:"_s);
        campo(g, 2, 0, 76, u"1000 giri:"_s);
        campo(g, 3, 0, 77, u"2000 giri:"_s);
        campo(g, 4, 0, 78, u"5000 giri:"_s);
        campo(g, 5, 0, 79, u"7000 giri:"_s);
        campo(g, 0, 3, 80, u"Numero provette:"_s);
        campo(g, 1, 3, 81, u"Abradente usato:"_s);
        campo(g, 2, 3, 82, u"Carico applicato:"_s);
        break;
    case 13:
        campo(g, 0, 0, 83, u"1ª provetta:"_s);
        campo(g, 1, 0, 84, u"2ª provetta:"_s);
        campo(g, 2, 0, 85, u"3ª provetta:"_s);
        campo(g, 3, 0, 86, u"MEDIA"_s);
        campo(g, 4, 0, 87, u"pressione:"_s);
        break;
    case 14:
        campo(g, 0, 0, 88, u"Pressione applicata:"_s);
        campo(g, 1, 0, 89, u"Prima provetta"_s);
        campo(g, 1, 3, 90, u"Cambiamento di tono:"_s);
        campo(g, 2, 0, 91, u"Seconda provetta"_s);
        campo(g, 2, 3, 92, u"Cambiamento di tono:"_s);
        campo(g, 3, 0, 93, u"Terza provetta"_s);
        campo(g, 3, 3, 94, u"Cambiamento di tono:"_s);
        break;
    case 15:
        campo(g, 0, 0, 101, u"Temperatura di stiratura :"_s);
        campo(g, 1, 0, 102, u"degradazione del colore :"_s);
        campo(g, 2, 0, 103, u"scarico su se stesso:"_s);
        titolo(3, 0, u"Scarico su:"_s);
        campo(g, 4, 0, 100, u"LANA:"_s);
        campo(g, 5, 0, 99, u"ACRILICO:"_s);
        campo(g, 6, 0, 98, u"POLIESTERE:"_s);
        campo(g, 7, 0, 97, u"POLIAMMIDE:"_s);
        campo(g, 8, 0, 96, u"COTONE:"_s);
        campo(g, 9, 0, 95, u"ACETATO:"_s);
        break;
    case 16: {
        campo(g, 0, 0, 110, u"Numero misurazioni eseguite:"_s);
        titolo(1, 0, u"Numero di fili di ordito/cm "_s);
        titolo(1, 3, u"Numero di trame/cm "_s);
        const QString determinazioni[5] = {u"prima determinazione"_s, u"seconda determinazione"_s,
                                           u"terza determinazione"_s, u"quarta determinazione"_s,
                                           u"quinta determinazione"_s};
        // The index follows from the row: the fifth determination (r = 4) is box 108 for the warp
        // and box 115 for the weft. Boxes 109 and 116 hold the means, which are typed like the
        // rest and not worked out here; 110 is the number of measurements.
        for (int r = 0; r < 5; ++r) {
            campo(g, r + 2, 0, 104 + r, determinazioni[r]);
            campo(g, r + 2, 3, 111 + r, determinazioni[r]);
        }
        campo(g, 7, 0, 109, u"media"_s);
        campo(g, 7, 3, 116, u"media"_s);
        break;
    }
    case 17:
        campo(g, 0, 0, 118, u"Concentrazione di CL attivo"_s);
        campo(g, 1, 0, 117, u"Degradazione del colore:"_s);
        g->addWidget(spuntaNominata(u"chautoindu2"_s, u"Autotinzione"_s), 2, 0, 1, 2);
        break;
    case 18: {
        m_rt1 = new QTextEdit;
        m_rt1->setObjectName(u"rt1"_s);
        m_rt1->setAcceptRichText(true);
        // textChanged also fires when apriFile inserts a text, so a loaded file counts as unsaved
        // work just as typing does.
        connect(m_rt1, &QTextEdit::textChanged, this, [this] { m_modificato = true; });
        g->addWidget(m_rt1, 0, 0, 1, 7);
        QPushButton *apri = makeButton(u"Command20"_s, u"apri file"_s, nullptr);
        connect(apri, &QPushButton::clicked, this, [this] { apriFile(); });
        g->addWidget(apri, 1, 0);
        break;
    }
    }
    v->addStretch(1);

    auto *piede = new QHBoxLayout;
    piede->addWidget(new QLabel(u"Nota:"_s));
    auto *nota = new QPlainTextEdit;
    nota->setObjectName(qsNomeNota(tab));
    nota->setFixedHeight(70);
    connect(nota, &QPlainTextEdit::textChanged, this, [this] { m_modificato = true; });
    m_note[size_t(tab)] = nota;
    piede->addWidget(nota, 1);
    // The free text of tab 18 has no English version to choose, so it gets no box, and readers of
    // the language box must allow for a null pointer.
    if (tab < 18) {
        auto *ing = new QCheckBox(u"Inglese"_s);
        ing->setObjectName(u"chInglese_"_s + QString::number(tab));
        m_inglese[size_t(tab)] = ing;
        piede->addWidget(ing);
    }
    // Pressed only when clicked: as the dialog's default button it took
    // Enter typed in a result box, printed the sheet half filled in and
    // closed the form.
    QPushButton *stampaBtn = makeButton(u"Stampa_"_s + QString::number(tab), u"Stampa"_s, nullptr);
    // A sheet still to be built leaves its button off rather than failing.
    if (!FormRegistry::instance().hasLayout(SmistamentoSchede::classeScheda(tab))) {
        stampaBtn->setEnabled(false);
        stampaBtn->setToolTip(u"Non ancora disponibile"_s);
    }
    connect(stampaBtn, &QPushButton::clicked, this, [this, tab] { stampa(tab); });
    m_stampa[size_t(tab)] = stampaBtn;
    piede->addWidget(stampaBtn);
    v->addLayout(piede);
    return pagina;
}

// Fills the direction lists with the pair of names and presets them so that the first frame shows
// the first name and the second frame the second. For a pair such as warp and weft, the frames
// start on warp and weft. With one direction the second frame is hidden and its list stays as it
// was. Otherwise coppia needs two entries, or index 1 selects nothing.
void FrmGestLavoQS::impostaSensi(std::array<QComboBox *, 2> &liste, std::array<QGroupBox *, 2> &cornici, int quanti,
                                 const QStringList &coppia)
{
    liste[0]->clear();
    liste[0]->addItems(coppia);
    liste[0]->setCurrentIndex(0);
    if (quanti == 1) {
        cornici[1]->hide();
        return;
    }
    liste[1]->clear();
    liste[1]->addItems(coppia);
    liste[1]->setCurrentIndex(1);
}

// Works on the grid of tab 5, which costruisciTab has to have built first. The hidden boxes keep
// their text, and valori still passes it on, for example the "VISCOSA" of box 67. The flag set at
// the end goes with it as lanaSuRigaSeta and records that the wool result now stands in the silk
// row.
void FrmGestLavoQS::layoutAcqua()
{
    // Silk and the free fibre are not used: the wool row takes the silk
    // row's place.
    for (QWidget *w : {static_cast<QWidget *>(m_campo[66]), static_cast<QWidget *>(m_campo[67]),
                       static_cast<QWidget *>(m_campo[71]), static_cast<QWidget *>(m_etichette[u"Label2_56"_s]),
                       static_cast<QWidget *>(m_etichette[u"Label2_57"_s])})
        w->hide();
    QLabel *lana = m_etichette[u"Label2_38"_s];
    m_grigliaTab5->removeWidget(lana);
    m_grigliaTab5->removeWidget(m_campo[29]);
    m_grigliaTab5->addWidget(lana, 6, 0);
    m_grigliaTab5->addWidget(m_campo[29], 6, 1);
    m_lanaSuSeta = true;
}

// Adapts the form to the test as described by SmistamentoSchede, and returns false without
// touching anything when the code has no tab. Most steps hide, move or rename controls and none of
// them puts an earlier state back, so one form serves one test.
bool FrmGestLavoQS::prepara(const QString &codiceTest)
{
    const std::optional<PreparazioneModulo> p = SmistamentoSchede::perTest(codiceTest);
    if (!p)
        return false;
    m_tab->setCurrentIndex(p->tab);
    // titolare names one of the hidden labels made in costruisciTab. Any other name would give a
    // null pointer here.
    if (!p->titolare.isEmpty())
        m_etichette.value(p->titolare)->setText(p->titolo);
    // A test without a standard leaves the heading as it is, which differs from a standard whose
    // text is empty.
    if (p->norma)
        m_tnorma->setText(*p->norma);
    // Just tabs 8 and 9 have direction frames, so a test that gives directions for a tab other
    // than 8 is taken to be on tab 9.
    if (p->sensi > 0) {
        if (p->tab == 8)
            impostaSensi(m_cmbSenso, m_frmSenso, p->sensi, p->coppiaSensi);
        else
            impostaSensi(m_cmbSensol, m_frmSensol, p->sensi, p->coppiaSensi);
    }
    if (p->aperturaNascosta) {
        m_etichette[u"Label1_4"_s]->hide();
        m_campo[37]->hide();
    }
    if (p->caricoForza)
        m_etichette[u"Label1_4"_s]->setText(u"Forza carico (N):"_s);
    // The count is cumulative: 1 hides the value column of the first direction, 2 hides those of
    // both. The force boxes stay in view.
    if (p->colonneValoreNascoste >= 1) {
        m_etichette[u"Label1_9"_s]->hide();
        for (int i : {39, 41, 43, 50})
            m_campo[size_t(i)]->hide();
    }
    if (p->colonneValoreNascoste >= 2) {
        m_etichette[u"Label1_17"_s]->hide();
        for (int i : {44, 46, 48, 52})
            m_campo[size_t(i)]->hide();
    }
    if (p->layoutAcqua)
        layoutAcqua();
    if (p->autoinduNascosto)
        m_spunte[u"autoindu"_s]->hide();
    if (p->lavaggioVisibile) {
        // The "°C" beside the temperature stays hidden.
        m_spunte[u"lava1"_s]->show();
        m_spunte[u"lava2"_s]->show();
        m_etichette[u"Label1_20"_s]->show();
        m_campo[54]->show();
    }
    return true;
}

QString FrmGestLavoQS::norma() const { return m_tnorma->text(); }

// The language follows the tab in view. A tab without a language box, such as 18, counts as
// Italian.
bool FrmGestLavoQS::inglese() const
{
    const QCheckBox *c = chInglese(m_tab->currentIndex());
    return c && c->isChecked();
}

// Copies the state of the form into a plain structure, so the sheet is filled from texts that no
// longer change. Boxes and note come from the given tab alone, while the variant labels, the
// direction lists and the ticked boxes are gathered from the whole form; the sheet picks what it
// needs by name. Hidden controls are read like visible ones.
ValoriModulo FrmGestLavoQS::valori(int tab) const
{
    ValoriModulo v;
    v.tab = tab;
    for (int i : qsCampiDelTab(tab))
        v.txtCampo.insert(i, m_campo[size_t(i)]->text());
    for (const QString &nome : {u"lblTIPO"_s, u"tipoprova"_s, u"tipolav"_s, u"TIPOSUD"_s})
        v.testi.insert(nome, m_etichette.value(nome)->text());
    for (int k = 0; k < 2; ++k) {
        // The keys have no underscore: "cmbSenso0" is the text of the list whose object name is
        // "cmbSenso_0". A list never filled gives an empty text.
        v.testi.insert(u"cmbSenso"_s + QString::number(k), m_cmbSenso[size_t(k)]->currentText());
        v.testi.insert(u"cmbSensol"_s + QString::number(k), m_cmbSensol[size_t(k)]->currentText());
    }
    if (tab == 18)
        v.testi.insert(u"rt1"_s, rpt::writeRtf(*m_rt1->document()));
    // Just the ticked boxes are entered, so a missing name means not ticked.
    for (auto it = m_spunte.cbegin(); it != m_spunte.cend(); ++it)
        if (it.value()->isChecked())
            v.spuntati.insert(it.key());
    v.note = m_note[size_t(tab)]->toPlainText();
    v.lanaSuRigaSeta = m_lanaSuSeta;
    return v;
}

// Checks first that there is a sheet and a test to print, then fills the sheet and runs it. Each
// failure gives a message, returns false and leaves the form open with its results; success closes
// the form.
bool FrmGestLavoQS::stampa(int tab)
{
    const QString classe = SmistamentoSchede::classeScheda(tab);
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(classe);
    // The cast gives null both for a class that is not registered and for a report that is no
    // SchedaProva, so one test covers the two cases.
    auto *scheda = dynamic_cast<SchedaProva *>(report.get());
    if (!scheda) {
        PromptService::current().message(u"Non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return false;
    }
    bool numeroOk = false;
    // The progressive must read as a whole number: an empty text or "12a" fails, " 12 " gives 12.
    // A form opened without an argument has neither number nor progressive and stops at this
    // check.
    const int prog = trimBlanks(m_prog).toInt(&numeroOk);
    if (trimBlanks(m_numero).isEmpty() || !numeroOk) {
        PromptService::current().message(
            u"Nessuna prova da stampare: aprire la scheda dalla prova del suo ordine di laboratorio."_s, Buttons::Ok,
            Icon::Warning);
        return false;
    }
    const ValoriModulo v = valori(tab);
    // Source, form, results, note and time all have to be in place before the run below, which
    // lays the sheet out.
    scheda->impostaFonte(m_numero, prog);
    scheda->setModulo(this);
    scheda->riempi(v);
    scheda->impostaNote(v.note);
    scheda->impostaStampatoIl(QDateTime::currentDateTime());
    rpt::QtOutputSink qt;
    // An output set in m_uscita takes the place of the Qt one. The local sink lives on the stack,
    // which is enough because the run is over when the call returns.
    const rpt::RunResult r = rpt::runAndPreview(*scheda, m_uscita ? *m_uscita : static_cast<rpt::OutputSink &>(qt));
    if (!r.ok) {
        // The results stay on the form: the user can try again.
        PromptService::current().message(u"Stampa della scheda non riuscita: "_s + r.error, Buttons::Ok,
                                         Icon::Critical);
        return false;
    }
    // Set before accept, so that closeEvent does not ask about results that have just been
    // printed.
    m_chiusoDaStampa = true;
    accept();
    return true;
}

void FrmGestLavoQS::apriFile()
{
    // The dialog is given only its file type: it keeps the platform's own title.
    const QString file = PromptService::current().openFile(QString(), {}, u"rtf (*.rtf)"_s);
    // An empty name means the user cancelled the choice, which needs no message.
    if (file.isEmpty())
        return;
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Covers both a file that did not open and a read that broke off, so a partly read text is
    // never inserted.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        PromptService::current().message(u"Impossibile leggere il file "_s + file, Buttons::Ok, Icon::Warning);
        return;
    }
    const QString rtf = cp1252::decode(bytes);
    // The file is read into a document of its own and then inserted at the cursor. Reading it
    // straight into the editor's document would put the text already typed there at risk.
    QTextDocument letto;
    rpt::readRtf(rtf, letto);
    m_rt1->textCursor().insertFragment(QTextDocumentFragment(&letto));
}

// Returns true when the text passes. Otherwise it shows the message and sends the user back to the
// box. For box 17, "12" is refused because it lacks a sign, while "+12", "0" and an empty box
// pass.
bool FrmGestLavoQS::controllaCampo(int i)
{
    const QString messaggio = controlloRisultato(i, m_campo[size_t(i)]->text());
    if (messaggio.isEmpty())
        return true;
    // While the message is open the box the user went to loses the focus in turn. The flag makes
    // eventFilter ignore that, or a second check would start inside the first.
    m_inControllo = true;
    // A plain box with its OK button: the laboratory knows it as a reminder
    // of the house format, no alarm.
    PromptService::current().message(messaggio, Buttons::Ok, Icon::None);
    m_inControllo = false;
    QLineEdit *e = m_campo[size_t(i)];
    // Taking the focus back is no leaving of the box the user went to.
    QTimer::singleShot(0, e, [this, e] {
        m_inControllo = true;
        e->setFocus();
        m_inControllo = false;
    });
    return false;
}

// Each result box has this filter installed by costruisci, so its check runs as the focus leaves.
// The event is passed on in any case: the filter observes and never swallows it. A form not in
// view is skipped, which keeps messages from appearing while it is being closed.
bool FrmGestLavoQS::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && !m_inControllo && isVisible()) {
        for (int i = 0; i < NumeroCampi; ++i)
            if (m_campo[size_t(i)] == o) {
                // A popup or another window taking the focus is no leaving of the box.
                if (focoTraCampi(e))
                    controllaCampo(i);
                break;
            }
    }
    return QDialog::eventFilter(o, e);
}

bool FrmGestLavoQS::modificato() const { return m_modificato; }

void FrmGestLavoQS::keyPressEvent(QKeyEvent *e)
{
    // Esc never drops typed results: it closes only an untouched form.
    if (e->key() == Qt::Key_Escape && modificato())
        return;
    QDialog::keyPressEvent(e);
}

void FrmGestLavoQS::closeEvent(QCloseEvent *e)
{
    // The question appears just for typed results that were not printed, because the conditions
    // are tested from left to right. Any answer but Yes, a dismissed message included, keeps the
    // form open.
    if (!m_chiusoDaStampa && modificato()
        && PromptService::current().message(u"I risultati digitati non vengono conservati. Chiudere senza stampare?"_s,
                                            Buttons::YesNo, Icon::None)
               != Answer::Yes) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Makes the sheet of TEST5 and the form itself available by name. The form's factory runs when the
// form is opened, so the sheets' own registrations need to be done by then and not before this
// call.
void registerSchedeProva()
{
    registerActSchedaProvaTEST5();
    // Opened for a test whose code has no tab (an empty one included), the
    // form declines: the opener shows nothing. Without any argument (a menu
    // door) it opens blank.
    FormRegistry::instance().registerForm(u"FrmGestLavoQS"_s, [](const QString &arg) -> QWidget * {
        // The same lookup that prepara makes later, done first so that no form is built for a code
        // it could not prepare.
        if (!arg.isEmpty() && !SmistamentoSchede::perTest(leggiArgomento(arg, u"test"_s)))
            return nullptr;
        return new FrmGestLavoQS(arg);
    });
}

} // namespace tz::lab
