#include "schema.h"

#include "database.h"

#include <QMutex>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tz {

namespace {
QMutex g_schemaMutex;

// The width a text column's CHECK allows, found in the constraint's text
// ("length(KQ11_PSP) <= 3" on SQLite, "char_length((kq11_psp)::text) <= 3"
// on PostgreSQL); -1 when the text holds none for that column.
int larghezzaNelVincolo(const QString &sql, const QString &colonna)
{
    const QRegularExpression re(
        QStringLiteral(R"(\b(?:char_)?length\(\s*\(?\s*%1\s*\)?(?:::text)?\s*\)\s*<=\s*(\d+))")
            .arg(QRegularExpression::escape(colonna)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A text column declared wider than the database keeps it: its CHECK is
// replaced by the wider one, the rows as they are (every value that fitted
// the narrow width fits the wide one). PostgreSQL changes the constraint in
// place; SQLite cannot alter a constraint, so the table is built again from
// its own definition with the new width, its rows copied and its indexes
// made again, in one transaction.
// The index's column list as `e` writes it.
QString colonneIndice(const IndexDef &i, Engine e)
{
    if (!i.nulliPrima || e != Engine::PostgreSQL)
        return i.columns.join(QStringLiteral(", "));
    QStringList c;
    for (const QString &col : i.columns)
        c << col + QStringLiteral(" NULLS FIRST");
    return c.join(QStringLiteral(", "));
}

bool allargaTesti(const QString &connectionString, const TableDef &t, Engine e, QString *errore)
{
    QList<const ColumnDef *> testi;
    for (const ColumnDef &c : t.columns)
        if (c.type == ColumnType::Text && c.width > 0)
            testi << &c;
    if (testi.isEmpty())
        return true;
    QSqlDatabase db = Database::shared(connectionString);
    if (e == Engine::PostgreSQL) {
        struct Vincolo {
            QString nome, colonna;
            int larghezza;
        };
        QList<Vincolo> stretti;
        Query q(db);
        if (!q.exec(QStringLiteral("SELECT con.conname, pg_get_constraintdef(con.oid) FROM pg_constraint con "
                                   "JOIN pg_class rel ON rel.oid = con.conrelid WHERE rel.relname = lower(?) "
                                   "AND rel.relnamespace = to_regnamespace(current_schema())::oid "
                                   "AND con.contype = 'c'"),
                    {t.name})) {
            *errore = q.lastError();
            return false;
        }
        while (q.next())
            for (const ColumnDef *c : std::as_const(testi)) {
                const int w = larghezzaNelVincolo(q.value(1).text(), c->name);
                if (w >= 0 && w < c->width)
                    stretti.append({q.value(0).text(), c->name, c->width});
            }
        if (stretti.isEmpty())
            return true;
        Transaction tx(connectionString);
        for (const Vincolo &v : std::as_const(stretti)) {
            tx.exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(t.name, v.nome));
            tx.exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (char_length(%3) <= %4)")
                        .arg(t.name, v.nome, v.colonna)
                        .arg(v.larghezza));
        }
        if (!tx.commit()) {
            *errore = tx.lastError();
            return false;
        }
        return true;
    }

    QString sql;
    QStringList indici;
    {
        Query q(db);
        if (!q.exec(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE "
                                   "AND sql IS NOT NULL"),
                    {t.name})) {
            *errore = q.lastError();
            return false;
        }
        while (q.next()) {
            if (q.value(0).text() == QStringLiteral("table"))
                sql = q.value(1).text();
            else if (q.value(0).text() == QStringLiteral("index"))
                indici << q.value(1).text();
        }
    }
    QString nuovo = sql;
    for (const ColumnDef *c : std::as_const(testi)) {
        const int w = larghezzaNelVincolo(nuovo, c->name);
        if (w >= 0 && w < c->width)
            nuovo.replace(QRegularExpression(QStringLiteral(R"((\blength\(\s*%1\s*\)\s*<=\s*)\d+)")
                                                 .arg(QRegularExpression::escape(c->name)),
                                             QRegularExpression::CaseInsensitiveOption),
                          QStringLiteral("\\1") + QString::number(c->width));
    }
    if (nuovo == sql)
        return true;
    const QString vecchia = t.name + QStringLiteral("_ALLARGA");
    // The triggers of other tables that write this one keep its name, as
    // they would point to the old copy once renamed; its own triggers go with
    // the old copy and are made again after the tables (aggiornaTrigger).
    Query(db).exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    const auto ripristina = qScopeGuard([&] { Query(db).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF")); });
    Transaction tx(connectionString);
    tx.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(t.name, vecchia));
    tx.exec(nuovo);
    tx.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(t.name, vecchia));
    tx.exec(QStringLiteral("DROP TABLE %1").arg(vecchia));
    for (const QString &i : std::as_const(indici))
        tx.exec(i);
    if (!tx.commit()) {
        *errore = tx.lastError();
        return false;
    }
    return true;
}

// The text of a trigger as SQLite keeps it in its catalogue, so that a
// trigger already there is known by comparing the two.
QString sqliteTriggerSql(const TableDef &t, const TriggerDef &tr)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5BEGIN %6 END")
        .arg(tr.name, tr.sqliteTiming, tr.event, t.name,
             tr.sqliteWhen.isEmpty() ? QString() : QStringLiteral("WHEN ") + tr.sqliteWhen.trimmed() + u' ',
             tr.sqliteBody.trimmed());
}

