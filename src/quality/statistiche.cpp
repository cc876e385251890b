#include "statistiche.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "letturaafette.h"
#include "platform/db/sqlnumeri.h"

#include <QSet>
#include <QSqlError>

#include <algorithm>
#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString connessione(const QString &c)
{
    return connectionOrMain(c);
}

using Base = BaseStatistica;
using Selezione = SelezioneStatistica;

// The defect sizes the statistics count.
const QString kDimensioniContate = u"KQ03_DIMENSIONE IN ('+', 'P', 'M', 'G', 'Z')"_s;
// The same on PostgreSQL, where the case-blind column lowers every value
// it compares: a one-letter size is one of its two spellings, compared as
// plain text.
const QString kDimensioniContateTesto =
    u"CAST(KQ03_DIMENSIONE AS TEXT) IN ('+', 'P', 'p', 'M', 'm', 'G', 'g', 'Z', 'z')"_s;

} // namespace

QString difettiDellaPezzaStatistica()
{
    // The piece's defects under either spelling of its work order's number,
    // the defects' index still finding them; of two pieces of the
    // progressive under the two spellings of a work order kept under both,
    // its own spelling's (a defect would count for both).
    return u"(SELECT COUNT(KQ03_DIFETTO_KQ08) FROM KQ03_DIFETTI WHERE "_s
           + inCodiceComeSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" AND KQ03_COD_PROG = KQ02_COD_PROG AND "_s + kDimensioniContate + u" AND "_s
           + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                 u"KQ02_COD_PROG"_s)
           + u")"_s;
}

QString difettiInSelezioneStatistica()
{
    // The group holds the defects of the piece's number under both
    // spellings (NUMERO) and those stored without the blank (NUMERONUDO).
    // While a piece of the progressive stands under the other spelling too
    // (a work order kept under both), each piece takes its own spelling's
    // defects. The look-up runs only for a piece some of whose defects are
    // under the other spelling: CASE keeps its order, so nearly every
    // piece is counted without it.
    const QString gemella = u"NOT ("_s
                            + senzaGemella(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                                           u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s)
                            + u")"_s;
    return u"CASE WHEN DIFETTIPEZZA.NUMERO IS NULL THEN NULL "
           "WHEN KQ02_PEZZE.KQ02_COD_NUMERO_KQ01 = CAST(RTRIM(KQ02_PEZZE.KQ02_COD_NUMERO_KQ01) AS CITEXT) THEN "
           "CASE WHEN DIFETTIPEZZA.NUMERONUDO = DIFETTIPEZZA.NUMERO THEN DIFETTIPEZZA.NUMERO "
           "WHEN "_s
           + gemella
           + u" THEN DIFETTIPEZZA.NUMERONUDO ELSE DIFETTIPEZZA.NUMERO END "
             "ELSE CASE WHEN DIFETTIPEZZA.NUMERONUDO = 0 THEN DIFETTIPEZZA.NUMERO "
             "WHEN "_s
           + gemella + u" THEN DIFETTIPEZZA.NUMERO - DIFETTIPEZZA.NUMERONUDO ELSE DIFETTIPEZZA.NUMERO END END"_s;
}

LetturaAFette::Unione unionePezzeDifettiStatistica()
{
    return {{u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s, u"KQ03_DIFETTI.KQ03_COD_NUMERO_KQ02"_s},
            {u"KQ02_PEZZE.KQ02_COD_PROG"_s, u"KQ03_DIFETTI.KQ03_COD_PROG"_s}};
}

QString condizioneRepartoStatistica()
{
    // Compared as plain text: no letter folds to a digit, so it is the
    // case-blind comparison, and PostgreSQL's case-blind one lowers the value
    // anew at each of the many places a year's read tests it. Blanks after
    // the code are no part of it, as the mill's database has always compared
    // codes: "999 " is department 999, as the personnel cost takes it.
    return u"RTRIM(CAST(COALESCE(KQ06_reparto, '') AS TEXT)) <> '999'"_s;
}

