// The customer orders with their supplier rows: the query on both engines,
// the layout's golden dump and the thin form.
#include "stats/avanzamento.h"
#include "stats/statanteprima.h"
#include "stats/statsarea.h"

#include "billing/billingarea.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/demo.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Handed to useDatabase by the database fixtures, and called directly by the layout test, which
// opens no database but asks the form registry for actAvaProd.
void avaProdAree()
{
    registerCoreArea();
    registerBillingArea();
    registerStatsArea();
}

// The 28 result columns, in order and in the letter case the query must give. The golden test also
// builds its rows on this list, finding each cell by its name's position, so a column added to the
// query belongs here too.
const QStringList kAvaProdColonne{
    u"RagSocCognome"_s,  u"NazioneFiscale"_s,  u"Sottoc"_s,          u"NumOrdine"_s,       u"DataOrdine"_s,
    u"CodZona"_s,        u"CodAgente"_s,       u"Serie"_s,           u"Articolo"_s,        u"Stato"_s,
    u"UMRigaOrdine"_s,   u"QtaOrdinata"_s,     u"Descrizione"_s,     u"PrezzoNetto"_s,     u"PrezzoLordo"_s,
    u"QtaEvasa"_s,       u"PrezzoNettoSC"_s,   u"CatMerceologicaFOR"_s, u"TipoOrdine"_s,   u"NumOrdineFOR"_s,
    u"SerieFOR"_s,       u"ArticoloFOR"_s,     u"UMRigaOrdineFOR"_s, u"QtaOrdinataFOR"_s,  u"PrezzoNettoFOR"_s,
    u"QtaEvasaFOR"_s,    u"DataPrevConsegnaFOR"_s, u"DataImpegnoFOR"_s};

// Seeds four customer orders, each lacking a different link of the chain or none. Unfiltered they
// give five result rows: two for order 10, one each for 11, 12 and 13.
class AvaProdDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&avaProdAree);
        scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 1}, {u"RagSocCognome"_s, u"Rossi Tessuti"_s},
                               {u"NazioneFiscale"_s, u"IT"_s}});
        scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 2}, {u"RagSocCognome"_s, u"Bianchi"_s}});
        // 1007's registry entry is missing.
        for (const auto &[sottoc, anagrafico] : {std::pair{1005, 1}, {1006, 2}, {1007, 99}})
            scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Capoc"_s, 1}, {u"Conto"_s, 2},
                                   {u"Sottoc"_s, sottoc}, {u"CodAnagrafico"_s, anagrafico}});
        // 13 has no account at all.
        for (const auto &[numero, tipo, sottoc] :
             {std::tuple{10, "OC", 1005}, {11, "OC", 1006}, {12, "OC", 1007}, {13, "OA", 1999}})
            scrivi(u"DOCT0000"_s, {{u"Entita"_s, 1}, {u"TipoOrdine"_s, QString::fromLatin1(tipo)},
                                   {u"NumOrdine"_s, numero}, {u"DataOrdine"_s, QDateTime(QDate(2026, 2, 1), QTime())},
                                   {u"CodAgente"_s, 7}, {u"MastroCli"_s, 155}, {u"CapocCli"_s, 1},
                                   {u"ContoCli"_s, 2}, {u"SottocCli"_s, sottoc}});
        // Order 13 gets no rows. Row 2 of order 10 and the row of order 12 exist but never receive
        // a supplier row, which sets them apart from a header without rows.
        for (const auto &[numero, rigo, articolo] :
             {std::tuple{10, 1, "ART-A"}, {10, 2, "ART-B"}, {11, 1, "ART-C"}, {12, 1, "ART-D"}})
            scrivi(u"DOCR0000"_s, {{u"Entita"_s, 1}, {u"TipoOrdine"_s, u"OC"_s}, {u"NumOrdine"_s, numero},
                                   {u"NumRigo"_s, rigo}, {u"Articolo"_s, QString::fromLatin1(articolo)},
                                   {u"PrezzoNetto"_s, 12}, {u"QtaOrdinata"_s, 100}});
        // 501 is used for both customer orders 10 and 11, so supplier rows must be matched by the
        // customer order and row they carry, not by their own number.
        for (int numero : {500, 501, 502})
            scrivi(u"DOFT0000"_s, {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s},
                                   {u"NumOrdine"_s, numero}});
        // Two supplier rows for order 10 row 1, one for 11; 502 has no header
        // of its customer row's order (row 9 does not exist) and is not listed.
        for (const auto &[numero, cliente, rigo, cat] :
             {std::tuple{501, 10, 1, "C2"}, {500, 10, 1, "C1"}, {501, 11, 1, "C1"}, {502, 10, 9, "C1"}})
            scrivi(u"DOFR0000"_s, {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s},
                                   {u"NumOrdine"_s, numero}, {u"TipoOrdineCliente"_s, u"OC"_s},
                                   {u"NumOrdineCliente"_s, cliente}, {u"NumRigoCliente"_s, rigo},
                                   {u"CatMerceologica"_s, QString::fromLatin1(cat)}, {u"PrezzoNetto"_s, 8},
                                   {u"QtaOrdinata"_s, 60}, {u"QtaEvasa"_s, 20},
                                   {u"DataPrevConsegna"_s, QDateTime(QDate(2026, 3, 15), QTime())}});
    }

    // A failed insert is reported with the writer's error, but the assertion leaves only this
    // helper: SetUp goes on with its next row.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    // Name, account, customer order, its row's article and the supplier order, per row.
    QList<QStringList> righe(const QString &campo)
    {
        // Takes the customer as the text of the form's field, so the conversion to a filter value
        // is tested along with the query.
        const stampe::Frammento f = queryAvanzamento(clienteAvanzamento(campo));
        Query q(conn());
        // EXPECT rather than ASSERT: a fatal assertion returns nothing, and so cannot stand in a
        // function that returns a list.
        EXPECT_TRUE(q.exec(f.sql, f.params)) << qPrintable(q.lastError());
        QList<QStringList> out;
        while (q.next())
            out << QStringList{NullInTesto(q.value(u"RagSocCognome"_s)), NullInTesto(q.value(u"Sottoc"_s)),
                               NullInTesto(q.value(u"NumOrdine"_s)), NullInTesto(q.value(u"Articolo"_s)),
                               NullInTesto(q.value(u"NumOrdineFOR"_s))};
        return out;
    }

    // Collects the messages raised during a test; FormEStampa reads it to check that printing an
    // empty list shows none.
    ScriptedPromptService m_prompt;
};

