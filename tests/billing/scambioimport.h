#pragma once
// Base of the site import suites: the billing tables in the test's own
// database, on each engine, the import's settings pointing into the test's
// folder, and one run of the import on a fixed day with its log lines kept.
#include "billing/billingarea.h"
#include "billing/scambio/scambio.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

class ScambioImportTest : public DbTest {
protected:
    // `cliente`: the customer the imported work orders are stored for.
    explicit ScambioImportTest(const QString &cliente) : m_cliente(cliente) {}

    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        imp.semaforo = m_folder->file(QStringLiteral("semaforo.txt"));
        imp.dispo = m_folder->file(QStringLiteral("dispo.txt"));
        imp.cliente = m_cliente;
        imp.norma = QStringLiteral("STD");
    }

    scambio::RisultatoScambio importa()
    {
        scambio::LogScambio log(QStringLiteral("IMPORT"), m_folder->file(QStringLiteral("scambio.log")));
        auto r = scambio::importaDispo(conn(), imp, log, av, kOggi);
        righeLog = log.righe();
        return r;
    }

    // The work orders stored; -1 when the table cannot be read.
    int schede()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE")));
        const bool riga = q.next();
        EXPECT_TRUE(riga);
        return riga ? int(NullInLong(q.value(0))) : -1;
    }

    // The day the runs take for today.
    inline static const QDate kOggi{2026, 3, 2};

    scambio::ImpostazioniScambio imp;
    scambio::Avanzamento av;
    QStringList righeLog;

private:
    QString m_cliente;
};

} // namespace tz::test
