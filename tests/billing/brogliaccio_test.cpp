// Journal headers and rows of the "Open" accounting package, on both
// engines: numbering from the counter and the highest journal, the customer's
// data on the header, row numbers, cut texts, revenue centres, and nothing
// left behind when the caller's transaction rolls back.
#include "billing/billingarea.h"
#include "billing/brogliaccio.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Rows of the package's tables are put in directly through scrivi, the journal goes through the
// code under test inside a Transaction, and the result is read back with plain SQL. The helpers
// agree on entity 7, ledger 155 and account 2, so a customer written by cliente is the one that
// testata asks for when both get the same sottoc.
class BrogliaccioTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because useDatabase and conn build on the state it
        // prepares.
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
    }

    // Inserts one row without a Transaction of the test's own. The ASSERT returns from this helper
    // alone: the calling test is marked failed but carries on with its next line.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // Writes the CLIA0000 row under the key that testata uses. The values carry what the header
    // has to tidy up: a bank code with a leading zero, which reads back as 3069, and an account
    // number with a blank on both sides, which must lose them.
    void cliente(int sottoc, const QString &iva = u"022"_s)
    {
        scrivi(u"CLIA0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, sottoc},
                               {u"CodAbi1"_s, u"03069"_s}, {u"CodCab1"_s, u"11100"_s},
                               {u"ContoCorrente1"_s, u" IT60X0542811101000000123456 "_s}, {u"CodIva"_s, iva}});
    }
    // An invoice header with number 12. A delivery note date is set as well but numDdt is not, so
    // the note's columns are expected to stay empty; ClienteMancanteEDdt swaps the two around.
    TestataBrogliaccio testata(int sottoc = 42) const
    {
        TestataBrogliaccio t;
        t.entita = 7;
        t.dataRegistrazione = QDate(2024, 1, 31);
        t.sezione = 2;
        t.mastroCli = 155;
        t.contoCli = 2;
        t.sottocCli = sottoc;
        t.codPagamento = u"RB60"_s;
        t.causaleContabile = u"003"_s;
        t.swStampaDocumenti = u"2"_s;
        t.dataDdt = QDate(2024, 2, 5);
        t.tipoFattura = u"F"_s;
        t.numFattura = 12;
        t.dataFattura = QDate(2024, 1, 31);
        return t;
    }
    // Writes one header in a transaction of its own and commits it. The commit is expected to
    // succeed even when no journal is written, as for entity 0, so a case that must fail the
    // commit has to open its own Transaction. EXPECT is used because an ASSERT cannot stand in a
    // function that returns a value.
    EsitoBrogliaccio testataScritta(const TestataBrogliaccio &t)
    {
        Transaction tx(conn());
        const EsitoBrogliaccio e = ScriviBrogliaccio(tx, t);
        EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        return e;
    }
    // Gives the first row of the result, or an empty map when there is none. Column names are
    // lowered so that look-ups do not depend on the case an engine reports. Values pass through
    // NullInTesto, so dates and decimals are compared as Italian text, such as 31/01/2024 and
    // 12,34. A name that is not in the map reads as empty text, so keys must be written in small
    // letters.
    QVariantMap riga(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                m[q.columnName(i).toLower()] = NullInTesto(q.value(i));
        return m;
    }
    // Meant for queries of a single column: QVariantMap is ordered by key, so with several columns
    // first() would give the alphabetically first one and not the first selected. Without a row
    // the result is a null QString, which compares equal to an empty text.
    QString valore(const QString &sql, const Params &p = {})
    {
        const QVariantMap m = riga(sql, p);
        return m.isEmpty() ? QString() : m.first().toString();
    }
    // Hands the outcome back instead of asserting, so that an ASSERT in the test itself can stop
    // it.
    bool esegui(const QString &sql)
    {
        Query q(conn());
        return q.exec(sql);
    }
};

