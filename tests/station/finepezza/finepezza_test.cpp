#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/attesablocco.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "station/difetti/caricadifetti.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/campirifiutati.h"
#include "station/stationtest.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraFinePezzaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
}

QString rigaFp(const QString &codice, int da, int a)
{
    return *scriviRigaDifetto(codice, Amount(da), Amount(a));
}

class FinePezzaTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraFinePezzaTest);
        zerirad("Scarto=NO\r\n");
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s},
                        {u"KQ11_BonP"_s, *Amount::fromDecimalString(u"0.5")},
                        {u"KQ11_BonM"_s, Amount(1)},
                        {u"KQ11_BonG"_s, Amount(2)},
                        {u"KQ11_BonS"_s, *Amount::fromDecimalString(u"0.25")},
                        {u"KQ11_Perc2"_s, Amount(1)},
                        {u"KQ11_Perc3"_s, Amount(3)}});
        caricaDispo();
        campi.imposta(0, u"2600001"_s);
        campi.imposta(42, u"mario"_s);
        campi.imposta(43, u"ST1"_s);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"BM"_s, 20, 20), rigaFp(u"C+"_s, 30, 36),
                      rigaFp(u"DG"_s, 50, 50)};
        dati.immagini = {u"a.jpg"_s, QString(), QString(), u"d.jpg"_s};
        contatore = u"120,5"_s;
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    void zerirad(const QByteArray &righe) { m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\n" + righe); }
    void caricaDispo() { ASSERT_EQ(dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata); }
    EsitoFinePezza fine(AgganciFinePezza a = {})
    {
        if (!a.adesso)
            a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        FinePezza f(ctx, dati, a);
        const EsitoFinePezza e = f.esegui();
        rapporto = f.rapporto();
        return e;
    }
    int conta(const QString &sql, const Params &p = {})
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + sql, p)).toInteger());
    }
    DbValue valore(const QString &sql, const Params &p = {}) { return Ritorno(sql, p); }
    // Whether the run asked the cut question.
    bool domandaTaglio() const
    {
        return std::any_of(dialoghi.domande.begin(), dialoghi.domande.end(),
                           [](const RichiestaDomanda &d) { return d.domanda == u"Vuoi creare un taglio?"_s; });
    }
    // A stored piece with its defect rows.
    // The row of a stored piece as a reopening loads it: its key and its save count.
    QHash<QString, DbValue> rigaRiaperta(int prog, int numero)
    {
        return {{u"KQ02_COD_PROG"_s, Amount(prog)},
                {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                {u"KQ02_VERSIONE"_s, valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                            {Amount(prog)})}};
    }
    void pezzaSalvata(int prog, int numero, const QStringList &codici)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_MT_LORDI"_s, Amount(40)},
                                 {u"KQ02_SOSP"_s, u""_s}});
        int i = 0;
        for (const QString &c : codici)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_DIFETTO_KQ08"_s, c},
                                       {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(++i)},
                                       {u"KQ03_A_METRI"_s, Amount(i)}});
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    QString &contatore = metri.txtvalore; // what the counter shows
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
    DatiFinePezza dati;
    FinePezza::Rapporto rapporto;
};

TEST_P(FinePezzaTest, NewPieceIsStoredWithRowsGradeAndAllowanceOfTheStation)
{
    int recuperi = 0, salvati = 0, rele = 0;
    AgganciFinePezza a;
    a.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++recuperi; };
    a.segnaRecuperoSalvato = [&](const ContestoStazione &) { ++salvati; };
    a.releFinePezza = [&] { ++rele; };
    stato.lblGRUPPODIF = u"A"_s;
    stato.visita = true;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Confermi la fine della pezza?"_s);
    EXPECT_EQ(recuperi, 1);
    EXPECT_EQ(salvati, 1);
    EXPECT_EQ(rele, 1);
    EXPECT_FALSE(stato.visita);

    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE"_s) && q.next());
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_COD_PROG"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_NUM_PEZZA"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_MT_LORDI"_s)), *Amount::fromDecimalString(u"120.5"));
    EXPECT_EQ(NullInTesto(q.value(u"KQ02_BAGNO"_s)), u"B7"_s);
    EXPECT_EQ(NullInTesto(q.value(u"KQ02_OPERATORE_KQ06"_s)), u"MARIO"_s);
    EXPECT_EQ(NullInTesto(q.value(u"KQ02_MACCHINA"_s)), u"ST1"_s);
    EXPECT_EQ(NullInTesto(q.value(u"KQ02_TEST15"_s)), u"09:30"_s);
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_NUMDIFP"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_NUMDIFG"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_NUMDIFS"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_DIFCONT"_s)), Amount(6));
    // The station's captions are stored as they stand: an empty one as an
    // empty text, not as Null.
    for (const char *c : {"KQ02_NUMPEZCLI", "KQ02_CASSA", "KQ02_TESSITURA", "KQ02_TELAIO", "KQ02_PZTESSI",
                          "KQ02_COMMENTO", "KQ02_COMMENTO2"})
        EXPECT_TRUE(q.value(QString::fromLatin1(c)).isEmptyText()) << c;

    // The rows: the side shown, numbered from 1, with their pictures and allowances.
    Query d(conn());
    ASSERT_TRUE(d.exec(u"SELECT KQ03_PROGDIFE, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_JPG, KQ03_BONIFICO, "
                       u"KQ03_RETRO, KQ03_CODUNI, KQ03_GRPDIF FROM KQ03_DIFETTI ORDER BY KQ03_PROGDIFE"_s));
    PezzaStazione riferimento;
    riferimento.dispo = u"2600001"_s;
    riferimento.listaDifetti = dati.righe;
    ValutazioneStazione v(riferimento);
    const QStringList codici = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(d.next());
        EXPECT_EQ(NullInLong(d.value(0)), i + 1);
        EXPECT_EQ(NullInTesto(d.value(1)), codici[i]);
        EXPECT_EQ(NullInTesto(d.value(3)), (QStringList{u"a.jpg"_s, {}, {}, u"d.jpg"_s})[i]);
        EXPECT_TRUE(d.value(3).isText()) << i; // no picture: an empty text
        EXPECT_EQ(NullInValuta(d.value(4)), v.BonificoRigaDifetto(i)) << i;
        EXPECT_TRUE(d.value(5).isNull());
        EXPECT_EQ(NullInValuta(d.value(6)), Amount(1));
        EXPECT_EQ(NullInTesto(d.value(7)), u"A"_s);
    }

    // Grade and allowance: what the station's grading gives on the stored piece.
    PezzaStazione s;
    s.dispo = u"2600001"_s;
    s.progressivo = u"1"_s;
    s.numeroPezza = q.value(u"KQ02_NUM_PEZZA"_s);
    s.mtLordi = q.value(u"KQ02_MT_LORDI"_s);
    s.numDifP = q.value(u"KQ02_NUMDIFP"_s);
    s.numDifM = q.value(u"KQ02_NUMDIFM"_s);
    s.numDifG = q.value(u"KQ02_NUMDIFG"_s);
    s.numDifS = q.value(u"KQ02_NUMDIFS"_s);
    s.numDifK = q.value(u"KQ02_NUMDIFK"_s);
    s.nDifetti = q.value(u"KQ02_N_DIFETTI"_s);
    s.contatore = u"120,5"_s;
    s.inizio = u"0"_s;
    ValutazioneStazione(s).RicalcolaBonifico();
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_BONIFICO"_s)), NullInValuta(s.bonifico));
    EXPECT_EQ(NullInValuta(q.value(u"KQ02_SCELTA"_s)), NullInValuta(s.sceltaRecord));
    EXPECT_EQ(rapporto.bonifico, NullInValuta(s.bonifico));
    EXPECT_GT(NullInValuta(s.bonifico), Amount());

    // The station now shows the stored piece, ready for "Salva modifiche".
    EXPECT_FALSE(dati.primaEsecuzione);
    EXPECT_EQ(campi.testo(10), u"1"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
}

// The work order typed with blanks around it: the piece's work order is the
// number itself, its supplier piece the text as typed; the skew entries are
// stored as numbers (a blank one as 0) and emptied for the next piece.
TEST_P(FinePezzaTest, TypedWorkOrderAndSkewEntriesOfANewPiece)
{
    campi.imposta(0, u" 2600001 "_s);
    const struct {
        int campo;
        const char *scritto, *salvato;
    } stf[] = {{201, "2,5", "2.5"}, {202, "", "0"}, {203, "  ", "0"}, {204, "-3", "-3"}, {210, "7", "7"}};
    for (const auto &c : stf)
        campi.imposta(c.campo, QString::fromLatin1(c.scritto));
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(u"KQ02_COD_NUMERO_KQ01"_s)), u"2600001"_s);
    ASSERT_TRUE(q.value(u"KQ02_PEZZA_FORN"_s).isText());
    EXPECT_EQ(q.value(u"KQ02_PEZZA_FORN"_s).text(), u" 2600001 "_s);
    for (const auto &c : stf) {
        EXPECT_EQ(NullInValuta(q.value(u"KQ02_STF%1"_s.arg(c.campo - 200))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.salvato)))
            << c.campo;
    }
    for (int i = 201; i <= 210; ++i)
        EXPECT_EQ(campi.testo(i), QString()) << i;
    EXPECT_FALSE(q.next());
}