bool periodoATabellaStatistica(QDate dal, QDate al, const QString &conn)
{
    // The first and last work date are two look-ups in the index, each
    // aggregate in a statement of its own: SQLite looks the index up for a
    // MIN or a MAX that stands alone, and walks the whole index for the two
    // side by side.
    Query q(conn);
    if (!q.exec(u"SELECT (SELECT MIN(KQ02_DATA_LAV) FROM KQ02_PEZZE), (SELECT MAX(KQ02_DATA_LAV) FROM KQ02_PEZZE)"_s)
        || !q.next() || q.value(0).isNull())
        return false;
    const QDate primo = NullInData(q.value(0)).date(), ultimo = NullInData(q.value(1)).date();
    if (primo == nullDate().date())
        return false;
    const QDate da = std::max(dal, primo), a = std::min(al, ultimo);
    const qint64 tutti = primo.daysTo(ultimo) + 1;
    return tutti > 0 && da <= a && 4 * (da.daysTo(a) + 1) > tutti;
}

QString condizionePeriodoStatistica(QDate dal, QDate al, const QString &conn, Params *params)
{
    *params << intervalloGiorni(dal, al);
    if (Database::dialect(conn).isPostgres())
        return u"KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ?"_s; // its planner weighs the range itself
    // SQLite's planner takes any range of an indexed column for a narrow
    // one. The share of the pieces' work dates the period spans decides:
    // past a quarter of them the table is walked (measured: a year of a
    // year's pieces takes three times as long through the index).
    // A unary plus keeps the planner off the index and compares the same.
    return periodoATabellaStatistica(dal, al, conn) ? u"+KQ02_DATA_LAV >= ? AND +KQ02_DATA_LAV < ?"_s
                                                            : u"KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ?"_s;
}

QString tabellaPeriodi(const QList<PeriodoStatistica> &periodi, const QString &conn, Params *params)
{
    // PostgreSQL types a bare parameter of a derived table as text.
    const QString giorno = Database::dialect(conn).isPostgres() ? u"CAST(? AS TIMESTAMP)"_s : u"?"_s;
    QStringList righe;
    for (int i = 0; i < periodi.size(); ++i) {
        righe << u"SELECT %1 AS PIDX, %2 AS PDAL, %2 AS PAL"_s.arg(i).arg(giorno);
        *params << intervalloGiorni(periodi.at(i).first, periodi.at(i).second);
    }
    if (righe.isEmpty()) { // no period: no rows
        righe << u"SELECT -1 AS PIDX, %1 AS PDAL, %1 AS PAL WHERE 1 = 0"_s.arg(giorno);
        *params << DbValue(QDate(2000, 1, 1)) << DbValue(QDate(2000, 1, 1));
    }
    return u"("_s + righe.join(u" UNION ALL "_s) + u") PERIODI"_s;
}

QString joinSchedeStatistica(const QString &conn)
{
    // PostgreSQL hashes the work orders to the pieces, which only an
    // equality lets it do: both numbers are compared without the blanks
    // after them, in the case-blind way of the code columns. SQLite looks
    // each piece's work order up by its index, under either spelling. Of a
    // work order kept under both spellings (two work orders) a piece joins
    // the one its own code names, or it would count twice, under both
    // prices and customers; the test is a filter on the joined rows, whose
    // look-up runs only for a piece whose code is not its work order's as
    // it stands. Trimmed alike, a number with more than the one blank
    // after it would join too, which it does not on SQLite: neither
    // number may end in two blanks (a filter on the hashed pairs).
    const QString propria =
        u" AND "_s + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    if (Database::dialect(conn).isPostgres())
        return u" LEFT JOIN KQ01_SCHEDE ON LOWER(RTRIM(KQ01_COD_NUMERO_KQ02)) = LOWER(RTRIM(KQ02_COD_NUMERO_KQ01))"_s
               u" AND SUBSTR(KQ01_COD_NUMERO_KQ02, LENGTH(KQ01_COD_NUMERO_KQ02) - 1) <> '  '"_s
               u" AND SUBSTR(KQ02_COD_NUMERO_KQ01, LENGTH(KQ02_COD_NUMERO_KQ01) - 1) <> '  '"_s
               + propria;
    return u" LEFT JOIN KQ01_SCHEDE ON "_s + stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + propria;
}

QString condizioneCodiceStatistica(const QString &colonna)
{
    // LOWER folds as each engine's case-blind column does (SQLite's NOCASE
    // the letters A to Z, PostgreSQL's citext every letter), which the
    // trimmed value, a plain text, no longer carries.
    return u"LOWER(RTRIM(%1)) = LOWER(?)"_s.arg(colonna);
}

