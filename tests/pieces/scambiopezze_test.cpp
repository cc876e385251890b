// The exchange pair of a work order on every engine: the files byte for
// byte against a pair laid out by hand, a round trip into an empty
// database, the values an export refuses, the pieces an import refuses and
// the files it will not read, and a failure half-way that stores nothing.
#include "pieces/piecesarea.h"
#include "pieces/scambiopezze.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace sp = tz::scambiopezze;

const QString kDispo = u"26000001"_s;

QByteArray golden(const QString &nome)
{
    QFile f(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../pieces/golden/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

void inserisci(const QString &conn, const QString &tabella, const RecordValues &v)
{
    const RecordResult r = RecordWriter(tabella).insert(conn, v);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

void dispo(const QString &conn, const QString &codice)
{
    inserisci(conn, u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, codice}, {u"KQ01_STATO"_s, u"A"_s}});
}

// The pieces of the golden pair (tests/pieces/golden): A (progressive 12,
// number 123) carries the rounding and cutting cases, B (13, 124) is empty
// but for its keys and a customer number of 20 characters.
RecordValues pezzaA()
{
    return {
        {u"KQ02_COD_NUMERO_KQ01"_s, kDispo},
        {u"KQ02_STATO"_s, u"A"_s},
        {u"KQ02_COD_PROG"_s, Amount(12)},
        {u"KQ02_NUMPEZCLI3"_s, u"A12"_s},
        {u"KQ02_NUMPEZCLI"_s, u"ROT-0001"_s},
        {u"KQ02_NUM_PEZZA"_s, Amount(123)},
        {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(u"12.345")},   // 0001234
        {u"KQ02_BONIFICO"_s, *Amount::fromDecimalString(u"1.5")},
        {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"12.355")}, // 0001236
        {u"KQ02_GR_MTQ"_s, *Amount::fromDecimalString(u"215.5")},      // 00216
        {u"KQ02_PERCDIFMT"_s, Amount(0)},
        {u"KQ02_NUMDIFP"_s, Amount(2)},
        {u"KQ02_NUMDIFM"_s, Amount(1)},
        {u"KQ02_NUMDIFG"_s, Amount(0)},
        {u"KQ02_NUMDIFS"_s, Amount(0)},
        {u"KQ02_PESO_LORDO"_s, Amount(15)},
        {u"KQ02_PERCBON"_s, *Amount::fromDecimalString(u"1.25")},
        {u"KQ02_ALTEZZADIC"_s, *Amount::fromDecimalString(u"214.5")},  // 00214
        {u"KQ02_BAGNO"_s, u"B7"_s},
        {u"KQ02_SCELTA"_s, Amount(1)},
        {u"KQ02_SOSP"_s, u"S"_s},
        {u"KQ02_ALTEZZA_P"_s, u"148,25"_s},                             // comes back 148,2
        {u"KQ02_DATA_LAV"_s, QDate(2026, 3, 5)},
        {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s},
        {u"KQ02_TEMPO_LAV"_s, Amount(3600)},
        {u"KQ02_MT_DICHIAR"_s, Amount(10)},
        {u"KQ02_COMMENTO"_s, u"riga uno\r\nriga due"_s},               // the line break: two blanks
        {u"KQ02_COMMENTO2"_s, u"caffè"_s},
        {u"KQ02_TEMPO_PAUS"_s, *Amount::fromDecimalString(u"120.5")},
        {u"KQ02_TEMPO_NET"_s, Amount(3480)},
        {u"KQ02_MACCHINA"_s, u"M1"_s},
        {u"KQ02_LOTTO"_s, u"L9"_s},
        {u"KQ02_RAPPORTO"_s, *Amount::fromDecimalString(u"12.5")},
        {u"KQ02_TEST1"_s, u"x"_s},
    };
}

RecordValues pezzaB()
{
    return {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo},
            {u"KQ02_COD_PROG"_s, Amount(13)},
            {u"KQ02_NUM_PEZZA"_s, Amount(124)},
            {u"KQ02_NUMPEZCLI"_s, u"ABCDEFGHIJKLMNOPQRST"_s}};
}

RecordValues difetto(const char *stato, int prog, const char *codice, const char *da, const char *a,
                     const char *bonifico, const char *dim, const char *note, int diforda, int difora, int coduni,
                     const char *gruppo, const char *retro)
{
    RecordValues v = {{u"KQ03_STATO"_s, QString::fromUtf8(stato)},
                      {u"KQ03_COD_NUMERO_KQ02"_s, kDispo},
                      {u"KQ03_COD_PROG"_s, Amount(prog)},
                      {u"KQ03_DIFETTO_KQ08"_s, QString::fromUtf8(codice)},
                      {u"KQ03_DA_METRI"_s, *Amount::fromDecimalString(QString::fromUtf8(da))},
                      {u"KQ03_A_METRI"_s, *Amount::fromDecimalString(QString::fromUtf8(a))},
                      {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(QString::fromUtf8(bonifico))},
                      {u"KQ03_DIFORDA"_s, Amount(diforda)},
                      {u"KQ03_DIFORA"_s, Amount(difora)},
                      {u"KQ03_CODUNI"_s, Amount(coduni)}};
    if (*dim)
        v.append({u"KQ03_DIMENSIONE"_s, QString::fromUtf8(dim)});
    if (*note)
        v.append({u"KQ03_NOTE"_s, QString::fromUtf8(note)});
    if (*gruppo)
        v.append({u"KQ03_GRPDIF"_s, QString::fromUtf8(gruppo)});
    if (*retro)
        v.append({u"KQ03_RETRO"_s, QString::fromUtf8(retro)});
    return v;
}

