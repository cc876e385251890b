#include "station/tempilavoro.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The clocks on a hand-turned clock and a metre display of our own.
struct TempiTestBanco {
    QTime ora{8, 0, 0};
    QString metri;
    tz::TempiLavoro t{[this] { return ora; }, [this] { return metri; }};

    void aspetta(int secondi)
    {
        ora = ora.addSecs(secondi);
        t.TimerTempoLavoro_Timer();
    }
};

} // namespace

TEST(TempiLavoro, TimerAttivoDallaCreazione)
{
    tz::TempiLavoro t;
    EXPECT_TRUE(t.timer()->isActive());
    EXPECT_EQ(t.timer()->interval(), 1000);
    EXPECT_FALSE(t.segnatempo());
}

TEST(TempiLavoro, AvviaTempiEOrologioLordo)
{
    TempiTestBanco b;
    b.t.AvviaTempi(); // form load: the gross clock starts too
    EXPECT_EQ(b.t.txtTempo[0], QStringLiteral("08:00:00"));
    EXPECT_EQ(b.t.txtTempo[2], QStringLiteral(" 28800"));
    EXPECT_EQ(b.t.txtTempo[3], QStringLiteral("0"));
    EXPECT_EQ(b.t.txtTempo[4], QStringLiteral(" 28800"));

    b.aspetta(100);
    b.t.AvviaTempi(); // new piece: the gross clock runs on
    b.aspetta(20);
    EXPECT_EQ(b.t.secondiNetti(), 20);
    EXPECT_EQ(b.t.secondiLordi(), 120);

    b.t.AzzeraTempoNetto(); // end of piece restarts the gross clock
    b.aspetta(5);
    EXPECT_EQ(b.t.secondiLordi(), 5);
}

TEST(TempiLavoro, MezzanotteEPause)
{
    struct Caso {
        const char *nome;
        QTime inizio;
        int pausaDopo;   // seconds from the start to the pause; -1 = none
        int pausa;       // its length
        int fine;        // seconds from the start when read
        int netto;       // net clock then
        int pausaLetta;  // pause counter seen just before it ends
        int seconda = 0; // a second pause of this length straight after the first
        int pauseTotali = 0; // the pauses' total (txtTempo[3]) then
    } casi[] = {
        {"piece across midnight", QTime(23, 59, 50), -1, 0, 30, 30, 0},
        {"pause of 120 s", QTime(10, 0, 0), 60, 120, 300, 180, 120, 0, 120},
        {"pause across midnight", QTime(23, 58, 0), 60, 90, 200, 110, 90, 0, 90},
        {"two pauses of 10 and 20 s", QTime(10, 0, 0), 60, 10, 300, 270, 10, 20, 30},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TempiTestBanco b;
        b.ora = c.inizio;
        b.t.AvviaTempi();
        if (c.pausaDopo >= 0) {
            b.aspetta(c.pausaDopo);
            const int primaDellaPausa = b.t.secondiNetti();
            b.t.premiPausa();
            b.aspetta(c.pausa);
            EXPECT_EQ(b.t.secondiNetti(), primaDellaPausa); // stands still
            EXPECT_EQ(int(b.t.txtTempob[1].toDouble()), c.pausaLetta);
            b.t.premiPausa();
            EXPECT_EQ(b.t.txtTempob[1], QStringLiteral("0"));
            if (c.seconda > 0) {
                b.t.premiPausa();
                b.aspetta(c.seconda);
                EXPECT_EQ(int(b.t.txtTempob[1].toDouble()), c.seconda);
                b.t.premiPausa();
            }
            b.aspetta(c.fine - c.pausaDopo - c.pausa - c.seconda);
        } else {
            b.aspetta(c.fine);
        }
        EXPECT_EQ(b.t.secondiNetti(), c.netto);
        EXPECT_EQ(b.t.txtTempo[3].toInt(), c.pauseTotali) << b.t.txtTempo[3].toStdString();
    }
}

TEST(TempiLavoro, IndicatoreDiVelocita)
{
    struct Caso {
        const char *metri;
        int secondi;
        bool visibile;
        QColor colore;
        const char *velo;
    } casi[] = {
        {"150", 100, true, QColor(0, 255, 0), "1,5"},
        {"80", 100, true, QColor(255, 255, 0), "0,8"},
        {"50", 100, true, QColor(255, 0, 0), "0,5"},
        {"100", 100, true, QColor(255, 255, 0), "1"}, // on the upper threshold: not above it
        // 1,00004 read back with four decimals is 1: still not above it.
        {"100,004", 100, true, QColor(255, 255, 0), "1,00004"},
        {"100,01", 100, true, QColor(0, 255, 0), "1,0001"},
        {"0", 100, false, {}, "0"},
        {"12,34567", 100, true, QColor(255, 0, 0), "0,12346"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.metri);
        TempiTestBanco b;
        b.t.caricaSoglie(QStringLiteral("1"), QStringLiteral("0,5"));
        b.metri = QString::fromLatin1(c.metri);
        b.t.AvviaTempi();
        b.aspetta(c.secondi);
        EXPECT_EQ(b.t.ledveloVisibile(), c.visibile);
        if (c.visibile) {
            EXPECT_EQ(b.t.ledveloColore(), c.colore);
        }
        EXPECT_EQ(b.t.txtvelo, QString::fromLatin1(c.velo));
    }

    // No threshold configured: the indicator stays hidden.
    TempiTestBanco b;
    b.t.caricaSoglie({}, {});
    EXPECT_EQ(b.t.ParVel[0], QStringLiteral("0"));
    b.metri = QStringLiteral("150");
    b.t.AvviaTempi();
    b.aspetta(100);
    EXPECT_FALSE(b.t.ledveloVisibile());
    EXPECT_EQ(b.t.txtvelo, QStringLiteral("0"));
}

TEST(TempiLavoro, SegnatempoCtrlT)
{
    tz::TempiLavoro t;
    QWidget finestra;
    QAction *ctrlT = t.creaAzioneTempoLavoro(&finestra);
    finestra.addAction(ctrlT);
    EXPECT_EQ(ctrlT->text(), QStringLiteral("Avvia\\ferma tempo"));
    EXPECT_EQ(ctrlT->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    QTest::keyClick(&finestra, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(t.segnatempo());
    QTest::keyClick(&finestra, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(t.segnatempo()); // twice: hidden again
}
