// The warehouse movement registers: the page number continued from the
// starting page, the supplier printed only when it is not the customer,
// and the destination's name of the issues looked up on both engines.
#include "shipping/magazzino/actregmag.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::rpt;
using namespace tz::magazzino;

std::unique_ptr<RowSource> righeCarico(int quante)
{
    const QStringList colonne{u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_DATA"_s,    u"KQ01_MT_CARICO"_s, u"CG16_RAGSOANAG"_s,
                              u"KQ01_STATO"_s,           u"KQ01_BOLLAD"_s,  u"KQ01_BOLLAN"_s,    u"KQ01_FORNITORE"_s,
                              u"KQ01_COMMITT"_s};
    std::vector<std::vector<DbValue>> righe;
    for (int i = 0; i < quante; ++i)
        righe.push_back({u"2600%1"_s.arg(i, 4, 10, QChar(u'0')), QDate(2026, 3, 2), Amount(1000 + i),
                         u"Tessiture Rossi"_s, u"A"_s, QDate(2026, 3, 1), u"B%1"_s.arg(i),
                         i % 2 ? u"Filati Bianchi"_s : u" Tessiture Rossi "_s, u"Rossi"_s});
    return memoryRows(colonne, std::move(righe));
}

class MagazzinoRegistri : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }
    QString m_piede;
};

TEST_F(MagazzinoRegistri, CaricoGoldenEFornitore)
{
    ActRegMag l(ActRegMag::Profilo::Carico);
    l.trySet(u"LabelTitolo"_s, u"Caption"_s, u"Movimenti di carico dal 01/03/2026 al 31/03/2026"_s);
    for (int i = 1; i <= 5; ++i)
        l.trySet(u"intesta%1"_s.arg(i), u"Text"_s, u"Riga %1 della tintoria"_s.arg(i));
    l.trySet(u"anno"_s, u"Text"_s, u"2026 / "_s);
    l.trySet(u"paginai"_s, u"Text"_s, u"1"_s);
    ASSERT_TRUE(l.run(righeCarico(2)).ok);
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actregmag_carico.txt"_s), dump(l.document())));
    // The supplier equal to the customer but for blanks is not printed.
    EXPECT_EQ(texts(l.document(), u"Field9"_s), QStringList{u"Filati Bianchi"_s});
}

TEST_F(MagazzinoRegistri, IntestazioniDelleColonne)
{
    const struct {
        ActRegMag::Profilo profilo;
        QStringList numero, data;
    } casi[] = {{ActRegMag::Profilo::Carico, {u"PL"_s, u"Numero "_s}, {u"Data "_s, u"Movimento"_s}},
                {ActRegMag::Profilo::Scarico, {u"Dispo"_s, u"Numero "_s}, {u"Data "_s, u"Dispo"_s}}};
    for (const auto &c : casi) {
        ActRegMag l(c.profilo);
        // The page header alone: a register without lines still has its page.
        ASSERT_TRUE(l.run(righeCarico(0)).ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"lblIntesta1"_s) + texts(d, u"lblIntesta2"_s), c.numero);
        EXPECT_EQ(texts(d, u"lblIntesta3"_s) + texts(d, u"lblIntesta4"_s), c.data);
        // The ordering party's column has no heading of its own.
        EXPECT_TRUE(texts(d, u"lblIntesta16"_s).isEmpty());
    }
}

TEST_F(MagazzinoRegistri, PaginaContinuaDallaPaginaIniziale)
{
    const struct {
        const char16_t *iniziale;
        QStringList pagine;
    } casi[] = {{u"57", {u"57"_s, u"58"_s, u"59"_s}}, {u"1", {u"1"_s, u"2"_s, u"3"_s}},
                {u"", {u"0"_s, u"1"_s, u"2"_s}}, {u"abc", {u"0"_s, u"1"_s, u"2"_s}}};
    for (const auto &c : casi) {
        ActRegMag l(ActRegMag::Profilo::Carico);
        l.trySet(u"paginai"_s, u"Text"_s, QString::fromUtf16(c.iniziale));
        // 420 twips a line: 80 lines fill three A4 pages.
        ASSERT_TRUE(l.run(righeCarico(80)).ok);
        EXPECT_EQ(texts(l.document(), u"pagina"_s), c.pagine) << QString::fromUtf16(c.iniziale).toStdString();
    }
}

class MagazzinoRegistriDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        m_ditta = globals().CodiceDitta;
        globals().CodiceDitta = 3;
        scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 123}, {u"KQ37_RAGSOC"_s, u"Magazzino Prato"_s}});
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 9}, {u"CG16_RAGSOANAG"_s, u"Confezioni Verdi"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 123}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 3},
                                  {u"CG44_CODICE_CG16"_s, 9}});
    }
    void TearDown() override
    {
        globals().CodiceDitta = m_ditta;
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    QStringList destinazioni()
    {
        ActRegMag l(ActRegMag::Profilo::Scarico);
        l.dataControl.connectionString = conn();
        const QStringList colonne{u"Dispo"_s,  u"DataDispo"_s, u"NumeroBolla"_s,       u"DataBolla"_s, u"Metri"_s,
                                  u"Causale"_s, u"CG16_RAGSOANAG"_s, u"KQ16_DESTINAZIONE"_s, u"KQ01_COMMITT"_s};
        const RunResult r = l.run(memoryRows(
            colonne, {{u"26000001"_s, QDate(2026, 3, 2), u"15"_s, QDate(2026, 3, 20), Amount(300), u"RESO"_s,
                       u"Tessiture Rossi"_s, u"00123"_s, u"Rossi"_s},
                      {u"26000001"_s, QDate(2026, 3, 2), u"16"_s, QDate(2026, 3, 21), Amount(200), u"RESO"_s,
                       u"Tessiture Rossi"_s, u"77"_s, u"Rossi"_s}}));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return texts(l.document(), u"lblDecodDES1"_s);
    }
    int16_t m_ditta = 0;
};

TEST_P(MagazzinoRegistriDb, DestinazioneTraIClientiOTraLeProprie)
{
    // No [Varie] Destina: the accounting package's customers of the company.
    // Code 00123 is looked up as 123; code 77 finds no one and prints nothing.
    EXPECT_EQ(destinazioni(), QStringList{u"Confezioni Verdi"_s});
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nDestina=1\r\n");
    EXPECT_EQ(destinazioni(), QStringList{u"Magazzino Prato"_s});
    // A zerirad.ini that stands but cannot be read may well name the own
    // destinations: the register stops and says so rather than print the
    // customer of that code as the destination.
    const QString ini = m_folder->file(u"zerirad.ini"_s);
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkdir(ini));
    ActRegMag l(ActRegMag::Profilo::Scarico);
    l.dataControl.connectionString = conn();
    const RunResult r = l.run(memoryRows({u"Dispo"_s, u"KQ16_DESTINAZIONE"_s}, {{u"26000001"_s, u"00123"_s}}));
    QDir().rmdir(ini);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
}

TEST_P(MagazzinoRegistriDb, RegistratiPerNomeDiClasse)
{
    for (const QString &classe : {u"actRegMag_Carico"_s, u"actRegMag_Sca"_s})
        EXPECT_NE(dynamic_cast<ActRegMag *>(FormRegistry::instance().createLayout(classe).get()), nullptr)
            << classe.toStdString();
}

TZ_INSTANTIATE_DB_TEST(MagazzinoRegistriDb);

} // namespace
} // namespace tz::test
