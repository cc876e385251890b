#include "colonnabi.h"

#include "core/convert.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/profilefile.h"
#include "platform/regional.h"
#include "quality/sqlnumeri.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <QSet>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRigheCompleta = 85;
constexpr int kUltimaRigaColorata = 82;
constexpr uint32_t kBianco = 0xFFFFFF, kRosso = 0x8080FF, kVerde = 0x80FF80, kGiallo = 0x80FFFF;

// The cost items in row order: section, title of the per-unit row, daily
// (a cost per planned day) or per unit, and what is counted.
enum class QuantitaBI { Metri, Pezze, Difetti };
struct VoceBI {
    const char *sezione;
    const char *titolo;
    bool giornaliera;
    QuantitaBI quantita;
};
constexpr VoceBI kVociBI[10] = {
    {"110", "AMMORTAMENTI al metro", true, QuantitaBI::Metri},
    {"120", "CONSUMI al metro", true, QuantitaBI::Metri},
    {"130", "FINANZIARI al metro", true, QuantitaBI::Metri},
    {"510", "ENERGIA al metro", false, QuantitaBI::Metri},
    {"520", "TRASPORTO al metro", false, QuantitaBI::Metri},
    {"530", "TUBO per pezza", false, QuantitaBI::Pezze},
    {"570", "SCOCH per pezza", false, QuantitaBI::Pezze},
    {"540", "IMBALLO per pezza", false, QuantitaBI::Pezze},
    {"560", "ETICHETTE per pezza", false, QuantitaBI::Pezze},
    {"550", "ADESIVO difetto", false, QuantitaBI::Difetti},
};

// What the calculator forms for a column: indicators 1 to 85 are the rows
// of the full matrix, the month matrix adds its own below. A profile lays
// the indicators out on its rows.
enum : int {
    kBINonScritta = 0, // a row the calculator leaves as it is
    kBISpalmatura = kRigheCompleta + 1, // metres of the period over those of its whole years
    kBIEuroMinuto,      // column 1: sales per paid minute
    kBICostoMinuto,     // personnel cost per paid minute, every column
    kBICostoPersonale,  // the column's paid minutes at that cost, every column
    kBICostiGiornalieri, // items per planned day, charged by metre
    kBICostiMetro,      // items per metre
    kBICostiPezzo,      // items per piece and per defect
    kBIIndicatori,
};

struct ProfiloRigheBI {
    QStringList titoli;
    QVector<int> indicatori; // row r (from 1) shows indicators[r - 1]
    // Every column is a period of its own: it computes its own figures and
    // hand-over values, and keeps the period's paid minutes and revenue
    // where they cannot be shared out, as column 1 does.
    bool periodoPerColonna = false;
    // The cost shares keep the sign of a negative sales value (the
    // per-day consumption share excepted).
    bool quoteConSegno = false;
    // A per-unit value that is no number is shown as the file holds it.
    bool unitarioComeTesto = false;
    // Column 1 is coloured like the others.
    bool coloraTotali = false;
};

QStringList biTitoliCompleta();

const ProfiloRigheBI &biProfilo(ProfiloMatrice profilo)
{
    static const ProfiloRigheBI completa = [] {
        ProfiloRigheBI p;
        p.titoli = biTitoliCompleta();
        for (int r = 1; r <= kRigheCompleta; ++r)
            p.indicatori << r;
        return p;
    }();
    static const ProfiloRigheBI ridotta = [] {
        ProfiloRigheBI p = completa;
        p.quoteConSegno = true;
        p.unitarioComeTesto = true;
        return p;
    }();
    static const ProfiloRigheBI mensile = [] {
        ProfiloRigheBI p;
        const std::pair<const char *, int> righe[] = {
            {"VA EU CQ tessuto", 1},
            {"VA % CQ tessuto", 4},
            {"", 6},
            {"VENDITE EU extra CQ tessuto", 7},
            {"VA EU totale azienda", 8},
            {"VA % AZIENDA", 9},
            {"VENDITE EU CQ tessuto", 10},
            {"VENDITE EU % sul CQ tessuto totale azieda", 11},
            {"", 12},
            {"MT.CONTROLLATI", 13},
            {"MT.% sul totale azienda", 14},
            {"%  SPALMATURA  ARRIVO MT.", kBISpalmatura},
            {"PM AL MT FATTURATO", 15},
            {"PM AL MT COSTO", 16},
            {"EU/MIN", kBIEuroMinuto},
            {"minuti netti", 19},
            {"minuti globali", 20},
            {"minuti pagati", 21},
            {"MT/MIN NETTI", 22},
            {"MT/MIN COMPLESSIVI", 23},
            {"MT/MIN PAGATI", 24},
            {"% VISITA", 25},
            {"% CHIUSURA", 26},
            {"% FERMO", 27},
            {"", 28},
            {"GG totali lavorati", 29},
            {"MT/gg lav.", 30},
            {"GG totali previsti", 31},
            {"MT/gg prev.", 32},
            {"% GG tot. lavorati su previsti", 33},
            {"% gg lavorati", 34},
            {"N.PEZZE", 35},
            {"MT. X PEZZA", 36},
            {"N.DIFETTI", 37},
            {"% DIFETTI SU 100 MT", 38},
            {"N.DISPO RISCONTRATE", 39},
            {"MT. X DISPO", 40},
            {"", 41},
            {"PERSONALE costo minuto zerirad", kBICostoMinuto},
            {"PERSONALE costo totale", kBICostoPersonale},
            {"AMMORT+CONSUMI+FINANZIARI costo totale", kBICostiGiornalieri},
            {"ENERGIA +TRASPORTO  costo totale", kBICostiMetro},
            {"TUBO+SCOCH+IMBALLI+ETICHETTE+ADESIVI totale", kBICostiPezzo},
            {"", kBINonScritta},
        };
        for (const auto &[t, i] : righe) {
            p.titoli << QString::fromLatin1(t);
            p.indicatori << i;
        }
        p.periodoPerColonna = true;
        p.coloraTotali = true;
        return p;
    }();
    switch (profilo) {
    case ProfiloMatrice::Completa: return completa;
    case ProfiloMatrice::Ridotta: return ridotta;
    case ProfiloMatrice::Mensile: return mensile;
    }
    return completa;
}

Amount biDaDouble(double v)
{
    return Amount::fromDouble(v).value_or(Amount());
}
Amount biValuta(const QString &t)
{
    return NullInValuta(DbValue(t));
}
double bi2(double v)
{
    return roundDecimal(v, 2, Rounding::HalfEven);
}
// A format pattern rounds to its last digit, a half away from zero.
QString biFmt(double v, int decimali)
{
    if (decimali > 4) // beyond the amount's decimals
        return regional::formatFixed(v, decimali, true);
    const auto a = Amount::fromDouble(roundDecimal(v, 6, Rounding::HalfEven));
    if (a)
        return regional::formatFixed(*a, decimali, true, Rounding::HalfAwayFromZero);
    return regional::formatFixed(v, decimali, true);
}
QString biFmt(Amount v, int decimali)
{
    return regional::formatFixed(v, decimali, true, Rounding::HalfAwayFromZero);
}
QString biPiano(Amount v)
{
    return regional::numberText(v);
}
QString biPiano(double v)
{
    return regional::numberText(v);
}
Amount biQuantita(const CifreBI &c, QuantitaBI q)
{
    return q == QuantitaBI::Metri ? c.metri : q == QuantitaBI::Pezze ? c.pezze : c.difetti;
}

QString biEspressioneChiave(ChiaveMatrice k, const QString &conn)
{
    switch (k) {
    case ChiaveMatrice::Cliente:
        return testoComeNumero(Database::dialect(conn), u"KQ01_CLIENTE"_s);
    case ChiaveMatrice::Articolo:
        return u"KQ01_ARTICOLO"_s;
    case ChiaveMatrice::Operatore:
    case ChiaveMatrice::SoloTotali:
        return u"KQ02_OPERATORE_KQ06"_s;
    case ChiaveMatrice::Prezzo:
        return u"KQ01_PREZZO"_s;
    }
    return {};
}

QString biTestoChiave(ChiaveMatrice k, const DbValue &v)
{
    if (v.isNull())
        return {};
    if (k == ChiaveMatrice::Cliente)
        return QString::number(NullInValuta(v).toInteger());
    if (k == ChiaveMatrice::Prezzo)
        return NullInValuta(v).toDecimalString();
    return NullInTesto(v);
}

