// Customer due dates with their payment notes, on both engines: which due
// dates each state lists, the total, and the save of a note (a failed save
// is said and loses nothing).
#include "billing/billingarea.h"
#include "billing/frmscadenze.h"
#include "billing/scadenze.h"

#include "core/demo.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/parametri.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/actscade.h"
#include "support/chiusura.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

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
        const QueryScadenze qs = queryScadenze(Database::dialect(conn()), f);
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
        QDate daData, aData;
        QList<int> righe;
        int totale;
    } casi[] = {
        {StatoScadenze::Aperte, QDate(2000, 1, 1), QDate(2024, 12, 31), {4, 3, 2}, 4023},
        {StatoScadenze::Chiuse, QDate(2000, 1, 1), QDate(2024, 12, 31), {1}, 100},
        {StatoScadenze::Tutte, QDate(2000, 1, 1), QDate(2024, 12, 31), {4, 3, 2, 1}, 4123},
        // A missing document date counts as 1 January 2000.
        {StatoScadenze::Tutte, QDate(2000, 1, 2), QDate(2024, 12, 31), {3, 2, 1}, 123},
        {StatoScadenze::Tutte, QDate(2025, 1, 1), QDate(2025, 12, 31), {}, 0},
        // The last day counts whole: document 3 was written at 10:00.
        {StatoScadenze::Tutte, QDate(2024, 2, 2), QDate(2024, 2, 3), {3, 2}, 23},
    };
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE EF01_SCADENZE SET EF01_DATADOC = ? WHERE EF01_NUMREG_CO99 = 3"_s,
                       {QDateTime(QDate(2024, 2, 3), QTime(10, 0))}))
        << q.lastError().toStdString();
    // Another company of the package has a customer of the same code: its
    // row neither doubles the due dates nor lends them its name.
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 9}, {u"CG16_RAGSOANAG"_s, u"Altra Ditta"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 2},
                              {u"CG44_CODICE_CG16"_s, 9}});
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.stato));
        FiltroScadenze f = base();
        f.stato = c.stato;
        f.daData = c.daData;
        f.aData = c.aData;
        EXPECT_EQ(numeri(f), c.righe);
        EXPECT_EQ(totaleScadenze(conn(), f), std::optional<Amount>(Amount(c.totale)));
        const QueryScadenze qs = queryScadenze(Database::dialect(conn()), f);
        Query nomi(conn());
        ASSERT_TRUE(nomi.exec(qs.sql, qs.params)) << nomi.lastError().toStdString();
        while (nomi.next())
            EXPECT_EQ(NullInTesto(nomi.value(u"CG16_RAGSOANAG"_s)), u"Rossi Tessuti"_s);
    }
    EXPECT_EQ(formatoTotaleScadenze(Amount(4023)), u"4.023,00"_s);
    EXPECT_EQ(formatoTotaleScadenze(Amount()), u"0,00"_s);
}

// Due dates listed none of which holds an amount have no total: the box
// stays empty, as the printed list's totals do, not 0,00 as if summed; with
// no due date listed the total is 0,00.
TEST_P(ScadenzeTest, ATotalNoDueDateHoldsIsEmpty)
{
    const struct {
        const char *caso;
        const char *sql;
        QString totale;
    } casi[] = {
        {"no amount stored", "UPDATE EF01_SCADENZE SET EF01_IMPEFF_S = NULL", QString()},
        {"no due date", "DELETE FROM EF01_SCADENZE", u"0,00"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().toStdString();
        ScriptedPromptService prompts;
        frmScadenze form;
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(form.txtTotale->text(), c.totale);
    }
}

// A due date without document number or without due day stands first in
// the order by that column, on both engines.
TEST_P(ScadenzeTest, WithoutNumberOrDueDayFirstInThatOrder)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE EF01_SCADENZE SET EF01_NUMDOC = NULL, EF01_SCADE_S = NULL WHERE EF01_NUMREG_CO99 = 3"_s))
        << q.lastError().toStdString();
    const struct {
        OrdineScadenze ordine;
        QList<int> righe;
    } casi[] = {
        {OrdineScadenze::Scadenza, {3, 4, 2, 1}},
        {OrdineScadenze::NumDocumento, {3, 1, 2, 4}},
        {OrdineScadenze::Cliente, {3, 4, 2, 1}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.ordine));
        FiltroScadenze f = base();
        f.stato = StatoScadenze::Tutte;
        f.ordine = c.ordine;
        EXPECT_EQ(numeri(f), c.righe);
    }
}

// A note beginning with the paid mark closes the due date whatever the
// letter case it was typed in, on both engines; the word elsewhere does not.
TEST_P(ScadenzeTest, ThePaidMarkInAnyCase)
{
    const struct {
        QString nota;
        bool chiusa;
    } casi[] = {
        {u"PAGATO il 02/03/2024"_s, true},
        {u"Pagato in contanti"_s, true},
        {u"pagato"_s, true},
        {u"non pagato"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota.toStdString());
        ASSERT_TRUE(salvaNotaScadenza(conn(), {1, 3, 1, 1, 1}, c.nota,
                                      leggiNotaScadenza(conn(), {1, 3, 1, 1, 1}).value_or(QString()))
                        .ok);
        FiltroScadenze f = base();
        f.stato = StatoScadenze::Chiuse;
        EXPECT_EQ(numeri(f).contains(3), c.chiusa);
        f.stato = StatoScadenze::Aperte;
        EXPECT_EQ(numeri(f).contains(3), !c.chiusa);
    }
}

