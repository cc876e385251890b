// The rows the export writers take as they are read: each column found and
// read as the kept rows of the same reading give it, a column's place found
// once and found again when a reading's columns are not the same, and a
// reading that fails halfway ends the run with nothing written.
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "platform/programfolder.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = esportazione;

void elRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

constexpr int kElBolla = 7;
constexpr int kElAnno = 2026;

class EsportazioneLettura : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&elRegistraAree);
        semina();
    }
    void inserisci(const QString &tabella, const RecordValues &valori)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), valori);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // The note exported by a layout of the transfer family into a folder of
    // its own (made here), every file it can write named inside it.
    esp::EsitoEsportazione esportaTipo1(const char *chiave, const QString &uscita)
    {
        const esp::FormatoEsportazione *f = esp::esportazionePerNome(QString::fromLatin1(chiave));
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(QDir().mkpath(uscita));
        if (!f)
            return {};
        esp::DatiEsportazione d;
        d.bolla = kElBolla;
        d.anno = kElAnno;
        d.opzione = f->opzione;
        d.campi[0] = uscita + u"/pezze.txt"_s;
        d.campi[1] = uscita + u"/difetti.txt"_s;
        d.campi[5] = uscita + u"/ftp.txt"_s;
        d.tipoPezza = 1;
        d.tipoPezzaFtp = 1;
        return f->esegui(d, conn());
    }
    // One note, one packing list, two pieces of one work order; each piece
    // with two active defects and one that is not.
    void semina()
    {
        inserisci(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s}, {u"KQ16_ANNO"_s, u"2026"_s}});
        inserisci(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 1},
                                          {u"KQ04_NUMERO"_s, 1},
                                          {u"KQ04_DATA"_s, QDate(2026, 3, 2)},
                                          {u"KQ04_N_BOLLA"_s, u"7"_s},
                                          {u"KQ04_ANNO_B"_s, u"2026"_s},
                                          {u"KQ04_DATA_B"_s, QDate(2026, 3, 4)}});
        inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                     {u"KQ01_ARTICOLO"_s, u"ART001"_s},
                                     {u"KQ01_COLORE"_s, u"COL1"_s},
                                     {u"KQ01_ORDINE"_s, u"ORD12326"_s},
                                     {u"KQ01_FINISSAG"_s, u"FIN1"_s}});
        for (int prog = 1; prog <= 2; ++prog) {
            inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                        {u"KQ02_COD_PROG"_s, prog},
                                        {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                                        {u"KQ02_NUM_PEZZA"_s, 100 + prog},
                                        {u"KQ02_NUMPEZCLI"_s, u"C%1"_s.arg(prog)},
                                        {u"KQ02_MT_LORDI"_s, Amount::fromRaw(1002500 * prog)},
                                        {u"KQ02_BAGNO"_s, u"12"_s}});
            for (int k = 0; k < 3; ++k)
                inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                              {u"KQ03_COD_PROG"_s, prog},
                                              {u"KQ03_STATO"_s, k == 2 ? u"N"_s : u"A"_s},
                                              {u"KQ03_GRPDIF"_s, u"A"_s},
                                              {u"KQ03_DIFETTO_KQ08"_s, k ? u"NOD"_s : u"BUC"_s},
                                              {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                              {u"KQ03_DA_METRI"_s, Amount(10 * (k + 1) + prog)},
                                              {u"KQ03_BONIFICO"_s, Amount::fromRaw(2500 * (k + 1))},
                                              {u"KQ03_JPG"_s, u"foto%1%2.jpg"_s.arg(prog).arg(k)}});
        }
    }
    // The defects of piece 1 as the list reading keeps them.
    QList<esp::Riga> difettiTenuti()
    {
        QString errore;
        const auto d = esp::difettiAttivi(conn(), u"2600001"_s, DbValue(1), &errore);
        EXPECT_TRUE(d) << errore.toStdString();
        return d.value_or(QList<esp::Riga>());
    }
    // A column of each defect of piece 1 as it is read, by name and through a Colonna.
    QList<std::pair<DbValue, DbValue>> difettiLetti(const QString &colonna, const esp::Colonna &c)
    {
        QList<std::pair<DbValue, DbValue>> letti;
        QString errore;
        EXPECT_TRUE(esp::scorriDifettiAttivi(
            conn(), u"2600001"_s, DbValue(1),
            [&](const esp::RigaInLettura &r) {
                letti.append({r.value(colonna), r.value(c)});
                return true;
            },
            &errore))
            << errore.toStdString();
        return letti;
    }
};

