// What the footers of the full packing lists print from the database, on
// both engines: the grade blocks of dye lots and work orders whatever
// spelling their codes keep, and the totals of pieces that lack a figure.
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actplsvn.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "platform/report/document.h"
#include "fixturepl.h"
#include "packinglistdatitest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

class PackingListPiediDatiTest : public tz::reports::packinglistdatitest::PackingListDatiTest {};

// A dye lot stored with blanks around its code, or typed in small letters
// at one station, is one dye lot of the list (the rows group on the trimmed
// code, letter case aside, as codes compare): the grade block of its footer
// sums every piece of it, the 50 m of grade 2 too, on either engine.
TEST_P(PackingListPiediDatiTest, BagnoConSpaziNelBloccoDelleScelte)
{
    for (const char *bagno : {"B1 ", " B1 ", "b1", " b1 "}) {
        SCOPED_TRACE(bagno);
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BAGNO = ? WHERE KQ02_NUM_PEZZA = 101"),
                           {QString::fromLatin1(bagno)}));
        for (bool note : {false, true}) {
            SCOPED_TRACE(note ? "standard + note" : "senza dichiarati");
            ParametriPL p;
            p.tabSele = 2;
            std::unique_ptr<ActPLDorvaDorva> layout;
            if (note)
                layout = std::make_unique<ActPLDorvaN>();
            else
                layout = std::make_unique<ActPLDorvaND>();
            const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            const QStringList blocchi = rpt::texts(layout->document(), QStringLiteral("txtTOTQ"));
            ASSERT_EQ(blocchi.size(), 1);
            const QStringList righe = blocchi[0].split(u'\r');
            ASSERT_EQ(righe.size(), 3);
            EXPECT_EQ(righe[0].trimmed(), "98,00");
            EXPECT_EQ(righe[1].trimmed(), "50,00");
        }
    }
}

// The grade block of a dye lot sums that dye lot of that work order on that
// list only: another dye lot of the work order and the same dye lot code of
// another work order on the list keep their metres to their own blocks. A
// dye lot left without a code (none or blanks) is one dye lot, as its rows
// print it, and its block sums its pieces; a dye lot typed in small letters
// is the same dye lot as in capitals, as codes compare. On either engine.
TEST_P(PackingListPiediDatiTest, BloccoDelleScelteSoloDelSuoBagnoEDellaSuaDisposizione)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_FLAG2) VALUES ('2300047', '101', 'STD', 'M')")));
    const std::tuple<int, const char *, int, const char *, int, double> pezzi[] = {
        {107, "2300045", 5, "B2", 1, 7}, {108, "2300047", 1, "B1", 1, 5},
        {109, "2300047", 2, nullptr, 1, 3}, {110, "2300047", 3, " ", 2, 4},
        {111, "2300047", 4, "b1 ", 1, 2},
    };
    for (const auto &[num, dispo, prog, bagno, scelta, metri] : pezzi)
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC) VALUES (?, ?, ?, 7, ?, ?, ?, 0, 0)"),
                           {num, QString::fromLatin1(dispo), prog,
                            bagno ? DbValue(QString::fromLatin1(bagno)) : DbValue(), scelta,
                            *Amount::fromDouble(metri)}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaND layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList scelta1, scelta2;
    for (const QString &blocco : rpt::texts(layout.document(), QStringLiteral("txtTOTQ"))) {
        scelta1 << blocco.section(u'\r', 0, 0).trimmed();
        scelta2 << blocco.section(u'\r', 1, 1).trimmed();
    }
    // 2300045 B1 (98 and 50, the scrap piece and list 8's piece left out),
    // 2300045 B2, 2300047 without a dye lot, 2300047 B1 (with its b1).
    EXPECT_EQ(scelta1, (QStringList{"98,00", "7,00", "3,00", "7,00"}));
    EXPECT_EQ(scelta2, (QStringList{"50,00", "0,00", "4,00", "0,00"}));
}