// Runs a grouped statement: column 0 the key (when grouped), the others the
// figures, handed to `riga` row by row.
template <typename F>
bool biEsegui(const QString &sql, const Params &params, const QString &conn, const QString &passo,
              QString *errore, F riga)
{
    Query q(conn);
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(passo);
        return false;
    }
    while (q.next())
        riga(q);
    return true;
}

} // namespace

// ---- Grid --------------------------------------------------------------

GrigliaMatriceBI::GrigliaMatriceBI(ProfiloMatrice profilo)
{
    const QStringList t = titoli(profilo);
    m_celle.resize(t.size() + 1);
    m_colori.resize(t.size() + 1);
    for (int r = 0; r < m_celle.size(); ++r) {
        m_celle[r].resize(2);
        m_colori[r].resize(2);
        if (r > 0)
            m_celle[r][0] = t.at(r - 1);
    }
    m_celle[0][1] = u"TOT"_s;
}

QStringList GrigliaMatriceBI::titoli(ProfiloMatrice profilo)
{
    return biProfilo(profilo).titoli;
}

namespace {
QStringList biTitoliCompleta()
{
    QStringList t = {
        u"VA EU CQ tessuto"_s, u"EU VA Teorico"_s, u"% VA Teorico"_s, u"VA % CQ tessuto"_s,
        u"VA % CQ tessuto differenziato dalla media"_s, QString(), u"VENDITE EU extra CQ tessuto"_s,
        u"VA EU totale azienda"_s, u"VA % AZIENDA"_s, u"VENDITE EU CQ tessuto"_s,
        u"VENDITE EU % sul CQ tessuto totale azieda"_s, QString(), u"MT.CONTROLLATI"_s,
        u"MT.% sul totale azienda"_s, u"PM AL MT FATTURATO"_s, u"PM AL MT COSTO"_s, u"EU/H Reale"_s,
        u"EU/H Teoriche"_s, u"minuti netti"_s, u"minuti globali"_s, u"minuti pagati"_s, u"MT/MIN NETTI"_s,
        u"MT/MIN COMPLESSIVI"_s, u"MT/MIN PAGATI"_s, u"% VISITA"_s, u"% CHIUSURA"_s, u"% FERMO"_s, QString(),
        u"GG totali lavorati"_s, u"MT/gg lav."_s, u"GG totali previsti"_s, u"MT/gg prev."_s,
        u"% GG tot. lavorati su previsti"_s, u"% gg lavorati"_s, u"N.PEZZE"_s, u"MT. X PEZZA"_s,
        u"N.DIFETTI"_s, u"% DIFETTI SU 100 MT"_s, u"N.DISPO RISCONTRATE"_s, u"MT. X DISPO"_s, QString(),
    };
    QStringList blocchi = {u"PERSONALE costo minuto zerirad"_s};
    for (const VoceBI &v : kVociBI)
        blocchi << QString::fromLatin1(v.titolo);
    for (const QString &b : blocchi)
        t << b << u"costo totale"_s << u"% su ricavi CQ TESSUTO"_s << QString();
    Q_ASSERT(t.size() == kRigheCompleta);
    return t;
}
} // namespace

void GrigliaMatriceBI::impostaColonne(int n)
{
    m_colonne = std::max(n, 2);
    for (int r = 0; r < m_celle.size(); ++r) {
        m_celle[r].resize(m_colonne);
        m_colori[r].resize(m_colonne);
    }
}

QString GrigliaMatriceBI::testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= m_colonne)
        return {};
    return m_celle[riga][colonna];
}

void GrigliaMatriceBI::scrivi(int riga, int colonna, const QString &testo)
{
    if (riga >= 0 && riga < righe() && colonna >= 0 && colonna < m_colonne)
        m_celle[riga][colonna] = testo;
}

std::optional<uint32_t> GrigliaMatriceBI::colore(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= m_colonne)
        return std::nullopt;
    return m_colori[riga][colonna];
}

void GrigliaMatriceBI::colora(int riga, int colonna, std::optional<uint32_t> colore)
{
    if (riga >= 0 && riga < righe() && colonna >= 0 && colonna < m_colonne)
        m_colori[riga][colonna] = colore;
}

// ---- Grouped figures -----------------------------------------------------

