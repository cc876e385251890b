// The print form's run reaches the defect maps of the WJ workplace on its
// own query: the layout made by class name, the opener's captions and
// switches set on it, the print form's choices in its page frame and grade
// mark.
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

// Fixture for the maps of the WJ workplace: a norm, a work order that uses it, and one piece with
// a single defect on its back. selezione() builds the form's state, each test changes the boxes it
// is about, and the checks read the preview kept by the sink.
class MappaWJDispatchDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerQualityArea();
        reports::registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        // From here previews land in the member sink. The pointer must be cleared in TearDown,
        // since the sink goes away with the fixture.
        reports::setLauncherSink(&sink);
        esegui(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Perc2, KQ11_Perc3) VALUES ('N1', 2, 5)"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_STATO, KQ01_NORMA, KQ01_ALTFIT, "
               "KQ01_CLIENTE) VALUES ('24000001', 'RASO', 'A', 'N1', '150', '120')"_s);
        // Stored grade 1; 10 m of allowance on 100 m (10 %) grade 3 by the norm.
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_MTCOMME, "
               "KQ02_ALTEZZA_P, KQ02_SCELTA, KQ02_BONIFICO, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, "
               "KQ02_SOSP) VALUES ('24000001', 1, 100, 90, 150, 1, 10, 0, 1, 0, 0, 'S')"_s);
        // The only defect has KQ03_RETRO 'R' and the whole allowance of 10 m, so it must show on
        // the back map and agree with the piece's own KQ02_BONIFICO.
        esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
               "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, KQ03_BONIFICO, KQ03_STATO, "
               "KQ03_RETRO) VALUES ('24000001', 1, 'AB', 'T', 'M', 40, 41, 0, 10, 10, 'A', 'R')"_s);
    }
    void TearDown() override
    {
        reports::setLauncherSink(nullptr);
        globals() = Globals{};
        DbTest::TearDown();
    }
    // ASSERT_TRUE leaves only this helper when a statement fails; the caller goes on, so the
    // message carries the SQL to show which one it was.
    void esegui(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    // Starts from the form's defaults under the fixture's settings, then ticks the print boxes and
    // limits the range to the one work order. Tests must change a box after this call, or the
    // value set here would win.
    SelezioneStampa selezione(const QString &voce) const
    {
        SelezioneStampa s = predefinitiStampeDispo(imp, QDate::currentDate());
        s.voce = voce;
        s.voceSelezionata = voce;
        s.setTesto(u"txtLingua"_s, u"1"_s);
        for (const char *c : {"chkStScelta", "chkStDifBon", "chkStBagno", "chkStNote", "chkStNoteDispo", "chkDifett"})
            s.setCasella(QString::fromLatin1(c), 1);
        // Ticked for every test here, so the frame text ends with the first five characters of the
        // entry, as in "- stampa: DIFMR".
        s.setCasella(u"chkNome"_s, 1);
        s.setCampo(2, u"24000001"_s);
        s.setCampo(3, u"24000001"_s);
        return s;
    }
    // The frame text has no control name, so it is found by its rotation of 900 on the first page;
    // empty when there is none.
    static QString testoLaterale(const rpt::Document &d)
    {
        for (const auto &it : d.pages.at(0).items)
            if (it.angle == 900 && it.control.isEmpty())
                return it.text;
        return {};
    }
    // Counts the items drawn under one control name over all pages; each match adds 1 through the
    // bool.
    static int disegni(const rpt::Document &d, const QString &controllo)
    {
        int n = 0;
        for (const auto &pg : d.pages)
            for (const auto &it : pg.items)
                n += it.control == controllo;
        return n;
    }

    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
    // The settings most tests run with: workplace "WJ" and back caption "Rovescio". Both values
    // are compared as written, as the last test shows with "wj" and "rovescio".
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella(
        {{u"zerirad.ini/Varie/WJ"_s, u"WJ"_s}, {u"zerirad.ini/Varie/Retro"_s, u"Rovescio"_s}});
};

