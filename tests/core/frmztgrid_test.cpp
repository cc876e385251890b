// The grid dialog: its exports and the guarded deletion.
#include "core/coreschema.h"
#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/sqlzt.h"
#include "platform/cp1252.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tz {
using namespace Qt::StringLiterals;
namespace {

// Checks a data grid window at two levels. Plain functions that turn cells into export lines and
// that read a table name out of a query run on literal input, with no database. The window itself
// runs on a test database: the fixture fills KQ05_PROVE, carica runs a query into the grid, real
// mouse clicks start the commands, and a ScriptedPromptService both supplies the answers and
// records what was shown. Answers must therefore be queued before the click that uses them, and
// results are read from the written files, the table's row count or the recorded prompts.
TEST(GrigliaExport, LinesOfTheTwoFiles)
{
    const QStringList cap = {QStringLiteral("Codice"), QStringLiteral("Descrizione")};
    EXPECT_EQ(rigaCsvIntestazione(cap), QStringLiteral("\"Codice\" ;\"Descrizione\" ;"));
    // "Codice" with its quotes, a blank and a semicolon is 10 characters, "Descrizione" likewise
    // 15, so 25 in all. The blank before the semicolon belongs to the heading line; data cells
    // have none.
    EXPECT_EQ(rigaCsvIntestazione(cap).size(), 25);

    // One cell as read, then its form in the spreadsheet file and in the document. For the
    // spreadsheet the cell is trimmed, and a semicolon, a CR and an LF become one blank each, so
    // "b\r\nc" gives two blanks. Text that a spreadsheet would take for a formula gets a leading
    // apostrophe, and inner quotes are doubled. The document keeps blanks and line breaks and
    // escapes markup characters.
    struct Case {
        const char *cella, *csv, *doc;
    } cases[] = {
        {"  a;b\r\nc  ", "\"a b  c\"", "  a;b\r\nc  "},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "=HYPERLINK(&quot;x&quot;)"},
        {"+1+2", "\"'+1+2\"", "+1+2"},
        {"-2+3", "\"'-2+3\"", "-2+3"},
        {"@SUM(A1)", "\"'@SUM(A1)\"", "@SUM(A1)"},
        {"-12,5", "-12,5", "-12,5"}, // a number stays a number
        {"\"=1+1\"", "\"'\"\"=1+1\"\"\"", "&quot;=1+1&quot;"}, // its own quotes hide nothing
        {"<b>A&B</b>", "\"<b>A&B</b>\"", "&lt;b&gt;A&amp;B&lt;/b&gt;"},
        {"O'Neil", "\"O'Neil\"", "O&#39;Neil"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cella);
        EXPECT_EQ(cellaCsv(QString::fromLatin1(c.cella)), QString::fromLatin1(c.csv));
        // The line closes a TR it does not open: the export writes the opening tag at the end of
        // the line before, as the whole file expected further down shows.
        EXPECT_EQ(rigaDocDati({QString::fromLatin1(c.cella)}),
                  QStringLiteral("<TD>") + QString::fromLatin1(c.doc) + QStringLiteral("</TD></TR>"));
    }
    // A cell with no text gives a bare semicolon, without the pair of quotes that text gets.
    EXPECT_EQ(rigaCsvDati({QStringLiteral(" x "), QString()}), QStringLiteral("\"x\";;"));
    // Headings are trimmed in the document too, unlike the data cells above, which keep their
    // outer blanks.
    EXPECT_EQ(rigaDocIntestazione({QStringLiteral(" A ")}), QStringLiteral("<TD>A</TD></TR>"));
    // Characters the code page lacks: references in the document, "?" in the spreadsheet file.
    EXPECT_EQ(bytesRiga(QStringLiteral("è€ж"), FormatoEsportazione::Doc), QByteArray("\xE8\x80&#1078;\r\n"));
    // In code page 1252 "è" is E8 and "€" is 80, so both files hold them as single bytes; "ж"
    // (U+0436, decimal 1078) has no byte there. The line end is added in this step.
    EXPECT_EQ(bytesRiga(QStringLiteral("è€ж"), FormatoEsportazione::Csv), QByteArray("\xE8\x80?\r\n"));
}

