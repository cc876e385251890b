// The processings still to invoice on both engines: each filter and state
// option against a small set of work orders, "Forza stato" both ways, and
// the export's bytes.
#include "lab/labarea.h"
#include "lab/lavorazioni/dafatturare.h"
#include "lab/lavorazioni/frmgestlavodafatt.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void dafattAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class DaFatturareDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&dafattAree);
        // D1 inspected in time, D2 dispatched without a dispatch date and no
        // date of its own, D3 open and dated on the last day, D4 with a
        // customer that is no number.
        dispo(u"D1"_s, u"45"_s, QDate(2024, 1, 10), u"C"_s, {}, QDate(2024, 2, 20));
        dispo(u"D2"_s, u"120"_s, {}, u"S"_s, {}, QDate(2024, 2, 1));
        dispo(u"D3"_s, u"7"_s, QDate(2024, 3, 15), u"A"_s, {}, {});
        dispo(u"D4"_s, u"ABC"_s, QDate(2024, 1, 5), u"A"_s, {}, {});
        // D5 open, dated on the last day but at 10:30: past the day's start.
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DATA, KQ01_STATO) "
             "VALUES ('D5', '7', ?, 'A')"_s,
             {DbValue(QDateTime(QDate(2024, 3, 15), QTime(10, 30)))});
        // D6 inspected without an inspection date, its one line invoiced.
        dispo(u"D6"_s, u"45"_s, QDate(2024, 1, 12), u"C"_s, {}, {});
        for (const char16_t *lista : {u"", u"0000045", u"0000120"})
            exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
                 "VALUES (?, ?, 'LAV', 'Lavaggio; a 40\r\ngradi', 12.5)"_s,
                 {DbValue(QStringView(lista).isEmpty() ? u"G"_s : u"C"_s), DbValue(QString::fromUtf16(lista))});
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE) "
             "VALUES ('C', '0000045', 'PH', 'Misura del pH')"_s);
        riga(u"D1"_s, u"01"_s, u"LAV"_s, {});
        riga(u"D1"_s, u"02"_s, u"PH"_s, {});
        riga(u"D2"_s, u"01"_s, u"LAV"_s, u"X"_s);
        riga(u"D2"_s, u"02"_s, u"LAV"_s, u""_s);
        riga(u"D3"_s, u"01"_s, u"LAV"_s, {});
        riga(u"D4"_s, u"01"_s, u"LAV"_s, {});
        riga(u"D5"_s, u"01"_s, u"LAV"_s, {});
        riga(u"D6"_s, u"01"_s, u"LAV"_s, u"X"_s);
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    void dispo(const QString &n, const QString &cli, QDate data, const QString &stato, QDate evasa, QDate visitata)
    {
        auto d = [](QDate x) { return x.isValid() ? DbValue(x) : DbValue(); };
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DATA, KQ01_STATO, KQ01_D_EVASA, "
             "KQ01_D_VISITATA, KQ01_CODDES) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {n, cli, d(data), stato, d(evasa), d(visitata), u"Ditta "_s + n});
    }
    void riga(const QString &d, const QString &p, const QString &lav, const std::optional<QString> &fatt)
    {
        exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA, KQ05_FATTURATA, "
             "KQ05_PREZZO, KQ05_QUANTITA) VALUES (?, ?, ?, ?, 12.5, 2)"_s,
             {d, p, lav, fatt ? DbValue(*fatt) : DbValue()});
    }
    // "work order/progressive" of each listed row, in list order.
    std::optional<QStringList> elenco(const FiltroDaFatturare &f)
    {
        LavorazioniDaFatturare l(conn());
        const std::optional<GrigliaDati> g = l.elenco(f);
        if (!g)
            return std::nullopt;
        QStringList out;
        for (const QList<DbValue> &r : g->righe)
            out << r[4].text().trimmed() + u'/' + r[5].text().trimmed();
        return out;
    }
    ScriptedPromptService prompts;
};