TEST_P(ScadenzeTest, CustomerBoundsAreTheLeadingNumbers)
{
    const struct {
        QString da, a;
        int righe;
    } casi[] = {{u"100abc"_s, u"100"_s, 3}, {u"abc"_s, u"99"_s, 0}, {u"101"_s, u"9999999"_s, 1},
                {u"300"_s, u"300"_s, 1},
                // A bound of more digits than a number holds is still the
                // largest one, not 0.
                {u"0"_s, u"99999999999999999999"_s, 4}, {u"-99999999999999999999"_s, u"99"_s, 0}};
    // A customer the package does not know in the due date's company (it
    // has one only in another company) is listed without a name.
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 300}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 2},
                              {u"CG44_CODICE_CG16"_s, 7}});
    scadenza(1, 8, 300, 0, QDate(2024, 2, 8), 8);
    for (const auto &c : casi) {
        FiltroScadenze f = base();
        f.daCliente = c.da;
        f.aCliente = c.a;
        EXPECT_EQ(numeri(f).size(), c.righe) << c.da.toStdString();
    }
    FiltroScadenze f = base();
    f.daCliente = f.aCliente = u"300"_s;
    const QueryScadenze qs = queryScadenze(Database::dialect(conn()), f);
    Query q(conn());
    ASSERT_TRUE(q.exec(qs.sql, qs.params)) << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(NullInTesto(q.value(u"CG16_RAGSOANAG"_s)).isEmpty());
    EXPECT_EQ(NullInTesto(q.value(u"CG62_DESCPAG"_s)), u"Ri.Ba. 60 gg"_s);
    EXPECT_EQ(totaleScadenze(conn(), f), std::optional<Amount>(Amount(8)));
}

// The total shown beside the list rounds a half cent up, as the printed
// list's totals do: the amounts summed exactly, not through a binary
// fraction that lies just below the half.
TEST_P(ScadenzeTest, TheTotalRoundsAHalfCentUp)
{
    const struct {
        const char *importo;
        QString totale, riga;
    } casi[] = {
        {"3.005", u"4.023,01"_s, u"3,01"_s},
        {"3.125", u"4.023,13"_s, u"3,13"_s},
        {"3.0049", u"4.023,00"_s, u"3,00"_s},
        {"-4018.995", u"1,01"_s, u"-4.019,00"_s},
        {"-4023.005", u"-3,01"_s, u"-4.023,01"_s},
        // No amount stored: none shown, and the total of the others.
        {nullptr, u"4.020,00"_s, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.importo ? c.importo : "Null");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE EF01_SCADENZE SET EF01_IMPEFF_S = ? WHERE EF01_NUMREG_CO99 = 3"_s,
                           {c.importo ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(c.importo)))
                                      : DbValue()}))
            << q.lastError().toStdString();
        const auto totale = totaleScadenze(conn(), base());
        ASSERT_TRUE(totale.has_value());
        EXPECT_EQ(formatoTotaleScadenze(*totale), c.totale);
        // The grid shows the due date's own amount the same way.
        ScriptedPromptService prompts;
        frmScadenze form;
        std::optional<QString> importo;
        for (int i = 0; i < form.righe(); ++i)
            if (form.DataGrid1->model()->index(i, 0).data().toString() == u"13"_s)
                importo = form.DataGrid1->model()->index(i, 3).data().toString();
        EXPECT_EQ(importo, std::optional<QString>(c.riga));
        EXPECT_EQ(form.txtTotale->text(), c.totale);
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
        const EsitoNota e = salvaNotaScadenza(conn(), nuova, c.nota, leggiNotaScadenza(conn(), nuova).value_or(QString()));
        EXPECT_EQ(e.ok, c.ok) << e.errore.toStdString();
        EXPECT_EQ(e.errore.isEmpty(), c.ok);
        EXPECT_EQ(leggiNotaScadenza(conn(), nuova), c.letta);
        // A blank note is kept as empty text, never Null.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM EF04_SCADNOTE WHERE EF04_NOTEAMMIN IS NULL"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).integer(), 0);
        // One row per due date, however many saves.
        EXPECT_EQ(righeNote(), 3);
    }
    EXPECT_EQ(notaPagato(QDate(2024, 3, 5)), u"PAGATO il 05/03/2024"_s);
}

// A stored note the save cannot read is not "no note": the save says the
// read failed, names no other workstation's change and offers no note to
// write over.
TEST_P(ScadenzeTest, AStoredNoteTheSaveCannotReadIsNotTakenForNone)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE RENAME COLUMN EF04_NOTEAMMIN TO EF04_NOTE_VIA"_s));
    const EsitoNota e = salvaNotaScadenza(conn(), {1, 1, 1, 1, 1}, u"sollecito inviato"_s, u"PAGATO il 01/03/2024"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE RENAME COLUMN EF04_NOTE_VIA TO EF04_NOTEAMMIN"_s));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.notaAltrove, std::nullopt);
    EXPECT_FALSE(e.errore.contains(u"altra postazione"_s)) << e.errore.toStdString();
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, 1, 1, 1, 1}), std::optional<QString>(u"PAGATO il 01/03/2024"_s));
}

