// What the Braskelli and Dravimo writers ask before writing: Braskelli's
// destination question, the save dialog of the profiles that have one (a
// cancel writes nothing and leaves the form open), and nothing at all for
// the profile that writes straight into the export folder. (The records
// themselves are the fixture cases under tests/fixtures/export.)
#include "exchange/exchangearea.h"
#include "exchange/export/scrittori_dravimo.h"

#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

class DialoghiDravimo : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        m_uscita = m_folder->file(u"xfuscita"_s);
        QDir(m_uscita).removeRecursively();
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_uscita + u'/'));
        m_dati.bolla = 157;
        m_dati.anno = 2026;
        m_dati.campi[2] = u"157"_s;
        m_dati.campi[3] = u"2026"_s;
        // The note exists (its heading), as every run's note does by the
        // time its writer starts.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('157', '2026')"_s))
            << q.lastError().toStdString();
    }
    QStringList scritti() const { return QDir(m_uscita).entryList(QDir::Files); }

    QString m_uscita;
    DatiEsportazione m_dati;
};

TEST_P(DialoghiDravimo, BraskelliAsksTheDestinationWithTwoAnswers)
{
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    dialoghi.rispondi(1);
    const EsitoEsportazione e = esportaBraskelli(m_dati, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Seleziona la destinazione:"_s);
    EXPECT_EQ(dialoghi.domande[0].risposte, (QStringList{u"HN"_s, u"ZT"_s, QString()}));
    EXPECT_EQ(scritti(), QStringList{u"52526157_PZF.txt"_s});
    // The layout's rule for a delivery note without pieces: its empty file,
    // and nothing more said.
    EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(u'\n').toStdString();
}

// The question may stay on screen for a while: a piece another workstation
// puts on the delivery note meanwhile is in the file, as the note stands
// when the destination is chosen.
TEST_P(DialoghiDravimo, BraskelliWritesTheNoteAsItStandsWhenTheDestinationIsChosen)
{
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    dialoghi.rispondi(0);
    dialoghi.mentreChiede = [&](const RichiestaDomanda &) {
        Transaction tx(conn());
        tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                "VALUES (1, '157', '2026')"_s);
        tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                "KQ02_NUM_PEZZA, KQ02_NUMPEZCLI) VALUES ('2600001', 1, 1, 501, 'C1')"_s);
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    };
    const EsitoEsportazione e = esportaBraskelli(m_dati, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    QFile f(m_uscita + u"/52526157_PZF.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("26157;HN;P;C1;")) << f.fileName().toStdString();
}

struct XfProfiloCaso {
    const char *nome;
    ProfiloDravimo profilo;
    bool dialogo;
};

TEST_P(DialoghiDravimo, TheSaveDialogIsAskedByTheProfilesThatHaveItAndACancelWritesNothing)
{
    const XfProfiloCaso casi[] = {
        {"T22", kDravimoT22, true},
        {"T35", kDravimoT35, true},
        {"Braskelli", kBraskelliDravimo, true},
        {"T21", kDravimoT21, false},
    };
    for (const XfProfiloCaso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(m_uscita).removeRecursively();
        ScriptedPromptService prompt; // no file chosen: the dialog is cancelled
        const EsitoEsportazione e = esportaDravimo(c.profilo, m_dati, conn());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        int salvataggi = 0;
        for (const auto &s : prompt.shown)
            if (s.kind == u"save"_s) {
                ++salvataggi;
                EXPECT_TRUE(s.title.isEmpty()) << qPrintable(s.title);
                EXPECT_EQ(s.dir, PromptService::cartellaDialogo(u"157.txt"_s));
            }
        EXPECT_EQ(salvataggi, c.dialogo ? 1 : 0);
        if (c.dialogo) {
            EXPECT_TRUE(scritti().isEmpty());
            EXPECT_FALSE(e.chiudiModulo);
        } else {
            EXPECT_EQ(scritti(), QStringList{u"157.txt"_s});
            EXPECT_TRUE(e.chiudiModulo);
        }
    }
}

// A delivery-note number typed with a folder in it ("157/../../x") names
// no file: the save dialog proposes no name, so that pressing Save alone
// cannot put the file in a folder the number chose.
TEST_P(DialoghiDravimo, ANumberThatIsNoPlainNameProposesNoName)
{
    m_dati.campi[2] = u"157/../../x"_s;
    for (const auto &[nome, profilo] : {std::pair{"T22", kDravimoT22}, std::pair{"T35", kDravimoT35},
                                        std::pair{"Braskelli", kBraskelliDravimo}}) {
        SCOPED_TRACE(nome);
        ScriptedPromptService prompt; // cancelled
        const EsitoEsportazione e = esportaDravimo(profilo, m_dati, conn());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].kind, u"save"_s);
        EXPECT_EQ(prompt.shown[0].dir, PromptService::cartellaDialogo(QString())) << prompt.shown[0].dir.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(DialoghiDravimo);

} // namespace
} // namespace tz::test
