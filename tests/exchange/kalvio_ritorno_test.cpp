// Round trips with the customers' own files: a work-order file is imported
// as the customer sent it, an inspected piece is added to a delivery note,
// and the export hands back, at the layout's positions, the stretches of the
// customer's record it copies (Talima and Plumeri from the stored work-order
// record, Kalvio from the piece's origin record). Also what the fixture
// cases cannot show: a refused run leaves the customer's previous files as
// they were.
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_kalvio.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/coppie.h"
#include "platform/db/database.h"
#include "platform/records/caricamento.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Each round trip runs the same path: importa() stores the customer's record and returns the
// work-order number, aggiungiPezza() puts a piece of that work order on a delivery note, dati()
// selects the note, and a layout's export writes its files under the test's uscita folder.
// primaRiga() then takes the first exported line and xdConfronta() compares stretches of it with
// the bytes sent. The import has to come before the piece, which needs the returned number. The
// last test skips the import and checks four exports against a piece they refuse.
class RitornoKalvio : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        // The folder is made before its path goes into PercPre. The path ends with a slash, and
        // the tests read the exports back as uscita/ plus the file name.
        QDir().mkpath(m_folder->file(u"uscita"_s));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"uscita"_s) + u'/'));
    }

    // Imports the customer's file with the layout's profile; the work orders written.
    QStringList importa(const QString &chiave, const QByteArray &contenuto)
    {
        m_folder->write(u"ordini.txt"_s, contenuto);
        const auto righe = records::caricaFile(m_folder->file(u"ordini.txt"_s), records::ProfiloCaricamento::Testo);
        EXPECT_TRUE(righe.has_value());
        // ASSERT_ macros need a function returning void, so the failure is recorded with EXPECT_
        // and an empty list goes back. The caller's check for exactly one number then stops the
        // test before numeri[0] is read.
        if (!righe)
            return {};
        importazione::DatiModulo d;
        d.cliente = u"100"_s;
        d.norma = u"N1"_s;
        d.anno = 26;
        d.prezzo = u"1,25"_s;
        d.sezioneIva = u"1"_s;
        d.nomeCliente = u"Cliente"_s;
        d.file = m_folder->file(u"ordini.txt"_s);
        const auto formato = importazione::formatoPerNome(chiave);
        EXPECT_TRUE(formato.has_value());
        if (!formato)
            return {};
        const importazione::EsitoImportazione e = importazione::importa(*formato, d, *righe, conn());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        return e.numeri;
    }

    // One inspected piece of the work order on delivery note 5/2026.
    void aggiungiPezza(const QString &dispo, const QString &numeroCliente)
    {
        Transaction tx(conn());
        tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B) "
                "VALUES (901, '5', '2026', '2026-03-15 00:00:00')"_s);
        // The 901 ties the piece to the packing list inserted just above. Piece number 42 is the
        // one the refused run looks for in its error text.
        tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, "
                "KQ02_SCELTA, KQ02_MT_LORDI, KQ02_alttotril, KQ02_ALTEZZA_P, KQ02_BAGNO, KQ02_NUM_PACKL_KQ04) "
                "VALUES (?, 1, 42, ?, 1, 100, '150', '148', '12', 901)"_s,
                {dispo, numeroCliente});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }

    esportazione::DatiEsportazione dati() const
    {
        // Number 5 and year 2026 repeat the note that aggiungiPezza() inserts; change them
        // together, or the export selects a different note.
        esportazione::DatiEsportazione d;
        d.bolla = 5;
        d.anno = 2026;
        d.campi[2] = u"5"_s;
        d.progPlumeri = u"120000000"_s;
        d.param[3] = u"5394"_s;
        d.param[4] = u"02"_s;
        return d;
    }

    QByteArray primaRiga(const QString &nome, const QByteArray &fine)
    {
        // The terminator must be the layout's own. Looking for CR LF in a file whose lines end
        // with CR CR LF would leave one CR on the line, so Plumeri's 309 characters would count as
        // 310. Without a terminator the whole content comes back, and the length check in the test
        // shows it.
        const QByteArray tutto = m_folder->read(u"uscita/"_s + nome);
        const qsizetype i = tutto.indexOf(fine);
        return i < 0 ? tutto : tutto.left(i);
    }
};

