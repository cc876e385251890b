// What the packing lists read of the customer, its norm and the
// workstation, on both engines (the database of packinglistdatitest.h): the
// customer's numbering, logo and washing stability, and the reads that
// stop a list when they fail, never printing it with figures or notations
// it does not have.
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/document.h"
#include "packinglistdatitest.h"
#include "fixturepl.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>
#include <QTemporaryDir>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

using tz::reports::packinglistdatitest::PackingListDatiTest;

// The metres by grade that the footers read apart from the rows: a read
// that fails stops the list, which would otherwise go out with 0,00 in its
// grade blocks as if none of its pieces had that grade.
TEST_P(PackingListDatiTest, MetriPerSceltaIlleggibiliFermanoLaLista)
{
    registerPackingListLayouts();
    // The grade sums alone read from a database without the pieces.
    tz::test::ScratchDatabase vuota(GetParam());
    for (const char *nome : {"actPLJYpt", "actPLDorvaDorva", "actPLDorvaND"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *layout = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        ServiziPL servizi = serviziPLDalDatabase(conn());
        servizi.somma = serviziPLDalDatabase(vuota.connectionString()).somma;
        layout->imposta(&p, std::move(servizi));
        const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
        layout->dataControl.connectionString = conn();
        layout->dataControl.source = q.sql;
        layout->dataControl.params = q.params;
        const rpt::RunResult r = layout->run();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("non riuscita"))) << r.error.toStdString();
    }
}

// The totals of a list's pieces (the pieces, metres and weight of its
// foot) read part way, a piece that cannot be computed after them, stop
// the list: never the totals of the pieces before it printed as the list's.
TEST_P(PackingListDatiTest, TotaliDiPezzeLettePerMetaFermanoLaLista)
{
    for (const char *c : {"KQ02_PANNELLO", "KQ02_PESO_NETTO"})
        ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ02_PEZZE ADD COLUMN %1 NUMERIC(12,4)").arg(QString::fromLatin1(c))));
    const struct {
        const char *nome;
        const char *guasta; // the condition of the pieces that cannot be computed; none for none
    } casi[] = {{"every piece read", nullptr}, {"failure at the second piece", "KQ02_NUM_PEZZA = 102"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<tz::test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_MT_LORDI"),
                           QString::fromLatin1(c.guasta));
        const ServiziPL servizi = serviziPLDalDatabase(conn());
        if (c.guasta) {
            EXPECT_THROW(servizi.totaliPezzeLista(7), std::runtime_error);
            continue;
        }
        const TotaliPezzeListaPL t = servizi.totaliPezzeLista(7);
        EXPECT_EQ(t.pezze, 3);
        EXPECT_EQ(t.lordi, Amount(160));
    }
}

// The balance of a list's work orders (the K7 list's load and inspected
// metres) with the work orders read part way, a piece that cannot be read
// after the first work order's: the list stops, never the first work
// order's balance printed as the list's.
TEST_P(PackingListDatiTest, SaldoDelleDispoLettePerMetaFermaLaLista)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_MT_CARICO) "
                                      "VALUES ('2300046', '101', 50)")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) VALUES (105, '2300046', 1, 7, 30)")));
    const struct {
        const char *nome;
        const char *guasta; // the condition of the pieces that cannot be read; none for none
    } casi[] = {{"every work order read", nullptr}, {"failure at the second work order", "KQ02_NUM_PEZZA = 105"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<tz::test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_NUM_PACKL_KQ04"),
                           QString::fromLatin1(c.guasta));
        const ServiziPL servizi = serviziPLDalDatabase(conn());
        if (c.guasta) {
            EXPECT_THROW(servizi.saldoDispoLista(7), std::runtime_error);
            continue;
        }
        const SaldoDispoListaPL s = servizi.saldoDispoLista(7);
        EXPECT_EQ(s.carico, Amount(150));
        EXPECT_EQ(s.ispezionati, Amount(230));
    }
}

