// The result blocks of the rubbing, formaldehyde, perspiration, ironing,
// abrasion, stability and tear sheets: what prints, in Italian and in
// English, from the result form's boxes, with the variants the form's
// labels choose and the rows hidden for blank boxes.
#include "lab/labarea.h"
#include "lab/schede/actschedaprovatest10.h"
#include "lab/schede/schedaprova.h"

#include "lab/schede/frmgestlavoqs.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/golden.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// Both answers are plain fields read through the virtual calls, so a test sets the language or the
// norm by assignment, without building the real form.
class ModuloFintoA : public ModuloRisultati {
public:
    // Sheets that take their norm from the form print this text in tnorma, and several tests
    // compare against it literally. The abrasion sheet is the exception: its test expects a
    // different norm even though this one is supplied.
    QString testoNorma = u"UNI EN ISO 105-X12:2003 (*)"_s;
    bool englishBox = false;
    QString norma() const override { return testoNorma; }
    bool inglese() const override { return englishBox; }
};

// The test's row as the sheet's query returns it.
std::unique_ptr<rpt::RowSource> rigaProvaA()
{
    // Values pair with column names by position, eleven of each, so a column added to one list
    // needs its value at the same place in the other. The sample number appears twice because the
    // test row and its parent row each carry it.
    return rpt::memoryRows(
        {u"KQ34_COD_NUMERO_KQ33"_s, u"KQ34_PROG"_s, u"KQ34_TEST"_s, u"KQ33_COD_NUMERO"_s, u"KQ33_CLIENTEN"_s,
         u"KQ33_ARTICOLO"_s, u"KQ33_DISEGNO"_s, u"KQ33_VARIANTE"_s, u"KQ33_DISPOVISITA"_s,
         u"KQ33_PEZZAVISITA"_s, u"KQ33_COMPOSIZIONE"_s},
        {{u"L26/0042"_s, 3, u"PROVA"_s, u"L26/0042"_s, u"Tessiture Alpine"_s, u"ART100"_s, u"D20"_s, u"V3"_s,
          u"26/0815"_s, u"12"_s, u"100% cotone"_s}});
}

// Holds the sheet together with the form it points to. The struct is handed around by unique_ptr,
// so the address of modulo given to the sheet stays the same after stampaA returns.
struct StampaA {
    std::unique_ptr<rpt::Report> scheda;
    ModuloFintoA modulo;
    const rpt::Document &doc() const { return scheda->document(); }
    QStringList testi(const QString &controllo) const { return rpt::texts(doc(), controllo); }
    // Gives the text only when the control printed exactly once. Otherwise it returns a marker
    // such as "<0 times>" or "<2 times>", which matches no expected caption and shows the count in
    // the failure message.
    QString testo(const QString &controllo) const
    {
        const QStringList t = testi(controllo);
        return t.size() == 1 ? t.front() : u"<%1 times>"_s.arg(t.size());
    }
    // Looks for an item of any kind under the control's name, so it also works for controls that
    // print no text. Tests use it to tell a hidden row from one whose value is merely unexpected.
    bool stampato(const QString &controllo) const { return !rpt::itemsOf(doc(), controllo).empty(); }
    // False also stands for a box that is missing or printed more than once, so only a true result
    // proves that the box is on the page.
    bool spuntato(const QString &controllo) const
    {
        const auto items = rpt::itemsOf(doc(), controllo);
        return items.size() == 1 && items.front()->checked;
    }
};

void registraLabA()
{
    // The initialiser of a function-local static runs once per process, so whichever test comes
    // first registers the area and later calls do nothing. The bool exists only to carry that
    // guarantee.
    static const bool registrate = [] {
        registerLabArea();
        return true;
    }();
    (void)registrate;
}

// Creates the sheet by class name, fills it as its opener does and runs it.
std::unique_ptr<StampaA> stampaA(const QString &classe, const ValoriModulo &valori, bool inglese)
{
    // Registration has to come before createLayout, which looks the class up by name in the
    // registry.
    registraLabA();
    auto s = std::make_unique<StampaA>();
    // Set before the sheet is handed the form, so the language is already right whenever the sheet
    // chooses to ask for it.
    s->modulo.englishBox = inglese;
    s->scheda = FormRegistry::instance().createLayout(classe);
    auto *scheda = dynamic_cast<SchedaProva *>(s->scheda.get());
    // The cast gives null both for an unknown name and for a layout that is not a test sheet.
    // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot appear in
    // a function that returns one.
    if (!scheda) {
        ADD_FAILURE() << "no test sheet " << classe.toStdString();
        return s;
    }
    // A fixed clock, 9 March 2026 at 10:15:30, keeps printed dates the same from run to run. It
    // must be replaced before impostaStampatoIl below, which takes its time from env.now.
    scheda->env.now = [] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15, 30)); };
    scheda->setModulo(&s->modulo);
    scheda->riempi(valori);
    scheda->impostaNote(u"Campione lavato una volta"_s);
    scheda->impostaStampatoIl(scheda->env.now());
    // Captions, values and hidden rows can be checked only after this call, because they are read
    // from the document it produces. A failed run is reported with its error text, yet the caller
    // still gets the struct.
    const rpt::RunResult r = scheda->run(rigaProvaA());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return s;
}

// Fills the numbered boxes and nothing else. Ticks (spuntati) and label or list texts (testi) stay
// empty until the caller adds them, and a box not listed is absent rather than blank.
ValoriModulo caselleA(std::initializer_list<std::pair<int, QString>> valori)
{
    ValoriModulo v;
    for (const auto &[i, t] : valori)
        v.txtCampo.insert(i, t);
    return v;
}

