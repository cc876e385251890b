// The work-order lists and the master-data listings of the print forms.
#include "reports/lists/cornice.h"
#include "reports/lists/elenchidispo.h"
#include "reports/lists/elenchitabelle.h"
#include "reports/lists/registrazione.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/backends.h"
#include "quality/gestclinorm.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;

namespace {

QString sideText(const Document &doc)
{
    for (const auto &it : doc.pages.at(0).items)
        if (it.angle == 900)
            return it.text;
    return {};
}

bool writesPdf(const Document &doc)
{
    QTemporaryDir dir;
    QString error;
    const bool ok = exportPdf(doc, dir.filePath(QStringLiteral("x.pdf")), &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return ok;
}

class ElenchiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerListsSchema();
        createSchema();
        globals().PiePagina = QStringLiteral("Stampato da Prova");
        globals().CodiceDitta = 1;
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
};

TEST_P(ElenchiDb, ActDispoRecomputesTheInspectedMetresOfEachWorkOrder)
{
    for (const char *wo : {"2400001", "2400002"})
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CODDES, "
                            "KQ01_MT_CARICO) VALUES (?, 'A', ?, ?, ?)"),
             {QString::fromLatin1(wo), QDate(2024, 2, 3), QStringLiteral("Lanificio"), *Amount::fromDecimalString(u"1500.25")});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, ?, ?)"),
         {QStringLiteral("2400001"), 1, *Amount::fromDecimalString(u"1000.25")});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, ?, ?)"),
         {QStringLiteral("2400001"), 2, *Amount::fromDecimalString(u"234.5")});
    // An importer may leave a blank after the code, on the work order and
    // on its pieces: its pieces still count.
    exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CODDES, "
                        "KQ01_MT_CARICO) VALUES ('2400003 ', 'A', ?, 'Lanificio', 20)"),
         {QDate(2024, 2, 4)});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                        "VALUES ('2400003 ', 1, 12)"));
    // Or on the pieces only, or on the work order only.
    exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CODDES, "
                        "KQ01_MT_CARICO) VALUES ('2400004', 'A', ?, 'Lanificio', 20), "
                        "('2400005 ', 'A', ?, 'Lanificio', 20)"),
         {QDate(2024, 2, 5), QDate(2024, 2, 6)});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                        "VALUES ('2400004 ', 1, 7), ('2400005', 1, 3)"));
    // Pieces none of which holds its gross metres: no metres found.
    exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CODDES, "
                        "KQ01_MT_CARICO) VALUES ('2400006', 'A', ?, 'Lanificio', 20)"),
         {QDate(2024, 2, 7)});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES ('2400006', 1), "
                        "('2400006', 2)"));
    // A code kept under both spellings is two work orders, each with its
    // own pieces: neither counts the other's.
    exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CODDES, "
                        "KQ01_MT_CARICO) VALUES ('2400007', 'A', ?, 'Lanificio', 20), "
                        "('2400007 ', 'A', ?, 'Lanificio', 20)"),
         {QDate(2024, 2, 8), QDate(2024, 2, 9)});
    exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                        "VALUES ('2400007', 1, 40), ('2400007 ', 1, 5)"));

    ActDispo layout;
    layout.codiceStampa = {true, QStringLiteral("DISPO - Elenco disposizioni")};
    RecordingSink sink;
    const RunResult res = runElenco(layout, sink, conn(),
                                    QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, "
                                                   "KQ01_CODDES AS CG16_RAGSOANAG, KQ01_MT_CARICO FROM KQ01_SCHEDE "
                                                   "ORDER BY KQ01_DATA, KQ01_COD_NUMERO_KQ02"));
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    const Document &doc = *sink.last(QStringLiteral("preview"));
    // A work order without pieces prints 0,0; one whose pieces hold no
    // metres (the last row, its declared metres below) prints none.
    EXPECT_EQ(
        texts(doc, QStringLiteral("MTRIL")),
        (QStringList{QStringLiteral("1.234,8"), QStringLiteral("0,0"), QStringLiteral("12,0"), QStringLiteral("7,0"),
                     QStringLiteral("3,0"), QStringLiteral("40,0"), QStringLiteral("5,0")}));
    EXPECT_EQ(texts(doc, QStringLiteral("KQ01_MT_CARICO")),
              (QStringList{QStringLiteral("1.500,3"), QStringLiteral("1.500,3"), QStringLiteral("20,0"),
                           QStringLiteral("20,0"), QStringLiteral("20,0"), QStringLiteral("20,0"),
                           QStringLiteral("20,0"), QStringLiteral("20,0")}));
    EXPECT_EQ(texts(doc, QStringLiteral("KQ01_DATA")).value(0), QStringLiteral("03/02/24"));
    EXPECT_EQ(sideText(doc), QStringLiteral("Stampato da Prova - stampa: DISPO"));
    EXPECT_EQ(texts(doc, QStringLiteral("txtPages")), QStringList{QStringLiteral("1")});
    writesPdf(doc);
}

