// What the Zeltra golden files cannot show: a carrier typed on several
// lines, whether the form closes after a run that wrote nothing, a run
// whose second file cannot be written leaving the first one as it was, and
// the export form's "TIPO 15" collecting the notes and running the writer.
#include "exchange/exchangearea.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"
#include "exchange/export/frmdispoout.h"
#include "exchange/export/scrittori_zeltra.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

// Drives the Zeltra export against a real database and a scratch export folder, then judges it by
// the files left there and by the returned outcome. The fixture seeds two delivery notes with one
// piece each, and the tests pass note lists straight to esportaZeltra or build one through the
// form. The cases of a table share one database and folder, so each clears what an earlier one
// left before it runs.
void zlRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

// Note 57 of 2025 leads through packing list 1 to piece 1234, and note 58 through list 2 to piece
// 1235. No KQ16_BROGLIACCIO row is seeded, so a test that needs a carrier adds its own.
class ScrittoreZeltra : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&zlRegistraAree);
        uscita = m_folder->file(u"export"_s);
        // The export finds its folder through this setting, so it must be written before a test
        // runs the writer.
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
        const QStringList righe = {
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B) "
            "VALUES (1, '101', '57', '2025', '2025-03-03')"_s,
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B) "
            "VALUES (2, '102', '58', '2025', '2025-03-04')"_s,
            u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2500010', 'ART1')"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA) "
            "VALUES ('2500010', 1, 1, 1234)"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA) "
            "VALUES ('2500010', 2, 2, 1235)"_s,
        };
        for (const QString &sql : righe)
            esegui(sql);
    }
    // Commits each statement in its own transaction, so the export reads stored rows. A failed
    // ASSERT_TRUE leaves only this helper: the test is marked failed, but its caller goes on.
    void esegui(const QString &sql, const Params &p = {})
    {
        Transaction tx(conn());
        tx.exec(sql, p);
        ASSERT_TRUE(tx.commit()) << sql.toStdString() << ": " << tx.lastError().toStdString();
    }
    // A file that is missing or cannot be opened reads as empty, so a comparison with expected
    // bytes fails instead of stopping the test.
    QByteArray leggi(const QString &nome) const
    {
        QFile f(uscita + u'/' + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString uscita;
};

TEST_P(ScrittoreZeltra, RunsAndWhatTheyLeave)
{
    const struct {
        const char *caso;
        QStringList multi;
        // A null string adds no row, while "\r\n" is not null and does add one.
        QString vettore;         // KQ16_VETTORE1 of note 57 (none: no delivery-note row)
        bool chiudi;             // the form closes after the closing
        QStringList file;        // what the export folder holds afterwards
        // Left empty, the content of 57.txt is not checked.
        QByteArray rigaB;        // the first line of 57.txt
        // A part of the joined warnings; left empty, the run must give no warning at all.
        QString avviso;
    } casi[] = {
        {"carrier typed on several lines, one line in the record", {u"57/2025"_s},
         u"Corriere Rapido\r\nVia Po 1\r\n"_s, true, {u"57.txt"_s},
         "B\t57\t03/03/2025\t0000000\t00000\tCorriere Rapido Via Po 1\t\t\t\t\t\t\t\t\t \t0000000\r\n",
         u"Bolla 57/2025: Record B, campo Vettore: a capo in \"Corriere Rapido Via Po 1\" scritto come spazio"_s},
        {"a carrier of line breaks only is an empty field", {u"57/2025"_s}, u"\r\n"_s, true, {u"57.txt"_s},
         "B\t57\t03/03/2025\t0000000\t00000\t\t\t\t\t\t\t\t\t\t \t0000000\r\n", u"a capo"_s},
        {"an empty list writes nothing and keeps the form open", {}, {}, false, {}, {},
         u"Nessuna bolla nella lista da esportare: nessun file scritto."_s},
        {"notes without pieces only: nothing written, the form stays open", {u"59/2025"_s, u"60/2025"_s}, {},
         false, {}, {}, u"La bolla 60/2025 non ha pezze: nessun file scritto."_s},
        {"two notes, each its own file", {u"57/2025"_s, u"58/2025"_s}, {}, true, {u"57.txt"_s, u"58.txt"_s},
         "B\t57\t03/03/2025\t0000000\t00000\t\t\t\t\t\t\t\t\t\t \t0000000\r\n", {}},
        // "057" is note 57: its pieces go to the customer once.
        {"one note listed under two spellings, written once", {u"57/2025"_s, u"057/2025"_s}, {}, true,
         {u"57.txt"_s}, "B\t57\t03/03/2025\t0000000\t00000\t\t\t\t\t\t\t\t\t\t \t0000000\r\n", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // Without this, 58.txt from the two-note case would still be listed in the case after it.
        // A folder that does not exist lists as empty, so the cases that write nothing pass
        // whether or not the export creates it.
        QDir(uscita).removeRecursively();
        // Takes away the carrier of the case before, which would otherwise show up in the next B
        // record.
        esegui(u"DELETE FROM KQ16_BROGLIACCIO"_s);
        if (!c.vettore.isNull())
            esegui(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_VETTORE1) VALUES ('57', '2025', ?)"_s,
                   {c.vettore});
        DatiEsportazione d;
        d.multi = c.multi;
        const EsitoEsportazione e = esportaZeltra(d, conn());
        // Writing nothing still counts as ok; chiudiModulo is what tells such a run from one that
        // wrote files.
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.chiudiModulo, c.chiudi);
        EXPECT_EQ(QDir(uscita).entryList(QDir::Files, QDir::Name), c.file);
        if (!c.rigaB.isEmpty()) {
            EXPECT_TRUE(leggi(u"57.txt"_s).startsWith(c.rigaB)) << leggi(u"57.txt"_s).toStdString();
        }
        if (!c.avviso.isEmpty())
            EXPECT_TRUE(e.avvisi.join(u'\n').contains(c.avviso)) << e.avvisi.join(u'\n').toStdString();
        else
            EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(u'\n').toStdString();
    }
}

