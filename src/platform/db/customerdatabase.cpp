/*
 * Takes waiting rows over from a customer's ODBC database and marks them there once they are
 * stored locally. takeOverWaitingRows gives the order: readWaiting checks the table and reads the
 * rows, the caller's function writes them locally, and markTaken marks them in one transaction. A
 * CustomerDatabase owns one named Qt connection, opened at first need, which a CustomerTransaction
 * borrows and must not outlive. Failures come back as an empty optional, false or a report, with a
 * text for the operator. A CustomerRow holds values either already converted or raw, and hides
 * which.
 */
#include "customerdatabase.h"

#include "database.h"
#include "platform/profilefile.h"
#include "platform/programfolder.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace tz {

namespace {

// Numbers the connection names. Qt keeps connections in one registry by name, and adding a name
// already there would replace the connection that holds it; the atomic count gives threads
// different numbers.
QAtomicInt g_customerConnectionSerial;

// The keys of an ODBC or ADO connection string ("Key=Value;..."; a value in
// braces may hold ";"), upper-cased, with their values.
QList<std::pair<QString, QString>> customerDbPairs(const QString &s)
{
    QList<std::pair<QString, QString>> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const int eq = s.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = s.mid(i, eq - i).trimmed().toUpper();
        int j = eq + 1;
        while (j < n && s[j] == u' ')
            ++j;
        QString value;
        if (j < n && s[j] == u'{') {
            int k = s.indexOf(u'}', j + 1);
            if (k < 0)
                k = n;
            value = s.mid(j + 1, k - j - 1);
            // Whatever stands between the closing brace and the next ";" is skipped. With no ";"
            // left j becomes -1, which ends the loop once the pair is stored.
            j = s.indexOf(u';', k);
        } else {
            const int k = s.indexOf(u';', j);
            value = s.mid(j, (k < 0 ? n : k) - j).trimmed();
            j = k;
        }
        out.append({key, value});
        if (j < 0)
            break;
        i = j + 1;
    }
    return out;
}

// Table and column names go into the SQL text: plain names only
// (letters, digits, "_", and "." between a schema and its table).
bool customerDbPlainName(const QString &name)
{
    // A leading or trailing dot would leave the schema or the table without a name. Quotes, blanks
    // and brackets fail the test below, so a name that needs quoting in SQL is refused, not
    // quoted.
    if (name.isEmpty() || name.front().isDigit() || name.front() == u'.' || name.back() == u'.')
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.'))
            return false;
    return true;
}

QString customerDbErrorText(const QSqlError &e)
{
    // The two texts often repeat each other: the driver's is added after the database's only when
    // it is not already contained in it.
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        t = d;
    else if (!d.isEmpty() && !t.contains(d))
        t += QStringLiteral(" - ") + d;
    return t.isEmpty() ? QStringLiteral("errore sconosciuto") : t;
}

QVariant customerDbBindValue(const DbValue &v)
{
    switch (v.type()) {
    // Null goes as a null of text type, not as an invalid QVariant, so the driver still has a type
    // to bind.
    case DbValue::Type::Null: return QVariant(QMetaType::fromType<QString>());
    case DbValue::Type::Integer: return QVariant(qlonglong(v.integer()));
    case DbValue::Type::Amount: return QVariant(v.amount().toDouble());
    case DbValue::Type::Double: return QVariant(v.real());
    // An empty text stays an empty text: the driver binds a null QString as Null.
    case DbValue::Type::Text: return QVariant(v.text().isNull() ? QString::fromLatin1("") : v.text());
    case DbValue::Type::DateTime: return QVariant(v.dateTime());
    case DbValue::Type::Boolean: return QVariant(v.boolean());
    }
    return {};
}

