// The stability packing list with notes on the small list of the layout
// tests: each piece's comment under its row, written out in the second
// language of its work order's norm.
#include "reports/packinglist/actplstabi.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actplstabin.h"

#include "reports/packinglist/datipl.h"

#include "platform/db/database.h"
#include "dbfixturepl.h"
#include "fixturepl.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

std::vector<PezzoFixturePL> pezziStabiNPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const char *commenti[] = {"*MAC al bordo", "", "Fuori tono", "*COR"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commento = QString::fromLatin1(commenti[i]);
        pezzi[i].extra[u"KQ02_test1"_s] = u"-1"_s;
        pezzi[i].extra[u"KQ02_test2"_s] = u"0,5"_s;
    }
    return pezzi;
}

// The norm's second language as the case gives it, and the comments' codes
// written out as "<code>/<language>".
EsecuzionePL esecuzioneStabiNPL(const QString &secondaLingua)
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLStabiN>();
    e.ritocca = [secondaLingua](ServiziPL &s) {
        s.secondaLinguaNorma = [secondaLingua](const QString &) { return secondaLingua; };
        s.descrizioneCommento = [](const QString &testo, int lingua) {
            QString t = testo;
            for (const char *codice : {"MAC", "COR"})
                t.replace(u'*' + QString::fromLatin1(codice),
                          u"%1/%2 "_s.arg(QString::fromLatin1(codice).toLower()).arg(lingua));
            return t;
        };
    };
    return e;
}

// The notes under the rows (a piece without a comment prints none); the
// heading in the list's language (Italian), the footers in the norm's
// (English); totals those of the stability list. The taller rows push the
// list's totals to a page of their own.
TEST(PackingListStabiN, GoldenNoteNellaLinguaDellaNorma)
{
    EsecuzionePL e = esecuzioneStabiNPL(u"1"_s);
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziStabiNPL());
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_TRUE(rpt::dump(doc).section(u"page 3 "_s, 1).contains(u"[GroupFooter1.Field305]"_s));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"mac/1  al bordo", "Fuori tono", "cor/1 "}));
    EXPECT_EQ(e.t("lbltesta"), QStringList(2, u"REPORT FINALE DELL'ISPEZIONE"_s));
    EXPECT_EQ(e.t("lblINT9s").value(0), "STABILITA' AL VAPORE");
    EXPECT_EQ(e.t("Field262"), QStringList(3, u"Tot. Shade"_s));
    EXPECT_EQ(e.t("Field276"), QStringList(2, u"Tot.Quality"_s));
    EXPECT_EQ(e.t("Field321"), QStringList(2, u"Mts received"_s));
    EXPECT_EQ(e.t("lbldato15s"), QStringList(4, u"-1"_s));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    // No note of the list under its totals: the notes are the pieces'.
    EXPECT_TRUE(e.t("txtnote").isEmpty());

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_stabin.txt"_s), rpt::dump(doc)));
}

// A norm without a second language: the notes from the default
// descriptions and the footers in Italian, whatever the form chose.
TEST(PackingListStabiN, NormaSenzaSecondaLingua)
{
    EsecuzionePL e = esecuzioneStabiNPL(QString());
    e.parametri.cmbLingua.nuova = 3; // "Francese"
    e.esegui({}, {}, pezziStabiNPL());
    EXPECT_EQ(e.t("lbltesta"), QStringList(2, u"Recapitulation du controle (PACKINGLIST)"_s));
    EXPECT_EQ(e.t("fldNote").value(0), "mac/0  al bordo");
    EXPECT_EQ(e.t("Field262"), QStringList(3, u"Tot.Bagno"_s));
    EXPECT_EQ(e.t("Field276"), QStringList(2, u"Tot.Scelta"_s));
}

