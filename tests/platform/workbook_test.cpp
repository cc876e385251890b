#include "platform/workbook/workbook.h"

#include "support/modelloxlsx.h"

#include <QFile>
#include <cmath>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

using namespace tz;
using namespace tz::workbook;
using namespace Qt::StringLiterals;

namespace {

class WorkbookTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(u"modello.xlsx"_s);
        ASSERT_TRUE(test::scriviModelloXlsx(m_path));
    }
    QTemporaryDir m_dir;
    QString m_path;
};

TEST(WorkbookCellNames, RoundTrip)
{
    EXPECT_EQ(cellName(1, 1), u"A1"_s);
    EXPECT_EQ(cellName(1000, 21), u"U1000"_s);
    EXPECT_EQ(cellName(7, 27), u"AA7"_s);
    EXPECT_EQ(cellName(1048576, 16384), u"XFD1048576"_s);
    int r = 0, c = 0;
    ASSERT_TRUE(parseCellName(u"AB12"_s, &r, &c));
    EXPECT_EQ(r, 12);
    EXPECT_EQ(c, 28);
    EXPECT_FALSE(parseCellName(u"12"_s, &r, &c));
    EXPECT_FALSE(parseCellName(u"A0"_s, &r, &c));
}

TEST_F(WorkbookTest, ReadsSheetsInOrderAndTheirCells)
{
    QString error;
    auto wb = Workbook::open(m_path, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_EQ(wb->sheetNames(), (QStringList{u"Dati"_s, u"Note"_s}));
    Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s) << wb->error().toStdString();
    EXPECT_EQ(s->name(), u"Dati"_s);
    EXPECT_EQ(s->value(1, 1), QVariant(u"Vecchia intestazione"_s)); // shared string
    EXPECT_EQ(s->value(3, 10), QVariant(3.0));                       // number
    EXPECT_FALSE(s->value(3, 2).isValid());                         // empty
    EXPECT_EQ(s->value(1001, 1), QVariant(u"sotto il blocco"_s));
    EXPECT_EQ(s->lastRow(), 1001);
    Sheet *n = wb->sheet(u"Note"_s);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->value(2, 1), QVariant(3.25));
    EXPECT_EQ(wb->sheet(u"Assente"_s), nullptr);
    EXPECT_FALSE(wb->error().isEmpty());
}

// The block is emptied and written; everything else of the package stays
// byte for byte, and the emptied cells keep their formats.
TEST_F(WorkbookTest, RewritesOnlyTheBlock)
{
    const auto prima = test::vociZip(m_path, true);
    const auto primaTesto = test::vociZip(m_path);
    ASSERT_TRUE(primaTesto.contains(u"xl/worksheets/sheet1.xml"_s));
    {
        auto wb = Workbook::open(m_path);
        ASSERT_TRUE(wb);
        Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        s->clearRange(1, 1, 1000, 21);
        s->setText(1, 1, u"Data report"_s);
        s->setText(1, 21, u"Mt Scarto orig Arrotolatura "_s);
        s->setText(2, 2, u"A&B <\"c\">"_s);
        s->setNumber(2, 10, 12.5);
        s->setValue(3, 4, QVariant(7));
        s->setText(4, 30, u"nuova colonna"_s);
        QString error;
        ASSERT_TRUE(wb->save(&error)) << error.toStdString();
    }
    const auto dopo = test::vociZip(m_path, true);
    ASSERT_EQ(dopo.keys(), prima.keys());
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        if (it.key() == u"xl/worksheets/sheet1.xml"_s)
            continue;
        EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
    }

    auto wb = Workbook::open(m_path);
    ASSERT_TRUE(wb);
    Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1), QVariant(u"Data report"_s));
    EXPECT_EQ(s->value(1, 21), QVariant(u"Mt Scarto orig Arrotolatura "_s));
    EXPECT_EQ(s->value(2, 2), QVariant(u"A&B <\"c\">"_s));
    EXPECT_EQ(s->value(2, 10), QVariant(12.5));
    EXPECT_EQ(s->value(3, 4), QVariant(7.0));
    EXPECT_EQ(s->value(4, 30), QVariant(u"nuova colonna"_s));
    // The old rows are gone inside the block, formulas with them.
    for (int r = 3; r <= 51; ++r) {
        if (r == 3)
            continue;
        EXPECT_FALSE(s->value(r, 1).isValid()) << r;
        EXPECT_FALSE(s->value(r, 10).isValid()) << r;
        EXPECT_FALSE(s->value(r, 14).isValid()) << r;
    }
    // Outside the block nothing moved.
    EXPECT_EQ(s->value(1, 22), QVariant(u"fuori a destra"_s));
    EXPECT_EQ(s->value(5, 22), QVariant(42.0));
    EXPECT_EQ(s->value(1001, 1), QVariant(u"sotto il blocco"_s));
    EXPECT_EQ(wb->sheet(1)->value(1, 1), QVariant(u"Foglio di note"_s));

    // The part outside its cell data is as it was; the emptied cells of the
    // formatted column keep their style.
    const QString vecchio = QString::fromUtf8(primaTesto.value(u"xl/worksheets/sheet1.xml"_s));
    const QString nuovo = QString::fromUtf8(test::vociZip(m_path).value(u"xl/worksheets/sheet1.xml"_s));
    const int a = vecchio.indexOf(u"<sheetData"_s), b = vecchio.indexOf(u"</sheetData>"_s);
    const int na = nuovo.indexOf(u"<sheetData"_s), nb = nuovo.indexOf(u"</sheetData>"_s);
    ASSERT_GT(a, 0);
    ASSERT_GT(na, 0);
    EXPECT_EQ(nuovo.left(na), vecchio.left(a));
    EXPECT_EQ(nuovo.mid(nb), vecchio.mid(b));
    const QRegularExpression stile(uR"x(<c r="J3" s="(\d+)"/>)x"_s);
    const auto m = stile.match(nuovo);
    ASSERT_TRUE(m.hasMatch()) << nuovo.mid(na, 600).toStdString();
    EXPECT_TRUE(vecchio.contains(uR"(<c r="J3" s="%1")"_s.arg(m.captured(1))));
    EXPECT_TRUE(nuovo.contains(u"<t xml:space=\"preserve\">Mt Scarto orig Arrotolatura </t>"_s));
}

