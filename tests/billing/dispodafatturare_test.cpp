// The preview of the work orders to invoice, on both engines: blocks, heads
// and group totals, the figures of each work order, the delivery-note texts,
// the test counts with the price colour checks, the amounts at the rounding
// boundaries, and a failed read that stops the preview.
#include "billing/dispodafatturare.h"
#include "billing/forzatura.h"
#include "fatturazionedati.h"

#include "core/sqlzt.h"
#include "platform/db/database.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

QStringList dfCampo(const LstDispo &l, int campo)
{
    QStringList out;
    for (const RigaDispo &r : l)
        out << r[campo];
    return out;
}

class DispoDaFatturareTest : public FatturazioneDbTest {
protected:
    void SetUp() override
    {
        FatturazioneDbTest::SetUp();
        fdCliente(1005, u"ALFA"_s);
        fdCliente(1006, u"BETA"_s);
        fdCliente(1007, u"GAMMA"_s);
        fdCliente(2001, u"PAGATORE"_s);
        fdBolla(u"7"_s, QDate(2024, 3, 15));
        fdLista(1, u"7"_s, QDate(2024, 3, 15));
    }

    EsitoLstDispo anteprima(ParametriFattura &p)
    {
        const EsitoAnteprima a = anteprimaDisposizioni(p, 1, conn());
        EsitoLstDispo e;
        e.errore = a.errore;
        e.lista = a.lista;
        return e;
    }
    static const Amount am(const char *s) { return *Amount::fromDecimalString(QString::fromLatin1(s)); }
};

TEST_P(DispoDaFatturareTest, NoWorkOrdersGiveTheEndRowAlone)
{
    ParametriFattura p = fdParametri();
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    ASSERT_EQ(e.lista.size(), 1);
    EXPECT_EQ(e.lista[0][1], u"T "_s);
    EXPECT_EQ(e.lista[0][2], u"FINE"_s);
    EXPECT_EQ(tipoRigaDispo(e.lista[0]), TipoRigaDispo::Fine);
}

