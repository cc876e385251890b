// The look-ups of the full print form's field events and the queries its
// search buttons hand the search dialog, run on a small fixture on every
// engine: the rows each one offers.
#include "billing/billingarea.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "printing/pagine.h"
#include "printing/ricerchestampe.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz::stampe {
namespace {

using namespace Qt::StringLiterals;

void registraTabelle()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
}

class RicercheStampeTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraTabelle);
        const char *istruzioni[] = {
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_CODDES) VALUES "
            "('2601000', '12', 'A', 'ROSSI'), ('2601001', '12', 'C', 'ROSSI'), ('2601002', '12', 'S', 'ROSSI'), "
            "('2601003', '13', 'A', 'BIANCHI'), ('2601004', 'X1', 'A', 'ALTRO')",
            "INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES "
            "('15', '2026', '2026-03-02', '9', '2026')",
            "INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES "
            "('16', '2026', '2026-03-03', '10', '2026')",
            "INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE, KQ16_DESTINAZIONE, "
            "KQ16_VETTORE1) VALUES ('9', '2026', '2026-03-02', ' VENDITA ', '100', 'CORRIERE'), "
            "('10', '2026', '2026-03-03', 'RESO', '100', 'CORRIERE')",
            "INSERT INTO CG44_CLIFOR (CG44_DITTA_CG18, CG44_CLIFOR, CG44_TIPOCF, CG44_CODICE_CG16) VALUES "
            "(1, 100, 0, 50), (1, 123, 0, 51), (2, 123, 0, 52), (1, 124, 1, 53), (1, 70123, 0, 54)",
            "INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (50, 'MAGAZZINO CLIENTE'), "
            "(51, 'ROSSI SPA'), (52, 'ALTRA DITTA'), (53, 'FORNITORE'), (54, 'OLTRE SRL')",
            "INSERT INTO KQ37_DESTINAZIONI (KQ37_CODICE, KQ37_RAGSOC) VALUES (100, 'DEPOSITO NORD')",
            "INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) VALUES "
            "(12, 'A1', 'RASO'), (13, 'B1', 'TWILL'), (20, 'C1', 'PIZZO')",
            "INSERT INTO DO11_DOCTESTATA (DO11_DITTA_CG18, DO11_NUMDOC, DO11_DATADOC, DO11_DOCUM_MG36, "
            "DO11_DITTACF_CG44, DO11_TIPOCF_CG44, DO11_CLIFOR_CG44) VALUES "
            "(1, 7, '2026-02-01', 'CLS-FATIMM', 1, 0, 123), (1, 8, '2026-02-05', 'CLS-FATIMM    ', 1, 0, 100), "
            "(1, 9, '2025-02-05', 'CLS-FATIMM', 1, 0, 100), (1, 10, '2026-02-05', 'ALTRO', 1, 0, 100), "
            "(2, 11, '2026-02-05', 'CLS-FATIMM', 2, 0, 123)",
        };
        for (const char *s : istruzioni)
            ASSERT_TRUE(EseguiSql(QString::fromLatin1(s))) << s;
        const int pl15 = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                              "WHERE KQ04_NUMERO = '15'"_s));
        const int pl16 = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                              "WHERE KQ04_NUMERO = '16'"_s));
        // Work order 2601000 on note 9 (two pieces), 2601003 on notes 9 and 10.
        const struct {
            const char *dispo;
            int prog, pl;
        } pezze[] = {{"2601000", 1, pl15}, {"2601000", 2, pl15}, {"2601003", 1, pl15}, {"2601003", 2, pl16}};
        for (const auto &p : pezze)
            ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                  "KQ02_HOFFTC, KQ02_HOFFTT) VALUES (?, ?, ?, '1,5', '2,0')"_s,
                                  {QString::fromLatin1(p.dispo), p.prog, p.pl}));
        sel = predefinitiStampeDispo(imp, QDate(2026, 3, 15));
    }

    // The rows the dialog would show first: the return column of each.
    QStringList righe(const RichiestaRicerca &r)
    {
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query query(conn());
        EXPECT_TRUE(query.exec(q.sql, q.params)) << query.lastError().toStdString() << "\n" << q.sql.toStdString();
        QStringList out;
        while (query.next())
            out << NullInTesto(query.value(r.pCampoRitorno));
        return out;
    }

    Dialect dialetto() const { return Database::dialect(conn()); }

    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({}, 1);
    SelezioneStampa sel;
};

