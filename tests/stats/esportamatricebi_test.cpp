// The indicator matrix's exports: the ";" text file byte for byte, and the
// workbook written into a copy of the template, read back cell by cell.
#include "stats/esportamatricebi.h"
#include "stats/frmstatbi.h"

#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "support/modelloxlsx.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

QByteArray esportaLeggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three columns: a customer heading holding a ";", padded texts, accented
// letters and the euro sign (single bytes of the code page).
GrigliaMatriceBI esportaGrigliaPiccola()
{
    GrigliaMatriceBI g;
    g.impostaColonne(3);
    g.scrivi(0, 2, u"12-ROSSI; SPA"_s);
    g.scrivi(1, 1, u"  1.234,50"_s);
    g.scrivi(1, 2, u"è €"_s);
    g.scrivi(2, 1, u"0"_s);
    return g;
}

TEST(MatriceBITesto, GoldenBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"statistiche.csv"_s);
    QString errore;
    QStringList sostituzioni;
    ASSERT_TRUE(scriviTestoMatriceBI(esportaGrigliaPiccola(), path, &errore, &sostituzioni)) << errore.toStdString();
    // The heading's ";" written as a blank is said, with its row and column.
    ASSERT_EQ(sostituzioni.size(), 1) << qPrintable(sostituzioni.join(u'\n'));
    EXPECT_TRUE(sostituzioni[0].startsWith(u"riga 0: "_s)) << qPrintable(sostituzioni[0]);
    EXPECT_TRUE(sostituzioni[0].contains(u"colonna 3"_s)) << qPrintable(sostituzioni[0]);
    EXPECT_TRUE(sostituzioni[0].contains(u"12-ROSSI; SPA"_s)) << qPrintable(sostituzioni[0]);
    const QByteArray file = esportaLeggi(path);
    const QByteArray inizio = ";TOT;12-ROSSI  SPA;\r\n"
                              "VA EU CQ tessuto;  1.234,50;\xE8 \x80;\r\n"
                              "EU VA Teorico;0;;\r\n"
                              "% VA Teorico;;;\r\n"
                              "VA % CQ tessuto;;;\r\n"
                              "VA % CQ tessuto differenziato dalla media;;;\r\n"
                              ";;;\r\n"
                              "VENDITE EU extra CQ tessuto;;;\r\n";
    EXPECT_EQ(file.left(inizio.size()), inizio);
    EXPECT_TRUE(file.endsWith("ADESIVO difetto;;;\r\ncosto totale;;;\r\n% su ricavi CQ TESSUTO;;;\r\n;;;\r\n"));
    EXPECT_EQ(file.count("\r\n"), 86);
    EXPECT_EQ(file.count(';'), 86 * 3);
    EXPECT_EQ(file.count('\n'), 86);
}

TEST(MatriceBITesto, CharacterOutsideTheCodePageIsReported)
{
    GrigliaMatriceBI g;
    g.scrivi(0, 1, u"Łódź"_s);
    QTemporaryDir dir;
    QStringList sostituzioni;
    ASSERT_TRUE(scriviTestoMatriceBI(g, dir.filePath(u"x.csv"_s), nullptr, &sostituzioni));
    EXPECT_TRUE(esportaLeggi(dir.filePath(u"x.csv"_s)).startsWith(";?\xF3" "d?;\r\n"));
    EXPECT_FALSE(sostituzioni.isEmpty());
}