// Inspected metres that cannot be read stop the list: a work order printed
// with 0,0 inspected would pass for one not yet inspected.
TEST_P(ElenchiDb, ActDispoStopsWhenTheInspectedMetresCannotBeRead)
{
    exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES ('2400001', 'A')"));
    exec(QStringLiteral("ALTER TABLE KQ02_PEZZE RENAME TO ASSENTE"));
    ActDispo layout;
    RecordingSink sink;
    const RunResult res = runElenco(layout, sink, conn(),
                                    QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO FROM KQ01_SCHEDE"));
    exec(QStringLiteral("ALTER TABLE ASSENTE RENAME TO KQ02_PEZZE"));
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.error.contains(QStringLiteral("2400001"))) << res.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
}

TEST_P(ElenchiDb, ActGantNamesTheCustomersAndTotalsTheThreeAmounts)
{
    exec(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) "
                        "VALUES (7, 'Tessitura Rossi'), (8, 'Filatura Verdi'), (9, 'Altra ditta')"));
    exec(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
                        "VALUES (1001, 0, 1, 7), (42, 0, 1, 8), (1001, 0, 2, 9), (42, 1, 1, 9)"));
    const auto a = [](const char *s) { return DbValue(*Amount::fromDecimalString(QString::fromLatin1(s))); };
    for (bool perArticolo : {false, true}) {
        std::unique_ptr<ActGant> layout;
        if (perArticolo)
            layout = std::make_unique<ActGant3>();
        else
            layout = std::make_unique<ActGant2>();
        layout->dataControl.connectionString = conn();
        ASSERT_TRUE(layout->run(memoryRows({QStringLiteral("CLI"), QStringLiteral("ART"), QStringLiteral("dafare2"),
                                            QStringLiteral("jolly2"), QStringLiteral("preno2")},
                                           {{QStringLiteral("1001"), QStringLiteral("RASO"), a("100.5"), a("0"), a("20")},
                                            {QStringLiteral("00042"), DbValue(), a("-10"), a("5.25"), a("0")},
                                            {QStringLiteral("ABC"), QString(), a("1"), a("1"), a("1")},
                                            // Not a whole number: no customer, never customer 42.
                                            {QStringLiteral("42,5"), QString(), a("0"), a("0"), a("0")}}))
                        .ok);
        const Document &doc = layout->document();
        // Unknown codes print no name; their amounts still count.
        EXPECT_EQ(texts(doc, QStringLiteral("txtNome")),
                  (QStringList{QStringLiteral("Tessitura Rossi"), QStringLiteral("Filatura Verdi")}));
        EXPECT_EQ(texts(doc, QStringLiteral("totdafare2")), QStringList{QStringLiteral("91,50")});
        EXPECT_EQ(texts(doc, QStringLiteral("totjolly2")), QStringList{QStringLiteral("6,25")});
        EXPECT_EQ(texts(doc, QStringLiteral("totpreno2")), QStringList{QStringLiteral("21,00")});
        EXPECT_TRUE(texts(doc).contains(QStringLiteral("totale:")));
        EXPECT_EQ(texts(doc, QStringLiteral("ART")).isEmpty(), !perArticolo);
        EXPECT_TRUE(texts(doc, QStringLiteral("txtPage")).isEmpty()); // no page footer
    }
}

