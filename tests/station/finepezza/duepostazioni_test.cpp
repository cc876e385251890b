// Two stations on one piece: the one that saves later, on a piece the other
// stored since it loaded it, is refused with the piece named and keeps its
// screen; the other station's work stays stored. The same holds for the
// edits of an ended piece that the next piece start stores.
#include "core/convert.h"
#include "core/globals.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "pieces/operazionipezze.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/listadifetti.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/sceltapezza.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraDuePostazioni()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
    registerStationPezza();
}

QString rigaDue(const QString &testa, int da)
{
    return *scriviRigaDifetto(testa, Amount(da), Amount(da));
}

// What one station holds of the piece.
struct Postazione {
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
    DatiFinePezza dati;

    void nuova(const QString &operatore, const QString &contatore)
    {
        campi.imposta(0, u"2600001"_s);
        campi.imposta(42, operatore);
        campi.imposta(43, u"ST1"_s);
        stato.FrmNascosto = StatoPezza::Nuovo;
        metri.txtvalore = contatore;
    }
    // The stored piece taken up again (the reopening list), both sides shown.
    void riapre(const QString &dispoCodice, Amount prog, const QString &operatore, const QString &contatore)
    {
        QHash<QString, DbValue> riga;
        Query q(connectionOrMain(QString()));
        if (q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                   {dispoCodice, prog})
            && q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
        dati = {};
        stato.FrmNascosto = StatoPezza::Riapri;
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(0, dispoCodice);
        campi.imposta(42, operatore);
        campi.imposta(43, u"ST1"_s);
        metri.txtvalore = contatore;
        ListaDifetti lista;
        CaricaDife(lista, dispoCodice, prog);
        dati.righe = lista.righe();
        dati.lati = lista.lati();
        dati.entrambiLati = lista.entrambiLati();
    }
    EsitoFinePezza fine(ScriptedDialogs &dialoghi)
    {
        AgganciFinePezza a;
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        dialoghi.rispondi(0);
        FinePezza f(ctx, dati, a);
        return f.esegui();
    }
};

class DuePostazioniTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraDuePostazioni);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonM"_s, Amount(1)}});
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    QString pezza(const QString &colonna)
    {
        return NullInTesto(Ritorno(u"SELECT "_s + colonna + u" AS Ritorno FROM KQ02_PEZZE"_s, {}));
    }
    // Every piece row and defect row as stored.
    QString istantanea()
    {
        QStringList out;
        Query q(conn());
        if (q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_FATNUM, KQ02_VERSIONE "
                   u"FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s))
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < 6; ++i)
                    r << NullInTesto(q.value(i));
                out << r.join(u'|');
            }
        Query d(conn());
        if (d.exec(u"SELECT KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI FROM KQ03_DIFETTI "
                   u"ORDER BY KQ03_COD_PROG, KQ03_DA_METRI"_s))
            while (d.next())
                out << NullInTesto(d.value(0)) + u' ' + NullInTesto(d.value(1)) + u' ' + NullInTesto(d.value(2));
        return out.join(u'\n');
    }
    QStringList difetti()
    {
        QStringList out;
        Query q(conn());
        if (q.exec(u"SELECT KQ03_DIFETTO_KQ08 FROM KQ03_DIFETTI ORDER BY KQ03_DA_METRI"_s))
            while (q.next())
                out << NullInTesto(q.value(0));
        return out;
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    std::unique_ptr<Postazione> pa, pb;
};

// A piece ended new holds, as stored, every column of its row, not only
// those its save wrote: another workplace's change to one of the others
// (the office's note, its weight) is named by the refusal, where it read
// as a change to the defects.
TEST_P(DuePostazioniTest, ARefusalNamesAColumnTheFirstSaveDidNotWrite)
{
    const struct {
        const char *colonna, *valore, *atteso;
    } casi[] = {
        {"KQ02_COMMENTO", "'UFFICIO'", "Note: qui \"\", registrato \"UFFICIO\""},
        {"KQ02_PESO_NETTO", "12.5", "registrato \"12,5\""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pa = std::make_unique<Postazione>();
        Postazione &a = *pa;
        ASSERT_EQ(a.dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
        a.nuova(u"op1"_s, u"104"_s);
        a.dati.righe = {rigaDue(u"MACM"_s, 30)};
        ASSERT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 = %2"_s.arg(QString::fromLatin1(c.colonna),
                                                                             QString::fromLatin1(c.valore))));
        a.campi.imposta(35, u"12"_s);
        a.campi.imposta(20, u"B7"_s);
        EXPECT_EQ(a.fine(dialoghi), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().contains(u"L'altra postazione ha cambiato:"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(QString::fromUtf8(c.atteso))) << prompt.lastMessage().toStdString();
    }
}

