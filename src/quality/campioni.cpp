#include "campioni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "clinorm.h"
#include "platform/db/sqlnumeri.h"

#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The look-up of CampioneArticolo, each step's scalar read by `leggi`
// (nullopt: it failed).
QString cercaCampione(const std::function<std::optional<DbValue>(const QString &, const Params &)> &leggi,
                      int64_t codiceCliente, const QString &articolo, const QString &disegno, const QString &variante,
                      bool *illeggibile)
{
    if (illeggibile)
        *illeggibile = false;
    // The samples kept under code 0 are nobody's: a customer that names no
    // customer has none.
    if (codiceCliente <= 0)
        return {};
    const Amount numeroCliente(static_cast<long long>(codiceCliente));
    const QString valori[3] = {articolo.trimmed(), disegno.trimmed(), variante.trimmed()};
    const QString colonne[3] = {u"KQ29_ARTICOLO"_s, u"KQ29_DISEGNO"_s, u"KQ29_VARIANTE"_s};
    // Per step: which of article, design, variant must equal the value (true)
    // or be blank (false).
    static const bool passi[6][3] = {
        {true, true, true},  {true, true, false},  {true, false, false},
        {false, true, true}, {false, true, false}, {false, false, true},
    };
    for (const auto &passo : passi) {
        QString sql = u"SELECT MAX(KQ29_CAMPIONE) AS Ritorno FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = ?"_s;
        Params params{numeroCliente};
        for (int i = 0; i < 3; ++i) {
            if (passo[i]) {
                // An empty value is a blank column, Null included: a sample
                // drawn for an order without a design is found again. The
                // register keeps the texts as typed, blanks before them too,
                // and compared with them "genera" would draw a second sample.
                sql += u" AND LOWER(COALESCE(TRIM(%1), '')) = LOWER(?)"_s.arg(colonne[i]);
                params << testoNonNullo(valori[i]);
            } else {
                sql += u" AND COALESCE(TRIM(%1), '') = ''"_s.arg(colonne[i]);
            }
        }
        const std::optional<DbValue> letto = leggi(sql, params);
        if (!letto) {
            if (illeggibile)
                *illeggibile = true;
            return {};
        }
        const QString campione = NullInTesto(*letto);
        if (!campione.isEmpty())
            return campione;
    }
    return {};
}

} // namespace

QString CampioneArticolo(const QString &cliente, const QString &articolo, const QString &disegno,
                         const QString &variante, const QString &connection, bool *illeggibile)
{
    return cercaCampione([&](const QString &sql, const Params &p) { return RitornoChecked(sql, p, connection); },
                         codiceDelCliente(cliente), articolo, disegno, variante, illeggibile);
}

std::optional<int64_t> RegistraNuovoCampione(int64_t cliente, const QString &articolo, const QString &disegno,
                                             const QString &variante, const QString &connection, QString *errore,
                                             const QString &cliFinale, QString *giaPresente)
{
    const QString conn = connectionOrMain(connection);
    QString ultimo;
    if (giaPresente)
        giaPresente->clear();
    // The lock keeps this draw from racing another one; the unique key catches
    // a row written past it (an import, a hand-typed number), so draw again.
    for (int tentativo = 0; tentativo < 5; ++tentativo) {
        Transaction tx(conn);
        const auto n = tx.nextNumber(u"KQ29_CAMPIONI"_s, u"KQ29_CAMPIONE"_s, u"KQ29_CLIENTE = ?"_s,
                                     {Amount(static_cast<long long>(cliente))});
        if (n && giaPresente) {
            // Checked again under the lock: the look-up that offered a new
            // sample was made before another workstation drew one.
            bool illeggibile = false;
            *giaPresente = cercaCampione(
                [&](const QString &sql, const Params &p) { return tx.scalar(sql, p); }, cliente, articolo, disegno,
                variante, &illeggibile).trimmed();
            if (!giaPresente->isEmpty()) {
                tx.rollback();
                return std::nullopt;
            }
        }
        if (n && tx.ok()) {
            RecordValues valori = {{u"KQ29_CLIENTE"_s, Amount(static_cast<long long>(cliente))},
                                   {u"KQ29_ARTICOLO"_s, articolo},
                                   {u"KQ29_DISEGNO"_s, disegno},
                                   {u"KQ29_VARIANTE"_s, variante},
                                   {u"KQ29_CAMPIONE"_s, Amount(static_cast<long long>(*n))}};
            if (!cliFinale.isEmpty())
                valori.append({u"KQ29_CLIFINALE"_s, cliFinale});
            const RecordResult r = RecordWriter(u"KQ29_CAMPIONI"_s).insert(tx, valori);
            if (!r.ok)
                ultimo = r.error;
        }
        const bool duplicato = tx.failedOnDuplicate();
        if (tx.commit())
            return *n;
        if (ultimo.isEmpty())
            ultimo = tx.lastError();
        if (!duplicato)
            break;
    }
    if (errore)
        *errore = ultimo;
    return std::nullopt;
}