TEST(GrigliaExport, OnlyPlainSingleTableQueriesShowTheirRowsOneForOne)
{
    // A null tabella means the query must be refused. Otherwise qualificatore is the alias if the
    // query gives one, with or without AS, and the table's own name if not. In the third query the
    // FROM and the comma belong to the subquery and must not count as a second table.
    struct Case {
        const char *query, *tabella, *qualificatore;
    } cases[] = {
        {"SELECT * FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = 2024", "KQ16_BROGLIACCIO", "KQ16_BROGLIACCIO"},
        {"select a, b from t x order by a", "t", "x"},
        {"SELECT t.a FROM t AS q WHERE a IN (SELECT a FROM u, v)", "t", "q"},
        {"SELECT DISTINCT a FROM t", nullptr, nullptr},
        {"SELECT COUNT(*) FROM t", nullptr, nullptr},
        {"SELECT a FROM t GROUP BY a", nullptr, nullptr},
        {"SELECT a FROM t JOIN u ON t.a = u.a", nullptr, nullptr},
        {"SELECT a FROM t, u", nullptr, nullptr},
        {"SELECT a FROM (SELECT a FROM t) x", nullptr, nullptr},
        {"SELECT a FROM s.t", nullptr, nullptr},
        {"SELECT a FROM t UNION SELECT a FROM u", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const auto t = tabellaDiRighe(QString::fromLatin1(c.query));
        if (!c.tabella) {
            EXPECT_FALSE(t.has_value());
            continue;
        }
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->tabella, QString::fromLatin1(c.tabella));
        EXPECT_EQ(t->qualificatore, QString::fromLatin1(c.qualificatore));
    }
}

// Fixture giving every grid test a fresh start on KQ05_PROVE. The base SetUp runs first because
// the steps after it use the test database.
class GrigliaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        createSchema();
        // EseguiSql, ContaRecord and the window are given no connection by the tests; they find
        // the database through this global.
        globals().StringaConnessione = conn();
    }
    // The assertion leaves this helper, not the test that called it: a failed insert is reported,
    // but the test runs on.
    void riga(const QString &stato, const QString &note)
    {
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_STATO, KQ05_ESITO) VALUES (?, ?)"),
                              {stato, note}));
    }
    // Counts by KQ05_ESITO alone, so rows with the same note are counted together. The deletion
    // test relies on this to see three twins become two.
    int righe(const QString &note)
    {
        return ContaRecord(QStringLiteral("SELECT * FROM KQ05_PROVE WHERE KQ05_ESITO = ?"), {note});
    }
};

