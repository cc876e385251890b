/*
 * Builds the invoicing window in code, six tabs over one parameter block, `m_p`, and keeps widgets
 * and block equal in both directions. The building blocks (`campo`, `memo`, `spunta`, `opzione`,
 * `etichetta`) tie a widget to the address of a field and record the pair; a user's edit goes into
 * the field, directly or through a rule of `m_regole`, and `aggiorna()` then copies the whole
 * block back to the widgets. Buttons either call `m_regole` or run a command looked up by name in
 * `m_comandi`. The work orders to invoice live in `m_lst`, which `mostraLstDispo()` redraws and
 * whose ticks the list writes back by row.
 */
#include "billing/frmfattura.h"

#include "billing/comandifattura.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/modellogriglia.h"
#include "platform/db/codicesalvato.h"
#include "platform/ui/prompt.h"
#include "workorders/frmgesttarno.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A guarded pointer, since the window deletes itself when closed: it turns null at that moment, so
// `istanza()` builds a new window instead of returning a dead one.
QPointer<frmFattura> g_ffIstanza;

// `ffNome("txtCampo", 3)` gives "txtCampo(3)". The result is more than a label: the command table,
// the colour rules, the event filter and the lookup of controls by name all compare this exact
// text, so a change of format has to be made in all of them together.
QString ffNome(const char *nome, int i)
{
    return QString::fromLatin1(nome) + u'(' + QString::number(i) + u')';
}

// A frame with a grid inside.
QGridLayout *ffCornice(QWidget *padre, QBoxLayout *dove, const QString &titolo, QGroupBox **box = nullptr)
{
    // The grid gets the new box as its parent, so Qt installs it there and destroys it with the
    // box. `box` is for a caller that needs the frame later, as the customer information frame
    // does because its title changes.
    auto *g = new QGroupBox(titolo, padre);
    if (box)
        *box = g;
    dove->addWidget(g);
    return new QGridLayout(g);
}

// Gives a box its background, or the default palette when `c` is not valid. `aggiorna()` calls
// this for each bound text after each keystroke, so the last colour is kept in a property and an
// unchanged one leaves the palette alone.
void ffColora(QWidget *w, const QColor &c)
{
    // A widget never coloured has no "tzColore", which reads as an invalid colour and would
    // compare equal to an invalid `c`; the second property tells that first call from a real
    // repetition.
    if (w->property("tzColore").value<QColor>() == c && w->property("tzColorato").toBool())
        return;
    w->setProperty("tzColore", c);
    w->setProperty("tzColorato", true);
    QPalette pal;
    if (c.isValid())
        pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

} // namespace

frmFattura::frmFattura(QWidget *parent) : QWidget(parent, Qt::Window), m_regole(m_p)
{
    // Closing destroys the window and with it the block, the list and the registered commands; the
    // next `istanza()` starts from fresh values.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"frmFattura"_s);
    setWindowTitle(u"Fatturazione dei servizi prestati"_s);
    // Just the first window built becomes the shared one. A second one made while it lives works
    // on its own block and is not what `aperta()` returns.
    if (!g_ffIstanza)
        g_ffIstanza = this;
    // The name labels of the customer range show their design captions
    // until a customer is typed.
    m_p.lbldescli = {u"dal primo cliente"_s, u"all'ultimo cliente"_s};

    auto *col = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    // The scroll area stretches the page when there is room and shows bars when there is not. The
    // list of invoices is added without it because a table view scrolls by itself.
    auto avvolgi = [this](QWidget *w) {
        auto *s = new QScrollArea(SSTab1);
        s->setWidget(w);
        s->setWidgetResizable(true);
        return s;
    };
    // The order of these calls fixes the tab numbers used elsewhere: `cmdInternavNuovo_Click()`
    // goes to 0, `riceviWizard()` to 2, and `Form_Activate()` tests for 0. A tab inserted in the
    // middle shifts them. All the tabs must exist before the first `aggiorna()`, which uses
    // `m_fraInfo`, `m_chkZG` and the arrays of labels and price boxes without testing them.
    SSTab1->addTab(avvolgi(tabSelezione()), u"Criterio di selezione"_s);
    SSTab1->addTab(tabElenco(), u"Elenco Fatture da emettere"_s);
    SSTab1->addTab(avvolgi(tabEmissione()), u"Emissione Documenti"_s);
    SSTab1->addTab(avvolgi(tabManutenzione()), u"Manutenzione Fatture"_s);
    SSTab1->addTab(avvolgi(tabLingue()), u"Descrizioni in lingua"_s);
    SSTab1->addTab(avvolgi(tabParametri()), u"Parametri"_s);
    col->addWidget(SSTab1, 1);

    auto *barra = new QHBoxLayout;
    auto *standard = new QGroupBox(u"Procedura standard di Fatturazione"_s, this);
    auto *sl = new QHBoxLayout(standard);
    sl->addWidget(bottone(u"<&Ind"_s, ffNome("cmdInternav", 5), [this] { cmdInternav_Click(5); }));
    sl->addWidget(bottone(u"&Nuovo"_s, u"cmdInternavNuovo(4)"_s, [this] { cmdInternavNuovo_Click(); }));
    sl->addWidget(bottone(u"Stampa"_s, ffNome("cmdInternav", 0), [this] { cmdInternav_Click(0); }));
    QPushButton *elimina = bottone(u"&Elimina"_s, ffNome("cmdInternav", 3), [this] { cmdInternav_Click(3); });
    elimina->setEnabled(false);
    sl->addWidget(elimina);
    sl->addWidget(bottone(u"A&v.>"_s, ffNome("cmdInternav", 6), [this] { cmdInternav_Click(6); }));
    barra->addWidget(standard);
    auto *incr = new QGroupBox(u"Procedure di controllo incrociato"_s, this);
    auto *il = new QHBoxLayout(incr);
    il->addWidget(comando(u"Dispo.Ap. c/pz visit."_s, ffNome("cmdDispoAperteCPezze", 2)));
    il->addWidget(comando(u"senza prezzi"_s, ffNome("cmdDispoSenzaPrezzi", 0)));
    il->addWidget(comando(u"aperte"_s, ffNome("cmdDispoSenzaPrezzi", 1)));
    il->addWidget(comando(u"senza SezIva"_s, u"cmdDispoSenzaSezIva"_s));
    barra->addWidget(incr);
    barra->addStretch(1);
    cmdEsci = bottone(u"Esci e&xit"_s, u"cmdEsci"_s, [this] { close(); });
    barra->addWidget(cmdEsci);
    col->addLayout(barra);

    // The buttons are built before their commands are registered, which works because a command is
    // looked up when the button is pressed. `aggiorna()` comes last so that the first picture of
    // the window includes whatever `carica()` put in the block.
    collegaComandiFattura(*this);
    m_regole.carica();
    aggiorna();
    // Opens large enough to show the selection tab without scrolling, within
    // the screen.
    QSize voluta(1272, 984);
    // The 8 and 40 pixels are kept free for the window's borders and title. With 1280x1024
    // available the limit is 1272x984, exactly the wanted size; with 1366x768 the window becomes
    // 1272x728 and the tabs scroll.
    if (const QScreen *schermo = screen())
        voluta = voluta.boundedTo(schermo->availableGeometry().size() - QSize(8, 40));
    resize(voluta);
}

frmFattura::~frmFattura() = default;

// Returns the shared window, building it on first use or after it was closed. It is not shown
// here: that is left to the caller.
frmFattura *frmFattura::istanza()
{
    if (!g_ffIstanza)
        g_ffIstanza = new frmFattura;
    return g_ffIstanza;
}

// Unlike `istanza()` this never builds anything, so the result is null when there is no window. A
// window that was built but not yet shown is returned too.
frmFattura *frmFattura::aperta()
{
    return g_ffIstanza;
}

