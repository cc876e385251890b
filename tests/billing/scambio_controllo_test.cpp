// The site import against control characters and a used-up band, on both
// engines: a record holding a control character stores nothing, keeps the
// file and says where, with the same words on every engine; a tab and the
// Ctrl-Z that ends an old DOS file pass. The numbers counted on inside a run
// stop at the band's end like the first one.
#include "billing/scambioimport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// The line of a record: twenty fields, each followed by "|".
QByteArray scRecord(QList<QByteArray> campi)
{
    while (campi.size() < 20)
        campi << QByteArray();
    return campi.join('|') + '|';
}

class ScambioImportControllo : public ScambioImportTest {
protected:
    ScambioImportControllo() : ScambioImportTest(u"1"_s) {}
};

TEST_P(ScambioImportControllo, AControlCharacterRefusesTheFileWithTheSameMessageOnEveryEngine)
{
    struct Caso {
        const char *nome;
        QByteArray carattere; // in the middle of the article of the second record
        QByteArray coda;      // right after the last record (no line end)
        int codice;           // in the message; -1: the file imports
    };
    const Caso casi[] = {
        {"Nul", QByteArray(1, '\0'), {}, 0},
        {"StartOfHeading", "\x01", {}, 1},
        {"Escape", "\x1b", {}, 27},
        {"Delete", "\x7f", {}, 127},
        {"CtrlZInsideAField", "\x1a", {}, 26},
        {"TabPasses", "\t", {}, -1},
        {"DosEndOfFilePasses", "-", "\x1a", -1},
    };
    const QByteArray inizio = "ORD-2|riferimento abbastanza lungo|||";
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray articolo = "AR" + c.carattere + "T2";
        const QByteArray file = scRecord({"ORD-1", "riferimento abbastanza lungo"}) + "\r\n"
                                + scRecord({"ORD-2", "riferimento abbastanza lungo", {}, {}, articolo}) + "\r\n"
                                + scRecord({"ORD-3", "riferimento abbastanza lungo"}) + c.coda;
        m_folder->write(u"dispo.txt"_s, file);
        const auto r = importa();
        if (c.codice < 0) {
            ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
            ASSERT_EQ(r.dispo.size(), 3);
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ01_ARTICOLO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                               {r.dispo[1]}));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(articolo));
            Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
            continue;
        }
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_EQ(schede(), 0);
        EXPECT_EQ(m_folder->read(u"dispo.txt"_s), file);
        EXPECT_FALSE(QFile::exists(imp.semaforo));
        EXPECT_EQ(r.errore, u"Importazione non eseguita, %1 conservato: riga 2, posizione %2 (KQ01_ARTICOLO): "
                            "\"AR<%3>T2\" contiene un carattere di controllo (codice %3)."_s.arg(imp.dispo)
                                .arg(inizio.size() + 3)
                                .arg(c.codice));
        ASSERT_FALSE(righeLog.isEmpty());
        EXPECT_EQ(righeLog.last(), r.errore);
    }
}

// The band holds one more number: the second record, counted on from the
// first, finds it used up and the run stores neither.
TEST_P(ScambioImportControllo, ANumberCountedOnPastTheBandStoresNothing)
{
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\ndispomin=50000\r\ndispomax=50001\r\n");
    const QByteArray file = scRecord({"ORDINE-UNO-DEL-FILE"}) + "\r\n" + scRecord({"ORDINE-DUE-DEL-FILE"});
    m_folder->write(u"dispo.txt"_s, file);
    const auto r = importa();
    EXPECT_EQ(r.esito, scambio::Esito::Errore);
    EXPECT_EQ(schede(), 0);
    EXPECT_EQ(m_folder->read(u"dispo.txt"_s), file);
    EXPECT_TRUE(r.errore.contains(u"I numeri di disposizione da 2650001 a 2650001 sono esauriti"_s))
        << r.errore.toStdString();
}

TZ_INSTANTIATE_DB_TEST(ScambioImportControllo);

} // namespace
} // namespace tz::test