// A sheet with no cell at all gets its first ones.
TEST_F(WorkbookTest, WritesIntoAnEmptySheet)
{
    const QString vuoto = m_dir.filePath(u"vuoto.xlsx"_s);
    lxw_workbook *x = workbook_new(QFile::encodeName(vuoto).constData());
    workbook_add_worksheet(x, "Vuoto");
    ASSERT_EQ(workbook_close(x), LXW_NO_ERROR);
    {
        auto wb = Workbook::open(vuoto);
        ASSERT_TRUE(wb);
        Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->lastRow(), 0);
        s->clearRange(1, 1, 1000, 21);
        s->setText(2, 3, u"riga\r\ndue"_s);
        s->setNumber(1, 1, -0.5);
        ASSERT_TRUE(wb->save());
    }
    auto wb = Workbook::open(vuoto);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(0)->value(1, 1), QVariant(-0.5));
    EXPECT_EQ(wb->sheet(0)->value(2, 3), QVariant(u"riga\r\ndue"_s));
    EXPECT_EQ(wb->sheet(0)->lastRow(), 2);
}

// A number is written as the shortest text that reads back as the same
// value, in the "%g" form of that many digits; where the nearest text of
// that length misses (a power of two, whose gap below is the narrower) one
// digit more is written.
TEST_F(WorkbookTest, WritesTheShortestNumberTextThatReadsBack)
{
    const struct {
        double value;
        const char *xml;
    } cases[] = {
        {0.1, "0.1"},
        {12.5, "12.5"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {100000.0, "1e+05"},
        {8589973000.0, "8.589973e+09"},
        {1.0 / 3.0, "0.3333333333333333"},
        {9007199254740992.0, "9007199254740992"},
        {5e-324, "5e-324"},
        {std::ldexp(1.0, 554), "5.8968162887836584e+166"},
        {std::ldexp(1.0, -1017), "7.1202363472230444e-307"},
    };
    {
        auto wb = Workbook::open(m_path);
        ASSERT_TRUE(wb);
        Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        for (size_t i = 0; i < std::size(cases); ++i)
            s->setNumber(int(i) + 2000, 1, cases[i].value);
        ASSERT_TRUE(wb->save());
    }
    const QString sheet = QString::fromUtf8(test::vociZip(m_path).value(u"xl/worksheets/sheet1.xml"_s));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QRegularExpression re(uR"(<c r="A%1"[^>]*><v>([^<]*)</v>)"_s.arg(i + 2000));
        const auto m = re.match(sheet);
        ASSERT_TRUE(m.hasMatch()) << cases[i].xml;
        EXPECT_EQ(m.captured(1).toStdString(), cases[i].xml);
    }
}

TEST_F(WorkbookTest, UnchangedWorkbookSavesTheSameBytes)
{
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();
    auto wb = Workbook::open(m_path);
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet(0));
    const QString copia = m_dir.filePath(u"copia.xlsx"_s);
    ASSERT_TRUE(wb->saveAs(copia));
    QFile g(copia);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), prima);
}

