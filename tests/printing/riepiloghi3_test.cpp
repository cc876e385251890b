// The defect summaries run from the print form on both engines: the code's
// query, its runner and the hand-over to the layout (the selection its
// header sums repeat, the grouping its loom columns follow), then the run.
#include "datistampe.h"

#include "printing/dispatch.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tz::stampe;

namespace tz::test {
namespace {

// Two work orders of one article, two seasons and two norms, on top of the
// small mill: their defects carry the piece's global number and a size.
class Riepiloghi3Test : public DatiStampeTest {
protected:
    void SetUp() override
    {
        DatiStampeTest::SetUp();
        if (HasFatalFailure())
            return;
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, "N1"}, {u"KQ11_BonG"_s, 2}});
        const struct {
            const char *numero, *stagione, *norma;
        } dispo[] = {{"00000011", "E25", "N1"}, {"00000012", "I25", "N1"}};
        for (const auto &d : dispo)
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, d.numero}, {u"KQ01_CLIENTE"_s, "1001"},
                                      {u"KQ01_ARTICOLO"_s, "RDIP"}, {u"KQ01_DISEGNO"_s, "D1"},
                                      {u"KQ01_COLORE"_s, "Verde"}, {u"KQ01_STATO"_s, "A"},
                                      {u"KQ01_STAGIONE"_s, d.stagione}, {u"KQ01_NORMA"_s, d.norma},
                                      {u"KQ01_MT_CARICO"_s, 300}});
        const struct {
            const char *dispo;
            int prog, numero;
            double metri;
            QDate lavorata;
        } pezze[] = {{"00000011", 1, 1101, 100, QDate(2025, 2, 1)},
                     {"00000011", 2, 1102, 100, QDate(2025, 3, 1)},
                     {"00000012", 1, 1201, 200, QDate(2025, 2, 1)}};
        for (const auto &p : pezze)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo}, {u"KQ02_COD_PROG"_s, p.prog},
                                     {u"KQ02_NUM_PEZZA"_s, p.numero}, {u"KQ02_MT_LORDI"_s, p.metri},
                                     {u"KQ02_BONIFICO"_s, 1}, {u"KQ02_SCELTA"_s, 1}, {u"KQ02_SOSP"_s, "S"},
                                     {u"KQ02_DATA_LAV"_s, p.lavorata}});
        // Work order 11: D01 twice, D02 once; work order 12: D02 three
        // times, D01 once, so that their counts interleave.
        const struct {
            const char *dispo;
            int prog, numero;
            const char *difetto, *misura;
        } difetti[] = {{"00000011", 1, 1101, "D01", "P"}, {"00000011", 2, 1102, "D01", "M"},
                       {"00000011", 1, 1101, "D02", "+"}, {"00000012", 1, 1201, "D02", "P"},
                       {"00000012", 1, 1201, "D02", "P"}, {"00000012", 1, 1201, "D02", "G"},
                       {"00000012", 1, 1201, "D01", "P"}};
        for (const auto &d : difetti)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, d.dispo}, {u"KQ03_COD_PROG"_s, d.prog},
                                       {u"KQ03_CODUNI"_s, d.numero}, {u"KQ03_DIFETTO_KQ08"_s, d.difetto},
                                       {u"KQ03_GRPDIF"_s, "A"}, {u"KQ03_DIMENSIONE"_s, d.misura},
                                       {u"KQ03_STATO"_s, "A"}, {u"KQ03_BONIFICO"_s, 2}});
    }

    SelezioneStampa selezione(const QString &voce)
    {
        SelezioneStampa s = selezioneBase();
        s.setCampo(2, u"00000011"_s);
        s.setCampo(3, u"00000012"_s);
        s.voceSelezionata = voce;
        s.setCasella(u"chkNome"_s, 1);
        return s;
    }

    // The code's query, runner and layout as the print form makes them, run.
    std::unique_ptr<rpt::Report> stampa(SelezioneStampa &sel)
    {
        const QString codice = sel.voceSelezionata.left(5);
        const QueryStampa q = costruisci(codice, sel);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        sel.voce = sel.voceSelezionata;
        const Esecutore e = esecutoreDi(codice, Profilo::Completo, sel, impostazioni(), q);
        EsitoStampa esito;
        std::unique_ptr<rpt::Report> l = preparaLayout(e, sel, q, esito);
        EXPECT_TRUE(l) << esito.errore.toStdString();
        if (!l)
            return l;
        const rpt::RunResult r = l->run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l;
    }

    static QStringList stampati(const rpt::Report &r, const QString &controllo)
    {
        QStringList out;
        for (const auto &p : r.document().pages)
            for (const auto &it : p.items)
                if (it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                    out << it.text;
        return out;
    }
};

