#include "datidispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "criterinorma.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/giorni.h"
#include "platform/canvas/canvas.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "scelta.h"
#include "platform/db/sqlnumeri.h"

#include <QHash>
#include <QMap>
#include <array>
#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString connessione(const QString &c)
{
    return connectionOrMain(c);
}

// Pieces that are not unworked returns (8000 to 8999).
const QString kLavorate = u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000)"_s;
const QString kResiNonLavorati = u"(KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG < 9000)"_s;

} // namespace

std::optional<Amount> MetriDispoLetto(const QString &dispo, const QString &chiave, const QString &connection)
{
    struct Figura {
        bool difetti;       // a count of defects of a nature, else a sum of gross metres
        QString natura;
        QString condizione; // on the pieces
        bool consegnate;    // only pieces on a packing list with a delivery note
    };
    static const QHash<QString, Figura> figure = [] {
        const QString s2 = u"KQ02_SCELTA = 2"_s, s35 = u"KQ02_SCELTA IN (3, 5)"_s;
        auto con = [](const QString &a, const QString &b) { return a + u" AND "_s + b; };
        return QHash<QString, Figura>{
            {u"MT2_TESS"_s, {true, u"T"_s, con(s2, kLavorate), false}},
            {u"MT2_STAMP"_s, {true, u"S"_s, con(s2, kLavorate), false}},
            {u"MT2_FIN"_s, {true, u"F"_s, con(s2, kLavorate), false}},
            {u"MT3_TESS"_s, {true, u"T"_s, con(s35, kLavorate), false}},
            {u"MT3_STAMP"_s, {true, u"S"_s, con(s35, kLavorate), false}},
            {u"MT3_FIN"_s, {true, u"F"_s, con(s35, kLavorate), false}},
            {u"METRIVISITATI"_s, {false, {}, kLavorate, false}},
            {u"METRIVISITATI1"_s, {false, {}, con(u"KQ02_SCELTA = 1"_s, kLavorate), false}},
            {u"METRIVISITATI2"_s, {false, {}, con(s2, kLavorate), false}},
            {u"METRIVISITATI35"_s, {false, {}, con(s35, kLavorate), false}},
            {u"RNL"_s, {false, {}, kResiNonLavorati, false}},
            {u"METRICONSEGNATI"_s, {false, {}, u"1 = 1"_s, true}},
            {u"METRICONSEGNATILAVO"_s, {false, {}, kLavorate, true}},
            {u"METRICONSEGNATI1"_s, {false, {}, u"KQ02_SCELTA = 1"_s, true}},
            {u"METRICONSEGNATI2"_s, {false, {}, s2, true}},
            {u"METRICONSEGNATI3"_s, {false, {}, s35, true}},
            {u"METRICONSEGNATI9"_s, {false, {}, u"KQ02_SCELTA = 9"_s, true}},
        };
    }();
    const auto it = figure.constFind(chiave.trimmed().toUpper());
    if (it == figure.constEnd())
        return Amount();
    const Figura &f = *it;
    const QString conn = connessione(connection);
    QString sql;
    // The work order's pieces under either spelling of its code, the one
    // blank after it an importer leaves or not; of a work order kept under
    // both spellings (two work orders) only those of the spelling given
    // (a code typed, trimmed, names the one without the blank).
    const QString pezze =
        u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s);
    Params params = codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo);
    if (f.difetti) {
        // A defect keeping the blank after its piece's work-order number or
        // after its code, or a piece or a defect-table row keeping it, is
        // still that piece's defect of that code; a nature typed with a
        // blank after it ("T ") is that nature. The column stays bare, so
        // that it keeps comparing without regard to letter case. Of two
        // pieces of one progressive under the two spellings, and of two
        // entries of a code kept under both in its group, a defect goes
        // with its own spelling's: joined to both, it would count twice.
        sql = u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI "
              "INNER JOIN KQ02_PEZZE ON %2 AND KQ03_COD_PROG = KQ02_COD_PROG AND %4 "
              "INNER JOIN KQ08_TABDIFETTI ON %3 AND KQ08_GrpDif = KQ03_GRPDIF AND %5 "
              "WHERE %6 AND %1 AND KQ08_NATURA IN (?, ?)"_s.arg(
                  f.condizione, stessoCodiceSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s),
                  inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s),
                  soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                      u"KQ02_COD_PROG"_s),
                  soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s),
                  pezze);
        params << codiceComeSalvato(f.natura);
    } else if (f.consegnate) {
        sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE "
              "INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
              "WHERE %3 AND KQ02_NUM_PACKL_KQ04 > 0 AND %1 > 0 AND %2"_s.arg(
                  testoComeNumero(Database::dialect(conn), u"KQ04_N_BOLLA"_s), f.condizione, pezze);
    } else {
        sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE %2 AND %1"_s.arg(f.condizione, pezze);
    }
    const std::optional<DbValue> letto = RitornoChecked(sql, params, conn);
    if (!letto)
        return std::nullopt;
    return NullInValuta(*letto);
}