namespace {

// A row of a grouped read as the figures are taken from it: the query's
// values, some of them replaced (a list's count, a sum over the groups).
struct RigaBI {
    Query *q;
    QHash<int, DbValue> sostituiti;
    DbValue value(int i) const
    {
        if (const auto it = sostituiti.constFind(i); it != sostituiti.cend())
            return *it;
        return q ? q->value(i) : DbValue();
    }
};

// One selection of the figures: its filters and whether they apply.
// `soloQuote`: only the figures the shares divide by are wanted (metres,
// sales, work dates of every department); the others stay 0.
struct SceltaBI {
    FiltriStatistica f;
    bool filtri = true;
    bool soloQuote = false;
};

// The grouped figures of several selections of the same period (or the
// same `periodi`), each in its own table, in as many statements as one
// selection takes: the selections that coincide are summed once, and
// different ones are summed side by side over the pieces of the period
// without the filters, each figure counting only the rows within its
// selection's filters. With `periodi` every figure is grouped by period as
// well: the key is then the period's index, "\x1f" and the column key.
// `totali`, with a key and no periods: also each selection's figures over
// all its groups, from the same read (the sums summed by the database over
// the groups, the distinct values of the groups listed and joined).
std::optional<QList<QHash<QString, CifreBI>>> biCifreInsieme(const QList<SceltaBI> &scelte,
                                                             std::optional<ChiaveMatrice> chiave,
                                                             const QList<PeriodoStatistica> *periodi,
                                                             const QString &conn, QString *errore,
                                                             QList<CifreBI> *totali = nullptr)
{
    Q_ASSERT(!scelte.isEmpty());
    Q_ASSERT(!totali || (chiave && !periodi));
    // The distinct selections, by the condition their filters make (none: the whole period).
    struct VarianteBI {
        bool filtri;
        SelezioneStatistica condizione;
        bool soloQuote; // no selection of it wants more than the shares' divisors
    };
    QList<VarianteBI> varianti;
    QList<int> variantiDi;
    for (const SceltaBI &sc : scelte) {
        Q_ASSERT(periodi || (sc.f.dal == scelte.first().f.dal && sc.f.al == scelte.first().f.al));
        VarianteBI v{sc.filtri, sc.filtri ? condizioneFiltriStatistica(sc.f, conn) : SelezioneStatistica(),
                     sc.soloQuote};
        int i = 0;
        while (i < varianti.size()
               && !(varianti[i].filtri == v.filtri && varianti[i].condizione.sql == v.condizione.sql
                    && varianti[i].condizione.params == v.condizione.params))
            ++i;
        if (i == varianti.size())
            varianti << v;
        else
            varianti[i].soloQuote = varianti[i].soloQuote && v.soloQuote;
        variantiDi << i;
    }
    // One selection alone keeps its filters in the statement's own condition.
    const bool sola = varianti.size() == 1;
    const FiltriStatistica &base = scelte.first().f;
    const bool filtriBase = sola && varianti.first().filtri;

    const QString k = chiave ? biEspressioneChiave(*chiave, conn) : QString();
    // The period index may carry parameters: the grouping names it by its place.
    QStringList gruppi;
    if (periodi)
        gruppi << u"1"_s;
    if (chiave)
        gruppi << k;
    const QString coda = gruppi.isEmpty() ? QString() : u" GROUP BY "_s + gruppi.join(u", "_s);
    // Counts add up over days: those figures are read for the stretches
    // between the periods' bounds (each day in one of them) and summed into
    // every period a stretch lies in, so a day shared by several periods is
    // read once.
    QList<PeriodoStatistica> tratti;
    QList<QList<int>> trattoIn; // stretch -> the periods it lies in
    if (periodi) {
        QList<QDate> confini;
        for (const PeriodoStatistica &p : *periodi)
            confini << p.first << p.second.addDays(1);
        std::sort(confini.begin(), confini.end());
        confini.erase(std::unique(confini.begin(), confini.end()), confini.end());
        for (int i = 0; i + 1 < confini.size(); ++i) {
            const PeriodoStatistica t{confini.at(i), confini.at(i + 1).addDays(-1)};
            QList<int> in;
            for (int j = 0; j < periodi->size(); ++j)
                if (t.first >= periodi->at(j).first && t.second <= periodi->at(j).second)
                    in << j;
            if (!in.isEmpty()) {
                tratti << t;
                trattoIn << in;
            }
        }
    }
    auto chiaviDi = [&](Query &q, bool perTratti) {
        const QString c = chiave ? biTestoChiave(*chiave, q.value(1)) : QString();
        if (!periodi)
            return QStringList{c};
        const int i = int(NullInValuta(q.value(0)).toInteger());
        QStringList out;
        if (!perTratti)
            out << QString::number(i) + u'\x1f' + c;
        else if (i >= 0 && i < trattoIn.size())
            for (const int j : trattoIn.at(i))
                out << QString::number(j) + u'\x1f' + c;
        return out;
    };
    QList<QHash<QString, CifreBI>> perVariante(varianti.size());

    // The aggregates of one kind of figure, for every selection in turn, and
    // the statement over `base` that reads them; `leggi` takes one
    // selection's figures from the row, from the column it is told.
    // An aggregate of BaseStatistica::OgniReparto counts the rows of the
    // department condition only, unless `ogniReparto`.
    // `quota`: a divisor of the shares, read for every selection.
    struct Aggregato {
        QString funzione, espressione; // function pattern, expression
        bool ogniReparto = false;
        bool quota = false;
        bool distinti() const { return funzione.startsWith(u"COUNT(DISTINCT"_s); }
    };
    const bool postgres = Database::dialect(conn).isPostgres();
    // With the totals each group lists its distinct values (as a JSON array,
    // which no value can break) in place of counting them: the group's count
    // is the list's length, the totals' that of the lists joined.
    QList<CifreBI> totaliVarianti(varianti.size());
    auto esegui = [&](BaseStatistica quale, const QList<Aggregato> &aggregati, const QString &passo,
                      bool perTratti, const std::function<void(const RigaBI &, int, CifreBI &)> &leggi) {
        QList<QList<QSet<QString>>> unioni(varianti.size());
        // The stretches share no day: on PostgreSQL each row is placed by its
        // work date, where a range join would read the rows once per stretch;
        // SQLite walks the date index for each stretch, faster.
        const SelezioneStatistica sel = selezioneStatistica(base, quale, filtriBase, conn,
                                                            periodi && perTratti ? &tratti : periodi,
                                                            perTratti && postgres);
        const QString testa = (periodi ? sel.indice + u" AS PIDX, "_s : u"-1 AS PIDX, "_s)
                              + (chiave ? k + u" AS CHIAVE, "_s : u"'' AS CHIAVE, "_s);
        // The columns of every selection; with the totals, the grouped read
        // is wrapped in one that adds the sums of each column over all the
        // groups, in the same order after them (summed once the groups are
        // made: a sum of the aggregates themselves would make them twice).
        QStringList colonne, somme;
        Params params = sel.paramsIndice;
        for (const VarianteBI &v : varianti) {
            const bool condizionata = !sola && v.filtri;
            for (const Aggregato &a : aggregati) {
                const QString nome = u" AS A%1"_s.arg(colonne.size());
                if (v.soloQuote && !a.quota) {
                    colonne << u"NULL"_s + nome;
                    somme << u"NULL"_s;
                    continue;
                }
                QStringList condizioni;
                if (quale == BaseStatistica::OgniReparto && !a.ogniReparto)
                    condizioni << condizioneRepartoStatistica();
                if (condizionata) {
                    condizioni << v.condizione.sql;
                    params << v.condizione.params;
                }
                const QString &e = a.espressione;
                const QString argomento =
                    condizioni.isEmpty() ? e
                                         : u"CASE WHEN "_s + condizioni.join(u" AND "_s) + u" THEN "_s + e + u" END"_s;
                if (totali && a.distinti()) {
                    colonne << (postgres ? u"json_agg(DISTINCT %1)"_s : u"json_group_array(DISTINCT %1)"_s)
                                       .arg(argomento)
                                   + nome;
                    somme << u"NULL"_s;
                } else {
                    colonne << QString(a.funzione).arg(argomento) + nome;
                    somme << u"SUM(G.A%1) OVER ()"_s.arg(somme.size());
                }
            }
        }
        params << sel.params;
        QString sql = u"SELECT "_s + testa + colonne.join(u", "_s) + sel.sql + coda;
        if (totali)
            sql = u"SELECT G.*, "_s + somme.join(u", "_s) + u" FROM ("_s + sql + u") G"_s;
        const int n = int(aggregati.size());
        const int colonneGruppo = int(varianti.size()) * n;
        bool primaRiga = true;
        return biEsegui(sql, params, conn, passo, errore, [&](Query &q) {
                            RigaBI riga{&q, {}};
                            if (totali) {
                                // The group's lists, counted and joined.
                                for (int v = 0; v < varianti.size(); ++v) {
                                    unioni[v].resize(n);
                                    for (int a = 0; a < n; ++a) {
                                        if (!aggregati.at(a).distinti() || (varianti[v].soloQuote && !aggregati.at(a).quota))
                                            continue;
                                        const int col = 2 + v * n + a;
                                        const QJsonArray valori =
                                            QJsonDocument::fromJson(NullInTesto(q.value(col)).toUtf8()).array();
                                        qsizetype contati = 0;
                                        for (const QJsonValue &x : valori)
                                            if (!x.isNull()) {
                                                ++contati;
                                                unioni[v][a].insert(x.isString() ? x.toString()
                                                                                 : QString::number(x.toDouble(), 'g', 17));
                                            }
                                        riga.sostituiti.insert(col, DbValue(int64_t(contati)));
                                    }
                                }
                                if (primaRiga) {
                                    // The sums over the groups, the same on every row.
                                    RigaBI somma{&q, {}};
                                    for (int c = 0; c < colonneGruppo; ++c)
                                        somma.sostituiti.insert(2 + c, q.value(2 + colonneGruppo + c));
                                    for (int v = 0; v < varianti.size(); ++v)
                                        leggi(somma, 2 + v * n, totaliVarianti[v]);
                                }
                            }
                            primaRiga = false;
                            for (const QString &chiaveRiga : chiaviDi(q, perTratti))
                                for (int v = 0; v < varianti.size(); ++v)
                                    leggi(riga, 2 + v * n, perVariante[v][chiaveRiga]);
                        })
               && (!totali || [&] {
                      // The lists joined: what the groups hold together, counted once.
                      for (int v = 0; v < varianti.size(); ++v) {
                          RigaBI unite{nullptr, {}};
                          for (int a = 0; a < unioni[v].size(); ++a)
                              if (aggregati.at(a).distinti())
                                  unite.sostituiti.insert(2 + v * n + a, DbValue(int64_t(unioni[v][a].size())));
                          leggi(unite, 2 + v * n, totaliVarianti[v]);
                      }
                      return true;
                  }());
    };
    // With periods the rows of a piece repeat once per period, and on
    // PostgreSQL a count of distinct values over them is a sort of them all:
    // there such a count is read in two steps instead, the distinct values
    // of each group first (with whether some row of each selection holds
    // them), counted after, which the server hashes. The count is the same.
    // SQLite counts them in the one read of the other figures, faster.
    const bool dueLivelli = periodi && postgres;
    auto distinti = [&](BaseStatistica quale, const QString &valore, const QString &passo, bool perTratti,
                        const std::function<void(const RigaBI &, int, CifreBI &)> &leggi) {
        const SelezioneStatistica sel = selezioneStatistica(base, quale, filtriBase, conn,
                                                            periodi && perTratti ? &tratti : periodi, perTratti);
        QStringList interni{u"1"_s};
        if (chiave)
            interni << k;
        interni << valore;
        QStringList segni, conteggi;
        Params params = sel.paramsIndice;
        for (int v = 0; v < varianti.size(); ++v) {
            const bool condizionata = !sola && varianti[v].filtri;
            segni << (condizionata ? u"MAX(CASE WHEN "_s + varianti[v].condizione.sql + u" THEN 1 END)"_s : u"MAX(1)"_s)
                         + u" AS S%1"_s.arg(v);
            conteggi << u"COUNT(D.S%1)"_s.arg(v);
            if (condizionata)
                params << varianti[v].condizione.params;
        }
        params << sel.params;
        const QString interna = u"SELECT "_s + sel.indice + u" AS PIDX, "_s + (chiave ? k : u"''"_s)
                                + u" AS CHIAVE, "_s + segni.join(u", "_s) + sel.sql + u" AND "_s + valore
                                + u" IS NOT NULL GROUP BY "_s + interni.join(u", "_s);
        return biEsegui(u"SELECT D.PIDX, D.CHIAVE, "_s + conteggi.join(u", "_s) + u" FROM ("_s + interna
                            + u") D GROUP BY D.PIDX, D.CHIAVE"_s,
                        params, conn, passo, errore, [&](Query &q) {
                            for (const QString &chiaveRiga : chiaviDi(q, perTratti))
                                for (int v = 0; v < varianti.size(); ++v)
                                    leggi(RigaBI{&q, {}}, 2 + v, perVariante[v][chiaveRiga]);
                        });
    };
    const QString passoPezze = postgres ? u"metri e tempi delle pezze"_s : u"metri, tempi e difetti delle pezze"_s;
    // On SQLite the defects are counted piece by piece in the same pass (a
    // join of every defect to its piece is a look-up per defect there); the
    // read of the pieces then gives every figure but the work dates of every
    // department. PostgreSQL hashes the defects' own join faster.
    const bool difettiInPassata = !postgres;
    // One period: the work dates of every department are counted in the
    // same pass as well, over the pieces of every department.
    const bool ogniReparto = !periodi;
    // A work order's number is unique without regard to case: PostgreSQL
    // tells the distinct ones apart much faster by their plain text.
    const QString dispo = postgres ? u"CAST(KQ01_COD_NUMERO_KQ02 AS TEXT)"_s : u"KQ01_COD_NUMERO_KQ02"_s;
    QList<Aggregato> pezze = {{u"SUM(%1)"_s, u"KQ02_MT_LORDI"_s, false, true},
                              {u"SUM(%1)"_s, u"KQ02_MT_LORDI * KQ01_PREZZO"_s, false, true},
                              {u"SUM(%1)"_s, u"KQ02_TEMPO_NET"_s},
                              {u"SUM(%1)"_s, u"KQ02_TEMPO_LAV"_s},
                              {u"COUNT(%1)"_s, u"KQ02_NUM_PEZZA"_s},
                              {u"SUM(%1)"_s, difettiInPassata ? difettiDellaPezzaStatistica() : u"0"_s}};
    if (!dueLivelli)
        pezze << Aggregato{u"COUNT(DISTINCT %1)"_s, dispo} << Aggregato{u"COUNT(DISTINCT %1)"_s, u"KQ02_DATA_LAV"_s};
    if (ogniReparto)
        pezze << Aggregato{u"COUNT(DISTINCT %1)"_s, u"KQ02_DATA_LAV"_s, true, true};
    if (!esegui(ogniReparto ? BaseStatistica::OgniReparto : BaseStatistica::Pezze, pezze, passoPezze, false,
                [&](const RigaBI &q, int i, CifreBI &c) {
            c.metri += NullInValuta(q.value(i)).round(2);
            c.valore += NullInValuta(q.value(i + 1)).round(2);
            c.tempoNetto += minutiDaSecondi(NullInValuta(q.value(i + 2)));
            c.tempoLavoro += minutiDaSecondi(NullInValuta(q.value(i + 3)));
            c.pezze += NullInValuta(q.value(i + 4));
            c.difetti += NullInValuta(q.value(i + 5)).round(2);
            if (!dueLivelli) {
                c.dispo += NullInValuta(q.value(i + 6));
                c.giorniOper += NullInValuta(q.value(i + 7));
            }
            if (ogniReparto)
                c.giorniSenzaReparto += NullInValuta(q.value(i + 8));
        }))
        return std::nullopt;
    if (!difettiInPassata
        && !esegui(BaseStatistica::Difetti, {{u"COUNT(%1)"_s, u"KQ03_DIFETTO_KQ08"_s}}, u"difetti"_s, true,
                   [](const RigaBI &q, int i, CifreBI &c) { c.difetti += NullInValuta(q.value(i)).round(2); }))
        return std::nullopt;
    // A work order spans periods: counted for each; a work date is in one stretch.
    if (dueLivelli
        && (!distinti(BaseStatistica::Pezze, u"KQ01_COD_NUMERO_KQ02"_s, passoPezze, false,
                      [](const RigaBI &q, int i, CifreBI &c) { c.dispo += NullInValuta(q.value(i)); })
            || !distinti(BaseStatistica::Pezze, u"KQ02_DATA_LAV"_s, passoPezze, true,
                         [](const RigaBI &q, int i, CifreBI &c) { c.giorniOper += NullInValuta(q.value(i)); })))
        return std::nullopt;
    auto leggiGiorni = [](const RigaBI &q, int i, CifreBI &c) { c.giorniSenzaReparto += NullInValuta(q.value(i)); };
    if (!ogniReparto
        && (dueLivelli
                ? !distinti(BaseStatistica::SenzaReparto, u"KQ02_DATA_LAV"_s, u"giorni lavorati"_s, true, leggiGiorni)
                : !esegui(BaseStatistica::SenzaReparto, {{u"COUNT(DISTINCT %1)"_s, u"KQ02_DATA_LAV"_s, false, true}},
                          u"giorni lavorati"_s, true, leggiGiorni)))
        return std::nullopt;
    QList<QHash<QString, CifreBI>> out;
    if (totali)
        totali->clear();
    for (const int v : variantiDi) {
        out << perVariante.at(v);
        if (totali)
            *totali << totaliVarianti.at(v);
    }
    return out;
}

std::optional<QHash<QString, CifreBI>> biCifre(const FiltriStatistica &f, bool filtri,
                                               std::optional<ChiaveMatrice> chiave,
                                               const QList<PeriodoStatistica> *periodi, const QString &conn,
                                               QString *errore)
{
    const auto r = biCifreInsieme({SceltaBI{f, filtri}}, chiave, periodi, conn, errore);
    if (!r)
        return std::nullopt;
    return r->first();
}

QString biChiavePeriodo(int indice, const QString &chiave = {})
{
    return QString::number(indice) + u'\x1f' + chiave;
}

} // namespace