TEST_P(ScadenzeTest, TheDialogSaysAFailedSaveAndStaysOpen)
{
    const struct {
        QString nota;
        bool guasto;
        bool chiuso;
        QString letta;
        QString altrove = {}; // written by another workstation while the dialog is open
        bool insiste = false; // OK pressed again once told
    } casi[] = {
        {u"PAGATO il 02/03/2024"_s, false, true, u"PAGATO il 02/03/2024"_s},
        {QString(300, u'y'), false, false, u"PAGATO il 01/03/2024"_s},
        {u"bonifico arrivato"_s, true, false, u"PAGATO il 01/03/2024"_s},
        // Another workstation's note is not overwritten by one typed over
        // the note read before it; the same text written there is no conflict.
        {u"sollecito inviato"_s, false, false, u"insoluto, richiamare"_s, u"insoluto, richiamare"_s},
        {u"PAGATO il 02/03/2024"_s, false, true, u"PAGATO il 02/03/2024"_s, u"PAGATO il 02/03/2024"_s},
        // Told, the user may write over it.
        {u"sollecito inviato"_s, false, true, u"sollecito inviato"_s, u"insoluto, richiamare"_s, true},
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
            if (!c.altrove.isEmpty()) {
                ASSERT_TRUE(salvaNotaScadenza(conn(), {1, 1, 1, 1, 1}, c.altrove, u"PAGATO il 01/03/2024"_s).ok);
            }
            if (c.guasto) {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE RENAME TO EF04_SCADNOTE_VIA"_s));
            }
            d.cmdOk->click();
            if (c.insiste) {
                EXPECT_NE(d.result(), QDialog::Accepted);
                d.cmdOk->click();
            }
            if (c.guasto) {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE_VIA RENAME TO EF04_SCADNOTE"_s));
            }
            chiuso = d.result() == QDialog::Accepted;
            // The typed text is still there to try again.
            EXPECT_EQ(d.txtCampo0->text(), c.nota);
        };
        form.DataGrid1_DblClick(riga);
        EXPECT_EQ(chiuso, c.chiuso);
        EXPECT_EQ(prompts.shown.size(), c.chiuso && !c.insiste ? 0 : 1);
        EXPECT_EQ(leggiNotaScadenza(conn(), {1, 1, 1, 1, 1}), std::optional<QString>(c.letta));
    }
}

// However the note dialog closes, the list is selected again and shows the
// notes as they are stored now, those of other workstations too.
TEST_P(ScadenzeTest, TheListIsSelectedAgainWhenTheNoteDialogCloses)
{
    const struct {
        QString nota;
        bool registra;
        QString altrove; // written meanwhile by another workstation, empty for none
        bool aperta;     // due date 3 still among the open ones
        QString situazione;
    } casi[] = {
        {u"sollecito inviato"_s, true, {}, true, u"sollecito inviato"_s},
        {u"PAGATO il 05/03/2024"_s, true, {}, false, {}},
        {u"PAGATO il 05/03/2024"_s, false, {}, true, {}},
        {u"telefonato"_s, false, u"bonifico in arrivo"_s, true, u"bonifico in arrivo"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM EF04_SCADNOTE WHERE EF04_NUMREG_CO99 = 3"_s));
        ScriptedPromptService prompts;
        frmScadenze form;
        auto riga = [&form](int numreg) {
            for (int i = 0; i < form.righe(); ++i)
                if ((*form.chiaveRiga(i))[1] == numreg)
                    return i;
            return -1;
        };
        const int r = riga(3);
        ASSERT_GE(r, 0);
        form.prima = [&](frmScadenzeModi &d) {
            d.txtCampo0->setText(c.nota);
            if (!c.altrove.isEmpty()) {
                nota({1, 3, 1, 1, 1}, c.altrove);
            }
            (c.registra ? d.cmdOk : d.cmdEsci)->click();
        };
        form.DataGrid1_DblClick(r);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.lastMessage().toStdString();
        const int dopo = riga(3);
        EXPECT_EQ(dopo >= 0, c.aperta);
        if (dopo >= 0) {
            EXPECT_EQ(form.DataGrid1->model()->index(dopo, 6).data().toString(), c.situazione);
        }
    }
}

// The package's registration numbers run past 32 bits: the note goes to the
// due date double-clicked, not to one whose number reads as 0.
TEST_P(ScadenzeTest, ANoteReachesADueDateOfALargeRegistrationNumber)
{
    const long long numreg = 3000000001LL;
    scrivi(u"EF01_SCADENZE"_s, {{u"EF01_DITTA_CG18"_s, 1}, {u"EF01_NUMREG_CO99"_s, numreg},
                                {u"EF01_RIGACONT_CG42"_s, 1}, {u"EF01_PROGEC_EC01"_s, 1},
                                {u"EF01_PROGEFF"_s, 1}, {u"EF01_CLIFOR_CG44"_s, 100},
                                {u"EF01_TIPOCF_CG44"_s, 0}, {u"EF01_NUMDOC"_s, 77},
                                {u"EF01_DATADOC"_s, QDate(2024, 2, 7)}, {u"EF01_IMPEFF_S"_s, 7}});
    ScriptedPromptService prompts;
    frmScadenze form;
    int riga = -1;
    for (int i = 0; i < form.righe(); ++i)
        if (form.DataGrid1->model()->index(i, 0).data().toString() == u"77"_s)
            riga = i;
    ASSERT_GE(riga, 0);
    ASSERT_TRUE(form.chiaveRiga(riga));
    EXPECT_EQ((*form.chiaveRiga(riga))[1], numreg);
    form.prima = [](frmScadenzeModi &d) {
        d.txtCampo0->setText(u"bonifico in arrivo"_s);
        d.cmdOk->click();
    };
    form.DataGrid1_DblClick(riga);
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, numreg, 1, 1, 1}), std::optional<QString>(u"bonifico in arrivo"_s));
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, 0, 1, 1, 1}), std::nullopt);
}