// Names as a layout spells them: as the table declares them, in another
// case, the reading's aliases, and one the reading does not have.
TEST_P(EsportazioneLettura, EveryColumnAsTheKeptRowsGiveIt)
{
    const QStringList nomi = {u"KQ02_COD_PROG"_s,  u"kq02_cod_prog"_s, u"KQ02_MT_LORDI"_s, u"KQ04_DATA_B"_s,
                              u"KQ01_FINISSAG"_s,  u"NumPezza"_s,      u"IDPezza"_s,      u"Disposizione"_s,
                              u"KQ02_COMMENTO"_s,  u"NESSUNA"_s};
    QString errore;
    const auto tenute = esp::pezzeDellaBolla(conn(), kElBolla, kElAnno, &errore);
    ASSERT_TRUE(tenute) << errore.toStdString();
    ASSERT_EQ(tenute->size(), 2);
    QList<esp::Colonna> colonne;
    for (const QString &n : nomi)
        colonne.append(esp::Colonna(n));
    int i = 0;
    ASSERT_TRUE(esp::scorriPezzeDellaBolla(
        conn(), kElBolla, kElAnno,
        [&](const esp::RigaInLettura &r) {
            EXPECT_LT(i, tenute->size());
            if (i >= tenute->size())
                return false;
            const esp::Riga &tenuta = (*tenute)[i];
            const esp::Riga copia = r.copia();
            for (qsizetype k = 0; k < nomi.size(); ++k) {
                SCOPED_TRACE(nomi[k].toStdString());
                EXPECT_EQ(r.value(nomi[k]), tenuta.value(nomi[k]));
                EXPECT_EQ(r.value(colonne[k]), tenuta.value(nomi[k]));
                EXPECT_EQ(copia.value(nomi[k]), tenuta.value(nomi[k]));
            }
            ++i;
            return true;
        },
        &errore))
        << errore.toStdString();
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(tenute->first().value(u"NESSUNA"_s).isNull());
    EXPECT_EQ(NullInIntero(tenute->last().value(u"NumPezza"_s)), 2);
}

// Every piece row carries its note's head, found by value as the note's
// pieces were: a head kept as "007" is note 7's.
TEST_P(EsportazioneLettura, ThePiecesCarryTheHeadOfTheirNoteFoundByValue)
{
    for (const char *testa : {"7", "007", " 7"}) {
        SCOPED_TRACE(testa);
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ?, KQ16_TRACKING = 'TRK7'"_s,
                    {DbValue(QString::fromLatin1(testa))});
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        QString errore;
        const auto pezze = esp::pezzeDellaBolla(conn(), kElBolla, kElAnno, &errore);
        ASSERT_TRUE(pezze) << errore.toStdString();
        ASSERT_EQ(pezze->size(), 2);
        for (const esp::Riga &r : *pezze)
            EXPECT_EQ(NullInTesto(r.value(u"KQ16_TRACKING"_s)), u"TRK7"_s);
    }
}

