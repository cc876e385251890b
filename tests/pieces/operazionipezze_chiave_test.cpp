// The piece operations on a piece an importer stored with the one blank it
// leaves after the work order's code: the office form lists and loads such
// a piece, and each command finds it and writes it at the key its row
// stores, its defects with it.
#include "operazionipezze_fixture.h"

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

} // namespace
} // namespace tz::test::operazioni
