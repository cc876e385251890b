#include "core/convert.h"
#include "core/frmpulisci.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

#include <chrono>
#include <future>
#include <thread>

namespace tz {
namespace {

// The tables of other areas that the clean-up touches, as far as it uses them.
void tabelleAltreAree(const QString &conn, bool kq21Valida = true)
{
    const Engine e = Database::engine(conn);
    TableDef ddt{QStringLiteral("KQ16_BROGLIACCIO"), {}, {textCol(QStringLiteral("KQ16_NUMERO"), 10),
                                                          textCol(QStringLiteral("KQ16_ANNO"), 4)}, {}};
    TableDef origine{QStringLiteral("KQ21_PEZZEORIGINE"), {},
                     {textCol(kq21Valida ? QStringLiteral("KQ21_DISPNUM_KQ01") : QStringLiteral("KQ21_ALTRO"), 8)}, {}};
    QStringList sql = SchemaRegistry::createStatements(ddt, e) + SchemaRegistry::createStatements(origine, e);
    for (const ColumnDef &c : {textCol(QStringLiteral("KQ04_ANNO"), 4), textCol(QStringLiteral("KQ04_NUMERO"), 10),
                               dateCol(QStringLiteral("KQ04_DATA")), textCol(QStringLiteral("KQ04_ANNO_B"), 4),
                               dateCol(QStringLiteral("KQ04_DATA_B"))})
        sql << QStringLiteral("ALTER TABLE KQ04_PACKINGLIST ADD COLUMN ") + SchemaRegistry::columnSql(c, e);
    for (const QString &s : sql) {
        Query q(conn);
        EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().toStdString();
    }
}

class FrmPulisciDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }
    void esegui(const QString &sql, const Params &p = {}, const QString &c = {})
    {
        Query q(c.isEmpty() ? conn() : c);
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    QStringList valori(const QString &sql, const QString &c = {})
    {
        Query q(c.isEmpty() ? conn() : c);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("-") : NullInTesto(q.value(i)));
            out << row.join(u'|');
        }
        out.sort();
        return out;
    }
    void dispo(const QString &n, const DbValue &stato)
    {
        esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CODDES, KQ01_ARTICOLO) "
                              "VALUES (?, ?, ?, ?)"),
               {n, stato, QStringLiteral("D") + n, QStringLiteral("ART")});
    }
    // The main database's tables of the other areas, and an archive database
    // beside it with its own (it lives as long as the test).
    QString archivioPronto()
    {
        tabelleAltreAree(conn());
        m_archivio = std::make_unique<test::ScratchDatabase>(engine());
        const QString arch = m_archivio->connectionString();
        QStringList errors;
        EXPECT_TRUE(SchemaRegistry::instance().ensure(arch, {}, &errors)) << errors.join(u'\n').toStdString();
        tabelleAltreAree(arch);
        return arch;
    }
    // Piece 101 on no list in the main database, on list 50 (2007/15) in the archive.
    void pezzaSuListaInArchivio(const QString &arch)
    {
        pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(101));
        esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                              "KQ02_NUM_PEZZA) VALUES ('0700001', 1, 50, 101)"),
               {}, arch);
        esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                              "VALUES (50, 'S', '2007', '15')"),
               {}, arch);
    }
    std::unique_ptr<test::ScratchDatabase> m_archivio;
    void pezza(const QString &n, int prog, const DbValue &lista, const DbValue &numero = DbValue())
    {
        esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                              "KQ02_NUM_PEZZA) VALUES (?, ?, ?, ?)"),
               {n, Amount(prog), lista, numero});
    }
    void datiPulizia()
    {
        tabelleAltreAree(conn());
        dispo(QStringLiteral("0600001"), QStringLiteral("F"));
        dispo(QStringLiteral("0700001"), QStringLiteral("S"));
        dispo(QStringLiteral("0700002"), QStringLiteral("A"));
        dispo(QStringLiteral("0700003"), QStringLiteral("C"));
        dispo(QStringLiteral("0700004"), DbValue());
        dispo(QStringLiteral("0800001"), QStringLiteral("S"));
        pezza(QStringLiteral("0600001"), 1, Amount(5));
        pezza(QStringLiteral("0700001"), 1, Amount(1));
        pezza(QStringLiteral("0700001"), 2, Amount(0));
        pezza(QStringLiteral("0700002"), 1, Amount(2));   // open work order, on a packing list
        pezza(QStringLiteral("0700003"), 1, Amount(2));
        pezza(QStringLiteral("0700004"), 1, Amount(3));
        pezza(QStringLiteral("0800001"), 1, Amount(4));
        pezza(QStringLiteral("0500009"), 1, Amount(6));   // its work order is long gone
        pezza(QStringLiteral("0500009"), 2, DbValue());   // on no list
        for (int id = 1; id <= 6; ++id)
            esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO) VALUES (?, 'A')"), {id});
        for (const char *n : {"0600001", "0700001", "0700002"}) {
            esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02) VALUES (?)"), {QString::fromLatin1(n)});
            esegui(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02) VALUES (?)"), {QString::fromLatin1(n)});
            esegui(QStringLiteral("INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01) VALUES (?)"), {QString::fromLatin1(n)});
        }
        for (const char *a : {"2006", "2007", "2008"})
            esegui(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('1', ?)"), {QString::fromLatin1(a)});
    }
    QStringList numeri(const QString &table, const QString &col)
    {
        return valori(QStringLiteral("SELECT %1 FROM %2").arg(col, table));
    }
};

