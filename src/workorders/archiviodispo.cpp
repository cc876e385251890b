#include "archiviodispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/sqlzt.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/sqlnumeri.h"
#include "logdispo.h"
#include "numerazionedispo.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "quality/campioni.h"
#include "quality/clinorm.h"
#include "quality/norma.h"
#include "platform/regional.h"
#include "statodispo.h"

#include <QSqlError>

#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The lock token of an order as loaded (the text of field 74) against its
// row as stored now (`trovata`, its KQ01_SALVA).
struct Serratura {
    bool rifiutata = false; // another user saved since the load, the row is gone, or the token is no time
    bool ricreata = false;  // the order loaded was deleted and another made at its number
};
Serratura confrontaSerratura(const QString &testoToken, bool trovata, const DbValue &salvaOra)
{
    const QString t = testoToken.trimmed();
    const std::optional<QDateTime> token = t.isEmpty() ? std::nullopt : regional::parseDateTime(t);
    Serratura s;
    s.rifiutata = !trovata || (!t.isEmpty() && !token)
                  || !(salvaOra.isNull() || (token && NullInData(salvaOra) == *token));
    // No writer clears the time once a save has set it: a row without one
    // where the loaded row had one is another order at the number (the
    // loaded one deleted, this one imported), which the user's changes must
    // not reach.
    if (trovata && token && salvaOra.isNull())
        s.rifiutata = s.ricreata = true;
    return s;
}

const QString kAdNonEvase = u" AND (KQ01_STATO IS NULL OR (KQ01_STATO <> 'S' AND KQ01_STATO <> 'F'))"_s;

// A work order's test-result rows (KQ17_TABPROVE) by its key as stored:
// under either spelling of the number, but of an order kept under both
// spellings only its own.
QString adProveDellaDispo()
{
    return u"KQ17_COD_NUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ17_COD_NUM_KQ01"_s);
}
// The values of that condition, and of any `colonna IN (?, ?) AND
// condizioneSpellingDellaDispo(colonna)` on the rows of an order.
Params parametriDelleSue(const QString &chiave)
{
    return codiceComeSalvato(chiave) << parametriSpellingDellaDispo(chiave);
}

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
    // Also the row an importer stored with one blank after the number; of
    // a number kept under both spellings, the one `numero` names as stored
    // (a number typed, trimmed, names the bare one).
    if (!q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                codiceComeSalvato(numero) << DbValue(codiceDellaChiave(numero)))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return RigaSchedaDispo(q);
}

DbValue ArchivioDispo::colonna(const QString &numero, const QString &colonna, QString *errore) const
{
    Query q(m_conn);
    const bool letto =
        q.exec(u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
               "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s.arg(colonna),
               codiceComeSalvato(numero) << DbValue(codiceDellaChiave(numero)));
    if (letto && q.next())
        return q.value(0);
    if (errore) {
        const QSqlError e = q.raw().lastError();
        *errore = !letto ? q.lastError() : e.type() != QSqlError::NoError ? e.text() : QString();
    }
    return {};
}

std::optional<QString> ArchivioDispo::coloreProve(const QString &chiave, QString *errore) const
{
    Query p(m_conn);
    // Also the row stored with the blank after the number, as the
    // test-result form reads it; the bare number's first. Of an order kept
    // under both spellings, its own only (the save writes it there).
    if (!p.exec(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE WHERE "_s + adProveDellaDispo()
                    + u" ORDER BY KQ17_COD_NUM_KQ01"_s,
                parametriDelleSue(chiave))) {
        *errore = p.lastError();
        return std::nullopt;
    }
    if (p.next() && !p.value(0).isNull())
        return testoComeSalvato(p.value(0));
    return QString();
}

std::optional<bool> ArchivioDispo::esiste(const QString &numero, QString *errore) const
{
    // Also under the blank after it an importer leaves: that order is the number's.
    Query q(m_conn);
    if (!q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s, codiceComeSalvato(numero))
        || !q.next()) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return NullInLong(q.value(0)) > 0;
}