TEST_P(DispoDaFatturareTest, BlocksHeadsAndGroupTotals)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, am("1.5")}, {u"KQ01_MT_CARICO"_s, am("160.5")}});
    fdPezza(u"2400001"_s, 1, u"100"_s, 1);
    fdPezza(u"2400001"_s, 2, u"50.55"_s);
    fdDispo(u"2400002"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, am("1.5")}, {u"KQ01_DATA"_s, QDate(2024, 3, 2)}});
    fdPezza(u"2400002"_s, 1, u"10.04"_s);
    fdDispo(u"2400003"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 2}, {u"KQ01_ARTICOLO"_s, u"ART2 "_s}});
    fdPezza(u"2400003"_s, 1, u"33.33"_s);
    // Another customer invoiced to itself, same article and price.
    fdDispo(u"2400004"_s, u"1006"_s, {{u"KQ01_PREZZO"_s, 2}, {u"KQ01_ARTICOLO"_s, u"ART2"_s}});
    fdPezza(u"2400004"_s, 1, u"20"_s);
    // Invoiced to 2001, everything already invoiced.
    fdDispo(u"2400005"_s, u"1007"_s,
            {{u"KQ01_PREZZO"_s, 2}, {u"KQ01_ARTICOLO"_s, u"ART2"_s}, {u"KQ01_CLI_1"_s, u"2001"_s}});
    fdPezza(u"2400005"_s, 1, u"15"_s, 0, {{u"KQ02_FATNUM"_s, 5}});

    ParametriFattura p = fdParametri();
    p.chkNonRifatturare = false;
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    const LstDispo &l = e.lista;
    EXPECT_EQ(dfCampo(l, 1),
              (QStringList{u"========"_s, u"T-000001"_s, u"2400001"_s, u"2400002"_s, u"R-000001"_s, u"2400003"_s,
                           u"R-000001"_s, u"========"_s, u"T-000002"_s, u"2400004"_s, u"R-000002"_s, u"========"_s,
                           u"T-000003"_s, u"2400005"_s, u"T "_s}));
    EXPECT_EQ(l[0][3], u"====================================="_s);
    EXPECT_EQ(l[1][2], u"----------"_s);
    EXPECT_EQ(l[1][3], u"00000"_s);
    EXPECT_EQ(l[12][3], u"02001"_s);

    const RigaDispo &w1 = l[2];
    EXPECT_TRUE(w1.spunta);
    EXPECT_EQ(w1[2], u"01/03/2024"_s);
    EXPECT_EQ(w1[3], u"01005 - ALFA"_s);
    EXPECT_EQ(w1[4], u"ART1"_s);
    EXPECT_EQ(w1[7], u"160,5"_s);
    EXPECT_EQ(w1[8], u"150,6"_s);
    EXPECT_EQ(w1[9], u"100,0"_s);
    EXPECT_EQ(w1[10], u"0,0"_s);
    EXPECT_EQ(w1[11], u"150,6"_s);
    EXPECT_EQ(w1[12], u"1,5000"_s);
    EXPECT_EQ(w1[13], u"225,90"_s);
    EXPECT_EQ(w1[14], u"Medesimo"_s);
    EXPECT_EQ(w1[15], QString());
    EXPECT_EQ(w1[22], u"2"_s);
    EXPECT_EQ(w1[23], u"7"_s);
    EXPECT_EQ(w1[24], u"50,6"_s);
    EXPECT_EQ(w1[25], u"50,6"_s);
    EXPECT_EQ(w1[26], QString());

    const RigaDispo &r1 = l[4];
    EXPECT_EQ(tipoRigaDispo(r1), TipoRigaDispo::TotaleGruppo);
    EXPECT_EQ(r1[2], u"----------"_s);
    EXPECT_EQ(r1[3], u"-----"_s);
    EXPECT_EQ(r1[4], u"ART1"_s);
    EXPECT_EQ(r1[11], u"160,6"_s);
    EXPECT_EQ(r1[12], u"1,5000"_s);
    EXPECT_EQ(r1[13], u"240,90"_s);
    EXPECT_EQ(r1[16], u"0"_s);
    EXPECT_EQ(r1[22], u"3"_s);
    EXPECT_EQ(r1[23], u" 7"_s);
    EXPECT_EQ(r1[24], u"60,6"_s);
    EXPECT_EQ(r1[27], u"0"_s);

    // The article is compared trimmed.
    EXPECT_EQ(l[6][4], u"ART2"_s);
    EXPECT_EQ(l[6][11], u"33,3"_s);
    EXPECT_EQ(l[6][13], u"66,60"_s);
    // Same article and price in the next block: a total of its own.
    EXPECT_EQ(l[10][11], u"20,0"_s);
    // Nothing left to invoice: "0", 0,00, and the last group gets no total.
    const RigaDispo &w5 = l[13];
    EXPECT_EQ(w5[8], u"15,0"_s);
    EXPECT_EQ(w5[10], u"15,0"_s);
    EXPECT_EQ(w5[11], u"0"_s);
    EXPECT_EQ(w5[13], u"0,00"_s);
    EXPECT_EQ(w5[14], u"02001"_s);
    EXPECT_EQ(w5[15], u"PAGATORE"_s);
    EXPECT_EQ(w5[22], u"0"_s);
}

// An article typed in small letters on one work order is the same article:
// one group and one total, as the rows it sums.
TEST_P(DispoDaFatturareTest, TheArticleIsComparedBlindToCase)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 2}});
    fdPezza(u"2400001"_s, 1, u"10"_s);
    fdDispo(u"2400002"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 2}, {u"KQ01_ARTICOLO"_s, u"art1 "_s}});
    fdPezza(u"2400002"_s, 1, u"5"_s);
    ParametriFattura p = fdParametri();
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    EXPECT_EQ(dfCampo(e.lista, 1), (QStringList{u"========"_s, u"T-000001"_s, u"2400001"_s, u"2400002"_s,
                                                 u"R-000001"_s, u"T "_s}));
    EXPECT_EQ(e.lista[4][11], u"15,0"_s);
    EXPECT_EQ(e.lista[4][4], u"ART1"_s);
}

