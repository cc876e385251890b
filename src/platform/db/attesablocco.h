#pragma once
// A save that meets SQLite's write lock held by another workstation: the
// connection's own wait (up to a minute, the window standing still) is cut
// to a moment for the save, and a failure of the lock is told apart from any
// other, so that the operator is told another workstation is writing and
// asked whether to try again, nothing typed lost. PostgreSQL waits on the
// rows it needs, never on the whole database: nothing changes there.
#include "platform/db/database.h"

#include <QString>

namespace tz {

// The question of a save that found another workstation writing: nothing
// stored yet, nothing lost, try again?
inline const QString kSalvaAltraPostazioneScrive =
    QStringLiteral("Un'altra postazione sta scrivendo nel database: la pezza non è ancora salvata e nulla di quanto "
                   "digitato è perso. Riprovare ora?");

// For the life of the object the connection `conn` waits AttesaMs at most
// for another workstation's write lock; its own wait is put back after.
class AttesaBloccoBreve {
public:
    explicit AttesaBloccoBreve(const QString &conn)
        : m_conn(conn), m_sqlite(Database::engine(conn) == Engine::SQLite)
    {
        if (!m_sqlite)
            return;
        Query q(m_conn);
        if (!q.exec(QStringLiteral("PRAGMA busy_timeout")) || !q.next())
            return;
        const DbValue v = q.value(0);
        if (v.type() != DbValue::Type::Integer)
            return;
        m_prima = int(v.integer());
        Query(m_conn).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(AttesaMs));
    }
    ~AttesaBloccoBreve()
    {
        if (m_sqlite && m_prima >= 0)
            Query(m_conn).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_prima));
    }
    AttesaBloccoBreve(const AttesaBloccoBreve &) = delete;
    AttesaBloccoBreve &operator=(const AttesaBloccoBreve &) = delete;
    // The failure `errore` is the lock another workstation holds.
    bool bloccato(const QString &errore) const
    {
        return m_sqlite
               && (errore.contains(QLatin1String("locked"), Qt::CaseInsensitive)
                   || errore.contains(QLatin1String("busy"), Qt::CaseInsensitive));
    }
    static constexpr int AttesaMs = 1500;

private:
    QString m_conn;
    bool m_sqlite;
    int m_prima = -1;
};

} // namespace tz