TEST_P(Riepiloghi3Test, PrevailingDefectsPerWorkOrderOneBlockEach)
{
    SelezioneStampa sel = selezione(u"RDIPD - Riepilogo Difetti Prevalenti per disposizione "_s);
    const auto l = stampa(sel);
    ASSERT_TRUE(l);
    // Interleaving counts of one article still give one block per work order.
    EXPECT_EQ(stampati(*l, u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"00000011"_s, u"00000012"_s}));
    EXPECT_EQ(stampati(*l, u"Field3"_s), (QStringList{u"D01"_s, u"D02"_s, u"D02"_s, u"D01"_s}));
    EXPECT_EQ(stampati(*l, u"MTRIL"_s), (QStringList{u"200,00"_s, u"200,00"_s}));
    EXPECT_EQ(stampati(*l, u"lblTotDifP"_s), (QStringList{u"1"_s, u"3"_s}));
    // (1 + 1 + 0 + 2 / 2) per 100 of 200 metres; (3 + 0 + 1) per 100 of 200.
    EXPECT_EQ(stampati(*l, u"TotDif100"_s), (QStringList{u"1,50"_s, u"2,00"_s}));
    // The allowance column is always shown for these codes.
    EXPECT_EQ(stampati(*l, u"fbon"_s).size(), 2);
    EXPECT_EQ(stampati(*l, u"Label5"_s).first(), u"dal 01/01/2000 al 31/12/2030"_s);
}

TEST_P(Riepiloghi3Test, PrevailingDefectsPerArticleSumOverTheSelection)
{
    SelezioneStampa sel = selezione(u"RDIPA - Riepilogo Difetti Prevalenti per Articolo "_s);
    // Only the pieces worked in February.
    sel.setCampo(4, u"01/02/2025"_s);
    sel.setCampo(5, u"28/02/2025"_s);
    const auto l = stampa(sel);
    ASSERT_TRUE(l);
    EXPECT_EQ(stampati(*l, u"KQ01_ARTICOLO"_s), QStringList{u"RDIP"_s});
    EXPECT_EQ(stampati(*l, u"KQ01_MT_CARICO"_s), QStringList{u"600,00"_s});
    EXPECT_EQ(stampati(*l, u"MTRIL"_s), QStringList{u"300,00"_s});
    EXPECT_EQ(stampati(*l, u"TotaleBonificoDispo"_s), QStringList{u"2,00"_s});
    EXPECT_EQ(stampati(*l, u"lblTotDifP"_s), QStringList{u"4"_s});
    EXPECT_EQ(stampati(*l, u"lblTotDifM"_s), QStringList{u"0"_s});
    EXPECT_EQ(stampati(*l, u"difcont"_s), QStringList{u"2"_s});
    EXPECT_EQ(stampati(*l, u"Field3"_s), (QStringList{u"D02"_s, u"D01"_s}));
    EXPECT_EQ(stampati(*l, u"Field51"_s), (QStringList{u"4"_s, u"2"_s}));
}

TEST_P(Riepiloghi3Test, DefectsPerTypeMetresFollowTheWholeSelection)
{
    struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        const char *metri;
    } casi[] = {
        {"every piece of the article", [](SelezioneStampa &) {}, "400,00"},
        {"the season", [](SelezioneStampa &s) { s.setCampo(91, u"E25"_s); }, "200,00"},
        {"the work date", [](SelezioneStampa &s) { s.setCampo(5, u"15/02/2025"_s); }, "300,00"},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezione(u"DIFE4 - Riepilogo Difetti per tipologia\\articolo"_s);
        c.imposta(sel);
        const auto l = stampa(sel);
        ASSERT_TRUE(l) << c.nome;
        EXPECT_EQ(stampati(*l, u"Field54"_s), QStringList{u"RDIP"_s}) << c.nome;
        EXPECT_EQ(stampati(*l, u"Field56"_s), QStringList{QString::fromLatin1(c.metri)}) << c.nome;
    }
}

