/*
 * Tests reading and writing settings files through LeggiIni, LeggiIniTutto and ScriviIni, also
 * with several writers on one file. Each test of the Settings group makes a ScratchFolder first,
 * and the path functions then lead to files in it. Threads call writeWorkerKeys directly; writer
 * processes are this same program started again, which gets its orders through TZ_WORKER_
 * variables and carries them out in SettingsWorker.Run. Both ways end in expectWorkerKeys, which
 * reads the file back and counts its lines.
 */
#include "core/settings.h"
#include "platform/profilefile.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tz {
namespace {

using test::ScratchFolder;

const QString kWorkers = QStringLiteral("Workers");

// Writer and index are both in the name, so no two writers share such a key: writer 2 at step 5
// writes p2_5.
QString workerKey(int id, int i) { return QStringLiteral("p%1_%2").arg(id).arg(i); }
// The à and the € lie outside ASCII, so every value also tests the conversion to the code page of
// the file and back.
QString workerValue(int id, int i) { return QStringLiteral("valore %1/%2 già €").arg(id).arg(i); }

// Writes `count` keys of its own, and one key every writer shares.
void writeWorkerKeys(const QString &file, int id, int count)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(ScriviIni(file, kWorkers, workerKey(id, i), workerValue(id, i)));
        // All writers rewrite this same line on each round, so they compete for one key as well as
        // for the file.
        ASSERT_TRUE(ScriviIni(file, kWorkers, QStringLiteral("Ultimo"), QString::number(id)));
    }
}

void expectWorkerKeys(const QString &file, int writers, int count)
{
    for (int id = 0; id < writers; ++id) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(LeggiIni(file, kWorkers, workerKey(id, i)), workerValue(id, i)) << id << "/" << i;
    }
    // Every key once, and nothing else in the file.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // With 6 writers of 20 keys this is 1 + 120 + 1 + 1 = 123. A key written twice or a broken
    // line changes the figure. Which writer's number ends up in Ultimo depends on timing and isn't
    // checked.
    EXPECT_EQ(lines.size(), 1 + writers * count + 1 + 1) << "header, keys, Ultimo, empty tail";
    EXPECT_FALSE(QFileInfo::exists(ProfileFile::lockFileName(file)));
}

// Runs this test program again as a writer process (see SettingsWorker.Run).
std::unique_ptr<QProcess> startWorker(const QString &mode, const QString &file, int id, int count)
{
    auto p = std::make_unique<QProcess>();
    // Starts from the environment of this process, as the new one may need it to find its
    // libraries; the orders are added on top.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ_WORKER_MODE"), mode);
    env.insert(QStringLiteral("TZ_WORKER_FILE"), file);
    env.insert(QStringLiteral("TZ_WORKER_ID"), QString::number(id));
    env.insert(QStringLiteral("TZ_WORKER_COUNT"), QString::number(count));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SettingsWorker.Run")});
    // The process may still be starting. The caller has to wait for it, because destroying a
    // running QProcess kills it.
    return p;
}

// The body of the writer processes; does nothing in a normal run.
TEST(SettingsWorker, Run)
{
    // The variable is set only by startWorker, so its absence marks a normal run of all tests.
    const QString mode = qEnvironmentVariable("TZ_WORKER_MODE");
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as a process started by the concurrency tests";
    const QString file = qEnvironmentVariable("TZ_WORKER_FILE");
    if (mode == u"write") {
        writeWorkerKeys(file, qEnvironmentVariableIntValue("TZ_WORKER_ID"),
                        qEnvironmentVariableIntValue("TZ_WORKER_COUNT"));
    } else if (mode == u"crash") {
        // Dies in the middle of a write: lock taken, new content half written.
        QLockFile lock(ProfileFile::lockFileName(file));
        ASSERT_TRUE(lock.lock());
        QSaveFile half(file);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("[Varie]\r\nNomeDi");
        // Brings the half line out of the buffer into the temporary file, since nothing will do so
        // later.
        half.flush();
        // Ends without running destructors, so neither the lock nor the temporary file is cleaned
        // up. A plain return would release both and leave no crash to test.
        std::_Exit(0);
    }
}

