#include "pieces/strumenticasse.h"
#include "strumenti_fixture.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiCasseTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}, {u"KQ02_NUMPEZCLI"_s, u"C1"_s},
                                      {u"KQ02_CASSA"_s, u"OLD"_s}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)},
                                      {u"KQ02_NUMPEZCLI"_s, u"1234567890123456789012345"_s}});
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(8)}, {u"KQ02_CASSA"_s, u"ALTRA"_s}});
    }
};

TEST_P(StrumentiCasseTest, CratesAreGivenToSelectedRowsAndWrittenTogether)
{
    AssegnazioneCasse c(conn());
    EXPECT_FALSE(c.caricaL(u"99"_s));
    ASSERT_TRUE(c.caricaL(u" 7 "_s));
    EXPECT_EQ(c.righe(), (QStringList{u"24000001    1      C1                            "_s,
                                      u"24000001    2      1234567890123456789012345     "_s}));
    EXPECT_TRUE(c.assegna(u"X"_s)); // nothing selected
    EXPECT_EQ(c.righe()[0].size(), 49);
    c.seleziona(0, true);
    c.seleziona(1, true);
    ASSERT_TRUE(c.assegna(u"A"_s));
    c.seleziona(1, true);
    ASSERT_TRUE(c.assegna(u" B2 "_s));
    EXPECT_EQ(c.righe(), (QStringList{u"24000001    1      C1                   A"_s,
                                      u"24000001    2      123456789012345678901 B2 "_s}));
    c.seleziona(0, true);
    EXPECT_FALSE(c.assegna(QString(21, u'Z')));
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Cassa\" può contenere al massimo 20 caratteri."_s);

    // A piece taken off the list meanwhile is skipped.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 9 WHERE KQ02_NUM_PEZZA = 101"_s);
    QStringList saltate;
    EXPECT_EQ(c.conferma(&saltate), 1);
    EXPECT_EQ(saltate, QStringList{u"24000001/1"_s});
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"OLD"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), u"B2"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_CASSA"_s), u"ALTRA"_s);
}

TEST_P(StrumentiCasseTest, ConfirmingWithoutAssignmentsClearsTheCratesOrFailsWhole)
{
    guastoAggiornamento(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"102"_s);
    AssegnazioneCasse c(conn());
    ASSERT_TRUE(c.caricaL(u"7"_s));
    EXPECT_EQ(c.conferma(), -1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Assegnazione delle casse non riuscita sulla pezza 24000001/2"_s));
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"OLD"_s);
    if (engine() == Engine::PostgreSQL) {
        sql(u"DROP TRIGGER tz_guasto ON KQ02_PEZZE"_s);
        sql(u"DROP FUNCTION tz_guasto()"_s);
    } else {
        sql(u"DROP TRIGGER tz_guasto"_s);
    }
    EXPECT_EQ(c.conferma(), 2);
    EXPECT_EQ(colonnaPezza(101, u"KQ02_CASSA"_s), DbValue(u""_s)); // no crate given: the empty text, not Null
    EXPECT_EQ(testoPezza(103, u"KQ02_CASSA"_s), u"ALTRA"_s);
}

// An importer may leave a blank after the work order's code, on its pieces
// too: the piece still takes its crate, not skipped as gone from the list.
// A code kept under both spellings is two work orders: of their two pieces
// of one progressive on the list, only the row given the crate takes it.
TEST_P(StrumentiCasseTest, APieceOfAWorkOrderStoredWithABlankTakesItsCrate)
{
    const struct {
        const char *nome;
        QList<std::pair<QString, int>> pezze; // work order, piece number; progressive 1, on list 9
        int riga;                             // the row given "K1"
        QStringList righe;                    // the rows once loaded
        QStringList casse;                    // each piece's crate afterwards, in the order of `pezze`
    } casi[] = {
        {"blank on the piece", {{u"2400009 "_s, 901}}, 0, {u"2400009     1      "_s + QString(30, u' ')}, {u"K1"_s}},
        {"both spellings kept",
         {{u"2400009 "_s, 901}, {u"2400009"_s, 902}},
         1,
         {u"2400009     1      "_s + QString(30, u' '), u"2400009     1      "_s + QString(30, u' ')},
         {u"K1"_s, u""_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = 9"_s);
        for (const auto &[dispo, numero] : c.pezze)
            pezza(dispo, 1, numero, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(9)}, {u"KQ02_CASSA"_s, u"OLD"_s}});
        AssegnazioneCasse a(conn());
        ASSERT_TRUE(a.caricaL(u"9"_s));
        EXPECT_EQ(a.righe(), c.righe);
        a.seleziona(c.riga, true);
        ASSERT_TRUE(a.assegna(u"K1"_s));
        QStringList saltate;
        EXPECT_EQ(a.conferma(&saltate), c.pezze.size());
        EXPECT_EQ(saltate, QStringList());
        QStringList casse;
        for (const auto &[dispo, numero] : c.pezze)
            casse << testoPezza(numero, u"KQ02_CASSA"_s);
        EXPECT_EQ(casse, c.casse);
    }
}

