// The spreadsheet files of a packing list: each layout's bytes against its
// expected file (tests/fixtures/plexport, built by hand from the layouts'
// tables), the settings that change them, the boxes and the tab, the save
// dialog, and the Zorvane workbook filled in a copy of a styled template.
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "shipping/plexport/esportapl.h"
#include "shipping/shippingarea.h"
#include "support/modelloxlsx.h"
#include "support/lettorefoglio.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using plexport::LayoutPL;

QByteArray eptAtteso(const QString &nome)
{
    QFile f(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/plexport/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing expected file>");
}

void eptAree()
{
    registerWorkordersArea();
    registerShippingArea();
}

class EsportaPLTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&eptAree);
        cartella = m_folder->path() + u"/uscita/"_s;
        QDir().mkpath(cartella);
        opzioni.cartella = cartella;
        semina();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    Amount listaNuova(const QString &numero)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_ANNO"_s, u"2024"_s},
                                                    {u"KQ04_DATA"_s, QDateTime(QDate(2024, 3, 5), QTime(0, 0))}});
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return Amount(static_cast<long long>(r.id.value_or(0)));
    }
    // Two work orders: the first with two pieces on the list (a ";" in a dye
    // bath, a declared length past a thousand, a missing defect count), one
    // free piece without lengths or weight and one on another list; the
    // second with one piece on the list.
    void semina()
    {
        id = listaNuova(u"15"_s);
        altra = listaNuova(u"16"_s);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D0000001"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                                  {u"KQ01_COLORE"_s, u"BLU"_s}, {u"KQ01_COLOCLI"_s, u"12A"_s},
                                  {u"KQ01_CODDES"_s, u"Tessitura è Bella"_s}, {u"KQ01_DISEGNO"_s, u"DS1"_s},
                                  {u"KQ01_COMPOSIZ"_s, u"CO 100%"_s}, {u"KQ01_CLI_ARTIC"_s, u"CA1"_s},
                                  {u"KQ01_DISCLI"_s, u"DC1"_s}, {u"KQ01_ORDINE"_s, u"4711"_s},
                                  {u"KQ01_FORNITORE"_s, u"FORN"_s}, {u"KQ01_BOLLAN"_s, u"B77"_s},
                                  {u"KQ01_PESOMTQ"_s, Amount(200)}});
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D0000002"_s}, {u"KQ01_ARTICOLO"_s, u"TWILL"_s},
                                  {u"KQ01_COLORE"_s, u"ROSSO"_s}, {u"KQ01_COLOCLI"_s, u"77"_s},
                                  {u"KQ01_CODDES"_s, u"Tessitura è Bella"_s}, {u"KQ01_ORDINE"_s, u"XY"_s}});
        const auto a = [](const char *s) { return *Amount::fromDecimalString(QString::fromLatin1(s)); };
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D0000001"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000001)}, {u"KQ02_BAGNO"_s, u"B1"_s},
                                 {u"KQ02_NUMPEZCLI"_s, u"PC1"_s}, {u"KQ02_SCELTA"_s, Amount(1)},
                                 {u"KQ02_MT_DICHIAR"_s, Amount(50)}, {u"KQ02_MT_LORDI"_s, Amount(50)},
                                 {u"KQ02_BONIFICO"_s, a("0.5")}, {u"KQ02_NUMDIFP"_s, Amount(1)},
                                 {u"KQ02_NUMDIFM"_s, Amount(0)}, {u"KQ02_NUMDIFG"_s, Amount(0)},
                                 {u"KQ02_NUMDIFS"_s, Amount(0)}, {u"KQ02_ALTTOTDIC"_s, u"150"_s},
                                 {u"KQ02_ALTTOTRIL"_s, u"148"_s}, {u"KQ02_ALTEZZADIC"_s, Amount(145)},
                                 {u"KQ02_ALTEZZA_P"_s, u"144"_s}, {u"KQ02_PESOMTQ"_s, Amount(201)},
                                 {u"KQ02_PESOMTL"_s, a("0.25")}, {u"KQ02_PESO_NETTO"_s, a("12.3")},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, id}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D0000001"_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000002)}, {u"KQ02_BAGNO"_s, u"B2;X"_s},
                                 {u"KQ02_NUMPEZCLI"_s, u"PC2"_s}, {u"KQ02_SCELTA"_s, Amount(2)},
                                 {u"KQ02_MT_DICHIAR"_s, a("1234.5")}, {u"KQ02_MT_LORDI"_s, a("48.5")},
                                 {u"KQ02_BONIFICO"_s, Amount(0)}, {u"KQ02_NUMDIFP"_s, Amount(0)},
                                 {u"KQ02_NUMDIFG"_s, Amount(0)}, {u"KQ02_NUMDIFS"_s, Amount(0)},
                                 {u"KQ02_ALTTOTRIL"_s, u"147"_s}, {u"KQ02_ALTEZZA_P"_s, u"143"_s},
                                 {u"KQ02_PESO_NETTO"_s, Amount(12)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D0000001"_s}, {u"KQ02_COD_PROG"_s, Amount(3)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000003)}, {u"KQ02_BAGNO"_s, u"B1"_s}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D0000001"_s}, {u"KQ02_COD_PROG"_s, Amount(4)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000004)}, {u"KQ02_BAGNO"_s, u"B9"_s},
                                 {u"KQ02_MT_LORDI"_s, Amount(10)}, {u"KQ02_NUM_PACKL_KQ04"_s, altra}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D0000002"_s}, {u"KQ02_COD_PROG"_s, Amount(12)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1000005)}, {u"KQ02_BAGNO"_s, u"C1"_s},
                                 {u"KQ02_NUMPEZCLI"_s, u"PC5"_s}, {u"KQ02_SCELTA"_s, Amount(1)},
                                 {u"KQ02_MT_LORDI"_s, a("91.4")}, {u"KQ02_BONIFICO"_s, Amount(0)},
                                 {u"KQ02_NUMDIFP"_s, Amount(0)}, {u"KQ02_NUMDIFM"_s, Amount(0)},
                                 {u"KQ02_NUMDIFG"_s, Amount(0)}, {u"KQ02_NUMDIFS"_s, Amount(0)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(20)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    }
    // The request with the boxes of `layouts` ticked on the reprint tab.
    plexport::RichiestaEsportazionePL richiesta(std::initializer_list<LayoutPL> layouts, int tab = 3)
    {
        plexport::RichiestaEsportazionePL r;
        r.idLista = id;
        r.tab = tab;
        r.connessione = conn();
        for (LayoutPL l : layouts)
            (tab == 2 ? r.nuovi : r.gemelli)[int(l)] = 1;
        return r;
    }
    QByteArray leggi(const QString &nome) const
    {
        QFile f(cartella + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList fileScritti() const { return QDir(cartella).entryList(QDir::Files, QDir::Name); }
    void zerirad(const QByteArray &testo) { m_folder->write(u"zerirad.ini"_s, testo); }

    ScriptedPromptService prompt;
    QString cartella;
    plexport::OpzioniEsportaPL opzioni;
    Amount id, altra;
};

TEST_P(EsportaPLTest, EachTextLayoutWritesItsExpectedBytes)
{
    const struct {
        LayoutPL layout;
        const char *ini;
        const char *atteso;
    } casi[] = {
        {LayoutPL::Impaginato, "", "impaginato.csv"},
        {LayoutPL::Semplice, "", "semplice.csv"},
        {LayoutPL::Semplice, "[PL]\r\nXLS=WJ\r\n", "semplice_wj.csv"},
        // Any other spelling is the order selection.
        {LayoutPL::Semplice, "[PL]\r\nXLS=wj\r\n", "semplice.csv"},
        {LayoutPL::Intestato, "", "intestato.csv"},
        {LayoutPL::Completo, "", "completo.csv"},
        // The full layout takes the list's own pieces whatever XLS says.
        {LayoutPL::Completo, "[PL]\r\nXLS=WJ\r\n", "completo.csv"},
        {LayoutPL::Yarde, "", "yarde.csv"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso);
        zerirad(c.ini);
        const QString file = cartella + u"scelto.csv"_s;
        QFile::remove(file);
        prompt.chooseFile(file);
        prompt.shown.clear();
        ASSERT_TRUE(plexport::EsportaPL(richiesta({c.layout}), opzioni));
        // Byte for byte, shown as text (one character per byte).
        EXPECT_EQ(QString::fromLatin1(leggi(u"scelto.csv"_s)), QString::fromLatin1(eptAtteso(QString::fromLatin1(c.atteso))));
        EXPECT_EQ(prompt.messages().value(0), u"Esportazione XLS completata"_s);
    }
}

// A zerirad.ini that cannot be read is no workplace without settings: its
// "WJ" would be taken for the order selection and the file would hand the
// customer pieces that are on no list. The layout is refused, naming the
// file, and no save dialog or file follows.
TEST_P(EsportaPLTest, SettingsThatCannotBeReadRefuseTheLayout)
{
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    prompt.chooseFile(cartella + u"scelto.csv"_s);
    QString detto;
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Semplice});
    r.fallita = [&](const QString &testo) { detto = testo; };
    EXPECT_FALSE(plexport::EsportaPL(r, opzioni));
    EXPECT_TRUE(detto.contains(u"zerirad.ini"_s)) << detto.toStdString();
    EXPECT_TRUE(fileScritti().isEmpty()) << fileScritti().join(u", "_s).toStdString();
}

