// The test register's logic on both engines: levels, new entries, saving
// with bad codes and dates refused, the duplicate, deletion with its sheets,
// one sheet row per name (two workstations at once), outcome changes, the
// attachment names and pictures, the bar code and the templates' names.
#include "lab/labarea.h"
#include "lab/registroprove/demoregistroprove.h"
#include "lab/registroprove/registroprove.h"

#include "core/coreschema.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// Passed by address to useDatabase in the fixture's SetUp, so the database cases run with both the
// core and the lab area registered. The cases that need no database never call it.
void regProveAree()
{
    registerCoreArea();
    registerLabArea();
}

// The level is the whole number at the start of the text, after leading blanks: "2.7" is cut to 2
// and "1abc" gives 1. Text with no leading number gives 0, and so does a negative one, so no level
// falls below 0.
TEST(RegistroProveLivello, NumericValueOfTheLevelText)
{
    const std::pair<const char *, int> casi[] = {{"-", 0}, {"", 0}, {"3", 3}, {" 2", 2}, {"2.7", 2}, {"1abc", 1},
                                                 {"abc", 0}, {"-2", 0}};
    for (const auto &[testo, atteso] : casi)
        EXPECT_EQ(livelloNumerico(QString::fromUtf8(testo)), atteso) << testo;
}

// The user name is trimmed before it goes into the message, and the two blanks after its bracket
// belong to the expected text. The prompt service records what would be shown, so the exact
// wording can be compared.
TEST(RegistroProveLivello, RefusalNamesUserAndLevel)
{
    ScriptedPromptService prompts;
    EXPECT_FALSE(RegistroProve::consentito(u"2"_s, 3, u" mario "_s));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, u"Chiedere all'amministrazione di abilitare l'utente [mario]  per la procedura "
                                     "[SKT_PROVE] almeno al valore [3]"_s);
    EXPECT_EQ(prompts.shown[0].title, u"Accesso NEGATO alla funzione richiesta"_s);
    // A level equal to the required one is enough and says nothing. The count of shown messages
    // therefore grows from 1 to 2 only through the "-" call, which counts as level 0 against 2.
    EXPECT_TRUE(RegistroProve::consentito(u"2"_s, 2, u"mario"_s));
    EXPECT_FALSE(RegistroProve::consentito(u"-"_s, 2, u"mario"_s));
    EXPECT_EQ(prompts.shown.size(), 2);
}

TEST(RegistroProveAllegati, NamesPicturesAndThumbnails)
{
    // The stem is the two-digit year followed by the number padded to five digits: 2026 and 123
    // give 26 + 00123. An invalid date puts 00 in place of the year, so the stem keeps its form.
    EXPECT_EQ(radiceNomeAllegato(123, QDate(2026, 5, 2)), u"2600123"_s);
    EXPECT_EQ(radiceNomeAllegato(123, QDate()), u"0000123"_s);
    // Beyond five digits the number is written whole rather than left out.
    EXPECT_EQ(radiceNomeAllegato(123456, QDate(2031, 1, 1)), u"31123456"_s);

    const QString r = u"/qax/"_s;
    // A picture the program can show stands for itself, whatever the case of its extension; other
    // files get an icon under the root. Note that "jpeg" is not among the pictures and falls to
    // the generic icon, as "txt" does, while "msg" shares the icon of "eml".
    const std::pair<const char *, const char *> immagini[] = {
        {"/qax/PR/2600123.JPG", "/qax/PR/2600123.JPG"}, {"/qax/PR/2600123.gif", "/qax/PR/2600123.gif"},
        {"/qax/PR/2600123.pdf", "/qax/icone/pdf.bmp"},  {"/qax/PR/2600123.xls", "/qax/icone/xls.bmp"},
        {"/qax/PR/2600123.msg", "/qax/icone/eml.bmp"},  {"/qax/PR/2600123.eml", "/qax/icone/eml.bmp"},
        {"/qax/PR/2600123.jpeg", "/qax/icone/gen.bmp"}, {"/qax/PR/2600123.txt", "/qax/icone/gen.bmp"},
    };
    for (const auto &[file, atteso] : immagini)
        EXPECT_EQ(immagineAllegato(QString::fromUtf8(file), r), QString::fromUtf8(atteso)) << file;

    // A thumbnail may be at most 102.4 wide and 76.8 high and keeps its proportions; a smaller
    // picture is not enlarged. 100 x 153.6 is halved for its height, 204.8 x 76.8 for its width.
    // 409.6 x 153.6 needs a quarter for the width, which brings the height to 38.4.
    EXPECT_EQ(misuraMiniatura({50, 40}), QSizeF(50, 40));
    EXPECT_EQ(misuraMiniatura({100, 153.6}), QSizeF(50, 76.8));
    EXPECT_EQ(misuraMiniatura({204.8, 76.8}), QSizeF(102.4, 38.4));
    // Both bounds: the height comes from the picture's own size.
    EXPECT_EQ(misuraMiniatura({409.6, 153.6}), QSizeF(102.4, 38.4));
}

