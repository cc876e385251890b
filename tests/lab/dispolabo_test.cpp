// Laboratory work orders on both engines: numbers per year in one or two
// firm ranges, two workstations at once, and the result file a test is
// linked to.
#include "lab/labarea.h"
#include "lab/laboratorio/dispolabo.h"

#include "billing/billingarea.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/discopieno.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void dispoLaboAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class DispoLaboDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&dispoLaboAree);
    }
    void ordini(const QStringList &numeri)
    {
        Query d(conn());
        ASSERT_TRUE(d.exec(u"DELETE FROM KQ33_DISPOLABO"_s));
        for (const QString &n : numeri) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO) VALUES (?)"_s, {DbValue(n)}));
        }
    }
};

TEST_P(DispoLaboDb, NumbersPerYearAndFirm)
{
    const QDate oggi(2026, 3, 1);
    struct {
        const char *nome;
        QStringList esistenti;
        QStringList soloProve; // numbers still carried by tests of deleted orders
        DittaLabo ditta;
        int limite;
        std::optional<QString> atteso;
    } casi[] = {
        {"first of the year", {u"2500077"_s}, {}, DittaLabo::Unica, 0, u"2600001"_s},
        {"single range", {u"2600041"_s, u"2600009"_s}, {}, DittaLabo::Unica, 0, u"2600042"_s},
        {"first firm, none yet", {u"2650003"_s}, {}, DittaLabo::Prima, 50000, u"2600001"_s},
        {"first firm after 17", {u"2600017"_s, u"2650003"_s}, {}, DittaLabo::Prima, 50000, u"2600018"_s},
        {"second firm, none yet", {u"2600017"_s}, {}, DittaLabo::Seconda, 50000, u"2650000"_s},
        {"second firm after 50003", {u"2600017"_s, u"2650003"_s}, {}, DittaLabo::Seconda, 50000, u"2650004"_s},
        {"first firm full", {u"2649999"_s}, {}, DittaLabo::Prima, 50000, std::nullopt},
        {"year full", {u"2699999"_s}, {}, DittaLabo::Unica, 0, std::nullopt},
        // The deleted last order left its tests: its number is not given
        // again, or the new order would take them and their result files.
        {"after a deleted order with tests", {u"2600041"_s}, {u"2600042"_s}, DittaLabo::Unica, 0, u"2600043"_s},
        {"second firm, its only order deleted", {u"2600017"_s}, {u"2650000"_s, u"2500077"_s}, DittaLabo::Seconda,
         50000, u"2650001"_s},
        {"first firm, tests of the other firm", {u"2600017"_s}, {u"2650003"_s}, DittaLabo::Prima, 50000,
         u"2600018"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ordini(c.esistenti);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ34_TESTLABO"_s));
        for (const QString &n : c.soloProve) {
            ASSERT_TRUE(Query(conn()).exec(
                u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_STATO) VALUES (?, 1, 'Da eseguire')"_s,
                {DbValue(n)}));
        }
        QString errore;
        EXPECT_EQ(nuovaDispoLabo(conn(), oggi, c.ditta, c.limite, &errore), c.atteso);
        EXPECT_EQ(errore.isEmpty(), c.atteso.has_value());
    }
    EXPECT_EQ(limiteSecondaDitta(u"50000"_s), 50000);
    EXPECT_EQ(limiteSecondaDitta(u""_s), 0);
    EXPECT_EQ(limiteSecondaDitta(u"abc"_s), 0);
}

TEST_P(DispoLaboDb, TwoWorkstationsGetDistinctNumbers)
{
    std::atomic<bool> via{false};
    std::atomic<int> falliti{0};
    const QString c = conn();
    auto stazione = [&] {
        while (!via) {
        }
        for (int i = 0; i < 20; ++i)
            if (!nuovaDispoLabo(c, QDate(2026, 5, 1), DittaLabo::Unica, 0, nullptr))
                ++falliti;
        Database::closeThreadConnections();
    };
    std::thread a(stazione), b(stazione);
    via = true;
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ33_COD_NUMERO FROM KQ33_DISPOLABO ORDER BY KQ33_COD_NUMERO"_s));
    QStringList numeri, attesi;
    while (q.next())
        numeri << q.value(0).text();
    for (int i = 1; i <= 40; ++i)
        attesi << u"26"_s + QString::number(i).rightJustified(5, u'0');
    EXPECT_EQ(numeri, attesi);
}

