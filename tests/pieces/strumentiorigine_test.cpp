#include "pieces/strumentiorigine.h"
#include "strumenti_fixture.h"

#include "core/sqlzt.h"

#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiOrigineTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"2100123"_s, {{u"KQ01_ORDINE"_s, u"4711"_s}, {u"KQ01_ANNORDINE"_s, u"2021"_s},
                              {u"KQ01_ARTICOLO"_s, u"RASO"_s}, {u"KQ01_COLORE"_s, u"BLU"_s},
                              {u"KQ01_BOLLAN"_s, u"B7"_s}, {u"KQ01_BOLLAD"_s, DbValue(QDate(2021, 3, 5))},
                              {u"KQ01_FORNITORE"_s, u"Forn"_s}});
        // An imported origin piece: its number is not the counter's.
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100123"_s}, {u"KQ21_ORIGINE"_s, u"REC;999"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"A123"_s}, {u"KQ21_METRI"_s, Amount(10)}});
    }
    QByteArray leggi(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_P(StrumentiOrigineTest, HandAddedPiecesAreNumberedAcrossWorkOrders)
{
    PezzeOrigine a(conn(), u"2100123"_s, u"12"_s);
    EXPECT_EQ(a.nuova(u"123,45"_s), std::optional<QString>(u"000000001"_s));
    scheda(u"2100124"_s);
    PezzeOrigine b(conn(), u"2100124"_s, u"13"_s);
    EXPECT_EQ(b.nuova(u"5"_s), std::optional<QString>(u"000000002"_s));
    EXPECT_FALSE(b.nuova(u"cinque"_s));
    EXPECT_EQ(prompt.lastMessage(), u"Il valore del campo \"metri\" non è un numero valido"_s);
    ASSERT_TRUE(a.aggiorna());
    ASSERT_EQ(a.righe().size(), 2);
    EXPECT_EQ(NullInTesto(a.righe()[1].pezza), u"000000001"_s);
    EXPECT_EQ(NullInTesto(a.righe()[1].metri), u"123,45"_s);
    ASSERT_TRUE(b.aggiorna());
    ASSERT_TRUE(b.elimina(0));
    EXPECT_TRUE(b.righe().isEmpty());
    EXPECT_FALSE(b.elimina(0));
    // The counter goes on from the highest left.
    EXPECT_EQ(b.nuova(u"1"_s), std::optional<QString>(u"000000002"_s));
}

// A piece a station holds for inspection is not deleted (its piece would be
// saved with no origin), nor one another workstation changed since the list
// was read; the office's own take ("0") holds nothing.
TEST_P(StrumentiOrigineTest, ThePieceDeletedIsTheOneListedAndNoStationHoldsIt)
{
    const QString presa = u"La pezza di origine è in visita su una stazione: non è stata eliminata. "
                          "Sbloccarla prima con \"Sblocca matricola\"."_s;
    // Said with what the other workstation stored.
    const QString cambiata = u"La pezza di origine A123 è stata cambiata da un'altra postazione dopo la lettura: "
                             "non è stata eliminata.\n"_s;
    const struct {
        const char *nome;
        const char *prima;  // KQ21_ZERIRAD before the list is read (nullptr: Null)
        const char *dopo;   // the change another workstation makes after it (nullptr: none)
        bool eliminata;
        QString detto;
        int restano; // rows stored afterwards
    } casi[] = {
        {"free", nullptr, nullptr, true, {}, 0},
        {"taken by the office", "0", nullptr, true, {}, 0},
        {"blank", " ", nullptr, true, {}, 0},
        {"held by a station", "3", nullptr, false, presa, 1},
        {"taken by a station after the list", nullptr, "UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '4'", false,
         presa, 1},
        {"metres changed after the list", nullptr, "UPDATE KQ21_PEZZEORIGINE SET KQ21_METRI = 11", false,
         cambiata + u"Metri: \"11\" (era \"10\")"_s, 1},
        {"number changed after the list", nullptr, "UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = 'B7'", false,
         cambiata + u"Pezza: \"B7\" (era \"A123\")"_s, 1},
        {"deleted after the list", nullptr, "DELETE FROM KQ21_PEZZEORIGINE", false,
         u"La pezza di origine A123 è stata eliminata da un'altra postazione dopo la lettura."_s, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s));
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100123"_s}, {u"KQ21_ORIGINE"_s, u"REC;999"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"A123"_s}, {u"KQ21_METRI"_s, Amount(10)},
                                        {u"KQ21_ZERIRAD"_s, c.prima ? DbValue(QString::fromLatin1(c.prima)) : DbValue()}});
        PezzeOrigine o(conn(), u"2100123"_s, u"12"_s);
        ASSERT_TRUE(o.aggiorna());
        ASSERT_EQ(o.righe().size(), 1);
        if (c.dopo) {
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(c.dopo)));
        }
        prompt.shown.clear();
        EXPECT_EQ(o.elimina(0), c.eliminata);
        EXPECT_EQ(prompt.lastMessage(), c.detto);
        EXPECT_EQ(NullInLong(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())), c.restano);
        // The list is read again: what it shows is what is stored.
        EXPECT_EQ(o.righe().size(), c.restano);
    }
}

