#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/registradifetti.h"
#include "station/campitarno.h"
#include "station/pezzamostrata.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

Amount cdMetri(const char *t)
{
    return regional::readTypedAmount(QString::fromLatin1(t)).value();
}

class DifettiCaricaTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationDifetti);
    }
    void difetto(const char *codice, const char *dim, const DbValue &da, const DbValue &a, const DbValue &retro = {},
                 const RecordValues &altri = {}, int prog = 1)
    {
        RecordValues v = {{u"KQ03_STATO"_s, u"A"_s},
                          {u"KQ03_COD_NUMERO_KQ02"_s, u"2400001"_s},
                          {u"KQ03_COD_PROG"_s, Amount(prog)},
                          {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                          {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(dim)},
                          {u"KQ03_DA_METRI"_s, da},
                          {u"KQ03_A_METRI"_s, a},
                          {u"KQ03_RETRO"_s, retro}};
        v += altri;
        scrivi(u"KQ03_DIFETTI"_s, v);
    }
    QList<std::pair<Amount, Amount>> posizioni()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI ORDER BY KQ03_ID"_s));
        QList<std::pair<Amount, Amount>> p;
        while (q.next())
            p.append({NullInValuta(q.value(0)), NullInValuta(q.value(1))});
        return p;
    }
    ListaDifetti lista;
};

TEST_P(DifettiCaricaTest, FourLoadersOneProcedure)
{
    difetto("AB1", "P", cdMetri("20"), cdMetri("20"), u"R"_s,
            {{u"KQ03_DIFORDA"_s, Amount(0)}, {u"KQ03_DIFORA"_s, Amount(150)}, {u"KQ03_BONIFICO"_s, cdMetri("1.25")},
             {u"KQ03_JPG"_s, u"f.jpg"_s}});
    difetto("AB1", "P", cdMetri("12.5"), cdMetri("14"), {}, {{u"KQ03_JPG"_s, u"-"_s}});
    difetto("ALT", "X", cdMetri("30"), cdMetri("148"));
    difetto("STF", "X", cdMetri("5"), cdMetri("2"), {}, {{u"KQ03_DIFORA"_s, Amount(3)}});
    difetto("AB1", "M", cdMetri("50"), DbValue(), u" "_s);
    difetto("ZZ9", "P", cdMetri("1"), cdMetri("1"), {}, {}, 2); // another piece

    ASSERT_TRUE(CaricaDife(lista, u"2400001"_s, Amount(1), conn()));
    ASSERT_EQ(lista.conta(), 5);
    // In start-metre order.
    EXPECT_EQ(lista.riga(0), u"STF    "_s + u"         5"_s + u"         2"_s + QString(19, u' ') + u"3"_s);
    EXPECT_EQ(lista.riga(1), u"AB1P   "_s + u"      12,5"_s + u"        14"_s + QString(20, u' ') + QString(7, u' '));
    EXPECT_EQ(lista.riga(2), u"RAB1P  "_s + u"        20"_s + u"        20"_s + u"         0"_s + u"       150"_s
                                 + u"   1,25"_s);
    EXPECT_EQ(lista.riga(3), u"ALT    "_s + u"        30"_s + u"       148"_s);
    // A Null to-metres column is blank and reads back as 0; a blank KQ03_RETRO is no mark.
    EXPECT_EQ(lista.riga(4).left(27), u"AB1M   "_s + u"        50"_s + QString(10, u' '));
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(4)).a(), Amount());
    EXPECT_EQ(lista.immagini(), (QStringList{QString(), u"-"_s, u"f.jpg"_s, QString(), QString()}));
    EXPECT_EQ(lista.descrizioni().size(), 5);

    ASSERT_TRUE(CaricaDifeNOr(lista, u"2400001"_s, Amount(1), conn()));
    EXPECT_EQ(lista.riga(2).left(7), u"AB1P   "_s);
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    EXPECT_EQ(lista.conta(), 4);
    ASSERT_TRUE(CaricaDifeRetro(lista, u"2400001"_s, Amount(1), conn()));
    ASSERT_EQ(lista.conta(), 1);
    EXPECT_EQ(lista.riga(0).left(7), u"AB1P   "_s);
    EXPECT_EQ(lista.immagini(), QStringList{u"f.jpg"_s});
    // A piece without defects empties the lists.
    ASSERT_TRUE(CaricaDife(lista, u"2400001"_s, Amount(7), conn()));
    EXPECT_TRUE(lista.vuota());
    EXPECT_TRUE(lista.immagini().isEmpty());
}

