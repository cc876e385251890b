#include "core/ricerca.h"
#include "platform/regional.h"
#include "support/rigaguasta.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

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

// A TarnoZT.ini that stands but cannot be read when a new order is made
// is no company without a name: the heading left empty is said, and the
// order is made all the same, its heading for the clerk to type.
TEST_P(ComandiDispoTest, ANewOrderSaysItsHeadingWasNotFilledWhenTarnoZTCannotBeRead)
{
    GestTarno g(conn());
    g.apri();
    ASSERT_TRUE(QFile::remove(m_folder->file(u"TarnoZT.ini"_s)) || !QFile::exists(m_folder->file(u"TarnoZT.ini"_s)));
    ASSERT_TRUE(QDir().mkdir(m_folder->file(u"TarnoZT.ini"_s)));
    const auto ripristina = qScopeGuard([&] { QDir().rmdir(m_folder->file(u"TarnoZT.ini"_s)); });
    prompt.shown.clear();
    g.nuovo();
    const QString numero = g.campo(0);
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(testo(numero, u"KQ01_STATO"_s), u"A"_s);
    EXPECT_EQ(g.campo(28), QString());
    bool detto = false;
    for (const auto &m : prompt.shown)
        detto = detto || (m.text.startsWith(u"Impossibile leggere "_s) && m.text.contains(u"intestazione"_s));
    EXPECT_TRUE(detto) << prompt.lastMessage().toStdString();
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
    scheda(u"2622222 "_s); // stored by an importer with a blank after it
    const struct {
        std::optional<QString> risposta;
        const char16_t *messaggio;
    } casi[] = {
        {u"261111"_s, u"Il numero inserito non è corretto"},
        {std::nullopt, u"Il numero inserito non è corretto"},
        {u"2611111"_s, u"Esiste già una dispo con il numero richiesto"},
        // The number is stored without its blanks: blanks neither hide a
        // stored order nor make a short number long enough.
        {u"2611111 "_s, u"Esiste già una dispo con il numero richiesto"},
        {u" 2611111"_s, u"Esiste già una dispo con il numero richiesto"},
        {u"  26111 "_s, u"Il numero inserito non è corretto"},
        {u"2622222"_s, u"Esiste già una dispo con il numero richiesto"},
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        prompt.typeIn(c.risposta);
        g.nuovaEsterna();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.messaggio));
        EXPECT_EQ(g.operazione(), u""_s);
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 2);
    GestTarno g(conn());
    g.apri();
    prompt.typeIn(u"2699999X"_s);
    g.nuovaEsterna();
    EXPECT_EQ(testo(u"2699999X"_s, u"KQ01_STATO"_s), u"A"_s);
    EXPECT_EQ(testo(u"2699999X"_s, u"testrob"_s), u""_s);
}

// Whether the typed number is taken, unread, is no free number: the clerk
// is told, and the order on screen stays with what he typed.
TEST_P(ComandiDispoTest, AnExternalNumberThatCannotBeLookedUpCreatesNothing)
{
    scheda(u"2611111"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}});
    scheda(u"2622222"_s);
    GestTarno g(conn());
    carica(g, u"2611111"_s);
    g.setCampo(5, u"RASO"_s);
    const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s,
                                  u"KQ01_COD_NUMERO_KQ02 = '2622222'"_s, true);
    prompt.shown.clear();
    prompt.typeIn(u"2633333"_s);
    g.nuovaEsterna();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella ricerca della disposizione 2633333"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(g.operazione(), u""_s);
    EXPECT_EQ(g.campo(0), u"2611111"_s);
    EXPECT_EQ(g.campo(1), u"12"_s);
    EXPECT_EQ(g.campo(5), u"RASO"_s);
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

// Of norms kept under both spellings ("N7" and "N7 ", two norms), the copy
// of an order is graded by the norm its source names, as its source names it.
TEST_P(ComandiDispoTest, ADuplicateKeepsItsSourcesNormAsSpelled)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N7'), ('N7 ')"_s, {}, conn()));
    const struct {
        const char *numero, *norma;
    } casi[] = {{"2600141", "N7 "}, {"2600142", "N7"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.norma);
        const QString numero = QString::fromLatin1(c.numero);
        scheda(
            numero,
            {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, QString::fromLatin1(c.norma)}});
        GestTarno g(conn());
        carica(g, numero);
        prompt.answer(Answer::No);  // no save first
        prompt.answer(Answer::Yes); // confirmed
        g.duplica();
        ASSERT_EQ(g.campo(0), numero + u'A');
        EXPECT_EQ(testoComeSalvato(colonna(numero + u'A', u"KQ01_NORMA"_s)), QString::fromLatin1(c.norma));
    }
}

