// The list without declared lengths, one case a row: its heading from the
// print parameters, the totals of the list, of the dye lot and of the work order.
#include "reports/packinglistndtest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistndtest;

// The heading of the list without declared lengths: the print form's
// language and unit lists, the destination and the principal, the points
// captions, the site's rules and the portal name, one case a row.
TEST(PackingListND, TestataDaiParametriDellaStampa)
{
    // One row of the heading table. It differs from the CasoND rows of the later tests in that its
    // preparation gets no pieces, so a row can change the form, the order data and the settings,
    // while the pieces stay those the fixture supplies.
    struct Caso {
        const char *nome;
        // Number of the form's tab in front. Rows about the new list use 2 and rows about the
        // reprint use 3; the row that needs neither in front uses 0.
        int tab;
        // Runs after the layout exists and before the list is printed. It receives the execution,
        // the fixture options and the settings map, keyed as "section/key", and may touch all
        // three.
        std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &)> prepara;
        // Runs after printing and reads the results in two ways: e.t gives the texts that reached
        // the printed pages, one entry for each time the control printed, while layout->text gives
        // what the control holds even when it is hidden.
        std::function<void(const EsecuzionePL &)> verifica;
    };
    // Form values written as a pair hold the new list's choice first and the reprint's second. The
    // first row sets the two languages differently with the new list in front: German is 4,
    // English is 2, and the English of the reprint slot wins.
    const Caso casi[] = {
        {"Tedesco sulla lista nuova, Inglese sulla ristampa: inglese anche dalla lista nuova", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { e.parametri.cmbLingua = {4, 2}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "Inspection Piece (N° di controllo)"); }},
        {"Spagnolo scelto: le didascalie italiane", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             // The customer's language is English here, so Italian captions can come neither from
             // the customer nor from a missing choice: they show that Spanish, entry 5 of the
             // combo, was taken and has no captions of its own.
             o.lingua = 1;
             e.parametri.cmbLingua = {5, 0};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)");
             EXPECT_EQ(e.t("lbltesta").value(0), "REPORT FINALE DELL'ISPEZIONE");
         }},
        {"lingua del cliente \"2.5\": italiano", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.extra[u"KQ12_LINGUA"_s] = u"2.5"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)"); }},
        {"lingua del cliente \"3x\": il numero iniziale, tedesco", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.extra[u"KQ12_LINGUA"_s] = u"3x"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "Stück Nummer (N° di controllo)"); }},
        {"Italiano scelto per un cliente tedesco", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             // The combo and the customer's language are numbered differently: in the combo 1 is
             // Italian, 2 English and 4 German, while in the order data 1 is English, 2 French and
             // 3 German. The choice on the form must win over the customer's 3.
             o.lingua = 3;
             e.parametri.cmbLingua = {1, 0};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)"); }},
        {"yards sulla lista nuova, ristampa predefinita: decide la disposizione", 3,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { e.parametri.cmbyarde = {2, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT6").value(0), "Lung. riscont. (Checked Lenght mt)"); }},
        {"unità \"y\" minuscola: metri", 2, [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.flag2 = u"y"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT6").value(0), "Lung. riscont. (Checked Lenght mt)"); }},
        {"destinazione spuntata con un'altra scheda davanti: nascosta", 0,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             // The box is ticked in both slots and a destination is present, so the empty fields
             // can be due to nothing but the tab: with 0 in front neither slot applies.
             e.parametri.chkPDest = {1, 1};
             o.destinazione = u"Via Roma 1, Prato"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("fldDest").isEmpty());
             EXPECT_TRUE(e.t("fldDest2").isEmpty());
         }},
        {"committente di soli spazi: resta il fornitore", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             // A principal made of blanks counts as absent. Testing for an empty text alone would
             // replace the supplier with three spaces.
             o.committente = u"   "_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"Tessitura Alfa"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field162").value(0), "Tessitura Alfa"); }},
        {"committente con spazi davanti: al posto del fornitore come è scritto", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             // The counterpart of the row above: trimming serves to decide whether there is a
             // principal, not to print it. The two leading spaces must therefore survive in
             // Field162.
             o.committente = u"  Tintoria Beta"_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"Tessitura Alfa"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field162").value(0), "  Tintoria Beta"); }},
        {"PUNTI in italiano: le taglie pesate 1, 2, 3, 4", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s)); },
         [](const EsecuzionePL &e) {
             // The four size headings are compared as one list, so a failure shows them together
             // and a swap between two of them is visible at once. With this caption they carry the
             // weights 1 to 4 in place of words.
             EXPECT_EQ((QStringList{e.t("lblINT16").value(0), e.t("lblINT17").value(0), e.t("lblINT18").value(0),
                                    e.t("lblINT19").value(0)}),
                       (QStringList{"1", "2", "3", "4"}));
         }},
        {"PUNTIQ in tedesco: taglie e didascalie nascoste", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             // German is set so that the last check has a translated caption to find. It proves
             // that this points mode removes the size columns without stopping the rest of the
             // heading from printing in the customer's language.
             o.lingua = 3;
             // The points mode is read from the caption of lblpt, so it has to be in the layout
             // before the run. A failed ASSERT_TRUE leaves this lambda alone; the run and the
             // checks of the row still follow.
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("lblINT16").isEmpty());
             EXPECT_TRUE(e.t("lbldato10").isEmpty());
             EXPECT_EQ(e.t("lblINT1").value(0), "Stück Nummer (N° di controllo)");
         }},
        {"sito WJ in tedesco: la stabilità al lavaggio al posto della stagione", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &s) {
             // The site code swaps the season for the washing fastness, and that caption is
             // expected in Italian although the customer is German. The value 4 / 5 is checked
             // too, so that the caption and the field under it change together.
             o.lingua = 3;
             s["PL/PL"] = u"WJ"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbltesta34").value(0), "Stabilità al lavaggio:");
             EXPECT_EQ(e.t("Field320").value(0), "4 / 5");
         }},
        {"inglese in yards: le didascalie con l'unità finiscono in yds", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             // The unit flag is a capital Y. The lower-case y of an earlier row leaves the list in
             // metres, so the comparison must stay case sensitive.
             o.lingua = 1;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             // The captions of the declared length and of the difference are read from the layout,
             // the other two from the printed texts. The unit has to be appended to all four,
             // whichever way they are read.
             EXPECT_EQ(e.layout->text(u"lblINT5"_s), u"Declared Length (Lunghezza dichiarata) yds"_s);
             EXPECT_EQ(e.layout->text(u"lblINT7"_s), u"Length Difference (Differenza Lunghezza) yds"_s);
             EXPECT_EQ(e.t("lblINT6").value(0), u"Checked Length (Lunghezza riscontrata) yds"_s);
             EXPECT_EQ(e.t("lblINT10").value(0), u"Net Length (Lunghezza netta) yds"_s);
         }},
        {"inglese in metri: le stesse in mt", 2, [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.lingua = 1; },
         [](const EsecuzionePL &e) {
             // The same captions without the unit flag. Together with the row above this pins the
             // suffix as the one part that varies: the English and Italian wording must be
             // identical in both units.
             EXPECT_EQ(e.layout->text(u"lblINT5"_s), u"Declared Length (Lunghezza dichiarata) mt"_s);
             EXPECT_EQ(e.layout->text(u"lblINT7"_s), u"Length Difference (Differenza Lunghezza) mt"_s);
             EXPECT_EQ(e.t("lblINT10").value(0), u"Net Length (Lunghezza netta) mt"_s);
         }},
        {"PUNTIQ in tedesco: i punti per 100 metri quadri", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             // The caption of the points per hundred square metres keeps its Italian and English
             // wording for a German customer, and it is read from the layout.
             o.lingua = 3;
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->text(u"Field277"_s), u"Punti (points) / 100 mtQ"_s); }},
        {"sito PR con la colonna Rich. nascosta: la colonna non stampa nulla", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &s) {
             // An allowance percentage of 1.5 is recorded on purpose: without it the column would
             // be empty anyway and the row would prove nothing about the hidden heading.
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ02_PERCBON"_s] = amountPL(1.5);
             // Hiding the heading is what switches the column off. Both fields that could show its
             // value must follow it, or a figure would print under no title.
             ASSERT_TRUE(e.layout->trySet(u"lblINT9d"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("FldPerBon").isEmpty());
             EXPECT_TRUE(e.t("lbldato17").isEmpty());
         }},
        {"una disposizione tedesca e poi una italiana: la seconda tutta in italiano", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.linguaDispo[u"2300045"_s] = 3; },
         [](const EsecuzionePL &e) {
             // Two work orders print two headings. The first is German through linguaDispo and the
             // second falls back to Italian, so the captions have to be set again at every
             // heading: setting them only when a translation applies would leave the German one in
             // the second.
             EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cliente:"}));
         }},
        {"lista senza data: quella di oggi, anche nel nome del PDF", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &s) {
             // A null date stands for a list without one. The expected day is a fixed 02/05/2024,
             // so the run takes today from the fixture and not from the computer's clock; the row
             // would otherwise fail on any other day.
             o.data = QDate();
             s["Portale/PKL"] = u"/portale/PKL"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("fldDATA").value(0), u"02/05/2024"_s);
             // The file name is built from the folder, PKL, the year of the date and the number
             // padded to six digits: 2024 and 45 give PKL2024-000045. The year has to follow the
             // substituted date, as the heading does.
             EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2024-000045.pdf"_s);
         }},
        {"data che non si legge: nessun nome di un'altra lista per il PDF", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &s) {
             // A date that is present but cannot be read is a different case from a missing one:
             // today must not take its place, since that would give the PDF a year the list does
             // not have.
             o.dataTesto = u"n/d"_s;
             s["Portale/PKL"] = u"/portale/PKL"_s;
             // The name of another list is left on the form beforehand. If the run merely skipped
             // building a name, this one would remain and the PDF would be filed under list 44.
             e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.parametri.txtPdfPortale, u""_s); }},
        {"lettera della copia con spazi: il nome del PDF senza", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &s) {
             s["Portale/PKL"] = u"/portale/PKL"_s;
             // The copy letter is trimmed before it is joined to the number, giving 000045B. The
             // year is 2023 because this row keeps the fixture's own date.
             e.parametri.pdfalt = u" B "_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045B.pdf"_s); }},
    };
    // Every row gets a new execution, new options and an empty settings map, so a language or a
    // hidden column set by one row cannot leak into the next and the rows can be reordered freely.
    for (const Caso &c : casi) {
        // Adds the row's name to any failure raised in the lambdas or during the run; without it
        // the message would point to a line shared by the whole table.
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(c.tab);
        // The layout must exist before the preparation, because several rows write captions and
        // visibility into it, and those values have to be in place when esegui prints.
        e.layout = std::make_unique<ActPLDorvaND>();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        c.prepara(e, o, impostazioni);
        e.esegui(impostazioni, o);
        c.verifica(e);
    }
}

