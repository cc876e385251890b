#include "ciclotest.h"
#include "core/formregistry.h"
#include "workorders/ciclo/dataeva.h"
#include "workorders/ciclo/frmdataeva.h"
#include "workorders/ciclo/registraciclo.h"

#include <QLineEdit>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using test::CicloDbTest;

class DataEvaTest : public CicloDbTest {
protected:
    const QDateTime adesso{QDate(2026, 3, 10), QTime(9, 0)};
};

TEST_P(DataEvaTest, TheProposedDateComesFromThePiecesOrThePackingLists)
{
    scheda(QStringLiteral("2600001"), QStringLiteral("A"));
    ProposteDataEva p = ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Visitata, QDate(2026, 3, 10));
    EXPECT_EQ(p.etichetta, QStringLiteral("Data visita ultima pezza"));
    EXPECT_TRUE(p.dalDatabase.isEmpty()); // no piece
    EXPECT_EQ(p.oggi, QStringLiteral("10/03/2026"));
    EXPECT_EQ(p.libera, p.oggi);

    scrivi(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_DATA"), DbValue(QDate(2026, 3, 2))}});
    const int64_t pl = conta(QStringLiteral("SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"));
    for (const auto &[giorno, packl] : {std::pair{4, DbValue(pl)}, std::pair{6, DbValue()}})
        scrivi(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("2600001")},
                                              {QStringLiteral("KQ02_DATA_LAV"), DbValue(QDate(2026, 3, giorno))},
                                              {QStringLiteral("KQ02_NUM_PACKL_KQ04"), packl}});
    p = ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Visitata, QDate(2026, 3, 10));
    EXPECT_EQ(p.dalDatabase, QStringLiteral("06/03/2026"));
    p = ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Evasa, QDate(2026, 3, 10));
    EXPECT_EQ(p.etichetta, QStringLiteral("Data ultimo packinglist"));
    EXPECT_EQ(p.dalDatabase, QStringLiteral("02/03/2026"));

    // A later piece stored with the blank an importer leaves after the
    // number, on a later packing list: the order's too.
    scrivi(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_DATA"), DbValue(QDate(2026, 3, 3))}});
    scrivi(QStringLiteral("KQ02_PEZZE"),
           {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("2600001 ")},
            {QStringLiteral("KQ02_DATA_LAV"), DbValue(QDate(2026, 3, 7))},
            {QStringLiteral("KQ02_NUM_PACKL_KQ04"),
             DbValue(conta(QStringLiteral("SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST")))}});
    p = ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Visitata, QDate(2026, 3, 10));
    EXPECT_EQ(p.dalDatabase, QStringLiteral("07/03/2026"));
    p = ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Evasa, QDate(2026, 3, 10));
    EXPECT_EQ(p.dalDatabase, QStringLiteral("03/03/2026"));

    // An order kept under the other spelling too is another order: the
    // piece of that spelling is its own, not the first one's.
    scheda(QStringLiteral("2600001 "), QStringLiteral("A"));
    // An order stored with the blank alone, its piece so too, named by the
    // number as the work-order form shows it.
    scheda(QStringLiteral("2600002 "), QStringLiteral("A"));
    scrivi(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("2600002 ")},
                                          {QStringLiteral("KQ02_DATA_LAV"), DbValue(QDate(2026, 3, 5))}});
    struct Caso {
        const char *chiave;
        ModoDataEva modo;
        const char *data;
    };
    for (const Caso &c : {Caso{"2600001", ModoDataEva::Visitata, "06/03/2026"},
                          Caso{"2600001", ModoDataEva::Evasa, "02/03/2026"},
                          Caso{"2600001 ", ModoDataEva::Visitata, "07/03/2026"},
                          Caso{"2600001 ", ModoDataEva::Evasa, "03/03/2026"},
                          Caso{"2600002", ModoDataEva::Visitata, "05/03/2026"}}) {
        SCOPED_TRACE(std::string(c.chiave) + c.data);
        EXPECT_EQ(ProponiDateEva(conn(), QString::fromLatin1(c.chiave), c.modo, QDate(2026, 3, 10)).dalDatabase,
                  QString::fromLatin1(c.data));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DataEvaTest, AProposalThatCannotBeReadIsSaidNotShownAsNoDate)
{
    scheda(QStringLiteral("2600001"), QStringLiteral("A"));
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DROP TABLE KQ04_PACKINGLIST")));
    const ProposteDataEva p =
        ProponiDateEva(conn(), QStringLiteral("2600001"), ModoDataEva::Evasa, QDate(2026, 3, 10));
    EXPECT_TRUE(p.dalDatabase.isEmpty());
    EXPECT_EQ(p.oggi, QStringLiteral("10/03/2026")); // the other two rows still serve
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(QStringLiteral("Impossibile leggere la data ultimo packinglist")))
        << prompt.lastMessage().toStdString();
}