TEST_P(RicercheStampeTest, TheFieldEventsReadTheirValues)
{
    const LettureCampi l = LettureCampi::database();
    EXPECT_EQ(l.nomeCliente(1, 123), u"ROSSI SPA"_s);
    EXPECT_EQ(l.nomeCliente(2, 123), u"ALTRA DITTA"_s);
    EXPECT_EQ(l.nomeCliente(1, 124), QString()); // a supplier
    EXPECT_EQ(l.nomeCliente(1, 0), QString());
    EXPECT_EQ(l.nomeCliente(1, 70123), u"OLTRE SRL"_s); // numbered past the master-data range
    EXPECT_EQ(l.dataPackingList(u"15"_s, u"2026"_s), u"02/03/2026"_s);
    EXPECT_EQ(l.dataPackingList(u"15"_s, u"2025"_s), QString());
    // A list whose number an importer stored with the blank after it is the
    // list typed, as the packing-list prints now find it; "1" is not "15".
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '16 ' WHERE KQ04_NUMERO = '16'"_s));
    EXPECT_EQ(l.dataPackingList(u"16"_s, u"2026"_s), u"03/03/2026"_s);
    EXPECT_EQ(l.dataPackingList(u"1"_s, u"2026"_s), QString());
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '16' WHERE KQ04_NUMERO = '16 '"_s));
    EXPECT_EQ(l.stabilita(u"2601000"_s), u"1,5 2,0"_s);
    EXPECT_EQ(l.stabilita(u"2601001"_s), u" "_s);
    // Of pieces with other values, the work order's first piece, whatever
    // order each engine keeps its rows in once one was written again.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_HOFFTC = '1,7', KQ02_HOFFTT = '2,2' "
                          "WHERE KQ02_COD_NUMERO_KQ01 = '2601000' AND KQ02_COD_PROG = 2"_s));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_HOFFTC = '1,6' "
                          "WHERE KQ02_COD_NUMERO_KQ01 = '2601000' AND KQ02_COD_PROG = 1"_s));
    EXPECT_EQ(l.stabilita(u"2601000"_s), u"1,6 2,0"_s);
    // Typed with a blank after it, and a work order whose pieces were
    // stored with the blank after its number: the same work order.
    EXPECT_EQ(l.stabilita(u"2601000 "_s), u"1,6 2,0"_s);
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_HOFFTC, KQ02_HOFFTT) "
                          "VALUES ('2601004 ', 1, '3,1', '3,2')"_s));
    EXPECT_EQ(l.stabilita(u"2601004"_s), u"3,1 3,2"_s);
    // A work order kept under both spellings, each with pieces of its own:
    // each spelling's first piece, whichever progressive the other's has.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_HOFFTC, KQ02_HOFFTT) "
                          "VALUES ('2601005', 2, '4,1', '4,2'), ('2601005 ', 1, '5,1', '5,2')"_s));
    EXPECT_EQ(l.stabilita(u"2601005"_s), u"4,1 4,2"_s);
    EXPECT_EQ(l.stabilita(u"2601005 "_s), u"5,1 5,2"_s);
    // Both spellings kept as two work orders, only the one with the blank
    // with pieces: the other has none of its own, and shows no stability
    // but the blank between the two. A work order kept with the blank
    // alone is the one typed without it, its pieces with it.
    ASSERT_TRUE(
        EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('2601006'), ('2601006 '), ('2601007 ')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_HOFFTC, KQ02_HOFFTT) "
                          "VALUES ('2601006 ', 1, '6,1', '6,2'), ('2601007 ', 1, '7,1', '7,2')"_s));
    EXPECT_EQ(l.stabilita(u"2601006"_s), u" "_s);
    EXPECT_EQ(l.stabilita(u"2601006 "_s), u"6,1 6,2"_s);
    EXPECT_EQ(l.stabilita(u"2601007"_s), u"7,1 7,2"_s);

    // Through the change of the customer field, "00123" is customer 123.
    Aspetto a = aspettoIniziale(imp);
    sel.setCampo(0, u"00123"_s);
    cambioCampo(sel, a, 0, imp, l);
    EXPECT_EQ(a.didascalia(u"lbldescli_0"_s), u"ROSSI SPA"_s);

    // The packing list's number and year as typed, blanks about them
    // included: the list of that number and year, whose date is shown.
    const struct {
        const char16_t *numero, *anno, *data;
    } liste[] = {
        {u"15", u"2026", u"02/03/2026"},
        {u" 16 ", u"2026", u"03/03/2026"},
        {u"15", u"2026 ", u"02/03/2026"},
        {u"16", u" 2026", u"03/03/2026"},
        {u"15", u"2025", u""},
    };
    for (const auto &c : liste) {
        sel.setCampo(73, u"da sostituire"_s);
        sel.setCampo(44, QString::fromUtf16(c.numero));
        sel.setCampo(69, QString::fromUtf16(c.anno));
        cambioCampo(sel, a, 69, imp, l);
        EXPECT_EQ(sel.campo(73), QString::fromUtf16(c.data))
            << QString::fromUtf16(c.numero).toStdString() << "/" << QString::fromUtf16(c.anno).toStdString();
    }
}

