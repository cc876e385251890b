// The colouring of a matrix column against the thresholds of ParamBI.ini:
// each row's red and green threshold, the rows and columns coloured, a
// thresholds file missing or one that cannot be read.
#include "stats/colonnabi.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class ColoraBI : public testing::Test {
protected:
    void SetUp() override
    {
        m_prima = globals().CartellaBI;
        globals().CartellaBI = m_dir.path();
    }
    void TearDown() override { globals().CartellaBI = m_prima; }
    void soglie(const QByteArray &ini)
    {
        QFile f(m_dir.path() + u"/ParamBI.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(ini), ini.size());
    }
    QTemporaryDir m_dir;
    QString m_prima;
};

TEST_F(ColoraBI, ThresholdsOfTheRow)
{
    constexpr uint32_t R = 0x8080FF, G = 0x80FF80, Y = 0x80FFFF, W = 0xFFFFFF;
    struct Caso {
        const char *rosso, *verde; // nullptr: key missing
        const char *valore;
        uint32_t colore;
    };
    const Caso casi[] = {
        {"10", "20", "5", R},  {"10", "20", "10", R},  {"10", "20", "15", Y},  {"10", "20", "20", G},
        {"10", "20", "25", G}, {"20", "10", "20", R},  {"20", "10", "25", R},  {"20", "10", "15", Y},
        {"20", "10", "10", G}, {"20", "10", "5", G},   {"10", "10", "10", R},  {"10", "10", "11", R},
        {"10", "10", "9,99", G}, {nullptr, "10", "5", W}, {"5", nullptr, "5", R}, {"5", nullptr, "2", Y},
        {"5", nullptr, "0", G}, {"1.000", "2000", "1.234,50", Y}, {"abc", "10", "0", R}, {"10", "20", "0", R},
        {" ", "20", "30", W},
        // An empty cell shows no figure: nothing to hold against a threshold.
        {"abc", "10", "", W}, {"10", "20", "", W}, {"20", "10", "", W}, {"10", "10", "", W},
        // Nor does the mark of a share without planned days.
        {"10", "20", "------", W}, {"20", "10", "------", W}, {"10", "20", "-5", R}, {"20", "10", "-87,50", G},
    };
    for (const Caso &c : casi) {
        QByteArray ini = "[1]\r\n";
        if (c.rosso)
            ini += QByteArray("Rosso=") + c.rosso + "\r\n";
        if (c.verde)
            ini += QByteArray("Verde=") + c.verde + "\r\n";
        soglie(ini);
        MatriceBI m;
        m.griglia.impostaColonne(3);
        m.griglia.scrivi(1, 2, QString::fromUtf8(c.valore));
        m.ColoraColonnaBI(2);
        EXPECT_EQ(m.griglia.colore(1, 2), c.colore)
            << (c.rosso ? c.rosso : "-") << " " << (c.verde ? c.verde : "-") << " " << c.valore;
    }
}

TEST_F(ColoraBI, RowsOneToEightyTwoOfFurtherColumnsOnly)
{
    QByteArray ini;
    for (int r : {1, 12, 82, 83, 84, 85})
        ini += "[" + QByteArray::number(r) + "]\r\nRosso=10\r\nVerde=20\r\n";
    soglie(ini);
    MatriceBI m;
    m.griglia.impostaColonne(3);
    m.griglia.scrivi(1, 1, u"5"_s);
    m.griglia.scrivi(82, 2, u"5"_s);
    m.ColoraColonnaBI(1);
    m.ColoraColonnaBI(2);
    EXPECT_EQ(m.griglia.colore(1, 1), std::nullopt);
    EXPECT_EQ(m.griglia.colore(12, 2), 0xFFFFFFu); // always empty: no figure to colour
    EXPECT_EQ(m.griglia.colore(2, 2), 0xFFFFFFu);  // no thresholds: white
    EXPECT_EQ(m.griglia.colore(82, 2), 0x8080FFu);
    for (int r : {83, 84, 85})
        EXPECT_EQ(m.griglia.colore(r, 2), std::nullopt) << r;
    // No file at all: every row white.
    QFile::remove(m_dir.path() + u"/ParamBI.ini"_s);
    m.griglia.colora(1, 2, 0x8080FFu);
    EXPECT_TRUE(m.ColoraColonnaBI(2));
    EXPECT_EQ(m.griglia.colore(1, 2), 0xFFFFFFu);
    // A file there that cannot be read (a folder of its name) is no file
    // without thresholds: the column keeps its colours and the run is told.
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + u"/ParamBI.ini"_s));
    m.griglia.colora(1, 2, 0x8080FFu);
    QString errore;
    EXPECT_FALSE(m.ColoraColonnaBI(2, &errore));
    EXPECT_TRUE(errore.startsWith(u"Calcolo interrotto: lettura non riuscita (soglie "_s)) << qPrintable(errore);
    EXPECT_EQ(m.griglia.colore(1, 2), 0x8080FFu);
    EXPECT_EQ(m.griglia.colore(2, 2), 0xFFFFFFu);
}

