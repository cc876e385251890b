// The result blocks of the pH, colour-fastness, seam-slippage, mass-per-area,
// pilling, abrasion, thread-count, chlorinated-water and free-text sheets:
// each block as it prints in Italian and in English (one golden dump of the
// block per sheet), the eight seam-slippage variants and the fibre lines of
// the colour-fastness sheet as tables of cases, the units, the hidden lines
// and the registration by class name.
#include "lab/schede/actschedaprovatest11.h"
#include "lab/schede/actschedaprovatest12.h"
#include "lab/schede/actschedaprovatest13.h"
#include "lab/schede/actschedaprovatest16.h"
#include "lab/schede/actschedaprovatest17.h"
#include "lab/schede/actschedaprovatest18.h"
#include "lab/schede/actschedaprovatest3.h"
#include "lab/schede/actschedaprovatest6.h"
#include "lab/schede/actschedaprovatest9.h"

#include "core/formregistry.h"
#include "platform/canvas/fonts.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// Gives a sheet the two things it asks the result form for: the norm text and whether to print in
// English. Both are plain fields, so sbStampa can set them before each run.
struct SbModulo : ModuloRisultati {
    QString testoNorma = u"UNI EN ISO 105 E01:2010 (*)"_s;
    bool spunta = false;
    QString norma() const override { return testoNorma; }
    bool inglese() const override { return spunta; }
};

// The frame alone on a sheet's profile: what is not in it is the block.
class SbCornice : public SchedaProva {
public:
    explicit SbCornice(const ProfiloScheda &p) : SchedaProva(p) {}
    // Filling does nothing, so the object holds just the controls that the base class builds from
    // the profile. sbNomiBlocco and the test of the block's bounds look names up in it to tell
    // frame from block.
    void riempi(const ValoriModulo &) override {}
};

// One row, with names and values paired by position, so a new column needs its value at the same
// place. KQ34_TEST holds PROVA for every sheet: the variants tested below are chosen through
// lblTIPO in the form's values, not through this row.
std::unique_ptr<rpt::RowSource> sbRiga()
{
    return rpt::memoryRows({u"KQ34_COD_NUMERO_KQ33"_s, u"KQ34_PROG"_s, u"KQ34_TEST"_s, u"KQ33_COD_NUMERO"_s,
                            u"KQ33_CLIENTEN"_s, u"KQ33_ARTICOLO"_s, u"KQ33_DISEGNO"_s, u"KQ33_VARIANTE"_s,
                            u"KQ33_DISPOVISITA"_s, u"KQ33_PEZZAVISITA"_s, u"KQ33_COMPOSIZIONE"_s},
                           {{DbValue(u"2600007"_s), DbValue(4), DbValue(u"PROVA"_s), DbValue(u"2600007"_s),
                             DbValue(u"Tessitura Alfa"_s), DbValue(u"ART100"_s), DbValue(u"D7"_s), DbValue(u"V2"_s),
                             DbValue(u"2600123"_s), DbValue(u"12"_s), DbValue(u"100% cotone"_s)}});
}

// A fresh sheet of the class, filled and run against the fake result form.
struct SbStampa {
    // Kept alive beside the document because some checks need the sheet itself: sbNomiBlocco
    // compares its controls with the frame, and the free-text test reads the formatting inside its
    // rich-text control.
    std::unique_ptr<SchedaProva> scheda;
    rpt::Document doc;

    QStringList testi(const QString &controllo) const { return rpt::texts(doc, controllo); }
    // Asks for any drawn item, with or without text, so it also answers for the check boxes such
    // as lava5.
    bool stampato(const QString &controllo) const { return !rpt::itemsOf(doc, controllo).empty(); }
    // A control that was not printed gives a marker instead of an empty string, so a comparison
    // with an expected text shows in its message that the line was absent. Several texts of one
    // control are joined with a bar. Checks that accept both an absent and an empty line use testi
    // and join the list themselves.
    QString testo(const QString &controllo) const
    {
        const QStringList t = testi(controllo);
        return t.isEmpty() ? u"<non stampato>"_s : t.join(u'|');
    }
    // Gives the top of the control's first item, or -1 when nothing was printed. Two missing
    // controls therefore compare as equal, so a comparison of tops says something only for
    // controls known to print.
    int top(const QString &controllo) const
    {
        const auto items = rpt::itemsOf(doc, controllo);
        return items.empty() ? -1 : items.front()->box.top;
    }
};

// Builds a new sheet on each call, so no value or hidden line carries over between cases. The
// steps follow the life of a sheet: create it by class name, attach the form, fill the values, set
// notes and print time, run it on the single row, then take the document.
SbStampa sbStampa(const QString &classe, const ValoriModulo &v, bool inglese,
                  const QString &norma = u"UNI EN ISO 105 E01:2010 (*)"_s)
{
    // Static because the sheet receives this object's address and outlives the call inside the
    // returned SbStampa. Every sheet shares the one object, so it shows the language and norm of
    // the latest call; documents made earlier are already finished and do not change.
    static SbModulo modulo;
    modulo.spunta = inglese;
    modulo.testoNorma = norma;
    SbStampa s;
    std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(classe);
    s.scheda.reset(dynamic_cast<SchedaProva *>(r.release()));
    if (!s.scheda) {
        // The function has to return a value, so a missing class is recorded as a failure and an
        // SbStampa without a sheet goes back.
        ADD_FAILURE() << "no sheet " << classe.toStdString();
        return s;
    }
    // The sheet's clock and the print time set below are the same fixed moment, so nothing printed
    // depends on the day the test runs.
    s.scheda->env.now = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)); };
    s.scheda->setModulo(&modulo);
    // Form and values must be in place before run, which is the step that produces the document.
    s.scheda->riempi(v);
    s.scheda->impostaNote(u"Nota di prova"_s);
    s.scheda->impostaStampatoIl(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
    const rpt::RunResult res = s.scheda->run(sbRiga());
    EXPECT_TRUE(res.ok) << res.error.toStdString();
    s.doc = s.scheda->document();
    return s;
}

// The names of the block's controls: the detail's controls that the bare
// frame lacks, with the title and the norm line the block may write.
QSet<QString> sbNomiBlocco(const SchedaProva &scheda)
{
    // A bare frame on the same profile has every control the sheet gets from its base. Whatever
    // else stands in the Detail section was added by the sheet's own class, so a new control joins
    // the golden dump without being listed here.
    SbCornice cornice(scheda.profilo());
    QSet<QString> nomi;
    for (const auto &c : scheda.sectionNamed(u"Detail"_s).controls())
        if (!cornice.control(c->name()))
            nomi.insert(c->name().toLower());
    nomi.insert(scheda.profilo().nomeTitolo.toLower());
    nomi.insert(u"tnorma"_s);
    return nomi;
}

