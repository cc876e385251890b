// The import form: the command's checks and confirmation, the file choice,
// the options not built yet, a run end to end, and what the fields pull
// from the database.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/frmdispoin.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"
#include "quality/normericerche_scriptate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include "platform/programfolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(FrmDispoINComando, ChecksInTheirOrder)
{
    struct Caso {
        const char *anno;
        int righe;
        int opzione;
        const char *cliente;
        const char *messaggio; // "" passes
    };
    const Caso casi[] = {
        {"0", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"100", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"ab", 0, 0, "0", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"2x", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"x2", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"2,5", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {"", 1, 0, "100", "Attenzione, occorre indicare un anno valido (01..99)!"},
        {" 07 ", 3, 1, "100", ""},
        {"1", 0, 0, "100", "Attenzione, occorre indicare l'archivio da importare!"},
        {"26", 0, 17, "0", "Attenzione, occorre indicare il cliente da cui importare!"},
        {"26", 3, 0, " 0", "Attenzione, occorre indicare il cliente da cui importare!"},
        {"26", 0, 17, "100", ""},
        {"1", 3, 1, "-5", ""},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(importazione::controllaComando(QString::fromUtf8(c.anno), c.righe, c.opzione,
                                                 QString::fromUtf8(c.cliente)),
                  QString::fromUtf8(c.messaggio))
            << c.anno << " " << c.righe << " " << c.opzione << " " << c.cliente;
}

TEST(FrmDispoINComando, FileFilterByOption)
{
    EXPECT_TRUE(importazione::filtroFile(20).startsWith(u"csv (*.csv)"_s));
    EXPECT_TRUE(importazione::filtroFile(26).startsWith(u"Xml (*.xml)"_s));
    EXPECT_TRUE(importazione::filtroFile(0).startsWith(u"File di testo (*.txt)"_s));
}

class FrmDispoINTest : public ExchangeDbTest {
protected:
    // A TIPO1 file of two lines chosen through the form.
    void scegliFile(frmDispoIN &f, ScriptedPromptService &prompt, const QByteArray &metri2 = "0002000")
    {
        const QByteArray testo = rigaDaCoppie({{48, "0001000"}, {104, "ART1"}}) + "\r\n"
                                 + rigaDaCoppie({{48, metri2}, {104, "ART2"}}) + "\r\n";
        m_folder->write(u"ordini.txt"_s, testo);
        prompt.chooseFile(m_folder->file(u"ordini.txt"_s));
        f.cmdCercaFile_Click();
    }
};

TEST_P(FrmDispoINTest, ARunEndToEnd)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    scegliFile(f, prompt);
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 2);
    EXPECT_EQ(f.txtIN->topLevelItem(0)->text(0), u"0000001"_s);

    // "No" to the confirmation: nothing happens.
    prompt.answer(Answer::No);
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Conferma importazione disposizioni ?"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);

    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_TRUE(f.txtLog->toPlainText().startsWith(u"2600001 - ART1"_s)) << f.txtLog->toPlainText().toStdString();
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
    EXPECT_TRUE(f.txtNomeFileIN->text().isEmpty());
    EXPECT_TRUE(prompt.inTransaction.isEmpty());

    // The list is empty now: the command asks for a file.
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione, occorre indicare l'archivio da importare!"_s);
    EXPECT_EQ(prompt.shown.last().title, u"Dati Mancanti"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
}

// A year holding a letter is no year: the run stops with the year message
// before its question, and no work order of year 02 is made.
TEST_P(FrmDispoINTest, AYearWithLettersIsRefused)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    scegliFile(f, prompt);
    for (const QString &anno : {u"2x"_s, u"x26"_s, u"2 6"_s, u"26."_s}) {
        SCOPED_TRACE(anno.toStdString());
        f.txtCampo[2]->setText(anno);
        prompt.shown.clear();
        f.cmdEsegue_Click();
        EXPECT_EQ(prompt.messages(), QStringList{u"Attenzione, occorre indicare un anno valido (01..99)!"_s});
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
        EXPECT_EQ(f.txtCampo[2]->text(), anno);
    }
}

TEST_P(FrmDispoINTest, AMalformedFileKeepsTheListAndWritesNothing)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    scegliFile(f, prompt, "00x2000");
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_TRUE(prompt.lastMessage().contains(u"riga 2"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
    EXPECT_FALSE(f.txtNomeFileIN->text().isEmpty());
}

// Every option of the form runs a customer layout now: none is left to
// answer "Formato non ancora disponibile".
TEST(FrmDispoINComando, EveryOptionRunsALayout)
{
    for (int k = 0; k < importazione::NumeroOpzioni; ++k)
        EXPECT_TRUE(importazione::formatoPerOpzione(k).has_value()) << k;
}

TEST_P(FrmDispoINTest, TheFileDialogOpensWhereTheFilesAre)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"NuvraImp"_s, m_folder->file(u"nuvra"_s)));
    // No import folder yet: the program folder.
    EXPECT_EQ(importazione::cartellaRicercaFile(0, u" "_s), programFolder());
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"import/tipo1"_s)));
    EXPECT_EQ(importazione::cartellaRicercaFile(0, QString()), m_folder->file(u"import"_s));
    EXPECT_EQ(importazione::cartellaRicercaFile(13, m_folder->file(u"import/ostrani/a.txt"_s)),
              m_folder->file(u"import/ostrani/a.txt"_s));
    EXPECT_EQ(importazione::cartellaRicercaFile(20, QString()), m_folder->file(u"nuvra"_s));
}

