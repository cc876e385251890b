// The delivery-note layouts' look-ups on both engines, and a standard note
// printed from its query: the tables are made here with the columns read.
#include "reports/shipping/actbolla.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/programfolder.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <stdexcept>

using namespace tz;
using namespace tz::reports::shipping;

namespace {

class DdtServiziTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_ditta = globals().CodiceDitta;
        globals().CodiceDitta = 1;
        const char *ddl[] = {
            "CREATE TABLE CG44_CLIFOR (CG44_CLIFOR INTEGER, CG44_TIPOCF INTEGER, CG44_DITTA_CG18 INTEGER, "
            "CG44_CODICE_CG16 INTEGER)",
            "CREATE TABLE CG16_ANAGGEN (CG16_CODICE INTEGER, CG16_RAGSOANAG VARCHAR(80), CG16_RAGSOANAGEX "
            "VARCHAR(80), CG16_INDIRIZZO VARCHAR(80), CG16_CAP VARCHAR(10), CG16_CITTA VARCHAR(60), CG16_PROV "
            "VARCHAR(5), Nazione VARCHAR(50))",
            "CREATE TABLE KQ37_DESTINAZIONI (KQ37_CODICE NUMERIC(19,4), KQ37_RAGSOC VARCHAR(50), KQ37_INDIRIZZO "
            "VARCHAR(50), KQ37_CAP VARCHAR(10), KQ37_CITTA VARCHAR(50), KQ37_PROV VARCHAR(5))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_LOGO VARCHAR(255))",
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(8), KQ01_ARTICOLO VARCHAR(25), KQ01_DISEGNO "
            "VARCHAR(20), KQ01_COLORE VARCHAR(20), KQ01_RD2 VARCHAR(50), KQ01_ORDINE VARCHAR(25), KQ01_DISPOCLI "
            "VARCHAR(30), KQ01_MT_CARICO NUMERIC(19,4), KQ01_MT_SCARICO NUMERIC(19,4), KQ01_CERTIF2 VARCHAR(100), "
            "KQ01_CLIENTE VARCHAR(25), KQ01_CLI_1 VARCHAR(7), KQ01_CODDES VARCHAR(50), KQ01_FLAG2 VARCHAR(1), "
            "KQ01_RIFDDT VARCHAR(100))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(8), KQ02_NUM_PACKL_KQ04 "
            "NUMERIC(19,4), KQ02_MT_LORDI NUMERIC(19,4), KQ02_BONIFICO NUMERIC(19,4), KQ02_SCELTA NUMERIC(19,4), "
            "KQ02_FATNUM NUMERIC(19,4))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_N_BOLLA VARCHAR(10), KQ04_ANNO_B "
            "VARCHAR(4), KQ04_DATA_B DATE)",
        };
        for (const char *s : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(s)));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO CG44_CLIFOR VALUES (12, 0, 1, 500), (12, 0, 2, 501), "
                                          "(13, 0, 1, 502)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO CG16_ANAGGEN VALUES (500, 'Rossi Spa', '', 'Via Verdi 3', "
                                          "'59100', 'Prato', NULL, 'Italia'), (501, 'Altra ditta', '', '', '', '', "
                                          "'', ''), (502, 'Bianchi', 'Tessile', 'Via Po', '20100', 'Milano', 'MI', "
                                          "NULL)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ37_DESTINAZIONI VALUES (5, 'Magazzino Nord', 'Via Po 2', "
                                          "'20100', 'Milano', 'MI')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM VALUES (12, '/loghi/rossi.png')")));
        // Two work orders of article A on note 7/2024, a third of it on no
        // note, one of article B with a customer order reference.
        ASSERT_TRUE(esegui(QStringLiteral(
            "INSERT INTO KQ01_SCHEDE VALUES "
            "('2400001', 'A ', 'D', 'C', 'R2', '123', NULL, 100, 110, 'GOTS 1', '12', '12', 'Rossi', 'M', 'Ord. 55'), "
            "('2400002', 'A ', 'D', 'C', 'R2', '124', NULL, 50, NULL, NULL, '12', '12', 'Rossi', 'M', 'Zeta 1'), "
            "('2400003', 'A ', 'D', 'C', 'R2', '123', NULL, 999, NULL, NULL, '12', '12', 'Rossi', 'M', 'altra'), "
            "('2400004', 'B', NULL, 'V', NULL, NULL, 'OC9', 30, NULL, NULL, '12', '12', 'Rossi', 'M', 'Alfa 2'), "
            // Stored as an importer leaves it, one blank after the code; its
            // pieces lie on no note.
            "('2400005 ', 'E', NULL, 'V', NULL, NULL, NULL, 40, NULL, 'OEKO 2', '12', '12', 'Rossi', 'M', NULL), "
            // Note 8/2024: its piece carries the importer's blank after the
            // code, its work order does not.
            "('2400006', 'F', NULL, 'V', NULL, NULL, NULL, 25, NULL, NULL, '12', '12', 'Rossi', 'M', NULL)")));
        // Note 9/2024 was numbered by hand: its list keeps a blank after the number.
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (1, '7', '2024', ?), "
                                          "(2, '7', '2023', ?), (3, '0', NULL, NULL), (4, '8', '2024', ?), "
                                          "(5, '9 ', '2024', ?), (6, '010', '2024', ?)"),
                           {QDate(2024, 3, 15), QDate(2023, 3, 15), QDate(2024, 3, 15), QDate(2024, 3, 16),
                            QDate(2024, 3, 17)}));
        const std::tuple<int, const char *, int, double, double, int, int> pezze[] = {
            // Piece 3 has no allowance (-1: Null): its gross metres are net.
            {1, "2400001", 1, 60, 5, 1, 0},  {2, "2400001", 1, 40, 4, 2, 57}, {3, "2400002", 1, 30, -1, 1, 0},
            {4, "2400003", 3, 80, 0, 1, 0},  {5, "2400004", 1, 20, 2, 1, 0},  {6, "2400002", 2, 10, 1, 1, 0},
            {7, "2400005 ", 3, 40, 0, 1, 58}, {8, "2400006 ", 4, 15, 0, 1, 0}, {9, "2400004", 5, 12, 0, 1, 0},
            // Note 10/2024: its list keeps the number as "010".
            {10, "2400006", 6, 11, 0, 1, 0},
        };
        for (const auto &[num, dispo, lista, lordi, bon, scelta, fat] : pezze)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {num, QString::fromLatin1(dispo), lista, *Amount::fromDouble(lordi),
                                bon < 0 ? DbValue() : DbValue(*Amount::fromDouble(bon)), scelta,
                                fat ? DbValue(fat) : DbValue()}));
    }
    void TearDown() override
    {
        globals().CodiceDitta = int16_t(m_ditta);
        DbTest::TearDown();
    }

    bool esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        const bool ok = q.exec(sql, p);
        EXPECT_TRUE(ok) << q.lastError().toStdString();
        return ok;
    }

    int m_ditta = 0;
};