TEST(RegistroProveAllegati, FilesOfTheEntryOnly)
{
    test::ScratchFolder f;
    QDir(f.path()).mkpath(u"PR"_s);
    // Only the first two names belong to entry 123 of 2026. The others differ by number, by year
    // or by a letter in front, so a match on part of the name would let one of them in.
    for (const char *n : {"2600123.pdf", "2600123.jpg", "2600124.pdf", "2500123.pdf", "x2600123.doc"})
        f.write(u"PR/"_s + QString::fromUtf8(n), "x");
    // A folder whose name fits the stem must not be listed as an attachment.
    QDir(f.path()).mkpath(u"PR/2600123.dir"_s);
    // Just the year of the date matters for the stem. The result comes sorted by name, with the
    // jpg before the pdf although the pdf was written first.
    const QStringList a = elencoAllegati(f.path() + u'/', 123, QDate(2026, 1, 5));
    ASSERT_EQ(a.size(), 2);
    EXPECT_TRUE(a[0].endsWith(u"PR/2600123.jpg"_s));
    EXPECT_TRUE(a[1].endsWith(u"PR/2600123.pdf"_s));
    EXPECT_TRUE(elencoAllegati(QString(), 123, QDate(2026, 1, 5)).isEmpty());
}

TEST(RegistroProveScheda, BarCode)
{
    // The number is trimmed and the progressive padded to two digits, so 7 becomes 07 and the code
    // 2600001 + 07 between asterisks. A progressive of three digits does not fit and is left out,
    // leaving the number alone.
    EXPECT_EQ(codiceBarreScheda(u" 2600001 "_s, u"7"_s), u"*260000107*"_s);
    EXPECT_EQ(codiceBarreScheda(u"2600001"_s, u"12"_s), u"*260000112*"_s);
    EXPECT_EQ(codiceBarreScheda(u"2600001"_s, u"123"_s), u"*2600001*"_s);
    // A register entry has no progressive: the number alone.
    EXPECT_EQ(codiceBarreScheda(u"45"_s, QString()), u"*45*"_s);
}

TEST(RegistroProveModelli, NamesFromTheFolder)
{
    test::ScratchFolder f;
    f.write(u"lavaggio.rtf"_s, "{\\rtf1 a}");
    f.write(u"PILLING.RTF"_s, "{\\rtf1 b}");
    f.write(u"note.txt"_s, "c");
    // Names are listed in capitals without their extension, whatever the case on disk, and files
    // other than rtf are skipped. fileModello goes the other way: it finds lavaggio.rtf from
    // LAVAGGIO, and for a name with no file it still returns the path the template would have.
    EXPECT_EQ(nomiModelli(f.path()), (QStringList{u"LAVAGGIO"_s, u"PILLING"_s}));
    EXPECT_EQ(fileModello(f.path(), u"LAVAGGIO"_s), f.file(u"lavaggio.rtf"_s));
    EXPECT_EQ(fileModello(f.path(), u"ABRASIONE"_s), f.file(u"ABRASIONE.RTF"_s));
    // A print type typed with a path in it names no file outside the
    // templates' folder: it is never loaded, nor opened by the shell.
    QDir(f.path()).mkdir(u"modelli"_s);
    const QString modelli = f.file(u"modelli"_s);
    // lavaggio.rtf really exists one level above the folder passed here. If any of these three
    // forms climbed out of it, the path would name an existing file and both checks below would
    // fail.
    for (const QString &digitato : {u"../lavaggio"_s, u"..\\lavaggio"_s, u"/tmp/../"_s + f.path() + u"/lavaggio"_s}) {
        SCOPED_TRACE(digitato.toStdString());
        const QFileInfo file(fileModello(modelli, digitato));
        EXPECT_EQ(file.absolutePath(), QFileInfo(modelli).absoluteFilePath());
        EXPECT_FALSE(file.isFile());
    }
    EXPECT_TRUE(nomiModelli(QString()).isEmpty());
    // The folder is written to the settings with a blank on each side, and cartellaModelli has to
    // return it trimmed.
    ScriviIni(pathZeriradIni(), u"Test"_s, u"ModelliProve"_s, u" "_s + f.path() + u" "_s);
    EXPECT_EQ(cartellaModelli(), f.path());
}

