#pragma once
// The rows of an export fixture case: its seed.sql, one statement per line
// ("--" lines are comments). A line "@<folder>" (relative to the case's
// folder, e.g. "@../base") stands for that case's statements, so cases over
// the same rows write them once.
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

inline QStringList istruzioniSeme(const QString &cartellaCaso, int profondita = 0)
{
    QFile f(cartellaCaso + QStringLiteral("/seed.sql"));
    if (profondita > 8 || !f.open(QIODevice::ReadOnly))
        return {QStringLiteral("-- seed.sql missing: ") + cartellaCaso};
    QStringList istruzioni;
    for (const QByteArray &riga : f.readAll().split('\n')) {
        const QString sql = QString::fromUtf8(riga).trimmed();
        if (sql.isEmpty() || sql.startsWith(u"--"))
            continue;
        if (sql.startsWith(u'@'))
            istruzioni += istruzioniSeme(QDir::cleanPath(cartellaCaso + u'/' + sql.mid(1)), profondita + 1);
        else
            istruzioni.append(sql);
    }
    return istruzioni;
}

// Runs the case's statements on `connessione`, each in its own transaction.
inline void seminaCaso(const QString &connessione, const QString &cartellaCaso)
{
    const QStringList istruzioni = istruzioniSeme(cartellaCaso);
    ASSERT_FALSE(istruzioni.isEmpty()) << cartellaCaso.toStdString();
    for (const QString &sql : istruzioni)
        ASSERT_FALSE(sql.startsWith(u"-- seed.sql missing")) << sql.toStdString();
    for (const QString &sql : istruzioni) {
        Transaction tx(connessione);
        tx.exec(sql);
        ASSERT_TRUE(tx.commit()) << sql.toStdString() << ": " << tx.lastError().toStdString();
    }
}

} // namespace tz::test