// The new journal takes the larger of LastNumber and the highest journal plus one. With 10 and 25
// that is 26; with 40 and 25 it is 40 itself, not 41, so the counter holds a number that may still
// be free.
TEST_P(BrogliaccioTest, NumeroDalContatoreEDalPiuAlto)
{
    // One starting state of the two tables and the number it must lead to. The key is the last
    // member so that the cases with the usual spelling can leave it out.
    struct Caso {
        const char *nome;
        std::optional<int> contatore; // TLTM0000 row, none when nullopt
        int piuAlto;                  // highest journal of the entity, 0 = none
        int atteso;
        const char *chiave = "BRO 7   "; // the counter's key as the package stored it
    };
    const Caso casi[] = {
        {"nessun contatore e nessun brogliaccio", std::nullopt, 0, 1},
        {"contatore indietro", 10, 25, 26},
        {"contatore avanti", 40, 25, 40},
        {"contatore pari al seguente", 26, 25, 26},
        {"contatore senza brogliacci", 5, 0, 5},
        // The package's key without the blanks that pad it, or in small
        // letters, is the same counter.
        {"chiave senza gli spazi finali", 40, 25, 40, "BRO 7"},
        {"chiave con uno spazio solo", 40, 25, 40, "BRO 7 "},
        {"chiave in minuscolo", 40, 25, 40, "bro 7   "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so both tables are emptied first; a journal left by the
        // case before would raise the highest number.
        ASSERT_TRUE(esegui(u"DELETE FROM TLTM0000"_s));
        ASSERT_TRUE(esegui(u"DELETE FROM BROT0000"_s));
        if (c.contatore)
            scrivi(u"TLTM0000"_s, {{u"EntityKey"_s, QString::fromLatin1(c.chiave)}, {u"LastNumber"_s, *c.contatore}});
        // Zero writes no row at all, which is not the same as a journal numbered 0.
        if (c.piuAlto)
            scrivi(u"BROT0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, c.piuAlto}});
        // Another entity's journals do not count.
        scrivi(u"BROT0000"_s, {{u"Entita"_s, 8}, {u"NumBrogliaccio"_s, 900 + c.atteso}});
        // Entity 8 stands at 900 plus the expected number. In the case that expects 26 its journal
        // is 926, so a search across entities would give 927.
        const EsitoBrogliaccio e = testataScritta(testata());
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(e.numero, c.atteso);
        // An existing counter follows the journal; a missing one is not made.
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000 WHERE EntityKey = ?"_s, {QString::fromLatin1(c.chiave)}),
                  c.contatore ? QString::number(c.atteso) : QString());
        // The count shows that a key in another spelling was matched and updated in place. Had it
        // not been recognised, the number would have come from the highest journal alone.
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM TLTM0000"_s), c.contatore ? u"1"_s : u"0"_s);
    }
}

// Two workstations registering invoices of one entity at once, each on a
// connection of its own: every journal gets its own number, the counter
// follows the last one and no registration fails on the other's number.
TEST_P(BrogliaccioTest, DuePostazioniInsiemeNonPrendonoLoStessoNumero)
{
    constexpr int kPerPostazione = 30;
    // The counter row exists before the threads start, at 0, so both of them work on the same row
    // from their first journal.
    scrivi(u"TLTM0000"_s, {{u"EntityKey"_s, u"BRO 7   "_s}, {u"LastNumber"_s, 0}});
    std::atomic<int> falliti{0};
    std::atomic<bool> via{false};
    // The connection's name and the header are prepared on the main thread; the workers read these
    // copies and do not call the fixture.
    const QString connessione = conn();
    const TestataBrogliaccio t = testata();
    auto postazione = [&] {
        // Both threads wait here until via is set, so that their transactions overlap instead of
        // one thread finishing before the other has started.
        while (!via.load())
            std::this_thread::yield();
        for (int i = 0; i < kPerPostazione; ++i) {
            Transaction tx(connessione);
            const EsitoBrogliaccio e = ScriviBrogliaccio(tx, t);
            // A number below 1 counts as a failure too, since ScriviBrogliaccio can return 0 for a
            // journal it did not write. The failures are added up in an atomic and checked after
            // the joins, on the main thread.
            if (!e.ok() || e.numero < 1 || !tx.commit())
                ++falliti;
        }
        // The connections opened here belong to this thread, so they are closed from inside it,
        // before it ends.
        Database::closeThreadConnections();
    };
    std::thread a(postazione), b(postazione);
    via = true;
    a.join();
    b.join();

    EXPECT_EQ(falliti.load(), 0);
    // Sixty distinct numbers, none below 1, with 60 as the highest, can only be 1 to 60 without a
    // gap. The count and the maximum are both needed to show it.
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT NumBrogliaccio) FROM BROT0000 WHERE Entita = 7"_s),
              QString::number(2 * kPerPostazione));
    EXPECT_EQ(valore(u"SELECT MAX(NumBrogliaccio) FROM BROT0000 WHERE Entita = 7"_s),
              QString::number(2 * kPerPostazione));
    EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), QString::number(2 * kPerPostazione));
}