// The paged groups follow the rows (sorted by work order, not by article):
// a second colour of one article closes only the colour's total, an article
// met again opens a group of its own, and a row without article or colour
// stays in the group it follows.
TEST_P(EsportaPLTest, PagedGroupsFollowTheRowsWithTheirOwnTotals)
{
    const Amount lista = listaNuova(u"20"_s);
    const struct { const char *dispo, *articolo, *colore; } righe[] = {
        {"D0000011", "A", "X"}, {"D0000012", "A", "Y"}, {"D0000013", "B", "Z"},
        {"D0000014", "A", "X"}, {"D0000015", nullptr, nullptr},
    };
    int n = 0;
    for (const auto &r : righe) {
        const auto testo = [](const char *t) { return t ? DbValue(QString::fromLatin1(t)) : DbValue(); };
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(r.dispo)},
                                  {u"KQ01_ARTICOLO"_s, testo(r.articolo)}, {u"KQ01_COLORE"_s, testo(r.colore)}});
        ++n;
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(r.dispo)}, {u"KQ02_COD_PROG"_s, Amount(n)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(2000000 + n)}, {u"KQ02_MT_LORDI"_s, Amount(10 * n)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(n)}, {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Impaginato});
    r.idLista = lista;
    prompt.chooseFile(cartella + u"gruppi.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
    const char *testata = ";;;NUMERO MATRICOLA;LUNGHEZZA RISCONTRATA;NUANCE;ALT.TOT.;ALT.UT.;PESO;PESO MTL";
    const QStringList attese{
        u""_s, u"PL: 20"_s, u""_s, u""_s,
        u"ARTICOLO: A"_s, u"COLORE: X"_s, QString::fromLatin1(testata), u";;;1;10,00;;;;1,00;;"_s,
        u"TOTALE COLORE;;;;10,00;;;;1,00"_s, u""_s, u"COLORE:Y"_s, u";;;2;20,00;;;;2,00;;"_s,
        u"TOTALE COLORE;;;;20,00;;;;2,00"_s, u""_s, u";;;TOTALE ARTICOLO;30,00;;;;3,00"_s, u""_s,
        u"ARTICOLO: B"_s, u"COLORE: Z"_s, QString::fromLatin1(testata), u";;;3;30,00;;;;3,00;;"_s,
        u"TOTALE COLORE;;;;30,00;;;;3,00"_s, u""_s, u";;;TOTALE ARTICOLO;30,00;;;;3,00"_s, u""_s,
        u"ARTICOLO: A"_s, u"COLORE: X"_s, QString::fromLatin1(testata), u";;;4;40,00;;;;4,00;;"_s,
        u";;;5;50,00;;;;5,00;;"_s,
        u"TOTALE COLORE;;;;90,00;;;;9,00"_s, u""_s, u";;;TOTALE ARTICOLO;90,00;;;;9,00"_s, u""_s,
        u"TOTALE;;;;150,00;;;;15,00"_s, u""_s};
    EXPECT_EQ(QString::fromLatin1(leggi(u"gruppi.csv"_s)).split(u"\r\n"_s), attese);
}