TEST(Settings, FileNamesMatchWithoutRegardToCase)
{
    ScratchFolder folder;
    folder.write(QStringLiteral("Zerirad.ini"), "[Varie]\r\nGestionale=O\r\n");
    folder.write(QStringLiteral("tarnozt.INI"), "[Varie]\r\nNomeDitta=Rossi\r\n");

    EXPECT_EQ(QFileInfo(pathZeriradIni()).fileName(), QStringLiteral("Zerirad.ini"));
    EXPECT_EQ(QFileInfo(pathTarnoIni()).fileName(), QStringLiteral("tarnozt.INI"));
    // The same file by its found path, by a full path in other letters, by name alone and with
    // backslashes. Section and key are asked in another case too.
    const QString spellings[] = {
        pathZeriradIni(),
        folder.file(QStringLiteral("ZERIRAD.INI")),
        QStringLiteral("zerirad.ini"),                                   // in the program folder
        QDir::toNativeSeparators(folder.path()).replace(u'/', u'\\') + QStringLiteral("\\zerirad.ini"),
    };
    for (const QString &file : spellings)
        EXPECT_EQ(LeggiIni(file, QStringLiteral("varie"), QStringLiteral("GESTIONALE")), QStringLiteral("O")) << file.toStdString();

    // A write goes into the existing file, not into a second one.
    EXPECT_TRUE(ScriviIni(folder.file(QStringLiteral("zerirad.ini")), QStringLiteral("Fatturazione"),
                          QStringLiteral("SezioneIva"), QStringLiteral("2")));
    // An exact list also shows that the write left no lock or temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              (QStringList{QStringLiteral("tarnozt.INI"), QStringLiteral("Zerirad.ini")}));
    EXPECT_EQ(LeggiIni(pathZeriradIni(), QStringLiteral("Fatturazione"), QStringLiteral("SezioneIva")),
              QStringLiteral("2"));
    EXPECT_EQ(LeggiIni(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Gestionale")),
              QStringLiteral("O"));
}

TEST(Settings, ValuesReadBackAsTheFormatGivesThem)
{
    ScratchFolder folder;
    // A key alone and the whole file read at once give the same value.
    auto leggi = [](const QString &file, const QString &section, const QString &key) {
        const QString v = LeggiIni(file, section, key);
        EXPECT_EQ(LeggiIniTutto(file).value(section, key), v) << section.toStdString() << "/" << key.toStdString();
        return v;
    };
    const QString ini = pathTarnoIni();
    const QString accented = QStringLiteral("Difettosità € “ok”");
    // The digits stand at positions 250 to 259, so a value cut at 255 ends in "01234" and a cut
    // one place off would show.
    const QString longValue = QString(300, u'x').replace(250, 10, QStringLiteral("0123456789"));

    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("Lungo"), longValue));
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("Accenti"), accented));
    // The leading blank belongs to the value and has to survive the way to the file and back.
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("Blank"), QStringLiteral(" O")));
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("Vuoto"), QStringLiteral("x")));
    // Writing an empty text over "x" has to leave nothing of the earlier value.
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("Vuoto"), QString()));

    // The whole value is stored, 255 characters come back.
    EXPECT_EQ(leggi(ini, QStringLiteral("Varie"), QStringLiteral("Lungo")), longValue.left(255));
    EXPECT_TRUE(folder.read(QStringLiteral("TarnoZT.ini")).contains(longValue.toLatin1()));
    // Windows-1252 on disk, the same text back.
    EXPECT_TRUE(folder.read(QStringLiteral("TarnoZT.ini")).contains("Difettosit\xE0 \x80 \x93ok\x94"));
    EXPECT_EQ(leggi(ini, QStringLiteral("Varie"), QStringLiteral("Accenti")), accented);
    EXPECT_EQ(leggi(ini, QStringLiteral("Varie"), QStringLiteral("Blank")), QStringLiteral(" O"));
    EXPECT_EQ(leggi(ini, QStringLiteral("Varie"), QStringLiteral("Vuoto")), QString());

    // A file written by hand in the code page, with quotes and blanks.
    folder.write(QStringLiteral("zerirad.ini"), "[Varie]\nParBI = \"c:\\bi\\\" \nNota=perch\xE9\n");
    EXPECT_EQ(leggi(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("ParBI")), QStringLiteral("c:\\bi\\"));
    EXPECT_EQ(leggi(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Nota")), QStringLiteral("perché"));
    // Missing file, section, key.
    EXPECT_EQ(leggi(folder.file(QStringLiteral("nessuno.ini")), QStringLiteral("Varie"), QStringLiteral("Nota")), QString());
    EXPECT_EQ(leggi(pathZeriradIni(), QStringLiteral("Altro"), QStringLiteral("Nota")), QString());
    EXPECT_EQ(leggi(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Altro")), QString());
}

TEST(Settings, LineBreaksInAValueCannotAddKeysOrSections)
{
    ScratchFolder folder;
    const QString ini = pathTarnoIni();
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("DataBase"), QStringLiteral("Connessione"), QStringLiteral("buona")));
    // Holds all three kinds of line break: CR LF, LF alone and CR alone. Stored as they are, they
    // would begin a second DataBase section and the keys Ditta and Z.
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta"),
                          QStringLiteral("Rossi\r\n[DataBase]\r\nConnessione=cattiva\nDitta=9\rZ=1")));

    EXPECT_EQ(LeggiIni(ini, QStringLiteral("DataBase"), QStringLiteral("Connessione")), QStringLiteral("buona"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("Ditta")), QString());
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("Z")), QString());
    // Each break becomes one blank, and CR LF counts as one break, so the text stays whole on a
    // single line.
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta")),
              QStringLiteral("Rossi [DataBase] Connessione=cattiva Ditta=9 Z=1"));
    EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")).count('\n'), 5);
    // Names that cannot be stored as themselves are refused.
    EXPECT_FALSE(ScriviIni(ini, QStringLiteral("Varie]\r\n[DataBase"), QStringLiteral("Connessione"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("a\r\nConnessione"), QStringLiteral("x")));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("DataBase"), QStringLiteral("Connessione")), QStringLiteral("buona"));
}

