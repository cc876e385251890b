#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

#include <QDir>
#include <QMutex>
#include <atomic>
#include <chrono>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Esito = GestTarno::EsitoSalvataggio;

const QString kSvNumero = u"2600010"_s;
const QDateTime kSvSalva(QDate(2026, 3, 1), QTime(10, 20, 30));

class SalvaDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        scheda(kSvNumero, {{u"KQ01_STATO"_s, u"A"_s},
                           {u"KQ01_CLIENTE"_s, u"12"_s},
                           {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                           {u"KQ01_SALVA"_s, kSvSalva}});
    }
    // The form's logic with the order loaded, as a user opens it.
    static void carica(GestTarno &g, const QString &numero = kSvNumero)
    {
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
        ASSERT_TRUE(g.modifica());
    }
};

// ---- The lock: two workstations on connections of their own -------------

TEST_P(SalvaDispoTest, TheSecondOfTwoSavesOverTheSameLoadIsRefused)
{
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    a.setCampo(5, u"RASO A"_s);
    ASSERT_EQ(a.registra(), Esito::Salvata);

    Esito esitoB{};
    altraPostazione([&] {
        b.setCampo(5, u"RASO B"_s);
        esitoB = b.registra();
    });
    EXPECT_EQ(esitoB, Esito::Rifiutata);
    EXPECT_EQ(prompt.shown.last().title, u"Impossibile salvare"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Non è possibile salvare la dispo inquanto i dati sono stati già modificati da un altro utente. "
        "Si prega di ricaricare i dati prima di apportare eventuali modifiche"_s));
    // Both changed the article: the message shows both texts.
    EXPECT_TRUE(prompt.lastMessage().contains(
        u"Modificati anche dall'altra postazione (sul modulo resta il valore digitato):\n"
        "Articolo: registrato \"RASO A\", digitato \"RASO B\""_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(prompt.lastMessage().contains(u"mantenute"_s));
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO A"_s);
    // B keeps what it typed over the order as stored now; A's two log rows
    // are the only ones.
    EXPECT_EQ(b.campo(5), u"RASO B"_s);
    EXPECT_EQ(b.operazione(), u""_s);
    EXPECT_EQ(righeLog(kSvNumero), 2);
    // Read, B's typing saves over A's version.
    EXPECT_EQ(b.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO B"_s);
}

// A refused save keeps exactly what its user changed: the other fields show
// the other workstation's save, and nothing typed is lost.
TEST_P(SalvaDispoTest, ARefusedSaveKeepsTheUsersChangesOverTheStoredOrder)
{
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    a.setCampo(5, u"RASO A"_s);
    a.setCampo(7, u"ROSSO"_s);
    ASSERT_EQ(a.registra(), Esito::Salvata);

    altraPostazione([&] {
        b.setCampo(6, u"D99"_s);       // a field A left alone
        b.setCampo(7, u"ROSSO"_s);     // the same change as A's: nothing to keep
        b.flag().doppia = !b.flag().doppia;
        EXPECT_EQ(b.registra(), Esito::Rifiutata);
    });
    EXPECT_TRUE(prompt.lastMessage().contains(u"mantenute in: Disegno, Doppia visita."_s))
        << prompt.lastMessage().toStdString();
    // What A changed is said, as the reloaded form now shows it.
    const QString detto = prompt.lastMessage();
    const qsizetype da = detto.indexOf(u"Modificati dall'altra postazione:\n"_s);
    ASSERT_GE(da, 0) << detto.toStdString();
    EXPECT_TRUE(detto.mid(da).contains(u"Articolo: era \""_s)) << detto.toStdString();
    EXPECT_TRUE(detto.mid(da).contains(u"ora \"RASO A\""_s)) << detto.toStdString();
    EXPECT_EQ(b.campo(5), u"RASO A"_s); // A's save, shown
    EXPECT_EQ(b.campo(6), u"D99"_s);
    EXPECT_EQ(b.campo(7), u"ROSSO"_s);
    const bool doppia = b.flag().doppia;
    EXPECT_EQ(b.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO A"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_DISEGNO"_s), u"D99"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_DOPPIA"_s), doppia ? u"D"_s : u""_s);
}

// The VAT section and the sample colour of the test results are typed like
// any other field: a refusal lays them over the reloaded order too, and the
// next Registra stores them.
TEST_P(SalvaDispoTest, ARefusedSaveKeepsTheVatSectionAndTheSampleColour)
{
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    a.setCampo(5, u"RASO A"_s);
    ASSERT_EQ(a.registra(), Esito::Salvata);

    altraPostazione([&] {
        b.setCampo(104, u"2"_s);
        b.setCampo(102, u"BLU"_s);
        EXPECT_EQ(b.registra(), Esito::Rifiutata);
    });
    EXPECT_EQ(b.campo(5), u"RASO A"_s);
    EXPECT_EQ(b.campo(104), u"2"_s);
    EXPECT_EQ(b.campo(102), u"BLU"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"mantenute in: Col.Camp.:, Sezione Iva."_s))
        << prompt.lastMessage().toStdString();
    ASSERT_EQ(b.registra(), Esito::Salvata);
    EXPECT_EQ(NullInLong(colonna(kSvNumero, u"KQ01_SezioneIva"_s)), 2);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COLORE1 = 'BLU'"_s), 1);
}

// An imported order (texts padded to their column, no invoicing customer)
// that another workstation saved meanwhile: the refusal shows each field
// both changed with the stored text beside the typed one, and names no
// field the user did not change: a padding trimmed is no change, and what
// the customer's data filled gives way to the other workstation's save.
TEST_P(SalvaDispoTest, ARefusedSaveShowsEachConflictAndNothingUntouched)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = ?, KQ01_COLORE = ?, KQ01_INDIRDEST = ? "
                          "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                          {u"D81"_s.leftJustified(20), u"BLU"_s.leftJustified(20), u"Via Roma 1"_s.leftJustified(50),
                           kSvNumero},
                          conn()));
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 5},
                               {u"CG16_RAGSOANAG"_s, u"Tessitura Lombarda"_s},
                               {u"CG16_INDIRIZZO"_s, u"Via Milano 12"_s},
                               {u"CG16_CAP"_s, u"22036"_s},
                               {u"CG16_CITTA"_s, u"Erba"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 5}});
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    a.setCampo(7, u"ROSSO"_s);
    a.setCampo(22, u"Via Po 3"_s);
    a.flag().doppia = true;
    ASSERT_EQ(a.registra(), Esito::Salvata);

    altraPostazione([&] {
        b.digitaCampo(7, u"VERDE"_s); // both changed the colour
        b.digitaCampo(6, u"D81"_s);   // the padding trimmed, as a field's rule does
        b.lasciaCampo(1);             // the customer's data: names, destination, invoicing customer
        ASSERT_EQ(b.campo(22), u"Via Milano 12"_s);
        b.digitaCampo(5, u"RASO B"_s); // only B changed the article
        b.flag().doppia = false;       // A ticked it, B leaves it as loaded: no change of B's
        EXPECT_EQ(b.registra(), Esito::Rifiutata);
    });
    const QString messaggio = prompt.lastMessage();
    EXPECT_TRUE(messaggio.contains(u"I dati registrati sono stati ricaricati.\n"
                                   "Modificati anche dall'altra postazione (sul modulo resta il valore digitato):\n"
                                   "Variante: registrato \"ROSSO\", digitato \"VERDE\"\n"
                                   "Le modifiche sono state mantenute in: Articolo.\n"_s))
        << messaggio.toStdString();
    // What A changed is said apart, as the reloaded form shows it; no field
    // nobody changed is named anywhere.
    const qsizetype altra = messaggio.indexOf(u"Modificati dall'altra postazione:\n"_s);
    ASSERT_GE(altra, 0) << messaggio.toStdString();
    const QString diA = messaggio.mid(altra),
                  diB = messaggio.left(altra) + messaggio.mid(messaggio.indexOf(u"I dati registrati"_s));
    EXPECT_TRUE(diA.contains(u"Ind. dest.: era \"Via Roma 1\", ora \"Via Po 3\""_s)) << messaggio.toStdString();
    EXPECT_TRUE(diA.contains(u"Doppia visita"_s)) << messaggio.toStdString();
    for (const char *intatto : {"Disegno", "Cliente fatt.", "Pezze"})
        EXPECT_FALSE(messaggio.contains(QString::fromUtf8(intatto))) << intatto << ": " << messaggio.toStdString();
    for (const char *diAltri : {"Ind. dest.", "Doppia visita"})
        EXPECT_FALSE(diB.contains(QString::fromUtf8(diAltri))) << diAltri << ": " << messaggio.toStdString();
    EXPECT_EQ(b.campo(7), u"VERDE"_s);
    EXPECT_EQ(b.campo(22).trimmed(), u"Via Po 3"_s);
    EXPECT_TRUE(b.flag().doppia);

    // Read, B's save keeps his colour and article over A's address and box.
    ASSERT_EQ(b.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_COLORE"_s), u"VERDE"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO B"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_INDIRDEST"_s).trimmed(), u"Via Po 3"_s);
    // The design nobody changed is left as stored, padding and all.
    EXPECT_EQ(colonna(kSvNumero, u"KQ01_DISEGNO"_s).text(), u"D81"_s.leftJustified(20));
    EXPECT_EQ(testo(kSvNumero, u"KQ01_DOPPIA"_s), u"D"_s);
}