Selezione condizioneFiltriStatistica(const FiltriStatistica &f, const QString &conn)
{
    Selezione s;
    QStringList where;
    if (f.cliente > 0) {
        where << testoComeNumero(Database::dialect(conn), u"KQ01_CLIENTE"_s) + u" = ?"_s;
        s.params << DbValue(int(f.cliente));
    }
    if (!f.articolo.trimmed().isEmpty()) {
        where << condizioneCodiceStatistica(u"KQ01_ARTICOLO"_s);
        s.params << DbValue(codiceDigitato(f.articolo));
    }
    if (!f.operatore.trimmed().isEmpty()) {
        where << condizioneCodiceStatistica(u"KQ02_OPERATORE_KQ06"_s);
        s.params << DbValue(codiceDigitato(f.operatore));
    }
    const QString prezzo = f.prezzo.trimmed();
    if (!prezzo.isEmpty()) {
        // The matrix hands a column's price over with a decimal point.
        const auto p = regional::readTypedAmount(prezzo);
        if (!p) {
            where << u"1 = 0"_s;
        } else if (*p >= Amount()) {
            where << u"KQ01_PREZZO = ?"_s;
            s.params << DbValue(*p);
        }
    }
    where << u"COALESCE(KQ01_MT_CARICO, 0) >= ?"_s << u"COALESCE(KQ01_MT_CARICO, 0) <= ?"_s;
    s.params << DbValue(f.mtCaricoDa) << DbValue(f.mtCaricoA);
    s.sql = where.join(u" AND "_s);
    return s;
}

