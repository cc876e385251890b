// The defect sheet ActDIFE1 one piece per case: its captions whole in every
// language, and the piece rules and rows it prints.
#include "reports/schedadifettitest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::schedadifettitest;

// One piece per case, on a work order of its own; the texts the sheet
// prints (and, with a data file, the allowances its defect lines carry).
struct SchedaCaso {
    // The name goes to SCOPED_TRACE and is what tells a failing case from its neighbours. The
    // work-order number cannot do that, since some numbers come twice: 3000026 stands for a Qvd
    // sheet and again for a loom sheet.
    const char *nome;
    // Filled by position: the number comes first, and the last three values are the yard flag, the
    // declared metres and the criterion. With "Y" 914 declared metres print as 1000, with "y" as
    // 914,00. The criterion decides between counts and points. On the loom sheet under criteria 2
    // and 3, three defects on 200 m give 3 x 100 / 200 = 1,5, cut down to 1, and the 30 points
    // stored with the piece stay out of it.
    SchedaDispo dispo;
    // Filled by position: work order, progressive, gross metres, allowance, commercial metres,
    // width, points, stored grade, defects. Progressive 0 makes a work order without pieces, and
    // 9001 a scrap piece. NAN means a figure that was not stored, which is not the same as 0:
    // swapping one for the other in a case changes the rule it tests, even where both print alike,
    // as a missing width and a width of 0 both give density 0.
    SchedaPezza pezza;
    // Filled by position too. The third value hides the mark on a grade that differs from the
    // computed one, so that "2*" prints as "2". The fourth lets measurement rows such as ALT print
    // as sentences ("Altezza: 148"); without it they are left off the sheet. The fifth is the
    // grade filter: "2" turns the commercial metres' caption into "Tot.Scelta 2", while "0", "A"
    // and an empty text choose no grade.
    OpzioniFoglioDifetti opzioni;
    // The cases set two keys. "Qvd" with "O" switches the Base sheet to the G-equivalent density
    // with one decimal, and "IdPezza" with "generale" prints the piece's global number, 501, in
    // place of the progressive. The second value is sensitive to case: on the Qvd profile
    // "Generale" leaves the progressive. A case that needs another key must also have it cleared
    // at the top of the loop.
    std::vector<std::pair<const char *, const char *>> ini; // zerirad.ini [Zerirad]
    // Control name and the texts it prints, in printing order. A row whose value is blank adds
    // nothing to the list: with a component mark and a defect on the sheet, Field51 gives "10,00"
    // and "20,00" but Field52 just "22,00". An empty list therefore means that the control prints
    // no text at all. The texts become QStrings through the UTF-8 constructor, which
    // "Bonificación" needs; the names go through fromLatin1.
    std::vector<std::pair<const char *, QStringList>> testi;
    // These can differ from Field55 on the sheet. A defect that is not active is written but not
    // printed, so case 3000006 expects "2,00" twice here and once there. Under criterion 4 the
    // column is hidden, yet the file holds points by size: 1 for P, 2 for M, 3 for G, 4 for "+",
    // while a size outside these, such as Z, keeps its own allowance, "7,00".
    QStringList bonificiNelFile; // field 6 of the "F;" lines, trimmed; empty: no file asked
    // Members from here on have defaults, so a case may stop after the file's allowances and get
    // the Base sheet. The cases are filled by position: a new member belongs at the end, with a
    // default, or the values of the existing cases would land in the wrong members.
    ProfiloScheda profilo = ProfiloScheda::Base;
    // Besides the captions, the language decides other contents. Under "0" the commercial metres
    // print ("90,00"), under "2" they are hidden. On the Qvd sheet it also picks the description
    // of an X code: X123 of group 7 reads "Trame claire" under "3", but keeps the record's own
    // text under "6", which has no column in the table, and so does a code written with a small x.
    QString lingua = {}; // lblLingua, when not the "@EN:" texts' 2
    // Needed because an empty list of allowances already means that no file is asked for. The case
    // of a work order without pieces sets it to prove that the file is created and holds no "F;"
    // line. This is not what a piece without defects does on the loom sheet, which writes one such
    // line with "0".
    bool file = false;   // a data file asked for also with no "F;" line expected
};

// The captions in every language of the dictionary, in metres and in yards
// (the second order), whole in their boxes and clear of the values.
TEST_P(SchedaDifettiTest, DidascalieInteriInOgniLingua)
{
    // The checks below measure text, and the widths depend on the font. With another face in
    // Tahoma's place a caption could overflow or fit for reasons that have nothing to do with the
    // sheet, so the test is skipped rather than failed.
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    // Two profiles by five languages make ten sheets. The checks on them are EXPECTs, so a caption
    // that overflows on one sheet does not keep the next ones from being measured.
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::FronteRetro}) {
        // The cases further down show which number is which: 2 English, 3 French, 4 German, 5
        // Spanish. The upper bound is written out, so a language added to the dictionary is
        // measured here once the bound is raised. Language 0 is not measured.
        for (int lingua = 1; lingua <= 5; ++lingua) {
            // A new layout for each round, so that nothing a run leaves behind in its controls,
            // such as a caption already replaced, carries over into the next language. The empty
            // path asks for no data file, as just the printed captions matter here.
            auto l = layout({}, profilo);
            // The sheet takes its language from the caption of this label, as a number in text
            // form. It has to be set before the run, because the captions are looked at in the
            // finished document.
            l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
            // This overload runs the sheet, while the one given a text runs an SQL statement. The
            // document is read within the round that owns the layout; keep it that way, since the
            // reference may point into the layout.
            const rpt::Document &d = esegui(*l);
            // The returned list holds the texts that do not fit. Profile and language go in as a
            // label because the ten sheets share the same control names, and without it a message
            // would not tell which sheet went wrong.
            const QStringList errori =
                test::testiCheNonStanno(u"profile %1 language %2"_s.arg(int(profilo)).arg(lingua), d);
            // Compared with an empty list, so one failure reports the whole list of a sheet at
            // once, one text to a line, rather than stopping at the first.
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
            // The defect columns' headings each on one line ("Verguetung").
            for (const draw::Page &pagina : d.pages)
                for (const draw::Item &it : pagina.items) {
                    // Lines, boxes and the texts of other controls are passed over. The three
                    // headings are found by control name, so the names here have to follow the
                    // sheet: a heading under another name would not be measured.
                    if (it.kind != draw::Item::Kind::Text
                        || !QStringList{u"Field53"_s, u"Field54"_s, u"Field56"_s}.contains(it.control))
                        continue;
                    // Measured with the item's own font, box width and wrap setting, as the sheet
                    // draws it. A heading broken in two may still lie within its box and so pass
                    // the check on the boxes; counting the lines is what catches it. The text is
                    // trimmed so that blanks around it do not take part in the measure.
                    EXPECT_EQ(draw::layoutText(it.text.trimmed(), it.font, it.box.width, it.wrap).lines.size(), 1u)
                        << it.control.toStdString() << " \"" << it.text.toStdString() << "\" language " << lingua;
                }
        }
    }
}

