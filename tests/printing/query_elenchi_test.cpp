// The work-order lists, delivery statistics, registers and the season
// summary, run on both engines over the small mill of fixtureelenchi.h.
#include "fixtureelenchi.h"
#include "printing/frammenti.h"

#include <algorithm>

namespace tz::stampe::test_elenchi {
namespace {

using namespace Qt::StringLiterals;

class QueryElenchi : public FixtureElenchi {};

const char *const kCodiciElenchi[] = {"RSTAG", "DISPO", "SCVLK", "SCVLD", "MOMAC", "CONSE", "CONCL", "CONPR",
                                      "MOMAS", "SCLAV", "LST2A", "LST2B", "LST2C", "LST2D", "LST2E", "LST2F",
                                      "LST2X", "LSTSX", "LST2T", "RITOC"};

TEST_P(QueryElenchi, OgniCodiceCorreSuEntrambiIProfili)
{
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        for (const char *codice : kCodiciElenchi) {
            SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
            // The fragments the run builds, with a value of their own each.
            sel.filtri.FiltroDispo = Frammento(u" AND (KQ01_STATO <> ?) "_s, {u"X"_s});
            sel.filtri.FiltroDate = Frammento(u" AND (KQ01_COD_NUMERO_KQ02 <> ?) "_s, {u"99999999"_s});
            sel.filtri.FiltroPezze = Frammento(u" AND (KQ02_COD_PROG <> ?) "_s, {-1});
            const QueryStampa q = costruisci(sel, profilo);
            ASSERT_TRUE(q.ok()) << codice << " " << qPrintable(q.errore);
            QString errore;
            EXPECT_TRUE(esegue(q.query, &errore)) << codice << " " << int(profilo) << " " << qPrintable(errore) << "\n"
                                                  << qPrintable(q.query.sql);
            EXPECT_EQ(segnaposti(q.query.sql), q.query.params.size()) << codice;
        }
    }
}

TEST_P(QueryElenchi, DispoElencaLeDisposizioniConClienteEMetriVisitati)
{
    SelezioneStampa sel = selezioneBase(u"DISPO"_s);
    sel.setCampo(3, u"26000002"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000002"_s}));
    EXPECT_EQ(colonna(q.query, u"CG16_RAGSOANAG"_s), QStringList({u"Rossi"_s, u"Bianchi"_s}));
    EXPECT_EQ(colonna(q.query, u"VISITATI"_s), QStringList({u"75"_s, u"50"_s}));

    // The shared fragments narrow it, their values bound after the ranges.
    sel.filtri.FiltroDispo = Frammento(u" and (KQ01_STATO = ?) "_s, {u"C"_s});
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000002"_s}));

    // A customer the accounting package does not know keeps its row.
    sel = selezioneBase(u"DISPO"_s);
    sel.setCampo(2, u"26000004"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"CG16_RAGSOANAG"_s), QStringList({u"<null>"_s}));

    // Customer range by number: "1005abc" reads 1005.
    sel = selezioneBase(u"DISPO"_s);
    sel.setCampo(0, u"1005abc"_s);
    sel.setCampo(1, u"1005"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000002"_s}));
}

TEST_P(QueryElenchi, DispoRidottoElencaLeSoleDisposizioni)
{
    SelezioneStampa sel = selezioneBase(u"DISPO"_s);
    sel.setCampo(3, u"26000002"_s);
    const QueryStampa q = costruisci(sel, Profilo::Ridotto);
    Query r(conn());
    ASSERT_TRUE(r.exec(q.query.sql, q.query.params)) << qPrintable(r.lastError());
    EXPECT_LT(r.indexOf(u"VISITATI"_s), 0);
    EXPECT_GE(r.indexOf(u"CG16_RAGSOANAG"_s), 0);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000002"_s}));
}

TEST_P(QueryElenchi, ListatiPerClienteERitocchi)
{
    struct Caso {
        const char *codice;
        const char *da, *a;
        QStringList attese;
        const char *colonnaAttesa;
    };
    const Caso casi[] = {
        // By customer name: Bianchi before Rossi.
        {"LST2A", "26000001", "26000002", {u"26000002"_s, u"26000001"_s}, "KQ01_COD_NUMERO_KQ02"},
        {"LST2D", "26000001", "26000002", {u"26000002"_s, u"26000001"_s}, "KQ01_COD_NUMERO_KQ02"},
        // Within a customer: by order and date (LST2C as LST2A), or by article.
        {"LST2A", "26000001", "26000003", {u"26000002"_s, u"26000003"_s, u"26000001"_s}, "KQ01_COD_NUMERO_KQ02"},
        {"LST2C", "26000001", "26000003", {u"26000002"_s, u"26000003"_s, u"26000001"_s}, "KQ01_COD_NUMERO_KQ02"},
        {"LST2B", "26000001", "26000003", {u"26000002"_s, u"26000001"_s, u"26000003"_s}, "KQ01_COD_NUMERO_KQ02"},
        {"LST2D", "26000001", "26000003", {u"26000002"_s, u"26000001"_s, u"26000003"_s}, "KQ01_COD_NUMERO_KQ02"},
        // Only the work order with touch-up time.
        {"RITOC", "00000000", "ZZZZZZZZ", {u"26000002"_s}, "KQ01_COD_NUMERO_KQ02"},
        // One row per weaving mill of the pieces.
        {"LST2T", "26000001", "26000001", {u"TESS A"_s, u"TESS B"_s}, "KQ02_TESSITURA"},
        {"LST2T", "26000003", "26000003", {u"<null>"_s}, "KQ02_TESSITURA"},
        {"LST2B", "26000001", "26000001", {u"ART1D1C1"_s}, "ARTDISVAR"},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(0, u"1001"_s);
        sel.setCampo(1, u"1005"_s);
        sel.setCampo(2, QString::fromLatin1(c.da));
        sel.setCampo(3, QString::fromLatin1(c.a));
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, QString::fromLatin1(c.colonnaAttesa)), c.attese) << c.codice << " " << c.da;
    }
}

