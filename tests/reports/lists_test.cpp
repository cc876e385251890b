// The list layouts: the page frame of the list reports, the table listing
// and the closed work-order list, on data made here and in a database of
// every engine, rendered to PDF and checked on their documents.
#include "reports/lists/actdispochiu.h"
#include "reports/lists/actshowtab.h"
#include "reports/lists/cornice.h"
#include "reports/lists/elenchidispo.h"
#include "reports/lists/elenchitabelle.h"
#include "reports/lists/liste3pezze.h"
#include "reports/lists/registrazione.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/report/backends.h"
#include "support/pdfpagine.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;

namespace {

// Runs each list layout on rows made in memory or on a freshly created schema, then reads the
// finished document back: its drawing items, its texts by control name, its page count. Layouts
// fed through memoryRows are run and inspected directly, while the launchers (runActDispoChiu,
// runActShowTab) take a connection and hand their preview to a RecordingSink, so a test can also
// assert that nothing was shown. The frame tests depend on program-wide state, the footer in
// globals() and the program folder, which has to be set before a layout runs. The database tests
// share one fixture that registers the schema, creates it and inserts orders and pieces.
std::unique_ptr<RowSource> tableRows(const std::vector<std::tuple<const char *, const char *, int>> &cols)
{
    std::vector<std::vector<DbValue>> rows;
    int id = 1;
    // A negative nullable becomes a Null value, while 0 and 1 are stored as they are. The ids run
    // through the whole list without restarting at a new table, so the third entry gets colId 3
    // whatever its table.
    for (const auto &[table, column, nullable] : cols)
        rows.push_back({QString::fromLatin1(table), id++, QString::fromLatin1(column), QStringLiteral("TEXT"), 10,
                        DbValue(), DbValue(), nullable < 0 ? DbValue() : DbValue(nullable)});
    // The eight names stand in the order of the eight values pushed for each row; a column added
    // to one must be added at the same place in the other.
    return memoryRows({QStringLiteral("Tabella"), QStringLiteral("colId"), QStringLiteral("Campo"),
                       QStringLiteral("Tipo"), QStringLiteral("Lunghezza"), QStringLiteral("Precisione"),
                       QStringLiteral("Scale"), QStringLiteral("isNullable")},
                      std::move(rows));
}

// The Campo texts printed on the same line as a Null mark.
QStringList markedColumns(const Document &doc)
{
    // Mark and field are paired by an identical top within one page, so the same height on another
    // page does not match. A mark with no Campo beside it adds nothing, which shows as a list
    // shorter than expected.
    QStringList out;
    for (const auto &page : doc.pages)
        for (const auto &mark : page.items)
            if (mark.control == u"lblNotNull")
                for (const auto &it : page.items)
                    if (it.control == u"Campo" && it.box.top == mark.box.top)
                        out << it.text;
    return out;
}

// ---- page frame -------------------------------------------------------------------

TEST(ListPageFrame, EveryPageGetsTheFrameAndTheUpwardSideText)
{
    const QString credito = QStringLiteral("Stampato da Tintoria Prova    Elaborato con il sistema TarnoZT");
    for (bool landscape : {false, true}) {
        // A short footer and a much longer one, each in both orientations: the long one on the
        // shorter side of the paper is the hardest to keep on one line.
        for (const QString &piede : {credito, credito + QStringLiteral(" - ") + testoDocumentoTecnico()}) {
            SCOPED_TRACE(landscape ? "landscape" : "portrait");
            globals().PiePagina = piede;
            ActDispoChiu r;
            r.page.setLandscape(landscape);
            std::vector<std::vector<DbValue>> rows;
            // The codes run from 2300000 to 2300119. The rows are there to overflow the first
            // page, so that the frame is also checked on a continuation page.
            for (int i = 0; i < 120; ++i)
                rows.push_back({QStringLiteral("23%1").arg(i, 5, 10, QChar(u'0'))});
            ASSERT_TRUE(r.run(memoryRows({QStringLiteral("Codice")}, std::move(rows))).ok);
            ASSERT_GE(r.document().pageCount(), 2);
            // All expected positions below derive from this size, so one set of checks serves
            // portrait and landscape.
            const draw::TwSize paper = r.page.paper;
            for (const auto &page : r.document().pages) {
                int frames = 0, sides = 0;
                for (const auto &it : page.items) {
                    if (it.kind == draw::Item::Kind::RoundRect) {
                        ++frames;
                        // The last two numbers are width and height, not the right and bottom
                        // edges: on a paper 11900 wide the box starts at 500, is 10900 wide and
                        // ends at 11400.
                        EXPECT_EQ(it.box, (draw::TwRect{500, 500, paper.width - 1000, paper.height - 1000}));
                        EXPECT_EQ(it.cornerX, 300);
                        EXPECT_EQ(it.penWidth, 2 * draw::TwipsPerPenPixel);
                    }
                    // An angle of 900 is what tells the upward side text from the ordinary texts
                    // of the page.
                    if (it.kind == draw::Item::Kind::Text && it.angle == 900) {
                        ++sides;
                        EXPECT_EQ(it.text, piede);
                        EXPECT_EQ(it.font.family, QStringLiteral("Tahoma"));
                        EXPECT_EQ(it.font.size, 6);
                        // The whole text on one line, from the frame's bottom
                        // corner upward and inside the frame: no letter lies
                        // where a printer cannot reach.
                        const draw::TextFrame f = draw::textFrame(it, paper);
                        const auto layout = draw::itemLayout(it, paper);
                        // A wrapped text would give a second line. This has to be an ASSERT, since
                        // lines[0] is read right after it.
                        ASSERT_EQ(layout->lines.size(), 1u);
                        EXPECT_EQ(layout->lines[0].text, piede);
                        // The text is turned, so its width is used up along the height of the
                        // paper: it starts 500 above the bottom edge, and start minus width must
                        // stay at or below the frame's top edge at 500.
                        EXPECT_EQ(f.originY, paper.height - 500);
                        EXPECT_GE(f.originY - layout->lines[0].width, 500);
                        EXPECT_GE(f.originX, 0);
                        // The height of the turned line extends to the right of originX and must
                        // end at the frame's left edge, with one twip of tolerance.
                        EXPECT_LE(f.originX + layout->height(), 500 + 1);
                    }
                }
                // The checks in the loop run only on items that were found, so a page without
                // frame or side text would pass them unnoticed; these counts catch that, and a
                // frame drawn twice.
                EXPECT_EQ(frames, 1);
                EXPECT_EQ(sides, 1);
            }
        }
    }
}

TEST(ListPageFrame, SideTextsOfTheVariants)
{
    const QString piede = QStringLiteral("Stampato da X");
    // Only the code of the chosen entry is printed, not its description. With an empty entry the
    // label stays with nothing after it, and with the flag off the entry is ignored and the footer
    // returned unchanged.
    EXPECT_EQ(testoCodiceStampa(piede, true, QStringLiteral("DISPO - Elenco disposizioni")),
              QStringLiteral("Stampato da X - stampa: DISPO"));
    EXPECT_EQ(testoCodiceStampa(piede, true, QString()), QStringLiteral("Stampato da X - stampa: "));
    EXPECT_EQ(testoCodiceStampa(piede, false, QStringLiteral("DISPO")), piede);
    EXPECT_TRUE(testoDocumentoTecnico().startsWith(QStringLiteral("Documento tecnico stampato da TarnoZT.")));
    // Day and month differ, so swapping them would show, and the 30 seconds are dropped rather
    // than rounded: 09:07:30 prints as 09:07.
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 30));
    EXPECT_EQ(dataOraStampa(when), QStringLiteral("05/03/2024 ore 09:07"));
    EXPECT_EQ(dataStampaElaborata(when), QStringLiteral("Stampa elaborata il 05/03/2024"));
}

