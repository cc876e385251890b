// What the Montevarri golden files cannot show: the size code over letters
// written in every way, and the form's option that runs the writer with the
// closing that names the pieces to verify.
#include "exchange/export/scrittori_montevarri.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

TEST(ScrittoreMontevarri, SizeCode)
{
    const struct {
        const char *dimensione, *codice;
    } casi[] = {
        {"P", "1"}, {"M", "2"}, {"G", "3"},
        // Blanks around the letter do not count.
        {" G ", "3"},
        // Upper case only: a lower-case letter is "any other".
        {"p", "4"}, {"x", "4"}, {"+", "4"}, {"Z", "4"}, {"K", "4"}, {"", "4"}, {"PM", "4"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(codiceDimensioneMontevarri(QString::fromUtf8(c.dimensione)), QString::fromUtf8(c.codice))
            << c.dimensione;
}

TEST(ScrittoreMontevarri, RunByItsOptionWithTheVerifyClosing)
{
    const FormatoEsportazione *f = esportazionePerOpzione(28);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->chiave, "montevarri");
    EXPECT_EQ(f->chiusura, esportazione::Chiusura::VerificaDispo);
    EXPECT_EQ(f->scrivi, &esportaMontevarri);
}

} // namespace
} // namespace tz::test