TEST_P(DuePostazioniTest, TheLaterSaveOfAPieceStoredMeanwhileIsRefusedAndKeepsItsScreen)
{
    struct Caso {
        const char *nome;
        bool aRiapre; // A reopens the piece too, before B saves; else A holds it since its own first save
    };
    for (const Caso c : {Caso{"A stored it and still shows it", false}, Caso{"A reopened it", true}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pa = std::make_unique<Postazione>();
        pb = std::make_unique<Postazione>();
        Postazione &a = *pa, &b = *pb;
        for (Postazione *p : {&a, &b})
            ASSERT_EQ(p->dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);

        a.nuova(u"op1"_s, u"104"_s);
        a.dati.righe = {rigaDue(u"MACM"_s, 30)};
        ASSERT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const Amount prog = NullInValuta(pezza(u"KQ02_COD_PROG"_s));
        if (c.aRiapre)
            a.riapre(u"2600001"_s, prog, u"op1"_s, u"104"_s);

        // B takes the piece up and ends it with a FIL.
        b.riapre(u"2600001"_s, prog, u"op2"_s, u"185,5"_s);
        b.dati.righe << rigaDue(u"FILG"_s, 60);
        b.campi.imposta(35, u"12"_s);
        b.campi.imposta(20, u"B7"_s);
        ASSERT_EQ(b.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_EQ(difetti(), (QStringList{u"MAC"_s, u"FIL"_s}));

        // A's F1: refused, with the piece named; B's work stays.
        a.campi.imposta(35, u"12"_s);
        a.campi.imposta(20, u"B7"_s);
        const QStringList righeA = a.dati.righe;
        const QString campo11 = a.campi.testo(11);
        EXPECT_EQ(a.fine(dialoghi), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, prog)))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"La pezza 1 della dispo 2600001"_s));
        // What B changed, by the station's captions.
        EXPECT_TRUE(prompt.lastMessage().contains(u"L'altra postazione ha cambiato:"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"registrato \"185,5\""_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(difetti(), (QStringList{u"MAC"_s, u"FIL"_s}));
        EXPECT_EQ(NullInValuta(pezza(u"KQ02_MT_LORDI"_s)), *Amount::fromDecimalString(u"185.5"));
        EXPECT_EQ(pezza(u"KQ02_OPERATORE_KQ06"_s), u"OP2"_s);
        // Nothing A shows is lost.
        EXPECT_EQ(a.dati.righe, righeA);
        EXPECT_EQ(a.campi.testo(11), campo11);
        EXPECT_EQ(a.campi.testo(35), u"12"_s);

        // Reopened, A shows the stored piece and saves it.
        a.riapre(u"2600001"_s, prog, u"op1"_s, u"185,5"_s);
        a.campi.imposta(35, u"12"_s);
        a.campi.imposta(20, u"B7"_s);
        ASSERT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(difetti(), (QStringList{u"MAC"_s, u"FIL"_s}));
        EXPECT_EQ(pezza(u"KQ02_OPERATORE_KQ06"_s), u"OP1"_s);
        // And B, which has not seen that save, is refused in its turn.
        EXPECT_EQ(b.fine(dialoghi), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, prog)));
    }
}

