// Packing lists on both engines: the composition of new lists per profile
// and the questions asked before anything is stored (the wizard's queries:
// packinglist_wizard_test.cpp; the lists it refuses:
// packinglist_composizione_rifiuti_test.cpp; those of a number kept under
// both spellings: packinglist_composizione_grafie_test.cpp).
#include "packinglisttest.h"
#include "support/rigaguasta.h"

#include <atomic>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// ---- Composition ---------------------------------------------------------------

class PackingListComposizione : public PackingListComposizioneTest {};

TEST_P(PackingListComposizione, EachProfileMakesItsLists)
{
    struct Caso {
        const char *nome;
        int profilo; // 0 fine, 1 per dispo box, 2 per grade box, 3 both boxes
        QStringList liste;
        bool senzaScelta = false; // the grade-3 piece comes with no grade
    } casi[] = {
        {"one list", 0, {u"8:5/5"_s}},
        {"one per work order", 1, {u"8:3/3"_s, u"9:2/2"_s}},
        {"both boxes: per work order wins", 3, {u"8:3/3"_s, u"9:2/2"_s}},
        {"one per grade", 2, {u"8:3/3"_s, u"9:1/1"_s, u"10:1/1"_s}},
        {"no grade: a list of its own, first", 2, {u"8:1/1"_s, u"9:3/3"_s, u"10:1/1"_s}, true},
    };
    // The pieces' comments gathered as stored; a blank one is left out.
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ' macchia ' WHERE KQ02_COD_NUMERO_KQ01 = '2600001' "
                       "AND KQ02_COD_PROG = 2"_s);
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '   ' WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s);
    for (const Caso &c : casi) {
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"_s);
        QList<RigaPezzo> righe = tutte();
        if (c.senzaScelta)
            righe[3].scelta.clear();
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND "
                           "KQ02_COD_PROG = 1"_s,
                           {c.senzaScelta ? DbValue() : DbValue(3)});
        const EsitoComposizione e = cmdFineComponi(conn(), richiesta(righe, {u"2600001"_s, u"2600002"_s}),
                                                   c.profilo & 1, c.profilo & 2);
        ASSERT_TRUE(e.ok) << c.nome;
        EXPECT_EQ(liste(e), c.liste) << c.nome;
        EXPECT_EQ(e.notePezze, u" macchia \r"_s) << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"3"_s) << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"30"_s) << c.nome;
        // An empty total counts from 0 (it used to stay empty).
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s), u"2"_s) << c.nome;
        EXPECT_EQ(e.esito, u"Dispo: 2600001 - completamente spedita\rDispo: 2600002 - completamente spedita\r"_s) << c.nome;
        EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
        // Each list totals its own pieces' allowances (a Null adds nothing).
        Amount bonifico;
        for (const ListaCreata &l : e.liste) {
            EXPECT_EQ(NullInValuta(valore(u"SELECT KQ04_BONIFICO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                          {idPL(l.id)})),
                      l.bonifico);
            bonifico += l.bonifico;
            EXPECT_EQ(testo(u"SELECT KQ04_ANNO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(l.id)}), kPlAnno);
        }
        EXPECT_EQ(bonifico, Amount(11)) << c.nome;
    }
}

// The year's last list may carry a number with letters (lists made by hand
// or by an older program): it is read by its leading digits, none giving 0,
// and a definitive list is made all the same.
TEST_P(PackingListComposizione, ADefinitiveListFollowsWhateverTheLastNumberIs)
{
    struct Caso {
        const char *nome;
        QStringList liste; // numbers of the year, in creation order
        QString atteso;
    };
    const QList<Caso> casi = {
        {"none", {}, u"1"_s},
        {"5", {u"5"_s}, u"6"_s},
        {"E2: no leading digits", {u"E2"_s}, u"1"_s},
        {"E2 after list 1: the next free number", {u"1"_s, u"E2"_s}, u"2"_s},
        {"x1A: an extracted part does not count", {u"x1A"_s}, u"1"_s},
        {"x1A after 5", {u"5"_s, u"x1A"_s}, u"6"_s},
        {"12b: its leading digits", {u"12b"_s}, u"13"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        for (const QString &n : c.liste)
            lista(kPlAnno, n);
        prompt.shown.clear();
        const EsitoComposizione e = componiPackingList(conn(), richiesta(tutte().mid(0, 1), {}));
        ASSERT_TRUE(e.ok) << c.nome << " " << e.errore.toStdString();
        ASSERT_EQ(e.liste.size(), 1) << c.nome;
        EXPECT_EQ(e.liste[0].numero, c.atteso) << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(e.liste[0].id)}),
                  c.atteso)
            << c.nome;
        EXPECT_EQ(messaggi().value(0), u"PackingList creato \r"_s) << c.nome;
    }
}

