// The check of the accounting package's registrations against its
// movements, on both engines: which registrations each option lists, and
// the thin form around it.
#include "billing/billingarea.h"
#include "billing/movmoc.h"

#include "platform/ui/prompt.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class MovMocTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        const QDate g(2024, 3, 10);
        // 1: MOC 100, MOV -100 in ledger 310: balanced.
        moc(g, 1, 60);
        moc(g, 1, 40);
        mov(g, 1, -100, 310);
        // 2: MOC 100, MOV 90: unbalanced.
        moc(g, 2, 100);
        mov(g, 2, 90, 499);
        // 3: MOC without any MOV.
        moc(g, 3, 50);
        // 4: MOC whose only MOV lies outside ledgers 300-499.
        moc(g, 4, 70);
        mov(g, 4, 70, 500);
        // 5: MOV without MOC, header active; 6: without MOC, header cancelled.
        mov(g, 5, 20, 300);
        testata(g, 5, u"A"_s);
        mov(g, 6, 20, 300);
        testata(g, 6, u"X"_s);
        // 7: MOC without MOV whose header is cancelled.
        moc(g, 7, 10);
        testata(g, 7, u"X"_s);
        // 8: a registration with two header rows.
        moc(g, 8, 5);
        mov(g, 8, 5, 400);
        testata(g, 8, u"A"_s);
        testata(g, 8, u"A"_s);
        // 12: cents that add up to the contra entry exactly: balanced.
        moc(g, 12, Amount::fromRaw(1000));
        moc(g, 12, Amount::fromRaw(2000));
        mov(g, 12, Amount::fromRaw(-3000), 320);
        // Outside the period.
        moc(QDate(2024, 3, 11), 9, 1);
        // Without a date: counts as 1 January 2000.
        scrivi(u"MOCR0000"_s, {{u"ProgRegistrazione"_s, 10}, {u"importo"_s, 3}});
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void moc(QDate d, int prog, Amount importo)
    {
        scrivi(u"MOCR0000"_s, {{u"DataRegistrazione"_s, QDateTime(d, QTime(0, 0))},
                               {u"ProgRegistrazione"_s, prog},
                               {u"importo"_s, importo}});
    }
    void mov(QDate d, int prog, Amount importo, int mastro)
    {
        scrivi(u"MOVC0000"_s, {{u"DataRegistrazioneC"_s, QDateTime(d, QTime(0, 0))},
                               {u"ProgRegistrazioneC"_s, prog},
                               {u"ImpControp"_s, importo},
                               {u"MastroControp"_s, mastro}});
    }
    void testata(QDate d, int prog, const QString &stato)
    {
        scrivi(u"MOVT0000"_s, {{u"DataRegistrazioneT"_s, QDateTime(d, QTime(0, 0))},
                               {u"ProgRegistrazioneT"_s, prog},
                               {u"flstato"_s, stato},
                               {u"Sezione"_s, 1},
                               {u"numerodocumento"_s, 100 + prog}});
    }
    // The progressives listed, in the query's order.
    QList<int64_t> elenco(VerificaMovimenti o, QDate dal, QDate al)
    {
        const QueryMovimenti q = queryVerificaMovimenti(o, dal, al);
        Query r(conn());
        EXPECT_TRUE(r.exec(q.sql, q.params)) << r.lastError().toStdString();
        const QString colonna =
            o == VerificaMovimenti::MovSenzaMoc ? u"ProgRegistrazioneC"_s : u"ProgRegistrazione"_s;
        QList<int64_t> out;
        while (r.next())
            out << r.value(colonna).integer();
        return out;
    }
};