TEST_F(WorkbookTest, RefusesWhatIsNoWorkbook)
{
    struct Caso {
        const char *nome;
        QByteArray contenuto;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"vecchio.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'),
         "vecchio formato di Excel (.xls)"},
        {"testo.xlsx", "Dispo;Data;\r\n", "non è una cartella di lavoro"},
        {"rotto.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'), "Impossibile leggere"},
    };
    for (const Caso &c : casi) {
        const QString p = m_dir.filePath(QString::fromLatin1(c.nome));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenuto);
        f.close();
        QString error;
        EXPECT_EQ(Workbook::open(p, &error), nullptr) << c.nome;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.messaggio))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.nome))) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(Workbook::open(m_dir.filePath(u"manca.xlsx"_s), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// A save that cannot be written leaves no file and tells why.
TEST_F(WorkbookTest, FailedSaveWritesNothing)
{
    auto wb = Workbook::open(m_path);
    ASSERT_TRUE(wb);
    wb->sheet(0)->setText(1, 1, u"x"_s);
    const QString dove = m_dir.filePath(u"manca/dentro.xlsx"_s);
    QString error;
    EXPECT_FALSE(wb->saveAs(dove, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dove));
}

// Adds a calculation chain to the package, as Excel keeps one.
void aggiungiCatena(const QString &path, const QByteArray &catena)
{
    auto voci = test::vociZip(path);
    QByteArray tipi = voci.value(u"[Content_Types].xml"_s);
    tipi.replace("</Types>", "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                             "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    QByteArray rels = voci.value(u"xl/_rels/workbook.xml.rels"_s);
    rels.replace("</Relationships>", "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/"
                                     "officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>"
                                     "</Relationships>");
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    ASSERT_TRUE(z);
    const QByteArray *dati[] = {&catena, &tipi, &rels};
    const char *nomi[] = {"xl/calcChain.xml", "[Content_Types].xml", "xl/_rels/workbook.xml.rels"};
    for (int i = 0; i < 3; ++i) {
        zip_source_t *src = zip_source_buffer(z, dati[i]->constData(), zip_uint64_t(dati[i]->size()), 0);
        ASSERT_GE(zip_file_add(z, nomi[i], src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A formula filled down and across, as Excel stores it: the group's first
// cell holds the text, the others only the group's index. Written over or
// emptied, the first cell takes the text with it; each other cell then
// holds the formula as it reads there, so that the spreadsheet opens the
// copy without repairing it.
TEST_F(WorkbookTest, ASharedFormulaWrittenOverLeavesTheOthersTheirOwn)
{
    const char *foglio = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                         "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:C3\" si=\"0\">"
                         "IF(A1&gt;0,\"A1\",LOG10(A1))+$A$1+SUM(A$1:A1)+'Note'!A1+COUNT($B:B)</f><v>2</v></c>"
                         "<c r=\"C1\"><f t=\"shared\" si=\"0\"/><v>3</v></c></row>"
                         "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
                         "<c r=\"C2\"><f t=\"shared\" si=\"0\"></f><v>5</v></c></row>"
                         "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>6</v></c>"
                         "<c r=\"D3\"><f t=\"shared\" ref=\"D3:D4\" si=\"1\">C3+1</f><v>7</v></c></row>"
                         "<row r=\"4\"><c r=\"D4\"><f t=\"shared\" si=\"1\"/><v>8</v></c></row>"
                         "</sheetData></worksheet>";
    const struct {
        const char *nome;
        bool svuota; // the first cell emptied rather than written
    } casi[] = {{"scritta", false}, {"svuotata", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::scriviModelloXlsx(m_path));
        {
            int err = 0;
            zip_t *z = zip_open(QFile::encodeName(m_path).constData(), 0, &err);
            ASSERT_TRUE(z);
            zip_source_t *src = zip_source_buffer(z, foglio, zip_uint64_t(qstrlen(foglio)), 0);
            ASSERT_GE(zip_file_add(z, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE), 0);
            ASSERT_EQ(zip_close(z), 0);
        }
        {
            auto wb = Workbook::open(m_path);
            ASSERT_TRUE(wb);
            Sheet *s = wb->sheet(0);
            ASSERT_TRUE(s) << wb->error().toStdString();
            if (c.svuota)
                s->clear(1, 2);
            else
                s->setNumber(1, 2, 99);
            QString error;
            ASSERT_TRUE(wb->save(&error)) << error.toStdString();
        }
        const QString xml = QString::fromUtf8(test::vociZip(m_path).value(u"xl/worksheets/sheet1.xml"_s));
        const struct {
            const char *cella, *formula;
        } attese[] = {
            {"C1", "IF(B1&gt;0,\"A1\",LOG10(B1))+$A$1+SUM(B$1:B1)+'Note'!B1+COUNT($B:C)"},
            {"B2", "IF(A2&gt;0,\"A1\",LOG10(A2))+$A$1+SUM(A$1:A2)+'Note'!A2+COUNT($B:B)"},
            {"C2", "IF(B2&gt;0,\"A1\",LOG10(B2))+$A$1+SUM(B$1:B2)+'Note'!B2+COUNT($B:C)"},
            {"B3", "IF(A3&gt;0,\"A1\",LOG10(A3))+$A$1+SUM(A$1:A3)+'Note'!A3+COUNT($B:B)"},
        };
        for (const auto &a : attese)
            EXPECT_TRUE(xml.contains(u"<c r=\""_s + QLatin1StringView(a.cella) + u"\"><f>"_s
                                     + QLatin1StringView(a.formula) + u"</f>"_s))
                << a.cella << "\n"
                << xml.toStdString();
        EXPECT_FALSE(xml.contains(u"si=\"0\""_s)) << xml.toStdString();
        // Another group, not written, stays shared.
        EXPECT_TRUE(xml.contains(u"<f t=\"shared\" ref=\"D3:D4\" si=\"1\">C3+1</f>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<c r=\"D4\"><f t=\"shared\" si=\"1\"/>"_s)) << xml.toStdString();
    }
}

// Formulas emptied leave the calculation chain: the entries of their cells
// go, and the whole chain when nothing is left in it.
TEST_F(WorkbookTest, CalculationChainForgetsEmptiedFormulas)
{
    const QByteArray testa = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    struct Caso {
        const char *nome;
        QByteArray catena;
        const char *resta; // "" when the chain goes
    };
    const Caso casi[] = {
        {"in parte", testa + "<c r=\"N2\" i=\"1\"/><c r=\"N3\"/><c r=\"A1\" i=\"2\"/><c r=\"N4\" i=\"1\" l=\"1\"/></calcChain>",
         "<c r=\"A1\" i=\"2\"/></calcChain>"},
        {"tutta", testa + "<c r=\"N2\" i=\"1\"/><c r=\"N3\"/></calcChain>", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::scriviModelloXlsx(m_path));
        aggiungiCatena(m_path, c.catena);
        auto wb = Workbook::open(m_path);
        ASSERT_TRUE(wb);
        wb->sheet(0)->clearRange(1, 1, 1000, 21);
        QString error;
        ASSERT_TRUE(wb->save(&error)) << error.toStdString();
        const auto voci = test::vociZip(m_path);
        if (*c.resta) {
            EXPECT_EQ(voci.value(u"xl/calcChain.xml"_s), testa + c.resta);
            EXPECT_TRUE(voci.value(u"[Content_Types].xml"_s).contains("calcChain"));
        } else {
            EXPECT_FALSE(voci.contains(u"xl/calcChain.xml"_s));
            EXPECT_FALSE(voci.value(u"[Content_Types].xml"_s).contains("calcChain"));
            EXPECT_FALSE(voci.value(u"xl/_rels/workbook.xml.rels"_s).contains("calcChain"));
            EXPECT_TRUE(voci.value(u"xl/_rels/workbook.xml.rels"_s).contains("worksheets/sheet2.xml"));
        }
        EXPECT_TRUE(Workbook::open(m_path));
    }
}

} // namespace

// Backgrounds, font sizes and bold: each cell gets a format made from the
// one it had, the rest of that format and any formula kept; the styles part
// is the one more entry the save rewrites.
TEST_F(WorkbookTest, CellFormatsMadeFromTheCellsOwn)
{
    const auto prima = test::vociZip(m_path, true);
    const QColor grigio(192, 192, 192);
    {
        auto wb = Workbook::open(m_path);
        ASSERT_TRUE(wb);
        Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->bold(1, 1));
        EXPECT_EQ(s->fill(2, 10), QColor(Qt::yellow));
        EXPECT_FALSE(s->fill(5, 1).isValid());
        ASSERT_TRUE(s->setFill(5, 1, grigio));              // a cell that was not there
        ASSERT_TRUE(s->setFontSize(6, 2, 10));
        ASSERT_TRUE(s->setBold(6, 2, true));
        s->setText(6, 2, u"Tot. Scelta 1"_s);
        ASSERT_TRUE(s->setFill(2, 10, grigio));             // a figure with its number format
        ASSERT_TRUE(s->setFill(2, 14, grigio));             // a formula
        ASSERT_TRUE(s->setBold(1, 1, false));               // bold taken away
        ASSERT_TRUE(s->setFill(7, 3, QColor(128, 128, 128)));
        ASSERT_TRUE(s->setFill(7, 4, QColor(128, 128, 128)));
        QString error;
        ASSERT_TRUE(wb->save(&error)) << error.toStdString();
    }
    const auto dopo = test::vociZip(m_path, true);
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        if (it.key() == u"xl/worksheets/sheet1.xml"_s || it.key() == u"xl/styles.xml"_s)
            continue;
        EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
    }
    const auto testi = test::vociZip(m_path);
    EXPECT_TRUE(testi.value(u"xl/worksheets/sheet1.xml"_s).contains("J2*2")); // the formula stays

    auto wb = Workbook::open(m_path);
    ASSERT_TRUE(wb);
    Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fill(5, 1), grigio);
    EXPECT_FALSE(s->bold(5, 1));
    EXPECT_EQ(s->fontSize(6, 2), 10.0);
    EXPECT_TRUE(s->bold(6, 2));
    EXPECT_FALSE(s->fill(6, 2).isValid());
    EXPECT_EQ(s->value(6, 2), QVariant(u"Tot. Scelta 1"_s));
    EXPECT_EQ(s->fill(2, 10), grigio);
    EXPECT_EQ(s->value(2, 10), QVariant(1.5));
    EXPECT_EQ(s->fill(2, 14), grigio);
    EXPECT_FALSE(s->bold(1, 1));
    EXPECT_EQ(s->value(1, 1), QVariant(u"Vecchia intestazione"_s));
    EXPECT_EQ(s->fill(7, 3), QColor(128, 128, 128));
    EXPECT_EQ(s->fill(7, 4), QColor(128, 128, 128));
    // The figure kept its number format beside the new background.
    const QByteArray stili = testi.value(u"xl/styles.xml"_s);
    EXPECT_TRUE(stili.contains("#,##0.00"));
    EXPECT_TRUE(stili.contains("FFC0C0C0"));
}

namespace {

// The model's entries written again in the order given, each deflated.
void scriviInOrdine(const QString &path, const QMap<QString, QByteArray> &voci, const QStringList &ordine)
{
    QFile::remove(path);
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const QString &nome : ordine) {
        const QByteArray &dati = *voci.find(nome);
        zip_source_t *src = zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0);
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace

// The sheet a save rewrites at every place of the package: Excel writes
// it as the fifth entry, after the content types, the package's and the
// workbook's relationships and the workbook, so that the save keeps the
// entries before it as they are and libzip writes the new package over
// the one it read. Under the address sanitizer a buffer that libzip frees
// but does not own fails here.
TEST_F(WorkbookTest, SavesWhateverPlaceTheChangedSheetHas)
{
    const auto voci = test::vociZip(m_path);
    const QString foglio = u"xl/worksheets/sheet1.xml"_s;
    ASSERT_TRUE(voci.contains(foglio));
    // Excel's order with the sheet fifth, then the sheet moved through
    // every other place.
    QStringList excel{u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"xl/workbook.xml"_s,
                      u"xl/_rels/workbook.xml.rels"_s};
    for (const QString &n : excel)
        ASSERT_TRUE(voci.contains(n)) << n.toStdString();
    QStringList resto = voci.keys();
    for (const QString &n : std::as_const(excel))
        resto.removeAll(n);
    resto.removeAll(foglio);
    const QStringList senzaFoglio = excel + resto;
    const QString copia = m_dir.filePath(u"ordinato.xlsx"_s);
    for (qsizetype posto = 0; posto <= senzaFoglio.size(); ++posto) {
        SCOPED_TRACE(posto + 1);
        QStringList ordine = senzaFoglio;
        ordine.insert(posto, foglio);
        scriviInOrdine(copia, voci, ordine);
        {
            auto wb = Workbook::open(copia);
            ASSERT_TRUE(wb);
            wb->sheet(0)->setText(2, 3, u"riscritto"_s);
            QString error;
            ASSERT_TRUE(wb->save(&error)) << error.toStdString();
        }
        auto wb = Workbook::open(copia);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(0)->text(2, 3), u"riscritto"_s);
        EXPECT_EQ(wb->sheet(0)->value(1001, 1), QVariant(u"sotto il blocco"_s));
        EXPECT_EQ(wb->sheet(1)->value(2, 1), QVariant(3.25));
    }
}
