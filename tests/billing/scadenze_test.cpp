// Customer due dates with their payment notes, on both engines: which due
// dates each state lists, the total, and the save of a note (a failed save
// is said and loses nothing).
#include "billing/billingarea.h"
#include "billing/frmscadenze.h"
#include "billing/scadenze.h"

#include "core/demo.h"
#include "core/formregistry.h"
#include "core/parametri.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class ScadenzeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Rossi Tessuti"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 7}});
        scrivi(u"CG62_CONDPAGDES"_s, {{u"CG62_CODPAG"_s, u"RB60"_s}, {u"CG62_DESCPAG"_s, u"Ri.Ba. 60 gg"_s}});
        // 1 paid, 2 with a note that only mentions PAGATO, 3 without note,
        // 4 without document date, 5 of a supplier, 6 of another company.
        scadenza(1, 1, 100, 0, QDate(2024, 2, 1), 100);
        scadenza(1, 2, 100, 0, QDate(2024, 2, 2), 20);
        scadenza(1, 3, 100, 0, QDate(2024, 2, 3), 3);
        scadenza(1, 4, 100, 0, QDate(), 4000);
        scadenza(1, 5, 100, 1, QDate(2024, 2, 5), 50000);
        scadenza(2, 6, 100, 0, QDate(2024, 2, 6), 60000);
        nota({1, 1, 1, 1, 1}, u"PAGATO il 01/03/2024"_s);
        nota({1, 2, 1, 1, 1}, u"sollecito: non PAGATO"_s);
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void scadenza(int ditta, int numreg, int cliente, int tipo, QDate doc, int importo)
    {
        RecordValues v = {{u"EF01_DITTA_CG18"_s, ditta},        {u"EF01_NUMREG_CO99"_s, numreg},
                          {u"EF01_RIGACONT_CG42"_s, 1},         {u"EF01_PROGEC_EC01"_s, 1},
                          {u"EF01_PROGEFF"_s, 1},               {u"EF01_CLIFOR_CG44"_s, cliente},
                          {u"EF01_TIPOCF_CG44"_s, tipo},        {u"EF01_CODPAG_CG62"_s, u"RB60"_s},
                          {u"EF01_NUMDOC"_s, 10 + numreg},      {u"EF01_SCADE_S"_s, QDate(2024, 4, 30 - numreg)},
                          {u"EF01_IMPEFF_S"_s, importo},        {u"EF01_NUMRATA"_s, 1}};
        if (doc.isValid())
            v.append({u"EF01_DATADOC"_s, doc});
        scrivi(u"EF01_SCADENZE"_s, v);
    }
    void nota(const ChiaveScadenza &k, const QString &testo)
    {
        scrivi(u"EF04_SCADNOTE"_s, {{u"EF04_DITTA_CG18"_s, k[0]}, {u"EF04_NUMREG_CO99"_s, k[1]},
                                    {u"EF04_RIGACONT_EF01"_s, k[2]}, {u"EF04_PROGEC_EF01"_s, k[3]},
                                    {u"EF04_PROGEFF_EF01"_s, k[4]}, {u"EF04_NOTEAMMIN"_s, testo}});
    }
    QList<int> numeri(const FiltroScadenze &f)
    {
        const QueryScadenze qs = queryScadenze(f);
        Query q(conn());
        EXPECT_TRUE(q.exec(qs.sql, qs.params)) << q.lastError().toStdString();
        QList<int> out;
        while (q.next())
            out.append(int(q.value(u"EF01_NUMREG_CO99"_s).integer()));
        return out;
    }
    long long righeNote()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM EF04_SCADNOTE"_s));
        EXPECT_TRUE(q.next());
        return q.value(0).integer();
    }
    FiltroScadenze base() const
    {
        FiltroScadenze f;
        f.ditta = 1;
        f.daData = QDate(2000, 1, 1);
        f.aData = QDate(2024, 12, 31);
        f.ordine = OrdineScadenze::Scadenza;
        return f;
    }
};

TEST_P(ScadenzeTest, EachStateListsItsDueDatesAndTotal)
{
    const struct {
        StatoScadenze stato;
        QDate daData;
        QList<int> righe;
        double totale;
    } casi[] = {
        {StatoScadenze::Aperte, QDate(2000, 1, 1), {4, 3, 2}, 4023},
        {StatoScadenze::Chiuse, QDate(2000, 1, 1), {1}, 100},
        {StatoScadenze::Tutte, QDate(2000, 1, 1), {4, 3, 2, 1}, 4123},
        // A missing document date counts as 1 January 2000.
        {StatoScadenze::Tutte, QDate(2000, 1, 2), {3, 2, 1}, 123},
        {StatoScadenze::Tutte, QDate(2025, 1, 1), {}, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.stato));
        FiltroScadenze f = base();
        f.stato = c.stato;
        f.daData = c.daData;
        EXPECT_EQ(numeri(f), c.righe);
        EXPECT_EQ(totaleScadenze(conn(), f), std::optional<double>(c.totale));
    }
    EXPECT_EQ(formatoTotaleScadenze(4023), u"4.023,00"_s);
    EXPECT_EQ(formatoTotaleScadenze(0), u"0,00"_s);
}

TEST_P(ScadenzeTest, CustomerBoundsAreTheLeadingNumbers)
{
    const struct {
        QString da, a;
        int righe;
    } casi[] = {{u"100abc"_s, u"100"_s, 3}, {u"abc"_s, u"99"_s, 0}, {u"101"_s, u"9999999"_s, 0}};
    for (const auto &c : casi) {
        FiltroScadenze f = base();
        f.daCliente = c.da;
        f.aCliente = c.a;
        EXPECT_EQ(numeri(f).size(), c.righe) << c.da.toStdString();
    }
}