// A group with nothing left to invoice keeps its total row when a later
// group closes it; only the run's last group is left without one, and only
// when it has no metres, no tests and no pieces to invoice: the total row is
// what the registration bills its tests and packaging from.
TEST_P(DispoDaFatturareTest, ANothingToInvoiceGroupLosesItsTotalOnlyAtTheEnd)
{
    const struct {
        const char *nome;
        const char *fatturata; // the work order whose piece is already invoiced
        QStringList righe;
        QString metriPrimoTotale;
        bool proveUltima = false; // a washing test on the last work order
    } casi[] = {
        {"first group invoiced",
         "2400001",
         {u"========"_s, u"T-000001"_s, u"2400001"_s, u"R-000001"_s, u"2400002"_s, u"R-000001"_s, u"T "_s},
         u"0,0"_s},
        {"last group invoiced",
         "2400002",
         {u"========"_s, u"T-000001"_s, u"2400001"_s, u"R-000001"_s, u"2400002"_s, u"T "_s},
         u"10,0"_s},
        {"last group invoiced, its test not",
         "2400002",
         {u"========"_s, u"T-000001"_s, u"2400001"_s, u"R-000001"_s, u"2400002"_s, u"R-000001"_s, u"T "_s},
         u"10,0"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        const QString fatturata = QString::fromLatin1(c.fatturata);
        for (const QString &d : {u"2400001"_s, u"2400002"_s}) {
            fdDispo(d, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}, {u"KQ01_ARTICOLO"_s, d == u"2400001"_s ? u"ART1"_s : u"ART2"_s}});
            if (d == fatturata)
                fdPezza(d, 1, u"10"_s, 1, {{u"KQ02_FATNUM"_s, 5}});
            else
                fdPezza(d, 1, u"10"_s, 1);
        }
        if (c.proveUltima)
            fdProve(u"2400002"_s, {u"KQ17_LAVAGGIOT1"_s});
        ParametriFattura p = fdParametri();
        p.chkNonRifatturare = false;
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(dfCampo(e.lista, 1), c.righe);
        if (e.lista.size() > 3) {
            EXPECT_EQ(e.lista[3][11], c.metriPrimoTotale);
        }
        if (c.proveUltima && e.lista.size() == c.righe.size()) {
            EXPECT_EQ(e.lista[5][11], u"0,0"_s);
            EXPECT_EQ(e.lista[5][16], u"1"_s);
        }
    }
}

TEST_P(DispoDaFatturareTest, DeliveredMetresWithoutUndeliveredPieces)
{
    fdBolla(u"9"_s, QDate(2025, 1, 10));
    fdLista(2, u"9"_s, QDate(2024, 3, 20));
    // 30 m invoiced before delivery, 20 m delivered, 5 m on a note dated
    // after the day of the pieces' range.
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, am("0.3333")}});
    fdPezza(u"2400001"_s, 1, u"30"_s, 0, {{u"KQ02_FATNUM"_s, 4}});
    fdPezza(u"2400001"_s, 2, u"20"_s, 1);
    fdPezza(u"2400001"_s, 3, u"5"_s, 2);
    fdDispo(u"2400002"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, am("0.3333")}});
    fdPezza(u"2400002"_s, 1, u"12.25"_s, 1);
    fdPezza(u"2400002"_s, 2, u"7.75"_s, 1, {{u"KQ02_FATNUM"_s, 4}});

    const struct {
        bool nonConsegnate;
        QString mt1, importo1, giacenza1, mt2, importo2;
    } casi[] = {
        // Inspected minus invoiced.
        {true, u"25,0"_s, u"8,33"_s, u"5,0"_s, u"12,3"_s, u"4,10"_s},
        // Delivered minus invoiced, never below 0.
        {false, u"0"_s, u"0,00"_s, u"0"_s, u"12,3"_s, u"4,10"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nonConsegnate);
        ParametriFattura p = fdParametri();
        p.chkOpzNonCons = c.nonConsegnate;
        p.chkNonRifatturare = false;
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.lista.size(), 6);
        EXPECT_EQ(e.lista[2][11], c.mt1);
        EXPECT_EQ(e.lista[2][13], c.importo1);
        EXPECT_EQ(e.lista[2][24], c.giacenza1);
        EXPECT_EQ(e.lista[2][23], u"7"_s);
        EXPECT_EQ(e.lista[3][11], c.mt2);
        EXPECT_EQ(e.lista[3][13], c.importo2);
    }
}

