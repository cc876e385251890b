// The laboratory work-order window offscreen: the opener's inspection work
// order, a new order copying it, the nine-character find, the state combo,
// Esc, and "Stampa" reaching the result form through the registry.
#include "lab/labarea.h"
#include "lab/laboratorio/frmlavoq.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void frmLavoQAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// Stands for the result form: notes what it was handed and closes at once.
class FrmLavoQModuloFinto : public QDialog {
public:
    explicit FrmLavoQModuloFinto(QStringList *log, const QString &a) { log->append(a); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

class FrmLavoQDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmLavoQAree);
        programma = std::make_unique<test::ScratchFolder>();
        programma->write(u"zerirad.ini"_s, "[Test]\r\nPath=/lab\r\nPathPDF=" + programma->file(u"pdf/"_s).toUtf8() + "\r\n");
        exec(u"DELETE FROM KQ33_DISPOLABO"_s);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        exec(u"DELETE FROM KQ01_SCHEDE"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_CODDES) "
             "VALUES ('V2', '45', 'RASO', 'Tessitura Alfa')"_s);
        exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_DISPOVISITA, KQ33_ARTICOLO) VALUES "
             "('2600001', 'V1', 'TELA')"_s);
        exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_DISPOVISITA, KQ33_ARTICOLO) VALUES "
             "('2600003', 'V1', 'SATIN')"_s);
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) VALUES "
             "('2600003', 1, 'PILLING', 'Verificata')"_s);
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) VALUES "
             "('2600003', 2, 'SOL ACQUA', 'Da eseguire')"_s);
        copia = FormRegistry::instance().copia();
    }
    void TearDown() override
    {
        FormRegistry::instance().ripristina(copia);
        DbTest::TearDown();
    }
    void exec(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    std::unique_ptr<FrmLavoQ> apri(const QString &visita)
    {
        QWidget *w = FormRegistry::instance().create(u"frmLavoQ"_s, componiArgomenti({{u"dispovisita"_s, visita}}));
        auto *f = qobject_cast<FrmLavoQ *>(w);
        EXPECT_TRUE(f);
        if (f)
            f->oggi = [] { return QDate(2026, 9, 2); };
        return std::unique_ptr<FrmLavoQ>(f);
    }
    static void esc(QWidget *w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<test::ScratchFolder> programma;
    FormRegistry::Copia copia;
    ScriptedPromptService prompts;
    RecordingShellService shell;
};

TEST_P(FrmLavoQDb, OpensOnTheLatestOrderOfTheInspectionWorkOrder)
{
    auto f = apri(u"V1"_s);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->ordineCorrente());
    EXPECT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
    EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    EXPECT_EQ(f->txtCampo(4)->text(), u"SATIN"_s);
    ASSERT_EQ(f->GridLavo()->rowCount(), 2);
    EXPECT_EQ(f->GridLavo()->item(1, 1)->text(), u"SOL ACQUA"_s);
    EXPECT_FALSE(f->findChild<QPushButton *>(u"CmdNewLavo"_s)->isHidden());

    // A number with no order: nothing current, nothing said.
    f->Command2_Click();
    EXPECT_FALSE(f->findChild<QPushButton *>(u"CmdNewLavo"_s)->isVisibleTo(f.get()));
    f->txtCampo(0)->setText(u"2699999"_s);
    f->cmdTrovaLavo_Click();
    EXPECT_FALSE(f->ordineCorrente());
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Nine characters: the order and its test 2 in the frame.
    f->txtCampo(0)->setText(u"260000302"_s);
    f->cmdTrovaLavo_Click();
    EXPECT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
    EXPECT_TRUE(f->frmDati()->isVisibleTo(f.get()));
    EXPECT_FALSE(f->GridLavo()->isVisibleTo(f.get()));
    EXPECT_EQ(f->txtCampo(32)->text(), u"SOL ACQUA"_s);
    EXPECT_EQ(f->txtCampo(15)->text(), u"2"_s);
    // "Da eseguire" shows "Da verificare" in the combo but keeps its state.
    EXPECT_EQ(f->cmbstato()->currentIndex(), 0);
    EXPECT_EQ(f->txtCampo(10)->text(), u"Da eseguire"_s);
    emit f->cmbstato()->activated(1);
    EXPECT_EQ(f->txtCampo(10)->text(), u"Verificata"_s);

    // Esc keeps the open test; "Ritorno" goes back to the list.
    bool chiuso = false;
    QObject::connect(f.get(), &QDialog::rejected, [&] { chiuso = true; });
    esc(f.get());
    EXPECT_FALSE(chiuso);
    EXPECT_TRUE(f->frmDati()->isVisibleTo(f.get()));
    // The window's close button likewise.
    f->show();
    test::chiudiFinestra(f.get());
    EXPECT_FALSE(chiuso);
    EXPECT_TRUE(f->frmDati()->isVisibleTo(f.get()));
    f->CmdAnnLavo_Click();
    EXPECT_TRUE(f->GridLavo()->isVisibleTo(f.get()));
    // The list read again stands on its first row.
    f->GridLavo()->setCurrentCell(1, 0);
    f->cmdModiLavo_Click();
    EXPECT_EQ(f->txtCampo(15)->text(), u"2"_s);
    f->CmdAnnLavo_Click();
    EXPECT_EQ(f->GridLavo()->currentRow(), 0);
    // An order field typed and not saved: Esc keeps it too.
    f->txtCampo(11)->setText(u"P7"_s);
    esc(f.get());
    EXPECT_FALSE(chiuso);
    test::chiudiFinestra(f.get());
    EXPECT_FALSE(chiuso);
    EXPECT_EQ(f->txtCampo(11)->text(), u"P7"_s);
    f->Command3_Click();
    esc(f.get());
    EXPECT_TRUE(chiuso);
}

