// The allowance dialogs and the packing-list settings.
#include "shipping/packinglist/bonifici.h"
#include "shipping/packinglist/packinglist.h"

#include "core/dialoghiscriptati.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(BonificoManuale, WhatEnterStores)
{
    // A text that is no number confirms nothing and says so: stored as 0,
    // the defect would carry an allowance nobody typed.
    struct Caso {
        QString testo;
        std::optional<QString> atteso;
        bool nonNumero;
    } casi[] = {
        {u"1.5"_s, u"1,5"_s, false},  {u"2,25"_s, u"2,25"_s, false},    {u" 7 "_s, u"7"_s, false},
        {u"1.234,5"_s, u"1234,5"_s, false},
        {u"abc"_s, std::nullopt, true}, {u"1.2.3"_s, std::nullopt, true}, {u"1,5x"_s, std::nullopt, true},
        {u""_s, std::nullopt, false}, {u"   "_s, std::nullopt, false},
    };
    for (const Caso &c : casi) {
        bool nonNumero = !c.nonNumero;
        EXPECT_EQ(bonificoDaTesto(c.testo, &nonNumero), c.atteso) << c.testo.toStdString();
        EXPECT_EQ(nonNumero, c.nonNumero) << c.testo.toStdString();
    }
}

TEST(BonificoManuale, TheDialogHandsTheValueBackOnEnter)
{
    BonificoManuale = u"9"_s;
    frmBonManuale f;
    f.show();
    QTest::keyClick(f.txtcampo, Qt::Key_Return); // blank: stays open
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(BonificoManuale, u"9"_s);
    // No number: said, the dialog stays open with what was typed.
    ScriptedPromptService prompt;
    QTest::keyClicks(f.txtcampo, u"1,5x"_s);
    QTest::keyClick(f.txtcampo, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(BonificoManuale, u"9"_s);
    EXPECT_EQ(f.txtcampo->text(), u"1,5x"_s);
    EXPECT_EQ(prompt.messages(), QStringList{u"Il valore del campo \"Bonifico\" non è un numero valido"_s});
    f.txtcampo->clear();
    QTest::keyClicks(f.txtcampo, u"1.5"_s);
    QTest::keyClick(f.txtcampo, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(BonificoManuale, u"1,5"_s);
}

class ControlloBonifici : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
    }
    void pezza(const QString &dispo, int prog, const DbValue &bonifico, const DbValue &data)
    {
        ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                        .insert(conn(), {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, prog},
                                         {u"KQ02_BONIFICO"_s, bonifico}, {u"KQ02_DATA_LAV"_s, data}})
                        .ok);
    }
    void difetto(const QString &dispo, int prog, int bonifico)
    {
        ASSERT_TRUE(RecordWriter(u"KQ03_DIFETTI"_s)
                        .insert(conn(), {{u"KQ03_COD_NUMERO_KQ02"_s, dispo}, {u"KQ03_COD_PROG"_s, prog},
                                         {u"KQ03_BONIFICO"_s, bonifico}, {u"KQ03_STATO"_s, u"N"_s}})
                        .ok);
    }
    ScriptedPromptService prompt;
};

TEST_P(ControlloBonifici, ListsPiecesWithoutAllowanceWhoseDefectsHaveOne)
{
    const QDate giorno(2026, 3, 10);
    pezza(u"2600001"_s, 1, 0, giorno);            // two defects with allowance: once
    difetto(u"2600001"_s, 1, 2);
    difetto(u"2600001"_s, 1, 3);
    pezza(u"2600001"_s, 2, DbValue(), giorno);    // no allowance at all: not listed
    difetto(u"2600001"_s, 2, 2);
    pezza(u"2600001"_s, 3, 1, giorno);            // its own allowance: not listed
    difetto(u"2600001"_s, 3, 2);
    pezza(u"2600001"_s, 4, 0, giorno);            // defects without allowance
    difetto(u"2600001"_s, 4, 0);
    pezza(u"2600002"_s, 1, 0, DbValue());         // no inspection date: 1 January 2000
    difetto(u"2600002"_s, 1, 1);
    pezza(u"2600003"_s, 1, 0, QDateTime(giorno, QTime(15, 30))); // in the afternoon of the last day: in range
    difetto(u"2600003"_s, 1, 4);
    // An importer's blank after the work order's code, in the defects or in
    // the piece only: the defects are that piece's all the same.
    pezza(u"2600004"_s, 1, 0, giorno);
    difetto(u"2600004 "_s, 1, 5);
    pezza(u"2600005 "_s, 1, 0, giorno);
    difetto(u"2600005"_s, 1, 5);
    // A work order kept under both spellings (two work orders), a piece of
    // the progressive under each: a defect is the piece's of its own
    // spelling, which carries its allowance; the other piece has none to
    // put right.
    pezza(u"2600006"_s, 1, 0, giorno);
    pezza(u"2600006 "_s, 1, 1, giorno);
    difetto(u"2600006 "_s, 1, 5);
    pezza(u"2600007 "_s, 1, 0, giorno);
    pezza(u"2600007"_s, 1, 1, giorno);
    difetto(u"2600007"_s, 1, 5);
    struct Caso {
        QDate dal, al;
        QStringList righe;
        const char *guasta = nullptr; // the pieces that cannot be read
    } casi[] = {
        {giorno, giorno, {u"2600001  -  1"_s, u"2600003  -  1"_s, u"2600004  -  1"_s, u"2600005  -  1"_s}},
        {giorno.addDays(1), giorno.addDays(3), {}},
        {QDate(2000, 1, 1), giorno,
         {u"2600001  -  1"_s, u"2600002  -  1"_s, u"2600003  -  1"_s, u"2600004  -  1"_s, u"2600005  -  1"_s}},
        {QDate(2000, 1, 2), giorno.addDays(-1), {}},
        // A piece that cannot be read part way is a failed check, never the
        // pieces before it as all of them.
        {QDate(2000, 1, 1), giorno, {u"<error>"_s}, "KQ02_COD_NUMERO_KQ01 = '2600003'"},
    };
    for (const Caso &c : casi) {
        std::optional<RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_BONIFICO"_s, QString::fromLatin1(c.guasta));
        EXPECT_EQ(controlloBonifici(conn(), c.dal, c.al).value_or(QStringList{u"<error>"_s}), c.righe)
            << c.dal.toString().toStdString();
    }
}