TEST_P(FinePezzaTest, FailureAtADefectRowLeavesNoPieceAndNoCounterMoved)
{
    // The norm's automatic counter gives the customer number: the numbering
    // steps it inside the save.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CONTA = 41, KQ11_FCONTA = ?"_s, {true}));
    caricaDispo();
    AgganciFinePezza a;
    int salvati = 0;
    a.segnaRecuperoSalvato = [&](const ContestoStazione &) { ++salvati; };
    // The third row's picture name does not fit its column: that insert fails.
    dati.immagini[2] = QString(300, u'x');
    const QStringList righePrima = dati.righe;
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_EQ(rapporto.passo, u"la scrittura dei difetti"_s);
    EXPECT_EQ(rapporto.numeri.lblpezza, u"42"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"la scrittura dei difetti"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ11_CONTA AS Ritorno FROM KQ11_NORME"_s)), Amount(41));
    EXPECT_EQ(salvati, 0);
    // The piece stays on the station as it was, for another run.
    EXPECT_TRUE(dati.primaEsecuzione);
    EXPECT_EQ(dati.righe, righePrima);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
}

TEST_P(FinePezzaTest, SaveChangesTwiceKeepsOneRow)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dati.righe.removeLast();
        dati.immagini.removeLast();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), dati.righe.size());
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)),
                  *Amount::fromDecimalString(u"12.5"));
    }
}

// "Salva modifiche" takes the work order's weights over the piece's, but a
// weight the work order does not have never wipes the one the piece holds
// (stored by the label press, still on the screen).
TEST_P(FinePezzaTest, SaveChangesKeepsTheWeightsTheWorkOrderLacks)
{
    struct Caso {
        const char *nome;
        DbValue pesoDispo, pmqDispo;
        Amount pesoAtteso, pmqAtteso;
    };
    const Caso casi[] = {
        {"scheda vuota", DbValue(), DbValue(), Amount(1370), Amount(210)},
        {"scheda con i pesi", DbValue(Amount(1500)), DbValue(Amount(230)), Amount(1500), Amount(230)},
        {"solo il peso al metro", DbValue(Amount(1500)), DbValue(), Amount(1500), Amount(210)},
    };
    const auto esegui = [&](const QString &sql, const Params &p) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    };
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    campi.imposta(35, u"12,5"_s);
    campi.imposta(20, u"B7"_s);
    campi.imposta(17, u"1"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = ?, KQ01_PMQRIL = ?"_s, {c.pesoDispo, c.pmqDispo});
        caricaDispo();
        // The label press stores the piece's own weights; the fields show them.
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESOMTL = ?, KQ02_PESOMTQ = ?"_s, {Amount(1370), Amount(210)});
        // As the press does, the station takes the count its write left.
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(),
                             NullInTesto(valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE"_s)));
        campi.imposta(15, u"1370"_s);
        campi.imposta(16, u"210"_s);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESOMTL AS Ritorno FROM KQ02_PEZZE"_s)), c.pesoAtteso);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_PESOMTQ AS Ritorno FROM KQ02_PEZZE"_s)), c.pmqAtteso);
    }
}

// Another workstation holds SQLite's write lock: the save waits a moment
// only, says so and offers to try again; "No" stores nothing and loses
// nothing, "Sì" once the lock is gone stores the piece once.
TEST_P(FinePezzaTest, AnotherWorkstationWritingIsSaidAndTheSaveTriedAgain)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the write lock of a whole database is SQLite's";
    QSqlDatabase altra = Database::openDedicated(conn(), u"altraPostazione"_s);
    ASSERT_TRUE(altra.isOpen());
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::Yes ? "tried again" : "not tried again");
        QSqlQuery blocco(altra);
        ASSERT_TRUE(blocco.exec(u"BEGIN IMMEDIATE"_s)) << blocco.lastError().text().toStdString();
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == kSalvaAltraPostazioneScrive && risposta == Answer::Yes)
                QSqlQuery(altra).exec(u"COMMIT"_s);
        };
        prompt.answer(risposta);
        dialoghi.rispondi(0);
        QElapsedTimer t;
        t.start();
        const EsitoFinePezza e = fine();
        prompt.whileShown = {};
        EXPECT_LT(t.elapsed(), 10000);
        EXPECT_TRUE(prompt.messages().contains(kSalvaAltraPostazioneScrive)) << qPrintable(prompt.messages().join(u'|'));
        if (risposta == Answer::No) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            QSqlQuery(altra).exec(u"COMMIT"_s);
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
        } else {
            EXPECT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        }
    }
    altra.close();
}

TEST_P(FinePezzaTest, MetreBlockWarnsAfterTheSaveAboveTheLimitOnly)
{
    zerirad("Scarto=NO\r\nBloccoMetri=10\r\n");
    // Pieces without defects: a piece of 0,5 m holds none past its end.
    dati.righe.clear();
    dati.immagini.clear();
    // 100 m loaded, 10 % more allowed: 110 m pass, 110,5 m warn.
    for (const QString &metri : {u"110"_s, u"0,5"_s}) {
        SCOPED_TRACE(metri.toStdString());
        contatore = metri;
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(rapporto.bloccoMetri, metri == u"0,5"_s);
    }
    EXPECT_EQ(prompt.lastMessage(), u"E' stato superato il limite di metri previsto. Dopo questa pezza non sarà "
                                    u"possibile visitarne altre all'interno della disposizione corrente."_s);
}

// A work order an importer stored with a blank after its number: its loaded
// metres are its limit, and its pieces stored either way count toward it.
TEST_P(FinePezzaTest, MetreBlockOfAWorkOrderStoredWithABlank)
{
    zerirad("Scarto=NO\r\nBloccoMetri=10\r\n");
    dati.righe.clear();
    dati.immagini.clear();
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
    // 50 m of 110 allowed: no warning.
    contatore = u"50"_s;
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(rapporto.bloccoMetri);
    // A piece of 61 m stored under the number with its blank: 111 m warn.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
    contatore = u"61"_s;
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(rapporto.bloccoMetri);
}

// The loaded metres that cannot be read are no limit of 0: the piece is
// stored and nothing warns of a limit no one can tell.
TEST_P(FinePezzaTest, MetreBlockThatCannotReadTheLoadedMetresWarnsOfNothing)
{
    zerirad("Scarto=NO\r\nBloccoMetri=10\r\n");
    dati.righe.clear();
    dati.immagini.clear();
    contatore = u"50"_s;
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_MT_CARICO TO KQ01_MT_ALTROVE"_s));
    const EsitoFinePezza e = fine();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_MT_ALTROVE TO KQ01_MT_CARICO"_s));
    ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(rapporto.bloccoMetri);
    EXPECT_FALSE(prompt.messages().join(u'|').contains(u"limite di metri"_s)) << qPrintable(prompt.messages().join(u'|'));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// The comment spelt out is what labels and exports print: one whose codes
// cannot be read stores no piece, rather than a comment with its codes gone.
TEST_P(FinePezzaTest, ACommentWhoseCodesCannotBeReadStoresNoPiece)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"899"_s}, {u"KQ15_DESC0"_s, u"PESO"_s}});
    campi.imposta(21, u"*899 7%"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_ALTROVE"_s));
    dialoghi.rispondi(0);
    const EsitoFinePezza e = fine();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ15_ALTROVE RENAME TO KQ15_COMMENTI"_s));
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere i commenti della pezza"_s))
        << prompt.lastMessage().toStdString();
    // Readable, it is stored spelt out.
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_COMMENTO2 AS Ritorno FROM KQ02_PEZZE"_s)), u"PESO  7%"_s);
}

// The spelt-out copy is cut to its column: a short comment whose codes spell
// out long still stores its piece, whole in the comment itself.
TEST_P(FinePezzaTest, ACommentSpeltOutLongerThanItsColumnStillStoresThePiece)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"898"_s}, {u"KQ15_DESC0"_s, QString(200, u'L')}});
    campi.imposta(21, u"*898 *898"_s);
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"*898 *898"_s);
    const QString copia = NullInTesto(valore(u"SELECT KQ02_COMMENTO2 AS Ritorno FROM KQ02_PEZZE"_s));
    EXPECT_EQ(copia.size(), 250);
    EXPECT_TRUE(copia.startsWith(QString(200, u'L') + u' ')) << copia.toStdString();
}

TEST_P(FinePezzaTest, SaveChangesOfAPieceDeletedMeanwhileIsRefused)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"non è presente in archivio"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
}

// A stored piece that cannot be read is not a piece gone: the operator is
// told the read failed, and the piece stays as stored for another F1.
TEST_P(FinePezzaTest, SaveChangesOfAPieceThatCannotBeReadSaysSoNotThatItIsGone)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    const EsitoFinePezza e = fine();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza 2600001/1: pezza non salvata."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    // Readable again, the same F1 saves it.
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
}

TEST_P(FinePezzaTest, ModificationRunRefusesMissingWeightBathAndGrade)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    struct Caso {
        QString peso, bagno, scelta, messaggio;
    };
    const QList<Caso> casi = {
        {u""_s, u"B"_s, u"1"_s, u"Peso mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u""_s, u"1"_s, u"Bagno mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u"B"_s, u""_s, u"Scelta mancante. Impossibile salvare la pezza"_s},
        // Blanks are no bath and no grade either.
        {u"10"_s, u"  "_s, u"1"_s, u"Bagno mancante. Impossibile salvare la pezza"_s},
        {u"10"_s, u"B"_s, u" "_s, u"Scelta mancante. Impossibile salvare la pezza"_s},
    };
    for (const Caso &c : casi) {
        campi.imposta(35, c.peso);
        campi.imposta(20, c.bagno);
        campi.imposta(17, c.scelta);
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
    EXPECT_EQ(dialoghi.domande.size(), 1); // no confirmation after a refusal
}