// Codes that cannot be read are no letters used up: the clerk is told the
// read failed, and the order shown stays on the form.
TEST_P(ComandiDispoTest, ADuplicateWhoseCodesCannotBeReadSaysSo)
{
    scheda(u"2600138"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    GestTarno g(conn());
    carica(g, u"2600138"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE RENAME TO ASSENTE"_s, {}, conn()));
    prompt.answer(Answer::No);  // no save first
    prompt.answer(Answer::Yes); // confirmed
    g.duplica();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ01_SCHEDE"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Errore nel calcolo del numero della copia della disposizione 2600138: nessuna copia creata."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(g.campo(0), u"2600138"_s);
    EXPECT_EQ(g.campo(5), u"RASO"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
}

// A number only typed into the empty form names no order to copy: the copy
// would be an empty order under that order's number and the next letter.
TEST_P(ComandiDispoTest, ANumberTypedButNotLoadedIsNotCopied)
{
    scheda(u"2600140"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600140"_s);
    prompt.answer(Answer::No);  // no save first
    prompt.answer(Answer::Yes); // confirmed
    g.duplica();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
    EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2600140 non è stata caricata: nessuna copia creata."_s);
    EXPECT_FALSE(g.modifica());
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

// Another workstation's save landing right after the print mark: the form
// holds the row by the count the mark wrote, not by whatever is stored when
// it looks again, so its next save is refused and says what the other
// changed instead of passing over that save unseen.
TEST_P(ComandiDispoTest, ASaveElsewhereRightAfterThePrintMarkStillRefusesTheFormsSave)
{
    const QDateTime caricato(QDate(2026, 3, 2), QTime(9, 30, 0));
    scheda(u"2600330"_s, {{u"KQ01_STATO"_s, u"A"_s},
                          {u"KQ01_CLIENTE"_s, u"12"_s},
                          {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                          {u"KQ01_DISEGNO"_s, u"D1"_s},
                          {u"KQ01_SALVA"_s, caricato}});
    // The other save, written the moment the mark has stored its "S".
    const QString altra = u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D9', KQ01_SALVA = '2026-03-05 08:00:00' "
                          "WHERE KQ01_COD_NUMERO_KQ02 = '2600330'"_s;
    if (engine() == Engine::PostgreSQL) {
        ASSERT_TRUE(EseguiSql(u"CREATE OR REPLACE FUNCTION tz_altra_salva() RETURNS trigger AS $$ BEGIN "_s + altra
                                  + u"; RETURN NULL; END $$ LANGUAGE plpgsql"_s,
                              {}, conn()));
        ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER tz_altra AFTER UPDATE ON KQ01_SCHEDE FOR EACH ROW "
                              "WHEN (NEW.KQ01_STAMP = 'S' AND NEW.KQ01_DISEGNO = 'D1') "
                              "EXECUTE FUNCTION tz_altra_salva()"_s,
                              {}, conn()));
    } else {
        ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER tz_altra AFTER UPDATE ON KQ01_SCHEDE FOR EACH ROW "
                              "WHEN NEW.KQ01_STAMP = 'S' AND NEW.KQ01_DISEGNO = 'D1' BEGIN "_s
                                  + altra + u"; END"_s,
                              {}, conn()));
    }
    GestTarno g(conn());
    carica(g, u"2600330"_s);
    ASSERT_EQ(g.campo(5), u"RASO"_s);
    prompt.answer(Answer::Yes); // "Considero la disposizione stampata?"
    g.SD();
    ASSERT_EQ(testo(u"2600330"_s, u"KQ01_STAMP"_s), u"S"_s) << prompt.messages().join(u'|').toStdString();
    ASSERT_EQ(testo(u"2600330"_s, u"KQ01_DISEGNO"_s), u"D9"_s);
    g.setCampo(5, u"RASO LUCIDO"_s);
    EXPECT_EQ(g.registra(), Esito::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"Modificati dall'altra postazione:"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testo(u"2600330"_s, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    EXPECT_EQ(testo(u"2600330"_s, u"KQ01_DISEGNO"_s), u"D9"_s);
    // Nothing typed is lost.
    EXPECT_EQ(g.campo(5), u"RASO LUCIDO"_s);
}

TEST_P(ComandiDispoTest, ChangingOrderDropsTheEditsAndTheSameNumberShowsTheStoredValues)
{
    scheda(u"2600310"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    GestTarno g(conn());
    carica(g, u"2600310"_s);
    const int art = 5; // "Articolo"
    ASSERT_EQ(g.campo(art), u"RASO"_s);
    g.setCampo(art, u"TWILL"_s);
    ASSERT_EQ(g.lblSTATO(), u"NON VISITATA"_s);
    g.cambia();
    EXPECT_EQ(g.campo(0), u""_s);
    // The form shows nothing: no state of the order it dropped either.
    EXPECT_EQ(g.lblSTATO(), u""_s);
    EXPECT_EQ(testo(u"2600310"_s, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    g.setCampo(0, u"2600310"_s);
    g.cercaCodice();
    EXPECT_EQ(g.campo(art), u"RASO"_s);
    EXPECT_EQ(prompt.messages(), QStringList());
}

TEST_P(ComandiDispoTest, TwinBoxesShowOneTextAndEitherIsSaved)
{
    const struct {
        int campo, gemello;
        const char16_t *colonna;
    } casi[] = {
        {10, 56, u"KQ01_CODDES"}, {37, 84, u"KQ01_TEST1"}, {41, 88, u"KQ01_TEST5"}, {45, 92, u"KQ01_TEST9"},
    };
    int k = 0;
    for (const auto &c : casi) {
        const QString numero = u"26004"_s + QString::number(10 + k++);
        const QString colonna = QString::fromUtf16(c.colonna);
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {colonna, u"memorizzato"_s}});
        GestTarno g(conn());
        carica(g, numero);
        EXPECT_EQ(g.campo(c.campo), u"memorizzato"_s) << c.campo;
        EXPECT_EQ(g.campo(c.gemello), u"memorizzato"_s) << c.gemello;
        for (const int digitato : {c.campo, c.gemello}) {
            const QString t = u"da "_s + QString::number(digitato);
            g.digitaCampo(digitato, t);
            EXPECT_EQ(g.campo(c.campo), t) << digitato;
            EXPECT_EQ(g.campo(c.gemello), t) << digitato;
            EXPECT_EQ(g.registra(), Esito::Salvata) << digitato;
            EXPECT_EQ(testo(numero, colonna), t) << digitato;
        }
    }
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

// Of a number kept under both spellings (typed "2600011" and an
// importer's "2600011 ", two work orders), the order opened by its key as
// stored (from another form's grid, by navigation) is that one, not its
// twin; a number typed is trimmed, and finds one kept only with the blank.
TEST_P(ComandiDispoTest, EachSpellingOfANumberOpensItsOwnOrder)
{
    scheda(u"2600011"_s, {{u"KQ01_CLIENTE"_s, u"11"_s}});
    scheda(u"2600011 "_s, {{u"KQ01_CLIENTE"_s, u"12"_s}});
    scheda(u"2600012 "_s, {{u"KQ01_CLIENTE"_s, u"13"_s}});
    const struct {
        const char *nome;
        QString chiave; // handed as stored; empty: the number typed
        QString digitato;
        QString cliente;
    } casi[] = {
        {"the bare spelling handed", u"2600011"_s, u"2600011"_s, u"11"_s},
        {"the spelling with the blank handed", u"2600011 "_s, u"2600011"_s, u"12"_s},
        {"the bare spelling typed", {}, u"2600011"_s, u"11"_s},
        {"typed, kept only with the blank", {}, u"2600012"_s, u"13"_s},
        {"handed, kept only with the blank", u"2600012 "_s, u"2600012"_s, u"13"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        g.apri();
        if (!c.chiave.isEmpty())
            g.apriChiave(c.chiave);
        g.setCampo(0, c.digitato);
        g.cercaCodice();
        ASSERT_TRUE(g.modifica());
        EXPECT_EQ(g.campo(1), c.cliente);
        // Saved, the row loaded takes the edit, its twin keeps its own.
        g.setCampo(5, u"ART"_s);
        EXPECT_EQ(g.registra(), Esito::Salvata);
        EXPECT_EQ(
            conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = 'ART' AND KQ01_CLIENTE = ?"_s, {c.cliente}),
            1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = 'ART'"_s), 1);
        // The form shows the row it saved, and saves there again.
        EXPECT_EQ(g.campo(1), c.cliente);
        g.setCampo(29, u"ancora"_s);
        EXPECT_EQ(g.registra(), Esito::Salvata);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_NOTEINT = 'ancora' AND KQ01_CLIENTE = ?"_s,
                        {c.cliente}),
                  1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_NOTEINT = 'ancora'"_s), 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = NULL, KQ01_NOTEINT = NULL"_s))
            << q.lastError().toStdString();
    }
    // Moving on from the bare spelling reaches the one with the blank, and
    // back.
    GestTarno g(conn());
    carica(g, u"2600011"_s);
    g.precedente(true);
    EXPECT_EQ(g.campo(1), u"12"_s);
    g.successivo(true);
    EXPECT_EQ(g.campo(1), u"11"_s);
    // A save refused because another workplace saved the one with the
    // blank reloads that one, the typing laid over it, and the next save
    // goes there too, the twin untouched.
    GestTarno mio(conn()), altro(conn());
    for (GestTarno *x : {&mio, &altro}) {
        x->apri();
        x->apriChiave(u"2600011 "_s);
        x->setCampo(0, u"2600011"_s);
        x->cercaCodice();
    }
    altro.setCampo(29, u"altra"_s);
    ASSERT_EQ(altro.registra(), Esito::Salvata);
    mio.setCampo(5, u"MIO"_s);
    ASSERT_EQ(mio.registra(), Esito::Rifiutata);
    EXPECT_EQ(mio.campo(1), u"12"_s);
    EXPECT_EQ(mio.campo(29), u"altra"_s);
    EXPECT_EQ(mio.campo(5), u"MIO"_s);
    ASSERT_EQ(mio.registra(), Esito::Salvata);
    EXPECT_EQ(testo(u"2600011 "_s, u"KQ01_ARTICOLO"_s), u"MIO"_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_ARTICOLO"_s), u""_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_NOTEINT"_s), u""_s);
}

// The neighbour cannot be read (its row, or the order shown, cannot be
// computed): taken for "no neighbour", "<<<" and ">>>" would reload the
// same order unsaid. The failure is said, and the order shown stays.
TEST_P(ComandiDispoTest, NavigationSaysANeighbourItCannotRead)
{
    const struct {
        const char *nome;
        const char16_t *guasta; // the rows whose state cannot be computed
        bool su;
    } casi[] = {
        {"the next higher", u"KQ01_COD_NUMERO_KQ02 = '2600004'", true},
        {"the next lower", u"KQ01_COD_NUMERO_KQ02 = '2600002'", false},
        {"the order shown, counted among those not dispatched", u"KQ01_COD_NUMERO_KQ02 = '2600003'", true},
    };
    for (const char *n : {"2600002", "2600003", "2600004"})
        scheda(QString::fromLatin1(n), {{u"KQ01_STATO"_s, u"A"_s}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        carica(g, u"2600003"_s);
        ScriptedPromptService prompt;
        {
            const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_STATO"_s, QString::fromUtf16(c.guasta),
                                          true);
            if (c.su)
                g.precedente(false);
            else
                g.successivo(false);
        }
        ASSERT_EQ(prompt.messages().size(), 1) << prompt.messages().join(u'|').toStdString();
        EXPECT_TRUE(prompt.messages()[0].startsWith(u"Errore nella lettura della disposizione"_s))
            << prompt.messages()[0].toStdString();
        EXPECT_EQ(g.campo(0), u"2600003"_s);
    }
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
    // The order shown before leaves none of its data beside a number that
    // names no order.
    for (int campo : {10, 56, 39, 86})
        EXPECT_EQ(g.campo(campo), u""_s) << campo;
}

// A work order that cannot be read is not one that does not exist: the
// clerk is told the read failed, and the order on the form stays as it was,
// its edits and its lock token with it.
TEST_P(ComandiDispoTest, AFailedLoadIsNoMissingOrderAndKeepsTheForm)
{
    const QString numero = test::WorkordersDbTest::yy() + u"00410"_s;
    scheda(numero, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_CODDES"_s, u"CLIENTE SPA"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, numero);
    g.cercaCodice();
    ASSERT_TRUE(g.modifica());
    g.setCampo(10, u"digitato"_s);

    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE RENAME TO ASSENTE"_s, {}, conn()));
    g.setCampo(0, numero);
    g.cercaCodice();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ01_SCHEDE"_s, {}, conn()));
    EXPECT_FALSE(prompt.messages().contains(u"La disposizione richiesta non esiste."_s));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura della disposizione."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(g.modifica());
    EXPECT_EQ(g.campo(10), u"digitato"_s);
    EXPECT_TRUE(g.flag().stato.visitata);
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);
    EXPECT_EQ(testo(numero, u"KQ01_CODDES"_s), u"digitato"_s);
}

TEST_P(ComandiDispoTest, TheDuplicateCheckRenumbersOnlyANewOrder)
{
    const QString anno = test::WorkordersDbTest::yy();
    scheda(anno + u"00300"_s);
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, anno + u"00300"_s);
    g.controllaDup(); // no operation under way: nothing
    EXPECT_EQ(g.campo(0), anno + u"00300"_s);
    g.setOperazione(u"Inserimento"_s);
    g.controllaDup();
    EXPECT_EQ(g.campo(0), anno + u"00301"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s + anno
                  + u"00301"_s);
}

TEST_P(ComandiDispoTest, ADuplicateOfAnSVNNormAsksAboutTheNotes)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"SV"_s}, {u"KQ11_PSP"_s, u"SVN"_s}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                               {u"KQ12_CodNorm_KQ11"_s, u"SV"_s},
                               {u"KQ12_PREZZO"_s, Amount(1)},
                               {u"KQ12_PREZZO3"_s, Amount(7)}});
    const struct {
        const char16_t *note;
        std::optional<Answer> risposta;
        const char16_t *attese;
    } casi[] = {
        {u"DA IMBARCARE SUBITO", Answer::No, u"DA ARE SUBITO"},
        {u"DA IMBARCARE SUBITO", Answer::Yes, u"DA IMBARCARE SUBITO"},
        {u"da Imbarcare", std::nullopt, u"da Imbarcare"}, // mixed case: no question
    };
    int k = 0;
    for (const auto &c : casi) {
        const QString numero = u"26005"_s + QString::number(10 + k++);
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, u"SV"_s},
                        {u"KQ01_NOTEZERIRAD"_s, QString::fromUtf16(c.note)}});
        GestTarno g(conn());
        carica(g, numero);
        prompt.answer(Answer::No);  // no save first
        prompt.answer(Answer::Yes); // confirmed
        if (c.risposta)
            prompt.answer(*c.risposta);
        // After No the customer's prices are offered: the third is taken.
        const bool prezzo = c.risposta == Answer::No;
        if (prezzo)
            dialoghi.rispondi(2);
        const qsizetype domande = prompt.shown.size();
        const qsizetype prezzi = dialoghi.domande.size();
        g.duplica();
        EXPECT_EQ(prompt.shown.size() - domande, c.risposta ? 3 : 2) << k;
        EXPECT_EQ(testo(numero + u"A"_s, u"KQ01_NOTEZERIRAD"_s), QString::fromUtf16(c.attese)) << k;
        EXPECT_EQ(dialoghi.domande.size() - prezzi, prezzo ? 1 : 0) << k;
        EXPECT_EQ(NullInValuta(colonna(numero + u"A"_s, u"KQ01_PREZZO"_s)), prezzo ? Amount(7) : Amount()) << k;
    }
}