// Work order 0000013, a code of seven characters, whose piece an importer
// stored with the blank after the code, its defect without it: the
// layouts' own sums of metres count the piece, as the rows count its defect.
TEST_P(Riepiloghi3Test, APieceStoredWithABlankAfterItsWorkOrdersCodeCounts)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "0000013"},
                              {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "RDIQ"},
                              {u"KQ01_STATO"_s, "A"},
                              {u"KQ01_NORMA"_s, "N1"},
                              {u"KQ01_MT_CARICO"_s, 100}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000013 "},
                             {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_NUM_PEZZA"_s, 1301},
                             {u"KQ02_MT_LORDI"_s, 50},
                             {u"KQ02_BONIFICO"_s, 1},
                             {u"KQ02_SCELTA"_s, 1},
                             {u"KQ02_SOSP"_s, "S"},
                             {u"KQ02_DATA_LAV"_s, QDate(2025, 2, 1)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "0000013"},
                               {u"KQ03_COD_PROG"_s, 1},
                               {u"KQ03_CODUNI"_s, 1301},
                               {u"KQ03_DIFETTO_KQ08"_s, "D01"},
                               {u"KQ03_GRPDIF"_s, "A"},
                               {u"KQ03_DIMENSIONE"_s, "P"},
                               {u"KQ03_STATO"_s, "A"},
                               {u"KQ03_BONIFICO"_s, 2}});
    const struct {
        const char *voce, *controllo;
        QStringList attesi;
    } casi[] = {
        {"DIFE4 - Riepilogo Difetti per tipologia\\articolo", "Field56", {u"50,00"_s}},
        {"RDIPD - Riepilogo Difetti Prevalenti per disposizione ", "MTRIL", {u"50,00"_s}},
        {"RDIPA - Riepilogo Difetti Prevalenti per Articolo ", "MTRIL", {u"50,00"_s}},
        {"DIFE5 - Riepilogo difettosità per articolo", "Field56", {u"50,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        ScriptedPromptService prompt;
        SelezioneStampa sel = selezione(QString::fromUtf8(c.voce));
        sel.setCampo(2, u"0000013"_s);
        sel.setCampo(3, u"0000013"_s);
        sel.setTesto(u"Txtfascia1"_s, u"10"_s); // the allowance bands of DIFE5
        sel.setTesto(u"txtfascia2"_s, u"20"_s);
        const auto l = stampa(sel);
        ASSERT_TRUE(l);
        EXPECT_EQ(stampati(*l, QString::fromLatin1(c.controllo)), c.attesi);
    }
}

TEST_P(Riepiloghi3Test, DefectListLoomColumnsFollowTheGrouping)
{
    for (int opzione : {9, 10, -1}) {
        SelezioneStampa sel = selezione(u"RDF01 - Lista Riepilogo difetti Ragg.Dispo"_s);
        sel.setCampo(2, u"00000001"_s);
        sel.setCampo(3, u"00000001"_s);
        if (opzione >= 0)
            sel.setOpzione(u"optRaggAgg"_s, opzione);
        const auto l = stampa(sel);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->document().pages.size(), 1u);
        EXPECT_EQ(stampati(*l, u"Field26"_s).isEmpty(), opzione != 9) << opzione;
        EXPECT_EQ(stampati(*l, u"Field14"_s), QStringList{u"150,00"_s}) << opzione;
    }
}

// An article written in two letter cases on two work orders is one article,
// as codes compare everywhere else: one block, whose figures cover both,
// under the same spelling on either engine.
TEST_P(Riepiloghi3Test, AnArticleWrittenInTwoLetterCasesIsOneBlock)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "00000013"}, {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "rdip "}, {u"KQ01_DISEGNO"_s, "d1"}, {u"KQ01_COLORE"_s, "VERDE"},
                              {u"KQ01_STATO"_s, "A"}, {u"KQ01_NORMA"_s, "N1"}, {u"KQ01_MT_CARICO"_s, 100}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000013"}, {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_NUM_PEZZA"_s, 1301}, {u"KQ02_MT_LORDI"_s, 50}, {u"KQ02_BONIFICO"_s, 1},
                             {u"KQ02_SCELTA"_s, 1}, {u"KQ02_SOSP"_s, "S"}, {u"KQ02_DATA_LAV"_s, QDate(2025, 2, 1)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000013"}, {u"KQ03_COD_PROG"_s, 1},
                               {u"KQ03_CODUNI"_s, 1301}, {u"KQ03_DIFETTO_KQ08"_s, "D03"}, {u"KQ03_GRPDIF"_s, "A"},
                               {u"KQ03_DIMENSIONE"_s, "P"}, {u"KQ03_STATO"_s, "A"}, {u"KQ03_BONIFICO"_s, 2}});
    const struct {
        const char *voce, *articolo, *metri;
    } casi[] = {
        {"RDIPA - Riepilogo Difetti Prevalenti per Articolo ", "KQ01_ARTICOLO", "MTRIL"},
        {"RDIPV - Riepilogo Difetti Prevalenti per Articolo\\disegno\\variante ", "KQ01_COLORE", "MTRIL"},
        {"DIFE4 - Riepilogo Difetti per tipologia\\articolo", "Field54", "Field56"},
        {"DIFE5 - Riepilogo difettosità per articolo", "Field54", "Field56"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        SelezioneStampa sel = selezione(QString::fromUtf8(c.voce));
        sel.setCampo(3, u"00000013"_s);
        sel.setTesto(u"Txtfascia1"_s, u"10"_s);
        sel.setTesto(u"txtfascia2"_s, u"20"_s);
        const auto l = stampa(sel);
        ASSERT_TRUE(l);
        const QStringList blocchi = stampati(*l, QString::fromLatin1(c.articolo));
        EXPECT_EQ(blocchi.size(), 1) << blocchi.join(u'|').toStdString();
        EXPECT_EQ(stampati(*l, QString::fromLatin1(c.metri)), QStringList{u"450,00"_s});
    }
    SelezioneStampa sel = selezione(u"RDIPA - Riepilogo Difetti Prevalenti per Articolo "_s);
    sel.setCampo(3, u"00000013"_s);
    const auto l = stampa(sel);
    ASSERT_TRUE(l);
    EXPECT_EQ(stampati(*l, u"KQ01_ARTICOLO"_s), QStringList{u"RDIP"_s});
    EXPECT_EQ(stampati(*l, u"KQ01_MT_CARICO"_s), QStringList{u"700,00"_s});
    EXPECT_EQ(stampati(*l, u"lblTotDifP"_s), QStringList{u"5"_s});
    EXPECT_EQ(stampati(*l, u"Field3"_s), (QStringList{u"D02"_s, u"D01"_s, u"D03"_s}));
}