// The notes list from the database: a piece whose allowance was never
// recorded nets its whole gross in its grade, as its row prints it, in the
// dye lot's and in the work order's grade block alike, on either engine.
// Piece 101 is 50 m of grade 2 with 1 m of allowance, 102 98 m of grade 1.
TEST_P(PackingListPiediDatiTest, NoteBonificoMancanteNelleScelte)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA = 102")));
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaNote"));
    auto *layout = dynamic_cast<ActPLDorvaDorva *>(creato.get());
    ASSERT_NE(layout, nullptr);
    ParametriPL p;
    p.tabSele = 2;
    const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto righe = [&](const char *campo) {
        QStringList out;
        for (const QString &b : rpt::texts(layout->document(), QString::fromLatin1(campo)))
            out << b.split(u'\r').join(u'|').simplified();
        return out;
    };
    EXPECT_EQ(righe("txtTOTQn"), QStringList{"98,00| 49,00| 0,00"});
    EXPECT_EQ(righe("txttotqtn"), QStringList{"98,00| 49,00| 0,00"});
    // The rows by dye lot as stored (" B1 " first), the scrap piece last.
    EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("lbldato18")), (QStringList{"49", "98", "11"}));
}

// The notes and customer-piece lists from the database, on either engine:
// a list none of whose pieces was measured (gross metres never stored)
// prints no gross total in its footers, and no shortfall or net from one.
TEST_P(PackingListPiediDatiTest, NoteSenzaMetriLordi)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PACKL_KQ04 = 7")));
    registerPackingListLayouts();
    for (const char *nome : {"actPLDorvaNote", "actPLDorvaMadre"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *layout = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("dtot5")), QStringList{"300"});
        for (const char *campo : {"dtot6", "dtot7", "dtot7b", "dtot10", "TotMtPKL", "ptot7", "ptot7b", "ptot10"})
            EXPECT_EQ(rpt::texts(layout->document(), QString::fromLatin1(campo)), QStringList()) << campo;
    }
}

// The rows of one dye lot make one group, so that its grade block counts
// each of its pieces once and none of another lot's, on either engine. A
// lot stored once with a leading blank and once without, another lot
// between them by the stored text; pieces without a lot and pieces with an
// empty one, both the lot without a code; a lot in small letters and in
// capitals. Piece 101 is 50 m, 102 98 m of
// grade 1, 103 12 m of scrap, all of lot B1 as the fixture stores them.
TEST_P(PackingListPiediDatiTest, UnGruppoPerBagnoNelBloccoDelleScelte)
{
    const struct {
        const char *nome;
        const char *bagno101, *bagno106;
        QStringList tot6, primeRighe, secondeRighe;
    } casi[] = {
        {"spazio in testa, un altro bagno in mezzo", " B1", "A1", {"20,00", "160,00"}, {"20,00", "148,00"},
         {"0,00", "0,00"}},
        {"senza bagno e bagno vuoto", nullptr, "", {"70,00", "110,00"}, {"20,00", "98,00"}, {"50,00", "0,00"}},
        // "b1" is lot B1 as the database compares codes, though "C1" sorts
        // between the two spellings by their letters.
        {"in minuscolo, un altro bagno in mezzo", "b1", "C1", {"160,00", "20,00"}, {"148,00", "20,00"},
         {"0,00", "0,00"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 106")));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BAGNO = ?, KQ02_SCELTA = ? WHERE KQ02_NUM_PEZZA = 101"),
                           {c.bagno101 ? DbValue(QString::fromLatin1(c.bagno101)) : DbValue(), c.bagno101 ? 1 : 2}));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                          "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                                          "KQ02_BONIFICO, KQ02_BONCONC, KQ02_N_DIFETTI, KQ02_MTCOMME) "
                                          "VALUES (106, '2300045', 5, 7, ?, 1, 20, 100, 0, 0, 0, 20)"),
                           {QString::fromLatin1(c.bagno106)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLBrasko layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("Tot6")), c.tot6);
        QStringList prime, seconde;
        for (const QString &b : rpt::texts(layout.document(), QStringLiteral("txtTOTQ"))) {
            prime << b.split(u'\r').value(0).trimmed();
            seconde << b.split(u'\r').value(1).trimmed();
        }
        EXPECT_EQ(prime, c.primeRighe);
        EXPECT_EQ(seconde, c.secondeRighe);
    }
}

// A work order whose code an importer stored with a blank after it, on the
// work order and on its pieces: the K list's grade blocks of its dye lot
// and of the work order sum its pieces (98 m of grade 1, 50 of grade 2,
// the 12 m scrap piece), as they do for the code without the blank, on
// either engine.
TEST_P(PackingListPiediDatiTest, DisposizioneConSpazioNelBloccoDelleScelte)
{
    for (const char *dispo : {"2300045", "2300045 "}) {
        SCOPED_TRACE(std::string("'") + dispo + "'");
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"), {QString::fromLatin1(dispo)}));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"), {QString::fromLatin1(dispo)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLJYpt layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        auto righe = [&](const char *campo) {
            QStringList out;
            for (const QString &b : rpt::texts(layout.document(), QString::fromLatin1(campo)))
                out << b.split(u'\r').join(u'|').simplified();
            return out;
        };
        EXPECT_EQ(righe("txtTOTQ"), QStringList{"98,00| 50,00| 0,00"});
        EXPECT_EQ(righe("txttotqt"), QStringList{"98,00| 50,00| 0,00| 12,00"});
    }
}

