// The packing-list wizard's queries on both engines: the work orders and
// free pieces it offers, under the filters of the first tab and the
// spellings an importer leaves, and what the ticked rows then become.
#include "packinglisttest.h"
#include "shipping/packinglist/form/formpl.h"
#include "support/rigaguasta.h"

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PackingListWizardPL : public PackingListComposizioneTest {};

TEST_P(PackingListWizardPL, TheWizardOffersFreeClosedPieces)
{
    pezza(u"2600002"_s, 3, {{u"KQ02_SOSP"_s, u""_s}});                 // not closed
    pezza(u"2600002"_s, 9001, {{u"KQ02_SOSP"_s, u""_s}});              // scrap: always offered
    pezza(u"2600002"_s, 4, {{u"KQ02_NUM_PACKL_KQ04"_s, DbValue()}});   // Null link: not free
    scheda(u"2600004"_s, u"S"_s);
    pezza(u"2600004"_s, 1);
    // A work order without a state is no open one.
    scheda(u"2600006"_s, u"C"_s);
    pezza(u"2600006"_s, 1);
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2600006'"_s);
    // Imported with the blank an importer leaves after the customer code:
    // the customer's all the same.
    scheda(u"2600007"_s, u"C"_s);
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '100 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600007'"_s);
    pezza(u"2600007"_s, 1);
    FiltriWizard f;
    f.cliente = u"100"_s;
    auto dispo = dispoConPezzeLibere(conn(), f);
    ASSERT_TRUE(dispo);
    QStringList numeri;
    for (const DispoWizard &d : *dispo)
        numeri << d.numero;
    EXPECT_EQ(numeri, (QStringList{u"2600001"_s, u"2600002"_s, u"2600007"_s}));
    auto pezze = pezzeLibere(conn(), {u"2600002"_s}, f, false);
    ASSERT_TRUE(pezze);
    QStringList id;
    for (const PezzaWizard &p : *pezze)
        id << p.idPezza;
    EXPECT_EQ(id, (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    // Shown by global number, a piece not numbered yet comes first on both
    // engines.
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND "
                       "KQ02_COD_PROG = 9001"_s);
    id.clear();
    for (const PezzaWizard &p : pezzeLibere(conn(), {u"2600002"_s}, f, true).value_or(QList<PezzaWizard>{}))
        id << p.idPezza;
    EXPECT_EQ(id, (QStringList{u""_s, u"2001"_s, u"2002"_s}));
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 11001 WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND "
                       "KQ02_COD_PROG = 9001"_s);
    f.ancheNonChiuse = true;
    f.scelta = u"1"_s;
    pezze = pezzeLibere(conn(), {u"2600002"_s}, f, false);
    ASSERT_TRUE(pezze);
    id.clear();
    for (const PezzaWizard &p : *pezze)
        id << p.idPezza;
    EXPECT_EQ(id, (QStringList{u"2"_s, u"3"_s, u"9001"_s}));
    f.bagno = u"x'y"_s; // compared as typed
    EXPECT_EQ(pezzeLibere(conn(), {u"2600002"_s}, f, false)->size(), 0);
    // A grade that is no number offers nothing, never the pieces of grade 0.
    pezza(u"2600002"_s, 5, {{u"KQ02_SCELTA"_s, 0}});
    for (const auto &[scelta, attese] : {std::pair{u"A"_s, 0}, std::pair{u"0"_s, 1}, std::pair{u" 1 "_s, 2}}) {
        FiltriWizard g;
        g.cliente = u"100"_s;
        g.scelta = scelta;
        EXPECT_EQ(pezzeLibere(conn(), {u"2600002"_s}, g, false).value_or(QList<PezzaWizard>{}).size(), attese)
            << scelta.toStdString();
        EXPECT_EQ(dispoConPezzeLibere(conn(), g).value_or(QList<DispoWizard>{}).isEmpty(), attese == 0)
            << scelta.toStdString();
    }
    Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = 5"_s);

    // The article filter and its inversion; a Null article passes neither.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'RASO' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
    scheda(u"2600005"_s, u"C"_s, {{u"KQ01_ARTICOLO"_s, u"TWILL"_s}});
    pezza(u"2600005"_s, 1);
    // The article with a blank after it is the article typed.
    scheda(u"2600008"_s, u"C"_s, {{u"KQ01_ARTICOLO"_s, u"RASO "_s}});
    pezza(u"2600008"_s, 1);
    struct Caso {
        bool inverti;
        QStringList attesi;
    } casi[] = {{false, {u"2600001"_s, u"2600008"_s}}, {true, {u"2600005"_s}}};
    for (const Caso &c : casi) {
        FiltriWizard g;
        g.cliente = u"100"_s;
        g.articolo = u"RASO"_s;
        g.invertiArticolo = c.inverti;
        numeri.clear();
        for (const DispoWizard &d : dispoConPezzeLibere(conn(), g).value_or(QList<DispoWizard>{}))
            numeri << d.numero;
        EXPECT_EQ(numeri, c.attesi) << c.inverti;
    }
}

