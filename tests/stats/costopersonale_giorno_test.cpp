// The personnel cost's day rules on their own, and the form's and the
// table's own behaviour without a database.
#include "stats/costopersonale.h"
#include "stats/frmstatpers.h"
#include "stats/frmstatbi.h"
#include "core/formregistry.h"
#include "stats/costofixture.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/contaistruzioni.h"
#include "platform/db/database.h"
#include "quality/letturaafette.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "core/coreschema.h"
#include "masterdata/masterdataarea.h"
#include "printing/printingarea.h"
#include "workorders/workordersarea.h"
#include "support/golden.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

constexpr int kLun = Qt::Monday, kMer = Qt::Wednesday, kGio = Qt::Thursday, kSab = Qt::Saturday, kDom = Qt::Sunday;

struct AttesoGiorno {
    int ord, str, dom, pagato;
};

void confronta(const MinutiGiorno &c, const AttesoGiorno &a, int riga)
{
    EXPECT_EQ(c.ord, Amount(a.ord)) << "caso " << riga;
    EXPECT_EQ(c.str, Amount(a.str)) << "caso " << riga;
    EXPECT_EQ(c.dom, Amount(a.dom)) << "caso " << riga;
    EXPECT_EQ(c.pagato, Amount(a.pagato)) << "caso " << riga;
}

TEST(CostoPersonaleGiorno, Reparto1DalleTimbrature)
{
    struct {
        int giorno;
        double orologio;
        int dichiarato;
        AttesoGiorno atteso;
    } casi[] = {
        {kLun, 500, 0, {480, 20, 0, 500}}, {kLun, 480, 0, {480, 0, 0, 480}}, {kLun, 500, 60, {440, 60, 0, 500}},
        {kLun, 30, 60, {0, 30, 0, 30}},    {kSab, 300, 100, {0, 300, 0, 300}}, {kDom, 200, 0, {0, 0, 200, 200}},
        {kLun, 0, 0, {0, 0, 0, 0}},        {kSab, 300, 0, {0, 300, 0, 300}},   {kDom, 300, 0, {0, 0, 300, 300}},
        {kLun, 481, 0, {480, 1, 0, 481}},  {kSab, 100, 0, {0, 100, 0, 100}}, {kDom, 600, 0, {0, 0, 600, 600}},
        // Clock minutes with a fraction: the cell is written whole, halves away from zero.
        {kLun, 2.5, 0, {3, 0, 0, 3}},      {kLun, 480.5, 0, {480, 1, 0, 481}},
    };
    int i = 0;
    for (const auto &c : casi) {
        MinutiGiorno m;
        giornoReparto1(m, c.giorno, *Amount::fromDouble(c.orologio), Amount(c.dichiarato));
        confronta(m, c.atteso, i++);
    }
}