QString ddtTestoImporto(const std::optional<Amount> &a)
{
    return a ? formatoBolla(a, QStringLiteral("0.00")) : QStringLiteral("nessuno");
}

TEST_P(DdtServiziTest, AnagraficheDestinazioniELoghi)
{
    const ServiziBolla s = serviziBollaDalDatabase(conn());
    const auto a = s.anagrafica(12);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ragSoc, QStringLiteral("Rossi Spa")); // of the company in use only
    EXPECT_EQ(a->cap, QStringLiteral("59100"));
    EXPECT_FALSE(a->prov);
    EXPECT_EQ(a->nazione, QStringLiteral("Italia"));
    EXPECT_EQ(s.anagrafica(13)->ragSocEx, QStringLiteral("Tessile"));
    EXPECT_FALSE(s.anagrafica(13)->nazione);
    EXPECT_FALSE(s.anagrafica(99));
    ASSERT_TRUE(s.destinazione(5));
    EXPECT_EQ(s.destinazione(5)->citta, QStringLiteral("Milano"));
    EXPECT_FALSE(s.destinazione(6));
    EXPECT_EQ(s.logoCliente(12), QStringLiteral("/loghi/rossi.png"));
    EXPECT_EQ(s.logoCliente(0), QString());
}

// The sender's heading lines from the program folder: the division's file
// missing leaves its six lines empty, the mill's own lines unaffected.
TEST_P(DdtServiziTest, IntestazioneDelMittenteDaiFileDellaCartella)
{
    for (int r = 1; r <= 6; ++r)
        ScriviIni(programFile(QStringLiteral("qzdati.ini")), QStringLiteral("BOLLA"),
                  QStringLiteral("INTE") + QString::number(r), QStringLiteral("Tintoria %1").arg(r));
    const ServiziBolla s = serviziBollaDalDatabase(conn());
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(s.intestazione(false, r), QStringLiteral("Tintoria %1").arg(r)) << r;
        EXPECT_EQ(s.intestazione(true, r), QString()) << r;
    }
}

