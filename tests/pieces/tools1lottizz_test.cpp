#include <algorithm>

#include <QImage>
#include <QTemporaryDir>
#include "pieces/strumentilottizzazione.h"
#include "pieces/tools1lottizz.h"
#include "platform/report/document.h"
#include "quality/puntidifetti.h"
#include "strumenti_fixture.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(Tools1Lottizz, LotTextDropsItsOutcomeCode)
{
    const struct {
        QString bagno, stampato;
        bool conEsito;
    } casi[] = {
        {u"B-0042"_s, u"0042"_s, true},
        {u"AB-12345"_s, u"12345"_s, true},
        // The second shortening works on the result of the first.
        {u"A-BC-12345"_s, u"12"_s, true},
        // At most five characters follow the code.
        {u"A-1234567"_s, u"12345"_s, true},
        {u"12345"_s, u"12345"_s, false},
        {u"A"_s, u"A"_s, false},
        {u""_s, u""_s, false},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(bagnoSenzaEsito(c.bagno), c.stampato) << c.bagno.toStdString();
        EXPECT_EQ(didascaliaTotaleBagno(c.bagno), c.conEsito ? EsitoScelta(c.bagno) : u"Tot.Bagno"_s)
            << c.bagno.toStdString();
    }
    EXPECT_NE(EsitoScelta(u"B-0042"_s), u"Tot.Bagno"_s);
}

class Tools1LottizzTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"24000001"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_MT_CARICO"_s, Amount(500)},
                               {u"KQ01_NOTE"_s, u"nota dispo"_s}});
        scheda(u"24000002"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}});
        const int64_t pl1 = lista(u"5"_s, QDate(2024, 3, 10));
        const int64_t pl2 = lista(u"6"_s, QDate(2024, 3, 15));
        // Two quality classes inside one dye lot: the print groups by dye lot.
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(100)},
                                      {u"KQ02_BAGNO"_s, u"A-11111"_s}, {u"KQ02_RP1"_s, u"Q1"_s},
                                      {u"KQ02_NUMDIFP"_s, 2}, {u"KQ02_PESO_NETTO"_s, Amount(10)}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(50)},
                                      {u"KQ02_BAGNO"_s, u"A-11111"_s}, {u"KQ02_NUMDIFG"_s, 1},
                                      {u"KQ02_COMMENTO"_s, u"da rivedere"_s}});
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(30)},
                                      {u"KQ02_BAGNO"_s, u"777"_s}});
        pezza(u"24000002"_s, 1, 104, {{u"KQ02_NUM_PACKL_KQ04"_s, pl2}, {u"KQ02_MT_LORDI"_s, Amount(20)},
                                      {u"KQ02_BAGNO"_s, u"777"_s}});
        scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"Q1"_s}, {u"KQ15_DESC0"_s, u"Lotto uno"_s}});
    }
    // The print of selection `s` (option 1) as the preview gets it; null,
    // the failure told, when the selection or the run fails.
    const rpt::Document *stampa(const SelezioneLottizzazione &s)
    {
        QString errore;
        const std::optional<SqlSelezione> q = sqlLottizzazione(conn(), s, 1, &errore);
        if (!q) {
            ADD_FAILURE() << errore.toStdString();
            return nullptr;
        }
        const rpt::RunResult r = reports::runActPLLottizz(m_sink, conn(), *q);
        if (!r.ok) {
            ADD_FAILURE() << r.error.toStdString();
            return nullptr;
        }
        return m_sink.last(u"preview"_s);
    }
    rpt::RecordingSink m_sink;
    int64_t lista(const QString &numero, QDate data)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero}, {u"KQ04_ANNO"_s, u"2024"_s},
                                                    {u"KQ04_DATA"_s, DbValue(data)}});
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
};