// A note that cannot be read is not shown as no note: the dialog is not
// opened from the list, and one opened otherwise saves nothing over it.
TEST_P(ScadenzeTest, ANoteThatCannotBeReadIsSaidAndNotOpened)
{
    ScriptedPromptService prompts;
    frmScadenze form;
    ASSERT_GT(form.righe(), 0);
    bool aperto = false;
    form.prima = [&](frmScadenzeModi &) { aperto = true; };
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE RENAME TO EF04_SCADNOTE_VIA"_s));
    QString errore;
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, 2, 1, 1, 1}, &errore), std::nullopt);
    EXPECT_FALSE(errore.isEmpty());
    form.DataGrid1_DblClick(0);
    EXPECT_FALSE(aperto);
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Annotazione della scadenza non letta"_s))
        << prompts.lastMessage().toStdString();
    frmScadenzeModi d({1, 2, 1, 1, 1});
    EXPECT_FALSE(d.cmdOk->isEnabled());
    EXPECT_FALSE(d.cmdPagato->isEnabled());
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF04_SCADNOTE_VIA RENAME TO EF04_SCADNOTE"_s));
    errore.clear();
    EXPECT_EQ(leggiNotaScadenza(conn(), {1, 3, 1, 1, 1}, &errore), std::nullopt);
    EXPECT_TRUE(errore.isEmpty());
    frmScadenzeModi nuova({1, 3, 1, 1, 1});
    EXPECT_TRUE(nuova.cmdOk->isEnabled());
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

// By the keys: Enter in the note is no button, and Escape closes only a
// note as it was read; typing is never dropped by a stray key, nor by the
// window's close button.
TEST_P(ScadenzeTest, TheNoteDialogKeepsTypingOnEnterAndEscape)
{
    const struct {
        const char *digitato;
        Qt::Key tasto;
        bool aperto;
    } casi[] = {{"telefonato", Qt::Key_Return, true}, {"telefonato", Qt::Key_Escape, true},
                {"", Qt::Key_Return, true},           {"", Qt::Key_Escape, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.digitato) + (c.tasto == Qt::Key_Return ? " Enter" : " Esc"));
        ScriptedPromptService prompts;
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmScadenzeModi"_s, u"1,2,1,1,1"_s));
        auto *d = qobject_cast<frmScadenzeModi *>(w.get());
        ASSERT_NE(d, nullptr);
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->txtCampo0->setFocus();
        d->txtCampo0->end(false);
        QTest::keyClicks(d->txtCampo0, QString::fromLatin1(c.digitato));
        QTest::keyClick(d->txtCampo0, c.tasto);
        EXPECT_EQ(d->isVisible(), c.aperto);
        if (d->isVisible()) {
            test::chiudiFinestra(d);
            EXPECT_EQ(d->isVisible(), *c.digitato != 0);
        }
        EXPECT_EQ(d->txtCampo0->text(), u"sollecito: non PAGATO"_s + QString::fromLatin1(c.digitato));
        EXPECT_EQ(leggiNotaScadenza(conn(), {1, 2, 1, 1, 1}), std::optional<QString>(u"sollecito: non PAGATO"_s));
    }
}