// The dump lines of the block.
QString sbDumpBlocco(const SbStampa &s)
{
    const QSet<QString> blocco = sbNomiBlocco(*s.scheda);
    // Positions from the detail's corner (the frame's first rule stands at
    // 71, 0), so that the block does not move with the frame's margins.
    const auto regola = rpt::itemsOf(s.doc, u"Line1"_s);
    // The offset is what the margins add. If Line1 printed at 638, 100, dx would be 567 and dy
    // 100, and an item at 1067, 400 would be dumped as 500, 300. With no Line1 in the document the
    // positions stay as they are.
    const int dx = regola.empty() ? 0 : regola.front()->box.left - 71;
    const int dy = regola.empty() ? 0 : regola.front()->box.top;
    // Splits a dump line into the kind of item with its indent, the left position, the top
    // position and the rest. Only the two numbers are rewritten; size, font and text pass through
    // untouched.
    static const QRegularExpression posizione(u"^(  \\w+ )(-?\\d+),(-?\\d+)( .*)$"_s);
    QString out;
    for (const QString &riga : rpt::dump(s.doc).split(u'\n')) {
        // The control's name closes the line, so the last match is taken: a printed text that
        // happens to contain the same characters comes earlier and is not mistaken for it.
        const qsizetype i = riga.lastIndexOf(u"[Detail."_s);
        if (i < 0 || !riga.endsWith(u']'))
            continue;
        // The opening mark is 8 characters long, and the length leaves out the closing bracket as
        // well. For a line that is just [Detail.r1], i is 0 and the size 11, so 2 characters from
        // position 8 give r1.
        const QString nome = riga.mid(i + 8, riga.size() - i - 9);
        if (!blocco.contains(nome.toLower()))
            continue;
        const QRegularExpressionMatch m = posizione.match(riga);
        // A line of the block without a position in the expected form is kept as it is, so it
        // still counts in the golden comparison.
        if (!m.hasMatch()) {
            out += riga + u'\n';
            continue;
        }
        out += m.captured(1) + QString::number(m.captured(2).toInt() - dx) + u',' +
               QString::number(m.captured(3).toInt() - dy) + m.captured(4) + u'\n';
    }
    return out;
}

// Every text of the block fits its box whole: on one line, or on as many as
// the box is tall (255 twips a line).
void sbControllaMisure(const SbStampa &s, const char *lingua)
{
    const QSet<QString> blocco = sbNomiBlocco(*s.scheda);
    for (const draw::Page &pagina : s.doc.pages)
        for (const draw::Item &it : pagina.items) {
            if (it.kind != draw::Item::Kind::Text || !blocco.contains(it.control.toLower()))
                continue;
            // Whole lines only, and at least one: a box 284 high counts as one line, 510 as two,
            // and one of 200, which divides to zero, is raised to one.
            const int righe = std::max(1, it.box.height / 255);
            // The text's full width is compared with the box width times its lines. A caption of
            // 3000 twips in a box 1600 wide passes if the box is two lines tall, since 3200 are
            // available, and fails if it is one line tall.
            EXPECT_LE(draw::textWidth(it.font, it.text), double(it.box.width) * righe)
                << s.scheda->profilo().classe.toStdString() << " " << lingua << " " << it.control.toStdString()
                << " " << it.text.toStdString();
        }
}

// Prints the same values in both languages and compares the two dumps, under their headings, with
// a single golden file. The width check runs on each language separately because a caption that
// fits in Italian can be too long in English.
void sbGolden(const QString &classe, const ValoriModulo &v, const QString &file)
{
    const SbStampa it = sbStampa(classe, v, false);
    const SbStampa en = sbStampa(classe, v, true);
    sbControllaMisure(it, "it");
    sbControllaMisure(en, "en");
    const QString testo = u"-- Italiano\n"_s + sbDumpBlocco(it) + u"-- English\n"_s + sbDumpBlocco(en);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, file), testo));
}

// Fills only the numbered boxes; texts, ticked boxes and the tab keep their defaults until the
// caller sets them. If a number is listed twice, the later text wins.
ValoriModulo sbCaselle(std::initializer_list<std::pair<int, QString>> caselle)
{
    ValoriModulo v;
    for (const auto &[i, t] : caselle)
        v.txtCampo[i] = t;
    return v;
}

class SchedeProvaB : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Each test creates its sheets by class name, so
    // without this registration sbStampa would find none of them.
    static void SetUpTestSuite() { registraSchedeProvaB(); }
};

TEST_F(SchedeProvaB, EveryClassNameGivesItsSheet)
{
    for (const QString &classe : {u"actSchedaProvaTEST3"_s, u"actSchedaProvaTEST6"_s, u"actSchedaProvaTEST9"_s,
                                  u"actSchedaProvaTEST11"_s, u"actSchedaProvaTEST12"_s, u"actSchedaProvaTEST13"_s,
                                  u"actSchedaProvaTEST16"_s, u"actSchedaProvaTEST17"_s, u"actSchedaProvaTEST18"_s}) {
        std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(classe);
        auto *s = dynamic_cast<SchedaProva *>(r.get());
        ASSERT_NE(s, nullptr) << classe.toStdString();
        // Comparing the profile's own class name catches a name registered for the wrong sheet,
        // which the cast above would let through because every sheet is a SchedaProva.
        EXPECT_EQ(s->profilo().classe, classe);
    }
}

// Every control of a block, hidden ones too, stands between the norm line
// and the rule of the notes and inside the frame's width: a block that runs
// into the notes or past the frame prints over them.
TEST_F(SchedeProvaB, EveryBlockStaysBetweenTheNormLineAndTheNotes)
{
    for (const QString &classe : {u"actSchedaProvaTEST3"_s, u"actSchedaProvaTEST6"_s, u"actSchedaProvaTEST9"_s,
                                  u"actSchedaProvaTEST11"_s, u"actSchedaProvaTEST12"_s, u"actSchedaProvaTEST13"_s,
                                  u"actSchedaProvaTEST16"_s, u"actSchedaProvaTEST17"_s, u"actSchedaProvaTEST18"_s}) {
        SCOPED_TRACE(classe.toStdString());
        std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(classe);
        auto *s = dynamic_cast<SchedaProva *>(r.get());
        ASSERT_NE(s, nullptr);
        const ProfiloScheda &p = s->profilo();
        SbCornice cornice(p);
        // The rectangles are read from the layout without running the report. That is how controls
        // which would be hidden in print are measured too.
        const rpt::Section *det = s->section(u"Detail"_s);
        ASSERT_NE(det, nullptr);
        // The upper limit depends on what the frame prints above the block. With a norm line it is
        // 284 below topNorma. Without one it is 340 below topTitolo if the profile has a title, or
        // topTitolo itself if the title is empty; a topTitolo of 2000 thus gives 2340 or 2000.
        const rpt::Tw sopra = p.norma == FonteNorma::Nessuna ? p.topTitolo + (p.titolo.isEmpty() ? 0 : 340)
                                                               : p.topNorma + 284;
        for (const auto &c : det->controls()) {
            if (cornice.control(c->name()))
                continue;
            EXPECT_GE(c->rect.left, 0) << c->name().toStdString();
            EXPECT_LE(c->rect.right(), 11055) << c->name().toStdString();
            EXPECT_GE(c->rect.top, sopra) << c->name().toStdString();
            // A block may touch the rule of the notes but not cross it: a bottom edge equal to
            // topNote passes.
            EXPECT_LE(c->rect.bottom(), p.topNote) << c->name().toStdString();
        }
    }
}