// A customer's name that cannot be read stops the plan: an empty name
// would pass for a customer the accounting package does not know.
TEST_P(ElenchiDb, ActGantStopsWhenTheNameCannotBeRead)
{
    exec(QStringLiteral("ALTER TABLE CG16_ANAGGEN RENAME TO ASSENTE"));
    ActGant2 layout;
    layout.dataControl.connectionString = conn();
    const RunResult res = layout.run(memoryRows({QStringLiteral("CLI"), QStringLiteral("dafare2")},
                                                {{QStringLiteral("1001"), DbValue(Amount(5))}}));
    exec(QStringLiteral("ALTER TABLE ASSENTE RENAME TO CG16_ANAGGEN"));
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.error.contains(QStringLiteral("1001"))) << res.error.toStdString();
}

// The customer parameters list names each customer as the accounting
// package does: the company's customer of that code, through its name
// record, never the name record that happens to carry the customer's number,
// another company's customer or a supplier of the same number.
TEST_P(ElenchiDb, ActCLINamesEachCustomerAsTheAccountingPackageDoes)
{
    exec(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (7, 'Tessitura Rossi'), "
                        "(8, 'Filatura Verdi'), (9, 'Ditta due'), (1001, 'Anagrafica 1001'), (42, 'Anagrafica 42')"));
    exec(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
                        "VALUES (1001, 0, 1, 7), (42, 0, 1, 8), (1001, 0, 2, 9), (5, 1, 1, 9), (5, 0, 2, 9)"));
    exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) "
                        "VALUES (1001, 'STD'), (42, 'N1'), (5, 'N2')"));
    ActCLI layout;
    RecordingSink sink;
    const RunResult res = runElenco(layout, sink, conn(), GestCliNorm::queryElencoClienti(),
                                    GestCliNorm::parametriElencoClienti());
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    const Document &doc = *sink.last(QStringLiteral("preview"));
    EXPECT_EQ(texts(doc, QStringLiteral("KQ12_CodCli_KQ01")),
              (QStringList{QStringLiteral("5"), QStringLiteral("42"), QStringLiteral("1001")}));
    // Customer 5 is no customer of this company: no name is drawn.
    EXPECT_EQ(texts(doc, QStringLiteral("RagioneSociale")),
              (QStringList{QStringLiteral("Filatura Verdi"), QStringLiteral("Tessitura Rossi")}));
}

TZ_INSTANTIATE_DB_TEST(ElenchiDb);

TEST(ElenchiLayouts, ResidualPiecesGroupedByWorkOrder)
{
    ActGiaRe r;
    ASSERT_TRUE(r.run(memoryRows({QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_NUM_PEZZA"),
                                  QStringLiteral("KQ02_MT_LORDI")},
                                 {{QStringLiteral("2400001"), 11, *Amount::fromDecimalString(u"50.5")},
                                  {QStringLiteral("2400001"), 12, *Amount::fromDecimalString(u"1200")},
                                  {QStringLiteral("2400002"), 13, DbValue()}}))
                    .ok);
    EXPECT_EQ(texts(r.document(), QStringLiteral("KQ02_MT_LORDI")),
              (QStringList{QStringLiteral("50,50"), QStringLiteral("1.200,00")}));
    EXPECT_EQ(sideText(r.document()), globals().PiePagina); // "Stampa codice" not ticked
    EXPECT_EQ(texts(r.document(), QStringLiteral("KQ02_NUM_PEZZA")).size(), 3);
}