// The office writes the piece a station holds: a defect added, the pieces
// renumbered (the station's piece now at another progressive, another piece
// at its place), the invoicing marks. The station's F1 is refused with the
// piece named and nothing of the office's write is undone; reopened, it
// saves.
TEST_P(DuePostazioniTest, TheOfficesWritesMeanwhileRefuseTheStationsSave)
{
    struct Caso {
        const char *nome;
        std::function<void(Amount prog, Amount altro)> ufficio;
        bool altrove; // the piece is no longer at its place
    };
    const Caso casi[] = {
        {"a defect added",
         [this](Amount prog, Amount) {
             scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, prog},
                                        {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s}, {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                        {u"KQ03_DA_METRI"_s, Amount(50)}});
         },
         false},
        {"the two pieces renumbered",
         [this](Amount prog, Amount altro) {
             ContestoOperazioni c;
             c.connessione = conn();
             c.dispo = u"2600001"_s;
             ProfiloRinumera r;
             r.domande = false;
             ASSERT_EQ(rinumeraPezze(c, {prog, altro}, r).esito, EsitoOperazione::Eseguita);
         },
         true},
        {"the invoice marks (as the invoicing writes them)",
         [this](Amount prog, Amount) {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 555 "
                                            u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                            {u"2600001"_s, prog}));
         },
         false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pa = std::make_unique<Postazione>();
        Postazione &a = *pa;
        ASSERT_EQ(a.dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
        const auto finisci = [&](const QString &metri) {
            a.nuova(u"op1"_s, metri);
            a.campi.imposta(35, u"12"_s);
            a.campi.imposta(20, u"B7"_s);
            ASSERT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        };
        finisci(u"90"_s);
        const Amount altro = NullInValuta(DbValue(a.campi.testo(10)));
        finisci(u"104"_s);
        const Amount prog = NullInValuta(DbValue(a.campi.testo(10)));
        a.riapre(u"2600001"_s, prog, u"op1"_s, u"104"_s);

        c.ufficio(prog, altro);
        const QString prima = istantanea();
        a.campi.imposta(35, u"12"_s);
        a.campi.imposta(20, u"B7"_s);
        EXPECT_EQ(a.fine(dialoghi), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, prog, c.altrove)))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
        if (c.altrove)
            continue;
        a.riapre(u"2600001"_s, prog, u"op1"_s, u"104"_s);
        a.campi.imposta(35, u"12"_s);
        a.campi.imposta(20, u"B7"_s);
        EXPECT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    }
}

// The office changes the work order or its norm while a piece is on the
// station: the piece is stored by the work order as it stands at its end,
// every part of the save alike (the rows' allowances by the same norm as the
// piece's), and a work order deleted meanwhile stores nothing.
TEST_P(DuePostazioniTest, TheOfficesChangesOfTheWorkOrderMeanwhileAreWhatThePieceIsStoredBy)
{
    norma(u"N2"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonM"_s, Amount(3)}});
    struct Caso {
        const char *nome;
        const char *sql;
        bool salvata;
        const char *bagno, *lordi, *bonificoRiga;
    };
    const Caso casi[] = {
        {"nothing changed", nullptr, true, "B7", "104", "1"},
        {"the dye bath", "UPDATE KQ01_SCHEDE SET KQ01_BAGNO = 'B9'", true, "B9", "104", "1"},
        {"the norm's mark-up", "UPDATE KQ11_NORME SET KQ11_maggiora = 25 WHERE KQ11_Codice_KQ12 = 'N1'", true,
         "B7", "130", "1"},
        {"another norm", "UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N2'", true, "B7", "104", "3"},
        {"the work order deleted", "DELETE FROM KQ01_SCHEDE", false, "", "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_maggiora = 0"_s));
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        pa = std::make_unique<Postazione>();
        Postazione &a = *pa;
        ASSERT_EQ(a.dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
        a.nuova(u"op1"_s, u"104"_s);
        a.dati.righe = {rigaDue(u"AM"_s, 20)};
        if (c.sql) {
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(c.sql)));
        }
        const EsitoFinePezza esito = a.fine(dialoghi);
        if (!c.salvata) {
            EXPECT_EQ(esito, EsitoFinePezza::NonSalvata);
            EXPECT_EQ(prompt.lastMessage(),
                      u"La disposizione 2600001 non è più presente in archivio: pezza non salvata."_s);
            EXPECT_EQ(istantanea(), QString());
            EXPECT_TRUE(a.dati.primaEsecuzione);
            EXPECT_EQ(a.dati.righe, QStringList{rigaDue(u"AM"_s, 20)});
            continue;
        }
        ASSERT_EQ(esito, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(pezza(u"KQ02_BAGNO"_s), QString::fromLatin1(c.bagno));
        EXPECT_EQ(pezza(u"KQ02_MT_LORDI"_s), QString::fromLatin1(c.lordi));
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ03_BONIFICO AS Ritorno FROM KQ03_DIFETTI"_s, {})),
                  QString::fromLatin1(c.bonificoRiga));
        EXPECT_EQ(pezza(u"KQ02_BONIFICO"_s), QString::fromLatin1(c.bonificoRiga));
    }
}

