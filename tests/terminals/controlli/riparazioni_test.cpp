#include "terminals/controlli/frmtestrob.h"
#include "terminals/controlli/riparazioni.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "support/testdb.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::controlli;
using namespace Qt::StringLiterals;

class RiparazioniDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }
    void dispo(const QString &numero, const DbValue &testrob, const QDateTime &salva, const QString &stato = u"A"_s,
               const DbValue &visitata = QDateTime(QDate(2026, 1, 5), QTime(0, 0)))
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, TESTROB, KQ01_SALVA, KQ01_STATO, "
                           "KQ01_D_VISITATA, KQ01_DATA) VALUES (?, ?, ?, ?, ?, ?)"_s,
                           {numero, testrob, DbValue(salva), stato, visitata, DbValue(QDate(2026, 1, 2))}))
            << q.lastError().toStdString();
    }
    void pezza(const QString &dispo, int prog, const DbValue &data)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_DATA_LAV) VALUES (?, ?, ?)"_s,
                           {dispo, prog, data}))
            << q.lastError().toStdString();
    }
    QStringList numeri()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        QStringList n;
        while (q.next())
            n << NullInTesto(q.value(0));
        return n;
    }
    DbValue visitata(const QString &numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_D_VISITATA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero}));
        EXPECT_TRUE(q.next());
        return q.value(0);
    }
    RiparazioniDisposizioni rip() const { return {conn(), RiparazioniDisposizioni::Timbro::DataOra}; }
    const QDateTime t1{QDate(2026, 3, 1), QTime(9, 0)};
    const QDateTime t2{QDate(2026, 3, 2), QTime(9, 0)};
};

TEST(RiparazioniDisposizioni, CopyQualifies)
{
    struct Caso { const char *copia; bool valida; } casi[] = {
        {"1260001", true}, {"12600011", true}, {" 1260001", true}, {"2260001", false},
        {"126000", false}, {"126000111", false}, {"1234567890", false}, {"", false}};
    for (const Caso &c : casi)
        EXPECT_EQ(RiparazioniDisposizioni::copiaValida(QString::fromLatin1(c.copia)), c.valida) << c.copia;
}

TEST_P(RiparazioniDb, RenumbersTheLatestSavedOnePerPass)
{
    dispo(u"9000001"_s, u"1260001"_s, t1);
    dispo(u"9000002"_s, u"1260002"_s, t2);
    dispo(u"1260003"_s, u"1260003"_s, t2); // in order
    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260002 - 9000002"_s)) << e.righe[0].toStdString();
    EXPECT_EQ(numeri(), (QStringList{u"1260002"_s, u"1260003"_s, u"9000001"_s}));
    e = rip().passo();
    EXPECT_EQ(numeri(), (QStringList{u"1260001"_s, u"1260002"_s, u"1260003"_s}));
    e = rip().passo();
    EXPECT_TRUE(e.righe.isEmpty());
}

TEST_P(RiparazioniDb, ACopyThatIsNoNumberIsLoggedEveryPassNeverApplied)
{
    dispo(u"9000001"_s, u"2260001"_s, t2);
    dispo(u"9000002"_s, u"1260002"_s, t1);
    for (int i = 0; i < 2; ++i) {
        const EsitoRiparazioni e = rip().passo();
        ASSERT_EQ(e.righe.size(), 1);
        EXPECT_TRUE(e.righe[0].endsWith(u" - 2260001 - 9000001"_s));
    }
    EXPECT_EQ(numeri(), (QStringList{u"9000001"_s, u"9000002"_s}));
}

TEST_P(RiparazioniDb, NeverRenumbersOntoANumberInUse)
{
    dispo(u"9000001"_s, u"1260001"_s, t2);
    pezza(u"1260001"_s, 1, DbValue()); // pieces already under that number
    dispo(u"9000002"_s, u"1260009"_s, t1);
    dispo(u"1260009"_s, DbValue(), t1); // another work order holds it
    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].contains(u"NON RINUMERATA"_s));
    EXPECT_EQ(numeri(), (QStringList{u"1260009"_s, u"9000001"_s, u"9000002"_s}));
}

TEST_P(RiparazioniDb, InspectionDateFromTheLatestFinishedPieceOrTheOrdersDate)
{
    const DbValue nulla;
    const DbValue segnaposto(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    dispo(u"1260001"_s, DbValue(), t1, u"C"_s, nulla);
    pezza(u"1260001"_s, 1, DbValue(QDate(2026, 2, 10)));
    pezza(u"1260001"_s, 2, DbValue(QDate(2026, 2, 12)));
    pezza(u"1260001"_s, 3, nulla);
    pezza(u"1260001"_s, 7001, DbValue(QDate(2026, 2, 20))); // suspended: not counted
    dispo(u"1260002"_s, DbValue(), t1, u"S"_s, segnaposto);
    pezza(u"1260002"_s, 9001, DbValue(QDate(2026, 2, 20)));
    dispo(u"1260003"_s, DbValue(), t1, u"A"_s, nulla); // open: never

    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].startsWith(u"CHIUSURA "_s));
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260001"_s));
    EXPECT_EQ(NullInData(visitata(u"1260001"_s)).date(), QDate(2026, 2, 12));
    e = rip().passo();
    EXPECT_EQ(NullInData(visitata(u"1260002"_s)).date(), QDate(2026, 1, 2));
    e = rip().passo();
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_TRUE(visitata(u"1260003"_s).isNull());
}

TEST_P(RiparazioniDb, DateOnlyStampForTheMailForm)
{
    dispo(u"9000001"_s, u"1260001"_s, t1);
    const RiparazioniDisposizioni r(conn(), RiparazioniDisposizioni::Timbro::Data);
    const EsitoRiparazioni e = r.passo(t2);
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].startsWith(u"02/03/2026 - "_s)) << e.righe[0].toStdString();
}

TEST_P(RiparazioniDb, StationLogsAndReportsFailuresWithoutStopping)
{
    RecordingShellService shell;
    dispo(u"9000001"_s, u"1260001"_s, t1);
    testrob f;
    EXPECT_TRUE(f.timer1().isActive());
    EXPECT_EQ(f.timer1().interval(), 100);
    f.cmdAggiorna();
    EXPECT_EQ(f.listdispo()->count(), 1);
    f.Command1();
    EXPECT_EQ(f.listdispo()->count(), 0);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ02_PEZZE"_s));
    dispo(u"9000002"_s, u"1260002"_s, t2);
    f.cmdAggiorna();
    EXPECT_FALSE(f.stato()->text().isEmpty());
    EXPECT_TRUE(f.isEnabled());
    f.close();
    EXPECT_TRUE(shell.ended());
}

TZ_INSTANTIATE_DB_TEST(RiparazioniDb);
