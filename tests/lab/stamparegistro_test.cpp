// The test register's print selection on both engines: what is registered
// for "STAMPA" and "Anteprima", a missing template refused before anything
// is written, the sheets output in list order with their stamps, and the
// golden dump of actSchedaProvaTEST with an RTF template.
#include "lab/labarea.h"
#include "lab/registroprove/registroprove.h"
#include "lab/registroprove/stamparegistro.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/controls.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void stampaRegAree()
{
    registerCoreArea();
    registerLabArea();
}

// A small template that exercises what the reader must handle: a generator group to skip, bold,
// italic and underlined runs, a hex-escaped degree sign and a Unicode arrow whose question mark is
// only the fallback character. The size fs24 is in half points, so the text is 12 points high.
const char kStampaRegModello[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                                 "{\\*\\generator Riched20;}\\pard\\fs24 {\\b Prova di lavaggio}\\par "
                                 "Temperatura 40\\'b0C, {\\i due} cicli\\par Esito \\u8594? {\\ul vedi note}\\par}";

// Each test starts from one register entry with its article, design and variant filled in, two
// template files on disk and a ready set of print inputs. A test that needs other inputs changes a
// copy of s.
class StampaRegistroDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&stampaRegAree);
        globals().PiePagina = u"Stampato da Tintoria Demo"_s;
        QDir(m_folder->path()).mkpath(u"prove"_s);
        m_folder->write(u"prove/LAVAGGIO.rtf"_s, kStampaRegModello);
        // Name and extension differ in case from the selected PILLING on purpose: the tests expect
        // the template to be found all the same, which an exact file name would not achieve on a
        // case-sensitive file system.
        m_folder->write(u"prove/pilling.RTF"_s, "{\\rtf1 Pilling}");
        RegistroProve reg(conn());
        id = reg.aggiungi(QDate(2026, 12, 19)).value();
        // The entry is read back before it is changed, so that salva receives the complete row and
        // not just the three fields set here.
        VoceRegistro v = reg.elenco(id)->front();
        v.campi[Art] = u"RASO"_s;
        v.campi[Dis] = u"D12"_s;
        v.campi[Var] = u"V3"_s;
        ASSERT_TRUE(reg.salva(v));
        s.id = id;
        // The spaces around the name must be gone both in the registered sheets and in the stamp,
        // where the tests expect plain mario.
        s.utente = u" mario "_s;
        s.cliente = u"Tessitura Rossi"_s;
        s.cartella = m_folder->file(u"prove"_s);
        // A fixed moment keeps the stamp and the golden dump the same on every run; the
        // single-digit minute and second show that they are padded to 10:05:07.
        s.quando = QDateTime(QDate(2026, 12, 19), QTime(10, 5, 7));
    }
    // The footer line is a program-wide setting: the next suites expect it empty.
    void TearDown() override
    {
        globals().PiePagina.clear();
        DbTest::TearDown();
    }
    // Gives the registered sheets of the fixture's entry as name|user, in the order in which esiti
    // returns them.
    QStringList fogli()
    {
        QStringList out;
        const QList<EsitoRegistro> righe = RegistroProve(conn()).esiti(id).value();
        for (const EsitoRegistro &e : righe)
            out << e.nome + u'|' + e.utente;
        return out;
    }
    // Returns an empty text both when the control is blank and when the document has no such
    // control.
    static QString testo(const rpt::Document &d, const QString &controllo)
    {
        const QStringList t = rpt::texts(d, controllo);
        return t.isEmpty() ? QString() : t.front();
    }
    ScriptedPromptService prompts;
    int64_t id = 0;
    StampaRegistro s;
};