// The piece filters name the piece whose dye lot, customer number or crate
// an importer stored with the one blank after it, typed in small letters:
// in both steps of the wizard, never "no work order" for the customer.
TEST_P(PackingListWizardPL, APieceFilterFindsACodeStoredWithTheBlankAfterIt)
{
    struct Caso {
        const char *colonna;
        QString FiltriWizard::*campo;
    } casi[] = {{"KQ02_BAGNO", &FiltriWizard::bagno},
                {"KQ02_NUMPEZCLI", &FiltriWizard::pezzaCliente},
                {"KQ02_CASSA", &FiltriWizard::cassa}};
    for (const Caso &c : casi) {
        const QString colonna = QString::fromLatin1(c.colonna);
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 = NULL"_s.arg(colonna)));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 = 'AB1 ' WHERE KQ02_COD_NUMERO_KQ01 = '2600002' "
                                       "AND KQ02_COD_PROG = 2"_s.arg(colonna)));
        FiltriWizard f;
        f.cliente = u"100"_s;
        f.*c.campo = u" ab1"_s;
        QStringList numeri;
        for (const DispoWizard &d : dispoConPezzeLibere(conn(), f).value_or(QList<DispoWizard>{}))
            numeri << d.numero;
        EXPECT_EQ(numeri, QStringList{u"2600002"_s});
        QStringList id;
        for (const PezzaWizard &p : pezzeLibere(conn(), {u"2600001"_s, u"2600002"_s}, f, false)
                                        .value_or(QList<PezzaWizard>{}))
            id << p.dispo + u'/' + p.idPezza;
        EXPECT_EQ(id, QStringList{u"2600002/2"_s});
    }
}

// Pieces that an importer stored with the one blank after their work
// order's number are that work order's: it is listed with their metres,
// they are offered, and the list takes them and dispatches it.
// An importer leaves the one blank after the work order's code in its
// pieces, or in the work order only: the work order is listed, its pieces
// taken, and the work order itself brought up to date and dispatched.
TEST_P(PackingListWizardPL, PiecesStoredWithTheBlankAfterTheWorkOrderAreListedAndTaken)
{
    const struct {
        const char *nome;
        QString sql;
        QString chiave; // the work order's key as stored
    } casi[] = {
        {"blank in the pieces",
         u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002 ' WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s,
         u"2600002"_s},
        {"blank in the work order",
         u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600002 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s,
         u"2600002 "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(c.sql));
        FiltriWizard f;
        f.cliente = u"100"_s;
        QStringList righeDispo;
        for (const DispoWizard &d : dispoConPezzeLibere(conn(), f).value_or(QList<DispoWizard>{}))
            righeDispo << d.numero + u':' + NullInTesto(d.visitati);
        EXPECT_EQ(righeDispo, (QStringList{u"2600001:30"_s, u"2600002:20"_s}));
        QList<RigaPezzo> righe;
        for (const PezzaWizard &p : pezzeLibere(conn(), {u"2600002"_s}, f, false).value_or(QList<PezzaWizard>{}))
            righe << RigaPezzo{p.dispo.trimmed(), p.idPezza, p.scelta};
        ASSERT_EQ(righe.size(), 2);
        const EsitoComposizione e = cmdFineComponi(conn(), richiesta(righe, {u"2600002"_s}), true, false);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(liste(e), QStringList{u"8:2/2"_s});
        EXPECT_EQ(e.esito, u"Dispo: 2600002 - completamente spedita\r"_s);
        EXPECT_EQ(statoDispo(c.chiave), u"S"_s);
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {c.chiave}), u"2"_s);
        EXPECT_EQ(testo(u"SELECT KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {c.chiave}),
                  u"20"_s);
        ASSERT_EQ(e.liste.size(), 1);
        EXPECT_EQ(e.liste[0].noteSped, u"Saldo DDT numero 56 del ;"_s);
        // The next row starts from the fixture's state.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '8'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002', "
                                       "KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_NUMERO_KQ01 IN ('2600002', '2600002 ')"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600002', KQ01_STATO = 'C', "
                                       "KQ01_PEZZECON = NULL, KQ01_MT_FATTUR = NULL, KQ01_D_EVASA = NULL "
                                       "WHERE KQ01_COD_NUMERO_KQ02 IN ('2600002', '2600002 ')"_s));
    }
}