TEST(CostoPersonaleGiorno, DaiTempiDellePezze)
{
    struct {
        int giorno, secondi;
        AttesoGiorno atteso;
        int giorni = 1; // the same day that many times over
    } casi[] = {
        {kLun, 27000, {480, 15, 0, 495}}, {kSab, 27000, {0, 495, 0, 495}}, {kDom, 27000, {0, 0, 495, 495}},
        {kLun, 2400, {44, 0, 0, 44}},     {kLun, 0, {0, 0, 0, 0}},
        // Piece seconds summing below zero are no piece time, not time to take back.
        {kLun, -600, {0, 0, 0, 0}},
        // Against 480 before any rounding: 480,0033 is over it, 479,985 is not.
        {kGio, 26182, {480, 0, 0, 480}},  {kGio, 26181, {480, 0, 0, 480}},
        {kLun, 30, {1, 0, 0, 1}},         {kLun, 20, {0, 0, 0, 0}},
        // Seven hours are 462 minutes, eight 528 (48 of them overtime);
        // three hours on a Saturday or a Sunday are 198.
        {kMer, 25200, {462, 0, 0, 462}},  {kMer, 28800, {480, 48, 0, 528}},
        {kSab, 10800, {0, 198, 0, 198}},  {kDom, 10800, {0, 0, 198, 198}},
        // 18,33 minutes a day: 18 after the first, 36 (not 37) after the second.
        {kMer, 1000, {18, 0, 0, 18}},     {kMer, 1000, {36, 0, 0, 36}, 2},
        // 0,605 minutes a day: 1 after the first, 2 after the second (1 + 0,605).
        {kLun, 33, {1, 0, 0, 1}},         {kLun, 33, {2, 0, 0, 2}, 2},
    };
    int i = 0;
    for (const auto &c : casi) {
        MinutiGiorno m;
        for (int g = 0; g < c.giorni; ++g)
            giornoDaPezze(m, c.giorno, minutiPezze(Amount(c.secondi)));
        confronta(m, c.atteso, i++);
    }
    // A weekday of 480.4 minutes: the 0.4 is gone when the cell is written.
    MinutiGiorno m;
    giornoDaPezze(m, kLun, 480.4);
    confronta(m, {480, 0, 0, 480}, 99);
    // Seconds with decimals: 27,2711 are 0,49997 minutes, written 0 (rounded
    // once, not to 0,5000 first and then to 1); 27,2739 are 0,50002, 1.
    const struct {
        const char *secondi;
        AttesoGiorno atteso;
    } frazioni[] = {{"27.2711", {0, 0, 0, 0}}, {"27.2739", {1, 0, 0, 1}}};
    for (const auto &f : frazioni) {
        MinutiGiorno r;
        giornoDaPezze(r, kLun, minutiPezze(*Amount::fromDecimalString(QString::fromLatin1(f.secondi))));
        confronta(r, f.atteso, 100 + i++);
    }
}

TEST(CostoPersonaleGiorno, OrologioMenoPezze)
{
    struct {
        int giorno, orologio, secondi;
        AttesoGiorno atteso;
    } casi[] = {
        {kLun, 500, 0, {480, 20, 0, 500}},     {kLun, 600, 18000, {150, 120, 0, 270}},
        {kLun, 600, 27000, {0, 105, 0, 105}},  {kLun, 480, 3600, {414, 0, 0, 414}},
        {kSab, 300, 3600, {0, 234, 0, 234}},   {kDom, 300, 3600, {0, 0, 234, 234}},
        {kLun, 0, 3600, {-66, 0, 0, -66}}, // kept: the piece minutes are paid in the other block
        {kLun, 540, 14400, {216, 60, 0, 276}}, {kLun, 600, 28800, {0, 72, 0, 72}},
        {kLun, 450, 6000, {340, 0, 0, 340}},   {kLun, 0, 6000, {-110, 0, 0, -110}},
        {kSab, 240, 0, {0, 240, 0, 240}},      {kDom, 240, 3600, {0, 0, 174, 174}},
        // 12.000 piece seconds are 220 minutes; 30.000 are 550.
        {kMer, 500, 12000, {260, 20, 0, 280}}, {kMer, 400, 12000, {180, 0, 0, 180}},
        {kMer, 600, 30000, {0, 50, 0, 50}},    {kMer, 0, 12000, {-220, 0, 0, -220}},
        // More piece minutes than clocked ones past 480: the remainder below zero is all overtime.
        {kMer, 500, 30000, {0, -50, 0, -50}},
        {kSab, 300, 0, {0, 300, 0, 300}},      {kDom, 300, 0, {0, 0, 300, 300}},
        // A weekend day of pieces and no clock row: the whole negative remainder to its kind.
        {kSab, 0, 3600, {0, -66, 0, -66}},     {kDom, 0, 3600, {0, 0, -66, -66}},
        // A day whose piece seconds sum below zero has no piece time: the clock stands.
        {kLun, 300, -600, {300, 0, 0, 300}},
    };
    int i = 0;
    for (const auto &c : casi) {
        MinutiGiorno m;
        giornoOrologio(m, c.giorno, Amount(c.orologio), minutiPezze(Amount(c.secondi)));
        confronta(m, c.atteso, i++);
    }
    // Clock minutes with decimals less one piece second: 0,5183 - 0,01833 is
    // 0,49997, written 0 (rounded once); 0,5184 leaves 0,50007, 1.
    const struct {
        const char *orologio;
        AttesoGiorno atteso;
    } frazioni[] = {{"0.5183", {0, 0, 0, 0}}, {"0.5184", {1, 0, 0, 1}}};
    for (const auto &f : frazioni) {
        MinutiGiorno m;
        giornoOrologio(m, kMer, *Amount::fromDecimalString(QString::fromLatin1(f.orologio)), minutiPezze(Amount(1)));
        confronta(m, f.atteso, 100 + i++);
    }
}