class ScambioPezze : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerPiecesArea);
        uscita = m_folder->file(u"uscita"_s);
        ASSERT_TRUE(QDir().mkpath(uscita));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
    }

    // The golden pieces and defects in `c`.
    void semina(const QString &c)
    {
        dispo(c, kDispo);
        inserisci(c, u"KQ02_PEZZE"_s, pezzaA());
        inserisci(c, u"KQ02_PEZZE"_s, pezzaB());
        inserisci(c, u"KQ03_DIFETTI"_s, difetto("A", 12, "BUCO", "1.5", "2.25", "0.5", "P", "", 10, 20, 123, "1", "r"));
        inserisci(c, u"KQ03_DIFETTI"_s, difetto("N", 12, "ALT", "5", "148.3", "0", "", "", 0, 0, 123, "", ""));
        inserisci(c, u"KQ03_DIFETTI"_s, difetto("A", 13, "MACCHIA", "0", "0.1", "0", "G", "X1", 0, 0, 124, "2", "R"));
    }

    // B first, then A: the list's order, not the table's.
    static QList<sp::PezzaElencata> elenco() { return {{kDispo, Amount(13)}, {kDispo, Amount(12)}}; }

    QString file(const char *suffisso) const { return uscita + u'/' + kDispo + QString::fromUtf8(suffisso); }

    int conta(const QString &c, const QString &sql, const Params &p = {})
    {
        Query q(c);
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? int(NullInLong(q.value(0))) : -1;
    }

    QString uscita;
};

// A defect row added to a stored piece moves the piece's save count.
bool unDifettoMuoveIlConteggio(const QString &c, const QString &dispo, Amount prog)
{
    const auto versione = [&] {
        Query q(c);
        return q.exec(u"SELECT COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                      "AND KQ02_COD_PROG = ?"_s,
                      {dispo, prog})
                       && q.next()
                   ? NullInLong(q.value(0))
                   : -1;
    };
    const qint64 prima = versione();
    Query q(c);
    return prima >= 0
           && q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
                     "VALUES (?, ?, 'NODO')"_s,
                     {dispo, prog})
           && versione() > prima;
}

TEST_P(ScambioPezze, ExportWritesThePairByteForByte)
{
    semina(conn());
    const sp::Esito e = sp::esporta(conn(), kDispo, elenco());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.messaggio, u"Esportazione completata"_s);
    EXPECT_EQ(e.pezze, 2);
    EXPECT_EQ(e.difetti, 3);
    EXPECT_EQ(leggi(file("p.txt")), golden(u"26000001p.txt"_s));
    EXPECT_EQ(leggi(file("d.txt")), golden(u"26000001d.txt"_s));
    // Nothing left beside them.
    EXPECT_EQ(QDir(uscita).entryList(QDir::Files).size(), 2);
}

// The pieces an importer stored with the one blank it leaves after the
// work order's code, their defects with them, are the work order's: the
// list shows them and the pair holds them as any other.
TEST_P(ScambioPezze, ExportTakesPiecesStoredWithTheImportersBlank)
{
    semina(conn());
    const QString sette = u"2600003"_s;
    dispo(conn(), sette);
    const struct {
        const char *nome;
        QString pezze; // the condition on the progressives stored under the blank
    } casi[] = {
        {"every piece", u"KQ02_COD_PROG IN (12, 13)"_s},
        {"one of the two", u"KQ02_COD_PROG = 12"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {sette})) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?"_s, {sette}));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE "_s + c.pezze, {sette + u' '}));
        ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ? WHERE "_s
                               + QString(c.pezze).replace(u"KQ02_"_s, u"KQ03_"_s),
                           {sette + u' '}));
        const sp::Esito e = sp::esporta(conn(), sette, {{sette, Amount(13)}, {sette, Amount(12)}});
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.pezze, 2);
        EXPECT_EQ(e.difetti, 3);
        EXPECT_EQ(leggi(uscita + u'/' + sette + u"p.txt"_s), golden(u"26000001p.txt"_s));
        EXPECT_EQ(leggi(uscita + u'/' + sette + u"d.txt"_s), golden(u"26000001d.txt"_s));
    }
}

// A work order kept under both spellings of its number, a piece of one
// progressive under each: each entry of the list writes its own piece,
// not the other spelling's twice.
TEST_P(ScambioPezze, EachSpellingsEntryWritesItsOwnPiece)
{
    semina(conn());
    const QString sette = u"2600004"_s;
    dispo(conn(), sette);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {sette})) << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?"_s, {sette}));
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) "
                       u"VALUES (?, ?, ?)"_s,
                       {sette + u' ', Amount(12), Amount(987)}))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 12"_s,
                       {sette}) && q.next());
    const QString propria = QStringLiteral("%1").arg(NullInIntero(q.value(0)), 9, 10, QLatin1Char(u'0'));
    const struct {
        const char *nome;
        QList<sp::PezzaElencata> elenco;
        QStringList numeri;
    } casi[] = {
        {"the order itself first", {{sette, Amount(12)}, {sette + u' ', Amount(12)}}, {propria, u"000000987"_s}},
        {"the imported one first", {{sette + u' ', Amount(12)}, {sette, Amount(12)}}, {u"000000987"_s, propria}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const sp::Esito e = sp::esporta(conn(), sette, c.elenco);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        const QList<QByteArray> righe = leggi(uscita + u'/' + sette + u"p.txt"_s).split('\n');
        QStringList numeri;
        for (const QByteArray &r : righe)
            if (r.size() > 45)
                numeri << QString::fromLatin1(r.mid(36, 9));
        EXPECT_EQ(numeri, c.numeri);
    }
}

