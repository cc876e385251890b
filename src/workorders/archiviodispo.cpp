#include "archiviodispo.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "logdispo.h"
#include "numerazionedispo.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "statodispo.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kAdNonEvase = u" AND (KQ01_STATO IS NULL OR (KQ01_STATO <> 'S' AND KQ01_STATO <> 'F'))"_s;

} // namespace

RigaSchedaDispo::RigaSchedaDispo(const Query &q)
{
    for (int i = 0; i < q.columnCount(); ++i)
        m_colonne.insert(q.columnName(i).toUpper(), q.value(i));
}

ArchivioDispo::ArchivioDispo(const QString &connection)
    : m_conn(connection)
{
}

std::optional<RigaSchedaDispo> ArchivioDispo::leggi(const QString &numero, QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return RigaSchedaDispo(q);
}

DbValue ArchivioDispo::colonna(const QString &numero, const QString &colonna) const
{
    Query q(m_conn);
    if (q.exec(u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s.arg(colonna), {numero}) && q.next())
        return q.value(0);
    return {};
}

QString ArchivioDispo::coloreProve(const QString &numero) const
{
    Query p(m_conn);
    if (p.exec(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s, {numero}) && p.next()
        && !p.value(0).isNull())
        return p.value(0).isText() ? p.value(0).text() : NullInTesto(p.value(0));
    return {};
}

bool ArchivioDispo::esiste(const QString &numero) const
{
    return ContaRecord(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero},
                       m_conn)
           > 0;
}

QString ArchivioDispo::vicino(const QString &numero, bool su, bool evase) const
{
    const QString filtro = evase ? QString() : kAdNonEvase;
    if (ContaRecord(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s + filtro, {numero},
                    m_conn)
        <= 0)
        return {};
    const QString sql = su ? u"SELECT MIN(KQ01_COD_NUMERO_KQ02) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 > ?"_s
                           : u"SELECT MAX(KQ01_COD_NUMERO_KQ02) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 < ?"_s;
    return NullInTesto(Ritorno(sql + filtro, {numero}, m_conn));
}