// The source of a trigger's function as PostgreSQL keeps it (pg_proc.prosrc).
QString postgresFunctionSource(const TriggerDef &tr)
{
    return QStringLiteral(" BEGIN %1 END ").arg(tr.postgresBody.trimmed());
}

// A trigger for each statement keeps its statements' plans for the
// session, made for the first statement's rows: joined to the tables by
// their indexes, a plan serves one row and a hundred thousand alike. A
// hash join planned for a bulk write would read the whole piece table at
// every station's save; a scan of a table still small when the plan was
// made, repeated for each row of a later bulk write, runs for minutes.
QStringList postgresFunctionSettings(const TriggerDef &tr)
{
    if (tr.postgresReferencing.isEmpty())
        return {};
    return {QStringLiteral("enable_hashjoin=off"), QStringLiteral("enable_mergejoin=off"),
            QStringLiteral("enable_seqscan=off")};
}

// Makes the triggers of `t` that the database lacks or keeps with another
// text. Nothing is done where they stand as declared: on PostgreSQL a
// trigger made again takes a lock on its table that waits for every
// workstation's open transaction on it.
bool aggiornaTrigger(const QString &connectionString, const TableDef &t, Engine e, QString *errore)
{
    QSqlDatabase db = Database::shared(connectionString);
    for (const TriggerDef &tr : t.triggers) {
        Query q(db);
        bool attuale = false;
        if (e == Engine::PostgreSQL) {
            // The function's text, and whether it runs for each row or for
            // each statement (an older row trigger of the same text is made
            // again).
            if (!q.exec(QStringLiteral("SELECT p.prosrc, CASE WHEN (g.tgtype & 1) = 1 THEN 'R' ELSE 'S' END, "
                                       "COALESCE(array_to_string(p.proconfig, ' '), '') "
                                       "FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                                       "JOIN pg_proc p ON p.oid = g.tgfoid WHERE g.tgname = lower(?) "
                                       "AND c.relname = lower(?) "
                                       "AND c.relnamespace = to_regnamespace(current_schema())::oid"),
                        {tr.name, t.name})) {
                *errore = q.lastError();
                return false;
            }
            attuale = q.next() && q.value(0).text() == postgresFunctionSource(tr)
                      && q.value(1).text() == (tr.postgresReferencing.isEmpty() ? QStringLiteral("R") : QStringLiteral("S"))
                      && q.value(2).text() == postgresFunctionSettings(tr).join(u' ');
        } else {
            if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE"),
                        {tr.name})) {
                *errore = q.lastError();
                return false;
            }
            attuale = q.next() && q.value(0).text() == sqliteTriggerSql(t, tr);
        }
        if (attuale)
            continue;
        Transaction tx(connectionString);
        if (e == Engine::SQLite)
            tx.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(tr.name));
        for (const QString &s : SchemaRegistry::triggerStatements(t, tr, e))
            tx.exec(s);
        if (!tx.commit()) {
            *errore = tx.lastError();
            return false;
        }
    }
    return true;
}

} // namespace

