#pragma once
// A grouped read over a big table split into slices of the table's rows,
// each slice read on a thread and connection of its own, every slice from
// the same state of the database.
//
// A statistic of a year walks a million pieces; one statement does it on
// one core, where grouping (SQLite sorts every row of a GROUP BY) and the
// joins cost seconds. The slices are ranges of the table's physical order
// (SQLite's rowid, PostgreSQL's page), so each slice walks its own part of
// the table and nothing more. The caller's statement must be mergeable:
// its groups of every slice are handed back one after the other, and it
// adds up sums and counts and unites lists of distinct values itself.
//
// One state for all the slices: another workstation may write while the
// slices start. PostgreSQL hands the first slice's snapshot to the others
// (pg_export_snapshot); on SQLite each slice begins its read and the
// program checks that no commit came in between (PRAGMA data_version),
// starting again if one did. A read the slices cannot make consistent is
// made as one statement.
#include "platform/dbvalue.h"

#include <QList>
#include <QStringList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

using RigaLetta = QList<DbValue>;

// Lists of distinct values as a group gives them (a JSON array, which no
// value can break: json_group_array / json_agg), united into a set, each
// value as its text. unisciGiorni unites work dates as days: a date and
// time (SQLite's texts, PostgreSQL's timestamps) is kept as its day, a
// number cheaper to unite than the text, so two pieces of one day at two
// times of day are one day worked; any other value as its text.
void unisciLista(const DbValue &lista, QSet<QString> &valori);
void unisciGiorni(const DbValue &lista, QSet<qint64> &giorni, QSet<QString> &altri);

// A text as the case-blind columns group it, for merging the groups of
// several slices: SQLite's NOCASE folds the letters A to Z only,
// PostgreSQL's citext every letter.
QString testoRaggruppato(const QString &t, bool postgres);

class LetturaAFette {
public:
    // The statement as the text before the slice's condition (ending in a
    // WHERE clause of its own) and after it (the GROUP BY and what follows,
    // no parameters), with the parameters of the text before.
    // A statement may hold a derived table over the other side of a join
    // (`interna`, KQ03_DIFETTI), read in slices by leggiUnione alone: `prima`
    // then ends in the derived table's WHERE clause, where the slice's
    // condition on that table's columns goes, and `poi` (with `paramsPoi`)
    // follows it up to the statement's own WHERE clause, which takes the
    // condition on the other columns.
    struct Istruzione {
        QString prima, dopo;
        Params params;
        QString interna = {}, poi = {};
        Params paramsPoi = {};
    };

    // How many slices a read of `tabella` (KQ02_PEZZE or KQ03_DIFETTI) on
    // `conn` gets when it walks the whole table: one (the statement alone,
    // on the caller's connection) for a small table, inside a transaction
    // (which must see its own rows) or on a machine of one core.
    static int fette(const QString &tabella, const QString &conn);

    // Readers of the rows of each slice on the slice's own thread, so that
    // the work on the rows of the slices goes on side by side: `prepara(n)`
    // first, on the calling thread, with the number of readers (again when
    // a read starts over: what was gathered goes), then `riga(i, r)` with
    // the rows of reader i, 0 <= i < n, on its thread. The caller merges the
    // readers' work afterwards, in the order of i (the rows' order when one
    // reader alone reads them all).
    struct Lettori {
        std::function<void(int)> prepara;
        std::function<void(int, const RigaLetta &)> riga;
    };

    // Runs the statement for each slice of `tabella` (one statement when
    // `fette(...)` is 1 or `aFette` is false) and hands every row to `riga`
    // on the calling thread, slice after slice. False when a statement
    // failed, with its error in `errore`.
    static bool leggi(const QString &conn, const QString &tabella, bool aFette, const Istruzione &istruzione,
                      const std::function<void(const RigaLetta &)> &riga, QString *errore = nullptr);
    static bool leggi(const QString &conn, const QString &tabella, bool aFette, const Istruzione &istruzione,
                      const Lettori &lettori, QString *errore = nullptr);

    // A join of the pieces and their defects: the columns each side shares
    // with the other (`chiavi`, TABLE.COLUMN: the work order's number;
    // `numeri`: the progressive, a whole number, TABLE.COLUMN where the
    // statement groups one side in a derived table). The statement must
    // join the two sides on the equality of both.
    struct Unione {
        QStringList chiavi, numeri;
    };

    // The same with the rows of the join split so that each slice reads its
    // share of each side, a row and its match in one slice: on PostgreSQL
    // by ranges of the key (bounds from the statistics the engine keeps of
    // the first key's column), each slice walking its range of both sides
    // through their indexes; where there are no such statistics, by the
    // remainder of the numbers (Null in no slice), each slice then hashing
    // its share of each side out of a walk of both whole tables. With
    // `Istruzione::interna` the conditions on that table's columns go into
    // the derived table, so that each slice groups its own share of it.
    static bool leggiUnione(const QString &conn, const Unione &unione, bool aFette, const Istruzione &istruzione,
                            const std::function<void(const RigaLetta &)> &riga, QString *errore = nullptr);
    static bool leggiUnione(const QString &conn, const Unione &unione, bool aFette, const Istruzione &istruzione,
                            const Lettori &lettori, QString *errore = nullptr);

    // The same with the rows split by ranges of values: the first slice
    // those of every column below the first bound, the next those from it
    // to the second, the last those from the last bound on (a Null in
    // none). The columns are names of the statement (a name that is not
    // one makes the read one statement); the bounds values in their order.
    static bool leggiPerIntervalli(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                   const Istruzione &istruzione, const std::function<void(const RigaLetta &)> &riga,
                                   QString *errore = nullptr);
    static bool leggiPerIntervalli(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                                   const Istruzione &istruzione, const Lettori &lettori, QString *errore = nullptr);
    // The same within bounds: `confini` are the bounds, in their order, of
    // the whole range and of the slices within it, slice i reading the rows
    // whose every column lies from bound i (included) to bound i + 1
    // (excluded); a Null in none. The statement bounds those columns by
    // nothing else (SQLite walks an index by the first bounds a statement
    // gives a column). With two bounds, or where slices do not pay, one
    // statement reads the whole range. False, reading nothing, without two
    // bounds or with a column whose name is not one.
    static bool leggiTraLimiti(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                               const Istruzione &istruzione, const std::function<void(const RigaLetta &)> &riga,
                               QString *errore = nullptr);
    static bool leggiTraLimiti(const QString &conn, const QStringList &colonne, const QList<DbValue> &confini,
                               const Istruzione &istruzione, const Lettori &lettori, QString *errore = nullptr);

    // Tests: the fewest rows a table must span to be sliced and the most
    // slices (defaults: 200,000 and 16, never more than the cores); `forzaFette` > 0 makes every read
    // that may be sliced use that many slices.
    static void impostaPerProve(qint64 righeMinime, int fetteMassime, int forzaFette = 0);
    // Tests: called once every slice has begun its read, before they go
    // on (another workstation writing then).
    static void dopoLAvvioPerProve(std::function<void()> f);
    static void ripristina();
};

} // namespace tz
