// The station's label with Doppia: its second copy drawn by the station's
// own entry on the same surface, lower by Doppia.
#include "station/etichette/stampaetichetta.h"

#include "core/formregistry.h"
#include "platform/canvas/canvas.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "support/testdb.h"
#include "../stationtest.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// Opens the real station form over a test database, so that the label and its copy go through the
// same entry the station uses.
class SecondaCopiaStazioneTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationComandiDispo);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s}, {u"KQ11_CFLAG10"_s, u"1"_s}});
        m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
        m_folder->write(u"zerirad.ini"_s, QByteArray());
    }
    void TearDown() override
    {
        // The form goes while the fixture behind it still stands; the base is torn down last.
        form.reset();
        FormRegistry::instance().unregister(u"frmGestTarno"_s);
        StazioneDbTest::TearDown();
    }
    // "x,y" of every text of the page equal to `text`.
    QStringList at(const draw::RecordingCanvas &canvas, const QString &text) const
    {
        // Kept in drawing order, so the label's own text comes before that of its copy.
        QStringList out;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.text == text)
                    out << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        return out;
    }

    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    // Owns the form; the plain pointer used in the test is valid only as long as this holds it.
    std::unique_ptr<FrmTarno> form;
};

TEST_P(SecondaCopiaStazioneTest, TheLabelAndItsCopyOnOneSheet)
{
    // Doppia shifts the copy down by 2000. Label01 and Label12 are placed at 200,100 and 200,500,
    // and field 0 at 200,300.
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\nDoppia=2000\r\n"
                                         "Label01=10B00200 00100 TESTATA\r\nLabel12=10B00200 00500 SOLO\r\n"
                                         "CampoP_XX00=200\r\nCampoP_YY00=300\r\nCampoPers00=Dispo\r\n");
    FrmTarno *f = test::apriFrmTarno(dialoghi, form);
    ASSERT_NE(f, nullptr);
    f->campi.imposta(0, u"2600001"_s);
    // Loads the work order typed into field 0 just before; the label takes its data from the form.
    vista(f).cmdTrovaDispo->click();
    draw::RecordingCanvas canvas;
    labels::PrinterObject p(canvas);
    EXPECT_EQ(PrintEtichetta(*f, 2, 10, 10, p), labels::EsitoEtichetta::Stampata);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(p.ended());
    ASSERT_EQ(canvas.pages().size(), 1u);
    // The offsets of 10 are added to the layout's place: 200 + 10 = 210 and 100 + 10 = 110. The
    // copy keeps the left edge and comes 2000 lower, at 2110.
    EXPECT_EQ(at(canvas, u"TESTATA"_s), (QStringList{u"210,110"_s, u"210,2110"_s}));
    // The field's value is repeated as the caption is: 300 + 10 = 310, then 2310.
    EXPECT_EQ(at(canvas, u"2600001"_s), (QStringList{u"210,310"_s, u"210,2310"_s}));
    // Caption 12 is the label's: a copy has eleven.
    EXPECT_EQ(at(canvas, u"SOLO"_s), QStringList{u"210,510"_s});

    // A copy hooked by another part of the station takes its place.
    int hooked = 0;
    // Draws nothing and only notes the top it is given, so any second text on the page would come
    // from the station's own copy.
    f->collegamenti.etichetta.secondaCopia = [&](FrmTarno &, int, int, int py1, labels::PrinterObject &) {
        hooked = py1;
    };
    draw::RecordingCanvas other;
    labels::PrinterObject q(other);
    PrintEtichetta(*f, 2, 10, 10, q);
    // The hook receives the top already moved: 10 + 2000.
    EXPECT_EQ(hooked, 2010);
    // A single caption is left: the hook replaces the built-in copy instead of adding to it.
    EXPECT_EQ(at(other, u"TESTATA"_s), QStringList{u"210,110"_s});
}

TZ_INSTANTIATE_DB_TEST(SecondaCopiaStazioneTest);

} // namespace
} // namespace tz
