// The frame of the laboratory test sheets, on a small sheet of its own: the
// header, identification and footer in Italian and English, the English
// switch read afresh from the result form, the barcodes, the norm line and
// the sheet without any switch.
#include "lab/schede/schedaprova.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "lab/labarea.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// A result form without a window. It counts how often the language is asked for; the counter is
// mutable because inglese() is const.
struct ModuloFinto : ModuloRisultati {
    QString testoNorma = u"UNI EN ISO 105 E04:2009 (*)"_s;
    bool spunta = false;
    mutable int lettureInglese = 0;
    QString norma() const override { return testoNorma; }
    bool inglese() const override
    {
        ++lettureInglese;
        return spunta;
    }
};

// One result row and its English caption, as a sheet's block adds them.
class SchedaMinima : public SchedaProva {
public:
    explicit SchedaMinima(const ProfiloScheda &p) : SchedaProva(p)
    {
        // Caption and value share the top 3000 and the height 284, so they print on one line. The
        // caption ends at 142 + 3000 = 3142, before the value begins at 3300.
        dettaglio().addLabel(u"lblRisultato"_s, {142, 3000, 3000, 284}, u"RISULTATO"_s);
        dettaglio().addField(u"risultato0"_s, {3300, 3000, 3000, 284});
        // Runs when the sheet switches to English and translates the block's own caption; the
        // frame takes care of the others. The value is not touched. The lambda holds the address
        // of this sheet, so the sheet must stay where it was built.
        onInglese = [this] { setText(u"lblRisultato"_s, u"RESULT"_s); };
    }
    // Box 7 is copied exactly as typed, without trimming, which the " 4/5 " check relies on.
    void riempi(const ValoriModulo &v) override { setText(u"risultato0"_s, v.campo(7)); }
};

// The norm source and the English setting are left at their defaults, which take both from the
// form. Tests that need something else change their copy before building a sheet.
ProfiloScheda profiloMinimo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaMinima"_s;
    // The closing space belongs to the title and is expected in the print as well.
    p.titolo = u"SOLIDITA’ DEL COLORE ALLA STIRATURA A CALDO "_s;
    p.titoloInglese = u"COLOUR FASTNESS TO IRONING HOT"_s;
    return p;
}

std::unique_ptr<rpt::RowSource> rigaProva(const QString &ordine, int prog)
{
    // Names and values are matched by position, so both lists must keep the same order and length.
    // The order number appears twice, once as the key of the order and once as the reference held
    // by the test.
    return rpt::memoryRows({u"KQ34_COD_NUMERO_KQ33"_s, u"KQ34_PROG"_s, u"KQ34_TEST"_s, u"KQ33_COD_NUMERO"_s,
                            u"KQ33_CLIENTEN"_s, u"KQ33_ARTICOLO"_s, u"KQ33_DISEGNO"_s, u"KQ33_VARIANTE"_s,
                            u"KQ33_DISPOVISITA"_s, u"KQ33_PEZZAVISITA"_s, u"KQ33_COMPOSIZIONE"_s},
                           {{DbValue(ordine), DbValue(prog), DbValue(u"SOL COL STIRA"_s), DbValue(ordine),
                             DbValue(u"Tessitura Alfa"_s), DbValue(u"ART100"_s), DbValue(u"D7"_s), DbValue(u"V2"_s),
                             DbValue(u"2600123"_s), DbValue(u"12"_s), DbValue(u"100% cotone"_s)}});
}

// The credit line of a print, the settings as they were afterwards.
struct PiedeProva {
    // Member initialisers run before the constructor's body, so the old credit line is saved
    // before the next line replaces it.
    QString prima = globals().PiePagina;
    PiedeProva() { globals().PiePagina = u"Stampato da Tessitura di prova - TarnoZT"_s; }
    ~PiedeProva() { globals().PiePagina = prima; }
};

// Goes through the whole life of a sheet: form, values, note and print time first, then the run on
// one row. The form may be null, which stands for a sheet opened without one.
rpt::Document stampa(SchedaProva &s, const ModuloFinto *m, int prog = 3)
{
    // Must last until the function returns, since the credit line is read from the global settings
    // while the sheet runs.
    PiedeProva piede;
    // The date printed in DataScheda follows this clock. The one-digit hour, minute and second
    // make the padding visible: 9, 5, 7 becomes "09:05:07" in the print-time text.
    s.env.now = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)); };
    s.setModulo(m);
    ValoriModulo v;
    v.txtCampo[7] = u" 4/5 "_s;
    s.riempi(v);
    s.impostaNote(u"Campione lavato due volte"_s);
    s.impostaStampatoIl(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
    const rpt::RunResult r = s.run(rigaProva(u"2600007"_s, prog));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return s.document();
}