// The customer fields look the name up and select again at every change;
// with no customer registry (NoAna) the label hides and the list stays.
TEST_P(ScadenzeTest, CustomerFieldsShowTheNameAndSelectAgain)
{
    ScriptedPromptService prompts;
    frmScadenze form;
    ASSERT_EQ(form.righe(), 3);
    EXPECT_EQ(form.lbldescli[0]->text(), u"dal primo cliente"_s);
    EXPECT_EQ(form.lbldescli[1]->text(), u"all'ultimo cliente"_s);
    const struct {
        int campo;
        QString testo, nome;
        int righe;
        QString totale;
    } casi[] = {
        {1, u"100"_s, u"Rossi Tessuti"_s, 3, u"4.023,00"_s},
        // Nothing selected: a total of 0 and nothing to annotate.
        {0, u"101"_s, u""_s, 0, u"0,00"_s},
        {0, u"abc"_s, u""_s, 3, u"4.023,00"_s},
        {0, u""_s, u""_s, 3, u"4.023,00"_s},
    };
    bool dialogo = false;
    form.prima = [&dialogo](frmScadenzeModi &) { dialogo = true; };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        form.txtCampo[c.campo]->setText(c.testo);
        EXPECT_EQ(form.lbldescli[c.campo]->text(), c.nome);
        EXPECT_EQ(form.righe(), c.righe);
        EXPECT_EQ(form.txtTotale->text(), c.totale);
        EXPECT_EQ(form.ctlADO->text(), QString::number(c.righe));
        dialogo = false;
        form.DataGrid1_DblClick(0);
        EXPECT_EQ(dialogo, c.righe > 0);
    }
    form.prima = nullptr;
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    form.txtCampo[0]->setText(u"101"_s);
    EXPECT_TRUE(form.lbldescli[0]->isHidden());
    EXPECT_EQ(form.righe(), 3);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.lastMessage().toStdString();
    // A name that cannot be read is said, not shown as an unknown code.
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\n");
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG16_ANAGGEN RENAME TO CG16_ALTRO"_s));
    form.txtCampo[1]->setText(u"200"_s);
    EXPECT_EQ(form.lbldescli[1]->text(), u"Lettura del nome non riuscita"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG16_ALTRO RENAME TO CG16_ANAGGEN"_s));
    // A TarnoZT.ini that stands but cannot be read may well say NoAna "S":
    // no name is looked up, the label says why, and the list is selected.
    form.txtCampo[0]->setText(QString());
    QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
    form.txtCampo[1]->setText(u"100"_s);
    QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
    EXPECT_EQ(form.lbldescli[1]->text(), u"Impostazioni TarnoZT.ini non lette"_s);
    EXPECT_FALSE(form.lbldescli[1]->isHidden());
    EXPECT_EQ(form.righe(), 3);
}

// The search buttons: a chosen customer goes into its field and selects
// again; the calendar changes the date but not the list.
TEST_P(ScadenzeTest, SearchAndCalendarButtonsFillTheirFields)
{
    ScriptedDialogs dialoghi;
    frmScadenze form;
    dialoghi.scegli(u"101"_s);
    form.CmdRicCli[0]->click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova CLIENTE"_s);
    EXPECT_EQ(form.txtCampo[0]->text(), u"101"_s);
    EXPECT_EQ(form.righe(), 0);
    // Nothing chosen: the field keeps its code.
    form.CmdRicCli[0]->click();
    EXPECT_EQ(form.txtCampo[0]->text(), u"101"_s);
    form.txtCampo[0]->setText(u"0"_s);
    ASSERT_EQ(form.righe(), 3);
    dialoghi.scegliData(u"02/02/2024"_s);
    form.CmdRicData[0]->click();
    EXPECT_EQ(dialoghi.dateChieste.value(0), u"01/01/2000"_s);
    EXPECT_EQ(form.txtCampo[4]->text(), u"02/02/2024"_s);
    EXPECT_EQ(form.righe(), 3);
    form.cmdElabora->click();
    EXPECT_EQ(form.righe(), 2);
}

// Enter typed in a field presses no button: no search or calendar replaces
// what was typed, nothing is printed, the form stays.
TEST_P(ScadenzeTest, EnterInAFieldPressesNoButton)
{
    ScriptedPromptService prompts;
    ScriptedDialogs dialoghi;
    frmScadenze form;
    form.show();
    for (int campo : {0, 1, 4, 5}) {
        SCOPED_TRACE(campo);
        dialoghi.scegli(u"101"_s);
        dialoghi.scegliData(u"02/02/2024"_s);
        const QString prima = form.txtCampo[campo]->text();
        form.txtCampo[campo]->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(form.txtCampo[campo], Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
        EXPECT_TRUE(dialoghi.dateChieste.isEmpty());
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_EQ(form.txtCampo[campo]->text(), prima);
        EXPECT_EQ(form.righe(), 3);
    }
}

// The document dates are read as the program reads typed dates; one that is
// not a date is said, and no list or total stands for a period the fields
// do not show.
TEST_P(ScadenzeTest, TheDocumentDatesAsTyped)
{
    const struct {
        QString da, a;
        int righe;
        QString totale;
        bool avviso;
    } casi[] = {
        {u"01/01/2000"_s, u"31/12/2024"_s, 3, u"4.023,00"_s, false},
        {u"2/2/2024"_s, u"31/12/24"_s, 2, u"23,00"_s, false},
        {u"01/01/2000"_s, u"31/13/2024"_s, 0, {}, true},
        {u""_s, u"31/12/2024"_s, 0, {}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.da + u' ' + c.a).toStdString());
        ScriptedPromptService prompts;
        frmScadenze form;
        form.txtCampo[4]->setText(c.da);
        form.txtCampo[5]->setText(c.a);
        form.cmdElabora->click();
        EXPECT_EQ(form.righe(), c.righe);
        EXPECT_EQ(form.txtTotale->text(), c.totale);
        EXPECT_EQ(!prompts.shown.isEmpty(), c.avviso) << prompts.lastMessage().toStdString();
        if (c.avviso) {
            EXPECT_TRUE(prompts.lastMessage().contains(u"data"_s)) << prompts.lastMessage().toStdString();
        }
    }
}

