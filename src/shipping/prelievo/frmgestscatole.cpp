/*
 * Shows a combination of customer, article, design and colour with its box, and stores a new box
 * through salvaScatola. The argument string fills the fields, and m_letta keeps the box as it was
 * read, to be compared with the stored one when saving. A conflict renews m_letta and leaves the
 * dialog open; a success leaves the box in the ProprietaRitorno property and accepts.
 */
#include "frmgestscatole.h"
#include "scatole.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz::prelievo {

using namespace Qt::StringLiterals;

frmGestScatole::frmGestScatole(const QString &argomento, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmGestScatole"_s);
    setWindowTitle(u"Gestione scatole"_s);
    auto *griglia = new QGridLayout(this);
    // Captions, argument keys and lengths run in parallel by field index; the field captioned
    // "Variante" is read under the key "colore".
    const char16_t *etichette[] = {u"Cliente", u"Articolo", u"Disegno", u"Variante", u"Scatola"};
    const char16_t *chiavi[] = {u"cliente", u"articolo", u"disegno", u"colore", u"scatola"};
    const int larghezze[] = {25, 60, 25, 30, 20};
    for (int i = 0; i < 5; ++i) {
        griglia->addWidget(new QLabel(QString::fromUtf16(etichette[i]), this), i, 0);
        auto *t = new QLineEdit(this);
        t->setObjectName(u"txtcampo_%1"_s.arg(i));
        t->setMaxLength(larghezze[i]);
        t->setText(leggiArgomento(argomento, QString::fromUtf16(chiavi[i])));
        // Taken from the argument, not from the field, which cuts a text longer than 20
        // characters: the comparison needs the box as it was handed over.
        if (i == 4)
            m_letta = leggiArgomento(argomento, QString::fromUtf16(chiavi[i]));
        t->setMinimumWidth(i == 1 ? 420 : 260);
        // The combination comes from the work order: shown, not typed.
        if (i < 4) {
            t->setReadOnly(true);
            t->setFocusPolicy(Qt::NoFocus);
            QPalette p = t->palette();
            p.setColor(QPalette::Base, palette().color(QPalette::Window));
            t->setPalette(p);
        }
        txtcampo[size_t(i)] = t;
        griglia->addWidget(t, i, 1);
    }
    auto *bottoni = new QHBoxLayout;
    const char16_t *testi[] = {u"Conferma", u"Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(testi[i]), this);
        b->setObjectName(u"cmdConferma_%1"_s.arg(i));
        // In a QDialog, Enter in the box would otherwise press an auto-default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdConferma_Click(i); });
        cmdConferma[size_t(i)] = b;
        bottoni->addWidget(b);
    }
    griglia->addLayout(bottoni, 5, 0, 1, 2);
    auto *guardia = new GuardiaUscita(this, [this] { cmdConferma_Click(1); });
    // Follows the filling of the fields, so the loaded box counts as saved and only later typing
    // as a change.
    guardia->segui({txtcampo[4]});
    guardia->segnaSalvato();
    txtcampo[4]->setFocus();
}

// Index 0 stores and closes, 1 leaves without writing. Opened with "A" while another workstation
// has stored "B", typing "C" writes nothing at first and sets m_letta to "B"; a second
// confirmation stores "C" if "B" is still there.
void frmGestScatole::cmdConferma_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    const CombinazioneScatola c{txtcampo[0]->text(), txtcampo[1]->text(), txtcampo[2]->text(),
                                txtcampo[3]->text()};
    const QString scatola = txtcampo[4]->text();
    QString errore, attuale;
    bool cambiata = false;
    // Stored only over the box the work order showed: another
    // workstation's box stored since is told, not overwritten unseen.
    if (!salvaScatola(mainConnection(), c, scatola, m_letta, &errore, &cambiata, &attuale)) {
        if (cambiata) {
            // Confirming again stores the typed box over the one now seen.
            m_letta = attuale;
            msgBox(u"La scatola di questa combinazione è stata cambiata da un'altra postazione dopo che è stata "
                   "letta qui: nulla è stato salvato.\nOra è registrata: \""_s
                       + attuale + u"\".\nSul modulo resta il valore digitato: confermando di nuovo lo si salva."_s,
                   Buttons::Ok, Icon::Warning, windowTitle());
            return;
        }
        erroreDb(u"Errore nel salvataggio della scatola."_s, errore);
        return;
    }
    m_letta = scatola;
    if (GuardiaUscita *g = GuardiaUscita::di(this))
        g->segnaSalvato();
    // Set before accept(), because the opener goes on as soon as the dialog ends.
    setProperty(ProprietaRitorno, scatola);
    accept();
}

void registerFrmGestScatole()
{
    FormRegistry::instance().registerForm(u"frmGestScatole"_s,
                                          [](const QString &argomento) { return new frmGestScatole(argomento); });
}

} // namespace tz::prelievo
