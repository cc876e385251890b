#pragma once
// Values picked out of XML text one line at a time, as the work-order
// importers read their files: the element is found by the literal text of
// its opening and closing tags (an opening tag with attributes is not the
// element), and the value between them is then read as XML character data,
// so entity and character references come back decoded. The value is read
// with no document type and no external entity; a value that is not plain
// character data (nested markup, an undefined entity) comes back as it
// stands. Blanks (spaces only) are trimmed at both ends.
#include <QString>

namespace tz {

// The content of the first <name>...</name>; without its own closing tag,
// up to the first "</" of the text, or the next 999 characters when there
// is none. Empty when the opening tag is missing or a closing tag stands
// before the content.
QString TagXml(const QString &name, const QString &text);
// From <opening> up to </closing>, or the next 999 characters when that
// closing tag is missing (no stop at another closing tag).
QString TagXmlDa(const QString &opening, const QString &closing, const QString &text);
// Whether `sought` occurs in `text` (exact, case counts); an empty `sought`
// is found in any text that is not empty.
bool ContieneTesto(const QString &sought, const QString &text);

} // namespace tz