// Two work orders kept under both spellings of one number, each woven by
// a mill of its own: the list per weaving mill gives each the rows of its
// own pieces' mills, never a row for its twin's mill too.
TEST_P(QueryElenchi, ListatoTessituraDueGrafieDellaDisposizioneOgnunaLeSueTessiture)
{
    for (const QString &numero : {u"2600009"_s, u"2600009 "_s})
        scheda(numero, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART1"_s, 100);
    pezza({"2600009", 1, 40, QDate(2026, 3, 14), "MARIO", 60, 0, "TESS A"});
    pezza({"2600009 ", 2, 25, QDate(2026, 3, 14), "MARIO", 60, 0, "TESS B"});
    SelezioneStampa sel = selezioneBase(u"LST2T"_s);
    sel.setCampo(2, u"2600009"_s);
    sel.setCampo(3, u"2600009"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    const QStringList dispo = colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
                      tessitura = colonna(q.query, u"KQ02_TESSITURA"_s);
    QStringList righe;
    for (qsizetype i = 0; i < dispo.size(); ++i)
        righe << dispo[i] + u'|' + tessitura.value(i);
    EXPECT_EQ(ordinati(righe), QStringList({u"2600009 |TESS B"_s, u"2600009|TESS A"_s}));
}

// The lists head each customer: two customers the accounting package does
// not know share its empty name, and each one's work orders come together.
TEST_P(QueryElenchi, ListatiClientiSenzaNomeOgnunoInsieme)
{
    scheda(QStringLiteral("26000007"), QStringLiteral("3000"), DbValue(QDate(2025, 12, 2)), QStringLiteral("S"),
           QStringLiteral("ART5"), 10);
    scheda(QStringLiteral("26000008"), QStringLiteral("2000"), DbValue(QDate(2025, 12, 3)), QStringLiteral("S"),
           QStringLiteral("ART9"), 10);
    for (const char *codice : {"LST2A", "LST2B", "LST2C", "LST2D", "LST2E", "LST2F", "LST2T"}) {
        SCOPED_TRACE(codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
        sel.setCampo(0, u"2000"_s);
        sel.setCampo(1, u"3000"_s);
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, u"KQ01_CLIENTE"_s), (QStringList{u"2000"_s, u"2000"_s, u"3000"_s}));
    }
    // A code stored with the blank after it is the same customer: its work
    // orders take their places among the others' by article.
    scheda(QStringLiteral("26000009"), QStringLiteral("2000 "), DbValue(QDate(2025, 12, 4)), QStringLiteral("S"),
           QStringLiteral("ART1"), 10);
    SelezioneStampa sel = selezioneBase(u"LST2B"_s);
    sel.setCampo(0, u"2000"_s);
    sel.setCampo(1, u"3000"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ01_COD_NUMERO_KQ02"_s),
              (QStringList{u"26000004"_s, u"26000009"_s, u"26000008"_s, u"26000007"_s}));
}

// Each list opens a block under the customer at each change of its second
// key as stored (order, supplier or article), which the columns sort
// without letter case: the rows of each way of writing it come together,
// the same way first on either engine.
TEST_P(QueryElenchi, ListatiUnBloccoPerScritturaDellaChiave)
{
    scheda(QStringLiteral("26000005"), QStringLiteral("1001"), DbValue(QDate(2026, 3, 1)), QStringLiteral("A"),
           QStringLiteral("ART1"), 10);
    scheda(QStringLiteral("26000006"), QStringLiteral("1001"), DbValue(QDate(2026, 3, 5)), QStringLiteral("A"),
           QStringLiteral("ART1"), 10);
    for (const char *n : {"26000003", "26000006"})
        exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ORDINE = 'XA', KQ01_FORNITORE = 'XA', KQ01_ARTICOLO = 'XA' "
                            "WHERE KQ01_COD_NUMERO_KQ02 = ?"),
             {QString::fromLatin1(n)});
    exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ORDINE = 'xa', KQ01_FORNITORE = 'xa', KQ01_ARTICOLO = 'xa' "
                        "WHERE KQ01_COD_NUMERO_KQ02 = '26000005'"));
    const struct {
        const char *codice, *chiave;
    } casi[] = {{"LST2A", "KQ01_ORDINE"},   {"LST2C", "KQ01_ORDINE"},   {"LST2E", "KQ01_FORNITORE"},
                {"LST2F", "KQ01_FORNITORE"}, {"LST2B", "KQ01_ARTICOLO"}, {"LST2D", "KQ01_ARTICOLO"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(0, u"1001"_s);
        sel.setCampo(1, u"1001"_s);
        sel.setCampo(2, u"26000003"_s);
        sel.setCampo(3, u"26000006"_s);
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, QString::fromLatin1(c.chiave)), (QStringList{u"XA"_s, u"XA"_s, u"xa"_s}));
        EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
                  (QStringList{u"26000003"_s, u"26000006"_s, u"26000005"_s}));
    }
}