Selezione selezioneStatistica(const FiltriStatistica &f, Base base, bool filtri, const QString &conn,
                              const QList<PeriodoStatistica> *periodi, bool disgiunti)
{
    Selezione s;
    QString from;
    QStringList where;
    if (base == Base::Difetti) {
        // Only defects of a piece of the period count, so the piece may lead
        // the join (the period by its index) as well as the defect. Of two
        // pieces of one progressive under the two spellings of a work order
        // kept under both, a defect is its own spelling's piece's: joined to
        // both, it would count twice.
        from = u"KQ03_DIFETTI INNER JOIN KQ02_PEZZE ON "_s
               + stessoCodiceSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
               + u" AND KQ03_COD_PROG = KQ02_COD_PROG AND "_s
               + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                     u"KQ02_COD_PROG"_s);
        where << (Database::dialect(conn).isPostgres() ? kDimensioniContateTesto : kDimensioniContate);
    } else if (base == Base::PezzeDifetti || base == Base::OgniRepartoDifetti) {
        // Grouped by the piece as the join compares (without regard to
        // case, and without the blank an importer leaves after the work
        // order's number in the one or the other), each piece meets one
        // group; an equality still, which PostgreSQL hashes.
        const QString numero = u"CAST(RTRIM(%1) AS CITEXT)"_s;
        from = u"KQ02_PEZZE LEFT JOIN (SELECT "_s + numero.arg(u"KQ03_COD_NUMERO_KQ02"_s)
               + u" AS NUMERODISPO, KQ03_COD_PROG AS PROGRESSIVO, "
                 "COUNT(KQ03_DIFETTO_KQ08) AS NUMERO, "
                 "COUNT(CASE WHEN KQ03_COD_NUMERO_KQ02 = "_s
               + numero.arg(u"KQ03_COD_NUMERO_KQ02"_s)
               + u" THEN KQ03_DIFETTO_KQ08 END) AS NUMERONUDO FROM KQ03_DIFETTI WHERE "_s
               + (Database::dialect(conn).isPostgres() ? kDimensioniContateTesto : kDimensioniContate);
        s.interna = 6 + from.size(); // after " FROM "
        from += u" GROUP BY "_s + numero.arg(u"KQ03_COD_NUMERO_KQ02"_s)
                + u", KQ03_COD_PROG) DIFETTIPEZZA ON DIFETTIPEZZA.NUMERODISPO = "_s
                + numero.arg(u"KQ02_COD_NUMERO_KQ01"_s) + u" AND DIFETTIPEZZA.PROGRESSIVO = KQ02_COD_PROG"_s;
    } else {
        from = u"KQ02_PEZZE"_s;
    }
    from += joinSchedeStatistica(conn);
    if (base != Base::SenzaReparto) {
        // The piece's operator, as the personnel cost pairs them: the one
        // kept under the piece's own spelling of the code; else the code
        // without the blanks after it, as the mill's database has always
        // compared codes ("OP9 " and "OP9  " are OP9's pieces, of OP9's
        // department); else the code with the one blank an importer leaves
        // (an operator kept as "OP9 " has the pieces of "OP9"). Of an
        // operator code kept under both spellings each piece joins one
        // operator only: the look-ups of the other spelling run only for a
        // piece whose code is not its operator's as it stands. SQLite finds
        // both spellings by the operators' index; PostgreSQL hashes the
        // codes without their blanks, as it joins the work orders, an
        // operator's code ending in two blanks being neither spelling.
        const QString operatore = u"CAST(RTRIM(KQ02_OPERATORE_KQ06) AS CITEXT)"_s;
        const QString unaGrafia =
            soloLaGrafiaPropria(u"KQ06_OPERATORI"_s, u"KQ06_OPERATORE_KQ02"_s, u"KQ02_OPERATORE_KQ06"_s)
            + u" AND (KQ02_OPERATORE_KQ06 = KQ06_OPERATORI.KQ06_OPERATORE_KQ02 OR "_s
            + senzaAltraGrafia(u"KQ06_OPERATORI"_s, u"KQ06_OPERATORE_KQ02"_s, u"KQ06_OPERATORI.KQ06_OPERATORE_KQ02"_s,
                               operatore)
            + u")"_s;
        if (Database::dialect(conn).isPostgres())
            from +=
                u" LEFT JOIN KQ06_OPERATORI ON LOWER(RTRIM(KQ06_OPERATORE_KQ02)) = LOWER(RTRIM(KQ02_OPERATORE_KQ06))"_s
                u" AND SUBSTR(KQ06_OPERATORE_KQ02, LENGTH(KQ06_OPERATORE_KQ02) - 1) <> '  ' AND "_s
                + unaGrafia;
        else
            from += u" LEFT JOIN KQ06_OPERATORI ON "_s
                    + inCodiceComeSalvato(u"KQ06_OPERATORE_KQ02"_s, u"KQ02_OPERATORE_KQ06"_s) + u" AND "_s + unaGrafia;
    }
    if (base == Base::Pezze || base == Base::Difetti || base == Base::PezzeDifetti)
        where << condizioneRepartoStatistica();
    where << u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000)"_s;
    if (periodi && disgiunti) {
        // A range join to the list is a nested loop over every row and
        // period; comparisons on the work date are not. They halve the
        // periods, in the order of their days, at each step: a row of the
        // last of 24 months is placed by 7 comparisons, where a chain of
        // them took 48, and a year's read compares a million rows.
        QList<int> ordine;
        QDate primo, ultimo;
        for (int i = 0; i < periodi->size(); ++i) {
            const PeriodoStatistica &p = periodi->at(i);
            ordine << i;
            if (!primo.isValid() || p.first < primo)
                primo = p.first;
            if (!ultimo.isValid() || p.second > ultimo)
                ultimo = p.second;
        }
        std::sort(ordine.begin(), ordine.end(), [&](int a, int b) { return periodi->at(a).first < periodi->at(b).first; });
        // The index of the period among ordine[da .. a) holding the row, -1
        // in none (a Null date too: every comparison fails).
        std::function<QString(qsizetype, qsizetype)> cerca = [&](qsizetype da, qsizetype a) -> QString {
            if (a - da == 1) {
                const PeriodoStatistica &p = periodi->at(ordine.at(da));
                s.paramsIndice << intervalloGiorni(p.first, p.second);
                return u"CASE WHEN KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? THEN %1 ELSE -1 END"_s.arg(ordine.at(da));
            }
            const qsizetype mezzo = (da + a) / 2;
            s.paramsIndice << inizioGiorno(periodi->at(ordine.at(mezzo)).first);
            const QString sotto = cerca(da, mezzo);
            return u"CASE WHEN KQ02_DATA_LAV < ? THEN "_s + sotto + u" ELSE "_s + cerca(mezzo, a) + u" END"_s;
        };
        s.indice = ordine.isEmpty() ? u"-1"_s : cerca(0, ordine.size());
        if (ordine.isEmpty())
            where << u"1 = 0"_s;
        else
            where << condizionePeriodoStatistica(primo, ultimo, conn, &s.params);
    } else if (periodi) {
        from += u" INNER JOIN "_s + tabellaPeriodi(*periodi, conn, &s.params)
                + u" ON KQ02_DATA_LAV >= PERIODI.PDAL AND KQ02_DATA_LAV < PERIODI.PAL"_s;
        s.indice = u"PERIODI.PIDX"_s;
    } else {
        // The work date holds no time of day; the day after the period bounds it all the same.
        where << condizionePeriodoStatistica(f.dal, f.al, conn, &s.params);
    }
    if (filtri) {
        const Selezione c = condizioneFiltriStatistica(f, conn);
        where << c.sql;
        s.params << c.params;
    }
    s.sql = u" FROM "_s + from + u" WHERE "_s + where.join(u" AND "_s);
    return s;
}