QString testoDi(const rpt::Document &d, const QString &controllo)
{
    // The first match is enough for sheets of one page. An absent control and an empty one both
    // give an empty string; to tell them apart, use find or itemsOf.
    const QStringList t = rpt::texts(d, controllo);
    return t.isEmpty() ? QString() : t.first();
}

TEST(SchedaProvaCornice, ItalianGolden)
{
    ModuloFinto m;
    SchedaMinima s(profiloMinimo());
    const rpt::Document d = stampa(s, &m);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, u"schedaprova_cornice.txt"_s), rpt::dump(d)));
}

TEST(SchedaProvaCornice, CaptionsInBothLanguages)
{
    struct {
        const char *controllo;
        const char *italiano;
        const char *inglese;
    } casi[] = {
        {"Label57", " SCHEDA TEST DI LABORATORIO", "BOARD OF LABORATORY TEST"},
        {"Label74", "Cliente:", "Customer:"},
        {"Label68", "Data:", "Date:"},
        {"Label69", "Dispo laboratorio:", "Dispo laboratory:"},
        {"Label70", "Dispo visita:", "Dispo control:"},
        {"Label71", "Pezza visita:", "Roll number:"},
        {"Label64", "Articolo:", "Article:"},
        {"Label65", "Disegno:", "Design:"},
        {"Label66", "Variante:", "Colour:"},
        {"Label75", "Composizione:", "Composition:"},
        {"ldis1", "I risultati delle prove riportate si riferiscono esclusivamente al campione esaminato",
         "The results of the tests indicated refer exclusively to the tested sample"},
        {"ldis2", "(*) test privo di certificazione ma eseguito secondo i criteri di cui alla predetta normativa",
         "(*) Tests without certification but performed according to the criteria set out in that legislation"},
        // The same in both languages.
        {"Label73", "Tipo test:", "Tipo test:"},
        {"Label72", "Prog. test:", "Prog. test:"},
        {"cnote", "Note:", "Note:"},
        {"Label77", "divisione di", "divisione di"},
        {"Label76", "Orvenia", "Orvenia"},
        {"tnorma", "UNI EN ISO 105 E04:2009 (*)", "UNI EN ISO 105 E04:2009 (*)"},
        // The title and the block's own caption.
        {"Field12", "SOLIDITA’ DEL COLORE ALLA STIRATURA A CALDO ", "COLOUR FASTNESS TO IRONING HOT"},
        {"lblRisultato", "RISULTATO", "RESULT"},
    };
    // The table is gone through once per language, with a new form and sheet each time. Captions
    // that do not change are listed too, so translating one by mistake fails.
    for (bool inglese : {false, true}) {
        ModuloFinto m;
        m.spunta = inglese;
        SchedaMinima s(profiloMinimo());
        const rpt::Document d = stampa(s, &m);
        for (const auto &c : casi)
            EXPECT_EQ(testoDi(d, QString::fromUtf8(c.controllo)),
                      QString::fromUtf8(inglese ? c.inglese : c.italiano))
                << c.controllo << (inglese ? " English" : " Italian");
        // Values as they came, the print time never printed.
        EXPECT_EQ(testoDi(d, u"risultato0"_s), u" 4/5 "_s);
        EXPECT_EQ(testoDi(d, u"fnote"_s), u"Campione lavato due volte"_s);
        EXPECT_EQ(testoDi(d, u"DataScheda"_s), u"14/03/2026"_s);
        // The controls exist but leave no item in the document. The print time can therefore be
        // read from the sheet itself and not from its pages.
        EXPECT_TRUE(rpt::itemsOf(d, u"lblData"_s).empty());
        EXPECT_TRUE(rpt::itemsOf(d, u"Field10"_s).empty());
        EXPECT_EQ(s.text(u"lblData"_s), u"Stampato il 14/03/2026 alle ore 09:05:07"_s);
    }
}

TEST(SchedaProvaCornice, SwitchReadInEveryEvent)
{
    ModuloFinto m;
    m.spunta = true;
    SchedaMinima s(profiloMinimo());
    stampa(s, &m);
    // Page header, detail and page footer each ask the form.
    EXPECT_EQ(m.lettureInglese, 3);
}

