// The office reprint of a stored piece's labels: what it reads from the
// stored rows and which labels go to which printer (the label texts worked
// out from them: ristampaetichette_campi_test.cpp).
#include "core/codicibarre.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/piecesarea.h"
#include "pieces/ristampaetichette.h"
#include "ristampaetichette_fixture.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "quality/scelta.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace tz::pieces {
namespace {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ the reprint

TEST_P(RistampaDb, StoredPieceGivesItsLabelFields)
{
    RistStampanti st;
    RistampaEtichette run(agganci(st), conn());
    const EsitoRistampa e = run.esegui(richiesta());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.campi.value(65), u"240012305B07"_s);
    EXPECT_EQ(e.campi.value(135), u"05C40007"_s);
    EXPECT_EQ(e.campi.value(173), u"ROLL000042"_s);
    EXPECT_EQ(e.campi.value(233), u"Cliente d'Italia S.p.A."_s);
    EXPECT_EQ(e.campi.value(236), u"Filiale"_s);
    EXPECT_EQ(e.campi.value(705), u"1,50"_s);
    EXPECT_EQ(e.campi.value(708), u"1"_s);
    EXPECT_EQ(e.campi.value(172), u"ART"_s);
    EXPECT_EQ(ristEan(e.campi.value(141)), u"0001200012343"_s);
    EXPECT_EQ(sosp(), QString()) << "\"Stampata\" unticked clears the flag";
    EXPECT_EQ(e.campi.value(16), u"152,46"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_PESOMTQ FROM KQ02_PEZZE"_s) && q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(u"152.46")) << "stored as field 16 shows it";
}

// A work order stored with the blank an importer leaves after its code (its
// piece, as the station stores it, without): the labels carry its fields
// all the same, never a label without the customer and the article.
TEST_P(RistampaDb, AWorkOrderStoredWithABlankAfterItsCodeGivesItsFields)
{
    RistStampanti st;
    const EsitoRistampa prima = RistampaEtichette(agganci(st), conn()).esegui(richiesta());
    ASSERT_TRUE(prima.ok) << prima.messaggio.toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2400123 '"_s)) << q.lastError().toStdString();
    RistStampanti st2;
    const EsitoRistampa dopo = RistampaEtichette(agganci(st2), conn()).esegui(richiesta());
    ASSERT_TRUE(dopo.ok) << dopo.messaggio.toStdString();
    EXPECT_EQ(dopo.campi.value(1), prima.campi.value(1));
    EXPECT_EQ(dopo.campi.value(4), prima.campi.value(4));
    EXPECT_FALSE(prima.campi.value(4).isEmpty());
}

// Two work orders under the two spellings of one number, a piece 5 in each:
// each piece's labels carry its own work order's fields, its own defects'
// totals and its own work order's origin roll, never the other spelling's.
TEST_P(RistampaDb, EachSpellingOfTheNumberGivesItsOwnFields)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400123 "_s}, {u"KQ01_CLIENTE"_s, u"123"_s},
                              {u"KQ01_NORMA"_s, u"STD"_s}, {u"KQ01_ARTICOLO"_s, u"ART9"_s},
                              {u"KQ01_DATA"_s, QDate(2024, 3, 6)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400123 "_s}, {u"KQ02_COD_PROG"_s, Amount(5)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1235)}, {u"KQ02_MT_LORDI"_s, Amount(50)},
                             {u"KQ02_NUMPEZCLI"_s, u"CP1"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2400123 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"CP1"_s},
                                    {u"KQ21_ORIGINE"_s, QString(105, u'x') + u"ROLL000099"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123 "_s}, {u"KQ03_COD_PROG"_s, Amount(5)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_CODUNI"_s, Amount(1235)}, {u"KQ03_BONIFICO"_s, Amount(4)},
                               {u"KQ03_DA_METRI"_s, Amount(20)}, {u"KQ03_A_METRI"_s, Amount(21)}});
    const struct {
        QString dispo;
        QString articolo;
        QString bonificoT; // field 705: the weaving defects' allowance
        QString origine;   // field 173: the origin roll of its customer piece number
    } casi[] = {{u"2400123"_s, u"ART5"_s, u"1,50"_s, u"ROLL000042"_s},
                {u"2400123 "_s, u"ART9"_s, u"4,00"_s, u"ROLL000099"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        RichiestaRistampa r = richiesta();
        r.dispo = c.dispo;
        RistStampanti st;
        const EsitoRistampa e = RistampaEtichette(agganci(st), conn()).esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.campi.value(4), c.articolo);
        EXPECT_EQ(e.campi.value(705), c.bonificoT);
        EXPECT_EQ(e.campi.value(708), u"1"_s);
        EXPECT_EQ(e.campi.value(173), c.origine);
    }
}

// Two norms under the two spellings of one code ("ST" and "ST "), each a
// norm of its own: a work order naming either prints the labels of its own
// norm's slots, drawn under its own norm's flags (KQ11_CFLAG10: the
// heading caption), never the other spelling's.
TEST_P(RistampaDb, EachSpellingOfTheNormGivesItsOwnLabels)
{
    QByteArray ini;
    for (int n : {1, 7})
        ini += "[Etichetta" + QByteArray::number(n)
               + "]\r\nFontName=Arial\r\nLabel01=10 00100 00100 Intestazione\r\n"
                 "Label03=10 00100 00300 Layout"
               + QByteArray::number(n) + "\r\n";
    m_folder->write(u"QzMagaEtic.ini"_s, ini);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = 'ST', KQ11_CFLAG10 = ?"_s, {true}));
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ST "_s},
                             {u"KQ11_carte1"_s, u"7"_s},
                             {u"KQ11_st1"_s, u"11"_s},
                             {u"KQ11_CFLAG10"_s, false}});
    const struct {
        QString norma;
        QString stampata, stampante, pagina;
    } casi[] = {{u"ST"_s, u"1@Stamp002"_s, u"Stamp002"_s, u"Intestazione|Layout1"_s},
                {u"ST "_s, u"7@Stamp011"_s, u"Stamp011"_s, u"Layout7"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.norma.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {c.norma}));
        RistStampanti st;
        const EsitoRistampa e = ristampaPrima(st);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.stampate, QStringList{c.stampata});
        EXPECT_EQ(st.testi(c.stampante), QStringList{c.pagina});
    }
}

