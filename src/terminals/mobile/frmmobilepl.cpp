/*
 * Checks the pieces of a packing list against scanner reads, in one dialog class that builds its
 * handheld or desk layout from the profile it is given. cmdstard_Click() loads the list into
 * m_controllo, lettura() passes it the reads, and mostraListe() and contapezze() then copy its
 * three lists and counts to the screen. m_controllo is the one source for the screen, the save
 * file and the print. On the handheld the state is also saved as reads arrive and the reading
 * field changes, and cmdricarica_Click() brings it back.
 */
#include "terminals/mobile/frmmobilepl.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/outputsink.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/lists/liste3etichette.h"
#include "reports/lists/registrazione.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

FrmControlloPL::FrmControlloPL(ProfiloControllo profilo, QWidget *parent) : QDialog(parent), m_controllo(profilo)
{
    // palmare() asks m_controllo for its profile, which works here because the initialiser list
    // has already built it.
    const bool hh = palmare();
    setObjectName(hh ? u"frmMobilePL"_s : u"FrmCheckPL"_s);
    setWindowTitle(hh ? u"Controllo packing"_s : u"Controllo PL"_s);
    auto *g = new QGridLayout(this);
    if (hh) {
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(3);
    }
    // The next free grid row, moved on as widgets are added, so the order of the blocks below sets
    // the layout. The handheld has its fields on row 0, the reading field on 1, three pairs of
    // label and list on 2 to 7 and the buttons from 8; on the desk the lists share rows 2 and 3
    // and the button is on 4.
    int riga = 0;
    g->addWidget(new QLabel(u"PL"_s, this), riga, 0);
    m_campi[0] = campoPalmare(this, u"txtCampo_0"_s);
    g->addWidget(m_campi[0], riga, 1);
    g->addWidget(new QLabel(u"Anno"_s, this), riga, 2);
    m_campi[1] = campoPalmare(this, u"txtCampo_1"_s);
    g->addWidget(m_campi[1], riga++, 3);
    connect(m_campi[0], &QLineEdit::returnPressed, this, &FrmControlloPL::cmdstard_Click);

    if (hh) {
        m_lettura = campoPalmare(this, u"txtLeggeBarCode"_s);
        m_lettore = new ScannerSource(m_lettura, RegolaLettura::Palmare9, this);
        m_timer = new QTimer(this);
        m_timer->setObjectName(u"Timer1"_s);
        // The timer repeats: one second after the last change it empties the field, and later
        // ticks find it already empty, so textChanged is not emitted and nothing more is saved.
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, m_lettura, &QLineEdit::clear);
        // Every change of the reading field restarts the clearing of a
        // partial read and keeps the state on the disk.
        connect(m_lettura, &QLineEdit::textChanged, this, [this] {
            m_timer->stop();
            m_timer->start();
            if (!m_mostrando) {
                contapezze();
                cmdsalva_Click();
            }
        });
    } else {
        m_lettura = campoPalmare(this, u"txtCampo_2"_s);
        // On the desk the reading field is also slot 2 of m_campi; on the handheld that slot stays
        // null, as m_timer does on the desk.
        m_campi[2] = m_lettura;
        m_lettore = new ScannerSource(m_lettura, RegolaLettura::Invio, this);
    }
    connect(m_lettore, &ScannerSource::codice, this, &FrmControlloPL::lettura);
    g->addWidget(m_lettura, riga++, 0, 1, 4);

    // riga is captured by reference, so a call places its label and list at the row reached by
    // then. conto is the label's number, not its slot: 3 goes to m_conti[0] under the name Label3,
    // while 1 and 2 go to the slots of the same number.
    auto lista = [&](const QString &nome, int colonna, int conto) {
        auto *w = new QListWidget(this);
        w->setObjectName(nome);
        w->setFocusPolicy(Qt::NoFocus);
        // Three lists under one another on the handheld's 480 pixels: each
        // may shrink to a few rows and scrolls.
        if (hh)
            w->setMinimumHeight(48);
        m_conti[conto == 3 ? 0 : conto] = new QLabel(this);
        m_conti[conto == 3 ? 0 : conto]->setObjectName(u"Label"_s + QString::number(conto));
        g->addWidget(m_conti[conto == 3 ? 0 : conto], riga, colonna);
        g->addWidget(w, riga + 1, colonna, 1, hh ? 4 : 1);
        return w;
    };
    if (hh) {
        // One column on the small screen: the lists under one another.
        m_residue = lista(u"ListPL"_s, 0, 3);
        riga += 2;
        m_dentro = lista(u"LstDentro"_s, 0, 1);
        riga += 2;
        m_fuori = lista(u"lstFuori"_s, 0, 2);
        riga += 2;
    } else {
        m_residue = lista(u"ListPL"_s, 0, 3);
        m_dentro = lista(u"LstDentro"_s, 1, 1);
        m_fuori = lista(u"lstFuori"_s, 2, 2);
        riga += 2;
    }

    auto *bottoni = new QGridLayout;
    if (hh) {
        auto *avvia = bottonePalmare(this, u"cmdstard"_s, u"Avvia"_s);
        // This button and cmdsalva stay hidden and out of the grid; Return in the PL field, and
        // the reads and field changes, reach the same two methods.
        avvia->hide();
        connect(avvia, &QPushButton::clicked, this, &FrmControlloPL::cmdstard_Click);
        auto *salva = bottonePalmare(this, u"cmdsalva"_s, u"salva"_s);
        salva->hide();
        connect(salva, &QPushButton::clicked, this, &FrmControlloPL::cmdsalva_Click);
        auto *ricarica = bottonePalmare(this, u"cmdricarica"_s, u"Carica letture salvate"_s);
        connect(ricarica, &QPushButton::clicked, this, &FrmControlloPL::cmdricarica_Click);
        auto *reset = bottonePalmare(this, u"cmdReset"_s, u"Azzera lettura"_s);
        connect(reset, &QPushButton::clicked, this, [this] {
            // Drops only the text being read; the pieces already checked stay, unlike in
            // cmdannulla_Click().
            m_lettura->clear();
            m_lettura->setFocus();
        });
        auto *annulla = bottonePalmare(this, u"cmdannulla"_s, u"Annulla tutto"_s);
        connect(annulla, &QPushButton::clicked, this, &FrmControlloPL::cmdannulla_Click);
        auto *esci = bottonePalmare(this, u"cmdesci"_s, u"Esci"_s);
        connect(esci, &QPushButton::clicked, this, &QDialog::accept);
        bottoni->addWidget(ricarica, 0, 0, 1, 2);
        bottoni->addWidget(reset, 1, 0);
        bottoni->addWidget(annulla, 1, 1);
        bottoni->addWidget(esci, 2, 0, 1, 2);
        resize(320, 480);
    } else {
        auto *stampa = new QPushButton(u"Stampa"_s, this);
        stampa->setObjectName(u"cmdStampa"_s);
        // Return in a QDialog presses an auto-default button, so without this the Return that ends
        // a number or a read could also start the print.
        stampa->setAutoDefault(false);
        connect(stampa, &QPushButton::clicked, this, &FrmControlloPL::cmdStampa_Click);
        bottoni->addWidget(stampa, 0, 0);
        // Set once, so a year typed on the desk lasts; the handheld gets its year in
        // changeEvent().
        m_campi[1]->setText(QString::number(QDate::currentDate().year()));
        resize(900, 600);
    }
    g->addLayout(bottoni, riga, 0, 1, 4);
    contapezze();
}