TEST_P(FrmPulisciDb, EseguiDeletesUpToTheYearButNeverPiecesOfOpenWorkOrders)
{
    datiPulizia();
    ScriptedPromptService prompts;
    FrmPulisci form;
    form.Text1->setText(QStringLiteral("07"));
    prompts.typeIn(QStringLiteral("000000-000"));
    form.Command1_Click();
    EXPECT_EQ(prompts.messages(),
              (QStringList{QStringLiteral("DISPO FATTE"), QStringLiteral("PEZZE FATTE"), QStringLiteral("DIFETTI FATTI"),
                           QStringLiteral("PL FATTI"), QStringLiteral("PROVE FATTE"), QStringLiteral("DDT FATTI"),
                           QStringLiteral("MATRICOLE FATTE"), QStringLiteral("FINITO")}));

    EXPECT_EQ(numeri(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")),
              (QStringList{QStringLiteral("0700002"), QStringLiteral("0700003"), QStringLiteral("0700004"),
                           QStringLiteral("0800001")}));
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE")),
              (QStringList{QStringLiteral("0500009|2"), QStringLiteral("0700001|2"),
                           QStringLiteral("0700002|1"), QStringLiteral("0700003|1"),
                           QStringLiteral("0700004|1"), QStringLiteral("0800001|1")}));
    // Defects stay while a piece of their work order is left.
    EXPECT_EQ(numeri(QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02")),
              (QStringList{QStringLiteral("0700001"), QStringLiteral("0700002")}));
    // The piece on no list (Null) keeps the NOT IN from deleting any packing list.
    EXPECT_EQ(valori(QStringLiteral("SELECT COUNT(*) FROM KQ04_PACKINGLIST")).value(0).left(1), QStringLiteral("6"));
    EXPECT_EQ(numeri(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_CODNUMERO_KQ02")),
              QStringList{QStringLiteral("0700002")});
    EXPECT_EQ(numeri(QStringLiteral("KQ16_BROGLIACCIO"), QStringLiteral("KQ16_ANNO")), QStringList{QStringLiteral("2008")});
    EXPECT_EQ(numeri(QStringLiteral("KQ21_PEZZEORIGINE"), QStringLiteral("KQ21_DISPNUM_KQ01")),
              QStringList{QStringLiteral("0700002")});

    // Without the piece on no list the packing lists no piece points to go.
    esegui(QStringLiteral("DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 IS NULL"));
    prompts.typeIn(QStringLiteral("000000-000"));
    form.Command1_Click();
    EXPECT_EQ(numeri(QStringLiteral("KQ04_PACKINGLIST"), QStringLiteral("KQ04_NUM_PACKL_KQ02")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

// A row that stores its work order's number with the blank an importer
// leaves after it, or whose work order stores it so, belongs to that work
// order: while the work order stays, its pieces, defects, processings and
// origin pieces stay too.
TEST_P(FrmPulisciDb, RowsStoredWithTheBlankAfterTheNumberStayWithTheirWorkOrder)
{
    tabelleAltreAree(conn());
    struct Caso {
        const char *scheda, *righe;
    };
    const Caso casi[] = {
        {"0700002", "0700002 "}, // the rows keep the blank
        {"0700003 ", "0700003"}, // the work order keeps it
    };
    for (const Caso &c : casi) {
        dispo(QString::fromLatin1(c.scheda), QStringLiteral("A"));
        const QString n = QString::fromLatin1(c.righe);
        pezza(n, 1, Amount(2));
        esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02) VALUES (?)"), {n});
        esegui(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02) VALUES (?)"), {n});
        esegui(QStringLiteral("INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01) VALUES (?)"), {n});
    }
    for (const EsitoPasso &e : EseguiPulizia(conn(), QStringLiteral("07")))
        EXPECT_TRUE(e.ok) << e.passo << ": " << e.errore.toStdString();
    const QStringList restano{QStringLiteral("0700002"), QStringLiteral("0700003")}; // read without the blank
    EXPECT_EQ(numeri(QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01")), restano);
    EXPECT_EQ(numeri(QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02")), restano);
    EXPECT_EQ(numeri(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_CODNUMERO_KQ02")), restano);
    EXPECT_EQ(numeri(QStringLiteral("KQ21_PEZZEORIGINE"), QStringLiteral("KQ21_DISPNUM_KQ01")), restano);
}

// A work order kept under both spellings of its number is two work orders.
// While one stays (open, inspected, or of no state), the other stays too,
// with its rows: gone, it would leave them to the one that stays. Both go
// when both may.
TEST_P(FrmPulisciDb, AWorkOrderKeptUnderBothSpellingsGoesOnlyWithItsTwin)
{
    tabelleAltreAree(conn());
    const struct {
        const char *numero;
        const char *stato, *statoGemella;
        bool restano;
    } casi[] = {
        {"0700005", "S", "C", true},  {"0700006", "C", "S", true},  {"0700007", "S", nullptr, true},
        {"0700008", "S", "S", false}, {"0700009", "S", "F", false},
    };
    for (const auto &c : casi) {
        const QString n = QString::fromLatin1(c.numero);
        dispo(n, QString::fromLatin1(c.stato));
        dispo(n + u' ', c.statoGemella ? DbValue(QString::fromLatin1(c.statoGemella)) : DbValue());
        for (const QString &grafia : {n, n + u' '}) {
            pezza(grafia, 1, Amount(2));
            esegui(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02) VALUES (?)"), {grafia});
        }
    }
    const QString file = percorsoSimulazione();
    ASSERT_GE(SimulaPulizia(conn(), QStringLiteral("07"), file), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray simulate = f.readAll();
    for (const EsitoPasso &e : EseguiPulizia(conn(), QStringLiteral("07")))
        EXPECT_TRUE(e.ok) << e.passo << ": " << e.errore.toStdString();
    // Each spelling's rows, counted by the number as stored.
    const auto come = [this](const QString &tabella, const QString &colonna, const QString &numero) {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabella, colonna), {numero}));
        return q.next() ? qsizetype(NullInLong(q.value(0))) : qsizetype(-1);
    };
    for (const auto &c : casi) {
        for (const QString &grafia : {QString::fromLatin1(c.numero), QString::fromLatin1(c.numero) + u' '}) {
            SCOPED_TRACE('"' + grafia.toStdString() + '"');
            const qsizetype resta = c.restano ? 1 : 0;
            EXPECT_EQ(come(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), grafia), resta);
            EXPECT_EQ(come(QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), grafia), resta);
            EXPECT_EQ(come(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_CODNUMERO_KQ02"), grafia), resta);
        }
        EXPECT_EQ(simulate.contains(QByteArray(c.numero) + ';') || simulate.contains(QByteArray(c.numero) + " ;"),
                  !c.restano)
            << c.numero;
    }
}

// The year is compared as text on the number's first two characters, and as
// "20" and the year on the delivery notes: each run takes what sorts up to it.
TEST_P(FrmPulisciDb, TheYearTakesWhatSortsUpToIt)
{
    tabelleAltreAree(conn());
    for (const char *n : {"0000001", "0100001", "A000001", "0600001"})
        dispo(QString::fromLatin1(n), QStringLiteral("S"));
    for (const char *a : {"1999", "2000", "2001", "2006"})
        esegui(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('1', ?)"), {QString::fromLatin1(a)});
    struct Caso {
        const char *anno;
        QStringList schede, ddt; // what is left after the run
    };
    const Caso casi[] = {
        {"00", {"0100001", "0600001", "A000001"}, {"2001", "2006"}},
        {"05", {"0600001", "A000001"}, {"2006"}},
        {"06", {"A000001"}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.anno);
        const QList<EsitoPasso> esiti = EseguiPulizia(conn(), QString::fromLatin1(c.anno));
        for (const EsitoPasso &e : esiti)
            EXPECT_TRUE(e.ok) << e.passo << ": " << e.errore.toStdString();
        EXPECT_EQ(numeri(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")), c.schede);
        EXPECT_EQ(numeri(QStringLiteral("KQ16_BROGLIACCIO"), QStringLiteral("KQ16_ANNO")), c.ddt);
    }
}

TEST_P(FrmPulisciDb, AFailingStepStopsTheCleaningAndSaysSo)
{
    tabelleAltreAree(conn(), false); // KQ21 without the column the step needs
    dispo(QStringLiteral("0700001"), QStringLiteral("S"));
    ScriptedPromptService prompts;
    const QList<EsitoPasso> esiti = EseguiPulizia(conn(), QStringLiteral("07"), [](const PassoPulizia &, const EsitoPasso &) {});
    ASSERT_EQ(esiti.size(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(esiti[i].ok) << i;
    EXPECT_FALSE(esiti[6].ok);

    FrmPulisci form;
    form.Text1->setText(QStringLiteral("07"));
    prompts.typeIn(QStringLiteral("000000-000"));
    form.Command1_Click();
    EXPECT_FALSE(prompts.messages().contains(QStringLiteral("MATRICOLE FATTE")));
    EXPECT_FALSE(prompts.messages().contains(QStringLiteral("FINITO")));
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Pulizia di KQ21_PEZZEORIGINE non riuscita")));
}

TEST_P(FrmPulisciDb, MissingTablesOfOtherAreasHoldNothingToDelete)
{
    dispo(QStringLiteral("0700001"), QStringLiteral("S"));
    const QList<EsitoPasso> esiti = EseguiPulizia(conn(), QStringLiteral("07"));
    ASSERT_EQ(esiti.size(), 7);
    for (const EsitoPasso &e : esiti)
        EXPECT_TRUE(e.ok) << e.passo << ": " << e.errore.toStdString();
}

// The year's defects go whether or not another workplace is writing
// defects at that moment (on PostgreSQL the deletion then takes the rows
// through their trigger instead of waiting), and a defect deleted after the
// cleaning still moves its piece's count.
TEST_P(FrmPulisciDb, TheYearsDefectsGoWhileAnotherWorkplaceWritesDefects)
{
    for (const bool altraPostazione : {false, true}) {
        SCOPED_TRACE(altraPostazione ? "another workplace writing defects" : "nobody else");
        if (altraPostazione && engine() != Engine::PostgreSQL)
            continue; // SQLite writers queue for the one write lock
        esegui(QStringLiteral("DELETE FROM KQ03_DIFETTI"));
        esegui(QStringLiteral("DELETE FROM KQ02_PEZZE"));
        pezza(QStringLiteral("0800001"), 1, Amount(4));
        for (const char *n : {"0600001", "0600001", "0800001", "0800001"})
            esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES (?, 1)"),
                   {QString::fromLatin1(n)});

        std::promise<void> scritto, pulito;
        std::thread altra;
        if (altraPostazione) {
            altra = std::thread([&, c = conn()] {
                {
                    Transaction tx(c);
                    tx.exec(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES "
                                           "('0800001', 2)"));
                    scritto.set_value();
                    pulito.get_future().wait_for(std::chrono::seconds(30));
                    tx.rollback();
                }
                Database::closeThreadConnections();
            });
            scritto.get_future().wait();
        }
        const auto inizio = std::chrono::steady_clock::now();
        const QList<EsitoPasso> esiti = EseguiPulizia(conn(), QStringLiteral("07"));
        // Not waiting for the other workplace's transaction to end.
        EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(20));
        if (altraPostazione) {
            pulito.set_value();
            altra.join();
        }
        ASSERT_EQ(esiti.size(), 7);
        EXPECT_TRUE(esiti[2].ok) << esiti[2].errore.toStdString();
        EXPECT_EQ(numeri(QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02")),
                  (QStringList{QStringLiteral("0800001"), QStringLiteral("0800001")}));

        const QString versione = QStringLiteral("SELECT COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE");
        const QStringList prima = valori(versione);
        esegui(QStringLiteral("DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = (SELECT MIN(KQ03_ID) FROM KQ03_DIFETTI)"));
        EXPECT_NE(valori(versione), prima);
    }
}

TEST_P(FrmPulisciDb, PasswordAndYearGuardEsegui)
{
    datiPulizia();
    ScriptedPromptService prompts;
    FrmPulisci form;
    form.Text1->setText(QStringLiteral("07"));
    // Wrong, cancelled, differently cased: nothing, and no message.
    prompts.typeIn(QStringLiteral("000000-001"));
    form.Command1_Click();
    // The password box is asked under the program's name, as every box here.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("input"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("inserisci password"));
    EXPECT_EQ(prompts.shown[0].title, QString());
    prompts.typeIn(std::nullopt);
    form.Command1_Click();
    EXPECT_TRUE(prompts.messages().isEmpty());
    // A year that is not two digits.
    form.Text1->setText(QStringLiteral("7"));
    prompts.typeIn(QStringLiteral("000000-000"));
    form.Command1_Click();
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.shown.last().title, QString()); // under the program's name, as the cleaning's messages
    EXPECT_EQ(numeri(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")).size(), 6);

    // A new password replaces the delivered one; the file holds only its hash.
    ASSERT_TRUE(ImpostaPasswordPulizia(QStringLiteral("Nuova-123")));
    const QString stored = LeggiIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("PasswordPulizia"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Nuova-123")));
    EXPECT_FALSE(VerificaPasswordPulizia(QStringLiteral("000000-000")));
    EXPECT_FALSE(VerificaPasswordPulizia(QStringLiteral("nuova-123")));
    EXPECT_TRUE(VerificaPasswordPulizia(QStringLiteral("Nuova-123")));
    // A value typed into the file by hand is no password.
    ScriviIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("PasswordPulizia"), QStringLiteral("chiaro"));
    EXPECT_FALSE(VerificaPasswordPulizia(QStringLiteral("chiaro")));

    // A TarnoZT.ini that cannot be read holds no password to replace the
    // delivered one: that one does not open the cleaning, which says why.
    ASSERT_TRUE(QFile::remove(pathTarnoIni()));
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
    EXPECT_FALSE(VerificaPasswordPulizia(QStringLiteral("000000-000")));
    form.Text1->setText(QStringLiteral("07"));
    prompts.typeIn(QStringLiteral("000000-000"));
    form.Command1_Click();
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("TarnoZT.ini"))) << prompts.lastMessage().toStdString();
    EXPECT_EQ(numeri(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")).size(), 6);
    ASSERT_TRUE(QDir().rmdir(pathTarnoIni()));
}

TEST_P(FrmPulisciDb, SimulaWritesTheWorkOrdersIntoTheProgramFolder)
{
    datiPulizia();
    m_folder->write(QStringLiteral("pulizia.csv"), "vecchio contenuto\r\n");
    ScriptedPromptService prompts;
    FrmPulisci form;
    form.Text1->setText(QStringLiteral("07"));
    form.Command2_Click();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("DISPO FATTE"));
    QList<QByteArray> lines = m_folder->read(QStringLiteral("pulizia.csv")).split('\n');
    EXPECT_EQ(lines.takeLast(), QByteArray()); // every line ends with CR LF
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<QByteArray>{"0600001;D0600001;ART;;\r", "0700001;D0700001;ART;;\r"}));
    // Nothing deleted.
    EXPECT_EQ(numeri(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")).size(), 6);
}

// The file lists the work orders by number on every engine: one changed
// since it was written (dispatched, say) keeps its place.
TEST_P(FrmPulisciDb, SimulaListsTheWorkOrdersByNumber)
{
    tabelleAltreAree(conn());
    dispo(QStringLiteral("0700002"), QStringLiteral("S"));
    dispo(QStringLiteral("0600001"), QStringLiteral("S"));
    dispo(QStringLiteral("0700001"), QStringLiteral("A"));
    esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S' WHERE KQ01_COD_NUMERO_KQ02 = '0700001'"));
    esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ART2' WHERE KQ01_COD_NUMERO_KQ02 = '0600001'"));
    const QString file = m_folder->file(QStringLiteral("pulizia.csv"));
    ASSERT_EQ(SimulaPulizia(conn(), QStringLiteral("07"), file), 3);
    EXPECT_EQ(QString::fromLatin1(m_folder->read(QStringLiteral("pulizia.csv"))),
              QStringLiteral("0600001;D0600001;ART2;;\r\n0700001;D0700001;ART;;\r\n0700002;D0700002;ART;;\r\n"));
}

// A read of the work orders that fails, at once or at one part way, writes
// no file and says so: the lines before it are not all that would go.
TEST_P(FrmPulisciDb, SimulaThatCannotReadTheWorkOrdersWritesNothing)
{
    tabelleAltreAree(conn());
    for (const char *n : {"0600001", "0700001", "0700002"})
        dispo(QString::fromLatin1(n), QStringLiteral("S"));
    const struct {
        const char *nome;
        const char *guaste; // the work orders whose article cannot be read; none: the table is gone
    } casi[] = {
        {"the work orders' table gone", nullptr},
        {"a work order after the first", "KQ01_COD_NUMERO_KQ02 = '0700001'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(QStringLiteral("pulizia.csv"), "vecchio contenuto\r\n");
        std::optional<test::RigaGuasta> guasta;
        if (c.guaste)
            guasta.emplace(conn(), QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_ARTICOLO"),
                           QString::fromLatin1(c.guaste), true);
        else
            esegui(QStringLiteral("ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"));
        QString errore;
        EXPECT_EQ(SimulaPulizia(conn(), QStringLiteral("07"), m_folder->file(QStringLiteral("pulizia.csv")), &errore), -1);
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_EQ(m_folder->read(QStringLiteral("pulizia.csv")), QByteArray("vecchio contenuto\r\n"));
        if (!c.guaste)
            esegui(QStringLiteral("ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"));
    }
}

TEST_P(FrmPulisciDb, EseguiPRLinksPiecesToTheirArchivePackingLists)
{
    const QString arch = archivioPronto();

    // Main: pieces on no list (0), one with no value there.
    pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(101));
    pezza(QStringLiteral("0700001"), 2, Amount(0), Amount(102));
    pezza(QStringLiteral("0700001"), 3, Amount(0), Amount(103));
    pezza(QStringLiteral("0700001"), 4, Amount(0), Amount(104));
    pezza(QStringLiteral("0700001"), 5, DbValue(), Amount(105));
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                          "VALUES (9, 'C', '2007', ' 16')"));
    // Archive: 101 and 102 on list 50, 104 on list 51 (the main database has its year and number), 103 on none.
    const QString insArch = QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                           "KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA) VALUES ('0700001', ?, ?, ?)");
    esegui(insArch, {Amount(1), Amount(50), Amount(101)}, arch);
    esegui(insArch, {Amount(2), Amount(50), Amount(102)}, arch);
    esegui(insArch, {Amount(3), Amount(0), Amount(103)}, arch);
    esegui(insArch, {Amount(4), Amount(51), Amount(104)}, arch);
    esegui(insArch, {Amount(5), Amount(50), Amount(105)}, arch);
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO, "
                          "KQ04_DESTINATAR, KQ04_MT_LORDI, KQ04_N_BOLLA, KQ04_DATA) VALUES (50, 'S', '2007', '15', 'X1', ?, '3', ?)"),
           {*Amount::fromDecimalString(u"250.5"), QDate(2007, 5, 2)}, arch);
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                          "VALUES (51, 'S', '2007', '16 ')"),
           {}, arch);

    ScriviIni(pathTarnoIni(), QStringLiteral("DataBase"), QStringLiteral("ConnessioneOLD"), arch);
    ScriptedPromptService prompts;
    FrmPulisci form;
    form.Command3_Click();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("completato: 3"));

    // One list added for 101 and 102, with the archive's values and state "A".
    const QStringList aggiunte = valori(QStringLiteral(
        "SELECT KQ04_STATO, KQ04_ANNO, KQ04_NUMERO, KQ04_DESTINATAR, KQ04_MT_LORDI, KQ04_N_BOLLA FROM KQ04_PACKINGLIST "
        "WHERE KQ04_NUM_PACKL_KQ02 <> 9"));
    ASSERT_EQ(aggiunte.size(), 1);
    EXPECT_TRUE(aggiunte[0].startsWith(QStringLiteral("A|2007|15|X1|"))) << aggiunte[0].toStdString();
    const QStringList link = valori(QStringLiteral("SELECT KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE"));
    ASSERT_EQ(link.size(), 5);
    EXPECT_EQ(link[0].section(u'|', 1), link[1].section(u'|', 1)); // 101 and 102 on the same list
    EXPECT_NE(link[0].section(u'|', 1), QStringLiteral("0"));
    EXPECT_EQ(link[2], QStringLiteral("3|0")); // 103: on no archive list
    EXPECT_EQ(link[3], QStringLiteral("4|9")); // 104: the main list of 2007/16, used as it is
    EXPECT_EQ(link[4], QStringLiteral("5|-")); // no value: not read
}

// 0 is the global number of every piece without one, in the archive as in
// the main database: it finds no archive list for a main piece.
TEST_P(FrmPulisciDb, EseguiPRTakesNoListForAPieceWithoutGlobalNumber)
{
    const QString arch = archivioPronto();
    pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(0));
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                          "KQ02_NUM_PEZZA) VALUES ('0600009', 4, 50, 0)"),
           {}, arch);
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                          "VALUES (50, 'S', '2006', '15')"),
           {}, arch);
    const EsitoRipristino e = RipristinaPackingList(conn(), arch);
    EXPECT_EQ(e.contatore, 0);
    EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join(u'\n').toStdString();
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(valori(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST")).isEmpty());
}

// A global number the archive carries twice names the archive piece of the
// lower work order and progressive on every engine, also after the other
// was changed.
TEST_P(FrmPulisciDb, EseguiPRTakesTheSameArchivePieceOnEveryEngine)
{
    const QString arch = archivioPronto();
    pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(101));
    const QString insArch = QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                           "KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA) VALUES (?, ?, ?, 101)");
    esegui(insArch, {QStringLiteral("0700001"), Amount(1), Amount(50)}, arch);
    esegui(insArch, {QStringLiteral("0700009"), Amount(3), Amount(60)}, arch);
    esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 50 WHERE KQ02_COD_PROG = 1"), {}, arch);
    for (const auto &[id, numero] : {std::pair{50, "15"}, {60, "16"}})
        esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                              "VALUES (?, 'S', '2007', ?)"),
               {Amount(id), QString::fromLatin1(numero)}, arch);
    const EsitoRipristino e = RipristinaPackingList(conn(), arch);
    EXPECT_EQ(e.contatore, 1);
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST")), QStringList{QStringLiteral("15")});
}

