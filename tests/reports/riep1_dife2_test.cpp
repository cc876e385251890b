// The piece summary with comments, by global number and by progressive (yards).
#include "reports/defects/riep1_dife2.h"
#include "reports/defects/riep1_registrazione.h"

#include "core/coreschema.h"
#include "core/dizionario.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "quality/qualityarea.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

const QString riep1Dife2Sql =
    u"SELECT * FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
    "WHERE KQ02_COD_PROG < ? ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;

class Riep1Dife2Db : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerQualityArea();
        registerRiepiloghi1();
        createSchema();
        globals().PiePagina = u"Stampato da Prova"_s;
        // Two work orders: the first in metres with a scrap piece, the
        // second of a customer in yards whose allowance exceeds the declared metres.
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_CLIENTE, KQ01_ORDINE, KQ01_ARTICOLO, "
             "KQ01_DISEGNO, KQ01_COLORE, KQ01_MT_CARICO, KQ01_NOTE, KQ01_CLI_ARTIC, KQ01_FLAG2) VALUES "
             "('2600001', 'Tessiture Rossi', '10', 'ORD-1', 'RASO', 'D1', 'BLU', 100, 'urgente', 'AR-10', ''), "
             "('2600002', 'Mode Bianchi', '20', 'ORD-2', 'TELA', 'D2', 'ROSSO', 10, '', 'AR-20', '')"_s);
        exec(u"INSERT INTO KQ12_CLINORM (KQ12_CodCli_KQ01, KQ12_Yard) VALUES (10, 'M'), (20, 'Y')"_s);
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
             "KQ02_PESO_NETTO, KQ02_ALTEZZA_P, KQ02_alttotril, KQ02_SCELTA, KQ02_COMMENTO, KQ02_BONIFICO, KQ02_MTCOMME) "
             "VALUES ('2600001', 1, 5001, 60, 12.5, '150', '152', 1, '*C01*C02', 5, 58), "
             "('2600001', 2, 5002, 30.25, 6, '150', '151', 2, 'pulita', 0, 0), "
             "('2600001', 9001, 5003, 20, 4, '150', '150', 1, '', 0, 0), "
             "('2600002', 1, 5004, 91.4, 20, '140', '142', 1, '', 15, 0)"_s);
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, KQ03_BONIFICO) VALUES "
             "('2600001', 1, 'A', 2), ('2600001', 1, 'A', 3), ('2600001', 1, 'N', 7)"_s);
        exec(u"INSERT INTO KQ15_COMMENTI (KQ15_CODICE, KQ15_DESC0, KQ15_DESC1) VALUES "
             "('C01', 'Macchia', 'Stain'), ('C02', 'Piega', 'Crease')"_s);
    }
    void TearDown() override
    {
        globals() = Globals{};
        DbTest::TearDown();
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    Document stampa(const QString &classe, int finoA = 10000, const QString &lingua = u"1"_s, bool nascondi = false)
    {
        std::unique_ptr<Report> r = FormRegistry::instance().createLayout(classe);
        EXPECT_TRUE(r);
        if (!r)
            return {};
        auto *d = dynamic_cast<Riepilogo *>(r.get());
        d->moduloStampa = ModuloStampa{{true, u"DIFE2 - Riepilogo Pezze Commenti "_s}, {}, {}, nascondi};
        r->dataControl.connectionString = conn();
        r->dataControl.source = riep1Dife2Sql;
        r->dataControl.params = {DbValue(finoA)};
        r->trySet(u"lblLingua"_s, u"Caption"_s, lingua);
        const RunResult esito = r->run();
        EXPECT_TRUE(esito.ok) << esito.error.toStdString();
        return r->document();
    }
};

} // namespace

