#pragma once
// Two look-ups for forms and report layouts: the sample number the mill
// keeps for a customer's article, and the customer's incoming delivery notes
// behind the goods of one article on one of the mill's delivery notes. Both
// give the empty text when there is nothing or the database cannot be read.
#include <QString>

namespace tz {

// The highest sample of the customer (compared as a number) for the most
// specific registration that exists: article, design and variant; article
// and design; article; design and variant; design; variant (a blank column
// of the registration matching any value). Values are trimmed; the article,
// design and variant compare without regard to case and trailing blanks.
QString CampioneArticolo(const QString &cliente, const QString &articolo, const QString &disegno,
                         const QString &variante, const QString &connection = {});

// "number del dd/mm/yy" of each distinct incoming delivery note of the work
// orders whose pieces left on the mill's delivery note of that number and
// year and whose article, design and colour joined by blanks are the given
// description; joined by ", ".
QString RiferimentiDdt(const QString &numero, const QString &anno, const QString &descrizione,
                       const QString &connection = {});

} // namespace tz
