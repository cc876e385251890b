/*
 * Turns stored reservations into work orders and checks both ends of the exchange. A test writes a
 * KQ23_PRENOTAZIONI row, reads its id back, opens a GestTarno and hands both to
 * creaDispoDaPrenotazione with the metres received. The result carries the outcome, the error text
 * and the work order's number, through which the KQ01 columns are then read. The reservation's
 * KQ23_MTPREN must have dropped by the same metres, or neither side may change when the lowering
 * fails. The lowering step, scalaPrenotazione, is also run alone for a reservation that is already
 * gone.
 */
#include "workorders/prenotazioni/creadispo.h"

#include "../workorderstest.h"
#include "platform/regional.h"
#include "support/rigaguasta.h"
#include "workorders/gesttarno.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class CreaDispoTest : public test::WorkordersDbTest {};

TEST_P(CreaDispoTest, WorkOrderFilledFromTheReservationWhichGoesDown)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                    {u"KQ23_DISEGNO"_s, u"D1"_s}, {u"KQ23_VARIANTE"_s, u"ROSSO"_s},
                                    {u"KQ23_ORDINE"_s, u"ORD9"_s}, {u"KQ23_MTPREN"_s, Amount(1000)},
                                    {u"KQ23_DATACPREV"_s, QDate(2026, 4, 3)}});
    // A customer known to the accounting package, invoiced to another one by its parameters.
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 5}, {u"CG16_RAGSOANAG"_s, u"Tessitura Alfa"_s}});
    // Ties customer 12 to registry entry 5 under the configured company, so that the customer has
    // a name which could end up in the consignee or supplier.
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 5}});
    // The parameters name 30 as the customer to invoice, different from 12 on purpose: the
    // KQ01_CLI_1 check below would otherwise pass whichever of the two was taken.
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_CLIFAT"_s, u"30"_s}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
    const int64_t id = NullInLong(q.value(0));
    GestTarno g(conn());
    g.apri();
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, id, Amount(400), conn());
    // An assertion, not an expectation: the reads below go by e.numero and say nothing useful
    // without a stored work order.
    ASSERT_TRUE(e.salvata) << e.errore.toStdString();
    EXPECT_EQ(testo(e.numero, u"KQ01_CLIENTE"_s), u"12"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_ARTICOLO"_s), u"ART"_s);
    // Compared as amounts, so the way the stored text is formatted does not matter. Received
    // metres go to MT_CARICO, the whole reserved quantity to MT_SCARICO.
    EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_CARICO"_s)), Amount(400));
    EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_SCARICO"_s)), Amount(1000));
    EXPECT_EQ(testo(e.numero, u"KQ01_DISEGNO"_s), u"D1"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_COLORE"_s), u"ROSSO"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_ORDINE"_s), u"ORD9"_s);
    // Invoiced to the reservation's customer; no consignee or supplier in the
    // reservation leaves them empty, the customer's name proposed undone.
    EXPECT_EQ(testo(e.numero, u"KQ01_CLI_1"_s), u"12"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_DESTINA"_s), u""_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_FORNITORE"_s), u""_s);
    // 1000 reserved less 400 received leaves 600 in the same row.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = 600"_s), 1);
}

TEST_P(CreaDispoTest, MetresReachTheWorkOrderWithAllTheirDecimals)
{
    // The remainder is plain subtraction with no floor: 1000 - 1200 is stored as -200. The raw
    // amounts count ten-thousandths, so the last case is 1000.5678 - 400.1234 = 600.4444 and fails
    // if any step rounds to two decimals.
    const struct {
        Amount prenotati, ricevuti;
    } casi[] = {{Amount(1000), Amount(400)},
                {Amount(1000), Amount(1000)}, // nothing left
                {Amount(1000), Amount(1200)}, // more arrived than reserved: below nothing
                {Amount(1000), Amount(0)},    // an empty answer: still a work order, nothing lowered
                {Amount::fromRaw(10005678), Amount::fromRaw(4001234)}};
    for (const auto &c : casi) {
        SCOPED_TRACE(NullInTesto(c.ricevuti).toStdString());
        // Leaves one reservation per round, because the SELECTs below have no WHERE and take the
        // first row. Work orders of earlier rounds stay and are told apart by e.numero.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ23_PRENOTAZIONI"_s));
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_MTPREN"_s, c.prenotati}});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
        GestTarno g(conn());
        g.apri();
        const EsitoCreaDispo e = creaDispoDaPrenotazione(g, NullInLong(q.value(0)), c.ricevuti, conn());
        ASSERT_TRUE(e.salvata) << e.errore.toStdString();
        // Received and declared as typed and stored, so that the work order
        // and the reservation's remainder add up to what was reserved.
        EXPECT_EQ(g.campo(32), NullInTesto(c.ricevuti));
        EXPECT_EQ(g.campo(16), NullInTesto(c.prenotati));
        EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_CARICO"_s)), c.ricevuti);
        EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_SCARICO"_s)), c.prenotati);
        ASSERT_TRUE(q.exec(u"SELECT KQ23_MTPREN FROM KQ23_PRENOTAZIONI"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), c.prenotati - c.ricevuti);
    }
}