// One Colonna read from rows of readings whose columns differ: each time
// its place among that reading's columns.
TEST_P(EsportazioneLettura, AColumnsPlaceFollowsTheReadingsColumns)
{
    const esp::Colonna jpg(u"KQ03_JPG"_s);
    const auto prima = difettiLetti(u"KQ03_JPG"_s, jpg);
    ASSERT_EQ(prima.size(), 2);
    EXPECT_EQ(prima[0].second, DbValue(u"foto10.jpg"_s));
    EXPECT_EQ(prima[1].second, DbValue(u"foto11.jpg"_s));
    // The pieces' reading has no such column.
    int pezze = 0;
    ASSERT_TRUE(esp::scorriPezzeDellaBolla(conn(), kElBolla, kElAnno, [&](const esp::RigaInLettura &r) {
        EXPECT_TRUE(r.value(jpg).isNull()) << NullInTesto(r.value(jpg)).toStdString();
        ++pezze;
        return true;
    }));
    EXPECT_EQ(pezze, 2);
    EXPECT_EQ(difettiLetti(u"KQ03_JPG"_s, jpg), prima);

    // The same statement after its table lost a column before this one:
    // the column is found at its new place.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ03_DIFETTI DROP COLUMN KQ03_RETRO"_s)) << q.lastError().toStdString();
    const auto dopo = difettiLetti(u"KQ03_JPG"_s, jpg);
    ASSERT_EQ(dopo.size(), 2);
    for (const auto &[perNome, perColonna] : dopo)
        EXPECT_EQ(perColonna, perNome);
    EXPECT_EQ(dopo[0].first, DbValue(u"foto10.jpg"_s));
    EXPECT_EQ(dopo[1].first, DbValue(u"foto11.jpg"_s));
    const QList<esp::Riga> tenuti = difettiTenuti();
    ASSERT_EQ(tenuti.size(), 2);
    EXPECT_EQ(tenuti[1].value(u"KQ03_JPG"_s), DbValue(u"foto11.jpg"_s));
    EXPECT_TRUE(tenuti[1].value(u"KQ03_RETRO"_s).isNull());
}

// A call that answers false ends the reading there; a reading that cannot
// run says why.
TEST_P(EsportazioneLettura, TheCallEndsTheReading)
{
    int viste = 0;
    ASSERT_TRUE(esp::scorriPezzeDellaBolla(conn(), kElBolla, kElAnno, [&](const esp::RigaInLettura &) {
        ++viste;
        return false;
    }));
    EXPECT_EQ(viste, 1);
    // A statement that fails: false, and why.
    QString errore;
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ03_DIFETTI"_s)) << q.lastError().toStdString();
    EXPECT_FALSE(esp::scorriDifettiAttivi(
        conn(), u"2600001"_s, DbValue(1), [](const esp::RigaInLettura &) { return true; }, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// The defects of the first piece cannot be read (their table is gone):
// each writer that reads them as the pieces come ends the run naming the
// piece, and writes no file.
TEST_P(EsportazioneLettura, ADefectReadingThatFailsWritesNothing)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ03_DIFETTI"_s)) << q.lastError().toStdString();
    for (const char *chiave : {"tipo1", "tipo1p", "tipo1bis", "trasferimento"}) {
        SCOPED_TRACE(chiave);
        const QString uscita = m_folder->file(u"uscita_"_s + QString::fromLatin1(chiave));
        const esp::EsitoEsportazione e = esportaTipo1(chiave, uscita);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"Lettura dei difetti della pezza Pezza assoluta n.101/2600001"_s))
            << e.errore.toStdString();
        EXPECT_TRUE(e.file.isEmpty());
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
    }
}

// A figure the writers take from the piece's defect rows beside the list
// itself cannot be read (its column is gone for the run): the transfer's
// allowance would go as 0 and the bis record's most frequent defect as
// none, so the run ends naming the piece and writes no file.
TEST_P(EsportazioneLettura, ADefectFigureThatCannotBeReadWritesNothing)
{
    const struct {
        const char *chiave;
        QString colonna;
    } casi[] = {
        {"trasferimento", u"KQ03_BONIFICO"_s}, // the piece's allowance
        {"tipo1bis", u"KQ03_CODUNI"_s},        // the most frequent defect
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.chiave);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN %1 TO KQ03_ALTROVE"_s.arg(caso.colonna)))
            << q.lastError().toStdString();
        const QString uscita = m_folder->file(u"figura_"_s + QString::fromLatin1(caso.chiave));
        const esp::EsitoEsportazione e = esportaTipo1(caso.chiave, uscita);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"Lettura dei difetti della pezza Pezza assoluta n.101/2600001"_s))
            << e.errore.toStdString();
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        ASSERT_TRUE(q.exec(u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN KQ03_ALTROVE TO %1"_s.arg(caso.colonna)))
            << q.lastError().toStdString();
    }
}

