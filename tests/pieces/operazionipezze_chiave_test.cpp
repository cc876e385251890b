// The piece operations on a piece an importer stored with the one blank it
// leaves after the work order's code: the office form lists and loads such
// a piece, and each command finds it and writes it at the key its row
// stores, its defects with it.
#include "operazionipezze_fixture.h"
#include "pieces/loadkalvio.h"

#include <functional>

namespace tz::test::operazioni {
namespace {

TEST_P(OperazioniPezzeTest, EveryCommandActsOnAPieceStoredWithTheImportersBlank)
{
    const QString conBlank = kOrigine + u' ';
    struct Caso {
        const char *nome;
        std::function<RisultatoOperazione(ContestoOperazioni &)> comando;
        // Where the piece of global number 505 stands after the command,
        // "dispo|progressive|list" one a row, and its defect rows.
        QString pezze;
        QString difetti;
    };
    const Caso casi[] = {
        {"move of the piece shown",
         [](ContestoOperazioni &c) {
             return spostaPezzeUfficio(c, {Amount(5)}, ModoOperazione::Singola);
         },
         u"2600002|13|0"_s, u"2600002|13 2600002|13"_s},
        {"move of the marked pieces",
         [](ContestoOperazioni &c) {
             c.numeriSelezionati = {Amount(505)};
             return spostaPezzeUfficio(c, {Amount(5)}, ModoOperazione::Multipla);
         },
         u"2600002|13|0"_s, u"2600002|13 2600002|13"_s},
        {"duplicate: the piece stays, a copy in the target",
         [](ContestoOperazioni &c) {
             c.numeriSelezionati = {Amount(505)};
             return duplicaPezze(c, {Amount(5)});
         },
         u"2600001 |5|0"_s, u"2600001 |5 2600001 |5"_s},
        {"deletion of the piece shown",
         [](ContestoOperazioni &c) { return eliminaPezze(c, {Amount(5)}); }, u""_s, u""_s},
        {"deletion of the marked pieces",
         [](ContestoOperazioni &c) {
             c.numeriSelezionati = {Amount(505)};
             return eliminaPezze(c, {Amount(5)}, {ModoOperazione::Multipla});
         },
         u""_s, u""_s},
        {"put on a packing list",
         [](ContestoOperazioni &c) {
             c.scegliPL = [](const QString &) { return u"40"_s; };
             return assegnaPL(c, Amount(5));
         },
         u"2600001 |5|40"_s, u"2600001 |5 2600001 |5"_s},
        {"taken off its packing list",
         [this](ContestoOperazioni &c) {
             esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 40"_s);
             return eliminaDaPL(c, Amount(5));
         },
         u"2600001 |5|0"_s, u"2600001 |5 2600001 |5"_s},
        {"renumbered to the number typed",
         [this](ContestoOperazioni &c) {
             prompt.typeIn(u"8"_s);
             return rinumeraPezza(c, Amount(5));
         },
         u"2600001 |8|0"_s, u"2600001 |8 2600001 |8"_s},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 505 OR KQ03_COD_PROG = 7001"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505 OR KQ02_COD_PROG = 7001"_s);
        esegui(u"DELETE FROM KQ04_PACKINGLIST"_s);
        lista(40, 0);
        pezza(conBlank, 5, 505);
        // The form's context: the work order's number as shown, the piece
        // as it loaded it.
        ContestoOperazioni c = ctx();
        c.numeroCaricato = Amount(505);
        const RisultatoOperazione r = caso.comando(c);
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE "
                           u"WHERE KQ02_NUM_PEZZA = 505"_s));
        QStringList pezze;
        while (q.next())
            pezze << testoComeSalvato(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|'
                         + NullInValuta(q.value(2)).toDecimalString();
        EXPECT_EQ(pezze.join(u' '), caso.pezze);
        ASSERT_TRUE(q.exec(u"SELECT KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 505 "
                           u"ORDER BY KQ03_ID"_s));
        QStringList difetti;
        while (q.next())
            difetti << testoComeSalvato(q.value(0)) + u'|' + NullInTesto(q.value(1));
        EXPECT_EQ(difetti.join(u' '), caso.difetti);
    }
}

