// Every writer of the files a spreadsheet opens, each given the table of
// hostile texts and read back as a spreadsheet reads it: no cell runs, and
// the text is still there (an apostrophe in front where it would run). The
// packing-list layouts are tried in tests/shipping/plexport with their own
// data; the writers here take the texts straight.
#include "core/formattazione.h"
#include "core/frmztgrid.h"
#include "pieces/strumenticsv.h"
#include "stats/costopersonale.h"
#include "support/lettorefoglio.h"
#include "support/testdb.h"
#include "workorders/ciclo/verificachiuse.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class FoglioOstiliTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }
    QByteArray leggi(const QString &percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(FoglioOstiliTest, NoHostileTextRunsInAnyWriter)
{
    const QString percorso = m_folder->path() + u"/uscita.csv"_s;
    const struct {
        const char *nome;
        std::function<bool(const QString &, QString *)> scrivi;
    } scrittori[] = {
        {"grid export (Esporta in Excel)",
         [&](const QString &t, QString *e) {
             return scriviEsportazione(conn(), u"SELECT CAST(? AS VARCHAR(200)) AS T, 12 AS N"_s, {t},
                                       {u"T"_s, u"N"_s}, QString(), FormatoEsportazione::Csv, percorso, e);
         }},
        {"piece tools' CSV (scriviRigheCsv)",
         [&](const QString &t, QString *e) {
             return scriviRigheCsv(percorso, u"riga"_s, {u"1;"_s + PulisciPerCsv(t) + u";-12,5 ;"_s}, e);
         }},
        {"closed work orders' list (ScriviListaDispo)",
         [&](const QString &t, QString *e) {
             RigaListaDispo r;
             r.valori = {u"05/03/2024"_s, u"D0000001"_s, u"01/03/2024"_s, t, t, u"RASO"_s, u"DS1"_s, u"BLU"_s,
                         u"12,5"_s};
             return ScriviListaDispo(percorso, {r}, e);
         }},
        {"personnel cost CSV (esportaCsvCosto)",
         [&](const QString &t, QString *e) {
             stats::TabellaCosto tab;
             tab.rigaUniforme(t);
             *e = stats::esportaCsvCosto(tab, percorso);
             return e->isEmpty();
         }},
    };
    for (const auto &w : scrittori)
        for (const QString &ostile : formuleOstili()) {
            SCOPED_TRACE(std::string(w.nome) + ": " + ostile.toStdString());
            QFile::remove(percorso);
            QString errore;
            ASSERT_TRUE(w.scrivi(ostile, &errore)) << errore.toStdString();
            const QByteArray file = leggi(percorso);
            // The text as a writer may hold it: whole, a ";" or a line end as
            // a blank, trimmed.
            const QString pulito = PulisciPerCsv(ostile);
            int ritrovate = 0;
            for (const QStringList &riga : leggiComeFoglio(file))
                for (const QString &cella : riga) {
                    EXPECT_FALSE(siEsegue(cella)) << "cell: " << cella.toStdString();
                    const QString c = (cella.startsWith(u'\'') ? cella.mid(1) : cella).trimmed();
                    ritrovate += c == ostile.trimmed() || c == pulito.trimmed() ? 1 : 0;
                }
            EXPECT_GT(ritrovate, 0) << file.toStdString();
        }
}

TZ_INSTANTIATE_DB_TEST(FoglioOstiliTest);

} // namespace
} // namespace tz::test
