/*
 * Checks how dialog choices become row numbers, and how a clock-in becomes a fixed-width line
 * appended to a text file. The dialog test swaps entries in the process-wide FormRegistry for
 * dialogs that close themselves, so it must empty the shared choices and put the real forms back
 * before it ends. The record tests first pin down the layout produced by RecordTimbratura; the
 * file tests then use that function to build the bytes they expect from ScriviTimbratura. Only the
 * badge test needs the database; the others work on plain values and scratch folders.
 */
#include "quality/sceltedialogo.h"
#include "quality/timbrature.h"

#include "core/formregistry.h"
#include "quality/norme_scelte.h"
#include "qualitydb.h"
#include "support/discopieno.h"
#include "support/testdb.h"

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tz;

namespace {

class TimbratureTest : public test::QualityDbTest {};

// A choice dialog that picks the row given (or none) and closes itself.
void registraDialogo(const char *nome, const char *riga, bool condivisa, QString *didascalia)
{
    // A null string, not an empty one, stands for "no row picked"; the timer below tests isNull().
    const QString r = riga ? QString::fromLatin1(riga) : QString();
    // The factory runs later, when an opener asks for the form, so everything is captured by
    // value. didascalia is captured as a bare pointer: its target must outlive the registration.
    FormRegistry::instance().registerForm(QLatin1String(nome), [=](const QString &arg) -> QWidget * {
        if (didascalia)
            *didascalia = arg;
        auto *d = new QDialog;
        // Runs only once an event loop turns, so the opener has the dialog up before the choice is
        // made. With d as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, d, [=] {
            if (!r.isNull())
                condivisa ? registraSceltaCondivisa(r) : registraSceltaStampante(r);
            d->hide();
        });
        return d;
    });
}

} // namespace

TEST(SceltaDialogo, OpenersHandBackTheSharedChoices)
{
    // The area's own dialogs are registered once; the test puts stand-ins
    // that choose by themselves in their place and restores them at the end.
    registerQualityArea();
    const char *dialoghi[] = {FormSceltaCarte, FormSceltaCriteri, FormSceltaStampante};
    for (const char *f : dialoghi)
        FormRegistry::instance().unregister(QLatin1String(f));
    // Choices are shared state: one left by an earlier test would make the "no dialog" checks
    // below fail.
    azzeraScelte();
    // Without a dialog there is no choice.
    EXPECT_EQ(ScegliStampante(), std::nullopt);
    EXPECT_EQ(CriteriBonifico(), std::nullopt);

    EXPECT_EQ(numeroRigaScelta(QStringLiteral("012 Stampante etichette")), 12);
    // Text with no leading number gives 0 rather than an error.
    EXPECT_EQ(numeroRigaScelta(QStringLiteral("RFID-ZPL")), 0);
    EXPECT_EQ(numeroRigaScelta(QStringLiteral("7")), 7);
    // Fractions round to the nearest integer and halves go to the even one: 1.5 and 2.5 both give
    // 2, while 0.7 gives 1, so nothing is truncated.
    EXPECT_EQ(numeroRigaScelta(QStringLiteral("1.5 Criterio")), 2);
    EXPECT_EQ(numeroRigaScelta(QStringLiteral("2.5 Criterio")), 2);
    EXPECT_EQ(numeroRigaScelta(QStringLiteral("0.7")), 1);

    QString didascalia;
    registraDialogo(FormSceltaCarte, "007 Cartellino grande", true, nullptr);
    // CriteriScelta and CriteriBonifico open this same form and differ in the caption passed as
    // its argument, which is why the caption is recorded.
    registraDialogo(FormSceltaCriteri, nullptr, true, &didascalia);
    registraDialogo(FormSceltaStampante, "003 Zebra", false, nullptr);
    EXPECT_EQ(ScegliCarte(), 7);
    // Closed without a choice: no choice, not the layout chosen before it
    // (which the norm would have taken as its criterion).
    EXPECT_EQ(CriteriScelta(), std::nullopt);
    EXPECT_EQ(didascalia, QStringLiteral("Criteri calcolo scelta"));
    EXPECT_EQ(CriteriBonifico(), std::nullopt);
    EXPECT_EQ(didascalia, QStringLiteral("Criteri calcolo bonifico"));
    EXPECT_EQ(ScegliStampante(), 3);
    EXPECT_EQ(ScegliCarte(), 7);

    for (const char *f : dialoghi)
        FormRegistry::instance().unregister(QLatin1String(f));
    registerSceltaNormeForms();
    azzeraScelte();
}