TEST_P(DaFatturareDb, FiltersAndStateOptions)
{
    struct Caso {
        const char *nome;
        std::function<void(FiltroDaFatturare &)> cambia;
        QStringList attese;
    };
    const QList<Caso> casi = {
        {"start: inspected by the limit, general list, not invoiced", [](FiltroDaFatturare &) {},
         {u"D2/02"_s, u"D1/01"_s}},
        {"all states", [](FiltroDaFatturare &f) { f.stato = 0; }, {u"D2/02"_s, u"D1/01"_s, u"D3/01"_s}},
        {"open only", [](FiltroDaFatturare &f) { f.stato = 1; }, {u"D3/01"_s}},
        {"dispatched without a dispatch date: never", [](FiltroDaFatturare &f) { f.stato = 2; }, {}},
        {"open and closed", [](FiltroDaFatturare &f) { f.stato = 4; }, {u"D2/02"_s, u"D1/01"_s, u"D3/01"_s}},
        {"limit before the inspection", [](FiltroDaFatturare &f) { f.finoAl = u"19/02/2024"_s; }, {u"D2/02"_s}},
        {"one line per catalogue row without the duplicate filter",
         [](FiltroDaFatturare &f) {
             f.stato = 1;
             f.escludiDuplicati = false;
         },
         {u"D3/01"_s, u"D3/01"_s, u"D3/01"_s}},
        {"a code only in a customer list shows without the duplicate filter",
         [](FiltroDaFatturare &f) {
             f.escludiDuplicati = false;
             f.daCliente = u"45"_s;
             f.aCliente = u"45"_s;
         },
         {u"D1/01"_s, u"D1/01"_s, u"D1/01"_s, u"D1/02"_s}},
        {"invoiced rows too, by work order",
         [](FiltroDaFatturare &f) {
             f.soloDaFatturare = false;
             f.ordine = 1;
             f.stato = 1;
             f.daDispo = u" D3 "_s;
         },
         {u"D3/01"_s}},
        {"customers compared as numbers",
         [](FiltroDaFatturare &f) {
             f.stato = 0;
             f.daCliente = u"10"_s;
             f.aCliente = u"50 e oltre"_s;
         },
         {u"D1/01"_s}},
        {"a customer box that is no number counts as 0",
         [](FiltroDaFatturare &f) {
             f.stato = 0;
             f.aCliente = u"abc"_s;
         },
         {}},
        {"the last day is in, the day before it out",
         [](FiltroDaFatturare &f) {
             f.stato = 1;
             f.aData = u"14/03/2024"_s;
         },
         {}},
        {"a later time of the last day is out, the next day takes it in",
         [](FiltroDaFatturare &f) {
             f.stato = 1;
             f.ordine = 1;
             f.aData = u"16/03/2024"_s;
         },
         {u"D3/01"_s, u"D5/01"_s}},
        {"a work order without a date is dated 1 January 2000",
         [](FiltroDaFatturare &f) {
             f.daData = u"01/01/2000"_s;
             f.aData = u"01/01/2000"_s;
         },
         {u"D2/02"_s}},
        {"inspected without an inspection date: never",
         [](FiltroDaFatturare &f) { f.soloDaFatturare = false; }, {u"D2/01"_s, u"D2/02"_s, u"D1/01"_s}},
        {"a to-date that is no date is 1 January 1900", [](FiltroDaFatturare &f) { f.aData = u"ieri"_s; }, {}},
        {"by work-order date", [](FiltroDaFatturare &f) {
             f.stato = 0;
             f.ordine = 2;
         },
         {u"D2/02"_s, u"D1/01"_s, u"D3/01"_s}},
    };
    for (const Caso &c : casi) {
        FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
        c.cambia(f);
        EXPECT_EQ(elenco(f).value_or(QStringList{u"(failed)"_s}), c.attese) << c.nome;
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// Blanks are as empty as the empty text, as the invoicing registration reads
// them: a line the register lists is the line the next invoice takes, and
// the general list's row with a blank owner code is the general list's.
TEST_P(DaFatturareDb, ABlankMarkOrOwnerCodeReadsAsEmpty)
{
    exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = ' ' WHERE KQ05_CODNUMERO_KQ02 = 'D3'"_s);
    exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_CODICE = '  ' WHERE KQ14_CODICE = ''"_s);
    FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
    f.stato = 1;
    EXPECT_EQ(elenco(f).value_or(QStringList{u"(failed)"_s}), QStringList{u"D3/01"_s});
}

// Register lines stored with a blank after their work order or their
// processing code, as an importer leaves them: the register lists them and
// the invoicing marks them, so they are still to invoice here too.
TEST_P(DaFatturareDb, ALineStoredWithABlankAfterItsCodesIsListed)
{
    exec(u"UPDATE KQ05_PROVE SET KQ05_CODNUMERO_KQ02 = 'D3 ' WHERE KQ05_CODNUMERO_KQ02 = 'D3'"_s);
    exec(u"UPDATE KQ05_PROVE SET KQ05_COD_APROVA = 'LAV ' "
         "WHERE KQ05_CODNUMERO_KQ02 = 'D1' AND KQ05_COD_SPROVA = '01'"_s);
    FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
    f.stato = 0;
    EXPECT_EQ(elenco(f).value_or(QStringList{u"(failed)"_s}), (QStringList{u"D2/02"_s, u"D1/01"_s, u"D3/01"_s}));
}

// A range of work orders that ends with one lists it also when the work
// order or its line keeps the number with the blank an importer leaves.
TEST_P(DaFatturareDb, ARangeEndingWithAWorkOrderKeptWithABlankListsIt)
{
    const struct {
        const char *nome;
        const char *ritocco;
    } casi[] = {
        {"the work order kept with a blank", "UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = 'D3 ' "
                                             "WHERE KQ01_COD_NUMERO_KQ02 = 'D3'"},
        {"its line kept with a blank", "UPDATE KQ05_PROVE SET KQ05_CODNUMERO_KQ02 = 'D3 ' "
                                       "WHERE KQ05_CODNUMERO_KQ02 = 'D3'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = 'D3' WHERE KQ01_COD_NUMERO_KQ02 = 'D3 '"_s);
        exec(u"UPDATE KQ05_PROVE SET KQ05_CODNUMERO_KQ02 = 'D3' WHERE KQ05_CODNUMERO_KQ02 = 'D3 '"_s);
        exec(QString::fromLatin1(c.ritocco));
        FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
        f.stato = 0;
        f.daDispo = u"D3"_s;
        f.aDispo = u"D3"_s;
        EXPECT_EQ(elenco(f).value_or(QStringList{u"(failed)"_s}), QStringList{u"D3/01"_s});
    }
}

// A work order kept under both spellings of its number ("D3" and "D3 ")
// is two work orders: each line is listed once, with its own work order's
// customer, never also with the other's.
TEST_P(DaFatturareDb, EachSpellingsLineIsListedOnceWithItsOwnWorkOrder)
{
    dispo(u"D3 "_s, u"8"_s, QDate(2024, 3, 1), u"A"_s, {}, {});
    riga(u"D3 "_s, u"05"_s, u"LAV"_s, {});
    FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
    f.stato = 0;
    f.daDispo = u"D3"_s;
    f.aDispo = u"D3"_s;
    LavorazioniDaFatturare l(conn());
    const std::optional<GrigliaDati> g = l.elenco(f);
    ASSERT_TRUE(g.has_value());
    QStringList righe;
    for (const QList<DbValue> &r : g->righe)
        righe << r[4].text() + u'/' + r[5].text().trimmed() + u'/' + r[1].text().trimmed();
    EXPECT_EQ(righe, (QStringList{u"D3/01/7"_s, u"D3 /05/8"_s}));
}

TEST_P(DaFatturareDb, StartValuesAndALimitThatIsNoDate)
{
    const FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
    EXPECT_EQ(f.finoAl, u"29/02/2024"_s);
    EXPECT_EQ(f.aData, u"15/03/2024"_s);
    EXPECT_EQ(f.daData, u"01/01/2000"_s);
    EXPECT_EQ(f.stato, 3);
    FiltroDaFatturare g = f;
    g.finoAl = u"fine mese"_s;
    EXPECT_FALSE(elenco(g).has_value());
    EXPECT_NE(prompts.lastMessage().indexOf(u"Visualizza i lavori fino al"_s), -1);
    g.stato = 0; // the limit matters only to options 2 and 3
    EXPECT_TRUE(elenco(g).has_value());
}

TEST_P(DaFatturareDb, ForceTheInvoicedFlagBothWays)
{
    const FiltroDaFatturare f = FiltroDaFatturare::iniziale(QDate(2024, 3, 15));
    LavorazioniDaFatturare l(conn());
    prompts.answer(Answer::No);
    EXPECT_FALSE(l.forzaStato({u"D1"_s, u"01"_s, u"LAV"_s}, {}));
    EXPECT_EQ(elenco(f), (QStringList{u"D2/02"_s, u"D1/01"_s}));
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(l.forzaStato({u"D1 "_s, u"01"_s, u"LAV"_s}, {}));
    EXPECT_EQ(prompts.shown.last().text, u"Indico la lavorazione come già fatturata ?"_s);
    EXPECT_EQ(prompts.shown.last().title, u"Forza stato fatturazione"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_EQ(elenco(f), (QStringList{u"D2/02"_s}));
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(l.forzaStato({u"D1"_s, u"01"_s, u"LAV"_s}, u"X"_s));
    EXPECT_EQ(prompts.shown.last().text, u"Indico la lavorazione come ancora da fatturare ?"_s);
    EXPECT_EQ(elenco(f), (QStringList{u"D2/02"_s, u"D1/01"_s}));
    { // the flag taken back is the empty text, not Null
        Query q(conn());
        ASSERT_TRUE(
            q.exec(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = 'D1' AND KQ05_FATTURATA = ''"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"1"_s);
    }
    // A blank work order asks nothing.
    const qsizetype prima = prompts.shown.size();
    EXPECT_FALSE(l.forzaStato({u"  "_s, u"01"_s, u"LAV"_s}, {}));
    EXPECT_EQ(prompts.shown.size(), prima);
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// Forcing the flag of a listed line changes that line, or says it did not:
// a line without a processing code (a new register line whose choice was
// cancelled) is the line whose code box is empty; a line another
// workstation deleted meanwhile changes nothing and is told.
TEST_P(DaFatturareDb, ForcingTheFlagOfALineItChangesOrSaysSo)
{
    exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES ('D1', '03')"_s);
    // A line an importer wrote in small letters with the blank after its codes.
    exec(
        u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA) VALUES ('d1 ', '04', 'lav ')"_s);
    const struct {
        const char *nome;
        ChiaveLavorazione riga;
        bool cambiata;
    } casi[] = {
        // As the empty box of the form hands it over: no text at all.
        {"a line without a processing code, box never filled", {u"D1"_s, u"03"_s, QString()}, true},
        {"a line without a processing code", {u"D1"_s, u"03"_s, u""_s}, true},
        {"a line deleted meanwhile", {u"D1"_s, u"09"_s, u"LAV"_s}, false},
        {"a line stored in small letters with a blank", {u"D1"_s, u"04"_s, u"LAV"_s}, true},
    };
    LavorazioniDaFatturare l(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompts.shown.clear();
        prompts.answer(Answer::Yes);
        EXPECT_EQ(l.forzaStato(c.riga, {}), c.cambiata);
        Query q(conn());
        ASSERT_TRUE(q.exec(
            u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 IN ('D1', 'D1 ') AND KQ05_COD_SPROVA = ? "
            "AND KQ05_FATTURATA = 'X'"_s,
            {DbValue(c.riga.progressivo)}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), c.cambiata ? u"1"_s : u"0"_s);
        ASSERT_EQ(prompts.shown.size(), c.cambiata ? 1 : 2);
        if (!c.cambiata) {
            EXPECT_TRUE(prompts.lastMessage().startsWith(u"Stato di fatturazione non modificato"_s))
                << prompts.lastMessage().toStdString();
        }
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// A list that could not be read is no empty list: its count does not read
// 0 as if read, and the export is refused for what it is, not with
// "Nessun dato da esportare.".
TEST_P(DaFatturareDb, AListThatCouldNotBeReadIsNoEmptyOne)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestLavoDaFatt"_s));
    auto *f = qobject_cast<FrmGestLavoDaFatt *>(w.get());
    ASSERT_TRUE(f);
    f->txtWizard0->setText(u"fine mese"_s); // option 3 needs the limit as a date
    EXPECT_FALSE(f->cmdAnteprima_Click());
    EXPECT_NE(f->ctlADO->text(), u"0"_s);
    const qsizetype prima = prompts.shown.size();
    f->cmdEsportaXLS_Click();
    ASSERT_EQ(prompts.shown.size(), prima + 1); // no file asked for
    EXPECT_EQ(prompts.shown.last().kind, u"message"_s);
    EXPECT_NE(prompts.lastMessage(), u"Nessun dato da esportare."_s);
    // Read again, the list is what it holds.
    f->txtWizard0->setText(u"29/02/2024"_s);
    f->txtCampo[5]->setText(u"15/03/2024"_s);
    ASSERT_TRUE(f->cmdAnteprima_Click());
    EXPECT_EQ(f->ctlADO->text(), u"2"_s);
}

// Of a work order kept under both spellings ("D3" and "D3 "), each with its
// line 01, forcing the flag of the row the list shows marks that work
// order's line alone, never the other's.
TEST_P(DaFatturareDb, ForcingTheFlagMarksOnlyTheSpellingsOwnLine)
{
    dispo(u"D3 "_s, u"8"_s, QDate(2024, 3, 1), u"A"_s, {}, {});
    riga(u"D3 "_s, u"01"_s, u"LAV"_s, {});
    for (const char *scelta : {"D3", "D3 "}) {
        SCOPED_TRACE(scelta);
        exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = NULL WHERE KQ05_CODNUMERO_KQ02 IN ('D3', 'D3 ')"_s);
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestLavoDaFatt"_s));
        auto *f = qobject_cast<FrmGestLavoDaFatt *>(w.get());
        ASSERT_TRUE(f);
        f->optStatoDispo[0]->setChecked(true);
        f->txtCampo[2]->setText(u"D3"_s);
        f->txtCampo[3]->setText(u"D3"_s);
        f->txtCampo[4]->setText(u"01/01/2000"_s);
        f->txtCampo[5]->setText(u"15/03/2024"_s);
        ASSERT_TRUE(f->cmdAnteprima_Click());
        ASSERT_EQ(f->ctlADO->text(), u"2"_s);
        const QString cliente = QString::fromLatin1(scelta) == u"D3"_s ? u"7"_s : u"8"_s;
        for (int r = 0; r < f->DataGrid1->rowCount(); ++r)
            if (f->DataGrid1->item(r, 1)->text() == cliente)
                f->DataGrid1->setCurrentCell(r, 0);
        prompts.answer(Answer::Yes);
        f->cmdCambiaStatoFatt_Click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ05_CODNUMERO_KQ02 FROM KQ05_PROVE WHERE KQ05_FATTURATA = 'X' AND "
                           "KQ05_CODNUMERO_KQ02 IN ('D3', 'D3 ')"_s));
        QStringList marcate;
        while (q.next())
            marcate << q.value(0).text();
        EXPECT_EQ(marcate, QStringList{QString::fromLatin1(scelta)});
    }
}

TEST_P(DaFatturareDb, FormExportsTheListAndForcesTheCurrentRow)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestLavoDaFatt"_s));
    auto *f = qobject_cast<FrmGestLavoDaFatt *>(w.get());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->optStatoDispo[3]->isChecked());
    EXPECT_TRUE(f->optOrdina[0]->isChecked());
    EXPECT_TRUE(f->chkSoloNull->isChecked() && f->chkSololavDaFatt->isChecked());
    EXPECT_EQ(f->txtCampo[5]->text(), regional::dateText(QDate::currentDate()));
    f->txtCampo[4]->setText(u"01/01/2000"_s);
    f->txtCampo[5]->setText(u"15/03/2024"_s);
    f->txtWizard0->setText(u"29/02/2024"_s);
    ASSERT_TRUE(f->cmdAnteprima_Click());
    EXPECT_EQ(f->ctlADO->text(), u"2"_s);
    {
        // A date from the calendar goes into its box; the list waits for "Anteprima".
        ScriptedDialogs calendario;
        calendario.scegliData(u"01/03/2024"_s);
        f->CmdRicData_Click(0);
        EXPECT_EQ(f->txtCampo[4]->text(), u"01/03/2024"_s);
        EXPECT_EQ(f->ctlADO->text(), u"2"_s);
        f->txtCampo[4]->setText(u"01/01/2000"_s);
    }
    EXPECT_EQ(f->txtDatiLav[2]->text(), u"D2"_s);
    EXPECT_EQ(f->txtDatiLav[3]->text(), u"02"_s);
    EXPECT_EQ(f->txtDatiLav[4]->text(), u"LAV"_s);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"Export.csv"_s);
    prompts.chooseFile(file);
    prompts.answer(Answer::No); // do not open it
    const qsizetype primaDelFile = prompts.shown.size();
    // A row added elsewhere while the file is chosen: the list is read
    // again after writing, before the question whether to open the file.
    QString righeAllaDomanda;
    prompts.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.kind == u"save"_s)
            riga(u"D1"_s, u"03"_s, u"LAV"_s, {});
        if (s.title == u"APRE DOCUMENTO"_s)
            righeAllaDomanda = f->ctlADO->text();
    };
    f->cmdEsportaXLS_Click();
    prompts.whileShown = nullptr;
    EXPECT_EQ(righeAllaDomanda, u"3"_s);
    exec(u"DELETE FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = 'D1' AND KQ05_COD_SPROVA = '03'"_s);
    ASSERT_TRUE(f->cmdAnteprima_Click());
    ASSERT_GT(prompts.shown.size(), primaDelFile);
    EXPECT_EQ(prompts.shown[primaDelFile].kind, u"save"_s);
    EXPECT_TRUE(prompts.shown[primaDelFile].title.isEmpty()); // the platform's own title
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = csv.readAll().split('\n');
    ASSERT_EQ(righe.size(), 4); // header, two rows, nothing after the last CR LF
    EXPECT_EQ(righe[0], "\"SezIva\" ;\"CodCliente\" ;\"Ragione_Sociale_Cliente\" ;\"KQ01_DATA\" ;\"Disposizione\" ;"
                        "\"ProvaNum\" ;\"ProvaCod\" ;\"KQ14_DESCRIZIONE\" ;\"KQ05_PREZZO\" ;\"KQ05_QUANTITA\" ;"
                        "\"KQ05_STATO\" ;\"KQ05_FATTURATA\" ;\"KQ01_STATO\" ;\"KQ01_CLIENTE\" ;\r");
    const QList<QByteArray> campi = righe[1].split(';');
    ASSERT_EQ(campi.size(), 15); // 14 fields, each followed by ";", then the CR
    EXPECT_EQ(campi[1], "120");
    EXPECT_EQ(campi[4], "D2");
    EXPECT_EQ(campi[7], "Lavaggio  a 40  gradi");
    EXPECT_EQ(campi[8], "12,5");
    EXPECT_EQ(campi[14], "\r");
    EXPECT_EQ(prompts.shown.last().title, u"APRE DOCUMENTO"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None); // a plain Yes/No box

    prompts.answer(Answer::Yes);
    f->cmdCambiaStatoFatt_Click();
    EXPECT_EQ(f->ctlADO->text(), u"1"_s);
    EXPECT_EQ(f->txtDatiLav[2]->text(), u"D1"_s);

    // The customer boxes name their customer.
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (5, 'Tessitura Alfa')"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, CG44_CODICE_CG16) "
         "VALUES (45, 0, ?, 1, 5)"_s,
         {DbValue(int(globals().CodiceDitta))});
    // Customers numbered above 70000 are named too; a supplier is no customer.
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, CG44_CODICE_CG16) "
         "VALUES (70045, 0, ?, 1, 5)"_s,
         {DbValue(int(globals().CodiceDitta))});
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, CG44_CODICE_CG16) "
         "VALUES (47, 1, ?, 1, 5)"_s,
         {DbValue(int(globals().CodiceDitta))});
    for (const auto &[codice, nome] : {std::pair{u"45"_s, u"Tessitura Alfa"_s}, std::pair{u"70045"_s, u"Tessitura Alfa"_s},
                                       std::pair{u"46"_s, QString()}, std::pair{u"47"_s, QString()}}) {
        SCOPED_TRACE(codice.toStdString());
        f->txtCampo[0]->setText(codice);
        EXPECT_EQ(f->lbldescli[0]->text(), nome);
    }
    f->txtCampo[0]->setText(u"0"_s);

    // Nothing listed: nothing exported, no file asked for.
    f->txtCampo[1]->setText(u"1"_s);
    f->cmdAnteprima_Click();
    const qsizetype prima = prompts.shown.size();
    f->cmdEsportaXLS_Click();
    ASSERT_EQ(prompts.shown.size(), prima + 1);
    EXPECT_EQ(prompts.lastMessage(), u"Nessun dato da esportare."_s);
}

TZ_INSTANTIATE_DB_TEST(DaFatturareDb);

} // namespace