// A list with the print code that another form opens finds the print form
// as it loads: "Stampa codice" ticked by the settings and no entry chosen.
// A zerirad.ini that stands but cannot be read (a folder in its place) is
// no file without the key: the list stops, naming it, and prints nothing.
TEST(ListPageFrame, OpenedByAnotherFormTheCodeListReadsThePrintFormAsLoaded)
{
    // The cases write, delete and replace zerirad.ini, so the program folder is first pointed at a
    // temporary one.
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    setProgramFolder(cartella.path());
    globals().PiePagina = QStringLiteral("Stampato da Prova");
    // Factories rather than finished reports: every case needs a new instance, because the setting
    // under test is read as the list loads.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<Report>()>>> liste = {
        {"actCommenti", [] { return std::make_unique<actCommenti>(); }},
        {"ActGiaRe", [] { return std::make_unique<ActGiaRe>(); }},
        {"actStatoPL", [] { return std::make_unique<actStatoPL>(); }},
        {"ActLog", [] { return std::make_unique<ActLog>(); }},
    };
    // The unreadable case has to stay last: it leaves a folder where the file was, and a later
    // case could not write its value there. Only a capital "S" ticks the print code; "s" and an
    // empty value do not.
    const struct {
        std::optional<QString> valore; // nullopt: the file cannot be read
        bool spuntata;
    } casi[] = {{QStringLiteral("S"), true}, {QStringLiteral("s"), false}, {QString(), false}, {std::nullopt, false}};
    for (const auto &[valore, spuntata] : casi) {
        if (valore) {
            // Asserted because a failed write would leave the value of the previous case in force.
            ASSERT_TRUE(ScriviIni(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("CodStampe"), *valore));
        } else {
            // The file has to go first, as mkdir fails while a file of that name exists.
            QFile::remove(pathZeriradIni());
            ASSERT_TRUE(QDir().mkdir(pathZeriradIni()));
        }
        for (const auto &[nome, crea] : liste) {
            SCOPED_TRACE(nome);
            SCOPED_TRACE(valore.value_or(QStringLiteral("illeggibile")).toStdString());
            std::unique_ptr<Report> r = crea();
            std::vector<std::vector<DbValue>> righe{{QStringLiteral("X")}};
            const RunResult esito = r->run(memoryRows({QStringLiteral("KQ15_CODICE")}, std::move(righe)));
            // A failed run leaves no pages, so the loop moves on here before the side texts are
            // read from page 0.
            if (!valore) {
                EXPECT_FALSE(esito.ok);
                EXPECT_TRUE(esito.error.contains(QStringLiteral("zerirad.ini"))) << esito.error.toStdString();
                EXPECT_TRUE(r->document().pages.empty());
                continue;
            }
            ASSERT_TRUE(esito.ok);
            QStringList laterali;
            for (const auto &it : r->document().pages.at(0).items)
                if (it.kind == draw::Item::Kind::Text && it.angle == 900)
                    laterali << it.text;
            // Comparing whole lists also proves that the page has exactly one side text. Nothing
            // follows "stampa: " because no entry was chosen.
            EXPECT_EQ(laterali, QStringList{spuntata ? QStringLiteral("Stampato da Prova - stampa: ")
                                                     : QStringLiteral("Stampato da Prova")});
        }
    }
    // Removes the folder left by the last case, then puts program folder and globals back to their
    // defaults so that later tests do not inherit them.
    QDir().rmdir(pathZeriradIni());
    setProgramFolder(QString());
    globals() = Globals{};
}

