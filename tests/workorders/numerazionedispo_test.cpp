#include "workorders/numerazionedispo.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class NumerazioneDispoTest : public test::WorkordersDbTest {
protected:
    // The form's draw unless `importazione`.
    std::optional<QString> prossimo(int anno, BandaDispo banda, QString *motivo = nullptr, bool importazione = false)
    {
        Transaction tx(conn());
        auto n = ProssimoNumeroDispo(tx, anno, banda, motivo, !importazione);
        tx.rollback();
        return n;
    }
    std::optional<QString> duplicato(const QString &codice)
    {
        Transaction tx(conn());
        auto n = NuovoCodiceDuplicato(tx, codice);
        tx.rollback();
        return n;
    }
};

TEST_P(NumerazioneDispoTest, NumbersRunWithinTheBandOrTheYear)
{
    const BandaDispo nessuna{};
    const BandaDispo banda{100, 200};
    EXPECT_EQ(prossimo(26, nessuna), u"2600001"_s);
    EXPECT_EQ(prossimo(5, nessuna), u"0500001"_s);
    EXPECT_EQ(prossimo(26, banda), u"2600101"_s);
    scheda(u"2512345"_s);   // another year
    scheda(u"2600150A"_s);  // a duplicate: counted without a band, never within one
    EXPECT_EQ(prossimo(26, nessuna), u"2600151"_s);
    EXPECT_EQ(prossimo(26, nessuna, nullptr, true), u"2600001"_s); // the importers count seven digits only
    EXPECT_EQ(prossimo(26, banda), u"2600101"_s);
    // A minimum above the maximum: the numbers start after the minimum.
    EXPECT_EQ(prossimo(26, BandaDispo{300, 200}), u"2600301"_s);
    scheda(u"2600412"_s);   // below the band
    EXPECT_EQ(prossimo(26, nessuna), u"2600413"_s);
    EXPECT_EQ(prossimo(26, banda), u"2600101"_s);
    EXPECT_EQ(prossimo(26, BandaDispo{300, 200}), u"2600413"_s);
    scheda(u"2600150"_s);
    EXPECT_EQ(prossimo(26, banda), u"2600151"_s);
    scheda(u"2600199"_s);
    EXPECT_EQ(prossimo(26, banda), u"2600200"_s);

    // The band used up: no number, and the reason for the user.
    scheda(u"2600200"_s);
    QString motivo;
    EXPECT_EQ(prossimo(26, banda, &motivo), std::nullopt);
    EXPECT_EQ(motivo, u"I numeri di disposizione da 2600101 a 2600200 sono esauriti: nessuna disposizione creata."_s);
    // The year used up.
    scheda(u"2799999"_s);
    EXPECT_EQ(prossimo(27, nessuna, &motivo), std::nullopt);
    EXPECT_EQ(motivo, u"I numeri di disposizione dell'anno 27 sono esauriti: nessuna disposizione creata."_s);
}

// A number stored with the one blank after it an importer leaves is that
// number: drawn again it would be a second work order the stations and the
// lists take for the first.
TEST_P(NumerazioneDispoTest, ANumberStoredWithABlankAfterItIsTaken)
{
    scheda(u"2600007 "_s);
    for (const bool importazione : {false, true}) {
        EXPECT_EQ(prossimo(26, BandaDispo{}, nullptr, importazione), u"2600008"_s) << importazione;
        EXPECT_EQ(prossimo(26, BandaDispo{5, 10}, nullptr, importazione), u"2600008"_s) << importazione;
    }
    // The last number of the band, so stored: the band is used up.
    scheda(u"2600010 "_s);
    EXPECT_EQ(prossimo(26, BandaDispo{5, 10}, nullptr, true), std::nullopt);
}

// A deleted work order's origin pieces stay under its number until the
// archive clean-up: a number drawn anew (by the form, an import, the series
// of a file) passes over it, or the new order would take those rolls for
// its own at the stations, on the labels and in the exports.
TEST_P(NumerazioneDispoTest, ANumberADeletedOrdersOriginPiecesStillNameIsPassedOver)
{
    const auto origine = [&](const QString &numero) {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, numero}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"R1"_s}});
    };
    scheda(u"2600007"_s);
    origine(u"2600008"_s);
    origine(u"2600009 "_s);
    for (const bool importazione : {false, true}) {
        EXPECT_EQ(prossimo(26, BandaDispo{}, nullptr, importazione), u"2600010"_s) << importazione;
        QString motivo;
        EXPECT_EQ(prossimo(26, BandaDispo{5, 9}, &motivo, importazione), std::nullopt) << importazione;
        EXPECT_FALSE(motivo.isEmpty());
    }
    origine(u"2600011"_s);
    Transaction tx(conn());
    SerieDispo serie(26, BandaDispo{});
    EXPECT_EQ(serie.prossimo(tx), u"2600010"_s);
    EXPECT_EQ(serie.prossimo(tx), u"2600012"_s);
    tx.rollback();
    // A new order's number found taken moves on past them too.
    const QString anno = yy();
    scheda(anno + u"00040"_s);
    origine(anno + u"00041"_s);
    Transaction tx2(conn());
    bool cambiato = false;
    EXPECT_EQ(numeroLibero(tx2, anno + u"00040"_s, {}, &cambiato), anno + u"00042"_s);
    EXPECT_TRUE(cambiato);
    tx2.rollback();
}