// A look-up that fails leaves what it was to fill as it stood: neither the
// shipping date nor the stability the prints carry is emptied as if the
// database had found nothing, nor the customer's name beside the range.
TEST_P(RicercheStampeTest, AFailedLookUpLeavesTheFieldAsItStood)
{
    const struct {
        const char16_t *tabella;
        int campo;         // the field typed into
        const char16_t *testo;
        int riempito;      // the field it fills (-1: the customer label)
    } casi[] = {
        {u"KQ04_PACKINGLIST", 44, u"16", 73},
        {u"KQ02_PEZZE", 2, u"2601003", 55},
        {u"CG16_ANAGGEN", 0, u"100", -1},
    };
    const LettureCampi l = LettureCampi::database();
    for (const auto &c : casi) {
        Aspetto a = aspettoIniziale(imp);
        sel.setCampo(69, u"2026"_s);
        sel.setCampo(73, u"02/03/2026"_s);
        sel.setCampo(55, u"1,5 2,0"_s);
        a.didascalie.insert(u"lbldescli_0"_s, u"ROSSI SPA"_s);
        const QString tabella = QString::fromUtf16(c.tabella);
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE %1 RENAME TO TZ_ALTROVE"_s.arg(tabella)));
        sel.setCampo(c.campo, QString::fromUtf16(c.testo));
        cambioCampo(sel, a, c.campo, imp, l);
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE TZ_ALTROVE RENAME TO %1"_s.arg(tabella)));
        if (c.riempito < 0)
            EXPECT_EQ(a.didascalia(u"lbldescli_0"_s), u"ROSSI SPA"_s) << tabella.toStdString();
        else
            EXPECT_EQ(sel.campo(c.riempito), c.riempito == 73 ? u"02/03/2026"_s : u"1,5 2,0"_s) << tabella.toStdString();
    }
}

