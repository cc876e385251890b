// The invoicing prints on both engines: the per-work-order figures computed
// in one grouped query (each filter of the invoicing form), a to-invoice print
// run end to end, and the issued-invoice detail query with its print.
#include "billing/billingarea.h"
#include "billing/frmfattura.h"
#include "billing/stampefattura.h"
#include "reports/billing/layoutdafatturare.h"
#include "reports/billing/layoutdettfatt.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>
#include <tuple>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::reports::billing;

Amount sfAmount(double v)
{
    return *Amount::fromDouble(v);
}

class StampeFattTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Bianchi Spa"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 200}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 7}});
        dispo(u"2400001"_s, u"C"_s, 1, 100, 2);
        dispo(u"2400002"_s, u"A"_s, 2, 30, 1);
        bolla(u"12"_s, QDate(2024, 3, 10));
        bolla(u"15"_s, QDate(2024, 4, 5));
        l12 = lista(u"12"_s, QDate(2024, 3, 10));
        l15 = lista(u"15"_s, QDate(2024, 4, 5));
        // Work order 1: delivered on 12 (in time) and 15 (after 31/03),
        // an unworked return, an invoiced piece.
        pezza(u"2400001"_s, 1, 10, QDate(2024, 3, 1), l12, 1001, 1, u"101"_s);
        pezza(u"2400001"_s, 2, 20, QDate(2024, 3, 2), l15, 1002, 2, u"50"_s);
        pezza(u"2400001"_s, 8001, 5, QDate(), 0, 0, 0, {});
        pezza(u"2400001"_s, 3, 7, QDate(2024, 3, 3), l12, 1004, 1, u"120"_s, 9, QDate(2024, 3, 20));
        // Work order 2: one piece in no list.
        pezza(u"2400002"_s, 1, 4, QDate(2024, 3, 1), 0, 2001, 1, u"101"_s);
    }

    void scrivi(const QString &tabella, const RecordValues &v, std::optional<int64_t> *id = nullptr)
    {
        Transaction tx(conn());
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_TRUE(tx.commit());
        if (id)
            *id = r.id;
    }
    void dispo(const QString &n, const QString &stato, int sezione, double caricati, double prezzo)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, n},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CLI_1"_s, u"200"_s},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"V1"_s},
                                  {u"KQ01_FORNITORE"_s, u"Tessitura Uno"_s},
                                  {u"KQ01_SezioneIva"_s, sezione},
                                  {u"KQ01_MT_CARICO"_s, sfAmount(caricati)},
                                  {u"KQ01_PREZZO"_s, sfAmount(prezzo)}});
    }
    void bolla(const QString &numero, QDate data)
    {
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, numero}, {u"KQ16_ANNO"_s, u"2024"_s}, {u"KQ16_DATA"_s, data}});
    }
    int64_t lista(const QString &numero, QDate data)
    {
        std::optional<int64_t> id;
        scrivi(u"KQ04_PACKINGLIST"_s,
               {{u"KQ04_STATO"_s, u"A"_s}, {u"KQ04_N_BOLLA"_s, numero}, {u"KQ04_ANNO_B"_s, u"2024"_s},
                {u"KQ04_DATA_B"_s, data}},
               &id);
        return id.value_or(0);
    }
    void pezza(const QString &dispo, int prog, double metri, QDate lavorata, int64_t lista, int numero, int scelta,
               const QString &macchina, int fattura = 0, QDate dataFattura = {})
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_MT_LORDI"_s, sfAmount(metri)},
                       {u"KQ02_NUM_PACKL_KQ04"_s, DbValue(qint64(lista))}};
        if (lavorata.isValid())
            v.append({u"KQ02_DATA_LAV"_s, lavorata});
        if (numero)
            v.append({u"KQ02_NUM_PEZZA"_s, numero});
        if (scelta)
            v.append({u"KQ02_SCELTA"_s, scelta});
        if (!macchina.isEmpty())
            v.append({u"KQ02_MACCHINA"_s, macchina});
        if (fattura) {
            v.append({u"KQ02_FATNUM"_s, fattura});
            v.append({u"KQ02_FATDAT"_s, dataFattura});
        }
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void fattura(const QString &dispo, int prog, int numero, QDate data)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = ?, KQ02_FATDAT = ? "
                           "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {numero, data, dispo, prog}))
            << q.lastError().toStdString();
    }

    int64_t l12 = 0, l15 = 0;
};

ParametriStampeFatt sfParametri()
{
    ParametriStampeFatt p;
    p.txtCampo6 = u"01/03/2024"_s;
    p.txtCampo7 = u"31/03/2024"_s;
    return p;
}

