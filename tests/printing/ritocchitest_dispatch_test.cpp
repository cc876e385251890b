// The touch-up charges and the laboratory tests summary reached from the
// print form: each code's own query, runner and layout on the mill of the
// print tests, run on both engines.
#include "fixture_magazzino.h"

#include "printing/dispatch.h"
#include "reports/lists/actrito.h"
#include "reports/lists/acttest.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/document.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using stampe::Profilo;

TEST(RitocchiMinuti, DurataEImporto)
{
    const struct {
        const char *durata;
        int64_t minuti;
    } durate[] = {
        {"012:30", 750}, {"000:00", 0}, {"12:30", 30}, {"", 0}, {"abc:xy", 0}, {"100:05", 6005},
    };
    for (const auto &c : durate)
        EXPECT_EQ(reports::minutiRitocco(QString::fromLatin1(c.durata)), c.minuti) << c.durata;
    const struct {
        int64_t minuti;
        const char *tariffa;
        const char *importo;
    } importi[] = {
        {20, "10", "3.33"}, {45, "3", "2.25"}, {0, "10", "0"}, {750, "0", "0"},
        // 1 minute at 0.3 is 0.005: the half goes to the even cent.
        {1, "0.3", "0"}, {3, "0.5", "0.02"}, {90, "12.5", "18.75"},
        // 0.0149983…: rounded once to the cent, never to 0.0150 first.
        {1, "0.8999", "0.01"},
    };
    for (const auto &c : importi) {
        const Amount t = *Amount::fromDecimalString(QString::fromLatin1(c.tariffa));
        EXPECT_EQ(reports::importoMinuti(c.minuti, t), *Amount::fromDecimalString(QString::fromLatin1(c.importo)))
            << c.minuti << " x " << c.tariffa;
    }
}

class RitocchiTestDispatch : public FixtureMagazzino {
protected:
    void SetUp() override
    {
        FixtureMagazzino::SetUp();
        reports::registerReportLayouts();
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        // Customer 1001: three work orders with time, the designs
        // alternating along the dates; 25000002 has none and stays out.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_RITOCCHI = '012:30', KQ01_LAVORI = '000:00' "
                           "WHERE KQ01_COD_NUMERO_KQ02 = '25000001'"_s))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_RITOCCHI = '000:20', KQ01_LAVORI = '000:45', "
                           "KQ01_ARTICOLO = 'ART1', KQ01_DISEGNO = 'DIS2', KQ01_DATA = ? "
                           "WHERE KQ01_COD_NUMERO_KQ02 = '25000003'"_s,
                           {DbValue(QDate(2025, 3, 11))}))
            << q.lastError().toStdString();
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000004"}, {u"KQ01_CLIENTE"_s, "1001"},
                               {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 12))}, {u"KQ01_STATO"_s, "A"},
                               {u"KQ01_ARTICOLO"_s, "ART1"}, {u"KQ01_DISEGNO"_s, "DIS1"}, {u"KQ01_COLORE"_s, "ROSSO"},
                               {u"KQ01_RITOCCHI"_s, "12:30"}, {u"KQ01_LAVORI"_s, "001:00"}});
        riga(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 1001},
                                 {u"KQ12_PREZZORITOCCHI"_s, DbValue(Amount::fromRaw(100000))},
                                 {u"KQ12_PREZZOLAVORI"_s, DbValue(Amount::fromRaw(30000))}});
        // Laboratory: two work orders of customer 1001 (one test without a
        // price), one of customer 1005.
        ASSERT_TRUE(q.exec(u"UPDATE KQ34_TESTLABO SET KQ34_PREZZO = 25.5, KQ34_NOTE = 'Campione lavato' "
                           "WHERE KQ34_PROG = 1"_s))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = '25000001', KQ33_PEZZAVISITA = '101', "
                           "KQ33_ARTICOLO = 'ART1', KQ33_DISEGNO = 'DIS1', KQ33_VARIANTE = 'ROSSO'"_s))
            << q.lastError().toStdString();
        riga(u"KQ33_DISPOLABO"_s, {{u"KQ33_COD_NUMERO"_s, "2500002"}, {u"KQ33_CLIENTE"_s, "1001"},
                                   {u"KQ33_CLIENTEN"_s, "Cliente Uno"}, {u"KQ33_ARTICOLO"_s, "ART2"}});
        riga(u"KQ34_TESTLABO"_s, {{u"KQ34_COD_NUMERO_KQ33"_s, "2500002"}, {u"KQ34_PROG"_s, 1},
                                  {u"KQ34_TEST"_s, "TINT"}, {u"KQ34_PREZZO"_s, DbValue(Amount::fromRaw(100000))},
                                  {u"KQ34_DATAINIZIO"_s, DbValue(QDate(2025, 3, 14))}});
        riga(u"KQ33_DISPOLABO"_s, {{u"KQ33_COD_NUMERO"_s, "2500003"}, {u"KQ33_CLIENTE"_s, "1005"},
                                   {u"KQ33_CLIENTEN"_s, "Cliente Cinque"}});
        riga(u"KQ34_TESTLABO"_s, {{u"KQ34_COD_NUMERO_KQ33"_s, "2500003"}, {u"KQ34_PROG"_s, 1},
                                  {u"KQ34_TEST"_s, "EXTT"}, {u"KQ34_PREZZO"_s, DbValue(Amount::fromRaw(40000))},
                                  {u"KQ34_DATAINIZIO"_s, DbValue(QDate(2025, 3, 15))}});
    }
    void TearDown() override
    {
        globals() = Globals{};
        FixtureMagazzino::TearDown();
    }

    // The code's print from its query to the document, with "Stampa codice"
    // as given.
    std::unique_ptr<rpt::Report> stampa(const QString &voce, bool stampaCodice)
    {
        sel.voce = voce;
        sel.voceSelezionata = voce;
        sel.setCasella(u"chkNome"_s, stampaCodice ? 1 : 0);
        const QString codice = voce.left(5);
        const stampe::QueryStampa q = costruisci(codice);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        stampe::EsitoStampa esito;
        const stampe::Esecutore e = stampe::esecutoreDi(codice, Profilo::Completo, sel, imp, q);
        auto l = stampe::preparaLayout(e, sel, q, esito);
        EXPECT_TRUE(l) << esito.errore.toStdString();
        if (!l)
            return l;
        const rpt::RunResult r = l->run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l;
    }

    static QString testoLaterale(const rpt::Document &d)
    {
        for (const auto &it : d.pages.at(0).items)
            if (it.angle == 900)
                return it.text;
        return {};
    }
};