std::optional<QHash<QString, CifreBI>> cifreRaggruppate(const FiltriStatistica &f, bool filtri,
                                                        std::optional<ChiaveMatrice> chiave,
                                                        const QString &connection, QString *errore)
{
    return biCifre(f, filtri, chiave, nullptr, connectionOrMain(connection), errore);
}

// ---- Calculator ----------------------------------------------------------

MatriceBI::MatriceBI(ProfiloMatrice profilo, const QString &connection)
    : griglia(profilo), m_profilo(profilo), m_conn(connection)
{
    for (QString &l : passaggio.lcosto)
        l = u"Label1"_s;
}

QString MatriceBI::percorsoQzbi()
{
    return globals().CartellaBI + u"\\qzbi.ini"_s;
}

TotaliPersonaleBI sommaTotaliBI(const QList<TotaliPersonaleBI> &mesi)
{
    Amount tempo, costi, costitot;
    for (const TotaliPersonaleBI &m : mesi) {
        tempo += biValuta(m.tottempo);
        costi += biValuta(m.totcosti);
        costitot += biValuta(m.totcostitot);
    }
    return {biFmt(tempo, 2), biFmt(costi, 2), biFmt(costitot, 2)};
}

void MatriceBI::impostaPeriodoColonna(const PeriodoColonnaBI &p)
{
    campi.daData = p.dal.toString(u"dd/MM/yyyy"_s);
    campi.aData = p.al.toString(u"dd/MM/yyyy"_s);
    campi.prezzo = u"-1"_s;
    totali = p.totali;
    fileCosti = p.fileCosti;
}

QString MatriceBI::chiaveDelCampo() const
{
    switch (chiave) {
    case ChiaveMatrice::Cliente:
        return QString::number(int16_t(NullInValuta(DbValue(campi.cliente)).toInteger()));
    case ChiaveMatrice::Articolo:
        return campi.articolo.trimmed();
    case ChiaveMatrice::Operatore:
        return campi.operatore.trimmed();
    case ChiaveMatrice::Prezzo: {
        // The column builder writes the price with a decimal point.
        const auto p = Amount::fromDecimalString(campi.prezzo.trimmed());
        return p ? p->toDecimalString() : campi.prezzo.trimmed();
    }
    case ChiaveMatrice::SoloTotali:
        break;
    }
    return {};
}

