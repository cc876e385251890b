/*
 * Shows the handheld's main menu and the form that moves pieces between crates. Each menu button
 * keeps a form name and a mode; a click hands both to the form registry, fits the resulting form
 * over the menu and passes it to mostraModale, which blocks and then deletes it. The crate form
 * collects two codes with Enter, asks for confirmation and calls spostaCassa on the main
 * connection.
 */
#include "terminals/mobile/frmmobile.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/porte.h"
#include "platform/ui/prompt.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/mobile/pezzepalmare.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

FrmMobile::FrmMobile(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMobile"_s);
    setWindowTitle(u"TarnoZT Mobile"_s);
    // Constructing the layout with this dialog as parent installs it, which is what makes the cast
    // of layout() further down valid.
    new QGridLayout(this);
    // The first two buttons open the same form and differ only in the mode they pass, as do the
    // two frmbagni buttons. The order of these calls is also the order on screen.
    aggiungi(u"Command1"_s, u"MINI PL"_s, u"frmMobilePLcrea"_s, u"MINI"_s);
    aggiungi(u"cmdCreaPL"_s, u"CREA PL"_s, u"frmMobilePLcrea"_s, u"NO"_s);
    aggiungi(u"cmdInfoCli"_s, u"INFO CLIENTE"_s, u"frmMobileCLI"_s, {});
    aggiungi(u"cmdBolle"_s, u"EVADI BOLLA"_s, u"frmMobileBOLLA"_s, {});
    aggiungi(u"cmdEvadi"_s, u"SPOSTA CASSE"_s, u"frmMobileCASSA"_s, {});
    aggiungi(u"frmbagni_1"_s, u"GESTIONE CASSE"_s, u"frmMobileBAGNO"_s, u"cassa"_s);
    aggiungi(u"frmbagni_0"_s, u"GESTIONE BAGNI"_s, u"frmMobileBAGNO"_s, u"bagno"_s);
    aggiungi(u"cmdstabilita"_s, u"STABILITA'"_s, u"frmMobileSTABI"_s, {});
    aggiungi(u"cmdControlloPKL"_s, u"CONTROLLO PACKING"_s, u"frmMobilePL"_s, {});
    aggiungi(u"cmdInfoPezze"_s, u"INFO PEZZE"_s, u"frmMobileINFO"_s, {});
    auto *fine = bottonePalmare(this, u"cmdEnd"_s, u"USCITA"_s);
    connect(fine, &QPushButton::clicked, this, &FrmMobile::cmdEnd_Click);
    m_bottoni << fine;
    auto *g = static_cast<QGridLayout *>(layout());
    // Two buttons per row, filled left to right: the exit button, added last at index 10, lands in
    // row 5, column 0.
    for (int i = 0; i < m_bottoni.size(); ++i)
        g->addWidget(m_bottoni[i], i / 2, i % 2);
    resize(320, 480);
}

void FrmMobile::aggiungi(const QString &nome, const QString &testo, const QString &form, const QString &modo)
{
    auto *b = bottonePalmare(this, nome, testo);
    impostaPorta(b, form);
    // Form and mode are captured by value because the references passed in are gone by the time of
    // a click.
    connect(b, &QPushButton::clicked, this, [this, form, modo] {
        // When the registry returns null the click does nothing. Otherwise the form grows to the
        // menu's size in each dimension but never shrinks: 400x300 over a 320x480 menu becomes
        // 400x480.
        if (QWidget *w = FormRegistry::instance().create(form, modo)) {
            // The handheld's screen is the menu's: a form drawn smaller
            // would leave the menu's buttons half visible beneath it.
            w->resize(w->size().expandedTo(size()));
            w->move(pos());
            mostraModale(w);
        }
    });
    m_bottoni << b;
}

QPushButton *FrmMobile::bottone(const QString &nome) const
{
    return findChild<QPushButton *>(nome);
}

// Only answer 0 closes the menu; closing the question with Esc counts as "NO" and leaves it open.
void FrmMobile::cmdEnd_Click()
{
    if (FrmMOBILESiNo::Ritorno(u"Sei sicuro di voler uscire dal programma?"_s, u"SI"_s, u"NO"_s) == 0)
        accept();
}

FrmMobileCASSA::FrmMobileCASSA(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmMobileCASSA"_s);
    setWindowTitle(u"Sposta casse"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"trasferisci"_s, this));
    l->addWidget(new QLabel(u"da cassa:"_s, this));
    m_da = campoPalmare(this, u"txtcassada"_s);
    l->addWidget(m_da);
    l->addWidget(new QLabel(u"a cassa:"_s, this));
    m_a = campoPalmare(this, u"txtcassaa"_s);
    l->addWidget(m_a);
    auto *esci = bottonePalmare(this, u"cmdesci"_s, u"Esci"_s);
    l->addWidget(esci);
    l->addStretch();
    // Leaves without moving anything, whatever the fields hold.
    connect(esci, &QPushButton::clicked, this, &QDialog::accept);
    // The crate codes are read with Enter: the origin passes to the
    // destination, the destination starts the move.
    connect(m_da, &QLineEdit::returnPressed, m_a, [this] { m_a->setFocus(); });
    connect(m_a, &QLineEdit::returnPressed, this, &FrmMobileCASSA::sposta);
    resize(320, 300);
}

// Runs on Enter in the destination field. The origin is checked only here, so an empty one gets
// the message and the destination typed so far stays.
void FrmMobileCASSA::sposta()
{
    const QString da = m_da->text().trimmed();
    const QString a = m_a->text().trimmed();
    if (da.isEmpty()) {
        msgBox(u"La cassa di origine non può essere vuota"_s);
        return;
    }
    // An empty destination is accepted and changes the request: the question then asks to treat
    // the origin's pieces as fulfilled instead of reassigning them.
    const QString domanda = a.isEmpty() ? u"Considero evase tutte le pezze della cassa di origine?"_s
                                        : u"Assegno tutte le pezze della cassa di origine a quella di destinazione?"_s;
    if (chiediSiNo(domanda)) {
        const EsitoModifica e = spostaCassa(mainConnection(), da, a);
        if (!e.ok) {
            // Nothing moved: the fields keep the crates for another try.
            erroreDb(u"Spostamento delle pezze non riuscito"_s, e.errore);
            return;
        }
    }
    // Reached after a successful move and also after a "NO", so a declined move has to be entered
    // again from the origin.
    m_da->clear();
    m_a->clear();
    m_da->setFocus();
}

} // namespace tz::terminals::mobile