// What the rows print for the customer read from a database without the
// customer parameters, the norms or the comment texts: the list stops
// rather than name every piece by another number than the one on its label,
// print its grades in another notation than its norm's ("1" for the second
// grade of a norm that counts from 0), its notes and footers in Italian for
// a norm whose second language is English, or a comment with its codes
// dropped.
TEST_P(PackingListDatiTest, LettureDelClienteIlleggibiliFermanoLaLista)
{
    registerPackingListLayouts();
    tz::test::ScratchDatabase vuota(GetParam());
    const ServiziPL illeggibili = serviziPLDalDatabase(vuota.connectionString());
    const struct {
        const char *nome;
        std::function<void(ServiziPL &)> togli;
        std::vector<const char *> layout;
        // A comment the pieces carry, on a comment line that prints.
        const char *commento = nullptr;
        // The grade-change marks asked for (on the new-list side).
        bool variazioneScelta = false;
    } casi[] = {
        {"numerazione delle pezze", [&](ServiziPL &s) { s.numerazioneCliente = illeggibili.numerazioneCliente; },
         {"actPLDorvaLiscio", "actPLBrasko", "actPLDorvaPNet"}},
        {"scelta nella notazione della norma", [&](ServiziPL &s) { s.valoreNorma = illeggibili.valoreNorma; },
         {"actPLDorvaND", "actPLDorva", "actPLBrasko", "actPLSVN"}},
        {"righe delle scelte nella notazione della norma", [&](ServiziPL &s) { s.notazione = illeggibili.notazione; },
         {"actPLDorvaND", "actPLDorva", "actPLBrasko", "actPLSVN"}},
        // The "WJ" mill's headings: no results read is no " / ".
        {"stabilita' al lavaggio",
         [&](ServiziPL &s) {
             s.lavaggio = illeggibili.lavaggio;
             s.impostazione = [](const QString &sezione, const QString &chiave) {
                 return sezione == u"PL" && chiave == u"PL" ? QStringLiteral("WJ") : QString();
             };
         },
         {"actPLDorvaND", "actPLBrasko"}},
        {"seconda lingua della norma", [&](ServiziPL &s) { s.secondaLinguaNorma = illeggibili.secondaLinguaNorma; },
         {"actPLDorvaN", "actPLDorvaNWJ", "actPLStabiN"}},
        {"descrizione dei commenti", [&](ServiziPL &s) { s.descrizioneCommento = illeggibili.descrizioneCommento; },
         {"actPLDorvaComm", "actPLDorvaTalima", "actPLDorvaN", "actPLDorvaNote"},
         "*A01 al bordo"},
        // Not read is not "no change": the marks would be missing.
        {"scelta calcolata per il segno di cambio", [&](ServiziPL &s) { s.sceltaPezza = illeggibili.sceltaPezza; },
         {"actPLDorvaP2", "actPLTedesco"}, nullptr, true},
    };
    for (const auto &c : casi) {
        if (c.commento) {
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ?"), {QString::fromLatin1(c.commento)}));
        }
        for (const char *nome : c.layout) {
            SCOPED_TRACE(std::string(c.nome) + " " + nome);
            std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
            auto *layout = dynamic_cast<LayoutPL *>(creato.get());
            ASSERT_NE(layout, nullptr);
            ParametriPL p;
            p.tabSele = 2;
            p.chkVarSC.nuova = c.variazioneScelta ? 1 : 0;
            ServiziPL servizi = serviziPLDalDatabase(conn());
            c.togli(servizi);
            layout->imposta(&p, std::move(servizi));
            if (c.commento) // as the runner shows it for "commerciale + note"
                layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), true);
            const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()), layout->tipoOrdinePL());
            layout->dataControl.connectionString = conn();
            layout->dataControl.source = q.sql;
            layout->dataControl.params = q.params;
            const rpt::RunResult r = layout->run();
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(QStringLiteral("non riuscita"))) << r.error.toStdString();
        }
    }
}