// A piece and its defects stored under the work order with the blank an
// importer leaves after its code, as the form loads them: the defect
// totals by nature count the same defects the label's list shows, never
// none.
TEST_P(RistampaDb, APieceStoredUnderTheCodeWithABlankGivesItsDefectTotals)
{
    RistStampanti st;
    const EsitoRistampa prima = RistampaEtichette(agganci(st), conn()).esegui(richiesta());
    ASSERT_TRUE(prima.ok) << prima.messaggio.toStdString();
    Query q(conn());
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2400123 '",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400123 '",
                            "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2400123 '"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    RichiestaRistampa r = richiesta();
    r.dispo = u"2400123 "_s;
    RistStampanti st2;
    const EsitoRistampa dopo = RistampaEtichette(agganci(st2), conn()).esegui(r);
    ASSERT_TRUE(dopo.ok) << dopo.messaggio.toStdString();
    for (int campo : {705, 708}) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(dopo.campi.value(campo), prima.campi.value(campo));
    }
    EXPECT_EQ(prima.campi.value(708), u"1"_s);
}

// The stored values the office form shows in its bound fields reach the
// labels under the same field numbers.
TEST_P(RistampaDb, BoundFieldsOfTheFormReachTheLabels)
{
    const struct {
        int campo;
        const char *tabella, *colonna;
        DbValue salvato;
        QString mostrato;
    } casi[] = {
        {12, "KQ02_PEZZE", "KQ02_MT_DICHIAR", DbValue(*Amount::fromDecimalString(u"98.5")), u"98,5"_s},
        {15, "KQ02_PEZZE", "KQ02_PESOMTL", DbValue(Amount(310)), u"310"_s},
        {62, "KQ01_SCHEDE", "KQ01_CODDES", DbValue(u"D07"_s), u"D07"_s},
        {128, "KQ01_SCHEDE", "KQ01_FLAG2", DbValue(u"Y"_s), u"Y"_s},
        {129, "KQ01_SCHEDE", "KQ01_FLAG3", DbValue(u"L"_s), u"L"_s},
        {3, "KQ01_SCHEDE", "KQ01_BAGNO", DbValue(u"B12"_s), u"B12"_s},
        {19, "KQ02_PEZZE", "KQ02_PANNELLO", DbValue(u"P3"_s), u"P3"_s},
        {58, "KQ02_PEZZE", "KQ02_lotto", DbValue(u"L44"_s), u"L44"_s},
        {25, "KQ02_PEZZE", "KQ02_BONMT", DbValue(*Amount::fromDecimalString(u"1.25")), u"1,25"_s},
    };
    for (const auto &c : casi)
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE %1 SET %2 = ?"_s.arg(QLatin1String(c.tabella), QLatin1String(c.colonna)),
                                       {c.salvato}))
            << c.colonna;
    RistStampanti st;
    RistampaEtichette run(agganci(st), conn());
    const EsitoRistampa e = run.esegui(richiesta());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    for (const auto &c : casi) {
        EXPECT_TRUE(e.campi.contains(c.campo)) << c.campo;
        EXPECT_EQ(e.campi.value(c.campo), c.mostrato) << c.campo;
    }
}

// Field 52, the net metres the office form keeps beside the gross metres
// and the allowance, reaches the labels: with both stored, gross less
// allowance; without one of them, none.
TEST_P(RistampaDb, NetMetresOfTheFormReachTheLabels)
{
    const struct {
        const char *nome;
        DbValue lordi, bonifico;
        QString netti;
    } casi[] = {
        {"both", DbValue(Amount(100)), DbValue(*Amount::fromDecimalString(u"1.5")), u"98,5"_s},
        {"no allowance stored", DbValue(Amount(100)), DbValue(), QString()},
        {"no gross metres stored", DbValue(), DbValue(*Amount::fromDecimalString(u"1.5")), QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ?, KQ02_BONIFICO = ?"_s,
                                       {c.lordi, c.bonifico}));
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        const EsitoRistampa e = run.esegui(richiesta());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.campi.value(52), c.netti);
    }
}

// A customer piece number announced twice for the work order: the label
// takes the roll announced first, on every engine, also once the first
// row has been written since (the station counts the metres taken from it).
TEST_P(RistampaDb, OriginRollAnnouncedFirst)
{
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2400123"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"CP1"_s},
                                    {u"KQ21_ORIGINE"_s, QString(105, u'x') + u"ROLL000099"_s}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_VISITATI = 100 WHERE KQ21_ORIGINE LIKE ?"_s,
                                   {u"%ROLL000042"_s}));
    RistStampanti st;
    RistampaEtichette run(agganci(st), conn());
    const EsitoRistampa e = run.esegui(richiesta());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.campi.value(173), u"ROLL000042"_s);
}

