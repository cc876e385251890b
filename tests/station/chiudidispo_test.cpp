#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/chiudidispo.h"
#include "station/operatoridispo.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::DbTest;

class ChiudiDispoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerStationOperatoriDispo);
        scheda(u"2600001"_s);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void scheda(const QString &numero)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero}, {u"KQ01_STATO"_s, u"A"_s}});
    }
    void pezza(int prog, const DbValue &scelta = DbValue())
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_SCELTA"_s, scelta}});
    }
    QString stato(const QString &numero = u"2600001"_s)
    {
        return NullInTesto(Ritorno(u"SELECT KQ01_STATO AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {numero}));
    }
    void zerirad(const QByteArray &righe)
    {
        m_folder->write(u"zerirad.ini"_s, "[ZERIRAD]\r\n" + righe);
    }
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
};

TEST_P(ChiudiDispoTest, OnlySuspendedPiecesRefuseTheClose)
{
    struct Caso {
        int prog;
        EsitoChiusura esito;
        QString campo0 = u"2600001"_s; // field 0 as the load left it
    };
    // Blanks typed after the number find the work order at the load, and
    // so they do here: its pieces, and its row.
    const QList<Caso> casi = {{6999, EsitoChiusura::Chiusa},       {7000, EsitoChiusura::PezzeSospese},
                              {7999, EsitoChiusura::PezzeSospese}, {8000, EsitoChiusura::Chiusa},
                              {9000, EsitoChiusura::Chiusa},
                              {7000, EsitoChiusura::PezzeSospese, u"2600001  "_s},
                              {6999, EsitoChiusura::Chiusa, u"2600001  "_s}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.prog);
        SCOPED_TRACE(c.campo0.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
        pezza(c.prog);
        dialoghi.rispondi(0);
        ChiusuraDispo chiusura;
        chiusura.lblchiudi = u"2600001"_s; // pending, counter at zero: goes on
        const RisultatoChiusura r = chiusura.esegui({c.campo0, true, false, false, {}});
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(chiusura.lblchiudi, u"no"_s);
        if (c.esito == EsitoChiusura::PezzeSospese) {
            EXPECT_EQ(stato(), u"A"_s);
            EXPECT_EQ(prompt.shown.last().text,
                      u"Impossibile chiudere la dispo: ci sono ancora delle pezze in sospeso"_s);
            EXPECT_EQ(prompt.shown.last().title, u"Attenzione!"_s);
            EXPECT_EQ(prompt.shown.last().icon, Icon::None);
            EXPECT_TRUE(r.frmNascosto.isEmpty());
            dialoghi.domande.clear();
        } else {
            EXPECT_EQ(stato(), u"C"_s);
            EXPECT_EQ(r.frmNascosto, u"CHIUSA"_s);
        }
    }
}

// A piece suspended by another station while the question is open is seen
// by the closing itself: the work order stays open.
TEST_P(ChiudiDispoTest, APieceSuspendedDuringTheQuestionRefusesTheClose)
{
    pezza(1);
    dialoghi.rispondi(0);
    dialoghi.mentreChiede = [this](const RichiestaDomanda &) { pezza(7001); };
    ChiusuraDispo chiusura;
    chiusura.lblchiudi = u"2600001"_s;
    const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
    EXPECT_EQ(r.esito, EsitoChiusura::PezzeSospese);
    EXPECT_EQ(stato(), u"A"_s);
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().text, u"Impossibile chiudere la dispo: ci sono ancora delle pezze in sospeso"_s);
    EXPECT_TRUE(r.frmNascosto.isEmpty());
}

// Another workstation dispatches or invoices the work order while the
// question is open: the closing does not put it back to inspected.
TEST_P(ChiudiDispoTest, AStateChangedDuringTheQuestionRefusesTheClose)
{
    for (const QString &altro : {u"S"_s, u"F"_s}) {
        SCOPED_TRACE(altro.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL"_s));
        prompt.shown.clear();
        dialoghi.rispondi(0);
        dialoghi.mentreChiede = [&](const RichiestaDomanda &) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?"_s, {altro}));
        };
        ChiusuraDispo chiusura;
        chiusura.lblchiudi = u"2600001"_s;
        const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
        dialoghi.mentreChiede = nullptr;
        EXPECT_EQ(r.esito, EsitoChiusura::NonChiusa);
        EXPECT_EQ(stato(), altro);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_D_VISITATA IS NULL"_s)),
                  u"1"_s);
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().text, u"La disposizione 2600001 è stata cambiata di stato da un'altra postazione "
                                            "mentre la domanda era aperta (ora \""_s +
                                                altro + u"\"): non è stata chiusa."_s);
        EXPECT_TRUE(r.frmNascosto.isEmpty());
    }
}