frmFattura *frmFattura::inPrimoPiano()
{
    frmFattura *f = istanza();
    // A window that is not visible yet is returned as it is, neither raised nor shown, so the
    // caller still has to call `show()`.
    if (f->isVisible()) {
        f->raise();
        f->activateWindow();
    }
    return f;
}

// ---- Building blocks ----------------------------------------------------------

QLineEdit *frmFattura::campo(QString &valore, const QString &nome, bool bloccato,
                             std::function<void(const QString &)> regola)
{
    // The address of `valore` is kept by the connection and by `m_testi`, so it must be a field
    // that lives as long as the window, as those of `m_p` do, never a local variable. The name
    // matters too: `aggiorna()` asks `m_regole` for the colour of the box by it.
    auto *e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(bloccato);
    // These boxes report gaining and losing the focus through `eventFilter()`, which finds the
    // number of the box in its name; no other text box is watched just for its prefix.
    if (nome.startsWith(u"txtCampo("))
        e->installEventFilter(this);
    QString *v = &valore;
    // `textEdited` comes from the user's typing and not from `setText()`, so the refresh that
    // follows does not call back in here. The test of `m_aggiornando` is a second barrier.
    connect(e, &QLineEdit::textEdited, this, [this, v, regola](const QString &t) {
        if (m_aggiornando)
            return;
        // A rule takes the place of the plain assignment, so it has to store the text itself. If
        // it leaves the field as it was, the `aggiorna()` that follows puts the old value back
        // over what was typed; that is also how a rule can correct or refuse an entry.
        if (regola)
            regola(t);
        else
            *v = t;
        dopo();
    });
    m_testi.append({e, nullptr, v, nome, bloccato});
    return e;
}

QPlainTextEdit *frmFattura::memo(QString &valore, const QString &nome, bool bloccato)
{
    auto *m = new QPlainTextEdit(this);
    m->setObjectName(nome);
    m->setReadOnly(bloccato);
    m->setMaximumHeight(70);
    QString *v = &valore;
    // A plain text box has no signal for typing alone: `textChanged` also comes from the
    // `setPlainText()` in `aggiorna()`, so here the flag is essential. The text is stored without
    // a refresh, so anything that depends on it shows its new state at the next `aggiorna()`.
    connect(m, &QPlainTextEdit::textChanged, this, [this, v, m] {
        if (!m_aggiornando)
            *v = m->toPlainText();
    });
    m_testi.append({nullptr, m, v, nome, bloccato});
    return m;
}

QCheckBox *frmFattura::spunta(bool &valore, const QString &caption, const QString &nome)
{
    auto *c = new QCheckBox(caption, this);
    c->setObjectName(nome);
    bool *v = &valore;
    // `clicked` is emitted for the user and not for `setChecked()`, so the refresh can set the box
    // freely with no guard here.
    connect(c, &QCheckBox::clicked, this, [this, v](bool acceso) {
        *v = acceso;
        dopo();
    });
    m_spunte.append({c, v});
    return c;
}

QRadioButton *frmFattura::opzione(int &valore, int numero, const QString &caption, const QString &nome,
                                  std::function<void()> click)
{
    // Several buttons share one integer, each standing for its own `numero`. They exclude one
    // another because adding them to a frame's grid moves them under that group box, and Qt treats
    // the radio buttons of one parent as a group; two fields in the same frame would therefore
    // disturb each other.
    auto *r = new QRadioButton(caption, this);
    r->setObjectName(nome);
    int *v = &valore;
    connect(r, &QRadioButton::clicked, this, [this, v, numero, click] {
        // A `click` given by the caller replaces the assignment, so it must set the field itself.
        // Otherwise the refresh checks the button of the old value again.
        if (click)
            click();
        else
            *v = numero;
        dopo();
    });
    m_opzioni.append({r, v, numero});
    return r;
}

QLabel *frmFattura::etichetta(const QString &valore, const QString &nome)
{
    auto *l = new QLabel(this);
    l->setObjectName(nome);
    // What is kept is the address of the text, not a copy. A constant reference would also accept
    // a temporary string, which would be gone at the next refresh, so pass a field of the block.
    m_etichette.append({l, &valore});
    return l;
}

QPushButton *frmFattura::bottone(const QString &caption, const QString &nome, std::function<void()> click)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(nome);
    // Buttons of one sign ("...", "+", "-") stay small beside their box.
    if (caption == u"..." || caption.size() == 1)
        b->setMaximumWidth(32);
    // The refresh runs after whatever the button did, so a click handler need not call it. This
    // holds for the exit button as well: `close()` only schedules the deletion, and the window is
    // still alive when `dopo()` runs.
    connect(b, &QPushButton::clicked, this, [this, click] {
        click();
        dopo();
    });
    return b;
}

QPushButton *frmFattura::comando(const QString &caption, const QString &nome)
{
    // Just the name is captured, so a command registered or replaced after the button was made is
    // the one that runs. A name without a command gives the message in `eseguiComando()`.
    return bottone(caption, nome, [this, nome] { eseguiComando(nome); });
}

void frmFattura::dopo()
{
    aggiorna();
}

// ---- Tabs ------------------------------------------------------------------------