// A note's head is found by value, as every reader of a note finds it: the
// pieces of note 7 are delivered on the head's date whether the head keeps
// "7" or "007", and the note is among those to invoice.
TEST_P(DispoDaFatturareTest, TheNoteHeadKeptWithZerosDatesTheDelivery)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, am("0.5")}});
    fdPezza(u"2400001"_s, 1, u"20"_s, 1);
    for (const QString &testa : {u"7"_s, u"007"_s}) {
        SCOPED_TRACE(testa.toStdString());
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ?"_s, {testa}, conn()));
        ParametriFattura p = fdParametri();
        p.chkOpzNonCons = false;
        p.chkNonRifatturare = false;
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.lista.size(), 5);
        EXPECT_EQ(e.lista[2][9], u"20,0"_s); // delivered
        EXPECT_EQ(e.lista[2][11], u"20,0"_s);
        EXPECT_EQ(e.lista[2][13], u"10,00"_s);
        EXPECT_EQ(e.lista[2][23], u"7"_s);
        EXPECT_EQ(e.lista[3][23], u" 7"_s); // the group's notes, each after a blank
    }
}

// A work order kept under one spelling of its number (an importer's blank
// after its code, or none), its pieces and tests under the same or the
// other: every piece is the order's, and its figures, its tests, its
// delivery note and its amount are the ones the pieces give, whichever
// spelling each keeps.
TEST_P(DispoDaFatturareTest, PiecesUnderEitherSpellingAreTheirWorkOrders)
{
    struct Caso {
        const char *dispo, *prima, *seconda;
    };
    const Caso casi[] = {
        {"2400001", "2400001", "2400001"},
        {"2400001 ", "2400001 ", "2400001 "},
        {"2400001", "2400001", "2400001 "},
        {"2400001", "2400001 ", "2400001 "},
        {"2400001 ", "2400001", "2400001"},
        {"2400001 ", "2400001 ", "2400001"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("[") + c.dispo + "] [" + c.prima + "] [" + c.seconda + "]");
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ17_TABPROVE"_s, {}, conn()));
        fdDispo(QString::fromLatin1(c.dispo), u"1005"_s, {{u"KQ01_PREZZO"_s, am("0.5")}});
        fdPezza(QString::fromLatin1(c.prima), 1, u"30"_s, 1);
        fdPezza(QString::fromLatin1(c.seconda), 2, u"10"_s, 1, {{u"KQ02_FATNUM"_s, 4}});
        fdProve(QString::fromLatin1(c.dispo), {u"KQ17_LAVAGGIOT1"_s});
        ParametriFattura p = fdParametri();
        p.chkNonRifatturare = false;
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.lista.size(), 5);
        EXPECT_EQ(e.lista[2][8], u"40,0"_s);
        EXPECT_EQ(e.lista[2][9], u"40,0"_s);
        EXPECT_EQ(e.lista[2][10], u"10,0"_s);
        EXPECT_EQ(e.lista[2][11], u"30,0"_s);
        EXPECT_EQ(e.lista[2][13], u"15,00"_s);
        EXPECT_EQ(e.lista[2][16], u"1"_s);
        EXPECT_EQ(e.lista[2][22], u"1"_s);
        EXPECT_EQ(e.lista[2][23], u"7"_s);
    }
}

