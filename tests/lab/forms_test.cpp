// The catalogue and register forms offscreen: what the opener hands them,
// the grid, the processing chosen after "Nuova", Esc with a row open.
#include "lab/labarea.h"
#include "lab/lavorazioni/frmgestlavo.h"
#include "lab/lavorazioni/frmlavo.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/domande.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void formLabAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class FormLabDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&formLabAree);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('D1', '45', 'RASO')"_s);
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
             "VALUES ('G', '', 'LAV', 'Lavaggio', 12.3456)"_s);
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
             "VALUES ('C', '0000045', 'PH', 'Misura del pH', 30)"_s);
    }
    void exec(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    ScriptedPromptService prompts;
};

TEST_P(FormLabDb, RegisterNewRowTakesTheChosenProcessing)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmLavo"_s, componiArgomenti({{u"dispo"_s, u"D1"_s}})));
    auto *f = qobject_cast<FrmLavo *>(w.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLineEdit *>(u"txtCampoDispo_1"_s)->text(), u"45"_s);
    f->impostaRicerca([](const RichiestaRicerca &r) {
        EXPECT_EQ(r.pCaption, u"Trova Lavorazione"_s);
        return u"LAV"_s;
    });
    f->CmdNewLavo_Click();
    EXPECT_TRUE(f->modifica());
    EXPECT_EQ(f->UltNum()->text(), u"1"_s);
    EXPECT_EQ(f->txtCampo(15)->text(), u"01"_s);
    EXPECT_EQ(f->txtCampo(10)->text(), u"12,35"_s);
    EXPECT_EQ(f->findChild<QLineEdit *>(u"txtdecodLav"_s)->text(), u"Lavaggio"_s);

    // Esc keeps the open row, and so does the window's close button.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f, &esc);
    EXPECT_TRUE(f->modifica());
    f->show();
    test::chiudiFinestra(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->modifica());

    f->txtCampo(13)->setText(u"B7"_s);
    f->CmdRegLavo_Click();
    EXPECT_FALSE(f->modifica());
    ASSERT_EQ(f->GridLavo()->rowCount(), 1);
    EXPECT_EQ(f->GridLavo()->item(0, 1)->text(), u"LAV"_s);
    EXPECT_EQ(f->GridLavo()->item(0, 5)->text(), u"B7"_s);

    // A second row; the register read again stands on its first row.
    f->CmdNewLavo_Click();
    f->CmdRegLavo_Click();
    ASSERT_EQ(f->GridLavo()->rowCount(), 2);
    f->GridLavo()->setCurrentCell(1, 0);
    f->cmdModiLavo_Click();
    EXPECT_EQ(f->txtCampo(15)->text(), u"02"_s);
    f->CmdAnnLavo_Click();
    EXPECT_EQ(f->GridLavo()->currentRow(), 0);

    // A missing work order is told by the question form with its one answer.
    RichiestaDomanda chiesta;
    impostaMostraDomanda([&](const RichiestaDomanda &r) {
        chiesta = r;
        return int16_t(0);
    });
    f->txtCampo(0)->setText(u"NONCE"_s);
    f->cmdTrovaDispo_Click();
    impostaMostraDomanda({});
    EXPECT_EQ(chiesta.domanda, u"La scheda richiesta non esiste"_s);
    EXPECT_EQ(chiesta.risposte.mid(0, 3), (QStringList{u"Ok"_s, QString(), QString()}));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(f->findChild<QLineEdit *>(u"txtCampoDispo_1"_s)->text().isEmpty());
    EXPECT_EQ(f->GridLavo()->rowCount(), 2); // the grid keeps what it showed
    // While the field names the work order looked up in vain, the commands
    // on the register's rows, the loaded work order's, are refused.
    f->impostaRicerca([](const RichiestaRicerca &) { return QString(); });
    const QString rifiuto =
        u"La disposizione NONCE non è stata caricata: il registro mostra la disposizione D1."_s;
    const struct {
        const char *nome;
        std::function<void()> comando;
    } rifiutati[] = {
        {"new row", [&] { f->CmdNewLavo_Click(); }},
        {"modify", [&] { f->cmdModiLavo_Click(); }},
        {"delete", [&] { f->cmdDelLavo_Click(); }},
    };
    for (const auto &c : rifiutati) {
        SCOPED_TRACE(c.nome);
        prompts.shown.clear();
        prompts.answer(Answer::Yes);
        c.comando();
        EXPECT_EQ(prompts.messages(), QStringList{rifiuto});
        EXPECT_FALSE(f->modifica());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ05_PROVE"_s) && q.next());
        EXPECT_EQ(NullInLong(q.value(0)), 2);
    }
    // Named again, "Nuova" adds to the work order loaded, and the row added
    // shows when the register is read again, the choice cancelled.
    f->txtCampo(0)->setText(u"D1"_s);
    f->CmdNewLavo_Click();
    EXPECT_EQ(f->txtCampo(15)->text(), u"03"_s);
    f->CmdAnnLavo_Click();
    ASSERT_EQ(f->GridLavo()->rowCount(), 3);
    EXPECT_EQ(f->GridLavo()->item(2, 0)->text(), u"03"_s);
    EXPECT_EQ(f->GridLavo()->item(2, 7)->text(), u"D1"_s);
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// The search of open work orders hands back the number trimmed: a work
// order an importer stored with a blank after it loads all the same.
TEST_P(FormLabDb, RegisterLoadsAnOrderStoredWithABlankAfterItsNumber)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_STATO) "
         "VALUES ('D2 ', '46', 'TELA', 'A')"_s);
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmLavo"_s, QString()));
    auto *f = qobject_cast<FrmLavo *>(w.get());
    ASSERT_TRUE(f);
    int domande = 0;
    impostaMostraDomanda([&](const RichiestaDomanda &) {
        ++domande;
        return int16_t(0);
    });
    f->impostaRicerca([](const RichiestaRicerca &) { return u"D2"_s; });
    f->cmdRicerca2_Click();
    impostaMostraDomanda({});
    EXPECT_EQ(domande, 0);
    EXPECT_EQ(f->findChild<QLineEdit *>(u"txtCampoDispo_1"_s)->text(), u"46"_s);
    EXPECT_EQ(f->findChild<QLineEdit *>(u"txtCampoDispo_4"_s)->text(), u"TELA"_s);
}