TEST_P(CreaDispoTest, ArticleSheetFillsWhatTheReservationLeavesBlank)
{
    // The customer's sheet of ART; the article NOSCHEDA has none.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                {u"KQ13_CODART"_s, u"ART"_s},
                                {u"KQ13_ALTTOT"_s, u"150"_s},
                                {u"KQ13_ALTUTI"_s, u"145"_s},
                                {u"KQ13_DISEGNO"_s, u"D9"_s},
                                {u"KQ13_VARIANTE"_s, u"BLU"_s},
                                {u"KQ13_COMPOS"_s, u"100% CO"_s}});
    // The sheet is stored for customer 12 and article ART, so the article alone decides whether a
    // case finds it.
    const struct {
        const char *nome;
        const char *articolo;
        // Columns added to the reservation of this case; empty means it leaves all five values
        // blank.
        RecordValues propri;
        QStringList attesi; // design|colour|composition|width|usable width
    } casi[] = {
        {"blanks take the sheet's values", "ART", {}, {u"D9|BLU|100% CO|150|145"_s}},
        {"the reservation's own values win",
         "ART",
         {{u"KQ23_DISEGNO"_s, u"D1"_s}, {u"KQ23_VARIANTE"_s, u"ROSSO"_s}, {u"KQ23_COMPOSIZIONE"_s, u"LINO"_s},
          {u"KQ23_ALTTOT"_s, u"160"_s}, {u"KQ23_ALTUT"_s, u"155"_s}},
         {u"D1|ROSSO|LINO|160|155"_s}},
        {"no sheet: blanks stay empty", "NOSCHEDA", {}, {u"||||"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ23_PRENOTAZIONI"_s));
        RecordValues v = {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, QString::fromUtf8(c.articolo)},
                          {u"KQ23_MTPREN"_s, Amount(100)}};
        // Must come before the row is written: the case's own columns join the three common ones
        // in a single record.
        for (const auto &p : c.propri)
            setRecordValue(v, p.first, p.second);
        scrivi(u"KQ23_PRENOTAZIONI"_s, v);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
        GestTarno g(conn());
        g.apri();
        const EsitoCreaDispo e = creaDispoDaPrenotazione(g, NullInLong(q.value(0)), Amount(50), conn());
        ASSERT_TRUE(e.salvata) << e.errore.toStdString();
        QStringList valori;
        // Same order as the fields in attesi, since the values are compared by position once
        // joined. Five empty values give the four bars of the last case.
        for (const char *col : {"KQ01_DISEGNO", "KQ01_COLORE", "KQ01_COMPOSIZ", "KQ01_ALTEZZA", "KQ01_ALTEZZAUT"})
            valori << testo(e.numero, QString::fromUtf8(col)).trimmed();
        EXPECT_EQ(QStringList{valori.join(u'|')}, c.attesi);
    }
}

TEST_P(CreaDispoTest, AVanishedReservationMakesNoWorkOrder)
{
    // Opened as for a good reservation, so that the unknown id 999 is the only reason to fail.
    GestTarno g(conn());
    g.apri();
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, 999, Amount(10), conn());
    EXPECT_FALSE(e.salvata);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
}

// Deleted by another workstation while the work order was filled: the work
// order stands, the metres are not reported as lowered.
TEST_P(CreaDispoTest, AReservationDeletedMeanwhileIsNotReportedLowered)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_MTPREN"_s, Amount(100)}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
    // The id is kept from before the delete, as a caller would still hold it.
    const int64_t id = NullInLong(q.value(0));
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ23_PRENOTAZIONI"_s));
    Transaction tx(conn());
    QString avviso;
    // A missing row is no failure: the result stays true and the text in avviso is what tells the
    // user that the 40 metres were not taken off.
    EXPECT_TRUE(scalaPrenotazione(tx, id, Amount(40), &avviso));
    EXPECT_EQ(avviso, u"La prenotazione non esiste più: i metri ricevuti (40) non sono stati scalati."_s);
}

// The reservation cannot be lowered (here: it stands behind a view no
// update reaches): the work order's fill is not stored either, so that a
// second try neither lowers twice nor leaves an order the reservation
// still counts.
TEST_P(CreaDispoTest, AReservationThatCannotBeLoweredStoresNoFill)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s,
           {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s}, {u"KQ23_MTPREN"_s, Amount(1000)}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
    const int64_t id = NullInLong(q.value(0));
    // Declared outside the block to outlive it: the blocked table must be released before the
    // counts below read KQ23_PRENOTAZIONI.
    EsitoCreaDispo e;
    {
        const test::RigaGuasta sola(conn(), u"KQ23_PRENOTAZIONI"_s, u"KQ23_MTPREN"_s, u"1 = 0"_s);
        GestTarno g(conn());
        g.apri();
        e = creaDispoDaPrenotazione(g, id, Amount(400), conn());
    }
    EXPECT_FALSE(e.salvata);
    // The number is already assigned when the lowering fails, so the result carries it even though
    // salvata is false.
    ASSERT_FALSE(e.numero.isEmpty());
    // Looks for the filled values instead of an empty table, and with OR, so that either the
    // article or the metres left behind alone is enough to fail.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = 'ART' OR KQ01_MT_CARICO = 400"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = 1000"_s), 1);
}

// The TEST_P bodies above run only through this instantiation, which supplies their database
// parameter.
TZ_INSTANTIATE_DB_TEST(CreaDispoTest);

} // namespace
} // namespace tz