// A value as the ODBC driver gives it. Exact numbers arrive as text (high
// precision): up to four decimals they are amounts, beyond that doubles.
DbValue customerDbValue(const QVariant &v, const QSqlField &field)
{
    if (!v.isValid() || v.isNull())
        return DbValue();
    const int t = v.typeId();
    // A column described as a double but delivered as text is the high-precision reading
    // customerDbRun asks for. "12.5000" has four decimals and becomes an Amount; "0.12345" has
    // five, and "1e5" an exponent, so both become doubles; a text that is no number at all stays
    // text.
    if (field.metaType().id() == QMetaType::Double && t == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        const qsizetype dot = s.indexOf(u'.');
        const bool fewDecimals = dot < 0 || s.size() - dot - 1 <= 4;
        // When the text does not convert to an Amount, the value goes on to the double conversion
        // below.
        if (fewDecimals && !s.contains(u'e', Qt::CaseInsensitive))
            if (auto a = Amount::fromDecimalString(s))
                return DbValue(*a);
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? DbValue(d) : DbValue(s);
    }
    switch (t) {
    case QMetaType::Bool: return DbValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return DbValue(qlonglong(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return DbValue(v.toDouble());
    case QMetaType::QDateTime: return DbValue(v.toDateTime());
    case QMetaType::QDate: return DbValue(QDateTime(v.toDate(), QTime(0, 0)));
    // DbValue has no type for a time alone, so the time is put on one fixed day: two times of day
    // then still compare as times.
    case QMetaType::QTime: return DbValue(QDateTime(QDate(1899, 12, 30), v.toTime()));
    default: return DbValue(v.toString());
    }
}

// A refusal that running the transaction again may cure: a serialization
// failure (SQLSTATE 40001, PostgreSQL's "could not serialize access") or a
// deadlock. The ODBC layer of Qt keeps the message and the native code, not
// the SQLSTATE, so the texts are looked at too.
bool customerDbConflict(const QSqlError &e)
{
    // The blanks keep the end of one part and the start of the next from reading together as a
    // code neither of them holds.
    const QString all = e.nativeErrorCode() + u' ' + e.databaseText() + u' ' + e.driverText();
    return all.contains(QStringLiteral("40001")) || all.contains(QStringLiteral("40P01"))
           || all.contains(QStringLiteral("could not serialize"), Qt::CaseInsensitive)
           || all.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive);
}

// Runs one statement and reads its rows whole (an ODBC connection may serve
// one open result at a time). `affected` gets the rows a write changed;
// `conflict` whether a failure was a conflict with another transaction.
std::optional<QList<CustomerRow>> customerDbRun(const QSqlDatabase &db, const QString &sql, const Params &params,
                                                QString *error, int *affected = nullptr, bool *conflict = nullptr)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Set before the statement runs: customerDbValue relies on exact numbers coming as text, since
    // a double would already have lost their decimal form.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    // Without values the statement goes straight to the database, with no prepare step; SET
    // TRANSACTION and plain reads take this way.
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (int i = 0; i < params.size(); ++i)
                q.addBindValue(customerDbBindValue(params[i]));
            ok = q.exec();
        }
    }
    if (!ok) {
        *error = customerDbErrorText(q.lastError());
        if (conflict)
            *conflict = customerDbConflict(q.lastError());
        return std::nullopt;
    }
    if (affected)
        *affected = q.numRowsAffected();
    // A write returns this list empty, so callers tell failure by the missing optional, never by
    // an empty list.
    QList<CustomerRow> rows;
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        // One list of names shared by all the rows of the reading, so a row costs only its values.
        auto columns = std::make_shared<const QStringList>(names);
        while (q.next()) {
            QList<DbValue> values;
            values.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                values << customerDbValue(q.value(i), rec.field(i));
            rows.append(CustomerRow(columns, std::move(values)));
        }
        // next() gives false at the end of the rows and on an error alike. Without this check a
        // reading broken off halfway would pass for a complete, shorter one.
        if (q.lastError().isValid()) {
            *error = customerDbErrorText(q.lastError());
            return std::nullopt;
        }
    }
    return rows;
}

// "COL = ?" or "COL <> ?" joined by AND, with their values.
QString customerDbWaitingSql(const CustomerTable &t, Params *params)
{
    // The values are appended to `params` in the order of the placeholders, so the caller must
    // call this when every value standing earlier in its statement is already there.
    QStringList parts;
    for (const CustomerCondition &c : t.waiting) {
        parts << c.column + (c.op == CustomerCondition::Op::Equal ? QStringLiteral(" = ?") : QStringLiteral(" <> ?"));
        *params << c.value;
    }
    return parts.join(QStringLiteral(" AND "));
}