// Every text the file holds other than the grid shows it is said, cell by
// cell in the order of the file: a separator or a line break inside a
// cell is written as a blank (the fields after it stay in their places).
TEST(MatriceBITesto, ChangedTextsAreSaidCellByCell)
{
    const struct {
        const char *caso;
        const char16_t *testo;
        QByteArray riga; // the file's second line
        QStringList detti; // what each change says it changed
    } casi[] = {
        {"plain text", u"1.234,50", "VA EU CQ tessuto;;1.234,50;\r\n", {}},
        {"a separator", u"A;B", "VA EU CQ tessuto;;A B;\r\n", {u"riga 1: "_s, u"colonna 3"_s, u"\"A;B\""_s}},
        {"a line break", u"A\r\nB", "VA EU CQ tessuto;;A  B;\r\n", {u"riga 1: "_s, u"colonna 3"_s, u"a capo"_s}},
        {"a line feed alone", u"A\nB", "VA EU CQ tessuto;;A B;\r\n", {u"riga 1: "_s, u"colonna 3"_s, u"a capo"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        GrigliaMatriceBI g;
        g.impostaColonne(3);
        g.scrivi(1, 2, QString::fromUtf16(c.testo));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"x.csv"_s);
        QString errore;
        QStringList sostituzioni;
        ASSERT_TRUE(scriviTestoMatriceBI(g, path, &errore, &sostituzioni)) << qPrintable(errore);
        const QByteArray file = esportaLeggi(path);
        EXPECT_EQ(file.mid(file.indexOf("\r\n") + 2, c.riga.size()), c.riga);
        EXPECT_EQ(file.count("\r\n"), 86);
        if (c.detti.isEmpty()) {
            EXPECT_TRUE(sostituzioni.isEmpty()) << qPrintable(sostituzioni.join(u'\n'));
            continue;
        }
        ASSERT_EQ(sostituzioni.size(), 1) << qPrintable(sostituzioni.join(u'\n'));
        for (const QString &d : c.detti)
            EXPECT_TRUE(sostituzioni[0].contains(d)) << qPrintable(sostituzioni[0]) << " / " << qPrintable(d);
    }

    // Two changes in two rows, said in the order of the file; the form's
    // message lists them under "File creato".
    GrigliaMatriceBI g;
    g.impostaColonne(3);
    g.scrivi(0, 2, u"1005-ROSSI; SPA"_s);
    g.scrivi(2, 1, u"a\nb"_s);
    QTemporaryDir dir;
    ScriptedPromptService prompt;
    prompt.chooseFile(dir.filePath(u"statistiche.csv"_s));
    EXPECT_TRUE(esportaTestoMatriceBI(g));
    const QStringList righe = prompt.lastMessage().split(u'\n');
    ASSERT_EQ(righe.size(), 3) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(righe[0], u"File creato"_s);
    EXPECT_TRUE(righe[1].startsWith(u"riga 0: "_s)) << qPrintable(righe[1]);
    EXPECT_TRUE(righe[2].startsWith(u"riga 2: "_s)) << qPrintable(righe[2]);
}

TEST(MatriceBITesto, AFailedWriteLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"manca/statistiche.csv"_s);
    QString errore;
    EXPECT_FALSE(scriviTestoMatriceBI(esportaGrigliaPiccola(), path, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    ScriptedPromptService prompt;
    prompt.chooseFile(path);
    EXPECT_FALSE(esportaTestoMatriceBI(esportaGrigliaPiccola()));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"File non creato: "_s));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MatriceBITesto, DialogThenFileCreato)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"statistiche.csv"_s);
    {
        ScriptedPromptService prompt; // cancelled: nothing written, nothing said
        EXPECT_FALSE(esportaTestoMatriceBI(esportaGrigliaPiccola()));
        EXPECT_TRUE(prompt.messages().isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
    ScriptedPromptService prompt;
    prompt.chooseFile(path);
    EXPECT_TRUE(esportaTestoMatriceBI(esportaGrigliaPiccola()));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].kind, u"save"_s);
    EXPECT_TRUE(prompt.shown[0].title.isEmpty()); // the platform's own title
    EXPECT_TRUE(prompt.shown[0].dir.endsWith(u"statistiche.csv"_s)) << qPrintable(prompt.shown[0].dir);
    EXPECT_EQ(prompt.shown[0].filter, u"Excel (*.csv);;Tutti i file (*.*)"_s);
    // The heading's ";" written as a blank comes with it.
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"File creato\nriga 0: "_s)) << qPrintable(prompt.lastMessage());
    EXPECT_TRUE(esportaLeggi(path).startsWith(";TOT;"));
}

