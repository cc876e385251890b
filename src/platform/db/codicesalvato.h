#pragma once
// A code as a row may store it: the code itself, or the code with the one
// blank after it an importer leaves. Two values of the column itself, bound
// as `col IN (?, ?)`, which the column's index still finds; a query that
// counts or numbers the rows under one spelling only misses the others.
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"

#include <QJsonArray>
#include <QJsonDocument>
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

// The same for a code another row's column holds (`colonna`), in SQL: as
// it stands, the one blank after it an importer leaves kept; padded with
// more blanks (a fixed-width column's), the code itself. As `altra` of
// soloLaGrafiaPropria: a code so padded names neither spelling exactly,
// and every row of a code kept under both spellings would pass for its own.
inline QString codiceDellaChiaveDi(const QString &colonna)
{
    return QStringLiteral("CAST(CASE WHEN SUBSTR(%1, LENGTH(%1) - 1) = '  ' THEN RTRIM(%1) ELSE %1 END AS CITEXT)")
        .arg(colonna);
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
// `gruppo`, when given, is a column of `tabella` (joined unaliased) that
// keys its rows with the code: a code is kept under both spellings only
// among the rows of one group (a defect code within its defect group), and
// another group's row with the other spelling is no other row of this one's.
// `soloSe`, when given, is a condition on that other row (named ESATTA):
// only another row that meets it counts.
inline QString senzaAltraGrafia(const QString &tabella, const QString &colonnaTabella, const QString &chiave,
                                const QString &colonna, const QString &gruppo = {}, const QString &soloSe = {})
{
    const QString stessoGruppo =
        gruppo.isEmpty() ? QString() : QStringLiteral(" AND ESATTA.%1 = %2.%1").arg(gruppo, tabella);
    const QString condizione = soloSe.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(soloSe);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 ESATTA WHERE ESATTA.%2 = %4 AND ESATTA.%2 <> %3%5%6)")
        .arg(tabella, colonnaTabella, chiave, colonna, stessoGruppo, condizione);
}

// No other row of `tabella` keeps the other spelling of a row's own code
// (`propria`, a column of the row, `tabella` joined unaliased): the code
// without the one blank an importer leaves, or with it. senzaAltraGrafia
// under both spellings; `gruppo` and `soloSe` as there.
inline QString senzaGemella(const QString &tabella, const QString &colonnaTabella, const QString &propria,
                            const QString &gruppo = {}, const QString &soloSe = {})
{
    return senzaAltraGrafia(tabella, colonnaTabella, propria, QStringLiteral("CAST(RTRIM(%1) AS CITEXT)").arg(propria),
                            gruppo, soloSe)
           + QStringLiteral(" AND ")
           + senzaAltraGrafia(tabella, colonnaTabella, propria,
                              QStringLiteral("CAST(RTRIM(%1) || ' ' AS CITEXT)").arg(propria), gruppo, soloSe);
}

// The same as the condition of a join the planner may read from either
// side: each column's index serves the look-up from the other's row, as a
// plain equality's would. Two codes are one when they are equal, or when one
// is the other with the one blank after it an importer leaves; a code
// ending in two blanks is neither spelling and joins nothing (its last two
// characters tested, which the planner takes for most rows). Written as
// one plain equality or two look-ups by the blank, each giving the other
// column's code as its own column stores it: the planner estimates the
// equality as it estimates any join of two codes, and each look-up names
// both columns, so that either index serves it. Two conditions each naming
// a code by the other's (`a IN (b, b || ' ') AND b IN (a, a || ' ')`)
// select the same rows, but the planner takes them for two independent
// filters and reckons one row where there are thousands: it then reads a
// whole table for every row it joins.
inline QString stessoCodiceSalvato(const QString &colonna, const QString &altra)
{
    return QStringLiteral("((%1 = %2 AND SUBSTR(%1, LENGTH(%1) - 1) <> '  ') "
                          "OR (%1 = CAST(%2 || ' ' AS CITEXT) AND %2 = CAST(RTRIM(%1) AS CITEXT)) "
                          "OR (%2 = CAST(%1 || ' ' AS CITEXT) AND %1 = CAST(RTRIM(%2) AS CITEXT)))")
        .arg(colonna, altra);
}