// Takes the label numbers 1 to 3, not slots, and so repeats the mapping made by lista in the
// constructor.
QLabel *FrmControlloPL::Label(int i) const
{
    return i == 3 ? m_conti[0] : m_conti[i];
}

void FrmControlloPL::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // ActivationChange comes when the window loses activation as well as when it gains it;
    // isActiveWindow() keeps only the gain. Each return to the form puts the cursor on the number,
    // and on the handheld sets the year to the current one.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (palmare())
            m_campi[1]->setText(QString::number(QDate::currentDate().year()));
        m_campi[0]->setFocus();
    }
}

void FrmControlloPL::contapezze()
{
    m_conti[0]->setText(m_controllo.testoResidue());
    m_conti[1]->setText(m_controllo.testoTrovate());
    m_conti[2]->setText(m_controllo.testoEstranee());
}

// The last row of selezione is selected after the refill, because clear() would drop a selection
// made before it. A null selezione selects nothing.
void FrmControlloPL::mostraListe(QListWidget *selezione)
{
    const std::pair<QListWidget *, const QStringList *> liste[] = {
        {m_residue, &m_controllo.residue}, {m_dentro, &m_controllo.dentro}, {m_fuori, &m_controllo.fuori}};
    for (const auto &[w, righe] : liste) {
        // Only a list whose rows changed is filled again, so the others keep
        // the row selected when it was added.
        QStringList mostrate;
        for (int i = 0; i < w->count(); ++i)
            mostrate << w->item(i)->text();
        if (mostrate != *righe) {
            w->clear();
            w->addItems(*righe);
        }
    }
    if (selezione && selezione->count())
        selezione->setCurrentRow(selezione->count() - 1);
}