// The key is "BRO " followed by the entity, brought to eight characters: 7 is padded with three
// blanks, while 12345 would make nine characters and loses its last digit.
TEST_P(BrogliaccioTest, ChiaveDelContatore)
{
    EXPECT_EQ(chiaveContatoreBrogliacci(7), u"BRO 7   "_s);
    EXPECT_EQ(chiaveContatoreBrogliacci(12345), u"BRO 1234"_s);
    EXPECT_EQ(chiaveContatoreBrogliacci(12), u"BRO 12  "_s);
}

// Each source table adds its part to the header: bank and VAT code from CLIA0000, the office from
// CIPA0000, closing discount and stamp flag from CLIB0000. The remaining columns come from the
// header passed in or from fixed defaults.
TEST_P(BrogliaccioTest, TestataConIDatiDelCliente)
{
    cliente(42);
    scrivi(u"CIPA0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 42},
                           {u"UfficioIPA"_s, u"UFX  "_s}, {u"FlDefault"_s, u"x"_s}});
    // A second office of the same customer with an empty default flag. It must not take the place
    // of UFX, so the choice has to go by FlDefault and not merely by the customer's key.
    scrivi(u"CIPA0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 42},
                           {u"UfficioIPA"_s, u"ALTRO"_s}, {u"FlDefault"_s, u""_s}});
    scrivi(u"CLIB0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 42},
                           {u"ScontoChiusura"_s, Amount(2)}, {u"flAddBolliFat"_s, u" x "_s}});
    const EsitoBrogliaccio e = testataScritta(testata());
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    const QVariantMap r = riga(u"SELECT * FROM BROT0000 WHERE NumBrogliaccio = ?"_s, {e.numero});
    // The values as riga returns them, as text under lower-case names. Codes such as 003 and 022
    // keep their leading zeros, while the bank code comes back as the number 3069. The note's
    // three columns are empty although testata sets a note date, because its number is missing.
    const std::pair<const char *, QString> attesi[] = {
        {"entita", u"7"_s},           {"sezione", u"2"_s},          {"mastrocli", u"155"_s},
        {"capoccli", u"0"_s},         {"contocli", u"2"_s},         {"sottoccli", u"42"_s},
        {"codpagamento", u"RB60"_s},  {"swtiporate", u"1"_s},       {"causalecontabile", u"003"_s},
        {"causalemagazzino", u"001"_s}, {"flraggrbolle", u"x"_s},   {"flraggreffetti", u"x"_s},
        {"fladdebbollieff", u""_s},   {"fladdebspesebanc", u"x"_s}, {"swstampadocumenti", u"2"_s},
        {"tipobamddt", u""_s},        {"numbamddt", u""_s},         {"databamddt", u""_s},
        {"tipofattura", u"F"_s},      {"numfattura", u"12"_s},      {"datafattura", u"31/01/2024"_s},
        {"dataregbrogl", u"31/01/2024"_s}, {"datadecorrenza", u"31/01/2024"_s},
        {"swfatemessa", u"0"_s},      {"abibancaapp", u"3069"_s},   {"cabbancaapp", u"11100"_s},
        {"contocorrenteapp", u"IT60X0542811101000000123456"_s}, {"codesenziva", u"022"_s},
        {"ufficioipa", u"UFX"_s},     {"codlistino", u"00000"_s},   {"scontoinchiusura", u"2"_s},
        {"fladdbollifat", u"x"_s},    {"coddeposito", u"000"_s},    {"codvaluta", u"E"_s},
        {"cambio", u"1"_s},           {"datainiziotrasp", u"00:00:00"_s}, {"curatrasporto", u"M"_s},
        {"causaletrasporto", u"Vendita"_s},
        {"tiposoggettoconai", u"N"_s}, {"tiposoggettoraee", u"N"_s},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports the differing columns
    // together, each by its name.
    for (const auto &[col, v] : attesi)
        EXPECT_EQ(r.value(QString::fromUtf8(col)).toString(), v) << col;
    // These two are read as the engine returns them, without NullInTesto: Annotazioni must hold
    // exactly one blank, which is a different value from an empty text.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT Annotazioni, FlEDIAviexp FROM BROT0000"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(u" "_s));
    EXPECT_EQ(q.value(1), DbValue(u"N"_s));
}

