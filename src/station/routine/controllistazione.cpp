/*
 * Lets one routine run on forms that carry different controls, by throwing ErroreRoutine where
 * something it needs is missing. ControlliStazione looks a name up and hands out a Controllo, a
 * light handle on the registered object and on any state callbacks the host gave for it. Where a
 * callback exists for an operation the handle uses it; otherwise it casts the object to the Qt
 * class that fits. An object of the wrong class throws in some methods and in others does nothing
 * or gives a neutral value.
 */
#include "station/routine/controllistazione.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSlider>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

namespace tz {

Controllo::Controllo(QString nome, QObject *oggetto, std::shared_ptr<const StatoControllo> stato)
    : m_nome(std::move(nome))
    , m_oggetto(oggetto)
    , m_stato(std::move(stato))
{
}

// The QPointer turns null when Qt deletes the object, so a handle kept longer than its widget
// throws 424 instead of reaching freed memory.
QObject *Controllo::richiedi() const
{
    if (m_oggetto.isNull())
        throw ErroreRoutine{ErroreOggettoRichiesto, QStringLiteral("Object required (%1)").arg(m_nome)};
    return m_oggetto.data();
}

namespace {
// A timer or a menu action is present yet no widget, and fails here with the same 424 as an absent
// control.
QWidget *ctrlWidget(QObject *o, const QString &nome)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        return w;
    throw ErroreRoutine{ErroreOggettoRichiesto, QStringLiteral("Object required (%1)").arg(nome)};
}
} // namespace

QString Controllo::testo() const
{
    if (m_stato && m_stato->testo) {
        // Called only for its throw: the callback could still answer after the widget is gone.
        // Callbacks are tested one by one, so a state with only testo reads from the host and
        // writes to the widget.
        richiedi();
        return m_stato->testo();
    }
    QObject *o = richiedi();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    // Tested last, because line edits, buttons and labels are QWidgets too and would otherwise
    // give their window title.
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->windowTitle();
    return {};
}

void Controllo::impostaTesto(const QString &t)
{
    if (m_stato && m_stato->impostaTesto) {
        richiedi();
        return m_stato->impostaTesto(t);
    }
    QObject *o = richiedi();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        e->setText(t);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(t);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(t);
}

bool Controllo::visibile() const
{
    if (m_stato && m_stato->visibile) {
        richiedi();
        return m_stato->visibile();
    }
    QObject *o = richiedi();
    // A QAction is not a QWidget, so it must be caught before ctrlWidget() would throw on it.
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isVisible();
    // isVisible() would be false for every control of a window not yet shown; isHidden() on a
    // child tells only whether it was itself hidden.
    return !ctrlWidget(o, m_nome)->isHidden();
}

void Controllo::mostra(bool si)
{
    if (m_stato && m_stato->mostra) {
        richiedi();
        return m_stato->mostra(si);
    }
    QObject *o = richiedi();
    if (auto *a = qobject_cast<QAction *>(o))
        a->setVisible(si);
    else
        ctrlWidget(o, m_nome)->setVisible(si);
}

bool Controllo::abilitato() const
{
    if (m_stato && m_stato->abilitato) {
        richiedi();
        return m_stato->abilitato();
    }
    QObject *o = richiedi();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    // Qt also counts the parents here: after abilita(true) this still gives false while a parent
    // is disabled.
    return ctrlWidget(o, m_nome)->isEnabled();
}

void Controllo::abilita(bool si)
{
    if (m_stato && m_stato->abilita) {
        richiedi();
        return m_stato->abilita(si);
    }
    QObject *o = richiedi();
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(si);
    else
        ctrlWidget(o, m_nome)->setEnabled(si);
}
void Controllo::fuoco() { ctrlWidget(richiedi(), m_nome)->setFocus(); }

bool Controllo::spuntato() const
{
    if (m_stato && m_stato->spuntato) {
        richiedi();
        return m_stato->spuntato();
    }
    auto *c = qobject_cast<QAbstractButton *>(richiedi());
    return c && c->isChecked();
}