TZ_INSTANTIATE_DB_TEST(DispoLaboDb);

TEST(LegaFile, NameChecks)
{
    struct {
        const char *codice, *prog;
        std::optional<QString> atteso;
        const char *pdf = "/r/"; // the folder as the settings give it
    } casi[] = {
        {"2600001", "3", u"/r/260000100003.pdf"_s},
        {"2600001", " 12 ", u"/r/260000100012.pdf"_s},
        {"../etc", "1", std::nullopt},
        {"26/0001", "1", std::nullopt},
        {"26\\0001", "1", std::nullopt},
        {"C:26", "1", std::nullopt},
        {"..", "1", std::nullopt},
        {"", "1", std::nullopt},
        {"2600001", "uno", std::nullopt},
        {"2600001", "-1", std::nullopt},
        {"2600001", "100000", std::nullopt},
        // No folder set: the bare name, read against the current folder.
        {"2600001", "3", u"260000100003.pdf"_s, ""},
        // The folder followed directly, without a separator of its own.
        {"2600001", "3", u"/r260000100003.pdf"_s, "/r"},
        // Blanks around the code stay in the name, as the sheet dispatch builds it.
        {" 2600001 ", "3", u"/r/ 2600001 00003.pdf"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(fileRisultato(QString::fromUtf8(c.pdf), QString::fromUtf8(c.codice), QString::fromUtf8(c.prog)),
                  c.atteso)
            << c.codice << " " << c.prog;
}

TEST(LegaFile, CopyReplacesAndDeletesTheSourceOnlyOnYes)
{
    test::ScratchFolder dir;
    QDir().mkpath(dir.file(u"pdf"_s));
    const QString cartella = dir.file(u"pdf/"_s);
    dir.write(u"pdf/260000100002.pdf"_s, "vecchio");
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        ScriptedPromptService prompts;
        dir.write(u"scheda.pdf"_s, "nuovo");
        prompts.answer(risposta);
        EXPECT_TRUE(legaFileRisultato(dir.file(u"scheda.pdf"_s), cartella, u"2600001"_s, u"2"_s));
        EXPECT_EQ(dir.read(u"pdf/260000100002.pdf"_s), QByteArray("nuovo"));
        EXPECT_EQ(QFile::exists(dir.file(u"scheda.pdf"_s)), risposta == Answer::No);
        ASSERT_FALSE(prompts.shown.isEmpty());
        EXPECT_TRUE(prompts.shown.last().icon == Icon::None); // a plain Yes/No box
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{u"260000100002.pdf"_s}); // no temporary left
    }
    // A missing source: the message, the old result stays, no question.
    ScriptedPromptService prompts;
    EXPECT_FALSE(legaFileRisultato(dir.file(u"manca.pdf"_s), cartella, u"2600001"_s, u"2"_s));
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Errore nella ricerca del file!"_s));
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(dir.read(u"pdf/260000100002.pdf"_s), QByteArray("nuovo"));
    // A name that would leave the folder: refused before any copy.
    ScriptedPromptService p2;
    dir.write(u"scheda.pdf"_s, "nuovo");
    EXPECT_FALSE(legaFileRisultato(dir.file(u"scheda.pdf"_s), cartella, u"../x"_s, u"2"_s));
    EXPECT_TRUE(QFile::exists(dir.file(u"scheda.pdf"_s)));
    EXPECT_FALSE(QFile::exists(dir.file(u"x00002.pdf"_s)));
}

