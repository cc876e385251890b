#include "terminals/controlli/frmtestrob.h"
#include "terminals/controlli/riparazioni.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/shell.h"
#include "support/testdb.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tz;
using namespace tz::terminals::controlli;
using namespace Qt::StringLiterals;

// The renumbering check of one pass alone.
EsitoRiparazioni soloRinumera(const RiparazioniDisposizioni &r)
{
    EsitoRiparazioni e;
    r.rinumera(e, QDateTime::currentDateTime());
    return e;
}

class RiparazioniDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&aree);
    }
    // The tables that hang on a work order too: the origin pieces, the results.
    static void aree()
    {
        registerCoreArea();
        registerWorkOrderTables(SchemaRegistry::instance());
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
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // A work order with what a finished order has: pieces with their
    // defects, the customer's origin pieces, a processing line, results.
    void ordineCompleto(const QString &numero, const DbValue &testrob)
    {
        dispo(numero, testrob, t2, u"C"_s);
        for (int p = 1; p <= 3; ++p) {
            pezza(numero, p, DbValue(QDate(2026, 2, p)));
            for (int d = 0; d < 3; ++d)
                esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) VALUES (?, ?, ?)"_s,
                       {numero, p, u"D%1"_s.arg(d)});
            esegui(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02) VALUES (?, ?)"_s,
                   {numero, u"R%1"_s.arg(p)});
        }
        esegui(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, '1')"_s, {numero});
        esegui(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01) VALUES (?)"_s, {numero});
    }
    // Rows under a number, table by table: "orders pieces defects origin lines results".
    QString righe(const QString &numero)
    {
        const QStringList conte = {
            u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
            u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
            u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s,
            u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ?"_s,
            u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ?"_s,
            u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s,
        };
        QStringList out;
        for (const QString &sql : conte) {
            Query q(conn());
            EXPECT_TRUE(q.exec(sql, {numero}) && q.next()) << q.lastError().toStdString();
            out << QString::number(NullInLong(q.value(0)));
        }
        return out.join(u' ');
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

// A copy that differs from its number only by blanks after it is the same
// number: the order is in order, is not logged, and keeps its number.
TEST_P(RiparazioniDb, ACopyWithBlanksAfterItIsTheSameNumber)
{
    ordineCompleto(u"1260001"_s, u"1260001 "_s);
    const EsitoRiparazioni e = soloRinumera(rip());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.righe.isEmpty()) << e.righe.join(u'|').toStdString();
    EXPECT_EQ(righe(u"1260001"_s), u"1 3 9 3 1 1"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 || '|' FROM KQ01_SCHEDE"_s) && q.next());
    EXPECT_EQ(q.value(0).text(), u"1260001|"_s);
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
    dispo(u"1260004"_s, DbValue(), t1, u"C"_s, DbValue(nullDate())); // the zero date of an empty one
    pezza(u"1260004"_s, 5, DbValue(QDate(2026, 2, 14)));

    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].startsWith(u"CHIUSURA "_s));
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260001"_s));
    EXPECT_EQ(NullInData(visitata(u"1260001"_s)).date(), QDate(2026, 2, 12));
    e = rip().passo();
    EXPECT_EQ(NullInData(visitata(u"1260002"_s)).date(), QDate(2026, 1, 2));
    e = rip().passo();
    EXPECT_EQ(NullInData(visitata(u"1260004"_s)).date(), QDate(2026, 2, 14));
    e = rip().passo();
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_TRUE(visitata(u"1260003"_s).isNull());
}

// A work order whose number is stored with a blank after it: the date goes
// to that order and its pieces count, instead of the pass writing nothing,
// logging it closed and finding the same order first at every pass.
TEST_P(RiparazioniDb, TheInspectionDateGoesToTheOrderAsStoredBlanksIncluded)
{
    dispo(u"1260001 "_s, DbValue(), t1, u"C"_s, DbValue());
    pezza(u"1260001 "_s, 1, DbValue(QDate(2026, 2, 12)));
    dispo(u"1260002"_s, DbValue(), t1, u"C"_s, DbValue());
    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(NullInData(visitata(u"1260001 "_s)).date(), QDate(2026, 2, 12));
    e = rip().passo();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260002"_s)) << e.righe[0].toStdString();
    EXPECT_EQ(NullInData(visitata(u"1260002"_s)).date(), QDate(2026, 1, 2));
}

