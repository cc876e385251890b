#include "quality/datidispo.h"

#include "platform/canvas/canvas.h"
#include "qualitydb.h"
#include "support/rigaguasta.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace tz;
using tz::test::amt;
using tz::test::Colonne;

namespace {

class DatiDispoTest : public test::QualityDbTest {
protected:
    void lista(int id, const char *bolla, const char *anno = "2024")
    {
        inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), id},
                                                       {QStringLiteral("KQ04_N_BOLLA"), QString::fromLatin1(bolla)},
                                                       {QStringLiteral("KQ04_ANNO_B"), QString::fromLatin1(anno)}});
    }
    void pezza(const char *dispo, int prog, int scelta, const char *metri, int lista = 0, const Colonne &altre = {})
    {
        Colonne c = {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                     {QStringLiteral("KQ02_COD_PROG"), prog},
                     {QStringLiteral("KQ02_SCELTA"), scelta},
                     {QStringLiteral("KQ02_MT_LORDI"), amt(metri)},
                     {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista}};
        inserisci(QStringLiteral("KQ02_PEZZE"), c + altre);
    }
    void difetto(const char *dispo, int prog, const char *codice, const char *stato = "A")
    {
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_COD_NUMERO_KQ02"), QString::fromLatin1(dispo)},
                                                   {QStringLiteral("KQ03_COD_PROG"), prog},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(codice)},
                                                   {QStringLiteral("KQ03_GRPDIF"), "A"},
                                                   {QStringLiteral("KQ03_STATO"), QString::fromLatin1(stato)}});
    }
};

} // namespace