// The figures under each filter of the invoicing form, one grouped query.
TEST_P(StampeFattTest, FigureDelleDisposizioni)
{
    struct Caso {
        const char *nome;
        std::function<void(RichiestaFigureFatt &)> imposta;
        double ril, scar, fatt, resi;
        int pezze, pezzeForm;
        double ril2;
    };
    const Caso casi[] = {
        {"nessun filtro", [](RichiestaFigureFatt &) {}, 42, 17, 7, 5, 2, 2, 4},
        {"date di lavorazione",
         [](RichiestaFigureFatt &r) {
             r.parametri.chkSeleDataPez = true;
             r.parametri.txtCampo6 = u"02/03/2024"_s;
         },
         27, 7, 7, 0, 1, 2, 0},
        {"solo specole zg", [](RichiestaFigureFatt &r) { r.parametri.chkZG = true; }, 17, 17, 7, 0, 1, 2, 4},
        {"scelta esclusa", [](RichiestaFigureFatt &r) { r.parametri.txtCampo9 = u"2"_s; }, 22, 17, 7, 5, 1, 2, 4},
        // Only a number above 0 leaves a grade out.
        {"scelta 0", [](RichiestaFigureFatt &r) { r.parametri.txtCampo9 = u"0"_s; }, 42, 17, 7, 5, 2, 2, 4},
        {"scelta non numerica", [](RichiestaFigureFatt &r) { r.parametri.txtCampo9 = u"x"_s; }, 42, 17, 7, 5, 2, 2, 4},
        {"scelta non nel filtro della bolla",
         [](RichiestaFigureFatt &r) {
             r.parametri.txtCampo9 = u"2"_s;
             r.filtro = FiltroPezzeFatt::SenzaScelta;
         },
         42, 17, 7, 5, 2, 2, 4},
        {"condizione del modulo",
         [](RichiestaFigureFatt &r) { r.condizionePezze = {u"KQ02_SCELTA = ? AND KQ04_N_BOLLA = ?"_s, {1, u"12"_s}}; },
         42, 17, 7, 5, 2, 1, 4},
        {"ultimo giorno di lavorazione intero",
         [](RichiestaFigureFatt &r) {
             r.parametri.chkSeleDataPez = true;
             r.parametri.txtCampo7 = u"02/03/2024"_s;
         },
         30, 0, 0, 0, 2, 2, 4},
        {"bolla dell'ultimo giorno consegnata", [](RichiestaFigureFatt &r) { r.parametri.txtCampo7 = u"10/03/2024"_s; },
         42, 17, 7, 5, 2, 2, 4},
    };
    // The station writes the time of the inspection, the delivery note its own.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                       {QDateTime(QDate(2024, 3, 2), QTime(16, 0)), u"2400001"_s, 2}))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_DATA = ? WHERE KQ16_NUMERO = ?"_s,
                       {QDateTime(QDate(2024, 3, 10), QTime(11, 0)), u"12"_s}))
        << q.lastError().toStdString();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        RichiestaFigureFatt r;
        r.parametri = sfParametri();
        c.imposta(r);
        const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400001"_s, u"2400002"_s, u"2499999"_s}, r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        const FigureDispoFatt f = e.figure.value(u"2400001"_s);
        EXPECT_EQ(f.visitati, sfAmount(c.ril));
        EXPECT_EQ(f.scaricati, sfAmount(c.scar));
        EXPECT_EQ(f.fatturati, sfAmount(c.fatt));
        EXPECT_EQ(f.resi, sfAmount(c.resi));
        EXPECT_EQ(f.pezzeNonFatturate, c.pezze);
        EXPECT_EQ(f.pezzeQueryFattura, c.pezzeForm);
        EXPECT_EQ(e.figure.value(u"2400002"_s).visitati, sfAmount(c.ril2));
        EXPECT_FALSE(e.figure.contains(u"2499999"_s));
    }
}

// A work order an importer stored with a blank after its code, its pieces
// under that code or under the code itself (the station types it without),
// or the other way round: its figures are read and keyed by the code without
// it, as the layout looks them up, also the count under the form's own piece
// condition, which reads the work order's columns.
TEST_P(StampeFattTest, FigureDiUnaDisposizioneConUnBianco)
{
    const struct {
        const char *dispo, *pezze;
    } casi[] = {{"2400003 ", "2400003 "}, {"2400003 ", "2400003"}, {"2400003", "2400003 "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("dispo '") + c.dispo + "' pezze '" + c.pezze + "'");
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2400003%'"_s));
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2400003%'"_s));
        }
        dispo(QString::fromLatin1(c.dispo), u"A"_s, 1, 50, 1);
        pezza(QString::fromLatin1(c.pezze), 1, 11, QDate(2024, 3, 1), l12, 3001, 1, u"101"_s);
        pezza(QString::fromLatin1(c.pezze), 2, 6, QDate(2024, 3, 2), 0, 3002, 1, u"101"_s);
        RichiestaFigureFatt r;
        r.parametri = sfParametri();
        r.condizionePezze = {u"KQ01_CLIENTE = ?"_s, {u"100"_s}};
        for (const QString &chiesta : {u"2400003 "_s, u"2400003"_s}) {
            SCOPED_TRACE(chiesta.toStdString());
            const EsitoFigureFatt e = figureDispoFatt(conn(), {chiesta}, r);
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            ASSERT_TRUE(e.figure.contains(u"2400003"_s));
            const FigureDispoFatt f = e.figure.value(u"2400003"_s);
            EXPECT_EQ(f.visitati, sfAmount(17));
            EXPECT_EQ(f.scaricati, sfAmount(11));
            EXPECT_EQ(f.pezzeNonFatturate, 2);
            EXPECT_EQ(f.pezzeQueryFattura, 2);
        }
    }
}

// The delivered metres find a list's note by its number's value: a list
// keeping "031" is on note 31, and a piece of a note kept under two heads
// ("32" and "032") is delivered once.
TEST_P(StampeFattTest, FigureConLaBollaInZeri)
{
    dispo(u"2400005"_s, u"A"_s, 1, 50, 1);
    bolla(u"31"_s, QDate(2024, 3, 5));
    bolla(u"32"_s, QDate(2024, 3, 5));
    bolla(u"032"_s, QDate(2024, 3, 6));
    pezza(u"2400005"_s, 1, 9, QDate(2024, 3, 1), lista(u"031"_s, QDate(2024, 3, 5)), 3101, 1, u"101"_s);
    pezza(u"2400005"_s, 2, 4, QDate(2024, 3, 1), lista(u"32"_s, QDate(2024, 3, 5)), 3102, 1, u"101"_s);
    RichiestaFigureFatt r;
    r.parametri = sfParametri();
    const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400005"_s}, r);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const FigureDispoFatt f = e.figure.value(u"2400005"_s);
    EXPECT_EQ(f.visitati, sfAmount(13));
    EXPECT_EQ(f.scaricati, sfAmount(13));
}

// A packing list joins the head its note's readers find: number and year as
// numbers, so a head kept as "057" dates note 57 and its metres are
// delivered; one dated after the limit is not, however it is written.
TEST_P(StampeFattTest, FigureConLaTestaDellaBollaScrittaAltrimenti)
{
    const struct {
        const char *testa, *anno, *lista;
        QDate data;
        double scaricati;
        const char *gemella = nullptr; // a second head of the same note, from before numbers were compared
    } casi[] = {
        {"057", "2024", "57", QDate(2024, 3, 5), 11},
        {"57", "2024", "057", QDate(2024, 3, 5), 11},
        {"57 ", "2024", "57", QDate(2024, 3, 5), 11},
        {"057", "2024", "57", QDate(2024, 4, 5), 0},
        // Two heads of one note: each piece still counts once.
        {"57", "2024", "57", QDate(2024, 3, 5), 11, "057"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("testa '") + c.testa + "' lista '" + c.lista + "'");
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2400003'"_s));
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2400003'"_s));
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO NOT IN ('12', '15')"_s));
        }
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, QString::fromLatin1(c.testa)},
                                       {u"KQ16_ANNO"_s, QString::fromLatin1(c.anno)},
                                       {u"KQ16_DATA"_s, c.data}});
        if (c.gemella)
            scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, QString::fromLatin1(c.gemella)},
                                           {u"KQ16_ANNO"_s, QString::fromLatin1(c.anno)},
                                           {u"KQ16_DATA"_s, c.data}});
        std::optional<int64_t> l;
        scrivi(u"KQ04_PACKINGLIST"_s,
               {{u"KQ04_STATO"_s, u"A"_s}, {u"KQ04_N_BOLLA"_s, QString::fromLatin1(c.lista)},
                {u"KQ04_ANNO_B"_s, u"2024"_s}, {u"KQ04_DATA_B"_s, c.data}},
               &l);
        dispo(u"2400003"_s, u"C"_s, 1, 50, 1);
        pezza(u"2400003"_s, 1, 11, QDate(2024, 3, 1), l.value_or(0), 3001, 1, u"101"_s);
        RichiestaFigureFatt r;
        r.parametri = sfParametri();
        const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400003"_s}, r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.figure.value(u"2400003"_s).visitati, sfAmount(11));
        EXPECT_EQ(e.figure.value(u"2400003"_s).scaricati, sfAmount(c.scaricati));
    }
}

