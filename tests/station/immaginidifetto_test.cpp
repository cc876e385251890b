#include "station/immaginidifetto.h"

#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tz {
namespace {

QImage immaginiTinta(QRgb colore)
{
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(colore);
    return img;
}

class ImmaginiDifettoTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerCatturaImmagini);
        ASSERT_TRUE(QDir(m_folder->path()).mkpath(u"foto"_s));
        cartella = m_folder->file(u"foto/"_s);
    }
    // "id=name" of every row, by id.
    QStringList righe()
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ31_ID, KQ31_jpg FROM KQ31_immagini ORDER BY KQ31_ID"_s)) << q.lastError().toStdString();
        while (q.next())
            out << QString::number(q.value(0).integer()) + u'=' + q.value(1).text();
        return out;
    }
    QStringList fileInFoto() const
    {
        return QDir(m_folder->file(u"foto"_s)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString cartella;
};

TEST_P(ImmaginiDifettoTest, EachPictureIsNamedByTheIdTheDatabaseGave)
{
    // Another station has stored its picture meanwhile: its row and its file
    // stay as they are, and ours get the next id.
    const RecordResult altra = RecordWriter(u"KQ31_immagini"_s).insert(conn(), {{u"KQ31_jpg"_s, u"1.bmp"_s}});
    ASSERT_TRUE(altra.ok) << altra.error.toStdString();
    ASSERT_EQ(altra.id, 1);
    m_folder->write(u"foto/1.bmp"_s, "picture of the other station");

    const ImmagineSalvata a = salvaImmagineDifetto(conn(), immaginiTinta(qRgb(255, 0, 0)), cartella);
    const ImmagineSalvata b = salvaImmagineDifetto(conn(), immaginiTinta(qRgb(0, 0, 255)), cartella);
    ASSERT_TRUE(a.ok) << a.errore.toStdString();
    ASSERT_TRUE(b.ok) << b.errore.toStdString();
    EXPECT_EQ(a.nome, u"2.bmp"_s);
    EXPECT_EQ(b.nome, u"3.bmp"_s);
    EXPECT_EQ(a.percorso, cartella + u"2.bmp"_s);
    EXPECT_EQ(righe(), (QStringList{u"1=1.bmp"_s, u"2=2.bmp"_s, u"3=3.bmp"_s}));
    EXPECT_EQ(fileInFoto(), (QStringList{u"1.bmp"_s, u"2.bmp"_s, u"3.bmp"_s}));
    EXPECT_EQ(m_folder->read(u"foto/1.bmp"_s), "picture of the other station");
    const QImage letta = QImage(a.percorso);
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), QSize(16, 12));
    EXPECT_EQ(letta.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(QImage(b.percorso).pixel(3, 3), qRgb(0, 0, 255));
}

// A save cut short after its file took its name and before its commit
// leaves a file with the id of no row. It never blocks the saves that get
// that id (SQLite gives the same id again, PostgreSQL the next): the
// picture of the committed save takes its place.
TEST_P(ImmaginiDifettoTest, AnOrphanFileDoesNotBlockTheNextSave)
{
    const RecordWriter immagini(u"KQ31_immagini"_s);
    int64_t tagliato = 0;
    {
        Transaction tx(conn());
        const RecordResult r = immagini.insert(tx, {});
        ASSERT_TRUE(r.ok && r.id) << r.error.toStdString();
        tagliato = *r.id;
        tx.rollback();
    }
    // The ids a save may get next: the same one, or the one after it.
    for (int64_t id : {tagliato, tagliato + 1, tagliato + 2})
        m_folder->write(u"foto/%1.bmp"_s.arg(id), "left by a save that never committed");

    const QRgb colori[] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (QRgb colore : colori) {
        const ImmagineSalvata r = salvaImmagineDifetto(conn(), immaginiTinta(colore), cartella);
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        EXPECT_EQ(righe().last(), QString::number(*r.id) + u'=' + r.nome);
        EXPECT_EQ(QImage(r.percorso).pixel(3, 3), colore) << r.nome.toStdString();
    }
    EXPECT_EQ(righe().size(), 2);
    // The orphans, replaced or still waiting; no temporary file left.
    EXPECT_EQ(fileInFoto().size(), 3) << fileInFoto().join(u' ').toStdString();
}