// A work order is listed for one free piece meeting the filter, and its
// row shows the metres of all its pieces: inspected, whatever their list;
// delivered, those on a list with a delivery note.
TEST_P(PackingListWizardPL, AListedWorkOrderShowsTheMetresOfAllItsPieces)
{
    const int64_t inBolla = lista(kPlAnno, u"20"_s, {{u"KQ04_N_BOLLA"_s, u"120"_s}});
    const int64_t senzaBolla = lista(kPlAnno, u"21"_s);
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ?, KQ02_MT_LORDI = 12.5 WHERE "
                       "KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s,
                       {idPL(inBolla)});
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                       "KQ02_COD_PROG = 2"_s,
                       {idPL(senzaBolla)});
    struct Caso {
        const char *nome;
        QString scelta;
        QStringList righe; // number: inspected / delivered
        QString bolla = u"120"_s; // delivery-note number of the list holding piece 1
    } casi[] = {
        {"no filter", u""_s, {u"2600001:32.5/12.5"_s, u"2600002:20/0"_s}},
        // A number that is no number names no delivery note, on either
        // engine, and fails nothing.
        {"a stray delivery-note number", u""_s, {u"2600001:32.5/0"_s, u"2600002:20/0"_s}, u"12/A"_s},
        // Only free piece 3 of 2600001 and piece 2 of 2600002 have grade 1.
        {"grade 1", u"1"_s, {u"2600001:32.5/12.5"_s, u"2600002:20/0"_s}},
        // The grade-2 piece of 2600001 lies on a list: not free.
        {"grade 2", u"2"_s, {}},
        {"grade 3", u"3"_s, {u"2600002:20/0"_s}},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                           {c.bolla, idPL(inBolla)});
        FiltriWizard f;
        f.cliente = u" 100 "_s;
        f.scelta = c.scelta;
        const auto dispo = dispoConPezzeLibere(conn(), f);
        ASSERT_TRUE(dispo) << c.nome;
        QStringList righe;
        for (const DispoWizard &d : *dispo)
            righe << d.numero + u':' + NullInValuta(d.visitati).toDecimalString() + u'/' + d.consegnati.toDecimalString();
        EXPECT_EQ(righe, c.righe) << c.nome;
    }
}

// A work order kept under both spellings is two work orders: each is
// listed for a free piece of its own, with the metres of its own pieces.
TEST_P(PackingListWizardPL, TwinWorkOrdersEachShowTheirOwnMetres)
{
    scheda(u"2600002 "_s, u"C"_s);
    pezza(u"2600002 "_s, 1, {{u"KQ02_MT_LORDI"_s, 7}});
    const int64_t inBolla = lista(kPlAnno, u"20"_s, {{u"KQ04_N_BOLLA"_s, u"120"_s}});
    struct Caso {
        const char *nome;
        DbValue linkGemella; // the list of the twin's one piece
        QStringList righe;   // "number as stored": inspected / delivered
        QStringList mostrati; // the numbers the rows show, told apart
    } casi[] = {
        {"the twin's piece free",
         0,
         {u"'2600001':30/0"_s, u"'2600002':20/0"_s, u"'2600002 ':7/0"_s},
         {u"2600001"_s, u"2600002"_s, u"\"2600002 \""_s}},
        {"the twin's piece delivered",
         idPL(inBolla),
         {u"'2600001':30/0"_s, u"'2600002':20/0"_s},
         {u"2600001"_s, u"2600002"_s}},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600002 '"_s,
            {c.linkGemella}));
        FiltriWizard f;
        f.cliente = u"100"_s;
        QStringList righe;
        const QList<DispoWizard> dispo = dispoConPezzeLibere(conn(), f).value_or(QList<DispoWizard>{});
        for (const DispoWizard &d : dispo)
            righe << u"'"_s + d.numeroSalvato + u"':"_s + NullInValuta(d.visitati).toDecimalString() + u'/'
                         + d.consegnati.toDecimalString();
        EXPECT_EQ(righe, c.righe) << c.nome;
        QStringList mostrati;
        for (const QStringList &r : pl::righeDispoPL(dispo, u"100"_s, u"Cliente"_s))
            mostrati << r.value(0);
        EXPECT_EQ(mostrati, c.mostrati) << c.nome;
    }
}