// ---- pH, mass per area ----------------------------------------------------

// Both series: the distilled water on the left, the potassium chloride
// solution on the right, each value on the line of its caption.
TEST_F(SchedeProvaB, PhPrintsBothSeriesSideBySide)
{
    // Boxes 9 to 12 belong to the distilled water and 13 to 16 to the potassium chloride solution,
    // each in the order temperature, first reading, second reading, mean. No two values are equal,
    // so a swap between the series or between rows shows up.
    const ValoriModulo v = sbCaselle({{9, u"21"_s}, {10, u"6,8"_s}, {11, u"7,0"_s}, {12, u"6,9"_s},
                                      {13, u"22"_s}, {14, u"5,1"_s}, {15, u"5,2"_s}, {16, u"5,15"_s}});
    sbGolden(u"actSchedaProvaTEST3"_s, v, u"schedaprova_test3.txt"_s);
    const SbStampa s = sbStampa(u"actSchedaProvaTEST3"_s, v, false);
    EXPECT_EQ(s.testo(u"Label82"_s), u"Prova 1"_s);
    // Each case is one printed row: the caption's control, the value control of either series and
    // the two expected texts. Only the temperature row gets a unit added, 21 becoming 21°C; the pH
    // readings print as typed.
    const struct {
        const char16_t *riga, *acqua, *kcl;
        const char *atteso, *attesoKcl;
    } casi[] = {
        {u"Label81", u"risultato0", u"risultato4", "21°C", "22°C"},
        {u"Label79", u"risultato1", u"risultato5", "6,8", "5,1"},
        {u"Label80", u"risultato2", u"risultato6", "7,0", "5,2"},
        {u"Field18", u"risultato3", u"risultato7", "6,9", "5,15"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.riga).toStdString());
        EXPECT_EQ(s.testo(QString::fromUtf16(c.acqua)), QString::fromUtf8(c.atteso));
        EXPECT_EQ(s.testo(QString::fromUtf16(c.kcl)), QString::fromUtf8(c.attesoKcl));
        // Compares the right-hand value with its caption, since that series has no captions of its
        // own on the row and would be misread if it slipped.
        EXPECT_EQ(s.top(QString::fromUtf16(c.kcl)), s.top(QString::fromUtf16(c.riga)));
    }
}

TEST_F(SchedeProvaB, EmptyBoxesStillCarryTheirUnit)
{
    // With nothing typed, what prints is exactly what the sheet adds. The temperature unit follows
    // the number directly, while gr/m² and mg/l bring their own leading blank, so 20 becomes 20
    // mg/l. A control left out would give the marker from testo and fail.
    const ValoriModulo vuoto;
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST3"_s, vuoto, false).testo(u"risultato0"_s), u"°C"_s);
    const SbStampa massa = sbStampa(u"actSchedaProvaTEST11"_s, vuoto, true);
    for (const QString &c : {u"risultato1"_s, u"risultato2"_s, u"risultato3"_s, u"risultato4"_s})
        EXPECT_EQ(massa.testo(c), u" gr/m²"_s) << c.toStdString();
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST17"_s, vuoto, false).testo(u"risultato1"_s), u" mg/l"_s);
}

