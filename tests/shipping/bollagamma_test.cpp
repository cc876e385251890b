// The Gamma delivery-note file: the note's articles read from its packing
// lists, the file byte for byte, refused values naming the note, and the
// delivery-note form's "Esporta" box.
#include "shipping/gamma/bollagamma.h"

#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/ddt/form/frmboll.h"
#include "shipping/shippingarea.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void bgAree()
{
    reports::registerReportLayouts();
    registerShippingArea();
}

const QDate bgOggi(2026, 12, 17);

class BollaGamma : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&bgAree);
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int64_t lista(const QString &numero, const QString &nBolla, const QString &annoB)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_ANNO"_s, u"2025"_s},
                                                    {u"KQ04_N_BOLLA"_s, nBolla},
                                                    {u"KQ04_ANNO_B"_s, annoB},
                                                    {u"KQ04_DATA_B"_s, QDate(2025, 3, 3)}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    void dispo(const QString &numero, const QString &cliente, const QString &articolo)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_CLIENTE"_s, cliente},
                                  {u"KQ01_ARTICOLO"_s, articolo}});
    }
    void pezza(const QString &dispo, int prog, Amount metri, int64_t lista)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_NUM_PEZZA"_s, prog},
                                 {u"KQ02_MT_LORDI"_s, metri},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    // Note 7/2025 of customer 100: three articles on two packing lists
    // (150 m, 123.5 m, 12.25 m); a piece on note 8 must not count.
    void notaSette()
    {
        dispo(u"D1"_s, u"100"_s, u"A100"_s);
        dispo(u"D2"_s, u"100"_s, u"B200 "_s);
        dispo(u"D3"_s, u"100"_s, u"CODICE-ARTICOLO-LUNGO"_s);
        const int64_t l1 = lista(u"1"_s, u"7"_s, u"2025"_s);
        const int64_t l2 = lista(u"2"_s, u"7"_s, u"2025"_s);
        const int64_t l3 = lista(u"3"_s, u"8"_s, u"2025"_s);
        pezza(u"D1"_s, 1, Amount(100), l1);
        pezza(u"D1"_s, 2, Amount(50), l2);
        pezza(u"D2"_s, 1, Amount::fromRaw(1235000), l1);
        pezza(u"D3"_s, 1, Amount(10), l2);
        pezza(u"D3"_s, 2, Amount::fromRaw(22500), l2);
        pezza(u"D3"_s, 3, Amount(999), l3);
    }
    QByteArray file() const { return m_folder->read(u"BollaGamma.txt"_s); }
    bool esiste() const { return QFile::exists(m_folder->file(u"BollaGamma.txt"_s)); }
};

const QByteArray kBgSette = "TESTATA00000007250303" "00000100 \r\n"
                            "RIGHEA100           0000015000000150 \r\n"
                            "RIGHEB200           000123.5000123.5 \r\n"
                            "RIGHECODICE-ARTICOLO00012.2500012.25 \r\n";

TEST_P(BollaGamma, FourLinesOfOneNoteByteForByte)
{
    notaSette();
    const gamma::EsitoBollaGamma e = gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi);
    ASSERT_TRUE(e.scritto) << e.errore.toStdString();
    EXPECT_EQ(file(), kBgSette);
    const QStringList righe = records::righe(file(), records::FineRiga::CrLf);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[0].size(), 30);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(righe[i].size(), 37);
    // The records read back through their own formats.
    const auto riga = records::leggi(gamma::formatoRighe(), righe[2]);
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->value(u"quantita"_s), DbValue(Amount::fromRaw(1235000)));
}

TEST_P(BollaGamma, ANoteWithNoPiecesLeavesAnEarlierFile)
{
    notaSette();
    m_folder->write(u"BollaGamma.txt"_s, "prima\r\n");
    const gamma::EsitoBollaGamma e = gamma::esportaBollaGamma(conn(), Amount(9), Amount(2025), m_folder->path(), bgOggi);
    EXPECT_FALSE(e.scritto);
    EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    EXPECT_EQ(file(), QByteArray("prima\r\n"));
}

