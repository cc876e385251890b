#include "pieces/strumenticertificazioni.h"
#include "strumenti_fixture.h"

#include "platform/report/backends.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/shell.h"
#include "support/rigaguasta.h"

#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiCertificazioniTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(u"24000001"_s, {{u"KQ01_CertifTraccia"_s, u"GOTS"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 5)},
                               {u"KQ01_CODDES"_s, u"Tessitura; Rossi"_s}, {u"KQ01_BOLLAN"_s, u"B12"_s},
                               {u"KQ01_ARTICOLO"_s, u"RASO"_s}, {u"KQ01_COMPOSIZ"_s, u"CO 100%"_s},
                               {u"KQ01_ALTEZZA"_s, u"150"_s}, {u"KQ01_DISPOCLI"_s, u"C-9"_s},
                               {u"KQ01_MT_CARICO"_s, Amount(1000)}});
        const int64_t pl1 = lista(u"12"_s, QDate(2024, 3, 10)), pl2 = lista(u"9"_s, QDate(2024, 3, 8)),
                      pl3 = lista(u"0"_s, {});
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(300)}, {u"KQ02_NUM_PACKL_KQ04"_s, pl1},
                                      {u"KQ02_FATNUM"_s, Amount(7)}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_MT_LORDI"_s, Amount(200)}, {u"KQ02_NUM_PACKL_KQ04"_s, pl2}});
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_NUM_PACKL_KQ04"_s, pl3},
                                      {u"KQ02_FATNUM"_s, Amount(0)}});
        pezza(u"24000001"_s, 4, 104, {{u"KQ02_MT_LORDI"_s, Amount(50)}, {u"KQ02_NUM_PACKL_KQ04"_s, pl1},
                                      {u"KQ02_FATNUM"_s, Amount(7)}});
        scheda(u"24000002"_s, {{u"KQ01_CertifTraccia"_s, u"Nulla"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 6)}});
        scheda(u"24000003"_s, {{u"KQ01_CertifTraccia"_s, u""_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 6)}});
        scheda(u"24000004"_s, {{u"KQ01_CertifTraccia"_s, u"GOTS"_s}});
        scheda(u"24000005"_s, {{u"KQ01_CertifTraccia"_s, u"FSC"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 1)},
                               {u"KQ01_MT_CARICO"_s, Amount(80)}});
        pezza(u"24000005"_s, 1, 105, {{u"KQ02_MT_LORDI"_s, Amount(40)}, {u"KQ02_NUM_PACKL_KQ04"_s, lista(u"0"_s, {})}});
    }
    int64_t lista(const QString &bolla, QDate data)
    {
        RecordValues v{{u"KQ04_N_BOLLA"_s, bolla}};
        if (data.isValid())
            v.append({u"KQ04_DATA_B"_s, DbValue(data)});
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
    static SelezioneCertificazioni marzo(bool soloCert = true, bool dettaglio = true)
    {
        return {u"01/03/2024"_s, u"31/03/2024"_s, soloCert, dettaglio};
    }
    // The work orders selected, with their width in metres when asked.
    QStringList dispo(const SelezioneCertificazioni &s, bool conAltezza = false)
    {
        QString errore;
        const std::optional<SqlSelezione> q = sqlCertificazioni(Database::dialect(conn()), s, &errore);
        EXPECT_TRUE(q) << errore.toStdString();
        QStringList d;
        Query r(conn());
        EXPECT_TRUE(r.exec(q->sql, q->params)) << r.lastError().toStdString();
        while (r.next())
            d << NullInTesto(r.value(u"NostraDispo"_s))
                     + (conAltezza ? u":"_s + regional::numberText(NullInValuta(r.value(u"AltMt"_s))) : QString());
        return d;
    }
};