TEST_F(SchedeProvaB, MassPerAreaInBothLanguages)
{
    // The box numbers do not follow the printed order in a regular way, and the four values
    // differ, so the golden file fixes which box reaches which line.
    sbGolden(u"actSchedaProvaTEST11"_s, sbCaselle({{74, u"152"_s}, {72, u"150,5"_s}, {68, u"151"_s}, {65, u"151,2"_s}}),
             u"schedaprova_test11.txt"_s);
    // Each row's caption in English, the mean's included.
    const SbStampa inglese = sbStampa(u"actSchedaProvaTEST11"_s, ValoriModulo{}, true);
    const struct {
        const char16_t *nome, *atteso;
    } casi[] = {
        {u"Field12", u"MASS PER UNIT AREA"}, {u"Label82", u"Test 1"}, {u"Label79", u"Test 2"},
        {u"Label80", u"Test 3"},             {u"Field18", u"AVERAGE"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(inglese.testo(QString::fromUtf16(c.nome)), QString::fromUtf16(c.atteso));
}

// ---- pilling, abrasion, threads, chlorinated water --------------------------

TEST_F(SchedeProvaB, PillingKeepsTheAbradantCaptionAndTheUnitsInEnglish)
{
    // Boxes 73 to 82 without 74, which belongs to the mass sheet. Box 81 is free text and prints
    // in risultato8.
    const ValoriModulo v = sbCaselle({{73, u"5"_s}, {75, u"4-5"_s}, {76, u"4"_s}, {77, u"3-4"_s}, {78, u"3"_s},
                                      {79, u"3"_s}, {80, u"3"_s}, {81, u"Tessuto contro se stesso"_s},
                                      {82, u"415"_s}});
    sbGolden(u"actSchedaProvaTEST12"_s, v, u"schedaprova_test12.txt"_s);
    const SbStampa en = sbStampa(u"actSchedaProvaTEST12"_s, v, true);
    EXPECT_EQ(en.testo(u"lblCarico"_s), u"Load applied:"_s);
    // Only the caption of the load changes with the language here. The abradant caption, the units
    // and the apparatus name are expected in Italian on the English sheet as well, so translating
    // one of them in the sheet breaks this test and the golden file.
    EXPECT_EQ(en.testo(u"lblAbradente"_s), u"Abradente usato:"_s);
    EXPECT_EQ(en.testo(u"risultato8"_s), u"Tessuto contro se stesso"_s);
    EXPECT_EQ(en.testo(u"unita_risultato1"_s), u"grado"_s);
    EXPECT_EQ(en.testo(u"unita_risultato7"_s), u"n."_s);
    EXPECT_EQ(en.testo(u"unita_risultato9"_s), u"g."_s);
    EXPECT_EQ(en.testo(u"Field13"_s), u"ABRASIOMETRO MARTINDALE"_s);
    // sbStampa passes the norm of the colour-fastness sheets, yet a different one is expected:
    // this sheet prints a norm of its own and does not take the form's.
    EXPECT_EQ(en.testo(u"tnorma"_s), u"UNI EN ISO 12945-2:2002 (*)"_s);
}

TEST_F(SchedeProvaB, AbrasionPrintsTheAverageAsTyped)
{
    // The three results average 22000, since 21000, 23000 and 22000 add up to 66000, but box 86 is
    // given 99. Finding 99 in risultato4 proves that the sheet prints the typed average and does
    // not work it out.
    const ValoriModulo v = sbCaselle({{83, u"21000"_s}, {84, u"23000"_s}, {85, u"22000"_s}, {86, u"99"_s},
                                      {87, u"9"_s}});
    sbGolden(u"actSchedaProvaTEST13"_s, v, u"schedaprova_test13.txt"_s);
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST13"_s, v, false).testo(u"risultato4"_s), u"99"_s);
}

TEST_F(SchedeProvaB, ThreadsHaveNoNormLine)
{
    ValoriModulo v = sbCaselle({{110, u"5"_s}});
    // Boxes 104 to 109 get 44 to 49, and boxes 111 to 116 below get 31,5 to 36,5. Every box has a
    // different text, so the 36,5 expected in risultato12 can only be box 116.
    for (int i = 104; i <= 109; ++i)
        v.txtCampo[i] = QString::number(i - 60);
    for (int i = 111; i <= 116; ++i)
        v.txtCampo[i] = QString::number(i - 80) + u",5"_s;
    sbGolden(u"actSchedaProvaTEST16"_s, v, u"schedaprova_test16.txt"_s);
    // The norm passed here is a text that the sheet has no other reason to print. It is searched
    // in the whole document and not just in tnorma, so it would be found under any control's name.
    const SbStampa s = sbStampa(u"actSchedaProvaTEST16"_s, v, true, u"NORMA DEL MODULO"_s);
    EXPECT_FALSE(rpt::texts(s.doc).join(u'|').contains(u"NORMA DEL MODULO"_s));
    EXPECT_EQ(s.testo(u"risultato12"_s), u"36,5"_s);
}

TEST_F(SchedeProvaB, ChlorinatedWaterSelfStainingWordIsItalianInBothLanguages)
{
    ValoriModulo v = sbCaselle({{118, u"20"_s}, {117, u"4/5"_s}});
    // A ticked box is present in the set by name and an unticked one is simply absent, which is
    // why the default ValoriModulo below gives NO.
    v.spuntati.insert(u"chautoindu2"_s);
    sbGolden(u"actSchedaProvaTEST17"_s, v, u"schedaprova_test17.txt"_s);
    for (bool inglese : {false, true}) {
        EXPECT_EQ(sbStampa(u"actSchedaProvaTEST17"_s, v, inglese).testo(u"risultato3"_s), u"SI"_s);
        EXPECT_EQ(sbStampa(u"actSchedaProvaTEST17"_s, ValoriModulo{}, inglese).testo(u"risultato3"_s), u"NO"_s);
    }
}

// ---- free text ------------------------------------------------------------

TEST_F(SchedeProvaB, FreeTextPrintsTheRichTextAndStaysItalian)
{
    ValoriModulo v;
    // A raw string, so the backslashes reach the sheet as RTF control words. The bold group covers
    // just the word conforme, and the paragraph mark puts Seconda riga on a line of its own; the
    // checks below look at both effects.
    v.testi[u"rt1"_s] = uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Esito: {\b conforme}\par Seconda riga\par})"_s;
    for (bool inglese : {false, true}) {
        const SbStampa s = sbStampa(u"actSchedaProvaTEST18"_s, v, inglese);
        const QString testo = s.testi(u"rt1"_s).join(QString());
        EXPECT_TRUE(testo.contains(u"conforme"_s)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(u"Seconda riga"_s)) << testo.toStdString();
        // Finding rtf in the output would mean that the markup had been printed as text instead of
        // being read.
        EXPECT_FALSE(testo.contains(u"rtf"_s)) << testo.toStdString();
        // The list must have an entry before front is called on it. The caption is then expected
        // in Italian in both passes of the loop.
        ASSERT_FALSE(s.testi(u"Label74"_s).isEmpty());
        EXPECT_EQ(s.testi(u"Label74"_s).front(), u"Cliente:"_s);
        EXPECT_EQ(s.testi(u"ldis1"_s).front(),
                  u"I risultati delle prove riportate si riferiscono esclusivamente al campione esaminato"_s);
    }
    // The formatting reaches the sheet's box.
    const SbStampa s = sbStampa(u"actSchedaProvaTEST18"_s, v, false);
    // The strings taken from the document say nothing about weight, so the bold run is checked in
    // the text document held by the sheet's own control.
    const QTextDocument &doc = s.scheda->get<rpt::RichText>(u"rt1"_s).document();
    const QTextCursor trovato = doc.find(u"conforme"_s);
    ASSERT_FALSE(trovato.isNull());
    // A successful find leaves the cursor at the end of the match, and charFormat describes the
    // character just before it, here the last letter of conforme. The check on Esito shows that
    // the bold did not spread to the text in front.
    EXPECT_EQ(trovato.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(doc.find(u"Esito"_s).charFormat().fontWeight(), QFont::Bold);
    // Text without any RTF header must be accepted as well and print as it stands.
    ValoriModulo semplice;
    semplice.testi[u"rt1"_s] = u"Solo testo"_s;
    EXPECT_TRUE(sbStampa(u"actSchedaProvaTEST18"_s, semplice, false).testo(u"rt1"_s).contains(u"Solo testo"_s));
}

// ---- seam slippage and tensile strength -------------------------------------

ValoriModulo sbTest9(const QString &codice, const QString &senso0, const QString &senso1)
{
    // Each box holds its own number with a v in front, so an expected value such as v51 says
    // directly which box feeds the control. The link is not in sequence: r6 reads box 38, r9 box
    // 51 and r9b box 50, which makes it easy to break when the sheet is edited.
    ValoriModulo v;
    for (int i = 37; i <= 53; ++i)
        v.txtCampo[i] = u"v%1"_s.arg(i);
    // The test code selects the variant, while the two lists give the direction printed over each
    // group of results.
    v.testi[u"lblTIPO"_s] = codice;
    v.testi[u"cmbSenso0"_s] = senso0;
    v.testi[u"cmbSenso1"_s] = senso1;
    return v;
}

// The first four fields are the input and the rest is what must print. A null pointer means that
// the line is not printed, whereas an empty string means that no text is expected on it; the two
// are checked in different ways.
struct SbCasoTest9 {
    const char *codice;
    bool inglese;
    const char *senso0;
    const char *senso1;
    const char *titolo;
    const char *p1;       // nullptr: the row is not printed
    const char *r2;
    const char *colonna1;
    const char *colonna2; // nullptr: one value column
    const char *direzione1;
    const char *direzione2; // nullptr: no second direction
};

// The English direction depends on the test code as well as on the Italian choice: SENSO
// ORDITO/TRAMA gives WARP for SCORR CUCI AP 1 but WARP/WEFT for SCORR CUCI AP 2. A new code
// therefore needs its own cases in both languages.
const SbCasoTest9 kSbCasiTest9[] = {
    {"SCORR CUCI AP 1", false, "SENSO TRAMA/ORDITO", "", "TEST: SCORRIMENTO CUCITURE - APERTURA FISSA",
     "Apertura fissa (mm)", "100", "Forza di apertura della cucitura (N)", "Valore di rottura della cucitura (N)",
     "SENSO TRAMA/ORDITO", nullptr},
    {"SCORR CUCI AP 1", true, "SENSO TRAMA/ORDITO", "", "SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM",
     "Fixed aperture (mm)", "100", "Opening force of the seam (N)", "Value of the seam rupture (N)", "WEFT", nullptr},
    {"SCORR CUCI AP 1", true, "SENSO ORDITO/TRAMA", "", "SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM",
     "Fixed aperture (mm)", "100", "Opening force of the seam (N)", "Value of the seam rupture (N)", "WARP", nullptr},
    // A list left empty: an empty line in Italian, the other word in English.
    {"SCORR CUCI AP 1", false, "", "", "TEST: SCORRIMENTO CUCITURE - APERTURA FISSA", "Apertura fissa (mm)", "100",
     "Forza di apertura della cucitura (N)", "Valore di rottura della cucitura (N)", "", nullptr},
    {"SCORR CUCI AP 1", true, "", "", "SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM", "Fixed aperture (mm)",
     "100", "Opening force of the seam (N)", "Value of the seam rupture (N)", "WEFT", nullptr},
    {"SCORR CUCI AP 2", true, "SENSO ORDITO/TRAMA", "SENSO TRAMA/ORDITO",
     "SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM", "Fixed aperture (mm)", "100",
     "Opening force of the seam (N)", "Value of the seam rupture (N)", "WARP/WEFT", "WEFT/WARP"},
    {"TRAZ FORZA ALL 1", true, "Senso Trama", "", "TEST - MAXIMUM STRENGTH and STRETCHING", nullptr, "200",
     "POWER (N)", "ELONGATION %", "WARP", nullptr},
    {"TRAZ FORZA ALL 1", true, "Senso Ordito", "", "TEST - MAXIMUM STRENGTH and STRETCHING", nullptr, "200",
     "POWER (N)", "ELONGATION %", "WEFT", nullptr},
    {"TRAZ FORZA ALL 2", false, "Senso Ordito", "Senso Trama", "TEST: TRAZIONE - FORZA MASSIMA e ALLUNGAMENTO",
     nullptr, "200", "FORZA (N)", "ALLUNGAMENTO %", "Senso Ordito", "Senso Trama"},
    // Both lists are read without their outer blanks: one text, one word
    // in either block.
    {"TRAZ FORZA ALL 2", true, " Senso Trama ", " Senso Trama ", "TEST - MAXIMUM STRENGTH and STRETCHING", nullptr,
     "200", "POWER (N)", "ELONGATION %", "WARP", "WARP"},
    // Only blanks go: a tab before the words stays, so the words differ.
    {"TRAZ FORZA ALL 1", true, "\tSenso Trama", "", "TEST - MAXIMUM STRENGTH and STRETCHING", nullptr, "200",
     "POWER (N)", "ELONGATION %", "WEFT", nullptr},
    {"TRAZ FORZA GRAB 1", false, "SENSO TRAMA", "", "TEST: TRAZIONE - FORZA MASSIMA GRAB", nullptr, "100",
     "FORZA (N)", "ALLUNGAMENTO %", "SENSO TRAMA", nullptr},
    {"TRAZ FORZA GRAB 2", true, "SENSO TRAMA", "SENSO CATENA", "MAXIMUM STRENGHT AND STRETCHING GRAB", nullptr,
     "100", "POWER (N)", "ELONGATION %", "WARP", "WEFT"},
    {"TRAZ FORZA GRAB 2", true, "SENSO CATENA", "SENSO TRAMA", "MAXIMUM STRENGHT AND STRETCHING GRAB", nullptr,
     "100", "POWER (N)", "ELONGATION %", "WEFT", "WARP"},
    {"SCORR CUCI CAR 1", true, "SENSO ORDITO/TRAMA", "", "SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED LOAD",
     "Strenght (N)", "200", "seam opening (mm)", nullptr, "WEFT/WARP", nullptr},
    {"SCORR CUCI CAR 2", true, "SENSO TRAMA/ORDITO", "SENSO ORDITO/TRAMA",
     "SLIPPAGE RESISTANCE OF YEARNS AT SEAM - FIXED LOAD", "Strenght (N)", "200", "seam opening (mm)", nullptr,
     "WARP/WEFT", "WEFT/WARP"},
    {"SCORR CUCI CAR 2", false, "SENSO TRAMA/ORDITO", "SENSO ORDITO/TRAMA",
     "TEST: SCORRIMENTO CUCITURE - CARICO FISSO", "Forza carico (N)", "200", "Apertura della cucitura (mm)",
     nullptr, "SENSO TRAMA/ORDITO", "SENSO ORDITO/TRAMA"},
};

// The tables hold UTF-8 literals with accented letters and signs such as m² or ’, so they must be
// decoded as UTF-8 for the comparison to hold.
QString sbQ(const char *s)
{
    return QString::fromUtf8(s);
}

TEST_F(SchedeProvaB, SeamSlippageVariantsByTestCode)
{
    // Every case fills the same boxes, 37 to 53, whatever the code. A line that must be absent is
    // thus absent because of the code and not because its box was empty.
    for (const SbCasoTest9 &c : kSbCasiTest9) {
        SCOPED_TRACE(std::string(c.codice) + (c.inglese ? " English" : " Italian") + " " + c.senso0);
        const SbStampa s = sbStampa(u"actSchedaProvaTEST9"_s, sbTest9(sbQ(c.codice), sbQ(c.senso0), sbQ(c.senso1)),
                                    c.inglese);
        EXPECT_EQ(s.testo(u"INTESTA"_s), sbQ(c.titolo));
        if (c.p1) {
            EXPECT_EQ(s.testo(u"p1"_s), sbQ(c.p1));
            EXPECT_EQ(s.testo(u"r1"_s), u"v37"_s);
        } else {
            EXPECT_FALSE(s.stampato(u"p1"_s));
            EXPECT_FALSE(s.stampato(u"r1"_s));
        }
        EXPECT_EQ(s.testo(u"p2"_s), c.inglese ? u"Test lenght (mm)"_s : u"Lunghezza di prova (mm)"_s);
        EXPECT_EQ(s.testo(u"p3"_s), c.inglese ? u"Test speed (mm/min)"_s : u"Velocità di prova (mm/min)"_s);
        EXPECT_EQ(s.testo(u"p4"_s), c.inglese ? u"nr.tests"_s : u"n.prove"_s);
        // The length, the speed and the number of tests are constants of the sheet: every typed
        // box starts with v, so 100 or 200, 50 and 3 cannot come from the form. Only the length
        // changes with the code.
        EXPECT_EQ(s.testo(u"r2"_s), sbQ(c.r2));
        EXPECT_EQ(s.testo(u"r3"_s), u"50"_s);
        EXPECT_EQ(s.testo(u"r4"_s), u"3"_s);
        EXPECT_EQ(s.testo(u"intesta2"_s), u"1 senso"_s);
        // Joined from testi because one case expects an empty direction, for which testo would
        // return its marker if no item was printed.
        EXPECT_EQ(s.testi(u"intesta3"_s).join(u'|'), sbQ(c.direzione1));
        EXPECT_EQ(s.testo(u"intesta4"_s), sbQ(c.colonna1));
        EXPECT_EQ(s.testo(u"p6"_s), c.inglese ? u"Test 1"_s : u"Prova1:"_s);
        EXPECT_EQ(s.testo(u"p9"_s), c.inglese ? u"Average"_s : u"Media:"_s);
        EXPECT_EQ(s.testo(u"r6"_s), u"v38"_s);
        EXPECT_EQ(s.testo(u"r9"_s), u"v51"_s);
        if (c.colonna2) {
            EXPECT_EQ(s.testo(u"intesta5"_s), sbQ(c.colonna2));
            EXPECT_EQ(s.testo(u"r6b"_s), u"v39"_s);
            EXPECT_EQ(s.testo(u"r9b"_s), u"v50"_s);
        } else {
            // Variants with a single value column must drop the second heading together with its
            // three results and their average, although boxes 39 and 50 are filled.
            EXPECT_FALSE(s.stampato(u"intesta5"_s));
            for (const QString &f : {u"r6b"_s, u"r7b"_s, u"r8b"_s, u"r9b"_s})
                EXPECT_FALSE(s.stampato(f)) << f.toStdString();
        }
        if (c.direzione2) {
            // This heading stays Italian in the English sheet, like 1 senso above, while the
            // captions of the tests change.
            EXPECT_EQ(s.testo(u"intesta6"_s), u"2 senso"_s);
            EXPECT_EQ(s.testo(u"intesta7"_s), sbQ(c.direzione2));
            // The second direction repeats the column headings of the first, so the table of cases
            // has no separate fields for them.
            EXPECT_EQ(s.testo(u"intesta8"_s), sbQ(c.colonna1));
            EXPECT_EQ(s.testo(u"p10"_s), c.inglese ? u"Test 1"_s : u"Prova1:"_s);
            // The second group reads boxes 49 and 48 for its first test, and 53 and 52 for its
            // average.
            EXPECT_EQ(s.testo(u"r10"_s), u"v49"_s);
            EXPECT_EQ(s.testo(u"r13"_s), u"v53"_s);
            if (c.colonna2) {
                EXPECT_EQ(s.testo(u"intesta9"_s), sbQ(c.colonna2));
                EXPECT_EQ(s.testo(u"r10b"_s), u"v48"_s);
                EXPECT_EQ(s.testo(u"r13b"_s), u"v52"_s);
            } else {
                EXPECT_FALSE(s.stampato(u"intesta9"_s));
                EXPECT_FALSE(s.stampato(u"r13b"_s));
            }
        } else {
            // The second direction goes whole, even with its boxes typed.
            for (const QString &f : {u"intesta6"_s, u"intesta7"_s, u"intesta8"_s, u"intesta9"_s, u"p10"_s, u"p13"_s,
                                     u"r10"_s, u"r13"_s, u"r10b"_s, u"r13b"_s})
                EXPECT_FALSE(s.stampato(f)) << f.toStdString();
        }
    }
}

TEST_F(SchedeProvaB, SeamSlippageTwoDirectionsInBothLanguages)
{
    sbGolden(u"actSchedaProvaTEST9"_s, sbTest9(u"SCORR CUCI AP 2"_s, u"SENSO ORDITO/TRAMA"_s, u"SENSO TRAMA/ORDITO"_s),
             u"schedaprova_test9.txt"_s);
}

TEST_F(SchedeProvaB, SeamSlippageCodeMatchedExactlyOrNotAtAll)
{
    // Three ways to miss: other letter case, a trailing blank and no code at all. The direction
    // lists lose their outer blanks before they are compared, but the code does not.
    for (const QString &codice : {u"scorr cuci ap 1"_s, u"SCORR CUCI AP 1 "_s, QString()}) {
        SCOPED_TRACE(codice.toStdString());
        const SbStampa s = sbStampa(u"actSchedaProvaTEST9"_s, sbTest9(codice, u"SENSO ORDITO/TRAMA"_s, QString()),
                                    true);
        // The joined list is empty both when the control is missing and when it prints an empty
        // text, and either counts as a blank title here.
        EXPECT_TRUE(s.testi(u"INTESTA"_s).join(QString()).isEmpty());
        EXPECT_TRUE(s.testi(u"r6"_s).join(QString()).isEmpty());
        EXPECT_TRUE(s.testi(u"intesta3"_s).join(QString()).isEmpty());
        // Both directions stay, with the sheet's own English captions.
        EXPECT_EQ(s.testo(u"intesta6"_s), u"2 senso"_s);
        EXPECT_EQ(s.testo(u"p10"_s), u"Test 1"_s);
        EXPECT_EQ(s.testo(u"p2"_s), u"Test lenght (mm)"_s);
    }
}

// ---- colour fastness, multifibre staining -----------------------------------

ValoriModulo sbAcquaSudore(const QString &titolo)
{
    // Box 55 is the colour change, 56 silk, 57 wool, 58 acrylic and 59 polyester, while 63 holds
    // the name of the eighth fibre and 64 its value. Box 64 is what risultato9 prints.
    ValoriModulo v = sbCaselle({{55, u"4/5"_s}, {56, u"4"_s}, {57, u"4-5"_s}, {58, u"4"_s}, {59, u"3-4"_s},
                                {60, u"3"_s}, {61, u"4"_s}, {62, u"5"_s}, {63, u"VISCOSA"_s}, {64, u"4"_s}});
    v.tab = 10;
    // On this tab lblTIPO carries the title itself, which the Italian sheet prints unchanged. On
    // the washing tab the same key carries a short code, and the sheet supplies the title.
    v.testi[u"lblTIPO"_s] = titolo;
    return v;
}

ValoriModulo sbLavaggio(const QString &tipo)
{
    // The fibre boxes run downwards here: 30 prints in risultato0, 29 is wool and 24 prints in
    // risultato7. Box 54 is the washing temperature and 67 the free fibre's name. Boxes 66 and 71
    // are left out on purpose for the tests that expect no silk and no free fibre.
    ValoriModulo v = sbCaselle({{30, u"4"_s}, {29, u"4-5"_s}, {28, u"4"_s}, {27, u"3"_s}, {26, u"3-4"_s},
                                {25, u"4"_s}, {24, u"5"_s}, {54, u"40"_s}, {67, u"VISCOSA"_s}});
    v.tab = 5;
    v.testi[u"lblTIPO"_s] = tipo;
    // The form lays the water test out with wool on the silk row.
    v.lanaSuRigaSeta = tipo == u"SOL ACQUA"_s;
    return v;
}

TEST_F(SchedeProvaB, WaterAndPerspirationTabInBothLanguages)
{
    ValoriModulo v = sbAcquaSudore(u"SOLIDITA’ DEL COLORE AL SUDORE ACIDO"_s);
    // The self-staining box has a different name on each tab: chkautoindu here, autoindu on the
    // washing tab.
    v.spuntati.insert(u"chkautoindu"_s);
    sbGolden(u"actSchedaProvaTEST6"_s, v, u"schedaprova_test6_acquasudore.txt"_s);
}

TEST_F(SchedeProvaB, WashingTabLaunderingInBothLanguages)
{
    ValoriModulo v = sbLavaggio(u"SOL LAV DOMESTICO"_s);
    // These are names of the form's check boxes. The sheet has controls with similar names that
    // mean something else: its own lava1 is the caption of the washing temperature.
    v.spuntati.insert(u"lava1"_s);
    v.spuntati.insert(u"autoindu"_s);
    sbGolden(u"actSchedaProvaTEST6"_s, v, u"schedaprova_test6_lavaggio.txt"_s);
}

TEST_F(SchedeProvaB, WaterAndPerspirationTitleAndSelfStaining)
{
    struct Caso {
        const char *titolo;
        bool spunta;
        bool inglese;
        const char *titoloAtteso;
        const char *parola;
    };
    // In English the title is recognised despite its trailing blank, while the Italian sheet keeps
    // that blank. The last title matches none of the known ones and prints as typed even in
    // English, yet its self-staining word is still YES, because that word follows the language
    // alone.
    const Caso casi[] = {
        {"SOLIDITA’ DEL COLORE ALL’ACQUA ", false, true, "COLOUR FASTNESS TO WATER", "NO"},
        {"SOLIDITA’ DEL COLORE ALL’ACQUA ", false, false, "SOLIDITA’ DEL COLORE ALL’ACQUA ", "NO"},
        {"SOLIDITA’ DEL COLORE AL SUDORE ALCALINO", true, true, "COLOUR FASTNESS TO ALKALINE PERSPIRATION", "YES"},
        {"SOLIDITA’ DEL COLORE AL SUDORE ACIDO", true, false, "SOLIDITA’ DEL COLORE AL SUDORE ACIDO", "SI"},
        {"SOLIDITA' DEL COLORE AL SUDORE", true, true, "SOLIDITA' DEL COLORE AL SUDORE", "YES"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.titolo) + (c.inglese ? " English" : " Italian"));
        ValoriModulo v = sbAcquaSudore(sbQ(c.titolo));
        if (c.spunta)
            v.spuntati.insert(u"chkautoindu"_s);
        const SbStampa s = sbStampa(u"actSchedaProvaTEST6"_s, v, c.inglese);
        EXPECT_EQ(s.testo(u"Field12"_s), sbQ(c.titoloAtteso));
        EXPECT_EQ(s.testo(u"risultato1"_s), sbQ(c.parola));
        // This sheet prints the norm handed over by the form, unlike the pilling sheet.
        EXPECT_EQ(s.testo(u"tnorma"_s), u"UNI EN ISO 105 E01:2010 (*)"_s);
        EXPECT_FALSE(s.stampato(u"lava1"_s));
        EXPECT_FALSE(s.stampato(u"lava2"_s));
    }
}