std::optional<QString> ArchivioDispo::vicino(const QString &numero, bool su, bool evase, QString *errore) const
{
    const QString filtro = evase ? QString() : kAdNonEvase;
    // A count or a neighbour that cannot be read is no "none": the form
    // would reload the same order as if it were the last.
    const std::optional<int64_t> n = ContaRecordChecked(
        u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s + filtro, {numero}, m_conn);
    if (!n) {
        *errore = u"KQ01_SCHEDE: disposizione "_s + trimBlanks(numero) + u" non letta"_s;
        return std::nullopt;
    }
    if (*n <= 0)
        return QString();
    const QString sql = su ? u"SELECT MIN(KQ01_COD_NUMERO_KQ02) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 > ?"_s
                           : u"SELECT MAX(KQ01_COD_NUMERO_KQ02) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 < ?"_s;
    Query q(m_conn);
    if (!q.exec(sql + filtro, {numero}) || !q.next()) {
        *errore = q.lastError();
        return std::nullopt;
    }
    // As stored: of a number kept under both spellings, the neighbour may
    // be the twin of the order shown.
    return testoComeSalvato(q.value(0));
}

QString ArchivioDispo::profiloNorma(const QString &norma, bool *letto) const
{
    // The norm record's reading: its row also when stored with the blank an
    // importer leaves after the code.
    const std::optional<Norma> n = caricaNorma(norma, m_conn, letto);
    return n ? n->PSP : QString();
}

