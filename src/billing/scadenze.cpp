#include "billing/scadenze.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QLocale>
#include <QRegularExpression>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kScadenzeFrom =
    u" FROM ((EF01_SCADENZE LEFT JOIN EF04_SCADNOTE ON EF04_DITTA_CG18 = EF01_DITTA_CG18"
    " AND EF04_NUMREG_CO99 = EF01_NUMREG_CO99 AND EF04_RIGACONT_EF01 = EF01_RIGACONT_CG42"
    " AND EF04_PROGEC_EF01 = EF01_PROGEC_EC01 AND EF04_PROGEFF_EF01 = EF01_PROGEFF)"
    " LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = EF01_CLIFOR_CG44 AND CG44_TIPOCF = EF01_TIPOCF_CG44)"
    " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
    " LEFT JOIN CG62_CONDPAGDES ON CG62_CODPAG = EF01_CODPAG_CG62"_s;

QueryScadenze scadenzeCondizioni(const FiltroScadenze &f)
{
    QueryScadenze q;
    q.sql = u" WHERE EF01_CLIFOR_CG44 BETWEEN ? AND ? AND EF01_DITTA_CG18 = ? AND EF01_TIPOCF_CG44 = 0"
            " AND COALESCE(EF01_DATADOC, ?) BETWEEN ? AND ?"_s;
    q.params = {valoreNumericoScadenze(f.daCliente), valoreNumericoScadenze(f.aCliente), f.ditta,
                DbValue(QDate(2000, 1, 1)), DbValue(f.daData), DbValue(f.aData)};
    if (f.stato == StatoScadenze::Aperte)
        q.sql += u" AND COALESCE(EF04_NOTEAMMIN, '') NOT LIKE 'PAGATO%'"_s;
    else if (f.stato == StatoScadenze::Chiuse)
        q.sql += u" AND COALESCE(EF04_NOTEAMMIN, '') LIKE 'PAGATO%'"_s;
    return q;
}

int scadenzeLarghezzaNota()
{
    const TableDef *t = SchemaRegistry::instance().table(u"EF04_SCADNOTE"_s);
    const ColumnDef *c = t ? t->column(u"EF04_NOTEAMMIN"_s) : nullptr;
    return c ? c->width : 255;
}

const QString kScadenzeChiave = u" WHERE EF04_DITTA_CG18 = ? AND EF04_NUMREG_CO99 = ? AND EF04_RIGACONT_EF01 = ?"
                                " AND EF04_PROGEC_EF01 = ? AND EF04_PROGEFF_EF01 = ?"_s;

Params scadenzeParamsChiave(const ChiaveScadenza &k)
{
    return {k[0], k[1], k[2], k[3], k[4]};
}

} // namespace

long long valoreNumericoScadenze(const QString &testo)
{
    static const QRegularExpression re(u"^\\s*[-+]?\\d+"_s);
    const QRegularExpressionMatch m = re.match(testo);
    return m.hasMatch() ? m.captured(0).trimmed().toLongLong() : 0;
}

QueryScadenze queryScadenze(const FiltroScadenze &f, bool perStampa)
{
    QueryScadenze q = scadenzeCondizioni(f);
    QString ordine;
    switch (f.ordine) {
    case OrdineScadenze::Cliente:
        ordine = u"CG16_RAGSOANAG, EF01_SCADE_S"_s;
        break;
    case OrdineScadenze::Scadenza:
        ordine = perStampa ? u"CG16_RAGSOANAG, EF01_SCADE_S"_s : u"EF01_SCADE_S, CG16_RAGSOANAG"_s;
        break;
    case OrdineScadenze::NumDocumento:
        ordine = perStampa ? u"CG16_RAGSOANAG, EF01_NUMDOC"_s : u"EF01_NUMDOC, CG16_RAGSOANAG"_s;
        break;
    }
    q.sql = u"SELECT CG16_RAGSOANAG, EF04_NOTEAMMIN, CG62_DESCPAG, EF01_SCADENZE.*"_s + kScadenzeFrom + q.sql +
            u" ORDER BY "_s + ordine;
    return q;
}

std::optional<double> totaleScadenze(const QString &conn, const FiltroScadenze &f)
{
    const QueryScadenze c = scadenzeCondizioni(f);
    Query q(conn);
    if (!q.exec(u"SELECT SUM(EF01_IMPEFF_S)"_s + kScadenzeFrom + c.sql, c.params) || !q.next())
        return std::nullopt;
    return NullInValuta(q.value(0)).toDouble();
}

QString formatoTotaleScadenze(double totale)
{
    return QLocale(QLocale::Italian).toString(totale, 'f', 2);
}

std::optional<QString> leggiNotaScadenza(const QString &conn, const ChiaveScadenza &k)
{
    Query q(conn);
    if (!q.exec(u"SELECT EF04_NOTEAMMIN FROM EF04_SCADNOTE"_s + kScadenzeChiave, scadenzeParamsChiave(k)) ||
        !q.next())
        return std::nullopt;
    return NullInTesto(q.value(0)).trimmed();
}

QString notaPagato(QDate giorno)
{
    return u"PAGATO il "_s + giorno.toString(u"dd/MM/yyyy"_s);
}

EsitoNota salvaNotaScadenza(const QString &conn, const ChiaveScadenza &k, const QString &nota)
{
    const QString testo = nota.trimmed();
    const int larghezza = scadenzeLarghezzaNota();
    if (testo.size() > larghezza)
        return {false, u"L'annotazione è lunga %1 caratteri: ne sono ammessi al massimo %2."_s.arg(testo.size())
                           .arg(larghezza)};
    Transaction t(conn);
    t.lockTable(u"EF04_SCADNOTE"_s);
    const Params chiave = scadenzeParamsChiave(k);
    const std::optional<DbValue> n = t.scalar(u"SELECT COUNT(*) FROM EF04_SCADNOTE"_s + kScadenzeChiave, chiave);
    if (n && !n->isNull() && NullInLong(*n) > 0) {
        t.exec(u"UPDATE EF04_SCADNOTE SET EF04_NOTEAMMIN = ?"_s + kScadenzeChiave, Params{testo} + chiave);
    } else if (!n) {
        t.fail(u"lettura dell'annotazione non riuscita"_s);
    } else {
        t.exec(u"INSERT INTO EF04_SCADNOTE (EF04_DITTA_CG18, EF04_NUMREG_CO99, EF04_RIGACONT_EF01,"
               " EF04_PROGEC_EF01, EF04_PROGEFF_EF01, EF04_NOTEAMMIN) VALUES (?, ?, ?, ?, ?, ?)"_s,
               chiave + Params{testo});
    }
    if (!t.commit())
        return {false, u"Annotazione non registrata: "_s + t.lastError()};
    return {true, {}};
}

} // namespace tz