// A disk that fills up during the copy: the cut copy never takes the
// result's name, the message says why, nothing is asked and the source,
// the only whole file, stays.
TEST(LegaFile, AFullDiskKeepsTheSourceAndTheOldResult)
{
    struct Caso {
        const char *nome;
        QByteArray vecchio; // the result already linked; empty for none
    } casi[] = {{"over an old result", "vecchio"}, {"first link", {}}};
    const QByteArray sorgente(10000, 'p');
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder dir;
        QDir().mkpath(dir.file(u"pdf"_s));
        const QString cartella = dir.file(u"pdf/"_s);
        if (!c.vecchio.isEmpty())
            dir.write(u"pdf/260000100002.pdf"_s, c.vecchio);
        dir.write(u"scheda.pdf"_s, sorgente);
        const test::EsitoFiglio e = test::conDiscoPieno(8192, [&] {
            ScriptedPromptService prompts;
            prompts.answer(Answer::Yes);
            const bool ok = legaFileRisultato(dir.file(u"scheda.pdf"_s), cartella, u"2600001"_s, u"2"_s);
            return test::EsitoFiglio{true, ok && prompts.shown.size() == 1,
                                     QString::number(prompts.shown.size()) + u"|"_s + prompts.lastMessage()};
        });
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.startsWith(u"1|Errore nella ricerca del file!"_s)) << e.testo.toStdString();
        EXPECT_EQ(dir.read(u"scheda.pdf"_s), sorgente);
        if (c.vecchio.isEmpty())
            EXPECT_FALSE(QFile::exists(dir.file(u"pdf/260000100002.pdf"_s)));
        else
            EXPECT_EQ(dir.read(u"pdf/260000100002.pdf"_s), c.vecchio);
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files).size(), c.vecchio.isEmpty() ? 0 : 1); // no temporary left
    }
}

} // namespace

#include "core/domande.h"
#include "lab/laboratorio/ordinelabo.h"

namespace {

TEST_P(DispoLaboDb, NewOrderAsksTheFirmThenCopiesTheVisit)
{
    test::ScratchFolder programma;
    programma.write(u"zerirad.ini"_s, "[Test]\r\nPath=C:\\lab\\\r\nMaxLogo1=50000\r\nDitta1=Alfa\r\nDitta2=Beta\r\n");
    QStringList risposte;
    int16_t scelta = 1;
    impostaMostraDomanda([&](const RichiestaDomanda &r) {
        EXPECT_EQ(r.domanda, u"Per quale ditta è la disposizione?"_s);
        risposte = r.risposte;
        return scelta;
    });
    OrdiniLabo ordini(conn());
    const QDate oggi(2026, 6, 1);
    EXPECT_EQ(ordini.nuova(oggi), std::optional<QString>(u"2650000"_s));
    EXPECT_EQ(risposte.mid(0, 2), (QStringList{u"Alfa"_s, u"Beta"_s}));
    scelta = 0;
    EXPECT_EQ(ordini.nuova(oggi), std::optional<QString>(u"2600001"_s));
    scelta = -1; // closed without an answer: no order
    EXPECT_EQ(ordini.nuova(oggi), std::nullopt);
    impostaMostraDomanda({});

    Query s(conn());
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, "
                       "KQ01_COLORE, KQ01_CODDES, KQ01_COMPOSIZ) VALUES ('V1', ' 45 ', 'RASO', 'D9', 'BLU', 'Tessitura', "
                       "'100% CO')"_s));
    OrdineLabo o = ordini.trova(u"2650000"_s).value();
    EXPECT_FALSE(ordini.copiaDaVisita(o, u"NONCE"_s));
    ASSERT_TRUE(ordini.copiaDaVisita(o, u"V1"_s));
    const OrdineLabo letto = ordini.trova(u"2650000"_s).value();
    EXPECT_EQ(letto.cliente, u"45"_s);
    EXPECT_EQ(letto.clienteN, u"Tessitura"_s);
    EXPECT_EQ(letto.variante, u"BLU"_s);
    EXPECT_EQ(letto.composizione, u"100% CO"_s);
    // A visit without a colour: the variant copied empty, the destination still the name.
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES) "
                       "VALUES ('V2', '7', 'Filatura')"_s));
    OrdineLabo senza = ordini.trova(u"2600001"_s).value();
    senza.variante = u"ROSSO"_s;
    ASSERT_TRUE(ordini.copiaDaVisita(senza, u"V2"_s));
    EXPECT_TRUE(ordini.trova(u"2600001"_s).value().variante.isEmpty());
    EXPECT_EQ(ordini.trova(u"2600001"_s).value().clienteN, u"Filatura"_s);
    // A visit an importer stored with a blank after its number is found as
    // typed, with or without blanks around it.
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES) "
                       "VALUES ('V3 ', '8', 'Tintoria')"_s));
    for (const QString &digitato : {u"V3"_s, u" V3 "_s}) {
        OrdineLabo v3 = ordini.trova(u"2600001"_s).value();
        ASSERT_TRUE(ordini.copiaDaVisita(v3, digitato)) << digitato.toStdString();
        EXPECT_EQ(ordini.trova(u"2600001"_s).value().clienteN, u"Tintoria"_s);
        EXPECT_EQ(ordini.trova(u"2600001"_s).value().dispoVisita, u"V3"_s);
        ASSERT_TRUE(ordini.copiaDaVisita(v3, u"V2"_s));
    }

    // Deleting the order leaves its tests in place.
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_STATO) "
                       "VALUES ('2650000', 1, 'Da eseguire')"_s));
    ASSERT_TRUE(ordini.elimina(u"2650000"_s));
    bool ok = false;
    EXPECT_FALSE(ordini.trova(u"2650000"_s, &ok).has_value());
    EXPECT_TRUE(ok);
    ASSERT_TRUE(s.exec(u"SELECT COUNT(*) FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2650000'"_s));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).integer(), 1);

    // Saved after another workstation deleted it: said, not passed for done.
    ScriptedPromptService prompts;
    EXPECT_FALSE(ordini.salva(letto));
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_FALSE(ordini.trova(u"2650000"_s).has_value());
}