QWidget *frmFattura::tabSelezione()
{
    auto *w = new QWidget(this);
    // Three columns, the guided frame over the right two: in two the tab is
    // taller and wider than a 1280x1024 screen. Narrow margins for the same reason.
    auto *righe = new QHBoxLayout(w);
    righe->setContentsMargins(4, 4, 4, 4);
    auto *sx = new QVBoxLayout;
    auto *dx = new QVBoxLayout;
    righe->addLayout(sx, 1);
    righe->addLayout(dx, 2);
    auto *sotto = new QHBoxLayout;
    auto *mx = new QVBoxLayout;
    auto *rx = new QVBoxLayout;
    sotto->addLayout(mx, 1);
    sotto->addLayout(rx, 1);

    QGridLayout *g = ffCornice(w, sx, u"Selezione clienti"_s);
    const QString cli[2] = {u"Da Cliente"_s, u"A Cliente"_s};
    // The customer's name under its code, across the frame: a code of
    // seven digits and a long name both show whole in the narrow column.
    for (int i = 0; i < 2; ++i) {
        // Each customer takes two grid rows, `2 * i` for the code and `2 * i + 1` for the name:
        // rows 0 and 1 for the first, 2 and 3 for the second. The delivery note boxes therefore
        // start at row 4.
        g->addWidget(new QLabel(cli[i], w), 2 * i, 0);
        g->addWidget(campo(m_p.txtCampo[size_t(i)], ffNome("txtCampo", i), false,
                           [this, i](const QString &t) { m_regole.setTxtCampo(i, t); }),
                     2 * i, 1, 1, 3);
        g->addWidget(bottone(u"..."_s, ffNome("CmdRicCli", i), [this, i] { m_regole.cmdRicCli_Click(i); }), 2 * i,
                     4);
        // The label is kept in `m_lbldescli` as well as in the bound list, because `aggiorna()`
        // decides its visibility besides its text.
        m_lbldescli[size_t(i)] = etichetta(m_p.lbldescli[size_t(i)], ffNome("lbldescli", i));
        g->addWidget(m_lbldescli[size_t(i)], 2 * i + 1, 1, 1, 4);
    }
    g->addWidget(new QLabel(u"DDT n."_s, w), 4, 0);
    g->addWidget(campo(m_p.txtCampo[10], ffNome("txtCampo", 10)), 4, 1);
    g->addWidget(new QLabel(u"/"_s, w), 4, 2);
    g->addWidget(campo(m_p.txtCampo[11], ffNome("txtCampo", 11)), 4, 3);
    m_chkZG = spunta(m_p.chkZG, u"solo specole zg"_s, u"chkZG"_s);
    g->addWidget(m_chkZG, 5, 0, 1, 5);

    g = ffCornice(w, sx, u"Selezione Diposizione"_s);
    const QString disp[4] = {u"Da Disposizione n."_s, u"A Disposizione n."_s, u"Da Data"_s, u"A Data"_s};
    for (int i = 0; i < 4; ++i) {
        // The boxes follow the two customer codes, so row `i` is `txtCampo(i + 2)`: 2 and 3 are
        // the work order numbers, 4 and 5 the dates. The buttons count from zero in each pair: row
        // 3 has `txtCampo(5)` and `CmdRicData(1)`. The number searches are registered commands,
        // the date searches go straight to `m_regole`.
        const int n = i + 2;
        g->addWidget(new QLabel(disp[i], w), i, 0);
        g->addWidget(campo(m_p.txtCampo[size_t(n)], ffNome("txtCampo", n)), i, 1);
        if (i < 2)
            g->addWidget(comando(u"..."_s, ffNome("CmdRicDispo", i)), i, 2);
        else
            g->addWidget(bottone(u"..."_s, ffNome("CmdRicData", i - 2), [this, i] { m_regole.cmdRicData_Click(i - 2); }),
                         i, 2);
    }

    QGroupBox *fra = nullptr;
    g = ffCornice(w, sx, u"Pezze Lavorate"_s, &fra);
    g->addWidget(spunta(m_p.chkSeleDataPez, u"Selezione"_s, u"chkSeleDataPez"_s), 0, 0, 1, 3);
    const QString pez[2] = {u"Dal"_s, u"fino al"_s};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(pez[i], w), i + 1, 0);
        // The numbering goes on from the dates of the work orders: these rows are `txtCampo(6)`
        // and `txtCampo(7)` with `CmdRicData(2)` and `CmdRicData(3)`, so the index passed to
        // `cmdRicData_Click()` stays different for each of the four dates.
        g->addWidget(campo(m_p.txtCampo[size_t(i + 6)], ffNome("txtCampo", i + 6)), i + 1, 1);
        g->addWidget(bottone(u"..."_s, ffNome("CmdRicData", i + 2), [this, i] { m_regole.cmdRicData_Click(i + 2); }),
                     i + 1, 2);
    }

    g = ffCornice(w, sx, u"Esclude pezze "_s);
    g->addWidget(new QLabel(u"Scelta"_s, w), 0, 0);
    g->addWidget(campo(m_p.txtCampo[9], ffNome("txtCampo", 9)), 0, 1);

    // Each subtitle under its caption, as wide as the frame.
    g = ffCornice(w, sx, u"Sottotitoli"_s);
    g->addWidget(new QLabel(u"nei report di stampa"_s, w), 0, 0);
    g->addWidget(campo(m_p.txtCampo[8], ffNome("txtCampo", 8)), 1, 0);
    g->addWidget(new QLabel(u"in calce a tutte le fatture"_s, w), 2, 0);
    g->addWidget(memo(m_p.txtContab[13], ffNome("txtContab", 13)), 3, 0);

    g = ffCornice(w, mx, u"Esclusioni in base allo Stato Disposizioni "_s);
    const QString stati[5] = {u"fattura tutto, indipendentemente dallo stato della disposizione"_s,
                              u"Solo le disposizioni aperte"_s, u"Spedite"_s,
                              u"solo se la disposizione è completamente visitata alla data fine lavori"_s,
                              u"le Aperte e le Visitate"_s};
    // The position of a caption in the array is the value stored in `optStatoDispo`. Reordering
    // the captions changes what each number means to the code that reads the field; a new choice
    // belongs at the end.
    for (int i = 0; i < 5; ++i)
        g->addWidget(opzione(m_p.optStatoDispo, i, stati[i], ffNome("optStatoDispo", i)), i, 0);

    g = ffCornice(w, mx, u"Esclusioni in base allo stato della pezza"_s);
    g->addWidget(spunta(m_p.chkOpzNonCons, u"Fattura le pezze anche se non ancora consegnate"_s, u"chkOpzNonCons"_s),
                 0, 0);

    // Right column: the guided frame first, then options, print format and
    // customer information.
    g = ffCornice(w, dx,
                  u"Fatturazione Guidata (Compilando i dati in questo riquadro vengono impostate automaticamente le "
                  "opzioni negli altri riquadri)"_s);
    const QString wiz[4] = {u"Fattura i lavori fino al "_s, u"Cliente commit."_s, u"Fatturare a:"_s,
                            u"Data emissione fattura"_s};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(wiz[i], w), i, 0);
        g->addWidget(campo(m_p.txtWizard[size_t(i)], ffNome("txtWizard", i), false,
                           [this, i](const QString &t) { m_regole.setTxtWizard(i, t); }),
                     i, 1);
    }
    g->addWidget(bottone(u"..."_s, u"CmdRicDataFinoAlGG"_s, [this] { m_regole.cmdRicDataFinoAlGG_Click(); }), 0, 2);
    g->addWidget(bottone(u"..."_s, ffNome("CmdRicCliWiz", 0), [this] { m_regole.cmdRicCliWiz_Click(0); }), 1, 2);
    g->addWidget(bottone(u"..."_s, ffNome("CmdRicCliWiz", 1), [this] { m_regole.cmdRicCliWiz_Click(1); }), 2, 2);
    g->addWidget(bottone(u"..."_s, u"cmdDataFatt"_s, [this] { m_regole.cmdDataFatt_Click(); }), 3, 2);
    g->addWidget(etichetta(m_p.lbldescliWiz[0], ffNome("lbldescliWiz", 0)), 1, 3);
    g->addWidget(etichetta(m_p.lbldescliWiz[1], ffNome("lbldescliWiz", 1)), 2, 3);
    QLabel *avvisi = etichetta(m_p.lblAvvisi, u"lblAvvisi"_s);
    avvisi->setWordWrap(true);
    g->addWidget(avvisi, 4, 0, 1, 4);
    g->addWidget(comando(u"Wiz. no ddt"_s, u"OldWiz"_s), 5, 0);
    g->addWidget(comando(u"Fattura Wizard"_s, u"cmdWizFatturaDDT"_s), 5, 1);
    // This button and the one below call the handler of the main bar with the same index, so
    // `prologoComandi()` runs for them too. Registering separate commands under their own names
    // would skip that step.
    g->addWidget(bottone(u"Stampa di Controllo"_s, ffNome("cmdCloneDiInternav", 0), [this] { cmdInternav_Click(0); }),
                 6, 0);
    g->addWidget(
        bottone(u"Anteprima Registrazione"_s, ffNome("cmdCloneDiInternav", 2), [this] { cmdInternav_Click(2); }), 6,
        1);
    g->addWidget(comando(u"Stampa Dettaglio Pezze da Fatturare"_s, ffNome("cmdDettaglioFatturazione", 0)), 7, 0);
    g->addWidget(comando(u"Visualizza Dettaglio"_s, ffNome("cmdDettaglioFatturazione", 1)), 7, 1);
    g->addWidget(comando(u"Stampa di Controllo Tutto DaFatt"_s, u"cmdStampaTUTTO"_s), 8, 0);
    g->addWidget(spunta(m_p.chkConValori, u"Con Valori"_s, u"chkConValori"_s), 8, 1);
    g->addWidget(comando(u"Disposizioni da fatturare"_s, u"cmdElencoFatture"_s), 9, 0);
    g->addWidget(comando(u"Clienti a cui fatturare"_s, u"cmdCercaClienteFatturare"_s), 9, 1);

    // The two narrower columns join the right side only now, after the guided frame, which is what
    // puts them under it. Frames can still be added to `mx` and `rx` afterwards.
    dx->addLayout(sotto);
    g = ffCornice(w, rx, u"Opzioni"_s);
    int r = 0;
    g->addWidget(spunta(m_p.chkIncludeSemprePezzeEVASE,
                        u"Include sempre le pezze evase con DDT indipendentemente dallo stato"_s,
                        u"chkIncludeSemprePezzeEVASE"_s),
                 r++, 0, 1, 2);
    g->addWidget(spunta(m_p.chkUnicoCriterioDDT, u"Unico criterio pezze evase con DDT (esclude altri criteri)"_s,
                        u"chkUnicoCriterioDDT"_s),
                 r++, 0, 1, 2);
    g->addWidget(spunta(m_p.chkNonRifatturare, u"Esclude pezze già fatturate"_s, u"chkNonRifatturare"_s), r++, 0, 1,
                 2);
    QCheckBox *ragg = spunta(m_p.chkRaggArt, u"Raggruppa per Articolo"_s, u"chkRaggArt"_s);
    // Hidden but still bound: the box keeps following `chkRaggArt`, and the field keeps its value
    // whether or not the user can see it.
    ragg->setVisible(false);
    g->addWidget(ragg, r++, 0, 1, 2);
    g->addWidget(spunta(m_p.chkAntDettaglio, u"dettaglio pezze"_s, u"chkAntDettaglio"_s), r++, 0, 1, 2);
    // Shown as they always were; nothing reads them.
    const QString fisse[4] = {u"Esclude le pezze sospese"_s, u"Genera bozza per logistica "_s,
                              u"Fattura la prove di laboratorio"_s, u"Fattura la visita delle pezze"_s};
    for (int i = 0; i < 4; ++i) {
        auto *c = new QCheckBox(fisse[i], w);
        c->setChecked(i != 1);
        c->setEnabled(i >= 2);
        g->addWidget(c, r, i % 2);
        // Two boxes share a row, so the row advances after each odd index: 0 and 1 lie side by
        // side, 2 and 3 on the next row.
        if (i % 2)
            ++r;
    }
    g->addWidget(comando(u"Anteprima Generale delle  Lavorazioni da Fatturare"_s, u"cmdAntProve"_s), r++, 0, 1, 2);

    g = ffCornice(w, mx, u"Formato Stampa"_s);
    g->addWidget(opzione(m_p.optFormatoSt, 0, u"Metri e Prove da Fatturare"_s, ffNome("optFormatoSt", 0)), 0, 0);
    g->addWidget(opzione(m_p.optFormatoSt, 1, u"Idem, con elenco DDT"_s, ffNome("optFormatoSt", 1)), 0, 1);

    // Under the print format: its title is wider than the left column
    // can be, and the tab has to fit the screen.
    g = ffCornice(w, mx, u"Sezione IVA ATTENZIONE < VERIFICARE >"_s);
    // The section is stored through a rule whether it is typed or stepped with the two buttons.
    // The description under it is read-only and follows the block at the next refresh.
    g->addWidget(campo(m_p.txtCampo[12], ffNome("txtCampo", 12), false,
                       [this](const QString &t) { m_regole.setTxtCampo(12, t); }),
                 0, 0);
    g->addWidget(bottone(u"+"_s, ffNome("cmdSez", 0), [this] { m_regole.cmdSez(0); }), 0, 1);
    g->addWidget(bottone(u"-"_s, ffNome("cmdSez", 1), [this] { m_regole.cmdSez(1); }), 0, 2);
    g->addWidget(campo(m_p.txtSezioneIvaDescr, u"txtSezioneIvaDescr"_s, true), 1, 0, 1, 3);

    // The title given here is just the starting one; `aggiorna()` sets it again from
    // `captionInfo`, which is why the frame is kept in `m_fraInfo`.
    g = ffCornice(w, rx, m_p.captionInfo, &m_fraInfo);
    m_fraInfo->setObjectName(u"fraInfo"_s);
    const QString info[5] = {u"P.Iva"_s, u"C.Pag."_s, QString(), u"Fattura"_s, u"Sconto"_s};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(info[i], w), i, 0);
        g->addWidget(campo(m_p.txtInfo[size_t(i)], ffNome("txtInfo", i), true), i, 1);
    }
    g->addWidget(new QLabel(u"%"_s, w), 4, 2);

    rx->addWidget(bottone(u"&Anteprima disposizioni da fatturare   -->"_s, ffNome("cmdInternav", 2),
                          [this] { cmdInternav_Click(2); }));
    sx->addStretch(1);
    mx->addStretch(1);
    rx->addStretch(1);
    return w;
}

