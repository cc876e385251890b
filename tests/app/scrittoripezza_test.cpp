// Every writer of a piece row or of its defect rows, against a workplace
// that holds the piece open: the workplace's later save is refused, naming
// the piece, and what the writer stored stays. The table names each writer
// by its source file; every file of the program that writes the piece or
// defect table must have its row (a new writer fails the last test until
// it is added and seen to move the count).
#include "app/areas.h"
#include "billing/forzatura.h"
#include "core/convert.h"
#include "core/frmpulisci.h"
#include "core/versionepezza.h"
#include "pieces/editpezza.h"
#include "pieces/frmmanut.h"
#include "pieces/manutpezza.h"
#include "pieces/operazionipezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The work order holding the piece under test, and the one pieces are moved to. The refusal
// messages are checked against the first number as text, so changing it means changing those
// expected strings too.
const QString kDispo = u"2600001"_s;
const QString kAltra = u"2600002"_s;

// The members are public, and conn is brought out of the base class, because the lambdas in the
// table of writers are not members and reach the database only through the fixture passed to them.
class ScrittoriPezzaTest : public test::DbTest {
public:
    using DbTest::conn;
    // The order matters: the base set-up comes first, then the database with the tables of the
    // registered areas, and last the rows, which are inserted through conn() into those tables.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
        semina();
    }
    // Work orders 2600001 and 2600002; pieces 1, 2, 3 and the suspended
    // 7000 of the first; a defect on piece 3.
    void semina()
    {
        for (const QString &d : {kDispo, kAltra})
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, d}, {u"KQ01_STATO"_s, u"A"_s}});
        // The piece number is 100 plus the progressive, so piece 3 is number 103, which the
        // queries below look for. The suspended piece is number 170 and 42 m long; sewn onto a
        // piece of 104 m it gives the 146 m used further down.
        for (int p : {1, 2, 3, 7000})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo},
                                     {u"KQ02_COD_PROG"_s, Amount(p)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(p == 7000 ? 170 : 100 + p)},
                                     {u"KQ02_MT_LORDI"_s, Amount(p == 7000 ? 42 : 104)},
                                     {u"KQ02_COMMENTO"_s, u"Nota"_s}});
        // The only defect seeded, which the maintenance form's case relies on when it expects
        // exactly one row. It runs from 10 to 11 m of a 104 m piece, so turned end to end it lies
        // from 104 - 11 = 93 to 104 - 10 = 94 m, the values the station's case writes.
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kDispo},
                                   {u"KQ03_COD_PROG"_s, Amount(3)},
                                   {u"KQ03_CODUNI"_s, Amount(103)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(10)},
                                   {u"KQ03_A_METRI"_s, Amount(11)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
    }
    // Returns void because ASSERT_TRUE needs it. A failed insert leaves only this function, not
    // its caller; the loop over the writers notices it afterwards through HasFatalFailure().
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A statement of a writer, on the piece held open (its work order and
    // progressive bound last where the statement has them).
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        // Checks only that the statement ran. One that matches no row passes here, and shows up
        // later as a save that was accepted where a refusal was expected.
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << " " << sql.toStdString();
    }
    // Appends the key of piece 3 to a copy of the caller's values, so any value for the SET part
    // must be passed in and its placeholder must stand before those of the key. With {kAltra}, the
    // statement is bound to 2600002, 2600001 and 3, in that order.
    void sulla(const QString &sql, Params p = {})
    {
        p << kDispo << Amount(3);
        esegui(sql, p);
    }
    // The office piece form as it loads piece 3: its key, count and row.
    ContestoPezza apriPezza()
    {
        ContestoPezza c;
        c.connessione = conn();
        c.dispo = kDispo;
        c.progressivo = Amount(3);
        c.numero = Amount(103);
        Query q(conn());
        // EXPECT rather than ASSERT, since this function returns a value and a fatal assertion can
        // only be used where the return type is void.
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103"_s) && q.next());
        // Names are put in upper case because PostgreSQL folds unquoted column names to lower
        // case, while the lookups here use the upper-case constants.
        for (int i = 0; i < q.columnCount(); ++i)
            c.caricata.insert(q.columnName(i).toUpper(), q.value(i));
        // The count is taken from the same row as the loaded values, so the two belong to one
        // reading. It is what a later save has to find unchanged.
        c.versione = versionePezza(c.caricata.value(colonnaVersionePezza()));
        // A fixed day in place of the clock, so the result does not depend on when the test runs.
        c.oggi = [] { return QDate(2026, 12, 28); };
        return c;
    }
    // The context for the office commands on whole pieces. The choice of the target work order is
    // answered by a function that returns 2600002 at once, so "Sposta pezze" runs without a user.
    ContestoOperazioni operazioni()
    {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = kDispo;
        c.utente = u"UFFICIO2"_s;
        c.scegliDispo = [] { return kAltra; };
        return c;
    }
    // Looks the piece up by its number, not its key, so a row moved to another work order with its
    // number kept is still found. The text for a missing row keeps a deleted piece apart from one
    // with an empty comment, and lets the two readings around a save be compared in both cases.
    QString commento()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103"_s));
        return q.next() ? NullInTesto(q.value(0)) : u"<no row>"_s;
    }

    // Collects the messages shown in place of dialogs. The tests clear the list just before the
    // save they examine, so that lastMessage() cannot return one left by the writer itself.
    ScriptedPromptService prompt;
};

