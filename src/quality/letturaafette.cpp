#include "letturaafette.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/erroredb.h"
#include "platform/db/letturainterrotta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <future>
#include <latch>
#include <vector>
#include <memory>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

struct Impostazioni {
    qint64 righeMinime = 200000;
    int fetteMassime = 16;
    int forza = 0;
    std::function<void()> dopoLAvvio;
};

Impostazioni &impostazioni()
{
    static Impostazioni i;
    return i;
}

// Only the tables the statistics slice: the name goes into the statement.
bool tabellaAmmessa(const QString &t)
{
    return t == u"KQ02_PEZZE" || t == u"KQ03_DIFETTI";
}

// The condition of each slice on the table's physical order, with its
// parameters: the first slice open below, the last open above, so rows
// added meanwhile fall in one of them.
struct Fetta {
    QString condizione;
    Params params;
    // The condition on the columns of the statement's derived table (Istruzione::interna).
    QString condizioneInterna;
    Params paramsInterni;
};

// The statement of a slice (none: the whole read) with its parameters.
std::pair<QString, Params> testoFetta(const LetturaAFette::Istruzione &is, const Fetta *f)
{
    auto e = [](const QString &c) { return c.isEmpty() ? QString() : u" AND "_s + c; };
    QString sql = is.prima;
    Params params = is.params;
    if (!is.interna.isEmpty()) {
        if (f) {
            sql += e(f->condizioneInterna);
            params << f->paramsInterni;
        }
        sql += is.poi;
        params << is.paramsPoi;
    }
    if (f) {
        sql += e(f->condizione);
        params << f->params;
    }
    return {sql + is.dopo, params};
}

// Whether a column (TABLE.COLUMN) is one of the statement's derived table.
bool colonnaInterna(const LetturaAFette::Istruzione &is, const QString &colonna)
{
    return !is.interna.isEmpty() && colonna.startsWith(is.interna + u'.');
}

QList<Fetta> fettePostgres(const QString &tabella, qint64 pagine, int n)
{
    QList<Fetta> out;
    for (int i = 0; i < n; ++i) {
        Fetta f;
        QStringList c;
        const qint64 da = pagine * i / n, a = pagine * (i + 1) / n;
        if (i > 0) {
            c << tabella + u".ctid >= CAST(? AS TID)"_s;
            f.params << DbValue(u"(%1,0)"_s.arg(da));
        }
        if (i + 1 < n) {
            c << tabella + u".ctid < CAST(? AS TID)"_s;
            f.params << DbValue(u"(%1,0)"_s.arg(a));
        }
        f.condizione = c.join(u" AND "_s);
        out << f;
    }
    return out;
}

QList<Fetta> fetteSqlite(const QString &tabella, qint64 primo, qint64 ultimo, int n)
{
    QList<Fetta> out;
    const qint64 righe = ultimo - primo + 1;
    for (int i = 0; i < n; ++i) {
        Fetta f;
        QStringList c;
        if (i > 0) {
            c << tabella + u".rowid >= ?"_s;
            f.params << DbValue(static_cast<long long>(primo + righe * i / n));
        }
        if (i + 1 < n) {
            c << tabella + u".rowid < ?"_s;
            f.params << DbValue(static_cast<long long>(primo + righe * (i + 1) / n));
        }
        f.condizione = c.join(u" AND "_s);
        out << f;
    }
    return out;
}