TEST_P(StrumentiCertificazioniTest, SelectionFollowsDatesAndTheNullaSwitch)
{
    EXPECT_EQ(selezioneCertificazioniPredefinita(QDate(2024, 3, 15)).daData, u"01/03/2024"_s);
    EXPECT_EQ(selezioneCertificazioniPredefinita(QDate(2024, 3, 15)).aData, u"15/03/2024"_s);
    EXPECT_EQ(dispo(marzo()), (QStringList{u"24000005"_s, u"24000001"_s}));
    EXPECT_EQ(dispo(marzo(false)), (QStringList{u"24000005"_s, u"24000001"_s, u"24000002"_s}));
    EXPECT_EQ(dispo({u"05/03/2024"_s, u"05/03/2024"_s, true, true}, true), QStringList{u"24000001:1,5"_s});
    EXPECT_EQ(dispo({u"01/01/2000"_s, u"01/01/2000"_s, true, true}), QStringList{u"24000004"_s});
    // A certification of blanks is none, and "Nulla" typed with blanks is
    // still "Nulla", as the work-order save reads them.
    scheda(u"24000006"_s, {{u"KQ01_CertifTraccia"_s, u"   "_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 7)}});
    scheda(u"24000007"_s, {{u"KQ01_CertifTraccia"_s, u"Nulla "_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 7)}});
    scheda(u"24000008"_s, {{u"KQ01_CertifTraccia"_s, u" nulla"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 7)}});
    EXPECT_EQ(dispo(marzo()), (QStringList{u"24000005"_s, u"24000001"_s}));
    EXPECT_EQ(dispo(marzo(false)),
              (QStringList{u"24000008"_s, u"24000005"_s, u"24000001"_s, u"24000002"_s, u"24000007"_s}));
    const struct {
        QString da, a, errore;
    } rifiuti[] = {
        {u"marzo"_s, u"31/03/2024"_s, u"La data iniziale non è una data valida"_s},
        {u"01/03/2024"_s, u""_s, u"La data finale non è una data valida"_s},
        {u"31/03/2024"_s, u"01/03/2024"_s, u"La data iniziale è successiva alla data finale"_s},
    };
    for (const auto &r : rifiuti) {
        QString errore;
        EXPECT_FALSE(sqlCertificazioni(Database::dialect(conn()), {r.da, r.a, true, true}, &errore));
        EXPECT_EQ(errore, r.errore);
    }
}

TEST_P(StrumentiCertificazioniTest, ExportByteForByteWithAndWithoutDetail)
{
    const QString file = m_folder->file(u"cert.csv"_s);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaCertificazioni(conn(), marzo(), file));
    EXPECT_EQ(prompt.shown.last().title, u"APRE DOCUMENTO"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Si desidera aprire il documento salvato ? \r("_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("DATA;CERTIFICAZIONE;CLIENTE;DDT INGRESSO;ARTICOLO;COMPOSIZIONE ARTICOLO;ALTEZZA TESSUTO "
                         "(metri);DISPOSIZIONE INTERNA/CLIENTE;NS. DISPOSIZIONE;METRI  LINEARI INGRESSO;METRI "
                         "SCARICATI;DIFFERENZA MT IN/OUT;DDT USCITA;DATA DDT SPEDIZIONE;FATTURA USCITA;\r\n"
                         "01/03/2024 ;FSC ; ; ; ; ;0,00 ; ;24000005 ;80,00 ;0,00 ;80,00 ;'' ; ; ;\r\n"
                         "05/03/2024 ;GOTS ;Tessitura  Rossi ;B12 ;RASO ;CO 100% ;1,50 ;C-9 ;24000001 ;1000,00 "
                         ";550,00 ;450,00 ;'9,12' ;08/03/2024,10/03/2024 ;0,7 ;\r\n"));
    f.close();

    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaCertificazioni(conn(), {u"01/01/2000"_s, u"01/01/2000"_s, true, false}, file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith(
        "\r\n01/01/1900 ;GOTS ; ; ; ; ;0,00 ; ;24000004 ; ;0,00 ; ; ; ; ;\r\n"));
}

