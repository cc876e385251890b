/*
 * Searches, loads, numbers, saves and deletes the samples in KQ29_CAMPIONI. A row travels as six
 * display texts: carica builds them with campTesti and keeps a second copy in letti as the
 * reference. registra writes the fields whose text differs from that reference, and both registra
 * and elimina read the row again to refuse when another workstation has changed it. Failures are
 * told through errore, with an empty optional or false as the result.
 */
#include "registrocampioni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "quality/campioni.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A whole number as typed, Null for a blank box; nullopt when the text is
// no whole number, so that it is refused rather than stored as an empty
// value or with decimals the list does not show.
std::optional<DbValue> campNumero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return DbValue();
    const auto a = regional::readTypedAmount(t);
    // raw() counts in units of 1/Amount::Scale, so a remainder means decimals: "7.0" passes, "7.5"
    // is refused.
    if (!a || a->raw() % Amount::Scale != 0)
        return std::nullopt;
    return DbValue(*a);
}

// The order is a contract: campTesti reads by position, and the captions in campDiversi, the campi
// table in registra and letti use the same indexes 0 to 5. A column moved here has to move in all
// of them.
const QString kCampColonne =
    u"KQ29_CLIENTE, KQ29_CLIFINALE, KQ29_ARTICOLO, KQ29_DISEGNO, KQ29_VARIANTE, KQ29_CAMPIONE"_s;

// The fields of a sample row read by kCampColonne, as the form shows them.
std::array<QString, 6> campTesti(const Query &q)
{
    // A null number shows as an empty box, so it stays distinct from a stored 0.
    auto numero = [](const DbValue &v) {
        return v.isNull() ? QString() : regional::formatFixed(NullInValuta(v), 0, false);
    };
    return {numero(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
            NullInTesto(q.value(3)), NullInTesto(q.value(4)), numero(q.value(5))};
}

// What another workstation changed among `campi` since the load: one line
// per field, with what it holds now.
QStringList campDiversi(const std::array<QString, 6> &registrati, const std::array<QString, 6> &letti,
                        const QList<size_t> &campi)
{
    static const char16_t *didascalie[6] = {u"Cliente", u"Cli.finale", u"Articolo",
                                            u"Disegno", u"Variante", u"Campione"};
    QStringList righe;
    // Only the fields asked for are compared: registra passes the ones it is about to write,
    // elimina all six.
    for (const size_t i : campi)
        if (registrati[i] != letti[i])
            righe << u"%1: \"%2\" (era \"%3\")"_s.arg(QString::fromUtf16(didascalie[i]), registrati[i], letti[i]);
    return righe;
}

} // namespace

RegistroCampioni::RegistroCampioni(const QString &connessione) : m_conn(connectionOrMain(connessione)) {}

QStringList RegistroCampioni::colonne()
{
    // Same order as the columns cerca selects, with the key last.
    return {u"Cliente"_s, u"CliFinale"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s, u"Campione"_s, u"ID"_s};
}

