// The station window as the operator sees it: it fills the screen at the
// inspection table, the counter reads from three metres, every box, caption
// and list row shows whole, and every box has a caption in words.
#include "station/frmtarno.h"
#include "station/vistatarno.h"

#include "stationtest.h"
#include "support/testointero.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The longest text each field usually holds: a work-order number of eight
// digits, metres up to 9999,99 (negative where a difference), widths, weights,
// codes at their limit.
const QHash<int, QString> &frmTarnoLayoutCampioni()
{
    static const QHash<int, QString> c = [] {
        QHash<int, QString> h;
        h.insert(0, u"26000040"_s);
        for (int i : {11, 12, 13, 22, 23, 27, 54, 114})
            h.insert(i, u"9999,99"_s);
        for (int i : {25, 40})
            h.insert(i, u"-9999,99"_s);
        h.insert(26, u"-100,00"_s);
        for (int i : {8, 15, 16, 35})
            h.insert(i, u"9999,9"_s);
        for (int i : {2, 18, 36, 60})
            h.insert(i, u"320,5"_s);
        for (int i : {28, 59})
            h.insert(i, u"888"_s); // three characters at most
        h.insert(93, u"WWWW"_s);   // four characters at most
        for (int i : {30, 31, 32, 33, 34, 350})
            h.insert(i, u"999"_s);
        h.insert(10, u"9999"_s);
        h.insert(41, u"99999999"_s);
        h.insert(17, u"9"_s);
        h.insert(1, u"100234"_s);
        h.insert(42, u"OPERAT01"_s);
        h.insert(43, u"TAVOLO12"_s);
        h.insert(4, u"POPELINE 120"_s);
        h.insert(94, u"260000100000"_s); // a customer piece number of twelve digits
        // The additional data: the new roll, the skew readings.
        h.insert(301, u"PZ-00000000"_s);
        h.insert(302, u"9999,99"_s);
        h.insert(303, u"TESSITURA 00"_s);
        h.insert(304, u"T00000"_s);
        h.insert(305, u"PZT-000000"_s);
        for (int i = 201; i <= 210; ++i)
            h.insert(i, u"-88,8"_s); // centimetres or per cent, one decimal
        return h;
    }();
    return c;
}

bool frmTarnoLayoutSoloNumero(const QString &s)
{
    static const QRegularExpression re(u"^\\s*[-+]?\\d+([.,]\\d+)?\\s*$"_s);
    return re.match(s).hasMatch();
}

// The contrast of two colours as the accessibility guidelines measure it:
// 1 for the same colour, 21 for black on white.
double frmTarnoLayoutContrasto(const QColor &a, const QColor &b)
{
    const auto luce = [](const QColor &c) {
        const auto canale = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canale(c.redF()) + 0.7152 * canale(c.greenF()) + 0.0722 * canale(c.blueF());
    };
    const double la = luce(a), lb = luce(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A station screen: 1280 x 1024 less a task bar, at its dots per inch.
const QRect kFrmTarnoLayoutSchermo(0, 0, 1280, 984);

struct FrmTarnoLayoutCaso {
    const char *nome;
    QByteArray tarno, zerirad;
};

class FrmTarnoLayoutTest : public test::StazioneFormTest,
                           public testing::WithParamInterface<FrmTarnoLayoutCaso> {
protected:
    // The form as it opens on a station screen.
    FrmTarno *apri(const QRect &schermo = kFrmTarnoLayoutSchermo, qreal dpi = 96)
    {
        dir.write(u"TarnoZT.ini"_s, "[LettoreCM78]\nNumeroPorta=1\n[Zerirad]\nNomeZerirad=TAVOLO1\n"
                                        + GetParam().tarno);
        dir.write(u"zerirad.ini"_s, GetParam().zerirad);
        FrmTarno *f = apriForm();
        if (f) {
            f->adattaSchermo(schermo, dpi);
            f->show();
            QCoreApplication::processEvents();
        }
        return f;
    }
    // Every optional panel of the form shown, the label slots named at
    // length, the lists holding their widest rows.
    void mostraTutto(FrmTarno *f)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{vista(f).frmpt, vista(f).frmPanQvd, vista(f).pnlQVDR, vista(f).lblnote, vista(f).lblVer,
                                                           vista(f).frmtessi, vista(f).LedPeso, vista(f).Segnatempo, vista(f).pnlQVDR2,
                                                           vista(f).pnlCapi, vista(f).frmEncOrizz, vista(f).frmStorto, vista(f).ldritto})
            w->setVisible(true);
        for (QCheckBox *c : vista(f).chketic) {
            c->setText(u"Etichetta pezza per il cliente"_s);
            c->setVisible(true);
        }
        riempiListe(f);
    }
    // The widest rows the lists take: a closed defect with every column and
    // its allowance, a description of 32 characters, an open defect.
    void riempiListe(FrmTarno *f)
    {
        const auto n = [](const char *v, int w) { return QString::fromLatin1(v).rightJustified(w); };
        vista(f).listdif->addItems({u"RBUCPG"_s.leftJustified(7) + n("9999,99", 10) + n("9999,99", 10) + n("-320,5", 10)
                                  + n("-320,5", 10) + n("-100,5", 7),
                              u"ALT"_s.leftJustified(7) + n("12,5", 10) + n("150", 10)});
        vista(f).listdescdif->addItems({u"Differenza di tono tra le cimose"_s, u"-"_s});
        vista(f).listdifape->addItem(u"RIGM"_s.leftJustified(7) + n("9999,99", 10));
    }
};