// A piece typed by hand goes to the work order the form names only while
// that order is stored (under either spelling of its number): one another
// workstation deleted meanwhile would leave the piece to the next order
// given the number.
TEST_P(StrumentiOrigineTest, APieceIsAddedOnlyToAWorkOrderStillStored)
{
    const struct {
        const char *nome;
        const char *dispo;      // the work order the form was opened on
        const char *poi;        // another workstation's change meanwhile (nullptr: none)
        bool aggiunta;
        QString detto;
    } casi[] = {
        {"stored", "2100123", nullptr, true, {}},
        {"stored with the importer's blank", "2100300", nullptr, true, {}},
        {"deleted meanwhile", "2100123", "DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2100123'", false,
         u"La disposizione 2100123 non esiste più: pezza di origine non registrata."_s},
    };
    scheda(u"2100300 "_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString dispo = QString::fromLatin1(c.dispo);
        PezzeOrigine o(conn(), dispo, u"12"_s);
        ASSERT_TRUE(o.aggiorna());
        if (c.poi)
            sql(QString::fromLatin1(c.poi));
        auto aMano = [&] {
            return NullInLong(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ21_PEZZEORIGINE WHERE KQ21_ORIGINE = 'VELKA' "
                                      "AND KQ21_DISPNUM_KQ01 = ?"_s,
                                      {dispo}, conn()));
        };
        const long long prima = aMano();
        prompt.shown.clear();
        EXPECT_EQ(o.nuova(u"5"_s).has_value(), c.aggiunta);
        EXPECT_EQ(prompt.lastMessage(), c.detto);
        EXPECT_EQ(aMano(), prima + (c.aggiunta ? 1 : 0));
    }
}

