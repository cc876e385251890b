// Packing lists on both engines: the composition of new lists from the
// pieces of a work order whose number is kept under both spellings ("2600001"
// and "2600001 ", two work orders), or whose pieces keep it with the blank
// an importer leaves (the composition itself: packinglist_composizione_test.cpp).
#include "packinglisttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PackingListComposizioneGrafie : public PackingListComposizioneTest {};

// A work order kept under both spellings of its number ("2600001" and
// "2600001 ", two work orders) delivers only its own pieces: a piece stored
// under one spelling adds to that work order's delivered pieces and metres.
// A piece an importer stored with the blank when its work order has none
// still adds to that work order.
TEST_P(PackingListComposizioneGrafie, EachSpellingOfAWorkOrderDeliversItsOwnPieces)
{
    struct Caso {
        const char *nome;
        bool dueSchede;        // "2600001 " is a work order of its own
        QString dispoPezza;    // the piece's work order as stored
        QString conSpazio, senza; // KQ01_PEZZECON after the list: "2600001 ", "2600001"
        QString mtSpazio, mtSenza;
    } casi[] = {
        {"one work order, piece with the blank", false, u"2600001 "_s, u"<no row>"_s, u"1"_s, u"<no row>"_s, u"25"_s},
        {"two work orders, piece of the one with the blank", true, u"2600001 "_s, u"1"_s, u"0"_s, u"25"_s, u"0"_s},
        {"two work orders, piece of the one without", true, u"2600001"_s, u"0"_s, u"1"_s, u"0"_s, u"25"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 4"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"_s);
        if (c.dueSchede)
            scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
        pezza(c.dispoPezza, 4, {{u"KQ02_MT_LORDI"_s, 25}});
        const EsitoComposizione e = componiPackingList(conn(), richiesta({{u"2600001"_s, u"4"_s, u"1"_s}}, {}));
        ASSERT_TRUE(e.ok) << c.nome << " " << e.errore.toStdString();
        const QString sql = u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;
        EXPECT_EQ(testo(sql.arg(u"KQ01_PEZZECON"_s), {u"2600001 "_s}), c.conSpazio) << c.nome;
        EXPECT_EQ(testo(sql.arg(u"KQ01_PEZZECON"_s), {u"2600001"_s}), c.senza) << c.nome;
        EXPECT_EQ(testo(sql.arg(u"KQ01_MT_FATTUR"_s), {u"2600001 "_s}), c.mtSpazio) << c.nome;
        EXPECT_EQ(testo(sql.arg(u"KQ01_MT_FATTUR"_s), {u"2600001"_s}), c.mtSenza) << c.nome;
    }
}

// Both spellings with a piece of one progressive under each: the wizard's
// rows carry the spelling their piece keeps, and the row ticked puts its
// own piece on the list, whichever piece was saved last.
TEST_P(PackingListComposizioneGrafie, TheRowOfEachSpellingTakesItsOwnPiece)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
    pezza(u"2600001 "_s, 3, {{u"KQ02_NUM_PEZZA"_s, 5003}, {u"KQ02_MT_LORDI"_s, 25}});
    // The two pieces' save counts differ: each row is shown with its own.
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'altra' WHERE KQ02_NUM_PEZZA = 5003"_s);
    for (const QString &presa : {u"2600001 "_s, u"2600001"_s}) {
        SCOPED_TRACE(presa.toStdString() + "|");
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"_s);
        FiltriWizard filtri;
        filtri.cliente = u"100"_s;
        filtri.ancheNonChiuse = true;
        // Both work orders ticked in the wizard's first step, each its row.
        const auto offerte = pezzeLibere(conn(), {u"2600001"_s, u"2600001 "_s}, filtri, false);
        ASSERT_TRUE(offerte);
        QList<RigaPezzo> righe;
        for (const PezzaWizard &p : *offerte)
            righe << RigaPezzo{p.dispo, p.idPezza, p.scelta, p.idPezza == u"3"_s && p.dispoSalvata == presa,
                               p.dispoSalvata};
        RichiestaComposizione r = richiesta(righe, {});
        r.mostrate = pezzeMostrateDelWizard(*offerte);
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << messaggi().join(u'|').toStdString();
        ASSERT_EQ(e.liste.size(), 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s,
                           {idPL(e.liste[0].id)}));
        QStringList prese;
        while (q.next())
            prese << q.value(0).text();
        EXPECT_EQ(prese, QStringList{presa});
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {presa}), u"1"_s);
    }
}