TEST_P(RicercheStampeTest, TheWorkOrderSearchFollowsStateAndCustomers)
{
    const struct {
        int stato;
        const char16_t *da, *a;
        QStringList attesi;
    } casi[] = {
        {0, u"0", u"9999999", {u"2601003"_s, u"2601002"_s, u"2601001"_s, u"2601000"_s}},
        {1, u"0", u"9999999", {u"2601003"_s, u"2601000"_s}},
        {2, u"0", u"9999999", {u"2601002"_s}},
        {3, u"0", u"9999999", {u"2601001"_s}},
        {4, u"12", u"12", {u"2601001"_s, u"2601000"_s}},
        // An empty upper bound reads 0.
        {0, u"0", u"", {}},
        {0, u"13abc", u"13", {u"2601003"_s}},
    };
    for (const auto &c : casi) {
        sel.setOpzione(u"optStatoDispo"_s, c.stato);
        sel.setCampo(0, QString::fromUtf16(c.da));
        sel.setCampo(1, QString::fromUtf16(c.a));
        const RichiestaRicerca r = ricercaDispo(sel, imp, dialetto());
        EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
        EXPECT_EQ(righe(r), c.attesi) << "stato " << c.stato;
    }
    // The answer goes to its field only when it holds something.
    EXPECT_FALSE(rispostaDispo(sel, 0, u"  "_s));
    EXPECT_TRUE(rispostaDispo(sel, 1, u"2601000"_s));
    EXPECT_TRUE(rispostaDispo(sel, -1, u"2601003"_s));
    EXPECT_EQ(sel.campo(3), u"2601000"_s);
    EXPECT_EQ(sel.campo(51), u"2601003"_s);
}

TEST_P(RicercheStampeTest, TheDeliveryNoteSearchesListEachNoteOfTheYear)
{
    // The serial-number print's list: each note once per customer of its pieces.
    // A customer of 0, empty or not a number sets no customer condition.
    sel.setCampo(88, u"2026"_s);
    for (const QString &cliente : {u""_s, u"0"_s, u"abc"_s, u"  "_s}) {
        sel.setCampo(89, cliente);
        EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), (QStringList{u"10"_s, u"9"_s, u"9"_s}))
            << "'" << cliente.toStdString() << "'";
    }
    RichiestaRicerca r = ricercaDdtMatricole(sel, imp, dialetto());
    sel.setCampo(89, u"13"_s);
    EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), (QStringList{u"10"_s, u"9"_s}));
    sel.setCampo(88, u"anno"_s);
    EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), QStringList{});

    // The destination's name: a customer, or the destinations table.
    sel.setCampo(88, u"2026"_s);
    sel.setCampo(89, u"12"_s);
    const auto destinazione = [&](const ImpostazioniStampe &i) {
        const RichiestaRicerca q = ricercaDdtMatricole(sel, i, dialetto());
        const QueryComposta c = componiQuery(q.pSelect, q.pWhere, q.pParametri, {}, q.pOrder);
        Query query(conn());
        EXPECT_TRUE(query.exec(c.sql, c.params)) << query.lastError().toStdString();
        EXPECT_TRUE(query.next());
        return NullInTesto(query.value(u"DESTINAZIONE"_s)) + u'|' + NullInTesto(query.value(u"CAUSALE"_s)) + u'|'
               + NullInTesto(query.value(u"num"_s));
    };
    EXPECT_EQ(destinazione(imp), u"MAGAZZINO CLIENTE|VENDITA|00009"_s);
    EXPECT_EQ(destinazione(ImpostazioniStampe::daTabella({{u"zerirad.ini/Varie/Destina"_s, u"S"_s}}, 1)),
              u"DEPOSITO NORD|VENDITA|00009"_s);

    // DDTDT's search: the notes of the year as stored, as text descending,
    // once per work-order name (note 9 carries two).
    sel.setCampo(40, u"2026"_s);
    r = ricercaBolla(sel, imp, dialetto());
    EXPECT_EQ(r.pCaption, u"Trova Bolla"_s);
    EXPECT_EQ(righe(r), (QStringList{u"9"_s, u"9"_s, u"10"_s}));
    sel.setCampo(40, QString());
    EXPECT_EQ(righe(ricercaBolla(sel, imp, dialetto())), QStringList{});
    rispostaBolla(sel, QString());
    EXPECT_EQ(sel.campo(41), QString());

    // A note of the year whose register row is missing comes last, after
    // every numbered note, on either engine.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_N_BOLLA, KQ04_ANNO_B) "
                          "VALUES ('17', '2026', '2026-03-04', '77', '2026')"_s));
    const int pl17 = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                          "WHERE KQ04_NUMERO = '17'"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                          "VALUES ('2601001', 1, ?)"_s,
                          {pl17}));
    sel.setCampo(40, u"2026"_s);
    EXPECT_EQ(righe(ricercaBolla(sel, imp, dialetto())), (QStringList{u"9"_s, u"9"_s, u"10"_s, u""_s}));

    // A work order kept under both spellings is two work orders: a note
    // holding the pieces of one is not the other's customer's.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_CODDES) "
                          "VALUES ('2601006', '12', 'A', 'ROSSI'), ('2601006 ', '14', 'A', 'VERDI')"_s));
    const int pl16 = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                          "WHERE KQ04_NUMERO = '16'"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                          "VALUES ('2601006', 1, ?)"_s,
                          {pl16}));
    sel.setCampo(88, u"2026"_s);
    sel.setCampo(89, u"14"_s);
    EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), QStringList{});
    sel.setCampo(89, u"12"_s);
    EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), (QStringList{u"10"_s, u"9"_s}));
}

