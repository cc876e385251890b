// The piece row of the list without declared lengths and the older full list,
// one rule a row, and the captions of their headings by language, unit, points and site.
#include "reports/packinglistndtest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistndtest;

// The piece row of the list without declared lengths, one rule a row: the
// identifier, "sc.1 = bon.0" by the tab in front, the defect total by the
// points mode and the generic defects, yards, long customer piece numbers.
TEST(PackingListND, RigaDellaPezzaPerCaso)
{
    // The first piece: grade 1, 98 m, counts 1, 0, 0, 0, 2 generic
    // defects, 1,5 m of allowance.
    const CasoND casi[] = {
        {"numero generale di dieci cifre: le ultime nove; 5: otto zeri e 5", 2,
         [](auto &, auto &, auto &s, auto &p) {
             // The exact lower-case word selects the general piece number held in KQ02_NUM_PEZZA.
             // The case below writes the same word with a capital G and gets the other form of
             // identifier, so the setting is compared with regard to case.
             s["Zerirad/IdPezza"] = u"generale"_s;
             // Nine digits is the fixed width, and the two pieces test both sides of it:
             // 1234567890 has ten digits and loses the leading 1, while 5 is filled with eight
             // zeros to 000000005.
             p[0].extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(1234567890));
             p[1].extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(5));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("LBLPEZZA").value(0), u"234567890"_s);
             EXPECT_EQ(e.t("LBLPEZZA").value(1), u"000000005"_s);
         }},
        {"IdPezza diverso da generale: progressivo della disposizione, lettera, pezza", 2,
         [](auto &, auto &, auto &s, auto &p) {
             s["Zerirad/IdPezza"] = u"Generale"_s;
             // Both orders carry 2400007, the second with a trailing letter. The leading 24 and
             // the zeros after it drop out, the letter stays, and the progressive number 3 follows
             // the dash: 2400007 gives 7-3 and 2400007B gives 7B-3.
             p = {{"2400007", "B1", 3, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                  {"2400007B", "B1", 3, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"7-3", "7B-3"})); }},
        {"sc.1 = bon.0 sulla lista nuova: scelta 1 senza bonifico e difetti, Rich. resta", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             // The row's allowance becomes 0, so the net rises from 98 - 1,5 = 96,50 to the full
             // 98,00 gross metres. Only lbldato17 still shows the recorded 1,5, which proves that
             // the stored allowance is not overwritten for the whole row.
             EXPECT_EQ(e.t("lbldato15").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato16").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato10").value(0), u"0"_s);
             EXPECT_EQ(e.t("lbldato14").value(0), u"0"_s);
             EXPECT_EQ(e.t("lbldato18").value(0), u"98,00"_s);
             EXPECT_EQ(e.t("lbldato17").value(0), u"1,5"_s);
         }},
        {"sc.1 = bon.0 con i generici: il totale sono i generici della pezza", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             // The two options work together: grade 1 takes the size counts out of the total,
             // while the generic defects are still counted. The first piece has 1 by size and 2
             // generic, so 2 is left instead of 1 + 2 = 3.
             e.parametri.nobon1sc = {1, 0};
             e.parametri.chkDifGen = {1, 0};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(0), u"2"_s); }},
        {"sc.1 = bon.0 a PUNTIQ: il totale sono i punti della pezza", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.nobon1sc = {1, 0};
             // The points scheme is read from the caption of lblpt, so it must be in the layout
             // before the run. ASSERT_TRUE leaves only this lambda when it fails; it does not by
             // itself stop the code that called it.
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
             // Under PUNTIQ the total comes from this field and not from the size counts. The 12
             // differs from the piece's 1 sized and 2 generic defects, so a total taken from the
             // wrong source would show up.
             p[0].extra[u"KQ02_LAVOR"_s] = DbValue(12);
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(0), u"12"_s); }},
        {"sc.1 = bon.0 a PUNTI: taglie azzerate, totale 0", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             e.parametri.nobon1sc = {1, 0};
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             // The row and the dye lot must agree: the sizes are zeroed before the lot adds them
             // up, so Tot8 is 0 as well and not only the total printed on the row.
             EXPECT_EQ(e.t("lbldato14").value(0), u"0"_s);
             EXPECT_EQ(e.t("Tot8").value(0), u"0"_s);
         }},
        {"sc.1 = bon.0 della ristampa con la lista nuova davanti: nessun effetto", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {0, 1}; },
         [](const EsecuzionePL &e) {
             // With only the second entry of the pair set, the list run here keeps the recorded
             // allowance of 1,50 on the row and in the dye lot total. Swapping the two entries
             // would turn this into the case of the zeroed allowance.
             EXPECT_EQ(e.t("lbldato15").value(0), u"1,50"_s);
             EXPECT_EQ(e.t("Tot9").value(0), u"1,50"_s);
         }},
        {"PUNTI con taglie 1, 2, 0, 1: 9", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             // The four counts after the 50 gross metres are the sizes, and PUNTI weighs them: 1 x
             // 1 + 2 x 2 + 1 x 4 = 9, where a plain count would give 4. The third size is 0 here
             // and adds nothing.
             p = {{"2300045", "B1", 1, 1, 0, 50, 1, 2, 0, 1, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14"), QStringList{"9"}); }},
        {"generici considerati: 1 + 1 + 3 = 5, il totale del bagno somma le taglie e i 3", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.chkDifGen = {1, 0};
             // Sizes 1, 1, 0, 0 are followed by 3 generic defects. The row and the dye lot both
             // reach 5, so the generic defects must enter each sum once.
             p = {{"2300045", "B1", 1, 1, 0, 50, 1, 1, 0, 0, 3, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato14"), QStringList{"5"});
             EXPECT_EQ(e.t("Tot8e"), QStringList{"5"});
         }},
        {"yards: 91,4 metri sono 100", 2,
         [](auto &, auto &o, auto &, auto &p) {
             o.flag2 = u"Y"_s;
             // The conversion divides by 0.914: 91.4 / 0.914 is exactly 100. The finer factor
             // 0.9144 would give 99,96 and fail here, as it would in the yard cases of the older
             // list.
             p = {{"2300045", "B1", 1, 1, 0, 91.4, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) {
             // The same length has two formats: the row keeps two decimals, the dye lot total
             // drops them when they are zero.
             EXPECT_EQ(e.t("lbldato7"), QStringList{"100,00"});
             EXPECT_EQ(e.t("Tot6"), QStringList{"100"});
         }},
        // The net metres are not stored: a row whose allowance or gross
        // length is missing keeps the empty net, never a net of 0,00.
        {"bonifico mancante, netto non registrato: netto vuoto", 2,
         [](auto &, auto &, auto &, auto &p) {
             // The stored net is cleared together with the allowance, so the net could come only
             // from gross less allowance, and one of the two is missing. The expected list has
             // three values for four pieces: the 96,50 of the first piece is gone.
             p[0].extra[u"KQ02_BONIFICO"_s] = DbValue();
             p[0].extra[u"KQ02_MT_NETTI"_s] = DbValue();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato18"), (QStringList{"50,00", "29,50", "188,00"})); }},
        {"lordi mancanti, netto non registrato: netto vuoto", 2,
         [](auto &, auto &, auto &, auto &p) {
             // The same rule seen from the other operand, on the second piece: its 50,00
             // disappears and the other three nets stay as they were. A missing gross length must
             // not be taken as 0.
             p[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
             p[1].extra[u"KQ02_MT_NETTI"_s] = DbValue();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,50", "29,50", "188,00"})); }},
        // A size count that is missing leaves the total as stored.
        {"un conteggio mancante: il totale registrato", 2,
         [](auto &, auto &, auto &, auto &p) {
             // An empty DbValue stands for a count that was never recorded, which is not a count
             // of 0. Adding up the other sizes would give a partial sum, so the 7 set on the next
             // line is what has to be printed.
             p[1].extra[u"KQ02_NUMDIFP"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"un conteggio mancante a PUNTI: il totale registrato", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             // The weighted total follows the same rule as the plain one: with one size unknown no
             // points are worked out, and the stored 7 is printed unweighted.
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             p[1].extra[u"KQ02_NUMDIFP"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"numero pezza cliente di 19 caratteri: intero", 2,
         [](auto &, auto &o, auto &, auto &) { o.pezzaCliente = u"ABCDEFGHI1234567890"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4").value(0), u"ABCDEFGHI1234567890"_s); }},
        {"numero pezza cliente di 20 caratteri: gli ultimi 10", 2,
         [](auto &, auto &o, auto &, auto &) { o.pezzaCliente = u"ABCDEFGHIJ1234567890"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4").value(0), u"1234567890"_s); }},
    };
    eseguiCasiND(casi);
}

// The older full list, one rule a row: the lot code, the grade-1 option
// on the printed row only, the engine's sums and the plain net total of
// the dye lot, the declared difference shown, the allowance percentage of
// the totals and the loaded-metres mode of the site "PR".
TEST(PackingListND, ListaCompletaPerCaso)
{
    // Builds a grade 1 piece of lot B1 with no defects, so that a case states only the numbers it
    // is about. The declared length comes before the gross one, and both are doubles: swapping
    // them compiles and turns the sign of the differences. The initialiser is positional, so a
    // field added in the middle of PezzoFixturePL would shift these values.
    const auto pezzo = [](const char *dispo, int prog, double dichiarati, double lordi, double bonifico = 0) {
        return PezzoFixturePL{dispo, "B1", prog, 1, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    // A case is a pair of functions around one run: prepara changes the inputs beforehand,
    // verifica reads the results afterwards. The generic lambdas of the table take their parameter
    // types from these std::function signatures. Those that capture by reference use pezzo, which
    // lives until the end of the test, past the last call.
    struct Caso {
        const char *nome;
        std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &,
                           std::vector<PezzoFixturePL> &)>
            prepara;
        std::function<void(const EsecuzionePL &)> verifica;
    };
    const Caso casi[] = {
        {"Part_V del 31/12/2023, riferimento vuoto, bagno 7: 31N30007",
         [&](auto &, auto &o, auto &, auto &p) {
             o.pezzaCliente = u"Part_V"_s;
             // The lot code reads day, month letter, last digit of the year, two digits of
             // reference, two of dye lot: 31, N, 3, 00, 07. N is the twelfth letter of the Italian
             // alphabet, which has no J or K, so December is N and not L.
             o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2023, 12, 31), QTime()));
             o.extra[u"KQ01_rp1"_s] = u""_s;
             // The vector is replaced first and its first piece changed afterwards; in the other
             // order the dye lot 7 would be lost with the old pieces.
             p = {pezzo("2300045", 1, 0, 10)};
             p[0].bagno = u"7"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4"), QStringList{"31N30007"}); }},
        {"lista di 1500 lordi con le migliaia, 1000 dichiarati e 2,5 di bonifico: -500, -50 e 1.497,50 netti",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 1000, 1500, 2.5)}; },
         [](const EsecuzionePL &e) {
             // Without DIFMT the difference is declared less gross, 1000 - 1500 = -500, and the
             // percentage is taken on the declared metres: -500 / 1000 = -50. The net is 1500 -
             // 2,5. The gross and net totals of the list have a thousands point and two decimals,
             // while the differences are printed bare.
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.500,00"});
             EXPECT_EQ(e.t("ptot7"), QStringList{"-500"});
             EXPECT_EQ(e.t("ptot7b"), QStringList{"-50"});
             EXPECT_EQ(e.t("ptot10"), QStringList{"1.497,50"});
         }},
        // A work order none of whose pieces recorded a weight per linear
        // metre has no average of 0 g/m; one weighed at 0 has.
        {"disposizione senza pesi al metro lineare: nessuna media",
         [](auto &, auto &, auto &, auto &p) {
             // All the weights are cleared first and the last piece is then given a recorded 0, so
             // the order of the two steps matters. The expected single 0 belongs to the work order
             // of that piece; the other order prints no average at all.
             for (PezzoFixturePL &x : p)
                 x.extra[u"KQ02_PESOMTL"_s] = DbValue();
             p[3].extra[u"KQ02_PESOMTL"_s] = Amount();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field312"), QStringList{"0"}); }},
        // Pieces that declare no length, of work orders without received
        // metres, have no declared total of 0 metres: a declared 0 is one.
        {"nessuna lunghezza dichiarata né metri ricevuti: nessun dichiarato",
         [](auto &, auto &o, auto &, auto &p) {
             // The received metres are cleared too, since the declared total may depend on them as
             // well as on the pieces. What is left is one declared 0, on the last piece.
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             for (PezzoFixturePL &x : p)
                 x.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
             p[3].extra[u"KQ02_MT_DICHIAR"_s] = Amount();
         },
         [](const EsecuzionePL &e) {
             // The same distinction holds at three levels: dye lot, work order and list. The
             // groups without a declared length print nothing, and the list total is 0 because one
             // recorded 0 is enough to make it a real total.
             EXPECT_EQ(e.t("TOT5"), QStringList{"0"});
             EXPECT_EQ(e.t("dtot5"), QStringList{"0"});
             EXPECT_EQ(e.t("ptot5"), QStringList{"0"});
         }},
        {"lo stesso in yards: nessun dichiarato convertito in 0",
         [](auto &, auto &o, auto &, auto &p) {
             o.flag2 = u"Y"_s;
             // No piece gets a declared 0 back here, so all three levels must stay empty. The
             // conversion to yards must let a missing total through and not turn it into a number.
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             for (PezzoFixturePL &x : p)
                 x.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("TOT5").isEmpty());
             EXPECT_TRUE(e.t("dtot5").isEmpty());
             EXPECT_TRUE(e.t("ptot5").isEmpty());
             // The allowances show that the conversion did run: 1,50, 0,50 and 2 metres divided by
             // 0.914 are 1,64, 0,55 and 2,19 yards.
             EXPECT_EQ(e.t("Tot9"), (QStringList{"1,64", "0,55", "2,19"}));
         }},
        {"Part_V con un bagno di tre caratteri: le ultime due",
         [&](auto &, auto &o, auto &, auto &p) {
             o.pezzaCliente = u"Part_V"_s;
             // The other side of the padding rules: day 5 becomes 05, March is C, 2024 gives 4,
             // reference 7 is filled to 07, and lot B12 loses its letter to fit two places.
             // Together they make 05C40712.
             o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2024, 3, 5), QTime()));
             o.extra[u"KQ01_rp1"_s] = u"7"_s;
             p = {pezzo("2300045", 1, 0, 10)};
             p[0].bagno = u"B12"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4"), QStringList{"05C40712"}); }},
        {"sc.1 = bon.0: la riga senza bonifico, il totale della lista con quello registrato",
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             // On this list the option touches the printed row only. The row shows no allowance
             // and a net of 98, but the work order still adds 1,5 + 0,5 = 2 and the list 4, both
             // from the recorded values.
             EXPECT_EQ(e.t("lbldato15").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato18").value(0), u"98"_s);
             EXPECT_EQ(e.t("ptot9"), QStringList{"4"});
             EXPECT_EQ(e.t("dtot9").value(0), u"2"_s);
         }},
        {"PUNTI: i conteggi del piede della lista restano",
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             // The scheme changes the per-100 caption but not the defect count at the foot: ptot8
             // stays a plain number of defects and is not weighted into points.
             EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
             EXPECT_EQ(e.t("Field277").value(0), u"Punti (points) / 100 mt"_s);
         }},
        {"riga di 100 dichiarati e 98 lordi con DIFMT INV: -2 e -2; senza dichiarati nulla",
         [&](auto &, auto &, auto &s, auto &p) {
             // INV turns the subtraction into gross less declared: 98 - 100 = -2, which is also -2
             // per cent of 100. The second piece declares 0, so it has no base for a difference
             // and adds no entry to either list.
             p = {pezzo("2300045", 1, 100, 98), pezzo("2300045", 2, 0, 50)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato8"), QStringList{"-2"});
             EXPECT_EQ(e.t("lbldato9"), QStringList{"-2"});
         }},
        // The engine's sums over pieces never counted by size are no 0
        // defects: the dye lot B2 and the work order 2300046A print none.
        {"bagno e disposizione senza conteggi per taglia: nessun totale dei difetti",
         [](auto &, auto &, auto &, auto &p) {
             // The loop runs over pointers so that the pieces in the vector are changed; a list of
             // the pieces themselves would hold copies and leave the fixture as it was. All four
             // sizes must go, because a single recorded count would make the sum a real one.
             for (PezzoFixturePL *x : {&p[2], &p[3]})
                 for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                     x->extra[QString::fromLatin1(c)] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // Only lot B1 and its work order are left with totals: 1 defect by size, and 3 once
             // the 2 generic ones of the first piece are added. An extra 0 in any of these lists
             // would mean that an empty sum was printed as a number.
             EXPECT_EQ(e.t("Tot8"), QStringList{"1"});
             EXPECT_EQ(e.t("Tot8e"), QStringList{"3"});
             EXPECT_EQ(e.t("dtot8"), QStringList{"1"});
             EXPECT_EQ(e.t("dtot8e"), QStringList{"3"});
             EXPECT_EQ(e.t("ptot8e"), QStringList{"3"});
         }},
        // Nor are they an allowance of 0 where no piece recorded one, nor 0
        // per cent of the gross at the site "PR".
        {"bagni e disposizione senza bonifici registrati: nessun bonifico",
         [](auto &, auto &, auto &, auto &p) {
             for (PezzoFixturePL *x : {&p[2], &p[3]})
                 x->extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) {
             // The one allowance left, 1,5 on the first piece, reaches all three levels. The dye
             // lot prints two decimals, the work order and the list only those needed, so the
             // texts differ although the amount is the same.
             EXPECT_EQ(e.t("Tot9"), QStringList{"1,50"});
             EXPECT_EQ(e.t("dtot9"), QStringList{"1,5"});
             EXPECT_EQ(e.t("ptot9"), QStringList{"1,5"});
         }},
        {"sito PR, disposizione senza bonifici registrati: nessuna percentuale",
         [](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             // The last piece is the only one of its work order, which therefore has no allowance
             // to divide. The first order still prints (1,5 + 0,5) / (98 + 50 + 30) = 2 / 178,
             // that is 1,12 per cent.
             p[3].extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("flbmbon"), QStringList{"1,12"}); }},
        {"bagno di 1234,5 metri senza bonifico: netti 1234,5",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 0, 1234.5)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10"), QStringList{"1234,5"}); }},
        {"bagno senza dichiarati: TOT5 stampato, differenza vuota",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 0, 50)}; },
         [](const EsecuzionePL &e) {
             // A declared length of 0 is a recorded value, so the total is printed, but it cannot
             // be the base of a percentage and the lot shows no difference either. Compare the
             // cases above, where the declared length is missing and the total goes too.
             EXPECT_EQ(e.t("TOT5"), QStringList{"0"});
             EXPECT_TRUE(e.t("Tot7").isEmpty());
             EXPECT_TRUE(e.t("Tot7b").isEmpty());
         }},
        {"DIFMT INV, bagno di 1000 dichiarati e 1050 lordi: 50 e 5",
         [&](auto &, auto &, auto &s, auto &p) {
             p = {pezzo("2300045", 1, 1000, 1050)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             // With INV a gross length beyond the declared one is positive: 1050 - 1000 = 50, and
             // 50 / 1000 is 5 per cent. Without the key the same lot would give -50 and -5.
             EXPECT_EQ(e.t("Tot7"), QStringList{"50"});
             EXPECT_EQ(e.t("Tot7b"), QStringList{"5"});
         }},
        {"sito PR, 1000 lordi e 12,5 di bonifico: 1,25 per cento",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 1000, 12.5)};
         },
         [](const EsecuzionePL &e) {
             // The percentage is allowance over gross metres, 12,5 / 1000, and with a single piece
             // the work order and the list must give the same figure.
             EXPECT_EQ(e.t("flbmbon"), QStringList{"1,25"});
             EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,25"});
         }},
        {"sito PR senza metri lordi: percentuali vuote ma mostrate",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 0)};
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"flbmbon", "flbmbonp"}) {
                 // Visibility is checked apart from the text, because an empty text alone would
                 // not tell a field that is shown without a value from one that is hidden, which
                 // is the next case.
                 EXPECT_TRUE(e.layout->get(QString::fromLatin1(n)).visible) << n;
                 EXPECT_EQ(e.layout->text(QString::fromLatin1(n)), u""_s) << n;
             }
         }},
        {"sito PR con Rich. nascosto: percentuali nascoste",
         [&](EsecuzionePL &e, auto &, auto &s, auto &) {
             s["PL/PL"] = u"PR"_s;
             // The percentages follow the visibility of the Rich. column, which has to be switched
             // off before the run. The site key is set as well, since without it the percentages
             // would not be under test.
             ASSERT_TRUE(e.layout->trySet(u"lblINT9d"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("flbmbon").isEmpty());
             EXPECT_TRUE(e.t("flbmbonp").isEmpty());
         }},
        {"metri caricati, 1000 ricevuti e 980 lordi: 20 e 2",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             // At the site PR the work order is measured against the metres received and not
             // against the declared lengths, which are 0 here: 1000 - 980 = 20, and 20 / 1000 is 2
             // per cent.
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("dtot7"), QStringList{"20"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"2"});
         }},
        {"metri caricati con DIFMT INV: -20 e -2",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             s["PL/DIFMT"] = u"INV"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             // DIFMT reverses the sign in the loaded-metres mode too, for both the difference and
             // its percentage: 980 - 1000 = -20.
             EXPECT_EQ(e.t("dtot7"), QStringList{"-20"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"-2"});
         }},
        {"metri caricati senza ricevuti: -980 e nessuna percentuale",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             // With 0 received the work order still prints the difference, 0 - 980, but a
             // percentage would divide by 0 and is left out.
             EXPECT_EQ(e.t("dtot7"), QStringList{"-980"});
             EXPECT_TRUE(e.t("dtot7b").isEmpty());
         }},
        {"metri caricati senza ricevuti, piede della lista: 0,00 e nessuna differenza",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             // The foot of the list treats the same input differently from the work order above
             // it: the received total is printed as 0,00 and the difference is left empty too, not
             // only the percentage. The two levels should not be merged into one rule.
             EXPECT_EQ(e.t("ptot5"), QStringList{"0,00"});
             EXPECT_EQ(e.layout->text(u"ptot7"_s), QString());
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), QString());
         }},
        {"metri caricati in yards: la differenza delle due misure in yards",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             o.flag2 = u"Y"_s;
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             // Received and gross are both converted, 1000 / 0.914 and 980 / 0.914, and their
             // difference is 20 / 0.914 = 21,88. The percentage is a ratio of two lengths in the
             // same unit, so it stays the 2 of the case in metres.
             EXPECT_EQ(e.t("mtdicpl"), QStringList{"1094,09"});
             EXPECT_EQ(e.t("dtot6"), QStringList{"1072,21"});
             EXPECT_EQ(e.t("dtot7"), QStringList{"21,88"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"2"});
         }},
        {"metri caricati, 500 e 700 ricevuti: 1200 nel piede della lista",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 100), pezzo("2300046A", 1, 0, 100)};
             // The received metres are set on the single pieces here, because the two work orders
             // need different values; the cases that use the options give one value for the run.
             // The foot adds one figure for each order, 500 + 700.
             p[0].extra[u"KQ01_MT_CARICO"_s] = amountPL(500);
             p[1].extra[u"KQ01_MT_CARICO"_s] = amountPL(700);
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot5"), QStringList{"1.200,00"}); }},
        {"metri caricati in yards: i 1200 ricevuti convertiti dopo la differenza",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.flag2 = u"Y"_s;
             p = {pezzo("2300045", 1, 0, 100), pezzo("2300046A", 1, 0, 100)};
             p[0].extra[u"KQ01_MT_CARICO"_s] = amountPL(500);
             p[1].extra[u"KQ01_MT_CARICO"_s] = amountPL(700);
         },
         [](const EsecuzionePL &e) {
             // The difference is worked out in metres, 1200 - 200 = 1000, and then converted to
             // 1094,09. Taking the 200 metres from the 1312,91 yards already converted would mix
             // units and give 1112,91. The percentage is 1000 / 1200 = 83,33.
             EXPECT_EQ(e.t("ptot5"), QStringList{"1312,91"});
             EXPECT_EQ(e.t("ptot7"), QStringList{"1094,09"});
             EXPECT_EQ(e.t("ptot7b"), QStringList{"83,33"});
         }},
        {"un conteggio mancante: il totale registrato",
         [](auto &, auto &, auto &, auto &p) {
             // The older list keeps the rule of the missing count, tried here on another size than
             // in the test above, so that it does not depend on which of the counts is absent.
             p[1].extra[u"KQ02_NUMDIFG"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"chiave PL \"pr\": nessun metro caricato",
         [](auto &, auto &, auto &s, auto &) { s["PL/PL"] = u"pr"_s; },
         [](const EsecuzionePL &e) {
             // The site key is compared with regard to case: in lower case the caption keeps its
             // ordinary wording and the foot totals the declared 350 metres instead of the
             // received ones.
             EXPECT_EQ(e.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
             EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
         }},
        {"francese in yards: le misure riscontrate come in metri",
         [](auto &, auto &o, auto &, auto &) {
             o.lingua = 2;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             // The width captions keep cm although the order is in yards, and the two weight
             // captions carry no unit, so the yard flag must not reach any of the four.
             EXPECT_EQ(e.t("lblINT21").value(0), u"Relevee (riscontr.) cm"_s);
             EXPECT_EQ(e.t("lblINT23").value(0), u"Relevee (riscontr.) cm"_s);
             EXPECT_EQ(e.t("lblINT25").value(0), u"Relevee (riscontr.)"_s);
             EXPECT_EQ(e.t("lblINT26").value(0), u"Relevee (riscontr.)"_s);
         }},
    };
    for (const Caso &c : casi) {
        // Puts the name of the case into the message of a failed check, which would otherwise give
        // only the line of the table.
        SCOPED_TRACE(c.nome);
        // Run, options, settings and pieces are built anew for each case, so a layout caption or
        // option changed by one cannot reach the next. The preparation has to come before the run,
        // since it changes the inputs that the run receives.
        EsecuzionePL e = esecuzioneDorva();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        c.prepara(e, o, impostazioni, pezzi);
        e.esegui(impostazioni, o, pezzi);
        c.verifica(e);
    }
}

// Every caption of the heading of the list without declared lengths and of
// the older list, by language and unit, where no points scheme and no site
// rule is in force: Spanish (code 4) prints the Italian captions.
TEST(PackingListND, CaptionDellaTestataPerLinguaEUnita)
{
    // One row holds the texts of a control by language code, so the order of the array is the
    // order of codes 0 to 3. A caption that changes with the unit takes two rows, M and Y; with
    // only one of them the other unit would go unchecked.
    struct Riga {
        const char *controllo;
        const char *unita; // nullptr: in metres and in yards alike
        const char *testi[4]; // Italian, English, French, German
    };
    // The texts are compared character by character, doubled spaces and capitals included, and
    // each double backslash in the source is a single one in the caption. Editing a caption in the
    // program means editing the same text here.
    const Riga tabella[] = {
        {"lbltesta", nullptr, {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)"}},
        {"lbldispo", nullptr, {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°"}},
        {"lbldata", nullptr, {"Data:", "Date", "Date", "Datum"}},
        {"lbltesta1", nullptr, {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)"}},
        {"lbltesta2", nullptr, {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)"}},
        {"lbltesta3", nullptr, {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)"}},
        {"lbltesta4", nullptr, {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)"}},
        {"lbltesta33", nullptr, {"Dispo cliente:", "Dispo cliente:", "Dispo cliente:", "Kunden Auftrag (dispo cli.)"}},
        {"lbltesta8", nullptr, {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)"}},
        {"lbltesta13", nullptr, {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", nullptr, {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
        {"lbltesta15", nullptr, {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)"}},
        {"lbltesta17", nullptr, {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)"}},
        {"lbltesta8b", nullptr, {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)"}},
        {"lbltesta11", nullptr, {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
        {"lbltesta14b", nullptr, {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
        {"lbltesta12", nullptr, {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)"}},
        {"lbltesta34", nullptr, {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)"}},
        {"lbltesta18", nullptr, {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)"}},
        {"lbltesta32", nullptr, {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)"}},
        {"lbltesta19", nullptr, {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)"}},
        {"lblINT1", nullptr, {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)"}},
        {"lblINT2", nullptr, {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)"}},
        {"lblINT3", nullptr, {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)"}},
        {"lblINT4", nullptr, {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT5", "M", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt"}},
        {"lblINT5", "Y", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds"}},
        {"lblINT6", "M", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt"}},
        {"lblINT6", "Y", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds"}},
        {"lblINT7", "M", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt"}},
        {"lblINT7", "Y", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds"}},
        {"lblINT9", nullptr, {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)"}},
        {"lblINT9b", "M", {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt"}},
        {"lblINT9b", "Y", {"TOT", "TOT", "TOT", "Gesamt (Tot.) yds"}},
        {"lblINT9c", "M", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt"}},
        {"lblINT9c", "Y", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) yds"}},
        {"lblINT9d", "M", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt"}},
        {"lblINT9d", "Y", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) yds"}},
        {"lblINT10", "M", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)"}},
        {"lblINT10", "Y", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)"}},
        {"lblINT8", nullptr, {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)"}},
        {"lblINT16", nullptr, {"P\\l", "L\\p", "P", "K\\p"}},
        {"lblINT17", nullptr, {"M\\m", "M\\m", "M", "M\\m"}},
        {"lblINT18", nullptr, {"G\\b", "B\\g", "G", "G\\g"}},
        {"lblINT19", nullptr, {"C\\c", "C\\c", "C", "D\\c"}},
        {"lblINT11", nullptr, {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)"}},
        {"lblINT20", nullptr, {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
        {"lblINT12", nullptr, {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)"}},
        {"lblINT22", nullptr, {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
        {"lblINT13", nullptr, {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblint13b", nullptr, {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c"}},
        {"lblint13c", nullptr, {"T \\ we", "WE \\t", "T \\t", "S \\t"}},
        {"lblINT14", nullptr, {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)"}},
        {"lblINT24", nullptr, {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)"}},
        {"lblINT15", nullptr, {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG"}},
        {"Field277", "M", {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Fehler auf (difetti) 100 mt"}},
        {"Field277", "Y", {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds"}},
        {"Field198", "M", {"mt", "mt", "mt", "mt"}},
        {"Field198", "Y", {"yds", "yds", "yds", "yds"}},
    };
    // Two lists, five language codes and two units make twenty runs, each with its own layout, so
    // a caption written for one language cannot remain in the next.
    for (bool nd : {true, false}) {
        for (int lingua = 0; lingua <= 4; ++lingua) {
            for (const char *unita : {"M", "Y"}) {
                SCOPED_TRACE(std::to_string(lingua) + unita + (nd ? " senza dichiarati" : " completa vecchia"));
                EsecuzionePL e = esecuzione(nd);
                OpzioniFixturePL o;
                o.lingua = lingua;
                o.flag2 = QString::fromLatin1(unita);
                // The empty settings and the untouched lblpt caption keep site rules and points
                // schemes out of this test; their captions are covered by the next one.
                e.esegui({}, o);
                for (const Riga &r : tabella) {
                    // The null check must come first, because a row without a unit applies to both
                    // and has no text to compare. The two strings are compared by content, not by
                    // pointer.
                    if (r.unita && qstrcmp(r.unita, unita) != 0)
                        continue;
                    // Control names are plain ASCII, but the captions contain signs such as ° and
                    // ü and must be read as UTF-8. Code 4 has no column of its own: it is sent
                    // back to column 0, and without that the index would run past the four texts.
                    EXPECT_EQ(e.layout->text(QString::fromLatin1(r.controllo)),
                              QString::fromUtf8(r.testi[lingua == 4 ? 0 : lingua]))
                        << r.controllo;
                }
            }
        }
    }
}

// The captions that a points scheme or a site rule writes over the
// language's, on the list without declared lengths: the points captions
// are Italian only, the per-100 caption follows the scheme in metres only,
// the site "PR" puts "%" over the requested allowance but in German.
TEST(PackingListND, CaptionDiPuntiESito)
{
    // An empty text in punti or sito means that no scheme or site applies. It must not be a null
    // pointer, because the loop reads the first character of both and also joins them into the
    // trace text.
    struct Caso {
        int lingua;
        const char *unita, *punti, *sito;
        const char *controllo, *testo;
    };
    // Some rows show where a rule stops: English keeps its fault heading under PUNTI, yards keep
    // the fault wording of the per-100 caption, and German keeps its own text at the site PR. The
    // last row shows the site WJ replacing the season caption with an Italian text even when the
    // language is English.
    const Caso casi[] = {
        {1, "M", "PUNTI", "", "lblINT16", "L\\p"},
        {1, "M", "PUNTI", "", "lblINT8", "FAULTS (DIFETTI)"},
        {1, "M", "PUNTI", "", "Field277", "Punti (points) / 100 mt"},
        {0, "Y", "PUNTI", "", "Field277", "Difetti (faults) / 100 yds"},
        {0, "M", "PUNTIQ", "", "lblINT8", "PUNTI (points)"},
        {2, "M", "", "PR", "lblINT9d", "%"},
        {3, "Y", "", "PR", "lblINT9d", "Zu belasten (Rich.) yds"},
        {1, "M", "", "WJ", "lbltesta34", "Stabilità al lavaggio:"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.controllo) + " " + std::to_string(c.lingua) + c.unita + c.punti + c.sito);
        EsecuzionePL e = esecuzioneND();
        if (*c.punti) {
            // This assertion stands in the body of the test, so a failure ends the whole test and
            // the remaining rows are not run, unlike those inside the lambdas above.
            ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        }
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        std::map<QString, QString> impostazioni;
        // Without a site the key is left out of the settings altogether, rather than being stored
        // with an empty value.
        if (*c.sito)
            impostazioni[u"PL/PL"_s] = QString::fromLatin1(c.sito);
        e.esegui(impostazioni, o);
        EXPECT_EQ(e.layout->text(QString::fromLatin1(c.controllo)), QString::fromUtf8(c.testo));
    }
}

} // namespace
} // namespace tz
