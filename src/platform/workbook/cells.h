#pragma once
// A sheet's rows and cells as the sheet keeps them between reading and
// saving: each as its element was read (written back unchanged when the
// program did not touch it) and, once touched, as the value and format the
// save writes. Internal to src/platform/workbook.
#include "platform/workbook/workbook.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tz::workbook {

struct Sheet::Cell {
    QString raw;         // the element as read; empty for a cell made here
    bool changed = false;
    QString style;       // "s" attribute
    QVariant value;      // as read, or as written
    bool hadRef = true;  // the element as read carried its "r"
    bool formula = false; // the cell as read held a formula
    // A formula shared down or across a range ("t" shared): the group's
    // index, and for the group's first cell, which alone holds the text,
    // that text.
    int shared = -1;
    bool sharedMaster = false;
    QString sharedFormula;
};

struct Sheet::Row {
    QString lead;        // white space before the element
    QString raw;         // the element as read; empty for a row made here
    bool hadRef = true;
    bool changed = false;
    QList<QPair<QString, QString>> attributes; // of the start tag, in order
    QMap<int, Cell> cells;
};

} // namespace tz::workbook