// A selection that cannot run is said, and no total is shown as 0.
TEST_P(ScadenzeTest, AFailedSelectionIsSaidAndShowsNoTotal)
{
    ScriptedPromptService prompts;
    frmScadenze form;
    ASSERT_EQ(form.txtTotale->text(), u"4.023,00"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF01_SCADENZE RENAME TO EF01_SCADENZE_VIA"_s));
    form.Elabora();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE EF01_SCADENZE_VIA RENAME TO EF01_SCADENZE"_s));
    EXPECT_EQ(form.righe(), 0);
    EXPECT_EQ(form.txtTotale->text(), QString());
    EXPECT_EQ(form.ctlADO->text(), u"0"_s);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Selezione delle scadenze non riuscita"_s));
}

// The print lists by customer whatever the order, with the customer's and
// the list's totals, and leaves the grid in the print's order.
TEST_P(ScadenzeTest, ThePrintListsByCustomerWithTotals)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 8}, {u"CG16_RAGSOANAG"_s, u"Bianchi Filati"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 200}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 8}});
    scadenza(1, 7, 200, 0, QDate(2024, 2, 7), 1000);
    ScriptedPromptService prompts;
    rpt::RecordingSink sink;
    frmScadenze form;
    form.uscita = &sink;
    form.txtCampo[5]->setText(u"31/12/2024"_s);
    auto chiavi = [&form] {
        QList<long long> out;
        for (int i = 0; i < form.righe(); ++i)
            out << (*form.chiaveRiga(i))[1];
        return out;
    };
    // Whatever the order on screen the print goes by customer; the grid is
    // left in the print's order.
    const struct {
        int ordine;
        QList<long long> prima, dopo;
        QStringList documenti;
    } casi[] = {
        {2, {2, 3, 4, 7}, {7, 2, 3, 4}, {u"17"_s, u"12"_s, u"13"_s, u"14"_s}},
        {1, {7, 4, 3, 2}, {7, 4, 3, 2}, {u"17"_s, u"14"_s, u"13"_s, u"12"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ordine);
        sink.calls.clear();
        form.optOrder[c.ordine]->click();
        EXPECT_EQ(chiavi(), c.prima);
        form.cmdStampa->click();
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.lastMessage().toStdString();
        ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
        const rpt::Document &doc = sink.calls[0].document;
        EXPECT_EQ(rpt::texts(doc, u"fldCliente"_s), (QStringList{u"Bianchi Filati"_s, u"Rossi Tessuti"_s}));
        EXPECT_EQ(rpt::texts(doc, u"EF01_NUMDOC"_s), c.documenti);
        // The dates as the system writes them, the year in full.
        EXPECT_EQ(rpt::texts(doc, u"EF01_SCADE_S"_s).value(0), u"23/04/2024"_s);
        EXPECT_EQ(rpt::texts(doc, u"EF01_DATADOC"_s).value(0), u"07/02/2024"_s);
        EXPECT_EQ(rpt::texts(doc, u"fldTotCliente"_s), (QStringList{u"1.000,00"_s, u"4.023,00"_s}));
        EXPECT_EQ(rpt::texts(doc, u"fldTotale"_s), QStringList{u"5.023,00"_s});
        EXPECT_EQ(rpt::texts(doc, u"lblTitolo"_s), QStringList{u"Scadenze"_s});
        EXPECT_EQ(chiavi(), c.dopo);
        EXPECT_EQ(form.txtTotale->text(), u"5.023,00"_s);
    }
    sink.calls.clear();

    // Without the layout the print says so; the list is still selected.
    FormRegistry::instance().unregister(u"ActScade"_s);
    form.cmdStampa->click();
    FormRegistry::instance().registerLayout(u"ActScade"_s, [] { return std::make_unique<reports::ActScade>(); });
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.lastMessage(), u"Layout ActScade non ancora disponibile"_s);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(form.righe(), 4);
}

// A customer none of whose due dates holds an amount totals none: a
// "Tot.cliente" of 0,00 would read as amounts that sum to nothing. One
// whose amounts are 0 totals 0,00.
TEST_P(ScadenzeTest, ACustomerWithoutAmountsPrintsNoTotal)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 8}, {u"CG16_RAGSOANAG"_s, u"Bianchi Filati"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 200}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 8}});
    scadenza(1, 7, 200, 0, QDate(2024, 2, 7), 0);
    const struct {
        const char *nome;
        const char *importo; // the SQL value of Bianchi's amount
        QStringList totaliClienti;
    } casi[] = {
        {"no amount", "NULL", {u"4.023,00"_s}},
        {"an amount of 0", "0", {u"0,00"_s, u"4.023,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE EF01_SCADENZE SET EF01_IMPEFF_S = %1 WHERE EF01_NUMREG_CO99 = 7"_s.arg(
            QString::fromLatin1(c.importo))));
        ScriptedPromptService prompts;
        rpt::RecordingSink sink;
        frmScadenze form;
        form.uscita = &sink;
        form.txtCampo[5]->setText(u"31/12/2024"_s);
        form.cmdStampa->click();
        ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
        const rpt::Document &doc = sink.calls[0].document;
        EXPECT_EQ(rpt::texts(doc, u"fldCliente"_s), (QStringList{u"Bianchi Filati"_s, u"Rossi Tessuti"_s}));
        EXPECT_EQ(rpt::texts(doc, u"fldTotCliente"_s), c.totaliClienti);
        EXPECT_EQ(rpt::texts(doc, u"fldTotale"_s), QStringList{u"4.023,00"_s});
    }
}