namespace {

struct FiltriBI {
    FiltriStatistica colonna, periodo;
    bool dateValide = false;
};

FiltriBI biFiltri(const CampiMatriceBI &c, bool senzaChiave, ChiaveMatrice chiave)
{
    FiltriBI f;
    const auto da = regional::parseDateTime(c.daData.trimmed());
    const auto a = regional::parseDateTime(c.aData.trimmed());
    f.dateValide = da && a;
    if (da)
        f.colonna.dal = da->date();
    if (a)
        f.colonna.al = a->date();
    f.colonna.cliente = int16_t(NullInValuta(DbValue(c.cliente)).toInteger());
    f.colonna.articolo = c.articolo.trimmed();
    f.colonna.operatore = c.operatore.trimmed();
    f.colonna.prezzo = c.prezzo.trimmed();
    f.colonna.mtCaricoDa = NullInValuta(DbValue(c.mtDa));
    f.colonna.mtCaricoA = NullInValuta(DbValue(c.mtA));
    if (f.colonna.mtCaricoA.isZero())
        f.colonna.mtCaricoA = Amount(9999999);
    if (senzaChiave) {
        // The grouping stands for the key field of the dimension.
        switch (chiave) {
        case ChiaveMatrice::Cliente: f.colonna.cliente = 0; break;
        case ChiaveMatrice::Articolo: f.colonna.articolo.clear(); break;
        case ChiaveMatrice::Operatore: f.colonna.operatore.clear(); break;
        case ChiaveMatrice::Prezzo: f.colonna.prezzo = u"-1"_s; break;
        case ChiaveMatrice::SoloTotali: break;
        }
    }
    f.periodo.dal = f.colonna.dal;
    f.periodo.al = f.colonna.al;
    f.periodo.mtCaricoA = Amount(9999999);
    return f;
}

} // namespace

void MatriceBI::preparaInsieme(const QList<PeriodoStatistica> &periodi)
{
    m_daPreparare = periodi;
    m_pronti.clear();
    m_firmaPronti.clear();
}

QString MatriceBI::firmaSelezione() const
{
    return QStringList{campi.cliente, campi.articolo, campi.operatore, campi.prezzo, campi.mtDa, campi.mtA,
                       QString::number(int(chiave)), m_conn}
        .join(u'\x1f');
}

bool MatriceBI::preparaPeriodi(const QString &firma, QString *errore)
{
    m_pronti.clear();
    m_firmaPronti.clear();
    const FiltriBI f = biFiltri(campi, false, chiave);
    const QString conn = connectionOrMain(m_conn);
    const QList<PeriodoStatistica> &periodi = m_daPreparare;
    // The whole calendar years of each period go with the periods themselves.
    QList<PeriodoStatistica> conAnni = periodi;
    QList<int> indiceAnni;
    for (const PeriodoStatistica &p : periodi) {
        const PeriodoStatistica anni{QDate(p.first.year(), 1, 1), QDate(p.second.year(), 12, 31)};
        qsizetype i = conAnni.indexOf(anni);
        if (i < 0) {
            i = conAnni.size();
            conAnni << anni;
        }
        indiceAnni << int(i);
    }
    // The selection, the period's pieces within the load metres only and the
    // whole period, read together (the periods' years are read for the
    // selection alone).
    const auto cifre = biCifreInsieme({SceltaBI{f.colonna, true}, SceltaBI{f.periodo, true}, SceltaBI{f.colonna, false, true}},
                                      std::nullopt, &conAnni, conn, errore);
    if (!cifre)
        return false;
    const QHash<QString, CifreBI> *colonna = &cifre->at(0), *periodo = &cifre->at(1), *tutti = &cifre->at(2);
    Params params;
    QHash<int, int64_t> previsti;
    if (!biEsegui(u"SELECT PERIODI.PIDX, COUNT(*) FROM "_s + tabellaPeriodi(periodi, conn, &params)
                      + u" INNER JOIN KQ25_PIANIFICA ON KQ25_DATA >= PERIODI.PDAL AND KQ25_DATA < PERIODI.PAL "
                        "GROUP BY PERIODI.PIDX"_s,
                  params, conn, u"giorni previsti"_s, errore, [&](Query &q) {
                      previsti[int(NullInValuta(q.value(0)).toInteger())] = NullInValuta(q.value(1)).toInteger();
                  }))
        return false;
    const auto ricavi = StatRicaviPeriodiChecked(periodi, conn);
    if (!ricavi) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (ricavi del periodo)"_s;
        return false;
    }
    QHash<QString, Amount> orologio;
    std::optional<QHash<QString, CifreBI>> tempiOperatori;
    if (chiave == ChiaveMatrice::Operatore) {
        if (!biEsegui(u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto FROM KQ06_OPERATORI"_s, {}, conn,
                      u"reparti degli operatori"_s, errore, [&](Query &q) {
                          m_reparti.insert(NullInTesto(q.value(0)), NullInTesto(q.value(1)));
                      }))
            return false;
        params.clear();
        if (!biEsegui(u"SELECT PERIODI.PIDX, KQ06_OPERATORE_KQ02, SUM(KQ24_TEMPOTOT) FROM "_s
                          + tabellaPeriodi(periodi, conn, &params)
                          + u" INNER JOIN KQ24_CTIME ON KQ24_DATA >= PERIODI.PDAL AND KQ24_DATA < PERIODI.PAL "
                            "LEFT JOIN KQ06_OPERATORI ON KQ24_BADGE = KQ06_BADGE "
                            "GROUP BY PERIODI.PIDX, KQ06_OPERATORE_KQ02"_s,
                      params, conn, u"timbrature"_s, errore, [&](Query &q) {
                          orologio[biChiavePeriodo(int(NullInValuta(q.value(0)).toInteger()),
                                                   NullInTesto(q.value(1)))] += NullInValuta(q.value(2));
                      }))
            return false;
        FiltriStatistica op = f.periodo;
        op.mtCaricoDa = f.colonna.mtCaricoDa;
        op.mtCaricoA = f.colonna.mtCaricoA;
        tempiOperatori = biCifre(op, true, ChiaveMatrice::Operatore, &periodi, conn, errore);
        if (!tempiOperatori)
            return false;
    }
    for (int i = 0; i < periodi.size(); ++i) {
        Periodo p;
        const QString k = biChiavePeriodo(i);
        p.totale = colonna->value(k);
        p.periodo = periodo->value(k);
        const CifreBI t = tutti->value(k);
        p.metriTutti = t.metri;
        p.valoreTutti = t.valore;
        p.giorniTutti = t.giorniSenzaReparto;
        p.metriAnni = colonna->value(biChiavePeriodo(indiceAnni.at(i))).metri;
        p.giorniPrevisti = previsti.value(i);
        p.ricavi = ricavi->value(i);
        const QString prefisso = k;
        for (auto it = orologio.cbegin(); it != orologio.cend(); ++it)
            if (it.key().startsWith(prefisso))
                p.minutiOrologio.insert(it.key().mid(prefisso.size()), it.value());
        if (tempiOperatori)
            for (auto it = tempiOperatori->cbegin(); it != tempiOperatori->cend(); ++it)
                if (it.key().startsWith(prefisso))
                    p.tempoOperatore.insert(it.key().mid(prefisso.size()), it.value().tempoLavoro);
        m_pronti.insert(periodi.at(i), p);
    }
    m_firmaPronti = firma;
    return true;
}

