/*
 * Gives simplified forms their numbered input fields, the reading and saving of those fields'
 * texts in tarnobasic.ini, and a few label helpers. CampiNumerati maps a number to a line edit or
 * a plain text box, and reading, writing, colouring and saving all go through that map, so a field
 * must be added before anything else can reach it. Its event filter turns focus changes into a
 * repaint and passes key presses to the freccia callback. The free functions keep no state: they
 * build the file's keys, step the metres by arrow key, compose label numbers and word the message
 * for a refused save.
 */
#include "campisemplificati.h"

#include "core/settings.h"
#include "labels/labeloutput.h"
#include "platform/devices/testo.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/colorecampi.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace tz::semplificate {

// Returns true only when the label was printed. On false, errore, which may be null, receives the
// reason, and unreadable font names end the run before anything is drawn.
bool stampaSuStampanteCorrente(const DisegnoEtichetta &disegna, const QString &nomeLavoro, QString *errore)
{
    labels::LabelOutput uscita = labels::LabelOutput::perStazione(QString(), nomeLavoro);
    // Fields in a barcode font print as bars, as at the inspection station;
    // names that cannot be read would print them as their characters.
    bool barreIlleggibili = false;
    const labels::BarcodeFontMap barre = labels::BarcodeFontMap::site(&barreIlleggibili);
    if (barreIlleggibili) {
        if (errore)
            *errore = labels::LabelOutput::messaggioZeriradIlleggibile();
        return false;
    }
    // The output is given the address of the local map, so barre has to stay alive until esegui
    // returns.
    uscita.setBarcodeFonts(&barre);
    if (uscita.esegui(disegna))
        return true;
    if (errore)
        *errore = uscita.errore();
    return false;
}

QString percorsoTarnoBasic()
{
    return programFile(QStringLiteral("tarnobasic.ini"));
}

QString chiaveCampo(int numero)
{
    return QStringLiteral("Campo") + QString::number(numero);
}

