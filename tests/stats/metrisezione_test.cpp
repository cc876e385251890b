// Metres inspected per VAT section on both engines: the sums, the period on
// either date, the customer text, the detail, the ";" file and the form.
#include "stats/metrisezione.h"
#include "stats/statanteprima.h"
#include "stats/statsarea.h"

#include "billing/billingarea.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Given to useDatabase by the fixture and called directly by the two layout tests, which have no
// fixture to register the layouts they create.
void metriSezAree()
{
    registerCoreArea();
    registerBillingArea();
    registerStatsArea();
}

// Month comes first, then day: metriSezGiorno(3, 10) is 10 March 2026. The year is fixed, so the
// data does not depend on the clock.
DbValue metriSezGiorno(int mese, int giorno)
{
    return DbValue(QDate(2026, mese, giorno));
}

// Each test gets the same work orders and pieces. Most tests look at 10 and 11 March; the April
// and May rows serve the blank-after-code test alone, so rows added in March change many expected
// lists.
class MetriSezDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&metriSezAree);
        // The price differs between customers and between work orders, so a value computed with
        // the wrong work order's price gives a different figure.
        struct {
            const char *dispo;
            int sezione;
            const char *cliente;
            QString nome;
            DbValue data;
            DbValue prezzo;
        } schede[] = {
            {"A1", 1, "1001", u"ROSSI S.p.A."_s, metriSezGiorno(3, 10), 2},
            {"A2", 1, "1002", u"Rossini; Figli"_s, metriSezGiorno(3, 10), 3},
            // Inspected nothing yet.
            {"A3", 2, "1001", u"ROSSI S.p.A."_s, metriSezGiorno(3, 11), 2},
            // No customer: never listed.
            {"A4", 1, "0", u"Interno"_s, metriSezGiorno(3, 10), 1},
            {"A5", 2, "1003", u"L'Angolo 100% Città"_s, metriSezGiorno(3, 11), 1},
            // Received before the period, inspected in it.
            {"A6", 1, "1001", u"ROSSI S.p.A."_s, metriSezGiorno(2, 1), 1},
            // In April, its pieces stored with the blank an importer leaves.
            {"A8", 3, "1004", u"Verdi"_s, metriSezGiorno(4, 1), 2},
            // In May, one work order kept under both spellings: two work orders.
            {"A9", 4, "1005", u"Bianchi"_s, metriSezGiorno(5, 1), 1},
            {"A9 ", 4, "1006", u"Neri"_s, metriSezGiorno(5, 1), 3},
        };
        for (const auto &s : schede)
            exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_SezioneIva, KQ01_CLIENTE, KQ01_CODDES, KQ01_DATA, "
                 "KQ01_PREZZO, KQ01_ARTICOLO, KQ01_COMPOSIZ) VALUES (?, ?, ?, ?, ?, ?, 'ART1', 'Lana')"_s,
                 {QString::fromLatin1(s.dispo), s.sezione, QString::fromLatin1(s.cliente), s.nome, s.data, s.prezzo});
        // Times are in seconds and come out as hours: 5400 + 1800 for A1 makes 2. Piece 3 of A1
        // falls on 12 March, one day past the usual period, which separates the two date options.
        struct {
            const char *dispo;
            int prog, metri, secondi;
            DbValue giorno;
        } pezze[] = {
            {"A1", 1, 100, 5400, metriSezGiorno(3, 10)},
            {"A1", 2, 50, 1800, metriSezGiorno(3, 11)},
            // An unworked return stays out; a scrap piece counts.
            {"A1", 8001, 999, 999, metriSezGiorno(3, 10)},
            {"A1", 9001, 10, 0, metriSezGiorno(3, 11)},
            {"A1", 3, 20, 0, metriSezGiorno(3, 12)},
            {"A2", 1, 30, 3600, metriSezGiorno(3, 10)},
            {"A4", 1, 70, 3600, metriSezGiorno(3, 10)},
            {"A5", 1, 5, 360, metriSezGiorno(3, 11)},
            {"A6", 1, 40, 720, metriSezGiorno(3, 10)},
            {"A8 ", 1, 15, 1800, metriSezGiorno(4, 1)},
            {"A9", 1, 10, 3600, metriSezGiorno(5, 1)},
            {"A9 ", 1, 30, 1800, metriSezGiorno(5, 1)},
        };
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_TEMPO_LAV, "
                 "KQ02_DATA_LAV) VALUES (?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri, p.secondi, p.giorno});
    }

    // ASSERT needs a void function, and it ends only this helper: a caller carries on after a
    // failed statement, with the failure recorded.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
    }

    // Both ends of the period count: pieces and work orders of 10 and of 11 March are in. By
    // default it selects on the work order's date, for every customer, without detail.
    static SelezioneMetriSez periodo(bool visita = false, const QString &cliente = {}, bool dettaglio = false)
    {
        return {visita, u"10/03/2026"_s, u"11/03/2026"_s, cliente, dettaglio};
    }

    // The rows as the grid shows them, each cell joined by "|".
    QStringList righe(const SelezioneMetriSez &s)
    {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A failed
        // step is recorded, the next one is skipped, and the caller gets an empty list.
        QString errore;
        const std::optional<SqlSelezione> q = sqlMetriSez(Database::dialect(conn()), s, &errore);
        EXPECT_TRUE(q) << qPrintable(errore);
        const std::optional<GrigliaDati> g = q ? caricaGriglia(conn(), *q, &errore) : std::nullopt;
        EXPECT_TRUE(g) << qPrintable(errore);
        QStringList out;
        if (g)
            for (const QList<DbValue> &r : g->righe) {
                QStringList celle;
                // A null becomes empty text, so a work order without pieces ends in "|||", while a
                // measured zero shows as "0". The expected lists rely on that difference.
                for (const DbValue &v : r)
                    celle << NullInTesto(v);
                out << celle.join(u'|');
            }
        return out;
    }

    // The forms are not handed these two. A test scripts the answers beforehand and reads
    // afterwards what was asked and what was opened; as fixture members they start empty for each
    // test.
    ScriptedPromptService m_prompt;
    RecordingShellService m_shell;
};

