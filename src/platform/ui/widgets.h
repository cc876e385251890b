#pragma once
// Small builders the forms share, so every form makes its controls alike.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

namespace tz {

// A named push button that Enter in a text box never presses by accident
// (forms are driven by keyboard; only an explicit default button takes Enter).
inline QPushButton *makeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

// The picture every form's search (or calendar) button shows, in the
// style of the widget that draws it.
inline QIcon searchPicture(const QWidget *w)
{
    return (w ? w->style() : QApplication::style())->standardIcon(QStyle::SP_FileDialogContentsView);
}

// The search (or calendar) button beside a field: the search picture and
// no caption, as every form shows it; the tool tip, when given, names what
// it looks up.
inline QPushButton *makeSearchButton(const QString &objectName, QWidget *parent, const QString &toolTip = {})
{
    QPushButton *b = makeButton(objectName, QString(), parent);
    b->setIcon(searchPicture(parent));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

// At most `caratteri` characters typed into `campo`: typing or pasting that
// would make a text grow beyond them is refused. Unlike setMaxLength, a
// longer text set by the program (a stored value wider than what may be
// typed here) is shown whole and can be shortened, never cut.
inline void limitaDigitazione(QLineEdit *campo, int caratteri)
{
    class Limite : public QValidator {
    public:
        Limite(QLineEdit *campo, int caratteri)
            : QValidator(campo), m_campo(campo), m_caratteri(caratteri), m_prima(campo->text())
        {
            // The text as it stood before a change: while a change is
            // validated the box already holds the new one.
            QObject::connect(campo, &QLineEdit::textChanged, this, [this](const QString &t) { m_prima = t; });
        }
        // A text the program sets is never refused: the box reads as not
        // modified while setText validates it. Refusing it would also leave
        // the box holding input taken as invalid, from which Qt no longer
        // undoes a refused keystroke, and typing would then pass the limit.
        State validate(QString &testo, int &) const override
        {
            return m_campo->isModified() && testo.size() > m_caratteri && testo.size() > m_prima.size() ? Invalid
                                                                                                       : Acceptable;
        }

    private:
        QLineEdit *m_campo;
        int m_caratteri;
        QString m_prima;
    };
    campo->setValidator(new Limite(campo, caratteri));
}

// For a list's event filter: `e`, a plain Down or Up arrow pressed in
// `lista` while no row is chosen, chooses its first row; true when it did
// (the key is then spent). Entering a list marks its first row current
// without choosing it, and an arrow from there would go on to the second
// row, so a command on the chosen row would take another than the first.
inline bool primaFrecciaSullaPrimaRiga(QListWidget *lista, const QEvent *e)
{
    if (e->type() != QEvent::KeyPress || lista->count() == 0 || !lista->selectedItems().isEmpty())
        return false;
    const auto *k = static_cast<const QKeyEvent *>(e);
    if ((k->key() != Qt::Key_Down && k->key() != Qt::Key_Up) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    lista->setCurrentRow(0);
    lista->item(0)->setSelected(true);
    return true;
}

} // namespace tz
