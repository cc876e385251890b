// The technical test sheet on both engines: the grid's bindings and Enter
// order, the row created at the first save, "Conferma" with and without the
// compiled-sheet mark, and a refused value that writes nothing.
#include "lab/labarea.h"
#include "lab/lavorazioni/esitoprove.h"
#include "lab/lavorazioni/frmeprove.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

TEST(EsitoProveGriglia, EveryBoxHasOneColumnAndEnterWalksTheColumns)
{
    const QList<int> &c = caselleEsitoProve();
    EXPECT_EQ(c.size(), 24 * 5 + 2);
    QSet<int> indici(c.cbegin(), c.cend());
    QSet<QString> colonne;
    for (int i : c)
        colonne.insert(colonnaEsitoProve(i));
    EXPECT_EQ(indici.size(), c.size());
    EXPECT_EQ(colonne.size(), c.size());
    struct Caso {
        int indice;
        QString colonna;
        int dopo;
    };
    const Caso casi[] = {
        {0, u"KQ17_COD_NUM_KQ01"_s, 1},      // the work order leads to the first title
        {1, u"KQ17_TITOLO1"_s, 6},
        {46, u"KQ17_LAVAGGIOC1"_s, 126},      // into a row counted downwards
        {126, u"KQ17_SECCOT1"_s, 121},
        {122, u"KQ17_SECCOT5"_s, 117},
        {117, u"KQ17_SECCOC5"_s, 55},
        {81, u"KQ17_SPRAY1"_s, 106},
        {102, u"KQ17_SFREGA5"_s, 90},
        {111, u"KQ17_SOLIDITAb1"_s, 96},
        {96, u"KQ17_SOLIDITA1"_s, 2},         // last row to the next column's title
        {99, u"KQ17_SOLIDITA4"_s, 5},
        {100, u"KQ17_SOLIDITA5"_s, 100},      // the last cell keeps the focus
        {101, u"KQ17_FATTURATA"_s, 101},
    };
    for (const Caso &k : casi) {
        EXPECT_EQ(colonnaEsitoProve(k.indice), k.colonna) << k.indice;
        EXPECT_EQ(casellaDopoInvio(k.indice), k.dopo) << k.indice;
    }
    EXPECT_TRUE(colonnaEsitoProve(127).isEmpty());
}

void esitoAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class EsitoProveDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&esitoAree);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('2600001', '45', 'RASO')"_s);
        exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE) "
             "VALUES (45, 'R1', 'RASO', 'C1')"_s);
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    QString uno(const QString &sql)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0))) : u"<none>"_s;
    }
    // The work order as the work-order form hands it: by its key as stored.
    std::unique_ptr<FrmEProve> apri(const QString &cliente = u"45"_s, const QString &dispo = u"2600001"_s)
    {
        QWidget *w = FormRegistry::instance().create(
            u"frmEProve"_s, componiArgomenti({{u"dispo"_s, dispo},
                                              {u"ccolore"_s, u"C1"_s},
                                              {u"cliente"_s, cliente},
                                              {u"articolo"_s, cliente.isEmpty() ? QString() : u"R1"_s}}));
        return std::unique_ptr<FrmEProve>(qobject_cast<FrmEProve *>(w));
    }
    ScriptedPromptService prompts;
    test::ScratchFolder &programma() { return *m_folder; }
};

