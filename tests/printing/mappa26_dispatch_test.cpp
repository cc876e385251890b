// The print form's run reaches the defect maps: the layout of the code and
// the settings, every switch of the form applied to a member the map has,
// and the form's choices read while it runs (print code in the frame, grade
// anomalies, comment).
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

// Fixture holding one work order, one piece and one defect, with the launcher pointed at a
// recording sink. The test sets a form selection, runs cmdEsegue_Click and then reads the captured
// preview document back by control name.
class Mappa26DispatchDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerQualityArea();
        reports::registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        // The launcher keeps the address of this fixture's own sink, so TearDown has to take it
        // back before the fixture dies.
        reports::setLauncherSink(&sink);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_COLORE, KQ01_STATO) "
               "VALUES ('24000001', '1001', 'RASO', 'BLU', 'A')"_s);
        // A scrap piece: its computed grade is 9, its stored one 1.
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_ALTEZZA_P, "
               "KQ02_SCELTA, KQ02_SOSP, KQ02_COMMENTO) VALUES ('24000001', 9001, 50, '150', 1, 'S', 'Commento')"_s);
        esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, KQ03_DIFETTO_KQ08, "
               "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES ('24000001', 9001, 'A', 'ABR', 'K', 1, 2)"_s);
    }
    void TearDown() override
    {
        reports::setLauncherSink(nullptr);
        // The connection and the footer text live in process-wide globals; a fresh Globals keeps
        // them from reaching the next test.
        globals() = Globals{};
        DbTest::TearDown();
    }
    void esegui(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    // Finds the vertical frame text: the first item on page one turned by 900 that has no control
    // name. The document needs at least one page; with no such item the result is an empty string.
    static QString testoLaterale(const rpt::Document &d)
    {
        for (const auto &it : d.pages.at(0).items)
            if (it.angle == 900 && it.control.isEmpty())
                return it.text;
        return {};
    }

    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
};

TEST_P(Mappa26DispatchDb, TheCodesReachTheirMapWithTheFormsChoices)
{
    const struct {
        const char *voce;
        QHash<QString, QString> impostazioni;
        const char *classe;
        bool codice, nascondiAnomalie;
        // nullptr means that nothing may be printed under that name.
        const char *lblTotDifK; // the K class counted only by its own map
        const char *scelta;
    } casi[] = {
        {"DIFEM - Mappatura Difetti Pezze ", {}, "ActDifeMAP", true, false, nullptr, "1*"},
        {"DIFEM - Mappatura Difetti Pezze ", {{u"zerirad.ini/Varie/JY"_s, u"JY"_s}}, "ActDifeMAPjy", false, true,
         nullptr, "1"},
        {"DIFMP - Mappatura Difetti Pezze Punti con K ", {{u"zerirad.ini/Varie/JY"_s, u"JY"_s}}, "ActDifeMAPjyK",
         true, false, "1", "1*"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        // Without this, last() could hand back the preview of the case before when the current run
        // prints nothing.
        sink.calls.clear();
        const ImpostazioniStampe imp = ImpostazioniStampe::daTabella(c.impostazioni);
        SelezioneStampa sel = predefinitiStampeDispo(imp, QDate::currentDate());
        sel.voce = QString::fromLatin1(c.voce);
        sel.voceSelezionata = sel.voce;
        sel.setTesto(u"txtLingua"_s, u"1"_s);
        // Fields 2 and 3 bound the range of work orders; the same number in both selects just the
        // one inserted.
        sel.setCampo(2, u"24000001"_s);
        sel.setCampo(3, u"24000001"_s);
        // Decides whether the frame text names the print: for DIFMP it becomes "Stampato da Prova
        // - stampa: DIFMP", from the first five characters of the entry.
        sel.setCasella(u"chkNome"_s, c.codice ? 1 : 0);
        // Ticked, it drops the asterisk that marks a stored grade (1) differing from the computed
        // one (9), so "1*" prints as "1".
        sel.setCasella(u"chkAstScelta"_s, c.nascondiAnomalie ? 1 : 0);
        sel.setCasella(u"chkStScelta"_s, 1);
        sel.setCasella(u"chkStNote"_s, 0);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        EXPECT_EQ(esito.runner, QString::fromLatin1(c.classe));
        // An entry ending in "(assente)" is a switch that found no member of its name on the map.
        for (const QString &i : esito.impostazioni)
            EXPECT_FALSE(i.endsWith(u"(assente)"_s)) << i.toStdString();
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(testoLaterale(*d), c.codice ? u"Stampato da Prova - stampa: "_s + sel.voce.left(5)
                                              : u"Stampato da Prova"_s);
        // Comparing whole lists also checks the count: the grade must be printed exactly once.
        EXPECT_EQ(rpt::texts(*d, u"KQ02_SCELTA"_s), QStringList{QString::fromLatin1(c.scelta)});
        EXPECT_EQ(rpt::texts(*d, u"lblTotDifK"_s), c.lblTotDifK ? QStringList{QString::fromLatin1(c.lblTotDifK)}
                                                                : QStringList{});
        EXPECT_TRUE(rpt::texts(*d, u"lblCodDescr"_s).isEmpty());
        EXPECT_TRUE(rpt::texts(*d, u"Field86"_s).isEmpty());
        EXPECT_EQ(rpt::texts(*d, u"Field104"_s), QStringList{u"9001"_s});
    }
}

TZ_INSTANTIATE_DB_TEST(Mappa26DispatchDb);

} // namespace