TEST(MatriceBILibro, RowChoices)
{
    EXPECT_EQ(righeLibroBI(RigheLibroBI::Tutte, 86).size(), 86);
    const QVector<int> a = righeLibroBI(RigheLibroBI::Semplificata, 86);
    ASSERT_EQ(a.size(), 25);
    EXPECT_EQ(a.indexOf(20), a.indexOf(30) + 1);
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 44);
    const QVector<int> b = righeLibroBI(RigheLibroBI::SemplificataOperatore, 86);
    EXPECT_EQ(b, (QVector<int>{0, 13, 14, 21, 28, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
    EXPECT_EQ(righeLibroBI(RigheLibroBI::Semplificata, 14).size(), 9); // rows the grid lacks are left out
}

TEST(MatriceBILibro, CellValuesAsTheItalianSpreadsheetTypesThem)
{
    const struct {
        QString testo;
        QVariant atteso;
    } casi[] = {
        {u"  1.234,50 "_s, 1234.5}, {u"-3"_s, -3.0},        {u"12,5"_s, 12.5},
        {u"0012"_s, 12.0},          {u"100"_s, 100.0},      {u""_s, QVariant()},
        {u"   "_s, QVariant()},     {u" TOT "_s, u"TOT"_s}, {u"12-ROSSI SPA"_s, u"12-ROSSI SPA"_s},
        {u"1,2,3"_s, u"1,2,3"_s},   {u"ART 1"_s, u"ART 1"_s},
    };
    for (const auto &c : casi) {
        const QVariant v = valoreCellaBI(c.testo);
        EXPECT_EQ(v.typeId(), c.atteso.typeId()) << c.testo.toStdString();
        EXPECT_EQ(v, c.atteso) << c.testo.toStdString();
    }
}

TEST(MatriceBILibro, XlsNamesBecomeXlsx)
{
    EXPECT_EQ(nomeLibroBI(u"/t/Export.xls"_s), u"/t/Export.xlsx"_s);
    EXPECT_EQ(nomeLibroBI(u"/t/Export.XLS"_s), u"/t/Export.XLSx"_s);
    EXPECT_EQ(nomeLibroBI(u"/t/Export.xlsx"_s), u"/t/Export.xlsx"_s);
    EXPECT_EQ(nomeLibroBI(u"/t/Export"_s), u"/t/Export"_s);
    EXPECT_EQ(nomeLibroBI(u"/t/Export.txt"_s), u"/t/Export.txt"_s);
}

class MatriceBILibroFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(u"prog"_s));
        setProgramFolder(m_dir.filePath(u"prog"_s));
        m_modello = m_dir.filePath(u"prog/MatriceBI.xlsx"_s);
        ASSERT_TRUE(test::scriviModelloXlsx(m_modello));
        m_bytesModello = esportaLeggi(m_modello);
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        impostaApriDocumento({});
    }

    // Ten columns: the totals, a white cell, a threshold colour, a cell of
    // colour 0, a system colour, and an uncoloured cell over the template's
    // yellow figures in column J.
    static GrigliaMatriceBI griglia()
    {
        GrigliaMatriceBI g;
        g.impostaColonne(10);
        g.scrivi(0, 2, u"1001-ROSSI; SPA"_s);
        g.scrivi(1, 1, u" 1.234,50 "_s);
        g.scrivi(1, 2, u" 12,5 "_s);
        g.colora(1, 2, 0xFFFFFF);
        g.scrivi(1, 3, u"ok"_s);
        g.colora(1, 3, 0x8080FF);
        g.colora(2, 2, 0);
        g.colora(2, 3, 0x80000005u);
        g.scrivi(13, 1, u"5.000"_s);
        g.scrivi(20, 1, u"300"_s);
        return g;
    }

    QTemporaryDir m_dir;
    QString m_modello;
    QByteArray m_bytesModello;
};