// The list's id is a number above 0: a text that is none names no list,
// never the pieces on no list (id 0), whose crates a confirmation would clear.
TEST_P(StrumentiCasseTest, AnIdThatIsNoListLoadsNothingAndWritesNothing)
{
    pezza(u"2400005"_s, 1, 501, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}, {u"KQ02_CASSA"_s, u"SCAFFALE"_s}});
    for (const char *id : {"", " ", "0", "abc", "7x", "-7", "7,5"}) {
        AssegnazioneCasse c(conn());
        EXPECT_FALSE(c.caricaL(QString::fromLatin1(id))) << id;
        EXPECT_EQ(c.righe(), QStringList()) << id;
        EXPECT_EQ(c.conferma(), 0) << id;
        EXPECT_EQ(testoPezza(501, u"KQ02_CASSA"_s), u"SCAFFALE"_s) << id;
    }
}

// Another workstation renumbers two pieces of the list while the crates are
// being given: each row's crate is the one chosen for the piece the row
// showed, so a row whose place another piece has taken is skipped, never
// written onto that piece.
TEST_P(StrumentiCasseTest, ARowWhosePieceWasRenumberedIsSkipped)
{
    AssegnazioneCasse c(conn());
    ASSERT_TRUE(c.caricaL(u"7"_s));
    c.seleziona(0, true);
    ASSERT_TRUE(c.assegna(u"A"_s));
    c.seleziona(1, true);
    ASSERT_TRUE(c.assegna(u"B"_s));
    sql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 9 WHERE KQ02_NUM_PEZZA = 101"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 1 WHERE KQ02_NUM_PEZZA = 102"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 2 WHERE KQ02_NUM_PEZZA = 101"_s);
    QStringList saltate;
    EXPECT_EQ(c.conferma(&saltate), 0);
    EXPECT_EQ(saltate, (QStringList{u"24000001/1"_s, u"24000001/2"_s}));
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"OLD"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), u""_s);
}

// A piece still on the list that another workstation stored between the
// load and the confirmation refuses the whole confirmation, naming it and
// the crate it has now; the crates typed stay on the rows, and confirming
// again writes them over the piece as it is stored now.
TEST_P(StrumentiCasseTest, APieceStoredElsewhereSinceTheLoadRefusesTheConfirmation)
{
    const struct {
        const char *nome;
        QString intanto;
        QString cassaOra; // the crate the refusal names
    } casi[] = {
        {"crate given elsewhere", u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'ALTRO' WHERE KQ02_NUM_PEZZA = 102"_s,
         u"ALTRO"_s},
        {"saved on a station", u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'ST' WHERE KQ02_NUM_PEZZA = 102"_s, u""_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = NULL WHERE KQ02_NUM_PEZZA = 102"_s);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'OLD' WHERE KQ02_NUM_PEZZA = 101"_s);
        AssegnazioneCasse a(conn());
        ASSERT_TRUE(a.caricaL(u"7"_s));
        a.seleziona(0, true);
        a.seleziona(1, true);
        ASSERT_TRUE(a.assegna(u"K7"_s));
        const QStringList righe = a.righe();
        sql(c.intanto);
        EXPECT_EQ(a.conferma(), -1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 2 della dispo 24000001 è stata salvata da un'altra "
                                                    "postazione"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"La pezza ha ora la cassa \""_s + c.cassaOra + u"\""_s))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
        EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"OLD"_s);
        EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), c.cassaOra);
        EXPECT_EQ(a.righe(), righe);
        // Told, the operator confirms again: the crates typed are written.
        EXPECT_EQ(a.conferma(), 2);
        EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"K7"_s);
        EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), u"K7"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiCasseTest);

} // namespace
} // namespace tz
