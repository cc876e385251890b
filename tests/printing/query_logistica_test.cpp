// Serial-number and logistics prints on both engines: origin pieces not yet
// taken, the pieces of a logistics movement (and its stop without filters),
// the Gessaro anomalies and releases.
#include "datistampe.h"

#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tz::stampe;

namespace tz::test {
namespace {

class QueryLogisticaTest : public DatiStampeTest {
protected:
    void SetUp() override
    {
        DatiStampeTest::SetUp();
        const struct {
            const char *dispo, *numero, *zerirad;
        } origini[] = {{"00000001", "M1", nullptr}, {"00000001", "M2", "0"}, {"00000001", "M3", "5"},
                       {"00000001", "", nullptr},   {"00000002", "M4", "7"}};
        for (const auto &o : origini) {
            RecordValues v{{u"KQ21_DISPNUM_KQ01"_s, o.dispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, o.numero}};
            if (o.zerirad)
                v.append({u"KQ21_ZERIRAD"_s, o.zerirad});
            scrivi(u"KQ21_PEZZEORIGINE"_s, v);
        }
        scrivi(u"KQ27_SCSTOC"_s, {{u"KQ27_DDTOUT_Numero"_s, "T9"}, {u"KQ27_DDTOUT_DATA"_s, QDate(2024, 5, 1)}}, &m_movimento);
        aggiorna(u"KQ02_TarLogisC = 12, KQ02_TEST14 = 'A', KQ02_OPERATORE_KQ06 = 'ab'"_s, "00000001", 1);
        aggiorna(u"KQ02_TarLogisS = 7, KQ02_DSBLOCCO = ?"_s, "00000001", 2, {DbValue(QDate(2024, 6, 1))});
        aggiorna(u"KQ02_TarLogisS = ?, KQ02_DSBLOCCO = ?"_s, "00000002", 1, {DbValue(m_movimento), DbValue(QDate(2000, 1, 1))});
        // The anomaly mark typed in lower case reads as the column does, on either engine.
        aggiorna(u"KQ02_TarLogisS = 0, KQ02_TEST14 = 'a', KQ02_OPERATORE_KQ06 = 'CD'"_s, "00000004", 1);
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 1001}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1}, {u"CG44_CODICE_CG16"_s, 77}});
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 77}, {u"CG16_RAGSOANAG"_s, "Tessiture O'Brien"}});
    }

    void aggiorna(const QString &set, const char *dispo, int prog, Params p = {})
    {
        p << DbValue(QString::fromUtf8(dispo)) << DbValue(prog);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET "_s + set + u" WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, p))
            << q.lastError().toStdString();
    }

    QString pezzeDi(const QString &codice, SelezioneStampa &sel)
    {
        const QueryStampa q = costruisci(codice, sel);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        EXPECT_FALSE(q.fermato);
        QStringList l;
        for (const auto &r : righe(q.query))
            l << r.value(u"kq01_cod_numero_kq02"_s).right(1) + u'/' + r.value(u"kq02_cod_prog"_s);
        return l.join(u' ');
    }

    int64_t m_movimento = 0;
};

TEST_P(QueryLogisticaTest, MATNAMatricoleNonAncoraPrese)
{
    // A number of blanks is no number, as the empty one is none.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, "00000001"}, {u"KQ21_NUMPEZCLI_KQ02"_s, "   "}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(0, u""_s);
    auto r = righe(costruisci(u"MATNA"_s, sel).query);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(u"kq01_cod_numero_kq02"_s), u"00000001"_s);
    EXPECT_EQ(r[0].value(u"articolo"_s), u"ART-A"_s);
    EXPECT_EQ(r[0].value(u"variante"_s), u"Rosso"_s);
    EXPECT_EQ(r[0].value(u"nonassegnate"_s), u"2"_s);

    sel.setCampo(0, u"1005"_s);
    sel.setCampo(1, u"1005"_s);
    EXPECT_TRUE(righe(costruisci(u"MATNA"_s, sel).query).isEmpty());
    // The work-order dates apply.
    sel = selezioneBase();
    sel.setCampo(4, u"01/01/2025"_s);
    EXPECT_TRUE(righe(costruisci(u"MATNA"_s, sel).query).isEmpty());
}