// A seven-character work order an importer kept with the blank after it,
// its piece written with the code trimmed, or the other way round: the
// list's pieces are all in the file, with their work order's values.
TEST_P(EsportaPLTest, APieceWhoseWorkOrderKeepsABlankIsExported)
{
    const Amount lista = listaNuova(u"21"_s);
    const struct { const char *dispoScheda, *dispoPezza, *articolo;
    } righe[] = {
        {"D000021 ", "D000021", "RASO"},
        {"D000022", "D000022 ", "TWILL"},
        // One code kept under both spellings: two work orders, a piece of
        // each, each piece once under its own.
        {"D000023", "D000023", "SATIN"},
        {"D000023 ", "D000023 ", "PIQUE"},
    };
    int n = 0;
    for (const auto &r : righe) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"X"_s}, {u"KQ01_ARTICOLO"_s, QString::fromLatin1(r.articolo)}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ? WHERE KQ01_COD_NUMERO_KQ02 = 'X'"_s,
                                       {QString::fromLatin1(r.dispoScheda)}));
        ++n;
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"X"_s}, {u"KQ02_COD_PROG"_s, Amount(n)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(2100000 + n)}, {u"KQ02_MT_LORDI"_s, Amount(10)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(1)}, {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_NUMERO_KQ01 = 'X'"_s,
                                       {QString::fromLatin1(r.dispoPezza)}));
    }
    zerirad("[PL]\r\nXLS=WJ\r\n");
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Impaginato});
    r.idLista = lista;
    prompt.chooseFile(cartella + u"spazi.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
    const QString testo = QString::fromLatin1(leggi(u"spazi.csv"_s));
    EXPECT_TRUE(testo.contains(u"ARTICOLO: RASO"_s)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(u"ARTICOLO: TWILL"_s)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(u"ARTICOLO: SATIN"_s)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(u"ARTICOLO: PIQUE"_s)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(u"TOTALE;;;;40,00;;;;4,00"_s)) << testo.toStdString();
}

// The order selection takes the free pieces of the list's work orders, also
// those that carry the code in its other spelling (with or without the one
// blank an importer leaves after a seven-character code), in any letters.
TEST_P(EsportaPLTest, TheOrderSelectionTakesTheFreePiecesOfEitherSpelling)
{
    const Amount lista = listaNuova(u"22"_s);
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D000031"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D000031"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(3100001)}, {u"KQ02_MT_LORDI"_s, Amount(10)},
                             {u"KQ02_PESO_NETTO"_s, Amount(1)}, {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"X"_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(3100002)}, {u"KQ02_MT_LORDI"_s, Amount(20)},
                             {u"KQ02_PESO_NETTO"_s, Amount(2)}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = 'd000031 ' WHERE KQ02_COD_NUMERO_KQ01 = 'X'"_s));
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Impaginato});
    r.idLista = lista;
    zerirad("[Zerirad]\r\nIdPezza=generale\r\n");
    prompt.chooseFile(cartella + u"ordine.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
    const QString testo = QString::fromLatin1(leggi(u"ordine.csv"_s));
    EXPECT_TRUE(testo.contains(u";;;3100002;20,00;"_s)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(u"TOTALE;;;;30,00;;;;3,00"_s)) << testo.toStdString();
}

