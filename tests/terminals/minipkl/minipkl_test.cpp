// The mini packing list: scans, reader files, marks, the hand-back to the
// packing-list form, the clipboard texts and the Quarvl pieces-only records.
#include "terminals/minipkl/frmminipkl.h"
#include "terminals/minipkl/minipkl.h"
#include "terminals/scannersource.h"

#include "app/areas.h"
#include "core/sqlzt.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals;
using ColonneMini = QList<QPair<QString, DbValue>>;

class MiniPKLTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
    }
    void inserisci(const QString &tabella, const ColonneMini &colonne)
    {
        QStringList nomi, segni;
        Params valori;
        for (const auto &[nome, valore] : colonne) {
            nomi << nome;
            segni << u"?"_s;
            valori << valore;
        }
        ASSERT_TRUE(EseguiSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, nomi.join(u','), segni.join(u',')),
                              valori, conn()));
    }
    static DbValue amt(const char *s) { return DbValue(*Amount::fromDecimalString(QString::fromLatin1(s))); }
    void dispo(const char *numero, const char *stato = "C")
    {
        inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(numero)},
                                     {u"KQ01_STATO"_s, QString::fromLatin1(stato)},
                                     {u"KQ01_ARTICOLO"_s, u"ART-1"_s},
                                     {u"KQ01_DISEGNO"_s, u"D9"_s},
                                     {u"KQ01_COLORE"_s, u"Blu"_s},
                                     {u"KQ01_COMPOSIZ"_s, u"Lana"_s},
                                     {u"KQ01_ORDINE"_s, u"ORD-77"_s}});
    }
    void pezza(int numero, const char *metri, int prog, const ColonneMini &altre = {})
    {
        inserisci(u"KQ02_PEZZE"_s, ColonneMini{{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                               {u"KQ02_COD_PROG"_s, prog},
                                               {u"KQ02_NUM_PEZZA"_s, numero},
                                               {u"KQ02_MT_LORDI"_s, amt(metri)},
                                               {u"KQ02_SCELTA"_s, 1},
                                               {u"KQ02_BAGNO"_s, u"B%1"_s.arg(prog)}}
                                       + altre);
    }
};

TEST_P(MiniPKLTest, ScansByTheNumberTheyBeginWith)
{
    dispo("2600001");
    pezza(555, "100.5", 1);
    struct Caso {
        const char *letto;
        MiniPKL::Lettura esito;
        int righe;
        const char *messaggio;
    } casi[] = {
        {"000000555", MiniPKL::Lettura::Aggiunta, 1, ""},
        {"555", MiniPKL::Lettura::Aggiunta, 1, ""},     // read twice: one row
        {"abc", MiniPKL::Lettura::Ignorata, 1, ""},
        {"0", MiniPKL::Lettura::Ignorata, 1, ""},
        {"-5", MiniPKL::Lettura::Ignorata, 1, ""},
        {"777xyz", MiniPKL::Lettura::Aggiunta, 2, ""}, // a number no piece has
        {"3000000000", MiniPKL::Lettura::Errore, 2, "Attenzione: Overflow"},
        // Longer than the key's eight digits: each piece a row of its own.
        {"123456789", MiniPKL::Lettura::Aggiunta, 3, ""},
        {"123456780", MiniPKL::Lettura::Aggiunta, 4, ""},
        {"0123456789", MiniPKL::Lettura::Aggiunta, 4, ""},
    };
    MiniPKL l(false, conn());
    for (const Caso &c : casi) {
        QString m;
        EXPECT_EQ(l.leggiCodice(QString::fromLatin1(c.letto), &m), c.esito) << c.letto;
        EXPECT_EQ(l.conteggio(), c.righe) << c.letto;
        EXPECT_EQ(m, QString::fromLatin1(c.messaggio)) << c.letto;
    }
    ASSERT_EQ(l.righe().size(), 4);
    EXPECT_EQ(l.righe()[2].chiave, u"123456780"_s);
    EXPECT_EQ(l.righe()[3].chiave, u"123456789"_s);
    const RigaMini &r = l.righe()[0];
    EXPECT_EQ(r.chiave, u"00000555"_s);
    EXPECT_EQ(r.marca, kMarcaNormale);
    EXPECT_EQ(r.colonna(1), u"2600001"_s);
    EXPECT_EQ(r.colonna(2), u"100,50"_s);
    EXPECT_EQ(r.colonna(12), u" (MERCE CONTROLLATA)"_s);
    EXPECT_EQ(l.righe()[1].marca, kMarcaSegnata);
    EXPECT_TRUE(l.righe()[1].colonna(2).isEmpty());
}