// A step that fails stops "Fine (Stampa)" with the command's message; the
// outcome names the step, and nothing of the list is kept.
TEST_P(PackingListComposizione, AFailureNamesTheStepThatFailed)
{
    struct Caso {
        const char *nome;
        std::function<void(RichiestaComposizione &)> prepara;
        QString messaggio; // the start of it
        // The pieces whose metres cannot be computed (a read of them fails
        // at their row), if any.
        const char *pezzeGuaste = nullptr;
    };
    const QList<Caso> casi = {
        {"a last number beyond any range",
         [this](RichiestaComposizione &) { lista(kPlAnno, u"99999999999999999999"_s); },
         u"Packing list non creato: errore in numerazione dell'anno "_s + kPlAnno + u" (Il numero del packing list"_s},
        {"linking a piece",
         [](RichiestaComposizione &r) { r.guasto = [](int k) { return k != 1; }; },
         u"Packing list non creato: errore in collegamento della pezza 2 della disposizione 2600001 (guasto provocato)"_s},
        // Read part way, the pieces before the failure are not the work
        // order's: the second is not "gone", and one of the ids the rows
        // show might name a second piece after it.
        {"a piece of the work order unreadable", [](RichiestaComposizione &) {},
         u"Impossibile leggere le pezze della disposizione 2600001: nessun packing list creato ("_s,
         "KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 2"},
        {"the customer's maximum allowance unreadable",
         [this](RichiestaComposizione &) { Query(conn()).exec(u"DROP TABLE KQ12_CliNorm"_s); },
         u"Impossibile leggere la difettosità massima del cliente: nessun packing list creato"_s},
    };
    for (const Caso &c : casi) {
        std::optional<test::RigaGuasta> guasta;
        if (c.pezzeGuaste)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.pezzeGuaste));
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s});
        c.prepara(r);
        prompt.shown.clear();
        const int prima = conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s);
        const EsitoComposizione e = componiPackingList(conn(), r);
        EXPECT_FALSE(e.ok) << c.nome;
        EXPECT_TRUE(e.errore.startsWith(c.messaggio)) << c.nome << ": " << e.errore.toStdString();
        EXPECT_EQ(messaggi(), QStringList{u"Si è verificato un errore in fase di invio della stampa"_s}) << c.nome;
        EXPECT_EQ(prompt.shown.last().buttons, Buttons::Ok) << c.nome;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), prima) << c.nome;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0) << c.nome;
    }
}

TEST_P(PackingListComposizione, ADraftHasNoNumberAndLeavesTheWorkOrdersAlone)
{
    const EsitoComposizione e = cmdFineComponi(conn(), richiesta(tutte(), {u"2600001"_s}, false), true, false);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.liste.size(), 2);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL AND KQ04_ANNO IS NULL AND "
                    "KQ04_DATA IS NULL AND KQ04_POSTAZIONE = 'PC1'"_s),
              2);
    // An empty note box is the empty text, not Null.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NOTE = '' AND KQ04_POSTAZIONE = 'PC1'"_s), 2);
    EXPECT_EQ(linkPezza(u"2600001"_s, 1), QString::number(e.liste[0].id));
    EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"0"_s);
    EXPECT_EQ(statoDispo(u"2600001"_s), u"C"_s);
    EXPECT_EQ(e.esito, QString());
    EXPECT_FALSE(e.listbolle.isEmpty());
    EXPECT_EQ(messaggi().value(0), u"PackingList creato \r"_s);
    // The next definitive list still takes 8.
    Transaction tx(conn());
    EXPECT_EQ(prossimoNumeroPL(tx, kPlAnno).value_or(u""_s), u"8"_s);
}