// A code kept under both spellings is two work orders: the order selection
// takes the free pieces of the list's own work order, never those of its
// twin with or without the blank an importer leaves.
TEST_P(EsportaPLTest, TheOrderSelectionLeavesTheTwinWorkOrdersFreePieces)
{
    const struct {
        const char *dispoLista, *dispoGemella;
    } casi[] = {{"D000041", "D000041 "}, {"D000042 ", "D000042"}};
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispoLista);
        const Amount lista = listaNuova(u"4%1"_s.arg(++n));
        const QString propria = QString::fromLatin1(c.dispoLista), gemella = QString::fromLatin1(c.dispoGemella);
        const struct {
            QString dispo, articolo;
            int prog;
            bool inLista;
            int metri;
        } pezze[] = {
            {propria, u"RASO"_s, 1, true, 10}, {propria, u"RASO"_s, 2, false, 20}, {gemella, u"PIQUE"_s, 3, false, 40}};
        for (const auto &p : pezze) {
            if (p.prog != 2) {
                scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"X"_s}, {u"KQ01_ARTICOLO"_s, p.articolo}});
                ASSERT_TRUE(Query(conn()).exec(
                    u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ? WHERE KQ01_COD_NUMERO_KQ02 = 'X'"_s, {p.dispo}));
            }
            RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, u"X"_s},
                           {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                           {u"KQ02_NUM_PEZZA"_s, Amount(4100000 + 10 * n + p.prog)},
                           {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                           {u"KQ02_PESO_NETTO"_s, Amount(1)}};
            if (p.inLista)
                v.push_back({u"KQ02_NUM_PACKL_KQ04"_s, lista});
            scrivi(u"KQ02_PEZZE"_s, v);
            ASSERT_TRUE(Query(conn()).exec(
                u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_NUMERO_KQ01 = 'X'"_s, {p.dispo}));
        }
        plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Impaginato});
        r.idLista = lista;
        prompt.chooseFile(cartella + u"gemelle.csv"_s);
        ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
        const QString testo = QString::fromLatin1(leggi(u"gemelle.csv"_s));
        EXPECT_TRUE(testo.contains(u";;;2;20,00;"_s)) << testo.toStdString();
        EXPECT_FALSE(testo.contains(u"PIQUE"_s)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(u"TOTALE;;;;30,00;;;;2,00"_s)) << testo.toStdString();
    }
}

// The headed layout opens one block per work order: a free piece that
// carries the code in small letters, with or without the blank an importer
// leaves, is the same work order and stays in its block.
TEST_P(EsportaPLTest, HeadedBlocksTakeTheFreePiecesOfEitherSpelling)
{
    const struct {
        const char *dispoLibera;
    } casi[] = {{"d000031 "}, {"d000031"}, {"D000031 "}};
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispoLibera);
        const Amount lista = listaNuova(u"3%1"_s.arg(++n));
        const QString dispo = u"D00003%1"_s.arg(n);
        QString libera = QString::fromLatin1(c.dispoLibera);
        libera.replace(u"000031"_s, u"00003%1"_s.arg(n));
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(3200000 + 2 * n)}, {u"KQ02_MT_LORDI"_s, Amount(10)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"X"_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(3200001 + 2 * n)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_NUMERO_KQ01 = 'X'"_s,
                                       {libera}));
        plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Intestato});
        r.idLista = lista;
        prompt.chooseFile(cartella + u"blocchi.csv"_s);
        ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
        QStringList righe = QString::fromLatin1(leggi(u"blocchi.csv"_s)).split(u"\r\n"_s);
        ASSERT_EQ(righe.takeLast(), QString());
        const QString testo = righe.join(u'\n');
        EXPECT_EQ(righe.filter(u";;;;;;Articolo:RASO"_s).size(), 1) << testo.toStdString();
        // The header, then the two pieces, the list's own first.
        ASSERT_GE(righe.size(), 3) << testo.toStdString();
        EXPECT_TRUE(righe[righe.size() - 3].startsWith(u"Dispo; Pezza; "_s)) << testo.toStdString();
        EXPECT_TRUE(righe[righe.size() - 2].contains(u";1;"_s)) << testo.toStdString();
        EXPECT_TRUE(righe[righe.size() - 1].contains(u";2;"_s)) << testo.toStdString();
    }
}

