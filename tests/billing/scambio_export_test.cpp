// The export of suspended pieces to the other site, on both engines: the
// pieces and defects files byte for byte, the marks, the flag files and the
// semaphore, and the runs that must write and mark nothing.
#include "billing/billingarea.h"
#include "billing/scambio/scambio.h"
#include "station/stationarea.h"

#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/discopieno.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void seRegistraAree()
{
    registerStationArea(); // the station's "accepted" mark of the pieces
    registerBillingArea();
}

QByteArray seFixture(const QString &nome)
{
    QFile f(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/exchange/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

class ScambioExport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&seRegistraAree);
        imp.semaforo = m_folder->file(u"semaforo.txt"_s);
        imp.pezze = m_folder->file(u"pezze.txt"_s);
        imp.difetti = m_folder->file(u"difetti.txt"_s);
        imp.blocco1 = m_folder->file(u"blocco1.txt"_s);
        imp.blocco2 = m_folder->file(u"blocco2.txt"_s);
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void pezza(const QString &dispo, int prog, const RecordValues &altri)
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, prog}};
        v += altri;
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void difetto(const QString &dispo, int prog, const RecordValues &altri)
    {
        RecordValues v = {{u"KQ03_COD_NUMERO_KQ02"_s, dispo}, {u"KQ03_COD_PROG"_s, prog}};
        v += altri;
        scrivi(u"KQ03_DIFETTI"_s, v);
    }

    // Two waiting pieces (one on a work order that is not there), one sent
    // already and one not suspended, with their defects.
    void esempio()
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_DISPOCLI"_s, u"ORD-1"_s},
                                  {u"KQ01_RD1"_s, u"R1"_s}, {u"KQ01_RD3"_s, u"R3"_s},
                                  {u"KQ01_ARTICOLO"_s, u" ART-1 "_s}, {u"KQ01_RD5"_s, u"R5"_s},
                                  {u"KQ01_DIVISIONE"_s, u"Div"_s}, {u"KQ01_COMMITT"_s, u"Comm"_s}});
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CodDif"_s, u"BUC"_s}, {u"KQ08_GrpDif"_s, u"A"_s},
                                      {u"KQ08_DESC_DIF"_s, u"buco"_s}});
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CodDif"_s, u"XYZ"_s}, {u"KQ08_GrpDif"_s, u"B"_s},
                                      {u"KQ08_DESC_DIF"_s, u"altro gruppo"_s}});
        pezza(u"2600001"_s, 7001,
              {{u"KQ02_NUM_PEZZA"_s, 100001}, {u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_ACCETTATA"_s, 0},
               {u"KQ02_MT_LORDI"_s, Amount::fromRaw(12345000)}, {u"KQ02_BONIFICO"_s, Amount::fromRaw(15000)},
               {u"KQ02_PESO_NETTO"_s, Amount::fromRaw(125000)}, {u"KQ02_MACCHINA"_s, u"T1"_s},
               {u"KQ02_SCELTA"_s, 1}, {u"KQ02_BAGNO"_s, u"B7"_s}, {u"KQ02_alttotril"_s, u"152"_s},
               {u"KQ02_COMMENTO"_s, u"però"_s}, {u"KQ02_ALTEZZA_P"_s, u"150"_s}});
        pezza(u"2600009"_s, 7002, {{u"KQ02_NUM_PEZZA"_s, 100002}, {u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"2600001"_s, 7003, {{u"KQ02_NUM_PEZZA"_s, 100003}, {u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_ACCETTATA"_s, 1}});
        pezza(u"2600001"_s, 10, {{u"KQ02_NUM_PEZZA"_s, 100004}, {u"KQ02_ACCETTATA"_s, 0}});
        difetto(u"2600001"_s, 7001,
                {{u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s}, {u"KQ03_DA_METRI"_s, 10},
                 {u"KQ03_A_METRI"_s, Amount::fromRaw(105000)}, {u"KQ03_DIFORDA"_s, 0}, {u"KQ03_DIFORA"_s, 20},
                 {u"KQ03_BONIFICO"_s, Amount::fromRaw(2500)}, {u"KQ03_STATO"_s, u"A"_s}});
        // Hidden, and its code and group pair is not in the table: still sent.
        difetto(u"2600001"_s, 7001,
                {{u"KQ03_DIFETTO_KQ08"_s, u"XYZ"_s}, {u"KQ03_GRPDIF"_s, u"A"_s}, {u"KQ03_DA_METRI"_s, 100},
                 {u"KQ03_A_METRI"_s, 100}, {u"KQ03_STATO"_s, u"N"_s}});
        difetto(u"2600001"_s, 7003, {{u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s}});
        difetto(u"2600001"_s, 10, {{u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s}});
    }

    // KQ02_ACCETTATA of each piece by progressive ("" for Null).
    QMap<int, QString> marche()
    {
        QMap<int, QString> out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG, KQ02_ACCETTATA FROM KQ02_PEZZE"_s)) << q.lastError().toStdString();
        while (q.next())
            out.insert(int(q.value(0).amount().wholePart()),
                       q.value(1).isNull() ? QString() : QString::number(q.value(1).integer()));
        return out;
    }

    scambio::RisultatoScambio esporta(const scambio::OpzioniEsportazione &o = {})
    {
        scambio::LogScambio log(u"EXPORT"_s, m_folder->file(u"scambio.log"_s));
        auto r = scambio::esportaPezze(conn(), imp, log, av, o);
        righeLog = log.righe();
        return r;
    }

    scambio::ImpostazioniScambio imp;
    scambio::Avanzamento av;
    QStringList righeLog;
};

TEST_P(ScambioExport, WritesThePiecesAndDefectsFilesAndMarksThePieces)
{
    esempio();
    m_folder->write(u"pezze.txt"_s, "vecchia|riga|\r\n");
    m_folder->write(u"blocco1.txt"_s, "vecchio flag");
    int massimo = -1;
    av.passo = [&](int, int m) { massimo = m; };
    const auto r = esporta();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(r.pezze, 2);
    EXPECT_EQ(r.difetti, 2);
    EXPECT_EQ(massimo, 5);
    EXPECT_EQ(m_folder->read(u"pezze.txt"_s), seFixture(u"pezze_attese.txt"_s));
    EXPECT_EQ(m_folder->read(u"difetti.txt"_s), seFixture(u"difetti_attesi.txt"_s));
    EXPECT_EQ(m_folder->read(u"blocco1.txt"_s), QByteArray("\r\n"));
    EXPECT_EQ(m_folder->read(u"blocco2.txt"_s), QByteArray("\r\n"));
    EXPECT_FALSE(QFile::exists(imp.semaforo));
    EXPECT_EQ(marche(), (QMap<int, QString>{{7001, u"1"_s}, {7002, u"1"_s}, {7003, u"1"_s}, {10, u"0"_s}}));

    // A second run finds nothing waiting: no line added.
    const auto r2 = esporta();
    ASSERT_EQ(r2.esito, scambio::Esito::Ok);
    EXPECT_EQ(r2.pezze, 0);
    EXPECT_EQ(massimo, 1);
    EXPECT_EQ(m_folder->read(u"pezze.txt"_s), seFixture(u"pezze_attese.txt"_s));
    EXPECT_EQ(m_folder->read(u"difetti.txt"_s), seFixture(u"difetti_attesi.txt"_s));
}

TEST_P(ScambioExport, WithNothingWaitingTheFilesAreCreatedEmptyAndTheFlagsWritten)
{
    const auto r = esporta();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_TRUE(QFile::exists(imp.pezze));
    EXPECT_TRUE(m_folder->read(u"pezze.txt"_s).isEmpty());
    EXPECT_TRUE(m_folder->read(u"difetti.txt"_s).isEmpty());
    EXPECT_EQ(m_folder->read(u"blocco2.txt"_s), QByteArray("\r\n"));
    EXPECT_FALSE(QFile::exists(imp.semaforo));
}

// The net metres are worked from the gross metres the piece holds: a piece
// whose gross metres were never recorded sends no net length, rather than
// one of 0,00 that the other site takes for a measured piece.
TEST_P(ScambioExport, NetMetresOnlyFromRecordedGrossMetres)
{
    const struct {
        const char *nome;
        DbValue lordi, bonifico;
        const char *riga; // fields 3 to 5, then 16
    } casi[] = {
        {"Both", DbValue(Amount::fromRaw(12345000)), DbValue(Amount::fromRaw(15000)), "1|1.234,50|1.233,00|1,5|"},
        {"NoAllowance", DbValue(Amount(100)), DbValue(), "2|100,00|100,00||"},
        {"NoGrossMetres", DbValue(), DbValue(Amount::fromRaw(15000)), "3|||1,5|"},
        {"Neither", DbValue(), DbValue(), "4||||"},
    };
    QByteArray attese;
    for (const auto &c : casi) {
        const int n = int(&c - casi) + 1;
        pezza(u"2600001"_s, n,
              {{u"KQ02_NUM_PEZZA"_s, n}, {u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, c.lordi},
               {u"KQ02_BONIFICO"_s, c.bonifico}});
        const QByteArray r(c.riga);
        const qsizetype ultimo = r.lastIndexOf('|', r.size() - 2);
        // Fields 6 to 15 stand empty between the net metres and the allowance.
        attese += "||" + r.left(ultimo + 1) + "||||||||||" + r.mid(ultimo + 1) + "||\r\n";
    }
    const auto r = esporta();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(m_folder->read(u"pezze.txt"_s), attese);
}

TEST_P(ScambioExport, ASemaphoreInPlaceStopsTheRunBeforeAnything)
{
    esempio();
    m_folder->write(u"semaforo.txt"_s, "\r\n");
    const auto r = esporta();
    EXPECT_EQ(r.esito, scambio::Esito::Occupato);
    EXPECT_EQ(scambio::codiceUscita(r.esito), 3);
    EXPECT_TRUE(QFile::exists(imp.semaforo));
    EXPECT_FALSE(QFile::exists(imp.pezze));
    EXPECT_FALSE(QFile::exists(imp.blocco1));
    EXPECT_EQ(marche().value(7001), u"0"_s);
    ASSERT_FALSE(righeLog.isEmpty());
    EXPECT_TRUE(righeLog.last().contains(u"Semaforo"_s)) << righeLog.last().toStdString();
    // The unattended run's only trace: the log file, one dated line each.
    const QString file = QString::fromUtf8(m_folder->read(u"scambio.log"_s));
    EXPECT_TRUE(file.contains(u" EXPORT "_s + righeLog.last() + u'\n')) << file.toStdString();
}

struct SeCasoRifiuto {
    const char *nome;
    QString commento;
    QString campo; // named by the log
};

class ScambioExportRifiuti : public ScambioExport {};

// A value that cannot stand in its field refuses the whole run: nothing
// written, nothing marked, no flag; the log names the piece and the field.
TEST_P(ScambioExportRifiuti, AValueThatDoesNotFitRefusesTheRun)
{
    for (const SeCasoRifiuto &c : {SeCasoRifiuto{"Separator", u"a|b"_s, u"KQ02_COMMENTO"_s},
                                 SeCasoRifiuto{"LineBreak", u"riga\r\ndue"_s, u"KQ02_COMMENTO"_s},
                                 SeCasoRifiuto{"NotInCp1252", u"Ā"_s, u"KQ02_COMMENTO"_s}}) {
        SCOPED_TRACE(c.nome);
        Transaction tx(conn());
        tx.exec(u"DELETE FROM KQ02_PEZZE"_s);
        ASSERT_TRUE(tx.commit());
        pezza(u"2600001"_s, 7001, {{u"KQ02_NUM_PEZZA"_s, 100001}, {u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"2600001"_s, 7002,
              {{u"KQ02_NUM_PEZZA"_s, 100077}, {u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_COMMENTO"_s, c.commento}});
        m_folder->write(u"pezze.txt"_s, "vecchia|\r\n");
        const auto r = esporta();
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_EQ(scambio::codiceUscita(r.esito), 1);
        EXPECT_TRUE(r.errore.contains(u"100077"_s)) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains(c.campo)) << r.errore.toStdString();
        EXPECT_TRUE(righeLog.contains(r.errore));
        EXPECT_EQ(m_folder->read(u"pezze.txt"_s), QByteArray("vecchia|\r\n"));
        EXPECT_FALSE(QFile::exists(imp.difetti));
        EXPECT_FALSE(QFile::exists(imp.blocco1));
        EXPECT_FALSE(QFile::exists(imp.semaforo));
        EXPECT_EQ(marche(), (QMap<int, QString>{{7001, QString()}, {7002, QString()}}));
    }
}

TEST_P(ScambioExport, AFileThatCannotBeWrittenPutsTheOtherBackAndMarksNothing)
{
    esempio();
    m_folder->write(u"difetti.txt"_s, "vecchio|\r\n");
    imp.pezze = m_folder->file(u"manca/pezze.txt"_s);
    const auto r = esporta();
    EXPECT_EQ(r.esito, scambio::Esito::Errore);
    EXPECT_TRUE(r.errore.contains(u"manca/pezze.txt"_s)) << r.errore.toStdString();
    EXPECT_EQ(m_folder->read(u"difetti.txt"_s), QByteArray("vecchio|\r\n"));
    EXPECT_EQ(marche().value(7001), u"0"_s);
    EXPECT_TRUE(marche().value(7002).isEmpty());
    EXPECT_FALSE(QFile::exists(imp.blocco1));
    EXPECT_FALSE(QFile::exists(imp.semaforo));
}

TEST_P(ScambioExport, PiecesBeyondTheLimitWaitWithTheirDefectsForTheNextRun)
{
    esempio();
    scambio::OpzioniEsportazione o;
    o.limitePezze = 1;
    const auto r = esporta(o);
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(r.pezze, 1);
    EXPECT_EQ(r.difetti, 2);
    EXPECT_EQ(marche().value(7001), u"1"_s);
    EXPECT_TRUE(marche().value(7002).isEmpty());
    const auto r2 = esporta(o);
    EXPECT_EQ(r2.pezze, 1);
    EXPECT_EQ(r2.difetti, 0);
    m_folder->write(u"attese.txt"_s, "vecchia|riga|\r\n" + m_folder->read(u"pezze.txt"_s));
    EXPECT_EQ(m_folder->read(u"attese.txt"_s), seFixture(u"pezze_attese.txt"_s));
    EXPECT_EQ(m_folder->read(u"difetti.txt"_s), seFixture(u"difetti_attesi.txt"_s));
}

TEST_P(ScambioExport, MissingKeysAreLoggedAndTheRunGoesOnWithoutLockOrFlags)
{
    esempio();
    imp.semaforo.clear();
    imp.blocco1.clear();
    imp.mancanti = {u"[files] semaforo"_s, u"[files] blocco1"_s, u"[files] dispo"_s};
    const auto r = esporta();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(r.pezze, 2);
    EXPECT_FALSE(QFile::exists(m_folder->file(u"blocco1.txt"_s)));
    EXPECT_TRUE(QFile::exists(imp.blocco2));
    const QString log = righeLog.join(u'\n');
    EXPECT_TRUE(log.contains(u"[files] semaforo"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"[files] blocco1"_s)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"[files] dispo"_s)) << log.toStdString();
    // Without the data files there is nothing to write to.
    imp.pezze.clear();
    EXPECT_EQ(esporta().esito, scambio::Esito::Errore);
}

// A code an importer stored with one blank after it (or in small letters)
// is the same code: the piece keeps its work order's fields, and its
// defects, with their description, go with the piece it marks sent.
TEST_P(ScambioExport, CodesStoredWithTheImportersBlankStillMatch)
{
    struct Caso {
        const char *nome;
        QString scheda, pezza, difetto, codice; // the work order's number as each row stores it; the defect's code
    };
    const Caso casi[] = {
        {"work order with the blank", u"2600005 "_s, u"2600005"_s, u"2600005"_s, u"BUC"_s},
        {"piece with the blank", u"2600005"_s, u"2600005 "_s, u"2600005"_s, u"BUC"_s},
        {"defect with the blank", u"2600005"_s, u"2600005"_s, u"2600005 "_s, u"BUC"_s},
        {"defect code with the blank, small letters", u"2600005"_s, u"2600005"_s, u"2600005"_s, u"buc "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction tx(conn());
            for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ08_TABDIFETTI"})
                tx.exec(u"DELETE FROM "_s + QLatin1String(t));
            ASSERT_TRUE(tx.commit());
        }
        QFile::remove(imp.pezze);
        QFile::remove(imp.difetti);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, c.scheda}, {u"KQ01_DISPOCLI"_s, u"ORD-5"_s}});
        scrivi(u"KQ08_TABDIFETTI"_s,
               {{u"KQ08_CodDif"_s, u"BUC"_s}, {u"KQ08_GrpDif"_s, u"A"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
        pezza(c.pezza, 7001, {{u"KQ02_NUM_PEZZA"_s, 100005}, {u"KQ02_SOSP"_s, u"S"_s}});
        difetto(c.difetto, 7001, {{u"KQ03_DIFETTO_KQ08"_s, c.codice}, {u"KQ03_GRPDIF"_s, u"A"_s}});
        const auto r = esporta();
        ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
        EXPECT_EQ(r.pezze, 1);
        EXPECT_EQ(r.difetti, 1);
        EXPECT_TRUE(m_folder->read(u"pezze.txt"_s).startsWith("ORD-5|")) << m_folder->read(u"pezze.txt"_s).data();
        const QList<QByteArray> campi = m_folder->read(u"difetti.txt"_s).split('|');
        ASSERT_GE(campi.size(), 4);
        EXPECT_EQ(campi[3], QByteArray("buco"));
        EXPECT_EQ(marche().value(7001), u"1"_s);
    }
}

// A code kept under both spellings ("2600005" and "2600005 ") is two rows,
// each with rows of its own: a piece goes out once, with its own work
// order's fields, and a defect once, under its own piece's number and with
// its own code's description. A row whose spelling names no row still goes
// with the other spelling's.
TEST_P(ScambioExport, TwinCodesEachKeepTheirOwnRows)
{
    struct Caso {
        const char *nome;
        QStringList schede;      // the work orders, each with its DISPOCLI "ORD-<index>"
        QStringList pezze;       // the waiting pieces' work orders, all of progressive 7001
        QString difetto, codice; // the one defect's work order and code
        QByteArray righePezze;   // the first field of each piece line, in order
        QByteArray numeroEDesc;  // the defect line's piece number and description
    };
    const Caso casi[] = {
        {"twin work orders, piece under the blank",
         {u"2600005"_s, u"2600005 "_s},
         {u"2600005 "_s},
         u"2600005 "_s,
         u"BUC"_s,
         "ORD-1",
         "200000|buco"},
        {"twin work orders, piece without the blank",
         {u"2600005"_s, u"2600005 "_s},
         {u"2600005"_s},
         u"2600005"_s,
         u"BUC"_s,
         "ORD-0",
         "200000|buco"},
        {"twin pieces, defect under the blank",
         {u"2600005"_s, u"2600005 "_s},
         {u"2600005"_s, u"2600005 "_s},
         u"2600005 "_s,
         u"BUC"_s,
         "ORD-0ORD-1",
         "200001|buco"},
        {"twin pieces, defect without the blank",
         {u"2600005"_s, u"2600005 "_s},
         {u"2600005"_s, u"2600005 "_s},
         u"2600005"_s,
         u"BUC"_s,
         "ORD-0ORD-1",
         "200000|buco"},
        {"defect under a spelling no piece keeps",
         {u"2600005"_s},
         {u"2600005"_s},
         u"2600005 "_s,
         u"BUC"_s,
         "ORD-0",
         "200000|buco"},
        {"twin defect codes, the one with the blank",
         {u"2600005"_s},
         {u"2600005"_s},
         u"2600005"_s,
         u"BUC "_s,
         "ORD-0",
         "200000|buco largo"},
        {"twin defect codes, the one without",
         {u"2600005"_s},
         {u"2600005"_s},
         u"2600005"_s,
         u"BUC"_s,
         "ORD-0",
         "200000|buco"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction tx(conn());
            for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ08_TABDIFETTI"})
                tx.exec(u"DELETE FROM "_s + QLatin1String(t));
            ASSERT_TRUE(tx.commit());
        }
        QFile::remove(imp.pezze);
        QFile::remove(imp.difetti);
        for (int i = 0; i < c.schede.size(); ++i)
            scrivi(u"KQ01_SCHEDE"_s,
                   {{u"KQ01_COD_NUMERO_KQ02"_s, c.schede[i]}, {u"KQ01_DISPOCLI"_s, u"ORD-%1"_s.arg(i)}});
        scrivi(u"KQ08_TABDIFETTI"_s,
               {{u"KQ08_CodDif"_s, u"BUC"_s}, {u"KQ08_GrpDif"_s, u"A"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
        scrivi(u"KQ08_TABDIFETTI"_s,
               {{u"KQ08_CodDif"_s, u"BUC "_s}, {u"KQ08_GrpDif"_s, u"A"_s}, {u"KQ08_DESC_DIF"_s, u"buco largo"_s}});
        for (int i = 0; i < c.pezze.size(); ++i)
            pezza(c.pezze[i], 7001, {{u"KQ02_NUM_PEZZA"_s, 200000 + i}, {u"KQ02_SOSP"_s, u"S"_s}});
        difetto(c.difetto, 7001, {{u"KQ03_DIFETTO_KQ08"_s, c.codice}, {u"KQ03_GRPDIF"_s, u"A"_s}});
        const auto r = esporta();
        ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
        EXPECT_EQ(r.pezze, c.pezze.size());
        EXPECT_EQ(r.difetti, 1);
        QByteArray primi;
        for (const QByteArray &riga : m_folder->read(u"pezze.txt"_s).split('\n'))
            if (!riga.isEmpty())
                primi += riga.left(riga.indexOf('|'));
        EXPECT_EQ(primi, c.righePezze) << m_folder->read(u"pezze.txt"_s).data();
        const QList<QByteArray> campi = m_folder->read(u"difetti.txt"_s).split('|');
        ASSERT_GE(campi.size(), 4) << m_folder->read(u"difetti.txt"_s).data();
        EXPECT_EQ(campi[0] + '|' + campi[3], c.numeroEDesc) << m_folder->read(u"difetti.txt"_s).data();
    }
}

// A read that fails part way through its rows (SQLite meets some failures
// only at the row, and then ends the walk as after the last one) is a failed
// run, not fewer rows: no piece is marked sent without its line and every
// line of its defects, and the files stay as they were.
TEST_P(ScambioExport, AReadCutShortMarksNothingAndWritesNothing)
{
    struct Caso {
        const char *nome;
        const char *tabella, *colonna, *condizione;
        const char *lettura; // named by the log
    };
    const Caso casi[] = {
        {"the second defect of a piece", "KQ03_DIFETTI", "KQ03_DA_METRI", "KQ03_DA_METRI = 100", "lettura dei difetti"},
        {"the second piece", "KQ02_PEZZE", "KQ02_MT_LORDI", "KQ02_COD_PROG = 7002", "lettura delle pezze"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction tx(conn());
            for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ08_TABDIFETTI"})
                tx.exec(u"DELETE FROM "_s + QLatin1String(t));
            ASSERT_TRUE(tx.commit());
        }
        esempio();
        m_folder->write(u"difetti.txt"_s, "vecchio|\r\n");
        m_folder->write(u"pezze.txt"_s, "vecchia|\r\n");
        QFile::remove(imp.blocco1);
        const QMap<int, QString> prima = marche();
        scambio::RisultatoScambio r;
        {
            RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                              QString::fromLatin1(c.condizione));
            r = esporta();
        }
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_TRUE(r.errore.contains(QLatin1String(c.lettura) + u" non riuscita"_s))
            << r.errore.toStdString();
        EXPECT_EQ(m_folder->read(u"difetti.txt"_s), QByteArray("vecchio|\r\n"));
        EXPECT_EQ(m_folder->read(u"pezze.txt"_s), QByteArray("vecchia|\r\n"));
        EXPECT_FALSE(QFile::exists(imp.blocco1));
        EXPECT_FALSE(QFile::exists(imp.semaforo));
        EXPECT_EQ(marche(), prima);
    }
}

struct SeCasoDiscoPieno {
    const char *nome;
    qint64 vecchiDifetti; // bytes in the defects file before the run
    qint64 vecchiePezze;  // bytes in the pieces file before the run
    const char *fallisce; // the file the limit stops
};

// A full disk (a file-size limit of 8 KiB in a child process): the run ends
// with exit code 1 and a message naming the file, not "Esportate ...";
// both data files stay byte for byte (the defects file, written first, is put
// back when the pieces file fails), no flag file is written and no piece is
// marked.
TEST_P(ScambioExport, AFullDiskFailsTheRunAndKeepsFilesAndMarks)
{
    esempio();
    const auto righe = [](qint64 n) {
        QByteArray b;
        while (b.size() < n)
            b += "vecchia|riga|gia|mandata|\r\n";
        return b;
    };
    for (const SeCasoDiscoPieno &c : {SeCasoDiscoPieno{"the defects file", 9000, 3300, "difetti.txt"},
                                      SeCasoDiscoPieno{"the pieces file after the defects", 3300, 9000, "pezze.txt"}}) {
        SCOPED_TRACE(c.nome);
        const QByteArray difetti = righe(c.vecchiDifetti), pezze = righe(c.vecchiePezze);
        m_folder->write(u"difetti.txt"_s, difetti);
        m_folder->write(u"pezze.txt"_s, pezze);
        m_folder->write(u"blocco1.txt"_s, "vecchio flag");
        QFile::remove(imp.blocco2);
        const QMap<int, QString> prima = marche();

        const EsitoFiglio e = conDiscoPieno(8192, [&] {
            const auto r = esporta();
            return EsitoFiglio{true, r.esito == scambio::Esito::Ok,
                               QString::number(scambio::codiceUscita(r.esito)) + u'\n' + righeLog.join(u'\n')};
        });
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.startsWith(u"1\n"_s)) << e.testo.toStdString();
        EXPECT_TRUE(e.testo.contains(u"Impossibile scrivere "_s + m_folder->file(QString::fromLatin1(c.fallisce))))
            << e.testo.toStdString();
        EXPECT_FALSE(e.testo.contains(u"Esportate"_s)) << e.testo.toStdString();
        EXPECT_EQ(m_folder->read(u"difetti.txt"_s), difetti);
        EXPECT_EQ(m_folder->read(u"pezze.txt"_s), pezze);
        EXPECT_EQ(m_folder->read(u"blocco1.txt"_s), QByteArray("vecchio flag"));
        EXPECT_FALSE(QFile::exists(imp.blocco2));
        EXPECT_FALSE(QFile::exists(imp.semaforo));
        EXPECT_EQ(marche(), prima);
    }
}

TZ_INSTANTIATE_DB_TEST(ScambioExport);
TZ_INSTANTIATE_DB_TEST(ScambioExportRifiuti);

} // namespace
} // namespace tz::test
