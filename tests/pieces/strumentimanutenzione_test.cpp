#include "pieces/strumentimanutenzione.h"
#include "strumenti_fixture.h"

#include "core/versionepezza.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(StrumentiManutenzione, SerialIsPrefixPaddedCounterAndSuffix)
{
    EXPECT_EQ(ManutenzioneMassiva::prefissoPredefinito(QDate(2025, 6, 1)), u"0125"_s);
    EXPECT_EQ(ManutenzioneMassiva::prefissoPredefinito(QDate(2009, 1, 1)), u"0109"_s);
    const struct {
        QString prefisso;
        int64_t contatore;
        int lunghezza;
        QString suffisso;
        std::optional<QString> atteso;
    } casi[] = {
        {u"0125"_s, 1, 6, u"00"_s, u"012500000100"_s},
        {u" A "_s, 42, 3, u" Z"_s, u"A042Z"_s},
        {u""_s, 7, 2, u""_s, u"07"_s},
        {u"X"_s, 1000, 3, u""_s, std::nullopt},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ManutenzioneMassiva::matricola(c.prefisso, c.contatore, c.lunghezza, c.suffisso), c.atteso)
            << c.contatore;
}

class StrumentiManutenzioneTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"24000001"_s);
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_RP1"_s, u"OLD"_s}});
        pezza(u"24000001"_s, 1, 101);
        pezza(u"24000001"_s, 8001, 108); // a return: listed in the range 1 to 9999 too
        pezza(u"24000002"_s, 1, 201);
    }
    QStringList matricole()
    {
        QStringList m;
        for (int n : {101, 103, 108, 201})
            m << testoPezza(n, u"KQ02_RP1"_s);
        return m;
    }
};

TEST_P(StrumentiManutenzioneTest, EveryListedPieceGetsTheNextSerialInProgressiveOrder)
{
    ManutenzioneMassiva m(conn(), u"24000001"_s);
    ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
    EXPECT_EQ(m.didascalia(), u"3"_s);
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(m.assegnaMatricole(u"0125"_s, u"1"_s, u"6"_s, u"00"_s));
    EXPECT_EQ(prompt.shown.last().title, u"Esegue"_s);
    EXPECT_TRUE(prompt.shown.last().icon == Icon::None); // a plain Yes/No box
    EXPECT_EQ(matricole(), (QStringList{u"012500000100"_s, u"012500000200"_s, u"012500000300"_s, u""_s}));
    EXPECT_EQ(m.ultimoNumero(), u"3"_s);
    EXPECT_EQ(m.ultimaMatricola(), u"012500000300"_s);
    EXPECT_EQ(NullInTesto(m.pezze()[1].matricola), u"012500000200"_s);

    // Again, on a narrower range: renumbered from "Conta da".
    ASSERT_TRUE(m.anteprima(u"2"_s, u"9999"_s));
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(m.assegnaMatricole(u""_s, u"5"_s, u"2"_s, u""_s));
    EXPECT_EQ(matricole(), (QStringList{u"012500000100"_s, u"05"_s, u"06"_s, u""_s}));

    // An empty or non-numeric start counts from 0; so does a bound that is no number.
    for (const QString &contaDa : {u""_s, u"uno"_s}) {
        ASSERT_TRUE(m.anteprima(u"x"_s, u"9999"_s));
        EXPECT_EQ(m.didascalia(), u"3"_s);
        prompt.answer(Answer::Yes);
        ASSERT_TRUE(m.assegnaMatricole(u"P"_s, contaDa, u"2"_s, u""_s));
        EXPECT_EQ(matricole(), (QStringList{u"P00"_s, u"P01"_s, u"P02"_s, u""_s}));
    }
    ASSERT_TRUE(m.anteprima(u"1"_s, u"nove"_s));
    EXPECT_EQ(m.didascalia(), u"0"_s);

    // No: nothing written.
    ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
    prompt.answer(Answer::No);
    EXPECT_FALSE(m.assegnaMatricole(u"Z"_s, u"1"_s, u"2"_s, u""_s));
    EXPECT_EQ(matricole()[1], u"P01"_s);

    // An empty listing answered Yes: nothing written, the displays kept.
    const QString ultimo = m.ultimoNumero();
    ASSERT_TRUE(m.anteprima(u"9000"_s, u"9999"_s));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(m.assegnaMatricole(u"Z"_s, u"1"_s, u"2"_s, u""_s));
    EXPECT_EQ(prompt.lastMessage(), u"Conferma esecuzione manutenzione massiva ?"_s);
    EXPECT_EQ(matricole()[1], u"P01"_s);
    EXPECT_EQ(m.ultimoNumero(), ultimo);
}