// The norm's second language as its text reads: the notes take its leading
// number, the footers only the code written as it is.
TEST(PackingListStabiN, LinguaDelleNoteDalNumeroIniziale)
{
    const struct {
        QString secondaLingua, nota, piede;
    } casi[] = {
        {u"1"_s, u"mac/1  al bordo"_s, u"Tot. Shade"_s},
        {u"02"_s, u"mac/2  al bordo"_s, u"Tot.Bagno"_s},
        {u"3a"_s, u"mac/3  al bordo"_s, u"Tot.Bagno"_s},
        // Spanish notes; the stability footers have no Spanish captions.
        {u"4"_s, u"mac/4  al bordo"_s, u"Tot.Bagno"_s},
        // A leading number with decimals is made whole, halves to even.
        {u"3.5"_s, u"mac/4  al bordo"_s, u"Tot.Bagno"_s},
        {u"2.5"_s, u"mac/2  al bordo"_s, u"Tot.Bagno"_s},
        {u"x"_s, u"mac/0  al bordo"_s, u"Tot.Bagno"_s},
        {QString(), u"mac/0  al bordo"_s, u"Tot.Bagno"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.secondaLingua.toStdString());
        EsecuzionePL e = esecuzioneStabiNPL(c.secondaLingua);
        e.esegui({}, {}, pezziStabiNPL());
        EXPECT_EQ(e.t("fldNote").value(0), c.nota);
        EXPECT_EQ(e.t("Field262").value(0), c.piede);
    }
}

// "sc.1 = bon.0" in the per-grade block of the work-order footer: the
// notes list and the lot list give grade 1 its gross metres as net,
// whatever grade the work order's last row has, as the standard list does;
// the stability list leaves the block as queried.
TEST(PackingListStabiN, Scelta1SenzaBonificoNelleScelteNonStandard)
{
    const auto stabi = [] { return std::make_unique<ActPLStabi>(); };
    const auto stabiN = [] { return std::make_unique<ActPLStabiN>(); };
    const auto stabiB = [] { return std::make_unique<ActPLStabiB>(); };
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> crea;
        bool ultimaDiScelta2;
        const char *lordoScelta1, *nettoScelta1;
        CheckPL nobon1sc = {1, 0};
        QString flag2 = QStringLiteral("M");
    } casi[] = {
        // Grade 1 of 2300045: 98 + 30 gross, 96,5 + 29,5 net.
        {"stabilita", stabi, false, "128,00", "126,00"},
        {"stabilita con note", stabiN, false, "128,00", "128,00"},
        {"stabilita per partita", stabiB, false, "128,00", "128,00"},
        // B2 of grade 2: grade 1 only in B1 (98 gross, 96,5 net).
        {"stabilita, ultima di scelta 2", stabi, true, "98,00", "96,50"},
        {"stabilita con note, ultima di scelta 2", stabiN, true, "98,00", "98,00"},
        {"stabilita per partita, ultima di scelta 2", stabiB, true, "98,00", "98,00"},
        // The box of the side not in front counts for no list.
        {"stabilita con note, casella dell'altro lato", stabiN, false, "128,00", "126,00", {0, 1}},
        // In yards grade 1's net is its gross in yards (128 m = 140,04 yd).
        {"stabilita con note, in yarde", stabiN, false, "140,04", "140,04", {1, 0}, u"Y"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziStabiNPL();
        if (c.ultimaDiScelta2)
            pezzi[2].scelta = 2;
        for (PezzoFixturePL &p : pezzi)
            p.extra[u"KQ02_Data_LAV"_s] = QDateTime(QDate(2023, 3, 6), QTime());
        EsecuzionePL e = esecuzioneStabiNPL(QString());
        e.layout = c.crea();
        e.parametri.nobon1sc = c.nobon1sc;
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').value(0).trimmed(), QString::fromLatin1(c.lordoScelta1));
        EXPECT_EQ(e.t("txttotqtn").value(0).split(u'\r').value(0).trimmed(), QString::fromLatin1(c.nettoScelta1));
    }
}