// The comments table cannot be read while a piece's comment names a
// comment code: the transfer's N record would go with the code's text left
// out, so the run ends naming the piece and writes no file.
TEST_P(EsportazioneLettura, ACommentThatCannotBeSpelledOutWritesNothing)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '*A01 LATO DESTRO' WHERE KQ02_COD_PROG = 1"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_ALTROVE"_s)) << q.lastError().toStdString();
    const QString uscita = m_folder->file(u"commento"_s);
    const esp::EsitoEsportazione e = esportaTipo1("trasferimento", uscita);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Lettura dei commenti della pezza Pezza assoluta n.101/2600001 non riuscita: "_s))
        << e.errore.toStdString();
    const QStringList scritti = QDir(uscita).entryList(QDir::Files);
    EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ15_ALTROVE RENAME TO KQ15_COMMENTI"_s)) << q.lastError().toStdString();
}

// The defect table the Dravimo layouts name their defects from cannot be
// read: the mill's description (T22) or the customer's code (T35) would go
// out as blanks, as for a defect the table does not know, so the run ends
// with nothing written.
TEST_P(EsportazioneLettura, ADefectNameThatCannotBeReadWritesNothing)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ08_TABDIFETTI RENAME TO KQ_ALTROVE"_s));
    for (const char *chiave : {"dravimo22", "dravimo35"}) {
        SCOPED_TRACE(chiave);
        const esp::FormatoEsportazione *f = esp::esportazionePerNome(QString::fromLatin1(chiave));
        ASSERT_NE(f, nullptr);
        const QString uscita = m_folder->file(u"uscita_"_s + QString::fromLatin1(chiave));
        ASSERT_TRUE(QDir().mkpath(uscita));
        esp::DatiEsportazione d;
        d.bolla = kElBolla;
        d.anno = kElAnno;
        d.opzione = f->opzione;
        d.campi[2] = u"7"_s;
        d.campi[3] = u"2026"_s;
        ScriptedPromptService prompt;
        prompt.chooseFile(uscita + u"/7.txt"_s);
        const esp::EsitoEsportazione e = f->esegui(d, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"non riuscita"_s)) << e.errore.toStdString();
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
    }
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ08_TABDIFETTI"_s));
}

// The export folder as the settings name it: a Windows drive path (the
// form's old default "C:\\") is no folder here, and taken as a relative one
// it would put the files in a folder named "C:" wherever the program was
// started; it names the program's export folder, a folder under it for
// what follows the drive, as a file name's drive does.
TEST_P(EsportazioneLettura, TheExportFolderOfADrivePathIsTheProgramsOwn)
{
    const QString propria = programFolder() + u"/export/"_s;
    const struct {
        const char *impostata, *attesa; // attesa: nullptr for the program's own
    } casi[] = {
        {"", nullptr},   {"C:\\", nullptr},           {"c:/", nullptr},
        {"C:", nullptr}, {"D:\\Uscita\\", "Uscita/"}, {"uscita", "uscita/"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.impostata);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, QString::fromLatin1(c.impostata)));
        EXPECT_EQ(esp::cartellaExport(), propria + QString::fromLatin1(c.attesa ? c.attesa : ""));
    }
    const QString assoluta = programFolder() + u"/altrove"_s;
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, assoluta));
    EXPECT_EQ(esp::cartellaExport(), assoluta + u'/');
}

// The shared settings file stands but cannot be read (here a folder of its
// name): its export folder is unknown, and taking it as unset would put
// every file in the program's own export folder and report the run done.
// Every writer ends before writing, saying which file it could not read.
TEST_P(EsportazioneLettura, AnUnreadableExportFolderSettingWritesNothing)
{
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
    const QString ripiego = programFolder() + u"/export"_s;
    for (const esp::FormatoEsportazione &f : esp::registroEsportazioni()) {
        SCOPED_TRACE(f.chiave);
        esp::DatiEsportazione d;
        d.bolla = kElBolla;
        d.anno = kElAnno;
        d.opzione = f.opzione;
        d.campi[0] = u"Pezzeinbolla.txt"_s;
        d.campi[1] = u"Difetti.txt"_s;
        d.campi[2] = u"7"_s;
        d.campi[3] = u"2026"_s;
        d.campi[4] = u"C:\\WJG.dat"_s;
        d.campi[5] = u"ftp.txt"_s;
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        prompt.chooseFile(ripiego + u"/7.txt"_s);
        dialoghi.rispondi(1);
        const esp::EsitoEsportazione e = f.esegui(d, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"TarnoZT.ini"_s)) << e.errore.toStdString();
        EXPECT_TRUE(e.file.isEmpty());
        const QStringList scritti = QDir(ripiego).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        QDir(ripiego).removeRecursively();
    }
    QDir(pathTarnoIni()).removeRecursively();
}

