// The packing list of the manual pieces: the composer's text, line by
// line, in the layout's rich-text box under its fixed heading.
#include "reports/packinglist/actpldorvamano.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;

namespace {

QStringList righeManoPL()
{
    return {
        rigaPezzaManualePL(u"B1"_s, u"45 - 1"_s, u"C-1"_s, u"100,5"_s, u"20"_s),
        rigaPezzaManualePL(u"B1"_s, u"45 - 2"_s, u"C-2"_s, u"50"_s, u"10,25"_s),
        rigaPezzaManualePL(u"B2"_s, u"45 - 3"_s, u""_s, u"abc"_s, u"5"_s),
    };
}

ServiziPL serviziManoPL(const QString &cartella = u"/nessuna"_s)
{
    ServiziPL s;
    s.cartellaProgramma = cartella;
    s.piedeStampa = u"Stampato da TarnoZT"_s;
    return s;
}

TEST(PackingListMano, RigaDellaStazione)
{
    const QString r = rigaPezzaManualePL(u" B1 "_s, u"45 - 1"_s, u"C-1"_s, u"100,5"_s, u"20"_s);
    ASSERT_EQ(r.size(), 90);
    EXPECT_EQ(r.left(10), u"B1        "_s);
    EXPECT_EQ(r.mid(45, 15).trimmed(), u"100,5"_s);
    EXPECT_EQ(r.right(15).trimmed(), u"B1"_s);
}

// The text line by line: a total per bath, in the order the baths come, the
// list's total under "Mt" and "Kg"; a metre text that is no number adds
// nothing, and a bath with no other has no metres.
TEST(PackingListMano, TestoDellaLista)
{
    const QString sep = u"     "_s + QString(95, u'_');
    const QStringList righe = testoPackingListManualePL(righeManoPL()).split(QChar(13));
    const QStringList attese{
        u""_s,
        u""_s,
        sep,
        u""_s,
        u"                                     P A C K I N G     L I S T "_s,
        u""_s,
        u"     Pezza               Pz.Cli         Mt             Kg             Bagno"_s,
        u"     "_s + righeManoPL()[0].mid(10),
        u"     "_s + righeManoPL()[1].mid(10),
        sep,
        u"     Tot Bagno B1                       150,5          30,25          "_s,
        u""_s,
        u""_s,
        u"     "_s + righeManoPL()[2].mid(10),
        sep,
        u"     Tot Bagno B2                                      5              "_s,
        u""_s,
        sep,
        u"     TOT PL                             150,5          35,25          "_s,
        u""_s,
    };
    EXPECT_EQ(righe, attese);
    // Each sum stands under its heading.
    EXPECT_EQ(righe[6].indexOf(u"Mt"_s), righe[18].indexOf(u"150,5"_s));
    EXPECT_EQ(righe[6].indexOf(u"Kg"_s), righe[18].indexOf(u"35,25"_s));
}

// The bath's metres and weight as the operator typed them in the grid: a
// decimal comma, or a point in its place; what is no number adds 0.
TEST(PackingListMano, SommeDiCelleDigitate)
{
    struct Caso {
        QString metri1, metri2, totale;
    };
    const Caso casi[] = {
        {u"12,5"_s, u"7,25"_s, u"19,75"_s},
        {u"12.5"_s, u"7,25"_s, u"19,75"_s},
        {u"1.250,5"_s, u"0"_s, u"1250,5"_s},
        {u" 3 "_s, QString(), u"3"_s},
        {u"abc"_s, u"5"_s, u"5"_s},
        {u"-2"_s, u"5"_s, u"3"_s},
    };
    for (const Caso &c : casi) {
        const QStringList righe{rigaPezzaManualePL(u"B"_s, u"1"_s, QString(), c.metri1, c.metri2),
                                rigaPezzaManualePL(u"B"_s, u"2"_s, QString(), c.metri2, c.metri1)};
        const QStringList testo = testoPackingListManualePL(righe).split(QChar(13));
        const QString atteso = (u"     Tot Bagno B"_s).leftJustified(40, u' ') + c.totale.leftJustified(15, u' ')
                               + c.totale.leftJustified(15, u' ');
        EXPECT_TRUE(testo.contains(atteso)) << c.metri1.toStdString() << " + " << c.metri2.toStdString() << "\n"
                                            << testo.join(u'\n').toStdString();
    }
}

// A bath none of whose pieces holds a length or a weight (cells left empty,
// or holding no number) has no total of it, nor has the list when none of
// its pieces does: 0 would read as weighed or measured at nothing. A piece
// at "0" holds one.
TEST(PackingListMano, SommeDiCelleSenzaValori)
{
    const struct {
        const char *caso;
        QStringList metri, kg;
        QString bagnoMt, bagnoKg, listaMt, listaKg;
    } casi[] = {
        {"no piece weighed", {u"10"_s, u"5"_s}, {QString(), u"  "_s}, u"15"_s, QString(), u"15"_s, QString()},
        {"no piece measured", {QString(), u"abc"_s}, {u"2"_s, u"3"_s}, QString(), u"5"_s, QString(), u"5"_s},
        {"one piece weighed at 0", {u"10"_s, u"5"_s}, {QString(), u"0"_s}, u"15"_s, u"0"_s, u"15"_s, u"0"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QStringList righe{rigaPezzaManualePL(u"B"_s, u"1"_s, QString(), c.metri[0], c.kg[0]),
                                rigaPezzaManualePL(u"B"_s, u"2"_s, QString(), c.metri[1], c.kg[1])};
        const QStringList testo = testoPackingListManualePL(righe).split(QChar(13));
        const auto somme = [](const QString &inizio, const QString &mt, const QString &kg) {
            return inizio.leftJustified(40, u' ') + mt.leftJustified(15, u' ') + kg.leftJustified(15, u' ');
        };
        EXPECT_TRUE(testo.contains(somme(u"     Tot Bagno B"_s, c.bagnoMt, c.bagnoKg))) << testo.join(u'\n').toStdString();
        EXPECT_TRUE(testo.contains(somme(u"     TOT PL"_s, c.listaMt, c.listaKg))) << testo.join(u'\n').toStdString();
    }
}

TEST(PackingListMano, ListaVuota)
{
    const QStringList righe = testoPackingListManualePL({}).split(QChar(13));
    EXPECT_EQ(righe.size(), 10);
    EXPECT_EQ(righe[8], u"     TOT PL                             0              0              "_s);
}

// The layout prints the text as given under its heading, with the frame,
// the credit line and logo.jpg (its name in any case, as a workstation's
// folder may keep it); golden dump and PDF.
TEST(PackingListMano, StampaIlTestoComeComposto)
{
    for (const char *nomeLogo : {"logo.jpg", "LOGO.JPG"}) {
        SCOPED_TRACE(nomeLogo);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        QImage img(12, 4, QImage::Format_RGB32);
        img.fill(Qt::green);
        ASSERT_TRUE(img.save(cartella.filePath(QString::fromLatin1(nomeLogo)), "PNG"));
        std::unique_ptr<ActPLDorvaMano> layout = ComponiPackingList(righeManoPL());
        ParametriPL p;
        layout->imposta(&p, serviziManoPL(cartella.path()));
        const RunResult r = layout->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const Document &doc = layout->document();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(texts(doc, u"pl"_s), QStringList{testoPackingListManualePL(righeManoPL())});
        EXPECT_EQ(texts(doc, u"lbldispo"_s), QStringList{u"DISPOSITION N°:"_s});
        const auto logo = rpt::itemsOf(doc, u"Image1"_s);
        ASSERT_EQ(logo.size(), 1u);
        EXPECT_EQ(logo.front()->image.width(), 12);
        EXPECT_EQ(tz::test::paginePdfDi(doc), 1);
        EXPECT_TRUE(
            test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_mano.txt"_s), rpt::dump(doc)));
    }
}

TEST(PackingListMano, Registrato)
{
    registerPackingListLayouts();
    EXPECT_NE(dynamic_cast<ActPLDorvaMano *>(FormRegistry::instance().createLayout(u"actPLDorvaMano"_s).get()), nullptr);
}

} // namespace