// A note's head is found by value, as the preview finds it: the pieces of
// note 12 are delivered by the head's date whether it keeps "12" or "012".
TEST_P(StampeFattTest, FigureConLaTestataDellaBollaConGliZeri)
{
    for (const QString &testa : {u"12"_s, u"012"_s}) {
        SCOPED_TRACE(testa.toStdString());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ? WHERE KQ16_NUMERO IN ('12', '012')"_s,
                           {testa}))
            << q.lastError().toStdString();
        RichiestaFigureFatt r;
        r.parametri = sfParametri();
        const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400001"_s}, r);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.figure.value(u"2400001"_s).scaricati, sfAmount(17));
    }
}

// A condition the database refuses stops the figures with its message.
TEST_P(StampeFattTest, FigureConErrore)
{
    RichiestaFigureFatt r;
    r.parametri = sfParametri();
    r.condizionePezze = {u"NO_SUCH_COLUMN = ?"_s, {1}};
    const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400001"_s}, r);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Errore nel conteggio delle pezze da fatturare"_s));
}

// A read of the figures cut short by a failure at a work order is no end of
// the rows: the work order after it is not one without metres.
TEST_P(StampeFattTest, FigureLetteInParte)
{
    RichiestaFigureFatt r;
    r.parametri = sfParametri();
    std::optional<RigaGuasta> guasta;
    guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"KQ02_COD_NUMERO_KQ01 = '2400002'"_s);
    const EsitoFigureFatt e = figureDispoFatt(conn(), {u"2400001"_s, u"2400002"_s}, r);
    guasta.reset();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Errore nel calcolo dei metri delle disposizioni: "_s)) << e.errore.toStdString();
}

QueryComposta sfQueryDispo()
{
    return {u"SELECT CG16_RAGSOANAG, KQ01_CLIENTE, KQ01_CLI_1, KQ01_STATO, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
            "KQ01_TGROSSO, KQ01_COD_NUMERO_KQ02, COALESCE(KQ01_MT_CARICO, 0) AS MtCaricati, "
            "COALESCE(KQ01_MT_FATTUR, 0) AS MtFatturati, COALESCE(KQ01_PREZZO, 0) AS Prezzo FROM KQ01_SCHEDE "
            "LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = 200 AND CG44_TIPOCF = 0 "
            "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
            "WHERE KQ01_COD_NUMERO_KQ02 >= ? ORDER BY KQ01_PREZZO DESC, KQ01_COD_NUMERO_KQ02"_s,
            {u"2400001"_s}};
}

// A to-invoice print from its query to the preview.
TEST_P(StampeFattTest, StampaDaFatturare)
{
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400001"_s},
                                {u"KQ17_LAVAGGIOT1"_s, u"4"_s},
                                {u"KQ17_LAVAGGIOT2"_s, u"4-5"_s}});
    StampaDaFatturare s;
    s.righe = sfQueryDispo();
    s.parametri = sfParametri();
    s.parametri.chkConValori = true;
    s.condizionePezze = {u"KQ04_N_BOLLA IS NOT NULL"_s, {}};
    rpt::RecordingSink sink;
    const rpt::RunResult r = stampaDaFatturare(s, sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"2400001"_s, u"2400002"_s}));
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"42,0"_s, u"4,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"MTSCAR"_s), (QStringList{u"17,0"_s, u"0,0"_s}));
    // Closed: inspected less delivered; open: loaded less returns less delivered.
    EXPECT_EQ(rpt::texts(d, u"MTGIAC"_s), (QStringList{u"25,0"_s, u"30,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"MtFatturati"_s), (QStringList{u"7,0"_s, u"0,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"MTDAFATT"_s), (QStringList{u"10,0"_s, u"-26,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TOTALE"_s), (QStringList{u"20,00"_s, u"-26,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"NUMPEZ"_s), (QStringList{u"2"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TOTPROVE"_s), (QStringList{u"2"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblProve"_s), QStringList{u"2 Lav "_s});
    EXPECT_EQ(rpt::texts(d, u"DecodCliFatt"_s).value(0), u"Bianchi Spa"_s);
    EXPECT_EQ(rpt::texts(d, u"cgtot5"_s), QStringList{u"-16"_s});
}

// A work order kept under both spellings of its number is two work orders:
// each line prints the metres, pieces, tests and notes of its own, never
// both.
TEST_P(StampeFattTest, StampaDaFatturareDueGrafieDueDisposizioni)
{
    dispo(u"2400009"_s, u"C"_s, 1, 100, 2);
    dispo(u"2400009 "_s, u"C"_s, 1, 100, 2);
    pezza(u"2400009"_s, 1, 10, QDate(2024, 3, 1), l12, 9001, 1, u"101"_s);
    pezza(u"2400009 "_s, 1, 20, QDate(2024, 3, 1), l12, 9002, 1, u"101"_s);
    pezza(u"2400009 "_s, 2, 5, QDate(2024, 3, 1), 0, 9003, 1, u"101"_s);
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400009"_s}, {u"KQ17_LAVAGGIOT1"_s, u"4"_s}});
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400009 "_s},
                                {u"KQ17_STIROT1"_s, u"4"_s},
                                {u"KQ17_STIROT2"_s, u"4"_s}});
    StampaDaFatturare s;
    s.righe = sfQueryDispo();
    s.righe.params = {u"2400009"_s};
    s.parametri = sfParametri();
    rpt::RecordingSink sink;
    const rpt::RunResult r = stampaDaFatturare(s, sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"10,0"_s, u"25,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"MTSCAR"_s), (QStringList{u"10,0"_s, u"20,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"NUMPEZ"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblProve"_s), (QStringList{u"1 Lav "_s, u"2 Sti "_s}));

    // By delivery note, each line names its own work order's notes.
    bolla(u"13"_s, QDate(2024, 3, 12));
    const int64_t l13 = lista(u"13"_s, QDate(2024, 3, 12));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_NUM_PEZZA = 9002"_s,
                                   {DbValue(qint64(l13))}));
    s.modello = ModelloDaFatturare::Ddt;
    sink.calls.clear();
    const rpt::RunResult b = stampaDaFatturare(s, sink, conn());
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"ElencoBolle"_s), (QStringList{u"12"_s, u"13"_s}));
}