// Each box that is not blank adds one condition, and the conditions are joined with AND; with no
// filter the whole table is listed. An empty list means that nothing matched, std::nullopt that
// the read failed.
std::optional<QList<QStringList>> RegistroCampioni::cerca(const std::array<QString, 6> &filtri, const QString &ordine,
                                                          QString *errore) const
{
    QStringList condizioni;
    Params params;
    auto numero = [&](const QString &colonna, const QString &testo) {
        // A box that holds no number keeps no row; the number as typed
        // ("7.0" with the keypad's point is 7), as the save reads it.
        const auto a = regional::readTypedAmount(testo.trimmed());
        if (!a) {
            // This condition has no placeholder, so no parameter is added and the two lists stay
            // in step.
            condizioni << u"1 = 0"_s;
            return;
        }
        condizioni << colonna + u" = ?"_s;
        params << *a;
    };
    // The typed text matches literally ("%" and "_" are no wildcards), in any
    // letter case on both engines.
    const Dialect d = Database::dialect(m_conn);
    auto contiene = [&](const QString &colonna, const QString &testo) {
        condizioni << d.likeInsensitive(colonna);
        params << Dialect::likePattern(testo, LikeMode::Contains);
    };
    if (!filtri[FCliente].trimmed().isEmpty())
        numero(u"KQ29_CLIENTE"_s, filtri[FCliente]);
    // Trimming decides only whether the box is blank; the text is passed to the search with the
    // blanks it was typed with.
    if (!filtri[FArticolo].trimmed().isEmpty())
        contiene(u"KQ29_ARTICOLO"_s, filtri[FArticolo]);
    if (!filtri[FDisegno].trimmed().isEmpty())
        contiene(u"KQ29_DISEGNO"_s, filtri[FDisegno]);
    if (!filtri[FVariante].trimmed().isEmpty())
        contiene(u"KQ29_VARIANTE"_s, filtri[FVariante]);
    if (!filtri[FCampione].trimmed().isEmpty())
        numero(u"KQ29_CAMPIONE"_s, filtri[FCampione]);
    // Put in upper case as registra does before storing it.
    if (!filtri[FCliFinale].trimmed().isEmpty())
        contiene(u"KQ29_CLIFINALE"_s, filtri[FCliFinale].toUpper());
    QString sql = u"SELECT KQ29_CLIENTE, KQ29_CLIFINALE, KQ29_ARTICOLO, KQ29_DISEGNO, KQ29_VARIANTE, KQ29_CAMPIONE, "
                  "KQ29_ID FROM KQ29_CAMPIONI"_s;
    if (!condizioni.isEmpty())
        sql += u" WHERE "_s + condizioni.join(u" AND "_s);
    // Empty values first in every column, on both engines alike (PostgreSQL
    // would put them last).
    static const QHash<QString, QString> ordini = {
        {u"Cliente"_s, u"KQ29_CLIENTE NULLS FIRST, KQ29_ARTICOLO NULLS FIRST, KQ29_DISEGNO NULLS FIRST, "
                       "KQ29_VARIANTE NULLS FIRST"_s},
        {u"Articolo"_s, u"KQ29_ARTICOLO NULLS FIRST, KQ29_CLIENTE NULLS FIRST, KQ29_DISEGNO NULLS FIRST, "
                        "KQ29_VARIANTE NULLS FIRST"_s},
        {u"Disegno"_s, u"KQ29_DISEGNO NULLS FIRST, KQ29_CLIENTE NULLS FIRST, KQ29_ARTICOLO NULLS FIRST, "
                       "KQ29_VARIANTE NULLS FIRST"_s},
        {u"Variante"_s, u"KQ29_VARIANTE NULLS FIRST, KQ29_DISEGNO NULLS FIRST, KQ29_CLIENTE NULLS FIRST, "
                        "KQ29_ARTICOLO NULLS FIRST"_s},
        {u"Campione"_s, u"KQ29_CAMPIONE NULLS FIRST, KQ29_VARIANTE NULLS FIRST, KQ29_DISEGNO NULLS FIRST, "
                        "KQ29_CLIENTE NULLS FIRST, KQ29_ARTICOLO NULLS FIRST"_s},
    };
    // Only the fixed clauses of the map reach the statement. An ordine that is not one of its keys
    // adds no ORDER BY, and the rows come in whatever order the database returns.
    if (ordini.contains(ordine))
        sql += u" ORDER BY "_s + ordini.value(ordine);
    Query q(m_conn);
    if (!q.exec(sql, params)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    QList<QStringList> righe;
    while (q.next()) {
        QStringList r;
        // Seven columns: the six fields and KQ29_ID.
        for (int i = 0; i < 7; ++i) {
            const DbValue v = q.value(i);
            r << (v.isNumber() ? regional::formatFixed(NullInValuta(v), 0, false) : NullInTesto(v));
        }
        righe << r;
    }
    // A failure met at a row ends the walk as the last row does: the
    // samples before it are not the register.
    if (letturaInterrotta(q)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return righe;
}

std::optional<Campione> RegistroCampioni::carica(int64_t id, QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT "_s + kCampColonne + u" FROM KQ29_CAMPIONI WHERE KQ29_ID = ?"_s,
                {static_cast<long long>(id)})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    // The read worked but found no row: the sample was deleted after the caller got its id, and
    // this is reported as an error.
    if (!q.next()) {
        *errore = u"Il campione non esiste più."_s;
        return std::nullopt;
    }
    const std::array<QString, 6> t = campTesti(q);
    // The texts go in twice, as the fields to edit and, in the last member, as the reference that
    // registra and elimina compare with.
    Campione c{id, t[0], t[1], t[2], t[3], t[4], t[5], t};
    return c;
}

std::optional<Campione> RegistroCampioni::primo(QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT MIN(KQ29_ID) FROM KQ29_CAMPIONI"_s)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    // MIN over an empty table gives one row holding null. That is no failure, so the result is a
    // blank Campione without an id and errore is left alone.
    if (!q.next() || q.value(0).isNull())
        return Campione{};
    // Dividing the scaled value by Amount::Scale gives back the plain key. If the row is deleted
    // between the two queries, carica reports it as gone.
    return carica(NullInValuta(q.value(0)).raw() / Amount::Scale, errore);
}

// Proposes a number without reserving it: another workstation may use the same one before the
// sample is saved.
std::optional<int64_t> RegistroCampioni::prossimo(int64_t cliente, QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT MAX(KQ29_CAMPIONE) FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = ?"_s,
                {Amount(static_cast<long long>(cliente))})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    const int64_t alto = q.next() ? NullInValuta(q.value(0)).raw() / Amount::Scale : 0;
    // A highest number of 41 gives 42; a negative highest counts as 0, so the numbering starts at
    // 1.
    return std::max<int64_t>(alto, 0) + 1;
}