// The Nuvra files' folder is a key of zerirad.ini: a file that stands but
// cannot be read is no file without it, and the dialog would open in some
// other folder unsaid. Said, and no dialog; the other layouts' dialogs read
// no key and open as before.
TEST_P(FrmDispoINTest, AnUnreadableZeriradIniIsSaidBeforeTheNuvraFileDialog)
{
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni())); // stands, and cannot be read
    const struct {
        int opzione;
        bool dialogo;
    } casi[] = {{20, false}, {0, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.opzione);
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.scegliOpzione(c.opzione);
        prompt.shown.clear();
        f.cmdCercaFile_Click(); // no file queued: a dialog shown is cancelled
        bool aperto = false;
        for (const auto &s : prompt.shown)
            aperto = aperto || s.kind == u"open"_s;
        EXPECT_EQ(aperto, c.dialogo);
        EXPECT_EQ(prompt.lastMessage().contains(u"Impossibile leggere"_s), !c.dialogo)
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(f.txtNomeFileIN->text().isEmpty());
    }
}

TEST_P(FrmDispoINTest, FileChoiceCancelledOrUnreadable)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    scegliFile(f, prompt);
    const QString primo = f.txtNomeFileIN->text();
    f.cmdCercaFile_Click(); // no file queued: cancelled
    EXPECT_EQ(f.txtNomeFileIN->text(), primo);
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
    prompt.chooseFile(m_folder->file(u"manca.txt"_s));
    f.cmdCercaFile_Click();
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2); // the earlier rows stay, and the path they came from
    EXPECT_EQ(f.txtNomeFileIN->text(), primo);
    EXPECT_TRUE(prompt.lastMessage().contains(u"manca.txt"_s)) << prompt.lastMessage().toStdString();
    // A second file replaces the rows of the first, never adds to them.
    m_folder->write(u"altro.txt"_s, rigaDaCoppie({{48, "0003000"}, {104, "ART3"}}) + "\r\n");
    prompt.chooseFile(m_folder->file(u"altro.txt"_s));
    f.cmdCercaFile_Click();
    EXPECT_EQ(f.txtNomeFileIN->text(), m_folder->file(u"altro.txt"_s));
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
    EXPECT_TRUE(f.txtIN->topLevelItem(0)->text(1).contains(u"ART3"_s));
}

// A file chosen after a good load that cannot be read leaves the earlier
// rows in the list and the box naming their file: the import is of the
// rows listed, and "Yes" to the closing question deletes the file they came
// from, never the one that did not load.
TEST_P(FrmDispoINTest, TheClosingDeletesTheFileTheRowsCameFrom)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(18); // a layout that offers to delete its file, and takes an empty line
    m_folder->write(u"caricato.txt"_s, "\r\n");
    prompt.chooseFile(m_folder->file(u"caricato.txt"_s));
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
    // A folder under a file's name: it exists and does not load.
    const QString illeggibile = m_folder->file(u"illeggibile.txt"_s);
    ASSERT_TRUE(QDir().mkpath(illeggibile));
    prompt.chooseFile(illeggibile);
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
    // The box names the file of the rows again.
    EXPECT_EQ(f.txtNomeFileIN->text(), m_folder->file(u"caricato.txt"_s));
    prompt.shown.clear();
    prompt.answer(Answer::Yes); // the confirmation
    prompt.answer(Answer::Yes); // delete the file
    f.cmdEsegue_Click();
    EXPECT_TRUE(prompt.messages().contains(u"Importazione completata. Vuoi eliminare il file?"_s))
        << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_FALSE(QFile::exists(m_folder->file(u"caricato.txt"_s)));
    EXPECT_TRUE(QFileInfo(illeggibile).isDir());
    for (const QString &m : prompt.messages())
        EXPECT_FALSE(m.startsWith(u"Impossibile eliminare"_s)) << m.toStdString();
}