// A work order kept under both spellings of its number, two work orders of
// two customers: a piece of the imported one is offered its own
// customer's lists, and taken off its list it puts back its own work
// order's state only.
TEST_P(OperazioniPezzeTest, APackingListCommandOnOneSpellingLeavesTheOtherWorkOrder)
{
    const QString conBlank = kOrigine + u' ';
    scheda(conBlank, u"N1"_s, u"S"_s);
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '16' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {conBlank});
    lista(40, 0);
    const struct {
        const char *dispo; // the spelling the piece is kept under
        QString cliente;   // whose lists are offered
        QString stati;     // of "2600001" and "2600001 " after the removal
    } casi[] = {
        {"2600001 ", u"16"_s, u"A C"_s},
        {"2600001", u"15"_s, u"C S"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        const QString dispo = QString::fromLatin1(c.dispo);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 'A' ELSE 'S' END "
               u"WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
               {kOrigine, kOrigine, conBlank});
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 505"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505"_s);
        pezza(dispo, 5, 505);
        ContestoOperazioni x = ctx();
        x.numeroCaricato = Amount(505);
        QString offerto;
        x.scegliPL = [&offerto](const QString &cliente) {
            offerto = cliente;
            return u"40"_s;
        };
        prompt.answer(Answer::Yes);
        ASSERT_EQ(assegnaPL(x, Amount(5)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(offerto, c.cliente);
        x.versioneCaricata.reset();
        ASSERT_EQ(eliminaDaPL(x, Amount(5)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        QStringList stati{valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}),
                          valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {conBlank})};
        EXPECT_EQ(stati.join(u' '), c.stati);
    }
}

// A work order kept under both spellings, a piece of one progressive under
// each and neither with a global number to tell them apart: a command on
// the piece shown (its work order as its row keeps it) acts on that piece,
// never on the other spelling's.
TEST_P(OperazioniPezzeTest, ThePieceShownWithoutANumberIsTheOneOfItsSpelling)
{
    const QString conBlank = kOrigine + u' ';
    scheda(conBlank, u"N1"_s);
    const struct {
        const char *nome;
        std::function<EsitoOperazione(ContestoOperazioni &)> comando;
        QString restano; // the pieces of progressive 5 left, by spelling: list and customer number
    } casi[] = {
        {"deletion", [](ContestoOperazioni &c) { return eliminaPezze(c, {Amount(5)}).esito; }, u"2600001||"_s},
        {"renumbering",
         [this](ContestoOperazioni &c) {
             prompt.typeIn(u"8"_s);
             return rinumeraPezza(c, Amount(5)).esito;
         },
         u"2600001||"_s},
        {"put on a packing list",
         [](ContestoOperazioni &c) {
             c.scegliPL = [](const QString &) { return u"40"_s; };
             return assegnaPL(c, Amount(5)).esito;
         },
         u"2600001|| 2600001 |40|"_s},
        {"K&V serial",
         [](ContestoOperazioni &c) {
             c.scegliMatricola = [](const QString &) { return u"M1"_s; };
             return pieces::kalvioPezza(c, Amount(5)).esito;
         },
         u"2600001|| 2600001 ||M1"_s},
        {"renumbering the list",
         [this](ContestoOperazioni &c) {
             prompt.answer(Answer::Yes);
             return rinumeraPezze(c, {Amount(5)}).esito;
         },
         u"2600001||"_s},
        {"move",
         [](ContestoOperazioni &c) { return spostaPezzeUfficio(c, {Amount(5)}, ModoOperazione::Singola).esito; },
         u"2600001||"_s},
    };
    // The context as the test makes it, and as the form makes it from the
    // work order its piece was loaded under.
    for (const bool comeIlForm : {false, true})
        for (const auto &caso : casi) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(comeIlForm ? "context of the form" : "context of the test");
            esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?)"_s, {kOrigine, conBlank});
            esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s, {kOrigine, conBlank});
            esegui(u"DELETE FROM KQ04_PACKINGLIST"_s);
            lista(40, 0);
            pezza(kOrigine, 5, 505);
            pezza(conBlank, 5, 506);
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 5"_s);
            // The other spelling's piece saved since: the piece shown, loaded
            // with its own count, is compared with that count, not the other's.
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'NEW' WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kOrigine});
            const int64_t versione =
                valore(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {conBlank})
                    .toLongLong();
            ContestoOperazioni c = ctx(conBlank);
            if (comeIlForm) {
                const ContestoOperazioni t = c;
                c = contestoOperazioni(conBlank);
                c.connessione = t.connessione;
                c.utente = t.utente;
                c.nomeZerirad = t.nomeZerirad;
                c.adesso = t.adesso;
                c.scegliDispo = t.scegliDispo;
            }
            c.versioneCaricata = versione;
            prompt.answer(Answer::Yes);
            const EsitoOperazione esito = caso.comando(c);
            EXPECT_EQ(esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04, KQ02_NUMPEZCLI FROM KQ02_PEZZE "
                               u"WHERE KQ02_COD_PROG = 5 "
                               u"ORDER BY KQ02_COD_NUMERO_KQ01"_s));
            QStringList restano;
            while (q.next())
                restano << testoComeSalvato(q.value(0)) + u'|'
                               + (q.value(1).isNull() ? QString() : NullInValuta(q.value(1)).toDecimalString()) + u'|'
                               + NullInTesto(q.value(2));
            EXPECT_EQ(restano.join(u' '), caso.restano);
        }
}

