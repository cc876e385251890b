#include "station/finepezza/finepezzatest.h"
#include "station/pezza/avviopezza.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::FinePezzaTest;
using test::rigaFp;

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

// A number kept under both spellings is two work orders: the new piece and
// its rows go to the one the station loaded, whatever field 0 shows of it.
TEST_P(FinePezzaTest, ANewPieceIsStoredUnderTheWorkOrderAsLoaded)
{
    const struct {
        const char16_t *chiusa, *aperta; // the closed spelling, and the open one the station loads
    } casi[] = {{u"2600001 ", u"2600001"}, {u"2600001", u"2600001 "}};
    for (const auto &c : casi) {
        const QString aperta = QString::fromUtf16(c.aperta);
        SCOPED_TRACE(("\"" + aperta + "\"").toStdString());
        for (const char *t : {"KQ03_DIFETTI", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        scheda(QString::fromUtf16(c.chiusa), u"C"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        scheda(aperta, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        caricaDispo();
        campi.imposta(0, u"2600001"_s);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        QStringList dove;
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE"_s));
        while (q.next())
            dove << u"pezza \""_s + testoComeSalvato(q.value(0)) + u'"';
        ASSERT_TRUE(q.exec(u"SELECT DISTINCT KQ03_COD_NUMERO_KQ02 FROM KQ03_DIFETTI"_s));
        while (q.next())
            dove << u"difetti \""_s + testoComeSalvato(q.value(0)) + u'"';
        EXPECT_EQ(dove, (QStringList{u"pezza \""_s + aperta + u'"', u"difetti \""_s + aperta + u'"'}));
    }
}

// "Crea un taglio" gave the new piece a customer number free at the time,
// which nothing holds until the save: another station's cut of the same
// roll stored meanwhile under either spelling of the work order's number
// takes it, and this save is refused with the next free number given,
// which F1 then stores. A number not given by a cut may be shared (the
// dialog's "Prosegui comunque").
TEST_P(FinePezzaTest, ACutWhoseNumberWasTakenMeanwhileIsRefusedAndNumberedAgain)
{
    const struct {
        const char *nome;
        const char16_t *taglio;     // the number the cut gave, empty: no cut
        const char16_t *altraDispo; // the work order another station stored a piece of 125 under; empty: none
        const char16_t *salvata;    // the customer number stored at last
    } casi[] = {{"free still", u"125", u"", u"125"},
                {"taken under the number", u"125", u"2600001", u"127"},
                {"taken under the number with the blank", u"125", u"2600001 ", u"127"},
                {"no cut, shared", u"", u"2600001", u"125"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ03_DIFETTI", "KQ02_PEZZE"})
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        // 126 is another cut's already.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(50)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(950)},
                                 {u"KQ02_NUMPEZCLI"_s, u"126"_s}});
        stato.FrmNascosto = StatoPezza::Nuovo;
        stato.numeroTaglio = QString::fromUtf16(c.taglio);
        dati.primaEsecuzione = true;
        dati.lblpezza = u"125"_s;
        // The other station's piece, stored since the cut was given here.
        const QString altra = QString::fromUtf16(c.altraDispo);
        if (!altra.isEmpty())
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra},
                                     {u"KQ02_COD_PROG"_s, Amount(51)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(951)},
                                     {u"KQ02_NUMPEZCLI"_s, u"125"_s}});
        dialoghi.rispondi(0);
        const bool presa = !altra.isEmpty() && !stato.numeroTaglio.isEmpty();
        const EsitoFinePezza e = fine();
        if (presa) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_EQ(prompt.lastMessage(),
                      u"Il numero pezza cliente 125 dato al taglio è stato dato nel frattempo a un'altra pezza della "
                      "disposizione 2600001 (un'altra stazione ha creato lo stesso taglio): la pezza non è stata "
                      "salvata. Il taglio prende ora il numero 127: premere F1 per salvarla."_s);
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2);
            EXPECT_EQ(dati.lblpezza, u"127"_s);
            EXPECT_EQ(stato.numeroTaglio, u"127"_s);
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        } else {
            ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        }
        // The station's piece, by the operator it stores.
        EXPECT_EQ(NullInTesto(valore(
                      u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_OPERATORE_KQ06 = 'MARIO'"_s)),
                  QString::fromUtf16(c.salvata));
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_OPERATORE_KQ06 = 'MARIO'"_s), 1);
        EXPECT_TRUE(stato.numeroTaglio.isEmpty());
    }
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

// The metre limit of the work order the station loaded, by its key as
// stored: a number kept under both spellings is two work orders, each with
// its loaded metres and its pieces; a piece stored with the blank an
// importer leaves, where no twin stands, counts toward the work order's.
TEST_P(FinePezzaTest, MetreBlockOfTheLoadedWorkOrderNotItsTwin)
{
    struct Caso {
        const char *nome;
        QString caricata;
        bool gemella; // "2600001 " is a work order too, of 1000 m
        bool superato;
        int sospese;
        Amount ispezionati;
    };
    const QList<Caso> casi = {
        {"the plain number beside its twin", u"2600001"_s, true, false, 0, Amount(60)},
        {"the twin with the blank", u"2600001 "_s, true, false, 1, Amount(55)},
        {"the plain number alone", u"2600001"_s, false, true, 1, Amount(115)},
    };
    // 100 m loaded on the plain number, 10 % more allowed.
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(60)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(7000)},
                             {u"KQ02_MT_LORDI"_s, Amount(55)}});
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
        if (c.gemella) {
            scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
            ASSERT_TRUE(Query(conn()).exec(
                u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 1000 WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
        }
        const std::optional<LimiteMetri> l = limiteMetri(c.caricata, u"10"_s, conn());
        ASSERT_TRUE(l);
        EXPECT_EQ(l->superato, c.superato);
        EXPECT_EQ(l->sospese, c.sospese);
        EXPECT_EQ(l->ispezionati, c.ispezionati);
    }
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

// The work order's inspected and remaining metres are summed again once the
// piece is stored (fields 23 and 40): a sum that cannot be read leaves the
// metres shown before this piece, and the operator is told so rather than
// left with figures that leave the piece out (the next end of piece warns
// of the declared metres by them). The piece is stored all the same.
TEST_P(FinePezzaTest, InspectedMetresThatCannotBeSummedAfterTheSaveAreSaid)
{
    contatore = u"50"_s;
    dati.righe.clear();
    dati.immagini.clear();
    for (const bool guasta : {false, true}) {
        SCOPED_TRACE(guasta);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        campi.imposta(23, u"0"_s);
        campi.imposta(40, u"100"_s);
        prompt.shown.clear();
        dialoghi.rispondi(0);
        std::optional<test::RigaGuasta> rotta;
        AgganciFinePezza a;
        // Once the piece is committed, before the station sums its metres.
        if (guasta)
            a.segnaRecuperoSalvato = [&](const ContestoStazione &) {
                rotta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"1 = 1"_s);
            };
        const EsitoFinePezza e = fine(a);
        rotta.reset();
        ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        const bool detto = prompt.messages().join(u'|').contains(u"metri visitati della disposizione"_s);
        EXPECT_EQ(detto, guasta) << qPrintable(prompt.messages().join(u'|'));
        EXPECT_EQ(campi.testo(23), guasta ? u"0"_s : u"50"_s);
        EXPECT_EQ(campi.testo(40), guasta ? u"100"_s : u"50"_s);
    }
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

// The station's zerirad.ini decides how the piece is stored (IdPezza: its
// ratio and its customer scheme, BagnoScarto, Scarto, NoBagno, MaxKG). A
// file that stands but cannot be read (no right to it, a share not
// reached) is no file without those keys: the run is refused before any
// question, nothing stored and no counter stepped, for a new piece and for
// a stored one saved again.
TEST_P(FinePezzaTest, ASettingsFileThatCannotBeReadStoresNothing)
{
    zerirad("Scarto=NO\r\nIdPezza=generale\r\n");
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CONTA = 41, KQ11_FCONTA = ?"_s, {true}));
    caricaDispo();
    const auto pezze = [&] {
        QStringList righe;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s));
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                righe << q.columnName(i) + u"="_s + NullInTesto(q.value(i));
        return righe.join(u"|"_s);
    };
    for (bool nuova : {true, false}) {
        SCOPED_TRACE(nuova ? "new piece" : "stored piece");
        if (!nuova) {
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            campi.imposta(35, u"12,5"_s);
            campi.imposta(20, u"B7"_s);
            campi.imposta(17, u"1"_s);
        }
        const QString prima = pezze();
        const DbValue contatorePrima = valore(u"SELECT KQ11_CONTA AS Ritorno FROM KQ11_NORME"_s);
        const qsizetype domande = dialoghi.domande.size();
        ASSERT_TRUE(QFile::remove(pathZeriradIni()));
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        prompt.shown.clear();
        dialoghi.rispondi(0); // were it asked, the piece would be confirmed
        const EsitoFinePezza e = fine();
        ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
        zerirad("Scarto=NO\r\nIdPezza=generale\r\n");
        EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
        ASSERT_EQ(prompt.messages().size(), 1) << qPrintable(prompt.messages().join(u'|'));
        EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(dialoghi.domande.size(), domande);
        EXPECT_EQ(pezze(), prima);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ11_CONTA AS Ritorno FROM KQ11_NORME"_s)), NullInValuta(contatorePrima));
        EXPECT_EQ(dati.primaEsecuzione, nuova);
    }
}