// The grid starts without a model: `impostaModelloGriglia()` supplies one. Cells cannot be edited
// and whole rows are selected, so a double click means "open this work order" wherever in the row
// it falls.
QWidget *frmFattura::tabElenco()
{
    auto *w = new QWidget(this);
    auto *col = new QVBoxLayout(w);
    DataGrid1 = new QTableView(w);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { DataGrid1_DblClick(); });
    col->addWidget(DataGrid1);
    return w;
}

QWidget *frmFattura::tabEmissione()
{
    auto *w = new QWidget(this);
    auto *col = new QVBoxLayout(w);
    LstDispo = new QTreeWidget(w);
    LstDispo->setObjectName(u"LstDispo"_s);
    LstDispo->setRootIsDecorated(false);
    LstDispo->setUniformRowHeights(true);
    LstDispo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList titoli;
    // The captions are counted from 1, as the values of a row are, while the columns of the tree
    // count from 0: caption 1 heads column 0 and caption 28 column 27. `mostraLstDispo()` makes
    // the same shift, so the two loops must keep the same bounds.
    for (int i = 1; i <= 28; ++i)
        titoli << intestazioniLstDispo()[size_t(i)];
    LstDispo->setHeaderLabels(titoli);
    LstDispo->header()->resizeSections(QHeaderView::ResizeToContents); // the captions whole
    // Six rows at the least: with more the tab is taller than a 1024 screen;
    // the list takes whatever height the boxes below leave.
    LstDispo->setMinimumHeight(140);
    // Copies a tick back to `m_lst` by position, which holds as long as the tree shows the rows in
    // the order of `m_lst`; sorting the tree would tick the wrong work orders. An item that is not
    // at the top level gives row -1 and is ignored, as is a change in any column but the first.
    connect(LstDispo, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *it, int colonna) {
        const int riga = LstDispo->indexOfTopLevelItem(it);
        if (colonna == 0 && riga >= 0 && riga < m_lst.size())
            m_lst[riga].spunta = it->checkState(0) == Qt::Checked;
    });
    col->addWidget(LstDispo, 1);

    auto *sotto = new QHBoxLayout;
    auto *sx = new QVBoxLayout;
    auto *dx = new QVBoxLayout;
    sotto->addLayout(sx, 1);
    sotto->addLayout(dx, 1);
    col->addLayout(sotto);

    QGridLayout *g = ffCornice(w, sx, u"Dati contabili"_s);
    int r = 0;
    g->addWidget(bottone(u"&Registra"_s, u"cmdRegistra"_s, [this] { eseguiComando(u"cmdRegistra"_s); }), r++, 0, 1,
                 2);
    g->addWidget(new QLabel(u"Data di emissione della Fattura:"_s, w), r, 0);
    g->addWidget(campo(m_p.txtContab[0], ffNome("txtContab", 0), true), r++, 1);
    g->addWidget(new QLabel(u"Numero di emissione della Fattura:"_s, w), r, 0);
    QLineEdit *numero = campo(m_p.txtContab[1], ffNome("txtContab", 1), true);
    // The number is read-only for typing, but a double click on it is handled in `eventFilter()`;
    // without this line the double click would merely select text.
    numero->installEventFilter(this);
    g->addWidget(numero, r++, 1);
    g->addWidget(campo(m_p.txtContab[2], ffNome("txtContab", 2)), r++, 1);
    g->addWidget(new QLabel(u"Tipo Documento"_s, w), r, 0);
    g->addWidget(campo(m_p.txtParamFATT[0], u"txtParamFATT(0)"_s, true), r++, 1);
    g->addWidget(campo(m_p.txtContab[6], ffNome("txtContab", 6)), r++, 0, 1, 2);
    g->addWidget(campo(m_p.txtContab[7], ffNome("txtContab", 7)), r++, 0, 1, 2);
    // The invoice's free note and the registration's log stay short: the
    // list of work orders above takes the height they leave.
    QPlainTextEdit *nota = memo(m_p.txtContab[12], ffNome("txtContab", 12));
    // Replaces the 70 pixels that `memo()` sets. The height follows the font: with a line spacing
    // of 16 it is 3 * 16 + 12 = 60 pixels, the 12 leaving room for the border and margins.
    nota->setMaximumHeight(3 * nota->fontMetrics().lineSpacing() + 12);
    g->addWidget(nota, r++, 0, 1, 2);
    g->addWidget(campo(m_p.txtMode, u"txtMode"_s, true), r++, 0, 1, 2);
    g->addWidget(new QLabel(u"Sezione Iva:"_s, w), r, 0);
    // The entries of `txtParametriFTom` are spread over two tabs: 11 and 4 are here, the others on
    // the parameters tab. Of them all only 4 can be typed, and it goes through a rule.
    g->addWidget(campo(m_p.txtParametriFTom[11], ffNome("txtParametriFTom", 11), true), r++, 1);
    g->addWidget(new QLabel(u"Cau.Contab."_s, w), r, 0);
    g->addWidget(campo(m_p.txtParametriFTom[4], ffNome("txtParametriFTom", 4), false,
                       [this](const QString &t) { m_regole.setTxtParametriFTom(4, t); }),
                 r++, 1);

    g = ffCornice(w, sx, u"Pro-Memoria, ultima fattura registrata nel gestionale:"_s);
    g->addWidget(new QLabel(u"Data Fattura"_s, w), 0, 0);
    g->addWidget(campo(m_p.txtDatiUFA[0], ffNome("txtDatiUFA", 0), true), 0, 1);
    g->addWidget(new QLabel(u"Num."_s, w), 0, 2);
    g->addWidget(campo(m_p.txtDatiUFA[1], ffNome("txtDatiUFA", 1), true), 0, 3);
    QLineEdit *tipo = campo(m_p.txtDatiUFA[5], ffNome("txtDatiUFA", 5), true);
    tipo->setMaximumWidth(40);
    g->addWidget(tipo, 0, 4);
    g->addWidget(new QLabel(u"Cod. Cliente"_s, w), 1, 0);
    g->addWidget(campo(m_p.txtDatiUFA[2], ffNome("txtDatiUFA", 2), true), 1, 1);
    g->addWidget(new QLabel(u"Ragione Soc."_s, w), 1, 2);
    g->addWidget(campo(m_p.txtDatiUFA[3], ffNome("txtDatiUFA", 3), true), 1, 3, 1, 2);
    g->addWidget(new QLabel(u"Brogliaccio"_s, w), 2, 0);
    g->addWidget(campo(m_p.txtDatiUFA[4], ffNome("txtDatiUFA", 4), true), 2, 1);
    g->addWidget(bottone(u"Aggiorna"_s, u"cmdAggiornaUltimaFatturaEmessa"_s,
                         [this] { m_regole.aggiornaUltimaFattura(); }),
                 2, 2);
    g->addWidget(comando(u"Visualizza Elenco Fatture già registrate"_s, u"cmdVisElenco"_s), 2, 3, 1, 2);

    g = ffCornice(w, sx, u"Registrazione"_s);
    QPlainTextEdit *log = memo(m_p.txtErrLog, u"txtErrLog"_s, true);
    log->setMaximumHeight(4 * log->fontMetrics().lineSpacing() + 12);
    g->addWidget(log, 0, 0, 1, 2);
    g->addWidget(campo(m_p.txtRefCodCli, u"txtRefCodCli"_s, true), 1, 0);
    g->addWidget(campo(m_p.txtRefDesCli, u"txtRefDesCli"_s, true), 1, 1);
    g->addWidget(spunta(m_p.chkTalima, u"Fattura per DDT\\Art."_s, u"chkTalima"_s), 2, 0, 1, 2);

    g = ffCornice(w, dx, u"Modalità Fatturazione Prove"_s);
    const QString prove[4] = {u"Non fatturarle automaticamente"_s, u"Forfett."_s, u"Dettaglio delle singole prove"_s,
                              u"R.Dispo"_s};
    // Two choices to a row: 0 and 1 on the first, 2 and 3 on the second.
    for (int i = 0; i < 4; ++i)
        g->addWidget(opzione(m_p.optFattProve, i, prove[i], ffNome("optFattProve", i)), i / 2, i % 2);
    g->addWidget(campo(m_p.txtContab[3], ffNome("txtContab", 3)), 2, 0);
    auto *prezzo = new QHBoxLayout;
    prezzo->addWidget(new QLabel(u"Prezzo:"_s, w));
    prezzo->addWidget(campo(m_p.txtContab[4], ffNome("txtContab", 4)));
    g->addLayout(prezzo, 2, 1);
    g->addWidget(campo(m_p.txtContab[5], ffNome("txtContab", 5)), 3, 0);
    g->addWidget(spunta(m_p.chkListinoProve, u"Determina il prezzo dal listino del cliente"_s, u"chkListinoProve"_s),
                 3, 1);
    auto *pr = new QHBoxLayout;
    // There is no box for 7. `aggiorna()` goes through the same list of numbers to set the
    // tooltips, so a number added there but not here would use a box that was never made.
    for (int k : {1, 2, 3, 4, 5, 6, 8}) {
        QLineEdit *e = campo(m_p.txtProvPr[size_t(k)], ffNome("txtProvPr", k));
        e->setAlignment(Qt::AlignRight);
        m_txtProvPr[size_t(k)] = e;
        pr->addWidget(e);
    }
    g->addLayout(pr, 4, 0, 1, 2);
    g->addWidget(new QLabel(u"PrimaInclusa:"_s, w), 5, 0);
    g->addWidget(campo(m_p.txtContab[14], ffNome("txtContab", 14), true), 5, 1);
    g->addWidget(spunta(m_p.chkFattLavoraz, u"Lavorazioni"_s, u"chkFattLavoraz"_s), 6, 0);
    g->addWidget(comando(u"Anteprima Lavorazioni da Fatt."_s, u"cmdAnteProveCli"_s), 6, 1);

    g = ffCornice(w, dx, u"Fatturazione Imballo"_s);
    // The packing choices carry on the names of the test choices, `optFattProve(4)` and `(5)`, but
    // write 4 or 5 into a field of their own, `optFattImballo`. Since they also sit in a frame of
    // their own, choosing one leaves the test choice alone.
    g->addWidget(opzione(m_p.optFattImballo, 4, u"Fatturare"_s, ffNome("optFattProve", 4)), 0, 0);
    g->addWidget(opzione(m_p.optFattImballo, 5, u"Non Fatturare"_s, ffNome("optFattProve", 5)), 0, 1);
    g->addWidget(campo(m_p.txtContab[8], ffNome("txtContab", 8)), 1, 0);
    g->addWidget(campo(m_p.txtContab[9], ffNome("txtContab", 9)), 1, 1);
    g->addWidget(spunta(m_p.chkListinoImballo, u"Prezzo listino del cliente Imball."_s, u"chkListinoImballo"_s), 2,
                 0, 1, 2);
    g->addWidget(campo(m_p.txtContab[15], ffNome("txtContab", 15)), 3, 0);
    g->addWidget(campo(m_p.txtContab[16], ffNome("txtContab", 16)), 3, 1);

    g = ffCornice(w, dx, u"Lingua (se disp.)"_s);
    const QString lingue[5] = {u"Predefinita"_s, u"Italiano"_s, u"Inglese"_s, u"Francese"_s, u"Tedesco"_s};
    for (int i = 0; i < 5; ++i)
        g->addWidget(opzione(m_p.optLingua, i, lingue[i], ffNome("optLingua", i),
                             [this, i] { m_regole.optLingua_Click(i); }),
                     0, i);
    // This box and the next are hidden but stay bound, so they show whatever language the block
    // holds. The refresh does not set off their rules, because `setText()` does not emit
    // `textEdited`.
    QLineEdit *lingua = campo(m_p.txtLingua, u"txtLingua"_s, false,
                              [this](const QString &t) { m_regole.setTxtLingua(t); });
    lingua->setVisible(false);
    QLineEdit *linguaCli = campo(m_p.txtLinguaCli, u"txtLinguaCli"_s, false,
                                 [this](const QString &t) { m_regole.setTxtLinguaCli(t); });
    linguaCli->setVisible(false);
    g->addWidget(lingua, 1, 0);
    g->addWidget(linguaCli, 1, 1);
    g->addWidget(campo(m_p.txtDecodLinguaDef, u"txtDecodLinguaDef"_s, true), 1, 2, 1, 3);

    g = ffCornice(w, dx, u"Fatturazione Logistica"_s);
    g->addWidget(opzione(m_p.optFattLog, 0, u"Non Fatturare"_s, ffNome("optFattLog", 0)), 0, 0);
    g->addWidget(opzione(m_p.optFattLog, 1, u"Fatturare"_s, ffNome("optFattLog", 1)), 0, 1);
    g->addWidget(campo(m_p.txtContab[10], ffNome("txtContab", 10)), 1, 0);
    g->addWidget(campo(m_p.txtContab[11], ffNome("txtContab", 11)), 1, 1);
    sx->addStretch(1);
    dx->addStretch(1);
    return w;
}

