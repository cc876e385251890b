// The print form's run reaches the face-and-back and the commercial defect
// sheets on the real query: the print code in the page frame, "Punti MTL"
// and the data file named on the form.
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

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// Each test starts with work order 24000001, one piece (701) and two defects: one with an empty
// KQ03_RETRO, one marked 'R'. The run goes through cmdEsegue_Click, and the printed document is
// read back from the recording sink.
class SchedaDispatchDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The areas register before createSchema() and the rows go in after it; keep this order,
        // because the inserts need the tables.
        registerQualityArea();
        reports::registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        // The launcher gets a pointer to a fixture member, so TearDown has to take it back before
        // the fixture is destroyed.
        reports::setLauncherSink(&sink);
        const char *righe[] = {
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_STATO, KQ01_MT_CARICO) "
            "VALUES ('24000001', '1', 'RASO', 'A', 100)",
            "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
            "KQ02_BONIFICO, KQ02_MTCOMME, KQ02_LAVOR, KQ02_SOSP) VALUES ('24000001', 1, 701, 100, 5, 97, '7', 'S')",
            "INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DA_METRI, "
            "KQ03_A_METRI, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_BONIFICO, KQ03_STATO, KQ03_RETRO) "
            "VALUES ('24000001', 1, 701, 10, 10, 'ABR', 'P', 1, 'A', '')",
            "INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DA_METRI, "
            "KQ03_A_METRI, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_BONIFICO, KQ03_STATO, KQ03_RETRO) "
            "VALUES ('24000001', 1, 701, 20, 20, 'ABR', 'G', 4, 'A', 'R')",
        };
        // A failed insert is fatal here: GoogleTest then skips the test body but still runs
        // TearDown.
        for (const char *sql : righe) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().toStdString();
        }
    }
    void TearDown() override
    {
        reports::setLauncherSink(nullptr);
        // Resets the connection string and the footer text, which would otherwise reach the tests
        // that run later in the same process.
        globals() = Globals{};
        DbTest::TearDown();
    }
    SelezioneStampa selezione(const QString &voce) const
    {
        SelezioneStampa s = predefinitiStampeDispo(imp, QDate::currentDate());
        s.voce = voce;
        s.voceSelezionata = voce;
        s.setTesto(u"txtLingua"_s, u"1"_s);
        // Fields 2 and 3 are the two ends of the range; the same number in both limits the print
        // to the one work order.
        s.setCampo(2, u"24000001"_s);
        s.setCampo(3, u"24000001"_s);
        s.setCasella(u"chkNome"_s, 1);
        s.setCasella(u"chkStDifBon"_s, 1);
        return s;
    }
    // Finds the frame text by its rotation (angle 900) on the first page. Without such an item it
    // returns an empty string, which fails the comparison.
    static QString testoLaterale(const rpt::Document &d)
    {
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

TEST_P(SchedaDispatchDb, FronteRetroConIlFileDeiDifetti)
{
    QTemporaryDir dir;
    SelezioneStampa sel = selezione(u"DIFER - Dettaglio Difetti stampa 1 dritto\\rovescio"_s);
    // The blanks around the path are deliberate: the file is opened below under the bare path, so
    // the run has to trim the field.
    sel.setCampo(27, u" "_s + dir.filePath(u"dett.txt"_s) + u" "_s);
    const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(testoLaterale(*d), u"Stampato da Prova - stampa: DIFER"_s);
    // The unmarked defect has KQ03_BONIFICO 1 and the 'R' one 4, so front and back totals cannot
    // be confused.
    EXPECT_EQ(rpt::texts(*d, u"TotDifD"_s), QStringList{u"1"_s});
    EXPECT_EQ(rpt::texts(*d, u"TotBonR"_s), QStringList{u"4,00"_s});
    EXPECT_EQ(rpt::texts(*d, u"DifR"_s), QStringList{u"4,00"_s});
    QFile f(dir.filePath(u"dett.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Counts records that follow a line break; two are expected, as many as the defects inserted.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(u"\r\nF;"_s), 2);
}

TEST_P(SchedaDispatchDb, CommercialeConPuntiMtl)
{
    SelezioneStampa sel = selezione(u"DIFEC - Dettaglio Difetti con metri commerciali"_s);
    sel.setCasella(u"chkPT"_s, 1);
    const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    const rpt::Document *d = sink.last(u"preview"_s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(testoLaterale(*d), u"Stampato da Prova - stampa: DIFEC"_s);
    // 3,00 agrees with 100 gross metres less the 97 of KQ02_MTCOMME, and differs from the piece's
    // KQ02_BONIFICO of 5.
    EXPECT_EQ(rpt::texts(*d, u"TotaleBonificoPezza"_s), QStringList{u"3,00"_s});
    EXPECT_EQ(rpt::texts(*d, u"Field100"_s), QStringList{u"PT"_s});
    EXPECT_EQ(rpt::texts(*d, u"lblTotDifTot"_s), QStringList{u"7"_s});
    EXPECT_TRUE(rpt::texts(*d, u"txtBOn"_s).isEmpty());
}

TZ_INSTANTIATE_DB_TEST(SchedaDispatchDb);