// The weight, bath and grade a finished piece needs are not asked of a
// suspended or a scrap piece saved again.
TEST_P(FinePezzaTest, ModificationRunOfASuspendedOrScrapPieceSkipsTheChecks)
{
    for (const int prog : {7000, 9000}) {
        SCOPED_TRACE(prog);
        pezzaSalvata(prog, prog, {});
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, prog));
        campi.imposta(10, QString::number(prog));
        campi.imposta(35, QString());
        campi.imposta(20, QString());
        campi.imposta(17, QString());
        stato.FrmNascosto = StatoPezza::Riapri;
        dati.primaEsecuzione = false;
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(prompt.messages().contains(u"Peso mancante. Impossibile salvare la pezza"_s));
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)}), 1);
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2);
}

// A field the piece record refuses stops F1 before any question, with the
// field's message, and nothing is written: not on a new piece, not on a
// stored one (the refusal is not shown after a save with grade 0).
TEST_P(FinePezzaTest, AFieldTheRecordRefusesStopsTheSaveBeforeAnyQuestion)
{
    const auto pezze = [&] {
        QStringList righe;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s));
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                righe << q.columnName(i) + u"="_s + NullInTesto(q.value(i));
        return righe.join(u"|"_s);
    };
    const QList<test::CampoRifiutato> casi = test::campiRifiutati();
    for (bool nuova : {true, false}) {
        if (!nuova) {
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            campi.imposta(35, u"12,5"_s);
            campi.imposta(20, u"B7"_s);
            campi.imposta(17, u"1"_s);
        }
        const QString prima = pezze();
        const qsizetype domande = dialoghi.domande.size();
        for (const test::CampoRifiutato &c : casi) {
            SCOPED_TRACE((nuova ? "new piece, field " : "stored piece, field ") + std::to_string(c.campo));
            const QString era = campi.testo(c.campo);
            campi.imposta(c.campo, c.testo);
            prompt.shown.clear();
            EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
            EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
            EXPECT_EQ(dialoghi.domande.size(), domande);
            EXPECT_EQ(pezze(), prima);
            campi.imposta(c.campo, era);
        }
    }
}

// Numbers typed outside the piece record, the weft skew measures and the
// Remaldi mode's declared metres, are refused by their captions too: "dodici"
// is not taken for no declared metres.
TEST_P(FinePezzaTest, TypedNumbersOutsideTheRecordAreRefusedByTheirCaptions)
{
    const auto numero = [](const char *d) { return regional::typedNumberRefused(QString::fromUtf8(d)); };
    struct Caso {
        int campo;          // a weft skew field; 0: the declared metres (Remaldi mode)
        QString testo;
        QString messaggio;
    };
    const Caso casi[] = {
        {201, u"abc"_s, numero("Cm ini")},
        {203, u"1e3"_s, numero("Cm.fin.")},
        // A number wider, as it is stored, than the measure's column.
        {205, u"-123456,789"_s, numero("media")},
        {0, u"dodici"_s, numero("Metri dichiarati della pezza del cliente")},
        {0, u"99999999999999999"_s, numero("Metri dichiarati della pezza del cliente")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        stato.lblqvd = c.campo == 0 ? u"O"_s : QString();
        if (c.campo)
            campi.imposta(c.campo, c.testo);
        else
            dati.qvdrDichiaratiPezza = c.testo;
        prompt.shown.clear();
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        if (c.campo)
            campi.imposta(c.campo, QString());
        dati.qvdrDichiaratiPezza.clear();
    }
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
}

TEST_P(FinePezzaTest, ModificationRunBathWaiverAndWeightLimit)
{
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata);
    campi.imposta(17, u"1"_s);
    struct Caso {
        QByteArray zerirad;
        QString bagno, peso;
        bool salvata, avviso;
    };
    const QList<Caso> casi = {
        {"NoBagno= s \r\n", {}, u"10"_s, true, false},
        {"NoBagno=S\r\n", {}, u"10"_s, false, false},
        {"MaxKG=25\r\n", u"B"_s, u"25"_s, true, false},
        {"MaxKG=25\r\n", u"B"_s, u"25,01"_s, true, true},
        {"MaxKG=\r\n", u"B"_s, u"9999"_s, true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.zerirad.toStdString() + " " + c.peso.toStdString());
        zerirad("Scarto=NO\r\n" + c.zerirad);
        campi.imposta(20, c.bagno);
        campi.imposta(35, c.peso);
        prompt.shown.clear();
        dialoghi.rispondi(0);
        EXPECT_EQ(fine() == EsitoFinePezza::Salvata, c.salvata);
        EXPECT_EQ(prompt.messages().contains(u"Il peso della pezza supera il peso massimo consentito"_s), c.avviso);
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

TEST_P(FinePezzaTest, StopAtEachQuestionThenRerunMarksUpOnce)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_maggiora = 2"_s));
    caricaDispo();
    contatore = u"100"_s;
    dati.addMetri = u"1"_s;
    dati.aperti = {u"XM     "_s + QString::number(5).rightJustified(10),
                   u"YG     "_s + QString::number(8).rightJustified(10)};
    // A customer numbering by cuts, a roll with a cut already stored: the cut
    // question is asked.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'E'"_s));
    caricaDispo();
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(1)},
                             {u"KQ02_NUMPEZCLI"_s, u"L260001503"_s}});
    dati.lblpezza = u"L260001500"_s;
    enum class Fermo { Conferma, Taglio, Aperti, ZeroMetri, MetriNegativi };
    for (Fermo f : {Fermo::Conferma, Fermo::Taglio, Fermo::Aperti, Fermo::ZeroMetri, Fermo::MetriNegativi}) {
        SCOPED_TRACE(int(f));
        const bool senzaMetri = f == Fermo::ZeroMetri || f == Fermo::MetriNegativi;
        contatore = f == Fermo::ZeroMetri ? u"0"_s : f == Fermo::MetriNegativi ? u"-3"_s : u"100"_s;
        dialoghi.rispondi(f == Fermo::Conferma ? 1 : 0);
        // The open defects are asked first, the cut only once the metres are known good.
        if (f != Fermo::Conferma)
            prompt.answer(f == Fermo::Aperti ? Answer::No : Answer::Yes);
        if (f == Fermo::Taglio)
            dialoghi.rispondi(-1); // the cut question closed without an answer
        prompt.shown.clear();
        dialoghi.domande.clear();
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(domandaTaglio(), f == Fermo::Taglio);
        if (senzaMetri) {
            EXPECT_EQ(prompt.lastMessage(), u"Pezza non verificata"_s);
        }
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(dati.addMetri, u"1"_s);
        EXPECT_EQ(dati.aperti.size(), 2);
        EXPECT_EQ(dati.righe.size(), 4);
        EXPECT_TRUE(dati.primaEsecuzione);
    }
    contatore = u"100"_s;
    dialoghi.rispondi(0);
    prompt.answer(Answer::Yes);
    dialoghi.rispondi(0); // the cut: "SI"
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
              Amount(102));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_LUNGORIGINALE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
              Amount(100));
    // The cut answered yes: the next cut of the roll.
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
              u"L260001504"_s);
    EXPECT_EQ(dati.contatore, u"102"_s);
    EXPECT_EQ(dati.addMetri, u"3"_s);
    EXPECT_EQ(dati.originale, u"100"_s);
    // The open defects were closed at the count, in their order, and stored with the others.
    EXPECT_TRUE(dati.aperti.isEmpty());
    ASSERT_EQ(dati.righe.size(), 6);
    EXPECT_EQ(dati.righe[4], u"XM     "_s + u"5"_s.rightJustified(10) + u"102"_s.rightJustified(10));
    EXPECT_EQ(dati.righe[5], u"YG     "_s + u"8"_s.rightJustified(10) + u"102"_s.rightJustified(10));
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 6);
}

// The count, with its mark-up, above the metres still declared on the work
// order warns and the piece is saved all the same; the Remaldi mode has its
// own limits and is not warned here.
TEST_P(FinePezzaTest, CountAboveTheDeclaredMetresWarnsAndSaves)
{
    struct Caso {
        const char *nome;
        const char *conta, *maggiora, *dichiarati;
        bool remaldi;
        bool avviso;
    };
    const Caso casi[] = {
        {"equal passes", "100", "0", "100", false, false},
        {"one centimetre above", "100,01", "0", "100", false, true},
        {"the mark-up takes it above", "100", "2", "101", false, true},
        // 0,25 % of 90,01 m is 0,225025: 0,23 added, not 0,2250 and then 0,22.
        {"the mark-up rounded once", "90,01", "0.25", "90,23", false, true},
        {"Remaldi mode", "100,01", "0", "100", true, false},
    };
    const QString testo =
        u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare eventuali anomalie"_s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_maggiora = ?"_s,
                                       {*Amount::fromDecimalString(QString::fromLatin1(c.maggiora))}));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        stato.lblcontmetri = u"S"_s;
        stato.lblqvd = c.remaldi ? u"O"_s : QString();
        dati.primaEsecuzione = true;
        dati.righe.clear();
        dati.immagini.clear();
        contatore = QString::fromLatin1(c.conta);
        campi.imposta(40, QString::fromLatin1(c.dichiarati));
        prompt.shown.clear();
        dialoghi.rispondi(0);
        if (c.remaldi)
            dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.messages().contains(testo), c.avviso);
    }
}

