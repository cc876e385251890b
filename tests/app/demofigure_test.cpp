// The demo's stored figures agree with its rows, as the forms and prints
// check them: each piece's counts by size are the office's recount of its
// defects, its allowance is the sum the defect map prints, its grade the
// one its norm gives (the map marks any other with "*"), and the norms'
// thresholds grade the demo's pieces 1, 2 and 3.
#include "app/areas.h"
#include "core/convert.h"
#include "core/demo.h"
#include "pieces/demofigure.h"
#include "pieces/demopezze.h"
#include "pieces/loadpezza.h"
#include "quality/clinorm.h"
#include "core/sqlzt.h"
#include "pieces/regradeufficio.h"
#include "pieces/selezionepezze.h"
#include "core/modellogriglia.h"
#include "platform/ui/prompt.h"
#include "shipping/magazzino/demomagazzino.h"
#include "platform/db/database.h"
#include "quality/scelta.h"
#include "reports/defects/demodifetti.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class DemoFigureTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
        QString errore;
        ASSERT_TRUE(scriviDatiDemo(conn(), &errore)) << errore.toStdString();
        ASSERT_TRUE(pieces::preparaPezzeDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
        ASSERT_TRUE(reports::preparaDifettiDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    }
    void TearDown() override
    {
        Database::closeThreadConnections();
        DbTest::TearDown();
    }
};

TEST_P(DemoFigureTest, StoredCountsAllowancesAndGradesAreThoseOfTheRows)
{
    QString errore;
    ASSERT_TRUE(pieces::ricalcolaFigureDemo(conn(), &errore)) << errore.toStdString();

    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, "
                       "KQ02_NUMDIFS, KQ02_NUMDIFK, KQ02_N_DIFETTI, KQ02_BONIFICO, KQ02_SCELTA, "
                       "(SELECT SUM(KQ03_BONIFICO) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                       "AND KQ03_COD_PROG = KQ02_COD_PROG AND KQ03_STATO = 'A'), KQ01_NORMA "
                       "FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                       "ORDER BY 1, 2"_s))
        << q.lastError().toStdString();
    QSet<QString> scelte;
    int pezze = 0;
    while (q.next()) {
        ++pezze;
        const QString dispo = NullInTesto(q.value(0));
        const Amount prog = NullInValuta(q.value(1));
        SCOPED_TRACE((dispo + u'/' + prog.toDecimalString()).toStdString());
        const auto conta = pieces::contaDifettiUfficio(dispo, prog, conn());
        ASSERT_TRUE(conta);
        EXPECT_EQ(NullInValuta(q.value(2)), conta->p);
        EXPECT_EQ(NullInValuta(q.value(3)), conta->m);
        EXPECT_EQ(NullInValuta(q.value(4)), conta->g);
        EXPECT_EQ(NullInValuta(q.value(5)), conta->s);
        EXPECT_EQ(NullInValuta(q.value(6)), conta->k);
        EXPECT_EQ(NullInValuta(q.value(7)), conta->totale());
        // What the defect map prints as the piece's allowance.
        EXPECT_EQ(NullInValuta(q.value(8)), NullInValuta(q.value(10)));
        if (NullInTesto(q.value(11)).isEmpty() || (prog >= Amount(7000) && prog < Amount(9000)))
            continue;
        const QString calcolata = CalcolaSceltaPezza(dispo, prog, conn());
        EXPECT_EQ(NullInTesto(q.value(9)), calcolata);
        scelte << calcolata;
    }
    EXPECT_GT(pezze, 30);
    for (const QString &s : {u"1"_s, u"2"_s, u"3"_s, u"9"_s})
        EXPECT_TRUE(scelte.contains(s)) << s.toStdString();
}

