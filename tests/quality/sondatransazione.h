#pragma once
// Scripted prompts that check, each time one is shown, whether another
// workstation could write the table now: a message or a question shown
// while this workstation holds a transaction open keeps every other one
// waiting on its lock until the user answers. The texts shown at such a
// moment are kept in `conLock`.
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tz::test {

class PromptSondato : public ScriptedPromptService {
public:
    // On the program's main connection (the test's database).
    explicit PromptSondato(QString tabella)
        : m_tabella(std::move(tabella))
    {
    }

    QStringList conLock;

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override
    {
        sonda(text);
        return ScriptedPromptService::message(text, buttons, icon, title);
    }
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText,
                                 bool password) override
    {
        sonda(prompt);
        return ScriptedPromptService::input(prompt, title, defaultText, password);
    }

private:
    // A second connection takes the write lock without waiting: on SQLite
    // the database's, on PostgreSQL the table's (which conflicts with any
    // lock an open transaction keeps on the table, reading included).
    void sonda(const QString &testo)
    {
        const QString conn = mainConnection();
        const QString nome = QStringLiteral("sonda-lock-%1").arg(++m_serie);
        {
            QSqlDatabase db = Database::openDedicated(conn, nome);
            if (db.isOpen()) {
                QSqlQuery q(db);
                const bool pg = Database::engine(conn) == Engine::PostgreSQL;
                bool preso = true;
                if (pg) {
                    preso = q.exec(QStringLiteral("BEGIN"))
                            && (q.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE NOWAIT").arg(m_tabella))
                                || q.lastError().nativeErrorCode() != u"55P03");
                } else {
                    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                    preso = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                }
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                if (!preso)
                    conLock << testo;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    QString m_tabella;
    int m_serie = 0;
};

} // namespace tz::test
