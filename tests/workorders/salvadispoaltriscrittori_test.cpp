// The office's save of a work order over what the station and the packing
// lists wrote meanwhile: those writers leave the lock token as it was, so
// the save must neither put back what the office loaded nor let a change of
// the office's pass over a newer one.
#include "shipping/packinglist/packinglist.h"
#include "shipping/shippingarea.h"
#include "station/chiudidispo.h"
#include "station/operatoridispo.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Esito = GestTarno::EsitoSalvataggio;

const QString kAsNumero = u"2600030"_s;
const QDateTime kAsSalva(QDate(2026, 3, 1), QTime(10, 20, 30));

class SalvaDispoAltriScrittoriTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        // The station's and the packing lists' tables beside the area's own.
        registerShippingArea();
        registerStationOperatoriDispo();
        WorkordersDbTest::SetUp();
        scheda(kAsNumero, {{u"KQ01_STATO"_s, u"A"_s},
                           {u"KQ01_CLIENTE"_s, u"100"_s},
                           {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                           {u"KQ01_PEZZECON"_s, Amount(0)},
                           {u"KQ01_MT_FATTUR"_s, Amount(0)},
                           {u"KQ01_SALVA"_s, kAsSalva}});
        for (int p = 1; p <= 3; ++p)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kAsNumero},
                                     {u"KQ02_COD_PROG"_s, Amount(p)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(3000 + p)},
                                     {u"KQ02_MT_LORDI"_s, Amount(50)},
                                     {u"KQ02_SCELTA"_s, Amount(1)},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    }
    // The office opens the order, as a user does.
    static void carica(GestTarno &g)
    {
        g.apri();
        g.setCampo(0, kAsNumero);
        g.cercaCodice();
        ASSERT_TRUE(g.modifica());
    }
    // Another workstation's station closes the order ("SI" to its question).
    void chiudeLaStazione()
    {
        dialoghi.rispondi(0);
        EsitoChiusura esito{};
        altraPostazione([&] {
            ChiusuraDispo c(conn());
            c.stampaEtichetta = {};
            StatoChiusuraDispo s;
            s.numero = kAsNumero;
            esito = c.esegui(s).esito;
        });
        ASSERT_EQ(esito, EsitoChiusura::Chiusa);
    }
    // Another workstation ships the three pieces on a definitive list.
    void spedisceIlPackingList()
    {
        RichiestaComposizione r;
        r.cliente = u"100"_s;
        r.definitiva = true;
        for (int p = 1; p <= 3; ++p)
            r.pezze << RigaPezzo{kAsNumero, QString::number(p), u"1"_s};
        r.dispoSpuntate = {kAsNumero};
        r.postazione = u"PC2"_s;
        EsitoComposizione e;
        altraPostazione([&] { e = componiPackingList(conn(), r); });
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
    }
};