// Two main lists of the archive list's year and number: the piece goes on
// the one of the lower id on every engine, also after it was changed.
TEST_P(FrmPulisciDb, EseguiPRTakesTheSameMainListOnEveryEngine)
{
    const QString arch = archivioPronto();
    pezzaSuListaInArchivio(arch);
    for (int id : {7, 9})
        esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                              "VALUES (?, 'C', '2007', '15')"),
               {Amount(id)});
    esegui(QStringLiteral("UPDATE KQ04_PACKINGLIST SET KQ04_STATO = 'S' WHERE KQ04_NUM_PACKL_KQ02 = 7"));
    const EsitoRipristino e = RipristinaPackingList(conn(), arch);
    EXPECT_EQ(e.contatore, 1);
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE")), QStringList{QStringLiteral("7")});
}

// An archive list without year or number names no list of the main
// database: the piece gets a list of its own, never one of the main lists
// that lack them too.
TEST_P(FrmPulisciDb, EseguiPRFindsNoMainListByAMissingYearOrNumber)
{
    const QString arch = archivioPronto();
    struct Caso {
        const char *nome;
        DbValue anno, numero;
    };
    const Caso casi[] = {
        {"no year", DbValue(), DbValue("15")},
        {"no number", DbValue("2007"), DbValue()},
        {"neither", DbValue(), DbValue()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(QStringLiteral("DELETE FROM KQ02_PEZZE"));
        esegui(QStringLiteral("DELETE FROM KQ04_PACKINGLIST"));
        esegui(QStringLiteral("DELETE FROM KQ02_PEZZE"), {}, arch);
        esegui(QStringLiteral("DELETE FROM KQ04_PACKINGLIST"), {}, arch);
        pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(101));
        // A main list with the same gaps, another customer's.
        esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO, "
                              "KQ04_DESTINATAR) VALUES (9, 'A', ?, ?, 'ALTRO')"),
               {c.anno, c.numero});
        esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                              "KQ02_NUM_PEZZA) VALUES ('0700001', 1, 50, 101)"),
               {}, arch);
        esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO, "
                              "KQ04_DESTINATAR) VALUES (50, 'S', ?, ?, 'X1')"),
               {c.anno, c.numero}, arch);

        const EsitoRipristino e = RipristinaPackingList(conn(), arch);
        EXPECT_EQ(e.contatore, 1);
        EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join(u'\n').toStdString();
        EXPECT_EQ(valori(QStringLiteral("SELECT KQ04_DESTINATAR FROM KQ04_PACKINGLIST, KQ02_PEZZE "
                                        "WHERE KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04")),
                  QStringList{QStringLiteral("X1")});
    }
}