TEST_P(Tools1LottizzTest, PrintGroupsByDyeLotAndTotalsEachGroupAlone)
{
    SelezioneLottizzazione s;
    s.daData = u"01/03/2024"_s;
    s.aData = u"31/03/2024"_s;
    QString errore;
    const std::optional<SqlSelezione> q = sqlLottizzazione(conn(), s, 1, &errore);
    ASSERT_TRUE(q) << errore.toStdString();
    rpt::RecordingSink sink;
    const rpt::RunResult r = reports::runActPLLottizz(sink, conn(), *q);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(doc.caption, u"REPORT FINALE DELL'ISPEZIONE"_s);
    EXPECT_EQ(rpt::texts(doc, u"lblproggen"_s), (QStringList{u"103"_s, u"101"_s, u"102"_s, u"104"_s}));
    EXPECT_EQ(rpt::texts(doc, u"lbldato3"_s), (QStringList{u"777"_s, u"11111"_s, u"11111"_s, u"777"_s}));
    // Rows come by packing list, work order, lot: one group for A-11111 whatever the
    // quality class, and 777 once on each packing list.
    EXPECT_EQ(rpt::texts(doc, u"Field330"_s), (QStringList{u"777"_s, u"A-11111"_s, u"777"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field262"_s),
              (QStringList{u"Tot.Bagno"_s, EsitoScelta(u"A-11111"_s), u"Tot.Bagno"_s}));
    // The lot's and the work order's metres are the plain sums, the list's
    // formatted; the net weight formatted in the lot and the list only. A
    // group none of whose pieces was weighed has no weight, not 0,00 kg.
    EXPECT_EQ(rpt::texts(doc, u"Tot6"_s), (QStringList{u"30"_s, u"150"_s, u"20"_s}));
    EXPECT_EQ(rpt::texts(doc, u"tot15"_s), QStringList{u"10,00"_s});
    EXPECT_EQ(rpt::texts(doc, u"Tot8"_s), (QStringList{u"0"_s, u"2"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Tot8e"_s), (QStringList{u"0"_s, u"3"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field325"_s), QStringList{u"Q1"_s});
    EXPECT_EQ(rpt::texts(doc, u"Field326"_s), QStringList{u"Lotto uno"_s});
    // Work-order and packing-list totals: each of its own pieces only.
    EXPECT_EQ(rpt::texts(doc, u"dtot6"_s), (QStringList{u"180"_s, u"20"_s}));
    EXPECT_EQ(rpt::texts(doc, u"dtot15"_s), QStringList{u"10"_s});
    EXPECT_EQ(rpt::texts(doc, u"ptot15"_s), QStringList{u"10,00"_s});
    // Nor a declared length, or a weight per metre, that no piece holds.
    EXPECT_EQ(rpt::texts(doc, u"TOT5"_s), QStringList{});
    EXPECT_EQ(rpt::texts(doc, u"dtot5"_s), QStringList{});
    EXPECT_EQ(rpt::texts(doc, u"ptot5"_s), QStringList{});
    for (const char *media : {"Field312", "Field313", "Field314", "Field315"})
        EXPECT_EQ(rpt::texts(doc, QString::fromLatin1(media)), QStringList{}) << media;
    EXPECT_EQ(rpt::texts(doc, u"mtdicpl"_s).first(), u"500"_s);
    EXPECT_EQ(rpt::texts(doc, u"Field308"_s), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(doc, u"TotMtPKL"_s), (QStringList{u"180,00"_s, u"20,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field309"_s), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field45"_s).first(), u"5"_s);
    EXPECT_EQ(rpt::texts(doc, u"Field327"_s).first(), u"nota dispo"_s);
    EXPECT_TRUE(rpt::texts(doc, u"Field328"_s).contains(u"da rivedere"_s));
    EXPECT_EQ(rpt::texts(doc, u"txtPage"_s).first(), u" 1"_s);
    EXPECT_EQ(test::paginePdfDi(doc), doc.pageCount());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"pieces"_s, u"lottizz_stampa.txt"_s), rpt::dump(doc)));

    // Every control stands inside the frame the page header draws.
    const reports::ActPLLottizz misura;
    const rpt::Tw destra = misura.page.paperWidth() - 330;
    for (const draw::Item &it : doc.pages.front().items) {
        if (it.control.isEmpty())
            continue;
        const rpt::Tw x1 = std::min(it.box.left, it.box.left + it.box.width);
        const rpt::Tw x2 = std::max(it.box.left, it.box.left + it.box.width);
        EXPECT_GE(x1, 330) << it.control.toStdString();
        EXPECT_LE(x2, destra) << it.control.toStdString();
    }

    // A second print numbers its pages from 1 again.
    rpt::RecordingSink ancora;
    ASSERT_TRUE(reports::runActPLLottizz(ancora, conn(), *q).ok);
    EXPECT_EQ(rpt::texts(*ancora.last(u"preview"_s), u"txtPage"_s).first(), u" 1"_s);
}

// A code kept under both spellings is two work orders: the print heads
// each once, with its own load, and totals its own pieces alone.
TEST_P(Tools1LottizzTest, TwoWorkOrdersUnderBothSpellingsPrintApart)
{
    const DbValue pl1 = colonnaPezza(101, u"KQ02_NUM_PACKL_KQ04"_s);
    sql(u"DELETE FROM KQ02_PEZZE"_s);
    scheda(u"2400009"_s, {{u"KQ01_MT_CARICO"_s, Amount(300)}});
    scheda(u"2400009 "_s, {{u"KQ01_MT_CARICO"_s, Amount(400)}});
    pezza(u"2400009"_s, 1, 120,
          {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(10)}, {u"KQ02_BAGNO"_s, u"777"_s}});
    pezza(u"2400009 "_s, 1, 121,
          {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(20)}, {u"KQ02_BAGNO"_s, u"777"_s}});
    SelezioneLottizzazione s;
    s.daData = u"01/03/2024"_s;
    s.aData = u"31/03/2024"_s;
    const rpt::Document *doc = stampa(s);
    ASSERT_TRUE(doc);
    EXPECT_EQ(rpt::texts(*doc, u"lblproggen"_s), (QStringList{u"120"_s, u"121"_s}));
    EXPECT_EQ(rpt::texts(*doc, u"mtdicpl"_s), (QStringList{u"300"_s, u"400"_s}));
    EXPECT_EQ(rpt::texts(*doc, u"dtot6"_s), (QStringList{u"10"_s, u"20"_s}));
    EXPECT_EQ(rpt::texts(*doc, u"Field308"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(*doc, u"TotMtPKL"_s), QStringList{u"30,00"_s});
}

// A quality-lot code kept with the blank an importer leaves after it, on
// the piece or in the comments, still heads its lot with its description.
TEST_P(Tools1LottizzTest, QualityLotCodeKeptWithABlankHasItsDescription)
{
    // `gemello`: a second comment, "Lotto bis", under the code's other
    // spelling: the code kept under both is two comments, and the piece's
    // lot is the one its own spelling names, once.
    const struct {
        const char *nome, *pezza, *commento;
        const char *gemello = nullptr;
        const char16_t *descrizione = u"Lotto uno";
    } casi[] = {
        {"on the piece", "Q1 ", "Q1"},
        {"in the comments", "Q1", "Q1 "},
        {"both spellings kept, the piece's without the blank", "Q1", "Q1", "Q1 "},
        {"both spellings kept, the piece's with the blank", "Q1 ", "Q1", "Q1 ", u"Lotto bis"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = '%1' WHERE KQ02_NUM_PEZZA = 101"_s.arg(QString::fromLatin1(c.pezza)));
        sql(u"DELETE FROM KQ15_COMMENTI WHERE KQ15_DESC0 = 'Lotto bis'"_s);
        sql(u"UPDATE KQ15_COMMENTI SET KQ15_CODICE = '%1'"_s.arg(QString::fromLatin1(c.commento)));
        if (c.gemello)
            scrivi(u"KQ15_COMMENTI"_s,
                   {{u"KQ15_CODICE"_s, QString::fromLatin1(c.gemello)}, {u"KQ15_DESC0"_s, u"Lotto bis"_s}});
        SelezioneLottizzazione s;
        s.tipo = SelezioneLottizzazione::Tipo::Disposizione;
        s.dispo = u"24000001"_s;
        const rpt::Document *stampato = stampa(s);
        ASSERT_TRUE(stampato);
        EXPECT_EQ(rpt::texts(*stampato, u"Field326"_s), QStringList{QString::fromUtf16(c.descrizione)});
        EXPECT_EQ(rpt::texts(*stampato, u"lblproggen"_s), (QStringList{u"103"_s, u"101"_s, u"102"_s}));
    }
}

// A read that fails stops the print: a piece comment whose codes cannot be
// spelt out would go out with its words dropped, and a customer's
// parameters that cannot be read would head the report with the mill's
// logo as if the customer had none.
TEST_P(Tools1LottizzTest, AReadThatFailsStopsThePrint)
{
    const struct {
        const char *nome;
        QStringList sql;
    } casi[] = {
        {"a comment whose codes cannot be read",
         {u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '*Q1 da rivedere' WHERE KQ02_NUM_PEZZA = 102"_s,
          u"ALTER TABLE KQ15_COMMENTI DROP COLUMN KQ15_DESC1"_s}},
        {"a customer's logo that cannot be read",
         {u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '12'"_s, u"ALTER TABLE KQ12_CLINORM DROP COLUMN KQ12_LOGOPL"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        for (const QString &sql : c.sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        }
        SelezioneLottizzazione s;
        s.daData = u"01/03/2024"_s;
        s.aData = u"31/03/2024"_s;
        QString errore;
        const std::optional<SqlSelezione> sel = sqlLottizzazione(conn(), s, 1, &errore);
        ASSERT_TRUE(sel) << errore.toStdString();
        rpt::RecordingSink sink;
        const rpt::RunResult r = reports::runActPLLottizz(sink, conn(), *sel);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"non riuscita"_s)) << r.error.toStdString();
        EXPECT_TRUE(sink.kinds().isEmpty());
    }
}

// Chosen by work order the rows carry no packing-list columns: the heading
// prints no list number and no date rather than another list's, while the
// pieces of both lists still print.
TEST_P(Tools1LottizzTest, ByWorkOrderPrintsNoListNumberOrDate)
{
    SelezioneLottizzazione s;
    s.tipo = SelezioneLottizzazione::Tipo::Disposizione;
    s.dispo = u"24000001"_s;
    const rpt::Document *stampato = stampa(s);
    ASSERT_TRUE(stampato);
    const rpt::Document &doc = *stampato;
    EXPECT_EQ(rpt::texts(doc, u"lblproggen"_s), (QStringList{u"103"_s, u"101"_s, u"102"_s}));
    for (const char *campo : {"Field45", "fldDATA"}) {
        SCOPED_TRACE(campo);
        const QStringList t = rpt::texts(doc, QString::fromLatin1(campo));
        EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](const QString &v) { return v.trimmed().isEmpty(); }))
            << t.join(u'|').toStdString();
    }
}