// The target chosen is a work order an importer stored with the blank
// after its number, beside another kept under the number itself: the
// pieces moved or copied go into the one chosen, checked by its own state.
TEST_P(OperazioniPezzeTest, MoveAndCopyGoIntoTheSpellingOfTheTargetChosen)
{
    const QString conBlank = kDest + u' ';
    scheda(conBlank, u"N1"_s);
    const struct {
        const char *nome;
        bool copia;
        const char *statoGemella; // of the target kept under the number itself
    } casi[] = {
        {"move", false, "A"},
        {"copy", true, "A"},
        {"move, the other one closed", false, "S"},
        {"copy, the other one closed", true, "S"},
    };
    // Numbered after the chosen target's own pieces (it has none), not after
    // the other one's 1, 12 and 7000.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
               {QString::fromLatin1(c.statoGemella), kDest});
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?) OR KQ03_CODUNI = 503"_s,
               {kOrigine, conBlank});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) OR KQ02_NUM_PEZZA = 503"_s,
               {kOrigine, conBlank});
        pezza(kOrigine, 3, 503);
        ContestoOperazioni x = ctx(kOrigine);
        x.scegliDispo = [conBlank] { return conBlank; };
        prompt.answer(Answer::Yes);
        const RisultatoOperazione r = c.copia ? duplicaPezze(x, {Amount(3)})
                                              : spostaPezzeUfficio(x, {Amount(3)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivi, QList<Amount>{Amount(1)});
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {conBlank}), 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {conBlank}), 2);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}), 3) << "the other keeps its own";
    }
}

// The listed pieces renumbered wherever the list found them: under the
// code with the blank, under the code itself, or one of each at one number.
TEST_P(OperazioniPezzeTest, RenumberingTheListNumbersPiecesStoredWithTheImportersBlank)
{
    const QString conBlank = kOrigine + u' ';
    struct Pezzetta {
        QString dispo;
        int prog, numero;
    };
    struct Caso {
        const char *nome;
        QList<Pezzetta> pezze;
        QList<Amount> voci, numeri; // the list's entries and their global numbers
        bool tutte;                 // every piece of the work order (the maintenance form)
        QString dopo;               // "dispo|progressive" of each piece, by global number
    };
    const Caso casi[] = {
        {"every piece under the blank",
         {{conBlank, 3, 503}, {conBlank, 5, 505}, {conBlank, 9001, 509}},
         {Amount(3), Amount(5), Amount(9001)},
         {Amount(503), Amount(505), Amount(509)},
         false,
         u"2600001 |1 2600001 |2 2600001 |3"_s},
        {"one of each spelling",
         {{kOrigine, 3, 503}, {conBlank, 5, 505}},
         {Amount(3), Amount(5)},
         {Amount(503), Amount(505)},
         false,
         u"2600001|1 2600001 |2"_s},
        {"one number under both spellings, each entry its own piece",
         {{conBlank, 3, 503}, {kOrigine, 3, 603}},
         {Amount(3), Amount(3)},
         {Amount(603), Amount(503)},
         false,
         u"2600001 |2 2600001|1"_s},
        {"an unlisted piece under the blank keeps its number",
         {{kOrigine, 3, 503}, {conBlank, 1, 501}},
         {Amount(3)},
         {Amount(503)},
         false,
         u"2600001|2 2600001 |1"_s},
        {"every piece, in the order of their progressives",
         {{kOrigine, 4, 504}, {conBlank, 2, 502}},
         {},
         {},
         true,
         u"2600001|2 2600001 |1"_s},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?)"_s, {kOrigine, conBlank});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s, {kOrigine, conBlank});
        QStringList numeri;
        for (const Pezzetta &p : caso.pezze) {
            pezza(p.dispo, p.prog, p.numero);
            numeri << QString::number(p.numero);
        }
        ContestoOperazioni c = ctx();
        c.numeriSelezionati = caso.numeri;
        ProfiloRinumera profilo;
        profilo.tutte = caso.tutte;
        const RisultatoOperazione r = rinumeraPezze(c, caso.voci, profilo);
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        QStringList dopo;
        for (const QString &n : std::as_const(numeri)) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s,
                               {n}));
            while (q.next()) {
                const QString chiave = testoComeSalvato(q.value(0)) + u'|' + NullInTesto(q.value(1));
                dopo << chiave;
                // Its defect rows follow it to its key.
                EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ? "
                                u"AND KQ03_CODUNI = ?"_s,
                                {q.value(0), q.value(1), n}),
                          2)
                    << chiave.toStdString();
            }
        }
        EXPECT_EQ(dopo.join(u' '), caso.dopo);
    }
}

} // namespace
} // namespace tz::test::operazioni