// Of a code kept under both spellings, as two rows of `tabella` (two work
// orders, "2600001" and "2600001 "), a row of the other table joins only
// the one its own code (`altra`) names exactly; one whose spelling names no
// row of `tabella` still joins the other spelling's. The condition to add
// to inCodiceComeSalvato or stessoCodiceSalvato on `tabella`.`colonna`,
// the table joined unaliased. A row whose code is the other's as it stands
// (nearly every piece of its work order) needs no look-up: no other row of
// `tabella` can hold its spelling, and the look-up is left for the rows
// that keep the other spelling. `gruppo` and `soloSe` as for
// senzaAltraGrafia: a row keyed by the code with further columns (an
// article within its company and series) names its twin by `soloSe`.
inline QString soloLaGrafiaPropria(const QString &tabella, const QString &colonna, const QString &altra,
                                   const QString &gruppo = {}, const QString &soloSe = {})
{
    const QString propria = tabella + u'.' + colonna;
    return QStringLiteral("(%1 = %2 OR %3)")
        .arg(altra, propria, senzaAltraGrafia(tabella, colonna, propria, altra, gruppo, soloSe));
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
    return stessoCodiceSalvato(colonna, altra) + QStringLiteral(" AND ") + soloLaGrafiaPropria(tabella, colonna, altra);
}

// The work order a piece's figures go under, of rows joined by
// stessoCodiceDellaPezza: the code without the importer's blank, but the
// code as stored for a work order kept under both spellings whose own
// keeps the blank (its twin without it has its own figures). A piece no
// work order takes goes under its own code without the blank.
inline QString chiaveDispoDellaPezza(const QString &colonna, const QString &altra,
                                     const QString &tabella = QStringLiteral("KQ01_SCHEDE"))
{
    const QString dispo = tabella + u'.' + colonna;
    return QStringLiteral("CASE WHEN %1 IS NULL OR ").arg(dispo)
           + senzaAltraGrafia(tabella, colonna, dispo, QStringLiteral("CAST(RTRIM(%1) AS CITEXT)").arg(dispo))
           + QStringLiteral(" THEN CAST(RTRIM(%1) AS CITEXT) ELSE %2 END").arg(altra, dispo);
}

