#include "colonnabi_interno.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/regional.h"
#include "quality/letturaafette.h"
#include "platform/db/sqlnumeri.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>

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
    if (k == ChiaveMatrice::Cliente) {
        // The stored code that holds no number comes keyed already.
        if (v.isText() && v.text().startsWith(u'\x1e'))
            return v.text();
        return QString::number(NullInValuta(v).toInteger());
    }
    if (k == ChiaveMatrice::Prezzo)
        return NullInValuta(v).toDecimalString();
    return NullInTesto(v);
}

// A group's merged row as the figures are taken from it, by the column of
// the grouped read: a sum, or a list's count.
struct RigaBI {
    QHash<int, DbValue> valori;
    DbValue value(int i) const { return valori.value(i); }
};

// A load-metre box: empty is 0 (no bound), else the number typed; nullopt
// when it holds none.
std::optional<Amount> metriMatrice(const QString &campo)
{
    if (campo.trimmed().isEmpty())
        return Amount();
    return regional::readTypedAmount(campo);
}

} // namespace

QString metriMatriceNonValidi(const CampiMatriceBI &campi)
{
    if (!metriMatrice(campi.mtDa))
        return regional::typedNumberRefused(u"da mt"_s);
    if (!metriMatrice(campi.mtA))
        return regional::typedNumberRefused(u"a mt"_s);
    return {};
}