TEST(ElenchiLayouts, CommentsWithTheirTranslationsAndARuleEach)
{
    actCommenti r;
    r.trySet(QStringLiteral("lbltitolo"), QStringLiteral("Caption"), QStringLiteral("Tabella commenti"));
    ASSERT_TRUE(r.run(memoryRows({QStringLiteral("KQ15_CODICE"), QStringLiteral("KQ15_DESC0"), QStringLiteral("KQ15_DESC1"),
                                  QStringLiteral("KQ15_DESC2"), QStringLiteral("KQ15_DESC3")},
                                 {{QStringLiteral("01"), QStringLiteral("Macchia"), QStringLiteral("Stain"),
                                   QStringLiteral("Tache"), QStringLiteral("Fleck")},
                                  {QStringLiteral("02"), QStringLiteral("Buco"), QStringLiteral("Hole"), QString(),
                                   QStringLiteral("Loch")}}))
                    .ok);
    const Document &doc = r.document();
    EXPECT_EQ(texts(doc, QStringLiteral("lbltitolo")), QStringList{QStringLiteral("Tabella commenti")});
    EXPECT_EQ(texts(doc, QStringLiteral("KQ15_DESC1")), (QStringList{QStringLiteral("Stain"), QStringLiteral("Hole")}));
    EXPECT_EQ(texts(doc, QStringLiteral("lblKQ15_DESC3")), (QStringList{QStringLiteral("Ted:"), QStringLiteral("Ted:")}));
    EXPECT_EQ(itemsOf(doc, QStringLiteral("LineCommento")).size(), 2u);
    EXPECT_EQ(texts(doc, QStringLiteral("txtPage")), QStringList{QStringLiteral("1")});
}

TEST(ElenchiLayouts, ColourFolderCustomersAndUsers)
{
    ActCCOL ccol;
    ccol.trySet(QStringLiteral("LBLINT"), QStringLiteral("Caption"), titoloCartellaColore(QStringLiteral("1001"),
                                                                                          QStringLiteral("Rossi")));
    ASSERT_TRUE(ccol.run(memoryRows({QStringLiteral("CCOLORE"), QStringLiteral("ARTICOLO"), QStringLiteral("Descrizione")},
                                    {{QStringLiteral("12"), QStringLiteral("RASO"), QStringLiteral("Raso blu")}}))
                    .ok);
    EXPECT_EQ(texts(ccol.document(), QStringLiteral("LBLINT")),
              QStringList{QStringLiteral("Cartella Colore Cliente 1001 - Rossi")});
    EXPECT_EQ(texts(ccol.document(), QStringLiteral("DESCRIZIONE")), QStringList{QStringLiteral("Raso blu")});

    ActCLI cli;
    ASSERT_TRUE(cli.run(memoryRows({QStringLiteral("KQ12_CodCli_KQ01"), QStringLiteral("RagioneSociale"),
                                    QStringLiteral("KQ12_CodNorm_KQ11")},
                                   {{*Amount::fromDecimalString(u"1001"), QStringLiteral("Rossi"), QStringLiteral("STD")}}))
                    .ok);
    EXPECT_TRUE(cli.page.isLandscape());
    const auto rule = itemsOf(cli.document(), QStringLiteral("LineIntestazione"));
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0]->box.width, 15803);
    EXPECT_EQ(texts(cli.document(), QStringLiteral("KQ12_CodCli_KQ01")), QStringList{QStringLiteral("1001")});

    ActControlloPOS users; // the same list as ActUtenti
    ASSERT_TRUE(users.run(memoryRows({QStringLiteral("KQ06_OPERATORE_KQ02"), QStringLiteral("KQ06_NOME")},
                                     {{QStringLiteral("OP1"), QStringLiteral("Mario Rossi")}}))
                    .ok);
    EXPECT_EQ(texts(users.document(), QStringLiteral("KQ06_nome")), QStringList{QStringLiteral("Mario Rossi")});
    EXPECT_TRUE(texts(users.document()).contains(QStringLiteral("Lista utenti")));
    writesPdf(users.document());
}

} // namespace