// The slices of the table, or none when it is not worth slicing.
QList<Fetta> fetteDi(const QString &tabella, const QString &conn, int n)
{
    if (n <= 1 || !tabellaAmmessa(tabella))
        return {};
    const Impostazioni &imp = impostazioni();
    Query q(conn);
    if (Database::dialect(conn).isPostgres()) {
        // The planner's row estimate (not yet gathered: a page holds some forty pieces).
        if (!q.exec(u"SELECT pg_relation_size(CAST(? AS regclass)) / current_setting('block_size')::int, "
                    "(SELECT reltuples FROM pg_class WHERE oid = CAST(? AS regclass))"_s,
                    {DbValue(tabella.toLower()), DbValue(tabella.toLower())})
            || !q.next())
            return {};
        const qint64 pagine = NullInValuta(q.value(0)).toInteger();
        const qint64 stima = q.value(1).isNull() ? -1 : qint64(NullInValuta(q.value(1)).toDouble());
        const qint64 righe = stima >= 0 ? stima : pagine * 40;
        if (imp.forza == 0 && righe < imp.righeMinime)
            return {};
        return fettePostgres(tabella, std::max<qint64>(pagine, 1), n);
    }
    // Each bound a look-up of its own (the two aggregates side by side walk the table).
    if (!q.exec(u"SELECT (SELECT MIN(rowid) FROM "_s + tabella + u"), (SELECT MAX(rowid) FROM "_s + tabella + u")"_s)
        || !q.next() || q.value(0).isNull())
        return {};
    const qint64 primo = NullInValuta(q.value(0)).toInteger(), ultimo = NullInValuta(q.value(1)).toInteger();
    if (imp.forza == 0 && ultimo - primo + 1 < imp.righeMinime)
        return {};
    return fetteSqlite(tabella, primo, ultimo, n);
}

// The rows walked to their end; false, its text in `errore`, when the walk
// ended on a failure.
bool lettaFinoInFondo(Query &q, QString *errore)
{
    if (!letturaInterrotta(q))
        return true;
    if (errore)
        *errore = testoErroreDb(q.raw().lastError());
    return false;
}

bool unaIstruzione(const QString &conn, const LetturaAFette::Istruzione &is, const LetturaAFette::Lettori &l,
                   QString *errore, const Fetta *tutta = nullptr)
{
    l.prepara(1);
    Query q(conn);
    const auto [sql, params] = testoFetta(is, tutta);
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    const int colonne = q.columnCount();
    RigaLetta r(colonne);
    while (q.next()) {
        for (int i = 0; i < colonne; ++i)
            r[i] = q.value(i);
        l.riga(0, r);
    }
    return lettaFinoInFondo(q, errore);
}

// A snapshot id as PostgreSQL writes it ("00000003-0000001B-1"): it goes
// into SET TRANSACTION SNAPSHOT, which takes no parameter.
bool snapshotValido(const QString &id)
{
    static const QRegularExpression forma(u"^[0-9A-Fa-f]+(-[0-9A-Fa-f]+)+$"_s);
    return forma.match(id).hasMatch();
}

struct EsitoFetta {
    QString errore;
    bool riuscita = false;
};