// Runs both exports on the same two rows, one holding markup for the document and one a formula
// with a semicolon for the spreadsheet file, then the cancelled save and the failed write.
TEST_P(GrigliaTest, ExportsWriteEveryRowEscaped)
{
    riga("A", "<script>x</script>");
    riga("B", "=1+1; ");
    ScriptedPromptService prompts;
    frmZTgrid f;
    f.carica(QStringLiteral("Prove"), QStringLiteral("SELECT KQ05_STATO AS Stato, KQ05_ESITO AS Esito FROM KQ05_PROVE "
                                                     "ORDER BY KQ05_STATO"));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Prove"));
    EXPECT_EQ(f.captionDati(), QStringLiteral("2"));

    const QString doc = m_folder->file(QStringLiteral("Export.doc"));
    prompts.chooseFile(doc);
    // Second answer of the export: the path goes to the save dialog, this No to the question
    // whether to open the file.
    prompts.answer(Answer::No);
    QTest::mouseClick(f.cmdEsportaDOC, Qt::LeftButton);
    EXPECT_EQ(cp1252::decode(m_folder->read(QStringLiteral("Export.doc"))),
              QStringLiteral("<HTML><TABLE><TR>\r\n<TD>Stato</TD><TD>Esito</TD></TR>\r\n"
                             "<TR>\r\n<TD>A</TD><TD>&lt;script&gt;x&lt;/script&gt;</TD></TR>\r\n"
                             "<TR>\r\n<TD>B</TD><TD>=1+1; </TD></TR>\r\n</TABLE></HTML>\r\n"));
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("APRE DOCUMENTO"));
    EXPECT_EQ(prompts.shown.last().icon, Icon::None); // a plain Yes / No box
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Si desidera aprire il documento salvato ? \r(")));

    QString aperto;
    // Stands in for the opening of the document, so the test learns the path and no program is
    // started.
    impostaApriDocumento([&](const QString &p) { aperto = p; });
    prompts.chooseFile(m_folder->file(QStringLiteral("Export.csv")));
    prompts.answer(Answer::Yes);
    QTest::mouseClick(f.cmdEsportaXLS, Qt::LeftButton);
    // Taken out again before the test ends, because the function holds a reference to the local
    // aperto.
    impostaApriDocumento({});
    EXPECT_TRUE(aperto.endsWith(QStringLiteral("Export.csv")));
    // The second cell shows the order of the steps: "=1+1; " is trimmed to "=1+1;", and then the
    // semicolon becomes a blank, which stays at the end. Trimming last would lose it.
    EXPECT_EQ(m_folder->read(QStringLiteral("Export.csv")),
              QByteArray("\"Stato\" ;\"Esito\" ;\r\n\"A\";\"<script>x</script>\";\r\n\"B\";\"'=1+1 \";\r\n"));

    // Cancelling the save dialog writes nothing and says nothing.
    const qsizetype mostrati = prompts.shown.size();
    // The file of the export before must go first, or its presence would hide whether the
    // cancelled one wrote anything.
    ASSERT_TRUE(QFile::remove(m_folder->file(QStringLiteral("Export.csv"))));
    QTest::mouseClick(f.cmdEsportaXLS, Qt::LeftButton);
    EXPECT_TRUE(QDir(m_folder->path()).entryList({QStringLiteral("Export.csv")}, QDir::Files).isEmpty());
    // The one new entry is the save dialog itself, which is recorded like any message; no path was
    // queued for it, which counts as cancelling.
    EXPECT_EQ(prompts.shown.size(), mostrati + 1);
    EXPECT_EQ(prompts.shown.last().kind, QStringLiteral("save"));

    // Each save dialog: no title of its own, the export's name and filter.
    QList<ScriptedPromptService::Shown> salvataggi;
    for (const auto &s : prompts.shown)
        if (s.kind == u"save")
            salvataggi << s;
    // In order: the document, the spreadsheet file, and the cancelled save, which is recorded too.
    const struct {
        const char *nome, *filtro;
    } attesi[] = {
        {"Export.doc", "Formato Word DOC (.doc) (*.doc);;Formato testo (*.txt)"},
        {"Export.csv", "Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"},
        {"Export.csv", "Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"},
    };
    ASSERT_EQ(salvataggi.size(), std::size(attesi));
    for (size_t i = 0; i < std::size(attesi); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(salvataggi[i].title, QString());
        EXPECT_TRUE(salvataggi[i].dir.endsWith(QLatin1String(attesi[i].nome))) << salvataggi[i].dir.toStdString();
        EXPECT_EQ(salvataggi[i].filter, QLatin1String(attesi[i].filtro));
    }

    // A file that cannot be written.
    prompts.chooseFile(m_folder->file(QStringLiteral("manca/Export.csv")));
    // The folder "manca" does not exist, so the path is accepted by the dialog and the failure
    // comes when the file is opened for writing.
    QTest::mouseClick(f.cmdEsportaXLS, Qt::LeftButton);
    EXPECT_TRUE(prompts.lastMessage().startsWith(
        QStringLiteral("Attenzione! Verificate le operazioni effettuate. \r(ListXls:")));
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Esporta in Excel"));
    EXPECT_EQ(prompts.shown.last().icon, Icon::Critical);
}

TEST_P(GrigliaTest, NoRowsNothingToExport)
{
    ScriptedPromptService prompts;
    frmZTgrid f;
    f.carica(QStringLiteral("Vuota"), QStringLiteral("SELECT * FROM KQ05_PROVE"));
    EXPECT_EQ(f.captionDati(), QStringLiteral("0"));
    f.esporta(FormatoEsportazione::Doc);
    f.esporta(FormatoEsportazione::Csv);
    // Two entries for two exports: save dialogs would be counted here as well, so this also proves
    // that none opened.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.messages(), QStringList(2, QStringLiteral("Nessun dato da esportare.")));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Esporta in Word/WorldWideWeb"));
    EXPECT_EQ(prompts.shown[1].title, QStringLiteral("Esporta in Excel"));
}

// A query the database rejects is no list without rows: the user is told,
// and the row count shows no 0.
TEST_P(GrigliaTest, AQueryThatFailsIsSaidNotCountedAsNoRows)
{
    // Must exist before carica, which gives its message while loading.
    ScriptedPromptService prompts;
    frmZTgrid f;
    f.carica(QStringLiteral("Elenco"), QStringLiteral("SELECT * FROM KQ99_NESSUNA"));
    EXPECT_EQ(f.captionDati(), QString());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Lettura dei dati non riuscita: l'elenco non è disponibile."));
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Elenco"));
    // Nor is it a list with nothing to export: the exports say the same,
    // and no save dialog opens.
    for (const FormatoEsportazione formato : {FormatoEsportazione::Doc, FormatoEsportazione::Csv}) {
        f.esporta(formato);
        EXPECT_EQ(prompts.lastMessage(), kElencoNonDisponibile);
    }
    // One message from loading and one from each of the two exports; a save dialog would make it
    // more.
    EXPECT_EQ(prompts.shown.size(), 3);
}