TEST_P(SalvaDispoTest, LockInterleavings)
{
    const QDateTime adesso = adessoAlSecondo();
    struct Caso {
        const char *nome;
        DbValue salva;   // stored before both load
        bool bSalvaPrima; // B saves first and A second: else only A saves, twice
        Esito secondo;
    } casi[] = {
        // Both loaded the same token within this very second: the first save
        // writes the next second, so the second is still refused.
        {"same second", adesso, true, Esito::Rifiutata},
        {"imported row, both load", DbValue(), true, Esito::Rifiutata},
        {"same user twice", kSvSalva, false, Esito::Salvata},
        {"imported row, same user twice", DbValue(), false, Esito::Salvata},
    };
    int k = 0;
    for (const Caso &c : casi) {
        const QString numero = u"26009"_s + QString::number(10 + k++);
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_SALVA"_s, c.salva}});
        GestTarno a(conn()), b(conn());
        carica(a, numero);
        altraPostazione([&] { carica(b, numero); });
        EXPECT_EQ(a.registra(), Esito::Salvata) << c.nome;
        EXPECT_FALSE(colonna(numero, u"KQ01_SALVA"_s).isNull()) << c.nome;
        Esito secondo{};
        if (c.bSalvaPrima)
            altraPostazione([&] { secondo = b.registra(); });
        else
            secondo = a.registra();
        EXPECT_EQ(secondo, c.secondo) << c.nome;
        EXPECT_EQ(righeLog(numero), c.secondo == Esito::Salvata ? 4 : 2) << c.nome;
    }
}

