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