// A work order kept under both spellings of its number ("2600001" and
// "2600001 ", two work orders), ticked in the wizard as the one number it
// shows: each is dispatched by its own pieces, whichever of them the list
// takes, and each has its own line in the outcome.
TEST_P(PackingListComposizioneGrafie, EachSpellingOfATickedWorkOrderIsDispatchedByItsOwnPieces)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
    for (int p : {1, 2})
        pezza(u"2600001 "_s, p, {{u"KQ02_NUM_PEZZA"_s, 5000 + p}});
    const QList<RigaPezzo> semplice{{u"2600001"_s, u"1"_s, u"1"_s, true, u"2600001"_s},
                                    {u"2600001"_s, u"2"_s, u"2"_s, true, u"2600001"_s},
                                    {u"2600001"_s, u"3"_s, u"1"_s, true, u"2600001"_s}};
    const QList<RigaPezzo> conSpazio{{u"2600001"_s, u"1"_s, u"1"_s, true, u"2600001 "_s},
                                     {u"2600001"_s, u"2"_s, u"1"_s, true, u"2600001 "_s}};
    // Each work order's line, the one with the blank named in quotes.
    const QString intera = u"Dispo: 2600001 - completamente spedita\r"_s;
    const QString parte = u"Dispo: 2600001 - spedita solo parzialmente\r"_s;
    const QString aperta = u"Dispo: 2600001 - visita non completata\r"_s;
    const QString evasa = u"Dispo: 2600001 - visita non completata MA EVASA COMUNQUE\r"_s;
    const QString interaCon = u"Dispo: \"2600001 \" - completamente spedita\r"_s;
    const QString parteCon = u"Dispo: \"2600001 \" - spedita solo parzialmente\r"_s;
    const QString evasaCon = u"Dispo: \"2600001 \" - visita non completata MA EVASA COMUNQUE\r"_s;
    const struct {
        const char *nome;
        QList<RigaPezzo> righe;
        QString statoSenza, statoCon; // "2600001", "2600001 " afterwards
        QString esito;
        QString stato = u"C"_s; // both before
        bool evaNonChiuse = false;
        QStringList domande = {};  // "risulta spedita completamente" asked of, each answered SI
        QStringList spuntate = {}; // the ticked rows' work orders as stored (none: the number alone)
    } casi[] = {
        {"the pieces of the one with the blank", conSpazio, u"C"_s, u"S"_s, parte + interaCon},
        {"the pieces of the one without", semplice, u"S"_s, u"C"_s, intera + parteCon},
        {"the pieces of both", semplice + conSpazio, u"S"_s, u"S"_s, intera + interaCon},
        // The other order's pieces leave this one's on no list: it is not
        // "spedita completamente", and no question says so; the one asked
        // of is the other, whose pieces are all listed.
        {"open, the other's pieces and one of its own",
         conSpazio + semplice.mid(0, 1),
         u"A"_s,
         u"S"_s,
         aperta + evasaCon,
         u"A"_s,
         true,
         {u"\"2600001 \""_s}},
        // Each open work order delivered completely is asked of on its own,
        // the one with the blank named so.
        {"open, the pieces of both",
         semplice + conSpazio,
         u"S"_s,
         u"S"_s,
         evasa + evasaCon,
         u"A"_s,
         true,
         {u"2600001"_s, u"\"2600001 \""_s}},
        {"open, the pieces of the one with the blank",
         conSpazio,
         u"A"_s,
         u"S"_s,
         aperta + evasaCon,
         u"A"_s,
         true,
         {u"\"2600001 \""_s}},
        // Of the two rows the wizard shows, only the one ticked is
        // dispatched: the other, delivered whole, stays as it was.
        {"only the one without ticked",
         semplice + conSpazio,
         u"S"_s,
         u"C"_s,
         intera,
         u"C"_s,
         false,
         {},
         {u"2600001"_s}},
        {"only the one with the blank ticked",
         semplice + conSpazio,
         u"C"_s,
         u"S"_s,
         interaCon,
         u"C"_s,
         false,
         {},
         {u"2600001 "_s}},
        {"open, only the one with the blank ticked",
         semplice + conSpazio,
         u"A"_s,
         u"S"_s,
         evasaCon,
         u"A"_s,
         true,
         {u"\"2600001 \""_s},
         {u"2600001 "_s}},
        {"both ticked",
         semplice + conSpazio,
         u"S"_s,
         u"S"_s,
         intera + interaCon,
         u"C"_s,
         false,
         {},
         {u"2600001"_s, u"2600001 "_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_NUMERO_KQ01 IN "
                           "('2600001', '2600001 ')"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?"_s, {c.stato});
        dialoghi->domande.clear();
        for (qsizetype i = 0; i < c.domande.size(); ++i)
            dialoghi->rispondi(0);
        RichiestaComposizione r = richiesta(c.righe, QStringList(qMax<qsizetype>(1, c.spuntate.size()), u"2600001"_s));
        r.dispoSpuntateSalvate = c.spuntate;
        r.evaNonChiuse = c.evaNonChiuse;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(statoDispo(u"2600001"_s), c.statoSenza);
        EXPECT_EQ(statoDispo(u"2600001 "_s), c.statoCon);
        EXPECT_EQ(e.esito, c.esito);
        QStringList domande;
        for (const RichiestaDomanda &d : dialoghi->domande)
            domande << d.domanda;
        QStringList attese;
        for (const QString &n : c.domande)
            attese << u"La dispo numero "_s + n
                          + u" risulta spedita completamente ma non chiusa. Vuoi comunque considerarla spedita? (se "
                            "scegli SI non sarà più possibile continuare la visita in zerirad)"_s;
        EXPECT_EQ(domande, attese);
    }
}

// The note typed for a ticked number goes to the work order ticked: of two
// twins, the other keeps its own, as read.
TEST_P(PackingListComposizioneGrafie, TheDemoNoteGoesToTheTickedTwin)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'vecchia'"_s);
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'sua' WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
    pezza(u"2600001 "_s, 1, {{u"KQ02_NUM_PEZZA"_s, 5001}});
    const struct {
        const char *nome;
        QString spuntata;
        QString notaSenza, notaCon; // "2600001", "2600001 " afterwards
    } casi[] = {
        {"the one without ticked", u"2600001"_s, u"nuova"_s, u"sua"_s},
        {"the one with the blank ticked", u"2600001 "_s, u"vecchia"_s, u"nuova"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'vecchia' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'sua' WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        RichiestaComposizione r = richiesta({{u"2600001"_s, u"1"_s, u"1"_s, true, c.spuntata}}, {u"2600001"_s});
        r.dispoSpuntateSalvate = {c.spuntata};
        r.tipoStampa = 0;
        prompt.typeIn(u"1"_s);     // supplier metres
        prompt.typeIn(u"nuova"_s); // the note
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), c.notaSenza);
        EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s), c.notaCon);
    }
}