LetturaAFette::Istruzione istruzioneStatistica(const QString &testa, const Params &paramsTesta, const Selezione &s,
                                               const QString &dopo)
{
    LetturaAFette::Istruzione is{testa + s.sql, dopo, paramsTesta + s.params};
    if (s.interna >= 0) {
        is.prima = testa + s.sql.left(s.interna);
        is.params = paramsTesta;
        is.interna = u"KQ03_DIFETTI"_s;
        is.poi = s.sql.mid(s.interna);
        is.paramsPoi = s.params;
    }
    return is;
}

namespace {

Selezione selezione(const FiltriStatistica &f, Base base, bool filtri, const QString &conn)
{
    return selezioneStatistica(f, base, filtri, conn);
}

std::optional<Amount> aggregatoChecked(const QString &espressione, const FiltriStatistica &f, Base base,
                                       bool filtri, const QString &connection)
{
    const QString conn = connessione(connection);
    const Selezione s = selezione(f, base, filtri, conn);
    const auto v = RitornoChecked(u"SELECT "_s + espressione + u" AS Ritorno"_s + s.sql, s.params, conn);
    if (!v)
        return std::nullopt;
    return NullInValuta(*v);
}

Amount aggregato(const QString &espressione, const FiltriStatistica &f, Base base, bool filtri,
                 const QString &connection)
{
    return aggregatoChecked(espressione, f, base, filtri, connection).value_or(Amount());
}

std::optional<Amount> arrotondato(std::optional<Amount> v)
{
    if (v)
        return v->round(2);
    return v;
}

} // namespace

Amount minutiDaSecondi(Amount secondi)
{
    const int64_t den = 60 * Amount::Scale;
    const int64_t raw = secondi.raw();
    int64_t q = raw / den;
    int64_t r = raw % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return Amount(static_cast<long long>(q));
}

Amount percentualeStatistica(Amount parte, Amount tutto)
{
    if (tutto <= Amount())
        return Amount(100);
    return Amount::fromDouble(roundDecimal(100.0 * parte.toDouble() / tutto.toDouble(), 2, Rounding::HalfEven))
        .value_or(Amount(100));
}

namespace {

Amount minuti(Amount secondi)
{
    return minutiDaSecondi(secondi);
}

Amount percentuale(Amount parte, Amount tutto)
{
    return percentualeStatistica(parte, tutto);
}

const QString kMetri = u"SUM(KQ02_MT_LORDI)"_s;
const QString kValore = u"SUM(KQ02_MT_LORDI * KQ01_PREZZO)"_s;
// The distinct days worked: a work date holding a time of day is its day.
QString giorniDistinti(const QString &connection)
{
    return u"COUNT(DISTINCT "_s + Database::dialect(connessione(connection)).dateOnly(u"KQ02_DATA_LAV"_s) + u")"_s;
}
const QString kDifetti = u"COUNT(KQ03_DIFETTO_KQ08)"_s;

} // namespace

FiltriStatistica filtriInteroPeriodo(QDate dal, QDate al)
{
    FiltriStatistica f;
    f.dal = dal;
    f.al = al;
    f.prezzo = u"-1"_s;
    f.mtCaricoDa = Amount(0);
    f.mtCaricoA = Amount(kMetriCaricoMassimi);
    return f;
}

Amount StatMetri(const FiltriStatistica &f, const QString &connection)
{
    return StatMetriChecked(f, connection).value_or(Amount());
}

std::optional<Amount> StatMetriChecked(const FiltriStatistica &f, const QString &connection)
{
    return arrotondato(aggregatoChecked(kMetri, f, Base::Pezze, true, connection));
}