QWidget *frmFattura::tabManutenzione()
{
    auto *w = new QWidget(this);
    auto *col = new QVBoxLayout(w);
    QGridLayout *g = ffCornice(w, col, u"Selezione per criterio di fatturazione"_s);
    g->addWidget(new QLabel(u"Where"_s, w), 0, 0);
    g->addWidget(memo(m_p.txtSelezionePezzeWHERE, u"txtSelezionePezzeWHERE"_s, true), 0, 1, 1, 4);
    g->addWidget(comando(u"Visualizza le Pezze selezionate"_s, u"cmdVisPezze"_s), 1, 1);
    g->addWidget(comando(u"Quanti metri sono ?"_s, u"cmdMetri"_s), 1, 2);
    g->addWidget(comando(u"Registra fatturati con:"_s, u"cmdForzaVal"_s), 2, 0);
    g->addWidget(new QLabel(u"Fatt.Num."_s, w), 2, 1);
    g->addWidget(campo(m_p.txtDatiRegFatt[0], ffNome("txtDatiRegFatt", 0)), 2, 2);
    g->addWidget(new QLabel(u"del"_s, w), 2, 3);
    g->addWidget(campo(m_p.txtDatiRegFatt[1], ffNome("txtDatiRegFatt", 1)), 2, 4);

    g = ffCornice(w, col, u"Selezione per numero fattura (fattura già emessa)"_s);
    // The boxes are laid out in reading order, not in the order of their indexes: the second one,
    // "giorno", is `txtDatiRegFatt(7)`. The array lives in three places on this tab: 0 and 1 are
    // the forced number and date above, these five pick an issued invoice, and 5 and 4 below are
    // its new number and date.
    const int ordine[5] = {2, 7, 3, 6, 8};
    const QString didas[5] = {u"Fatt.Numero"_s, u"giorno"_s, u"anno"_s, u"Sez"_s, u"Dispo. n."_s};
    int c = 0;
    for (int k = 0; k < 5; ++k) {
        g->addWidget(new QLabel(didas[k], w), 0, c);
        QLineEdit *e = campo(m_p.txtDatiRegFatt[size_t(ordine[k])], ffNome("txtDatiRegFatt", ordine[k]));
        if (ordine[k] == 7)
            e->setToolTip(u"opzionale, data della fattura"_s);
        if (ordine[k] == 8)
            e->setToolTip(u"opzionale, numero disposizione"_s);
        g->addWidget(e, 1, c++);
        // The search button takes a column of its own beside the number, so the caption of the
        // next box has to skip it: the number is in column 0, the button in 1, and "giorno" starts
        // at 2.
        if (k == 0)
            g->addWidget(comando(u"..."_s, u"CmdRicFattEmess"_s), 1, c++);
    }
    g->addWidget(comando(u"Visualizza i DDT relativi a questa fattura"_s, u"cmdFattPerDDT"_s), 2, 0, 1, 3);
    g->addWidget(comando(u"Visualizza le Pezze relative a questa fattura"_s, u"cmdPezzeDiQuestaFatt"_s), 2, 3, 1, 2);
    g->addWidget(comando(u"Quanti mt ?"_s, u"cmdQuantiMetriQFat"_s), 2, 5);
    g->addWidget(comando(u"Sostituisci il numero fattura con: "_s, u"cmdForzaValDaNum"_s), 3, 0, 1, 2);
    g->addWidget(new QLabel(u"Fatt.Num."_s, w), 3, 2);
    g->addWidget(campo(m_p.txtDatiRegFatt[5], ffNome("txtDatiRegFatt", 5)), 3, 3);
    g->addWidget(new QLabel(u"del"_s, w), 3, 4);
    g->addWidget(campo(m_p.txtDatiRegFatt[4], ffNome("txtDatiRegFatt", 4)), 3, 5);
    g->addWidget(new QLabel(u"(Sostituendo con zero, le pezze saranno di nuovo fatturabili)"_s, w), 4, 0, 1, 6);

    g = ffCornice(w, col, u"Query Generata da"_s);
    g->addWidget(memo(m_p.txtQueryDettaglioFatturazione, u"txtQueryDettaglioFatturazione"_s, true), 0, 0);
    g->addWidget(comando(u"cmdDettaglioFatturazione(2)"_s, ffNome("cmdDettaglioFatturazione", 2)), 0, 1);
    col->addStretch(1);
    return w;
}