TEST_P(SalvaDispoTest, AnUncommittedWriteBlocksTheOtherUntilItEnds)
{
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    b.setCampo(5, u"RASO B"_s);
    // A's conditional write, not yet committed.
    Transaction tx(conn());
    ASSERT_TRUE(tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = ?, KQ01_SALVA = ? "
                        "WHERE KQ01_COD_NUMERO_KQ02 = ? AND KQ01_SALVA = ?"_s,
                        {u"RASO A"_s, kSvSalva.addSecs(1), kSvNumero, kSvSalva}));
    std::atomic<bool> finito = false;
    Esito esitoB{};
    std::thread t([&] {
        esitoB = b.registra();
        Database::closeThreadConnections();
        finito = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(finito.load()); // B waits on A
    ASSERT_TRUE(tx.commit());
    t.join();
    EXPECT_EQ(esitoB, Esito::Rifiutata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO A"_s);
    EXPECT_EQ(righeLog(kSvNumero), 0);
}

// Answers every prompt from any thread; counts the refusals and any prompt
// asked inside a transaction.
class SvPromptConcorrenti : public PromptService {
public:
    SvPromptConcorrenti() { setCurrent(this); }
    ~SvPromptConcorrenti() override { setCurrent(nullptr); }
    std::atomic<int> rifiuti = 0;
    std::atomic<int> altri = 0;
    std::atomic<int> inTransazione = 0;

protected:
    Answer showMessage(const QString &text, Buttons, Icon, const QString &title) override
    {
        (title == u"Impossibile salvare"_s && text.startsWith(u"Non è possibile salvare"_s) ? rifiuti : altri)++;
        return Answer::Ok;
    }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, bool) override { return {}; }
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showChooseFolder(const QString &, const QString &) override { return {}; }
    void transactionPrompt(const QString &, const QString &) override { inTransazione++; }
};

TEST_P(SalvaDispoTest, ConcurrentLoadEditSaveCyclesLoseNoCommittedChange)
{
    // Each cycle loads the order, adds one to the count kept in its notes and
    // saves; a refused save loads again and retries. Every committed save
    // must show in the final count: a lost update would leave it short.
    SvPromptConcorrenti prompts;
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = '0' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kSvNumero},
                          conn()));
    const QString c = conn();
    constexpr int kCicli = 100;
    std::atomic<int> salvate = 0;
    auto postazione = [&] {
        GestTarno g(c);
        g.apri();
        for (int i = 0; i < kCicli; ++i) {
            g.setCampo(0, kSvNumero);
            g.cercaCodice();
            g.setCampo(53, QString::number(g.campo(53).toInt() + 1));
            if (g.registra() == Esito::Salvata)
                ++salvate;
        }
        Database::closeThreadConnections();
    };
    std::thread a(postazione), b(postazione);
    a.join();
    b.join();
    EXPECT_EQ(testo(kSvNumero, u"KQ01_NOTE"_s), QString::number(salvate.load()));
    EXPECT_EQ(salvate + prompts.rifiuti, 2 * kCicli);
    EXPECT_EQ(prompts.altri.load(), 0);
    EXPECT_EQ(prompts.inTransazione.load(), 0);
    EXPECT_EQ(righeLog(kSvNumero), 2 * salvate);
}