// The washing stability the "WJ" mill's headings show in the season box:
// each result read by its own look-up, its blanks trimmed, a missing row
// or a Null an empty side; a work order stored with a blank after its code
// finds its own row, and one with a row under each spelling the row of
// its code as written; a heading without a work order none.
TEST_P(PackingListDatiTest, StabilitaAlLavaggioDalDatabase)
{
    ASSERT_TRUE(esegui(QStringLiteral("CREATE TABLE KQ17_TABPROVE (KQ17_COD_NUM_KQ01 VARCHAR(10), "
                                      "KQ17_LAVAGGIOT1 VARCHAR(10), KQ17_LAVAGGIOC1 VARCHAR(10))")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300045', ' -2,5 ', '  +1 ')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300046', NULL, '-0,5')")));
    // An importer's work order, stored with a blank after its code.
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300048 ', '-1', '+2')")));
    // A work order with a sheet under each spelling (written before the
    // sheet form looked for both): both halves are the sheet's that form
    // shows, the one under the code as written, never one half of each.
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300049 ', '-3', '+4')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300049', '-1,5', NULL)")));
    // A sheet saved without its work order's code, and one under a blank
    // code: no work order's results, also not those of a heading whose
    // work order is gone (its code empty).
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('', '-9', '+9')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES (' ', '-9', '+9')")));
    // Work orders kept under both spellings, two work orders: each has the
    // sheet of its own spelling or none, never the other's.
    for (const char *dispo : {"2300050", "2300050 ", "2300051", "2300051 "})
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES (?, '101')"),
                           {QString::fromLatin1(dispo)}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300050 ', '-7', '+7')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300051', '-1', '+1')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300051 ', '-2', '+2')")));
    const ServiziPL servizi = serviziPLDalDatabase(conn());
    const struct {
        const char *dispo, *atteso;
    } casi[] = {
        {"2300045", "-2,5 / +1"},
        {"2300046", " / -0,5"},
        {"2300047", " / "},
        {"2300048 ", "-1 / +2"},
        {"2300049", "-1,5 / "},
        {"2300049 ", "-1,5 / "},
        {"2300050", " / "},
        {"2300050 ", "-7 / +7"},
        {"2300051", "-1 / +1"},
        {"2300051 ", "-2 / +2"},
        // The heading of pieces whose work order is gone names no work
        // order: no sheet is its, not the one without a code.
        {"", " / "},
        {" ", " / "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        EXPECT_EQ(servizi.lavaggio(QString::fromLatin1(c.dispo)), QString::fromLatin1(c.atteso));
    }
}

// The workstation's zerirad.ini holds the list's variants: one that is
// there and cannot be read (here a folder of that name) stops the list with
// its name, rather than printing it as an installation without them (no
// barcode, the progressive numbering, the portal copy in the program
// folder). A missing file is an installation without settings.
TEST_P(PackingListDatiTest, ImpostazioniIlleggibiliFermanoLaLista)
{
    const struct {
        const char *nome;
        std::function<void(const QDir &)> prepara;
        bool ok;
        Tw piedeLista;
    } casi[] = {
        {"senza zerirad.ini", [](const QDir &) {}, true, 765},
        {"codice a barre",
         [](const QDir &d) {
             QFile f(d.filePath(QStringLiteral("zerirad.ini")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[Varie]\r\nBCBolla=s\r\n");
         },
         true, 1765},
        {"zerirad.ini illeggibile", [](const QDir &d) { ASSERT_TRUE(d.mkdir(QStringLiteral("zerirad.ini"))); }, false,
         0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        c.prepara(QDir(cartella.path()));
        setProgramFolder(cartella.path());
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaN layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        setProgramFolder(QString());
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (r.ok)
            EXPECT_EQ(layout.sectionNamed(QStringLiteral("GroupFooter1")).height, c.piedeLista);
        else
            EXPECT_TRUE(r.error.contains(QStringLiteral("zerirad.ini"))) << r.error.toStdString();
    }
}

// The customer's numbering "C" read from its parameters by the customer
// code of the work order (a text, the parameters' code a number) on either
// engine: the plain list's rows show the nine-digit global number; any
// other flag, a customer without parameters and a code that names no
// customer, the work order's form. The heading speaks the language of the
// same parameters.
TEST_P(PackingListDatiTest, NumerazioneDelClienteDalDatabase)
{
    const QString inglese = QStringLiteral("INSPECTION SUMMARY REPORT (PACKING LIST)");
    const QString italiano = QStringLiteral("REPORT FINALE DELL'ISPEZIONE");
    const struct {
        const char *cliente, *numcomp;
        QStringList pezze;
        QString titolo; // in the customer's language, English for 101
    } casi[] = {
        {"101", "C", {"000000102", "000000101", "000000103"}, inglese},
        {"101", "c", {"45-1", "45-2", "45-9001"}, inglese},
        {"101", nullptr, {"45-1", "45-2", "45-9001"}, inglese},
        {"102", "C", {"45-1", "45-2", "45-9001"}, italiano},
        {" 101 ", "C", {"000000102", "000000101", "000000103"}, inglese},
        // A code that is no number has no parameters, on either engine.
        {"A101", "C", {"45-1", "45-2", "45-9001"}, italiano},
        // Nor has one that names no customer: the parameters kept under
        // code 0 are nobody's.
        {"0", "C", {"45-1", "45-2", "45-9001"}, italiano},
        {"-101", "C", {"45-1", "45-2", "45-9001"}, italiano},
    };
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) "
                                      "VALUES (0, 'STD', 1)")));
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + (c.numcomp ? c.numcomp : "Null"));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ12_CLINORM SET KQ12_NUMCOMP = ?"),
                           {c.numcomp ? DbValue(QString::fromLatin1(c.numcomp)) : DbValue()}));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"), {QString::fromLatin1(c.cliente)}));
        ParametriPL p;
        p.tabSele = 2;
        p.opst = 41;
        ActPLDorvaLiscio layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")), c.pezze);
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbltesta")).value(0), c.titolo);
    }
}

