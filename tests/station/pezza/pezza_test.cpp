// Piece choice rows, the confirmation profiles and the origin-piece search
// choice: pure.
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/sceltapezza.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The expected strings are compared whole, so each space counts. The metres take 11 characters
// before "mt", with a dot for thousands and a comma for decimals. The number column is not always
// filled: "12" and "9001" come out 9 wide, but "7" takes 8 characters in the piece list and 7 in
// the scrap list, so padding both lists to one fixed width would fail here.
TEST(PezzaRigheLista, FixedColumnsAsTheOperatorReadsThem)
{
    struct Caso {
        QString id;
        DbValue metri, scelta;
        bool scarti, qvd;
        QString atteso;
    };
    // A null choice keeps its column: "Sc: " with nothing after it is shifted right by one, so
    // that part is 7 characters wide as it is with "Sc: 1".
    const QList<Caso> casi = {
        {u"12"_s, Amount(*Amount::fromDecimalString(u"1234.5")), Amount(1), false, false,
         u"       12   1.234,50mt  Sc: 1"_s},
        {u"9001"_s, Amount(56), {}, true, false, u"     9001      56,00mt"_s},
        {u"7"_s, Amount(3), {}, true, false, u"      7       3,00mt"_s},
        {u"7"_s, Amount(3), DbValue(), false, false, u"       7       3,00mt   Sc: "_s},
        // A 10-digit global number: its last 9 digits, all 10 in the Qvd mode.
        {u"2600000123"_s, Amount(1), Amount(2), false, false, u"600000123       1,00mt  Sc: 2"_s},
        {u"2600000123"_s, Amount(1), Amount(2), false, true, u"2600000123       1,00mt  Sc: 2"_s},
        {u"2600000123"_s, DbValue(), {}, true, false, u"600000123           mt"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        // Scrap rows take neither the choice nor the Qvd flag, so those two members are ignored
        // wherever scarti is true.
        EXPECT_EQ(c.scarti ? rigaListaScarti(c.id, c.metri) : rigaListaPezze(c.id, c.metri, c.scelta, c.qvd), c.atteso);
    }
    EXPECT_EQ(rigaSospesa(u"7003"_s, Amount(*Amount::fromDecimalString(u"85.5"))), u" 7003      85,50mt"_s);
    // Null metres read as 0,00 in a suspended row, while the scrap list above leaves the 11
    // characters blank.
    EXPECT_EQ(rigaSospesa(u"7003"_s, DbValue()), u" 7003       0,00mt"_s);
}

TEST(PezzaProfili, EachCodeItsRules)
{
    struct Caso {
        QString codice;
        bool rotolo, seOrigini, nonPrenotata, annunciata, matricola, accettata, esistenti, subito, pztessi;
    };
    // The flags are positional, in the order the struct declares them, so a new one in the middle
    // shifts each row. LMR, for instance, sets the five from annunciata to subito.
    const QList<Caso> casi = {
        {u"PXW"_s, true, false, false, false, false, false, false, false, false},
        {u"HZM"_s, false, true, false, false, false, false, false, false, false},
        {u"WYK"_s, false, true, false, false, false, false, false, false, false},
        {u"K&V"_s, false, false, true, true, false, false, false, false, false},
        {u"G"_s, false, false, false, true, true, false, false, false, false},
        {u"LMR"_s, false, false, false, true, true, true, true, true, false},
        {u"QV7"_s, false, false, false, false, false, false, false, false, true},
        {u"QV6"_s, false, false, false, false, false, false, false, false, true},
        {u"wyk"_s, false, false, false, false, false, false, false, false, false}, // exact code only
        {u""_s, false, false, false, false, false, false, false, false, false},
    };
    // The checks are EXPECT, not ASSERT, so one run reports each wrong flag of each code.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice.toStdString());
        const ProfiloConferma p = profiloConferma(c.codice);
        EXPECT_EQ(p.domandaRotolo, c.rotolo);
        EXPECT_EQ(p.annunciataSeOrigini, c.seOrigini);
        EXPECT_EQ(p.nonPrenotata, c.nonPrenotata);
        EXPECT_EQ(p.annunciata, c.annunciata);
        EXPECT_EQ(p.matricola, c.matricola);
        EXPECT_EQ(p.accettata, c.accettata);
        EXPECT_EQ(p.domandaPezzeEsistenti, c.esistenti);
        EXPECT_EQ(p.prenotaSubito, c.subito);
        EXPECT_EQ(p.pztessiDaNumero, c.pztessi);
    }
}

TEST(PezzaRicercaOrigine, ListingAndDialogByCase)
{
    struct Caso {
        QString psp;
        bool pl, qvd, dialogo;
        ListaOrigine lista;
        DialogoRicerca finestra;
        QString ritorno;
    };
    // With an empty code, dialogo alone decides: true gives Predefinita returning "Ritorno", false
    // gives Semplice returning "NumeroPezza". K&V lists as Semplice with pl set and as KV without
    // it, and keeps frmZTricerca even in the Qvd mode, where XYZ gets the large dialog.
    const QList<Caso> casi = {
        {u"K&V"_s, true, false, true, ListaOrigine::Semplice, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
        {u"K&V"_s, false, true, true, ListaOrigine::KV, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
        {u"Bxn"_s, false, false, false, ListaOrigine::Bxn, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
        {u"VLK"_s, false, false, true, ListaOrigine::VLK, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
        {u"OBQ"_s, false, false, true, ListaOrigine::OBQ, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
        {u"XYZ"_s, false, true, true, ListaOrigine::Semplice, DialogoRicerca::frmZTricercaGrande, u"NumeroPezza"_s},
        {u""_s, false, false, true, ListaOrigine::Predefinita, DialogoRicerca::frmZTricerca, u"Ritorno"_s},
        {u""_s, false, false, false, ListaOrigine::Semplice, DialogoRicerca::frmZTricerca, u"NumeroPezza"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.psp.toStdString());
        // The number goes in with a space on both sides to exercise the trimming.
        const RicercaOrigine r = ricercaOrigine(u" 2600001 "_s, c.psp, c.pl, c.qvd, c.dialogo, Engine::SQLite);
        EXPECT_EQ(r.lista, c.lista);
        EXPECT_EQ(r.dialogo, c.finestra);
        EXPECT_EQ(r.richiesta.pCampoRitorno, c.ritorno);
        // The second parameter still ends in one space; the other three have none, and the
        // comparison is exact.
        EXPECT_EQ(r.richiesta.pParametri, (Params{u"2600001"_s, u"2600001 "_s, u"2600001"_s, u"2600001"_s}));
        // Only the first row has pl set, so it alone covers the ordering without KQ21_ZERIRAD.
        EXPECT_EQ(r.richiesta.pOrder, c.pl ? u"KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s
                                           : u"KQ21_ZERIRAD NULLS FIRST, KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s);
    }
}

} // namespace
} // namespace tz