TEST_P(ScambioPezze, AnEmptyListWritesTwoEmptyFiles)
{
    dispo(conn(), kDispo);
    const sp::Esito e = sp::esporta(conn(), kDispo, {});
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.messaggio, u"Esportazione completata"_s);
    EXPECT_EQ(leggi(file("p.txt")), QByteArray());
    EXPECT_EQ(leggi(file("d.txt")), QByteArray());
}

// The pair lands in the export folder however [EXP] PercPre is written: a
// folder without its closing separator is still the folder, and no
// setting means the program folder's export/.
TEST_P(ScambioPezze, ThePairGoesIntoTheExportFolderAsSet)
{
    dispo(conn(), kDispo);
    const QString senza = m_folder->file(u"senzabarra"_s);
    ASSERT_TRUE(QDir().mkpath(senza));
    const struct {
        const char *nome;
        QString percPre;
        QString cartella;
    } casi[] = {
        {"no closing separator", senza, senza + u'/'},
        {"Windows separators", QString(senza).replace(u'/', u'\\') + u'\\', senza + u'/'},
        {"missing", QString(), programFolder() + u"/export/"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, c.percPre));
        const sp::Esito e = sp::esporta(conn(), kDispo, {});
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        for (const char *s : {"p.txt", "d.txt"}) {
            const QString percorso = c.cartella + kDispo + QString::fromLatin1(s);
            EXPECT_TRUE(QFileInfo::exists(percorso)) << percorso.toStdString();
            QFile::remove(percorso);
        }
    }
    // A TarnoZT.ini that stands but cannot be read sets no folder: the pair
    // is not written into the program folder's export/ as if none were set.
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
    const sp::Esito e = sp::esporta(conn(), kDispo, {});
    ASSERT_TRUE(QDir().rmdir(pathTarnoIni()));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, u"Esportazione non eseguita: Impossibile leggere TarnoZT.ini ([EXP] PercPre): nessun file "
                           "scritto."_s);
    for (const char *s : {"p.txt", "d.txt"})
        EXPECT_FALSE(QFileInfo::exists(programFolder() + u"/export/"_s + kDispo + QString::fromLatin1(s))) << s;
}

// Each listed row is loaded by its own work order: a list spanning two
// orders gives both pieces, and a row whose piece is gone refuses the run.
TEST_P(ScambioPezze, RowsAreLoadedByTheirOwnWorkOrder)
{
    semina(conn());
    dispo(conn(), u"26000002"_s);
    RecordValues altra = pezzaB();
    setRecordValue(altra, u"KQ02_COD_NUMERO_KQ01"_s, u"26000002"_s);
    setRecordValue(altra, u"KQ02_NUM_PEZZA"_s, Amount(900));
    inserisci(conn(), u"KQ02_PEZZE"_s, altra);
    sp::Esito e = sp::esporta(conn(), kDispo, {{u"26000002"_s, Amount(13)}, {kDispo, Amount(12)}});
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    const QByteArray p = leggi(file("p.txt"));
    ASSERT_EQ(p.size(), 2 * 1435);
    EXPECT_EQ(p.mid(36, 9), "000000900");
    EXPECT_EQ(p.mid(1435 + 36, 9), "000000123");

    e = sp::esporta(conn(), kDispo, {{kDispo, Amount(12)}, {kDispo, Amount(77)}});
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.contains(u"Pezza 26000001/77: non trovata"_s)) << e.messaggio.toStdString();
}

// Whatever the list's order, each piece's record comes in its place and its
// defects after those of the piece before: a list of several pieces gives
// the records of each piece exported alone, one after the other. With the
// numbers rising with the progressives and against them, and a piece
// listed twice.
TEST_P(ScambioPezze, AnyListGivesEachPieceAloneInItsOrder)
{
    semina(conn());
    const QList<QList<int>> liste = {{12, 13}, {13, 12}, {12, 12, 13}, {13, 13}, {13, 12, 13}};
    for (const bool numeriContrari : {false, true}) {
        if (numeriContrari) {
            // B's number below A's: the progressives rise, the numbers fall.
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 100 WHERE KQ02_COD_PROG = 13"_s));
            ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = 100 WHERE KQ03_COD_PROG = 13"_s));
        }
        QHash<int, std::pair<QByteArray, QByteArray>> sola;
        for (const int prog : {12, 13}) {
            const sp::Esito e = sp::esporta(conn(), kDispo, {{kDispo, Amount(prog)}});
            ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
            sola[prog] = {leggi(file("p.txt")), leggi(file("d.txt"))};
            ASSERT_FALSE(sola[prog].first.isEmpty());
            ASSERT_FALSE(sola[prog].second.isEmpty());
        }
        for (const QList<int> &lista : liste) {
            std::string nomi;
            for (const int prog : lista)
                nomi += std::to_string(prog) + ' ';
            SCOPED_TRACE(testing::Message() << "numbers against progressives " << numeriContrari << ", list " << nomi);
            QList<sp::PezzaElencata> elenco;
            QByteArray p, d;
            for (const int prog : lista) {
                elenco.append({kDispo, Amount(prog)});
                p += sola[prog].first;
                d += sola[prog].second;
            }
            const sp::Esito e = sp::esporta(conn(), kDispo, elenco);
            ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
            EXPECT_EQ(e.pezze, lista.size());
            EXPECT_EQ(leggi(file("p.txt")), p);
            EXPECT_EQ(leggi(file("d.txt")), d);
        }
    }
}