// A work order kept under both spellings of its number is two work orders:
// each row shows its own pieces' figures, and their group adds them once.
TEST_P(DispoDaFatturareTest, EachSpellingOfAWorkOrderShowsItsOwnFigures)
{
    fdDispo(u"2400009"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}});
    fdDispo(u"2400009 "_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}});
    fdPezza(u"2400009"_s, 1, u"10"_s, 1);
    fdPezza(u"2400009 "_s, 1, u"30"_s, 1);
    fdPezza(u"2400009 "_s, 2, u"5"_s, 1, {{u"KQ02_FATNUM"_s, 4}});
    ParametriFattura p = fdParametri();
    p.chkNonRifatturare = false;
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    QStringList dispo, chiavi;
    for (const RigaDispo &r : e.lista)
        if (tipoRigaDispo(r) == TipoRigaDispo::Disposizione) {
            dispo << r[8] + u'/' + r[10] + u'/' + r[11] + u'/' + r[22];
            chiavi << u'[' + r[1] + u"] ["_s + r.chiaveDispo + u']';
        }
    dispo.sort();
    EXPECT_EQ(dispo, (QStringList{u"10,0/0,0/10,0/1"_s, u"35,0/5,0/30,0/1"_s}));
    // Each row hands its own work order, as stored, to the registration.
    chiavi.sort();
    EXPECT_EQ(chiavi, (QStringList{u"[2400009] [2400009 ]"_s, u"[2400009] [2400009]"_s}));
    const auto totale = std::find_if(e.lista.cbegin(), e.lista.cend(),
                                     [](const RigaDispo &r) { return tipoRigaDispo(r) == TipoRigaDispo::TotaleGruppo; });
    ASSERT_NE(totale, e.lista.cend());
    EXPECT_EQ((*totale)[11], u"40,0"_s);
    EXPECT_EQ((*totale)[13], u"40,00"_s);
    EXPECT_EQ((*totale)[22], u"2"_s);
}

TEST_P(DispoDaFatturareTest, AGroupKeepsFortyNineDistinctDeliveryNoteTexts)
{
    fdDispo(u"2400000"_s, u"1005"_s);
    fdPezza(u"2400000"_s, 1, u"1"_s, 1);
    for (int i = 1; i <= 50; ++i) {
        const QString n = u"24%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        fdBolla(QString::number(100 + i), QDate(2024, 3, 1));
        fdLista(100 + i, QString::number(100 + i), QDate(2024, 3, 1));
        fdDispo(n, u"1005"_s);
        fdPezza(n, 1, u"1"_s, 100 + i);
    }
    // The same text again.
    fdDispo(u"2499999"_s, u"1005"_s);
    fdPezza(u"2499999"_s, 1, u"1"_s, 1);
    ParametriFattura p = fdParametri();
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    ASSERT_EQ(e.lista.size(), 2 + 52 + 2);
    const QString totale = e.lista[54][23];
    QString attese = u" 7"_s;
    for (int i = 1; i <= 48; ++i)
        attese += u' ' + QString::number(100 + i);
    EXPECT_EQ(totale, attese);
}

TEST_P(DispoDaFatturareTest, ByArticleTheWorkOrderFieldsStayEmpty)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}});
    fdPezza(u"2400001"_s, 1, u"10"_s, 1);
    fdDispo(u"2400002"_s, u"1005"_s, {{u"KQ01_PREZZO"_s, 1}});
    fdPezza(u"2400002"_s, 1, u"5"_s, 1);
    fdProve(u"2400001"_s, {u"KQ17_SPRAY1"_s});
    ParametriFattura p = fdParametri();
    p.chkRaggArt = true;
    const EsitoLstDispo e = anteprima(p);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    ASSERT_EQ(e.lista.size(), 4);
    const RigaDispo &r = e.lista[2];
    EXPECT_EQ(r[1], QString());
    EXPECT_EQ(r[2], QString());
    EXPECT_EQ(r[3], u"01005 - ALFA"_s);
    EXPECT_EQ(r[8], u"0,0"_s);
    EXPECT_EQ(r[11], u"0"_s);
    EXPECT_EQ(r[19], QString());
    EXPECT_EQ(r[23], QString());
    EXPECT_EQ(tipoRigaDispo(e.lista[3]), TipoRigaDispo::Fine);
}