// Work orders "2400007" and the importer's "2400007 " (two work orders of
// one article) on note 11/2024: each piece's metres count once in the
// article's total, not once for each work order it could be joined to.
TEST_P(DdtServiziTest, MetriDelleDueGrafieDiUnaDisposizioneUnaVolta)
{
    ASSERT_TRUE(esegui(QStringLiteral(
        "INSERT INTO KQ01_SCHEDE VALUES "
        "('2400007', 'G', NULL, 'V', NULL, NULL, NULL, 20, NULL, NULL, '12', '12', 'Rossi', 'M', NULL), "
        "('2400007 ', 'G', NULL, 'V', NULL, NULL, NULL, 10, NULL, NULL, '12', '12', 'Rossi', 'M', NULL)")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '11', '2024', ?)"),
                       {QDate(2024, 3, 18)}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (11, '2400007', 7, 9, 0, 1, NULL), "
                                      "(12, '2400007 ', 7, 6, 0, 1, NULL)")));
    const ServiziBolla s = serviziBollaDalDatabase(conn());
    EXPECT_EQ(ddtTestoImporto(s.metriPezzeArticolo("11", "2024", "G  V", false, MisuraPezze::Lordi)), u"15,00"_s);
    EXPECT_EQ(ddtTestoImporto(s.metriDichiarati("11", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "G  V")),
              u"30,00"_s);
}

// Work orders "2400010" and the importer's "2400010 " (two work orders of
// one article) with their pieces on notes 14 and 15/2024: each note
// declares the metres of its own work order, not of the other spelling's.
TEST_P(DdtServiziTest, MetriDichiaratiDellaGrafiaDellaNota)
{
    ASSERT_TRUE(esegui(QStringLiteral(
        "INSERT INTO KQ01_SCHEDE VALUES "
        "('2400010', 'L', NULL, 'V', NULL, NULL, NULL, 20, NULL, NULL, '12', '12', 'Rossi', 'M', NULL), "
        "('2400010 ', 'L', NULL, 'V', NULL, NULL, NULL, 10, NULL, NULL, '12', '12', 'Rossi', 'M', NULL)")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (10, '14', '2024', ?), (11, '15', '2024', ?)"),
                       {QDate(2024, 3, 21), QDate(2024, 3, 22)}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (15, '2400010', 10, 9, 0, 1, NULL), "
                                      "(16, '2400010 ', 11, 6, 0, 1, NULL)")));
    const ServiziBolla s = serviziBollaDalDatabase(conn());
    const struct {
        const char *nota;
        ChiaveDichiarati forma;
        const char *chiave, *atteso;
    } casi[] = {
        {"14", ChiaveDichiarati::ArticoloDisegnoColore, "L  V", "20,00"},
        {"15", ChiaveDichiarati::ArticoloDisegnoColore, "L  V", "10,00"},
        {"14", ChiaveDichiarati::ArticoloDisegnoColoreTagliati, "L  V", "20,00"},
        {"15", ChiaveDichiarati::Rd2OrdineArticolo, " L  V", "10,00"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ddtTestoImporto(s.metriDichiarati(QString::fromLatin1(c.nota), "2024", c.forma,
                                                    QString::fromLatin1(c.chiave))),
                  QString::fromLatin1(c.atteso))
            << c.nota << " " << int(c.forma);
}