// A value the field cannot carry refuses the whole export, naming piece
// and field; the pair already there stays as it was.
TEST_P(ScambioPezze, ExportRefusesValuesThatDoNotFit)
{
    struct Caso {
        const char *nome;
        const char *colonna;
        DbValue valore;
        const char *campo;
    };
    const Caso casi[] = {
        {"negative hundredths", "KQ02_BONIFICO", *Amount::fromDecimalString(u"-1.5"), "KQ02_BONIFICO"},
        {"hundredths too wide", "KQ02_MT_LORDI", Amount(100000), "KQ02_MT_LORDI"},
        {"negative whole value", "KQ02_GR_MTQ", Amount(-3), "KQ02_GR_MTQ"},
        {"whole value too wide", "KQ02_NUMDIFP", Amount(1000), "KQ02_NUMDIFP"},
        {"progressive too wide", "KQ02_COD_PROG", Amount(100000), "KQ02_COD_PROG"},
        {"number too wide", "KQ02_NUM_PEZZA", Amount(1000000000LL), "KQ02_NUM_PEZZA"},
        {"number missing", "KQ02_NUM_PEZZA", DbValue(), "KQ02_NUM_PEZZA"},
        {"time too wide for its text", "KQ02_TEMPO_PAUS", Amount(12345678), "KQ02_TEMPO_PAUS"},
    };
    dispo(conn(), kDispo);
    const QByteArray prima = "vecchio\r\n";
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query pulisci(conn());
        ASSERT_TRUE(pulisci.exec(u"DELETE FROM KQ02_PEZZE"_s));
        RecordValues v = pezzaA();
        setRecordValue(v, QString::fromUtf8(c.colonna), c.valore);
        inserisci(conn(), u"KQ02_PEZZE"_s, v);
        ASSERT_TRUE(QFile::remove(file("p.txt")) || !QFile::exists(file("p.txt")));
        {
            QFile f(file("p.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(prima);
        }
        QFile::remove(file("d.txt"));
        const Amount prog = c.valore.isNull() || QString::fromUtf8(c.colonna) != u"KQ02_COD_PROG"_s
                                ? Amount(12)
                                : c.valore.amount();
        const sp::Esito e = sp::esporta(conn(), kDispo, {{kDispo, prog}});
        EXPECT_FALSE(e.ok);
        ASSERT_EQ(e.dettagli.size(), 1) << e.messaggio.toStdString();
        EXPECT_TRUE(e.dettagli[0].startsWith(u"Pezza 26000001/"_s)) << e.dettagli[0].toStdString();
        EXPECT_TRUE(e.dettagli[0].contains(QString::fromUtf8(c.campo))) << e.dettagli[0].toStdString();
        EXPECT_EQ(leggi(file("p.txt")), prima);
        EXPECT_FALSE(QFile::exists(file("d.txt")));
    }
}

TEST_P(ScambioPezze, ANegativeDefectValueNamesThePieceAndTheDefect)
{
    semina(conn());
    inserisci(conn(), u"KQ03_DIFETTI"_s, difetto("A", 12, "STF", "3", "-1.2", "0", "", "", 0, 0, 123, "", ""));
    const sp::Esito e = sp::esporta(conn(), kDispo, elenco());
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(e.dettagli.size(), 1);
    EXPECT_TRUE(e.dettagli[0].startsWith(u"Pezza 26000001/12 (n. 123), difetto STF: "_s)) << e.dettagli[0].toStdString();
    EXPECT_TRUE(e.dettagli[0].contains(u"KQ03_A_METRI"_s));
    EXPECT_FALSE(QFile::exists(file("p.txt")));
    EXPECT_FALSE(QFile::exists(file("d.txt")));
}

// The code names the files: only a plain name is taken.
TEST_P(ScambioPezze, ExportTakesOnlyASafeCode)
{
    for (const QString &codice : {u"../26000001"_s, u""_s, u"26/01"_s, u"C:x"_s}) {
        const sp::Esito e = sp::esporta(conn(), codice, {});
        EXPECT_FALSE(e.ok) << codice.toStdString();
        EXPECT_TRUE(e.messaggio.startsWith(u"Nome di file non valido"_s)) << e.messaggio.toStdString();
    }
    EXPECT_TRUE(QDir(uscita).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(m_folder->path()).entryList({u"*.txt"_s}, QDir::Files).isEmpty());
}

// Both or neither: when the defect file cannot be written the piece file
// is put back as it was.
TEST_P(ScambioPezze, ExportWritesBothFilesOrNeither)
{
    semina(conn());
    {
        QFile f(file("p.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio\r\n");
    }
    ASSERT_TRUE(QDir().mkpath(file("d.txt"))); // a folder where the defect file goes
    const sp::Esito e = sp::esporta(conn(), kDispo, elenco());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(leggi(file("p.txt")), QByteArray("vecchio\r\n"));
}

// A piece or a defect SQLite cannot compute is met only at its step, where
// the walk ends as after the last row: the export then writes neither
// file, never a pair without the rows after it, and says the read failed.
TEST_P(ScambioPezze, RowsReadPartWayWriteNeitherFile)
{
    semina(conn());
    const struct {
        const char *nome, *tabella, *colonna, *condizione;
    } casi[] = {
        {"piece", "KQ02_PEZZE", "KQ02_MT_LORDI", "KQ02_COD_PROG = 13"},
        {"defect", "KQ03_DIFETTI", "KQ03_DA_METRI", "KQ03_DIFETTO_KQ08 = 'MACCHIA'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                      QString::fromLatin1(c.condizione));
        const sp::Esito e = sp::esporta(conn(), kDispo, elenco());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.messaggio.startsWith(u"Esportazione non eseguita: "_s)) << e.messaggio.toStdString();
        EXPECT_FALSE(e.messaggio.contains(u"non trovata"_s)) << e.messaggio.toStdString();
        EXPECT_EQ(leggi(file("p.txt")), QByteArray("<manca>"));
        EXPECT_EQ(leggi(file("d.txt")), QByteArray("<manca>"));
    }
}

// Export, then import into an empty database: every value as the pair
// carries it, with the progressives moved by 3000 in the "generale"
// numbering only.
TEST_P(ScambioPezze, RoundTripIntoAnEmptyDatabase)
{
    semina(conn());
    const sp::Esito esp = sp::esporta(conn(), kDispo, elenco());
    ASSERT_TRUE(esp.ok) << esp.messaggio.toStdString();

    for (const bool generale : {false, true}) {
        SCOPED_TRACE(generale ? "generale" : "progressivo");
        ScratchDatabase altro(engine());
        QStringList errori;
        ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString(), {}, &errori))
            << errori.join(u'\n').toStdString();
        const QString c = altro.connectionString();
        dispo(c, u"27000009"_s);
        // The defect file chosen: the pair all the same.
        const sp::Esito imp = sp::importa(c, u"27000009"_s, file("d.txt"), generale);
        ASSERT_TRUE(imp.ok) << imp.messaggio.toStdString();
        EXPECT_EQ(imp.messaggio, u"Importazione completata"_s);
        EXPECT_EQ(imp.pezze, 2);
        EXPECT_EQ(imp.difetti, 3);
        const int scost = generale ? 3000 : 0;

        Query q(c);
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(123)}));
        ASSERT_TRUE(q.next());
        const auto testo = [&](const char *col) { return NullInTesto(q.value(QString::fromUtf8(col))); };
        const auto numero = [&](const char *col) { return NullInValuta(q.value(QString::fromUtf8(col))); };
        EXPECT_EQ(testo("KQ02_COD_NUMERO_KQ01"), u"27000009"_s);
        EXPECT_EQ(numero("KQ02_COD_PROG"), Amount(12 + scost));
        EXPECT_EQ(testo("KQ02_STATO"), u"A"_s);
        EXPECT_EQ(testo("KQ02_NUMPEZCLI3"), u"A12"_s);
        EXPECT_EQ(numero("KQ02_MT_LORDI"), *Amount::fromDecimalString(u"12.34"));
        EXPECT_EQ(numero("KQ02_BONIFICO"), *Amount::fromDecimalString(u"1.5"));
        EXPECT_EQ(numero("KQ02_PESO_NETTO"), *Amount::fromDecimalString(u"12.36"));
        EXPECT_EQ(numero("KQ02_GR_MTQ"), Amount(216));
        EXPECT_EQ(numero("KQ02_ALTEZZADIC"), Amount(214));
        EXPECT_EQ(numero("KQ02_NUMDIFP"), Amount(2));
        EXPECT_EQ(numero("KQ02_BONCONC"), Amount(0)); // empty: 0
        EXPECT_EQ(numero("KQ02_SCELTA"), Amount(1));
        EXPECT_EQ(testo("KQ02_SOSP"), u"S"_s);
        EXPECT_EQ(testo("KQ02_PACKL"), QString());
        EXPECT_FALSE(q.value(u"KQ02_PACKL"_s).isNull()); // empty text, not Null
        EXPECT_EQ(testo("KQ02_ALTEZZA_P"), u"148,2"_s);
        EXPECT_EQ(NullInData(q.value(u"KQ02_DATA_LAV"_s)).date(), QDate(2026, 3, 5));
        EXPECT_EQ(numero("KQ02_TEMPO_LAV"), Amount(3600));
        EXPECT_EQ(numero("KQ02_TEMPO_PAUS"), *Amount::fromDecimalString(u"120.5"));
        EXPECT_EQ(numero("KQ02_MT_DICHIAR"), Amount(10));
        EXPECT_EQ(testo("KQ02_COMMENTO"), u"riga uno  riga due"_s);
        EXPECT_EQ(testo("KQ02_COMMENTO2"), u"caffè"_s);
        EXPECT_EQ(numero("KQ02_RAPPORTO"), *Amount::fromDecimalString(u"12.5"));
        EXPECT_EQ(testo("KQ02_LOTTO"), u"L9"_s);
        EXPECT_EQ(testo("KQ02_TEST1"), u"x"_s);
        EXPECT_EQ(numero("KQ02_NUM_PACKL_KQ04"), Amount(0));
        EXPECT_TRUE(q.value(u"KQ02_FATNUM"_s).isNull());

        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(124)}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(numero("KQ02_COD_PROG"), Amount(13 + scost));
        EXPECT_EQ(testo("KQ02_NUMPEZCLI"), u"ABCDEFGHIJKLMNO"_s);
        EXPECT_TRUE(q.value(u"KQ02_DATA_LAV"_s).isNull()); // eight blanks: no date

        ASSERT_TRUE(q.exec(u"SELECT KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, KQ03_DIFETTO_KQ08, "
                           "KQ03_A_METRI, KQ03_RETRO, KQ03_NOTE FROM KQ03_DIFETTI ORDER BY KQ03_ID"_s));
        struct Atteso {
            int prog;
            const char *stato, *codice, *aMetri, *retro, *note;
        };
        const Atteso attesi[] = {{13, "A", "MACCHIA", "0.1", "R", "X1"},
                                 {12, "A", "BUCO", "2.25", "R", ""}, // "r" comes back "R"
                                 {12, "N", "ALT", "148.3", "", ""}}; // hidden ones travel too
        for (const Atteso &a : attesi) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), u"27000009"_s);
            EXPECT_EQ(NullInValuta(q.value(1)), Amount(a.prog + scost));
            EXPECT_EQ(NullInTesto(q.value(2)), QString::fromUtf8(a.stato));
            EXPECT_EQ(NullInTesto(q.value(3)), QString::fromUtf8(a.codice));
            EXPECT_EQ(NullInValuta(q.value(4)), *Amount::fromDecimalString(QString::fromUtf8(a.aMetri)));
            EXPECT_EQ(NullInTesto(q.value(5)), QString::fromUtf8(a.retro));
            EXPECT_EQ(NullInTesto(q.value(6)), QString::fromUtf8(a.note));
        }
        EXPECT_FALSE(q.next());
        // The import wrote its defects with their count's trigger set aside
        // (SQLite): it stands again, and a defect added later moves the count.
        EXPECT_TRUE(unDifettoMuoveIlConteggio(c, u"27000009"_s, Amount(13 + scost)));
    }
}

