#include "platform/regional.h"
#include "station/campitarno.h"
#include "station/difetti/frmlung.h"
#include "station/stationtest.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

Amount flNum(const char *t)
{
    return regional::readTypedAmount(QString::fromLatin1(t)).value();
}

TEST(DifettiFrmLung, ZonesGiveTheExtent)
{
    struct Caso {
        const char *larghezza;
        QList<int> tasti; // 1 = F1
        const char *da, *a;
    };
    const Caso casi[] = {
        {"140", {}, "0", "0"},
        {"140", {1}, "128,33", "140"},
        {"140", {12}, "0", "11,67"},
        {"140", {1, 12}, "0", "140"},
        {"140", {3, 5}, "81,67", "116,67"},
        {"145,5", {1}, "133,38", "145,5"},
        // 3 x 150,5 / 12 is 37,625 exactly: 37,62, not 37,63 from 12,5417.
        {"150,5", {3}, "112,88", "125,42"},
        {"140", {2, 2}, "0", "0"},
        {"140", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "0", "140"},
    };
    for (const Caso &c : casi) {
        std::array<bool, 12> z{};
        for (int t : c.tasti)
            z[t - 1] = !z[t - 1];
        const EstensioneOrizzontale e = estensioneZone(z, flNum(c.larghezza));
        EXPECT_EQ(e.da, QString::fromLatin1(c.da)) << c.larghezza << " " << c.tasti.size();
        EXPECT_EQ(e.a, QString::fromLatin1(c.a)) << c.larghezza << " " << c.tasti.size();
    }
    // The marker of F1 and of F12 at width 140.
    Puntatore p = puntatoreDaPosizioni(u"128,33"_s, u"140"_s, Amount(140), Amount(FrmLung::LarghezzaDiagramma));
    EXPECT_EQ(p.sinistra, Amount());
    EXPECT_EQ(p.larghezza, flNum("831,49"));
    p = puntatoreDaPosizioni(u"0"_s, u"11,67"_s, Amount(140), Amount(FrmLung::LarghezzaDiagramma));
    EXPECT_EQ(p.sinistra, flNum("9143,51"));
    // The station's diagram: positions 20 to 50 on 2800 twips with no width on the work order.
    p = puntatoreDaPosizioni(u"20"_s, u"50"_s, Amount(140), Amount(2800));
    EXPECT_EQ(p.sinistra, Amount(1800));
    EXPECT_EQ(p.larghezza, Amount(600));
}

TEST(DifettiFrmLung, DragOnTheDiagram)
{
    const Amount d(3000), s(150);
    // Press and release at one point: a marker of 50 twips.
    Puntatore p = rilascioTrascinamento(Amount(300), Amount(10), Amount(300), d);
    EXPECT_EQ(p.larghezza, Amount(50));
    EstensioneOrizzontale e = estensioneDaPuntatore(p, s, d);
    EXPECT_EQ(e.a, u"135"_s);
    EXPECT_EQ(e.da, u"132,5"_s);
    // Past the right end: the marker stops at the edge.
    p = rilascioTrascinamento(Amount(2000), Amount(10), Amount(5000), d);
    EXPECT_EQ(estensioneDaPuntatore(p, s, d).da, u"0"_s);
    // Near the right end: 50 twips that end at the edge, not past it (a
    // position across below 0 lies outside the fabric).
    p = rilascioTrascinamento(Amount(2980), Amount(10), Amount(2985), d);
    EXPECT_EQ(p.sinistra, Amount(2950));
    EXPECT_EQ(p.larghezza, Amount(50));
    e = estensioneDaPuntatore(p, s, d);
    EXPECT_EQ(e.da, u"0"_s);
    EXPECT_EQ(e.a, u"2,5"_s);
    // Left of the press point: the width stays.
    p = rilascioTrascinamento(Amount(1000), Amount(400), Amount(900), d);
    EXPECT_EQ(p.larghezza, Amount(400));
}

TEST(DifettiFrmLung, SliderTexts)
{
    EXPECT_EQ(testoCursore(35), u" 35"_s);
    EXPECT_EQ(testoCursore(0), u" 0"_s);
    EXPECT_EQ(testoCursore(-2), u"-2"_s);
}

