// What Bessoni's golden files cannot show: the order reference over its
// edge cases, the anomaly box's lines in their order (untranslated codes
// first, the latest on top), whether the form closes, the closing message,
// and a second run replacing the file.
#include "exchange/exchangearea.h"
#include "exchange/semi.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"
#include "exchange/export/scrittori_csvddt.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

TEST(BessoniRiferimento, OrderReferenceFromTheCustomerOrder)
{
    // An empty optional means that no reference can be drawn from the order, which differs from a
    // reference whose numbers are 0. "KR1234/5" splits into head KR, number 1234 and part 5, while
    // "KRX1/2Y" keeps its head and gets 0 for both texts that are not numbers.
    const struct {
        const char *ordine;
        std::optional<RiferimentoOrdineBessoni> atteso;
    } casi[] = {
        {"KR1234/5", RiferimentoOrdineBessoni{u"KR"_s, 1234, 5}},
        {"KR12/34", RiferimentoOrdineBessoni{u"KR"_s, 12, 34}},
        {"KR77\\3", RiferimentoOrdineBessoni{u"KR"_s, 77, 3}},
        {"KR 12 / 3 ", RiferimentoOrdineBessoni{u"KR"_s, 12, 3}},
        // Without a separator the last character belongs to no part.
        {"KR123456", RiferimentoOrdineBessoni{u"KR"_s, 12345, 0}},
        {"KRA", RiferimentoOrdineBessoni{u"KR"_s, 0, 0}},
        {"KR/5", RiferimentoOrdineBessoni{u"KR"_s, 0, 5}},
        {"KR1/", RiferimentoOrdineBessoni{u"KR"_s, 1, 0}},
        {"KRX1/2Y", RiferimentoOrdineBessoni{u"KR"_s, 0, 0}},
        // Too wide for its digits: the record refuses it, the reference keeps it.
        {"KR1234567/1234", RiferimentoOrdineBessoni{u"KR"_s, 1234567, 1234}},
        {"K/12", std::nullopt},
        {"/123", std::nullopt},
        {"KR", std::nullopt},
        {"", std::nullopt},
        {"K;12/3", std::nullopt},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ordine);
        const auto r = riferimentoOrdineBessoni(QString::fromUtf8(c.ordine));
        // Presence is compared first, so the dereference of c.atteso below is reached only when
        // both sides hold a value.
        ASSERT_EQ(r.has_value(), c.atteso.has_value());
        if (r) {
            EXPECT_EQ(*r, *c.atteso) << r->testa.toStdString() << " " << r->numero << " " << r->parte;
        }
    }
}

// useDatabase takes a single function, so the three registrations are gathered in one.
void bsRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

// Reads raw bytes, without text mode, so line endings count in a comparison. A file that cannot be
// opened gives an empty array.
QByteArray bsLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a database with the three areas and points the export setting at a folder inside
// the test's scratch folder. Tests first call semina for the rows, then export the note that dati
// describes.
class ScrittoriBessoni : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&bsRegistraAree);
        // uscita has no trailing slash while the stored setting does, so a test that builds a file
        // path from uscita adds the slash itself.
        uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
    }
    // The rows of one of the golden cases.
    void semina(const QString &caso)
    {
        seminaCaso(conn(), QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/export/bessoni/") + caso);
    }
    DatiEsportazione dati(int bolla)
    {
        DatiEsportazione d;
        d.bolla = bolla;
        d.anno = 2025;
        // The note and the year travel twice, as numbers in bolla and anno and as text in campi,
        // and the two forms must agree.
        d.campi[2] = QString::number(bolla);
        d.campi[3] = u"2025"_s;
        d.opzione = 25;
        return d;
    }
    QString uscita;
};