// The block's part of the dump: the frame's own lines (header,
// identification, barcodes, notes, footer) are the frame's business; the
// title and the norm line stay, since the sheets choose them.
QString dumpBloccoA(const rpt::Document &doc)
{
    // Names are matched exactly, without the section prefix. A frame control added to the sheets
    // but not here would turn up in the golden dump of each sheet that prints it.
    static const QSet<QString> cornice = {
        u"Label76"_s, u"Label57"_s, u"Label77"_s, u"Image1"_s, u"Label74"_s, u"Field8"_s, u"Label73"_s,
        u"Field7"_s, u"Field10"_s, u"Label68"_s, u"DataScheda"_s, u"Line1"_s, u"DataControl1"_s,
        u"Label69"_s, u"Label72"_s, u"Label70"_s, u"Label71"_s, u"Field3"_s, u"Field6"_s, u"Field4"_s,
        u"Field5"_s, u"Label64"_s, u"Label65"_s, u"Label66"_s, u"bcode1"_s, u"WKLS_CodiceLavorante"_s,
        u"Field1"_s, u"Field2"_s, u"bcode2"_s, u"Label75"_s, u"Field9"_s, u"Line3"_s, u"Line5"_s,
        u"cnote"_s, u"fnote"_s, u"lblData"_s, u"ldis1"_s, u"ldis2"_s,
    };
    QString out;
    for (const QString &riga : rpt::dump(doc).split(u'\n', Qt::SkipEmptyParts)) {
        // The control's name sits in the last bracket of the line, so the search runs from the
        // end; a printed text that itself contains "[" does not mislead it.
        const qsizetype a = riga.lastIndexOf(u'[');
        // For a line ending in "[Detail.Field12]" this takes "Detail.Field12]" and chops the
        // closing bracket, leaving "Detail.Field12". A line without a bracket gives an empty name
        // and is dropped by the next test.
        const QString chi = a < 0 ? QString() : riga.mid(a + 1).chopped(1);
        if (!chi.startsWith(u"Detail."_s))
            continue;
        // Seven is the length of "Detail.", so "Detail.Field12" is looked up as "Field12". The
        // check above has already made sure the prefix is there.
        if (cornice.contains(chi.mid(7)))
            continue;
        // The split removed the line ends, so each kept line gets its own back.
        out += riga + u'\n';
    }
    return out;
}

// Compares the filtered dump with the stored text in the "lab" golden folder. The check is
// non-fatal, so one differing sheet does not stop the remaining ones from being compared.
void confrontaA(const StampaA &s, const QString &nome)
{
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, nome), dumpBloccoA(s.doc())));
}

// Each sheet in both languages with typical values; the English sheet shows
// the block's English captions.
struct CasoGoldenA {
    const char *classe;
    // Base name without language or extension: "schedaprova_test7" becomes
    // "schedaprova_test7_it.txt" and "schedaprova_test7_en.txt".
    const char *golden;
    ValoriModulo valori;
};

// Three tests walk this list: the golden comparison, the bare run and the check of caption widths.
// A sheet added here enters all three and needs two golden files.
std::vector<CasoGoldenA> casiGoldenA()
{
    std::vector<CasoGoldenA> c;
    // Box 99 holds a single blank and box 97 nothing at all, so the dump covers both kinds of
    // empty box next to filled ones. Box 96 keeps blanks around its digit to show that a value is
    // not trimmed.
    c.push_back({"actSchedaProvaTEST15", "schedaprova_test15",
                 caselleA({{101, u"150"_s}, {102, u"4/5"_s}, {103, u"4"_s}, {100, u"4/5"_s}, {99, u" "_s},
                          {98, u"4"_s}, {97, u""_s}, {96, u" 3 "_s}, {95, u"5"_s}})});
    c.push_back({"actSchedaProvaTEST7", "schedaprova_test7",
                 caselleA({{31, u"4"_s}, {32, u"4/5"_s}, {33, u"2/3"_s}, {34, u"3"_s}})});
    c.push_back({"actSchedaProvaTEST14", "schedaprova_test14",
                 caselleA({{88, u"595"_s}, {89, u"5000"_s}, {90, u"4"_s}, {91, u"5000"_s}, {92, u"4/5"_s},
                          {93, u"7000"_s}, {94, u"3"_s}})});
    ValoriModulo formaldeide = caselleA({{35, u"1,02"_s}, {36, u"<20"_s}});
    // A tick is recorded by putting the check box's name in the set; absence means clear.
    formaldeide.spuntati.insert(u"ChkF1"_s);
    c.push_back({"actSchedaProvaTEST8", "schedaprova_test8", formaldeide});
    ValoriModulo sudore = caselleA({{0, u"4"_s}, {1, u"4/5"_s}, {2, u"5"_s}, {3, u"4"_s}, {4, u"3/4"_s},
                                   {5, u"4"_s}, {6, u"5"_s}});
    sudore.testi.insert(u"TIPOSUD"_s, u"SOLUZIONE ACIDA"_s);
    c.push_back({"actSchedaProvaTEST1", "schedaprova_test1", sudore});
    ValoriModulo sfregamento = caselleA({{7, u"4/5"_s}, {8, u"4"_s}});
    sfregamento.testi.insert(u"tipoprova"_s, u"PROVA A UMIDO"_s);
    c.push_back({"actSchedaProvaTEST2", "schedaprova_test2", sfregamento});
    ValoriModulo vapore = caselleA({{17, u"-1,5"_s}, {18, u"-0,8"_s}});
    vapore.testi.insert(u"tipoprova"_s, u"VAPORE"_s);
    c.push_back({"actSchedaProvaTEST4", "schedaprova_test4", vapore});
    ValoriModulo lace = caselleA({{69, u"12,4"_s}, {70, u"10,9"_s}});
    // A code ending in 2 selects the layout with two directions, so both results and both
    // direction texts reach the dump.
    lace.testi = {{u"lblTIPO"_s, u"LACE PANT 2"_s},
                  {u"cmbSensol0"_s, u"LACERAZIONE FILI DI TRAMA"_s},
                  {u"cmbSensol1"_s, u"LACERAZIONE FILI DI ORDITO"_s}};
    c.push_back({"actSchedaProvaTEST10", "schedaprova_test10", lace});
    return c;
}