TEST_P(PackingListComposizione, TheDispatchBranches)
{
    struct Caso {
        const char *nome;
        QString stato;
        bool restaUnaPezza;
        bool evaNonChiuse;
        int risposta; // Domanda3: 0 "SI", 1 "NO", -1 not asked
        QString statoDopo, suffisso;
        Raggruppamento profilo = Raggruppamento::UnaLista;
        QDate visitaDopo = QDate(2020, 1, 2); // of a dispatched work order
        // A further piece of the work order, not in the wizard's list, left
        // with this link: scrap and suspended pieces stay behind that way.
        int altraPezza = 0;
        DbValue linkAltra = 0;
        // The work order as that piece stores it.
        QString dispoAltra = u"2600001"_s;
        // That spelling is a work order of its own ("2600001 " beside "2600001").
        bool schedaAltra = false;
        // Then its own dispatch line, after this one's: the number ticked
        // names both work orders.
        QString suffissoAltra = {};
    } casi[] = {
        {"inspected, all shipped", u"C"_s, false, false, -1, u"S"_s, u" - completamente spedita"_s},
        {"inspected, a piece left", u"C"_s, true, false, -1, u"C"_s, u" - spedita solo parzialmente"_s},
        {"open, no EvaNonChiuse", u"A"_s, false, false, -1, u"A"_s, u" - visita non completata"_s},
        {"open, a piece left", u"A"_s, true, true, -1, u"A"_s, u" - visita non completata"_s},
        {"open, all shipped, SI", u"A"_s, false, true, 0, u"S"_s, u" - visita non completata MA EVASA COMUNQUE"_s},
        {"open, all shipped, NO", u"A"_s, false, true, 1, u"A"_s, u" - visita non completata"_s},
        // Open as the station reads it, the letter in lower case: never
        // dispatched without the clerk's word.
        {"open in lower case, no EvaNonChiuse", u"a"_s, false, false, -1, u"a"_s, u" - visita non completata"_s},
        {"open in lower case, all shipped, NO", u"a"_s, false, true, 1, u"a"_s, u" - visita non completata"_s},
        {"per work order, inspected, all shipped", u"C"_s, false, false, -1, u"S"_s, u" - completamente spedita"_s,
         Raggruppamento::PerDispo},
        {"per work order, open, all shipped, SI", u"A"_s, false, true, 0, u"S"_s,
         u" - visita non completata MA EVASA COMUNQUE"_s, Raggruppamento::PerDispo, kPlOggi},
        {"per grade, open, all shipped, SI", u"A"_s, false, true, 0, u"S"_s,
         u" - visita non completata MA EVASA COMUNQUE"_s, Raggruppamento::PerScelta},
        {"inspected, a scrap piece on no list", u"C"_s, false, false, -1, u"C"_s, u" - spedita solo parzialmente"_s,
         Raggruppamento::UnaLista, QDate(2020, 1, 2), 9001},
        {"inspected, a suspended piece without a link", u"C"_s, false, false, -1, u"C"_s,
         u" - spedita solo parzialmente"_s, Raggruppamento::UnaLista, QDate(2020, 1, 2), 4, DbValue()},
        {"inspected, a piece with a negative link", u"C"_s, false, false, -1, u"C"_s, u" - spedita solo parzialmente"_s,
         Raggruppamento::UnaLista, QDate(2020, 1, 2), 5, -1},
        // A piece an importer stored with a blank after the work order's
        // code is still one of its pieces on no list.
        {"inspected, a piece stored with a blank after the work order left", u"C"_s, false, false, -1, u"C"_s,
         u" - spedita solo parzialmente"_s, Raggruppamento::UnaLista, QDate(2020, 1, 2), 6, 0, u"2600001 "_s},
        {"open, a piece stored with a blank after the work order left: no question", u"A"_s, false, true, -1, u"A"_s,
         u" - visita non completata"_s, Raggruppamento::UnaLista, QDate(2020, 1, 2), 6, 0, u"2600001 "_s},
        // Kept under both spellings, two work orders: the other one's piece
        // on no list leaves nothing of this one behind.
        {"inspected, the other spelling's work order has a piece left", u"C"_s, false, false, -1, u"S"_s,
         u" - completamente spedita"_s, Raggruppamento::UnaLista, QDate(2020, 1, 2), 6, 0, u"2600001 "_s, true,
         u" - spedita solo parzialmente"_s},
        {"open, the other spelling's work order has a piece left, SI", u"A"_s, false, true, 0, u"S"_s,
         u" - visita non completata MA EVASA COMUNQUE"_s, Raggruppamento::UnaLista, QDate(2020, 1, 2), 6, 0,
         u"2600001 "_s, true, u" - visita non completata"_s},
        // Invoiced by another workstation after the wizard listed it: its
        // last pieces ship, and it stays invoiced, never dispatched again.
        {"invoiced meanwhile, all shipped", u"F"_s, false, false, -1, u"F"_s, u" - completamente spedita"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('2600001', '2600001 ') AND "
                           "KQ02_COD_PROG > 3"_s);
        if (c.altraPezza)
            pezza(c.dispoAltra, c.altraPezza, {{u"KQ02_SOSP"_s, u"N"_s}, {u"KQ02_NUM_PACKL_KQ04"_s, c.linkAltra}});
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        if (c.schedaAltra)
            scheda(u"2600001 "_s, u"C"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG <= 3"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?, KQ01_D_VISITATA = ?"_s,
                           {c.stato, QDateTime(QDate(2020, 1, 2), QTime(0, 0))});
        dialoghi->domande.clear();
        if (c.risposta >= 0)
            dialoghi->rispondi(int16_t(c.risposta));
        QList<RigaPezzo> p = tutte().mid(0, 3);
        if (c.restaUnaPezza)
            p[2].spuntata = false;
        RichiestaComposizione r = richiesta(p, {u"2600001"_s});
        r.evaNonChiuse = c.evaNonChiuse;
        r.profilo = c.profilo;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << c.nome;
        EXPECT_EQ(e.esito,
                  u"Dispo: 2600001"_s + c.suffisso + u'\r'
                      + (c.suffissoAltra.isEmpty() ? QString() : u"Dispo: \"2600001 \""_s + c.suffissoAltra + u'\r'))
            << c.nome;
        EXPECT_EQ(statoDispo(u"2600001"_s), c.statoDopo) << c.nome;
        EXPECT_EQ(dialoghi->domande.size(), c.risposta >= 0 ? 1 : 0) << c.nome;
        if (c.statoDopo == u"S"_s) {
            // A stored end-of-inspection date stays, but for an open work
            // order dispatched on the clerk's word by the one-list-per-work-
            // order creation; the dispatch is dated today.
            EXPECT_EQ(NullInData(valore(u"SELECT KQ01_D_VISITATA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s)).date(),
                      c.visitaDopo) << c.nome;
            EXPECT_EQ(NullInData(valore(u"SELECT KQ01_D_EVASA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s)).date(),
                      kPlOggi);
        }
    }
}

TEST_P(PackingListComposizione, ShippingNotesFromTheIncomingDeliveryNotes)
{
    struct Caso {
        const char *nome;
        QString lingua;
        bool terzaAperta;
        QString nota;
        QString cliente = u"100"_s;
        // Unticked rows after the three ticked pieces of 2600001: never
        // linked, but their work orders give lines; equal lines that follow
        // each other are joined.
        QStringList nonSpuntate = {};
        int righe = 1;
        // The incoming note's date: the whole line is then compared.
        QDate bollaD = {};
        // The incoming note's number as 2600003, its sibling, stores it.
        QString bollaTerza = u"55"_s;
        // The customer code as the sibling stores it; empty: as the others.
        QString clienteTerza = {};
        // The incoming note's number as 2600001, the listed one, stores it.
        DbValue bollaPrima = u"55"_s;
        // The customer code as every work order stores it; empty: as typed.
        QString clienteDispo = {};
        // The consignee the list stores; empty: the code typed, trimmed.
        QString destinatario = {};
    } casi[] = {
        {"Italian, settled", u"0"_s, false, u"Saldo DDT numero 55 del"_s},
        {"Italian, part", u"0"_s, true, u"Acconto DDT numero 55 del"_s},
        {"English, settled", u"1"_s, false, u"Balance DDT nr. 55 del"_s},
        {"German, part", u"3"_s, true, u"Teilbetrag DDT nr. 55 del"_s},
        {"no line for language 2", u"2"_s, false, u""_s},
        {"English written 01", u"01"_s, false, u"Balance DDT nr. 55 del"_s},
        {"German written 3.0", u"3.0"_s, true, u"Teilbetrag DDT nr. 55 del"_s},
        {"no line for an empty language", u""_s, false, u""_s},
        {"no line for a language that is no number", u"EN"_s, false, u""_s},
        {"part, the code typed with blanks", u"0"_s, true, u"Acconto DDT numero 55 del"_s, u" 100 "_s},
        // Imported with the blanks of the customer's record: the same note.
        {"part, the open sibling's number stored with blanks", u"0"_s, true, u"Acconto DDT numero 55 del"_s,
         u"100"_s, {}, 1, {}, u"55    "_s},
        // An importer leaves a blank after the sibling's customer code: it
        // is the customer's still.
        {"part, the open sibling's customer stored with a blank", u"0"_s, true, u"Acconto DDT numero 55 del"_s,
         u"100"_s, {}, 1, {}, u"55"_s, u"100 "_s},
        // No incoming note to settle: no line naming none.
        {"no line for a work order without an incoming note", u"0"_s, false, u""_s, u"100"_s, {}, 1, {}, u"55"_s, {},
         DbValue()},
        {"no line for an incoming note number of blanks", u"0"_s, false, u""_s, u"100"_s, {}, 1, {}, u"55"_s, {},
         u"   "_s},
        {"an unticked piece of another note", u"0"_s, false, u"Saldo DDT numero 55 del"_s, u"100"_s, {u"2600002"_s}, 2},
        {"two work orders of one note, one after the other", u"0"_s, false, u"Saldo DDT numero 55 del"_s, u"100"_s,
         {u"2600003"_s}, 1},
        {"two work orders of one note, another between", u"0"_s, false, u"Saldo DDT numero 55 del"_s, u"100"_s,
         {u"2600002"_s, u"2600003"_s}, 3},
        {"English, settled, dated", u"1"_s, false, u"Balance DDT nr. 55 del 05/03/2024;"_s, u"100"_s, {}, 1,
         QDate(2024, 3, 5)},
        // More lines than the column holds: the whole lines that fit, never
        // a reference cut short.
        {"more notes than fit", u"0"_s, false, u"Saldo DDT numero 55 del"_s, u"100"_s,
         {u"2600010"_s, u"2600011"_s, u"2600012"_s, u"2600013"_s, u"2600014"_s, u"2600015"_s, u"2600016"_s,
          u"2600017"_s, u"2600018"_s, u"2600019"_s},
         8},
        // The language kept under code 0 is nobody's: a customer that names
        // no customer has no line.
        {"no line for a customer that names none", u"0"_s, false, u""_s, u"abc"_s},
        // An importer may keep the customer code with a zero before it: the
        // sibling is the customer's still, and the note not settled.
        {"part, the open sibling's customer stored with a leading zero", u"0"_s, true, u"Acconto DDT numero 55 del"_s,
         u"100"_s, {}, 1, {}, u"55"_s, u"0100"_s},
        // The code typed with a zero before it names the customer the wizard
        // offered the work orders of; the list is that customer's, under the
        // code the delivery notes find its lists by.
        {"part, the code typed with a leading zero", u"0"_s, true, u"Acconto DDT numero 55 del"_s, u"0100"_s, {}, 1,
         {}, u"55"_s, {}, u"55"_s, u"100"_s, u"100"_s},
    };
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 0}});
    scheda(u"2600003"_s, u"C"_s, {{u"KQ01_BOLLAN"_s, u"55"_s}});
    for (int d = 10; d <= 19; ++d)
        scheda(u"26000%1"_s.arg(d), u"C"_s, {{u"KQ01_BOLLAN"_s, u"100%1"_s.arg(d)}});
    for (const Caso &c : casi) {
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600003'"_s,
                           {c.terzaAperta ? u"A"_s : u"S"_s});
        Query(conn()).exec(u"UPDATE KQ12_CliNorm SET KQ12_Lingua = ?"_s, {c.lingua});
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s,
                           {c.clienteDispo.isEmpty() ? c.cliente.trimmed() : c.clienteDispo});
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAN = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600003'"_s,
                           {c.bollaTerza});
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAN = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                           {c.bollaPrima});
        if (!c.clienteTerza.isEmpty())
            Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600003'"_s,
                               {c.clienteTerza});
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAD = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                           {c.bollaD.isValid() ? DbValue(c.bollaD) : DbValue()});
        QList<RigaPezzo> righe = tutte().mid(0, 3);
        for (const QString &d : c.nonSpuntate)
            righe.append({d, u"1"_s, u"1"_s, false});
        RichiestaComposizione r = richiesta(righe, {u"2600001"_s});
        r.cliente = c.cliente;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << c.nome;
        ASSERT_EQ(e.liste.size(), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(e.liste[0].id)}), 3)
            << c.nome;
        EXPECT_EQ(valore(u"SELECT KQ04_DESTINATAR FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                         {idPL(e.liste[0].id)})
                      .text(),
                  c.destinatario.isEmpty() ? c.cliente.trimmed() : c.destinatario)
            << c.nome;
        const QString nota = testo(u"SELECT KQ04_NOTESPED FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                   {idPL(e.liste[0].id)});
        // Three pieces of one work order give one line.
        EXPECT_EQ(nota.count(u';'), c.nota.isEmpty() ? 0 : c.righe) << c.nome << " " << nota.toStdString();
        EXPECT_TRUE(c.nota.isEmpty() ? nota.isEmpty() : nota.startsWith(c.nota)) << c.nome << " " << nota.toStdString();
        if (c.bollaD.isValid()) {
            EXPECT_EQ(nota, c.nota) << c.nome;
        }
        EXPECT_TRUE(nota.isEmpty() || nota.endsWith(u';')) << c.nome << " " << nota.toStdString();
        // No line is the empty text, not Null.
        EXPECT_FALSE(valore(u"SELECT KQ04_NOTESPED FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                            {idPL(e.liste[0].id)})
                         .isNull())
            << c.nome;
    }
}

TEST_P(PackingListComposizione, TheAllowanceWarningCountsThePiecesAboveTheMaximum)
{
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_PERCBON = 6 WHERE KQ02_COD_PROG = 1"_s);
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_PERCBON = 7 WHERE KQ02_COD_PROG = 2 AND KQ02_COD_NUMERO_KQ01 = '2600001'"_s);
    componiPackingList(conn(), richiesta(tutte(), {}));
    EXPECT_TRUE(messaggi().contains(u"3 pezze superano la difettosità massima ammessa dal cliente"_s)) << messaggi().join(u'|').toStdString();
    prompt.shown.clear();
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
    Query(conn()).exec(u"UPDATE KQ12_CliNorm SET KQ12_MAXDIF = 0"_s);
    componiPackingList(conn(), richiesta(tutte(), {}));
    EXPECT_EQ(messaggi().filter(u"difettosità"_s), QStringList());

    // Piece by piece: a percentage counts only above a maximum above 0.
    const struct {
        const char *nome;
        DbValue maxDif;            // Null: the customer has no parameters row
        DbValue percBon;           // of piece 1 of 2600001; the others have none
        QString avviso;
        int codice = 100;          // of the parameters row
        QString cliente = u"100"_s; // of the work orders and the list
    } casi[] = {
        {"one piece above", 5, 6, u"Una pezza supera la difettosità massima ammessa dal cliente"_s},
        {"equal to the maximum", 5, 5, {}},
        {"no percentage", 5, DbValue(), {}},
        {"negative maximum", -1, 6, {}},
        {"no parameters row", DbValue(), 6, {}},
        // The maximum kept under code 0 is nobody's.
        {"a customer that names none", 5, 6, {}, 0, u"abc"_s},
    };
    for (const auto &c : casi) {
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0, KQ02_PERCBON = NULL"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_PERCBON = ? WHERE KQ02_COD_PROG = 1 AND "
                           "KQ02_COD_NUMERO_KQ01 = '2600001'"_s,
                           {c.percBon});
        Query(conn()).exec(u"DELETE FROM KQ12_CliNorm"_s);
        if (!c.maxDif.isNull())
            scrivi(u"KQ12_CliNorm"_s,
                   {{u"KQ12_CodCli_KQ01"_s, c.codice}, {u"KQ12_Lingua"_s, u"0"_s}, {u"KQ12_MAXDIF"_s, c.maxDif}});
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s, {c.cliente});
        RichiestaComposizione r = richiesta(tutte(), {});
        r.cliente = c.cliente;
        prompt.shown.clear();
        ASSERT_TRUE(componiPackingList(conn(), r).ok) << c.nome;
        QStringList avvisi;
        for (const auto &m : prompt.shown)
            if (m.text.contains(u"difettosità"_s)) {
                avvisi << m.text;
                EXPECT_EQ(m.title, u"Attenzione!"_s) << c.nome;
                EXPECT_EQ(m.icon, Icon::Information) << c.nome;
            }
        EXPECT_EQ(avvisi, c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso}) << c.nome;
    }
}