namespace {

// The first column of every row of `sql`, as text; nullopt, with `errore`,
// when the statement fails or its walk ends on a row it cannot read
// (SQLite says some failures only at that row).
std::optional<QStringList> elencoColonna(const QString &conn, const QString &sql, const Params &parametri,
                                         QString *errore, const std::function<QString(Query &)> &voce = {})
{
    Query q(conn);
    if (!q.exec(sql, parametri)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    QStringList out;
    while (q.next())
        out << (voce ? voce(q) : NullInTesto(q.value(0)));
    if (letturaInterrotta(q)) {
        *errore = q.raw().lastError().text();
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<QStringList> ArchivioDispo::pezze(const QString &numero, QString *errore) const
{
    // Under both spellings of the number: a piece stored with the blank an
    // importer leaves after it hangs on the order too. Of an order kept
    // under both spellings, two work orders, only its own (`numero` its key
    // as stored): the other's pieces hang on the other.
    return elencoColonna(m_conn,
                         u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                             + u" ORDER BY KQ02_COD_PROG"_s,
                         parametriPezzeDellaDispo(numero), errore);
}

std::optional<QStringList> ArchivioDispo::packingList(const QString &numero, QString *errore) const
{
    return elencoColonna(
        m_conn,
        u"SELECT DISTINCT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE (KQ04_DISPOSIZ IN (?, ?) AND "_s
            + condizioneSpellingDellaDispo(u"KQ04_DISPOSIZ"_s)
            + u") OR KQ04_NUM_PACKL_KQ02 IN (SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s
            + condizionePezzeDellaDispo() + u") ORDER BY 1"_s,
        (codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero)) + parametriPezzeDellaDispo(numero), errore);
}

namespace {

// An origin piece no station has taken: the station that takes one for
// inspection writes itself into KQ21_ZERIRAD.
const QString kAdOrigineLibera = u"COALESCE(TRIM(KQ21_ZERIRAD), '') IN ('', '0')"_s;

// The origin pieces of the order a station has taken, under both
// spellings of its number (the blank after it an importer leaves); of an
// order kept under both, its own. Bound with parametriDelleSue().
const QString kAdOrigineInVisita = u"FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                                   + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" AND NOT ("_s
                                   + kAdOrigineLibera + u')';

} // namespace

std::optional<QStringList> ArchivioDispo::pezzeOrigineInVisita(const QString &numero, QString *errore) const
{
    return elencoColonna(
        m_conn, u"SELECT KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD "_s + kAdOrigineInVisita + u" ORDER BY KQ21_ID"_s,
        parametriDelleSue(numero), errore,
        [](Query &q) { return NullInTesto(q.value(0)) + u" (stazione "_s + NullInTesto(q.value(1)) + u')'; });
}

ArchivioDispo::EsitoElimina ArchivioDispo::elimina(const QString &chiave,
                                                  const std::array<QString, NumeroCampiDispo> &caricati,
                                                  const CaselleDispo &caselleCaricate) const
{
    EsitoElimina esito;
    const QString numero = trimBlanks(chiave);
    Transaction tx(m_conn);
    // The row the form loaded, as stored now: another workstation's save
    // since the load (before the question, or while it was on screen) is
    // not deleted unseen.
    bool trovata = false;
    const std::optional<RigaSchedaDispo> ora = leggiPerAggiornare(tx, chiave, &trovata);
    if (ora) {
        const Serratura s = confrontaSerratura(caricati[74], trovata, (*ora)(u"KQ01_SALVA"_s));
        esito.cambiata = s.rifiutata;
        esito.ricreata = s.ricreata;
        esito.assente = !trovata;
        if (trovata && !s.ricreata)
            esito.cambiati = cambiatiDopoLaCarica(caricati, caselleCaricate, *ora);
    }
    if (esito.cambiata)
        return esito;
    // Checked again under the transaction: a station may have added a piece
    // since the look-up, and a count that cannot be read fails the deletion.
    // The pieces under both spellings of the number; of an order kept under
    // both, two work orders, only the order's own (the other's hang on it).
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo(),
                             parametriPezzeDellaDispo(chiave));
    // A list under either spelling of the number, as its pieces are counted.
    const auto pl = tx.scalar(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_DISPOSIZ IN (?, ?) AND "_s
                                  + condizioneSpellingDellaDispo(u"KQ04_DISPOSIZ"_s),
                              parametriDelleSue(chiave));
    // A station that took an origin piece is inspecting it: its piece would
    // be saved under no work order.
    const auto presi = tx.scalar(u"SELECT COUNT(*) "_s + kAdOrigineInVisita, parametriDelleSue(chiave));
    esito.occupata = (n && NullInLong(*n) > 0) || (pl && NullInLong(*pl) > 0) || (presi && NullInLong(*presi) > 0);
    if (esito.occupata)
        return esito;
    // Under both spellings of the number, as the pieces are counted above;
    // the test-result row too, which the next order of the number would take.
    // But of an order kept under both spellings, two work orders, only the
    // rows of the one deleted: the other's origin pieces and results are
    // its own and stay with it.
    const auto delleSue = [&](const QString &colonna) {
        return colonna + u" IN (?, ?) AND "_s + condizioneSpellingDellaDispo(colonna);
    };
    const Params sue = codiceComeSalvato(numero) << parametriSpellingDellaDispo(chiave);
    tx.exec(u"DELETE FROM KQ21_PEZZEORIGINE WHERE "_s + delleSue(u"KQ21_DISPNUM_KQ01"_s), sue);
    tx.exec(u"DELETE FROM KQ17_TABPROVE WHERE "_s + delleSue(u"KQ17_COD_NUM_KQ01"_s), sue);
    // The row loaded, by the key it stores.
    tx.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {chiave});
    scriviLog(tx, chiave, u"elimina"_s);
    esito.eliminata = tx.commit();
    if (!esito.eliminata)
        esito.errore = tx.lastError();
    return esito;
}

bool ArchivioDispo::segnaStampata(const QString &numero, const QString &testoToken, bool *mioToken,
                                  QString *errore, DbValue *salvaScritto) const
{
    const std::optional<QDateTime> token = testoToken.isEmpty() ? std::nullopt : regional::parseDateTime(testoToken);
    Transaction tx(m_conn);
    // The row is held from this read to the mark: a save another workstation
    // is writing is waited for and its token seen, so the form is not told
    // the token is still its own and handed the mark's, which its next save
    // would pass over the other's with.
    std::optional<DbValue> prima;
    if (auto q = tx.selectForUpdate(u"SELECT KQ01_SALVA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero})) {
        const bool riga = q->next();
        if (tx.ok())
            prima = riga ? q->value(0) : DbValue();
    }
    *mioToken = prima && (prima->isNull() ? testoToken.isEmpty() : token && NullInData(*prima) == *token);
    RecordValues scritti;
    const bool ok = prima
                    && applicaTransizione(tx, numero, Transizione::Stampata, QDate::currentDate(), false, errore,
                                          &scritti)
                    && tx.commit();
    if (!ok && errore->isEmpty())
        *errore = tx.lastError();
    if (ok && salvaScritto)
        for (const auto &[colonna, valore] : scritti)
            if (colonna == u"KQ01_SALVA"_s)
                *salvaScritto = valore;
    return ok;
}

bool ArchivioDispo::copiaListino(const QString &numero, const QString &cliente, QString *errore) const
{
    Transaction tx(m_conn);
    // An order no longer stored (deleted by another workstation) takes no
    // lines: they would belong to no work order.
    const auto ordine = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    if (ordine && NullInLong(*ordine) == 0) {
        tx.rollback();
        return true;
    }
    // Counted under the table's lock: a line another workstation is writing
    // for the order (its own copy, the laboratory's) is waited for, and the
    // order then takes no second copy of the list. Its lines under both
    // spellings of the number, as the invoicing bills them; but of a number
    // kept under both spellings, two orders each billed its own lines, the
    // twin's lines are not this order's.
    const auto righe = ordine && tx.lockTable(u"KQ05_PROVE"_s)
                           ? tx.scalar(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 IN (?, ?) AND "_s
                                           + condizioneSpellingDellaDispo(u"KQ05_CODNUMERO_KQ02"_s),
                                       codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero))
                           : std::nullopt;
    // The price list keeps the customer's code as typed or padded to seven
    // digits, either with the blank an older program left after it.
    auto listino = righe && NullInLong(*righe) == 0
                       ? tx.select(u"SELECT KQ14_CODLAV, KQ14_PREZZO FROM KQ14_LAVORAZIONI "
                                   "WHERE KQ14_CODICE IN (?, ?, ?, ?) ORDER BY KQ14_CODLAV"_s,
                                   codiceComeSalvato(cliente) + codiceComeSalvato(cliente.rightJustified(7, u'0')))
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

bool ArchivioDispo::segnaSchedaLavorazione(const QString &numero, QString *errore, bool *assente) const
{
    const RecordResult r = RecordWriter(u"KQ01_SCHEDE"_s)
                               .update(m_conn, {{u"KQ01_SCHEDAST"_s, u"X"_s}}, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    if (!r.ok)
        *errore = r.error;
    // No row marked: another workstation deleted the order meanwhile.
    *assente = r.ok && r.rowsAffected == 0;
    return r.ok && !*assente;
}

namespace {

// The baths of the work orders of one customer's article, design and
// colour. The fields come trimmed, and an empty one is stored as Null: the
// columns are compared the same way, or an order without a design (or
// with a blank after its colour) would never find its earlier baths.
// Trimmed, a column loses its case-blind comparison: LOWER keeps it. The
// customer's orders as every look-up of them takes them: one typed "012"
// is customer 12's, and its bath is his.
struct QueryBagni {
    QString sql;
    Params params;
};

QueryBagni queryBagni(const Dialect &d, const QString &cliente, const QString &articolo, const QString &disegno,
                      const QString &colore)
{
    QueryBagni q;
    if (codiceDelCliente(cliente) > 0) {
        const CondizioneClienteDispo c = condizioneClienteDispo(d, cliente);
        q.sql = c.sql;
        q.params << c.valore;
    } else {
        q.sql = u"LOWER(COALESCE(TRIM(KQ01_CLIENTE), '')) = LOWER(?)"_s;
        q.params << testoNonNullo(cliente);
    }
    q.sql = u"SELECT DISTINCT KQ01_BAGNO FROM KQ01_SCHEDE WHERE "_s + q.sql
            + u" AND LOWER(COALESCE(TRIM(KQ01_ARTICOLO), '')) = LOWER(?) "
              "AND LOWER(COALESCE(TRIM(KQ01_DISEGNO), '')) = LOWER(?) "
              "AND LOWER(COALESCE(TRIM(KQ01_COLORE), '')) = LOWER(?)"_s;
    q.params << testoNonNullo(articolo) << testoNonNullo(disegno) << testoNonNullo(colore);
    return q;
}

// Unread is not "fewer baths": a walk cut short gives no list, `errore`
// then holds why (SQLite reports some failures only at the step that
// meets them).
std::optional<QStringList> righeBagni(Query &q, QString *errore)
{
    QStringList out;
    while (q.next())
        out << NullInTesto(q.value(0));
    if (letturaInterrotta(q)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

// Whether a bath read as `bagno` is the number `numero` (a bath padded
// with zeros or stored with blanks is the same bath).
bool stessoBagno(const QString &bagno, const QString &numero)
{
    bool a = false, b = false;
    const qlonglong x = bagno.trimmed().toLongLong(&a), y = numero.trimmed().toLongLong(&b);
    return a && b ? x == y : bagno.trimmed().compare(numero.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QStringList> ArchivioDispo::bagni(const QString &cliente, const QString &articolo, const QString &disegno,
                                                const QString &colore, QString *errore) const
{
    Query q(m_conn);
    const QueryBagni b = queryBagni(Database::dialect(m_conn), cliente, articolo, disegno, colore);
    if (!q.exec(b.sql, b.params)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return righeBagni(q, errore);
}

bool ArchivioDispo::logga(const QString &numero, const QString &dettagli, QString *errore) const
{
    Transaction tx(m_conn);
    const bool ok = scriviLog(tx, numero, dettagli) && tx.commit();
    if (!ok)
        *errore = tx.lastError();
    return ok;
}

namespace {

// The first row of that customer piece number that a station holds (the
// lowest id among them), else the first of all: freeing a row already free
// would leave the number taken. The order's origin pieces under both
// spellings of its number, as the stations take them; but of an order kept
// under both spellings, two work orders, its own only: the other's piece is
// another order's inspection. Its values: adParametriPresaMatricola.
const QString kAdPresaMatricola =
    u"SELECT KQ21_ID, KQ21_ZERIRAD, KQ21_DATAI FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
    + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s)
    + u" AND KQ21_NUMPEZCLI_KQ02 = ? ORDER BY CASE WHEN COALESCE(TRIM(KQ21_ZERIRAD), '') "
      "IN ('', '0') AND KQ21_DATAI IS NULL THEN 1 ELSE 0 END, KQ21_ID"_s;

// The order by its key as stored, then the customer piece number.
Params adParametriPresaMatricola(const QString &chiave, const QString &matricola)
{
    return codiceComeSalvato(chiave) << parametriSpellingDellaDispo(chiave) << DbValue(matricola);
}

// Unread is no "no such piece": `errore` then holds why (SQLite reports
// some failures only at the step that meets them).
std::optional<PresaMatricola> adPresaMatricola(Transaction &tx, std::optional<Query> q, QString *errore)
{
    if (!q) {
        *errore = tx.lastError();
        return std::nullopt;
    }
    PresaMatricola p;
    if (q->next()) {
        p = {q->value(0), NullInTesto(q->value(1)), q->value(2)};
    } else if (letturaInterrotta(*q)) {
        *errore = q->raw().lastError().text();
        return std::nullopt;
    }
    return p;
}

} // namespace

bool PresaMatricola::stessa(const PresaMatricola &altra) const
{
    return id.isNull() == altra.id.isNull() && NullInTesto(id) == NullInTesto(altra.id) && stazione == altra.stazione
           && inizio.isNull() == altra.inizio.isNull() && NullInData(inizio) == NullInData(altra.inizio);
}

QString PresaMatricola::descrizione() const
{
    if ((stazione.isEmpty() || stazione == u"0") && inizio.isNull())
        return u"libera"_s;
    QString d = u"stazione "_s + (stazione.isEmpty() ? u"?"_s : stazione);
    if (!inizio.isNull())
        d += u" dal "_s + regional::dateText(NullInData(inizio).date());
    return d;
}

std::optional<PresaMatricola> ArchivioDispo::presaMatricola(const QString &chiave, const QString &matricola,
                                                            QString *errore) const
{
    Transaction tx(m_conn);
    const std::optional<PresaMatricola> p =
        adPresaMatricola(tx, tx.select(kAdPresaMatricola, adParametriPresaMatricola(chiave, matricola)), errore);
    tx.rollback();
    return p;
}

bool ArchivioDispo::sbloccaMatricola(const QString &chiave, const QString &matricola, const PresaMatricola &letta,
                                     QString *cambiata, QString *errore) const
{
    Transaction tx(m_conn);
    // Read again under the row's lock: a station that takes the piece now
    // waits for our commit.
    const std::optional<PresaMatricola> ora = adPresaMatricola(
        tx, tx.selectForUpdate(kAdPresaMatricola, adParametriPresaMatricola(chiave, matricola)), errore);
    if (ora && !ora->stessa(letta)) {
        tx.rollback();
        *cambiata = u"La matricola %1 è stata presa o lasciata da un'altra postazione mentre la domanda era aperta "
                    "(era %2, ora %3): non è stata sbloccata."_s.arg(trimBlanks(matricola), letta.descrizione(),
                                                                     ora->descrizione());
        return false;
    }
    const bool ok = ora
                    && (ora->id.isNull()
                        || tx.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL, KQ21_DATAI = NULL "
                                   "WHERE KQ21_ID = ?"_s,
                                   {ora->id}))
                    && tx.commit();
    if (!ok && errore->isEmpty())
        *errore = tx.lastError();
    return ok;
}

bool ArchivioDispo::registraCampione(int64_t cliente, const QString &articolo, const QString &disegno,
                                     const QString &variante, QString *giaPresente, QString *errore) const
{
    return RegistraNuovoCampione(cliente, articolo, disegno, variante, m_conn, errore, {}, giaPresente).has_value();
}

std::optional<QString> ArchivioDispo::notaCliente(const QString &colonna, int64_t cliente, QString *errore) const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT %1 FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s.arg(colonna),
                {Amount(static_cast<long long>(cliente))})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

std::optional<QString> ArchivioDispo::proponiNumero(QString *motivo, QString *errore) const
{
    const std::optional<BandaDispo> banda = bandaDispoPerNumerare(motivo);
    if (!banda)
        return std::nullopt;
    Transaction tx(m_conn);
    const std::optional<QString> n =
        ProssimoNumeroDispo(tx, QDate::currentDate().year(), *banda, motivo, true);
    if (!n)
        *errore = tx.lastError();
    tx.rollback();
    return n;
}

std::optional<QString> ArchivioDispo::numeroLibero(const QString &numero, bool *cambiato, QString *motivo) const
{
    const std::optional<BandaDispo> banda = bandaDispoPerNumerare(motivo);
    if (!banda)
        return std::nullopt;
    Transaction tx(m_conn);
    const std::optional<QString> libero = tz::numeroLibero(tx, numero, *banda, cambiato, motivo);
    tx.rollback();
    return libero;
}

std::optional<QString> ArchivioDispo::codiceDuplicato(const QString &origine, QString *errore) const
{
    Transaction tx(m_conn);
    std::optional<QString> numero = NuovoCodiceDuplicato(tx, origine);
    if (!tx.ok()) {
        *errore = tx.lastError();
        numero.reset();
    }
    tx.rollback();
    return numero;
}

EsitoSalvataggioDispo ArchivioDispo::salva(const SalvataggioDispo &s) const
{
    static const QString schede = u"KQ01_SCHEDE"_s;
    static const QString colonnaNumero = u"KQ01_COD_NUMERO_KQ02"_s;
    EsitoSalvataggioDispo esito;
    esito.numero = s.numero;
    esito.caselle = s.caselle;

    // The row a save stands for, from each field's value and text and from
    // the boxes, with the save's own rules; the state columns come after.
    auto componi = [&](const std::function<DbValue(const CampoDispo &)> &valoreDi,
                       const std::function<QString(const CampoDispo &)> &testoDi, const CaselleDispo &caselle) {
        return valoriDaSalvare(valoreDi, testoDi, caselle, s.sezioneIva, s.desegnala);
    };
    auto colonnaDi = [](const RecordValues &valori, const QString &colonna) {
        for (const auto &p : valori)
            if (p.first == colonna)
                return p.second;
        return DbValue();
    };
    auto visitaDi = [&](const RecordValues &valori) { return colonnaDi(valori, u"KQ01_D_VISITATA"_s); };

    // The lock token: the last-save time as the row was loaded.
    const QString testoToken = s.campi[74].trimmed();
    const std::optional<QDateTime> token = testoToken.isEmpty() ? std::nullopt : regional::parseDateTime(testoToken);
    const QDateTime nuovoSalva = prossimoSalva(token ? DbValue(*token) : DbValue());

    const bool nuova = s.tipo != SalvataggioDispo::Tipo::Modifica;
    const bool coloreCambiato = nuova || s.campi[102] != s.campiCaricati[102];
    Transaction tx(m_conn);
    const RecordWriter scrittore(schede);
    bool ok = tx.ok();
    // A proposed bath another workstation's save gave meanwhile to another
    // order of the same article, design and colour: refused, the form as
    // typed, and the next proposal takes the number after it.
    if (ok && !s.bagnoProposto.isEmpty() && stessoBagno(s.campi[21], s.bagnoProposto)) {
        std::optional<Query> q;
        if (tx.lockTable(schede)) {
            const QueryBagni b = queryBagni(tx.dialect(), s.campi[1].trimmed(), s.campi[5].trimmed(),
                                            s.campi[6].trimmed(), s.campi[7].trimmed());
            q = tx.select(b.sql + u" AND KQ01_COD_NUMERO_KQ02 NOT IN (?, ?)"_s,
                          b.params + codiceComeSalvato(nuova ? s.numero : s.numeroCaricato));
        }
        const std::optional<QStringList> altri = q ? righeBagni(*q, &esito.errore) : std::nullopt;
        ok = altri.has_value();
        if (!q)
            esito.errore = tx.lastError();
        else if (altri)
            for (const QString &b : *altri)
                if (stessoBagno(b, s.bagnoProposto))
                    esito.motivo = u"Il bagno %1 è stato dato nel frattempo da un'altra postazione a un'altra "
                                   "disposizione dello stesso cliente, articolo, disegno e colore: nulla è stato "
                                   "salvato. Premere di nuovo \"...\" per il numero seguente."_s.arg(
                                       s.bagnoProposto.trimmed());
    }
    if (!esito.motivo.isEmpty())
        ok = false;
    if (ok && nuova) {
        std::optional<QString> libero;
        if (s.tipo == SalvataggioDispo::Tipo::Inserimento) {
            // Read as no band, a number taken meanwhile would be moved on
            // into another workplace's band.
            if (const std::optional<BandaDispo> banda = bandaDispoPerNumerare(&esito.motivo))
                libero = tz::numeroLibero(tx, s.numero, *banda, &esito.cambiato, &esito.motivo);
            else
                esito.motivo += u": nulla è stato salvato."_s;
            if (libero && esito.cambiato && s.numeroEsterno) {
                esito.cambiato = false;
                esito.motivo = u"Esiste già una dispo con il numero richiesto: un'altra postazione l'ha creata nel "
                               "frattempo. Nulla è stato salvato."_s;
                libero.reset();
            }
        } else {
            const auto n = tx.nextNumber(schede, colonnaNumero, u"1 = 0"_s);
            const auto c = n ? tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                         {s.numero})
                             : std::nullopt;
            if (c && NullInLong(*c) == 0) {
                libero = s.numero;
            } else if (c) {
                libero = NuovoCodiceDuplicato(tx, s.numero);
                esito.cambiato = true;
                if (!tx.ok()) {
                    // Codes that cannot be read are no letters used up.
                    esito.errore = tx.lastError();
                    libero.reset();
                } else if (libero && libero->isEmpty()) {
                    esito.motivo = u"Non ci sono più lettere libere per duplicare la disposizione "_s
                                   + s.numero.left(7) + u": nessuna disposizione creata."_s;
                    libero.reset();
                }
            }
        }
        ok = libero.has_value();
        if (ok) {
            esito.numero = *libero;
            RecordValues valori = componi([&](const CampoDispo &f) { return s.valori[size_t(f.indice)]; },
                                          [&](const CampoDispo &f) { return s.campi[size_t(f.indice)]; }, s.caselle);
            setRecordValue(valori, colonnaNumero, esito.numero);
            if (s.testrob)
                setRecordValue(valori, u"testrob"_s, esito.numero);
            for (const auto &p : valoriStatoSalvataggio(s.caselle.stato, {DbValue(), visitaDi(valori), DbValue()},
                                                        QDate::currentDate(), s.perDuplicazione, true))
                setRecordValue(valori, p.first, p.second);
            valori.append({u"KQ01_SALVA"_s, nuovoSalva});
            const RecordResult r = scrittore.insert(tx, valori);
            ok = r.ok;
            if (!ok)
                esito.errore = r.error;
        }
    } else if (ok) {
        // The row as stored now, locked until the save ends.
        bool trovata = false;
        const std::optional<RigaSchedaDispo> ora = leggiPerAggiornare(tx, s.numeroCaricato, &trovata);
        if (!ora)
            ok = false;
        const RigaSchedaDispo registrato = ora.value_or(RigaSchedaDispo());
        if (ok) {
            const Serratura serratura = confrontaSerratura(testoToken, trovata, registrato(u"KQ01_SALVA"_s));
            esito.rifiutata = serratura.rifiutata;
            esito.ricreata = serratura.ricreata;
            if (esito.rifiutata && trovata && !esito.ricreata)
                esito.cambiati = cambiatiDopoLaCarica(s.campiCaricati, s.caselleCaricate, registrato);
        }

        // What the user changed since the load; a change over a column
        // that another writer changed too, to something else, is refused.
        std::array<bool, NumeroCampiDispo> toccato{};
        if (ok && !esito.rifiutata) {
            const UnioneDispo u =
                unisciModifiche(s.campi, s.campiCaricati, s.valori, s.caselle, s.caselleCaricate, registrato,
                                s.riempiti);
            toccato = u.toccato;
            esito.caselle = u.caselle;
            esito.conflitti = u.conflitti;
            esito.rifiutata = u.conflitto();
        }
        if (ok && !esito.rifiutata) {
            RecordValues valori = componi(
                [&](const CampoDispo &f) {
                    return toccato[size_t(f.indice)] ? s.valori[size_t(f.indice)] : registrato(f.nomeColonna());
                },
                [&](const CampoDispo &f) {
                    return toccato[size_t(f.indice)] ? s.campi[size_t(f.indice)]
                                                     : testoColonnaDispo(registrato(f.nomeColonna()), f.tipo);
                },
                esito.caselle);
            setRecordValue(valori, colonnaNumero, s.numero);
            for (const auto &p : valoriStatoSalvataggio(esito.caselle.stato,
                                                        {registrato(u"KQ01_STATO"_s), visitaDi(valori), DbValue(),
                                                         colonnaDi(valori, u"KQ01_D_EVASA"_s)},
                                                        QDate::currentDate(), s.perDuplicazione))
                setRecordValue(valori, p.first, p.second);
            // Only what differs from the stored row; the token always moves.
            RecordValues scrivere = soloDiversi(valori, registrato);
            scrivere.append({u"KQ01_SALVA"_s, nuovoSalva});
            const RecordResult r =
                token ? scrittore.update(tx, scrivere,
                                         u"KQ01_COD_NUMERO_KQ02 = ? AND (KQ01_SALVA = ? OR KQ01_SALVA IS NULL)"_s,
                                         {s.numeroCaricato, *token})
                      : scrittore.update(tx, scrivere, u"KQ01_COD_NUMERO_KQ02 = ? AND KQ01_SALVA IS NULL"_s,
                                         {s.numeroCaricato});
            ok = r.ok;
            if (!ok)
                esito.errore = r.error;
            else if (r.rowsAffected == 0)
                esito.rifiutata = true;
        }
    }
    if (ok && !esito.rifiutata)
        ok = scriviProve(tx, nuova ? esito.numero : s.numeroCaricato, s.campi[102], coloreCambiato);
    for (const QString &dettagli : s.righeLog)
        if (ok && !esito.rifiutata)
            ok = scriviLog(tx, nuova ? esito.numero : s.numeroCaricato, dettagli);
    if (ok && !esito.rifiutata && s.ancheNellaTransazione) {
        ok = s.ancheNellaTransazione(tx, &esito.avviso);
        if (!ok && esito.errore.isEmpty())
            esito.errore = tx.lastError();
    }
    if (esito.rifiutata || !esito.motivo.isEmpty()) {
        tx.rollback();
    } else {
        esito.salvata = ok && tx.commit();
        if (!esito.salvata && esito.errore.isEmpty())
            esito.errore = tx.lastError();
    }
    if (!esito.salvata)
        esito.caselle = s.caselle;
    return esito;
}

const EliminazioneGriglia &ArchivioDispo::eliminazionePezzaOrigine()
{
    static const EliminazioneGriglia e{kAdOrigineLibera,
                                       u"La pezza di origine è in visita su una stazione: non è stata eliminata. "
                                       "Sbloccarla prima con \"Sblocca matricola\"."_s};
    return e;
}

std::optional<RigaSchedaDispo> ArchivioDispo::leggiPerAggiornare(Transaction &tx, const QString &numero, bool *trovata)
{
    auto q = tx.selectForUpdate(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    *trovata = false;
    if (!q)
        return std::nullopt;
    if (!q->next())
        return RigaSchedaDispo();
    *trovata = true;
    return RigaSchedaDispo(*q);
}

bool ArchivioDispo::scriviProve(Transaction &tx, const QString &chiave, const QString &colore, bool aggiorna)
{
    // The order's row under either spelling of its number (the blank an
    // importer leaves after it): a second one would hide its results. Of an
    // order kept under both spellings, two work orders, its own only: the
    // other's results are not this one's to write.
    const QString numero = trimBlanks(chiave);
    const Params suoi = parametriDelleSue(chiave);
    const auto n = tx.scalar(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE "_s + adProveDellaDispo(), suoi);
    if (!n)
        return false;
    const DbValue valore = colore.isEmpty() ? DbValue() : DbValue(colore);
    const RecordWriter prove(u"KQ17_TABPROVE"_s);
    if (NullInLong(*n) == 0) {
        // Under the number trimmed, as the laboratory writes it; but an
        // order kept with the blank whose bare number another order keeps
        // has its row under its own spelling, or it would be that other's.
        QString sotto = numero;
        if (chiave != numero) {
            const auto altra = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
            if (!altra)
                return false;
            if (NullInLong(*altra) > 0)
                sotto = chiave;
        }
        return prove.insert(tx, {{u"KQ17_COD_NUM_KQ01"_s, sotto}, {u"KQ17_COLORE1"_s, valore}}).ok;
    }
    if (!aggiorna)
        return true;
    return prove.update(tx, {{u"KQ17_COLORE1"_s, valore}}, adProveDellaDispo(), suoi).ok;
}

bool ArchivioDispo::scriviLog(Transaction &tx, const QString &numero, const QString &dettagli)
{
    return LogDispo(tx).scrivi(numero, dettagli, adessoAlSecondo());
}

} // namespace tz