TEST_P(NumerazioneDispoTest, TheBandSettingsAreCutToFiveDigits)
{
    EXPECT_EQ(ultimeCinqueCifre(u"100"_s), 100);
    EXPECT_EQ(ultimeCinqueCifre(u"123456"_s), 23456);
    EXPECT_EQ(ultimeCinqueCifre(u"100000"_s), 0);
    EXPECT_EQ(ultimeCinqueCifre(u"abc"_s), 0);
    EXPECT_EQ(ultimeCinqueCifre(u"12abc"_s), 0); // not a number, though it starts with one
    EXPECT_EQ(ultimeCinqueCifre(u" 0049999 "_s), 49999);
    EXPECT_EQ(ultimeCinqueCifre(u"-5"_s), 0);
    EXPECT_EQ(ultimeCinqueCifre(u""_s), 0);
    zerirad("[Varie]\r\ndispomin=100\r\ndispomax=0049999\r\n");
    const BandaDispo b = leggiBandaDispo();
    EXPECT_EQ(b.min5, 100);
    EXPECT_EQ(b.max5, 49999);
    EXPECT_TRUE(b.attiva());
    // Without an upper bound the lower one does nothing.
    for (const char *ini : {"[Varie]\r\ndispomin=100\r\ndispomax=100000\r\n", "[Varie]\r\ndispomin=100\r\n",
                            "[Varie]\r\ndispomin=100\r\ndispomax=\r\n", "[Varie]\r\ndispomin=100\r\ndispomax=0\r\n"}) {
        zerirad(ini);
        EXPECT_FALSE(leggiBandaDispo().attiva()) << ini;
    }
}

TEST_P(NumerazioneDispoTest, DuplicatesTakeTheNextLetter)
{
    EXPECT_EQ(duplicato(u"26001"_s), std::nullopt); // too short: a new number instead
    scheda(u"2600137"_s);
    EXPECT_EQ(duplicato(u"2600137"_s), u"2600137A"_s);
    scheda(u"2600137A"_s);
    EXPECT_EQ(duplicato(u"2600137"_s), u"2600137B"_s);
    EXPECT_EQ(duplicato(u"2600137A"_s), u"2600137B"_s);
    scheda(u"2600137Z"_s);
    EXPECT_EQ(duplicato(u"2600137"_s), u""_s); // no letter left
}

TEST_P(NumerazioneDispoTest, ATakenNumberMovesToTheNextFree)
{
    const QString anno = yy();
    scheda(anno + u"00005"_s);
    scheda(anno + u"00006"_s);
    Transaction tx(conn());
    bool cambiato = false;
    EXPECT_EQ(numeroLibero(tx, anno + u"00009"_s, {}, &cambiato), anno + u"00009"_s);
    EXPECT_FALSE(cambiato);
    EXPECT_EQ(numeroLibero(tx, anno + u"00005"_s, {}, &cambiato), anno + u"00007"_s);
    EXPECT_TRUE(cambiato);
    // A number stored with the blank after it an importer leaves is taken,
    // and so is its next one.
    tx.rollback();
    scheda(anno + u"00020 "_s);
    scheda(anno + u"00021 "_s);
    Transaction tx1(conn());
    EXPECT_EQ(numeroLibero(tx1, anno + u"00020"_s, {}, &cambiato), anno + u"00022"_s);
    EXPECT_TRUE(cambiato);
    tx1.rollback();
    // A number of last year taken: this year's prefix, its progressive + 1.
    const QString annoScorso = prefissoAnno(QDate::currentDate().year() - 1);
    scheda(annoScorso + u"00137"_s);
    scheda(anno + u"00200"_s);
    Transaction tx2(conn());
    EXPECT_EQ(numeroLibero(tx2, annoScorso + u"00137"_s, {}, &cambiato), anno + u"00138"_s);
    EXPECT_TRUE(cambiato);
}

// The number after a taken one belongs to the workplace's band like the
// one it replaces: past the band's top it would be another workplace's.
TEST_P(NumerazioneDispoTest, ATakenNumberIsMovedOnWithinTheBand)
{
    const QString anno = yy();
    const struct {
        const char *nome;
        BandaDispo banda;
        QStringList presenti;
        QString chiesto;
        std::optional<QString> atteso; // nullopt: the band is used up
    } casi[] = {
        {"no band", {}, {u"00200"_s}, u"00200"_s, anno + u"00201"_s},
        {"within the band", {100, 200}, {u"00150"_s}, u"00150"_s, anno + u"00151"_s},
        {"at the band's top", {100, 200}, {u"00150"_s, u"00200"_s}, u"00200"_s, std::nullopt},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        for (const QString &p : c.presenti)
            scheda(anno + p);
        Transaction tx(conn());
        bool cambiato = false;
        QString motivo;
        EXPECT_EQ(numeroLibero(tx, anno + c.chiesto, c.banda, &cambiato, &motivo), c.atteso);
        EXPECT_EQ(motivo.contains(u"sono esauriti"_s), !c.atteso) << motivo.toStdString();
        tx.rollback();
    }
}

TEST(NumerazioneDispoBreve, ShortCodesAreCompletedWithTheYear)
{
    const struct {
        const char16_t *typed;
        const char16_t *atteso;
    } casi[] = {
        {u"137", u"2600137"},      {u"12345", u"2612345"},   {u"137a", u"2600137A"},
        {u"12345b", u"2612345B"},  {u"123456", u"123456"},   {u"2600137", u"2600137"},
        {u"1x3", u"1x3"},          {u"", u""},               {u"a", u"a"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(completaCodiceBreve(QString::fromUtf16(c.typed), 2026), QString::fromUtf16(c.atteso))
            << QString::fromUtf16(c.typed).toStdString();
    EXPECT_EQ(completaCodiceBreve(u"7"_s, 2005), u"0500007"_s);
}

TZ_INSTANTIATE_DB_TEST(NumerazioneDispoTest);

} // namespace
} // namespace tz