// The closing discount can come from the customer or from the payment type. With 2 and 0 the
// customer's 2 is stored, with 0 and 4 the payment's 4, and with 2 and 3 the payment's 3.
TEST_P(BrogliaccioTest, ScontoInChiusuraEBolli)
{
    struct Caso {
        int cliente, pagamento, atteso;
        const char *bolli;
        bool bolliAttesi;
    };
    // The stamp flag counts with blanks around it, as in "  x", but a capital "X" does not set it.
    // The default office's flag behaves differently: there a capital is accepted.
    const Caso casi[] = {{2, 0, 2, "x", true}, {2, 3, 3, "X", false}, {0, 0, 0, "", false}, {0, 4, 4, "  x", true}};
    int sottoc = 100;
    for (const Caso &c : casi) {
        SCOPED_TRACE(sottoc);
        // A new customer and a new payment code for each case keep the rows apart without emptying
        // the tables. The trace shows the value before the increment, so trace 100 belongs to
        // customer 101.
        ++sottoc;
        cliente(sottoc);
        scrivi(u"CLIB0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, sottoc},
                               {u"ScontoChiusura"_s, Amount(c.cliente)}, {u"flAddBolliFat"_s, QString::fromUtf8(c.bolli)}});
        const QString pag = u"P"_s + QString::number(sottoc);
        scrivi(u"TPAG0000"_s, {{u"codice"_s, pag}, {u"ScontoChiusura"_s, Amount(c.pagamento)}});
        TestataBrogliaccio t = testata(sottoc);
        // The header carries the code with a blank at its end, "P101 ", while TPAG0000 holds
        // "P101". The discount is found only if the comparison ignores that blank.
        t.codPagamento = pag + u" "_s;
        const EsitoBrogliaccio e = testataScritta(t);
        ASSERT_TRUE(e.ok());
        const QVariantMap r = riga(u"SELECT ScontoInChiusura, flAddBolliFat, CodPagamento FROM BROT0000"
                                   " WHERE NumBrogliaccio = ?"_s,
                                   {e.numero});
        EXPECT_EQ(r.value(u"scontoinchiusura"_s).toString(), QString::number(c.atteso));
        EXPECT_EQ(r.value(u"fladdbollifat"_s).toString(), c.bolliAttesi ? u"x"_s : QString());
        EXPECT_EQ(r.value(u"codpagamento"_s).toString(), pag); // read back trimmed
    }
}