TEST_P(EsitoProveDb, EnterCreatesTheRowThenConfirmWritesTheColourAndTheMark)
{
    programma().write(u"zerirad.ini"_s, ("[Zerirad]\r\nSchede=" + programma().path().toUtf8() + "/segna_\r\n"));
    auto f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtFields(0)->text(), u"2600001"_s);
    EXPECT_TRUE(f->txtFields(0)->isReadOnly());
    EXPECT_EQ(f->txtccolore()->text(), u"C1"_s);
    // Typing stops at the box's length: 20 for a title, 40 for a colour.
    for (const auto &[casella, lunghezza] : {std::pair{1, 20}, std::pair{6, 40}}) {
        QTest::keyClicks(f->txtFields(casella), QString(lunghezza + 1, u'x'));
        EXPECT_EQ(f->txtFields(casella)->text(), QString(lunghezza, u'x')) << casella;
        f->txtFields(casella)->clear();
        f->txtFields(casella)->setModified(false);
    }
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"0"_s); // opening writes nothing

    f->txtFields(126)->setText(u"-1,5"_s);
    f->txtFields(126)->textEdited(u"-1,5"_s);
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->txtFields(126), &invio);
    EXPECT_FALSE(f->modificata());
    EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600001'"_s), u"-1,5"_s);

    // Another of the customer's articles with the same description keeps
    // its own card.
    exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE) "
         "VALUES (45, 'R2', 'RASO', 'C2')"_s);
    f->txtFields(101)->setText(u"X"_s);
    f->txtccolore()->setText(u"C9"_s);
    prompts.answer(Answer::Yes);
    ASSERT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'R2'"_s), u"C2"_s);
    exec(u"DELETE FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'R2'"_s);
    EXPECT_EQ(prompts.shown.last().text, u"Vuoi segnalare la compilazione della scheda?"_s);
    EXPECT_EQ(prompts.shown.last().title, QString()); // the program's title
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"1"_s);
    EXPECT_EQ(uno(u"SELECT KQ17_FATTURATA FROM KQ17_TABPROVE"_s), u"X"_s);
    EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE"_s), u"-1,5"_s);
    EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C9"_s);
    EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST FROM KQ01_SCHEDE"_s), u"S"_s);
    EXPECT_NE(uno(u"SELECT KQ01_SCHEDADT FROM KQ01_SCHEDE"_s), u"<null>"_s);
    EXPECT_EQ(programma().read(u"segna_2600001"_s), QByteArray("\r\n"));

    // Opened again it shows what was saved.
    auto g = apri();
    EXPECT_EQ(g->txtFields(126)->text(), u"-1,5"_s);
    EXPECT_EQ(g->txtFields(101)->text(), u"X"_s);
}