// Another workstation dispatching or invoicing the work order while the
// closing writes: its write, not yet committed when the station reads the
// state, is waited for and then seen, so the closing does not put an
// inspected state over it.
TEST_P(ChiudiDispoTest, ADispatchUnderWayElsewhereIsWaitedForAndNotPutBack)
{
    for (const QString &altro : {u"S"_s, u"F"_s}) {
        SCOPED_TRACE(altro.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL"_s));
        prompt.shown.clear();
        dialoghi.rispondi(0);
        const QString nome = u"altra-chiudi-"_s + altro;
        {
            QSqlDatabase altra = Database::openDedicated(conn(), nome);
            ASSERT_TRUE(altra.isOpen());
            ASSERT_TRUE(altra.transaction());
            Query q(altra);
            ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                               {altro}))
                << q.lastError().toStdString();
            std::atomic<int> esito{-1};
            const QString c = conn();
            std::thread stazione([&] {
                ChiusuraDispo chiusura(c);
                chiusura.lblchiudi = u"2600001"_s;
                esito = int(chiusura.esegui({u"2600001"_s, true, false, false, {}}).esito);
                Database::closeThreadConnections();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(altra.commit());
            stazione.join();
            EXPECT_EQ(esito.load(), int(EsitoChiusura::NonChiusa));
            altra.close();
        }
        QSqlDatabase::removeDatabase(nome);
        EXPECT_EQ(stato(), altro);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_D_VISITATA IS NULL"_s)),
                  u"1"_s);
    }
}

// Another workstation dispatched or invoiced the work order after the
// station loaded it: the closing asks nothing and does not put it back to
// inspected. One inspected already is closed again.
TEST_P(ChiudiDispoTest, AWorkOrderDispatchedSinceTheLoadIsNotPutBack)
{
    struct Caso {
        QString stato;
        EsitoChiusura esito;
    };
    const QList<Caso> casi = {{u"S"_s, EsitoChiusura::NonChiusa},
                              {u"f"_s, EsitoChiusura::NonChiusa},
                              {u"C"_s, EsitoChiusura::Chiusa}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?, KQ01_D_VISITATA = NULL"_s, {c.stato}));
        prompt.shown.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        ChiusuraDispo chiusura;
        const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
        EXPECT_EQ(r.esito, c.esito);
        if (c.esito == EsitoChiusura::NonChiusa) {
            EXPECT_EQ(stato(), c.stato);
            EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_D_VISITATA IS NULL"_s)),
                      u"1"_s);
            EXPECT_TRUE(dialoghi.domande.isEmpty());
            ASSERT_FALSE(prompt.shown.isEmpty());
            EXPECT_EQ(prompt.shown.last().text, u"La disposizione 2600001 è già evasa o fatturata (stato \""_s
                                                    + c.stato.toUpper() + u"\"): non è stata chiusa."_s);
            EXPECT_TRUE(r.frmNascosto.isEmpty());
            dialoghi.domande.clear();
        } else {
            EXPECT_EQ(stato(), u"C"_s);
            EXPECT_EQ(r.frmNascosto, u"CHIUSA"_s);
        }
    }
}