// The allowance sums and counts by defect nature, from the piece's stored
// rows: a hidden defect counts as any other; a nature outside T, S and F,
// or no defect at all, gives zero. Each case builds on the one before.
TEST_P(RistampaDb, DefectTotalsByNature)
{
    const struct {
        const char *nome;
        QString sql;
        QHash<int, QString> attesi;
    } casi[] = {
        {"HiddenWeavingDefectCounts",
         u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
         "KQ03_CODUNI, KQ03_BONIFICO, KQ03_STATO, KQ03_DA_METRI, KQ03_A_METRI) "
         "VALUES ('2400123', 5, 'BUC', 'A', 1234, 2, 'N', 20, 21)"_s,
         {{705, u"3,50"_s}, {706, u"0,00"_s}, {707, u"0,00"_s}, {708, u"2"_s}, {709, u"0"_s}, {710, u"0"_s}}},
        {"OtherNature", u"UPDATE KQ08_TABDIFETTI SET KQ08_NATURA = 'X'"_s,
         {{705, u"0,00"_s}, {706, u"0,00"_s}, {707, u"0,00"_s}, {708, u"0"_s}, {709, u"0"_s}, {710, u"0"_s}}},
        {"NoDefects", u"DELETE FROM KQ03_DIFETTI"_s,
         {{705, u"0,00"_s}, {706, u"0,00"_s}, {707, u"0,00"_s}, {708, u"0"_s}, {709, u"0"_s}, {710, u"0"_s}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(c.sql)) << c.sql.toStdString();
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        const EsitoRistampa e = run.esegui(richiesta());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        for (auto it = c.attesi.begin(); it != c.attesi.end(); ++it)
            EXPECT_EQ(e.campi.value(it.key()), it.value()) << "field " << it.key();
    }
}

// A defect code kept under both spellings within its group ("BUC" a
// weaving defect, "BUC " a finishing one): each defect counts for the
// nature of its own spelling's row, never for both.
TEST_P(RistampaDb, DefectTotalsOfACodeKeptUnderBothSpellings)
{
    scrivi(u"KQ08_TABDIFETTI"_s,
           {{u"KQ08_CodDif"_s, u"BUC "_s}, {u"KQ08_GrpDif"_s, u"A"_s}, {u"KQ08_NATURA"_s, u"F"_s}});
    const struct {
        const char *nome;
        QString sql;
        QHash<int, QString> attesi;
    } casi[] = {
        {"DefectWithoutTheBlank", QString(), {{705, u"1,50"_s}, {707, u"0,00"_s}, {708, u"1"_s}, {710, u"0"_s}}},
        {"DefectWithTheBlank",
         u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
         "KQ03_CODUNI, KQ03_BONIFICO, KQ03_STATO, KQ03_DA_METRI, KQ03_A_METRI) "
         "VALUES ('2400123', 5, 'BUC ', 'A', 1234, 0.25, 'A', 30, 31)"_s,
         {{705, u"1,50"_s}, {707, u"0,25"_s}, {708, u"1"_s}, {710, u"1"_s}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.sql.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(c.sql)) << c.sql.toStdString();
        }
        RistStampanti st;
        const EsitoRistampa e = RistampaEtichette(agganci(st), conn()).esegui(richiesta());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        for (auto it = c.attesi.begin(); it != c.attesi.end(); ++it)
            EXPECT_EQ(e.campi.value(it.key()), it.value()) << "field " << it.key();
    }
}

// The customer's second name line from the accounting package: empty when
// the line is Null or the customer has no row for the company.
TEST_P(RistampaDb, SecondNameLineOfTheCustomer)
{
    const struct {
        const char *nome;
        QString sql;
        QString atteso;
    } casi[] = {
        {"NoSecondLine", u"UPDATE CG16_ANAGGEN SET CG16_RAGSOANAG2 = NULL"_s, QString()},
        {"OtherCompany", u"UPDATE CG44_CLIFOR SET CG44_DITTA_CG18 = CG44_DITTA_CG18 + 1, CG44_CODICE_CG16 = 9"_s,
         QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE CG16_ANAGGEN SET CG16_RAGSOANAG2 = 'Filiale'"_s));
        ASSERT_TRUE(Query(conn()).exec(c.sql)) << c.sql.toStdString();
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        const EsitoRistampa e = run.esegui(richiesta());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.campi.value(236), c.atteso);
    }
}

struct CasoStampa {
    const char *nome;
    std::function<void(RichiestaRistampa &)> richiesta;
    QStringList stampate;                  // "layout@key"
    QMap<QString, QStringList> pagine;     // key -> the layout caption of each page
    QStringList prima = {};                // statements before the case (the rows after it keep them)
    QString sospesa = u"S"_s;              // KQ02_SOSP after the run, "Stampata" ticked over a Null flag
};

const CasoStampa kCasiStampa[] = {
    // Slots 1 and 3 printable, slot 4 unticked: each on its own printer.
    {"SlotsOnTheirPrinters",
     [](RichiestaRistampa &r) { r.spuntati[3] = false; },
     {u"1@Stamp002"_s, u"3@Stamp007"_s},
     {{u"Stamp002"_s, {u"Layout1"_s}}, {u"Stamp007"_s, {u"Layout3"_s}}}},
    // Nothing printable: nothing drawn, and the piece stored without the
    // mark of a print that did not happen.
    {"NoPrintableSlot",
     [](RichiestaRistampa &r) { r.spuntati = {false, true, false, false, true}; },
     {},
     {},
     {},
     QString()},
    {"HiddenBoxDoesNotPrint",
     [](RichiestaRistampa &r) {
         r.visibili[0] = false;
         r.spuntati[3] = false;
     },
     {u"3@Stamp007"_s},
     {{u"Stamp007"_s, {u"Layout3"_s}}}},
    {"PdfCopyOnStamp099",
     [](RichiestaRistampa &r) {
         r.index = 99;
         r.qvd = true;
         r.spuntati[3] = false;
     },
     {u"1@Stamp099"_s, u"3@Stamp099"_s},
     {{u"Stamp099"_s, {u"Layout1"_s, u"Layout3"_s}}}},
    {"MapOnTheCurrentPrinter",
     [](RichiestaRistampa &r) { r.index = 5; },
     {u"20@"_s},
     {{u"corrente"_s, {u"Layout20"_s}}}},
    {"MapWithoutDefectsTakesItsOwnLayout",
     [](RichiestaRistampa &r) {
         r.index = 1;
         r.mappaSenzaDifetti = true;
     },
     {u"7@"_s},
     {{u"corrente"_s, {u"Layout7"_s}}}},
    {"QvdLayoutChoice",
     [](RichiestaRistampa &r) {
         r.qvd = true;
         r.lblstato = u"QAXscelta"_s;
     },
     {u"3@Stamp003"_s},
     {{u"Stamp003"_s, {u"Layout3"_s}}}},
    // Destination 12: Cartellino 1, Cartellino2 7 (the piece has defects),
    // Cartellino3 not a number: nothing.
    {"QvdDestinationLabels",
     [](RichiestaRistampa &r) { r.qvd = true; },
     {u"1@Stamp011"_s, u"7@Stamp011"_s},
     {{u"Stamp011"_s, {u"Layout1"_s, u"Layout7"_s}}}},
    // Two slots on one printer: one document, each label on a page of its
    // own rather than printed over the other.
    {"TwoSlotsOnOnePrinter",
     [](RichiestaRistampa &r) { r.spuntati[3] = false; },
     {u"1@Stamp002"_s, u"3@Stamp002"_s},
     {{u"Stamp002"_s, {u"Layout1"_s, u"Layout3"_s}}},
     {u"UPDATE KQ11_NORME SET KQ11_st3 = '2'"_s}},
    // The norm as an importer stores it, one blank after its code: the
    // same labels on the same printers.
    {"NormStoredWithABlank",
     [](RichiestaRistampa &r) { r.spuntati[3] = false; },
     {u"1@Stamp002"_s, u"3@Stamp002"_s},
     {{u"Stamp002"_s, {u"Layout1"_s, u"Layout3"_s}}},
     {u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = 'ST '"_s, u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'ST'"_s}},
};

TEST_P(RistampaDb, EachLabelOnItsPrinter)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = ?"_s, {u" 123"_s}));
    }
    for (const CasoStampa &c : kCasiStampa) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL"_s));
        for (const QString &sql : c.prima)
            ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
        RistStampanti st;
        AgganciRistampa a = agganci(st);
        a.scegliCarte = [] { return 3; };
        a.scegliStampante = [] { return 11; };
        RistampaEtichette run(a, conn());
        RichiestaRistampa r = richiesta();
        r.sospesa = true;
        c.richiesta(r);
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.stampate, c.stampate);
        EXPECT_EQ(st.canvas.keys(), c.pagine.keys()) << "no label on another printer";
        for (auto it = c.pagine.begin(); it != c.pagine.end(); ++it) {
            const QStringList pagine = st.testi(it.key());
            ASSERT_EQ(pagine.size(), it.value().size()) << it.key().toStdString();
            for (int i = 0; i < pagine.size(); ++i) {
                EXPECT_TRUE(pagine[i].startsWith(it.value()[i] + u"|"_s)) << pagine[i].toStdString();
                EXPECT_TRUE(pagine[i].contains(u"240012305B07"_s)) << "field 65 on the label";
            }
        }
        EXPECT_EQ(sosp(), c.sospesa);
    }
}

