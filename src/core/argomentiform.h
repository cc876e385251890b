#pragma once
// What one form hands another through the form registry. A form receives
// one text (FormRegistry::create's argument); a form that needs several
// values reads them from that text as named pairs, "chiave=valore" joined
// by "&", each part percent-encoded, so any value (blanks, "&", "=", a
// newline) travels whole. A form that gives a value back (the work order a
// piece search found, the box a box form stored) sets its dynamic property
// "ritorno" before it closes; the opener reads it after the modal run.
#include <QList>
#include <QPair>
#include <QString>

namespace tz {

inline constexpr char ProprietaRitorno[] = "ritorno";

QString componiArgomenti(const QList<QPair<QString, QString>> &coppie);
// The value of `chiave` (exact match), empty when it is not there.
QString leggiArgomento(const QString &argomento, const QString &chiave);
// Whether `chiave` is there at all, also with an empty value.
bool haArgomento(const QString &argomento, const QString &chiave);

} // namespace tz