TEST_P(ChiudiDispoTest, ClosesWithDateSignalFileAndMarks)
{
    QDir(m_folder->path()).mkdir(u"segnali"_s);
    m_folder->write(u"segnali/2600001"_s, "vecchio contenuto");
    zerirad("Chiudi= segnali\\ \r\n");

    // Pending while the counter shows metres: nothing at all.
    ChiusuraDispo chiusura;
    chiusura.lblchiudi = u"2600001"_s;
    EXPECT_EQ(chiusura.esegui({u"2600001"_s, false, true, false, {}}).esito, EsitoChiusura::InAttesa);
    EXPECT_EQ(chiusura.lblchiudi, u"2600001"_s);
    EXPECT_TRUE(dialoghi.domande.isEmpty());

    // With the piece frame shown the question opens on "NO"; "NO" stops.
    dialoghi.rispondi(1);
    EXPECT_EQ(chiusura.esegui({u"2600001"_s, true, true, false, {}}).esito, EsitoChiusura::Annullata);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].tipo, TipoDomanda::Domanda3NO);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Sei sicuro di voler chiudere la disposizione corrente?"_s);
    EXPECT_EQ(stato(), u"A"_s);

    dialoghi.rispondi(0);
    const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, false, false, true, u"P123"_s});
    ASSERT_EQ(r.esito, EsitoChiusura::Chiusa);
    EXPECT_EQ(dialoghi.domande[1].tipo, TipoDomanda::Domanda3);
    EXPECT_EQ(stato(), u"C"_s);
    const DbValue data = Ritorno(u"SELECT KQ01_D_VISITATA AS Ritorno FROM KQ01_SCHEDE"_s);
    EXPECT_EQ(data.dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(m_folder->read(u"segnali/2600001"_s), QByteArray("\r\n"));
    EXPECT_EQ(r.fileSegnale, m_folder->file(u"segnali/2600001"_s));
    // Qvd: the closed work order stays on screen until the next label print.
    EXPECT_TRUE(r.scriviCampo918);
    EXPECT_EQ(r.campo918, u"P123"_s);
    EXPECT_EQ(r.lblQAX, u"QAXs"_s);
    EXPECT_EQ(r.frmNascosto, u"CHIUSA"_s);
    EXPECT_FALSE(r.nuovaDispo);
    EXPECT_FALSE(r.etichetta);
}

TEST_P(ChiudiDispoTest, UnwrittenStateStopsBeforeMarksAndFile)
{
    zerirad("Chiudi=segnale_\r\n");
    dialoghi.rispondi(0);
    ChiusuraDispo chiusura;
    const RisultatoChiusura r = chiusura.esegui({u"2699999"_s, true, false, false, {}});
    EXPECT_EQ(r.esito, EsitoChiusura::NonChiusa);
    EXPECT_TRUE(r.frmNascosto.isEmpty());
    EXPECT_FALSE(r.nuovaDispo);
    EXPECT_FALSE(QFile::exists(m_folder->file(u"segnale_2699999"_s)));
    EXPECT_TRUE(prompt.lastMessage().contains(u"2699999"_s));

    // The database refusing the write: the same.
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ01_SCHEDE"_s));
    dialoghi.rispondi(0);
    EXPECT_EQ(chiusura.esegui({u"2600001"_s, true, false, false, {}}).esito, EsitoChiusura::NonChiusa);
    EXPECT_FALSE(QFile::exists(m_folder->file(u"segnale_2600001"_s)));
}