// One way of writing a piece. The path must be spelled as the directory walk of the last test
// finds it, relative to the source root with forward slashes; several rows may share a file. The
// fixture comes as an argument, so the rows hold no reference to a test object and can outlive it.
struct Scrittore {
    const char *file; // under src/
    const char *cosa;
    std::function<void(ScrittoriPezzaTest &)> scrivi;
    bool tocca = true; // writes the piece held or its rows (else: a new piece only)
};

// Each statement of the program that writes KQ02_PEZZE or KQ03_DIFETTI: the
// command itself where it runs from a plain call, else its statement as the
// file writes it.
const std::vector<Scrittore> &scrittori()
{
    using T = ScrittoriPezzaTest;
    // A writer of new pieces only: another piece of the work order.
    const auto nuova = [](T &t) {
        // Progressive 5 is free among the seeded 1, 2, 3 and 7000, so the insert leaves piece 3
        // and its defects as they were and the held save must still go through.
        t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(5)}});
    };
    // Built once and shared by the parameterised tests and by the plain one that needs only the
    // file names. New rows that leave out the last field count as touching the held piece.
    static const std::vector<Scrittore> s = {
        // The office piece form and the maintenance form.
        {"pieces/editpezza.cpp", "another office save of the piece",
         [](T &t) {
             // This second context is loaded after the held one but before any change, so both
             // start from the same count. Its save is accepted, and the held one is then behind.
             ContestoPezza c = t.apriPezza();
             ASSERT_TRUE(salvaPezza(c, {{u"KQ02_MT_LORDI"_s, Amount(90)}}, false));
         }},
        {"pieces/editpezza.cpp", "the automatic comments",
         [](T &t) {
             ASSERT_TRUE(aggiungiCommentiAutomatici(t.conn(), kDispo, {Amount(3)}, {u"A"_s, u"B"_s, u"C"_s}).ok);
         }},
        {"pieces/frmmanut.cpp", "\"Elimina difetto\" of the maintenance form",
         [](T &t) {
             // Reads the rows as the form does and deletes the single seeded one. Only the defect
             // table is written, so the refusal depends on a defect change also moving the count
             // of its piece.
             const auto righe = pieces::righeDifettiManut(kDispo, Amount(3), t.conn());
             ASSERT_TRUE(righe && righe->size() == 1);
             ASSERT_TRUE(pieces::eliminaDifettoManut({kDispo, Amount(3), Amount(103)}, righe->first(), t.conn()));
         }},
        {"pieces/manutpezza.cpp", "the maintenance reprint's mark",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/ristampaetichette.cpp", "the reprint's mark",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        // The office's defect commands.
        {"pieces/editdifetti.cpp", "a defect added (NOD G at 50 m)",
         [](T &t) {
             t.scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kDispo}, {u"KQ03_COD_PROG"_s, Amount(3)},
                                          {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s}, {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                          {u"KQ03_DA_METRI"_s, Amount(50)}});
         }},
        {"pieces/editdifetti.cpp", "a defect deleted",
         [](T &t) { t.sulla(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); }},
        {"pieces/editdifetti.cpp", "a defect's allowance",
         [](T &t) { t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = 2 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); }},
        {"pieces/editdifetti.cpp", "a defect hidden",
         [](T &t) { t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_STATO = 'N' WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); }},
        {"pieces/regradeufficio.cpp", "the office re-grading",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2, KQ02_BONIFICO = 1 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        // The office's commands on whole pieces.
        {"pieces/rinumerazionepezze.cpp", "\"Rinumera pezze\" (3 becomes 1)",
         [](T &t) {
             // Questions are switched off so that the command runs through without answers. Piece
             // 3 stands first in the list and so becomes 1; the key held by the workplace then no
             // longer stands for the piece it loaded.
             ProfiloRinumera p;
             p.domande = false;
             ASSERT_EQ(rinumeraPezze(t.operazioni(), {Amount(3), Amount(1), Amount(2)}, p).esito,
                       EsitoOperazione::Eseguita);
         }},
        {"pieces/operazionipezze.cpp", "\"Sposta pezze\" into another work order",
         [](T &t) {
             // The target is the work order that operazioni() answers with, so the piece leaves
             // the key the workplace holds and its save must not find a row to write there.
             ASSERT_EQ(spostaPezzeUfficio(t.operazioni(), {Amount(3)}, ModoOperazione::Multipla).esito,
                       EsitoOperazione::Eseguita);
         }},
        {"pieces/operazionipezze.cpp", "\"Elimina pezze\"",
         [](T &t) {
             ProfiloElimina p;
             p.modo = ModoOperazione::Multipla;
             p.domande = false;
             ASSERT_EQ(eliminaPezze(t.operazioni(), {Amount(3)}, p).esito, EsitoOperazione::Eseguita);
         }},
        {"pieces/operazionipezze.cpp", "\"Elimina pezze\", then a new piece under the same key, number and count",
         [](T &t) {
             // The count has to be read before the deletion, while the row still exists. The new
             // piece is then inserted with the same key, number and count; if that count were
             // simply stored as given, the held save would match and write over a different piece.
             // The comment "Nuova" makes such an overwrite visible.
             const int64_t aveva = versionePezza(t.apriPezza().caricata.value(colonnaVersionePezza()));
             ProfiloElimina p;
             p.modo = ModoOperazione::Multipla;
             p.domande = false;
             ASSERT_EQ(eliminaPezze(t.operazioni(), {Amount(3)}, p).esito, EsitoOperazione::Eseguita);
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo},
                                        {u"KQ02_COD_PROG"_s, Amount(3)},
                                        {u"KQ02_NUM_PEZZA"_s, Amount(103)},
                                        {u"KQ02_COMMENTO"_s, u"Nuova"_s},
                                        {u"KQ02_VERSIONE"_s, DbValue(aveva)}});
         }},
        {"pieces/operazionipezze.cpp", "\"Duplica pezze\": a new piece, the source untouched",
         [](T &t) { ASSERT_EQ(duplicaPezze(t.operazioni(), {Amount(3)}).esito, EsitoOperazione::Eseguita); }, false},
        {"pieces/operazionipezzepl.cpp", "\"Assegna a PL\"",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 9 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/scambiopezze.cpp", "the exchange of pieces",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 3 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/strumenticasse.cpp", "the crates tool",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'C1' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/strumentimodifica.cpp", "the change tool",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = 100 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/strumentimanutenzione.cpp", "the maintenance tools",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = 'R', KQ02_BAGNO = 'B' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"pieces/loaddatalav.cpp", "the inspection dates loaded",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {QDate(2026, 12, 1)}); }},
        {"pieces/loadkalvio.cpp", "a customer's pieces loaded: new pieces",
         [](T &t) { t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(4)}}); }, false},
        {"pieces/loadnuovapezza.cpp", "a new piece",
         [](T &t) { t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(4)}}); }, false},
        {"pieces/demopezze.cpp", "the demo's pieces",
         [](T &t) { t.sulla(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        // The station.
        {"station/finepezza/salvafinepezza.cpp", "the station's end of piece (F1)",
         [](T &t) {
             // Two separate statements, the defects before the piece row, so both tables are
             // written as at the end of a piece.
             t.sulla(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s);
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 110 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
         }},
        {"station/finepezza/spostapezza.cpp", "the station's \"Sposta Dispo\"",
         [](T &t) {
             // The defects go first, so between the two statements they carry key 2600002 / 3,
             // where no piece exists yet. Whatever keeps the count has to cope with defect rows
             // that have no piece. In both statements the new work order is the first value and
             // the old key follows.
             t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ? WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s, {kAltra});
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {kAltra});
         }},
        {"station/pezza/copiacucipezza.cpp", "the station sews 7000 onto the piece",
         [](T &t) {
             // 104 m of the held piece plus 42 m of the sewn one make 146. The second statement
             // names progressive 7000 itself, so it goes through esegui(); sulla() would add a 3
             // that has no placeholder.
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 146 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
             t.esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 7000"_s, {kDispo});
         }},
        {"station/pezza/copiacucipezza.cpp", "the sewn piece's defects moved on",
         [](T &t) { t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = KQ03_DA_METRI + 42 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); }},
        {"station/campi/ricalcolopeso.cpp", "the weight recalculation",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 100, KQ02_PESOMTQ = 200 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"station/difetti/caricadifetti.cpp", "the station's defects turned end to end",
         [](T &t) { t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = 93, KQ03_A_METRI = 94 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); }},
        {"station/routine/routinepezza.cpp", "the routine station's cut",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S', KQ02_MACCHINA = 'R1' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"labels/stampacartellino.cpp", "the label press",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'C1' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"labels/gemelle.cpp", "the twin split",
         [](T &t) {
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = '80' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
             t.sulla(u"UPDATE KQ03_DIFETTI SET KQ03_DIFORDA = 0 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s);
         }},
        // Invoicing, shipping, exports, returns, terminals, cleaning.
        {"billing/forzatura.cpp", "the invoicing marks (invoice 555)",
         [](T &t) {
             // The condition travels with its own values. The single piece reported back proves
             // that the mark reached piece 3 alone and not the whole work order.
             const EsitoForzatura e = marcaPezzeFatturate(
                 t.conn(), {u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {kDispo, Amount(3)}}, 555,
                 QDate(2026, 12, 28), u"UFFICIO2"_s);
             ASSERT_TRUE(e.ok) << e.errore.toStdString();
             ASSERT_EQ(e.pezze, 1);
         }},
        {"billing/registrazione.cpp", "an invoice draft registered",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 556 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"billing/scambio/esportazione.cpp", "the accepted mark of the invoice export",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_ACCETTATA = 1 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"shipping/packinglist/gestionepl.cpp", "a packing list takes the piece",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 7 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"shipping/packinglist/composizionepl.cpp", "the packing list's composition",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 8 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"shipping/packinglist/form/formpl.cpp", "the packing-list form",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"shipping/ddt/gestioneddt.cpp", "the delivery note",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_TEST1 = 'X' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"shipping/ddt/demobolle.cpp", "the demo's weights",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 30 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"exchange/export/scrittori_ostrani.cpp", "an export's serial mark",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUMEXP = 'E1' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"exchange/export/grigliapezze.cpp", "the export grid's edits",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_RP2 = 'G' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"terminals/mobile/pezzepalmare.cpp", "the hand terminal's crate",
         [](T &t) { t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'P1' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); }},
        {"workorders/resinonlavorati.cpp", "a return: a new piece",
         [](T &t) { t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(8000)}}); }, false},
        // A writer that holds the piece's key moves the count when it commits.
        {"core/versionepezza.cpp", "a held piece's defects written, its row not",
         [](T &t) {
             // The pieces are held before the first write, and every statement runs on the
             // transaction. Only defects of piece 3 are written, never its row, so the count can
             // be seen to move without an update of the piece by the writer. Piece 1 is held along
             // with it but gets no change.
             Transaction tx(t.conn());
             ASSERT_TRUE(trattieniVersioni(tx, kDispo, {Amount(1), Amount(3)}));
             ASSERT_TRUE(tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = 3 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3"_s, {kDispo}));
             ASSERT_TRUE(tx.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) VALUES (?, 3, 'NOD')"_s, {kDispo}));
             ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
         }},
        {"core/versionepezza.cpp", "a held piece's defects moved to a key no piece holds, its row after them",
         [](T &t) {
             // Progressive 9 is free, so after the first update the defects belong to no piece
             // until the second one brings the row after them. Only key 3 is held, and after the
             // commit no piece is left there. The number 103 stays, so commento() still finds the
             // row.
             Transaction tx(t.conn());
             ASSERT_TRUE(trattieniVersioni(tx, kDispo, {Amount(3)}));
             ASSERT_TRUE(tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_PROG = 9 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3"_s, {kDispo}));
             ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 9 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s, {kDispo}));
             ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
         }},
        {"core/frmpulisci.cpp", "the cleaning of old work orders",
         [](T &t) {
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
             t.sulla(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s);
         }},
        {"core/frmpulisci.cpp", "\"Pulizia database\" of the year, then a new piece under the same key, number and count",
         [](T &t) {
             // Read first, since the cleaning is expected to take the piece away and the new one
             // must be given the very count the workplace holds.
             const int64_t aveva = versionePezza(t.apriPezza().caricata.value(colonnaVersionePezza()));
             t.sulla(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 7 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
             t.esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kDispo});
             // Each step of the cleaning reports its own outcome, so all are checked; a failed
             // step would otherwise leave rows behind and make the insert below test something
             // else.
             for (const EsitoPasso &e : EseguiPulizia(t.conn(), u"26"_s))
                 ASSERT_TRUE(e.ok) << e.errore.toStdString();
             t.scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo},
                                        {u"KQ02_COD_PROG"_s, Amount(3)},
                                        {u"KQ02_NUM_PEZZA"_s, Amount(103)},
                                        {u"KQ02_COMMENTO"_s, u"Nuova"_s},
                                        {u"KQ02_VERSIONE"_s, DbValue(aveva)}});
         }},
        // Statements of many rows, as a cleaning or a fill writes them: on
        // PostgreSQL the triggers plan those for their rows at each call.
        {"core/frmpulisci.cpp", "1,200 defect rows deleted in one statement, the piece's among them",
         [](T &t) {
             // The recursion counts from 1 to 1200 and gives piece 1 that many defects. Piece 3 is
             // not touched yet; it is the delete below, by work order alone, that removes 1,201
             // rows, the seeded defect of piece 3 among them.
             t.esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI) "
                      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                      u"SELECT ?, 1, 'NOD', i FROM n"_s,
                      {kDispo});
             t.esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kDispo});
         }},
        {"stats/demostat.cpp", "1,200 defect rows added to the piece in one statement",
         [](T &t) {
             t.esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI) "
                      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                      u"SELECT ?, 3, 'NOD', i FROM n"_s,
                      {kDispo});
         }},
        {"station/finepezza/spostapezza.cpp", "1,200 defect rows of another piece moved onto it in one statement",
         [](T &t) {
             // The rows are built on piece 1 and then change key in one update. The piece they
             // arrive at must have its count moved, not only the one they leave; piece 3 ends with
             // 1,201 defects, its own included.
             t.esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI) "
                      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                      u"SELECT ?, 1, 'NOD', i FROM n"_s,
                      {kDispo});
             t.esegui(u"UPDATE KQ03_DIFETTI SET KQ03_COD_PROG = 3 WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 1"_s,
                      {kDispo});
         }},
        {"stats/demostat.cpp", "1,200 pieces deleted and stored again at their keys in one statement each, "
                               "the piece among them with the count it had",
         [](T &t) {
             // Progressives 10 to 1210 get numbers 1010 to 2210, clear of the seeded 101, 102, 103
             // and 170.
             t.esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) "
                      u"WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 1210) "
                      u"SELECT ?, i, 1000 + i FROM n"_s,
                      {kDispo});
             Query q(t.conn());
             ASSERT_TRUE(q.exec(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103"_s) && q.next());
             const int64_t aveva = versionePezza(q.value(0));
             // The condition also takes the suspended piece, since 7000 is above 10; only pieces 1
             // and 2 stay.
             t.esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND (KQ02_COD_PROG = 3 OR KQ02_COD_PROG >= 10)"_s,
                      {kDispo});
             t.esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_COMMENTO, KQ02_VERSIONE) "
                      u"WITH RECURSIVE n(i) AS (SELECT 9 UNION ALL SELECT i + 1 FROM n WHERE i < 1210) "
                      u"SELECT ?, CASE WHEN i = 9 THEN 3 ELSE i END, CASE WHEN i = 9 THEN 103 ELSE 1000 + i END, "
                      u"'Nuova', CAST(? AS bigint) FROM n"_s,
                      {kDispo, DbValue(aveva)});
         }},
        {"stats/demostat.cpp", "the statistics demo: new pieces", nuova, false},
        {"reports/defects/demodifetti.cpp", "the defect reports' demo: new pieces", nuova, false},
        {"shipping/magazzino/demomagazzino.cpp", "the warehouse demo: new pieces", nuova, false},
        {"terminals/demoterminali.cpp", "the terminals' demo: new pieces", nuova, false},
    };
    return s;
}