// The stock of an open work order is its loaded metres less returns less
// delivered, whatever letter case another writer stored its state with (the invoicing form's state options select it case-blind); any other
// state takes inspected less delivered.
TEST_P(StampeFattTest, GiacenzaDiUnaDisposizioneAperta)
{
    const struct {
        QString stato, giacenza, daFatturare;
    } casi[] = {
        {u"A"_s, u"30,0"_s, u"-26,0"_s},
        {u"a"_s, u"30,0"_s, u"-26,0"_s},
        {u"C"_s, u"4,0"_s, u"0,0"_s},
        {u"S"_s, u"4,0"_s, u"0,0"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {c.stato, u"2400002"_s}));
        StampaDaFatturare s;
        s.righe = sfQueryDispo();
        s.parametri = sfParametri();
        rpt::RecordingSink sink;
        const rpt::RunResult r = stampaDaFatturare(s, sink, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = *sink.last(u"preview"_s);
        EXPECT_EQ(rpt::texts(d, u"MTGIAC"_s).value(1), c.giacenza);
        EXPECT_EQ(rpt::texts(d, u"MTDAFATT"_s).value(1), c.daFatturare);
    }
}

TEST_P(StampeFattTest, StampaDaFatturareErrori)
{
    struct Caso {
        const char *nome;
        std::function<void(StampaDaFatturare &)> imposta;
        const char *inizio;
    };
    const Caso casi[] = {
        {"data fino al", [](StampaDaFatturare &s) { s.parametri.txtCampo7 = u"31/02/2024"_s; },
         "La data \"fino al\""},
        {"data dal", [](StampaDaFatturare &s) {
             s.parametri.chkSeleDataPez = true;
             s.parametri.txtCampo6 = u"abc"_s;
         },
         "La data \"Dal\""},
        {"query delle righe", [](StampaDaFatturare &s) { s.righe.sql = u"SELECT * FROM NO_SUCH_TABLE"_s; },
         "Errore nella lettura delle disposizioni da fatturare"},
        {"condizione delle pezze", [](StampaDaFatturare &s) { s.condizionePezze = {u"NO_SUCH_COLUMN = 1"_s, {}}; },
         "Errore nel conteggio delle pezze da fatturare"},
        // Rows of the form's other shapes have no work order's figures to
        // print: grouped by article they name none, one per piece would
        // repeat the work order's on each of its pieces.
        {"righe per articolo",
         [](StampaDaFatturare &s) {
             s.righe.sql = u"SELECT CG16_RAGSOANAG, KQ01_CLI_1, KQ01_STATO, KQ01_ARTICOLO, "
                           "SUM(COALESCE(KQ01_MT_CARICO, 0)) AS MtCaricati, COALESCE(KQ01_PREZZO, 0) AS Prezzo "
                           "FROM KQ01_SCHEDE LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = 7 WHERE KQ01_COD_NUMERO_KQ02 >= ? "
                           "GROUP BY CG16_RAGSOANAG, KQ01_CLI_1, KQ01_STATO, KQ01_ARTICOLO, KQ01_PREZZO"_s;
         },
         "Le righe non sono una per disposizione"},
        {"righe per pezza",
         [](StampaDaFatturare &s) {
             s.righe.sql = u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ01_SCHEDE JOIN KQ02_PEZZE "
                           "ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 WHERE KQ01_COD_NUMERO_KQ02 >= ?"_s;
         },
         "Le righe non sono una per disposizione"},
        {"righe per pezza, elenco dei DDT",
         [](StampaDaFatturare &s) {
             s.modello = ModelloDaFatturare::Ddt;
             s.righe.sql = u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ01_SCHEDE JOIN KQ02_PEZZE "
                           "ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 WHERE KQ01_COD_NUMERO_KQ02 >= ?"_s;
         },
         "Le righe non sono una per disposizione"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        StampaDaFatturare s;
        s.righe = sfQueryDispo();
        s.parametri = sfParametri();
        c.imposta(s);
        rpt::RecordingSink sink;
        const rpt::RunResult r = stampaDaFatturare(s, sink, conn());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.inizio))) << r.error.toStdString();
        EXPECT_TRUE(sink.calls.empty());
    }
}