TEST_P(DdtServiziTest, MetriDichiaratiPezzeECertificazione)
{
    const ServiziBolla s = serviziBollaDalDatabase(conn());
    struct {
        QString cosa;
        std::optional<Amount> valore;
        const char *atteso;
    } casi[] = {
        {"dispo", s.metriDispo(QStringLiteral(" 2400001"), false), "100.00"},
        {"greggi", s.metriDispo(QStringLiteral("2400001"), true), "110.00"},
        {"greggi assenti", s.metriDispo(QStringLiteral("2400002"), true), "nessuno"},
        {"dispo con un blank dopo", s.metriDispo(QStringLiteral("2400005"), false), "40.00"},
        // Each work order with a piece on the note once; 2400003 is on no note.
        {"articolo", s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "A  D C"), "150.00"},
        // The article "A " stored with the importer's blank, as the dye-bath
        // layout's trimmed group key names it.
        {"articolo tagliato", s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColoreTagliati, "A D C"),
         "150.00"},
        {"ordine", s.metriDichiarati("7", "2024", ChiaveDichiarati::Rd2OrdineArticolo, "R2 123A  D C"), "100.00"},
        {"altro anno", s.metriDichiarati("7", "2023", ChiaveDichiarati::ArticoloDisegnoColore, "A  D C"), "50.00"},
        // The declared metres' key never carries the customer order reference:
        // with it appended the article's work order is not found.
        {"articolo senza riferimento", s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "B  V"),
         "30.00"},
        {"articolo con riferimento", s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "B  VOC9"),
         "nessuno"},
        {"lordi", s.metriPezzeArticolo("7", "2024", "A D C", false, MisuraPezze::Lordi), "130.00"},
        {"netti", s.metriPezzeArticolo("7", "2024", "A D C", false, MisuraPezze::Netti), "121.00"},
        {"netti sc1", s.metriPezzeArticolo(" 007", "2024", "A D C", false, MisuraPezze::NettiSc1), "126.00"},
        {"dispocli", s.metriPezzeArticolo("7", "2024", "B  VOC9", true, MisuraPezze::Lordi), "20.00"},
        {"senza dispocli", s.metriPezzeArticolo("7", "2024", "B  VOC9", false, MisuraPezze::Lordi), "nessuno"},
        // The dye-bath layout's groups are the article's in any letters, as
        // its rows group it and as its incoming notes are found: the key in
        // other letters is the same article's.
        {"articolo tagliato in altre lettere",
         s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColoreTagliati, "a d c"), "150.00"},
        {"lordi in altre lettere", s.metriPezzeArticolo("7", "2024", "a d c", false, MisuraPezze::Lordi), "130.00"},
        {"dispocli in altre lettere", s.metriPezzeArticolo("7", "2024", "b  voc9", true, MisuraPezze::Lordi), "20.00"},
        // The layout by article keeps "A" and "a" apart, as its rows do.
        {"per articolo, altre lettere", s.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "b  v"),
         "nessuno"},
        // A piece is its work order's under either spelling of the code.
        {"dichiarati, la pezza col blank dopo la dispo",
         s.metriDichiarati("8", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "F  V"), "25.00"},
        {"lordi, la pezza col blank dopo la dispo",
         s.metriPezzeArticolo("8", "2024", "F  V", false, MisuraPezze::Lordi), "15.00"},
        // The note's number as its row gives it, and as its list keeps it
        // with the blank after it.
        {"dichiarati, la lista col blank dopo il numero",
         s.metriDichiarati("9 ", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "B  V"), "30.00"},
        {"lordi, la lista col blank dopo il numero",
         s.metriPezzeArticolo("9 ", "2024", "B  V", false, MisuraPezze::Lordi), "12.00"},
        // A list keeping the number with a zero before it is on the note,
        // as the note's rows have it.
        {"dichiarati, la lista col numero 010",
         s.metriDichiarati("10", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "F  V"), "25.00"},
        {"lordi, la lista col numero 010", s.metriPezzeArticolo("10", "2024", "F  V", false, MisuraPezze::Lordi),
         "11.00"},
    };
    for (const auto &c : casi) {
        QString atteso = QString::fromLatin1(c.atteso);
        atteso.replace(u'.', u',');
        EXPECT_EQ(ddtTestoImporto(c.valore), atteso) << c.cosa.toStdString();
    }
    EXPECT_EQ(s.pezzeFatturate(QStringLiteral("2400001")), 1);
    EXPECT_EQ(s.pezzeFatturate(QStringLiteral("2400002")), 0);
    EXPECT_EQ(s.certificazione(QStringLiteral("2400001")), QStringLiteral("GOTS 1"));
    EXPECT_EQ(s.certificazione(QStringLiteral("2400002")), QString());
    // A work order stored with one blank after its code is the same work order.
    EXPECT_EQ(s.pezzeFatturate(QStringLiteral("2400005")), 1);
    EXPECT_EQ(s.certificazione(QStringLiteral("2400005")), QStringLiteral("OEKO 2"));
}