TEST_P(PackingListComposizione, AFailureMidwayLeavesNothing)
{
    RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s, u"2600002"_s});
    r.guasto = [](int k) { return k != 2; };
    const EsitoComposizione e = componiPackingList(conn(), r);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
    EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"0"_s);
    EXPECT_EQ(statoDispo(u"2600001"_s), u"C"_s);
    EXPECT_FALSE(messaggi().contains(u"PackingList creato \r"_s));
}

// A run of several lists stopped at a later one keeps the lists stored
// before it, and the work orders those lists dispatched: the log tells
// which, as for a run that ends well, and names none of the list not made.
TEST_P(PackingListComposizione, ARunStoppedAtALaterListTellsWhatTheEarlierListsDispatched)
{
    const struct {
        const char *nome;
        Raggruppamento profilo;
        int guasto;  // the ticked piece whose link fails
        int liste;   // lists stored
    } casi[] = {
        {"one per work order, the second fails", Raggruppamento::PerDispo, 3, 1},
        // Grade 1: 2600001/1, 2600001/3, 2600002/2; grade 2: 2600001/2; grade 3: 2600002/1.
        {"one per grade, the third fails", Raggruppamento::PerScelta, 4, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"_s);
        prompt.shown.clear();
        RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s, u"2600002"_s});
        r.profilo = c.profilo;
        r.guasto = [&c](int k) { return k != c.guasto; };
        const EsitoComposizione e = componiPackingList(conn(), r);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.liste.size(), c.liste);
        EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
        EXPECT_EQ(statoDispo(u"2600002"_s), u"C"_s);
        EXPECT_EQ(e.esito, u"Dispo: 2600001 - completamente spedita\r"_s);
        EXPECT_TRUE(e.errore.endsWith(u"I packing list creati prima di questo restano salvati."_s))
            << e.errore.toStdString();
    }
}