// The work order is read again when the run starts; while its questions are
// on screen the office may still delete it (it has no piece yet). The save
// looks again inside its transaction: no piece is stored under a work order
// that is gone, no counter is stepped, and the piece stays on the station.
TEST_P(FinePezzaTest, AWorkOrderDeletedWhileTheQuestionIsOpenStoresNoPiece)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_CONTA = 41, KQ11_FCONTA = ?"_s, {true}));
    caricaDispo();
    dialoghi.mentreChiede = [&](const RichiestaDomanda &d) {
        if (d.domanda == u"Confermi la fine della pezza?"_s) {
            EXPECT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s));
        }
    };
    const QStringList righePrima = dati.righe;
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    dialoghi.mentreChiede = nullptr;
    EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2600001 non è più presente in archivio: pezza non salvata."_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ11_CONTA AS Ritorno FROM KQ11_NORME"_s)), Amount(41));
    EXPECT_TRUE(dati.primaEsecuzione);
    EXPECT_EQ(dati.righe, righePrima);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
}

// The notes typed for the piece are stored after its comment: a comment and
// notes that together pass the column stop the save before any question, by
// the field's caption, with the notes kept; up to the column's width they
// are stored whole.
TEST_P(FinePezzaTest, NotesThatMakeTheCommentTooLongStopTheSaveBeforeAnyQuestion)
{
    struct Caso {
        const char *nome;
        int commento, appunti; // characters of each
        bool salvata;
    };
    const Caso casi[] = {
        {"comment and notes at the column's width", 200, 49, true},
        {"one character past it", 200, 50, false},
        {"notes alone past it", 0, 251, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        dati.primaEsecuzione = true;
        stato.FrmNascosto = StatoPezza::Nuovo;
        campi.svuotaPezza();
        campi.imposta(21, QString(c.commento, u'c'));
        const QString appunti = u" "_s + QString(c.appunti, u'a');
        stato.lblAppunti = appunti;
        prompt.shown.clear();
        const qsizetype domande = dialoghi.domande.size();
        if (c.salvata) {
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)).size(), 250);
            continue;
        }
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(prompt.messages(),
                  QStringList{u"Il campo \"Note\" può contenere al massimo 250 caratteri. Gli appunti digitati per "
                              u"la pezza si aggiungono alle note: accorciarli o accorciare le note."_s});
        EXPECT_EQ(dialoghi.domande.size(), domande);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
        EXPECT_EQ(stato.lblAppunti, appunti);
    }
}

