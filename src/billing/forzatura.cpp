#include "billing/forzatura.h"

#include "billing/fatturemesse.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The pieces of a selection: each piece once, with its work order and
// packing list so that the condition may name their columns.
const QString kForzaturaPezze =
    u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01"
    " LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s;

EsitoForzatura forzaturaErrore(const QString &errore)
{
    EsitoForzatura e;
    e.ok = false;
    e.eseguita = true;
    e.errore = errore;
    return e;
}

} // namespace

QString operatoreLogFattura()
{
    const QString u = globals().UtenteWindows.trimmed();
    return u.isEmpty() ? u"Guest"_s : u;
}

EsitoForzatura marcaPezzeFatturate(const QString &conn, const CondizioneSql &condizione, long long numero,
                                   const QDate &data, const QString &operatore)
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
    auto log = t.select(u"INSERT INTO KQ39_LOGFATTURA (KQ39_FATNUM, KQ39_MT, KQ39_PEZZA, KQ39_data, KQ39_operatore)"
                        " SELECT ?, KQ02_MT_LORDI, KQ02_NUM_PEZZA, ?, ?"_s +
                            kForzaturaPezze + u" WHERE "_s + condizione.sql,
                        Params{DbValue(numero), DbValue(adesso), DbValue(operatore)} + condizione.params);
    const long long registrate = log ? log->rowsAffected() : 0;
    auto marche = t.select(u"UPDATE KQ02_PEZZE SET KQ02_VERFAT = ?, KQ02_FATNUM = ?, KQ02_FATDAT = ?"
                           " WHERE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) IN (SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s +
                               kForzaturaPezze + u" WHERE "_s + condizione.sql + u")"_s,
                           Params{DbValue(numero), DbValue(numero), DbValue(data)} + condizione.params);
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
    if (indice == 0 &&
        PromptService::current().message(u"Conferma la registrazione delle fatture selezionate con i valori impostati ?"_s,
                                         Buttons::YesNo, Icon::Question,
                                         u"Conferma registrazione"_s) != Answer::Yes)
        return {};
    const long long numero = NullInIntero(DbValue(p.txtDatiRegFatt[0]));
    const QDate data = NullInData(DbValue(p.txtDatiRegFatt[1])).date();
    const EsitoForzatura e = marcaPezzeFatturate(conn, condizione, numero, data, operatoreLogFattura());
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
    if (PromptService::current().message(u"Conferma la sostituzione del numero fattura ?"_s, Buttons::YesNo,
                                         Icon::Question, u"Conferma sostituzione"_s) != Answer::Yes)
        return {};
    const QString &c = connectionOrMain(conn);
    const CondizioneSql condizione = condizioneFatturaEmessa(p, true, Database::engine(c));
    const long long numero = NullInIntero(DbValue(p.txtDatiRegFatt[5]));
    const QDate data = NullInData(DbValue(p.txtDatiRegFatt[4])).date();
    const EsitoForzatura e = marcaPezzeFatturate(c, condizione, numero, data, operatoreLogFattura());
    if (!e.ok)
        erroreDb(u"Sostituzione del numero fattura non riuscita: nessuna pezza è stata cambiata"_s, e.errore);
    return e;
}

} // namespace tz
