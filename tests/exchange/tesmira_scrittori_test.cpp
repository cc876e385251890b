// The rules of the Tesmira, Pelvanto and Moravel writers that their golden
// files cannot show: the order reference and the predominant defect over
// their edge cases, Pelvanto's stamped name and folder, Moravel's save
// dialog.
#include "exchange/exchangearea.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"
#include "exchange/export/scrittori_tesmira.h"
#include "exchange/export/scrittori_csvddt.h"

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

TEST(TesmiraRiferimento, OrderReferenceFromTheCustomerOrder)
{
    const struct {
        const char *ordine;
        std::optional<QString> atteso;
    } casi[] = {
        {"24123/12", u"2400123012"_s},
        {"24123\\5", u"2400123005"_s},
        {"24 12 /3", u"2400012003"_s},
        // No separator: the number runs to the end, the last part is 0.
        {"24123", u"2400123000"_s},
        {"AB7/", u"AB00007000"_s},
        {"2", std::nullopt},
        {"", std::nullopt},
        {"/123", std::nullopt},
        {"2/123", std::nullopt},
        {"24abc/1", std::nullopt},
        {"24123/1x", std::nullopt},
        {"24123456/1", std::nullopt}, // six digits for five
        {"24123/1234", std::nullopt}, // four digits for three
    };
    for (const auto &c : casi)
        EXPECT_EQ(riferimentoOrdineTesmira(QString::fromUtf8(c.ordine)), c.atteso) << c.ordine;
}

TEST(ScrittoriPelvanto, PredominantDefect)
{
    const struct {
        const char *pannello, *codice, *atteso;
    } casi[] = {
        {"", "05", "05"}, {"", "5", "05"},   {"", "12", "12"}, {"", "105", "10"},
        {"", "0", "  "},  {"", "00", "  "},  {"", "AB", "  "}, {"", "", "  "},
        {"7", "12", "07"}, {"ABC", "", "BC"}, {" 0 ", "12", "  "},
    };
    for (const auto &c : casi)
        EXPECT_EQ(difettoPredominantePelvanto(QString::fromUtf8(c.pannello), QString::fromUtf8(c.codice)),
                  QString::fromUtf8(c.atteso))
            << c.pannello << "/" << c.codice;
}

void xhRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

class ScrittoriTesmira : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&xhRegistraAree);
        uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
        for (const char *sql : {
                 "INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_N_BOLLA, KQ04_ANNO_B) "
                 "VALUES (1, '12', '57', '2025')",
                 "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2400123', 'A')",
                 "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                 "KQ02_NUM_PEZZA) VALUES ('2400123', 1, 1, 501)"}) {
            Transaction tx(conn());
            tx.exec(QString::fromUtf8(sql));
            ASSERT_TRUE(tx.commit()) << sql << tx.lastError().toStdString();
        }
        d.bolla = 57;
        d.anno = 2025;
        d.campi[2] = u"57"_s;
        d.campi[3] = u"2025"_s;
    }
    QString uscita;
    DatiEsportazione d;
};

TEST_P(ScrittoriTesmira, PelvantoNamesTheFileByDateAndTimeInItsFolder)
{
    const QDateTime adesso(QDate(2024, 1, 31), QTime(14, 30, 5));
    const QString altrove = m_folder->file(u"pelvanto"_s);
    const struct {
        QString cartella, atteso;
    } casi[] = {
        {QString(), uscita + u"/PEZZVISI20240131143005.txt"_s},
        {altrove + u'/', altrove + u"/PEZZVISI20240131143005.txt"_s},
        {altrove, altrove + u"/PEZZVISI20240131143005.txt"_s},
        // A Windows folder lands under the export folder.
        {u"C:\\Pelvanto\\"_s, uscita + u"/Pelvanto/PEZZVISI20240131143005.txt"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cartella.toStdString());
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"PelvantoExp"_s, c.cartella));
        QFile::remove(c.atteso);
        const EsitoEsportazione e = esportaPelvanto(d, conn(), adesso);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.file, QStringList{c.atteso});
        EXPECT_TRUE(QFile::exists(c.atteso));
    }
}

// The comments table cannot be read while the piece's comment names a
// comment code: the piece would go with the code's text left out. The run
// ends naming the piece, and no file is written.
TEST_P(ScrittoriTesmira, PelvantoWritesNothingWhenACommentCannotBeSpelledOut)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"PelvantoExp"_s, QString()));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '*A01'"_s)) << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_ALTROVE"_s)) << q.lastError().toStdString();
    const EsitoEsportazione e = esportaPelvanto(d, conn(), QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5)));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"impossibile leggere i commenti"_s)) << e.errore.toStdString();
    EXPECT_FALSE(QFile::exists(uscita + u"/PEZZVISI20240131143005.txt"_s));
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ15_ALTROVE RENAME TO KQ15_COMMENTI"_s)) << q.lastError().toStdString();
}

TEST_P(ScrittoriTesmira, MoravelAsksForTheNameAndWritesNothingWhenCancelled)
{
    {
        ScriptedPromptService dialoghi;
        const EsitoEsportazione e = esportaMoravel(d, conn());
        EXPECT_TRUE(e.ok);
        EXPECT_FALSE(e.chiudiModulo);
        EXPECT_TRUE(e.file.isEmpty());
        ASSERT_EQ(dialoghi.shown.size(), 1);
        EXPECT_EQ(dialoghi.shown[0].kind, u"save"_s);
        EXPECT_TRUE(dialoghi.shown[0].title.isEmpty()) << dialoghi.shown[0].title.toStdString();
        EXPECT_TRUE(dialoghi.inTransaction.isEmpty());
        EXPECT_TRUE(QDir(uscita).entryList(QDir::Files).isEmpty());
    }
    {
        // The name chosen is the file, whatever its extension.
        ScriptedPromptService dialoghi;
        const QString scelto = m_folder->file(u"altro.csv"_s);
        dialoghi.chooseFile(scelto);
        const EsitoEsportazione e = esportaMoravel(d, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.file, QStringList{scelto});
        QFile f(scelto);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().size(), 66);
    }
}

// The save dialog may stay open for a while: a piece another workstation
// puts on the delivery note meanwhile is in the file, as the note stands
// when the file is written.
TEST_P(ScrittoriTesmira, MoravelWritesTheNoteAsItStandsWhenTheNameIsChosen)
{
    ScriptedPromptService dialoghi;
    const QString scelto = m_folder->file(u"moravel.txt"_s);
    dialoghi.chooseFile(scelto);
    dialoghi.whileShown = [&](const ScriptedPromptService::Shown &) {
        Transaction tx(conn());
        tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                "KQ02_NUM_PEZZA) VALUES ('2400123', 2, 1, 502)"_s);
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    };
    const EsitoEsportazione e = esportaMoravel(d, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    QFile f(scelto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    // Two records and the end after the last.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith("P2400123  1    ")) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].startsWith("P2400123  2    ")) << righe[1].toStdString();
}

TZ_INSTANTIATE_DB_TEST(ScrittoriTesmira);

} // namespace
} // namespace tz::test