TEST(CostoPersonaleGiorno, OreFisse)
{
    struct {
        int giorno, secondi;
        AttesoGiorno atteso;
        int fisse = 480;
    } casi[] = {
        {kLun, 0, {480, 0, 0, 0}}, {kLun, 18000, {150, 0, 0, 0}}, {kLun, 27000, {0, 0, 0, 0}},
        {kSab, 0, {0, 0, 0, 0}},   {kDom, 0, {0, 0, 0, 0}},
        {kLun, 6000, {370, 0, 0, 0}},     {kMer, 12000, {260, 0, 0, 0}}, {kSab, 12000, {0, 0, 0, 0}},
        // Piece minutes between the fixed minutes and 480 lower the ordinary ones.
        {kLun, 18000, {-30, 0, 0, 0}, 300},
    };
    int i = 0;
    for (const auto &c : casi) {
        MinutiGiorno m;
        giornoOreFisse(m, c.giorno, Amount(c.fisse), minutiPezze(Amount(c.secondi)));
        confronta(m, c.atteso, i++);
    }
}

// Leaving a date field that holds no date says so, in the same words for
// both fields, and keeps the focus in it; a date passes without a word.
TEST(CostoPersonaleForm, UscitaDaUnaDataNonValida)
{
    const struct {
        int campo;
        const char *testo;
        bool rifiutata;
    } casi[] = {{1, "31/02/2020", true}, {0, "31/02/2020", true}, {1, "29/02/2020", false},
                {0, "", true},           {1, "12/01/2025", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.campo) + " " + c.testo);
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        QLineEdit *campo = f.txtCampo[c.campo], *altro = f.txtCampo[1 - c.campo];
        altro->setText(u"06/01/2025"_s);
        campo->setFocus();
        campo->setText(QString::fromLatin1(c.testo));
        altro->setFocus(); // leaving the field
        QApplication::processEvents();
        EXPECT_EQ(prompt.lastMessage(), c.rifiutata ? u"La txtCampo(1).Text inserita non è corretta"_s : QString());
        if (c.rifiutata) {
            EXPECT_EQ(QApplication::focusWidget(), campo);
        }
        // Left again as it stands, untouched: refused again.
        prompt.shown.clear();
        altro->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(prompt.lastMessage(), c.rifiutata ? u"La txtCampo(1).Text inserita non è corretta"_s : QString());
        EXPECT_EQ(QApplication::focusWidget() == campo, c.rifiutata);
    }
}

// A button pressed while the period box holds no date: leaving the box for
// it says so once, and the button's computation, refused on the same box,
// says nothing more. A date set without leaving the box is said by the
// button itself.
TEST(CostoPersonaleForm, BottoneConDataNonValidaUnSoloMessaggio)
{
    const struct {
        const char *bottone;
        bool lasciando; // the box left for the button, or never entered
    } casi[] = {{"cmdCalcola", true}, {"cmdCalcola2", true}, {"cmdCalcola", false}, {"cmdCalcola2", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.bottone) + (c.lasciando ? " left" : " set"));
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        if (c.lasciando)
            f.txtCampo[1]->setFocus();
        f.txtCampo[1]->setText(u"31/02/2020"_s);
        QApplication::processEvents();
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(c.bottone));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.lastMessage(), u"La txtCampo(1).Text inserita non è corretta"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.txtCampo[1]);
        // Pressed again as it stands: said again, once.
        prompt.shown.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(prompt.shown.size(), 1);
    }
}

