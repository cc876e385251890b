// The program's live database and what else handles the files of its
// folder: the file dialog, the readers of customer files, the record
// writers, mail attachments. SQLite's locks are POSIX locks: a process that
// closes any descriptor of a database file loses all its locks on it, and
// the next process that opens and closes the database then deletes the WAL
// the program is still writing. Nothing but SQLite may open those files.
#include "platform/db/database.h"
#include "platform/db/filedatabase.h"
#include "platform/mail/messaggio.h"
#include "platform/records/caricamento.h"
#include "platform/records/records.h"
#include "platform/ui/dialogofile.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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

[[maybe_unused]] const bool g_altroProcesso = [] {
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

// What touches the folder of the live database: the message it gave (the
// empty text for none) and the one expected, %1 standing for the file.
struct Caso {
    const char *nome;
    std::function<QString(const QString &cartella, const QString &db)> tocca;
    QString atteso;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

QString conDialogo(SceltaFile scelta, const QString &cartella)
{
    // Untitled, a dialog carries the standard title of its kind.
    {
        const char *standard[] = {"Apri", "Salva con nome", "Sfoglia per cartelle"};
        std::unique_ptr<QFileDialog> senza(creaDialogoFile(nullptr, scelta, QString(), cartella, {}));
        EXPECT_EQ(senza->windowTitle(), QString::fromLatin1(standard[int(scelta)]));
    }
    std::unique_ptr<QFileDialog> d(creaDialogoFile(nullptr, scelta, QStringLiteral("Importa"), cartella, {}));
    const QStringList nomi = mostra(*d, cartella);
    // Listed, the database's files would be chosen and opened.
    if (scelta != SceltaFile::Cartella) {
        EXPECT_TRUE(nomi.contains(QStringLiteral("ordini.txt"))) << nomi.join(u',').toStdString();
    }
    for (const QString &n : nomi)
        EXPECT_FALSE(n.startsWith(QStringLiteral("tarnozt.db"))) << n.toStdString();
    return {};
}

const Caso kCasi[] = {
    {"DialogoApri", [](const QString &c, const QString &) { return conDialogo(SceltaFile::Apri, c); }, {}},
    {"DialogoSalva", [](const QString &c, const QString &) { return conDialogo(SceltaFile::Salva, c); }, {}},
    {"DialogoCartella", [](const QString &c, const QString &) { return conDialogo(SceltaFile::Cartella, c); }, {}},
    {"CaricaFile",
     [](const QString &, const QString &db) {
         QString errore;
         return records::caricaFile(db, records::ProfiloCaricamento::Testo, &errore) ? QString() : errore;
     },
     QStringLiteral("Impossibile leggere il file: %1 è un file del database del programma")},
    {"FileRecord",
     [](const QString &, const QString &db) {
         records::FileRecord f(db + QStringLiteral("-wal"), records::FineRiga::CrLf,
                               records::FileRecord::Modo::Accoda);
         return f.salva() ? QString() : f.errore();
     },
     QStringLiteral("Impossibile scrivere il file: %1-wal è un file del database del programma")},
    {"Allegato",
     [](const QString &c, const QString &db) {
         mail::Messaggio m;
         m.mittente = QStringLiteral("ufficio@tarno.example");
         m.destinatari = QStringLiteral("cliente@tarno.example");
         m.allegati = c + QStringLiteral("/ordini.txt;") + db;
         return mail::componi(m).errore;
     },
     QStringLiteral("Allegato non inviabile: %1 è un file del database del programma")},
};

class FileDatabaseVivo : public testing::TestWithParam<Caso> {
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

TEST_P(FileDatabaseVivo, TheDatabaseKeepsItsWalAndEveryCommittedRow)
{
    const Caso &c = GetParam();
    const QString messaggio = c.tocca(m_folder.path(), m_db);
    EXPECT_EQ(messaggio, c.atteso.isEmpty() ? QString() : c.atteso.arg(QDir::toNativeSeparators(m_db)));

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

INSTANTIATE_TEST_SUITE_P(Casi, FileDatabaseVivo, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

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