// For each writer: a workplace loads piece 3, the writer runs, then the workplace saves. The save
// must be refused exactly where the row says the piece is touched.
TEST_P(ScrittoriPezzaTest, EachWriterRefusesTheSaveOfAWorkplaceHoldingThePiece)
{
    for (const Scrittore &w : scrittori()) {
        SCOPED_TRACE(std::string(w.file) + ": " + w.cosa);
        // Every writer starts from the same rows. All three tables are emptied, as some writers
        // leave pieces under the second work order or under new progressives, and a second seeding
        // over them would clash or mislead.
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        semina();
        ContestoPezza tenuta = apriPezza();
        w.scrivi(*this);
        // An ASSERT inside a writer leaves only its lambda. Without this check the loop would go
        // on and judge a save against a write that never happened.
        if (HasFatalFailure())
            return;
        // Taken after the writer and before the save, so it is the writer's state that must
        // survive. For a deleted piece both readings give the text for no row, which shows the
        // refused save did not bring it back.
        const QString dopo = commento();
        prompt.shown.clear();
        const bool salvata = salvaPezza(tenuta, {{u"KQ02_COMMENTO"_s, u"Nota dell'ufficio"_s}}, false);
        // Checked in both directions: a writer of new pieces must not block the save, so a count
        // that moved for the whole work order would fail here.
        EXPECT_EQ(salvata, !w.tocca);
        if (w.tocca) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 3 della dispo 2600001"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(commento(), dopo);
        }
    }
}

