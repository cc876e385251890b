// What the export fixtures cannot show: the export numbers and the
// customer's counter that the Terzolo writer keeps (and keeps only when its
// file stands), the counter's first numbers, and how the Ostrani layouts
// close (pieces to verify, defect codes without the customer's alias),
// and the three-digit defect number of a piece with a thousand defects.
#include "exchange/exchangearea.h"
#include "exchange/semi.h"
#include "exchange/export/numpezzacli.h"
#include "exchange/export/scrittori_ostrani.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

class ScrittoriOstrani : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        m_uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_uscita + u'/'));
    }
    // The rows of an export fixture case.
    void semina(const QString &caso)
    {
        seminaCaso(conn(), QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/export/") + caso);
    }
    DbValue scalare(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue();
    }
    QString numExp(int prog) const
    {
        Query q(conn());
        q.exec(u"SELECT KQ02_NUMEXP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600030' AND KQ02_COD_PROG = ?"_s,
               {prog});
        return q.next() ? NullInTesto(q.value(0)) : u"(none)"_s;
    }
    int64_t contatore()
    {
        return NullInValuta(scalare(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = 1001"_s))
            .round(0)
            .toInteger();
    }
    DatiEsportazione dati(int bolla = 7) const
    {
        DatiEsportazione d;
        d.bolla = bolla;
        d.anno = 2026;
        d.progPlumeri = u"120000000"_s;
        return d;
    }
    QByteArray leggi(const QString &nome) const
    {
        QFile f(m_uscita + u'/' + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString m_uscita;
};

TEST_P(ScrittoriOstrani, CounterGivesTheNextNumberFromOneUp)
{
    struct Caso {
        const char *contatore; // SQL literal
        const char *atteso;
        int64_t dopo;
    };
    const Caso casi[] = {
        {"NULL", "G0000001", 1},         // an empty counter starts at 1, never G0000000
        {"0", "G0000001", 1},
        {"122", "G0000123", 123},
        {"4000000", "G4000001", 4000001},
        {"12345678", "G2345679", 12345679}, // the last seven digits
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.contatore);
        {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM KQ12_CliNorm"_s);
            tx.exec(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CONTA) VALUES (1001, %1)"_s.arg(
                QString::fromLatin1(c.contatore)));
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Transaction tx(conn());
        QString errore;
        const auto n = ProssimoNumPezzaCli(tx, DbValue(u" 1001 "_s), &errore);
        ASSERT_TRUE(n.has_value()) << errore.toStdString();
        EXPECT_EQ(*n, QString::fromLatin1(c.atteso));
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(contatore(), c.dopo);
    }
}

TEST_P(ScrittoriOstrani, CounterRefusesAnUnknownCustomerAndFailsTheTransaction)
{
    Transaction tx(conn());
    QString errore;
    EXPECT_FALSE(ProssimoNumPezzaCli(tx, DbValue(u"4711"_s), &errore).has_value());
    EXPECT_TRUE(errore.contains(u"4711"_s)) << errore.toStdString();
    EXPECT_FALSE(tx.ok());
}

TEST_P(ScrittoriOstrani, TerzoloNumbersPiecesOnceAndRepeatsTheSameFile)
{
    semina(u"terzolo/base"_s);
    const EsitoEsportazione primo = esportaTerzolo(dati(), conn());
    ASSERT_TRUE(primo.ok) << primo.errore.toStdString();
    EXPECT_EQ(primo.anomalie, QStringList{u"23456789"_s});
    EXPECT_FALSE(primo.chiudiModulo);
    EXPECT_EQ(numExp(1), u"G0000123"_s);
    EXPECT_EQ(numExp(2), u"G0000050"_s); // had one: kept
    EXPECT_EQ(contatore(), 124);
    const QByteArray file = leggi(u"WJG.dat"_s);
    ASSERT_FALSE(file.isEmpty());

    // Again: no new numbers, the same bytes.
    const EsitoEsportazione secondo = esportaTerzolo(dati(), conn());
    ASSERT_TRUE(secondo.ok) << secondo.errore.toStdString();
    EXPECT_EQ(contatore(), 124);
    EXPECT_EQ(numExp(1), u"G0000123"_s);
    EXPECT_EQ(leggi(u"WJG.dat"_s), file);
}

// The header's state is one blank for an open work order and "S" for any
// other: the state compares case-blind, so an "a" another writer stored is
// still open.
TEST_P(ScrittoriOstrani, TerzoloHeaderStateOpenInAnyCase)
{
    semina(u"terzolo/base"_s);
    const struct {
        const char *stato, *campo;
    } casi[] = {{"A", " "}, {"a", " "}, {"C", "S"}};
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600030'"_s,
                              {QString::fromLatin1(c.stato)}, conn()));
        const EsitoEsportazione e = esportaTerzolo(dati(), conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        const QList<QByteArray> testata = leggi(u"WJG.dat"_s).split('\n').value(0).split(';');
        ASSERT_GT(testata.size(), 22);
        EXPECT_EQ(testata[13].trimmed(), "2600030");
        EXPECT_EQ(testata[22], QByteArray(c.campo)) << c.stato;
    }
}

