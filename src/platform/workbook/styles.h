#pragma once
// The styles part of a workbook as far as cell formats go: its fonts,
// fills and cell formats, each list kept as its items' own XML, so an item
// the program adds is appended once (indexOf finds an equal one first) and
// everything it does not change is written back as it stood. load() is
// false when the part does not read or lacks one of the three lists or any
// cell format; xml() gives the part with the changed lists rewritten (their
// "count" set). Internal to src/platform/workbook.
#include "platform/workbook/workbook.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace tz::workbook {

using namespace Qt::StringLiterals;

// The three lists of the styles part a cell format is made of: fonts,
// fills and the cell formats (cellXfs), each kept as the items' own XML so
// what the program does not change is written back as it stood.
struct Workbook::Styles {
    struct List {
        QString name;    // "fonts", "fills", "cellXfs"
        int start = -1;  // the list element within the part
        int end = -1;
        QString open;    // its start tag
        QString close;   // its end tag
        QStringList items;
        QString prefix;  // namespace prefix ("" or "x:")
        bool changed = false;

        // The item's index, added when no equal item is there.
        int indexOf(const QString &item)
        {
            const int i = int(items.indexOf(item));
            if (i >= 0)
                return i;
            items.append(item);
            changed = true;
            return int(items.size()) - 1;
        }
        QString text() const
        {
            static const QRegularExpression countRe(uR"re(\scount="[^"]*")re"_s);
            QString o = open;
            const QString count = u" count=\""_s + QString::number(items.size()) + u'"';
            if (o.contains(countRe))
                o.replace(countRe, count);
            else
                o.insert(o.indexOf(name) + name.size(), count);
            return o + items.join(QString()) + close;
        }
    };
    QString source;
    List lists[3];
    bool modified = false;

    List &fonts() { return lists[0]; }
    List &fills() { return lists[1]; }
    List &xfs() { return lists[2]; }

    bool load(const QString &xml)
    {
        source = xml;
        lists[0].name = u"fonts"_s;
        lists[1].name = u"fills"_s;
        lists[2].name = u"cellXfs"_s;
        QXmlStreamReader r(xml);
        qint64 prev = 0;
        int depth = 0;
        List *in = nullptr;
        int itemStart = -1;
        while (!r.atEnd()) {
            const auto tok = r.readNext();
            const qint64 here = r.characterOffset();
            if (tok == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 2) {
                    for (List &l : lists)
                        if (r.name() == l.name) {
                            in = &l;
                            l.start = int(prev);
                            l.open = xml.mid(int(prev), int(here - prev));
                            l.prefix = r.prefix().isEmpty() ? QString() : r.prefix().toString() + u':';
                        }
                } else if (depth == 3 && in) {
                    itemStart = int(prev);
                }
            } else if (tok == QXmlStreamReader::EndElement) {
                if (depth == 3 && in && itemStart >= 0) {
                    in->items.append(xml.mid(itemStart, int(here - itemStart)));
                    itemStart = -1;
                } else if (depth == 2 && in) {
                    in->close = xml.mid(int(prev), int(here - prev));
                    in->end = int(here);
                    if (in->close.isEmpty()) { // an empty list written as <fonts/>
                        in->open.chop(2);
                        in->open = in->open.trimmed() + u'>';
                        in->close = u"</"_s + in->prefix + in->name + u'>';
                    }
                    in = nullptr;
                }
                --depth;
            }
            prev = here;
        }
        if (r.hasError())
            return false;
        for (const List &l : lists)
            if (l.start < 0)
                return false;
        return !lists[2].items.isEmpty();
    }
    QString xml() const
    {
        // From the last list to the first, so the offsets before stay right.
        QString out = source;
        int order[3] = {0, 1, 2};
        std::sort(std::begin(order), std::end(order), [this](int a, int b) { return lists[a].start > lists[b].start; });
        for (int i : order)
            if (lists[i].changed)
                out = out.left(lists[i].start) + lists[i].text() + out.mid(lists[i].end);
        return out;
    }
};

} // namespace tz::workbook