// The rows of one issued invoice: number, year and VAT section, with the
// delivery note counted only when dated by the invoice.
TEST_P(StampeFattTest, QueryDettaglioFattura)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400001"_s, 2, 5, QDate(2024, 3, 15));
    fattura(u"2400002"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400001"_s, 8001, 5, QDate(2023, 12, 30)); // same number, another year
    // Invoiced on the day of its note, which was written with its time.
    pezza(u"2400001"_s, 4, 3, QDate(2024, 3, 4), l12, 1005, 1, u"101"_s, 11, QDate(2024, 3, 10));
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = ? WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                           {QDateTime(QDate(2024, 3, 10), QTime(11, 0)), DbValue(qint64(l12))}))
            << q.lastError().toStdString();
    }
    struct Caso {
        CriteriDETFA criteri;
        QStringList righe; // work order / progressive / MyBollaNum
    };
    const Caso casi[] = {
        {{u"5"_s, u"2024"_s, {}, 0, 0}, {u"2400001/1/12"_s, u"2400001/2/0"_s, u"2400002/1/0"_s}},
        {{u"5"_s, u"2024"_s, u"2"_s, 0, 0}, {u"2400002/1/0"_s}},
        {{u"5"_s, u"2023"_s, {}, 0, 0}, {u"2400001/8001/0"_s}},
        {{u"9"_s, u"2024"_s, u"0"_s, 0, 0}, {u"2400001/3/12"_s}},
        // A note of the invoice's day went out before the invoice, whatever its time.
        {{u"11"_s, u"2024"_s, {}, 2, 0}, {u"2400001/4/12"_s}},
        {{u"5"_s, u"2024"_s, {}, 2, 0}, {u"2400001/2/0"_s, u"2400002/1/0"_s, u"2400001/1/12"_s}},
    };
    // Pieces of one work order come in no set order: compared as sets,
    // except the grouping by delivery note, whose order is whole.
    for (const Caso &c : casi) {
        const QueryComposta qc = queryDETFA(c.criteri, engine());
        Query q(conn());
        ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(u"KQ02_COD_NUMERO_KQ01"_s)) + u'/'
                         + QString::number(NullInIntero(q.value(u"KQ02_COD_PROG"_s))) + u'/'
                         + QString::number(NullInIntero(q.value(u"MyBollaNum"_s)));
        QStringList attese = c.righe;
        if (c.criteri.raggruppamento != 2) {
            righe.sort();
            attese.sort();
        }
        EXPECT_EQ(righe, attese) << c.criteri.numero.toStdString() << " " << c.criteri.anno.toStdString();
    }
    Query q(conn());
    const QueryComposta qc = queryDETFA({u"5"_s, u"2024"_s, {}, 1, 1}, engine());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList artdisvar;
    while (q.next()) {
        EXPECT_EQ(NullInTesto(q.value(u"FORNP"_s)), u"Tessitura Uno"_s);
        artdisvar << q.value(u"ARTDISVAR"_s).text();
    }
    artdisvar.sort();
    // The note number as ten characters; "0" without a packing list.
    EXPECT_EQ(artdisvar, (QStringList{u"ART1D1V10         "_s, u"ART1D1V112        "_s, u"ART1D1V115        "_s}));
}

// A piece keeping the blank an importer left after its work order's code,
// or a work order keeping it where its pieces do not: the invoiced piece
// still carries its work order's article and supplier, and of a work order
// kept under both spellings its own one's.
TEST_P(StampeFattTest, QueryDettaglioFatturaCodiceConUnBianco)
{
    dispo(u"2400003"_s, u"F"_s, 1, 50, 1);
    pezza(u"2400003 "_s, 1, 11, QDate(2024, 3, 1), l12, 3001, 1, u"101"_s, 6, QDate(2024, 3, 20));
    dispo(u"2400004 "_s, u"F"_s, 1, 50, 1);
    pezza(u"2400004"_s, 1, 9, QDate(2024, 3, 1), l12, 4001, 1, u"101"_s, 6, QDate(2024, 3, 20));
    // Kept under both spellings, two work orders: each piece prints once,
    // with its own's supplier and article.
    dispo(u"2400009"_s, u"F"_s, 1, 50, 1);
    dispo(u"2400009 "_s, u"F"_s, 1, 50, 1);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_FORNITORE = 'Tessitura Due', KQ01_ARTICOLO = 'ART2'"
                                   " WHERE KQ01_COD_NUMERO_KQ02 = '2400009 '"_s));
    pezza(u"2400009"_s, 1, 9, QDate(2024, 3, 1), l12, 9001, 1, u"101"_s, 6, QDate(2024, 3, 20));
    pezza(u"2400009 "_s, 1, 9, QDate(2024, 3, 1), l12, 9002, 1, u"101"_s, 6, QDate(2024, 3, 20));
    const QueryComposta qc = queryDETFA({u"6"_s, u"2024"_s, {}, 1, 0}, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ02_NUM_PEZZA"_s)) + u' ' + NullInTesto(q.value(u"FORNP"_s)) + u' '
                     + q.value(u"ARTDISVAR"_s).text().trimmed();
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"3001 Tessitura Uno ART1D1V112"_s, u"4001 Tessitura Uno ART1D1V112"_s,
                                  u"9001 Tessitura Uno ART1D1V112"_s, u"9002 Tessitura Due ART2D1V112"_s}));
}

// A principal left empty, or blank, by the importer that wrote the work
// order is no principal: the supplier stands for it.
TEST_P(StampeFattTest, QueryDettaglioFatturaCommittenteVuoto)
{
    const struct {
        const char *dispo;
        DbValue committente;
        const char *atteso;
    } casi[] = {{"2400005", DbValue(u"Lanificio Due"_s), "Lanificio Due"},
                {"2400006", DbValue(u""_s), "Tessitura Uno"},
                {"2400007", DbValue(u"   "_s), "Tessitura Uno"},
                {"2400008", DbValue(), "Tessitura Uno"}};
    int numero = 5001;
    for (const auto &c : casi) {
        dispo(QString::fromLatin1(c.dispo), u"F"_s, 1, 50, 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_COMMITT = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                           {c.committente, QString::fromLatin1(c.dispo)}))
            << q.lastError().toStdString();
        pezza(QString::fromLatin1(c.dispo), 1, 10, QDate(2024, 3, 1), l12, numero++, 1, u"101"_s, 8,
              QDate(2024, 3, 20));
    }
    const QueryComposta qc = queryDETFA({u"8"_s, u"2024"_s, {}, 1, 0}, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ02_COD_NUMERO_KQ01"_s)) + u' ' + NullInTesto(q.value(u"FORNP"_s));
    righe.sort();
    QStringList attese;
    for (const auto &c : casi)
        attese << QString::fromLatin1(c.dispo) + u' ' + QString::fromLatin1(c.atteso);
    EXPECT_EQ(righe, attese);
}