TEST_P(MovMocTest, EachOptionListsItsRegistrations)
{
    const QDate g(2024, 3, 10);
    const struct {
        VerificaMovimenti opzione;
        QList<int64_t> attesi;
    } casi[] = {
        {VerificaMovimenti::Squadrati, {2}},
        {VerificaMovimenti::Quadrati, {1, 8, 8, 12}},
        {VerificaMovimenti::Tutti, {1, 2, 3, 4, 7, 8, 8, 12}},
        {VerificaMovimenti::MovSenzaMoc, {5}},
        {VerificaMovimenti::MocSenzaMov, {3}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(static_cast<int>(c.opzione));
        EXPECT_EQ(elenco(c.opzione, g, g), c.attesi);
    }
    // Under "Tutti" a registration without movements in ledgers 300-499
    // (3, and 4 whose movement lies in ledger 500) has no MOV total.
    const QueryMovimenti q = queryVerificaMovimenti(VerificaMovimenti::Tutti, g, g);
    Query r(conn());
    ASSERT_TRUE(r.exec(q.sql, q.params)) << r.lastError().toStdString();
    QMap<int64_t, bool> senzaMov;
    while (r.next())
        senzaMov.insert(r.value(u"ProgRegistrazione"_s).integer(), r.value(u"ImportoMOVC"_s).isNull());
    EXPECT_EQ(senzaMov, (QMap<int64_t, bool>{{1, false}, {2, false}, {3, true}, {4, true}, {7, true}, {8, false}, {12, false}}));
}

TEST_P(MovMocTest, AMissingDateCountsAsTheFirstDayOf2000)
{
    const QDate d(2000, 1, 1);
    EXPECT_EQ(elenco(VerificaMovimenti::MocSenzaMov, d, d), QList<int64_t>{10});
    // A movement without a date likewise.
    scrivi(u"MOVC0000"_s, {{u"ProgRegistrazioneC"_s, 11}, {u"ImpControp"_s, 4}, {u"MastroControp"_s, 350}});
    EXPECT_EQ(elenco(VerificaMovimenti::MovSenzaMoc, d, d), QList<int64_t>{11});
    EXPECT_EQ(elenco(VerificaMovimenti::MovSenzaMoc, QDate(2024, 3, 10), QDate(2024, 3, 31)), QList<int64_t>{5});
    EXPECT_EQ(elenco(VerificaMovimenti::Tutti, QDate(2024, 3, 11), QDate(2024, 3, 31)), QList<int64_t>{9});
}

// A registration or movement stored with a time of day belongs to its day:
// on the period's last day it is listed, on the day after it is not.
TEST_P(MovMocTest, ADateWithATimeOfDayBelongsToItsDay)
{
    const QDateTime sera(QDate(2024, 3, 20), QTime(18, 30));
    scrivi(u"MOCR0000"_s, {{u"DataRegistrazione"_s, sera}, {u"ProgRegistrazione"_s, 20}, {u"importo"_s, 7}});
    scrivi(u"MOVC0000"_s, {{u"DataRegistrazioneC"_s, sera},
                           {u"ProgRegistrazioneC"_s, 21},
                           {u"ImpControp"_s, 7},
                           {u"MastroControp"_s, 350}});
    const QDate dal(2024, 3, 15), al(2024, 3, 20);
    EXPECT_EQ(elenco(VerificaMovimenti::MocSenzaMov, dal, al), QList<int64_t>{20});
    EXPECT_EQ(elenco(VerificaMovimenti::Tutti, dal, al), QList<int64_t>{20});
    EXPECT_EQ(elenco(VerificaMovimenti::MovSenzaMoc, dal, al), QList<int64_t>{21});
    EXPECT_TRUE(elenco(VerificaMovimenti::Tutti, dal, QDate(2024, 3, 19)).isEmpty());
    EXPECT_TRUE(elenco(VerificaMovimenti::MovSenzaMoc, QDate(2024, 3, 21), QDate(2024, 3, 31)).isEmpty());
}

// The package pads its state with blanks (or writes it in small letters):
// "A  " and "a" are active headers, "X  " is not.
TEST_P(MovMocTest, AStatePaddedWithBlanksOrInSmallLettersIsThatState)
{
    const QDate g(2024, 3, 12);
    const struct {
        int prog;
        const char *stato;
        bool elencato;
    } casi[] = {{31, "A  ", true}, {32, "a", true}, {33, "X  ", false}};
    for (const auto &c : casi) {
        moc(g, c.prog, 10);
        testata(g, c.prog, QString::fromLatin1(c.stato));
        mov(g, c.prog + 10, 10, 350);
        testata(g, c.prog + 10, QString::fromLatin1(c.stato));
    }
    EXPECT_EQ(elenco(VerificaMovimenti::MocSenzaMov, g, g), (QList<int64_t>{31, 32}));
    EXPECT_EQ(elenco(VerificaMovimenti::MovSenzaMoc, g, g), (QList<int64_t>{41, 42}));
}

TEST_P(MovMocTest, TheFormRefusesBadDatesAndSaysTheLayoutIsMissing)
{
    // Without the layout in the registry, whoever registered it before.
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    FormRegistry::instance().unregister(u"ActMOVMOC"_s);
    const struct {
        QString dal, al, messaggio;
    } casi[] = {
        {u""_s, u"10/03/2024"_s, u"Indicare due date valide (gg/mm/aaaa)."_s},
        {u"10/03/2024"_s, u"31/02/2024"_s, u"Indicare due date valide (gg/mm/aaaa)."_s},
        {u"10/03/2024"_s, u"10/03/2024"_s, u"Layout ActMOVMOC non ancora disponibile"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        ScriptedPromptService prompts;
        frmMOVMOCs form;
        EXPECT_TRUE(form.Option1[0]->isChecked());
        form.txtCampo[0]->setText(c.dal);
        form.txtCampo[1]->setText(c.al);
        form.Command1_Click();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.first().text, c.messaggio);
        EXPECT_TRUE(prompts.shown.first().title.isEmpty()) << prompts.shown.first().title.toStdString();
    }
    FormRegistry::instance().ripristina(registro);
}

// Enter typed in a date field presses no button: no calendar replaces the
// date typed, nothing is printed.
TEST_P(MovMocTest, EnterInADateFieldPressesNoButton)
{
    ScriptedPromptService prompts;
    ScriptedDialogs dialoghi;
    frmMOVMOCs form;
    form.show();
    for (QLineEdit *campo : form.txtCampo) {
        SCOPED_TRACE(campo->objectName().toStdString());
        dialoghi.scegliData(u"02/02/2024"_s);
        campo->setText(u"10/03/2024"_s);
        campo->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_TRUE(dialoghi.dateChieste.isEmpty());
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_EQ(campo->text(), u"10/03/2024"_s);
    }
}

TEST(MovMocPreset, TheLastDayOfThePreviousMonth)
{
    EXPECT_EQ(giornoPresetMovimenti(QDate(2024, 3, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(giornoPresetMovimenti(QDate(2024, 1, 1)), QDate(2023, 12, 31));
}

// A layout once registered gets the query on the main database; under "MOV
// senza MOC" its date and number show the movement's columns.
TEST_P(MovMocTest, TheLayoutRunsOnTheQueryOfTheOption)
{
    struct Visto {
        QString campo1, campo8;
        QStringList righe;
    };
    auto visto = std::make_shared<Visto>();
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    FormRegistry::instance().registerLayout(u"ActMOVMOC"_s, [visto] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &det = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        det.addField(u"Field1"_s, {0, 0, 1500, 250}, u"DataRegistrazione"_s, u"dd/MM/yyyy"_s);
        det.addField(u"Field8"_s, {1600, 0, 800, 250}, u"ProgRegistrazione"_s);
        rpt::Report *p = r.get();
        r->onActivate = [p, visto] {
            visto->campo1 = p->get<rpt::Field>(u"Field1"_s).dataField;
            visto->campo8 = p->get<rpt::Field>(u"Field8"_s).dataField;
        };
        det.onFormat = [p, visto] { visto->righe << p->text(u"Field8"_s); };
        return r;
    });
    const struct {
        int opzione;
        QString campo1, campo8;
        QStringList righe;
    } casi[] = {
        {0, u"DataRegistrazione"_s, u"ProgRegistrazione"_s, {u"2"_s}},
        {3, u"DataRegistrazioneC"_s, u"ProgRegistrazioneC"_s, {u"5"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.opzione);
        *visto = {};
        ScriptedPromptService prompts;
        rpt::RecordingSink sink;
        frmMOVMOCs form;
        form.uscita = &sink;
        form.txtCampo[0]->setText(u"10/03/2024"_s);
        form.txtCampo[1]->setText(u"10/03/2024"_s);
        form.Option1[c.opzione]->setChecked(true);
        form.Command1_Click();
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(visto->campo1, c.campo1);
        EXPECT_EQ(visto->campo8, c.campo8);
        EXPECT_EQ(visto->righe, c.righe);
    }
    FormRegistry::instance().ripristina(registro);
}

// The main menu opens the form by name; both boxes start on the same day.
TEST(MovMocPreset, TheRegisteredFormOpensOnThePresetDay)
{
    registerBillingArea();
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmMOVMOCs"_s));
    auto *form = dynamic_cast<frmMOVMOCs *>(w.get());
    ASSERT_NE(form, nullptr);
    const QString giorno = giornoPresetMovimenti(QDate::currentDate()).toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(form->txtCampo[0]->text(), giorno);
    EXPECT_EQ(form->txtCampo[1]->text(), giorno);
    EXPECT_EQ(form->windowTitle(), u"Verifica movimenti"_s);
    EXPECT_EQ(form->opzione(), VerificaMovimenti::Squadrati);
    form->Option1[0]->setAutoExclusive(false);
    form->Option1[0]->setChecked(false);
    EXPECT_EQ(form->opzione(), VerificaMovimenti::MocSenzaMov);
}

TZ_INSTANTIATE_DB_TEST(MovMocTest);

} // namespace
} // namespace tz::test