// What is wrong with a table description (a fault of the code that wrote it).
QString customerDbDescriptionFault(const CustomerTable &t)
{
    // An empty text means the description can be used. The conditions are demanded because without
    // them a WHERE would be empty, and every name is checked because all of them are later written
    // into the SQL text as they stand.
    if (!customerDbPlainName(t.table))
        return QStringLiteral("nome di tabella non valido");
    if (t.keyColumns.isEmpty())
        return QStringLiteral("nessuna colonna chiave");
    if (t.waiting.isEmpty())
        return QStringLiteral("nessuna condizione di attesa");
    if (t.mark.isEmpty())
        return QStringLiteral("nessun segno da scrivere");
    QStringList names = t.keyColumns + t.columns;
    for (const CustomerCondition &c : t.waiting)
        names << c.column;
    for (const auto &m : t.mark)
        names << m.first;
    for (const QString &n : names)
        if (!customerDbPlainName(n))
            return QStringLiteral("nome di colonna non valido: ") + n;
    return {};
}

// The key values of a row, as one text for telling keys apart.
QString customerDbKeyText(const CustomerTable &t, const CustomerRow &row)
{
    QStringList parts;
    for (const QString &k : t.keyColumns) {
        const DbValue v = row.value(k);
        // The type's number in front keeps an integer 1 and a text "1" apart. The separator, a
        // control character, keeps the keys ("a", "bc") and ("ab", "c") from giving the same text.
        parts << QString::number(int(v.type())) + u':' + v.debugString();
    }
    return parts.join(QChar(0x1f));
}

