// The label engine's layout 2 golden, the PDF and PNG outputs, and the
// fixture keys read as the program reads them.
#include "labels/labelenginetest.h"

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;
using labelenginetest::lblMapKeys;
using labelenginetest::lblTableKeys;
using labelenginetest::lblTestData;
using labelenginetest::LblTestLayout;
using labelenginetest::lblTestRow;
using labelenginetest::lblTestSection;

// ---- the layout 2 golden and the outputs -----------------------------------

QByteArray lblLayoutTwo(const QString &logo)
{
    // NumMaxDif=8 stands against the twelve rows of lblLayoutTwoData(), so rows 9 to 12 spill onto
    // a second page. The checks for "tabella-seguito" and for e-2.png rest on that spill, so the
    // limit and the row count have to change together.
    QStringList keys = {u"Nome=Completa"_s, u"FontName=Arial"_s, u"Label01=12B00200 00200 TESSITURA DEMO"_s,
                        u"Label03=08 00200 00500 Pezza"_s, u"BoxLn01=02 00100 00100 05600 07000"_s,
                        u"LogoA="_s + logo, u"LogAX=4500"_s, u"LogAY=200"_s, u"CampoP_XX00=200"_s,
                        u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2000"_s, u"CampoP_YY41=800"_s,
                        u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1300"_s,
                        u"CampoPers11=Metri [UML]"_s, u"CampoP_XX200=3000"_s, u"CampoP_YY200=1300"_s,
                        u"NamFontCm200=Code 39"_s, u"DimFontCm200=24"_s, u"TabulatorCY=200"_s, u"DimFontCamp=10"_s,
                        u"DimFontLabe=7"_s, u"LegY=4300"_s, u"LegX=200"_s, u"LegInt=150"_s, u"LegFon=Arial"_s,
                        u"LegDim=7"_s, u"SimbLav=Plumeri"_s, u"ContaDif=S"_s, u"DescDif=SI"_s, u"StampaDifYY=2200"_s,
                        u"NumMaxDif=8"_s};
    // The first two shared keys are the table switch and its font. The rest are given again with
    // this layout's own columns, so a plain append of the whole shared list would put several keys
    // into the section twice. StampaDifYY is already set above.
    keys += lblTableKeys().mid(0, 2) + QStringList{u"StampaDifDim=7"_s, u"StampaDifInt=180"_s, u"DifDiXX=200"_s,
                                                    u"DifDaXX=1500"_s, u"Dif_AXX=2300"_s, u"DifGRXX=3100"_s,
                                                    u"DifBOXX=3500"_s, u"IntDif=Difetto"_s, u"IntDa=Da"_s};
    // Only the switch MappaDif=SI comes from the shared list; the map's frame and scales are this
    // layout's own.
    keys += lblMapKeys().mid(0, 1) + QStringList{u"MappaX1=6000"_s, u"MappaY1=500"_s, u"MappaX2=7500"_s,
                                                  u"MappaY2=6500"_s, u"MappaSca=80"_s, u"MappScMin=120"_s,
                                                  u"MappaLnP=1"_s, u"MappaLnG=3"_s, u"MappaFont=Arial"_s,
                                                  u"MappaFontDim=6"_s};
    // The 2 has to agree with the section(2) and the layout number 2 the tests pass to draw().
    return lblTestSection(2, keys);
}

LabelData lblLayoutTwoData()
{
    LabelData d = lblTestData();
    // Field 200 is the one with the Code 39 font in the layout. The asterisks are that code's
    // start and stop characters, so they belong to the value.
    d.campi[200] = u"*230001234*"_s;
    // The shared data holds field 139 empty; here it gets a value.
    d.campi[139] = u"213"_s;
    const char *codes[] = {"BUCP", "MACG", "017M", "RBUCP"};
    // The rows start 8 apart and are 0, 1 or 2 long in turn: i = 0 runs from 1 to 1, i = 1 from 9
    // to 10, i = 2 from 17 to 19 and i = 11 from 89 to 91. Each of the four codes comes up three
    // times.
    for (int i = 0; i < 12; ++i)
        d.righeDifetti << lblTestRow(QString::fromLatin1(codes[i % 4]), QString::number(i * 8 + 1),
                                     QString::number(i * 8 + 1 + (i % 3)), {}, {}, u"0,5"_s);
    // One description per row, in both lists: a change to the loop's twelve belongs here too.
    d.descrizioniIt = QStringList(12, u"d"_s);
    d.descrizioniLingua = QStringList(12, u"d"_s);
    // Called once the rows and descriptions are in place, since it takes no arguments and has only
    // the object's own data to work from.
    d.costruisciLegende();
    // These counts are typed in, not computed: three BUCP and three RBUCP rows make BUC 6, three
    // MACG rows make MAC 3. Change the rows and these texts stay as they are.
    d.contaDifetti = ContaDifettiEtichetta{u"Courier New"_s, 9, {{u"BUC: 6"_s, 200, 6000}, {u"MAC: 3"_s, 1200, 6000}}};
    return d;
}