TEST_P(PackingListComposizione, TheDemoTypesAskSupplierMetresAndWorkOrderNotes)
{
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'vecchia', KQ01_MT_FATTUR = 100"_s);
    RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s, u"2600002"_s});
    r.tipoStampa = 0;
    prompt.typeIn(u"12.5"_s);       // supplier metres, asked first
    prompt.typeIn(u"nuova"_s);      // note of 2600001
    prompt.typeIn(std::nullopt);    // 2600002: Cancel keeps its note
    const EsitoComposizione e = componiPackingList(conn(), r);
    ASSERT_TRUE(e.ok);
    QStringList proposte;
    for (const auto &s : prompt.shown)
        if (s.kind == u"input"_s)
            proposte << s.text + u" | "_s + s.title + u" | "_s + s.proposto;
    // The metres box proposes the delivered metres; the note box, untitled, proposes nothing.
    EXPECT_EQ(proposte, (QStringList{u"Inserire i metri fornitore [i metri effettivi consegnati sono 120]: |  | 120"_s,
                                     u"Inserisci le note della dispozisione 2600001 |  | "_s,
                                     u"Inserisci le note della dispozisione 2600002 |  | "_s}));
    EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"nuova"_s);
    EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s), u"vecchia"_s);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ04_MT_LORDI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                  {idPL(e.liste[0].id)})),
              Amount::fromDecimalString(u"12.5").value());

    // OK on an empty box clears the note: the empty text, not Null.
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
    Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
    prompt.typeIn(u"1"_s);
    prompt.typeIn(QString());
    prompt.typeIn(std::nullopt);
    ASSERT_TRUE(componiPackingList(conn(), r).ok);
    const DbValue vuota = valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
    EXPECT_FALSE(vuota.isNull());
    EXPECT_EQ(NullInTesto(vuota), QString());

    // A note longer than the work order keeps is never cut: said, and asked
    // again with what was typed; what fits is stored whole.
    const QString lunga = u"Consegnare solo al magazzino di via Roma 12, piano terra"_s;
    const QString giusta = u"Consegnare al magazzino di via Roma 12"_s;
    struct Caso {
        const char *nome;
        QList<std::optional<QString>> risposte; // the note boxes of 2600001
        QString nota;
    } casi[] = {
        {"too long, then one that fits", {lunga, giusta}, giusta},
        {"too long, then cancelled: the note stays", {lunga, std::nullopt}, u"vecchia"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_NOTE = 'vecchia'"_s);
        prompt.shown.clear();
        prompt.typeIn(u"1"_s);
        for (const auto &t : c.risposte)
            prompt.typeIn(t);
        prompt.typeIn(std::nullopt); // 2600002
        ASSERT_TRUE(componiPackingList(conn(), r).ok);
        EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), c.nota);
        QStringList note;
        for (const auto &s : prompt.shown)
            if (s.kind == u"input"_s && s.text.contains(u"2600001"_s))
                note << s.proposto;
        EXPECT_EQ(note, (QStringList{QString(), lunga}));
        EXPECT_TRUE(messaggi().contains(u"La nota della disposizione 2600001 può contenere al massimo 40 caratteri."_s))
            << messaggi().join(u'|').toStdString();
    }
}