// The export number goes to the piece the row was read for: two pieces
// without a global number each get their own, and a third one, not on the
// delivery note, keeps its number.
TEST_P(ScrittoriOstrani, TerzoloNumbersEachPieceByItsKeyWithoutAGlobalNumber)
{
    semina(u"terzolo/base"_s);
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 1"_s));
        ASSERT_TRUE(tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMEXP) "
                            "VALUES ('2600032', 1, 'G0000077')"_s));
        // A work order whose code was stored with a blank after it: its
        // piece is numbered by the code as stored.
        ASSERT_TRUE(tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DISPOCLI) "
                            "VALUES ('2600033 ', '1001', 'ORD3')"_s));
        ASSERT_TRUE(tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_NUMPEZCLI, KQ02_MT_LORDI) VALUES ('2600033 ', 1, 701, 'Z9', 7)"_s));
        // Its twin under the code without the blank, a work order of its
        // own with a piece of the same progressive on the same note: each
        // piece takes its own number, neither the other's.
        ASSERT_TRUE(tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DISPOCLI) "
                            "VALUES ('2600033', '1001', 'ORD3')"_s));
        ASSERT_TRUE(tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_NUMPEZCLI, KQ02_MT_LORDI) VALUES ('2600033', 1, 701, 'Z8', 8)"_s));
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
    const EsitoEsportazione e = esportaTerzolo(dati(), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    auto numero = [&](const char *dispo) {
        return NullInTesto(scalare(u"SELECT KQ02_NUMEXP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                   "AND KQ02_COD_PROG = 1"_s,
                                   {QString::fromLatin1(dispo)}));
    };
    EXPECT_EQ(numero("2600030"), u"G0000123"_s);
    EXPECT_EQ(numero("2600031"), u"G0000124"_s);
    EXPECT_EQ(numero("2600032"), u"G0000077"_s);
    EXPECT_EQ(numero("2600033"), u"G0000125"_s);
    EXPECT_EQ(numero("2600033 "), u"G0000126"_s);
    EXPECT_EQ(contatore(), 126);
    const QByteArray file = leggi(u"WJG.dat"_s);
    EXPECT_TRUE(file.contains(";6000123;")) << file.toStdString();
    EXPECT_TRUE(file.contains(";6000124;")) << file.toStdString();
    EXPECT_TRUE(file.contains(";6000125;")) << file.toStdString();
    EXPECT_TRUE(file.contains(";6000126;")) << file.toStdString();
}

// Two workstations exporting the same delivery note at once: each piece
// without an export number gets one, once, and the customer's counter is
// raised once for it, whichever run numbers it.
TEST_P(ScrittoriOstrani, TerzoloTwoRunsAtOnceNumberEachPieceOnce)
{
    for (int giro = 0; giro < 6; ++giro) {
        SCOPED_TRACE(giro);
        semina(u"terzolo/base"_s);
        std::latch via(2);
        EsitoEsportazione esiti[2];
        auto corsa = [&](EsitoEsportazione *esito) {
            via.arrive_and_wait();
            *esito = esportaTerzolo(dati(), conn());
            Database::closeThreadConnections();
        };
        std::thread t1(corsa, &esiti[0]), t2(corsa, &esiti[1]);
        t1.join();
        t2.join();
        // A run kept out by the other's lock is refused whole.
        ASSERT_TRUE(esiti[0].ok || esiti[1].ok) << esiti[0].errore.toStdString();
        EXPECT_EQ(contatore(), 124);
        EXPECT_EQ(numExp(1), u"G0000123"_s);
        EXPECT_TRUE(leggi(u"WJG.dat"_s).contains(";6000123;"));
    }
}