TEST_P(DatiDispoTest, FiguresOfAWorkOrderByKey)
{
    for (const char *n : {"T", "S", "F"})
        inserisci(QStringLiteral("KQ08_TABDIFETTI"), {{QStringLiteral("KQ08_CodDif"), QString::fromLatin1(n) + u'1'},
                                                      {QStringLiteral("KQ08_GrpDif"), "A"},
                                                      {QStringLiteral("KQ08_NATURA"), QString::fromLatin1(n)}});
    lista(1, "7");
    lista(2, "0");
    const char *w = "2400001";
    pezza(w, 1, 2, "100", 1);
    pezza(w, 2, 3, "50");
    pezza(w, 3, 5, "25");
    pezza(w, 8500, 2, "40", 1);   // an unworked return, delivered
    pezza(w, 9001, 9, "10", 1);   // scrap, delivered
    pezza(w, 4, 1, "30", 2);      // on a list without a delivery note
    pezza(w, 5, 1, "20", 1);
    pezza("2400009", 1, 2, "1000", 1);
    for (const char *stato : {"A", "N", "A"})
        difetto(w, 1, "T1", stato);
    difetto(w, 1, "ZZ");          // no row in the defect table
    difetto(w, 1, "S1");
    difetto(w, 2, "F1");
    difetto(w, 2, "F1");
    difetto(w, 3, "T1");
    difetto(w, 8500, "T1");
    struct Case { const char *chiave; const char *valore; };
    const Case cases[] = {
        {"MT2_TESS", "3"},         {"MT2_STAMP", "1"},       {"MT2_FIN", "0"},
        {"MT3_TESS", "1"},         {"MT3_STAMP", "0"},       {"MT3_FIN", "2"},
        {"METRIVISITATI", "235"},  {" metrivisitati ", "235"}, {"METRIVISITATI1", "50"},
        {"METRIVISITATI2", "100"}, {"METRIVISITATI35", "75"}, {"RNL", "40"},
        {"METRICONSEGNATI", "170"}, {"METRICONSEGNATILAVO", "130"}, {"METRICONSEGNATI1", "20"},
        {"METRICONSEGNATI2", "140"}, {"METRICONSEGNATI3", "0"}, {"METRICONSEGNATI9", "10"},
        {"METRIVISITATI3", "0"},   {"", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MetriDispoLetto(QStringLiteral(" 2400001 "), QString::fromLatin1(c.chiave)), amt(c.valore)) << c.chiave;
    EXPECT_EQ(MetriDispoLetto(QStringLiteral("2400002"), QStringLiteral("METRIVISITATI")), Amount());

    // Defects that keep the blank an importer leaves after the work order's
    // number or after their code are the piece's defects of that code.
    pezza("2400003", 1, 2, "10");
    difetto("2400003 ", 1, "T1");
    difetto("2400003", 1, "T1 ");
    EXPECT_EQ(MetriDispoLetto(QStringLiteral("2400003"), QStringLiteral("MT2_TESS")), amt("2"));

    // A code kept under both spellings ("2400004" and "2400004 ") is two
    // work orders, each with its own pieces: each code as its row stores it
    // gives its own figures, never its twin's too. A work order kept only
    // with the importer's blank is still found by its code as typed. A
    // defect code kept under both spellings in its group is two entries,
    // and a defect is of its own spelling's nature once.
    for (const char *d : {"2400004", "2400004 ", "2400005 ", "2400010", "2400010 ", "2400011 "})
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(d)}});
    for (const char *codice : {"T2", "T2 "})
        inserisci(QStringLiteral("KQ08_TABDIFETTI"), {{QStringLiteral("KQ08_CodDif"), QString::fromLatin1(codice)},
                                                      {QStringLiteral("KQ08_GrpDif"), "A"},
                                                      {QStringLiteral("KQ08_NATURA"), "T"}});
    pezza("2400004", 1, 1, "70", 1);
    pezza("2400004 ", 1, 1, "30", 1);
    pezza("2400004 ", 2, 2, "5");
    pezza("2400005 ", 1, 1, "12", 1);
    pezza("2400010", 1, 2, "100", 1);
    pezza("2400010 ", 1, 2, "40", 1);
    pezza("2400011 ", 1, 2, "25", 1);
    difetto("2400010", 1, "T2");
    difetto("2400010 ", 1, "T2 ");
    difetto("2400010 ", 1, "T2 ");
    const struct {
        const char *dispo, *chiave, *valore;
    } grafie[] = {
        {"2400004", "METRIVISITATI", "70"},    {"2400004 ", "METRIVISITATI", "35"},
        {"2400004", "METRICONSEGNATI", "70"},  {"2400004 ", "METRICONSEGNATI", "30"},
        {"2400005", "METRICONSEGNATI", "12"},  {"2400005 ", "METRICONSEGNATI", "12"},
        {"2400010", "METRIVISITATI", "100"},   {"2400010 ", "METRIVISITATI", "40"},
        {"2400010", "METRICONSEGNATI", "100"}, {"2400010 ", "METRICONSEGNATI", "40"},
        {"2400010", "MT2_TESS", "1"},          {"2400010 ", "MT2_TESS", "2"},
        {"2400011", "METRIVISITATI", "25"},    {"2400011 ", "METRIVISITATI", "25"},
    };
    for (const auto &g : grafie)
        EXPECT_EQ(MetriDispoLetto(QString::fromLatin1(g.dispo), QString::fromLatin1(g.chiave)), amt(g.valore))
            << "'" << g.dispo << "' " << g.chiave;
}