// A work order longer than a page under a norm writing English: its
// heading repeats on each page in the list's language (Italian), while
// its footers keep the norm's language, also when the work order's
// footers, or the work order's alone, open a page of their own under a
// repeated heading (19, 20, 21 pieces), or a page break falls among its
// rows (30).
TEST(PackingListStabiN, PiediNellaLinguaDellaNormaDopoUnCambioPagina)
{
    for (const int n : {19, 20, 21, 30}) {
        SCOPED_TRACE(n);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= n; ++i) {
            PezzoFixturePL z = pezziStabiNPL().front();
            z.prog = i;
            pezzi.push_back(z);
        }
        EsecuzionePL e = esecuzioneStabiNPL(u"1"_s);
        e.esegui({}, {}, pezzi);
        const int pagine = e.layout->document().pageCount();
        ASSERT_GE(pagine, 2);
        EXPECT_EQ(e.t("lbltesta"), QStringList(pagine, u"REPORT FINALE DELL'ISPEZIONE"_s));
        EXPECT_EQ(e.t("Field262"), QStringList{u"Tot. Shade"_s});
        EXPECT_EQ(e.t("Field276"), QStringList{u"Tot.Quality"_s});
        EXPECT_EQ(e.t("Field321"), QStringList{u"Mts received"_s});
    }
}

// From the database, on both engines: the norm's second language read
// once per norm, the comment's code written out in that language, the
// steam stability as stored.
class PackingListStabiNDbTest : public DbTestPL {
protected:
    // One work order under norm STD (second language German), pieces 1 and
    // 2 of lot B1, the first noted "*MAC al bordo", the second "liscia".
    void creaLista()
    {
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE VARCHAR(10), "
            "KQ01_NORMA VARCHAR(10), KQ01_FLAG2 VARCHAR(2), KQ01_ORDINE VARCHAR(30))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_SCELTA INTEGER, KQ02_MT_LORDI NUMERIC(12,4), "
            "KQ02_BONIFICO NUMERIC(12,4), KQ02_BONCONC NUMERIC(12,4), KQ02_COMMENTO VARCHAR(50), KQ02_TEST1 VARCHAR(10), "
            "KQ02_TEST2 VARCHAR(10))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20), KQ04_DATA DATE)",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_LINGUA INTEGER)",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_LING2 VARCHAR(3))",
            "CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(50), KQ15_DESC1 VARCHAR(50), "
            "KQ15_DESC2 VARCHAR(50), KQ15_DESC3 VARCHAR(50), KQ15_DESC4 VARCHAR(50))",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_FLAG2) "
                           u"VALUES ('2300045', '101', 'STD', 'M')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM VALUES (101, 0)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('STD', '3')"_s));
        ASSERT_TRUE(
            esegui(u"INSERT INTO KQ15_COMMENTI VALUES ('MAC', 'macchia', 'stain', 'tache', 'Fleck', 'mancha')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?)"_s, {QDate(2023, 3, 14)}));
        for (int prog : {1, 2})
            ASSERT_TRUE(
                esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, '2300045', ?, 7, 'B1', 1, 100, 1, 0, ?, '-1,5', '0,5')"_s,
                       {880 + prog, prog, prog == 1 ? u"*MAC al bordo"_s : u"liscia"_s}));
    }
};