TEST_P(ScrittoriOstrani, TerzoloKeepsNumbersAndFileAsTheyWereWhenTheFileCannotBeWritten)
{
    semina(u"terzolo/base"_s);
    // The target is a folder: the file cannot be put in its place.
    ASSERT_TRUE(QDir().mkpath(m_uscita + u"/WJG.dat"_s));
    const EsitoEsportazione e = esportaTerzolo(dati(), conn());
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_EQ(contatore(), 122);
    EXPECT_EQ(numExp(1), u""_s);
    EXPECT_TRUE(QFileInfo(m_uscita + u"/WJG.dat"_s).isDir());
}

TEST_P(ScrittoriOstrani, TerzoloKeepsNumbersWhenARecordIsRefused)
{
    semina(u"terzolo/base"_s);
    {
        Transaction tx(conn());
        tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 100000 WHERE KQ02_COD_NUMERO_KQ01 = '2600031'"_s);
        ASSERT_TRUE(tx.commit());
    }
    const EsitoEsportazione e = esportaTerzolo(dati(), conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"metri lordi"_s)) << e.errore.toStdString();
    EXPECT_EQ(contatore(), 122);
    EXPECT_EQ(numExp(1), u""_s);
    EXPECT_FALSE(QFile::exists(m_uscita + u"/WJG.dat"_s));
}

TEST_P(ScrittoriOstrani, OstraniFixedProfilesCloseByTheirChecks)
{
    semina(u"ostranidorva/base"_s);
    struct Caso {
        ProfiloOstraniFisso profilo;
        bool controlla;
    };
    const Caso casi[] = {
        {ProfiloOstraniFisso::Dorvalin, true},
        {ProfiloOstraniFisso::DorvalinNumExp, true},
        {ProfiloOstraniFisso::WJ, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(int(c.profilo));
        const EsitoEsportazione e = esportaOstraniFisso(dati(), conn(), c.profilo);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        if (c.controlla) {
            EXPECT_EQ(e.anomalie, QStringList{u"Pz:43 Origine:555 <> da Visitata:"_s});
            EXPECT_FALSE(e.chiudiModulo);
            // The uncoded defect NOD turns the box with the mismatches red;
            // the closing's message lists the mismatches, a note after it
            // names the code that went out as the mill's.
            EXPECT_EQ(testoRiquadro(Chiusura::CodiciDifetto, e), u"Pz:43 Origine:555 <> da Visitata:"_s);
            EXPECT_TRUE(anomalieInRosso(Chiusura::CodiciDifetto, e));
            ScriptedPromptService dialoghi;
            EXPECT_FALSE(concludiEsportazione(Chiusura::CodiciDifetto, e));
            ASSERT_EQ(dialoghi.shown.size(), 2);
            EXPECT_EQ(dialoghi.shown[0].title, u"Errore in Esportazione"_s);
            EXPECT_EQ(dialoghi.shown[1].text, u"Attenzione difetto [NOD] non codificato"_s);
        } else {
            EXPECT_TRUE(e.anomalie.isEmpty());
            EXPECT_TRUE(e.avvisi.isEmpty());
            EXPECT_TRUE(e.chiudiModulo);
        }
        EXPECT_EQ(e.file, QStringList{cartellaExport() + u"7.txt"_s});
    }
    // Every code known: the mismatches alone leave the box its colour.
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'NOD'"_s));
        ASSERT_TRUE(tx.commit());
    }
    const EsitoEsportazione e = esportaOstraniFisso(dati(), conn(), ProfiloOstraniFisso::Dorvalin);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(testoRiquadro(Chiusura::CodiciDifetto, e), u"Pz:43 Origine:555 <> da Visitata:"_s);
    EXPECT_FALSE(anomalieInRosso(Chiusura::CodiciDifetto, e));
}

