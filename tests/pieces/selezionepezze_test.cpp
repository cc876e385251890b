// The office piece form's opening modes and its selection of pieces across
// work orders: each filter on both engines, one row per piece whatever its
// defects, the grid's columns in the workplace's order, the result lines.
#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/modellogriglia.h"
#include "pieces/piecesarea.h"
#include "pieces/selezionepezze.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using pieces::FiltriSelezione;
using pieces::StatoDispo;

// ---------------------------------------------------------------- opening

struct CasoApertura {
    // Becomes the last part of the test's name through the generator passed at the instantiation,
    // so it must be unique among the rows and made only of characters GoogleTest takes in a name:
    // letters, digits and underscores.
    const char *nome;
    // Key and value pairs in the order they are handed to componiArgomenti. An empty list is an
    // opening with no arguments, which must read as mode Nessuno with the Pezza view.
    QList<QPair<QString, QString>> coppie;
    pieces::ModoApertura modo;
    pieces::VistaIniziale vista;
    // Expected after reading, so not always as typed: in the StPez row " 26000001 " comes back
    // trimmed and "StPez  12 " yields piece "12", while the AnaDispo row for "2600001 " expects
    // the trailing blank to survive.
    QString dispo, pezza;
    // The rows are filled by position, so a field added or moved here shifts the meaning of the
    // trailing booleans without a compile error. In the rows, kalvio is true only for the value
    // "1", chiude only for StPez, termina for both QAX modes and sceltaLayout for QAXscelta alone.
    bool kalvio, chiude, termina, sceltaLayout;
};

// Needs no database: the reading of the arguments is a pure text matter, so the fixture only
// carries the row.
class AperturaTest : public testing::TestWithParam<CasoApertura> {};

// Checks two directions for each row. The composed arguments must read as the row expects, and the
// reading, composed again by componiApertura, must give the same mode, view, work order, piece and
// kalvio. The second half catches a composer and a reader that drift apart, for example over a
// kept trailing blank.
TEST_P(AperturaTest, ModoDalleCoppieDellOpener)
{
    const CasoApertura &c = GetParam();
    const pieces::Apertura a = pieces::leggiApertura(componiArgomenti(c.coppie));
    EXPECT_EQ(a.modo, c.modo);
    EXPECT_EQ(a.vista, c.vista);
    EXPECT_EQ(a.dispo, c.dispo);
    EXPECT_EQ(a.pezza, c.pezza);
    EXPECT_EQ(a.kalvio, c.kalvio);
    EXPECT_EQ(a.chiudeForm, c.chiude);
    EXPECT_EQ(a.terminaProgramma, c.termina);
    EXPECT_EQ(a.sceltaLayout, c.sceltaLayout);
    // What an opener composes from the reading reads back the same.
    const pieces::Apertura b = pieces::leggiApertura(pieces::componiApertura(a));
    EXPECT_EQ(b.modo, a.modo);
    EXPECT_EQ(b.vista, a.vista);
    EXPECT_EQ(b.dispo, a.dispo);
    EXPECT_EQ(b.pezza, a.pezza);
    EXPECT_EQ(b.kalvio, a.kalvio);
}