// The visit copied is the one of the number typed: of a work order kept
// under both spellings ("V4" and "V4 "), two work orders, each spelling
// brings its own customer, and the order names it as stored; a number
// stored only with the blank is named without it, as typed.
TEST_P(DispoLaboDb, TheVisitCopiedIsTheSpellingTyped)
{
    Query s(conn());
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO) VALUES ('2600001')"_s));
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('V4', 'Senza'), "
                       "('V4 ', 'Con'), ('V5 ', 'Solo')"_s));
    struct {
        const char *digitato, *cliente, *visita;
    } casi[] = {
        {"V4", "Senza", "V4"},
        {"V4 ", "Con", "V4 "},
        {"V5", "Solo", "V5"},
        {"V5 ", "Solo", "V5"},
    };
    OrdiniLabo ordini(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(("'" + std::string(c.digitato) + "'").c_str());
        OrdineLabo o = ordini.trova(u"2600001"_s).value();
        ASSERT_TRUE(ordini.copiaDaVisita(o, QString::fromLatin1(c.digitato), o));
        ASSERT_TRUE(s.exec(u"SELECT KQ33_CLIENTEN, KQ33_DISPOVISITA FROM KQ33_DISPOLABO"_s));
        ASSERT_TRUE(s.next());
        EXPECT_EQ(NullInTesto(s.value(0)), QString::fromLatin1(c.cliente));
        EXPECT_EQ(testoComeSalvato(s.value(1)), QString::fromLatin1(c.visita));
        EXPECT_EQ(ordini.trova(u"2600001"_s).value().dispoVisita, QString::fromLatin1(c.visita));
    }
}

// A zerirad.ini that stands but cannot be read does not say whether the year
// is shared by two firms: no number is drawn, or one firm's order would take
// the next number of the other's range.
TEST_P(DispoLaboDb, AnUnreadableSettingsFileDrawsNoNumber)
{
    Query s(conn());
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO) VALUES ('2650000')"_s));
    test::ScratchFolder programma;
    ASSERT_TRUE(QDir(programma.path()).mkdir(u"zerirad.ini"_s));
    ScriptedPromptService prompts;
    impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t {
        ADD_FAILURE() << "no firm to choose from a file not read";
        return 0;
    });
    OrdiniLabo ordini(conn());
    EXPECT_EQ(ordini.nuova(QDate(2026, 6, 1)), std::nullopt);
    impostaMostraDomanda({});
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains(u"zerirad.ini"_s)) << prompts.lastMessage().toStdString();
    ASSERT_TRUE(s.exec(u"SELECT COUNT(*) FROM KQ33_DISPOLABO"_s));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).integer(), 1);
}