// One attempt with every slice on its thread. False in `coerente` when a
// commit came between the slices' starts (SQLite): the attempt is void.
bool tentativo(const QString &conn, const QString &tabella, const QList<Fetta> &fette,
               const LetturaAFette::Istruzione &is, const LetturaAFette::Lettori &l, std::vector<EsitoFetta> &esiti,
               bool &coerente)
{
    const bool pg = Database::dialect(conn).isPostgres();
    const int n = int(fette.size());
    esiti = std::vector<EsitoFetta>(size_t(n));
    coerente = true;
    std::optional<int64_t> versione;
    if (!pg) {
        Query v(conn);
        if (!v.exec(u"PRAGMA data_version"_s) || !v.next())
            return false;
        versione = NullInValuta(v.value(0)).toInteger();
    }
    std::latch pronte(n);
    std::promise<bool> via;
    const std::shared_future<bool> viaLibera = via.get_future().share();
    std::promise<QString> istantanea;
    const std::shared_future<QString> idIstantanea = istantanea.get_future().share();
    QList<QThread *> thread;
    for (int i = 0; i < n; ++i) {
        thread << QThread::create([&, i] {
            EsitoFetta &e = esiti[i];
            bool ok = true;
            {
                Query q(conn);
                auto esegui = [&](const QString &sql) {
                    if (ok && !q.exec(sql)) {
                        e.errore = q.lastError();
                        ok = false;
                    }
                };
                if (pg) {
                    esegui(u"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"_s);
                    if (i == 0) {
                        QString id;
                        if (ok && q.exec(u"SELECT pg_export_snapshot()"_s) && q.next())
                            id = q.value(0).text();
                        else
                            ok = false;
                        istantanea.set_value(id);
                    } else {
                        const QString id = idIstantanea.get();
                        if (!snapshotValido(id)) {
                            ok = false;
                            e.errore = u"snapshot"_s;
                        }
                        esegui(u"SET TRANSACTION SNAPSHOT '"_s + id + u"'"_s);
                    }
                    // The grouping of a slice hashes in memory rather than
                    // spilling to disk; a slice walks its share of whole
                    // tables, where the planner, misled by the slice's
                    // condition, would look a row up once per row of the
                    // other, or sort both sides to merge them (a case-blind
                    // key folds its text at every comparison of the sort).
                    esegui(u"SET LOCAL work_mem = '64MB'"_s);
                    esegui(u"SET LOCAL enable_nestloop = off"_s);
                    esegui(u"SET LOCAL enable_mergejoin = off"_s);
                    // The slices are the read's parallel workers: a slice's
                    // own workers would each build the same hash of the
                    // other side (a derived table grouped three times
                    // over), tripling the work on cores the other slices
                    // hold.
                    esegui(u"SET LOCAL max_parallel_workers_per_gather = 0"_s);
                    // Each slice compiles the same statement anew: a fifth
                    // of a slice's time went into its compilation.
                    esegui(u"SET LOCAL jit = off"_s);
                } else {
                    // The read (and its snapshot) begins with the first row read.
                    esegui(u"BEGIN"_s);
                    esegui(u"SELECT 1 FROM "_s + tabella + u" LIMIT 1"_s);
                    if (ok)
                        q.next();
                }
                pronte.count_down();
                if (viaLibera.get() && ok) {
                    const auto [sql, params] = testoFetta(is, &fette.at(i));
                    if (q.exec(sql, params)) {
                        const int colonne = q.columnCount();
                        RigaLetta r(colonne);
                        while (q.next()) {
                            for (int c = 0; c < colonne; ++c)
                                r[c] = q.value(c);
                            l.riga(i, r);
                        }
                        e.riuscita = lettaFinoInFondo(q, &e.errore);
                    } else {
                        e.errore = q.lastError();
                    }
                }
                Query fine(conn);
                fine.exec(u"ROLLBACK"_s); // a read: nothing to keep
            }
            // The thread's own connection goes with it.
            Database::closeThreadConnections();
        });
        thread.last()->start();
    }
    pronte.wait();
    if (impostazioni().dopoLAvvio)
        impostazioni().dopoLAvvio();
    bool tutte = true;
    if (!pg) {
        Query v(conn);
        coerente = v.exec(u"PRAGMA data_version"_s) && v.next() && NullInValuta(v.value(0)).toInteger() == *versione;
    }
    via.set_value(coerente);
    for (QThread *t : thread) {
        t->wait();
        delete t;
    }
    for (const EsitoFetta &e : std::as_const(esiti))
        tutte = tutte && e.riuscita;
    return coerente && tutte;
}

} // namespace

namespace {

// The slices a read may get before the table is looked at.
int candidate()
{
    const Impostazioni &imp = impostazioni();
    // Inside a transaction the read must see the transaction's own rows.
    if (Database::openTransactions() > 0)
        return 1;
    return imp.forza > 0 ? imp.forza : std::min(imp.fetteMassime, QThread::idealThreadCount());
}

} // namespace

namespace {

// The elements of a JSON array of texts and numbers, each as it is
// written (texts without their quotes) to `elemento`; false when the list
// holds an escape, which the caller then reads through the JSON parser.
template <typename F>
bool scorriLista(QStringView t, F elemento)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t[i] != u'[')
        ++i;
    ++i;
    while (i < n) {
        const QChar c = t[i];
        if (c == u']')
            break;
        if (c == u',' || c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'"') {
            const qsizetype inizio = ++i;
            while (i < n && t[i] != u'"') {
                if (t[i] == u'\\')
                    return false;
                ++i;
            }
            elemento(t.mid(inizio, i - inizio), true);
            ++i;
            continue;
        }
        const qsizetype inizio = i;
        while (i < n && t[i] != u',' && t[i] != u']' && !t[i].isSpace())
            ++i;
        elemento(t.mid(inizio, i - inizio), false);
    }
    return true;
}

QString testoNumero(QStringView v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 17) : v.toString();
}

