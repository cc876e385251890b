// The plain lists of issued delivery notes of the print forms: one line per
// note with its summed metres (the delivery date, or the reason of
// transport in the variant), and each note with one line per article.
#include "reports/shipping/riepiloghibolle.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::shipping;
using namespace Qt::StringLiterals;

// The delivery-note list query's rows: two notes, the first with two
// articles (one of them on two rows), ordered by note and article.
std::unique_ptr<RowSource> righeBolle()
{
    const QStringList col{u"NUMERO"_s,  u"NOTA"_s,     u"DATA"_s,  u"DATAC"_s, u"CLIENTE"_s,
                          u"CAUSALE"_s, u"ARTICOLO"_s, u"COLLI"_s, u"METRI"_s};
    std::vector<std::vector<DbValue>> r = {
        {101, u"101/2025"_s, QDate(2025, 3, 4), u"05/03/2025"_s, u"Lanificio Rossi"_s, u"Vendita"_s,
         u"RASO - D1 - BLU"_s, 3, Amount(120)},
        {101, u"101/2025"_s, QDate(2025, 3, 4), u"05/03/2025"_s, u"Lanificio Rossi"_s, u"Vendita"_s,
         u"RASO - D1 - BLU"_s, 3, Amount(30)},
        {101, u"101/2025"_s, QDate(2025, 3, 4), u"05/03/2025"_s, u"Lanificio Rossi"_s, u"Vendita"_s,
         u"TWILL -  - NERO"_s, 3, *Amount::fromDouble(12.5)},
        {102, u"102/2025"_s, QDate(2025, 3, 6), DbValue(), u"Tessitura Bianchi"_s, u"Conto lavoro"_s,
         u"RASO - D2 - ROSSO"_s, 1, Amount(1000)},
    };
    return memoryRows(col, std::move(r));
}

// A period over two years: note 5 of each, the same article, one after the
// other as the query orders them (by number, then date).
std::unique_ptr<RowSource> righeDueAnni()
{
    const QStringList col{u"NUMERO"_s,  u"NOTA"_s,     u"DATA"_s,  u"DATAC"_s, u"CLIENTE"_s,
                          u"CAUSALE"_s, u"ARTICOLO"_s, u"COLLI"_s, u"METRI"_s};
    std::vector<std::vector<DbValue>> r = {
        {5, u"5/2024"_s, QDate(2024, 12, 30), DbValue(), u"Lanificio Rossi"_s, u"Vendita"_s, u"RASO - D1 - BLU"_s, 2,
         Amount(70)},
        {5, u"5/2025"_s, QDate(2025, 1, 8), DbValue(), u"Tessitura Bianchi"_s, u"Vendita"_s, u"RASO - D1 - BLU"_s, 4,
         Amount(300)},
    };
    return memoryRows(col, std::move(r));
}

// The frame's side text is the print credit line of the settings.
class RiepiloghiBolleGolden : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }

private:
    QString m_piede;
};

void confrontaGolden(const Document &d, const char *nome)
{
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QString::fromLatin1(nome)), rpt::dump(d)));
}

void siScriveInPdf(const Document &d, const QString &nome)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(nome);
    ASSERT_TRUE(exportPdf(d, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST(RiepiloghiBolle, ElencoUnaRigaPerBollaConIMetriSommati)
{
    for (const bool causale : {false, true}) {
        SCOPED_TRACE(causale);
        ActEleDDT l(causale);
        const RunResult r = l.run(righeBolle());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"fldNumero"_s), (QStringList{u"101"_s, u"102"_s}));
        EXPECT_EQ(texts(d, u"fldMetri"_s), (QStringList{u"162,50"_s, u"1.000,00"_s}));
        EXPECT_EQ(texts(d, u"fldData"_s), (QStringList{u"04/03/2025"_s, u"06/03/2025"_s}));
        EXPECT_EQ(texts(d, u"fldColli"_s), (QStringList{u"3"_s, u"1"_s}));
        if (causale) {
            EXPECT_EQ(texts(d, u"fldCausale"_s), (QStringList{u"Vendita"_s, u"Conto lavoro"_s}));
            EXPECT_TRUE(texts(d, u"lblCol5"_s).contains(u"causale:"_s));
        } else {
            EXPECT_EQ(texts(d, u"fldDataC"_s), QStringList{u"05/03/2025"_s});
            EXPECT_TRUE(texts(d, u"lblCol5"_s).contains(u"trasporto:"_s));
        }
    }
}

TEST(RiepiloghiBolle, RiepilogoOgniBollaUnaRigaPerArticolo)
{
    ActRieDDT l;
    const RunResult r = l.run(righeBolle());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"fldNumero"_s), (QStringList{u"101"_s, u"102"_s}));
    EXPECT_EQ(texts(d, u"fldArticolo"_s),
              (QStringList{u"RASO - D1 - BLU"_s, u"TWILL -  - NERO"_s, u"RASO - D2 - ROSSO"_s}));
    EXPECT_EQ(texts(d, u"fldMetri"_s), (QStringList{u"150,00"_s, u"12,50"_s, u"1.000,00"_s}));
    EXPECT_EQ(texts(d, u"lblTitolo"_s), QStringList{u"Riepilogo bolle emesse"_s});
}