// A test another workstation deleted meanwhile refuses "Elimina prova";
// the list then shows the tests as they stand, so the row chosen next is
// the test deleted, not the one the list had at that place.
TEST_P(FrmLavoQDb, ADeleteRefusedShowsTheTestsAsTheyStand)
{
    exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) VALUES "
         "('2600003', 3, 'LIBERO', 'Da eseguire')"_s);
    auto f = apri(u"V1"_s);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->GridLavo()->rowCount(), 3);
    exec(u"DELETE FROM KQ34_TESTLABO WHERE KQ34_PROG = 2"_s);
    f->GridLavo()->setCurrentCell(1, 0);
    prompts.answer(Answer::Yes);
    f->cmdDelLavo_Click();
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_TRUE(prompts.messages().last().contains(u"SOL ACQUA"_s)) << prompts.messages().last().toStdString();
    ASSERT_EQ(f->GridLavo()->rowCount(), 2);
    EXPECT_EQ(f->GridLavo()->item(1, 0)->text(), u"3"_s);
    f->GridLavo()->setCurrentCell(1, 0);
    prompts.answer(Answer::Yes);
    f->cmdDelLavo_Click();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ34_PROG FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2600003' "
                       "ORDER BY KQ34_PROG"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 1);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(f->GridLavo()->rowCount(), 1);
}