QString PuntiPerBagno(const QString &dispo, const QString &connection, bool *letti)
{
    if (letti)
        *letti = true;
    const QString conn = connessione(connection);
    Query q(conn);
    // Each piece's points count as a whole number, rounded half away from
    // zero, before they are summed: "2.5" counts 3. A bath is one bath
    // whatever its letter case and the blanks after it, as the database has
    // always compared texts (the column is case-blind, blanks are not).
    // The work order under either spelling, the one blank after it an
    // importer leaves or not; of an order kept under both, its own pieces.
    if (!q.exec(u"SELECT MIN(KQ02_BAGNO), SUM(ROUND(%1, 0)) FROM KQ02_PEZZE WHERE %2 "
                "GROUP BY LOWER(RTRIM(KQ02_BAGNO)) ORDER BY LOWER(RTRIM(KQ02_BAGNO)) NULLS FIRST"_s.arg(
                    testoComeNumero(Database::dialect(conn), u"KQ02_LAVOR"_s), condizionePezzeDellaDispo()),
                parametriPezzeDellaDispo(dispo))) {
        if (letti)
            *letti = false;
        return {};
    }
    QString out;
    // A bath whose pieces hold no points sums to Null: no figure, never 0.
    while (q.next())
        out += u"b."_s + NullInTesto(q.value(0)) + u": "_s
               + (q.value(1).isNull() ? QString() : regional::numberText(NullInValuta(q.value(1)))) + u"; "_s;
    // A failure met at a bath ends the walk as the last one does: the baths
    // before it are not the work order's points.
    if (letturaInterrotta(q)) {
        if (letti)
            *letti = false;
        return {};
    }
    return out;
}