// Two workplaces saving one piece at the same moment, each on its own
// connection, both having loaded the same count: the check and the write of
// one are not split by the other's, so exactly one save goes through.
TEST_P(DuePostazioniTest, TwoSavesAtOnceOnTwoConnectionsOneGoesThrough)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1)},
                             {u"KQ02_VERSIONE"_s, DbValue(int64_t(4))}});
    std::atomic<int> salvate{0};
    std::atomic<bool> via{false};
    const QString connessione = conn();
    auto postazione = [&](const QString &operatore) {
        while (!via.load())
            std::this_thread::yield();
        {
            Transaction tx(connessione);
            const VersioneRegistrata v = controllaVersionePezza(tx, u"2600001"_s, Amount(1), Amount(), 4);
            if (v.stato == StatoVersionePezza::Attuale) {
                // The other workplace reads meanwhile, if it can.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = ?, KQ02_OPERATORE_KQ06 = ?"_s,
                            {DbValue(v.registrata + 1), operatore})
                    && tx.commit())
                    ++salvate;
            } else {
                tx.rollback();
            }
        }
        Database::closeThreadConnections();
    };
    std::thread a(postazione, u"OP1"_s), b(postazione, u"OP2"_s);
    via = true;
    a.join();
    b.join();
    EXPECT_EQ(salvate.load(), 1);
    EXPECT_EQ(pezza(u"KQ02_VERSIONE"_s), u"5"_s);
}

// A work order kept under both spellings of its code (with and without the
// blank after it an importer leaves) holds two pieces at one progressive:
// the check compares the count of the one of the global number loaded, or,
// with no number, of the one of the spelling given, whichever row the
// database gives first.
TEST_P(DuePostazioniTest, TheCheckComparesThePieceLoadedAmongBothSpellings)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_VERSIONE"_s, DbValue(int64_t(4))}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(2)}, {u"KQ02_VERSIONE"_s, DbValue(int64_t(7))}});
    const struct {
        const char *dispo;
        int numero;
        int64_t caricata;
        StatoVersionePezza stato;
        int64_t registrata;
    } casi[] = {
        {"2600001", 1, 4, StatoVersionePezza::Attuale, 4},  {"2600001 ", 1, 4, StatoVersionePezza::Attuale, 4},
        {"2600001", 2, 7, StatoVersionePezza::Attuale, 7},  {"2600001 ", 2, 7, StatoVersionePezza::Attuale, 7},
        {"2600001", 1, 7, StatoVersionePezza::Cambiata, 4}, {"2600001 ", 2, 4, StatoVersionePezza::Cambiata, 7},
        {"2600001", 3, 4, StatoVersionePezza::Assente, 0},  {"2600001", 0, 4, StatoVersionePezza::Attuale, 4},
        {"2600001 ", 0, 7, StatoVersionePezza::Attuale, 7},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' number " + std::to_string(c.numero));
        Transaction tx(conn());
        const VersioneRegistrata v =
            controllaVersionePezza(tx, QString::fromLatin1(c.dispo), Amount(1), Amount(c.numero), c.caricata);
        EXPECT_EQ(v.stato, c.stato);
        EXPECT_EQ(v.registrata, c.registrata);
        tx.rollback();
    }
    // The count a save reads back to keep: the one of the spelling it wrote.
    for (const auto &[dispo, versione] : {std::pair{"2600001", int64_t(4)}, std::pair{"2600001 ", int64_t(7)}}) {
        SCOPED_TRACE(std::string("read back '") + dispo + "'");
        Transaction tx(conn());
        EXPECT_EQ(versioneScritta(tx, QString::fromLatin1(dispo), Amount(1)), std::optional<int64_t>(versione));
        tx.rollback();
    }
}

