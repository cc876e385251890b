#include "giacenza.h"

#include "core/convert.h"
#include "platform/cp1252.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/regional.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <stdexcept>

namespace tz::magazzino {

using namespace Qt::StringLiterals;

namespace {

// The local midnight of a day. Making a local date-time looks the zone's
// offset up, the dear part of the rule: a report asks for the same few days
// (the day, today, the stand-ins for missing dates) on every row, so the
// last ones made are kept.
QDateTime giacMezzanotte(QDate d)
{
    struct Fatta {
        QDate giorno;
        QDateTime mezzanotte;
    };
    thread_local Fatta fatte[4];
    thread_local unsigned prossima = 0;
    for (const Fatta &f : fatte)
        if (f.giorno == d && f.giorno.isValid())
            return f.mezzanotte;
    Fatta &f = fatte[prossima++ % 4];
    f = {d, QDateTime(d, QTime(0, 0))};
    return f.mezzanotte;
}

// A stored date-time against the midnights of the days D and T, as SQL
// compares it with the midnight literals; `mancante` stands in for a
// missing value. The midnights are made once per work order: making a local
// date-time is the dear part.
const QDateTime &giacData(const std::optional<QDateTime> &v, const QDateTime &mancante)
{
    return v ? *v : mancante;
}

bool giacFra(const QDateTime &v, const QDateTime &da, const QDateTime &a)
{
    return v >= da && v <= a;
}

const QDate kGiac2000(2000, 1, 1);
const QDate kGiac2050(2050, 1, 1);
// The inventory of today counts every date: its cut-off day.
const QDate kGiacSenzaGiorno(9999, 12, 31);

Amount giacArrotonda(Amount v, int decimali)
{
    return v.round(decimali, Rounding::HalfAwayFromZero);
}

// Pieces whose delivery note (missing, or no list: 1 January 2000) is dated
// between the day and today: goods of the work order still held on the day.
bool giacConsegnaDopo(const DispoMagazzino &d, const QDateTime &giorno, const QDateTime &oggi)
{
    const QDateTime mancante = giacMezzanotte(kGiac2000);
    for (const PezzaMagazzino &p : d.pezze)
        if (giacFra(giacData(p.dataBolla, mancante), giorno, oggi))
            return true;
    return false;
}

bool giacVisitaDopo(const DispoMagazzino &d, const QDateTime &giorno, const QDateTime &oggi, QDate mancante)
{
    const QDateTime m = giacMezzanotte(mancante);
    for (const PezzaMagazzino &p : d.pezze)
        if (giacFra(giacData(p.visitata, m), giorno, oggi))
            return true;
    return false;
}

bool giacChiusaEntro(const DispoMagazzino &d, QDate giorno)
{
    return !d.chiusaIl || *d.chiusaIl <= giorno;
}

} // namespace

bool PezzaMagazzino::reso() const
{
    return progressivo >= Amount(8000) && progressivo < Amount(9000);
}

QString testoSituazione(Situazione s)
{
    switch (s) {
    case Situazione::Aperta:
        return u"Aperta (a)"_s;
    case Situazione::Chiusa:
        return u"Aperta (c)"_s;
    case Situazione::Saldata:
        break;
    }
    return u"Saldata (S)"_s;
}

Situazione situazione(const DispoMagazzino &d, QDate giorno, QDate oggi, RegolaChiusura regola)
{
    // The letter in either case, as the state column compares it in the
    // selection: an "a" chosen among the open work orders is open here too.
    const QString stato = d.stato.trimmed().toUpper();
    if (stato == u"A"_s)
        return Situazione::Aperta;
    if (regola == RegolaChiusura::DalloStato)
        return Situazione::Chiusa;
    const QDateTime mGiorno = giacMezzanotte(giorno), mOggi = giacMezzanotte(oggi);
    if (stato == u"C"_s) {
        if (regola == RegolaChiusura::DallaChiusura)
            return giacChiusaEntro(d, giorno) ? Situazione::Chiusa : Situazione::Aperta;
        return giacVisitaDopo(d, mGiorno, mOggi, kGiac2000) ? Situazione::Aperta : Situazione::Chiusa;
    }
    if (!giacConsegnaDopo(d, mGiorno, mOggi))
        return Situazione::Saldata;
    if (regola == RegolaChiusura::DallaChiusura)
        return giacChiusaEntro(d, giorno) ? Situazione::Chiusa : Situazione::Aperta;
    return giacVisitaDopo(d, mGiorno, mOggi, kGiac2050) ? Situazione::Aperta : Situazione::Chiusa;
}

GiacenzaDispo calcolaGiacenza(const DispoMagazzino &d, QDate giorno, QDate oggi, const ProfiloGiacenza &profilo)
{
    if (!d.sommatePer.empty())
        for (QDate giornoRegola : giorniDellaRegola(giorno, oggi))
            if (std::find(d.sommatePer.begin(), d.sommatePer.end(), giornoRegola) == d.sommatePer.end())
                throw std::logic_error("stock of pieces summed for other days");
    GiacenzaDispo g;
    g.situazione = situazione(d, giorno, oggi, profilo.chiusura);
    if (profilo.senzaGiorno)
        giorno = kGiacSenzaGiorno;
    const int dec = profilo.decimali;
    const QDateTime entro = giacMezzanotte(giorno), mancante = giacMezzanotte(kGiac2000);
    Amount rilevati, lavorati, resi, tuttiResi, tutte[4], consegnate[4];
    // Per figure: whether pieces count for it, and whether one of them
    // holds metres.
    struct Noto {
        bool pezze = false, misurate = false;
        void conta(const PezzaMagazzino &p)
        {
            pezze = true;
            misurate = misurate || p.misurata;
        }
        bool noto() const { return !pezze || misurate; }
    } notoRilevati, notoScaricati, notoLavorati, notoResi, notoTuttiResi, notiGradi[4];
    for (const PezzaMagazzino &p : d.pezze) {
        if (p.reso()) {
            tuttiResi += p.metri;
            notoTuttiResi.conta(p);
        }
        if (!p.reso() && giacData(p.visitata, mancante) <= entro) {
            rilevati += p.metri;
            notoRilevati.conta(p);
        }
        if (p.conBolla && giacData(p.dataBolla, mancante) <= entro) {
            (p.reso() ? resi : lavorati) += p.metri;
            notoScaricati.conta(p);
            (p.reso() ? notoResi : notoLavorati).conta(p);
        }
        int grado = -1;
        if (p.scelta == Amount(1))
            grado = 0;
        else if (p.scelta == Amount(2))
            grado = 1;
        else if (p.scelta == Amount(3) || p.scelta == Amount(5))
            grado = 2;
        else if (p.scelta == Amount(9))
            grado = 3;
        if (grado >= 0) {
            tutte[grado] += p.metri;
            notiGradi[grado].conta(p);
            if (p.conBolla)
                consegnate[grado] += p.metri;
        }
    }
    for (int k = 0; k < 4; ++k)
        g.gradiNoti[k] = notiGradi[k].noto();
    g.scaricatiResiNoti = notoResi.noto();
    g.resiNoti = notoTuttiResi.noto();
    g.prima = tutte[0] - consegnate[0];
    g.seconda = tutte[1] - consegnate[1];
    g.terza = tutte[2] - consegnate[2];
    g.scarto = tutte[3] - consegnate[3];
    g.scaricatiResi = giacArrotonda(resi, dec);
    g.resi = giacArrotonda(tuttiResi, dec);
    if (g.situazione == Situazione::Saldata)
        return g;
    g.rilevati = giacArrotonda(rilevati, dec);
    g.scaricatiLavorati = giacArrotonda(lavorati, dec);
    g.scaricati = giacArrotonda(lavorati + resi, dec);
    const bool daVisitati = profilo.daVisitati && g.situazione == Situazione::Chiusa;
    const Amount base = daVisitati ? g.rilevati : giacArrotonda(d.caricati, dec);
    g.rilevatiNoti = notoRilevati.noto();
    g.scaricatiNoti = notoScaricati.noto();
    g.scaricatiLavoratiNoti = notoLavorati.noto();
    g.giacenzaNota = (daVisitati ? g.rilevatiNoti : d.caricatiNoti) && g.scaricatiNoti;
    g.giacenzaGrezza = base - g.scaricati;
    g.giacenza = g.giacenzaGrezza < Amount() ? Amount() : g.giacenzaGrezza;
    return g;
}

QString FotoMagazzino::chiave(const DbValue &numero)
{
    return testoComeSalvato(numero).toUpper();
}

QString FotoMagazzino::chiaveDellaPezza(const DbValue &numero) const
{
    const QString propria = chiave(numero);
    if (pezze.contains(propria))
        return propria;
    QString nuda = propria;
    while (nuda.endsWith(u' '))
        nuda.chop(1);
    if (pezze.contains(nuda))
        return nuda;
    if (const QString conBlank = nuda + u' '; pezze.contains(conBlank))
        return conBlank;
    return {};
}

DispoMagazzino FotoMagazzino::dispo(const std::function<DbValue(const QString &)> &col) const
{
    DispoMagazzino d;
    d.numero = NullInTesto(col(u"KQ01_COD_NUMERO_KQ02"_s));
    d.stato = NullInTesto(col(u"KQ01_STATO"_s));
    const DbValue caricati = col(u"KQ01_MT_CARICO"_s);
    d.caricati = NullInValuta(caricati);
    d.caricatiNoti = !caricati.isNull();
    const DbValue chiusa = col(u"KQ01_D_VISITATA"_s);
    if (!chiusa.isNull())
        d.chiusaIl = NullInData(chiusa).date();
    d.pezze = pezze.value(chiave(col(u"KQ01_COD_NUMERO_KQ02"_s)));
    d.sommatePer = sommatePer;
    return d;
}

namespace {

// Whether a piece of the join lies on a packing list that exists.
const QString kGiacInLista = u"(KQ04_NUM_PACKL_KQ02 IS NOT NULL AND KQ02_NUM_PACKL_KQ04 > 0)"_s;

// The side of the midnights of `giorni` (ascending) an SQL date-time column
// lies on: -1 missing, 2k before the k-th, 2k+1 on it, 2n after the last.
// The days' midnights are bound (`params`), twice each. The column is
// compared through COALESCE, which gives its value without the column's
// type: SQLite then compares the stored text with the bound midnight as
// text at once, instead of first trying each of the two as a number on
// every comparison (what a DATETIME column asks of it); the order is the
// same, the texts being no numbers.
QString giacClasseData(const QString &colonna, const std::vector<QDate> &giorni, Params &params)
{
    const QString espressione = u"COALESCE(%1, NULL)"_s.arg(colonna);
    QString sql = u"CASE WHEN %1 IS NULL THEN -1"_s.arg(espressione);
    for (std::size_t k = 0; k < giorni.size(); ++k) {
        sql += u" WHEN %1 < ? THEN %2 WHEN %1 = ? THEN %3"_s.arg(espressione).arg(2 * k).arg(2 * k + 1);
        params << DbValue(giacMezzanotte(giorni[k])) << DbValue(giacMezzanotte(giorni[k]));
    }
    return sql + u" ELSE %1 END"_s.arg(2 * giorni.size());
}

// A date-time on the same side of every midnight of `giorni` as those of
// class `classe`.
std::optional<QDateTime> giacDataDellaClasse(qint64 classe, const std::vector<QDate> &giorni)
{
    if (classe < 0 || giorni.empty())
        return std::nullopt;
    const std::size_t k = std::size_t(classe / 2);
    if (k >= giorni.size())
        return giacMezzanotte(giorni.back()).addSecs(1);
    const QDateTime mezzanotte = giacMezzanotte(giorni[k]);
    return classe % 2 ? mezzanotte : mezzanotte.addSecs(-1);
}

enum class GiacPezze { Nessuna, Una, Somme };

// The pieces of a work order as the bucket read gives them: "class:metres"
// ("n" for a piece that holds none, handed on as no metres), with ":" and
// the delivery-note number as a JSON string (or null) after them when it
// is given, "," between pieces. Each handed to `pezza`; the reason when the
// text is not of that shape.
std::optional<QString>
giacScorriPezze(QStringView s,
                const std::function<void(qint64, std::optional<Amount>, const std::optional<DbValue> &)> &pezza)
{
    const auto malformata = [&] {
        return std::optional<QString>(u"somme delle pezze illeggibili: "_s + s.left(80).toString());
    };
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        qint64 classe = 0;
        const qsizetype inizio = i;
        for (; i < n && s[i].isDigit(); ++i)
            classe = classe * 10 + s[i].digitValue();
        if (i == inizio || i >= n || s[i] != u':')
            return malformata();
        const qsizetype daMetri = ++i;
        while (i < n && s[i] != u':' && s[i] != u',')
            ++i;
        const QStringView testoMetri = s.sliced(daMetri, i - daMetri);
        // "n": a piece that holds no metres.
        const bool misurata = testoMetri != u"n";
        std::optional<Amount> metri = misurata ? Amount::fromDecimalString(testoMetri) : Amount();
        if (!metri) {
            // A floating value the database wrote with an exponent.
            bool ok = false;
            const double d = testoMetri.toDouble(&ok);
            if (ok)
                metri = Amount::fromDouble(d);
        }
        if (!metri)
            return malformata();
        std::optional<DbValue> bolla;
        if (i < n && s[i] == u':') {
            const qsizetype daBolla = ++i;
            if (s.sliced(i).startsWith(u"null")) {
                bolla = DbValue();
                i += 4;
            } else {
                if (i >= n || s[i] != u'"')
                    return malformata();
                for (++i; i < n && s[i] != u'"'; ++i)
                    if (s[i] == u'\\')
                        ++i;
                if (i >= n)
                    return malformata();
                ++i;
                // The JSON string read by the JSON reader, escapes and all.
                const QJsonDocument d = QJsonDocument::fromJson(
                    (u"["_s + s.sliced(daBolla, i - daBolla).toString() + u"]"_s).toUtf8());
                if (!d.isArray() || !d.array().at(0).isString())
                    return malformata();
                bolla = DbValue(d.array().at(0).toString());
            }
        }
        if (i < n && s[i] != u',')
            return malformata();
        ++i;
        pezza(classe, misurata ? metri : std::nullopt, bolla);
    }
    return std::nullopt;
}

// Opens the transaction a picture is read in; the reason when it cannot.
QString giacApri(Transaction &t)
{
    if (!t.ok())
        return t.lastError();
    // The work orders and their pieces are one picture of the warehouse.
    if (t.engine() == Engine::PostgreSQL
        && !t.exec(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"_s))
        return t.lastError();
    return {};
}

// The query's rows, each handed to `riga` as it is read (its columns to
// `colonne` first); the reason when the read fails.
QString giacScorri(Transaction &t, const QString &sql, const Params &params,
                   const std::function<void(const QStringList &)> &colonne,
                   const std::function<void(std::vector<DbValue> &&)> &riga)
{
    std::optional<Query> q = t.select(sql, params);
    if (!q)
        return t.lastError();
    QStringList nomi;
    for (int i = 0; i < q->columnCount(); ++i)
        nomi << q->columnName(i);
    colonne(nomi);
    const std::size_t n = std::size_t(nomi.size());
    while (q->next()) {
        std::vector<DbValue> r;
        r.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            r.push_back(q->value(int(i)));
        riga(std::move(r));
    }
    return q->lastError();
}

std::optional<FotoMagazzino> giacLeggi(const QString &connectionString, const QString &sql, const Params &params,
                                       QString *errore, GiacPezze modo, std::vector<QDate> giorni)
{
    auto fallita = [&](const QString &cosa, const QString &dettaglio) -> std::optional<FotoMagazzino> {
        if (errore)
            *errore = u"Lettura del magazzino non riuscita (%1): %2"_s.arg(cosa, dettaglio);
        return std::nullopt;
    };
    Transaction t(connectionString);
    if (const QString e = giacApri(t); !e.isEmpty())
        return fallita(u"transazione"_s, e);
    FotoMagazzino f;
    if (const QString e = giacScorri(
            t, sql, params, [&](const QStringList &nomi) { f.colonne = nomi; },
            [&](std::vector<DbValue> &&r) { f.righe.push_back(std::move(r)); });
        !e.isEmpty())
        return fallita(u"disposizioni"_s, e);
    int indice = -1;
    for (int i = 0; i < f.colonne.size(); ++i)
        if (f.colonne[i].compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0)
            indice = i;
    if (modo != GiacPezze::Nessuna && indice < 0 && !f.righe.empty())
        return fallita(u"disposizioni"_s, u"manca la colonna KQ01_COD_NUMERO_KQ02"_s);
    if (modo != GiacPezze::Nessuna)
        for (const std::vector<DbValue> &r : f.righe)
            f.pezze.insert(FotoMagazzino::chiave(r[std::size_t(indice)]), {});
    // The pieces of every work order of the rows in one statement over the
    // numbers just read, bound as one value, inside the same transaction:
    // the number as the work order stores it and with the blank an importer
    // leaves after it, on either side (both cast back to the column's type,
    // whose index the look-up keeps), so pieces kept under "2400001 " are the
    // work order's. Of two work orders kept under both spellings each takes
    // the pieces of its own (chiaveDellaPezza), never the other's, in the
    // picture or not. The selection is not run again as a subquery: the
    // planner took its thousands of work orders for one and hashed and
    // sorted their pieces as a handful (over 2 s for a year's warehouse).
    ElencoCodiciLetti numeri(t.engine());
    if (modo != GiacPezze::Nessuna && indice >= 0)
        for (const std::vector<DbValue> &r : f.righe)
            if (const DbValue &n = r[std::size_t(indice)]; !n.isNull())
                numeri.aggiungi(testoComeSalvato(n));
    const QString selezione =
        u"FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
        "WHERE KQ02_COD_NUMERO_KQ01 IN ("_s
        + grafieDellaRigaDa(numeri.colonna(), numeri.da(), u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s) + u")"_s;
    if (modo == GiacPezze::Una) {
        // In the order of the work orders and their progressives.
        std::optional<Query> q = t.select(
            u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_SCELTA, KQ02_DATA_LAV, "
            "KQ02_NUM_PACKL_KQ04, KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_DATA_B %1 "
            "ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s.arg(selezione),
            {numeri.valore()});
        if (!q)
            return fallita(u"pezze delle disposizioni"_s, t.lastError());
        QString corrente;
        std::vector<PezzaMagazzino> *pezze = nullptr;
        while (q->next()) {
            const QString numero = f.chiaveDellaPezza(q->value(0));
            if (numero.isEmpty())
                continue;
            if (!pezze || numero != corrente) {
                corrente = numero;
                pezze = &f.pezze[numero];
            }
            // Each value read once: reading converts it.
            const DbValue visitata = q->value(4), idLista = q->value(6), dataBolla = q->value(8);
            PezzaMagazzino p;
            p.progressivo = NullInValuta(q->value(1));
            const DbValue metri = q->value(2);
            p.metri = NullInValuta(metri);
            p.misurata = !metri.isNull();
            p.scelta = NullInValuta(q->value(3));
            if (!visitata.isNull())
                p.visitata = NullInData(visitata);
            const bool lista = !idLista.isNull() && NullInValuta(q->value(5)) > Amount();
            p.inPackingList = lista;
            p.conBolla = lista && NullInValuta(q->value(7)) > Amount();
            if (lista && !dataBolla.isNull())
                p.dataBolla = NullInData(dataBolla);
            pezze->push_back(p);
        }
        if (!q->lastError().isEmpty())
            return fallita(u"pezze delle disposizioni"_s, q->lastError());
    } else if (modo == GiacPezze::Somme) {
        // The pieces the rule cannot tell apart summed by the database: by
        // unworked return or not, grade, list, delivery note and the side of
        // each day's midnight their inspection and delivery-note dates lie
        // on. A delivery-note number of plain digits not starting with 0 is
        // above 0 and is not given; any other text is given as it is for
        // the same reading as a single piece's. Each test is written once
        // per piece: the list's, the note's and its date's only for a piece
        // on a list.
        std::sort(giorni.begin(), giorni.end());
        giorni.erase(std::unique(giorni.begin(), giorni.end()), giorni.end());
        f.sommatePer = giorni;
        Params p;
        const QString visitata = giacClasseData(u"KQ02_DATA_LAV"_s, giorni, p);
        const QString dataBolla = giacClasseData(u"KQ04_DATA_B"_s, giorni, p);
        p << numeri.valore();
        // Every class in one number, digit by digit: unworked return (2),
        // grade (5), inspection date (2n + 2), on a list (2), delivery-note
        // date (2n + 2; the first, no date, for a piece on no list).
        const qint64 radiceData = qint64(2 * giorni.size() + 2);
        // Plain digits, the first not 0: SQLite's GLOB tells it without
        // making a trimmed copy of the text on every piece.
        const QString numeroBolla =
            t.engine() == Engine::PostgreSQL
                ? u"KQ04_N_BOLLA <> '' AND LTRIM(KQ04_N_BOLLA, '0123456789') = '' AND KQ04_N_BOLLA NOT LIKE '0%'"_s
                : u"KQ04_N_BOLLA GLOB '[1-9]*' AND KQ04_N_BOLLA NOT GLOB '*[^0-9]*'"_s;
        const QString classe =
            u"(CASE WHEN KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG < 9000 THEN 1 ELSE 0 END) "
            "+ 2 * (CASE WHEN KQ02_SCELTA = 1 THEN 1 WHEN KQ02_SCELTA = 2 THEN 2 WHEN KQ02_SCELTA IN (3, 5) THEN 3 "
            "WHEN KQ02_SCELTA = 9 THEN 4 ELSE 0 END) "
            "+ 10 * ((%2) + 1) "
            "+ CASE WHEN %1 THEN %4 + %5 * ((%3) + 1) ELSE 0 END"_s.arg(kGiacInLista, visitata, dataBolla,
                                                                    QString::number(10 * radiceData),
                                                                    QString::number(20 * radiceData));
        // One row per work order, its pieces as a text "class:metres" each,
        // with ":" and the note's number as a JSON string when it is no
        // plain number, "," between them: grouped by the work order alone,
        // the pieces come in the order of its index and no database sorts
        // them by class (on SQLite that sort cost more than the rest of the
        // read together); the buckets are added up here. On PostgreSQL by
        // the number's letters as they stand: sorting 400,000 pieces by the
        // case-blind type took half the statement's time. The pieces of one
        // work order written in other letters come as a row of their own,
        // which chiaveDellaPezza gives the same work order.
        const bool pg = t.engine() == Engine::PostgreSQL;
        const QString gruppo =
            pg ? u"CAST(KQ02_COD_NUMERO_KQ01 AS TEXT) COLLATE \"C\""_s : u"KQ02_COD_NUMERO_KQ01"_s;
        const QString pezza =
            u"CAST(%1 AS TEXT) || ':' || COALESCE(CAST(KQ02_MT_LORDI AS TEXT), 'n') "
            "|| CASE WHEN %2 THEN CASE WHEN %3 THEN '' ELSE ':' || COALESCE(%4, 'null') END ELSE '' END"_s.arg(
                classe, kGiacInLista, numeroBolla,
                pg ? u"CAST(to_json(KQ04_N_BOLLA) AS TEXT)"_s : u"json_quote(KQ04_N_BOLLA)"_s);
        std::optional<Query> q =
            t.select(u"SELECT %3, %1 %2 GROUP BY %3"_s.arg(
                         pg ? u"string_agg(%1, ',')"_s.arg(pezza) : u"group_concat(%1, ',')"_s.arg(pezza), selezione,
                         gruppo),
                     p);
        if (!q)
            return fallita(u"pezze delle disposizioni"_s, t.lastError());
        // The stand-in of each class, made once.
        std::vector<std::optional<QDateTime>> date;
        for (qint64 c = -1; c < radiceData - 1; ++c)
            date.push_back(giacDataDellaClasse(c, giorni));
        const Amount scelte[] = {Amount(), Amount(1), Amount(2), Amount(3), Amount(9)};
        // Per bucket of the current work order: its class and note.
        std::vector<std::pair<qint64, bool>> chiavi;
        while (q->next()) {
            const QString numero = f.chiaveDellaPezza(q->value(0));
            if (numero.isEmpty())
                continue;
            std::vector<PezzaMagazzino> &pezze = f.pezze[numero];
            const DbValue testo = q->value(1);
            chiavi.clear();
            for (const PezzaMagazzino &b : pezze)
                chiavi.emplace_back(-1, b.conBolla); // buckets of another row keep theirs
            const QStringView righe = testo.isText() ? QStringView(testo.text()) : QStringView();
            const std::optional<QString> errore = giacScorriPezze(
                righe, [&](qint64 classe, std::optional<Amount> metri, const std::optional<DbValue> &bolla) {
                    const bool lista = (classe / (10 * radiceData)) % 2;
                    // No note's number given on a list: a plain number above 0.
                    const bool conBolla = lista && (!bolla || NullInValuta(*bolla) > Amount());
                    const auto k = std::find(chiavi.begin(), chiavi.end(), std::pair{classe, conBolla});
                    if (k != chiavi.end()) {
                        PezzaMagazzino &b = pezze[std::size_t(k - chiavi.begin())];
                        b.metri += metri.value_or(Amount());
                        b.misurata = b.misurata || metri.has_value();
                        return;
                    }
                    chiavi.emplace_back(classe, conBolla);
                    qint64 c = classe;
                    PezzaMagazzino b;
                    b.progressivo = c % 2 ? Amount(8000) : Amount();
                    c /= 2;
                    b.scelta = scelte[c % 5];
                    c /= 5;
                    b.visitata = date[std::size_t(c % radiceData)];
                    c /= radiceData;
                    b.inPackingList = c % 2;
                    c /= 2;
                    b.dataBolla = date[std::size_t(std::min(c, radiceData - 1))];
                    b.conBolla = conBolla;
                    b.metri = metri.value_or(Amount());
                    b.misurata = metri.has_value();
                    pezze.push_back(b);
                });
            if (errore)
                return fallita(u"pezze delle disposizioni"_s, *errore);
        }
        if (!q->lastError().isEmpty())
            return fallita(u"pezze delle disposizioni"_s, q->lastError());
    }
    if (!t.commit())
        return fallita(u"transazione"_s, t.lastError());
    return f;
}

} // namespace

std::vector<QDate> giorniDellaRegola(QDate giorno, QDate oggi)
{
    std::vector<QDate> g;
    for (QDate d : {giorno, oggi, kGiacSenzaGiorno})
        if (d.isValid())
            g.push_back(d);
    return g;
}

std::optional<FotoMagazzino> leggiFotoMagazzino(const QString &connectionString, const QString &sql,
                                                const Params &params, QString *errore, bool conPezze)
{
    return giacLeggi(connectionString, sql, params, errore, conPezze ? GiacPezze::Una : GiacPezze::Nessuna, {});
}

QString scorriRigheMagazzino(const QString &connectionString, const QString &sql, const Params &params,
                             const std::function<void(const QStringList &)> &colonne,
                             const std::function<void(std::vector<DbValue> &&)> &riga)
{
    Transaction t(connectionString);
    QString e = giacApri(t);
    if (e.isEmpty())
        e = giacScorri(t, sql, params, colonne, riga);
    if (e.isEmpty() && !t.commit())
        e = t.lastError();
    return e.isEmpty() ? e : u"Lettura del magazzino non riuscita (disposizioni): "_s + e;
}

std::optional<FotoMagazzino> leggiFotoMagazzinoSomme(const QString &connectionString, const QString &sql,
                                                     const Params &params, const std::vector<QDate> &giorni,
                                                     QString *errore)
{
    return giacLeggi(connectionString, sql, params, errore, GiacPezze::Somme, giorni);
}

QString testoMetri(Amount v)
{
    return regional::formatFixed(v, 1, true, Rounding::HalfAwayFromZero);
}

bool scriviCsvMagazzino(const QString &percorso, const QString &intestazione, const QStringList &righe,
                        QString *errore)
{
    QByteArray dati = cp1252::encode(intestazione) + "\r\n";
    for (const QString &r : righe)
        dati += cp1252::encode(r) + "\r\n";
    if (scriviFile(percorso, dati, errore))
        return true;
    if (errore)
        *errore = fileMagazzinoNonScritto(*errore);
    return false;
}

QString fileMagazzinoNonScritto(const QString &motivo)
{
    return motivo + u"; il file precedente non è stato modificato."_s;
}

} // namespace tz::magazzino