std::optional<QHash<QString, ContaProve>> LeggiProveDispo(const QString &condizioneDispo, const Params &params,
                                                          int saltaPrimo, const QString &connection)
{
    Query q(connessione(connection));
    // Each row of tests goes with the work order its own code names: of one
    // kept under both spellings, each counts its own. Of two rows of one
    // work order, the one under its own spelling is read first, on every
    // engine (each read them in its own order, one by the index, the other
    // as saved).
    if (!q.exec(u"SELECT KQ17_TABPROVE.*, "_s
                    + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ17_TABPROVE.KQ17_COD_NUM_KQ01"_s)
                    + u" AS CHIAVE_DISPO FROM KQ17_TABPROVE LEFT JOIN KQ01_SCHEDE ON "_s
                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ17_TABPROVE.KQ17_COD_NUM_KQ01"_s)
                    + u" WHERE "_s + condizioneDispo.arg(u"KQ17_COD_NUM_KQ01"_s)
                    + u" ORDER BY CASE WHEN KQ17_COD_NUM_KQ01 = KQ01_COD_NUMERO_KQ02 THEN 0 ELSE 1 END, "
                      "KQ17_COD_NUM_KQ01"_s,
                params))
        return std::nullopt;
    QHash<QString, ContaProve> esito;
    const int primo = saltaPrimo != 0 ? 2 : 1;
    const int chiave = q.indexOf(u"CHIAVE_DISPO"_s);
    // Column places looked up once: kinds in order, then dry cleaning's
    // second set; -1 for a column the table lacks.
    const QStringList prove = {u"KQ17_LAVAGGIOT"_s, u"KQ17_STIROT"_s, u"KQ17_HOFFMANT"_s, u"KQ17_SPRAY"_s,
                               u"KQ17_SFREGS"_s,    u"KQ17_SOLIDITA"_s, u"KQ17_SECCOT"_s, u"KQ17_SECCOC"_s};
    std::array<std::array<int, 6>, 8> posti{};
    for (int k = 0; k < 8; ++k)
        for (int passo = 1; passo <= 5; ++passo)
            posti[size_t(k)][size_t(passo)] = q.indexOf(prove[k] + QString::number(passo));
    while (q.next()) {
        const QString dispo = codiceDellaChiave(testoComeSalvato(q.value(chiave)));
        // One row per work order counts: the first one read.
        if (esito.contains(dispo))
            continue;
        auto pieno = [&](int k, int passo) {
            const int i = posti[size_t(k)][size_t(passo)];
            return i >= 0 && !NullInTesto(q.value(i)).isEmpty();
        };
        auto conta = [&](int k) {
            int32_t n = 0;
            for (int passo = primo; passo <= 5; ++passo)
                if (pieno(k, passo))
                    ++n;
            return n;
        };
        ContaProve c;
        c.lavaggio = conta(0);
        c.stiro = conta(1);
        c.hoffman = conta(2);
        c.spray = conta(3);
        c.sfregamento = conta(4);
        c.solidita = conta(5);
        for (int passo = primo; passo <= 5; ++passo)
            if (pieno(6, passo) || pieno(7, passo))
                ++c.secco;
        c.totale = c.lavaggio + c.stiro + c.hoffman + c.spray + c.sfregamento + c.solidita + c.secco;
        esito.insert(dispo, c);
    }
    // A failure met at a work order ends the walk as the last one does: the
    // ones after it would read as without tests to invoice.
    if (letturaInterrotta(q))
        return std::nullopt;
    return esito;
}

ContaProve LeggiProve(const QString &dispo, int saltaPrimo, const QString &connection)
{
    const QString chiave = dispo.trimmed();
    const auto tutte = LeggiProveDispo(u"%1 IN (?, ?)"_s, {chiave, chiave + u' '}, saltaPrimo, connection);
    return tutte ? valoreDellaDispo(*tutte, dispo) : ContaProve();
}

