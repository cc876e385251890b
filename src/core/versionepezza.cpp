#include "versionepezza.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"

#include <QStringList>
#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

QString colonnaVersionePezza()
{
    return u"KQ02_VERSIONE"_s;
}

int64_t versionePezza(const DbValue &valore)
{
    return valore.isNull() ? 0 : NullInValuta(valore).toInteger();
}

int64_t versionePezza(const QString &testo)
{
    return regional::readTypedAmount(testo.trimmed()).value_or(Amount()).toInteger();
}

namespace {

// The count (column 0) of the piece a key read under both spellings of its
// order (the code in column 1) names: of an order kept under both, the row
// of the spelling given, else the first; only rows `prendi` takes count.
// Empty when none does. `codice`, when given, gets the order's code as
// that row stores it.
std::optional<int64_t> versioneAllaChiave(Query &q, const QString &dispo, const std::function<bool(const Query &)> &prendi,
                                          QString *codice = nullptr)
{
    std::optional<int64_t> versione;
    while (q.next()) {
        if (!prendi(q))
            continue;
        const bool esatta = q.value(1).type() == DbValue::Type::Text && q.value(1).text() == dispo;
        if (!versione || esatta) {
            versione = versionePezza(q.value(0));
            if (codice)
                *codice = testoComeSalvato(q.value(1));
        }
        if (esatta)
            break;
    }
    return versione;
}

} // namespace

VersioneRegistrata controllaVersionePezza(Transaction &tx, const QString &dispo, Amount progressivo, Amount numero,
                                          std::optional<int64_t> caricata)
{
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ02_VERSIONE, KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA FROM KQ02_PEZZE "
        "WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ?"_s,
        codiceComeSalvato(dispo) << DbValue(progressivo));
    if (!q)
        return {StatoVersionePezza::Errore, 0, {}};
    // An order kept under both spellings holds two pieces at the key: the
    // one of the global number loaded, or without one the one of the
    // spelling given, whichever row comes first.
    QString codice;
    const std::optional<int64_t> trovata = versioneAllaChiave(
        *q, dispo, [&](const Query &r) { return numero <= Amount() || NullInValuta(r.value(2)) == numero; },
        &codice);
    if (!trovata)
        return {StatoVersionePezza::Assente, 0, {}};
    const int64_t registrata = *trovata;
    return {!caricata || *caricata == registrata ? StatoVersionePezza::Attuale : StatoVersionePezza::Cambiata,
            registrata, codice};
}

std::optional<int64_t> versioneScritta(Transaction &tx, const QString &dispo, Amount progressivo)
{
    std::optional<Query> q = tx.select(u"SELECT KQ02_VERSIONE, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "
                                       "WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ?"_s,
                                       codiceComeSalvato(dispo) << DbValue(progressivo));
    if (!q)
        return std::nullopt;
    return versioneAllaChiave(*q, dispo, [](const Query &) { return true; });
}