// The totals row of the list without declared lengths: the hidden
// difference against the declared metres (its sign by DIFMT, converted to
// yards after it is worked out), the average weights, the barcode and its
// switch, the points modes and the generic defects of the tab in front.
TEST(PackingListND, TotaliDellaLista)
{
    // One piece: 1000 m declared, 980 m gross, counts 1, 0, 0, 0 and 3
    // generic defects, not weighed.
    const std::vector<PezzoFixturePL> dichiarati = {{"2300045", "B1", 1, 1, 1000, 980, 1, 0, 0, 0, 3, 0, 0, 0, 0}};
    // These rows also receive the pieces, as the fourth argument of the preparation. A row that
    // leaves them alone prints the fixture's own four, whose gross metres add up to 368. The two
    // lambdas that use dichiarati capture it by reference, which holds because the table runs
    // inside this function.
    const CasoND casi[] = {
        {"nessuna pezza pesata: le medie 0", 2, [&](auto &, auto &, auto &, auto &p) { p = dichiarati; },
         [](const EsecuzionePL &e) {
             // With no weighed piece the averages print 0. This differs from the row further down
             // where pieces are weighed but carry no weight per metre: there the averages stay
             // blank.
             EXPECT_EQ(e.t("Field314"), QStringList{"0"});
             EXPECT_EQ(e.t("Field315"), QStringList{"0"});
         }},
        // A weighed piece without a weight per metre recorded has no 0 to
        // average in: the averages are those of the pieces that carry one.
        {"pezza pesata senza pesi al metro: le medie delle altre", 2,
         [](auto &, auto &, auto &, auto &p) {
             // A default DbValue stands for a column with no value recorded. Clearing the first
             // piece alone must take it out of both the sum and the count; leaving it in the count
             // would pull 210 and 151 down.
             p[0].extra[u"KQ02_PESOMTQ"_s] = DbValue();
             p[0].extra[u"KQ02_PESOMTL"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field314"), QStringList{"210"});
             EXPECT_EQ(e.t("Field315"), QStringList{"151"});
         }},
        {"pezze pesate senza pesi al metro: medie vuote", 2,
         [](auto &, auto &, auto &, auto &p) {
             // With the weights per metre missing from all the pieces there is nothing to divide
             // by, so the averages must be blank and not a 0 that would read as a measured figure.
             for (PezzoFixturePL &x : p) {
                 x.extra[u"KQ02_PESOMTQ"_s] = DbValue();
                 x.extra[u"KQ02_PESOMTL"_s] = DbValue();
             }
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("Field314").value(0).isEmpty());
             EXPECT_TRUE(e.t("Field315").value(0).isEmpty());
         }},
        // Pieces never weighed have no net weight of 0 kg: the dye lots and
        // the list print none, where one weighed at 0 is weighed.
        {"nessuna pezza con il peso netto: nessun peso del bagno e della lista", 2,
         [](auto &, auto &, auto &, auto &p) {
             for (PezzoFixturePL &x : p)
                 x.extra[u"KQ02_PESO_NETTO"_s] = DbValue();
             // Set after the loop, which has just cleared it along with the others. Amount() is a
             // recorded zero, so one dye lot prints 0,00 and the others print nothing: tot15 holds
             // a single entry, not one for each dye lot.
             p[3].extra[u"KQ02_PESO_NETTO"_s] = Amount();
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("tot15"), QStringList{"0,00"});
             EXPECT_EQ(e.t("ptot15"), QStringList{"0,00"});
         }},
        {"nessuna pezza pesata in tutta la lista: peso della lista vuoto", 2,
         [](auto &, auto &, auto &, auto &p) {
             // The same clearing without the recorded zero. The list total disappears along with
             // those of the dye lots, which shows that it depends on at least one weight being
             // recorded and not on the sum being different from zero.
             for (PezzoFixturePL &x : p)
                 x.extra[u"KQ02_PESO_NETTO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("tot15").isEmpty());
             EXPECT_TRUE(e.t("ptot15").isEmpty());
         }},
        {"nessun dichiarato: differenza e percentuale vuote", 2,
         [](auto &, auto &, auto &, auto &p) {
             // Without declared metres there is no base for a percentage and no meaningful
             // difference: taking the gross from 0 would show the whole list as a shortage or a
             // surplus.
             for (PezzoFixturePL &x : p)
                 x.dichiarati = 0;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u""_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u""_s);
         }},
        {"DIFMT INV: lordi meno dichiarati", 2,
         [&](auto &, auto &, auto &s, auto &p) {
             p = dichiarati;
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             // Gross less declared is 980 - 1000 = -20, and -20 over the declared 1000 is -2 per
             // cent. The percentage takes the sign of the difference.
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"-20"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"-2"_s);
         }},
        {"senza DIFMT: dichiarati meno lordi", 2, [&](auto &, auto &, auto &, auto &p) { p = dichiarati; },
         [](const EsecuzionePL &e) {
             // The same piece without the setting: 1000 - 980 = 20, which is 2 per cent. Only the
             // sign may change between the two rows.
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"20"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"2"_s);
         }},
        {"yards: la differenza in metri poi convertita, la percentuale la stessa", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             p = dichiarati;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             // The expected figures agree with dividing the metres by 0.914: 980 gives 1072,21 and
             // the difference of 20 gives 21,88. The percentage is a ratio, 20 over 1000, and
             // stays at 2 whatever the unit.
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1072,21"});
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"21,88"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"2"_s);
         }},
        {"lista 5 del 31/12/2023: 23 e 0000005", 2,
         [](auto &, auto &o, auto &s, auto &) {
             // The code is the last two digits of the year followed by the number padded to seven:
             // 23 and 0000005. A short number and the last day of the year are used so that the
             // padding and the year both show.
             o.numero = u"5"_s;
             o.data = QDate(2023, 12, 31);
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, "230000005");
             EXPECT_EQ(e.layout->get<Barcode>(u"bcode2"_s).data, "230000005");
             EXPECT_TRUE(e.layout->get(u"bcode1"_s).visible);
             // The footer is 1765 high when the codes print and 765 when they do not, so the 1000
             // needed for them is taken only when they are there.
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 1765);
         }},
        {"numero di nove cifre: le ultime sette", 2,
         [](auto &, auto &o, auto &s, auto &) {
             // The number part is fixed at seven digits, so a longer number loses its leading
             // ones: 123456789 becomes 3456789, and with the year in front 233456789. The code
             // keeps its nine digits.
             o.numero = u"123456789"_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, "233456789"); }},
        {"lista senza numero: nessun codice, nessuno di zeri che non nomina la lista", 2,
         [](auto &, auto &o, auto &s, auto &) {
             // The switch is on, so it is the blank number that suppresses the code. Padding it
             // would give seven zeros, and the footer must also go back to its lower height.
             o.numero = u""_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 765);
         }},
        {"data della lista che non si legge: nessun codice", 2,
         [](auto &, auto &o, auto &s, auto &) {
             // The year comes from the date, so an unreadable one leaves the code without its
             // first two digits. Neither barcode may print, though the switch is on and the number
             // is valid.
             o.dataTesto = u"n/d"_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_FALSE(e.layout->get(u"bcode2"_s).visible);
         }},
        {"BCBolla \"S\" maiuscola: nessun codice, piede di 765", 2,
         [](auto &, auto &, auto &s, auto &) { s["Varie/BCBolla"] = u"S"_s; },
         [](const EsecuzionePL &e) {
             // Checked on the pages as well as in the layout: the code must not have been drawn,
             // besides being marked as not visible. The setting turns it on with a small s, as the
             // rows above do.
             EXPECT_TRUE(texts(e.layout->document(), u"bcode1"_s).isEmpty());
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_FALSE(e.layout->get(u"bcode2"_s).visible);
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 765);
         }},
        {"PUNTIQ: i cinque totali dei difetti nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
         }},
        {"PUNTI: i totali dei difetti stampati", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             // The fixture's pieces have 3 defects of the first size and 8 over the four sizes.
             // The 7 generic ones are left out unless the switch of the tab in front asks for
             // them, which would make 15.
             EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
             EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
         }},
        {"ristampa con solo \"considera dif.gen.\": i generici non contano", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot8e"), QStringList{"8"}); }},
        {"ristampa con \"considera difetti generici\": 8 e i 7 generici", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {0, 1}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot8e"), QStringList{"15"}); }},
        {"bonifici e peso senza intestazione: i loro totali della lista nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             // The totals of the allowance and of the weight follow the visibility of their column
             // headings. The gross total of 368 metres is checked as well, so that a totals row
             // that did not print at all cannot pass for a correct one.
             ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
             ASSERT_TRUE(e.layout->trySet(u"lblINT15"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("ptot9").isEmpty());
             EXPECT_TRUE(e.t("ptot15").isEmpty());
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
         }},
    };
    eseguiCasiND(casi);
}