TEST_P(StrumentiManutenzioneTest, RefusalsComeBeforeTheQuestionAndWriteNothing)
{
    const struct {
        QString da, contaDa, lunghezza, messaggio;
    } casi[] = {
        {u"1,5"_s, u"1"_s, u"6"_s, u"Il valore del campo \"da pezza n.\" non è un numero valido"_s},
        {u"1"_s, u"2,5"_s, u"6"_s, u"Il valore del campo \"Conta da\" non è un numero valido"_s},
        {u"1"_s, u"1"_s, u"sei"_s, u"Il valore del campo \"Lunghezza\" non è un numero valido"_s},
        {u"1"_s, u"98"_s, u"2"_s, u"Il numero 100 non sta in 2 cifre: matricole non assegnate"_s},
        {u"1"_s, u"1"_s, u"0"_s, u"Il numero 1 non sta in 0 cifre: matricole non assegnate"_s},
        // An empty listing is no refusal: the question still comes.
        {u"9000"_s, u"1"_s, u"6"_s, u"Conferma esecuzione manutenzione massiva ?"_s},
    };
    for (const auto &c : casi) {
        ManutenzioneMassiva m(conn(), u"24000001"_s);
        prompt.answer(Answer::No); // each case shows one box; where it is the question, No
        if (m.anteprima(c.da, u"9999"_s)) {
            EXPECT_FALSE(m.assegnaMatricole(u"P"_s, c.contaDa, c.lunghezza, u""_s));
        }
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(matricole(), (QStringList{u""_s, u"OLD"_s, u""_s, u""_s}));
    }
}

TEST_P(StrumentiManutenzioneTest, AFailureOnOnePieceAssignsNoSerial)
{
    guastoAggiornamento(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"108"_s);
    ManutenzioneMassiva m(conn(), u"24000001"_s);
    ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
    prompt.answer(Answer::Yes);
    EXPECT_FALSE(m.assegnaMatricole(u"P"_s, u"1"_s, u"3"_s, u""_s));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Assegnazione delle matricole non riuscita sulla pezza 8001"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(matricole(), (QStringList{u""_s, u"OLD"_s, u""_s, u""_s}));
}