TEST_F(SchedeProvaB, WaterAndPerspirationFibreLines)
{
    // The sheet with every box filled is the reference for the positions: the polyester caption
    // must have the same top once the acrylic line is gone.
    const SbStampa pieno = sbStampa(u"actSchedaProvaTEST6"_s, sbAcquaSudore(u"X"_s), false);
    // Acrylic left empty: its caption goes, the lines below stay put.
    ValoriModulo v = sbAcquaSudore(u"X"_s);
    // Two blanks count as an empty box, so the caption disappears with the value.
    v.txtCampo[58] = u"  "_s;
    const SbStampa s = sbStampa(u"actSchedaProvaTEST6"_s, v, false);
    EXPECT_FALSE(s.stampato(u"Label81"_s));
    EXPECT_EQ(s.top(u"Label82"_s), pieno.top(u"Label82"_s));
    EXPECT_EQ(s.testo(u"Label89"_s), u"SETA"_s);
    EXPECT_EQ(s.testo(u"risultato8"_s), u"4"_s);
    EXPECT_EQ(s.testo(u"Label90"_s), u"VISCOSA"_s);
    EXPECT_EQ(s.testo(u"risultato9"_s), u"4"_s);

    // Only blanks make a box empty: a tab alone keeps the fibre's caption.
    ValoriModulo tab = sbAcquaSudore(u"X"_s);
    tab.txtCampo[59] = u"\t"_s;
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST6"_s, tab, false).testo(u"Label82"_s), u"POLIESTERE"_s);

    // A silk value and no eighth fibre name: silk prints, the eighth stays
    // hidden although its value is typed.
    ValoriModulo senzaNome = sbAcquaSudore(u"X"_s);
    senzaNome.txtCampo[63] = QString();
    const SbStampa sn = sbStampa(u"actSchedaProvaTEST6"_s, senzaNome, false);
    EXPECT_TRUE(sn.stampato(u"Label89"_s));
    EXPECT_FALSE(sn.stampato(u"Label90"_s));
    EXPECT_FALSE(sn.stampato(u"risultato9"_s));

    // No silk typed: the silk line stays hidden.
    ValoriModulo senzaSeta = sbAcquaSudore(u"X"_s);
    senzaSeta.txtCampo[56] = QString();
    EXPECT_FALSE(sbStampa(u"actSchedaProvaTEST6"_s, senzaSeta, false).stampato(u"Label89"_s));

    // English: the default fibre name turns, any other stays as typed.
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST6"_s, sbAcquaSudore(u"X"_s), true).testo(u"Label90"_s),
              u"RAYONVISCOSE"_s);
    // Only the word VISCOSA, once its outer blanks are removed, is turned into RAYONVISCOSE. MODAL
    // is another name, and the leading tab is not a blank, so both print exactly as typed. The
    // case after this loop shows that surrounding blanks do not prevent the change.
    for (const QString &nome : {u"MODAL"_s, u"\tVISCOSA"_s}) {
        ValoriModulo altra = sbAcquaSudore(u"X"_s);
        altra.txtCampo[63] = nome;
        EXPECT_EQ(sbStampa(u"actSchedaProvaTEST6"_s, altra, true).testo(u"Label90"_s), nome);
    }
    ValoriModulo traBlank = sbAcquaSudore(u"X"_s);
    traBlank.txtCampo[63] = u" VISCOSA  "_s;
    EXPECT_EQ(sbStampa(u"actSchedaProvaTEST6"_s, traBlank, true).testo(u"Label90"_s), u"RAYONVISCOSE"_s);
    const SbStampa en = sbStampa(u"actSchedaProvaTEST6"_s, sbAcquaSudore(u"X"_s), true);
    EXPECT_EQ(en.testo(u"Label83"_s), u"NYLON"_s);
    EXPECT_EQ(en.testo(u"Field14"_s), u"STAINING ON:"_s);
}