// A zerirad.ini that stands but cannot be read (here a folder of that
// name) is no file without Chiudi and EtiChiu: closed so, the work order
// would go without the signal file and the label its station is set for.
// Said, and the work order stays open for a closing once it reads again.
TEST_P(ChiudiDispoTest, AnUnreadableZeriradIniClosesNothing)
{
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    dialoghi.rispondi(0);
    ChiusuraDispo chiusura;
    const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
    EXPECT_EQ(r.esito, EsitoChiusura::NonChiusa);
    EXPECT_TRUE(r.frmNascosto.isEmpty());
    EXPECT_FALSE(r.nuovaDispo);
    EXPECT_EQ(stato(), u"A"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
}

TEST_P(ChiudiDispoTest, HostileNumbersNeverReachTheSignalPath)
{
    zerirad("Chiudi=segnali/x\r\n");
    for (const QString &numero : {u"../evil"_s, u"a/b"_s, u"a\\b"_s, u".."_s}) {
        SCOPED_TRACE(numero.toStdString());
        scheda(numero);
        dialoghi.rispondi(0);
        ChiusuraDispo chiusura;
        EXPECT_EQ(chiusura.esegui({numero, true, false, false, {}}).esito, EsitoChiusura::NumeroNonValido);
        EXPECT_EQ(stato(numero), u"A"_s);
    }
    EXPECT_EQ(QDir(m_folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{u"zerirad.ini"_s});
    for (const QString &ok : {u"2600001"_s, u"26.0001"_s})
        EXPECT_TRUE(numeroPerFileSegnale(ok));
    for (const QString &no : {QString(), u"26\n01"_s, u"x..y"_s})
        EXPECT_FALSE(numeroPerFileSegnale(no));
}

TEST_P(ChiudiDispoTest, AWorkOrderStoredWithABlankCloses)
{
    // The row and its pieces as an importer leaves them, a blank after the
    // number; field 0 holds the number without it.
    scheda(u"2600002 "_s);
    const auto pezzaDi = [this](const QString &numero, int prog, const DbValue &scelta) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_SCELTA"_s, scelta}});
    };
    pezzaDi(u"2600002 "_s, 7001, Amount(1));
    zerirad("Chiudi=segnale_\r\nEtiChiu=s\r\n");
    ChiusuraDispo chiusura;
    draw::RecordingCanvas tela;
    chiusura.stampaEtichetta = [&](const EtichettaChiusura &e) { disegnaEtichettaChiusura(tela, e); };
    EXPECT_EQ(chiusura.esegui({u"2600002"_s, true, false, false, {}}).esito, EsitoChiusura::PezzeSospese);
    EXPECT_EQ(stato(u"2600002 "_s), u"A"_s);

    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 1"_s));
    pezzaDi(u"2600002"_s, 9000, Amount(9));
    dialoghi.rispondi(0);
    const RisultatoChiusura r = chiusura.esegui({u"2600002"_s, true, false, false, {}});
    ASSERT_EQ(r.esito, EsitoChiusura::Chiusa);
    EXPECT_EQ(stato(u"2600002 "_s), u"C"_s);
    EXPECT_EQ(m_folder->read(u"segnale_2600002"_s), QByteArray("\r\n"));
    ASSERT_EQ(tela.pages().size(), 1u);
    QStringList voci;
    for (const draw::Item &it : tela.pages()[0].items)
        voci << it.text;
    EXPECT_EQ(voci, (QStringList{u"dispo: "_s, u"2600002"_s, u"pezze: "_s, u"1"_s, u"scarti: "_s, u"1"_s}));
}

// A number kept under both spellings is two work orders, each with its
// pieces: the one closed is refused for its own suspended pieces only, and
// its label counts its own pieces, not its twin's.
TEST_P(ChiudiDispoTest, TwinWorkOrdersCountTheirOwnPieces)
{
    scheda(u"2600001 "_s);
    const auto pezzaDi = [this](const QString &numero, int prog, const DbValue &scelta) {
        scrivi(u"KQ02_PEZZE"_s,
               {{u"KQ02_COD_NUMERO_KQ01"_s, numero}, {u"KQ02_COD_PROG"_s, Amount(prog)}, {u"KQ02_SCELTA"_s, scelta}});
    };
    zerirad("EtiChiu=s\r\n");
    struct Caso {
        const char *nome;
        QString caricata;  // the key the station loaded
        QString sospesaDi; // the work order holding a suspended piece
        EsitoChiusura esito;
        const char *pezze; // the label's counts, when closed
        const char *scarti;
    };
    const Caso casi[] = {
        {"the twin's suspended piece", u"2600001"_s, u"2600001 "_s, EsitoChiusura::Chiusa, "2", "1"},
        {"its own suspended piece", u"2600001"_s, u"2600001"_s, EsitoChiusura::PezzeSospese, "", ""},
        {"the blank's: the twin's suspended piece", u"2600001 "_s, u"2600001"_s, EsitoChiusura::Chiusa, "1", "0"},
        {"the blank's: its own suspended piece", u"2600001 "_s, u"2600001 "_s, EsitoChiusura::PezzeSospese, "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
        // "2600001": two first choices and a scrap; "2600001 ": one first choice.
        pezzaDi(u"2600001"_s, 1, Amount(1));
        pezzaDi(u"2600001"_s, 2, Amount(1));
        pezzaDi(u"2600001"_s, 9000, Amount(9));
        pezzaDi(u"2600001 "_s, 1, Amount(1));
        pezzaDi(c.sospesaDi, 7000, Amount(1));
        draw::RecordingCanvas tela;
        ChiusuraDispo chiusura;
        chiusura.caricata = c.caricata;
        chiusura.stampaEtichetta = [&](const EtichettaChiusura &e) { disegnaEtichettaChiusura(tela, e); };
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
        EXPECT_EQ(r.esito, c.esito);
        const QString altra = c.caricata == u"2600001"_s ? u"2600001 "_s : u"2600001"_s;
        EXPECT_EQ(stato(c.caricata), c.esito == EsitoChiusura::Chiusa ? u"C"_s : u"A"_s);
        EXPECT_EQ(stato(altra), u"A"_s);
        if (c.esito != EsitoChiusura::Chiusa)
            continue;
        ASSERT_EQ(tela.pages().size(), 1u);
        QStringList voci;
        for (const draw::Item &it : tela.pages()[0].items)
            voci << it.text;
        EXPECT_EQ(voci, (QStringList{u"dispo: "_s, u"2600001"_s, u"pezze: "_s, QString::fromLatin1(c.pezze),
                                     u"scarti: "_s, QString::fromLatin1(c.scarti)}));
    }
}

TEST_P(ChiudiDispoTest, ClosingLabelCountsScrapApart)
{
    zerirad("EtiChiu=s\r\n");
    for (int i = 1; i <= 8; ++i)
        pezza(i, Amount(1));
    pezza(9000, Amount(9));
    pezza(9001, Amount(5));
    pezza(10); // not graded yet: in neither count
    draw::RecordingCanvas tela;
    ChiusuraDispo chiusura;
    chiusura.stampaEtichetta = [&](const EtichettaChiusura &e) { disegnaEtichettaChiusura(tela, e); };
    dialoghi.rispondi(0);
    const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
    ASSERT_EQ(r.esito, EsitoChiusura::Chiusa);
    EXPECT_TRUE(r.etichetta);
    EXPECT_TRUE(r.nuovaDispo);
    ASSERT_EQ(tela.pages().size(), 1u);
    QStringList voci;
    for (const draw::Item &it : tela.pages()[0].items)
        voci << u"%1@%2,%3 %4%5"_s.arg(it.text).arg(it.box.left).arg(it.box.top).arg(it.font.size).arg(
            it.font.bold ? u" b"_s : QString());
    EXPECT_EQ(voci, (QStringList{u"dispo: @200,400 32"_s, u"2600001@200,1200 52 b"_s, u"pezze: @200,3000 32"_s,
                                 u"8@2500,3000 32 b"_s, u"scarti: @200,3700 32"_s, u"2@2500,3700 32 b"_s}));

    // "S" is not "s": no label.
    zerirad("EtiChiu=S\r\n");
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
    dialoghi.rispondi(0);
    EXPECT_FALSE(chiusura.esegui({u"2600001"_s, true, false, false, {}}).etichetta);
    EXPECT_EQ(tela.pages().size(), 1u);

    // Counts that cannot be read: the work order is closed, no label, and
    // the operator is told.
    zerirad("EtiChiu=s\r\n");
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_SCELTA TO KQ02_SCELTA_X"_s));
    dialoghi.rispondi(0);
    const RisultatoChiusura senza = chiusura.esegui({u"2600001"_s, true, false, false, {}});
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_SCELTA_X TO KQ02_SCELTA"_s));
    EXPECT_EQ(senza.esito, EsitoChiusura::Chiusa);
    EXPECT_FALSE(senza.etichetta);
    EXPECT_EQ(tela.pages().size(), 1u);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La disposizione è chiusa, ma l'etichetta di chiusura"_s))
        << prompt.lastMessage().toStdString();
}

// A printer map that stands but cannot be read (a folder of that name) is
// no map without "Stamp000": the label would go to whatever printer is
// current. The work order is closed, no label is printed, and the operator
// is told why.
TEST_P(ChiudiDispoTest, AnUnreadablePrinterMapPrintsNoClosingLabel)
{
    zerirad("EtiChiu=s\r\n");
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzPrinters.ini"_s));
    pezza(1, Amount(1));
    draw::RecordingCanvas tela;
    ChiusuraDispo chiusura;
    chiusura.stampaEtichetta = [&](const EtichettaChiusura &e) { disegnaEtichettaChiusura(tela, e); };
    dialoghi.rispondi(0);
    const RisultatoChiusura r = chiusura.esegui({u"2600001"_s, true, false, false, {}});
    EXPECT_EQ(r.esito, EsitoChiusura::Chiusa);
    EXPECT_EQ(stato(), u"C"_s);
    EXPECT_FALSE(r.etichetta);
    EXPECT_TRUE(tela.pages().empty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La disposizione è chiusa, ma l'etichetta di chiusura"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"QzPrinters.ini"_s)) << prompt.lastMessage().toStdString();
}

TZ_INSTANTIATE_DB_TEST(ChiudiDispoTest);

} // namespace
} // namespace tz