TEST_P(FrmTarnoLayoutTest, TheWindowFillsTheScreen)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size(), kFrmTarnoLayoutSchermo.size());
    // The room is given to what the operator reads: the defect lists take
    // the height the piece and the counter leave.
    EXPECT_GE(vista(f).listdif->height(), 300);
    // ...and still fits, under a title bar, with every panel the work order
    // and the piece may show.
    mostraTutto(f);
    QCoreApplication::processEvents();
    EXPECT_LE(f->minimumSizeHint().width(), kFrmTarnoLayoutSchermo.width());
    EXPECT_LE(f->minimumSizeHint().height(), kFrmTarnoLayoutSchermo.height() - 30);
}

// The counter from the far side of the inspection table: digits at least
// 15 mm high, dark on a light box whatever side is inspected, and its
// longest reading whole, on the screens the stations have.
TEST_P(FrmTarnoLayoutTest, TheCounterReadsFromThreeMetres)
{
    struct Schermo {
        QRect disponibile;
        qreal dpi;
    } schermi[] = {
        {kFrmTarnoLayoutSchermo, 96},   // 17", 1280 x 1024
        {kFrmTarnoLayoutSchermo, 86},   // 19", 1280 x 1024
        {QRect(0, 0, 1920, 1040), 141}, // a 15.6" laptop, 1920 x 1080
    };
    for (const Schermo &sc : schermi) {
        SCOPED_TRACE(sc.dpi);
        FrmTarno *f = apri(sc.disponibile, sc.dpi);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->size(), sc.disponibile.size());
        const QFont font = vista(f).txtvalore->font();
        const int cifre = QFontMetrics(font).tightBoundingRect(u"0123456789"_s).height();
        EXPECT_GE(cifre, 15.0 / 25.4 * sc.dpi) << font.pixelSize() << " px font";
        EXPECT_GE(vista(f).txtvalore->contentsRect().height(), QFontMetrics(font).height());
        EXPECT_TRUE(test::testoEntra(vista(f).txtvalore, u"9999,99"_s)) << vista(f).txtvalore->width() << " px";
        // Dark on light: at piece start (pale blue of old), front and back.
        for (const QColor &lato : {QColor(), QColor(128, 128, 255), QColor(0, 128, 0), QColor(Qt::black)}) {
            if (lato.isValid()) {
                f->pezza.coloreContatore = lato;
                f->mostraPezza();
            }
            const QPalette p = vista(f).txtvalore->palette();
            const QColor testo = p.color(QPalette::Active, QPalette::Text);
            const QColor sfondo = p.color(QPalette::Active, QPalette::Base);
            EXPECT_GE(frmTarnoLayoutContrasto(testo, sfondo), 7.0) << lato.name().toStdString();
            EXPECT_LT(testo.lightnessF(), sfondo.lightnessF()) << lato.name().toStdString();
        }
        form.reset();
    }
}