// The destination labels of the Qvd mode and the map label, by the settings
// and the stored rows they hang on.
TEST_P(RistampaDb, DestinationAndMapLabelsBySettings)
{
    struct Caso {
        const char *nome;
        int index;
        bool senzaDifetti;
        QHash<QString, QString> azioni;  // section 12
        QString bis;                     // [Mappatura] EtichettaBis
        QStringList prima, dopo;         // statements around the case
        QStringList stampate;
        int documenti;                   // on the chosen printer
    };
    const Caso casi[] = {
        {"NormElevenAddsItsLabel", 0, false, {{u"Cartellino"_s, u"1"_s}, {u"Cartellino2"_s, u"7"_s}}, {},
         {u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = '11'"_s, u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '11'"_s},
         {u"UPDATE KQ11_NORME SET KQ11_Codice_KQ12 = 'STD'"_s, u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'STD'"_s},
         {u"1@Stamp011"_s, u"7@Stamp011"_s, u"11@Stamp011"_s}, 3},
        {"FirstNotANumberThirdPrints", 0, false, {{u"Cartellino"_s, u"x"_s}, {u"Cartellino3"_s, u"3"_s}}, {}, {}, {},
         {u"3@Stamp011"_s}, 1},
        {"MapWithoutDefectsAndNoBisLayout", 1, true, {}, QString(), {}, {}, {u"20@"_s}, 0},
        {"MapWithoutDefectsAndBisZero", 1, true, {}, u"0"_s, {}, {}, {u"20@"_s}, 0},
        // Last: the piece loses its defects.
        {"SecondLabelOnlyWithDefects", 0, false, {{u"Cartellino"_s, u"1"_s}, {u"Cartellino2"_s, u"7"_s}}, {},
         {u"DELETE FROM KQ03_DIFETTI"_s}, {}, {u"1@Stamp011"_s}, 1},
    };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = ?"_s, {u" 123"_s}));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : c.prima)
            ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
        RistStampanti st;
        AgganciRistampa a = agganci(st);
        a.scegliStampante = [] { return 11; };
        a.azioni = [&c](const QString &sez, const QString &k) { return sez == u"12" ? c.azioni.value(k) : QString(); };
        a.zerirad = [&c](const QString &sez, const QString &k) {
            if (sez != u"Mappatura")
                return QString();
            return k == u"Etichetta" ? u"20"_s : k == u"EtichettaBis" ? c.bis : QString();
        };
        RistampaEtichette run(a, conn());
        RichiestaRistampa r = richiesta(c.index);
        r.qvd = true;
        r.lblstato = u"QAX"_s;
        r.mappaSenzaDifetti = c.senzaDifetti;
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.stampate, c.stampate);
        EXPECT_EQ(st.testi(u"Stamp011"_s).size(), c.documenti) << "one document per destination label";
        for (const QString &sql : c.dopo)
            ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
    }
}