// A work order kept under both spellings ("D1" and "D1 ") is two work
// orders: each loaded shows its own customer and article, and a line added
// with "Nuova" and registered goes to it, not to the other. A number typed
// with a blank after it that no work order keeps so is the work order as
// stored, its lines written without the blank.
TEST_P(FormLabDb, RegisterOfEachSpellingShowsAndAddsItsOwn)
{
    exec(
        u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('D1 ', '99', 'TWILL')"_s);
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('D7', '47', 'SAIA')"_s);
    const struct {
        const char *digitato, *cliente, *articolo, *linea, *altra;
    } casi[] = {
        {"D1", "45", "RASO", "D1", "D1 "},
        {"D1 ", "99", "TWILL", "D1 ", "D1"},
        {"D7 ", "47", "SAIA", "D7", "D7 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(("'" + std::string(c.digitato) + "'").c_str());
        exec(u"DELETE FROM KQ05_PROVE"_s);
        FrmLavo f;
        f.impostaRicerca([](const RichiestaRicerca &) { return u"LAV"_s; });
        f.txtCampo(0)->setText(QString::fromLatin1(c.digitato));
        f.cmdTrovaDispo_Click();
        EXPECT_EQ(f.findChild<QLineEdit *>(u"txtCampoDispo_1"_s)->text(), QString::fromLatin1(c.cliente));
        EXPECT_EQ(f.findChild<QLineEdit *>(u"txtCampoDispo_4"_s)->text(), QString::fromLatin1(c.articolo));
        f.CmdNewLavo_Click();
        f.txtCampo(13)->setText(u"B7"_s);
        f.CmdRegLavo_Click();
        EXPECT_EQ(f.GridLavo()->rowCount(), 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ05_COD_SPROVA, KQ05_COD_APROVA, KQ05_BAGNO FROM KQ05_PROVE "
                           "WHERE KQ05_CODNUMERO_KQ02 = ?"_s,
                           {DbValue(QString::fromLatin1(c.linea))}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)) + u'/' + NullInTesto(q.value(1)) + u'/' + NullInTesto(q.value(2)),
                  u"01/LAV/B7"_s);
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ?"_s,
                           {DbValue(QString::fromLatin1(c.altra))}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
    }
}