// The cut question and what the numbering gives: the answer decides the
// customer number, a refusal (cut after 99) is shown once the save is over,
// and the last number reaches pztalima.ini only with a commit.
TEST_P(FinePezzaTest, CutAnswerNumbersTheRollAndARefusalIsShownAfterTheSave)
{
    struct Caso {
        const char *nome;
        const char *esistente; // the roll's stored cut
        Answer risposta;
        const char *atteso;    // stored KQ02_NUMPEZCLI; "" = refused
    };
    const Caso casi[] = {
        {"yes: next cut", "L260001503", Answer::Yes, "L260001504"},
        {"no: the number shown", "L260001503", Answer::No, "L260001500"},
        {"yes after cut 99: refused", "L260001599", Answer::Yes, ""},
    };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'E'"_s));
    caricaDispo();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        QFile::remove(m_folder->path() + u"/pztalima.ini"_s);
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1)},
                                 {u"KQ02_NUMPEZCLI"_s, QString::fromLatin1(c.esistente)}});
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lblpezza = u"L260001500"_s;
        prompt.shown.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        dialoghi.rispondi(c.risposta == Answer::Yes ? 0 : 1);
        const EsitoFinePezza e = fine();
        EXPECT_TRUE(rapporto.taglioChiesto);
        EXPECT_EQ(rapporto.richiesta.creaTaglio, c.risposta == Answer::Yes);
        ASSERT_TRUE(domandaTaglio());
        EXPECT_EQ(dialoghi.domande.last().risposte, (QStringList{u"SI"_s, u"NO"_s, QString()}));
        if (!*c.atteso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Tagli esauriti"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
            EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
            EXPECT_FALSE(QFile::exists(m_folder->path() + u"/pztalima.ini"_s));
            EXPECT_TRUE(dati.primaEsecuzione);
            continue;
        }
        ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
                  QString::fromLatin1(c.atteso));
        EXPECT_EQ(dati.lblpezza, QString::fromLatin1(c.atteso));
        EXPECT_EQ(LeggiIni(m_folder->path() + u"/pztalima.ini"_s, u"Ultima"_s, u"Ultima"_s),
                  QString::fromLatin1(c.atteso));
    }
    // A customer without cuts is not asked.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = NULL"_s));
    caricaDispo();
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    prompt.shown.clear();
    dialoghi.domande.clear();
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(rapporto.taglioChiesto);
    EXPECT_FALSE(domandaTaglio());
}

// What the numbering leaves for after the commit: the customer number it
// could not form is warned about once the piece is saved, and the field it
// fills stays locked.
TEST_P(FinePezzaTest, CustomerNumberMissingIsWarnedAfterTheSaveAndField24IsLocked)
{
    struct Caso {
        const char *ordine;     // KQ01_DISPOCLI
        const char *prefisso;   // what the stored KQ02_NUMPEZCLI begins with; "" = empty
        bool avviso;
    };
    const Caso casi[] = {
        {"A12345", "A0234526", false},
        {"A1", "", true},
    };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'TZW'"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ordine);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISPOCLI = ?"_s, {QString::fromLatin1(c.ordine)}));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const QString numero =
            NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s));
        if (*c.prefisso)
            EXPECT_TRUE(numero.startsWith(QString::fromLatin1(c.prefisso))) << numero.toStdString();
        else
            EXPECT_TRUE(numero.trimmed().isEmpty()) << numero.toStdString();
        EXPECT_EQ(rapporto.numeri.numeroClienteMancante, c.avviso);
        EXPECT_EQ(prompt.messages().contains(
                      u"Il numero pezza cliente non è stato generato correttamente a causa di una mancanza in fase "
                      u"di inserimento della disposizione. Avvisare urgentemente l'ufficio"_s),
                  c.avviso);
        EXPECT_TRUE(dati.bloccaCampo24);
    }
}

// A linked customer that does not exist: the piece is not saved, and the
// clerk is told so in a plain notice under the program's own title.
TEST_P(FinePezzaTest, MissingLinkedCustomerIsAPlainNotice)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_PSP = 'HZW', KQ12_PSP3 = '99'"_s));
    caricaDispo();
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.righe = {rigaFp(u"AP"_s, 10, 10)};
    prompt.shown.clear();
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    ASSERT_EQ(prompt.messages(), QStringList{u"NORMA IMPOSTATA NON CORRETTAMENTE"_s});
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString();
}

// The cuts of one origin roll past the ninth: the number stays written and
// the warning comes once the piece is saved, as a critical notice under the
// program's own title.
TEST_P(FinePezzaTest, TooManyCutsOfARollAreWarnedAfterTheSave)
{
    struct Caso {
        int tagli;         // pieces of the customer already cut from the roll
        const char *numero; // stored KQ02_NUMEXP
        bool avviso;
    };
    const Caso casi[] = {
        {9, "ABC1234Q9", false},
        {10, "ABC1234Q10", true},
    };
    const QString testo = u"Si sono creati più tagli di quanto consentito. Avvertire il cliente!"_s;
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'LMR'"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tagli);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        for (int i = 0; i < c.tagli; ++i)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(i + 1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(i + 1)},
                                     {u"KQ02_NUMEXP"_s, i == 0 ? u"ABC1234"_s : u"ABC1234Q"_s + QString::number(i)}});
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        dati.lblpezza = u"ABC1234"_s;
        for (int i : {24, 178, 188}) // the numbers the run before gave
            campi.imposta(i, {});
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMEXP AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                     {Amount(c.tagli + 1)})),
                  QString::fromLatin1(c.numero));
        const auto it = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                     [&](const ScriptedPromptService::Shown &s) { return s.text == testo; });
        ASSERT_EQ(it != prompt.shown.cend(), c.avviso);
        if (c.avviso) {
            EXPECT_EQ(it->icon, Icon::Critical);
            EXPECT_TRUE(it->title.isEmpty()) << it->title.toStdString();
        }
    }
}

// The warnings left for after the save come in the order of the steps that
// raise them: the numbering's before the grade's.
TEST_P(FinePezzaTest, TheNumberingWarningComesBeforeTheOutOfStandardOne)
{
    const QString tagli = u"Si sono creati più tagli di quanto consentito. Avvertire il cliente!"_s;
    const QString fuori = u"La pezza risulta fuori standard per eccesso di difettosità"_s;
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'LMR'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
    for (int i = 0; i < 10; ++i)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(i + 1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(i + 1)},
                                 {u"KQ02_NUMEXP"_s, i == 0 ? u"ABC1234"_s : u"ABC1234Q"_s + QString::number(i)}});
    caricaDispo();
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.lblqvd = u"O"_s;
    stato.pmin = minimo;
    stato.pmax = massimo;
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati = {};
    dati.primaEsecuzione = true;
    dati.frmPezzaVisibile = true;
    dati.lblpezza = u"ABC1234"_s;
    dati.righe = {rigaFp(u"AG"_s, 10, 10), rigaFp(u"BG"_s, 20, 20), rigaFp(u"CG"_s, 30, 30), rigaFp(u"DG"_s, 40, 40)};
    for (int i : {24, 178, 188})
        campi.imposta(i, {});
    prompt.shown.clear();
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    QStringList avvisi;
    for (const QString &m : prompt.messages())
        if (m == tagli || m == fuori)
            avvisi << m;
    EXPECT_EQ(avvisi, (QStringList{tagli, fuori})) << prompt.messages().join(u" | "_s).toStdString();
}

TEST_P(FinePezzaTest, DefinitiveSuspendedPieceKeepsItsRowsUntilTheSave)
{
    pezzaSalvata(7000, 40, {u"Q"_s, u"R"_s});
    pezzaSalvata(3, 41, {});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(7000, 40));
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.aperti = {u"XM     "_s + QString::number(5).rightJustified(10)};
    dialoghi.rispondi(2); // "DEFINITIVA"
    prompt.answer(Answer::No);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_EQ(rapporto.codice, 5);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7000"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 7000"_s), 1);

    dialoghi.rispondi(2);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7000"_s), 0);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 4 AND KQ02_NUM_PEZZA = 40"_s), 1);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND KQ03_CODUNI = 40"_s), 5);
    EXPECT_EQ(campi.testo(10), u"4"_s);
}

TEST_P(FinePezzaTest, UniqueNumberClashIsRetriedOnceThenReported)
{
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(5)}});
    for (const bool semprePreso : {false, true}) {
        SCOPED_TRACE(semprePreso);
        int chiamate = 0;
        AgganciFinePezza a;
        // Another station took number 5 after it was drawn.
        a.numera = [&](const RichiestaNumeri &r, QString *errore) {
            std::optional<NumeriPezza> n = numeraPezza(r, errore);
            if (n)
                n->numeroPezza = Amount(++chiamate == 1 || semprePreso ? 5 : 6);
            return n;
        };
        dialoghi.rispondi(0);
        const EsitoFinePezza e = fine(a);
        EXPECT_EQ(chiamate, 2);
        EXPECT_EQ(rapporto.tentativi, 2);
        if (semprePreso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"secondo tentativo"_s));
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 0);
        } else {
            EXPECT_EQ(e, EsitoFinePezza::Salvata);
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 6"_s), 1);
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_CODUNI = 6"_s), 4);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
            dati = {};
            dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"BM"_s, 20, 20), rigaFp(u"C+"_s, 30, 36),
                          rigaFp(u"DG"_s, 50, 50)};
            stato.FrmNascosto = StatoPezza::Nuovo;
        }
    }
}