using M = pieces::ModoApertura;
using V = pieces::VistaIniziale;
// A row expecting Nessuno also stands for a rejected spelling: "anadispo" fails on case and "QAXS"
// fails although it begins with a valid mode, so neither a case-blind nor a prefix comparison
// would pass.
INSTANTIATE_TEST_SUITE_P(
    Modi, AperturaTest,
    testing::Values(
        CasoApertura{"Nessuno", {}, M::Nessuno, V::Pezza, {}, {}, false, false, false, false},
        CasoApertura{"MenuGestionePezze",
                     {{u"vista"_s, u"selezione"_s}},
                     M::Nessuno,
                     V::Selezione,
                     {},
                     {},
                     false,
                     false,
                     false,
                     false},
        CasoApertura{"AnaDispo",
                     {{u"dispo"_s, u"26000001"_s}, {u"kalvio"_s, u"1"_s}, {u"stato"_s, u"AnaDispo"_s}},
                     M::AnaDispo,
                     V::Lista,
                     u"26000001"_s,
                     {},
                     true,
                     false,
                     false,
                     false},
        // A key handed as its row stores it, the importer's blank kept: of
        // a number kept under both spellings, that work order.
        CasoApertura{"AnaDispoColBiancoDellImportatore",
                     {{u"dispo"_s, u"2600001 "_s}, {u"stato"_s, u"AnaDispo"_s}},
                     M::AnaDispo,
                     V::Lista,
                     u"2600001 "_s,
                     {},
                     false,
                     false,
                     false,
                     false},
        CasoApertura{"AnaDispoSenzaKalvio",
                     {{u"dispo"_s, u"26000001"_s}, {u"kalvio"_s, {}}, {u"stato"_s, u"AnaDispo"_s}},
                     M::AnaDispo,
                     V::Lista,
                     u"26000001"_s,
                     {},
                     false,
                     false,
                     false,
                     false},
        CasoApertura{"StPez",
                     {{u"dispo"_s, u" 26000001 "_s}, {u"stato"_s, u"StPez  12 "_s}},
                     M::StPez,
                     V::Pezza,
                     u"26000001"_s,
                     u"12"_s,
                     false,
                     true,
                     false,
                     false},
        CasoApertura{"QAX",
                     {{u"dispo"_s, u"26000001"_s}, {u"pezza"_s, u"4711"_s}, {u"stato"_s, u"QAX"_s}},
                     M::QAX,
                     V::Pezza,
                     u"26000001"_s,
                     u"4711"_s,
                     false,
                     false,
                     true,
                     false},
        CasoApertura{"QAXscelta",
                     {{u"dispo"_s, u"26000001"_s}, {u"pezza"_s, u"4711"_s}, {u"stato"_s, u"QAXscelta"_s}},
                     M::QAXscelta,
                     V::Pezza,
                     u"26000001"_s,
                     u"4711"_s,
                     false,
                     false,
                     true,
                     true},
        // Modes compare exactly: another spelling opens the plain form.
        CasoApertura{"MaiuscoleDiverse",
                     {{u"stato"_s, u"anadispo"_s}},
                     M::Nessuno,
                     V::Pezza,
                     {},
                     {},
                     false,
                     false,
                     false,
                     false},
        CasoApertura{"QAXAltro", {{u"stato"_s, u"QAXS"_s}}, M::Nessuno, V::Pezza, {}, {}, false, false, false, false}),
    [](const testing::TestParamInfo<CasoApertura> &i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- result lines

TEST(RigaRisultato, DispoDodiciTreSpaziNumero)
{
    // The code is padded to 12 characters and three blanks follow, so the number starts at offset
    // 15: "26000001" has 8 characters and is followed by 4 + 3 = 7 blanks. The two readers must
    // undo exactly this layout, and both return their part without the padding.
    const QString riga = pieces::rigaRisultato(u"26000001"_s, DbValue(Amount(9001)));
    EXPECT_EQ(riga, u"26000001       9001"_s);
    EXPECT_EQ(pieces::dispoDellaRiga(riga), u"26000001"_s);
    EXPECT_EQ(pieces::numeroDellaRiga(riga), u"9001"_s);
}

// Both modes share 17 middle columns in one order and differ only in which number stands second
// and which stands last. In global mode Pezza is at index 1 and NumPezza at index 19; in the other
// mode they change places. Code that reads a number by a fixed index is therefore right in one
// mode only.
TEST(ColonneGriglia, NumeroDellaPostazioneSecondoLAltroUltimo)
{
    const QStringList comuni = {u"Scelta"_s,    u"MtLordi"_s,  u"Bonifico"_s,      u"Peso"_s,        u"AltUtile"_s,
                                u"AltTot"_s,    u"Bagno"_s,    u"PezzaCli"_s,      u"NotePure"_s,    u"Note"_s,
                                u"Packinglist"_s, u"DDT"_s,    u"Operatore"_s,     u"Zerirad"_s,     u"Data"_s,
                                u"NumeroFattura"_s, u"DataFattura"_s};
    EXPECT_EQ(pieces::colonneGriglia(true), (QStringList{u"DISPO"_s, u"Pezza"_s} + comuni + QStringList{u"NumPezza"_s}));
    EXPECT_EQ(pieces::colonneGriglia(false), (QStringList{u"DISPO"_s, u"NumPezza"_s} + comuni + QStringList{u"Pezza"_s}));
}

// ---------------------------------------------------------------- selection on the database

void registraSelezione()
{
    // Passed by address to useDatabase in SetUp, which makes these three areas the ones the test
    // database is set up with. A table used by a test here has to belong to one of them.
    registerCoreArea();
    registerQualityArea();
    registerPiecesArea();
}

// Gives each test the same four work orders and eight pieces, chosen so that each filter has
// something to keep and something to drop. The expected lists further down are derived from these
// rows, so a change to one row usually changes several of them.
class SelezionePezzeTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraSelezione);
        // All fixture rows go through this one transaction, and the commit at the end of SetUp is
        // asserted, so no test body starts on half of the data.
        Transaction tx(conn());
        const RecordWriter schede(u"KQ01_SCHEDE"_s), pezze(u"KQ02_PEZZE"_s), difetti(u"KQ03_DIFETTI"_s),
            liste(u"KQ04_PACKINGLIST"_s);
        // Drawing D1 and colour V1 are the same for each work order made here. A filter on another
        // colour, such as V9, must therefore find nothing even when article and drawing match.
        auto scheda = [&](const QString &dispo, const QString &stato, const DbValue &data, const QString &cliente,
                          const QString &articolo) {
            EXPECT_TRUE(schede
                            .insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                         {u"KQ01_STATO"_s, stato},
                                         {u"KQ01_DATA"_s, data},
                                         {u"KQ01_CLIENTE"_s, cliente},
                                         {u"KQ01_ARTICOLO"_s, articolo},
                                         {u"KQ01_DISEGNO"_s, u"D1"_s},
                                         {u"KQ01_COLORE"_s, u"V1"_s}})
                            .ok);
        };
        // A date with an hour: the range's last day is taken whole.
        scheda(u"26000001"_s, u"A"_s, DbValue(QDateTime(QDate(2026, 3, 1), QTime(18, 30))), u"15"_s, u"ART1"_s);
        // State C is what the Visitate filter selects. The null date is deliberate data: it feeds
        // the case in which a missing date counts as 1 January 2000.
        scheda(u"26000002"_s, u"C"_s, DbValue(), u"16"_s, u"ART2"_s);
        // State S is what the Spedite filter selects. The default filter takes open and inspected
        // work orders only, so this one stays out of kDefault although its piece is closed.
        scheda(u"26000003"_s, u"S"_s, DbValue(QDate(2026, 5, 10)), u"15"_s, u"ART1"_s);
        // Inserted last but sorted first, since the grid goes by code and not by insertion. Its
        // customer contains a quote, which would break a statement that pasted the typed text
        // between quotes.
        scheda(u"25000009"_s, u"A"_s, DbValue(QDate(2025, 12, 1)), u"O'17"_s, u"ART3"_s);
        // Has to come before the pieces: the id this insert returns is what the last piece stores
        // as its packing list reference.
        const RecordResult pl = liste.insert(tx, {{u"KQ04_NUMERO"_s, u"PL3"_s}, {u"KQ04_N_BOLLA"_s, u"B7"_s}});
        // The id is dereferenced further down, so a missing one must end SetUp here; an EXPECT
        // would carry on into an empty value.
        ASSERT_TRUE(pl.ok && pl.id);
        // A piece has two numbers: prog counts within its work order and can repeat across work
        // orders, while numero is different for each piece in this data. The selection filters on
        // one or the other depending on the mode, so the fixture keeps their values far apart.
        auto pezza = [&](const QString &dispo, int prog, int numero, const QString &sosp, int nDifetti,
                         DbValue lista = {}) {
            // The gross metres follow from the progressive: 50 + 1 % 100 = 51 for progressive 1, a
            // value the column test reads back. Progressive 9001 gives 51 as well, since 9001 %
            // 100 is 1.
            EXPECT_TRUE(pezze
                            .insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                         {u"KQ02_COD_PROG"_s, Amount(prog)},
                                         {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                         {u"KQ02_SOSP"_s, sosp},
                                         {u"KQ02_MT_LORDI"_s, Amount(50 + prog % 100)},
                                         {u"KQ02_NUM_PACKL_KQ04"_s, lista}})
                            .ok);
            // Defects lie at 0, 10, 20 metres and so on; the first has state N and the rest A. A
            // plain join would return a piece once per defect, so piece 26000001/1 with three of
            // them would show up three times.
            for (int k = 0; k < nDifetti; ++k)
                EXPECT_TRUE(difetti
                                .insert(tx, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                             {u"KQ03_COD_PROG"_s, Amount(prog)},
                                             {u"KQ03_DIFETTO_KQ08"_s, u"BU"_s},
                                             {u"KQ03_STATO"_s, k == 0 ? u"N"_s : u"A"_s},
                                             {u"KQ03_DA_METRI"_s, Amount(k * 10)}})
                                .ok);
        };
        pezza(u"26000001"_s, 1, 101, u"S"_s, 3);
        pezza(u"26000001"_s, 2, 102, u"S"_s, 0); // closed, no defects: listed once all the same
        // N in KQ02_SOSP marks a piece that is not closed. It is left out by default and appears
        // only with includiNonChiuse.
        pezza(u"26000001"_s, 3, 103, u"N"_s, 1); // open
        // Also N, yet expected by default: the progressive 9001 makes it scrap, and scrap is
        // listed without being closed. Its global number 104 says nothing of this, which is what
        // the case GeneraleScartoDalProgressivo relies on.
        pezza(u"26000001"_s, 9001, 104, u"N"_s, 0); // scrap
        pezza(u"26000002"_s, 1, 201, u"S"_s, 2);
        pezza(u"26000002"_s, 2, 202, u"N"_s, 0);
        pezza(u"26000003"_s, 1, 301, u"S"_s, 1);
        // The only piece on a packing list; the PL3 and B7 expected in the column test reach the
        // grid through this reference.
        pezza(u"25000009"_s, 1, 901, u"S"_s, 0, DbValue(Amount(int(*pl.id))));
        ASSERT_TRUE(tx.commit());
    }

    // The pieces a run selected, as "work order/progressive", in grid order.
    QStringList pezzeScelte(const ModelloGriglia &m, bool generale)
    {
        // In the grid the progressive is the column called NumPezza, and its place depends on the
        // mode: index 1 in progressive mode, 19 in global mode. Looking it up by name lets the
        // same expected list serve both modes. The work order is column 0 in both.
        const int prog = int(pieces::colonneGriglia(generale).indexOf(u"NumPezza"_s));
        QStringList out;
        // Reads only the rows the model has loaded, so the result is the whole selection only
        // while it fits in one page, as it does for the fixture's eight pieces.
        for (int r = 0; r < m.rowCount(); ++r)
            out << ModelloGriglia::testoValore(m.valore(r, 0)).trimmed() + u'/'
                       + ModelloGriglia::testoValore(m.valore(r, prog)).trimmed();
        return out;
    }
};