// A row stays open in the register while the invoicing marks the work
// order's lines invoiced: "Registra" writes what the user changed, so the
// mark set meanwhile stays and the line is not invoiced twice. A mark the
// user types is his. A price changed on a line invoiced meanwhile, or a
// field the other workstation stored otherwise, is refused once with what
// stands now, the typing kept on the form; the second "Registra" writes it.
TEST_P(FormLabDb, RegisterWritesOnlyTheFieldsChanged)
{
    const struct {
        const char *nome;
        const char *marca;    // the invoiced mark as the row opens (SQL)
        const char *altrove;  // what another workstation sets meanwhile (SQL SET; nullptr: none)
        int campo;            // the field typed into
        const char *digitato;
        const char *marcaAttesa;
        const char *bagnoAtteso;
        double prezzoAtteso;
        const char *codice = "LAV"; // the line's processing code, kept as stored
        bool rifiutata = false;     // the first "Registra" refused with a message
    } casi[] = {
        {"BathTyped", "NULL", "KQ05_FATTURATA = 'X'", 13, "B7", "X", "B7", 12.3456},
        {"PriceTypedOnALineInvoicedMeanwhile", "NULL", "KQ05_FATTURATA = 'X'", 10, "13", "X", "", 13, "LAV", true},
        {"BathTypedOverAnotherBath", "NULL", "KQ05_BAGNO = 'B9'", 13, "B7", "", "B7", 12.3456, "LAV", true},
        {"MarkCleared", "'X'", nullptr, 14, "", "", "", 12.3456},
        {"MarkTyped", "NULL", nullptr, 14, "X", "X", "", 12.3456},
        // A code wider than what may be typed (a customer's price list copied
        // into the lines) is shown and saved whole.
        {"LongCodeKept", "NULL", nullptr, 13, "B7", "", "B7", 12.3456, "LAVAGGIO-DELICATO-40"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ05_PROVE"_s);
        exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA, KQ05_PREZZO, "
             "KQ05_QUANTITA, KQ05_FATTURATA) VALUES ('D1', '01', '%2', 12.3456, 2, %1)"_s.arg(
                 QString::fromLatin1(c.marca), QString::fromLatin1(c.codice)));
        FrmLavo f;
        f.txtCampo(0)->setText(u"D1"_s);
        f.cmdTrovaDispo_Click();
        f.cmdModiLavo_Click();
        ASSERT_TRUE(f.modifica());
        EXPECT_EQ(f.txtCampo(32)->text(), QString::fromLatin1(c.codice));
        if (c.altrove)
            exec(u"UPDATE KQ05_PROVE SET %1 WHERE KQ05_CODNUMERO_KQ02 = 'D1'"_s.arg(QString::fromLatin1(c.altrove)));
        f.txtCampo(c.campo)->setText(QString::fromLatin1(c.digitato));
        const qsizetype messaggi = prompts.messages().size();
        f.CmdRegLavo_Click();
        EXPECT_EQ(f.modifica(), c.rifiutata);
        EXPECT_EQ(prompts.messages().size() - messaggi, c.rifiutata ? 1 : 0);
        Query q(conn());
        if (c.rifiutata) {
            // Nothing written; the form shows what is stored now with the
            // typing laid over it.
            ASSERT_TRUE(q.exec(u"SELECT KQ05_PREZZO, KQ05_BAGNO FROM KQ05_PROVE"_s));
            ASSERT_TRUE(q.next());
            EXPECT_DOUBLE_EQ(NullInValuta(q.value(0)).toDouble(), 12.3456);
            EXPECT_EQ(NullInTesto(q.value(1)), c.campo == 13 ? u"B9"_s : QString());
            EXPECT_EQ(f.txtCampo(c.campo)->text(), QString::fromLatin1(c.digitato));
            EXPECT_EQ(f.txtCampo(14)->text(), QString::fromLatin1(c.marcaAttesa));
            f.CmdRegLavo_Click();
            EXPECT_FALSE(f.modifica());
            EXPECT_EQ(prompts.messages().size() - messaggi, 1);
        }
        ASSERT_TRUE(q.exec(u"SELECT KQ05_FATTURATA, KQ05_BAGNO, KQ05_PREZZO, KQ05_QUANTITA, KQ05_COD_APROVA "
                           "FROM KQ05_PROVE"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.marcaAttesa));
        EXPECT_EQ(NullInTesto(q.value(1)), QString::fromLatin1(c.bagnoAtteso));
        EXPECT_DOUBLE_EQ(NullInValuta(q.value(2)).toDouble(), c.prezzoAtteso);
        EXPECT_DOUBLE_EQ(NullInValuta(q.value(3)).toDouble(), 2);
        EXPECT_EQ(NullInTesto(q.value(4)), QString::fromLatin1(c.codice));
    }
}

