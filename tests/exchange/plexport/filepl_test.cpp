// The packing list's customer files: DORMAK and SVN records (every line of
// its width, the fields at their columns, halves to even, the twenty-slot
// cap, defects of size "X" and hidden ones left out, a number too wide
// refusing the file), the Tesmira file on the list's pieces and the jobs of
// the form with their closing.
#include "exchange/exchangearea.h"
#include "exchange/plexport/filepl.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void fptAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

Amount fptA(const char *s) { return *Amount::fromDecimalString(QString::fromLatin1(s)); }

class FilePLTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&fptAree);
        cartella = m_folder->path() + u"/uscita/"_s;
        QDir().mkpath(cartella);
        m_folder->write(u"TarnoZT.ini"_s, "[EXP]\r\nPercPre=" + cartella.toUtf8() + "\r\n");
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    Amount lista(const QString &numero, RecordValues altro = {})
    {
        RecordValues v{{u"KQ04_NUMERO"_s, numero}, {u"KQ04_ANNO"_s, u"2024"_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return Amount(static_cast<long long>(r.id.value_or(0)));
    }
    void pezza(const char *dispo, int prog, int numero, const Amount &idLista, RecordValues altro = {})
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(dispo)},
                       {u"KQ02_COD_PROG"_s, Amount(prog)},
                       {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                       {u"KQ02_NUM_PACKL_KQ04"_s, idLista}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void difetto(const char *dispo, int prog, int numero, const char *codice, const char *dim, const char *da,
                 const char *stato = "A", RecordValues altro = {})
    {
        RecordValues v{{u"KQ03_COD_NUMERO_KQ02"_s, QString::fromLatin1(dispo)},
                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                       {u"KQ03_CODUNI"_s, Amount(numero)},
                       {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                       {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(dim)},
                       {u"KQ03_DA_METRI"_s, fptA(da)},
                       {u"KQ03_STATO"_s, QString::fromLatin1(stato)},
                       {u"KQ03_GRPDIF"_s, u"1"_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        scrivi(u"KQ03_DIFETTI"_s, v);
    }
    // List 123 of 2024: work order 00000123 closed, pieces 12 and 13 on the
    // list, 14 on none; a second work order, open, with piece 1.
    Amount semina()
    {
        const Amount id = lista(u"123"_s, {{u"KQ04_DATA"_s, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                                           {u"KQ04_DATA_B"_s, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                                           {u"KQ04_N_BOLLA"_s, u"77"_s}});
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"00000123"_s}, {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_PEZZAORIGINE"_s, u" G "_s}, {u"KQ01_DISPOCLI"_s, u"CLI123456789"_s},
                                  {u"KQ01_ORDINE"_s, u"XY12345/7"_s}, {u"KQ01_RD5"_s, u"rd5"_s},
                                  {u"KQ01_NOTEZERIRAD"_s, u"per l'imbarco"_s}, {u"KQ01_DIVISIONE"_s, u"DIV1"_s},
                                  {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"00000456"_s}, {u"KQ01_STATO"_s, u"A"_s},
                                  {u"KQ01_NOTEZERIRAD"_s, u"Imbarco"_s}});
        pezza("00000123", 12, 5001, id,
              {{u"KQ02_NUMPEZCLI"_s, u"PZ0000000001"_s}, {u"KQ02_MT_LORDI"_s, fptA("52.35")},
               {u"KQ02_BONIFICO"_s, fptA("1.2")}, {u"KQ02_PESO_NETTO"_s, fptA("12.5")},
               {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_DATA_LAV"_s, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
               {u"KQ02_COMMENTO"_s, u"riga1\r\nriga2"_s}, {u"KQ02_RP1"_s, u"3"_s}, {u"KQ02_RP2"_s, u"7"_s},
               {u"KQ02_ALTEZZA_P"_s, u"148"_s}, {u"KQ02_alttotril"_s, u"150"_s}});
        pezza("00000123", 13, 5002, id, {{u"KQ02_MT_LORDI"_s, fptA("52.345")}, {u"KQ02_SCELTA"_s, Amount(2)}});
        pezza("00000123", 14, 5003, Amount());
        pezza("00000456", 1, 5004, id, {{u"KQ02_NUMPEZCLI"_s, u"CORTO"_s}, {u"KQ02_SCELTA"_s, Amount(9)}});
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"00000123"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"PZ0000000001"_s},
                                        {u"KQ21_ORIGINE"_s, u"  ORIGINE-PZ1  "_s}});
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"1BUC"_s}, {u"KQ08_DESC_DIF"_s, u"Bucato"_s}});
        difetto("00000123", 12, 5001, "A", "P", "1.5", "A", {{u"KQ03_BONIFICO"_s, fptA("0.25")}});
        difetto("00000123", 12, 5001, "BUC", "G", "10", "A",
                {{u"KQ03_A_METRI"_s, fptA("12")}, {u"KQ03_RETRO"_s, u"R"_s}, {u"KQ03_DIFORDA"_s, fptA("0.5")}});
        difetto("00000123", 12, 5001, "MAC", "X", "20");
        difetto("00000123", 12, 5001, "NOD", "M", "30", "N");
        return id;
    }
    plexport::RichiestaEsportazionePL richiesta(const Amount &id)
    {
        plexport::RichiestaEsportazionePL r;
        r.idLista = id;
        r.numero = u"123"_s;
        r.anno = u"2024"_s;
        r.connessione = conn();
        return r;
    }
    QStringList righe(const QString &nome) const
    {
        QFile f(cartella + nome);
        if (!f.open(QIODevice::ReadOnly))
            return {u"<missing>"_s};
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList out = QString::fromLatin1(b).split(u"\r\n"_s);
        out.removeLast();
        return out;
    }

    ScriptedPromptService prompt;
    QString cartella;
};