// A piece stored without a progressive is no scrap piece: the K list's
// grade blocks of its dye lot and of its work order sum it in its grade
// (piece 102, 98 m of grade 1), and the scrap line keeps the 12 m of the
// scrap piece only, on either engine.
TEST_P(PackingListPiediDatiTest, PezzaSenzaProgressivoNelBloccoDelleScelte)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_PROG = NULL WHERE KQ02_NUM_PEZZA = 102")));
    ParametriPL p;
    p.tabSele = 2;
    ActPLJYpt layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto righe = [&](const char *campo) {
        QStringList out;
        for (const QString &b : rpt::texts(layout.document(), QString::fromLatin1(campo)))
            out << b.split(u'\r').join(u'|').simplified();
        return out;
    };
    EXPECT_EQ(righe("txtTOTQ"), QStringList{"98,00| 50,00| 0,00"});
    EXPECT_EQ(righe("txttotqt"), QStringList{"98,00| 50,00| 0,00| 12,00"});
}

// A piece stored with no work-order code at all, or an empty one, heads
// the group of pieces without a work order: that group's grade blocks sum
// its metres in its grade (piece 102, 98 m of grade 1), never 0,00 beside
// the row that prints them; the work order keeps its own, on either engine.
TEST_P(PackingListPiediDatiTest, PezzaSenzaCodiceDellaDispoNelBloccoDelleScelte)
{
    for (const DbValue &codice : {DbValue(), DbValue(QString::fromLatin1(""))}) {
        SCOPED_TRACE(codice.isNull() ? "Null" : "vuoto");
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_NUM_PEZZA = 102"),
                           {codice}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLJYpt layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        auto righe = [&](const char *campo) {
            QStringList out;
            for (const QString &b : rpt::texts(layout.document(), QString::fromLatin1(campo)))
                out << b.split(u'\r').join(u'|').simplified();
            return out;
        };
        EXPECT_EQ(righe("txtTOTQ"), (QStringList{"98,00| 0,00| 0,00", "0,00| 50,00| 0,00"}));
        EXPECT_EQ(righe("txttotqt"), (QStringList{"98,00| 0,00| 0,00| 0,00", "0,00| 50,00| 0,00| 12,00"}));
    }
}