TEST_P(StrumentiOrigineTest, ExportRecordsByteForByteAndRefusals)
{
    PezzeOrigine o(conn(), u"2100123"_s, u"12"_s);
    ASSERT_TRUE(o.nuova(u"123,45"_s));
    const QString cartella = m_folder->path();
    ASSERT_TRUE(o.esporta(cartella));
    EXPECT_EQ(prompt.lastMessage(), u"ESPORTAZIONE COMPLETATA"_s);
    const QByteArray finale = "Forn" + QByteArray(36, ' ') + "\r\n";
    EXPECT_EQ(leggi(cartella + u"/E202100123.txt"_s),
              "00123     000047112021        RASO           BLU  0000A12301000B7    210305" + finale +
                  "00123     000047112021        RASO           BLU  0000000112345B7    210305" + finale);

    // 1000 metres do not fit five digits: nothing is written over the old file.
    ASSERT_TRUE(o.nuova(u"1000"_s));
    EXPECT_FALSE(o.esporta(cartella));
    EXPECT_TRUE(prompt.lastMessage().contains(u"Esportazione annullata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(leggi(cartella + u"/E202100123.txt"_s).size(), 2 * 117);

    // No origin piece: an empty file, and the message all the same.
    scheda(u"2100200"_s);
    PezzeOrigine vuota(conn(), u"2100200"_s, u"12"_s);
    ASSERT_TRUE(vuota.esporta(cartella));
    EXPECT_EQ(leggi(cartella + u"/E202100200.txt"_s), QByteArray());

    PezzeOrigine strana(conn(), u"../x"_s, u"12"_s);
    EXPECT_FALSE(strana.esporta(cartella));
}

// An importer may leave a blank after the work order's code, on the work
// order and its origin pieces alike; the work-order form hands it over trimmed.
TEST_P(StrumentiOrigineTest, AWorkOrderStoredWithABlankListsAndExportsItsOriginPieces)
{
    scheda(u"2100300 "_s, {{u"KQ01_ANNORDINE"_s, u"2021"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100300 "_s}, {u"KQ21_ORIGINE"_s, u"REC;1"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"77"_s}, {u"KQ21_METRI"_s, Amount(2)}});
    PezzeOrigine o(conn(), u"2100300"_s, u"12"_s);
    ASSERT_TRUE(o.aggiorna());
    ASSERT_EQ(o.righe().size(), 1);
    EXPECT_EQ(NullInTesto(o.righe()[0].pezza), u"77"_s);
    const QString cartella = m_folder->path();
    ASSERT_TRUE(o.esporta(cartella)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(leggi(cartella + u"/E202100300.txt"_s).mid(50, 13), QByteArray("0000007700200"));
}

// A code kept under both spellings is two work orders, "2100400" and
// "2100400 ", each with its origin pieces and its own article: the form
// opened on either (handed over as stored) lists, adds and exports that
// work order's own, in the file of the number without the blank.
TEST_P(StrumentiOrigineTest, EachSpellingOfAWorkOrderKeepsItsOwnOriginPieces)
{
    scheda(u"2100400"_s, {{u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    scheda(u"2100400 "_s, {{u"KQ01_ARTICOLO"_s, u"TELA"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100400"_s},
                                    {u"KQ21_ORIGINE"_s, u"REC;1"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"41"_s},
                                    {u"KQ21_METRI"_s, Amount(1)}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100400 "_s},
                                    {u"KQ21_ORIGINE"_s, u"REC;2"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"42"_s},
                                    {u"KQ21_METRI"_s, Amount(2)}});
    const struct {
        QString dispo;
        QString listata;   // its origin piece listed
        QByteArray record; // article and piece number of its exported record
    } casi[] = {
        {u"2100400"_s, u"41"_s, "RASO           BLU  00000041"},
        {u"2100400 "_s, u"42"_s, "TELA                00000042"},
    };
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_COLORE = 'BLU' WHERE KQ01_COD_NUMERO_KQ02 = '2100400'"_s);
    const QString cartella = m_folder->path();
    for (const auto &c : casi) {
        SCOPED_TRACE('"' + c.dispo.toStdString() + '"');
        PezzeOrigine o(conn(), c.dispo, u"12"_s);
        ASSERT_TRUE(o.aggiorna());
        QStringList listate;
        for (const auto &r : o.righe())
            listate << NullInTesto(r.pezza);
        EXPECT_EQ(listate, QStringList{c.listata});
        // The piece typed by hand goes under this work order's own spelling.
        const std::optional<QString> numero = o.nuova(u"3"_s);
        ASSERT_TRUE(numero);
        EXPECT_EQ(NullInLong(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ21_PEZZEORIGINE WHERE KQ21_ORIGINE = 'VELKA' "
                                     "AND KQ21_DISPNUM_KQ01 = ? AND KQ21_NUMPEZCLI_KQ02 = ?"_s,
                                     {c.dispo, *numero}, conn())),
                  1);
        ASSERT_TRUE(o.esporta(cartella)) << prompt.lastMessage().toStdString();
        const QByteArray file = leggi(cartella + u"/E202100400.txt"_s);
        ASSERT_EQ(file.size(), 2 * 117) << file.toStdString();
        EXPECT_EQ(file.mid(30, 28), c.record);
        EXPECT_EQ(file.mid(117 + 50, 8), ("0" + numero->right(7)).toLatin1());
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiOrigineTest);

} // namespace
} // namespace tz