// The dye-lot footer of the list without declared lengths: the grade
// block's lines and captions by notation and language, the custom grades,
// the points and generic-defect switches, yards and the hidden difference.
TEST(PackingListND, TotaliDelBagno)
{
    // Builds a piece of one work order and one dye lot, so the rows using it print a single footer
    // of each kind. The arguments after the gross metres are positional: four defect counts, the
    // generic defects, the allowance, then three weights left at 0.
    const auto pezzo = [](int prog, int scelta, double dichiarati, double lordi, double bonifico = 0) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    // Makes an adjustment for e.ritocca that replaces the notation service with one giving the
    // same flags for any standard. The flags stand for letters, zero and five in that order. They
    // are captured by value at both levels, because the service is called after this function has
    // returned.
    const auto notazione = [](NotazioneNormaPL n) {
        return [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
    };
    const CasoND casi[] = {
        {"solo scelta 1: tre righe, le scelte 2 e 3 a 0,00 in dodici caratteri", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 98)}; },
         [](const EsecuzionePL &e) {
             // Figures are right-aligned in twelve characters, so 98,00 has seven spaces before
             // it, and the lines are split by carriage returns. Grades without pieces keep their
             // line. The next row shows a figure too wide for the field: it prints as twelve
             // asterisks instead of pushing the column out.
             EXPECT_EQ(e.t("txtTOTQ").value(0), u"       98,00\r        0,00\r        0,00"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q1|t.bgn.q2|t.bgn.q3");
         }},
        {"dieci milioni di metri: dodici asterischi", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 10000000)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("txtTOTQ").value(0).section(u'\r', 0, 0), u"************"_s); }},
        {"scelte proprie 1, 2, 4, 7, 12: cinque righe, blocco di 885 e piede di 1087", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             // The pieces come in descending grade order, so the ascending lines prove that the
             // block sorts them. Grade 12 also tells a numeric order from a textual one, which
             // would place it before 2.
             p = {pezzo(1, 12, 0, 5), pezzo(2, 7, 0, 5), pezzo(3, 4, 0, 5), pezzo(4, 2, 0, 5), pezzo(5, 1, 0, 5)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqi").value(0), u"t.bgn.q1\rt.bgn.q2\rt.bgn.q4\rt.bgn.q7\rt.bgn.q12\r"_s);
             // Five lines make 885, that is 177 a line, and the caption and net boxes have to grow
             // alike or the figures would no longer face their grades. The footer's 1087 leaves
             // 202 beyond the block.
             EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 885);
             EXPECT_EQ(e.layout->get(u"txtTOTQn"_s).rect.height, 885);
             EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 1087);
         }},
        {"sc.1 = bon.0: il blocco del bagno resta lordi meno bonifici, quello della disposizione no", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.nobon1sc = {1, 0};
             p = {pezzo(1, 1, 0, 98, 1.5)};
         },
         [](const EsecuzionePL &e) {
             // One piece of 98 metres with an allowance of 1.5 gives two answers in the same
             // print: the dye lot still deducts it, 96,50, while the work order leaves grade 1 at
             // 98,00. The switch must not be moved into a calculation shared by both footers.
             EXPECT_EQ(e.t("txtTOTQn").value(0).section(u'\r', 0, 0).trimmed(), u"96,50"_s);
             EXPECT_EQ(e.t("txttotqtn").value(0).section(u'\r', 0, 0).trimmed(), u"98,00"_s);
         }},
        {"norma a lettere e a zero insieme: le lettere", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({true, true, false}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.qA|t.bgn.qB|t.bgn.qC"); }},
        {"norma a zero in italiano: 0, 1, 2", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({false, true, false}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q0|t.bgn.q1|t.bgn.q2"); }},
        {"norma a zero in tedesco: 1, 2, 3", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             // Italian prints 0, 1, 2 for this standard, as the row above checks. German ignores
             // the zero notation and numbers its grades from 1, so language and notation have to
             // be looked at together.
             e.ritocca = notazione({false, true, false});
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Summe Farbpartie"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "G.Farb.q1|G.Farb.q2|G.Farb.q3");
         }},
        {"norma a cinque in italiano: 1, 2, 5", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({false, false, true}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q1|t.bgn.q2|t.bgn.q5"); }},
        {"francese a lettere", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             // Letters do pass into French, unlike the zero and five notations that other
             // languages drop. The caption of the total and those of the grades change language
             // together.
             e.ritocca = notazione({true, false, false});
             o.lingua = 2;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Tot.Bain"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "t.bain.qA|t.bain.qB|t.bain.qC");
         }},
        {"inglese a cinque: le cifre 1, 2, 3", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             // English does not take the five notation either: the third grade is captioned 3
             // here, where Italian prints 5 for the same standard.
             e.ritocca = notazione({false, false, true});
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Tot. Shade"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "T.Sh.q1|T.Sh.q2|T.Sh.q3");
         }},
        {"PUNTIQ: i cinque conteggi nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
             // Three gross totals, one for each dye lot, show that the footers did print and that
             // it was the points mode that removed the counts.
             EXPECT_EQ(e.t("Tot6").size(), 3);
         }},
        {"difetti generici sulla lista nuova: contano", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot8e").value(0), u"5"_s); }},
        {"difetti generici spuntati sulla scheda non davanti: solo le taglie", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot8e").value(0), u"3"_s); }},
        // Pieces that never had their defects counted by size (the bagno B2
        // and the work order 2300046A) have no 0 defects: their rows print
        // the stored totals, their footers no count and no total.
        {"bagno e disposizione senza conteggi per taglia: nessun totale dei difetti", 2,
         [](auto &, auto &, auto &, auto &p) {
             // Pointers are used so that the loop changes the pieces themselves and not copies.
             // Clearing all four size columns matters: the rule concerns pieces with no count at
             // all, not those with one size missing.
             for (PezzoFixturePL *x : {&p[2], &p[3]})
                 for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                     x->extra[QString::fromLatin1(c)] = DbValue();
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "1", "4"}));
             EXPECT_EQ(e.t("Tot8"), QStringList{"1"});
             // The dye lot B1 was counted and found no defect of this size, so its 0 is real and
             // prints. The single entry shows that the other dye lots gave nothing, not even a 0.
             EXPECT_EQ(e.t("Tot8d"), QStringList{"0"});
             EXPECT_EQ(e.t("Tot8e"), QStringList{"3"});
             EXPECT_EQ(e.t("dtot8"), QStringList{"1"});
             EXPECT_EQ(e.t("dtot8e"), QStringList{"3"});
             EXPECT_EQ(e.t("ptot8e"), QStringList{"3"});
         }},
        {"yards: blocco, lordi, bonifico e netti convertiti, percentuale e peso no", 2,
         [](auto &, auto &o, auto &, auto &) { o.flag2 = u"Y"_s; },
         [](const EsecuzionePL &e) {
             // B1 has 148 metres gross, 1.5 of allowance and 146.5 net: divided by 0.914 they give
             // 161,93, 1,64 and 160,28. The allowance is 1,01 per cent of the gross in either
             // unit, and the weight is not a length.
             EXPECT_EQ(e.t("txtTOTQ").value(0).section(u'\r', 0, 0), u"      107,22"_s);
             EXPECT_EQ(e.t("Tot6").value(0), u"161,93"_s);
             EXPECT_EQ(e.t("Tot9").value(0), u"1,64"_s);
             EXPECT_EQ(e.t("Tot10").value(0), u"160,28"_s);
             EXPECT_EQ(e.t("totp").value(0), u"1,01"_s);
             EXPECT_EQ(e.t("tot15").value(0), u"20,00"_s);
         }},
        // The allowance columns left out: no allowance of the dye lot in
        // figures nor in per cent; the net metres still print.
        {"bonifici nascosti: né il bonifico né la sua percentuale del bagno", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("Tot9").isEmpty());
             EXPECT_TRUE(e.t("totp").isEmpty());
             // The net is still 148 less 1.5. Hiding the column removes the figures, not the
             // deduction, so visibility must not decide whether the allowance is read.
             EXPECT_EQ(e.t("Tot10").value(0), u"146,50"_s);
         }},
        // Pieces without an allowance recorded (the dye lots B2 and C1, the
        // work order 2300046A) have no allowance of 0,00, nor one of 0 per
        // cent of their gross metres, in metres or in yards.
        {"bagni e disposizione senza bonifici registrati: nessun bonifico né percentuale", 2,
         [](auto &, auto &, auto &, auto &p) {
             for (PezzoFixturePL *x : {&p[2], &p[3]})
                 x->extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // The lists have one entry because only B1 has an allowance on record. The list total
             // equals that of B1 and still prints, since one recorded value is enough for a total.
             EXPECT_EQ(e.t("Tot9"), QStringList{"1,50"});
             EXPECT_EQ(e.t("totp"), QStringList{"1,01"});
             EXPECT_EQ(e.t("dtot9"), QStringList{"1,50"});
             EXPECT_EQ(e.t("ptot9"), QStringList{"1,50"});
         }},
        {"lo stesso in yards: nessun bonifico convertito in 0", 2,
         [](auto &, auto &o, auto &, auto &p) {
             o.flag2 = u"Y"_s;
             for (PezzoFixturePL *x : {&p[2], &p[3]})
                 x->extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // The absence has to be tested before the conversion: an empty value turned into a
             // number and divided would come out as 0,00 and add entries to these lists.
             EXPECT_EQ(e.t("Tot9"), QStringList{"1,64"});
             EXPECT_EQ(e.t("totp"), QStringList{"1,01"});
             EXPECT_EQ(e.t("dtot9"), QStringList{"1,64"});
             EXPECT_EQ(e.t("ptot9"), QStringList{"1,64"});
         }},
        // A dye lot or work order none of whose pieces holds gross or net
        // metres has no net of 0,00: only the measured ones print one.
        {"bagno e disposizione senza lordi né netti: nessun netto", 2,
         [](auto &, auto &, auto &, auto &p) {
             for (PezzoFixturePL *x : {&p[2], &p[3]}) {
                 x->extra[u"KQ02_MT_LORDI"_s] = DbValue();
                 x->extra[u"KQ02_MT_NETTI"_s] = DbValue();
                 // The allowance is set to 0 as well, so that nothing is left from which a net
                 // could be worked out once gross and net metres are both missing.
                 x->bonifico = 0;
             }
         },
         [](const EsecuzionePL &e) {
             // The dye lot prints two decimals and the work order drops the trailing zero, so the
             // same 146.5 appears as 146,50 and 146,5. The first work order still has a total,
             // since B1 was measured; the second has none.
             EXPECT_EQ(e.t("Tot10"), QStringList{"146,50"});
             EXPECT_EQ(e.t("dtot10"), QStringList{"146,5"});
         }},
        {"lo stesso in yards: nessun netto convertito in 0", 2,
         [](auto &, auto &o, auto &, auto &p) {
             o.flag2 = u"Y"_s;
             for (PezzoFixturePL *x : {&p[2], &p[3]}) {
                 x->extra[u"KQ02_MT_LORDI"_s] = DbValue();
                 x->extra[u"KQ02_MT_NETTI"_s] = DbValue();
                 x->bonifico = 0;
             }
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Tot10"), QStringList{"160,28"});
             EXPECT_EQ(e.t("dtot10"), QStringList{"160,28"});
         }},
        {"bagno senza lordi con i netti salvati: i netti delle pezze", 2,
         [](auto &, auto &, auto &, auto &p) {
             // With no gross metres there is nothing to deduct the allowance from, so the net
             // stored on the piece, 29.5, is used. The other two dye lots keep their usual
             // figures.
             p[2].extra[u"KQ02_MT_LORDI"_s] = DbValue();
             p[2].extra[u"KQ02_MT_NETTI"_s] = amountPL(29.5);
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10"), (QStringList{"146,50", "29,50", "188,00"})); }},
        {"netti di 1234,5 metri: con le migliaia", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 1234.5)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10").value(0), u"1.234,50"_s); }},
        {"netti di 1234,5 metri in yards: senza le migliaia", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             // The two units have different formats: 1234.5 metres print as 1.234,50 in the row
             // above, while here 1350,66 has no thousands point. Sharing one format between the
             // branches would change one of the two.
             p = {pezzo(1, 1, 0, 1234.5)};
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10").value(0), u"1350,66"_s); }},
        {"DIFMT INV, 1000 dichiarati e 1050 lordi: 50 e 5", 2,
         [&](auto &, auto &, auto &s, auto &p) {
             p = {pezzo(1, 1, 1000, 1050)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             // Gross less declared is 1050 - 1000 = 50, and 50 over the declared 1000 is 5 per
             // cent. Here the gross exceeds the declared, the opposite of the pieces used for the
             // list totals, so both directions are covered.
             EXPECT_EQ(e.layout->text(u"Tot7"_s), u"50"_s);
             EXPECT_EQ(e.layout->text(u"Tot7b"_s), u"5"_s);
         }},
        {"senza DIFMT, 1000 dichiarati e 1050 lordi: -50 e -5", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 1000, 1050)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"Tot7"_s), u"-50"_s);
             EXPECT_EQ(e.layout->text(u"Tot7b"_s), u"-5"_s);
         }},
    };
    eseguiCasiND(casi);
}