TEST_P(QueryElenchi, ConsegneEProduzione)
{
    // Pieces on no list and on the return list are not delivered.
    SelezioneStampa sel = selezioneBase(u"CONSE"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000004"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_MT_LORDI"_s), QStringList({u"40"_s, u"60"_s}));
    // A return list is one whatever the case of its prefix.
    exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = 'rnl1-1' WHERE KQ04_NUMERO = 'RNL1-1'"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ02_MT_LORDI"_s), QStringList({u"40"_s, u"60"_s}));
    // First delivery outside the period: out.
    sel.setCampo(68, u"01/06/2026"_s);
    q = costruisci(sel);
    EXPECT_TRUE(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s).isEmpty());

    sel = selezioneBase(u"CONPR"_s);
    sel.setCampo(68, u"01/01/2026"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000002"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_MT_LORDI"_s), QStringList({u"75"_s, u"50"_s}));

    sel = selezioneBase(u"MOMAS"_s);
    q = costruisci(sel);
    EXPECT_EQ(ordinati(colonna(q.query, u"Dispo"_s)), QStringList({u"26000001"_s, u"26000004"_s}));
    EXPECT_EQ(ordinati(colonna(q.query, u"CAUSALE"_s)), QStringList({u"VENDITA"_s, u"VENDITA"_s}));
    // A work order whose pieces left on two delivery notes: one issue line
    // per note, each with its own metres.
    exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA_B, KQ04_N_BOLLA, KQ04_ANNO_B) "
         "VALUES ('3', '2026', ?, '51', '2026')"_s,
         {DbValue(QDate(2026, 5, 9))});
    exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE) "
         "VALUES ('51', '2026', ?, 'RESO')"_s,
         {DbValue(QDate(2026, 5, 9))});
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
         "WHERE KQ04_N_BOLLA = '51') WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s);
    q = costruisci(sel);
    QStringList righe;
    const QStringList dispo = colonna(q.query, u"Dispo"_s), bolla = colonna(q.query, u"NumeroBolla"_s),
                      metri = colonna(q.query, u"METRI"_s), causale = colonna(q.query, u"CAUSALE"_s);
    for (qsizetype i = 0; i < dispo.size(); ++i)
        righe << dispo[i] + u' ' + bolla.value(i) + u' ' + metri.value(i) + u' ' + causale.value(i);
    EXPECT_EQ(ordinati(righe), QStringList({u"26000001 50 40 VENDITA"_s, u"26000001 51 30 RESO"_s,
                                            u"26000004 50 60 VENDITA"_s}));
}

// The issues register lists the delivery notes of a year in the order of
// their numbers: note 9 before note 50, though the numbers are texts.
TEST_P(QueryElenchi, MomasBolleInOrdineDiNumero)
{
    exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA_B, KQ04_N_BOLLA, KQ04_ANNO_B) "
         "VALUES ('5', '2026', ?, '9', '2026')"_s,
         {DbValue(QDate(2026, 4, 9))});
    exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE) "
         "VALUES ('9', '2026', ?, 'VENDITA')"_s,
         {DbValue(QDate(2026, 4, 9))});
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
         "WHERE KQ04_N_BOLLA = '9') WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s);
    SelezioneStampa sel = selezioneBase(u"MOMAS"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    EXPECT_EQ(colonna(q.query, u"NumeroBolla"_s), QStringList({u"9"_s, u"50"_s, u"50"_s}));
}