// The key for a message: "COL1=v1, COL2=v2".
QString customerDbKeyShown(const CustomerTable &t, const CustomerRow &row)
{
    QStringList parts;
    for (const QString &k : t.keyColumns) {
        const DbValue v = row.value(k);
        parts << k + u'=' + (v.isNull() ? QStringLiteral("Null") : v.debugString());
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// ---------------------------------------------------------------- CustomerRow

int customerColumnIndex(const QStringList &columns, const QHash<QString, int> *index, const QString &column)
{
    // Callers mostly name the column as the query spelt it: that match is
    // found at a glance (in the reading's index, or a name of another length
    // is passed at once); only then is the case left aside. Wide rows are
    // looked up many times.
    if (index) {
        // A miss in the index is not final: the name may differ in case only, so the search goes
        // on to the scan below.
        if (const auto it = index->constFind(column); it != index->cend())
            return it.value();
    } else {
        // The exact spelling is tried over all the columns first, so of two columns that differ
        // only in case the one named exactly wins.
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.at(i) == column)
                return int(i);
    }
    const qsizetype n = columns.size();
    for (qsizetype i = 0; i < n; ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int CustomerRow::indexOf(const QString &column) const
{
    // A row built without columns answers -1 to every name, which at() turns into Null.
    return m_columns ? customerColumnIndex(*m_columns, m_index.get(), column) : -1;
}

// The raw form of a row: the values stay as the driver gave them, with a kind for each column. A
// set m_kinds is what makes at() and values() convert, so it must be given here.
CustomerRow::CustomerRow(std::shared_ptr<const QStringList> columns, std::shared_ptr<const QList<int>> kinds,
                         QList<QVariant> raw, std::shared_ptr<const QHash<QString, int>> index)
    : m_columns(std::move(columns)), m_kinds(std::move(kinds)), m_raw(std::move(raw)), m_index(std::move(index))
{
}

// An index out of range, -1 included, gives Null instead of failing. A raw value beyond the list
// of kinds is converted with kind 0.
DbValue CustomerRow::at(int i) const
{
    // A kept row is read at each asking: a layout asks for a column once or
    // twice, and keeping the read values would cost every row their room.
    if (m_kinds)
        return i < 0 || i >= m_raw.size() ? DbValue() : Query::convert(m_raw[i], i < m_kinds->size() ? m_kinds->at(i) : 0);
    return i < 0 || i >= m_values.size() ? DbValue() : m_values[i];
}

DbValue CustomerRow::value(const QString &column) const
{
    // An unknown column and a stored Null give the same answer. Where the difference matters, as
    // for the key columns in markTaken, ask has() first.
    return at(indexOf(column));
}

const QList<DbValue> &CustomerRow::values() const
{
    // A raw row is converted whole at the first call and the result kept in m_values; the two
    // sizes differ until that is done. A row given converted values has no m_kinds and skips this.
    if (m_kinds && m_values.size() != m_raw.size()) {
        m_values.clear();
        m_values.reserve(m_raw.size());
        for (int i = 0; i < m_raw.size(); ++i)
            m_values.append(at(i));
    }
    return m_values;
}

// ---------------------------------------------------------------- CustomerMarks

void CustomerMarks::add(const CustomerTable &table, const CustomerRow &row)
{
    m_entries.append({table, row});
}

void CustomerMarks::add(const CustomerTable &table, const QList<CustomerRow> &rows)
{
    for (const CustomerRow &r : rows)
        m_entries.append({table, r});
}

// ---------------------------------------------------------------- CustomerDatabase

CustomerDatabase::CustomerDatabase(const QString &keyName, const QString &connectionString)
    : m_key(keyName), m_connectionString(connectionString)
{
}

CustomerDatabase CustomerDatabase::fromSettings(const QString &section, const QString &key)
{
    const QString path = programFile(QStringLiteral("zerirad.ini"));
    // The key is kept in the form "[section] key" and opens the messages, so that the reader knows
    // which setting to look at.
    CustomerDatabase db(u'[' + section + QStringLiteral("] ") + key, ProfileFile::read(path, section, key));
    // Read as empty, an unreadable file would send the office to write in
    // a key that is there.
    if (QFileInfo::exists(path)) {
        QFile f(path);
        // A folder of that name exists too but holds no settings, so it gets its own text. The
        // error is only stored here: refusal() reports it, ahead of any complaint about the
        // connection string.
        if (!f.open(QIODevice::ReadOnly) || QFileInfo(path).isDir())
            db.m_settingsError = db.m_key + QStringLiteral(": impossibile leggere zerirad.ini (%1)")
                                                .arg(QFileInfo(path).isDir() ? QStringLiteral("è una cartella")
                                                                             : f.errorString());
    }
    return db;
}

CustomerDatabase::CustomerDatabase(CustomerDatabase &&other) noexcept
    : m_key(std::move(other.m_key)),
      m_connectionString(std::move(other.m_connectionString)),
      m_name(std::move(other.m_name)),
      m_db(std::move(other.m_db)),
      m_error(std::move(other.m_error)),
      m_openError(std::move(other.m_openError)),
      m_settingsError(std::move(other.m_settingsError))
{
    // The destructor removes the connection whenever m_name is set: left in the moved-from object,
    // the name would take the connection away from its new owner. The handle is dropped as well,
    // so that only one object refers to the connection.
    other.m_name.clear();
    other.m_db = QSqlDatabase();
}

CustomerDatabase::~CustomerDatabase()
{
    if (m_name.isEmpty())
        return;
    // The order matters: removeDatabase wants no handle left on the connection, so m_db is closed
    // and emptied first. An object that never tried to open has no name and nothing to remove.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool CustomerDatabase::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
}

QString CustomerDatabase::refusal() const
{
    // The first obstacle found is the one reported, and an empty text means opening may be tried.
    // Nothing is opened here, so it can be asked at any time.
    if (!m_settingsError.isEmpty())
        return m_settingsError;
    if (m_connectionString.trimmed().isEmpty())
        return m_key + QStringLiteral(": manca la stringa di connessione ODBC");
    // The keys come upper-cased from customerDbPairs, so any spelling of Provider matches. That
    // key belongs to ADO strings, which an ODBC driver cannot use.
    for (const auto &[k, v] : customerDbPairs(m_connectionString))
        if (k == u"PROVIDER")
            return m_key + QStringLiteral(": la stringa di connessione è per ADO (Provider=%1); "
                                          "serve una stringa ODBC (Driver=... oppure DSN=...)")
                               .arg(v);
    return {};
}

bool CustomerDatabase::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

bool CustomerDatabase::open()
{
    // An open connection is kept as it is, and the last error with it; only a real attempt below
    // sets m_error afresh.
    if (isOpen())
        return true;
    m_error = refusal();
    if (!m_error.isEmpty())
        return false;
    if (!driverAvailable()) {
        m_error = m_key + QStringLiteral(": manca il driver ODBC di Qt (QODBC)");
        return false;
    }
    // The connection is registered once and keeps its name after a failed attempt, so a later call
    // tries again on the same one instead of adding another to the registry.
    if (m_name.isEmpty()) {
        m_name = QStringLiteral("tz-customer-%1").arg(g_customerConnectionSerial.fetchAndAddRelaxed(1));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        m_db.setDatabaseName(m_connectionString);
        // An unreachable server is reported within seconds, not never.
        m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
    }
    if (!m_db.open()) {
        // Kept apart from m_error and without the key in front, so that openFor can build its own
        // message around the same cause.
        m_openError = customerDbErrorText(m_db.lastError());
        // The settings give at most so many characters: a longer string was cut.
        if (m_connectionString.size() >= ProfileFile::MaxValueLength)
            m_openError += QStringLiteral("; la stringa di connessione è lunga %1 caratteri, forse è tagliata")
                               .arg(m_connectionString.size());
        m_error = m_key + QStringLiteral(": database del cliente non raggiungibile (%1)").arg(m_openError);
        m_db.close();
        return false;
    }
    return true;
}

bool CustomerDatabase::openFor(const QString &table)
{
    if (open())
        return true;
    // The table that could not be read, for the office to know what was tried.
    if (refusal().isEmpty() && driverAvailable())
        m_error = m_key + QStringLiteral(": database del cliente non raggiungibile, tabella %1 non letta (%2)")
                              .arg(table, m_openError);
    return false;
}

QString CustomerDatabase::tableMessage(const QString &table, const QString &text) const
{
    return m_key + QStringLiteral(": tabella ") + table + QStringLiteral(": ") + text;
}

bool CustomerDatabase::checkTable(const QString &table, const QStringList &columns)
{
    // The name is written into the statement below as it stands, so it must pass before anything
    // is sent.
    if (!customerDbPlainName(table)) {
        m_error = tableMessage(table, QStringLiteral("nome di tabella non valido"));
        return false;
    }
    if (!openFor(table))
        return false;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // A condition no row meets: the statement still describes the columns, at no cost of reading
    // rows, and fails when the table is absent or may not be read.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table))) {
        m_error = tableMessage(table, QStringLiteral("tabella non trovata o non leggibile (%1)")
                                          .arg(customerDbErrorText(q.lastError())));
        return false;
    }
    const QSqlRecord rec = q.record();
    QStringList missing;
    // The record finds a name in any letter case. All missing columns are gathered, each once, so
    // that one message names them all.
    for (const QString &c : columns)
        if (rec.indexOf(c) < 0 && !missing.contains(c, Qt::CaseInsensitive))
            missing << c;
    if (!missing.isEmpty()) {
        m_error = tableMessage(table, (missing.size() == 1 ? QStringLiteral("manca la colonna ")
                                                           : QStringLiteral("mancano le colonne "))
                                          + missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

std::optional<QList<CustomerRow>> CustomerDatabase::select(const QString &table, const QString &sql,
                                                           const Params &params)
{
    // `table` serves the messages only; what is read is decided by `sql`, which goes to the
    // database as given.
    if (!openFor(table))
        return std::nullopt;
    QString err;
    auto rows = customerDbRun(m_db, sql, params, &err);
    if (!rows)
        m_error = tableMessage(table, QStringLiteral("lettura non riuscita (%1)").arg(err));
    return rows;
}

std::optional<QList<CustomerRow>> CustomerDatabase::readWaiting(const CustomerTable &t)
{
    // No value returned means a failure explained in m_error; an empty list means that nothing is
    // waiting.
    if (const QString fault = customerDbDescriptionFault(t); !fault.isEmpty()) {
        m_error = tableMessage(t.table, fault);
        return std::nullopt;
    }
    QStringList needed = t.keyColumns + t.columns;
    for (const CustomerCondition &c : t.waiting)
        needed << c.column;
    // The columns to be marked are demanded already at the reading. Found missing only in
    // markTaken, they would stop the marks when the rows are already stored locally.
    for (const auto &m : t.mark)
        needed << m.first;
    if (!checkTable(t.table, needed))
        return std::nullopt;

    QString list = QStringLiteral("*");
    if (!t.columns.isEmpty()) {
        QStringList read;
        // The key columns are always read, asked for or not, since markTaken finds the row by
        // them. With key ID and columns "id, NAME" the list is "ID, NAME": the second spelling of
        // ID is left out.
        for (const QString &c : t.keyColumns + t.columns)
            if (!read.contains(c, Qt::CaseInsensitive))
                read << c;
        list = read.join(QStringLiteral(", "));
    }
    Params params;
    const QString where = customerDbWaitingSql(t, &params);
    auto rows = select(t.table, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, t.table, where), params);
    if (!rows)
        return std::nullopt;

    // Each mark must find its own row again.
    QSet<QString> keys;
    keys.reserve(rows->size());
    for (const CustomerRow &r : *rows) {
        const QString k = customerDbKeyText(t, r);
        // The whole reading is refused, not just the repeated row: an UPDATE by that key would
        // mark both rows at once.
        if (keys.contains(k)) {
            m_error = tableMessage(t.table, QStringLiteral("due righe in attesa hanno la stessa chiave (%1): "
                                                           "non si possono segnare una per una")
                                                .arg(customerDbKeyShown(t, r)));
            return std::nullopt;
        }
        keys.insert(k);
    }
    return rows;
}

CustomerMarkReport CustomerDatabase::markTaken(const CustomerMarks &marks)
{
    CustomerMarkReport report;
    // Nothing to mark counts as done, without opening the connection.
    if (marks.isEmpty()) {
        report.ok = true;
        return report;
    }
    // Our rows must be committed first: a mark written while they can still
    // roll back would leave the customer's row taken and ours missing.
    if (Database::openTransactions() > 0) {
        report.error = m_key + QStringLiteral(": segni non scritti, una transazione locale è ancora aperta");
        return report;
    }
    // All entries are checked before the transaction begins, so a fault in the last one is found
    // before any row is written.
    for (const auto &[t, row] : marks.m_entries) {
        QString fault = customerDbDescriptionFault(t);
        // An absent key column would read as Null, and the UPDATE would look for rows with IS NULL
        // instead of the row that was read.
        for (const QString &k : t.keyColumns)
            if (fault.isEmpty() && !row.has(k))
                fault = QStringLiteral("la riga letta non ha la colonna chiave ") + k;
        if (!fault.isEmpty()) {
            report.error = tableMessage(t.table, fault);
            return report;
        }
    }
    // The table is only named for the message; all the entries go to this one database.
    if (!openFor(marks.m_entries.front().first.table)) {
        report.error = m_error;
        return report;
    }

    CustomerTransaction tx(*this);
    if (!tx.ok()) {
        report.error = tx.lastError();
        return report;
    }
    for (const auto &[t, row] : marks.m_entries) {
        // The values must follow the placeholders: first the marks, then the keys, then the
        // waiting conditions. For mark TAKEN = 1, key ID = 7 and condition TAKEN = 0 the statement
        // is "SET TAKEN = ? WHERE ID = ? AND TAKEN = ?" with 1, 7, 0.
        Params params;
        QStringList sets;
        for (const auto &[column, value] : t.mark) {
            sets << column + QStringLiteral(" = ?");
            params << value;
        }
        QStringList where;
        for (const QString &k : t.keyColumns) {
            const DbValue v = row.value(k);
            // In SQL "= ?" bound to Null matches no row, so a Null key needs IS NULL, which takes
            // no value.
            if (v.isNull()) {
                where << k + QStringLiteral(" IS NULL");
            } else {
                where << k + QStringLiteral(" = ?");
                params << v;
            }
        }
        where << customerDbWaitingSql(t, &params);
        // The waiting conditions are asked again here, so a row that somebody else took after the
        // reading is not written over.
        const auto changed = tx.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(t.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                                     params);
        if (!changed) {
            // The marks counted so far are dropped from the report, since leaving this method
            // destroys `tx` uncommitted and rolls them back.
            report = {};
            report.error = tableMessage(t.table, QStringLiteral("segno non scritto sulla riga %1 (%2)")
                                                     .arg(customerDbKeyShown(t, row), tx.lastError()));
            return report;
        }
        // No row changed is no failure: the row was read but has since been taken or removed. It
        // is listed for the caller and the other marks go on.
        if (*changed == 0) {
            report.notWaiting.append({t.table, row});
        } else {
            report.marked += *changed;
            // The key met more than one waiting row. All of them are marked and counted, and the
            // entry is listed so that the caller can tell.
            if (*changed > 1)
                report.ambiguous.append({t.table, row});
        }
    }
    if (!tx.commit()) {
        const QString err = tx.lastError();
        // Without the commit no mark stands, so none may be reported.
        report = {};
        report.error = m_key + QStringLiteral(": segni non confermati (%1)").arg(err);
        return report;
    }
    report.ok = true;
    return report;
}

// ---------------------------------------------------------------- CustomerTransaction

CustomerTransaction::CustomerTransaction(CustomerDatabase &db, CustomerIsolation isolation)
    : m_cdb(db)
{
    if (!m_cdb.open()) {
        m_error = m_cdb.lastError();
        // Marked as ended although it never began: exec, select and commit then refuse, and the
        // destructor has nothing to roll back.
        m_done = true;
        return;
    }
    if (!m_cdb.m_db.transaction()) {
        m_error = m_cdb.keyName() + QStringLiteral(": transazione non iniziata (%1)")
                                        .arg(customerDbErrorText(m_cdb.m_db.lastError()));
        m_done = true;
        return;
    }
    // Set before the isolation statement, because exec() refuses to run while m_ok is false. If
    // that statement fails, m_ok goes back to false but the transaction is still open and counted,
    // and the destructor rolls it back.
    m_ok = true;
    m_counted = true;
    Database::countOtherTransaction(1);
    // The standard statement, first in the transaction (the driver begins it
    // with the first statement once autocommit is off).
    if (isolation == CustomerIsolation::Serializable
        && !exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE")))
        m_error = m_cdb.keyName() + QStringLiteral(": isolamento serializzabile non ottenuto (%1)").arg(m_error);
}

CustomerTransaction::~CustomerTransaction()
{
    // Leaving the scope without a successful commit undoes the work, so an early return needs no
    // rollback of its own.
    if (!m_done)
        rollback();
}

void CustomerTransaction::end()
{
    m_done = true;
    // The count is given back once, and only by a transaction that had added to it; a missing or
    // repeated decrement would leave Database with a wrong number of open transactions.
    if (m_counted) {
        m_counted = false;
        Database::countOtherTransaction(-1);
    }
}

std::optional<int> CustomerTransaction::exec(const QString &sql, const Params &params)
{
    // After the first failure no further statement reaches the database, and the error of that
    // first one stays in place.
    if (!m_ok || m_done)
        return std::nullopt;
    QString err;
    int affected = 0;
    bool conflict = false;
    if (!customerDbRun(m_cdb.m_db, sql, params, &err, &affected, &conflict)) {
        fail(err);
        m_conflict = conflict;
        return std::nullopt;
    }
    // Zero rows changed is a success here; only a missing value means that the statement failed or
    // was not run.
    return affected;
}

std::optional<QList<CustomerRow>> CustomerTransaction::select(const QString &sql, const Params &params)
{
    if (!m_ok || m_done)
        return std::nullopt;
    QString err;
    bool conflict = false;
    auto rows = customerDbRun(m_cdb.m_db, sql, params, &err, nullptr, &conflict);
    if (!rows) {
        fail(err);
        m_conflict = conflict;
    }
    return rows;
}

void CustomerTransaction::fail(const QString &error)
{
    // Only the first error is kept. The transaction stays open on the server until rollback() or
    // the destructor ends it.
    if (!m_ok || m_done)
        return;
    m_ok = false;
    m_error = error;
}

bool CustomerTransaction::commit()
{
    if (m_done)
        return false;
    // A transaction with a failed statement is never committed in part: asking for the commit
    // rolls it back and keeps the statement's error.
    if (!m_ok) {
        rollback();
        return false;
    }
    if (!m_cdb.m_db.commit()) {
        // Text and conflict are read before the rollback, which runs on the same connection and
        // could replace its last error.
        m_error = customerDbErrorText(m_cdb.m_db.lastError());
        m_conflict = customerDbConflict(m_cdb.m_db.lastError());
        m_ok = false;
        rollback();
        return false;
    }
    end();
    return true;
}

void CustomerTransaction::rollback()
{
    if (m_done)
        return;
    // Whatever the rollback answers, the transaction counts as ended, so it is not tried a second
    // time.
    m_cdb.m_db.rollback();
    end();
}

// Runs `work` in a serializable transaction and starts over when it met a conflict. `work` may
// therefore run several times: it must read everything anew through its `tx` and leave nothing
// behind outside it that a second run would double.
CustomerRun runSerializable(CustomerDatabase &db, const std::function<bool(CustomerTransaction &tx)> &work,
                            int attempts)
{
    CustomerRun run;
    // Zero or a negative number of attempts still gives one run.
    for (int n = 1; n <= std::max(1, attempts); ++n) {
        run.runs = n;
        {
            CustomerTransaction tx(db, CustomerIsolation::Serializable);
            if (tx.ok() && work(tx) && tx.commit()) {
                run.ok = true;
                run.error.clear();
                run.conflict = false;
                return run;
            }
            // Needed when `work` gave up or a statement failed; after a failed commit the
            // transaction has already ended and this does nothing. Error and conflict are then
            // copied out before `tx` goes.
            tx.rollback();
            run.error = tx.lastError();
            run.conflict = tx.conflict();
        }
        // Any other failure would come back the same, so only a conflict is run again. The wait
        // grows with each run, 10 ms after the first and 20 ms after the second, and holds the
        // calling thread.
        if (!run.conflict)
            break;
        // The other transaction is ending: let it, then read again.
        QThread::msleep(unsigned(10 * n));
    }
    return run;
}

// ---------------------------------------------------------------- take-over

CustomerTakeOver takeOverWaitingRows(CustomerDatabase &db, const CustomerTable &table,
                                     const std::function<bool(const QList<CustomerRow> &, QString *)> &writeLocal)
{
    CustomerTakeOver result;
    auto rows = db.readWaiting(table);
    if (!rows) {
        result.error = db.lastError();
        return result;
    }
    result.read = int(rows->size());
    // With nothing waiting `writeLocal` is not called at all, and the marks count as done.
    if (rows->isEmpty()) {
        result.ok = true;
        result.marks.ok = true;
        return result;
    }
    QString error;
    // `writeLocal` must have committed its rows before it returns true, because markTaken refuses
    // to write while a local transaction is open. When it returns false no mark is written and the
    // rows stay waiting.
    if (!writeLocal(*rows, &error)) {
        result.error = error.isEmpty() ? db.keyName() + QStringLiteral(": importazione non riuscita") : error;
        return result;
    }
    // Stays true even when the marks fail below, so the caller can tell rows stored but not marked
    // from rows not stored.
    result.written = true;
    CustomerMarks marks;
    marks.add(table, *rows);
    result.marks = db.markTaken(marks);
    result.ok = result.marks.ok;
    if (!result.ok)
        result.error = result.marks.error
                       + QStringLiteral(". Le righe sono state importate ma non segnate come lette "
                                        "nel database del cliente: la prossima importazione le proporrà di nuovo.");
    return result;
}

} // namespace tz