TEST_P(DispoDaFatturareTest, TestCountsAndThePriceColourChecks)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_TGROSSO"_s, u"G"_s}, {u"KQ01_PREZZO"_s, 1}});
    fdPezza(u"2400001"_s, 1, u"10"_s);
    fdPezza(u"2400001"_s, 2, u"10"_s);
    fdProve(u"2400001"_s, {u"KQ17_LAVAGGIOT1"_s, u"KQ17_LAVAGGIOT2"_s, u"KQ17_SECCOC1"_s, u"KQ17_SECCOT3"_s,
                           u"KQ17_SOLIDITA2"_s});
    const struct {
        const char *nome;
        std::function<void(ParametriFattura &)> modifica;
        QString lavaggio, solidita, secco;
        bool rosso1, rosso6, rosso8, rossoImballo;
    } casi[] = {
        {"every test counts", [](ParametriFattura &p) { p.txtProvPr[8] = u"2,50"_s; }, u"2"_s, u"1"_s, u"2"_s,
         true, true, false, false},
        {"the first test is in the price",
         [](ParametriFattura &p) {
             p.txtContab[14] = u" PRIMAINCLUSA "_s;
             p.txtProvPr[1] = u"5"_s;
             p.txtContab[9] = u"0"_s;
         },
         u"1"_s, u"1"_s, u"1"_s, false, true, true, true},
        // No first-test code on the form: no customer's list holds it, so
        // no first test is in the price.
        {"no first-test code",
         [](ParametriFattura &p) {
             p.txtCodPrimaProva = u" "_s;
             p.txtContab[14].clear();
         },
         u"2"_s, u"1"_s, u"2"_s, true, true, true, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        p.txtContab[14] = u"altro"_s;
        c.modifica(p);
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.lista.size(), 5);
        const RigaDispo &w = e.lista[2];
        EXPECT_EQ(w[16], c.lavaggio);
        EXPECT_EQ(w[17], QString());
        EXPECT_EQ(w[21], c.solidita);
        EXPECT_EQ(w[28], c.secco);
        EXPECT_EQ(w[22], u"2"_s);
        EXPECT_EQ(w[27], u"2"_s);
        const RigaDispo &r = e.lista[3];
        EXPECT_EQ(r[16], c.lavaggio);
        EXPECT_EQ(r[28], c.secco);
        EXPECT_EQ(r[27], u"2"_s);
        EXPECT_TRUE(p.txtProvPrAttivo[1]);
        EXPECT_FALSE(p.txtProvPrAttivo[2]);
        EXPECT_EQ(p.txtProvPrRosso[1], c.rosso1);
        EXPECT_FALSE(p.txtProvPrRosso[2]); // 0, but no test of that kind
        EXPECT_EQ(p.txtProvPrRosso[6], c.rosso6);
        EXPECT_EQ(p.txtProvPrRosso[8], c.rosso8);
        EXPECT_EQ(p.txtContab9Rosso, c.rossoImballo);
    }
}

// Pieces to invoice are counted as the piece detail selects them: a grade
// text that holds no number leaves out the pieces without a grade there,
// while the metres keep them; the delivery notes to invoice are those of
// the pieces a grade that no piece holds leaves in.
TEST_P(DispoDaFatturareTest, PieceCountsFollowThePieceDetail)
{
    fdDispo(u"2400001"_s, u"1005"_s, {{u"KQ01_TGROSSO"_s, u"G"_s}, {u"KQ01_PREZZO"_s, 1}});
    fdPezza(u"2400001"_s, 1, u"10"_s, 0, {{u"KQ02_SCELTA"_s, DbValue()}});
    fdPezza(u"2400001"_s, 2, u"10"_s);
    fdPezza(u"2400001"_s, 3, u"10"_s, 1);
    const struct {
        const char *nome;
        QString scelta;
        bool nonConsegnate;
        QString pezze, metri, ddt;
    } casi[] = {
        {"every piece", QString(), true, u"3"_s, u"30,0"_s, u"7"_s},
        {"no grade is grade 0", u"A"_s, true, u"2"_s, u"30,0"_s, u"7"_s},
        {"delivered pieces only", QString(), false, u"1"_s, u"10,0"_s, u"7"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        p.txtCampo[9] = c.scelta;
        p.chkOpzNonCons = c.nonConsegnate;
        const EsitoLstDispo e = anteprima(p);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.lista.size(), 5);
        EXPECT_EQ(e.lista[2][22], c.pezze);
        EXPECT_EQ(e.lista[2][27], c.pezze);
        EXPECT_EQ(e.lista[2][8], u"30,0"_s);
        EXPECT_EQ(e.lista[2][11], c.metri);
        EXPECT_EQ(e.lista[2][23], c.ddt);
    }
}