TEST_P(FilePLTest, DormakWritesOneRecordOf1736PerPiece)
{
    const Amount id = semina();
    // A piece announced without a number names no piece: piece 13, whose
    // customer number is blank, is not given that record.
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, "
                                   "KQ21_ORIGINE) VALUES ('00000123', '', 'ANNUNCIATA SENZA NUMERO')"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = ' ' WHERE KQ02_NUM_PEZZA = 5002"_s));
    // A size "x" in small letters takes no slot, as "X" does not.
    difetto("00000123", 12, 5001, "LAV", "x", "5");
    const auto e = plexport::esportaDormak(richiesta(id));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.avvisi, QStringList{u"ESPORTAZIONE COMPLETATA"_s});
    const QStringList r = righe(u"IMPDORMAK.TXT"_s);
    ASSERT_EQ(r.size(), 3);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 1736);
    const QString &a = r[0];
    EXPECT_EQ(a.mid(0, 258), u"ORIGINE-PZ1"_s.leftJustified(258));
    EXPECT_EQ(a.mid(258, 10), u"00123-12  "_s);
    EXPECT_EQ(a.mid(268, 12), u"005235005115"_s);
    EXPECT_EQ(a.mid(280, 8), u"00012500"_s);
    EXPECT_EQ(a.mid(288, 9), u"105032024"_s);
    EXPECT_EQ(a.mid(297, 309), QString(309, u' '));
    // Slots by start metre: " A" without description, then "UC" Bucato.
    EXPECT_EQ(a.mid(606, 44), u" A"_s + QString(30, u' ') + u"000150000025"_s);
    EXPECT_EQ(a.mid(650, 44), u"UC"_s + u"Bucato"_s.leftJustified(30) + u"001000000000"_s);
    EXPECT_EQ(a.mid(694, 18 * 44), QString(18 * 44, u' '));
    EXPECT_EQ(a.mid(1486), u"riga1  riga2"_s.leftJustified(250));
    // Without origin record or defects; 52.345 m is 005234 (half to even).
    const QString &b = r[1];
    EXPECT_EQ(b.mid(0, 258), QString(258, u' '));
    EXPECT_EQ(b.mid(268, 12), u"005234005234"_s);
    EXPECT_EQ(b.mid(289, 8), QString(8, u' ')); // no processing date
    EXPECT_EQ(b.mid(606, 880), QString(880, u' '));
}

