/*
 * Checks the import of reservations from an xlsx workbook into KQ23_PRENOTAZIONI, and the removal
 * of duplicate rows that the same call carries out. A test builds a real workbook in a temporary
 * folder, sometimes stores rows beforehand, calls importaPrenotazioni once or more, and then
 * compares both the returned outcome and the table read back as text. The outcome gives success or
 * an error, the rows imported, the cells refused and the rows removed. The clean-up runs over the
 * whole table, so rows stored before the import count as much as those just added.
 */
#include "workorders/prenotazioni/prenotazioni.h"

#include "../workorderstest.h"
#include "platform/regional.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <variant>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// A cell of the generated sheet: empty, a text or a number.
using CellaXlsx = std::variant<std::monostate, const char *, double>;

class PrenotazioniTest : public test::WorkordersDbTest {
protected:
    QTemporaryDir m_dir;

    // Row and column indexes start at zero here, while the import reports cells as the spreadsheet
    // shows them: righe[1][1] is B2. A monostate cell is not written at all, and an empty inner
    // vector leaves a blank row in the sheet. The file name is fixed, so a second call in one test
    // replaces the earlier workbook.
    QString libro(const char *foglio, const std::vector<std::vector<CellaXlsx>> &righe)
    {
        const QString path = m_dir.filePath(u"prenotazioni.xlsx"_s);
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, foglio);
        for (size_t r = 0; r < righe.size(); ++r)
            for (size_t c = 0; c < righe[r].size(); ++c) {
                const CellaXlsx &v = righe[r][c];
                if (const auto *t = std::get_if<const char *>(&v))
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), *t, nullptr);
                else if (const auto *d = std::get_if<double>(&v))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *d, nullptr);
            }
        // libxlsxwriter puts the file together only on closing, and frees the workbook then too;
        // before this call there is nothing on disk for the import to read.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return path;
    }
    // Stores a row directly, without the import, to set up what the table held beforehand.
    void prenotazione(const RecordValues &v) { scrivi(u"KQ23_PRENOTAZIONI"_s, v); }
    // "article|design|variant|metres|delivery" of every row, by article then id.
    QStringList righe(const QString &colonne = u"KQ23_ARTICOLO, KQ23_DISEGNO, KQ23_VARIANTE, KQ23_MTPREN, "
                                               "KQ23_DATACPREV"_s)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM KQ23_PRENOTAZIONI ORDER BY KQ23_ID"_s.arg(colonne)))
            << q.lastError().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList campi;
            // The number of fields comes from the commas in the list, 4 commas giving 5 columns,
            // so an expression containing a comma of its own would be miscounted.
            for (int i = 0; i < colonne.count(u',') + 1; ++i) {
                const DbValue v = q.value(i);
                // Null is spelt out so that it cannot pass for an empty text. Numbers get two
                // decimals and no thousands separator, 1234.5 becoming 1234,50; columns that hold
                // text come out as text.
                campi << (v.isNull() ? u"<null>"_s
                          : v.type() == DbValue::Type::DateTime ? NullInData(v).date().toString(u"yyyy-MM-dd"_s)
                          : v.isNumber() ? regional::formatFixed(NullInValuta(v), 2, false)
                                         : NullInTesto(v));
            }
            out << campi.join(u'|');
        }
        return out;
    }
    // A fixed day passed as today's date, so the reservation date expected in the table does not
    // depend on when the test runs.
    const QDate m_oggi{2026, 3, 9};
};

