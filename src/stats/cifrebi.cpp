#include "colonnabi_interno.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/regional.h"
#include "quality/sqlnumeri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace tz::stats {

using namespace bi;

// ---- Grouped figures -----------------------------------------------------

namespace {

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

} // namespace

namespace bi {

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

std::optional<QList<QHash<QString, CifreBI>>> biCifreInsieme(const QList<SceltaBI> &scelte,
                                                             std::optional<ChiaveMatrice> chiave,
                                                             const QList<PeriodoStatistica> *periodi,
                                                             const QString &conn, QString *errore,
                                                             QList<CifreBI> *totali)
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
    // A customer's number is read from the text of its code, row by row an
    // expression that costs more than the rest of the row: with the totals
    // the rows are grouped by the stored code, and the codes' groups by
    // their number (PostgreSQL compares the codes' plain text, faster).
    const bool annidata = totali && chiave == ChiaveMatrice::Cliente;
    const QString codice =
        Database::dialect(conn).isPostgres() ? u"CAST(KQ01_CLIENTE AS TEXT)"_s : u"KQ01_CLIENTE"_s;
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
        QString sql;
        if (annidata) {
            // Grouped by the stored code first, then by its number over the
            // codes' groups (a finer grouping: their sums add up, their
            // lists are joined and counted once).
            QStringList esterne;
            for (int c = 0; c < colonne.size(); ++c) {
                const Aggregato &a = aggregati.at(c % aggregati.size());
                const QString g = u"G.A%1"_s.arg(c);
                esterne << (somme.at(c) == u"NULL"_s && !a.distinti() ? u"NULL"_s
                            : a.distinti() ? (postgres ? u"string_agg(CAST(%1 AS TEXT), ',')"_s : u"group_concat(%1)"_s).arg(g)
                                           : u"SUM(%1)"_s.arg(g))
                           + u" AS A%1"_s.arg(c);
            }
            const QString chiaveCodice = testoComeNumero(Database::dialect(conn), u"G.CODICE"_s);
            sql = u"SELECT -1 AS PIDX, "_s + chiaveCodice + u" AS CHIAVE, "_s + esterne.join(u", "_s) + u" FROM (SELECT "_s
                  + codice + u" AS CODICE, "_s + colonne.join(u", "_s) + sel.sql + u" GROUP BY "_s + codice
                  + u") G GROUP BY "_s + chiaveCodice;
        } else {
            sql = u"SELECT "_s + testa + colonne.join(u", "_s) + sel.sql + coda;
        }
        if (totali)
            sql = u"SELECT G.*, "_s + somme.join(u", "_s) + u" FROM ("_s + sql + u") G"_s;
        const int n = int(aggregati.size());
        const int colonneGruppo = int(varianti.size()) * n;
        bool primaRiga = true;
        if (!biEsegui(sql, params, conn, passo, errore, [&](Query &q) {
            RigaBI riga{&q, {}};
            if (totali) {
                // The group's lists, counted and joined.
                for (int v = 0; v < varianti.size(); ++v) {
                    unioni[v].resize(n);
                    for (int a = 0; a < n; ++a) {
                        if (!aggregati.at(a).distinti() || (varianti[v].soloQuote && !aggregati.at(a).quota))
                            continue;
                        const int col = 2 + v * n + a;
                        // Nested: the codes' lists one after the other.
                        const QString testo = NullInTesto(q.value(col));
                        const QJsonArray valori =
                            QJsonDocument::fromJson((annidata ? u"["_s + testo + u"]"_s : testo).toUtf8())
                                .array();
                        QSet<QString> gruppo;
                        auto aggiungi = [&](const QJsonValue &x) {
                            if (!x.isNull())
                                gruppo.insert(x.isString() ? x.toString()
                                                           : QString::number(x.toDouble(), 'g', 17));
                        };
                        for (const QJsonValue &x : valori)
                            if (annidata)
                                for (const QJsonValue &y : x.toArray())
                                    aggiungi(y);
                            else
                                aggiungi(x);
                        unioni[v][a].unite(gruppo);
                        riga.sostituiti.insert(col, DbValue(int64_t(gruppo.size())));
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
            }))
            return false;
        // The lists joined: what the groups hold together, counted once.
        for (int v = 0; totali && v < varianti.size(); ++v) {
            RigaBI unite{nullptr, {}};
            for (int a = 0; a < unioni[v].size(); ++a)
                if (aggregati.at(a).distinti())
                    unite.sostituiti.insert(2 + v * n + a, DbValue(int64_t(unioni[v][a].size())));
            leggi(unite, 2 + v * n, totaliVarianti[v]);
        }
        return true;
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

QString biChiavePeriodo(int indice, const QString &chiave)
{
    return QString::number(indice) + u'\x1f' + chiave;
}

} // namespace bi

std::optional<QHash<QString, CifreBI>> cifreRaggruppate(const FiltriStatistica &f, bool filtri,
                                                        std::optional<ChiaveMatrice> chiave,
                                                        const QString &connection, QString *errore)
{
    return biCifre(f, filtri, chiave, nullptr, connectionOrMain(connection), errore);
}

// ---- The columns' list -----------------------------------------------------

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

} // namespace tz::stats
