/*
 * Finds customers and suppliers in the accounting tables, through the search form or by code, and
 * works out the price of a processing for a customer. The search form gives back a code alone; the
 * full record takes a second read with that code. Prices come from the work order first and from
 * the customer's price list after it. The readings by code and of prices run on the main
 * connection, while the customer name can be read on another one.
 */
#include "clifor.h"

#include "convert.h"
#include "dialoghicomuni.h"
#include "formattazione.h"
#include "frmztricerca.h"
#include "globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "settings.h"
#include "sqlzt.h"

#include <QSqlError>

#include <cmath>
#include <limits>

namespace tz {

namespace {

// The customer-or-supplier condition of a mode; empty for a mode that has none.
QString condizioneModo(const QString &modo, bool conTutti)
{
    // Mode "A" adds a condition just for the search form. LeggiCliFor passes false, so there "A"
    // puts no limit on the type, like a mode not listed here.
    if (conTutti && modo == u"A")
        return QStringLiteral("CG44_TIPOCF = 0");
    if (modo == u"C")
        return QStringLiteral("CG44_TIPOCF = 0 AND CG44_CLIFOR < 70000");
    if (modo == u"D")
        return QStringLiteral("CG44_TIPOCF = 0 AND CG44_CLIFOR > 70000");
    if (modo == u"F")
        return QStringLiteral("CG44_TIPOCF = 1");
    return {};
}

// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value that is not finite or
// does not fit in 32 bits gives 0.
int32_t arrotondaLong(double v)
{
    const double r = roundDecimal(v, 0, Rounding::HalfEven);
    // The check has to come before the cast: converting a double outside the range of int32_t is
    // undefined in C++.
    if (!std::isfinite(r) || r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return 0;
    return int32_t(r);
}

const QString kNessunDatabase = QStringLiteral("nessun database indicato nelle impostazioni");

// The failure met while walking the rows (SQLite reports some errors at the
// step that meets them); empty when there was none.
QString erroreLettura(Query &q)
{
    // next() returns false both at the end of the rows and on an error, so callers ask here which
    // of the two it was.
    const QSqlError e = q.raw().lastError();
    return e.type() == QSqlError::NoError ? QString() : e.text();
}

// With trovata false the read went well but gave no price; a failed read is std::nullopt instead.
struct RigaPrezzo {
    bool trovata = false;
    Amount prezzo;
};

// The first row of a "code, price" query: found only when its code, without
// the blanks around it, is the processing's, letter case aside, as the
// database compared it (the queries take the codes as given and with the
// one blank an importer leaves after them, through the index, as the mill's
// database has always compared them padded): a processing typed in small
// letters on the work order is still the one of the price list. std::nullopt
// with `errore` when the read fails.
std::optional<RigaPrezzo> leggiPrezzo(const QString &sql, const Params &params, const QString &codice,
                                      QString &errore)
{
    const QString &conn = mainConnection();
    if (conn.isEmpty()) {
        errore = kNessunDatabase;
        return std::nullopt;
    }
    Query q(conn);
    if (!q.exec(sql, params)) {
        errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        errore = erroreLettura(q);
        if (!errore.isEmpty())
            return std::nullopt;
        return RigaPrezzo{};
    }
    // One row is looked at. If its code differs, the answer is "not found" and later rows are not
    // tried.
    if (NullInTesto(q.value(0)).compare(codice, Qt::CaseInsensitive) != 0)
        return RigaPrezzo{};
    return RigaPrezzo{true, NullInValuta(q.value(1))};
}

} // namespace

DatiCliFor CercaCliFor(int16_t codDitta, const QString &modo, const QString &codiceDigitato,
                       const QString &pModoEscl)
{
    Q_UNUSED(codiceDigitato);
    RichiestaRicerca r;
    {
        // The block ends the life of the Clessidra object before the search form opens below.
        Clessidra clessidra;
        const bool seconda = LeggiIni(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Dorva")) == u"P";
        r.pSelect = QStringLiteral("CG44_CLIFOR AS Codice, CG16_RAGSOANAG AS RagioneSociale, ")
                    + (seconda ? QStringLiteral("CG16_RAGSOANAG2 AS RagioneSociale2, ") : QString())
                    + QStringLiteral("CG16_INDIRIZZO AS Indirizzo, CG16_CAP AS Cap, CG16_CITTA AS Citta, "
                                     "CG16_ANAGGEN.*, CG44_CLIFOR.* "
                                     "FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16");
        // The condition is made of fixed literals; the company code is the one value bound,
        // matching the single placeholder in pWhere.
        const QString tipo = condizioneModo(modo, true);
        // Only active customers and suppliers of the company are offered.
        r.pWhere = (tipo.isEmpty() ? QString() : tipo + QStringLiteral(" AND "))
                   + QStringLiteral("CG44_DITTA_CG18 = ? AND CG44_FLGATTIVO = 1");
        r.pParametri = {DbValue(int(codDitta))};
    }
    const bool clienti = modo == u"A" || modo == u"C" || modo == u"D";
    r.pCaption = clienti ? QStringLiteral("Trova CLIENTE") : QStringLiteral("Trova FORNITORE");
    r.pOrder = QStringLiteral("Codice");
    r.pCodDitta = codDitta;
    r.pCampoRitorno = QStringLiteral("Codice");
    r.pModoEscl = pModoEscl;
    r.campi = {
        {QStringLiteral("CG16_RAGSOANAG"), QStringLiteral("RagioneSociale"), QStringLiteral("String")},
        {QStringLiteral("CG44_CLIFOR"), QStringLiteral("Codice"), QStringLiteral("String")},
        {QStringLiteral("CG16_CITTA"), QStringLiteral("Citta"), QStringLiteral("String")},
    };
    const QString scelto = frmZTricerca::Apri(r);
    DatiCliFor d;
    // The form returns text. Its leading number is taken, and one too large for the code becomes 0
    // through arrotondaLong.
    d.Codice = arrotondaLong(regional::leadingNumber(scelto));
    return d;
}

// When Trovato is false, errore tells the cases apart: empty means that no row matched, a text
// means that the read failed. It is cleared at the start so that an earlier message cannot be
// taken for this one.
DatiCliFor LeggiCliFor(int16_t codDitta, const QString &modo, int32_t codice, QString *errore)
{
    Clessidra clessidra;
    DatiCliFor d;
    if (errore)
        errore->clear();
    const QString &conn = mainConnection();
    if (conn.isEmpty()) {
        if (errore)
            *errore = kNessunDatabase;
        return d;
    }
    const QString tipo = condizioneModo(modo, false);
    // The joins are LEFT so that a customer without a registry row or payment terms is still
    // found, with those columns null. Unlike the search form, the query takes inactive records
    // too, and Attivo reports their state.
    const QString sql =
        QStringLiteral("SELECT CG16_ANAGGEN.*, CG44_CLIFOR.*, CG62_CONDPAGDES.* FROM CG44_CLIFOR "
                       "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                       "LEFT JOIN CG62_CONDPAGDES ON CG62_CODPAG = CG44_CODPAG_CG62 WHERE ")
        + (tipo.isEmpty() ? QString() : tipo + QStringLiteral(" AND "))
        + QStringLiteral("CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?");
    Query q(conn);
    if (!q.exec(sql, {DbValue(int(codDitta)), DbValue(codice)})) {
        if (errore)
            *errore = q.lastError();
        return d;
    }
    if (!q.next()) {
        if (errore)
            *errore = erroreLettura(q); // empty: there is no such customer
        return d;
    }
    // Columns are read by name because the query selects whole tables, where positions would shift
    // with any added column.
    auto testo = [&q](const char *col) { return NullInTesto(q.value(QString::fromLatin1(col))); };
    d.Trovato = true;
    d.Attivo = NullInIntero(q.value(QStringLiteral("CG44_FLGATTIVO"))) == 1;
    d.CodiceAnagrafica = NullInIntero(q.value(QStringLiteral("CG16_CODICE")));
    d.RagioneSociale = testo("CG16_RAGSOANAG");
    d.Indirizzo = testo("CG16_INDIRIZZO");
    d.Cap = testo("CG16_CAP");
    d.Citta = testo("CG16_CITTA");
    d.Provincia = testo("CG16_PROV");
    d.PartitaIva = testo("CG16_PARTIVA");
    d.CodiceFiscale = testo("CG16_CODFISCALE");
    d.Telefono = testo("CG16_TEL1NUM");
    d.Fax = testo("CG16_FAXNUM");
    d.CodicePagamento = testo("CG44_CODPAG_CG62");
    d.DescrizionePagamento = testo("CG62_DESCPAG");
    d.CodiceCliFor = NullInIntero(q.value(QStringLiteral("CG44_CLIFOR")));
    d.Codice = d.CodiceCliFor;
    return d;
}

// The name comes through an inner join, so a customer without a registry row gives std::nullopt,
// just like an unknown code. A name that is present but blank still gives a value.
std::optional<QString> ragioneSocialeCliente(const QString &connection, int16_t codDitta, const QString &cliente,
                                             QString *errore)
{
    if (errore)
        errore->clear();
    bool numerico = false;
    // Blanks around the code are dropped, so " 123 " looks up 123. Text that is not a whole
    // number, such as "12a", looks up code 0.
    const qlonglong codice = cliente.trimmed().toLongLong(&numerico);
    Query q(connectionOrMain(connection));
    if (!q.exec(QStringLiteral("SELECT CG16_RAGSOANAG FROM CG44_CLIFOR JOIN CG16_ANAGGEN ON CG16_CODICE = "
                               "CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"),
                {DbValue(int(codDitta)), DbValue(numerico ? codice : 0LL)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return NullInTesto(q.value(0));
}

// std::nullopt means that a read failed, with the reason in errore. A processing without a price
// is not a failure: it gives a default Amount and a warning in the invoicing log. errore is
// written on failure alone, so a text already in it survives a successful call.
std::optional<Amount> PrezzoLavorazione(const QString &codiceDispo, int32_t codiceCliente,
                                        const QString &codiceLavorazione, QString *errore)
{
    const auto fallita = [&](const QString &e) -> std::optional<Amount> {
        if (errore)
            *errore = QStringLiteral("lettura del prezzo della lavorazione %1 per il cliente cod.%2 non riuscita: %3")
                          .arg(codiceLavorazione, QString::number(codiceCliente), e);
        return std::nullopt;
    };
    const QString dispo = trimBlanks(codiceDispo);
    // Without a work order the search starts from the customer's price list.
    if (!dispo.isEmpty()) {
        QString e;
        const std::optional<RigaPrezzo> r =
            leggiPrezzo(QStringLiteral("SELECT KQ05_COD_APROVA, KQ05_PREZZO FROM KQ05_PROVE "
                                       "WHERE KQ05_CODNUMERO_KQ02 IN (?, ?) AND KQ05_COD_APROVA IN (?, ?)"),
                        {dispo, dispo + u' ', codiceLavorazione, codiceLavorazione + u' '}, codiceLavorazione, e);
        // A failed read stops here: going on to the price list could charge the general price
        // where the work order has its own.
        if (!r)
            return fallita(e);
        // The test is on the row being found, not on the amount, so a price of zero on the work
        // order also wins over the price list.
        if (r->trovata)
            return r->prezzo;
    }
    QString e;
    const std::optional<RigaPrezzo> r =
        leggiPrezzo(QStringLiteral("SELECT KQ14_CODLAV, KQ14_PREZZO FROM KQ14_LAVORAZIONI "
                                   "WHERE KQ14_CODICE IN (?, ?) AND KQ14_CODLAV IN (?, ?)"),
                    codiceComeSalvato(ZeriSinistra(codiceCliente, 7)) + Params{codiceLavorazione, codiceLavorazione + u' '},
                    codiceLavorazione, e);
    if (!r)
        return fallita(e);
    if (!r->trovata) {
        // The warning is added to the log's existing text, one line ending with CR LF, so warnings
        // for several processings pile up in call order.
        LogFatturazione += QStringLiteral("ATTENZIONE La lavorazione ") + codiceLavorazione
                           + QStringLiteral(" non è quotata per il cliente cod.") + QString::number(codiceCliente)
                           + QStringLiteral("\r\n");
        return Amount();
    }
    return r->prezzo;
}

} // namespace tz