// The workplace's settings file stands but cannot be read (here a folder
// of its name): whether its pieces go by their global number is unknown,
// and taken as unset the pieces would go out in another order than the
// grid's (and the layouts that number them would number them so). Each
// layout that writes the pieces in the grid's order ends before writing,
// saying which file it could not read.
TEST_P(EsportazioneLettura, AnUnreadablePieceOrderSettingWritesNothing)
{
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    const QString uscita = programFolder() + u"/export"_s;
    for (const char *chiave : {"rudeva", "orbeno", "kalvio", "plumeri", "talima", "vandoro", "dimorra", "braskelli",
                               "braskellidravimo", "moravel", "gastrelo", "morlo"}) {
        SCOPED_TRACE(chiave);
        const esp::FormatoEsportazione *f = esp::esportazionePerNome(QString::fromLatin1(chiave));
        ASSERT_NE(f, nullptr);
        esp::DatiEsportazione d;
        d.bolla = kElBolla;
        d.anno = kElAnno;
        d.opzione = f->opzione;
        d.campi[0] = u"Pezzeinbolla.txt"_s;
        d.campi[1] = u"Difetti.txt"_s;
        d.campi[2] = u"7"_s;
        d.campi[3] = u"2026"_s;
        d.campi[4] = u"WJG.dat"_s;
        d.progPlumeri = u"120000000"_s;
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        prompt.chooseFile(uscita + u"/7.txt"_s);
        dialoghi.rispondi(0);
        const esp::EsitoEsportazione e = f->esegui(d, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"zerirad.ini ([Zerirad] IdPezza)"_s)) << e.errore.toStdString();
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        QDir(uscita).removeRecursively();
    }
    QDir(pathZeriradIni()).removeRecursively();
}

// A width the piece keeps as text that is no number ("14O" typed for 140):
// each layout that writes the piece's widths as figures ends naming the
// piece, the column and the text, and writes no file, rather than sending a
// fabric of no width.
TEST_P(EsportazioneLettura, AWidthThatIsNoNumberWritesNothing)
{
    // Numbered already: the layout that numbers its pieces has no counter here.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMEXP = 'G0000001'"_s));
    const QString uscita = programFolder() + u"/export"_s;
    const char *scrittori[] = {"terzolo", "ostrani", "plumeri", "orbeno", "talima",
                               "varostel", "vandoro", "ostranidorva", "ostranidorva38", "ostraniwj",
                               "dimorra", "moravel", "braskellidravimo", "tesmira20", "tesmira34",
                               "bessoni", "quarvl", "zeltra", "cimaroli", "montevarri",
                               "velka", "barocchi", "tipo1", "tipo1p", "tipo1bis", "trasferimento"};
    // The layouts that write the measured width alone, not the total one.
    const QStringList soloAltezza = {u"quarvl"_s, u"velka"_s, u"barocchi"_s, u"tipo1bis"_s};
    for (const QString &colonna : {u"KQ02_ALTEZZA_P"_s, u"KQ02_alttotril"_s}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = '145', KQ02_alttotril = '150'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET %1 = '14O' WHERE KQ02_COD_PROG = 1"_s.arg(colonna)));
        for (const char *chiave : scrittori) {
            if (colonna == u"KQ02_alttotril"_s && soloAltezza.contains(QString::fromLatin1(chiave)))
                continue;
            SCOPED_TRACE((colonna + u' ' + QString::fromLatin1(chiave)).toStdString());
            const esp::FormatoEsportazione *f = esp::esportazionePerNome(QString::fromLatin1(chiave));
            ASSERT_NE(f, nullptr);
            esp::DatiEsportazione d;
            d.bolla = kElBolla;
            d.anno = kElAnno;
            d.opzione = f->opzione;
            d.campi[0] = u"Pezzeinbolla.txt"_s;
            d.campi[1] = u"Difetti.txt"_s;
            d.campi[2] = u"7"_s;
            d.campi[3] = u"2026"_s;
            d.campi[4] = u"WJG.dat"_s;
            d.campi[5] = u"DDT-FTP.txt"_s;
            d.progPlumeri = u"120000000"_s;
            // The layout that exports the notes of the form's list.
            if (f->leggeLista)
                d.multi = QStringList{u"7/2026"_s};
            ScriptedPromptService prompt;
            prompt.chooseFile(uscita + u"/7.txt"_s);
            const esp::EsitoEsportazione e = f->esegui(d, conn());
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(u"2600001/1"_s)) << e.errore.toStdString();
            EXPECT_TRUE(e.errore.contains(colonna + u" \"14O\""_s)) << e.errore.toStdString();
            const QStringList scritti = QDir(uscita).entryList(QDir::Files);
            EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
            QDir(uscita).removeRecursively();
        }
    }
}

