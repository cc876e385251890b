// What the Gastrelo, Kalvio, Nurva and Talima layouts do besides the rows
// their fixture cases check: the closing each option ends with, Talima's
// completion shown only once its work orders are committed, and the copy
// of a Nurva file left in the program folder after the commit only.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/formati_talima.h"
#include "exchange/import/frmdispoin.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(FormatiTalima, CopyOfANurvaFileIsNamedByDateAndTime)
{
    EXPECT_EQ(importazione::nomeCopiaNurva(QDateTime(QDate(2026, 3, 15), QTime(14, 30, 5))),
              u"OWZ_20260315143005.txt"_s);
    EXPECT_EQ(importazione::nomeCopiaNurva(QDateTime(QDate(2027, 1, 2), QTime(0, 0, 0))),
              u"OWZ_20270102000000.txt"_s);
}

// Each option's closing: the question that may delete the file, a plain
// message, or nothing; "No" keeps the file.
TEST(FormatiTalima, EachOptionEndsWithItsClosing)
{
    struct Caso {
        const char *chiave;
        int opzione;
        const char *messaggio; // "" : nothing is shown
        Buttons pulsanti;
    };
    const Caso casi[] = {
        {"talima", 6, "Importazione completata", Buttons::Ok},
        {"kalvio", 7, "Importazione completata. Vuoi eliminare il file?", Buttons::YesNo},
        {"gastrelo", 19, "Importazione completata. Vuoi eliminare il file?", Buttons::YesNo},
        {"nurva", 21, "Importazione completata. Vuoi eliminare il file?", Buttons::YesNo},
        {"talima_vecchio", -1, "", Buttons::Ok},
    };
    ScratchFolder cartella;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        // The option's profile where there is an option: the form runs that one.
        const auto formato = c.opzione >= 0 ? importazione::formatoPerOpzione(c.opzione)
                                            : importazione::formatoPerNome(QString::fromUtf8(c.chiave));
        ASSERT_TRUE(formato.has_value());
        cartella.write(u"ordini.txt"_s, "x\r\n");
        ScriptedPromptService prompt;
        prompt.answer(Answer::No);
        importazione::concludiImportazione(*formato, cartella.file(u"ordini.txt"_s));
        if (*c.messaggio == 0) {
            EXPECT_TRUE(prompt.shown.isEmpty());
        } else {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, QString::fromUtf8(c.messaggio));
            EXPECT_EQ(prompt.shown[0].buttons, c.pulsanti);
        }
        EXPECT_TRUE(QFile::exists(cartella.file(u"ordini.txt"_s)));
    }
}

class ImportTalimaNurva : public ExchangeDbTest {
protected:
    QStringList copie() const
    {
        return QDir(programFolder()).entryList({u"OWZ_*.txt"_s}, QDir::Files, QDir::Name);
    }
    importazione::EsitoImportazione importaNurva(const QString &file)
    {
        const auto righe = records::caricaFile(file, records::ProfiloCaricamento::Testo);
        EXPECT_TRUE(righe.has_value());
        importazione::DatiModulo d;
        d.cliente = u"100"_s;
        d.anno = 26;
        d.file = file;
        return importazione::importa(*importazione::formatoPerNome(u"nurva"_s), d, *righe, conn());
    }
};

QByteArray jbRigaNurva(const QByteArray &carico)
{
    return rigaDaCoppie({{1, "15/03/26"}, {9, "0000004567"}, {19, "NV0118"}, {28, "ART00042"}, {188, carico}});
}

TEST_P(ImportTalimaNurva, ACommittedNurvaFileIsCopiedIntoTheProgramFolder)
{
    QDir().mkpath(m_folder->file(u"arrivi"_s));
    const QByteArray contenuto = jbRigaNurva("0000000100") + "\r\n" + jbRigaNurva("0000000200") + "\r\n";
    m_folder->write(u"arrivi/nurva.txt"_s, contenuto);
    const QString file = m_folder->file(u"arrivi/nurva.txt"_s);

    // Twice, within the same second most likely: two copies, none overwritten.
    for (int volta = 1; volta <= 2; ++volta) {
        const importazione::EsitoImportazione e = importaNurva(file);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.numeri.size(), 2);
        EXPECT_FALSE(e.log.contains(u"Copia"_s)) << e.log.toStdString();
        ASSERT_EQ(copie().size(), volta);
    }
    for (const QString &c : copie()) {
        EXPECT_TRUE(QRegularExpression(u"^OWZ_\\d{14}(_\\d+)?\\.txt$"_s).match(c).hasMatch()) << c.toStdString();
        EXPECT_EQ(m_folder->read(c), contenuto);
    }
    EXPECT_TRUE(QFile::exists(file)); // a copy: the file itself stays until the closing question
}