// The installation's order-and-piece box ([Varie] InfoPezzaY) on the
// office labels as on the station's: the frame from 1200 to 1800 twips, the
// work order and the piece's global number in it, whatever the label
// origin; none without the setting.
TEST_P(RistampaDb, LabelsCarryTheOrderAndPieceBox)
{
    for (const char *valore : {"1200", ""}) {
        SCOPED_TRACE(valore);
        m_folder->write(u"TarnoZT.ini"_s, QByteArray("[Varie]\r\nInfoPezzaY=") + valore + "\r\n");
        QStringList scatola;
        int righe = 0;
        for (const draw::Item &i : primaEtichetta()) {
            if (i.kind == draw::Item::Kind::Line && i.box.left == 100 && i.box.top >= 1200 && i.box.top <= 1800)
                ++righe;
            if (i.kind == draw::Item::Kind::Text
                && (i.text == u"Dispo" || i.text == u"Pz." || i.text == u"2400123" || i.text == u"1234"))
                scatola << u"%1,%2:%3"_s.arg(i.box.left).arg(i.box.top).arg(i.text);
        }
        if (*valore) {
            EXPECT_GE(righe, 3);
            EXPECT_EQ(scatola, (QStringList{u"200,1500:Dispo"_s, u"2150,1500:Pz."_s, u"800,1450:2400123"_s,
                                            u"2550,1250:1234"_s}));
        } else {
            EXPECT_EQ(righe, 0);
            EXPECT_TRUE(scatola.isEmpty()) << scatola.join(u'|').toStdString();
        }
    }
}

// The fields the office form holds for the label, read from the stored
// work order and piece: the piece's fields as the form shows them, the
// composition and destination of the work order, and its unit flag, which
// names the unit in a caption; the norm's flags let them through.
TEST_P(RistampaDb, FieldsTheFormHoldsForTheLabel)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COMPOSIZ = 'CO 100%', KQ01_CODDES = 'Tessitura Rossi', "
                                   "KQ01_FLAG2 = 'Y', KQ01_PESOMTL = 280"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = 98, KQ02_PESOMTL = 310, KQ02_CASSA = 'K7', "
                                   "KQ02_MACCHINA = 'SP2'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CFLAG1 = ?, KQ11_CFLAG3 = ?, KQ11_CFLAG9 = ?, "
                                   "KQ11_flag17 = ?"_s,
                                   {DbValue(true), DbValue(true), DbValue(true), DbValue(true)}));
    const struct {
        int campo;
        const char *didascalia, *attesi;
    } casi[] = {
        {11, "Lunghezza [UML]", "Lunghezza Yds|109,41"},
        {12, "Dichiarati", "Dichiarati|98"},
        {15, "Peso ml", "Peso ml|310"},
        {48, "Composizione", "Composizione|CO 100%"},
        {62, "Cliente", "Cliente|Tessitura Rossi"},
        // Any other field of the piece or the work order the form shows.
        {165, "Cassa", "Cassa|K7"},
        {8, "Peso dispo", "Peso dispo|280"},
        {43, "Specola", "Specola|SP2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        const QByteArray nn = QByteArray::number(c.campo).rightJustified(2, '0');
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nCampoP_XX" + nn + "=1000\r\nCampoP_YY"
                                                 + nn + "=3000\r\nCampoPers" + nn + "=" + c.didascalia + "\r\n");
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        r.yarde = true;
        ASSERT_TRUE(run.esegui(r).ok);
        QStringList campo;
        for (const draw::Page &pg : st.canvas[u"Stamp002"_s]->pages())
            for (const draw::Item &i : pg.items)
                if (i.kind == draw::Item::Kind::Text && i.box.left == 1010 && i.box.top == 3010)
                    campo << i.text.trimmed();
        EXPECT_EQ(campo.join(u'|'), QString::fromUtf8(c.attesi));
    }
}

// "Nascondi note" ticked on the form keeps the piece's comment and its
// caption off the label; unticked, the comment prints under its caption.
TEST_P(RistampaDb, HiddenNotesStayOffTheLabel)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'Fuori tono'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CFLAG12 = ?"_s, {DbValue(true)}));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nCampoP_XX21=1000\r\nCampoP_YY21=3000\r\n"
                                         "CampoPers21=Note\r\n");
    for (bool nascoste : {false, true}) {
        SCOPED_TRACE(nascoste);
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        r.noNote = nascoste;
        ASSERT_TRUE(run.esegui(r).ok);
        EXPECT_EQ(st.testi(u"Stamp002"_s).join(u'#'), nascoste ? QString() : u"Note|Fuori tono"_s);
    }
}

// The list's allowance column: under BonNoDec = "S" each row's allowance by
// the norm, whole (halves to even), 0 for a hidden defect; otherwise the
// allowance stored with the row. A hidden defect prints only under
// RapAlt = "SI".
TEST_P(RistampaDb, DefectAllowancesByTheNorm)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = '9', KQ11_BonP = 2.5, KQ11_BonG = 3.5"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_DIMENSIONE = 'P'"_s));
    for (const auto &[da, taglia, stato] : {std::tuple{20, "G", "A"}, {30, "P", "N"}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ03_COD_PROG"_s, Amount(5)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s},
                                   {u"KQ03_CODUNI"_s, Amount(1234)}, {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(taglia)},
                                   {u"KQ03_STATO"_s, QString::fromLatin1(stato)},
                                   {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(u"0.75")},
                                   {u"KQ03_DA_METRI"_s, Amount(da)}, {u"KQ03_A_METRI"_s, Amount(da + 1)}});
    // A component mark on the back, its number 3 where a defect keeps its
    // end: listed as the labels list it, headed by the back's R.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_BonM = 5"_s));
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ03_COD_PROG"_s, Amount(5)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"COM"_s}, {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_CODUNI"_s, Amount(1234)}, {u"KQ03_DIMENSIONE"_s, u""_s},
                               {u"KQ03_STATO"_s, u"A"_s}, {u"KQ03_RETRO"_s, u"R"_s}, {u"KQ03_BONIFICO"_s, Amount()},
                               {u"KQ03_DA_METRI"_s, Amount(40)}, {u"KQ03_A_METRI"_s, Amount(3)}});
    const struct {
        const char *bonNoDec, *rapAlt;
        QStringList colonna;
    } casi[] = {
        {"S", "SI", {u"     2"_s, u"     4"_s, u"     0"_s, u"     0"_s}},
        // The hidden defect's stored allowance, not the end of its mark.
        {"", "SI", {u"    1,5"_s, u"   0,75"_s, u"   0,75"_s, u"      0"_s}},
        {"S", "", {u"     2"_s, u"     4"_s, u"     0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.bonNoDec) + "/" + c.rapAlt);
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nStampaDif=SI\r\nStampaDifYY=3000\r\n"
                                                        "StampaDifInt=200\r\nDifBOXX=4000\r\nRapAlt=")
                                                 + c.rapAlt + "\r\nBonNoDec=" + c.bonNoDec + "\r\n");
        QStringList colonna;
        for (const draw::Item &i : primaEtichetta())
            if (i.kind == draw::Item::Kind::Text && i.box.left == 4000 && i.box.top > 3000)
                colonna << i.text;
        EXPECT_EQ(colonna, c.colonna);
    }
}