// The main list of the archive list's year and number is found whatever the
// letter case of the number: the piece goes back on it, no second list.
TEST_P(FrmPulisciDb, EseguiPRFindsTheMainListInAnyLetterCase)
{
    const QString arch = archivioPronto();
    pezza(QStringLiteral("0700001"), 1, Amount(0), Amount(101));
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                          "VALUES (9, 'C', '2007', 'r15')"));
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                          "KQ02_NUM_PEZZA) VALUES ('0700001', 1, 50, 101)"),
           {}, arch);
    esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_ANNO, KQ04_NUMERO) "
                          "VALUES (50, 'S', '2007', 'R15 ')"),
           {}, arch);
    const EsitoRipristino e = RipristinaPackingList(conn(), arch);
    EXPECT_EQ(e.contatore, 1);
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST")), QStringList{QStringLiteral("9")});
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE")), QStringList{QStringLiteral("9")});
}

// Two workstations restoring at once add the list of one year and number
// once: the second waits for the first and then finds its list.
TEST_P(FrmPulisciDb, EseguiPRAtTwoWorkstationsAddsAListOnce)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite writers queue for the one write lock";
    const QString arch = archivioPronto();
    pezzaSuListaInArchivio(arch);

    // The other workstation has added the list of 2007/15 and not yet committed.
    std::promise<void> aggiunta;
    std::thread altra([&, c = conn()] {
        {
            Transaction tx(c);
            EXPECT_TRUE(tx.lockTable(QStringLiteral("KQ04_PACKINGLIST")));
            EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, "
                                               "KQ04_ANNO, KQ04_NUMERO) VALUES (60, 'A', '2007', '15')")));
            aggiunta.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_TRUE(tx.commit());
        }
        Database::closeThreadConnections();
    });
    aggiunta.get_future().wait();
    const EsitoRipristino e = RipristinaPackingList(conn(), arch);
    altra.join();
    EXPECT_EQ(e.contatore, 1);
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST")), QStringList{QStringLiteral("60")});
    EXPECT_EQ(valori(QStringLiteral("SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE")), QStringList{QStringLiteral("60")});
}