// The day of "yyyy-mm-dd", or of a date with its time of day after a blank
// or a "T" ("yyyy-mm-dd hh:mm:ss", PostgreSQL's "yyyy-mm-ddThh:mm:ss"), as
// the number yyyymmdd; -1 for any other text. The days are what is
// counted: the pieces of one day worked at several times are one day.
qint64 giornoDi(QStringView v)
{
    if (v.size() < 10 || v[4] != u'-' || v[7] != u'-')
        return -1;
    if (v.size() > 10 && v[10] != u' ' && v[10] != u'T')
        return -1;
    qint64 out = 0;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const int d = v[i].unicode() - u'0';
        if (d < 0 || d > 9)
            return -1;
        out = out * 10 + d;
    }
    return out;
}

} // namespace

void unisciLista(const DbValue &lista, QSet<QString> &valori)
{
    if (lista.isNull())
        return;
    const QString t = testoComeSalvato(lista);
    const bool letta = scorriLista(t, [&](QStringView v, bool testo) {
        if (testo)
            valori.insert(v.toString());
        else if (v != u"null")
            valori.insert(testoNumero(v));
    });
    if (letta)
        return;
    for (const QJsonValue &x : QJsonDocument::fromJson(t.toUtf8()).array())
        if (!x.isNull())
            valori.insert(x.isString() ? x.toString() : QString::number(x.toDouble(), 'g', 17));
}

void unisciGiorni(const DbValue &lista, QSet<qint64> &giorni, QSet<QString> &altri)
{
    if (lista.isNull())
        return;
    const QString t = testoComeSalvato(lista);
    const bool letta = scorriLista(t, [&](QStringView v, bool testo) {
        if (!testo) {
            if (v != u"null")
                altri.insert(testoNumero(v));
        } else if (const qint64 g = giornoDi(v); g >= 0) {
            giorni.insert(g);
        } else {
            altri.insert(v.toString());
        }
    });
    if (letta)
        return;
    for (const QJsonValue &x : QJsonDocument::fromJson(t.toUtf8()).array()) {
        if (x.isNull())
            continue;
        const QString v = x.isString() ? x.toString() : QString::number(x.toDouble(), 'g', 17);
        if (const qint64 g = giornoDi(v); g >= 0)
            giorni.insert(g);
        else
            altri.insert(v);
    }
}

QString testoRaggruppato(const QString &t, bool postgres)
{
    if (postgres)
        return t.toLower();
    QString out = t;
    for (QChar &ch : out)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + 32);
    return out;
}

int LetturaAFette::fette(const QString &tabella, const QString &conn)
{
    return std::max<int>(1, int(fetteDi(tabella, conn, candidate()).size()));
}

namespace {

// The slices read, again while commits come between their starts; one
// statement when there is one slice or no consistent start.
// `tutta`: the condition of the one statement that reads what the slices
// read together (none when not given).
bool leggiFette(const QString &conn, const QString &tabella, const QList<Fetta> &parti,
                const LetturaAFette::Istruzione &is, const LetturaAFette::Lettori &l, QString *errore,
                const Fetta *tutta = nullptr)
{
    if (parti.size() > 1) {
        for (int volta = 0; volta < 3; ++volta) {
            std::vector<EsitoFetta> esiti;
            bool coerente = true;
            l.prepara(int(parti.size()));
            const bool riuscito = tentativo(conn, tabella, parti, is, l, esiti, coerente);
            if (!coerente)
                continue; // a commit came between the slices' starts: again
            if (!riuscito) {
                for (const EsitoFetta &e : std::as_const(esiti))
                    if (!e.riuscita && errore && !e.errore.isEmpty()) {
                        *errore = e.errore;
                        break;
                    }
                return false;
            }
            return true;
        }
        // Writes kept coming between the starts: one statement reads one state.
    }
    return unaIstruzione(conn, is, l, errore, tutta);
}

// The rows of every slice handed to one reader on the calling thread, slice
// after slice, once all have been read.
template <typename F>
bool inOrdine(const std::function<void(const RigaLetta &)> &riga, F leggi)
{
    std::vector<QList<RigaLetta>> righe;
    LetturaAFette::Lettori l{[&](int n) { righe = std::vector<QList<RigaLetta>>(size_t(n)); },
                             [&](int i, const RigaLetta &r) { righe[size_t(i)] << r; }};
    if (!leggi(l))
        return false;
    for (const QList<RigaLetta> &f : righe)
        for (const RigaLetta &r : f)
            riga(r);
    return true;
}

} // namespace

