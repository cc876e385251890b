#include "billing/scadenze.h"

#include "core/convert.h"
#include "core/frmselezionadata.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/giorni.h"
#include "platform/db/schema.h"
#include "platform/regional.h"

#include <QRegularExpression>

#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kScadenzeFrom =
    u" FROM ((EF01_SCADENZE LEFT JOIN EF04_SCADNOTE ON EF04_DITTA_CG18 = EF01_DITTA_CG18"
    " AND EF04_NUMREG_CO99 = EF01_NUMREG_CO99 AND EF04_RIGACONT_EF01 = EF01_RIGACONT_CG42"
    " AND EF04_PROGEC_EF01 = EF01_PROGEC_EC01 AND EF04_PROGEFF_EF01 = EF01_PROGEFF)"
    // The customer of the due date's own company: the package keeps one
    // customer row per company, and another company's row of the same code
    // would list each due date (and add its amount) once more, under a name
    // that may not be this customer's.
    " LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = EF01_CLIFOR_CG44 AND CG44_TIPOCF = EF01_TIPOCF_CG44"
    " AND CG44_DITTA_CG18 = EF01_DITTA_CG18)"
    " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
    " LEFT JOIN CG62_CONDPAGDES ON CG62_CODPAG = EF01_CODPAG_CG62"_s;