// Names sort without letter case, the print heads each name as written: a
// customer whose name differs from another's only in its letters, with due
// dates and documents on either side of the other's, keeps its rows under
// one heading and one total. Two customers the accounting package names
// alike are two customers: a heading and a total each, never one of both.
TEST_P(ScadenzeTest, EachCustomerPrintsUnderItsOwnHeadingAndTotal)
{
    const struct {
        const char *nome;
        QString ragione;
        int codice;
        QStringList clienti, totali;
    } casi[] = {
        {"a name in other letters", u"ROSSI TESSUTI"_s, 300, {u"ROSSI TESSUTI"_s, u"Rossi Tessuti"_s},
         {u"1.200,00"_s, u"4.023,00"_s}},
        {"two customers of one name", u"Rossi Tessuti"_s, 400, {u"Rossi Tessuti"_s, u"Rossi Tessuti"_s},
         {u"4.023,00"_s, u"1.200,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *sql : {"DELETE FROM CG16_ANAGGEN WHERE CG16_CODICE = 9",
                                "DELETE FROM CG44_CLIFOR WHERE CG44_CLIFOR IN (300, 400)",
                                "DELETE FROM EF01_SCADENZE WHERE EF01_NUMREG_CO99 IN (21, 22)"})
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(sql)));
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 9}, {u"CG16_RAGSOANAG"_s, c.ragione}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, c.codice}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 9}});
        for (const auto &[numreg, numdoc, scade, importo] :
             {std::tuple{21, 11, QDate(2024, 4, 25), 500}, std::tuple{22, 15, QDate(2024, 4, 29), 700}})
            scrivi(u"EF01_SCADENZE"_s, {{u"EF01_DITTA_CG18"_s, 1},       {u"EF01_NUMREG_CO99"_s, numreg},
                                        {u"EF01_RIGACONT_CG42"_s, 1},    {u"EF01_PROGEC_EC01"_s, 1},
                                        {u"EF01_PROGEFF"_s, 1},          {u"EF01_CLIFOR_CG44"_s, c.codice},
                                        {u"EF01_TIPOCF_CG44"_s, 0},      {u"EF01_NUMDOC"_s, numdoc},
                                        {u"EF01_SCADE_S"_s, scade},      {u"EF01_IMPEFF_S"_s, importo},
                                        {u"EF01_DATADOC"_s, QDate(2024, 2, 10)}, {u"EF01_NUMRATA"_s, 1}});
        ScriptedPromptService prompts;
        rpt::RecordingSink sink;
        frmScadenze form;
        form.uscita = &sink;
        form.txtCampo[5]->setText(u"31/12/2024"_s);
        for (int ordine : {0, 2}) {
            SCOPED_TRACE(ordine);
            sink.calls.clear();
            form.optOrder[ordine]->click();
            form.cmdStampa->click();
            ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
            const rpt::Document &doc = sink.calls[0].document;
            EXPECT_EQ(rpt::texts(doc, u"fldCliente"_s), c.clienti);
            EXPECT_EQ(rpt::texts(doc, u"fldTotCliente"_s), c.totali);
            EXPECT_EQ(rpt::texts(doc, u"fldTotale"_s), QStringList{u"5.223,00"_s});
        }
    }
}

