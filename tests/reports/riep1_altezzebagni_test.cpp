// The heights summary and the dye-bath list.
#include "reports/defects/riep1_altezzebagni.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <optional>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// Shared setup for the tests below: the page footer text goes into the process-wide globals before
// each test and the whole struct is put back to its defaults afterwards, so nothing set here leaks
// into other tests in the same binary. The scratch folder is a member, so each test gets its own.
class Riep1AltezzeBagni : public testing::Test {
protected:
    void SetUp() override { globals().PiePagina = u"Stampato da Prova"_s; }
    void TearDown() override { globals() = Globals{}; }
    test::ScratchFolder folder;
};

// A null pointer becomes a Null value while "" stays an empty text; the rows below use both,
// because the reports have to cope with either.
DbValue riep1Testo(const char *t) { return t ? DbValue(QString::fromUtf8(t)) : DbValue(); }

} // namespace

// Five rows give four lines: customer 10 has BLU without width, BLU 150 and ROSSO 150, customer 20
// has ROSSO 148. Width 150 appears twice because the change of variant starts a new line even when
// the width stays the same.
TEST_F(Riep1AltezzeBagni, OneLinePerWidthRestartingWithEachVariant)
{
    // Ordered as the print form orders them: customer, article, design, variant, width, piece.
    auto riga = [](const char *cli, const char *col, const char *alt, int prog, double lordi, const DbValue &bon) {
        // The values are positional and must keep the order of the column names passed to
        // memoryRows below.
        return std::vector<DbValue>{riep1Testo(cli), riep1Testo("Cliente di prova"), riep1Testo("RASO"),
                                    riep1Testo("D1"), riep1Testo(col), riep1Testo(alt), DbValue(prog), DbValue(lordi),
                                    bon, riep1Testo("2600001")};
    };
    ActListaRiepilogoAlt r;
    // A fixed clock keeps the golden dump the same whatever day the test runs.
    r.env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 0)); };
    r.moduloStampa = ModuloStampa{{true, u"RDF01 - Lista Riepilogo difetti Ragg.Dispo"_s}, {}, {}};
    const RunResult esito = r.run(memoryRows(
        {u"KQ01_CLIENTE"_s, u"KQ01_CODDES"_s, u"KQ01_Articolo"_s, u"KQ01_Disegno"_s, u"KQ01_COLORE"_s,
         u"KQ02_ALTEZZA_P"_s, u"KQ02_COD_PROG"_s, u"KQ02_MT_LORDI"_s, u"KQ02_BONIFICO"_s, u"KQ01_COD_NUMERO_KQ02"_s},
        {riga("10", "BLU", nullptr, 1, 10, DbValue()), riga("10", "BLU", "150", 2, 1200.5, DbValue(0.5)),
         riga("10", "BLU", "150", 3, 30, DbValue()), riga("10", "ROSSO", "150", 4, 40, DbValue(2)),
         riga("20", "ROSSO", "148", 1, 25, DbValue())}));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    const Document &doc = r.document();
    EXPECT_EQ(texts(doc, u"Field33"_s), (QStringList{u"150"_s, u"150"_s, u"148"_s})); // the Null width prints nothing
    EXPECT_EQ(texts(doc, u"Field34"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(texts(doc, u"Field35"_s), (QStringList{u"10,00"_s, u"1.230,50"_s, u"40,00"_s, u"25,00"_s}));
    // Net is gross less the allowances of the line, a Null allowance counting as nothing: 1200,5 +
    // 30 - 0,5 = 1230 and 40 - 2 = 38.
    EXPECT_EQ(texts(doc, u"Field36"_s), (QStringList{u"10,00"_s, u"1.230,00"_s, u"38,00"_s, u"25,00"_s}));
    EXPECT_TRUE(texts(doc, u"TotDisegno"_s).isEmpty());
    EXPECT_EQ(doc.pageCount(), 2); // each customer on a page of its own
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_altezze.txt"_s), dump(doc)));
}

// A width none of whose pieces was measured (a work order without pieces,
// pieces not closed yet) has no gross metres and no net ones: its line
// shows its count alone rather than 0,00 metres as if measured.
TEST_F(Riep1AltezzeBagni, AWidthNoPieceMeasuredShowsNoMetres)
{
    struct Pezza {
        bool pezza; // false: the row of a work order without pieces
        // An empty optional becomes a Null column, which is distinct from 0.0: the last case
        // expects 0,00 to be printed for a piece measured at 0.
        std::optional<double> lordi, bonifico;
    };
    const struct Caso {
        const char *nome;
        std::vector<Pezza> pezze;
        // Expected texts of the count, gross and net boxes; an empty list means the box prints no
        // text at all.
        QStringList pezzi, lordi, netti;
    } casi[] = {
        {"a work order without pieces", {{false, std::nullopt, std::nullopt}}, {u"0"_s}, {}, {}},
        {"pieces not measured, one with an allowance",
         {{true, std::nullopt, std::nullopt}, {true, std::nullopt, 2.0}}, {u"2"_s}, {}, {}},
        {"one measured among them",
         {{true, std::nullopt, std::nullopt}, {true, 20.0, 1.0}}, {u"2"_s}, {u"20,00"_s}, {u"19,00"_s}},
        {"measured at 0", {{true, 0.0, std::nullopt}}, {u"1"_s}, {u"0,00"_s}, {u"0,00"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::vector<DbValue>> righe;
        // Numbers only real pieces; the row of a work order without pieces keeps a Null number and
        // so counts as 0.
        int prog = 0;
        for (const Pezza &p : c.pezze)
            righe.push_back({riep1Testo("10"), riep1Testo("RASO"), riep1Testo("D1"), riep1Testo("BLU"),
                             p.pezza ? riep1Testo("150") : DbValue(), p.pezza ? DbValue(++prog) : DbValue(),
                             p.lordi ? DbValue(*p.lordi) : DbValue(), p.bonifico ? DbValue(*p.bonifico) : DbValue()});
        ActListaRiepilogoAlt r;
        const RunResult esito = r.run(memoryRows({u"KQ01_CLIENTE"_s, u"KQ01_Articolo"_s, u"KQ01_Disegno"_s,
                                                  u"KQ01_COLORE"_s, u"KQ02_ALTEZZA_P"_s, u"KQ02_COD_PROG"_s,
                                                  u"KQ02_MT_LORDI"_s, u"KQ02_BONIFICO"_s},
                                                 std::move(righe)));
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
        EXPECT_EQ(texts(r.document(), u"Field34"_s), c.pezzi);
        EXPECT_EQ(texts(r.document(), u"Field35"_s), c.lordi);
        // An allowance alone must not print as -2,00 in the second case; in the third the
        // unmeasured piece is counted but adds no metres, so net is 20 - 1 = 19.
        EXPECT_EQ(texts(r.document(), u"Field36"_s), c.netti);
    }
}

TEST_F(Riep1AltezzeBagni, LotsOfEachVariantOnOneLine)
{
    auto riga = [](const char *art, const char *dis, const char *col, const char *bagno) {
        return std::vector<DbValue>{riep1Testo(art), riep1Testo(dis), riep1Testo(col), riep1Testo(bagno)};
    };
    ActBagni r;
    // ROSSO gets one Null and one empty lot, and neither may leave a stray "; " in the text.
    const RunResult esito = r.run(memoryRows({u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s, u"KQ01_COLORE"_s, u"BAGNO"_s},
                                             {riga("RASO", "D1", "BLU", "B1"), riga("RASO", "D1", "BLU", "B2"),
                                              riga("RASO", "D1", "ROSSO", nullptr), riga("RASO", "D1", "ROSSO", ""),
                                              riga("TELA", "D2", "BLU", "B9")}));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    // A variant without lots prints "Bagni:" alone; nothing carries over.
    EXPECT_EQ(texts(r.document(), u"Field5"_s), (QStringList{u"B1; B2; "_s, u"B9; "_s}));
    // Three captions against two lot texts show that the variant without lots still has its line.
    EXPECT_EQ(texts(r.document(), u"lblBagni"_s).size(), 3);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_bagni.txt"_s), dump(r.document())));
}

TEST_F(Riep1AltezzeBagni, LogoOfTheProgramFolderOnlyWhenThere)
{
    // Builds a new report on each call, so the second run looks for the logo afresh.
    auto stampa = [] {
        ActListaRiepilogoAlt r;
        EXPECT_TRUE(r.run(memoryRows({u"KQ01_CLIENTE"_s, u"KQ02_MT_LORDI"_s}, {{DbValue(u"10"_s), DbValue(5)}})).ok);
        return itemsOf(r.document(), u"Image1"_s).size();
    };
    // Has to run before the logo is saved, while the folder has none.
    EXPECT_EQ(stampa(), 0u);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.file(u"logo.jpg"_s), "JPG"));
    EXPECT_EQ(stampa(), 1u);
}