bool MatriceBI::preparaRun(QString *errore)
{
    m_pronto = false;
    m_ricaviPronti.reset();
    const FiltriBI f = biFiltri(campi, false, chiave);
    if (!f.dateValide) {
        if (errore)
            *errore = u"La data inserita non è corretta"_s;
        return false;
    }
    const QString conn = connectionOrMain(m_conn);
    const PeriodoStatistica questo{f.colonna.dal, f.colonna.al};
    if (biProfilo(m_profilo).periodoPerColonna && m_daPreparare.contains(questo)) {
        const QString firma = firmaSelezione();
        if (m_firmaPronti != firma) {
            m_reparti.clear();
            if (!preparaPeriodi(firma, errore))
                return false;
        }
        const Periodo &p = m_pronti[questo];
        m_totale = p.totale;
        m_periodo = p.periodo;
        m_metriTutti = p.metriTutti;
        m_valoreTutti = p.valoreTutti;
        m_giorniTutti = p.giorniTutti;
        m_metriAnni = p.metriAnni;
        m_giorniPrevisti = p.giorniPrevisti;
        m_minutiOrologio = p.minutiOrologio;
        m_tempoOperatore = p.tempoOperatore;
        m_ricaviPronti = p.ricavi;
        m_gruppi.clear();
        m_pronto = true;
        return true;
    }
    auto uno = [&](const FiltriStatistica &ff, bool filtri, CifreBI *dove) {
        const auto r = cifreRaggruppate(ff, filtri, std::nullopt, conn, errore);
        if (!r)
            return false;
        *dove = r->value(QString());
        return true;
    };
    // The selection, the period within the load metres only and the whole
    // period: one statement for each kind of figure, however many of them
    // coincide. The columns of the dimension, when the selection is theirs
    // but for the dimension (the key field empty), come from the same read,
    // the selection's figures being those of all its groups.
    const bool perColonna = biProfilo(m_profilo).periodoPerColonna;
    const FiltriBI g = biFiltri(campi, true, chiave);
    const bool raggruppa = !perColonna && chiave != ChiaveMatrice::SoloTotali;
    const SelezioneStatistica cg = condizioneFiltriStatistica(g.colonna, conn);
    const SelezioneStatistica cf = condizioneFiltriStatistica(f.colonna, conn);
    const bool insieme = raggruppa && cg.sql == cf.sql && cg.params == cf.params;
    QList<CifreBI> totaliScelte;
    const auto cifre = biCifreInsieme({SceltaBI{f.colonna, true}, SceltaBI{f.periodo, true}, SceltaBI{f.colonna, false, true}},
                                      insieme ? std::optional(chiave) : std::nullopt, nullptr, conn, errore,
                                      insieme ? &totaliScelte : nullptr);
    if (!cifre)
        return false;
    auto totaleScelta = [&](int i) { return insieme ? totaliScelte.at(i) : cifre->at(i).value(QString()); };
    m_totale = totaleScelta(0);
    m_periodo = totaleScelta(1);
    const CifreBI tutti = totaleScelta(2);
    m_metriTutti = tutti.metri;
    m_valoreTutti = tutti.valore;
    m_giorniTutti = tutti.giorniSenzaReparto;
    m_gruppi.clear();
    if (insieme)
        m_gruppi = cifre->at(0);
    m_metriAnni = Amount();
    if (perColonna) {
        // The spread of the period's metres over its calendar years.
        FiltriStatistica anni = f.colonna;
        anni.dal = QDate(f.colonna.dal.year(), 1, 1);
        anni.al = QDate(f.colonna.al.year(), 12, 31);
        CifreBI cifreAnni;
        if (!uno(anni, true, &cifreAnni))
            return false;
        m_metriAnni = cifreAnni.metri;
    } else if (raggruppa && !insieme) {
        const auto r = cifreRaggruppate(g.colonna, true, chiave, conn, errore);
        if (!r)
            return false;
        m_gruppi = *r;
    }
    const auto previsti = ContaRecordChecked(
        u"SELECT KQ25_DATA FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s,
        {f.colonna.dal, f.colonna.al.addDays(1)}, conn);
    if (!previsti) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (giorni previsti)"_s;
        return false;
    }
    m_giorniPrevisti = *previsti;
    m_reparti.clear();
    m_minutiOrologio.clear();
    m_tempoOperatore.clear();
    if (chiave == ChiaveMatrice::Operatore) {
        if (!biEsegui(u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto FROM KQ06_OPERATORI"_s, {}, conn,
                      u"reparti degli operatori"_s, errore, [&](Query &q) {
                          m_reparti.insert(NullInTesto(q.value(0)), NullInTesto(q.value(1)));
                      }))
            return false;
        // The badge joins the clock rows to their operator exactly.
        if (!biEsegui(u"SELECT KQ06_OPERATORE_KQ02, SUM(KQ24_TEMPOTOT) FROM KQ24_CTIME LEFT JOIN KQ06_OPERATORI "
                      "ON KQ24_BADGE = KQ06_BADGE WHERE KQ24_DATA >= ? AND KQ24_DATA < ? "
                      "GROUP BY KQ06_OPERATORE_KQ02"_s,
                      {f.colonna.dal, f.colonna.al.addDays(1)}, conn, u"timbrature"_s, errore, [&](Query &q) {
                          m_minutiOrologio[NullInTesto(q.value(0))] += NullInValuta(q.value(1));
                      }))
            return false;
        // Each operator's own work time, bounded only by the load metres.
        FiltriStatistica op = f.periodo;
        op.mtCaricoDa = f.colonna.mtCaricoDa;
        op.mtCaricoA = f.colonna.mtCaricoA;
        const auto r = cifreRaggruppate(op, true, ChiaveMatrice::Operatore, conn, errore);
        if (!r)
            return false;
        for (auto it = r->cbegin(); it != r->cend(); ++it)
            m_tempoOperatore.insert(it.key(), it.value().tempoLavoro);
    }
    m_pronto = true;
    return true;
}

