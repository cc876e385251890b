#pragma once
// Small builders the forms share, so every form makes its controls alike.
#include <QApplication>
#include <QPushButton>
#include <QStyle>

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

} // namespace tz