// ---- What the save writes --------------------------------------------------

TEST_P(SalvaDispoTest, TheStateFollowsTheBoxes)
{
    const QDateTime oggi(QDate::currentDate(), QTime(0, 0));
    const QDateTime prima(QDate(2025, 12, 1), QTime(0, 0));
    struct Caso {
        DbValue stato;
        DbValue visita;
        CaselleStato caselle;
        QString statoAtteso;
        DbValue evasaAttesa;
        DbValue visitaAttesa;
        DbValue evasa = DbValue(); // the dispatch date stored
    } casi[] = {
        {u"F"_s, prima, {true, true, true}, u"F"_s, oggi, prima},
        // Invoiced, so dispatched already: its dispatch date stays.
        {u"F"_s, prima, {true, true, true}, u"F"_s, prima, prima, prima},
        {u"S"_s, prima, {true, true, false}, u"S"_s, DbValue(), prima},
        {DbValue(), DbValue(), {true, false, false}, u""_s, DbValue(), DbValue()},
        {u"C"_s, DbValue(), {true, true, false}, u"C"_s, oggi, oggi},
        {u"A"_s, DbValue(), {false, true, false}, u"C"_s, DbValue(), DbValue()},
        {u"A"_s, DbValue(), {false, false, true}, u"F"_s, DbValue(), DbValue()},
        {u"C"_s, prima, {}, u"A"_s, DbValue(), prima},
    };
    int k = 0;
    for (const Caso &c : casi) {
        const QString numero = u"26008"_s + QString::number(10 + k++);
        scheda(numero, {{u"KQ01_STATO"_s, c.stato}, {u"KQ01_D_VISITATA"_s, c.visita}, {u"KQ01_D_EVASA"_s, c.evasa}});
        GestTarno g(conn());
        carica(g, numero);
        g.flag().stato = c.caselle;
        ASSERT_EQ(g.registra(), Esito::Salvata);
        EXPECT_EQ(testo(numero, u"KQ01_STATO"_s), c.statoAtteso) << k;
        EXPECT_EQ(colonna(numero, u"KQ01_D_EVASA"_s), c.evasaAttesa) << k;
        EXPECT_EQ(colonna(numero, u"KQ01_D_VISITATA"_s), c.visitaAttesa) << k;
    }
}

// A zerirad.ini that stands but cannot be read says nothing of the VAT
// section a blank field takes, nor of the certification the company's
// orders need: saved, the order would go to invoicing in no section and
// without its certification. Refused, with everything typed kept.
TEST_P(SalvaDispoTest, AnUnreadableZeriradSavesNothing)
{
    GestTarno g(conn());
    carica(g);
    g.setCampo(5, u"RASO A"_s);
    g.setCampo(104, u""_s);
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    EXPECT_EQ(g.registra(), Esito::Errore);
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere zerirad.ini ([Fatturazione] SezioneIva, [Controllo] Ditta): "
                                    "nulla è stato salvato."_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    EXPECT_EQ(colonna(kSvNumero, u"KQ01_SALVA"_s), DbValue(kSvSalva));
    EXPECT_EQ(righeLog(kSvNumero), 0);
    EXPECT_EQ(g.campo(5), u"RASO A"_s);
    EXPECT_TRUE(g.modifica());
}