TEST_P(DatiDispoTest, PointsByDyeBathAndTestCounts)
{
    pezza("2400002", 1, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}, {QStringLiteral("KQ02_LAVOR"), "10"}});
    pezza("2400002", 2, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}, {QStringLiteral("KQ02_LAVOR"), "5"}});
    pezza("2400002", 3, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B2"}, {QStringLiteral("KQ02_LAVOR"), "7"}});
    // Each piece's points whole before the sum: 2.5 and 2.5 count 3 and 3, 1.4 counts 1.
    pezza("2400002", 4, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B3"}, {QStringLiteral("KQ02_LAVOR"), "2.5"}});
    pezza("2400002", 5, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B3"}, {QStringLiteral("KQ02_LAVOR"), "2.5"}});
    pezza("2400002", 6, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B3"}, {QStringLiteral("KQ02_LAVOR"), "1.4"}});
    // A bath written with a blank after it is the same bath.
    pezza("2400002", 7, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B2 "}, {QStringLiteral("KQ02_LAVOR"), "3"}});
    EXPECT_EQ(PuntiPerBagno(QStringLiteral("2400002")), QStringLiteral("b.B1: 15; b.B2: 10; b.B3: 7; "));
    EXPECT_EQ(PuntiPerBagno(QStringLiteral("2400003")), QString());
    // A bath whose pieces hold no points has no figure, never 0 points.
    pezza("2400007", 1, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}});
    pezza("2400007", 2, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B2"}, {QStringLiteral("KQ02_LAVOR"), "4"}});
    EXPECT_EQ(PuntiPerBagno(QStringLiteral("2400007")), QStringLiteral("b.B1: ; b.B2: 4; "));

    inserisci(QStringLiteral("KQ17_TABPROVE"), {{QStringLiteral("KQ17_COD_NUM_KQ01"), "2400002"},
                                                {QStringLiteral("KQ17_LAVAGGIOT1"), "ok"},
                                                {QStringLiteral("KQ17_LAVAGGIOT3"), "x"},
                                                {QStringLiteral("KQ17_SPRAY1"), " "},
                                                {QStringLiteral("KQ17_SOLIDITA5"), "4/5"},
                                                {QStringLiteral("KQ17_SECCOC2"), "y"},
                                                {QStringLiteral("KQ17_SECCOT1"), "z"}});
    ContaProve tutte;
    tutte.lavaggio = 2;
    tutte.solidita = 1;
    tutte.secco = 2;
    tutte.totale = 5;
    EXPECT_EQ(LeggiProve(QStringLiteral("2400002"), 0), tutte);
    ContaProve senzaPrimo;
    senzaPrimo.lavaggio = 1;
    senzaPrimo.solidita = 1;
    senzaPrimo.secco = 1;
    senzaPrimo.totale = 3;
    EXPECT_EQ(LeggiProve(QStringLiteral("2400002"), -1), senzaPrimo);
    EXPECT_EQ(LeggiProve(QStringLiteral("2400003"), 0), ContaProve());

    // A work order stored with the blank an importer leaves after its
    // number is the same work order, read one at a time or in a batch.
    pezza("2400006 ", 1, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}, {QStringLiteral("KQ02_LAVOR"), "4"}});
    pezza("2400006", 2, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}, {QStringLiteral("KQ02_LAVOR"), "2"}});
    EXPECT_EQ(PuntiPerBagno(QStringLiteral("2400006")), QStringLiteral("b.B1: 6; "));
    inserisci(QStringLiteral("KQ17_TABPROVE"), {{QStringLiteral("KQ17_COD_NUM_KQ01"), "2400006 "},
                                                {QStringLiteral("KQ17_STIROT2"), "ok"}});
    ContaProve stiro;
    stiro.stiro = 1;
    stiro.totale = 1;
    EXPECT_EQ(LeggiProve(QStringLiteral("2400006"), 0), stiro);
    const auto aLotti = LeggiProveDispo(QStringList{QStringLiteral("2400006"), QStringLiteral("2400002")}, 0);
    ASSERT_TRUE(aLotti);
    EXPECT_EQ(aLotti->value(QStringLiteral("2400006")), stiro);
    EXPECT_EQ(aLotti->value(QStringLiteral("2400002")), tutte);

    // A work order with a results row under each spelling of its number:
    // the one of its own spelling counts, on every engine, whichever was
    // saved first.
    inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400008"}});
    inserisci(QStringLiteral("KQ17_TABPROVE"),
              {{QStringLiteral("KQ17_COD_NUM_KQ01"), "2400008 "}, {QStringLiteral("KQ17_SPRAY2"), "ok"}});
    inserisci(QStringLiteral("KQ17_TABPROVE"),
              {{QStringLiteral("KQ17_COD_NUM_KQ01"), "2400008"}, {QStringLiteral("KQ17_STIROT2"), "ok"}});
    for (const char *dispo : {"2400008", "2400008 "})
        EXPECT_EQ(LeggiProve(QString::fromLatin1(dispo), 0), stiro) << '"' << dispo << '"';
}