// The order's pieces an importer stored with a blank after its number are
// its pieces: the latest finished one gives the date, not the order's own.
TEST_P(RiparazioniDb, APieceStoredWithABlankAfterTheNumberGivesItsDate)
{
    const struct {
        const char *nome;
        QString ordine, pezzaConSpazio, pezzaSenza;
        bool senzaDataPropria; // only its pieces have a date to give
    } casi[] = {
        {"the same letters", u"1260001"_s, u"1260001 "_s, u"1260001"_s, false},
        // Codes compare case-blind on both engines, in a join as anywhere.
        {"other letters, no date of its own", u"12600AB"_s, u"12600ab "_s, u"12600Ab"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        dispo(c.ordine, DbValue(), t1, u"C"_s, DbValue());
        if (c.senzaDataPropria) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                           {c.ordine}));
        }
        pezza(c.pezzaConSpazio, 1, DbValue(QDate(2026, 2, 15)));
        pezza(c.pezzaSenza, 2, DbValue(QDate(2026, 2, 10)));
        EsitoRiparazioni e = rip().passo();
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(NullInData(visitata(c.ordine)).date(), QDate(2026, 2, 15));
    }
}

// A work order kept under both spellings of its number (with and without
// the blank an importer leaves) is two work orders: the other one's pieces
// give no inspection date to this one, nor make one without a date to give
// the order a pass takes (and finds first again at every pass).
TEST_P(RiparazioniDb, TheOtherSpellingsPiecesGiveNoDate)
{
    const DbValue visitataAltra(QDateTime(QDate(2026, 1, 9), QTime(0, 0)));
    const struct {
        const char *nome;
        bool dataPropria;        // the order's own date
        DbValue pezzaPropria;    // the date of its own finished piece
        QDate attesa;            // its inspection date after the passes (invalid: none)
    } casi[] = {
        {"its own piece's date", true, DbValue(QDate(2026, 2, 10)), QDate(2026, 2, 10)},
        {"no date to give", false, DbValue(), QDate()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        dispo(u"1260005"_s, DbValue(), t1, u"C"_s, DbValue());
        if (!c.dataPropria)
            esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = NULL WHERE KQ01_COD_NUMERO_KQ02 = '1260005'"_s);
        pezza(u"1260005"_s, 1, c.pezzaPropria);
        dispo(u"1260005 "_s, DbValue(), t1, u"C"_s, visitataAltra);
        pezza(u"1260005 "_s, 1, DbValue(QDate(2026, 2, 20)));
        dispo(u"1260009"_s, DbValue(), t1, u"C"_s, DbValue());
        EsitoRiparazioni e = rip().passo();
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        e = rip().passo();
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // The order after it is reached either way.
        EXPECT_EQ(NullInData(visitata(u"1260009"_s)).date(), QDate(2026, 1, 2));
        if (c.attesa.isValid())
            EXPECT_EQ(NullInData(visitata(u"1260005"_s)).date(), c.attesa);
        else
            EXPECT_TRUE(visitata(u"1260005"_s).isNull());
        EXPECT_EQ(NullInData(visitata(u"1260005 "_s)).date(), QDate(2026, 1, 9));
    }
}

// A closed work order with no date of its own and no dated finished piece
// has no inspection date to give: it is passed over, so that it neither
// holds up the orders after it at every pass nor is logged as repaired.
TEST_P(RiparazioniDb, AnOrderWithNoDateToGiveDoesNotHoldUpTheOthers)
{
    dispo(u"1260001"_s, DbValue(), t1, u"C"_s, DbValue());
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = NULL WHERE KQ01_COD_NUMERO_KQ02 = '1260001'"_s);
    pezza(u"1260001"_s, 1, DbValue());
    pezza(u"1260001"_s, 7001, DbValue(QDate(2026, 2, 20))); // suspended: its date is none to give
    dispo(u"1260002"_s, DbValue(), t1, u"C"_s, DbValue());
    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260002"_s)) << e.righe[0].toStdString();
    EXPECT_EQ(NullInData(visitata(u"1260002"_s)).date(), QDate(2026, 1, 2));
    e = rip().passo();
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_TRUE(visitata(u"1260001"_s).isNull());
}

// Another workstation's save between the look-up of an order and the
// writing of its date: an order reopened meanwhile is open again and gets
// no inspection date, one dated meanwhile keeps the date it was given, one
// deleted is not written back; the log says nothing was written.
TEST_P(RiparazioniDb, AnOrderChangedMeanwhileKeepsWhatTheOtherWorkstationSaved)
{
    const DbValue datata(QDateTime(QDate(2026, 2, 25), QTime(0, 0)));
    const struct {
        const char *nome;
        QString modifica;
        Params parametri;
        bool resta;     // the order is still there
        DbValue attesa; // its inspection date afterwards
    } casi[] = {
        {"reopened", u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {}, true, DbValue()},
        {"dated", u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {datata}, true,
         datata},
        {"deleted", u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {}, false, DbValue()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        dispo(u"1260001"_s, DbValue(), t1, u"C"_s, DbValue());
        pezza(u"1260001"_s, 1, DbValue(QDate(2026, 2, 12)));
        RiparazioniDisposizioni r = rip();
        r.primaDellaData = [&](const QString &numero) { esegui(c.modifica, c.parametri + Params{DbValue(numero)}); };
        const EsitoRiparazioni e = r.passo();
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        ASSERT_EQ(e.righe.size(), 1);
        EXPECT_TRUE(e.righe[0].endsWith(u" - GIA' MODIFICATA DA UN'ALTRA POSTAZIONE"_s)) << e.righe[0].toStdString();
        if (c.resta)
            EXPECT_EQ(NullInData(visitata(u"1260001"_s)), NullInData(c.attesa));
        else
            EXPECT_TRUE(numeri().isEmpty());
    }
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

TEST_P(RiparazioniDb, TheOrderMovesWithEveryRowThatCarriesItsNumber)
{
    ordineCompleto(u"2600048"_s, u"1900048"_s);
    ordineCompleto(u"2600049"_s, u"2600049"_s); // in order: untouched
    const EsitoRiparazioni e = soloRinumera(rip());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1900048 - 2600048"_s)) << e.righe[0].toStdString();
    EXPECT_EQ(righe(u"1900048"_s), u"1 3 9 3 1 1"_s);
    EXPECT_EQ(righe(u"2600048"_s), u"0 0 0 0 0 0"_s);
    EXPECT_EQ(righe(u"2600049"_s), u"1 3 9 3 1 1"_s);
}

// Whatever stands in the way, nothing moves and the line says why; the
// order stays first and is logged again on the next pass.
TEST_P(RiparazioniDb, RefusesWholeWhenAnyRowStandsInTheWay)
{
    struct Caso {
        const char *nome;
        QString sql;
        const char *motivo;
    } casi[] = {
        {"another order", u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('1900048')"_s, "(KQ01_SCHEDE)"},
        {"a piece", u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES ('1900048', 8001)"_s,
         "(KQ02_PEZZE)"},
        {"a defect", u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES ('1900048', 1)"_s,
         "(KQ03_DIFETTI)"},
        {"an origin piece", u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01) VALUES ('1900048')"_s,
         "(KQ21_PEZZEORIGINE)"},
        {"a packing list", u"INSERT INTO KQ04_PACKINGLIST (KQ04_DISPOSIZ) VALUES ('1900048')"_s, "(KQ04_PACKINGLIST)"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ21_PEZZEORIGINE", "KQ04_PACKINGLIST",
                              "KQ05_PROVE", "KQ17_TABPROVE"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        ordineCompleto(u"2600048"_s, u"1900048"_s);
        esegui(c.sql);
        const QString primaVecchio = righe(u"2600048"_s), primaNuovo = righe(u"1900048"_s);
        for (int passo = 0; passo < 2; ++passo) {
            const EsitoRiparazioni e = soloRinumera(rip());
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            ASSERT_EQ(e.righe.size(), 1);
            EXPECT_TRUE(e.righe[0].contains(QString::fromLatin1(c.motivo))) << e.righe[0].toStdString();
            EXPECT_TRUE(e.righe[0].endsWith(u"NON RINUMERATA"_s)) << e.righe[0].toStdString();
        }
        EXPECT_EQ(righe(u"2600048"_s), primaVecchio);
        EXPECT_EQ(righe(u"1900048"_s), primaNuovo);
    }
}

// A database kept from before the work-order number was unique may hold
// two orders under one number: whose pieces are whose cannot be told, so
// neither moves.
TEST_P(RiparazioniDb, TwoOrdersUnderTheOldNumberStayWhereTheyAre)
{
    esegui(u"DROP INDEX KQ01_UX_NUMERO"_s);
    ordineCompleto(u"2600048"_s, u"1900048"_s);
    esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('2600048')"_s);
    const EsitoRiparazioni e = soloRinumera(rip());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - PIU' DISPOSIZIONI CON QUESTO NUMERO, NON RINUMERATA"_s))
        << e.righe[0].toStdString();
    EXPECT_EQ(righe(u"2600048"_s), u"2 3 9 3 1 1"_s);
    EXPECT_EQ(righe(u"1900048"_s), u"0 0 0 0 0 0"_s);
}

// A write refused half-way (here the origin pieces, after the pieces and the
// defects have moved) takes back everything: the order is whole under its
// old number, and the pass reports the failure.
TEST_P(RiparazioniDb, AFailureHalfWayLeavesTheOrderWholeUnderItsOldNumber)
{
    ordineCompleto(u"2600048"_s, u"1900048"_s);
    if (engine() == Engine::PostgreSQL) {
        esegui(u"CREATE OR REPLACE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "RAISE EXCEPTION 'guasto'; END $$"_s);
        esegui(u"CREATE TRIGGER tz_guasto BEFORE UPDATE ON KQ21_PEZZEORIGINE FOR EACH ROW EXECUTE FUNCTION tz_guasto()"_s);
    } else {
        esegui(u"CREATE TRIGGER tz_guasto BEFORE UPDATE ON KQ21_PEZZEORIGINE BEGIN SELECT RAISE(ABORT, 'guasto'); END"_s);
    }
    const EsitoRiparazioni e = soloRinumera(rip());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"2600048"_s)) << e.errore.toStdString();
    EXPECT_EQ(righe(u"2600048"_s), u"1 3 9 3 1 1"_s);
    EXPECT_EQ(righe(u"1900048"_s), u"0 0 0 0 0 0"_s);
    esegui(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON KQ21_PEZZEORIGINE"_s : u"DROP TRIGGER tz_guasto"_s);
}

// The check station and the mail monitor on two workstations, passing at
// the same moment: the order moves once, whole, and neither fails.
TEST_P(RiparazioniDb, TwoChecksAtOnceMoveTheOrderOnce)
{
    const QString connessione = conn();
    for (int giro = 0; giro < 5; ++giro) {
        SCOPED_TRACE(giro);
        const QString vecchio = u"26000%1"_s.arg(40 + giro), nuovo = u"19000%1"_s.arg(40 + giro);
        ordineCompleto(vecchio, nuovo);
        std::atomic<bool> via{false};
        std::atomic<int> spostate{0}, falliti{0};
        QStringList errori[2];
        auto controllo = [&](int i) {
            while (!via.load())
                std::this_thread::yield();
            const RiparazioniDisposizioni r(connessione, RiparazioniDisposizioni::Timbro::DataOra);
            const EsitoRiparazioni e = soloRinumera(r);
            if (!e.ok) {
                ++falliti;
                errori[i] << e.errore;
            }
            for (const QString &l : e.righe)
                if (l.endsWith(u" - "_s + nuovo + u" - "_s + vecchio))
                    ++spostate;
            Database::closeThreadConnections();
        };
        std::thread a(controllo, 0), b(controllo, 1);
        via = true;
        a.join();
        b.join();
        EXPECT_EQ(falliti.load(), 0) << (errori[0] + errori[1]).join(u"; "_s).toStdString();
        EXPECT_EQ(spostate.load(), 1);
        EXPECT_EQ(righe(nuovo), u"1 3 9 3 1 1"_s);
        EXPECT_EQ(righe(vecchio), u"0 0 0 0 0 0"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(RiparazioniDb);

TEST_P(RiparazioniDb, TheOrderTakesItsCopyAsStoredBlanksIncluded)
{
    dispo(u"9000001"_s, u" 1260001"_s, t2);
    dispo(u"9000002"_s, u"1260002"_s, t1);
    EsitoRiparazioni e = rip().passo();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" -  1260001 - 9000001"_s)) << e.righe[0].toStdString();
    // Now equal to its copy, it drops out and the next order is handled.
    e = rip().passo();
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_TRUE(e.righe[0].endsWith(u" - 1260002 - 9000002"_s)) << e.righe[0].toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = TESTROB"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 2);
}