// A norm that cannot be read is no norm without a profile: the copy is
// made, and the clerk learns that the boxing question was not asked.
TEST_P(ComandiDispoTest, ADuplicateWhoseNormCannotBeReadSaysSo)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"SV"_s}, {u"KQ11_PSP"_s, u"SVN"_s}});
    scheda(u"2600520"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, u"SV"_s},
                          {u"KQ01_NOTEZERIRAD"_s, u"DA IMBARCARE"_s}});
    GestTarno g(conn());
    carica(g, u"2600520"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_NORME RENAME TO KQ11_ALTROVE"_s, {}, conn()));
    prompt.answer(Answer::No);  // no save first
    prompt.answer(Answer::Yes); // confirmed
    g.duplica();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_ALTROVE RENAME TO KQ11_NORME"_s, {}, conn()));
    EXPECT_EQ(prompt.messages().filter(u"Impossibile leggere la norma SV"_s).size(), 1)
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(testo(u"2600520A"_s, u"KQ01_NOTEZERIRAD"_s), u"DA IMBARCARE"_s);
}

TEST_P(ComandiDispoTest, TheCustomerSearchOfAnInstallationWithoutAccounting)
{
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(44)},
                               {u"KQ12_NOME"_s, u"Maglificio Sud"_s},
                               {u"KQ12_CodNorm_KQ11"_s, u"N4"_s},
                               {u"KQ12_PREZZO"_s, Amount(9)}});
    GestTarno g(conn());
    g.apri();
    dialoghi.scegli(u"44"_s);
    g.CmdRicCli();
    EXPECT_EQ(g.campo(1), u"44"_s);
    EXPECT_EQ(g.campo(10), u"Maglificio Sud"_s);
    EXPECT_EQ(g.campo(47), u"N4"_s);
    EXPECT_EQ(g.campo(48), u""_s); // nothing else is filled
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Cliente"_s);

    // Parameters that cannot be read once the customer is chosen leave the
    // name and the norm as they stood, and say so: emptied, they would be
    // saved so.
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO ASSENTE"_s, {}, conn()));
    dialoghi.scegli(u"45"_s);
    g.CmdRicCli();
    EXPECT_EQ(g.campo(1), u"45"_s);
    EXPECT_EQ(g.campo(10), u"Maglificio Sud"_s);
    EXPECT_EQ(g.campo(47), u"N4"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere i parametri del cliente 45"_s))
        << prompt.lastMessage().toStdString();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ12_CliNorm"_s, {}, conn()));
}