TEST_P(Riep1Dife2Db, WorkOrderTotalsCommentsAndGradeMarks)
{
    const Document doc = stampa(u"ActDife2"_s);
    EXPECT_EQ(texts(doc, u"MTRIL"_s), (QStringList{u"110,25"_s, u"91,40"_s}));
    EXPECT_EQ(texts(doc, u"MTSCART"_s), (QStringList{u"20,00"_s, u"0,00"_s}));
    EXPECT_EQ(texts(doc, u"MTCOMM"_s), (QStringList{u"58,00"_s, u"0,00"_s}));
    // Capped at the declared metres (as the handler formats it: the field's own pattern is for bound values).
    EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s), (QStringList{u"5,00"_s, u"10,00"_s}));
    EXPECT_EQ(texts(doc, u"lblCodDescr"_s), (QStringList{u"Macchia Piega "_s, u"pulita"_s}));
    // No norm: no mark; a scrap progressive is graded 9 and marked.
    EXPECT_EQ(texts(doc, u"KQ02_SCELTA"_s), (QStringList{u"1"_s, u"2"_s, u"1*"_s, u"1"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_dife2.txt"_s), dump(doc)));
}

TEST_P(Riep1Dife2Db, HiddenAnomaliesAndTotalsOverPiecesLeftOut)
{
    const Document doc = stampa(u"ActDife2"_s, 9000, u"1"_s, true);
    EXPECT_EQ(texts(doc, u"KQ02_SCELTA"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(doc, u"MTSCART"_s).value(0), u"20,00"_s);
}

TEST_P(Riep1Dife2Db, GradeMarkedAgainstTheNormOnTheRowsProgressive)
{
    // The first work order graded by points (nothing found: grade 1), the
    // second by a norm that gives grade 0.
    exec(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_Freq2, KQ11_Freq3, KQ11_Dife2, "
         "KQ11_Dife3) VALUES ('N4', '4', 5, 10, 20, 40), ('N0', '0', 5, 10, 20, 40)"_s);
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = CASE KQ01_COD_NUMERO_KQ02 WHEN '2600001' THEN 'N4' ELSE 'N0' END"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_LAVOR = '0'"_s);
    const struct Caso {
        const char *nome;
        QByteArray ini;
        bool nascondi;
        QStringList pezze;
        QStringList scelte;
    } casi[] = {
        {"progressive", {}, false, {u"1"_s, u"2"_s, u"9001"_s, u"1"_s}, {u"1"_s, u"2*"_s, u"1*"_s, u"1"_s}},
        {"anomalies hidden", {}, true, {u"1"_s, u"2"_s, u"9001"_s, u"1"_s}, {u"1"_s, u"2"_s, u"1"_s, u"1"_s}},
        {"global number shown, graded by progressive", "[Zerirad]\r\nIdPezza=generale\r\n", false,
         {u"5001"_s, u"5002"_s, u"5003"_s, u"5004"_s}, {u"1"_s, u"2*"_s, u"1*"_s, u"1"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pathZeriradIni());
        if (!c.ini.isEmpty())
            m_folder->write(u"zerirad.ini"_s, c.ini);
        const Document doc = stampa(u"ActDife2"_s, 10000, u"1"_s, c.nascondi);
        EXPECT_EQ(texts(doc, u"KQ02_COD_PROG"_s), c.pezze);
        EXPECT_EQ(texts(doc, u"KQ02_SCELTA"_s), c.scelte);
    }
}

// An importer may leave a blank after a work order's code, on the work
// order and on each of its pieces: its totals still sum its pieces.
TEST_P(Riep1Dife2Db, TotalsOfAWorkOrderStoredWithABlankAfterItsCode)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 ' WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s);
    for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) {
        SCOPED_TRACE(QString::fromUtf16(classe).toStdString());
        const Document doc = stampa(QString::fromUtf16(classe));
        EXPECT_EQ(texts(doc, u"MTRIL"_s).value(0), u"110,25"_s);
        EXPECT_EQ(texts(doc, u"MTSCART"_s).value(0), u"20,00"_s);
        EXPECT_EQ(texts(doc, u"MTCOMM"_s).value(0), u"58,00"_s);
        EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s).value(0), u"5,00"_s);
    }
}