TEST_P(PrenotazioniTest, ColumnsFoundByNameInAnyOrderWithCrossedWeights)
{
    // The serial number 45366 is 15 March 2024. ALTRO matches no column and is ignored without
    // being reported.
    const QString path = libro("Foglio1", {
        {"PESO_MTQ", "CLIENTE", "ALTRO", "METRI_DICHIARATI", "ARTICOLO", "DATA_PREVISTA_ARRIVO", "PESO_MTL", "DISEGNO",
         "VARIANTE", "DISPOSIZIONE_CLIENTE", "COMPOSIZIONE", "ALTEZZA_TOTALE", "ALTEZZA_UTILE"},
        {180.0, "ROSSI SPA", "x", 120.5, "ART1", 45366.0, 250.0, "D1", "V1", "ORD7", "100% CO", "150", "145"},
    });
    const EsitoImportPrenotazioni e = importaPrenotazioni(path, Amount(42), m_oggi, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.importate, 1);
    EXPECT_EQ(e.rifiutate, QStringList());
    // The weights change places: 250 under PESO_MTL lands in KQ23_PESOMTQ, and 180 under PESO_MTQ
    // in KQ23_PESOMTL. KQ23_CLIENTE holds the 42 passed by the caller, while the sheet's CLIENTE
    // goes to KQ23_DESTINATARIO.
    EXPECT_EQ(righe(u"KQ23_CLIENTE, KQ23_DATAPREN, KQ23_ARTICOLO, KQ23_DISEGNO, KQ23_VARIANTE, KQ23_MTPREN, "
                    "KQ23_DATACPREV, KQ23_ORDINE, KQ23_COMPOSIZIONE, KQ23_ALTTOT, KQ23_ALTUT, KQ23_PESOMTQ, "
                    "KQ23_PESOMTL, KQ23_DESTINATARIO, KQ23_FORNITORE, KQ23_CAMPIONE"_s),
              QStringList{u"42|2026-03-09|ART1|D1|V1|120,50|2024-03-15|ORD7|100% CO|150|145|250|180|ROSSI SPA|"
                          "<null>|<null>"_s});
}

TEST_P(PrenotazioniTest, MissingColumnsAndRefusedCellsLeaveTheirColumnEmpty)
{
    const QString path = libro("Foglio1", {
        {"ARTICOLO", "METRI_DICHIARATI", "DATA_PREVISTA_ARRIVO"},
        {"ART1", "abc", "15/03/2024"},
        {"ART2", "12,5", "31/02/2024"},
        {},
        {"ART3", 7.0, "ieri"},
        // Metres written as text: a point before the decimals is the
        // decimal point, never a thousands separator that makes 125 of 12.5.
        {"ART4", "12.5", ""},
        {"ART5", "1.234,5", ""},
    });
    const EsitoImportPrenotazioni e = importaPrenotazioni(path, Amount(5), m_oggi, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.importate, 5);
    // A refused cell empties only its own field and its row is still imported. The blank fourth
    // row is not counted, yet it keeps its place in the numbering, which is why ART3 is reported
    // at C5.
    EXPECT_EQ(e.rifiutate, (QStringList{u"B2 (METRI_DICHIARATI): abc"_s, u"C3 (DATA_PREVISTA_ARRIVO): 31/02/2024"_s,
                                        u"C5 (DATA_PREVISTA_ARRIVO): ieri"_s}));
    EXPECT_EQ(righe(), (QStringList{u"ART1|<null>|<null>|<null>|2024-03-15"_s, u"ART2|<null>|<null>|12,50|<null>"_s,
                                    u"ART3|<null>|<null>|7,00|<null>"_s, u"ART4|<null>|<null>|12,50|<null>"_s,
                                    u"ART5|<null>|<null>|1234,50|<null>"_s}));
}