// The cases run on the same entry, so their order matters: the sheets registered by the third are
// still there in the fourth. Index 0 prints and registers without asking. Any other index asks
// first, and a No still shows the preview but registers nothing.
TEST_P(StampaRegistroDb, PrintRegistersPreviewAsks)
{
    RegistroProve reg(conn());
    struct {
        const char *nome;
        int indice;
        std::optional<Answer> risposta;
        QStringList scelti;
        // The whole list registered so far, not what the case adds. In the last case PILLING is
        // selected again and stays listed once, LAVAGGIO is appended after the earlier two, and
        // both selected sheets are still output.
        QStringList attesi;
        QStringList uscite;
    } casi[] = {
        {"preview answered No", 1, Answer::No, {u"LAVAGGIO"_s}, {}, {u"preview"_s}},
        {"nothing selected", 1, Answer::Yes, {}, {}, {}},
        {"print two in order", 0, std::nullopt, {u"PILLING"_s, kAllegatoCampioni},
         {u"PILLING|mario"_s, u"Allegato Campioni|mario"_s}, {u"print"_s, u"print"_s}},
        {"preview answered Yes", 1, Answer::Yes, {u"LAVAGGIO"_s, u"PILLING"_s},
         {u"PILLING|mario"_s, u"Allegato Campioni|mario"_s, u"LAVAGGIO|mario"_s}, {u"preview"_s, u"preview"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.risposta)
            prompts.answer(*c.risposta);
        // The prompt service keeps its list across the cases, so only the difference counts as
        // this case's questions.
        const qsizetype domande = prompts.shown.size();
        rpt::RecordingSink sink;
        EXPECT_TRUE(stampaSelezione(reg, sink, conn(), s, c.scelti, c.indice));
        // The question comes even when nothing is selected, as the second case shows.
        EXPECT_EQ(prompts.shown.size() - domande, c.indice != 0 ? 1 : 0);
        EXPECT_EQ(fogli(), c.attesi);
        EXPECT_EQ(sink.kinds(), c.uscite);
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// The samples attachment has no template, so its text box is blank and its stamp names
// actSchedaProvaCQ; a test with a template is stamped actSchedaProvaTEST.
TEST_P(StampaRegistroDb, OrderAndStampOfTheSheets)
{
    RegistroProve reg(conn());
    rpt::RecordingSink sink;
    ASSERT_TRUE(stampaSelezione(reg, sink, conn(), s, {kAllegatoCampioni, u"LAVAGGIO"_s}, 1));
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(testo(sink.calls[0].document, u"Field7"_s), kAllegatoCampioni);
    EXPECT_TRUE(testo(sink.calls[0].document, u"TestoRTF"_s).isEmpty());
    EXPECT_EQ(testo(sink.calls[1].document, u"Field7"_s), u"LAVAGGIO"_s);
    EXPECT_TRUE(testo(sink.calls[1].document, u"TestoRTF"_s).startsWith(u"Prova di lavaggio\r"_s));

    // The sheets are prepared once more without a sink, to reach the controls themselves instead
    // of the laid-out document.
    auto a = preparaSchedaRegistro(conn(), s, kAllegatoCampioni);
    auto b = preparaSchedaRegistro(conn(), s, u"LAVAGGIO"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->text(u"lblData"_s), u"(actSchedaProvaCQ) Stampato il 19/12/2026 alle ore 10:05:07 da mario"_s);
    EXPECT_EQ(b->text(u"lblData"_s), u"(actSchedaProvaTEST) Stampato il 19/12/2026 alle ore 10:05:07 da mario"_s);
    // The template's formats reach the rich-text box.
    const QTextDocument &d = b->get<rpt::RichText>(u"TestoRTF"_s).document();
    const QTextBlock primo = d.begin();
    EXPECT_EQ(primo.text(), u"Prova di lavaggio"_s);
    EXPECT_EQ(primo.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(primo.begin().fragment().charFormat().fontPointSize(), 12);
    EXPECT_EQ(primo.next().text(), u"Temperatura 40°C, due cicli"_s);
    EXPECT_EQ(primo.next().next().text(), u"Esito → vedi note"_s);
}

// The attachment comes first in the selection and could be printed, yet nothing may be registered
// or output. This shows that all the templates are checked before the first sheet is handled.
TEST_P(StampaRegistroDb, MissingTemplateRegistersAndPrintsNothing)
{
    RegistroProve reg(conn());
    rpt::RecordingSink sink;
    EXPECT_FALSE(stampaSelezione(reg, sink, conn(), s, {kAllegatoCampioni, u"ABRASIONE"_s}, 0));
    EXPECT_TRUE(prompts.lastMessage().contains(u"ABRASIONE.RTF"_s));
    // No folder set: the message names the setting.
    StampaRegistro senza = s;
    // A folder made of spaces counts as not set.
    senza.cartella = u" "_s;
    EXPECT_FALSE(stampaSelezione(reg, sink, conn(), senza, {u"LAVAGGIO"_s}, 0));
    EXPECT_TRUE(prompts.lastMessage().contains(u"[Test] ModelliProve"_s));
    EXPECT_TRUE(fogli().isEmpty());
    EXPECT_TRUE(sink.calls.empty());
}

// With id 0 there is no entry to register on. The sheet is printed, and the fixture's own entry
// must stay without sheets.
TEST_P(StampaRegistroDb, NoEntryPrintsWithoutRegistering)
{
    RegistroProve reg(conn());
    rpt::RecordingSink sink;
    StampaRegistro nessuna = s;
    nessuna.id = 0;
    EXPECT_TRUE(stampaSelezione(reg, sink, conn(), nessuna, {kAllegatoCampioni}, 0));
    EXPECT_EQ(sink.kinds(), QStringList{u"print"_s});
    EXPECT_TRUE(fogli().isEmpty());
}

TEST_P(StampaRegistroDb, SheetGolden)
{
    rpt::RecordingSink sink;
    ASSERT_TRUE(StampaReport(sink, conn(), s, u"LAVAGGIO"_s, 1));
    const rpt::Document *doc = sink.last(u"preview"_s);
    ASSERT_TRUE(doc);
    const auto barre = rpt::itemsOf(*doc, u"bcode1"_s);
    ASSERT_EQ(barre.size(), 1u);
    // The bar code carries the register number between asterisks, *1* for the first entry.
    EXPECT_EQ(barre[0]->text, u"*"_s + QString::number(id) + u"*"_s);
    // The register number differs between engines' identity counters only
    // if the pool hands out a used one; the golden holds number 1.
    ASSERT_EQ(id, 1);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, u"actschedaprovatest.txt"_s), rpt::dump(*doc)));
}

// Instantiates the parameterized tests for the engines; without it none of the bodies above would
// run.
TZ_INSTANTIATE_DB_TEST(StampaRegistroDb);

} // namespace