TEST_P(MappaWJDispatchDb, FaceAndBackMapWithItsCaptionsFrameAndGradeMark)
{
    // "Nascondi anomalie scelta": only a clear box marks; greyed hides as ticked.
    for (int nascondiAnomalie : {0, 1, 2}) {
        SCOPED_TRACE(nascondiAnomalie);
        // Any state but 0 hides the mark, so 1 and 2 both expect "1" and only 0 expects "1*".
        const bool nascondi = nascondiAnomalie != 0;
        // Each pass must be judged on its own preview; an old call left in the sink could satisfy
        // last().
        sink.calls.clear();
        SelezioneStampa sel = selezione(u"DIFMR - Mappatura dritto\\rovescio"_s);
        sel.setCasella(u"chkAstScelta"_s, nascondiAnomalie);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        EXPECT_EQ(esito.runner, u"ActDifeMAPWJr"_s);
        EXPECT_FALSE(esito.impostazioni.join(u'\n').contains(u"(assente)"_s)) << esito.impostazioni.join(u'\n').toStdString();
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        // With "Rovescio" in the settings the back caption stands in lverso1 and "Dritto:" in
        // lverso2; other spellings give "Fronte:" and "Retro:".
        EXPECT_EQ(rpt::texts(*d, u"lverso1"_s), QStringList{u"Rovescio:"_s});
        EXPECT_EQ(rpt::texts(*d, u"lverso2"_s), QStringList{u"Dritto:"_s});
        EXPECT_EQ(testoLaterale(*d), u"Stampato da Prova - stampa: DIFMR"_s);
        EXPECT_EQ(rpt::texts(*d, u"MTRIL"_s), QStringList{u"100,0"_s});
        EXPECT_EQ(rpt::texts(*d, u"TotaleBonificoPezza"_s), QStringList{u"10,0"_s});
        EXPECT_EQ(rpt::texts(*d, u"KQ02_SCELTA"_s), QStringList{nascondi ? u"1"_s : u"1*"_s});
        // The back defect is drawn on the lower map.
        EXPECT_GT(disegni(*d, u"Image3"_s), disegni(*d, u"Image1"_s));
    }
}

TEST_P(MappaWJDispatchDb, MapInMetresAndCommercialMapOnTheWJWorkplace)
{
    SelezioneStampa sel = selezione(u"DIFEM - Mappatura Difetti Pezze "_s);
    // Overrides the tick made by selezione(), so the allowance of 10 m is in the data but must not
    // be printed.
    sel.setCasella(u"chkStDifBon"_s, 0);
    EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    EXPECT_EQ(esito.runner, u"ActDifeMAPWJ"_s);
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    // "Stampa: Bonifico" unticked hides the allowance and the net metres.
    EXPECT_TRUE(rpt::texts(*d, u"TotaleBonificoPezza"_s).isEmpty());
    EXPECT_TRUE(rpt::texts(*d, u"MetriNetti"_s).isEmpty());
    EXPECT_EQ(testoLaterale(*d), u"Stampato da Prova - stampa: DIFEM"_s);

    // The second run reuses the same sink; clearing it makes sure the commercial figures come from
    // the commercial map.
    sink.calls.clear();
    SelezioneStampa commerciale = selezione(u"DIFMC - Mappatura Difetti Commerciale "_s);
    esito = cmdEsegue_Click(commerciale, 0, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    EXPECT_EQ(esito.runner, u"ActDifeMAPWJc"_s);
    d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    // Comes from KQ02_MTCOMME. The commercial map prints two decimals, where the map in metres
    // gives "10,0" for the same allowance.
    EXPECT_EQ(rpt::texts(*d, u"MetriComm"_s), QStringList{u"90,00"_s});
    EXPECT_EQ(rpt::texts(*d, u"TotaleBonificoPezza"_s), QStringList{u"10,00"_s});
    // Agrees with 100 gross metres less 10 of allowance; it equals the commercial metres only
    // because the piece was stored with 90.
    EXPECT_EQ(rpt::texts(*d, u"MetriNetti"_s), QStringList{u"90,00"_s});
}

// The opener's switches on the work-order header and the piece block: the
// dye lot follows "Stampa: Bonifico", its caption "Stampa: Bagno" alone;
// "Nascondi cliente" hides the customer and leaves the rest of the header.
TEST_P(MappaWJDispatchDb, TheSwitchesShowAndHideTheirControls)
{
    // No WHERE is needed, as the fixture holds a single piece and a single work order. Without
    // these values the lot, name and order checks would have nothing to print.
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'B7'"_s);
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = 'Tessiture Riunite', KQ01_ORDINE = 'ORD-5'"_s);
    const QString metri = u"DIFEM - Mappatura Difetti Pezze "_s, commerciale = u"DIFMC - Mappatura Difetti Commerciale "_s;
    // An empty list means the control must not be printed at all, not that it prints an empty
    // text.
    const struct {
        QString voce;
        int bagno, bonifico, noCli;
        QStringList didascaliaBagno, lotto, cliente, nome, bonificoPezza, metriComm;
    } casi[] = {
        {metri, 0, 1, 0, {}, {u"B7"_s}, {u"Cliente"_s}, {u"Tessiture Riunite"_s}, {u"10,0"_s}, {}},
        {metri, 1, 0, 0, {u"Bagno"_s}, {}, {u"Cliente"_s}, {u"Tessiture Riunite"_s}, {}, {}},
        {metri, 1, 1, 1, {u"Bagno"_s}, {u"B7"_s}, {}, {}, {u"10,0"_s}, {}},
        // The commercial metres print whatever "Stampa: Bonifico" says.
        {commerciale, 1, 0, 0, {u"Bagno"_s}, {}, {u"Cliente"_s}, {u"Tessiture Riunite"_s}, {}, {u"90,00"_s}},
    };
    for (const auto &c : casi) {
        // Packs the three switches into one number for the failure message: bagno 1, bonifico 1,
        // noCli 1 reads "DIFEM 111", while bonifico alone reads "DIFEM 10".
        SCOPED_TRACE((c.voce.left(5) + u' ' + QString::number(c.bagno * 100 + c.bonifico * 10 + c.noCli)).toStdString());
        sink.calls.clear();
        SelezioneStampa sel = selezione(c.voce);
        sel.setCasella(u"chkStBagno"_s, c.bagno);
        sel.setCasella(u"chkStDifBon"_s, c.bonifico);
        sel.setCasella(u"chkNoCli"_s, c.noCli);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        const rpt::Document *d = sink.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rpt::texts(*d, u"Field90"_s), c.didascaliaBagno);
        EXPECT_EQ(rpt::texts(*d, u"Field107"_s), c.lotto);
        EXPECT_EQ(rpt::texts(*d, u"Field58"_s), c.cliente);
        EXPECT_EQ(rpt::texts(*d, u"KQ01_coddes"_s), c.nome);
        // Expected in every case, also with the customer hidden: the switch must not take the
        // order number away with the name.
        EXPECT_EQ(rpt::texts(*d, u"KQ01_ORDINE"_s), QStringList{u"ORD-5"_s});
        EXPECT_EQ(rpt::texts(*d, u"TotaleBonificoPezza"_s), c.bonificoPezza);
        EXPECT_EQ(rpt::texts(*d, u"MetriComm"_s), c.metriComm);
        // The caption goes with its figure: "Mt.Comm." is expected just where MetriComm is, on the
        // commercial map.
        EXPECT_EQ(rpt::texts(*d, u"Field106"_s),
                  c.metriComm.isEmpty() ? QStringList() : QStringList{u"Mt.Comm."_s});
    }
}

