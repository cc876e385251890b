// The processing and test catalogue on both engines: the look-up of a code
// in the general list and in a customer's list, new rows that start from
// the general row, save, delete and the kit; the printed list.
#include "lab/labarea.h"
#include "lab/lavorazioni/catalogo.h"
#include "lab/lavorazioni/frmgestlavo.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "workorders/workordersarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QHash>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// The fixture's SetUp passes this function by address to useDatabase, so it takes no arguments and
// returns nothing. An area that the catalogue comes to depend on has to be added here as well.
void catalogoAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// Reading and writing a kit are not exact inverses. Reading drops an unfinished last code, while
// writing puts ";" after each code, so "PH;TR" read and written again would come out as "PH;".
// KitListedAndWrittenBackAsStored builds on that difference.
TEST(CatalogoKit, TextAndListBothWays)
{
    // A code counts only once its ";" has been met, so "TR" alone gives an empty list. Two ";" in
    // a row give an empty entry that is kept: "PH;;TR;" has three entries, not two.
    struct {
        const char *testo;
        QStringList codici;
    } casi[] = {
        {"", {}},
        {"PH;", {u"PH"_s}},
        {"PH;TR;", {u"PH"_s, u"TR"_s}},
        {"PH;TR", {u"PH"_s}},      // text after the last ";" is not part of the kit
        {"PH;;TR;", {u"PH"_s, u""_s, u"TR"_s}},
        {"TR", {}},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(caricaKit(QString::fromUtf8(c.testo)), c.codici) << c.testo;
    }
    EXPECT_EQ(scriviKit({u"PH"_s, u"TR"_s}), u"PH;TR;"_s);
    // QString compares a null and an empty string as equal, so this line asks only for a kit
    // without text and does not tell the two apart.
    EXPECT_EQ(scriviKit({}), QString());
}

// The customer's code is brought to the form the rows are stored with. Blanks around it go, zeros
// fill it up to seven digits, and an existing "0000045" stays as it is. A sign is dropped, so
// "-12" and "12" name the same list, and an empty text becomes seven zeros rather than staying
// empty.
TEST(CatalogoCliente, SevenDigits)
{
    EXPECT_EQ(codiceClienteListino(u"45"_s), u"0000045"_s);
    EXPECT_EQ(codiceClienteListino(u" 0000045 "_s), u"0000045"_s);
    EXPECT_EQ(codiceClienteListino(u"-12"_s), u"0000012"_s);
    EXPECT_EQ(codiceClienteListino(u""_s), u"0000000"_s);
}

// The tests on this fixture run once for each engine it is instantiated with. GoogleTest builds a
// new fixture object for each test, so prompts starts out fresh in each of them, but the long
// table test shares one object among all its cases.
class CatalogoDb : public test::DbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so the base version has to be called by hand, and
        // it comes before the database is chosen.
        DbTest::SetUp();
        useDatabase(&catalogoAree);
    }
    // The general rows LAV and PH and customer 45's own LAV.
    void semina()
    {
        // The table is emptied first, so that semina can be called again before each case and give
        // the same three rows whatever the last case left. An ASSERT that fails in here leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(exec(u"DELETE FROM KQ14_LAVORAZIONI"_s));
        // LAV exists twice on purpose, with different descriptions and prices, so that a look-up
        // in the wrong list shows at once. The kit column is not filled and reads as "-" in
        // tabella. Prices are written here with a decimal point, while a loaded row shows them
        // with a comma: 12.3456 is expected back as "12,3456".
        const struct {
            const char *grp, *codice, *codLav, *descr, *prezzo;
        } righe[] = {{"G", "", "LAV", "Lavaggio", "12.3456"},
                     {"G", "", "PH", "Misura del pH", "30"},
                     {"C", "0000045", "LAV", "Lavaggio cliente", "10"}};
        for (const auto &r : righe)
            ASSERT_TRUE(exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, "
                             "KQ14_DESCRIZIONE, KQ14_PREZZO) VALUES (?, ?, ?, ?, ?)"_s,
                             {DbValue(r.grp), DbValue(r.codice), DbValue(r.codLav), DbValue(r.descr),
                              DbValue(Amount::fromDecimalString(QString::fromUtf8(r.prezzo)).value())}));
    }
    // This runs on the fixture's own connection, the one the catalogue under test is given, so a
    // change made here is visible to the catalogue's next statement.
    bool exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        return q.exec(sql, p);
    }
    // Rows as "GRP|CODICE|CODLAV|DESCR|PREZZO|KIT" in key order ("-" for Null).
    QStringList tabella()
    {
        Query q(conn());
        // This is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
        // value. The six columns are read by position below, so the SELECT list and the loop have
        // to change together.
        EXPECT_TRUE(q.exec(u"SELECT KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO, KQ14_KIT "
                           "FROM KQ14_LAVORAZIONI ORDER BY KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV"_s));
        QStringList out;
        while (q.next()) {
            QStringList c;
            // The null test comes first, so a missing price shows as "-" and not as an amount. The
            // price in column 4 goes through toDecimalString, which makes the expected text the
            // same on both engines. An empty owner code leaves nothing between two bars, "G||PH",
            // while a blank one shows as "G| |PH", and several cases rely on seeing that
            // difference.
            for (int i = 0; i < 6; ++i)
                c << (q.value(i).isNull() ? u"-"_s
                      : i == 4            ? NullInValuta(q.value(i)).toDecimalString()
                                          : q.value(i).text());
            out << c.join(u'|');
        }
        return out;
    }
    // The answer to a question has to be scripted before the call that asks it. The list of
    // prompts shown grows for as long as the test runs, so checks on a single step compare its
    // size before and after.
    ScriptedPromptService prompts;
};