TEST_P(QueryLogisticaTest, SPELOUnMovimentoDellaLogistica)
{
    // A delivery note whose number holds an apostrophe, on a movement of its own.
    int64_t conApostrofo = 0;
    scrivi(u"KQ27_SCSTOC"_s, {{u"KQ27_DDTOUT_Numero"_s, "O'9"}, {u"KQ27_DDTOUT_DATA"_s, QDate(2024, 5, 2)}}, &conApostrofo);
    aggiorna(u"KQ02_TarLogisS = ?"_s, "00000003", 1, {DbValue(conApostrofo)});
    // A delivery note stored with blanks after its number, as a fixed-width
    // column of the logistics package hands it over.
    int64_t conSpazi = 0;
    scrivi(u"KQ27_SCSTOC"_s, {{u"KQ27_DDTOUT_Numero"_s, "T8  "}, {u"KQ27_DDTOUT_DATA"_s, QDate(2024, 5, 3)}}, &conSpazi);
    aggiorna(u"KQ02_TarLogisS = ?"_s, "00000005", 1, {DbValue(conSpazi)});
    // A load of two pieces of one work order, one of them without global number.
    aggiorna(u"KQ02_TarLogisC = 13, KQ02_NUM_PEZZA = NULL"_s, "00000001", 9001);
    aggiorna(u"KQ02_TarLogisC = 13"_s, "00000001", 2);
    // Two work orders kept under both spellings of one number, a piece
    // each on one load.
    for (const auto &[dispo, prog] : {std::pair{"0000008", 1}, std::pair{"0000008 ", 2}}) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_NUM_PEZZA"_s, 800 + prog},
                                 {u"KQ02_TARLOGISC"_s, 15}});
    }
    const struct {
        const char *nome;
        const char *carico, *scarico, *ddt, *anno;
        const char *pezze;
    } casi[] = {
        {"load", "12", "", "", "", "1/1"},
        {"unload wins over load", "12", "7", "", "", "1/2"},
        {"delivery note wins", "12", "7", " T9 ", "2024", "2/1"},
        // A note the logistics table does not know is no movement: never the
        // pieces that left with none (4/1 keeps 0 there).
        {"delivery note of another year: nothing", "", "", "T9", "2023", ""},
        {"hostile delivery note: nothing", "", "", "%' OR 1=1 --", "2024", ""},
        {"delivery note with an apostrophe, as typed", "", "", "O'9", "2024", "3/1"},
        {"delivery note stored with blanks after it", "", "", "T8", "2024", "5/1"},
        {"delivery note typed in lower case", "", "", "t8", "2024", "5/1"},
        {"the piece without global number first in its work order", "13", "", "", "", "1/9001 1/2"},
        // Each piece once, under its own work order, never under the twin's too.
        {"two work orders under both spellings", "15", "", "", "", "8/1 8/2"},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(98, QString::fromUtf8(c.carico));
        sel.setCampo(99, QString::fromUtf8(c.scarico));
        sel.setCampo(100, QString::fromUtf8(c.ddt));
        sel.setCampo(101, QString::fromUtf8(c.anno));
        EXPECT_EQ(pezzeDi(u"SPELO"_s, sel).toStdString(), c.pezze) << c.nome;
    }
}