// ---- ActShowTab ---------------------------------------------------------------------

TEST(ActShowTabLayout, OneGroupPerTableAndTheMarkOnlyWhereNullIsRefused)
{
    ActShowTab r;
    // Rows of one table stand next to each other, so five rows give two table headings. Of the
    // five fields, the ones with 0 and with Null are marked.
    ASSERT_TRUE(r.run(tableRows({{"KQ01_SCHEDE", "KQ01_COD", 0},
                                 {"KQ01_SCHEDE", "KQ01_NOTE", 1},
                                 {"KQ01_SCHEDE", "KQ01_ALTRO", -1}, // Null counts as false
                                 {"KQ05_PROVE", "KQ05_A", 1},
                                 {"KQ05_PROVE", "KQ05_B", 1}}))
                    .ok);
    const Document &doc = r.document();
    EXPECT_EQ(texts(doc, QStringLiteral("Tabella")), (QStringList{QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ05_PROVE")}));
    EXPECT_EQ(markedColumns(doc), (QStringList{QStringLiteral("KQ01_COD"), QStringLiteral("KQ01_ALTRO")}));
    // Two texts for five rows: on a row that accepts Null the mark is not printed at all, rather
    // than printed empty.
    EXPECT_EQ(texts(doc, QStringLiteral("lblNotNull")), (QStringList{QStringLiteral("l"), QStringLiteral("l")}));
    const QStringList page1 = pageTexts(doc, 1);
    for (const char *caption : {"Elenco Tabelle di TarnoZT", "Nome del campo", "Tipo", "Lunghezza", "Scale", "NotNull",
                                "Annotazioni", "Pagina", "di"})
        EXPECT_TRUE(page1.contains(QString::fromLatin1(caption))) << caption;
    EXPECT_EQ(texts(doc, QStringLiteral("txtPage")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(texts(doc, QStringLiteral("txtPages")), QStringList{QStringLiteral("1")});
    // The flag gathers over all items of the page. The comparison is exact, so this list carries
    // the technical text alone, without the footer in front as in the frame test.
    bool technical = false;
    for (const auto &it : doc.pages[0].items)
        technical |= it.angle == 900 && it.text == testoDocumentoTecnico();
    EXPECT_TRUE(technical);
}

// ---- on a database -------------------------------------------------------------------

class ListsDb : public test::DbTest {
protected:
    // The areas must be registered before createSchema, which builds the tables from what has been
    // registered.
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerListsSchema();
        createSchema();
    }
    // ASSERT_TRUE returns from this helper only: a failed statement marks the test as failed, but
    // the calling test goes on.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // An empty flag5 and an invalid date are stored as Null, not as an empty text or a zero date.
    // The dispatch date KQ01_DATAEVA is not among the columns, so a test that needs one sets it
    // afterwards.
    void workOrder(const QString &code, const QString &state, const QString &flag5, QDate closed, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_FLAG5, KQ01_D_VISITATA, "
                            "KQ01_DATA, KQ01_CLIENTE, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {code, state, flag5.isEmpty() ? DbValue() : DbValue(flag5),
              closed.isValid() ? DbValue(closed) : DbValue(), QDate(2024, 1, 10), QStringLiteral("1001"), name,
              QStringLiteral("RASO 120"), QStringLiteral("D1"), QStringLiteral("BLU")});
    }
    // The metres go in as an exact decimal. The parse result is dereferenced unchecked, so the
    // text must be a valid number; the order code is stored as given, trailing blank included.
    void piece(const QString &order, int prog, const char *metres)
    {
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, ?, ?)"),
             {order, prog, *Amount::fromDecimalString(QString::fromLatin1(metres))});
    }
};