TEST_P(FilePLTest, DormakSendsTheOriginOfThePiecesOwnWorkOrder)
{
    const Amount id = semina();
    // The work order kept (as a seven-digit number) with the importer's
    // blank after it, and a second one under the trimmed spelling that
    // announced a piece of the same customer number: the piece sends its
    // own work order's record.
    for (const char *sql :
         {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '0000123 ' WHERE KQ01_COD_NUMERO_KQ02 = '00000123'",
          "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '0000123 ' WHERE KQ02_COD_NUMERO_KQ01 = '00000123'",
          "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '0000123 ' WHERE KQ03_COD_NUMERO_KQ02 = '00000123'",
          "UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = '0000123 ' WHERE KQ21_DISPNUM_KQ01 = '00000123'",
          "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES ('0000123', 'C')",
          "INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
          "VALUES ('0000123', 'PZ0000000001', 'ALTRA-ORIGINE')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << q.lastError().toStdString();
    }
    const auto e = plexport::esportaDormak(richiesta(id));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QStringList r = righe(u"IMPDORMAK.TXT"_s);
    // Piece 12, whose record is announced, wherever it sorts among the list's.
    const auto dodici = std::ranges::find_if(r, [](const QString &l) { return l.mid(258, 10) == u"00123-12  "_s; });
    ASSERT_NE(dodici, r.end()) << r.join(u'|').left(1000).toStdString();
    EXPECT_EQ(dodici->mid(0, 258), u"ORIGINE-PZ1"_s.leftJustified(258));
}

TEST_P(FilePLTest, DormakKeepsTwentyDefectSlots)
{
    const Amount id = lista(u"9"_s);
    pezza("00000777", 1, 7001, id);
    for (int k = 1; k <= 25; ++k)
        difetto("00000777", 1, 7001, "Z1", "P", QByteArray::number(k).constData());
    // The file of an earlier list is replaced, not added to.
    QFile vecchio(cartella + u"IMPDORMAK.TXT"_s);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("lista di prima 1\r\nlista di prima 2\r\n");
    vecchio.close();
    ASSERT_TRUE(plexport::esportaDormak(richiesta(id)).ok);
    const QStringList r = righe(u"IMPDORMAK.TXT"_s);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].size(), 1736);
    EXPECT_EQ(r[0].mid(606 + 19 * 44 + 32, 6), u"002000"_s); // the twentieth, from metre 20
}

TEST_P(FilePLTest, ANumberTooWideRefusesTheFileNamingPieceAndField)
{
    const Amount id = lista(u"8"_s);
    pezza("00000888", 4, 8001, id, {{u"KQ02_MT_LORDI"_s, fptA("12345.67")}});
    QFile vecchio(cartella + u"IMPDORMAK.TXT"_s);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("prima\r\n");
    vecchio.close();
    const auto e = plexport::esportaDormak(richiesta(id));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"00000888/4"_s) && e.errore.contains(u"KQ02_MT_LORDI"_s)) << e.errore.toStdString();
    EXPECT_EQ(righe(u"IMPDORMAK.TXT"_s), QStringList{u"prima"_s});
}

// The customer's record of a piece and a defect's description that cannot
// be read refuse the file: written blank, they would pass for a piece the
// customer never announced and a defect without a name.
TEST_P(FilePLTest, DormakRefusesTheFileWhenItsLookUpsFail)
{
    const Amount id = semina();
    for (const char *tabella : {"KQ21_PEZZEORIGINE", "KQ08_TABDIFETTI"}) {
        SCOPED_TRACE(tabella);
        QFile vecchio(cartella + u"IMPDORMAK.TXT"_s);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("prima\r\n");
        vecchio.close();
        const QString t = QString::fromLatin1(tabella);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO ALTRA_TABELLA"_s.arg(t)));
        const auto e = plexport::esportaDormak(richiesta(id));
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE ALTRA_TABELLA RENAME TO %1"_s.arg(t)));
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"non riuscita"_s)) << e.errore.toStdString();
        EXPECT_EQ(righe(u"IMPDORMAK.TXT"_s), QStringList{u"prima"_s});
    }
}

