#pragma once
// A code as a row may store it: the code itself, or the code with the one
// blank after it an importer leaves. Two values of the column itself, bound
// as `col IN (?, ?)`, which the column's index still finds; a query that
// counts or numbers the rows under one spelling only misses the others.
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"

#include <QString>
#include <QStringList>

namespace tz {

inline Params codiceComeSalvato(const QString &codice)
{
    const QString c = codice.trimmed();
    return {DbValue(c), DbValue(c + u' ')};
}

// The code a key carries, bound for `col = ?`: a code read from a row with
// the one blank after it an importer leaves stays so, the key of that row;
// any other text is trimmed, as a code typed.
inline QString codiceDellaChiave(const QString &codice)
{
    const QString c = codice.trimmed();
    return !c.isEmpty() && codice == c + u' ' ? codice : c;
}

// The key of a row a workplace loaded under the code a field names
// (`campo`): the code as the row stores it (`caricato`: with the one blank
// after it an importer leaves, when so stored) while it is that code; else
// the field's code as typed, trimmed. A write addresses the row it loaded by
// it: by the field alone, a row stored with the blank would be missed.
inline QString chiaveCaricata(const QString &campo, const QString &caricato)
{
    const QString c = campo.trimmed();
    if (!c.isEmpty() && caricato.trimmed().compare(c, Qt::CaseInsensitive) == 0)
        return codiceDellaChiave(caricato);
    return c;
}

// The upper bound of a range of codes that ends with `codice`, for
// `col BETWEEN ? AND ?`: the code with the importer's blank after it. A row
// storing the code so sorts right after the code itself and would fall out
// of the range that ends with it (of a range of that one code too); no
// other code lies between the two.
inline QString codiceFineIntervallo(const QString &codice)
{
    return codice.trimmed() + u' ';
}

// Several codes, each in its two spellings, for `col IN (...)`: codes read
// from rows one by one, an empty one and a repeat (in any letters) left
// out. `segnaposti()` gives the list's placeholders, "?, ?, ..." for the
// values.
class CodiciComeSalvati {
public:
    void aggiungi(const QString &codice)
    {
        const QString c = codice.trimmed();
        if (c.isEmpty() || m_visti.contains(c, Qt::CaseInsensitive))
            return;
        m_visti << c;
        m_valori << codiceComeSalvato(c);
    }
    bool vuoto() const { return m_visti.isEmpty(); }
    const Params &valori() const { return m_valori; }
    QString segnaposti() const
    {
        QStringList s;
        for (qsizetype i = 0; i < m_valori.size(); ++i)
            s << QStringLiteral("?");
        return s.join(QStringLiteral(", "));
    }

private:
    QStringList m_visti;
    Params m_valori;
};

// The same two spellings against another row's code, for a join or a
// correlated subquery. The function is over the other row's column only, so
// `colonna`'s index still serves. RTRIM and || give plain text on
// PostgreSQL, against which a code column would be compared as text (case
// by case, its index unused): both values are cast back to the codes' type
// (CITEXT there; on SQLite a text, compared under the column's NOCASE).
inline QString inCodiceComeSalvato(const QString &colonna, const QString &altra)
{
    return colonna + QStringLiteral(" IN (CAST(RTRIM(%1) AS CITEXT), CAST(RTRIM(%1) || ' ' AS CITEXT))").arg(altra);
}

// Of rows found by either spelling of a code (`colonna`, a row's own
// code), those whose own spelling is no other row's of `tabella`: a code
// kept under both spellings (with and without the blank) is two rows
// there, each with its own rows here. `chiave` names the row they are
// found for: a column of a joined row, or "?" for a code bound as stored.
// A row whose spelling `tabella` does not hold (an importer's row with the
// blank, its pieces written trimmed) still goes with the other spelling.
inline QString senzaAltraGrafia(const QString &tabella, const QString &colonnaTabella, const QString &chiave,
                                const QString &colonna)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 ESATTA WHERE ESATTA.%2 = %4 AND ESATTA.%2 <> %3)")
        .arg(tabella, colonnaTabella, chiave, colonna);
}

