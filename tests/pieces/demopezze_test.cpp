// The office piece form's demo data: each case the form is tried on is
// there, the exchange pair imports whole, the label keys map to a PDF
// printer, a second run adds nothing and a failed run leaves nothing.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/frmgestionestampe.h"
#include "pieces/demopezze.h"
#include "pieces/piecesarea.h"
#include "pieces/scambiopezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using pieces::dispoDemoPezze;

void demoPezzeRegistra()
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerShippingArea();
    registerPiecesArea();
}

class DemoPezzeTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&demoPezzeRegistra);
        // The demo's own norm, which the profiled ones copy.
        const RecordResult r = RecordWriter(u"KQ11_NORME"_s)
                                   .insert(conn(), {{u"KQ11_Codice_KQ12"_s, u"STD"_s},
                                                    {u"KQ11_Descrizione"_s, u"Norma standard"_s},
                                                    {u"KQ11_carte1"_s, u"1"_s},
                                                    {u"KQ11_st1"_s, u"1"_s}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    QString demoPezzeValore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        if (!q.exec(sql, p) || !q.next())
            return u"<none>"_s;
        return NullInTesto(q.value(0)).trimmed();
    }
    int demoPezzeConta(const QString &da, const Params &p = {})
    {
        return demoPezzeValore(u"SELECT COUNT(*) FROM "_s + da, p).toInt();
    }
    // Every row the run writes, as counts per table.
    QString demoPezzeIstantanea()
    {
        QStringList out;
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ04_PACKINGLIST", "KQ11_NORME",
                              "KQ16_BROGLIACCIO", "KQ21_PEZZEORIGINE"})
            out << QString::fromLatin1(t) + u'=' + QString::number(demoPezzeConta(QString::fromLatin1(t)));
        return out.join(u' ');
    }
    QString demoPezzeCoppia(const QString &coda) const
    {
        return m_folder->file(u"export/"_s + dispoDemoPezze(76) + coda);
    }
};

