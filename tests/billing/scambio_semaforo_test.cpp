// The exchange's semaphore: two runs started together, one passes; the
// window of the unattended runs picks its direction from its label and
// hands over the exit code.
#include "billing/billingarea.h"
#include "billing/scambio/frmsowre.h"
#include "billing/scambio/scambio.h"
#include "station/stationarea.h"

#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void ssRegistraAree()
{
    registerStationArea();
    registerBillingArea();
}

class ScambioSemaforo : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ssRegistraAree);
        m_folder->write(u"export.ini"_s, QStringLiteral("[files]\r\nsemaforo=%1\r\npezze=%2\r\ndifetti=%3\r\n"
                                                        "blocco1=%4\r\nblocco2=%5\r\ndispo=%6\r\n"
                                                        "[dati]\r\ncliente=1005\r\nnorma=STD\r\n")
                                             .arg(m_folder->file(u"sem.txt"_s), m_folder->file(u"pezze.txt"_s),
                                                  m_folder->file(u"difetti.txt"_s), m_folder->file(u"b1.txt"_s),
                                                  m_folder->file(u"b2.txt"_s), m_folder->file(u"dispo.txt"_s))
                                             .toLatin1());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                            .insert(conn(), {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                             {u"KQ02_COD_PROG"_s, 7000 + i},
                                             {u"KQ02_NUM_PEZZA"_s, 100 + i},
                                             {u"KQ02_SOSP"_s, u"S"_s}})
                            .ok);
    }
};

TEST_P(ScambioSemaforo, TheSettingsAreReadFromExportIni)
{
    const auto imp = scambio::leggiImpostazioniScambio();
    EXPECT_EQ(imp.semaforo, m_folder->file(u"sem.txt"_s));
    EXPECT_EQ(imp.dispo, m_folder->file(u"dispo.txt"_s));
    EXPECT_EQ(imp.cliente, u"1005"_s);
    EXPECT_EQ(imp.norma, u"STD"_s);
    EXPECT_TRUE(imp.mancanti.isEmpty()) << imp.mancanti.join(u", ").toStdString();
    m_folder->write(u"export.ini"_s, "[files]\r\npezze=p.txt\r\n");
    EXPECT_EQ(scambio::leggiImpostazioniScambio().mancanti,
              (QStringList{u"[files] semaforo"_s, u"[files] difetti"_s, u"[files] blocco1"_s, u"[files] blocco2"_s,
                           u"[files] dispo"_s, u"[dati] cliente"_s, u"[dati] norma"_s}));
}

// An export.ini that is there and cannot be read (here a folder of its
// name) is said as such: neither run reports its keys missing, takes the
// semaphore or touches a file.
TEST_P(ScambioSemaforo, AnExportIniThatCannotBeReadIsToldAndNothingRuns)
{
    ASSERT_TRUE(QFile::remove(m_folder->file(u"export.ini"_s)));
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"export.ini"_s)));
    const scambio::ImpostazioniScambio imp = scambio::leggiImpostazioniScambio();
    EXPECT_TRUE(imp.mancanti.isEmpty()) << imp.mancanti.join(u", ").toStdString();
    for (const bool esporta : {true, false}) {
        SCOPED_TRACE(esporta ? "Export" : "Import");
        scambio::LogScambio l(esporta ? u"EXPORT"_s : u"IMPORT"_s, m_folder->file(u"scambio.log"_s));
        const scambio::RisultatoScambio r = esporta ? scambio::esportaPezze(conn(), imp, l, {})
                                                    : scambio::importaDispo(conn(), imp, l, {}, QDate(2026, 3, 2));
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_TRUE(r.errore.contains(u"impossibile leggere"_s)) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains(u"export.ini"_s)) << r.errore.toStdString();
        EXPECT_FALSE(l.righe().join(u'\n').contains(u"manca"_s)) << l.righe().join(u'\n').toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_folder->file(u"pezze.txt"_s)));
}

