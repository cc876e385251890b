// The import form running TIPO1/bis, Gessaro and Morlo: the article file
// found beside the chosen file, and each layout's own closing.
#include "exchange/exchangearea.h"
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

class FrmDispoINNuvra : public ExchangeDbTest {
protected:
    QString jcValore(const QString &sql)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        return q.next() ? NullInTesto(q.value(0)) : u"<nessuna riga>"_s;
    }
    void jcScegli(frmDispoIN &f, ScriptedPromptService &prompt, int opzione, const QString &nome, const QByteArray &testo)
    {
        m_folder->write(nome, testo);
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[2]->setText(u"26"_s);
        f.scegliOpzione(opzione);
        prompt.chooseFile(m_folder->file(nome));
        f.cmdCercaFile_Click();
    }
};

TEST_P(FrmDispoINNuvra, Tipo1BisTakesTheArticleFileBesideTheOrders)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    m_folder->write(u"pelvanto.ini"_s, "[COMPOSIZIONI]\r\nCO=COTONE\r\n[LAVAGGI]\r\n[MARCHI]\r\n");
    // The second article named in small letters in the article file and
    // in capitals by its work order: the same article.
    m_folder->write(u"Artifini.Seq"_s, rigaDaCoppie({{1, "A1"}, {6, "CAMICIA"}, {16, "CO"}, {18, "100"}}) + "\r"
                                           + rigaDaCoppie({{1, "b2"}, {6, "GONNA"}, {16, "CO"}, {18, " 60"}}) + "\r");
    jcScegli(f, prompt, 2, u"ord1.txt"_s,
             rigaDaCoppie({{1, "ORD001"}, {7, "A1"}, {24, "0001000"}}) + "\r\n"
                 + rigaDaCoppie({{1, "ORD002"}, {7, "B2"}, {24, "0001000"}}) + "\r\n");
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(jcValore(u"SELECT KQ01_COMPOSIZ FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s),
              u"100% COTONE"_s);
    EXPECT_EQ(jcValore(u"SELECT KQ01_COMPOSIZ FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s),
              u"60% COTONE"_s);
    EXPECT_EQ(jcValore(u"SELECT KQ13_COMPOS FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s), u"100% COTONE"_s);
    EXPECT_TRUE(f.txtLog->toPlainText().startsWith(u"2600001 -  10 mt"_s)) << f.txtLog->toPlainText().toStdString();
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
}

// Without an article file the work orders are still imported, their
// article texts empty, and no message of its own is shown.
TEST_P(FrmDispoINNuvra, Tipo1BisWithoutArticleFileStillImportsTheWorkOrders)
{
    ScriptedPromptService prompt;
    frmDispoIN f;
    m_folder->write(u"pelvanto.ini"_s, "[COMPOSIZIONI]\r\n");
    jcScegli(f, prompt, 2, u"ord2.txt"_s, rigaDaCoppie({{1, "ORD001"}, {7, "A1"}, {24, "0001000"}}) + "\r\n");
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Conferma importazione disposizioni ?"_s);
    EXPECT_EQ(jcValore(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COMPOSIZ = '' AND KQ01_RD1 = ''"_s), u"1"_s);
    EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
}

// Gessaro asks whether to delete the file, under the hourglass it shows
// from the start of the run; Morlo only says it is done, with the normal
// pointer, and leaves the file.
TEST_P(FrmDispoINNuvra, ClosingOfEachLayout)
{
    struct Caso {
        int opzione;
        QByteArray riga;
        Answer risposta;
        QString ultimo;
        bool fileResta;
        bool clessidra; // the hourglass while the closing is shown
    };
    const QByteArray morlo = "CO\tORD1" + QByteArray(27, '\t');
    const Caso casi[] = {
        {18, rigaDaCoppie({{3, "ART1"}, {58, "0001000"}}), Answer::Yes,
         u"Importazione completata. Vuoi eliminare il file?"_s, false, true},
        {18, rigaDaCoppie({{3, "ART1"}, {58, "0001000"}}), Answer::No,
         u"Importazione completata. Vuoi eliminare il file?"_s, true, true},
        {23, morlo, Answer::Yes, u"Importazione completata"_s, true, false},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(n);
        ScriptedPromptService prompt;
        frmDispoIN f;
        const QString nome = u"chiusura%1.txt"_s.arg(++n);
        jcScegli(f, prompt, c.opzione, nome, c.riga + "\r\n");
        prompt.answer(Answer::Yes);
        prompt.answer(c.risposta);
        QList<bool> clessidre;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            clessidre << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        };
        f.cmdEsegue_Click();
        EXPECT_EQ(prompt.lastMessage(), c.ultimo);
        // The confirmation comes first, with the normal pointer; it is back after the closing.
        EXPECT_EQ(clessidre, (QList<bool>{false, c.clessidra}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QFile::exists(m_folder->file(nome)), c.fileResta);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
    }
    EXPECT_EQ(jcValore(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), u"3"_s);
}

TZ_INSTANTIATE_DB_TEST(FrmDispoINNuvra);

} // namespace
} // namespace tz::test
