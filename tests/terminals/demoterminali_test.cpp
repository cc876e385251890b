// The terminals' part of the demo: what a user types on a fresh demo finds
// its data, and preparing the demo again doubles nothing.
#include "terminals/demoterminali.h"

#include "core/coreschema.h"
#include "core/demo.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "terminals/pos/chiosco.h"
#include "terminals/rfid/lettorerfid.h"
#include "terminals/terminalsarea.h"
#include "terminals/timbra/timbra.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace pos = tz::terminals::pos;

// Flattens a waiting list to "number/pieces" strings, so one comparison checks rows, order and
// counts together. A list that could not be read (nullopt) comes out empty, and so fails against
// the expected rows without being dereferenced.
QStringList demoTermNumeri(const std::optional<QList<pos::RigaAttesa>> &righe)
{
    QStringList out;
    if (righe)
        for (const pos::RigaAttesa &r : *righe)
            out << r.numero + u'/' + QString::number(r.pezze);
    return out;
}

TEST(DemoTerminali, KioskListsBadgesTagReaderAndClockFileOnAFreshDemo)
{
    registerCoreArea();
    registerQualityArea();
    registerShippingArea();
    registerTerminalsArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    const QString conn = u"Driver=QSQLITE;Database="_s + QDir(folder.path()).absoluteFilePath(u"tarnozt.db"_s);
    // The second pass is the repeat preparation: the exact lists and the single match for 801
    // below would show any row it doubled.
    for (int volta = 0; volta < 2; ++volta)
        ASSERT_TRUE(terminals::preparaTerminaliDemo(folder.path(), conn, &error)) << error.toStdString();

    const pos::Chiosco chiosco(conn, ConnessioneBis());
    ASSERT_FALSE(chiosco.bis().isEmpty());
    EXPECT_EQ(demoTermNumeri(chiosco.attesa(false)), (QStringList{u"802/3"_s, u"801/4"_s}));
    EXPECT_EQ(demoTermNumeri(chiosco.attesa(true)), QStringList{u"901/2"_s});
    // A badge that finds nobody becomes "?", a plain mismatch rather than a read of an empty
    // optional.
    EXPECT_EQ(chiosco.operatore(u"1234"_s).value_or(u"?"_s), u"OP1"_s);
    EXPECT_EQ(chiosco.operatore(u"5678"_s).value_or(u"?"_s), u"OP2"_s);
    const auto trovati = chiosco.trova(false, QString::number(QDate::currentDate().year()), u"801"_s);
    ASSERT_TRUE(trovati);
    // Checked with ASSERT because first() below needs an element.
    ASSERT_EQ(trovati->size(), 1);
    EXPECT_EQ(trovati->first().cliente, u"Lanificio Nord"_s);

    // The reader's stand-in: two pieces of list 801, then a tag of no piece.
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    struct Caso {
        qint64 pezza;
        QString dispo;
    };
    // The order matters: each pass is one more read, and the fourth expects the first tag again,
    // so the sequence starts over after three. In 2026 the expected work order is "2600801"; the
    // unknown tag still reads as ok, with an empty one.
    for (const Caso &c : {Caso{20000001, yy + u"00801"_s}, Caso{20000002, yy + u"00801"_s}, Caso{99999999, {}},
                          Caso{20000001, yy + u"00801"_s}}) {
        const terminals::rfid::LetturaRFID l = terminals::rfid::leggiRFID(conn);
        EXPECT_TRUE(l.ok) << l.messaggio.toStdString();
        EXPECT_EQ(l.pezza, c.pezza);
        EXPECT_EQ(l.dispo, c.dispo) << c.pezza;
    }

    // The handhelds' sounds: each a PCM WAV file that plays for a moment.
    for (const char *nome : {"OK", "NO", "RILETTO", "ERRORE"}) {
        QFile f(QDir(folder.path()).filePath(u"SUONI/"_s + QString::fromLatin1(nome) + u".wav"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray w = f.readAll();
        ASSERT_GT(w.size(), 44) << nome;
        EXPECT_EQ(w.left(4), QByteArray("RIFF")) << nome;
        EXPECT_EQ(w.mid(8, 8), QByteArray("WAVEfmt ")) << nome;
        // "data" at byte 36 puts the first sample at byte 44, which the subtraction below relies
        // on.
        EXPECT_EQ(w.mid(36, 4), QByteArray("data")) << nome;
        const int campioni = (w.size() - 44) / 2; // 16-bit mono at 22050 a second
        // At least 1102 samples, about 50 ms; the next check keeps it under one second. A
        // 4454-byte file holds 2205 samples, a tenth of a second.
        EXPECT_GT(campioni, 22050 / 20) << nome;
        EXPECT_LT(campioni, 22050) << nome;
    }

    EXPECT_EQ(terminals::timbra::percorsoPresenze(), QDir(folder.path()).absoluteFilePath(u"timbrature.txt"_s));
    Query q(conn);
    // The clock's badge for OP1 is 101, distinct from the 1234 the kiosk accepts for the same
    // operator.
    ASSERT_TRUE(q.exec(u"SELECT KQ06_BADGE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = 'OP1'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(u"101"_s));
    // The database file is inside the scratch folder, so this thread's connections are closed
    // before the folder goes out of scope.
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
