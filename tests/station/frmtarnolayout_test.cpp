// The station window as the operator sees it: it fits the mill's screens,
// every box shows the whole of what it holds, and every box has a caption
// in words.
#include "station/frmtarno.h"

#include "stationtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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

// True when the whole of `testo` shows in the box without scrolling: with
// the cursor at its end the text has not moved left (a box scrolls its text
// when it paints).
bool frmTarnoLayoutEntra(QLineEdit *t, const QString &testo)
{
    const auto cursore = [t] {
        t->grab();
        return t->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const QString prima = t->text();
    t->setText(testo);
    t->setCursorPosition(0);
    const int inizio = cursore();
    t->end(false);
    const int fine = cursore();
    t->setText(prima);
    return fine - inizio >= t->fontMetrics().horizontalAdvance(testo) - 1;
}

bool frmTarnoLayoutSoloNumero(const QString &s)
{
    static const QRegularExpression re(u"^\\s*[-+]?\\d+([.,]\\d+)?\\s*$"_s);
    return re.match(s).hasMatch();
}

struct FrmTarnoLayoutCaso {
    const char *nome;
    QByteArray tarno, zerirad;
};

class FrmTarnoLayoutTest : public test::StazioneFormTest,
                           public testing::WithParamInterface<FrmTarnoLayoutCaso> {
protected:
    FrmTarno *apri()
    {
        dir.write(u"TarnoZT.ini"_s, "[LettoreCM78]\nNumeroPorta=1\n[Zerirad]\nNomeZerirad=TAVOLO1\n"
                                        + GetParam().tarno);
        dir.write(u"zerirad.ini"_s, GetParam().zerirad);
        FrmTarno *f = apriForm();
        if (f) {
            f->show();
            QCoreApplication::processEvents();
        }
        return f;
    }
};

TEST_P(FrmTarnoLayoutTest, TheWindowFitsTheScreen)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    // 1366 x 768 less the title bar and the task bar.
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 720);
    // ...and so it stays with every panel the work order and the piece may
    // show, the label slots named at length.
    for (QWidget *w : std::initializer_list<QWidget *>{f->frmpt, f->frmPanQvd, f->pnlQVDR, f->lblnote, f->lblVer,
                                                       f->frmtessi, f->LedPeso, f->Segnatempo, f->pnlQVDR2,
                                                       f->pnlCapi, f->frmEncOrizz, f->frmStorto, f->ldritto})
        w->setVisible(true);
    for (QCheckBox *c : f->chketic) {
        c->setText(u"Etichetta pezza per il cliente"_s);
        c->setVisible(true);
    }
    QCoreApplication::processEvents();
    EXPECT_LE(f->minimumSizeHint().width(), 1366);
    EXPECT_LE(f->minimumSizeHint().height(), 720);
}

TEST_P(FrmTarnoLayoutTest, EveryBoxShowsWhatItHolds)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    // The piece fields under the panel too, as the end of a piece shows them;
    // the additional data as the defect entry opens them.
    f->frmPezza->setVisible(false);
    f->frmStorto->setVisible(true);
    QCoreApplication::processEvents();
    int viste = 0;
    for (int i = 0; i <= CampiTarno::IndiceMassimo; ++i) {
        QLineEdit *t = f->txtCampo(i);
        if (!t || !t->isVisibleTo(f))
            continue;
        ++viste;
        const QString campione = frmTarnoLayoutCampioni().value(i, u"888"_s);
        EXPECT_TRUE(frmTarnoLayoutEntra(t, campione))
            << "field " << i << " is " << t->width() << " px wide for \"" << campione.toStdString() << '"';
    }
    EXPECT_GT(viste, 40);
    // The counter in large digits, the work order's date.
    EXPECT_TRUE(frmTarnoLayoutEntra(f->txtvalore, u"9999,99"_s));
    EXPECT_GE(f->txtvalore->font().pointSizeF(), 2 * f->font().pointSizeF());
    EXPECT_TRUE(frmTarnoLayoutEntra(f->DDispo, u"31/12/2026"_s));
    for (QLineEdit *t : {f->txtvalore2, f->txtAddMetri, f->txtscarto})
        EXPECT_TRUE(frmTarnoLayoutEntra(t, u"-999,99"_s)) << t->objectName().toStdString();
    // The counts; the customer piece of the Qvd mode; the positions across.
    for (QLineEdit *t : {f->txtNDif, f->txtNUMDIFE, f->txtCONTACASSA})
        EXPECT_TRUE(frmTarnoLayoutEntra(t, u"9999"_s)) << t->objectName().toStdString();
    EXPECT_TRUE(frmTarnoLayoutEntra(f->txtQVDR4, u"260000100000"_s));
    for (QLineEdit *t : f->txtPosDifOrizz)
        EXPECT_TRUE(frmTarnoLayoutEntra(t, u"-320,5"_s)) << t->objectName().toStdString();
}

TEST_P(FrmTarnoLayoutTest, EveryBoxHasACaptionInWords)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->frmPezza->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{f->frmStorto, f->frmEncOrizz, f->pnlCapi, f->pnlQVDR})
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
        QLineEdit *t = f->txtCampo(i);
        if (!t || !t->isVisibleTo(f))
            continue;
        QLabel *l = didascalie.value(t);
        EXPECT_TRUE(l && !l->text().trimmed().isEmpty()) << "field " << i << " has no caption";
    }
    for (QGroupBox *g : f->findChildren<QGroupBox *>())
        if (g->isVisibleTo(f))
            EXPECT_FALSE(frmTarnoLayoutSoloNumero(g->title())) << g->objectName().toStdString();
    // The boxes beyond the numbered fields.
    for (QWidget *w : std::initializer_list<QWidget *>{f->txtNDif, f->txtNUMDIFE, f->txtCONTACASSA, f->txtQVDR4,
                                                       f->txtPosDifOrizz[0], f->txtPosDifOrizz[1], f->lblCAPO,
                                                       f->lblncapi}) {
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