TEST_P(AvaProdDb, OgniTestataConLeRigheDeiFornitori)
{
    // An article appears only through a supplier row. Order 12 has its row ART-D, but nothing was
    // ordered for it, so the header is listed once with article and supplier order empty.
    const QList<QStringList> tutti{
        // Without account, then without registry: empty names first.
        {u""_s, u""_s, u"13"_s, u""_s, u""_s},
        {u""_s, u"1007"_s, u"12"_s, u""_s, u""_s},
        {u"Bianchi"_s, u"1006"_s, u"11"_s, u"ART-C"_s, u"501"_s},
        // Row 2 of order 10 has no supplier row: only row 1, once per supplier row.
        {u"Rossi Tessuti"_s, u"1005"_s, u"10"_s, u"ART-A"_s, u"500"_s},
        {u"Rossi Tessuti"_s, u"1005"_s, u"10"_s, u"ART-A"_s, u"501"_s},
    };
    // A zero, an empty field and text that is no number all mean every customer.
    for (const QString &campo : {u"0"_s, u""_s, u"abc"_s})
        EXPECT_EQ(righe(campo), tutti) << qPrintable(campo);
    // From index 3 on: the two rows of order 10, the only order of account 1005.
    EXPECT_EQ(righe(u"1005"_s), tutti.mid(3));
    // The one row at index 1: order 12 is found by its account although the registry entry is
    // missing.
    EXPECT_EQ(righe(u"1007"_s), tutti.mid(1, 1));
    // Only zero lifts the filter; a negative number is looked for as an account and matches none.
    EXPECT_TRUE(righe(u"-3"_s).isEmpty());
    EXPECT_TRUE(righe(u"4242"_s).isEmpty());
}