TEST_P(RitocchiTestDispatch, RitocchiPerClienteEArticolo)
{
    const auto l = stampa(u"RITOC - Ritocchi"_s, true);
    ASSERT_TRUE(l);
    ASSERT_NE(dynamic_cast<reports::ActRITO *>(l.get()), nullptr);
    const rpt::Document &d = l->document();
    EXPECT_EQ(testoLaterale(d), u"Stampato da Prova - stampa: RITOC"_s);
    // One group per article, design and colour, its work orders by date:
    // the designs alternate along the dates, yet DIS1 is totalled once.
    EXPECT_EQ(rpt::texts(d, u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"25000001"_s, u"25000004"_s, u"25000003"_s}));
    EXPECT_EQ(rpt::texts(d, u"tempo2"_s), (QStringList{u"12:30"_s, u"0:30"_s, u"0:20"_s}));
    EXPECT_EQ(rpt::texts(d, u"importo"_s), (QStringList{u"125"_s, u"5"_s, u"3,33"_s}));
    EXPECT_EQ(rpt::texts(d, u"lavori2"_s), (QStringList{u"0:00"_s, u"1:00"_s, u"0:45"_s}));
    EXPECT_EQ(rpt::texts(d, u"importol"_s), (QStringList{u"0"_s, u"3"_s, u"2,25"_s}));
    EXPECT_EQ(rpt::texts(d, u"KQ01_DISEGNO"_s), (QStringList{u"DIS1"_s, u"DIS2"_s}));
    EXPECT_EQ(rpt::texts(d, u"tempoa"_s), (QStringList{u"13:00"_s, u"0:20"_s}));
    // The customer's amounts price the total minutes: 13:20 at 10 and 1:45 at 3.
    EXPECT_EQ(rpt::texts(d, u"tempoc"_s), QStringList{u"13:20"_s});
    EXPECT_EQ(rpt::texts(d, u"importoc"_s), QStringList{u"133,33"_s});
    EXPECT_EQ(rpt::texts(d, u"lavoric"_s), QStringList{u"1:45"_s});
    EXPECT_EQ(rpt::texts(d, u"importolc"_s), QStringList{u"5,25"_s});
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"printing"_s, u"ritoc.txt"_s), rpt::dump(d)));

    const auto senza = stampa(u"RITOC - Ritocchi"_s, false);
    ASSERT_TRUE(senza);
    EXPECT_EQ(testoLaterale(senza->document()), u"Stampato da Prova"_s);
}