TEST_P(FilePLTest, SvnWritesPieceAndDefectRecordsOf437And46)
{
    const Amount id = semina();
    // A comment that starts with a line break keeps its blanks there.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_NUM_PEZZA = ?"_s,
                                   {u"\r\nsotto"_s, Amount(5002)}));
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "svn/\r\n");
    QDir().mkpath(cartella + u"svn"_s);
    const auto e = plexport::esportaSvn(richiesta(id));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    cartella += u"svn/"_s;
    const QStringList r = righe(u"123.dat"_s);
    ASSERT_EQ(r.size(), 5); // piece, defect, defect, piece, piece
    QList<qsizetype> lunghezze;
    for (const QString &l : r)
        lunghezze << l.size();
    EXPECT_EQ(lunghezze, (QList<qsizetype>{437, 46, 46, 437, 437}));
    const QString &p = r[0];
    EXPECT_EQ(p.mid(0, 16), u"GPZ0000CLI123456"_s);
    EXPECT_EQ(p.mid(16, 14), u"00052350000120"_s);
    EXPECT_EQ(p.mid(30, 8), u"000071" u"3 "_s);
    EXPECT_EQ(p.mid(38, 13), u"0001250148150"_s);
    EXPECT_EQ(p.mid(51, 9), u"XY12345/7"_s);
    EXPECT_EQ(p.mid(60, 50), u"00000123 riga1  riga2"_s.leftJustified(50));
    // Piece 14 of the work order is on no list: not complete.
    EXPECT_EQ(p.mid(110, 20), u"N2024030577        "_s + u' ');
    EXPECT_EQ(p.mid(130, 52), u"rd5"_s.leftJustified(50) + u" B"_s);
    EXPECT_EQ(p.mid(182), u"riga1  riga2"_s.leftJustified(255));
    EXPECT_EQ(r[1], u"DPZ0000  AP"_s + u"0000150"_s + u"0000000"_s + u"0000000"_s + u"0000000"_s + u"D000025"_s);
    EXPECT_EQ(r[2], u"DPZ0000BUCG"_s + u"0001000"_s + u"0001200"_s + u"0000050"_s + u"0000000"_s + u"R000000"_s);
    EXPECT_EQ(r[3].mid(60, 50), u"00000123   sotto"_s.leftJustified(50));
    EXPECT_EQ(r[3].mid(182), u"  sotto"_s.leftJustified(255));
    // The open work order: "N"; "Imbarco" with a capital is not the word.
    EXPECT_EQ(r[4].mid(110, 1), u"N"_s);
    EXPECT_EQ(r[4].mid(181, 1), u" "_s);
}

// Settings that cannot be read name no SVN folder: the file is refused and
// said so, not written into the export folder and reported done there,
// where the customer never takes it.
TEST_P(FilePLTest, SvnWithSettingsThatCannotBeReadWritesNoFile)
{
    const Amount id = semina();
    QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
    const auto e = plexport::esportaSvn(richiesta(id));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"TarnoZT.ini"_s)) << e.errore.toStdString();
    EXPECT_FALSE(QFile::exists(m_folder->file(u"export/123.dat"_s)));
    EXPECT_FALSE(QFile::exists(cartella + u"123.dat"_s));
}

// A seven-character work order an importer kept with the blank after it,
// its piece written with the code trimmed: the piece's record still carries
// the work order's values.
TEST_P(FilePLTest, SvnJoinsAPieceToItsWorkOrderStoredWithABlank)
{
    const Amount id = lista(u"77"_s);
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"0000777"_s}, {u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_DISPOCLI"_s, u"CLI777"_s}, {u"KQ01_ORDINE"_s, u"ORD777"_s}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '0000777 ' "
                                   "WHERE KQ01_COD_NUMERO_KQ02 = '0000777'"_s));
    pezza("0000777", 1, 7701, id, {{u"KQ02_NUMPEZCLI"_s, u"PZ7"_s}});
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "svn/\r\n");
    QDir().mkpath(cartella + u"svn"_s);
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.numero = u"77"_s;
    const auto e = plexport::esportaSvn(r);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    cartella += u"svn/"_s;
    const QStringList righeFile = righe(u"77.dat"_s);
    ASSERT_EQ(righeFile.size(), 1);
    EXPECT_EQ(righeFile[0].mid(7, 9), u"CLI777"_s.leftJustified(9));
    EXPECT_EQ(righeFile[0].mid(51, 9), u"ORD777"_s.leftJustified(9));
}