TEST_P(DifettiCaricaTest, InversionMirrorsAgainstTheLength)
{
    difetto("AB1", "P", cdMetri("10"), cdMetri("12"));
    difetto("AB1", "M", cdMetri("0"), cdMetri("2"));
    difetto("AB1", "G", cdMetri("95"), cdMetri("105"));
    difetto("ALT", "X", cdMetri("30"), cdMetri("148"));
    difetto("ALT", "X", cdMetri("120"), cdMetri("150"));
    // Two defects alike cannot be told apart: left as they are.
    difetto("CD2", "P", cdMetri("40"), cdMetri("40"));
    difetto("CD2", "P", cdMetri("40"), cdMetri("40"));
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    QString errore;
    ASSERT_TRUE(invertiDifetti(lista, u" 2400001 "_s, Amount(1), Amount(100), false, conn(), &errore))
        << errore.toStdString();
    const QList<std::pair<Amount, Amount>> attese = {
        {Amount(88), Amount(90)},  {Amount(98), Amount(100)}, {Amount(0), Amount(5)},  {Amount(70), Amount(148)},
        {Amount(0), Amount(150)},  {Amount(40), Amount(40)},  {Amount(40), Amount(40)},
    };
    EXPECT_EQ(posizioni(), attese);
    EXPECT_EQ(lista.conta(), 7);
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(0)).da(), Amount(0));
    EXPECT_EQ(RigaDifetto::leggi(lista.riga(0)).a(), Amount(5));
    // Twice gives back the first positions of the defects within the piece.
    ASSERT_TRUE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn()));
    const QList<std::pair<Amount, Amount>> p = posizioni();
    EXPECT_EQ(p[0], std::make_pair(Amount(10), Amount(12)));
    EXPECT_EQ(p[1], std::make_pair(Amount(0), Amount(2)));
    EXPECT_EQ(p[3], std::make_pair(Amount(30), Amount(148)));
    // An empty list reads and writes nothing.
    ListaDifetti vuota;
    EXPECT_TRUE(invertiDifetti(vuota, u"2400001"_s, Amount(1), Amount(100), false, conn()));
    EXPECT_TRUE(vuota.vuota());
}

// A component mark turns with the piece as the office turns it and as the
// rows not stored yet turn: its place alone, its number kept. Left where it
// was, the mark would name the other end of the piece than its defects.
TEST_P(DifettiCaricaTest, InversionTurnsAComponentMarksPlaceAlone)
{
    // Component 7 at 25 m as the end of the piece stores it: code "COM", an
    // empty size, its number where a defect keeps its end.
    difetto("COM", "", cdMetri("25"), cdMetri("7"), {}, {{u"KQ03_NOTE"_s, u"07"_s}});
    difetto("AB1", "P", cdMetri("10"), cdMetri("12"));
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    QString errore;
    ASSERT_TRUE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore))
        << errore.toStdString();
    EXPECT_EQ(posizioni(), (QList<std::pair<Amount, Amount>>{{Amount(75), Amount(7)}, {Amount(88), Amount(90)}}));
    ASSERT_EQ(lista.conta(), 2);
    const RigaDifetto marca = RigaDifetto::leggi(lista.riga(0));
    EXPECT_EQ(marca.tipo(), TipoRiga::Componente);
    EXPECT_EQ(marca.da(), Amount(75));
    EXPECT_EQ(marca.numeroComponente(), 7);
    // Twice: back where it was.
    ASSERT_TRUE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore))
        << errore.toStdString();
    EXPECT_EQ(posizioni(), (QList<std::pair<Amount, Amount>>{{Amount(25), Amount(7)}, {Amount(10), Amount(12)}}));
}

