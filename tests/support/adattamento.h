#pragma once
// Whether the texts of a drawn page fit: each within its box, whole, clear of
// the other texts' characters and of the rules. The faces that stand for the
// layouts' Windows fonts must be registered (draw::registerLayoutFonts).
#include "platform/canvas/item.h"
#include "platform/report/document.h"

#include <QStringList>

namespace tz::test {

// What does not fit on the page, one line per text, each naming `dove`. An
// exception "name:Section.Control" (name the first word of `dove`) leaves that
// text out: a text laid over others on purpose.
QStringList testiCheNonStanno(const QString &dove, const draw::Page &pagina, const QStringList &eccezioni = {});

// The same over every page of a report's document ("dove page N").
QStringList testiCheNonStanno(const QString &dove, const rpt::Document &documento);

// Whether the faces that measure the layouts are there (Wine's Tahoma):
// without them a fit check would measure in a wider face and is skipped.
bool facceDelleStampe();

} // namespace tz::test