QString RiferimentiDdt(const QString &numero, const QString &anno, const QString &descrizione,
                       const QString &connection)
{
    return RiferimentiDdtChecked(numero, anno, descrizione, connection).value_or(QString());
}

std::optional<QString> RiferimentiDdtChecked(const QString &numero, const QString &anno, const QString &descrizione,
                                             const QString &connection, QString *errore)
{
    const auto n = regional::parseAmount(numero.trimmed());
    const auto a = regional::parseAmount(anno.trimmed());
    if (!n || !a)
        return QString();
    const QString conn = connectionOrMain(connection);
    const Dialect d = Database::dialect(conn);
    // The work orders of the note's pieces, each taken as its pieces name
    // it and with the one blank an importer leaves after the number in
    // either row: a join comparing the two texts would lose a work order
    // stored so, and its incoming note with it. Of a work order kept under
    // both spellings (two work orders), only the one the pieces name: the
    // other's incoming note is not behind this note.
    const QString dispo = codiciDellaLoroGrafiaDa(
        u"KQ02_COD_NUMERO_KQ01"_s,
        u"FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
        "WHERE %1 = ? AND %2 = ?"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s)),
        u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s);
    const Params params{*n, *a, DbValue(descrizione), DbValue(descrizione)};
    // The parts as stored, or each trimmed: the note by article and dye bath
    // names its articles trimmed, and an article the importer stored with a
    // blank after it is still that article, with its incoming notes.
    const QString sql =
        u"SELECT DISTINCT KQ01_BOLLAN, KQ01_BOLLAD FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (%1) "
        "AND (LOWER(RTRIM(COALESCE(KQ01_ARTICOLO, '') || ' ' || COALESCE(KQ01_DISEGNO, '') || ' ' "
        "|| COALESCE(KQ01_COLORE, ''))) = LOWER(RTRIM(?)) "
        "OR LOWER(RTRIM(TRIM(COALESCE(KQ01_ARTICOLO, '')) || ' ' || TRIM(COALESCE(KQ01_DISEGNO, '')) || ' ' "
        "|| TRIM(COALESCE(KQ01_COLORE, '')))) = LOWER(RTRIM(?))) "
        "ORDER BY KQ01_BOLLAD NULLS FIRST, KQ01_BOLLAN NULLS FIRST"_s.arg(dispo);
    Query q(conn);
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QStringList voci;
    while (q.next()) {
        const DbValue data = q.value(1);
        const QString voce = NullInTesto(q.value(0)) + u" del "_s
                             + (data.isNull() ? QString() : NullInData(data).toString(u"dd/MM/yy"_s));
        // Numbers that differ only by blanks around them are one note.
        if (!voci.contains(voce))
            voci << voce;
    }
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return voci.join(u", "_s);
}

} // namespace tz
