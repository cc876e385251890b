// Whole files on a full disk: every way the program writes a file gives up
// with a message naming the file and the system's reason, and leaves the old
// file byte for byte (the disk is "full" through a file-size limit set in a
// child process).
#include "platform/filewrite.h"
#include "platform/canvas/canvas.h"
#include "platform/records/records.h"
#include "platform/report/backends.h"

#include "support/discopieno.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

QByteArray fwLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// 4 KiB of new content against a limit of 1 KiB: the first write is cut
// short, the next fails.
const QByteArray kFwNuovo = QByteArray(4096, 'n');

records::Formato fwFormato()
{
    records::Formato f;
    f.nome = u"riga"_s;
    f.separatore = u';';
    records::Campo c;
    c.nome = u"testo"_s;
    f.campi = {c};
    return f;
}

struct FwCaso {
    const char *nome;
    std::function<EsitoFiglio(const QString &percorso)> scrivi;
};

const FwCaso kFwCasi[] = {
    {"scriviFile",
     [](const QString &p) {
         QString errore;
         const bool ok = scriviFile(p, kFwNuovo, &errore);
         return EsitoFiglio{true, ok, errore};
     }},
    {"ScritturaFile line by line",
     [](const QString &p) {
         ScritturaFile f(p);
         bool ok = f.apri();
         for (int i = 0; ok && i < 64; ++i)
             ok = f.scrivi(kFwNuovo.left(64));
         ok = ok && f.concludi();
         return EsitoFiglio{true, ok, f.errore()};
     }},
    {"FileRecord replacing",
     [](const QString &p) {
         records::FileRecord f(p);
         for (int i = 0; i < 64; ++i)
             f.aggiungi(fwFormato(), {{u"testo"_s, QString(62, u'n')}});
         const bool ok = f.salva();
         return EsitoFiglio{true, ok, f.errore()};
     }},
    {"FileRecord appending",
     [](const QString &p) {
         records::FileRecord f(p, records::FineRiga::CrLf, records::FileRecord::Modo::Accoda);
         for (int i = 0; i < 64; ++i)
             f.aggiungi(fwFormato(), {{u"testo"_s, QString(62, u'n')}});
         const bool ok = f.salva();
         return EsitoFiglio{true, ok, f.errore()};
     }},
    {"PDF of a report",
     [](const QString &p) {
         draw::RecordingCanvas c;
         c.newPage(draw::A4Portrait);
         for (int i = 0; i < 40; ++i)
             c.text({1000, 1000 + 250 * i, 6000, 200}, u"Riga %1 del documento di prova"_s.arg(i));
         rpt::Document doc;
         doc.pages = c.takePages();
         QString errore;
         const bool ok = rpt::exportPdf(doc, p, &errore);
         return EsitoFiglio{true, ok, errore};
     }},
};

TEST(FileWrite, AFullDiskLeavesTheOldFileAndNamesIt)
{
    for (const FwCaso &caso : kFwCasi) {
        SCOPED_TRACE(caso.nome);
        ScratchFolder cartella;
        const QString percorso = cartella.file(u"uscita.txt"_s);
        const QByteArray vecchio = "riga vecchia;\r\naltra riga vecchia;\r\n";
        cartella.write(u"uscita.txt"_s, vecchio);

        const EsitoFiglio e = conDiscoPieno(1024, [&] { return caso.scrivi(percorso); });
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.startsWith(u"Impossibile scrivere "_s + QDir::toNativeSeparators(percorso) + u": "_s))
            << e.testo.toStdString();
        EXPECT_TRUE(e.testo.contains(u"too large"_s, Qt::CaseInsensitive)) << e.testo.toStdString();
        EXPECT_EQ(fwLeggi(percorso), vecchio);
        // No temporary file stays behind.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"uscita.txt"_s});

        // With room on the disk the same work writes the file whole.
        const EsitoFiglio bene = caso.scrivi(percorso);
        EXPECT_TRUE(bene.ok) << bene.testo.toStdString();
        EXPECT_GE(fwLeggi(percorso).size(), 4096);
    }
}

// A step that must succeed right before the rename (the station's recovery
// file checks the piece is still the one shown) cancels the file.
TEST(FileWrite, AStepBeforeTheRenameThatFailsCancelsTheFile)
{
    ScratchFolder cartella;
    const QString percorso = cartella.file(u"recupero.txt"_s);
    cartella.write(u"recupero.txt"_s, "vecchio");
    ScritturaFile f(percorso);
    ASSERT_TRUE(f.apri());
    ASSERT_TRUE(f.scrivi("nuovo"));
    EXPECT_FALSE(f.concludi([] { return false; }));
    EXPECT_EQ(f.motivo(), u"scrittura interrotta"_s);
    EXPECT_EQ(fwLeggi(percorso), "vecchio");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"recupero.txt"_s});
}

} // namespace
} // namespace tz::test