// The piece counts of the work order and of the list count every piece
// printed: one stored without a progressive, or on no list, is a piece all
// the same.
TEST_P(Tools1LottizzTest, PieceCountsCountEveryPiecePrinted)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = NULL WHERE KQ02_NUM_PEZZA = 102"_s);
    pezza(u"24000001"_s, 4, 105, {{u"KQ02_MT_LORDI"_s, Amount(5)}, {u"KQ02_BAGNO"_s, u"777"_s}});
    const struct {
        const char *caso;
        SelezioneLottizzazione::Tipo tipo;
        QStringList dispo, lista;
    } casi[] = {
        {"by packing list", SelezioneLottizzazione::Tipo::PackingList, {u"3"_s, u"1"_s}, {u"3"_s, u"1"_s}},
        {"by work order", SelezioneLottizzazione::Tipo::Disposizione, {u"1"_s, u"3"_s}, {u"1"_s, u"3"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        SelezioneLottizzazione s;
        s.tipo = c.tipo;
        s.dispo = u"24000001"_s;
        s.daData = u"01/03/2024"_s;
        s.aData = u"31/03/2024"_s;
        const rpt::Document *stampato = stampa(s);
        ASSERT_TRUE(stampato);
        EXPECT_EQ(rpt::texts(*stampato, u"Field308"_s), c.dispo);
        EXPECT_EQ(rpt::texts(*stampato, u"Field309"_s), c.lista);
    }
}

// Chosen by delivery note the rows come by work order, not by packing
// list: a list met again after another one opens a group of its own, and
// each footer totals only the pieces of its own group.
TEST_P(Tools1LottizzTest, ByDeliveryNoteAListMetAgainIsAGroupOfItsOwn)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = ?, KQ04_N_BOLLA = '77'"_s,
                       {DbValue(QDate(2024, 3, 20))}))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 101"_s) && q.next());
    const DbValue pl1 = q.value(0);
    scheda(u"24000003"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}});
    pezza(u"24000003"_s, 1, 105, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_MT_LORDI"_s, Amount(40)},
                                  {u"KQ02_BAGNO"_s, u"888"_s}});
    SelezioneLottizzazione s;
    s.tipo = SelezioneLottizzazione::Tipo::Bolla;
    s.daData = u"01/03/2024"_s;
    s.aData = u"31/03/2024"_s;
    const rpt::Document *stampato = stampa(s);
    ASSERT_TRUE(stampato);
    const rpt::Document &doc = *stampato;
    EXPECT_EQ(rpt::texts(doc, u"Field309"_s), (QStringList{u"3"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(doc, u"TotMtPKL"_s), (QStringList{u"180,00"_s, u"20,00"_s, u"40,00"_s}));
}

// The heading shows the customer's own packing-list logo when its
// parameters name one (the path trimmed).
TEST_P(Tools1LottizzTest, HeadingShowsTheCustomersLogo)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QImage img(16, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString file = cartella.filePath(u"cliente12.png"_s);
    ASSERT_TRUE(img.save(file, "PNG"));
    // The logo kept under code 0 is nobody's: a customer that names no
    // customer has none of its own.
    const struct {
        int codice;      // of the parameters row holding the logo
        QString cliente; // of the work orders
        bool suo;        // the heading shows that logo
    } casi[] = {
        {12, u"12"_s, true},
        {0, u"abc"_s, false},
        {0, u"12x"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ12_CLINORM"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s, {c.cliente}));
        scrivi(u"KQ12_CLINORM"_s,
               {{u"KQ12_CodCli_KQ01"_s, Amount(c.codice)}, {u"KQ12_LOGOPL"_s, u" "_s + file + u" "_s}});
        SelezioneLottizzazione s;
        s.daData = u"01/03/2024"_s;
        s.aData = u"31/03/2024"_s;
        const rpt::Document *stampato = stampa(s);
        ASSERT_TRUE(stampato);
        const auto loghi = rpt::itemsOf(*stampato, u"Image1"_s);
        EXPECT_EQ(!loghi.empty() && loghi.front()->image.width() == 16, c.suo);
    }
}

TZ_INSTANTIATE_DB_TEST(Tools1LottizzTest);

} // namespace
} // namespace tz