// nullopt means only that the file could not be read. A missing, non-numeric or negative layout
// falls back to 1, while 0 is accepted as it is.
std::optional<int> layoutEtichettaBasic()
{
    bool illeggibile = false;
    const ProfileFile::Parsed basic = LeggiIniTutto(percorsoTarnoBasic(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    bool ok = false;
    const int n = basic.value(QStringLiteral("Etichetta"), QStringLiteral("Layout")).trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 1;
}

// nullopt tells the caller that the key is not an arrow and the metres stay as they are. No lower
// bound is applied: Left on 0 gives -1.
std::optional<QString> metriDaFreccia(int tasto, const QString &aggiunti)
{
    Amount passo;
    switch (tasto) {
    case Qt::Key_Right:
        passo = Amount(1);
        break;
    case Qt::Key_Left:
        passo = Amount(-1);
        break;
    case Qt::Key_Up:
        // fromRaw takes Amount's internal units, unlike the whole steps of Right and Left.
        passo = Amount::fromRaw(100);
        break;
    case Qt::Key_Down:
        passo = Amount::fromRaw(-100);
        break;
    default:
        return std::nullopt;
    }
    return devices::testoSemplice(devices::valoreOZero(aggiunti) + passo);
}

QString parteDispoEtichetta(const QString &dispo)
{
    const QString d = dispo.trimmed();
    // Guards the mid(2) below, which drops the first two characters. A shorter number yields no
    // prefix, so numeroEtichetta then returns the progressivo alone.
    if (d.size() < 2)
        return {};
    return regional::numberText(regional::leadingNumber(d.mid(2))) + QStringLiteral(" - ");
}

QString numeroEtichetta(const QString &dispo, const QString &progressivo)
{
    return parteDispoEtichetta(dispo) + progressivo.trimmed();
}

QString messaggioNonSalvati(const TestiNonSalvati &n)
{
    if (n.isEmpty())
        return {};
    // Unstorable characters are reported ahead of the plain list of keys, because they tell the
    // operator what to correct. With two fields the join reads "del campo 3 («x»), del campo 5
    // («y»)".
    if (!n.caratteri.isEmpty())
        return QStringLiteral("Impossibile salvare in %1 i testi dei campi, nessuno è stato salvato: il file non può "
                              "contenere i caratteri del %2")
            .arg(percorsoTarnoBasic(), n.caratteri.join(QStringLiteral(", del ")));
    return QStringLiteral("Impossibile salvare in %1 i campi: %2")
        .arg(percorsoTarnoBasic(), n.chiavi.join(QStringLiteral(", ")));
}

CampiNumerati::CampiNumerati(int primo, int ultimo, QObject *parent)
    : QObject(parent)
    , m_primo(primo)
    , m_ultimo(ultimo)
{
}

void CampiNumerati::aggiungi(int numero, QWidget *campo)
{
    // Adding a number again replaces its entry, but the earlier widget keeps the event filter and
    // numeroDi then gives -1 for it.
    m_campi[numero] = campo;
    campo->setObjectName(QStringLiteral("txtCampo_%1").arg(numero));
    // Every field takes the arrows and repaints the handled ones; only the
    // handled ones change colour and are kept in tarnobasic.ini.
    campo->installEventFilter(this);
}

QWidget *CampiNumerati::campo(int numero) const
{
    const auto it = m_campi.find(numero);
    return it == m_campi.end() ? nullptr : it->second;
}

// A number without a field, or a widget of another kind, reads as an empty string; imposta answers
// false for the same cases.
QString CampiNumerati::testo(int numero) const
{
    QWidget *w = campo(numero);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

bool CampiNumerati::imposta(int numero, const QString &t)
{
    QWidget *w = campo(numero);
    if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->setText(t);
        return true;
    }
    if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(t);
        return true;
    }
    return false;
}

QList<int> CampiNumerati::numeri() const
{
    QList<int> r;
    for (const auto &[n, w] : m_campi)
        r.append(n);
    return r;
}

QHash<int, QString> CampiNumerati::testi() const
{
    QHash<int, QString> r;
    for (const auto &[n, w] : m_campi)
        r.insert(n, testo(n));
    return r;
}

void CampiNumerati::colora(int attivo)
{
    // Taken from the application palette, since a field's own palette may still hold the colour of
    // an earlier pass.
    const QColor finestra = QApplication::palette().color(QPalette::Base);
    for (const auto &[n, w] : m_campi) {
        if (!gestito(n))
            continue;
        bool solaLettura = false;
        if (auto *l = qobject_cast<QLineEdit *>(w))
            solaLettura = l->isReadOnly();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            solaLettura = p->isReadOnly();
        QPalette pal = w->palette();
        // Read-only wins over the focus: a locked field keeps its locked colour even while the
        // caret is in it.
        pal.setColor(QPalette::Base, solaLettura ? ColoreBloccato : n == attivo ? ColoreFuoco : finestra);
        w->setPalette(pal);
    }
}

// Call it once, after the fields are added: a second call would connect each box again. Line edits
// are cut at once, a box only at its next change.
void CampiNumerati::limitaTesti(int massimo)
{
    for (const auto &[n, w] : m_campi) {
        if (auto *l = qobject_cast<QLineEdit *>(w)) {
            l->setMaxLength(massimo);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            // A box has no length of its own: what goes past it is taken
            // away as it comes, typed or pasted.
            connect(p, &QPlainTextEdit::textChanged, this, [p, massimo] {
                // characterCount includes the document's closing paragraph separator, hence the
                // -1. With massimo 10 and 12 characters pasted, the count is 13, 12 exceeds 10,
                // and the last 2 go. The removal fires textChanged again, and that nested call
                // returns here.
                if (p->document()->characterCount() - 1 <= massimo)
                    return;
                QTextCursor c(p->document());
                c.setPosition(massimo);
                c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            });
        }
    }
}

void CampiNumerati::caricaTesti(const ProfileFile::Parsed &tarnoBasic, const QList<int> &numeri)
{
    for (int n : numeri)
        if (gestito(n))
            imposta(n, tarnoBasic.value(QStringLiteral("Dati"), chiaveCampo(n)));
}

// An empty result means success. The details are gathered before the write and handed back only if
// it fails: chiavi names every handled field, campi and caratteri only those with unstorable text.
TestiNonSalvati CampiNumerati::scriviTesti() const
{
    // One rewrite of the file for every field: the texts are one save,
    // kept whole or refused whole (a close failing halfway left some fields
    // new and some old), and the close waits on one sync, not one a field.
    QList<ProfileFile::Entry> voci;
    TestiNonSalvati r;
    for (const auto &[n, w] : m_campi) {
        if (!gestito(n))
            continue;
        const QString t = testo(n);
        voci.append({QStringLiteral("Dati"), chiaveCampo(n), t});
        r.chiavi.append(chiaveCampo(n));
        // The file refuses the whole save for one such character: the
        // fields that hold one, and which, are said.
        if (ProfileFile::storableValue(t))
            continue;
        QStringList caratteri;
        for (qsizetype i = 0; i < t.size(); ++i) {
            // A surrogate pair is tested and shown as one character; half of it would be
            // unreadable in the message. The loop then skips the second unit.
            const qsizetype lunghezza = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
            const QString c = t.mid(i, lunghezza);
            i += lunghezza - 1;
            const QString detto = QStringLiteral("«%1»").arg(c);
            if (!ProfileFile::storableValue(c) && !caratteri.contains(detto))
                caratteri.append(detto);
        }
        r.campi.append(n);
        r.caratteri.append(QStringLiteral("campo %1 (%2)").arg(n).arg(caratteri.join(QStringLiteral(", "))));
    }
    // With no handled field there is nothing to write, and the file is left untouched.
    if (voci.isEmpty() || ScriviIni(percorsoTarnoBasic(), voci))
        return {};
    return r;
}

// Gives -1 for an object that is not in the map, the same value colora receives when no field has
// the focus.
int CampiNumerati::numeroDi(QObject *o) const
{
    for (const auto &[n, w] : m_campi)
        if (w == o)
            return n;
    return -1;
}

// Watches without consuming: the base class result lets each event go on to the field. Every key
// reaches freccia, not just arrows, so its receiver must pick them out.
bool CampiNumerati::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        colora(numeroDi(o));
        break;
    case QEvent::FocusOut:
        colora(-1);
        break;
    case QEvent::KeyPress:
        // The correction first; the key then moves the caret as usual.
        if (freccia)
            freccia(static_cast<QKeyEvent *>(e)->key());
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

} // namespace tz::semplificate