// A list's pieces with their work orders, of a number kept under both
// spellings ("0000777" and "0000777 ", two work orders) too: each piece
// once, with the work order its own code names, in the order of the pieces.
TEST_P(FilePLTest, SvnEachPieceWithItsOwnWorkOrderOfTwo)
{
    const Amount id = lista(u"77"_s);
    for (const auto &[dispo, cliente] : {std::pair{"0000777", "CLIA"}, std::pair{"0000777 ", "CLIB"}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(dispo)},
                                  {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_DISPOCLI"_s, QString::fromLatin1(cliente)}});
    const struct {
        const char *dispo;
        int prog, numero;
        const char *cliente; // its record's customer work order
    } pezze[] = {{"0000777 ", 1, 7702, "CLIB"}, {"0000777", 1, 7701, "CLIA"}, {"0000777", 2, 7703, "CLIA"}};
    for (const auto &p : pezze)
        pezza(p.dispo, p.prog, p.numero, id, {{u"KQ02_NUMPEZCLI"_s, u"PZ%1"_s.arg(p.numero)}});
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "svn/\r\n");
    QDir().mkpath(cartella + u"svn"_s);
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.numero = u"77"_s;
    const auto e = plexport::esportaSvn(r);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    cartella += u"svn/"_s;
    QStringList clienti;
    for (const QString &riga : righe(u"77.dat"_s))
        clienti << riga.mid(7, 9).trimmed();
    EXPECT_EQ(clienti, (QStringList{u"CLIA"_s, u"CLIA"_s, u"CLIB"_s}));
}

// The origin kind and a defect's side are flags the queries compare
// case-blind: a "g" or an "r" another writer stored is sent as "G" and "R".
TEST_P(FilePLTest, SvnOriginKindAndDefectSideInAnyCase)
{
    const Amount id = semina();
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "\r\n");
    const struct {
        const char *origine, *retro, *tipo, *lato;
    } casi[] = {{"G", "R", "G", "R"}, {"g", "r", "G", "R"}, {"", "", "P", "D"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.origine) + "/" + c.retro);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_PEZZAORIGINE = ? WHERE KQ01_COD_NUMERO_KQ02 = '00000123'"_s,
                                       {QString::fromLatin1(c.origine)}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_RETRO = ? WHERE KQ03_DIFETTO_KQ08 = 'BUC'"_s,
                                       {QString::fromLatin1(c.retro)}));
        const auto e = plexport::esportaSvn(richiesta(id));
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        const QStringList r = righe(u"123.dat"_s);
        ASSERT_GE(r.size(), 3);
        EXPECT_EQ(r[0].left(1), QString::fromLatin1(c.tipo));
        EXPECT_EQ(r[2].left(11), u"DPZ0000BUCG"_s);
        EXPECT_EQ(r[2].mid(39, 1), QString::fromLatin1(c.lato));
    }
}

// Position 111 says whether the work order is complete: "S" only when it is
// no longer open and none of its pieces, of whatever range, waits on no
// list (Null or 0); position 182 marks the boarding note in either case
// the station writes it.
TEST_P(FilePLTest, SvnCompletionFlagAndBoardingMark)
{
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "\r\n");
    const struct {
        const char *stato;
        const char *libera; // a second piece of the work order: "" none, "null", "0", "scarto" (9001 on no list)
        const char *note;
        const char *fine, *imbarco;
    } casi[] = {
        {"C", "", "IMBARCO al porto", "S", "B"},
        {"S", "", "", "S", " "},
        {"A", "", "imbarco", "N", "B"},
        {"a", "", "", "N", " "}, // open, stored in lower case by another writer
        {"C", "null", "", "N", " "},
        {"C", "0", "", "N", " "},
        {"C", "scarto", "Imbarco", "N", " "},
        {"C", "spazio", "", "N", " "}, // the free piece keeps the blank an importer leaves after the code
        // The code kept under both spellings: the free piece is the twin
        // work order's, kept with the blank, and this one is complete.
        {"C", "gemella", "", "S", " "},
    };
    int n = 0;
    for (const auto &c : casi) {
        ++n;
        SCOPED_TRACE(std::string(c.stato) + " " + c.libera + " " + c.note);
        const QString numero = u"S%1"_s.arg(n);
        const QString libera = QString::fromLatin1(c.libera);
        // Seven characters where the blank after them must still fit the column.
        const bool sette = libera == u"spazio" || libera == u"gemella";
        const QString dispo = (sette ? u"260007%1"_s : u"0000100%1"_s).arg(n);
        const Amount id = lista(numero);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_STATO"_s, QString::fromLatin1(c.stato)},
                                  {u"KQ01_NOTEZERIRAD"_s, QString::fromLatin1(c.note)}});
        const QByteArray dispoA = dispo.toLatin1();
        pezza(dispoA.constData(), 1, 10000 * n + 1, id);
        if (libera == u"null")
            pezza(dispoA.constData(), 2, 10000 * n + 2, Amount(), {{u"KQ02_NUM_PACKL_KQ04"_s, DbValue()}});
        else if (libera == u"0")
            pezza(dispoA.constData(), 2, 10000 * n + 2, Amount());
        else if (libera == u"scarto")
            pezza(dispoA.constData(), 9001, 10000 * n + 2, Amount(), {{u"KQ02_NUM_PACKL_KQ04"_s, DbValue()}});
        else if (libera == u"spazio")
            pezza((dispo + u' ').toLatin1().constData(), 2, 10000 * n + 2, Amount());
        else if (libera == u"gemella") {
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo + u' '}, {u"KQ01_STATO"_s, u"C"_s}});
            pezza((dispo + u' ').toLatin1().constData(), 2, 10000 * n + 2, Amount());
        }
        plexport::RichiestaEsportazionePL r = richiesta(id);
        r.numero = numero;
        const auto e = plexport::esportaSvn(r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        const QStringList l = righe(numero + u".dat"_s);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].mid(110, 1), QString::fromLatin1(c.fine));
        EXPECT_EQ(l[0].mid(181, 1), QString::fromLatin1(c.imbarco));
    }
}