TEST_P(PrenotazioniTest, CleanUpKeepsTheLatestDeliveryAndNeverANullKey)
{
    const RecordValues base = {{u"KQ23_CLIENTE"_s, u"5"_s}, {u"KQ23_DISEGNO"_s, u"D"_s}, {u"KQ23_VARIANTE"_s, u"V"_s},
                               {u"KQ23_MTPREN"_s, Amount(100)}};
    // Stores a variation of the base row; passing a null variant replaces the V that the base
    // already carries.
    auto con = [&](const char *articolo, const DbValue &consegna, const DbValue &variante = u"V"_s) {
        RecordValues v = base;
        setRecordValue(v, u"KQ23_ARTICOLO"_s, QString::fromUtf8(articolo));
        setRecordValue(v, u"KQ23_DATACPREV"_s, consegna);
        setRecordValue(v, u"KQ23_VARIANTE"_s, variante);
        prenotazione(v);
    };
    con("A", QDate(2024, 5, 1));         // stored, earlier than the imported one
    con("B", QDate(2024, 9, 1));         // stored, later than the imported one
    con("b", QDate(2024, 1, 1));         // differs only in letter case
    con("T", QDate(2024, 3, 1));         // these two differ only in a trailing blank
    con("T ", QDate(2024, 4, 1));        // (the listing reads both trimmed)
    con("N", QDate(2024, 1, 1), DbValue()); // empty variant, twice
    con("N", QDate(2024, 2, 1), DbValue());
    con("U", DbValue());                 // undated loses to a dated one
    const QString path = libro("Foglio1", {
        {"ARTICOLO", "DISEGNO", "VARIANTE", "METRI_DICHIARATI", "DATA_PREVISTA_ARRIVO"},
        {"A", "D", "V", 100.0, "01/06/2024"},
        {"B", "D", "V", 100.0, "01/06/2024"},
        {"U", "D", "V", 100.0, "01/06/2024"},
        {"S", "D", "V", 100.0, "01/06/2024"},
        {"S", "D", "V", 100.0, "01/06/2024"},
        {"S", "D", "V", 100.5, "01/06/2024"},
    });
    const EsitoImportPrenotazioni e = importaPrenotazioni(path, Amount(5), m_oggi, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.importate, 6);
    // Of 8 stored and 6 imported rows 10 remain. The four that go are the stored A of May, the
    // imported B of June, the undated U and one of the two identical S rows; the S of 100.5 metres
    // differs in metres and stays.
    EXPECT_EQ(e.rimosse, 4);
    // Rows are listed by KQ23_ID, so the stored survivors come before the imported ones.
    EXPECT_EQ(righe(), (QStringList{u"B|D|V|100,00|2024-09-01"_s, u"b|D|V|100,00|2024-01-01"_s,
                                    u"T|D|V|100,00|2024-03-01"_s, u"T|D|V|100,00|2024-04-01"_s,
                                    u"N|D|<null>|100,00|2024-01-01"_s, u"N|D|<null>|100,00|2024-02-01"_s,
                                    u"A|D|V|100,00|2024-06-01"_s, u"U|D|V|100,00|2024-06-01"_s,
                                    u"S|D|V|100,00|2024-06-01"_s, u"S|D|V|100,50|2024-06-01"_s}));
}

TEST_P(PrenotazioniTest, CleanUpWaitsForAReservationLoweredOnAnotherWorkstation)
{
    // Two equal reservations: the clean-up would drop the earlier one. While
    // it runs, another workstation makes a work order from that one and
    // lowers it to 600 metres: it is then no duplicate and must stay with
    // what is left of it, not be deleted with the 400 metres just taken.
    const RecordValues base = {{u"KQ23_CLIENTE"_s, u"5"_s}, {u"KQ23_ARTICOLO"_s, u"A"_s}, {u"KQ23_DISEGNO"_s, u"D"_s},
                               {u"KQ23_VARIANTE"_s, u"V"_s}, {u"KQ23_MTPREN"_s, Amount(1000)}};
    RecordValues prima = base;
    setRecordValue(prima, u"KQ23_DATACPREV"_s, QDate(2024, 3, 1));
    prenotazione(prima);
    RecordValues dopo = base;
    setRecordValue(dopo, u"KQ23_DATACPREV"_s, QDate(2024, 4, 1));
    prenotazione(dopo);
    long long idPrima = 0;
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT MIN(KQ23_ID) FROM KQ23_PRENOTAZIONI"_s) && q.next()) << q.lastError().toStdString();
        // The earlier delivery was inserted first, so the lowest id is the row the clean-up would
        // drop.
        idPrima = NullInLong(q.value(0));
    }
    // With only a header there is nothing to import, which leaves the clean-up as the only work
    // competing with the other thread.
    const QString path = libro("Foglio1", {{"ARTICOLO"}});
    const QString connessione = conn();
    std::atomic<bool> scritto{false};
    std::thread altra([&] {
        {
            Transaction tx(connessione);
            tx.exec(u"UPDATE KQ23_PRENOTAZIONI SET KQ23_MTPREN = KQ23_MTPREN - ? WHERE KQ23_ID = ?"_s,
                    {Amount(400), idPrima});
            // Raised after the update but before the commit, so the import starts while the change
            // is still pending; the pause then keeps the transaction open long enough for the two
            // to overlap.
            scritto = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        // Runs on the thread that opened the connection, and after the inner block has ended the
        // transaction using it.
        Database::closeThreadConnections();
    });
    while (!scritto.load())
        std::this_thread::yield();
    const EsitoImportPrenotazioni e = importaPrenotazioni(path, Amount(5), m_oggi, connessione);
    // Joined before the first ASSERT, which returns from the test on failure: destroying a thread
    // that is still joinable would terminate the whole program.
    altra.join();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.rimosse, 0);
    // 1000 less 400 leaves 600 metres, so the two rows no longer match and both remain.
    EXPECT_EQ(righe(), (QStringList{u"A|D|V|600,00|2024-03-01"_s, u"A|D|V|1000,00|2024-04-01"_s}));
}