// The copy stands for the lines imported: a file the customer sent again
// under the same name after it was read holds other work orders, and is
// not copied as this run's; it stays, with the reason in the log.
TEST_P(ImportTalimaNurva, ANurvaFileSentAgainAfterItsReadingIsNotCopied)
{
    const QString file = m_folder->file(u"nurva.txt"_s);
    m_folder->write(u"nurva.txt"_s, jbRigaNurva("0000000100") + "\r\n");
    const auto righe = records::caricaFile(file, records::ProfiloCaricamento::Testo);
    ASSERT_TRUE(righe.has_value());
    m_folder->write(u"nurva.txt"_s, jbRigaNurva("0000000300") + "\r\n" + jbRigaNurva("0000000400") + "\r\n");
    importazione::DatiModulo d;
    d.cliente = u"100"_s;
    d.anno = 26;
    d.file = file;
    const importazione::EsitoImportazione e =
        importazione::importa(*importazione::formatoPerNome(u"nurva"_s), d, *righe, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri.size(), 1);
    EXPECT_TRUE(copie().isEmpty());
    EXPECT_TRUE(e.log.contains(u"Copia del file non riuscita: "_s + file + u": il file è cambiato dopo essere stato letto"_s))
        << e.log.toStdString();
    EXPECT_FALSE(e.fileDaTenere.isEmpty());
}

// A file gone by the commit leaves nothing to copy; one whose folder is
// out of reach by then (a share not there now) may still stand there: the
// copy is said failed, and the file is not offered for deletion.
TEST_P(ImportTalimaNurva, ANurvaFileOutOfReachAtTheCommitIsSaidNotCopied)
{
    const struct {
        const char *nome;
        bool cartellaTolta; // the folder goes, not only the file
        bool detto;
    } casi[] = {
        {"file gone, folder there", false, false},
        {"folder out of reach", true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = u"arrivi_"_s + QString::number(c.cartellaTolta);
        QDir().mkpath(m_folder->file(cartella));
        m_folder->write(cartella + u"/nurva.txt"_s, jbRigaNurva("0000000100") + "\r\n");
        const QString file = m_folder->file(cartella + u"/nurva.txt"_s);
        const auto righe = records::caricaFile(file, records::ProfiloCaricamento::Testo);
        ASSERT_TRUE(righe.has_value());
        if (c.cartellaTolta)
            ASSERT_TRUE(QDir(m_folder->file(cartella)).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(file));
        importazione::DatiModulo d;
        d.cliente = u"100"_s;
        d.anno = 26;
        d.file = file;
        const importazione::EsitoImportazione e =
            importazione::importa(*importazione::formatoPerNome(u"nurva"_s), d, *righe, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_TRUE(copie().isEmpty());
        EXPECT_EQ(e.log.contains(u"Copia del file non riuscita: "_s + file), c.detto) << e.log.toStdString();
        EXPECT_EQ(!e.fileDaTenere.isEmpty(), c.detto);
    }
}

TEST_P(ImportTalimaNurva, ANurvaFileThatDoesNotReadIsNotCopied)
{
    m_folder->write(u"nurva.txt"_s, jbRigaNurva("0000000100") + "\r\n" + jbRigaNurva("00000001X0") + "\r\n");
    const importazione::EsitoImportazione e = importaNurva(m_folder->file(u"nurva.txt"_s));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"riga 2, posizioni 188-197 (carico)"_s)) << e.errore.toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_TRUE(copie().isEmpty());
}

// A program folder that stands, with no settings in it, where no file can
// be made (a file system that holds none): the copy fails there, while the
// workplace's settings read as missing, not as a file that cannot be read.
QString jbCartellaSenzaScrittura()
{
    return u"/proc"_s;
}

// A copy that cannot be written is said in the log; the committed work
// orders stay.
TEST_P(ImportTalimaNurva, ANurvaCopyThatFailsLeavesTheWorkOrders)
{
    m_folder->write(u"nurva.txt"_s, jbRigaNurva("0000000100") + "\r\n");
    setProgramFolder(jbCartellaSenzaScrittura());
    const importazione::EsitoImportazione e = importaNurva(m_folder->file(u"nurva.txt"_s));
    setProgramFolder(m_folder->path());
    EXPECT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.log.contains(u"Copia del file non riuscita"_s)) << e.log.toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
}