TEST_P(FilePLTest, TesmiraWritesTheListsPiecesAndTellsTheAnomalies)
{
    const Amount id = semina();
    // A measure stored in small letters is a measure all the same: the
    // file leaves it out as it leaves out "X".
    difetto("00000123", 12, 5001, "SPO", "x", "25");
    bool chiuso = false;
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.chiudiModulo = [&chiuso] { chiuso = true; };
    plexport::registraEsportazioniPL();
    ASSERT_TRUE(plexport::eseguiEsportazionePL(u"EsportaTesmiraPL"_s, r));
    const QStringList l = righe(u"PKL_12324.csv"_s);
    ASSERT_EQ(l.size(), 5) << l.join(u'\n').toStdString(); // P, D, D, P, P
    QStringList tipi;
    for (const QString &x : l)
        tipi << x.left(1);
    EXPECT_EQ(tipi, QStringList({u"P"_s, u"D"_s, u"D"_s, u"P"_s, u"P"_s}));
    const QStringList f = l[0].split(u';');
    ASSERT_EQ(f.size(), 37); // 36 fields, each followed by ";"
    EXPECT_EQ(f[3], u"123   "_s);
    // The customer number's first six characters, unpadded when shorter.
    EXPECT_EQ(f.mid(5, 2), (QStringList{u"PZ0000"_s, u"01"_s}));
    EXPECT_EQ(l[4].split(u';').mid(5, 2), (QStringList{u"CORTO"_s, u"01"_s}));
    EXPECT_EQ(f[28], u"01/03/2024"_s);
    EXPECT_EQ(f[34], u"XY12345007"_s);
    EXPECT_EQ(l[1].split(u';').size(), 11);
    // "CORTO" is not of 12 characters: the anomaly closing, the form closes.
    EXPECT_EQ(prompt.lastMessage(), u"Ci sono delle anomalie nel file. Si prega di verificare le dispo."_s);
    EXPECT_EQ(prompt.shown.last().title, u"Esportazione"_s);
    EXPECT_TRUE(chiuso);
}

// Field 35 of the file, the order code of a first-grade piece, by the
// file's rule: the numbers read leniently (0 when not a number) and written
// without their sign; without a separator the number stops one character
// before the end. An order no code can be built from leaves the field
// blank and is listed.
TEST_P(FilePLTest, TesmiraOrderCodeAsTheFileWritesIt)
{
    const Amount id = semina();
    plexport::registraEsportazioniPL();
    const struct {
        const char *ordine;
        const char *campo;
    } casi[] = {
        {"XY12345/7", "XY12345007"},
        {"XY12345", "XY01234000"},
        {"PO-4470", "PO00447000"},
        {"PO-4471", "PO00447000"},
        {"PO-12/-3", "PO00012003"},
        {"XY12a45/7", "XY00000007"},
        {"XYabc/x", "XY00000000"},
        {"XY 12 /3", "XY00012003"},
        {"XY", "          "},
        {"/123", "          "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ordine);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ORDINE = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {QString::fromUtf8(c.ordine), u"00000123"_s}));
        plexport::RichiestaEsportazionePL r = richiesta(id);
        r.chiudiModulo = [] {};
        ASSERT_TRUE(plexport::eseguiEsportazionePL(u"EsportaTesmiraPL"_s, r));
        const QStringList l = righe(u"PKL_12324.csv"_s);
        ASSERT_EQ(l.size(), 5) << "the file is written whole";
        EXPECT_EQ(l[0].split(u';').value(34), QString::fromLatin1(c.campo));
    }
}