// (position in the export, position in the customer's record, length)
struct XdTratto {
    // Both positions count from 1, and the length is in bytes.
    int esportato;
    int cliente;
    int lunghezza;
};

void xdConfronta(const QByteArray &esportato, const QByteArray &cliente, const QList<XdTratto> &tratti)
{
    for (const XdTratto &t : tratti) {
        SCOPED_TRACE(t.esportato);
        // Position 154 of the record is offset 153 for mid(). A stretch running past the end of
        // the customer's record comes back short or empty and is filled with blanks; the exported
        // side gets no such filling, so a line cut short fails.
        const QByteArray atteso = cliente.mid(t.cliente - 1, t.lunghezza).leftJustified(t.lunghezza, ' ');
        EXPECT_EQ(esportato.mid(t.esportato - 1, t.lunghezza), atteso);
    }
}

TEST_P(RitornoKalvio, TalimaHandsBackTheStretchesOfItsWorkOrderRecord)
{
    const QByteArray riga = rigaDaTesto(
        "1=TLM|12=RIF002|24=00042|34=AB1234|49=D100|57=V7|66=SATIN STRETCH|111=X|116=  70% SETA 30% VISCOSA"
        "|166=0012345|173=14 |184=COMPOSIZIONE CLIENTE|206=  DDT-881|216=15/03/2026|226=R1|230=ORD-7788");
    const QStringList numeri = importa(u"talima"_s, riga + "\r\n");
    ASSERT_EQ(numeri.size(), 1);
    aggiungiPezza(numeri[0], u"4711"_s);

    const esportazione::EsitoEsportazione e = esportazione::esportaTalima(dati(), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QByteArray pezza = primaRiga(u"wj5p.txt"_s, "\r\n");
    // Checked first, so that the stretches below lie inside the line: the last one ends at 153 +
    // 22 - 1 = 174. The terminator is not counted.
    ASSERT_EQ(pezza.size(), 198);
    // The stretches include the blanks around the fields. The 20 bytes from 206 hold two leading
    // blanks, DDT-881, one blank and the date at 216, so an export that trimmed or realigned them
    // would fail.
    xdConfronta(pezza, riga, {{1, 12, 6}, {23, 206, 20}, {43, 18, 16}, {72, 226, 4}, {83, 34, 32}, {153, 184, 22}});
}

TEST_P(RitornoKalvio, PlumeriHandsBackTheStretchesOfItsOrderRecord)
{
    const QByteArray riga = rigaDaTesto(
        "1=A|2=ORD123|8=001|11=XXXX|15=DSP0000042|25=00012345|99=150|102=BAGNO01|109=RIFER001|117=DIS001"
        "|123=COL001|129=RIF004|135=RIF005|141=148152|147=AG1|150=COTONE 60%|185=POLIESTERE 40%|220=RASO STRETCH"
        "|250=01200130|415=T3|417=TESTO1|423=20260415|431=TX2|434=0250");
    const QStringList numeri = importa(u"plumeri"_s, riga + "\r\n");
    ASSERT_EQ(numeri.size(), 1);
    aggiungiPezza(numeri[0], u"1"_s);

    esportazione::DatiEsportazione d = dati();
    // The field holds a full path, yet the file is read back from uscita: just the file name is
    // expected to count, with the folder coming from the settings.
    d.campi[4] = u"C:\\WJG.dat"_s;
    const esportazione::EsitoEsportazione e = esportazione::esportaPlumeri(d, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QByteArray pezza = primaRiga(u"WJG.dat"_s, "\r\r\n");
    ASSERT_EQ(pezza.size(), 309);
    // The 66 bytes from 33 lie between the field ending at 32 and the one starting at 99, so the
    // export must be blank there. The last two stretches are 150 and 0250.
    xdConfronta(pezza, riga, {{2, 2, 23}, {41, 33, 66}, {300, 99, 3}, {303, 434, 4}});
}

TEST_P(RitornoKalvio, KalvioHandsBackTheAnnouncedLengthAndWidthOfThePiece)
{
    const QByteArray riga = rigaDaTesto(
        "1=KV1|4=  12345|27=DDT0000881|37=15032026|45=SATIN-STR01|56=BLU  |61=B0001|66=K-ART-2201|86=K-COL-19"
        "|106=FORN000123|122=K&V Milano|154=001234567|163=150|166=+-2|169=0150000|200=COD-CONTROLLO");
    const QStringList numeri = importa(u"kalvio"_s, riga + "\r\n");
    ASSERT_EQ(numeri.size(), 1);
    Query q(conn());
    // The customer's piece number is read from the origin row that the import wrote, so that the
    // inspected piece carries exactly the stored form and not a literal retyped here.
    ASSERT_TRUE(q.exec(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ?"_s, {numeri[0]}));
    ASSERT_TRUE(q.next());
    aggiungiPezza(numeri[0], NullInTesto(q.value(0)));

    const esportazione::EsitoEsportazione e = esportazione::esportaKalvio(dati(), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QByteArray controllo = primaRiga(u"PZTR2OYF.txt"_s, "\r\r\n");
    ASSERT_EQ(controllo.size(), 201);
    // Announced length (thousandths of a metre) and width, as the customer sent them.
    xdConfronta(controllo, riga, {{34, 154, 9}, {43, 163, 3}});
}

// A refused run leaves the files of the last good run exactly as they were.
TEST_P(RitornoKalvio, ARefusedRunLeavesTheLastFilesAsTheyWere)
{
    struct Caso {
        const char *nome;
        // The four exports share this signature, which lets one loop run them all.
        esportazione::EsitoEsportazione (*esegui)(const esportazione::DatiEsportazione &, const QString &);
        QStringList file;
    };
    const Caso casi[] = {
        {"kalvio", &esportazione::esportaKalvio, {u"PZTR2OYF.txt"_s, u"PZTR3OZF.txt"_s, u"PZTR4O0F.txt"_s, u"PZTR5P2F.txt"_s}},
        {"plumeri", &esportazione::esportaPlumeri, {u"WJG.dat"_s}},
        {"orbeno", &esportazione::esportaOrbeno, {u"Pezzeinbolla.txt"_s, u"DifettiPezze.txt"_s}},
        {"talima", &esportazione::esportaTalima, {u"wj5p.txt"_s, u"wj5d.txt"_s, u"wj5n.txt"_s}},
    };
    {
        Transaction tx(conn());
        // One work order inserted by hand serves all four layouts. The block closes this
        // transaction before aggiungiPezza() opens its own.
        tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_IMPORTATO) VALUES ('2600099', 'RECORD')"_s);
        ASSERT_TRUE(tx.commit());
    }
    aggiungiPezza(u"2600099"_s, u"1"_s);
    {
        // A negative net weight: no layout writes a sign.
        Transaction tx(conn());
        // No WHERE is needed, as the table holds just the piece added above.
        tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = -2, KQ02_PESO_LORDO = -2"_s);
        ASSERT_TRUE(tx.commit());
    }
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Known text stands in for the last good run; it is written again for each layout, so that
        // any rewriting, emptying or removal shows up in the comparison below.
        for (const QString &f : c.file)
            m_folder->write(u"uscita/"_s + f, "ultima esportazione\r\n");
        const esportazione::EsitoEsportazione e = c.esegui(dati(), conn());
        EXPECT_FALSE(e.ok);
        // The message must name the piece, which ties the refusal to the row and not to a missing
        // note or setting.
        EXPECT_TRUE(e.errore.contains(u"Pezza n.42"_s)) << e.errore.toStdString();
        for (const QString &f : c.file)
            EXPECT_EQ(m_folder->read(u"uscita/"_s + f), QByteArray("ultima esportazione\r\n")) << f.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(RitornoKalvio);

} // namespace
} // namespace tz::test