// The note dialog's lists: the document's rows in the accounting package
// and the pieces invoiced with its number, both of the document's year.
TEST_P(ScadenzeTest, TheNoteDialogListsTheDocumentsRowsAndPieces)
{
    for (const auto &[numreg, data] : {std::pair{1, QDate(2024, 2, 1)}, std::pair{9, QDate(2023, 5, 5)}}) {
        scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 1}, {u"DO11_NUMREG_CO99"_s, numreg},
                                      {u"DO11_NUMDOC"_s, 11}, {u"DO11_DATADOC"_s, data}});
        for (int riga : {2, 1})
            scrivi(u"DO30_DOCCORPO"_s, {{u"DO30_DITTA_CG18"_s, 1}, {u"DO30_NUMREG_CO99"_s, numreg},
                                        {u"DO30_PROGRIGA"_s, riga}, {u"DO30_Descart"_s, u"riga %1"_s.arg(riga)},
                                        {u"DO30_QTA1"_s, Amount(10)}, {u"DO30_PREZZO1"_s, Amount(2)}});
    }
    // Number 14 of 2024: a header without rows (another company's) beside one with rows.
    scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 2}, {u"DO11_NUMREG_CO99"_s, 20}, {u"DO11_NUMDOC"_s, 14},
                                  {u"DO11_DATADOC"_s, QDate(2024, 3, 1)}});
    scrivi(u"DO11_DOCTESTATA"_s, {{u"DO11_DITTA_CG18"_s, 1}, {u"DO11_NUMREG_CO99"_s, 21}, {u"DO11_NUMDOC"_s, 14},
                                  {u"DO11_DATADOC"_s, QDate(2024, 3, 2)}});
    for (int riga : {2, 1})
        scrivi(u"DO30_DOCCORPO"_s, {{u"DO30_DITTA_CG18"_s, 1}, {u"DO30_NUMREG_CO99"_s, 21}, {u"DO30_PROGRIGA"_s, riga},
                                    {u"DO30_Descart"_s, u"riga %1"_s.arg(riga)}, {u"DO30_QTA1"_s, Amount(1)},
                                    {u"DO30_PREZZO1"_s, Amount(1)}});
    for (const auto &[pezza, fattura, data] : {std::tuple{5, 11, QDate(2024, 2, 1)}, std::tuple{4, 11, QDate(2024, 12, 31)},
                                              std::tuple{6, 11, QDate(2023, 2, 1)}, std::tuple{7, 12, QDate(2024, 2, 1)}})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"24000001"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(pezza)},
                                 {u"KQ02_FATNUM"_s, Amount(fattura)}, {u"KQ02_FATDAT"_s, data}});
    // A work order kept under both spellings of its number is two: each of
    // its pieces is listed once, with its own.
    for (const auto &[dispo, pezza] : {std::pair{u"2400002"_s, 8}, std::pair{u"2400002 "_s, 9}}) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_NUM_PEZZA"_s, Amount(pezza)},
                                 {u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_FATDAT"_s, QDate(2024, 4, 1)}});
    }
    auto righe = [&](const RichiestaRicerca &r, const QString &colonna) {
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query q(conn());
        EXPECT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << (q.value(colonna).isText() ? NullInTesto(q.value(colonna))
                                              : QString::number(NullInIntero(q.value(colonna))));
        return out;
    };
    const struct {
        QString numero, data;
        QStringList righe, pezze;
    } casi[] = {
        {u"11"_s, u"01/02/2024"_s, {u"riga 1"_s, u"riga 2"_s}, {u"4"_s, u"5"_s}},
        {u"11"_s, u"05/05/2023"_s, {u"riga 1"_s, u"riga 2"_s}, {u"6"_s}},
        {u"11"_s, u"non è una data"_s, {}, {}},
        {u"12"_s, u"01/02/2024"_s, {}, {u"7"_s}},
        // The header without rows gives its one empty line first.
        {u"14"_s, u"01/03/2024"_s, {u"0"_s, u"riga 1"_s, u"riga 2"_s}, {}},
        {u"15"_s, u"01/04/2024"_s, {}, {u"8"_s, u"9"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.numero + u' ' + c.data).toStdString());
        EXPECT_EQ(righe(richiestaRigheDocumento(1, c.numero, c.data), u"Descrizione"_s), c.righe);
        EXPECT_EQ(righe(richiestaPezzeFatturate(1, c.numero, c.data), u"KQ02_NUM_PEZZA"_s), c.pezze);
    }
    EXPECT_EQ(annoDocumentoScadenza(u"31/02/2024"_s), 1900);

    // The buttons open the viewer on the document of the row double-clicked.
    ScriptedDialogs dialoghi;
    frmScadenze form;
    form.prima = [](frmScadenzeModi &d) {
        EXPECT_EQ(d.txtRifDoc[0]->text(), u"13"_s);
        EXPECT_EQ(d.txtRifDoc[1]->text(), u"03/02/2024"_s);
        d.cmdRighe->click();
        d.cmdRigheDoc->click();
    };
    int riga = -1;
    for (int i = 0; i < form.righe(); ++i)
        if ((*form.chiaveRiga(i))[1] == 3)
            riga = i;
    ASSERT_GE(riga, 0);
    form.DataGrid1_DblClick(riga);
    ASSERT_EQ(dialoghi.ricerche.size(), 2);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Elenco Righe in Fattura"_s);
    EXPECT_EQ(dialoghi.ricerche[1].second.pCaption, u"Elenco Pezze Fatturate"_s);
    EXPECT_EQ(dialoghi.ricerche[1].second.pParametri.value(1), DbValue(QDate(2024, 1, 1)));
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
        Amount totale;
    } casi[] = {{StatoScadenze::Aperte, 2, Amount::fromRaw(31705000)}, {StatoScadenze::Chiuse, 1, Amount(1250)}};
    for (const auto &c : casi) {
        FiltroScadenze f;
        f.ditta = 1;
        f.stato = c.stato;
        const QueryScadenze qs = queryScadenze(Database::dialect(conn), f);
        Query q(conn);
        ASSERT_TRUE(q.exec(qs.sql, qs.params)) << q.lastError().toStdString();
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_FALSE(NullInTesto(q.value(u"CG16_RAGSOANAG"_s)).isEmpty());
        }
        EXPECT_EQ(n, c.righe);
        EXPECT_EQ(totaleScadenze(conn, f), std::optional<Amount>(c.totale));
    }
}

} // namespace
} // namespace tz::test