bool MatriceBI::CalcolaColonnaBI(int colonna, QString *errore)
{
    if (colonna < 1 || colonna >= griglia.colonne())
        return true;
    const ProfiloRigheBI &profilo = biProfilo(m_profilo);
    // A column that is a period of its own prepares and hands over for itself.
    const bool proprio = colonna == 1 || profilo.periodoPerColonna;
    if (proprio && !preparaRun(errore))
        return false;
    if (!m_pronto) {
        if (errore)
            *errore = u"Calcolo interrotto: manca la colonna dei totali"_s;
        return false;
    }
    const bool tot = colonna == 1;
    const CifreBI c = proprio ? m_totale : m_gruppi.value(chiaveDelCampo());
    const Amount tottempo = biValuta(totali.tottempo);
    const Amount totcosti = biValuta(totali.totcosti);
    const QString qzbi = fileCosti.isEmpty() ? percorsoQzbi() : fileCosti;
    const Amount valuni901 = biValuta(LeggiIni(qzbi, u"901"_s, u"VALUNI"_s));
    const Amount valuni902 = biValuta(LeggiIni(qzbi, u"902"_s, u"VALUNI"_s));
    const QDate dal = biFiltri(campi, false, chiave).colonna.dal;
    const QDate al = biFiltri(campi, false, chiave).colonna.al;
    const double gp = double(m_giorniPrevisti);

    double minpagati = 0;
    Amount costocolonna;
    Amount vendextracolonna;
    if (proprio) {
        const auto ricavi = m_ricaviPronti ? m_ricaviPronti : StatRicaviChecked(dal, al, m_conn);
        if (!ricavi) {
            m_pronto = false;
            if (errore)
                *errore = u"Calcolo interrotto: lettura non riuscita (ricavi del periodo)"_s;
            return false;
        }
        costocolonna = biValuta(totali.totcostitot);
        minpagati = tottempo.toDouble();
        vendextracolonna = *ricavi;
        passaggio.vendextra = biPiano(vendextracolonna);
        passaggio.lcosto[0] = tottempo > Amount() ? biPiano(totcosti.toDouble() / tottempo.toDouble()) : u"0"_s;
        for (int k = 0; k < 3; ++k) {
            // A rate that cannot be formed (no number, no metres) is none, never the last run's.
            const auto u = regional::parseNumber(LeggiIni(qzbi, QString::fromLatin1(kVociBI[k].sezione), u"VALUNI"_s));
            passaggio.lcosto[1 + k] = u && m_periodo.metri > Amount()
                                          ? biPiano(*u * gp / m_periodo.metri.toDouble())
                                          : QString();
        }
        for (int k = 3; k < 10; ++k)
            passaggio.lcosto[1 + k] =
                LeggiIni(qzbi, QString::fromLatin1(kVociBI[k].sezione), u"VALUNI"_s).trimmed();
        passaggio.lcosto[11] = biPiano(m_periodo.tempoLavoro);
    }
    const Amount tempototale = biValuta(passaggio.lcosto[11]);
    if (tempototale > Amount())
        minpagati = (c.tempoLavoro * tottempo).toDouble() / tempototale.toDouble();
    else if (!proprio)
        minpagati = 0;
    if (chiave == ChiaveMatrice::Operatore && (!tot || profilo.periodoPerColonna)) {
        const QString op = campi.operatore.trimmed();
        const Amount proprioOp = m_tempoOperatore.value(op);
        if (m_reparti.value(op).trimmed() == u"1"_s && proprioOp > Amount())
            minpagati = (m_minutiOrologio.value(op) * c.tempoLavoro).toDouble() / proprioOp.toDouble();
    }
    // The cost items charged to the column, each a rate times its quantity.
    Amount vociColonna[10];
    for (int k = 0; k < 10; ++k)
        vociColonna[k] = biValuta(passaggio.lcosto[1 + k]) * biQuantita(c, kVociBI[k].quantita);
    costocolonna = biDaDouble(biValuta(passaggio.lcosto[0]).toDouble() * minpagati);
    for (const Amount &v : vociColonna)
        costocolonna += v;
    const Amount vacolonna = c.valore - costocolonna;
    const Amount vendcolonna = c.valore;
    const Amount vendextra = biValuta(passaggio.vendextra);
    if (m_metriTutti > Amount())
        vendextracolonna =
            biDaDouble((percentualeStatistica(c.metri, m_metriTutti) * vendextra).toDouble() / 100.0);
    else if (!proprio)
        vendextracolonna = Amount();

    QVector<QString> r(kBIIndicatori);
    const bool haVendite = vendcolonna > Amount();
    // The share of a cost in the sales: a negative sales value gives a
    // negative share where the profile keeps the sign.
    auto quota = [&](bool conSegno) { return conSegno ? !vendcolonna.isZero() : haVendite; };
    r[1] = biFmt(vacolonna, 2);
    if (c.tempoLavoro > Amount() && c.metri > Amount() && valuni901 > Amount()) {
        const double costo = c.tempoLavoro.toDouble() / valuni901.toDouble() * valuni902.toDouble();
        const Amount vateorico = c.valore - biDaDouble(bi2(costo));
        r[2] = biFmt(vateorico, 2);
        if (!c.valore.isZero())
            r[3] = biFmt(vateorico.toDouble() * 100.0 / c.valore.toDouble(), 2);
    }
    r[4] = haVendite ? biFmt(vacolonna.toDouble() * 100.0 / vendcolonna.toDouble(), 2) : u"100"_s;
    r[5] = tot ? u"0"_s : biFmt(biValuta(r[4]) - biValuta(griglia.testo(4, 1)), 2);
    r[7] = biFmt(vendextracolonna, 2);
    r[8] = biFmt(vendextracolonna + vacolonna, 2);
    r[9] = haVendite ? biFmt((vacolonna + vendextracolonna).toDouble() * 100.0 / vendcolonna.toDouble(), 2)
                     : u"100"_s;
    r[10] = biFmt(c.valore, 2);
    r[11] = biPiano(percentualeStatistica(c.valore, m_valoreTutti));
    r[13] = biFmt(c.metri, 2);
    r[14] = biPiano(percentualeStatistica(c.metri, m_metriTutti));
    if (c.metri > Amount()) {
        r[15] = biFmt(roundDecimal(c.valore.toDouble() / c.metri.toDouble(), 4), 4);
        const Amount costo = tot ? biValuta(totali.totcostitot) : costocolonna;
        r[16] = biFmt(costo.toDouble() / c.metri.toDouble(), 4);
    }
    if (tot)
        r[17] = tottempo.isZero() ? biPiano(c.valore) : biFmt(c.valore.toDouble() / tottempo.toDouble() * 60.0, 4);
    if (c.tempoLavoro > Amount()) {
        const double a = bi2(c.metri.toDouble() / c.tempoLavoro.toDouble());
        const double b = c.metri.isZero() ? 0.0 : roundDecimal(c.valore.toDouble() / c.metri.toDouble(), 4);
        r[18] = biFmt(a * valuni901.toDouble() * b * 60.0, 2);
    }
    r[19] = biFmt(c.tempoNetto, 0);
    r[20] = biFmt(c.tempoLavoro, 0);
    r[21] = biFmt(minpagati, 0);
    if (c.tempoNetto > Amount())
        r[22] = biFmt(bi2(c.metri.toDouble() / c.tempoNetto.toDouble()), 2);
    if (c.tempoLavoro > Amount())
        r[23] = biFmt(bi2(c.metri.toDouble() / c.tempoLavoro.toDouble()), 2);
    const Amount mp = biDaDouble(minpagati);
    if (mp > Amount()) {
        r[24] = biFmt(bi2(c.metri.toDouble() / mp.toDouble()), 2);
        const double visita = bi2((c.tempoNetto * Amount(100)).toDouble() / mp.toDouble());
        const double chiusura = bi2((c.tempoLavoro - c.tempoNetto).toDouble() * 100.0 / mp.toDouble());
        r[25] = biPiano(visita);
        r[26] = biPiano(chiusura);
        r[27] = biPiano(Amount(100) - (biDaDouble(visita) + biDaDouble(chiusura)));
    }
    r[29] = biPiano(c.giorniOper);
    if (c.giorniOper > Amount())
        r[30] = biFmt(roundDecimal(c.metri.toDouble() / c.giorniOper.toDouble(), 0), 0);
    r[31] = gp > 0 ? biFmt(gp, 0) : u"0"_s;
    if (gp > 0)
        r[32] = biFmt(roundDecimal(c.metri.toDouble() / gp, 0), 0);
    r[33] = gp > 0 ? biFmt(bi2((c.giorniOper * Amount(100)).toDouble() / gp), 2) : u"------"_s;
    r[34] = biPiano(percentualeStatistica(c.giorniSenzaReparto, m_giorniTutti));
    r[35] = biPiano(c.pezze);
    if (c.pezze > Amount())
        r[36] = biFmt(bi2(c.metri.toDouble() / c.pezze.toDouble()), 2);
    r[37] = biPiano(c.difetti);
    if (c.metri > Amount())
        r[38] = biPiano(bi2((c.difetti * Amount(100)).toDouble() / c.metri.toDouble()));
    r[39] = biPiano(c.dispo);
    if (c.dispo > Amount())
        r[40] = biFmt(roundDecimal(c.metri.toDouble() / c.dispo.toDouble(), 0), 0);

    const QString personaleColonna = biFmt(biDaDouble(minpagati) * biValuta(passaggio.lcosto[0]), 2);
    if (tot) {
        if (tottempo > Amount())
            r[42] = biFmt(totcosti.toDouble() / tottempo.toDouble(), 5);
        r[43] = totali.totcosti;
        if (totcosti > Amount() && quota(profilo.quoteConSegno))
            r[44] = biFmt((totcosti * Amount(100)).toDouble() / vendcolonna.toDouble(), 2);
        for (int k = 0; k < 10; ++k) {
            const VoceBI &v = kVociBI[k];
            const int p = 46 + 4 * k;
            const QString valuni = LeggiIni(qzbi, QString::fromLatin1(v.sezione), u"VALUNI"_s);
            const auto u = regional::parseNumber(valuni);
            QString costovoce;
            if (v.giornaliera) {
                if (u && c.metri > Amount())
                    r[p] = biFmt(*u * gp / c.metri.toDouble(), 5);
                if (u)
                    costovoce = biFmt(*u * gp, 2);
            } else {
                if (u)
                    r[p] = biFmt(*u, 5);
                else if (profilo.unitarioComeTesto)
                    r[p] = valuni;
                if (u)
                    costovoce = biFmt(*u * biQuantita(m_periodo, v.quantita).toDouble(), 2);
            }
            r[p + 1] = costovoce;
            const Amount cv = biValuta(costovoce);
            // The consumption share stays empty on sales that are not above 0.
            if (cv > Amount() && quota(profilo.quoteConSegno && qstrcmp(v.sezione, "120") != 0))
                r[p + 2] = biFmt(100.0 * cv.toDouble() / vendcolonna.toDouble(), 2);
        }
    } else {
        r[43] = personaleColonna;
        for (int k = 0; k < 10; ++k)
            r[47 + 4 * k] = biFmt(vociColonna[k], 2);
    }

    // The month matrix: its own rows.
    if (m_metriAnni > Amount())
        r[kBISpalmatura] = biFmt((c.metri * Amount(100)).toDouble() / m_metriAnni.toDouble(), 2);
    if (tot && tottempo > Amount())
        r[kBIEuroMinuto] = biFmt(c.valore.toDouble() / tottempo.toDouble(), 4);
    if (tottempo > Amount())
        r[kBICostoMinuto] = biFmt(totcosti.toDouble() / tottempo.toDouble(), 5);
    r[kBICostoPersonale] = personaleColonna;
    r[kBICostiGiornalieri] = biFmt(vociColonna[0] + vociColonna[1] + vociColonna[2], 2);
    r[kBICostiMetro] = biFmt(vociColonna[3] + vociColonna[4], 2);
    Amount pezzo;
    for (int k = 5; k < 10; ++k)
        pezzo += vociColonna[k];
    r[kBICostiPezzo] = biFmt(pezzo, 2);

    for (int riga = 1; riga <= profilo.indicatori.size(); ++riga)
        if (const int i = profilo.indicatori.at(riga - 1); i != kBINonScritta)
            griglia.scrivi(riga, colonna, r[i]);
    return true;
}