// The three twins are equal in every column shown, so a deletion by the shown values would take
// them all. The count must fall by exactly one.
TEST_P(GrigliaTest, DeletingRemovesTheOneRowShownNotItsTwins)
{
    riga("A", "gemella");
    riga("A", "gemella");
    riga("A", "gemella");
    riga("B", "altra");
    ScriptedPromptService prompts;
    frmZTgrid f;
    // The last argument asks for the delete button; the window opened further down without it has
    // none.
    f.carica(QStringLiteral("Prove"),
             QStringLiteral("SELECT KQ05_STATO, KQ05_ESITO FROM KQ05_PROVE ORDER BY KQ05_STATO"), true);
    f.show();
    EXPECT_TRUE(f.cmdDEL->isVisible());
    EXPECT_EQ(f.modello()->columnCount(), 2); // the row identity is not shown
    f.DataGrid1->setCurrentIndex(f.modello()->index(1, 0));

    // No to the second question keeps the row.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No);
    QTest::mouseClick(f.cmdDEL, Qt::LeftButton);
    EXPECT_EQ(righe(QStringLiteral("gemella")), 3);
    EXPECT_EQ(prompts.messages(),
              (QStringList{QStringLiteral("Sei sicuro di voler eliminare il recordo corrente?"),
                           QStringLiteral("L'operazione non sarà in alcun modo reversibile. Procedo con "
                                          "l'eliminazione?")}));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Attenzione!!!"));

    // No answers are queued this time, and the row goes: with an empty queue both questions count
    // as confirmed.
    QTest::mouseClick(f.cmdDEL, Qt::LeftButton);
    EXPECT_EQ(righe(QStringLiteral("gemella")), 2);
    EXPECT_EQ(righe(QStringLiteral("altra")), 1);
    EXPECT_EQ(f.captionDati(), QStringLiteral("3"));

    // A query whose rows are not rows of one table: nothing is deleted.
    frmZTgrid g;
    g.carica(QStringLiteral("Gruppi"), QStringLiteral("SELECT KQ05_ESITO, COUNT(*) AS N FROM KQ05_PROVE "
                                                      "GROUP BY KQ05_ESITO"), true);
    g.show();
    const qsizetype prima = prompts.shown.size();
    QTest::mouseClick(g.cmdDEL, Qt::LeftButton);
    // One entry, the warning: the refusal comes before either of the two confirmation questions.
    EXPECT_EQ(prompts.shown.size(), prima + 1);
    EXPECT_EQ(prompts.shown.last().icon, Icon::Warning);
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ05_PROVE")), 3);

    // Without the caller asking, there is no delete button.
    frmZTgrid h;
    h.carica(QStringLiteral("Prove"), QStringLiteral("SELECT * FROM KQ05_PROVE"));
    h.show();
    EXPECT_FALSE(h.cmdDEL->isVisible());
    QTest::mouseClick(h.cmdMenuBar[3], Qt::LeftButton);
    EXPECT_FALSE(h.isVisible());
}