QWidget *frmFattura::tabLingue()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    const QString lingue[4] = {u" Italiano"_s, u" Inglese"_s, u" Francese"_s, u" Tedesco"_s};
    for (int l = 1; l <= 4; ++l)
        g->addWidget(new QLabel(lingue[l - 1], w), 0, l);
    int r = 1;
    // Adds one line of four translations and moves `r` on, so the lines appear in the order of the
    // calls. Languages count from 1 (Italian) to 4 (German), as the language options of the issue
    // tab do, where 0 is the default one; entry 0 of `testi` therefore gets no box.
    auto riga = [&](const char *nome, std::array<QString, 5> &testi) {
        g->addWidget(new QLabel(QString::fromLatin1(nome), w), r, 0);
        for (int l = 1; l <= 4; ++l)
            g->addWidget(campo(testi[size_t(l)], ffNome(nome, l)), r, l);
        ++r;
    };
    riga("txtTrad_A", m_p.txtTrad_A);
    riga("txtTrad_B", m_p.txtTrad_B);
    riga("txtTrad_C", m_p.txtTrad_C);
    // The index matches the one in `m_p.txtTrad_PR`. Places 0 and 7 hold no name, and the loop
    // below must go on skipping them, or it would make boxes with a name lacking its first part.
    const char *prove[9] = {nullptr,         "txtTrad_PR1", "txtTrad_PR2", "txtTrad_PR3", "txtTrad_PR4",
                            "txtTrad_PR5", "txtTrad_PR6", nullptr,         "txtTrad_PR8"};
    for (int k : {1, 2, 3, 4, 5, 6, 8})
        riga(prove[k], m_p.txtTrad_PR[size_t(k)]);
    // After ten lines starting at row 1, `r` is 11, an empty row. Giving it the stretch makes it
    // take the spare height, so the lines stay together at the top.
    g->setRowStretch(r, 1);
    return w;
}