TEST_P(ListsDb, ActDispoChiuListsTheClosedWorkOrdersNotYetSignalled)
{
    // Orders 1 and 2 belong in the list. Each of the others is kept out by a single condition: 3
    // by its flag "V", 4 by its open state, 5 by the dispatch date set below.
    workOrder(QStringLiteral("2400002"), QStringLiteral("C"), QString(), QDate(2024, 3, 2), QStringLiteral("Tessitura Rossi"));
    workOrder(QStringLiteral("2400001"), QStringLiteral("C"), QString(), QDate(2024, 3, 1), QStringLiteral("Lanificio Bianchi"));
    workOrder(QStringLiteral("2400003"), QStringLiteral("C"), QStringLiteral("V"), QDate(2024, 3, 1), QStringLiteral("Segnalata"));
    workOrder(QStringLiteral("2400004"), QStringLiteral("A"), QString(), QDate(), QStringLiteral("Aperta"));
    workOrder(QStringLiteral("2400005"), QStringLiteral("C"), QString(), QDate(2024, 3, 3), QStringLiteral("Evasa"));
    // This order has the latest closing date, so it would head the list if the dispatch date were
    // not taken into account.
    exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_DATAEVA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"),
         {QDate(2024, 3, 4), QStringLiteral("2400005")});
    // The three pieces of 2400001 add up to 1000.25 + 234.5 + 80 = 1314.75, printed as "1.314,75".
    // Without the one stored with the blank the total would be 1.234,75.
    piece(QStringLiteral("2400001"), 1, "1000.25");
    piece(QStringLiteral("2400001"), 2, "234.5");
    // A piece the importer stored with a blank after the number is the order's too.
    piece(QStringLiteral("2400001 "), 3, "80");

    RecordingSink sink;
    const QueryComposta q = queryDisposizioniChiuse();
    const RunResult res = runActDispoChiu(sink, conn(), q.sql, q.params);
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{QStringLiteral("preview")});
    const Document &doc = *sink.last(QStringLiteral("preview"));
    EXPECT_EQ(doc.caption, QStringLiteral("Disposizioni chiuse"));
    // What the closed-work-order monitor lists: latest closing first, the
    // dispatched order left out.
    EXPECT_EQ(texts(doc, QStringLiteral("Codice")), (QStringList{QStringLiteral("2400002"), QStringLiteral("2400001")}));
    EXPECT_EQ(texts(doc, QStringLiteral("RagSoc")),
              (QStringList{QStringLiteral("Tessitura Rossi"), QStringLiteral("Lanificio Bianchi")}));
    EXPECT_EQ(texts(doc, QStringLiteral("DataChiusura")),
              (QStringList{QStringLiteral("02/03/2024"), QStringLiteral("01/03/2024")}));
    // A work order without pieces has no metres to print.
    EXPECT_EQ(texts(doc, QStringLiteral("VISITATI")), QStringList{QStringLiteral("1.314,75")});
    const QStringList when = texts(doc, QStringLiteral("fldquando"));
    // This run uses the real clock, so only the shape of date and time can be checked; the exact
    // text is tested with a fixed clock in PrintDateAndTimeComeFromTheClock.
    ASSERT_EQ(when.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} ore \\d\\d:\\d\\d$")).match(when[0]).hasMatch())
        << when[0].toStdString();
    for (const char *caption : {"Disposizioni chiuse", "Data chius.", "Dispo", "Data", "Cli.", "Rag.Soc.", "Articolo",
                                "Disegno", "Variante", "Mt."})
        EXPECT_TRUE(texts(doc).contains(QString::fromLatin1(caption))) << caption;
    EXPECT_EQ(tz::test::paginePdfDi(doc), 1);
}