// "Elimina dispo" deletes the order the form shows: one another workstation
// changed since it was read is not deleted unseen, said with what it stores.
TEST_P(DispoLaboDb, AnOrderChangedMeanwhileIsNotDeletedUnseen)
{
    const struct {
        const char *nome;
        const char *altro; // the other workstation's update, between the read and the delete
        bool eliminata;
        const char *detto; // in the refusal
    } casi[] = {
        {"as read: deleted", nullptr, true, nullptr},
        {"its article changed meanwhile: kept", "KQ33_ARTICOLO = 'SATIN'", false, "Articolo: SATIN"},
    };
    OrdiniLabo ordini(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query s(conn());
        ASSERT_TRUE(s.exec(u"DELETE FROM KQ33_DISPOLABO"_s));
        ASSERT_TRUE(s.exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_ARTICOLO) VALUES ('2600001', 'RASO')"_s));
        const std::optional<OrdineLabo> letto = ordini.trova(u"2600001"_s);
        ASSERT_TRUE(letto.has_value());
        if (c.altro) {
            ASSERT_TRUE(s.exec(u"UPDATE KQ33_DISPOLABO SET "_s + QString::fromUtf8(c.altro)));
        }
        ScriptedPromptService prompts;
        EXPECT_EQ(ordini.elimina(letto->numero, letto), c.eliminata);
        EXPECT_EQ(ordini.trova(u"2600001"_s).has_value(), !c.eliminata);
        EXPECT_EQ(prompts.shown.size(), c.detto ? 1 : 0);
        if (c.detto) {
            EXPECT_TRUE(prompts.lastMessage().contains(QString::fromUtf8(c.detto))) << prompts.lastMessage().toStdString();
        }
    }
}