DatiPezza RigaPezza(int32_t valore, const QString &colonna, const QString &connection)
{
    DatiPezza d;
    // The column is a name the caller's code gives: only a column of the
    // pieces or of the work orders may reach the query.
    const ColumnDef *col = nullptr;
    for (const char *tabella : {"KQ02_PEZZE", "KQ01_SCHEDE"}) {
        if (const TableDef *t = SchemaRegistry::instance().table(QLatin1String(tabella)))
            if ((col = t->column(colonna.trimmed())))
                break;
    }
    if (!col)
        return d;
    const DbValue chiave = col->type == ColumnType::Text ? DbValue(QString::number(valore)) : DbValue(Amount(valore));
    Query q(connessione(connection));
    // The piece's work order, whichever keeps the blank an importer leaves
    // after the code; of a work order kept under both spellings, two work
    // orders, the one the piece's own code names, not whichever comes first.
    // Of pieces that share the value (a global number given twice, one in
    // each work order of a number kept under both spellings), the first by
    // its work order's code as stored and its progressive: taken as the
    // engine read them, it was the one stored first on one engine and
    // perhaps another on the other.
    if (!q.exec(u"SELECT * FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" WHERE %1 = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT 1"_s.arg(col->name),
                {chiave})) {
        d.errore = q.lastError();
        return d;
    }
    if (!q.next())
        return d;
    auto v = [&](const char *c) { return q.value(QLatin1String(c)); };
    d.trovata = true;
    d.numeroPezza = NullInIntero(v("KQ02_NUM_PEZZA"));
    d.dispo = NullInTesto(v("KQ01_COD_NUMERO_KQ02"));
    d.articolo = NullInTesto(v("KQ01_ARTICOLO"));
    d.metri = NullInValuta(v("KQ02_MT_LORDI")).toDouble();
    d.bagno = NullInTesto(v("KQ02_BAGNO"));
    d.scelta = NullInTesto(v("KQ02_SCELTA"));
    d.valoreBonifico = NullInValuta(v("KQ02_BONIFICO"));
    d.bonifico = regional::numberText(d.valoreBonifico);
    d.altezze = NullInTesto(v("KQ02_ALTEZZA_P")) + u" / "_s + NullInTesto(v("KQ02_alttotril"));
    d.pesoNetto = NullInTesto(v("KQ02_PESO_NETTO"));
    d.disegno = NullInTesto(v("KQ01_DISEGNO"));
    d.colore = NullInTesto(v("KQ01_COLORE"));
    d.composizione = NullInTesto(v("KQ01_COMPOSIZ"));
    // A work order still open is still being inspected; the state compares
    // case-blind, as in every query.
    d.commento = NullInTesto(v("KQ02_COMMENTO"))
                 + (NullInTesto(v("KQ01_STATO")).toUpper() == u"A"_s ? u" (CONTROLLO IN CORSO)"_s : u" (MERCE CONTROLLATA)"_s);
    return d;
}

ContaDifettiStampa StampaContaDifetti(Amount numeroPezza, int x, const QString &y, const QString &connection)
{
    ContaDifettiStampa s;
    const int top = int(std::lround(regional::parseNumber(y.trimmed()).value_or(regional::leadingNumber(y))));
    // An unnumbered piece has no defects of its own to count: the 0 it
    // would count by is every unnumbered piece's.
    if (!haNumeroGlobale(DbValue(numeroPezza))) {
        s.letta = true;
        return s;
    }
    Query q(connessione(connection));
    // Whether the defect table keeps the defect's own code under both
    // spellings in the defect's group: two codes then, each its own count.
    if (!q.exec(u"SELECT KQ03_DIFETTO_KQ08, CASE WHEN EXISTS (SELECT 1 FROM KQ08_TABDIFETTI "
                "WHERE KQ08_CodDif = KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF AND NOT ("_s
                    + senzaGemella(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ08_TABDIFETTI.KQ08_CodDif"_s,
                                   u"KQ08_GrpDif"_s)
                    + u")) THEN 1 ELSE 0 END FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? ORDER BY KQ03_ID"_s,
                {numeroPezza}))
        return s;
    // One code is one count however its rows store it (the blank an
    // importer leaves after it, small letters), named as its first row
    // stores it; the defects without a code, blank or Null, first as one
    // entry; the codes in their order, without regard to case. A code the
    // group keeps under both spellings is two codes, counted apart.
    struct Conta {
        QString testo;
        int n = 0;
    };
    QMap<QString, Conta> conte;
    while (q.next()) {
        const QString codice = NullInTesto(q.value(0));
        const bool gemella = NullInLong(q.value(1)) != 0;
        Conta &c = conte[(gemella ? codiceDellaChiave(testoComeSalvato(q.value(0))) : codice).toUpper()];
        if (c.n++ == 0)
            c.testo = codice;
    }
    // A failure met at a defect ends the walk as the last one does: the
    // counts before it are not the piece's, and the label stays as it was.
    if (letturaInterrotta(q))
        return s;
    int n = 0;
    for (const Conta &c : std::as_const(conte)) {
        VoceContaDifetti v;
        v.testo = c.testo + u": "_s + QString::number(c.n);
        v.x = x + (n % 5) * 1000;
        v.y = top + (n / 5) * 150;
        s.voci << v;
        ++n;
    }
    s.letta = true;
    return s;
}