// "Yes" to the closing question deletes the file the imported lines came
// from, never another one the path box was typed over with: that file was
// never imported.
TEST_P(FrmDispoINTest, TheClosingDeletesTheFileTheLinesCameFrom)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(8); // Velka: asks whether to delete the file
    m_folder->write(u"velka.txt"_s, "VK24000101ORD-2024-001\r\n");
    m_folder->write(u"altro.txt"_s, "un altro file\r\n");
    prompt.chooseFile(m_folder->file(u"velka.txt"_s));
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
    f.txtNomeFileIN->setText(m_folder->file(u"altro.txt"_s));
    prompt.answer(Answer::Yes); // "Conferma importazione disposizioni ?"
    prompt.answer(Answer::Yes); // "Importazione completata. Vuoi eliminare il file?"
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Importazione completata. Vuoi eliminare il file?"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
    EXPECT_FALSE(QFile::exists(m_folder->file(u"velka.txt"_s)));
    EXPECT_TRUE(QFile::exists(m_folder->file(u"altro.txt"_s)));
    EXPECT_TRUE(f.txtNomeFileIN->text().isEmpty());
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
}

// A customer's system that sends its next file under the same name puts it
// where the imported one stood: "Yes" to the closing question deletes the
// file only while it still holds the lines imported, else it stays, said so,
// with work orders no run has imported yet.
TEST_P(FrmDispoINTest, TheClosingKeepsAFileSentAgainMeanwhile)
{
    struct Caso {
        const char *nome;
        const char *quando; // the question on screen when the file is written again ("": never)
        QByteArray nuovo;   // what it holds then
        bool eliminato;
        // Then it stands but cannot be read (a folder in its place): the
        // work orders are in, and the user is told not to import it again.
        bool illeggibile = false;
    };
    const QByteArray letto = "VK24000101ORD-2024-001\r\n";
    const Caso casi[] = {
        {"untouched", "", {}, true},
        {"rewritten alike", "Importazione completata. Vuoi eliminare il file?", letto, true},
        {"sent again before the run", "Conferma importazione disposizioni ?", "VK24000202ORD-2024-002\r\n", false},
        {"sent again while asked", "Importazione completata. Vuoi eliminare il file?",
         letto + "VK24000303ORD-2024-003\r\n", false},
        {"unreadable while asked", "Importazione completata. Vuoi eliminare il file?", {}, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(8); // Velka: asks whether to delete the file
        const QString file = m_folder->file(u"velka.txt"_s);
        m_folder->write(u"velka.txt"_s, letto);
        prompt.chooseFile(file);
        f.cmdCercaFile_Click();
        ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text != QString::fromUtf8(c.quando))
                return;
            if (c.illeggibile) {
                QFile::remove(file);
                QDir().mkpath(file);
            } else {
                m_folder->write(u"velka.txt"_s, c.nuovo);
            }
        };
        prompt.answer(Answer::Yes); // "Conferma importazione disposizioni ?"
        prompt.answer(Answer::Yes); // "Importazione completata. Vuoi eliminare il file?"
        f.cmdEsegue_Click();
        EXPECT_TRUE(prompt.messages().contains(u"Importazione completata. Vuoi eliminare il file?"_s));
        EXPECT_EQ(QFile::exists(file), !c.eliminato);
        if (c.illeggibile) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile rileggere il file "_s + file
                                                        + u": non viene eliminato"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().endsWith(u"Le disposizioni sono state importate: non importare di "
                                                      "nuovo questo file."_s))
                << prompt.lastMessage().toStdString();
            EXPECT_TRUE(QFileInfo(file).isDir());
        } else if (!c.eliminato) {
            EXPECT_EQ(prompt.lastMessage(), u"Il file "_s + file
                                                + u" è cambiato dopo essere stato letto: non viene eliminato. Le "
                                                  "righe cambiate o aggiunte nel frattempo non sono state importate."_s);
            EXPECT_EQ(m_folder->read(u"velka.txt"_s), c.nuovo);
        }
        // The lines listed were imported, whatever came after.
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
        EXPECT_TRUE(f.txtNomeFileIN->text().isEmpty());
        EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        Query(conn()).exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        QFile::remove(file);
        QDir(file).removeRecursively();
    }
}

// Lines loaded while the XML option was ticked lost the blanks at their
// ends; run by a layout that cuts fields by position, the file is read
// again as text, so every field stands where the customer put it.
TEST_P(FrmDispoINTest, LinesLoadedForTheXmlOptionAreReadAgainForAFixedLayout)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(26);
    m_folder->write(u"velka.txt"_s, "   K240001ORD-0001   \r\n");
    prompt.chooseFile(m_folder->file(u"velka.txt"_s));
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
    f.scegliOpzione(8); // Velka
    prompt.answer(Answer::Yes); // "Conferma importazione disposizioni ?"
    prompt.answer(Answer::No);  // "Importazione completata. Vuoi eliminare il file?"
    f.cmdEsegue_Click();
    ASSERT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_DISPOCLI, KQ01_ORDINE FROM KQ01_SCHEDE"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"   K240001"_s);
    EXPECT_EQ(q.value(1).text(), u"ORD-0001   "_s);
}

