#include "core/dialoghiscriptati.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/caricadispo.h"
#include "station/operatoridispo.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
class CaricaDispoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationOperatoriDispo);
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta5]\r\nNome=Grande\r\n[Etichetta2]\r\nNome=Piccola\r\n[Etichetta0]\r\nNome=Zero\r\n");
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        scheda(u"2600002"_s, u"A"_s, u"16"_s, u"N2"_s);
        cliente(15, {{u"KQ12_PSP"_s, u"QV6"_s}});
        cliente(16);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"6"_s},
                        {u"KQ11_GruppoDif"_s, u"A"_s},
                        {u"KQ11_carte1"_s, u"05"_s},
                        {u"KQ11_carte3"_s, u" 2"_s},
                        {u"KQ11_carte4"_s, u"7"_s},
                        {u"KQ11_carte5"_s, u"X1"_s}}); // no leading digits: layout 0
        norma(u"N2"_s, {{u"KQ11_critbon"_s, u"1"_s}});
        pezza(u"2600001"_s, 1, u"10.005"_s);
        pezza(u"2600001"_s, 7001, u"20"_s);
        pezza(u"2600001"_s, 9000, u"0"_s);
    }
    void pezza(const QString &numero, int prog, const QString &metri)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(metri)}});
    }
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
};

TEST_P(CaricaDispoTest, LoadsWorkOrderCustomerNormAndSlots)
{
    DispoCorrente stazione;
    ASSERT_EQ(stazione.carica(u"2600001"_s, {false, true}), EsitoCaricamento::Caricata);
    const DispoStazione &d = *stazione.dispo();
    EXPECT_EQ(d.numero, u"2600001"_s);
    EXPECT_EQ(d.indiceLingua, 2);
    EXPECT_EQ(d.indiceYarde, 1);
    EXPECT_TRUE(d.pannelloPunti);
    EXPECT_EQ(d.tipoPunti, u"4"_s);
    EXPECT_EQ(d.gruppoDifetti, u"A"_s);
    EXPECT_TRUE(stazione.pannelloQvdMostrato());
    // 30.005 in all pieces, suspended and scrap too: two decimals, half to even.
    EXPECT_EQ(d.metri.testoIspezionati, u"30"_s);
    EXPECT_EQ(d.metri.testoRimanenti, u"70"_s);
    EXPECT_TRUE(stazione.avviaPezza());

    const QList<std::tuple<bool, bool, QString>> slot = {
        {true, true, u"Grande"_s}, {false, false, {}}, {true, true, u"Piccola"_s},
        {true, true, {}} /* layout 7 has no section */, {true, true, u"Zero"_s}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.slot[i].visibile, std::get<0>(slot[i]));
        EXPECT_EQ(d.slot[i].spuntato, std::get<1>(slot[i]));
        EXPECT_EQ(d.slot[i].caption, std::get<2>(slot[i]));
    }

    // Another customer does not hide the panel-allowance frame again; a
    // norm without points hides the points panel; Qvd leaves slots unticked.
    ASSERT_EQ(stazione.carica(u"2600002"_s, {true, false}), EsitoCaricamento::Caricata);
    EXPECT_TRUE(stazione.pannelloQvdMostrato());
    EXPECT_FALSE(stazione.dispo()->pannelloPunti);
    EXPECT_EQ(stazione.dispo()->tipoPunti, u"0"_s);
    EXPECT_EQ(stazione.dispo()->metri.testoIspezionati, u"0"_s);
    EXPECT_EQ(stazione.dispo()->metri.testoRimanenti, u"100"_s);
    EXPECT_FALSE(stazione.avviaPezza());
    ASSERT_TRUE(stazione.carica(u"2600001"_s, {true, false}) == EsitoCaricamento::Caricata);
    EXPECT_TRUE(stazione.dispo()->slot[0].visibile);
    EXPECT_FALSE(stazione.dispo()->slot[0].spuntato);

    // Blanks after the number still find it.
    ASSERT_EQ(stazione.carica(u"2600002  "_s, {true, false}), EsitoCaricamento::Caricata);
    EXPECT_EQ(stazione.dispo()->numero, u"2600002"_s);
    EXPECT_EQ(stazione.dispo()->indiceYarde, 1);
    // The row stored with the blank an importer leaves after the number:
    // typed without it, found, and its pieces counted under both spellings.
    scheda(u"2600003 "_s, u"A"_s, u"16"_s, u"N2"_s);
    pezza(u"2600003 "_s, 1, u"4"_s);
    pezza(u"2600003"_s, 2, u"6"_s);
    ASSERT_EQ(stazione.carica(u"2600003"_s, {true, false}), EsitoCaricamento::Caricata);
    EXPECT_EQ(stazione.dispo()->numero, u"2600003 "_s); // as the row stores it
    EXPECT_EQ(stazione.dispo()->metri.testoIspezionati, u"10"_s);
    EXPECT_EQ(stazione.dispo()->metri.testoRimanenti, u"90"_s);
    // The yard flag is a capital "Y": "y" keeps metres.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = 'y' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s));
    ASSERT_EQ(stazione.carica(u"2600002"_s, {true, false}), EsitoCaricamento::Caricata);
    EXPECT_EQ(stazione.dispo()->indiceYarde, 0);
    ASSERT_EQ(stazione.carica(u"2600001"_s, {true, false}), EsitoCaricamento::Caricata);

    // A new piece moves the remaining metres.
    pezza(u"2600001"_s, 2, u"5.5"_s);
    ASSERT_TRUE(stazione.aggiornaMetri());
    EXPECT_EQ(stazione.dispo()->metri.testoRimanenti, u"64,5"_s);
}