// A work order an importer stored with the blank after its number, its
// pieces and their defects under it too: the station shows the work order
// as typed, without the blank. A piece reopened is stored back at the key it
// was loaded from, one row with its defects beside it, save after save; a
// second workstation's save in between refuses the later one.
TEST_P(DuePostazioniTest, APieceStoredUnderTheImportersSpellingIsSavedWhereItStands)
{
    struct Caso {
        const char *nome;
        const char *codice;   // the work order as stored
        bool altraPostazione; // B stores the piece after A reopened it
        EsitoFinePezza esito;
    };
    for (const Caso c : {Caso{"as typed", "2600001", false, EsitoFinePezza::Salvata},
                         Caso{"imported", "2600001 ", false, EsitoFinePezza::Salvata},
                         Caso{"imported, another station stored it meanwhile", "2600001 ", true,
                              EsitoFinePezza::NonSalvata}}) {
        SCOPED_TRACE(c.nome);
        const QString codice = QString::fromLatin1(c.codice);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {codice}));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, codice}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(104)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, codice}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_PROGDIFE"_s, Amount(1)}, {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"M"_s}, {u"KQ03_DA_METRI"_s, Amount(30)},
                                   {u"KQ03_A_METRI"_s, Amount(30)}});
        pa = std::make_unique<Postazione>();
        pb = std::make_unique<Postazione>();
        Postazione &a = *pa, &b = *pb;
        for (Postazione *p : {&a, &b}) {
            ASSERT_EQ(p->dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
            p->riapre(codice, Amount(1), u"op1"_s, u"104"_s);
            p->campi.imposta(0, u"2600001"_s);
            p->campi.imposta(35, u"12"_s);
            p->campi.imposta(20, u"B7"_s);
            ASSERT_EQ(p->dati.righe.size(), 1);
        }
        if (c.altraPostazione) {
            b.dati.righe << rigaDue(u"FILG"_s, 60);
            ASSERT_EQ(b.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        }
        a.dati.righe << rigaDue(u"NODG"_s, 80);
        EXPECT_EQ(a.fine(dialoghi), c.esito) << prompt.lastMessage().toStdString();
        if (c.esito == EsitoFinePezza::Salvata) {
            // Ended again as it stands: still the one row.
            a.dati.righe << rigaDue(u"BUCG"_s, 90);
            EXPECT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        } else {
            EXPECT_TRUE(prompt.lastMessage().contains(u"L'altra postazione ha cambiato:"_s))
                << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                                      {codice})),
                  u"1"_s);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {})), u"1"_s);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI "
                                      u"WHERE KQ03_COD_NUMERO_KQ02 <> ?"_s, {codice})),
                  u"0"_s);
        // Graded over every row it stores.
        EXPECT_EQ(pezza(u"KQ02_BONIFICO"_s), u"1"_s);
        EXPECT_EQ(difetti(), c.altraPostazione ? (QStringList{u"MAC"_s, u"FIL"_s})
                                               : (QStringList{u"MAC"_s, u"NOD"_s, u"BUC"_s}));
    }
}

