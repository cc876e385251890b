// The date picker: the month grid and CercaStr's answer.
#include "core/dialoghiscriptati.h"
#include "core/frmselezionadata.h"
#include "support/qtprint.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

// Builds a calendar already drawn for month m of year y. Today is pinned to 1 January 2030,
// outside the months tested here, so the today colour cannot turn up in a cell by chance of the
// run date.
CalendarioData mese(int m, int y, const QString &giorno = {})
{
    CalendarioData c;
    c.oggi = QDate(2030, 1, 1);
    c.Giorno = giorno;
    c.Mese = m;
    c.Anno = QString::number(y);
    c.disegna();
    return c;
}

TEST(Calendario, TheMonthLaidOutByWeekdayRows)
{
    // Cells run down the weekdays, seven to a column, with Monday first. 1 March 2024 is a Friday,
    // so it falls in cell 4 and day n in cell n + 3: the 5th is in cell 8 and the 31st in cell 34.
    const CalendarioData marzo = mese(3, 2024, QStringLiteral("5/3/2024"));
    EXPECT_EQ(marzo.DesMese, QStringLiteral("marzo"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(marzo.NGio[i].testo.isEmpty()) << i;
    EXPECT_EQ(marzo.NGio[4].testo, QStringLiteral("1")); // a Friday: first column, fifth row
    EXPECT_EQ(marzo.NGio[34].testo, QStringLiteral("31"));
    for (int i = 35; i < 42; ++i) {
        EXPECT_TRUE(marzo.NGio[i].testo.isEmpty()) << i;
        EXPECT_EQ(marzo.NGio[i].colore, CalendarioData::ColorePiano);
    }
    EXPECT_EQ(marzo.NGio[8].colore, CalendarioData::ColoreScelto); // the 5th
    EXPECT_EQ(marzo.NGio[9].colore, CalendarioData::ColorePiano);

    // Returns the number in the last filled cell, which is the length of the month drawn.
    auto ultimo = [](const CalendarioData &c) {
        int n = 0;
        for (const auto &cella : c.NGio)
            if (!cella.testo.isEmpty())
                n = cella.testo.toInt();
        return n;
    };
    EXPECT_EQ(ultimo(mese(2, 2023)), 28);
    EXPECT_EQ(ultimo(mese(2, 2024)), 29);

    // Today, the start day and the chosen day, each over the one before.
    CalendarioData c = mese(3, 2024);
    c.oggi = QDate(2024, 3, 10);
    // The start day is written with zeros and the chosen day without, and both must match the
    // 11th, in cell 14. While they coincide the chosen colour wins; once the choice moves to the
    // 12th, the start colour shows again.
    c.GiornoStart = QStringLiteral("11/03/2024");
    c.Giorno = QStringLiteral("11/3/2024");
    c.disegna();
    EXPECT_EQ(c.NGio[13].colore, CalendarioData::ColoreOggi);
    EXPECT_EQ(c.NGio[14].colore, CalendarioData::ColoreScelto);
    c.Giorno = QStringLiteral("12/3/2024");
    c.disegna();
    EXPECT_EQ(c.NGio[14].colore, CalendarioData::ColoreInizio);
}

TEST(Calendario, StepsClicksAndAYearThatIsNone)
{
    CalendarioData c = mese(1, 2025);
    // An argument of 1 steps back and 0 steps forward, for months and years alike. January 2025
    // back by one becomes December 2024, so the year has to follow the month.
    c.variaMese(1);
    EXPECT_EQ(c.Mese, 12);
    EXPECT_EQ(c.Anno, QStringLiteral("2024"));
    c.variaMese(0);
    EXPECT_EQ(c.Mese, 1);
    EXPECT_EQ(c.Anno, QStringLiteral("2025"));
    c.variaAnno(1);
    EXPECT_EQ(c.Anno, QStringLiteral("2024"));

    c = mese(3, 2024);
    c.clickCella(10); // the 7th
    EXPECT_EQ(c.Giorno, QStringLiteral("7/3/2024"));
    // The picked day is held without leading zeros, and conferma pads it to two-digit day and
    // month.
    EXPECT_EQ(c.conferma(), std::optional<QString>(QStringLiteral("07/03/2024")));
    c.clickCella(40); // an empty cell only redraws
    EXPECT_EQ(c.Giorno, QStringLiteral("7/3/2024"));

    // Only plain digits count as a year: signs, inner blanks and letters are refused, and so are
    // zero and a three-digit number. The grid is emptied as well, so no day of the month drawn
    // before can still be picked.
    for (const char *anno : {"2x", "+2024", "20 24", "0", "202"}) {
        c.Anno = QString::fromUtf8(anno);
        c.disegna();
        EXPECT_EQ(c.DesMese, QStringLiteral("Anno errato")) << anno;
        EXPECT_TRUE(c.NGio[10].testo.isEmpty()) << anno;
    }
    c.Anno = QStringLiteral("abc");
    c.disegna();
    EXPECT_EQ(c.DesMese, QStringLiteral("Anno errato"));
    // With an unusable year, steps and clicks must leave the day picked earlier untouched.
    c.variaMese(0);
    c.variaAnno(0);
    c.clickCella(10);
    EXPECT_EQ(c.Giorno, QStringLiteral("7/3/2024"));
    c.Giorno.clear();
    // With no day picked there is no answer at all, rather than an empty string.
    EXPECT_FALSE(c.conferma().has_value());
    // A year typed in two digits is the year the picked day gets: the month
    // drawn is March 2024, not of the year 24, and the steps go from there.
    c.Mese = 3;
    c.Anno = QStringLiteral("24");
    c.disegna();
    EXPECT_EQ(c.NGio[4].testo, QStringLiteral("1"));
    EXPECT_EQ(c.NGio[34].testo, QStringLiteral("31"));
    c.clickCella(10);
    EXPECT_EQ(c.conferma(), std::optional<QString>(QStringLiteral("07/03/2024")));
    // No disegna call comes between the click and this check, so clickCella itself has to redraw
    // the grid.
    EXPECT_EQ(c.NGio[10].colore, CalendarioData::ColoreScelto);
    // The step writes the year out in full: 24 is taken as 2024 and becomes 2025, not 25.
    c.variaAnno(0);
    EXPECT_EQ(c.Anno, QStringLiteral("2025"));
}

TEST(FrmSelezionaData, CercaStrAnswers)
{
    // Cancelling still answers with the starting text, padded when it is a real date: 5/3/2024
    // gives 05/03/2024. An empty text stays empty, and 31/02/2024, which is no date, comes back
    // unchanged.
    struct Case {
        const char *def;
        bool ok;
        const char *atteso;
    } cases[] = {
        {"5/3/2024", true, "05/03/2024"},
        {"5/3/2024", false, "05/03/2024"},
        {"", false, ""},
        {"31/02/2024", false, "31/02/2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.def);
        frmSelezionaData f;
        f.preparaCercaStr(QString::fromLatin1(c.def));
        f.show();
        // Only the rows that start from 5/3/2024 have a known month and chosen cell to check.
        if (*c.def == '5') {
            EXPECT_EQ(f.DesMese->text(), QStringLiteral("marzo"));
            EXPECT_EQ(f.NGio[8]->palette().color(QPalette::Base), CalendarioData::ColoreScelto);
        }
        QTest::mouseClick(c.ok ? f.Ok : f.Annulla, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.esitoCercaStr(QString::fromLatin1(c.def)), QString::fromLatin1(c.atteso));
    }

    // A click on the 7th in the opened month, then OK, through CercaStr itself.
    QTimer::singleShot(0, [] {
        // CercaStr does not return until the dialog closes, so these clicks are queued before the
        // call and run inside the dialog's own event loop, where it is the active modal widget.
        auto *f = qobject_cast<frmSelezionaData *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->NGio[10], Qt::LeftButton);
        EXPECT_EQ(f->Giorno->text(), QStringLiteral("7/3/2024"));
        f->Ok->click();
    });
    EXPECT_EQ(frmSelezionaData::CercaStr(QStringLiteral("05/03/2024")), QStringLiteral("07/03/2024"));
}

TEST(FrmSelezionaData, ScriptedForCodeUnderTest)
{
    ScriptedDialogs d;
    d.scegliData(QStringLiteral("01/01/2025"));
    EXPECT_EQ(frmSelezionaData::CercaStr(QStringLiteral("x")), QStringLiteral("01/01/2025"));
    // The single scripted answer was used up by the call before, so this one gets its own starting
    // date back, padded. The list of requests keeps the texts as passed, in call order.
    EXPECT_EQ(frmSelezionaData::CercaStr(QStringLiteral("2/3/2024")), QStringLiteral("02/03/2024"));
    EXPECT_EQ(d.dateChieste, (QStringList{QStringLiteral("x"), QStringLiteral("2/3/2024")}));
}

} // namespace
} // namespace tz