TEST(Timbratura, RecordOfOneClockIn)
{
    const QDateTime t(QDate(2025, 2, 3), QTime(9, 5, 41));
    const QString r = RecordTimbratura(QStringLiteral(" 1 "), QStringLiteral("0000034567"), t);
    // ABC, ten badge digits, the trimmed "1", four zeros, ddMMyy and HHmm: 3+10+1+4+6+4 = 28
    // characters, then CR LF. The 41 seconds are dropped.
    EXPECT_EQ(r, QStringLiteral("ABC000003456710000030225" "0905\r\n"));
    EXPECT_EQ(r.size(), 28 + 2);
    // The badge is trimmed and padded with zeros on the left to ten digits; a longer one, as in
    // the next check, keeps its last ten.
    EXPECT_EQ(RecordTimbratura(QStringLiteral("1"), QStringLiteral(" 12 "), t).mid(3, 10), QStringLiteral("0000000012"));
    EXPECT_EQ(RecordTimbratura(QStringLiteral("1"), QStringLiteral("123456789012"), t).mid(3, 10),
              QStringLiteral("3456789012"));
    EXPECT_EQ(RecordTimbratura(QStringLiteral("1"), QStringLiteral("5"), QDateTime(QDate(2024, 12, 31), QTime(23, 59)))
                  .mid(18, 10),
              QStringLiteral("3112242359"));
}

TEST_P(TimbratureTest, BadgesAndTheClockFile)
{
    // Covers a badge with a leading blank, one longer than five characters and a null one.
    for (const auto &[op, badge] : {std::pair{"OP1", DbValue(" 12")}, std::pair{"OP2", DbValue("1234567")},
                                    std::pair{"OP3", DbValue()}})
        inserisci(QStringLiteral("KQ06_OPERATORI"), {{QStringLiteral("KQ06_OPERATORE_KQ02"), QString::fromLatin1(op)},
                                                     {QStringLiteral("KQ06_BADGE"), badge}});
    EXPECT_EQ(BadgeOperatore(QStringLiteral("OP1")), QStringLiteral("00012"));
    EXPECT_EQ(BadgeOperatore(QStringLiteral("OP2")), QStringLiteral("34567"));
    EXPECT_EQ(BadgeOperatore(QStringLiteral("OP3")), QStringLiteral("00000"));
    // An unknown operator reads the same as one without a badge.
    EXPECT_EQ(BadgeOperatore(QStringLiteral("NESSUNO")), QStringLiteral("00000"));

    // The clock-in form's badge field: five zeros and the five characters.
    const QString file = m_folder->file(QStringLiteral("timbrature.txt"));
    m_folder->write(QStringLiteral("timbrature.txt"), "riga precedente\r\n");
    const QDateTime t(QDate(2025, 2, 3), QTime(9, 5));
    const QString badge = QStringLiteral("00000") + BadgeOperatore(QStringLiteral("OP2"));
    EXPECT_TRUE(ScriviTimbratura(QStringLiteral("1"), QStringLiteral("0000"), badge, file, nullptr, t));
    // Sixty seconds later the time field goes from 0905 to 0906, which tells the two appended
    // lines apart.
    EXPECT_TRUE(ScriviTimbratura(QStringLiteral("1"), QStringLiteral("0000"), badge, file, nullptr, t.addSecs(60)));
    EXPECT_EQ(m_folder->read(QStringLiteral("timbrature.txt")),
              QByteArray("riga precedente\r\nABC000003456710000030225" "0905\r\nABC00000345671000003022509" "06\r\n"));

    // A file that cannot be written is reported, and nothing is written.
    QString errore;
    // The folder "manca" is not created here, and the call must not create the file in it either.
    const QString altrove = m_folder->file(QStringLiteral("manca/timbrature.txt"));
    EXPECT_FALSE(ScriviTimbratura(QStringLiteral("1"), {}, badge, altrove, &errore, t));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(altrove));
}

