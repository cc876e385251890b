// The demo's invoicing rows, written on both engines: the month to invoice
// selected as the invoicing form selects it by default (two invoices, their
// groups of article and price), the accounting package's customers with
// their VAT and payment data, the journal numbering in step, the price
// lists, and the issued invoices behind the due dates.
#include "billing/billingarea.h"
#include "billing/scadenze.h"

#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class DemoFatturazioneTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        QString errore;
        ASSERT_TRUE(scriviDatiDemo(conn(), &errore)) << errore.toStdString();
        const QDate primo(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        m_chiusura = primo.addDays(-1);
    }

    QStringList righe(const QString &sql, const Params &params = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, params)) << q.lastError().toStdString() << " " << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i) {
                const DbValue v = q.value(i);
                r << (v.isText() || v.isNull() ? NullInTesto(v) : NullInValuta(v).toFixed(2));
            }
            out << r.join(u'|');
        }
        return out;
    }

    QDate m_chiusura; // the closing date the invoicing form proposes
};

// The form's default selection (work orders inspected by the closing date,
// pieces worked from 2009 to it, not invoiced, VAT section 1), grouped as
// the preview groups them: invoice-to customer, then article and price.
TEST_P(DemoFatturazioneTest, TheMonthToInvoiceMakesTwoInvoicesWithTheirGroups)
{
    const QString sql =
        u"SELECT KQ01_CLI_1, KQ01_ARTICOLO, KQ01_PREZZO, SUM(KQ02_MT_LORDI)"
        " FROM (KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02)"
        " LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
        " WHERE COALESCE(KQ01_DATA, ?) BETWEEN ? AND ? AND KQ01_STATO IN ('S', 'C')"
        " AND COALESCE(KQ01_D_VISITATA, ?) <= ? AND COALESCE(KQ02_DATA_LAV, ?) BETWEEN ? AND ?"
        " AND COALESCE(KQ02_FATNUM, 0) = 0 AND KQ01_SezioneIva = 1 %1"
        " GROUP BY KQ01_CLI_1, KQ01_ARTICOLO, KQ01_PREZZO ORDER BY KQ01_CLI_1, KQ01_ARTICOLO"_s;
    const Params p = {QDate(2000, 1, 1), QDate(2000, 1, 1), m_chiusura, QDate(2100, 1, 1), m_chiusura,
                      QDate(2000, 1, 1), QDate(2009, 1, 1), m_chiusura.addDays(1)};
    EXPECT_EQ(righe(sql.arg(QString()), p),
              (QStringList{u"1001|RASO 120|0.35|483.50"_s, u"1001|TWILL 80|0.40|206.50"_s,
                           u"1002|SATIN 90|0.42|558.50"_s}));
    // Only delivered pieces (customer 1002's rule): 1001's stock stays out.
    EXPECT_EQ(righe(sql.arg(u"AND COALESCE(KQ04_N_BOLLA, '0') <> '0' AND COALESCE(KQ04_DATA_B, ?) <= ?"_s),
                    p + Params{QDate(2100, 1, 1), m_chiusura}),
              (QStringList{u"1001|RASO 120|0.35|483.50"_s, u"1002|SATIN 90|0.42|558.50"_s}));
    // Each delivered work order has its note of last month, numbered apart.
    EXPECT_EQ(righe(u"SELECT COUNT(*), COUNT(DISTINCT KQ16_NUMERO) FROM KQ16_BROGLIACCIO"
                    " WHERE KQ16_DATA >= ? AND KQ16_DATA <= ?"_s,
                    {QDate(m_chiusura.year(), m_chiusura.month(), 1), m_chiusura}),
              QStringList{u"4.00|4.00"_s});
    // Tests and processings to invoice with them.
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), QStringList{u"2.00"_s});
    EXPECT_EQ(righe(u"SELECT KQ05_COD_APROVA FROM KQ05_PROVE WHERE COALESCE(KQ05_FATTURATA, '') = ''"
                    " ORDER BY KQ05_COD_APROVA"_s),
              (QStringList{u"CAMPIONATURA"_s, u"RAMMENDO"_s}));
}