// The row shown is the row deleted: one that another workstation changed, or
// deleted and replaced, since the grid read it stays, and the user is told.
TEST_P(GrigliaTest, ARowChangedMeanwhileIsNotDeleted)
{
    struct Caso {
        const char *nome;
        // Statements run after the grid has read its rows, in the order given. In both cases
        // KQ05_STATO is still 'B' afterwards, so among the shown columns KQ05_ESITO alone tells
        // the new row from the one displayed.
        QStringList altraPostazione;
        const char *rimasta; // the row the other workstation left, which must stay
    };
    const Caso casi[] = {
        {"changed", {u"UPDATE KQ05_PROVE SET KQ05_ESITO = 'cambiata' WHERE KQ05_STATO = 'B'"_s}, "cambiata"},
        {"deleted and replaced",
         {u"DELETE FROM KQ05_PROVE WHERE KQ05_STATO = 'B'"_s,
          u"INSERT INTO KQ05_PROVE (KQ05_STATO, KQ05_ESITO) VALUES ('B', 'nuova')"_s},
         "nuova"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, or the rows left by the case before would upset
        // the counts and the row positions.
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ05_PROVE"_s));
        riga(u"A"_s, u"prima"_s);
        riga(u"B"_s, u"mostrata"_s);
        ScriptedPromptService prompts;
        frmZTgrid f;
        f.carica(u"Prove"_s, u"SELECT KQ05_STATO, KQ05_ESITO FROM KQ05_PROVE ORDER BY KQ05_STATO"_s, true);
        f.show();
        f.DataGrid1->setCurrentIndex(f.modello()->index(1, 0));
        for (const QString &sql : c.altraPostazione)
            ASSERT_TRUE(EseguiSql(sql));
        // Both questions are confirmed, so it is the check of the row, and not a refusal by the
        // user, that keeps it.
        prompts.answer(Answer::Yes);
        prompts.answer(Answer::Yes);
        QTest::mouseClick(f.cmdDEL, Qt::LeftButton);
        EXPECT_EQ(righe(QString::fromLatin1(c.rimasta)), 1);
        EXPECT_EQ(righe(u"prima"_s), 1);
        EXPECT_TRUE(prompts.lastMessage().startsWith(u"La riga corrente non è stata eliminata"_s))
            << prompts.lastMessage().toStdString();
    }
}

TEST_P(GrigliaTest, TheGridFollowsTheWindowsSize)
{
    frmZTgrid f;
    f.carica(QStringLiteral("Prove"), QStringLiteral("SELECT * FROM KQ05_PROVE"));
    f.show();
    // Window (client area) to grid, in pixels: 270 and 1155 twips less than
    // the window with its frame; never smaller than the window's least size.
    const struct {
        // At 15 twips to the pixel, 270 and 1155 twips are 18 and 77 pixels. The frame takes 12
        // and 27 of these (180 by 405 twips), which leaves 6 and 50 from the client area. The last
        // case asks for 100 by 100 and gets the least size, 567 by 399, hence a grid of 561 by
        // 349.
        int w, h, grigliaW, grigliaH;
    } casi[] = {
        {900, 600, 900 - 6, 600 - 50},
        {1200, 800, 1200 - 6, 800 - 50},
        {100, 100, 567 - 6, 399 - 50},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.w);
        f.resize(c.w, c.h);
        // Lets pending resize events arrive before the grid is measured.
        QApplication::processEvents();
        EXPECT_EQ(f.DataGrid1->size(), QSize(c.grigliaW, c.grigliaH));
    }
}

TEST_P(GrigliaTest, OpensCentredOnTheFormThatAsks)
{
    // Larger than the dialog, its centre away from the screen's.
    QWidget chiamante;
    chiamante.setGeometry(0, 0, 760, 500);
    chiamante.show();
    chiamante.activateWindow();
    // Apri is passed no parent; the test expects the active window to become it, so the caller
    // must really be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chiamante));
    // The assertion leaves only this lambda, so the callers test the pointer again before closing
    // the window. Two pixels of distance are allowed for the rounding of centres.
    const auto sopraIlChiamante = [&chiamante](QWidget *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &chiamante);
        EXPECT_LE((w->frameGeometry().center() - chiamante.frameGeometry().center()).manhattanLength(), 2);
    };
    // Modal: looked at while it is open, then closed.
    QTimer::singleShot(0, [&] {
        // Runs inside the event loop of the modal window, since Apri does not return before it
        // closes. Without the close below, the test would hang.
        QWidget *w = QApplication::activeModalWidget();
        sopraIlChiamante(w);
        if (w)
            w->close();
    });
    frmZTgrid::Apri(QStringLiteral("Prove"), QStringLiteral("SELECT * FROM KQ05_PROVE"), QStringLiteral("ESCLUSIVO"));
    // Without blocking: the window stays open over its caller.
    chiamante.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chiamante));
    frmZTgrid::Apri(QStringLiteral("Prove"), QStringLiteral("SELECT * FROM KQ05_PROVE"),
                    QStringLiteral("NON ESCLUSIVO"));
    frmZTgrid *aperta = nullptr;
    // The window is looked for among the visible top-level ones, because this call to Apri leaves
    // it open and the test gets no pointer to it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *g = qobject_cast<frmZTgrid *>(w); g && g->isVisible())
            aperta = g;
    sopraIlChiamante(aperta);
    if (aperta)
        aperta->close();
}

// The TEST_P cases above run only through this instantiation; the plain TEST cases do not need it.
TZ_INSTANTIATE_DB_TEST(GrigliaTest);

} // namespace
} // namespace tz