// Work order 0000006, a code of seven characters, whose piece and origin
// piece an importer stored with the blank after the code: the movement's
// pieces and the origin pieces not yet taken find their work order.
TEST_P(QueryLogisticaTest, UnaPezzaNellAltraScritturaDelCodice)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "0000006"},
                              {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_STATO"_s, "A"},
                              {u"KQ01_ARTICOLO"_s, "ART-F"},
                              {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000006 "},
                             {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_SOSP"_s, "S"},
                             {u"KQ02_TARLOGISC"_s, 14}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, "0000006 "}, {u"KQ21_NUMPEZCLI_KQ02"_s, "M6"}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(98, u"14"_s);
    EXPECT_EQ(pezzeDi(u"SPELO"_s, sel).toStdString(), "6/1");

    sel = selezioneBase();
    sel.setCampo(2, u"0000006"_s);
    sel.setCampo(3, u"0000006"_s);
    const auto r = righe(costruisci(u"MATNA"_s, sel).query);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(u"articolo"_s), u"ART-F"_s);
    EXPECT_EQ(r[0].value(u"nonassegnate"_s), u"1"_s);
}

// Two work orders kept under both spellings of one number, each with its
// own origin pieces: each counts its own serial numbers not yet taken,
// never its twin's too.
TEST_P(QueryLogisticaTest, MATNADueGrafieDellaDisposizioneOgnunaLeSue)
{
    const struct {
        const char *dispo;
        QStringList numeri;
    } gemelle[] = {{"0000007", {u"M7A"_s}}, {"0000007 ", {u"M7B"_s, u"M7C"_s}}};
    for (const auto &g : gemelle) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, g.dispo},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_ARTICOLO"_s, "ART-G"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
        for (const QString &n : g.numeri)
            scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, g.dispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, n}});
    }
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"0000007"_s);
    sel.setCampo(3, u"0000007"_s);
    const auto r = righe(costruisci(u"MATNA"_s, sel).query);
    // The two spellings sort next to each other, in an order the engines
    // may give either way (and the rows read back without the blank).
    ASSERT_EQ(r.size(), 2);
    QStringList conteggi{r[0].value(u"nonassegnate"_s), r[1].value(u"nonassegnate"_s)};
    conteggi.sort();
    EXPECT_EQ(conteggi, (QStringList{u"1"_s, u"2"_s}));
}

TEST_P(QueryLogisticaTest, SPELOSenzaFiltriSiFerma)
{
    for (const char *carico : {"", "0", "abc"}) {
        ScriptedPromptService prompt;
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(98, QString::fromUtf8(carico));
        sel.setCampo(100, u"  "_s);
        const QueryStampa q = costruisci(u"SPELO"_s, sel);
        EXPECT_TRUE(q.fermato);
        EXPECT_TRUE(q.query.isEmpty());
        EXPECT_EQ(prompt.messages(), QStringList{u"FILTRI NON IMPOSTATI"_s});
    }
}