// The work order kept under both spellings of its number, each with a piece
// of progressive 1 on the note: each piece's defect records and the
// transfer's allowance sum are its own defects', never the other piece's
// (the reading finds both spellings for a piece whose defects carry the
// importer's blank).
TEST_P(EsportazioneLettura, TwoPiecesOfOneProgressiveUnderBothSpellingsKeepTheirDefects)
{
    inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                                {u"KQ02_COD_PROG"_s, 1},
                                {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                                {u"KQ02_NUM_PEZZA"_s, 201},
                                {u"KQ02_NUMPEZCLI"_s, u"C9"_s},
                                {u"KQ02_MT_LORDI"_s, Amount(30)}});
    inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                                  {u"KQ03_COD_PROG"_s, 1},
                                  {u"KQ03_STATO"_s, u"A"_s},
                                  {u"KQ03_GRPDIF"_s, u"A"_s},
                                  {u"KQ03_DIFETTO_KQ08"_s, u"XYZ"_s},
                                  {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                  {u"KQ03_DA_METRI"_s, Amount(50)},
                                  {u"KQ03_BONIFICO"_s, Amount::fromRaw(5000)}});
    const struct {
        const char *chiave;
        QString file;           // the defects' file of the layout
        QString fine;           // its line end
        int da, quanti;         // where a defect record names its piece
        QString prefisso;       // what a defect record begins with
    } casi[] = {
        {"tipo1", u"difetti.txt"_s, u"\r\n"_s, 2, 8, QString()},
        {"tipo1bis", u"difetti.txt"_s, u"\r\n"_s, 9, 8, QString()},
        {"trasferimento", u"ftp.txt"_s, u"\r\r\n"_s, 1, 7, u"D"_s},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.chiave);
        const QString uscita = m_folder->file(u"spellings_"_s + QString::fromLatin1(caso.chiave));
        const esp::EsitoEsportazione e = esportaTipo1(caso.chiave, uscita);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QFile f(uscita + u'/' + caso.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QHash<QString, QStringList> perPezza;
        QStringList pezze;
        for (const QString &riga : QString::fromLatin1(f.readAll()).split(caso.fine, Qt::SkipEmptyParts)) {
            if (riga.startsWith(u"P"_s) && caso.prefisso == u"D"_s)
                pezze << riga;
            if (!riga.startsWith(caso.prefisso))
                continue;
            QString chi = riga.mid(caso.da, caso.quanti).trimmed();
            while (chi.startsWith(u'0'))
                chi.remove(0, 1);
            perPezza[chi] << riga;
        }
        EXPECT_EQ(perPezza.value(u"101"_s).size(), 2) << perPezza.value(u"101"_s).join(u" | "_s).toStdString();
        EXPECT_EQ(perPezza.value(u"201"_s).size(), 1) << perPezza.value(u"201"_s).join(u" | "_s).toStdString();
        if (caso.prefisso == u"D"_s) {
            // The allowance sum of each piece (hidden defects included), in
            // hundredths at 145-151 of its piece record.
            ASSERT_EQ(pezze.size(), 3);
            EXPECT_EQ(pezze[0].mid(144, 7), u"0000150"_s);
            EXPECT_EQ(pezze[2].mid(144, 7), u"0000050"_s);
        }
    }
}

TZ_INSTANTIATE_DB_TEST(EsportazioneLettura);

} // namespace
} // namespace tz::test