// Numbers typed outside the piece record, the weft skew measures and the
// Remaldi mode's declared metres, are refused by their captions too: "dodici"
// is not taken for no declared metres.
TEST_P(FinePezzaTest, TypedNumbersOutsideTheRecordAreRefusedByTheirCaptions)
{
    const auto numero = [](const char *d) { return regional::typedNumberRefused(QString::fromUtf8(d)); };
    struct Caso {
        // A weft skew field, a width of the work order (36, 2) the piece is
        // stored with as a number; 0: the declared metres (Remaldi mode).
        int campo;
        QString testo;
        QString messaggio;
    };
    const Caso casi[] = {
        {201, u"abc"_s, numero("Cm ini")},
        {203, u"1e3"_s, numero("Cm.fin.")},
        // A number wider, as it is stored, than the measure's column.
        {205, u"-123456,789"_s, numero("media")},
        {36, u"140/145"_s, numero("Alt.utile")},
        {2, u"1,4x"_s, numero("Alt. tot.")},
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

// A stored piece saved again asks whether to keep the grade shown when it
// differs from the grade the save gives, worked out as the save works it
// out: over the rows it stores, not over those stored before.
TEST_P(FinePezzaTest, TheGradeShownIsAskedAgainstTheGradeTheSaveGives)
{
    // Graded by window points: none is first choice, the fixture's four rows second.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critscelta = '4', KQ11_Freq2 = 5, KQ11_Freq3 = 1000, "
                                   u"KQ11_Dife2 = 5, KQ11_Dife3 = 1000"_s));
    caricaDispo();
    const QStringList righe = dati.righe;
    dati.righe.clear();
    dati.immagini.clear();
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    const QString scelta = u"SELECT KQ02_SCELTA AS Ritorno FROM KQ02_PEZZE"_s;
    ASSERT_EQ(NullInValuta(valore(scelta)), Amount(1));
    ASSERT_EQ(campi.testo(17).trimmed(), u"1"_s);
    ASSERT_EQ(campi.testo(164), u"1"_s);

    // The rows typed since: the save gives 2, the rows stored before 1.
    dati.righe = righe;
    campi.imposta(35, u"10"_s);
    dialoghi.domande.clear();
    dialoghi.rispondi(0); // the confirmation
    dialoghi.rispondi(0); // "SI": the grade shown stays
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    const QString domanda = u"La scelta indicata è diversa da quella calcolata. Vuoi mantenere la scelta attuale?"_s;
    EXPECT_TRUE(std::any_of(dialoghi.domande.begin(), dialoghi.domande.end(),
                            [&](const RichiestaDomanda &d) { return d.domanda == domanda; }));
    EXPECT_EQ(NullInValuta(valore(scelta)), Amount(1));
    // The grade kept keeps its notation as the station showed it.
    EXPECT_EQ(campi.testo(17).trimmed(), u"1"_s);
    EXPECT_EQ(campi.testo(164), u"1"_s);
}

// A grade the save cannot work out (the norm's criterion is no number) is
// no grade 0 to store: the save stops, saying why, and nothing is stored.
TEST_P(FinePezzaTest, AGradeThatCannotBeWorkedOutStoresNothing)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critscelta = 'x'"_s));
    caricaDispo();
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"criterio di scelta non numerico"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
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