// Fixture for the cases that need the real tables; each of them runs on every engine the macro at
// the end instantiates. The prompt service lives as long as the case, so its messages add up, and
// a case that counts them either takes the difference or puts a service of its own in a loop.
class RegistroProveDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&regProveAree);
    }
    // Reads the entry back through a new RegistroProve, so the cases compare what is stored and
    // not what they hold in memory. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value; after a failed read the caller goes on with an empty entry and the
    // failure stays recorded.
    VoceRegistro voce(int64_t id)
    {
        const auto v = RegistroProve(conn()).elenco(id);
        EXPECT_TRUE(v && v->size() == 1);
        return v && !v->isEmpty() ? v->front() : VoceRegistro();
    }
    // Flattens the sheets of an entry to "name|outcome|yyyyMMdd|user", so one comparison checks
    // rows, order and stamps together. A sheet without a stamp ends in two empty parts, as in
    // "Allegato Campioni|non verificato||".
    QStringList fogli(int64_t id)
    {
        QStringList out;
        const auto e = RegistroProve(conn()).esiti(id);
        EXPECT_TRUE(e.has_value());
        for (const EsitoRegistro &x : e.value_or(QList<EsitoRegistro>()))
            out << x.nome + u'|' + x.esito + u'|' + (x.data.isValid() ? x.data.date().toString(u"yyyyMMdd"_s) : QString())
                       + u'|' + x.utente;
        return out;
    }
    ScriptedPromptService prompts;
    // A fixed day instead of the clock, so expected stamps can be written out: 20261219 here,
    // 20261220 for addDays(1).
    const QDate oggi{2026, 12, 19};
};

TEST_P(RegistroProveDb, NewEntriesNewestFirst)
{
    RegistroProve reg(conn());
    const auto a = reg.aggiungi(oggi);
    const auto b = reg.aggiungi(oggi);
    ASSERT_TRUE(a && b);
    EXPECT_GT(*b, *a);
    const auto tutte = reg.elenco();
    ASSERT_TRUE(tutte);
    ASSERT_EQ(tutte->size(), 2);
    EXPECT_EQ(tutte->at(0).id, *b);
    // A new entry starts with customer code 0 but with an empty supplier code; the two defaults
    // differ.
    EXPECT_EQ(tutte->at(0).campi[CodCli], u"0"_s);
    EXPECT_EQ(tutte->at(0).campi[Data], u"19/12/2026"_s);
    EXPECT_EQ(tutte->at(0).esito, u"Da eseguire"_s);
    EXPECT_TRUE(tutte->at(0).campi[CodFor].isEmpty());
}