// The face-and-back captions turn only for "Rovescio" written so; the
// commercial map runs only on the WJ workplace, elsewhere nothing at all.
TEST_P(MappaWJDispatchDb, WorkplaceSettingsChooseCaptionsAndLayouts)
{
    // The second case leaves the workplace empty and still expects ActDifeMAPWJr, so the
    // face-and-back map does not depend on it; the third has "wj" in small letters, which does not
    // count as WJ.
    const struct {
        const char *retro, *wj, *voce, *runner;
        QStringList verso1, verso2; // none: no report at all
    } casi[] = {
        {"rovescio", "WJ", "DIFMR - Mappatura dritto\\rovescio", "ActDifeMAPWJr", {u"Fronte:"_s}, {u"Retro:"_s}},
        {"Si", "", "DIFMR - Mappatura dritto\\rovescio", "ActDifeMAPWJr", {u"Fronte:"_s}, {u"Retro:"_s}},
        {"Rovescio", "wj", "DIFMC - Mappatura Difetti Commerciale ", "StampaDifMC", {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        sink.calls.clear();
        const ImpostazioniStampe locali = ImpostazioniStampe::daTabella(
            {{u"zerirad.ini/Varie/WJ"_s, QString::fromLatin1(c.wj)},
             {u"zerirad.ini/Varie/Retro"_s, QString::fromLatin1(c.retro)}});
        // The defaults still come from the fixture's settings; only the run below gets the local
        // ones.
        SelezioneStampa sel = selezione(QString::fromLatin1(c.voce));
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, locali);
        // Checked before the branch, because a runner is named even in the case that prints no
        // report.
        EXPECT_EQ(esito.runner, QString::fromLatin1(c.runner));
        const rpt::Document *d = sink.last(u"preview"_s);
        // Empty captions mark the case without a report: no preview and no message to the user.
        // The loop then goes on, as there is no document to read.
        if (c.verso1.isEmpty()) {
            EXPECT_EQ(d, nullptr);
            // The prompt is not cleared between cases, so a message shown by an earlier one would
            // fail here too.
            EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rpt::texts(*d, u"lverso1"_s), c.verso1);
        EXPECT_EQ(rpt::texts(*d, u"lverso2"_s), c.verso2);
    }
}

// TEST_P bodies run only for the parameters of an instantiation; without this line none of the
// tests above would be executed.
TZ_INSTANTIATE_DB_TEST(MappaWJDispatchDb);

} // namespace