// A piece stored with the blank after the order's number an importer leaves
// is one of the order's, to the search as to the load summary: its order has
// started its inspection and its metres are inspected.
TEST_P(ComandiDispoTest, TheSearchCountsAPieceStoredWithABlankAfterTheNumber)
{
    scheda(u"2600605"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600605 "_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_MT_LORDI"_s, Amount(10)}});
    const struct {
        int visita;
        QStringList attesi;
    } casi[] = {{1, {u"2600605 10"_s}}, {2, {}}};
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        dialoghi.scegli(u""_s);
        g.cerca(false, c.visita);
        const RichiestaRicerca &r = dialoghi.ricerche.last().second;
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query query(conn());
        ASSERT_TRUE(query.exec(q.sql, q.params)) << query.lastError().toStdString();
        QStringList trovati;
        while (query.next())
            trovati << NullInTesto(query.value(u"Codice"_s)) + u' '
                           + regional::numberText(NullInValuta(query.value(u"VISITATI"_s)));
        EXPECT_EQ(trovati, c.attesi) << c.visita;
    }
}

TEST_P(ComandiDispoTest, TheSearchListsByInspectionStarted)
{
    scheda(u"2600601"_s, {{u"KQ01_STATO"_s, u"A"_s}});                        // no pieces
    scheda(u"2600602"_s, {{u"KQ01_STATO"_s, u"A"_s}});                        // one inspected piece
    scheda(u"2600603"_s, {{u"KQ01_STATO"_s, u"C"_s}});                        // returns only
    scheda(u"2600604"_s, {{u"KQ01_STATO"_s, u"S"_s}});                        // dispatched
    auto pezza = [&](const QString &n, int prog) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, Amount(10)}});
    };
    pezza(u"2600602"_s, 1);
    pezza(u"2600603"_s, 8000);
    pezza(u"2600604"_s, 1);
    const struct {
        bool evase;
        int visita;
        QStringList attesi;
    } casi[] = {
        {false, 0, {u"2600603"_s, u"2600602"_s, u"2600601"_s}},
        {true, 0, {u"2600604"_s, u"2600603"_s, u"2600602"_s, u"2600601"_s}},
        {false, 1, {u"2600602"_s}},
        {false, 2, {u"2600603"_s, u"2600601"_s}},
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        dialoghi.scegli(u""_s);
        g.cerca(c.evase, c.visita);
        const RichiestaRicerca &r = dialoghi.ricerche.last().second;
        EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query query(conn());
        ASSERT_TRUE(query.exec(q.sql, q.params)) << query.lastError().toStdString();
        QStringList trovati;
        while (query.next())
            trovati << NullInTesto(query.value(u"Codice"_s));
        EXPECT_EQ(trovati, c.attesi) << c.evase << " " << c.visita;
        EXPECT_FALSE(g.modifica()); // cancelled: the form stays empty
    }
    // A choice loads the order.
    GestTarno g(conn());
    g.apri();
    dialoghi.scegli(u"2600602"_s);
    g.cerca(false);
    EXPECT_EQ(g.campo(0), u"2600602"_s);
    EXPECT_TRUE(g.modifica());
    EXPECT_EQ(g.operazione(), u"Modifica"_s);
    // "Modifica" saves as an existing order.
    EXPECT_EQ(g.registra(), Esito::Salvata);
}