TEST_F(SchedeProvaB, WashingTabVariants)
{
    struct Caso {
        const char *tipo;
        bool inglese;
        const char *titolo;
        const char *autotinzione; // nullptr: the line is not printed
        const char *tiposol;
        bool lavaggio;
    };
    // Every case ticks the self-staining box, but only SOL ACQUA prints that line, so the code
    // decides whether it appears. In the same way the instrument text and the washing lines belong
    // to the laundering code alone.
    const Caso casi[] = {
        {"SOL ACQUA", false, "SOLIDITA’ DEL COLORE ALL’ACQUA", "SI", "", false},
        {"SOL ACQUA", true, "COLOUR FASTNESS TO WATER", "YES", "", false},
        {"SOL MARE", false, "SOLIDITA' DEL COLORE ALL'ACQUA DI MARE", nullptr, "", false},
        {"SOL MARE", true, "COLOUR FASTNESS TO SEA WATER", nullptr, "", false},
        {"SOL LAV DOMESTICO", false, "SOLIDITA' DEL COLORE AL LAVAGGIO DOMESTICO E COMMERCIALE", nullptr,
         "STRUMENTO: ROTAWASH COLOURS FASTNESS TESTER", true},
        {"SOL LAV DOMESTICO", true, "COLOUR FASTNESS TO DOMESTIC AND COMMERCIAL LAUNDERING", nullptr,
         "STRUMENT: ROTAWASH COLOURS FASTNESS TESTER", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + (c.inglese ? " English" : " Italian"));
        ValoriModulo v = sbLavaggio(sbQ(c.tipo));
        v.spuntati.insert(u"autoindu"_s);
        // The form's lava2 is the second washing choice. It comes out as a tick on the sheet's
        // lava7, while lava5 stays empty; the sheet's own lava2 prints the temperature from box 54
        // with its unit, 40°C.
        v.spuntati.insert(u"lava2"_s);
        const SbStampa s = sbStampa(u"actSchedaProvaTEST6"_s, v, c.inglese);
        EXPECT_EQ(s.testo(u"Field12"_s), sbQ(c.titolo));
        if (c.autotinzione) {
            EXPECT_EQ(s.testo(u"risultato1"_s), sbQ(c.autotinzione));
            EXPECT_TRUE(s.stampato(u"Label86"_s));
        } else {
            EXPECT_FALSE(s.stampato(u"Label86"_s));
            EXPECT_FALSE(s.stampato(u"risultato1"_s));
        }
        // Joined from testi because the water and sea-water cases expect no text, whether the
        // control is absent or empty.
        EXPECT_EQ(s.testi(u"tiposol"_s).join(QString()), sbQ(c.tiposol));
        EXPECT_EQ(s.stampato(u"lava1"_s), c.lavaggio);
        EXPECT_EQ(s.stampato(u"lava5"_s), c.lavaggio);
        if (c.lavaggio) {
            EXPECT_EQ(s.testo(u"lava2"_s), u"40°C"_s);
            EXPECT_EQ(s.testo(u"lava1"_s), c.inglese ? u"WASHING TEMPERATURE:"_s : u"TEMPERATURA DI LAVAGGIO:"_s);
            const auto lava5 = rpt::itemsOf(s.doc, u"lava5"_s);
            const auto lava7 = rpt::itemsOf(s.doc, u"lava7"_s);
            // Both lists must hold an item before front is called on them to read the tick.
            ASSERT_FALSE(lava5.empty());
            ASSERT_FALSE(lava7.empty());
            EXPECT_FALSE(lava5.front()->checked);
            EXPECT_TRUE(lava7.front()->checked);
        }
        EXPECT_EQ(s.testo(u"risultato0"_s), u"4"_s);
        EXPECT_EQ(s.testo(u"risultato7"_s), u"5"_s);
        // Boxes 66 and 71 blank: neither silk nor the free fibre.
        EXPECT_FALSE(s.stampato(u"Label89"_s));
        EXPECT_FALSE(s.stampato(u"Label90"_s));
    }
}