TEST_P(StrumentiCertificazioniTest, NothingToExportWritesNoFile)
{
    const QString file = m_folder->file(u"vuoto.csv"_s);
    EXPECT_FALSE(esportaCertificazioni(conn(), {u"01/01/2023"_s, u"31/01/2023"_s, true, true}, file));
    EXPECT_EQ(prompt.lastMessage(), u"Nessun dato da esportare."_s);
    EXPECT_EQ(prompt.shown.last().title, u"Esporta in Excel"_s);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_P(StrumentiCertificazioniTest, ReportRunsOnceIntoTheRecordingBackend)
{
    rpt::RecordingSink sink;
    const rpt::RunResult r = reports::runActCertificazioni(sink, conn(), marzo());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(doc.caption, u"Riconciliazione dei volumi"_s);
    EXPECT_EQ(rpt::texts(doc, u"lblTitolo"_s), QStringList{u"Riconciliazione dei volumi."_s});
    EXPECT_EQ(rpt::texts(doc, u"lblModulo"_s), QStringList{u"Mod. P040 Rev.00 del 10.04.2025"_s});
    EXPECT_EQ(rpt::texts(doc, u"Field1"_s), (QStringList{u"FSC"_s, u"GOTS"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field2"_s), (QStringList{u"01/03/24"_s, u"05/03/24"_s}));
    EXPECT_EQ(rpt::texts(doc, u"lblmetriscaricati"_s), (QStringList{u"Mt.Scaric."_s, u"Mt.Scaric."_s}));
    EXPECT_EQ(rpt::texts(doc, u"DispoNumero"_s), (QStringList{u"24000005"_s, u"24000001"_s}));
    EXPECT_EQ(rpt::texts(doc, u"metriscaricati"_s), (QStringList{u"0,00"_s, u"550,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"differenzaMetri"_s), (QStringList{u"80,00"_s, u"450,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"metriCaricati"_s), (QStringList{u"80,00"_s, u"1.000,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"NumDDTOUT"_s), QStringList{u"9,12"_s});
    // The dates of the same delivery notes, each once, in date order.
    EXPECT_EQ(rpt::texts(doc, u"DtDDTOUT"_s), QStringList{u"08/03/2024,10/03/2024"_s});
    EXPECT_EQ(rpt::texts(doc, u"NumFatt"_s), QStringList{u"0,7"_s});
    EXPECT_EQ(rpt::texts(doc, u"Field7"_s), (QStringList{u"0,00"_s, u"1,50"_s}));

    rpt::RecordingSink nessuno;
    EXPECT_FALSE(reports::runActCertificazioni(nessuno, conn(), {u"x"_s, u"y"_s, true, true}).ok);
    EXPECT_TRUE(nessuno.calls.empty());
}

// A width the work-order form takes with a decimal point ("162.8", where
// it refuses "162,8") is 162,8 cm: 1,63 m on the print and in the file,
// never 16,28. One that is no number has no width in metres: left empty,
// as the grid leaves it, never 0,00 as if it had been read so.
TEST_P(StrumentiCertificazioniTest, AWidthWithADecimalPointIsItsCentimetres)
{
    scheda(u"24000009"_s, {{u"KQ01_CertifTraccia"_s, u"BCI"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 4)},
                           {u"KQ01_ALTEZZA"_s, u"162.8"_s}});
    const struct {
        const char *nome;
        DbValue altezza;
        QString metri;
    } casi[] = {
        {"a decimal point", u"162.8"_s, u"1,63"_s},
        {"no number", u"150/155"_s, u""_s},
        {"empty: missing counts as 0", u""_s, u"0,00"_s},
        {"Null: missing counts as 0", DbValue(), u"0,00"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query u(conn());
        ASSERT_TRUE(u.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ALTEZZA = ? WHERE KQ01_COD_NUMERO_KQ02 = '24000009'"_s,
                           {c.altezza}));
        rpt::RecordingSink sink;
        ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
        // An empty width draws nothing.
        const QStringList attese =
            (c.metri.isEmpty() ? QStringList() : QStringList{c.metri}) + QStringList{u"0,00"_s, u"1,50"_s};
        EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"Field7"_s), attese);
        const QString file = m_folder->file(u"larghezza.csv"_s);
        prompt.answer(Answer::No);
        ASSERT_TRUE(esportaCertificazioni(conn(), marzo(), file));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("04/03/2024 ;BCI ; ; ; ; ;" + c.metri.toLatin1() + " ; ;24000009 ;"));
    }
}

// An importer may leave a blank after a work order's code, on the work
// order and its pieces alike: the print and the file still show what left
// on which delivery note.
TEST_P(StrumentiCertificazioniTest, AWorkOrderStoredWithABlankShowsItsDeliveries)
{
    scheda(u"2400008 "_s, {{u"KQ01_CertifTraccia"_s, u"BCI"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 4)},
                           {u"KQ01_MT_CARICO"_s, Amount(100)}});
    pezza(u"2400008 "_s, 1, 301, {{u"KQ02_MT_LORDI"_s, Amount(60)}, {u"KQ02_FATNUM"_s, Amount(8)},
                                  {u"KQ02_NUM_PACKL_KQ04"_s, lista(u"21"_s, QDate(2024, 3, 12))}});
    rpt::RecordingSink sink;
    ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
    const rpt::Document &doc = *sink.last(u"preview"_s);
    const qsizetype i = rpt::texts(doc, u"Field1"_s).indexOf(u"BCI"_s);
    ASSERT_GE(i, 0);
    EXPECT_EQ(rpt::texts(doc, u"metriscaricati"_s).value(i), u"60,00"_s);
    EXPECT_EQ(rpt::texts(doc, u"differenzaMetri"_s).value(i), u"40,00"_s);
    EXPECT_EQ(rpt::texts(doc, u"NumDDTOUT"_s).value(0), u"21"_s);
    EXPECT_EQ(rpt::texts(doc, u"DtDDTOUT"_s).value(0), u"12/03/2024"_s);
    EXPECT_EQ(rpt::texts(doc, u"NumFatt"_s).value(0), u"8"_s);

    const QString file = m_folder->file(u"spazio.csv"_s);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaCertificazioni(conn(), marzo(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(";100,00 ;60,00 ;40,00 ;'21' ;12/03/2024 ;8 ;"));
}

// A code kept under both spellings ("2400009" and "2400009 ") is two work
// orders, each with its own pieces: the print and the file show on each
// line what left of its own spelling's pieces, never of its twin's too.
TEST_P(StrumentiCertificazioniTest, AWorkOrderKeptUnderBothSpellingsShowsItsOwnDeliveries)
{
    const struct {
        const char *dispo, *certificazione, *bolla;
        int giorno, metri, fattura;
    } gemelle[] = {{"2400009", "BCI", "21", 12, 60, 8}, {"2400009 ", "BCJ", "22", 13, 30, 9}};
    int numero = 301;
    for (const auto &g : gemelle) {
        const QString dispo = QString::fromLatin1(g.dispo);
        scheda(dispo, {{u"KQ01_CertifTraccia"_s, QString::fromLatin1(g.certificazione)},
                       {u"KQ01_DATA"_s, QDate(2024, 3, 4)},
                       {u"KQ01_MT_CARICO"_s, Amount(100)}});
        pezza(dispo, 1, numero++,
              {{u"KQ02_MT_LORDI"_s, Amount(g.metri)},
               {u"KQ02_FATNUM"_s, Amount(g.fattura)},
               {u"KQ02_NUM_PACKL_KQ04"_s, lista(QString::fromLatin1(g.bolla), QDate(2024, 3, g.giorno))}});
    }
    rpt::RecordingSink sink;
    ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
    const rpt::Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(doc, u"Field1"_s), (QStringList{u"BCI"_s, u"BCJ"_s, u"FSC"_s, u"GOTS"_s}));
    EXPECT_EQ(rpt::texts(doc, u"metriscaricati"_s), (QStringList{u"60,00"_s, u"30,00"_s, u"0,00"_s, u"550,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"differenzaMetri"_s), (QStringList{u"40,00"_s, u"70,00"_s, u"80,00"_s, u"450,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"NumDDTOUT"_s), (QStringList{u"21"_s, u"22"_s, u"9,12"_s}));
    EXPECT_EQ(rpt::texts(doc, u"DtDDTOUT"_s),
              (QStringList{u"12/03/2024"_s, u"13/03/2024"_s, u"08/03/2024,10/03/2024"_s}));
    EXPECT_EQ(rpt::texts(doc, u"NumFatt"_s), (QStringList{u"8"_s, u"9"_s, u"0,7"_s}));

    const QString file = m_folder->file(u"gemelle.csv"_s);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaCertificazioni(conn(), marzo(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    EXPECT_TRUE(testo.contains(";2400009 ;100,00 ;60,00 ;40,00 ;'21' ;12/03/2024 ;8 ;")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(";2400009 ;100,00 ;30,00 ;70,00 ;'22' ;13/03/2024 ;9 ;")) << testo.toStdString();
}

// A list may keep its note's number with zeros before it ("012" is note
// 12): the note is named once, as the number it is, on the print and in
// the file; never "012" beside "12" as if two notes had left.
TEST_P(StrumentiCertificazioniTest, ANoteKeptWithZerosIsNamedOnce)
{
    pezza(u"24000001"_s, 5, 106, {{u"KQ02_MT_LORDI"_s, Amount(10)},
                                  {u"KQ02_NUM_PACKL_KQ04"_s, lista(u"012"_s, QDate(2024, 3, 10))}});
    rpt::RecordingSink sink;
    ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
    EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"NumDDTOUT"_s), QStringList{u"9,12"_s});
    const QString file = m_folder->file(u"zeri.csv"_s);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaCertificazioni(conn(), marzo(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray letto = f.readAll();
    EXPECT_TRUE(letto.contains(";24000001 ;1000,00 ;560,00 ;440,00 ;'9,12' ;08/03/2024,10/03/2024 ;0,7 ;"))
        << letto.toStdString();
}

// The print heads each certification as written once above all its work
// orders: the column sorts without letter case, the heading breaks with it.
TEST_P(StrumentiCertificazioniTest, EachCertificationTextHeadedOnce)
{
    scheda(u"24000006"_s, {{u"KQ01_CertifTraccia"_s, u"GOTS"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 2)}});
    scheda(u"24000007"_s, {{u"KQ01_CertifTraccia"_s, u"gots"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 3)}});
    // As an importer may store it, with a blank after it: the same text.
    scheda(u"24000008"_s, {{u"KQ01_CertifTraccia"_s, u"GOTS "_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 4)}});
    rpt::RecordingSink sink;
    const rpt::RunResult r = reports::runActCertificazioni(sink, conn(), marzo());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(doc, u"Field1"_s), (QStringList{u"FSC"_s, u"GOTS"_s, u"gots"_s}));
    EXPECT_EQ(rpt::texts(doc, u"DispoNumero"_s),
              (QStringList{u"24000005"_s, u"24000006"_s, u"24000008"_s, u"24000001"_s, u"24000007"_s}));
}

// Delivered metres that cannot be read stop the export and the print with
// a message: a line with 0,00 delivered would pass for fabric never shipped.
TEST_P(StrumentiCertificazioniTest, DeliveredMetresThatCannotBeReadStopTheExportAndThePrint)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO ASSENTE"_s));
    const QString file = m_folder->file(u"cert.csv"_s);
    EXPECT_FALSE(esportaCertificazioni(conn(), marzo(), file));
    EXPECT_TRUE(prompt.lastMessage().contains(u"Impossibile leggere i metri consegnati della disposizione 24000005."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(file));

    rpt::RecordingSink sink;
    const rpt::RunResult r = reports::runActCertificazioni(sink, conn(), marzo());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, u"Impossibile leggere i metri consegnati della disposizione 24000005."_s);
    EXPECT_TRUE(sink.calls.empty());
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE ASSENTE RENAME TO KQ04_PACKINGLIST"_s));
}

// The notes, dates and invoices of a work order read part way (SQLite
// meets a piece it cannot compute only at its step, where the walk ends as
// after the last piece) stop the print and the export: never a line naming
// only the notes of the pieces read before it.
TEST_P(StrumentiCertificazioniTest, DeliveriesReadPartWayStopTheExportAndThePrint)
{
    const test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_FATNUM"_s,
                                  u"KQ02_COD_NUMERO_KQ01 = '24000001' AND KQ02_COD_PROG = 2"_s);
    const struct {
        const char *nome;
        bool stampa;
    } casi[] = {{"export", false}, {"print", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.stampa) {
            rpt::RecordingSink sink;
            const rpt::RunResult r = reports::runActCertificazioni(sink, conn(), marzo());
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(u"24000001"_s)) << r.error.toStdString();
            EXPECT_TRUE(sink.calls.empty());
        } else {
            const QString file = m_folder->file(u"cert.csv"_s);
            EXPECT_FALSE(esportaCertificazioni(conn(), marzo(), file));
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// The difference of a line is that of its two printed figures: metres
// with more than two decimals (lengths taken in yards) do not leave the
// three columns apart by a cent.
TEST_P(StrumentiCertificazioniTest, DifferenceOfThePrintedFigures)
{
    const struct {
        QString dispo;
        DbValue caricati; // Null: never written
        Amount consegnati;
        QString caricatiTesto, consegnatiTesto, differenza;
    } casi[] = {
        {u"24000006"_s, Amount::fromRaw(10000040), Amount::fromRaw(5000060), u"1.000,00"_s, u"500,01"_s,
         u"499,99"_s},
        {u"24000007"_s, Amount::fromRaw(1000060), Amount::fromRaw(40), u"100,01"_s, u"0,00"_s, u"100,01"_s},
        // None received: neither 0,00 received nor -40,00 left over, in the file as on the print.
        {u"24000008"_s, DbValue(), Amount(40), u""_s, u"40,00"_s, u""_s},
    };
    int numero = 200;
    for (const auto &c : casi) {
        scheda(c.dispo, {{u"KQ01_CertifTraccia"_s, u"OCS"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 20)},
                         {u"KQ01_MT_CARICO"_s, c.caricati}});
        pezza(c.dispo, 1, ++numero, {{u"KQ02_MT_LORDI"_s, c.consegnati},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, lista(u"15"_s, QDate(2024, 3, 21))}});
    }
    rpt::RecordingSink sink;
    ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
    const rpt::Document &doc = *sink.last(u"preview"_s);
    const QStringList dispo = rpt::texts(doc, u"DispoNumero"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        const qsizetype i = dispo.indexOf(c.dispo);
        ASSERT_GE(i, 0);
        EXPECT_EQ(rpt::texts(doc, u"metriCaricati"_s).value(i), c.caricatiTesto);
        EXPECT_EQ(rpt::texts(doc, u"metriscaricati"_s).value(i), c.consegnatiTesto);
        EXPECT_EQ(rpt::texts(doc, u"differenzaMetri"_s).value(i), c.differenza);
    }
    // The file's line agrees with the print: its three figures to the cent.
    QString errore;
    const std::optional<QStringList> righe = righeCertificazioni(conn(), marzo(), &errore);
    ASSERT_TRUE(righe) << errore.toStdString();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        const auto riga = std::find_if(righe->cbegin(), righe->cend(),
                                       [&](const QString &r) { return r.split(u";"_s).value(8) == c.dispo + u' '; });
        ASSERT_NE(riga, righe->cend());
        const QStringList campi = riga->split(u";"_s);
        EXPECT_EQ(campi.value(9), QString(c.caricatiTesto).remove(u'.') + u' ');
        EXPECT_EQ(campi.value(10), c.consegnatiTesto + u' ');
        EXPECT_EQ(campi.value(11), c.differenza + u' ');
    }
}

