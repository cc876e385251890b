// The reminder of the last invoice in the accounting package and the number
// proposed for the next one, for both kinds of package, on both engines.
#include "billing/billingarea.h"
#include "billing/ultimafattura.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class UltimaFatturaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Rossi Tessuti"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 7}});
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void documento(const QString &tipo, int ditta, QDate data, int numero, int cliente)
    {
        scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, ditta},
                                      {u"DO11_DOCUM_MG36"_s, tipo},
                                      {u"DO11_DATADOC"_s, data},
                                      {u"DO11_NUMDOC"_s, numero},
                                      {u"DO11_CLIFOR_CG44"_s, cliente}});
    }
    void giornale(int brogliaccio, int sezione, const QString &tipo, QDate data, int numero, int cliente)
    {
        scrivi(u"BROT0000"_s, {{u"Entita"_s, 1},
                               {u"NumBrogliaccio"_s, brogliaccio},
                               {u"Sezione"_s, sezione},
                               {u"TipoFattura"_s, tipo},
                               {u"DataFattura"_s, data},
                               {u"NumFattura"_s, numero},
                               {u"SottocCli"_s, cliente}});
    }
    AmbienteFattura ambiente(const QString &tipo) const { return {conn(), 1, tipo}; }
};

TEST_P(UltimaFatturaTest, GammaLatestYearThenHighestNumber)
{
    documento(u"CLS-FATIMM"_s, 1, QDate(2023, 12, 20), 90, 100);
    documento(u"CLS-FATIMM"_s, 1, QDate(2024, 3, 1), 57, 100);
    documento(u"CLS-FATIMM"_s, 1, QDate(2024, 1, 15), 60, 100);
    documento(u"CLS-FATRIEPDDT"_s, 1, QDate(2024, 4, 1), 99, 100); // another document type
    documento(u"CLS-FATIMM"_s, 2, QDate(2024, 4, 1), 98, 100);      // another company
    // A document of the year without a number: never the last invoice, on either engine.
    scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 1},
                                  {u"DO11_DOCUM_MG36"_s, u"CLS-FATIMM"_s},
                                  {u"DO11_DATADOC"_s, QDate(2024, 2, 2)},
                                  {u"DO11_CLIFOR_CG44"_s, 100}});
    struct Caso {
        const char *emissione;
        const char *proposta;
    };
    const Caso casi[] = {
        {"31/05/2024", "61"}, // same year: the number plus one
        {"31/12/2023", "61"}, // an issue date before the last invoice's year
        {"31/01/2025", "1"},  // a new year starts again from 1
        {"", "1"},            // no issue date
        {"31/02/2024", "1"},  // not a date
    };
    for (const Caso &c : casi) {
        const UltimaFattura u = leggiUltimaFattura(ambiente(u"Gamma"_s), u" CLS-FATIMM "_s, u"2"_s, u"F"_s,
                                                   QString::fromLatin1(c.emissione));
        SCOPED_TRACE(c.emissione);
        EXPECT_TRUE(u.errore.isEmpty()) << u.errore.toStdString();
        EXPECT_EQ(u.txtDatiUFA[0], u"15/01/2024"_s);
        EXPECT_EQ(u.txtDatiUFA[1], u"60"_s);
        EXPECT_EQ(u.txtDatiUFA[2], u"100"_s);
        EXPECT_EQ(u.txtDatiUFA[3], u"Rossi Tessuti"_s);
        EXPECT_EQ(u.txtDatiUFA[4], QString());
        EXPECT_EQ(u.txtDatiUFA[5], QString());
        EXPECT_EQ(u.numeroProposto, QString::fromLatin1(c.proposta));
    }
}

TEST_P(UltimaFatturaTest, GammaWithoutDocumentsProposesOne)
{
    documento(u"CLS-FATIMM"_s, 1, QDate(2023, 12, 20), 90, 0);
    const UltimaFattura vuota =
        leggiUltimaFattura(ambiente(u"Gamma"_s), u"CLS-FATRIEPDDT"_s, {}, {}, u"31/05/2024"_s);
    EXPECT_EQ(vuota.txtDatiUFA[0], u"01/01/1900"_s);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(vuota.txtDatiUFA[size_t(i)], QString()) << i;
    EXPECT_EQ(vuota.numeroProposto, u"1"_s);

    // December of the year before: "1" whatever the number; customer 0 has no name.
    const UltimaFattura dicembre =
        leggiUltimaFattura(ambiente(u"Gamma"_s), u"CLS-FATIMM"_s, {}, {}, u"31/01/2024"_s);
    EXPECT_EQ(dicembre.txtDatiUFA[1], u"90"_s);
    EXPECT_EQ(dicembre.txtDatiUFA[3], QString());
    EXPECT_EQ(dicembre.numeroProposto, u"1"_s);
}