// The supplier-metres box proposes the delivered metres of the work order
// of the list's last piece: of a number kept under both spellings, the
// metres of that piece's own work order, with what the list delivers to it.
TEST_P(PackingListComposizioneGrafie, TheSupplierMetresProposedAreThoseOfTheLastPiecesOwnWorkOrder)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 500}});
    pezza(u"2600001 "_s, 4, {{u"KQ02_NUM_PEZZA"_s, 5004}, {u"KQ02_MT_LORDI"_s, 25}});
    const RigaPezzo senza{u"2600001"_s, u"1"_s, u"1"_s, true, u"2600001"_s};
    const RigaPezzo con{u"2600001"_s, u"4"_s, u"1"_s, true, u"2600001 "_s};
    const struct {
        const char *nome;
        QList<RigaPezzo> righe;
        QString proposta;
    } casi[] = {
        {"last the piece of the one with the blank", {senza, con}, u"525"_s},
        {"last the piece of the one without", {con, senza}, u"110"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 100 WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 500 WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        prompt.shown.clear();
        prompt.typeIn(u"7"_s);
        RichiestaComposizione r = richiesta(c.righe, {});
        r.tipoStampa = 2;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList proposte;
        for (const auto &sh : prompt.shown)
            if (sh.kind == u"input"_s)
                proposte << sh.proposto;
        EXPECT_EQ(proposte, QStringList{c.proposta});
    }
}

// The metres typed answer the delivered metres of the work order the box
// proposed from: of a number kept under both spellings, a change of that
// one's metres while the box is open refuses the list, a change of the
// other's does not.
TEST_P(PackingListComposizioneGrafie, TheSupplierMetresAreCheckedAgainstTheWorkOrderTheyWereProposedFrom)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 500}});
    pezza(u"2600001 "_s, 4, {{u"KQ02_NUM_PEZZA"_s, 5004}, {u"KQ02_MT_LORDI"_s, 25}});
    const struct {
        const char *nome;
        const char *altraPostazione; // run while the supplier-metres box is open
        QString rifiuto;             // empty: the list is made
    } casi[] = {
        {"the metres of the one with the blank, proposed",
         "UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 600 WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '",
         u"I metri consegnati della disposizione \"2600001 \" sono stati cambiati da un'altra postazione mentre "
         "si rispondeva: ora 600, prima 500. Packing list non creato; i metri fornitore scritti qui erano 30."_s},
        {"the metres of the one without",
         "UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 45 WHERE KQ01_COD_NUMERO_KQ02 = '2600001'", QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 100 WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 500 WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        prompt.typeIn(u"30"_s);
        bool fatto = false;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"input"_s && !fatto) {
                fatto = true;
                Query q(conn());
                ASSERT_TRUE(q.exec(QString::fromLatin1(c.altraPostazione))) << q.lastError().toStdString();
            }
        };
        RichiestaComposizione r = richiesta(
            {{u"2600001"_s, u"1"_s, u"1"_s, true, u"2600001"_s}, {u"2600001"_s, u"4"_s, u"1"_s, true, u"2600001 "_s}},
            {});
        r.tipoStampa = 2;
        const EsitoComposizione e = componiPackingList(conn(), r);
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.ok, c.rifiuto.isEmpty());
        EXPECT_EQ(e.errore, c.rifiuto);
    }
}