TEST_P(SalvaDispoAltriScrittoriTest, ANoteSavedAfterTheStationAndThePackingListKeepsWhatTheyWrote)
{
    GestTarno ufficio(conn());
    carica(ufficio);
    chiudeLaStazione();
    spedisceIlPackingList();
    const DbValue visita = colonna(kAsNumero, u"KQ01_D_VISITATA"_s);
    const DbValue evasa = colonna(kAsNumero, u"KQ01_D_EVASA"_s);
    ASSERT_EQ(testo(kAsNumero, u"KQ01_STATO"_s), u"S"_s);
    ASSERT_FALSE(visita.isNull());

    ufficio.setCampo(29, u"ritirare entro venerdì"_s);
    ufficio.flag().tgrosso = true;
    ASSERT_EQ(ufficio.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kAsNumero, u"KQ01_NOTEINT"_s), u"ritirare entro venerdì"_s);
    EXPECT_EQ(testo(kAsNumero, u"KQ01_TGROSSO"_s), u"G"_s);
    EXPECT_EQ(testo(kAsNumero, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(colonna(kAsNumero, u"KQ01_D_VISITATA"_s), visita);
    EXPECT_EQ(colonna(kAsNumero, u"KQ01_D_EVASA"_s), evasa);
    EXPECT_EQ(NullInValuta(colonna(kAsNumero, u"KQ01_PEZZECON"_s)), Amount(3));
    EXPECT_EQ(NullInValuta(colonna(kAsNumero, u"KQ01_MT_FATTUR"_s)), Amount(150));
    // The lock token moved, and the form shows the row as it now stands.
    EXPECT_NE(colonna(kAsNumero, u"KQ01_SALVA"_s), DbValue(kAsSalva));
    EXPECT_EQ(ufficio.campo(25), u"3"_s);
    EXPECT_EQ(ufficio.flag().stato, caselleDaStato(u"S"_s));
    EXPECT_EQ(ufficio.lblSTATO(), u"VISITATA"_s);
    EXPECT_EQ(righeLog(kAsNumero), 2);

    // The next save, with nothing changed, writes nothing back either.
    ASSERT_EQ(ufficio.registra(), Esito::Salvata);
    EXPECT_EQ(testo(kAsNumero, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(NullInValuta(colonna(kAsNumero, u"KQ01_MT_FATTUR"_s)), Amount(150));
}

TEST_P(SalvaDispoAltriScrittoriTest, AChangeOverWhatAnotherWriterChangedIsRefused)
{
    struct Caso {
        const char *nome;
        bool pl; // the packing list runs after the station's closing
        std::function<void(GestTarno &)> modifica;
    };
    const Caso casi[] = {
        {"state boxes over the station's closing", false,
         [](GestTarno &g) { g.flag().stato = {false, false, true}; }},
        {"end of inspection over the station's", false,
         [](GestTarno &g) { g.setCampo(68, u"02/03/2026"_s); }},
        {"delivered pieces over the packing list's", true, [](GestTarno &g) { g.setCampo(25, u"1"_s); }},
        {"invoiced metres over the packing list's", true, [](GestTarno &g) { g.setCampo(26, u"10"_s); }},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL, KQ01_D_EVASA = NULL, "
                              "KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0, KQ01_NOTEINT = NULL"_s,
                              {}, conn()));
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s, {}, conn()));
        GestTarno ufficio(conn());
        carica(ufficio);
        chiudeLaStazione();
        if (c.pl)
            spedisceIlPackingList();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kAsNumero}));
        ASSERT_TRUE(q.next());
        const QString stato = NullInTesto(q.value(u"KQ01_STATO"_s));
        const DbValue visita = q.value(u"KQ01_D_VISITATA"_s);
        const Amount pezze = NullInValuta(q.value(u"KQ01_PEZZECON"_s));
        const Amount metri = NullInValuta(q.value(u"KQ01_MT_FATTUR"_s));
        const int logPrima = righeLog(kAsNumero);

        c.modifica(ufficio);
        ufficio.setCampo(29, u"nota"_s);
        ASSERT_EQ(ufficio.registra(), Esito::Rifiutata) << c.nome;
        EXPECT_EQ(prompt.shown.last().title, u"Impossibile salvare"_s) << c.nome;
        EXPECT_TRUE(prompt.lastMessage().startsWith(
            u"Non è possibile salvare la dispo inquanto i dati sono stati già modificati da un altro utente. "
            "Si prega di ricaricare i dati prima di apportare eventuali modifiche"_s))
            << c.nome;
        // Nothing of the refused save is stored; the form shows the stored
        // row with this user's changes laid over it.
        EXPECT_EQ(testo(kAsNumero, u"KQ01_NOTEINT"_s), u""_s) << c.nome;
        EXPECT_EQ(testo(kAsNumero, u"KQ01_STATO"_s), stato) << c.nome;
        EXPECT_EQ(colonna(kAsNumero, u"KQ01_D_VISITATA"_s), visita) << c.nome;
        EXPECT_EQ(NullInValuta(colonna(kAsNumero, u"KQ01_PEZZECON"_s)), pezze) << c.nome;
        EXPECT_EQ(NullInValuta(colonna(kAsNumero, u"KQ01_MT_FATTUR"_s)), metri) << c.nome;
        EXPECT_EQ(colonna(kAsNumero, u"KQ01_SALVA"_s), DbValue(kAsSalva)) << c.nome;
        EXPECT_EQ(righeLog(kAsNumero), logPrima) << c.nome;
        EXPECT_EQ(ufficio.campo(29), u"nota"_s) << c.nome;
        // The state boxes as the user ticked them where he did, else as stored.
        const CaselleStato attese =
            std::string_view(c.nome).starts_with("state") ? CaselleStato{false, false, true} : caselleDaStato(stato);
        EXPECT_EQ(ufficio.flag().stato, attese) << c.nome;
    }
}

TZ_INSTANTIATE_DB_TEST(SalvaDispoAltriScrittoriTest);

} // namespace
} // namespace tz