// Each case goes through the same steps: seed the rows, run ritocco, look the code up, type a
// price, run intanto, give the command, then compare the whole table. A new case needs only a new
// entry, unless it brings a new command word, which also needs a branch in the loop.
TEST_P(CatalogoDb, LookUpSaveDeleteAsATable)
{
    using E = CatalogoLavorazioni::Esito;
    // Expected rows have to be listed in the order tabella reads them: the kind first, so "C"
    // before "G", then the owner code, then the code itself. A new AB therefore stands before LAV,
    // and ZZ after PH.
    const QString cli = u"C|0000045|LAV|Lavaggio cliente|10|-"_s, lav = u"G||LAV|Lavaggio|12.3456|-"_s,
                  ph = u"G||PH|Misura del pH|30|-"_s;
    // The cases fill this struct by position. The last three members have defaults, so a plain
    // case can stop at dopo, but one that needs intanto has to give nullptr for ritocco first.
    struct Caso {
        const char *nome;
        const char *tipo, *cliente;
        bool lab;
        const char *operazione; // "Inserimento" after "&Nuovo"
        const char *digitato;
        std::optional<Answer> risposta; // to the question on a missing code
        E esito;
        const char *descrizione, *prezzo; // what the loaded row starts with
        const char *comando;              // "registra", "annulla", "elimina" (Yes), "eliminaNo", "kit",
                                          // "eliminaRifiutata" (Yes, then refused)
        QStringList dopo;                 // the table afterwards
        const char *ritocco = nullptr;    // run on the seeded rows first
        const char *intanto = nullptr;    // another workstation, between the look-up and the command
        bool tenuta = false;              // the command refused: the row stays loaded as typed
    };
    // Wherever a row is loaded the loop types 40.5 as its price, so 40.5 in an expected row means
    // that the save went through and the old price means that nothing was written. The typed code
    // is trimmed and put in capitals: " ph " finds PH. A single character such as "a" is ignored
    // without a question.
    const Caso casi[] = {
        {"single character ignored", "G", "", false, "", "a", {}, E::Ignorato, "", "", "registra", {cli, lav, ph}},
        {"after Nuovo, Registra with no row loaded still clears the label",
         "G",
         "",
         false,
         "Inserimento",
         "a",
         {},
         E::Ignorato,
         "",
         "",
         "registra",
         {cli, lav, ph}},
        {"general code found, price typed with a point",
         "G",
         "",
         false,
         "",
         " ph ",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G||PH|Misura del pH|40.5|-"_s}},
        {"new general code after Yes starts empty",
         "G",
         "",
         false,
         "",
         "ab",
         Answer::Yes,
         E::Nuovo,
         "",
         "",
         "registra",
         {cli, u"G||AB||40.5|-"_s, lav, ph}},
        {"missing code refused",
         "G",
         "",
         false,
         "",
         "ab",
         Answer::No,
         E::Rifiutato,
         "",
         "",
         "registra",
         {cli, lav, ph}},
        {"missing code refused, the code left in the box still asks before deleting",
         "G",
         "",
         false,
         "",
         "ab",
         Answer::No,
         E::Rifiutato,
         "",
         "",
         "eliminaNo",
         {cli, lav, ph}},
        {"after Nuovo no question",
         "G",
         "",
         false,
         "Inserimento",
         "xy",
         {},
         E::Nuovo,
         "",
         "",
         "registra",
         {cli, lav, ph, u"G||XY||40.5|-"_s}},
        {"customer row starts from the general one",
         "C",
         "45",
         false,
         "",
         "ph",
         Answer::Yes,
         E::Nuovo,
         "Misura del pH",
         "30",
         "registra",
         {cli, u"C|0000045|PH|Misura del pH|40.5|-"_s, lav, ph}},
        {"customer without a general row starts empty",
         "C",
         "45",
         false,
         "",
         "qq",
         Answer::Yes,
         E::Nuovo,
         "",
         "",
         "registra",
         {cli, u"C|0000045|QQ||40.5|-"_s, lav, ph}},
        {"customer's own row found",
         "C",
         "0000045",
         false,
         "",
         "lav",
         {},
         E::Trovato,
         "Lavaggio cliente",
         "10",
         "annulla",
         {cli, lav, ph}},
        {"general list does not see the customer's row",
         "G",
         "",
         false,
         "",
         "lav",
         {},
         E::Trovato,
         "Lavaggio",
         "12,3456",
         "annulla",
         {cli, lav, ph}},
        {"opened without a kind: a new code joins the general list",
         "",
         "",
         false,
         "",
         "zz",
         Answer::Yes,
         E::Nuovo,
         "",
         "",
         "registra",
         {cli, lav, ph, u"G||ZZ||40.5|-"_s}},
        {"new row cancelled writes nothing",
         "G",
         "",
         false,
         "",
         "zz",
         Answer::Yes,
         E::Nuovo,
         "",
         "",
         "annulla",
         {cli, lav, ph}},
        {"delete answered Yes", "G", "", false, "", "PH", {}, E::Trovato, "Misura del pH", "30", "elimina", {cli, lav}},
        {"delete answered No",
         "G",
         "",
         false,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "eliminaNo",
         {cli, lav, ph}},
        {"kit saved, a code twice stays twice",
         "G",
         "",
         true,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "kit",
         {cli, lav, u"G||PH|Misura del pH|40.5|LAV;LAV;"_s}},
        // A general row whose owner code an older program left as a blank:
        // the list shows it, so the look-up loads it rather than adding the
        // code a second time.
        {"general row with a blank owner code",
         "G",
         "",
         false,
         "",
         "ph",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G| |PH|Misura del pH|40.5|-"_s},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODICE = ' ' WHERE KQ14_CODLAV = 'PH'"},
        {"general row with a blank owner code deleted",
         "G",
         "",
         false,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "elimina",
         {cli, lav},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODICE = ' ' WHERE KQ14_CODLAV = 'PH'"},
        // Codes an older program stored with a blank after them: the list
        // shows them, so the look-up finds them, the save and the delete
        // address them, and a customer's new row starts from such a general
        // row, rather than a Yes adding the code a second time.
        {"general code stored with a blank after it",
         "G",
         "",
         false,
         "",
         "ph",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G||PH |Misura del pH|40.5|-"_s},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = 'PH ' WHERE KQ14_CODLAV = 'PH'"},
        {"general code stored with a blank after it deleted",
         "G",
         "",
         false,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "elimina",
         {cli, lav},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = 'PH ' WHERE KQ14_CODLAV = 'PH'"},
        {"customer row starts from a general code stored with a blank",
         "C",
         "45",
         false,
         "",
         "ph",
         Answer::Yes,
         E::Nuovo,
         "Misura del pH",
         "30",
         "registra",
         {cli, u"C|0000045|PH|Misura del pH|40.5|-"_s, lav, u"G||PH |Misura del pH|30|-"_s},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = 'PH ' WHERE KQ14_CODLAV = 'PH'"},
        // Of a general code kept under both spellings, two rows, a new
        // customer row starts from the one of the code itself, wherever the
        // table keeps it.
        {"customer row starts from the general row of its own spelling",
         "C",
         "45",
         false,
         "",
         "ph",
         Answer::Yes,
         E::Nuovo,
         "Misura del pH",
         "30",
         "registra",
         {cli, u"C|0000045|PH|Misura del pH|40.5|-"_s, lav, ph, u"G||PH |pH bis|31|-"_s},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = 'PH ', KQ14_DESCRIZIONE = 'pH bis', KQ14_PREZZO = 31 "
         "WHERE KQ14_CODLAV = 'PH';"
         "INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
         "VALUES ('G', '', 'PH', 'Misura del pH', 30)"},
        {"customer's row stored with blanks after its codes",
         "C",
         "45",
         false,
         "",
         "lav",
         {},
         E::Trovato,
         "Lavaggio cliente",
         "10",
         "registra",
         {u"C|0000045 |LAV |Lavaggio cliente|40.5|-"_s, lav, ph},
         "UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = 'LAV ', KQ14_CODICE = '0000045 ' WHERE KQ14_GRPLAV = 'C'"},
        // A code kept under both spellings, two rows: the look-up loads the
        // code itself, and the save and the delete take that row alone.
        {"code kept under both spellings: the save writes the row loaded",
         "G",
         "",
         false,
         "",
         "ph",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G||PH|Misura del pH|40.5|-"_s, u"G||PH |pH bis|31|-"_s},
         "INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
         "VALUES ('G', '', 'PH ', 'pH bis', 31)"},
        {"code kept under both spellings: the delete takes the row loaded",
         "G",
         "",
         false,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "elimina",
         {cli, lav, u"G||PH |pH bis|31|-"_s},
         "INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
         "VALUES ('G', '', 'PH ', 'pH bis', 31)"},
        // Another workstation at the same row: what it stored in a field
        // this one left as loaded stays; a row it deleted is not written
        // back, nor a code it added overwritten by this one's new row.
        {"another workstation's description kept when only the price was edited",
         "G",
         "",
         true,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G||PH|pH altrui|40.5|-"_s},
         nullptr,
         "UPDATE KQ14_LAVORAZIONI SET KQ14_DESCRIZIONE = 'pH altrui' WHERE KQ14_CODLAV = 'PH'"},
        {"a price another workstation changed meanwhile is not written over",
         "G",
         "",
         true,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav, u"G||PH|Misura del pH|35|-"_s},
         nullptr,
         "UPDATE KQ14_LAVORAZIONI SET KQ14_PREZZO = 35 WHERE KQ14_CODLAV = 'PH'",
         true},
        {"a row another workstation changed meanwhile is not deleted unseen",
         "G",
         "",
         true,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "eliminaRifiutata",
         {cli, lav, u"G||PH|Misura del pH|35|-"_s},
         nullptr,
         "UPDATE KQ14_LAVORAZIONI SET KQ14_PREZZO = 35 WHERE KQ14_CODLAV = 'PH'"},
        {"a row another workstation deleted is not written back",
         "G",
         "",
         false,
         "",
         "PH",
         {},
         E::Trovato,
         "Misura del pH",
         "30",
         "registra",
         {cli, lav},
         nullptr,
         "DELETE FROM KQ14_LAVORAZIONI WHERE KQ14_CODLAV = 'PH'",
         true},
        {"a code another workstation added meanwhile is not overwritten",
         "G",
         "",
         false,
         "",
         "ab",
         Answer::Yes,
         E::Nuovo,
         "",
         "",
         "registra",
         {cli, u"G||AB|Altrui|7|-"_s, lav, ph},
         nullptr,
         "INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
         "VALUES ('G', '', 'AB', 'Altrui', 7)",
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        semina();
        // The text is cut at each ";", so a ritocco can hold neither a ";" inside a literal, such
        // as a kit, nor one at its end, which would leave an empty statement to run.
        if (c.ritocco) {
            // One statement after the other, in the order given.
            for (const QString &sql : QString::fromUtf8(c.ritocco).split(u';'))
                ASSERT_TRUE(exec(sql)) << sql.toStdString();
        }
        // A new catalogue for each case keeps a loaded row, a kit or an operation label from
        // reaching the next one.
        CatalogoLavorazioni cat(conn(), c.lab);
        // The customer is passed as the case has it, "45" or "0000045"; both have to reach the
        // rows stored under 0000045.
        cat.chiave = {QString::fromUtf8(c.tipo), QString::fromUtf8(c.cliente), {}};
        cat.operazione = QString::fromUtf8(c.operazione);
        // An answer is scripted only where the look-up is expected to ask.
        if (c.risposta)
            prompts.answer(*c.risposta);
        const size_t domande = prompts.shown.size();
        EXPECT_EQ(cat.cerca(QString::fromUtf8(c.digitato)), c.esito);
        // One prompt if the case has an answer, otherwise none. A found code, an ignored one and a
        // new one after "Inserimento" must all pass without a question.
        EXPECT_EQ(prompts.shown.size() - domande, c.risposta ? 1u : 0u);
        if (c.risposta) { // a plain Yes/No box under the program's title
            EXPECT_EQ(prompts.shown.last().title, u"TarnoZT"_s);
            EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
        }
        // Where no row is loaded, the description and price given in the case are not compared
        // with anything.
        if (cat.riga) {
            EXPECT_EQ(cat.riga->descrizione, QString::fromUtf8(c.descrizione));
            EXPECT_EQ(cat.riga->prezzo, QString::fromUtf8(c.prezzo));
            // The edit gives the save something to write. In the case where the other workstation
            // sets the price to 35 it also makes both sides change the same field, which is what
            // has the save refused; a change to the description alone does not clash with it.
            cat.riga->prezzo = u"40.5"_s;
        }
        // This has to run after the look-up and before the command, because the catalogue then
        // still holds the values it loaded earlier.
        if (c.intanto) {
            ASSERT_TRUE(exec(QString::fromUtf8(c.intanto)));
        }
        // Counting starts again here, so that a question already asked by the look-up is not taken
        // for the command's own. In the case that refuses "ab" and then deletes, the look-up's
        // question comes before this index and the delete's question stands at it.
        const size_t primaDelComando = prompts.shown.size();
        const QString comando = QString::fromUtf8(c.comando);
        if (comando == u"registra") {
            // The result is not checked here, since the cases include saves that succeed, saves
            // with no row loaded and saves that are refused. The held row and the table contents
            // judge them below.
            cat.registra();
        } else if (comando == u"annulla") {
            cat.annulla();
        } else if (comando == u"kit") {
            // The codes are added to the list only; aggiornaKit then carries the list into the
            // row, and registra stores it. Two times LAV becomes "LAV;LAV;", with no duplicate
            // removed.
            cat.kit << u"LAV"_s << u"LAV"_s;
            cat.aggiornaKit();
            EXPECT_TRUE(cat.registra());
        } else {
            // "elimina" and "eliminaRifiutata" are both answered Yes, and only the first may
            // return true. The refusal comes from the row having changed, not from the answer.
            prompts.answer(comando == u"eliminaNo" ? Answer::No : Answer::Yes);
            // The delete is given the typed text, not the loaded row, so it asks its question even
            // where the look-up left the code refused.
            EXPECT_EQ(cat.elimina(QString::fromUtf8(c.digitato)), comando == u"elimina");
            // Fatal, because the next lines index the list at this position and would read past
            // its end if no question had been shown.
            ASSERT_GT(prompts.shown.size(), primaDelComando);
            EXPECT_EQ(prompts.shown[primaDelComando].title, u"Elimina"_s);
            EXPECT_TRUE(prompts.shown[primaDelComando].icon == Icon::None);
            // Refused: said with what the other workstation stored.
            EXPECT_EQ(prompts.shown.size() - primaDelComando, comando == u"eliminaRifiutata" ? 2u : 1u);
            if (comando == u"eliminaRifiutata") {
                EXPECT_TRUE(prompts.lastMessage().startsWith(u"La lavorazione non è stata eliminata: "_s))
                    << prompts.lastMessage().toStdString();
                // The message has to name 35, the price now stored, and not the 40.5 typed here,
                // so that the user sees what changed.
                EXPECT_TRUE(prompts.lastMessage().contains(u"Prezzo: 35"_s)) << prompts.lastMessage().toStdString();
            }
        }
        // A row is let go after a save, a cancel and any of the deletes, also one answered No or
        // refused. Only a refused save keeps it, so that the typed values are not lost.
        EXPECT_EQ(cat.riga.has_value(), c.tenuta);
        if (c.tenuta) { // said, with the price as typed still there
            EXPECT_GT(prompts.shown.size(), primaDelComando);
            EXPECT_EQ(cat.riga->prezzo, u"40.5"_s);
        } else {
            // The label has to be cleared even when the command had no row to work on, as in the
            // second case.
            EXPECT_TRUE(cat.operazione.isEmpty());
        }
        // The whole table is compared, so a save or delete that also touched a neighbouring row
        // would fail here.
        EXPECT_EQ(tabella(), c.dopo);
    }
    // Checked once after the loop, since prompts has gathered the record of all the cases by then.
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// The refusal must leave three things behind: the row still loaded for correcting, a message, and
// the stored price of 30.
TEST_P(CatalogoDb, PriceThatIsNoNumberKeepsTheRow)
{
    semina();
    CatalogoLavorazioni cat(conn(), false);
    cat.chiave = {u"G"_s, {}, {}};
    ASSERT_EQ(cat.cerca(u"PH"_s), CatalogoLavorazioni::Esito::Trovato);
    cat.riga->prezzo = u"trenta"_s;
    EXPECT_FALSE(cat.registra());
    EXPECT_TRUE(cat.riga.has_value());
    EXPECT_FALSE(prompts.lastMessage().isEmpty());
    // QStringList::contains compares whole entries, so the row has to match from its kind to its
    // kit.
    EXPECT_TRUE(tabella().contains(u"G||PH|Misura del pH|30|-"_s));
}

// A look-up that cannot be read (said) keeps the row held as it was, its
// kit list too: a code then added to the kit joins the codes the row has
// rather than replacing them.
TEST_P(CatalogoDb, ALookUpThatCannotBeReadKeepsTheRowAndItsKit)
{
    semina();
    // The kit starts with one code, so that a list cleared by the failed look-up would show in the
    // saved result as "TR;" instead of "LAV;TR;".
    ASSERT_TRUE(exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_KIT = 'LAV;' WHERE KQ14_CODLAV = 'PH'"_s));
    CatalogoLavorazioni cat(conn(), true);
    cat.chiave = {u"G"_s, {}, {}};
    ASSERT_EQ(cat.cerca(u"PH"_s), CatalogoLavorazioni::Esito::Trovato);
    // Renaming the table makes the next look-up fail on a sound connection, and its rows come back
    // untouched with the second rename.
    ASSERT_TRUE(exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTROVE"_s));
    // The look-up asks for LAV while PH is loaded, so a row replaced in part would show in the
    // checks on the code and the kit below.
    EXPECT_EQ(cat.cerca(u"LAV"_s), CatalogoLavorazioni::Esito::Errore);
    ASSERT_TRUE(exec(u"ALTER TABLE KQ14_ALTROVE RENAME TO KQ14_LAVORAZIONI"_s));
    EXPECT_FALSE(prompts.messages().isEmpty());
    // Fatal, because the next line reads through riga, which must hold a row.
    ASSERT_TRUE(cat.riga.has_value());
    EXPECT_EQ(cat.riga->codLav, u"PH"_s);
    EXPECT_EQ(cat.kit, QStringList{u"LAV"_s});
    cat.kit << u"TR"_s;
    cat.aggiornaKit();
    EXPECT_TRUE(cat.registra());
    EXPECT_TRUE(tabella().contains(u"G||PH|Misura del pH|30|LAV;TR;"_s)) << tabella().join(u'\n').toStdString();
}

TEST_P(CatalogoDb, KitListedAndWrittenBackAsStored)
{
    semina();
    // This stored text does not survive being read and written again: the list made from it would
    // give " LAV;;", without the TR. It shows whether a save leaves the kit alone when nobody
    // changed it.
    ASSERT_TRUE(exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_KIT = ' LAV;;TR' WHERE KQ14_CODLAV = 'PH'"_s));
    CatalogoLavorazioni cat(conn(), true);
    cat.chiave = {u"G"_s, {}, {}};
    ASSERT_EQ(cat.cerca(u"PH"_s), CatalogoLavorazioni::Esito::Trovato);
    // The extra parentheses keep the comma inside the braces from being taken as a separator
    // between macro arguments.
    EXPECT_EQ(cat.kit, (QStringList{u" LAV"_s, QString()})); // "TR" has no ";" after it
    // Saved without touching the kit: the stored text stays as it was.
    EXPECT_TRUE(cat.registra());
    EXPECT_TRUE(tabella().contains(u"G||PH|Misura del pH|30| LAV;;TR"_s)) << tabella().join(u'\n').toStdString();

    // A kit grown past its column is refused alike on both engines, the row
    // kept loaded for correcting and the stored kit untouched.
    ASSERT_EQ(cat.cerca(u"PH"_s), CatalogoLavorazioni::Esito::Trovato);
    // Each added code takes nine characters with its ";", so sixty of them make 540, and the two
    // entries already listed bring the kit to 546. The row had to be looked up again first,
    // because a successful save lets it go.
    for (int i = 0; i < 60; ++i)
        cat.kit << u"SOL MARE"_s;
    // Without this step the row would keep its old kit text, and the save would have nothing too
    // long to refuse.
    cat.aggiornaKit();
    EXPECT_FALSE(cat.registra());
    EXPECT_TRUE(cat.riga.has_value());
    // The message has to name the column, so that the user can tell which field was too long.
    EXPECT_TRUE(prompts.lastMessage().contains(u"KQ14_KIT"_s)) << prompts.lastMessage().toStdString();
    EXPECT_TRUE(tabella().contains(u"G||PH|Misura del pH|30| LAV;;TR"_s));
}

// A customer's list holds only that customer's rows, not the general ones it could start from. The
// general list leaves out the customer's LAV, and an empty kind reads the general list, as it does
// in the look-up.
TEST_P(CatalogoDb, CustomerListOnlyItsRows)
{
    semina();
    for (const auto &[tipo, cliente, attesi] :
         {std::tuple{u"C"_s, u"45"_s, QStringList{u"LAV"_s}}, std::tuple{u"G"_s, QString(), QStringList{u"LAV"_s, u"PH"_s}},
          std::tuple{QString(), QString(), QStringList{u"LAV"_s, u"PH"_s}}}) {
        // The query is run with an ORDER BY added to its text, so queryListino has to return a
        // statement that can still take one. Without the sorting the rows could come in any order
        // and the comparison of lists would not be reliable.
        const SqlSelezione q = queryListino({tipo, cliente, {}});
        Query r(conn());
        ASSERT_TRUE(r.exec(q.sql + u" ORDER BY 1"_s, q.params));
        QStringList codici;
        while (r.next())
            codici << r.value(u"Codice"_s).text();
        EXPECT_EQ(codici, attesi) << tipo.toStdString();
    }
    // The customer's code stored with a blank after it: still its list.
    ASSERT_TRUE(exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_CODICE = '0000045 ' WHERE KQ14_GRPLAV = 'C'"_s));
    // No sorting is needed here, since one row is expected: the first next() has to find it and
    // the second has to find nothing.
    const SqlSelezione q = queryListino({u"C"_s, u"45"_s, {}});
    Query r(conn());
    ASSERT_TRUE(r.exec(q.sql, q.params));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(u"Codice"_s).text(), u"LAV"_s);
    EXPECT_FALSE(r.next());
}

// The list is printed into a recording sink, and the text dump of the document is compared with
// the stored file acttablavo.txt, so a wanted change to the layout means renewing that file too.
TEST_P(CatalogoDb, PrintedListGolden)
{
    semina();
    rpt::RecordingSink sink;
    ASSERT_TRUE(stampaListino(sink, conn(), {u"G"_s, {}, {}}).ok);
    // The list is recorded under the name "preview". The pointer comes from the sink, which is
    // declared before it and lives until the test ends.
    const rpt::Document *doc = sink.last(u"preview"_s);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, u"acttablavo.txt"_s), rpt::dump(*doc)));
}

TEST_P(CatalogoDb, PrintedListOverSeveralPages)
{
    semina();
    // Enough rows for more than one page; one without a price, one in the
    // thousands.
    for (int i = 0; i < 70; ++i) {
        Query q(conn());
        // The first added row, R00, gets a null price; the other 69 get 1234.5, which is large
        // enough to need a thousands separator.
        const DbValue prezzo = i == 0 ? DbValue() : DbValue(Amount::fromDecimalString(u"1234.5"_s).value());
        // The number is filled to two digits, so the codes run from R00 to R69 and sort as text in
        // the same order as their numbers.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, "
                           "KQ14_PREZZO) VALUES ('G', '', ?, ?, ?)"_s,
                           {DbValue(u"R"_s + QString::number(i).rightJustified(2, u'0')),
                            DbValue(u"Riga "_s + QString::number(i)), prezzo}))
            << q.lastError().toStdString();
    }
    rpt::RecordingSink sink;
    ASSERT_TRUE(stampaListino(sink, conn(), {u"G"_s, {}, {}}).ok);
    const rpt::Document *doc = sink.last(u"preview"_s);
    ASSERT_TRUE(doc);
    const int pagine = doc->pageCount();
    // Fatal, because with a single page the loop below would prove nothing about parts repeated
    // from page to page.
    ASSERT_GE(pagine, 2);
    // Title, column heads, frame, side text and page numbers on every page.
    for (int p = 0; p < pagine; ++p) {
        SCOPED_TRACE(p + 1);
        int cornici = 0, laterali = 0;
        // Made anew for each page, so a heading missing from the second page cannot be covered by
        // the one found on the first.
        QHash<QString, QString> testi;
        for (const draw::Item &it : doc->pages.at(size_t(p)).items) {
            // Adding a comparison adds one when it holds, so both counters end as the number of
            // matching items on the page.
            cornici += it.kind == draw::Item::Kind::RoundRect;
            laterali += it.kind == draw::Item::Kind::Text && it.angle == 900;
            // Items without a control name cannot be looked up and are passed over. A control that
            // occurs several times on a page keeps only its last text here, so the map suits
            // headings but not the row fields.
            if (!it.control.isEmpty())
                testi.insert(it.control, it.text);
        }
        // Exactly one of each is asked for, so a frame or side text drawn twice on a page fails as
        // well as a missing one.
        EXPECT_EQ(cornici, 1);
        EXPECT_EQ(laterali, 1);
        EXPECT_EQ(testi.value(u"lbltitolo"_s), u"Tabella delle lavorazioni"_s);
        EXPECT_EQ(testi.value(u"Label5"_s), u"Codice"_s);
        EXPECT_EQ(testi.value(u"Label3"_s), u"Prezzo"_s);
        // Pages are counted from 0 in the document and from 1 in print.
        EXPECT_EQ(testi.value(u"txtPage"_s), QString::number(p + 1));
        EXPECT_EQ(testi.value(u"txtPages"_s), QString::number(pagine));
    }
    // 72 priced rows print their price, the one without prints none.
    const QStringList prezzi = rpt::texts(*doc, u"Field3"_s);
    // The general list has 72 rows: the seeded LAV and PH and the 70 added ones. The customer's
    // LAV is not among them.
    EXPECT_EQ(rpt::texts(*doc, u"Field4"_s).size(), 72);
    // 71 rows have a price. R00 must add no text item at all, not even an empty one or a zero.
    EXPECT_EQ(prezzi.size(), 71);
    // 1234.5 prints with a point for the thousands, a comma for the decimals and two decimal
    // places. The count is 69 because R00 has no price and LAV and PH have prices of their own.
    EXPECT_EQ(prezzi.count(u"1.234,50"_s), 69);
}

// GoogleTest runs tests written with TEST_P only for the parameters of an instantiation, so
// without this line none of the database tests above would run.
TZ_INSTANTIATE_DB_TEST(CatalogoDb);

} // namespace