TEST_P(FinePezzaTest, RangesAreNumberedAndAFullRangeIsRefused)
{
    struct Caso {
        int risposta;   // 0 finished, 2 scrap, 3 suspended
        QList<int> esistenti;
        int atteso;     // 0: refused
    };
    zerirad("Scarto=\r\n");
    const QList<Caso> casi = {{0, {}, 1},       {0, {1, 2, 5, 7000}, 6}, {3, {}, 7000}, {3, {7000, 9000}, 7001},
                              {2, {7001}, 9000}, {0, {6999}, 0},          {3, {7999}, 0}};
    int numero = 100;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        for (int p : c.esistenti)
            pezzaSalvata(p, ++numero, {});
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(int16_t(c.risposta));
        const EsitoFinePezza e = fine();
        if (!c.atteso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"esaurita"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), c.esistenti.size());
        } else {
            ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(campi.testo(10), QString::number(c.atteso));
        }
    }
}

TEST_P(FinePezzaTest, CalibrationRunWritesTheFileAndNothingElse)
{
    const QString cartella = m_folder->path() + u"/verifica/"_s;
    ASSERT_TRUE(QDir().mkpath(cartella));
    zerirad("Verifica=" + cartella.toUtf8() + "\r\n");
    campi.imposta(0, u"TEST"_s);
    contatore = u"12,5"_s;
    stato.lblVer = true;
    int azzerate = 0;
    AgganciFinePezza a;
    a.azzeraMaschera = [&] { ++azzerate; };
    EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(rapporto.verifica);
    EXPECT_EQ(azzerate, 1);
    EXPECT_FALSE(stato.lblVer);
    EXPECT_EQ(prompt.lastMessage(), u"VERIFICA ZERIRAD COMPLETATA"_s);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    QFile f(cartella + u"testzerirad.ini"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[ST1]\r\ndata=05/03/2026\r\nmetri=12,5\r\n"));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
}

TEST_P(FinePezzaTest, CalibrationRunNeedsItsFolderAndTheExactWord)
{
    // No folder, a folder that is not there: a message and nothing written.
    for (const QByteArray &riga : {QByteArray(), QByteArray("Verifica=") + m_folder->path().toUtf8() + "/manca/\r\n"}) {
        zerirad(riga);
        campi.imposta(0, u"TEST"_s);
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Verifica non registrata"_s));
        EXPECT_FALSE(QFile::exists(m_folder->path() + u"/manca/testzerirad.ini"_s));
    }
    // "test" in lower case is a work order like any other: the confirmation is asked.
    campi.imposta(0, u"test"_s);
    dialoghi.rispondi(1);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_FALSE(rapporto.verifica);
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_P(FinePezzaTest, BackSideReplacesOnlyItsOwnRows)
{
    pezzaSalvata(1, 9, {u"F1"_s, u"F2"_s});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 9));
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.retro = true;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO IS NULL"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO = 'R'"_s), 4);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO = 'R' AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// A stored piece taken up again with its rows on the back side only, the
// front shown empty: the grading of the save reads the back rows too, and
// under criteria 7 and 8 and in panel mode each needs a size. It is asked
// once, before the save; inside the transaction nothing is asked (TearDown
// checks), and a question left without an answer stores nothing.
TEST_P(FinePezzaTest, SizesTheGradingNeedsAreAskedBeforeTheSave)
{
    struct Caso {
        const char *nome;
        const char *critbon;
        bool pannello;               // "Bonifica pannello"
        QString domanda;
        std::optional<QString> risposta;
        const char *bonifico;        // stored allowance; nullptr: nothing stored
    };
    const QString pannello = u"Inserisci la dimensione del pannello in cm"_s;
    const QString capo = u"Inserisci la dimensione del capo in cm"_s;
    const Caso casi[] = {
        {"criterion 7", "7", false, pannello, u"80"_s, "1.6"},
        {"criterion 8", "8", false, capo, u"120"_s, "2.4"},
        {"panel mode", "1", true, pannello, u"50"_s, "1"},
        {"no answer", "7", false, pannello, std::nullopt, nullptr},
        {"nothing typed", "8", false, capo, u" "_s, nullptr},
    };
    int prog = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = ?"_s, {QString::fromLatin1(c.critbon)}));
        caricaDispo();
        pezzaSalvata(prog, 100 + prog, {u"R1"_s, u"R2"_s});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_RETRO = 'R' WHERE KQ03_COD_PROG = ?"_s,
                                       {Amount(prog)}));
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, 100 + prog));
        stato.FrmNascosto = StatoPezza::Riapri;
        dati = {};
        dati.misure.bonificaPannello = c.pannello;
        prompt.shown.clear();
        prompt.typeIn(c.risposta);
        dialoghi.rispondi(0);
        const EsitoFinePezza e = fine();
        QStringList domande;
        for (const auto &m : std::as_const(prompt.shown))
            if (m.kind == u"input"_s)
                domande << m.text;
        EXPECT_EQ(domande, QStringList{c.domanda});
        const DbValue bonifico = valore(u"SELECT KQ02_BONIFICO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                        {Amount(prog)});
        if (c.bonifico) {
            ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(NullInValuta(bonifico), *Amount::fromDecimalString(QString::fromLatin1(c.bonifico)));
            EXPECT_EQ(rapporto.tentativi, 1);
        } else {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_EQ(rapporto.tentativi, 0); // no transaction begun
            // Ritorno reads Null as the empty text.
            EXPECT_EQ(NullInTesto(bonifico), QString());
            EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_OPERATORE_KQ06 AS Ritorno FROM KQ02_PEZZE "
                                         u"WHERE KQ02_COD_PROG = ?"_s,
                                         {Amount(prog)})),
                      QString());
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        }
    }
}

// The piece's totals by the norm: the general allowance per defect, the cap
// at the metres, the one-decimal and half-metre roundings, the "+" count of
// the Remaldi mode.
TEST_P(FinePezzaTest, TotalsOfThePieceFollowTheNorm)
{
    struct Riga {
        const char *codice, *da, *a;
    };
    struct Caso {
        const char *nome;
        const char *critbon, *bonP, *bonGen, *flag1, *bonG;
        std::vector<Riga> righe;
        const char *nDif, *contatore;
        bool arroMate, remaldi;
        const char *bonifico, *difCont, *lordi, *numDifS; // nullptr: not checked
    };
    const Caso casi[] = {
        {"general allowance per defect", "1", "0.5", "0.5", "", "", {{"AP", "10", "10"}}, "4", "120", false, false,
         "2.5", nullptr, "120", nullptr},
        {"no general allowance", "1", "0.5", "", "", "", {{"AP", "10", "10"}}, "4", "120", false, false, "0.5",
         nullptr, nullptr, nullptr},
        {"criterion 6 caps at the metres", "6", "130", "", "", "", {{"AP", "10", "10"}}, "1", "120", true, false,
         "120", nullptr, nullptr, nullptr},
        // Criterion 3 is no criterion the allowance is capped by, but one point
        // (1) and the general allowance (129) still end at the gross metres.
        {"criterion 3 ends at the gross metres", "3", "", "129", "", "", {{"AP", "10", "10"}}, "1", "120", false,
         false, "120", nullptr, "120", nullptr},
        {"V cuts a second decimal", "1", "0.5", "", "V", "", {{"A+", "10", "13.45"}}, "1", "87,37", false, false,
         nullptr, "3.4", "87.3", "1"},
        {"V keeps one decimal", "1", "0.5", "", "V", "", {{"A+", "10", "13.4"}}, "1", "87,3", false, false, nullptr,
         "3.4", "87.3", nullptr},
        {"C half metre up", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,50", false, false, nullptr,
         nullptr, "87.5", nullptr},
        {"C below half", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,49", false, false, nullptr, nullptr,
         "87", nullptr},
        // The count as a number, not its last characters: a count written
        // without two decimals keeps its metres.
        {"C count of one decimal", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,5", false, false, nullptr,
         nullptr, "87.5", nullptr},
        {"C whole count", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "102", false, false, nullptr, nullptr,
         "102", nullptr},
        {"counter written with a point", "1", "0.5", "", "", "", {{"AP", "10", "10"}}, "1", "152.4", false, false,
         nullptr, nullptr, "152.4", nullptr},
        {"plus rows counted outside Remaldi", "1", "0.5", "", "", "10", {{"A+", "10", "45"}}, "1", "120", false,
         false, nullptr, "35", nullptr, "1"},
        {"Remaldi plus metres in units", "1", "0.5", "", "", "10", {{"A+", "10", "22"}, {"B+", "30", "43"}}, "2",
         "120", false, true, nullptr, "25", nullptr, "2"},
        {"Remaldi plus metres, half to even up", "1", "0.5", "", "", "10", {{"A+", "10", "45"}}, "1", "120", false,
         true, nullptr, "35", nullptr, "4"},
        // 2,50004 units: 3, rounded once (not 2,5000 and then 2).
        {"Remaldi plus metres rounded once", "1", "0.5", "", "", "10", {{"A+", "10", "35.0004"}}, "1", "120", false,
         true, nullptr, nullptr, nullptr, "3"},
    };
    const auto numero = [](const char *t) { return *Amount::fromDecimalString(QString::fromLatin1(t)); };
    const auto opz = [](const char *t) { return *t ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(t))) : DbValue(); };
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = ?, KQ11_BonP = ?, KQ11_BonGen = ?, "
                                       u"KQ11_flag1 = ?, KQ11_BonG = ?"_s,
                                       {QString::fromLatin1(c.critbon), opz(c.bonP), opz(c.bonGen),
                                        QString::fromLatin1(c.flag1), opz(c.bonG)}));
        caricaDispo();
        stato.lblArroMate = c.arroMate;
        stato.lblqvd = c.remaldi ? u"O"_s : QString();
        stato.pmin = c.remaldi ? minimo : 0;
        stato.pmax = c.remaldi ? massimo : 0;
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati = {};
        dati.primaEsecuzione = true;
        for (const Riga &r : c.righe)
            dati.righe << *scriviRigaDifetto(QString::fromLatin1(r.codice), numero(r.da), numero(r.a));
        dati.nDif = QString::fromLatin1(c.nDif);
        contatore = QString::fromLatin1(c.contatore);
        if (c.remaldi) {
            dialoghi.rispondi(4); // "SCARICO"
            dialoghi.rispondi(0);
        } else {
            dialoghi.rispondi(0);
        }
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_BONIFICO, KQ02_DIFCONT, KQ02_MT_LORDI, KQ02_NUMDIFS FROM KQ02_PEZZE"_s)
                    && q.next());
        const char *attesi[] = {c.bonifico, c.difCont, c.lordi, c.numDifS};
        for (int i = 0; i < 4; ++i)
            if (attesi[i]) {
                EXPECT_EQ(NullInValuta(q.value(i)), numero(attesi[i])) << i;
            }
    }
}