TEST_P(DatiDispoTest, APieceWithItsWorkOrder)
{
    inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400001"},
                                              {QStringLiteral("KQ01_STATO"), "A"},
                                              {QStringLiteral("KQ01_ARTICOLO"), "ART1"},
                                              {QStringLiteral("KQ01_DISEGNO"), "D7"},
                                              {QStringLiteral("KQ01_COLORE"), "Rosso"},
                                              {QStringLiteral("KQ01_COMPOSIZ"), "Cotone"}});
    pezza("2400001", 1, 2, "12.5", 0,
          {{QStringLiteral("KQ02_NUM_PEZZA"), 555},
           {QStringLiteral("KQ02_NUMPEZCLI"), "77"},
           {QStringLiteral("KQ02_BAGNO"), "B1"},
           {QStringLiteral("KQ02_BONIFICO"), amt("1.25")},
           {QStringLiteral("KQ02_ALTEZZA_P"), "150"},
           {QStringLiteral("KQ02_alttotril"), "155"},
           {QStringLiteral("KQ02_PESO_NETTO"), amt("3.5")},
           {QStringLiteral("KQ02_COMMENTO"), " buono "}});
    DatiPezza d = RigaPezza(555, QStringLiteral("KQ02_NUM_PEZZA"));
    EXPECT_TRUE(d.trovata);
    EXPECT_EQ(d.numeroPezza, 555);
    EXPECT_EQ(d.dispo, QStringLiteral("2400001"));
    EXPECT_EQ(d.articolo, QStringLiteral("ART1"));
    EXPECT_EQ(d.metri, 12.5);
    EXPECT_EQ(d.bagno, QStringLiteral("B1"));
    EXPECT_EQ(d.scelta, QStringLiteral("2"));
    EXPECT_EQ(d.bonifico, QStringLiteral("1,25"));
    EXPECT_EQ(d.altezze, QStringLiteral("150 / 155"));
    EXPECT_EQ(d.pesoNetto, QStringLiteral("3,5"));
    EXPECT_EQ(d.disegno, QStringLiteral("D7"));
    EXPECT_EQ(d.colore, QStringLiteral("Rosso"));
    EXPECT_EQ(d.composizione, QStringLiteral("Cotone"));
    EXPECT_EQ(d.commento, QStringLiteral("buono (CONTROLLO IN CORSO)"));
    // A text column is compared as text; the column name in any case.
    EXPECT_EQ(RigaPezza(77, QStringLiteral("kq02_numpezcli")).numeroPezza, 555);
    // The remark by the work order's state, whose column compares
    // case-blind: an "a" another writer stored is still open.
    const struct {
        const char *stato, *commento;
    } stati[] = {{"C", "buono (MERCE CONTROLLATA)"}, {"a", "buono (CONTROLLO IN CORSO)"}};
    for (const auto &s : stati) {
        EXPECT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = ?"), {QString::fromLatin1(s.stato)}, conn()));
        EXPECT_EQ(RigaPezza(555, QStringLiteral("KQ02_NUM_PEZZA")).commento, QString::fromLatin1(s.commento)) << s.stato;
    }
    // Nothing found, and a name that is no column never reaches the query.
    EXPECT_FALSE(RigaPezza(556, QStringLiteral("KQ02_NUM_PEZZA")).trovata);
    EXPECT_FALSE(RigaPezza(555, QStringLiteral("KQ02_NUM_PEZZA = 555 OR 1")).trovata);
    EXPECT_FALSE(RigaPezza(555, QStringLiteral("KQ99_NIENTE")).trovata);
}