TEST(CostoPersonaleTabella, PagineEAllineamento)
{
    TabellaCosto t;
    t.rigaUniforme(u"h"_s);
    for (int r = 1; r <= 45; ++r)
        t.rigaUniforme(QString::number(r));
    EXPECT_EQ(pagineCosto(t, 45), 1);
    const auto p3 = paginaCosto(t, 3, 45);
    EXPECT_EQ(p3[0].size(), 46);
    EXPECT_EQ(p3[4].front(), u"h"_s);
    EXPECT_EQ(p3[4][1], u"3"_s);
    EXPECT_EQ(p3[4].back(), QString()); // row 47 lies past the end
    t.rigaUniforme(u"46"_s);
    EXPECT_EQ(pagineCosto(t, 45), 2);

    TabellaCosto a;
    a.rigaUniforme(u"tempo netto"_s);
    a.rigaUniforme(u"7"_s);
    a.allinea();
    EXPECT_EQ(a.testo(0, 1), u"7"_s);
    EXPECT_EQ(a.testo(1, 1), u"          7"_s);
    EXPECT_EQ(a.testo(6, 1), u"     7"_s);
    EXPECT_EQ(a.testo(1, 0), u"tempo netto"_s);
    EXPECT_EQ(a.testo(6, 0), u"tempo netto"_s);
}

// Each cell of columns 1 to 16 padded on the left to its column's width
// (11, or 6 for the rates and the shares); column 0 as it stands, and a
// text as long as its width or longer unchanged.
TEST(CostoPersonaleTabella, AllineamentoDelleColonne)
{
    const struct {
        int colonna;
        const char *testo, *atteso;
    } casi[] = {
        {3, "ordinarie", "  ordinarie"},      {5, "domenica", "   domenica"},
        {9, "tot.costo", "  tot.costo"},      {16, "costo tot.", " costo tot."},
        {4, "straordinarie", "straordinarie"}, {12, "tempo pagato", "tempo pagato"},
        {2, "tempo lordo", "tempo lordo"},    {8, "eu/min.", "eu/min."},
        {15, "% dom.", "% dom."},             {1, " ", "           "},
        {7, " ", "      "},                   {14, "", "      "},
        {16, "1.000.000,00", "1.000.000,00"}, {11, "999.999,99", " 999.999,99"},
        {0, "a1", "a1"},                      {0, "", ""},
        {1, "1.234", "      1.234"},          {6, "0,25", "  0,25"},
        {0, "PERSONALE: ", "PERSONALE: "},    {16, "12.345.678,90", "12.345.678,90"},
        {13, "100,00", "100,00"},             {12, "", "           "},
    };
    for (const auto &c : casi) {
        TabellaCosto t;
        t.rigaUniforme(QString());
        t.sostituisciUltima(c.colonna, QString::fromLatin1(c.testo));
        t.allinea();
        EXPECT_EQ(t.testo(c.colonna, 0), QString::fromLatin1(c.atteso)) << c.colonna << " '" << c.testo << "'";
    }
}

TEST(CostoPersonaleTabella, PuntoEVirgolaNelTestoNonSpostaICampi)
{
    test::ScratchFolder f;
    // A name in the 8-bit code page of the office's workstations, byte for byte.
    const struct {
        const char16_t *nome;
        QByteArray riga;
    } casi[] = {{u"ROSSI;BIANCHI", "ROSSI BIANCHI;;;;;;;;;;;;;;;;;\r\n"},
                {u"NICOLÒ D'AMÈ", "NICOL\xD2 D'AM\xC8;;;;;;;;;;;;;;;;;\r\n"}};
    for (const auto &c : casi) {
        TabellaCosto t;
        t.rigaUniforme(QString());
        t.sostituisciUltima(0, QString::fromUtf16(c.nome));
        ASSERT_EQ(esportaCsvCosto(t, f.file(u"x.csv"_s)), QString());
        EXPECT_EQ(f.read(u"x.csv"_s), c.riga);
    }
    TabellaCosto t;
    t.rigaUniforme(QString());
    // A folder that is not there: a message, no file.
    EXPECT_FALSE(esportaCsvCosto(t, f.file(u"manca/x.csv"_s)).isEmpty());
    EXPECT_FALSE(QFile::exists(f.file(u"manca/x.csv"_s)));
}

} // namespace