namespace {

// Holds the pieces `scelta` names (a SELECT of work order, progressive,
// rowid and count, LEFT JOINed so that a key no piece holds is held too).
bool trattieni(Transaction &tx, const QString &scelta, const Params &parametri)
{
    // A key held already keeps what it held first.
    const std::optional<DbValue> prima = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE_TRATTENUTE"_s);
    if (!prima
        || !tx.exec(
            u"INSERT INTO KQ02_PEZZE_TRATTENUTE (KQ02T_COD_NUMERO_KQ01, KQ02T_COD_PROG, KQ02T_RIGA, KQ02T_VERSIONE) "_s
                + scelta + u" ON CONFLICT (KQ02T_COD_NUMERO_KQ01, KQ02T_COD_PROG) DO NOTHING"_s,
            parametri))
        return false;
    // Once for the transaction: the first call's step lets every key go.
    if (NullInValuta(*prima).toInteger() == 0)
        tx.primaDellaConferma([&tx] {
            return tx.exec(
                       u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1 WHERE rowid IN "
                       u"(SELECT t.KQ02T_RIGA FROM KQ02_PEZZE_TRATTENUTE t JOIN KQ02_PEZZE p ON p.rowid = t.KQ02T_RIGA "
                       u"WHERE COALESCE(p.KQ02_VERSIONE, 0) <= t.KQ02T_VERSIONE)"_s)
                   && tx.exec(u"DELETE FROM KQ02_PEZZE_TRATTENUTE"_s);
        });
    return tx.ok();
}

// Runs `scrivi` with the count's triggers `nomi` set aside, and
// puts them back as the database kept them (whichever program version made
// them) before returning, inside the transaction: SQLite lets one
// connection write at a time, the other connections read the catalogue as
// last committed, and a rollback brings the triggers back with the rest,
// so no other writer ever finds the tables without them. `dopo` runs
// before they are back, when `scrivi` left the transaction whole.
bool senzaTrigger(Transaction &tx, const QStringList &nomi, const std::function<bool()> &scrivi,
                  const std::function<bool()> &dopo = {})
{
    QStringList testi;
    {
        std::optional<Query> q = tx.select(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name IN ("_s
                                               + QStringList(nomi.size(), u"?"_s).join(u", "_s) + u")"_s,
                                           Params(nomi.cbegin(), nomi.cend()));
        if (!q)
            return false;
        QStringList trovati;
        while (q->next()) {
            trovati << NullInTesto(q->value(0));
            testi << NullInTesto(q->value(1));
        }
        for (const QString &n : trovati)
            if (!tx.exec(u"DROP TRIGGER "_s + n))
                return false;
    }
    const bool fatto = scrivi();
    if (!tx.ok())
        return false;
    if (dopo && !dopo())
        return false;
    for (const QString &t : std::as_const(testi))
        if (!tx.exec(t))
            return false;
    return fatto;
}

const QString kTriggerEliminaPezza = u"TZ_KQ02_VERSIONE_DEL"_s;
const QString kTriggerSpostaDifetto = u"TZ_KQ03_VERSIONE_UPD"_s;
const QString kTriggerEliminaDifetto = u"TZ_KQ03_VERSIONE_DEL"_s;
const QString kTriggerInserisciDifetto = u"TZ_KQ03_VERSIONE_INS"_s;

} // namespace

bool trattieniVersioni(Transaction &tx, const QString &dispo, const QList<Amount> &progressivi)
{
    if (!tx.ok())
        return false;
    if (tx.engine() != Engine::SQLite || progressivi.isEmpty())
        return true;
    QStringList chiavi;
    for (const Amount &p : progressivi)
        chiavi << p.toDecimalString();
    // The pieces as they stand, in one statement whatever their number.
    return trattieni(tx,
                     u"SELECT ?, k.value, p.rowid, COALESCE(p.KQ02_VERSIONE, 0) FROM json_each(?) k "
                     u"LEFT JOIN KQ02_PEZZE p ON p.KQ02_COD_NUMERO_KQ01 = ? AND p.KQ02_COD_PROG = k.value WHERE true"_s,
                     {codiceDellaChiave(dispo), u"["_s + chiavi.join(u',') + u"]"_s, codiceDellaChiave(dispo)});
}

bool trattieniVersioniDove(Transaction &tx, const QString &dove, const Params &parametri)
{
    if (!tx.ok())
        return false;
    if (tx.engine() != Engine::SQLite)
        return true;
    return trattieni(tx,
                     u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, rowid, COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE "
                     u"WHERE "_s
                         + dove,
                     parametri);
}

bool eliminaTrattenute(Transaction &tx, const std::function<bool()> &elimina)
{
    if (!tx.ok())
        return false;
    if (tx.engine() != Engine::SQLite)
        return elimina();
    // What the piece's trigger would have written, for the held pieces
    // whose row is gone: the highest count they held, as the bound of
    // their work order. The count held is never below the one last
    // committed, the only one another workplace can have loaded; `elimina`
    // stores no piece, so no rowid is taken again.
    return senzaTrigger(tx, {kTriggerEliminaPezza, kTriggerEliminaDifetto}, elimina, [&tx] {
        return tx.exec(u"INSERT INTO KQ02_PEZZE_ELIMINATE (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG, KQ02E_VERSIONE) "
                       u"SELECT KQ02T_COD_NUMERO_KQ01, ?, max(KQ02T_VERSIONE) FROM KQ02_PEZZE_TRATTENUTE t "
                       u"WHERE KQ02T_RIGA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE rowid = t.KQ02T_RIGA) "
                       u"GROUP BY KQ02T_COD_NUMERO_KQ01 "
                       u"ON CONFLICT (KQ02E_COD_NUMERO_KQ01, KQ02E_COD_PROG) "
                       u"DO UPDATE SET KQ02E_VERSIONE = excluded.KQ02E_VERSIONE WHERE KQ02E_VERSIONE < excluded.KQ02E_VERSIONE"_s,
                       {Amount(kEliminateDispo)});
    });
}

bool spostaTrattenute(Transaction &tx, const std::function<bool()> &sposta)
{
    if (!tx.ok())
        return false;
    if (tx.engine() != Engine::SQLite)
        return sposta();
    // The piece row has moved and raised its own count before its defect
    // rows follow it: the trigger would count the piece again for every
    // one of them.
    return senzaTrigger(tx, {kTriggerSpostaDifetto}, sposta);
}

bool inserisciDifettiSenzaPezza(Transaction &tx, const std::function<bool()> &inserisci)
{
    if (!tx.ok())
        return false;
    if (tx.engine() != Engine::SQLite)
        return inserisci();
    // Each row's trigger would look its piece up and find none: the
    // writer stores the pieces after their rows.
    return senzaTrigger(tx, {kTriggerInserisciDifetto}, inserisci);
}

std::optional<int> eliminaDifettiSenzaPezza(Transaction &tx, const QString &dove, const Params &parametri)
{
    if (!tx.ok())
        return std::nullopt;
    const QString sql = u"DELETE FROM KQ03_DIFETTI WHERE "_s + dove;
    std::optional<int> righe = 0;
    const auto cancella = [&](const QString &istruzione) {
        std::optional<Query> q = tx.select(istruzione, parametri);
        if (!q)
            return false;
        *righe += q->rowsAffected();
        return true;
    };
    if (tx.engine() == Engine::PostgreSQL && dove == doveDifettiDiDispoSenzaPezze()) {
        // Every row stands at a work order where no piece stands, and none
        // can come there while the piece table is held in share mode: the
        // statement trigger would copy each of the rows (a year's defects)
        // only to find no piece to count. The trigger is set aside for the
        // statement only when both tables are free at once: a writer at
        // them is never waited for (nor met in a deadlock). Where they are
        // not, or where this role may not set the trigger aside, the rows
        // go through the trigger as always.
        Transaction senza(tx.connectionString());
        if (senza.exec(u"LOCK TABLE KQ02_PEZZE IN SHARE MODE NOWAIT"_s)
            && senza.exec(u"LOCK TABLE KQ03_DIFETTI IN SHARE ROW EXCLUSIVE MODE NOWAIT"_s)
            && senza.exec(u"ALTER TABLE KQ03_DIFETTI DISABLE TRIGGER "_s + kTriggerEliminaDifetto)) {
            std::optional<int> n;
            if (std::optional<Query> q = senza.select(sql, parametri))
                n = q->rowsAffected();
            if (n && senza.exec(u"ALTER TABLE KQ03_DIFETTI ENABLE TRIGGER "_s + kTriggerEliminaDifetto) && senza.commit())
                return *n;
        }
        senza.rollback();
        if (!tx.ok())
            return std::nullopt;
    }
    // On SQLite the rows at a key where no piece stands go first, the
    // trigger set aside: it would have nothing to count there. Any other
    // row `dove` names goes after, counted by the trigger as always. The
    // statement trigger of PostgreSQL counts them all in one pass.
    if (tx.engine() == Engine::SQLite && !senzaTrigger(tx, {kTriggerEliminaDifetto}, [&] {
            return cancella(u"DELETE FROM KQ03_DIFETTI WHERE ("_s + dove
                            + u") AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = "
                              u"KQ03_DIFETTI.KQ03_COD_NUMERO_KQ02 AND KQ02_COD_PROG = KQ03_DIFETTI.KQ03_COD_PROG)"_s);
        }))
        return std::nullopt;
    return cancella(sql) ? righe : std::nullopt;
}

const QString &doveDifettiDiDispoSenzaPezze()
{
    // A piece that keeps the blank an importer leaves after the number, or
    // whose defects keep it, still stands at the work order.
    static const QString dove =
        u"KQ03_COD_NUMERO_KQ02 NOT IN ("_s + codiciComeSalvatiDa(u"KQ02_COD_NUMERO_KQ01"_s, u"FROM KQ02_PEZZE"_s) + u')';
    return dove;
}

QString messaggioPezzaCambiata(const QString &dispo, Amount progressivo, NonEseguito cosa)
{
    const QString testa = u"La pezza "_s + regional::numberText(progressivo) + u" della dispo "_s + dispo.trimmed()
                          + u" è stata salvata da un'altra postazione dopo che è stata aperta qui: "_s;
    if (cosa == NonEseguito::ModificheRiportate)
        return testa + u"le modifiche non sono state salvate. Quanto scritto qui è rimasto, gli altri campi mostrano "
                       "i dati registrati: salvare di nuovo per registrare quanto scritto."_s;
    if (cosa == NonEseguito::Difetti)
        return testa + u"i difetti non sono stati cambiati. La pezza e i suoi difetti sono ora mostrati come "
                       "registrati."_s;
    return testa
           + (cosa == NonEseguito::Spostamento ? u"la pezza non è stata spostata."_s
                                               : u"le modifiche non sono state salvate."_s)
           + u" Riaprire la pezza per vedere i dati registrati."_s;
}

QString messaggioPezzaAssente(const QString &dispo, Amount progressivo, NonEseguito cosa)
{
    return u"La pezza "_s + regional::numberText(progressivo) + u" della dispo "_s + dispo.trimmed()
           + u" aperta qui non è più in archivio: un'altra postazione l'ha spostata, rinumerata o eliminata. "_s
           + (cosa == NonEseguito::Spostamento ? u"La pezza non è stata spostata."_s
                                               : u"Le modifiche non sono state salvate."_s);
}

namespace {

// The piece's work order: a code kept under both spellings (with and
// without the blank an importer leaves) is two work orders, and a piece
// moved from one to the other has changed.
bool versioneColonnaCodice(const QString &c)
{
    return c == u"KQ02_COD_NUMERO_KQ01"_s;
}

// A value as the refusal shows it: the work order as stored, so that its
// two spellings read apart; any other value trimmed.
QString versioneTesto(const QString &colonna, const DbValue &v)
{
    return versioneColonnaCodice(colonna) ? testoComeSalvato(v) : NullInTesto(v).trimmed();
}

// Two stored values a user would call the same: equal texts once trimmed,
// or equal numbers, an empty or Null value standing for 0 beside a number.
// The work order's two spellings are two values.
bool versioneStessoValore(const QString &colonna, const DbValue &a, const DbValue &b)
{
    if (versioneColonnaCodice(colonna))
        return codiceDellaChiave(testoComeSalvato(a))
                   .compare(codiceDellaChiave(testoComeSalvato(b)), Qt::CaseInsensitive)
               == 0;
    const QString ta = NullInTesto(a).trimmed();
    const QString tb = NullInTesto(b).trimmed();
    if (ta == tb)
        return true;
    const auto numero = [](const QString &t) {
        return t.isEmpty() ? std::optional<Amount>(Amount()) : regional::readTypedAmount(t);
    };
    const std::optional<Amount> na = numero(ta), nb = numero(tb);
    return na && nb && *na == *nb && (!ta.isEmpty() || !tb.isEmpty());
}

// Columns no user types: the count, the inspection's mark, the note's
// description the save derives from the note.
bool versioneColonnaInterna(const QString &c)
{
    return c == colonnaVersionePezza() || c == u"KQ02_RECUPERO"_s || c == u"KQ02_COMMENTO2"_s;
}

} // namespace

QString differenzePezza(const QHash<QString, DbValue> &mostrata, const QHash<QString, DbValue> &registrata,
                        const QHash<QString, QString> &didascalie)
{
    // A stored row always has its columns: none means it could not be read,
    // and nothing then says that only the defects changed.
    if (registrata.isEmpty())
        return u"Non è stato possibile leggere la pezza come è registrata ora: non si sa che cosa abbia cambiato "
               "l'altra postazione."_s;
    QStringList righe;
    bool nascoste = false;
    for (auto it = mostrata.cbegin(); it != mostrata.cend(); ++it) {
        const QString &c = it.key();
        if (versioneColonnaInterna(c) || !registrata.contains(c)
            || versioneStessoValore(c, it.value(), registrata.value(c)))
            continue;
        // By the form's captions: a column the form does not show is no
        // change its user could weigh, and is only said to be there.
        if (!didascalie.isEmpty() && !didascalie.contains(c)) {
            nascoste = true;
            continue;
        }
        righe << didascalie.value(c, c) + u": qui \""_s + versioneTesto(c, it.value()) + u"\", registrato \""_s
                     + versioneTesto(c, registrata.value(c)) + u'"';
    }
    if (righe.isEmpty())
        return nascoste ? u"L'altra postazione ha cambiato dati della pezza che questa maschera non mostra."_s
                        : u"L'altra postazione ha cambiato i difetti della pezza."_s;
    righe.sort();
    QString testo = u"L'altra postazione ha cambiato:"_s;
    for (const QString &r : std::as_const(righe))
        testo += u"\n"_s + r;
    if (nascoste)
        testo += u"\n(e dati che questa maschera non mostra)"_s;
    return testo;
}

QHash<QString, DbValue> rigaPezzaRegistrata(Transaction &tx, const QString &dispo, Amount progressivo)
{
    QHash<QString, DbValue> riga;
    std::optional<Query> q =
        tx.select(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ?"_s,
                  codiceComeSalvato(dispo) << DbValue(progressivo));
    while (q && q->next()) {
        const bool esatta = q->value(u"KQ02_COD_NUMERO_KQ01"_s).type() == DbValue::Type::Text
                            && q->value(u"KQ02_COD_NUMERO_KQ01"_s).text() == dispo;
        if (riga.isEmpty() || esatta)
            for (int i = 0; i < q->columnCount(); ++i)
                riga.insert(q->columnName(i).toUpper(), q->value(i));
        if (esatta)
            break;
    }
    return riga;
}

} // namespace tz