// A global number two pieces carry (of the two work orders of a number kept
// under both spellings): the first by its work order's code as stored and
// its progressive, whichever was stored first, on either engine.
TEST_P(DatiDispoTest, APieceNumberTwoPiecesCarryGivesTheFirstByItsWorkOrder)
{
    for (const auto &[dispo, articolo] : {std::pair{"2400001", "ART1"}, std::pair{"2400001 ", "ART2"}})
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(dispo)},
                                                  {QStringLiteral("KQ01_STATO"), "A"},
                                                  {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(articolo)}});
    const struct {
        const char *nome;
        QList<const char *> ordine; // the pieces' work orders, in the order stored
    } casi[] = {
        {"the bare one stored first", {"2400001", "2400001 "}},
        {"the one with the blank stored first", {"2400001 ", "2400001"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ02_PEZZE"), {}, conn()));
        for (const char *dispo : c.ordine)
            pezza(dispo, 1, 1, "10", 0, {{QStringLiteral("KQ02_NUM_PEZZA"), 555}});
        EXPECT_EQ(RigaPezza(555, QStringLiteral("KQ02_NUM_PEZZA")).articolo, QStringLiteral("ART1"));
    }
}

TEST_P(DatiDispoTest, DefectCountsLaidOutForALabel)
{
    for (int i = 1; i <= 7; ++i)
        for (int k = 0; k < i; ++k)
            inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 900},
                                                       {QStringLiteral("KQ03_DIFETTO_KQ08"), QStringLiteral("A%1").arg(i)},
                                                       {QStringLiteral("KQ03_STATO"), k == 0 ? "N" : "A"}});
    // Drawn on a label whose current font is another one.
    draw::RecordingCanvas label;
    label.setFont({QStringLiteral("Arial"), 14, true});
    StampaContaDifetti(Amount(900), label, 100, QStringLiteral("200"));
    ASSERT_EQ(label.pages().size(), 1u);
    const auto &voci = label.pages()[0].items;
    ASSERT_EQ(voci.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const draw::Item &v = voci[size_t(i)];
        EXPECT_EQ(v.text, QStringLiteral("A%1: %1").arg(i + 1));
        // Five to a line 1000 apart; the sixth starts a line 150 lower.
        EXPECT_EQ(v.box.left, 100 + (i % 5) * 1000);
        EXPECT_EQ(v.box.top, i < 5 ? 200 : 350);
        EXPECT_EQ(v.font.family, QStringLiteral("Courier New"));
        EXPECT_EQ(v.font.size, 9);
        EXPECT_TRUE(v.font.bold); // only the name and the size change
        EXPECT_GE(v.box.width, draw::textWidth(v.font, v.text)); // printed whole, as at a pen position
    }
    // The label gets its font name back and keeps the size.
    EXPECT_EQ(label.font().family, QStringLiteral("Arial"));
    EXPECT_EQ(label.font().size, 9);

    // A piece without defects draws nothing; defects that cannot be read
    // leave the label as it was.
    draw::RecordingCanvas vuota;
    EXPECT_TRUE(StampaContaDifetti(Amount(901), vuota, 0, QStringLiteral("0")).voci.isEmpty());
    EXPECT_TRUE(vuota.pages().empty());
    draw::RecordingCanvas guasta;
    guasta.setFont({QStringLiteral("Arial"), 14});
    StampaContaDifetti(Amount(900), guasta, 0, QStringLiteral("0"),
                       QStringLiteral("Driver=QSQLITE;Database=") + m_folder->file(QStringLiteral("manca/x.db")));
    EXPECT_TRUE(guasta.pages().empty());
    EXPECT_EQ(guasta.font().size, 14);
}

// Defects without a code count as one entry of their own, printed first on
// either engine.
TEST_P(DatiDispoTest, DefectCountsWithoutACodeComeFirst)
{
    // "A " with the blank an importer leaves is the code A.
    for (const DbValue &codice : {DbValue(QStringLiteral("B")), DbValue(), DbValue(QStringLiteral("A")), DbValue(),
                                  DbValue(QStringLiteral("A "))})
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 902},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), codice}});
    draw::RecordingCanvas label;
    const ContaDifettiStampa s = StampaContaDifetti(Amount(902), label, 0, QStringLiteral("0"));
    QStringList testi;
    for (const VoceContaDifetti &v : s.voci)
        testi << v.testo;
    EXPECT_EQ(testi, (QStringList{QStringLiteral(": 2"), QStringLiteral("A: 2"), QStringLiteral("B: 1")}));
}

// One code is one count, however its rows store it: with the blank an
// importer leaves after it, in small letters, or blank for none. The code
// prints as its first row stores it, trimmed.
TEST_P(DatiDispoTest, DefectCountsOfACodeStoredInSeveralWays)
{
    for (const DbValue &codice : {DbValue(QStringLiteral("MAC")), DbValue(QStringLiteral("BUC ")), DbValue(),
                                  DbValue(QStringLiteral("buc")), DbValue(QStringLiteral("BUC")),
                                  DbValue(QStringLiteral(" ")), DbValue(QStringLiteral("mac "))})
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 903},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), codice}});
    draw::RecordingCanvas label;
    const ContaDifettiStampa s = StampaContaDifetti(Amount(903), label, 0, QStringLiteral("0"));
    QStringList testi;
    for (const VoceContaDifetti &v : s.voci)
        testi << v.testo;
    EXPECT_EQ(testi, (QStringList{QStringLiteral(": 2"), QStringLiteral("BUC: 3"), QStringLiteral("MAC: 2")}));
}