// Each list of a run of several asks its own supplier metres, proposing the
// delivered metres of its last piece's work order as the run leaves them,
// and keeps what was typed for it.
TEST_P(PackingListComposizione, EachListAsksItsOwnSupplierMetres)
{
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 100"_s);
    const struct {
        const char *nome;
        Raggruppamento profilo;
        QStringList proposte; // the metres proposed, list by list
    } casi[] = {
        {"one list", Raggruppamento::UnaLista, {u"120"_s}},
        {"one per work order", Raggruppamento::PerDispo, {u"130"_s, u"120"_s}},
        // Grade 1: 2600001/1, 2600001/3, 2600002/2; grade 2: 2600001/2; grade 3: 2600002/1.
        {"one per grade", Raggruppamento::PerScelta, {u"110"_s, u"130"_s, u"120"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_MT_FATTUR = 100"_s);
        prompt.shown.clear();
        for (int i = 1; i <= c.proposte.size(); ++i)
            prompt.typeIn(QString::number(i));
        RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s, u"2600002"_s});
        r.tipoStampa = 2;
        r.profilo = c.profilo;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList proposte, metri;
        for (const auto &sh : prompt.shown)
            if (sh.kind == u"input"_s)
                proposte << sh.proposto;
        for (const ListaCreata &l : e.liste)
            metri << testo(u"SELECT KQ04_MT_LORDI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(l.id)});
        EXPECT_EQ(proposte, c.proposte);
        QStringList attesi;
        for (int i = 1; i <= c.proposte.size(); ++i)
            attesi << QString::number(i);
        EXPECT_EQ(metri, attesi);
    }
}

// The supplier metres are read as the clerk types numbers everywhere; a
// text that is no number is said and asked again with what was typed, an
// empty box or Cancel gives 0.
TEST_P(PackingListComposizione, SupplierMetresAreReadAsTyped)
{
    struct Caso {
        const char *nome;
        QList<std::optional<QString>> risposte;
        QString metri;
        int richieste;
    } casi[] = {
        {"point as decimal comma", {u"12.5"_s}, u"12.5"_s, 1},
        {"comma and thousands", {u"1.234,5"_s}, u"1234.5"_s, 1},
        {"empty box", {u""_s}, u"0"_s, 1},
        {"cancelled", {std::nullopt}, u"0"_s, 1},
        {"no number, then one", {u"12a"_s, u"13"_s}, u"13"_s, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        prompt.shown.clear();
        for (const auto &t : c.risposte)
            prompt.typeIn(t);
        RichiestaComposizione r = richiesta(tutte().mid(0, 1), {});
        r.tipoStampa = 2;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ04_MT_LORDI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                      {idPL(e.liste[0].id)})),
                  Amount::fromDecimalString(c.metri).value());
        QStringList proposte;
        for (const auto &sh : prompt.shown)
            if (sh.kind == u"input"_s)
                proposte << sh.proposto;
        EXPECT_EQ(proposte.size(), c.richieste);
        if (c.richieste > 1) {
            EXPECT_EQ(proposte.value(1), u"12a"_s);
            EXPECT_TRUE(messaggi().contains(u"Il valore del campo \"Metri fornitore\" non è un numero valido"_s))
                << messaggi().join(u'|').toStdString();
        }
    }
}

