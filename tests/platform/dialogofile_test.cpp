// The file dialog over a folder that holds the program's live database.
// SQLite's locks are POSIX locks: a process that closes any descriptor of a
// database file loses all its locks on it, and the next process that opens
// and closes the database then deletes the WAL the program is still
// writing. The dialog must list the folder without opening those files.
#include "platform/db/database.h"
#include "platform/db/filedatabase.h"
#include "platform/ui/dialogofile.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QSet>
#include <QAbstractProxyModel>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace tz;

namespace {

// The other process. The test program started again with this variable set
// opens the database with SQLite alone, reads the rows, closes it and ends
// before any test runs: a process of its own, with locks of its own, as
// another workstation's program would be.
constexpr const char *kVariabileAltroProcesso = "TZ_TEST_ALTRO_PROCESSO_DB";

const bool g_altroProcesso = [] {
    const char *path = std::getenv(kVariabileAltroProcesso);
    if (!path || !*path)
        return false;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT COUNT(*), COALESCE(SUM(ZZ_N), 0) FROM ZZ_RIGHE", -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        std::printf("%lld %lld\n", sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
    else
        std::printf("errore %s\n", db ? sqlite3_errmsg(db) : "open");
    sqlite3_finalize(st);
    // The last connection of every process closing: SQLite checkpoints and
    // deletes the WAL when it can take the database's exclusive lock.
    sqlite3_close(db);
    std::fflush(stdout);
    _exit(rc == SQLITE_OK ? 0 : 1);
}();

// "rows sum" as the other process reads them.
QString altroProcesso(const QString &db)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariabileAltroProcesso), db);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(30000))
        return QStringLiteral("non terminato");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool scrivi(const QString &conn, int n)
{
    Transaction tx(conn);
    tx.exec(QStringLiteral("INSERT INTO ZZ_RIGHE (ZZ_N) VALUES (?)"), {n});
    return tx.commit();
}

class DialogoFileSulDatabase : public testing::TestWithParam<SceltaFile> {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("tarnozt.db"));
        m_conn = QStringLiteral("Driver=QSQLITE;Database=") + m_db;
        ASSERT_TRUE(Database::createIfMissing(m_conn));
        Query q(m_conn);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ZZ_RIGHE (ZZ_N INTEGER)")));
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(scrivi(m_conn, n));
        m_folder.write(QStringLiteral("ordini.txt"), "0001;PEZZA\n");
        // The program's connection stays open, holding the WAL.
        ASSERT_TRUE(QFile::exists(m_db + QStringLiteral("-wal")));
    }
    void TearDown() override { Database::closeThreadConnections(); }

    test::ScratchFolder m_folder;
    QString m_db;
    QString m_conn;
};

// Shows the dialog until its list has read the folder, and gives back the
// names it lists there.
QStringList mostra(QFileDialog &d, const QString &dir)
{
    auto *model = d.findChild<QFileSystemModel *>();
    if (!model)
        return {QStringLiteral("nessun modello")};
    bool letta = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &d, [&](const QString &path) {
        if (QDir(path) == QDir(dir))
            letta = true;
    });
    d.show();
    QElapsedTimer t;
    t.start();
    while (!letta && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The icons and types of what was read, fetched as the list shows them.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QStringList nomi;
    const QAbstractItemModel *lista = d.proxyModel();
    QModelIndex radice = model->index(dir);
    if (lista)
        radice = d.proxyModel()->mapFromSource(radice);
    else
        lista = model;
    for (int r = 0; r < lista->rowCount(radice); ++r)
        nomi << lista->index(r, 0, radice).data().toString();
    d.close();
    return nomi;
}

