#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "pieces/operazionipezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/registrazione.h"
#include "station/finepezza/spostapezza.h"
#include "station/operatoridispo.h"
#include "station/pezzamostrata.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraSpostaPezzaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
}

class SpostaPezzaTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraSpostaPezzaTest);
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"OLD"_s}});
        scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"NEW"_s}});
        for (int p : {1, 12, 7000})
            pezza(u"2600002"_s, p, 100 + p);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    void pezza(const QString &dispo, int prog, int numero, const QString &sosp = {})
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_BAGNO"_s, u"OLD"_s},
                                 {u"KQ02_SOSP"_s, sosp}});
        for (int i = 1; i <= 2; ++i)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"X"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(i)}});
    }
    // The piece just saved at the station, its row as stored (its save
    // count included) when there is one.
    void sullaStazione(int prog, int numero)
    {
        campi.imposta(0, u"2600001"_s);
        QHash<QString, DbValue> riga = {{u"KQ02_COD_PROG"_s, Amount(prog)}, {u"KQ02_NUM_PEZZA"_s, Amount(numero)}};
        Query q(conn());
        if (q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = ?"_s,
                   {Amount(prog)})
            && q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(42, u"MARIO"_s);
    }
    // Another workplace's work, on a connection of its own.
    void altrove(const std::function<void()> &lavoro)
    {
        std::thread t([&] {
            lavoro();
            Database::closeThreadConnections();
        });
        t.join();
    }
    void esegui(const QString &sql)
    {
        altrove([&] { EXPECT_TRUE(EseguiSql(sql, {}, conn())) << sql.toStdString(); });
    }
    int conta(const QString &sql)
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + sql)).toInteger());
    }
    RisultatoSposta sposta(const QString &destinazione = u"2600002"_s)
    {
        OpzioniSposta o;
        o.scegliDispo = [destinazione] { return destinazione; };
        o.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); };
        return spostaPezza(ctx, o);
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
};

TEST_P(SpostaPezzaTest, PieceAndRowsMoveIntoTheNextProgressiveOfTheTarget)
{
    // A target without a dye lot of its own.
    scheda(u"2600003"_s, u"A"_s, u"15"_s, u"N1"_s);
    // One stored with the blank an importer leaves after its number.
    scheda(u"2600004 "_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"BLK"_s}});
    // A number kept under both spellings: two work orders, each with its
    // pieces and dye lot.
    scheda(u"2600005"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B5"_s}});
    scheda(u"2600005 "_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B5S"_s}});
    for (int p : {1, 2, 3})
        pezza(u"2600005"_s, p, 300 + p);
    pezza(u"2600005 "_s, 1, 400);
    struct Caso {
        int prog;
        const char *scelta; // as the search gives it
        int atteso;
        const char *bagno;   // the piece's dye lot afterwards
        const char *salvata; // the work order it is stored under afterwards
    };
    // Finished and suspended pieces into the finished range, scrap into the scrap range;
    // the work order it is in as target renumbers it there.
    for (const Caso &c : {Caso{3, "2600002", 13, "NEW", "2600002"}, Caso{7005, "2600002", 14, "NEW", "2600002"},
                          Caso{9004, "2600002", 9000, "NEW", "2600002"}, Caso{9007, "2600002", 9001, "NEW", "2600002"},
                          Caso{4, "2600003", 1, "", "2600003"}, Caso{6, "2600004", 1, "BLK", "2600004 "},
                          Caso{7, "2600005 ", 2, "B5S", "2600005 "}, Caso{8, "2600005", 4, "B5", "2600005"},
                          Caso{5, "2600001", 6, "OLD", "2600001"}}) {
        SCOPED_TRACE(c.prog);
        const QString destinazione = QString::fromLatin1(c.salvata);
        pezza(u"2600001"_s, c.prog, 500 + c.prog);
        sullaStazione(c.prog, 500 + c.prog);
        dialoghi.rispondi(0);
        const RisultatoSposta r = sposta(QString::fromLatin1(c.scelta));
        ASSERT_EQ(r.esito, EsitoSposta::Spostata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivo, Amount(c.atteso));
        EXPECT_EQ(campi.testo(0), destinazione.trimmed());
        EXPECT_EQ(testoComeSalvato(campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_NUMERO_KQ01"_s)), destinazione);
        EXPECT_EQ(campi.testo(10), QString::number(c.atteso));
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = %1"_s.arg(c.prog)), 0);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '%1' AND KQ02_COD_PROG = %2 AND "
                        u"KQ02_NUM_PEZZA = %3 AND KQ02_BAGNO = '%4'"_s.arg(destinazione)
                            .arg(c.atteso)
                            .arg(500 + c.prog)
                            .arg(QString::fromLatin1(c.bagno))),
                  1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '%1' AND KQ03_COD_PROG = %2"_s.arg(destinazione)
                            .arg(c.atteso)),
                  2);
    }
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA' AND KQ30_DETTAGLI = 'DA 2600001A 2600002' "
                    u"AND KQ30_CHI = 'MARIO' AND KQ30_PEZZA = '503'"_s),
              1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_DETTAGLI = 'DA 2600001A 2600001' AND KQ30_PEZZA = '505'"_s), 1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 9);
}