// F3 on a piece ended and changed since ("Salva modifiche (F1)" not
// pressed): the edits are stored by the end of piece's own save before the
// choice dialog, or the start stops with them on the screen.
TEST_P(DuePostazioniTest, NextPieceStoresTheEndedPiecesEditsFirst)
{
    struct Caso {
        const char *nome;
        const char *peso;       // typed into field 35 after the end; empty: nothing typed
        bool altraPostazione;   // B stores piece 1 before A's F3
        bool riapre2;           // the dialog reopens piece 2, else a new piece
        EsitoAvvioPezza esito;
        const char *pesoFinita; // the ended piece's weight as stored afterwards
        int versioneFinita;
    };
    const Caso casi[] = {
        {"nothing typed", "", false, false, EsitoAvvioPezza::Avviata, "", 1},
        {"edits stored", "12", false, false, EsitoAvvioPezza::Avviata, "12", 3},
        {"stored meanwhile by another workplace", "12", true, false, EsitoAvvioPezza::NonSalvata, "15", 3},
        {"reopening chosen in the dialog", "12", false, true, EsitoAvvioPezza::Avviata, "12", 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        // As a fresh database: the counts the deleted pieces held forgotten.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE_ELIMINATE"_s));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(2)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(2)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(30)},
                                 {u"KQ02_SOSP"_s, u"N"_s}});
        pa = std::make_unique<Postazione>();
        pb = std::make_unique<Postazione>();
        Postazione &a = *pa, &b = *pb;
        for (Postazione *p : {&a, &b})
            ASSERT_EQ(p->dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
        a.nuova(u"op1"_s, u"104"_s);
        ASSERT_EQ(a.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const QString prog1 = a.campi.testo(10);
        const Amount finita = NullInValuta(DbValue(prog1));
        ASSERT_NE(finita, Amount(2));
        if (c.altraPostazione) {
            b.riapre(u"2600001"_s, finita, u"op2"_s, u"104"_s);
            b.campi.imposta(35, u"15"_s);
            b.campi.imposta(20, u"B7"_s);
            ASSERT_EQ(b.fine(dialoghi), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        }

        // A's screen after the end, and what the operator typed since.
        SchermoPezza schermo;
        schermo.cmdTaglia = SchermoPezza::captionSalvaModifiche();
        schermo.pezzaVisibile = false;
        if (*c.peso) {
            a.campi.imposta(35, QString::fromUtf8(c.peso));
            a.campi.imposta(20, u"B7"_s);
        }
        int salvataggi = 0, scelte = 0;
        AgganciPezza hook;
        hook.finePezza = [&](bool) {
            ++salvataggi;
            return a.fine(dialoghi);
        };
        hook.mostraScelta = [&](SceltaPezza &s) {
            ++scelte;
            if (c.riapre2) {
                const QList<RigaPezzaLista> &righe = s.dati().ListPezze;
                for (int i = 0; i < righe.size(); ++i)
                    if (righe[i].prog == Amount(2))
                        s.riapri(SceltaPezza::Lista::Pezze, i);
            } else {
                s.dati().campo0 = u"N-2"_s;
                s.conferma();
            }
        };
        std::optional<EsitoAvvioPezza> esito;
        AvvioPezza avvio(a.ctx, schermo, hook);
        avvio.avvia([&esito](EsitoAvvioPezza e) { esito = e; });
        ASSERT_EQ(esito, c.esito) << prompt.lastMessage().toStdString();

        const auto pezzaDb = [this](Amount prog, const QString &colonna) {
            return NullInTesto(Ritorno(u"SELECT "_s + colonna + u" AS Ritorno FROM KQ02_PEZZE WHERE "
                                       u"KQ02_COD_PROG = ?"_s,
                                       {prog}));
        };
        EXPECT_EQ(salvataggi, *c.peso ? 1 : 0);
        EXPECT_EQ(pezzaDb(finita, u"KQ02_PESO_NETTO"_s), QString::fromUtf8(c.pesoFinita));
        EXPECT_EQ(pezzaDb(finita, u"KQ02_VERSIONE"_s), QString::number(c.versioneFinita));
        // Piece 2 is never written, reopened or not.
        EXPECT_EQ(pezzaDb(Amount(2), u"KQ02_PESO_NETTO"_s), u"30"_s);
        EXPECT_TRUE(pezzaDb(Amount(2), u"KQ02_VERSIONE"_s).isEmpty());
        if (c.esito == EsitoAvvioPezza::NonSalvata) {
            // Refused with the piece named; nothing of A's screen is lost and
            // no other piece is offered.
            const QStringList messaggi = prompt.messages();
            EXPECT_TRUE(std::any_of(messaggi.cbegin(), messaggi.cend(), [&](const QString &t) {
                return t.startsWith(messaggioRifiutoStazione(u"2600001"_s, finita));
            }));
            EXPECT_EQ(scelte, 0);
            EXPECT_EQ(a.campi.testo(10), prog1);
            EXPECT_EQ(a.campi.testo(35), u"12"_s);
            EXPECT_EQ(schermo.cmdTaglia, SchermoPezza::captionSalvaModifiche());
            continue;
        }
        EXPECT_EQ(scelte, 1);
        EXPECT_EQ(schermo.cmdTaglia, SchermoPezza::captionFinePezza());
        EXPECT_EQ(a.campi.testo(10), c.riapre2 ? u"2"_s : QString());
        EXPECT_EQ(a.campi.testo(35), c.riapre2 ? u"30"_s : QString());
    }
}

TZ_INSTANTIATE_DB_TEST(DuePostazioniTest);

} // namespace
} // namespace tz