// The work orders a maker wrote without a norm (the warehouse's, here) take
// their customer's, as the work-order form fills it in: the selection
// panel's "Cerca" on last year's 00092 then loads its first piece, where
// it said "norma inesistente".
// A work order that cannot be read part way through the fill is a fill
// not done: the orders after it are not left without their customer's
// figures as if there were none.
TEST_P(DemoFigureTest, AWorkOrderReadPartWayIsAFillNotDone)
{
    QString errore;
    ASSERT_TRUE(pieces::schedeDemoDaiClienti(conn(), &errore)) << errore.toStdString();
    const QString ultima = NullInTesto(Ritorno(
        u"SELECT MAX(KQ01_COD_NUMERO_KQ02) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_CLIENTE IS NOT NULL"_s, {}, conn()));
    ASSERT_FALSE(ultima.isEmpty());
    ASSERT_TRUE(
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {ultima}, conn()));
    RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_PREZZO"_s, u"KQ01_COD_NUMERO_KQ02 = '"_s + ultima + u"'"_s);
    EXPECT_FALSE(pieces::schedeDemoDaiClienti(conn(), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST_P(DemoFigureTest, WorkOrdersWithoutANormTakeTheirCustomersOne)
{
    QString errore;
    ASSERT_TRUE(magazzino::preparaMagazzinoDemo(conn(), &errore)) << errore.toStdString();
    const QString scorsa = QString::number((QDate::currentDate().year() - 1) % 100).rightJustified(2, u'0') + u"00092"_s;
    ASSERT_TRUE(pieces::schedeDemoDaiClienti(conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(pieces::ricalcolaFigureDemo(conn(), &errore)) << errore.toStdString();
    Query q(conn());
    // Every work order whose customer has parameters names a norm that exists.
    ASSERT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, (SELECT COUNT(*) FROM KQ11_NORME "
                       "WHERE KQ11_Codice_KQ12 = KQ01_NORMA) FROM KQ01_SCHEDE"_s))
        << q.lastError().toStdString();
    int schede = 0;
    while (q.next()) {
        if (!caricaCliNorm(NullInTesto(q.value(1)).trimmed(), conn()))
            continue;
        ++schede;
        EXPECT_EQ(NullInLong(q.value(3)), 1) << NullInTesto(q.value(0)).toStdString() << " ["
                                             << NullInTesto(q.value(2)).toStdString() << "]";
    }
    EXPECT_GT(schede, 10);
    // Customer 1002's norm, invoicing customer and first price (the
    // invoicing preview takes this shipped order and refused it without).
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ01_NORMA AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {scorsa}, conn()))
                  .trimmed(),
              u"LUX"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ01_CLI_1 AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {scorsa}, conn()))
                  .trimmed(),
              u"1002"_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ01_PREZZO AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {scorsa}, conn())),
              *Amount::fromDecimalString(u"0.42"));

    ScriptedPromptService prompt;
    ModelloGriglia griglia;
    pieces::FiltriSelezione f;
    f.daDispo = f.aDispo = scorsa;
    f.aData = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    f.stato = pieces::StatoDispo::Tutte;
    const pieces::EsitoSelezione e = pieces::eseguiSelezione(griglia, f, false, conn());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    ASSERT_GT(griglia.rowCount(), 0);
    ContestoOperazioni ctx;
    ctx.connessione = conn();
    const pieces::PezzaTrovata t = pieces::apriPezzaTrovata(ctx, pieces::rigaRisultato(griglia, 0));
    EXPECT_EQ(t.esito, pieces::PezzaTrovata::Esito::Caricata);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

// A work order SQLite cannot compute is met only at its step, where the
// walk of the pieces that ask for their norm ends as after the last piece:
// the figures are then a failure, never worked out for the pieces before
// it alone while the call says all went well.
TEST_P(DemoFigureTest, PiecesReadPartWayAreAFailure)
{
    // A work order in the middle of those that hold pieces.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT DISTINCT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE ORDER BY KQ02_COD_NUMERO_KQ01"_s));
    QStringList codici;
    while (q.next())
        codici << NullInTesto(q.value(0));
    ASSERT_GT(codici.size(), 2);
    const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_NORMA"_s,
                                  u"KQ01_COD_NUMERO_KQ02 = '"_s + codici.at(codici.size() / 2) + u"'"_s, true);
    QString errore;
    EXPECT_FALSE(pieces::ricalcolaFigureDemo(conn(), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(DemoFigureTest);

} // namespace
} // namespace tz::test