// Turns the recorded pages into text, one line per item in drawing order, so that a golden
// mismatch points at a single item. Each line starts with a letter for the kind and, for the known
// kinds, ends with the item's control, which LayoutTwo searches for as the phase name.
QString lblDump(const std::vector<draw::Page> &pages)
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(pages[p].paper.width).arg(pages[p].paper.height);
        for (const Item &it : pages[p].items) {
            const QString at = u"%1,%2 %3x%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            switch (it.kind) {
            case Item::Kind::Text:
                // A text gives its position but not its box size. Text and control go in with the
                // last arg() call, which fills its places in one pass, so a percent sign and digit
                // inside a label's text are not taken for a place marker.
                out += u"T %1 [%2 %3%4%5] \"%6\" %7\n"_s.arg(u"%1,%2"_s.arg(it.box.left).arg(it.box.top), it.font.family)
                           .arg(it.font.size)
                           .arg(it.font.bold ? u" b"_s : QString(), it.font.italic ? u" i"_s : QString(), it.text,
                                it.control);
                break;
            case Item::Kind::Line:
                out += u"L %1 w%2 %3\n"_s.arg(at).arg(it.penWidth).arg(it.control);
                break;
            case Item::Kind::Image: out += u"I %1 %2\n"_s.arg(at, it.control); break;
            case Item::Kind::Barcode:
                // The symbology is written as its enum number, so reordering that enum changes the
                // golden file.
                out += u"B %1 s%2 \"%3\" %4\n"_s.arg(at).arg(int(it.symbology)).arg(it.text, it.control);
                break;
            // A kind without a case of its own still leaves a line with its box, so it shows up in
            // the comparison.
            default: out += u"? %1\n"_s.arg(at); break;
            }
        }
    }
    return out;
}

TEST(LabelEngineGolden, LayoutTwo)
{
    test::ScratchFolder folder;
    QImage logo(48, 24, QImage::Format_RGB32);
    logo.fill(Qt::gray);
    // The resolution is set by hand because QImage's default can depend on the system. 96 dots per
    // inch truncate to 3779 per metre, which makes 48 x 24 pixels about 720 x 360 twips.
    logo.setDotsPerMeterX(int(96 / 0.0254));
    logo.setDotsPerMeterY(int(96 / 0.0254));
    ASSERT_TRUE(logo.save(folder.file(u"logo.png"_s)));
    // The logo's path differs per run: the dump names the item only.
    LblTestLayout l(lblLayoutTwo(folder.file(u"logo.png"_s)));
    const LabelData d = lblLayoutTwoData();
    draw::RecordingCanvas canvas;
    const BarcodeFontMap map = BarcodeFontMap::standard();
    PrinterObject p(canvas);
    p.setBarcodeFonts(&map);
    LabelEngine().draw(l.section(2), 2, 0, 0, d, p);
    const QString dump = lblDump(canvas.pages());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, u"layout2.txt"_s), dump));
    // Every phase of the layout is there.
    for (const char *phase : {"didascalie", "box", "logo", "campi", "tabella", "tabella-seguito", "legenda",
                              "mappa", "lavaggio", "contadifetti"})
        EXPECT_TRUE(dump.contains(QString::fromLatin1(phase) + u"\n"_s)) << phase;
    EXPECT_TRUE(dump.contains(u"B "_s));

    // The first page at 150 dpi against its checked-in picture: at most
    // 0.5 % of the pixels may differ (anti-aliasing, font versions).
    const draw::Page &page = canvas.pages().front();
    // Page sizes are in twips, 1440 to the inch, so 1440 twips become 150 pixels. The fraction is
    // cut off, and the picture on disk has to have exactly this size.
    QImage img(int(page.paper.width * 150.0 / 1440), int(page.paper.height * 150.0 / 1440), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted, saved or read.
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(150.0 / 1440, 150.0 / 1440);
        draw::paintPage(painter, page);
    }
    const QString pngGolden = test::percorsoGolden(u"labels"_s, u"layout2.png"_s);
    // In an updating run the picture is written first and then read back below, so the comparison
    // runs against what was just drawn.
    if (test::aggiornaGolden()) {
        ASSERT_TRUE(img.convertToFormat(QImage::Format_Grayscale8).save(pngGolden));
    }
    const QImage ref = QImage(pngGolden).convertToFormat(QImage::Format_RGB32);
    // A picture that cannot be loaded has size 0 x 0 and stops the test here, before the pixel
    // loop and the division by the pixel count.
    ASSERT_EQ(ref.size(), img.size());
    // The drawn image takes the same way through 8-bit grey as the stored one, so the conversion
    // itself adds no difference.
    const QImage gray = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    // A pixel counts only when its grey is more than 16 levels off: 200 against 216 passes, 200
    // against 217 counts.
    qint64 diff = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            diff += std::abs(qGray(ref.pixel(x, y)) - qGray(gray.pixel(x, y))) > 16;
    EXPECT_LE(double(diff) / double(ref.width() * ref.height()), 0.005) << diff << " pixels differ";
}