// A code kept under both spellings is two work orders, both on the list:
// each opens its own block, headed by its own article, with its own piece.
TEST_P(EsportaPLTest, HeadedBlocksKeepTwinWorkOrdersApart)
{
    const Amount lista = listaNuova(u"51"_s);
    const struct {
        const char *dispo, *articolo;
    } schede[] = {{"D000051", "SATIN"}, {"D000051 ", "PIQUE"}};
    int n = 0;
    for (const auto &s : schede) {
        const QString dispo = QString::fromLatin1(s.dispo);
        scrivi(u"KQ01_SCHEDE"_s,
               {{u"KQ01_COD_NUMERO_KQ02"_s, u"X"_s}, {u"KQ01_ARTICOLO"_s, QString::fromLatin1(s.articolo)}});
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ? WHERE KQ01_COD_NUMERO_KQ02 = 'X'"_s, {dispo}));
        ++n;
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"X"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(n)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(5100000 + n)},
                                 {u"KQ02_MT_LORDI"_s, Amount(10)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_NUMERO_KQ01 = 'X'"_s, {dispo}));
    }
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Intestato});
    r.idLista = lista;
    prompt.chooseFile(cartella + u"gemelle.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(r, opzioni));
    const QStringList righe = QString::fromLatin1(leggi(u"gemelle.csv"_s)).split(u"\r\n"_s);
    const QString testo = righe.join(u'\n');
    const qsizetype satin = righe.indexOf(QRegularExpression(u"^;;;;;;Articolo:SATIN;.*"_s));
    const qsizetype pique = righe.indexOf(QRegularExpression(u"^;;;;;;Articolo:PIQUE;.*"_s));
    ASSERT_GE(satin, 0) << testo.toStdString();
    ASSERT_GT(pique, satin) << testo.toStdString();
    // Each piece in the block of its own work order.
    EXPECT_EQ(righe.mid(satin, pique - satin).filter(QRegularExpression(u"^\"D000051\";1;"_s)).size(), 1)
        << testo.toStdString();
    EXPECT_EQ(righe.mid(pique).filter(QRegularExpression(u"^\"D000051 \";2;"_s)).size(), 1) << testo.toStdString();
}

// The layouts that open with the list's number write it as the list holds
// it; only the proposed name takes it trimmed.
TEST_P(EsportaPLTest, TheTitleLineCarriesTheNumberAsStored)
{
    // A list saved without "Definitiva" has no number: the title line ends
    // after its blank and the proposed names lack it.
    const struct {
        DbValue numero;
        const char *titolo, *radice;
    } numeri[] = {{DbValue(u"15 "_s), "PL: 15 ", "PL-15"}, {DbValue(), "PL: ", "PL-"}};
    const struct {
        LayoutPL layout;
        const char *estensione;
    } casi[] = {{LayoutPL::Impaginato, ".csv"}, {LayoutPL::Intestato, ".csv"}, {LayoutPL::Completo, ".xls"}};
    for (const auto &n : numeri) {
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = ? WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                       {n.numero, id}));
        for (const auto &c : casi) {
            const QString proposto = QString::fromLatin1(n.radice) + QString::fromLatin1(c.estensione);
            SCOPED_TRACE(proposto.toStdString());
            prompt.shown.clear();
            prompt.chooseFile(cartella + u"titolo.csv"_s);
            ASSERT_TRUE(plexport::EsportaPL(richiesta({c.layout}), opzioni));
            ASSERT_FALSE(prompt.shown.isEmpty());
            EXPECT_EQ(QFileInfo(prompt.shown.first().dir).fileName(), proposto);
            const QStringList righe = QString::fromLatin1(leggi(u"titolo.csv"_s)).split(u"\r\n"_s);
            EXPECT_TRUE(righe.contains(QString::fromLatin1(n.titolo))) << righe.mid(0, 3).join(u'|').toStdString();
        }
    }
}

// The "xls" layouts are opened by a spreadsheet: every hostile text of the
// table, in every text layout, read back as a spreadsheet reads the file,
// runs nowhere and its letters are still there (an apostrophe in front
// when it would run).
TEST_P(EsportaPLTest, TextsThatWouldRunAsFormulasStayTexts)
{
    const LayoutPL layouts[] = {LayoutPL::Impaginato, LayoutPL::Semplice, LayoutPL::Intestato, LayoutPL::Completo,
                                LayoutPL::Yarde};
    for (const QString &ostile : formuleOstili()) {
        Query q(conn());
        // Each column as wide as it is declared.
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = ?, KQ01_COLORE = ?, KQ01_CODDES = ?"_s,
                           {ostile, ostile.left(30), ostile}))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = ?, KQ02_NUMPEZCLI = ?"_s, {ostile.left(8), ostile.left(30)}))
            << q.lastError().toStdString();
        // The text as the file holds it: a ";" inside is written as a blank.
        const QString atteso = QString(ostile).replace(u';', u' ');
        for (const LayoutPL l : layouts) {
            SCOPED_TRACE(ostile.toStdString() + " in layout " + std::to_string(int(l)));
            const QString file = cartella + u"scelto.csv"_s;
            QFile::remove(file);
            prompt.chooseFile(file);
            ASSERT_TRUE(plexport::EsportaPL(richiesta({l}), opzioni));
            const QByteArray testo = leggi(u"scelto.csv"_s);
            ASSERT_FALSE(testo.isEmpty());
            int ritrovate = 0;
            for (const QStringList &riga : leggiComeFoglio(testo))
                for (const QString &cella : riga) {
                    EXPECT_FALSE(siEsegue(cella)) << "cell: " << cella.toStdString() << " line: "
                                                  << riga.join(u';').toStdString();
                    // Whole, cut to its column's width, or after a literal.
                    const QString c = cella.startsWith(u'\'') ? cella.mid(1) : cella;
                    ritrovate += (c.size() >= 4 && atteso.startsWith(c)) || c.endsWith(atteso) ? 1 : 0;
                }
            EXPECT_GT(ritrovate, 0) << testo.toStdString();
        }
    }
}

TEST_P(EsportaPLTest, TheSemicolonInsideAValueIsListedAfterTheCompletion)
{
    prompt.chooseFile(cartella + u"x.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Semplice}), opzioni));
    const QStringList m = prompt.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], u"Esportazione XLS completata"_s);
    EXPECT_TRUE(m[1].contains(u"Pezza 2 della dispo D0000001"_s)) << m[1].toStdString();
}