TEST_P(DataEvaTest, TheConfirmedDateSetsTheStateAndTheDates)
{
    struct Caso {
        ModoDataEva modo;
        const char *fineVisita;
        bool evasaSpuntata;
        const char *stato;
        QDate visitata, evasa; // stored afterwards
    };
    const QDate scelta(2026, 3, 8), prima(2026, 3, 1);
    const Caso casi[] = {
        {ModoDataEva::Visitata, "", false, "C", scelta, {}},
        {ModoDataEva::Visitata, "01/03/2026", true, "S", scelta, {}},
        // "Evasa" on an order without a visit date fills both.
        {ModoDataEva::Evasa, "  ", false, "S", scelta, scelta},
        {ModoDataEva::Evasa, "01/03/2026", false, "S", prima, scelta},
    };
    int i = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(i);
        const QString n = QStringLiteral("260000") + QString::number(++i);
        scheda(n, QStringLiteral("A"), QStringLiteral("1001"),
               QString::fromLatin1(c.fineVisita).trimmed().isEmpty() ? DbValue() : DbValue(prima));
        const EsitoDataEva e = ConfermaDataEva(conn(), {n, c.evasaSpuntata},
                                               c.modo, QStringLiteral("08/03/2026"), adesso);
        ASSERT_TRUE(e.scritto);
        EXPECT_EQ(e.stato, QString::fromLatin1(c.stato));
        EXPECT_EQ(stato(n), QString::fromLatin1(c.stato));
        EXPECT_EQ(data(QStringLiteral("KQ01_D_VISITATA"), n), c.visitata);
        EXPECT_EQ(data(QStringLiteral("KQ01_D_EVASA"), n), c.evasa);
        EXPECT_EQ(e.fineVisita, c.visitata == scelta ? QStringLiteral("08/03/2026") : QStringLiteral("01/03/2026"));
        EXPECT_EQ(e.evasaIl, c.evasa.isValid() ? QStringLiteral("08/03/2026") : QString());
        EXPECT_EQ(righeLog(n), 1);
        EXPECT_TRUE(valore(QStringLiteral("KQ01_SALVA"), n).isNull()); // the form's lock is left alone
    }
}

TEST_P(DataEvaTest, AnEmptyOrInvalidDateIsRefusedAndNothingIsWritten)
{
    scheda(QStringLiteral("2600001"), QStringLiteral("A"));
    for (const char *testo : {"", "   ", "31/02/2026", "domani", "12/13/2026"}) {
        SCOPED_TRACE(testo);
        const int prima = prompt.shown.size();
        const EsitoDataEva e = ConfermaDataEva(conn(), {QStringLiteral("2600001"), true}, ModoDataEva::Evasa,
                                               QString::fromLatin1(testo), adesso);
        EXPECT_FALSE(e.scritto);
        ASSERT_EQ(prompt.shown.size(), prima + 1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QStringLiteral("Data non valida")));
    }
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("A"));
    EXPECT_TRUE(data(QStringLiteral("KQ01_D_EVASA"), QStringLiteral("2600001")).isNull());
    EXPECT_EQ(righeLog(QStringLiteral("2600001")), 0);
}

// The work-order form hands the number over as the loaded row stores it:
// an order kept with the blank an importer left after its number takes the
// date under the trimmed number too, and of an order kept under both
// spellings, two orders, the one loaded takes it, never its twin. Through
// the dialog as the form's state panel opens it, the key's blank kept.
TEST_P(DataEvaTest, AnOrderStoredWithABlankAfterItsNumberTakesTheDate)
{
    const struct Caso {
        QStringList memorizzate; // the spellings stored
        const char *passato;     // the key the form hands over
        const char *scritta;     // the row that takes the date
    } casi[] = {
        {{QStringLiteral("2600010 ")}, "2600010", "2600010 "},
        {{QStringLiteral("2600011 ")}, "2600011 ", "2600011 "},
        {{QStringLiteral("2600012"), QStringLiteral("2600012 ")}, "2600012 ", "2600012 "},
        {{QStringLiteral("2600013"), QStringLiteral("2600013 ")}, "2600013", "2600013"},
    };
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    for (const Caso &c : casi) {
        const QString passato = QString::fromLatin1(c.passato), scritta = QString::fromLatin1(c.scritta);
        SCOPED_TRACE(("'" + passato + "'").toStdString());
        for (const QString &m : c.memorizzate)
            scheda(m, QStringLiteral("A"));
        const QString argomento =
            QStringLiteral("evasa ") + argomentoNumeroDataEva(passato) + QStringLiteral(" noto=A");
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("frmdataeva"), argomento));
        auto *dialogo = qobject_cast<frmdataeva *>(w.get());
        ASSERT_NE(dialogo, nullptr);
        dialogo->txtdata[2]->setText(QStringLiteral("08/03/2026"));
        dialogo->cmddata_Click(2);
        const EsitoDataEva e = dialogo->esito();
        ASSERT_TRUE(e.scritto) << prompt.lastMessage().toStdString();
        EXPECT_EQ(e.stato, QStringLiteral("S"));
        for (const QString &m : c.memorizzate) {
            SCOPED_TRACE(("'" + m + "'").toStdString());
            EXPECT_EQ(stato(m), m == scritta ? QStringLiteral("S") : QStringLiteral("A"));
            EXPECT_EQ(data(QStringLiteral("KQ01_D_EVASA"), m), m == scritta ? QDate(2026, 3, 8) : QDate());
            // The change is among the saves of the order that took it.
            EXPECT_EQ(righeSalvataggi(m), m == scritta ? 1 : 0);
        }
        EXPECT_EQ(righeLog(scritta), 1);
    }
}