// The receiving work order typed in small letters: the pieces and defects
// carry its code as the work order stores it.
TEST_P(ScambioPezze, ImportWritesTheWorkOrderCodeAsStored)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    ScratchDatabase altro(engine());
    ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
    const QString c = altro.connectionString();
    dispo(c, u"27P0009"_s);
    const sp::Esito e = sp::importa(c, u"27p0009"_s, file("p.txt"), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    for (const char *sql : {"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE", "SELECT KQ03_COD_NUMERO_KQ02 FROM KQ03_DIFETTI"}) {
        SCOPED_TRACE(sql);
        Query q(c);
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
        int righe = 0;
        while (q.next()) {
            EXPECT_EQ(NullInTesto(q.value(0)), u"27P0009"_s);
            ++righe;
        }
        EXPECT_GT(righe, 0);
    }
}

// A work order kept under both spellings is two work orders: the pieces
// and defects imported into one go under its own spelling, checked against
// its own progressives only.
TEST_P(ScambioPezze, ImportGoesIntoTheSpellingOfTheWorkOrderLoaded)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    for (const QString &scelta : {u"27P0009 "_s, u"27P0009"_s}) {
        SCOPED_TRACE(scelta.toStdString());
        ScratchDatabase altro(engine());
        ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
        const QString c = altro.connectionString();
        dispo(c, u"27P0009"_s);
        dispo(c, u"27P0009 "_s);
        const sp::Esito e = sp::importa(c, scelta, file("p.txt"), false);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_TRUE(e.rifiutate.isEmpty());
        for (const char *sql :
             {"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE", "SELECT KQ03_COD_NUMERO_KQ02 FROM KQ03_DIFETTI"}) {
            SCOPED_TRACE(sql);
            Query q(c);
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
            int righe = 0;
            while (q.next()) {
                EXPECT_EQ(testoComeSalvato(q.value(0)), scelta);
                ++righe;
            }
            EXPECT_GT(righe, 0);
        }
    }
}