TEST_P(EsportaPLTest, GeneralePieceNumbersAreTheGlobalOnesAndCaseCounts)
{
    for (const auto &[ini, pezza] : {std::pair{"[Zerirad]\r\nIdPezza=generale\r\n", "1000001"},
                                     std::pair{"[Zerirad]\r\nIdPezza=Generale\r\n", "1"}}) {
        zerirad(ini);
        prompt.chooseFile(cartella + u"g.csv"_s);
        ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Semplice}), opzioni));
        const QList<QByteArray> righe = leggi(u"g.csv"_s).split('\n');
        ASSERT_GT(righe.size(), 2);
        EXPECT_EQ(righe[1].split(';').value(3), QByteArray(pezza)) << ini;
    }
}

TEST_P(EsportaPLTest, OnlyTheBoxesOfTheTabInFrontCount)
{
    // New-list boxes with tab 3, twins with tab 2, anything on tabs 0, 1, 4.
    for (int tab : {0, 1, 3, 4}) {
        plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Semplice}, 2);
        r.tab = tab;
        EXPECT_FALSE(r.qualcuno()) << tab;
    }
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Semplice}, 3);
    r.tab = 2;
    EXPECT_FALSE(r.qualcuno());
    EXPECT_TRUE(richiesta({LayoutPL::Semplice}, 2).qualcuno());
    EXPECT_TRUE(plexport::EsportaPL(r, opzioni));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(fileScritti().isEmpty());
}

TEST_P(EsportaPLTest, ACancelledDialogSkipsItsLayoutAndTheNextFollows)
{
    prompt.chooseFile(QString()); // the paged layout's dialog cancelled
    prompt.chooseFile(cartella + u"piano.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Impaginato, LayoutPL::Semplice}), opzioni));
    EXPECT_EQ(fileScritti(), QStringList{u"piano.csv"_s});
    EXPECT_EQ(prompt.messages(), QStringList({u"Esportazione XLS completata"_s, prompt.messages().value(1)}));
    QStringList tipi;
    for (const auto &s : prompt.shown)
        tipi << s.kind;
    EXPECT_EQ(tipi.mid(0, 3), QStringList({u"save"_s, u"save"_s, u"message"_s}));
}

bool eptModello(const QString &path);

// A list without pieces: "xls" and "xls yds" write their header alone and
// the workbook is the template's copy with no row, each proposed without a
// list number and completed; the paged, headed and full layouts, which open
// with the list's number, write nothing and ask nothing.
TEST_P(EsportaPLTest, AListWithoutPiecesWritesTheHeadersAndTheBareCopyOnly)
{
    const QString modello = m_folder->file(u"Template.xlsx"_s);
    ASSERT_TRUE(eptModello(modello));
    const Amount vuota = listaNuova(u"17"_s);
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Impaginato, LayoutPL::Semplice, LayoutPL::Intestato,
                                                      LayoutPL::Completo, LayoutPL::Zorvane, LayoutPL::Yarde});
    r.idLista = vuota;
    prompt.chooseFile(cartella + u"piano.csv"_s);
    prompt.chooseFile(cartella + u"zor.xlsx"_s);
    prompt.chooseFile(cartella + u"yds.csv"_s);
    ASSERT_TRUE(plexport::EsportaPL(r, opzioni)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(fileScritti(), (QStringList{u"piano.csv"_s, u"yds.csv"_s, u"zor.xlsx"_s}));
    const auto testa = [](const QByteArray &file) { return file.left(file.indexOf("\r\n") + 2); };
    EXPECT_EQ(leggi(u"piano.csv"_s), testa(eptAtteso(u"semplice.csv"_s)));
    EXPECT_EQ(leggi(u"yds.csv"_s), testa(eptAtteso(u"yarde.csv"_s)));
    auto libro = workbook::Workbook::open(cartella + u"zor.xlsx"_s);
    ASSERT_TRUE(libro);
    ASSERT_TRUE(libro->sheet(0));
    EXPECT_EQ(libro->sheet(0)->text(1, 1), u"ORDINE"_s);
    EXPECT_FALSE(libro->sheet(0)->value(2, 1).isValid());
    QStringList proposti, messaggi;
    for (const auto &s : prompt.shown) {
        (s.kind == u"save"_s ? proposti : messaggi) << (s.kind == u"save"_s ? QFileInfo(s.dir).fileName() : s.text);
        // Untitled save dialogs: the platform's own "Salva con nome".
        if (s.kind == u"save"_s) {
            EXPECT_EQ(s.title, QString());
        }
    }
    EXPECT_EQ(proposti, (QStringList{u"PL-.csv"_s, u"PL-.xlsx"_s, u"PL-.csv"_s}));
    EXPECT_EQ(messaggi, QStringList(3, u"Esportazione XLS completata"_s));
}