TEST_P(FrmDispoINTest, OriginPieceFrameFollowsTiPO1AndFtpOnly)
{
    frmDispoIN f;
    EXPECT_FALSE(f.fraNumPezOrigine->isEnabled());
    f.scegliOpzione(1);
    EXPECT_TRUE(f.fraNumPezOrigine->isEnabled());
    f.scegliOpzione(3);
    EXPECT_TRUE(f.fraNumPezOrigine->isEnabled());
    f.scegliOpzione(0);
    EXPECT_FALSE(f.fraNumPezOrigine->isEnabled());
    EXPECT_EQ(f.optTipo[0]->text(), u" TIPO1"_s);
    EXPECT_EQ(f.optTipo[26]->text(), u"TIPO36 xml"_s);
    EXPECT_TRUE(f.chkAggNuovi->isChecked());
}

TEST_P(FrmDispoINTest, VatSectionDescriptionAndSteps)
{
    globals().NumeroSezioni = 2;
    globals().Sezioni[1] = u"Nord"_s;
    globals().Sezioni[2] = u"Sud"_s;
    frmDispoIN f;
    struct Caso {
        const char *campo;
        const char *testo;
    } casi[] = {{"1", "Nord"}, {"2", "Sud"}, {"", "Sezione Iva Unica (non definita)"}, {"0", "Sezione Iva ERRATA"},
                {"-1", "Sezione Iva ERRATA"}, {"3", "Sezione Iva ERRATA"}, {"1.6", "Sud"},
                {"2.4", "Sezione Iva ERRATA"}};
    for (const Caso &c : casi) {
        f.txtSezIva->setText(QString::fromUtf8(c.campo));
        EXPECT_EQ(f.txtSezioneIvaDescr->text(), QString::fromUtf8(c.testo)) << c.campo;
    }
    f.txtSezIva->setText(u"2"_s);
    f.cmdSez(0);
    EXPECT_EQ(f.txtSezIva->text(), u"2"_s);
    f.cmdSez(1);
    f.cmdSez(1);
    EXPECT_EQ(f.txtSezIva->text(), u"1"_s);
    globals().NumeroSezioni = 0;
}

TEST_P(FrmDispoINTest, CustomerPricesAndNormLanguages)
{
    ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                    .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(100)},
                                     {u"KQ12_PREZZO"_s, Amount::fromDecimalString(u"1.5").value()},
                                     {u"KQ12_PREZZO4"_s, Amount(9)},
                                     {u"KQ12_Yard"_s, u"Y"_s}})
                    .ok);
    ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                    .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(200)},
                                     {u"KQ12_PREZZO"_s, Amount(1)},
                                     {u"KQ12_PREZZO2"_s, Amount(2)},
                                     {u"KQ12_PREZZO3"_s, Amount(3)},
                                     {u"KQ12_PSP"_s, u"SVN"_s}})
                    .ok);
    const importazione::PrezziCliente p = importazione::prezziCliente(u"100"_s, conn());
    EXPECT_EQ(NullInValuta(DbValue(p.prezzo)).toDecimalString(), u"1.5"_s); // price 4 asks nothing
    EXPECT_EQ(p.yard, u"Y"_s);
    const importazione::PrezziCliente s = importazione::prezziCliente(u"200"_s, conn());
    EXPECT_EQ(s.prezzo, u"1"_s);
    EXPECT_EQ(s.prezzo2, u"2"_s);
    EXPECT_EQ(s.prezzo3, u"3"_s);
    // Codes that name no customer's row: none stored, and one with a
    // fraction (never the customer it rounds to).
    for (const QString &codice : {u"300"_s, u"100.4"_s}) {
        const importazione::PrezziCliente nessuno = importazione::prezziCliente(codice, conn());
        EXPECT_EQ(nessuno.prezzo, u"0"_s) << codice.toStdString();
        EXPECT_TRUE(nessuno.yard.isEmpty()) << codice.toStdString();
    }

    ASSERT_TRUE(RecordWriter(u"KQ11_NORME"_s)
                    .insert(conn(), {{u"KQ11_CODICE_KQ12"_s, u"N1"_s},
                                     {u"KQ11_LING1"_s, u"1"_s},
                                     {u"KQ11_LING2"_s, u"5"_s},
                                     {u"KQ11_LING3"_s, u" "_s}})
                    .ok);
    EXPECT_EQ(importazione::lingueNorma(u" N1 "_s, conn()), (std::array<QString, 3>{u"1"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(importazione::lingueNorma(u"XX"_s, conn()), (std::array<QString, 3>{u"0"_s, u"0"_s, u"0"_s}));
    // A norm stored with the blank an importer leaves after its code, named
    // in small letters: its languages, not Italian in every field.
    ASSERT_TRUE(RecordWriter(u"KQ11_NORME"_s)
                    .insert(conn(), {{u"KQ11_CODICE_KQ12"_s, u"N2 "_s}, {u"KQ11_LING1"_s, u"2"_s}, {u"KQ11_LING3"_s, u"3"_s}})
                    .ok);
    EXPECT_EQ(importazione::lingueNorma(u"n2"_s, conn()), (std::array<QString, 3>{u"2"_s, u"0"_s, u"3"_s}));
    // Languages the norm's editor let through as other texts: the digit of a
    // language, or Italian for a text that is none (the one-letter columns
    // of the work orders take a language's digit only).
    ASSERT_TRUE(RecordWriter(u"KQ11_NORME"_s)
                    .insert(conn(), {{u"KQ11_CODICE_KQ12"_s, u"N3"_s},
                                     {u"KQ11_LING1"_s, u"02"_s},
                                     {u"KQ11_LING2"_s, u"a"_s},
                                     {u"KQ11_LING3"_s, u"1x"_s}})
                    .ok);
    EXPECT_EQ(importazione::lingueNorma(u"N3"_s, conn()), (std::array<QString, 3>{u"2"_s, u"0"_s, u"0"_s}));
}

// Leaving the customer field reads the prices again, and asks again, each
// time: also when its text did not change. The norm field likewise.
TEST_P(FrmDispoINTest, LeavingTheCustomerOrTheNormActsEachTime)
{
    ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                    .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(200)},
                                     {u"KQ12_PREZZO"_s, Amount(1)},
                                     {u"KQ12_PREZZO2"_s, Amount(2)}})
                    .ok);
    ASSERT_TRUE(RecordWriter(u"KQ11_NORME"_s).insert(conn(), {{u"KQ11_CODICE_KQ12"_s, u"N1"_s}, {u"KQ11_LING1"_s, u"2"_s}}).ok);
    ScriptedDialogs dialoghi;
    frmDispoIN f;
    f.show();
    auto lascia = [&f](int campo) {
        f.txtCampo[size_t(campo)]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        f.txtCampo[6]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    f.txtCampo[0]->setText(u"200"_s);
    dialoghi.rispondi(1); // the second price
    lascia(0);
    EXPECT_EQ(f.txtCampo[6]->text(), u"2"_s);
    // A price slot the customer left empty is offered as the 0 it counts for.
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 3), (QStringList{u"\n(1)"_s, u"\n(2)"_s, u"\n(0)"_s}));
    dialoghi.rispondi(0);
    lascia(0); // unchanged: asked again
    EXPECT_EQ(dialoghi.domande.size(), 2);
    EXPECT_EQ(f.txtCampo[6]->text(), u"1"_s);
    f.txtCampo[1]->setText(u"N1"_s);
    lascia(1);
    EXPECT_EQ(f.txtCampo[3]->text(), u"2"_s);
    f.txtCampo[3]->setText(u"9"_s);
    lascia(1);
    EXPECT_EQ(f.txtCampo[3]->text(), u"2"_s);
}