// The standard note 7/2024 with its declared metres, from its query.
const char *const kDdtQueryBolla =
    "SELECT KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B, KQ01_CLIENTE, KQ01_CLI_1, KQ01_CODDES, KQ01_FLAG2, "
    "KQ01_COD_NUMERO_KQ02 AS DISPO, KQ01_ARTICOLO AS ARTICOLO, SUM(KQ02_MT_LORDI) AS qta "
    "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
    "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
    "WHERE KQ04_N_BOLLA = ? AND KQ04_ANNO_B = ? GROUP BY KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B, KQ01_CLIENTE, "
    "KQ01_CLI_1, KQ01_CODDES, KQ01_FLAG2, KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO ORDER BY KQ01_COD_NUMERO_KQ02";

rpt::RunResult ddtStampaBolla(ActBolla &l, ServiziBolla s, const QString &connessione)
{
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    ParametriBolla p;
    p.chkdic = true;
    l.imposta(p, s);
    l.dataControl.connectionString = connessione;
    l.dataControl.source = QString::fromLatin1(kDdtQueryBolla);
    l.dataControl.params = {QStringLiteral("7"), QStringLiteral("2024")};
    return l.run();
}

TEST_P(DdtServiziTest, BollaStandardDallaSuaQuery)
{
    ActBolla l;
    const rpt::RunResult r = ddtStampaBolla(l, serviziBollaDalDatabase(conn()), conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("txtIND1")), QStringList{"Rossi Spa"});
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("txtIND3")), QStringList{});
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("fldDic2")), (QStringList{"100,00", "50,00", "30,00"}));
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("Field1")), (QStringList{"100,00", "30,00", "20,00"}));
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("qtaTot")), QStringList{});
    // The references of the note's own work orders, not of one on no note,
    // in the order of their work orders on every engine.
    EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("KQ16_NOTE")), QStringList{"Ord. 55, Zeta 1, Alfa 2"});
}