// A work order finds its pieces also when their code carries the blank an
// importer leaves after it: their metres, value and hours are its own. Of
// a work order kept under both spellings each finds its own pieces alone.
TEST_P(MetriSezDb, PezzeConIlBlancoDellImportatore)
{
    // A8 finds its pieces under "A8 ": 15 metres at price 2 make 30, and 1800 seconds 0,5 hours.
    // Were codes simply trimmed on both sides, A9 and "A9 " would each collect 40 metres instead
    // of 10 and 30.
    const struct {
        QString giorno;
        QStringList righe;
    } casi[] = {
        {u"01/04/2026"_s, {u"3|1004|Verdi|15|30|0,5"_s}},
        {u"01/05/2026"_s, {u"4|1005|Bianchi|10|10|1"_s, u"4|1006|Neri|30|90|0,5"_s}},
    };
    // Work order and pieces share the same date in these cases, so both date options must give the
    // same rows.
    for (const auto &c : casi)
        for (const bool visita : {false, true}) {
            SCOPED_TRACE(qPrintable(c.giorno + (visita ? u" Visita"_s : u" Disposizione"_s)));
            EXPECT_EQ(righe({visita, c.giorno, c.giorno, {}, false}), c.righe);
        }
}

// The period picks work orders, then all their pieces count whatever their day: A1 gives 100 + 50
// + 10 + 20 = 180 metres, at price 2 a value of 360. A6, dated February, stays out although it was
// inspected on 10 March.
TEST_P(MetriSezDb, PerDataDisposizione)
{
    EXPECT_EQ(righe(periodo()), (QStringList{
                                    u"1|1001|ROSSI S.p.A.|180|360|2"_s,
                                    u"1|1002|Rossini; Figli|30|90|1"_s,
                                    // A work order of the period without pieces: empty sums.
                                    u"2|1001|ROSSI S.p.A.|||"_s,
                                    u"2|1003|L'Angolo 100% Città|5|5|0,1"_s,
                                }));
}

// Here the piece's own day decides. A1 loses the 20 metres of 12 March and A6 adds 40: 160 + 40 =
// 200. The value is 160 x 2 + 40 x 1 = 360, equal to the other option's by chance, so metres and
// hours (7920 seconds, 2,2) tell the two apart.
TEST_P(MetriSezDb, PerDataVisita)
{
    EXPECT_EQ(righe(periodo(true)), (QStringList{
                                        u"1|1001|ROSSI S.p.A.|200|360|2,2"_s,
                                        u"1|1002|Rossini; Figli|30|90|1"_s,
                                        u"2|1003|L'Angolo 100% Città|5|5|0,1"_s,
                                    }));
    // The work order without pieces counts on 1 January 2000.
    SelezioneMetriSez s = periodo(true);
    s.daData = u"01/01/2000"_s;
    s.aData = u"01/01/2000"_s;
    EXPECT_EQ(righe(s), QStringList{u"2|1001|ROSSI S.p.A.|||"_s});
}