// A band limit that is not a number refuses the print, naming its field,
// where it printed its bands as 0,00 metres whatever the pieces held.
// A defect code written two more ways on work order 12 (in small letters,
// with the one blank an importer leaves after it) is the same code, as the
// defect table finds it: one line with every finding, under the code's one
// spelling, where the summaries listed it once for each way of writing it.
TEST_P(Riepiloghi3Test, ADefectCodeWrittenTwoWaysIsOneLine)
{
    for (const char *codice : {"d01", "D01 "})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000012"}, {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_CODUNI"_s, 1201}, {u"KQ03_DIFETTO_KQ08"_s, codice},
                                   {u"KQ03_GRPDIF"_s, "A"}, {u"KQ03_DIMENSIONE"_s, "P"},
                                   {u"KQ03_STATO"_s, "A"}, {u"KQ03_BONIFICO"_s, 2}});
    const struct {
        const char *voce;
        QStringList codici, conteggi;
    } casi[] = {
        {"RDIPA - Riepilogo Difetti Prevalenti per Articolo ", {u"D01"_s, u"D02"_s}, {u"5"_s, u"4"_s}},
        {"RDIPV - Riepilogo Difetti Prevalenti per Articolo\\disegno\\variante ", {u"D01"_s, u"D02"_s},
         {u"5"_s, u"4"_s}},
        // Work order 12: D01 three times, as often as D02, so in code order.
        {"RDIPD - Riepilogo Difetti Prevalenti per disposizione ", {u"D01"_s, u"D02"_s, u"D01"_s, u"D02"_s},
         {u"2"_s, u"1"_s, u"3"_s, u"3"_s}},
        {"DIFE4 - Riepilogo Difetti per tipologia\\articolo", {u"D01"_s, u"D02"_s}, {u"5"_s, u"4"_s}},
        {"DIFE3 - Riepilogo Difetti per tipologia", {u"D01"_s, u"D02"_s}, {u"5"_s, u"4"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        SelezioneStampa sel = selezione(QString::fromUtf8(c.voce));
        const auto l = stampa(sel);
        ASSERT_TRUE(l);
        QStringList righe;
        const QStringList codici = stampati(*l, u"Field3"_s), conteggi = stampati(*l, u"Field51"_s);
        for (qsizetype i = 0; i < codici.size(); ++i)
            righe << codici[i] + u'|' + conteggi.value(i);
        QStringList attese;
        for (qsizetype i = 0; i < c.codici.size(); ++i)
            attese << c.codici[i] + u'|' + c.conteggi[i];
        // DIFE3 lists its codes in no fixed order.
        if (QByteArray(c.voce).startsWith("DIFE3")) {
            righe.sort();
            attese.sort();
        }
        EXPECT_EQ(righe, attese);
    }
}

TEST_P(Riepiloghi3Test, AllowanceBandsRefuseALimitThatIsNotANumber)
{
    const struct {
        const char *fascia1, *fascia2, *rifiuto;
    } casi[] = {
        {"10", "20", nullptr},
        {" 7,5 ", "20", nullptr},
        {"dieci", "20", "Il valore del campo \"Fascia 1\" non è un numero valido"},
        {"10", "", "Il valore del campo \"Fascia 2\" non è un numero valido"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.fascia1) + "|" + c.fascia2);
        ScriptedPromptService prompt;
        SelezioneStampa sel = selezione(u"DIFE5 - Riepilogo difettosità per articolo"_s);
        sel.setTesto(u"Txtfascia1"_s, QString::fromUtf8(c.fascia1));
        sel.setTesto(u"txtfascia2"_s, QString::fromUtf8(c.fascia2));
        const QueryStampa q = costruisci(u"DIFE5"_s, sel);
        ASSERT_TRUE(q.ok()) << q.errore.toStdString();
        sel.voce = sel.voceSelezionata;
        EsitoStampa esito;
        const auto l = preparaLayout(esecutoreDi(u"DIFE5"_s, Profilo::Completo, sel, impostazioni(), q), sel, q, esito);
        if (!c.rifiuto) {
            ASSERT_TRUE(l) << esito.errore.toStdString();
            ASSERT_TRUE(l->run().ok);
            EXPECT_EQ(stampati(*l, u"Field56"_s), QStringList{u"400,00"_s});
            EXPECT_TRUE(prompt.messages().isEmpty());
            continue;
        }
        EXPECT_FALSE(l);
        EXPECT_FALSE(esito.ok);
        EXPECT_EQ(prompt.messages(), QStringList{QString::fromUtf8(c.rifiuto)});
    }
}