// Another work order loaded while its register cannot be read: the grid
// no longer shows the rows of the one before as if they were its own, and
// "Elimina" finds nothing to delete among them.
TEST_P(FormLabDb, ARegisterThatCannotBeReadShowsNoOtherWorkOrdersRows)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('D2', '46', 'TELA')"_s);
    exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA) VALUES ('D1', '01', 'LAV')"_s);
    FrmLavo f;
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    ASSERT_EQ(f.GridLavo()->rowCount(), 1);
    exec(u"ALTER TABLE KQ05_PROVE RENAME TO KQ05_ALTROVE"_s);
    f.txtCampo(0)->setText(u"D2"_s);
    f.cmdTrovaDispo_Click();
    EXPECT_EQ(f.GridLavo()->rowCount(), 0);
    EXPECT_FALSE(prompts.messages().isEmpty()); // the failed read is told
    exec(u"ALTER TABLE KQ05_ALTROVE RENAME TO KQ05_PROVE"_s);
    const qsizetype detti = prompts.shown.size();
    prompts.answer(Answer::Yes);
    f.cmdDelLavo_Click();
    EXPECT_EQ(prompts.shown.size(), detti); // nothing to delete: not even asked
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = 'D1'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"1"_s);
}

// Leaving the price field: a point typed for the decimal comma becomes the
// comma; a price shown with its comma and thousands dots stays a number.
TEST_P(FormLabDb, RegisterPriceFieldLeftWithAPoint)
{
    exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_PREZZO = 1234.5 WHERE KQ14_CODLAV = 'LAV'"_s);
    const struct {
        const char *digitato, *lasciato, *salvato;
    } casi[] = {
        {nullptr, "1.234,50", "1234,5"}, // as the catalogue choice shows it
        {"12.5", "12,5", "12,5"},
        {"12,5", "12,5", "12,5"},
    };
    FrmLavo f;
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    f.impostaRicerca([](const RichiestaRicerca &) { return u"LAV"_s; });
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lasciato);
        f.CmdNewLavo_Click();
        ASSERT_TRUE(f.modifica());
        if (c.digitato)
            f.txtCampo(10)->setText(QString::fromLatin1(c.digitato));
        QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.txtCampo(10), &fuori);
        EXPECT_EQ(f.txtCampo(10)->text(), QString::fromUtf8(c.lasciato));
        f.CmdRegLavo_Click();
        EXPECT_FALSE(f.modifica());
        const int ultima = f.GridLavo()->rowCount() - 1;
        ASSERT_GE(ultima, 0);
        EXPECT_EQ(f.GridLavo()->item(ultima, 2)->text(), QString::fromLatin1(c.salvato));
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The search over the open work orders and "+" (a new work order made on
// the work-order form) both put a work order into the field and load it.
TEST_P(FormLabDb, RegisterSearchAndPlusLoadTheWorkOrderTheyGive)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) VALUES ('D2', 'C', '46')"_s);
    // The fake work-order form goes, the real one comes back, whatever fails.
    struct Ripristino {
        FormRegistry::Copia registro = FormRegistry::instance().copia();
        ~Ripristino() { FormRegistry::instance().ripristina(registro); }
    } ripristino;
    QString salvata;
    QStringList aperture;
    FormRegistry::instance().registerForm(u"frmGestTarno"_s, [&](const QString &arg) -> QWidget * {
        aperture << arg;
        globals().DispoConsegnata = salvata;
        return nullptr;
    });
    struct Caso {
        const char *bottone;
        QString data; // what the search returns or the work-order form saved
        QString campo, cliente;
    } casi[] = {
        {"cmdRicerca2", u"D1"_s, u"D1"_s, u"45"_s},
        {"cmdRicerca2", QString(), u"PRIMA"_s, QString()}, // cancelled: nothing changes
        {"cmdnuovadispo", u"D1"_s, u"D1"_s, u"45"_s},
        {"cmdnuovadispo", QString(), QString(), QString()}, // nothing saved: the field empty, nothing loaded
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.bottone);
        FrmLavo f;
        QStringList offerte;
        f.impostaRicerca([&](const RichiestaRicerca &r) {
            EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
            const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
            Query s(conn());
            EXPECT_TRUE(s.exec(q.sql, q.params)) << s.lastError().toStdString();
            while (s.next())
                offerte << NullInTesto(s.value(r.pCampoRitorno));
            return c.data;
        });
        salvata = c.data;
        aperture.clear();
        f.txtCampo(0)->setText(u"PRIMA"_s);
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(c.bottone));
        ASSERT_TRUE(b);
        b->click();
        EXPECT_EQ(f.txtCampo(0)->text(), c.campo);
        EXPECT_EQ(f.findChild<QLineEdit *>(u"txtCampoDispo_1"_s)->text(), c.cliente);
        if (QLatin1StringView(c.bottone) == "cmdRicerca2"_L1)
            EXPECT_EQ(offerte, QStringList({u"D1"_s})); // the open work orders only
        else
            EXPECT_EQ(aperture, QStringList({u"Tarno"_s}));
        EXPECT_TRUE(globals().DispoConsegnata.isEmpty());
    }
}