// A note's head is found by value, as the note's own readers find it: with
// the head of note 9 kept as "009" both searches still offer note 9 with its
// number, for the serial-number print with its destination and reason too.
TEST_P(RicercheStampeTest, TheNoteSearchesFindAHeadKeptWithZeros)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '009' WHERE KQ16_NUMERO = '9'"_s));
    sel.setCampo(88, u"2026"_s);
    sel.setCampo(89, u"12"_s);
    sel.setCampo(40, u"2026"_s);
    const struct {
        const char *nome;
        RichiestaRicerca r;
        const char *colonna;
        QStringList attese;
    } casi[] = {
        {"serial numbers", ricercaDdtMatricole(sel, imp, dialetto()), "NUMERO", {u"009"_s}},
        {"serial numbers, destination", ricercaDdtMatricole(sel, imp, dialetto()), "DESTINAZIONE",
         {u"MAGAZZINO CLIENTE"_s}},
        {"serial numbers, reason", ricercaDdtMatricole(sel, imp, dialetto()), "CAUSALE", {u"VENDITA"_s}},
        {"notes of the year", ricercaBolla(sel, imp, dialetto()), "NUMERO", {u"10"_s, u"009"_s, u"009"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        RichiestaRicerca r = c.r;
        r.pCampoRitorno = QString::fromLatin1(c.colonna);
        EXPECT_EQ(righe(r), c.attese);
    }
}

// DDTDT's search offers delivery notes: a year left empty, 0 or not a
// number finds none, also where packing lists are on no note yet (number
// "0", no year) or were freed of a deleted one (number and year "0").
TEST_P(RicercheStampeTest, TheNoteSearchOffersNoListOnNoNote)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_N_BOLLA, KQ04_ANNO_B) "
                          "VALUES ('19', '2026', '2026-03-06', '0', NULL), ('20', '2026', '2026-03-07', '0', '0')"_s));
    for (const char *lista : {"19", "20"}) {
        const int pl = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                            "WHERE KQ04_NUMERO = ?"_s,
                                            {QString::fromLatin1(lista)}));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                              "VALUES ('2601001', ?, ?)"_s,
                              {QString::fromLatin1(lista).toInt(), pl}));
    }
    const struct {
        const char *anno;
        QStringList attese;
    } casi[] = {
        {"", {}},
        {"0", {}},
        {"anno", {}},
        {"2026", {u"9"_s, u"9"_s, u"10"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.anno);
        sel.setCampo(40, QString::fromLatin1(c.anno));
        EXPECT_EQ(righe(ricercaBolla(sel, imp, dialetto())), c.attese);
    }
}

