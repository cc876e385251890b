#pragma once
// Small builders the forms share, so every form makes its controls alike.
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

// The search button beside a field: the search picture and no caption, no
// wider than the picture.
inline QPushButton *makeSearchButton(const QString &objectName, QWidget *parent)
{
    QPushButton *b = makeButton(objectName, QString(), parent);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFixedWidth(b->iconSize().width() + 16);
    return b;
}

} // namespace tz
