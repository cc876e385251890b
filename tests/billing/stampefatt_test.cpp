// The invoicing prints on both engines: the per-work-order figures computed
// in one grouped query (each filter of the invoicing form) and a to-invoice
// print run end to end (the issued-invoice detail is in stampedetfa_test.cpp).
#include "stampefatttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::reports::billing;
using namespace stampefatttest;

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

TZ_INSTANTIATE_DB_TEST(StampeFattTest);

} // namespace
} // namespace tz::test