// A customer kept with the blank an importer leaves after its code is the
// same customer: its article is one block of the defect rates, whose metres
// and bands cover the work orders under either spelling, where each
// spelling made a block with its own share of them.
TEST_P(Riepiloghi3Test, ACustomerKeptWithTheImportersBlankIsOneBlock)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1001 ' WHERE KQ01_COD_NUMERO_KQ02 = '00000012'"_s))
        << q.lastError().toStdString();
    SelezioneStampa sel = selezione(u"DIFE5 - Riepilogo difettosità per articolo"_s);
    sel.setTesto(u"Txtfascia1"_s, u"10"_s);
    sel.setTesto(u"txtfascia2"_s, u"20"_s);
    const auto l = stampa(sel);
    ASSERT_TRUE(l);
    const struct {
        const char *controllo;
        QStringList attesi;
    } casi[] = {
        {"Field54", {u"RDIP"_s}},
        {"Field56", {u"400,00"_s}},
        {"mtf1", {u"400,00"_s}}, // no allowance percentage: the first band
        {"PF1", {u"100,00"_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(stampati(*l, QString::fromLatin1(c.controllo)), c.attesi) << c.controllo;
}

// The defect, heights and dye-bath summaries open a page per customer: a
// customer kept with the importer's blank on one of its work orders is
// still one customer, one header over all its pieces, where each spelling
// opened a page of its own and the article's block came twice.
TEST_P(Riepiloghi3Test, SummariesKeepACustomerKeptWithTheImportersBlankOnOnePage)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1001 ' WHERE KQ01_COD_NUMERO_KQ02 = '00000011'"_s))
        << q.lastError().toStdString();
    const struct {
        const char *voce, *casella, *modulo, *cliente;
    } casi[] = {
        {"RDF01 - Lista Riepilogo difetti Ragg.Dispo", nullptr, "", "KQ01_CLIENTE"},
        {"RDF02 - Lista Riepilogo difetti Analitica", nullptr, "", "KQ01_CLIENTE"},
        {"RDF02 - Lista Riepilogo difetti Analitica", "RiepilogoAltezze", "", "KQ01_CLIENTE"},
        {"RDF02 - Lista Riepilogo difetti Analitica", "chkRiepilogoBagni", "WJ", "Field3"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.voce) + " " + (c.casella ? c.casella : ""));
        SelezioneStampa sel = selezione(QString::fromUtf8(c.voce));
        if (c.casella)
            sel.setCasella(QString::fromLatin1(c.casella), 1);
        sel.setCampo(48, QString::fromLatin1(c.modulo));
        const auto l = stampa(sel);
        ASSERT_TRUE(l);
        EXPECT_EQ(stampati(*l, QString::fromLatin1(c.cliente)).size(), 1);
        EXPECT_EQ(l->document().pages.size(), 1u);
    }
}

TZ_INSTANTIATE_DB_TEST(Riepiloghi3Test);

} // namespace
} // namespace tz::test