// Answers every prompt with its first button from any thread, counting the
// creation messages: two offices composing at once.
class PlPromptDuePostazioni : public PromptService {
public:
    PlPromptDuePostazioni() { setCurrent(this); }
    ~PlPromptDuePostazioni() override { setCurrent(nullptr); }
    std::atomic<int> creati = 0;
    std::atomic<int> altri = 0;

protected:
    Answer showMessage(const QString &text, Buttons, Icon, const QString &) override
    {
        (text.startsWith(u"PackingList creato"_s) ? creati : altri)++;
        return Answer::Ok;
    }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, bool) override { return {}; }
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showChooseFolder(const QString &, const QString &) override { return {}; }
    void transactionPrompt(const QString &, const QString &) override { altri++; }
};

TEST_P(PackingListComposizione, TwoOfficesComposingAtOnceGetDistinctNumbers)
{
    constexpr int kListe = 8;
    for (int p = 10; p < 10 + kListe; ++p) {
        pezza(u"2600001"_s, p);
        pezza(u"2600002"_s, p);
    }
    PlPromptDuePostazioni voce;
    auto ufficio = [&](const QString &dispo) {
        for (int p = 10; p < 10 + kListe; ++p) {
            RichiestaComposizione r = richiesta({{dispo, QString::number(p), u"1"_s}}, {});
            r.postazione = dispo;
            componiPackingList(conn(), r);
        }
        Database::closeThreadConnections();
    };
    std::thread a(ufficio, u"2600001"_s), b(ufficio, u"2600002"_s);
    a.join();
    b.join();
    EXPECT_EQ(voce.creati.load(), 2 * kListe);
    EXPECT_EQ(voce.altri.load(), 0);
    // List 7 of the fixture and the new ones, 8 onwards, each number once.
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ04_NUMERO) FROM KQ04_PACKINGLIST"_s), 2 * kListe + 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 2 * kListe + 1);
    EXPECT_EQ(testo(u"SELECT MAX(%1) FROM KQ04_PACKINGLIST"_s.arg(Database::dialect(conn()).asNumber(u"KQ04_NUMERO"_s))),
              QString::number(7 + 2 * kListe));
}