namespace bi {

bool biClienteNumerico(const QString &codice)
{
    // The rule of testoComeNumero, which reads the stored codes.
    static const QRegularExpression numero(u"^[+-]?[0-9]+([.][0-9]*)?$"_s);
    return numero.match(codice.trimmed()).hasMatch();
}

QString biChiaveClienteTesto(const QString &codice, bool postgres)
{
    return u'\x1e' + testoRaggruppato(codice.trimmed(), postgres);
}

int32_t biCliente(const QString &campo)
{
    const int64_t n = NullInValuta(DbValue(campo)).toInteger();
    return int32_t(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool biSelezioneValida(const FiltriBI &f, QString *errore)
{
    QString motivo;
    if (!f.dateValide)
        motivo = dataMatriceNonValida();
    else if (!f.clienteValido)
        motivo = clienteMatriceNonValido();
    else
        motivo = f.metriRifiutati;
    if (motivo.isEmpty())
        return true;
    if (errore)
        *errore = motivo;
    return false;
}

FiltriBI biFiltri(const CampiMatriceBI &c, bool senzaChiave, ChiaveMatrice chiave)
{
    FiltriBI f;
    const auto da = dataMatrice(c.daData);
    const auto a = dataMatrice(c.aData);
    f.dateValide = da && a;
    if (da)
        f.colonna.dal = *da;
    if (a)
        f.colonna.al = *a;
    f.colonna.cliente = biCliente(c.cliente);
    f.clienteValido = clienteMatriceValido(c.cliente);
    f.colonna.articolo = c.articolo.trimmed();
    f.colonna.operatore = c.operatore.trimmed();
    f.colonna.prezzo = c.prezzo.trimmed();
    f.metriRifiutati = metriMatriceNonValidi(c);
    f.colonna.mtCaricoDa = metriMatrice(c.mtDa).value_or(Amount());
    f.colonna.mtCaricoA = metriMatrice(c.mtA).value_or(Amount());
    if (f.colonna.mtCaricoA.isZero())
        f.colonna.mtCaricoA = Amount(kMetriCaricoMassimi);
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
    f.periodo = filtriInteroPeriodo(f.colonna.dal, f.colonna.al);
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

    const bool postgres = Database::dialect(conn).isPostgres();
    const QString k = chiave ? biEspressioneChiave(*chiave, conn) : QString();
    // The groups' key as the statement groups by it. A customer's number is
    // read from the text of its code, row by row an expression that costs
    // more than the rest of the row: the rows are grouped by the stored code
    // and each code's number made once, the codes of one number merged here
    // (PostgreSQL compares the codes' plain text, faster). PostgreSQL groups
    // the other text keys by their plain text too, their spellings that
    // differ in case only merged here as the case-blind column would.
    const bool perCodice = chiave == ChiaveMatrice::Cliente;
    const bool testoKey = postgres && (chiave == ChiaveMatrice::Articolo || chiave == ChiaveMatrice::Operatore
                                       || chiave == ChiaveMatrice::SoloTotali);
    const QString gruppo = !chiave       ? QString()
                           : perCodice   ? (postgres ? u"CAST(KQ01_CLIENTE AS TEXT)"_s : u"KQ01_CLIENTE"_s)
                           : testoKey    ? u"CAST(%1 AS TEXT)"_s.arg(k)
                                         : k;
    // Counts add up over days, and lists of distinct values unite: the
    // figures of the periods are read for the stretches between the
    // periods' bounds (each day in one of them) and merged into every period
    // a stretch lies in, so a day shared by several periods is read once.
    QList<PeriodoStatistica> tratti;
    QList<QList<int>> trattoIn; // stretch -> the periods it lies in
    QDate primo = base.dal, ultimo = base.al;
    if (periodi) {
        // Each stretch from one bound to the day before the next; the bounds
        // are days, never bound into a statement (giorni.h ends the days).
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
        primo = confini.value(0);
        ultimo = confini.isEmpty() ? QDate() : confini.last().addDays(-1);
    }
    // A period spanning most of the pieces walks the table: in slices, one
    // core each (letturaafette.h).
    const bool aFette = primo.isValid() && ultimo.isValid() && periodoATabellaStatistica(primo, ultimo, conn)
                        && LetturaAFette::fette(u"KQ02_PEZZE"_s, conn) > 1;
    // Text keys merged without regard to case, as the engine groups them:
    // the first spelling met stands for the others, in every period (each
    // slice's reader notes its own first, then the first slice's wins).
    const bool piega = chiave == ChiaveMatrice::Articolo || chiave == ChiaveMatrice::Operatore
                       || chiave == ChiaveMatrice::SoloTotali;
    // The groups of a row: the period's part of the name (none without
    // periods) and the key as the groups merge by it.
    struct ChiaveRiga {
        QString prefisso, piegata;
    };
    QHash<QString, QString> spellingDi;
    auto chiaviDi = [&](const RigaLetta &r, QString &testo, QString &piegata) {
        testo = chiave ? biTestoChiave(*chiave, r.at(1)) : QString();
        piegata = piega ? testoRaggruppato(testo, postgres) : testo;
        QList<ChiaveRiga> out;
        if (!periodi) {
            out.append({QString(), piegata});
            return out;
        }
        const int i = int(NullInValuta(r.at(0)).toInteger());
        if (i >= 0 && i < trattoIn.size())
            for (const int j : trattoIn.at(i))
                out.append({QString::number(j) + u'\x1f', piegata});
        return out;
    };
    QList<QHash<QString, CifreBI>> perVariante(varianti.size());
    QList<CifreBI> totaliVarianti(varianti.size());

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
    // Each group lists its distinct values (as a JSON array, which no value
    // can break) in place of counting them: the groups of the slices, of
    // the stretches of a period and of a customer's codes are merged by
    // uniting their lists, the count being the length of the union; the
    // totals' that of every group's lists joined. Sums and counts add up.
    struct Somme {
        QList<std::optional<Amount>> somme;
        QList<QSet<QString>> liste;
        QList<QSet<qint64>> istanti; // lists of dates
    };
    auto esegui = [&](BaseStatistica quale, const QList<Aggregato> &aggregati, const QString &passo,
                      const std::function<void(const RigaBI &, int, CifreBI &)> &leggi) {
        // The stretches share no day: on PostgreSQL, and in slices, each row
        // is placed by its work date, where a range join would read the rows
        // once per stretch; SQLite alone walks the date index for each
        // stretch, faster.
        const SelezioneStatistica sel = selezioneStatistica(base, quale, filtriBase, conn,
                                                            periodi ? &tratti : nullptr, postgres || aFette);
        // Each figure is aggregated once per group, whatever the selections:
        // whether a row counts in a selection (the department, the
        // selection's filters) is a flag the rows are grouped by beside the
        // key, each flag computed once per row, and a key's groups are merged
        // into every selection they count in (rather than a condition inside
        // every selection's aggregates, computed for each aggregate and row,
        // and a list of distinct values kept for each selection).
        struct Colonna {
            int fisica = -1; // the aggregate of the statement; -1: Null
            QList<int> bandiere; // the flags a group must carry to count
        };
        QStringList fisiche, bandiere;
        QList<QPair<QString, QString>> fisicheDi; // function pattern, expression
        QList<Colonna> colonne;
        QList<bool> lista, date;
        Params paramsBandiere;
        auto bandiera = [&](const QString &condizione, const Params &p) {
            bandiere << u"CASE WHEN "_s + condizione + u" THEN 1 ELSE 0 END AS F%1"_s.arg(bandiere.size());
            paramsBandiere << p;
            return int(bandiere.size() - 1);
        };
        int bandieraReparto = -1;
        for (const VarianteBI &v : varianti) {
            const bool condizionata = !sola && v.filtri;
            int bandieraVariante = -1;
            for (const Aggregato &a : aggregati) {
                Colonna c;
                lista << a.distinti();
                date << (a.distinti() && a.espressione == u"KQ02_DATA_LAV");
                if (v.soloQuote && !a.quota) {
                    colonne << c;
                    continue;
                }
                const QPair<QString, QString> f{a.funzione, a.espressione};
                c.fisica = int(fisicheDi.indexOf(f));
                if (c.fisica < 0) {
                    c.fisica = int(fisicheDi.size());
                    fisicheDi << f;
                    const QString nome = u" AS A%1"_s.arg(c.fisica);
                    if (a.distinti())
                        fisiche << (postgres ? u"json_agg(DISTINCT %1)"_s : u"json_group_array(DISTINCT %1)"_s)
                                           .arg(a.espressione)
                                       + nome;
                    else
                        fisiche << QString(a.funzione).arg(a.espressione) + nome;
                }
                if ((quale == BaseStatistica::OgniReparto || quale == BaseStatistica::OgniRepartoDifetti)
                    && !a.ogniReparto) {
                    if (bandieraReparto < 0)
                        bandieraReparto = bandiera(condizioneRepartoStatistica(), {});
                    c.bandiere << bandieraReparto;
                }
                if (condizionata) {
                    if (bandieraVariante < 0)
                        bandieraVariante = bandiera(v.condizione.sql, v.condizione.params);
                    c.bandiere << bandieraVariante;
                }
                colonne << c;
            }
        }
        const int nf = int(fisiche.size()), nb = int(bandiere.size());
        Params params = sel.paramsIndice;
        params << paramsBandiere;
        QStringList gruppi;
        if (periodi)
            gruppi << u"1"_s; // the period index may carry parameters: named by its place
        if (chiave)
            gruppi << gruppo;
        for (int b = 0; b < nb; ++b)
            gruppi << QString::number(3 + nf + b); // the flags by their place too
        LetturaAFette::Istruzione is = istruzioneStatistica(
            u"SELECT "_s + (periodi ? sel.indice : u"-1"_s) + u" AS PIDX, "_s + (chiave ? gruppo : u"''"_s)
                + u" AS CHIAVE, "_s + (fisiche + bandiere).join(u", "_s),
            params, sel, gruppi.isEmpty() ? QString() : u" GROUP BY "_s + gruppi.join(u", "_s));
        if (perCodice) {
            // The number of each code, made once per group.
            QStringList esterne{u"G.PIDX"_s, testoComeNumero(Database::dialect(conn), u"G.CHIAVE"_s)};
            for (int c = 0; c < nf; ++c)
                esterne << u"G.A%1"_s.arg(c);
            for (int b = 0; b < nb; ++b)
                esterne << u"G.F%1"_s.arg(b);
            esterne << u"G.CHIAVE"_s; // the stored code, for one that holds no number
            is.prima = u"SELECT "_s + esterne.join(u", "_s) + u" FROM ("_s + is.prima;
            is.dopo += u") G"_s;
        }
        const int nc = int(colonne.size());
        // A group of the statement as the selections' columns see it: each
        // column its aggregate where the group carries the column's flags,
        // Null elsewhere (as its rows were outside the selection).
        auto comeColonne = [&](const RigaLetta &r) {
            RigaLetta out(2 + nc);
            out[0] = r.at(0);
            out[1] = r.at(1);
            if (perCodice && r.at(1).isNull()) {
                const QString codice = NullInTesto(r.at(2 + nf + nb));
                if (!codice.isEmpty())
                    out[1] = DbValue(biChiaveClienteTesto(codice, postgres));
            }
            QList<bool> vere(nb);
            for (int b = 0; b < nb; ++b)
                vere[b] = NullInValuta(r.at(2 + nf + b)).toInteger() == 1;
            for (int c = 0; c < nc; ++c) {
                const Colonna &k = colonne.at(c);
                if (k.fisica >= 0
                    && std::all_of(k.bandiere.cbegin(), k.bandiere.cend(), [&](int b) { return vere.at(b); }))
                    out[2 + c] = r.at(2 + k.fisica);
            }
            return out;
        };
        auto aggiungi = [&](Somme &s, const RigaLetta &r) {
            if (s.somme.isEmpty()) {
                s.somme.resize(nc);
                s.liste.resize(nc);
                s.istanti.resize(nc);
            }
            for (int c = 0; c < nc; ++c) {
                const DbValue &v = r.at(2 + c);
                if (v.isNull())
                    continue;
                if (!lista.at(c)) {
                    s.somme[c] = s.somme[c].value_or(Amount()) + NullInValuta(v);
                    continue;
                }
                if (date.at(c))
                    unisciGiorni(v, s.istanti[c], s.liste[c]);
                else
                    unisciLista(v, s.liste[c]);
            }
        };
        auto riga = [&](const Somme &s) {
            RigaBI out;
            for (int c = 0; c < nc && !s.somme.isEmpty(); ++c)
                out.valori.insert(2 + c, lista.at(c) ? DbValue(int64_t(s.liste.at(c).size() + s.istanti.at(c).size()))
                                             : s.somme.at(c).has_value() ? DbValue(*s.somme.at(c))
                                                                         : DbValue());
            return out;
        };
        // Each slice's rows gathered on its own thread (the lists of
        // distinct values read there), then the slices merged in order.
        struct Gruppo {
            ChiaveRiga chiave;
            Somme somme;
        };
        struct Fetta {
            QHash<QString, Gruppo> gruppi;
            QHash<QString, QString> nomi; // the first spelling met of each key
            Somme tutte;
        };
        std::vector<Fetta> fette;
        LetturaAFette::Lettori lettori;
        lettori.prepara = [&](int quante) { fette = std::vector<Fetta>(size_t(quante)); };
        lettori.riga = [&](int i, const RigaLetta &letta) {
            const RigaLetta r = comeColonne(letta);
            Fetta &f = fette[size_t(i)];
            if (totali)
                aggiungi(f.tutte, r);
            QString testo, piegata;
            const QList<ChiaveRiga> chiavi = chiaviDi(r, testo, piegata);
            if (piega && !f.nomi.contains(piegata))
                f.nomi.insert(piegata, testo);
            for (const ChiaveRiga &k : chiavi) {
                const QString nome = k.prefisso + k.piegata;
                auto it = f.gruppi.find(nome);
                if (it == f.gruppi.end())
                    it = f.gruppi.insert(nome, Gruppo{k, {}});
                aggiungi(it->somme, r);
            }
        };
        // The defects' join split by the work order and progressive a defect shares with its piece.
        if (!(quale == BaseStatistica::Difetti || quale == BaseStatistica::OgniRepartoDifetti
                  ? LetturaAFette::leggiUnione(conn, unionePezzeDifettiStatistica(), aFette, is, lettori)
                  : LetturaAFette::leggi(conn, u"KQ02_PEZZE"_s, aFette, is, lettori))) {
            if (errore)
                *errore = u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(passo);
            return false;
        }
        auto unisci = [&](Somme &a, Somme &&b) {
            if (b.somme.isEmpty())
                return;
            if (a.somme.isEmpty()) {
                a = std::move(b);
                return;
            }
            for (int c = 0; c < nc; ++c) {
                if (b.somme[c])
                    a.somme[c] = a.somme[c].value_or(Amount()) + *b.somme[c];
                a.liste[c].unite(b.liste[c]);
                a.istanti[c].unite(b.istanti[c]);
            }
        };
        QHash<QString, Gruppo> uniti;
        Somme tutte;
        for (Fetta &f : fette) {
            if (totali)
                unisci(tutte, std::move(f.tutte));
            for (auto it = f.nomi.cbegin(); it != f.nomi.cend(); ++it)
                if (!spellingDi.contains(it.key()))
                    spellingDi.insert(it.key(), it.value());
            for (auto it = f.gruppi.begin(); it != f.gruppi.end(); ++it) {
                auto u = uniti.find(it.key());
                if (u == uniti.end())
                    uniti.insert(it.key(), std::move(it.value()));
                else
                    unisci(u->somme, std::move(it->somme));
            }
        }
        const int n = int(aggregati.size());
        for (const Gruppo &g : std::as_const(uniti)) {
            // Named by the spelling that stands for its key.
            const QString nome = g.chiave.prefisso + (piega ? spellingDi.value(g.chiave.piegata) : g.chiave.piegata);
            const RigaBI r = riga(g.somme);
            for (int v = 0; v < varianti.size(); ++v)
                leggi(r, 2 + v * n, perVariante[v][nome]);
        }
        if (totali) {
            const RigaBI r = riga(tutte);
            for (int v = 0; v < varianti.size(); ++v)
                leggi(r, 2 + v * n, totaliVarianti[v]);
        }
        return true;
    };
    const QString passoPezze = u"metri, tempi e difetti delle pezze"_s;
    // The defects are counted piece by piece in the same pass, and the read
    // of the pieces gives every figure: on SQLite each piece looks its
    // defects up (a join of every defect to its piece is a look-up per
    // defect there), PostgreSQL hashes the defects grouped by piece to the
    // pieces (reading the pieces once, and the work orders and operators
    // joined once per piece rather than once per defect).
    const BaseStatistica basePezze = postgres ? BaseStatistica::OgniRepartoDifetti : BaseStatistica::OgniReparto;
    // A work order's number is unique without regard to case: PostgreSQL
    // tells the distinct ones apart much faster by their plain text.
    const QString dispo = postgres ? u"CAST(KQ01_COD_NUMERO_KQ02 AS TEXT)"_s : u"KQ01_COD_NUMERO_KQ02"_s;
    // The work dates of every department are counted in the same pass, over
    // the pieces of every department.
    const QList<Aggregato> pezze = {{u"SUM(%1)"_s, u"KQ02_MT_LORDI"_s, false, true},
                                    {u"SUM(%1)"_s, u"KQ02_MT_LORDI * KQ01_PREZZO"_s, false, true},
                                    {u"SUM(%1)"_s, u"KQ02_TEMPO_NET"_s},
                                    {u"SUM(%1)"_s, u"KQ02_TEMPO_LAV"_s},
                                    {u"COUNT(%1)"_s, u"KQ02_NUM_PEZZA"_s},
                                    {u"SUM(%1)"_s, postgres ? difettiInSelezioneStatistica() : difettiDellaPezzaStatistica()},
                                    {u"COUNT(DISTINCT %1)"_s, dispo},
                                    {u"COUNT(DISTINCT %1)"_s, u"KQ02_DATA_LAV"_s},
                                    {u"COUNT(DISTINCT %1)"_s, u"KQ02_DATA_LAV"_s, true, true}};
    if (!esegui(basePezze, pezze, passoPezze, [&](const RigaBI &q, int i, CifreBI &c) {
            c.metri += NullInValuta(q.value(i)).round(2);
            c.valore += NullInValuta(q.value(i + 1)).round(2);
            c.tempoNetto += minutiDaSecondi(NullInValuta(q.value(i + 2)));
            c.tempoLavoro += minutiDaSecondi(NullInValuta(q.value(i + 3)));
            c.metriRilevati = c.metriRilevati || !q.value(i).isNull();
            c.valoreRilevato = c.valoreRilevato || !q.value(i + 1).isNull();
            c.nettoRilevato = c.nettoRilevato || !q.value(i + 2).isNull();
            c.lavoroRilevato = c.lavoroRilevato || !q.value(i + 3).isNull();
            c.pezze += NullInValuta(q.value(i + 4));
            c.difetti += NullInValuta(q.value(i + 5)).round(2);
            c.dispo += NullInValuta(q.value(i + 6));
            c.giorniOper += NullInValuta(q.value(i + 7));
            c.giorniSenzaReparto += NullInValuta(q.value(i + 8));
        }))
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

std::optional<QDate> dataMatrice(const QString &campo)
{
    const auto d = regional::parseDateTime(campo.trimmed());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

QString dataMatriceNonValida()
{
    return u"La data inserita non è corretta"_s;
}

bool clienteMatriceValido(const QString &campo)
{
    const QString cliente = campo.trimmed();
    if (cliente.isEmpty())
        return true;
    const auto n = regional::parseAmount(cliente);
    return n && n->fractionDigits4() == 0 && *n >= Amount(0);
}

QString clienteMatriceNonValido()
{
    return u"Il cliente inserito non è un codice cliente"_s;
}

std::optional<ColonneBI> elencoColonneBI(const CampiMatriceBI &campi, ChiaveMatrice chiave,
                                         const QString &connection, QString *errore,
                                         const ProfiloElencoBI &profilo)
{
    if (chiave == ChiaveMatrice::Prezzo && !profilo.prezzo)
        chiave = ChiaveMatrice::SoloTotali;
    const QString conn = connectionOrMain(connection);
    const FiltriBI f = biFiltri(campi, false, chiave);
    if (!biSelezioneValida(f, errore))
        return std::nullopt;
    const QString dim = chiave == ChiaveMatrice::Cliente    ? u"KQ01_CLIENTE"_s
                        : chiave == ChiaveMatrice::Articolo ? u"KQ01_ARTICOLO"_s
                        : chiave == ChiaveMatrice::Prezzo   ? u"KQ01_PREZZO"_s
                                                            : u"KQ02_OPERATORE_KQ06"_s;
    Params params;
    QStringList where = {u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000)"_s,
                         condizionePeriodoStatistica(f.colonna.dal, f.colonna.al, conn, &params)};
    // A customer of 0 is every customer, as the figures of each column read
    // the box: listing customer 0's work orders alone would head the
    // columns with codes of one customer over the figures of all of them.
    if (f.colonna.cliente != 0) {
        where << testoComeNumero(Database::dialect(conn), u"KQ01_CLIENTE"_s) + u" = ?"_s;
        params << DbValue(NullInValuta(DbValue(campi.cliente.trimmed())));
    }
    if (!campi.articolo.trimmed().isEmpty()) {
        where << condizioneCodiceStatistica(u"KQ01_ARTICOLO"_s);
        params << DbValue(campi.articolo.trimmed());
    }
    if (!campi.operatore.trimmed().isEmpty()) {
        where << condizioneCodiceStatistica(u"KQ02_OPERATORE_KQ06"_s);
        params << DbValue(campi.operatore.trimmed());
    }
    if (profilo.metriCarico) {
        where << u"COALESCE(KQ01_MT_CARICO, 0) >= ?"_s << u"COALESCE(KQ01_MT_CARICO, 0) <= ?"_s;
        params << DbValue(f.colonna.mtCaricoDa) << DbValue(f.colonna.mtCaricoA);
    }
    if (chiave == ChiaveMatrice::SoloTotali) {
        // No operator: the empty code, or the one blank an importer leaves
        // in its place (compared as stored, the column's index kept).
        where << u"KQ02_OPERATORE_KQ06 IN (?, ?)"_s;
        params << DbValue(u""_s) << DbValue(u" "_s);
    }
    ColonneBI out;
    // Each code's metres, from slices when the period spans most pieces
    // (letturaafette.h): a code's groups merge as the engine groups codes,
    // without regard to case (PostgreSQL groups their plain text, faster),
    // and as its column keys them, by the trimmed text ("ART1 " is ART1, and
    // its metres weigh with ART1's), then most metres first. A code without
    // metres has the fewest and comes last on every engine (PostgreSQL would
    // sort its Null sum first).
    const bool postgres = Database::dialect(conn).isPostgres();
    // SQLite groups the spellings of a case-blind code by itself and names
    // the group by one of them, picked by the order it meets the rows in:
    // each spelling is its own group there too, merged below.
    const QString gruppo = chiave == ChiaveMatrice::Prezzo ? dim
                           : postgres                      ? u"CAST(%1 AS TEXT)"_s.arg(dim)
                                                           : dim + u" COLLATE BINARY"_s;
    const LetturaAFette::Istruzione is{
        u"SELECT "_s + gruppo + u" AS CODICE, SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE"_s + joinSchedeStatistica(conn)
            + u" WHERE "_s + where.join(u" AND "_s),
        u" GROUP BY "_s + gruppo, params};
    // The spelling that heads a code's column, of those its groups merge:
    // the lowest as stored (a Null one first), never the first the engine
    // hands over, which is no order of the data's and would rename the
    // column from one run, or one slicing, to the next.
    auto primaGrafia = [](const DbValue &a, const DbValue &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        return testoComeSalvato(a) < testoComeSalvato(b);
    };
    struct Voce {
        DbValue codice;
        QString chiave; // the code as its groups merge
        std::optional<Amount> metri;
    };
    QList<Voce> voci;
    QHash<QString, qsizetype> posto;
    const bool aFette = periodoATabellaStatistica(f.colonna.dal, f.colonna.al, conn);
    if (!LetturaAFette::leggi(conn, u"KQ02_PEZZE"_s, aFette, is, [&](const RigaLetta &r) {
            const DbValue &v = r.at(0);
            const QString chiaveVoce = chiave == ChiaveMatrice::Prezzo
                                           ? (v.isNull() ? QString() : u"="_s + testoComeSalvato(v))
                                           : testoRaggruppato(NullInTesto(v), postgres);
            auto it = posto.constFind(chiaveVoce);
            if (it == posto.cend()) {
                it = posto.insert(chiaveVoce, voci.size());
                voci << Voce{v, chiaveVoce, std::nullopt};
            } else if (primaGrafia(v, voci[*it].codice)) {
                voci[*it].codice = v;
            }
            if (!r.at(1).isNull())
                voci[*it].metri = voci[*it].metri.value_or(Amount()) + NullInValuta(r.at(1));
        })) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (elenco delle colonne)"_s;
        return std::nullopt;
    }
    // Codes of equal metres by their code, a Null one first, customers and
    // prices by their number: the engine's groups come in no order of their
    // own (PostgreSQL hashes them on a large table), and the columns must
    // not change places from one run or engine to the next.
    const bool numerico = chiave == ChiaveMatrice::Cliente || chiave == ChiaveMatrice::Prezzo;
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce &a, const Voce &b) {
        if (a.metri.has_value() != b.metri.has_value())
            return a.metri.has_value();
        if (a.metri && *a.metri != *b.metri)
            return *a.metri > *b.metri;
        if (a.codice.isNull() || b.codice.isNull())
            return a.codice.isNull() && !b.codice.isNull();
        if (numerico) {
            const Amount na = NullInValuta(a.codice), nb = NullInValuta(b.codice);
            if (na != nb)
                return na < nb;
        }
        if (a.chiave != b.chiave)
            return a.chiave < b.chiave;
        return testoComeSalvato(a.codice) < testoComeSalvato(b.codice);
    });
    QList<DbValue> codici;
    for (const Voce &v : std::as_const(voci))
        codici << v.codice;
    QHash<QString, QString> nomi;
    if (chiave == ChiaveMatrice::Cliente && profilo.nomiClienti && !codici.isEmpty()
        && !biEsegui(u"SELECT CG44_CLIFOR, CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                     "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"_s,
                     {int(globals().CodiceDitta)}, conn, u"nomi dei clienti"_s, errore,
                     [&](Query &q) { nomi.insert(NullInTesto(q.value(0)), NullInTesto(q.value(1))); }))
        return std::nullopt;
    // The name is looked up by the customer's number, as the accounting
    // package's numeric code compares with the work order's text: "01001"
    // is customer 1001 and bears his name; a code that is no whole number
    // names no customer.
    auto nome = [&nomi](const QString &codice) {
        bool numero = false;
        const qlonglong n = codice.toLongLong(&numero);
        return numero ? nomi.value(QString::number(n)) : QString();
    };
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
                                 ? codice + u"-"_s + nome(codice)
                                 : codice);
    }
    return out;
}

} // namespace tz::stats