TEST_P(ScrittoriBessoni, AnomalyBoxClosingAndForm)
{
    // The anomalies, the closing message with its icon, and the closing of the form are separate
    // expectations, because one does not follow from another: the second row has anomalies and
    // keeps the form open, yet still shows the success message.
    const struct {
        const char *caso;
        int bolla;
        const char *poi; // a statement after the case's rows
        QStringList anomalie;
        QString messaggio;
        Icon icona;
        bool chiude;
    } casi[] = {
        {"base", 57, "", {}, u"Esportazione effettuata, è possibile continuare con i lavori."_s, Icon::Information, true},
        // Codes without translation fill the box and keep the form open, yet
        // no piece is to verify.
        {"base",
         57,
         "DELETE FROM KQ08_TABDIFETTI WHERE KQ08_ALIAS = 'BUC'",
         {u"Attenzione difetto [BUC] non codificato"_s, u"Attenzione difetto [BUC] non codificato"_s},
         u"Esportazione effettuata, è possibile continuare con i lavori."_s,
         Icon::Information,
         false},
        {"anomalie",
         58,
         "",
         {u"Attenzione difetto [STR] non codificato"_s, u"Attenzione difetto [OLI] non codificato"_s,
          u"Attenzione difetto [STR] non codificato"_s, u"NoLung11:1234567890"_s, u"NoDivisione"_s,
          u"NoLung11:"_s, u"NoLung11:123456789012"_s,
          u"Pezza 2500203/1: dall'ordine \"K/12\" non si ricava il riferimento, lasciato vuoto"_s},
         u"Ci sono delle anomalie nel file. Si prega di verificare le dispo."_s,
         Icon::Critical,
         false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        semina(QString::fromUtf8(c.caso));
        // An empty poi adds no statement. The others run after seeding, so that they act on the
        // rows just written: deleting the BUC translation leaves two BUC lines in the anomalies.
        if (*c.poi) {
            Transaction tx(conn());
            tx.exec(QString::fromUtf8(c.poi));
            ASSERT_TRUE(tx.commit());
        }
        const EsitoEsportazione e = esportaBessoni(dati(c.bolla), conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // The ";" replaced in the article comes last, named by the layer.
        QStringList anomalie = e.anomalie;
        if (QByteArrayView(c.caso) == "anomalie") {
            // Eight lines are listed for this case and nine are expected. The size is asserted
            // before takeLast, which needs a list that is not empty, and once the ninth line is
            // taken off the rest must match exactly, order included.
            ASSERT_EQ(anomalie.size(), c.anomalie.size() + 1) << anomalie.join(u'\n').toStdString();
            EXPECT_TRUE(anomalie.takeLast().contains(u"\"B1;ART\""_s));
        }
        EXPECT_EQ(anomalie, c.anomalie) << e.anomalie.join(u'\n').toStdString();
        EXPECT_EQ(e.chiudiModulo, c.chiude);

        // Set up after the export has run, so the single box counted below is the one shown by
        // concludiEsportazione.
        ScriptedPromptService prompt;
        // The closing must return the same answer that the writer left in chiudiModulo, checked
        // just above.
        EXPECT_EQ(concludiEsportazione(esportazionePerNome(u"bessoni"_s)->chiusura, e), c.chiude);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, c.messaggio);
        EXPECT_EQ(prompt.shown[0].title, u"Esportazione"_s);
        EXPECT_EQ(prompt.shown[0].icon, c.icona);
    }
}

TEST_P(ScrittoriBessoni, TheFormsOptionRunsItAndASecondRunReplacesTheFile)
{
    // Goes through the option number, as the form does, and the key check ties option 25 to the
    // format that the other test finds by name.
    const FormatoEsportazione *f = esportazionePerOpzione(25);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QLatin1StringView(f->chiave), "bessoni"_L1);
    semina(u"base"_s);
    ASSERT_TRUE(QDir().mkpath(uscita));
    // Note 57 of 2025 gives 0057 followed by 25 in the file name.
    const QString percorso = uscita + u"/DDT_005725.csv"_s;
    {
        // The inner scope closes the old file, flushing its 5000 bytes to disk before the export
        // runs. Any of them left behind afterwards would make the byte comparison at the end fail.
        QFile vecchio(percorso);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write(QByteArray(5000, 'x'));
    }
    ScriptedPromptService prompt;
    const EsitoEsportazione e = f->esegui(dati(57), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.file, QStringList{percorso});
    EXPECT_EQ(bsLeggi(percorso),
              bsLeggi(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/export/bessoni/base/atteso/DDT_005725.csv")));
}

// TEST_P bodies run only for the parameters instantiated here.
TZ_INSTANTIATE_DB_TEST(ScrittoriBessoni);

} // namespace
} // namespace tz::test