TEST(DifettiFrmLung, ReferenceWidth)
{
    CampiTarno c;
    EXPECT_EQ(larghezzaRiferimento(c, false), u"140"_s);
    c.imposta(2, u"160"_s);
    EXPECT_EQ(larghezzaRiferimento(c, false), u"160"_s);
    c.imposta(55, u"150"_s);
    c.imposta(116, u"155"_s);
    EXPECT_EQ(larghezzaRiferimento(c, false), u"150"_s);
    EXPECT_EQ(larghezzaRiferimento(c, true), u"155"_s);
    EXPECT_EQ(larghezzaScala(u"abc"_s), Amount(140));
}

// The frame's caption, the guides of the width picture, the width kept out
// of sight, and the zone headers in thirds (red, blue, yellow)
// or, for twin pieces, in halves (red, yellow).
TEST(DifettiFrmLung, FrameAndZoneHeaders)
{
    const QColor rosso(255, 0, 0), blu(128, 128, 255), giallo(255, 255, 0);
    for (bool gemelle : {false, true}) {
        FrmLung f;
        f.imposta(u"140"_s, gemelle);
        const auto *cornice = f.findChild<QGroupBox *>(u"frmEncOrizz"_s);
        ASSERT_NE(cornice, nullptr);
        EXPECT_EQ(cornice->title(), u"Posizione Orizzontale del difetto"_s);
        // The width it scales by is the dialog's own business: not shown.
        EXPECT_FALSE(f.lbllung->isVisibleTo(&f));
        for (const QLabel *l : f.findChildren<QLabel *>())
            EXPECT_FALSE(l->isVisibleTo(&f) && l->text() == u"Altezza:"_s);
        // The guides between the thirds, at 3360 and 6735 twips of the picture.
        for (const auto &[nome, x] : {std::pair{"Line2", 3360 / 15}, std::pair{"Line3", 6735 / 15}}) {
            const auto *linea = f.findChild<QFrame *>(QString::fromLatin1(nome));
            ASSERT_NE(linea, nullptr) << nome;
            EXPECT_EQ(linea->parentWidget()->objectName(), u"encor"_s);
            EXPECT_EQ(linea->x(), x) << nome;
            EXPECT_EQ(linea->height(), linea->parentWidget()->height()) << nome;
        }
        for (int i = 0; i < 12; ++i) {
            const auto *l = f.findChild<QLabel *>(u"Label%1"_s.arg(i + 2));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), u"F%1"_s.arg(i + 1));
            const QColor atteso = gemelle ? (i < 6 ? rosso : giallo) : (i < 4 ? rosso : i < 8 ? blu : giallo);
            EXPECT_EQ(l->palette().color(QPalette::Window), atteso) << gemelle << " F" << i + 1;
        }
    }
}

// Each zone key stands over its twelfth of the width picture, 840 twips a
// zone from the picture's left edge, so that the guides fall between F4 and
// F5 and between F8 and F9.
TEST(DifettiFrmLung, ZoneHeadersStandOverTheirZones)
{
    FrmLung f;
    f.imposta(u"140"_s, false);
    f.show();
    QCoreApplication::processEvents();
    const int x0 = f.encor->mapTo(&f, QPoint(0, 0)).x();
    for (int i = 0; i < 12; ++i) {
        const QLabel *l = f.zoneLabel[size_t(i)];
        EXPECT_EQ(l->mapTo(&f, QPoint(0, 0)).x() - x0, 840 * i / 15) << "F" << i + 1;
        EXPECT_EQ(l->width(), 840 / 15) << "F" << i + 1;
    }
}