TEST_P(UltimaFatturaTest, OpenReadsTheJournalOfSectionAndType)
{
    giornale(7, 2, u"F"_s, QDate(2024, 4, 30), 57, 100);
    giornale(8, 2, u"F"_s, QDate(2024, 5, 2), 0, 100);   // a draft without a number
    giornale(9, 3, u"F"_s, QDate(2024, 5, 3), 80, 100);  // another section
    giornale(10, 2, u"FC"_s, QDate(2024, 5, 4), 81, 100); // another type
    const UltimaFattura u = leggiUltimaFattura(ambiente(u"Open"_s), {}, u"002"_s, u" F "_s, u"31/05/2024"_s);
    EXPECT_TRUE(u.errore.isEmpty()) << u.errore.toStdString();
    const std::array<QString, 6> atteso = {u"30/04/2024"_s, u"57"_s, u"100"_s, u"Rossi Tessuti"_s, u"7"_s, u"F"_s};
    EXPECT_EQ(u.txtDatiUFA, atteso);
    EXPECT_EQ(u.numeroProposto, u"58"_s);

    // Nothing for section 1: every box empty, the proposal "1".
    const UltimaFattura nulla = leggiUltimaFattura(ambiente(u"Open"_s), {}, u"1"_s, u"F"_s, u"31/05/2024"_s);
    EXPECT_EQ(nulla.txtDatiUFA, (std::array<QString, 6>{}));
    EXPECT_EQ(nulla.numeroProposto, u"1"_s);
}

// The package keeps its document and invoice types padded with blanks, or
// writes them in other letters: the last invoice is found all the same, and
// the number after it proposed, never a number it already holds.
TEST_P(UltimaFatturaTest, TypesThePackagePaddedOrWroteInOtherLetters)
{
    struct Caso {
        const char *gestionale;
        const char *memorizzato; // as the package stored the type
        const char *cercato;     // as the form holds it
        const char *numero;      // the last invoice found ("" none)
        const char *proposta;
    };
    const Caso casi[] = {
        {"Gamma", "CLS-FATIMM    ", "CLS-FATIMM", "41", "42"},
        {"Gamma", "cls-fatimm", "CLS-FATIMM", "41", "42"},
        {"Gamma", "CLS-FATIMMX", "CLS-FATIMM", "", "1"},
        {"Open", "F  ", "F", "41", "42"},
        {"Open", "f", "F", "41", "42"},
        {"Open", "FC ", "F", "", "1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.gestionale) + " [" + c.memorizzato + "]");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM DO11_DOCTESTATA"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM BROT0000"_s));
        const QString tipo = QString::fromLatin1(c.memorizzato);
        if (QString::fromLatin1(c.gestionale) == u"Open")
            giornale(3, 2, tipo, QDate(2024, 4, 30), 41, 100);
        else
            documento(tipo, 1, QDate(2024, 4, 30), 41, 100);
        const QString cercato = QString::fromLatin1(c.cercato);
        const UltimaFattura u =
            leggiUltimaFattura(ambiente(QString::fromLatin1(c.gestionale)), cercato, u"2"_s, cercato, u"31/05/2024"_s);
        EXPECT_TRUE(u.errore.isEmpty()) << u.errore.toStdString();
        EXPECT_EQ(u.txtDatiUFA[1], QString::fromLatin1(c.numero));
        EXPECT_EQ(u.numeroProposto, QString::fromLatin1(c.proposta));
    }
}

TEST_P(UltimaFatturaTest, ParameterBlockGetsReminderAndProposal)
{
    documento(u"CLS-FATRIEPDDT"_s, 1, QDate(2024, 2, 1), 12, 100);
    ParametriFattura p;
    p.optTipoDoc = 1;
    p.txtParamFATT[0] = ParametriFattura::tipoDoc(1);
    p.txtContab[0] = u"29/02/2024"_s;
    aggiornaUltimaFatturaEmessa(p, ambiente(u"Gamma"_s));
    EXPECT_EQ(p.txtDatiUFA[1], u"12"_s);
    EXPECT_EQ(p.txtContab[1], u"13"_s);
}

TEST_P(UltimaFatturaTest, FailedReadIsToldApart)
{
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE DO11_DOCTESTATA"_s));
    const UltimaFattura u = leggiUltimaFattura(ambiente(u"Gamma"_s), u"CLS-FATIMM"_s, {}, {}, u"31/05/2024"_s);
    EXPECT_FALSE(u.errore.isEmpty());
    // Not "no invoice yet": no number is proposed, and the reminder says so.
    EXPECT_EQ(u.txtDatiUFA, (std::array<QString, 6>{QString(), QString(), QString(), kUltimaFatturaNonLetta, QString(), QString()}));
    EXPECT_EQ(u.numeroProposto, QString());
    // On the form's boxes.
    giornale(5, 1, u"F"_s, QDate(2024, 5, 2), 6, 100);
    ParametriFattura p;
    p.txtParametriFTom[0] = u"1"_s;
    p.txtParametriFTom[6] = u"F"_s;
    p.txtContab[0] = u"31/05/2024"_s;
    aggiornaUltimaFatturaEmessa(p, ambiente(u"Open"_s));
    EXPECT_EQ(p.txtContab[1], u"7"_s);
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE BROT0000"_s));
    aggiornaUltimaFatturaEmessa(p, ambiente(u"Open"_s));
    EXPECT_EQ(p.txtContab[1], QString());
    EXPECT_EQ(p.txtDatiUFA[3], kUltimaFatturaNonLetta);
}

TZ_INSTANTIATE_DB_TEST(UltimaFatturaTest);

} // namespace
} // namespace tz::test