// The times of a new piece, its comment with the station's notes, and the
// work order's processing time in minutes (hours:minutes, six characters).
TEST_P(FinePezzaTest, TimesCommentAndTheWorkOrdersProcessingTime)
{
    struct Caso {
        const char *nome;
        const char *netto, *lavoro; // seconds typed
        const char *lavori;          // KQ01_LAVORI before; nullptr: Null
        const char *commento, *appunti;
        const char *attesoNetto, *attesoLavori, *attesoCommento;
        bool numeroConBianco = false; // the work order stored with the blank an importer leaves
    };
    const Caso casi[] = {
        {"net time capped at 90 % of the working time", "400", "300", "012:30", "Foro", "  vedi campione  ", "270",
         "012:38", "Foro vedi campione"},
        {"net time within the working time", "150", "300", "012:30", "", "", "150", "012:33", ""},
        {"no time counted yet", "29", "100", nullptr, "Foro", "", "29", "000:01", "Foro"},
        {"a thousand hours keep the last six characters", "60", "100", "999:59", "", "nota", "60", "000:01",
         "nota"},
        {"a work order stored with a blank after its number", "150", "300", "012:30", "", "", "150", "012:33", "",
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {c.numeroConBianco ? u"2600001 "_s : u"2600001"_s}));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = ?"_s,
                                       {c.lavori ? DbValue(QString::fromLatin1(c.lavori)) : DbValue()}));
        stato.FrmNascosto = StatoPezza::Nuovo;
        stato.lblAppunti = QString::fromLatin1(c.appunti);
        campi.imposta(21, QString::fromLatin1(c.commento));
        dati.primaEsecuzione = true;
        dati.tempoNetto = QString::fromLatin1(c.netto);
        dati.tempoLavoro = QString::fromLatin1(c.lavoro);
        dati.segnatempo = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_TEMPO_NET, KQ02_TEMPO_LAV, KQ02_COMMENTO FROM KQ02_PEZZE"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(QString::fromLatin1(c.attesoNetto)));
        EXPECT_EQ(NullInValuta(q.value(1)), *Amount::fromDecimalString(QString::fromLatin1(c.lavoro)));
        EXPECT_EQ(NullInTesto(q.value(2)), QString::fromLatin1(c.attesoCommento));
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_LAVORI AS Ritorno FROM KQ01_SCHEDE"_s)),
                  QString::fromLatin1(c.attesoLavori));
    }
}

// Two stations end pieces of one work order at once: this one's end comes
// while the other's, which added its minutes to the work order's processing
// time, is not yet committed. The time read is the other's, never the one
// before it, or the other's minutes would be lost.
TEST_P(FinePezzaTest, TheWorkOrdersProcessingTimeKeepsAnotherStationsEndCommittedMeanwhile)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '012:30'"_s));
    const QString c = conn();
    std::atomic<bool> scritto{false};
    std::thread altra([&] {
        {
            Transaction tx(c);
            EXPECT_TRUE(tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '012:40'"_s)) << tx.lastError().toStdString();
            scritto = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    while (!scritto)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    dati.tempoNetto = u"150"_s;
    dati.tempoLavoro = u"300"_s;
    dati.segnatempo = true;
    dialoghi.rispondi(0);
    const EsitoFinePezza esito = fine();
    altra.join();
    ASSERT_EQ(esito, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_LAVORI AS Ritorno FROM KQ01_SCHEDE"_s)), u"012:43"_s);
}

// The work order's declared widths go with the piece; a width not given is
// stored as 0 and the station then shows that 0.
TEST_P(FinePezzaTest, DeclaredWidthsOfTheWorkOrder)
{
    struct Caso {
        QString utile, totale;         // fields 36 and 2 typed
        const char *dic, *totDic;      // KQ02_ALTEZZADIC, KQ02_ALTTOTDIC stored
        QString utileDopo, totaleDopo; // the fields afterwards
    };
    const Caso casi[] = {
        {u"150"_s, u"160"_s, "150", "160", u"150"_s, u"160"_s},
        {u"150"_s, QString(), "150", "0", u"150"_s, u"0"_s},
        {u"  "_s, QString(), "0", "0", u"0"_s, u"0"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.utile.toStdString() + "/" + c.totale.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        campi.imposta(36, c.utile);
        campi.imposta(2, c.totale);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_ALTEZZADIC, KQ02_ALTTOTDIC FROM KQ02_PEZZE"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(QString::fromLatin1(c.dic)));
        EXPECT_EQ(NullInValuta(q.value(1)), *Amount::fromDecimalString(QString::fromLatin1(c.totDic)));
        EXPECT_EQ(campi.testo(36), c.utileDopo);
        EXPECT_EQ(campi.testo(2), c.totaleDopo);
    }
}

TEST_P(FinePezzaTest, ScrapPieceTakenUpAddsTheLengthToTheChosenOne)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {});
    pezzaSalvata(9001, 51, {u"S"_s});
    // A row without its mark (an older station's) is not offered.
    pezzaSalvata(9002, 52, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL WHERE KQ02_COD_PROG = 9002"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = 2, KQ02_NUMPEZCLI = 'C9'"_s));
    // Metres of four decimals are written as the other piece lists write them.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 12.125 WHERE KQ02_COD_PROG = 9000"_s));
    AgganciFinePezza a;
    QStringList mostrate;
    a.sceltaScarto = [&](const QStringList &righe) -> std::optional<int> {
        mostrate = righe;
        contatore = u"999"_s; // the counter keeps running under the dialog
        return 1;
    };
    dati.righe = {rigaFp(u"AP"_s, 3, 3), *scriviRigaDifetto(u"ALT"_s, Amount(3), Amount(148))};
    dati.immagini = {u"a.jpg"_s, QString()};
    dati.nDif = u"3"_s;
    contatore = u"10"_s;
    dialoghi.rispondi(2);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(mostrate, (QStringList{u"  9000      12,13mt"_s, u"  9001      40,00mt"_s}));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 3);
    // 40 m stored + 10 m inspected; the reading taken under the dialog is not used.
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s)),
              Amount(50));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_N_DIFETTI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s)),
              Amount(5));
    ASSERT_EQ(dati.righe.size(), 3);
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[1]).daMetri, Amount(43));
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[2]).daMetri, Amount(43));
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[2]).aMetri, Amount(148));
    EXPECT_EQ(dati.immagini, (QStringList{QString(), u"a.jpg"_s, QString()}));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 9001"_s), 3);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_JPG = 'a.jpg' AND KQ03_DA_METRI = 43"_s), 1);
}

// The rows of the chosen scrap piece are replaced by the save: rows that
// cannot be read are not taken for none, which would delete them.
TEST_P(FinePezzaTest, ScrapPieceWhoseRowsCannotBeReadKeepsThem)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s, u"T"_s});
    // A start too wide for the list's column: the rows cannot be laid out.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = 12345678901 WHERE KQ03_DIFETTO_KQ08 = 'T'"_s));
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
    dialoghi.rispondi(2);
    EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"difetti della pezza di scarto"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 9000"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'T' AND KQ03_DA_METRI = 12345678901"_s), 1);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)),
              Amount(40));
}

// The chosen scrap piece that cannot be read is not one gone meanwhile: the
// failed read is said, and nothing is stored.
TEST_P(FinePezzaTest, ScrapPieceThatCannotBeReadSaysSoNotThatItIsGone)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s});
    AgganciFinePezza a;
    // The database fails between the list and the read of the piece chosen.
    a.sceltaScarto = [&](const QStringList &) -> std::optional<int> {
        EXPECT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        return 0;
    };
    dialoghi.rispondi(2);
    const EsitoFinePezza e = fine(a);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza di scarto scelta: pezza non salvata."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)),
              Amount(40));
}

