// The transfer file gives the customer back its own record of each piece:
// a piece imported from the customer's transfer file, inspected and
// exported again carries the customer's stretches at the positions the
// layout issues them, byte for byte.
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_tipo1.h"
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

class TrasferimentoRitorno : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
    }
};

// Customer stretch (first position in the origin record, width) and the
// position the piece record issues it again at.
struct XbTratto {
    int origine;
    int larghezza;
    int esportato;
};

TEST_P(TrasferimentoRitorno, TheCustomersStretchesComeBackAtTheirPositions)
{
    // The customer's record of one piece, as its transfer file brings it.
    const QByteArray origine = rigaDaCoppie({{2, "0012345"},   {9, "02"},      {11, "0000456"}, {18, "00789"},
                                             {23, "A"},        {24, "SUP001"}, {30, "0000012"}, {37, "00003"},
                                             {42, "0010050"},  {49, "DESCRIZIONE1"},             {61, "AB1   "},
                                             {67, "B"},        {68, "CC"},     {70, "DIS0001"}, {77, "COL01"},
                                             {88, "XY123"},    {93, "R"},      {96, "0000099"}, {103, "042"},
                                             {106, "REF001"}});
    const QString file = m_folder->file(u"ordini.txt"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(origine + "\r\n");
    }
    const auto righe = records::caricaFile(file, records::ProfiloCaricamento::Testo);
    ASSERT_TRUE(righe.has_value());
    const auto formato = importazione::formatoPerNome(u"ftp"_s);
    ASSERT_TRUE(formato.has_value());
    importazione::DatiModulo d;
    d.cliente = u"100"_s;
    d.norma = u"N1"_s;
    d.anno = 26;
    d.lingue[0] = u"0"_s;
    d.lingue[1] = u"1"_s;
    d.lingue[2] = u"2"_s;
    d.prezzo = u"1,25"_s;
    d.sezioneIva = u"1"_s;
    d.nomeCliente = u"Tessitura Rossi"_s;
    d.aggiungiArticoli = true;
    d.file = file;
    const importazione::EsitoImportazione imp = importazione::importa(*formato, d, *righe, conn());
    ASSERT_TRUE(imp.ok) << imp.errore.toStdString();

    // The imported origin piece gets inspected and shipped.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE"_s, {}));
    ASSERT_TRUE(q.next());
    const QString dispo = NullInTesto(q.value(0));
    const QString numeroCliente = NullInTesto(q.value(1));
    for (const QString &sql :
         {u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '5', '2026')"_s,
          u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, "
          "KQ02_MT_LORDI, KQ02_NUM_PACKL_KQ04) VALUES (?, 1, 77, ?, 98.5, 1)"_s}) {
        Transaction tx(conn());
        tx.exec(sql, sql.contains(u'?') ? Params{dispo, numeroCliente} : Params{});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }

    const QString uscita = m_folder->file(u"export"_s);
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
    esportazione::DatiEsportazione dati;
    dati.bolla = 5;
    dati.anno = 2026;
    dati.campi[5] = u"C:\\DDT-FTP.txt"_s;
    dati.param[2] = u"997"_s;
    dati.tipoPezzaFtp = 1;
    const esportazione::EsitoEsportazione e = esportazione::esportaTrasferimento(dati, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    // The customer's record was found: no blocking line for the piece.
    for (const QString &a : e.anomalie)
        EXPECT_FALSE(a.contains(u"senza riferimenti"_s)) << a.toStdString();

    QFile letto(uscita + u"/DDT-FTP.txt"_s);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray p = letto.readAll().split('\r').value(0);
    ASSERT_EQ(p.size(), 172) << p.toStdString();
    const XbTratto tratti[] = {{2, 9, 2},    {11, 12, 18}, {23, 1, 30},  {24, 6, 31},  {30, 19, 37}, {61, 21, 63},
                               {96, 16, 92}, {49, 12, 152}, {88, 6, 164}};
    for (const XbTratto &t : tratti)
        EXPECT_EQ(p.mid(t.esportato - 1, t.larghezza), origine.mid(t.origine - 1, t.larghezza))
            << "origin " << t.origine << " at " << t.esportato;
    // The mill's own values in between: export number, gross metres.
    EXPECT_EQ(p.mid(10, 7), QByteArray("0000077"));
    EXPECT_EQ(p.mid(55, 7), QByteArray("0009850"));
    letto.close();

    // Exported again once the note has lost its piece: the file holds the
    // second run alone, nothing of the first left behind it.
    {
        Transaction tx(conn());
        tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s, {});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
    const esportazione::EsitoEsportazione ancora = esportazione::esportaTrasferimento(dati, conn());
    ASSERT_TRUE(ancora.ok) << ancora.errore.toStdString();
    EXPECT_TRUE(ancora.anomalie.isEmpty()) << ancora.anomalie.join(u'\n').toStdString();
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), QByteArray());
    EXPECT_EQ(QDir(uscita).entryList(QDir::Files), QStringList{u"DDT-FTP.txt"_s});
}

TZ_INSTANTIATE_DB_TEST(TrasferimentoRitorno);

} // namespace
} // namespace tz::test