// The piece shown stored by another workplace since the station loaded it:
// nothing is turned, and the refusal says what that workplace stored.
TEST_P(DifettiCaricaTest, AnInversionOverAPieceStoredElsewhereSaysWhatChanged)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s},
                            {u"KQ02_COD_PROG"_s, Amount(1)},
                            {u"KQ02_NUM_PEZZA"_s, Amount(11)},
                            {u"KQ02_PESO_NETTO"_s, cdMetri("12.5")}});
    difetto("AB1", "P", cdMetri("10"), cdMetri("12"));
    Query v(conn());
    ASSERT_TRUE(v.exec(u"SELECT "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE"_s) && v.next());
    CampiTarno campi;
    campi.imposta(0, u"2400001"_s);
    campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_PROG"_s, Amount(1)},
                                           {u"KQ02_NUM_PEZZA"_s, Amount(11)},
                                           {u"KQ02_PESO_NETTO"_s, cdMetri("12.5")},
                                           {colonnaVersionePezza(), v.value(0)}});
    campi.imposta(10, u"1"_s);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 13"_s));
    ASSERT_TRUE(CaricaDife(lista, u"2400001"_s, Amount(1), conn()));
    ScritturaPezzaMostrata mostrata(campi);
    QString errore;
    EXPECT_FALSE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore, &mostrata));
    EXPECT_TRUE(errore.startsWith(messaggioPezzaCambiata(u"2400001"_s, Amount(1)))) << qPrintable(errore);
    EXPECT_TRUE(errore.contains(u"Kg: qui \"12,5\", registrato \"13\""_s)) << qPrintable(errore);
    EXPECT_EQ(posizioni(), (QList<std::pair<Amount, Amount>>{{Amount(10), Amount(12)}}));
}

// Turning the defects is a write of the piece: its count moves, and the
// station holding that count has nothing waiting for a save, so the next
// piece start does not end the piece again. A piece an importer stored
// under its work order with the blank after it (field 0 shows the number
// without it) is turned where it stands, as the station loaded it.
TEST_P(DifettiCaricaTest, AnInversionLeavesThePieceAsStored)
{
    for (const QString &codice : {u"2400001"_s, u"2400001 "_s}) {
        SCOPED_TRACE(u"'%1'"_s.arg(codice).toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, codice},
                                {u"KQ02_COD_PROG"_s, Amount(1)},
                                {u"KQ02_NUM_PEZZA"_s, Amount(11)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_STATO"_s, u"A"_s}, {u"KQ03_COD_NUMERO_KQ02"_s, codice},
                                   {u"KQ03_COD_PROG"_s, Amount(1)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB1"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, cdMetri("10")},
                                   {u"KQ03_A_METRI"_s, cdMetri("12")}});
        const QString versione = u"SELECT "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE"_s;
        Query v(conn());
        ASSERT_TRUE(v.exec(versione) && v.next());
        CampiTarno campi;
        campi.imposta(0, u"2400001"_s);
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, codice},
                                               {u"KQ02_COD_PROG"_s, Amount(1)},
                                               {u"KQ02_NUM_PEZZA"_s, Amount(11)},
                                               {colonnaVersionePezza(), v.value(0)}});
        ASSERT_TRUE(CaricaDife(lista, codice, Amount(1), conn()));
        ASSERT_EQ(lista.conta(), 1);
        ScritturaPezzaMostrata mostrata(campi);
        QString errore;
        ASSERT_TRUE(invertiDifetti(lista, dispoPezzaMostrata(campi), Amount(1), Amount(100), false, conn(), &errore,
                                   &mostrata))
            << qPrintable(errore);
        EXPECT_EQ(posizioni(), (QList<std::pair<Amount, Amount>>{{Amount(88), Amount(90)}}));
        // The list shows the rows as now stored.
        ASSERT_EQ(lista.conta(), 1);
        EXPECT_EQ(RigaDifetto::leggi(lista.riga(0)).da(), Amount(88));
        Query dopo(conn());
        ASSERT_TRUE(dopo.exec(versione) && dopo.next());
        EXPECT_EQ(campi.testoColonna(OrigineCampo::Pezza, colonnaVersionePezza()), NullInTesto(dopo.value(0)));
        EXPECT_FALSE(campi.pezzaModificata());
    }
}