// Work orders "2400007" and the importer's "2400007 " (two work orders, each
// with its own declared and grey metres, certification and pieces) on note
// 11/2024: each heading prints its own work order's figures, and only the
// one whose pieces are invoiced says so, not the sum or the mark of both.
TEST_P(DdtServiziTest, OgniGrafiaDiUnaDisposizioneStampaLeSueCifre)
{
    ASSERT_TRUE(esegui(QStringLiteral(
        "INSERT INTO KQ01_SCHEDE VALUES "
        "('2400007', 'G', NULL, 'V', NULL, NULL, NULL, 20, 22, 'GOTS 7', '12', '12', 'Rossi', 'M', NULL), "
        "('2400007 ', 'G', NULL, 'V', NULL, NULL, NULL, 10, 11, 'OEKO 7', '12', '12', 'Rossi', 'M', NULL)")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '11', '2024', ?)"),
                       {QDate(2024, 3, 18)}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (11, '2400007', 7, 9, 0, 1, NULL), "
                                      "(12, '2400007 ', 7, 6, 0, 1, 61)")));
    ActBolla l;
    ServiziBolla s = serviziBollaDalDatabase(conn());
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    ParametriBolla p;
    p.chkdic = true;
    p.chkgreggi = true;
    p.chkFatt = true;
    l.imposta(p, s);
    l.dataControl.connectionString = conn();
    l.dataControl.source = QString::fromLatin1(kDdtQueryBolla);
    l.dataControl.params = {QStringLiteral("11"), QStringLiteral("2024")};
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const struct {
        const char *controllo;
        QStringList attesi;
    } stampati[] = {
        {"fldDic2", {"20,00", "10,00"}},
        {"fldgreggi2", {"22,00", "11,00"}},
        {"lblFATT", {"MERCE GIA' FATTURATA"}},
    };
    for (const auto &c : stampati)
        EXPECT_EQ(rpt::texts(l.document(), QString::fromLatin1(c.controllo)), c.attesi) << c.controllo;
    // The by-dye-bath layout's certification, looked up the same way.
    EXPECT_EQ(s.certificazione(QStringLiteral("2400007")), QStringLiteral("GOTS 7"));
    EXPECT_EQ(s.certificazione(QStringLiteral("2400007 ")), QStringLiteral("OEKO 7"));
}

// Work orders "2400008" and the importer's "2400008 " (two work orders)
// with their pieces on notes 12 and 13/2024: each note's notes carry the
// reference of its own work order only, not the other spelling's too.
TEST_P(DdtServiziTest, LeNoteDellaBollaSonoDellaSuaGrafiaDellaDisposizione)
{
    ASSERT_TRUE(esegui(QStringLiteral(
        "INSERT INTO KQ01_SCHEDE VALUES "
        "('2400008', 'K', NULL, 'V', NULL, NULL, NULL, 20, NULL, NULL, '12', '12', 'Rossi', 'M', 'Rif 8'), "
        "('2400008 ', 'K', NULL, 'V', NULL, NULL, NULL, 10, NULL, NULL, '12', '12', 'Rossi', 'M', 'Rif 8 bis')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (8, '12', '2024', ?), (9, '13', '2024', ?)"),
                       {QDate(2024, 3, 19), QDate(2024, 3, 20)}));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (13, '2400008', 8, 9, 0, 1, NULL), "
                                      "(14, '2400008 ', 9, 6, 0, 1, NULL)")));
    const struct {
        const char *nota;
        QStringList note;
    } casi[] = {{"12", {"Rif 8"}}, {"13", {"Rif 8 bis"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota);
        ActBolla l;
        ServiziBolla s = serviziBollaDalDatabase(conn());
        s.impostazione = [](const QString &, const QString &) { return QString(); };
        l.imposta(ParametriBolla{}, s);
        l.dataControl.connectionString = conn();
        l.dataControl.source = QString::fromLatin1(kDdtQueryBolla);
        l.dataControl.params = {QString::fromLatin1(c.nota), QStringLiteral("2024")};
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l.document(), QStringLiteral("KQ16_NOTE")), c.note);
    }
}