TEST_P(SalvaDispoTest, FlagsTotalsAndVatSection)
{
    scheda(u"2600011"_s, {{u"KQ01_FLAG1"_s, u"L"_s}, {u"KQ01_MT_FATTUR"_s, Amount(120)}});
    zerirad("[Fatturazione]\r\nSezioneIva=2\r\n");
    struct Caso {
        QString campo104;
        int atteso;
    } casi[] = {{u""_s, 2}, {u"1"_s, 1}, {u"0"_s, 2},
                // the section its box showed (rounded), never another one
                {u"1.6"_s, 2}, {u"1,4"_s, 1}};
    for (const Caso &c : casi) {
        GestTarno g(conn());
        carica(g, u"2600011"_s);
        g.flag().jolly = false; // unticked: the mark stays
        g.flag().tgrosso = true;
        g.flag().uml = true;
        g.flag().opFatt = 2;
        g.setCampo(104, c.campo104);
        g.setCampo(24, u""_s);
        ASSERT_EQ(g.registra(), Esito::Salvata);
        EXPECT_EQ(NullInLong(colonna(u"2600011"_s, u"KQ01_SezioneIva"_s)), c.atteso) << c.campo104.toStdString();
        EXPECT_EQ(g.campo(104), QString::number(c.atteso));
    }
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_FLAG1"_s), u"L"_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_TGROSSO"_s), u"G"_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_DOPPIA"_s), u""_s);
    // A box unticked is stored as empty text, never Null: the invoicing
    // groups its orders by the thick-tube mark.
    {
        GestTarno g(conn());
        carica(g, u"2600011"_s);
        g.flag().tgrosso = false;
        ASSERT_EQ(g.registra(), Esito::Salvata);
        EXPECT_FALSE(colonna(u"2600011"_s, u"KQ01_TGROSSO"_s).isNull());
        EXPECT_EQ(testo(u"2600011"_s, u"KQ01_TGROSSO"_s), u""_s);
        g.flag().tgrosso = true;
        ASSERT_EQ(g.registra(), Esito::Salvata);
    }
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_FLAG2"_s), u"Y"_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_FLAG3"_s), u"K"_s);
    EXPECT_EQ(testo(u"2600011"_s, u"KQ01_FLGFATT"_s), u"P"_s);
    EXPECT_EQ(NullInValuta(colonna(u"2600011"_s, u"KQ01_PEZZETOT"_s)), Amount(0));
    EXPECT_EQ(NullInValuta(colonna(u"2600011"_s, u"KQ01_MT_FATTUR"_s)), Amount(120));
    // Two log rows a save: one per case and the two of the thick tube.
    EXPECT_EQ(righeLog(u"2600011"_s), 2 * int(std::size(casi) + 2));
}

// A flag another writer stored in lower case is the same flag to every
// query: the form shows its box ticked, and a save that leaves the box alone
// keeps the flag instead of clearing it.
TEST_P(SalvaDispoTest, AFlagStoredInLowerCaseLoadsTickedAndSurvivesTheSave)
{
    using Flag = GestTarno::Flag;
    const struct {
        const char16_t *colonna, *stored, *saved;
        bool (*letto)(const Flag &);
    } casi[] = {
        {u"KQ01_FLAG1", u"l", u"L", [](const Flag &f) { return f.jolly; }},
        {u"KQ01_TGROSSO", u"g", u"G", [](const Flag &f) { return f.tgrosso; }},
        {u"KQ01_DOPPIA", u"d", u"D", [](const Flag &f) { return f.doppia; }},
        {u"KQ01_FLAG2", u"y", u"Y", [](const Flag &f) { return f.uml; }},
        {u"KQ01_FLAG3", u"l", u"L", [](const Flag &f) { return f.ump; }},
        {u"KQ01_FLGFATT", u"n", u"N", [](const Flag &f) { return f.opFatt == 1; }},
        {u"KQ01_FLGFATT", u"p", u"P", [](const Flag &f) { return f.opFatt == 2; }},
    };
    int k = 0;
    for (const auto &c : casi) {
        const QString numero = u"26009"_s + QString::number(10 + k++);
        const QString colonnaFlag = QString::fromUtf16(c.colonna);
        scheda(numero, {{colonnaFlag, QString::fromUtf16(c.stored)}});
        GestTarno g(conn());
        carica(g, numero);
        EXPECT_TRUE(c.letto(g.flag())) << k;
        g.setCampo(5, u"RASO"_s);
        ASSERT_EQ(g.registra(), Esito::Salvata);
        EXPECT_EQ(testo(numero, colonnaFlag).trimmed().toUpper(), QString::fromUtf16(c.saved)) << k;
    }
}

