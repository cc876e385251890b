// The manual-pieces form: customer look-up on both engines, the grid and
// its editor, one label per row, the packing-list document and the
// compact family's layout.
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/settings.h"
#include "labels/labelentries.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "reports/packinglist/actpldorvamano.h"
#include "station/simplified/frmtarnofitt.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::semplificate;
using namespace Qt::StringLiterals;

namespace {

class PezzeManualiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
        globals().CodiceDitta = 3;
    }
    void cliente(int codice, int tipo, int ditta, int anagrafica, const std::optional<QString> &nome)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
                           "CG44_CODICE_CG16) VALUES (?, ?, ?, 1, ?)"_s,
                           {codice, tipo, ditta, anagrafica}))
            << q.lastError().toStdString();
        if (nome) {
            ASSERT_TRUE(q.exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (?, ?)"_s,
                               {anagrafica, nome->isNull() ? DbValue() : DbValue(*nome)}))
                << q.lastError().toStdString();
        }
    }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
};

TEST_P(PezzeManualiDb, NomeDelCliente)
{
    cliente(123, 0, 3, 1, u"Tessitura Comasca di Prova con un nome lungo"_s);
    cliente(0, 0, 3, 2, u"Cliente zero"_s);
    cliente(124, 1, 3, 3, u"Un fornitore"_s);
    cliente(125, 0, 4, 4, u"Altra ditta"_s);
    cliente(126, 0, 3, 5, QString()); // a Null name
    const struct {
        QString codice;
        QString atteso;
    } casi[] = {
        {u"00123"_s, u"Tessitura Comasca di Prova con"_s}, // 30 characters
        {u"abc"_s, u"Cliente zero"_s},                     // text is code 0
        // A code no customer has names nobody: the name of the code
        // before it must not stay beside it, on a label or a packing list.
        {u"124"_s, QString()},                             // a supplier
        {u"125"_s, QString()},                             // another company
        {u"126"_s, QString()},                             // a Null name
        {u"123,5"_s, QString()},
        {u"999"_s, QString()},
    };
    frmTarnoFitt f;
    f.Form_Load();
    for (const auto &c : casi) {
        f.campi()->imposta(62, u"<prima>"_s);
        f.campi()->imposta(1, c.codice); // the change runs the look-up
        EXPECT_EQ(f.campi()->testo(62), c.atteso) << c.codice.toStdString();
    }
    // Digit by digit: each code in turn, the name of the one typed last.
    f.campi()->imposta(1, QString());
    f.campi()->imposta(62, QString());
    QTest::keyClicks(f.campi()->campo(1), u"123"_s);
    EXPECT_EQ(f.campi()->testo(62), u"Tessitura Comasca di Prova con"_s);
    QTest::keyClicks(f.campi()->campo(1), u"9"_s);
    EXPECT_EQ(f.campi()->testo(62), QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Esc closes the form by its exit, unless the grid holds typed pieces or
// the operator typed into a field, which the form keeps nowhere it reads
// back; what the form writes into its fields itself does not count.
TEST_P(PezzeManualiDb, EscNonPerdeLePezzeDigitate)
{
    struct Caso {
        const char *nome;
        std::function<void(frmTarnoFitt &)> prepara;
        bool resta;
    };
    const Caso casi[] = {
        {"vuota", [](frmTarnoFitt &) {}, false},
        {"solo i progressivi",
         [](frmTarnoFitt &f) { ASSERT_EQ(f.griglia().genera(u"3"_s), GrigliaPezze::EsitoGenera::Generata); }, false},
        {"una pezza cliente", [](frmTarnoFitt &f) {
             f.griglia().genera(u"3"_s);
             f.griglia().impostaCella(2, 1, u"C-9"_s);
         },
         true},
        {"solo blank", [](frmTarnoFitt &f) {
             f.griglia().genera(u"1"_s);
             f.griglia().impostaCella(1, 3, u"   "_s);
         },
         false},
        {"un progressivo ridigitato", [](frmTarnoFitt &f) {
             f.griglia().genera(u"3"_s);
             f.griglia().impostaCella(2, 0, u"7"_s);
         },
         true},
        // Typed into the cell editor and not yet stored with Enter: the
        // grid holds nothing yet, the editor does.
        {"una cella in scrittura", [](frmTarnoFitt &f) {
             f.ApriEditorCella(1, 1);
             f.textflex->setText(u"C-9"_s);
         },
         true},
        {"l'editor aperto su una cella come sta", [](frmTarnoFitt &f) {
             f.griglia().genera(u"1"_s);
             f.ApriEditorCella(1, 0);
         },
         false},
        {"l'articolo della testata", [](frmTarnoFitt &f) { f.campi()->imposta(4, u"ART-1"_s); }, true},
        {"una nota della pezza", [](frmTarnoFitt &f) { f.campi()->imposta(21, u"da rivedere"_s); }, true},
        {"un campo oltre 99", [](frmTarnoFitt &f) { f.campi()->imposta(164, u"B"_s); }, true},
        {"i campi che la stampa riempie dalla griglia", [](frmTarnoFitt &f) {
             f.griglia().genera(u"1"_s);
             f.CmdStampaCart_Click();
             ASSERT_EQ(f.campi()->testo(67), u"1"_s);
         },
         false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        frmTarnoFitt f;
        f.Form_Load();
        f.lavoroStampa = [](const DisegnoEtichetta &, QString *) { return true; };
        f.show();
        k.prepara(f);
        ASSERT_NE(GuardiaUscita::di(&f), nullptr);
        GuardiaUscita::di(&f)->premiEsc();
        EXPECT_EQ(f.isVisible(), k.resta);
    }
}

TEST_P(PezzeManualiDb, LetturaFallitaUnMessaggio)
{
    Query(conn()).exec(u"DROP TABLE CG16_ANAGGEN"_s);
    frmTarnoFitt f;
    f.Form_Load();
    f.campi()->imposta(62, u"<prima>"_s);
    QTest::keyClicks(f.campi()->campo(1), u"12"_s);
    // Not read: the name shown is no longer known to be the code's.
    EXPECT_EQ(f.campi()->testo(62), QString());
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(f.isEnabled());
}

TEST_P(PezzeManualiDb, RicercaCliente)
{
    cliente(123, 0, 3, 1, u"Tessitura Uno"_s);
    ScriptedDialogs dialoghi;
    frmTarnoFitt f;
    f.Form_Load();
    dialoghi.scegli(u"123"_s);
    f.CmdRicCli_Click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova CLIENTE"_s);
    EXPECT_EQ(f.campi()->testo(1), u"123"_s);
    EXPECT_EQ(f.campi()->testo(62), u"Tessitura Uno"_s);
    // Cancelled: nothing changes.
    dialoghi.scegli(QString());
    f.campi()->imposta(62, u"<prima>"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.campi()->testo(1), u"123"_s);
    EXPECT_EQ(f.campi()->testo(62), u"<prima>"_s);
    // The customer chosen again whose code is already in the field (its
    // name lost to a failed read, or typed over): its name is looked up.
    f.campi()->imposta(62, QString());
    dialoghi.scegli(u"123"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.campi()->testo(62), u"Tessitura Uno"_s);
}

TZ_INSTANTIATE_DB_TEST(PezzeManualiDb);

class PezzeManuali : public testing::Test {
protected:
    void SetUp() override
    {
        cartella.write(u"TarnoZT.ini"_s, "[Varie]\r\nNomeDitta=Tintoria di Prova\r\n");
        f.Form_Load();
        f.show();
    }
    void righe(const QList<QStringList> &celle)
    {
        f.griglia().impostaRighe(int(celle.size()) + 1);
        for (int r = 0; r < celle.size(); ++r)
            for (int c = 0; c < 5; ++c)
                f.griglia().impostaCella(r + 1, c, celle[r].value(c));
    }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
    RecordingShellService shell;
    frmTarnoFitt f;
};

TEST_F(PezzeManuali, ApreConIntestazioneEUnaRiga)
{
    EXPECT_EQ(f.txtintesta->text(), u"Tintoria di Prova"_s);
    EXPECT_EQ(f.Flex->rowCount(), 1);
    EXPECT_EQ(f.Flex->horizontalHeaderItem(1)->text(), u"Pezza cli"_s);
    EXPECT_FALSE(f.textflex->isVisible());
    EXPECT_EQ(f.windowTitle(), QString());
    // The customer search is a picture beside the code, no caption.
    EXPECT_EQ(f.CmdRicCli->text(), QString());
    EXPECT_FALSE(f.CmdRicCli->icon().isNull());
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 1024);
}

// The mill's name heads the packing list: a TarnoZT.ini there but not to
// be read is no file without a name. Said at opening; the name box stays
// empty for the operator to fill.
TEST_F(PezzeManuali, NomeDittaIlleggibileLoDice)
{
    const QString file = cartella.file(u"TarnoZT.ini"_s);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    prompt.shown.clear();
    frmTarnoFitt g;
    g.Form_Load();
    EXPECT_EQ(g.txtintesta->text(), QString());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(file)) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(g.txtintesta->isReadOnly());
    ASSERT_TRUE(QDir().rmdir(file));
}

TEST_F(PezzeManuali, GeneraDalPrompt)
{
    prompt.typeIn(u"3"_s);
    f.cmdPezze_Click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Quante pezze vuoi generare"_s);
    EXPECT_EQ(f.Flex->rowCount(), 3);
    EXPECT_EQ(f.Flex->item(2, 0)->text(), u"3"_s);
    prompt.typeIn(std::nullopt);
    f.cmdPezze_Click();
    EXPECT_EQ(f.Flex->rowCount(), 3);
    prompt.typeIn(u"molte"_s);
    f.cmdPezze_Click();
    EXPECT_EQ(f.Flex->rowCount(), 3);
    EXPECT_EQ(prompt.messages().size(), 0);
    prompt.typeIn(u"20000"_s);
    f.cmdPezze_Click();
    EXPECT_EQ(f.Flex->rowCount(), 9999);
    EXPECT_EQ(prompt.messages().size(), 1);
    f.cmdDel_Click();
    EXPECT_EQ(f.Flex->rowCount(), 9998);
}

TEST_F(PezzeManuali, EditorInvioEClic)
{
    righe({{u"1"_s}, {u"2"_s}});
    f.griglia().impostaCella(1, 1, u"vecchio"_s);
    f.ApriEditorCella(1, 1);
    EXPECT_TRUE(f.textflex->isVisible());
    EXPECT_EQ(f.textflex->text(), u"vecchio"_s);
    EXPECT_EQ(f.textflex->selectedText(), u"vecchio"_s);
    f.textflex->setText(u"C-1"_s);
    QTest::keyClick(f.textflex, Qt::Key_Return);
    EXPECT_EQ(f.griglia().cella(1, 1), u"C-1"_s);
    EXPECT_EQ(f.Flex->item(0, 1)->text(), u"C-1"_s);
    EXPECT_EQ(std::pair(f.rigaCorrente(), f.colonnaCorrente()), std::pair(1, 2));
    // Typed and not stored: a click elsewhere loses it.
    f.textflex->setText(u"perso"_s);
    f.ApriEditorCella(2, 3);
    EXPECT_EQ(f.griglia().cella(1, 2), QString());
    EXPECT_EQ(f.textflex->text(), QString());
    // Enter on the last column of the last row: column 1 of that row.
    f.ApriEditorCella(2, 4);
    f.textflex->setText(u"B"_s);
    QTest::keyClick(f.textflex, Qt::Key_Return);
    EXPECT_EQ(std::pair(f.rigaCorrente(), f.colonnaCorrente()), std::pair(2, 1));
    EXPECT_TRUE(f.textflex->isVisible());
}

// The editor stays over the cell whose text it holds when the grid moves
// under it: what is typed and confirmed with Enter goes into the cell the
// operator sees it over.
TEST_F(PezzeManuali, EditorSegueLaSuaCella)
{
    struct Caso {
        const char *nome;
        std::function<void(frmTarnoFitt &)> muovi;
    };
    const Caso casi[] = {
        {"the grid scrolled",
         [](frmTarnoFitt &f) { f.Flex->verticalScrollBar()->setValue(f.Flex->verticalScrollBar()->maximum()); }},
        {"the form widened", [](frmTarnoFitt &f) { f.resize(f.width() + 300, f.height()); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.typeIn(u"60"_s);
        f.cmdPezze_Click();
        f.resize(1000, 700);
        QCoreApplication::processEvents();
        f.ApriEditorCella(2, 3);
        ASSERT_TRUE(f.textflex->isVisible());
        const QRect prima = f.textflex->geometry();
        c.muovi(f);
        QCoreApplication::processEvents();
        const QRect cella = f.Flex->visualRect(f.Flex->model()->index(1, 3));
        ASSERT_NE(cella.topLeft(), prima.topLeft()) << "the cell did not move";
        EXPECT_EQ(f.textflex->geometry().topLeft(), cella.topLeft());
        EXPECT_EQ(f.textflex->geometry().width(), cella.width());
    }
}

// The editor open on a piece row that then goes (the last row removed, or
// fewer pieces generated): what was typed there belongs to no piece left,
// and Enter must not put it into another one.
TEST_F(PezzeManuali, EditorSuUnaRigaTolta)
{
    struct Caso {
        const char *nome;
        int riga, colonna;
        std::function<void(frmTarnoFitt &, ScriptedPromptService &)> togli;
        bool resta; // the editor's row is still there
    };
    const Caso casi[] = {
        {"Elimina Ultima on the editor's row", 3, 2, [](frmTarnoFitt &f, ScriptedPromptService &) { f.cmdDel_Click(); },
         false},
        {"fewer pieces generated", 3, 3,
         [](frmTarnoFitt &f, ScriptedPromptService &p) {
             p.typeIn(u"1"_s);
             f.cmdPezze_Click();
         },
         false},
        {"Elimina Ultima on another row", 1, 2, [](frmTarnoFitt &f, ScriptedPromptService &) { f.cmdDel_Click(); },
         true},
        // Stampa walks the grid's current cell to the last row's bath: the
        // editor's text still goes into the cell it was opened on.
        {"Stampa over the grid", 1, 2,
         [](frmTarnoFitt &f, ScriptedPromptService &) {
             f.lavoroStampa = [](const DisegnoEtichetta &, QString *) { return true; };
             f.CmdStampaCart_Click();
         },
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        righe({{u"1"_s, u"C-1"_s, u"10"_s, u"1"_s, u"A"_s},
               {u"2"_s, u"C-2"_s, u"20"_s, u"2"_s, u"A"_s},
               {u"3"_s, u"C-3"_s, u"30"_s, u"3"_s, u"A"_s}});
        const semplificate::GrigliaPezze prima = f.griglia();
        f.ApriEditorCella(c.riga, c.colonna);
        f.textflex->setText(u"99"_s);
        c.togli(f, prompt);
        EXPECT_EQ(f.textflex->isVisible(), c.resta);
        QTest::keyClick(f.textflex, Qt::Key_Return);
        for (int r = 1; r < f.griglia().righe(); ++r)
            for (int col = 0; col < 5; ++col)
                if (!(c.resta && r == c.riga && col == c.colonna)) {
                    EXPECT_EQ(f.griglia().cella(r, col), prima.cella(r, col)) << r << "," << col;
                }
        if (c.resta) {
            EXPECT_EQ(f.griglia().cella(c.riga, c.colonna), u"99"_s);
        }
    }
}

// A layout printing the fields a row fills, and the label number.
const char kLayoutFitt[] = "[Etichetta0]\r\n"
                           "CampoP_XX10=100\r\nCampoP_YY10=100\r\nCampoPers10=Pz\r\n"
                           "CampoP_XX11=100\r\nCampoP_YY11=400\r\nCampoPers11=[UML]\r\n"
                           "CampoP_XX20=100\r\nCampoP_YY20=700\r\nCampoPers20=Bagno\r\n"
                           "CampoP_XX67=100\r\nCampoP_YY67=1000\r\nCampoPers67=Etichetta\r\n"
                           "TabulatorCX=1000\r\n";

QStringList fittTesti(const draw::RecordingCanvas &c)
{
    QStringList r;
    for (const draw::Page &p : c.pages())
        for (const draw::Item &i : p.items)
            if (i.kind == draw::Item::Kind::Text && !i.text.trimmed().isEmpty())
                r << i.text.trimmed();
    return r;
}

TEST_F(PezzeManuali, StampaUnLavoroPerRiga)
{
    cartella.write(u"QzMagaEtic.ini"_s, kLayoutFitt);
    std::vector<std::unique_ptr<draw::RecordingCanvas>> lavori;
    f.lavoroStampa = [&lavori](const DisegnoEtichetta &disegna, QString *) {
        lavori.push_back(std::make_unique<draw::RecordingCanvas>());
        labels::PrinterObject p(*lavori.back());
        disegna(p);
        p.endDoc();
        return true;
    };
    f.campi()->imposta(0, u"2500045"_s);
    righe({{u"1"_s, u"C1"_s, u"100,5"_s, u"20"_s, u"B7"_s}, {u"2"_s, u"C2"_s, u"50"_s, u"10"_s, u"B8"_s}});
    f.CmdStampaCart_Click();
    ASSERT_EQ(lavori.size(), 2u);
    const QStringList primo = fittTesti(*lavori[0]);
    const QStringList secondo = fittTesti(*lavori[1]);
    for (const QString &t : {u"Pz"_s, u"1"_s, u"Mt"_s, u"100,5"_s, u"B7"_s, u"45 - 1"_s})
        EXPECT_TRUE(primo.contains(t)) << t.toStdString() << " in " << primo.join(u'|').toStdString();
    for (const QString &t : {u"2"_s, u"50"_s, u"B8"_s, u"45 - 2"_s})
        EXPECT_TRUE(secondo.contains(t)) << t.toStdString() << " in " << secondo.join(u'|').toStdString();
    EXPECT_FALSE(secondo.contains(u"B7"_s));
    EXPECT_EQ(f.campi()->testo(35), u"10"_s);
    EXPECT_EQ(f.campi()->testo(24), u"C2"_s);
    // F2 prints one more with the last row's values.
    f.cmdStampa->trigger();
    ASSERT_EQ(lavori.size(), 3u);
    EXPECT_TRUE(fittTesti(*lavori[2]).contains(u"45 - 2"_s));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Metres typed into the cell editor and not yet confirmed with Enter are
// what the operator sees over the cell: the labels and the packing list
// take them, not the figure the cell held before. The editor stays open on
// its cell, and Enter afterwards stores the same text.
TEST_F(PezzeManuali, StampaEPackingListPrendonoLaCellaInModifica)
{
    cartella.write(u"QzMagaEtic.ini"_s, kLayoutFitt);
    struct Caso {
        const char *nome;
        std::function<QStringList(frmTarnoFitt &)> esegui; // the texts that went out
    };
    const Caso casi[] = {
        {"Stampa",
         [](frmTarnoFitt &f) {
             QStringList testi;
             f.lavoroStampa = [&testi](const DisegnoEtichetta &disegna, QString *) {
                 draw::RecordingCanvas c;
                 labels::PrinterObject p(c);
                 disegna(p);
                 p.endDoc();
                 testi += fittTesti(c);
                 return true;
             };
             f.CmdStampaCart_Click();
             return testi;
         }},
        {"Packinglist",
         [](frmTarnoFitt &f) {
             f.cmdPL_Click();
             QStringList campi;
             for (const QString &riga : f.righeLista())
                 campi << riga.mid(45, 15).trimmed();
             return campi;
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        righe({{u"1"_s, u"C-1"_s, u"10"_s, u"1"_s, u"A"_s}, {u"2"_s, u"C-2"_s, u"20"_s, u"2"_s, u"A"_s}});
        f.ApriEditorCella(2, 2);
        f.textflex->setText(u"27,5"_s);
        const QStringList usciti = c.esegui(f);
        EXPECT_TRUE(usciti.contains(u"27,5"_s)) << usciti.join(u'|').toStdString();
        EXPECT_FALSE(usciti.contains(u"20"_s)) << usciti.join(u'|').toStdString();
        EXPECT_EQ(f.griglia().cella(2, 2), u"27,5"_s);
        EXPECT_TRUE(f.textflex->isVisible());
        EXPECT_EQ(f.textflex->text(), u"27,5"_s);
    }
}

// F2 prints one label from the fields as they stand: its label number is
// that of the work order and progressive it prints, not the one the last
// "Stampa" run left in the hidden field.
TEST_F(PezzeManuali, F2NumeraLEtichettaDaiCampiCheStampa)
{
    cartella.write(u"QzMagaEtic.ini"_s, kLayoutFitt);
    QStringList testi;
    f.lavoroStampa = [&testi](const DisegnoEtichetta &disegna, QString *) {
        draw::RecordingCanvas c;
        labels::PrinterObject p(c);
        disegna(p);
        p.endDoc();
        testi = fittTesti(c);
        return true;
    };
    f.campi()->imposta(0, u"2500045"_s);
    righe({{u"1"_s, u"C1"_s, u"10"_s}, {u"2"_s, u"C2"_s, u"20"_s}});
    f.CmdStampaCart_Click();
    ASSERT_TRUE(testi.contains(u"45 - 2"_s)) << testi.join(u'|').toStdString();
    const struct {
        const char *nome;
        int campo;
        QString testo;
        QString numero;
    } casi[] = {
        {"the last row again", -1, {}, u"45 - 2"_s},
        {"a progressive typed", 10, u"7"_s, u"45 - 7"_s},
        {"another work order", 0, u"2600012"_s, u"12 - 7"_s},
        {"no work order", 0, QString(), u"7"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.campo >= 0)
            f.campi()->imposta(c.campo, c.testo);
        testi.clear();
        f.cmdStampa->trigger();
        EXPECT_TRUE(testi.contains(c.numero)) << testi.join(u'|').toStdString();
        EXPECT_EQ(f.campi()->testo(67), c.numero);
    }
}

// "Stampa" over the grid: a label that does not print (the job refused, or
// the layout missing from the file) ends the run there, with one word of
// which label it stopped at, rather than one message per piece left.
TEST_F(PezzeManuali, StampaSiFermaAllEtichettaNonStampata)
{
    struct Caso {
        const char *nome;
        const char *layout;
        int fallisce; // the job that fails (1 the first), 0 none
        int lavori;   // jobs sent
        QStringList messaggi;
        bool mappaIlleggibile = false; // QzPrinters.ini there, but not to be read
    };
    const QString ferma = u"Stampa interrotta all'etichetta 45 - 2: questa e le seguenti non sono state stampate"_s;
    const QString mappa = cartella.file(u"QzPrinters.ini"_s);
    QString motivo;
    {
        QDir().mkpath(mappa);
        QFile d(mappa);
        EXPECT_FALSE(d.open(QIODevice::ReadOnly));
        motivo = d.errorString();
        QDir().rmdir(mappa);
    }
    const Caso casi[] = {
        {"every label prints", kLayoutFitt, 0, 3, {}},
        {"the second job refused", kLayoutFitt, 2, 2, {u"Stampante non disponibile: X"_s, ferma}},
        {"the last job refused: nothing left to tell", kLayoutFitt, 3, 3, {u"Stampante non disponibile: X"_s}},
        {"no layout 0 in the file", "[Etichetta5]\r\nFontName=Arial\r\n", 0, 1,
         {labels::messaggioLayoutAssente(0),
          u"Stampa interrotta all'etichetta 45 - 1: questa e le seguenti non sono state stampate"_s}},
        // A map-only layout draws nothing here: no label came out.
        {"layout 0 a defect map", "[Etichetta0]\r\nMappa=MAPPA\r\n", 0, 1,
         {labels::messaggioSoloMappa(0),
          u"Stampa interrotta all'etichetta 45 - 1: questa e le seguenti non sono state stampate"_s}},
        // The printer of the labels is not known: they are not sent to
        // whichever printer happens to be current.
        {"QzPrinters.ini cannot be read", kLayoutFitt, 0, 0,
         {u"Impossibile leggere %1 (%2): la stampante delle etichette (Stamp000) non è nota"_s.arg(mappa, motivo),
          u"Stampa interrotta all'etichetta 45 - 1: questa e le seguenti non sono state stampate"_s},
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cartella.write(u"QzMagaEtic.ini"_s, c.layout);
        if (c.mappaIlleggibile) {
            ASSERT_TRUE(QDir().mkpath(mappa));
        }
        int lavori = 0;
        f.lavoroStampa = [&](const DisegnoEtichetta &disegna, QString *errore) {
            ++lavori;
            draw::RecordingCanvas canvas;
            labels::PrinterObject p(canvas);
            disegna(p);
            if (lavori == c.fallisce) {
                *errore = u"Stampante non disponibile: X"_s;
                return false;
            }
            return true;
        };
        prompt.shown.clear();
        f.campi()->imposta(0, u"2500045"_s);
        righe({{u"1"_s, u"C1"_s, u"10"_s}, {u"2"_s, u"C2"_s, u"20"_s}, {u"3"_s, u"C3"_s, u"30"_s}});
        f.CmdStampaCart_Click();
        EXPECT_EQ(lavori, c.lavori);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        QDir().rmdir(mappa);
    }
}

TEST_F(PezzeManuali, TastiDelPannelloNonFannoNulla)
{
    EXPECT_EQ(f.pannello()->lettore(), nullptr);
    EXPECT_FALSE(f.pannello()->timer1()->isActive());
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\nPeso=3\r\n");
    f.cmdAzzCm->trigger();
    f.Pesapezza->trigger();
    f.cmdPresele->trigger();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(f.pannello()->timer1()->isActive());
    EXPECT_FALSE(f.Frame3->isVisible());
    // The arrows still correct the hidden added metres.
    f.campi()->campo(0)->setFocus();
    QTest::keyClick(f.campi()->campo(0), Qt::Key_Right);
    QTest::keyClick(f.campi()->campo(0), Qt::Key_Down);
    EXPECT_EQ(f.txtAddMetri->text(), u"0,99"_s);
    // The fields past 99 take the arrows too; only their colours stay.
    f.campi()->campo(114)->setFocus();
    QTest::keyClick(f.campi()->campo(114), Qt::Key_Right);
    EXPECT_EQ(f.txtAddMetri->text(), u"1,99"_s);
    EXPECT_NE(f.campi()->campo(114)->palette().color(QPalette::Base), QColor(253, 245, 174));
}

TEST_F(PezzeManuali, ChiusuraScriveICampiFinoA99)
{
    f.campi()->imposta(10, u"dieci"_s);
    f.campi()->imposta(114, u"non salvato"_s);
    f.close();
    const QString file = cartella.file(u"tarnobasic.ini"_s);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo10"_s), u"dieci"_s);
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo114"_s), QString());
    EXPECT_EQ(LeggiIni(file, u"Dati"_s, u"Campo164"_s), QString());
}

// A customer's name from the accounting package may hold a letter the
// settings file has no byte for (a Turkish "Ş"): the close then saves no
// field, and says which one stopped it.
TEST_F(PezzeManuali, ChiusuraConUnCarattereNonSalvabileNeDiceIlCampo)
{
    cartella.write(u"tarnobasic.ini"_s, "[Dati]\r\nCampo10=prima\r\n");
    f.campi()->imposta(10, u"dieci"_s);
    f.campi()->imposta(62, u"Tekstil Şirketi"_s);
    prompt.shown.clear();
    f.close();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(u"campo 62 («Ş»)"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(LeggiIni(cartella.file(u"tarnobasic.ini"_s), u"Dati"_s, u"Campo10"_s), u"prima"_s);
}

// A total line up to its sums, which start at the 41st character.
QString fittSomme(const QString &inizio)
{
    return (u"     "_s + inizio).leftJustified(40, u' ');
}

QString fittGolden(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST_F(PezzeManuali, AnteprimaBagniBAB)
{
    f.campi()->imposta(0, u"2500045"_s);
    f.campi()->imposta(62, u"Cliente di prova"_s);
    righe({
        {u"1"_s, u"C-1"_s, u"12,5"_s, u"3"_s, u"B"_s},
        {u"2"_s, u"C-2"_s, u"4"_s, u"1,5"_s, u"A"_s},
        {u"3"_s, u"un numero cliente lungo"_s, u"7,25"_s, u"abc"_s, u"B"_s},
    });
    f.cmdPL_Click();
    const QString file = cartella.file(u"PREVIEW.rtf"_s);
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_EQ(shell.calls[0].target, QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString());
    const QStringList lista = f.righeLista();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].mid(10, 20).trimmed(), u"45 - 2"_s);
    EXPECT_EQ(lista[2].mid(30, 15), u"un numero clien"_s); // cut to its width
    EXPECT_EQ(f.campi()->testo(67), u"45 - 3"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"station/simplified"_s, u"preview_bagni.rtf"_s), fittGolden(file)));
    const QString rtf = fittGolden(file);
    EXPECT_TRUE(rtf.contains(fittSomme(u"Tot Bagno B"_s) + u"19,75"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(fittSomme(u"TOT PL"_s) + u"23,75          4,5"_s));
    EXPECT_TRUE(rtf.contains(u"Cliente: Cliente di prova"_s));
    EXPECT_EQ(QDir(cartella.path()).entryList({u"*.tmp"_s, u"*~"_s}, QDir::Files), QStringList());
}

// Metres or a weight typed as no number print as typed and count 0 in the
// totals: the list is still written and opened, and the operator is told
// which pieces the totals leave out. Empty cells are pieces not weighed.
TEST_F(PezzeManuali, AnteprimaDiceIValoriNonSommati)
{
    struct Caso {
        const char *cosa;
        QList<QStringList> righe;
        QString detto; // empty: no message
    };
    const Caso casi[] = {
        {"every cell a number or empty",
         {{u"1"_s, u"C-1"_s, u"12,5"_s, u"3"_s, u"B"_s}, {u"2"_s, u"C-2"_s, u"4.5"_s, QString(), u"A"_s}},
         QString()},
        {"metres with a unit, a weight in words",
         {{u"1"_s, u"C-1"_s, u"12,5m"_s, u"3"_s, u"B"_s},
          {u"2"_s, u"C-2"_s, u"4"_s, QString(), u"A"_s},
          {u"3"_s, u"C-3"_s, u"7,25"_s, u"abc"_s, u"B"_s}},
         u"Non contati nei totali, perché non sono numeri: metri \"12,5m\" della pezza 45 - 1; peso \"abc\" "
         "della pezza 45 - 3"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        f.campi()->imposta(0, u"2500045"_s);
        righe(c.righe);
        prompt.shown.clear();
        shell.calls.clear();
        f.cmdPL_Click();
        EXPECT_EQ(prompt.messages(), c.detto.isEmpty() ? QStringList() : QStringList{c.detto});
        EXPECT_EQ(shell.calls.size(), 1);
    }
}

TEST_F(PezzeManuali, AnteprimaSenzaRighe)
{
    f.griglia().impostaRighe(1);
    f.cmdPL_Click();
    const QString rtf = fittGolden(cartella.file(u"PREVIEW.rtf"_s));
    EXPECT_TRUE(rtf.contains(fittSomme(u"Tot Bagno INIZIO"_s) + u"0              0"_s)) << rtf.toStdString();
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"station/simplified"_s, u"preview_vuota.rtf"_s), rtf));
}

TEST_F(PezzeManuali, AnteprimaNonScrivibile)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir(u"PREVIEW.rtf"_s));
    f.cmdPL_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(u"PREVIEW.rtf"_s)) << prompt.lastMessage().toStdString();
    // Named once, with the reason.
    EXPECT_EQ(prompt.lastMessage().count(u"PREVIEW.rtf"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(shell.calls.isEmpty());
    // Opening refused: a message naming the file.
    QDir(cartella.path()).rmdir(u"PREVIEW.rtf"_s);
    shell.succeed = false;
    f.cmdPL_Click();
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.lastMessage().contains(u"PREVIEW.rtf"_s));
}

TEST_F(PezzeManuali, ComponiPackingListNelLayout)
{
    righe({{u"1"_s, u"C-1"_s, u"12,5"_s, u"3"_s, u"B"_s}, {u"2"_s, u"C-2"_s, u"7,25"_s, u"1"_s, u"B"_s}});
    f.cmdPL_Click();
    QString testo;
    f.mostraLayout = [&testo](reports::packinglist::ActPLDorvaMano &l) {
        testo = l.get<rpt::RichText>(u"pl"_s).text();
    };
    f.ComponiPackingList();
    EXPECT_EQ(testo, reports::packinglist::testoPackingListManualePL(f.righeLista()));
    EXPECT_TRUE(testo.contains(fittSomme(u"Tot Bagno B"_s) + u"19,75"_s));
}

} // namespace
