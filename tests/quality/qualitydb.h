#pragma once
// Fixture of the database-backed tests of the quality calculations: every
// table of the area created, the main connection pointed at the scratch
// database, rows added column by column.
#include "core/globals.h"
#include "core/sqlzt.h"
#include "quality/qualityarea.h"
#include "qualitytest.h"
#include "support/testdb.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

using Colonne = QList<QPair<QString, DbValue>>;

class QualityDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }

    void inserisci(const QString &tabella, const Colonne &colonne)
    {
        QStringList nomi, segni;
        Params valori;
        for (const auto &[nome, valore] : colonne) {
            nomi << nome;
            segni << QStringLiteral("?");
            valori << valore;
        }
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabella, nomi.join(u','), segni.join(u',')),
                              valori, conn()))
            << tabella.toStdString();
    }
};

} // namespace tz::test