// The package pads its codes and flags with blanks, or writes them in
// capitals: the payment type "RB60  " is the customer's "RB60", and a
// default office flagged "x " or "X" is his default office.
TEST_P(BrogliaccioTest, CodiciDelPacchettoConSpaziOMaiuscole)
{
    struct Caso {
        const char *codicePagamento, *flag;
    };
    const Caso casi[] = {{"RB60  ", "x "}, {"rb60 ", "X"}};
    int sottoc = 200;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codicePagamento);
        ++sottoc;
        // Both spellings stand for the same code, so the first case's row would otherwise still
        // match in the second case and hide a failed match of "rb60 ".
        ASSERT_TRUE(esegui(u"DELETE FROM TPAG0000"_s));
        cliente(sottoc);
        scrivi(u"TPAG0000"_s, {{u"codice"_s, QString::fromLatin1(c.codicePagamento)}, {u"ScontoChiusura"_s, Amount(3)}});
        scrivi(u"CIPA0000"_s, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, sottoc},
                               {u"UfficioIPA"_s, u"UFX"_s}, {u"FlDefault"_s, QString::fromLatin1(c.flag)}});
        const EsitoBrogliaccio e = testataScritta(testata(sottoc));
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        const QVariantMap r =
            riga(u"SELECT ScontoInChiusura, UfficioIPA FROM BROT0000 WHERE NumBrogliaccio = ?"_s, {e.numero});
        // No CLIB0000 row is written here, so a 3 can only come from the payment type's row and
        // proves that the code was matched.
        EXPECT_EQ(r.value(u"scontoinchiusura"_s).toString(), u"3"_s);
        EXPECT_EQ(r.value(u"ufficioipa"_s).toString(), u"UFX"_s);
    }
}

// Customer 77 is not written, and the journal must be made all the same. The bank code then falls
// back to 0, and the texts read from the customer's tables to empty.
TEST_P(BrogliaccioTest, ClienteMancanteEDdt)
{
    TestataBrogliaccio t = testata(77);
    // With invoice number 0 the type column stays empty too, although testata still sets the type
    // F. It is the number that decides whether the invoice or the note is written.
    t.numFattura = 0;
    t.numDdt = 5;
    t.tipoDdt = u"B"_s;
    const EsitoBrogliaccio e = testataScritta(t);
    ASSERT_TRUE(e.ok());
    const QVariantMap r = riga(u"SELECT * FROM BROT0000"_s);
    EXPECT_EQ(r.value(u"abibancaapp"_s).toString(), u"0"_s);
    EXPECT_EQ(r.value(u"codesenziva"_s).toString(), QString());
    EXPECT_EQ(r.value(u"ufficioipa"_s).toString(), QString());
    EXPECT_EQ(r.value(u"numfattura"_s).toString(), QString());
    EXPECT_EQ(r.value(u"tipofattura"_s).toString(), QString());
    EXPECT_EQ(r.value(u"numbamddt"_s).toString(), u"5"_s);
    EXPECT_EQ(r.value(u"databamddt"_s).toString(), u"05/02/2024"_s);
}

