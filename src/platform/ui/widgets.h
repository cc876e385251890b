#pragma once
// Small builders the forms share, so every form makes its controls alike.
#include <QPushButton>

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

} // namespace tz
