// The print buttons of the search dialog and of the customer parameters
// form, which reach their layouts through the form registry: a click shows
// the layout on the rows it should, or says why it could not.
#include "reports/lists/registrazione.h"

#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/frmclinorm.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;

namespace {

// Lets the tests click real buttons without a printer or a person: layouts end up in sink,
// messages in prompt.shown. GoogleTest builds a new fixture object for each test, so both
// recorders start empty and the counts checked below belong to one test alone.
class LanciatoriDb : public test::DbTest {
protected:
    // The base runs first because conn() comes from it. The forms below are given no connection or
    // company of their own, so both are put in the globals before a form is built.
    void SetUp() override
    {
        DbTest::SetUp();
        registerQualityArea();
        registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        globals().CodiceDitta = 1;
        setLauncherSink(&sink);
    }
    // Undoes SetUp in reverse. The launcher holds a plain pointer to a member of this object, so
    // it is cleared before the fixture is destroyed, and the globals, which outlive the test, are
    // emptied for whatever runs next.
    void TearDown() override
    {
        setLauncherSink(nullptr);
        globals().StringaConnessione.clear();
        globals().CodiceDitta = 0;
        DbTest::TearDown();
    }
    // A failed ASSERT in a void helper leaves only the helper: the test is marked failed but its
    // next statements still run.
    void exec(const QString &sql, const Params &p = {}) { ASSERT_TRUE(EseguiSql(sql, p)) << sql.toStdString(); }
    // One number serves as both the customer code and the registry code, which ties the two rows
    // together. The company is 1, the same as CodiceDitta in SetUp.
    void cliente(int codice, const char *nome)
    {
        exec(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (?, ?)"),
             {codice, QString::fromLatin1(nome)});
        exec(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
                            "CG44_CODICE_CG16) VALUES (?, 0, 1, 1, ?)"),
             {codice, codice});
    }
    // Gives the latest preview, so its result changes after another click. The tests check what
    // the sink holds before they dereference it.
    const Document *anteprima() const { return sink.last(QStringLiteral("preview")); }

    RecordingSink sink;
    ScriptedPromptService prompt;
};