// The move is committed, the piece then gone before the station reads it
// back: said, and the station holds the piece at its new place, not at the
// one it left.
TEST_P(SpostaPezzaTest, APieceThatCannotBeReadBackAfterTheMoveIsSaid)
{
    pezza(u"2600001"_s, 3, 503);
    sullaStazione(3, 503);
    campi.imposta(10, u"3"_s);
    dialoghi.rispondi(0);
    OpzioniSposta o;
    o.scegliDispo = [] { return u"2600002"_s; };
    o.dopoConferma = [&] { esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s); };
    const RisultatoSposta r = spostaPezza(ctx, o);
    ASSERT_EQ(r.esito, EsitoSposta::Spostata);
    EXPECT_EQ(prompt.lastMessage(),
              u"La pezza è stata spostata nella disposizione 2600002 con il progressivo 13, ma non è stato possibile "
              "rileggerla: non è più presente in archivio (eliminata o spostata da un'altra postazione). Ricaricare "
              "la pezza prima di modificarla."_s);
    EXPECT_EQ(campi.testo(0), u"2600002"_s);
    EXPECT_EQ(campi.testo(10), u"13"_s);
    EXPECT_EQ(dispoPezzaMostrata(campi), u"2600002"_s);
}

// A piece an importer stored under its work order with the blank after the
// number, field 0 showing the number without it: the move reads and moves
// the piece from where it is stored, or refuses it for its printed label.
TEST_P(SpostaPezzaTest, AnImportedPieceMovesFromWhereItIsStored)
{
    const struct {
        const char *sosp;
        int numero;
        EsitoSposta esito;
    } casi[] = {{"", 503, EsitoSposta::Spostata}, {"S", 504, EsitoSposta::Rifiutata}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.sosp);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001 '"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
        pezza(u"2600001 "_s, 3, c.numero, QString::fromLatin1(c.sosp));
        campi.imposta(0, u"2600001"_s);
        QHash<QString, DbValue> riga;
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 ' AND KQ02_COD_PROG = 3"_s)
                    && q.next());
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i).toUpper(), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(10, u"3"_s);
        campi.imposta(42, u"MARIO"_s);
        dialoghi.rispondi(0);
        const RisultatoSposta r = sposta();
        ASSERT_EQ(r.esito, c.esito) << prompt.lastMessage().toStdString();
        const bool spostata = c.esito == EsitoSposta::Spostata;
        if (!spostata) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Non è possibile spostare una pezza di cui è già stato"_s))
                << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s), spostata ? 0 : 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001 '"_s), spostata ? 0 : 2);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_NUM_PEZZA = %1"_s.arg(c.numero)),
                  spostata ? 1 : 0);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600002' AND KQ03_CODUNI = %1"_s.arg(c.numero)),
                  spostata ? 2 : 0);
    }
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_DETTAGLI = 'DA 2600001A 2600002' AND KQ30_PEZZA = '503'"_s), 1);
}