// The sheet stays open while a work-order save elsewhere sets the sample's
// colour (the sheet's first colour reading) and the article form its colour
// card: a save here writes what was typed, so what the others wrote stays.
// A box, or the card, typed over what the other wrote is refused once,
// saying what stands now, the typing kept; the next save writes it.
TEST_P(EsitoProveDb, ASaveWritesOnlyWhatWasTyped)
{
    const struct {
        const char *nome;
        int casella;          // the box typed into
        const char *testo;
        bool conferma;        // "Conferma" rather than Enter
        const char *ccolore;  // typed into the colour card (nullptr: left)
        const char *colore1;  // KQ17_COLORE1 expected
        const char *carta;    // KQ13_CCOLORE expected
        const char *rifiuto = nullptr; // the first save refused, naming what the other stored
    } casi[] = {
        {"Enter", 126, "-1,5", false, nullptr, "Blu", "C7"},
        {"Confirm", 126, "-1,5", true, nullptr, "Blu", "C7"},
        {"ColourTyped", 6, "Verde", true, nullptr, "Verde", "C7", "Colore\\variante a campione: 1: Blu"},
        {"ColourTypedThenEnter", 6, "Verde", false, nullptr, "Verde", "C7", "Colore\\variante a campione: 1: Blu"},
        // The card typed over the one the article form set meanwhile.
        {"CardTyped", 126, "-1,5", true, "C9", "Blu", "C9", "Colore\\variante a campione: C7"},
        // Typed to what the other set: nothing to tell.
        {"CardTypedAsTheOther", 126, "-1,5", true, "C7", "Blu", "C7"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ17_TABPROVE"_s);
        exec(u"UPDATE KQ13_ARTICOLI SET KQ13_CCOLORE = 'C1'"_s);
        exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES ('2600001', 'Rosso')"_s);
        auto f = apri();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->txtFields(6)->text(), u"Rosso"_s);
        exec(u"UPDATE KQ17_TABPROVE SET KQ17_COLORE1 = 'Blu'"_s);
        exec(u"UPDATE KQ13_ARTICOLI SET KQ13_CCOLORE = 'C7'"_s);
        f->txtFields(c.casella)->setText(QString::fromLatin1(c.testo));
        f->txtFields(c.casella)->textEdited(QString::fromLatin1(c.testo));
        if (c.ccolore)
            f->txtccolore()->setText(QString::fromLatin1(c.ccolore));
        const qsizetype detti = prompts.messages().size();
        const auto salva = [&] {
            if (c.conferma)
                return f->cmdOK_Click();
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(f->txtFields(c.casella), &invio);
            return !f->modificata();
        };
        if (c.rifiuto) {
            EXPECT_FALSE(salva());
            ASSERT_EQ(prompts.messages().size() - detti, 1);
            EXPECT_TRUE(prompts.messages().last().contains(QString::fromLatin1(c.rifiuto)))
                << prompts.messages().last().toStdString();
            EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s), u"Blu"_s); // nothing written
            EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C7"_s);
            EXPECT_EQ(f->txtFields(c.casella)->text(), QString::fromLatin1(c.testo));
            if (c.ccolore) {
                EXPECT_EQ(f->txtccolore()->text(), QString::fromLatin1(c.ccolore));
            }
        }
        EXPECT_TRUE(salva());
        EXPECT_EQ(prompts.messages().size() - detti, c.rifiuto ? 1 : 0);
        EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s), QString::fromLatin1(c.colore1));
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), QString::fromLatin1(c.carta));
        if (c.casella != 6) {
            EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE"_s), QString::fromLatin1(c.testo));
        }
        EXPECT_EQ(uno(u"SELECT KQ17_FATTURATA FROM KQ17_TABPROVE"_s), u"<null>"_s);
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// A sheet whose row could not be read holds nothing of it: no save from it
// writes its empty boxes over the stored row, whichever command runs.
TEST_P(EsitoProveDb, ASheetThatCouldNotBeReadWritesNothingOverTheRow)
{
    exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_TITOLO1, KQ17_COLORE1) VALUES ('2600001', 'T1', 'Rosso')"_s);
    const struct {
        const char *comando;
        std::function<bool(EsitoProve &, const QHash<QString, QString> &)> salva;
    } casi[] = {
        {"Enter", [](EsitoProve &e, const QHash<QString, QString> &v) { return e.registra(u"2600001"_s, v); }},
        {"Conferma",
         [](EsitoProve &e, const QHash<QString, QString> &v) {
             return e.conferma({u"2600001"_s, u"C1"_s, u"45"_s, u"R1"_s}, v, u"C9"_s);
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        EsitoProve esito(conn());
        exec(u"ALTER TABLE KQ17_TABPROVE RENAME TO KQ17_ALTROVE"_s);
        EXPECT_FALSE(esito.carica(u"2600001"_s).has_value());
        exec(u"ALTER TABLE KQ17_ALTROVE RENAME TO KQ17_TABPROVE"_s);
        QHash<QString, QString> vuoti;
        vuoti.insert(u"KQ17_SECCOT1"_s, u"-1"_s);
        EXPECT_FALSE(c.salva(esito, vuoti));
        EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE"_s), u"T1"_s);
        EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s), u"Rosso"_s);
        EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE"_s), u"<null>"_s);
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C1"_s);
    }
}

// The article sheet the card came from, deleted while the sheet was open:
// the card typed has nowhere to go, which is said, not passed for written;
// the next "Conferma" saves the sheet without it.
TEST_P(EsitoProveDb, ACardWhoseArticleWasDeletedMeanwhileIsSaid)
{
    auto f = apri();
    ASSERT_TRUE(f);
    exec(u"DELETE FROM KQ13_ARTICOLI"_s);
    f->txtFields(1)->setText(u"Prova A"_s);
    f->txtFields(1)->textEdited(u"Prova A"_s);
    f->txtccolore()->setText(u"C9"_s);
    const qsizetype detti = prompts.messages().size();
    EXPECT_FALSE(f->cmdOK_Click());
    ASSERT_EQ(prompts.messages().size() - detti, 1);
    EXPECT_TRUE(prompts.messages().last().contains(u"R1"_s)) << prompts.messages().last().toStdString();
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"0"_s);
    EXPECT_EQ(f->txtccolore()->text(), u"C9"_s);
    EXPECT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(prompts.messages().size() - detti, 1);
    EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE"_s), u"Prova A"_s);
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ13_ARTICOLI"_s), u"0"_s);
}

