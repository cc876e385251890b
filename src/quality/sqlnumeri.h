#pragma once
// Text columns that hold numbers (delivery-note numbers and years, points,
// customer codes) compared and summed as numbers by the database.
#include "platform/db/dialect.h"

#include <QString>

namespace tz {

// The text expression as a number; Null when it does not hold one, so a
// stray value can neither fail the query nor match a number. One rule on
// both engines: blanks around it, an optional sign, digits, then optionally
// "." and more digits ("12", " -3 ", "+5", "12.5", "12."). Anything else is
// Null: the empty text, "." or "-" alone, ".5", "1-2", "12.5.1", "1e3",
// "1 2", letters.
inline QString testoComeNumero(const Dialect &d, const QString &expr)
{
    if (d.isPostgres())
        return QStringLiteral("(CASE WHEN TRIM(CAST(%1 AS TEXT)) ~ '^[+-]?[0-9]+([.][0-9]*)?$' "
                              "THEN CAST(TRIM(CAST(%1 AS TEXT)) AS NUMERIC) END)")
            .arg(expr);
    // SQLite has no regular expressions: the text without its sign must
    // start with a digit, hold only digits and dots, and at most one dot.
    const QString senzaSegno =
        QStringLiteral("(CASE WHEN substr(TRIM(%1), 1, 1) IN ('+', '-') THEN substr(TRIM(%1), 2) ELSE TRIM(%1) END)")
            .arg(expr);
    return QStringLiteral("(CASE WHEN %2 GLOB '[0-9]*' AND %2 NOT GLOB '*[^0-9.]*' AND %2 NOT GLOB '*.*.*' "
                          "THEN CAST(TRIM(%1) AS NUMERIC) END)")
        .arg(expr, senzaSegno);
}

// The text expression holds no number other than 0 (Null, "0", blanks,
// "0.0", a stray text): COALESCE(testoComeNumero(expr), 0) = 0, with the
// values a column usually holds ("0", Null) settled before the number is
// read, so a statement that tests many rows reads few numbers.
inline QString testoNumeroZero(const Dialect &d, const QString &expr)
{
    return QStringLiteral("(%1 IS NULL OR %1 = '0' OR COALESCE(%2, 0) = 0)").arg(expr, testoComeNumero(d, expr));
}

// The head of a packing list's note, for the ON of a join of
// KQ16_BROGLIACCIO to KQ04_PACKINGLIST: number and year compared as
// numbers, so that a list joins the head its note's readers find ("057" is
// the head of note 57). Here, below every area that reads notes, so that
// the reports join it as the exports and the print form do.
inline QString giuntaTestaDellaBolla(const Dialect &d)
{
    return QStringLiteral("%1 = %2 AND %3 = %4")
        .arg(testoComeNumero(d, QStringLiteral("KQ16_NUMERO")), testoComeNumero(d, QStringLiteral("KQ04_N_BOLLA")),
             testoComeNumero(d, QStringLiteral("KQ16_ANNO")), testoComeNumero(d, QStringLiteral("KQ04_ANNO_B")));
}

// The same join for a statement that reads many pieces: the heads as a
// table of their own whose number and year are already numbers
// (TZ_NUMERO_TESTA, TZ_ANNO_TESTA), under the name KQ16_BROGLIACCIO, so
// that its columns read as the table's. A number computed on both sides
// of the ON leaves SQLite reading every head for every piece; read once
// (kept whole by the LIMIT) it finds them through an index of the
// statement's own. `LEFT JOIN ` + testeDelleBolleNumerate + ` ON ` +
// giuntaTestaNumerata.
inline QString testeDelleBolleNumerate(const Dialect &d)
{
    return QStringLiteral("(SELECT KQ16_BROGLIACCIO.*, %1 AS TZ_NUMERO_TESTA, %2 AS TZ_ANNO_TESTA "
                          "FROM KQ16_BROGLIACCIO%3) KQ16_BROGLIACCIO")
        .arg(testoComeNumero(d, QStringLiteral("KQ16_NUMERO")), testoComeNumero(d, QStringLiteral("KQ16_ANNO")),
             d.isPostgres() ? QString() : QStringLiteral(" LIMIT -1"));
}
inline QString giuntaTestaNumerata(const Dialect &d)
{
    return QStringLiteral("KQ16_BROGLIACCIO.TZ_NUMERO_TESTA = %1 AND KQ16_BROGLIACCIO.TZ_ANNO_TESTA = %2")
        .arg(testoComeNumero(d, QStringLiteral("KQ04_N_BOLLA")), testoComeNumero(d, QStringLiteral("KQ04_ANNO_B")));
}

} // namespace tz