// The scrap list of a "generale" station names its pieces by their global
// number, whole however many digits it has: the last six alone could name
// another piece of the list. Metres too wide for the column show asterisks.
TEST_P(FinePezzaTest, ScrapListNamesEachPieceWhole)
{
    const std::optional<QList<VoceScarto>> vuota = vociScarto(u"2600001"_s, true, conn());
    ASSERT_TRUE(vuota);
    EXPECT_TRUE(vuota->isEmpty());
    pezzaSalvata(9000, 26000123, {});
    pezzaSalvata(9001, 25000123, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1234567 WHERE KQ02_COD_PROG = 9001"_s));
    const std::optional<QList<VoceScarto>> voci = vociScarto(u" 2600001 "_s, true, conn());
    ASSERT_TRUE(voci);
    QStringList righe;
    for (const VoceScarto &v : *voci)
        righe << v.riga;
    EXPECT_EQ(righe, (QStringList{u"26000123      40,00mt"_s, u"25000123 **********mt"_s}));
}

// A new scrap piece of a work order without a dye bath takes the station's
// scrap bath; one of a work order with a bath keeps the work order's.
TEST_P(FinePezzaTest, NewScrapPieceTakesTheScrapBathOnlyWithoutTheWorkOrdersOwn)
{
    struct Caso {
        const char *nome, *bagnoDispo, *zerirad, *atteso;
    };
    const Caso casi[] = {
        {"blank bath, scrap bath set", " ", "Scarto=\r\nBagnoScarto=BS9\r\n", "BS9"},
        {"blank bath, no scrap bath", "", "Scarto=\r\n", ""},
        {"the work order's bath", "B7", "Scarto=\r\nBagnoScarto=BS9\r\n", "B7"},
    };
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return std::nullopt; };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BAGNO = ?"_s, {QString::fromLatin1(c.bagnoDispo)}));
        zerirad(QByteArray(c.zerirad));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(2); // "SCARTO"
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_BAGNO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s) && q.next());
        EXPECT_TRUE(q.value(0).isText()); // no bath at all: an empty text, not Null
        EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.atteso));
    }
}

// A stored piece ended again: the inspection date is written only while
// the row has no operator; the operator is always the one at the station
// now, and the suspended mark is dropped.
TEST_P(FinePezzaTest, EndedAgainTheDateStaysWithAnOperatorAndTheSuspendedMarkGoes)
{
    struct Caso {
        const char *nome, *operatore;
        QDate attesa;
    };
    const QDate prima(2026, 1, 2);
    const Caso casi[] = {
        {"with an operator the date stays", "LUIGI", prima},
        {"without an operator today's date", " ", QDate(2026, 3, 5)},
    };
    int prog = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        pezzaSalvata(prog, 100 + prog, {u"R1"_s});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ?, KQ02_DATA_LAV = ?, "
                                       u"KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = ?"_s,
                                       {QString::fromLatin1(c.operatore), DbValue(prima), Amount(prog)}));
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, 100 + prog));
        stato.FrmNascosto = StatoPezza::Riapri;
        dati = {};
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                           {Amount(prog)})
                    && q.next());
        EXPECT_EQ(NullInData(q.value(0)).date(), c.attesa);
        EXPECT_EQ(NullInTesto(q.value(1)), u"MARIO"_s);
        EXPECT_EQ(NullInTesto(q.value(2)), QString());
    }
}

TEST_P(FinePezzaTest, RowsAreStoredByTheirKind)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_NoBon = 2"_s));
    caricaDispo();
    dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"AP"_s, 20, 20), rigaFp(u"AP"_s, 30, 30),
                  rigaFp(u"BM"_s, 40, 45),  *scriviRigaDifetto(u"ALT"_s, Amount(50), Amount(148)),
                  u"COM07PX"_s + rigaFp(u"X"_s, 60, 60).mid(7)};
    dati.immagini = QStringList(dati.righe.size(), QString());
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    Query d(conn());
    ASSERT_TRUE(d.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_BONIFICO, KQ03_NOTE, KQ03_A_METRI, "
                       u"KQ03_GRPDIF FROM KQ03_DIFETTI ORDER BY KQ03_PROGDIFE"_s));
    struct Atteso {
        QString codice, dimensione;
        QString bonifico, nota, aMetri;
    };
    // The first two point defects are free (KQ11_NoBon 2), the third is not;
    // a running defect always carries its allowance.
    const QList<Atteso> attesi = {
        {u"A"_s, u"P"_s, u"0"_s, {}, u"10"_s},       {u"A"_s, u"P"_s, u"0"_s, {}, u"20"_s},
        {u"A"_s, u"P"_s, u"0,5"_s, {}, u"30"_s},     {u"B"_s, u"M"_s, u"1"_s, {}, u"45"_s},
        {u"ALT"_s, u"X"_s, u"0"_s, {}, u"148"_s},    {u"COM"_s, {}, u"0"_s, u"07"_s, u"7"_s},
    };
    for (const Atteso &a : attesi) {
        SCOPED_TRACE(a.codice.toStdString());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(NullInTesto(d.value(0)), a.codice);
        EXPECT_EQ(NullInTesto(d.value(1)), a.dimensione);
        // A component row's size is stored as an empty text, not left Null.
        EXPECT_FALSE(d.value(1).isNull());
        EXPECT_EQ(NullInTesto(d.value(2)), a.bonifico);
        EXPECT_EQ(NullInTesto(d.value(3)), a.nota);
        EXPECT_EQ(NullInTesto(d.value(4)), a.aMetri);
        // A norm without a defect group: its rows carry an empty group.
        EXPECT_TRUE(d.value(5).isEmptyText());
    }
    // The measure adds nothing to the counts or the defect length.
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUMDIFP AS Ritorno FROM KQ02_PEZZE"_s)), Amount(3));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_DIFCONT AS Ritorno FROM KQ02_PEZZE"_s)), Amount(5));
}

TEST_P(FinePezzaTest, AutomaticInversionIsStoredWithTheRowsOfANormalEnd)
{
    AgganciFinePezza a;
    QList<Amount> lunghezze;
    a.inverti = [&](const QStringList &righe, Amount lunghezza) {
        lunghezze << lunghezza;
        QStringList out;
        for (const QString &r : righe) {
            const RigaDifetto d = RigaDifetto::leggi(r);
            out << *scriviRigaDifetto(r.left(7).trimmed(), lunghezza - d.a(), lunghezza - d.da());
        }
        return out;
    };
    stato.lblinverti = u"s"_s;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata);
    ASSERT_EQ(lunghezze, QList<Amount>{*Amount::fromDecimalString(u"120.5")});
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DA_METRI = 110.5 AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[0]).daMetri, *Amount::fromDecimalString(u"110.5"));
    // "Salva modifiche": the piece frame is hidden after the first save, no second inversion.
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata);
    EXPECT_EQ(lunghezze.size(), 1);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DA_METRI = 110.5 AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
}

// The rows are turned over the length the piece is stored with: a norm that
// cuts or halves the metres stores a shorter piece than the count, and a
// row turned over the count would lie past the stored piece's end.
TEST_P(FinePezzaTest, AutomaticInversionTurnsOverTheStoredLength)
{
    stato.lblinverti = u"s"_s;
    const struct {
        const char *flag1, *contatore, *lunghezza, *inizioA;
    } casi[] = {{"", "120,57", "120.57", "110.57"}, {"V", "120,57", "120.5", "110.5"},
                {"C", "120,7", "120.5", "110.5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag1);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Flag1 = ?"_s, {QString::fromLatin1(c.flag1)}));
        caricaDispo();
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        dati.immagini = {QString()};
        contatore = QString::fromLatin1(c.contatore);
        QList<Amount> lunghezze;
        AgganciFinePezza a;
        a.inverti = [&lunghezze](const QStringList &righe, Amount l) {
            lunghezze << l;
            return invertiRighe(righe, l);
        };
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const Amount lunghezza = *Amount::fromDecimalString(QString::fromLatin1(c.lunghezza));
        EXPECT_EQ(lunghezze, QList<Amount>{lunghezza});
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)), lunghezza);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ03_DA_METRI AS Ritorno FROM KQ03_DIFETTI"_s)),
                  *Amount::fromDecimalString(QString::fromLatin1(c.inizioA)));
    }
}

// A norm that says "N" keeps the positions as they were typed; any other
// value, lower case included, or none lets the station turn them.
TEST_P(FinePezzaTest, AutomaticInversionFollowsTheNorm)
{
    stato.lblinverti = u"s"_s;
    const struct {
        const char *flag2; // nullptr: Null
        bool inverte;
    } casi[] = {{"N", false}, {"n", true}, {nullptr, true}, {"S", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2 ? c.flag2 : "<null>");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Flag2 = ?"_s,
                                       {c.flag2 ? DbValue(QString::fromLatin1(c.flag2)) : DbValue()}));
        caricaDispo();
        int girate = 0;
        AgganciFinePezza a;
        a.inverti = [&girate](const QStringList &righe, Amount) {
            ++girate;
            return righe;
        };
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(girate, c.inverte ? 1 : 0);
    }
}