// A piece that another workstation changes while the restore works on it
// (puts it on a list, gives it another global number, deletes it) is left
// as that workstation left it: it is not counted as restored, it is named
// with what changed, and the list added for it does not stay behind with no
// piece on it. The list was found by the piece's global number: a piece
// that no longer carries it is not the one that number named.
TEST_P(FrmPulisciDb, EseguiPRLeavesAPieceChangedMeanwhileAndSaysSo)
{
    const struct {
        const char *nome;
        const char *scrittura; // the other workstation's, on the main pieces
        const char *detto;     // what the refusal names
    } casi[] = {
        {"put on a list", "UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 77 WHERE KQ02_NUM_PEZZA = 101", "77"},
        {"given another number", "UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 202 WHERE KQ02_NUM_PEZZA = 101", "202"},
        {"deleted", "DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 101", "eliminata"},
    };
    const QString arch = archivioPronto();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString &t : {QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ04_PACKINGLIST")}) {
            esegui(QStringLiteral("DELETE FROM ") + t);
            esegui(QStringLiteral("DELETE FROM ") + t, {}, arch);
        }
        pezzaSuListaInArchivio(arch);
        // The other workstation's write lands between the list's insert and the piece's link.
        const QString scrittura = QString::fromLatin1(c.scrittura);
        const QStringList altraPostazione =
            engine() == Engine::PostgreSQL
                ? QStringList{QStringLiteral("CREATE FUNCTION tz_altra_postazione() RETURNS trigger LANGUAGE plpgsql "
                                             "AS $$ BEGIN %1; RETURN NEW; END $$")
                                  .arg(scrittura),
                              QStringLiteral("CREATE TRIGGER tz_altra_postazione AFTER INSERT ON KQ04_PACKINGLIST "
                                             "FOR EACH ROW EXECUTE FUNCTION tz_altra_postazione()")}
                : QStringList{QStringLiteral("CREATE TRIGGER tz_altra_postazione AFTER INSERT ON KQ04_PACKINGLIST "
                                             "BEGIN %1; END")
                                  .arg(scrittura)};
        for (const QString &s : altraPostazione)
            esegui(s);

        const EsitoRipristino e = RipristinaPackingList(conn(), arch);
        EXPECT_EQ(e.contatore, 0);
        ASSERT_EQ(e.problemi.size(), 1);
        EXPECT_TRUE(e.problemi[0].startsWith(QStringLiteral("0700001/1: "))) << e.problemi[0].toStdString();
        EXPECT_TRUE(e.problemi[0].contains(QString::fromLatin1(c.detto))) << e.problemi[0].toStdString();
        EXPECT_TRUE(valori(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST")).isEmpty());

        esegui(QStringLiteral("DROP TRIGGER tz_altra_postazione")
               + (engine() == Engine::PostgreSQL ? QStringLiteral(" ON KQ04_PACKINGLIST") : QString()));
        if (engine() == Engine::PostgreSQL)
            esegui(QStringLiteral("DROP FUNCTION tz_altra_postazione()"));
    }
}

// Pieces of the main database that cannot be read, at once or at one part
// way, stop the restore before it links any: the ones before are not all
// the pieces on no list, and "completato" would say they were.
TEST_P(FrmPulisciDb, EseguiPRThatCannotReadTheMainPiecesLinksNone)
{
    const QString arch = archivioPronto();
    pezzaSuListaInArchivio(arch);
    pezza(QStringLiteral("0700001"), 2, Amount(0), Amount(102));
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                          "KQ02_NUM_PEZZA) VALUES ('0700001', 2, 50, 102)"),
           {}, arch);
    const struct {
        const char *nome;
        const char *guaste; // the main pieces whose global number cannot be read; none: the table is gone
    } casi[] = {
        {"the pieces' table gone", nullptr},
        {"a piece after the first", "KQ02_COD_PROG = 2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<test::RigaGuasta> guasta;
        if (c.guaste)
            guasta.emplace(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_NUM_PEZZA"),
                           QString::fromLatin1(c.guaste));
        else
            esegui(QStringLiteral("ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"));
        const EsitoRipristino e = RipristinaPackingList(conn(), arch);
        EXPECT_TRUE(e.interrotto);
        EXPECT_EQ(e.contatore, 0);
        ASSERT_EQ(e.problemi.size(), 1) << e.problemi.join(u'\n').toStdString();
        EXPECT_TRUE(e.problemi[0].startsWith(QStringLiteral("Database principale: "))) << e.problemi[0].toStdString();
        EXPECT_TRUE(valori(QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST")).isEmpty());
        if (!c.guaste)
            esegui(QStringLiteral("ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"));
    }
}

// A TarnoZT.ini that stands but cannot be read is said as such: the archive's
// connection may well be in it, and "missing" would send the user to add it.
TEST_P(FrmPulisciDb, EseguiPRSaysWhenTheSettingsCannotBeRead)
{
    const struct {
        const char *nome;
        bool illeggibile;
        const char *messaggio;
    } casi[] = {
        {"no key", false, "Manca la connessione all'archivio"},
        {"a folder in the file's place", true, "Impossibile leggere "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.illeggibile) {
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(QStringLiteral("TarnoZT.ini")));
        }
        ScriptedPromptService prompts;
        FrmPulisci form;
        form.Command3_Click();
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().startsWith(QString::fromUtf8(c.messaggio))) << prompts.lastMessage().toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(FrmPulisciDb);

} // namespace
} // namespace tz