// The office form's refusal says what the other workstation stored.
TEST_P(ScrittoriPezzaTest, TheRefusalListsWhatTheOtherWorkstationChanged)
{
    // The cases run in this order on the same rows, with no new seeding between them: the metres
    // go from 104 to 146, then to 120. Moving a case changes the figures the next one expects.
    const struct {
        const char *nome;
        std::function<void()> altra;
        QString riga; // expected among the message's lines
    } casi[] = {
        {"metres",
         [this] { sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 146 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s); },
         u"Metri lordi: qui \"104\", registrato \"146\""_s},
        {"a defect only",
         [this] { sulla(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s); },
         u"L'altra postazione ha cambiato i difetti della pezza."_s},
        // Null against 0, the mark, the note's description: no change a user
        // would name, and no raw column name beside the captions (the metres
        // here as the case before left them).
        {"only what a user calls a change",
         [this] {
             sulla(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 120, KQ02_STF1 = 0, KQ02_RECUPERO = 'x', "
                   u"KQ02_COMMENTO2 = 'y' WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s);
         },
         u"L'altra postazione ha cambiato:\nMetri lordi: qui \"146\", registrato \"120\""_s},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        // Loaded anew for each case, so the message can list only what this case changed and not
        // what earlier ones did.
        ContestoPezza c = apriPezza();
        // The caption the message uses for the column; the expected lines are written with it.
        c.didascalie.insert(u"KQ02_MT_LORDI"_s, u"Metri lordi"_s);
        k.altra();
        prompt.shown.clear();
        EXPECT_FALSE(salvaPezza(c, {{u"KQ02_COMMENTO"_s, u"X"_s}}, false));
        const QString messaggio = prompt.lastMessage();
        // An expected text of several lines must be the whole end of the message after a blank
        // line, so an extra line for one of the other changed columns fails. A single line need
        // only be among the message's lines.
        if (k.riga.contains(u'\n')) {
            EXPECT_TRUE(messaggio.endsWith(u"\n\n"_s + k.riga)) << messaggio.toStdString();
        } else {
            EXPECT_TRUE(messaggio.split(u'\n').contains(k.riga)) << messaggio.toStdString();
        }
    }
}