TEST_P(PackingListStabiNDbTest, NoteNellaSecondaLinguaDellaNorma)
{
    creaLista();
    ParametriPL p;
    p.tabSele = 2;
    ActPLStabiN layout;
    int lettureLingua = 0;
    ServiziPL servizi = serviziPLDalDatabase(conn());
    servizi.secondaLinguaNorma = [&lettureLingua, letta = servizi.secondaLinguaNorma](const QString &norma) {
        ++lettureLingua;
        return letta(norma);
    };
    layout.imposta(&p, servizi);
    const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
    layout.dataControl.connectionString = conn();
    layout.dataControl.source = q.sql;
    layout.dataControl.params = q.params;
    const rpt::RunResult r = layout.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(layout.document(), u"fldNote"_s), (QStringList{"Fleck  al bordo", "liscia"}));
    EXPECT_EQ(lettureLingua, 1);
    EXPECT_EQ(rpt::texts(layout.document(), u"lbldato15s"_s), (QStringList{"-1,5", "-1,5"}));
    EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{u"Summe Farbpartie"_s});
    EXPECT_EQ(rpt::texts(layout.document(), u"lbltesta"_s), QStringList{u"REPORT FINALE DELL'ISPEZIONE"_s});
}

// A norm stored with the blank an importer leaves after its code gives
// its second language all the same, as its notation and grade flags do.
TEST_P(PackingListStabiNDbTest, LaNormaConUnoSpazioDopoIlCodiceDaLaSuaLingua)
{
    creaLista();
    ASSERT_TRUE(esegui(u"UPDATE KQ11_NORME SET KQ11_CODICE_KQ12 = 'STD '"_s));
    ParametriPL p;
    p.tabSele = 2;
    ActPLStabiN layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(layout.document(), u"fldNote"_s), (QStringList{"Fleck  al bordo", "liscia"}));
    EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{u"Summe Farbpartie"_s});
}

// Of a norm kept under both spellings ("STD" and "STD "), two norms, a work
// order writes its notes and its dye lot's caption in the second language
// of the one it names; a spelling no norm is kept under takes the other's.
TEST_P(PackingListStabiNDbTest, LaLinguaDellaNormaDellaSuaGrafia)
{
    creaLista();
    const struct {
        const char *norma;
        std::vector<std::pair<const char *, const char *>> norme; // code, second language
        QString nota, bagno;
    } casi[] = {
        {"STD", {{"STD", "3"}, {"STD ", "1"}}, u"Fleck  al bordo"_s, u"Summe Farbpartie"_s},
        {"STD ", {{"STD", "3"}, {"STD ", "1"}}, u"stain  al bordo"_s, u"Tot. Shade"_s},
        {"STD ", {{"STD", "3"}}, u"Fleck  al bordo"_s, u"Summe Farbpartie"_s},
        {"STD", {{"STD ", "1"}}, u"stain  al bordo"_s, u"Tot. Shade"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.norma + "', norme: " + std::to_string(c.norme.size()));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ11_NORME"_s));
        for (const auto &[codice, lingua] : c.norme)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES (?, ?)"_s,
                               {QString::fromLatin1(codice), QString::fromLatin1(lingua)}));
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {QString::fromLatin1(c.norma)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLStabiN layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), u"fldNote"_s), (QStringList{c.nota, u"liscia"_s}));
        EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{c.bagno});
    }
}

// The German descriptions of the notes' comments, or the norm's second
// language, that cannot be read stop the list: the notes would print
// without their descriptions, or in the default language with the footers
// in Italian.
TEST_P(PackingListStabiNDbTest, UnaLetturaNonRiuscitaFermaLaLista)
{
    creaLista();
    const struct {
        const char *tabella, *colonna;
    } casi[] = {{"KQ15_COMMENTI", "KQ15_DESC3"}, {"KQ11_NORME", "KQ11_LING2"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        const QString tabella = QString::fromLatin1(c.tabella), colonna = QString::fromLatin1(c.colonna);
        ASSERT_TRUE(esegui(u"ALTER TABLE "_s + tabella + u" RENAME COLUMN "_s + colonna + u" TO TZ_ALTROVE"_s));
        ParametriPL p;
        p.tabSele = 2;
        ActPLStabiN layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(esegui(u"ALTER TABLE "_s + tabella + u" RENAME COLUMN TZ_ALTROVE TO "_s + colonna));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(layout.document().pages.empty());
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListStabiNDbTest);

} // namespace