TEST(ScambioPezzeCoppia, EitherFileOfThePairNamesIt)
{
    const auto p = sp::coppiaScelta(u"/x/26000001p.txt"_s);
    const auto d = sp::coppiaScelta(u"/x/26000001D.TXT"_s);
    ASSERT_TRUE(p && d);
    EXPECT_EQ(p->pezze, u"/x/26000001p.txt"_s);
    EXPECT_EQ(p->difetti, u"/x/26000001d.txt"_s);
    EXPECT_EQ(d->pezze, u"/x/26000001p.txt"_s);
    QString m;
    EXPECT_FALSE(sp::coppiaScelta(u"/x/26000001.dat"_s, &m));
    EXPECT_TRUE(m.contains(u"26000001.dat"_s));
    EXPECT_FALSE(sp::coppiaScelta(u"p.txt"_s));
}

// The pieces an import refuses, each named with its number as the file
// writes it; the others go in with their defects, the refused ones'
// defects stay out.
TEST_P(ScambioPezze, ImportRefusesPiecesItCannotTake)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    struct Caso {
        const char *nome;
        // What the receiving database holds already.
        std::function<void(ScambioPezze &, const QString &)> prima;
        const char *motivo;
        QString ricevente = u"27000009"_s; // the receiving work order
    };
    const Caso casi[] = {
        {"number held by another work order",
         [](ScambioPezze &t, const QString &c) {
             dispo(c, u"25000001"_s);
             inserisci(c, u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"25000001"_s},
                                            {u"KQ02_COD_PROG"_s, Amount(1)},
                                            {u"KQ02_NUM_PEZZA"_s, Amount(124)}});
             (void)t;
         },
         "Pezza 000000124: numero già presente"},
        {"progressive taken in the work order",
         [](ScambioPezze &t, const QString &c) {
             inserisci(c, u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"27000009"_s},
                                            {u"KQ02_COD_PROG"_s, Amount(13)},
                                            {u"KQ02_NUM_PEZZA"_s, Amount(555)}});
             (void)t;
         },
         "Pezza 000000124: progressivo 13 già presente nella disposizione 27000009"},
        // Held under the code with the blank an importer leaves after it.
        {"progressive taken under the code with a blank",
         [](ScambioPezze &t, const QString &c) {
             inserisci(c, u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2700009 "_s},
                                            {u"KQ02_COD_PROG"_s, Amount(13)},
                                            {u"KQ02_NUM_PEZZA"_s, Amount(555)}});
             (void)t;
         },
         "Pezza 000000124: progressivo 13 già presente nella disposizione 2700009", u"2700009"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScratchDatabase altro(engine());
        ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
        const QString a = altro.connectionString();
        dispo(a, c.ricevente);
        c.prima(*this, a);
        const int pezzePrima = conta(a, u"SELECT COUNT(*) FROM KQ02_PEZZE"_s);
        const sp::Esito e = sp::importa(a, c.ricevente, file("p.txt"), false);
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio,
                  u"Importazione completata. Non è stato possibile importare le seguenti pezze:  000000124;"_s);
        EXPECT_EQ(e.dettagli, QStringList{QString::fromUtf8(c.motivo)});
        EXPECT_EQ(e.pezze, 1);
        EXPECT_EQ(e.difetti, 2);
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), pezzePrima + 1);
        // The accepted piece has its defects; the refused one's stay out.
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ?"_s, {Amount(123)}), 2);
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ?"_s, {Amount(124)}), 0);
    }
}