QWidget *frmFattura::tabParametri()
{
    auto *w = new QWidget(this);
    auto *righe = new QHBoxLayout(w);
    auto *sx = new QVBoxLayout;
    auto *dx = new QVBoxLayout;
    righe->addLayout(sx, 1);
    righe->addLayout(dx, 1);

    QGridLayout *g = ffCornice(w, sx, u"Tipo di documento registrato nel Gestionale"_s);
    // The caption comes from the same function that gives the document type its text, so the two
    // cannot differ. The choice is applied by `optTipoDoc_MouseUp()`, which has to store it
    // because the plain assignment is replaced.
    for (int i = 0; i < 2; ++i)
        g->addWidget(opzione(m_p.optTipoDoc, i, ParametriFattura::tipoDoc(i), ffNome("optTipoDoc", i),
                             [this, i] { m_regole.optTipoDoc_MouseUp(i); }),
                     0, i);

    g = ffCornice(w, sx, u"Comando per registrazione automatica nel gestionale"_s);
    QPlainTextEdit *cmd = memo(m_p.txtComandoRegGest, u"txtComandoRegGest"_s);
    // `memo()` stores the text at each change but runs no rule; the filter lets `m_regole` act
    // once, when the user leaves the box.
    cmd->installEventFilter(this);
    g->addWidget(cmd, 0, 0, 1, 2);
    g->addWidget(new QLabel(u"Esempio"_s, w), 1, 0);
    // A fixed sample made directly, not with `campo()`: it belongs to no field, so `aggiorna()`
    // neither fills nor colours it.
    auto *esempio = new QLineEdit(u"\"C:\\Programmi\\Gestionale\\ImportaBozze.exe\" /ID:TARNOZT /DB:<nome database>"_s, w);
    esempio->setObjectName(u"txtEsempio"_s);
    esempio->setReadOnly(true);
    g->addWidget(esempio, 1, 1);

    g = ffCornice(w, sx, u"Codifica assegnata alle lavorazioni"_s);
    // A code that can be edited beside its read-only name. The names serve twice: `aggiorna()`
    // also uses them as tooltips of the price boxes on the issue tab.
    for (int k = 0; k < 9; ++k) {
        QLineEdit *e = campo(m_p.txtCodProva[size_t(k)], ffNome("txtCodProva", k));
        e->setToolTip(u"Codice assegnato"_s);
        g->addWidget(e, k, 0);
        g->addWidget(campo(m_p.txtNomeProva[size_t(k)], ffNome("txtNomeProva", k), true), k, 1);
    }

    g = ffCornice(w, sx, u"Gestione particolare della prima Prova inclusa nel prezzo"_s);
    QLineEdit *prima = campo(m_p.txtCodPrimaProva, u"txtCodPrimaProva"_s);
    prima->setToolTip(u"Codice assegnato"_s);
    g->addWidget(prima, 0, 0);
    auto *nomePrima = new QLineEdit(u"Codice per prima prova inclusa"_s, w);
    nomePrima->setObjectName(u"txtNomePrimaProva"_s);
    nomePrima->setReadOnly(true);
    // Coloured by hand because the box is not bound; the refresh gives the read-only grey just to
    // the boxes in `m_testi`.
    ffColora(nomePrima, RegoleFattura::Grigio);
    g->addWidget(nomePrima, 0, 1);

    g = ffCornice(w, dx, u"Tipo Gestionale"_s);
    g->addWidget(campo(m_p.txtTipoGestionale, u"txtTipoGestionale"_s, true), 0, 0, 1, 2);
    g->addWidget(new QLabel(u"Entità"_s, w), 1, 0);
    g->addWidget(campo(m_p.txtEntita, u"txtEntita"_s, true), 1, 1);

    g = ffCornice(w, dx, u"Parametri per Fatturazione diretta SQL"_s);
    g->addWidget(new QLabel(u"Sezione Iva"_s, w), 0, 0);
    g->addWidget(campo(m_p.txtParametriFTom[0], ffNome("txtParametriFTom", 0), true), 0, 1);
    g->addWidget(new QLabel(u"Mastro Cli"_s, w), 1, 0);
    for (int k = 1; k <= 3; ++k)
        g->addWidget(campo(m_p.txtParametriFTom[size_t(k)], ffNome("txtParametriFTom", k), true), 1, k);
    g->addWidget(new QLabel(u"Cod.Iva std"_s, w), 2, 0);
    g->addWidget(campo(m_p.txtParametriFTom[5], ffNome("txtParametriFTom", 5), true), 2, 1);
    g->addWidget(new QLabel(u"Tipo Fattura"_s, w), 3, 0);
    g->addWidget(campo(m_p.txtParametriFTom[6], ffNome("txtParametriFTom", 6), true), 3, 1);
    // The cost-centre box on a row of its own, its four values under it:
    // beside its caption they had too little room for "= SottoC Cliente".
    g->addWidget(spunta(m_p.chkGestCR, u"Gestione Centri di costo/ricavo"_s, u"chkGestCR"_s), 4, 0, 1, 5);
    // Entries 7 to 10 go to columns 1 to 4, one column each, under the check box that spans the
    // frame.
    for (int k = 7; k <= 10; ++k)
        g->addWidget(campo(m_p.txtParametriFTom[size_t(k)], ffNome("txtParametriFTom", k), true), 5, k - 6);
    sx->addStretch(1);
    dx->addStretch(1);
    return w;
}

// ---- Showing the block -----------------------------------------------------------------

void frmFattura::aggiorna()
{
    // Shows the whole block again, whichever field changed, so a rule may alter any field without
    // knowing which widgets display it. The flag is up for the whole pass: without it, filling a
    // memo box would count as an edit and write back into the block.
    m_aggiornando = true;
    for (const LegameTesto &l : m_testi) {
        QWidget *w = l.riga ? static_cast<QWidget *>(l.riga) : static_cast<QWidget *>(l.memo);
        // Equal text is left alone because `setText()` moves the cursor to the end and drops the
        // undo history. Setting it each time would throw the cursor out of place while the user
        // types in the middle of a word. The memo boxes need the same test.
        if (l.riga && l.riga->text() != *l.valore)
            l.riga->setText(*l.valore);
        if (l.memo && l.memo->toPlainText() != *l.valore)
            l.memo->setPlainText(*l.valore);
        // The colour from the rules wins, even on a read-only box; a read-only box without one
        // turns grey, and an editable one goes back to the default palette.
        QColor c = m_regole.colore(l.nome);
        if (!c.isValid() && l.bloccato)
            c = RegoleFattura::Grigio;
        ffColora(w, c);
    }
    for (const LegameSpunta &s : m_spunte)
        s.box->setChecked(*s.valore);
    // Only the button that matches is touched, and its group releases the previous one. When the
    // value matches no button, the one checked before stays checked.
    for (const LegameOpzione &o : m_opzioni)
        if (*o.valore == o.numero)
            o.opzione->setChecked(true);
    for (const LegameEtichetta &e : m_etichette)
        e.etichetta->setText(*e.valore);
    m_fraInfo->setTitle(m_p.captionInfo);
    m_chkZG->setVisible(m_p.chkZGVisibile);
    for (int i = 0; i < 2; ++i)
        m_lbldescli[size_t(i)]->setVisible(m_regole.lbldescliVisibile(i));
    for (int k : {1, 2, 3, 4, 5, 6, 8})
        m_txtProvPr[size_t(k)]->setToolTip(m_p.txtNomeProva[size_t(k)]);
    m_aggiornando = false;
}