// Another workstation writes a work order of the run while the list is
// written. Invoiced, the ticked work order whose pieces are all on lists
// keeps its invoiced state: made "S" again it would be offered for
// invoicing a second time. Given to another customer, the work order of
// the ticked pieces refuses the list.
TEST_P(PackingListComposizione, AWorkOrderWrittenWhileTheListIsWrittenIsWaitedFor)
{
    const struct {
        const char *nome;
        QString altraPostazione; // run in the other workstation's open transaction
        QString rifiuto;         // empty: the list is made
        QString stato2600002;    // afterwards
    } casi[] = {
        {"invoiced", u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'F' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s, {}, u"F"_s},
        {"given to another customer",
         u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '200' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"La disposizione 2600001 è ora del cliente 200, non del cliente 100: un'altra postazione l'ha cambiata "
         "dopo la lettura delle disposizioni. Packing list non creato: ripetere la selezione delle disposizioni con "
         "\"Avanti (Nuovo) -->\"."_s,
         u"C"_s},
    };
    const int64_t settima = NullInValuta(valore(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST"_s)).toInteger();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_CLIENTE = '100', KQ01_PEZZECON = 0"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s,
                           {idPL(settima)});
        prompt.shown.clear();
        std::atomic<bool> iniziata = false;
        std::thread postazione([&] {
            {
                Transaction tx(conn());
                tx.exec(c.altraPostazione);
                iniziata = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
            }
            Database::closeThreadConnections();
        });
        while (!iniziata)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const EsitoComposizione e =
            componiPackingList(conn(), richiesta(tutte().mid(0, 3), {u"2600001"_s, u"2600002"_s}));
        postazione.join();
        EXPECT_EQ(statoDispo(u"2600002"_s), c.stato2600002);
        if (c.rifiuto.isEmpty()) {
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.rifiuto);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                        "KQ02_NUM_PACKL_KQ04 <> 0"_s),
                  0);
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"0"_s);
    }
}

TEST_P(PackingListComposizione, NoTickedPieceWritesNothing)
{
    QList<RigaPezzo> p = tutte();
    for (RigaPezzo &r : p)
        r.spuntata = false;
    EXPECT_FALSE(componiPackingList(conn(), richiesta(p, {})).ok);
    EXPECT_EQ(messaggi(), QStringList{u"Nessuna pezza selezionata"_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
}

TZ_INSTANTIATE_DB_TEST(PackingListComposizione);

} // namespace
} // namespace tz::test