// Two runs, an export and an import, started at once on two threads (each
// with its own connection): exactly one gets the semaphore. The one that
// has it waits until the other has given up, so they truly overlap.
TEST_P(ScambioSemaforo, OfTwoRunsStartedTogetherOnePasses)
{
    const auto imp = scambio::leggiImpostazioniScambio();
    m_folder->write(u"dispo.txt"_s, (QString(20, u'|') + u"ORDINE-DAL-FILE-ALTRO-SITO"_s).toLatin1());
    std::atomic<int> finiti{0};
    std::atomic<int> partiti{0};
    scambio::Esito esiti[2] = {scambio::Esito::Errore, scambio::Esito::Errore};
    scambio::Avanzamento av;
    av.bloccato = [&] {
        QElapsedTimer t;
        t.start();
        while (finiti.load() < 1 && t.elapsed() < 10000)
            QThread::msleep(5);
    };
    const QString c = conn();
    const QString log = m_folder->file(u"scambio.log"_s);
    auto corsa = [&](int i) {
        ++partiti;
        while (partiti.load() < 2)
            QThread::yieldCurrentThread();
        scambio::LogScambio l(i == 0 ? u"EXPORT"_s : u"IMPORT"_s, log);
        esiti[i] = i == 0 ? scambio::esportaPezze(c, imp, l, av).esito
                          : scambio::importaDispo(c, imp, l, av, QDate(2026, 3, 2)).esito;
        ++finiti;
        Database::closeThreadConnections();
    };
    std::unique_ptr<QThread> a(QThread::create(corsa, 0));
    std::unique_ptr<QThread> b(QThread::create(corsa, 1));
    a->start();
    b->start();
    ASSERT_TRUE(a->wait(30000));
    ASSERT_TRUE(b->wait(30000));
    const int ok = (esiti[0] == scambio::Esito::Ok) + (esiti[1] == scambio::Esito::Ok);
    const int occupati = (esiti[0] == scambio::Esito::Occupato) + (esiti[1] == scambio::Esito::Occupato);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(occupati, 1);
    EXPECT_FALSE(QFile::exists(imp.semaforo));
    // The one that gave up touched nothing of its own direction.
    if (esiti[0] == scambio::Esito::Occupato)
        EXPECT_FALSE(QFile::exists(imp.pezze));
    else
        EXPECT_TRUE(QFile::exists(imp.dispo));
}

// Both directions start alike, each with its own keys and the files it
// cannot do without: those not named fail the run before the semaphore is
// taken; a semaphore in place ends it before its first phase; otherwise it
// holds the semaphore when its first phase shows.
TEST_P(ScambioSemaforo, EachRunStartsTheSameWayWithItsOwnKeysAndFiles)
{
    struct Caso {
        const char *nome;
        bool esporta;
        const char *suaChiave;   // logged when missing
        const char *altrui;      // a key of the other direction, never logged
        const char *senzaFile;   // the failure without the files
    } casi[] = {
        {"Export", true, "[files] blocco2", "[files] dispo", "non indica i file delle pezze e dei difetti"},
        {"Import", false, "[dati] norma", "[files] pezze", "non indica il file delle disposizioni"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList fasi;
        bool semaforoDuranteLaFase = false;
        scambio::Avanzamento av;
        av.fase = [&](const QString &f) {
            fasi << f;
            semaforoDuranteLaFase = semaforoDuranteLaFase || QFile::exists(m_folder->file(u"sem.txt"_s));
        };
        auto corsa = [&](const scambio::ImpostazioniScambio &imp, QStringList *log) {
            fasi.clear();
            scambio::LogScambio l(c.esporta ? u"EXPORT"_s : u"IMPORT"_s, m_folder->file(u"scambio.log"_s));
            const scambio::RisultatoScambio r = c.esporta ? scambio::esportaPezze(conn(), imp, l, av)
                                                          : scambio::importaDispo(conn(), imp, l, av, QDate(2026, 3, 2));
            *log = l.righe();
            return r;
        };
        QStringList log;

        scambio::ImpostazioniScambio senza;
        senza.semaforo = m_folder->file(u"sem.txt"_s);
        senza.mancanti = {u"[files] pezze"_s, u"[files] difetti"_s, u"[files] blocco1"_s, u"[files] blocco2"_s,
                          u"[files] dispo"_s, u"[dati] cliente"_s, u"[dati] norma"_s};
        scambio::RisultatoScambio r = corsa(senza, &log);
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_TRUE(r.errore.contains(QString::fromLatin1(c.senzaFile))) << r.errore.toStdString();
        EXPECT_TRUE(log.join(u'\n').contains(QString::fromLatin1(c.suaChiave))) << log.join(u'\n').toStdString();
        EXPECT_FALSE(log.join(u'\n').contains(QString::fromLatin1(c.altrui))) << log.join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(senza.semaforo));
        EXPECT_TRUE(fasi.isEmpty());

        const scambio::ImpostazioniScambio imp = scambio::leggiImpostazioniScambio();
        m_folder->write(u"sem.txt"_s, "\r\n");
        r = corsa(imp, &log);
        EXPECT_EQ(r.esito, scambio::Esito::Occupato);
        EXPECT_TRUE(fasi.isEmpty());
        EXPECT_TRUE(QFile::exists(imp.semaforo));
        ASSERT_TRUE(QFile::remove(imp.semaforo));

        r = corsa(imp, &log);
        EXPECT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
        ASSERT_FALSE(fasi.isEmpty());
        EXPECT_EQ(fasi.first(), u"Raccolta delle informazioni in corso..."_s);
        EXPECT_TRUE(semaforoDuranteLaFase);
        EXPECT_FALSE(QFile::exists(imp.semaforo));
    }
}