// The print of one invoice by delivery note, from the query to the preview.
TEST_P(StampeFattTest, StampaDETFAPerBolla)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400001"_s, 2, 5, QDate(2024, 3, 15));
    fattura(u"2400002"_s, 1, 5, QDate(2024, 3, 15));
    OpzioniDETFA o;
    o.raggruppamento = 2;
    o.tariffaTest = QString();
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA(queryDETFA({u"5"_s, u"2024"_s, {}, 2, 0}, engine()), o, sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"TitoloRagg"_s),
              (QStringList{u"Merce in giacenza al momento della fatturazione"_s, u"12"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblClienteDecod"_s), QStringList{u"Bianchi Spa"_s});
    EXPECT_EQ(rpt::texts(d, u"Field6"_s), (QStringList{u"20,0"_s, u"4,0"_s, u"10,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"FldTotPrezzoF"_s), QStringList{u"64"_s});
    EXPECT_EQ(rpt::texts(d, u"Field13"_s), QStringList{u"34,0"_s});
}

// The landscape detail by note line: a note kept as "012" on one list and
// "12" on another is note 12, one line for the work order's pieces on it.
TEST_P(StampeFattTest, StampaDETFAUnaBollaComunqueLaTengaLaLista)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400002"_s, 1, 5, QDate(2024, 3, 15));
    pezza(u"2400001"_s, 4, 6, QDate(2024, 3, 4), lista(u"012"_s, QDate(2024, 3, 10)), 1005, 1, {}, 5,
          QDate(2024, 3, 15));
    OpzioniDETFA o;
    o.formato = 1;
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA(queryDETFA({u"5"_s, u"2024"_s, {}, 0, 1}, engine()), o, sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"Field6"_s), (QStringList{u"4,0"_s, u"16,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field9"_s), (QStringList{u"12"_s}));
}

// Articles and ordering parties sort without letter case, the detail totals
// each as written: one written in other letters, with work orders on either
// side of the other's, keeps its work orders under one heading and total.
TEST_P(StampeFattTest, StampaDETFAUnTotalePerGruppoComeScritto)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400001"_s, 2, 5, QDate(2024, 3, 15));
    fattura(u"2400002"_s, 1, 5, QDate(2024, 3, 15));
    for (const auto &[numero, disegno, metri] :
         {std::tuple{u"2400003"_s, u"D0"_s, 5.0}, std::tuple{u"2400004"_s, u"D2"_s, 6.0}}) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CLI_1"_s, u"200"_s},
                                  {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_ARTICOLO"_s, u"art1"_s},
                                  {u"KQ01_DISEGNO"_s, disegno},
                                  {u"KQ01_FORNITORE"_s, u"TESSITURA UNO"_s},
                                  {u"KQ01_PREZZO"_s, sfAmount(1)}});
        pezza(numero, 1, metri, QDate(2024, 3, 1), 0, 0, 1, {}, 5, QDate(2024, 3, 15));
    }
    const struct {
        int raggruppamento;
        QStringList titoli, totali;
    } casi[] = {
        {0, {u"ART1"_s, u"art1"_s}, {u"34,0"_s, u"11,0"_s}},
        {1, {u"TESSITURA UNO"_s, u"Tessitura Uno"_s}, {u"11,0"_s, u"34,0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.raggruppamento);
        OpzioniDETFA o;
        o.raggruppamento = c.raggruppamento;
        rpt::RecordingSink sink;
        const rpt::RunResult r =
            StampaDETFA(queryDETFA({u"5"_s, u"2024"_s, {}, c.raggruppamento, 0}, engine()), o, sink, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = *sink.last(u"preview"_s);
        EXPECT_EQ(rpt::texts(d, u"TitoloRagg"_s), c.titoli);
        EXPECT_EQ(rpt::texts(d, u"Field14"_s), c.totali);
        EXPECT_EQ(rpt::texts(d, u"Field13"_s), QStringList{u"45,0"_s});
    }
}

// The layout each button of the invoicing form runs, and the boxes handed over.
TEST(StampeFattura, PulsantiELayout)
{
    struct Caso {
        PulsanteStampaFattura pulsante;
        int formato;
        const char *classe;
    };
    const Caso casi[] = {
        {PulsanteStampaFattura::Stampa, 0, "ActDispoFatturare"},
        {PulsanteStampaFattura::Stampa, 1, "ActDispoFattDDT"},
        {PulsanteStampaFattura::StampaTutto, 0, "ActDispoFatturareTutto"},
        {PulsanteStampaFattura::StampaTutto, 1, "ActDispoFattDDT"},
        {PulsanteStampaFattura::DettaglioPezze, 0, "ActDispoFatturarePezze"},
        {PulsanteStampaFattura::DettaglioPezze, 1, "ActDispoFatturarePezze"},
    };
    for (const Caso &c : casi) {
        ParametriFattura p;
        p.optFormatoSt = c.formato;
        EXPECT_STREQ(classeDaFatturare(modelloStampaFattura(p, c.pulsante)), c.classe);
    }
}

TEST(StampeFattura, ParametriDalModulo)
{
    ParametriFattura p;
    p.txtCampo[6] = u"01/02/2024"_s;
    p.txtCampo[7] = u"29/02/2024"_s;
    p.txtCampo[8] = u"Febbraio"_s;
    p.txtCampo[9] = u"3"_s;
    p.chkZG = true;
    p.chkSeleDataPez = false;
    p.chkOpzNonCons = false;
    p.chkConValori = true;
    p.txtContab[14] = u"PRIMAINCLUSA"_s;
    const StampaDaFatturare s =
        preparaStampaFattura(p, PulsanteStampaFattura::DettaglioPezze, {u"SELECT 1"_s, {}}, {u"X = ?"_s, {1}});
    EXPECT_EQ(s.modello, ModelloDaFatturare::Pezze);
    EXPECT_EQ(s.parametri.titolo, u"Disposizioni da fatturare - Dettaglio Pezze"_s);
    EXPECT_EQ(s.parametri.sottotitolo, u"Febbraio"_s);
    EXPECT_EQ(s.parametri.dataInizio(), QDate(2024, 2, 1));
    EXPECT_EQ(s.parametri.dataFine(), QDate(2024, 2, 29));
    ParametriStampeFatt date;
    date.txtCampo7 = u"15/03/24"_s;
    date.txtCampo6 = u"2024-03-01"_s;
    EXPECT_EQ(date.dataFine(), QDate(2024, 3, 15));
    EXPECT_EQ(date.dataInizio(), QDate(2024, 3, 1));
    date.txtCampo7 = u"31/02/2024"_s;
    EXPECT_FALSE(date.dataFine().isValid());
    EXPECT_EQ(s.parametri.sceltaEsclusa(), Amount(3));
    EXPECT_TRUE(s.parametri.chkZG);
    EXPECT_FALSE(s.parametri.chkSeleDataPez);
    EXPECT_TRUE(s.parametri.chkConValori);
    EXPECT_TRUE(s.parametri.saltaPrimaProva());
    EXPECT_EQ(s.condizionePezze.sql, u"X = ?"_s);
    p.chkOpzNonCons = true;
    p.txtContab[14].clear();
    const ParametriStampeFatt q = parametriStampeFattura(p, PulsanteStampaFattura::Stampa);
    EXPECT_EQ(q.titolo, u"Disposizioni da fatturare anche se non ancora consegnate"_s);
    EXPECT_FALSE(q.saltaPrimaProva());
}

// Rows already read print as the query's would.
TEST_P(StampeFattTest, StampaDaFatturareSuRigheLette)
{
    const QStringList colonne{u"CG16_RAGSOANAG"_s, u"KQ01_CLI_1"_s, u"KQ01_STATO"_s, u"KQ01_ARTICOLO"_s,
                              u"KQ01_COD_NUMERO_KQ02"_s, u"MtCaricati"_s, u"Prezzo"_s};
    std::vector<std::vector<DbValue>> v{{u"Bianchi Spa"_s, u"200"_s, u"C"_s, u"ART1"_s, u"2400001"_s, sfAmount(100),
                                         sfAmount(2)}};
    StampaDaFatturare s;
    s.modello = ModelloDaFatturare::Ddt;
    s.parametri = sfParametri();
    s.righe.sql = u"not run"_s;
    rpt::RecordingSink sink;
    const rpt::RunResult r = stampaDaFatturare(s, rpt::memoryRows(colonne, std::move(v)), sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), QStringList{u"42,0"_s});
    EXPECT_EQ(rpt::texts(d, u"NUMPEZ"_s), QStringList{u"2"_s});
    // The grade box empty: notes of grade-0 pieces stay out; 12 has pieces of grade 1.
    EXPECT_EQ(rpt::texts(d, u"ElencoBolle"_s), QStringList{u"12"_s});
}

// Many work orders are read in batches: a work order in the second batch is
// found as one in the first, and the batched reads agree with the single ones.
TEST_P(StampeFattTest, LettureInBlocchi)
{
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400002"_s}, {u"KQ17_SOLIDITA1"_s, u"4"_s}});
    QStringList dispo{u"2400001"_s};
    for (int i = 0; i < 450; ++i)
        dispo << QString::number(2500000 + i);
    dispo << u"2400002"_s;
    RichiestaFigureFatt r;
    r.parametri = sfParametri();
    const EsitoFigureFatt e = figureDispoFatt(conn(), dispo, r);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.figure.size(), 2);
    EXPECT_EQ(e.figure.value(u"2400002"_s).visitati, sfAmount(4));
    const auto prove = LeggiProveDispo(dispo, 0, conn());
    ASSERT_TRUE(prove);
    EXPECT_EQ(prove->value(u"2400002"_s), LeggiProve(u"2400002"_s, 0, conn()));
    EXPECT_EQ(prove->value(u"2400002"_s).solidita, 1);
    const auto bolle = BolleDaFatturareDispo(dispo, QDate(2024, 4, 30), {}, conn());
    ASSERT_TRUE(bolle);
    EXPECT_EQ(bolle->value(u"2400001"_s), u"12; 15"_s);
    EXPECT_EQ(bolle->value(u"2400001"_s), BolleDaFatturare(u"2400001"_s, QDate(2024, 4, 30), {}, conn()));
    EXPECT_FALSE(bolle->contains(u"2400002"_s));
}

// The per-note customer variant from the query: each work order's tests
// once, the first test left out for a customer whose price list includes it.
TEST_P(StampeFattTest, StampaDETFAVarianteClienteProve)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    fattura(u"2400001"_s, 2, 5, QDate(2024, 3, 15));
    fattura(u"2400002"_s, 1, 5, QDate(2024, 3, 15));
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400001"_s},
                                {u"KQ17_LAVAGGIOT1"_s, u"4"_s},
                                {u"KQ17_LAVAGGIOT2"_s, u"4-5"_s},
                                {u"KQ17_SECCOC1"_s, u"5"_s}});
    OpzioniDETFA o;
    o.raggruppamento = 2;
    o.dorva = u"P"_s;
    // The code and the customer as the price list stores them (an empty
    // code: no row); the list finds them in any letter case and with the
    // blank an older program left after them, and then the first test is
    // included. Another customer's row includes nothing here. The list is
    // that of the customer invoiced: the invoice-to customer (200), or the
    // work order's own customer (100) when it names none.
    const struct {
        QString codice, cliente;
        bool inclusa;
        DbValue fatturare = u"200"_s;
    } casi[] = {
        {QString(), u"0000200"_s, false},
        {u"PRIMAINCLUSA"_s, u"0000200"_s, true},
        {u"PrimaInclusa"_s, u"0000200"_s, true},
        {u"PRIMAINCLUSA "_s, u"0000200"_s, true},
        {u"PRIMAINCLUSA"_s, u"0000200 "_s, true},
        {u"PRIMAINCLUSA"_s, u"0000201"_s, false},
        {u"PRIMAINCLUSA"_s, u"0000100"_s, false},
        {u"PRIMAINCLUSA"_s, u"0000100"_s, true, u"0"_s},
        {u"PRIMAINCLUSA"_s, u"0000100"_s, true, DbValue()},
        {u"PRIMAINCLUSA"_s, u"0000200"_s, false, u"0"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.codice + u'|' + c.cliente + u'|' + NullInTesto(c.fatturare)).toStdString());
        const bool inclusa = c.inclusa;
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLI_1 = ?"_s, {c.fatturare}));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ14_LAVORAZIONI"_s));
        if (!c.codice.isEmpty())
            scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_GrpLav"_s, u"C"_s},
                                           {u"KQ14_CODICE"_s, c.cliente},
                                           {u"KQ14_CODLAV"_s, c.codice}});
        rpt::RecordingSink sink;
        const rpt::RunResult r = StampaDETFA(queryDETFA({u"5"_s, u"2024"_s, {}, 2, 0}, engine()), o, sink, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = *sink.last(u"preview"_s);
        EXPECT_EQ(rpt::texts(d, u"lbltitolo"_s), QStringList{u"Dettaglio fattura 5 - 15/03/24 per ddt"_s});
        // Work order 1 first in the stock group, again under note 12: listed once.
        EXPECT_EQ(rpt::texts(d, u"lblprove"_s), QStringList{inclusa ? u"1 Lav "_s : u"2 Lav 1 Sec "_s});
    }
}