// Compares the names as one list, so a column renamed, moved, added or spelt in another case fails
// here.
TEST_P(AvaProdDb, ColonneDellaGriglia)
{
    const stampe::Frammento f = queryAvanzamento(Amount(0));
    Query q(conn());
    ASSERT_TRUE(q.exec(f.sql, f.params)) << qPrintable(q.lastError());
    QStringList nomi;
    for (int i = 0; i < q.columnCount(); ++i)
        nomi << q.columnName(i);
    // As written, whatever case the engine gives names it was not told.
    EXPECT_EQ(nomi, kAvaProdColonne);
}

// The form lists every customer at first, follows the field as it is
// typed, and prints exactly what it lists.
TEST_P(AvaProdDb, FormEStampa)
{
    rpt::RecordingSink sink;
    // The call returns the output in use before, which is put back at the end because this sink
    // lives only as long as the test.
    rpt::OutputSink *prima = impostaUscitaStatistiche(&sink);
    FrmAvaProd f;
    EXPECT_EQ(f.txtCampo0()->text(), u"0"_s);
    // Filled by the constructor alone: the same five rows the query gives for a zero.
    EXPECT_EQ(f.DataGrid1()->rowCount(), 5);
    EXPECT_EQ(f.DataGrid1()->columnCount(), 28);
    // Setting the text is enough to reload the grid; no button is pressed.
    f.txtCampo0()->setText(u"1005"_s);
    EXPECT_EQ(f.DataGrid1()->rowCount(), 2);
    f.cmdStampa_Click();
    // Fatal, since the lines below index the first call.
    ASSERT_EQ(sink.calls.size(), 1u);
    // One text per printed row, in the grid's order, with the order numbers formatted to two
    // decimals.
    EXPECT_EQ(rpt::texts(sink.calls[0].document, u"NumOrdineFOR"_s), (QStringList{u"500,00"_s, u"501,00"_s}));
    // Both rows carry the name, yet it is printed once.
    EXPECT_EQ(rpt::texts(sink.calls[0].document, u"fldRagSocCognome"_s), QStringList{u"Rossi Tessuti"_s});

    // A customer without account: an empty grid, and an empty report.
    f.txtCampo0()->setText(u"4242"_s);
    EXPECT_EQ(f.DataGrid1()->rowCount(), 0);
    f.cmdStampa_Click();
    // The report is sent to the output even with no rows, so a second call is recorded.
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_TRUE(rpt::texts(sink.calls[1].document, u"NumOrdineFOR"_s).isEmpty());
    EXPECT_TRUE(m_prompt.shown.isEmpty());
    impostaUscitaStatistiche(prima);
}

TEST_P(AvaProdDb, RicercaCliente)
{
    FrmAvaProd f;
    // A value other than the initial zero, so that a cancelled search which reset the field would
    // be noticed.
    f.txtCampo0()->setText(u"1005"_s);
    // Cancelled: nothing changes.
    impostaMostraRicerca([](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return QString(); });
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo0()->text(), u"1005"_s);
    EXPECT_EQ(f.DataGrid1()->rowCount(), 2);
    impostaMostraRicerca([](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return u"1006"_s; });
    // The chosen code is written into the field, which reloads the grid as typing does: 1006 has
    // the single row of order 11.
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo0()->text(), u"1006"_s);
    EXPECT_EQ(f.DataGrid1()->rowCount(), 1);
    // The search hook is global and outlives the test, so the scripted answer is removed for the
    // tests that follow.
    impostaMostraRicerca({});
}

// A TEST_P runs only once its suite is instantiated; without this line none of the tests above
// would execute.
TZ_INSTANTIATE_DB_TEST(AvaProdDb);

// The demonstration's orders: the first customer's order row with two
// supplier rows, the second's with one.
class AvaProdDemo : public test::DbTest {};

TEST_P(AvaProdDemo, OrdiniDellaDimostrazione)
{
    // This fixture derives from DbTest directly, so the demonstration's orders are not mixed with
    // those AvaProdDb writes.
    useDatabase(&avaProdAree);
    QString errore;
    ASSERT_TRUE(scriviDatiDemo(conn(), &errore)) << errore.toStdString();
    const stampe::Frammento f = queryAvanzamento(Amount(0));
    Query q(conn());
    ASSERT_TRUE(q.exec(f.sql, f.params)) << qPrintable(q.lastError());
    // Name and supplier order together show the sorting: 7002 comes before 7001 for the first
    // customer, so the supplier order's number does not decide it.
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"RagSocCognome"_s)) + u'/' + NullInTesto(q.value(u"NumOrdineFOR"_s));
    // By goods category within the article: FIN before TIN.
    EXPECT_EQ(righe, (QStringList{u"Lanificio Demo S.p.A./7002"_s, u"Lanificio Demo S.p.A./7001"_s,
                                  u"Tessitura Alpina S.r.l./7002"_s}));
}

