// The form's options of the Quarvl and Velka layouts: which writer each
// runs, and how a run that wrote its file ends (message title, form closed).
#include "exchange/export/esportazione.h"

#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

struct CasoOpzioneQv {
    int opzione;
    const char *chiave;
    const char *titolo;        // of the closing message after the file is written
};

class QuarvlVelkaOpzioni : public testing::TestWithParam<CasoOpzioneQv> {};

TEST_P(QuarvlVelkaOpzioni, RunsItsWriterAndClosesTheForm)
{
    const CasoOpzioneQv &c = GetParam();
    const esportazione::FormatoEsportazione *f = esportazione::esportazionePerOpzione(c.opzione);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->chiave, c.chiave);
    EXPECT_EQ(esportazione::esportazionePerNome(QString::fromLatin1(c.chiave)), f);

    esportazione::EsitoEsportazione e;
    e.ok = true;
    e.file = {u"/tmp/x.txt"_s};
    ScriptedPromptService prompt;
    EXPECT_TRUE(esportazione::concludiEsportazione(f->chiusura, e));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].title, QString::fromUtf8(c.titolo));
    EXPECT_EQ(prompt.shown[0].text, u"Esportazione effettuata, è possibile continuare con i lavori."_s);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Information);
}

INSTANTIATE_TEST_SUITE_P(Casi, QuarvlVelkaOpzioni,
                         testing::Values(CasoOpzioneQv{3, "quarvl", "Esportazione"},
                                         CasoOpzioneQv{8, "velka", "Esportazione eseguita"},
                                         CasoOpzioneQv{15, "velka14", "Esportazione"}));

} // namespace
} // namespace tz::test
