/*
 * Runs the returns grid against a test database: returns are stored as pieces with packing lists,
 * then listed, deleted and looked up again. The tests load a GrigliaResi with carica() and call
 * elimina() with a row index, after queuing on prompt the answer to its confirmation. Results are
 * read from both the grid and the tables, so a deletion has to show in both. Besides the plain
 * case they cover refusals, writes by another workstation between listing and deleting, and
 * work-order codes that differ in a trailing blank.
 */
#include "pieces/strumentiresi.h"
#include "strumenti_fixture.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiResiTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"24000001"_s);
        // Progressive 1 is an ordinary piece: it must stay out of the listed returns and keep its
        // 90 metres through the deletions.
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(90)}});
        reso(8000, 102, Amount(40), u"0"_s);
        reso(8001, 103, Amount(25), u"77"_s); // already on a delivery note
        pezza(u"24000001"_s, 8002, 104, {{u"KQ02_MT_LORDI"_s, Amount(5)}}); // its list is missing
    }
    // The packing list is stored before the piece, which needs the list's generated id in
    // KQ02_NUM_PACKL_KQ04. With prog 8000 the list is numbered RNL24000001-8000. A bolla of "0"
    // gives a return that can be deleted, "77" one that is refused.
    void reso(int prog, int numero, Amount metri, const QString &bolla)
    {
        const RecordResult pl = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                    .insert(conn(), {{u"KQ04_NUMERO"_s, u"RNL24000001-"_s + QString::number(prog)},
                                                     {u"KQ04_N_BOLLA"_s, bolla}});
        // Checked before *pl.id is read. A fatal assertion returns from this helper, not from the
        // caller, but the test is marked failed.
        ASSERT_TRUE(pl.ok) << pl.error.toStdString();
        pezza(u"24000001"_s, prog, numero, {{u"KQ02_MT_LORDI"_s, metri}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(*pl.id))}});
    }
    // Flattens the grid to texts such as 8000/40, so that one comparison covers the rows, their
    // order and the metres shown.
    QStringList progressivi(const GrigliaResi &g)
    {
        QStringList p;
        for (const GrigliaResi::Reso &r : g.resi())
            p << NullInTesto(r.pezza) + u'/' + NullInTesto(r.metri);
        return p;
    }
    int liste()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s));
        // -1 cannot be mistaken for a count when no row comes back.
        return q.next() ? NullInLong(q.value(0)) : -1;
    }
};

TEST_P(StrumentiResiTest, ListsTheReturnsAndDeletesTheChosenOne)
{
    // The blanks around the code must not keep the grid from finding the order's pieces.
    GrigliaResi g(conn(), u" 24000001 "_s);
    EXPECT_EQ(GrigliaResi::didascaliaPredefinita(), u"Gestione resi non lavorati"_s);
    ASSERT_TRUE(g.carica());
    EXPECT_EQ(progressivi(g), (QStringList{u"8000/40"_s, u"8001/25"_s, u"8002/5"_s}));

    prompt.answer(Answer::No);
    EXPECT_FALSE(g.elimina(0));
    EXPECT_EQ(prompt.shown.last().title, u"Attenzione!!!"_s);
    EXPECT_EQ(g.resi().size(), 3);
    // Two lists for three returns, because 8002 was stored without one.
    EXPECT_EQ(liste(), 2);

    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.elimina(0));
    EXPECT_EQ(progressivi(g), (QStringList{u"8001/25"_s, u"8002/5"_s}));
    // The packing list goes together with its piece.
    EXPECT_EQ(liste(), 1);

    // On a delivery note: kept, and said so.
    prompt.answer(Answer::Yes);
    // Index 0 now means 8001, since the deletion of 8000 moved the rows up.
    EXPECT_FALSE(g.elimina(0));
    EXPECT_EQ(prompt.lastMessage(), u"Il reso 8001 è già su una bolla: non eliminato"_s);
    EXPECT_EQ(g.resi().size(), 2);

    // Without its packing list the piece goes all the same.
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.elimina(1));
    EXPECT_EQ(progressivi(g), QStringList{u"8001/25"_s});
    EXPECT_EQ(testoPezza(101, u"KQ02_MT_LORDI"_s), u"90"_s);

    // Deleted meanwhile by another workplace.
    sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8001"_s);
    prompt.answer(Answer::Yes);
    EXPECT_FALSE(g.elimina(0));
    EXPECT_EQ(prompt.lastMessage(), u"Il reso 8001 non esiste più"_s);
    // The refusal also refreshes the grid, so the vanished row is not offered again.
    EXPECT_TRUE(g.resi().isEmpty());

    // An empty grid asks nothing.
    const qsizetype mostrati = prompt.shown.size();
    EXPECT_FALSE(g.elimina(0));
    EXPECT_EQ(prompt.shown.size(), mostrati);
}