// "&Importa" pressed with its shortcut while the cursor is in the customer
// field: the field is left first, so the work orders take the price of the
// customer typed, never the one read for the customer left before.
TEST_P(FrmDispoINTest, TheImportShortcutLeavesTheCustomerFieldFirst)
{
    for (const auto &[cliente, prezzo] : {std::pair{100, 3}, std::pair{300, 7}})
        ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                        .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(cliente)}, {u"KQ12_PREZZO"_s, Amount(prezzo)}})
                        .ok);
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.show();
    f.txtCampo[2]->setText(u"26"_s);
    scegliFile(f, prompt);
    f.txtCampo[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[6]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.txtCampo[6]->text(), u"3"_s);
    f.txtCampo[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    f.txtCampo[0]->setText(u"300"_s);
    prompt.answer(Answer::Yes);
    QTest::keyClick(f.txtCampo[0], Qt::Key_I, Qt::AltModifier);
    // A shortcut presses its button as a short click, released on a timer.
    QTest::qWait(400);
    ASSERT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_PREZZO FROM KQ01_SCHEDE"_s));
    while (q.next())
        EXPECT_EQ(NullInValuta(q.value(0)), Amount(7));
}

// Enter typed in a field presses no button of the form: it neither runs the
// import, nor searches a customer, a norm or a file, nor steps the VAT
// section, nor leaves.
TEST_P(FrmDispoINTest, EnterInAFieldPressesNoButton)
{
    globals().NumeroSezioni = 2;
    ScriptedPromptService prompt;
    RicercheScriptate ricerche;
    ricerche.clienti = {100};
    ricerche.risposte = {u"N7"_s};
    frmDispoIN f;
    f.show();
    f.txtSezIva->setText(u"1"_s);
    for (QLineEdit *e : {f.txtCampo[0], f.txtCampo[1], f.txtCampo[2], f.txtCampo[3], f.txtCampo[6], f.txtSezIva,
                         f.txtNomeFileIN}) {
        e->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(e, Qt::Key_Return);
        const std::string nome = e->objectName().toStdString();
        EXPECT_TRUE(f.isVisible()) << nome;
        EXPECT_TRUE(prompt.shown.isEmpty()) << nome;
        EXPECT_TRUE(ricerche.richieste.isEmpty()) << nome;
        EXPECT_EQ(f.txtCampo[0]->text(), u"0"_s) << nome;
        EXPECT_EQ(f.txtSezIva->text(), u"1"_s) << nome;
    }
    globals().NumeroSezioni = 0;
}