TEST(SchedaProvaCornice, BarcodesOfTheProgressive)
{
    struct {
        int prog;
        const char *barre;
    } casi[] = {{3, "*260000703*"}, {45, "*260000745*"}, {99, "*260000799*"},
                   {100, "*2600007*"}, {120, "*2600007*"}};
    for (const auto &c : casi) {
        ModuloFinto m;
        SchedaMinima s(profiloMinimo());
        const rpt::Document d = stampa(s, &m, c.prog);
        for (const char *nome : {"bcode1", "bcode2"}) {
            const auto items = rpt::itemsOf(d, QString::fromLatin1(nome));
            ASSERT_EQ(items.size(), 1u) << nome;
            EXPECT_EQ(items[0]->kind, draw::Item::Kind::Barcode);
            EXPECT_EQ(items[0]->text, QString::fromLatin1(c.barre)) << c.prog;
        }
    }
    // Both parts are trimmed before they are joined, so " 7 " becomes 07. An empty progressive
    // counts as zero and gives 00.
    EXPECT_EQ(testoBarcodeScheda(u" 2600007 "_s, u" 7 "_s), u"*260000707*"_s);
    EXPECT_EQ(testoBarcodeScheda(u"2600007"_s, u""_s), u"*260000700*"_s);
}

TEST(SchedaProvaCornice, FrameAndCreditLine)
{
    ModuloFinto m;
    SchedaMinima s(profiloMinimo());
    const rpt::Document d = stampa(s, &m);
    ASSERT_EQ(d.pageCount(), 1);
    // Both pointers refer to items inside d, so they are valid as long as the document is. Frame
    // and credit line are recognised by kind and angle, not by a control name.
    const draw::Item *cornice = nullptr;
    const draw::Item *credito = nullptr;
    for (const draw::Item &it : d.pages[0].items) {
        if (it.kind == draw::Item::Kind::RoundRect)
            cornice = &it;
        if (it.kind == draw::Item::Kind::Text && it.angle == 900)
            credito = &it;
    }
    ASSERT_TRUE(cornice);
    // The frame keeps the same distance of 330 from all four edges, hence twice that, 660, is
    // taken off the width and the height. Using the sheet's own page keeps the check valid for
    // another paper size.
    EXPECT_EQ(cornice->box, (draw::TwRect{330, 330, s.page.paperWidth() - 660, s.page.paperHeight() - 660}));
    EXPECT_EQ(cornice->cornerX, 300);
    EXPECT_EQ(cornice->cornerY, 300);
    ASSERT_TRUE(credito);
    EXPECT_EQ(credito->text, u"Stampato da Tessitura di prova - TarnoZT"_s);
    EXPECT_EQ(credito->font.family, u"Tahoma"_s);
    EXPECT_EQ(credito->font.size, 6);
}