// A value the package lacks is stored as the empty text its own documents
// hold, never Null: a customer with no CIPA0000, CLIA0000 or CLIB0000 row,
// and a description row (no article, unit or VAT code).
TEST_P(BrogliaccioTest, ValoriMancantiTestoVuotoNonNull)
{
    const EsitoBrogliaccio e = testataScritta(testata(77));
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    {
        Transaction tx(conn());
        RigaBrogliaccio r;
        r.tipoRigo = u"2"_s;
        r.descrizione = u"Visitate le seguenti pezze:"_s;
        // The last argument is the revenue sub-account; passing 0 keeps the row from taking it out
        // of zerirad.ini.
        ASSERT_TRUE(ScriviRigaBrogliaccio(tx, 7, e.numero, r, 0).ok());
        ASSERT_TRUE(tx.commit());
    }
    const std::pair<const char *, const char *> colonne[] = {
        {"BROT0000", "UfficioIPA"},      {"BROT0000", "CodEsenzIva"}, {"BROT0000", "ContoCorrenteApp"},
        {"BROT0000", "FlAddebBolliEff"}, {"BROT0000", "NomeModello"}, {"BROT0000", "FlDDTEmessa"},
        {"BROT0000", "CIG"},             {"BROR0000", "Articolo"},    {"BROR0000", "Serie"},
        {"BROR0000", "CodIVA"},          {"BROR0000", "Commessa"},    {"BROR0000", "VsArticolo"},
    };
    for (const auto &[tabella, colonna] : colonne) {
        SCOPED_TRACE(colonna);
        Query q(conn());
        // Column and table names cannot be bound as parameters, so they are put into the text; the
        // journal number is bound. Both tables have NumBrogliaccio, so one statement serves for
        // headers and rows.
        ASSERT_TRUE(q.exec(u"SELECT %1 FROM %2 WHERE NumBrogliaccio = ?"_s.arg(QString::fromUtf8(colonna),
                                                                              QString::fromUtf8(tabella)),
                           {e.numero}));
        ASSERT_TRUE(q.next());
        // Compared as a DbValue and not through riga, whose text form is not meant to tell Null
        // from an empty text.
        EXPECT_EQ(q.value(0), DbValue(u""_s));
    }
}

// Two kinds of refusal. A zero entity or journal number writes nothing, returns 0 and leaves the
// transaction usable; a negative customer code is an error, and the commit fails after it.
TEST_P(BrogliaccioTest, EntitaZeroOCodiciNegativi)
{
    TestataBrogliaccio t = testata();
    t.entita = 0;
    EXPECT_EQ(testataScritta(t).numero, 0);
    {
        Transaction tx(conn());
        EXPECT_EQ(ScriviRigaBrogliaccio(tx, 0, 5, {}).numero, 0);
        EXPECT_EQ(ScriviRigaBrogliaccio(tx, 7, 0, {}).numero, 0);
        // Checked before the negative code is tried, because from then on the transaction is
        // expected to be lost.
        EXPECT_TRUE(tx.ok());
        t.entita = 7;
        t.sottocCli = -1;
        const EsitoBrogliaccio e = ScriviBrogliaccio(tx, t);
        EXPECT_FALSE(e.ok());
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), u"0"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM TLTM0000"_s), u"0"_s);
}