// An order may name its inspection work order with the blank an importer
// leaves after the number: the form opens on the latest order either way.
TEST_P(FrmLavoQDb, OpensOnTheLatestOrderWhateverBlankTheVisitKeeps)
{
    const struct {
        const char *nome;
        const char *ritocco;
    } casi[] = {
        {"the latest names the visit with a blank after it",
         "UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'V1 ' WHERE KQ33_COD_NUMERO = '2600003'"},
        {"the older one does", "UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'V1 ' WHERE KQ33_COD_NUMERO = '2600001'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'V1'"_s);
        exec(QString::fromLatin1(c.ritocco));
        auto f = apri(u"V1"_s);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
        EXPECT_EQ(f->txtCampo(4)->text(), u"SATIN"_s);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// An order chosen in the search while the orders cannot be read: the order
// current stays current and its number stays in the field, so "Salva
// dispo" writes the order the form shows, not another under its number.
TEST_P(FrmLavoQDb, AnOrderThatCannotBeReadLeavesTheCurrentOneShown)
{
    auto f = apri(u"V1"_s);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
    f->impostaRicerca([](const RichiestaRicerca &) { return u"2600001"_s; });
    exec(u"ALTER TABLE KQ33_DISPOLABO RENAME TO KQ33_ALTROVE"_s);
    f->Command1_Click();
    exec(u"ALTER TABLE KQ33_ALTROVE RENAME TO KQ33_DISPOLABO"_s);
    EXPECT_FALSE(prompts.messages().isEmpty()); // the failed read is told
    EXPECT_TRUE(f->ordineCorrente());
    EXPECT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
    EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    EXPECT_EQ(f->txtCampo(4)->text(), u"SATIN"_s);
}

// An inspection work order kept under both spellings of its number ("V1"
// and "V1 ") is two work orders: the form opens on the latest laboratory
// order of the one it is given, never on the other's later one.
TEST_P(FrmLavoQDb, OpensOnTheLatestOrderOfItsOwnSpelling)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('V1')"_s);
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('V1 ')"_s);
    exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'V1 ' WHERE KQ33_COD_NUMERO = '2600003'"_s);
    const struct {
        const char *visita, *ordine, *articolo;
    } casi[] = {
        {"V1", "2600001", "TELA"},
        {"V1 ", "2600003", "SATIN"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(("'" + std::string(c.visita) + "'").c_str());
        auto f = apri(QString::fromLatin1(c.visita));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtCampo(0)->text(), QString::fromLatin1(c.ordine));
        EXPECT_EQ(f->txtCampo(4)->text(), QString::fromLatin1(c.articolo));
    }
}

// An inspection work order kept under both spellings of its number ("V3"
// and "V3 ") is two work orders: the one chosen in the search is the one
// the laboratory order copies and names, never its twin.
TEST_P(FrmLavoQDb, TheVisitChosenInTheSearchIsThatSpellingsOwn)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('V3', '45', 'RASO')"_s);
    exec(
        u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('V3 ', '46', 'TWILL')"_s);
    const struct {
        const char *scelta, *visita, *cliente, *articolo;
    } casi[] = {
        {"V3", "V3", "45", "RASO"},
        {"V3 ", "V3 ", "46", "TWILL"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(("'" + std::string(c.scelta) + "'").c_str());
        exec(u"UPDATE KQ33_DISPOLABO SET KQ33_DISPOVISITA = 'V1'"_s);
        auto f = apri(u"V1"_s);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->txtCampo(0)->text(), u"2600003"_s);
        const QString scelta = QString::fromLatin1(c.scelta);
        f->impostaRicerca([scelta](const RichiestaRicerca &) { return scelta; });
        f->cmdRicerca2_Click();
        EXPECT_EQ(f->txtCampo(1)->text(), QString::fromLatin1(c.cliente));
        EXPECT_EQ(f->txtCampo(4)->text(), QString::fromLatin1(c.articolo));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ33_DISPOVISITA FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = '2600003'"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(testoComeSalvato(q.value(0)), QString::fromLatin1(c.visita));
    }
}

// A test code as wide as the catalogue's codes shows whole in the test
// frame, though wider than what its box may be typed.
TEST_P(FrmLavoQDb, ATestCodeWiderThanItsBoxShowsWhole)
{
    exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) VALUES "
         "('2600003', 3, 'SOL SUDORE ALCALINO', 'Da eseguire')"_s);
    auto f = apri(u"V1"_s);
    ASSERT_TRUE(f);
    f->txtCampo(0)->setText(u"260000303"_s);
    f->cmdTrovaLavo_Click();
    EXPECT_EQ(f->txtCampo(32)->text(), u"SOL SUDORE ALCALINO"_s);
}