TEST_P(ScadenzeTest, SavingANote)
{
    const ChiaveScadenza nuova{1, 3, 1, 1, 1};
    const struct {
        QString nota;
        bool ok;
        std::optional<QString> letta;
    } casi[] = {
        {u"  PAGATO a mano  "_s, true, u"PAGATO a mano"_s},
        {u"   "_s, true, u""_s},
        {QString(256, u'x'), false, u""_s},
        {QString(255, u'x'), true, QString(255, u'x')},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota.left(20).toStdString());
        const EsitoNota e = salvaNotaScadenza(conn(), nuova, c.nota);
        EXPECT_EQ(e.ok, c.ok) << e.errore.toStdString();
        EXPECT_EQ(e.errore.isEmpty(), c.ok);
        EXPECT_EQ(leggiNotaScadenza(conn(), nuova), c.letta);
        // One row per due date, however many saves.
        EXPECT_EQ(righeNote(), 3);
    }
    EXPECT_EQ(notaPagato(QDate(2024, 3, 5)), u"PAGATO il 05/03/2024"_s);
}

TEST_P(ScadenzeTest, TheDialogSaysAFailedSaveAndStaysOpen)
{
    const struct {
        QString nota;
        bool guasto;
        bool chiuso;
        QString letta;
    } casi[] = {
        {u"PAGATO il 02/03/2024"_s, false, true, u"PAGATO il 02/03/2024"_s},
        {QString(300, u'y'), false, false, u"PAGATO il 01/03/2024"_s},
        {u"bonifico arrivato"_s, true, false, u"PAGATO il 01/03/2024"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota.left(20).toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE EF04_SCADNOTE SET EF04_NOTEAMMIN = 'PAGATO il 01/03/2024'"
                                       " WHERE EF04_NUMREG_CO99 = 1"_s));
        ScriptedPromptService prompts;
        frmScadenze form;
        form.optStato[0]->setChecked(true);
        form.txtCampo[4]->setText(u"01/01/2000"_s);
        form.txtCampo[5]->setText(u"31/12/2024"_s);
        form.Elabora();
        int riga = -1;
        for (int i = 0; i < form.righe(); ++i)
            if (form.chiaveRiga(i) && (*form.chiaveRiga(i))[1] == 1)
                riga = i;
        ASSERT_GE(riga, 0);
        bool chiuso = false;
        form.prima = [&](frmScadenzeModi &d) {
            EXPECT_EQ(d.txtCampo0->text(), u"PAGATO il 01/03/2024"_s);
            d.txtCampo0->setText(c.nota);
            if (c.guasto)
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE RENAME TO EF04_SCADNOTE_VIA"_s));
            d.cmdOk->click();
            if (c.guasto)
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE_VIA RENAME TO EF04_SCADNOTE"_s));
            chiuso = d.result() == QDialog::Accepted;
            // The typed text is still there to try again.
            EXPECT_EQ(d.txtCampo0->text(), c.nota);
        };
        form.DataGrid1_DblClick(riga);
        EXPECT_EQ(chiuso, c.chiuso);
        EXPECT_EQ(prompts.shown.size(), c.chiuso ? 0 : 1);
        EXPECT_EQ(leggiNotaScadenza(conn(), {1, 1, 1, 1, 1}), std::optional<QString>(c.letta));
    }
}

TEST_P(ScadenzeTest, FormsAreRegisteredAndOpenOnOpenDueDates)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmScadenze"_s));
    auto *form = qobject_cast<frmScadenze *>(w.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"Scadenze Pagamenti Clienti  "_s);
    EXPECT_EQ(form->righe(), 3);
    EXPECT_EQ(form->txtTotale->text(), u"4.023,00"_s);
    std::unique_ptr<QWidget> d(FormRegistry::instance().create(u"frmScadenzeModi"_s, u"1,2,1,1,1"_s));
    auto *dialogo = qobject_cast<frmScadenzeModi *>(d.get());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->txtCampo0->text(), u"sollecito: non PAGATO"_s);
    dialogo->cmdPagato->click();
    EXPECT_TRUE(dialogo->txtCampo0->text().startsWith(u"PAGATO il "_s));
    dialogo->cmdEsci->click();
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, 2, 1, 1, 1}), std::optional<QString>(u"sollecito: non PAGATO"_s));
}

TZ_INSTANTIATE_DB_TEST(ScadenzeTest);

TEST(DemoScadenze, TheDemoHasOpenDueDatesAndAPaidOne)
{
    registerBillingArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    const struct {
        StatoScadenze stato;
        int righe;
        double totale;
    } casi[] = {{StatoScadenze::Aperte, 2, 3170.5}, {StatoScadenze::Chiuse, 1, 1250}};
    for (const auto &c : casi) {
        FiltroScadenze f;
        f.ditta = 1;
        f.stato = c.stato;
        const QueryScadenze qs = queryScadenze(f);
        Query q(conn);
        ASSERT_TRUE(q.exec(qs.sql, qs.params)) << q.lastError().toStdString();
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_FALSE(NullInTesto(q.value(u"CG16_RAGSOANAG"_s)).isEmpty());
        }
        EXPECT_EQ(n, c.righe);
        EXPECT_EQ(totaleScadenze(conn, f), std::optional<double>(c.totale));
    }
}

} // namespace
} // namespace tz::test