TEST_P(DialogoFileSulDatabase, TheDatabaseKeepsItsWalAndEveryCommittedRow)
{
    {
        std::unique_ptr<QFileDialog> d(
            creaDialogoFile(nullptr, GetParam(), QStringLiteral("Importa"), m_folder.path(), {}));
        const QStringList nomi = mostra(*d, m_folder.path());
        if (GetParam() != SceltaFile::Cartella) {
            EXPECT_TRUE(nomi.contains(QStringLiteral("ordini.txt"))) << nomi.join(u',').toStdString();
        }
        for (const QString &n : nomi)
            EXPECT_FALSE(n.startsWith(QStringLiteral("tarnozt.db"))) << n.toStdString();
    }
    // Another workstation opens and closes the database; the program then
    // commits one more row.
    EXPECT_EQ(altroProcesso(m_db), QStringLiteral("3 6"));
    ASSERT_TRUE(scrivi(m_conn, 4));

    EXPECT_TRUE(QFile::exists(m_db + QStringLiteral("-wal")));
    // Every committed row, for the other workstations too, while the
    // program goes on (were its WAL gone, they would miss the last row).
    EXPECT_EQ(altroProcesso(m_db), QStringLiteral("4 10"));
    Database::closeThreadConnections();
    EXPECT_EQ(altroProcesso(m_db), QStringLiteral("4 10"));
}

INSTANTIATE_TEST_SUITE_P(Scelte, DialogoFileSulDatabase,
                         testing::Values(SceltaFile::Apri, SceltaFile::Salva, SceltaFile::Cartella),
                         [](const testing::TestParamInfo<SceltaFile> &i) {
                             switch (i.param) {
                             case SceltaFile::Apri: return std::string("Apri");
                             case SceltaFile::Salva: return std::string("Salva");
                             case SceltaFile::Cartella: return std::string("Cartella");
                             }
                             return std::string();
                         });

// The files told as the database's, however spelt, and those that are not.
TEST(FileDatabase, TellsTheDatabaseAndItsCompanionsByName)
{
    test::ScratchFolder folder;
    const QString db = folder.file(QStringLiteral("tarnozt.db"));
    const QString conn = QStringLiteral("Driver=QSQLITE;Database=") + db;
    ASSERT_TRUE(Database::createIfMissing(conn));
    ASSERT_TRUE(QFile::link(folder.path(), folder.file(QStringLiteral("collegamento"))));
    const QString mai = folder.file(QStringLiteral("mai-aperto.db"));
    folder.write(QStringLiteral("mai-aperto.db"), "");

    const struct {
        QString path;
        bool database;
    } casi[] = {
        {db, true},
        {db + QStringLiteral("-wal"), true},
        {db + QStringLiteral("-shm"), true},
        {db + QStringLiteral("-journal"), true},
        {db + QStringLiteral("-mj1A2B3C4D"), true},
        {folder.path() + QStringLiteral("/./sub/../tarnozt.db"), true},
        {folder.file(QStringLiteral("collegamento/tarnozt.db-wal")), true},
        {folder.file(QStringLiteral("tarnozt.db.bak")), false},
        {folder.file(QStringLiteral("tarnozt.db-wal.txt")), false},
        {folder.file(QStringLiteral("altro-wal")), false},
        {mai, false},
        {mai + QStringLiteral("-wal"), false},
        {QString(), false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(eFileDatabase(c.path), c.database) << c.path.toStdString();
    Database::closeThreadConnections();
}

// A database file typed in the dialog's name box, or chosen any other way,
// is never handed back: the caller would read it or write over it.
TEST(FileDatabase, AChoiceOfADatabaseFileIsRefused)
{
    test::ScratchFolder folder;
    const QString db = folder.file(QStringLiteral("tarnozt.db"));
    ASSERT_TRUE(Database::createIfMissing(QStringLiteral("Driver=QSQLITE;Database=") + db));
    const QString ordini = folder.file(QStringLiteral("ordini.txt"));

    ScriptedPromptService prompts;
    prompts.chooseFile(db);
    EXPECT_EQ(PromptService::current().openFile(QStringLiteral("Importa")), QString());
    prompts.chooseFile(db + QStringLiteral("-wal"));
    EXPECT_EQ(PromptService::current().saveFile(QStringLiteral("Esporta")), QString());
    prompts.chooseFile(ordini);
    EXPECT_EQ(PromptService::current().openFile(QStringLiteral("Importa")), ordini);

    const QStringList m = prompts.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], QDir::toNativeSeparators(db) + QStringLiteral(" è un file del database del programma: sceglierne un altro."));
    EXPECT_TRUE(m[1].startsWith(QDir::toNativeSeparators(db) + QStringLiteral("-wal ")));
    Database::closeThreadConnections();
}

} // namespace