// Whole records or none: a disk that fills up half way through a record
// leaves the file as it was and says why; the next clock-in, with room
// again, lands on a line of its own.
TEST(Timbratura, AFullDiskLeavesNoHalfRecord)
{
    const QDateTime t(QDate(2025, 2, 3), QTime(9, 5));
    const QByteArray record = RecordTimbratura(QStringLiteral("1"), QStringLiteral("0000012345"), t).toLatin1();
    // Ten whole records of 30 bytes, 300 in all, so the limits below are 316, 300, 329 and 0
    // bytes.
    QByteArray vecchio;
    for (int i = 0; i < 10; ++i)
        vecchio += RecordTimbratura(QStringLiteral("1"), QString::number(i), t).toLatin1();
    struct Caso {
        const char *nome;
        qint64 limite; // the size no file may grow beyond
        QString motivo;
    } casi[] = {
        {"room for part of a record", vecchio.size() + 16, QStringLiteral("File too large")},
        {"no room for the record", vecchio.size(), QStringLiteral("File too large")},
        {"one byte short", vecchio.size() + record.size() - 1, QStringLiteral("File too large")},
        // Not "busy": nobody else holds the lock.
        {"no room even for the lock file", 0, QStringLiteral("impossibile creare il file di blocco ")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder dir;
        dir.write(QStringLiteral("presenze.txt"), vecchio);
        const QString file = dir.file(QStringLiteral("presenze.txt"));
        const test::EsitoFiglio e = test::conDiscoPieno(c.limite, [&] {
            QString errore;
            const bool ok = ScriviTimbratura(QStringLiteral("1"), {}, QStringLiteral("0000012345"), file, &errore, t);
            return test::EsitoFiglio{true, ok, errore};
        });
        // Without a finished run, ok and testo would say nothing about the write, so the test
        // stops here.
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.startsWith(c.motivo)) << e.testo.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("presenze.txt")), vecchio);
        // Same file, now without the limit: success shows that the failed attempt left neither a
        // lock nor a fragment in the way.
        EXPECT_TRUE(ScriviTimbratura(QStringLiteral("1"), {}, QStringLiteral("0000012345"), file, nullptr, t));
        EXPECT_EQ(dir.read(QStringLiteral("presenze.txt")), vecchio + record);
    }
}

// What an earlier failure may have left at the end of the file.
TEST(Timbratura, ACutRecordAtTheEndIsTakenOffFirst)
{
    const QDateTime t(QDate(2025, 2, 3), QTime(9, 5));
    const QByteArray record = RecordTimbratura(QStringLiteral("1"), QStringLiteral("7"), t).toLatin1();
    // A 30-byte record for another badge at 09:00, so it cannot be mistaken for the one being
    // appended.
    const QByteArray intero = "ABC00000000011000003022509" "00\r\n";
    struct Caso {
        const char *nome;
        QByteArray prima;
        QByteArray dopo;
    } casi[] = {
        {"whole records", intero, intero + record},
        {"a cut record after whole ones", intero + "ABC0000000001100", intero + record},
        {"a record cut before its line feed", intero + intero.chopped(1), intero + record},
        {"only a cut record", "ABC00000000", record},
        {"a long line without its end is someone else's", "nota del responsabile del personale",
         "nota del responsabile del personale\r\n" + record},
        {"an empty file", {}, record},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder dir;
        dir.write(QStringLiteral("presenze.txt"), c.prima);
        QString errore;
        EXPECT_TRUE(ScriviTimbratura(QStringLiteral("1"), {}, QStringLiteral("7"), dir.file(QStringLiteral("presenze.txt")),
                                     &errore, t))
            << errore.toStdString();
        // A fragment is removed, even one of 29 bytes lacking just the line feed. The 35-character
        // note is longer than a record, so it is kept and closed with CR LF before the new record.
        EXPECT_EQ(dir.read(QStringLiteral("presenze.txt")), c.dopo);
    }
}

// TEST_P bodies run only for instantiated parameters; the plain TEST cases above do not depend on
// this.
TZ_INSTANTIATE_DB_TEST(TimbratureTest);
