// The Cimaroli, Sirtoni, Plumeri, Velka, Obelia and Barocchi layouts as the
// import form runs them: the option ticked reaches its layout, and each ends
// as its customer's layout does (the closing question and the file's
// deletion, or nothing; the hourglass kept through the question or not).
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/frmdispoin.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class FormatiPlumeriForm : public ExchangeDbTest {};

TEST_P(FormatiPlumeriForm, EachOptionRunsItsLayoutAndEndsAsItsCustomerWants)
{
    const QString domanda = u"Importazione completata. Vuoi eliminare il file?"_s;
    struct Caso {
        int opzione;
        Coppie riga;           // one record of the layout
        int pezze;             // origin pieces it gives
        const char *log;       // the start of the log
        bool chiede;           // the closing question is asked
        Answer risposta;       // the answer to it
        bool fileResta;
        bool clessidra;        // the hourglass while the closing question is shown
    };
    const Coppie velka = {{1, "VK24000101"}, {11, "ORD-2024-001"}, {23, "0000001"}, {30, "PANNO LANA 280 "},
                          {45, "BLU01"}, {51, "P001"}, {59, "01250"}, {64, "B00042"}, {70, "240229"},
                          {76, "TESSITURA ALPINA SPA"}};
    const Coppie obelia = {{1, "TESSITURA OBELIA SRL"}, {41, "DDT0000123"}, {51, "RIGA000001"}, {61, "15032024"},
                           {69, "PZ00000001"}, {79, "ART-OBELIA-001"}, {179, "140150"}, {185, "01200125"},
                           {245, "012345"}};
    const Coppie barocchi = {{1, "ART0001"}, {8, "DIS001"}, {14, "BLU01"}, {19, "PZ0001"}, {29, "000012345"},
                             {93, "TESSITURA BAROCCHI SPA"}, {123, "DDT0000077"}, {133, "290224"}};
    const Caso casi[] = {
        {11, {{5, "BL00000001"}, {15, "2026-03-15"}, {29, "PZ0000001"}, {42, "ART-CIM"}, {132, "0000010"}},
         1, "2600001 - ART-CIM -  10 mt", true, Answer::Yes, false, true},
        {11, {{5, "BL00000001"}, {15, "2026-03-15"}, {29, "PZ0000001"}, {42, "ART-CIM"}, {132, "0000010"}},
         1, "2600001 - ART-CIM -  10 mt", true, Answer::No, true, true},
        {25, {{1, "PZ00000001"}, {11, "SIRT2026"}, {37, "15032026"}, {45, "SATIN90-ABC"}},
         1, "2600001 - SATIN90-ABC\n", true, Answer::Yes, false, true},
        {25, {{1, "PZ00000001"}, {11, "SIRT2026"}, {37, "15032026"}, {45, "SATIN90-ABC"}},
         1, "2600001 - SATIN90-ABC\n", true, Answer::No, true, true},
        {4, {{1, "AORD123001"}, {15, "DSP0000042"}, {25, "00001000"}, {104, "DESCRIZIONE"}},
         0, "2600001 - DESCRIZIONE 10 mt", false, Answer::Yes, true, false},
        {8, velka, 1, "2600001 - VK24000101 -  12.5 mt", true, Answer::No, true, true},
        {12, obelia, 1, "2600001 - ART-OBELIA-001 -  123.45 mt", true, Answer::No, true, true},
        {3, barocchi, 1, "2600001 - PZ0001 - ART0001 123.45 mt", false, Answer::Yes, true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(::testing::Message() << "opzione " << c.opzione << " risposta " << int(c.risposta));
        for (const char *t : {"KQ01_SCHEDE", "KQ21_PEZZEORIGINE"}) {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
            ASSERT_TRUE(tx.commit());
        }
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(c.opzione);
        const QString file = m_folder->file(u"ordini.txt"_s);
        m_folder->write(u"ordini.txt"_s, rigaDaCoppie(c.riga) + "\r\n");
        prompt.chooseFile(file);
        f.cmdCercaFile_Click();
        ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);

        prompt.answer(Answer::Yes);   // the confirmation
        prompt.answer(c.risposta);    // the closing question, when asked
        QList<bool> clessidre;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            clessidre << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        };
        f.cmdEsegue_Click();
        // The confirmation comes with the normal pointer; the pointer is back after the closing.
        EXPECT_EQ(clessidre, (c.chiede ? QList<bool>{false, c.clessidra} : QList<bool>{false}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
        EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), c.pezze);
        EXPECT_TRUE(f.txtLog->toPlainText().startsWith(QString::fromUtf8(c.log)))
            << f.txtLog->toPlainText().toStdString();
        EXPECT_EQ(prompt.messages().contains(domanda), c.chiede);
        EXPECT_EQ(QFile::exists(file), c.fileResta);
        EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
        EXPECT_TRUE(f.txtNomeFileIN->text().isEmpty());
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        QFile::remove(file);
    }
}

// A file that gives no work order under the option ticked (another
// layout's file, every line passed over) is said so whatever the layout's
// closing: ended in silence, or with "completata" alone, it would pass for
// imported while its work orders are in no run. Nothing is written; the
// file stays where it is.
TEST_P(FormatiPlumeriForm, AFileThatGivesNoWorkOrderIsSaidSoWhateverTheClosing)
{
    struct Caso {
        int opzione;
        const char *riga;       // the file's one line
        const char *tracciato;  // as the message names it
        const char *prima;      // what the message starts with (the layout's closing)
    };
    const Caso casi[] = {
        {16, "XCORTA", "TIPO22", "Il file"},            // 30 characters or fewer: passed over
        {4, "X ORDINE NON DI QUESTO TRACCIATO", "TIPO3", "Il file"},  // no "A", "O" or "N" line
        {3, "        ", "TIPO2", "Il file"},            // a line of blanks
        {14, "abc", "TIPO15", "Importazione completata. Il file"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tracciato);
        ScriptedPromptService prompt;
        frmDispoIN f;
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(c.opzione);
        const QString file = m_folder->file(u"ordini.txt"_s);
        m_folder->write(u"ordini.txt"_s, QByteArray(c.riga) + "\r\n");
        prompt.chooseFile(file);
        f.cmdCercaFile_Click();
        ASSERT_EQ(f.txtIN->topLevelItemCount(), 1);
        prompt.answer(Answer::Yes); // the confirmation
        f.cmdEsegue_Click();
        ASSERT_EQ(prompt.messages().size(), 2) << prompt.messages().join(u'|').toStdString();
        const QString detto = prompt.lastMessage();
        EXPECT_TRUE(detto.startsWith(QString::fromUtf8(c.prima))) << detto.toStdString();
        EXPECT_TRUE(detto.contains(u"ordini.txt non ha dato alcuna disposizione con il tracciato "_s
                                   + QString::fromLatin1(c.tracciato)))
            << detto.toStdString();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        QFile::remove(file);
    }
}

TZ_INSTANTIATE_DB_TEST(FormatiPlumeriForm);

} // namespace
} // namespace tz::test