TEST_F(MatriceBILibroFile, WholeGridValuesTypesAndFills)
{
    const QString path = m_dir.filePath(u"Export.xlsx"_s);
    QString errore;
    ASSERT_TRUE(scriviLibroMatriceBI(griglia(), RigheLibroBI::Tutte, m_modello, path, &errore))
        << errore.toStdString();
    const auto libro = workbook::Workbook::open(path, &errore);
    ASSERT_TRUE(libro) << errore.toStdString();
    workbook::Sheet *s = libro->sheet(0);
    ASSERT_TRUE(s);
    const QColor grigio(128, 128, 128), chiaro(180, 180, 180);
    EXPECT_FALSE(s->value(1, 1).isValid()); // the empty top-left cell empties the template's
    EXPECT_EQ(s->fill(1, 1), grigio);
    EXPECT_EQ(s->value(1, 2), QVariant(u"TOT"_s));
    EXPECT_EQ(s->fill(1, 2), grigio); // the heading row wins over the totals column
    EXPECT_EQ(s->value(1, 3), QVariant(u"1001-ROSSI; SPA"_s));
    EXPECT_EQ(s->value(2, 1), QVariant(u"VA EU CQ tessuto"_s));
    EXPECT_EQ(s->fill(2, 1), grigio);
    EXPECT_EQ(s->value(2, 2).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(s->value(2, 2).toDouble(), 1234.5);
    EXPECT_EQ(s->fill(2, 2), chiaro);
    EXPECT_DOUBLE_EQ(s->value(2, 3).toDouble(), 12.5);
    EXPECT_EQ(s->fill(2, 3), QColor(255, 255, 255));
    EXPECT_EQ(s->value(2, 4), QVariant(u"ok"_s));
    EXPECT_EQ(s->fill(2, 4), QColor(0xFF, 0x80, 0x80));
    EXPECT_FALSE(s->fill(3, 3).isValid()); // colour 0: no fill written
    EXPECT_FALSE(s->fill(3, 4).isValid()); // system colour: no fill written
    EXPECT_EQ(s->fill(2, 10), QColor(0xFF, 0xFF, 0x00)); // uncoloured: the template's yellow stays
    EXPECT_FALSE(s->value(2, 10).isValid());              // and its old figure goes
    EXPECT_DOUBLE_EQ(s->value(14, 2).toDouble(), 5000.0);
    EXPECT_EQ(s->value(83, 1), QVariant(u"ADESIVO difetto"_s));
    EXPECT_EQ(s->fill(87, 1), QColor()); // below the grid: untouched
    EXPECT_EQ(s->value(1001, 1), QVariant(u"sotto il blocco"_s));
    EXPECT_EQ(s->value(1, 22), QVariant(u"fuori a destra"_s));
    // The other sheet and the template itself stay as they were.
    const auto voci = test::vociZip(path), vociModello = test::vociZip(m_modello);
    EXPECT_EQ(voci.value(u"xl/worksheets/sheet2.xml"_s), vociModello.value(u"xl/worksheets/sheet2.xml"_s));
    EXPECT_EQ(libro->sheetNames(), (QStringList{u"Dati"_s, u"Note"_s}));
    EXPECT_EQ(esportaLeggi(m_modello), m_bytesModello);
}

// A template that formats a whole column or row formats the cells the
// export writes there, as the spreadsheet gives a new cell its column's or
// row's format: a figure of column P is bold, one of row 60 green, and the
// grey of the heading row goes over column P's bold.
TEST_F(MatriceBILibroFile, CellsTakeTheirColumnsAndRowsFormat)
{
    ASSERT_TRUE(test::scriviModelloXlsx(m_modello, true));
    GrigliaMatriceBI g;
    g.impostaColonne(17);
    g.scrivi(0, 15, u"P"_s);
    g.scrivi(1, 15, u"7"_s);
    g.scrivi(1, 14, u"6"_s);
    g.scrivi(59, 5, u"9"_s);
    const QString path = m_dir.filePath(u"Formati.xlsx"_s);
    QString errore;
    ASSERT_TRUE(scriviLibroMatriceBI(g, RigheLibroBI::Tutte, m_modello, path, &errore)) << errore.toStdString();
    const auto libro = workbook::Workbook::open(path, &errore);
    ASSERT_TRUE(libro) << errore.toStdString();
    workbook::Sheet *s = libro->sheet(0);
    ASSERT_TRUE(s);
    const struct {
        int riga, colonna;
        double valore; // 0: a text or none
        bool grassetto;
        QColor fondo;
    } casi[] = {
        {2, 16, 7, true, QColor()},
        {2, 15, 6, false, QColor()},
        {1, 16, 0, true, QColor(128, 128, 128)},
        {60, 6, 9, false, QColor(0, 128, 0)},
        {60, 1, 0, false, QColor(128, 128, 128)},
    };
    for (const auto &c : casi) {
        if (c.valore != 0) {
            EXPECT_DOUBLE_EQ(s->value(c.riga, c.colonna).toDouble(), c.valore) << c.riga << "," << c.colonna;
        }
        EXPECT_EQ(s->bold(c.riga, c.colonna), c.grassetto) << c.riga << "," << c.colonna;
        EXPECT_EQ(s->fill(c.riga, c.colonna), c.fondo) << c.riga << "," << c.colonna;
    }
}

TEST_F(MatriceBILibroFile, ShortMatrices)
{
    const QString path = m_dir.filePath(u"Sempli.xlsx"_s);
    ASSERT_TRUE(scriviLibroMatriceBI(griglia(), RigheLibroBI::Semplificata, m_modello, path, nullptr));
    auto libro = workbook::Workbook::open(path);
    workbook::Sheet *s = libro->sheet(0);
    EXPECT_EQ(s->value(1, 2), QVariant(u"TOT"_s));
    EXPECT_FALSE(s->value(2, 1).isValid()); // grid row 6, an empty spacing row
    EXPECT_EQ(s->fill(2, 1), QColor(128, 128, 128));
    EXPECT_EQ(s->value(9, 1), QVariant(u"MT.CONTROLLATI"_s));
    EXPECT_DOUBLE_EQ(s->value(9, 2).toDouble(), 5000.0);
    EXPECT_EQ(s->value(18, 1), QVariant(u"MT/gg lav."_s));
    EXPECT_EQ(s->value(19, 1), QVariant(u"minuti globali"_s));
    EXPECT_DOUBLE_EQ(s->value(19, 2).toDouble(), 300.0);
    EXPECT_EQ(s->value(25, 1), QVariant(u"% su ricavi CQ TESSUTO"_s));
    EXPECT_EQ(s->value(26, 1), QVariant(u"vecchio"_s)); // rows below keep the template's

    ASSERT_TRUE(scriviLibroMatriceBI(griglia(), RigheLibroBI::SemplificataOperatore, m_modello, path, nullptr));
    libro = workbook::Workbook::open(path);
    s = libro->sheet(0);
    EXPECT_EQ(s->value(2, 1), QVariant(u"MT.CONTROLLATI"_s));
    EXPECT_EQ(s->value(4, 1), QVariant(u"minuti pagati"_s));
    EXPECT_EQ(s->value(15, 1), QVariant(u"% su ricavi CQ TESSUTO"_s));
    EXPECT_EQ(s->value(16, 1), QVariant(u"vecchio"_s));
}

TEST_F(MatriceBILibroFile, DialogQuestionAndOpening)
{
    QStringList aperti;
    impostaApriDocumento([&aperti](const QString &p) { aperti << p; });
    ScriptedPromptService prompt;
    prompt.chooseFile(m_dir.filePath(u"Export.xls"_s));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    const QString scritto = m_dir.filePath(u"Export.xlsx"_s);
    EXPECT_TRUE(QFile::exists(scritto));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u"Export.xls"_s)));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].kind, u"save"_s);
    EXPECT_TRUE(prompt.shown[0].title.isEmpty()); // the platform's own title
    EXPECT_TRUE(prompt.shown[0].dir.endsWith(u"Export.xlsx"_s)) << qPrintable(prompt.shown[0].dir);
    EXPECT_EQ(prompt.shown[0].filter, u"Formato Excel XLSX (*.xlsx);;Formato testo (*.txt)"_s);
    EXPECT_EQ(prompt.shown[1].title, u"APRE DOCUMENTO"_s);
    EXPECT_EQ(prompt.shown[1].buttons, Buttons::YesNo);
    EXPECT_EQ(prompt.shown[1].icon, Icon::None); // a plain question, no question mark
    EXPECT_EQ(prompt.shown[1].text,
              u"Si desidera aprire il documento salvato ? \r("_s + QDir::toNativeSeparators(scritto) + u")"_s);
    EXPECT_EQ(aperti, QStringList{QDir::toNativeSeparators(scritto)});

    // The changed name exists now: asked, and "No" leaves it alone.
    const QByteArray prima = esportaLeggi(scritto);
    prompt.chooseFile(m_dir.filePath(u"Export.xls"_s));
    prompt.answer(Answer::No);
    EXPECT_FALSE(esportaLibroMatriceBI(GrigliaMatriceBI(), RigheLibroBI::Tutte));
    EXPECT_TRUE(prompt.lastMessage().contains(u"esiste già"_s));
    EXPECT_EQ(esportaLeggi(scritto), prima);

    // "No" to opening opens nothing.
    prompt.chooseFile(m_dir.filePath(u"Altro.xlsx"_s));
    prompt.answer(Answer::No);
    EXPECT_TRUE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    EXPECT_EQ(aperti.size(), 1);
    // The same name again: a fresh copy of the template, nothing of the old workbook.
    prompt.chooseFile(m_dir.filePath(u"Altro.xlsx"_s));
    prompt.answer(Answer::No);
    EXPECT_TRUE(esportaLibroMatriceBI(GrigliaMatriceBI(), RigheLibroBI::Tutte));
    {
        const auto libro = workbook::Workbook::open(m_dir.filePath(u"Altro.xlsx"_s));
        ASSERT_TRUE(libro);
        EXPECT_FALSE(libro->sheet(0)->value(1, 3).isValid()); // the old heading
        EXPECT_FALSE(libro->sheet(0)->value(2, 3).isValid()); // the old figure
        EXPECT_EQ(libro->sheet(0)->fill(2, 4), QColor()) << "the old threshold colour";
    }

    // A name without extension, or of the text type, is used as typed: the
    // file is the workbook all the same.
    for (const QString &nome : {u"SenzaEstensione"_s, u"Testo.txt"_s}) {
        const QString percorso = m_dir.filePath(nome);
        prompt.chooseFile(percorso);
        prompt.answer(Answer::No);
        EXPECT_TRUE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte)) << qPrintable(nome);
        const auto libro = workbook::Workbook::open(percorso);
        ASSERT_TRUE(libro) << qPrintable(nome);
        EXPECT_EQ(libro->sheet(0)->value(1, 2), QVariant(u"TOT"_s)) << qPrintable(nome);
    }
}