// A work order kept under both spellings ("2600001" and "2600001 ") is two
// work orders, each with its own pieces: each block totals its own, not
// the twin's too.
TEST_P(Riep1Dife2Db, TotalsOfEachTwinWorkOrderAreItsOwnPieces)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_CLIENTE, KQ01_MT_CARICO) VALUES "
         "('2600001 ', 'Tessiture Rossi', '10', 100)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_SCELTA, "
         "KQ02_BONIFICO, KQ02_MTCOMME) VALUES ('2600001 ', 1, 6001, 40, 1, 4, 35), "
         "('2600001 ', 9001, 6002, 7, 1, 0, 0)"_s);
    const struct {
        const char *dispo;
        QString trovati, scarto, commerciali, bonifico;
    } casi[] = {
        {"2600001", u"110,25"_s, u"20,00"_s, u"58,00"_s, u"5,00"_s},
        {"2600001 ", u"47,00"_s, u"7,00"_s, u"35,00"_s, u"4,00"_s},
    };
    for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) {
        const Document doc = stampa(QString::fromUtf16(classe));
        ASSERT_EQ(texts(doc, u"MTRIL"_s).size(), 3);
        for (int i = 0; i < 2; ++i) {
            const auto &c = casi[i];
            SCOPED_TRACE(std::string(c.dispo) + "| " + QString::fromUtf16(classe).toStdString());
            EXPECT_EQ(texts(doc, u"MTRIL"_s).value(i), c.trovati);
            EXPECT_EQ(texts(doc, u"MTSCART"_s).value(i), c.scarto);
            EXPECT_EQ(texts(doc, u"MTCOMM"_s).value(i), c.commerciali);
            EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s).value(i), c.bonifico);
        }
    }
}

// The allowance total is capped at the declared metres the work order
// holds; one that holds none caps nothing, rather than print 0,00 as if
// nothing had been allowed.
TEST_P(Riep1Dife2Db, AllowanceCappedOnlyByDeclaredMetresTheWorkOrderHolds)
{
    const struct {
        const char *nome;
        DbValue dichiarati;
        QString bonifico;
    } casi[] = {
        {"no declared metres", DbValue(), u"5,00"_s},
        {"fewer declared metres than allowed", DbValue(3), u"3,00"_s},
        {"0 declared metres", DbValue(0), u"0,00"_s},
    };
    for (const auto &c : casi) {
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s, {c.dichiarati});
        for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) {
            SCOPED_TRACE(std::string(c.nome) + " " + QString::fromUtf16(classe).toStdString());
            const Document doc = stampa(QString::fromUtf16(classe));
            EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s).value(0), c.bonifico);
        }
    }
}

// The grade check finds the piece and the norm of such a work order too.
TEST_P(Riep1Dife2Db, GradeMarkOfAWorkOrderStoredWithABlankAfterItsCode)
{
    exec(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_Freq2, KQ11_Freq3, KQ11_Dife2, "
         "KQ11_Dife3) VALUES ('N4', '4', 5, 10, 20, 40)"_s);
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N4', KQ01_COD_NUMERO_KQ02 = '2600001 ' "
         "WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_LAVOR = '0', KQ02_COD_NUMERO_KQ01 = '2600001 ' "
         "WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s);
    const Document doc = stampa(u"ActDife2"_s);
    EXPECT_EQ(texts(doc, u"KQ02_SCELTA"_s), (QStringList{u"1"_s, u"2*"_s, u"1*"_s, u"1"_s}));
}

TEST_P(Riep1Dife2Db, EnglishCaptionsAndComments)
{
    const Document doc = stampa(u"ActDife2"_s, 10000, u"2"_s);
    EXPECT_EQ(texts(doc, u"lblCodDescr"_s).value(0), u"Stain Crease "_s);
    EXPECT_EQ(texts(doc, u"Field58"_s).value(0), Traduci(2, u"Cliente"_s));
    EXPECT_EQ(texts(doc, u"Field108"_s).value(0), u"Mt.Comm."_s);
}