// The same as the condition of a join the planner may read from either
// side: each column's index serves the look-up from the other's row, as a
// plain equality's would (one of the two alone leaves a table read first
// by the other condition, a packing list's pieces say, looking up the other
// table by a full read). For codes that differ by the one blank at most the
// two conditions are one.
inline QString stessoCodiceSalvato(const QString &colonna, const QString &altra)
{
    return QStringLiteral("(%1 AND %2)").arg(inCodiceComeSalvato(colonna, altra), inCodiceComeSalvato(altra, colonna));
}

// A piece (or a processing line) joined to its work order (`colonna` of
// `tabella`) by its own code `altra`: either spelling, as
// stessoCodiceSalvato; but a work order kept under both spellings is two
// work orders, and each row joins the one its own code names exactly (the
// other only when there is none), or it would be counted, priced and
// listed under both.
inline QString stessoCodiceDellaPezza(const QString &colonna, const QString &altra,
                                      const QString &tabella = QStringLiteral("KQ01_SCHEDE"))
{
    return stessoCodiceSalvato(colonna, altra) + QStringLiteral(" AND ")
           + senzaAltraGrafia(tabella, colonna, tabella + u'.' + colonna, altra);
}

// The codes a subquery reads from its rows, each in its two spellings, for
// `col IN (...)`: `daWhere` is the subquery's FROM, WHERE (GROUP BY ...), run
// once and its values bound once; each row it gives comes out twice, bare
// and with the blank, cast back to the codes' type as above.
inline QString codiciComeSalvatiDa(const QString &colonna, const QString &daWhere)
{
    return QStringLiteral("SELECT CAST(RTRIM(CODICI_LETTI.CODICE) || SPAZI.SPAZIO AS CITEXT) FROM "
                          "(SELECT %1 AS CODICE %2) AS CODICI_LETTI CROSS JOIN "
                          "(SELECT '' AS SPAZIO UNION ALL SELECT ' ') AS SPAZI")
        .arg(colonna, daWhere);
}

// The same codes, but of a code kept under both spellings in `tabella`
// (two rows of `colonnaTabella` there) the spelling read alone: the other
// names another row, which the rows read are not of (senzaAltraGrafia).
inline QString codiciDellaLoroGrafiaDa(const QString &colonna, const QString &daWhere, const QString &tabella,
                                       const QString &colonnaTabella)
{
    const QString codice = QStringLiteral("CAST(RTRIM(CODICI_LETTI.CODICE) || SPAZI.SPAZIO AS CITEXT)");
    return QStringLiteral("SELECT %3 FROM (SELECT %1 AS CODICE %2) AS CODICI_LETTI CROSS JOIN "
                          "(SELECT '' AS SPAZIO UNION ALL SELECT ' ') AS SPAZI WHERE ")
               .arg(colonna, daWhere, codice)
           + senzaAltraGrafia(tabella, colonnaTabella, codice, QStringLiteral("CODICI_LETTI.CODICE"));
}

// The other way round: the codes of rows of `tabella` itself (`colonna`,
// read by `daWhere` from a selection of its rows), each in its two
// spellings for the rows of another table that name it, but not the
// spelling another row of `tabella` is kept under (a code kept under both
// is two rows there, each with its own rows elsewhere). A row elsewhere
// under a spelling `tabella` does not hold still comes with the code.
inline QString grafieDellaRigaDa(const QString &colonna, const QString &daWhere, const QString &tabella,
                                 const QString &colonnaTabella)
{
    const QString codice = QStringLiteral("CAST(RTRIM(CODICI_LETTI.CODICE) || SPAZI.SPAZIO AS CITEXT)");
    return QStringLiteral("SELECT %3 FROM (SELECT %1 AS CODICE %2) AS CODICI_LETTI CROSS JOIN "
                          "(SELECT '' AS SPAZIO UNION ALL SELECT ' ') AS SPAZI WHERE ")
               .arg(colonna, daWhere, codice)
           + senzaAltraGrafia(tabella, colonnaTabella, QStringLiteral("CODICI_LETTI.CODICE"), codice);
}

// The order of the delivery notes of a year: the number left-padded with
// zeros to five characters, its blanks aside (a number written by hand in
// an older year may keep one before or after its digits). `colonna` holds
// it. Every list and the numbering sort the notes so: a note the numbering
// counts as the year's last is the one every list shows last.
inline QString ordineNumeroBolla(const Dialect &d, const QString &colonna = QStringLiteral("KQ16_NUMERO"))
{
    return d.right(QStringLiteral("'00000' || TRIM(%1)").arg(colonna), 5);
}

} // namespace tz