// Languages of a norm that cannot be read are not Italian, and prices of a
// customer that cannot be read are not 0: the fields keep what they hold
// and the user is told, rather than importing the defaults as the norm's
// languages or the customer's price.
TEST_P(FrmDispoINTest, NormLanguagesAndCustomerPricesThatCannotBeReadAreSaid)
{
    const struct {
        const char *tabella;
        int campo;        // the field left
        const char *testo; // typed into it
        int tenuto;       // a field that keeps its text
        const char *messaggio;
    } casi[] = {
        {"KQ11_NORME", 1, "N1", 3, "Lettura delle lingue della norma non riuscita: "},
        {"KQ12_CliNorm", 0, "100", 6, "Lettura dei prezzi del cliente non riuscita: "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        const QString tabella = QString::fromLatin1(c.tabella);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO KQ_ALTRA"_s.arg(tabella)));
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.show();
        f.lblY->setText(u"Y"_s);
        f.txtCampo[size_t(c.tenuto)]->setText(u"2"_s);
        f.txtCampo[size_t(c.campo)]->setText(QString::fromLatin1(c.testo));
        f.txtCampo[size_t(c.campo)]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        f.txtCampo[c.campo == 1 ? 6 : 1]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTRA RENAME TO %1"_s.arg(tabella)));
        EXPECT_EQ(f.txtCampo[size_t(c.tenuto)]->text(), u"2"_s);
        EXPECT_EQ(f.lblY->text(), u"Y"_s);
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_TRUE(prompt.shown.back().text.startsWith(QString::fromUtf8(c.messaggio)))
            << prompt.shown.back().text.toStdString();
    }
}

// Prices and yard flag of a customer that could not be read when the field
// was left are not the previous customer's: they are read again at the
// import, and nothing is imported while they still cannot be read. A price
// typed since is the user's and stays.
TEST_P(FrmDispoINTest, CustomerPricesThatCannotBeReadAreReadAgainBeforeTheImport)
{
    ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                    .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(100)}, {u"KQ12_PREZZO"_s, Amount(4)},
                                     {u"KQ12_Yard"_s, u"Y"_s}})
                    .ok);
    const struct {
        const char *nome;
        bool leggibileAllImport;
        const char *digitato; // typed into the price field meanwhile ("": nothing)
        int disposizioni;
        const char *prezzo;   // KQ01_PREZZO of the work orders
    } casi[] = {
        {"readable again", true, "", 2, "4"},
        {"price typed meanwhile", true, "1,5", 2, "1.5"},
        {"still unreadable", false, "", 0, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.show();
        f.txtCampo[2]->setText(u"26"_s);
        f.txtCampo[6]->setText(u"2"_s); // the previous customer's price
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ_ALTRA"_s));
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[0]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        f.txtCampo[1]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.txtCampo[6]->text(), u"2"_s);
        if (c.leggibileAllImport) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTRA RENAME TO KQ12_CliNorm"_s));
        }
        if (*c.digitato)
            f.txtCampo[6]->setText(QString::fromUtf8(c.digitato));
        scegliFile(f, prompt);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f.cmdEsegue_Click();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), c.disposizioni);
        if (c.disposizioni == 0) {
            EXPECT_EQ(prompt.lastMessage(),
                      u"Lettura dei prezzi del cliente 100 non riuscita: nessuna disposizione importata"_s);
            EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTRA RENAME TO KQ12_CliNorm"_s));
        } else {
            EXPECT_EQ(f.lblY->text(), u"Y"_s);
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ01_PREZZO FROM KQ01_SCHEDE"_s));
        while (q.next())
            EXPECT_EQ(NullInValuta(q.value(0)), Amount::fromDecimalString(QString::fromUtf8(c.prezzo)).value());
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
    }
}

// The languages of a norm that could not be read when the field was left
// are not the previous norm's: they are read again at the import, and
// nothing is imported while they still cannot be read. Languages typed
// since are the user's and stay.
TEST_P(FrmDispoINTest, NormLanguagesThatCannotBeReadAreReadAgainBeforeTheImport)
{
    ASSERT_TRUE(RecordWriter(u"KQ11_NORME"_s)
                    .insert(conn(), {{u"KQ11_CODICE_KQ12"_s, u"N1"_s}, {u"KQ11_LING1"_s, u"1"_s},
                                     {u"KQ11_LING2"_s, u"2"_s}, {u"KQ11_LING3"_s, u"3"_s}})
                    .ok);
    const struct {
        const char *nome;
        bool leggibileAllImport;
        const char *digitata; // typed into the first language meanwhile ("": nothing)
        int disposizioni;
        const char *lingue;   // KQ01_LINGUA, 2 and 3 of the work orders
    } casi[] = {
        {"readable again", true, "", 2, "1/2/3"},
        {"a language typed meanwhile", true, "3", 2, "3/2/3"},
        {"still unreadable", false, "", 0, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.show();
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTRA"_s));
        f.txtCampo[1]->setText(u"N1"_s);
        f.txtCampo[1]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        f.txtCampo[6]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.txtCampo[3]->text(), u"0"_s);
        if (c.leggibileAllImport) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTRA RENAME TO KQ11_NORME"_s));
        }
        if (*c.digitata)
            f.txtCampo[3]->setText(QString::fromUtf8(c.digitata));
        scegliFile(f, prompt);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f.cmdEsegue_Click();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), c.disposizioni);
        if (c.disposizioni == 0) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(
                u"Lettura delle lingue della norma N1 non riuscita: nessuna disposizione importata"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTRA RENAME TO KQ11_NORME"_s));
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ01_LINGUA, KQ01_LINGUA2, KQ01_LINGUA3 FROM KQ01_SCHEDE"_s));
        while (q.next())
            EXPECT_EQ(NullInTesto(q.value(0)) + u'/' + NullInTesto(q.value(1)) + u'/' + NullInTesto(q.value(2)),
                      QString::fromUtf8(c.lingue));
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
    }
}