TEST_P(RitocchiTestDispatch, WorkOrdersWithoutADesignKeepTheirArticles)
{
    // No design and no colour on any of the three: the articles still make
    // their groups.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = NULL, KQ01_COLORE = NULL WHERE KQ01_CLIENTE = '1001'"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ART2' WHERE KQ01_COD_NUMERO_KQ02 = '25000004'"_s))
        << q.lastError().toStdString();
    const auto l = stampa(u"RITOC - Ritocchi"_s, false);
    ASSERT_TRUE(l);
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"25000001"_s, u"25000003"_s, u"25000004"_s}));
    EXPECT_EQ(rpt::texts(d, u"KQ01_ARTICOLO"_s), (QStringList{u"ART1"_s, u"ART2"_s}));
    EXPECT_EQ(rpt::texts(d, u"tempoa"_s), (QStringList{u"12:50"_s, u"0:30"_s}));
}

// Two customers the accounting package does not know share its empty name:
// each is totalled and priced at its own rates.
TEST_P(RitocchiTestDispatch, ClientiSenzaNomeOgnunoConLeSueTariffe)
{
    const struct {
        const char *dispo, *cliente, *ritocchi;
        int tariffa;
        QDate data;
    } schede[] = {{"25000011", "3001", "001:00", 10, QDate(2025, 3, 10)},
                  {"25000012", "3002", "002:00", 20, QDate(2025, 3, 11)},
                  {"25000013", "3001", "000:30", 10, QDate(2025, 3, 12)}};
    for (const auto &s : schede) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, s.dispo}, {u"KQ01_CLIENTE"_s, s.cliente},
                               {u"KQ01_DATA"_s, DbValue(s.data)}, {u"KQ01_STATO"_s, "A"},
                               {u"KQ01_ARTICOLO"_s, "ART1"}, {u"KQ01_DISEGNO"_s, "DIS1"},
                               {u"KQ01_COLORE"_s, "ROSSO"}, {u"KQ01_RITOCCHI"_s, s.ritocchi},
                               {u"KQ01_LAVORI"_s, "000:00"}});
        if (QByteArray(s.dispo) != "25000013")
            riga(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, QByteArray(s.cliente).toInt()},
                                     {u"KQ12_PREZZORITOCCHI"_s, DbValue(Amount(s.tariffa))},
                                     {u"KQ12_PREZZOLAVORI"_s, DbValue(Amount(0))}});
    }
    const auto l = stampa(u"RITOC - Ritocchi"_s, false);
    ASSERT_TRUE(l);
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"tempoc"_s), (QStringList{u"1:30"_s, u"2:00"_s, u"13:20"_s}));
    EXPECT_EQ(rpt::texts(d, u"importoc"_s), (QStringList{u"15"_s, u"40"_s, u"133,33"_s}));
}

TEST_P(RitocchiTestDispatch, ClienteSenzaTariffe)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ12_CliNorm"_s)) << q.lastError().toStdString();
    const auto l = stampa(u"RITOC - Ritocchi"_s, false);
    ASSERT_TRUE(l);
    EXPECT_EQ(rpt::texts(l->document(), u"prezzo"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"importoc"_s), QStringList{u"0"_s});
}

// A work order whose customer code names no customer has no rates: the
// row kept under code 0 is nobody's, and its rates would price the
// touch-ups as if they were this customer's.
TEST_P(RitocchiTestDispatch, UnCodiceCheNonNominaClientiNonHaTariffe)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE"_s)) << q.lastError().toStdString();
    riga(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 0},
                             {u"KQ12_PREZZORITOCCHI"_s, DbValue(Amount(50))},
                             {u"KQ12_PREZZOLAVORI"_s, DbValue(Amount(50))}});
    riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000021"}, {u"KQ01_CLIENTE"_s, "0"},
                           {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 10))}, {u"KQ01_STATO"_s, "A"},
                           {u"KQ01_ARTICOLO"_s, "ART1"}, {u"KQ01_RITOCCHI"_s, "001:00"},
                           {u"KQ01_LAVORI"_s, "001:00"}});
    const auto l = stampa(u"RITOC - Ritocchi"_s, false);
    ASSERT_TRUE(l);
    EXPECT_EQ(rpt::texts(l->document(), u"prezzo"_s), QStringList{u"0"_s});
    EXPECT_EQ(rpt::texts(l->document(), u"importoc"_s), QStringList{u"0"_s});
}