QueryScadenze scadenzeCondizioni(const FiltroScadenze &f)
{
    QueryScadenze q;
    q.sql = u" WHERE EF01_CLIFOR_CG44 BETWEEN ? AND ? AND EF01_DITTA_CG18 = ? AND EF01_TIPOCF_CG44 = 0"
            " AND COALESCE(EF01_DATADOC, ?) >= ? AND COALESCE(EF01_DATADOC, ?) < ?"_s;
    // Whole days: a document dated on the last day counts whatever its time.
    q.params = {valoreNumericoScadenze(f.daCliente), valoreNumericoScadenze(f.aCliente), f.ditta,
                DbValue(QDate(2000, 1, 1)), inizioGiorno(f.daData), DbValue(QDate(2000, 1, 1)),
                fineGiorno(f.aData)};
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
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const QString cifre = m.captured(0).trimmed();
    const long long n = cifre.toLongLong(&ok);
    if (ok)
        return n;
    // More digits than a number holds: the bound is the largest one of its
    // sign, not 0, which would turn "to the last customer" into none.
    return cifre.startsWith(u'-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

QueryScadenze queryScadenze(const Dialect &d, const FiltroScadenze &f, bool perStampa)
{
    QueryScadenze q = scadenzeCondizioni(f);
    // Null first in every key on both engines: a due date without a name, a
    // due day or a document number leads its order, where one engine put it
    // last. The print heads and totals each name as written, while the name
    // sorts without letter case: the name as written follows it, so two
    // names differing only in their letters do not interleave by due date;
    // the customer's code follows, so two customers of one name each keep
    // their rows together under a heading and a total of their own.
    const QString nome = u"CG16_RAGSOANAG NULLS FIRST, "_s;
    const QString nomeStampa = nome + d.exactSortKey(u"CG16_RAGSOANAG"_s) + u", EF01_CLIFOR_CG44, "_s;
    QString ordine;
    switch (f.ordine) {
    case OrdineScadenze::Cliente:
        ordine = (perStampa ? nomeStampa : nome) + u"EF01_SCADE_S NULLS FIRST"_s;
        break;
    case OrdineScadenze::Scadenza:
        ordine = perStampa ? nomeStampa + u"EF01_SCADE_S NULLS FIRST"_s
                           : u"EF01_SCADE_S NULLS FIRST, CG16_RAGSOANAG NULLS FIRST"_s;
        break;
    case OrdineScadenze::NumDocumento:
        ordine = perStampa ? nomeStampa + u"EF01_NUMDOC NULLS FIRST"_s
                           : u"EF01_NUMDOC NULLS FIRST, CG16_RAGSOANAG NULLS FIRST"_s;
        break;
    }
    q.sql = u"SELECT CG16_RAGSOANAG, EF04_NOTEAMMIN, CG62_DESCPAG, EF01_SCADENZE.*"_s + kScadenzeFrom + q.sql +
            u" ORDER BY "_s + ordine;
    return q;
}

std::optional<Amount> totaleScadenze(const QString &conn, const FiltroScadenze &f, bool *senzaImporti)
{
    const QueryScadenze c = scadenzeCondizioni(f);
    Query q(conn);
    if (!q.exec(u"SELECT SUM(EF01_IMPEFF_S), COUNT(*)"_s + kScadenzeFrom + c.sql, c.params) || !q.next())
        return std::nullopt;
    if (senzaImporti)
        *senzaImporti = q.value(0).isNull() && NullInIntero(q.value(1)) > 0;
    return NullInValuta(q.value(0));
}

QString formatoTotaleScadenze(Amount totale)
{
    // Through a double a total such as 1,005 lies just below its half and
    // showed a cent less than the printed list.
    return regional::formatFixed(totale, 2, true, Rounding::HalfAwayFromZero);
}

std::optional<QString> leggiNotaScadenza(const QString &conn, const ChiaveScadenza &k, QString *errore)
{
    Query q(conn);
    if (!q.exec(u"SELECT EF04_NOTEAMMIN FROM EF04_SCADNOTE"_s + kScadenzeChiave, scadenzeParamsChiave(k))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return NullInTesto(q.value(0)).trimmed();
}

QString notaPagato(QDate giorno)
{
    return u"PAGATO il "_s + giorno.toString(u"dd/MM/yyyy"_s);
}

EsitoNota salvaNotaScadenza(const QString &conn, const ChiaveScadenza &k, const QString &nota,
                            const QString &letta)
{
    const QString testo = nota.trimmed();
    const int larghezza = scadenzeLarghezzaNota();
    if (testo.size() > larghezza)
        return {false, u"L'annotazione è lunga %1 caratteri: ne sono ammessi al massimo %2."_s.arg(testo.size())
                           .arg(larghezza), std::nullopt};
    Transaction t(conn);
    t.lockTable(u"EF04_SCADNOTE"_s);
    const Params chiave = scadenzeParamsChiave(k);
    // The stored note and whether there is one, in one read: a note that
    // cannot be read is no note of another workstation's, nor none at all.
    std::optional<Query> riga =
        t.select(u"SELECT EF04_NOTEAMMIN FROM EF04_SCADNOTE"_s + kScadenzeChiave, chiave);
    const bool esiste = riga && riga->next();
    if (!riga || !t.ok()) {
        const QString errore = t.lastError();
        t.rollback();
        return {false, u"Annotazione non registrata: lettura dell'annotazione non riuscita: "_s + errore,
                std::nullopt};
    }
    const QString ora = esiste ? NullInTesto(riga->value(0)).trimmed() : QString();
    riga.reset();
    if (ora != letta.trimmed() && ora != testo) {
        t.rollback();
        return {false,
                u"Un'altra postazione ha cambiato l'annotazione in \"%1\" dopo che è stata letta: premere di "
                "nuovo \"OK, Registra\" per sostituirla con quella scritta, o \"annulla\" per lasciarla."_s.arg(ora),
                ora};
    }
    if (esiste)
        t.exec(u"UPDATE EF04_SCADNOTE SET EF04_NOTEAMMIN = ?"_s + kScadenzeChiave, Params{testo} + chiave);
    else
        t.exec(u"INSERT INTO EF04_SCADNOTE (EF04_DITTA_CG18, EF04_NUMREG_CO99, EF04_RIGACONT_EF01,"
               " EF04_PROGEC_EF01, EF04_PROGEFF_EF01, EF04_NOTEAMMIN) VALUES (?, ?, ?, ?, ?, ?)"_s,
               chiave + Params{testo});
    if (!t.commit())
        return {false, u"Annotazione non registrata: "_s + t.lastError(), std::nullopt};
    return {true, {}, std::nullopt};
}

std::optional<QString> nomeClienteScadenze(const QString &conn, int ditta, const QString &testo)
{
    const int32_t codice = NullInIntero(DbValue(testo.trimmed()));
    Query q(conn);
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
                " WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {ditta, codice}))
        return std::nullopt;
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

int annoDocumentoScadenza(const QString &dataDoc)
{
    const std::optional<QDate> d = CalendarioData::data(dataDoc.trimmed());
    return d ? d->year() : 1900;
}

namespace {

// Number and year of the document as bound values: the year as the range
// of its days, so the same condition serves both engines.
Params scadenzeParamsDocumento(const QString &numeroDoc, const QString &dataDoc, bool importo)
{
    const int anno = annoDocumentoScadenza(dataDoc);
    const long long numero = valoreNumericoScadenze(numeroDoc);
    return {importo ? DbValue(Amount(numero)) : DbValue(numero), DbValue(QDate(anno, 1, 1)),
            DbValue(QDate(anno + 1, 1, 1))};
}

} // namespace

RichiestaRicerca richiestaRigheDocumento(int ditta, const QString &numeroDoc, const QString &dataDoc)
{
    RichiestaRicerca r;
    r.pCaption = u"Elenco Righe in Fattura"_s;
    r.pSelect = u"DO11_DATADOC AS \"Data\", DO11_NUMDOC AS \"Numero\", DO30_Descart AS \"Descrizione\","
                " DO30_UM1 AS \"Um\", DO30_QTA1 AS \"Qta\", DO30_PREZZO1 AS \"PrezzoUni\","
                " DO30_QTA1 * DO30_PREZZO1 AS \"Importo\", DO30_CODART_MG66 AS \"CodiceArticolo\", DO30_PROGRIGA"
                " FROM DO11_DOCTESTATA LEFT JOIN DO30_DOCCORPO ON DO11_DITTA_CG18 = DO30_DITTA_CG18"
                " AND DO11_NUMREG_CO99 = DO30_NUMREG_CO99"_s;
    r.pWhere = u"DO11_NUMDOC = ? AND DO11_DATADOC >= ? AND DO11_DATADOC < ?"_s;
    r.pParametri = scadenzeParamsDocumento(numeroDoc, dataDoc, false);
    r.pOrder = u"DO30_PROGRIGA"_s;
    r.pCodDitta = int16_t(ditta);
    r.pCampoRitorno = u"DO30_PROGRIGA"_s;
    return r;
}

RichiestaRicerca richiestaPezzeFatturate(int ditta, const QString &numeroDoc, const QString &dataDoc)
{
    RichiestaRicerca r;
    r.pCaption = u"Elenco Pezze Fatturate"_s;
    // A work order kept under both spellings is two: each piece is listed
    // once, with its own.
    r.pSelect = u"KQ02_PEZZE.*, KQ01_SCHEDE.* FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    r.pWhere = u"KQ02_FATNUM = ? AND KQ02_FATDAT >= ? AND KQ02_FATDAT < ?"_s;
    r.pParametri = scadenzeParamsDocumento(numeroDoc, dataDoc, true);
    r.pOrder = u"KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA"_s;
    r.pCodDitta = int16_t(ditta);
    r.pCampoRitorno = u"KQ02_NUM_PEZZA"_s;
    return r;
}

} // namespace tz