// ContaDif "S": the piece's defect counts by code at the layout's
// ContaDifX, ContaDifY, read as every layout number (a point is the
// decimal separator, a comma ends the number); a lower-case "s" prints none.
TEST_P(RistampaDb, DefectCountsWhereTheLayoutPutsThem)
{
    struct Caso {
        const char *conta, *y;
        QStringList conte;
    };
    const Caso casi[] = {
        {"S", "5000", {u"300,5000:BUC: 1"_s}},
        {"S", "5000.0", {u"300,5000:BUC: 1"_s}},
        {"S", "4,5", {u"300,4:BUC: 1"_s}},
        {"s", "5000", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.conta) + " " + c.y);
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nFontName=Arial\r\nContaDifX=300\r\n"
                                                        "ContaDifY=")
                                                 + c.y + "\r\nContaDif=" + c.conta + "\r\n");
        QStringList conte;
        for (const draw::Item &i : primaEtichetta())
            if (i.kind == draw::Item::Kind::Text && i.text.contains(u':'))
                conte << u"%1,%2:%3"_s.arg(i.box.left).arg(i.box.top).arg(i.text);
        EXPECT_EQ(conte, c.conte);
    }
}

// The care symbols read the work order's care code place by place, as it
// was imported: a blank in a place draws nothing for its group, and does
// not move the other characters into places that are not theirs.
TEST_P(RistampaDb, CareSymbolsByTheCodeAsStored)
{
    struct Caso {
        const char *codice;
        QStringList simboli;
    };
    const Caso casi[] = {
        {"231", {u"2500,3900:Hand-Wash"_s, u"4200,4100: ***"_s, u"4900,4000: P"_s}},
        // no washing symbol: three dots to iron, P to dry-clean
        {" 31", {u"4200,4100: ***"_s, u"4900,4000: P"_s}},
        {"  2", {u"4900,3900: P"_s}},
        {"", {}},
    };
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nSimbLav=Plumeri\r\n");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_TXT2 = ?"_s, {QString::fromLatin1(c.codice)}));
        QStringList simboli;
        // The first line of each symbol.
        for (const draw::Item &i : primaEtichetta())
            if (i.kind == draw::Item::Kind::Text
                && (i.text == u"Hand-Wash" || i.text == u" 40 " || i.text == u"\\  /" || i.text.startsWith(u" *")
                    || i.text == u" N O" || i.text == u" P"))
                simboli << u"%1,%2:%3"_s.arg(i.box.left).arg(i.box.top).arg(i.text);
        EXPECT_EQ(simboli, c.simboli);
    }
}

// A layout's Mappa key draws the map of the piece reprinted, from its own
// defect rows (not those of the next piece of the work order): "MAPPA" the
// map alone, "MAPPAOK" and "MAPPAA4" the map with the label over it on one
// page. A piece without gross metres gets no map and still its label.
TEST_P(RistampaDb, LayoutMapsDrawThePieceReprinted)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_DIMENSIONE = 'G'"_s));
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400123"_s}, {u"KQ02_COD_PROG"_s, Amount(6)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1235)}, {u"KQ02_MT_LORDI"_s, Amount(80)},
                             {u"KQ02_ALTEZZA_P"_s, Amount(150)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ03_COD_PROG"_s, Amount(6)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s}, {u"KQ03_GRPDIF"_s, u"A"_s},
                               {u"KQ03_CODUNI"_s, Amount(1235)}, {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(20)}, {u"KQ03_A_METRI"_s, Amount(21)}});
    const struct {
        const char *mappa;
        double metri;
        QStringList presenti, assenti;
    } casi[] = {
        {"MAPPA", 100, {u"0 mt"_s, u"BUCG"_s, u"100"_s}, {u"Layout1"_s, u"MACP"_s}},
        {"MAPPAOK", 100, {u"0 mt"_s, u"BUCG"_s, u"Layout1"_s}, {u"MACP"_s}},
        {"MAPPAA4", 100, {u"0 mt"_s, u"BUCG"_s, u"Layout1"_s}, {u"MACP"_s}},
        {"MAPPAOK", 0, {u"Layout1"_s}, {u"0 mt"_s, u"BUCG"_s}},
        {"MAPPAA4", 0, {u"Layout1"_s}, {u"0 mt"_s, u"BUCG"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.mappa) + " " + std::to_string(c.metri));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ? WHERE KQ02_COD_PROG = 5"_s,
                                       {Amount::fromDouble(c.metri).value()}));
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nFontName=Arial\r\nMappa=") + c.mappa
                                                 + "\r\nLabel03=10 00100 00100 Layout1\r\n");
        RistStampanti st;
        const EsitoRistampa e = ristampaPrima(st);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        const QStringList pagine = st.testi(u"Stamp002"_s);
        ASSERT_EQ(pagine.size(), 1) << pagine.join(u" // "_s).toStdString();
        const QStringList testi = pagine.first().split(u'|');
        for (const QString &t : c.presenti)
            EXPECT_TRUE(testi.contains(t)) << t.toStdString() << " in " << pagine.first().toStdString();
        for (const QString &t : c.assenti)
            EXPECT_FALSE(testi.contains(t)) << t.toStdString() << " in " << pagine.first().toStdString();
    }
}