void DisegnaContaDifetti(draw::Canvas &canvas, const ContaDifettiStampa &stampa)
{
    if (!stampa.letta)
        return;
    const QString nomePrima = canvas.font().family;
    canvas.setFontName(stampa.font);
    canvas.setFontSize(stampa.puntiFont);
    const draw::FontSpec &font = canvas.font();
    const int altezza = int(std::ceil(draw::fontMetrics(font).height()));
    for (const VoceContaDifetti &v : stampa.voci) {
        const int larghezza = int(std::ceil(draw::textWidth(font, v.testo))) + 1;
        canvas.text({v.x, v.y, larghezza, altezza}, v.testo, draw::Align::Left, false);
    }
    canvas.setFontName(nomePrima);
}

ContaDifettiStampa StampaContaDifetti(Amount numeroPezza, draw::Canvas &canvas, int x, const QString &y,
                                      const QString &connection)
{
    ContaDifettiStampa s = StampaContaDifetti(numeroPezza, x, y, connection);
    DisegnaContaDifetti(canvas, s);
    return s;
}

QString ValoreNorma(const QString &scelta, const QString &codiceNorma, const QString &connection, bool *illeggibile)
{
    const auto norma = caricaCriteriNorma(codiceNorma, connection, illeggibile);
    return norma ? notazioneScelta(scelta, *norma) : scelta;
}