TEST_P(SpostaPezzaTest, LabelledPieceOrNoPieceIsRefused)
{
    pezza(u"2600001"_s, 3, 503, u"S"_s);
    for (const bool conPezza : {true, false}) {
        sullaStazione(conPezza ? 3 : 4, 503);
        EXPECT_EQ(sposta().esito, EsitoSposta::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non è possibile spostare una pezza di cui è già stato stampato il cartellino. Rivolgersi all'ufficio"_s);
    }
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 1);

    // A piece that cannot be read is no printed label: the failure is said.
    sullaStazione(3, 503);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_SOSP TO KQ02_SOSP_ALTROVE"_s));
    const RisultatoSposta r = sposta();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_SOSP_ALTROVE TO KQ02_SOSP"_s));
    EXPECT_EQ(r.esito, EsitoSposta::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza da spostare"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(dialoghi.domande.isEmpty());
}

TEST_P(SpostaPezzaTest, AnswersNoOrNoTargetChangeNothing)
{
    pezza(u"2600001"_s, 3, 503);
    sullaStazione(3, 503);
    // NO to the first question, No to the second: back to the defect
    // entry; a search closed without a target leaves the focus alone.
    const struct {
        int domanda;
        Answer conferma;
        QString destinazione;
        bool fuocoDifetti;
    } casi[] = {
        {1, Answer::Yes, u"2600002"_s, true},
        {0, Answer::No, u"2600002"_s, true},
        {0, Answer::Yes, u"  "_s, false},
    };
    for (const auto &c : casi) {
        dialoghi.rispondi(c.domanda);
        if (c.domanda == 0) {
            prompt.answer(c.conferma);
        }
        const RisultatoSposta r = sposta(c.destinazione);
        EXPECT_EQ(r.esito, EsitoSposta::Annullata) << c.domanda;
        EXPECT_EQ(r.fuocoDifetti, c.fuocoDifetti) << c.domanda << ' ' << c.destinazione.toStdString();
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s), 1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
}

TEST_P(SpostaPezzaTest, AFailedWriteMovesNothing)
{
    pezza(u"2600001"_s, 3, 503);
    sullaStazione(3, 503);
    // The log row cannot be written (a piece number longer than its column).
    campi.imposta(41, QString(60, u'9'));
    dialoghi.rispondi(0);
    EXPECT_EQ(sposta().esito, EsitoSposta::NonRiuscita);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' AND KQ03_COD_PROG = 3"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s), 1);
    EXPECT_EQ(campi.testo(0), u"2600001"_s);
}

// The piece moved is the one the station shows: another workplace that
// renumbered it (the office's "Rinumera pezze" swapping 2 and 3), stored it
// or printed its label, before the questions or between them and the move,
// refuses the move naming the piece; nothing moves, neither piece is
// touched, nothing is logged.
TEST_P(SpostaPezzaTest, APieceChangedElsewhereIsNeverMoved)
{
    const auto rinumera = [this] {
        altrove([this] {
            ContestoOperazioni c;
            c.connessione = conn();
            c.dispo = u"2600001"_s;
            c.utente = u"UFFICIO"_s;
            EXPECT_EQ(rinumeraPezze(c, {Amount(1), Amount(3), Amount(2)}, {false}).esito, EsitoOperazione::Eseguita);
        });
    };
    const auto salva = [this] {
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'UFFICIO' WHERE KQ02_COD_NUMERO_KQ01 = '2600001' "
               u"AND KQ02_COD_PROG = 3"_s);
    };
    const auto stampa = [this] {
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s);
    };
    // Taken to another progressive, nothing left at its place.
    const auto portaVia = [this] {
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 4 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s);
    };
    // A move refused says the piece was not moved: there was nothing to save.
    const QString assente = u"La pezza 3 della dispo 2600001 aperta qui non è più in archivio: un'altra postazione "
                            "l'ha spostata, rinumerata o eliminata. La pezza non è stata spostata."_s;
    const QString cambiata = u"La pezza 3 della dispo 2600001 è stata salvata da un'altra postazione dopo che è stata "
                             "aperta qui: la pezza non è stata spostata. Riaprire la pezza per vedere i dati registrati."_s;
    // With what the other workplace stored over the piece as shown here.
    const QString nota = cambiata + u"\n\nL'altra postazione ha cambiato:\nNote: qui \"\", registrato \"UFFICIO\""_s;
    const QString sospesa =
        cambiata + u"\n\nL'altra postazione ha cambiato dati della pezza che questa maschera non mostra."_s;
    const QString etichetta =
        u"Non è possibile spostare una pezza di cui è già stato stampato il cartellino. Rivolgersi all'ufficio"_s;
    struct Caso {
        const char *cosa;
        std::function<void()> prima;  // before the move is asked for
        std::function<void()> durante; // while the target is chosen, after the questions
        QString messaggio;
        int domande; // the questions asked before the refusal
    };
    const Caso casi[] = {
        {"renumbered before", rinumera, {}, assente, 0},
        {"renumbered during", {}, rinumera, assente, 1},
        // Gone from its place is no printed label.
        {"taken away before", portaVia, {}, assente, 0},
        {"stored during", {}, salva, nota, 1},
        // The label's print is a write of the piece like any other.
        {"label printed during", {}, stampa, sospesa, 1},
        {"label printed before", stampa, {}, etichetta, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        EseguiSql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001'"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s, {}, conn());
        for (int p : {1, 2, 3})
            pezza(u"2600001"_s, p, 500 + p);
        sullaStazione(3, 503);
        if (c.prima)
            c.prima();
        const qsizetype domande = dialoghi.domande.size();
        dialoghi.rispondi(0);
        prompt.shown.clear();
        OpzioniSposta o;
        o.scegliDispo = [&] {
            if (c.durante)
                c.durante();
            return u"2600002"_s;
        };
        EXPECT_EQ(spostaPezza(ctx, o).esito, EsitoSposta::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(dialoghi.domande.size() - domande, c.domande);
        dialoghi.domande.clear();
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 3);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001'"_s), 6);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s), 3);
        EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA'"_s), 0);
        EXPECT_EQ(campi.testo(0), u"2600001"_s);
        EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_NUM_PEZZA"_s), u"503"_s);
    }
    // Loaded again as it stands after the renumbering, the piece there moves.
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL"_s, {}, conn());
    rinumera();
    sullaStazione(3, 502);
    dialoghi.rispondi(0);
    ASSERT_EQ(sposta().esito, EsitoSposta::Spostata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_NUM_PEZZA = 502"_s), 1);
}

// The move takes the piece row before its defect rows, as every writer of
// the piece does: while another station's save holds the piece, the move
// waits for it with the defect rows still free (a move that wrote them
// first would hold them against that save, which wants them next: a
// deadlock). Then it goes on. On SQLite a writing transaction holds the
// whole database, so only PostgreSQL has rows to take in an order.
TEST_P(SpostaPezzaTest, TheMoveTakesThePieceBeforeItsDefects)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "row locks: PostgreSQL only";
    pezza(u"2600001"_s, 3, 503);
    const QString c = conn();
    Transaction salvataggio(c); // the other station's save, holding the piece
    ASSERT_TRUE(salvataggio.selectForUpdate(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = "
                                            u"'2600001' AND KQ02_COD_PROG = 3"_s)
                    .has_value());
    std::atomic<bool> finito{false};
    std::optional<Amount> spostata;
    std::thread mossa([&] {
        {
            Transaction tx(c);
            spostata = scriviSpostamento(tx, {u"2600001"_s, Amount(3), u"503"_s, u"MARIO"_s}, u"2600002"_s,
                                         ProfiloSposta{}, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
            if (spostata && !tx.commit())
                spostata.reset();
        }
        Database::closeThreadConnections();
        finito = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_FALSE(finito.load()); // waiting for the piece
    bool difettiLiberi = false;
    altrove([&] {
        Transaction t(c);
        difettiLiberi = t.select(u"SELECT KQ03_ID FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' "
                                 u"AND KQ03_COD_PROG = 3 FOR UPDATE NOWAIT"_s)
                            .has_value();
        t.rollback();
    });
    EXPECT_TRUE(difettiLiberi);
    salvataggio.commit();
    mossa.join();
    ASSERT_TRUE(spostata.has_value());
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600002' AND KQ03_COD_PROG = 13"_s), 2);
}

TZ_INSTANTIATE_DB_TEST(SpostaPezzaTest);

} // namespace
} // namespace tz