// A piece carrying its seven-character work order trimmed, the work order
// kept with the blank an importer leaves after it: the row shows the work
// order's article, design, colour and composition.
TEST_P(MiniPKLTest, APieceOfAWorkOrderStoredWithABlankShowsItsData)
{
    dispo("2600001");
    pezza(555, "10", 1);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 '"_s, {}, conn()));
    MiniPKL l(false, conn());
    ASSERT_EQ(l.leggiCodice(u"555"_s), MiniPKL::Lettura::Aggiunta);
    ASSERT_EQ(l.conteggio(), 1);
    EXPECT_EQ(l.righe()[0].colonna(1), u"2600001"_s);
    EXPECT_EQ(l.righe()[0].colonna(8), u"ART-1"_s);
    EXPECT_EQ(l.righe()[0].colonna(11), u"Lana"_s);
}

// A work order kept under both spellings of its number is two work
// orders: each piece shows, and copies to the clipboard, its own work
// order's data, never the other's.
TEST_P(MiniPKLTest, EachSpellingsPieceShowsItsOwnWorkOrder)
{
    dispo("2600001");
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                                 {u"KQ01_STATO"_s, u"C"_s},
                                 {u"KQ01_ARTICOLO"_s, u"ALTRO"_s}});
    pezza(555, "10", 1);
    inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                                {u"KQ02_COD_PROG"_s, 1},
                                {u"KQ02_NUM_PEZZA"_s, 556}});
    const struct {
        const char *lettura;
        const char *articolo;
    } casi[] = {{"555", "ART-1"}, {"556", "ALTRO"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        MiniPKL l(false, conn());
        ASSERT_EQ(l.leggiCodice(QString::fromLatin1(c.lettura)), MiniPKL::Lettura::Aggiunta);
        ASSERT_EQ(l.conteggio(), 1);
        EXPECT_EQ(l.righe()[0].colonna(8), QString::fromLatin1(c.articolo));
    }
}

TEST_P(MiniPKLTest, APieceThatCannotBeReadIsToldNotListedAsUnknown)
{
    dispo("2600001");
    pezza(101, "10", 1);
    pezza(102, "10", 2);
    MiniPKL l(false, conn());
    ASSERT_EQ(l.leggiCodice(u"101"_s), MiniPKL::Lettura::Aggiunta);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO ALTRA_TABELLA"_s));
    // A scan: the box tells the failure, the field keeps the code for
    // another try, and no row says "no such piece".
    QString m;
    const MiniPKL::Lettura esito = l.leggiCodice(u"102"_s, &m);
    // An import: it stops at the line that cannot be read, and says so.
    MiniPKL importata(false, conn());
    const QString errore = importata.importa("PREFISSO01000000102\r\n", [](const QString &) { return QString(); });
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE ALTRA_TABELLA RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(esito, MiniPKL::Lettura::Errore);
    EXPECT_TRUE(m.startsWith(u"Attenzione: Lettura della pezza 102 non riuscita"_s)) << m.toStdString();
    ASSERT_EQ(l.conteggio(), 1);
    EXPECT_EQ(l.righe()[0].chiave, u"00000101"_s);
    EXPECT_TRUE(errore.startsWith(u"Lettura della pezza 102 non riuscita"_s)) << errore.toStdString();
    EXPECT_EQ(importata.conteggio(), 0);
    // Read again once the database answers: the piece and its data.
    EXPECT_EQ(l.leggiCodice(u"102"_s), MiniPKL::Lettura::Aggiunta);
    ASSERT_EQ(l.conteggio(), 2);
    EXPECT_EQ(l.righe()[1].marca, kMarcaNormale);
    EXPECT_EQ(l.righe()[1].colonna(1), u"2600001"_s);
}