// A note is its number and year: the two lists give note 5 of each year its
// own line, customer and metres, where the number alone folded them.
TEST(RiepiloghiBolle, LaStessaBollaInDueAnniSonoDueBolle)
{
    ActEleDDT elenco;
    ASSERT_TRUE(elenco.run(righeDueAnni()).ok);
    EXPECT_EQ(texts(elenco.document(), u"fldNumero"_s), (QStringList{u"5"_s, u"5"_s}));
    EXPECT_EQ(texts(elenco.document(), u"fldCliente"_s), (QStringList{u"Lanificio Rossi"_s, u"Tessitura Bianchi"_s}));
    EXPECT_EQ(texts(elenco.document(), u"fldMetri"_s), (QStringList{u"70,00"_s, u"300,00"_s}));
    ActRieDDT riepilogo;
    ASSERT_TRUE(riepilogo.run(righeDueAnni()).ok);
    EXPECT_EQ(texts(riepilogo.document(), u"fldNumero"_s), (QStringList{u"5"_s, u"5"_s}));
    EXPECT_EQ(texts(riepilogo.document(), u"fldColli"_s), (QStringList{u"2"_s, u"4"_s}));
    EXPECT_EQ(texts(riepilogo.document(), u"fldMetri"_s), (QStringList{u"70,00"_s, u"300,00"_s}));
}

// Pieces that left without their gross metres recorded: a note or an
// article none of whose pieces has them shows no metres, not 0,00 as if
// they had been read; one that has some shows the sum of those.
TEST(RiepiloghiBolle, SenzaMetriRegistratiNessunTotale)
{
    const QStringList col{u"NUMERO"_s,  u"NOTA"_s,     u"DATA"_s,  u"DATAC"_s, u"CLIENTE"_s,
                          u"CAUSALE"_s, u"ARTICOLO"_s, u"COLLI"_s, u"METRI"_s};
    auto riga = [](int nota, const QString &articolo, const DbValue &metri) {
        return std::vector<DbValue>{nota, u"%1/2025"_s.arg(nota), QDate(2025, 3, 4), DbValue(), u"Lanificio Rossi"_s,
                                    u"Vendita"_s, articolo, 1, metri};
    };
    // Note 201: RASO without metres, TWILL with one piece of 40 and one
    // without; note 202: nothing recorded at all.
    const auto righe = [&] {
        return memoryRows(col, {riga(201, u"RASO"_s, DbValue()), riga(201, u"TWILL"_s, Amount(40)),
                                riga(201, u"TWILL"_s, DbValue()), riga(202, u"RASO"_s, DbValue())});
    };
    // Every line is printed (its name in `riga`), only the one with metres
    // carries a figure: an empty total draws no text.
    const struct {
        const char *nome;
        std::function<std::unique_ptr<Report>()> layout;
        const char16_t *riga;
        QStringList righe;
    } casi[] = {
        {"per article", [] { return std::make_unique<ActRieDDT>(); }, u"fldArticolo",
         {u"RASO"_s, u"TWILL"_s, u"RASO"_s}},
        {"per note", [] { return std::make_unique<ActEleDDT>(false); }, u"fldNumero", {u"201"_s, u"202"_s}},
    };
    for (const auto &c : casi) {
        const std::unique_ptr<Report> l = c.layout();
        const RunResult r = l->run(righe());
        ASSERT_TRUE(r.ok) << c.nome << ": " << r.error.toStdString();
        EXPECT_EQ(texts(l->document(), QString::fromUtf16(c.riga)), c.righe) << c.nome;
        EXPECT_EQ(texts(l->document(), u"fldMetri"_s), QStringList{u"40,00"_s}) << c.nome;
    }
}

TEST(RiepiloghiBolle, RegistratiPerNomeDiClasse)
{
    reports::registerReportLayouts();
    const struct {
        const char *classe;
        bool causale;
    } casi[] = {{"acteleDDT", false}, {"acteleDDTpro", true}, {"actRieDDT", false}};
    for (const auto &c : casi) {
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(l) << c.classe;
        EXPECT_EQ(l->control(u"fldCausale"_s) != nullptr, c.causale) << c.classe;
    }
    for (const char *cls : {"ActDispo", "ActGiaRe", "ActGant2", "ActGant3"})
        EXPECT_TRUE(FormRegistry::instance().createLayout(QString::fromLatin1(cls))) << cls;
}

TEST_F(RiepiloghiBolleGolden, EleDDT)
{
    ActEleDDT l;
    ASSERT_TRUE(l.run(righeBolle()).ok);
    confrontaGolden(l.document(), "ddt_eleddt.txt");
    siScriveInPdf(l.document(), u"acteleDDT.pdf"_s);
}

TEST_F(RiepiloghiBolleGolden, RieDDT)
{
    ActRieDDT l;
    ASSERT_TRUE(l.run(righeBolle()).ok);
    confrontaGolden(l.document(), "ddt_rieddt.txt");
    siScriveInPdf(l.document(), u"actRieDDT.pdf"_s);
}

} // namespace
