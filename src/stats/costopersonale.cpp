#include "stats/costopersonale.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/records/records.h"
#include "platform/regional.h"
#include "quality/statistiche.h"
#include "stats/statcomune.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QMap>
#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace tz::stats {

namespace {

const QString kCpUguali = QString(67, u'=');
const QString kCpAsterischi = QString(40, u'*');

const char16_t *const kCpIntestazioni[kColonneCosto] = {
    u"nome",      u"tempo netto", u"tempo lordo", u"ordinarie", u"straordinarie", u"domenica",
    u"eu/min.",   u"eu/min.",     u"eu/min.",     u"tot.costo", u"tot.costo",     u"tot.costo",
    u"tempo pagato", u"% ord.",   u"% str.",      u"% dom.",    u"costo tot."};

// Beyond what an amount holds the figure saturates, marked, as an amount's
// own sum does: read as 0 it would show nothing where minutes were.
Amount cpDaDouble(double v)
{
    if (const auto a = Amount::fromDouble(v))
        return *a;
    return v > 0 ? Amount(std::numeric_limits<long long>::max()) : Amount(std::numeric_limits<long long>::min());
}

// A quotient shown with two decimals, rounded once: taken to four decimals
// first, 50,004999... would become 50,0050 and then 50,01.
QString cpDueDecimali(double v)
{
    return regional::formatFixed(v, 2, true);
}

// The cost file a profile reads, in the statistics folder, and its name as
// a message shows it.
QString cpFileCosti(const ProfiloCosto &p)
{
    return fileDeiCosti(p.fileCosti);
}
QString cpNomeFileCosti(const ProfiloCosto &p)
{
    return nomeFileDeiCosti(p.fileCosti);
}

// A run that stops on a read that failed, named by its step.
EsitoCosto cpInterrotto(const QString &passo)
{
    return {TabellaCosto(), std::nullopt, ProfiloCosto::Destinazione::Nessuna,
            u"Calcolo del costo del personale interrotto: non è stato possibile leggere %1."_s.arg(passo)};
}

// A running cell: a whole number of minutes after every addition. Minutes
// with a fraction are rounded once: taken to four decimals first, 0,49997
// would become 0,5000 and then 1.
Amount cpSomma(Amount cella, Amount piu)
{
    return (cella + piu).round(0, Rounding::HalfAwayFromZero);
}
Amount cpSomma(Amount cella, double piu)
{
    if (cella.overflowed())
        return cella; // past the range it stays so, whatever the next day brings
    return cpDaDouble(roundDecimal(cella.toDouble() + piu, 0, Rounding::HalfAwayFromZero));
}

} // namespace

double minutiPezze(Amount secondi)
{
    return secondi > Amount(0) ? secondi.toDouble() / 60.0 * 1.1 : 0.0;
}

namespace {

// The day rule of the minutes of a day: on Sunday all Sunday time, on
// Saturday all overtime, on a weekday ordinary time up to 480 and overtime
// beyond. The same for clock minutes (amounts) and piece minutes (doubles).
template <typename Minuti>
void cpRegolaDelGiorno(MinutiGiorno &c, int giornoSettimana, Minuti minuti)
{
    const Minuti giornata(480);
    if (giornoSettimana == Qt::Sunday)
        c.dom = cpSomma(c.dom, minuti);
    else if (giornoSettimana == Qt::Saturday)
        c.str = cpSomma(c.str, minuti);
    else if (minuti > giornata) {
        c.ord = cpSomma(c.ord, Amount(480));
        c.str = cpSomma(c.str, minuti - giornata);
    } else
        c.ord = cpSomma(c.ord, minuti);
}

} // namespace

void giornoReparto1(MinutiGiorno &c, int giornoSettimana, Amount orologio, Amount dichiarato)
{
    c.pagato = cpSomma(c.pagato, orologio);
    const bool feriale = giornoSettimana != Qt::Sunday && giornoSettimana != Qt::Saturday;
    if (feriale && dichiarato > Amount(0) && dichiarato <= orologio) {
        c.ord = cpSomma(c.ord, orologio - dichiarato);
        c.str = cpSomma(c.str, dichiarato);
    } else if (feriale && dichiarato > Amount(0))
        c.str = cpSomma(c.str, orologio);
    else
        cpRegolaDelGiorno(c, giornoSettimana, orologio);
}

void giornoDaPezze(MinutiGiorno &c, int giornoSettimana, double pezzi)
{
    c.pagato = cpSomma(c.pagato, pezzi);
    cpRegolaDelGiorno(c, giornoSettimana, pezzi);
}

void giornoOrologio(MinutiGiorno &c, int giornoSettimana, Amount orologio, double pezzi)
{
    // Not floored: the piece minutes, charged already, may exceed the clock.
    const double resto = orologio.toDouble() - pezzi;
    c.pagato = cpSomma(c.pagato, resto);
    if (giornoSettimana == Qt::Sunday)
        c.dom = cpSomma(c.dom, resto);
    else if (giornoSettimana == Qt::Saturday)
        c.str = cpSomma(c.str, resto);
    else if (orologio > Amount(480)) {
        if (pezzi > 480.0)
            c.str = cpSomma(c.str, resto);
        else {
            c.ord = cpSomma(c.ord, 480.0 - pezzi);
            c.str = cpSomma(c.str, resto + pezzi - 480.0);
        }
    } else
        c.ord = cpSomma(c.ord, resto);
}

void giornoOreFisse(MinutiGiorno &c, int giornoSettimana, Amount fisse, double pezzi)
{
    if (giornoSettimana == Qt::Saturday || giornoSettimana == Qt::Sunday || pezzi >= 480.0)
        return;
    c.ord = cpSomma(c.ord, cpDaDouble(fisse.toDouble() - pezzi));
}