// Works through one table of cases in a single test. For each case the loop clears what the one
// before left in the database and in zerirad.ini, stores the piece, sets up a layout, runs it and
// compares printed texts and, where asked, the data file. Being a TEST_P, it goes through the
// whole table once for each parameter of the fixture.
TEST_P(SchedaDifettiTest, RegoleDiPezzaERighe)
{
    // An active defect with an allowance of 2, shared by several cases. Where the piece holds 3,
    // the first row takes 2 and leaves 1; the second still prints its full 2,00, because a row is
    // not cut to what is left; the third finds nothing and prints "0", without decimals. Changing
    // the 2 here shifts the expected rows of those cases.
    const SchedaDifetto p2{"ABR", "P", 1, 2, 2, "A", "", "Abrasione"};
    // Two roundings of the piece allowance run through the table. The total is capped at the gross
    // metres, but rows draw on the stored figure: with 12,5 on 10 m the total prints 10,00, the
    // first row takes 12, and the 0,5 left still lets the second print 1,00. Drawing on 10 would
    // give it "0". The loom sheet first rounds the figure to two decimals: 2,004 becomes 2,00, one
    // row of 2 uses it up, and the next prints "0" rather than 1,00.
    const SchedaCaso casi[] = {
        {"allowance handed out until used up",
         {"3000001", "C1", "N1", "", 100, 1},
         {"3000001", 1, 100, 3, 0, 150, 0, "1", {p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"2,00", "2,00", "0"}}}, {}},
        {"loom sheet: rows draw on the piece allowance as shown, not on its third and fourth decimals",
         {"3000027", "C1", "N1", "", 100, 1},
         {"3000027", 1, 100, 2.004, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"2,00"}}, {"Field55", {"2,00", "0"}}}, {"2,00", "0"}, ProfiloScheda::Telaio},
        {"allowance capped at the gross metres, rows from the stored one",
         {"3000002", "C1", "N1", "", 100, 1},
         {"3000002", 1, 10, 12.5, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 12, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"10,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"12,00", "1,00"}}}, {}},
        {"four-point norm: points by size in the data file, column hidden",
         {"3000003", "C1", "N4", "", 100, 4},
         {"3000003", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}, {"A", "Z", 1, 2, 7, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}, {"Field100", {"PT"}}, {"lblTotDifTot", {"9"}}, {"TotDif100", {"9"}}},
         {"1", "2", "3", "4", "7,00"}},
        {"measurements hidden without the repeat switch, no data line",
         {"3000004", "C1", "N1", "", 100, 1},
         {"3000004", 1, 100, 0, 0, 150, 0, "1", {{"ALT", "X", 5, 148, 0, "A", "", "x"}, {"STF", "X", 6, 2.5, 0, "A", "", "x"}}},
         {}, {}, {{"DescDifetto", {}}}, {}},
        {"measurements as sentences with the repeat switch",
         {"3000005", "C1", "N1", "", 100, 1},
         {"3000005", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT", "X", 5, 148, 0, "A", "", "x"}, {"STF", "X", 6, 2.5, 0, "A", "", "x"},
           {"SPA", "X", 7, 1, 0, "A", "", "x"}, {"RAP", "X", 8, 64, 0, "A", "", "x"}}},
         {false, {}, false, true, {}}, {},
         {{"DescDifetto", {"Altezza: 148", "ZODIZAZAZA FINISSAGGIO: 2,5 %", "SPANCIATURA: 1 %", "RAPPORTO: 64"}},
          {"Field52", {}}, {"Field111", {"Rapporto:"}}, {"Field71", {}}},
         {}},
        {"measurement codes stored with the blank after them an importer leaves",
         {"3000031", "C1", "N1", "", 100, 1},
         {"3000031", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT ", "X", 5, 148, 0, "A", "", "x"}, {"STF ", "X", 6, 2.5, 0, "A", "", "x"}}},
         {false, {}, false, true, {}}, {},
         {{"DescDifetto", {"Altezza: 148", "ZODIZAZAZA FINISSAGGIO: 2,5 %"}}},
         {}},
        {"measurement codes stored in small letters",
         {"3000040", "C1", "N1", "", 100, 1},
         {"3000040", 1, 100, 0, 0, 150, 0, "1",
          {{"alt", "X", 5, 148, 0, "A", "", "x"}, {"stf", "X", 6, 2.5, 0, "A", "", "x"},
           {"Spa", "X", 7, 1, 0, "A", "", "x"}}},
         {false, {}, false, true, {}}, {},
         {{"DescDifetto", {"Altezza: 148", "ZODIZAZAZA FINISSAGGIO: 2,5 %", "SPANCIATURA: 1 %"}}},
         {}},
        {"a defect not active is not printed but counts and is written",
         {"3000006", "C1", "N1", "", 100, 1},
         {"3000006", 1, 100, 3, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "N", "", "x"}, {"ABR", "M", 3, 4, 2, "A", "", "x"}}},
         {}, {}, {{"Field55", {"2,00"}}, {"lblTotDifP", {"0"}}, {"lblTotDifM", {"1"}}}, {"2,00", "2,00"}},
        {"Qvd: G-equivalent density, one decimal",
         {"3000007", "C1", "N1", "", 100, 1},
         {"3000007", 1, 150, 0, 0, 150, 0, "1",
          {{"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "M", 1, 2, 0, "A", "", "x"},
           {"A", "+", 1, 2, 5, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {"3,7"}}}, {}},
        // The "+" defects enter the density by their allowance: none held
        // is no allowance of 0 that would leave them out of it.
        {"Qvd: \"+\" defects holding no allowance give no G-equivalent density",
         {"3000164", "C1", "N1", "", 100, 1},
         {"3000164", 1, 150, 0, 0, 150, 0, "1",
          {{"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "M", 1, 2, 0, "A", "", "x"},
           {"A", "+", 1, 2, NAN, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {}}, {"lblTotDifC", {"1"}}}, {}},
        {"Qvd: one of two \"+\" defects holds an allowance",
         {"3000165", "C1", "N1", "", 100, 1},
         {"3000165", 1, 150, 0, 0, 150, 0, "1",
          {{"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "M", 1, 2, 0, "A", "", "x"},
           {"A", "+", 1, 2, NAN, "A", "", "x"}, {"A", "+", 3, 4, 5, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {"3,7"}}}, {}},
        {"yards on a count norm",
         {"3000008", "C1", "N1", "Y", 914, 1},
         {"3000008", 1, 91.4, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {},
         {{"Field94", {"Tot.dif. su 100Yds."}}, {"Field77", {"Yds.dichiarati"}}, {"KQ02_MT_LORDI", {"100"}},
          {"KQ01_MT_CARICO", {"1000"}}, {"Field66", {"Yds.Totali dichiarati"}}},
         {}},
        // A translated caption gives up its metre unit, whole, to "Yds.",
        // wherever the unit stands in it.
        {"yards on a count norm, English",
         {"3000013", "C1", "N1", "Y", 914, 1},
         {"3000013", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot.defect 100Yds."}}, {"Field81", {"Allow."}}, {"Label1", {"Quality"}},
          {"Field77", {"Declared Yds."}}, {"Field79", {"Measured Yds."}}, {"Field91", {"Net Yds."}}}, {},
         ProfiloScheda::Base, u"2"_s},
        {"yards on a count norm, French",
         {"3000014", "C1", "N1", "Y", 914, 1},
         {"3000014", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot.défauts 100Yds."}}, {"Field81", {"Bonific."}}, {"Label1", {"Choix"}},
          {"Field77", {"Yds. déclarés"}}, {"Field79", {"Yds. mesurés"}}}, {},
         ProfiloScheda::Base, u"3"_s},
        {"yards on a count norm, German",
         {"3000015", "C1", "N1", "Y", 914, 1},
         {"3000015", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Fehler /100Yds."}}, {"Field81", {"Verguetung"}}, {"Label1", {"Klassifiz."}},
          {"Field77", {"Yds. angegeben"}}, {"Field91", {"Netto Yds."}}}, {},
         ProfiloScheda::Base, u"4"_s},
        {"yards on a count norm, Spanish",
         {"3000016", "C1", "N1", "Y", 914, 1},
         {"3000016", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot. Def. en 100 Yds."}}, {"Field81", {"Bonificación"}}, {"Label1", {"Calidad"}},
          {"Field77", {"Yds.declarados"}}, {"Field79", {"Yds.medidos"}}}, {},
         ProfiloScheda::Base, u"5"_s},
        // A scrap progressive's grade is 9 without a look-up.
        {"grade differing from the computed one marked",
         {"3000010", "C1", "N1", "", 100, 1},
         {"3000010", 9001, 100, 0, 0, 150, 0, "2", {}},
         {}, {}, {{"KQ02_SCELTA", {"2*"}}}, {}},
        {"grade anomalies hidden on request",
         {"3000011", "C1", "N1", "", 100, 1},
         {"3000011", 9001, 100, 0, 0, 150, 0, "2", {}},
         {false, {}, true, false, {}}, {}, {{"KQ02_SCELTA", {"2"}}}, {}},
        {"no stored grade against a computed one: the mark alone",
         {"3000074", "C1", "N1", "", 100, 1},
         {"3000074", 9001, 100, 0, 0, 150, 0, "", {}},
         {}, {}, {{"KQ02_SCELTA", {"*"}}}, {}},
        // The fixture holds no work-order table: no grade is computed.
        {"no computed grade: no mark",
         {"3000075", "C1", "N1", "", 100, 1},
         {"3000075", 1, 100, 0, 0, 150, 0, "2", {}},
         {}, {}, {{"KQ02_SCELTA", {"2"}}}, {}},
        {"English: captions translated, commercial metres hidden",
         {"3000012", "C1", "N1", "", 100, 1},
         {"3000012", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {}}, {"Field107", {}}, {"Field4", {"@EN:Disposizione"}}, {"Field5", {"Stampa Difetti"}}}, {}},
        {"order allowance capped at the declared metres",
         {"3000020", "C1", "N1", "", 100, 1},
         {"3000020", 1, 200, 120.5, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"100,00"}}, {"TotaleBonificoPezza", {"120,50"}}}, {}},
        {"no declared metres: no order allowance",
         {"3000021", "C1", "N1", "", 0, 1},
         {"3000021", 1, 200, 20, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"0,00"}}}, {}},
        // Declared metres never given are no limit: the allowance the
        // pieces hold, not 0,00 as if 0 had been declared.
        {"declared metres not given: the order allowance as the pieces hold it",
         {"3000028", "C1", "N1", "", NAN, 1},
         {"3000028", 1, 200, 20, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"20,00"}}, {"KQ01_MT_CARICO", {}}}, {}},
        {"points per 100 square metres without a width: 0",
         {"3000022", "C1", "N5", "", 100, 5},
         {"3000022", 1, 100, 0, 0, 0, 40, "1", {}},
         {}, {}, {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"0"}}}, {}},
        // Metres times width too small to hold four decimals: no area to
        // divide by, so no density, never a quotient that is not there.
        {"points per 100 square metres of a piece too small to measure: 0",
         {"3000029", "C1", "N5", "", 100, 5},
         {"3000029", 1, 0.01, 0, 0, 0.001, 40, "1", {}},
         {}, {}, {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"0"}}}, {}},
        {"gross metres 0: density 0",
         {"3000023", "C1", "N1", "", 100, 1},
         {"3000023", 1, 0, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"TotDif100", {"0"}}}, {}},
        // Each density is the exact quotient rounded once: 1 on 100,01 m is
        // 0,9999 per 100 m, 11 points on 115,79 m are 9,49996, 1 on 86,96 m
        // is 1,14995 (not 1, 10 and 1,2 through a four-decimal quotient).
        {"count density cut down from the exact quotient",
         {"3000091", "C1", "N1", "", 100, 1},
         {"3000091", 1, 100.01, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"TotDif100", {"0"}}}, {}},
        {"points per 100 metres rounded once",
         {"3000092", "C1", "N4", "", 100, 4},
         {"3000092", 1, 115.79, 0, 0, 150, 11, "1", {}},
         {}, {}, {{"lblTotDifTot", {"11"}}, {"TotDif100", {"9"}}}, {}},
        // Points never recorded are no 0 points: no density either.
        {"points norm, a piece without points: no points per 100 metres",
         {"3000094", "C1", "N4", "", 100, 4},
         {"3000094", 1, 100, 0, 0, 150, NAN, "1", {}},
         {}, {}, {{"lblTotDifTot", {}}, {"TotDif100", {}}, {"Field94", {"Tot.PT su 100 mt"}}}, {}},
        {"Qvd: G-equivalent density rounded once",
         {"3000093", "C1", "N1", "", 100, 1},
         {"3000093", 1, 86.96, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {"1,1"}}}, {}},
        {"Qvd, French: an X code of a group with blanks described from the table",
         {"3000024", "C1", "N1", "", 100, 1},
         {"3000024", 1, 100, 0, 0, 150, 0, "1",
          {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", " 7 "}, {"x123", "P", 3, 4, 0, "A", "", "minuscola", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trame claire", "minuscola"}}}, {}, ProfiloScheda::Qvd, u"3"_s},
        {"Qvd, French: X codes stored with a blank after them, in the defect row and in the table",
         {"3000026", "C1", "N1", "", 100, 1},
         {"3000026", 1, 100, 0, 0, 150, 0, "1",
          {{"X123 ", "P", 1, 2, 0, "A", "", "dal record", "", "7"}, {"X124", "P", 3, 4, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trame claire", "Trame serree"}}}, {}, ProfiloScheda::Qvd, u"3"_s},
        {"Qvd, a language without a column keeps the record's description",
         {"3000025", "C1", "N1", "", 100, 1},
         {"3000025", 1, 100, 0, 0, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"dal record"}}}, {}, ProfiloScheda::Qvd, u"6"_s},
        {"Qvd, English: the panel and garment captions stay as drawn",
         {"3000095", "C1", "N1", "", 100, 1},
         {"3000095", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field129", {"Pannelli:"}}, {"Field131", {"Pan.Dif.:"}}, {"Field133", {"Capi:"}},
          {"Field135", {"Capi Dif.:"}}, {"Field134", {"40"}}}, {}, ProfiloScheda::Qvd, u"2"_s},
        {"loom sheet: allowance above the gross metres, rows from the stored one",
         {"3000026", "C1", "N1", "", 100, 1},
         {"3000026", 1, 10, 12.5, 0, 150, 0, "1",
          {{"ABR", "P", 1, 2, 12, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}, {"ABR", "P", 5, 6, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"10,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"12,00", "1,00", "0"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, four-point norm: column hidden, points in the data file",
         {"3000027", "C1", "N4", "", 100, 4},
         {"3000027", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}}, {"1", "2", "3", "4"}, ProfiloScheda::Telaio},
        {"face-and-back: allowance handed out until used up",
         {"3000030", "C1", "N1", "", 100, 1},
         {"3000030", 1, 100, 3, 0, 150, 0, "1", {p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"2,00", "2,00", "0"}}}, {}, ProfiloScheda::FronteRetro},
        // A piece allowance never stored is none to share out: the rows show their own.
        {"face-and-back: piece allowance not stored, the rows keep their own",
         {"3000142", "C1", "N1", "", 100, 1},
         {"3000142", 1, 100, NAN, 0, 150, 0, "1", {p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"TotaleBonificoPezza", {}}, {"Field55", {"2,00", "1,00"}}}, {"2,00", "1,00"},
         ProfiloScheda::FronteRetro},
        // Net metres take the allowance off the gross metres: with none
        // stored they would print the gross metres as net.
        {"face-and-back: piece allowance not stored, no net metres",
         {"3000143", "C1", "N1", "", 100, 1},
         {"3000143", 1, 100, NAN, 0, 150, 0, "1", {p2}},
         {}, {}, {{"TotaleBonificoPezza", {}}, {"MetriNetti", {}}, {"KQ02_MT_LORDI", {"100,00"}}}, {},
         ProfiloScheda::FronteRetro},
        {"face-and-back: a hidden defect first uses the allowance up",
         {"3000031", "C1", "N1", "", 100, 1},
         {"3000031", 1, 100, 3, 0, 150, 0, "1",
          {{"ABR", "P", 1, 2, 3, "N", "", "x"}, p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"0", "0", "0"}}}, {"3,00", "0", "0", "0"}, ProfiloScheda::FronteRetro},
        {"face-and-back, four-point norm: points by size in the data file, column hidden",
         {"3000032", "C1", "N4", "", 100, 4},
         {"3000032", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}, {"A", "Z", 1, 2, 7, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}}, {"1", "2", "3", "4", "7,00"}, ProfiloScheda::FronteRetro},
        {"face-and-back: points per 100 square metres without a width: 0",
         {"3000076", "C1", "N5", "", 100, 5},
         {"3000076", 1, 100, 0, 0, NAN, 30, "1", {}},
         {}, {}, {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back: allowance above the gross metres, rows from the stored one",
         {"3000077", "C1", "N1", "", 100, 1},
         {"3000077", 1, 100, 120, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 119, "A", "", "x"}, p2}},
         {}, {}, {{"TotaleBonificoPezza", {"100,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"119,00", "2,00"}}},
         {}, ProfiloScheda::FronteRetro},
        {"face-and-back: order allowance capped at the declared metres",
         {"3000033", "C1", "N1", "", 100, 1},
         {"3000033", 1, 200, 120, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"100,00"}}}, {}, ProfiloScheda::FronteRetro},
        // No declared metres stored is no ceiling of 0: the pieces' allowance stands.
        {"face-and-back: declared metres not stored, the order allowance as its pieces hold it",
         {"3000140", "C1", "N1", "", NAN, 1},
         {"3000140", 1, 200, 20, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"20,00"}}, {"KQ01_MT_CARICO", {}}}, {}, ProfiloScheda::FronteRetro},
        // Gross metres never stored are no ceiling of 0, and leave no net metres to print.
        {"face-and-back: gross metres not stored, the allowance as stored and no net metres",
         {"3000141", "C1", "N1", "", 100, 1},
         {"3000141", 1, NAN, 20, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoPezza", {"20,00"}}, {"MetriNetti", {}}, {"KQ02_MT_LORDI", {}}}, {},
         ProfiloScheda::FronteRetro},
        // 0,255 prints 0,26: the net metres are 99,74, not 99,745 printed 99,75.
        {"face-and-back: net metres from the allowance as printed",
         {"3000037", "C1", "N1", "", 100, 1},
         {"3000037", 1, 100, 0.255, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoPezza", {"0,26"}}, {"MetriNetti", {"99,74"}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back: measurements as sentences with the repeat switch",
         {"3000034", "C1", "N1", "", 100, 1},
         {"3000034", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT", "X", 5, 148.5, 0, "A", "", "x"}, {"STF", "X", 6, 2, 0, "A", "", "x"},
           {"RAP", "X", 8, 64, 0, "A", "", "x"}, {"SPA", "X", 9, NAN, 0, "A", "", "x"}}},
         {false, {}, false, true, {}},
         {},
         {{"DescDifetto", {"Altezza: 148,5", "ZODIZAZAZA FINISSAGGIO: 2 %", "RAPPORTO: 64", "SPANCIATURA: 0 %"}},
          {"Field52", {}},
          {"Field49", {}}, {"Field55", {}}},
         {}, ProfiloScheda::FronteRetro},
        {"face-and-back: measurements hidden without the repeat switch",
         {"3000035", "C1", "N1", "", 100, 1},
         {"3000035", 1, 100, 0, 0, 150, 0, "1", {{"ALT", "X", 5, 148.5, 0, "A", "", "x"}}},
         {}, {}, {{"DescDifetto", {}}, {"Field3", {}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back, English: a back code described in English, no commercial metres",
         {"3000038", "C1", "N1", "", 100, 1},
         {"3000038", 1, 100, 0, 90, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Thin weft"}}, {"MTCOMM", {}}, {"Field107", {}}, {"Field108", {}}}, {},
         ProfiloScheda::FronteRetro, u"2"_s},
        {"face-and-back, language 0: the commercial metres, a back code as the query gave it",
         {"3000039", "C1", "N1", "", 100, 1},
         {"3000039", 1, 100, 0, 90, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"dal record"}}, {"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {},
         ProfiloScheda::FronteRetro, u"0"_s},
        {"commercial: an X code of a group described from the table, a lower-case x as the query gave it",
         {"3000045", "C1", "N1", "", 100, 1},
         {"3000045", 1, 100, 0, 100, 150, 0, "1",
          {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}, {"x123", "P", 3, 4, 0, "A", "", "minuscola", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trama rada", "minuscola"}}}, {}, ProfiloScheda::Commerciale, u"1"_s},
        // A component mark keeps its number where a defect keeps its end:
        // printed as a row, it has a start and no end.
        {"face-and-back: a component mark prints no end metre",
         {"3000160", "C1", "N1", "", 100, 1},
         {"3000160", 1, 100, 0, 0, 150, 0, "1", {{"COM", "", 10, 5, 0, "A", "05", "x"}, {"ABR", "P", 20, 22, 0, "A", "", "x"}}},
         {}, {}, {{"Field3", {"COM", "ABR"}}, {"Field51", {"10,00", "20,00"}}, {"Field52", {"22,00"}}}, {},
         ProfiloScheda::FronteRetro},
        {"Qvd: a component mark prints no end metre",
         {"3000161", "C1", "N1", "", 100, 1},
         {"3000161", 1, 100, 0, 0, 150, 0, "1", {{"com", "", 10, 5, 0, "A", "05", "x"}}},
         {}, {}, {{"Field3", {"com"}}, {"Field51", {"10,00"}}, {"Field52", {}}}, {}, ProfiloScheda::Qvd},
        {"commercial: a component mark prints no end metre",
         {"3000162", "C1", "N1", "", 100, 1},
         {"3000162", 1, 100, 0, 100, 150, 0, "1", {{"COM", "", 10, 5, 0, "A", "05", "x"}}},
         {}, {}, {{"Field51", {"10,00"}}, {"Field52", {}}}, {}, ProfiloScheda::Commerciale},
        {"a component mark whose note holds no number prints as a row without an end metre",
         {"3000163", "C1", "N1", "", 100, 1},
         {"3000163", 1, 100, 0, 0, 150, 0, "1", {{"COM", "", 10, 5, 0, "A", "", "x"}}},
         {}, {}, {{"Field3", {"COM"}}, {"Field52", {}}}, {}},
        {"face-and-back: piece named by its global number",
         {"3000036", "C1", "N1", "", 100, 1},
         {"3000036", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}}, {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}}, {},
         ProfiloScheda::FronteRetro},
        {"sheet by piece ids, criterion 3: no allowance column",
         {"3000040", "C1", "N1", "", 100, 3},
         {"3000040", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}, {"Field56", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids, criterion 6: allowance column kept",
         {"3000041", "C1", "N1", "", 100, 6},
         {"3000041", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {"1,50"}}, {"Field56", {"Bonifico"}}}, {}, ProfiloScheda::IdPezza},
        {"loom sheet, criterion 2: counts and their rate, not points",
         {"3000096", "C1", "N1", "", 100, 2},
         {"3000096", 1, 200, 0, 0, 150, 30, "1", {p2, p2, p2}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field94", {"Tot.dif. su 100mt"}}, {"lblTotDifTot", {"3"}}, {"TotDif100", {"1"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 3: counts and their rate, not points",
         {"3000097", "C1", "N1", "", 100, 3},
         {"3000097", 1, 200, 0, 0, 150, 30, "1", {p2, p2, p2}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field94", {"Tot.dif. su 100mt"}}, {"lblTotDifTot", {"3"}}, {"TotDif100", {"1"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 5, gross metres 0: points rate 0",
         {"3000098", "C1", "N1", "", 100, 5},
         {"3000098", 1, 0, 0, 0, 150, 30, "1", {p2}},
         {}, {}, {{"Field100", {"PT"}}, {"Field94", {"Tot.PT su 100 mt"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::Telaio},
        {"loom sheet, gross metres 0: count rate 0",
         {"3000099", "C1", "N1", "", 100, 1},
         {"3000099", 1, 0, 0, 0, 150, 0, "1", {p2}},
         {}, {}, {{"lblTotDifTot", {"1"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::Telaio},
        {"loom sheet: a defect not active is not printed but counts and is written",
         {"3000100", "C1", "N1", "", 100, 1},
         {"3000100", 1, 100, 3, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "N", "", "x"}, {"ABR", "M", 3, 4, 2, "A", "", "x"}}},
         {}, {}, {{"Field55", {"2,00"}}, {"lblTotDifM", {"1"}}}, {"2,00", "2,00"}, ProfiloScheda::Telaio},
        // With no allowance left to give, the empty row's allowance reads "0".
        {"loom sheet: a piece without defects writes one empty defect line",
         {"3000101", "C1", "N1", "", 100, 1},
         {"3000101", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field3", {}}}, {"0"}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 6: allowance column kept",
         {"3000042", "C1", "N1", "", 100, 6},
         {"3000042", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {"1,50"}}, {"Field56", {"Bonifico"}}}, {}, ProfiloScheda::Telaio},
        // "Tot." has a German text in the dictionary, yet stays as drawn.
        {"German: the count's caption as drawn",
         {"3000043", "C1", "N1", "", 100, 1},
         {"3000043", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field93", {"Gesamtzahl Fehler"}}}, {}, ProfiloScheda::Base, u"4"_s},
        {"loom sheet, German: the count's caption as drawn",
         {"3000044", "C1", "N1", "", 100, 1},
         {"3000044", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field100", {"Tot."}}}, {}, ProfiloScheda::Telaio, u"4"_s},
        {"piece named by its global number",
         {"3000009", "C1", "N1", "", 100, 1},
         {"3000009", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}}, {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}, {"DipoNum", {}}}, {}},
        {"a work order without pieces: its totals 0,00",
         {"3000060", "C1", "N1", "", 100, 1},
         {"3000060", 0, 0, 0, 0, 0, 0, "", {}},
         {}, {}, {{"MTRIL", {"0,00"}}, {"MTSCART", {"0,00"}}, {"TotaleBonificoDispo", {"0,00"}}}, {}},
        // Pieces that hold none of the figures summed: no total to print,
        // never 0,00 (or 0 yards) as if they had been measured.
        {"scrap piece without gross metres or allowance: the order's totals empty",
         {"3000150", "C1", "N1", "", 100, 1},
         {"3000150", 9001, NAN, NAN, NAN, 150, 0, "9", {}},
         {}, {}, {{"MTRIL", {}}, {"MTSCART", {}}, {"TotaleBonificoDispo", {}}, {"MTCOMM", {}}}, {},
         ProfiloScheda::Base, u"0"_s},
        {"yards: pieces without gross metres leave the measured total empty",
         {"3000151", "C1", "N1", "Y", 100, 1},
         {"3000151", 1, NAN, NAN, NAN, 150, 0, "1", {}},
         {}, {}, {{"MTRIL", {}}, {"MTSCART", {"0"}}, {"TotaleBonificoDispo", {}}}, {}},
        {"commercial sheet: pieces without commercial metres leave the order's allowance empty",
         {"3000152", "C1", "N1", "", 100, 1},
         {"3000152", 1, 100, 0, NAN, 150, 0, "1", {}},
         {}, {}, {{"MTRIL", {"100,00"}}, {"TotaleBonificoDispo", {}}}, {}, ProfiloScheda::Commerciale},
        // Its one record holds no piece: no piece header with counts, net
        // metres and density of 0 for a piece that is not there.
        {"a work order without pieces: no piece header",
         {"3000065", "C1", "N1", "", 100, 1},
         {"3000065", 0, 0, 0, 0, 0, 0, "", {}},
         {}, {}, {{"Field48", {}}, {"MetriNetti", {}}, {"lblTotDifTot", {}}, {"TotDif100", {}}, {"Field4", {"Disposizione"}}},
         {}, ProfiloScheda::Base, {}, true},
        // A grade filter that reads as no grade above 0 leaves the commercial
        // metres as the work-order header set them: hidden in a language,
        // the opener's under language 0.
        {"sheet by piece ids, grade filter 0: no grade total",
         {"3000070", "C1", "N1", "", 100, 1},
         {"3000070", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"0"_s}, {}, {{"MTCOMM", {}}, {"Field108", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids, grade filter a letter: no grade total",
         {"3000071", "C1", "N1", "", 100, 1},
         {"3000071", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"A"_s}, {}, {{"MTCOMM", {}}, {"Field108", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids: grade pieces without gross metres leave the grade total empty",
         {"3000074", "C1", "N1", "", 100, 1},
         {"3000074", 1, NAN, 0, 90, 150, 0, "2", {}},
         {false, {}, false, false, u"2"_s}, {}, {{"MTCOMM", {}}, {"Field108", {"Tot.Scelta 2"}}}, {},
         ProfiloScheda::IdPezza},
        {"sheet by piece ids, yards: grade pieces without gross metres leave the grade total empty",
         {"3000075", "C1", "N1", "Y", 100, 1},
         {"3000075", 1, NAN, 0, 90, 150, 0, "2", {}},
         {false, {}, false, false, u"2"_s}, {}, {{"MTCOMM", {}}, {"Field108", {"Tot.Scelta 2"}}}, {},
         ProfiloScheda::IdPezza},
        {"sheet by piece ids, grade filter empty, language 0: the commercial metres",
         {"3000072", "C1", "N1", "", 100, 1},
         {"3000072", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u""_s}, {}, {{"MTCOMM", {"90,00"}}, {"Field108", {"Mt.Commerciali"}}}, {},
         ProfiloScheda::IdPezza, u"0"_s},
        {"sheet by piece ids, grade filter 0, language 0: the commercial metres",
         {"3000073", "C1", "N1", "", 100, 1},
         {"3000073", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"0"_s}, {}, {{"MTCOMM", {"90,00"}}, {"Field108", {"Mt.Commerciali"}}}, {},
         ProfiloScheda::IdPezza, u"0"_s},
        {"sheet by piece ids, a work order without pieces under criterion 2: \"Dett.PT:\" with nothing beside it",
         {"3000061", "C1", "N1", "", 100, 2},
         {"3000061", 0, 0, 0, 0, 0, 0, "", {}},
         {}, {}, {{"FldPTBagno", {"Dett.PT:"}}, {"FldPTBagno1", {}}, {"MTRIL", {"0,00"}}}, {}, ProfiloScheda::IdPezza},
        {"language 0: the commercial metres as the opener left them",
         {"3000062", "C1", "N1", "", 100, 1},
         {"3000062", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {}, ProfiloScheda::Base, u"0"_s},
        {"loom sheet, language 0: the commercial metres as the opener left them",
         {"3000063", "C1", "N1", "", 100, 1},
         {"3000063", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {}, ProfiloScheda::Telaio, u"0"_s},
        // A figure never given has nothing to convert: blank in yards as in metres.
        {"yards: declared metres and a defect's end never given stay blank",
         {"3000031", "C1", "N1", "Y", NAN, 1},
         {"3000031", 1, 91.4, 0, 0, 150, 0, "1", {{"ABR", "P", 1, NAN, 0, "A", "", "x"}}},
         {}, {}, {{"KQ01_MT_CARICO", {}}, {"Field52", {}}, {"Field51", {"1,09"}}, {"KQ02_MT_LORDI", {"100"}}}, {}},
        {"yard flag in lower case: metres",
         {"3000017", "C1", "N1", "y", 914, 1},
         {"3000017", 1, 91.4, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"KQ01_MT_CARICO", {"914,00"}}, {"KQ02_MT_LORDI", {"91,40"}}, {"Field51", {"1,00"}}}, {}},
        {"Qvd: a capital G is not generale",
         {"3000050", "C1", "N1", "", 100, 1},
         {"3000050", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "Generale"}}, {{"KQ02_NUM_PEZZA", {}}, {"KQ02_COD_PROG", {"1"}}, {"DipoNum", {"3000050"}}},
         {}, ProfiloScheda::Qvd},
        {"loom sheet: the global number after the work order and its dash",
         {"3000051", "C1", "N1", "", 100, 1},
         {"3000051", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}},
         {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}, {"DipoNum", {"3000051"}}, {"Field70", {"-"}}}, {},
         ProfiloScheda::Telaio},
    };
    // The cases share one fixture, hence one database and one ini file. Whatever a case writes
    // there is still present for the next, so the body begins by undoing it, and the order of the
    // cases then has no bearing on the result.
    for (const SchedaCaso &c : casi) {
        // Adds the case's name to each failure reported until the end of this round, including
        // those raised inside helpers called from here.
        SCOPED_TRACE(c.nome);
        // Some work orders appear twice in the table, for instance 3000031 with four different
        // sets of defects. Pieces left from an earlier case would mix with the new ones, and order
        // totals such as MTRIL would add them up.
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        // The defects have a table of their own, which emptying the pieces does not clear here.
        // Rows left in it under a repeated work-order number could be taken for defects of the new
        // piece.
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        // The piece goes into the database here and again into the records passed to run() below.
        // Both come from the same member, so the two sources agree. The work order is not stored:
        // it reaches the sheet through the records.
        inserisci({c.pezza});
        // Written with a null text so that "Qvd" or "IdPezza" set by an earlier case does not hold
        // for this one. Without it a case after "Qvd" = "O" would print its density with one
        // decimal. This must come before the case's own settings, or it would wipe them out.
        for (const char *k : {"Qvd", "IdPezza"})
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(k), QString());
        // Written before the layout is made, so the settings are in place whether they are read
        // when it is built or when it runs. Cases with an empty list run on the cleared keys.
        for (const auto &[k, v] : c.ini)
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(k), QString::fromLatin1(v));
        // Made anew in each round and removed with its contents at the end of it, so a case cannot
        // read the data file of the one before. It is declared ahead of the layout and therefore
        // outlives it: the directory is still there when the layout is destroyed.
        QTemporaryDir dir;
        // A null path tells the layout to write no data file, and the same test on the path below
        // skips the reading. The file is thus asked for when the case expects allowances in it or
        // sets the flag.
        const QString file = c.bonificiNelFile.isEmpty() && !c.file ? QString() : dir.filePath(u"d.txt"_s);
        // The profile picks the variant of the sheet. The same rule often has a case on several
        // variants, such as the allowance above the gross metres on Base, Telaio and FronteRetro,
        // so a change to a rule has to be followed through the cases of the others.
        auto l = layout(file, c.profilo);
        // Has to be set before run(), since the options decide which rows and marks are printed.
        // Cases that give {} run with the default options, that is without measurement rows.
        l->opzioni = c.opzioni;
        // Looks at the first expected text of each control, which is where the mark must stand.
        // value(0) gives an empty text for an empty list, so controls expected to print nothing
        // can be asked as well, where at(0) would fail.
        const bool inglese = std::any_of(c.testi.begin(), c.testi.end(), [](const auto &t) {
            return t.second.value(0).startsWith(u"@EN:"_s);
        });
        // The number must stay the same as the one given to Traduci further down: the sheet is run
        // in the language in which the expected captions are looked up. One marked text switches
        // the whole sheet, so the unmarked ones of that case are compared in English too.
        if (inglese)
            l->trySet(u"lblLingua"_s, u"Caption"_s, u"2"_s);
        // Comes second, so a language named by the case wins over the one the "@EN:" marks ask
        // for. "0" is a language of its own here and not a missing one; an empty text leaves the
        // label as it is.
        if (!c.lingua.isEmpty())
            l->trySet(u"lblLingua"_s, u"Caption"_s, c.lingua);
        // The records are built from the case's one piece and one work order. A piece with
        // progressive 0 gives a record that holds the work order alone: the order's totals print
        // 0,00 on it, while the piece header stays empty.
        const rpt::RunResult r = l->run(schedaRighe({c.pezza}, {c.dispo}));
        // An ASSERT, because the document and the data file mean nothing after a failed run. It
        // leaves the whole test, so the cases after this one are not run; the trace names the one
        // that stopped it.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The comparisons below are EXPECTs, so the controls of a case are all compared even when
        // one differs, which helps when one change moves several figures together.
        for (const auto &[controllo, attesi] : c.testi) {
            // "@EN:" and a caption: the dictionary's English text of it.
            QStringList voluti = attesi;
            // The expected text is the dictionary's own, so the case goes on holding when a
            // translation is reworded. Captions written out in a case, such as "Fehler /100Yds.",
            // do have to follow the dictionary.
            if (attesi.value(0).startsWith(u"@EN:"_s)) {
                // mid(4) drops the four characters of "@EN:", so "@EN:Disposizione" looks up
                // "Disposizione". The result replaces the whole list, so a marked control can
                // expect one text and no more.
                voluti = {Traduci(2, attesi.value(0).mid(4))};
                // Guards the comparison that follows. If the look-up gave the caption back
                // unchanged, a sheet left untranslated would match it and the case would prove
                // nothing. It follows that a caption spelled alike in both languages cannot be
                // marked.
                EXPECT_NE(voluti.value(0), attesi.value(0).mid(4)) << "no English text in the dictionary";
            }
            // Compares number, order and wording at once. "0", "0,00" and an empty list are three
            // different results: an allowance used up, a total that comes to nothing, and a figure
            // that is not printed. Loosening the comparison would lose the cases that turn on
            // this.
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(controllo)), voluti) << controllo;
        }
        // Read after run() has returned, and while the temporary directory still exists. Cases
        // without a file end here.
        if (!file.isEmpty()) {
            QFile f(file);
            // Opened without the Text flag, so the line ends arrive as written and the split on
            // "\r\n" finds them. Opening also proves that the run created the file, which is half
            // of what the case without "F;" lines is there for.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Gathered in the order of the file, one entry for each "F;" line, an empty field
            // included. Unlike the printed texts, a blank allowance would therefore show up as an
            // empty entry.
            QStringList bonifici;
            // Lines of other kinds are passed over, and so is the empty piece that split() leaves
            // after a final line end. A lone "\n" does not end a line here, so a change of line
            // ends in the data file makes this check fail.
            for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
                if (riga.startsWith(u"F;"_s))
                    bonifici << riga.section(u';', 6, 6).trimmed();
            // section() counts from 0, with the "F" itself as field 0: in "F;a;b;c;d;e;2,00"
            // number 6 is "2,00". A field added to the line ahead of the allowance would shift it
            // and has to be followed here.
            EXPECT_EQ(bonifici, c.bonificiNelFile);
        }
    }
}

} // namespace
} // namespace tz