void Controllo::spunta(bool si)
{
    if (m_stato && m_stato->spunta) {
        richiedi();
        return m_stato->spunta(si);
    }
    // setChecked() emits toggled() when the tick changes but never clicked(), so slots bound to
    // the click do not run.
    if (auto *c = qobject_cast<QAbstractButton *>(richiedi()))
        c->setChecked(si);
}

void Controllo::svuota()
{
    QObject *o = richiedi();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        e->clear();
    else if (auto *l = qobject_cast<QListWidget *>(o))
        l->clear();
}

int Controllo::righe() const
{
    QObject *o = richiedi();
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->count();
    auto *l = qobject_cast<QListWidget *>(o);
    return l ? l->count() : 0;
}

QString Controllo::riga(int i) const
{
    auto *l = qobject_cast<QListWidget *>(richiedi());
    // With 3 rows, 0 to 2 pass and 3 throws. The test must come first, since item() returns null
    // outside the range. A combo box throws as well, as only a QListWidget is read here.
    if (!l || i < 0 || i >= l->count())
        throw ErroreRoutine{381, QStringLiteral("Invalid property array index (%1)").arg(m_nome)};
    return l->item(i)->text();
}

void Controllo::aggiungiRiga(const QString &t)
{
    if (auto *l = qobject_cast<QListWidget *>(richiedi()))
        l->addItem(t);
}

void Controllo::impostaRiga(int i, const QString &t)
{
    auto *l = qobject_cast<QListWidget *>(richiedi());
    if (!l || i < 0 || i >= l->count())
        throw ErroreRoutine{381, QStringLiteral("Invalid property array index (%1)").arg(m_nome)};
    l->item(i)->setText(t);
}

void Controllo::togliRiga(int i)
{
    auto *l = qobject_cast<QListWidget *>(richiedi());
    if (!l || i < 0 || i >= l->count())
        throw ErroreRoutine{381, QStringLiteral("Invalid property array index (%1)").arg(m_nome)};
    // takeItem() hands the item over to the caller, who must delete it. The rows below move up by
    // one, so a loop that removes several goes from the last.
    delete l->takeItem(i);
}

int Controllo::rigaCorrente() const
{
    QObject *o = richiedi();
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->currentIndex();
    auto *l = qobject_cast<QListWidget *>(o);
    // -1 means no current row, and is also the answer for an object that is no list.
    return l ? l->currentRow() : -1;
}

void Controllo::avvia()
{
    if (auto *t = qobject_cast<QTimer *>(richiedi()))
        t->start();
}

void Controllo::ferma()
{
    if (auto *t = qobject_cast<QTimer *>(richiedi()))
        t->stop();
}

bool Controllo::attivo() const
{
    auto *t = qobject_cast<QTimer *>(richiedi());
    return t && t->isActive();
}

void Controllo::impostaCursore(int massimo, int posizione)
{
    if (auto *c = qobject_cast<QAbstractSlider *>(richiedi())) {
        // The maximum goes first because a slider clamps its value to its range: going from a
        // maximum of 100 to 500 with position 300, the value set first would stop at 100.
        c->setMaximum(massimo);
        c->setValue(posizione);
    }
}

int Controllo::massimo() const
{
    auto *c = qobject_cast<QAbstractSlider *>(richiedi());
    return c ? c->maximum() : 0;
}

int Controllo::posizione() const
{
    auto *c = qobject_cast<QAbstractSlider *>(richiedi());
    return c ? c->value() : 0;
}

void Controllo::blocca(bool si)
{
    if (auto *e = qobject_cast<QLineEdit *>(richiedi()))
        e->setReadOnly(si);
}

void Controllo::colora(const QColor &fondo)
{
    QWidget *w = ctrlWidget(richiedi(), m_nome);
    // The palette is copied and set back with one role changed, so the other colours stay as they
    // were.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fondo);
    w->setPalette(p);
}

Controllo ControlliStazione::operator[](const QString &nome) const
{
    const QPointer<QObject> o = m_controlli.value(nome);
    // A name never registered and an object since deleted both give an absent handle, which keeps
    // the name for its error text.
    return o ? Controllo(nome, o.data(), m_stati.value(nome)) : Controllo(nome, nullptr);
}