// One delivery note is one issue line whatever way each packing list keeps
// its number: a list on note 50 kept as "050" adds its metres to the line
// of note 50, which prints as the note has it.
TEST_P(QueryElenchi, MomasUnaRigaPerBollaScrittaConZeri)
{
    exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA_B, KQ04_N_BOLLA, KQ04_ANNO_B) "
         "VALUES ('6', '2026', ?, '050', '2026')"_s,
         {DbValue(QDate(2026, 4, 9))});
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
         "WHERE KQ04_N_BOLLA = '050') WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s);
    SelezioneStampa sel = selezioneBase(u"MOMAS"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    QStringList righe;
    const QStringList dispo = colonna(q.query, u"Dispo"_s), bolla = colonna(q.query, u"NumeroBolla"_s),
                      metri = colonna(q.query, u"METRI"_s);
    for (qsizetype i = 0; i < dispo.size(); ++i)
        righe << dispo[i] + u' ' + bolla.value(i) + u' ' + metri.value(i);
    EXPECT_EQ(ordinati(righe), QStringList({u"26000001 50 70"_s, u"26000004 50 60"_s}));
}

// Two work orders kept under both spellings of one number: each issue line
// holds the metres of its own work order's pieces, not both work orders'.
TEST_P(QueryElenchi, MomasDueGrafieDellaDisposizioneOgnunaISuoiMetri)
{
    for (const QString &numero : {u"2600009"_s, u"2600009 "_s})
        scheda(numero, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART1"_s, 100);
    pezza({"2600009", 1, 40, QDate(2026, 3, 14), "MARIO", 60, 1, "TESS A"});
    pezza({"2600009 ", 2, 25, QDate(2026, 3, 14), "MARIO", 60, 1, "TESS A"});
    SelezioneStampa sel = selezioneBase(u"MOMAS"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    QStringList righe;
    const QStringList dispo = colonna(q.query, u"Dispo"_s), bolla = colonna(q.query, u"NumeroBolla"_s),
                      metri = colonna(q.query, u"METRI"_s);
    for (qsizetype i = 0; i < dispo.size(); ++i)
        righe << dispo[i] + u'|' + bolla.value(i) + u'|' + metri.value(i);
    EXPECT_EQ(ordinati(righe), QStringList({u"26000001|50|40"_s, u"26000004|50|60"_s, u"2600009 |50|25"_s,
                                            u"2600009|50|40"_s}));
}

// Two work orders kept under both spellings of one number: the delivery
// and production statistics give each the metres of its own pieces, not
// both work orders'.
TEST_P(QueryElenchi, ConsegneEProduzioneDueGrafieDellaDisposizioneOgnunaISuoiMetri)
{
    for (const QString &numero : {u"2600009"_s, u"2600009 "_s})
        scheda(numero, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART1"_s, 100);
    pezza({"2600009", 1, 40, QDate(2026, 3, 14), "MARIO", 60, 1, "TESS A"});
    pezza({"2600009 ", 2, 25, QDate(2026, 3, 14), "MARIO", 60, 1, "TESS A"});
    for (const char *codice : {"CONSE", "CONPR"}) {
        SCOPED_TRACE(codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
        sel.setCampo(68, u"01/01/2026"_s);
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        QStringList righe;
        const QStringList dispo = colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
                          metri = colonna(q.query, u"KQ02_MT_LORDI"_s);
        for (qsizetype i = 0; i < dispo.size(); ++i)
            if (dispo[i].startsWith(u"2600009"_s))
                righe << dispo[i] + u'|' + metri.value(i);
        EXPECT_EQ(ordinati(righe), QStringList({u"2600009 |25"_s, u"2600009|40"_s}));
    }
}

// Two work orders kept under both spellings of one number ("2600009" and
// "2600009 "), each with a piece of its own: every list, delivery
// statistic and processing sheet takes each work order's own piece (and
// test results) alone, never the other's as well. Only the second's piece
// is on a packing list (delivery note 50).
TEST_P(QueryElenchi, DueGrafieDellaDisposizioneOgnunaLeSuePezze)
{
    scheda(u"2600009"_s, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 100);
    scheda(u"2600009 "_s, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 50);
    pezza({"2600009", 1, 40, QDate(2026, 3, 12), "luca", 900, 0, "TESS A"});
    pezza({"2600009 ", 2, 25, QDate(2026, 3, 12), "luca", 900, 1, "TESS B"});
    exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01) VALUES ('2600009'), ('2600009 ')"_s);
    const struct {
        const char *codice;
        const char *chiave, *valore; // the row is "chiave|valore"
        const char *liste;           // the packing-list range of the processing sheets
        QStringList attese;          // sorted
    } casi[] = {
        // The season summary names no work order: each its own declared metres.
        {"RSTAG", "MtDICHIARATI", "MtRISCONTRATI", "0", {u"100|40"_s, u"50|25"_s}},
        {"DISPO", "KQ01_COD_NUMERO_KQ02", "VISITATI", "0", {u"2600009 |25"_s, u"2600009|40"_s}},
        // The first's piece is on no list: it has delivered nothing.
        {"CONSE", "KQ01_COD_NUMERO_KQ02", "KQ02_MT_LORDI", "0", {u"2600009 |25"_s}},
        {"CONPR", "KQ01_COD_NUMERO_KQ02", "KQ02_MT_LORDI", "0", {u"2600009 |25"_s, u"2600009|40"_s}},
        {"SCLAV", "KQ01_COD_NUMERO_KQ02", "KQ17_COD_NUM_KQ01", "0", {u"2600009 |2600009 "_s, u"2600009|2600009"_s}},
        // Of the two, only the second has a piece on list 1.
        {"SCLAV", "KQ01_COD_NUMERO_KQ02", "KQ17_COD_NUM_KQ01", "1", {u"2600009 |2600009 "_s}},
        {"LST2T", "KQ01_COD_NUMERO_KQ02", "KQ02_TESSITURA", "0", {u"2600009 |TESS B"_s, u"2600009|TESS A"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + c.liste);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(2, u"2600009"_s);
        sel.setCampo(3, u"2600009"_s);
        sel.setCampo(94, QString::fromLatin1(c.liste));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        const QStringList chiavi = colonna(q.query, QString::fromLatin1(c.chiave)),
                          valori = colonna(q.query, QString::fromLatin1(c.valore));
        QStringList righe;
        for (qsizetype i = 0; i < chiavi.size(); ++i)
            righe << chiavi[i] + u'|' + valori.value(i);
        EXPECT_EQ(ordinati(righe), c.attese);
    }
}

// A delivery without delivery-note date (or whose note was deleted), and a
// piece without inspection day, count on 1 January 2000: inside a period that holds that day only.
TEST_P(QueryElenchi, ConsegneEProduzioneSenzaData)
{
    const struct {
        const char *nome;
        const char *codice;
        const char *prima; // SQL run first, kept for the cases after it
        const char *da, *a;
        QStringList attese;
    } casi[] = {
        // A list freed of its deleted delivery note keeps the note's date:
        // it has left on no note.
        {"delivery note deleted, its date kept", "CONSE",
         "UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0' WHERE KQ04_NUMERO = '1'", "02/01/2000",
         "31/12/2026", {}},
        {"delivery note deleted, from 2000", "CONSE", nullptr, "01/01/2000", "01/01/2000",
         {u"26000001"_s, u"26000004"_s}},
        {"delivery without date, from 2000", "CONSE",
         "UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = NULL WHERE KQ04_NUMERO = '1'", "01/01/2000", "01/01/2000",
         {u"26000001"_s, u"26000004"_s}},
        {"delivery without date, from the day after", "CONSE", nullptr, "02/01/2000", "31/12/2026", {}},
        {"piece without inspection day", "CONPR",
         "UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = NULL WHERE KQ02_COD_NUMERO_KQ01 = '26000002'", "01/01/2000",
         "01/01/2000", {u"26000002"_s}},
        {"piece without inspection day, from the day after", "CONPR", nullptr, "02/01/2000", "31/03/2026",
         {u"26000001"_s, u"26000004"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.prima)
            exec(QString::fromLatin1(c.prima));
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(68, QString::fromLatin1(c.da));
        sel.setCampo(67, QString::fromLatin1(c.a));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        EXPECT_EQ(ordinati(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s)), c.attese);
    }
}

TEST_P(QueryElenchi, SchedaDiLavorazionePerListaDiImballo)
{
    SelezioneStampa sel = selezioneBase(u"SCLAV"_s);
    sel.setCampo(94, u"1"_s); // the upper number "0" stands for the lower
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(ordinati(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s)), QStringList({u"26000001"_s, u"26000004"_s}));
    // The reduced form ignores the dates and the lists.
    sel.setCampo(4, u"non una data"_s);
    q = costruisci(sel, Profilo::Ridotto);
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s).size(), 4);
}

// Two work orders kept under both spellings of one number, each with its
// own test results: each processing sheet takes its own row of results,
// never its twin's (nor a second sheet row that the sheet would print).
TEST_P(QueryElenchi, SchedaDiLavorazioneDueGrafieDellaDisposizioneOgnunaLeSueProve)
{
    for (const auto &[numero, titolo] : {std::pair{u"2600009"_s, u"T-A"_s}, std::pair{u"2600009 "_s, u"T-B"_s}}) {
        scheda(numero, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART1"_s, 100);
        exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_TITOLO1) VALUES (?, ?)"_s, {numero, titolo});
    }
    for (const Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase(u"SCLAV"_s);
        sel.setCampo(2, u"2600009"_s);
        sel.setCampo(3, u"2600009"_s);
        const QueryStampa q = costruisci(sel, profilo);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        const QStringList dispo = colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
                          titolo = colonna(q.query, u"KQ17_TITOLO1"_s);
        QStringList righe;
        for (qsizetype i = 0; i < dispo.size(); ++i)
            righe << dispo[i] + u'|' + titolo.value(i);
        EXPECT_EQ(ordinati(righe), QStringList({u"2600009 |T-B"_s, u"2600009|T-A"_s})) << int(profilo);
    }
}

// A list whose number an importer stored with the blank after it ("1 ")
// lies in the range of packing lists that ends with its number, as the
// list typed alone finds it.
TEST_P(QueryElenchi, UnaListaConUnoSpazioDopoIlNumeroNelRange)
{
    exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '1 ' WHERE KQ04_NUMERO = '1'"_s);
    const struct {
        const char *codice;
        std::function<void(SelezioneStampa &)> imposta;
        const char16_t *colonna;
        QStringList attese;
    } casi[] = {
        {"RSTAG",
         [](SelezioneStampa &s) {
             s.setCampo(0, QString());
             s.setCampo(2, u"26000001"_s);
             s.setCampo(3, u"26000001"_s);
             s.setCampo(23, u"1"_s);
             s.setCampo(24, u"1"_s);
         },
         u"MtRISCONTRATI", {u"40"_s}},
        {"SCLAV", [](SelezioneStampa &s) { s.setCampo(94, u"1"_s); }, u"KQ01_COD_NUMERO_KQ02",
         {u"26000001"_s, u"26000004"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        c.imposta(sel);
        EXPECT_EQ(ordinati(colonna(costruisci(sel).query, QString::fromUtf16(c.colonna))), c.attese);
    }
}

// The packing-list range of the processing sheets (as text, any year), the
// period alone of the issues by delivery note, and the touch-up list's
// two times. The cases that change the mill come last, each after the
// ones it would disturb.
TEST_P(QueryElenchi, ListeDiImballoFermiETempiDeiRitocchi)
{
    struct Caso {
        const char *nome;
        const char *codice;
        std::function<void(SelezioneStampa &)> imposta;
        const char *prima; // SQL run before the query, or nullptr
        QStringList attese;
    };
    const auto pl = [](const char *da, const char *a) {
        return [=](SelezioneStampa &s) {
            s.setCampo(94, QString::fromLatin1(da));
            s.setCampo(106, QString::fromLatin1(a));
        };
    };
    const QStringList tutte{u"26000001"_s, u"26000002"_s, u"26000003"_s, u"26000004"_s};
    const Caso casi[] = {
        {"sheets, no list", "SCLAV", pl("0", "5"), nullptr, tutte},
        {"sheets, one list", "SCLAV", pl("1", "0"), nullptr, {u"26000001"_s, u"26000004"_s}},
        {"sheets, lists as text: 1 above 05", "SCLAV", pl("05", "5"), nullptr, {u"26000001"_s, u"26000004"_s}},
        {"sheets, lists as text: 1 below 10", "SCLAV", pl("10", "9"), nullptr, {}},
        {"issues, other filters change nothing",
         "MOMAS",
         [](SelezioneStampa &s) {
             s.setCampo(0, u"5000"_s);
             s.setCampo(1, u"5000"_s);
             s.setCampo(2, u"99999999"_s);
             s.setCampo(18, u"NESSUNO"_s);
             s.setOpzione(u"optStatoDispo"_s, 1);
         },
         nullptr,
         {u"26000001"_s, u"26000004"_s}},
        // The note's head found by value: kept as "050" it is note 50's,
        // whose date puts its work orders in the period.
        {"issues, head kept with zeros",
         "MOMAS",
         {},
         "UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '050'",
         {u"26000001"_s, u"26000004"_s}},
        {"issues, note number empty",
         "MOMAS",
         {},
         "UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '' WHERE KQ04_NUMERO = '1'",
         {}},
        {"touch-ups: processing time alone",
         "RITOC",
         {},
         "UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '002:00' WHERE KQ01_COD_NUMERO_KQ02 = '26000003'",
         {u"26000002"_s, u"26000003"_s}},
        {"touch-ups: both times empty",
         "RITOC",
         {},
         "UPDATE KQ01_SCHEDE SET KQ01_RITOCCHI = NULL, KQ01_LAVORI = '000:00'",
         {}},
        // "1" and "1 " of one year are two lists: one asked for, its own.
        {"sheets, one of two lists kept under both spellings",
         "SCLAV",
         pl("1", "0"),
         "UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '1 ' WHERE KQ04_NUMERO = 'RNL1-1'",
         {u"26000001"_s, u"26000004"_s}},
        {"sheets, the twin stored with the blank", "SCLAV", pl("1 ", "0"), nullptr, {u"26000002"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        if (c.imposta)
            c.imposta(sel);
        ASSERT_TRUE(costruisciFiltri(sel, m_imp, Database::dialect(conn())).isEmpty());
        if (c.prima)
            exec(QString::fromLatin1(c.prima));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        const QString nome = QString::fromLatin1(c.codice) == u"MOMAS"_s ? u"Dispo"_s : u"KQ01_COD_NUMERO_KQ02"_s;
        EXPECT_EQ(ordinati(colonna(q.query, nome)), c.attese);
    }
}

TEST_P(QueryElenchi, RiepilogoStagioneSommaLePezze)
{
    SelezioneStampa sel = selezioneBase(u"RSTAG"_s);
    sel.setCampo(0, QString());
    sel.setCampo(2, u"26000001"_s);
    sel.setCampo(3, u"26000001"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"MtRISCONTRATI"_s), QStringList({u"75"_s}));
    EXPECT_EQ(colonna(q.query, u"DIFETTI"_s), QStringList({u"3"_s}));
    // With no first customer the last one limits nothing either.
    sel.setCampo(1, u"0"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"MtRISCONTRATI"_s), QStringList({u"75"_s}));
    // A piece with an empty class count still counts its other classes.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMDIFS = NULL WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMDIFM = NULL, KQ02_NUMDIFP = 2 WHERE KQ02_COD_NUMERO_KQ01 = '26000001' "
         "AND KQ02_COD_PROG = 8001"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"DIFETTI"_s), QStringList({u"4"_s}));
    EXPECT_EQ(colonna(q.query, u"P"_s), QStringList({u"4"_s}));
    // Only the pieces on no packing list.
    sel.setCasella(u"chkGiac"_s, 1);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"MtRISCONTRATI"_s), QStringList({u"35"_s}));
    // A packing-list range: the list's number and year.
    sel.setCasella(u"chkGiac"_s, 0);
    sel.setCampo(23, u"1"_s);
    sel.setCampo(24, u"1"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"MtRISCONTRATI"_s), QStringList({u"40"_s}));

    // A work order stored with a blank after its code is within the range
    // that ends with that code.
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) VALUES ('2600009 ', '1001', 'A')"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_SOSP, KQ02_MT_LORDI) "
         "VALUES ('2600009 ', 1, 'S', 12)"_s);
    sel = selezioneBase(u"RSTAG"_s);
    sel.setCampo(2, u"2600009"_s);
    sel.setCampo(3, u"2600009"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"MtRISCONTRATI"_s), QStringList({u"12"_s}));
}