// The piece record by case: what the grade brings (division and order code
// for grade 1 only, "3" for grade 9), the weights with and without the tube,
// the date of a list that has none, and which data turn the closing message
// into the anomaly text (the file written whole all the same).
TEST_P(FilePLTest, TesmiraPieceRecordByCase)
{
    const Amount id = lista(u"8"_s);
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"00000888"_s}, {u"KQ01_ORDINE"_s, u"XY12345/7"_s}});
    pezza("00000888", 1, 8001, id, {{u"KQ02_PESO_NETTO"_s, fptA("18.25")}});
    plexport::registraEsportazioniPL();
    const QString anomalie = u"Ci sono delle anomalie nel file. Si prega di verificare le dispo."_s;
    const QString fatto = u"Esportazione effettuata, è possibile continuare con i lavori."_s;
    const struct {
        const char *pezzaCliente; // nullptr: none
        int scelta;
        const char *divisione;    // nullptr: none
        bool conData;
        const char *divisioneScritta, *data, *codiceOrdine, *sceltaScritta;
        bool anomalia;
    } casi[] = {
        {"PZ0000000888", 2, "DIV1", true, "        ", "04/06/2024", "          ", "2", false},
        {"PZ0000000888", 9, "DIV1", true, "        ", "04/06/2024", "          ", "3", false},
        {"PZ0000000888", 1, "DIV1", false, "DIV1    ", "01/01/1900", "XY12345007", "1", false},
        {"PZ0000000888", 1, "", true, "        ", "04/06/2024", "XY12345007", "1", true},
        {"PZ0000000888", 1, nullptr, true, "        ", "04/06/2024", "XY12345007", "1", true},
        // Grade 2 needs no division.
        {"PZ0000000888", 2, nullptr, true, "        ", "04/06/2024", "          ", "2", false},
        {"PZ000000088", 2, "DIV1", true, "        ", "04/06/2024", "          ", "2", true},
        {"PZ00000008888", 2, "DIV1", true, "        ", "04/06/2024", "          ", "2", true},
        {nullptr, 2, "DIV1", true, "        ", "04/06/2024", "          ", "2", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.pezzaCliente ? c.pezzaCliente : "(none)") + " grade " + std::to_string(c.scelta)
                     + " division " + (c.divisione ? c.divisione : "(none)"));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = ?, KQ02_SCELTA = ?"_s,
                           {c.pezzaCliente ? DbValue(QString::fromLatin1(c.pezzaCliente)) : DbValue(),
                            DbValue(Amount(c.scelta))}))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DIVISIONE = ?"_s,
                           {c.divisione ? DbValue(QString::fromLatin1(c.divisione)) : DbValue()}))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA = ?"_s,
                           {c.conData ? DbValue(QDateTime(QDate(2024, 6, 4), QTime(0, 0))) : DbValue()}))
            << q.lastError().toStdString();
        prompt.shown.clear();
        plexport::RichiestaEsportazionePL r = richiesta(id);
        r.numero = u"8"_s;
        bool chiuso = false;
        r.chiudiModulo = [&chiuso] { chiuso = true; };
        ASSERT_TRUE(plexport::eseguiEsportazionePL(u"EsportaTesmiraPL"_s, r));
        const QStringList l = righe(u"PKL_824.csv"_s);
        ASSERT_EQ(l.size(), 1);
        const QStringList f = l[0].split(u';');
        ASSERT_EQ(f.size(), 37);
        EXPECT_EQ(f[2], QString::fromLatin1(c.divisioneScritta));
        EXPECT_EQ(f.mid(11, 2), (QStringList{u"001865"_s, u"001825"_s}));
        EXPECT_EQ(f[28], QString::fromLatin1(c.data));
        EXPECT_EQ(f[34], QString::fromLatin1(c.codiceOrdine));
        EXPECT_EQ(f[35], QString::fromLatin1(c.sceltaScritta));
        EXPECT_EQ(f[1].size(), 12);
        EXPECT_EQ(prompt.lastMessage(), c.anomalia ? anomalie : fatto);
        EXPECT_EQ(prompt.shown.last().icon, c.anomalia ? Icon::Critical : Icon::Information);
        EXPECT_TRUE(chiuso);
    }
}