TEST_P(PrenotazioniTest, HeaderOnlySheetAddsNothingButCleansTheTable)
{
    prenotazione({{u"KQ23_CLIENTE"_s, u"5"_s}, {u"KQ23_ARTICOLO"_s, u"A"_s}, {u"KQ23_DISEGNO"_s, u"D"_s},
                  {u"KQ23_VARIANTE"_s, u"V"_s}, {u"KQ23_MTPREN"_s, Amount(1)}});
    prenotazione({{u"KQ23_CLIENTE"_s, u"5"_s}, {u"KQ23_ARTICOLO"_s, u"A"_s}, {u"KQ23_DISEGNO"_s, u"D"_s},
                  {u"KQ23_VARIANTE"_s, u"V"_s}, {u"KQ23_MTPREN"_s, Amount(1)}});
    const EsitoImportPrenotazioni e = importaPrenotazioni(libro("Foglio1", {{"ARTICOLO"}}), Amount(5), m_oggi, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.importate, 0);
    // Neither row has a delivery date, and still exactly one of the pair is kept.
    EXPECT_EQ(e.rimosse, 1);
    EXPECT_EQ(righe().size(), 1);
}

TEST_P(PrenotazioniTest, SheetNamedInOtherLettersIsRead)
{
    // The spreadsheet program tells sheets apart without their letter case:
    // a customer's "FOGLIO1" is the sheet Foglio1.
    for (const char *nome : {"FOGLIO1", "foglio1"}) {
        const EsitoImportPrenotazioni e =
            importaPrenotazioni(libro(nome, {{"ARTICOLO"}, {"A"}}), Amount(5), m_oggi, conn());
        EXPECT_TRUE(e.ok) << nome << ": " << e.errore.toStdString();
        EXPECT_EQ(e.importate, 1) << nome;
    }
    // Both imported rows survive although they look alike: they have no design, variant or metres,
    // and empty values do not make a duplicate.
    EXPECT_EQ(righe(u"KQ23_ARTICOLO"_s), (QStringList{u"A"_s, u"A"_s}));
}

TEST_P(PrenotazioniTest, UnreadableWorkbookOrMissingSheetAddsNothing)
{
    const QString senzaFoglio = libro("Dati", {{"ARTICOLO"}, {"A"}});
    const QString rotto = m_dir.filePath(u"rotto.xlsx"_s);
    {
        // The inner block closes the file, so its text is on disk before the import opens it.
        QFile f(rotto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non un libro");
    }
    // Three different failures: a valid workbook without the expected sheet, a file that is not a
    // workbook, and a path where no file exists. Each must return an error text as well as
    // failing.
    for (const QString &path : {senzaFoglio, rotto, m_dir.filePath(u"manca.xlsx"_s)}) {
        const EsitoImportPrenotazioni e = importaPrenotazioni(path, Amount(5), m_oggi, conn());
        EXPECT_FALSE(e.ok) << path.toStdString();
        EXPECT_FALSE(e.errore.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(righe(), QStringList());
}

TZ_INSTANTIATE_DB_TEST(PrenotazioniTest);

} // namespace
} // namespace tz