std::optional<ColonneBI> elencoColonneBI(const CampiMatriceBI &campi, ChiaveMatrice chiave,
                                         const QString &connection, QString *errore,
                                         const ProfiloElencoBI &profilo)
{
    if (chiave == ChiaveMatrice::Prezzo && !profilo.prezzo)
        chiave = ChiaveMatrice::SoloTotali;
    const QString conn = connectionOrMain(connection);
    const FiltriBI f = biFiltri(campi, false, chiave);
    if (!f.dateValide) {
        if (errore)
            *errore = u"La data inserita non è corretta"_s;
        return std::nullopt;
    }
    const QString dim = chiave == ChiaveMatrice::Cliente    ? u"KQ01_CLIENTE"_s
                        : chiave == ChiaveMatrice::Articolo ? u"KQ01_ARTICOLO"_s
                        : chiave == ChiaveMatrice::Prezzo   ? u"KQ01_PREZZO"_s
                                                            : u"KQ02_OPERATORE_KQ06"_s;
    Params params;
    QStringList where = {u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000)"_s,
                         condizionePeriodoStatistica(f.colonna.dal, f.colonna.al.addDays(1), conn, &params)};
    if (!campi.cliente.trimmed().isEmpty()) {
        where << testoComeNumero(Database::dialect(conn), u"KQ01_CLIENTE"_s) + u" = ?"_s;
        params << DbValue(NullInValuta(DbValue(campi.cliente.trimmed())));
    }
    if (!campi.articolo.trimmed().isEmpty()) {
        where << u"KQ01_ARTICOLO = ?"_s;
        params << DbValue(campi.articolo.trimmed());
    }
    if (!campi.operatore.trimmed().isEmpty()) {
        where << u"KQ02_OPERATORE_KQ06 = ?"_s;
        params << DbValue(campi.operatore.trimmed());
    }
    if (profilo.metriCarico) {
        where << u"COALESCE(KQ01_MT_CARICO, 0) >= ?"_s << u"COALESCE(KQ01_MT_CARICO, 0) <= ?"_s;
        params << DbValue(f.colonna.mtCaricoDa) << DbValue(f.colonna.mtCaricoA);
    }
    if (chiave == ChiaveMatrice::SoloTotali)
        where << u"KQ02_OPERATORE_KQ06 = ''"_s;
    ColonneBI out;
    QList<DbValue> codici;
    if (!biEsegui(u"SELECT "_s + dim + u" AS CODICE FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "
                  "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 WHERE "_s + where.join(u" AND "_s)
                      + u" GROUP BY "_s + dim + u" ORDER BY SUM(KQ02_MT_LORDI) DESC"_s,
                  params, conn, u"elenco delle colonne"_s, errore, [&](Query &q) { codici << q.value(0); }))
        return std::nullopt;
    QHash<QString, QString> nomi;
    if (chiave == ChiaveMatrice::Cliente && profilo.nomiClienti && !codici.isEmpty()
        && !biEsegui(u"SELECT CG44_CLIFOR, CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                     "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"_s,
                     {int(globals().CodiceDitta)}, conn, u"nomi dei clienti"_s, errore,
                     [&](Query &q) { nomi.insert(NullInTesto(q.value(0)), NullInTesto(q.value(1))); }))
        return std::nullopt;
    // A code is its trimmed text, as the grouped sums key it: a Null code,
    // an empty one and one of blanks are the one blank code, listed once
    // (or, by "Calcola", not at all: those pieces count in "TOT" only).
    QSet<QString> visti;
    for (const DbValue &v : codici) {
        const QString codice = NullInTesto(v);
        if (codice.isEmpty() && !profilo.codiciVuoti)
            continue; // pieces without the dimension count in the totals only
        if (visti.contains(codice))
            continue;
        visti.insert(codice);
        out.codici << codice;
        out.intestazioni << (chiave == ChiaveMatrice::Cliente && profilo.nomiClienti
                                 ? codice + u"-"_s + nomi.value(codice)
                                 : codice);
    }
    return out;
}

bool MatriceBI::ElencaColonneBI(QString *errore)
{
    const auto colonne = elencoColonneBI(campi, chiave, m_conn, errore, ProfiloElencoBI::ElencoVecchio());
    if (!colonne)
        return false;
    codiciColonne = colonne->codici;
    griglia.impostaColonne(1 + int(codiciColonne.size()));
    for (int i = 0; i < colonne->intestazioni.size(); ++i)
        griglia.scrivi(0, 1 + i, colonne->intestazioni.at(i));
    codiceCorrente = codiciColonne.isEmpty() ? -1 : 0;
    return true;
}

bool MatriceBI::calcolaGriglia(QString *errore, const std::function<void(int, int)> &avanzamento)
{
    griglia.impostaColonne(2);
    codiciColonne.clear();
    QString &campoChiave = chiave == ChiaveMatrice::Cliente    ? campi.cliente
                           : chiave == ChiaveMatrice::Articolo ? campi.articolo
                           : chiave == ChiaveMatrice::Operatore ? campi.operatore
                                                                : campi.prezzo;
    // The dimension's own field is no filter: the columns stand for it.
    if (chiave != ChiaveMatrice::SoloTotali && chiave != ChiaveMatrice::Prezzo)
        campoChiave.clear();
    const auto colonne = elencoColonneBI(campi, chiave, m_conn, errore);
    if (!colonne)
        return false;
    if (chiave != ChiaveMatrice::SoloTotali) {
        codiciColonne = colonne->codici;
        griglia.impostaColonne(2 + int(codiciColonne.size()));
        for (int i = 0; i < colonne->intestazioni.size(); ++i)
            griglia.scrivi(0, 2 + i, colonne->intestazioni.at(i));
    }
    griglia.scrivi(0, 1, u"TOT"_s);
    campi.prezzo = u"-1"_s;
    bool ok = true;
    for (int i = 1; i < griglia.colonne() && ok; ++i) {
        if (avanzamento)
            avanzamento(i, griglia.colonne());
        if (chiave == ChiaveMatrice::Prezzo) {
            QString p = i > 1 ? codiciColonne.at(i - 2) : u"-1"_s;
            campi.prezzo = VirgolaInPunto(p).trimmed();
        } else if (chiave != ChiaveMatrice::SoloTotali) {
            campoChiave = i > 1 ? codiciColonne.at(i - 2) : QString();
        }
        ok = CalcolaColonnaBI(i, errore);
        if (ok && i > 1)
            ColoraColonnaBI(i);
    }
    if (chiave != ChiaveMatrice::SoloTotali && chiave != ChiaveMatrice::Prezzo)
        campoChiave.clear();
    return ok;
}

void MatriceBI::ColoraColonnaBI(int colonna)
{
    const ProfiloRigheBI &profilo = biProfilo(m_profilo);
    if (colonna < (profilo.coloraTotali ? 1 : 2) || colonna >= griglia.colonne())
        return;
    // Rows past the grid's last one are not there to colour.
    const int ultima = std::min(kUltimaRigaColorata, griglia.righe() - 1);
    // The thresholds are read once for the column: a change made while the
    // matrix is computed takes effect from the next column on.
    QFile file(resolveIniPath(percorsoParamBI()));
    const ProfileFile::Parsed soglie =
        ProfileFile::parseAll(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    for (int r = 1; r <= ultima; ++r) {
        griglia.colora(r, colonna, kBianco);
        const QString sezione = QString::number(r);
        const QString rossoTesto = soglie.value(sezione, u"Rosso"_s);
        if (rossoTesto.trimmed().isEmpty())
            continue;
        const Amount rosso = biValuta(rossoTesto);
        const Amount verde = biValuta(soglie.value(sezione, u"Verde"_s));
        const Amount v = biValuta(griglia.testo(r, colonna));
        uint32_t colore;
        if (rosso < verde)
            colore = v <= rosso ? kRosso : v >= verde ? kVerde : kGiallo;
        else
            colore = v >= rosso ? kRosso : v <= verde ? kVerde : kGiallo;
        griglia.colora(r, colonna, colore);
    }
}

} // namespace tz::stats