// Filters that differ from the defaults; the end date is fixed so that the
// cases do not depend on today.
FiltriSelezione filtri(const std::function<void(FiltriSelezione &)> &cambia = {})
{
    FiltriSelezione f;
    // Set before the case's own change is applied, so a case can still replace the end date or
    // clear it.
    f.aData = u"31/12/2030"_s;
    // A row with {} holds an empty std::function, and calling that would throw
    // std::bad_function_call. Skipping it leaves the default filters.
    if (cambia)
        cambia(f);
    return f;
}

// One selection to run and its outcome. An empty attese means two things depending on messaggio:
// without a message the selection runs and finds nothing, with one it is refused before running.
struct CasoSelezione {
    const char *nome;
    std::function<void(FiltriSelezione &)> cambia;
    // Selects both the grid's column order and the number that daPezza and aPezza refer to: the
    // global number when true, the progressive when false.
    bool generale;
    QStringList attese;   // work order/progressive, in grid order; empty = none
    QString messaggio;    // a refusal: nothing is run
};

// Adds nothing to the fixture; it is the suite name that the TEST_P bodies below share and that
// the last line of the code instantiates for the database engines.
class SelezioneTabellaTest : public SelezionePezzeTest {};

// Three of the eight pieces are missing: 26000001/3 and 26000002/2 because they are not closed,
// 26000003/1 because its work order is shipped. The order is by work order and then by progressive
// as a number, so 9001 comes after 2.
const QStringList kDefault = {u"25000009/1"_s, u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s, u"26000002/1"_s};