// A grade whose pieces were never measured (piece 101, grade 2, its gross
// metres never stored) has no gross or net metres to print: the plain, the
// K, the Gessaro, the lot-total stability lists and the full lists without
// and with declared lengths leave its line of the grade blocks empty,
// never 0,00 as if measured, in metres and in yards; a grade no piece has
// still reads 0,00, and the measured grade 1 its 98 m; the same in the
// lot's block. The scrap line likewise, once its piece is unmeasured too.
// The standard list as well. On either engine.
TEST_P(PackingListPiediDatiTest, SceltaDiPezzeNonMisurateSenzaMetri)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 101")));
    const struct {
        const char *nome;
        bool yarde, scartoNonMisurato;
        QStringList lordi, netti;
        // The scrap line as the K list prints it, in the list's unit.
        const char *scartoK;
    } casi[] = {
        {"in metri", false, false, {"98,00||0,00|12,00"}, {"97,00||0,00"}, "12,00"},
        {"in yarde", true, false, {"107,22||0,00|12,00"}, {"106,13||0,00"}, "13,13"},
        {"scarto non misurato", false, true, {"98,00||0,00|"}, {"97,00||0,00"}, ""},
    };
    const std::pair<const char *, std::function<std::unique_ptr<ActPLDorvaDorva>()>> layout[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }},
        {"stabib", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); }},
        {"jypt", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }},
        {"svn", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLSVN>()); }},
        {"nd", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaND>()); }},
        {"dorva", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorva>()); }},
        {"standard", [] { return std::make_unique<ActPLDorvaDorva>(); }},
    };
    for (const auto &c : casi)
        for (const auto &[nomeLayout, crea] : layout) {
            SCOPED_TRACE(std::string(nomeLayout) + ": " + c.nome);
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = ?"),
                               {QString::fromLatin1(c.yarde ? "Y" : "M")}));
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ? WHERE KQ02_NUM_PEZZA = 103"),
                               {c.scartoNonMisurato ? DbValue() : DbValue(Amount(12))}));
            ParametriPL p;
            p.tabSele = 2;
            std::unique_ptr<ActPLDorvaDorva> l = crea();
            const rpt::RunResult r = eseguiListaDalDatabase(*l, p, conn());
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            auto righe = [&](const char *campo) {
                QStringList out;
                for (const QString &b : rpt::texts(l->document(), QString::fromLatin1(campo))) {
                    QStringList linee = b.split(u'\r');
                    for (QString &x : linee)
                        x = x.trimmed();
                    out << linee.join(u'|');
                }
                return out;
            };
            const QString scelte = c.lordi[0].section(u'|', 0, 2);
            // The K and the Gessaro lists print their scrap line in the
            // list's unit, and their lot's block beside it.
            const bool k = qstrcmp(nomeLayout, "jypt") == 0 || qstrcmp(nomeLayout, "svn") == 0;
            // The standard list converts its scrap line like the grade lines.
            const bool scartoInUnita = k || qstrcmp(nomeLayout, "standard") == 0;
            EXPECT_EQ(righe("txttotqt"),
                      scartoInUnita ? QStringList{scelte + u'|' + QString::fromLatin1(c.scartoK)} : c.lordi);
            EXPECT_EQ(righe("txttotqtn"), c.netti);
            // The lot-total list's one lot holds the work order's pieces
            // but the scrap: its net lines are the work order's.
            if (qstrcmp(nomeLayout, "stabib") == 0) {
                EXPECT_EQ(righe("txtTOTQn"), c.netti);
            }
            // That lot's block, its gross lines without the scrap; the
            // lists without and with declared lengths print it too.
            if (scartoInUnita || qstrcmp(nomeLayout, "nd") == 0 || qstrcmp(nomeLayout, "dorva") == 0) {
                EXPECT_EQ(righe("txtTOTQ"), QStringList{scelte});
                EXPECT_EQ(righe("txtTOTQn"), c.netti);
            }
        }
}

// The notes and customer-piece lists from the database, on either engine,
// in metres and in yards: a figure none of the pieces of a lot, work order
// or list recorded prints no total of 0 in its footers (the yards copy as
// empty as the metres one), while the totals the pieces did record stand.
// Each row leaves out what the rows before it did, and more.
TEST_P(PackingListPiediDatiTest, NoteTotaliNonRegistratiVuoti)
{
    registerPackingListLayouts();
    const struct {
        const char *nome;
        const char *sql; // what the pieces of the list leave unrecorded, if anything more
        std::vector<const char *> vuoti;
        const char *lordiLista; // the list's gross in metres, as it stands
    } casi[] = {
        {"nessun bonifico", "UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL", {"Tot9", "dtot9", "ptot9"}, "160,00"},
        // The fixture's pieces carry no counts by size.
        {"nessun difetto contato", nullptr,
         {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e", "ptot8", "ptot8b",
          "ptot8c", "ptot8d", "ptot8e"},
         "160,00"},
        // The work order's received metres stand in for its declared ones.
        {"nessuna lunghezza dichiarata", "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = NULL", {"TOT5", "ptot5"}, "160,00"},
        {"né metri da bolla", "UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL", {"TOT5", "dtot5", "mtdicpl", "ptot5"},
         "160,00"},
    };
    for (const auto &c : casi)
        for (const char *unita : {"M", "Y"})
            for (const char *nome : {"actPLDorvaNote", "actPLDorvaMadre"}) {
                SCOPED_TRACE(std::string(c.nome) + ", " + unita + ", " + nome);
                if (c.sql) {
                    ASSERT_TRUE(esegui(QString::fromLatin1(c.sql)));
                }
                ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = ?"), {QString::fromLatin1(unita)}));
                std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
                auto *layout = dynamic_cast<ActPLDorvaDorva *>(creato.get());
                ASSERT_NE(layout, nullptr);
                ParametriPL p;
                p.tabSele = 2;
                const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
                ASSERT_TRUE(r.ok) << r.error.toStdString();
                for (const char *campo : c.vuoti)
                    EXPECT_EQ(rpt::texts(layout->document(), QString::fromLatin1(campo)), QStringList()) << campo;
                const QString lordi = qstrcmp(unita, "Y") == 0 ? QStringLiteral("175,05") : QString::fromLatin1(c.lordiLista);
                EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("TotMtPKL")), QStringList{lordi});
            }
}

TZ_INSTANTIATE_DB_TEST(PackingListPiediDatiTest);

} // namespace
