/*
 * Checks that a row of KQ11_NORME loaded through caricaNorma() lands in the right members of the
 * Norma record. The column list from colonneNorma() drives both sides: one helper derives a value
 * from each column's number, type and width, the row is written with it, and a table of column and
 * member pairs reads the record back for comparison with the same helper. A second helper gives
 * the reading expected from a Null. The remaining cases cover how a code is matched and which
 * stored values count as a ticked flag; the latter needs no database.
 */
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "quality/normacolonne.h"
#include "quality/norma.h"
#include "quality/normevalori.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <functional>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The tests insert into KQ11_NORME without creating it, so the set-up has to register the quality
// area before a test body runs.
class NormaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
};

// A value of its own for every column, so that two columns read into each
// other's members show up: texts of two letters and the column number cut
// to the width, amounts of the number plus a half, flags by parity.
DbValue valoreDi(const ColonnaNorma &c)
{
    switch (c.tipo) {
    // Raw amounts count ten-thousandths: column 3 gives 35000, that is 3.5. The half also shows up
    // a reading that drops the decimals.
    case TipoColonnaNorma::Valuta: return Amount::fromRaw(int64_t(c.numero) * 10000 + 5000);
    case TipoColonnaNorma::Flag: return c.numero % 2 == 0;
    case TipoColonnaNorma::Testo: {
        const QChar a(u'A' + c.numero / 26), b(u'A' + c.numero % 26);
        // Column 29 has a = 'B' (29 / 26 = 1) and b = 'D' (29 % 26 = 3): "BD29", cut to "BD" at
        // width 2. At width 1 the second letter is taken, because the first stays the same for 26
        // columns running.
        return c.larghezza == 1 ? QString(b) : (QString(a) + b + QString::number(c.numero)).left(c.larghezza);
    }
    }
    return {};
}

// The reading expected from a Null column: a zero, false or empty text of the column's own type,
// not a Null value.
DbValue vuotoDi(const ColonnaNorma &c)
{
    switch (c.tipo) {
    case TipoColonnaNorma::Valuta: return Amount();
    case TipoColonnaNorma::Flag: return false;
    case TipoColonnaNorma::Testo: return u""_s;
    }
    return {};
}

using LetturaNorma = std::function<DbValue(const Norma &)>;
// The empty literals around col join with it into one UTF-16 string literal that takes the _s
// suffix. Wrapping the member in DbValue lets texts, amounts and flags share one function type.
#define M(col, member) {u"" col ""_s, [](const Norma &n) { return DbValue(n.member); }}

// Every member of the record and the column it reads.
const QList<std::pair<QString, LetturaNorma>> &membriNorma()
{
    // Built once, on the first call. The tests dereference what colonnaNorma() finds for each
    // name, so a name here must be a real column. A new column needs its pair here too, or the
    // count closing the full row test no longer matches.
    static const QList<std::pair<QString, LetturaNorma>> m = {
        M("KQ11_Codice_KQ12", Codice_KQ12), M("KQ11_Descrizione", Descrizione),
        M("KQ11_BonP", BonP), M("KQ11_BonPp", BonPp), M("KQ11_BonM", BonM), M("KQ11_BonMp", BonMp),
        M("KQ11_BonG", BonG), M("KQ11_BonGp", BonGp), M("KQ11_BonS", BonS), M("KQ11_BonSp", BonSp),
        M("KQ11_Perc2", Perc2), M("KQ11_Perc3", Perc3), M("KQ11_Freq2", Freq2), M("KQ11_Freq3", Freq3),
        M("KQ11_carte1", carte1), M("KQ11_GruppoDif", GruppoDif), M("KQ11_st1", st1), M("KQ11_st2", st2),
        M("KQ11_critscelta", critscelta), M("KQ11_critbon", critbon), M("KQ11_st3", st3), M("KQ11_st4", st4),
        M("KQ11_st5", st5), M("KQ11_carte2", carte2), M("KQ11_carte3", carte3), M("KQ11_flag1", flag1),
        M("KQ11_flag2", flag2), M("KQ11_flag3", flag3), M("KQ11_carte4", carte4), M("KQ11_NoBonLin", NoBonLin),
        M("KQ11_Dife2", Dife2), M("KQ11_PercBonAlt", PercBonAlt), M("KQ11_Dife3", Dife3),
        M("KQ11_BonxPnt", BonxPnt), M("KQ11_Num1", Num1), M("KQ11_Num2", Num2), M("KQ11_Num3", Num3),
        M("KQ11_Num4", Num4), M("KQ11_Num5", Num5), M("KQ11_carte5", carte5), M("KQ11_GruppoLav", GruppoLav),
        M("KQ11_CFLAG1", CFLAG1), M("KQ11_CFLAG2", CFLAG2), M("KQ11_CFLAG3", CFLAG3), M("KQ11_CFLAG4", CFLAG4),
        M("KQ11_CFLAG5", CFLAG5), M("KQ11_CFLAG6", CFLAG6), M("KQ11_CFLAG7", CFLAG7), M("KQ11_CFLAG8", CFLAG8),
        M("KQ11_CFLAG9", CFLAG9), M("KQ11_CFLAG10", CFLAG10), M("KQ11_CFLAG11", CFLAG11),
        M("KQ11_CFLAG12", CFLAG12), M("KQ11_CFLAG13", CFLAG13), M("KQ11_CFLAG14", CFLAG14),
        M("KQ11_CFLAG15", CFLAG15), M("KQ11_LING1", LING1), M("KQ11_LING2", LING2), M("KQ11_LING3", LING3),
        M("KQ11_SCABC", SCABC), M("KQ11_NOTEZERIRAD", NOTEZERIRAD), M("KQ11_BonGen", BonGen),
        M("KQ11_CBAGNO1", CBAGNO1), M("KQ11_PTMT", PTMT), M("KQ11_PROGORIG", PROGORIG), M("KQ11_SCZERO", SCZERO),
        M("KQ11_COMMSC1", COMMSC1), M("KQ11_COMMSC2", COMMSC2), M("KQ11_COMMSC3", COMMSC3),
        M("KQ11_flag16", flag16), M("KQ11_flag17", flag17), M("KQ11_flag18", flag18), M("KQ11_ArrD", ArrD),
        M("KQ11_PSP", PSP), M("KQ11_PSP2", PSP2), M("KQ11_VJTIPO", VJTIPO),
        M("KQ11_GestComponenti", GestComponenti), M("KQ11_conta", conta), M("KQ11_FCONTA", FCONTA),
        M("KQ11_conta2", conta2), M("KQ11_conta3", conta3), M("KQ11_CONTEST", CONTEST), M("KQ11_boncon", boncon),
        M("KQ11_maggiora", maggiora), M("KQ11_NoBon", NoBon), M("KQ11_SC5", SC5),
    };
    return m;
}
#undef M