TEST_P(Riep1Dife2Db, ProgressiveProfilePrintsYardsOnlyForTheWorkOrdersThatAskForThem)
{
    const Document doc = stampa(u"ActDife2p"_s);
    EXPECT_EQ(texts(doc, u"Field116"_s), (QStringList{u"AR-10"_s, u"AR-20"_s}));
    // Customer 20 is in yards: the captions and totals switch, and come
    // back to metres for the next work order in metres.
    const QString dichiarati = Traduci(1, u"Mt.Totali Dichiarati"_s);
    EXPECT_EQ(texts(doc, u"Field66"_s), (QStringList{dichiarati, u"Yds."_s + dichiarati.mid(3)}));
    EXPECT_EQ(texts(doc, u"Field53"_s), (QStringList{u"Metri"_s, u"Yds."_s}));
    EXPECT_EQ(texts(doc, u"MTRIL"_s), (QStringList{u"110,25"_s, u"100"_s}));
    // 10 m allowance (capped) is 10,94 yds, as MetriInYarde writes it.
    EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s).value(1), u"10,94"_s);
    EXPECT_EQ(texts(doc, u"KQ02_MT_LORDI"_s), (QStringList{u"60,00"_s, u"30,25"_s, u"20,00"_s, u"100"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_dife2p.txt"_s), dump(doc)));
}

// In yards, a value the work order or the piece does not hold stays empty:
// no declared metres and no gross metres are not 0 yards.
TEST_P(Riep1Dife2Db, InYardsAnEmptyValueStaysEmpty)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s);
    const Document doc = stampa(u"ActDife2p"_s);
    EXPECT_EQ(texts(doc, u"KQ01_MT_CARICO"_s), QStringList{u"100,0"_s});
    EXPECT_EQ(texts(doc, u"KQ02_MT_LORDI"_s), (QStringList{u"60,00"_s, u"30,25"_s, u"20,00"_s}));
    // The 15 m allowance, with nothing declared to cap it, in yards.
    EXPECT_EQ(texts(doc, u"TotaleBonificoDispo"_s).value(1), u"16,41"_s);
}

// A work order none of whose pieces holds gross metres has found nothing
// to total: its found metres stay empty, in metres and in yards alike,
// rather than print 0 as if measured.
TEST_P(Riep1Dife2Db, FoundMetresNoPieceMeasuredStayEmpty)
{
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s);
    const struct {
        const char16_t *classe;
        QStringList trovati;
    } casi[] = {{u"ActDife2", {u"110,25"_s}}, {u"ActDife2p", {u"110,25"_s}}}; // the second in yards
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.classe).toStdString());
        const Document doc = stampa(QString::fromUtf16(c.classe));
        EXPECT_EQ(texts(doc, u"MTRIL"_s), c.trovati);
        EXPECT_EQ(texts(doc, u"KQ01_COD_NUMERO_KQ02"_s).size(), 2);
    }
}

// Scrap pieces none of which was measured have no scrap metres: empty,
// where a work order without scrap pieces keeps its 0,00.
TEST_P(Riep1Dife2Db, ScrapMetresNoScrapPieceMeasuredStayEmpty)
{
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_PROG >= 9000"_s);
    for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) { // the second in yards
        SCOPED_TRACE(QString::fromUtf16(classe).toStdString());
        const Document doc = stampa(QString::fromUtf16(classe));
        EXPECT_EQ(texts(doc, u"MTSCART"_s),
                  QStringList{classe == std::u16string_view(u"ActDife2") ? u"0,00"_s : u"0"_s});
        EXPECT_EQ(texts(doc, u"KQ01_COD_NUMERO_KQ02"_s).size(), 2);
    }
}