TEST_P(DemoPezzeTest, EachCaseOfTheFormIsThere)
{
    QString errore;
    ASSERT_TRUE(pieces::preparaPezzeDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();

    // Per work order: closed, open and scrap pieces, those with defects, state and norm.
    struct Caso {
        int dispo;
        int chiuse, aperte, scarti, conDifetti;
        const char *stato, *norma;
    };
    const Caso casi[] = {
        {71, 5, 1, 1, 6, "A", "STD"}, {72, 3, 0, 1, 4, "C", "STD"}, {73, 2, 0, 0, 2, "A", "VRD"},
        {74, 4, 0, 0, 2, "A", "KEV"}, {75, 2, 0, 0, 2, "S", "STD"}, {76, 0, 0, 0, 0, "A", "STD"},
    };
    for (const Caso &c : casi) {
        const QString d = dispoDemoPezze(c.dispo);
        SCOPED_TRACE(d.toStdString());
        const QString pezze = u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND "_s;
        EXPECT_EQ(demoPezzeConta(pezze + u"KQ02_SOSP = 'S' AND KQ02_COD_PROG < 9000"_s, {d}), c.chiuse);
        EXPECT_EQ(demoPezzeConta(pezze + u"COALESCE(KQ02_SOSP, '') <> 'S' AND KQ02_COD_PROG < 9000"_s, {d}), c.aperte);
        EXPECT_EQ(demoPezzeConta(pezze + u"KQ02_COD_PROG >= 9000"_s, {d}), c.scarti);
        EXPECT_EQ(demoPezzeConta(pezze + u"EXISTS (SELECT 1 FROM KQ03_DIFETTI WHERE KQ03_CODUNI = KQ02_NUM_PEZZA "
                                          u"AND KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                                          u"AND KQ03_COD_PROG = KQ02_COD_PROG)"_s,
                                 {d}),
                  c.conDifetti);
        EXPECT_EQ(demoPezzeValore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {d}),
                  QString::fromLatin1(c.stato));
        EXPECT_EQ(demoPezzeValore(u"SELECT KQ01_NORMA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {d}),
                  QString::fromLatin1(c.norma));
    }
    // Whichever side a workstation opens on ([Varie] Retro), a piece of two
    // defects or more lists some: every such piece has them on both sides.
    const QString difetti = u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = KQ02_NUM_PEZZA AND "_s;
    const QString piuDifetti = u"KQ02_PEZZE WHERE ("_s + difetti + u"1 = 1) >= 2"_s;
    const int conPiu = demoPezzeConta(piuDifetti);
    EXPECT_GT(conPiu, 0);
    EXPECT_EQ(demoPezzeConta(piuDifetti + u" AND ("_s + difetti + u"KQ03_RETRO = 'R') > 0 AND ("_s + difetti
                             + u"COALESCE(KQ03_RETRO, '') <> 'R') > 0"_s),
              conPiu);
    EXPECT_EQ(demoPezzeValore(u"SELECT KQ11_PSP FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = 'VRD'"_s), u"VRD"_s);
    EXPECT_EQ(demoPezzeValore(u"SELECT KQ11_PSP FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = 'KEV'"_s), u"K&V"_s);
    EXPECT_EQ(demoPezzeValore(u"SELECT KQ11_carte1 FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = 'KEV'"_s), u"1"_s);

    // VRD: two of four serials taken, by its pieces; K&V: as many free
    // serials as pieces, none linked.
    const QString seriali = u"KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ?"_s;
    EXPECT_EQ(demoPezzeConta(seriali, {dispoDemoPezze(73)}), 4);
    EXPECT_EQ(demoPezzeConta(seriali + u" AND KQ21_ZERIRAD = '0' AND KQ21_NUMPEZCLI_KQ02 IN "
                                       u"(SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?)"_s,
                             {dispoDemoPezze(73), dispoDemoPezze(73)}),
              2);
    EXPECT_EQ(demoPezzeConta(seriali + u" AND COALESCE(KQ21_ZERIRAD, '') = ''"_s, {dispoDemoPezze(74)}), 4);
    EXPECT_EQ(demoPezzeConta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND COALESCE(KQ02_NUMPEZCLI, '') = ''"_s,
                             {dispoDemoPezze(74)}),
              4);
    // The supplier's piece and the declared length where the serial search cuts them.
    const QString origine = demoPezzeValore(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s,
                                            {u"KV74-002"_s});
    EXPECT_EQ(origine.mid(105, 10), u"FKV74-002 "_s);
    EXPECT_EQ(origine.mid(153, 9), u"000050250"_s);

    // The invoiced piece lies on a list with a delivery note of its own
    // year; its fellow is not invoiced.
    const QString spedite = u"KQ02_PEZZE JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                            u"JOIN KQ16_BROGLIACCIO ON KQ16_NUMERO = KQ04_N_BOLLA AND KQ16_ANNO = KQ04_ANNO_B "
                            u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND "_s;
    EXPECT_EQ(demoPezzeConta(spedite + u"KQ02_FATNUM = %1 AND KQ02_FATDAT IS NOT NULL"_s.arg(pieces::kDemoFatturaAnnoScorso), {dispoDemoPezze(75)}), 1);
    EXPECT_EQ(demoPezzeConta(spedite + u"COALESCE(KQ02_FATNUM, 0) = 0"_s, {dispoDemoPezze(75)}), 1);

    // The label keys of the slots and of the PDF copy, on either system's PDF printer.
    const MappaStampanti mappa = LeggiMappaStampanti(m_folder->file(u"QzPrinters.ini"_s));
    for (const QString &stampante : {u"PDF"_s, u"Microsoft Print to PDF"_s})
        for (const QString &chiave : {u"Stamp001"_s, u"Stamp002"_s, u"Stamp099"_s})
            EXPECT_EQ(stampanteAbbinata(mappa.righe, chiave, {stampante}), stampante) << chiave.toStdString();

    // Made once.
    const QString prima = demoPezzeIstantanea();
    ASSERT_TRUE(pieces::preparaPezzeDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(demoPezzeIstantanea(), prima);
}

TEST_P(DemoPezzeTest, TheExchangePairImportsWhole)
{
    QString errore;
    ASSERT_TRUE(pieces::preparaPezzeDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(QFile::exists(demoPezzeCoppia(u"p.txt"_s)));
    ASSERT_TRUE(QFile::exists(demoPezzeCoppia(u"d.txt"_s)));
    const scambiopezze::Esito e = scambiopezze::importa(conn(), dispoDemoPezze(76), demoPezzeCoppia(u"d.txt"_s), false);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.pezze, 3);
    EXPECT_EQ(e.difetti, 4);
    EXPECT_EQ(demoPezzeConta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_MACCHINA = 'SITO2'"_s,
                             {dispoDemoPezze(76)}),
              3);
}

// A step that fails (here the norm the profiled ones copy is missing)
// leaves no row and no file; the printer map, made first, stays.
TEST_P(DemoPezzeTest, AFailedRunLeavesNothing)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ11_NORME"_s));
    const QString prima = demoPezzeIstantanea();
    QString errore;
    EXPECT_FALSE(pieces::preparaPezzeDemo(m_folder->path(), conn(), &errore));
    EXPECT_TRUE(errore.contains(u"KQ11_NORME"_s)) << errore.toStdString();
    EXPECT_EQ(demoPezzeIstantanea(), prima);
    EXPECT_FALSE(QFile::exists(demoPezzeCoppia(u"p.txt"_s)));
    EXPECT_TRUE(QFile::exists(m_folder->file(u"QzPrinters.ini"_s)));
}

TZ_INSTANTIATE_DB_TEST(DemoPezzeTest);

} // namespace
} // namespace tz