// A packing list keeps the note's number as text: "057"
// is note 57, "57A" is no note.
TEST_P(BollaGamma, ANoteKeptWithLeadingZerosIsThatNote)
{
    dispo(u"D1"_s, u"100"_s, u"A100"_s);
    pezza(u"D1"_s, 1, Amount(100), lista(u"1"_s, u"057"_s, u"2025"_s));
    pezza(u"D1"_s, 2, Amount(50), lista(u"2"_s, u"57A"_s, u"2025"_s));
    const gamma::EsitoBollaGamma e =
        gamma::esportaBollaGamma(conn(), Amount(57), Amount(2025), m_folder->path(), bgOggi);
    ASSERT_TRUE(e.scritto) << e.errore.toStdString();
    EXPECT_EQ(file(), QByteArray("TESTATA00000057250303" "00000100 \r\n"
                                 "RIGHEA100           0000010000000100 \r\n"));
}

// The header carries the note's date, whatever day the file is written;
// a note without a date takes the day of the export.
TEST_P(BollaGamma, TheHeaderIsDatedByTheNote)
{
    const struct {
        const char *nome;
        QDate dataNota, oggi;
        const char *testata;
    } casi[] = {
        {"31 December sent on 1 January", {2025, 12, 31}, {2026, 1, 1}, "TESTATA0000000725123100000100 \r\n"},
        {"sent the same day", {2026, 1, 1}, {2026, 1, 1}, "TESTATA0000000726010100000100 \r\n"},
        {"no date", {}, {2026, 1, 1}, "TESTATA0000000726010100000100 \r\n"},
    };
    dispo(u"D1"_s, u"100"_s, u"A"_s);
    pezza(u"D1"_s, 1, Amount(5), lista(u"1"_s, u"7"_s, u"2025"_s));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = ?"_s,
                                       {c.dataNota.isValid() ? DbValue(c.dataNota) : DbValue()}));
        ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), c.oggi).scritto);
        EXPECT_TRUE(file().startsWith(QByteArray(c.testata))) << file().toStdString();
    }
}

TEST_P(BollaGamma, CustomerThatIsNotANumberIsZeros)
{
    dispo(u"D1"_s, u"ABC"_s, u"A"_s);
    pezza(u"D1"_s, 1, Amount(5), lista(u"1"_s, u"7"_s, u"2025"_s));
    ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi).scritto);
    EXPECT_EQ(file(), QByteArray("TESTATA0000000725030300000000 \r\nRIGHEA              0000000500000005 \r\n"));
}

// Pieces of two customers on one note: a line per article and customer, the
// header naming the customer of the first line only.
TEST_P(BollaGamma, TwoCustomersGiveALinePerArticleAndCustomer)
{
    dispo(u"D1"_s, u"200"_s, u"A"_s);
    dispo(u"D2"_s, u"100"_s, u"A"_s);
    dispo(u"D3"_s, u"300"_s, u"B"_s);
    const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
    pezza(u"D1"_s, 1, Amount(5), l);
    pezza(u"D2"_s, 1, Amount(7), l);
    pezza(u"D3"_s, 1, Amount(3), l);
    ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi).scritto);
    EXPECT_EQ(file(), QByteArray("TESTATA0000000725030300000100 \r\n"
                                 "RIGHEA              0000000700000007 \r\n"
                                 "RIGHEA              0000000500000005 \r\n"
                                 "RIGHEB              0000000300000003 \r\n"));
}

// An article or customer code stored with a blank after it, or in small
// letters, is the same article of the same customer: one line with the
// metres of all its pieces, spelt as the first of its work orders. A piece
// or work order keeping the blank an importer leaves after the work-order
// number is still that work order's piece, of its article.
TEST_P(BollaGamma, CodesWithABlankAfterThemOrInSmallLettersAreOneLine)
{
    dispo(u"D1"_s, u"100"_s, u"A100"_s);
    dispo(u"D2"_s, u"100 "_s, u"A100 "_s);
    dispo(u"D3"_s, u"100"_s, u"a100"_s);
    dispo(u"D4"_s, u"100"_s, u"B200"_s);
    dispo(u"D5"_s, u"100"_s, u"C300"_s);
    dispo(u"D6 "_s, u"100"_s, u"C300"_s);
    const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
    pezza(u"D1"_s, 1, Amount(5), l);
    pezza(u"D2"_s, 1, Amount(7), l);
    pezza(u"D3"_s, 1, Amount(3), l);
    pezza(u"D4"_s, 1, Amount(2), l);
    pezza(u"D5 "_s, 1, Amount(4), l);
    pezza(u"D6"_s, 1, Amount(1), l);
    ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi).scritto);
    const QStringList righe = records::righe(file(), records::FineRiga::CrLf);
    ASSERT_EQ(righe.size(), 4) << file().toStdString();
    EXPECT_EQ(righe[1].mid(5).toUpper(), u"A100           0000001500000015 "_s);
    EXPECT_EQ(righe[2], u"RIGHEB200           0000000200000002 "_s);
    EXPECT_EQ(righe[3], u"RIGHEC300           0000000500000005 "_s);
}