// The table is built on the first call, from inside a running test. By then kDefault, which
// several rows copy, has been initialised, and the refusal texts from regional are asked for at
// run time rather than during static initialisation.
const QList<CasoSelezione> &casi()
{
    // Piece ranges show how the filters combine. In progressive mode 2 to 9001 gives 26000001/2
    // and 26000001/9001: progressive 3 lies in the range but is not closed, and each progressive 1
    // is below it. In global mode 101 to 102 gives 26000001/1 and 26000001/2, because there the
    // bounds are compared with 101, 102, 103 and so on.
    static const QList<CasoSelezione> c = {
        {"Default_ChiuseEScarti_AperteEVisitate", {}, false, kDefault, {}},
        {"ModoGenerale_StessePezze", {}, true, kDefault, {}},
        {"IncludiNonChiuse", [](FiltriSelezione &f) { f.includiNonChiuse = true; }, false,
         {u"25000009/1"_s, u"26000001/1"_s, u"26000001/2"_s, u"26000001/3"_s, u"26000001/9001"_s, u"26000002/1"_s,
          u"26000002/2"_s},
         {}},
        {"StatoTutte", [](FiltriSelezione &f) { f.stato = StatoDispo::Tutte; }, false, kDefault + QStringList{u"26000003/1"_s},
         {}},
        {"StatoAperte", [](FiltriSelezione &f) { f.stato = StatoDispo::Aperte; }, false,
         {u"25000009/1"_s, u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"StatoSpedite", [](FiltriSelezione &f) { f.stato = StatoDispo::Spedite; }, false, {u"26000003/1"_s}, {}},
        {"StatoVisitate", [](FiltriSelezione &f) { f.stato = StatoDispo::Visitate; }, false, {u"26000002/1"_s}, {}},
        {"RangeDispo", [](FiltriSelezione &f) { f.daDispo = u"26000001"_s; f.aDispo = u" 26000001 "_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"RangeDispoRovesciato", [](FiltriSelezione &f) { f.daDispo = u"26000002"_s; f.aDispo = u"26000001"_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s, u"26000002/1"_s}, {}},
        {"ListaDispo_IgnoraIlRange",
         [](FiltriSelezione &f) {
             // With the list active the range bound 99999999 has no effect. The entries are
             // trimmed, the empty one is dropped and the repeated 26000002 counts once, so two
             // work orders remain, and they come out in code order, not in list order.
             f.listaDispoAttiva = true;
             f.listaDispo = {u" 26000002 "_s, u"25000009"_s, u""_s, u"26000002"_s};
             f.daDispo = u"99999999"_s;
         },
         false, {u"25000009/1"_s, u"26000002/1"_s}, {}},
        {"ListaDispoVuota",
         [](FiltriSelezione &f) {
             // An entry of blanks only leaves the list empty once trimmed. That is refused with a
             // message instead of being taken as no restriction, which would select across all
             // work orders.
             f.listaDispoAttiva = true;
             f.listaDispo = {u"  "_s};
         },
         false, {},
         u"La lista delle disposizioni è vuota: aggiungere almeno una disposizione o chiudere la selezione multipla."_s},
        {"RangePezzeProgressivo", [](FiltriSelezione &f) { f.daPezza = u"2"_s; f.aPezza = u"9001"_s; }, false,
         {u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"RangePezzeGenerale", [](FiltriSelezione &f) { f.daPezza = u"101"_s; f.aPezza = u"102"_s; }, true,
         {u"26000001/1"_s, u"26000001/2"_s}, {}},
        // The scrap test reads the progressive in the global mode too.
        {"GeneraleScartoDalProgressivo", [](FiltriSelezione &f) { f.daPezza = u"104"_s; f.aPezza = u"104"_s; }, true,
         {u"26000001/9001"_s}, {}},
        {"RangePezzeRovesciato_Niente", [](FiltriSelezione &f) { f.daPezza = u"5"_s; f.aPezza = u"1"_s; }, false, {}, {}},
        {"RangePezzeVuoto_Aperto", [](FiltriSelezione &f) { f.daPezza = u""_s; f.aPezza = u" "_s; }, false, kDefault, {}},
        {"DaPezzaNonNumerica", [](FiltriSelezione &f) { f.daPezza = u"abc"_s; }, false, {},
         regional::typedNumberRefused(u"Da Pezza Numero"_s)},
        {"APezzaNonNumerica", [](FiltriSelezione &f) { f.aPezza = u"12a"_s; }, false, {},
         regional::typedNumberRefused(u"A Pezza Numero"_s)},
        {"Date", [](FiltriSelezione &f) { f.daData = u"01/01/2026"_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"DateRovesciate", [](FiltriSelezione &f) { f.daData = u"31/12/2030"_s; f.aData = u"01/01/2026"_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"UnGiornoConOra", [](FiltriSelezione &f) { f.daData = f.aData = u"01/03/2026"_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        // A time typed after the day does not narrow it.
        {"OreDigitateNonContano", [](FiltriSelezione &f) { f.daData = u"01/03/2026 23:59"_s; f.aData = u"1/3/26 08:00"_s; },
         false, {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        {"FinoAlGiornoPrima", [](FiltriSelezione &f) { f.daData = u"01/01/2026"_s; f.aData = u"28/02/2026"_s; }, false,
         {}, {}},
        {"DalGiornoDopo", [](FiltriSelezione &f) { f.daData = u"02/03/2026"_s; }, false, {}, {}},
        // A work order without a date counts as 1 January 2000.
        {"DataMancanteComePrimoGennaio2000",
         [](FiltriSelezione &f) {
             // The undated work order sits exactly on the upper bound, so the case also shows that
             // the last day is included. The other work orders are dated 2025 or later and fall
             // outside.
             f.daData = u"01/01/1999"_s;
             f.aData = u"01/01/2000"_s;
         },
         false, {u"26000002/1"_s}, {}},
        {"DateVuote_Aperte", [](FiltriSelezione &f) { f.daData.clear(); f.aData.clear(); }, false, kDefault, {}},
        {"DaDataNonValida", [](FiltriSelezione &f) { f.daData = u"32/13/2026"_s; }, false, {},
         u"La data del campo \"Da Data\" non è valida."_s},
        {"ADataNonValida", [](FiltriSelezione &f) { f.aData = u"domani"_s; }, false, {},
         u"La data del campo \"A Data\" non è valida."_s},
        {"Cliente", [](FiltriSelezione &f) { f.cliente = u" 15 "_s; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s}, {}},
        // Typed text is bound: a quote is just a character of the code.
        {"ClienteConApice", [](FiltriSelezione &f) { f.cliente = u"O'17"_s; }, false, {u"25000009/1"_s}, {}},
        {"ClienteVuoto_Illimitato", [](FiltriSelezione &f) { f.cliente = u"  "_s; }, false, kDefault, {}},
        {"Articolo", [](FiltriSelezione &f) { f.articolo = u"ART1"_s; f.stato = StatoDispo::Tutte; }, false,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/9001"_s, u"26000003/1"_s}, {}},
        {"ArticoloDisegnoVariante",
         [](FiltriSelezione &f) {
             // Article ART2 and drawing D1 both match 26000002, and only the colour V9 does not.
             // The empty result shows that the three filters must all hold together.
             f.articolo = u"ART2"_s;
             f.disegno = u"D1"_s;
             f.variante = u"V9"_s;
         },
         false, {}, {}},
    };
    return c;
}

// Runs the whole table inside one test per engine, so the trace is what names the failing case.
// Each case starts with a fresh model, which makes the zero row count after a refusal meaningful.
// A failed ASSERT ends the loop, and the cases after it are not run.
TEST_P(SelezioneTabellaTest, FiltriPezzeAttese)
{
    for (const CasoSelezione &c : casi()) {
        SCOPED_TRACE(c.nome);
        ModelloGriglia m;
        const pieces::EsitoSelezione e = pieces::eseguiSelezione(m, filtri(c.cambia), c.generale, conn());
        if (!c.messaggio.isEmpty()) {
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(e.messaggio, c.messaggio);
            EXPECT_EQ(m.rowCount(), 0);
            continue;
        }
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(pezzeScelte(m, c.generale), c.attese);
        // The reported count can be compared with the full expected list because each case stays
        // within the first page; for larger selections it is the size of that page.
        EXPECT_EQ(e.righe, c.attese.size());
        EXPECT_EQ(m.intestazioni(), pieces::colonneGriglia(c.generale));
    }
}

// Looks at the prepared filters alone, without running them; preparaSelezione gets the engine and
// no connection. Bounds come back trimmed and in ascending order, with a flag for each pair that
// was turned, so " 26000002" to "26000001 " becomes 26000001 to 26000002.
TEST_P(SelezioneTabellaTest, RangeRovesciatiTornanoAlFormGirati)
{
    const pieces::SelezionePreparata d = pieces::preparaSelezione(
        filtri([](FiltriSelezione &f) {
            f.daDispo = u" 26000002"_s;
            f.aDispo = u"26000001 "_s;
            f.daData = u"31/12/2030"_s;
            f.aData = u"01/01/2026"_s;
        }),
        false, engine());
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(d.dispoScambiate);
    EXPECT_TRUE(d.dateScambiate);
    EXPECT_EQ(d.daDispo, u"26000001"_s);
    EXPECT_EQ(d.aDispo, u"26000002"_s);
    EXPECT_EQ(d.daData, u"01/01/2026"_s);
    EXPECT_EQ(d.aData, u"31/12/2030"_s);
    // A piece range upside down is left as typed: it selects nothing.
    const pieces::SelezionePreparata p =
        pieces::preparaSelezione(filtri([](FiltriSelezione &f) { f.daDispo = u"1"_s; f.aDispo = u"2"_s; }), false, engine());
    // The bounds 1 and 2 are already in order, as are the dates, so neither flag may be raised.
    EXPECT_FALSE(p.dispoScambiate);
    EXPECT_FALSE(p.dateScambiate);
}

// The work-order codes compare without regard to case, as the database
// compares them: a bound typed in lower case is no reason to turn the range
// round, which would then select nothing.
TEST_P(SelezioneTabellaTest, RangeDispoSenzaRiguardoAlleMaiuscole)
{
    // A letter in the code is what this test needs, since the fixture's codes are digits only and
    // have no case.
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                    .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"26P00001"_s}, {u"KQ01_STATO"_s, u"A"_s}})
                    .ok);
    ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                    .insert(conn(), {{u"KQ02_COD_NUMERO_KQ01"_s, u"26P00001"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(501)},
                                     {u"KQ02_SOSP"_s, u"S"_s}})
                    .ok);
    // This local array hides the function casi() for the rest of the body. The first row is the
    // telling one: by character value 'p' (0x70) is greater than 'P' (0x50), so a case-sensitive
    // comparison would put 26p00001 after 26P00099 and swap a range that is in order.
    const struct {
        const char *nome;
        QString da, a;
        bool scambiate;
        QStringList attese;
    } casi[] = {
        {"lower case from", u"26p00001"_s, u"26P00099"_s, false, {u"26P00001/1"_s}},
        {"lower case to", u"26P00001"_s, u"26p00099"_s, false, {u"26P00001/1"_s}},
        {"upside down in lower case", u"26p00099"_s, u"26P00001"_s, true, {u"26P00001/1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto cambia = [&](FiltriSelezione &f) {
            f.daDispo = c.da;
            f.aDispo = c.a;
        };
        // The same filter is used twice: here to see whether the bounds were turned, and below to
        // see that the database agrees and finds the piece.
        const pieces::SelezionePreparata d = pieces::preparaSelezione(filtri(cambia), false, engine());
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.dispoScambiate, c.scambiate);
        // The bound is compared without regard to case but keeps its typed spelling, so "26p00001"
        // is expected back in lower case. After a swap the lower bound is the text typed as the
        // upper one.
        EXPECT_EQ(d.daDispo, c.scambiate ? c.a : c.da);
        ModelloGriglia m;
        const pieces::EsitoSelezione e = pieces::eseguiSelezione(m, filtri(cambia), false, conn());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        EXPECT_EQ(pezzeScelte(m, false), c.attese);
    }
}

// A code stored with the one blank an importer leaves after it: the work
// order's own row in one spelling, its pieces in the other (the station
// writes the code trimmed), and an article stored with a blank too.
TEST_P(SelezioneTabellaTest, CodiciConUnoSpazioDopo)
{
    {
        // The block ends the transaction object before the selections run on the same connection.
        Transaction tx(conn());
        const RecordWriter schede(u"KQ01_SCHEDE"_s), pezze(u"KQ02_PEZZE"_s);
        // The blank is on the work order here and on the piece for 2700002, so each pair matches
        // only if the join ignores it on either side. Customer "44 " and article "ART9 " carry one
        // for the filters.
        ASSERT_TRUE(schede.insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2700001 "_s}, {u"KQ01_STATO"_s, u"A"_s},
                                       {u"KQ01_ARTICOLO"_s, u"ART9 "_s}, {u"KQ01_CLIENTE"_s, u"44 "_s}})
                        .ok);
        ASSERT_TRUE(schede.insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2700002"_s}, {u"KQ01_STATO"_s, u"A"_s}}).ok);
        ASSERT_TRUE(pezze.insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2700001"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(701)}, {u"KQ02_SOSP"_s, u"S"_s}})
                        .ok);
        ASSERT_TRUE(pezze.insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2700002 "_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(702)}, {u"KQ02_SOSP"_s, u"S"_s}})
                        .ok);
        ASSERT_TRUE(tx.commit());
    }
    // The single-code ranges are the strict cases: compared as plain text, "2700002 " is greater
    // than "2700002" and would fall beyond the upper bound. The article is typed "art9" against
    // the stored "ART9 ", so case and blank differ at once. Expected codes have no blank because
    // pezzeScelte trims what it reads.
    const struct {
        const char *nome;
        std::function<void(FiltriSelezione &)> cambia;
        QStringList attese;
    } casi[] = {
        {"range of the two", [](FiltriSelezione &f) { f.daDispo = u"2700001"_s; f.aDispo = u"2700002"_s; },
         {u"2700001/1"_s, u"2700002/1"_s}},
        {"range of one, piece stored with a blank",
         [](FiltriSelezione &f) { f.daDispo = f.aDispo = u"2700002"_s; }, {u"2700002/1"_s}},
        {"range of one, work order stored with a blank",
         [](FiltriSelezione &f) { f.daDispo = f.aDispo = u"2700001"_s; }, {u"2700001/1"_s}},
        {"list", [](FiltriSelezione &f) { f.listaDispoAttiva = true; f.listaDispo = {u"2700002"_s, u"2700001"_s}; },
         {u"2700001/1"_s, u"2700002/1"_s}},
        {"article", [](FiltriSelezione &f) { f.articolo = u"art9"_s; }, {u"2700001/1"_s}},
        {"customer", [](FiltriSelezione &f) { f.cliente = u"44"_s; }, {u"2700001/1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloGriglia m;
        const pieces::EsitoSelezione e = pieces::eseguiSelezione(m, filtri(c.cambia), false, conn());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        QStringList scelte = pezzeScelte(m, false);
        scelte.removeIf([](const QString &s) { return !s.startsWith(u"27"_s); });
        EXPECT_EQ(scelte, c.attese);
    }
}

// A work order kept under both spellings of its number is two work orders:
// a piece is chosen by its own work order's state and customer, the other
// spelling's only when its own has no row.
TEST_P(SelezioneTabellaTest, BothSpellingsEachPieceByItsOwnWorkOrder)
{
    {
        Transaction tx(conn());
        const RecordWriter schede(u"KQ01_SCHEDE"_s), pezze(u"KQ02_PEZZE"_s);
        // Piece 1 belongs to this open work order of customer 50, and piece 2 to the shipped one
        // of customer 51 stored with a blank. A join on trimmed codes alone would pair each piece
        // with both rows, and piece 1 would then also appear among the shipped ones.
        ASSERT_TRUE(schede.insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2700003"_s}, {u"KQ01_STATO"_s, u"A"_s},
                                       {u"KQ01_CLIENTE"_s, u"50"_s}})
                        .ok);
        ASSERT_TRUE(schede.insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2700003 "_s}, {u"KQ01_STATO"_s, u"S"_s},
                                       {u"KQ01_CLIENTE"_s, u"51"_s}})
                        .ok);
        ASSERT_TRUE(pezze.insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2700003"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(731)}, {u"KQ02_SOSP"_s, u"S"_s}})
                        .ok);
        ASSERT_TRUE(pezze.insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2700003 "_s}, {u"KQ02_COD_PROG"_s, Amount(2)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(732)}, {u"KQ02_SOSP"_s, u"S"_s}})
                        .ok);
        ASSERT_TRUE(tx.commit());
    }
    const struct {
        const char *nome;
        std::function<void(FiltriSelezione &)> cambia;
        QStringList attese;
    } casi[] = {
        {"open", [](FiltriSelezione &f) { f.stato = StatoDispo::Aperte; }, {u"2700003/1"_s}},
        {"shipped", [](FiltriSelezione &f) { f.stato = StatoDispo::Spedite; }, {u"2700003/2"_s}},
        {"customer of the imported one",
         [](FiltriSelezione &f) {
             // The state is widened so that the customer alone decides; under the default states
             // the shipped work order would be dropped before its customer mattered.
             f.stato = StatoDispo::Tutte;
             f.cliente = u"51"_s;
         },
         {u"2700003/2"_s}},
        {"every state", [](FiltriSelezione &f) { f.stato = StatoDispo::Tutte; }, {u"2700003/1"_s, u"2700003/2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloGriglia m;
        const pieces::EsitoSelezione e = pieces::eseguiSelezione(m, filtri(c.cambia), false, conn());
        ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
        QStringList scelte = pezzeScelte(m, false);
        // The state filters also select the fixture's pieces, for example 25000009/1 among the
        // open ones, so only the codes of this test are kept.
        scelte.removeIf([](const QString &s) { return !s.startsWith(u"27"_s); });
        // Trimmed, the two spellings read the same, and this test makes no claim on which comes
        // first; sorting takes the grid order out of the comparison.
        scelte.sort();
        EXPECT_EQ(scelte, c.attese);
    }
}

TEST_P(SelezioneTabellaTest, ColonneEValoriNellOrdineDelModo)
{
    // Both modes must show the same values under the same column names, with only the positions
    // and the number in the result line changing.
    for (const bool generale : {false, true}) {
        SCOPED_TRACE(generale ? "generale" : "progressivo");
        ModelloGriglia m;
        ASSERT_TRUE(pieces::eseguiSelezione(m, filtri([](FiltriSelezione &f) { f.listaDispoAttiva = true;
                                                                                f.listaDispo = {u"25000009"_s}; }),
                                            generale, conn())
                        .ok);
        ASSERT_EQ(m.rowCount(), 1);
        const QStringList col = pieces::colonneGriglia(generale);
        // Finds the column by name in the order expected for the mode. A value placed under the
        // wrong heading fails here even if the headings themselves are right.
        auto testo = [&](const QString &nome) { return ModelloGriglia::testoValore(m.valore(0, int(col.indexOf(nome)))).trimmed(); };
        EXPECT_EQ(testo(u"DISPO"_s), u"25000009"_s);
        // The column names run across the database names: Pezza shows the global number from
        // KQ02_NUM_PEZZA, here 901, and NumPezza shows the progressive from KQ02_COD_PROG, here 1.
        EXPECT_EQ(testo(u"Pezza"_s), u"901"_s);
        EXPECT_EQ(testo(u"NumPezza"_s), u"1"_s);
        EXPECT_EQ(testo(u"Packinglist"_s), u"PL3"_s);
        EXPECT_EQ(testo(u"DDT"_s), u"B7"_s);
        EXPECT_EQ(testo(u"MtLordi"_s), u"51"_s);
        // The result line carries the workplace's number.
        EXPECT_EQ(pieces::rigaRisultato(m, 0), generale ? u"25000009       901"_s : u"25000009       1"_s);
    }
}

// The work order has pieces with three defects, none, one and none. Four rows are expected, so
// defects may neither multiply a piece nor, when absent, remove it.
TEST_P(SelezioneTabellaTest, PezzaConPiuDifettiUnaRigaSenzaDifettiPresente)
{
    ModelloGriglia m;
    ASSERT_TRUE(pieces::eseguiSelezione(m, filtri([](FiltriSelezione &f) { f.daDispo = f.aDispo = u"26000001"_s;
                                                                            f.includiNonChiuse = true; }),
                                        false, conn())
                    .ok);
    QStringList righe;
    for (int r = 0; r < m.rowCount(); ++r)
        righe << pieces::rigaRisultato(m, r);
    EXPECT_EQ(righe, (QStringList{u"26000001       1"_s, u"26000001       2"_s, u"26000001       3"_s,
                                  u"26000001       9001"_s}));
}

// More pieces than a page: the first page comes without the count; the
// rows of later pages follow the first in the pieces' order, whether they
// come by scrolling on or by the count.
TEST_P(SelezioneTabellaTest, PiuPagineInOrdine)
{
    // Two full pages and part of a third: with 200 rows a page, 450 pieces. That leaves one page
    // to be loaded by scrolling and a remainder for the count.
    const int n = ModelloGriglia::RighePerPagina * 2 + 50;
    {
        Transaction tx(conn());
        QList<Params> righe;
        for (int i = 1; i <= n; ++i)
            righe << Params{DbValue(u"26000004"_s), DbValue(Amount(i)), DbValue(Amount(5000 + i)), DbValue(u"S"_s)};
        // Each Params above follows the column order given here: code, progressive, global number,
        // closed mark. Both are positional, so they have to change together.
        ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                        .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_SOSP"_s},
                                    righe)
                        .ok);
        ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                        .insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000004"_s}, {u"KQ01_STATO"_s, u"C"_s}})
                        .ok);
        ASSERT_TRUE(tx.commit());
    }
    ModelloGriglia m;
    const pieces::EsitoSelezione e =
        pieces::eseguiSelezione(m, filtri([](FiltriSelezione &f) { f.daDispo = f.aDispo = u"26000004"_s; }), true, conn());
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    // The first page alone is reported, and tutte stays false because rows remain. The steps below
    // depend on their order: fetchMore brings the rows to 400, then completaConteggio adds the
    // last 50, after which nothing is left to fetch.
    EXPECT_EQ(e.righe, ModelloGriglia::RighePerPagina);
    EXPECT_FALSE(e.tutte);
    ASSERT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), 2 * ModelloGriglia::RighePerPagina);
    ASSERT_TRUE(m.completaConteggio());
    ASSERT_EQ(m.rowCount(), n);
    EXPECT_FALSE(m.canFetchMore({}));
    // Checks the places where paging would lose or repeat a row: the first row, both sides of the
    // first page break (199 and 200) and the last. Row r holds progressive r + 1 and global number
    // 5001 + r, so row 449 must read 5450.
    for (const int r : {0, ModelloGriglia::RighePerPagina - 1, ModelloGriglia::RighePerPagina, n - 1})
        EXPECT_EQ(pieces::rigaRisultato(m, r), u"26000004       "_s + QString::number(5001 + r));
}