TEST_P(FrmLavoQDb, NewOrderCopiesTheInspectionWorkOrderThenPrintsThroughTheRegistry)
{
    auto f = apri(u"V2"_s);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ordineCorrente());
    f->cmdnuovadispo_Click();
    ASSERT_TRUE(f->ordineCorrente());
    EXPECT_EQ(f->txtCampo(0)->text(), u"2600004"_s);
    EXPECT_EQ(f->txtCampo(14)->text(), u"V2"_s);
    EXPECT_EQ(f->txtCampo(1)->text(), u"45"_s);
    EXPECT_EQ(f->txtCampo(19)->text(), u"Tessitura Alfa"_s);
    EXPECT_EQ(f->txtCampo(4)->text(), u"RASO"_s);

    f->CmdNewLavo_Click();
    EXPECT_TRUE(f->frmDati()->isVisibleTo(f.get()));
    EXPECT_EQ(f->findChild<QLabel *>(u"IntEst"_s)->text(), u"I"_s);
    EXPECT_EQ(f->txtCampo(10)->text(), u"Da verificare"_s);

    // "Inizia" with no operator runs "Login": the operator and the caption follow.
    f->area().scegliOperatore = [] { return std::optional<QString>(u"OP1"_s); };
    auto *login = f->findChild<QPushButton *>(u"cmdLogin"_s);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->text(), u"Login"_s);
    f->cmdInizia_Click();
    EXPECT_EQ(f->lbloper()->text(), u"OP1"_s);
    EXPECT_EQ(f->txtCampo(18)->text(), u"OP1"_s);
    EXPECT_EQ(login->text(), u"Cambia operatore"_s);

    QStringList aperti;
    FormRegistry::instance().registerForm(QString::fromUtf16(NomeModuloRisultati), [&aperti](const QString &a) -> QWidget * {
        return new FrmLavoQModuloFinto(&aperti, a);
    });
    prompts.answer(Answer::No); // "Acquisire la scheda?"
    f->txtCampo(12)->setText(u"da rifare"_s);
    f->cmdStampa_Click();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(leggiArgomento(aperti[0], u"numero"_s), u"2600004"_s);
    EXPECT_EQ(leggiArgomento(aperti[0], u"prog"_s), u"1"_s);
    EXPECT_EQ(prompts.lastMessage(), u"Acquisire la scheda?"_s);
    EXPECT_EQ(f->txtCampo(17)->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ34_NOTE FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2600004'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"da rifare"_s); // what was typed is written with the date
    EXPECT_TRUE(f->frmDati()->isVisibleTo(f.get()));
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

TEST_P(FrmLavoQDb, SeventhRangeTakesTheCustomerNameFromTheAccountingPackage)
{
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Tessitura Serica Lombarda di Como S.p.A.')"_s);
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (12, 'Filatura Alta')"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES (1001, 0, 0, 11)"_s);
    // A customer numbered above 70000, and a supplier: only customers name it.
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES (70001, 0, 0, 12)"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES (1002, 1, 0, 12)"_s);
    exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN) VALUES ('2670001', 'vecchio')"_s);
    auto f = apri(QString());
    ASSERT_TRUE(f);
    struct Caso {
        QString numero, cliente, atteso;
    } casi[] = {
        {u"2670001"_s, u"1001"_s, u"Tessitura Serica Lombarda di C"_s},
        {u"2670001"_s, u"70001"_s, u"Filatura Alta"_s},
        {u"2670001"_s, u"1002"_s, u"invariato"_s},
        {u"2600001"_s, u"1001"_s, u"invariato"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.numero + u' ' + c.cliente).toStdString());
        f->Command2_Click();
        f->txtCampo(0)->setText(c.numero);
        f->cmdTrovaLavo_Click();
        ASSERT_TRUE(f->ordineCorrente());
        f->txtCampo(19)->setText(u"invariato"_s);
        f->txtCampo(1)->setText(c.cliente);
        EXPECT_EQ(f->txtCampo(19)->text(), c.atteso);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(FrmLavoQDb, LeavingTheVisitFieldCopiesItsWorkOrderAgain)
{
    auto f = apri(QString());
    ASSERT_TRUE(f);
    f->txtCampo(0)->setText(u"2600001"_s);
    f->cmdTrovaLavo_Click();
    ASSERT_TRUE(f->ordineCorrente());
    f->txtCampo(14)->setText(u"V2"_s);
    struct Caso {
        const char *nome;
        QString visita;
        Qt::FocusReason motivo;
        QString articolo; // after the field is left, "ALTRO" typed before
    } casi[] = {
        {"another work order", u"V2"_s, Qt::TabFocusReason, u"RASO"_s},
        {"the same work order again", u"V2"_s, Qt::MouseFocusReason, u"RASO"_s},
        {"another window takes the focus", u"V2"_s, Qt::ActiveWindowFocusReason, u"ALTRO"_s},
        {"a blank field", u"  "_s, Qt::TabFocusReason, u"ALTRO"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.visita != f->txtCampo(14)->text())
            f->txtCampo(14)->setText(c.visita);
        f->txtCampo(4)->setText(u"ALTRO"_s);
        QFocusEvent fuori(QEvent::FocusOut, c.motivo);
        QApplication::sendEvent(f->txtCampo(14), &fuori);
        EXPECT_EQ(f->txtCampo(4)->text(), c.articolo);
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ33_DISPOVISITA, KQ33_ARTICOLO FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = '2600001'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"V2"_s);
    EXPECT_EQ(q.value(1).text(), u"RASO"_s); // the copy saves the order
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The boxes of the order and of the test: the one being typed in pale
// yellow, the locked test code grey, the others in the window's colour;
// leaving a box puts it back.
TEST_P(FrmLavoQDb, TheBoxWithTheFocusIsYellowTheLockedOneGrey)
{
    const QColor giallo(253, 245, 174), grigio(224, 224, 224);
    auto f = apri(u"V1"_s);
    ASSERT_TRUE(f);
    const QColor fondoForma = f->palette().color(QPalette::Base);
    const int campi[] = {0, 1, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 32};
    const struct {
        int campo;
        QEvent::Type evento;
        int giallo; // the box in yellow afterwards, -1 none
    } casi[] = {
        {11, QEvent::FocusIn, 11},
        {21, QEvent::FocusIn, 21},
        {12, QEvent::FocusIn, 12},
        {12, QEvent::FocusOut, -1},
        {32, QEvent::FocusIn, -1}, // locked: grey with the focus too
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.campo) + (c.evento == QEvent::FocusIn ? " in" : " out"));
        QFocusEvent e(c.evento, Qt::TabFocusReason);
        QApplication::sendEvent(f->txtCampo(c.campo), &e);
        for (int i : campi) {
            const QColor atteso = i == 32 ? grigio : i == c.giallo ? giallo : fondoForma;
            EXPECT_EQ(f->txtCampo(i)->palette().color(QPalette::Base), atteso) << "txtCampo(" << i << ")";
        }
    }
}

TZ_INSTANTIATE_DB_TEST(FrmLavoQDb);

} // namespace