// A piece an importer stored with the blank after its work order's code
// (2601003, of customer 13) on note 11: the note is its customer's, as the
// search for that customer lists it.
TEST_P(RicercheStampeTest, TheDeliveryNoteSearchFindsTheWorkOrderOfAPieceStoredWithABlank)
{
    ASSERT_TRUE(
        EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_N_BOLLA, KQ04_ANNO_B) "
                  "VALUES ('18', '2026', '2026-03-05', '11', '2026')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE, "
                          "KQ16_DESTINAZIONE) VALUES ('11', '2026', '2026-03-05', 'VENDITA', '100')"_s));
    const int pl18 = NullInIntero(Ritorno(u"SELECT KQ04_NUM_PACKL_KQ02 AS Ritorno FROM KQ04_PACKINGLIST "
                                          "WHERE KQ04_NUMERO = '18'"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                          "VALUES ('2601003 ', 3, ?)"_s,
                          {pl18}));
    sel.setCampo(88, u"2026"_s);
    sel.setCampo(89, u"13"_s);
    EXPECT_EQ(righe(ricercaDdtMatricole(sel, imp, dialetto())), (QStringList{u"11"_s, u"10"_s, u"9"_s}));
}

TEST_P(RicercheStampeTest, TheInvoiceAndArticleSearches)
{
    sel.setTesto(u"txtParamFATT0"_s, u" CLS-FATIMM "_s);
    sel.setCampo(37, u"2026"_s);
    const RichiestaRicerca f = ricercaFatture(sel, imp, dialetto());
    EXPECT_EQ(f.pCaption, u"Elenco Fatture"_s);
    EXPECT_EQ(righe(f), (QStringList{u"8"_s, u"7"_s}));
    sel.setCampo(36, u"5"_s);
    rispostaFattura(sel, QString());
    EXPECT_EQ(sel.campo(36), QString());

    sel.setCampo(0, u"12"_s);
    sel.setCampo(1, u"13"_s);
    const RichiestaRicerca a = ricercaArticolo(sel, imp, dialetto());
    EXPECT_EQ(a.pCaption, u"rova Articolo"_s);
    EXPECT_EQ(righe(a), (QStringList{u"RASO"_s, u"TWILL"_s}));
    // An empty upper customer reads 0: no customer's articles.
    sel.setCampo(1, QString());
    EXPECT_EQ(righe(ricercaArticolo(sel, imp, dialetto())), QStringList{});
    sel.setCampo(18, u"VECCHIO"_s);
    rispostaArticolo(sel, u" "_s);
    EXPECT_EQ(sel.campo(18), u"VECCHIO"_s);

    EXPECT_EQ(righe(ricercaClienteNorme(imp)), QStringList{});
}

TZ_INSTANTIATE_DB_TEST(RicercheStampeTest);

} // namespace
} // namespace tz::stampe

TEST(RisposteRicercheStampe, TheCustomerAnswerByKindOfSearch)
{
    using namespace tz::stampe;
    SelezioneStampa s;
    s.setCampo(0, u"12"_s);
    rispostaCliente(s, 0, QString(), true);
    EXPECT_EQ(s.campo(0), QString());
    s.setCampo(1, u"12"_s);
    rispostaCliente(s, 1, u"0"_s, false);
    EXPECT_EQ(s.campo(1), u"12"_s);
    rispostaCliente(s, 1, u"123"_s, false);
    EXPECT_EQ(s.campo(1), u"123"_s);
    rispostaClienteDdt(s, 0);
    EXPECT_EQ(s.campo(89), QString());
    rispostaClienteDdt(s, 77);
    EXPECT_EQ(s.campo(89), u"77"_s);

    EXPECT_EQ(nomeFileDifetti(s), u"DettaglioDifetti.txt"_s);
    rispostaNomeFile(s, QString());
    EXPECT_EQ(s.campo(27), QString());
    rispostaNomeFile(s, u"/tmp/d.csv"_s);
    EXPECT_EQ(s.campo(27), u"/tmp/d.csv"_s);
    rispostaNomeFile(s, QString());
    EXPECT_EQ(s.campo(27), u"/tmp/d.csv"_s);
}
