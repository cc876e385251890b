#pragma once
// The connection string of TarnoZT.ini [DataBase] Connessione, in its
// "Key=Value;Key=Value" form with our driver names:
//   Driver=QSQLITE;Database=tarnozt.db             (relative to the program folder)
//   Driver=QPSQL;Server=host;Port=5432;Database=db;Uid=user;Pwd=secret[;Schema=s][;Timeout=5]
// Parsed in one place; every text that shows it masks the password.
#include <QString>

namespace tz {

enum class Engine { SQLite, PostgreSQL };

struct ConnectionInfo {
    QString driver;   // "QSQLITE" or "QPSQL"
    QString database; // file path (SQLite, made absolute) or database name
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString schema;   // PostgreSQL schema to work in (search path); empty = default
    QString options;  // driver connect options passed through
    // PostgreSQL: seconds to wait for the server to answer a connection, so
    // an unreachable server is reported within seconds instead of never.
    // Key Timeout (or Connect Timeout); a whole number of seconds above 0
    // overrides the default, anything else keeps it.
    int connectTimeout = DefaultConnectTimeout;

    static constexpr int DefaultConnectTimeout = 5;

    bool valid() const { return !driver.isEmpty() && !database.isEmpty(); }
    Engine engine() const { return driver == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite; }
    // What a connection opens, for messages: the file (SQLite) or
    // "server host:port, database name" (PostgreSQL). No password.
    QString place() const;

    // Unknown keys are ignored; values may be enclosed in braces or quotes so
    // that they can hold ";". An unknown or missing driver gives an invalid info.
    static ConnectionInfo parse(const QString &connectionString);
    // The connection string written back, with the password replaced by "*****".
    static QString masked(const QString &connectionString);
};

} // namespace tz