TEST_P(DataEvaTest, AnOrderGoneMeanwhileIsSaidAndNotLogged)
{
    const EsitoDataEva e = ConfermaDataEva(conn(), {QStringLiteral("2699999"), false}, ModoDataEva::Visitata,
                                           QStringLiteral("08/03/2026"), adesso);
    EXPECT_FALSE(e.scritto);
    EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("2699999")));
    EXPECT_EQ(righeLog(QStringLiteral("2699999")), 0);
}

// The work-order form's boxes are those of the state it loaded: a state
// another workstation wrote since (a mass dispatch, an invoice) is not
// undone by a date confirmed on them. Nothing is written, the new state is
// said; the state as the form knows it, in whatever letters, passes.
TEST_P(DataEvaTest, AStateChangedByAnotherWorkstationSinceTheLoadIsNotOverwritten)
{
    const struct Caso {
        const char *memorizzato, *noto;
        ModoDataEva modo;
        bool scritto;
        const char *dopo;
    } casi[] = {
        {"S", "A", ModoDataEva::Visitata, false, "S"},
        {"F", "C", ModoDataEva::Evasa, false, "F"},
        {"A", "C", ModoDataEva::Visitata, false, "A"},
        {"c", "C", ModoDataEva::Evasa, true, "S"},
        {"A", nullptr, ModoDataEva::Visitata, true, "C"}, // nothing known: no test
        // Loaded with no state, dispatched since: the empty state is known too.
        {"S", "", ModoDataEva::Visitata, false, "S"},
        {"", "", ModoDataEva::Evasa, true, "S"},
    };
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    int i = 0;
    for (const Caso &c : casi) {
        const QString n = QStringLiteral("260002") + QString::number(++i);
        SCOPED_TRACE(n.toStdString());
        scheda(n, QString::fromLatin1(c.memorizzato));
        // Through the dialog as the work-order form's state panel opens it.
        const QString argomento = (c.modo == ModoDataEva::Visitata ? QStringLiteral("visitata ") : QStringLiteral("evasa "))
                                  + n + (c.noto ? QStringLiteral(" noto=") + QString::fromLatin1(c.noto) : QString());
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("frmdataeva"), argomento));
        auto *dialogo = qobject_cast<frmdataeva *>(w.get());
        ASSERT_NE(dialogo, nullptr);
        dialogo->txtdata[2]->setText(QStringLiteral("08/03/2026"));
        dialogo->cmddata_Click(2);
        const EsitoDataEva e = dialogo->esito();
        EXPECT_EQ(e.scritto, c.scritto);
        EXPECT_EQ(stato(n).toUpper(), QString::fromLatin1(c.dopo));
        EXPECT_EQ(righeLog(n), c.scritto ? 1 : 0);
        if (!c.scritto) {
            EXPECT_TRUE(data(QStringLiteral("KQ01_D_VISITATA"), n).isNull());
            EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("un'altra postazione")))
                << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.memorizzato))));
        }
    }
}

// Another workstation dispatching the order while the date is confirmed:
// its write, not yet committed when the dialog reads the state, is waited
// for and then seen, so the dialog does not put a visit state over it.
TEST_P(DataEvaTest, ADispatchUnderWayElsewhereIsWaitedForAndNotOverwritten)
{
    scheda(QStringLiteral("2600030"), QStringLiteral("A"));
    const QString nome = QStringLiteral("altra-dataeva-") + QString::fromLatin1(
                                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    {
        QSqlDatabase altra = Database::openDedicated(conn(), nome);
        ASSERT_TRUE(altra.isOpen());
        ASSERT_TRUE(altra.transaction());
        Query q(altra);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S' WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                           {DbValue(QStringLiteral("2600030"))}))
            << q.lastError().toStdString();
        std::atomic<bool> scritto{true};
        const QString c = conn();
        std::thread dialogo([&] {
            SchedaDataEva scheda{QStringLiteral("2600030"), false};
            scheda.statoNoto = QStringLiteral("A");
            scritto = ConfermaDataEva(c, scheda, ModoDataEva::Visitata, QStringLiteral("08/03/2026"), adesso).scritto;
            Database::closeThreadConnections();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(altra.commit());
        dialogo.join();
        EXPECT_FALSE(scritto.load());
        altra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(stato(QStringLiteral("2600030")), QStringLiteral("S"));
    EXPECT_TRUE(data(QStringLiteral("KQ01_D_VISITATA"), QStringLiteral("2600030")).isNull());
    EXPECT_EQ(righeLog(QStringLiteral("2600030")), 0);
}

TZ_INSTANTIATE_DB_TEST(DataEvaTest);

} // namespace
} // namespace tz