TEST_P(FormLabDb, RegisterLeavingTheWorkOrderFieldLoadsItAgain)
{
    FrmLavo f;
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    EXPECT_EQ(f.GridLavo()->rowCount(), 0);
    struct Caso {
        const char *nome;
        Qt::FocusReason motivo;
        int righe; // of the grid after the field is left, one more row stored before
    } casi[] = {
        {"the same work order, left with Tab", Qt::TabFocusReason, 1},
        {"another window takes the focus", Qt::ActiveWindowFocusReason, 1},
        {"left with the mouse", Qt::MouseFocusReason, 3},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES ('D1', '%1')"_s.arg(++n, 2, 10,
                                                                                                        QChar(u'0')));
        QFocusEvent fuori(QEvent::FocusOut, c.motivo);
        QApplication::sendEvent(f.txtCampo(0), &fuori);
        EXPECT_EQ(f.GridLavo()->rowCount(), c.righe);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The register's boxes: the one being typed in pale yellow, the locked
// progressive grey, the others in the window's colour; leaving a box puts
// it back.
TEST_P(FormLabDb, RegisterBoxWithTheFocusIsYellowTheLockedOneGrey)
{
    const QColor giallo(253, 245, 174), grigio(224, 224, 224);
    FrmLavo f;
    const QColor fondoForma = f.palette().color(QPalette::Base);
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    f.impostaRicerca([](const RichiestaRicerca &) { return QString(); });
    f.CmdNewLavo_Click();
    ASSERT_TRUE(f.modifica());
    auto fondo = [&f](int i) { return f.txtCampo(i)->palette().color(QPalette::Base); };
    const struct {
        int campo;
        QEvent::Type evento;
        int giallo; // the box in yellow afterwards, -1 none
    } casi[] = {
        {10, QEvent::FocusIn, 10},
        {32, QEvent::FocusIn, 32},
        {12, QEvent::FocusIn, 12},
        {12, QEvent::FocusOut, -1},
        {0, QEvent::FocusIn, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.campo) + (c.evento == QEvent::FocusIn ? " in" : " out"));
        QFocusEvent e(c.evento, Qt::TabFocusReason);
        QApplication::sendEvent(f.txtCampo(c.campo), &e);
        for (int i : {0, 10, 11, 12, 13, 14, 15, 32}) {
            const QColor atteso = i == 15 ? grigio : i == c.giallo ? giallo : fondoForma;
            EXPECT_EQ(fondo(i), atteso) << "txtCampo(" << i << ")";
        }
    }
}

TEST_P(FormLabDb, CatalogueShowsTheListTheOpenerChose)
{
    for (const bool lab : {false, true}) {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(lab ? u"FrmGestLavoQ"_s : u"FrmGestLavo"_s));
        auto *f = qobject_cast<FrmGestLavo *>(w.get());
        ASSERT_TRUE(f);
        f->findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"C"_s);
        f->findChild<QLineEdit *>(u"txtChiave_1"_s)->setText(u"45"_s);
        f->findChild<QLineEdit *>(u"txtDecodChiave"_s)->setText(u"Listino cliente X"_s);
        f->rileggiLista();
        ASSERT_EQ(f->GridLavo()->rowCount(), 1);
        EXPECT_EQ(f->GridLavo()->item(0, 0)->text(), u"PH"_s);
        EXPECT_EQ(f->lstkit() != nullptr, lab);

        f->txtCampo(0)->setText(u"ph"_s);
        f->cmdCercaCodice();
        EXPECT_EQ(f->txtCampo(1)->text(), u"Misura del pH"_s);
        if (lab) {
            prompts.chooseFile(u"/lab/prove/ph.rtf"_s);
            f->sceltaDocumento();
            EXPECT_EQ(f->txtCampo(3)->text(), u"ph.rtf"_s); // the name, without folder
        }
        EXPECT_TRUE(f->txtCampo(0)->isReadOnly());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f, &esc);
        EXPECT_TRUE(f->logica().riga.has_value()); // Esc keeps the loaded row
        f->show();
        test::chiudiFinestra(f); // and so does the window's close button
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->logica().riga.has_value());
        f->cmdInternav(1);
        EXPECT_FALSE(f->logica().riga.has_value());
        test::chiudiFinestra(f); // with none loaded it closes
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->txtCampo(0)->text().isEmpty());
        EXPECT_FALSE(f->txtCampo(0)->isReadOnly());
    }
}