// The work-order footer of the list without declared lengths: the hidden
// declared total taken from the received metres, the grade block and its
// captions by notation and language, "sc.1 = bon.0" by the tab in front,
// the custom grades, the points, generic-defect and column switches, yards.
TEST(PackingListND, TotaliDellaDisposizione)
{
    // Builds a piece with declared metres fixed at 0, which is what makes the footer fall back on
    // the received metres. Work order and dye lot are the same for all, so one footer covers them.
    const auto pezzo = [](int prog, int scelta, double lordi, double bonifico = 0) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, 0, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    const auto notazione = [](NotazioneNormaPL n) {
        return [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
    };
    const CasoND casi[] = {
        {"nessun dichiarato e 1250 ricevuti: la differenza sui ricevuti", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             p = {pezzo(1, 1, 98), pezzo(2, 2, 50), pezzo(3, 1, 30)};
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1250);
         },
         [](const EsecuzionePL &e) {
             // The gross metres are 98 + 50 + 30 = 178. The received 1250 stand in for the
             // declared total, so the difference is 1250 - 178 = 1072, and 1072 over 1250 is 85,76
             // per cent.
             EXPECT_EQ(e.layout->text(u"dtot5"_s), u"1250"_s);
             EXPECT_EQ(e.layout->text(u"dtot7"_s), u"1072"_s);
             EXPECT_EQ(e.layout->text(u"dtot7b"_s), u"85,76"_s);
             // The difference is worked out but must not reach the page: the layout holds 1072
             // while the printed texts have no entry for it.
             EXPECT_TRUE(e.t("dtot7").isEmpty());
         }},
        {"lo stesso con DIFMT INV", 2,
         [&](auto &, auto &o, auto &s, auto &p) {
             p = {pezzo(1, 1, 98), pezzo(2, 2, 50), pezzo(3, 1, 30)};
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1250);
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->text(u"dtot7"_s), u"-1072"_s); }},
        {"scelte 1 e 3 soltanto, norma senza flag: la riga 2 a 0,00", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 98, 1.5), pezzo(2, 3, 50)}; },
         [](const EsecuzionePL &e) {
             // Compared as raw text because the spacing is part of the block: the first two
             // captions end with a space before the carriage return and the third does not. Grade
             // 2 has no pieces but keeps its line, so 50,00 stays beside grade 3.
             EXPECT_EQ(e.t("txttotqti").value(0), u"Q 1 \rQ 2 \rQ 3\rScarto"_s);
             EXPECT_EQ(e.t("txttotqt").value(0), u"       98,00\r        0,00\r       50,00\r        0,00"_s);
             // The net block has three lines against the four of the gross one, since scrap has no
             // net. Grade 1 is 98 - 1.5 = 96,50.
             EXPECT_EQ(e.t("txttotqtn").value(0), u"       96,50\r        0,00\r       50,00"_s);
         }},
        {"a lettere in italiano", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({true, false, false}); },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqti").value(0), u"Q A \rQ B \rQ C\rScarto"_s);
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        {"a lettere in tedesco", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({true, false, false});
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             // German translates the scrap line too, but the caption of the received metres stays
             // in Italian. English, in the next row, does the reverse: it translates that caption
             // and leaves scrap without one.
             EXPECT_EQ(righe(e.t("txttotqti")), "G.Farb.qA|G.Farb.qB|G.Farb.qC|Ausfall");
             EXPECT_EQ(e.t("Field276").value(0), u"Qualitatsstandard"_s);
             EXPECT_EQ(e.t("Field321").value(0), u"Mt. da bolla"_s);
         }},
        {"a lettere in inglese: nessuna didascalia allo scarto", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({true, false, false});
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "T.Sh.qA|T.Sh.qB|T.Sh.qC");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Quality"_s);
             EXPECT_EQ(e.t("Field321").value(0), u"Mts received"_s);
         }},
        {"a zero in francese: le cifre", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({false, true, false});
             o.lingua = 2;
         },
         [](const EsecuzionePL &e) {
             // French takes letters but not the zero notation, so the grades are 1, 2, 3. The
             // scrap line has no caption, as in English.
             EXPECT_EQ(righe(e.t("txttotqti")), "t.bain.q1|t.bain.q2|t.bain.q3");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Qualité"_s);
         }},
        {"sc.1 = bon.0 sulla lista nuova: netti della scelta 1 come i lordi", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             // Net and gross of grade 1 are compared with each other, so the row does not depend
             // on the fixture's metres. The next row has the same choice with the reprint in
             // front, and there the allowance is deducted again: 126,00.
             EXPECT_EQ(e.t("txttotqtn").value(0).section(u'\r', 0, 0), e.t("txttotqt").value(0).section(u'\r', 0, 0));
         }},
        {"sc.1 = bon.0 della lista nuova con la ristampa davanti: nessun effetto", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "126,00|50,00|0,00"); }},
        {"scelte proprie 1, 2, 5", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 1, 10), pezzo(2, 2, 10), pezzo(3, 5, 10)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "Q1|Q2|Q5|Scarto");
             EXPECT_EQ(righePL(e.t("txttotqt").value(0)), "10,00|10,00|10,00|0,00");
             // The trailing separator is the carriage return that closes the last net line. The
             // gross block has the scrap figure after it instead.
             EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "10,00|10,00|10,00|");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        // The English captions name the grades the block lists: never a
        // grade 5 as the third grade, nor the scrap line as a grade 3.
        {"scelte proprie 1, 2, 5 in inglese: una didascalia inglese per scelta, nessuna allo scarto", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 1, 10), pezzo(2, 2, 10), pezzo(3, 5, 10)};
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "T.Sh.q1|T.Sh.q2|T.Sh.q5");
             // Leaving out the scrap caption does not remove its figure: the fourth value stays,
             // so the gross block has one line more than the captions.
             EXPECT_EQ(righePL(e.t("txttotqt").value(0)), "10,00|10,00|10,00|0,00");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Quality"_s);
         }},
        {"scelta propria 4 soltanto in inglese: la sua didascalia", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             // A single grade that is not 1 shows that the caption is taken from the grade itself
             // and not from its position in the block, which would give 1.
             p = {pezzo(1, 4, 10)};
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqti")), "T.Sh.q4"); }},
        {"scelte proprie con sc.1 = bon.0 e l'ultima pezza di scelta 2: netti della 1 come i lordi", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             e.parametri.nobon1sc = {1, 0};
             // The last piece read is of grade 2, so a test made on the current piece when the
             // footer prints would miss the switch for grade 1. Grade 1 keeps its 100 metres
             // despite an allowance of 2, while grade 2 becomes 50 - 1 = 49.
             p = {pezzo(1, 1, 100, 2), pezzo(2, 2, 50, 1)};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "100,00|49,00|"); }},
        // A block of more lines than its box pushes the received metres and
        // the totals row down instead of printing over them.
        {"sei scelte proprie: il blocco sopra Mt. da bolla e la riga dei totali", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             // The fixture's pieces are removed first, so that the six grades come from one work
             // order and there is a single footer to measure.
             p.clear();
             for (int g = 1; g <= 6; ++g)
                 p.push_back(pezzo(g, g, 10));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "Q1|Q2|Q3|Q4|Q5|Q6|Scarto");
             // Gathers where each text of the work-order footer was drawn, by control name. The
             // drawn positions are needed because the shift happens while printing.
             std::map<QString, draw::TwRect> box;
             for (const auto &pagina : e.layout->document().pages)
                 for (const draw::Item &it : pagina.items)
                     if (it.section == u"GrpDispoFooter"_s && it.kind == draw::Item::Kind::Text)
                         box[it.control] = it.box;
             // Bottom edge against top edge for each of the three boxes: with six grades and scrap
             // they hold seven lines, and a box that did not push the received metres down would
             // print over them.
             for (const char *blocco : {"txttotqti", "txttotqt", "txttotqtn"})
                 EXPECT_LE(box[QString::fromLatin1(blocco)].top + box[QString::fromLatin1(blocco)].height,
                           box[u"Field321"_s].top)
                     << blocco;
             EXPECT_LE(box[u"Field321"_s].top + box[u"Field321"_s].height, box[u"Field291"_s].top);
             // The caption and the net total belong to one row, so they have to be moved by the
             // same amount.
             EXPECT_EQ(box[u"Field291"_s].top, box[u"dtot10"_s].top);
         }},
        {"sei scelte proprie con il blocco nascosto: la riga dei totali al suo posto", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             // The block is made of four controls and all of them have to be hidden before its
             // space can be given up.
             for (const char *n : {"Field276", "txttotqti", "txttotqt", "txttotqtn"})
                 ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false));
             p.clear();
             for (int g = 1; g <= 6; ++g)
                 p.push_back(pezzo(g, g, 10));
         },
         [](const EsecuzionePL &e) {
             // Items of every kind are gathered here, not just texts, so that LineDispo3 is found
             // as well.
             std::map<QString, draw::TwRect> box;
             for (const auto &pagina : e.layout->document().pages)
                 for (const draw::Item &it : pagina.items)
                     if (it.section == u"GrpDispoFooter"_s)
                         box[it.control] = it.box;
             // Measured from the line above and not from the top of the page, so the check does
             // not depend on where the footer falls. Six grades would lengthen the block, but a
             // hidden block must not push the row down.
             EXPECT_EQ(box[u"Field291"_s].top - box[u"LineDispo3"_s].top, 1200);
         }},
        {"scelte proprie in tedesco: le didascalie italiane", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 1, 10), pezzo(2, 5, 10)};
             // Custom grades have English captions but no German ones. The grades and the total
             // must fall back to Italian together, with no mix of the two languages in the block.
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "Q1|Q5|Scarto");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        {"PUNTIQ: i totali dei difetti nascosti ma calcolati", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
             // The control keeps the value of the last footer printed, that of the second work
             // order: 2 defects over the four sizes. Hiding the totals must not skip the
             // calculation.
             EXPECT_EQ(e.layout->text(u"dtot8e"_s), u"2"_s);
         }},
        // Pieces whose work orders are gone share one heading and footer:
        // none of those work orders has received metres to add up to 0.
        {"pezze di due disposizioni cancellate: Mt. da bolla vuoto", 2,
         [](auto &, auto &o, auto &, auto &) {
             // Both the work order's number and its received metres are cleared, as happens when
             // the pieces remain but their orders do not.
             o.extra[u"KQ01_COD_NUMERO_KQ02"_s] = DbValue();
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // A single entry of 4 shows that the fixture's four pieces ended up under one footer,
             // where two work orders would have printed two.
             EXPECT_EQ(e.t("Field308"), QStringList{"4"});
             EXPECT_TRUE(e.t("mtdicpl").isEmpty());
         }},
        {"pezza pesata senza peso al metro quadro: la media delle altre", 2,
         [](auto &, auto &, auto &, auto &p) { p[0].extra[u"KQ02_PESOMTQ"_s] = DbValue(); },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field313"), QStringList{"151"}); }},
        {"considera dif.gen. sulla lista nuova: i generici in piu'", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("dtot8e"), (QStringList{"9", "6"})); }},
        {"Bonifici nascosti: il bonifico no, i netti si'", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("dtot9").isEmpty());
             // The net totals are unchanged by the hidden column: 146.5 + 29.5 = 176 for the first
             // work order and 188 for the second.
             EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
         }},
        {"yards: netti e ricevuti convertiti, la percentuale in metri", 2,
         [](auto &, auto &o, auto &, auto &) { o.flag2 = u"Y"_s; },
         [](const EsecuzionePL &e) {
             // The second work order has 188 metres net, and 188 over 0.914 is 205,69.
             EXPECT_EQ(e.t("dtot10").value(1), u"205,69"_s);
             EXPECT_EQ(e.t("mtdicpl").value(1), u"328,23"_s);
             // The difference is 10 metres, shown as 10,94 yards. The percentage is 10 over 200
             // declared metres, 5, worked out before the conversion.
             EXPECT_EQ(e.layout->text(u"dtot7"_s), u"10,94"_s);
             EXPECT_EQ(e.layout->text(u"dtot7b"_s), u"5"_s);
         }},
        // No metres recorded as received are no 0 yards received.
        {"yards senza metri ricevuti: Mt. da bolla vuoto come in metri", 2,
         [](auto &, auto &o, auto &, auto &) {
             o.flag2 = u"Y"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // The received metres stay blank while the net is converted as usual, so the missing
             // value is recognised on its own and does not switch off the conversion of the rest
             // of the footer.
             EXPECT_TRUE(e.t("mtdicpl").isEmpty());
             EXPECT_EQ(e.t("dtot10").value(1), u"205,69"_s);
         }},
    };
    eseguiCasiND(casi);
}

} // namespace
} // namespace tz