namespace {

struct CpOperatore {
    QString codice;
    bool codiceNullo = false;
    QString reparto; // empty when Null
    QString badge; // empty when Null: looked up as the empty badge
    // Whether his badge, when some clock row carries it, keeps that row in
    // department 1 of the period run: a badge he holds (not Null) outside
    // department "666" (a Null department is not outside it).
    bool tieneTimbrature = false;
    Amount costo[5];
};

struct CpTimbratura {
    Amount tempoTot, tempo2;
    bool nonEscluso = false; // carried by some operator not of department "666"
};

struct CpSommePezze {
    Amount netto, globale;
    bool nettoNullo = true, globaleNullo = true;
};

// By the key of the operator the pieces' code names (none: a Null code).
using CpSommeOperatori = QList<std::pair<std::optional<QString>, CpSommePezze>>;

// The reads of a run. The operators, the clock rows and the day's seconds
// are those of every day read (the run looks up its own days only); the
// piece sums by operator are those of its period.
struct CpDati {
    QList<CpOperatore> operatori; // by code
    QHash<QString, QHash<qint64, CpTimbratura>> timbrature; // badge -> day
    QHash<QString, QHash<qint64, Amount>> secondiGiorno;    // operator key -> day -> gross seconds
    CpSommeOperatori sommePezze;
};

bool cpPrima(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Codes and badges compare as the text columns do: without regard to case,
// and with the blanks after the text padded away ("gb  " is GB's piece).
QString cpChiave(const QString &v)
{
    return codiceDigitato(v).toUpper();
}
QString cpChiave(const DbValue &v)
{
    return cpChiave(testoComeSalvato(v));
}

// The operator a piece's code names: the operator kept under that very
// spelling (in any case), else the one its code is with the blanks after it
// padded away. A code kept under both spellings, "C2" and "C2 ", is two
// operators, each with the pieces of his own spelling; a spelling no
// operator is kept under is the other spelling's. The key is the operator's
// code in upper case, as stored; a piece of no operator keeps its padded code.
class CpCodiciOperatori {
public:
    explicit CpCodiciOperatori(const QList<CpOperatore> &operatori)
    {
        for (const CpOperatore &o : operatori) {
            if (o.codiceNullo)
                continue;
            m_esatti.insert(chiave(o));
            if (!m_perChiave.contains(cpChiave(o.codice)))
                m_perChiave.insert(cpChiave(o.codice), chiave(o));
        }
    }
    static QString chiave(const CpOperatore &o) { return o.codice.toUpper(); }
    QString dellaPezza(const QString &codice) const
    {
        const QString esatta = codice.toUpper();
        if (m_esatti.contains(esatta))
            return esatta;
        const QString k = cpChiave(codice);
        return m_perChiave.value(k, k);
    }

private:
    QSet<QString> m_esatti;
    QHash<QString, QString> m_perChiave;
};

Amount cpImporto(const DbValue &v)
{
    return NullInValuta(v);
}

// The reads of several periods at once, over the days from the first
// period's start to the last one's end; `somme` gets the piece sums by
// operator of each period, in the list's order.
std::optional<QString> cpLeggi(CpDati &d, QList<CpSommeOperatori> &somme, const QList<PeriodoStatistica> &periodi,
                               const QString &conn)
{
    QDate dal = periodi.value(0).first, al = periodi.value(0).second;
    for (const PeriodoStatistica &p : periodi) {
        dal = std::min(dal, p.first);
        al = std::max(al, p.second);
    }
    somme = QList<CpSommeOperatori>(periodi.size());
    const Params periodo = intervalloGiorni(dal, al);
    {
        Query q(conn);
        if (!q.exec(u"SELECT KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, KQ06_COSTO3, "
                    "KQ06_COSTO4, KQ06_COSTO5 FROM KQ06_OPERATORI"_s))
            return u"gli operatori"_s;
        while (q.next()) {
            CpOperatore o;
            const DbValue codice = q.value(0);
            o.codiceNullo = codice.isNull();
            o.codice = testoComeSalvato(codice);
            // Matched as the text stands: " 2" is not department 2 (trailing
            // blanks aside, which a text comparison pads away).
            const DbValue reparto = q.value(1);
            o.reparto = reparto.isText() ? codiceDigitato(reparto.text()) : NullInTesto(reparto);
            const DbValue badge = q.value(2);
            o.badge = testoComeSalvato(badge);
            o.tieneTimbrature = !badge.isNull() && !reparto.isNull() && o.reparto != u"666"_s;
            for (int i = 0; i < 5; ++i)
                o.costo[i] = cpImporto(q.value(3 + i));
            d.operatori << o;
        }
        if (letturaInterrotta(q))
            return u"gli operatori"_s;
        std::stable_sort(d.operatori.begin(), d.operatori.end(),
                         [](const CpOperatore &a, const CpOperatore &b) { return cpPrima(a.codice, b.codice); });
    }
    const CpCodiciOperatori codici(d.operatori);
    // The badges whose clock rows department 1 of the period run keeps,
    // paired as the rows are: the case and the blanks after them aside.
    QSet<QString> badgeTenuti;
    for (const CpOperatore &o : std::as_const(d.operatori))
        if (o.tieneTimbrature)
            badgeTenuti.insert(cpChiave(o.badge));
    {
        Query q(conn);
        // A badge's day is one clock row: its minutes and its overtime come
        // from the same row, the first found. A badge and day should have one
        // row; when there are more, "first" is the natural key's order (badge,
        // then day and time), and among rows of one key the order of their
        // values (minutes, then overtime; a Null after every number, on
        // every engine: a row with figures wins over an empty one), so that
        // both engines and every run take the same row.
        if (!q.exec(u"SELECT C.KQ24_BADGE, C.KQ24_DATA, C.KQ24_TEMPOTOT, C.KQ24_TEMPO2 FROM KQ24_CTIME C "
                    "WHERE C.KQ24_DATA >= ? AND C.KQ24_DATA < ? AND C.KQ24_BADGE IS NOT NULL "
                    "ORDER BY C.KQ24_BADGE, C.KQ24_DATA, "
                    "CASE WHEN C.KQ24_TEMPOTOT IS NULL THEN 1 ELSE 0 END, C.KQ24_TEMPOTOT, "
                    "CASE WHEN C.KQ24_TEMPO2 IS NULL THEN 1 ELSE 0 END, C.KQ24_TEMPO2"_s,
                    periodo))
            return u"le timbrature"_s;
        while (q.next()) {
            const DbValue giorno = q.value(1);
            if (giorno.type() != DbValue::Type::DateTime)
                continue;
            const QString badge = cpChiave(q.value(0));
            QHash<qint64, CpTimbratura> &giorni = d.timbrature[badge];
            const qint64 chiave = giorno.dateTime().date().toJulianDay();
            if (giorni.contains(chiave))
                continue; // a later row of a day already read
            CpTimbratura t;
            t.tempoTot = cpImporto(q.value(2));
            t.tempo2 = cpImporto(q.value(3));
            t.nonEscluso = badgeTenuti.contains(badge);
            giorni.insert(chiave, t);
        }
        if (letturaInterrotta(q))
            return u"le timbrature"_s;
    }
    {
        // One pass over the pieces of the period, by day and operator: the
        // day's gross seconds of every progressive, and the net and gross
        // seconds of the progressives that count, summed by operator here
        // (a sum of none stays Null, as the engine's own would). Grouped in
        // the order of the pieces' index of work date, operator and times,
        // which holds every column read: no sort, no row of the table.
        // PostgreSQL groups the code's plain text (the case-blind column
        // folds every row's code to compare it, and its groups overflow the
        // memory of a sort); codes that differ in case only are one operator
        // here all the same.
        // A period spanning most of the pieces is read in slices of its days
        // (letturaafette.h), each a range of the same index: a day and
        // operator is one group of one slice.
        const bool postgres = Database::dialect(conn).isPostgres();
        const QString operatore = postgres ? u"CAST(KQ02_OPERATORE_KQ06 AS TEXT)"_s : u"KQ02_OPERATORE_KQ06"_s;
        const LetturaAFette::Istruzione is{
            u"SELECT %1, KQ02_DATA_LAV, SUM(KQ02_TEMPO_LAV), "
            "SUM(CASE WHEN KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000 THEN KQ02_TEMPO_NET END), "
            "SUM(CASE WHEN KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000 THEN KQ02_TEMPO_LAV END), "
            "COUNT(CASE WHEN KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000 THEN 1 END) FROM KQ02_PEZZE "
            "WHERE 1 = 1"_s.arg(operatore), // the period's days are the read's bounds
            u" GROUP BY KQ02_DATA_LAV, %1"_s.arg(operatore), {}};
        const int n = periodoATabellaStatistica(dal, al, conn) ? LetturaAFette::fette(u"KQ02_PEZZE"_s, conn) : 1;
        QList<DbValue> confini{periodo.at(0)};
        for (int i = 1; i < n; ++i)
            confini << inizioGiorno(dal.addDays((dal.daysTo(al) + 1) * i / n));
        confini << periodo.at(1);
        // One group per operator (codes that differ in case only are one),
        // in no order an output keeps: the runs order the operators by code.
        struct Posti {
            QHash<QString, qsizetype> posto;
            qsizetype postoNullo = -1;
        };
        QList<Posti> posti(periodi.size());
        const bool letti = LetturaAFette::leggiTraLimiti(conn, {u"KQ02_DATA_LAV"_s}, confini, is, [&](const RigaLetta &q) {
            const DbValue codice = q.at(0);
            const DbValue giorno = q.at(1);
            const bool conGiorno = giorno.type() == DbValue::Type::DateTime;
            const QDate data = conGiorno ? giorno.dateTime().date() : QDate();
            if (!codice.isNull() && conGiorno)
                d.secondiGiorno[codici.dellaPezza(testoComeSalvato(codice))][data.toJulianDay()] += cpImporto(q.at(2));
            if (cpImporto(q.at(5)) <= Amount(0))
                return; // no piece of a progressive that counts: no group of its own
            const std::optional<QString> chiave =
                codice.isNull() ? std::nullopt : std::optional<QString>(codici.dellaPezza(testoComeSalvato(codice)));
            const QString k = chiave.value_or(QString());
            for (qsizetype p = 0; p < periodi.size(); ++p) {
                // A row whose day cannot be read counts in a period read on its own.
                if (conGiorno ? data < periodi[p].first || data > periodi[p].second : periodi.size() > 1)
                    continue;
                Posti &pp = posti[p];
                CpSommeOperatori &so = somme[p];
                qsizetype &i = chiave ? pp.posto.insert(k, pp.posto.value(k, -1)).value() : pp.postoNullo;
                if (i < 0) {
                    i = so.size();
                    so.append({chiave, CpSommePezze{}});
                }
                CpSommePezze &s = so[i].second;
                if (!q.at(3).isNull()) {
                    s.netto += cpImporto(q.at(3));
                    s.nettoNullo = false;
                }
                if (!q.at(4).isNull()) {
                    s.globale += cpImporto(q.at(4));
                    s.globaleNullo = false;
                }
            }
        });
        if (!letti)
            return u"i tempi delle pezze"_s;
    }
    return std::nullopt;
}

// Seconds as whole minutes, halves to even, the quotient rounded once:
// 89,9999 seconds are 1,4999983 minutes, 1 (not 1,5000 and then 2).
QString cpMinutiDaSecondi(Amount secondi)
{
    return testoMinuti(cpDaDouble(roundDecimal(secondi.toDouble() / 60.0, 0, Rounding::HalfEven)));
}

// The other items' quantities are those of the whole period.
FiltriStatistica cpFiltriAltreVoci(QDate dal, QDate al)
{
    return filtriInteroPeriodo(dal, al);
}

// Whether an item of the file is measured in the period's pieces (metres,
// pieces, work dates or defects: "MT", "PZ", "GGL", "GNL", "DIF").
bool cpVociDallePezze(const ProfileFile::Parsed &voci, int ultimaVoce)
{
    static const QStringList dallePezze = {u"MT"_s, u"PZ"_s, u"GGL"_s, u"GNL"_s, u"DIF"_s};
    for (int n = 0; n <= ultimaVoce; ++n) {
        const QString sezione = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
        if (!voci.value(sezione, u"Descrizione"_s).trimmed().isEmpty()
            && dallePezze.contains(voci.value(sezione, u"UM"_s).trimmed()))
            return true;
    }
    return false;
}

class CpEsecuzione {
public:
    // `quantita`: the other items' quantities of the period.
    using QuantitaFn = std::function<std::optional<QuantitaStatistica>(const FiltriStatistica &)>;
    CpEsecuzione(const ProfiloCosto &p, const CpDati &d, QDate dal, QDate al, const QString &conn,
                 const ProfileFile::Parsed &voci, QuantitaFn quantita)
        : m_p(p), m_d(d), m_dal(dal), m_al(al), m_conn(conn), m_voci(voci), m_quantitaFn(std::move(quantita))
    {
        for (const auto &o : d.operatori)
            if (!o.codiceNullo && !m_perCodice.contains(CpCodiciOperatori::chiave(o)))
                m_perCodice.insert(CpCodiciOperatori::chiave(o), &o);
    }

    EsitoCosto esegui();

private:
    // The day's gross piece seconds of an operator's key, all progressives.
    Amount secondiDelGiorno(const QString &chiave, QDate giorno) const
    {
        const auto it = m_d.secondiGiorno.constFind(chiave);
        return it == m_d.secondiGiorno.cend() ? Amount() : it->value(giorno.toJulianDay());
    }
    const CpTimbratura *timbratura(const CpOperatore &o, QDate giorno) const
    {
        const auto it = m_d.timbrature.constFind(cpChiave(o.badge));
        if (it == m_d.timbrature.cend())
            return nullptr;
        const auto g = it->constFind(giorno.toJulianDay());
        return g == it->cend() ? nullptr : &*g;
    }

    void rigaOperatore(const QString &nome, const QString &c1, const QString &c2, const MinutiGiorno &c, const Amount costi[3]);
    // A total row of `righe` rows; `misure` says which of its columns some of
    // them held a figure in: a column none of them did stays empty (with no
    // row at all every column is a figure, 0).
    void rigaTotale(const QString &nome, const std::array<Amount, 13> &tot, const std::array<bool, 13> &misure,
                    int righe, bool percentuali);
    void accumula();
    void azzeraReparto()
    {
        m_reparto.fill(Amount());
        m_repartoMisure.fill(false);
        m_righeReparto = 0;
    }
    void percentuali();
    // Empty, or the step whose read failed.
    QString altreVoci();

    const ProfiloCosto &m_p;
    const CpDati &m_d;
    QDate m_dal, m_al;
    QString m_conn;
    const ProfileFile::Parsed &m_voci;
    QuantitaFn m_quantitaFn;
    QHash<QString, const CpOperatore *> m_perCodice; // by CpCodiciOperatori::chiave
    TabellaCosto m_t;
    std::array<Amount, 13> m_reparto{}, m_personale{};
    // Which columns of the totals some row summed held a figure in: the
    // staff of departments 2 onwards has no piece time, and a piece-timed
    // group whose pieces recorded none shows none, so a total of such rows
    // alone has no piece time to show either (0 would read as timed).
    std::array<bool, 13> m_repartoMisure{}, m_personaleMisure{};
    int m_righeReparto = 0, m_righePersonale = 0;
    Amount m_altreVoci;
    // A cost or sum beyond what an amount holds: its text would show the
    // range's end, and read back it would count as nothing.
    bool m_troppoGrande = false;
    Amount controlla(Amount a)
    {
        m_troppoGrande = m_troppoGrande || a.overflowed();
        return a;
    }
};

void CpEsecuzione::accumula()
{
    // The minutes and the costs; the rates of columns 6 to 8 are no sum
    // (their total rows leave them empty), so they can never stop the run.
    for (const int c : {1, 2, 3, 4, 5, 9, 10, 11, 12}) {
        controlla(m_reparto[c] += m_t.ultima(c).valore);
        controlla(m_personale[c] += m_t.ultima(c).valore);
        const bool figura = !m_t.ultima(c).testo.trimmed().isEmpty();
        m_repartoMisure[c] = m_repartoMisure[c] || figura;
        m_personaleMisure[c] = m_personaleMisure[c] || figura;
    }
    ++m_righeReparto;
    ++m_righePersonale;
}

void CpEsecuzione::percentuali()
{
    const Amount c3 = m_t.ultima(3).valore, c4 = m_t.ultima(4).valore, c5 = m_t.ultima(5).valore;
    const Amount base = c3 + c4 + c5;
    if (base > Amount(0)) {
        const double b = base.toDouble();
        m_t.aggiungi(13, cpDueDecimali(100.0 * c3.toDouble() / b));
        m_t.aggiungi(14, cpDueDecimali(100.0 * c4.toDouble() / b));
        m_t.aggiungi(15, cpDueDecimali(100.0 * c5.toDouble() / b));
    } else {
        for (int c = 13; c <= 15; ++c)
            m_t.aggiungi(c, QString());
    }
}

void CpEsecuzione::rigaOperatore(const QString &nome, const QString &c1, const QString &c2, const MinutiGiorno &c,
                                 const Amount costi[3])
{
    // A running cell past the range would show the range's end and read
    // back as a figure it is not.
    for (const Amount &m : {c.ord, c.str, c.dom, c.pagato})
        controlla(m);
    m_t.aggiungi(0, nome);
    m_t.aggiungi(1, c1);
    m_t.aggiungi(2, c2);
    m_t.aggiungi(3, testoMinuti(c.ord));
    m_t.aggiungi(4, testoMinuti(c.str));
    m_t.aggiungi(5, testoMinuti(c.dom));
    m_t.aggiungi(12, testoMinuti(c.pagato));
    for (int i = 0; i < 3; ++i)
        m_t.aggiungi(6 + i, numeroSemplice(costi[i]));
    for (int i = 0; i < 3; ++i)
        m_t.aggiungi(9 + i, testoImporto(controlla(m_t.ultima(6 + i).valore * m_t.ultima(3 + i).valore)));
    accumula();
    percentuali();
    m_t.aggiungi(16, testoImporto(controlla(m_t.ultima(9).valore + m_t.ultima(10).valore + m_t.ultima(11).valore)));
}

void CpEsecuzione::rigaTotale(const QString &nome, const std::array<Amount, 13> &tot,
                              const std::array<bool, 13> &misure, int righe, bool conPercentuali)
{
    auto cella = [&](int c, QString (*testo)(Amount)) {
        m_t.aggiungi(c, righe == 0 || misure[c] ? testo(tot[c]) : QString());
    };
    m_t.aggiungi(0, nome);
    for (int c = 1; c <= 5; ++c)
        cella(c, &testoMinuti);
    for (int c = 6; c <= 8; ++c)
        m_t.aggiungi(c, QString());
    for (int c = 9; c <= 11; ++c)
        cella(c, &testoImporto);
    cella(12, &testoMinuti);
    m_t.aggiungi(16, testoImporto(controlla(m_t.ultima(9).valore + m_t.ultima(10).valore + m_t.ultima(11).valore)));
    // A row without shares still gives every column its cell, so that the
    // rows after it stay in step.
    if (conPercentuali)
        percentuali();
    else
        for (int c = 13; c <= 15; ++c)
            m_t.aggiungi(c, QString());
}

QString CpEsecuzione::altreVoci()
{
    m_t.aggiungi(0, u"altre voci"_s);
    for (int c = 1; c < kColonneCosto; ++c)
        m_t.aggiungi(c, c == 5 ? u"um"_s : c == 11 ? u"valore"_s : c == 16 ? u"costo"_s : QString());

    const ProfileFile::Parsed &voci = m_voci;
    const FiltriStatistica f = cpFiltriAltreVoci(m_dal, m_al);
    // Each quantity is measured once, when an item first asks for it.
    // The first read that fails names its step; the items then stop.
    std::optional<Amount> metri, pezze, giorniLav, difetti, giorniPrev;
    bool metriMisurati = true; // some piece recorded its metres, or there is no piece
    QString fallito;
    auto previsti = [&]() {
        if (!giorniPrev && fallito.isEmpty()) {
            const auto n = StatGiorniPrevistiChecked(m_dal, m_al, m_conn);
            if (n)
                giorniPrev = Amount(static_cast<long long>(*n));
            else
                fallito = u"i giorni pianificati"_s;
        }
        return giorniPrev.value_or(Amount());
    };
    // Metres, pieces, work dates and defects come from the same pieces: read
    // together when an item first asks for one of them.
    auto quantita = [&](std::optional<Amount> &v, const QString &passo) {
        if (!v && fallito.isEmpty()) {
            if (const auto q = m_quantitaFn(f)) {
                metri = q->metri;
                metriMisurati = q->metriRilevati || q->giorniOper.isZero();
                pezze = q->pezze;
                giorniLav = q->giorniOper;
                difetti = q->difetti;
            } else {
                fallito = passo;
            }
        }
        return v.value_or(Amount());
    };

    QString gruppo = u"000"_s;
    for (int n = 0; n <= m_p.ultimaVoce; ++n) {
        const QString sezione = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
        const QString descrizione = voci.value(sezione, u"Descrizione"_s).trimmed();
        if (descrizione.isEmpty())
            continue;
        if (sezione.at(0) != gruppo.at(0)) {
            if (gruppo != u"000"_s)
                m_t.rigaUniforme(QString());
            gruppo = sezione;
        }
        const QString um = voci.value(sezione, u"UM"_s).trimmed();
        QString unita;
        std::optional<Amount> q;
        if (um == u"MT"_s) {
            unita = u"MT"_s;
            q = quantita(metri, u"i metri"_s);
            // Metres none of the pieces measured are no quantity, and cost
            // nothing that can be told: 0,00 would read as measured.
            if (!metriMisurati)
                q.reset();
        } else if (um == u"PZ"_s) {
            unita = u"PEZZE"_s;
            q = quantita(pezze, u"le pezze"_s);
        } else if (um == u"GGL"_s) {
            unita = u"GG LAV."_s;
            q = quantita(giorniLav, u"i giorni lavorati"_s);
        } else if (um == u"GG"_s) {
            unita = u"GG PREV."_s;
            q = previsti();
        } else if (um == u"GNL"_s) {
            unita = u"GG NON PREV."_s;
            q = quantita(giorniLav, u"i giorni lavorati"_s) - previsti();
        } else if (um == u"DIF"_s) {
            unita = u"DIFETTI"_s;
            q = quantita(difetti, u"i difetti"_s);
        }
        for (int c = 0; c < kColonneCosto; ++c) {
            if (c == 0)
                m_t.aggiungi(c, descrizione);
            else if (c == 5)
                m_t.aggiungi(c, unita);
            else if (c == 11)
                m_t.aggiungi(c, q ? testoImporto(*q) : QString());
            else if (c == 16) {
                const QString valuni = voci.value(sezione, u"VALUNI"_s);
                // An item of a known unit, whether or not it has a quantity
                // to price this time (metres never measured).
                if (!unita.isEmpty() && m_p.valoreUnitarioObbligatorio && !regional::parseNumber(valuni.trimmed())) {
                    // Priced at nothing, the item would lower the total without a word.
                    if (fallito.isEmpty())
                        fallito = u"il valore unitario della voce %1 del file dei costi %2"_s.arg(
                            sezione, cpNomeFileCosti(m_p));
                    m_t.aggiungi(c, QString());
                    continue;
                }
                // The unit value with every decimal it is written with: a rate
                // per metre of five decimals is no rate of four.
                const double u = regional::parseNumber(valuni.trimmed()).value_or(0.0);
                if (q && !Amount::fromDouble(q->toDouble() * u))
                    m_troppoGrande = true;
                m_t.aggiungi(c, q ? cpDueDecimali(q->toDouble() * u) : QString());
            } else
                m_t.aggiungi(c, QString());
        }
        if (!fallito.isEmpty())
            return fallito;
        controlla(m_altreVoci += m_t.ultima(16).valore);
    }
    return {};
}

EsitoCosto CpEsecuzione::esegui()
{
    for (int c = 0; c < kColonneCosto; ++c)
        m_t.aggiungi(c, QString::fromUtf16(kCpIntestazioni[c]));

    // Department 1 from the clock.
    for (const auto &o : m_d.operatori) {
        if (o.reparto != u"1"_s)
            continue;
        // An operator without a code is the empty code on the pieces, as
        // he is the empty badge on the clock. No piece is no time; pieces
        // none of which recorded the time show none, as the piece-timed
        // operators' rows do: 0 would read as measured.
        QString c1 = u"0"_s, c2 = u"0"_s;
        for (const auto &[codice, s] : m_d.sommePezze)
            if (codice && *codice == CpCodiciOperatori::chiave(o)) {
                c1 = s.nettoNullo ? QString() : cpMinutiDaSecondi(s.netto);
                c2 = s.globaleNullo ? QString() : cpMinutiDaSecondi(s.globale);
            }
        MinutiGiorno c;
        for (QDate g = m_dal; g <= m_al; g = g.addDays(1)) {
            const CpTimbratura *t = timbratura(o, g);
            if (t && m_p.escludi666 && !t->nonEscluso)
                t = nullptr;
            giornoReparto1(c, g.dayOfWeek(), t ? t->tempoTot : Amount(),
                           t && m_p.straordinarioDichiarato ? t->tempo2 : Amount());
        }
        rigaOperatore(o.codice.toUpper(), c1, c2, c, o.costo);
    }

    // Operators of other departments paid on their inspection times.
    if (m_p.altriDaPezze) {
        m_t.rigaUniforme(u" "_s);
        struct Gruppo {
            const CpOperatore *op = nullptr; // none: pieces of no known operator
            CpSommePezze somme;
        };
        QList<Gruppo> gruppi;
        Gruppo ignoti;
        bool conIgnoti = false;
        for (const auto &[codice, s] : m_d.sommePezze) {
            const CpOperatore *op = codice ? m_perCodice.value(*codice) : nullptr;
            Gruppo *g = nullptr;
            if (op) {
                if (op->reparto == u"1"_s || op->reparto == u"999"_s)
                    continue;
                gruppi.append(Gruppo{op, {}});
                g = &gruppi.back();
            } else {
                conIgnoti = true;
                g = &ignoti;
            }
            g->somme.netto += s.netto;
            g->somme.globale += s.globale;
            g->somme.nettoNullo = g->somme.nettoNullo && s.nettoNullo;
            g->somme.globaleNullo = g->somme.globaleNullo && s.globaleNullo;
        }
        std::stable_sort(gruppi.begin(), gruppi.end(),
                         [](const Gruppo &a, const Gruppo &b) { return cpPrima(a.op->codice, b.op->codice); });
        if (conIgnoti)
            gruppi.append(ignoti);
        for (const auto &g : gruppi) {
            // The day's pieces of a group of no known operator are those with an empty code.
            const QString codice = g.op ? CpCodiciOperatori::chiave(*g.op) : QString();
            const QString nome = g.op ? NullInTesto(DbValue(g.op->codice)).toUpper() : QString();
            const bool senzaMinuti = !m_p.senzaMinutiPezze.isEmpty() && nome == m_p.senzaMinutiPezze;
            MinutiGiorno c;
            for (QDate d = m_dal; d <= m_al; d = d.addDays(1)) {
                giornoDaPezze(c, d.dayOfWeek(), senzaMinuti ? 0.0 : minutiPezze(secondiDelGiorno(codice, d)));
            }
            const Amount nessuno[3] = {};
            // A time none of the group's pieces recorded shows no minutes:
            // 0 would read as measured. Read back it counts as nothing all the same.
            rigaOperatore(nome, g.somme.nettoNullo ? QString() : cpMinutiDaSecondi(g.somme.netto),
                          g.somme.globaleNullo ? QString() : cpMinutiDaSecondi(g.somme.globale), c,
                          g.op ? g.op->costo : nessuno);
        }
    }

    // Subtotal of department 1 with the operators paid on piece times.
    m_t.rigaUniforme(kCpUguali);
    rigaTotale(u"reparto: 1"_s, m_reparto, m_repartoMisure, m_righeReparto, true);
    TotaliCosto tot;
    tot.tottempo = testoMinuti(m_reparto[12]);
    azzeraReparto();
    m_t.rigaUniforme(QString());

    // Departments one by one, matched as text.
    for (int n = m_p.primoReparto; n <= m_p.ultimoReparto; ++n) {
        const QString reparto = QString::number(n);
        bool qualcuno = false;
        for (const auto &o : m_d.operatori) {
            if (o.reparto != reparto)
                continue;
            qualcuno = true;
            MinutiGiorno c;
            const bool oreFisse = !o.costo[4].isZero();
            for (QDate d = m_dal; d <= m_al; d = d.addDays(1)) {
                const double pezzi = minutiPezze(secondiDelGiorno(CpCodiciOperatori::chiave(o), d));
                if (oreFisse) {
                    giornoOreFisse(c, d.dayOfWeek(), o.costo[4], pezzi);
                    continue;
                }
                const CpTimbratura *t = timbratura(o, d);
                giornoOrologio(c, d.dayOfWeek(), t ? t->tempoTot : Amount(), pezzi);
            }
            rigaOperatore(o.codice.toUpper(), QString(), QString(), c, o.costo);
        }
        if (!qualcuno)
            continue;
        m_t.rigaUniforme(kCpUguali);
        rigaTotale(u"reparto: "_s + reparto, m_reparto, m_repartoMisure, m_righeReparto, true);
        azzeraReparto();
        m_t.rigaUniforme(QString());
    }

    // Personnel total: its share columns are empty.
    m_t.rigaUniforme(kCpAsterischi);
    rigaTotale(u"PERSONALE: "_s, m_personale, m_personaleMisure, m_righePersonale, false);
    tot.totcosti = testoImporto(m_t.ultima(9).valore + m_t.ultima(10).valore + m_t.ultima(11).valore);
    azzeraReparto();
    m_t.rigaUniforme(QString());
    m_t.rigaUniforme(QString());

    if (const QString passo = altreVoci(); !passo.isEmpty())
        return cpInterrotto(passo);

    m_t.rigaUniforme(kCpAsterischi);
    m_t.aggiungi(0, u"TOTALE: "_s);
    for (int c = 1; c <= 15; ++c)
        m_t.aggiungi(c, QString());
    m_t.aggiungi(16, testoImporto(controlla(m_personale[9] + m_personale[10] + m_personale[11] + m_altreVoci)));
    tot.totcostitot = testoImporto(m_t.ultima(16).valore);
    if (m_troppoGrande) {
        EsitoCosto e;
        e.errore = u"Calcolo del costo del personale interrotto: un importo è troppo grande per essere calcolato."_s;
        return e;
    }
    m_t.allinea();

    EsitoCosto e;
    e.tabella = std::move(m_t);
    if (m_p.destinazione != ProfiloCosto::Destinazione::Nessuna) {
        e.totali = tot;
        e.destinazione = m_p.destinazione;
    }
    return e;
}

} // namespace

QString esportaCsvCosto(const TabellaCosto &t, const QString &percorso, QStringList *sostituzioni)
{
    static constexpr int ordine[kColonneCosto] = {0, 1, 2, 12, 6, 3, 9, 7, 4, 10, 8, 5, 11, 16, 13, 14, 15};
    records::Formato f;
    f.nome = u"statistiche"_s;
    f.separatore = u';';
    f.sostituisci = true;
    f.perFoglio = true;
    for (int c : ordine)
        f.campi << records::Campo{QString::fromUtf16(kCpIntestazioni[c]) + u' ' + QString::number(c)};
    records::FileRecord file(percorso, records::FineRiga::CrLf);
    // A text a spreadsheet would run as a formula (the rules between the
    // blocks, "=====") is written with an apostrophe in front: the file then
    // differs from the table, and says so, once for each such text.
    QStringList cambi;
    QSet<QString> detti;
    for (int r = 0; r < t.lunghezza(0); ++r) {
        QList<DbValue> valori;
        for (int c : ordine)
            valori << DbValue(t.testo(c, r));
        const qsizetype prima = file.sostituzioni().size();
        if (!file.aggiungiInOrdine(f, valori, u"riga %1"_s.arg(r)))
            return file.errore();
        cambi << file.sostituzioni().mid(prima);
        // The record as written, a cell per field: a ";" inside a text has
        // become a blank.
        const QStringList celle = records::componiInOrdine(f, valori).testo.split(u';');
        for (int k = 0; k < kColonneCosto && k < celle.size(); ++k) {
            const QString testo = t.testo(ordine[k], r);
            if (!celle[k].startsWith(u'\'') || testo.startsWith(u'\'') || detti.contains(testo))
                continue;
            detti.insert(testo);
            cambi << u"riga %1: Record %2, campo %3: \"%4\" scritto come \"%5\", perché il foglio di calcolo "
                     "non lo legga come formula"_s.arg(r).arg(f.nome, f.campi[k].nome, testo, celle[k]);
        }
    }
    if (!file.salva())
        return file.errore();
    if (sostituzioni)
        *sostituzioni = cambi;
    return {};
}

QString joinTimbratureOperatori()
{
    return u"LEFT JOIN KQ06_OPERATORI ON UPPER(RTRIM(KQ24_BADGE)) = UPPER(RTRIM(KQ06_BADGE))"_s;
}

CostoPersonale::CostoPersonale(ProfiloCosto profilo, QString connessione)
    : m_profilo(std::move(profilo)), m_connessione(std::move(connessione))
{
}

EsitoCosto CostoPersonale::calcola(QDate dal, QDate al) const
{
    return CostoPersonalePeriodi({{dal, al}}, m_connessione).calcola(m_profilo, dal, al);
}

struct CostoPersonalePeriodi::Stato {
    QList<PeriodoStatistica> periodi;
    QString conn;
    bool letto = false;
    std::optional<QString> passoFallito; // the read that failed
    CpDati dati;
    QList<CpSommeOperatori> somme;
    // The other items' quantities of every period, read when a run first
    // needs them, or begun beside the run's own reads (`inCorso`).
    std::optional<QList<QuantitaStatistica>> quantita;
    std::future<std::optional<QList<QuantitaStatistica>>> inCorso;
};

namespace {

std::optional<QList<QuantitaStatistica>> cpLeggiQuantita(const FiltriStatistica &f, const QList<PeriodoStatistica> &periodi,
                                                         const QString &conn)
{
    if (periodi.size() != 1)
        return StatQuantitaPeriodiChecked(f, periodi, conn);
    const auto q = StatQuantitaChecked(f, conn);
    return q ? std::optional<QList<QuantitaStatistica>>(QList<QuantitaStatistica>{*q}) : std::nullopt;
}

} // namespace

CostoPersonalePeriodi::CostoPersonalePeriodi(QList<PeriodoStatistica> periodi, QString connessione)
    : m_s(std::make_unique<Stato>())
{
    m_s->periodi = std::move(periodi);
    m_s->conn = connessione.isEmpty() ? mainConnection() : std::move(connessione);
}

CostoPersonalePeriodi::~CostoPersonalePeriodi() = default;

EsitoCosto CostoPersonalePeriodi::calcola(const ProfiloCosto &profilo, QDate dal, QDate al)
{
    Stato &s = *m_s;
    const qsizetype indice = s.periodi.indexOf(PeriodoStatistica{dal, al});
    if (indice < 0) // not one of the periods: a run of its own
        return CostoPersonalePeriodi({{dal, al}}, s.conn).calcola(profilo, dal, al);
    // The items' file read once; one there but unreadable is not one without
    // items, nor is a statistics folder zerirad.ini could not be read to name.
    if (globals().CartellaBINonLetta)
        return cpInterrotto(u"il file %1, che indica la cartella dei file dei costi"_s.arg(
            QDir::toNativeSeparators(pathZeriradIni())));
    bool illeggibile = false;
    const ProfileFile::Parsed voci = LeggiIniTutto(cpFileCosti(profilo), &illeggibile);
    if (illeggibile)
        return cpInterrotto(u"il file dei costi "_s + cpNomeFileCosti(profilo));
    if (!s.quantita && !s.inCorso.valid() && !(s.letto && s.passoFallito)
        && cpVociDallePezze(voci, profilo.ultimaVoce)) {
        // The period's pieces walked in slices (threads and connections of
        // their own) go on beside the operators' reads and figures, which
        // need none of them. Not inside a transaction: another connection
        // would not see its rows. Begun without asking first how many slices
        // the table gets (on SQLite a walk of all the pieces' row numbers,
        // on the run's way): the thread's read decides that itself, and on
        // a small table a thread and a connection cost little.
        QDate primo = s.periodi.value(0).first, ultimo = s.periodi.value(0).second;
        for (const PeriodoStatistica &p : std::as_const(s.periodi)) {
            primo = std::min(primo, p.first);
            ultimo = std::max(ultimo, p.second);
        }
        if (Database::openTransactions() == 0 && periodoATabellaStatistica(primo, ultimo, s.conn))
            s.inCorso = std::async(std::launch::async, [f = cpFiltriAltreVoci(dal, al), periodi = s.periodi, conn = s.conn] {
                auto q = cpLeggiQuantita(f, periodi, conn);
                Database::closeThreadConnections(); // this thread's own connection goes with it
                return q;
            });
    }
    if (!s.letto) {
        s.letto = true;
        s.passoFallito = cpLeggi(s.dati, s.somme, s.periodi, s.conn);
    }
    if (s.passoFallito)
        return cpInterrotto(*s.passoFallito);
    CpDati d = s.dati; // shared until written
    d.sommePezze = s.somme.at(indice);
    auto quantita = [&s, indice](const FiltriStatistica &f) -> std::optional<QuantitaStatistica> {
        // The filters are those of every run; a failed read is tried again by the next run.
        if (!s.quantita)
            s.quantita = s.inCorso.valid() ? s.inCorso.get() : cpLeggiQuantita(f, s.periodi, s.conn);
        if (!s.quantita)
            return std::nullopt;
        return s.quantita->at(indice);
    };
    return CpEsecuzione(profilo, d, dal, al, s.conn, voci, quantita).esegui();
}

} // namespace tz::stats
