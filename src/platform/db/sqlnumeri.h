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

// A packing list's delivery-note number as the note has it, for a
// statement that groups or names notes: "005" on one list and "5" on
// another are note 5, written "5"; a text that holds no number stays as the
// list keeps it, and a missing one is Null.
inline QString numeroDellaBolla(const Dialect &d, const QString &colonna = QStringLiteral("KQ04_N_BOLLA"))
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), CAST(%2 AS TEXT))").arg(testoComeNumero(d, colonna), colonna);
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

// The same head for a statement over many lists' pieces (reports over a
// period): two LEFT JOINs to append after KQ04_PACKINGLIST's, which give
// each list the head its note's readers find, KQ16_BROGLIACCIO's columns
// as they stand. A note kept under two heads of one number ("32" and
// "032") gives the first by its text, as the exports take it, so a piece
// never counts twice. The heads' numbers by value are read once into a
// table of their own, which the database looks up by key for each list
// (compared as numbers on the heads' own table, every head would be read
// for every piece); the head itself by its indexed number. `lista` and
// `testa` name the two tables as the statement does (its aliases).
inline QString giunteTestaDellaBolla(const Dialect &d, const QString &lista = QStringLiteral("KQ04_PACKINGLIST"),
                                     const QString &testa = QStringLiteral("KQ16_BROGLIACCIO"))
{
    const QString numero = testoComeNumero(d, QStringLiteral("KQ16_NUMERO"));
    const QString anno = testoComeNumero(d, QStringLiteral("KQ16_ANNO"));
    // `testa`, when it is not the table's name, is the alias the head goes by.
    const QString alias =
        testa.compare(QLatin1String("KQ16_BROGLIACCIO"), Qt::CaseInsensitive) == 0 ? QString() : u' ' + testa;
    return QStringLiteral(" LEFT JOIN (SELECT %1 AS NUMERO_BOLLA, %2 AS ANNO_BOLLA, MIN(KQ16_NUMERO) AS NUMERO_TESTA "
                          "FROM KQ16_BROGLIACCIO GROUP BY %1, %2) TESTE_BOLLE ON %3 = TESTE_BOLLE.NUMERO_BOLLA "
                          "AND %4 = TESTE_BOLLE.ANNO_BOLLA LEFT JOIN KQ16_BROGLIACCIO%5 ON "
                          "%6.KQ16_NUMERO = TESTE_BOLLE.NUMERO_TESTA AND %7 = TESTE_BOLLE.ANNO_BOLLA ")
        .arg(numero, anno, testoComeNumero(d, lista + QStringLiteral(".KQ04_N_BOLLA")),
             testoComeNumero(d, lista + QStringLiteral(".KQ04_ANNO_B")), alias, testa,
             testoComeNumero(d, testa + QStringLiteral(".KQ16_ANNO")));
}

} // namespace tz