TEST(DifettiFrmLung, KeysAndHandBack)
{
    FrmLung f;
    f.imposta(u"140"_s, false);
    f.attiva();
    EXPECT_EQ(f.txtPosDifOrizz[0]->text(), u"0"_s);
    EXPECT_TRUE(f.tasto(Qt::Key_F1));
    EXPECT_EQ(f.txtPosDifOrizz[0]->text(), u"128,33"_s);
    EXPECT_FALSE(f.tasto(Qt::Key_F13));
    EXPECT_TRUE(f.tasto(Qt::Key_Return));
    EXPECT_TRUE(f.chiusa());
    EXPECT_EQ(f.risultato().da, u"128,33"_s);
    EXPECT_EQ(f.risultato().a, u"140"_s);
    EXPECT_EQ(f.immagine(), u"-"_s);

    // Both position boxes edited to "0" hide the marker; the hand-back
    // still gives the zones.
    FrmLung k;
    k.imposta(u"140"_s, false);
    k.attiva();
    k.tasto(Qt::Key_F1);
    EXPECT_GT(k.puntatoreForma->width(), 0);
    k.txtPosDifOrizz[0]->setText(u"0"_s);
    EXPECT_GT(k.puntatoreForma->width(), 0);
    k.txtPosDifOrizz[1]->setText(u"0"_s);
    EXPECT_EQ(k.puntatore().sinistra, Amount());
    EXPECT_EQ(k.puntatore().larghezza, Amount());
    EXPECT_EQ(k.puntatoreForma->geometry().x(), 0);
    EXPECT_EQ(k.puntatoreForma->width(), 0);
    k.tasto(Qt::Key_Return);
    EXPECT_EQ(k.risultato().da, u"128,33"_s);
    EXPECT_EQ(k.risultato().a, u"140"_s);

    // The space bar: the capture window's picture becomes the entry.
    FrmLung g;
    g.imposta(u"140"_s, true);
    int catture = 0;
    g.apriCattura = [&catture] {
        ++catture;
        return u"125.bmp"_s;
    };
    g.attiva();
    g.tasto(Qt::Key_Space);
    EXPECT_EQ(catture, 1);
    EXPECT_EQ(g.immagine(), u"125.bmp"_s);
    EXPECT_EQ(g.risultato().da, u"0"_s);

    // The marker follows the mouse while it is pressed and dragged.
    FrmLung m;
    m.imposta(u"140"_s, false);
    m.attiva();
    m.premi(Amount(3000));
    EXPECT_EQ(m.puntatoreForma->geometry().x(), 3000 / 15);
    m.muovi(Amount(4500));
    EXPECT_EQ(m.puntatoreForma->geometry().x(), 3000 / 15);
    EXPECT_EQ(m.puntatoreForma->width(), 1500 / 15);
    m.muovi(Amount(2000)); // left of the press point: the width stays
    EXPECT_EQ(m.puntatoreForma->width(), 1500 / 15);

    // A mouse selection made after the keys is the one handed back.
    FrmLung h;
    h.imposta(u"150"_s, false);
    h.attiva();
    h.tasto(Qt::Key_F12);
    h.premi(Amount(0));
    h.rilascia(Amount(1995));
    h.tasto(Qt::Key_Return);
    EXPECT_EQ(h.risultato().a, u"150"_s);
    EXPECT_EQ(h.risultato().da, u"120"_s);
}

// Keys pressed in the shown dialog's position box: the zone keys set the
// extent, Enter closes with it, any other key (Escape included) leaves the
// dialog open.
TEST(DifettiFrmLung, KeysTypedInThePositionBox)
{
    struct Caso {
        QList<Qt::Key> tasti;
        bool aperta;
        const char *da;
    };
    const Caso casi[] = {
        {{Qt::Key_F1}, true, "128,33"},
        {{Qt::Key_F1, Qt::Key_Escape}, true, "128,33"},
        {{Qt::Key_Escape}, true, "0"},
        {{Qt::Key_F1, Qt::Key_Return}, false, "128,33"},
        {{Qt::Key_F1, Qt::Key_Tab}, true, "128,33"},
        {{Qt::Key_Tab, Qt::Key_Backtab}, true, "0"},
    };
    for (const Caso &c : casi) {
        FrmLung f;
        f.imposta(u"140"_s, false);
        f.attiva();
        f.show();
        f.activateWindow();
        f.txtPosDifOrizz[1]->setFocus();
        for (Qt::Key k : c.tasti)
            QTest::keyClick(f.txtPosDifOrizz[1], k);
        EXPECT_EQ(f.isVisible(), c.aperta) << c.tasti.size();
        EXPECT_EQ(f.chiusa(), !c.aperta) << c.tasti.size();
        EXPECT_EQ(f.risultato().da, QString::fromLatin1(c.da)) << c.tasti.size();
        // While it stays open the keys keep landing in a position box.
        QCoreApplication::processEvents();
        if (c.aperta) {
            EXPECT_TRUE(f.focusWidget() == f.txtPosDifOrizz[0] || f.focusWidget() == f.txtPosDifOrizz[1]) << c.tasti.size();
        }
    }
}

} // namespace