void ControlliStazione::campiPresenti(QList<int> indici)
{
    // An empty list leaves a form with no fields at all, unlike never calling this, which leaves
    // every index allowed.
    m_campi = QSet<int>(indici.begin(), indici.end());
}

void ControlliStazione::richiediCampo(int i) const
{
    if (!haCampo(i))
        throw ErroreRoutine{ErroreIndiceCampo, QStringLiteral("Control array element '%1' doesn't exist").arg(i)};
}

std::optional<int> ControlliStazione::numeroCampi() const
{
    if (!m_campi)
        return std::nullopt;
    // Counts distinct indices: 0, 1, 1 gives 2.
    return int(m_campi->size());
}

DatoControllo *ControlliStazione::dato(const QString &nome)
{
    // The pointer leads into the hash itself, so it must not be kept across a later
    // registraDato(), which may move the entries.
    auto it = m_dati.find(nome);
    return it == m_dati.end() ? nullptr : &it.value();
}

DatoControllo &ControlliStazione::interroga(const QString &nome, const QString &tabella)
{
    DatoControllo *d = dato(nome);
    if (!d)
        throw ErroreRoutine{ErroreOggettoRichiesto, QStringLiteral("Object required (%1)").arg(nome)};
    // Only the table name changes; the record of the earlier query stays until the caller assigns
    // riga.
    d->tabella = tabella;
    return *d;
}

const DatoControllo *ControlliStazione::dato(const QString &nome) const
{
    auto it = m_dati.find(nome);
    return it == m_dati.end() ? nullptr : &it.value();
}

// The checks run in a fixed order, and the number tells which failed: 424 for no such data
// control, 91 for one without a table, 3265 for another table. Table names match in any case.
void ControlliStazione::richiediDato(const QString &nome, const QString &tabella) const
{
    const DatoControllo *d = dato(nome);
    if (!d)
        throw ErroreRoutine{ErroreOggettoRichiesto, QStringLiteral("Object required (%1)").arg(nome)};
    if (d->tabella.isEmpty())
        throw ErroreRoutine{ErroreOggettoNonImpostato, QStringLiteral("Object variable not set (%1)").arg(nome)};
    if (d->tabella.compare(tabella, Qt::CaseInsensitive) != 0)
        throw ErroreRoutine{ErroreColonnaAssente,
                            QStringLiteral("Item not found in this collection (%1 holds %2)").arg(nome, d->tabella)};
}

DbValue ControlliStazione::colonna(const QString &nome, const QString &tabella, const QString &col) const
{
    richiediDato(nome, tabella);
    const DatoControllo *d = dato(nome);
    if (!d->riga)
        throw ErroreRoutine{3021, QStringLiteral("No current record (%1)").arg(nome)};
    // The hash tells upper from lower case, so the name is searched by a scan. Of two keys
    // differing only in case either could be met first, which is why TagliaPezza erases the other
    // spellings before it inserts a column.
    for (auto it = d->riga->cbegin(); it != d->riga->cend(); ++it)
        if (it.key().compare(col, Qt::CaseInsensitive) == 0)
            return it.value();
    throw ErroreRoutine{ErroreColonnaAssente, QStringLiteral("Item not found in this collection (%1)").arg(col)};
}

QList<Controllo> ControlliStazione::gruppo(const QString &nome) const
{
    QList<Controllo> r;
    // The bracket is part of the prefix, so a longer name that merely begins alike stays out of
    // the group.
    const QString prefisso = nome + u'(';
    // Entries whose object was deleted are passed over. A QHash has no order, so the position in
    // the result says nothing about the button's index.
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it)
        if (it.value() && (it.key() == nome || it.key().startsWith(prefisso)))
            r.append(Controllo(it.key(), it.value().data()));
    if (r.isEmpty())
        throw ErroreRoutine{ErroreOggettoRichiesto, QStringLiteral("Object required (%1)").arg(nome)};
    return r;
}

void ControlliStazione::richiediLettore() const
{
    // With no lettore callback set the reader counts as present, so this throws only where a
    // host's callback answers false.
    if (!haLettore())
        throw ErroreRoutine{ErroreOggettoNonImpostato, QStringLiteral("Object required (CM78)")};
}

} // namespace tz
