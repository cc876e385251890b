// Every export case under tests/fixtures/export/<writer>/<case>/ run on
// every engine: seed.sql (the rows: delivery note, packing lists, pieces,
// defects, work orders, origin records; one statement per line; "@../base"
// takes another case's rows, see semi.h), params.ini
// (the form's values), and the files expected afterwards in atteso/, each
// compared byte for byte with the file of the same name the writer left in
// the export folder. Golden files are built from the layouts' tables by
// hand (or with tests/exchange/coppie.h), never by running a writer.
//
// params.ini (all optional): bolla, anno, campo0..campo12, param0..param4,
// valorefisso, progplumeri, tipopezzaftp, tipopezza, separatore (S),
// multi (numbers/years separated by ","), bollavar (S), numpezcli (S),
// ini.<file>.<Section>.<Key>=value
// (settings of the case: file zerirad, qzdife or TarnoZT), salva=<name> (the file
// the save dialog returns, in the export folder; without it the dialog is
// cancelled), domanda=<index> (the answer to the run's question; without
// it the question is closed without a click).
// An expected file name may hold %DATAORA% for a 14-digit date and time.
// esito.txt (optional): "errore <text>" (the run fails with a message
// holding it and writes no file), "anomalia <text>" (an anomaly holding
// it), "avviso <text>" (a notice holding it), "nessunfile" (no file at all),
// "senzaanomalie" (the run lists no anomaly: its closing is the plain one),
// "rosso" / "senzarosso" (the form's anomaly box turns red, or keeps its
// background), "senzariquadro" (the box stays empty: the closing message
// alone lists the anomalies).
#include "exchange/exchangearea.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"
#include "exchange/export/esportazione.h"
#include "exchange/semi.h"

#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

QString espFixtureDir()
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/export");
}

QByteArray espLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The writers read the delivery notes and packing lists of the shipping area
// and the piece columns the station declares too.
void espRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

class ExportFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&espRegistraAree);
    }
    void unCaso(const QString &scrittore, const QString &dir);
};

void ExportFixture::unCaso(const QString &scrittore, const QString &dir)
{
    const esportazione::FormatoEsportazione *f = esportazione::esportazionePerNome(scrittore);
    ASSERT_NE(f, nullptr) << "no writer for the folder " << scrittore.toStdString();
    // A fresh export folder and settings for each case.
    const QString uscita = m_folder->file(u"export_"_s + scrittore + u'_' + QDir(dir).dirName());
    QMap<QString, QString> p;
    esportazione::DatiEsportazione d;
    preparaCaso(conn(), *f, dir, uscita, &d, &p);
    if (HasFatalFailure())
        return;
    // The run's dialogs answered from the case, never shown.
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    if (!p.value(u"salva"_s).isEmpty())
        prompt.chooseFile(uscita + u'/' + p.value(u"salva"_s));
    if (!p.value(u"domanda"_s).isEmpty())
        dialoghi.rispondi(int16_t(p.value(u"domanda"_s).toInt()));
    const esportazione::EsitoEsportazione e = f->esegui(d, conn());

    bool attesoErrore = false, nessunFile = false;
    for (QByteArray riga : espLeggi(dir + u"/esito.txt"_s).split('\n')) {
        const QString r = QString::fromUtf8(riga).remove(u'\r');
        if (r.startsWith(u"errore "_s)) {
            attesoErrore = true;
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(r.mid(7))) << e.errore.toStdString();
        } else if (r.startsWith(u"anomalia "_s)) {
            EXPECT_TRUE(e.anomalie.join(u'\n').contains(r.mid(9))) << e.anomalie.join(u'\n').toStdString();
        } else if (r.startsWith(u"avviso "_s)) {
            EXPECT_TRUE(e.avvisi.join(u'\n').contains(r.mid(7))) << e.avvisi.join(u'\n').toStdString();
        } else if (r == u"nessunfile"_s) {
            nessunFile = true;
        } else if (r == u"senzaanomalie"_s) {
            EXPECT_TRUE(e.anomalie.isEmpty()) << e.anomalie.join(u'\n').toStdString();
        } else if (r == u"rosso"_s || r == u"senzarosso"_s) {
            EXPECT_EQ(esportazione::anomalieInRosso(f->chiusura, e), r == u"rosso"_s);
        } else if (r == u"senzariquadro"_s) {
            EXPECT_TRUE(esportazione::testoRiquadro(f->chiusura, e).isEmpty()) << esportazione::testoRiquadro(f->chiusura, e).toStdString();
        }
    }
    if (!attesoErrore) {
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
    }
    const QDir atteso(dir + u"/atteso"_s);
    const QStringList scritti = QDir(uscita).entryList(QDir::Files, QDir::Name);
    if (attesoErrore || nessunFile) {
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        return;
    }
    // The names written, with the date and time of a stamped name as the golden gives it.
    QStringList scrittiCome = scritti;
    for (const QString &nome : atteso.entryList(QDir::Files)) {
        if (!nome.contains(u"%DATAORA%"_s))
            continue;
        QStringList parti = nome.split(u"%DATAORA%"_s);
        for (QString &parte : parti)
            parte = QRegularExpression::escape(parte);
        const QRegularExpression modello(u'^' + parti.join(u"[0-9]{14}"_s) + u'$');
        for (QString &s : scrittiCome)
            if (modello.match(s).hasMatch())
                s = nome;
    }
    EXPECT_EQ(scrittiCome, atteso.entryList(QDir::Files, QDir::Name));
    for (const QString &nome : atteso.entryList(QDir::Files)) {
        const QByteArray voluto = espLeggi(atteso.filePath(nome));
        const qsizetype k = scrittiCome.indexOf(nome);
        const QByteArray avuto = k < 0 ? QByteArray() : espLeggi(uscita + u'/' + scritti[k]);
        EXPECT_EQ(avuto, voluto) << nome.toStdString() << "\n  got:  " << avuto.toStdString()
                                 << "\n  want: " << voluto.toStdString();
    }
}

TEST_P(ExportFixture, EveryCaseWritesItsFiles)
{
    const QDir radice(espFixtureDir());
    for (const QString &scrittore : radice.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString &caso :
             QDir(radice.filePath(scrittore)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            SCOPED_TRACE((scrittore + u'/' + caso).toStdString());
            unCaso(scrittore, radice.filePath(scrittore) + u'/' + caso);
        }
}

TZ_INSTANTIATE_DB_TEST(ExportFixture);

} // namespace
} // namespace tz::test
