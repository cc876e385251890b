// Moda-ML, Pelvanto, Dravimo and Zeltra beyond their fixture cases: the
// form's options that reach them, how each run ends, the heading of a
// Moda-ML log, and a Moda-ML file gone before the run.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/formati_pelvanto.h"
#include "exchange/import/frmdispoin.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

// The option of the form, its caption, and the layout its key names: the
// option runs that layout.
TEST(FormatiPelvanto, EachOptionRunsItsLayout)
{
    struct Caso {
        int opzione;
        const char *chiave;
        const char *didascalia;
    };
    const Caso casi[] = {
        {14, "zeltra", "TIPO15"},
        {16, "dravimo", "TIPO22"},
        {24, "pelvanto", "TIPO34"},
        {26, "modaml", "TIPO36 xml"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        const std::optional<FormatoImportazione> perOpzione = formatoPerOpzione(c.opzione);
        const std::optional<FormatoImportazione> perNome = formatoPerNome(QString::fromLatin1(c.chiave));
        ASSERT_TRUE(perOpzione && perNome);
        EXPECT_EQ(perOpzione->nome, perNome->nome);
        EXPECT_EQ(didascaliaOpzione(c.opzione), QString::fromUtf8(c.didascalia));
        EXPECT_EQ(perOpzione->nome, QString::fromUtf8(c.didascalia));
    }
}

// After a committed run, answering Yes to whatever is asked: only Pelvanto
// asks (and deletes the file), Zeltra says it is done, the others end
// silently and keep the file.
TEST(FormatiPelvanto, HowEachRunEnds)
{
    struct Caso {
        const char *chiave;
        const char *messaggio; // nullptr: none
        bool eliminato;
    };
    const Caso casi[] = {
        {"modaml", nullptr, false},
        {"pelvanto", "Importazione completata. Vuoi eliminare il file?", true},
        {"dravimo", nullptr, false},
        {"zeltra", "Importazione completata", false},
    };
    ScratchFolder cartella;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        const QString file = cartella.file(u"ordini.txt"_s);
        cartella.write(u"ordini.txt"_s, "x");
        ScriptedPromptService prompt;
        prompt.answer(Answer::Yes);
        concludiImportazione(*formatoPerNome(QString::fromLatin1(c.chiave)), file);
        if (c.messaggio) {
            ASSERT_EQ(prompt.messages().size(), 1);
            EXPECT_EQ(prompt.lastMessage(), QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_TRUE(prompt.messages().isEmpty());
        }
        EXPECT_EQ(QFile::exists(file), !c.eliminato);
    }
}

// The kind of a Moda-ML file comes from its own name, whatever the folder
// it stands in is called.
TEST(FormatiPelvanto, ModaMlLogHeadingByTheFileName)
{
    const QString disposizione =
        u"Legge DisposizioneStampatessuti_......xml  (un file per ogni DISPO, un file importa una dispo"_s;
    const QString avviso = u"Legge AvvisoSpedizioneTessuti_......xml   (un file per DDT, un file importa più dispo)"_s;
    const std::pair<const char *, const QString *> casi[] = {
        {"/in/DisposizioneStampatessuti_118.xml", &disposizione},
        {"/in/disposizione.XML", &disposizione},
        {"/in/AvvisoSpedizioneTessuti_0042.xml", &avviso},
        {"/Disposizione/AvvisoSpedizioneTessuti_0042.xml", &avviso},
        {"", &avviso},
    };
    for (const auto &[file, atteso] : casi)
        EXPECT_EQ(intestazioneModaMl(QString::fromUtf8(file)), *atteso) << file;
}

class ModaMlImport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
    }
};

// The document is read from its file: a file gone since it was chosen is
// named, and nothing is written.
TEST_P(ModaMlImport, FileGoneBeforeTheRun)
{
    DatiModulo d;
    d.cliente = u"100"_s;
    d.anno = 26;
    d.file = m_folder->file(u"AvvisoSpedizioneTessuti_0001.xml"_s);
    const QList<records::RigaCaricata> righe = {{1, "<d><TAitem><qty um=\"MTR\">5</qty></TAitem></d>"}};
    const EsitoImportazione e = importa(formatoModaMl(), d, righe, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"AvvisoSpedizioneTessuti_0001.xml: non si può leggere"_s))
        << e.errore.toStdString();
    Transaction tx(conn());
    EXPECT_EQ(NullInLong(*tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s)), 0);
}

// Option 26 through the form: the XML file chosen, its lines listed, and
// the run reading the document itself (the accented colour survives,
// though the list of lines drops the bytes of its letter).
TEST_P(ModaMlImport, OptionTipo36ThroughTheForm)
{
    m_folder->write(u"AvvisoSpedizioneTessuti_0099.xml"_s,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DespatchAdvice>\r\n"
                    "  <msgID>AS-99</msgID>\r\n"
                    "  <TAitem><color>\xc3\x89" "cru</color><qty um=\"MTR\">12.5</qty></TAitem>\r\n"
                    "  <TAitem><qty um=\"MTR\">7</qty></TAitem>\r\n</DespatchAdvice>\r\n");
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(26);
    prompt.chooseFile(m_folder->file(u"AvvisoSpedizioneTessuti_0099.xml"_s));
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 6);
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    Transaction tx(conn());
    EXPECT_EQ(NullInLong(*tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s)), 2) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(*tx.scalar(u"SELECT KQ01_COLORE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                     {u"2600001"_s})),
              u"Écru"_s);
    EXPECT_EQ(NullInTesto(*tx.scalar(u"SELECT KQ01_DISPOCLI FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                     {u"2600002"_s})),
              u"AS-99"_s);
    EXPECT_TRUE(f.txtIN->topLevelItemCount() == 0);
}

TZ_INSTANTIATE_DB_TEST(ModaMlImport);

} // namespace
} // namespace tz::test