bool LetturaAFette::leggi(const QString &conn, const QString &tabella, bool aFette, const Istruzione &is,
                          const Lettori &l, QString *errore)
{
    return leggiFette(conn, tabella, aFette ? fetteDi(tabella, conn, candidate()) : QList<Fetta>(), is, l, errore);
}

bool LetturaAFette::leggi(const QString &conn, const QString &tabella, bool aFette, const Istruzione &is,
                          const std::function<void(const RigaLetta &)> &riga, QString *errore)
{
    return inOrdine(riga, [&](const Lettori &l) { return leggi(conn, tabella, aFette, is, l, errore); });
}

namespace {

// A table and column as TABLE.COLUMN of the tables the statistics join.
bool colonnaAmmessa(const QString &c)
{
    static const QRegularExpression forma(u"^(KQ02_PEZZE|KQ03_DIFETTI)\\.[A-Z0-9_]+$"_s);
    return forma.match(c).hasMatch();
}

// A column's name, bare or after its table: it goes into the statement.
bool nomeColonna(const QString &c)
{
    static const QRegularExpression forma(u"^([A-Z0-9_]+\\.)?[A-Z0-9_]+$"_s);
    return forma.match(c).hasMatch();
}

// n - 1 bounds splitting the values of a column into n ranges of about as
// many rows, from the histogram PostgreSQL keeps of it (in the column's own
// order); none when it keeps none or too few. A bound is a code without the
// blanks after it: a piece and its defects join with and without the blank
// an importer leaves after the work order's number, and a bound that is a
// number with its blank would put the one spelling below it and the other
// above, so that the two never met; both lie on one side of the bare code.
QList<DbValue> confiniDi(const QString &conn, const QString &colonna, int n)
{
    const qsizetype punto = colonna.indexOf(u'.');
    Query q(conn);
    if (!q.exec(u"SELECT h.v FROM pg_stats, "
                "UNNEST(CAST(CAST(histogram_bounds AS TEXT) AS TEXT[])) WITH ORDINALITY AS h(v, i) "
                "WHERE schemaname = current_schema() AND tablename = ? AND attname = ? ORDER BY h.i"_s,
                {DbValue(colonna.left(punto).toLower()), DbValue(colonna.mid(punto + 1).toLower())}))
        return {};
    QList<DbValue> valori;
    while (q.next())
        valori << q.value(0);
    if (valori.size() < 2 * n)
        return {};
    QList<DbValue> out;
    for (int i = 1; i < n; ++i) {
        const DbValue &v = valori.at(valori.size() * i / n);
        if (v.isText()) {
            QString t = v.text();
            while (t.endsWith(u' '))
                t.chop(1);
            out << DbValue(t);
        } else {
            out << v;
        }
    }
    return out;
}

} // namespace

bool LetturaAFette::leggiUnione(const QString &conn, const Unione &u, bool aFette, const Istruzione &is,
                                const std::function<void(const RigaLetta &)> &riga, QString *errore)
{
    return inOrdine(riga, [&](const Lettori &l) { return leggiUnione(conn, u, aFette, is, l, errore); });
}

bool LetturaAFette::leggiUnione(const QString &conn, const Unione &u, bool aFette, const Istruzione &is,
                                const Lettori &l, QString *errore)
{
    QList<Fetta> parti;
    const int n = aFette ? candidate() : 1;
    const bool pg = Database::dialect(conn).isPostgres();
    const bool chiaviAmmesse =
        !u.chiavi.isEmpty() && std::all_of(u.chiavi.cbegin(), u.chiavi.cend(), colonnaAmmessa);
    // Equal keys fall in one range on both sides: the ranges compare as the
    // column does, so a key and its match (equal without regard to case)
    // sit on the same side of every bound.
    const QList<DbValue> confini = n > 1 && pg && chiaviAmmesse ? confiniDi(conn, u.chiavi.first(), n) : QList<DbValue>();
    if (!confini.isEmpty())
        return leggiPerIntervalli(conn, u.chiavi, confini, is, l, errore);
    // The number's size as a whole number (cheap beside a decimal
    // remainder): equal numbers fall in one slice, a negative or fractional
    // one has its slice too.
    const QString resto = pg ? u"ABS(CAST(%1 AS BIGINT)) % %2 = %3"_s : u"CAST(ABS(%1) AS INTEGER) % %2 = %3"_s;
    for (int i = 0; n > 1 && i < n; ++i) {
        QStringList c, interna;
        for (const QString &e : u.numeri)
            (colonnaInterna(is, e) ? interna : c) << resto.arg(e).arg(n).arg(i);
        parti << Fetta{c.join(u" AND "_s), {}, interna.join(u" AND "_s), {}};
    }
    return leggiFette(conn, u"KQ02_PEZZE"_s, parti, is, l, errore);
}

