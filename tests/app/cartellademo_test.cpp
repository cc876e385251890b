// The demo folder as `tarnozt-demo` makes it: its data must be whole, since a
// newcomer's first look at every form is through it.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CartellaDemo, EveryPackingListNamesANoteThatExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cartella = dir.filePath(QStringLiteral("demo"));
    QProcess demo;
    demo.start(QStringLiteral(TZ_DEMO_PROGRAM), {cartella});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cartellademo"));
        db.setDatabaseName(cartella + QStringLiteral("/tarnozt.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT p.KQ04_NUM_PACKL_KQ02, p.KQ04_N_BOLLA, p.KQ04_ANNO_B FROM KQ04_PACKINGLIST p "
            "WHERE COALESCE(p.KQ04_N_BOLLA, '') NOT IN ('', '0') AND NOT EXISTS (SELECT 1 FROM KQ16_BROGLIACCIO b "
            "WHERE b.KQ16_NUMERO = p.KQ04_N_BOLLA AND b.KQ16_ANNO = p.KQ04_ANNO_B)")));
        QStringList mancanti;
        while (q.next())
            mancanti << QStringLiteral("list %1: note %2/%3").arg(q.value(0).toString(), q.value(1).toString(),
                                                                   q.value(2).toString());
        EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(u'\n').toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE COALESCE(KQ04_N_BOLLA, '') NOT IN ('', '0')")));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 0); // the check above looked at something
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cartellademo"));
}

} // namespace