TEST_P(RitocchiTestDispatch, TariffeIlleggibiliFermanoLaStampa)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ12_CliNorm"_s)) << q.lastError().toStdString();
    sel.voce = sel.voceSelezionata = u"RITOC - Ritocchi"_s;
    const stampe::QueryStampa qs = costruisci(u"RITOC"_s);
    stampe::EsitoStampa esito;
    auto l = stampe::preparaLayout(stampe::esecutoreDi(u"RITOC"_s, Profilo::Completo, sel, imp, qs), sel, qs, esito);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->run().ok);
}

TEST_P(RitocchiTestDispatch, RiepilogoTestPerClienteEDispo)
{
    sel.setCampo(4, u"01/01/2000"_s);
    sel.setCampo(5, u"31/12/2025"_s);
    const auto l = stampa(u"TESTL - Riepilogo test di laboratorio"_s, true);
    ASSERT_TRUE(l);
    ASSERT_NE(dynamic_cast<reports::ActTest *>(l.get()), nullptr);
    const rpt::Document &d = l->document();
    EXPECT_EQ(testoLaterale(d), u"Stampato da Prova"_s);
    EXPECT_EQ(rpt::texts(d, u"lbldate"_s), QStringList{u"dal 01/01/2000 al 31/12/2025"_s});
    EXPECT_EQ(rpt::texts(d, u"Label4"_s), QStringList{u"Riepilogo test di laboratorio"_s});
    EXPECT_EQ(rpt::texts(d, u"KQ33_COD_NUMERO"_s), (QStringList{u"2500001"_s, u"2500002"_s, u"2500003"_s}));
    // Customer 1001: two work orders, one total; a test without a price adds nothing.
    EXPECT_EQ(rpt::texts(d, u"TotCliente"_s), (QStringList{u"35,50"_s, u"4,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotGenerale"_s), QStringList{u"39,50"_s});
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"printing"_s, u"testl.txt"_s), rpt::dump(d)));
}

// A laboratory order whose customer was typed with a blank after the code
// is that customer's: its tests count in the one customer total.
TEST_P(RitocchiTestDispatch, RiepilogoTestClienteConUnoSpazioDopo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ33_DISPOLABO SET KQ33_CLIENTE = '1001 ' WHERE KQ33_COD_NUMERO = '2500002'"_s))
        << q.lastError().toStdString();
    sel.setCampo(4, u"01/01/2000"_s);
    sel.setCampo(5, u"31/12/2025"_s);
    const auto l = stampa(u"TESTL - Riepilogo test di laboratorio"_s, true);
    ASSERT_TRUE(l);
    EXPECT_EQ(rpt::texts(l->document(), u"TotCliente"_s), (QStringList{u"35,50"_s, u"4,00"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"TotGenerale"_s), QStringList{u"39,50"_s});
    // A range of customers ending with that one keeps the order so typed.
    sel.setCampo(0, u"1001"_s);
    sel.setCampo(1, u"1001"_s);
    const auto solo = stampa(u"TESTL - Riepilogo test di laboratorio"_s, true);
    ASSERT_TRUE(solo);
    EXPECT_EQ(rpt::texts(solo->document(), u"KQ33_COD_NUMERO"_s), (QStringList{u"2500001"_s, u"2500002"_s}));
    EXPECT_EQ(rpt::texts(solo->document(), u"TotGenerale"_s), QStringList{u"35,50"_s});
}

// A cost total over tests none of which has a price was read from no
// price: it stays empty, not a nought as if one had been read; a price of
// nought (a kit member) is one and totals 0,00.
TEST_P(RitocchiTestDispatch, RiepilogoTestTotaliSenzaPrezzi)
{
    // Each case writes the prices it needs over the last one's; the one
    // that clears them all comes last.
    const struct {
        const char *prezzi;
        QStringList cliente, generale; // the totals drawn: an empty one draws nothing
    } casi[] = {
        {"UPDATE KQ34_TESTLABO SET KQ34_PREZZO = NULL WHERE KQ34_COD_NUMERO_KQ33 = '2500003'",
         {u"35,50"_s}, {u"35,50"_s}},
        {"UPDATE KQ34_TESTLABO SET KQ34_PREZZO = 0 WHERE KQ34_COD_NUMERO_KQ33 = '2500003'",
         {u"35,50"_s, u"0,00"_s}, {u"35,50"_s}},
        {"UPDATE KQ34_TESTLABO SET KQ34_PREZZO = NULL", {}, {}},
    };
    sel.setCampo(4, u"01/01/2000"_s);
    sel.setCampo(5, u"31/12/2025"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.prezzi);
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.prezzi))) << q.lastError().toStdString();
        const auto l = stampa(u"TESTL - Riepilogo test di laboratorio"_s, true);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"TotCliente"_s), c.cliente);
        EXPECT_EQ(rpt::texts(l->document(), u"TotGenerale"_s), c.generale);
    }
}

