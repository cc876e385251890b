#pragma once
// The text of a workbook's XML parts, for the workbook's own files: how a
// text and a number are written into a part, how a part's bytes become
// text, how a relationship's target names an entry of the package and how
// a string item reads. Internal to src/platform/workbook.
//
// xmlEscape: "&", "<" and ">" always escaped, a quote only in an attribute;
//   a carriage return as "&#13;" (the reader would fold it into a line
//   feed), line feed and tab as character references in an attribute; the
//   characters XML 1.0 cannot carry are left out.
// numberXml: the shortest text that reads back as the same double, in the
//   "%g" form of that many significant digits ("0.1", "1e+05"); a value
//   that is not finite is written 0.
// attr: an attribute by its qualified name, empty when absent.
// fileName: a path as the messages show it (native separators).
// textOfPart: UTF-8, or UTF-16 after its byte-order mark; a UTF-8
//   byte-order mark is dropped.
// resolveTarget: relative to the folder of the part that names it, or from
//   the package root when it starts with "/"; back-slashes read as slashes.
// readStringItem: the text of <si> or <is> (the reader on its start tag),
//   its <t> elements joined, the phonetic runs left out.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace tz::workbook::detail {

QString xmlEscape(const QString &text, bool attribute);
// Whether XML 1.0 carries the character (xmlEscape leaves out the others).
inline bool xmlCarries(char16_t u)
{
    return (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r') && u != 0xFFFE && u != 0xFFFF;
}
QString numberXml(double v);
QString attr(const QXmlStreamAttributes &a, QStringView name);
QString fileName(const QString &path);
QString textOfPart(const QByteArray &data);
QString resolveTarget(const QString &baseDir, const QString &target);

struct Relationship {
    QString id;
    QString type;
    QString target;
};

// The relationships of a part's relationships entry, in their order.
QList<Relationship> readRelationships(const QByteArray &data);

QString readStringItem(QXmlStreamReader &r);

} // namespace tz::workbook::detail