// A label PDF the disk cannot take whole (a file-size limit: a full disk
// cut at 3,000 bytes, or one that takes none) is refused with the file and
// the reason named, and the old file stays as it was: drawn in memory (the
// system's reason), or printed by the printer into a scratch file that the
// disk cut (the printer tells nothing; the cut file is no whole PDF).
TEST(LabelOutput, APdfTheDiskCannotTakeIsRefused)
{
    test::ScratchFolder folder;
    LblTestLayout l(lblLayoutTwo(QString()));
    setProgramFolder(folder.path());
    const LabelData d = lblLayoutTwoData();
    // LabelOutput supplies the PrinterObject and calls this back, so the same drawing serves both
    // outputs and every limit.
    auto draw = [&](PrinterObject &p) { LabelEngine().draw(l.section(2), 2, 0, 0, d, p); };
    const QString file = folder.file(u"e.pdf"_s);
    const QByteArray vecchio = "%PDF-1.4 etichetta di ieri";
    const struct {
        const char *nome;
        LabelOutput (*uscita)(const QString &);
        // A part of the expected message, compared without regard to case. "too large" comes from
        // the system's own wording for a write past the file-size limit.
        const char *motivo;
    } uscite[] = {
        {"pdf", [](const QString &f) { return LabelOutput::pdf(f); }, "too large"},
        {"printer to a file", [](const QString &f) { return LabelOutput::stampanteSuFile(f); }, "incompleta"},
    };
    for (const auto &u : uscite)
        for (const qint64 limite : {qint64(3000), qint64(0)}) {
            SCOPED_TRACE(std::string(u.nome) + " " + std::to_string(limite));
            // Written afresh for each of the four cases, so that each starts from the same old
            // file.
            folder.write(u"e.pdf"_s, vecchio);
            const test::EsitoFiglio e = test::conDiscoPieno(limite, [&] {
                LabelOutput o = u.uscita(file);
                const bool ok = o.esegui(draw);
                return test::EsitoFiglio{true, ok, o.errore()};
            });
            // The job gives finito as true in its closing return. If it is false here, the job
            // broke off and ok and testo say nothing.
            ASSERT_TRUE(e.finito);
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.testo.startsWith(u"Impossibile scrivere "_s + QDir::toNativeSeparators(file)))
                << e.testo.toStdString();
            EXPECT_TRUE(e.testo.contains(QString::fromUtf8(u.motivo), Qt::CaseInsensitive)) << e.testo.toStdString();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), vecchio);
            // The wildcard and the Hidden filter also catch leftovers such as e.pdf.tmp; the old
            // file must be the only match.
            EXPECT_EQ(QDir(folder.path()).entryList({u"e.pdf*"_s}, QDir::Files | QDir::Hidden),
                      QStringList{u"e.pdf"_s});
        }
    // With room the same job writes the whole label, larger than the limit.
    for (const auto &u : uscite) {
        SCOPED_TRACE(u.nome);
        LabelOutput o = u.uscita(file);
        ASSERT_TRUE(o.esegui(draw)) << o.errore().toStdString();
        // This gives the refusals above their meaning: a label of 3000 bytes or less would have
        // fitted within the larger limit.
        EXPECT_GT(QFileInfo(file).size(), 3000);
    }
    // The program folder is shared by the whole process, so later tests would otherwise go on
    // using this one's.
    setProgramFolder(QString());
}