namespace {

// The quantities of the period of the filters, or with `periodi` of each of
// them (grouped by the period's index; a period without pieces gets zeros).
std::optional<QList<QuantitaStatistica>> quantita(const FiltriStatistica &f, const QList<PeriodoStatistica> *periodi,
                                                  const QString &connection)
{
    const QString conn = connessione(connection);
    // Each piece's defects are counted on the way, one pass giving every
    // figure: SQLite looks each piece's up (a join of every defect to its
    // piece is a look-up per defect there), PostgreSQL hashes the defects
    // grouped by piece to the pieces faster than it looks up each piece's.
    const bool postgres = Database::dialect(conn).isPostgres();
    const qsizetype n = periodi ? periodi->size() : 1;
    bool disgiunti = periodi != nullptr;
    QDate primo = f.dal, ultimo = f.al;
    if (periodi) {
        QList<PeriodoStatistica> ordinati = *periodi;
        std::sort(ordinati.begin(), ordinati.end());
        for (qsizetype i = 1; i < ordinati.size(); ++i)
            disgiunti = disgiunti && ordinati[i - 1].second < ordinati[i].first;
        for (qsizetype i = 0; i < ordinati.size(); ++i) {
            primo = i == 0 ? ordinati[i].first : std::min(primo, ordinati[i].first);
            ultimo = i == 0 ? ordinati[i].second : std::max(ultimo, ordinati[i].second);
        }
    }
    // A span covering most of the pieces walks the table, in slices
    // (letturaafette.h); each slice's groups are merged here.
    const bool aFette = (!periodi || !periodi->isEmpty()) && periodoATabellaStatistica(primo, ultimo, conn);
    // The periods: SQLite alone walks the date index for each, PostgreSQL
    // and the slices place each row by its work date (disjoint periods only).
    disgiunti = disgiunti && (postgres || aFette);
    struct Somme {
        Amount metri, pezze, difetti;
        bool metriRilevati = false;
        QSet<qint64> giorni;
        QSet<QString> altri; // work dates the list does not give as dates
    };
    QList<Somme> somme(n);
    // The pass's rows add to these.
    Somme *const dati = somme.data();
    // `giorni`: the column of the distinct work dates' list, or -1.
    auto leggi = [&](BaseStatistica base, const QString &colonne, int giorni,
                     const std::function<void(const RigaLetta &, Somme &)> &riga) {
        const Selezione s = selezioneStatistica(f, base, true, conn, periodi, disgiunti);
        const LetturaAFette::Istruzione is = istruzioneStatistica(
            u"SELECT "_s + (periodi ? s.indice : u"0"_s) + u" AS PIDX, "_s + colonne, s.paramsIndice, s,
            periodi ? u" GROUP BY 1"_s : QString());
        bool una = false;
        auto leggiRiga = [&](const RigaLetta &r) {
            una = true;
            const int64_t i = NullInValuta(r.at(0)).toInteger();
            if (i < 0 || i >= somme.size())
                return;
            riga(r, dati[i]);
            if (giorni >= 0)
                unisciGiorni(r.at(giorni), dati[i].giorni, dati[i].altri);
        };
        // The defects' join split by the work order and progressive a defect shares with its piece.
        if (!(base == Base::PezzeDifetti
                  ? LetturaAFette::leggiUnione(conn, unionePezzeDifettiStatistica(), aFette, is, leggiRiga)
                  : LetturaAFette::leggi(conn, u"KQ02_PEZZE"_s, aFette, is, leggiRiga)))
            return false;
        return una || periodi; // the whole period's aggregate gives one row
    };
    // The distinct work dates of a group as a list (JSON, which no value
    // can break): the lists of the slices and periods unite.
    const QString giorni = postgres ? u"json_agg(DISTINCT KQ02_DATA_LAV)"_s : u"json_group_array(DISTINCT KQ02_DATA_LAV)"_s;
    const QString difetti = postgres ? difettiInSelezioneStatistica() : difettiDellaPezzaStatistica();
    if (!leggi(postgres ? Base::PezzeDifetti : Base::Pezze,
               kMetri + u", COUNT(KQ02_NUM_PEZZA), "_s + giorni + u", SUM("_s + difetti + u")"_s, 3,
               [&](const RigaLetta &r, Somme &v) {
                   v.metri += NullInValuta(r.at(1));
                   v.metriRilevati = v.metriRilevati || !r.at(1).isNull();
                   v.pezze += NullInValuta(r.at(2));
                   v.difetti += NullInValuta(r.at(4));
               }))
        return std::nullopt;
    QList<QuantitaStatistica> out(n);
    for (qsizetype i = 0; i < n; ++i) {
        out[i].metri = somme[i].metri.round(2);
        out[i].metriRilevati = somme[i].metriRilevati;
        out[i].pezze = somme[i].pezze;
        out[i].giorniOper = Amount(static_cast<long long>(somme[i].giorni.size() + somme[i].altri.size()));
        out[i].difetti = somme[i].difetti.round(2);
    }
    return out;
}

} // namespace