// A work order kept under both spellings, "D7" and the importer's "D7 ",
// is two work orders: each piece's metres go on its own work order's
// article once, not on both articles.
TEST_P(BollaGamma, EachSpellingOfAWorkOrderDeclaresOnlyItsOwnPieces)
{
    dispo(u"D7"_s, u"100"_s, u"G"_s);
    dispo(u"D7 "_s, u"100"_s, u"H"_s);
    const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
    pezza(u"D7"_s, 1, Amount(9), l);
    pezza(u"D7 "_s, 1, Amount(6), l);
    ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi).scritto);
    EXPECT_EQ(file(), QByteArray("TESTATA0000000725030300000100 \r\n"
                                 "RIGHEG              0000000900000009 \r\n"
                                 "RIGHEH              0000000600000006 \r\n"));
}

// A work order without customer comes first among its article's customers,
// on every engine: the header names no customer rather than the next one.
TEST_P(BollaGamma, AWorkOrderWithoutCustomerHeadsItsArticleOnEveryEngine)
{
    dispo(u"D1"_s, u"100"_s, u"A"_s);
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D2"_s}, {u"KQ01_ARTICOLO"_s, u"A"_s}});
    const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
    pezza(u"D1"_s, 1, Amount(5), l);
    pezza(u"D2"_s, 1, Amount(7), l);
    ASSERT_TRUE(gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi).scritto);
    EXPECT_EQ(file(), QByteArray("TESTATA0000000725030300000000 \r\n"
                                 "RIGHEA              0000000700000007 \r\n"
                                 "RIGHEA              0000000500000005 \r\n"));
}

struct CasoRifiuto {
    const char *nome;
    Amount numero;
    QString cliente;
    Amount metri;
    const char *campo;
};

// Values that do not fit their 8 characters, or a negative quantity, refuse
// the file: an earlier file stays, and the message names the note and field.
TEST_P(BollaGamma, ValuesThatDoNotFitRefuseTheFileNamingTheNote)
{
    const CasoRifiuto casi[] = {
        {"QuantityTooLong", Amount(7), u"100"_s, Amount::fromRaw(1234567500), "quantita"},
        {"FourDecimalsFourDigits", Amount(7), u"100"_s, Amount::fromRaw(12341234), "quantita"},
        {"NegativeQuantity", Amount(7), u"100"_s, Amount(-5), "quantita"},
        {"CustomerTooLong", Amount(7), u"123456789"_s, Amount(5), "cliente"},
        {"NumberTooLong", Amount(123456789), u"100"_s, Amount(5), "numero"},
    };
    for (const CasoRifiuto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s));
        dispo(u"D1"_s, c.cliente, u"A"_s);
        pezza(u"D1"_s, 1, c.metri, lista(u"1"_s, c.numero.toDecimalString(), u"2025"_s));
        m_folder->write(u"BollaGamma.txt"_s, "prima\r\n");
        const gamma::EsitoBollaGamma e =
            gamma::esportaBollaGamma(conn(), c.numero, Amount(2025), m_folder->path(), bgOggi);
        EXPECT_FALSE(e.scritto);
        const QString nota = u"Bolla %1/2025"_s.arg(c.numero.toDecimalString());
        EXPECT_TRUE(e.errore.contains(nota)) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QString::fromLatin1(c.campo))) << e.errore.toStdString();
        EXPECT_EQ(file(), QByteArray("prima\r\n"));
    }
}