// Of a number kept under both spellings (typed "2600007" and an importer's
// "2600007 ", two work orders), the station loads the one the key handed
// names as stored, with its own customer and metres, and reads it again so;
// a number typed is trimmed, and one kept only with the blank is found.
TEST_P(CaricaDispoTest, EachSpellingLoadsItsOwnWorkOrderAndMetres)
{
    scheda(u"2600007"_s, u"A"_s, u"15"_s, u"N1"_s);
    scheda(u"2600007 "_s, u"A"_s, u"16"_s, u"N2"_s);
    scheda(u"2600008 "_s, u"A"_s, u"16"_s, u"N2"_s);
    pezza(u"2600007"_s, 1, u"3"_s);
    pezza(u"2600007 "_s, 1, u"5"_s);
    pezza(u"2600008"_s, 1, u"2"_s); // under the bare spelling of an order kept only with the blank
    // A norm kept under both spellings is two norms, each of the orders
    // naming it as stored; one kept only with the blank is still found.
    norma(u"N3"_s, {{u"KQ11_GruppoDif"_s, u"C"_s}});
    norma(u"N3 "_s, {{u"KQ11_GruppoDif"_s, u"D"_s}});
    norma(u"N4 "_s, {{u"KQ11_GruppoDif"_s, u"E"_s}});
    scheda(u"2600004"_s, u"A"_s, u"16"_s, u"N3"_s);
    scheda(u"2600005"_s, u"A"_s, u"16"_s, u"N3 "_s);
    scheda(u"2600006"_s, u"A"_s, u"16"_s, u"N4"_s);
    const struct {
        const char *nome;
        QString campo0, chiave;
        QString numero, cliente, ispezionati, gruppo;
    } casi[] = {
        {"the bare spelling typed", u"2600007"_s, {}, u"2600007"_s, u"15"_s, u"3"_s, u"A"_s},
        {"typed with a blank after it", u"2600007 "_s, {}, u"2600007"_s, u"15"_s, u"3"_s, u"A"_s},
        {"the bare key handed", u"2600007"_s, u"2600007"_s, u"2600007"_s, u"15"_s, u"3"_s, u"A"_s},
        {"the key with the blank handed", u"2600007"_s, u"2600007 "_s, u"2600007 "_s, u"16"_s, u"5"_s, {}},
        {"a key of another number handed", u"2600007"_s, u"2600001 "_s, u"2600007"_s, u"15"_s, u"3"_s, u"A"_s},
        {"kept only with the blank, typed", u"2600008"_s, {}, u"2600008 "_s, u"16"_s, u"2"_s, {}},
        {"of twin norms, the bare one named", u"2600004"_s, {}, u"2600004"_s, u"16"_s, u"0"_s, u"C"_s},
        {"of twin norms, the one with the blank named", u"2600005"_s, {}, u"2600005"_s, u"16"_s, u"0"_s, u"D"_s},
        {"a norm kept only with the blank", u"2600006"_s, {}, u"2600006"_s, u"16"_s, u"0"_s, u"E"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        DispoCorrente stazione;
        ASSERT_EQ(stazione.carica(c.campo0, {true, false}, c.chiave), EsitoCaricamento::Caricata);
        EXPECT_EQ(stazione.dispo()->numero, c.numero);
        EXPECT_EQ(NullInTesto(stazione.dispo()->campo(u"KQ01_CLIENTE"_s)), c.cliente);
        EXPECT_EQ(stazione.dispo()->metri.testoIspezionati, c.ispezionati);
        EXPECT_EQ(stazione.dispo()->gruppoDifetti, c.gruppo);
        ASSERT_EQ(stazione.rileggi(), EsitoCaricamento::Caricata);
        EXPECT_EQ(stazione.dispo()->numero, c.numero);
        EXPECT_EQ(NullInTesto(stazione.dispo()->campo(u"KQ01_CLIENTE"_s)), c.cliente);
        ASSERT_TRUE(stazione.aggiornaMetri());
        EXPECT_EQ(stazione.dispo()->metri.testoIspezionati, c.ispezionati);
    }
}

TEST_P(CaricaDispoTest, FailedLoadLeavesNoHalfState)
{
    scheda(u"2600010"_s, u"A"_s, u"99"_s, u"N1"_s);  // no such customer
    scheda(u"2600011"_s, u"A"_s, u""_s, u"N1"_s);    // no customer
    scheda(u"2600012"_s, u"A"_s, u"15"_s, u"ZZ"_s);  // no such norm
    scheda(u"2600013"_s, u"A"_s, u"15"_s, u""_s);    // no norm
    scheda(u"2600014"_s, u"C"_s, u"15"_s, u"N1"_s);  // closed
    // Customers that name no customer: the parameters kept under code 0
    // are nobody's, and would give these pieces their counter and norm.
    scheda(u"2600015"_s, u"A"_s, u"abc"_s, u"N1"_s);
    scheda(u"2600016"_s, u"A"_s, u"15abc"_s, u"N1"_s);
    cliente(0);
    struct Caso {
        QString campo0;
        EsitoCaricamento esito;
        QString messaggio; // message box
        QString domanda;   // question form
    };
    const QString nonEsiste = u"La scheda richiesta non esiste"_s;
    const QString cliente = u"Si è verificato un errore: cliente inesistente o non specificato"_s;
    const QString norma = u"Si è verificato un errore: norma inesistente o non specificata"_s;
    const QList<Caso> casi = {
        {u"2600010"_s, EsitoCaricamento::ClienteInesistente, cliente, {}},
        {u"2600011"_s, EsitoCaricamento::ClienteInesistente, cliente, {}},
        {u"2600015"_s, EsitoCaricamento::ClienteInesistente, cliente, {}},
        {u"2600016"_s, EsitoCaricamento::ClienteInesistente, cliente, {}},
        {u"2600012"_s, EsitoCaricamento::NormaInesistente, norma, {}},
        {u"2600013"_s, EsitoCaricamento::NormaInesistente, norma, {}},
        {u"2600014"_s, EsitoCaricamento::DispoInesistente, {}, nonEsiste},
        {u" 2600001"_s, EsitoCaricamento::DispoInesistente, {}, nonEsiste}, // not trimmed
        {u"s"_s, EsitoCaricamento::DispoInesistente, {}, {}},
        {u"R"_s, EsitoCaricamento::DispoInesistente, {}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo0.toStdString());
        DispoCorrente stazione;
        ASSERT_EQ(stazione.carica(u"2600001"_s, {false, true}), EsitoCaricamento::Caricata);
        prompt.shown.clear();
        dialoghi.domande.clear();
        EXPECT_EQ(stazione.carica(c.campo0, {false, true}), c.esito);
        EXPECT_FALSE(stazione.dispo().has_value());
        EXPECT_FALSE(stazione.avviaPezza());
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(dialoghi.domande.isEmpty() ? QString() : dialoghi.domande.last().domanda, c.domanda);
        if (!c.domanda.isEmpty()) {
            EXPECT_EQ(dialoghi.domande.last().risposte.value(0), u"Ok"_s);
        }
    }
}

TEST_P(CaricaDispoTest, UnreadableTableNamesTheStep)
{
    DispoCorrente stazione;
    ASSERT_EQ(stazione.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ11_NORME"_s));
    EXPECT_EQ(stazione.carica(u"2600001"_s, {}), EsitoCaricamento::ErroreDatabase);
    EXPECT_FALSE(stazione.dispo().has_value());
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Impossibile caricare la disposizione: errore del database nella lettura della norma."_s))
        << prompt.lastMessage().toStdString();
}

// A label layout file that stands but cannot be read (a folder of that
// name) may well name every slot: the work order loads, its slots are shown
// and ticked without a name, and the station says why they have none.
TEST_P(CaricaDispoTest, UnreadableLayoutFileIsSaid)
{
    QFile::remove(m_folder->file(u"QzMagaEtic.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzMagaEtic.ini"_s));
    DispoCorrente stazione;
    ASSERT_EQ(stazione.carica(u"2600001"_s, {false, true}), EsitoCaricamento::Caricata);
    EXPECT_TRUE(stazione.dispo()->slot[0].visibile);
    EXPECT_TRUE(stazione.dispo()->slot[0].spuntato);
    EXPECT_EQ(stazione.dispo()->slot[0].caption, QString());
    EXPECT_TRUE(prompt.lastMessage().contains(u"QzMagaEtic.ini"_s)) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"QzMagaEtic.ini"_s));
}

TZ_INSTANTIATE_DB_TEST(CaricaDispoTest);

} // namespace
} // namespace tz