TEST_P(MiniPKLTest, ReaderFileLinesAndSettings)
{
    dispo("2600001");
    for (int i = 1; i <= 3; ++i)
        pezza(100 + i, "10", i);
    struct Caso {
        const char *nome;
        QByteArray file;
        const char *inizio, *lung;
        QStringList chiavi;
        const char *errore = ""; // what the import says, when it stops short
    } casi[] = {
        {"handheld lines", "2026-12-19000000101;X\r\n2026-12-19000000102;X\r\n", "", "",
         {u"00000101"_s, u"00000102"_s}},
        {"duplicates give one row", "PREFISSO01000000101\r\nPREFISSO01000000101\r\n", "", "", {u"00000101"_s}},
        {"last line without CR is not taken", "PREFISSO01000000101\r\nPREFISSO01000000102", "", "",
         {u"00000101"_s}},
        // CR alone: the next line's first character is dropped as the pair's LF.
        {"CR only", "101\r102\r103\r", "1", "3", {u"00000002"_s, u"00000003"_s, u"00000101"_s}},
        {"start and length", "000000102;ALTRO\r\n", "1", "9", {u"00000102"_s}},
        {"length missing takes nothing", "000000102\r\n", "1", "", {}},
        // Stopped short: the rows so far stay, and the import says where,
        // so that a packing list is not built from part of the file.
        {"negative length ends the import", "000000102\r\n", "1", "-1", {},
         "la lunghezza Lung di [MiniPKL] in zerirad.ini è negativa"},
        {"a number beyond the range ends the import",
         "PREFISSO01000000101\r\nPREFISSO013000000000\r\nPREFISSO01000000102\r\n", "", "", {u"00000101"_s},
         "alla riga 2 il numero 3000000000 è fuori limite"},
        {"start beyond the line", "12\r\n", "5", "3", {}},
        {"empty file", "", "", "", {}},
    };
    for (const Caso &c : casi) {
        MiniPKL l(false, conn());
        l.leggiCodice(u"103"_s); // an import replaces the list
        const QString errore = l.importa(c.file, [&](const QString &k) {
            return QString::fromLatin1(k == u"Inizio"_s ? c.inizio : c.lung);
        });
        QStringList chiavi;
        for (const RigaMini &r : l.righe())
            chiavi << r.chiave;
        EXPECT_EQ(chiavi, c.chiavi) << c.nome;
        EXPECT_EQ(errore, QString::fromUtf8(c.errore)) << c.nome;
    }
}

// A zerirad.ini that cannot be read gives no position of the number: the
// default one would read other characters of a workplace's lines and list
// other pieces. Nothing is imported and the list stays as it was.
TEST_P(MiniPKLTest, SettingsThatCannotBeReadImportNothing)
{
    dispo("2600001");
    pezza(101, "10", 1);
    pezza(103, "10", 3);
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    MiniPKL l(false, conn());
    l.leggiCodice(u"103"_s);
    const QString errore = l.importa(QByteArray("PREFISSO01000000101\r\n"));
    EXPECT_TRUE(errore.contains(u"zerirad.ini"_s)) << errore.toStdString();
    ASSERT_EQ(l.righe().size(), 1);
    EXPECT_EQ(l.righe()[0].chiave, u"00000103"_s);
}