TEST(SchedeProvaA, BlocksInItalianAndEnglishGolden)
{
    // Eight sheets in two languages make sixteen comparisons; the trace names the class when one
    // of them differs.
    for (const CasoGoldenA &c : casiGoldenA()) {
        SCOPED_TRACE(c.classe);
        for (const bool inglese : {false, true}) {
            const auto s = stampaA(QString::fromLatin1(c.classe), c.valori, inglese);
            confrontaA(*s, QString::fromLatin1(c.golden) + (inglese ? u"_en.txt"_s : u"_it.txt"_s));
        }
    }
}

TEST(SchedeProvaA, EverySheetRegisteredByClassNameAndRunsBare)
{
    for (const CasoGoldenA &c : casiGoldenA()) {
        // This test does not go through stampaA, so it must register the area itself to be able to
        // run alone.
        registraLabA();
        auto r = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        auto *s = dynamic_cast<SchedaProva *>(r.get());
        ASSERT_TRUE(s) << c.classe;
        // The name in the sheet's profile has to equal the key it was registered under, otherwise
        // a sheet could be created by one name and describe itself by another.
        EXPECT_EQ(s->profilo().classe, QString::fromLatin1(c.classe));
        // Unfilled, without a form and without a row, as layout checks run it.
        const rpt::RunResult esito = s->run(rpt::memoryRows({}, {}));
        EXPECT_TRUE(esito.ok) << c.classe << " " << esito.error.toStdString();
    }
}

TEST(SchedeProvaA, IroningHidesTheFibreRowsLeftBlank)
{
    // Only cotton filled: the other five rows print neither caption nor
    // value, the heading stays; a value keeps its blanks as typed.
    const auto s = stampaA(u"actSchedaProvaTEST15"_s,
                           caselleA({{101, u""_s}, {96, u" 3 "_s}, {95, u"   "_s}}), false);
    for (const char *nome : {"Label80", "risultato2", "Label81", "risultato3", "Label82", "risultato4",
                             "Label83", "risultato5", "Label85", "risultato7"})
        EXPECT_FALSE(s->stampato(QString::fromLatin1(nome))) << nome;
    // Box 96 feeds the cotton row, which prints as risultato6. Box 95 holds three blanks and its
    // row is hidden, so a box of blanks counts as empty when deciding on a row, while a filled box
    // is printed untouched.
    EXPECT_EQ(s->testo(u"Label84"_s), u"COTONE"_s);
    EXPECT_EQ(s->testo(u"risultato6"_s), u" 3 "_s);
    EXPECT_EQ(s->testo(u"Field14"_s), u"SCARICO COLORE SU:"_s);
    // The temperature line is not one of the rows that hide: the unit is appended to whatever box
    // 101 holds, so an empty box leaves " °C" with its leading blank.
    EXPECT_EQ(s->testo(u"risultato0"_s), u" °C"_s);
}

TEST(SchedeProvaA, FormaldehydeBoxesMirrorTheForm)
{
    // The two printed boxes are opposites driven by the one tick ChkF1: ticked gives CHSI checked
    // and CHNO clear, unticked the reverse.
    for (const bool confezionato : {true, false}) {
        ValoriModulo v = caselleA({{35, u""_s}, {36, u"<20"_s}});
        if (confezionato)
            v.spuntati.insert(u"ChkF1"_s);
        const auto s = stampaA(u"actSchedaProvaTEST8"_s, v, true);
        EXPECT_EQ(s->spuntato(u"CHSI"_s), confezionato);
        EXPECT_EQ(s->spuntato(u"CHNO"_s), !confezionato);
        // Units are appended even to an empty value. Box 35 is blank and prints " g", while "<20"
        // in box 36 becomes "<20 mg/kg".
        EXPECT_EQ(s->testo(u"risultato0"_s), u" g"_s);
        EXPECT_EQ(s->testo(u"risultato1"_s), u"<20 mg/kg"_s);
        EXPECT_EQ(s->testo(u"tnorma"_s), u"UNI EN ISO 105-X12:2003 (*)"_s);
    }
}

// The variants the form's labels choose, by exact text, in both languages.
struct CasoVarianteA {
    const char *classe;
    const char *etichetta; // the form's label the opener reads
    QString valore;
    bool inglese;
    // Each control listed here must print exactly once with this text, since testo returns its
    // count marker in any other case.
    std::vector<std::pair<const char *, QString>> stampati; // control, printed text
    // These must leave no item on the page at all; an item with an empty text would not count as
    // hidden.
    std::vector<const char *> nascosti;
};