TEST_P(ControlloBonifici, TheFormRefusesADateItCannotRead)
{
    frmchkBoN f;
    EXPECT_EQ(f.txtCampo11->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    f.lstpezze->addItem(u"vecchia"_s);
    f.txtCampo12->setText(u"31/02/2026"_s);
    f.controlla();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Data non valida: 31/02/2026"_s);
    EXPECT_EQ(f.lstpezze->count(), 1);
    f.txtCampo11->setText(u"01/01/2000"_s);
    f.txtCampo12->setText(u"01/01/2000"_s);
    f.controlla();
    EXPECT_EQ(f.lstpezze->count(), 0);
}

// Enter typed in a date box runs no check: only "Controlla" does.
TEST_P(ControlloBonifici, EnterInADateBoxRunsNoCheck)
{
    frmchkBoN f;
    f.show();
    f.lstpezze->addItem(u"vecchia"_s);
    for (QLineEdit *campo : {f.txtCampo11, f.txtCampo12}) {
        campo->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(f.lstpezze->count(), 1);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

TEST_P(ControlloBonifici, ACheckThatCannotRunKeepsTheLinesFoundLast)
{
    pezza(u"2600001"_s, 1, 0, QDate(2000, 1, 1));
    difetto(u"2600001"_s, 1, 2);
    frmchkBoN f;
    f.txtCampo11->setText(u"01/01/2000"_s);
    f.txtCampo12->setText(u"01/01/2000"_s);
    f.controlla();
    ASSERT_EQ(f.lstpezze->count(), 1);
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ03_DIFETTI"_s));
    f.controlla();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Errore nella lettura delle pezze."_s);
    ASSERT_EQ(f.lstpezze->count(), 1);
    EXPECT_EQ(f.lstpezze->item(0)->text(), u"2600001  -  1"_s);
}

TZ_INSTANTIATE_DB_TEST(ControlloBonifici);

TEST(ImpostazioniPackingList, SettingsCountOnlyAsWritten)
{
    ScratchFolder cartella;
    struct Caso {
        QByteArray zerirad, tarno;
        bool generale, nonChiuse, eva, potere;
        QString pkl;
    } casi[] = {
        {"[Zerirad]\r\nIdPezza=generale\r\nPLnonChiuse=S\r\n[PL]\r\nEvaNonChiuse=S\r\n[Portale]\r\nPKL=/srv/pkl/PKL\r\n",
         "[Varie]\r\nPotere=S\r\n", true, true, true, true, u"/srv/pkl/PKL"_s},
        {"[Zerirad]\r\nIdPezza=Generale\r\nPLnonChiuse=s\r\n[PL]\r\nEvaNonChiuse=N\r\n", "[Varie]\r\nPotere=s\r\n", false,
         false, false, false, u""_s},
        {"", "", false, false, false, false, u""_s},
    };
    for (const Caso &c : casi) {
        cartella.write(u"zerirad.ini"_s, c.zerirad);
        cartella.write(u"TarnoZT.ini"_s, c.tarno);
        const ImpostazioniPL i = leggiImpostazioniPL();
        EXPECT_EQ(i.idPezzaGenerale, c.generale) << c.zerirad.constData();
        EXPECT_EQ(i.nonChiuse, c.nonChiuse) << c.zerirad.constData();
        EXPECT_EQ(i.evaNonChiuse, c.eva) << c.zerirad.constData();
        EXPECT_EQ(i.potere, c.potere) << c.tarno.constData();
        EXPECT_EQ(i.pkl, c.pkl);
    }
}

} // namespace
} // namespace tz::test
