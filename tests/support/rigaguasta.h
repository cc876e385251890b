#pragma once
// A table put behind a view whose rows matching a condition
// cannot be computed: a read of them fails at that row. SQLite meets it
// only at the step that reaches the row (an integer overflow), where the
// walk ends as after the last row; PostgreSQL fails the statement (a
// division by zero, which SQLite would read as Null). The table comes back
// when the object ends.
#include "platform/db/database.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

class RigaGuasta {
public:
    enum class Tipo { Numero, Testo, Data };
    // `colonna` is a column of `tabella`, numeric unless `testo`; `condizione`
    // picks the rows whose value cannot be computed.
    RigaGuasta(const QString &conn, const QString &tabella, const QString &colonna, const QString &condizione,
               bool testo = false)
        : RigaGuasta(conn, tabella, colonna, condizione, testo ? Tipo::Testo : Tipo::Numero)
    {
    }
    // The same for a column of the kind `tipo` (a date column is a date on
    // PostgreSQL, which refuses a number or a text beside it).
    RigaGuasta(const QString &conn, const QString &tabella, const QString &colonna, const QString &condizione,
               Tipo tipo)
        : m_conn(conn), m_tabella(tabella)
    {
        const bool testo = tipo != Tipo::Numero;
        const bool pg = Database::engine(conn) == Engine::PostgreSQL;
        // The columns as the database has them: a table a test made itself
        // as well as a registered one.
        QStringList nomi;
        {
            Query q(conn);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabella)))
                << q.lastError().toStdString();
            for (int i = 0; i < q.columnCount(); ++i)
                nomi << q.columnName(i);
        }
        if (nomi.isEmpty())
            return;
        // A zero the engine cannot fold before it reaches the row, whether
        // the row holds a value or not.
        const QString zero = tipo == Tipo::Data
                                 ? QStringLiteral("LENGTH(COALESCE(CAST(%1 AS TEXT), '0')) * 0").arg(colonna)
                                 : QStringLiteral("LENGTH(CAST(COALESCE(%1, %2) AS TEXT)) * 0")
                                       .arg(colonna, testo ? QStringLiteral("'0'") : QStringLiteral("0"));
        QString guasto =
            pg ? QStringLiteral("1 / (%1)").arg(zero) : QStringLiteral("ABS(%1 - 9223372036854775807 - 1)").arg(zero);
        // A text column's value is text on both engines (PostgreSQL refuses a
        // number beside a text); a date's is a date there, text on SQLite.
        if (tipo == Tipo::Data && pg)
            guasto = QStringLiteral("(DATE '2000-01-01' + %1)").arg(guasto);
        else if (testo)
            guasto = QStringLiteral("CAST(%1 AS TEXT)").arg(guasto);
        QStringList colonne;
        for (const QString &c : std::as_const(nomi))
            colonne << (c.compare(colonna, Qt::CaseInsensitive) == 0
                            ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END AS %3").arg(condizione, guasto, c)
                            : c);
        m_rinominata = esegui(QStringLiteral("ALTER TABLE %1 RENAME TO KQ_VERA").arg(tabella));
        m_vista = m_rinominata
                  && esegui(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM KQ_VERA").arg(tabella, colonne.join(u", ")));
    }
    ~RigaGuasta()
    {
        if (m_vista)
            esegui(QStringLiteral("DROP VIEW ") + m_tabella);
        if (m_rinominata)
            esegui(QStringLiteral("ALTER TABLE KQ_VERA RENAME TO ") + m_tabella);
    }
    RigaGuasta(const RigaGuasta &) = delete;
    RigaGuasta &operator=(const RigaGuasta &) = delete;

private:
    bool esegui(const QString &sql)
    {
        Query q(m_conn);
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << q.lastError().toStdString() << " " << sql.toStdString();
        return ok;
    }

    QString m_conn, m_tabella;
    bool m_rinominata = false, m_vista = false;
};

} // namespace tz::test