// The entry of a work order, by its code as its row stores it, among
// entries keyed by chiaveDispoDellaPezza; a default entry when it has none.
template <typename Mappa>
typename Mappa::mapped_type valoreDellaDispo(const Mappa &m, const QString &codice)
{
    const QString c = codiceDellaChiave(codice);
    if (c != codice.trimmed())
        if (const auto it = m.constFind(c); it != m.constEnd())
            return *it;
    return m.value(codice.trimmed());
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

// Of the defects found under either spelling, those of the piece of their
// progressive under the spelling bound twice after the condition's codes.
inline QString difettiDellaPropriaPezza()
{
    return QStringLiteral(
        "(KQ03_COD_NUMERO_KQ02 = ? "
        "OR NOT EXISTS (SELECT 1 FROM KQ02_PEZZE altra WHERE altra.KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 "
        "AND altra.KQ02_COD_PROG = KQ03_COD_PROG) "
        "OR NOT EXISTS (SELECT 1 FROM KQ02_PEZZE propria WHERE propria.KQ02_COD_NUMERO_KQ01 = ? "
        "AND propria.KQ02_COD_PROG = KQ03_COD_PROG))");
}

// The defects of a piece (KQ03_DIFETTI): the work order as the piece's row
// stores it (`dispo`, taken as codiceDellaChiave: the importer's blank
// kept) and its progressive. The defects are found under the code as
// stored or with the one blank after it an importer leaves (the column's
// index serves both); of a work order kept under both spellings, each with
// a piece of the progressive, a piece's are those of its own spelling, and
// a defect under the other spelling where no piece of its progressive
// stands is still its piece's. The condition, and its values in order.
inline QString condizioneDifettiDellaPezza()
{
    return QStringLiteral("KQ03_COD_NUMERO_KQ02 IN (?, ?) AND KQ03_COD_PROG = ? AND ") + difettiDellaPropriaPezza();
}
inline Params parametriDifettiDellaPezza(const QString &dispo, const DbValue &prog)
{
    const QString propria = codiceDellaChiave(dispo);
    Params p = codiceComeSalvato(dispo);
    p << prog << DbValue(propria) << DbValue(propria);
    return p;
}
// The same for every piece of the work order at once: each row's piece is
// its KQ03_COD_PROG.
inline QString condizioneDifettiDellaDispo()
{
    return QStringLiteral("KQ03_COD_NUMERO_KQ02 IN (?, ?) AND ") + difettiDellaPropriaPezza();
}
inline Params parametriDifettiDellaDispo(const QString &dispo)
{
    const QString propria = codiceDellaChiave(dispo);
    Params p = codiceComeSalvato(dispo);
    p << DbValue(propria) << DbValue(propria);
    return p;
}

// The pieces of a work order (KQ02_PEZZE): the work order as its row stores
// it (`dispo`, taken as codiceDellaChiave), its pieces found under either
// spelling of the code; of a work order kept under both spellings, each
// order's pieces are those of its own spelling. The condition, and its
// values in order.
inline QString condizionePezzeDellaDispo()
{
    return QStringLiteral("KQ02_COD_NUMERO_KQ01 IN (?, ?) AND ")
           + senzaAltraGrafia(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                              QStringLiteral("?"), QStringLiteral("KQ02_COD_NUMERO_KQ01"));
}
inline Params parametriPezzeDellaDispo(const QString &dispo)
{
    Params p = codiceComeSalvato(dispo);
    p << DbValue(codiceDellaChiave(dispo));
    return p;
}

// A row a work order's code names in `colonna` (its pieces, announced
// pieces, test results), taken under either spelling of the code: of a
// work order kept under both, each a work order of its own, only the rows
// of its own spelling (`dispo`, as its row stores it); while that spelling
// names no work order, or the row's names none, the rows of either. The
// condition, to follow `colonna IN (?, ?)`, and its values in order.
inline QString condizioneSpellingDellaDispo(const QString &colonna)
{
    return QStringLiteral(
               "(%1 = ? OR NOT EXISTS (SELECT 1 FROM KQ01_SCHEDE altra WHERE altra.KQ01_COD_NUMERO_KQ02 = %1) "
               "OR NOT EXISTS (SELECT 1 FROM KQ01_SCHEDE propria WHERE propria.KQ01_COD_NUMERO_KQ02 = ?))")
        .arg(colonna);
}
inline Params parametriSpellingDellaDispo(const QString &dispo)
{
    const QString propria = codiceDellaChiave(dispo);
    return {DbValue(propria), DbValue(propria)};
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

// Codes read from the rows of one statement, bound as one value for
// another over the rows that name them (grafieDellaRigaDa and its kin take
// `colonna()` and `da()` for the codes read): each code as it was read, the
// importer's blank kept (a Null, which names no row, left out by the
// caller). On PostgreSQL an array of the codes' type, whose rows the
// planner reckons by the array's length: a JSON array it takes for a
// hundred rows, and the first statement repeated as a subquery for as many
// as its conditions' estimates give (one, under a condition on a computed
// value); for thousands of codes it then planned a hash or a sort for a
// handful of rows and look-ups in a loop. On SQLite a JSON array.
class ElencoCodiciLetti {
public:
    explicit ElencoCodiciLetti(Engine engine) : m_engine(engine) {}
    void aggiungi(const QString &codice) { m_codici << codice; }
    QString colonna() const
    {
        return m_engine == Engine::PostgreSQL ? QStringLiteral("CODICI_ELENCO.CODICE")
                                              : QStringLiteral("CODICI_ELENCO.value");
    }
    QString da() const
    {
        return m_engine == Engine::PostgreSQL
                   ? QStringLiteral("FROM unnest(CAST(? AS CITEXT[])) AS CODICI_ELENCO(CODICE)")
                   : QStringLiteral("FROM json_each(?) AS CODICI_ELENCO");
    }
    // The array's text: every code in double quotes, a quote or a
    // backslash in it after a backslash, so no character of a code is read
    // as the array's own.
    DbValue valore() const
    {
        if (m_engine != Engine::PostgreSQL)
            return DbValue(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(m_codici))
                                                  .toJson(QJsonDocument::Compact)));
        QString a = QStringLiteral("{");
        for (const QString &c : m_codici) {
            if (a.size() > 1)
                a += u',';
            a += u'"';
            for (QChar ch : c) {
                if (ch == u'"' || ch == u'\\')
                    a += u'\\';
                a += ch;
            }
            a += u'"';
        }
        return DbValue(a + u'}');
    }

private:
    Engine m_engine;
    QStringList m_codici;
};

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