TEST_P(SalvaDispoTest, TheWarehouseQuestionComesOnlyFromRegistra)
{
    zerirad("[Dispo]\r\nStampDispo=S\r\n");
    GestTarno g(conn());
    carica(g);
    ASSERT_EQ(g.registra(false), Esito::Salvata);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    dialoghi.rispondi(0); // "Si"
    ASSERT_EQ(g.registra(true), Esito::Salvata);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi inviare la disposizione al magazzino?"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_STAMP"_s), u"I"_s);
    // Already sent: not asked again.
    ASSERT_EQ(g.registra(true), Esito::Salvata);
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_P(SalvaDispoTest, ARefusedSaveWritesNothingStampAndTestRowIncluded)
{
    zerirad("[Dispo]\r\nStampDispo=S\r\n");
    GestTarno a(conn()), b(conn());
    carica(a);
    altraPostazione([&] { carica(b); });
    ASSERT_EQ(a.registra(), Esito::Salvata);
    dialoghi.rispondi(0);
    b.setCampo(102, u"ROSSO"_s);
    EXPECT_EQ(b.registra(true), Esito::Rifiutata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_STAMP"_s), u""_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COLORE1 = 'ROSSO'"_s), 0);
}

TEST_P(SalvaDispoTest, ALostDatabaseKeepsTheInputOnTheForm)
{
    GestTarno g(conn());
    carica(g);
    g.setCampo(5, u"NUOVO ARTICOLO"_s);
    // The log table gone: the save's last statements fail.
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ30_LOGOPERAZIONI"_s, {}, conn()));
    EXPECT_EQ(g.registra(), Esito::Errore);
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    EXPECT_EQ(colonna(kSvNumero, u"KQ01_SALVA"_s), DbValue(kSvSalva));
    EXPECT_EQ(g.campo(5), u"NUOVO ARTICOLO"_s);
}

TEST_P(SalvaDispoTest, BadNumbersAndDatesAreRefusedBeforeWriting)
{
    GestTarno g(conn());
    carica(g);
    g.setCampo(32, u"12x"_s);
    EXPECT_EQ(g.registra(), Esito::Errore);
    EXPECT_EQ(prompt.lastMessage(), u"Il valore del campo \"Mt.Caricati\" non è un numero valido"_s);
    g.setCampo(32, u"1200,5"_s);
    g.setCampo(33, u"31/02/2026"_s);
    EXPECT_EQ(g.registra(), Esito::Errore);
    EXPECT_EQ(prompt.lastMessage(), u"La data del campo \"Ric.consegna\" non è valida."_s);
    EXPECT_EQ(righeLog(kSvNumero), 0);
    g.setCampo(33, u"15/03/2026"_s);
    ASSERT_EQ(g.registra(), Esito::Salvata);
    EXPECT_EQ(NullInValuta(colonna(kSvNumero, u"KQ01_MT_CARICO"_s)), Amount::fromDecimalString(u"1200.5").value());
}

TEST_P(SalvaDispoTest, ANumberThatWasNotLoadedTakesNoOrdersRow)
{
    // The number field names an order the form does not hold: the fields
    // shown are another order's, or none.
    const struct {
        const char *nome;
        bool caricaPrima; // the stored order loaded first
        bool cercata;     // the typed number looked up (and not found)
    } casi[] = {
        {"an unknown number looked up over a loaded order", true, true},
        {"an unknown number typed over a loaded order", true, false},
        {"a number typed on an empty form", false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        if (c.caricaPrima) {
            carica(g);
        } else {
            g.apri();
        }
        g.setCampo(0, u"2600099"_s);
        if (c.cercata) {
            g.cercaCodice();
            EXPECT_EQ(prompt.lastMessage(), u"La disposizione richiesta non esiste."_s);
        }
        g.setCampo(5, u"CAMBIATO"_s);
        EXPECT_EQ(g.registra(), Esito::Errore);
        EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2600099 non è stata caricata: nulla è stato salvato."_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600099'"_s), 0);
        EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO"_s);
        EXPECT_EQ(colonna(kSvNumero, u"KQ01_SALVA"_s), DbValue(kSvSalva));
        EXPECT_EQ(righeLog(u"2600099"_s) + righeLog(kSvNumero), 0);
        EXPECT_EQ(g.campo(5), u"CAMBIATO"_s);
    }
}

TEST_P(SalvaDispoTest, AnOrderDeletedMeanwhileKeepsTheTypingAndStoresNothing)
{
    GestTarno g(conn());
    carica(g);
    g.setCampo(5, u"DIGITATO"_s);
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
    EXPECT_EQ(g.registra(), Esito::Rifiutata);
    EXPECT_EQ(prompt.messages().filter(u"La disposizione richiesta non esiste."_s).size(), 1);
    EXPECT_FALSE(g.modifica());
    EXPECT_EQ(g.campo(0), kSvNumero);
    EXPECT_EQ(g.campo(5), u"DIGITATO"_s);
    // It cannot be saved back into existence under its old number.
    EXPECT_EQ(g.registra(), Esito::Errore);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
}