TEST_P(DifettiCaricaTest, ALoadThatFailsSaysWhyAndKeepsTheList)
{
    const struct {
        const char *nome;
        std::function<void()> prepara;
        QString motivo; // in the message after what was being done
    } casi[] = {
        {"a stored code the head has no room for",
         [this] { difetto("ABCDEFG", "P", cdMetri("12.5"), cdMetri("12.5")); },
         u"il difetto ABCDEFGP a metri 12,5 non entra nell'elenco dei difetti"_s},
        {"a read that fails",
         [this] { ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ03_DIFETTI"_s)); },
         QString()},
    };
    for (const auto &c : casi) {
        c.prepara();
        ListaDifetti prima;
        prima.aggiungi(*scriviRigaDifetto(u"AB1P"_s, Amount(3), Amount(3)), u"-"_s);
        QString errore;
        EXPECT_FALSE(caricaDifetti(prima, u"2400001"_s, Amount(1), VarianteCaricaDifetti::Dife, conn(), &errore))
            << c.nome;
        EXPECT_TRUE(errore.startsWith(u"Impossibile leggere i difetti della pezza ("_s)) << errore.toStdString();
        // What failed is named, never the bare sentence alone.
        EXPECT_GT(errore.size(), u"Impossibile leggere i difetti della pezza ()"_s.size()) << c.nome;
        if (!c.motivo.isEmpty()) {
            EXPECT_TRUE(errore.contains(c.motivo)) << errore.toStdString();
        }
        EXPECT_EQ(prima.conta(), 1) << c.nome;
    }
}

TEST_P(DifettiCaricaTest, InversionTellsRowsAlikeByTheirSide)
{
    // A list of both sides: a front and a back defect alike are each found on
    // their own side, and a marked back-side row by its code without the mark.
    difetto("AB1", "P", cdMetri("10"), cdMetri("10"));
    difetto("AB1", "P", cdMetri("10"), cdMetri("10"), u"R"_s);
    difetto("EF3", "P", cdMetri("20"), cdMetri("20"), u"R"_s);
    // The side compares case-blind, as the queries of each side read it: an
    // "r" another writer stored is the back side too.
    difetto("GH4", "P", cdMetri("30"), cdMetri("30"), u"r"_s);
    ASSERT_TRUE(CaricaDife(lista, u"2400001"_s, Amount(1), conn()));
    ASSERT_TRUE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), true, conn()));
    const QList<std::pair<Amount, Amount>> attese = {
        {Amount(90), Amount(90)}, {Amount(90), Amount(90)}, {Amount(80), Amount(80)}, {Amount(70), Amount(70)}};
    EXPECT_EQ(posizioni(), attese);
    // The back side is shown after it.
    EXPECT_EQ(lista.conta(), 3);
}

// An importer leaves a blank after a defect or measure code: the row the
// list shows without it is the stored one, mirrored with the others, not
// left at its old place while its neighbours move.
TEST_P(DifettiCaricaTest, InversionMovesRowsStoredWithABlankAfterTheirCode)
{
    difetto("AB1 ", "M", cdMetri("10"), cdMetri("12"));
    difetto("ALT ", "X", cdMetri("30"), cdMetri("148"));
    difetto("CD2", "P", cdMetri("40"), cdMetri("40"));
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    QString errore;
    ASSERT_TRUE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore))
        << errore.toStdString();
    const QList<std::pair<Amount, Amount>> attese = {
        {Amount(88), Amount(90)}, {Amount(70), Amount(148)}, {Amount(60), Amount(60)}};
    EXPECT_EQ(posizioni(), attese);
}

// The turn is a write of the piece like its save: onto the piece as the
// station loaded it. Another workplace's save since refuses it, saying what
// that workplace changed, and nothing is turned.
TEST_P(DifettiCaricaTest, InversionOverAnotherWorkplacesSaveSaysWhatItChanged)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(500)},
                             {u"KQ02_MT_LORDI"_s, Amount(100)}});
    difetto("AB1", "M", cdMetri("10"), cdMetri("12"));
    QHash<QString, DbValue> riga;
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE"_s) && q.next());
    for (int i = 0; i < q.columnCount(); ++i)
        riga.insert(q.columnName(i).toUpper(), q.value(i));
    CampiTarno campi;
    campi.caricaRiga(OrigineCampo::Pezza, riga);
    campi.imposta(0, u"2400001"_s);
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    // The office lengthens the piece meanwhile.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90"_s));
    ScritturaPezzaMostrata mostrata(campi);
    QString errore;
    EXPECT_FALSE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore, &mostrata));
    EXPECT_TRUE(errore.contains(u"registrato \"90\""_s)) << errore.toStdString();
    EXPECT_EQ(posizioni(), (QList<std::pair<Amount, Amount>>{{Amount(10), Amount(12)}}));
}