// Every map comes out on the printer's page as the layout turned it
// (POrient): the map that is a job of its own as well as those that share
// the label's sheet.
TEST_P(RistampaDb, LayoutMapsOnThePageAsTheLayoutTurnsIt)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150"_s));
    const struct {
        const char *mappa;
        const char *orient;
        bool orizzontale;
    } casi[] = {
        {"MAPPA", "O", true},    {"MAPPA", "", false},    {"MAPPAOK", "O", true},
        {"MAPPAOK", "", false},  {"MAPPAA4", "O", true},  {"MAPPAA4", "", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.mappa) + " POrient=" + c.orient);
        m_folder->write(u"QzMagaEtic.ini"_s, QByteArray("[Etichetta1]\r\nFontName=Arial\r\nPOrient=") + c.orient
                                                 + "\r\nMappa=" + c.mappa
                                                 + "\r\nLabel03=10 00100 00100 Layout1\r\n");
        RistStampanti st;
        const EsitoRistampa e = ristampaPrima(st);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        ASSERT_TRUE(st.canvas.contains(u"Stamp002"_s));
        const auto &pagine = st.canvas[u"Stamp002"_s]->pages();
        ASSERT_EQ(pagine.size(), 1u);
        EXPECT_TRUE(st.testi(u"Stamp002"_s).first().split(u'|').contains(u"0 mt"_s));
        EXPECT_EQ(pagine[0].paper.width > pagine[0].paper.height, c.orizzontale);
    }
}

// Two slots on one printer, the second a layout that is the map alone: the
// map takes a page of its own after the label, never drawn over it.
TEST_P(RistampaDb, AMapAfterALabelOnOnePrinterTakesItsOwnPage)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_st3 = '2'"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nLabel03=10 00100 00100 Layout1\r\n"
                                         "[Etichetta3]\r\nFontName=Arial\r\nMappa=MAPPA\r\n");
    RistStampanti st;
    RistampaEtichette run(agganci(st), conn());
    RichiestaRistampa r = richiesta();
    r.spuntati = {true, false, true, false, false};
    const EsitoRistampa e = run.esegui(r);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    const QStringList pagine = st.testi(u"Stamp002"_s);
    ASSERT_EQ(pagine.size(), 2) << pagine.join(u" // "_s).toStdString();
    EXPECT_TRUE(pagine[0].split(u'|').contains(u"Layout1"_s)) << pagine[0].toStdString();
    EXPECT_FALSE(pagine[0].split(u'|').contains(u"0 mt"_s)) << pagine[0].toStdString();
    EXPECT_TRUE(pagine[1].split(u'|').contains(u"0 mt"_s)) << pagine[1].toStdString();
    EXPECT_FALSE(pagine[1].split(u'|').contains(u"Layout1"_s)) << pagine[1].toStdString();
}

// A MAPPAOK map whose legend passes its picture: the lines left over follow
// the label on a page of their own, in the same job, none lost.
TEST_P(RistampaDb, MapLegendPastThePictureFollowsTheLabel)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150"_s));
    for (int i = 1; i <= 7; ++i)
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2400123"_s}, {u"KQ03_COD_PROG"_s, Amount(5)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"C%1"_s.arg(i, 2, 10, QChar(u'0'))},
                                   {u"KQ03_GRPDIF"_s, u"A"_s}, {u"KQ03_CODUNI"_s, Amount(1234)},
                                   {u"KQ03_DA_METRI"_s, Amount(20 + i)}, {u"KQ03_A_METRI"_s, Amount(20 + i)}});
    // With Doppia the label's second copy ends the job: the legend's page
    // still comes before that end, never after it (lost).
    for (const QByteArray &doppia : {QByteArray(), QByteArray("Doppia=3000\r\n")}) {
        SCOPED_TRACE(doppia.toStdString());
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nMappa=MAPPAOK\r\n" + doppia
                                                 + "Label03=10 00100 00100 Layout1\r\n");
        RistStampanti st;
        const EsitoRistampa e = ristampaPrima(st);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        const QStringList pagine = st.testi(u"Stamp002"_s);
        ASSERT_EQ(pagine.size(), 2) << pagine.join(u" // "_s).toStdString();
        EXPECT_TRUE(pagine[0].split(u'|').contains(u"Layout1"_s)) << pagine[0].toStdString();
        EXPECT_TRUE(pagine[0].contains(u"Legenda: BUC - ; C01 - ;"_s)) << pagine[0].toStdString();
        EXPECT_EQ(pagine[1], u"C06 - ; C07 - ;"_s);
    }
}