// A document whose name is wider than its column shows whole and is
// refused by the save, where the box cut it and the test kept a name that
// opens no file.
TEST_P(FormLabDb, ADocumentNameWiderThanItsColumnIsShownWholeAndRefused)
{
    exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_RTF = 'lav.rtf' WHERE KQ14_CODLAV = 'LAV'"_s);
    const QString nome = QString(100, u'x') + u".rtf"_s;
    FrmGestLavo f(true);
    f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
    f.txtCampo(0)->setText(u"LAV"_s);
    f.cmdCercaCodice();
    prompts.chooseFile(u"/lab/prove/"_s + nome);
    f.sceltaDocumento();
    EXPECT_EQ(f.txtCampo(3)->text(), nome);
    f.cmdInternav(0);
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"La lavorazione non è stata registrata: "_s))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(f.logica().riga.has_value()); // kept for correcting
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ14_RTF FROM KQ14_LAVORAZIONI WHERE KQ14_CODLAV = 'LAV'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"lav.rtf"_s);
    // Typing still stops at the column's width.
    f.txtCampo(3)->clear();
    QTest::keyClicks(f.txtCampo(3), QString(110, u'y'));
    EXPECT_EQ(f.txtCampo(3)->text().size(), 100);
}

// "Stampa" prints the list as stored: over a row open on the form it asks
// first, and No leaves the row and what was typed in it.
TEST_P(FormLabDb, PrintingTheListOverAnOpenRowAsksFirst)
{
    FrmGestLavo f(true);
    f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
    f.txtCampo(0)->setText(u"LAV"_s);
    f.cmdCercaCodice();
    ASSERT_TRUE(f.logica().riga.has_value());
    f.txtCampo(1)->setText(u"Lavaggio a secco"_s);
    prompts.answer(Answer::No);
    f.cmdInternav(4);
    EXPECT_EQ(prompts.lastMessage(),
              u"La lavorazione aperta non è stata registrata: annullare le modifiche e stampare il listino?"_s);
    EXPECT_TRUE(f.logica().riga.has_value());
    EXPECT_EQ(f.txtCampo(0)->text(), u"LAV"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"Lavaggio a secco"_s);
}