TEST(SchedaProvaCornice, EveryPageHasItsFrame)
{
    ModuloFinto m;
    m.spunta = true;
    SchedaMinima s(profiloMinimo());
    // The steps of stampa are repeated here because that function supplies a single row, and this
    // test needs two.
    PiedeProva piede;
    s.env.now = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)); };
    s.setModulo(&m);
    // Two rows: the second detail does not fit the first page.
    const QStringList colonne{u"KQ33_COD_NUMERO"_s, u"KQ34_PROG"_s};
    const rpt::RunResult r = s.run(rpt::memoryRows(
        colonne, {{DbValue(u"2600007"_s), DbValue(3)}, {DbValue(u"2600007"_s), DbValue(4)}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = s.document();
    ASSERT_EQ(d.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        int cornici = 0, crediti = 0;
        for (const draw::Item &it : d.pages[size_t(p)].items) {
            // Each comparison adds 1 when true, so the totals show a page without its frame as
            // well as one that drew it twice.
            cornici += it.kind == draw::Item::Kind::RoundRect;
            crediti += it.kind == draw::Item::Kind::Text && it.angle == 900;
        }
        EXPECT_EQ(cornici, 1) << p;
        EXPECT_EQ(crediti, 1) << p;
        // pageTexts counts pages from 1, while d.pages is indexed from 0.
        const QStringList testi = rpt::pageTexts(d, p + 1);
        EXPECT_TRUE(testi.contains(u"14/03/2026"_s)) << p;
        // The English title on the second page too shows that the switch is applied to each page
        // header and not just to the first.
        EXPECT_TRUE(testi.contains(u"BOARD OF LABORATORY TEST"_s)) << p;
        EXPECT_TRUE(testi.contains(u"The results of the tests indicated refer exclusively to the tested sample"_s)) << p;
    }
}

TEST(SchedaProvaCornice, NormLineBySource)
{
    ModuloFinto m;
    // Different from the layout's norm below, so a line taken from the wrong source would be
    // noticed.
    m.testoNorma = u"UNI DAL MODULO"_s;
    ProfiloScheda p = profiloMinimo();
    p.norma = FonteNorma::Layout;
    p.testoNorma = u"UNI EN ISO 12945-2:2002 (*)"_s;
    SchedaMinima layout(p);
    EXPECT_EQ(testoDi(stampa(layout, &m), u"tnorma"_s), u"UNI EN ISO 12945-2:2002 (*)"_s);

    p.norma = FonteNorma::Nessuna;
    SchedaMinima senza(p);
    // With no norm source the field is not even created, which can be seen before the sheet runs.
    // An empty norm is different: there the field exists and prints nothing.
    EXPECT_EQ(senza.find<rpt::Field>(u"tnorma"_s), nullptr);

    // An empty norm on the form prints an empty norm line; no form at all
    // the same.
    ModuloFinto vuoto;
    vuoto.testoNorma.clear();
    SchedaMinima modulo(profiloMinimo());
    EXPECT_EQ(testoDi(stampa(modulo, &vuoto), u"tnorma"_s), QString());
    SchedaMinima orfana(profiloMinimo());
    EXPECT_EQ(testoDi(stampa(orfana, nullptr), u"tnorma"_s), QString());
}

TEST(SchedaProvaCornice, FreeTextProfileNeverSwitches)
{
    ModuloFinto m;
    // The form does ask for English, but the profile takes precedence. The block's own caption
    // stays Italian as well, so onInglese is not called.
    m.spunta = true;
    ProfiloScheda p = profiloMinimo();
    p.inglese = false;
    p.norma = FonteNorma::Nessuna;
    SchedaMinima s(p);
    const rpt::Document d = stampa(s, &m);
    EXPECT_EQ(testoDi(d, u"Label57"_s), u" SCHEDA TEST DI LABORATORIO"_s);
    EXPECT_EQ(testoDi(d, u"Label74"_s), u"Cliente:"_s);
    EXPECT_EQ(testoDi(d, u"lblRisultato"_s), u"RISULTATO"_s);
    EXPECT_EQ(testoDi(d, u"Field12"_s), profiloMinimo().titolo);
}

void schedaAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// Adds no rows of its own, unlike a fixture with ready data: the test below inserts what it needs.
class SchedaProvaDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&schedaAree);
    }
};

// The sheet's own query finds its test by order (trimmed text) and
// progressive; another test of the order, or the same progressive of
// another order, is not printed.
TEST_P(SchedaProvaDb, PrintsTheTestOfItsOrder)
{
    for (const char *sql :
         {"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN, KQ33_COMPOSIZIONE) VALUES "
          "('2600007', 'Tessitura Alfa', '100% cotone')",
          "INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN) VALUES ('2600008', 'Altro cliente')",
          "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600007', 3, 'PILLING')",
          "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600007', 4, 'LIBERO')",
          "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600008', 3, 'FORMALDEIDE')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    ModuloFinto m;
    SchedaMinima s(profiloMinimo());
    s.setModulo(&m);
    // The spaces around the order are deliberate: the search must find 2600007 all the same.
    s.impostaFonte(u" 2600007 "_s, 3);
    // The order number must not become part of the query's text.
    EXPECT_FALSE(s.dataControl.source.contains(u"2600007"_s));
    // Run without rows, the sheet uses the source set by impostaFonte and reads the database
    // itself.
    const rpt::RunResult r = s.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The list must hold exactly one entry. LIBERO here would mean the progressive was ignored,
    // and FORMALDEIDE that the order was.
    EXPECT_EQ(rpt::texts(s.document(), u"Field7"_s), QStringList{u"PILLING"_s});
    EXPECT_EQ(testoDi(s.document(), u"Field8"_s), u"Tessitura Alfa"_s);
    EXPECT_EQ(testoDi(s.document(), u"Field9"_s), u"100% cotone"_s);
    EXPECT_EQ(rpt::itemsOf(s.document(), u"bcode1"_s).at(0)->text, u"*260000703*"_s);
}

TZ_INSTANTIATE_DB_TEST(SchedaProvaDb);

} // namespace