TEST_P(MiniPKLTest, ListButtonsMarksAndTotals)
{
    dispo("2600001");
    pezza(101, "10.25", 1);
    pezza(102, "1000", 2);
    pezza(103, "5", 3);
    MiniPKL l(false, conn());
    for (const char *n : {"103", "101", "102", "999"})
        l.leggiCodice(QString::fromLatin1(n));
    // Scans do not refresh the totals.
    EXPECT_EQ(l.totaleML(), u"0"_s);
    EXPECT_EQ(l.lblCount(), 0);
    // "-" with no row clicked removes nothing.
    l.MenuMPKL_Click(1);
    EXPECT_EQ(l.conteggio(), 4);
    EXPECT_EQ(l.totaleML(), u"1.015,25"_s);
    EXPECT_EQ(l.lblCount(), 4);
    // After that RRig is the row count: a further "-" removes the last row.
    l.MenuMPKL_Click(1);
    ASSERT_EQ(l.conteggio(), 3);
    EXPECT_EQ(l.righe().last().chiave, u"00000103"_s);
    // Right click in stand-alone mode flags a plain row and clears others.
    l.clic(0, true);
    EXPECT_EQ(l.pezzaNum(), u"00000101"_s);
    EXPECT_EQ(l.righe()[0].marca, kMarcaSegnata);
    l.clic(1, false);
    EXPECT_EQ(l.righe()[1].marca, kMarcaNormale);
    l.MenuMPKL_Click(4); // invert
    EXPECT_EQ(l.righe()[0].marca, kMarcaNormale);
    EXPECT_EQ(l.righe()[1].marca, kMarcaSegnata);
    EXPECT_EQ(l.righe()[2].marca, kMarcaSegnata);
    l.MenuMPKL_Click(5); // the flagged rows go
    ASSERT_EQ(l.conteggio(), 1);
    EXPECT_EQ(l.totaleML(), u"10,25"_s);
    // Sorting by the bath column; "C" empties the list.
    l.leggiCodice(u"103"_s);
    l.ordinaPer(3);
    EXPECT_EQ(l.righe()[0].colonna(3), u"B1"_s);
    l.MenuMPKL_Click(2);
    EXPECT_EQ(l.conteggio(), 0);
    EXPECT_TRUE(l.pezzaNum().isEmpty());
    EXPECT_EQ(l.totaleML(), u"0"_s);
}

TEST_P(MiniPKLTest, PackingListModeMatchesAndHandsBack)
{
    dispo("2600001");
    pezza(101, "10", 1);
    pezza(102, "10", 2);
    MiniPKL l(true, conn());
    l.leggiCodice(u"101"_s);
    l.leggiCodice(u"102"_s);
    const QStringList candidati{u"0101"_s, u"300"_s, u"101"_s, u"abc"_s};
    EXPECT_EQ(l.spunte(candidati), (QList<bool>{false, false, false, false}));
    l.controllaPL(candidati);
    EXPECT_EQ(l.righe()[0].marca, kMarcaAbbinata);
    EXPECT_EQ(l.righe()[1].marca, kMarcaNormale);
    EXPECT_EQ(l.spunte(candidati), (QList<bool>{true, false, true, false}));
    // Right click: matched to plain, plain to matched, flagged stays.
    l.clic(0, true);
    l.clic(1, true);
    EXPECT_EQ(l.righe()[0].marca, kMarcaNormale);
    EXPECT_EQ(l.righe()[1].marca, kMarcaAbbinata);
    l.selezionaTutto();
    l.clic(0, true);
    EXPECT_EQ(l.righe()[0].marca, kMarcaSegnata);
    // Inverting turns a matched row into a plain one.
    l.controllaPL(candidati);
    l.MenuMPKL_Click(4);
    EXPECT_EQ(l.righe()[0].marca, kMarcaNormale);
}