// Another workstation deletes a listed piece while the question is on
// screen, or puts another piece at its progressive: the run would number
// the others around a gap the displays do not show, or give the serial to
// a piece that was never listed.
TEST_P(StrumentiManutenzioneTest, APieceGoneWhileAskingAssignsNoSerial)
{
    const struct {
        const char *nome;
        const char16_t *altraPostazione;
        const char *elencate; // the listing read again
        QString messaggio;    // the refusal begins so
        QString rp1_103, rp1_109;
    } casi[] = {
        {"deleted", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103", "2",
         u"La pezza 3 non esiste più: nessuna matricola assegnata"_s, u"<no row>"_s, u"<no row>"_s},
        {"another piece at its progressive", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 109 WHERE KQ02_NUM_PEZZA = 103",
         "3", u"La pezza 3 non esiste più: nessuna matricola assegnata"_s, u"<no row>"_s, u"OLD"_s},
        // Saved elsewhere since the listing: its serial is a field the
        // station fills too, and the run says what changed.
        {"saved on a station", u"UPDATE KQ02_PEZZE SET KQ02_RP1 = 'ST' WHERE KQ02_NUM_PEZZA = 103", "3",
         u"La pezza 3 della dispo 24000001 è stata salvata da un'altra postazione dopo che è stata aperta qui: le "
         "modifiche non sono state salvate. Riaprire la pezza per vedere i dati registrati.\n\nL'altra postazione "
         "ha cambiato:\nMatricola_ElementsCode: qui \"OLD\", registrato \"ST\"\nNessuna matricola assegnata."_s,
         u"ST"_s, u"<no row>"_s},
        {"put on a packing list", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 5 WHERE KQ02_NUM_PEZZA = 103", "3",
         u"La pezza 3 della dispo 24000001 è stata salvata da un'altra postazione"_s, u"OLD"_s, u"<no row>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s);
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_RP1"_s, u"OLD"_s}});
        ManutenzioneMassiva m(conn(), u"24000001"_s);
        ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
        prompt.whileShown = [this, &c](const ScriptedPromptService::Shown &s) {
            if (s.text == u"Conferma esecuzione manutenzione massiva ?"_s)
                sql(QString::fromUtf16(c.altraPostazione));
        };
        prompt.answer(Answer::Yes);
        EXPECT_FALSE(m.assegnaMatricole(u"P"_s, u"1"_s, u"3"_s, u""_s));
        prompt.whileShown = {};
        EXPECT_TRUE(prompt.lastMessage().startsWith(c.messaggio)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(101, u"KQ02_RP1"_s), u""_s);
        EXPECT_EQ(testoPezza(108, u"KQ02_RP1"_s), u""_s);
        EXPECT_EQ(testoPezza(103, u"KQ02_RP1"_s), c.rp1_103);
        EXPECT_EQ(testoPezza(109, u"KQ02_RP1"_s), c.rp1_109);
        EXPECT_EQ(m.ultimoNumero(), u""_s);
        EXPECT_EQ(m.didascalia(), QString::fromLatin1(c.elencate)); // the listing shows what is there now
    }
}

TEST_P(StrumentiManutenzioneTest, DyeLotOfTheHighlightedPiece)
{
    ManutenzioneMassiva m(conn(), u"24000001"_s);
    ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
    ASSERT_TRUE(m.cambiaBagno(1, u" L9 "_s));
    EXPECT_EQ(testoPezza(103, u"KQ02_BAGNO"_s), u"L9"_s);
    EXPECT_EQ(colonnaPezza(101, u"KQ02_BAGNO"_s), DbValue());
    EXPECT_FALSE(m.cambiaBagno(1, u"TROPPOLUNGO"_s));
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Bagno\" può contenere al massimo 8 caratteri."_s);
    // Its own change does not stand in the way of the next one on the row...
    ASSERT_TRUE(m.cambiaBagno(1, u"L8"_s));
    EXPECT_EQ(testoPezza(103, u"KQ02_BAGNO"_s), u"L8"_s);
    // ...another workstation's since the listing does: nothing is written,
    // and the listing shows the piece as stored now.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'ALTRO' WHERE KQ02_NUM_PEZZA = 103"_s);
    EXPECT_FALSE(m.cambiaBagno(1, u"L5"_s));
    EXPECT_EQ(prompt.lastMessage(),
              messaggioPezzaCambiata(u"24000001"_s, Amount(3), NonEseguito::ModificheRiportate)
                  + u"\n\nL'altra postazione ha cambiato:\nbagno: qui \"L8\", registrato \"ALTRO\""_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_BAGNO"_s), u"ALTRO"_s);
    EXPECT_EQ(NullInTesto(m.pezze().at(1).bagno), u"ALTRO"_s);
    ASSERT_TRUE(m.cambiaBagno(1, u"L5"_s)); // once listed again
    EXPECT_EQ(testoPezza(103, u"KQ02_BAGNO"_s), u"L5"_s);
    sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 101"_s);
    EXPECT_FALSE(m.cambiaBagno(0, u"L1"_s));
    EXPECT_EQ(prompt.lastMessage(), u"La pezza 1 non esiste più"_s);
    EXPECT_EQ(m.pezze().size(), 2);
}

// An importer may leave a blank after the work order's code, on its pieces
// too: the opener hands the code over trimmed.
TEST_P(StrumentiManutenzioneTest, AWorkOrderStoredWithABlankListsAndWritesItsPieces)
{
    scheda(u"2400009 "_s);
    pezza(u"2400009 "_s, 1, 901);
    pezza(u"2400009 "_s, 2, 902);
    ManutenzioneMassiva m(conn(), u"2400009"_s);
    ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
    EXPECT_EQ(m.didascalia(), u"2"_s);
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(m.assegnaMatricole(u"S"_s, u"1"_s, u"2"_s, u""_s));
    EXPECT_EQ(testoPezza(901, u"KQ02_RP1"_s), u"S01"_s);
    EXPECT_EQ(testoPezza(902, u"KQ02_RP1"_s), u"S02"_s);
    ASSERT_TRUE(m.cambiaBagno(1, u"L7"_s));
    EXPECT_EQ(testoPezza(902, u"KQ02_BAGNO"_s), u"L7"_s);
}

// A work order kept under both spellings of its number is two work orders:
// the opener hands over the one it shows, as stored, and only its pieces
// are listed and given serials.
TEST_P(StrumentiManutenzioneTest, BothSpellingsEachListAndNumberTheirOwnPieces)
{
    scheda(u"2400007"_s);
    pezza(u"2400007"_s, 1, 171);
    pezza(u"2400007"_s, 2, 172);
    scheda(u"2400007 "_s);
    pezza(u"2400007 "_s, 1, 181);
    const struct {
        const char *nome;
        QString dispo;
        QList<int> numerate, intatte;
    } casi[] = {
        {"with the blank", u"2400007 "_s, {181}, {171, 172}},
        {"without", u"2400007"_s, {171, 172}, {181}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QHash<int, QString> prima;
        for (int n : c.intatte)
            prima.insert(n, testoPezza(n, u"KQ02_RP1"_s));
        ManutenzioneMassiva m(conn(), c.dispo);
        ASSERT_TRUE(m.anteprima(u"1"_s, u"9999"_s));
        EXPECT_EQ(m.didascalia(), QString::number(c.numerate.size()));
        prompt.answer(Answer::Yes);
        ASSERT_TRUE(m.assegnaMatricole(u"M"_s, u"1"_s, u"2"_s, u""_s));
        for (int n : c.numerate)
            EXPECT_TRUE(testoPezza(n, u"KQ02_RP1"_s).startsWith(u"M"_s)) << n;
        for (int n : c.intatte)
            EXPECT_EQ(testoPezza(n, u"KQ02_RP1"_s), prima.value(n)) << n;
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiManutenzioneTest);

} // namespace
} // namespace tz
