// The full packing-list family as a whole: every layout registered by its
// class name, each run on the small list and rendered to a PDF whose pages
// are the document's.
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

using namespace fixturepl;

namespace {

constexpr const char *kFamigliaPL[] = {
    "actPLDorvaDorva", "actPLDorvaLiscio", "actPLJYpt",       "actPLStabiB",      "actPLStabi",
    "actPLStabiN",     "actPLDorvaNote",   "actPLDorvaMadre", "actPLDorvaComm",   "actPLDorvaTalima",
    "actPLDorvaN",     "actPLDorvaNWJ",    "actPLDorvaND",    "actPLDorva",       "actPLBrasko",
    "actPLDorvaDorvaWJ", "actPLSVN",
};

TEST(PackingListFamiglia, OgniLayoutRegistratoStampaIlSuoPdf)
{
    registerPackingListLayouts();
    for (const char *nome : kFamigliaPL) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        ASSERT_TRUE(creato);
        auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzionePL e;
        e.layout.reset(pl);
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
    }
}

} // namespace

namespace {

// A piece whose gross length is missing (Null) or not a number, after a
// piece that has one: its difference and defects per 100 print empty (never
// the previous piece's), its percentage and net metres as stored (3,5 and
// 96,5), never figures computed from 0 m (100, 100 %, -1,5).
struct SenzaLordiPL {
    const char *layout;
    QStringList differenze, percentuali, netti, per100;
};

TEST(PackingListFamiglia, PezzaSenzaMetriLordi)
{
    const QStringList d{"2"}, p{"2", "3,5"}, n{"96,5", "96,5"}, c{"1"};
    const SenzaLordiPL casi[] = {
        {"actPLDorvaDorva", d, p, n, c},   {"actPLDorvaLiscio", d, p, n, c},   {"actPLJYpt", d, p, n, c},
        {"actPLStabiB", d, p, n, c},       {"actPLStabi", d, p, n, c},         {"actPLStabiN", d, p, n, c},
        {"actPLDorvaNote", d, p, n, c},    {"actPLDorvaMadre", d, p, n, c},    {"actPLDorvaTalima", d, p, n, c},
        {"actPLDorvaN", d, p, n, c},       {"actPLDorvaNWJ", d, p, n, c},      {"actPLDorva", d, p, n, c},
        {"actPLDorvaDorvaWJ", d, p, n, c},
        // The allowance column holds what is not billed (gross less
        // commercial metres): the first piece's net is 0.
        {"actPLDorvaComm", d, p, {"0", "96,5"}, c},
        // Difference, percentage and per-100 columns hidden; the net in
        // two decimals.
        {"actPLDorvaND", {}, {}, {"96,50", "96,50"}, {}},
        // The net column shows the commercial metres; no per-100 column.
        {"actPLBrasko", d, p, {"0", "0"}, {}},
        // No stored percentage without the gross length.
        {"actPLSVN", d, {"2"}, n, c},
    };
    registerPackingListLayouts();
    for (const SenzaLordiPL &caso : casi) {
        for (const DbValue &lordo : {DbValue(), DbValue(QStringLiteral("abc"))}) {
            SCOPED_TRACE(std::string(caso.layout) + (lordo.isNull() ? " Null" : " abc"));
            std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(caso.layout));
            auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
            ASSERT_NE(pl, nullptr);
            creato.release();
            EsecuzionePL e;
            e.layout.reset(pl);
            PezzoFixturePL primo{"2300045", "B1", 1, 2, 100, 98, 1, 0, 0, 0, 2, 1.5, 20, 150, 200};
            PezzoFixturePL senza = primo;
            senza.prog = 2;
            senza.extra = {{"KQ02_MT_LORDI", lordo},
                           {"KQ02_PERCDIFMT", DbValue(amountPL(3.5))},
                           {"KQ02_MT_NETTI", DbValue(amountPL(96.5))}};
            e.esegui({}, {}, {primo, senza});
            EXPECT_EQ(e.t("lbldato8"), caso.differenze);
            EXPECT_EQ(e.t("lbldato9"), caso.percentuali);
            EXPECT_EQ(e.t("lbldato18"), caso.netti);
            EXPECT_EQ(e.t("lbldato14b"), caso.per100);
        }
    }
}

} // namespace