// One list per work order: the two work orders of a number kept under both
// spellings are two, each with a list of its own pieces; a piece an
// importer stored with the blank where its work order has none stays on
// its work order's list.
TEST_P(PackingListComposizioneGrafie, OneListPerWorkOrderTellsTheTwoSpellingsApart)
{
    const struct {
        const char *nome;
        bool dueSchede;    // "2600001 " is a work order of its own
        QStringList liste; // the pieces of each list, as work order ("_" the blank) / progressive
    } casi[] = {
        {"two work orders", true, {u"2600001/1 2600001/2"_s, u"2600001_/4 2600001_/5"_s}},
        {"one work order, pieces with the blank", false, {u"2600001/1 2600001/2 2600001_/4 2600001_/5"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        if (c.dueSchede)
            scheda(u"2600001 "_s, u"C"_s);
        for (int p : {4, 5})
            pezza(u"2600001 "_s, p, {{u"KQ02_NUM_PEZZA"_s, 5000 + p}});
        const QList<RigaPezzo> righe{{u"2600001"_s, u"1"_s, u"1"_s, true, u"2600001"_s},
                                     {u"2600001"_s, u"2"_s, u"2"_s, true, u"2600001"_s},
                                     {u"2600001"_s, u"4"_s, u"1"_s, true, u"2600001 "_s},
                                     {u"2600001"_s, u"5"_s, u"1"_s, true, u"2600001 "_s}};
        RichiestaComposizione r = richiesta(righe, {u"2600001"_s});
        r.profilo = Raggruppamento::PerDispo;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList liste;
        for (const ListaCreata &l : e.liste) {
            Query q(conn());
            ASSERT_TRUE(
                q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ? "
                       "ORDER BY KQ02_COD_PROG"_s,
                       {idPL(l.id)}));
            QStringList pezze;
            while (q.next())
                pezze << QString(testoComeSalvato(q.value(0))).replace(u' ', u'_') + u'/' + NullInTesto(q.value(1));
            liste << pezze.join(u' ');
        }
        EXPECT_EQ(liste, c.liste);
    }
}

// The shipping notes name the incoming delivery note of the work order of
// each row's own spelling.
TEST_P(PackingListComposizioneGrafie, TheShippingNoteOfEachSpellingIsItsOwn)
{
    scheda(u"2600001 "_s, u"C"_s, {{u"KQ01_BOLLAN"_s, u"77"_s}});
    pezza(u"2600001 "_s, 4, {{u"KQ02_NUM_PEZZA"_s, 5004}});
    const struct {
        QString dispoSalvata;
        QString nota;
    } casi[] = {{u"2600001 "_s, u"Acconto DDT numero 77 del ;"_s}, {u"2600001"_s, u"Acconto DDT numero 55 del ;"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispoSalvata.toStdString() + "|");
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        const int prog = c.dispoSalvata == u"2600001"_s ? 1 : 4;
        const QList<RigaPezzo> righe{RigaPezzo{u"2600001"_s, QString::number(prog), u"1"_s, true, c.dispoSalvata}};
        const EsitoComposizione e = componiPackingList(conn(), richiesta(righe, {}, false));
        ASSERT_TRUE(e.ok) << messaggi().join(u'|').toStdString();
        EXPECT_EQ(e.liste.value(0).noteSped, c.nota);
    }
}

// The other spelling's work order of another customer: its piece, shown
// under the number the clerk's customer's work order has, goes on no list
// of the clerk's customer.
TEST_P(PackingListComposizioneGrafie, AnotherCustomersSpellingGivesNoPiece)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_CLIENTE"_s, u"200"_s}});
    pezza(u"2600001 "_s, 4, {{u"KQ02_NUM_PEZZA"_s, 5004}});
    const QList<RigaPezzo> righe{RigaPezzo{u"2600001"_s, u"4"_s, u"1"_s, true, u"2600001 "_s}};
    const EsitoComposizione e = componiPackingList(conn(), richiesta(righe, {}));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(linkPezza(u"2600001 "_s, 4), u"0"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    EXPECT_TRUE(e.errore.contains(u"cliente 200"_s)) << e.errore.toStdString();
}

TZ_INSTANTIATE_DB_TEST(PackingListComposizioneGrafie);

} // namespace
} // namespace tz::test
