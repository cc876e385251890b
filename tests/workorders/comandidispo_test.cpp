#include "workorders/gesttarno.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Esito = GestTarno::EsitoSalvataggio;

class ComandiDispoTest : public test::WorkordersDbTest {
protected:
    static void carica(GestTarno &g, const QString &numero)
    {
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
    }
};

TEST_P(ComandiDispoTest, NewTakesTheNextNumberAndStoresTheRowAtOnce)
{
    const QString anno = test::WorkordersDbTest::yy();
    scheda(anno + u"00041"_s, {{u"KQ01_STATO"_s, u"S"_s}});
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNomeDitta=Tintoria Prova\r\n");
    GestTarno g(conn());
    g.apri(u"Tarno"_s);
    g.nuovo();
    const QString numero = anno + u"00042"_s;
    EXPECT_EQ(g.campo(0), numero);
    EXPECT_EQ(g.operazione(), u""_s);
    EXPECT_TRUE(g.modifica());
    EXPECT_EQ(testo(numero, u"KQ01_STATO"_s), u"A"_s);
    EXPECT_EQ(testo(numero, u"testrob"_s), numero);
    EXPECT_EQ(testo(numero, u"KQ01_INTESTA"_s), u"Tintoria Prova"_s);
    EXPECT_EQ(testo(numero, u"KQ01_FLGFATT"_s), u"S"_s);
    EXPECT_EQ(g.lblSTATO(), u"NON VISITATA"_s);
    EXPECT_EQ(globals().DispoConsegnata, numero);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ?"_s, {numero}), 1);
    EXPECT_EQ(righeLog(numero), 2);
    // The token of the stored row is on the form: the next save passes.
    g.setCampo(1, u"12"_s);
    EXPECT_EQ(g.registra(), Esito::Salvata);
    EXPECT_EQ(testo(numero, u"KQ01_CLIENTE"_s), u"12"_s);
}

TEST_P(ComandiDispoTest, ANumberTakenMeanwhileIsMovedOnWithAMessage)
{
    const QString anno = test::WorkordersDbTest::yy();
    GestTarno g(conn());
    g.apri();
    prompt.typeIn(anno + u"00077"_s);
    g.setOperazione({});
    g.nuovaEsterna();
    ASSERT_EQ(testo(anno + u"00077"_s, u"KQ01_COD_NUMERO_KQ02"_s), anno + u"00077"_s);
    // "&Nuovo" proposes 78; another workstation takes 78 first.
    GestTarno h(conn());
    h.apri();
    h.setOperazione(u"Inserimento"_s);
    h.setCampo(0, anno + u"00078"_s);
    h.cercaCodice();
    scheda(anno + u"00078"_s);
    EXPECT_EQ(h.registra(), Esito::Salvata);
    EXPECT_EQ(h.campo(0), anno + u"00079"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s + anno
                  + u"00079"_s);
    EXPECT_EQ(righeLog(anno + u"00079"_s), 2);
}

TEST_P(ComandiDispoTest, ExternalNumbersAreCheckedBeforeAnythingIsCreated)
{
    scheda(u"2611111"_s);
    const struct {
        std::optional<QString> risposta;
        const char16_t *messaggio;
    } casi[] = {
        {u"261111"_s, u"Il numero inserito non è corretto"},
        {std::nullopt, u"Il numero inserito non è corretto"},
        {u"2611111"_s, u"Esiste già una dispo con il numero richiesto"},
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        prompt.typeIn(c.risposta);
        g.nuovaEsterna();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.messaggio));
        EXPECT_EQ(g.operazione(), u""_s);
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
    GestTarno g(conn());
    g.apri();
    prompt.typeIn(u"2699999X"_s);
    g.nuovaEsterna();
    EXPECT_EQ(testo(u"2699999X"_s, u"KQ01_STATO"_s), u"A"_s);
    EXPECT_EQ(testo(u"2699999X"_s, u"testrob"_s), u""_s);
}