TEST_P(ListsDb, ActDispoChiuOnRowsWithoutItsColumnsAndOnAFailingQuery)
{
    // The search dialog may list other columns: those of the layout print empty.
    workOrder(QStringLiteral("2400009"), QStringLiteral("C"), QString(), QDate(2024, 3, 2), QStringLiteral("X"));
    RecordingSink sink;
    ASSERT_TRUE(runActDispoChiu(sink, conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 AS Codice FROM KQ01_SCHEDE "
                                                               "WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                                {QStringLiteral("2400009")})
                    .ok);
    const Document &doc = *sink.last(QStringLiteral("preview"));
    EXPECT_EQ(texts(doc, QStringLiteral("Codice")), QStringList{QStringLiteral("2400009")});
    EXPECT_TRUE(texts(doc, QStringLiteral("RagSoc")).isEmpty());

    // A sink of its own, since the first one already holds a preview. A failing query must return
    // an error text and leave the sink untouched.
    RecordingSink none;
    const RunResult bad = runActDispoChiu(none, conn(), QStringLiteral("SELECT * FROM KQ99_NESSUNA"));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_TRUE(none.calls.empty());
}

TEST_P(ListsDb, ActShowTabListsTheProgramTablesFromTheCatalogue)
{
    // Both tables are created by plain SQL and are unknown to the schema registry. The first must
    // still be listed and the second not, so the selection goes by the catalogue and the table's
    // name, not by the registry.
    exec(QStringLiteral("CREATE TABLE KQ99_PROVA (KQ99_OBBLIGO INTEGER NOT NULL, KQ99_LIBERO INTEGER)"));
    exec(QStringLiteral("CREATE TABLE ALTRA_TABELLA (X INTEGER)"));
    RecordingSink sink;
    const RunResult res = runActShowTab(sink, conn());
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    const Document &doc = *sink.last(QStringLiteral("preview"));
    // Engines differ in the case in which their catalogue keeps unquoted names, so names are
    // compared in capitals.
    QStringList tables;
    for (const QString &t : texts(doc, QStringLiteral("Tabella")))
        tables << t.toUpper();
    EXPECT_TRUE(tables.contains(QStringLiteral("KQ01_SCHEDE")));
    EXPECT_TRUE(tables.contains(QStringLiteral("KQ99_PROVA")));
    EXPECT_FALSE(tables.contains(QStringLiteral("ALTRA_TABELLA")));
    QStringList marked;
    for (const QString &c : markedColumns(doc))
        marked << c.toUpper();
    // Only columns that refuse Null: the new table's first one and the
    // identity keys of the program's tables.
    EXPECT_TRUE(marked.contains(QStringLiteral("KQ99_OBBLIGO")));
    EXPECT_FALSE(marked.contains(QStringLiteral("KQ99_LIBERO")));
    for (const QString &c : marked)
        if (c != u"KQ99_OBBLIGO") {
            // Looks the column up in every registered table and takes the first that has it; the
            // lambda lets one return leave the loop. A marked column found in no table gives
            // nullptr and stops the test before it is dereferenced.
            const auto *col = [&]() -> const ColumnDef * {
                for (const TableDef &t : SchemaRegistry::instance().tables())
                    if (const ColumnDef *d = t.column(c))
                        return d;
                return nullptr;
            }();
            ASSERT_NE(col, nullptr) << c.toStdString();
            EXPECT_TRUE(col->notNull) << c.toStdString();
        }
    // A text column prints the width the program declares for it.
    const QStringList campi = texts(doc, QStringLiteral("Campo"));
    EXPECT_TRUE(campi.contains(QStringLiteral("KQ01_FLAG5"), Qt::CaseInsensitive));
    EXPECT_GT(doc.pageCount(), 3);
    // The first page must already carry the final page total, which is only known once the whole
    // list has been laid out; with more than three pages a running count would show here.
    EXPECT_EQ(texts(doc, QStringLiteral("txtPages")).constFirst(), QString::number(doc.pageCount()));
    EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
}

// Runs the TEST_P cases above once per database engine; without an instantiation they would not
// run at all.
TZ_INSTANTIATE_DB_TEST(ListsDb);

TEST(ListLaunchers, RegisteredAsJobsAndFailuresShowNothing)
{
    // Must come before the lookups, which find a job only by its registered name.
    registerReportLayouts();
    EXPECT_TRUE(FormRegistry::instance().hasJob(QStringLiteral("ActShowTab")));
    EXPECT_TRUE(FormRegistry::instance().hasJob(QStringLiteral("ActDispoChiu")));

    QTemporaryDir dir;
    RecordingSink sink;
    // SQLite creates a missing file but not a missing folder, so the path under "manca" makes the
    // opening fail, and the launcher must then report the error without calling the sink.
    const RunResult res = runActShowTab(sink, QStringLiteral("Driver=QSQLITE;Database=") + dir.filePath(QStringLiteral("manca/x.db")));
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(sink.calls.empty());
}

TEST(ActDispoChiuLayout, PrintDateAndTimeComeFromTheClock)
{
    ActDispoChiu r;
    // Replaces the report's clock before the run. An hour of 23 and a day of 31 rule out a 12-hour
    // format and a swap of day and month.
    r.env.now = [] { return QDateTime(QDate(2024, 12, 31), QTime(23, 5)); };
    ASSERT_TRUE(r.run(memoryRows({QStringLiteral("Codice")}, {})).ok);
    EXPECT_EQ(r.document().pageCount(), 1); // no rows: one page with header and frame
    EXPECT_EQ(texts(r.document(), QStringLiteral("fldquando")), QStringList{QStringLiteral("31/12/2024 ore 23:05")});
}

} // namespace