// A code the defect table keeps under both spellings within the defects'
// group ("BUC" and "BUC ") is two codes, each counted apart; a code kept
// so only in another group, or under one spelling, is one count still.
TEST_P(DatiDispoTest, DefectCountsOfACodeKeptUnderBothSpellingsInItsGroup)
{
    using namespace Qt::StringLiterals;
    const struct {
        const char *nome;
        QStringList tabella; // the defect table's rows, "group|code"
        QStringList testi;
    } casi[] = {
        {"both spellings in the group", {u"A|BUC"_s, u"A|BUC "_s}, {u"BUC: 2"_s, u"BUC: 1"_s, u"MAC: 1"_s}},
        {"one spelling in the group", {u"A|BUC"_s}, {u"BUC: 3"_s, u"MAC: 1"_s}},
        {"both spellings in another group", {u"B|BUC"_s, u"B|BUC "_s, u"A|BUC"_s}, {u"BUC: 3"_s, u"MAC: 1"_s}},
        {"none in the table", {}, {u"BUC: 3"_s, u"MAC: 1"_s}},
    };
    for (const char *codice : {"BUC", "BUC ", "buc", "MAC "})
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 904},
                                                   {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(codice)}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ08_TABDIFETTI"), {}, conn()));
        for (const QString &r : c.tabella)
            inserisci(QStringLiteral("KQ08_TABDIFETTI"),
                      {{QStringLiteral("KQ08_GrpDif"), r.section(u'|', 0, 0)},
                       {QStringLiteral("KQ08_CodDif"), r.section(u'|', 1)},
                       {QStringLiteral("KQ08_COD_DIF_KQ03"), r.section(u'|', 0, 0) + r.section(u'|', 1)}});
        draw::RecordingCanvas label;
        const ContaDifettiStampa s = StampaContaDifetti(Amount(904), label, 0, QStringLiteral("0"));
        EXPECT_TRUE(s.letta);
        QStringList testi;
        for (const VoceContaDifetti &v : s.voci)
            testi << v.testo;
        EXPECT_EQ(testi, c.testi);
    }
}

// A piece without a global number has no defects of its own: the 0 its
// label would count by is every unnumbered piece's.
TEST_P(DatiDispoTest, DefectCountsOfAnUnnumberedPieceAreNone)
{
    for (const char *codice : {"A", "A", "B"})
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 0},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(codice)}});
    draw::RecordingCanvas label;
    const ContaDifettiStampa s = StampaContaDifetti(Amount(0), label, 0, QStringLiteral("0"));
    EXPECT_TRUE(s.letta);
    EXPECT_TRUE(s.voci.isEmpty());
    EXPECT_TRUE(label.pages().empty());
}

TEST_P(DatiDispoTest, GradeNotationOfTheNorm)
{
    inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), "ABC"},
                                             {QStringLiteral("KQ11_SCABC"), true},
                                             {QStringLiteral("KQ11_SC5"), true}});
    inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), "BSK"},
                                             {QStringLiteral("KQ11_PSP"), "BSK"},
                                             {QStringLiteral("KQ11_SCABC"), false}});
    EXPECT_EQ(ValoreNorma(QStringLiteral("2"), QStringLiteral("ABC")), QStringLiteral("B"));
    EXPECT_EQ(ValoreNorma(QStringLiteral("4"), QStringLiteral("ABC")), QStringLiteral("4"));
    EXPECT_EQ(ValoreNorma(QStringLiteral("1"), QStringLiteral("BSK")), QStringLiteral("A"));
    EXPECT_EQ(ValoreNorma(QStringLiteral("3"), QStringLiteral("ZZZ")), QStringLiteral("3"));
}

