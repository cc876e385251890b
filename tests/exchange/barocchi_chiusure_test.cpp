// How the "TIPO 2" export ends for the user: the run the form's option
// reaches, then its closing: plain success and the form closes; pieces to
// verify (blocking or not) with the file written and the form left open;
// nothing written, said, and the form left open. (The record layout and its
// refusals are the fixture cases under tests/fixtures/export/barocchi.)
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

void brcRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

struct BrcCaso {
    const char *nome;
    int prog;                  // the piece's progressive
    bool origine;              // the customer's record of the piece is there
    const char *pesoLordo;     // the piece's gross weight, as SQL
    int bolla;                 // the delivery note exported (1 holds the piece)
    // What the user is shown: "title|icon|first line" (its beginning).
    QString mostrato;
    bool file;                 // the file stands afterwards
    bool chiude;               // the form closes
    // The origin records cannot be read (their table is gone): a failure,
    // not a piece without its record.
    bool origineIlleggibile = false;
};

QString brcIcona(Icon i)
{
    return i == Icon::Information ? u"info"_s
           : i == Icon::Warning   ? u"warning"_s
           : i == Icon::Critical  ? u"critical"_s
                                  : u"none"_s;
}

class BarocchiChiusure : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&brcRegistraAree);
    }
};

TEST_P(BarocchiChiusure, TheOptionRunsTheExportAndSaysHowItWent)
{
    const QString fatto = u"Esportazione effettuata, è possibile continuare con i lavori."_s;
    const BrcCaso casi[] = {
        {"in ordine", 1, true, "25.5", 1, u"Esportazione eseguita|info|"_s + fatto, true, true},
        {"senza progressivo", 0, true, "25.5", 1,
         u"Esportazione da verificare|warning|Attenzione si sono riscontrate le seguenti anomalie:"_s, true, false},
        {"senza origine", 1, false, "25.5", 1,
         u"Esportazione da verificare|critical|Attenzione si sono riscontrate le seguenti anomalie bloccanti:"_s, true,
         false},
        // The layout's rule: an empty file and the usual closing.
        {"bolla vuota", 1, true, "25.5", 2, u"Esportazione eseguita|info|"_s + fatto, true, true},
        {"peso troppo largo", 1, true, "1000", 1,
         u"Esportazione|critical|Pezza assoluta n.1234/2400001: Record Barocchi, campo peso lordo: 100000 supera 5 caratteri"_s,
         false, false},
        {"origini illeggibili", 1, true, "25.5", 1,
         u"Esportazione|critical|Lettura della pezza di origine di Pezza assoluta n.1234/2400001 non riuscita"_s, false,
         false, true},
    };
    const esp::FormatoEsportazione *f = esp::esportazionePerOpzione(4);
    ASSERT_NE(f, nullptr);
    for (const BrcCaso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = m_folder->file(u"export_"_s + QString::fromLatin1(c.nome).replace(u' ', u'_'));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, cartella + u'/'));
        {
            Transaction tx(conn());
            for (const char *t : {"KQ02_PEZZE", "KQ04_PACKINGLIST", "KQ16_BROGLIACCIO", "KQ01_SCHEDE", "KQ21_PEZZEORIGINE"})
                tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
            // Note 2 exists and carries no piece.
            tx.exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('2', '2026')"_s);
            tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2400001', 'ART001')"_s);
            tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '1', '2026')"_s);
            tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, "
                    "KQ02_MT_LORDI, KQ02_PESO_LORDO, KQ02_NUM_PACKL_KQ04) VALUES ('2400001', ?, 1234, 'PZ0001', 50, "_s
                        + QString::fromLatin1(c.pesoLordo) + u", 1)"_s,
                    {c.prog});
            if (c.origine)
                tx.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
                        "VALUES ('2400001', 'PZ0001', 'ART0001DIS001BLU01PZ0001')"_s);
            if (c.origineIlleggibile)
                tx.exec(u"DROP TABLE KQ21_PEZZEORIGINE"_s);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        esp::DatiEsportazione d;
        d.bolla = c.bolla;
        d.anno = 2026;
        d.campi[0] = u"C:\\Pezzeinbolla.txt"_s;
        d.opzione = 4;
        ScriptedPromptService prompt;
        const esp::EsitoEsportazione e = f->esegui(d, conn());
        EXPECT_EQ(esp::concludiEsportazione(f->chiusura, e), c.chiude);
        ASSERT_EQ(prompt.shown.size(), 1);
        const auto &s = prompt.shown.first();
        const QString visto = s.title + u'|' + brcIcona(s.icon) + u'|' + s.text.section(u"\r\n"_s, 0, 0);
        EXPECT_TRUE(visto.startsWith(c.mostrato)) << visto.toStdString();
        // The file, whole, or nothing at all (no temporary file left either).
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files), c.file ? QStringList{u"Pezzeinbolla.txt"_s} : QStringList{});
    }
}

TZ_INSTANTIATE_DB_TEST(BarocchiChiusure);

} // namespace
} // namespace tz::test