// The export number and the customer piece number are one number however
// each was written: small letters against capitals are no mismatch.
TEST_P(ScrittoriOstrani, DorvalinNumbersDifferingOnlyInCaseAgree)
{
    semina(u"ostranidorva/base"_s);
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'abc1234', KQ02_NUMEXP = 'ABC12345' "
                            "WHERE KQ02_NUM_PEZZA = 1234567"_s));
        ASSERT_TRUE(tx.commit());
    }
    const EsitoEsportazione e = esportaOstraniFisso(dati(), conn(), ProfiloOstraniFisso::Dorvalin);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.anomalie, QStringList{u"Pz:43 Origine:555 <> da Visitata:"_s});
}

TEST_P(ScrittoriOstrani, SeparatorInsideATextBecomesABlankAndIsListed)
{
    using Scrittore = EsitoEsportazione (*)(const DatiEsportazione &, const QString &);
    struct Caso {
        const char *seme;
        const char *dispo;
        Scrittore scrittore;
    };
    const Caso casi[] = {
        {"ostrani/base", "2600020", &esportaOstrani},
        {"terzolo/base", "2600030", &esportaTerzolo},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.seme);
        semina(QString::fromLatin1(c.seme));
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'RASO;120' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                    {QString::fromLatin1(c.dispo)});
            ASSERT_TRUE(tx.commit());
        }
        const EsitoEsportazione e = c.scrittore(dati(), conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        const QByteArray file = leggi(u"WJG.dat"_s);
        EXPECT_TRUE(file.contains(";RASO 120 ")) << file.toStdString();
        EXPECT_FALSE(file.contains("RASO;"));
        ASSERT_FALSE(e.avvisi.isEmpty());
        EXPECT_TRUE(e.avvisi.first().contains(u"\";\""_s)) << e.avvisi.first().toStdString();
    }
}

TEST_P(ScrittoriOstrani, TheThousandthDefectOfAPieceWrapsToZero)
{
    using Scrittore = EsitoEsportazione (*)(const DatiEsportazione &, const QString &);
    struct Caso {
        const char *seme;
        const char *dispo; // a piece of the case without defects of its own
        int prog;
        Scrittore scrittore;
        const char *inizio; // how the piece's defect records begin
        int colonna;        // of the sequence number, from 0
    };
    const Caso casi[] = {
        {"terzolo/base", "2600030", 2, &esportaTerzolo, "D;4321    ;", 11},
        {"ostrani/base", "2600020", 2, &esportaOstrani, "DE;42      ;", 12},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.seme);
        semina(QString::fromLatin1(c.seme));
        {
            // 1001 defects a tenth of a metre apart; the second is of size X,
            // is left out and takes no number.
            Transaction tx(conn());
            for (int i = 1; i <= 1001; ++i)
                tx.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                        "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIMENSIONE) VALUES ('A', ?, ?, 'BUC', 'A', ?, ?, ?)"_s,
                        {QString::fromLatin1(c.dispo), c.prog, Amount::fromRaw(i * 1000LL), Amount::fromRaw(i * 1000LL),
                         i == 2 ? u"X"_s : u"P"_s});
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        const EsitoEsportazione e = c.scrittore(dati(), conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QList<QByteArray> righe;
        for (const QByteArray &r : leggi(u"WJG.dat"_s).split('\n'))
            if (r.startsWith(c.inizio))
                righe.append(r);
        ASSERT_EQ(righe.size(), 1000);
        const std::pair<int, const char *> numeri[] = {{0, "001"}, {1, "002"}, {998, "999"}, {999, "000"}};
        for (const auto &[riga, numero] : numeri) {
            EXPECT_EQ(righe[riga].mid(c.colonna, 3), QByteArray(numero)) << riga;
        }
    }
}

TZ_INSTANTIATE_DB_TEST(ScrittoriOstrani);

} // namespace
} // namespace tz::test