TEST_P(FrmDispoINTest, SearchesFillCustomerNameAndNorm)
{
    globals().CodiceDitta = 1;
    ASSERT_TRUE(RecordWriter(u"CG16_ANAGGEN"_s).insert(conn(), {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Rossi Tessuti"_s}}).ok);
    ASSERT_TRUE(RecordWriter(u"CG44_CLIFOR"_s)
                    .insert(conn(), {{u"CG44_CLIFOR"_s, 100}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                     {u"CG44_CODICE_CG16"_s, 7}})
                    .ok);
    ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                    .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(100)}, {u"KQ12_PREZZO"_s, Amount(4)}, {u"KQ12_Yard"_s, u"Y"_s}})
                    .ok);
    RicercheScriptate ricerche;
    frmDispoIN f;
    ricerche.clienti = {0, 100};
    f.CmdRicCli_Click(); // cancelled
    EXPECT_EQ(f.txtCampo[0]->text(), u"0"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"100"_s);
    EXPECT_EQ(f.lbldescli->text(), u"Rossi Tessuti"_s);
    EXPECT_EQ(f.txtCampo[6]->text(), u"4"_s);
    EXPECT_EQ(f.lblY->text(), u"Y"_s);
    // A code typed with leading zeros finds the same customer.
    f.txtCampo[0]->setText(u"00100"_s);
    EXPECT_EQ(f.lbldescli->text(), u"Rossi Tessuti"_s);
    // A code with a fraction is no customer's, not the one it rounds to.
    f.txtCampo[0]->setText(u"100.4"_s);
    EXPECT_TRUE(f.lbldescli->text().isEmpty());
    f.txtCampo[0]->setText(u""_s);
    EXPECT_TRUE(f.lbldescli->text().isEmpty());
    // On screen the cursor then goes on to the norm, as after a tab.
    f.show();
    f.txtCampo[6]->setText(u"0"_s);
    f.txtCampo[6]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ricerche.clienti = {100};
    f.CmdRicCli_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.txtCampo[1]->hasFocus());
    EXPECT_EQ(f.txtCampo[6]->text(), u"4"_s);

    ricerche.risposte = {u" N7 "_s};
    f.cmdNorme_Click();
    EXPECT_EQ(f.txtCampo[1]->text(), u"N7"_s);
    ASSERT_EQ(ricerche.richieste.size(), 1);
    EXPECT_EQ(ricerche.richieste[0].pCaption, u"Trova Norma"_s);
    f.cmdNorme_Click(); // cancelled: the norm stays
    EXPECT_EQ(f.txtCampo[1]->text(), u"N7"_s);
    globals().CodiceDitta = 0;
}

TEST_P(FrmDispoINTest, LoadReadsTheVatSectionAndNoAnaHidesTheName)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Fatturazione"_s, u"SezioneIva"_s, u"2"_s));
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    frmDispoIN f;
    EXPECT_EQ(f.txtSezIva->text(), u"2"_s);
    EXPECT_EQ(f.txtCampo[2]->text(), QDate::currentDate().toString(u"yy"_s));
    f.txtCampo[0]->setText(u"100"_s);
    EXPECT_TRUE(f.lbldescli->isHidden());
    EXPECT_EQ(f.lbldescli->text(), u"indicare il cliente"_s);

    // Without the registry the work orders get no customer name (not the
    // label's prompt), and the section the settings gave.
    ScriptedPromptService prompt;
    f.txtCampo[2]->setText(u"26"_s);
    scegliFile(f, prompt);
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_CODDES, KQ01_SezioneIva FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u""_s);
    EXPECT_EQ(NullInTesto(q.value(1)), u"2"_s);
}