// The form's line on the pieces found: a selection within one page is
// counted at once; a larger one says it is still counting while its count
// is read in the background, then gives every piece.
TEST_P(SelezioneTabellaTest, RigaPezzeTrovateDuranteEDopoIlConteggio)
{
    // Just over one page, 230 pieces at 200 a page, so that a count is still needed after the
    // first load.
    const int n = ModelloGriglia::RighePerPagina + 30;
    {
        Transaction tx(conn());
        QList<Params> righe;
        for (int i = 1; i <= n; ++i)
            righe << Params{DbValue(u"26000004"_s), DbValue(Amount(i)), DbValue(Amount(5000 + i)), DbValue(u"S"_s)};
        ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                        .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_SOSP"_s},
                                    righe)
                        .ok);
        ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                        .insert(tx, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000004"_s}, {u"KQ01_STATO"_s, u"C"_s}})
                        .ok);
        ASSERT_TRUE(tx.commit());
    }
    ModelloGriglia m;
    ASSERT_TRUE(pieces::eseguiSelezione(m, filtri([](FiltriSelezione &f) { f.daDispo = f.aDispo = u"26000001"_s; }),
                                        false, conn())
                    .ok);
    // Three closed or scrap pieces fit in one page, so the total is already known and the text is
    // final without waiting for any event.
    m.contaInDisparte();
    EXPECT_EQ(pieces::testoPezzeTrovate(m), u"Pezze trovate: 3"_s);

    // The same model is used again; the new selection has to replace the rows and the finished
    // count of the previous one.
    ASSERT_TRUE(pieces::eseguiSelezione(m, filtri([](FiltriSelezione &f) { f.daDispo = f.aDispo = u"26000004"_s; }),
                                        false, conn())
                    .ok);
    // Three stages of the same line: rows loaded with no count started, count started, and total
    // known. The first two are read before any event is processed, so the count cannot yet have
    // been reported.
    EXPECT_EQ(pieces::testoPezzeTrovate(m), u"Pezze trovate: 200 finora"_s);
    m.contaInDisparte();
    EXPECT_EQ(pieces::testoPezzeTrovate(m), u"Pezze trovate: 200 finora (conteggio in corso...)"_s);
    QElapsedTimer t;
    t.start();
    // The end of the count is noticed through the event loop, so the test has to process events
    // while it waits. The 20-second limit keeps a count that never ends from hanging the run; the
    // text check below then fails.
    while (m.conteggioInCorso() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(pieces::testoPezzeTrovate(m), u"Pezze trovate: %1"_s.arg(n));
}