// A work order whose received metres were never written prints none
// received and so no difference from what left: received less delivered
// printed -40,00, as if less than nothing had come in.
TEST_P(StrumentiCertificazioniTest, NoReceivedMetresPrintNoDifference)
{
    scheda(u"24000009"_s, {{u"KQ01_CertifTraccia"_s, u"OCS"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 20)}});
    pezza(u"24000009"_s, 1, 301, {{u"KQ02_MT_LORDI"_s, Amount(40)},
                                  {u"KQ02_NUM_PACKL_KQ04"_s, lista(u"16"_s, QDate(2024, 3, 21))}});
    rpt::RecordingSink sink;
    ASSERT_TRUE(reports::runActCertificazioni(sink, conn(), marzo()).ok);
    const rpt::Document &doc = *sink.last(u"preview"_s);
    // Only the lines with received metres print one and a difference.
    EXPECT_EQ(rpt::texts(doc, u"metriCaricati"_s), (QStringList{u"80,00"_s, u"1.000,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"differenzaMetri"_s), (QStringList{u"80,00"_s, u"450,00"_s}));
    EXPECT_EQ(rpt::texts(doc, u"metriscaricati"_s), (QStringList{u"0,00"_s, u"550,00"_s, u"40,00"_s}));
}

TZ_INSTANTIATE_DB_TEST(StrumentiCertificazioniTest);

} // namespace
} // namespace tz
