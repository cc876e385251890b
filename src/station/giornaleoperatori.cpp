/*
 * Writes an operator's arrival and departure times as rows of KQ26_LOGOPERATORI and runs the
 * shutdown steps of a station. An arrival or departure opens one transaction, locks the table,
 * counts the operator's rows for a day and then inserts or updates; the count and the update share
 * one filter and one parameter list, so they pick the same rows. The Logga switch is looked at in
 * arrivoStazione and passoUscita, while registraArrivo and registraUscita write without asking it.
 * An unreadable ini file is kept apart from a switched-off log.
 */
#include "giornaleoperatori.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <exception>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kGiornaleTabella = u"KQ26_LOGOPERATORI"_s;

QString giornaleConn(const QString &connection)
{
    return connectionOrMain(connection);
}

QString giornaleOra(const QDateTime &t)
{
    return t.time().toString(u"HH:mm"_s);
}

// Filter of the rows of one operator for one day (operator, start, end bound).
QString giornaleFiltro(QDate giorno)
{
    // The day is a half-open range: for 5 March it runs from 5 March up to but not including 6
    // March, so a stored value with a time of day still counts. The placeholders must keep the
    // order of giornaleParametri.
    QString f = u"KQ26_OPERATORE = ? AND ((KQ26_DATA >= ? AND KQ26_DATA < ?)"_s;
    if (giorno == QDate(2000, 1, 1))
        f += u" OR KQ26_DATA IS NULL"_s;
    // Closes the group opened before the dates. Without it the OR for rows lacking a date would
    // escape the operator test and match other operators' rows.
    return f + u')';
}

Params giornaleParametri(const QString &operatore, QDate giorno)
{
    return {operatore, DbValue(giorno), DbValue(giorno.addDays(1))};
}

std::optional<int64_t> giornaleConta(Transaction &tx, const QString &operatore, QDate giorno)
{
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ26_LOGOPERATORI WHERE "_s + giornaleFiltro(giorno),
                             giornaleParametri(operatore, giorno));
    // No value means the count failed, which callers must not take for zero: they would add a row
    // beside one that may exist.
    if (!n || n->isNull())
        return std::nullopt;
    if (n->type() == DbValue::Type::Integer)
        return n->integer();
    if (n->type() == DbValue::Type::Amount)
        return n->amount().wholePart();
    if (n->type() == DbValue::Type::Double)
        return int64_t(n->real());
    return n->text().toLongLong();
}

bool giornaleFine(Transaction &tx, const RecordResult &r, QString *errore)
{
    // The commit is tried only after a good write, so the reason comes from the record when the
    // write failed and from the transaction when the commit did.
    const bool ok = r.ok && tx.commit();
    if (!ok && errore)
        *errore = r.ok ? tx.lastError() : r.error;
    return ok;
}

bool giornaleOperatoreIndicato(const QString &op, QString *errore)
{
    if (!op.isEmpty())
        return true;
    if (errore)
        *errore = u"operatore non indicato"_s;
    return false;
}

} // namespace

std::optional<bool> giornaleAttivo()
{
    // A file that stands but cannot be read may well switch the log on.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    // The comparison is case-sensitive: "S" leaves the log off, as does a missing entry.
    return ini.value(u"Zerirad"_s, u"Logga"_s) == u"s";
}

bool registraArrivo(const QString &operatore, const QDateTime &adesso, const QString &connection,
                    QString *errore)
{
    const QString op = operatore.trimmed();
    if (!giornaleOperatoreIndicato(op, errore))
        return false;
    Transaction tx(giornaleConn(connection));
    const QDate oggi = adesso.date();
    // Two stations logging the same operator in at once: the second looks
    // only after the first has committed, and finds its row.
    tx.lockTable(kGiornaleTabella);
    const auto n = giornaleConta(tx, op, oggi);
    if (!n) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    if (*n > 0) {
        tx.commit(); // the first arrival of the day stays
        return true;
    }
    const RecordResult r = RecordWriter(kGiornaleTabella).insert(
        tx, {{u"KQ26_OPERATORE"_s, op}, {u"KQ26_DATA"_s, DbValue(oggi)}, {u"KQ26_DENTRO"_s, giornaleOra(adesso)}});
    return giornaleFine(tx, r, errore);
}

bool registraUscita(const QString &operatore, const QDateTime &adesso, const QString &connection,
                    QString *errore)
{
    const QString op = operatore.trimmed();
    if (!giornaleOperatoreIndicato(op, errore))
        return false;
    Transaction tx(giornaleConn(connection));
    tx.lockTable(kGiornaleTabella);
    const RecordWriter log(kGiornaleTabella);
    const RecordValues uscita = {{u"KQ26_FUORI"_s, giornaleOra(adesso)}};
    // Today is tried before yesterday. Leaving at 02:10 on 6 March with no row that day and one on
    // 5 March puts "02:10" on the row of 5 March; none or several rows make the loop move on.
    for (const QDate giorno : {adesso.date(), adesso.date().addDays(-1)}) {
        const auto n = giornaleConta(tx, op, giorno);
        if (!n) {
            if (errore)
                *errore = tx.lastError();
            return false;
        }
        if (*n == 1)
            return giornaleFine(tx, log.update(tx, uscita, giornaleFiltro(giorno), giornaleParametri(op, giorno)),
                                errore);
    }
    const RecordResult r = log.insert(
        tx, {{u"KQ26_OPERATORE"_s, op}, {u"KQ26_DATA"_s, DbValue(adesso.date())}, uscita.first()});
    return giornaleFine(tx, r, errore);
}

bool arrivoStazione(const QString &operatore, const QString &connection, const QDateTime &adesso)
{
    const std::optional<bool> attivo = giornaleAttivo();
    // An unreadable setting gives false, a log switched off gives true without touching the
    // database.
    return attivo && (!*attivo || registraArrivo(operatore, adesso, connection));
}

QStringList eseguiChiusuraStazione(const PassiChiusuraStazione &passi)
{
    QStringList falliti;
    const std::pair<const char *, const std::function<bool()> *> ordine[] = {
        {"salvaPezza", &passi.salvaPezza},
        {"chiudiPesa", &passi.chiudiPesa},
        {"azzera", &passi.azzera},
        {"logUscita", &passi.logUscita},
    };
    for (const auto &[nome, passo] : ordine) {
        // Calling an empty std::function throws, so without this test a step left out would be
        // listed as failed.
        if (!*passo)
            continue;
        bool ok = false;
        try {
            ok = (*passo)();
        } catch (const std::exception &) {
            ok = false;
        } catch (...) {
            ok = false;
        }
        if (!ok)
            falliti << QString::fromLatin1(nome);
    }
    return falliti;
}

std::function<bool()> passoUscita(const QString &operatore, const QString &connection,
                                  std::function<QDateTime()> orologio)
{
    // Everything is captured by value because the step runs later, at shutdown. The setting and
    // the clock are read then too, so the time logged is that of the departure.
    return [operatore, connection, orologio = std::move(orologio)] {
        const std::optional<bool> attivo = giornaleAttivo();
        if (!attivo)
            return false;
        if (!*attivo)
            return true;
        return registraUscita(operatore, orologio ? orologio() : QDateTime::currentDateTime(), connection);
    };
}

bool pesaConPortaPropria()
{
    // A file that stands but cannot be read may well name such a scale:
    // closing a port that is not open does no harm, leaving one open does.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return true;
    const QString v = ini.value(u"LettorePeso"_s, u"Versione"_s);
    return v == u"Pavone" || v == u"WIN9";
}

} // namespace tz
