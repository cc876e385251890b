#include "datidispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "criterinorma.h"
#include "platform/db/database.h"
#include "platform/canvas/canvas.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "scelta.h"
#include "sqlnumeri.h"

#include <QHash>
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

Amount MetriDispo(const QString &dispo, const QString &chiave, const QString &connection)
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
        return {};
    const Figura &f = *it;
    const QString conn = connessione(connection);
    QString sql;
    Params params{dispo.trimmed()};
    if (f.difetti) {
        sql = u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI "
              "INNER JOIN KQ02_PEZZE ON KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = KQ02_COD_PROG "
              "INNER JOIN KQ08_TABDIFETTI ON KQ08_CodDif = KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF "
              "WHERE KQ02_COD_NUMERO_KQ01 = ? AND %1 AND KQ08_NATURA = ?"_s.arg(f.condizione);
        params << f.natura;
    } else if (f.consegnate) {
        sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE "
              "INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
              "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_NUM_PACKL_KQ04 > 0 AND %1 > 0 AND %2"_s.arg(
                  testoComeNumero(Database::dialect(conn), u"KQ04_N_BOLLA"_s), f.condizione);
    } else {
        sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND %1"_s.arg(
            f.condizione);
    }
    return NullInValuta(Ritorno(sql, params, conn));
}

QString PuntiPerBagno(const QString &dispo, const QString &connection)
{
    const QString conn = connessione(connection);
    Query q(conn);
    if (!q.exec(u"SELECT KQ02_BAGNO, SUM(%1) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                "GROUP BY KQ02_BAGNO ORDER BY KQ02_BAGNO"_s.arg(testoComeNumero(Database::dialect(conn), u"KQ02_LAVOR"_s)),
                {dispo.trimmed()}))
        return {};
    QString out;
    while (q.next())
        out += u"b."_s + NullInTesto(q.value(0)) + u": "_s + regional::numberText(NullInValuta(q.value(1)))
               + u"; "_s;
    return out;
}

namespace {

constexpr int kDatiDispoLotto = 400;

// "?, ?, ..." and the trimmed numbers of one batch.
QString datiDispoSegnaposti(const QStringList &lotto, Params &valori)
{
    QStringList segni;
    for (const QString &d : lotto) {
        segni << u"?"_s;
        valori << DbValue(d.trimmed());
    }
    return segni.join(u", "_s);
}

} // namespace

std::optional<QHash<QString, ContaProve>> LeggiProveDispo(const QStringList &dispo, int saltaPrimo,
                                                         const QString &connection)
{
    QHash<QString, ContaProve> esito;
    const int primo = saltaPrimo != 0 ? 2 : 1;
    for (qsizetype da = 0; da < dispo.size(); da += kDatiDispoLotto) {
        Params valori;
        const QString in = datiDispoSegnaposti(dispo.mid(da, kDatiDispoLotto), valori);
        Query q(connessione(connection));
        if (!q.exec(u"SELECT * FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 IN (%1)"_s.arg(in), valori))
            return std::nullopt;
        while (q.next()) {
            const QString chiave = NullInTesto(q.value(u"KQ17_COD_NUM_KQ01"_s));
            if (esito.contains(chiave))
                continue; // the first row of a work order counts
            auto pieno = [&](const QString &colonna) {
                const int i = q.indexOf(colonna);
                return i >= 0 && !NullInTesto(q.value(i)).isEmpty();
            };
            auto conta = [&](const QString &prova) {
                int32_t n = 0;
                for (int passo = primo; passo <= 5; ++passo)
                    if (pieno(prova + QString::number(passo)))
                        ++n;
                return n;
            };
            ContaProve c;
            c.lavaggio = conta(u"KQ17_LAVAGGIOT"_s);
            c.stiro = conta(u"KQ17_STIROT"_s);
            c.hoffman = conta(u"KQ17_HOFFMANT"_s);
            c.spray = conta(u"KQ17_SPRAY"_s);
            c.sfregamento = conta(u"KQ17_SFREGS"_s);
            c.solidita = conta(u"KQ17_SOLIDITA"_s);
            for (int passo = primo; passo <= 5; ++passo)
                if (pieno(u"KQ17_SECCOT"_s + QString::number(passo)) || pieno(u"KQ17_SECCOC"_s + QString::number(passo)))
                    ++c.secco;
            c.totale = c.lavaggio + c.stiro + c.hoffman + c.spray + c.sfregamento + c.solidita + c.secco;
            esito.insert(chiave, c);
        }
    }
    return esito;
}

