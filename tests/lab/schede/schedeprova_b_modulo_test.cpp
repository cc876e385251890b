// The result blocks printed from the result-entry form itself, on both
// engines: the sheet's row read from the database, the tab's boxes, lists
// and check boxes as the form hands them over, the English box of the tab
// that prints.
#include "lab/schede/frmgestlavoqs.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "lab/labarea.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// SetUp hands this function to useDatabase by address, so the fixture decides when it runs. The
// areas must be registered before apri, which asks FormRegistry for the form by its class name.
void sbmAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// Every case works on order 2600007 with its test row 4. Each one fills the form opened by apri,
// prints through stampa, and checks the document caught by uscita instead of the screen.
class SchedeProvaBModuloDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&sbmAree);
        // The rows are joined by the number 2600007, which apri passes together with prog 4. The
        // stored test code is SCORR CUCI AP 2 for every case, so a test that opens the form with
        // another code relies on the argument, not on this column.
        for (const char *sql :
             {"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN, KQ33_ARTICOLO) "
              "VALUES ('2600007', 'Tessitura Alfa', 'RASO')",
              "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) "
              "VALUES ('2600007', 4, 'SCORR CUCI AP 2')"}) {
            Query q(conn());
            // A fatal failure in SetUp keeps the test body from running, so no case goes on
            // without its rows.
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        }
    }
    std::unique_ptr<FrmGestLavoQS> apri(const QString &test)
    {
        QWidget *w = FormRegistry::instance().create(
            u"FrmGestLavoQS"_s, componiArgomenti({{u"numero"_s, u"2600007"_s}, {u"prog"_s, u"4"_s}, {u"test"_s, test}}));
        auto *f = qobject_cast<FrmGestLavoQS *>(w);
        // A fatal ASSERT needs a function returning void, so a failed cast is only recorded here,
        // and the check below keeps impostaUscita from being called on a null pointer.
        EXPECT_TRUE(f);
        if (f)
            f->impostaUscita(&uscita);
        return std::unique_ptr<FrmGestLavoQS>(f);
    }
    // The preview of the tab's print.
    const rpt::Document *stampa(FrmGestLavoQS &f, int tab)
    {
        f.show();
        // In Qt a click on a disabled button does nothing, so this check tells a disabled print
        // button apart from a print that gives no preview.
        EXPECT_TRUE(f.stampaTab(tab)->isEnabled());
        f.stampaTab(tab)->click();
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'|').toStdString();
        // The caller gets a plain pointer that it does not own and tests it for null before
        // reading.
        return uscita.last(u"preview"_s);
    }
    ScriptedPromptService prompts;
    // The form is given the address of this sink. It is a local of the test body, so it is
    // destroyed before the fixture's members.
    rpt::RecordingSink uscita;
};

TEST_P(SchedeProvaBModuloDb, SeamSlippageFromItsTab)
{
    auto f = apri(u"SCORR CUCI AP 2"_s);
    // Each box gets ten times its own number, so a printed value names its source: 370 in r1 is
    // box 37, 510 in r9 is box 51, 520 in r13b is box 52.
    for (int i = 37; i <= 53; ++i)
        f->txtCampo(i)->setText(QString::number(i * 10));
    f->chInglese(8)->setChecked(true);
    f->tnote(8)->setPlainText(u"Due sensi"_s);
    const rpt::Document *d = stampa(*f, 8);
    ASSERT_TRUE(d);
    EXPECT_EQ(rpt::texts(*d, u"Field8"_s).value(0), u"Tessitura Alfa"_s);
    EXPECT_EQ(rpt::texts(*d, u"INTESTA"_s), QStringList{u"SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM"_s});
    EXPECT_EQ(rpt::texts(*d, u"tnorma"_s), QStringList{u"UNI EN ISO 13936-1 (*)"_s});
    EXPECT_EQ(rpt::texts(*d, u"intesta3"_s), QStringList{u"WARP/WEFT"_s});
    EXPECT_EQ(rpt::texts(*d, u"intesta7"_s), QStringList{u"WEFT/WARP"_s});
    EXPECT_EQ(rpt::texts(*d, u"r1"_s), QStringList{u"370"_s});
    EXPECT_EQ(rpt::texts(*d, u"r9"_s), QStringList{u"510"_s});
    EXPECT_EQ(rpt::texts(*d, u"r13b"_s), QStringList{u"520"_s});
    EXPECT_EQ(rpt::texts(*d, u"fnote"_s), QStringList{u"Due sensi"_s});

    // The English boxes of the other tabs leave this sheet Italian.
    auto g = apri(u"SCORR CUCI AP 2"_s);
    for (int t : {0, 5, 10})
        g->chInglese(t)->setChecked(true);
    const rpt::Document *it = stampa(*g, 8);
    ASSERT_TRUE(it);
    EXPECT_EQ(rpt::texts(*it, u"INTESTA"_s), QStringList{u"TEST: SCORRIMENTO CUCITURE - APERTURA FISSA"_s});
    EXPECT_EQ(rpt::texts(*it, u"p9"_s).value(0), u"Media:"_s);
}