TEST_P(MiniPKLTest, ClipboardText)
{
    dispo("2600001", "A");
    pezza(101, "10.5", 1, {{u"KQ02_COMMENTO"_s, u" buona "_s}});
    MiniPKL l(false, conn());
    EXPECT_EQ(l.testoAppunti(), QString());
    l.leggiCodice(u"101"_s);
    l.leggiCodice(u"4"_s);
    EXPECT_EQ(l.testoAppunti(),
              u"Pezza: 4 Disposizione: Articolo: Disegno: Variante: Metri: Bagno: Note:\r\n"
              "Pezza: 101 Disposizione:2600001 Articolo:ART-1 Disegno:D9 Variante:Blu Metri:10,50 Bagno:B1 "
              "Note:buona (CONTROLLO IN CORSO)\r\n"_s);
}

TEST_P(MiniPKLTest, QuarvlRecords)
{
    dispo("2600001");
    inserisci(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 7},
                                      {u"KQ04_NUMERO"_s, u"R12"_s},
                                      {u"KQ04_N_BOLLA"_s, u"345"_s},
                                      {u"KQ04_DATA"_s, DbValue(QDateTime(QDate(2026, 12, 1), QTime()))},
                                      {u"KQ04_DATA_B"_s, DbValue(QDateTime(QDate(2026, 12, 2), QTime()))}});
    pezza(101, "100.5", 1,
          {{u"KQ02_PESO_NETTO"_s, amt("12.345")}, {u"KQ02_BONIFICO"_s, amt("-1.5")}, {u"KQ02_NUM_PACKL_KQ04"_s, 7}});
    pezza(102, "20", 2);
    pezza(103, "100000", 3); // metres that do not fit seven digits
    pezza(104, "20", 4, {{u"KQ02_ALTEZZA_P"_s, u"14O"_s}}); // a width that is no number
    MiniPKL l(false, conn());
    QString testo, errore;
    QStringList anomalie;
    ASSERT_TRUE(l.recordQuarvl(&testo, &anomalie, &errore));
    EXPECT_TRUE(testo.isEmpty());
    for (const char *n : {"101", "102", "103", "104", "999"})
        l.leggiCodice(QString::fromLatin1(n));
    ASSERT_TRUE(l.recordQuarvl(&testo, &anomalie, &errore)) << errore.toStdString();
    const QStringList righe = testo.split(u"\r\n"_s);
    ASSERT_EQ(righe.size(), 3); // two records and the empty text after the last line end
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(righe[i].size(), 351) << i;
    const QString &a = righe[0];
    EXPECT_EQ(a.mid(0, 10), u"ORD-77    "_s);
    EXPECT_EQ(a.mid(10, 16), u"2026120120261202"_s);
    EXPECT_EQ(a.mid(26, 10), u"0000000345"_s); // a list numbered with letters gives 00000
    EXPECT_EQ(a.mid(36, 9), u"000000101"_s);
    EXPECT_EQ(a.mid(75, 7), u"0001234"_s);     // 1234.5 to the even 1234
    EXPECT_EQ(a.mid(252, 7), u"0010050"_s);
    EXPECT_EQ(a.mid(259, 7), u"0000150"_s);    // no sign
    const QString &b = righe[1];
    EXPECT_EQ(b.mid(10, 26), u"19000101190001010000000000"_s); // on no packing list
    ASSERT_EQ(anomalie.size(), 2);
    EXPECT_TRUE(anomalie[0].startsWith(u"Pezza 103: "_s)) << anomalie[0].toStdString();
    EXPECT_TRUE(anomalie[1].contains(u"KQ02_ALTEZZA_P \"14O\""_s)) << anomalie[1].toStdString();
}