std::optional<QuantitaStatistica> StatQuantitaChecked(const FiltriStatistica &f, const QString &connection)
{
    const auto q = quantita(f, nullptr, connection);
    if (!q)
        return std::nullopt;
    return q->first();
}

std::optional<QList<QuantitaStatistica>> StatQuantitaPeriodiChecked(const FiltriStatistica &f,
                                                                    const QList<PeriodoStatistica> &periodi,
                                                                    const QString &connection)
{
    return quantita(f, &periodi, connection);
}

Amount StatValore(const FiltriStatistica &f, const QString &connection)
{
    return aggregato(kValore, f, Base::Pezze, true, connection).round(2);
}

Amount StatPercValore(const FiltriStatistica &f, const QString &connection)
{
    const Amount tutto = aggregato(kValore, f, Base::Pezze, false, connection).round(2);
    const Amount parte = aggregato(kValore, f, Base::Pezze, true, connection).round(2);
    return percentuale(parte, tutto);
}

Amount StatPercMetri(const FiltriStatistica &f, const QString &connection)
{
    const Amount tutto = aggregato(kMetri, f, Base::Pezze, false, connection).round(2);
    const Amount parte = aggregato(kMetri, f, Base::Pezze, true, connection).round(2);
    return percentuale(parte, tutto);
}

Amount StatDifetti(const FiltriStatistica &f, const QString &connection)
{
    return StatDifettiChecked(f, connection).value_or(Amount());
}

std::optional<Amount> StatDifettiChecked(const FiltriStatistica &f, const QString &connection)
{
    return arrotondato(aggregatoChecked(kDifetti, f, Base::Difetti, true, connection));
}

Amount StatTempoNetto(const FiltriStatistica &f, const QString &connection)
{
    return minuti(aggregato(u"SUM(KQ02_TEMPO_NET)"_s, f, Base::Pezze, true, connection));
}

Amount StatGiorniOper(const FiltriStatistica &f, const QString &connection)
{
    return StatGiorniOperChecked(f, connection).value_or(Amount());
}

std::optional<Amount> StatGiorniOperChecked(const FiltriStatistica &f, const QString &connection)
{
    return aggregatoChecked(giorniDistinti(connection), f, Base::Pezze, true, connection);
}

Amount StatGiorni(const FiltriStatistica &f, const QString &connection)
{
    const Amount tutti = aggregato(giorniDistinti(connection), f, Base::SenzaReparto, false, connection);
    const Amount filtrati = aggregato(giorniDistinti(connection), f, Base::SenzaReparto, true, connection);
    return percentuale(filtrati, tutti);
}

Amount StatTempoLavoro(const FiltriStatistica &f, const QString &connection)
{
    return minuti(aggregato(u"SUM(KQ02_TEMPO_LAV)"_s, f, Base::Pezze, true, connection));
}

Amount StatPezze(const FiltriStatistica &f, const QString &connection)
{
    return StatPezzeChecked(f, connection).value_or(Amount());
}

std::optional<Amount> StatPezzeChecked(const FiltriStatistica &f, const QString &connection)
{
    return aggregatoChecked(u"COUNT(KQ02_NUM_PEZZA)"_s, f, Base::Pezze, true, connection);
}

Amount StatDispo(const FiltriStatistica &f, const QString &connection)
{
    return aggregato(u"COUNT(DISTINCT KQ01_COD_NUMERO_KQ02)"_s, f, Base::Pezze, true, connection);
}

Amount StatRicavi(QDate dal, QDate al, const QString &connection)
{
    return StatRicaviChecked(dal, al, connection).value_or(Amount());
}