// An allowance larger than the gross metres: the net metres without their
// sign, the file written.
TEST_P(FilePLTest, TesmiraNetMetresUnderALargerAllowanceLoseTheirSign)
{
    const Amount id = lista(u"7"_s);
    pezza("00000777", 1, 7001, id,
          {{u"KQ02_NUMPEZCLI"_s, u"PZ0000000777"_s}, {u"KQ02_MT_LORDI"_s, fptA("1")},
           {u"KQ02_BONIFICO"_s, fptA("2.5")}, {u"KQ02_SCELTA"_s, Amount(2)}});
    plexport::registraEsportazioniPL();
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.numero = u"7"_s;
    r.chiudiModulo = [] {};
    ASSERT_TRUE(plexport::eseguiEsportazionePL(u"EsportaTesmiraPL"_s, r));
    const QStringList l = righe(u"PKL_724.csv"_s);
    ASSERT_EQ(l.size(), 1);
    const QStringList f = l[0].split(u';');
    EXPECT_EQ(f.mid(13, 3), (QStringList{u"0000100"_s, u"0000250"_s, u"0000150"_s}));
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione effettuata, è possibile continuare con i lavori."_s);
}

// The files find a piece's defects by its global number: a row filed under
// another progressive but carrying piece 12's number is piece 12's, a row
// under piece 12's progressive with another number is nobody's here.
TEST_P(FilePLTest, DefectsFollowThePiecesGlobalNumber)
{
    const Amount id = semina();
    difetto("00000123", 13, 5001, "FIL", "P", "5");
    difetto("00000123", 12, 9999, "STR", "P", "7");
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.chiudiModulo = [] {};
    plexport::registraEsportazioniPL();
    ASSERT_TRUE(plexport::eseguiEsportazionePL(u"EsportaTesmiraPL"_s, r));
    m_folder->write(u"TarnoZT.ini"_s, "[SVN]\r\nPercorso=" + cartella.toUtf8() + "svn/\r\n");
    QDir().mkpath(cartella + u"svn"_s);
    ASSERT_TRUE(plexport::esportaSvn(richiesta(id)).ok);
    const struct {
        const char *file;
        QStringList tipi;
    } casi[] = {
        {"svn/123.dat", {u"G"_s, u"D"_s, u"D"_s, u"D"_s, u"G"_s, u"P"_s}},
        {"PKL_12324.csv", {u"P"_s, u"D"_s, u"D"_s, u"D"_s, u"P"_s, u"P"_s}},
    };
    for (const auto &c : casi) {
        QStringList tipi;
        for (const QString &x : righe(QString::fromLatin1(c.file)))
            tipi << x.left(1);
        EXPECT_EQ(tipi, c.tipi) << c.file;
    }
}

// A piece without a global number (0, as an unnumbered piece keeps it)
// takes no defect: those of other unnumbered pieces carry the same 0.
TEST_P(FilePLTest, APieceNumberedZeroTakesNoDefects)
{
    const Amount id = lista(u"60"_s);
    pezza("00000600", 1, 0, id, {{u"KQ02_NUMPEZCLI"_s, u"PZ0000000600"_s}, {u"KQ02_SCELTA"_s, Amount(2)}});
    difetto("00000601", 1, 0, "BUC", "P", "3");
    m_folder->write(u"TarnoZT.ini"_s, "[EXP]\r\nPercPre=" + cartella.toUtf8() + "\r\n[SVN]\r\nPercorso=" +
                                         cartella.toUtf8() + "\r\n");
    plexport::registraEsportazioniPL();
    plexport::RichiestaEsportazionePL r = richiesta(id);
    r.numero = u"60"_s;
    r.chiudiModulo = [] {};
    for (const char *job : {"EsportaDORMAK", "EsportaSVN", "EsportaTesmiraPL"}) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(plexport::eseguiEsportazionePL(QString::fromLatin1(job), r));
    }
    const QStringList dormak = righe(u"IMPDORMAK.TXT"_s);
    ASSERT_EQ(dormak.size(), 1);
    EXPECT_EQ(dormak[0].mid(606, 880), QString(880, u' '));
    EXPECT_EQ(righe(u"60.dat"_s).size(), 1);
    EXPECT_EQ(righe(u"PKL_6024.csv"_s).size(), 1);
}

TEST_P(FilePLTest, AListWithoutPiecesWritesNothingAndSaysNothing)
{
    const Amount id = lista(u"55"_s);
    plexport::registraEsportazioniPL();
    for (const char *job : {"EsportaDORMAK", "EsportaSVN", "EsportaTesmiraPL"}) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(plexport::eseguiEsportazionePL(QString::fromLatin1(job), richiesta(id)));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files).isEmpty());
}

TZ_INSTANTIATE_DB_TEST(FilePLTest);

} // namespace
} // namespace tz::test