const ColumnDef *TableDef::column(const QString &n) const
{
    // Names of another length are passed over before any comparison: a
    // writer looks up every column of every row it writes.
    for (const ColumnDef &c : columns)
        if (c.name.size() == n.size() && c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

SchemaRegistry &SchemaRegistry::instance()
{
    static SchemaRegistry reg;
    return reg;
}

void SchemaRegistry::addTable(const TableDef &t)
{
    QMutexLocker lock(&g_schemaMutex);
    for (TableDef &existing : m_tables) {
        if (existing.name.compare(t.name, Qt::CaseInsensitive) == 0) {
            for (const ColumnDef &c : t.columns) {
                const ColumnDef *e = existing.column(c.name);
                if (!e)
                    existing.columns.append(c);
                else if (e->type != c.type || (c.type == ColumnType::Text && e->width != c.width))
                    m_conflicts.append(existing.name + u'.' + c.name + QStringLiteral(": ") + columnSql(*e, Engine::SQLite)
                                       + QStringLiteral(" / ") + columnSql(c, Engine::SQLite));
            }
            for (const IndexDef &i : t.indexes) {
                IndexDef *have = nullptr;
                for (IndexDef &e : existing.indexes)
                    if (e.name.compare(i.name, Qt::CaseInsensitive) == 0)
                        have = &e;
                if (!have)
                    existing.indexes.append(i);
                else if (have->unique == i.unique && have->nulliPrima == i.nulliPrima
                         && have->columns.join(u',').toUpper() == i.columns.join(u',').toUpper()) {
                    for (const QString &r : i.replaces)
                        if (!have->replaces.contains(r, Qt::CaseInsensitive))
                            have->replaces.append(r);
                } else
                    m_conflicts.append(existing.name + u'.' + i.name + QStringLiteral(": ") + have->columns.join(u',')
                                       + QStringLiteral(" / ") + i.columns.join(u','));
            }
            for (const TriggerDef &tr : t.triggers) {
                auto same = std::find_if(existing.triggers.begin(), existing.triggers.end(), [&](const TriggerDef &e) {
                    return e.name.compare(tr.name, Qt::CaseInsensitive) == 0;
                });
                if (same == existing.triggers.end())
                    existing.triggers.append(tr);
                else
                    *same = tr;
            }
            return;
        }
    }
    m_tables.append(t);
}

void SchemaRegistry::addColumns(const QString &table, const QList<ColumnDef> &columns)
{
    TableDef t;
    t.name = table;
    t.columns = columns;
    addTable(t);
}

void SchemaRegistry::addIndex(const QString &table, const IndexDef &index)
{
    TableDef t;
    t.name = table;
    t.indexes = {index};
    addTable(t);
}

void SchemaRegistry::addTrigger(const QString &table, const TriggerDef &trigger)
{
    TableDef t;
    t.name = table;
    t.triggers = {trigger};
    addTable(t);
}

void SchemaRegistry::addDataStep(const QString &table, const QString &name, DataStep step)
{
    QMutexLocker lock(&g_schemaMutex);
    for (NamedStep &s : m_steps)
        if (s.name == name) {
            s.table = table;
            s.step = std::move(step);
            return;
        }
    m_steps.append({table, name, std::move(step)});
}

QStringList SchemaRegistry::conflicts() const
{
    QMutexLocker lock(&g_schemaMutex);
    return m_conflicts;
}

const TableDef *SchemaRegistry::table(const QString &name) const
{
    QMutexLocker lock(&g_schemaMutex);
    for (const TableDef &t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QList<TableDef> SchemaRegistry::tables(const QString &group) const
{
    QMutexLocker lock(&g_schemaMutex);
    if (group.isEmpty())
        return m_tables;
    QList<TableDef> out;
    for (const TableDef &t : m_tables)
        if (t.group.compare(group, Qt::CaseInsensitive) == 0)
            out.append(t);
    return out;
}

QString SchemaRegistry::columnSql(const ColumnDef &c, Engine e)
{
    const bool pg = e == Engine::PostgreSQL;
    QString type;
    QString check;
    switch (c.type) {
    case ColumnType::Text:
        type = pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
        if (c.width > 0)
            check = QStringLiteral(" CHECK (%1(%2) <= %3)")
                        .arg(pg ? QStringLiteral("char_length") : QStringLiteral("length"), c.name)
                        .arg(c.width);
        break;
    case ColumnType::Memo:
        type = pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
        break;
    case ColumnType::Money:
        type = pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("MONEY");
        // SQLite would keep a text that is not a number ("ABC") as it is;
        // PostgreSQL refuses it, and so must SQLite.
        if (!pg)
            check = QStringLiteral(" CHECK (typeof(%1) IN ('integer', 'real', 'null'))").arg(c.name);
        break;
    case ColumnType::DateTime:
        type = pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATETIME");
        break;
    case ColumnType::Integer:
        type = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
        break;
    case ColumnType::Double:
        type = pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
        break;
    case ColumnType::Boolean:
        type = QStringLiteral("BOOLEAN");
        break;
    case ColumnType::Identity:
        return c.name + (pg ? QStringLiteral(" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                            : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    }
    return c.name + u' ' + type + (c.notNull ? QStringLiteral(" NOT NULL") : QString()) + check;
}

QStringList SchemaRegistry::createStatements(const TableDef &t, Engine e)
{
    QStringList cols;
    for (const ColumnDef &c : t.columns)
        cols << columnSql(c, e);
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))) +
               (e == Engine::PostgreSQL && t.fillFactor > 0
                    ? QStringLiteral(" WITH (fillfactor = %1)").arg(t.fillFactor)
                    : QString());
    for (const IndexDef &i : t.indexes)
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, t.name, colonneIndice(i, e));
    for (const TriggerDef &tr : t.triggers)
        out << triggerStatements(t, tr, e);
    return out;
}

TriggerDef triggerContaSalvataggi(const QString &nome, const QString &tabella, const QString &colonna)
{
    return {nome,
            QStringLiteral("UPDATE"),
            QStringLiteral("AFTER"),
            QStringLiteral("UPDATE %1 SET %2 = COALESCE(OLD.%2, 0) + 1 WHERE rowid = NEW.rowid;").arg(tabella, colonna),
            QStringLiteral("BEFORE"),
            QStringLiteral("NEW.%1 = GREATEST(COALESCE(NEW.%1, 0), COALESCE(OLD.%1, 0) + 1); RETURN NEW;").arg(colonna),
            QStringLiteral("COALESCE(NEW.%1, 0) <= COALESCE(OLD.%1, 0)").arg(colonna)};
}

QStringList SchemaRegistry::triggerStatements(const TableDef &t, const TriggerDef &tr, Engine e)
{
    if (e == Engine::PostgreSQL)
    {
        QString impostazioni;
        for (const QString &i : postgresFunctionSettings(tr))
            impostazioni += QStringLiteral("SET %1 ").arg(QString(i).replace(u'=', QStringLiteral(" = ")));
        return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql %3AS $tz$%2$tz$")
                    .arg(tr.name, postgresFunctionSource(tr), impostazioni),
                QStringLiteral("CREATE OR REPLACE TRIGGER %1 %2 %3 ON %4 %5 EXECUTE FUNCTION %1()")
                    .arg(tr.name, tr.postgresTiming, tr.event, t.name,
                         tr.postgresReferencing.isEmpty()
                             ? QStringLiteral("FOR EACH ROW")
                             : tr.postgresReferencing.trimmed() + QStringLiteral(" FOR EACH STATEMENT"))};
    }
    return {sqliteTriggerSql(t, tr)};
}

QString SchemaRegistry::dropStatement(const TableDef &t, Engine e)
{
    Q_UNUSED(e);
    return QStringLiteral("DROP TABLE IF EXISTS %1").arg(t.name);
}

QStringList SchemaRegistry::preamble(Engine e)
{
    if (e == Engine::PostgreSQL)
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")};
    return {};
}

// The test fixtures prepare each set of tables once from preamble() and
// createStatements() and hand out emptied copies: whatever else this comes
// to do on an empty database must be done there too.
bool SchemaRegistry::ensure(const QString &connectionString, const QString &group,
                            QStringList *errors, const QStringList &skipGroups) const
{
    Engine e = Database::engine(connectionString);
    QSqlDatabase db = Database::shared(connectionString);
    bool allOk = true;
    auto fail = [&](const QString &what, const QString &err) {
        allOk = false;
        if (errors)
            *errors << what + QStringLiteral(": ") + err;
    };
    if (!db.isOpen()) {
        fail(QStringLiteral("database"), Database::lastOpenError());
        return false;
    }
    for (const QString &s : preamble(e)) {
        Query q(db);
        if (!q.exec(s))
            fail(QStringLiteral("database"), q.lastError());
    }
    Dialect d(e);
    QSet<QString> existing;
    {
        Query q(db);
        if (q.exec(d.tablesQuery()))
            while (q.next())
                existing.insert(q.value(0).text().toLower());
    }
    for (const TableDef &t : tables(group)) {
        if (skipGroups.contains(t.group, Qt::CaseInsensitive))
            continue;
        if (!existing.contains(t.name.toLower())) {
            Transaction tx(connectionString);
            for (const QString &s : createStatements(t, e))
                tx.exec(s);
            if (!tx.commit())
                fail(t.name, tx.lastError());
            continue;
        }
        QSet<QString> have;
        {
            Query q(db);
            if (q.exec(d.columnsQuery(), {t.name}))
                while (q.next())
                    have.insert(q.value(0).text().toLower());
        }
        for (const ColumnDef &c : t.columns) {
            if (have.contains(c.name.toLower()))
                continue;
            Query q(db);
            if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.name, columnSql(c, e))))
                fail(t.name, q.lastError());
        }
        // Texts declared wider since the table was made.
        if (QString errore; !allargaTesti(connectionString, t, e, &errore))
            fail(t.name, errore);
        // Pages written from now on keep the room (the ones there stay as
        // they are until the table is rewritten). Asked only when it
        // differs: the user of a site's database may own no table.
        if (e == Engine::PostgreSQL && t.fillFactor > 0) {
            const QString wanted = QStringLiteral("fillfactor=%1").arg(t.fillFactor);
            Query look(db);
            const bool already =
                look.exec(QStringLiteral("SELECT 1 FROM pg_class WHERE relname = lower(?) AND relkind = 'r'"
                                         " AND relnamespace = to_regnamespace(current_schema())::oid"
                                         " AND ? = ANY(reloptions)"),
                          {t.name, wanted}) &&
                look.next();
            Query q(db);
            if (!already &&
                !q.exec(QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(t.name).arg(t.fillFactor)))
                fail(t.name, q.lastError());
        }
        for (const IndexDef &i : t.indexes) {
            Query q(db);
            if (!q.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                            .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, t.name,
                                 colonneIndice(i, e)))) {
                fail(t.name, q.lastError());
                continue;
            }
            for (const QString &vecchio : i.replaces) {
                Query drop(db);
                if (!drop.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(vecchio)))
                    fail(t.name, drop.lastError());
            }
        }
    }
    // The triggers, once every table stands as declared: a trigger of one
    // table may write another.
    for (const TableDef &t : tables(group)) {
        if (skipGroups.contains(t.group, Qt::CaseInsensitive) || t.triggers.isEmpty())
            continue;
        if (QString errore; !aggiornaTrigger(connectionString, t, e, &errore))
            fail(t.name, errore);
    }
    // The rows, once every table has its columns.
    QList<NamedStep> steps;
    {
        QMutexLocker lock(&g_schemaMutex);
        steps = m_steps;
    }
    for (const NamedStep &s : steps) {
        const TableDef *t = table(s.table);
        if (!t || (!group.isEmpty() && t->group.compare(group, Qt::CaseInsensitive) != 0) || skipGroups.contains(t->group, Qt::CaseInsensitive))
            continue;
        if (QString errore; !s.step(connectionString, &errore))
            fail(s.table, errore);
    }
    return allOk;
}