// A text holding characters a workbook cannot carry (a name pasted with a
// line break of a word processor, \v) is written without them, and the
// export says so, cell by cell, before it asks to open the document.
TEST_F(MatriceBILibroFile, CharactersLeftOutAreSaid)
{
    GrigliaMatriceBI g;
    g.impostaColonne(4);
    g.scrivi(0, 2, u"12-ROSSI\vSPA"_s);
    g.scrivi(0, 3, u"15-BIANCHI\u0001"_s);
    g.scrivi(1, 2, u"a\tcapo\r\nqui"_s); // tab and line ends a cell holds
    ScriptedPromptService prompt;
    const QString path = m_dir.filePath(u"Caratteri.xlsx"_s);
    prompt.chooseFile(path);
    prompt.answer(Answer::Ok);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaLibroMatriceBI(g, RigheLibroBI::Tutte));
    ASSERT_EQ(prompt.shown.size(), 3);
    EXPECT_EQ(prompt.shown[1].text, u"Documento salvato. Nel foglio:\n"
                                    "cella C1: caratteri di controllo tolti, scritto \"12-ROSSISPA\"\n"
                                    "cella D1: caratteri di controllo tolti, scritto \"15-BIANCHI\""_s);
    EXPECT_EQ(prompt.shown[1].title, u"QAX - Esporta in Excel"_s);
    EXPECT_EQ(prompt.shown[2].title, u"APRE DOCUMENTO"_s);
    const auto libro = workbook::Workbook::open(path);
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->sheet(0)->value(1, 3), QVariant(u"12-ROSSISPA"_s));
    EXPECT_EQ(libro->sheet(0)->value(2, 3), QVariant(u"a\tcapo\r\nqui"_s));
}