// The typed text ignores case and outer blanks, and blanks alone mean no filter, hence all 4 rows.
// As wildcards, "L'%" would find one row and "_OSSI" three; both must find none. The apostrophe
// must not end the SQL text either.
TEST_P(MetriSezDb, ClienteComeTestoLetterale)
{
    struct {
        QString testo;
        int righe;
    } casi[] = {
        {u"rossi s"_s, 2}, {u"  ROSSI"_s, 3}, {u"L'Angolo 1"_s, 1}, {u"L'%"_s, 0}, {u"_OSSI"_s, 0}, {u"   "_s, 4},
    };
    for (const auto &c : casi)
        EXPECT_EQ(righe(periodo(false, c.testo)).size(), c.righe) << qPrintable(c.testo);
}

// Detail splits a work order by inspection day. On 11 March piece 2 and the scrap piece join: 50 +
// 10 = 60 metres. The 12 March row stays, since the period is tested on the work order's date.
TEST_P(MetriSezDb, DettaglioPerGiornoDiVisita)
{
    const QStringList r = righe(periodo(false, u"ROSSI S"_s, true));
    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(r.size(), 4);
    // 5,400 seconds are 1.5 hours.
    EXPECT_EQ(r[0], u"1|1001|ROSSI S.p.A.|100|200|1,5|10/03/2026|10/03/2026|2|ART1|Lana|A1"_s);
    EXPECT_EQ(r[1], u"1|1001|ROSSI S.p.A.|60|120|0,5|10/03/2026|11/03/2026|2|ART1|Lana|A1"_s);
    EXPECT_EQ(r[2], u"1|1001|ROSSI S.p.A.|20|40|0|10/03/2026|12/03/2026|2|ART1|Lana|A1"_s);
    // A3 has no pieces: sums and inspection date are empty, unlike the row above, whose hours are
    // a real 0.
    EXPECT_EQ(r[3], u"2|1001|ROSSI S.p.A.||||11/03/2026||2|ART1|Lana|A3"_s);
}

// A work order whose customer code and name an importer left with a blank
// after them is the same customer: its metres join that customer's line.
TEST_P(MetriSezDb, ClienteConBlancoDopo)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_SezioneIva, KQ01_CLIENTE, KQ01_CODDES, KQ01_DATA, "
         "KQ01_PREZZO) VALUES ('A7', 1, '1002 ', 'Rossini; Figli ', ?, 3)"_s,
         {metriSezGiorno(3, 10)});
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_TEMPO_LAV, "
         "KQ02_DATA_LAV) VALUES ('A7', 1, 10, 0, ?)"_s,
         {metriSezGiorno(3, 10)});
    // Section 1's second line takes in A7: 30 + 10 = 40 metres and 90 + 30 = 120 in value, with
    // the hours unchanged. A customer told apart by the blank would give a fifth line.
    EXPECT_EQ(righe(periodo()), (QStringList{
                                    u"1|1001|ROSSI S.p.A.|180|360|2"_s,
                                    u"1|1002|Rossini; Figli|40|120|1"_s,
                                    u"2|1001|ROSSI S.p.A.|||"_s,
                                    u"2|1003|L'Angolo 100% Città|5|5|0,1"_s,
                                }));
}

// The period is checked while the SQL is being built, so nothing runs on the database, and the
// message names the field at fault.
TEST_P(MetriSezDb, DataNonValida)
{
    SelezioneMetriSez s = periodo();
    s.aData = u"32/03/2026"_s;
    QString errore;
    EXPECT_FALSE(sqlMetriSez(Database::dialect(conn()), s, &errore));
    EXPECT_TRUE(errore.contains(u"A Data"_s)) << qPrintable(errore);
}