TEST_P(DispoDaFatturareTest, TheBlockAndItsTextsAreSetAndABadDateStopsIt)
{
    fdDispo(u"2400001"_s, u"1005"_s);
    fdPezza(u"2400001"_s, 1, u"10"_s);
    ParametriFattura p = fdParametri();
    p.txtMode = u"Wizard"_s;
    p.txtProvPrRosso[1] = true;
    EsitoAnteprima a = anteprimaDisposizioni(p, 1, conn());
    ASSERT_TRUE(a.ok()) << a.errore.toStdString();
    EXPECT_TRUE(p.txtMode.isEmpty());
    EXPECT_FALSE(p.txtProvPrRosso[1]);
    EXPECT_TRUE(p.txtSelezionePezzeWHERE.startsWith(u"KQ01_CLIENTE BETWEEN 0 AND 9999999"_s));
    EXPECT_FALSE(a.selezione.vuota());
    EXPECT_EQ(ContaRecordChecked(a.query.sql, a.query.params, conn()), std::optional<int64_t>(1));

    // One row per piece: the grid shows them, the list stays empty.
    p.chkAntDettaglio = true;
    a = anteprimaDisposizioni(p, 1, conn());
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(a.lista.isEmpty());

    const struct {
        int campo;
        QString nome;
    } date[] = {{7, u"fino al"_s}, {6, u"Dal"_s}, {4, u"Da Data"_s}};
    for (const auto &d : date) {
        ParametriFattura q = fdParametri();
        q.txtCampo[size_t(d.campo)] = u"99/99/2024"_s;
        a = anteprimaDisposizioni(q, 1, conn());
        EXPECT_EQ(a.errore, u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(d.nome));
        EXPECT_TRUE(a.lista.isEmpty());
    }
}

// The preview records, per work order, the selected pieces not yet invoiced
// (what the registration compares its marks with), in every shape of the
// work-order query, as the marks read them; also when one of its pieces was
// stored with the blank an importer leaves after the code and another
// without.
TEST_P(DispoDaFatturareTest, ThePreviewRecordsThePiecesStillToInvoice)
{
    fdDispo(u"2400001"_s, u"1005"_s);
    fdDispo(u"2400002"_s, u"1006"_s);
    fdPezza(u"2400001"_s, 1, u"10"_s, 1);
    fdPezza(u"2400001"_s, 2, u"20.5"_s, 1);
    fdPezza(u"2400001"_s, 3, u"7"_s, 1);
    fdPezza(u"2400002"_s, 1, u"30"_s, 1);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 9 WHERE KQ02_COD_PROG = 3 OR "
                          "KQ02_COD_NUMERO_KQ01 = '2400002'"_s,
                          {}, conn()));
    ImprontaPezze attesa{{u"2400001"_s, {2, am("30.5")}}};
    for (const auto &[articolo, dettaglio, conBianco] :
         {std::tuple{false, false, false}, std::tuple{true, false, false}, std::tuple{false, true, false},
          std::tuple{false, false, true}, std::tuple{true, false, true}, std::tuple{false, true, true}}) {
        SCOPED_TRACE(articolo ? "per articolo" : dettaglio ? "dettaglio" : "per disposizione");
        SCOPED_TRACE(conBianco ? "una pezza con lo spazio" : "pezze senza spazio");
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 2 AND "
                              "KQ02_COD_NUMERO_KQ01 IN ('2400001', '2400001 ')"_s,
                              {conBianco ? u"2400001 "_s : u"2400001"_s}, conn()));
        // The saves of the two pieces still to invoice, moved by the update above.
        Query salvataggi(conn());
        ASSERT_TRUE(salvataggi.exec(u"SELECT SUM(KQ02_VERSIONE) FROM KQ02_PEZZE WHERE KQ02_FATNUM IS NULL"_s));
        ASSERT_TRUE(salvataggi.next());
        attesa[u"2400001"_s].salvataggi = NullInValuta(salvataggi.value(0)).wholePart();
        ASSERT_GT(attesa[u"2400001"_s].salvataggi, 0);
        ParametriFattura p = fdParametri();
        p.chkOpzNonCons = true;
        p.chkRaggArt = articolo;
        p.chkAntDettaglio = dettaglio;
        const EsitoAnteprima a = anteprimaDisposizioni(p, 1, conn());
        ASSERT_TRUE(a.ok()) << a.errore.toStdString();
        EXPECT_EQ(a.impronta, attesa);
        EXPECT_EQ(improntaPezzeDaFatturare(conn(), a.selezione), std::optional<ImprontaPezze>(attesa));
    }
}