// A layout with Doppia: the piece's label and its second copy lower on the
// same sheet, the copy's defect table from the piece's own rows, and the
// job ended by the copy.
TEST_P(RistampaDb, SecondCopyOfTheReprintedLabel)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nDoppia=3000\r\n"
                                         "Label03=10 00100 00100 Layout1\r\nStampaDif=SI\r\nStampaDifYY=5000\r\n"
                                         "StampaDifInt=200\r\nDifDiXX=100\r\nDifDaXX=2000\r\nIntDif=Difetto\r\n");
    RistStampanti st;
    const EsitoRistampa e = ristampaPrima(st);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    ASSERT_TRUE(st.canvas.contains(u"Stamp002"_s));
    const auto &pagine = st.canvas[u"Stamp002"_s]->pages();
    ASSERT_EQ(pagine.size(), 1u);
    QStringList testi;
    for (const draw::Item &i : pagine[0].items)
        if (i.kind == draw::Item::Kind::Text && !i.text.trimmed().isEmpty())
            testi << u"%1,%2:%3"_s.arg(i.box.left).arg(i.box.top).arg(i.text.trimmed());
    // The label at (10, 10), its copy 3000 lower; the copy's table at its
    // page position, the label's own table there too.
    EXPECT_TRUE(testi.contains(u"110,110:Layout1"_s)) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(u"110,3110:Layout1"_s)) << testi.join(u'|').toStdString();
    EXPECT_EQ(testi.filter(u"2000,5200:10,00"_s).size(), 2) << testi.join(u'|').toStdString();
    EXPECT_TRUE(st.superfici[u"Stamp002"_s]->ended());
}

// The piece's note on the label and on its second copy: its comment codes
// spelled out in the label's language; "Nascondi note" ticked on the form
// leaves it off both.
TEST_P(RistampaDb, TheNoteOnTheLabelAndItsCopy)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"AB1"_s}, {u"KQ15_DESC0"_s, u"Cimosa"_s},
                                {u"KQ15_DESC2"_s, u"Lisière"_s}});
    // The label's own notes go by the norm's notes flag; the copy's do not.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CFLAG12 = ?"_s, {true}));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nDoppia=3000\r\n"
                                         "CampoP_XX21=100\r\nCampoP_YY21=500\r\nCampoPers21=Note\r\n"
                                         "TabulatorCX=600\r\n");
    const struct {
        const char *nome;
        QString commento;
        int lingua;
        bool noNote;
        QStringList note; // "y:text" of the note on the sheet
    } casi[] = {
        {"plain note", u"da rifinire"_s, 0, false, {u"510:da rifinire"_s, u"3510:da rifinire"_s}},
        {"hidden", u"da rifinire"_s, 0, true, {}},
        {"code in French", u"*AB1 da rifinire"_s, 2, false,
         {u"510:Lisière  da rifinire"_s, u"3510:Lisière  da rifinire"_s}},
        {"code with no language", u"*AB1 da rifinire"_s, -1, false,
         {u"510:Cimosa  da rifinire"_s, u"3510:Cimosa  da rifinire"_s}},
        {"code hidden", u"*AB1 da rifinire"_s, 2, true, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ?"_s, {c.commento}));
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        r.lingua = c.lingua;
        r.noNote = c.noNote;
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        ASSERT_TRUE(st.canvas.contains(u"Stamp002"_s));
        QStringList note;
        for (const draw::Page &p : st.canvas[u"Stamp002"_s]->pages())
            for (const draw::Item &i : p.items)
                if (i.kind == draw::Item::Kind::Text && i.text.contains(u"rifinire"_s))
                    note << u"%1:%2"_s.arg(i.box.top).arg(i.text);
        EXPECT_EQ(note, c.note);
    }
}

// The units of the captions of the second copy come from the work order's
// length and weight flags, as its values do: a customer in yards and pounds
// reads "Yds" and "Lbs" over the converted lengths and weights.
TEST_P(RistampaDb, TheCopysCaptionUnitsFromTheWorkOrdersFlags)
{
    // The weight prints under the norm's weight flag.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CFLAG11 = ?"_s, {true}));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\nDoppia=3000\r\n"
                                         "CampoP_XX11=100\r\nCampoP_YY11=500\r\nCampoPers11=Metri [UML]\r\n"
                                         "CampoP_XX35=100\r\nCampoP_YY35=800\r\nCampoPers35=Peso [UMP]\r\n");
    const struct {
        const char *lunghezza, *peso;
        QStringList didascalie; // "y:text" of the copy's captions
    } casi[] = {
        {"Y", "L", {u"3510:Metri Yds"_s, u"3810:Peso Lbs"_s}},
        {"", "", {u"3510:Metri Mt"_s, u"3810:Peso Kg"_s}},
        {"M", "K", {u"3510:Metri Mt"_s, u"3810:Peso Kg"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.lunghezza) + "/" + c.peso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = ?, KQ01_FLAG3 = ?"_s,
                                       {QString::fromLatin1(c.lunghezza), QString::fromLatin1(c.peso)}));
        RistStampanti st;
        RistampaEtichette run(agganci(st), conn());
        RichiestaRistampa r = richiesta();
        r.spuntati = {true, false, false, false, false};
        r.yarde = QByteArray(c.lunghezza) == "Y";
        const EsitoRistampa e = run.esegui(r);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        ASSERT_TRUE(st.canvas.contains(u"Stamp002"_s));
        QStringList didascalie;
        for (const draw::Page &p : st.canvas[u"Stamp002"_s]->pages())
            for (const draw::Item &i : p.items)
                if (i.kind == draw::Item::Kind::Text && i.box.top >= 3000
                    && (i.text.startsWith(u"Metri"_s) || i.text.startsWith(u"Peso"_s)))
                    didascalie << u"%1:%2"_s.arg(i.box.top).arg(i.text);
        EXPECT_EQ(didascalie, c.didascalie);
    }
}

// The map of a "BSK" norm is its own layout, whatever the box says.
TEST_P(RistampaDb, BskNormMapsOnLayout499)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = ?"_s, {u"BSK"_s}));
    RistStampanti st;
    RistampaEtichette run(agganci(st), conn());
    RichiestaRistampa r = richiesta(1);
    r.mappaSenzaDifetti = true;
    const EsitoRistampa e = run.esegui(r);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.stampate, QStringList{u"499@"_s});
    ASSERT_EQ(st.testi(u"corrente"_s).size(), 1);
    EXPECT_TRUE(st.testi(u"corrente"_s).first().startsWith(u"Layout499|"_s));
}

TZ_INSTANTIATE_DB_TEST(RistampaDb);

} // namespace
} // namespace tz::pieces
