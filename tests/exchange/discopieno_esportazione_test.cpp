// Customer exports on a full disk (a file-size limit in a child process, see
// support/discopieno.h), on every engine: the run fails naming the file that
// could not be written, every old file of the run stays byte for byte (a file
// already replaced in the run is put back), and the database keeps no
// export number. The cases are fixture cases of tests/fixtures/export.
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "exchange/semi.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/discopieno.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void dpRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

QByteArray dpLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct DpCaso {
    const char *nome;
    const char *scrittore;
    const char *caso;         // folder under tests/fixtures/export/<scrittore>
    qint64 limite;            // bytes a file may reach
    QStringList file;         // the files of the run, each there before with old content
    QString fallisce;         // the file the limit stops
    QStringList righe = {};   // rows added to the case's seed
};

// Ten more defects make the defects file outgrow the limit that the pieces
// file, written first, stays within.
QStringList dpDifettiInPiu()
{
    QStringList r;
    for (int i = 0; i < 10; ++i)
        r << u"INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_BONIFICO,"
             " KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DIFORDA)"
             " VALUES ('A', '2412345', 9000, 500, 0.5, %1, %2, '012', 'P', NULL)"_s.arg(30 + i).arg(31 + i);
    return r;
}

const DpCaso kDpCasi[] = {
    // Fixed width (fields at their columns, ";" between them), with export
    // numbers drawn for the pieces in the run's transaction.
    {"fixed width, numbered", "terzolo", "base", 1000, {u"WJG.dat"_s}, u"WJG.dat"_s},
    {"delimited", "velka14", "base", 100, {u"57.txt"_s}, u"57.txt"_s},
    // Two files: the pieces file is written and then put back when the
    // defects file fails.
    {"two files", "tipo1", "standard", 300, {u"Pezzeinbolla.txt"_s, u"DifettiPezze.txt"_s},
     u"DifettiPezze.txt"_s, dpDifettiInPiu()},
};

class ExportDiscoPieno : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&dpRegistraAree);
    }
    // What an export may change in the database: the pieces' export numbers
    // and the customers' counters.
    QStringList statoDb()
    {
        QStringList r;
        for (const QString &sql : {u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMEXP FROM KQ02_PEZZE"
                                   " ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                                   u"SELECT KQ12_CodCli_KQ01, KQ12_CONTA FROM KQ12_CliNorm ORDER BY KQ12_CodCli_KQ01"_s}) {
            Query q(conn());
            EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
            while (q.next()) {
                QStringList riga;
                for (int i = 0; i < q.columnCount(); ++i)
                    riga << NullInTesto(q.value(i));
                r << riga.join(u'|');
            }
        }
        return r;
    }
};

TEST_P(ExportDiscoPieno, TheRunFailsNamingTheFileAndLeavesEveryOldFile)
{
    for (const DpCaso &caso : kDpCasi) {
        SCOPED_TRACE(caso.nome);
        const esportazione::FormatoEsportazione *f = esportazione::esportazionePerNome(QString::fromLatin1(caso.scrittore));
        ASSERT_NE(f, nullptr);
        const QString uscita = m_folder->file(u"export_"_s + QString::fromLatin1(caso.scrittore));
        QMap<QString, QString> params;
        esportazione::DatiEsportazione dati;
        preparaCaso(conn(), *f,
                    QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/export/") + QString::fromLatin1(caso.scrittore)
                        + u'/' + QString::fromLatin1(caso.caso),
                    uscita, &dati, &params);
        ASSERT_FALSE(HasFatalFailure());
        for (const QString &sql : caso.righe) {
            Transaction tx(conn());
            tx.exec(sql);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        ASSERT_TRUE(QDir().mkpath(uscita));
        QMap<QString, QByteArray> vecchi;
        for (const QString &nome : caso.file) {
            vecchi[nome] = "contenuto precedente di " + nome.toLatin1() + "\r\n";
            QFile v(uscita + u'/' + nome);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write(vecchi[nome]);
        }
        const QStringList prima = statoDb();

        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        const EsitoFiglio e = conDiscoPieno(caso.limite, [&] {
            const esportazione::EsitoEsportazione r = f->esegui(dati, conn());
            return EsitoFiglio{true, r.ok, r.errore};
        });
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        const QString fallito = QDir::toNativeSeparators(uscita + u'/' + caso.fallisce);
        EXPECT_TRUE(e.testo.contains(u"Impossibile scrivere "_s + fallito)) << e.testo.toStdString();
        for (const QString &nome : caso.file)
            EXPECT_EQ(dpLeggi(uscita + u'/' + nome), vecchi[nome]) << nome.toStdString();
        EXPECT_EQ(QDir(uscita).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList(vecchi.keys()));
        EXPECT_EQ(statoDb(), prima);
    }
}

TZ_INSTANTIATE_DB_TEST(ExportDiscoPieno);

} // namespace
} // namespace tz::test