// A work order kept under both spellings is two: each lists its own tests,
// once, in the customer's detail by delivery note.
TEST_P(StampeFattTest, StampaDETFADueGrafieProvePropie)
{
    dispo(u"2400009"_s, u"F"_s, 1, 50, 1);
    dispo(u"2400009 "_s, u"F"_s, 1, 50, 1);
    pezza(u"2400009"_s, 1, 9, QDate(2024, 3, 1), l12, 9001, 1, u"101"_s, 7, QDate(2024, 3, 20));
    pezza(u"2400009 "_s, 1, 9, QDate(2024, 3, 1), l12, 9002, 1, u"101"_s, 7, QDate(2024, 3, 20));
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400009"_s}, {u"KQ17_LAVAGGIOT1"_s, u"4"_s}});
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400009 "_s},
                                {u"KQ17_STIROT1"_s, u"4"_s},
                                {u"KQ17_STIROT2"_s, u"4"_s}});
    OpzioniDETFA o;
    o.raggruppamento = 2;
    o.dorva = u"P"_s;
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA(queryDETFA({u"7"_s, u"2024"_s, {}, 2, 0}, engine()), o, sink, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"lblprove"_s), (QStringList{u"1 Lav "_s, u"2 Sti "_s}));
}

// Whether the customer's price list includes the first test, when it
// cannot be read, stops the print: taken as "not included", the detail
// would count a test the customer is not billed for.
TEST_P(StampeFattTest, StampaDETFAListinoIlleggibile)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400001"_s}, {u"KQ17_LAVAGGIOT1"_s, u"4"_s}});
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTRA"_s));
    OpzioniDETFA o;
    o.raggruppamento = 2;
    o.dorva = u"P"_s;
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA(queryDETFA({u"5"_s, u"2024"_s, {}, 2, 0}, engine()), o, sink, conn());
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ14_ALTRA RENAME TO KQ14_LAVORAZIONI"_s));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"non riuscita"_s)) << r.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
}

