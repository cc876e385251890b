/*
 * Seeds the demo of the mail monitors in two stages: first the keys of zerirad.ini, then work
 * orders and their pieces in one database transaction. Rows go through dpInserisci(), which fits
 * them to the registered schema, and their outcome is read once, at commit(). What already stands
 * is kept, a key with a value as much as an order whose number is taken, so a second run adds only
 * what is missing.
 */
#include "terminals/mail/demoposta.h"

#include "core/settings.h"
#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QDir>

namespace tz::terminals::posta {

using namespace Qt::StringLiterals;

namespace {

// Drops the columns the table's definition does not declare, so a row may name more than the
// schema has. There is no return value: a missing table is recorded on the transaction, and the
// caller looks at the result only when it commits.
void dpInserisci(Transaction &tx, const QString &tabella, const RecordValues &riga)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t) {
        tx.fail(u"tabella %1 mancante"_s.arg(tabella));
        return;
    }
    RecordValues dichiarate;
    for (const auto &colonna : riga)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    RecordWriter(tabella).insert(tx, dichiarate);
}

// The result is dereferenced unchecked, so the text must be a valid decimal such as "0.10". A null
// price or length has to be tested by the caller first.
Amount dpImporto(const char *s)
{
    return *Amount::fromDecimalString(QString::fromLatin1(s));
}

} // namespace

bool preparaPostaDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    const QString zerirad = QDir(cartella).absoluteFilePath(u"zerirad.ini"_s);
    const struct {
        const char *sezione, *chiave, *valore;
    } chiavi[] = {
        {"Controllo", "Ditta", "Tintoria Demo"},
        {"Controllo", "Intervallo", "30"},
        {"Controllo", "Indirizzi", "capo.reparto@tintoria-demo.test"},
        {"PELV", "Cliente", "1001"},
        {"PELV", "Limite", "10"},
        {"PELV", "Destina", "verifica@tintoria-demo.test"},
    };
    // A key present but empty counts as missing. The first write that fails ends the function
    // before the database is touched; keys written until then stay.
    for (const auto &c : chiavi) {
        const QString sezione = QString::fromLatin1(c.sezione), chiave = QString::fromLatin1(c.chiave);
        if (LeggiIni(zerirad, sezione, chiave).isEmpty()
            && !ScriviIni(zerirad, sezione, chiave, QString::fromLatin1(c.valore))) {
            if (errore)
                *errore = u"zerirad.ini non scritto"_s;
            return false;
        }
    }

    const QDate oggi = QDate::currentDate();
    // Two digits with a leading zero: 2005 gives "05", so the first order becomes "05099001".
    const QString yy = QString::number(oggi.year() % 100).rightJustified(2, u'0');
    const struct Scheda {
        const char *numero, *stato, *prezzo, *caricati;
        struct {
            const char *metri, *secondi;
        } pezze[2];
    } schede[] = {
        // 1000 m in 7200 s: 6.67 m/min, below the 10 m/min of 0.10.
        {"099001", "A", "0.10", "1000", {{"500", "3600"}, {"500", "3600"}}},
        // 20 m in 600 s: 1.6 m/min, below the 5 m/min of 0.20.
        {"099002", "C", "0.20", "20", {{"20", "600"}, {nullptr, nullptr}}},
        // 850 of 1000 m inspected; no price, so never too slow.
        {"099003", "C", nullptr, "1000", {{"450", "300"}, {"400", "300"}}},
    };
    Transaction tx(connessione);
    // Read once, then counted up in memory for each piece. Starting from 95001, the three orders
    // take 95001-95002, 95003 and 95004-95005.
    const auto primaPezza = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, {}, {}, 95001);
    if (!primaPezza)
        tx.fail(u"numero di pezza non letto"_s);
    int64_t pezza = primaPezza.value_or(0);
    for (const Scheda &s : schede) {
        const QString numero = yy + QString::fromLatin1(s.numero);
        // An order that exists is skipped together with its pieces. A count that could not be read
        // skips it too, rather than risk a duplicate.
        const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
        if (!c || c->integer() > 0)
            continue;
        dpInserisci(tx, u"KQ01_SCHEDE"_s,
                    {{u"KQ01_STATO"_s, QString::fromLatin1(s.stato)},
                     {u"KQ01_COD_NUMERO_KQ02"_s, numero},
                     {u"KQ01_DATA"_s, oggi.addDays(-3)},
                     {u"KQ01_CLIENTE"_s, u"1001"_s},
                     {u"KQ01_CLI_1"_s, u"1001"_s},
                     {u"KQ01_ARTICOLO"_s, u"RASO 120"_s},
                     {u"KQ01_DISPOCLI"_s, u"ORD-LD-"_s + QString::fromLatin1(s.numero)},
                     {u"KQ01_COLORE"_s, u"AVORIO"_s},
                     {u"KQ01_MT_CARICO"_s, dpImporto(s.caricati)},
                     {u"KQ01_PREZZO"_s, s.prezzo ? DbValue(dpImporto(s.prezzo)) : DbValue()},
                     {u"KQ01_D_VISITATA"_s, s.stato[0] == 'A' ? DbValue() : DbValue(oggi.addDays(-1))}});
        int prog = 0;
        // A null length marks an unused slot. The progressive number rises only for real pieces,
        // so it runs from 1 without gaps in each order.
        for (const auto &p : s.pezze) {
            if (!p.metri)
                continue;
            dpInserisci(tx, u"KQ02_PEZZE"_s,
                        {{u"KQ02_STATO"_s, u"A"_s},
                         {u"KQ02_COD_NUMERO_KQ01"_s, numero},
                         {u"KQ02_COD_PROG"_s, Amount(++prog)},
                         {u"KQ02_NUM_PEZZA"_s, Amount(static_cast<long long>(pezza++))},
                         {u"KQ02_MT_LORDI"_s, dpImporto(p.metri)},
                         {u"KQ02_SCELTA"_s, Amount(1)},
                         {u"KQ02_DATA_LAV"_s, QDateTime(oggi.addDays(-2), QTime(9, 0))},
                         {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                         {u"KQ02_TEMPO_LAV"_s, dpImporto(p.secondi)}});
        }
    }
    // The orders and pieces stand or fall together here; the ini keys written earlier are outside
    // the transaction and stay.
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    return true;
}

} // namespace tz::terminals::posta