TEST_P(RitocchiTestDispatch, TestsOutsideTheGeneralListOnTheReducedForm)
{
    // A test with no code yet and one whose code only a customer's price
    // list has: the full form's summary keeps to the general list, the
    // reduced one lists every test of its ranges.
    riga(u"KQ34_TESTLABO"_s, {{u"KQ34_COD_NUMERO_KQ33"_s, "2500003"}, {u"KQ34_PROG"_s, 2},
                              {u"KQ34_DATAINIZIO"_s, DbValue(QDate(2025, 3, 15))}});
    riga(u"KQ34_TESTLABO"_s, {{u"KQ34_COD_NUMERO_KQ33"_s, "2500003"}, {u"KQ34_PROG"_s, 3},
                              {u"KQ34_TEST"_s, "CLIT"}, {u"KQ34_DATAINIZIO"_s, DbValue(QDate(2025, 3, 15))}});
    riga(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODLAV"_s, "CLIT"}, {u"KQ14_GRPLAV"_s, "C"}, {u"KQ14_CODICE"_s, "0001005"},
                                 {u"KQ14_FORNITORE"_s, "LabY"}});
    sel.setCampo(4, u"01/01/2000"_s);
    sel.setCampo(5, u"31/12/2025"_s);
    const struct {
        Profilo profilo;
        QStringList prog, fornitori;
    } casi[] = {
        {Profilo::Completo, {u"1"_s, u"2"_s, u"1"_s, u"1"_s}, {QString(), u"LabX"_s, QString(), u"LabX"_s}},
        {Profilo::Ridotto,
         {u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s},
         {QString(), u"LabX"_s, QString(), u"LabX"_s, u"<null>"_s, u"<null>"_s}},
    };
    for (const auto &c : casi) {
        sel.voce = sel.voceSelezionata = u"TESTL - Riepilogo test di laboratorio"_s;
        EXPECT_EQ(colonna(u"TESTL"_s, u"KQ34_PROG"_s, c.profilo), c.prog) << int(c.profilo);
        EXPECT_EQ(colonna(u"TESTL"_s, u"KQ14_FORNITORE"_s, c.profilo), c.fornitori) << int(c.profilo);
    }
}

TEST_P(RitocchiTestDispatch, TestInterniEdEsterni)
{
    const struct {
        const char *voce;
        const char *titolo;
        QStringList test;
        const char *totale;
    } casi[] = {
        {"TESTI - Riepilogo test interni", "Riepilogo test di laboratorio interni", {u"TINT"_s, u"TINT"_s}, "35,50"},
        {"TESTE - Riepilogo test esterni", "Riepilogo test di laboratorio esterni", {u"EXTT"_s, u"EXTT"_s}, "4,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        const auto l = stampa(QString::fromLatin1(c.voce), false);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"Label4"_s), QStringList{QString::fromLatin1(c.titolo)});
        EXPECT_EQ(rpt::texts(l->document(), u"KQ34_TEST"_s), c.test);
        EXPECT_EQ(rpt::texts(l->document(), u"TotGenerale"_s), QStringList{QString::fromLatin1(c.totale)});
    }
}

TZ_INSTANTIATE_DB_TEST(RitocchiTestDispatch);

} // namespace
} // namespace tz::test