TEST_P(StampeFattTest, StampaDETFAQueryErrata)
{
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA({u"SELECT * FROM NO_SUCH_TABLE"_s, {}}, OpzioniDETFA{}, sink, conn());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(u"Errore nella lettura delle pezze della fattura"_s)) << r.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
}

// The print forms reach the detail print through the registry's job, the
// options as its arguments.
TEST_P(StampeFattTest, LavoroStampaDETFA)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    reports::registerReportLayouts();
    rpt::RecordingSink sink;
    reports::setLauncherSink(&sink);
    const QueryComposta q = queryDETFA({u"5"_s, u"2024"_s, {}, 0, 1}, engine());
    const bool ok = FormRegistry::instance().runQueryJob(u"StampaDETFA"_s, q.sql, q.params,
                                                          {u"0"_s, u"1"_s, u"2"_s, u"1"_s, u""_s, u"0,50"_s});
    reports::setLauncherSink(nullptr);
    ASSERT_TRUE(ok);
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = *sink.last(u"preview"_s);
    // Landscape detail, in English, with the amount, no test amount, packaging 0,50 a piece.
    EXPECT_EQ(rpt::texts(d, u"Label7"_s), QStringList{u"Article"_s});
    EXPECT_EQ(rpt::texts(d, u"FldPrezzo"_s), QStringList{u"20"_s});
    EXPECT_EQ(rpt::texts(d, u"FldIMB"_s), QStringList{u"0,5"_s});
    EXPECT_TRUE(rpt::texts(d, u"FldStab"_s).join(QString()).isEmpty());
}

// A settings file that stands but cannot be read is no file without keys:
// unread, zerirad.ini's Dorva "P" would print the model with its prices for
// the customer who gets the form without them, and TarnoZT.ini's NoAna "S"
// would look names up in a registry the site does not keep. Nothing prints,
// and the message names the file.
TEST_P(StampeFattTest, LavoroStampaDETFAImpostazioniIlleggibili)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    reports::registerReportLayouts();
    const QueryComposta q = queryDETFA({u"5"_s, u"2024"_s, {}, 0, 0}, engine());
    for (const char *file : {"zerirad.ini", "TarnoZT.ini"}) {
        SCOPED_TRACE(file);
        const QString nome = QString::fromLatin1(file);
        ASSERT_TRUE(QDir(m_folder->path()).mkdir(nome));
        ScriptedPromptService prompt;
        rpt::RecordingSink sink;
        reports::setLauncherSink(&sink);
        const bool ok =
            FormRegistry::instance().runQueryJob(u"StampaDETFA"_s, q.sql, q.params, {u"0"_s, u"0"_s, u"1"_s, u"1"_s});
        reports::setLauncherSink(nullptr);
        QDir(m_folder->path()).rmdir(nome);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(sink.kinds().isEmpty());
        EXPECT_TRUE(prompt.lastMessage().contains(nome)) << prompt.lastMessage().toStdString();
    }
}

// The landscape detail charges the tests as the invoicing form says while
// it is loaded: with its guided customer's first test included, the first
// result of each kind is not charged; without the form, its stored defaults
// charge every result.
TEST_P(StampeFattTest, LavoroStampaDETFAPrimaProvaDelModuloFatture)
{
    fattura(u"2400001"_s, 1, 5, QDate(2024, 3, 15));
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2400001"_s},
                                {u"KQ17_LAVAGGIOT1"_s, u"4"_s},
                                {u"KQ17_LAVAGGIOT2"_s, u"4-5"_s}});
    reports::registerReportLayouts();
    const QueryComposta q = queryDETFA({u"5"_s, u"2024"_s, {}, 0, 1}, engine());
    struct Caso {
        const char *nome;
        bool modulo;        // the invoicing form loaded
        const char *contab; // its txtContab(14)
        const char *test;
    };
    const Caso casi[] = {
        {"senza modulo", false, "", "26,0"},
        {"prima inclusa", true, "PRIMAINCLUSA", "13,0"},
        {"cliente senza prima inclusa", true, "", "26,0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.modulo)
            frmFattura::istanza()->parametri().txtContab[14] = QString::fromLatin1(c.contab);
        rpt::RecordingSink sink;
        reports::setLauncherSink(&sink);
        const bool ok = FormRegistry::instance().runQueryJob(u"StampaDETFA"_s, q.sql, q.params,
                                                              {u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"13,00"_s, u""_s});
        reports::setLauncherSink(nullptr);
        delete frmFattura::aperta();
        ASSERT_TRUE(ok);
        EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"FldStab"_s), QStringList{QString::fromLatin1(c.test)});
    }
}

TZ_INSTANTIATE_DB_TEST(StampeFattTest);

} // namespace
} // namespace tz::test