TZ_INSTANTIATE_DB_TEST(AvaProdDemo);

// ---- The layout ---------------------------------------------------------------

TEST(ActAvaProd, Golden)
{
    avaProdAree();
    // The footer is a global setting; a fixed text keeps the dump the same whatever the setting
    // holds.
    const QString piede = globals().PiePagina;
    globals().PiePagina = u"Stampato da TarnoZT"_s;
    // Builds one result row from the few values that vary. Columns not set here keep a default
    // DbValue, and empty texts are passed as one too, as the query gives Null for a missing name
    // or article.
    auto riga = [](const QString &nome, int agente, const QString &articolo, const QString &cat, int ordine,
                   double prezzo, int ordineFor, double prezzoFor, double ordinata, double evasa, QDate prev) {
        std::vector<DbValue> r(kAvaProdColonne.size());
        // The name must be in kAvaProdColonne exactly as spelt: indexOf gives -1 for any other,
        // which is no valid position.
        auto metti = [&](const QString &c, const DbValue &v) { r[size_t(kAvaProdColonne.indexOf(c))] = v; };
        metti(u"RagSocCognome"_s, nome.isEmpty() ? DbValue() : DbValue(nome));
        metti(u"CodAgente"_s, agente);
        metti(u"Articolo"_s, articolo.isEmpty() ? DbValue() : DbValue(articolo));
        metti(u"CatMerceologicaFOR"_s, cat.isEmpty() ? DbValue() : DbValue(cat));
        metti(u"TipoOrdine"_s, u"OC"_s);
        metti(u"NumOrdine"_s, ordine);
        // A zero supplier order stands for a header without supplier rows: price, quantities and
        // delivery date are then left unset, not written as 0.
        if (ordineFor) {
            metti(u"PrezzoNetto"_s, prezzo);
            metti(u"NumOrdineFOR"_s, ordineFor);
            metti(u"PrezzoNettoFOR"_s, prezzoFor);
            metti(u"QtaOrdinataFOR"_s, ordinata);
            metti(u"QtaEvasaFOR"_s, evasa);
            metti(u"DataPrevConsegnaFOR"_s, DbValue(prev));
        }
        return r;
    };
    // Listed in the order the query would give, by name and then order. The Rossi rows cover an
    // order with two supplier rows delivered in part (20 of 60) and not at all (0 of 40), then
    // another order delivered in full (10 of 10).
    std::vector<std::vector<DbValue>> righe{
        // A header none of whose rows went to a supplier, without a name.
        riga({}, 0, {}, {}, 13, 0, 0, 0, 0, 0, {}),
        riga(u"Bianchi"_s, 4, u"ART-C"_s, u"C1"_s, 11, 9.5, 501, 6.25, 1200, 1199.995, QDate(2026, 12, 1)),
        riga(u"Rossi Tessuti"_s, 7, u"ART-A"_s, u"C1"_s, 10, 12, 500, 8, 60, 20, QDate(2026, 3, 15)),
        riga(u"Rossi Tessuti"_s, 7, u"ART-A"_s, u"C2"_s, 10, 12, 501, 8.5, 40, 0, QDate(2026, 4, 2)),
        riga(u"Rossi Tessuti"_s, 7, u"ART-B"_s, u"C1"_s, 14, 3, 502, 2, 10, 10, QDate(2026, 1, 9)),
    };
    std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(u"actAvaProd"_s);
    ASSERT_TRUE(l);
    // The rows are moved into the source, so righe is not to be used after this.
    const rpt::RunResult r = l->run(rpt::memoryRows(kAvaProdColonne, std::move(righe)));
    // Restored before the assertions below, since a fatal one would leave the test with the
    // changed footer still in place. The document is already built by then.
    globals().PiePagina = piede;
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"actavaprod.txt"_s), rpt::dump(l->document())));
}

} // namespace
