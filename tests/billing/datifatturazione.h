/*
 * Writes invoicing rows straight into their tables and reads query results back as plain text that
 * a test can compare. Most builders put their key columns ahead of the caller's extra values and
 * pass the record to one shared insert, while the packing list builder inserts by itself because
 * its generated id must be handed back for the pieces that refer to it. The readers run a finished
 * statement and share one conversion from database value to text. Writes and reads use the same
 * named connection, the object's sole state.
 */
#pragma once
// Small builders of invoicing test data (work orders, pieces, packing lists,
// the accounting package's customers) and a runner for the queries the
// look-ups hand to the shared dialogs.
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

class DatiFatturazione {
public:
    explicit DatiFatturazione(QString conn) : m_conn(std::move(conn)) {}

    // A refused insert is a fatal failure, but the assertion returns from this method alone: a
    // builder that calls it goes on with its next statement.
    void scrivi(const QString &tabella, const RecordValues &v) const
    {
        const RecordResult r = RecordWriter(tabella).insert(m_conn, v);
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }
    void dispo(const QString &codice, const QString &cliente, RecordValues altri = {}) const
    {
        // Prepending in reverse leaves the work order number first, then the customer, then the
        // caller's values. The list is taken by value, so the caller's own copy stays as it was.
        altri.prepend({QStringLiteral("KQ01_CLIENTE"), cliente});
        altri.prepend({QStringLiteral("KQ01_COD_NUMERO_KQ02"), codice});
        scrivi(QStringLiteral("KQ01_SCHEDE"), altri);
    }
    void pezza(const QString &dispo, int prog, RecordValues altri = {}) const
    {
        altri.prepend({QStringLiteral("KQ02_COD_PROG"), prog});
        altri.prepend({QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo});
        scrivi(QStringLiteral("KQ02_PEZZE"), altri);
    }
    // A packing list on the delivery note (bolla "0" for none); its id.
    long long packing(const QString &bolla, const QString &anno, QDate data = {}) const
    {
        RecordValues v{{QStringLiteral("KQ04_N_BOLLA"), bolla}, {QStringLiteral("KQ04_ANNO_B"), anno}};
        if (data.isValid())
            v.append({QStringLiteral("KQ04_DATA_B"), data});
        // Inserted here and not through scrivi, which drops the generated id. The check must be an
        // EXPECT because ASSERT cannot be used in a method that returns a value; after a failure
        // the caller receives 0.
        const RecordResult r = RecordWriter(QStringLiteral("KQ04_PACKINGLIST")).insert(m_conn, v);
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
    // A customer of company 1 in the accounting package's registry.
    void cliente(int codice, const QString &nome, const QString &nome2 = {}) const
    {
        // The name goes into the general registry and the customer role into a second table, whose
        // CG44_CODICE_CG16 points back to the first row by the same code.
        scrivi(QStringLiteral("CG16_ANAGGEN"), {{QStringLiteral("CG16_CODICE"), codice},
                                                {QStringLiteral("CG16_RAGSOANAG"), nome},
                                                {QStringLiteral("CG16_RAGSOANAG2"), nome2}});
        scrivi(QStringLiteral("CG44_CLIFOR"), {{QStringLiteral("CG44_CLIFOR"), codice},
                                               {QStringLiteral("CG44_TIPOCF"), 0},
                                               {QStringLiteral("CG44_DITTA_CG18"), 1},
                                               {QStringLiteral("CG44_CODICE_CG16"), codice}});
    }

    // The rows of a query: the named column of each, as text (Null as "<null>").
    QStringList colonna(const QString &sql, const Params &params, const QString &nome) const
    {
        Query q(m_conn);
        EXPECT_TRUE(q.exec(sql, params)) << q.lastError().toStdString() << "\n" << sql.toStdString();
        QStringList out;
        while (q.next()) {
            const DbValue v = q.value(nome);
            out << (v.isNull() ? QStringLiteral("<null>") : testo(v));
        }
        return out;
    }
    // The rows a search dialog would show (no typed condition).
    QStringList righe(const RichiestaRicerca &r, const QString &nome, const CondizioneSql &digitata = {}) const
    {
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, digitata, r.pOrder);
        return colonna(q.sql, q.params, nome);
    }
    long long conta(const QString &sql, const Params &params = {}) const
    {
        Query q(m_conn);
        EXPECT_TRUE(q.exec(sql, params)) << q.lastError().toStdString();
        EXPECT_TRUE(q.next());
        const DbValue v = q.value(0);
        // An integer count is returned as it is; a count of another type goes through its text, so
        // "2" or "2.0" both give 2.
        return v.type() == DbValue::Type::Integer ? v.integer() : static_cast<long long>(testo(v).toDouble());
    }

    // Meant for comparison, not for exact figures: numbers lose trailing zeros (12.50 becomes
    // "12.5") and keep six significant digits, texts lose outer blanks, dates lose their time.
    // Null becomes an empty text here, which is why colonna replaces it with a marker first.
    static QString testo(const DbValue &v)
    {
        switch (v.type()) {
        case DbValue::Type::Null: return {};
        case DbValue::Type::Integer: return QString::number(v.integer());
        case DbValue::Type::Amount: return QString::number(v.amount().toDouble());
        case DbValue::Type::Double: return QString::number(v.real());
        case DbValue::Type::Text: return v.text().trimmed();
        case DbValue::Type::DateTime: return v.dateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        case DbValue::Type::Boolean: return v.boolean() ? QStringLiteral("1") : QStringLiteral("0");
        }
        return {};
    }

private:
    QString m_conn;
};

} // namespace tz::test