TEST_P(ComandiDispoTest, TheDoubleInspectionBoxOffersToAdjustThePriceAndStoresAtOnce)
{
    const QString due = u"Si è scelto di visitare le pezze due volte. Si desidera adeguare il prezzo?"_s;
    const QString una = u"Si è scelto di disabilitare la doppia visita. Si desidera adeguare il prezzo?"_s;
    const QString adeguato = u"Prezzo adeguato. Si prega di verificare"_s;
    const QString nonLetto = u"Il prezzo \"dodici\" non è un numero: non è stato adeguato."_s;
    const QString troppo = u"Il prezzo \"900000000000000\" raddoppiato supera il massimo: non è stato adeguato."_s;
    const struct {
        bool doppia;
        const char16_t *prezzo;
        Answer risposta;
        const char *salva; // zerirad [Varie] Salva
        const char16_t *atteso;
        QStringList messaggi;
        bool memorizzata;
    } casi[] = {
        {true, u"12,5", Answer::Yes, "", u"25", {due, adeguato}, true},
        {false, u"12,5", Answer::Yes, "", u"6,25", {una, adeguato}, true},
        {true, u"", Answer::Yes, "", u"0", {due, adeguato}, true}, // empty counts as 0
        // A price that does not read is no 0 to write: it stays for the
        // clerk to mend, and nothing is stored with it.
        {true, u"dodici", Answer::Yes, "", u"dodici", {due, nonLetto}, false},
        {false, u"dodici", Answer::Yes, "", u"dodici", {una, nonLetto}, false},
        {true, u"900000000000000", Answer::Yes, "", u"900000000000000", {due, troppo}, false},
        // No changes nothing, but the order is stored all the same.
        {true, u"12,5", Answer::No, "", u"12,5", {due}, true},
        {false, u"12,5", Answer::No, "", u"12,5", {una}, true},
        // "NO": nothing stored until the user saves.
        {true, u"12,5", Answer::Yes, "NO", u"25", {due, adeguato}, false},
    };
    int k = 0;
    for (const auto &c : casi) {
        const QString numero = u"26007%1"_s.arg(++k, 2, 10, QChar(u'0'));
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_PREZZO"_s, Amount(3)}});
        zerirad(QByteArray("[Varie]\r\nSalva=") + c.salva + "\r\n");
        GestTarno g(conn());
        carica(g, numero);
        g.setCampo(48, QString::fromUtf16(c.prezzo));
        g.flag().doppia = c.doppia;
        prompt.shown.clear();
        prompt.answer(c.risposta);
        g.chkdoppia_LostFocus();
        EXPECT_EQ(prompt.messages(), c.messaggi) << k;
        EXPECT_EQ(g.campo(48), QString::fromUtf16(c.atteso)) << k;
        const bool memorizzata = c.memorizzata;
        EXPECT_EQ(righeLog(numero), memorizzata ? 2 : 0) << k;
        EXPECT_EQ(NullInValuta(colonna(numero, u"KQ01_PREZZO"_s)),
                  memorizzata ? regional::readTypedAmount(QString::fromUtf16(c.atteso)).value() : Amount(3))
            << k;
        EXPECT_EQ(testo(numero, u"KQ01_DOPPIA"_s), memorizzata && c.doppia ? u"D"_s : QString()) << k;
    }
}

TZ_INSTANTIATE_DB_TEST(ComandiDispoTest);

} // namespace
} // namespace tz