TEST_P(ImmaginiDifettoTest, AFileThatCannotBeReplacedStoresNothing)
{
    // A folder (with a file in it) where the picture of id 1 would go.
    ASSERT_TRUE(QDir(m_folder->path()).mkpath(u"foto/1.bmp"_s));
    m_folder->write(u"foto/1.bmp/dentro"_s, "kept");
    const ImmagineSalvata r = salvaImmagineDifetto(conn(), immaginiTinta(qRgb(1, 2, 3)), cartella);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.contains(u"1.bmp"_s)) << r.errore.toStdString();
    EXPECT_EQ(m_folder->read(u"foto/1.bmp/dentro"_s), "kept");
    EXPECT_EQ(fileInFoto(), QStringList{}); // no temporary file left
    EXPECT_TRUE(righe().isEmpty());
}

TEST_P(ImmaginiDifettoTest, AFailedInsertLeavesNoFile)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ31_immagini"_s)) << q.lastError().toStdString();
    const ImmagineSalvata r = salvaImmagineDifetto(conn(), immaginiTinta(qRgb(1, 2, 3)), cartella);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errore.isEmpty());
    EXPECT_TRUE(fileInFoto().isEmpty());
}

TEST_P(ImmaginiDifettoTest, AMissingFolderStoresNothing)
{
    const ImmagineSalvata r =
        salvaImmagineDifetto(conn(), immaginiTinta(qRgb(1, 2, 3)), m_folder->file(u"manca/"_s));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.contains(u"manca"_s)) << r.errore.toStdString();
    EXPECT_TRUE(righe().isEmpty());
}

TEST_P(ImmaginiDifettoTest, FolderTextIsPutInFrontOfTheName)
{
    struct Caso {
        QString percorso; // zerirad.ini [Webcam] Percorso; null: zerirad.ini stands but cannot be read
        QString file;     // the picture's path under the program folder; empty: nothing saved
    };
    const QList<Caso> casi = {
        {u"foto/"_s, u"foto/1.bmp"_s},
        {u"foto\\"_s, u"foto/2.bmp"_s},
        {u"foto"_s, u"foto3.bmp"_s}, // no separator: the text is a prefix of the name
        {u""_s, u"4.bmp"_s},
        // Its folder is not known: the program folder is not it.
        {QString(), QString()},
    };
    for (const Caso &c : casi) {
        const QString ini = m_folder->file(u"zerirad.ini"_s);
        QFile::remove(ini);
        if (c.percorso.isNull())
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        else
            m_folder->write(u"zerirad.ini"_s, "[Webcam]\r\nPercorso=" + c.percorso.toUtf8() + "\r\n");
        const QStringList prima = righe();
        const ImmagineSalvata r = salvaImmagineStazione(conn(), immaginiTinta(qRgb(9, 9, 9)));
        QDir(ini).removeRecursively();
        if (c.file.isEmpty()) {
            EXPECT_FALSE(r.ok) << r.percorso.toStdString();
            EXPECT_TRUE(r.errore.contains(u"zerirad.ini"_s)) << r.errore.toStdString();
            EXPECT_EQ(righe(), prima);
            // Only the pictures of the rows before.
            EXPECT_EQ(QDir(m_folder->path()).entryList({u"*.bmp"_s}, QDir::Files, QDir::Name),
                      (QStringList{u"4.bmp"_s, u"foto3.bmp"_s}));
            continue;
        }
        ASSERT_TRUE(r.ok) << c.percorso.toStdString() << ": " << r.errore.toStdString();
        EXPECT_TRUE(QFileInfo::exists(m_folder->file(c.file))) << c.percorso.toStdString();
    }
}

TEST(ImmaginiScriviBitmap, ReplacesTheFileWhole)
{
    test::ScratchFolder dir;
    dir.write(u"snapshot.bmp"_s, "old");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(scriviBitmap(img, dir.file(u"snapshot.bmp"_s)));
    EXPECT_EQ(QImage(dir.file(u"snapshot.bmp"_s)).pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_FALSE(scriviBitmap(img, dir.file(u"manca/x.bmp"_s)));
}

TZ_INSTANTIATE_DB_TEST(ImmaginiDifettoTest);

} // namespace
} // namespace tz