TEST_P(NormaTest, AFullRowReadsEveryColumnIntoItsMember)
{
    QStringList nomi, segni;
    Params valori;
    // One loop fills the three lists, so the nth name, placeholder and value belong to the same
    // column.
    for (const ColonnaNorma &c : colonneNorma()) {
        nomi << c.nome;
        segni << u"?"_s;
        valori << valoreDi(c);
    }
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (%1) VALUES (%2)"_s.arg(nomi.join(u','), segni.join(u',')),
                          valori));

    // The row is looked up by the value generated for its own code, which requires the code column
    // to be the first entry of colonneNorma().
    const std::optional<Norma> n = caricaNorma(valoreDi(colonneNorma()[0]).text());
    ASSERT_TRUE(n);
    for (const auto &[colonna, leggi] : membriNorma())
        EXPECT_EQ(leggi(*n), valoreDi(*colonnaNorma(colonna))) << colonna.toStdString();
    // Every column but the twelve reserved flags has its member.
    EXPECT_EQ(membriNorma().size(), colonneNorma().size() - 12);
}

TEST_P(NormaTest, NullsReadAsEmptyZeroAndFalse)
{
    // Only the code is given, so the loop below skips that column and expects the empty reading
    // from the others.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N1')"_s));
    const std::optional<Norma> n = caricaNorma(u"N1"_s);
    ASSERT_TRUE(n);
    for (const auto &[colonna, leggi] : membriNorma()) {
        if (colonna == u"KQ11_Codice_KQ12")
            continue;
        EXPECT_EQ(leggi(*n), vuotoDi(*colonnaNorma(colonna))) << colonna.toStdString();
    }
    // The numbered members run from 1 to 5; an index just below or above gives an empty text.
    EXPECT_EQ(n->carte(0), u""_s);
    EXPECT_EQ(n->st(6), u""_s);
}

TEST_P(NormaTest, FoundByItsTrimmedCodeInAnyCaseOrNotAtAll)
{
    // Stored in lower case and asked for in upper case with blanks around it, so one lookup covers
    // both the trimming and the case.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_BonxPnt) "
                          "VALUES ('ab1', 'Prova', 2.5)"_s));
    const std::optional<Norma> n = caricaNorma(u" AB1 "_s);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Descrizione, u"Prova"_s);
    EXPECT_EQ(n->BonxPnt, *Amount::fromDecimalString(u"2.5"));
    EXPECT_FALSE(caricaNorma(u"AB2"_s));
    // A code of blanks alone finds nothing.
    EXPECT_FALSE(caricaNorma(u"   "_s));
    // Stored with the blank an importer leaves after the code: the same norm.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('A3 ', 'Terza')"_s));
    // Asserted first because the next line dereferences a second lookup without testing it.
    ASSERT_TRUE(caricaNorma(u"a3"_s));
    EXPECT_EQ(caricaNorma(u"a3"_s)->Descrizione, u"Terza"_s);
    // A database that cannot be read gives no norm, not an empty one.
    EXPECT_FALSE(caricaNorma(u"AB1"_s, u"Driver=QSQLITE;Database=/nonexistent/folder/x.db"_s));
}

TEST(NormaFlag, TickedWhenTrueOrNotZero)
{
    // Numbers count as ticked when not zero, whatever their sign, and Null as unticked. Texts are
    // read by meaning: "Vero", "True" and "-1" tick, while "Falso", "0" and the empty text do not.
    const std::pair<DbValue, bool> casi[] = {
        {DbValue(), false}, {DbValue(true), true}, {DbValue(false), false},
        {DbValue(-1), true}, {DbValue(1), true}, {DbValue(0), false},
        {DbValue(Amount(-1)), true}, {DbValue(Amount()), false}, {DbValue(0.0), false},
        {DbValue(u"Vero"_s), true}, {DbValue(u"True"_s), true}, {DbValue(u"-1"_s), true},
        {DbValue(u"Falso"_s), false}, {DbValue(u"0"_s), false}, {DbValue(u""_s), false},
    };
    for (const auto &[v, atteso] : casi)
        EXPECT_EQ(flagSpuntato(v), atteso) << v.debugString().toStdString();
}

// GoogleTest runs the TEST_P cases only for the parameters instantiated here; NormaFlag is a plain
// TEST and runs without them.
TZ_INSTANTIATE_DB_TEST(NormaTest);

} // namespace
} // namespace tz