QStringList SchemaRegistry::missing(const QString &connectionString, const QString &group,
                                   const QStringList &skipGroups) const
{
    QSqlDatabase db = Database::shared(connectionString);
    if (!db.isOpen())
        return {QStringLiteral("database: ") + Database::lastOpenError()};
    const Engine e = Database::engine(connectionString);
    const Dialect d(e);
    QStringList out;
    // The catalogue read once: lower-case names.
    QSet<QString> tabelle;
    QHash<QString, QSet<QString>> colonne;
    QHash<QString, QSet<QString>> trigger;
    {
        Query q(db);
        if (!q.exec(d.tablesQuery()))
            return {QStringLiteral("database: ") + q.lastError()};
        while (q.next())
            tabelle.insert(q.value(0).text().toLower());
    }
    if (e == Engine::PostgreSQL) {
        Query q(db);
        if (!q.exec(QStringLiteral("SELECT lower(CAST(table_name AS TEXT)), lower(CAST(column_name AS TEXT)) "
                                   "FROM information_schema.columns WHERE table_schema = current_schema()")))
            return {QStringLiteral("database: ") + q.lastError()};
        while (q.next())
            colonne[q.value(0).text()].insert(q.value(1).text());
        Query t(db);
        if (!t.exec(QStringLiteral("SELECT lower(c.relname), lower(g.tgname) FROM pg_trigger g "
                                   "JOIN pg_class c ON c.oid = g.tgrelid WHERE NOT g.tgisinternal "
                                   "AND c.relnamespace = to_regnamespace(current_schema())::oid")))
            return {QStringLiteral("database: ") + t.lastError()};
        while (t.next())
            trigger[t.value(0).text()].insert(t.value(1).text());
    } else {
        Query t(db);
        if (!t.exec(QStringLiteral("SELECT lower(tbl_name), lower(name) FROM sqlite_master WHERE type = 'trigger'")))
            return {QStringLiteral("database: ") + t.lastError()};
        while (t.next())
            trigger[t.value(0).text()].insert(t.value(1).text());
    }
    for (const TableDef &t : tables(group)) {
        if (skipGroups.contains(t.group, Qt::CaseInsensitive))
            continue;
        const QString nome = t.name.toLower();
        if (!tabelle.contains(nome)) {
            out << QStringLiteral("tabella ") + t.name;
            continue;
        }
        if (e == Engine::SQLite) {
            Query q(db);
            if (!q.exec(d.columnsQuery(), {t.name}))
                return {QStringLiteral("database: ") + q.lastError()};
            while (q.next())
                colonne[nome].insert(q.value(0).text().toLower());
        }
        for (const ColumnDef &c : t.columns)
            if (!colonne.value(nome).contains(c.name.toLower()))
                out << QStringLiteral("colonna %1.%2").arg(t.name, c.name);
        for (const TriggerDef &tr : t.triggers)
            if (!trigger.value(nome).contains(tr.name.toLower()))
                out << QStringLiteral("trigger %1 su %2").arg(tr.name, t.name);
    }
    return out;
}

} // namespace tz