ContaProve LeggiProve(const QString &dispo, int saltaPrimo, const QString &connection)
{
    const auto tutte = LeggiProveDispo({dispo.trimmed()}, saltaPrimo, connection);
    return tutte ? tutte->value(dispo.trimmed()) : ContaProve{};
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
    if (!q.exec(u"SELECT * FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                "WHERE %1 = ? LIMIT 1"_s.arg(col->name),
                {chiave})
        || !q.next())
        return d;
    auto v = [&](const char *c) { return q.value(QLatin1String(c)); };
    d.trovata = true;
    d.numeroPezza = NullInIntero(v("KQ02_NUM_PEZZA"));
    d.dispo = NullInTesto(v("KQ01_COD_NUMERO_KQ02"));
    d.articolo = NullInTesto(v("KQ01_ARTICOLO"));
    d.metri = NullInValuta(v("KQ02_MT_LORDI")).toDouble();
    d.bagno = NullInTesto(v("KQ02_BAGNO"));
    d.scelta = NullInTesto(v("KQ02_SCELTA"));
    d.bonifico = regional::numberText(NullInValuta(v("KQ02_BONIFICO")));
    d.altezze = NullInTesto(v("KQ02_ALTEZZA_P")) + u" / "_s + NullInTesto(v("KQ02_alttotril"));
    d.pesoNetto = NullInTesto(v("KQ02_PESO_NETTO"));
    d.disegno = NullInTesto(v("KQ01_DISEGNO"));
    d.colore = NullInTesto(v("KQ01_COLORE"));
    d.composizione = NullInTesto(v("KQ01_COMPOSIZ"));
    // A work order still open is still being inspected.
    d.commento = NullInTesto(v("KQ02_COMMENTO"))
                 + (NullInTesto(v("KQ01_STATO")) == u"A"_s ? u" (CONTROLLO IN CORSO)"_s : u" (MERCE CONTROLLATA)"_s);
    return d;
}

ContaDifettiStampa StampaContaDifetti(Amount numeroPezza, int x, const QString &y, const QString &connection)
{
    ContaDifettiStampa s;
    const int top = int(std::lround(regional::parseNumber(y.trimmed()).value_or(regional::leadingNumber(y))));
    Query q(connessione(connection));
    if (!q.exec(u"SELECT KQ03_DIFETTO_KQ08, COUNT(KQ03_ID) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? "
                "GROUP BY KQ03_DIFETTO_KQ08 ORDER BY KQ03_DIFETTO_KQ08"_s,
                {numeroPezza}))
        return s;
    int n = 0;
    while (q.next()) {
        VoceContaDifetti v;
        v.testo = NullInTesto(q.value(0)) + u": "_s + NullInTesto(q.value(1));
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

QString ValoreNorma(const QString &scelta, const QString &codiceNorma, const QString &connection)
{
    const auto norma = caricaCriteriNorma(codiceNorma, connection);
    return norma ? notazioneScelta(scelta, *norma) : scelta;
}

std::optional<QHash<QString, QString>> BolleDaFatturareDispo(const QStringList &dispo, QDate data,
                                                            const QString &scelta, const QString &connection)
{
    QHash<QString, QString> esito;
    const QString conn = connessione(connection);
    const Dialect d = Database::dialect(conn);
    std::optional<Amount> grado;
    if (!scelta.trimmed().isEmpty()) {
        grado = regional::parseAmount(scelta.trimmed());
        if (!grado)
            return esito; // a grade that is no number: no note qualifies
    }
    const QString numero = testoComeNumero(d, u"KQ04_N_BOLLA"_s);
    for (qsizetype da = 0; da < dispo.size(); da += kDatiDispoLotto) {
        Params params{data, data};
        QString sql = u"SELECT KQ02_COD_NUMERO_KQ01, KQ04_N_BOLLA FROM KQ02_PEZZE "
                      "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                      "LEFT JOIN KQ16_BROGLIACCIO ON KQ04_N_BOLLA = KQ16_NUMERO AND KQ04_ANNO_B = KQ16_ANNO "
                      "WHERE KQ02_NUM_PACKL_KQ04 > 0 AND %1 > 0 "
                      "AND KQ16_DATA <= ? AND KQ02_DATA_LAV <= ? AND COALESCE(KQ02_FATNUM, 0) = 0"_s.arg(numero);
        if (grado) {
            sql += u" AND COALESCE(KQ02_SCELTA, 0) <> ?"_s;
            params << *grado;
        }
        sql += u" AND KQ02_COD_NUMERO_KQ01 IN (%1)"_s.arg(datiDispoSegnaposti(dispo.mid(da, kDatiDispoLotto), params));
        sql += u" GROUP BY KQ02_COD_NUMERO_KQ01, KQ04_N_BOLLA ORDER BY KQ02_COD_NUMERO_KQ01, MIN(%1)"_s.arg(numero);
        Query q(conn);
        if (!q.exec(sql, params))
            return std::nullopt;
        while (q.next()) {
            QString &bolle = esito[NullInTesto(q.value(0))];
            if (!bolle.isEmpty())
                bolle += u"; "_s;
            bolle += NullInTesto(q.value(1));
        }
    }
    return esito;
}

QString BolleDaFatturare(const QString &dispo, QDate data, const QString &scelta, const QString &connection)
{
    const auto tutte = BolleDaFatturareDispo({dispo.trimmed()}, data, scelta, connection);
    return tutte ? tutte->value(dispo.trimmed()) : QString();
}

} // namespace tz