QString ArchivioDispo::profiloNorma(const QString &norma) const
{
    return NullInTesto(Ritorno(u"SELECT KQ11_PSP AS Ritorno FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s, {norma}, m_conn))
        .trimmed();
}

QStringList ArchivioDispo::pezze(const QString &numero) const
{
    QStringList out;
    Query q(m_conn);
    if (q.exec(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s, {numero}))
        while (q.next())
            out << NullInTesto(q.value(0));
    return out;
}

QStringList ArchivioDispo::packingList(const QString &numero) const
{
    QStringList out;
    Query q(m_conn);
    if (q.exec(u"SELECT DISTINCT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_DISPOSIZ = ? "
               "OR KQ04_NUM_PACKL_KQ02 IN (SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE "
               "WHERE KQ02_COD_NUMERO_KQ01 = ?) ORDER BY 1"_s,
               {numero, numero}))
        while (q.next())
            out << NullInTesto(q.value(0));
    return out;
}

bool ArchivioDispo::elimina(const QString &numero, bool *occupata, QString *errore) const
{
    Transaction tx(m_conn);
    // Checked again under the transaction: a station may have added a piece
    // since the look-up.
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {numero});
    *occupata = n && NullInLong(*n) > 0;
    if (*occupata)
        return false;
    tx.exec(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ?"_s, {numero});
    tx.exec(u"DELETE FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s, {numero});
    tx.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    scriviLog(tx, numero, u"elimina"_s);
    const bool eliminata = tx.commit();
    if (!eliminata && errore)
        *errore = tx.lastError();
    return eliminata;
}

bool ArchivioDispo::segnaStampata(const QString &numero, const QString &testoToken, bool *mioToken,
                                  QString *errore) const
{
    const std::optional<QDateTime> token = testoToken.isEmpty() ? std::nullopt : regional::parseDateTime(testoToken);
    Transaction tx(m_conn);
    const auto prima = tx.scalar(u"SELECT KQ01_SALVA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    *mioToken = prima && (prima->isNull() ? testoToken.isEmpty() : token && NullInData(*prima) == *token);
    const bool ok = prima && applicaTransizione(tx, numero, Transizione::Stampata, QDate::currentDate(), false, errore)
                    && tx.commit();
    if (!ok && errore->isEmpty())
        *errore = tx.lastError();
    return ok;
}

bool ArchivioDispo::copiaListino(const QString &numero, const QString &cliente, QString *errore) const
{
    Transaction tx(m_conn);
    const auto righe = tx.scalar(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ?"_s, {numero});
    // The price list keeps the customer's code as typed or padded to seven digits.
    auto listino = righe && NullInLong(*righe) == 0
                       ? tx.select(u"SELECT KQ14_CODLAV, KQ14_PREZZO FROM KQ14_LAVORAZIONI "
                                   "WHERE KQ14_CODICE = ? OR KQ14_CODICE = ? ORDER BY KQ14_CODLAV"_s,
                                   {cliente, cliente.rightJustified(7, u'0')})
                       : std::nullopt;
    QList<std::pair<DbValue, DbValue>> voci;
    while (listino && listino->next())
        voci.append({listino->value(0), listino->value(1)});
    int riga = 0;
    for (const auto &[lavorazione, prezzo] : voci)
        RecordWriter(u"KQ05_PROVE"_s)
            .insert(tx, {{u"KQ05_CODNUMERO_KQ02"_s, numero},
                         {u"KQ05_STATO"_s, u"A"_s},
                         {u"KQ05_COD_APROVA"_s, lavorazione},
                         {u"KQ05_PREZZO"_s, prezzo},
                         {u"KQ05_QUANTITA"_s, Amount(1)},
                         {u"KQ05_COD_SPROVA"_s, QString::number(++riga)}});
    const bool ok = righe.has_value() && tx.commit();
    if (!ok)
        *errore = tx.lastError();
    return ok;
}

bool ArchivioDispo::segnaSchedaLavorazione(const QString &numero, QString *errore) const
{
    const RecordResult r = RecordWriter(u"KQ01_SCHEDE"_s)
                               .update(m_conn, {{u"KQ01_SCHEDAST"_s, u"X"_s}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    if (!r.ok)
        *errore = r.error;
    return r.ok;
}

std::optional<QStringList> ArchivioDispo::bagni(const QString &cliente, const QString &articolo, const QString &disegno,
                                                const QString &colore, QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT DISTINCT KQ01_BAGNO FROM KQ01_SCHEDE WHERE KQ01_CLIENTE = ? AND KQ01_ARTICOLO = ? "
                "AND KQ01_DISEGNO = ? AND KQ01_COLORE = ?"_s,
                {cliente, articolo, disegno, colore})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    QStringList out;
    while (q.next())
        out << NullInTesto(q.value(0));
    return out;
}

bool ArchivioDispo::logga(const QString &numero, const QString &dettagli, QString *errore) const
{
    Transaction tx(m_conn);
    const bool ok = scriviLog(tx, numero, dettagli) && tx.commit();
    if (!ok)
        *errore = tx.lastError();
    return ok;
}

bool ArchivioDispo::sbloccaMatricola(const QString &numero, const QString &matricola, QString *errore) const
{
    Transaction tx(m_conn);
    // The first row of that customer piece number: the one with the lowest id.
    const auto id = tx.scalar(u"SELECT MIN(KQ21_ID) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? "
                              "AND KQ21_NUMPEZCLI_KQ02 = ?"_s,
                              {numero, matricola});
    const bool ok = id
                    && (id->isNull()
                        || tx.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL, KQ21_DATAI = NULL "
                                   "WHERE KQ21_ID = ?"_s,
                                   {*id}))
                    && tx.commit();
    if (!ok)
        *errore = tx.lastError();
    return ok;
}

bool ArchivioDispo::registraCampione(int64_t cliente, const QString &articolo, const QString &disegno,
                                     const QString &variante, QString *errore) const
{
    Transaction tx(m_conn);
    // The customer's highest plus one, drawn under the table's lock.
    const auto n = tx.nextNumber(u"KQ29_CAMPIONI"_s, u"KQ29_CAMPIONE"_s, u"KQ29_CLIENTE = ?"_s, {Amount(int(cliente))});
    if (n) {
        const RecordResult r = RecordWriter(u"KQ29_CAMPIONI"_s)
                                   .insert(tx, {{u"KQ29_CLIENTE"_s, Amount(int(cliente))},
                                                {u"KQ29_ARTICOLO"_s, articolo},
                                                {u"KQ29_DISEGNO"_s, disegno},
                                                {u"KQ29_VARIANTE"_s, variante},
                                                {u"KQ29_CAMPIONE"_s, Amount(int(*n))}});
        if (!r.ok)
            *errore = r.error;
    }
    const bool fatto = tx.commit();
    if (!fatto && errore->isEmpty())
        *errore = tx.lastError();
    return fatto;
}

QString ArchivioDispo::notaCliente(const QString &colonna, int64_t cliente) const
{
    return NullInTesto(Ritorno(u"SELECT %1 AS Ritorno FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s.arg(colonna),
                               {Amount(int(cliente))}, m_conn));
}

std::optional<QString> ArchivioDispo::proponiNumero(QString *motivo, QString *errore) const
{
    Transaction tx(m_conn);
    const std::optional<QString> n = ProssimoNumeroDispo(tx, QDate::currentDate().year(), leggiBandaDispo(), motivo);
    if (!n)
        *errore = tx.lastError();
    tx.rollback();
    return n;
}

std::optional<QString> ArchivioDispo::numeroLibero(const QString &numero, bool *cambiato, QString *motivo) const
{
    Transaction tx(m_conn);
    const std::optional<QString> libero = tz::numeroLibero(tx, numero, leggiBandaDispo(), cambiato, motivo);
    tx.rollback();
    return libero;
}

std::optional<QString> ArchivioDispo::codiceDuplicato(const QString &origine) const
{
    Transaction tx(m_conn);
    const std::optional<QString> numero = NuovoCodiceDuplicato(tx, origine);
    tx.rollback();
    return numero;
}

std::optional<RigaSchedaDispo> ArchivioDispo::leggiPerAggiornare(Transaction &tx, const QString &numero, bool *trovata)
{
    const QString sql = u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s
                        + (tx.engine() == Engine::PostgreSQL ? u" FOR UPDATE"_s : QString());
    auto q = tx.select(sql, {numero});
    *trovata = false;
    if (!q)
        return std::nullopt;
    if (!q->next())
        return RigaSchedaDispo();
    *trovata = true;
    return RigaSchedaDispo(*q);
}

bool ArchivioDispo::scriviProve(Transaction &tx, const QString &numero, const QString &colore, bool aggiorna)
{
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s, {numero});
    if (!n)
        return false;
    const DbValue valore = colore.isEmpty() ? DbValue() : DbValue(colore);
    const RecordWriter prove(u"KQ17_TABPROVE"_s);
    if (NullInLong(*n) == 0)
        return prove.insert(tx, {{u"KQ17_COD_NUM_KQ01"_s, numero}, {u"KQ17_COLORE1"_s, valore}}).ok;
    if (!aggiorna)
        return true;
    return prove.update(tx, {{u"KQ17_COLORE1"_s, valore}}, u"KQ17_COD_NUM_KQ01 = ?"_s, {numero}).ok;
}

bool ArchivioDispo::scriviLog(Transaction &tx, const QString &numero, const QString &dettagli)
{
    return LogDispo(tx).scrivi(numero, dettagli, adessoAlSecondo());
}

} // namespace tz