TEST_P(DatiDispoTest, DeliveryNotesStillToInvoice)
{
    const char *w = "2400003";
    lista(11, "20", "2024");
    lista(12, "21", "2024");
    lista(13, "20", "2023");
    lista(14, "0", "2024");
    lista(15, "22", "2024");
    for (const auto &[numero, anno, data] : {std::tuple{"20", "2024", QDate(2024, 3, 1)},
                                             std::tuple{"21", "2024", QDate(2024, 3, 5)},
                                             std::tuple{"20", "2023", QDate(2023, 12, 1)},
                                             std::tuple{"22", "2024", QDate(2024, 4, 1)}})
        inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QString::fromLatin1(numero)},
                                                       {QStringLiteral("KQ16_ANNO"), QString::fromLatin1(anno)},
                                                       {QStringLiteral("KQ16_DATA"), data}});
    auto lav = [](QDate d) { return Colonne{{QStringLiteral("KQ02_DATA_LAV"), d}}; };
    pezza(w, 1, 1, "10", 11, lav(QDate(2024, 2, 28)));
    pezza(w, 2, 9, "10", 12, lav(QDate(2024, 3, 4)));
    pezza(w, 3, 1, "10", 13, lav(QDate(2023, 11, 30)) + Colonne{{QStringLiteral("KQ02_FATNUM"), 0}});
    pezza(w, 4, 1, "10", 14, lav(QDate(2024, 3, 1)));
    pezza(w, 5, 1, "10", 15, lav(QDate(2024, 3, 1)));
    pezza(w, 6, 1, "10", 12, lav(QDate(2024, 3, 1)) + Colonne{{QStringLiteral("KQ02_FATNUM"), 55}});
    pezza(w, 7, 1, "10", 11, lav(QDate(2024, 3, 20)));
    pezza(w, 8, 1, "10", 0, lav(QDate(2024, 3, 1)));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral(" 2400003 "), QDate(2024, 3, 10), QString()), QStringLiteral("20; 21"));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 10), QStringLiteral("9")), QStringLiteral("20"));
    // Both dates compare with the start of the day.
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 4), QString()), QStringLiteral("20"));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 5), QString()), QStringLiteral("20; 21"));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 10), QStringLiteral("x")), QString());
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400004"), QDate(2024, 3, 10), QString()), QString());
    // Pieces stored under the number with a blank after it: the same work
    // order, each note once.
    lista(19, "23", "2024");
    inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("23")},
                                                   {QStringLiteral("KQ16_ANNO"), QStringLiteral("2024")},
                                                   {QStringLiteral("KQ16_DATA"), QDate(2024, 3, 2)}});
    pezza("2400003 ", 9, 1, "10", 11, lav(QDate(2024, 3, 1)));
    pezza("2400003 ", 10, 1, "10", 19, lav(QDate(2024, 3, 1)));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 10), QString()), QStringLiteral("20; 21; 23"));
    const auto aLotti = BolleDaFatturareDispo(QStringList{QStringLiteral("2400003")}, QDate(2024, 3, 10), QString());
    ASSERT_TRUE(aLotti);
    EXPECT_EQ(aLotti->value(QStringLiteral("2400003")), QStringLiteral("20; 21; 23"));
    // A list keeping its note's number with a leading zero is on that
    // note: "024" is note 24 (its head kept as "24"), and "023" is note 23
    // again, named once.
    lista(20, "024", "2024");
    lista(21, "023", "2024");
    inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("24")},
                                                   {QStringLiteral("KQ16_ANNO"), QStringLiteral("2024")},
                                                   {QStringLiteral("KQ16_DATA"), QDate(2024, 3, 2)}});
    pezza(w, 11, 1, "10", 20, lav(QDate(2024, 3, 1)));
    pezza(w, 12, 1, "10", 21, lav(QDate(2024, 3, 1)));
    EXPECT_EQ(BolleDaFatturare(QStringLiteral("2400003"), QDate(2024, 3, 10), QString()),
              QStringLiteral("20; 21; 23; 24"));

    // Notes in the order of their numbers, not of their texts; a note whose
    // number is no number is none to invoice.
    const char *w2 = "2400005";
    int prog = 1;
    for (const auto &[id, numero] : {std::pair{16, "10"}, {17, "9"}, {18, "X"}}) {
        lista(id, numero);
        inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QString::fromLatin1(numero)},
                                                       {QStringLiteral("KQ16_ANNO"), QStringLiteral("2024")},
                                                       {QStringLiteral("KQ16_DATA"), QDate(2024, 3, 1)}});
        pezza(w2, prog++, 1, "10", id, lav(QDate(2024, 3, 1)));
        pezza(w2, prog++, 1, "10", id, lav(QDate(2024, 3, 2)));
    }
    EXPECT_EQ(BolleDaFatturare(QString::fromLatin1(w2), QDate(2024, 3, 10), QString()), QStringLiteral("9; 10"));

    // A note's head kept with other zeros than its lists' number is that
    // note's head: its date says whether the note is delivered.
    const struct {
        const char *dispo, *testa, *lista;
        int id;
        QDate data;
        const char *attese;
    } teste[] = {
        {"2400006", "057", "57", 30, QDate(2024, 3, 1), "57"},
        {"2400007", "58", "058", 31, QDate(2024, 3, 1), "58"},
        {"2400008", "059", "59", 32, QDate(2024, 3, 20), ""},
    };
    for (const auto &t : teste) {
        SCOPED_TRACE(t.testa);
        lista(t.id, t.lista);
        inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QString::fromLatin1(t.testa)},
                                                       {QStringLiteral("KQ16_ANNO"), QStringLiteral("2024")},
                                                       {QStringLiteral("KQ16_DATA"), t.data}});
        pezza(t.dispo, 1, 1, "10", t.id, lav(QDate(2024, 3, 1)));
        EXPECT_EQ(BolleDaFatturare(QString::fromLatin1(t.dispo), QDate(2024, 3, 10), QString()),
                  QString::fromLatin1(t.attese));
    }
}