// A read of the register or of an entry's sheets that meets a failure at a
// row (SQLite finds a value it cannot compute only there) is an error, never
// the rows before it taken for all. The tables are put behind views whose
// second row cannot be computed.
TEST_P(RegistroProveDb, AReadCutShortByAFailureIsAnError)
{
    RegistroProve reg(conn());
    QList<int64_t> id;
    for (int i = 0; i < 3; ++i)
        id << reg.aggiungi(oggi).value_or(0);
    for (const QString &nome : {u"Allegato Campioni"_s, u"Trazione"_s, u"Pilling"_s})
        ASSERT_TRUE(reg.assicuraEsito(id[0], nome, std::nullopt, u"ROSSI"_s));
    const bool postgres = engine() == Engine::PostgreSQL;
    // Builds an expression that fails only when its row is computed; using the column keeps it
    // from being a plain constant. PostgreSQL fails on the division by zero, with a cast so that
    // both CASE branches are text. SQLite gives NULL for a division by zero, so there ABS of the
    // smallest 64-bit integer overflows instead; that value is reached in two subtractions because
    // its digits alone do not fit an integer.
    auto guasto = [postgres](const QString &colonna) {
        return postgres ? u"CAST(1 / (%1 * 0) AS VARCHAR(100))"_s.arg(colonna)
                        : u"ABS(%1 * 0 - 9223372036854775807 - 1)"_s.arg(colonna);
    };
    // The view takes over the table's name, so RegistroProve runs its usual queries and meets the
    // failure without knowing of it. The middle entry is the broken one, so a good row comes
    // before it in either order.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE WKPR0000 RENAME TO KQ_VERA_PR"_s));
    ASSERT_TRUE(Query(conn()).exec(
        u"CREATE VIEW WKPR0000 AS SELECT WKPR_ID, WKPR_CodCli, WKPR_Data, WKPR_Art, WKPR_Dis, WKPR_Var, "
        u"CASE WHEN WKPR_ID = %1 THEN %2 ELSE WKPR_Descrizione END AS WKPR_Descrizione, WKPR_CodFor, "
        u"WKPR_CodArtCli, WKPR_CodArtFor, WKPR_Esito, WKPR_Valutazione FROM KQ_VERA_PR"_s.arg(id[1]).arg(
            guasto(u"WKPR_ID"_s))));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE WKPS0000 RENAME TO KQ_VERA_PS"_s));
    // Here the failure sits on Trazione, the second of the three sheets made above, so one row can
    // be read before it.
    ASSERT_TRUE(Query(conn()).exec(
        u"CREATE VIEW WKPS0000 AS SELECT WKPS_ID, WKPS_IDProva_WKPR, CASE WHEN WKPS_NomeProva = 'Trazione' THEN %1 "
        u"ELSE WKPS_NomeProva END AS WKPS_NomeProva, WKPS_Esito, WKPS_DtInsert, WKPS_UtInsert FROM KQ_VERA_PS"_s.arg(
            guasto(u"WKPS_ID"_s))));
    const struct {
        const char *nome;
        std::function<bool()> letto;
    } casi[] = {
        {"register", [&] { return reg.elenco().has_value(); }},
        {"sheets of an entry", [&] { return reg.esiti(id[0]).has_value(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // A service for each turn, so the count of 1 means that this read reported its failure
        // exactly once.
        ScriptedPromptService p;
        EXPECT_FALSE(c.letto());
        EXPECT_EQ(p.messages().size(), 1);
    }
}

// "Elimina" on the register deletes the entry the form shows: one another
// workstation changed since it was listed is not deleted unseen, said with
// what it stores, its sheets kept with it.
TEST_P(RegistroProveDb, AnEntryChangedMeanwhileIsNotDeletedUnseen)
{
    // Each row makes an entry of its own. Where the data member is left out it is null, and
    // nothing is saved here before the delete.
    const struct {
        const char *nome;
        const char *altro; // the other workstation's update, between the list and the delete
        bool eliminata;
        const char *data = nullptr; // saved here first, typed so, the entry then held as typed
    } casi[] = {
        {"as listed: deleted", nullptr, true},
        {"saved here with its date typed short: deleted", nullptr, true, "5/3/2026"},
        {"its description changed meanwhile: kept", "WKPR_Descrizione = 'Tessuto altrui'", false},
        {"its notes changed meanwhile: kept", "WKPR_Valutazione = 'note altrui'", false},
    };
    RegistroProve reg(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const std::optional<int64_t> id = reg.aggiungi(oggi);
        ASSERT_TRUE(id);
        ASSERT_TRUE(reg.assicuraEsito(*id, u"Trazione"_s, std::nullopt, u"ROSSI"_s));
        VoceRegistro letta = voce(*id);
        if (c.data) {
            VoceRegistro digitata = letta;
            digitata.campi[Data] = QString::fromUtf8(c.data);
            ASSERT_TRUE(reg.salva(digitata, letta));
            // The form goes on holding the text as typed, "5/3/2026", not the form a fresh read
            // would give. The delete must still see it as unchanged, so a comparison of the raw
            // texts would wrongly refuse it.
            letta = digitata;
        }
        if (c.altro) {
            // Written straight to the table, past RegistroProve, with no WHERE: entries kept by
            // earlier turns change too, which does no harm because each turn checks only its own
            // number.
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE WKPR0000 SET "_s + QString::fromUtf8(c.altro)));
        }
        ScriptedPromptService p;
        // The entry as last seen goes along with the number, so the delete can compare it with the
        // stored one. When they differ, the entry and its sheet both stay and one message is
        // shown.
        EXPECT_EQ(reg.eliminaVoce(*id, letta), c.eliminata);
        const auto dopo = reg.elenco(*id);
        ASSERT_TRUE(dopo);
        EXPECT_EQ(dopo->size(), c.eliminata ? 0 : 1);
        EXPECT_EQ(fogli(*id).size(), c.eliminata ? 0 : 1);
        EXPECT_EQ(p.shown.size(), c.eliminata ? 0 : 1);
        if (!c.eliminata) {
            EXPECT_TRUE(p.lastMessage().contains(u"un'altra postazione"_s)) << p.lastMessage().toStdString();
        }
    }
}

// "Elimina" on the sheets' tab deletes the sheet row the grid shows: one
// whose outcome another workstation stamped since is not deleted unseen.
TEST_P(RegistroProveDb, ASheetStampedMeanwhileIsNotDeletedUnseen)
{
    const struct {
        const char *nome;
        // Empty means that no other workstation stamps the sheet in this turn. For cambiaEsito the
        // same empty value would set the sheet back to not verified, so this table cannot express
        // that change.
        std::optional<bool> superata; // another workstation's stamp, between the list and the delete
        bool eliminato;
    } casi[] = {
        {"as listed: deleted", std::nullopt, true},
        {"passed meanwhile: kept", true, false},
    };
    RegistroProve reg(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const std::optional<int64_t> id = reg.aggiungi(oggi);
        ASSERT_TRUE(id);
        ASSERT_TRUE(reg.assicuraEsito(*id, u"Trazione"_s, std::nullopt, u"ROSSI"_s));
        const auto listati = reg.esiti(*id);
        ASSERT_TRUE(listati && listati->size() == 1);
        if (c.superata) {
            // Takes whatever the stamping might say and ends with this block, so that p below
            // counts only the messages of the delete.
            ScriptedPromptService altrove;
            ASSERT_TRUE(reg.cambiaEsito(listati->front().id, c.superata, oggi, u"BIANCHI"_s));
        }
        ScriptedPromptService p;
        // The row passed is the one read before the stamp. The refusal has to name the outcome now
        // stored, SUPERATA, not the one in the list.
        EXPECT_EQ(reg.eliminaEsito(listati->front()), c.eliminato);
        EXPECT_EQ(fogli(*id).size(), c.eliminato ? 0 : 1);
        EXPECT_EQ(p.shown.size(), c.eliminato ? 0 : 1);
        if (!c.eliminato) {
            EXPECT_TRUE(p.lastMessage().contains(u"SUPERATA"_s)) << p.lastMessage().toStdString();
        }
    }
}

TEST_P(RegistroProveDb, SaveRefusesBadFieldsAndWritesNothing)
{
    RegistroProve reg(conn());
    const int64_t id = reg.aggiungi(oggi).value();
    VoceRegistro v = voce(id);
    v.campi[Art] = u"RASO"_s;
    v.campi[CodFor] = u"17"_s;
    // The notes are rich text; braces and backslashes must come back exactly as they were written.
    v.valutazione = u"{\\rtf1 {\\b ok}\\par}"_s;
    ASSERT_TRUE(reg.salva(v));
    EXPECT_EQ(voce(id).campi[Art], u"RASO"_s);
    EXPECT_EQ(voce(id).campi[CodFor], u"17"_s);
    EXPECT_EQ(voce(id).valutazione, v.valutazione);

    // Each row puts one bad text in one field, with the label the refusal must name. 31/02/2026 is
    // well formed but no real day, and 1e3 would pass a lenient number parser.
    struct {
        int campo;
        const char *testo;
        const char *nomina;
    } casi[] = {
        {CodCli, "abc", "Codice Cliente"},
        {CodCli, "12,5", "Codice Cliente"},
        {CodFor, "1e3", "Codice Fornitore"},
        {Data, "31/02/2026", "Data prova"},
        {Data, "ieri", "Data prova"},
        {Art, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "Articolo"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        VoceRegistro w = voce(id);
        // A valid change made next to the bad one. If salva wrote the good fields before refusing,
        // the design would read back as CAMBIATO instead of empty.
        w.campi[Dis] = u"CAMBIATO"_s;
        w.campi[c.campo] = QString::fromUtf8(c.testo);
        EXPECT_FALSE(reg.salva(w));
        EXPECT_TRUE(prompts.lastMessage().contains(QString::fromUtf8(c.nomina)));
        EXPECT_TRUE(voce(id).campi[Dis].isEmpty());
    }
    // Empty codes and date are Null.
    v = voce(id);
    v.campi[CodCli].clear();
    v.campi[Data].clear();
    ASSERT_TRUE(reg.salva(v));
    EXPECT_TRUE(voce(id).campi[CodCli].isEmpty());
    EXPECT_FALSE(voce(id).data().isValid());
    EXPECT_TRUE(prompts.inTransaction.isEmpty());

    // An entry another workstation deleted meanwhile: said, not passed for done.
    ASSERT_TRUE(reg.eliminaVoce(id));
    // The refusals above already left messages in this service, so only the growth by one is
    // checked.
    const qsizetype prima = prompts.shown.size();
    EXPECT_FALSE(reg.salva(v));
    EXPECT_EQ(prompts.shown.size(), prima + 1);
}

TEST_P(RegistroProveDb, DuplicateKeepsTickedFieldsTakesEditedOnes)
{
    RegistroProve reg(conn());
    const int64_t id = reg.aggiungi(oggi).value();
    VoceRegistro v = voce(id);
    // The values go by position, in the order of the field constants: customer code, date,
    // article, design, variant, description, supplier code, then the customer's and the supplier's
    // article codes. Changing the order of the constants would shift them without a compile error.
    v.campi = {u"45"_s, u"01/03/2026"_s, u"RASO"_s, u"D1"_s, u"V1"_s, u"Lavaggio"_s, u"17"_s, u"C-1"_s, u"F-1"_s};
    v.valutazione = u"note"_s;
    ASSERT_TRUE(reg.salva(v));

    SceltaDuplica s;
    s.testi = v.campi;
    // A ticked field is copied from the source entry, an unticked one takes its text from testi.
    // So Var becomes V2 and CodArtCli is emptied, while the rest stays as in the source. The
    // outcome and the notes are not copied: the duplicate starts as a new test.
    s.tenuti.fill(true);
    s.tenuti[Var] = false;
    s.testi[Var] = u"V2"_s;
    s.tenuti[CodArtCli] = false;
    s.testi[CodArtCli] = QString();
    const auto copia = reg.duplica(v, s);
    ASSERT_TRUE(copia);
    const VoceRegistro c = voce(*copia);
    EXPECT_EQ(c.campi[Var], u"V2"_s);
    EXPECT_TRUE(c.campi[CodArtCli].isEmpty());
    EXPECT_EQ(c.campi[Art], u"RASO"_s);
    EXPECT_EQ(c.campi[CodCli], u"45"_s);
    EXPECT_EQ(c.campi[Data], u"01/03/2026"_s);
    EXPECT_EQ(c.esito, u"Da eseguire"_s);
    EXPECT_TRUE(c.valutazione.isEmpty());

    // Unticking the customer code makes its typed text count, and it is checked as in a save. The
    // register keeps two entries, the source and the first copy, so the refused duplicate left no
    // row behind.
    s.tenuti[CodCli] = false;
    s.testi[CodCli] = u"quaranta"_s;
    EXPECT_FALSE(reg.duplica(v, s));
    EXPECT_TRUE(prompts.lastMessage().contains(u"Codice Cliente"_s));
    EXPECT_EQ(reg.elenco()->size(), 2);
}

TEST_P(RegistroProveDb, DeleteTakesTheSheetsAlong)
{
    RegistroProve reg(conn());
    const int64_t a = reg.aggiungi(oggi).value();
    const int64_t b = reg.aggiungi(oggi).value();
    ASSERT_TRUE(reg.registraStampe(a, {kAllegatoCampioni, u"LAVAGGIO"_s}, oggi, u"mario"_s));
    // The second entry has a sheet with the same name, which shows that the delete goes by entry
    // number and not by sheet name.
    ASSERT_TRUE(reg.assicuraEsito(b, kAllegatoCampioni));
    ASSERT_TRUE(reg.eliminaVoce(a));
    EXPECT_EQ(reg.elenco()->size(), 1);
    EXPECT_TRUE(fogli(a).isEmpty());
    EXPECT_EQ(fogli(b), QStringList{u"Allegato Campioni|non verificato||"_s});
    const EsitoRegistro e = reg.esiti(b)->front();
    ASSERT_TRUE(reg.eliminaEsito(e));
    EXPECT_TRUE(fogli(b).isEmpty());
}

// An entry another workstation deleted meanwhile, still shown here: its
// sheet rows are not made again under its number, which is said.
TEST_P(RegistroProveDb, AnEntryDeletedMeanwhileGetsNoSheets)
{
    RegistroProve reg(conn());
    const int64_t id = reg.aggiungi(oggi).value();
    // A second object stands for the other workstation; reg gets no notice of the delete, as a
    // form still showing the entry would not.
    ASSERT_TRUE(RegistroProve(conn()).eliminaVoce(id));
    const struct {
        const char *caso;
        std::function<bool()> registra;
    } casi[] = {
        {"current entry", [&] { return reg.assicuraEsito(id, kAllegatoCampioni); }},
        {"print", [&] { return reg.registraStampe(id, {kAllegatoCampioni, u"LAVAGGIO"_s}, oggi, u"mario"_s); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // Both turns share the fixture's service, so the messages are counted from here and each
        // attempt must add exactly one.
        const qsizetype detti = prompts.messages().size();
        EXPECT_FALSE(c.registra());
        EXPECT_EQ(prompts.messages().size() - detti, 1);
        EXPECT_TRUE(fogli(id).isEmpty());
    }
}

TEST_P(RegistroProveDb, OneSheetRowPerNameAndStampsKept)
{
    RegistroProve reg(conn());
    const int64_t id = reg.aggiungi(oggi).value();
    ASSERT_TRUE(reg.assicuraEsito(id, u" Allegato Campioni "_s));
    // The first name already has its row, which stays without date and user: a print stamps only
    // the rows it creates. The apostrophe must get through the SQL, the blank name is skipped and
    // the user is trimmed.
    ASSERT_TRUE(reg.registraStampe(id, {kAllegatoCampioni, u"L'ACQUA"_s, u"  "_s}, oggi, u" mario "_s));
    EXPECT_EQ(fogli(id), (QStringList{u"Allegato Campioni|non verificato||"_s, u"L'ACQUA|non verificato|20261219|mario"_s}));
    // Nothing for a number of zero or less, nor for an empty name.
    ASSERT_TRUE(reg.assicuraEsito(0, kAllegatoCampioni));
    // Having nothing to write counts as success here, so callers need not check for an empty name
    // first.
    ASSERT_TRUE(reg.assicuraEsito(id, u" "_s));
    EXPECT_EQ(fogli(id).size(), 2);

    const QList<EsitoRegistro> e = reg.esiti(id).value();
    // The optional value picks the outcome: true is SUPERATA, false is NON superata, empty is non
    // verificato. Each call also renews date and user, even where the outcome stays the same, as
    // the next call shows on a sheet that was never verified.
    ASSERT_TRUE(reg.cambiaEsito(e[1].id, true, oggi.addDays(1), u"anna"_s));
    ASSERT_TRUE(reg.cambiaEsito(e[0].id, std::nullopt, oggi.addDays(2), u"luca"_s));
    EXPECT_EQ(fogli(id), (QStringList{u"Allegato Campioni|non verificato|20261221|luca"_s,
                                       u"L'ACQUA|SUPERATA|20261220|anna"_s}));
    ASSERT_TRUE(reg.cambiaEsito(e[1].id, false, oggi, u"anna"_s));
    EXPECT_EQ(fogli(id)[1], u"L'ACQUA|NON superata|20261219|anna"_s);
    // Printing again keeps the outcome and its stamp.
    ASSERT_TRUE(reg.registraStampe(id, {u"L'ACQUA"_s}, oggi.addDays(5), u"piero"_s));
    EXPECT_EQ(fogli(id)[1], u"L'ACQUA|NON superata|20261219|anna"_s);
    // A sheet an older program stored with a blank after its name, or in
    // small letters, is that sheet: printing it again adds no second row.
    Query q(conn());
    // Changes the stored name behind the class, to small letters with a blank at the end. Reading
    // it back drops the blank but keeps the small letters, so the row is matched without being
    // renamed.
    ASSERT_TRUE(q.exec(u"UPDATE WKPS0000 SET WKPS_NomeProva = 'l''acqua ' WHERE WKPS_NomeProva = 'L''ACQUA'"_s));
    ASSERT_TRUE(reg.registraStampe(id, {u"L'ACQUA"_s}, oggi.addDays(6), u"piero"_s));
    EXPECT_EQ(fogli(id)[1], u"l'acqua|NON superata|20261219|anna"_s);
    EXPECT_EQ(fogli(id).size(), 2);
    // An outcome deleted meanwhile from another workstation: said, not passed for done.
    ASSERT_TRUE(reg.eliminaEsito(e[0]));
    EXPECT_FALSE(reg.cambiaEsito(e[0].id, true, oggi, u"anna"_s));
    EXPECT_EQ(fogli(id).size(), 1);
}

TEST_P(RegistroProveDb, TwoWorkstationsRegisterOneRow)
{
    const int64_t id = RegistroProve(conn()).aggiungi(oggi).value();
    // Start gate: both threads spin on it until they have been created, so their first writes come
    // as close together as possible. Without it the first could be done before the second begins.
    std::atomic<bool> via{false};
    std::atomic<int> falliti{0};
    const QString c = conn();
    auto stazione = [&] {
        while (!via) {
        }
        RegistroProve reg(c);
        // The remainder gives FOGLIO0, FOGLIO1 and FOGLIO2, each asked for several times by both
        // threads. With Allegato Campioni that makes 4 rows; a fifth would mean that both threads
        // found a name missing and each inserted it.
        for (int i = 0; i < 10; ++i)
            if (!reg.registraStampe(id, {kAllegatoCampioni, u"FOGLIO"_s + QString::number(i % 3)}, oggi, u"x"_s))
                ++falliti;
        // Must run in the thread itself and before it ends, since it closes the connections of the
        // calling thread.
        Database::closeThreadConnections();
    };
    std::thread a(stazione), b(stazione);
    via = true;
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    EXPECT_EQ(fogli(id).size(), 4);
}

TEST_P(RegistroProveDb, HostNamesFromTheLedgers)
{
    Query q(conn());
    // Customer 45 and supplier 45 share the same number on purpose and lead to different names, 9
    // and 10. Only the letter passed to TrovaCOD tells the ledgers apart, and the blank stored
    // after the first name must be gone from the result.
    ASSERT_TRUE(q.exec(u"INSERT INTO CLIA0000 (Entita, Sottoc, CodAnagrafico) VALUES (1, 45, 9)"_s));
    ASSERT_TRUE(q.exec(u"INSERT INTO FORA0000 (Entita, Sottoc, CodAnagrafico) VALUES (1, 45, 10)"_s));
    ASSERT_TRUE(q.exec(u"INSERT INTO ANAA0000 (CodAnagrafico, RagSocCognome) VALUES (9, 'Tessitura Rossi '), "
                       "(10, 'Filati Bianchi')"_s));
    const OspiteFissoRegistroProve o;
    EXPECT_EQ(o.TrovaCOD(45, u"C"_s), u"Tessitura Rossi"_s);
    EXPECT_EQ(o.TrovaCOD(45, u"F"_s), u"Filati Bianchi"_s);
    EXPECT_TRUE(o.TrovaCOD(46, u"C"_s).isEmpty());
}

TEST_P(RegistroProveDb, DemoOnceWithItsTemplates)
{
    QString errore;
    ASSERT_TRUE(preparaRegistroProveDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    // The second run must succeed and add nothing: three entries, not six. It also leaves the
    // templates' folder set, since cartellaModelli finds the two models without further setup.
    ASSERT_TRUE(preparaRegistroProveDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    const auto voci = RegistroProve(conn()).elenco();
    ASSERT_TRUE(voci);
    EXPECT_EQ(voci->size(), 3);
    EXPECT_EQ(fogli(voci->front().id).size(), 2);
    EXPECT_EQ(nomiModelli(cartellaModelli()), (QStringList{u"LAVAGGIO"_s, u"PILLING"_s}));
}

// Without this line the TEST_P cases above would be compiled but never run.
TZ_INSTANTIATE_DB_TEST(RegistroProveDb);

} // namespace