TEST_P(SchedeProvaBModuloDb, WaterAndPerspirationFromTab10)
{
    auto f = apri(u"SOL.COL.SUD.AC."_s);
    f->txtCampo(55)->setText(u"4/5"_s);
    f->txtCampo(57)->setText(u"4"_s);
    f->txtCampo(64)->setText(u"3"_s);
    f->spunta(u"chkautoindu"_s)->setChecked(true);
    f->chInglese(10)->setChecked(true);
    const rpt::Document *d = stampa(*f, 10);
    ASSERT_TRUE(d);
    // The form's title carries a trailing blank.
    EXPECT_EQ(rpt::texts(*d, u"Field12"_s), QStringList{u"COLOUR FASTNESS TO ACID PERSPIRATION"_s});
    EXPECT_EQ(rpt::texts(*d, u"risultato0"_s), QStringList{u"4/5"_s});
    EXPECT_EQ(rpt::texts(*d, u"risultato1"_s), QStringList{u"YES"_s});
    EXPECT_EQ(rpt::texts(*d, u"Label80"_s), QStringList{u"WOOL"_s});
    // Box 58 was left empty, and a fibre without a value loses its caption too.
    EXPECT_TRUE(rpt::itemsOf(*d, u"Label81"_s).empty());
    // Only the value in box 64 is typed here. The fibre's name is the one the form opens with,
    // turned into English.
    EXPECT_EQ(rpt::texts(*d, u"Label90"_s), QStringList{u"RAYONVISCOSE"_s});
    EXPECT_EQ(rpt::texts(*d, u"risultato9"_s), QStringList{u"3"_s});
    EXPECT_TRUE(rpt::itemsOf(*d, u"lava1"_s).empty());
}

TEST_P(SchedeProvaBModuloDb, WaterFromTheWashingTab)
{
    auto f = apri(u"SOL ACQUA"_s);
    f->txtCampo(30)->setText(u"4"_s);
    f->txtCampo(29)->setText(u"4-5"_s);
    f->txtCampo(28)->setText(u"4"_s);
    f->spunta(u"autoindu"_s)->setChecked(true);
    const rpt::Document *d = stampa(*f, 5);
    ASSERT_TRUE(d);
    EXPECT_EQ(rpt::texts(*d, u"Field12"_s), QStringList{u"SOLIDITA’ DEL COLORE ALL’ACQUA"_s});
    EXPECT_EQ(rpt::texts(*d, u"risultato1"_s), QStringList{u"SI"_s});
    EXPECT_TRUE(rpt::itemsOf(*d, u"Label89"_s).empty());
    EXPECT_TRUE(rpt::itemsOf(*d, u"Label90"_s).empty());
    // Wool prints on the silk row, below where it is laid out.
    const auto lana = rpt::itemsOf(*d, u"Label80"_s);
    const auto poliacrilico = rpt::itemsOf(*d, u"Label81"_s);
    ASSERT_FALSE(lana.empty());
    ASSERT_FALSE(poliacrilico.empty());
    // One row step is 340 twips, so wool must stand directly above acrylic, in the place of silk.
    EXPECT_EQ(lana.front()->box.top, poliacrilico.front()->box.top - 340);
}

TEST_P(SchedeProvaBModuloDb, ChlorinatedWaterAndFreeText)
{
    {
        auto f = apri(u"SOL CLORATA PISCINA"_s);
        f->txtCampo(118)->setText(u"20"_s);
        f->spunta(u"chautoindu2"_s)->setChecked(true);
        const rpt::Document *d = stampa(*f, 17);
        ASSERT_TRUE(d);
        EXPECT_EQ(rpt::texts(*d, u"risultato1"_s), QStringList{u"20 mg/l"_s});
        EXPECT_EQ(rpt::texts(*d, u"risultato3"_s), QStringList{u"SI"_s});
        EXPECT_EQ(rpt::texts(*d, u"tnorma"_s), QStringList{u"UNI EN ISO 105-E03:2010"_s});
    }
    {
        auto f = apri(u"LIBERO"_s);
        f->rt1()->setPlainText(u"Campione conforme"_s);
        const rpt::Document *d = stampa(*f, 18);
        ASSERT_TRUE(d);
        // Rich text may print as several items, so the pieces are joined before the search.
        EXPECT_TRUE(rpt::texts(*d, u"rt1"_s).join(QString()).contains(u"Campione conforme"_s));
    }
}

TZ_INSTANTIATE_DB_TEST(SchedeProvaBModuloDb);

} // namespace
