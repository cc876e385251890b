// The print form's run reaches the defect and lot summaries, which draw the
// print form's choices in their page frame.
#include "printing/esegui.h"
#include "printing/predefiniti.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// Every test starts from one work order, 24000001, with two pieces of 10.0 and 20.5 metres, and
// with the launcher's output going to a recording sink, so a test can run the print form and read
// back the document it drew.
class Riep1DispatchDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerQualityArea();
        reports::registerReportLayouts();
        createSchema();
        // The run under test is passed neither a connection nor a footer, so both are set in the
        // globals.
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        reports::setLauncherSink(&sink);
        for (const auto &[prog, metri] : {std::pair{1, 10.0}, std::pair{2, 20.5}}) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                               "VALUES ('24000001', ?, ?)"_s,
                               {DbValue(prog), DbValue(metri)}))
                << q.lastError().toStdString();
        }
        Query q(conn());
        // The order number must match the one on the pieces above, although the two key columns
        // carry each other's table prefix.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_STATO) "
                           "VALUES ('24000001', 'RASO', 'A')"_s));
    }
    void TearDown() override
    {
        // The launcher holds a plain pointer to a member of this fixture, which would dangle once
        // the test object is destroyed.
        reports::setLauncherSink(nullptr);
        globals() = Globals{};
        DbTest::TearDown();
    }
    SelezioneStampa selezione(const QString &voce) const
    {
        SelezioneStampa s = predefinitiStampeDispo(imp, QDate::currentDate());
        s.voce = voce;
        s.voceSelezionata = voce;
        s.setTesto(u"txtLingua"_s, u"1"_s);
        return s;
    }
    static QString testoLaterale(const rpt::Document &d)
    {
        // Only the first page is searched. Finding nothing gives an empty string, which matches
        // neither footer the test expects.
        for (const auto &it : d.pages.at(0).items)
            if (it.angle == 900)
                return it.text;
        return {};
    }

    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({});
};

} // namespace

TEST_P(Riep1DispatchDb, DefectsOfOneWorkOrderGetItsMetresAndThePrintCode)
{
    for (bool codice : {true, false}) {
        // Without this, a second pass that drew nothing could still find the first pass's document
        // through last().
        sink.calls.clear();
        SelezioneStampa sel = selezione(u"DIFE0 - Difetti della disposizione"_s);
        sel.setCampo(2, u"24000001"_s);
        sel.setCasella(u"chkNome"_s, codice ? 1 : 0);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        // The metres are the sum of both pieces, 10.0 + 20.5 = 30.5, printed once with a decimal
        // comma.
        EXPECT_EQ(rpt::texts(*d, u"MTRIL"_s), QStringList{u"30,5"_s});
        // With chkNome at 1 the footer gains the part of the chosen entry before the dash, DIFE0;
        // at 0 it stays bare.
        EXPECT_EQ(testoLaterale(*d), codice ? u"Stampato da Prova - stampa: DIFE0"_s : u"Stampato da Prova"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(Riep1DispatchDb);