namespace {

// The slice of the rows whose every column lies from `da` (included) to `a`
// (excluded); a bound not given leaves that side open.
Fetta fettaTra(const LetturaAFette::Istruzione &is, const QStringList &colonne, const DbValue *da, const DbValue *a)
{
    Fetta f;
    QStringList c, interna;
    for (const QString &k : colonne) {
        const bool dentro = colonnaInterna(is, k);
        QStringList &dove = dentro ? interna : c;
        Params &params = dentro ? f.paramsInterni : f.params;
        if (da) {
            dove << k + u" >= ?"_s;
            params << *da;
        }
        if (a) {
            dove << k + u" < ?"_s;
            params << *a;
        }
    }
    f.condizione = c.join(u" AND "_s);
    f.condizioneInterna = interna.join(u" AND "_s);
    return f;
}

} // namespace

bool LetturaAFette::leggiPerIntervalli(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                       const Istruzione &is, const std::function<void(const RigaLetta &)> &riga,
                                       QString *errore)
{
    return inOrdine(riga, [&](const Lettori &l) { return leggiPerIntervalli(conn, colonne, confini, is, l, errore); });
}

bool LetturaAFette::leggiPerIntervalli(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                       const Istruzione &is, const Lettori &l, QString *errore)
{
    QList<Fetta> parti;
    const bool nomi = std::all_of(colonne.cbegin(), colonne.cend(), nomeColonna);
    for (int i = 0; nomi && !confini.isEmpty() && candidate() > 1 && i <= confini.size(); ++i)
        parti << fettaTra(is, colonne, i > 0 ? &confini.at(i - 1) : nullptr, i < confini.size() ? &confini.at(i) : nullptr);
    return leggiFette(conn, u"KQ02_PEZZE"_s, parti, is, l, errore);
}

bool LetturaAFette::leggiTraLimiti(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                   const Istruzione &is, const std::function<void(const RigaLetta &)> &riga,
                                   QString *errore)
{
    return inOrdine(riga, [&](const Lettori &l) { return leggiTraLimiti(conn, colonne, confini, is, l, errore); });
}

bool LetturaAFette::leggiTraLimiti(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                   const Istruzione &is, const Lettori &l, QString *errore)
{
    if (confini.size() < 2 || colonne.isEmpty() || !std::all_of(colonne.cbegin(), colonne.cend(), nomeColonna)) {
        if (errore)
            *errore = u"lettura per intervalli senza colonne o limiti validi"_s;
        return false;
    }
    // Each slice bounded on both sides: under bounds of the statement's
    // own, SQLite would walk the whole range for every slice.
    const auto tra = [&](qsizetype da, qsizetype a) { return fettaTra(is, colonne, &confini.at(da), &confini.at(a)); };
    const Fetta tutto = tra(0, confini.size() - 1);
    QList<Fetta> parti;
    for (qsizetype i = 0; confini.size() > 2 && candidate() > 1 && i + 1 < confini.size(); ++i)
        parti << tra(i, i + 1);
    if (parti.isEmpty())
        return unaIstruzione(conn, is, l, errore, &tutto);
    return leggiFette(conn, u"KQ02_PEZZE"_s, parti, is, l, errore, &tutto);
}

void LetturaAFette::impostaPerProve(qint64 righeMinime, int fetteMassime, int forzaFette)
{
    impostazioni() = Impostazioni{righeMinime, fetteMassime, forzaFette, {}};
}

void LetturaAFette::dopoLAvvioPerProve(std::function<void()> f)
{
    impostazioni().dopoLAvvio = std::move(f);
}

void LetturaAFette::ripristina()
{
    impostazioni() = Impostazioni{};
}

} // namespace tz