TEST_P(LanciatoriDb, SearchDialogPrintsTheClosedWorkOrdersItShows)
{
    // Two of the three rows hold RASO, so a print that ignored the search would show three rows
    // instead of two.
    const struct {
        const char *codice, *ragSoc, *articolo;
    } schede[] = {{"2400001", "Lanificio Bianchi", "RASO"}, {"2400002", "Tessitura Rossi", "TWILL"},
                  {"2400003", "Lanificio Verdi", "RASO"}};
    for (const auto &s : schede)
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CODDES, KQ01_ARTICOLO, "
                            "KQ01_D_VISITATA) VALUES (?, 'C', ?, ?, ?)"),
             {QString::fromLatin1(s.codice), QString::fromLatin1(s.ragSoc), QString::fromLatin1(s.articolo),
              QDate(2024, 3, 1)});
    RichiestaRicerca r;
    r.pCaption = QStringLiteral("Verifica disposizioni chiuse");
    r.pSelect = QStringLiteral("KQ01_D_VISITATA AS DataChiusura, KQ01_COD_NUMERO_KQ02 AS Codice, "
                               "KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo FROM KQ01_SCHEDE");
    r.pWhere = QStringLiteral("KQ01_STATO = ?");
    r.pParametri = {DbValue(QStringLiteral("C"))};
    // Descending order sets the result apart from insertion order: 2400003 has to come before
    // 2400001.
    r.pOrder = QStringLiteral("Codice DESC");
    r.pCampoRitorno = QStringLiteral("Codice");
    r.campi = {{QStringLiteral("KQ01_ARTICOLO"), QStringLiteral("Articolo"), QStringLiteral("String")}};
    frmZTricerca2 f;
    f.carica(r);
    f.show();
    // A click on a disabled button does nothing, so this is checked first to keep a missing print
    // from being misread.
    ASSERT_TRUE(f.cmdStampa->isEnabled());
    f.cmbOper->setCurrentIndex(f.cmbOper->findText(QStringLiteral("=AllaLettera")));
    f.txtRicerca->setText(QStringLiteral("RASO"));
    // The search has to run before the print button is pressed, as the print is expected to follow
    // the rows then in the grid.
    QTest::keyClick(f.txtRicerca, Qt::Key_Return);
    QTest::mouseClick(f.cmdStampa, Qt::LeftButton);

    ASSERT_EQ(sink.kinds(), QStringList{QStringLiteral("preview")});
    // The narrowed rows in the grid's order.
    EXPECT_EQ(texts(*anteprima(), QStringLiteral("Codice")),
              (QStringList{QStringLiteral("2400003"), QStringLiteral("2400001")}));
    EXPECT_EQ(texts(*anteprima(), QStringLiteral("RagSoc")),
              (QStringList{QStringLiteral("Lanificio Verdi"), QStringLiteral("Lanificio Bianchi")}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(LanciatoriDb, CustomerParametersListAndColourCard)
{
    cliente(1001, "Lanificio Demo");
    // Customer 1002 goes in first and has no accounting record. The list can then show that it
    // sorts by code, 1001 before 1002, and that it keeps a customer without a name.
    exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (1002, 'N2')"));
    exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (1001, 'STD')"));
    FrmCliNorm f;
    ASSERT_TRUE(f.cmdInternav[4]->isEnabled());
    ASSERT_TRUE(f.CmdCColore->isEnabled());

    f.cmdInternav[4]->click();
    ASSERT_EQ(sink.kinds(), QStringList{QStringLiteral("preview")});
    EXPECT_EQ(anteprima()->caption, QStringLiteral("Impostazioni Paramentri Clienti"));
    EXPECT_EQ(texts(*anteprima(), QStringLiteral("KQ12_CodCli_KQ01")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    // A customer the accounting package does not know prints without a name.
    EXPECT_EQ(texts(*anteprima(), QStringLiteral("RagioneSociale")), QStringList{QStringLiteral("Lanificio Demo")});
    EXPECT_EQ(texts(*anteprima(), QStringLiteral("KQ12_CodNorm_KQ11")),
              (QStringList{QStringLiteral("STD"), QStringLiteral("N2")}));

    // The colour card of the customer being edited, under its title; an
    // article whose colour code is only blanks has none.
    for (const auto &[cli, art, col] : {std::tuple{"1001", "RASO", "100"}, std::tuple{"1001", "TWILL", "3A"},
                                        std::tuple{"1001", "POPELINE", "12"}, std::tuple{"1002", "ALTRO", "1"},
                                        std::tuple{"1001", "BATISTA", "  "}})
        exec(QStringLiteral("INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE) "
                            "VALUES (?, ?, ?, ?)"),
             {*Amount::fromDecimalString(QString::fromLatin1(cli)), QString::fromLatin1(art), QStringLiteral("Tessuto ") + QString::fromLatin1(art),
              QString::fromLatin1(col)});
    f.txtCampo(0)->setText(QStringLiteral("1001"));
    // In Qt, setText does not emit textEdited, which is kept for edits by the user, so the signal
    // is raised by hand to stand for typing.
    emit f.txtCampo(0)->textEdited(f.txtCampo(0)->text());
    f.cmdCercaCodice->click();
    f.CmdCColore->click();
    // The sink keeps adding up: the list printed above is the first call and the colour card the
    // second.
    ASSERT_EQ(sink.calls.size(), 2u);
    const Document &cartella = *anteprima();
    EXPECT_EQ(texts(cartella, QStringLiteral("LBLINT")),
              QStringList{QStringLiteral("Cartella Colore Cliente 1001 - Lanificio Demo")});
    // Shorter codes come first, and codes of equal length go in text order: 12, 3A, then 100.
    // Plain text order would give 100, 12, 3A. Code 1 is absent because it belongs to customer
    // 1002.
    EXPECT_EQ(texts(cartella, QStringLiteral("CCOLORE")),
              (QStringList{QStringLiteral("12"), QStringLiteral("3A"), QStringLiteral("100")}));
    // POPELINE has code 12, so its description leads. On an empty list value(0) gives an empty
    // string, and the check fails without reading out of range.
    EXPECT_EQ(texts(cartella, QStringLiteral("DESCRIZIONE")).value(0), QStringLiteral("Tessuto POPELINE"));
    // The list's contains matches whole strings, so this looks for the article code printed by
    // itself in any field.
    EXPECT_FALSE(texts(cartella).contains(QStringLiteral("BATISTA")));
    EXPECT_EQ(f.txtCampo(1)->text(), QStringLiteral("STD")); // the customer stays loaded
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Makes two different prints fail on one open form, to show that each adds its own message and
// that neither disturbs the loaded customer.
TEST_P(LanciatoriDb, AFailedPrintSaysWhyAndLeavesTheFormAsItWas)
{
    // Without the article sheets the colour card cannot be read.
    exec(QStringLiteral("DROP TABLE KQ13_ARTICOLI"));
    exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (1001, 'STD')"));
    FrmCliNorm f;
    f.txtCampo(0)->setText(QStringLiteral("1001"));
    f.cmdCercaCodice->click();
    f.CmdCColore->click();
    EXPECT_TRUE(sink.calls.empty());
    // Stops the test here if no message came, since the next lines index into the list.
    ASSERT_EQ(prompt.shown.size(), 1);
    // Only the fixed opening is compared; the detail after the bracket is left out of the check.
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("Errore nella stampa della cartella colore. (")))
        << prompt.shown[0].text.toStdString();
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Errore"));

    // The list on a database that has lost its accounting tables.
    exec(QStringLiteral("DROP TABLE CG16_ANAGGEN"));
    // The same form is used again after the first failure, so the message count goes from 1 to 2
    // while the sink stays empty.
    f.cmdInternav[4]->click();
    EXPECT_TRUE(sink.calls.empty());
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[1].text.startsWith(QStringLiteral("Errore nella stampa dei parametri clienti. (")));
    EXPECT_EQ(f.txtCampo(0)->text(), QStringLiteral("1001"));
    EXPECT_EQ(f.txtCampo(1)->text(), QStringLiteral("STD"));
}

// TEST_P bodies only run through an instantiation, so the tests above depend on this line.
TZ_INSTANTIATE_DB_TEST(LanciatoriDb);

} // namespace