// The order the form loaded deleted and another made at its number (an
// import, which leaves no last-save time): the save says so and writes
// nothing into the other order; the form shows it with the typing over it.
TEST_P(SalvaDispoTest, AnOrderDeletedAndMadeAgainAtItsNumberIsSaidAndNotWritten)
{
    GestTarno g(conn());
    carica(g);
    g.setCampo(5, u"DIGITATO"_s);
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
    // Another customer's order of the same article: no field the user typed differs from the loaded one.
    scheda(kSvNumero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"99"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    EXPECT_EQ(g.registra(), Esito::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"La disposizione 2600010 è stata eliminata e creata di nuovo da un'altra postazione dopo che è stata "
        "aperta qui: nulla è stato salvato.\n"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO"_s);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_CLIENTE"_s), u"99"_s);
    EXPECT_TRUE(colonna(kSvNumero, u"KQ01_SALVA"_s).isNull());
    EXPECT_EQ(righeLog(kSvNumero), 0);
    EXPECT_EQ(g.campo(5), u"DIGITATO"_s);
}

// An order an importer stored with one blank after its number is that
// number's order: the form loads it and its saves write that row, under
// its lock, without a second row under the bare number.
TEST_P(SalvaDispoTest, AnOrderStoredWithABlankAfterItsNumberLoadsAndSaves)
{
    const QString chiave = u"2600020 "_s;
    const struct {
        const char *nome;
        DbValue salva;
    } casi[] = {
        {"imported, no last-save time", DbValue()},
        {"saved before", DbValue(kSvSalva)},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600020%'"_s, {}, conn()));
        scheda(chiave, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}, {u"KQ01_SALVA"_s, c.salva}});
        GestTarno g(conn());
        carica(g, u"2600020"_s);
        EXPECT_EQ(g.campo(0), u"2600020"_s);
        EXPECT_EQ(g.campo(5), u"RASO"_s);
        g.setCampo(5, u"RASO 1"_s);
        ASSERT_EQ(g.registra(), Esito::Salvata) << prompt.lastMessage().toStdString();
        g.setCampo(7, u"BLU"_s);
        ASSERT_EQ(g.registra(), Esito::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testo(chiave, u"KQ01_ARTICOLO"_s), u"RASO 1"_s);
        EXPECT_EQ(testo(chiave, u"KQ01_COLORE"_s), u"BLU"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600020%'"_s), 1);
    }
}

// Of norms kept under both spellings ("N7" and "N7 ", two norms), the norm
// the user gives the order is saved as given: the other spelling of the
// one stored is the other norm, and a norm left as loaded stays as stored.
TEST_P(SalvaDispoTest, ANormOfTheOtherSpellingIsSavedAsGiven)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N7'), ('N7 ')"_s, {}, conn()));
    const struct {
        const char *registrata, *digitata;
    } casi[] = {{"N7 ", "N7"}, {"N7", "N7 "}, {"N7 ", "N7 "}, {"N7", "N7"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.registrata) + "|" + c.digitata);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                              {QString::fromLatin1(c.registrata), kSvNumero}, conn()));
        GestTarno g(conn());
        carica(g);
        g.setCampo(47, QString::fromLatin1(c.digitata));
        g.setCampo(7, u"BLU"_s);
        ASSERT_EQ(g.registra(), Esito::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoComeSalvato(colonna(kSvNumero, u"KQ01_NORMA"_s)), QString::fromLatin1(c.digitata));
    }
}

// A test-result row stored with the blank after the order's number is the
// order's: its sample colour shows, and the save writes it rather than a
// second row that the test-result form would take first.
TEST_P(SalvaDispoTest, ATestRowStoredWithABlankAfterTheNumberIsTheOrders)
{
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, kSvNumero + u' '}, {u"KQ17_COLORE1"_s, u"ROSSO"_s}});
    GestTarno g(conn());
    carica(g);
    EXPECT_EQ(g.campo(102), u"ROSSO"_s);
    g.setCampo(5, u"RASO 1"_s);
    ASSERT_EQ(g.registra(), Esito::Salvata);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), 1);
    g.setCampo(102, u"BLU"_s);
    ASSERT_EQ(g.registra(), Esito::Salvata);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COLORE1 = 'BLU'"_s), 1);
}