// Rows are numbered in steps of 1000 from the highest row of the same entity and journal.
// ScriviRigaBrogliaccio returns the journal's number, not the row's, hence the 3, 3 and 4 below.
TEST_P(BrogliaccioTest, RigheNumerateEScritte)
{
    // Same journal number but another entity: counted by mistake, it would make the first row of
    // journal 3 number 10000.
    scrivi(u"BROR0000"_s, {{u"Entita"_s, 8}, {u"NumBrogliaccio"_s, 3}, {u"NumRigo"_s, 9000}});
    scrivi(u"BROR0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, 4}, {u"NumRigo"_s, 1000}});
    // Journal 4 has rows 1000 and 3000. The next one must be 4000: the hole at 2000 is not filled.
    scrivi(u"BROR0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, 4}, {u"NumRigo"_s, 3000}});
    RigaBrogliaccio r;
    r.tipoRigo = u"3"_s;
    // The texts are longer than what is stored or have blanks around them. The series keeps ABC,
    // the unit MTL, and the article its 23 characters up to "codice", without the two leading
    // blanks.
    r.serie = u"ABCDE"_s;
    r.articolo = u"  Visita-09 con un codice lungo oltre"_s; // 28+ characters
    r.descrizione = u"  Art. TELA 1 (DDT: 5 6)  "_s;
    r.um = u"MTLX"_s;
    r.qta = Amount::fromDecimalString(u"12.34").value();
    // Five decimals, of which four are kept with rounding: 1.23456 is stored as 1,2346. The same
    // figure must also appear in PrezzoNettoSc, which the test does not set.
    r.prezzoNetto = Amount::fromDecimalString(u"1.23456").value();
    r.prezzoLordo = Amount::fromDecimalString(u"1.5062").value();
    r.codIva = u"022"_s;
    {
        Transaction tx(conn());
        EXPECT_EQ(ScriviRigaBrogliaccio(tx, 7, 3, r).numero, 3); // first row of journal 3
        EXPECT_EQ(ScriviRigaBrogliaccio(tx, 7, 3, r).numero, 3);
        EXPECT_EQ(ScriviRigaBrogliaccio(tx, 7, 4, r).numero, 4); // after a gap
        ASSERT_TRUE(tx.commit());
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT NumBrogliaccio, NumRigo FROM BROR0000 WHERE Entita = 7 ORDER BY NumBrogliaccio, NumRigo"_s));
    QStringList numeri;
    while (q.next())
        numeri << NullInTesto(q.value(0)) + u"/"_s + NullInTesto(q.value(1));
    EXPECT_EQ(numeri, (QStringList{u"3/1000"_s, u"3/2000"_s, u"4/1000"_s, u"4/3000"_s, u"4/4000"_s}));
    const QVariantMap v = riga(u"SELECT * FROM BROR0000 WHERE Entita = 7 AND NumBrogliaccio = 3 AND NumRigo = 1000"_s);
    EXPECT_EQ(v.value(u"serie"_s).toString(), u"ABC"_s);
    EXPECT_EQ(v.value(u"articolo"_s).toString(), u"Visita-09 con un codice"_s);
    EXPECT_EQ(v.value(u"descrizione"_s).toString(), u"Art. TELA 1 (DDT: 5 6)"_s);
    EXPECT_EQ(v.value(u"um"_s).toString(), u"MTL"_s);
    EXPECT_EQ(v.value(u"qta"_s).toString(), u"12,34"_s);
    EXPECT_EQ(v.value(u"prezzonetto"_s).toString(), u"1,2346"_s);
    EXPECT_EQ(v.value(u"prezzonettosc"_s).toString(), u"1,2346"_s);
    EXPECT_EQ(v.value(u"prezzolordo"_s).toString(), u"1,5062"_s);
    EXPECT_EQ(v.value(u"tiporigo"_s).toString(), u"3"_s);
    // From here on most of the values are defaults that the row writer fills in, since r does not
    // set them.
    EXPECT_EQ(v.value(u"tipopdc"_s).toString(), u"PD"_s);
    EXPECT_EQ(v.value(u"qtaprendi"_s).toString(), u"1"_s);
    EXPECT_EQ(v.value(u"qtapaghi"_s).toString(), u"1"_s);
    EXPECT_EQ(v.value(u"swgestscchiusura"_s).toString(), u"1"_s);
    EXPECT_EQ(v.value(u"listino"_s).toString(), u"00000"_s);
    EXPECT_EQ(v.value(u"codiva"_s).toString(), u"022"_s);
    EXPECT_EQ(v.value(u"categoriabene"_s).toString(), u"001"_s);
}

// The unit is cut to three characters before its blanks go: the single
// blank of the description lines is stored empty.
TEST_P(BrogliaccioTest, UnitaDiMisuraTagliataPrimaDegliSpazi)
{
    // The pair "  MTL" shows the order: cut to three characters it is "  M", then M. Trimming
    // first would give MTL.
    const struct {
        QString um, attesa;
    } casi[] = {{u" "_s, u""_s}, {u"METRI"_s, u"MET"_s}, {u" NR"_s, u"NR"_s}, {u"  MTL"_s, u"M"_s}, {u"NR"_s, u"NR"_s}};
    // Each case uses a journal of its own, so the query by number finds a single row. No header
    // exists for these journals; the rows are written without one.
    int numero = 1;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.um.toStdString());
        RigaBrogliaccio r;
        r.tipoRigo = u"2"_s;
        r.um = c.um;
        Transaction tx(conn());
        ASSERT_EQ(ScriviRigaBrogliaccio(tx, 7, numero, r, 0).numero, numero);
        ASSERT_TRUE(tx.commit());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT UM FROM BROR0000 WHERE NumBrogliaccio = ?"_s, {numero}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0), DbValue(c.attesa));
        ++numero;
    }
}

// Without a centre both the sub-account and the percentage are 0, even if a sub-account is given.
// With a centre the percentage is 100 and the sub-account is the row's own; when that is 0 it is
// the argument; when there is no argument it is SCRicavi from the file, or 0 if the key is
// missing.
TEST_P(BrogliaccioTest, CentroDiRicavo)
{
    struct Caso {
        int centro, sottoc;
        std::optional<int32_t> scRicavi; // nullopt: from zerirad.ini
        int sottocAtteso, percAtteso;
        const char *ini = "[Fatturazione]\r\nSCRicavi=12\r\n";
    };
    const Caso casi[] = {{0, 7, std::nullopt, 0, 0},
                         {10, 5, std::nullopt, 5, 100},
                         {10, 0, std::nullopt, 12, 100},
                         {10, 0, 0, 0, 100},
                         {10, 0, std::nullopt, 0, 100, "[Fatturazione]\r\n"}};
    int numero = 1;
    for (const Caso &c : casi) {
        SCOPED_TRACE(numero);
        // The file is written again for each case. The last one has no SCRicavi and expects 0, so
        // a 12 kept from the cases before it would show.
        m_folder->write(u"zerirad.ini"_s, c.ini);
        RigaBrogliaccio r;
        r.tipoRigo = u"2"_s;
        r.centro = c.centro;
        r.contoCentro = 10;
        r.sottocCentro = c.sottoc;
        Transaction tx(conn());
        ASSERT_EQ(ScriviRigaBrogliaccio(tx, 7, numero, r, c.scRicavi).numero, numero);
        ASSERT_TRUE(tx.commit());
        const QVariantMap v = riga(u"SELECT * FROM BROR0000 WHERE NumBrogliaccio = ?"_s, {numero});
        EXPECT_EQ(v.value(u"sottoccrricavi1"_s).toString(), QString::number(c.sottocAtteso));
        EXPECT_EQ(v.value(u"perccompetenza1"_s).toString(), QString::number(c.percAtteso));
        EXPECT_EQ(v.value(u"cprofricavi1"_s).toString(), QString::number(c.centro));
        // The account is stored as given even in the first case, where the centre is 0.
        EXPECT_EQ(v.value(u"contocrricavi1"_s).toString(), u"10"_s);
        ++numero;
    }
}

TEST_P(BrogliaccioTest, AnnullataLaTransazioneNonRestaNulla)
{
    cliente(42);
    scrivi(u"TLTM0000"_s, {{u"EntityKey"_s, u"BRO 7   "_s}, {u"LastNumber"_s, 30}});
    {
        Transaction tx(conn());
        const EsitoBrogliaccio e = ScriviBrogliaccio(tx, testata());
        // With the counter at 30 and no journals the number is 30. The ASSERT makes sure that
        // there is a journal to roll back before the empty tables are taken as proof.
        ASSERT_EQ(e.numero, 30);
        RigaBrogliaccio r;
        r.tipoRigo = u"2"_s;
        ASSERT_EQ(ScriviRigaBrogliaccio(tx, 7, e.numero, r).numero, 30);
        tx.rollback();
    }
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), u"0"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROR0000"_s), u"0"_s);
    EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"30"_s);
}

// The TEST_P bodies are only patterns; this line is what makes them run, once for each engine.
TZ_INSTANTIATE_DB_TEST(BrogliaccioTest);

} // namespace
} // namespace tz::test