// Rebuilds the list from `m_lst`, one item per row in the same order; code that changes `m_lst`
// has to call this, or later ticks land on the wrong rows.
void frmFattura::mostraLstDispo()
{
    m_aggiornando = true;
    LstDispo->clear();
    QList<QTreeWidgetItem *> voci;
    voci.reserve(m_lst.size());
    for (const RigaDispo &r : m_lst) {
        auto *it = new QTreeWidgetItem;
        for (int c = 1; c <= 28; ++c)
            it->setText(c - 1, r[c]);
        // Text, flag and tick are set while the item is not yet in the tree, so `itemChanged` is
        // not emitted and nothing is written back during the build. Adding the items first and
        // filling them later would fire the handler for each cell.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, r.spunta ? Qt::Checked : Qt::Unchecked);
        voci.append(it);
    }
    LstDispo->addTopLevelItems(voci);
    // The values whole, as the captions are: the list scrolls sideways.
    LstDispo->header()->resizeSections(QHeaderView::ResizeToContents);
    m_aggiornando = false;
}

// A number outside the tabs is ignored and the current tab stays.
void frmFattura::mostraTab(int indice)
{
    if (indice >= 0 && indice < SSTab1->count())
        SSTab1->setCurrentIndex(indice);
}

int frmFattura::tabCorrente() const
{
    return SSTab1->currentIndex();
}

void frmFattura::impostaModelloGriglia(QAbstractItemModel *modello)
{
    // A model without a parent becomes the window's and is destroyed with it; one that has a
    // parent stays with its owner. A null model is accepted and empties the grid.
    if (modello && !modello->parent())
        modello->setParent(this);
    DataGrid1->setModel(modello);
    // Every caption whole: the customer's name is the widest.
    if (modello)
        DataGrid1->resizeColumnsToContents();
}

// ---- Commands ------------------------------------------------------------------------------

void frmFattura::impostaComando(const QString &nome, Comando comando)
{
    // A second registration under the same name replaces the first. The name must be exactly the
    // one the button was built with, index included, such as "cmdInternav(0)".
    m_comandi.insert(nome, std::move(comando));
}

void frmFattura::eseguiComando(const QString &nome)
{
    // A copy, so a command that registers another one under its own name does not destroy itself
    // while running. An unknown name gives an empty command, which is caught below instead of
    // being called.
    const Comando c = m_comandi.value(nome);
    if (!c) {
        msgBox(u"Funzione non ancora disponibile"_s, Buttons::Ok, Icon::Information, windowTitle());
        return;
    }
    c();
    aggiorna();
}

// Serves the buttons of the bar and their copies on the selection tab. `prologoComandi()` comes
// first whatever the index; 0 and 2 then run a registered command, 3, 5 and 6 work on the list and
// the tabs, and any other index ends with the refresh.
void frmFattura::cmdInternav_Click(int indice)
{
    m_regole.prologoComandi();
    switch (indice) {
    case 0:
    case 2:
        // Shows what the prologue changed before the command starts, since the refresh at the end
        // comes only when the command has returned.
        aggiorna();
        eseguiComando(ffNome("cmdInternav", indice));
        break;
    case 3:
        m_lst.clear();
        mostraLstDispo();
        break;
    case 5:
    case 6:
        // Moving between tabs in either direction discards the list of work orders and its ticks,
        // even when the tab itself cannot move.
        m_lst.clear();
        mostraLstDispo();
        // The steps stop at the ends: on tab 0 going back stays on 0, and on the last of the six,
        // number 5, going forward stays on 5.
        if (indice == 5 && tabCorrente() > 0)
            mostraTab(tabCorrente() - 1);
        else if (indice == 6 && tabCorrente() < SSTab1->count() - 1)
            mostraTab(tabCorrente() + 1);
        m_regole.aggiornaUltimaFattura();
        break;
    default:
        break;
    }
    aggiorna();
}

// Takes over a ready list of work orders and opens the issue tab on it. The type is written with
// its namespace because inside the class `LstDispo` is the tree widget. The rows are copied, so
// ticks changed here do not reach the caller's list.
void frmFattura::riceviWizard(const tz::LstDispo &righe)
{
    m_lst = righe;
    m_p.txtMode = u"Wizard"_s;
    mostraLstDispo();
    show();
    mostraTab(2);
    m_regole.aggiornaUltimaFattura();
    // Needed although the list is already drawn: `txtMode` and the data of the last invoice are
    // fields of the block and reach their boxes just through this call.
    aggiorna();
}

void frmFattura::cmdInternavNuovo_Click()
{
    m_regole.aggiornaUltimaFattura();
    mostraTab(0);
    // Goes through the rule, as if the user had emptied the customer box, so that whatever the
    // rule sets along with it is brought up to date too; assigning the field directly would skip
    // that.
    m_regole.setTxtWizard(1, QString());
    aggiorna();
}

// Opens the work order of the current row. With no model, no current cell or no column holding the
// number it does nothing, so the same grid can show lists that have no work order.
void frmFattura::DataGrid1_DblClick()
{
    QAbstractItemModel *m = DataGrid1->model();
    const QModelIndex corrente = DataGrid1->currentIndex();
    if (!m || !corrente.isValid())
        return;
    // The grid of the lists shows readable captions: the column is found by
    // the name the query gives it.
    int colonna = -1;
    // Our own grid model knows the names the query gave its columns. For any other model the
    // header text is compared instead, ignoring case; should two columns match, the last one is
    // taken.
    if (auto *g = qobject_cast<ModelloGriglia *>(m))
        colonna = g->indiceColonna(u"KQ01_COD_NUMERO_KQ02"_s);
    else
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) ==
                0)
                colonna = c;
    if (colonna < 0)
        return;
    // The key as the row stores it: of a number kept under both spellings,
    // the order of the row chosen opens, not its twin.
    const QString numero = codiceDellaChiave(m->index(corrente.row(), colonna).data().toString());
    // When `apriScheda` is set it replaces the normal opening completely and receives the number
    // already converted.
    if (apriScheda) {
        apriScheda(numero);
        return;
    }
    QWidget *w = FormRegistry::instance().create(u"frmGestTarno"_s);
    if (auto *f = qobject_cast<frmGestTarno *>(w))
        f->ApriScheda(numero);
    delete w;
}

// Runs each time the window becomes the active one, so also when the user returns from another
// window, not just at the first showing. The code in `attiva()` must therefore stand being
// repeated.
void frmFattura::Form_Activate()
{
    m_regole.attiva();
    // On the selection tab the cursor goes to the customer of the guided frame; on the other tabs
    // the focus stays where the user left it.
    if (SSTab1->currentIndex() == 0)
        if (auto *e = controllo<QLineEdit>(u"txtWizard(1)"_s))
            e->setFocus();
    aggiorna();
}

void frmFattura::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; the second test
    // keeps just the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Receives the events of the boxes that installed it: the `txtCampo` ones, the invoice number and
// the registration command. They are told apart by object name, so renaming a box silently cuts it
// off from its rule.
bool frmFattura::eventFilter(QObject *o, QEvent *e)
{
    const QString nome = o->objectName();
    if (e->type() == QEvent::MouseButtonDblClick && nome == u"txtContab(1)") {
        m_regole.txtContab1_DblClick();
        aggiorna();
        // The double click is used up here, so the box does not also select the word under the
        // mouse. The focus events below are passed on, because the boxes need them for their
        // cursor.
        return true;
    }
    if (e->type() == QEvent::FocusOut && nome == u"txtComandoRegGest")
        m_regole.txtComandoRegGest_LostFocus();
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && nome.startsWith(u"txtCampo(")) {
        // "txtCampo(" is nine characters long, so for "txtCampo(12)" `mid(9)` leaves "12)" and
        // `chopped(1)` leaves "12". The flag is true on entering the box and false on leaving it.
        m_regole.txtCampo_Focus(nome.mid(9).chopped(1).toInt(), e->type() == QEvent::FocusIn);
        aggiorna();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tz
