#pragma once
// The schema registry: every table the program uses is declared here once,
// in code, and the DDL for SQLite and PostgreSQL is produced from it. Each
// area adds its own tables and the further columns it stores in shared ones.
//
// Types: Text(n) is case-insensitive text of at most n characters (the old
// nvarchar(n)); Money is NUMERIC(19,4); DateTime is a timestamp (PostgreSQL)
// or the canonical text 'yyyy-MM-dd HH:mm:ss' (SQLite). Names are never
// quoted, so both engines compare them without regard to case.
#include "connectioninfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tz {

enum class ColumnType {
    Text,     // nvarchar(width)
    Memo,     // long text without a width
    Money,    // four-decimal fixed point
    DateTime,
    Integer,  // 64-bit whole number
    Double,   // floating number
    Boolean,
    Identity, // whole number given by the database on insert (read back with RETURNING)
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;        // Text only
    bool notNull = false;
    QString meaning;      // documentation only
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    // Older indexes this one takes the place of (the same columns, another
    // name or order): dropped once it stands, since every row written paid
    // for both. When it cannot be made (rows holding a pair twice against a
    // unique one) they stay and go on serving the look-ups.
    QStringList replaces = {};
    // On PostgreSQL the columns keep Null values first, where SQLite keeps
    // them: an ORDER BY ... NULLS FIRST, the order both engines give alike,
    // then reads the index in order there too (and DESC NULLS LAST reads
    // it backwards), where the default order would sort every row matched.
    bool nulliPrima = false;
};

// What the database does by itself when a row of the table is written,
// whoever writes it: a rule no writer can go around (a count every write
// of a row moves, say). One event each ("INSERT", "UPDATE" or "DELETE");
// the two engines say it in their own words: SQLite's statements between
// BEGIN and END, for each row (only when `sqliteWhen` holds, if given);
// PostgreSQL's PL/pgSQL between BEGIN and END of the trigger's function (of
// the same name, RETURN included), for each row or, with
// `postgresReferencing` ("REFERENCING NEW TABLE AS nuove", say), once for
// each statement with the rows it wrote as tables: a bulk write pays once.
// Bodies are bound to no value: no "?" and no ":" in them.
struct TriggerDef {
    QString name;
    QString event;
    QString sqliteTiming = QStringLiteral("AFTER");
    QString sqliteBody;
    QString postgresTiming = QStringLiteral("AFTER");
    QString postgresBody;
    QString sqliteWhen = {};
    QString postgresReferencing = {};
};

// The save count of a row that a workplace may hold open: every update of
// the row, whoever writes it and whatever it writes there, leaves `colonna`
// at least one above the count stored before (a writer that sets it lower
// or leaves it is overruled), so a save can tell from the count it loaded
// whether another workplace stored the row since. Null counts as 0. SQLite
// writes the row again only when the statement itself did not raise it.
TriggerDef triggerContaSalvataggi(const QString &nome, const QString &tabella, const QString &colonna);

struct TableDef {
    QString name;
    QString group;        // "core", "accounting" (the outside package's stand-ins), ...
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    // PostgreSQL only: how full (percent) an insert leaves each page; 0 =
    // the engine's default. Room left on the page lets an update that
    // changes no indexed column keep the row there without new index
    // entries, for tables whose rows are rewritten in bulk after insertion.
    int fillFactor = 0;
    QList<TriggerDef> triggers = {};
    // Tables of the same registry that this table's triggers write and that
    // exist for them alone: a set-up making this table makes them too when
    // they are missing.
    QStringList companions = {};

    const ColumnDef *column(const QString &name) const;
};

// Shorthands for declaring columns.
inline ColumnDef textCol(const QString &n, int w, const QString &m = {}) { return {n, ColumnType::Text, w, false, m}; }
inline ColumnDef moneyCol(const QString &n, const QString &m = {}) { return {n, ColumnType::Money, 0, false, m}; }
inline ColumnDef dateCol(const QString &n, const QString &m = {}) { return {n, ColumnType::DateTime, 0, false, m}; }
inline ColumnDef intCol(const QString &n, const QString &m = {}) { return {n, ColumnType::Integer, 0, false, m}; }
inline ColumnDef memoCol(const QString &n, const QString &m = {}) { return {n, ColumnType::Memo, 0, false, m}; }
inline ColumnDef identityCol(const QString &n, const QString &m = {}) { return {n, ColumnType::Identity, 0, true, m}; }

class SchemaRegistry {
public:
    static SchemaRegistry &instance();

    // Declares a table; declaring one that exists adds the columns and
    // indexes it does not have yet (later areas extend shared tables).
    void addTable(const TableDef &table);
    void addColumns(const QString &table, const QList<ColumnDef> &columns);
    void addIndex(const QString &table, const IndexDef &index);
    // Declaring a trigger of the same name again replaces it.
    void addTrigger(const QString &table, const TriggerDef &trigger);

    // A step that brings the rows of a table up to what the program stores
    // now (a value no longer kept emptied, an old form rewritten). ensure()
    // runs it after the tables, at every set-up, so it must find nothing to
    // do the second time; false with the reason is a failed set-up. Steps
    // are known by name: declaring one again replaces it.
    using DataStep = std::function<bool(const QString &connectionString, QString *error)>;
    void addDataStep(const QString &table, const QString &name, DataStep step);

    const TableDef *table(const QString &name) const;
    QList<TableDef> tables(const QString &group = {}) const; // in declaration order

    // Columns declared twice with another type or width, and indexes
    // declared twice on other columns, as "TABLE.NAME: first / second". The
    // first declaration stands; each of these is a fault of the declaring
    // areas, which a test of the whole registry reports.
    QStringList conflicts() const;

    // DDL of one table (CREATE TABLE, its indexes, its triggers).
    static QStringList createStatements(const TableDef &t, Engine e);
    // The statements that make one trigger (on PostgreSQL its function first).
    static QStringList triggerStatements(const TableDef &t, const TriggerDef &tr, Engine e);
    static QString dropStatement(const TableDef &t, Engine e);
    static QString columnSql(const ColumnDef &c, Engine e);
    // Statements that prepare a PostgreSQL database (extensions).
    static QStringList preamble(Engine e);

    // Brings a database up to the registry: creates the tables that are
    // missing, adds missing columns and indexes, and widens a text column
    // declared wider than the database keeps it (its rows untouched; on
    // SQLite the table is built again), makes the triggers that are missing
    // or say something else than declared, then runs the data steps of those
    // tables. Each failed statement is
    // reported as "table: error". True when everything went through.
    // Tables of `skipGroups` are left alone: on a site's own database the
    // accounting package owns its tables, and the program must neither
    // create stand-ins beside it nor add columns to the package's tables.
    bool ensure(const QString &connectionString, const QString &group = {},
                QStringList *errors = nullptr, const QStringList &skipGroups = {}) const;

    // What a database lacks of the registry, without changing it: each
    // table missing ("tabella KQ30_LOGOPERAZIONI"), each column of a table
    // there ("colonna KQ02_PEZZE.KQ02_VERSIONE") and each trigger missing
    // from its table, known by its name whatever its body
    // ("trigger TZ_KQ02_VERSIONE su KQ02_PEZZE"); a catalogue that cannot be
    // read gives "database: <error>". Empty: the structure is complete.
    // Groups as for ensure().
    QStringList missing(const QString &connectionString, const QString &group = {},
                        const QStringList &skipGroups = {}) const;

private:
    struct NamedStep {
        QString table, name;
        DataStep step;
    };
    QList<TableDef> m_tables;
    QList<NamedStep> m_steps;
    QStringList m_conflicts;
};

} // namespace tz