TEST_F(MatriceBILibroFile, RefusalsAndFailures)
{
    ScriptedPromptService prompt;
    // Cancelled: nothing written; the whole grid says nothing, the short
    // matrices tell the cancel in the failure box.
    EXPECT_FALSE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    EXPECT_TRUE(prompt.messages().isEmpty());
    for (const RigheLibroBI scelta : {RigheLibroBI::Semplificata, RigheLibroBI::SemplificataOperatore}) {
        prompt.shown.clear();
        EXPECT_FALSE(esportaLibroMatriceBI(griglia(), scelta));
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Attenzione! Verificate le operazioni effettuate. \r(ListXls:È stato scelto Annulla.)"_s);
        EXPECT_EQ(prompt.shown.last().title, u"QAX - Esporta in Excel"_s);
        EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    }
    EXPECT_TRUE(QDir(m_dir.path()).entryList({u"*.xlsx"_s}, QDir::Files).isEmpty());

    // The template's own path is refused.
    prompt.chooseFile(m_modello);
    EXPECT_FALSE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    EXPECT_TRUE(prompt.lastMessage().contains(u"non può essere sovrascritto"_s));
    EXPECT_EQ(esportaLeggi(m_modello), m_bytesModello);

    // A path that cannot be written: the failure box, no file.
    const QString manca = m_dir.filePath(u"manca/Export.xlsx"_s);
    prompt.chooseFile(manca);
    EXPECT_FALSE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Attenzione! Verificate le operazioni effettuate. \r(ListXls:"_s));
    EXPECT_EQ(prompt.shown.last().title, u"QAX - Esporta in Excel"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_FALSE(QFile::exists(manca));

    // A missing template: the failure box after the name is asked, with the
    // reason inside; no file written, an old file of that name kept.
    QFile::remove(m_modello);
    const int mostrati = int(prompt.shown.size());
    prompt.chooseFile(m_dir.filePath(u"Nuovo.xlsx"_s));
    EXPECT_FALSE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    ASSERT_EQ(prompt.shown.size(), mostrati + 2);
    EXPECT_EQ(prompt.shown.at(mostrati).kind, u"save"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione! Verificate le operazioni effettuate. \r(ListXls:modello "
                                    "MatriceBI.xlsx non trovato nella cartella del programma)"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u"Nuovo.xlsx"_s)));
    const QString vecchio = m_dir.filePath(u"Vecchio.xlsx"_s);
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("prima") == 5);
    f.close();
    prompt.chooseFile(vecchio);
    EXPECT_FALSE(esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte));
    EXPECT_EQ(esportaLeggi(vecchio), QByteArray("prima"));
}