// A work order none of whose pieces holds a figure has no total of it:
// the total stays empty, in metres and in yards alike, rather than print 0
// as if the pieces held it.
TEST_P(Riep1Dife2Db, TotalsOfAColumnNoPieceHoldsStayEmpty)
{
    const struct {
        const char16_t *colonna;
        const char16_t *campo;
        QString primo; // the first work order's, whose pieces hold it
    } casi[] = {
        {u"KQ02_MTCOMME", u"MTCOMM", u"58,00"_s},
        {u"KQ02_BONIFICO", u"TotaleBonificoDispo", u"5,00"_s},
    };
    for (const auto &c : casi) {
        exec(u"UPDATE KQ02_PEZZE SET %1 = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s.arg(QString::fromUtf16(c.colonna)));
        for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) { // the second in yards
            SCOPED_TRACE(QString::fromUtf16(c.campo).toStdString() + " " + QString::fromUtf16(classe).toStdString());
            const Document doc = stampa(QString::fromUtf16(classe));
            const QStringList totali = texts(doc, QString::fromUtf16(c.campo));
            ASSERT_EQ(totali.size(), 1);
            if (classe == std::u16string_view(u"ActDife2")) {
                EXPECT_EQ(totali.value(0), c.primo);
            }
            EXPECT_EQ(texts(doc, u"KQ01_COD_NUMERO_KQ02"_s).size(), 2);
        }
    }
}

TEST_P(Riep1Dife2Db, WorkOrderFlagAloneAsksForYards)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = 'Y' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
    exec(u"UPDATE KQ12_CLINORM SET KQ12_Yard = 'y'"_s); // lower case does not count
    const Document doc = stampa(u"ActDife2p"_s);
    EXPECT_EQ(texts(doc, u"Field53"_s), (QStringList{u"Yds."_s, u"Metri"_s}));
    EXPECT_EQ(texts(doc, u"MTCOMM"_s).value(0), u"63,46"_s);
}

// A customer code that names no customer has no parameters: not those
// kept under code 0, nor those of a number the text only begins with.
TEST_P(Riep1Dife2Db, ACustomerCodeThatNamesNoCustomerStaysInMetres)
{
    exec(u"INSERT INTO KQ12_CLINORM (KQ12_CodCli_KQ01, KQ12_Yard) VALUES (0, 'Y')"_s);
    for (const char *cliente : {"0", "", "20x", "20,5"}) {
        SCOPED_TRACE(cliente);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s,
             {DbValue(QString::fromLatin1(cliente))});
        const Document doc = stampa(u"ActDife2p"_s);
        EXPECT_EQ(texts(doc, u"Field53"_s), (QStringList{u"Metri"_s, u"Metri"_s}));
        EXPECT_EQ(texts(doc, u"MTRIL"_s), (QStringList{u"110,25"_s, u"91,40"_s}));
    }
}

TEST_P(Riep1Dife2Db, ATotalThatCannotBeReadStopsThePrint)
{
    // No figure printed as 0,00 when it could not be read, and no comment
    // printed without the descriptions of its codes.
    for (const char *tabella : {"KQ03_DIFETTI", "KQ15_COMMENTI"}) {
        SCOPED_TRACE(tabella);
        const QString nome = QString::fromLatin1(tabella);
        exec(u"ALTER TABLE "_s + nome + u" RENAME TO TZ_ALTROVE"_s);
        for (const char16_t *classe : {u"ActDife2", u"ActDife2p"}) {
            std::unique_ptr<Report> r = FormRegistry::instance().createLayout(QString::fromUtf16(classe));
            ASSERT_TRUE(r);
            r->dataControl.connectionString = conn();
            r->dataControl.source = riep1Dife2Sql;
            r->dataControl.params = {DbValue(10000)};
            const RunResult esito = r->run();
            EXPECT_FALSE(esito.ok) << QString::fromUtf16(classe).toStdString();
            EXPECT_TRUE(esito.error.contains(u"non riuscita"_s)) << esito.error.toStdString();
        }
        exec(u"ALTER TABLE TZ_ALTROVE RENAME TO "_s + nome);
    }
}

TZ_INSTANTIATE_DB_TEST(Riep1Dife2Db);

TEST_P(Riep1Dife2Db, CaptionsWholeInEveryLanguage)
{
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    for (const char16_t *classe : {u"ActDife2", u"ActDife2p"})
        for (int lingua = 1; lingua <= 5; ++lingua) {
            const Document doc = stampa(QString::fromUtf16(classe), 10000, QString::number(lingua));
            const QStringList errori =
                test::testiCheNonStanno(u"%1 language %2"_s.arg(QString::fromUtf16(classe)).arg(lingua), doc);
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
        }
}
