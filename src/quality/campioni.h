#pragma once
// Two look-ups for forms and report layouts: the sample number the mill
// keeps for a customer's article, and the customer's incoming delivery notes
// behind the goods of one article on one of the mill's delivery notes. Both
// give the empty text when there is nothing or the database cannot be read.
#include <QString>

#include <cstdint>
#include <optional>

namespace tz {

// The highest sample of the customer (compared as a number) for the most
// specific registration that exists: article, design and variant; article
// and design; article; design and variant; design; variant (a blank column
// of the registration matching any value). Values are trimmed; the article,
// design and variant compare without regard to case and trailing blanks.
// When the samples cannot be read the text is empty and `illeggibile`, when
// given, becomes true: a caller that prints the sample stops rather than show
// an article without one.
QString CampioneArticolo(const QString &cliente, const QString &articolo, const QString &disegno,
                         const QString &variante, const QString &connection = {}, bool *illeggibile = nullptr);

// Adds a sample of the customer with the customer's next number (the highest
// KQ29_CAMPIONE of the customer plus one, article, design and variant playing
// no part) and returns that number. The number is drawn and the row written in
// one transaction of its own, under the table's lock; a number refused by the
// table's unique key (a row added meanwhile by other means) is drawn again.
// std::nullopt with the database's error in `errore` when it cannot be done.
// With `giaPresente`, a sample CampioneArticolo finds for the article, read
// again under that lock (another workstation drew one since the look-up that
// offered a new one), is not drawn again: its number goes there, std::nullopt
// is returned and `errore` stays empty.
std::optional<int64_t> RegistraNuovoCampione(int64_t cliente, const QString &articolo, const QString &disegno,
                                             const QString &variante, const QString &connection = {},
                                             QString *errore = nullptr, const QString &cliFinale = {},
                                             QString *giaPresente = nullptr);

// "number del dd/mm/yy" of each distinct incoming delivery note of the work
// orders whose pieces left on the mill's delivery note of that number and
// year and whose article, design and colour joined by blanks, as stored or
// each trimmed, are the given description; joined by ", ".
QString RiferimentiDdt(const QString &numero, const QString &anno, const QString &descrizione,
                       const QString &connection = {});
// The same, std::nullopt when the read fails (the database's text in
// `errore`); a number or year that is not a number names no note: empty.
std::optional<QString> RiferimentiDdtChecked(const QString &numero, const QString &anno, const QString &descrizione,
                                             const QString &connection = {}, QString *errore = nullptr);

} // namespace tz