// The work order's norm kept under both spellings, two norms ("N9" and
// "N9 "): the season summary sums each piece once, under either spelling
// of the work order's norm.
TEST_P(QueryElenchi, RiepilogoStagioneConLaNormaSottoDueGrafie)
{
    exec(u"INSERT INTO KQ11_NORME (KQ11_CODICE_KQ12, KQ11_DESCRIZIONE) VALUES ('N9', 'Norma A')"_s);
    exec(u"INSERT INTO KQ11_NORME (KQ11_CODICE_KQ12, KQ11_DESCRIZIONE) VALUES ('N9 ', 'Norma B')"_s);
    for (const char *norma : {"N9", "N9 "}) {
        SCOPED_TRACE(norma);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '%1' WHERE KQ01_COD_NUMERO_KQ02 = '26000001'"_s.arg(
            QString::fromLatin1(norma)));
        SelezioneStampa sel = selezioneBase(u"RSTAG"_s);
        sel.setCampo(0, QString());
        sel.setCampo(2, u"26000001"_s);
        sel.setCampo(3, u"26000001"_s);
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, u"MtRISCONTRATI"_s), QStringList({u"75"_s}));
        EXPECT_EQ(colonna(q.query, u"DIFETTI"_s), QStringList({u"3"_s}));
    }
}