TEST_F(SchedeProvaB, WashingTabWoolOnTheSilkLineAndBlankBoxes)
{
    const SbStampa acqua = sbStampa(u"actSchedaProvaTEST6"_s, sbLavaggio(u"SOL ACQUA"_s), false);
    const SbStampa mare = sbStampa(u"actSchedaProvaTEST6"_s, sbLavaggio(u"SOL MARE"_s), false);
    // Tops grow downwards, so a larger value means that wool stands lower for the water test than
    // for sea water, where it keeps its own row.
    EXPECT_GT(acqua.top(u"Label80"_s), mare.top(u"Label80"_s));
    EXPECT_EQ(acqua.top(u"Label80"_s), acqua.top(u"Label81"_s) - 340);
    // The value must move together with its caption; otherwise the wool result would stand beside
    // another row.
    EXPECT_EQ(acqua.top(u"risultato2"_s), acqua.top(u"Label80"_s));

    ValoriModulo v = sbLavaggio(u"SOL MARE"_s);
    v.txtCampo[29] = QString();
    // The name is cleared but a value is typed in box 66. On this tab the value alone decides
    // whether the free fibre prints, whereas on the water and perspiration tab an empty name hides
    // the line even with a value.
    v.txtCampo[67] = QString();
    v.txtCampo[66] = u"3"_s;
    const SbStampa s = sbStampa(u"actSchedaProvaTEST6"_s, v, false);
    EXPECT_FALSE(s.stampato(u"Label80"_s));
    // The free fibre prints with an empty name.
    EXPECT_EQ(s.testo(u"risultato9"_s), u"3"_s);
    EXPECT_TRUE(s.testi(u"Label90"_s).join(QString()).isEmpty());
}

} // namespace