TEST_P(EsportaPLTest, AFileThatCannotBeWrittenNamesTheLayoutAndStopsTheRun)
{
    prompt.chooseFile(m_folder->path() + u"/manca/del/tutto/x.csv"_s);
    EXPECT_FALSE(plexport::EsportaPL(richiesta({LayoutPL::Semplice, LayoutPL::Yarde}), opzioni));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Esportazione \"xls\" non riuscita"_s)) << prompt.lastMessage().toStdString();
    // A caller that tells the failure itself gets the text, and no message shows.
    QStringList date;
    plexport::RichiestaEsportazionePL r = richiesta({LayoutPL::Semplice, LayoutPL::Yarde});
    r.fallita = [&date](const QString &t) { date << t; };
    prompt.chooseFile(m_folder->path() + u"/manca/del/tutto/x.csv"_s);
    EXPECT_FALSE(plexport::EsportaPL(r, opzioni));
    EXPECT_EQ(prompt.messages().size(), 1);
    ASSERT_EQ(date.size(), 1);
    EXPECT_EQ(date[0], prompt.lastMessage());
}

TEST(EsportaPLNomi, TheProposalLiesInTheExportFolderWithTheListNumber)
{
    plexport::OpzioniEsportaPL o;
    o.cartella = u"/x/export"_s;
    o.nomeSicuro = [](const QString &n) { return !n.contains(u'/'); };
    EXPECT_EQ(plexport::nomePropostoPL(LayoutPL::Impaginato, u" 15 "_s, o), u"/x/export/PL-15.csv"_s);
    EXPECT_EQ(plexport::nomePropostoPL(LayoutPL::Completo, u"15"_s, o), u"/x/export/PL-15.xls"_s);
    EXPECT_EQ(plexport::nomePropostoPL(LayoutPL::Zorvane, u"15"_s, o), u"/x/export/PL-15.xlsx"_s);
    EXPECT_EQ(plexport::nomePropostoPL(LayoutPL::Yarde, u""_s, o), u"/x/export/PL-.csv"_s);
    EXPECT_EQ(plexport::nomePropostoPL(LayoutPL::Semplice, u"../15"_s, o), u"/x/export/PL-.csv"_s);
}

// ---- Zorvane -------------------------------------------------------------------

// A template as the customer's would be: a bold heading row of shared
// strings, a formatted cell inside the block (row 2, column 6), a note
// beside the block and a second sheet.
bool eptModello(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet *s = workbook_add_worksheet(wb, "PL");
    lxw_worksheet *n = workbook_add_worksheet(wb, "Istruzioni");
    lxw_format *b = workbook_add_format(wb);
    format_set_bold(b);
    lxw_format *cifre = workbook_add_format(wb);
    format_set_num_format(cifre, "#,##0.00");
    const char *testa[] = {"ORDINE", "COLORE", "ALTEZZA", "BAGNO", "PEZZA", "MT", "MT LORDI", "PESO", "PESO+TUBO"};
    for (int c = 0; c < 9; ++c)
        worksheet_write_string(s, 0, lxw_col_t(c), testa[c], b);
    worksheet_write_number(s, 1, 5, 0, cifre);
    worksheet_write_string(s, 1, 11, "nota a lato", nullptr);
    worksheet_write_string(n, 0, 0, "Compilare dal rigo 2", b);
    return workbook_close(wb) == LXW_NO_ERROR;
}

QString eptStileCella(const QByteArray &foglio, const QString &cella)
{
    const QRegularExpression re(u"<c r=\"%1\"[^>]*\\bs=\"(\\d+)\""_s.arg(cella));
    const auto m = re.match(QString::fromUtf8(foglio));
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST_P(EsportaPLTest, ZorvaneFillsACopyOfTheTemplateFromRowTwo)
{
    const QString modello = m_folder->file(u"Template.xlsx"_s);
    ASSERT_TRUE(eptModello(modello));
    const auto prima = vociZip(modello);
    zerirad("[Zerirad]\r\nPesoTubo=0,3\r\n");
    const QString destinazione = cartella + u"PL-15.xlsx"_s;
    prompt.chooseFile(destinazione);
    ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Zorvane}), opzioni)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione XLS completata"_s);
    EXPECT_EQ(vociZip(modello), prima) << "the template itself is never written";

    const auto dopo = vociZip(destinazione);
    for (const QString &voce : prima.keys())
        if (voce != u"xl/worksheets/sheet1.xml") {
            EXPECT_EQ(dopo.value(voce), prima.value(voce)) << voce.toStdString();
        }
    EXPECT_EQ(eptStileCella(dopo.value(u"xl/worksheets/sheet1.xml"_s), u"F2"_s),
              eptStileCella(prima.value(u"xl/worksheets/sheet1.xml"_s), u"F2"_s));
    EXPECT_FALSE(eptStileCella(prima.value(u"xl/worksheets/sheet1.xml"_s), u"F2"_s).isEmpty());

    auto libro = workbook::Workbook::open(destinazione);
    ASSERT_TRUE(libro);
    workbook::Sheet *s = libro->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(1, 1), u"ORDINE"_s);
    EXPECT_EQ(s->text(1, 9), u"PESO+TUBO"_s);
    EXPECT_EQ(s->text(2, 12), u"nota a lato"_s);
    // The list's own pieces by work order and dye bath: 1, 2 (D0000001), 12.
    // Without IdPezza "generale": the customer's colour, gross metres in 6.
    const QList<QVariantList> attese{
        {4711.0, 0.0, 144.0, u"B1"_s, u"D000000101"_s, 50.0, 50.0, 12.3, 12.6},
        {4711.0, 0.0, 143.0, u"B2;X"_s, u"D000000102"_s, 48.5, 48.5, 12.0, 12.3},
        {0.0, 77.0, 0.0, u"C1"_s, u"D000000212"_s, 91.4, 91.4, 20.0, 20.3},
    };
    for (int r = 0; r < attese.size(); ++r)
        for (int c = 0; c < 9; ++c) {
            const QVariant v = s->value(r + 2, c + 1);
            if (attese[r][c].typeId() == QMetaType::QString)
                EXPECT_EQ(v.toString(), attese[r][c].toString()) << r + 2 << "," << c + 1;
            else
                EXPECT_NEAR(v.toDouble(), attese[r][c].toDouble(), 1e-9) << r + 2 << "," << c + 1;
        }
    EXPECT_FALSE(s->value(5, 1).isValid());
}

