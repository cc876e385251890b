/*
 * Shows a work order's test sheet as a grid of edit boxes and hands what is typed to EsitoProve,
 * which does the database work. Boxes are kept by index in m_caselle, and colonnaEsitoProve()
 * turns an index into the column name under which carica() delivers a value and valori() gives it
 * back. Enter in a box saves pending typing and moves the focus; "Conferma" saves through
 * conferma(), which also handles the sample colour, and closes. m_modificata records typing not
 * yet saved and decides whether Enter writes, Esc is ignored and closing asks.
 */
#include "frmeprove.h"

#include "core/argomentiform.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

FrmEProve::FrmEProve(const QString &argomento, QWidget *parent) : QDialog(parent), m_logica(mainConnection())
{
    setObjectName(u"frmEProve"_s);
    setWindowTitle(u"Esito prove"_s);
    // The work order by its key as stored: of one kept under both
    // spellings, the one with the blank has a sheet of its own.
    m_apertura.dispo = codiceDellaChiave(leggiArgomento(argomento, u"dispo"_s));
    m_apertura.ccolore = leggiArgomento(argomento, u"ccolore"_s).trimmed();
    m_apertura.cliente = leggiArgomento(argomento, u"cliente"_s);
    m_apertura.articolo = leggiArgomento(argomento, u"articolo"_s);

    auto nuova = [this](int indice, int lunghezza) {
        auto *e = new QLineEdit;
        e->setObjectName(u"txtFields_%1"_s.arg(indice));
        // A limit on the typing only: a stored value wider than the box
        // takes (the column holds more) shows whole and is kept whole.
        limitaDigitazione(e, lunghezza);
        e->installEventFilter(this);
        // textEdited fires for the user's typing only, so filling the boxes with setText() below
        // does not mark the sheet as modified.
        connect(e, &QLineEdit::textEdited, this, [this] { m_modificata = true; });
        m_caselle.insert(indice, e);
        return e;
    };

    auto *v = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    // Locked, yet kept in m_caselle like the others, so Enter on it moves on to box 1.
    QLineEdit *dispo = nuova(kEsitoDispo, 8);
    dispo->setReadOnly(true);
    m_ccolore = new QLineEdit(m_apertura.ccolore);
    m_ccolore->setObjectName(u"txtccolore"_s);
    m_ccolore->setMaxLength(10);
    connect(m_ccolore, &QLineEdit::textEdited, this, [this] { m_modificata = true; });
    QLineEdit *fatt = nuova(kEsitoFatturata, 10);
    testa->addWidget(new QLabel(u"Disposizione"_s));
    testa->addWidget(dispo);
    testa->addWidget(new QLabel(u"Colore\\variante a campione:"_s));
    testa->addWidget(m_ccolore);
    testa->addStretch(1);
    testa->addWidget(new QLabel(u"Fatturata"_s));
    testa->addWidget(fatt);
    v->addLayout(testa);

    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    const QList<RigaEsitoProve> &righe = righeEsitoProve();
    for (int r = 0; r < righe.size(); ++r) {
        const RigaEsitoProve &riga = righe[r];
        for (int c = 0; c < riga.didascalie.size(); ++c)
            if (!riga.didascalie[c].isEmpty())
                g->addWidget(new QLabel(riga.didascalie[c]), r, c);
        // Columns 0 and 1 hold the captions, so readings start at column 2. A row with primo 126
        // and passo -1 gets boxes 126, 125, 124, 123 and 122 from left to right.
        for (int k = 0; k < 5; ++k)
            g->addWidget(nuova(riga.primo + k * riga.passo, riga.lunghezza), r, 2 + k);
    }
    v->addLayout(g);

    auto *basso = new QHBoxLayout;
    auto *ok = new QPushButton(u"Conferma"_s);
    ok->setObjectName(u"cmdOK"_s);
    // An auto-default button would be clicked by an Enter that reaches the dialog, such as one
    // typed in the colour box, which has no event filter.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    basso->addStretch(1);
    basso->addWidget(ok);
    v->addLayout(basso);

    if (const auto letti = m_logica.carica(m_apertura.dispo)) {
        for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
            it.value()->setText(letti->value(colonnaEsitoProve(it.key())));
    } else {
        // A row that could not be read is never overwritten with empty boxes.
        ok->setEnabled(false);
        // Read-only boxes emit no textEdited, so m_modificata stays false and Enter moves the
        // focus without saving.
        for (QLineEdit *e : std::as_const(m_caselle))
            e->setReadOnly(true);
        m_ccolore->setReadOnly(true);
    }
    colora(nullptr);
}

// The work-order box is included, but scrivi() skips it and takes the key from m_apertura.dispo,
// since the box shows the number without blanks.
QHash<QString, QString> FrmEProve::valori() const
{
    QHash<QString, QString> out;
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        out.insert(colonnaEsitoProve(it.key()), it.value()->text());
    return out;
}

void FrmEProve::colora(QLineEdit *conFuoco)
{
    coloraCampi(m_caselle.values(), conFuoco, palette().color(QPalette::Base));
}

bool FrmEProve::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    // The explicit -1 is needed because key() otherwise returns 0 for an unknown box, which is the
    // work order's index.
    if (box && m_caselle.key(box, -1) >= 0) {
        if (e->type() == QEvent::FocusIn)
            colora(box);
        else if (e->type() == QEvent::FocusOut)
            colora(nullptr);
        else if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                invio(m_caselle.key(box));
                // Consumed here, so neither the box nor the dialog handles the same Enter again.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// From box 1 the focus goes to 6, from 96 in the last row up to 2, and at 100 it stays.
void FrmEProve::invio(int indice)
{
    if (m_modificata) {
        if (!m_logica.registra(m_apertura.dispo, valori()))
            return; // refused: the focus stays on the box
        m_modificata = false;
    }
    if (QLineEdit *dopo = m_caselle.value(casellaDopoInvio(indice)))
        dopo->setFocus();
}

bool FrmEProve::cmdOK_Click()
{
    if (!m_logica.conferma(m_apertura, valori(), m_ccolore->text()))
        return false;
    m_modificata = false;
    accept();
    return true;
}

void FrmEProve::keyPressEvent(QKeyEvent *e)
{
    // Esc never drops typed results: "Conferma", or closing the window, which asks.
    if (e->key() == Qt::Key_Escape && m_modificata)
        return;
    QDialog::keyPressEvent(e);
}

// Closing the window also arrives here through QDialog's close event; returning without the base
// call keeps the sheet open. "No" falls through and drops what was typed since the last save.
void FrmEProve::reject()
{
    if (m_modificata) {
        const Answer a = msgBox(u"Registrare le modifiche della scheda prove ?"_s, Buttons::YesNoCancel,
                                Icon::None, windowTitle());
        if (a == Answer::Cancel || (a == Answer::Yes && !cmdOK_Click()))
            return;
        if (a == Answer::Yes)
            return; // cmdOK_Click closed the sheet
    }
    QDialog::reject();
}

void registerEsitoProve()
{
    // The argument string carries dispo, ccolore, cliente and articolo, which the constructor
    // reads by name.
    FormRegistry::instance().registerForm(u"frmEProve"_s,
                                          [](const QString &a) -> QWidget * { return new FrmEProve(a); });
}

} // namespace tz::lab