// Another workplace's write to a return since the grid listed it: the
// return deleted is only ever the one shown, as it was shown.
TEST_P(StrumentiResiTest, AReturnChangedOrReplacedSinceListedIsNotDeleted)
{
    // The third case keeps progressive 8000 but changes the piece number from 102 to 109. That
    // counts as a different return, so the message says the listed one no longer exists although a
    // row with 8000 is there.
    const struct {
        const char *nome;
        const char16_t *altraPostazione;
        QString messaggio;
        QStringList dopo; // the grid reloaded
    } casi[] = {
        {"metres changed", u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 44 WHERE KQ02_COD_PROG = 8000",
         u"Il reso 8000 è stato modificato da un'altra postazione dopo essere stato elencato: non eliminato. "
         "L'elenco mostra ora i dati registrati.\nL'altra postazione ha cambiato:\nMETRI: qui \"40\", "
         "registrato \"44\""_s,
         {u"8000/44"_s, u"8001/25"_s, u"8002/5"_s}},
        {"saved, its metres as they were", u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'X' WHERE KQ02_COD_PROG = 8000",
         u"Il reso 8000 è stato modificato da un'altra postazione dopo essere stato elencato: non eliminato. "
         "L'elenco mostra ora i dati registrati.\nL'altra postazione ha cambiato dati del reso che questo elenco "
         "non mostra."_s,
         {u"8000/40"_s, u"8001/25"_s, u"8002/5"_s}},
        {"deleted and recorded anew",
         u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 109, KQ02_MT_LORDI = 12 WHERE KQ02_COD_PROG = 8000",
         u"Il reso 8000 non esiste più"_s, {u"8000/12"_s, u"8001/25"_s, u"8002/5"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 102, KQ02_MT_LORDI = 40 WHERE KQ02_COD_PROG = 8000"_s);
        GrigliaResi g(conn(), u"24000001"_s);
        ASSERT_TRUE(g.carica());
        // The write must follow carica(), because elimina() is to notice the difference from what
        // was listed.
        sql(QString::fromUtf16(c.altraPostazione));
        prompt.answer(Answer::Yes);
        EXPECT_FALSE(g.elimina(0));
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(progressivi(g), c.dopo);
        EXPECT_EQ(liste(), 2);
        // Seen as it is now, it is deleted.
        prompt.answer(Answer::Yes);
        // No second carica() is needed: the refusal reloaded the rows, so index 0 now carries the
        // stored values.
        EXPECT_TRUE(g.elimina(0));
        EXPECT_EQ(progressivi(g), (QStringList{u"8001/25"_s, u"8002/5"_s}));
        EXPECT_EQ(liste(), 1);
        // The deletion removed piece and list, so both are stored again for the next case.
        reso(8000, 102, Amount(40), u"0"_s);
    }
}

// A number kept under both spellings is two work orders, each with its
// returns and their lists (one name for both lists): the grid of one lists
// and deletes that one's only.
TEST_P(StrumentiResiTest, EachSpellingOfAnOrderListsAndDeletesItsOwnReturns)
{
    const struct {
        const char16_t *aperta, *altra;
    } casi[] = {{u"2400002", u"2400002 "}, {u"2400002 ", u"2400002"}};
    for (const auto &c : casi) {
        const QString aperta = QString::fromUtf16(c.aperta), altra = QString::fromUtf16(c.altra);
        SCOPED_TRACE(("\"" + aperta + "\"").toStdString());
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('2400002', '2400002 ')"_s);
        sql(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = 'RNL2400002-8000'"_s);
        sql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('2400002', '2400002 ')"_s);
        int numero = 200;
        // The id of each spelling's packing list. Both lists share one number, so the id is what
        // tells them apart.
        QHash<QString, int64_t> liste;
        for (const QString &d : {aperta, altra}) {
            scheda(d);
            const RecordResult pl =
                RecordWriter(u"KQ04_PACKINGLIST"_s)
                    .insert(conn(), {{u"KQ04_NUMERO"_s, u"RNL2400002-8000"_s}, {u"KQ04_N_BOLLA"_s, u"0"_s}});
            ASSERT_TRUE(pl.ok) << pl.error.toStdString();
            liste.insert(d, *pl.id);
            // 11 metres mark the order being opened and 22 the other. Both pieces have progressive
            // 8000, with piece numbers 201 and 202.
            pezza(d, 8000, ++numero,
                  {{u"KQ02_MT_LORDI"_s, Amount(d == aperta ? 11 : 22)},
                   {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(*pl.id))}});
        }
        GrigliaResi g(conn(), aperta);
        ASSERT_TRUE(g.carica());
        EXPECT_EQ(progressivi(g), QStringList{u"8000/11"_s});
        prompt.answer(Answer::Yes);
        EXPECT_TRUE(g.elimina(0));
        EXPECT_TRUE(g.resi().isEmpty());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000 "
                           "AND KQ02_COD_NUMERO_KQ01 IN ('2400002', '2400002 ')"_s));
        QStringList restano;
        // The code is read as stored and put in quotes, so a trailing blank shows in the
        // comparison.
        while (q.next())
            restano << u'"' + testoComeSalvato(q.value(0)) + u"\" "_s + NullInTesto(q.value(1));
        EXPECT_EQ(restano, QStringList{u'"' + altra + u"\" 22"_s});
        ASSERT_TRUE(
            q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = 'RNL2400002-8000'"_s));
        ASSERT_TRUE(q.next());
        // The one list left must be the other order's, which its shared number alone would not
        // prove.
        EXPECT_EQ(NullInLong(q.value(0)), liste.value(altra));
        EXPECT_FALSE(q.next());
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiResiTest);

} // namespace
} // namespace tz