// What the registration reads of each invoicing customer is there, and the
// journal counter stands at the last journal, whose invoice date does not
// lie after the proposed issue date.
TEST_P(DemoFatturazioneTest, TheAccountingPackageKnowsBothCustomers)
{
    EXPECT_EQ(righe(u"SELECT CLIA0000.Sottoc, CodIva, aliquotaiva, CG44_CODPAG_CG62, CG62_DESCPAG, TPAG0000.codice,"
                    " CommentiDoc, UfficioIPA, RagSocCognome, MG19_SCPERPIEDE, KQ12_FATCON"
                    " FROM CLIA0000 JOIN TIVA0000 ON TIVA0000.Codice = CodIva"
                    " JOIN CLIB0000 ON CLIB0000.Entita = CLIA0000.Entita AND CLIB0000.Mastro = CLIA0000.Mastro"
                    " AND CLIB0000.Conto = CLIA0000.Conto AND CLIB0000.Sottoc = CLIA0000.Sottoc"
                    " JOIN CIPA0000 ON CIPA0000.Sottoc = CLIA0000.Sottoc AND FlDefault = 'x'"
                    " JOIN ANAA0000 ON ANAA0000.CodAnagrafico = CLIA0000.CodAnagrafico"
                    " JOIN CG44_CLIFOR ON CG44_CLIFOR = CLIA0000.Sottoc AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = 1"
                    " JOIN CG62_CONDPAGDES ON CG62_CODPAG = CG44_CODPAG_CG62"
                    " JOIN TPAG0000 ON TPAG0000.codice = CG44_CODPAG_CG62"
                    " JOIN MG19_CLIFORVA ON MG19_CLIFOR_CG44 = CLIA0000.Sottoc"
                    " JOIN KQ12_CliNorm ON KQ12_CodCli_KQ01 = CLIA0000.Sottoc"
                    " WHERE CLIA0000.Entita = 1 AND CLIA0000.Mastro = 155 AND CLIA0000.Conto = 2"
                    " ORDER BY CLIA0000.Sottoc"_s)
                  .size(),
              2);
    EXPECT_EQ(righe(u"SELECT LastNumber, (SELECT MAX(NumBrogliaccio) FROM BROT0000 WHERE Entita = 1)"
                    " FROM TLTM0000 WHERE EntityKey = 'BRO 1   '"_s),
              QStringList{u"1.00|1.00"_s});
    EXPECT_EQ(righe(u"SELECT NumFattura FROM BROT0000 WHERE Entita = 1 AND Sezione = 1 AND TipoFattura = 'F'"
                    " AND DataFattura <= ?"_s,
                    {m_chiusura}),
              QStringList{u"103.00"_s});
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM BROR0000 WHERE Entita = 1 AND NumBrogliaccio = 1"_s),
              QStringList{u"3.00"_s});
    // The test and packaging codes of the invoicing form, priced for both.
    EXPECT_EQ(righe(u"SELECT KQ14_CODICE, COUNT(*) FROM KQ14_LAVORAZIONI WHERE KQ14_CODLAV IN ('IMBALLAGGIO',"
                    " 'TUBI GROSSI', 'STAB.LAV', 'STAB.STIRO', 'HOFFTEST', 'SPRAY TEST', 'SFREG', 'SOLIDIT',"
                    " 'STAB.SEC', 'PRIMAINCLUSA') AND KQ14_PREZZO >= 0 GROUP BY KQ14_CODICE ORDER BY KQ14_CODICE"_s),
              (QStringList{u"0001001|10.00"_s, u"0001002|9.00"_s}));
}

// The due dates' documents: their rows in the package, and the pieces
// invoiced with them, as the note dialog lists them.
TEST_P(DemoFatturazioneTest, TheDueDatesDocumentsHaveRowsAndPieces)
{
    const QStringList documenti =
        righe(u"SELECT EF01_NUMDOC, EF01_DATADOC FROM EF01_SCADENZE ORDER BY EF01_NUMDOC"_s);
    ASSERT_EQ(documenti.size(), 3);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT EF01_NUMDOC, EF01_DATADOC FROM EF01_SCADENZE ORDER BY EF01_NUMDOC"_s));
    while (q.next()) {
        const QString numero = QString::number(NullInIntero(q.value(0)));
        const QString data = NullInData(q.value(1)).date().toString(u"dd/MM/yyyy"_s);
        SCOPED_TRACE(numero.toStdString());
        for (const RichiestaRicerca &r : {richiestaRigheDocumento(1, numero, data), richiestaPezzeFatturate(1, numero, data)}) {
            const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
            EXPECT_EQ(righe(qc.sql, qc.params).size(), 2) << r.pCaption.toStdString();
        }
    }
}

TZ_INSTANTIATE_DB_TEST(DemoFatturazioneTest);

// The demo folder invoices to the "Open" package with the ledger and VAT
// section of its stand-in rows.
TEST(DemoFatturazione, TheDemoFolderInvoicesToTheOpenPackage)
{
    registerBillingArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    EXPECT_EQ(globals().TipoGestionale, u"Open"_s);
    const struct {
        const char *chiave, *valore;
    } chiavi[] = {{"SezioneIva", "1"}, {"Causale", "001"}, {"Mastro", "155"}, {"Sottoconto", "02"},
                  {"Iva", "022"}, {"TipoFattura", "F"}};
    for (const auto &c : chiavi)
        EXPECT_EQ(LeggiIni(pathZeriradIni(), u"Fatturazione"_s, QString::fromLatin1(c.chiave)),
                  QString::fromLatin1(c.valore));
    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
