// The issued-invoice detail on both engines: its query (code spellings,
// principal, grouping) and its print through each layout, with the
// laboratory tests, the price list's first test and the launcher job.
#include "stampefatttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::reports::billing;
using namespace stampefatttest;

class StampeDetfaTest : public stampefatttest::StampeFattTest {};

// The rows of one issued invoice: number, year and VAT section, with the
// delivery note counted only when dated by the invoice.
TEST_P(StampeDetfaTest, QueryDettaglioFattura)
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
TEST_P(StampeDetfaTest, QueryDettaglioFatturaCodiceConUnBianco)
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
TEST_P(StampeDetfaTest, QueryDettaglioFatturaCommittenteVuoto)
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
TEST_P(StampeDetfaTest, StampaDETFAPerBolla)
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
TEST_P(StampeDetfaTest, StampaDETFAUnaBollaComunqueLaTengaLaLista)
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
TEST_P(StampeDetfaTest, StampaDETFAUnTotalePerGruppoComeScritto)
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

// The per-note customer variant from the query: each work order's tests
// once, the first test left out for a customer whose price list includes it.
TEST_P(StampeDetfaTest, StampaDETFAVarianteClienteProve)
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
TEST_P(StampeDetfaTest, StampaDETFADueGrafieProvePropie)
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
TEST_P(StampeDetfaTest, StampaDETFAListinoIlleggibile)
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

TEST_P(StampeDetfaTest, StampaDETFAQueryErrata)
{
    rpt::RecordingSink sink;
    const rpt::RunResult r = StampaDETFA({u"SELECT * FROM NO_SUCH_TABLE"_s, {}}, OpzioniDETFA{}, sink, conn());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(u"Errore nella lettura delle pezze della fattura"_s)) << r.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
}

// The print forms reach the detail print through the registry's job, the
// options as its arguments.
TEST_P(StampeDetfaTest, LavoroStampaDETFA)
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
TEST_P(StampeDetfaTest, LavoroStampaDETFAImpostazioniIlleggibili)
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
TEST_P(StampeDetfaTest, LavoroStampaDETFAPrimaProvaDelModuloFatture)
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

TZ_INSTANTIATE_DB_TEST(StampeDetfaTest);

} // namespace
} // namespace tz::test