// Three ways lead out of here: a new sample with the proposed number goes to
// RegistraNuovoCampione, a new one with another number is inserted as typed, and a loaded one has
// its changed fields updated. The text returned is the sample's number.
std::optional<QString> RegistroCampioni::registra(const Campione &c, const QString &proposto, QString *errore,
                                                  QHash<int, QString> *registrati) const
{
    // Both numbers are checked before anything is written, so a refused box leaves the table
    // untouched. If both are wrong, the customer is the one named.
    const std::optional<DbValue> cliente = campNumero(c.cliente);
    const std::optional<DbValue> numero = campNumero(c.campione);
    if (!cliente || !numero) {
        *errore = regional::typedNumberRefused(!cliente ? u"Cliente"_s : u"Campione"_s);
        return std::nullopt;
    }
    // A number box still holding the proposal means that the user chose no number, so the
    // numbering is left to RegistraNuovoCampione and its result is returned. Without a customer
    // there is no series to number in, and the sample takes the plain insert below.
    if (!c.id && c.campione.trimmed() == proposto.trimmed() && !cliente->isNull()) {
        const auto n = RegistraNuovoCampione(NullInValuta(*cliente).raw() / Amount::Scale, c.articolo, c.disegno,
                                             c.variante, m_conn, errore, c.cliFinale.toUpper());
        if (!n)
            return std::nullopt;
        return QString::number(*n);
    }
    // Converted once, so the comparison with letti and the stored value use the same text. A
    // stored "Abc" therefore counts as changed and is written back as "ABC".
    const QString cliFinale = c.cliFinale.toUpper();
    // testo is what gets compared with letti, valore what gets stored. testo is a reference into c
    // or cliFinale, which both outlive the table.
    const struct {
        const char16_t *colonna;
        const QString &testo;
        DbValue valore;
    } campi[] = {{u"KQ29_CLIENTE", c.cliente, *cliente},     {u"KQ29_CLIFINALE", cliFinale, DbValue(cliFinale)},
                 {u"KQ29_ARTICOLO", c.articolo, DbValue(c.articolo)}, {u"KQ29_DISEGNO", c.disegno, DbValue(c.disegno)},
                 {u"KQ29_VARIANTE", c.variante, DbValue(c.variante)}, {u"KQ29_CAMPIONE", c.campione, *numero}};
    RecordValues v;
    QList<size_t> scritti;
    for (size_t i = 0; i < 6; ++i) {
        // A loaded sample skips the fields still equal to their loaded text; a new one has no id,
        // so all six go in. Texts are compared, not values: "7" retyped as "7.0" is written again.
        if (c.id && c.letti && (*c.letti)[i] == campi[i].testo)
            continue;
        v.append({QString::fromUtf16(campi[i].colonna), campi[i].valore});
        scritti << i;
    }
    const RecordWriter w(u"KQ29_CAMPIONI"_s);
    RecordResult r;
    if (!c.id) {
        r = w.insert(m_conn, v);
    } else if (!v.isEmpty() && c.letti) {
        // A field typed here that another workstation changed since the
        // load is not written over: refused with what it holds now.
        Transaction t(m_conn);
        // Read inside the transaction that does the update, so that the check and the write belong
        // together.
        std::optional<Query> ora = t.selectForUpdate(
            u"SELECT "_s + kCampColonne + u" FROM KQ29_CAMPIONI WHERE KQ29_ID = ?"_s, {static_cast<long long>(*c.id)});
        // A row that is gone skips the comparison; the update then touches nothing and the
        // rowsAffected test further down reports it.
        if (ora && ora->next()) {
            const std::array<QString, 6> ora6 = campTesti(*ora);
            // Only the fields to be written can conflict. If one workstation changes the design
            // and another the variant, both changes are kept.
            const QStringList cambiati = campDiversi(ora6, *c.letti, scritti);
            if (!cambiati.isEmpty()) {
                // Hands back, by field index, the stored values that got in the way. Once the
                // caller has put them into its letti, registering again finds no difference there
                // and the typed values go through.
                if (registrati)
                    for (const size_t i : std::as_const(scritti))
                        if (ora6[i] != (*c.letti)[i])
                            registrati->insert(int(i), ora6[i]);
                *errore = u"L'altra postazione ha cambiato:\n"_s + cambiati.join(u'\n')
                          + u"\nIl campione non è stato registrato: registrando di nuovo, i valori della maschera "
                            "sostituiscono quelli registrati."_s;
                return std::nullopt;
            }
        }
        // Only the fields collected in v are set, so columns the user did not touch keep what the
        // table holds now.
        if (ora && t.ok())
            r = w.update(t, v, u"KQ29_ID = ?"_s, {static_cast<long long>(*c.id)});
        // The update may have succeeded while the commit did not, so the failure is carried over
        // into r.ok.
        if (t.ok() && !t.commit())
            r.ok = false;
        // When the select or the commit failed, r has no text of its own and the transaction's
        // error is given instead.
        if (!t.ok() || !r.ok) {
            *errore = r.error.isEmpty() ? t.lastError() : r.error;
            return std::nullopt;
        }
    } else if (v.isEmpty()) {
        // Nothing typed writes nothing, but a sample gone meanwhile is told.
        Query q(m_conn);
        r.ok = q.exec(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_ID = ?"_s, {static_cast<long long>(*c.id)})
               && q.next();
        r.error = q.lastError();
        // The count takes the place of the affected rows, so the check for a deleted sample below
        // serves this path too.
        r.rowsAffected = r.ok ? int(NullInLong(q.value(0))) : 0;
    } else {
        // Reached for an id without letti: there is no reference to compare with, so all six
        // fields are written unconditionally.
        r = w.update(m_conn, v, u"KQ29_ID = ?"_s, {static_cast<long long>(*c.id)});
    }
    if (!r.ok) {
        *errore = r.error;
        return std::nullopt;
    }
    // Deleted on another workstation since it was loaded: nothing was written.
    if (c.id && r.rowsAffected == 0) {
        *errore = u"Il campione non esiste più."_s;
        return std::nullopt;
    }
    // The number comes back as typed, only trimmed: "7.0" stays "7.0".
    return c.campione.trimmed();
}

// With letti the row must still read as it was loaded, or the deletion is refused with the list of
// differences; without it the row is deleted unchecked.
bool RegistroCampioni::elimina(int64_t id, QString *errore, const std::optional<std::array<QString, 6>> &letti) const
{
    Transaction t(m_conn);
    if (letti) {
        std::optional<Query> ora = t.selectForUpdate(
            u"SELECT "_s + kCampColonne + u" FROM KQ29_CAMPIONI WHERE KQ29_ID = ?"_s, {static_cast<long long>(id)});
        // A sample already deleted elsewhere has nothing to compare and goes on to a DELETE that
        // finds no row.
        if (ora && ora->next()) {
            // All six fields are compared, unlike in registra, because deleting discards every one
            // of them.
            const QStringList cambiati = campDiversi(campTesti(*ora), *letti, {0, 1, 2, 3, 4, 5});
            if (!cambiati.isEmpty()) {
                *errore = u"L'altra postazione ha cambiato:\n"_s + cambiati.join(u'\n')
                          + u"\nIl campione non è stato eliminato."_s;
                return false;
            }
        }
    }
    // The commit is tried only when the DELETE succeeded; whichever of the two fails, the
    // transaction holds the error.
    if (t.exec(u"DELETE FROM KQ29_CAMPIONI WHERE KQ29_ID = ?"_s, {static_cast<long long>(id)}) && t.commit())
        return true;
    *errore = t.lastError();
    return false;
}

} // namespace tz