// Two workstations hold one order: a save writes the fields changed since
// the order was read, so what the other stored in the rest stays; the copy
// from an inspection work order writes what it copies and what was typed.
// A field both typed is refused once with what the other stored, the typing
// kept; the second save, compared with the order as told, writes it.
TEST_P(DispoLaboDb, ASaveKeepsWhatAnotherWorkstationStoredInTheOtherFields)
{
    ScriptedPromptService prompts;
    Query s(conn());
    ASSERT_TRUE(s.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) "
                       "VALUES ('V1', '45', 'RASO')"_s));
    const struct {
        const char *nome;
        const char *altro;         // the other workstation's update, between the read and the save
        QString OrdineLabo::*campo; // what this one types
        const char *digitato;
        bool copia;                // the save is the copy from the visit V1
        OrdineLabo atteso;         // the order afterwards, number aside
        const char *rifiuto = nullptr; // the first save refused, naming this
    } casi[] = {
        {"the other's piece kept when the article is typed", "KQ33_PEZZAVISITA = 'P9'", &OrdineLabo::articolo,
         "TWILL", false, {{}, u"VX"_s, u"P9"_s, u"7"_s, u"Nome"_s, u"TWILL"_s, u"D1"_s, u"BLU"_s, u"CO"_s}},
        {"the same field typed by both: refused with the other's value first", "KQ33_ARTICOLO = 'SATIN'",
         &OrdineLabo::articolo, "TWILL", false,
         {{}, u"VX"_s, u"P1"_s, u"7"_s, u"Nome"_s, u"TWILL"_s, u"D1"_s, u"BLU"_s, u"CO"_s}, "Articolo: SATIN"},
        {"the same field typed by both, the other's rest kept", "KQ33_ARTICOLO = 'SATIN', KQ33_DISEGNO = 'D7'",
         &OrdineLabo::articolo, "TWILL", false,
         {{}, u"VX"_s, u"P1"_s, u"7"_s, u"Nome"_s, u"TWILL"_s, u"D7"_s, u"BLU"_s, u"CO"_s}, "Articolo: SATIN"},
        {"the copy keeps the other's piece", "KQ33_PEZZAVISITA = 'P9'", &OrdineLabo::disegno, "D2", true,
         {{}, u"V1"_s, u"P9"_s, u"45"_s, u""_s, u"RASO"_s, u""_s, u""_s, u""_s}},
        // What the copy brings is written, also where it equals what was
        // read: the clerk asked for the inspection work order's article.
        {"the copy writes what it copies", "KQ33_ARTICOLO = 'SATIN'", &OrdineLabo::disegno, "D2", true,
         {{}, u"V1"_s, u"P1"_s, u"45"_s, u""_s, u"RASO"_s, u""_s, u""_s, u""_s}},
    };
    OrdiniLabo labo(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ordini(QStringList{u"2600001"_s});
        ASSERT_TRUE(s.exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'VX', KQ33_PEZZAVISITA = 'P1', "
                           "KQ33_CLIENTE = '7', KQ33_CLIENTEN = 'Nome', KQ33_ARTICOLO = 'RASO', KQ33_DISEGNO = 'D1', "
                           "KQ33_VARIANTE = 'BLU', KQ33_COMPOSIZIONE = 'CO'"_s));
        const OrdineLabo letto = labo.trova(u"2600001"_s).value();
        ASSERT_TRUE(s.exec(u"UPDATE KQ33_DISPOLABO SET "_s + QString::fromLatin1(c.altro)));
        OrdineLabo o = letto;
        o.*c.campo = QString::fromLatin1(c.digitato);
        const qsizetype detti = prompts.shown.size();
        if (c.rifiuto) {
            std::optional<OrdiniLabo::Rilettura> rilettura;
            const OrdineLabo primaDelRifiuto = labo.trova(u"2600001"_s).value();
            EXPECT_FALSE(labo.salva(o, letto, &rilettura));
            ASSERT_EQ(prompts.shown.size() - detti, 1);
            EXPECT_TRUE(prompts.shown.last().text.contains(QString::fromLatin1(c.rifiuto)))
                << prompts.shown.last().text.toStdString();
            EXPECT_EQ(labo.trova(u"2600001"_s).value(), primaDelRifiuto); // nothing written
            ASSERT_TRUE(rilettura.has_value());
            EXPECT_EQ(rilettura->mostrato.*c.campo, QString::fromLatin1(c.digitato)); // the typing kept
            EXPECT_EQ(rilettura->letto, primaDelRifiuto);
            o = rilettura->mostrato;
            ASSERT_TRUE(labo.salva(o, rilettura->letto));
        } else {
            ASSERT_TRUE(c.copia ? labo.copiaDaVisita(o, u"V1"_s, letto) : labo.salva(o, letto));
            EXPECT_EQ(prompts.shown.size(), detti);
        }
        OrdineLabo atteso = c.atteso;
        atteso.numero = u"2600001"_s;
        EXPECT_EQ(labo.trova(u"2600001"_s).value(), atteso);
    }
}

} // namespace

#include "lab/laboratorio/provelabo.h"