// The template is looked up in the program folder without regard to case:
// a workbook saved there under its name in another case would be taken for
// the template by the next export, which would then carry this matrix's
// cells under its own. Such a name is refused like the template's own; the
// same name in another folder is an export like any other.
TEST_F(MatriceBILibroFile, TemplateNameInAnyCaseRefused)
{
    const struct {
        const char *modello; // the template's name in the program folder
        const char *scelto;  // the path chosen, from the test folder
        const char *scritto; // the workbook written, nullptr: refused
    } casi[] = {
        {"MatriceBI.xlsx", "prog/MatriceBI.xlsx", nullptr},
        {"MatriceBI.xlsx", "prog/MATRICEBI.xlsx", nullptr},
        {"matricebi.xlsx", "prog/MatriceBI.xlsx", nullptr},
        {"matricebi.xlsx", "prog/MatriceBI.xls", nullptr},
        {"MatriceBI.xlsx", "MATRICEBI.xlsx", "MATRICEBI.xlsx"},
        {"MatriceBI.xlsx", "prog/MatriceBI2.xlsx", "prog/MatriceBI2.xlsx"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scelto);
        for (const QString &f : QDir(m_dir.filePath(u"prog"_s)).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(u"prog/"_s + f));
        QFile::remove(m_dir.filePath(u"MATRICEBI.xlsx"_s));
        const QString modello = m_dir.filePath(u"prog/"_s + QString::fromLatin1(c.modello));
        ASSERT_TRUE(test::scriviModelloXlsx(modello));
        const QByteArray bytes = esportaLeggi(modello);
        ScriptedPromptService prompt;
        prompt.chooseFile(m_dir.filePath(QString::fromLatin1(c.scelto)));
        prompt.answer(Answer::No);
        const bool scritto = esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte);
        EXPECT_EQ(scritto, c.scritto != nullptr);
        QStringList inProg = QDir(m_dir.filePath(u"prog"_s)).entryList(QDir::Files);
        if (c.scritto) {
            EXPECT_TRUE(QFile::exists(m_dir.filePath(QString::fromLatin1(c.scritto))));
            inProg.removeAll(QFileInfo(QString::fromLatin1(c.scritto)).fileName());
        } else {
            EXPECT_TRUE(prompt.lastMessage().contains(u"non può essere sovrascritto"_s)) << qPrintable(prompt.lastMessage());
        }
        // The template alone stands under its name, as it was.
        EXPECT_EQ(inProg, QStringList{QString::fromLatin1(c.modello)});
        EXPECT_EQ(esportaLeggi(modello), bytes);
        EXPECT_EQ(modelloMatriceBI(), modello);
    }
}