// A read that fails at a row part way gives no result: the rows before it
// are not the work order's figures (tests to invoice, notes to invoice,
// points by bath, a label's defect counts).
TEST_P(DatiDispoTest, AReadCutShortGivesNoResult)
{
    for (const char *w : {"2400002", "2400006"})
        inserisci(QStringLiteral("KQ17_TABPROVE"), {{QStringLiteral("KQ17_COD_NUM_KQ01"), w},
                                                    {QStringLiteral("KQ17_LAVAGGIOT1"), "ok"}});
    lista(11, "20");
    lista(12, "21");
    for (const char *n : {"20", "21"})
        inserisci(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), QString::fromLatin1(n)},
                                                       {QStringLiteral("KQ16_ANNO"), QStringLiteral("2024")},
                                                       {QStringLiteral("KQ16_DATA"), QDate(2024, 3, 1)}});
    const Colonne lav{{QStringLiteral("KQ02_DATA_LAV"), QDate(2024, 3, 1)}};
    pezza("2400003", 1, 1, "10", 11, lav);
    pezza("2400003", 2, 1, "10", 12, lav);
    pezza("2400002", 1, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B1"}, {QStringLiteral("KQ02_LAVOR"), "10"}});
    pezza("2400002", 2, 1, "10", 0, {{QStringLiteral("KQ02_BAGNO"), "B2"}, {QStringLiteral("KQ02_LAVOR"), "5"}});
    for (const char *codice : {"A1", "A2"})
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_CODUNI"), 900},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(codice)}});
    const struct {
        const char *nome;
        const char *tabella, *colonna, *guaste;
        bool testo;
        std::function<bool()> letto;
    } casi[] = {
        {"tests of the second work order", "KQ17_TABPROVE", "KQ17_LAVAGGIOT1", "KQ17_COD_NUM_KQ01 = '2400006'", true,
         [] { return LeggiProveDispo(QStringList{QStringLiteral("2400002"), QStringLiteral("2400006")}, 0).has_value(); }},
        {"the points of the second bath", "KQ02_PEZZE", "KQ02_LAVOR", "KQ02_BAGNO = 'B2'", true,
         [] {
             bool letti = false;
             PuntiPerBagno(QStringLiteral("2400002"), {}, &letti);
             return letti;
         }},
        {"the second defect", "KQ03_DIFETTI", "KQ03_DIFETTO_KQ08", "KQ03_DIFETTO_KQ08 = 'A2'", true,
         [] { return StampaContaDifetti(Amount(900), 0, QStringLiteral("0")).letta; }},
        {"a piece of the second note", "KQ02_PEZZE", "KQ02_FATNUM", "KQ02_COD_PROG = 2", false,
         [] { return BolleDaFatturareDispo(QStringList{QStringLiteral("2400003")}, QDate(2024, 3, 10), QString()).has_value(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                QString::fromLatin1(c.guaste), c.testo);
        EXPECT_FALSE(c.letto());
    }
}

TZ_INSTANTIATE_DB_TEST(DatiDispoTest);