// Goes from outputs with a named file to those perStazione() chooses. The steps depend on their
// order, since each one works with the CartellaPdf value and the printer list the previous ones
// left.
TEST(LabelOutput, PdfAndPngFilesAndThePdfFolder)
{
    test::ScratchFolder folder;
    LblTestLayout l(lblLayoutTwo(QString()));
    setProgramFolder(folder.path());
    const LabelData d = lblLayoutTwoData();
    auto draw = [&](PrinterObject &p) { LabelEngine().draw(l.section(2), 2, 0, 0, d, p); };

    LabelOutput pdf = LabelOutput::pdf(folder.file(u"e.pdf"_s));
    ASSERT_TRUE(pdf.esegui(draw)) << pdf.errore().toStdString();
    QFile f(folder.file(u"e.pdf"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(folder.file(u"e.pdf.tmp"_s)));

    LabelOutput png = LabelOutput::png(folder.file(u"e.png"_s), draw::A4Portrait, 150);
    ASSERT_TRUE(png.esegui(draw));
    const QImage img(folder.file(u"e.png"_s));
    EXPECT_EQ(img.width(), int(draw::A4Portrait.width * 150.0 / 1440));
    // The first page keeps the given name and the second gets "-2" before the extension.
    EXPECT_TRUE(QFile::exists(folder.file(u"e-2.png"_s))) << "the overflow page";
    // Drawn twice, the same pixels (tolerance 0.5 %).
    ASSERT_TRUE(LabelOutput::png(folder.file(u"f.png"_s), draw::A4Portrait, 150).esegui(draw));
    const QImage img2(folder.file(u"f.png"_s));
    ASSERT_EQ(img.size(), img2.size());
    // Unlike the golden comparison, any difference in a pixel's colour counts here.
    qint64 diff = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            diff += img.pixel(x, y) != img2.pixel(x, y);
    EXPECT_LE(double(diff) / (img.width() * img.height()), 0.005);

    // The station's jobs go to unique PDF files of CartellaPdf.
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    // Two jobs with the same name run one after the other: if the second reused the first one's
    // file, the folder would hold one PDF, not two.
    for (int i = 0; i < 2; ++i) {
        LabelOutput o = LabelOutput::perStazione(QString(), u"Etichetta2"_s);
        EXPECT_EQ(o.tipo(), LabelOutput::Tipo::Pdf);
        ASSERT_TRUE(o.esegui(draw));
        EXPECT_TRUE(QFile::exists(o.file())) << o.file().toStdString();
    }
    EXPECT_EQ(QDir(folder.file(u"stampe"_s)).entryList({u"Etichetta2_*.pdf"_s}).size(), 2)
        << QDir(folder.file(u"stampe"_s)).entryList().join(u' ').toStdString() << " " << LabelOutput::cartellaPdf().toStdString();
    // Without the key, jobs go to the printer; with no printer installed, to
    // the program folder's "stampe".
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, QString()));
    // Replaces the system's printer list, so the outcome does not depend on the machine.
    CurrentPrinter::setInstalledForTest(QStringList{u"Zebra"_s});
    EXPECT_EQ(LabelOutput::perStazione(QString(), u"E"_s).tipo(), LabelOutput::Tipo::Stampante);
    CurrentPrinter::setInstalledForTest(QStringList{});
    EXPECT_EQ(LabelOutput::cartellaPdf(), QDir(folder.path()).filePath(u"stampe"_s));
    // Asking for a printer by name does not help when it is not installed: the job still becomes a
    // PDF.
    EXPECT_EQ(LabelOutput::perStazione(u"Zebra"_s, u"E"_s).tipo(), LabelOutput::Tipo::Pdf);
    // No value at all, as distinct from the empty list above, which stands for a machine without
    // printers.
    CurrentPrinter::setInstalledForTest(std::nullopt);
    // A job that draws nothing writes nothing.
    LabelOutput empty = LabelOutput::perStazione(QString(), u"Vuota"_s);
    ASSERT_TRUE(empty.esegui([](PrinterObject &) {}));
    EXPECT_TRUE(QDir(folder.file(u"stampe"_s)).entryList({u"Vuota*"_s}).isEmpty());
    setProgramFolder(QString());
}

TEST(LabelLayout, FixtureKeysReadAsLeggiIni)
{
    test::ScratchFolder folder;
    const QByteArray content = lblLayoutTwo(u"logo.png"_s) + lblTestSection(3, lblTableKeys());
    folder.write(u"QzMagaEtic.ini"_s, content);
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    file.refresh();
    int checked = 0;
    QString section;
    for (const QByteArray &line : content.split('\n')) {
        // Splitting at the line feed leaves the carriage return at the end, and trimmed() takes it
        // off.
        const QString l = QString::fromLatin1(line).trimmed();
        if (l.startsWith(u'[')) {
            // For "[Etichetta2]" the closing bracket is at index 11, so ten characters from index
            // 1 give "Etichetta2".
            section = l.mid(1, l.indexOf(u']') - 1);
            continue;
        }
        const QString key = l.section(u'=', 0, 0);
        // The text after the last line end is empty and has no key.
        if (key.isEmpty())
            continue;
        EXPECT_EQ(file.value(section, key), LeggiIni(folder.file(u"QzMagaEtic.ini"_s), section, key))
            << section.toStdString() << " " << key.toStdString();
        ++checked;
    }
    // Guards against a loop that compares nothing. The two sections hold 56 and 15 keys at
    // present, 71 in all.
    EXPECT_GT(checked, 40);
}

} // namespace
} // namespace tz::labels