// The reduced and the month matrix colour a value alike.
TEST_F(ColoraBI, ThresholdsOfTheRowOnBothProfiles)
{
    constexpr uint32_t R = 0x8080FF, G = 0x80FF80, Y = 0x80FFFF, W = 0xFFFFFF;
    struct Caso {
        const char *rosso, *verde; // nullptr: key missing
        const char *valore;
        uint32_t colore;
    };
    const Caso casi[] = {
        {"10", "20", "5", R},  {"10", "20", "10", R}, {"10", "20", "15", Y}, {"10", "20", "20", G},
        {"10", "20", "25", G}, {"20", "10", "20", R}, {"20", "10", "15", Y}, {"20", "10", "10", G},
        {"20", "10", "5", G},  {"20", "10", "25", R}, {"10", "10", "10", R}, {"10", "10", "9,99", G},
        {"5", nullptr, "5", R}, {"5", nullptr, "2", Y}, {"5", nullptr, "0", G}, {"5", "20", "12,5", Y},
        {nullptr, "10", "5", W}, {" ", "20", "30", W}, {"10", "20", "", W}, {"20", "10", "", W},
        // A red threshold that is no number is 0, and still a threshold.
        {"abc", "10", "5", Y}, {"abc", "10", "0", R}, {"abc", "10", "1.234,5", G},
    };
    for (ProfiloMatrice p : {ProfiloMatrice::Ridotta, ProfiloMatrice::Mensile})
        for (const Caso &c : casi) {
            QByteArray ini = "[1]\r\n";
            if (c.rosso)
                ini += QByteArray("Rosso=") + c.rosso + "\r\n";
            if (c.verde)
                ini += QByteArray("Verde=") + c.verde + "\r\n";
            soglie(ini);
            MatriceBI m(p);
            m.griglia.impostaColonne(3);
            m.griglia.scrivi(1, 2, QString::fromUtf8(c.valore));
            m.ColoraColonnaBI(2);
            EXPECT_EQ(m.griglia.colore(1, 2), c.colore)
                << int(p) << " " << (c.rosso ? c.rosso : "-") << " " << (c.verde ? c.verde : "-") << " " << c.valore;
        }
}

TEST_F(ColoraBI, WhichRowsAndColumnsEachProfileColours)
{
    QByteArray ini;
    for (int r : {1, 44, 82, 83})
        ini += "[" + QByteArray::number(r) + "]\r\nRosso=10\r\nVerde=20\r\n";
    soglie(ini);
    // Reduced: rows 1 to 82 of columns from 2 on.
    MatriceBI ridotta(ProfiloMatrice::Ridotta);
    ridotta.griglia.impostaColonne(3);
    ridotta.griglia.scrivi(82, 2, u"5"_s);
    ridotta.ColoraColonnaBI(1);
    ridotta.ColoraColonnaBI(2);
    EXPECT_EQ(ridotta.griglia.colore(1, 1), std::nullopt);
    EXPECT_EQ(ridotta.griglia.colore(82, 2), 0x8080FFu);
    EXPECT_EQ(ridotta.griglia.colore(83, 2), std::nullopt);
    // Month: its 44 rows, column 1 too; the blank last row, never written,
    // stays white.
    MatriceBI mese(ProfiloMatrice::Mensile);
    mese.griglia.impostaColonne(3);
    mese.griglia.scrivi(1, 1, u"25"_s);
    mese.griglia.scrivi(2, 1, u"5"_s);
    mese.ColoraColonnaBI(1);
    EXPECT_EQ(mese.griglia.colore(1, 1), 0x80FF80u);
    EXPECT_EQ(mese.griglia.colore(2, 1), 0xFFFFFFu);
    EXPECT_EQ(mese.griglia.colore(44, 1), 0xFFFFFFu);
    EXPECT_EQ(mese.griglia.righe(), 45);
    // A second colouring starts from white: the row that lost its thresholds
    // loses its colour.
    soglie("[2]\r\nRosso=10\r\nVerde=20\r\n");
    mese.ColoraColonnaBI(1);
    EXPECT_EQ(mese.griglia.colore(1, 1), 0xFFFFFFu);
    EXPECT_EQ(mese.griglia.colore(2, 1), 0x8080FFu);
}

} // namespace