// The work-order search of the panel: the state chosen, the customer only
// when typed (an empty one searches every customer), newest code first.
// The form's own search (and a move's destination): open ones, oldest first;
// the maintenance form's, with its box ticked, every one.
TEST_P(SelezioneTabellaTest, RicercaDispoPerStatoECliente)
{
    // The request under test and the codes it must return, in order. The cliente field takes no
    // part in the query and only labels a failure.
    struct Caso {
        RichiestaRicerca r;
        QString cliente;
        QStringList attese;
    };
    // A dispatched work order whose customer an importer stored with a
    // blank after the code: the customer's all the same.
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                    .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000005"_s},
                                     {u"KQ01_STATO"_s, u"S"_s},
                                     {u"KQ01_CLIENTE"_s, u"15 "_s}})
                    .ok);
    // The panel's searches sort from the newest code down, whereas richiestaDispoAperte sorts from
    // the oldest up. 26000005 has no pieces and is still expected, because the search looks at
    // work orders alone.
    auto panello = [](StatoDispo stato, const QString &cliente) { return pieces::richiestaRicercaDispo(stato, cliente); };
    const Caso casi[] = {
        {panello(StatoDispo::Tutte, u""_s), u""_s,
         {u"26000005"_s, u"26000003"_s, u"26000002"_s, u"26000001"_s, u"25000009"_s}},
        {panello(StatoDispo::AperteEVisitate, u"  "_s), u"  "_s, {u"26000002"_s, u"26000001"_s, u"25000009"_s}},
        {panello(StatoDispo::Tutte, u" 15"_s), u" 15"_s, {u"26000005"_s, u"26000003"_s, u"26000001"_s}},
        {panello(StatoDispo::Spedite, u"15"_s), u"15"_s, {u"26000005"_s, u"26000003"_s}},
        {panello(StatoDispo::Aperte, u"O'17"_s), u"O'17"_s, {u"25000009"_s}},
        {pieces::richiestaDispoAperte(), {}, {u"25000009"_s, u"26000001"_s}},
        {pieces::richiestaDispoAperte(true), {},
         {u"25000009"_s, u"26000001"_s, u"26000002"_s, u"26000003"_s, u"26000005"_s}},
    };
    for (const Caso &c : casi) {
        const RichiestaRicerca &r = c.r;
        EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
        EXPECT_EQ(r.pCampoRitorno, u"Codice"_s);
        Query q(conn());
        // Puts the request together as one statement. Nothing here adds a FROM, so pSelect has to
        // bring its own, and the values that pWhere refers to travel separately in pParametri,
        // which is how the customer O'17 goes through unharmed.
        ASSERT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere + u" ORDER BY "_s + r.pOrder, r.pParametri))
            << q.lastError().toStdString();
        QStringList codici;
        while (q.next())
            codici << ModelloGriglia::testoValore(q.value(0));
        EXPECT_EQ(codici, c.attese) << c.cliente.toStdString();
    }
}

// Supplies the parameter values for the suite. Without it the TEST_P bodies above would be
// compiled but not run.
TZ_INSTANTIATE_DB_TEST(SelezioneTabellaTest);

} // namespace
} // namespace tz