// A piece on the note whose gross metres were never stored is no piece of
// 0 metres: its article's quantity would reach the package short of it.
// The file is refused naming the note and the article; an earlier file stays.
TEST_P(BollaGamma, APieceWithoutGrossMetresRefusesTheFile)
{
    const struct {
        const char *nome;
        bool conMetri; // a second piece of the article with its metres
    } casi[] = {{"OnlyPieceOfTheArticle", false}, {"BesideAPieceWithItsMetres", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s));
        dispo(u"D1"_s, u"100"_s, u"A100"_s);
        dispo(u"D2"_s, u"100"_s, u"B200"_s);
        const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
        pezza(u"D2"_s, 1, Amount(30), l);
        if (c.conMetri)
            pezza(u"D1"_s, 1, Amount(100), l);
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 2},
                                 {u"KQ02_NUM_PEZZA"_s, 2}, {u"KQ02_NUM_PACKL_KQ04"_s, l}});
        m_folder->write(u"BollaGamma.txt"_s, "prima\r\n");
        const gamma::EsitoBollaGamma e =
            gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi);
        EXPECT_FALSE(e.scritto);
        EXPECT_EQ(e.errore, u"Bolla 7/2025 non esportata: pezze senza metri lordi (articolo A100)"_s);
        EXPECT_EQ(file(), QByteArray("prima\r\n"));
    }
}

// A piece that cannot be read is no piece the note lacks: the file is
// refused, an earlier one stays, whichever article the row belongs to.
TEST_P(BollaGamma, APieceThatCannotBeReadRefusesTheFile)
{
    const struct {
        const char *nome;
        const char *condizione; // the pieces that cannot be read
    } casi[] = {{"FirstArticle", "KQ02_COD_NUMERO_KQ01 = 'D1'"}, {"LastArticle", "KQ02_COD_NUMERO_KQ01 = 'D3'"}};
    notaSette();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"BollaGamma.txt"_s, "prima\r\n");
        RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.condizione));
        const gamma::EsitoBollaGamma e =
            gamma::esportaBollaGamma(conn(), Amount(7), Amount(2025), m_folder->path(), bgOggi);
        EXPECT_FALSE(e.scritto);
        EXPECT_TRUE(e.errore.startsWith(u"Bolla 7/2025"_s)) << e.errore.toStdString();
        EXPECT_EQ(file(), QByteArray("prima\r\n"));
    }
}

TEST_P(BollaGamma, ExactlyEightCharactersFillTheField)
{
    dispo(u"D1"_s, u"99999999"_s, u"A"_s);
    pezza(u"D1"_s, 1, Amount::fromRaw(123456700), lista(u"1"_s, u"99999999"_s, u"2025"_s));
    ASSERT_TRUE(
        gamma::esportaBollaGamma(conn(), Amount(99999999), Amount(2025), m_folder->path(), bgOggi).scritto);
    EXPECT_EQ(file(), QByteArray("TESTATA9999999925030399999999 \r\nRIGHEA              12345.6712345.67 \r\n"));
}

// The delivery-note form: "Stampa" with "Esporta" ticked writes the file of
// the number and year typed, under the note's date, and prints nothing.
TEST_P(BollaGamma, FormsExportBoxWritesTheFileInsteadOfPrinting)
{
    notaSette();
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    FrmBoll f;
    EXPECT_TRUE(f.chkEsportaBolla->isEnabled());
    EXPECT_FALSE(f.chkEsportaBolla->isChecked());
    f.TabSele->setCurrentIndex(2);
    f.txtCampo[4]->setText(u" 7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.chkEsportaBolla->setChecked(true);
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 2); // no note loaded for printing
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(file(), kBgSette);
}

TEST_P(BollaGamma, FormShowsARefusal)
{
    dispo(u"D1"_s, u"100"_s, u"A"_s);
    pezza(u"D1"_s, 1, Amount(-5), lista(u"1"_s, u"7"_s, u"2025"_s));
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    FrmBoll f;
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.chkEsportaBolla->setChecked(true);
    prompt.answer(Answer::Ok);
    f.CmdStmp_Click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"Bolla 7/2025"_s)) << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(prompt.shown[0].title.isEmpty()) << prompt.shown[0].title.toStdString(); // the program's own title
    EXPECT_EQ(prompt.shown[0].buttons, Buttons::Ok);
    EXPECT_FALSE(esiste());
}

TZ_INSTANTIATE_DB_TEST(BollaGamma);

} // namespace
} // namespace tz::test