// Of an order kept under both spellings of its number (the typed one and
// an importer's with the blank, two work orders), each has its own test
// results: the one shown shows and saves its own sample colour, never the
// other's, and one that has none yet gets a row of its own.
TEST_P(SalvaDispoTest, OfAnOrderKeptUnderBothSpellingsTheSampleColourIsItsOwn)
{
    scheda(kSvNumero + u' ', {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    const struct {
        const char *nome;
        bool propria;        // the order shown has a test row of its own
        const char16_t *mostrato;
    } casi[] = {{"both have a row", true, u"ROSSO"}, {"only the other has one", false, u""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ17_TABPROVE"_s, {}, conn()));
        if (c.propria)
            scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, kSvNumero}, {u"KQ17_COLORE1"_s, u"ROSSO"_s}});
        scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, kSvNumero + u' '}, {u"KQ17_COLORE1"_s, u"BLU"_s}});
        GestTarno g(conn());
        carica(g);
        EXPECT_EQ(g.campo(102), QString::fromUtf16(c.mostrato));
        g.setCampo(102, u"VERDE"_s);
        ASSERT_EQ(g.registra(), Esito::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ? AND KQ17_COLORE1 = 'VERDE'"_s,
                        {kSvNumero}),
                  1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = ? AND KQ17_COLORE1 = 'BLU'"_s,
                        {kSvNumero + u' '}),
                  1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), 2);
    }
}

// A sample colour that cannot be read is no empty one: the order is not
// shown without it (a copy of it would lose the colour), and the clerk is
// told; read again, the order shows it.
TEST_P(SalvaDispoTest, ATestRowThatCannotBeReadDoesNotLoadTheOrderWithoutItsColour)
{
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, kSvNumero}, {u"KQ17_COLORE1"_s, u"ROSSO"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, kSvNumero);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ17_TABPROVE RENAME TO KQ17_ALTROVE"_s, {}, conn()));
    g.cercaCodice();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ17_ALTROVE RENAME TO KQ17_TABPROVE"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura della disposizione."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(g.modifica());
    EXPECT_EQ(g.campo(5), u""_s);
    g.cercaCodice();
    EXPECT_TRUE(g.modifica());
    EXPECT_EQ(g.campo(102), u"ROSSO"_s);
}

// A certification type that cannot be read is no missing one: the saved
// order is not taken for one without, and the clerk is told instead.
TEST_P(SalvaDispoTest, ACertificationThatCannotBeReadIsNotAskedFor)
{
    zerirad("[Controllo]\r\nDitta=WJ\r\n");
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE DROP COLUMN KQ01_CertifTraccia"_s, {}, conn()));
    GestTarno g(conn());
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    carica(g);
    g.setCampo(5, u"RASO 1"_s);
    EXPECT_EQ(g.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), u"RASO 1"_s);
    EXPECT_FALSE(prompt.messages().contains(u"Indicare Tipo Certificazione"_s));
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il tipo di certificazione"_s))
        << prompt.lastMessage().toStdString();
}

TEST_P(SalvaDispoTest, TheWJMillIsAskedForTheCertification)
{
    zerirad("[Controllo]\r\nDitta=wj \r\n");
    // The additional-data form opens when it is in the build; until then the
    // user is told it is not available, after the saved order's message.
    const struct {
        bool registrata;
        QStringList messaggi, aperti;
    } casi[] = {
        {true, {u"Indicare Tipo Certificazione"_s}, {u"frmGestTarnoAGG 2600010"_s}},
        {false, {u"Indicare Tipo Certificazione"_s, u"Dati AGGIUNTIVI della Disposizione: Non ancora disponibile"_s}, {}},
    };
    for (const auto &c : casi) {
        FormRegistry &reg = FormRegistry::instance();
        if (c.registrata)
            reg.registerForm(u"frmGestTarnoAGG"_s, [](const QString &) { return new QWidget; });
        GestTarno g(conn());
        QStringList aperti;
        g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
        carica(g);
        prompt.shown.clear();
        g.setCampo(5, c.registrata ? u"RASO 1"_s : u"RASO 2"_s);
        EXPECT_EQ(g.registra(), Esito::Salvata);
        reg.unregister(u"frmGestTarnoAGG"_s);
        EXPECT_EQ(prompt.messages(), c.messaggi) << c.registrata;
        EXPECT_EQ(aperti, c.aperti) << c.registrata;
        EXPECT_EQ(testo(kSvNumero, u"KQ01_ARTICOLO"_s), g.campo(5));
    }
}

TZ_INSTANTIATE_DB_TEST(SalvaDispoTest);

} // namespace
} // namespace tz
