#include "billing/forzatura.h"

#include "billing/fatturemesse.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QRegularExpression>
#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The pieces of a selection: each piece once, with its work order and
// packing list joined only when the condition names their columns (each
// join meets at most one row, so leaving it out changes no row: of a work
// order kept under both spellings, the piece's own).
QString forzaturaPezze(const QString &condizione)
{
    static const QRegularExpression dispo(u"\\bKQ01_"_s);
    static const QRegularExpression lista(u"\\bKQ04_"_s);
    QString da = u" FROM KQ02_PEZZE"_s;
    if (condizione.contains(dispo))
        da +=
            u" LEFT JOIN KQ01_SCHEDE ON "_s + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    if (condizione.contains(lista))
        da += u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s;
    return da;
}

// The keys and logged values of the selected pieces, gathered once when the
// condition needs the joins: the log and the marks then read this small
// table instead of running the joined condition twice. It lives only for
// the connection's transaction (dropped at the end, or with a rollback).
const QString kForzaturaChiavi = u"tz_forzatura_chiavi"_s;

// Pieces and metres per work order of the rows `da` + `dove` reads.
std::optional<ImprontaPezze> forzaturaImpronta(const QString &conn, const QString &da, const QString &dove,
                                               const Params &params, QString *errore)
{
    Query q(conn);
    if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, COUNT(*), SUM(COALESCE(KQ02_MT_LORDI, 0)),"
                  " SUM(COALESCE(KQ02_VERSIONE, 0))"_s + da + dove +
                    u" GROUP BY KQ02_COD_NUMERO_KQ01"_s,
                params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    ImprontaPezze out;
    // Pieces of one work order stored under both spellings of its code (the
    // importer's blank after it, or not) add up under the code without it.
    while (q.next()) {
        ImprontaDispo &d = out[NullInTesto(q.value(0))];
        d.pezze += NullInValuta(q.value(1)).wholePart();
        d.metri = d.metri + NullInValuta(q.value(2));
        d.salvataggi += NullInValuta(q.value(3)).wholePart();
    }
    // A failure met at a work order ends the walk as the last one does: its
    // pieces are not gone nor invoiced elsewhere, the read failed.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

EsitoForzatura forzaturaErrore(const QString &errore)
{
    EsitoForzatura e;
    e.ok = false;
    e.eseguita = true;
    e.errore = errore;
    return e;
}

// The invoice date a mark writes. An invoice number with a date that does
// not read would go on the pieces as 1 January 1900, and the invoice's
// pieces would then be missing from its year; such a date is refused
// (the text to tell in `rifiuto`). A number 0 clears the marks, and its
// date says nothing.
std::optional<QDate> dataMarca(long long numero, const QString &testo, QString *rifiuto)
{
    const std::optional<QDateTime> letta = regional::parseDateTime(testo.trimmed());
    if (letta)
        return letta->date();
    if (numero == 0)
        return NullInData(DbValue(testo)).date();
    *rifiuto = u"Data fattura non valida: \"%1\" (gg/mm/aaaa)."_s.arg(testo.trimmed());
    return std::nullopt;
}

// The invoice number a mark writes: a whole number as typed. A text that is
// no number ("abc", "12a", "12,5", blank) would read as 0 and clear the
// marks of every selected piece, which would then be invoiced again; it is
// refused instead (the text to tell in `rifiuto`). "0" and "000" clear them
// on purpose.
std::optional<long long> numeroMarca(const QString &testo, QString *rifiuto)
{
    const std::optional<double> letto = regional::readTypedNumber(testo);
    if (letto && *letto == std::trunc(*letto) && *letto >= INT32_MIN && *letto <= INT32_MAX)
        return static_cast<long long>(*letto);
    *rifiuto = regional::typedNumberRefused(u"Fatt.Num."_s);
    return std::nullopt;
}

} // namespace

QString operatoreLogFattura()
{
    const QString u = globals().UtenteWindows.trimmed();
    return u.isEmpty() ? u"Guest"_s : u;
}

CondizioneSql soloPezzeDaFatturare(const CondizioneSql &condizione)
{
    return {u"("_s + condizione.sql + u") AND COALESCE(KQ02_FATNUM, 0) = 0"_s, condizione.params};
}

std::optional<ImprontaPezze> improntaPezzeDaFatturare(const QString &conn, const CondizioneSql &condizione,
                                                      QString *errore)
{
    if (condizione.vuota())
        return ImprontaPezze{};
    const CondizioneSql c = soloPezzeDaFatturare(condizione);
    return forzaturaImpronta(connectionOrMain(conn), forzaturaPezze(c.sql), u" WHERE "_s + c.sql, c.params, errore);
}