TEST_P(DispoDaFatturareTest, AFailedReadStopsThePreviewWithAMessage)
{
    fdDispo(u"2400001"_s, u"1005"_s);
    fdPezza(u"2400001"_s, 1, u"10"_s);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ17_TABPROVE"_s, {}, conn()));
    ParametriFattura p = fdParametri();
    const EsitoLstDispo e = anteprima(p);
    EXPECT_EQ(e.errore, u"Prove di laboratorio delle disposizioni non lette."_s);
    EXPECT_TRUE(e.lista.isEmpty());
}

TEST_P(DispoDaFatturareTest, ThePrintUsesTheSameSelection)
{
    const struct {
        int formato;
        bool nonCons, conValori;
        QString layout, titolo;
        bool valori;
    } casi[] = {
        {0, true, true, u"ActDispoFatturare"_s, u"Disposizioni da fatturare anche se non ancora consegnate"_s, true},
        {1, true, true, u"ActDispoFattDDT"_s, u"Disposizioni da fatturare anche se non ancora consegnate"_s, false},
        {0, false, false, u"ActDispoFatturare"_s, u"Disposizioni da fatturare"_s, false},
    };
    for (const auto &c : casi) {
        ParametriFattura p = fdParametri();
        p.optFormatoSt = c.formato;
        p.chkOpzNonCons = c.nonCons;
        p.chkConValori = c.conValori;
        p.txtCampo[8] = u"sotto"_s;
        const DatiStampaFatturazione d = stampaDisposizioniDaFatturare(p, 1, engine());
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.layout, c.layout);
        EXPECT_EQ(d.titolo, c.titolo);
        EXPECT_EQ(d.conValori, c.valori);
        EXPECT_EQ(d.sottotitolo, u"sotto"_s);
        EXPECT_EQ(p.txtSelezionePezzeWHERE, d.testoSelezione);
        EXPECT_TRUE(ContaRecordChecked(d.query.sql, d.query.params, conn()).has_value());
    }
}

TZ_INSTANTIATE_DB_TEST(DispoDaFatturareTest);

// Metres times price rounded once to the cent, a half away from zero.
TEST(ImportoMetriPrezzo, RoundsOnceAtTheBoundaries)
{
    const struct {
        const char *metri, *prezzo, *importo;
    } casi[] = {
        {"150.6", "1.5", "225.9"},       {"0.5", "0.0001", "0"},      {"1", "0.005", "0.01"},
        {"1", "0.0049", "0"},            {"0.3", "0.0165", "0"},      {"12.5", "0.01", "0.13"},
        {"2.5", "0.001", "0"},           {"100.5", "1.2345", "124.07"}, {"-1", "0.005", "-0.01"},
        {"33.3", "0.3333", "11.1"},      {"0.1", "0.05", "0.01"},     {"99999.9", "9999.9999", "999998990.00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.metri) + " x " + c.prezzo);
        EXPECT_EQ(importoMetriPrezzo(*Amount::fromDecimalString(QString::fromLatin1(c.metri)),
                                     *Amount::fromDecimalString(QString::fromLatin1(c.prezzo))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.importo)));
    }
}

} // namespace
} // namespace tz::test