TEST_P(EsitoProveDb, WithoutTheSettingOrOnNoOnlyTheRowAndTheColour)
{
    for (const bool impostazione : {false, true}) {
        programma().write(u"zerirad.ini"_s, impostazione ? QByteArray("[Zerirad]\r\nSchede=" + programma().path().toUtf8()
                                                                    + "/m_\r\n")
                                                       : QByteArray("[Zerirad]\r\n"));
        auto f = apri(impostazione ? QString() : u"45"_s); // the second sheet's article has no sheet row
        f->txtFields(1)->setText(u"Prova A"_s);
        f->txtccolore()->setText(impostazione ? u"ZZ"_s : u"C5"_s);
        const qsizetype prima = prompts.shown.size();
        if (impostazione)
            prompts.answer(Answer::No);
        ASSERT_TRUE(f->cmdOK_Click());
        EXPECT_EQ(prompts.shown.size(), prima + (impostazione ? 1 : 0));
        EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE"_s), u"Prova A"_s);
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C5"_s);
        EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST FROM KQ01_SCHEDE"_s), u"<null>"_s);
        EXPECT_FALSE(QFile::exists(programma().file(u"m_2600001"_s)));
    }
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"1"_s);
}

// A zerirad.ini that stands but cannot be read does not say whether the
// compilation is to be signalled: the sheet is not saved as if no folder
// were set, and the user is told; the next "Conferma" once it reads saves it.
TEST_P(EsitoProveDb, AnUnreadableSettingsFileSavesNoSheetUnsignalled)
{
    ASSERT_TRUE(QDir(programma().path()).mkdir(u"zerirad.ini"_s));
    EsitoProve esito(conn());
    esito.carica(u"2600001"_s);
    QHash<QString, QString> valori;
    valori.insert(u"KQ17_TITOLO1"_s, u"Prova A"_s);
    const AperturaEsitoProve a{u"2600001"_s, u"C1"_s, u"45"_s, u"R1"_s};
    EXPECT_FALSE(esito.conferma(a, valori, u"C5"_s));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains(u"zerirad.ini"_s)) << prompts.lastMessage().toStdString();
    EXPECT_NE(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE"_s), u"Prova A"_s);
    EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C1"_s);
    EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST FROM KQ01_SCHEDE"_s), u"<null>"_s);

    ASSERT_TRUE(QDir(programma().path()).rmdir(u"zerirad.ini"_s));
    programma().write(u"zerirad.ini"_s, "[Zerirad]\r\nSchede=" + programma().path().toUtf8() + "/m_\r\n");
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(esito.conferma(a, valori, u"C5"_s));
    EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE"_s), u"Prova A"_s);
    EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST FROM KQ01_SCHEDE"_s), u"S"_s);
    EXPECT_TRUE(QFile::exists(programma().file(u"m_2600001"_s)));
}

// The colour goes back on the sheet of the customer the code names, read as
// the work-order form read it to find the sheet: "1.045" is customer 1045,
// never customer 1 whose digits it starts with.
TEST_P(EsitoProveDb, TheColourGoesBackOnTheSheetOfTheCustomerTheCodeNames)
{
    programma().write(u"zerirad.ini"_s, "[Zerirad]\r\n");
    exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE) "
         "VALUES (1045, 'R1', 'RASO', 'C1'), (1, 'R1', 'RASO', 'C1')"_s);
    for (const QString &cliente : {u"1045"_s, u" 1045 "_s, u"1.045"_s}) {
        SCOPED_TRACE(cliente.toStdString());
        exec(u"UPDATE KQ13_ARTICOLI SET KQ13_CCOLORE = 'C1'"_s);
        auto f = apri(cliente);
        f->txtccolore()->setText(u"C9"_s);
        ASSERT_TRUE(f->cmdOK_Click());
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = 1045"_s), u"C9"_s);
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = 1"_s), u"C1"_s);
        EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = 45"_s), u"C1"_s);
    }
}

TEST_P(EsitoProveDb, AWorkOrderNotInTheTableGetsNoMarkYetItsMarkerFile)
{
    programma().write(u"zerirad.ini"_s, ("[Zerirad]\r\nSchede=" + programma().path().toUtf8() + "/s_\r\n"));
    exec(u"DELETE FROM KQ01_SCHEDE"_s);
    auto f = apri();
    ASSERT_TRUE(f);
    f->txtFields(1)->setText(u"Prova B"_s);
    prompts.answer(Answer::Yes);
    ASSERT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600001'"_s), u"Prova B"_s);
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), u"0"_s);
    EXPECT_EQ(programma().read(u"s_2600001"_s), QByteArray("\r\n"));
}