std::optional<Amount> StatRicaviChecked(QDate dal, QDate al, const QString &connection)
{
    const auto r = StatRicaviPeriodiChecked({{dal, al}}, connection);
    if (!r)
        return std::nullopt;
    return r->value(0);
}

std::optional<QList<Amount>> StatRicaviPeriodiChecked(const QList<PeriodoStatistica> &periodi,
                                                      const QString &connection)
{
    const QString conn = connessione(connection);
    QList<Amount> totali(periodi.size());
    // The accounts read once; settings that are there and cannot be read
    // name no account, yet the revenue is not therefore none.
    bool illeggibile = false;
    const ProfileFile::Parsed impostazioni = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    for (int k = 1; k <= 10; ++k) {
        const QString conto =
            impostazioni.value(u"RICAVIBI"_s, QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'))).trimmed();
        if (conto.isEmpty())
            continue;
        // Credit side (2) less debit side (1) of the account in each period.
        Params params;
        const QString tabella = tabellaPeriodi(periodi, conn, &params);
        // The account as the movements store it, or with the one blank an
        // importer leaves after it (the database compared it so, and an
        // IN keeps the account's index, which a function over it would not).
        params << int(globals().CodiceDitta) << conto << conto + u' ';
        Query q(conn);
        if (!q.exec(u"SELECT PERIODI.PIDX, COALESCE(SUM(CASE WHEN CG42_INDDAAV = 2 THEN cg42_imptotale END), 0) "
                    "- COALESCE(SUM(CASE WHEN CG42_INDDAAV = 1 THEN cg42_imptotale END), 0) "
                    "FROM "_s + tabella
                        + u" INNER JOIN CG42_MOVCONT ON CG42_DATAREG >= PERIODI.PDAL AND CG42_DATAREG < PERIODI.PAL "
                          "WHERE CG42_DITTA_CG18 = ? AND CG42_CONTOPAR_CG24 IN (?, ?) AND CG42_INDDAAV IN (1, 2) "
                          "GROUP BY PERIODI.PIDX"_s,
                    params))
            return std::nullopt;
        while (q.next()) {
            const int i = int(NullInValuta(q.value(0)).toInteger());
            if (i >= 0 && i < totali.size())
                totali[i] += NullInValuta(q.value(1));
        }
        // A failure met at a period ends the walk as the last one does: the
        // periods after it would read as without revenue.
        if (letturaInterrotta(q))
            return std::nullopt;
    }
    return totali;
}

std::optional<int64_t> StatGiorniPrevistiChecked(QDate dal, QDate al, const QString &connection)
{
    const auto g = StatGiorniPrevistiPeriodiChecked({{dal, al}}, connection);
    if (!g)
        return std::nullopt;
    return g->value(0);
}

std::optional<QList<int64_t>> StatGiorniPrevistiPeriodiChecked(const QList<PeriodoStatistica> &periodi,
                                                               const QString &connection)
{
    const QString conn = connessione(connection);
    Params params;
    const QString sql = u"SELECT PERIODI.PIDX, COUNT(*) FROM "_s + tabellaPeriodi(periodi, conn, &params)
                        + u" INNER JOIN KQ25_PIANIFICA ON KQ25_DATA >= PERIODI.PDAL AND KQ25_DATA < PERIODI.PAL "
                          "GROUP BY PERIODI.PIDX"_s;
    Query q(conn);
    if (!q.exec(sql, params))
        return std::nullopt;
    QList<int64_t> giorni(periodi.size(), 0);
    while (q.next()) {
        const int i = int(NullInValuta(q.value(0)).toInteger());
        if (i >= 0 && i < giorni.size())
            giorni[i] = NullInValuta(q.value(1)).toInteger();
    }
    if (letturaInterrotta(q))
        return std::nullopt;
    return giorni;
}

int32_t GiorniLavorativi(QDate dopo, QDate prima)
{
    if (!dopo.isValid() || !prima.isValid() || prima > dopo)
        return -1;
    const int64_t giorni = prima.daysTo(dopo) + 1;
    int64_t conta = (giorni / 7) * 5;
    const int inizio = prima.dayOfWeek(); // 1 Monday ... 7 Sunday
    for (int i = 0; i < giorni % 7; ++i)
        if ((inizio - 1 + i) % 7 + 1 <= 5)
            ++conta;
    return int32_t(conta - 1);
}

} // namespace tz