// The older list's heading shows the customer's own packing-list logo read
// from the customer parameters, and the program's logo again for a later
// work order of a customer without parameters, on either engine. A logo
// that cannot be read stops the list rather than print the program's own
// in place of the customer's.
TEST_P(PackingListDatiTest, LogoDelClientePerDisposizione)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage programma(40, 20, QImage::Format_RGB32), cliente(30, 30, QImage::Format_RGB32);
    programma.fill(Qt::white);
    cliente.fill(Qt::black);
    ASSERT_TRUE(programma.save(dir.filePath(QStringLiteral("logo.jpg"))));
    ASSERT_TRUE(cliente.save(dir.filePath(QStringLiteral("cliente.png"))));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ12_CLINORM SET KQ12_LOGOPL = ?"),
                       {dir.filePath(QStringLiteral("cliente.png"))}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_FLAG2) VALUES ('2300047', '102', 'STD', 'M')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                                      "VALUES (108, '2300047', 1, 7, 'B1', 1, 5)")));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorva layout;
    ServiziPL servizi = serviziPLDalDatabase(conn());
    servizi.cartellaProgramma = dir.path();
    layout.imposta(&p, servizi);
    const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
    layout.dataControl.connectionString = conn();
    layout.dataControl.source = q.sql;
    layout.dataControl.params = q.params;
    const rpt::RunResult r = layout.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QList<QSize> loghi;
    for (const auto &pagina : layout.document().pages)
        for (const draw::Item &it : pagina.items)
            if (it.control == QLatin1String("Image1") && (loghi.isEmpty() || loghi.last() != it.image.size()))
                loghi << it.image.size();
    EXPECT_EQ(loghi, (QList<QSize>{{30, 30}, {40, 20}}));

    ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ12_CLINORM RENAME COLUMN KQ12_LOGOPL TO KQ12_LOGOVECCHIO")));
    ActPLDorva illeggibile;
    illeggibile.imposta(&p, servizi);
    illeggibile.dataControl.connectionString = conn();
    illeggibile.dataControl.source = q.sql;
    illeggibile.dataControl.params = q.params;
    const rpt::RunResult fermata = illeggibile.run();
    EXPECT_FALSE(fermata.ok);
    EXPECT_TRUE(fermata.error.contains(QStringLiteral("logo"))) << fermata.error.toStdString();
}

} // namespace