// A defect record whose piece the piece file lacks goes in all the same,
// under the progressive and number it carries.
TEST_P(ScambioPezze, ADefectWithoutItsPieceInThePairIsInserted)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    QByteArray d = leggi(file("d.txt"));
    QByteArray orfano = d.left(68);
    orfano.replace(1, 8, "77      ");
    orfano.replace(55, 9, "000000777");
    ASSERT_EQ(orfano.size(), 68);
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"orfano"_s)));
    m_folder->write(u"orfano/26000001p.txt"_s, leggi(file("p.txt")));
    m_folder->write(u"orfano/26000001d.txt"_s, d + orfano);
    ScratchDatabase altro(engine());
    ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
    const QString a = altro.connectionString();
    dispo(a, u"27000009"_s);
    const sp::Esito e = sp::importa(a, u"27000009"_s, m_folder->file(u"orfano/26000001p.txt"_s), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.messaggio, u"Importazione completata"_s);
    EXPECT_EQ(e.pezze, 2);
    EXPECT_EQ(e.difetti, 4);
    EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? AND KQ03_COD_PROG = ?"_s,
                    {Amount(777), Amount(77)}),
              1);
}

// A defect whose piece the pair does not carry goes to the piece the work
// order already keeps at its progressive: that piece's save count moves, as
// for any defect written to it, and a workstation holding it open is told
// at its save rather than writing its defect list over the one imported.
TEST_P(ScambioPezze, AnImportedDefectOfAPieceAlreadyStoredMovesItsSaveCount)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    QByteArray d = leggi(file("d.txt"));
    QByteArray orfano = d.left(68);
    orfano.replace(1, 8, "77      ");
    orfano.replace(55, 9, "000000777");
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"orfano"_s)));
    m_folder->write(u"orfano/26000001p.txt"_s, leggi(file("p.txt")));
    m_folder->write(u"orfano/26000001d.txt"_s, d + orfano);
    ScratchDatabase altro(engine());
    ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
    const QString a = altro.connectionString();
    dispo(a, u"27000009"_s);
    inserisci(a, u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"27000009"_s},
                                   {u"KQ02_COD_PROG"_s, Amount(77)},
                                   {u"KQ02_NUM_PEZZA"_s, Amount(5077)}});
    const auto versione = [&] {
        return conta(a, u"SELECT COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 5077"_s);
    };
    const int prima = versione();
    const sp::Esito e = sp::importa(a, u"27000009"_s, m_folder->file(u"orfano/26000001p.txt"_s), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.difetti, 4);
    EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? AND KQ03_COD_PROG = ?"_s,
                    {Amount(777), Amount(77)}),
              1);
    EXPECT_GT(versione(), prima);
}

// A pair the import will not read: nothing at all is inserted and the
// message says where.
TEST_P(ScambioPezze, ImportRefusesFilesItCannotRead)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    const QByteArray p = leggi(file("p.txt"));
    const QByteArray d = leggi(file("d.txt"));
    QByteArray conCr = p;
    conCr[1435 + 300] = '\r'; // a CR inside the second record's comment
    QByteArray lettere = p;
    lettere.replace(36, 9, "00000012A");
    QByteArray corta = d;
    corta.remove(68 + 20, 1);
    QByteArray troppiMetri = p;
    troppiMetri.replace(45, 7, "1000000"); // 10.000,00 m

    struct Caso {
        const char *nome;
        QByteArray pezze, difetti;
        const char *messaggio; // the message holds it
    };
    const Caso casi[] = {
        {"a CR inside a record", conCr, d, "26000001p.txt: riga 2: il record ha 300 caratteri invece di 1433"},
        {"a number that is not one", lettere, d, "26000001p.txt: riga 1, posizioni 37-45 (KQ02_NUM_PEZZA)"},
        {"a defect record cut short", p, corta, "26000001d.txt: riga 2: il record ha 65 caratteri invece di 66"},
        {"metres no field holds", troppiMetri, d,
         "26000001p.txt: riga 1: Il valore del campo \"KQ02_MT_LORDI\" non può superare 9999,99"},
    };
    const QString cartella = m_folder->file(u"arrivo"_s);
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScratchDatabase altro(engine());
        ASSERT_TRUE(SchemaRegistry::instance().ensure(altro.connectionString()));
        const QString a = altro.connectionString();
        dispo(a, u"27000009"_s);
        m_folder->write(u"arrivo/26000001p.txt"_s, c.pezze);
        m_folder->write(u"arrivo/26000001d.txt"_s, c.difetti);
        const sp::Esito e = sp::importa(a, u"27000009"_s, cartella + u"/26000001p.txt"_s, false);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.messaggio.startsWith(u"Importazione non eseguita: "_s)) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.contains(QString::fromUtf8(c.messaggio))) << e.messaggio.toStdString();
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), 0);
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), 0);
    }
}

