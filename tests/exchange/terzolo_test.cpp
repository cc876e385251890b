// Terzolo's work orders: an origin piece the database refuses undoes the
// whole file, and the import form's option runs the layout and offers the
// file's deletion only after a committed run. (The layout's fields, groups
// and bad lines are the fixture cases under tests/fixtures/import/terzolo.)
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/frmdispoin.h"
#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

QList<records::RigaCaricata> terzoloRighe(const QList<QByteArray> &linee)
{
    QList<records::RigaCaricata> r;
    for (const QByteArray &l : linee)
        r.append({int(r.size()) + 1, l});
    return r;
}

QByteArray terzoloRecord(const QByteArray &chiave, const QByteArray &metri, const QByteArray &pezza)
{
    return rigaDaCoppie({{1, chiave}, {23, metri}, {153, "ART"}, {510, pezza}});
}

DatiModulo terzoloDati(const QString &file)
{
    DatiModulo d;
    d.cliente = u"4120"_s;
    d.norma = u"STD"_s;
    d.anno = 26;
    d.lingue[0] = d.lingue[1] = d.lingue[2] = u"0"_s;
    d.prezzo = u"0,5"_s;
    d.sezioneIva = u"1"_s;
    d.file = file;
    return d;
}

class TerzoloImport : public ExchangeDbTest {
protected:
    bool esegui(const QString &sql)
    {
        Transaction tx(conn());
        tx.exec(sql);
        return tx.commit();
    }
};

// The second work order's piece repeats a piece number the database holds
// unique: the first work order and its piece, already written in the run,
// go too, and no number is used up.
TEST_P(TerzoloImport, ARefusedOriginPieceUndoesTheWholeFile)
{
    const std::optional<FormatoImportazione> f = formatoPerOpzione(9);
    ASSERT_TRUE(f.has_value());
    ASSERT_TRUE(esegui(u"CREATE UNIQUE INDEX KQ21_PROVA_UNICA ON KQ21_PEZZEORIGINE (KQ21_NUMPEZCLI_KQ02)"_s));
    const auto righe = terzoloRighe({terzoloRecord("ORD00001LOTTO000001A", "0000010000", "P000001"),
                                     terzoloRecord("ORD00002LOTTO000001A", "0000020000", "P000001")});
    const EsitoImportazione e = importa(*f, terzoloDati(u"ordini.txt"_s), righe, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"riga 2"_s)) << e.errore.toStdString();
    EXPECT_TRUE(e.errore.startsWith(u"Attenzione, errore nella generazione della pezza di origine, fate verificare "
                                    "il file da importare!\n"_s))
        << e.errore.toStdString();
    EXPECT_EQ(e.formaErrore, FormaErrore::PezzaOrigine);
    EXPECT_TRUE(e.log.isEmpty());
    EXPECT_TRUE(e.numeri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);

    ASSERT_TRUE(esegui(u"DROP INDEX KQ21_PROVA_UNICA"_s));
    const EsitoImportazione again = importa(*f, terzoloDati(u"ordini.txt"_s), righe, conn());
    ASSERT_TRUE(again.ok) << again.errore.toStdString();
    EXPECT_EQ(again.numeri, (QStringList{u"2600001"_s, u"2600002"_s}));
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 2);
}

// Option "TIPO9" of the import form runs the layout on the chosen file;
// after the commit the user is asked whether to delete the file, and it
// goes only on "Yes". Nothing is asked while the run's transaction is open.
TEST_P(TerzoloImport, TheFormsOptionRunsItAndOffersTheFileForDeletion)
{
    const QByteArray contenuto = terzoloRecord("ORD00001LOTTO000001A", "0000012345", "P000001") + "\r\n"
                                 + terzoloRecord("ORD00001LOTTO000001A", "0000010010", "P000002") + "\r\n"
                                 + "*\r\n";
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"4120"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.scegliOpzione(9);
    EXPECT_EQ(f.optTipo[9]->text(), u"TIPO9"_s);
    const QString file = m_folder->file(u"terzolo.txt"_s);
    int attese = 0;
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::Yes ? "Yes" : "No");
        m_folder->write(u"terzolo.txt"_s, contenuto);
        prompt.chooseFile(file);
        f.cmdCercaFile_Click();
        ASSERT_EQ(f.txtIN->topLevelItemCount(), 3);
        prompt.answer(Answer::Yes);  // "Conferma importazione disposizioni ?"
        prompt.answer(risposta);     // the closing question
        f.cmdEsegue_Click();
        attese += 1;
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), attese);
        EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 2 * attese);
        EXPECT_EQ(prompt.lastMessage(), u"Importazione completata. Vuoi eliminare il file?"_s);
        EXPECT_EQ(QFile::exists(file), risposta == Answer::No);
        EXPECT_EQ(f.txtIN->topLevelItemCount(), 0);
    }
    EXPECT_EQ(f.txtLog->toPlainText(), u"2600002 - ART -  223.55 mt\n"_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(TerzoloImport);

} // namespace
} // namespace tz::test