// A work order an importer stored with a blank after its number is the
// sheet's work order: it takes the mark.
TEST_P(EsitoProveDb, AWorkOrderStoredWithABlankAfterItsNumberGetsTheMark)
{
    programma().write(u"zerirad.ini"_s, ("[Zerirad]\r\nSchede=" + programma().path().toUtf8() + "/s_\r\n"));
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
    auto f = apri();
    ASSERT_TRUE(f);
    prompts.answer(Answer::Yes);
    ASSERT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST FROM KQ01_SCHEDE"_s), u"S"_s);
    EXPECT_NE(uno(u"SELECT KQ01_SCHEDADT FROM KQ01_SCHEDE"_s), u"<null>"_s);
}

// Of a work order kept under both spellings ("2600001" and "2600001 "),
// two work orders, the sheet's own takes the mark; the other stays unmarked.
TEST_P(EsitoProveDb, OfAWorkOrderKeptUnderBothSpellingsOnlyTheSheetsOwnGetsTheMark)
{
    programma().write(u"zerirad.ini"_s, ("[Zerirad]\r\nSchede=" + programma().path().toUtf8() + "/s_\r\n"));
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) "
         "VALUES ('2600001 ', '45', 'RASO')"_s);
    const struct {
        QString propria, altra; // the sheet's work order, its twin
    } casi[] = {{u"2600001"_s, u"2600001 "_s}, {u"2600001 "_s, u"2600001"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.propria.toStdString() + "|");
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_SCHEDAST = NULL, KQ01_SCHEDADT = NULL"_s);
        auto f = apri(u"45"_s, c.propria);
        ASSERT_TRUE(f);
        prompts.answer(Answer::Yes);
        ASSERT_TRUE(f->cmdOK_Click());
        const QString di = u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '%1'"_s;
        EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST"_s + di.arg(c.propria)), u"S"_s);
        EXPECT_EQ(uno(u"SELECT KQ01_SCHEDAST"_s + di.arg(c.altra)), u"<null>"_s);
        EXPECT_EQ(uno(u"SELECT KQ01_SCHEDADT"_s + di.arg(c.altra)), u"<null>"_s);
        // The marker is named by the number without the blank.
        EXPECT_EQ(programma().read(u"s_2600001"_s), QByteArray("\r\n"));
    }
}

// A sheet stored under the work order with the blank an importer leaves
// after its number is that work order's sheet: shown, and saved into, never
// joined by a second row.
TEST_P(EsitoProveDb, ASheetStoredWithABlankAfterTheNumberIsLoadedAndSavedOnce)
{
    exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES ('2600001 ', 'Rosso')"_s);
    auto f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtFields(6)->text(), u"Rosso"_s);
    f->txtFields(126)->setText(u"-1,5"_s);
    f->txtFields(126)->textEdited(u"-1,5"_s);
    ASSERT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"1"_s);
    EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE"_s), u"-1,5"_s);
    EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s), u"Rosso"_s);
}

// A work order kept under both spellings of its number ("2600001" and
// "2600001 ") is two work orders, each with its own sheet: the sheet of one
// never shows the other's row, nor writes into it.
TEST_P(EsitoProveDb, EachSpellingsSheetIsItsOwn)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) "
         "VALUES ('2600001 ', '45', 'RASO')"_s);
    const struct {
        const char *nome;
        bool rosso;     // "2600001" has a sheet of its own ("Blu" is the sheet of "2600001 ")
        QString aperta; // the work order the sheet is opened for
        const char16_t *mostrato;
        const char16_t *titoloNudo, *titoloBlank; // what each spelling's row then holds
    } casi[] = {{"the other's sheet alone", false, u"2600001"_s, u"", u"Prova A", u"<null>"},
                {"both sheets", true, u"2600001"_s, u"Rosso", u"Prova A", u"<null>"},
                {"the blank's, its twin without one", false, u"2600001 "_s, u"Blu", u"<none>", u"Prova A"},
                {"both sheets, the blank's", true, u"2600001 "_s, u"Blu", u"<null>", u"Prova A"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ17_TABPROVE"_s);
        exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES ('2600001 ', 'Blu')"_s);
        if (c.rosso)
            exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES ('2600001', 'Rosso')"_s);
        auto f = apri(u"45"_s, c.aperta);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtFields(6)->text(), QString::fromUtf16(c.mostrato));
        f->txtFields(1)->setText(u"Prova A"_s);
        f->txtFields(1)->textEdited(u"Prova A"_s);
        ASSERT_TRUE(f->cmdOK_Click());
        EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600001 '"_s), u"Blu"_s);
        EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600001'"_s),
                  QString::fromUtf16(c.titoloNudo));
        EXPECT_EQ(uno(u"SELECT KQ17_TITOLO1 FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 = '2600001 '"_s),
                  QString::fromUtf16(c.titoloBlank));
    }
}