TEST_P(QueryLogisticaTest, GessaroAnomalieSblocchiScarti)
{
    // A work order of the customer without pieces yet: its row has no piece number.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "00000006"}, {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_STATO"_s, "A"}, {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    // A code kept under both spellings: two work orders, a piece each.
    for (const auto &[dispo, prog] : {std::pair{"0000007", 1}, std::pair{"0000007 ", 2}}) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_NUM_PEZZA"_s, 700 + prog},
                                 {u"KQ02_DATA_LAV"_s, QDate(2024, 8, 2)}});
    }
    auto dispo7 = [](SelezioneStampa &s) {
        s.setCampo(2, u"0000007"_s);
        s.setCampo(3, u"0000007"_s);
    };
    const struct Caso {
        const char *nome;
        const char *codice;
        std::function<void(SelezioneStampa &)> imposta;
        const char *pezze; // by global piece number, highest first
    } casi[] = {
        {"anomalies", "ANSVN", [](SelezioneStampa &) {}, "1/1 4/1"},
        {"anomalies of an operator", "ANSVN", [](SelezioneStampa &s) { s.setCampo(58, u" AB "_s); }, "1/1"},
        {"anomalies of an article", "ANSVN", [](SelezioneStampa &s) { s.setCampo(18, u"o'brien"_s); }, "4/1"},
        {"anomalies of the customers", "ANSVN",
         [](SelezioneStampa &s) {
             s.setCampo(0, u""_s);
             s.setCampo(1, u""_s);
         },
         ""},
        {"anomalies in the production dates", "ANSVN",
         [](SelezioneStampa &s) {
             s.setCampo(11, u"01/05/2024"_s);
             s.setCampo(12, u"31/12/2024"_s);
         },
         "4/1"},
        {"released", "SBSVN", [](SelezioneStampa &s) { s.setOpzione(u"OpSvn"_s, 2); }, "1/2"},
        {"release dates", "SBSVN",
         [](SelezioneStampa &s) {
             s.setCampo(96, u"01/05/2024"_s);
             s.setCampo(95, u"30/06/2024"_s);
         },
         "1/2"},
        {"release dates with 1 January 2000", "SBSVN",
         [](SelezioneStampa &s) {
             s.setCampo(2, u"00000002"_s);
             s.setCampo(3, u"00000002"_s);
             s.setCampo(96, u"01/01/2000"_s);
             s.setCampo(95, u"30/06/2024"_s);
         },
         "2/1"},
        {"no lower release date: no condition", "SBSVN",
         [](SelezioneStampa &s) {
             s.setCampo(2, u"00000004"_s);
             s.setCampo(3, u"00000004"_s);
             s.setCampo(95, u"01/01/2001"_s);
         },
         "4/5 4/1"},
        {"a work order without pieces after the numbered pieces", "SBSVN",
         [](SelezioneStampa &s) {
             s.setCampo(2, u"00000004"_s);
             s.setCampo(3, u"00000006"_s);
         },
         "5/1 4/5 4/1 6/"},
        {"blocked grades are letters", "SBSVN", [](SelezioneStampa &s) { s.setOpzione(u"OpSvn"_s, 1); }, ""},
        // Each piece once, under its own work order.
        {"two work orders under both spellings", "SBSVN", dispo7, "7/2 7/1"},
        {"grades other than 1", "SBDWK", [](SelezioneStampa &) {}, "1/2 4/1"},
        {"grades other than 1, released", "SBDWK", [](SelezioneStampa &s) { s.setOpzione(u"OpSvn"_s, 2); }, "1/2"},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        EXPECT_EQ(pezzeDi(QString::fromUtf8(c.codice), sel).toStdString(), c.pezze) << c.nome;
    }
}

TEST_P(QueryLogisticaTest, DateDiProduzioneControllatePrima)
{
    const struct {
        const char *codice;
        int campo;
        const char *didascalia;
    } casi[] = {{"ANSVN", 11, "Da Data prod."}, {"SBDWK", 12, "A Data prod."}, {"SBSVN", 95, "A Data sblocco"}};
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(96, u"01/01/2024"_s);
        sel.setCampo(95, u"01/01/2025"_s);
        sel.setCampo(c.campo, u"31/13/2024"_s);
        const QueryStampa q = costruisci(QString::fromUtf8(c.codice), sel);
        EXPECT_EQ(q.errore, erroreData(QString::fromUtf8(c.didascalia)));
        EXPECT_TRUE(q.query.isEmpty());
    }
}

TEST_P(QueryLogisticaTest, TestoOstileMaiNellaQuery)
{
    const int campi[] = {0, 1, 2, 3, 17, 18, 20, 58, 76, 77, 81, 82, 83, 84, 98, 99, 100, 101};
    for (const QString &v : valoriOstili()) {
        if (v == u"_"_s)
            continue;
        for (const char *codice : {"MATNA", "SPELO", "ANSVN", "SBSVN", "SBDWK"}) {
            SelezioneStampa sel = selezioneBase();
            for (int campo : campi)
                sel.setCampo(campo, v);
            const QueryStampa q = costruisci(QString::fromUtf8(codice), sel);
            ASSERT_TRUE(q.ok()) << q.errore.toStdString();
            EXPECT_FALSE(q.query.sql.contains(v)) << codice;
            EXPECT_EQ(segnaposti(q.query.sql), q.query.params.size()) << codice;
            righe(q.query);
        }
    }
}

TZ_INSTANTIATE_DB_TEST(QueryLogisticaTest);

} // namespace
} // namespace tz::test