// The workplace's VAT section that could not be read when the form opened
// is no workplace without one: it is read again at the import, unless the
// user typed a section meanwhile; while it still cannot be read nothing is
// imported.
TEST_P(FrmDispoINTest, AVatSectionThatCannotBeReadIsReadAgainBeforeTheImport)
{
    struct Caso {
        const char *nome;
        bool leggibileAllImport; // zerirad.ini reads by the time Importa is pressed
        const char *digitata;    // typed into the field meanwhile ("": nothing)
        int disposizioni;
        const char *sezione;     // KQ01_SezioneIva of the work orders
    };
    const Caso casi[] = {
        {"readable again", true, "", 2, "2"},
        {"typed meanwhile", true, "1", 2, "1"},
        {"still unreadable", false, "", 0, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pathZeriradIni());
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni())); // stands, and cannot be read
        ScriptedPromptService prompt;
        frmDispoIN f;
        EXPECT_TRUE(f.txtSezIva->text().isEmpty());
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        scegliFile(f, prompt);
        f.txtSezIva->setText(QString::fromUtf8(c.digitata));
        if (c.leggibileAllImport) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
            ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Fatturazione"_s, u"SezioneIva"_s, u"2"_s));
        }
        prompt.answer(Answer::Yes);
        f.cmdEsegue_Click();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), c.disposizioni);
        if (c.disposizioni == 0) {
            EXPECT_EQ(prompt.lastMessage(), u"Lettura della sezione IVA della postazione (zerirad.ini, [Fatturazione] "
                                             "SezioneIva) non riuscita: nessuna disposizione importata"_s);
            EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ01_SezioneIva FROM KQ01_SCHEDE"_s));
        while (q.next())
            EXPECT_EQ(NullInTesto(q.value(0)), QString::fromUtf8(c.sezione));
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        QDir(pathZeriradIni()).removeRecursively();
        QFile::remove(pathZeriradIni());
    }
}

// A customer name that could not be read is no customer without a name: it
// is read again at the import, and while it still cannot be read nothing is
// imported; once it can, the work orders get it.
TEST_P(FrmDispoINTest, ACustomerNameThatCannotBeReadIsReadAgainBeforeTheImport)
{
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (7, 'Rossi Tessuti')"_s));
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, "
                                   "CG44_CODICE_CG16) VALUES (100, 0, 0, 7)"_s));
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[2]->setText(u"26"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG44_CLIFOR RENAME TO CG44_ALTROVE"_s));
    f.txtCampo[0]->setText(u"100"_s);
    scegliFile(f, prompt);
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura del nome del cliente 100 non riuscita"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);

    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG44_ALTROVE RENAME TO CG44_CLIFOR"_s));
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_EQ(f.lbldescli->text(), u"Rossi Tessuti"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_CODDES FROM KQ01_SCHEDE"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"Rossi Tessuti"_s);
}

// Whether the name comes from the accounting registry is the shared
// settings' [Varie] NoAna: a TarnoZT.ini that stands but cannot be read is
// no file without it, and the work orders of a site without the registry
// would take the name a stale registry holds. Nothing is imported while it
// cannot be read; once it can, the work orders take what it says.
TEST_P(FrmDispoINTest, SharedSettingsThatCannotBeReadNameNoCustomer)
{
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (7, 'Rossi Tessuti')"_s));
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, "
                                   "CG44_CODICE_CG16) VALUES (100, 0, 0, 7)"_s));
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[2]->setText(u"26"_s);
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni())); // stands, and cannot be read
    f.txtCampo[0]->setText(u"100"_s);
    scegliFile(f, prompt);
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura delle impostazioni condivise (TarnoZT.ini, [Varie] NoAna) non riuscita: "
                                    "nessuna disposizione importata"_s);
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 2);

    ASSERT_TRUE(QDir(pathTarnoIni()).removeRecursively());
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_TRUE(f.lbldescli->isHidden());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_CODDES FROM KQ01_SCHEDE"_s));
    while (q.next())
        EXPECT_EQ(NullInTesto(q.value(0)), QString());
}

TEST_P(FrmDispoINTest, VantoraButtonShowsWithCustomerNormAndKey)
{
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[1]->setText(u"5"_s);
    EXPECT_TRUE(f.cmdVantora->isHidden());
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"EXP"_s, u"Vantora"_s, u"DSN=vantora"_s));
    f.txtCampo[3]->setText(u"1"_s);
    EXPECT_FALSE(f.cmdVantora->isHidden());
    f.txtCampo[0]->setText(u"0"_s); // nothing hides it again
    EXPECT_FALSE(f.cmdVantora->isHidden());

    // Without the accounting registry a change of the customer ends at the
    // hidden name; a change of another field still shows the button.
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    frmDispoIN g;
    g.txtCampo[1]->setText(u"5"_s);
    g.txtCampo[0]->setText(u"100"_s);
    EXPECT_TRUE(g.cmdVantora->isHidden());
    g.txtCampo[6]->setText(u"1"_s);
    EXPECT_FALSE(g.cmdVantora->isHidden());
}

TZ_INSTANTIATE_DB_TEST(FrmDispoINTest);

} // namespace
} // namespace tz::test