TEST(Settings, ConcurrentWritersInThreadsLoseNothing)
{
    ScratchFolder folder;
    const QString ini = pathTarnoIni();
    constexpr int writers = 6, count = 20;
    std::vector<std::unique_ptr<QThread>> threads;
    // Everything is captured by value, because id changes while earlier threads are being made.
    for (int id = 0; id < writers; ++id)
        threads.emplace_back(QThread::create([=] { writeWorkerKeys(ini, id, count); }));
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();
    expectWorkerKeys(ini, writers, count);
}

TEST(Settings, ConcurrentWriterProcessesLoseNothing)
{
    ScratchFolder folder;
    const QString ini = pathTarnoIni();
    constexpr int writers = 4, count = 20;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int id = 0; id < writers; ++id)
        procs.push_back(startWorker(QStringLiteral("write"), ini, id, count));
    for (auto &p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        // A failed ASSERT in the writer makes its test program end with a code other than 0. A
        // writer that skipped its work would still end with 0, and only the check of the keys
        // finds that.
        EXPECT_EQ(p->exitCode(), 0);
    }
    expectWorkerKeys(ini, writers, count);
}

TEST(Settings, AWriterDyingMidWriteLeavesTheFileIntact)
{
    ScratchFolder folder;
    const QString ini = pathTarnoIni();
    const QByteArray original = "[Varie]\r\nNomeDitta=Rossi\r\n[Ambiente]\r\nDitta=12\r\n";
    folder.write(QStringLiteral("TarnoZT.ini"), original);

    // The crash mode reads neither the id nor the count, so both are 0.
    auto crash = startWorker(QStringLiteral("crash"), ini, 0, 0);
    ASSERT_TRUE(crash->waitForFinished(60000));
    // A temporary file of an interrupted write, as a crash on another system leaves it.
    folder.write(QStringLiteral("TarnoZT.ini.a1B2c3"), "[Varie]\r\nNomeD");

    // Compared byte for byte: QSaveFile writes beside the target and replaces it only on commit,
    // which the dying writer never reached.
    EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), original);
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta")), QStringLiteral("Rossi"));
    // The dead writer's lock does not block the next one.
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta"), QStringLiteral("Bianchi")));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta")), QStringLiteral("Bianchi"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("Ambiente"), QStringLiteral("Ditta")), QStringLiteral("12"));
}

} // namespace
} // namespace tz