namespace {

TEST_P(DispoLaboDb, TestChosenWithItsKit)
{
    Query k(conn());
    ASSERT_TRUE(k.exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_PREZZO, KQ14_KIT) "
                       "VALUES ('G', '', 'LAV', 25, ' PH;;TR;X')"_s));
    ScriptedPromptService prompts;
    ordini({u"2600001"_s, u"2600002"_s});
    ProveLabo prove(conn());
    EXPECT_EQ(prove.nuovaProva(u"2600001"_s), std::optional<int>(1));
    EXPECT_EQ(prove.nuovaProva(u"2600002"_s), std::optional<int>(1)); // per order
    int ultimo = 0;
    EXPECT_EQ(prove.sceltaTest(u"2600001"_s, 1, u" LAV "_s, &ultimo), std::optional<int>(3));
    EXPECT_EQ(ultimo, 4);
    EXPECT_EQ(prompts.lastMessage(), u"Sono stati aggiunti tutti gli elementi del kit"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_EQ(prove.nuovaProva(u"2600001"_s), std::optional<int>(5));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ34_PROG, KQ34_TEST, KQ34_PREZZO, KQ34_STATO FROM KQ34_TESTLABO "
                       "WHERE KQ34_COD_NUMERO_KQ33 = '2600001' ORDER BY KQ34_PROG"_s));
    QStringList righe;
    while (q.next())
        righe << QString::number(q.value(0).integer()) + u'|' + testoComeSalvato(q.value(1)) + u'|' +
                     (q.value(2).isNull() ? u"-"_s : NullInValuta(q.value(2)).toDecimalString()) + u'|' +
                     q.value(3).text();
    // Each member as the kit holds it, blanks and an empty one included.
    EXPECT_EQ(righe, (QStringList{u"1|LAV|25|Da eseguire"_s, u"2| PH|0|Da eseguire"_s, u"3||0|Da eseguire"_s,
                                  u"4|TR|0|Da eseguire"_s, u"5||-|Da verificare"_s}));
    // A test deleted meanwhile from another workstation takes no code, and
    // its kit is not added to the order in its place.
    EXPECT_EQ(prove.sceltaTest(u"2600001"_s, 9, u"LAV"_s, &ultimo), std::nullopt);
    EXPECT_EQ(prove.elenco(u"2600001"_s).value().size(), 5);
    // Chosen again on a finished, repriced test: back to "Da eseguire" at the
    // catalogue price, and the kit's members added once more.
    ASSERT_TRUE(q.exec(u"UPDATE KQ34_TESTLABO SET KQ34_STATO = 'Verificata', KQ34_PREZZO = 99 "
                       "WHERE KQ34_COD_NUMERO_KQ33 = '2600001' AND KQ34_PROG = 1"_s));
    EXPECT_EQ(prove.sceltaTest(u"2600001"_s, 1, u"LAV"_s, &ultimo), std::optional<int>(3));
    EXPECT_EQ(ultimo, 8);
    const ProvaLabo di_nuovo = prove.leggi(u"2600001"_s, 1).value();
    EXPECT_EQ(di_nuovo.stato, u"Da eseguire"_s);
    EXPECT_EQ(di_nuovo.prezzo, u"25"_s);
    EXPECT_EQ(prove.elenco(u"2600001"_s).value().size(), 8);

    // A general code an older program stored with a blank after it, as the
    // search lists it: its price, its kit and its supplier all the same.
    ASSERT_TRUE(k.exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_PREZZO, KQ14_KIT, "
                       "KQ14_FORNITORE) VALUES ('G', '', 'CO ', 12, 'PH;', 'Lab Esterno')"_s));
    EXPECT_EQ(prove.sceltaTest(u"2600002"_s, 1, u"co"_s, &ultimo), std::optional<int>(1));
    EXPECT_EQ(prove.leggi(u"2600002"_s, 1).value().prezzo, u"12"_s);
    EXPECT_EQ(prove.fornitore(u"co"_s), std::optional<QString>(u"Lab Esterno"_s));
    // A code kept under both spellings, the one with the blank read first:
    // the code chosen is the code itself, its price, its (empty) kit and
    // its supplier none, an in-house test.
    ASSERT_TRUE(k.exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_PREZZO, KQ14_KIT, "
                       "KQ14_FORNITORE) VALUES ('G', '', 'SO ', 12, 'PH;', 'Lab Esterno'), "
                       "('G', '', 'SO', 30, '', '')"_s));
    ASSERT_TRUE(prove.sceltaTest(u"2600002"_s, 1, u"SO"_s, &ultimo).has_value());
    EXPECT_EQ(prove.leggi(u"2600002"_s, 1).value().prezzo, u"30"_s);
    EXPECT_EQ(ultimo, 1); // the test itself: no kit member after it
    EXPECT_EQ(prove.fornitore(u"SO"_s), std::optional<QString>(QString()));
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

} // namespace