// The tube added to the weight in column 9: 0,3 kg where the setting says
// so, written with the comma or the point, else 0,4.
TEST_P(EsportaPLTest, ZorvaneTubeWeightAsTheSettingIsWritten)
{
    const QString modello = m_folder->file(u"Template.xlsx"_s);
    ASSERT_TRUE(eptModello(modello));
    const struct {
        const char *impostato;
        double tubo;
    } casi[] = {{"0,3", 0.3}, {"0.3", 0.3}, {"0,25", 0.4}, {"", 0.4}};
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.impostato);
        zerirad("[Zerirad]\r\nPesoTubo="_ba + c.impostato + "\r\n"_ba);
        const QString destinazione = cartella + u"tubo%1.xlsx"_s.arg(++n);
        prompt.chooseFile(destinazione);
        ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Zorvane}), opzioni));
        auto libro = workbook::Workbook::open(destinazione);
        ASSERT_TRUE(libro);
        workbook::Sheet *s = libro->sheet(0);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->value(2, 9).toDouble() - s->value(2, 8).toDouble(), c.tubo, 1e-9);
    }
}

TEST_P(EsportaPLTest, ZorvaneWithGeneraleTakesColourDigitsGlobalCodeAndNetMetres)
{
    const QString modello = m_folder->file(u"Template.xlsx"_s);
    ASSERT_TRUE(eptModello(modello));
    zerirad("[Zerirad]\r\nIdPezza=generale\r\nPesoTubo=0,25\r\n");
    const QString destinazione = cartella + u"g.xlsx"_s;
    prompt.chooseFile(destinazione);
    ASSERT_TRUE(plexport::EsportaPL(richiesta({LayoutPL::Zorvane}), opzioni));
    auto libro = workbook::Workbook::open(destinazione);
    ASSERT_TRUE(libro);
    workbook::Sheet *s = libro->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(2, 5), u"001000001"_s);
    EXPECT_NEAR(s->value(2, 6).toDouble(), 49.5, 1e-9);
    // The weight and the tube added as the amounts they are: 12,3 + 0,4 is
    // stored as 12.7, not as the binary sum 12.700000000000001.
    EXPECT_EQ(s->value(2, 9).toDouble(), 12.7);
    EXPECT_NEAR(s->value(2, 2).toDouble(), 0.0, 1e-9); // "BLU" is no number
}

TEST_P(EsportaPLTest, ABadTemplateIsToldAndNothingIsWritten)
{
    const struct {
        const char *nome;
        QByteArray contenuto;
        bool crea;
    } casi[] = {{"missing", {}, false}, {"not a zip", "questo non è un libro", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString modello = m_folder->file(u"Template.xlsx"_s);
        QFile::remove(modello);
        if (c.crea)
            m_folder->write(u"Template.xlsx"_s, c.contenuto);
        prompt.shown.clear();
        prompt.chooseFile(cartella + u"z.xlsx"_s);
        EXPECT_FALSE(plexport::EsportaPL(richiesta({LayoutPL::Zorvane, LayoutPL::Yarde}), opzioni));
        EXPECT_TRUE(prompt.lastMessage().contains(u"xls zor."_s)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(fileScritti().isEmpty());
        for (const auto &visto : prompt.shown)
            EXPECT_NE(visto.kind, u"save"_s) << "the template is checked before the target is asked for";
    }
}

// The save dialog naming the template itself, by its own path or through
// another spelling of it: refused, the template untouched, nothing written.
TEST_P(EsportaPLTest, TheTemplateIsNeverTheCopysTarget)
{
    const QString modello = m_folder->file(u"Template.xlsx"_s);
    ASSERT_TRUE(eptModello(modello));
    const auto prima = vociZip(modello);
    const QString altraVia = QFileInfo(modello).absolutePath() + u"/./Template.xlsx"_s;
    for (const QString &scelto : {modello, altraVia}) {
        SCOPED_TRACE(scelto.toStdString());
        prompt.chooseFile(scelto);
        EXPECT_FALSE(plexport::EsportaPL(richiesta({LayoutPL::Zorvane}), opzioni));
        EXPECT_TRUE(prompt.lastMessage().contains(u"modello"_s)) << prompt.lastMessage().toStdString();
        EXPECT_NE(prompt.lastMessage(), u"Esportazione XLS completata"_s);
        EXPECT_EQ(vociZip(modello), prima) << "the template itself is never written";
    }
}

TZ_INSTANTIATE_DB_TEST(EsportaPLTest);

} // namespace
} // namespace tz::test