TEST_P(MiniPKLTest, FormHandsTicksBackOnlyOnConferma)
{
    dispo("2600001");
    pezza(101, "10", 1);
    ScriptedPromptService prompt; // the activation's file dialog is cancelled
    for (bool conferma : {true, false}) {
        FrmMiniPKL f(u"PL"_s, nullptr, conn());
        f.setProperty("candidati", QStringList{u"101"_s, u"102"_s});
        f.attiva();
        EXPECT_EQ(f.cmdEsci->text(), u"Conferma"_s);
        f.lettore()->immetti(u"abc"_s); // refused: the text stays
        EXPECT_EQ(f.BarCodeRead->text(), u"abc"_s);
        f.BarCodeRead->clear();
        f.lettore()->immetti(u"000000101"_s);
        EXPECT_TRUE(f.BarCodeRead->text().isEmpty());
        ASSERT_EQ(f.MPKL->topLevelItemCount(), 1);
        f.cmdControllaPL_Click();
        if (conferma) {
            f.cmdEsci->click();
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.property("spunte").toList(), (QVariantList{true, false}));
        } else {
            f.reject();
            EXPECT_FALSE(f.property("spunte").isValid());
        }
    }
    // The import copies the list to the clipboard, even when cancelled.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_P(MiniPKLTest, AReaderFileThatCannotBeOpenedKeepsTheList)
{
    dispo("2600001");
    pezza(101, "10", 1);
    ScriptedPromptService prompt;
    prompt.chooseFile(QString()); // the activation's dialog cancelled
    prompt.chooseFile(u"/nonexistent/letture.txt"_s);
    FrmMiniPKL f(QString(), nullptr, conn());
    f.attiva();
    f.lettore()->immetti(u"000000101"_s);
    ASSERT_EQ(f.MPKL->topLevelItemCount(), 1);
    f.cmdInBC->click();
    ASSERT_EQ(f.MPKL->topLevelItemCount(), 1);
    EXPECT_EQ(f.MPKL->topLevelItem(0)->text(0), u"00000101"_s);
    // The file is named as not read, after the dialog that chose it.
    ASSERT_GE(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown.last().kind, u"message"_s);
    EXPECT_TRUE(prompt.shown.last().text.startsWith(
        u"Importazione interrotta: impossibile leggere /nonexistent/letture.txt"_s))
        << qPrintable(prompt.shown.last().text);
    const auto &dialogo = prompt.shown[prompt.shown.size() - 2];
    EXPECT_EQ(dialogo.kind, u"open"_s);
    // Untitled: the dialog carries the platform's own "Apri".
    EXPECT_EQ(dialogo.title, QString());
    EXPECT_EQ(dialogo.filter, u"File di testo (*.txt);;File dati (*.dat);;Tutti i file (*.*)"_s);
    // Copied all the same, as after any import.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(u"Pezza: 101 Disposizione:2600001"_s));
}

// The menu entry replaces whatever the clipboard held, also with an empty
// text when none of the listed pieces is in the database any more.
TEST_P(MiniPKLTest, QuarvlEntryReplacesTheClipboard)
{
    dispo("2600001");
    pezza(101, "10", 1);
    const struct {
        const char *letti;
        const char *inizio; // the clipboard text's first six characters
        int righe;
    } casi[] = {{"", "", 0}, {"999", "", 0}, {"999 101", "ORD-77", 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.letti);
        ScriptedPromptService prompt; // the activation's file dialog is cancelled
        FrmMiniPKL f(QString(), nullptr, conn());
        f.attiva();
        for (const QString &n : QString::fromLatin1(c.letti).split(u' ', Qt::SkipEmptyParts))
            f.lettore()->immetti(n);
        QGuiApplication::clipboard()->setText(u"prima"_s);
        f.cmdQuarvl_Click();
        const QString testo = QGuiApplication::clipboard()->text();
        EXPECT_EQ(testo.left(6), QString::fromLatin1(c.inizio));
        EXPECT_EQ(testo.count(u"\r\n"_s), c.righe);
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(MiniPKLTest);

} // namespace
} // namespace tz::test