// The menu opens the form through the registry and presses "Anteprima":
// one window, filled at once.
TEST_P(MetriSezDb, FormDalMenu)
{
    QWidget *w = FormRegistry::instance().create(u"frmStatisticaMetriVisitatiSez"_s);
    auto *f = qobject_cast<FrmStatisticaMetriVisitatiSez *>(w);
    ASSERT_TRUE(f);
    // While the window lives, the registry returns that same window instead of a second one.
    EXPECT_EQ(FormRegistry::instance().create(u"frmStatisticaMetriVisitatiSez"_s), w);
    EXPECT_TRUE(f->optData(0)->isChecked());
    EXPECT_FALSE(f->chkDett()->isChecked());
    // Opened from the menu, the form proposes yesterday and today; the test then types its own
    // period to reach the fixture's rows.
    EXPECT_EQ(f->txtCampo(4)->text(), regional::dateText(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(f->txtCampo(5)->text(), regional::dateText(QDate::currentDate()));
    f->txtCampo(4)->setText(u"10/03/2026"_s);
    f->txtCampo(5)->setText(u"11/03/2026"_s);
    f->findChild<QAbstractButton *>(u"cmdAnteprima_0"_s)->click();
    EXPECT_EQ(f->DataGrid1()->rowCount(), 4);
    EXPECT_EQ(f->ctlADO()->text(), u"4"_s);
    EXPECT_EQ(f->DataGrid1()->horizontalHeaderItem(5)->text(), u"OreLav"_s);
    // The detail switch and the date option refresh by themselves.
    f->chkDett()->click();
    // The six summary columns plus six of detail.
    EXPECT_EQ(f->DataGrid1()->columnCount(), 12);
    f->optData(1)->click();
    // With detail on and the inspection date chosen: A1 on two days, then A2, A5 and A6 on one day
    // each, which makes 5. The work order date would give 6.
    EXPECT_EQ(f->DataGrid1()->rowCount(), 5);
    // A date that is no date: said, and the grid keeps its rows.
    f->txtCampo(4)->setText(u"ieri"_s);
    EXPECT_FALSE(f->cmdAnteprima_Click(0));
    // One message in all also proves that the earlier refreshes raised none.
    EXPECT_EQ(m_prompt.messages().size(), 1);
    EXPECT_EQ(f->DataGrid1()->rowCount(), 5);
    EXPECT_LE(f->width(), 1280);
    EXPECT_LE(f->height(), 1024);
    delete f;
    // After the delete the registry must build a new window, not return the dead pointer. The call
    // below gets that new window back, so its delete frees it.
    EXPECT_NE(FormRegistry::instance().create(u"frmStatisticaMetriVisitatiSez"_s), nullptr);
    delete FormRegistry::instance().create(u"frmStatisticaMetriVisitatiSez"_s);
}

TEST_P(MetriSezDb, EsportaCsv)
{
    // The date passed in stands for today, so the proposed period is 10 to 11 March and no field
    // needs typing.
    FrmStatisticaMetriVisitatiSez f(nullptr, QDate(2026, 3, 11));
    const QString percorso = m_folder->file(u"sezioni.csv"_s);
    // The answer must be scripted before the click, since the export asks for the file name while
    // it runs.
    m_prompt.chooseFile(percorso);
    f.cmdEsportaXLS_Click();
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each field ends with ";", the last included. A ";" inside a name becomes a blank, so
    // "Rossini; Figli" cannot shift the columns. Text is one byte per character (à is 0xE0),
    // numbers have a decimal comma and no thousands separator, and empty sums leave empty fields.
    EXPECT_EQ(file.readAll(),
              QByteArray("\"SezIVA\" ;\"CodCliente\" ;\"Ragione_Sociale_Cliente\" ;\"MetriVisitati\" ;"
                         "\"TotPrVisita\" ;\"OreLav\" ;\r\n"
                         "1;1001;ROSSI S.p.A.;180;360;2;\r\n"
                         "1;1002;Rossini  Figli;30;90;1;\r\n"
                         "2;1001;ROSSI S.p.A.;;;;\r\n"
                         "2;1003;L'Angolo 100% Citt\xe0;5;5;0,1;\r\n"));
    // The question, then the file opened.
    ASSERT_FALSE(m_prompt.shown.isEmpty());
    EXPECT_EQ(m_prompt.shown.last().title, u"APRE DOCUMENTO"_s);
    EXPECT_TRUE(m_prompt.shown.last().text.startsWith(u"Si desidera aprire il documento salvato ? \r("_s));
    ASSERT_EQ(m_shell.count(u"url"_s), 1);
    EXPECT_EQ(m_shell.calls.last().target, QUrl::fromLocalFile(percorso).toString());
}

TEST_P(MetriSezDb, EsportaNienteOAnnullato)
{
    // Nothing in the period: the message and no dialog.
    FrmStatisticaMetriVisitatiSez vuota(nullptr, QDate(2025, 1, 1));
    // The proposed period, 31 December 2024 to 1 January 2025, holds no work order. Exactly one
    // prompt means that no save dialog followed the message.
    vuota.cmdEsportaXLS_Click();
    ASSERT_EQ(m_prompt.shown.size(), 1);
    EXPECT_EQ(m_prompt.shown[0].text, u"Nessun dato da esportare."_s);
    EXPECT_EQ(m_prompt.shown[0].title, u"Esporta in Excel"_s);

    // Cancelled dialog: no file, no message.
    FrmStatisticaMetriVisitatiSez f(nullptr, QDate(2026, 3, 11));
    // Cleared so that the count below covers the second export alone. No file was scripted, which
    // the save dialog returns as a cancel.
    m_prompt.shown.clear();
    f.cmdEsportaXLS_Click();
    ASSERT_EQ(m_prompt.shown.size(), 1);
    EXPECT_EQ(m_prompt.shown[0].kind, u"save"_s);
    EXPECT_TRUE(m_prompt.shown[0].title.isEmpty()); // the platform's own title
    EXPECT_EQ(m_shell.calls.size(), 0);
}

// Index 1 of cmdAnteprima_Click prints, where index 0 fills the grid. The report goes to a
// recording sink, so the test can read the document's fields by name.
TEST_P(MetriSezDb, StampaLeRigheDellaGriglia)
{
    rpt::RecordingSink sink;
    // The previous output is kept and put back at the end: the sink is local, and the setting
    // would otherwise outlive it.
    rpt::OutputSink *prima = impostaUscitaStatistiche(&sink);
    FrmStatisticaMetriVisitatiSez f(nullptr, QDate(2026, 3, 11));
    EXPECT_TRUE(f.cmdAnteprima_Click(1));
    ASSERT_EQ(sink.calls.size(), 1u);
    const rpt::Document &d = sink.calls[0].document;
    EXPECT_EQ(rpt::texts(d, u"Ragione_Sociale_Cliente"_s).size(), 4);
    // Section 1 sums 180 + 30 = 210. Section 2 has an empty sum and 5, and the empty one adds
    // nothing. The hours are 2 + 1 + 0,1 = 3,10.
    EXPECT_EQ(rpt::texts(d, u"fldTotSezMetriVisitati"_s), (QStringList{u"210,00"_s, u"5,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"fldTotMetriVisitati"_s), QStringList{u"215,00"_s});
    EXPECT_EQ(rpt::texts(d, u"fldTotOreLav"_s), QStringList{u"3,10"_s});
    f.chkDett()->setChecked(true);
    EXPECT_TRUE(f.cmdAnteprima_Click(1));
    ASSERT_EQ(sink.calls.size(), 2u);
    // The twelve columns of the detail go on a landscape page.
    EXPECT_GT(sink.calls[1].document.pages.front().paper.width, sink.calls[1].document.pages.front().paper.height);
    impostaUscitaStatistiche(prima);
}

// Without this the TEST_P bodies above would have no engine to run on.
TZ_INSTANTIATE_DB_TEST(MetriSezDb);

} // namespace

// ---- The printed list -----------------------------------------------------------

namespace {

// Compares the whole printed document, as text, with a stored one for each of the two layouts.
// Rows come from memory, so no database is involved.
TEST(ActStatMetriSez, GoldenDeiDueProfili)
{
    metriSezAree();
    const QString piede = globals().PiePagina;
    // The footer is printed on the page, so it is fixed for the comparison and restored at the end
    // for the tests that follow.
    globals().PiePagina = u"Stampato da TarnoZT"_s;
    const QStringList sintesi{u"SezIVA"_s,        u"CodCliente"_s,  u"Ragione_Sociale_Cliente"_s,
                              u"MetriVisitati"_s, u"TotPrVisita"_s, u"OreLav"_s};
    const QStringList dettaglio = sintesi + QStringList{u"DataDispo"_s, u"DataLav"_s, u"PrezzoMt"_s, u"Articolo"_s,
                                                        u"Composizione_Articolo"_s, u"Disposizione"_s};
    const DbValue marzo(QDate(2026, 3, 10));
    for (const auto &[classe, colonne, file] :
         {std::tuple{u"actStatMetriSez"_s, sintesi, u"metrisez.txt"_s},
          std::tuple{u"actStatMetriSezDett"_s, dettaglio, u"metrisez_dett.txt"_s}}) {
        // The init-capture turns the structured binding into a plain reference, which a lambda can
        // capture under older language rules too. Resizing pads a row to the layout's width; only
        // the twelve-column layout then fills cells 6 to 11.
        auto riga = [&, &colonne = colonne](std::vector<DbValue> v) {
            v.resize(size_t(colonne.size()));
            if (colonne.size() > 6) {
                v[6] = marzo;
                v[7] = marzo;
                v[8] = Amount(2);
                v[9] = u"ART1"_s;
                v[10] = u"Lana"_s;
                v[11] = u"A1"_s;
            }
            return v;
        };
        // Fractions, an empty row and a value above a thousand exercise the number formats. The
        // rows are rebuilt on each pass because they are moved into the report.
        std::vector<std::vector<DbValue>> righe{
            riga({1, u"1001"_s, u"ROSSI S.p.A."_s, 180, 360, 2}),
            riga({1, u"1002"_s, u"Rossini; Figli"_s, 30.5, 91.5, 1.25}),
            // A work order without pieces: empty sums.
            riga({2, u"1001"_s, u"ROSSI S.p.A."_s, DbValue(), DbValue(), DbValue()}),
            riga({2, u"1003"_s, u"L'Angolo 100% Città"_s, 1234.5, 1234.5, 0.1}),
        };
        std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(classe);
        ASSERT_TRUE(l);
        const rpt::RunResult r = l->run(rpt::memoryRows(colonne, std::move(righe)));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, file), rpt::dump(l->document())));
    }
    globals().PiePagina = piede;
}

} // namespace

namespace {

// A section, or a whole list, of work orders none of which has an inspected
// piece totals nothing: its totals print empty, not 0,00 as if measured.
TEST(ActStatMetriSez, TotaliSenzaPezzeVuoti)
{
    metriSezAree();
    const QStringList colonne{u"SezIVA"_s,        u"CodCliente"_s,  u"Ragione_Sociale_Cliente"_s,
                              u"MetriVisitati"_s, u"TotPrVisita"_s, u"OreLav"_s};
    const std::vector<DbValue> conPezze{1, u"1001"_s, u"ROSSI S.p.A."_s, 180, 360, 2};
    const std::vector<DbValue> senzaPezze{2, u"1001"_s, u"ROSSI S.p.A."_s, DbValue(), DbValue(), DbValue()};
    // Each row is a section of its own. In the first case section 2 has nothing to total, so one
    // section total is expected, not two; in the second case even the grand total is empty.
    struct {
        std::vector<std::vector<DbValue>> righe;
        QStringList sezioni, totale;
    } casi[] = {
        {{conPezze, senzaPezze}, {u"180,00"_s}, {u"180,00"_s}},
        {{senzaPezze}, {}, {}},
    };
    for (const auto &c : casi) {
        std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(u"actStatMetriSez"_s);
        ASSERT_TRUE(l);
        const rpt::RunResult r = l->run(rpt::memoryRows(colonne, c.righe));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        // The total's label still prints for each section, so only the figures are missing, not
        // the line. The rows are passed without a move because their number is read here.
        EXPECT_EQ(rpt::itemsOf(d, u"lblTotSezione"_s).size(), c.righe.size());
        // Field names are a prefix plus the column name, such as fldTotSezOreLav. All three
        // columns are checked for how many totals carry text, and the metres below also for what
        // they say.
        for (const QString &campo : {u"MetriVisitati"_s, u"TotPrVisita"_s, u"OreLav"_s}) {
            EXPECT_EQ(rpt::texts(d, u"fldTotSez"_s + campo).size(), c.sezioni.size()) << campo.toStdString();
            EXPECT_EQ(rpt::texts(d, u"fldTot"_s + campo).size(), c.totale.size()) << campo.toStdString();
        }
        EXPECT_EQ(rpt::texts(d, u"fldTotSezMetriVisitati"_s), c.sezioni);
        EXPECT_EQ(rpt::texts(d, u"fldTotMetriVisitati"_s), c.totale);
    }
}

} // namespace