// The second step takes the ticked work orders as their rows store them:
// of a work order kept under both spellings, each ticked row brings its
// own pieces only. A number named without the blank its one work order is
// stored with still brings that work order's pieces.
TEST_P(PackingListWizardPL, TwinWorkOrdersEachOfferTheirOwnPieces)
{
    scheda(u"2600002 "_s, u"C"_s);
    pezza(u"2600002 "_s, 1, {{u"KQ02_MT_LORDI"_s, 7}});
    scheda(u"2600009 "_s, u"C"_s);
    pezza(u"2600009 "_s, 4);
    struct Caso {
        QStringList spuntate;
        QStringList pezze; // "work order as stored/piece"
    } casi[] = {
        {{u"2600002"_s}, {u"'2600002'/1"_s, u"'2600002'/2"_s}},
        {{u"2600002 "_s}, {u"'2600002 '/1"_s}},
        {{u"2600002"_s, u"2600002 "_s}, {u"'2600002'/1"_s, u"'2600002'/2"_s, u"'2600002 '/1"_s}},
        {{u"2600009"_s}, {u"'2600009 '/4"_s}},
    };
    for (const Caso &c : casi) {
        FiltriWizard f;
        f.cliente = u"100"_s;
        QStringList pezze;
        for (const PezzaWizard &p : pezzeLibere(conn(), c.spuntate, f, false).value_or(QList<PezzaWizard>{}))
            pezze << u"'"_s + p.dispoSalvata + u"'/"_s + p.idPezza;
        EXPECT_EQ(pezze, c.pezze) << c.spuntate.join(u'|').toStdString();
    }
}

// A row that cannot be read part way is a failed read, never a shorter
// offer: the work orders or pieces after it would look taken already.
TEST_P(PackingListWizardPL, AReadCutShortOffersNothing)
{
    FiltriWizard f;
    f.cliente = u"100"_s;
    struct Caso {
        const char *nome;
        const char *guasta; // which of the pieces cannot be read
        std::function<bool()> letto;
    } casi[] = {
        {"the metres of the second work order", "KQ02_COD_NUMERO_KQ01 = '2600002'",
         [&] { return dispoConPezzeLibere(conn(), f).has_value(); }},
        {"a piece of the second work order", "KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = 2",
         [&] { return pezzeLibere(conn(), {u"2600001"_s, u"2600002"_s}, f, false).has_value(); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.letto());
        RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.guasta));
        EXPECT_FALSE(c.letto());
    }
}

// A work order or a piece the database cannot compute is met, on SQLite,
// only at the step that reaches it, where the walk ends as after the last
// row: the wizard's lists then fail, never offer the rows before it as all
// the customer has.
TEST_P(PackingListWizardPL, AListReadPartWayIsAFailedRead)
{
    FiltriWizard f;
    f.cliente = u"100"_s;
    struct Caso {
        const char *nome;
        QString tabella, colonna, condizione;
        std::function<bool()> letta;
    } casi[] = {
        {"work orders", u"KQ01_SCHEDE"_s, u"KQ01_ARTICOLO"_s, u"KQ01_COD_NUMERO_KQ02 = '2600002'"_s,
         [&] {
             QString errore;
             const bool letta = dispoConPezzeLibere(conn(), f, &errore).has_value();
             EXPECT_EQ(errore.isEmpty(), letta);
             return letta;
         }},
        {"pieces", u"KQ02_PEZZE"_s, u"KQ02_COMMENTO"_s, u"KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = 2"_s,
         [&] { return pezzeLibere(conn(), {u"2600001"_s, u"2600002"_s}, f, false).has_value(); }},
    };
    for (const Caso &c : casi) {
        const RigaGuasta guasta(conn(), c.tabella, c.colonna, c.condizione, true);
        EXPECT_FALSE(c.letta()) << c.nome;
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListWizardPL);

} // namespace
} // namespace tz::test