TEST_P(EsitoProveDb, TwoWorkstationsKeepOneRowPerWorkOrder)
{
    std::atomic<bool> via{false};
    std::atomic<int> falliti{0};
    const QString c = conn();
    auto stazione = [&](const QString &titolo) {
        while (!via) {
        }
        EsitoProve e(c);
        for (int i = 0; i < 30; ++i)
            if (!e.registra(u"T"_s + QString::number(i), {{u"KQ17_TITOLO1"_s, titolo}}))
                ++falliti;
        Database::closeThreadConnections();
    };
    std::thread a(stazione, u"A"_s), b(stazione, u"B"_s);
    via = true;
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"30"_s);
}

TEST_P(EsitoProveDb, AValueTooLongWritesNothingAndEscKeepsTheEdits)
{
    auto f = apri();
    f->txtFields(6)->setMaxLength(100); // as if pasted past the box
    f->txtFields(6)->setText(QString(41, u'x'));
    f->txtFields(6)->textEdited({});
    f->txtccolore()->setText(u"C7"_s);
    EXPECT_FALSE(f->cmdOK_Click());
    EXPECT_NE(prompts.lastMessage().indexOf(u"KQ17_COLORE1"_s), -1);
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"0"_s);
    EXPECT_EQ(uno(u"SELECT KQ13_CCOLORE FROM KQ13_ARTICOLI"_s), u"C1"_s);

    f->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->modificata());
    prompts.answer(Answer::Cancel);
    f->reject();
    EXPECT_TRUE(f->isVisible());
    prompts.answer(Answer::No);
    f->reject();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(uno(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), u"0"_s);
}

// A stored value wider than its box may be typed (the column takes more)
// is shown whole, and "Conferma" keeps it whole when it was left as shown.
TEST_P(EsitoProveDb, AStoredValueWiderThanItsBoxIsShownAndKeptWhole)
{
    const QString lungo(45, u'c'); // the colour: 40 typed, 50 stored
    exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES ('2600001', ?)"_s, {DbValue(lungo)});
    auto f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtFields(6)->text(), lungo);
    f->txtFields(126)->setText(u"-1,5"_s);
    f->txtFields(126)->textEdited(u"-1,5"_s);
    EXPECT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(uno(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s), lungo);
    EXPECT_EQ(uno(u"SELECT KQ17_SECCOT1 FROM KQ17_TABPROVE"_s), u"-1,5"_s);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
}

TEST_P(EsitoProveDb, TheBoxWithTheFocusIsYellowTheLockedOneGrey)
{
    auto f = apri();
    auto fondo = [](QLineEdit *e) { return e->palette().color(QPalette::Base); };
    QFocusEvent dentro(QEvent::FocusIn);
    QApplication::sendEvent(f->txtFields(41), &dentro);
    EXPECT_EQ(fondo(f->txtFields(41)), QColor(253, 245, 174));
    EXPECT_EQ(fondo(f->txtFields(0)), QColor(224, 224, 224));
    EXPECT_EQ(fondo(f->txtFields(46)), f->palette().color(QPalette::Base));
    QFocusEvent fuori(QEvent::FocusOut);
    QApplication::sendEvent(f->txtFields(41), &fuori);
    EXPECT_EQ(fondo(f->txtFields(41)), f->palette().color(QPalette::Base));
    EXPECT_EQ(fondo(f->txtFields(0)), QColor(224, 224, 224));
}

TZ_INSTANTIATE_DB_TEST(EsitoProveDb);

} // namespace