// A heading file that stands but cannot be read is no heading file: the
// note would go out without the mill's name and address above it.
TEST_P(DdtServiziTest, IntestazioneIlleggibileFermaLaBolla)
{
    for (bool divisione : {false, true}) {
        SCOPED_TRACE(divisione);
        const QString file = divisione ? QStringLiteral("qzdatiDiv.ini") : QStringLiteral("qzdati.ini");
        ASSERT_TRUE(QDir().mkpath(programFile(file)));
        ActBolla l;
        ServiziBolla s = serviziBollaDalDatabase(conn());
        s.impostazione = [](const QString &, const QString &) { return QString(); };
        ParametriBolla p;
        p.logoDivisione = divisione;
        l.imposta(p, s);
        l.dataControl.connectionString = conn();
        l.dataControl.source = QString::fromLatin1(kDdtQueryBolla);
        l.dataControl.params = {QStringLiteral("7"), QStringLiteral("2024")};
        const rpt::RunResult r = l.run();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(file)) << r.error.toStdString();
        ASSERT_TRUE(QDir().rmdir(programFile(file)));
    }
}

// A settings file that stands but cannot be read is no file without keys:
// the note would print the invoiced customer where the work order's
// customer stands (zerirad.ini [Varie] DestDDT), or another mill's heading
// captions (TarnoZT.ini [Varie] NomeDitta).
TEST_P(DdtServiziTest, ImpostazioniIlleggibiliFermanoLaBolla)
{
    for (const QString &file : {pathZeriradIni(), pathTarnoIni()}) {
        const QString nome = QFileInfo(file).fileName();
        SCOPED_TRACE(nome.toStdString());
        ASSERT_FALSE(QFileInfo::exists(file));
        ASSERT_TRUE(QDir().mkpath(file));
        ActBolla l;
        l.imposta(ParametriBolla{}, serviziBollaDalDatabase(conn()));
        l.dataControl.connectionString = conn();
        l.dataControl.source = QString::fromLatin1(kDdtQueryBolla);
        l.dataControl.params = {QStringLiteral("7"), QStringLiteral("2024")};
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(QDir().rmdir(file));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(nome)) << r.error.toStdString();
    }
}

// A look-up of the note that cannot be read stops the print: the note
// would otherwise go out with no consignee, or with blank declared metres
// as if the work order had none.
TEST_P(DdtServiziTest, LetturaNonRiuscitaFermaLaBolla)
{
    // The look-ups alone read from a database without the tables.
    test::ScratchDatabase vuota(GetParam());
    const ServiziBolla rotti = serviziBollaDalDatabase(vuota.connectionString());
    const struct {
        const char *servizio;
        std::function<void(ServiziBolla &)> guasta;
    } casi[] = {
        {"anagrafica", [&](ServiziBolla &s) { s.anagrafica = rotti.anagrafica; }},
        {"metri della disposizione", [&](ServiziBolla &s) { s.metriDispo = rotti.metriDispo; }},
        // The notes would go out without the work orders' references.
        {"note della bolla", [&](ServiziBolla &s) { s.noteDdt = rotti.noteDdt; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.servizio);
        ServiziBolla s = serviziBollaDalDatabase(conn());
        c.guasta(s);
        ActBolla l;
        const rpt::RunResult r = ddtStampaBolla(l, s, conn());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("non riuscita"))) << r.error.toStdString();
    }
    // Each look-up by itself, also those the standard note leaves unused.
    EXPECT_THROW(rotti.destinazione(5), std::runtime_error);
    EXPECT_THROW(rotti.logoCliente(12), std::runtime_error);
    EXPECT_THROW(rotti.metriDichiarati("7", "2024", ChiaveDichiarati::ArticoloDisegnoColore, "A  D C"),
                 std::runtime_error);
    EXPECT_THROW(rotti.metriPezzeArticolo("7", "2024", "A D C", false, MisuraPezze::Lordi), std::runtime_error);
    EXPECT_THROW(rotti.pezzeFatturate(QStringLiteral("2400001")), std::runtime_error);
    EXPECT_THROW(rotti.certificazione(QStringLiteral("2400001")), std::runtime_error);
    // The incoming notes beside an article: none printed is not "none".
    EXPECT_THROW(rotti.riferimentiDdt(QStringLiteral("7"), QStringLiteral("2024"), QStringLiteral("A D C")),
                 std::runtime_error);
}

TZ_INSTANTIATE_DB_TEST(DdtServiziTest);

} // namespace
