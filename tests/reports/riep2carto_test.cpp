// The card per work order and dye lot: a page per pair, the lot's metres
// over the whole selection, the typed customer in place of the work
// order's, and the piece number the workplace uses; on every engine.
#include "reports/defects/riep2carto.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QImage>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

class CartoDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CODDES VARCHAR(50), "
            "KQ01_ARTICOLO VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20), "
            "KQ01_COLOCLI VARCHAR(20), KQ01_ORDINE VARCHAR(20))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PEZZA INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_MT_LORDI NUMERIC(12,4))",
            "INSERT INTO KQ01_SCHEDE VALUES ('23001', 'Lanificio Rossi', 'RASO', 'D1', 'BLU', 'CLI-B', 'ORD7')",
            "INSERT INTO KQ01_SCHEDE VALUES ('23002', 'Tessitura Bianchi', 'TWILL', 'D2', 'NERO', NULL, 'ORD8')",
            // Lot B1 in both work orders: two cards, each with its own metres.
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 1, 501, 'B1', 50)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 2, 502, 'B1', 25.5)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 3, 503, 'B2', 40)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 4, 504, NULL, 10)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 5, 505, 'B1', 999)", // outside the selection
            "INSERT INTO KQ02_PEZZE VALUES ('23002', 1, 601, 'B1', 30)",
        };
        for (const char *s : sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }

    void esegui(ActCARTO &r, const QString &intesta = {})
    {
        r.dataControl.connectionString = conn();
        r.dataControl.source =
            u"SELECT * FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
            u"WHERE KQ02_COD_PROG < ? ORDER BY COALESCE(KQ02_BAGNO, ''), KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;
        r.dataControl.params = {5};
        r.env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); };
        r.trySet(u"intesta"_s, u"Text"_s, intesta);
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }

    // Per page, the texts of the controls named.
    static QStringList perPagina(const Document &d, const QString &controllo)
    {
        QStringList out;
        for (const auto &p : d.pages) {
            QStringList pagina;
            for (const auto &it : p.items)
                if (it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                    pagina << it.text;
            out << pagina.join(u'|');
        }
        return out;
    }

private:
    QString m_piede;
};

TEST_P(CartoDb, GoldenOneCardPerWorkOrderAndLot)
{
    // Lot B3 has no measured piece: its box stays empty, not 0.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE VALUES ('23002', 2, 602, 'B3', NULL)"_s))
            << q.lastError().toStdString();
    }
    ActCARTO r;
    r.moduloStampa = reports::ModuloStampa{{true, u"CARTO - Cartoncino"_s}, {}, {}};
    esegui(r);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep2_carto.txt"_s), dump(r.document())));
    const Document &d = r.document();
    // The cards: work order, lot, metres, pieces, customer.
    QStringList carte;
    const QStringList dispo = perPagina(d, u"Field110"_s), bagno = perPagina(d, u"Field112"_s),
                      metri = perPagina(d, u"fldmetri"_s), pezze = perPagina(d, u"KQ02_COD_PROG"_s),
                      cliente = perPagina(d, u"KQ01_coddes"_s);
    for (int i = 0; i < d.pageCount(); ++i)
        carte << QStringList{dispo[i], bagno[i], metri[i], u"["_s + pezze[i] + u"]"_s, cliente[i]}.join(u' ');
    carte.sort();
    EXPECT_EQ(carte, (QStringList{u"23001   [4] Lanificio Rossi"_s, u"23001 B1 75,5 [1|2] Lanificio Rossi"_s,
                                  u"23001 B2 40 [3] Lanificio Rossi"_s, u"23002 B1 30 [1] Tessitura Bianchi"_s,
                                  u"23002 B3  [2] Tessitura Bianchi"_s}));
    EXPECT_EQ(perPagina(d, u"txtdata"_s).first(), u"04/03/2026"_s);
}

// A lot stored with a blank after it is a card of its own: its box, and
// the box of the lot without the blank, each count the pieces of its card.
TEST_P(CartoDb, ALotStoredWithABlankCountsItsOwnPieces)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'B1 ' WHERE KQ02_NUM_PEZZA = 502"_s))
            << q.lastError().toStdString();
    }
    ActCARTO r;
    esegui(r);
    const Document &d = r.document();
    QStringList carte;
    const QStringList dispo = perPagina(d, u"Field110"_s), metri = perPagina(d, u"fldmetri"_s),
                      pezze = perPagina(d, u"KQ02_COD_PROG"_s);
    for (int i = 0; i < d.pageCount(); ++i)
        if (dispo[i] == u"23001"_s)
            carte << dispo[i] + u" ["_s + pezze[i] + u"] "_s + metri[i];
    carte.sort();
    EXPECT_EQ(carte, (QStringList{u"23001 [1] 50"_s, u"23001 [2] 25,5"_s, u"23001 [3] 40"_s, u"23001 [4] "_s}));
}

TEST_P(CartoDb, TypedCustomerOnEveryCardAndTheGlobalPieceNumber)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    ActCARTO r;
    esegui(r, u"  Confezioni Verdi "_s);
    const Document &d = r.document();
    for (const QString &c : perPagina(d, u"intesta"_s))
        EXPECT_EQ(c, u"Confezioni Verdi"_s);
    for (const QString &c : perPagina(d, u"KQ01_coddes"_s))
        EXPECT_TRUE(c.isEmpty());
    QStringList pezze = perPagina(d, u"KQ02_COD_PROG"_s);
    pezze.sort();
    EXPECT_EQ(pezze, (QStringList{u"501|502"_s, u"503"_s, u"504"_s, u"601"_s}));
}

// The lot metres are a read of their own: when it fails the run stops,
// rather than print every card with an empty box as if its lot had no metres.
TEST_P(CartoDb, AFailingMetresReadStopsTheRun)
{
    ActCARTO r;
    // Rows given straight: the data control's query cannot run.
    r.dataControl.connectionString = conn();
    r.dataControl.source = u"SELECT * FROM NESSUNA_TABELLA"_s;
    std::vector<std::vector<DbValue>> righe = {{u"23001"_s, u"B1"_s, 1, Amount(50)}};
    const RunResult esito = r.run(memoryRows(
        {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_BAGNO"_s, u"KQ02_COD_PROG"_s, u"KQ02_MT_LORDI"_s}, std::move(righe)));
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.error.contains(u"non riuscita"_s)) << esito.error.toStdString();
}

// The logo of the program folder on every card, its name in any case.
TEST_P(CartoDb, TheLogoOnEveryCardWhateverTheCaseOfItsName)
{
    for (const char *nome : {"logo.jpg", "Logo.JPG"}) {
        SCOPED_TRACE(nome);
        const QString file = m_folder->file(QString::fromLatin1(nome));
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(file, "JPG"));
        ActCARTO r;
        esegui(r);
        const Document &d = r.document();
        ASSERT_FALSE(d.pages.empty());
        for (const auto &p : d.pages)
            EXPECT_EQ(std::count_if(p.items.begin(), p.items.end(),
                                    [](const auto &it) { return it.control == u"Image1"; }),
                      1);
        QFile::remove(file);
    }
}

TZ_INSTANTIATE_DB_TEST(CartoDb);

} // namespace