TEST_P(ComandiDispoTest, DuplicateTakesTheNextLetterAndLeavesTheTotals)
{
    scheda(u"2600137"_s, {{u"KQ01_STATO"_s, u"C"_s},
                          {u"KQ01_CLIENTE"_s, u"12"_s},
                          {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                          {u"KQ01_MT_CARICO"_s, Amount(500)},
                          {u"KQ01_PEZZETOT"_s, Amount(4)},
                          {u"KQ01_STAMP"_s, u"S"_s},
                          {u"KQ01_DATA"_s, QDate(2026, 1, 2)}});
    scheda(u"2600137A"_s);
    GestTarno g(conn());
    carica(g, u"2600137"_s);
    prompt.answer(Answer::No);  // no save first
    prompt.answer(Answer::Yes); // confirmed
    g.duplica();
    const QString copia = u"2600137B"_s;
    ASSERT_EQ(g.campo(0), copia);
    EXPECT_EQ(testo(copia, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    EXPECT_EQ(testo(copia, u"KQ01_STATO"_s), u"C"_s);
    EXPECT_EQ(testo(copia, u"testrob"_s), copia);
    EXPECT_EQ(testo(copia, u"KQ01_STAMP"_s), u""_s);
    EXPECT_TRUE(colonna(copia, u"KQ01_MT_CARICO"_s).isNull());
    EXPECT_EQ(NullInValuta(colonna(copia, u"KQ01_PEZZETOT"_s)), Amount(0));
    EXPECT_EQ(NullInData(colonna(copia, u"KQ01_DATA"_s)).date(), QDate::currentDate());

    // With "Z" taken no copy is made.
    scheda(u"2600137Z"_s);
    const int prima = conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s);
    carica(g, u"2600137"_s);
    prompt.answer(Answer::No);
    prompt.answer(Answer::Yes);
    g.duplica();
    EXPECT_EQ(prompt.lastMessage(), u"Non ci sono più lettere libere per duplicare la disposizione 2600137."_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), prima);
}

TEST_P(ComandiDispoTest, SavingBeforeADuplicateWritesEvasaAndThreeLogRows)
{
    scheda(u"2600200"_s, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    GestTarno g(conn());
    carica(g, u"2600200"_s);
    g.flag().stato.evasa = true;
    prompt.answer(Answer::Yes); // save first
    prompt.answer(Answer::No);  // then not confirmed
    g.duplica();
    EXPECT_EQ(testo(u"2600200"_s, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(righeLog(u"2600200"_s), 3);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
    EXPECT_FALSE(g.modifica());
}

TEST_P(ComandiDispoTest, DeletionIsRefusedWhilePiecesOrPackingListsHangOnIt)
{
    scheda(u"2600300"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600300"_s}, {u"KQ02_COD_PROG"_s, Amount(1)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600300"_s}, {u"KQ02_COD_PROG"_s, Amount(8001)}});
    GestTarno g(conn());
    carica(g, u"2600300"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile eliminare la disposizione 2600300: ci sono ancora delle pezze o "
                                    "dei packing list collegati.\nPezze: 1, 8001"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600300'"_s), 1);
    EXPECT_EQ(righeLog(u"2600300"_s, u"elimina"_s), 0);
    EXPECT_EQ(g.campo(0), u"2600300"_s);
}

TEST_P(ComandiDispoTest, DeletionTakesTheOriginPiecesAndTestRowWithIt)
{
    scheda(u"2600301"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2600302"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600301"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600302"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    GestTarno g(conn());
    carica(g, u"2600301"_s);
    prompt.answer(Answer::No); // not confirmed: nothing goes
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 2);
    carica(g, u"2600301"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600301'"_s), 0);
    EXPECT_EQ(righeLog(u"2600301"_s, u"elimina"_s), 1);
    EXPECT_FALSE(g.modifica());
    EXPECT_EQ(g.campo(0), u""_s);
}

TEST_P(ComandiDispoTest, NavigationSkipsDispatchedAndInvoicedUnlessAsked)
{
    scheda(u"2600001"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2600002"_s, {{u"KQ01_STATO"_s, u"S"_s}});
    scheda(u"2600003"_s, {{u"KQ01_STATO"_s, u"F"_s}});
    scheda(u"2600004"_s, {{u"KQ01_STATO"_s, u"C"_s}});
    scheda(u"2600005"_s);
    GestTarno g(conn());
    carica(g, u"2600001"_s);
    g.precedente(false);
    EXPECT_EQ(g.campo(0), u"2600004"_s);
    g.precedente(false);
    EXPECT_EQ(g.campo(0), u"2600005"_s);
    g.precedente(false); // the highest: the same again
    EXPECT_EQ(g.campo(0), u"2600005"_s);
    g.successivo(false);
    EXPECT_EQ(g.campo(0), u"2600004"_s);
    g.successivo(true);
    EXPECT_EQ(g.campo(0), u"2600003"_s);
    g.successivo(false); // a dispatched order is not in the list: reloaded
    EXPECT_EQ(g.campo(0), u"2600003"_s);
    g.successivo(true);
    EXPECT_EQ(g.campo(0), u"2600002"_s);
    EXPECT_TRUE(g.modifica());
}

TEST_P(ComandiDispoTest, LoadingShowsTheRowAndItsState)
{
    const QString numero = test::WorkordersDbTest::yy() + u"00400"_s;
    scheda(numero, {{u"KQ01_STATO"_s, u"F"_s},
                          {u"KQ01_FLAG1"_s, u"L"_s},
                          {u"KQ01_FLGFATT"_s, u"N"_s},
                          {u"KQ01_FLAG5"_s, u"V"_s},
                          {u"KQ01_CODDES"_s, u"CLIENTE SPA"_s},
                          {u"KQ01_TEST3"_s, u"T3"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"400"_s); // completed with the year by Enter
    g.invioSulNumero();
    EXPECT_EQ(g.campo(0), numero);
    ASSERT_TRUE(g.modifica());
    EXPECT_EQ(g.flag().stato, (CaselleStato{true, true, true}));
    EXPECT_TRUE(g.flag().jolly);
    EXPECT_EQ(g.flag().opFatt, 1);
    EXPECT_TRUE(g.flag().desegnala);
    EXPECT_EQ(g.campo(10), u"CLIENTE SPA"_s);
    EXPECT_EQ(g.campo(56), u"CLIENTE SPA"_s);
    EXPECT_EQ(g.campo(39), u"T3"_s);
    EXPECT_EQ(g.campo(86), u"T3"_s);
    EXPECT_EQ(g.lblSTATO(), u"VISITATA"_s);

    g.setCampo(0, u"2699999"_s);
    g.cercaCodice();
    EXPECT_EQ(prompt.lastMessage(), u"La disposizione richiesta non esiste."_s);
    EXPECT_FALSE(g.modifica());
    EXPECT_FALSE(g.flag().stato.evasa);
}

TZ_INSTANTIATE_DB_TEST(ComandiDispoTest);

} // namespace
} // namespace tz