// Through the form: the Nurva file is offered for deletion only once its
// copy stands in the program folder; a copy that failed keeps the file,
// the only one left of the customer's work orders, and says why.
TEST_P(ImportTalimaNurva, ANurvaFileWhoseCopyFailedIsNotOfferedForDeletion)
{
    const struct {
        const char *nome;
        bool copiaScritta;
        const char16_t *messaggio; // how the last message begins
        bool fileRestato;
    } casi[] = {
        {"copied, deletion answered Yes", true, u"Importazione completata. Vuoi eliminare il file?", false},
        {"copy failed", false, u"Importazione completata. Copia del file non riuscita", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        const QString nome = u"nurva_"_s + QString::number(c.copiaScritta) + u".txt"_s;
        m_folder->write(nome, jbRigaNurva("0000000100") + "\r\n");
        frmDispoIN f;
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(21);
        prompt.chooseFile(m_folder->file(nome));
        f.cmdCercaFile_Click();
        ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
        if (!c.copiaScritta)
            setProgramFolder(jbCartellaSenzaScrittura());
        prompt.answer(Answer::Yes); // the confirmation
        prompt.answer(Answer::Yes); // the deletion, when it is offered
        f.cmdEsegue_Click();
        setProgramFolder(m_folder->path());
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromUtf16(c.messaggio))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(QFile::exists(m_folder->file(nome)), c.fileRestato);
        EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
    }
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
}

// Through the form: a file that gives no work order under the option
// ticked (another customer's layout, most likely) is said so and kept,
// never offered for deletion as imported: "Yes" would lose the customer's
// only copy of work orders no run has imported.
TEST_P(ImportTalimaNurva, AFileThatGivesNoWorkOrderIsNotOfferedForDeletion)
{
    const struct {
        const char *nome;
        QByteArray contenuto;
        int dispo;
        const char16_t *messaggio; // how the last message begins
        bool fileRestato;
    } casi[] = {
        {"Gastrelo records", rigaDaCoppie({{1, "D"}, {2, "RIF"}, {143, "000000100"}}) + "\r\n", 1,
         u"Importazione completata. Vuoi eliminare il file?", false},
        {"another layout's lines", "KV1  12345 DDT0000881 SATIN\r\nKV1  12346 DDT0000881 SATIN\r\n", 0,
         u"Importazione completata. Il file gastrelo_0.txt non ha dato alcuna disposizione", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        const QString nome = u"gastrelo_"_s + QString::number(c.dispo) + u".txt"_s;
        m_folder->write(nome, c.contenuto);
        frmDispoIN f;
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(19);
        prompt.chooseFile(m_folder->file(nome));
        f.cmdCercaFile_Click();
        ASSERT_GT(f.txtIN->topLevelItemCount(), 0);
        const int prima = conta(u"KQ01_SCHEDE"_s);
        prompt.answer(Answer::Yes); // the confirmation
        prompt.answer(Answer::Yes); // the deletion, when it is offered
        f.cmdEsegue_Click();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s) - prima, c.dispo);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromUtf16(c.messaggio))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(QFile::exists(m_folder->file(nome)), c.fileRestato);
    }
}

// Through the form: Talima's "Importazione completata" comes only once its
// work orders are in the table, and the file stays where it is.
TEST_P(ImportTalimaNurva, TalimaSaysCompletedOnlyAfterTheCommit)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"100"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(6);
    const QByteArray riga = rigaDaCoppie({{34, "AB1234"}, {166, "0012345"}, {216, "15/03/2026"}});
    m_folder->write(u"talima.txt"_s, riga + "\r\n" + riga + "\r\n");
    prompt.chooseFile(m_folder->file(u"talima.txt"_s));
    f.cmdCercaFile_Click();
    ASSERT_EQ(f.txtIN->topLevelItemCount(), 2);

    int righeAlMessaggio = -1;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text == u"Importazione completata"_s)
            righeAlMessaggio = conta(u"KQ01_SCHEDE"_s);
    };
    prompt.answer(Answer::Yes); // the confirmation
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Importazione completata"_s);
    EXPECT_EQ(righeAlMessaggio, 2);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    EXPECT_TRUE(QFile::exists(m_folder->file(u"talima.txt"_s)));
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
}

TZ_INSTANTIATE_DB_TEST(ImportTalimaNurva);

} // namespace
} // namespace tz::test