// A length of 0 (the field empty or no number) is no length to turn the
// defects against: every start would be stored at 0.
// The rows reloaded after the positions turned are read inside the same
// transaction: a stored row the list cannot hold (a writer that knew no
// list) fails the whole turn, nothing stored and the list as it was, never
// positions stored turned under a list that shows them unturned.
TEST_P(DifettiCaricaTest, AnInversionWhoseRowsCannotBeReadAgainStoresNothing)
{
    difetto("AB1", "M", cdMetri("10"), cdMetri("12"));
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    difetto("ABCDEFG", "P", cdMetri("50"), cdMetri("50"));
    const QStringList prima = lista.righe();
    QString errore;
    EXPECT_FALSE(invertiDifetti(lista, u"2400001"_s, Amount(1), Amount(100), false, conn(), &errore));
    EXPECT_TRUE(errore.contains(u"il difetto ABCDEFGP a metri 50 non entra nell'elenco dei difetti"_s))
        << errore.toStdString();
    const QList<std::pair<Amount, Amount>> attese = {{Amount(10), Amount(12)}, {Amount(50), Amount(50)}};
    EXPECT_EQ(posizioni(), attese);
    EXPECT_EQ(lista.righe(), prima);
}

TEST_P(DifettiCaricaTest, InversionWithoutALengthStoresNothing)
{
    difetto("AB1", "M", cdMetri("10"), cdMetri("12"));
    difetto("ALT", "X", cdMetri("30"), cdMetri("148"));
    ASSERT_TRUE(CaricaDifeFronte(lista, u"2400001"_s, Amount(1), conn()));
    const QStringList prima = lista.righe();
    for (const Amount l : {Amount(), Amount(-5)}) {
        QString errore;
        EXPECT_FALSE(invertiDifetti(lista, u"2400001"_s, Amount(1), l, false, conn(), &errore));
        EXPECT_FALSE(errore.isEmpty());
        const QList<std::pair<Amount, Amount>> attese = {{Amount(10), Amount(12)}, {Amount(30), Amount(148)}};
        EXPECT_EQ(posizioni(), attese);
        EXPECT_EQ(lista.righe(), prima);
    }
}

TZ_INSTANTIATE_DB_TEST(DifettiCaricaTest);

} // namespace

namespace {

// The rows of a piece not yet stored are mirrored by the same rule as the
// stored ones: a defect from DA to A goes to |A - L| .. |DA - L|, a start
// beyond the length to 0, a measure keeps its value and moves its start.
TEST(InvertiRighe, UnsavedRowsFollowTheStoredRule)
{
    const Amount l(100);
    const struct {
        const char *codice;
        const char *da, *a;
        const char *attesoDa, *attesoA;
    } casi[] = {
        {"AB1M", "10", "12", "88", "90"},
        {"AB1G", "95", "105", "0", "5"}, // beyond the length: the start goes to 0
        {"CD2P", "40", "40", "60", "60"},
        {"ALT", "30", "148", "70", "148"}, // a measure keeps its value
        // A component mark turns its place alone, typed (no end) or reloaded
        // from its stored row (its number where a defect keeps its end).
        {"COM07", "25", nullptr, "75", "0"},
        {"COM", "25", "7", "75", "7"},
    };
    QStringList righe;
    for (const auto &c : casi) {
        if (!c.a) {
            RigaDifetto r;
            r.forma = FormaRiga::Grezzo;
            r.codice = QString::fromLatin1(c.codice);
            r.daMetri = *regional::readTypedAmount(QString::fromLatin1(c.da));
            righe << *r.scrivi();
            continue;
        }
        righe << *scriviRigaDifetto(QString::fromLatin1(c.codice), *regional::readTypedAmount(QString::fromLatin1(c.da)),
                                    *regional::readTypedAmount(QString::fromLatin1(c.a)));
    }
    const QStringList fuori = invertiRighe(righe, l);
    ASSERT_EQ(fuori.size(), righe.size());
    for (int i = 0; i < righe.size(); ++i) {
        const RigaDifetto r = RigaDifetto::leggi(fuori[i]);
        EXPECT_EQ(r.codice, QString::fromLatin1(casi[i].codice)) << i;
        EXPECT_EQ(r.da(), *regional::readTypedAmount(QString::fromLatin1(casi[i].attesoDa))) << i;
        EXPECT_EQ(r.a(), *regional::readTypedAmount(QString::fromLatin1(casi[i].attesoA))) << i;
    }
}

} // namespace