// A file of LF lines reads as such; a piece the pair holds twice is
// refused whole, since which copy the defects belong to cannot be told.
TEST_P(ScambioPezze, ImportReadsLfLinesAndRefusesAPieceHeldTwice)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    const QByteArray p = leggi(file("p.txt"));
    QByteArray soloLf = p;
    soloLf.replace("\r\n", "\n");
    QByteArray lf = leggi(file("d.txt"));
    lf.replace("\r\n", "\n");
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"arrivo"_s)));
    m_folder->write(u"arrivo/26000001p.txt"_s, soloLf);
    m_folder->write(u"arrivo/26000001d.txt"_s, lf);
    dispo(conn(), u"27000009"_s);
    dispo(conn(), u"27000010"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000"_s));
    sp::Esito e = sp::importa(conn(), u"27000009"_s, m_folder->file(u"arrivo/26000001d.txt"_s), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.pezze, 2);
    EXPECT_EQ(e.difetti, 3);

    // Past both the moved and the imported numbers: PostgreSQL checks the
    // unique number at each row, so a step onto a number not yet moved
    // away fails depending on the rows' physical order.
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 2000"_s));
    m_folder->write(u"arrivo/26000001p.txt"_s, p + p.mid(1435));
    e = sp::importa(conn(), u"27000010"_s, m_folder->file(u"arrivo/26000001p.txt"_s), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.rifiutate, (QStringList{u"000000123"_s, u"000000123"_s}));
    EXPECT_EQ(e.pezze, 1);
    EXPECT_EQ(e.difetti, 1);
    EXPECT_EQ(conta(conn(), u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {u"27000010"_s}), 1);
}

TEST_P(ScambioPezze, ImportNeedsTheWorkOrderAndBothFiles)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    sp::Esito e = sp::importa(conn(), u"29999999"_s, file("p.txt"), false);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, u"La scheda richiesta non esiste"_s);
    // A work order stored with the blank an importer leaves after its code
    // is there: the pieces go in under the number.
    dispo(conn(), u"2700011 "_s);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000"_s));
    }
    e = sp::importa(conn(), u"2700011"_s, file("p.txt"), false);
    EXPECT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(conta(conn(), u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {u"2700011"_s}), 2);

    dispo(conn(), u"27000009"_s);
    ASSERT_TRUE(QFile::remove(file("d.txt")));
    e = sp::importa(conn(), u"27000009"_s, file("p.txt"), false);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.contains(u"26000001d.txt"_s)) << e.messaggio.toStdString();
    EXPECT_EQ(conta(conn(), u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {u"27000009"_s}), 0);
}

// A row the database refuses half-way (a dye lot longer than its column,
// from another installation's pair) rolls back the pieces and defects
// already inserted.
TEST_P(ScambioPezze, AFailureHalfWayStoresNothing)
{
    semina(conn());
    ASSERT_TRUE(sp::esporta(conn(), kDispo, elenco()).ok);
    QByteArray p = leggi(file("p.txt"));
    p.replace(1435 + 144, 10, "BAGNOLUNGO"); // the second piece: 10 characters for a column of 8
    m_folder->write(u"uscita/26000001p.txt"_s, p);
    dispo(conn(), u"27000009"_s);
    const int pezze = conta(conn(), u"SELECT COUNT(*) FROM KQ02_PEZZE"_s);
    const int difetti = conta(conn(), u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s);
    // Numbers free in this database: the first piece goes in before the
    // second fails.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000"_s));
    const sp::Esito e = sp::importa(conn(), u"27000009"_s, file("p.txt"), false);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.startsWith(u"Importazione non eseguita: pezza 000000123, inserimento della pezza: "_s))
        << e.messaggio.toStdString();
    EXPECT_EQ(conta(conn(), u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), pezze);
    EXPECT_EQ(conta(conn(), u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), difetti);
    // The trigger set aside for the import's defects is back with the rollback.
    EXPECT_TRUE(unDifettoMuoveIlConteggio(conn(), kDispo, Amount(12)));
}

TEST_P(ScambioPezze, TheNumberingIsGeneraleOnlyWhenSpeltExactly)
{
    const std::pair<const char *, std::optional<bool>> casi[] = {
        {"generale", true}, {"Generale", false}, {"", false}, {"locale", false}};
    for (const auto &[valore, atteso] : casi) {
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, QString::fromUtf8(valore)));
        EXPECT_EQ(sp::numerazioneGenerale(), atteso) << valore;
    }
    // A file that stands but cannot be read tells neither.
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    EXPECT_EQ(sp::numerazioneGenerale(), std::nullopt);
    ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
}

TZ_INSTANTIATE_DB_TEST(ScambioPezze);

} // namespace
} // namespace tz::test