TEST_F(MatriceBILibroFile, FormButtonsBeforeAnyCalculation)
{
    FrmStatBI f;
    EXPECT_TRUE(f.cmdXLS->isHidden());
    EXPECT_EQ(f.cmdSempli->text(), u"semplificata"_s);
    ScriptedPromptService prompt;
    const QString path = m_dir.filePath(u"Form.xlsx"_s);
    prompt.chooseFile(path);
    prompt.answer(Answer::No);
    f.cmdXlsNew_Click();
    auto libro = workbook::Workbook::open(path);
    ASSERT_TRUE(libro);
    workbook::Sheet *s = libro->sheet(0);
    EXPECT_EQ(s->fill(86, 1), QColor(128, 128, 128)); // 86 rows of two columns
    // Walked cell by cell: the grid is left on the last cell written.
    EXPECT_EQ(f.GrigliaBI->currentRow(), 85);
    EXPECT_EQ(f.GrigliaBI->currentColumn(), 1);
    EXPECT_EQ(s->value(83, 1), QVariant(u"ADESIVO difetto"_s));
    EXPECT_EQ(s->fill(86, 2), QColor(180, 180, 180));
    EXPECT_FALSE(s->fill(86, 3).isValid());

    f.OpTipoStat[2]->setChecked(true); // "Operatore": the operator statistic's rows
    prompt.chooseFile(path);
    prompt.answer(Answer::No);
    f.cmdSempli_Click();
    libro = workbook::Workbook::open(path);
    s = libro->sheet(0);
    EXPECT_EQ(s->value(4, 1), QVariant(u"minuti pagati"_s));
    // The short matrix ends on its last row written, "% su ricavi CQ TESSUTO".
    EXPECT_EQ(f.GrigliaBI->currentRow(), 44);
    EXPECT_EQ(f.GrigliaBI->currentColumn(), 1);
    EXPECT_EQ(s->value(16, 1), QVariant(u"vecchio"_s));
}

} // namespace