// A listed number that names no delivery note ("57abc", "57-1", "57,5") is
// refused with nothing written: read by its leading digits it would send
// note 57 under the typed text.
TEST_P(ScrittoreZeltra, AListedNumberThatNamesNoNoteWritesNothing)
{
    // The good note 58 stands first in the list, so a writer that saved files before checking
    // every entry would leave 58.txt behind.
    for (const QString &voce : {u"57abc/2025"_s, u"57-1/2025"_s, u"57,5/2025"_s}) {
        SCOPED_TRACE(voce.toStdString());
        QDir(uscita).removeRecursively();
        DatiEsportazione d;
        d.multi = {u"58/2025"_s, voce};
        const EsitoEsportazione e = esportaZeltra(d, conn());
        EXPECT_FALSE(e.ok);
        // The part before the slash, such as "57abc", must be named in the error.
        EXPECT_TRUE(e.errore.contains(voce.section(u'/', 0, 0))) << e.errore.toStdString();
        EXPECT_EQ(QDir(uscita).entryList(QDir::Files), QStringList());
    }
}

TEST_P(ScrittoreZeltra, AFileThatCannotBeWrittenLeavesTheOthersAsTheyWere)
{
    // A file cannot be opened for writing over a folder of the same name. The call also creates
    // the export folder that 57.txt needs just below.
    ASSERT_TRUE(QDir().mkpath(uscita + u"/58.txt"_s)); // a folder where the second note's file goes
    {
        // The inner block closes the file, so its bytes are on disk before the export starts.
        QFile vecchio(uscita + u"/57.txt"_s);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio\r\n");
    }
    DatiEsportazione d;
    d.multi = {u"57/2025"_s, u"58/2025"_s};
    const EsitoEsportazione e = esportaZeltra(d, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"58.txt"_s)) << e.errore.toStdString();
    EXPECT_EQ(leggi(u"57.txt"_s), QByteArray("vecchio\r\n"));
    // QDir::Files leaves out the folder named 58.txt, so 57.txt alone is expected.
    EXPECT_EQ(QDir(uscita).entryList(QDir::Files), QStringList{u"57.txt"_s});
}

TEST_P(ScrittoreZeltra, TheFormCollectsTheNotesAndExportsThem)
{
    // Declared before the form, so it is destroyed after it.
    ScriptedPromptService prompt;
    frmDispoOUT f;
    // "TIPO 15" takes the note shown into the list; Enter adds the next one.
    f.txtCampo[2]->setText(u"57"_s);
    // Number and year must both be set before the option is chosen, since that takes the note
    // shown. The year is not typed again for note 58.
    f.txtCampo[3]->setText(u"2025"_s);
    f.scegliOpzione(16);
    f.txtCampo[2]->setText(u"58"_s);
    f.invioNumero();
    // Adds a BolVar.csv beside the text file of each note, hence four files for two notes.
    f.chkEspFileBolVar->setChecked(true);
    f.cmdEsegue_Click();
    EXPECT_EQ(QDir(uscita).entryList(QDir::Files, QDir::Name),
              (QStringList{u"57.txt"_s, u"57BolVar.csv"_s, u"58.txt"_s, u"58BolVar.csv"_s}));
    // Stops here on an empty list, because last() needs at least one element.
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().text, u"Esportazione effettuata, è possibile continuare con i lavori."_s);
    EXPECT_EQ(prompt.shown.last().title, u"Esportazione"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Information);
}

// The TEST_P bodies above run only for the parameters instantiated here.
TZ_INSTANTIATE_DB_TEST(ScrittoreZeltra);

} // namespace
} // namespace tz::test