// A stored finished piece taken up again: "COMPLETATA" turns its defects,
// "SOSPENDI (non inverte difetti)" stores it the same way, with its own
// numbers and not as a suspended piece, without turning them.
TEST_P(FinePezzaTest, AReopenedPieceSuspendedIsStoredWithoutTurningItsDefects)
{
    stato.lblinverti = u"s"_s;
    pezzaSalvata(3, 41, {});
    for (const int risposta : {2, 0}) {
        SCOPED_TRACE(risposta);
        int girate = 0;
        AgganciFinePezza a;
        a.inverti = [&girate](const QStringList &righe, Amount) {
            ++girate;
            return righe;
        };
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(3, 41));
        campi.imposta(10, u"3"_s);
        campi.imposta(35, u"10"_s);
        campi.imposta(20, u"B"_s);
        campi.imposta(17, u"1"_s);
        stato.FrmNascosto = StatoPezza::Riapri;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(int16_t(risposta));
        const qsizetype prima = dialoghi.domande.size();
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_GT(dialoghi.domande.size(), prima);
        EXPECT_EQ(dialoghi.domande[prima].risposte.value(2), u"SOSPENDI (non inverte difetti)"_s);
        EXPECT_EQ(rapporto.codice, risposta == 2 ? 7 : 0);
        EXPECT_EQ(girate, risposta == 2 ? 0 : 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 3 AND KQ02_NUM_PEZZA = 41"_s), 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), 4);
    }
}

// The counts of a stored piece take its other side's rows too: rows of that
// side that cannot be read are not counted as none.
TEST_P(FinePezzaTest, AStoredPieceWhoseOtherSideCannotBeReadIsNotStored)
{
    pezzaSalvata(3, 41, {});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_CODUNI"_s, Amount(41)}, {u"KQ03_DIFETTO_KQ08"_s, u"R"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_RETRO"_s, u"R"_s},
                               {u"KQ03_DA_METRI"_s, Amount(12345678901LL)}, {u"KQ03_A_METRI"_s, Amount(5)}});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(3, 41));
    campi.imposta(10, u"3"_s);
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"altro lato"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s)),
              Amount(40));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), 1);
}

TEST_P(FinePezzaTest, RemaldiModeStoresTheCauseAndNumbersInHundreds)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    for (const int causa : {2, 0}) {
        SCOPED_TRACE(causa);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(4); // "SCARICO"
        dialoghi.rispondi(int16_t(causa));
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(rapporto.causa, causa);
    }
    EXPECT_EQ(dialoghi.domande[1].domanda, u"Seleziona la causale"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s)), u"JQC"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)), QString());
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s)),
              Amount(static_cast<long long>(minimo + 100)));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
              Amount(static_cast<long long>(minimo + 200)));
}

// A stored piece ended again in the Remaldi mode without the cause question
// loses the cause stored with it before.
TEST_P(FinePezzaTest, RemaldiModeWithoutTheCauseQuestionClearsAStoredCause)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    pezzaSalvata(1, 41, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_TEST1 = 'JQC'"_s));
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 41));
    campi.imposta(10, u"1"_s);
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0); // "SI"
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    const DbValue causa = valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s);
    EXPECT_EQ(NullInTesto(causa), QString());
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// The Remaldi mode stores the panels of the piece and, once the garments per
// panel are given, the garments without a defect and those with one.
TEST_P(FinePezzaTest, RemaldiModeStoresPanelsAndGarments)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    const struct {
        const char *nCapi, *pannello, *pan1, *rp2, *rp3; // nullptr: not written
    } casi[] = {
        {"---", "12", "3", nullptr, nullptr},
        {"4", "12", "3", "45", "3"},
    };
    int prog = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nCapi);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.panN = u"12.75"_s;
        dati.nCapi = QString::fromLatin1(c.nCapi);
        dati.numDife = u"3"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_PANNELLO, KQ02_PAN1, KQ02_RP2, KQ02_RP3 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                           {Amount(++prog)})
                    && q.next());
        const char *attesi[] = {c.pannello, c.pan1, c.rp2, c.rp3};
        for (int i = 0; i < 4; ++i) {
            if (attesi[i]) {
                EXPECT_EQ(NullInValuta(q.value(i)), *Amount::fromDecimalString(QString::fromLatin1(attesi[i]))) << i;
            } else {
                EXPECT_TRUE(q.value(i).isNull()) << i;
            }
        }
    }
}

// The Remaldi mode warns when the metres inspected exceed the declared ones
// by more than the tolerance of their band; the piece is saved all the same.
TEST_P(FinePezzaTest, RemaldiExcessOverTheDeclaredMetresWarns)
{
    struct Caso {
        const char *nome, *dichiarati, *resto;
        bool avviso;
    };
    const Caso casi[] = {
        {"6 % over a 5 % tolerance", "100", "-6", true},
        {"exactly the tolerance", "100", "-5", false},
        {"above the threshold the second tolerance", "200", "-16", false},
        {"above the threshold, over the second tolerance", "200", "-22", true},
        {"fewer metres than declared", "100", "3", false},
    };
    const QString testo = u"I metri visitati eccedono il limite dichiarato pezza. Avvertire l'ufficio"_s;
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    stato.QvdrLimiteP = u"150"_s;
    stato.QvdrPerc1P = u"5"_s;
    stato.QvdrPerc2P = u"10"_s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.qvdrDichiaratiPezza = QString::fromLatin1(c.dichiarati);
        dati.qvdrRestoPezza = QString::fromLatin1(c.resto);
        prompt.shown.clear();
        dialoghi.rispondi(4); // "SCARICO"
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        bool visto = false;
        for (const auto &m : std::as_const(prompt.shown))
            visto = visto || m.text == testo;
        EXPECT_EQ(visto, c.avviso);
    }
}

TZ_INSTANTIATE_DB_TEST(FinePezzaTest);

// The confirmation by piece state, progressive and mode.
TEST(CausaFinePezza, CodesByProgressive)
{
    struct Caso {
        int progressivo;
        bool remaldi;
        int risposta;
        QString domanda;
        int codice;
        bool causa;
    };
    const QString sospesa = u"PEZZA SOSPESA: Confermi la fine della pezza?"_s;
    const QString fine = u"Confermi la fine della pezza?"_s;
    const QList<Caso> casi = {
        {6999, false, 2, fine, 7, false},   {6999, false, 0, fine, 0, false},
        {7000, false, 2, sospesa, 5, false}, {7999, false, 2, sospesa, 5, false},
        {7999, false, 0, sospesa, 0, false}, {8000, false, 0, sospesa, 0, false},
        {8000, false, 2, sospesa, 5, false}, {8000, false, 1, sospesa, 1, false},
        {8001, false, 0, fine, 0, false},    {8001, false, 2, fine, 1, false},
        {7000, true, 3, sospesa, 5, true},   {6999, true, 3, fine, 0, true},
        {6999, true, 2, fine, 7, false},     {0, false, -1, fine, 1, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.progressivo * 10 + c.risposta);
        InputCausaFine in;
        in.stato = StatoPezza::Riapri;
        in.progressivo = Amount(c.progressivo);
        in.remaldi = c.remaldi;
        const auto d = domandaCausaFine(in);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->testo, c.domanda);
        const SceltaCausaFine s = sceltaCausaFine(in, c.risposta);
        EXPECT_EQ(s.codice, c.codice);
        EXPECT_EQ(s.chiediCausa, c.causa);
    }
}

TEST(CausaFinePezza, NewPieceQuestionBySettingAndProfile)
{
    struct Caso {
        QString scarto, profilo;
        bool remaldi, copiando;
        QStringList risposte; // empty: no question
        int risposta, codice;
        QString campione;
    };
    const QList<Caso> casi = {
        {{}, {}, false, false, {u"SI"_s, u"NO"_s, u"SCARTO"_s, u"SOSPENDI"_s, {}}, 3, 3, {}},
        {u"no"_s, {}, false, false, {u"SI"_s, u"NO"_s, u"SCARTO"_s, u"SOSPENDI"_s, {}}, 2, 2, {}},
        {u"NO"_s, u"Quzo"_s, false, false, {u"SI"_s, u"NO"_s, u"CAMPIONE"_s, u"SCARTO"_s, {}}, 3, 0, u"SCA"_s},
        {u"NO"_s, u"Quzp"_s, false, false, {u"SI"_s, u"NO"_s, u"CAMPIONE"_s, u"SCARTO"_s, {}}, 2, 0, u"CAMP"_s},
        {u"NO"_s, {}, false, false, {u"SI"_s, u"NO"_s, {}}, 1, 1, {}},
        {u"NO"_s, {}, true, false, {u"SI"_s, u"NO"_s, u"SCARTO"_s, u"SOSPENDI"_s, u"SCARICO"_s}, 4, 0, {}},
        {u"NO"_s, {}, false, true, {}, 0, 0, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposte.join(u'/').toStdString() + " " + std::to_string(c.risposta));
        InputCausaFine in;
        in.stato = StatoPezza::Nuovo;
        in.scarto = c.scarto;
        in.profiloNorma = c.profilo;
        in.remaldi = c.remaldi;
        in.copiando = c.copiando;
        const auto d = domandaCausaFine(in);
        EXPECT_EQ(d ? d->risposte : QStringList(), c.risposte);
        const SceltaCausaFine s = sceltaCausaFine(in, c.risposta);
        EXPECT_EQ(s.codice, c.codice);
        EXPECT_EQ(s.campione, c.campione);
    }
    EXPECT_EQ(codiceCausale(2), u"JQC"_s);
    EXPECT_EQ(codiceCausale(0), QString());
}

} // namespace
} // namespace tz