TEST(SchedeProvaA, VariantsChosenByTheFormsLabels)
{
    // Apostrophes matter because texts are compared exactly: this title uses the straight one, the
    // next two the typographic one.
    const QString secco = u"SOLIDITA' DEL COLORE AL LAVAGGIO A SECCO"_s;
    const QString sfregamento = u"SOLIDITA’ DEL COLORE ALLO SFREGAMENTO"_s;
    const QString vapore = u"STABILITA’ DIMENSIONALE AL VAPORE"_s;
    // The labels are matched exactly, including case and blanks. "lavaggio secco" is not taken for
    // dry cleaning and prints as a solution type, and "LAV SECCO " with a trailing blank falls
    // back to the steam variant. Those rows pin the fallback, so relaxing the match would break
    // them.
    const std::vector<CasoVarianteA> casi = {
        // Perspiration or dry cleaning.
        {"actSchedaProvaTEST1", "TIPOSUD", u"SOLUZIONE ACIDA"_s, false,
         {{"Field12", u"SOLIDITA’ DEL COLORE AL SUDORE"_s}, {"tiposol", u"SOLUZIONE ACIDA"_s}},
         {"secco1", "secco2", "secco3", "secco4"}},
        {"actSchedaProvaTEST1", "TIPOSUD", u"SOLUZIONE ALCALINA"_s, true,
         {{"Field12", u"COLOR FASTNESS TO PERSPIRATION"_s}, {"tiposol", u"ALCALINE SOLUTION"_s}},
         {"secco1", "secco4"}},
        {"actSchedaProvaTEST1", "TIPOSUD", u"SOLUZIONE ACIDA"_s, true, {{"tiposol", u"ACID SOLUTION"_s}}, {}},
        {"actSchedaProvaTEST1", "TIPOSUD", u"LAVAGGIO SECCO"_s, false,
         {{"Field12", secco}, {"secco1", u"Strumento: "_s}, {"secco2", u"LINITEST – Heraeus"_s},
          {"secco3", u"Solvente utilizzato: "_s}, {"secco4", u"PERCLOROETILENE "_s}},
         {"tiposol"}},
        {"actSchedaProvaTEST1", "TIPOSUD", u"LAVAGGIO SECCO"_s, true,
         {{"Field12", u"COLOR FASTNESS TO DRY CLEANING"_s}, {"secco1", u"Instrument:"_s},
          {"secco3", u"Solvent used:"_s}, {"secco4", u"PERCLOROETILENE "_s}},
         {"tiposol"}},
        {"actSchedaProvaTEST1", "TIPOSUD", u"lavaggio secco"_s, false,
         {{"tiposol", u"lavaggio secco"_s}}, {"secco1"}},
        // Rubbing, dry or wet.
        {"actSchedaProvaTEST2", "tipoprova", u"PROVA A UMIDO"_s, false,
         {{"Field12", sfregamento}, {"tipoprova", u"PROVA A UMIDO"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"PROVA A UMIDO"_s, true,
         {{"Field12", u"COLOR FASTNESS TO WET RUBBING"_s}, {"tipoprova", u"WET TEST"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"PROVA A SECCO"_s, true,
         {{"Field12", u"COLOR FASTNESS TO DRY RUBBING"_s}, {"tipoprova", u"DRY TEST"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"PROVA A SECCO"_s, false, {{"tipoprova", u"PROVA A SECCO"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"PROVA"_s, true,
         {{"Field12", u"COLOR FASTNESS TO RUBBING (DRY AND WET)"_s}, {"tipoprova", u"PROVA"_s}}, {}},
        // A test type that is neither dry nor wet has no English text of
        // its own on this sheet: it prints as the form holds it.
        {"actSchedaProvaTEST2", "tipoprova", u"SOLUZIONE ACIDA"_s, true,
         {{"Field12", u"COLOR FASTNESS TO RUBBING (DRY AND WET)"_s}, {"tipoprova", u"SOLUZIONE ACIDA"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"SOLUZIONE ALCALINA"_s, true,
         {{"tipoprova", u"SOLUZIONE ALCALINA"_s}}, {}},
        {"actSchedaProvaTEST2", "tipoprova", u"SOLUZIONE ACIDA"_s, false, {{"tipoprova", u"SOLUZIONE ACIDA"_s}}, {}},
        // Dimensional stability, steam or dry cleaning.
        {"actSchedaProvaTEST4", "tipoprova", u"VAPORE"_s, false,
         {{"Field12", vapore}, {"tipoprova", u"PRESSA HOFFMANN"_s}, {"tnorma", u"UNI EN ISO 105-X12:2003 (*)"_s}},
         {"tipoprova2"}},
        {"actSchedaProvaTEST4", "tipoprova", u"VAPORE"_s, true,
         {{"Field12", u"DIMENSIONAL CHANGE TO DRYCLEANING"_s}, {"tipoprova", u"HOFFMANN PRESS"_s},
          {"tnorma", u"UNI EN ISO 105-X12:2003 (*)"_s}, {"Label81", u"WARP"_s}, {"Label79", u"WEFT"_s}},
         {"tipoprova2"}},
        {"actSchedaProvaTEST4", "tipoprova", u"LAV SECCO"_s, false,
         {{"Field12", u"STABILITA' DIMENSIONALE AL LAVAGGIO A SECCO-COMMERCIALE"_s},
          {"tipoprova2", u"MACCHINE: LAVASECCO INDUSTRIALE"_s}, {"Label81", u"ORDITO"_s}},
         {"tipoprova", "tnorma"}},
        {"actSchedaProvaTEST4", "tipoprova", u"LAV SECCO"_s, true,
         {{"Field12", u"DIMENSIONAL STABILITY IN DRY-COMMERCIAL"_s},
          {"tipoprova2", u"MACHINES: DRY CLEANING INDUSTRIAL"_s}},
         {"tipoprova", "tnorma"}},
        {"actSchedaProvaTEST4", "tipoprova", u"LAV SECCO "_s, false,
         {{"Field12", vapore}, {"tipoprova", u"PRESSA HOFFMANN"_s}}, {"tipoprova2"}},
        {"actSchedaProvaTEST4", "tipoprova", u"lav secco"_s, false, {{"tipoprova", u"PRESSA HOFFMANN"_s}}, {}},
    };
    for (const CasoVarianteA &c : casi) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.valore.toStdString() + (c.inglese ? " en" : " it"));
        // The same two boxes are filled for all cases, though they belong to the stability sheet.
        // The perspiration and rubbing cases therefore check label variants without any of their
        // own results filled.
        ValoriModulo v = caselleA({{17, u"1"_s}, {18, u"2"_s}});
        v.testi.insert(QString::fromLatin1(c.etichetta), c.valore);
        const auto st = stampaA(QString::fromLatin1(c.classe), v, c.inglese);
        for (const auto &[nome, testo] : c.stampati)
            EXPECT_EQ(st->testo(QString::fromLatin1(nome)), testo) << nome;
        for (const char *nome : c.nascosti)
            EXPECT_FALSE(st->stampato(QString::fromLatin1(nome))) << nome;
    }
}

TEST(SchedeProvaA, StabilityResultsCarryThePercentSign)
{
    // The boxes are crossed on the sheet: 18 feeds risultato0 and 17 feeds risultato1. With 17
    // empty the second result is the bare "%", so the row stays even without a value.
    const auto s = stampaA(u"actSchedaProvaTEST4"_s, caselleA({{17, u""_s}, {18, u"-2"_s}}), false);
    EXPECT_EQ(s->testo(u"risultato0"_s), u"-2%"_s);
    EXPECT_EQ(s->testo(u"risultato1"_s), u"%"_s);
}

TEST(SchedeProvaA, TearSheetVariantsByTestCode)
{
    struct CasoLaceA {
        QString codice;
        bool inglese;
        QString titolo;
        // Follows the last digit of the code: 1 prints one direction, 2 prints both. PANT or ALA
        // in the middle chooses the title independently of it.
        bool dueSensi;
    };
    const QString pantalone = u"TEST: FORZA DI LACERAZIONE DI PROVETTE A PANTALONE"_s;
    const QString ala = u"TEST: FORZA DI LACERAZIONE DI PROVETTE AD ALA"_s;
    const std::vector<CasoLaceA> casi = {
        {u"LACE PANT 1"_s, false, pantalone, false},
        {u"LACE PANT 2"_s, false, pantalone, true},
        {u"LACE ALA 1"_s, false, ala, false},
        {u"LACE ALA 2"_s, false, ala, true},
        {u"LACE PANT 2"_s, true, u"TEST: OF TEARING STRENGTH OF TUBES A PANTS"_s, true},
        {u"LACE ALA 1"_s, true, u"TEST: OF TEARING STRENGTH OF TUBES WING"_s, false},
    };
    for (const CasoLaceA &c : casi) {
        SCOPED_TRACE(c.codice.toStdString() + (c.inglese ? " en" : " it"));
        ValoriModulo v = caselleA({{69, u"12,4"_s}, {70, u"10,9"_s}});
        v.testi = {{u"lblTIPO"_s, c.codice},
                   {u"cmbSensol0"_s, u"LACERAZIONE FILI DI TRAMA"_s},
                   {u"cmbSensol1"_s, u"LACERAZIONE FILI DI ORDITO"_s}};
        const auto s = stampaA(u"actSchedaProvaTEST10"_s, v, c.inglese);
        // The average caption is translated, while "1 senso", "2 senso" and "N" are expected
        // unchanged in both languages.
        const QString medio = c.inglese ? u"Average value:"_s : u"Valore medio:"_s;
        EXPECT_EQ(s->testo(u"INTESTA"_s), c.titolo);
        EXPECT_EQ(s->testo(u"intesta2"_s), u"1 senso"_s);
        EXPECT_EQ(s->testo(u"intesta3"_s), c.inglese ? u"WARP TEAR WIRE"_s : u"LACERAZIONE FILI DI TRAMA"_s);
        EXPECT_EQ(s->testo(u"p6"_s), medio);
        EXPECT_EQ(s->testo(u"r6"_s), u"12,4"_s);
        EXPECT_EQ(s->testo(u"intesta4"_s), u"N"_s);
        // The second direction's caption, unit and result appear or vanish as a group. Box 70 is
        // filled in all cases, so it is the code, not a blank box, that hides them.
        for (const char *nome : {"intesta6", "intesta7", "intesta8", "p10", "r10"})
            EXPECT_EQ(s->stampato(QString::fromLatin1(nome)), c.dueSensi) << nome;
        if (c.dueSensi) {
            EXPECT_EQ(s->testo(u"intesta6"_s), u"2 senso"_s);
            EXPECT_EQ(s->testo(u"intesta7"_s),
                      c.inglese ? u"WEFT TEAR WIRE"_s : u"LACERAZIONE FILI DI ORDITO"_s);
            EXPECT_EQ(s->testo(u"p10"_s), medio);
            EXPECT_EQ(s->testo(u"r10"_s), u"10,9"_s);
        }
    }
}

TEST(SchedeProvaA, TearSheetWithoutAKnownCodeFillsNothing)
{
    for (const bool inglese : {false, true}) {
        ValoriModulo v = caselleA({{69, u"12,4"_s}, {70, u"10,9"_s}});
        // "LACE PANT 3" has the right shape but is not a known code, which shows that a matching
        // beginning is not enough.
        v.testi = {{u"lblTIPO"_s, u"LACE PANT 3"_s}, {u"cmbSensol0"_s, u"LACERAZIONE FILI DI TRAMA"_s}};
        const auto s = stampaA(u"actSchedaProvaTEST10"_s, v, inglese);
        // Joining the texts treats a control that printed nothing and one that printed an empty
        // text alike, since either means that no value was filled in.
        EXPECT_TRUE(s->testi(u"INTESTA"_s).join(QString()).isEmpty());
        EXPECT_TRUE(s->testi(u"intesta3"_s).join(QString()).isEmpty());
        EXPECT_TRUE(s->testi(u"r6"_s).join(QString()).isEmpty());
        EXPECT_TRUE(s->testi(u"r10"_s).join(QString()).isEmpty());
        // These texts come from the layout itself. With an unknown code nothing replaces or hides
        // them, so they remain, in Italian even when the English box is ticked, and the second
        // direction stays visible.
        EXPECT_EQ(s->testo(u"p6"_s), u"Valore medio:"_s);
        EXPECT_EQ(s->testo(u"intesta6"_s), u"2 senso"_s);
        EXPECT_EQ(s->testo(u"p10"_s), u"Valore medio:"_s);
    }
}

TEST(SchedeProvaA, TearDirectionInEnglish)
{
    EXPECT_EQ(ActSchedaProvaTEST10::sensoInglese(u"LACERAZIONE FILI DI TRAMA"_s), u"WARP TEAR WIRE"_s);
    EXPECT_EQ(ActSchedaProvaTEST10::sensoInglese(u"LACERAZIONE FILI DI ORDITO"_s), u"WEFT TEAR WIRE"_s);
    // The comparison is exact, so an empty string and a text with a trailing blank both take the
    // fallback rather than failing.
    EXPECT_EQ(ActSchedaProvaTEST10::sensoInglese(QString()), u"WEFT TEAR WIRE"_s);
    EXPECT_EQ(ActSchedaProvaTEST10::sensoInglese(u"LACERAZIONE FILI DI TRAMA "_s), u"WEFT TEAR WIRE"_s);
}

TEST(SchedeProvaA, EnglishBoxReadWhenTheSheetRuns)
{
    // The form's box decides at run time: the same filled sheet prints
    // Italian captions when the box is clear.
    const auto it = stampaA(u"actSchedaProvaTEST7"_s, {}, false);
    // Both sheets are filled with the same empty values, so the form's language box is the only
    // difference between the two runs.
    const auto en = stampaA(u"actSchedaProvaTEST7"_s, {}, true);
    EXPECT_EQ(it->testi(u"Label79"_s), QStringList{u"Ordito"_s});
    EXPECT_EQ(en->testi(u"Label79"_s), QStringList{u"WARP"_s});
    EXPECT_EQ(en->testi(u"Field18"_s), QStringList{u"TEST RESULTS:"_s});
    EXPECT_EQ(en->testo(u"Field12"_s), u"COLOUR FASTNESS TO RUBBING"_s);
}

TEST(SchedeProvaA, AbrasionUnitsStayItalianInEnglish)
{
    const auto s = stampaA(u"actSchedaProvaTEST14"_s, caselleA({{88, u"595"_s}}), true);
    EXPECT_EQ(s->testo(u"Label113"_s), u"1st tube:"_s);
    EXPECT_EQ(s->testo(u"Label82"_s), u"Load applied:"_s);
    // Captions are translated but the units beside them are not, so "g", "giri" and "grado" are
    // expected as in the Italian sheet.
    EXPECT_EQ(s->testo(u"Label104"_s), u"g"_s);
    EXPECT_EQ(s->testo(u"Label114"_s), u"giri"_s);
    EXPECT_EQ(s->testo(u"Label116"_s), u"grado"_s);
    // The sheet prints a norm of its own here, not the one returned by the form.
    EXPECT_EQ(s->testo(u"tnorma"_s), u"UNI EN ISO 12947-4:2000 (*)"_s);
    EXPECT_EQ(s->testo(u"Field12"_s), u"WEAR RESISTANCE:"_s);
}

} // namespace

namespace {

// Every caption and value of the blocks and of the frame around them (header,
// sample lines, disclaimers) fits its box on one line, in both languages
// (the two-line note of the formaldehyde sheet on two); the credit line runs
// upward along the margin and is not measured.
TEST(SchedeProvaA, CaptionsFitTheirBoxes)
{
    for (const CasoGoldenA &c : casiGoldenA()) {
        for (const bool inglese : {false, true}) {
            const auto s = stampaA(QString::fromLatin1(c.classe), c.valori, inglese);
            for (const draw::Page &pagina : s->doc().pages)
                for (const draw::Item &it : pagina.items) {
                    // Lines and boxes have no text to measure, and a rotated text would need its
                    // height rather than its width compared.
                    if (it.kind != draw::Item::Kind::Text || it.angle != 0)
                        continue;
                    // A box at least 560 units high is taken to hold two lines, so its text may be
                    // twice as wide as the box. One of width 3000 and height 560 allows 6000,
                    // while at height 559 the limit stays 3000.
                    const int righe = it.box.height >= 560 ? 2 : 1;
                    EXPECT_LE(draw::textWidth(it.font, it.text), double(it.box.width) * righe)
                        << c.classe << (inglese ? " en " : " it ") << it.control.toStdString() << " "
                        << it.text.toStdString();
                }
        }
    }
}

} // namespace

namespace {

// The opener may fill the sheet before it hands it the form: the English
// dry-cleaning texts still come out, never the steam ones.
TEST(SchedeProvaA, DryCleaningEnglishWhateverTheOrderOfFilling)
{
    // The steps are written out because stampaA always hands over the form before filling, and
    // this test needs the opposite order.
    registraLabA();
    auto r = FormRegistry::instance().createLayout(u"actSchedaProvaTEST4"_s);
    auto *scheda = dynamic_cast<SchedaProva *>(r.get());
    ASSERT_TRUE(scheda);
    ValoriModulo v = caselleA({{17, u"1"_s}, {18, u"2"_s}});
    v.testi.insert(u"tipoprova"_s, u"LAV SECCO"_s);
    // At this point the sheet has no form to ask for the language, so filling must keep the
    // variant and leave the choice of the English text for later.
    scheda->riempi(v);
    ModuloFintoA modulo;
    modulo.englishBox = true;
    // The sheet receives a pointer to a local object, which must stay alive until run has
    // finished.
    scheda->setModulo(&modulo);
    ASSERT_TRUE(scheda->run(rigaProvaA()).ok);
    EXPECT_EQ(rpt::texts(scheda->document(), u"Field12"_s), QStringList{u"DIMENSIONAL STABILITY IN DRY-COMMERCIAL"_s});
    EXPECT_EQ(rpt::texts(scheda->document(), u"tipoprova2"_s), QStringList{u"MACHINES: DRY CLEANING INDUSTRIAL"_s});
    EXPECT_TRUE(rpt::itemsOf(scheda->document(), u"tipoprova"_s).empty());
}

} // namespace

namespace {

// Handed to useDatabase as the set of areas to register. The database tests open the real form, so
// they use more than the lab area that the tests above need.
void schedeAAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// From the result form opened for a test code to the printed sheet: the
// form's labels, lists and check boxes reach the sheets under the names
// they read, and the test's row comes from the database.
class SchedeProvaADb : public test::DbTest {
protected:
    // The base set-up comes first, then the database with its areas, and the inserts last, since
    // they need both a connection and the tables.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&schedeAAree);
        // The test row refers to its sample by number 2600011 and has progressive 5, the same pair
        // passed to the form below. Its stored code stays "PROVA" throughout; each case chooses
        // its sheet through the form's "test" argument.
        for (const char *sql :
             {"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN, KQ33_ARTICOLO) "
              "VALUES ('2600011', 'Tessitura Beta', 'ART7')",
              "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600011', 5, 'PROVA')"}) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        }
    }
    // Collects the messages the form would show. It is not cleared between cases, so the check for
    // an empty list at the end of a case covers the earlier ones too.
    ScriptedPromptService prompts;
};

struct CasoModuloA {
    const char *codice;
    // Index of the tab the code must open. The same number then selects the language box, the note
    // field and the sheet to print.
    int tab;
    std::vector<std::pair<int, QString>> caselle;
    const char *spunta; // a check box ticked on the form, or nullptr
    bool inglese;
    std::vector<std::pair<const char *, QString>> stampati;
    std::vector<const char *> nascosti;
};

TEST_P(SchedeProvaADb, PrintedFromTheResultForm)
{
    // Distinct values in the boxes reveal the crossed mapping: for "SOL SFREGAMENTI" boxes 31, 32,
    // 33, 34 hold 1, 2, 3, 4 and the results print as 2, 1, 4, 3. The norms expected here come
    // from the real form, not from the fake one.
    const std::vector<CasoModuloA> casi = {
        {"SOL LAV SECCO", 0, {{0, u"4"_s}, {6, u"5"_s}}, nullptr, true,
         {{"Field12", u"COLOR FASTNESS TO DRY CLEANING"_s}, {"secco1", u"Instrument:"_s},
          {"tnorma", u"UNI EN ISO 105 D01:2010 (*)"_s}, {"risultato0", u"4"_s}, {"risultato6", u"5"_s}},
         {"tiposol"}},
        {"SOL SUDORE ALCAL", 0, {{1, u"4/5"_s}}, nullptr, false,
         {{"tiposol", u"SOLUZIONE ALCALINA"_s}, {"risultato1", u"4/5"_s}}, {"secco1"}},
        {"SOL SFREG UMIDO", 1, {{7, u"4/5"_s}, {8, u"4"_s}}, nullptr, true,
         {{"Field12", u"COLOR FASTNESS TO WET RUBBING"_s}, {"tipoprova", u"WET TEST"_s},
          {"risultato0", u"4/5"_s}, {"risultato1", u"4"_s}},
         {}},
        {"STAB DIM LAV SECCO", 3, {{17, u"-1"_s}, {18, u"-2"_s}}, nullptr, false,
         {{"Field12", u"STABILITA' DIMENSIONALE AL LAVAGGIO A SECCO-COMMERCIALE"_s},
          {"tipoprova2", u"MACCHINE: LAVASECCO INDUSTRIALE"_s}, {"risultato0", u"-2%"_s}, {"risultato1", u"-1%"_s}},
         {"tnorma", "tipoprova"}},
        {"STAB DIM VAPORE", 3, {{18, u"-2"_s}}, nullptr, true,
         {{"Field12", u"DIMENSIONAL CHANGE TO DRYCLEANING"_s}, {"tipoprova", u"HOFFMANN PRESS"_s},
          {"tnorma", u"DIN 53894-2:1979 (*)"_s}},
         {"tipoprova2"}},
        {"SOL SFREGAMENTI", 6, {{31, u"1"_s}, {32, u"2"_s}, {33, u"3"_s}, {34, u"4"_s}}, nullptr, false,
         {{"risultato0", u"2"_s}, {"risultato1", u"1"_s}, {"risultato2", u"4"_s}, {"risultato3", u"3"_s}}, {}},
        {"FORMALDEIDE", 7, {{35, u"1,5"_s}, {36, u"35"_s}}, "ChkF1", false,
         {{"risultato0", u"1,5 g"_s}, {"risultato1", u"35 mg/kg"_s}}, {}},
        {"LACE ALA 2", 9, {{69, u"11"_s}, {70, u"9"_s}}, nullptr, true,
         {{"INTESTA", u"TEST: OF TEARING STRENGTH OF TUBES WING"_s}, {"intesta3", u"WARP TEAR WIRE"_s},
          {"intesta7", u"WEFT TEAR WIRE"_s}, {"r6", u"11"_s}, {"r10", u"9"_s}},
         {}},
        {"LACE PANT 1", 9, {{69, u"11"_s}}, nullptr, false,
         {{"INTESTA", u"TEST: FORZA DI LACERAZIONE DI PROVETTE A PANTALONE"_s},
          {"intesta3", u"LACERAZIONE FILI DI TRAMA"_s}, {"tnorma", u"UNI EN ISO 13937-2 (*)"_s}},
         {"intesta6", "p10", "r10"}},
        {"ABRASIONE ASPETTO", 14, {{88, u"595"_s}, {94, u"3"_s}}, nullptr, false,
         {{"risultato1", u"595"_s}, {"risultato7", u"3"_s}, {"tnorma", u"UNI EN ISO 12947-4:2000 (*)"_s}}, {}},
        {"SOL COL STIRA", 15, {{101, u"150"_s}, {96, u"4"_s}}, nullptr, false,
         {{"risultato0", u"150 °C"_s}, {"risultato6", u"4"_s}}, {"risultato2", "Label80"}},
    };
    for (const CasoModuloA &c : casi) {
        SCOPED_TRACE(c.codice);
        QWidget *w = FormRegistry::instance().create(
            u"FrmGestLavoQS"_s,
            componiArgomenti({{u"numero"_s, u"2600011"_s}, {u"prog"_s, u"5"_s}, {u"test"_s, QString::fromLatin1(c.codice)}}));
        // The cast yields null when the class name creates nothing or another kind of widget, and
        // the assertion then stops before use. The unique_ptr destroys each case's form at the end
        // of its round.
        std::unique_ptr<FrmGestLavoQS> f(qobject_cast<FrmGestLavoQS *>(w));
        ASSERT_TRUE(f);
        // A new recorder for each case, so the last preview found below cannot be one left by an
        // earlier case. It must be set before stampa is called.
        rpt::RecordingSink uscita;
        f->impostaUscita(&uscita);
        // Fatal on purpose: with the wrong tab open, the following steps would fill and print
        // something other than the case describes.
        ASSERT_EQ(f->SSTab1()->currentIndex(), c.tab);
        for (const auto &[i, t] : c.caselle)
            f->txtCampo(i)->setText(t);
        if (c.spunta)
            f->spunta(QString::fromLatin1(c.spunta))->setChecked(true);
        // A tab may have no language box, in which case the accessor gives null and the case's
        // language flag has no effect.
        if (f->chInglese(c.tab))
            f->chInglese(c.tab)->setChecked(c.inglese);
        f->tnote(c.tab)->setPlainText(u"Nota della prova"_s);
        ASSERT_TRUE(f->stampa(c.tab));
        const rpt::Document *d = uscita.last(u"preview"_s);
        ASSERT_TRUE(d);
        // The customer was inserted into the database and never typed on the form, so finding it
        // here shows that the sheet read its row. The note below takes the other route, from the
        // form's text box.
        EXPECT_EQ(rpt::texts(*d, u"Field8"_s), QStringList{u"Tessitura Beta"_s});
        EXPECT_EQ(rpt::texts(*d, u"fnote"_s), QStringList{u"Nota della prova"_s});
        for (const auto &[nome, testo] : c.stampati)
            EXPECT_EQ(rpt::texts(*d, QString::fromLatin1(nome)), QStringList{testo}) << nome;
        for (const char *nome : c.nascosti)
            EXPECT_TRUE(rpt::itemsOf(*d, QString::fromLatin1(nome)).empty()) << nome;
        // The view compares characters; a plain == between two C strings would compare their
        // addresses.
        if (QByteArrayView(c.codice) == "FORMALDEIDE") {
            EXPECT_TRUE(rpt::itemsOf(*d, u"CHSI"_s).at(0)->checked);
            EXPECT_FALSE(rpt::itemsOf(*d, u"CHNO"_s).at(0)->checked);
        }
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

// A TEST_P body runs only for the parameters an instantiation supplies, so this line is what makes
// the test above run.
TZ_INSTANTIATE_DB_TEST(SchedeProvaADb);

} // namespace
