// Velka, Barocchi and Obelia beyond their fixture cases: the form's option
// runs each, the closing keeps or offers to delete the file as the customer's
// layout wants, and a profile run twice logs each run's own pieces.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/formati_velka.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"

#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "exchange/coppie.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

struct JgOpzione {
    const char *chiave;
    int opzione;
    const char *nome;        // the option's caption, the layout's name in messages
    bool domandaElimina;     // asks whether to delete the file at the end
};

class OpzioniVelka : public testing::TestWithParam<JgOpzione> {};

TEST_P(OpzioniVelka, TheOptionRunsTheLayoutAndItsClosing)
{
    const JgOpzione &c = GetParam();
    const std::optional<FormatoImportazione> perOpzione = formatoPerOpzione(c.opzione);
    ASSERT_TRUE(perOpzione.has_value());
    EXPECT_EQ(perOpzione->nome, QString::fromLatin1(c.nome));
    EXPECT_EQ(didascaliaOpzione(c.opzione), QString::fromLatin1(c.nome));
    const std::optional<FormatoImportazione> perChiave = formatoPerNome(QString::fromLatin1(c.chiave));
    ASSERT_TRUE(perChiave.has_value());
    EXPECT_EQ(perChiave->nome, perOpzione->nome);

    // "Yes" queued: only a layout that asks deletes the file.
    ScratchFolder cartella;
    cartella.write(u"ordini.txt"_s, "x\r\n");
    const QString file = cartella.file(u"ordini.txt"_s);
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    concludiImportazione(*perOpzione, file);
    EXPECT_EQ(QFile::exists(file), !c.domandaElimina);
    EXPECT_EQ(prompt.messages(), c.domandaElimina ? QStringList{u"Importazione completata. Vuoi eliminare il file?"_s}
                                                  : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Layouts, OpzioniVelka,
                         testing::Values(JgOpzione{"velka", 8, "TIPO6", true},
                                         JgOpzione{"barocchi", 3, "TIPO2", false},
                                         JgOpzione{"obelia", 12, "TIPO12", true}),
                         [](const testing::TestParamInfo<JgOpzione> &i) { return std::string(i.param.chiave); });

class FormatiVelka : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
    }
};

// The per-piece log lines wait between the reading and the writing of a
// run: a second run of the same profile logs its own pieces with its own
// numbers, nothing left over from the first.
TEST_P(FormatiVelka, BarocchiRunTwiceLogsEachRunsPieces)
{
    auto riga = [](const QByteArray &colore, const QByteArray &pezza, const QByteArray &metri) {
        return rigaDaCoppie({{1, "ART0001"}, {14, colore}, {19, pezza}, {29, metri}, {93, "FORN"}});
    };
    QList<records::RigaCaricata> righe;
    for (const QByteArray &l : {riga("BLU01", "P1", "000000100"), riga("BLU01", "P2", "000000200"),
                                riga("ROS02", "P3", "000000300")})
        righe.append({int(righe.size()) + 1, l});
    DatiModulo d;
    d.cliente = u"200"_s;
    d.anno = 26;
    const FormatoImportazione f = formatoBarocchi();
    const EsitoImportazione primo = importa(f, d, righe, conn());
    ASSERT_TRUE(primo.ok) << primo.errore.toStdString();
    EXPECT_EQ(primo.log, u"2600001 - P1 - ART0001 1 mt\r\n2600001 - P2 - ART0001 2 mt\r\n"
                         "2600002 - P3 - ART0001 3 mt\r\n"_s);

    // Line 1 opens a work order again, now without a second piece.
    righe.removeAt(1);
    righe[1].numero = 2;
    const EsitoImportazione secondo = importa(f, d, righe, conn());
    ASSERT_TRUE(secondo.ok) << secondo.errore.toStdString();
    EXPECT_EQ(secondo.log, u"2600003 - P1 - ART0001 1 mt\r\n2600004 - P3 - ART0001 3 mt\r\n"_s);
}

TZ_INSTANTIATE_DB_TEST(FormatiVelka);

} // namespace
} // namespace tz::test