TEST_P(FrmTarnoLayoutTest, EveryBoxShowsWhatItHolds)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    // The piece fields under the panel too, as the end of a piece shows them;
    // the additional data as the defect entry opens them.
    f->mostraPannelloPezza(false);
    vista(f).frmStorto->setVisible(true);
    QCoreApplication::processEvents();
    int viste = 0;
    for (int i = 0; i <= CampiTarno::IndiceMassimo; ++i) {
        QLineEdit *t = vista(f).txtCampo(i);
        if (!t || !t->isVisibleTo(f))
            continue;
        ++viste;
        const QString campione = frmTarnoLayoutCampioni().value(i, u"888"_s);
        EXPECT_TRUE(test::testoEntra(t, campione))
            << "field " << i << " is " << t->width() << " px wide for \"" << campione.toStdString() << '"';
    }
    EXPECT_GT(viste, 40);
    // The work order's date.
    EXPECT_TRUE(test::testoEntra(vista(f).DDispo, u"31/12/2026"_s));
    for (QLineEdit *t : {vista(f).txtvalore2, vista(f).txtAddMetri, vista(f).txtscarto})
        EXPECT_TRUE(test::testoEntra(t, u"-999,99"_s)) << t->objectName().toStdString();
    // The counts; the customer piece of the Qvd mode; the positions across.
    for (QLineEdit *t : {vista(f).txtNDif, vista(f).txtNUMDIFE, vista(f).txtCONTACASSA})
        EXPECT_TRUE(test::testoEntra(t, u"9999"_s)) << t->objectName().toStdString();
    EXPECT_TRUE(test::testoEntra(vista(f).txtQVDR4, u"260000100000"_s));
    for (QLineEdit *t : vista(f).txtPosDifOrizz)
        EXPECT_TRUE(test::testoEntra(t, u"-320,5"_s)) << t->objectName().toStdString();
}

// Captions, buttons, label slots and list rows whole: as the form opens, and
// with every panel shown.
TEST_P(FrmTarnoLayoutTest, NoCaptionOrRowIsCut)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    riempiListe(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::testiTagliati(f), QStringList());
    f->mostraPannelloPezza(false);
    mostraTutto(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::testiTagliati(f), QStringList());
    for (QListWidget *l : {vista(f).listdif, vista(f).listdescdif, vista(f).listdifape})
        EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0) << l->objectName().toStdString();
}

TEST_P(FrmTarnoLayoutTest, EveryBoxHasACaptionInWords)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->mostraPannelloPezza(false);
    for (QWidget *w : std::initializer_list<QWidget *>{vista(f).frmStorto, vista(f).frmEncOrizz, vista(f).pnlCapi, vista(f).pnlQVDR})
        w->setVisible(true);
    QHash<QWidget *, QLabel *> didascalie;
    const auto etichette = f->findChildren<QLabel *>();
    for (QLabel *l : etichette) {
        if (!l->isVisibleTo(f))
            continue;
        EXPECT_FALSE(frmTarnoLayoutSoloNumero(l->text()))
            << l->objectName().toStdString() << " reads \"" << l->text().toStdString() << '"';
        if (l->buddy())
            didascalie.insert(l->buddy(), l);
    }
    for (int i = 0; i <= CampiTarno::IndiceMassimo; ++i) {
        QLineEdit *t = vista(f).txtCampo(i);
        if (!t || !t->isVisibleTo(f))
            continue;
        QLabel *l = didascalie.value(t);
        EXPECT_TRUE(l && !l->text().trimmed().isEmpty()) << "field " << i << " has no caption";
    }
    for (QGroupBox *g : f->findChildren<QGroupBox *>())
        if (g->isVisibleTo(f)) {
            EXPECT_FALSE(frmTarnoLayoutSoloNumero(g->title())) << g->objectName().toStdString();
        }
    // The boxes beyond the numbered fields.
    for (QWidget *w : std::initializer_list<QWidget *>{vista(f).txtNDif, vista(f).txtNUMDIFE, vista(f).txtCONTACASSA, vista(f).txtQVDR4,
                                                       vista(f).txtPosDifOrizz[0], vista(f).txtPosDifOrizz[1], vista(f).lblCAPO,
                                                       vista(f).lblncapi}) {
        QLabel *l = didascalie.value(w);
        EXPECT_TRUE(l && !l->text().trimmed().isEmpty()) << w->objectName().toStdString() << " has no caption";
    }
}

// The plain station; and one with every optional part of the form shown:
// Qvd mode, loom fields, the "K" counter, the Sartena frame, the box field.
INSTANTIATE_TEST_SUITE_P(
    Stazioni, FrmTarnoLayoutTest,
    testing::Values(FrmTarnoLayoutCaso{"Semplice", {}, {}},
                    FrmTarnoLayoutCaso{"Completa", "[Varie]\nGEMELLE=S\n[Zerirad]\nCassa=NO\n",
                                       "[Zerirad]\nQvd=O\ntelaio=s\nZG=S\nCasseZerirad=s\n[Varie]\nJY=JY\n"}),
    [](const testing::TestParamInfo<FrmTarnoLayoutCaso> &i) { return std::string(i.param.nome); });

} // namespace
} // namespace tz