// A row of the grid clicked while the form holds a row with what was typed
// in it, or a new row not registered yet, loads nothing over it: the clerk
// registers or cancels first. A row left as loaded gives way to the one
// clicked.
TEST_P(FormLabDb, AGridRowClickedOverAnEditedRowKeepsIt)
{
    exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
         "VALUES ('G', '', 'TR', 'Trazione', 5)"_s);
    const struct {
        const char *nome;
        bool nuovo;         // "&Nuovo", then a code no list has
        const char *codice; // looked up first
        const char *digitato; // typed into the description (nullptr: left as loaded)
        const char *codiceDopo, *descrizioneDopo;
    } casi[] = {
        {"a description typed is kept", false, "LAV", "Lavaggio a secco", "LAV", "Lavaggio a secco"},
        {"a row left as loaded gives way", false, "LAV", nullptr, "TR", "Trazione"},
        {"a new row not registered is kept", true, "NEW", nullptr, "NEW", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmGestLavo f(true);
        f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
        f.rileggiLista();
        if (c.nuovo)
            f.cmdInternav(3);
        f.txtCampo(0)->setText(QString::fromLatin1(c.codice));
        f.cmdCercaCodice();
        ASSERT_TRUE(f.logica().riga.has_value());
        if (c.digitato)
            f.txtCampo(1)->setText(QString::fromLatin1(c.digitato));
        int tr = -1;
        for (int r = 0; r < f.GridLavo()->rowCount(); ++r)
            if (f.GridLavo()->item(r, 0)->text() == u"TR"_s)
                tr = r;
        ASSERT_GE(tr, 0);
        f.GridLavo()->setCurrentCell(tr, 0);
        ASSERT_TRUE(f.logica().riga.has_value());
        EXPECT_EQ(f.logica().riga->codLav, QString::fromLatin1(c.codiceDopo));
        EXPECT_EQ(f.txtCampo(0)->text(), QString::fromLatin1(c.codiceDopo));
        EXPECT_EQ(f.txtCampo(1)->text(), QString::fromLatin1(c.descrizioneDopo));
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// "Aggiungi al kit" puts the chosen code into the kit as the code itself:
// one an older program stored with a blank after it would otherwise give
// each test the kit adds a code no result sheet answers to.
TEST_P(FormLabDb, AKitCodeChosenIsAddedWithoutTheBlankAfterIt)
{
    const struct {
        const char *scelto;
        const char *kit;
    } casi[] = {
        {"PH", "PH;"},
        {"PILLING ", "PILLING;"},
        {"", ""}, // closed without a choice: nothing added
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scelto);
        FrmGestLavo f(true);
        f.impostaRicerca([&c](const RichiestaRicerca &) { return QString::fromLatin1(c.scelto); });
        f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
        f.txtCampo(0)->setText(u"LAV"_s);
        f.cmdCercaCodice();
        ASSERT_TRUE(f.logica().riga.has_value());
        f.addKit();
        EXPECT_EQ(f.txtCampo(4)->text(), QString::fromLatin1(c.kit));
        EXPECT_EQ(f.lstkit()->count(), QString::fromLatin1(c.kit).isEmpty() ? 0 : 1);
    }
}

// A zerirad.ini that stands but cannot be read gives no folder of the test
// documents: no file is offered from wherever the dialog opens, as if the
// folder were not set, and the user is told; the document stays as it was.
TEST_P(FormLabDb, AnUnreadableSettingsFileOffersNoDocument)
{
    exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_RTF = 'lav.rtf' WHERE KQ14_CODLAV = 'LAV'"_s);
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    FrmGestLavo f(true);
    f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
    f.txtCampo(0)->setText(u"LAV"_s);
    f.cmdCercaCodice();
    prompts.chooseFile(u"/altrove/ph.rtf"_s);
    const qsizetype prima = prompts.shown.size();
    f.sceltaDocumento();
    EXPECT_EQ(f.txtCampo(3)->text(), u"lav.rtf"_s);
    ASSERT_EQ(prompts.shown.size(), prima + 1);
    EXPECT_NE(prompts.shown.last().kind, u"open"_s);
    EXPECT_TRUE(prompts.lastMessage().contains(u"zerirad.ini"_s)) << prompts.lastMessage().toStdString();
}

// The grid shows the list as last read: the search and the document choice
// read it again when they close, "Elimina" does not.
TEST_P(FormLabDb, CatalogueListReadAgainOnReturnFromItsDialogs)
{
    struct Caso {
        const char *nome;
        std::function<void(FrmGestLavo &)> azione;
        QStringList codici; // of the grid afterwards
    } casi[] = {
        {"search closed without a choice", [](FrmGestLavo &f) { f.cmdRicerca(); }, {u"LAV"_s, u"NUO"_s}},
        {"document choice closed without a file",
         [this](FrmGestLavo &f) {
             prompts.chooseFile(QString());
             f.sceltaDocumento();
         },
         {u"LAV"_s, u"NUO"_s}},
        {"delete answered Yes: the row stays in the grid",
         [this](FrmGestLavo &f) {
             f.txtCampo(0)->setText(u"LAV"_s);
             f.cmdCercaCodice();
             prompts.answer(Answer::Yes);
             f.cmdInternav(2);
         },
         {u"LAV"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ14_LAVORAZIONI WHERE KQ14_CODLAV = 'NUO'"_s);
        FrmGestLavo f(true);
        f.impostaRicerca([](const RichiestaRicerca &) { return QString(); });
        f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
        f.rileggiLista();
        ASSERT_EQ(f.GridLavo()->rowCount(), 1);
        // Another workstation adds a general row meanwhile.
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV) VALUES ('G', '', 'NUO')"_s);
        c.azione(f);
        QStringList codici;
        for (int r = 0; r < f.GridLavo()->rowCount(); ++r)
            codici << f.GridLavo()->item(r, 0)->text();
        codici.sort();
        EXPECT_EQ(codici, c.codici);
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
             "SELECT 'G', '', 'LAV', 'Lavaggio', 12.3456 WHERE NOT EXISTS "
             "(SELECT 1 FROM KQ14_LAVORAZIONI WHERE KQ14_CODLAV = 'LAV' AND KQ14_GRPLAV = 'G')"_s);
    }
}

// The catalogue price that cannot be read is no price of nought: the
// processing is not written with it, and the user is told.
TEST_P(FormLabDb, RegisterChoiceWhosePriceCannotBeReadWritesNothing)
{
    FrmLavo f;
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    f.impostaRicerca([](const RichiestaRicerca &) { return u"LAV"_s; });
    exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTROVE"_s);
    f.CmdNewLavo_Click();
    exec(u"ALTER TABLE KQ14_ALTROVE RENAME TO KQ14_LAVORAZIONI"_s);
    EXPECT_TRUE(f.modifica());
    EXPECT_TRUE(f.txtCampo(10)->text().isEmpty());
    ASSERT_FALSE(prompts.messages().isEmpty());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ05_COD_APROVA, KQ05_PREZZO, KQ05_QUANTITA FROM KQ05_PROVE "
                       "WHERE KQ05_CODNUMERO_KQ02 = 'D1'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_FALSE(q.next());
}

// The description beside a processing code that could not be read is said
// as such: an empty box would tell the code is in no list.
TEST_P(FormLabDb, RegisterDescriptionThatCannotBeReadIsSaid)
{
    FrmLavo f;
    f.txtCampo(0)->setText(u"D1"_s);
    f.cmdTrovaDispo_Click();
    auto *decod = f.findChild<QLineEdit *>(u"txtdecodLav"_s);
    ASSERT_TRUE(decod);
    const struct {
        bool leggibile;
        const char *codice, *descrizione;
    } casi[] = {{true, "LAV", "Lavaggio"}, {true, "XX", ""}, {false, "LAV", "(descrizione non letta)"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        f.txtCampo(32)->clear();
        if (!c.leggibile)
            exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTROVE"_s);
        f.txtCampo(32)->setText(QString::fromLatin1(c.codice));
        if (!c.leggibile)
            exec(u"ALTER TABLE KQ14_ALTROVE RENAME TO KQ14_LAVORAZIONI"_s);
        EXPECT_EQ(decod->text(), QString::fromUtf8(c.descrizione));
    }
}

// Enter typed in a box presses no button: with no row open it opens no
// search, with one open it neither searches nor changes the kit.
TEST_P(FormLabDb, CatalogueEnterInABoxPressesNoButton)
{
    FrmGestLavo f(true);
    int ricerche = 0;
    f.impostaRicerca([&ricerche](const RichiestaRicerca &) {
        ++ricerche;
        return u"PH"_s;
    });
    f.findChild<QLineEdit *>(u"txtChiave_0"_s)->setText(u"G"_s);
    f.show();
    for (const bool aperta : {false, true}) {
        if (aperta) {
            f.txtCampo(0)->setText(u"LAV"_s);
            f.cmdCercaCodice();
            ASSERT_EQ(f.txtCampo(1)->text(), u"Lavaggio"_s);
        }
        for (int campo : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::to_string(aperta) + " " + std::to_string(campo));
            f.txtCampo(campo)->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QTest::keyClick(f.txtCampo(campo), Qt::Key_Return);
            EXPECT_EQ(ricerche, 0);
            EXPECT_EQ(f.txtCampo(0)->text(), aperta ? u"LAV"_s : QString());
            EXPECT_EQ(f.lstkit()->count(), 0);
            EXPECT_TRUE(prompts.shown.isEmpty());
        }
    }
    // Nor does it in the code box, locked while the row is open: the row is
    // not read again over what was typed into it.
    f.txtCampo(1)->setText(u"Lavaggio a secco"_s);
    f.txtCampo(0)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    EXPECT_EQ(f.txtCampo(1)->text(), u"Lavaggio a secco"_s);
    EXPECT_EQ(ricerche, 0);
}

TEST_P(FormLabDb, CatalogueThatCannotBeReadSaysSoOnceAndStaysOpen)
{
    exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTROVE"_s);
    FrmGestLavo f(false);
    f.show();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(u"Errore nell'apertura della gestione difetti. ("_s))
        << prompts.shown[0].text.toStdString();
    EXPECT_TRUE(prompts.shown[0].text.endsWith(u")"_s));
    EXPECT_EQ(prompts.shown[0].title, u"Errore"_s);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);
    EXPECT_TRUE(f.isVisible());
    // A later read that fails is passed over without a message.
    f.hide();
    f.show();
    EXPECT_EQ(prompts.shown.size(), 1);
    exec(u"ALTER TABLE KQ14_ALTROVE RENAME TO KQ14_LAVORAZIONI"_s);
}

TZ_INSTANTIATE_DB_TEST(FormLabDb);

} // namespace