std::optional<QHash<QString, QString>> BolleDaFatturareDispo(const QString &condizioneDispo, const Params &params,
                                                             QDate data, const QString &scelta,
                                                             const QString &connection)
{
    const QString conn = connessione(connection);
    const Dialect d = Database::dialect(conn);
    const QString numero = testoComeNumero(d, u"KQ04_N_BOLLA"_s);
    // The note's head joined by value, as every reader of notes joins it: a
    // list keeping "057" is on note 57, and is named so. A piece not yet
    // invoiced is tested on the column itself, not on COALESCE(...) = 0:
    // the planner knows how many pieces carry no invoice, but reckons a
    // function of the column equal to a value for one piece in two hundred,
    // and would then look up the note's head once per piece by a full read
    // of its index.
    // Each piece's notes go with the work order its own code names: of one
    // kept under both spellings, each names its own.
    const QString dispo = chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    QString sql = u"SELECT %4, %3 FROM KQ02_PEZZE "
                  "LEFT JOIN KQ01_SCHEDE ON %5 "
                  "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02%2"
                  "WHERE %1 AND KQ02_NUM_PACKL_KQ04 > 0 "
                  "AND KQ16_DATA < ? AND KQ02_DATA_LAV < ? AND (KQ02_FATNUM = 0 OR KQ02_FATNUM IS NULL)"_s.arg(
                      condizioneDispo.arg(u"KQ02_COD_NUMERO_KQ01"_s), giunteTestaDellaBolla(d), numero, dispo,
                      stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    // Whole days: a note or a work date on the day counts whatever its time.
    Params p = params;
    p << fineGiorno(data) << fineGiorno(data);
    if (!scelta.trimmed().isEmpty()) {
        const auto grado = regional::parseAmount(scelta.trimmed());
        if (!grado)
            return QHash<QString, QString>();
        sql += u" AND COALESCE(KQ02_SCELTA, 0) <> ?"_s;
        p << *grado;
    }
    // The note's number as a number is a function of a grouping column: it is
    // tested once per work order and note, not once per piece.
    sql += u" GROUP BY %2, KQ04_N_BOLLA HAVING %1 > 0 ORDER BY %2, %1"_s.arg(numero, dispo);
    Query q(conn);
    if (!q.exec(sql, p))
        return std::nullopt;
    QHash<QString, QStringList> bolle;
    while (q.next()) {
        // Pieces stored under both spellings of the work order's number, and
        // lists keeping the note's number as "23" and "023", name the note
        // once.
        QStringList &l = bolle[codiceDellaChiave(testoComeSalvato(q.value(0)))];
        if (const QString n = NullInTesto(NullInValuta(q.value(1))); !l.contains(n))
            l << n;
    }
    // A failure met at a note ends the walk as the last one does: the notes
    // after it would read as invoiced.
    if (letturaInterrotta(q))
        return std::nullopt;
    QHash<QString, QString> esito;
    for (auto it = bolle.cbegin(); it != bolle.cend(); ++it)
        esito.insert(it.key(), it.value().join(u"; "_s));
    return esito;
}

namespace {

// A list of work orders as conditions of a few hundred numbers each ("%1 IN
// (?, ...)"), so that one statement never carries thousands of values.
template <typename Valore, typename Leggi>
std::optional<QHash<QString, Valore>> datiDispoALotti(const QStringList &dispo, Leggi leggi)
{
    constexpr qsizetype lotto = 400;
    QHash<QString, Valore> esito;
    for (qsizetype da = 0; da < dispo.size(); da += lotto) {
        Params valori;
        QStringList segni;
        // Each work order as typed and with the one blank after it an
        // importer leaves; the rows are keyed by the number without it.
        for (const QString &d : dispo.mid(da, lotto)) {
            segni << u"?, ?"_s;
            valori << DbValue(d.trimmed()) << DbValue(d.trimmed() + u' ');
        }
        const auto parte = leggi(u"%1 IN ("_s + segni.join(u", "_s) + u")"_s, valori);
        if (!parte)
            return std::nullopt;
        esito.insert(*parte);
    }
    return esito;
}

} // namespace

std::optional<QHash<QString, ContaProve>> LeggiProveDispo(const QStringList &dispo, int saltaPrimo,
                                                          const QString &connection)
{
    return datiDispoALotti<ContaProve>(dispo, [&](const QString &cond, const Params &valori) {
        return LeggiProveDispo(cond, valori, saltaPrimo, connection);
    });
}

std::optional<QHash<QString, QString>> BolleDaFatturareDispo(const QStringList &dispo, QDate data,
                                                             const QString &scelta, const QString &connection)
{
    return datiDispoALotti<QString>(dispo, [&](const QString &cond, const Params &valori) {
        return BolleDaFatturareDispo(cond, valori, data, scelta, connection);
    });
}

QString BolleDaFatturare(const QString &dispo, QDate data, const QString &scelta, const QString &connection)
{
    const QString chiave = dispo.trimmed();
    const auto tutte = BolleDaFatturareDispo(u"%1 IN (?, ?)"_s, {chiave, chiave + u' '}, data, scelta, connection);
    return tutte ? valoreDellaDispo(*tutte, dispo) : QString();
}

std::optional<DifettoFrequente> difettoPiuFrequente(const QString &connection, const DbValue &numeroPezza,
                                                    QString *errore)
{
    if (!haNumeroGlobale(numeroPezza))
        return DifettoFrequente();
    Query q(connessione(connection));
    // One code however its rows store it: "012 " with the blank an importer
    // leaves, or in small letters, is one code with "012". The function is
    // over the piece's own rows, found by the index on the global number.
    if (!q.exec(u"SELECT MIN(TRIM(KQ03_DIFETTO_KQ08)), COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? "
                "GROUP BY UPPER(TRIM(KQ03_DIFETTO_KQ08)) "
                "ORDER BY COUNT(*) DESC, UPPER(TRIM(KQ03_DIFETTO_KQ08)) NULLS LAST"_s,
                // Whole, not as a 32-bit number: a piece numbered past that
                // range would take the defects of the cuts numbered 0.
                {(long long)NullInValuta(numeroPezza).toInteger(Rounding::HalfEven)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return DifettoFrequente();
    return DifettoFrequente{NullInTesto(q.value(0)), NullInIntero(q.value(1))};
}

} // namespace tz