EsitoForzatura marcaPezzeFatturate(const QString &conn, const CondizioneSql &condizione, long long numero,
                                   const QDate &data, const QString &operatore, ImprontaPezze *impronta)
{
    EsitoForzatura esito;
    if (condizione.vuota())
        return esito;
    esito.eseguita = true;
    const QString &c = connectionOrMain(conn);
    Transaction t(c);
    // No other workstation changes the pieces between the log and the marks,
    // so both statements see the same selection.
    t.lockTable(u"KQ02_PEZZE"_s);
    // The log first: the selection may test the very marks being replaced.
    QDateTime adesso = QDateTime::currentDateTime();
    adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second()));
    const QString da = forzaturaPezze(condizione.sql);
    const Params valoriLog{DbValue(numero), DbValue(adesso), DbValue(operatore)};
    const Params marca{DbValue(numero), DbValue(numero), DbValue(data)};
    const QString inserisciLog =
        u"INSERT INTO KQ39_LOGFATTURA (KQ39_FATNUM, KQ39_MT, KQ39_PEZZA, KQ39_data, KQ39_operatore)"
        " SELECT ?, KQ02_MT_LORDI, KQ02_NUM_PEZZA, ?, ?"_s;
    const QString aggiorna = u"UPDATE KQ02_PEZZE SET KQ02_VERFAT = ?, KQ02_FATNUM = ?, KQ02_FATDAT = ? WHERE "_s;
    std::optional<Query> log, marche;
    if (da == u" FROM KQ02_PEZZE"_s) {
        // The pieces' own columns: both statements read the table alone.
        if (impronta) {
            QString errore;
            const auto im = forzaturaImpronta(c, da, u" WHERE "_s + condizione.sql, condizione.params, &errore);
            if (im)
                *impronta = *im;
            else
                t.fail(errore);
        }
        log = t.select(inserisciLog + da + u" WHERE "_s + condizione.sql, valoriLog + condizione.params);
        if (log)
            marche = t.select(aggiorna + condizione.sql, marca + condizione.params);
    } else {
        const bool pg = t.engine() == Engine::PostgreSQL;
        if (!pg)
            t.exec(u"DROP TABLE IF EXISTS temp.%1"_s.arg(kForzaturaChiavi));
        // The same column types as the pieces', on both engines.
        t.exec(u"CREATE TEMPORARY TABLE %1%2 AS SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI,"
               " KQ02_NUM_PEZZA, KQ02_VERSIONE FROM KQ02_PEZZE WHERE 1 = 0"_s.arg(kForzaturaChiavi,
                                                                  pg ? u" ON COMMIT DROP"_s : QString()));
        t.exec(u"INSERT INTO %1 SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_NUM_PEZZA,"
               " KQ02_VERSIONE"_s.arg(
                   kForzaturaChiavi) +
                   da + u" WHERE "_s + condizione.sql,
               condizione.params);
        if (impronta && t.ok()) {
            QString errore;
            const auto im = forzaturaImpronta(c, u" FROM "_s + kForzaturaChiavi, QString(), {}, &errore);
            if (im)
                *impronta = *im;
            else
                t.fail(errore);
        }
        log = t.select(inserisciLog + u" FROM "_s + kForzaturaChiavi, valoriLog);
        if (log)
            marche = t.select(aggiorna + u"(KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) IN (SELECT KQ02_COD_NUMERO_KQ01,"
                                         " KQ02_COD_PROG FROM %1)"_s.arg(kForzaturaChiavi),
                              marca);
        t.exec(u"DROP TABLE %1"_s.arg(kForzaturaChiavi));
    }
    const long long registrate = log ? log->rowsAffected() : 0;
    const long long marcate = marche ? marche->rowsAffected() : 0;
    if (t.ok() && marcate != registrate)
        t.fail(u"le pezze marcate (%1) non corrispondono alle righe del registro (%2)"_s.arg(marcate).arg(registrate));
    if (!t.commit())
        return forzaturaErrore(t.lastError());
    esito.pezze = marcate;
    return esito;
}

EsitoForzatura forzaNumeroFattura(const ParametriFattura &p, const CondizioneSql &condizione, int indice,
                                  const QString &conn)
{
    if (condizione.vuota())
        return {};
    QString rifiuto;
    const std::optional<long long> numero = numeroMarca(p.txtDatiRegFatt[0], &rifiuto);
    const std::optional<QDate> data = numero ? dataMarca(*numero, p.txtDatiRegFatt[1], &rifiuto) : std::nullopt;
    if (!data) {
        if (indice != 0) {
            EsitoForzatura e;
            e.ok = false;
            e.errore = rifiuto;
            return e;
        }
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return {};
    }
    if (indice == 0 &&
        PromptService::current().message(u"Conferma la registrazione delle fatture selezionate con i valori impostati ?"_s,
                                         Buttons::YesNo, Icon::None,
                                         u"Conferma registrazione"_s) != Answer::Yes)
        return {};
    const EsitoForzatura e = marcaPezzeFatturate(conn, condizione, *numero, *data, operatoreLogFattura());
    if (!e.ok && indice == 0)
        erroreDb(u"Registrazione dei numeri fattura non riuscita: nessuna pezza è stata cambiata"_s, e.errore);
    return e;
}

EsitoForzatura sostituisciNumeroFattura(const ParametriFattura &p, const QString &conn)
{
    if (numeroFatturaEmessa(p) == 0) {
        msgBox(u"La sostituzione è possibile impostando un numero di fattura"_s, Buttons::Ok, Icon::Information,
               u"Dati non visualizzabili"_s);
        return {};
    }
    if (const QString e = annoFatturaEmessaRifiutato(p); !e.isEmpty()) {
        msgBox(e, Buttons::Ok, Icon::Information, u"Dati non visualizzabili"_s);
        return {};
    }
    QString rifiuto;
    const std::optional<long long> numero = numeroMarca(p.txtDatiRegFatt[5], &rifiuto);
    const std::optional<QDate> data = numero ? dataMarca(*numero, p.txtDatiRegFatt[4], &rifiuto) : std::nullopt;
    if (!data) {
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return {};
    }
    if (PromptService::current().message(u"Conferma la sostituzione del numero fattura ?"_s, Buttons::YesNo,
                                         Icon::None, u"Conferma sostituzione"_s) != Answer::Yes)
        return {};
    const QString &c = connectionOrMain(conn);
    const CondizioneSql condizione = condizioneFatturaEmessa(p, true, Database::engine(c));
    const EsitoForzatura e = marcaPezzeFatturate(c, condizione, *numero, *data, operatoreLogFattura());
    if (!e.ok)
        erroreDb(u"Sostituzione del numero fattura non riuscita: nessuna pezza è stata cambiata"_s, e.errore);
    return e;
}

} // namespace tz