// The maintenance form holds the piece as loaded; another desk stores 90 m;
// the form's save (its fields as loaded, 104 m) is refused and the 90 m stay.
TEST_P(ScrittoriPezzaTest, TheMaintenanceFormsSaveComparesTheCount)
{
    // Loaded before the other desk's save, so the count and the 104 m it carries are out of date
    // when the form saves. Without the comparison that save would put 104 back over the 90.
    const std::optional<pieces::PezzaManut> p = pieces::caricaPezzaManut(kDispo, Amount(3), conn());
    ASSERT_TRUE(p);
    ContestoPezza altra = apriPezza();
    ASSERT_TRUE(salvaPezza(altra, {{u"KQ02_MT_LORDI"_s, Amount(90)}}, false));
    prompt.shown.clear();
    EXPECT_FALSE(pieces::salvaPezzaManut({kDispo, Amount(3), Amount(103)}, p->versione, p->riga, p->campi, p->sospesa,
                                         conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 3 della dispo 2600001"_s))
        << prompt.lastMessage().toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 103"_s) && q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), Amount(90));
    // Loaded again, it saves.
    const std::optional<pieces::PezzaManut> di = pieces::caricaPezzaManut(kDispo, Amount(3), conn());
    ASSERT_TRUE(di);
    EXPECT_TRUE(pieces::salvaPezzaManut({kDispo, Amount(3), Amount(103)}, di->versione, di->riga, di->campi,
                                        di->sospesa, conn()))
        << prompt.lastMessage().toStdString();
}

// Every file of the program holding a statement that writes the piece or
// defect table has its row above.
TEST(ScrittoriPezza, EveryWriterOfTheProgramIsInTheTable)
{
    // A set, because a file with several writers has several rows.
    QSet<QString> nellaTabella;
    for (const Scrittore &w : scrittori())
        nellaTabella.insert(QString::fromLatin1(w.file));
    // Three forms of writing are recognised: SQL text naming the table, a RecordWriter on the
    // table's literal or one of the listed constants, and the listed helper functions called with
    // the literal, with or without a transaction first. A new helper or table constant must be
    // added here, or writers using it go unnoticed. Reading statements do not match.
    const QRegularExpression scrive(
        uR"re((INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+KQ0[23]_(PEZZE|DIFETTI)\b|RecordWriter\s*\w*\s*\(\s*(u"KQ0[23]_(PEZZE|DIFETTI)"|kTabPezze|kTabDifetti|kScPezze)|\b(scrivi|riga|dsInserisci)\(\s*(tx,\s*)?u"KQ0[23]_(PEZZE|DIFETTI)"_s,)re"_s);
    const QString radice = QStringLiteral(TZ_SOURCE_DIR);
    QStringList mancanti;
    QDirIterator it(radice, {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        // Drops the root and the slash after it, so that the rest compares equal to the paths in
        // the table, such as pieces/editpezza.cpp.
        const QString nome = percorso.mid(radice.size() + 1);
        if (nome == u"core/schema_core.cpp") // the triggers themselves
            continue;
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        if (scrive.match(QString::fromUtf8(f.readAll())).hasMatch() && !nellaTabella.contains(nome))
            mancanti << nome;
    }
    // The directory walk has no fixed order; sorting keeps the list in the failure message the
    // same from run to run. Comparing with an empty list prints the names of the files that need a
    // row.
    mancanti.sort();
    EXPECT_EQ(mancanti, QStringList());
}

// Supplies the parameters the TEST_P bodies run with. The plain TEST above needs none, as it only
// reads source files and the names in the table.
TZ_INSTANTIATE_DB_TEST(ScrittoriPezzaTest);

} // namespace
} // namespace tz
