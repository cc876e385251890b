#pragma once
// What a report run produces: pages of drawn items in twips, each item
// tagged with its section and control. Preview, printer, PDF and
// spreadsheet paint or read this one document, so they cannot differ.
#include "platform/canvas/item.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tz::rpt {

struct Document {
    QString caption;      // title of the preview window
    QString documentName; // name of the printer job
    std::vector<draw::Page> pages;

    int pageCount() const { return int(pages.size()); }
};

// One stable line per item ("p1 Text 500,500 1000x200 Arial 10 b "..."
// [Detail.Field1]"), for golden tests and diagnosis.
QString dump(const Document &doc);
// The texts drawn by a control (all pages, in order), or by every control
// when the name is empty.
QStringList texts(const Document &doc, const QString &control = {});
// The texts of one page (1-based).
QStringList pageTexts(const Document &doc, int page);
// The items drawn by a control.
std::vector<const draw::Item *> itemsOf(const Document &doc, const QString &control);

} // namespace tz::rpt