void FrmControlloPL::cmdstard_Click()
{
    // The year is compared as typed: letters would find no list and say
    // only that it does not exist.
    if (!regional::readTypedYear(m_campi[1]->text(), 1, 9999)) {
        msgBox(regional::typedYearRefused(u"Anno"_s, 1, 9999), Buttons::Ok, Icon::Warning);
        m_campi[1]->setFocus();
        m_campi[1]->selectAll();
        return;
    }
    QString errore;
    // A failed load returns before numero and the lists on screen are touched.
    if (!m_controllo.carica(mainConnection(), m_campi[1]->text(), m_campi[0]->text(), &errore)) {
        erroreDb(u"Lettura del packing list non riuscita"_s, errore);
        return;
    }
    // The number of the list whose pieces the lists now hold: the reads,
    // the save file and the check sheet keep it, whatever is typed since.
    m_controllo.numero = m_campi[0]->text();
    mostraListe();
    contapezze();
    if (!m_controllo.residue.isEmpty()) {
        m_lettura->setFocus();
        return;
    }
    // An empty list would look like a check already finished: say that the
    // packing list named has no pieces, and leave the number to be mended.
    msgBox(u"Packing list "_s + m_campi[0]->text().trimmed() + u"/"_s + m_campi[1]->text().trimmed()
               + u" inesistente o senza pezze."_s,
           Buttons::Ok, Icon::Warning);
    m_campi[0]->setFocus();
    m_campi[0]->selectAll();
}

void FrmControlloPL::lettura(const QString &codice)
{
    // The handheld checks the code that the signal delivers; the desk ignores that argument and
    // checks what ultimoTesto() returns.
    const QString testo = palmare() ? codice : m_lettore->ultimoTesto();
    const EsitoControllo e = m_controllo.leggi(testo);
    if (palmare()) {
        for (const QString &s : suoniEsito(e))
            suona(s);
    }
    QListWidget *sel = nullptr;
    if (palmare())
        sel = e == EsitoControllo::Estranea ? m_fuori : (e == EsitoControllo::Riletta ? nullptr : m_dentro);
    mostraListe(sel);
    contapezze();
    // A change of the field may have saved already, but this save comes after leggi() and so holds
    // the outcome of this read.
    if (palmare())
        cmdsalva_Click();
}

void FrmControlloPL::cmdsalva_Click()
{
    QString errore;
    const bool ok = m_controllo.salva(percorsoSalvataggio, &errore);
    // Written at every change: the operator hears of a failing disk once,
    // not at every character.
    if (!ok && !m_salvataggioFallito)
        msgBox(u"Salvataggio delle letture non riuscito: "_s + errore, Buttons::Ok, Icon::Warning);
    // A good write clears the flag, so a run of failed, failed, good, failed shows two messages,
    // at the first and the last.
    m_salvataggioFallito = !ok;
}

void FrmControlloPL::cmdricarica_Click()
{
    QString errore;
    if (!m_controllo.ricarica(percorsoSalvataggio, &errore)) {
        msgBox(errore, Buttons::Ok, Icon::Information);
        return;
    }
    // Raised before the reading field is cleared, since its textChanged would otherwise write the
    // state just loaded back to the disk. It must drop again before the method ends, or later
    // changes of the field would no longer be saved.
    m_mostrando = true;
    m_campi[0]->setText(m_controllo.numero);
    mostraListe();
    contapezze();
    m_lettura->clear();
    m_mostrando = false;
    m_lettura->setFocus();
}

void FrmControlloPL::cmdannulla_Click()
{
    // Comes before the reading field is cleared: on the handheld, clearing a field that holds text
    // triggers a save, which then writes the emptied state and not the old reads.
    m_controllo.azzera();
    m_campi[0]->clear();
    mostraListe();
    m_lettura->clear();
    contapezze();
    m_campi[0]->setFocus();
}

void FrmControlloPL::cmdStampa_Click()
{
    std::unique_ptr<rpt::Report> layout = FormRegistry::instance().createLayout(u"ActControlloPL"_s);
    // The cast gives null both when no layout was created and when it is of another class, so one
    // test covers both. layout keeps the ownership, and riepilogo points into it only until the
    // method returns.
    auto *riepilogo = dynamic_cast<reports::ActControlloPL *>(layout.get());
    if (!riepilogo) {
        msgBox(u"Stampa non disponibile: ActControlloPL"_s, Buttons::Ok, Icon::Information);
        return;
    }
    riepilogo->riempi(m_controllo.numero, m_controllo.residue, m_controllo.dentro, m_controllo.fuori);
    const rpt::RunResult r = riepilogo->run();
    if (!r.ok) {
        msgBox(u"Stampa del riepilogo non riuscita: "_s + r.error, Buttons::Ok, Icon::Critical);
        return;
    }
    reports::launcherOutput().preview(riepilogo->document());
}

} // namespace tz::terminals::mobile