// Work order 2600009, a code of seven characters, whose piece an importer
// stored with the blank after the code, on list 1 (delivery note 50): the
// lists, deliveries, issues and processing sheets find the piece's work
// order and the work order's piece.
TEST_P(QueryElenchi, UnaPezzaNellAltraScritturaDelCodice)
{
    scheda(u"2600009"_s, u"1001"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 70);
    pezza({"2600009 ", 1, 40, QDate(2026, 3, 12), "luca", 900, 1, "TESS A"});
    const struct {
        const char *codice;
        const char *colonna;
        QStringList attese;    // sorted
        bool soloDispo = true; // the range of that work order alone
    } casi[] = {
        {"RSTAG", "MtRISCONTRATI", {u"40"_s}},
        {"DISPO", "VISITATI", {u"40"_s}},
        {"CONSE", "KQ02_MT_LORDI", {u"40"_s}},
        {"CONPR", "KQ02_MT_LORDI", {u"40"_s}},
        {"LST2T", "KQ02_TESSITURA", {u"TESS A"_s}},
        {"MOMAS", "Dispo", {u"26000001"_s, u"26000004"_s, u"2600009"_s}, false},
        {"SCLAV", "KQ01_COD_NUMERO_KQ02", {u"26000001"_s, u"26000004"_s, u"2600009"_s}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        if (c.soloDispo) {
            sel.setCampo(2, u"2600009"_s);
            sel.setCampo(3, u"2600009"_s);
        }
        sel.setCampo(68, u"01/01/2026"_s);
        sel.setCampo(94, u"1"_s);
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        EXPECT_EQ(ordinati(colonna(q.query, QString::fromLatin1(c.colonna))), c.attese);
    }
}

// The list by weaving mill totals each article, then each colour, then
// each mill under it: the rows of one article come together whatever
// their mills, or an article with another between its mills was totalled
// twice.
TEST_P(QueryElenchi, Lst2tOgniArticoloUnaVoltaConLeSueTessiture)
{
    scheda(u"26000005"_s, u"1001"_s, DbValue(QDate(2026, 3, 11)), u"A"_s, u"ART2"_s, 30);
    pezza({"26000005", 1, 20, QDate(2026, 3, 12), "luca", 900, 0, "TESS B"});
    SelezioneStampa sel = selezioneBase(u"LST2T"_s);
    sel.setCampo(0, u"1001"_s);
    sel.setCampo(1, u"1001"_s);
    sel.setCampo(2, u"26000001"_s);
    sel.setCampo(3, u"26000005"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    EXPECT_EQ(colonna(q.query, u"KQ01_ARTICOLO"_s), (QStringList{u"ART1"_s, u"ART1"_s, u"ART2"_s, u"ART2"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_TESSITURA"_s), (QStringList{u"TESS A"_s, u"TESS B"_s, u"<null>"_s, u"TESS B"_s}));
}

// The list by article and colour totals each colour as written under its
// article: the work orders of one way of writing it come together, the
// other way's after them, whatever their dates.
TEST_P(QueryElenchi, Lst2bOgniColoreComeScrittoInsieme)
{
    scheda(u"26000006"_s, u"1001"_s, DbValue(QDate(2026, 3, 11)), u"A"_s, u"ART1"_s, 30);
    scheda(u"26000007"_s, u"1001"_s, DbValue(QDate(2026, 3, 12)), u"A"_s, u"ART1"_s, 30);
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_COLORE = 'c1' WHERE KQ01_COD_NUMERO_KQ02 = '26000006'"_s);
    SelezioneStampa sel = selezioneBase(u"LST2B"_s);
    sel.setCampo(0, u"1001"_s);
    sel.setCampo(1, u"1001"_s);
    sel.setCampo(2, u"26000001"_s);
    sel.setCampo(3, u"26000007"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
              (QStringList{u"26000001"_s, u"26000007"_s, u"26000006"_s, u"26000003"_s}));
}

TEST_P(QueryElenchi, DataNonValidaFermaSenzaQuery)
{
    const struct {
        const char *codice;
        int campo;
        const char *messaggio;
    } casi[] = {
        {"CONSE", 68, "Il campo \"Da Data\" non contiene una data valida (gg/mm/aaaa)."},
        {"CONPR", 67, "Il campo \"A Data\" non contiene una data valida (gg/mm/aaaa)."},
        {"MOMAS", 14, "Il campo \"Da Data\" non contiene una data valida (gg/mm/aaaa)."},
        {"SCLAV", 5, "Il campo \"A Data\" non contiene una data valida (gg/mm/aaaa)."},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(c.campo, u"31/02/2026"_s);
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(q.errore, QString::fromUtf8(c.messaggio)) << c.codice;
        EXPECT_TRUE(q.query.sql.isEmpty()) << c.codice;
    }
}

TEST_P(QueryElenchi, ValoriOstiliMaiNellaQuery)
{
    const QString ostili[] = {u"O'Brien"_s, u"%' OR 1=1 --"_s, u"_"_s};
    const int campi[] = {1, 2, 3, 19, 25, 26, 45, 91, 94, 97, 106};
    for (const QString &v : ostili) {
        for (const char *codice : kCodiciElenchi) {
            SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
            for (int c : campi)
                sel.setCampo(c, v);
            sel.setCampo(23, u"1"_s);
            const QueryStampa q = costruisci(sel);
            ASSERT_TRUE(q.ok()) << codice;
            if (v != u"_"_s) { // every column name holds one
                EXPECT_FALSE(q.query.sql.contains(v)) << codice << " " << qPrintable(v);
            }
            QString errore;
            EXPECT_TRUE(esegue(q.query, &errore)) << codice << " " << qPrintable(errore);
        }
    }
    // Matched literally: an order "O'Brien" finds nothing, and neither does
    // "_" as an order, where a pattern would have matched every order.
    SelezioneStampa sel = selezioneBase(u"LST2A"_s);
    sel.setCampo(45, u"_"_s);
    EXPECT_TRUE(colonna(costruisci(sel).query, u"KQ01_COD_NUMERO_KQ02"_s).isEmpty());
    sel.setCampo(45, u"ord"_s); // case-insensitive, as on the old server
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ01_COD_NUMERO_KQ02"_s).size(), 4);
}

TZ_INSTANTIATE_DB_TEST(QueryElenchi);

} // namespace
} // namespace tz::stampe::test_elenchi

namespace tz::stampe::test_elenchi {
namespace {

TEST(SchemaElenchi, ColonneDichiarateComeGliAltri)
{
    registraAreeStampe();
    EXPECT_EQ(SchemaRegistry::instance().conflicts(), QStringList());
    for (const char *tabella : {"KQ23_PRENOTAZIONI", "KQ24_CTIME", "KQ26_LOGOPERATORI"})
        EXPECT_NE(SchemaRegistry::instance().table(QString::fromLatin1(tabella)), nullptr) << tabella;
}

} // namespace
} // namespace tz::stampe::test_elenchi