TEST_P(ScambioSemaforo, TheSemaphoreIsCreatedOnceAndRemovedByItsHolder)
{
    const QString p = m_folder->file(u"s.txt"_s);
    {
        scambio::Semaforo primo(p);
        EXPECT_EQ(primo.stato(), scambio::Semaforo::Stato::Preso);
        EXPECT_EQ(m_folder->read(u"s.txt"_s), QByteArray("\r\n"));
        scambio::Semaforo secondo(p);
        EXPECT_EQ(secondo.stato(), scambio::Semaforo::Stato::Occupato);
    } // the second does not remove what it did not make; the first does
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_EQ(scambio::Semaforo(QString()).stato(), scambio::Semaforo::Stato::SenzaNome);
    EXPECT_EQ(scambio::Semaforo(m_folder->file(u"manca/s.txt"_s)).stato(), scambio::Semaforo::Stato::NonCreato);
}

struct SsCasoForm {
    const char *nome;
    QString operazione;
    bool esporta; // the export ran (else the import)
};

class ScambioForm : public ScambioSemaforo {};

// The form starts its run when shown, by its label, and ends with the
// run's exit code; any label but "E" is the import.
TEST_P(ScambioForm, TheLabelChoosesTheRunAndTheExitCodeIsHandedOver)
{
    for (const SsCasoForm &c : {SsCasoForm{"Export", u"E"_s, true}, SsCasoForm{"Import", u"I"_s, false},
                              SsCasoForm{"AnythingElse", u"x"_s, false}}) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_folder->file(u"pezze.txt"_s));
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmSowre"_s, c.operazione));
        auto *f = qobject_cast<frmSowre *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->lblOperazione->text(), c.operazione);
        int codice = -1;
        bool clessidra = false; // the run works under the hourglass
        f->fine = [&](int x) {
            codice = x;
            clessidra = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        f->show();
        QTRY_VERIFY_WITH_TIMEOUT(codice != -1, 10000);
        EXPECT_EQ(codice, 0);
        EXPECT_TRUE(clessidra);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QFile::exists(m_folder->file(u"pezze.txt"_s)), c.esporta);
        ASSERT_FALSE(f->righeLog().isEmpty());
        EXPECT_TRUE(f->righeLog().last().contains(c.esporta ? u"Esportate"_s : u"disposizioni"_s))
            << f->righeLog().last().toStdString();
        EXPECT_FALSE(QFile::exists(m_folder->file(u"sem.txt"_s)));
    }
    // A semaphore in place: exit code 3.
    m_folder->write(u"sem.txt"_s, "\r\n");
    frmSowre f(u"E"_s);
    int codice = -1;
    bool clessidra = true;
    f.fine = [&](int x) {
        codice = x;
        clessidra = QGuiApplication::overrideCursor() != nullptr;
    };
    f.avvia();
    EXPECT_EQ(codice, 3);
    EXPECT_FALSE(clessidra); // a run that gives up shows nothing
}

TZ_INSTANTIATE_DB_TEST(ScambioSemaforo);
TZ_INSTANTIATE_DB_TEST(ScambioForm);

} // namespace
} // namespace tz::test
