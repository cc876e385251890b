/*
 * These parameterised tests drive fine(), the run that closes a piece, with seeded database tables
 * and dialog answers queued in advance. A typical case resets the rows, stato and dati, queues
 * answers in dialoghi and prompt, calls fine(), then checks its result, rapporto, the messages and
 * what was stored. The order matters: answers must be queued before the run, and in the tests that
 * change customer or standard settings caricaDispo() follows the UPDATE. Tests that loop over
 * cases share one fixture, so whatever a former case left in the tables, files or message lists
 * has to be cleared by hand.
 */
#include "station/finepezza/finepezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::FinePezzaTest;
using test::rigaFp;

// The count, with its mark-up, above the metres still declared on the work
// order warns and the piece is saved all the same; the Remaldi mode has its
// own limits and is not warned here.
TEST_P(FinePezzaTest, CountAboveTheDeclaredMetresWarnsAndSaves)
{
    // conta goes to the counter and dichiarati to field 40, both as text with a decimal comma;
    // maggiora is a percentage parsed by Amount::fromDecimalString and is written with a dot.
    struct Caso {
        const char *nome;
        const char *conta, *maggiora, *dichiarati;
        bool remaldi;
        bool avviso;
    };
    // The limit itself does not warn: 100 against 100 is silent and 100,01 is not. With a mark-up,
    // 100 plus 2 % is 102, above 101. In the rounding case 90,01 + 0,23 = 90,24 exceeds 90,23; an
    // addition of 0,22 would give exactly 90,23 and no warning, so this row tells the two
    // roundings apart.
    const Caso casi[] = {
        {"equal passes", "100", "0", "100", false, false},
        {"one centimetre above", "100,01", "0", "100", false, true},
        {"the mark-up takes it above", "100", "2", "101", false, true},
        // 0,25 % of 90,01 m is 0,225025: 0,23 added, not 0,2250 and then 0,22.
        {"the mark-up rounded once", "90,01", "0.25", "90,23", false, true},
        {"Remaldi mode", "100,01", "0", "100", true, false},
    };
    // Looked up below as a whole entry of the message list, so one changed character makes the
    // warning cases fail and lets the silent ones pass unnoticed.
    const QString testo =
        u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare eventuali anomalie"_s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_maggiora = ?"_s,
                                       {*Amount::fromDecimalString(QString::fromLatin1(c.maggiora))}));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        stato.lblcontmetri = u"S"_s;
        stato.lblqvd = c.remaldi ? u"O"_s : QString();
        dati.primaEsecuzione = true;
        dati.righe.clear();
        dati.immagini.clear();
        contatore = QString::fromLatin1(c.conta);
        campi.imposta(40, QString::fromLatin1(c.dichiarati));
        // Messages pile up across runs; without this a warning from the previous case would be
        // found again in a case that expects none.
        prompt.shown.clear();
        dialoghi.rispondi(0);
        if (c.remaldi)
            dialoghi.rispondi(0);
        // A failed ASSERT leaves the whole test, so the later cases do not run; the SCOPED_TRACE
        // name tells which one stopped it.
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.messages().contains(testo), c.avviso);
    }
}

// The cut question and what the numbering gives: the answer decides the
// customer number, a refusal (cut after 99) is shown once the save is over,
// and the last number reaches pztalima.ini only with a commit.
TEST_P(FinePezzaTest, CutAnswerNumbersTheRollAndARefusalIsShownAfterTheSave)
{
    // The roll on screen is L260001500 throughout. With 03 stored, "yes" gives the stored cut plus
    // one, 04, while "no" keeps the number shown, 00. The last two digits are the cut, so 99 has
    // no successor.
    struct Caso {
        const char *nome;
        const char *esistente; // the roll's stored cut
        Answer risposta;
        const char *atteso;    // stored KQ02_NUMPEZCLI; "" = refused
    };
    const Caso casi[] = {
        {"yes: next cut", "L260001503", Answer::Yes, "L260001504"},
        {"no: the number shown", "L260001503", Answer::No, "L260001500"},
        {"yes after cut 99: refused", "L260001599", Answer::Yes, ""},
    };
    // 'E' is the value that makes the run ask about a cut; the end of the test sets the column to
    // NULL and expects no question.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'E'"_s));
    caricaDispo();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        // The file written by a saved case would otherwise still be there when the refused case
        // checks that none exists.
        QFile::remove(m_folder->path() + u"/pztalima.ini"_s);
        // The seeded piece holds progressive 1, so a saved piece becomes progressive 2, the row
        // read back further down.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1)},
                                 {u"KQ02_NUMPEZCLI"_s, QString::fromLatin1(c.esistente)}});
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.lblpezza = u"L260001500"_s;
        prompt.shown.clear();
        dialoghi.domande.clear();
        // Answers are consumed in the order queued: first the one that ends the piece as finished,
        // then the cut question, where 0 is SI and 1 is NO, the positions checked in risposte.
        dialoghi.rispondi(0);
        dialoghi.rispondi(c.risposta == Answer::Yes ? 0 : 1);
        const EsitoFinePezza e = fine();
        EXPECT_TRUE(rapporto.taglioChiesto);
        EXPECT_EQ(rapporto.richiesta.creaTaglio, c.risposta == Answer::Yes);
        ASSERT_TRUE(domandaTaglio());
        // last() needs a non-empty list, and the check relies on the cut question being the last
        // one asked.
        EXPECT_EQ(dialoghi.domande.last().risposte, (QStringList{u"SI"_s, u"NO"_s, QString()}));
        if (!*c.atteso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Tagli esauriti"_s)) << prompt.lastMessage().toStdString();
            // The single piece left is the seeded one. A refusal has to leave no trace: no defect
            // rows, no ini file, and primaEsecuzione still set as before the run.
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
            EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
            EXPECT_FALSE(QFile::exists(m_folder->path() + u"/pztalima.ini"_s));
            EXPECT_TRUE(dati.primaEsecuzione);
            continue;
        }
        ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
                  QString::fromLatin1(c.atteso));
        // The number is checked in three places, the table, the label on screen and the ini file,
        // because a save has to leave them in agreement.
        EXPECT_EQ(dati.lblpezza, QString::fromLatin1(c.atteso));
        EXPECT_EQ(LeggiIni(m_folder->path() + u"/pztalima.ini"_s, u"Ultima"_s, u"Ultima"_s),
                  QString::fromLatin1(c.atteso));
    }
    // A customer without cuts is not asked.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = NULL"_s));
    // The roll still has the row with cut 99 from the refused case, yet this save goes through,
    // and one queued answer is enough.
    caricaDispo();
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    prompt.shown.clear();
    dialoghi.domande.clear();
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(rapporto.taglioChiesto);
    EXPECT_FALSE(domandaTaglio());
}

// What the numbering leaves for after the commit: the customer number it
// could not form is warned about once the piece is saved, and the field it
// fills stays locked.
TEST_P(FinePezzaTest, CustomerNumberMissingIsWarnedAfterTheSaveAndField24IsLocked)
{
    // An order number that yields no customer number does not block the save; it leaves the column
    // blank and raises the flag and the warning together.
    struct Caso {
        const char *ordine;     // KQ01_DISPOCLI
        const char *prefisso;   // what the stored KQ02_NUMPEZCLI begins with; "" = empty
        bool avviso;
    };
    const Caso casi[] = {
        {"A12345", "A0234526", false},
        {"A1", "", true},
    };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'TZW'"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ordine);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISPOCLI = ?"_s, {QString::fromLatin1(c.ordine)}));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        // Resetting the whole structure also drops bloccaCampo24 from the run before, so the check
        // at the end proves that this run set it. The rows go too and must be filled in again.
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const QString numero =
            NullInTesto(valore(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s));
        // The empty case needs its own branch: startsWith() with an empty prefix matches whatever
        // is stored, so it would prove nothing. Trimming lets a value of blanks count as empty.
        if (*c.prefisso)
            EXPECT_TRUE(numero.startsWith(QString::fromLatin1(c.prefisso))) << numero.toStdString();
        else
            EXPECT_TRUE(numero.trimmed().isEmpty()) << numero.toStdString();
        EXPECT_EQ(rapporto.numeri.numeroClienteMancante, c.avviso);
        EXPECT_EQ(prompt.messages().contains(
                      u"Il numero pezza cliente non è stato generato correttamente a causa di una mancanza in fase "
                      u"di inserimento della disposizione. Avvisare urgentemente l'ufficio"_s),
                  c.avviso);
        // The lock is expected in both cases, whether or not a number could be formed.
        EXPECT_TRUE(dati.bloccaCampo24);
    }
}

// A linked customer that does not exist: the piece is not saved, and the
// clerk is told so in a plain notice under the program's own title.
TEST_P(FinePezzaTest, MissingLinkedCustomerIsAPlainNotice)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_PSP = 'HZW', KQ12_PSP3 = '99'"_s));
    caricaDispo();
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.righe = {rigaFp(u"AP"_s, 10, 10)};
    prompt.shown.clear();
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    // Comparing the whole list also proves that no other message was shown, and the ASSERT
    // guarantees an entry for the last() calls below.
    ASSERT_EQ(prompt.messages(), QStringList{u"NORMA IMPOSTATA NON CORRETTAMENTE"_s});
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString();
}

// The cuts of one origin roll past the ninth: the number stays written and
// the warning comes once the piece is saved, as a critical notice under the
// program's own title.
TEST_P(FinePezzaTest, TooManyCutsOfARollAreWarnedAfterTheSave)
{
    // tagli counts the roll itself as the first piece, so the next suffix equals tagli. Nine rows
    // are ABC1234 and Q1 to Q8, and the new piece becomes Q9; ten rows reach Q9, and the new one
    // becomes Q10, which is still stored but warned about.
    struct Caso {
        int tagli;         // pieces of the customer already cut from the roll
        const char *numero; // stored KQ02_NUMEXP
        bool avviso;
    };
    const Caso casi[] = {
        {9, "ABC1234Q9", false},
        {10, "ABC1234Q10", true},
    };
    const QString testo = u"Si sono creati più tagli di quanto consentito. Avvertire il cliente!"_s;
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'LMR'"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tagli);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        for (int i = 0; i < c.tagli; ++i)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(i + 1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(i + 1)},
                                     {u"KQ02_NUMEXP"_s, i == 0 ? u"ABC1234"_s : u"ABC1234Q"_s + QString::number(i)}});
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        dati.lblpezza = u"ABC1234"_s;
        for (int i : {24, 178, 188}) // the numbers the run before gave
            campi.imposta(i, {});
        prompt.shown.clear();
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        // The seeded rows take progressives 1 to tagli, so the new piece is found at tagli + 1.
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUMEXP AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                     {Amount(c.tagli + 1)})),
                  QString::fromLatin1(c.numero));
        // The entry itself is searched for, not just its text, because its icon and title are
        // checked as well.
        const auto it = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                     [&](const ScriptedPromptService::Shown &s) { return s.text == testo; });
        // This must stay an ASSERT: with a warning expected but not found, the iterator would be
        // the end and could not be dereferenced below.
        ASSERT_EQ(it != prompt.shown.cend(), c.avviso);
        if (c.avviso) {
            EXPECT_EQ(it->icon, Icon::Critical);
            EXPECT_TRUE(it->title.isEmpty()) << it->title.toStdString();
        }
    }
}

// The warnings left for after the save come in the order of the steps that
// raise them: the numbering's before the grade's.
TEST_P(FinePezzaTest, TheNumberingWarningComesBeforeTheOutOfStandardOne)
{
    const QString tagli = u"Si sono creati più tagli di quanto consentito. Avvertire il cliente!"_s;
    const QString fuori = u"La pezza risulta fuori standard per eccesso di difettosità"_s;
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'LMR'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
    // Ten rows, as in the warned case of the test above, so the new piece becomes the tenth cut
    // and the numbering has something to report.
    for (int i = 0; i < 10; ++i)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(i + 1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(i + 1)},
                                 {u"KQ02_NUMEXP"_s, i == 0 ? u"ABC1234"_s : u"ABC1234Q"_s + QString::number(i)}});
    caricaDispo();
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.lblqvd = u"O"_s;
    stato.pmin = minimo;
    stato.pmax = massimo;
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati = {};
    dati.primaEsecuzione = true;
    dati.frmPezzaVisibile = true;
    dati.lblpezza = u"ABC1234"_s;
    // These four defect rows, under the settings above, are what brings the out-of-standard
    // warning.
    dati.righe = {rigaFp(u"AG"_s, 10, 10), rigaFp(u"BG"_s, 20, 20), rigaFp(u"CG"_s, 30, 30), rigaFp(u"DG"_s, 40, 40)};
    for (int i : {24, 178, 188})
        campi.imposta(i, {});
    prompt.shown.clear();
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    // Other messages may appear in between and are ignored. Order and repeats are kept, so the
    // comparison also fails if one of the two warnings is shown twice.
    QStringList avvisi;
    for (const QString &m : prompt.messages())
        if (m == tagli || m == fuori)
            avvisi << m;
    EXPECT_EQ(avvisi, (QStringList{tagli, fuori})) << prompt.messages().join(u" | "_s).toStdString();
}

// Making a suspended piece definitive replaces its row: the piece leaves progressive 7000 for the
// next finished one but keeps piece number 40. The old rows may go only together with the save, so
// answering No must leave them as they were.
TEST_P(FinePezzaTest, DefinitiveSuspendedPieceKeepsItsRowsUntilTheSave)
{
    pezzaSalvata(7000, 40, {u"Q"_s, u"R"_s});
    // The highest finished progressive is 3, so the definitive piece has to become 4.
    pezzaSalvata(3, 41, {});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(7000, 40));
    stato.FrmNascosto = StatoPezza::Riapri;
    // An open defect is a text of fixed columns: code and blanks fill 7 characters, then the metre
    // is right-aligned in 10, 17 in all.
    dati.aperti = {u"XM     "_s + QString::number(5).rightJustified(10)};
    // The same index means something else for a new piece, where 2 is scrap.
    dialoghi.rispondi(2); // "DEFINITIVA"
    prompt.answer(Answer::No);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_EQ(rapporto.codice, 5);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7000"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 7000"_s), 1);

    // The second run reuses the same dati and stato, which works because the refused run left them
    // fit for another try.
    dialoghi.rispondi(2);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7000"_s), 0);
    // Two pieces remain, 3 and 4; a third would mean that 7000 was copied instead of moved.
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 4 AND KQ02_NUM_PEZZA = 40"_s), 1);
    // The new piece carries one defect more than the four rows of the fixture: the defect still
    // open is stored too.
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND KQ03_CODUNI = 40"_s), 5);
    EXPECT_EQ(campi.testo(10), u"4"_s);
}

// A piece number must be unique across work orders, and another station can take it between the
// draw and the insert. The run then draws once more, and after a second clash it gives up without
// leaving a piece behind.
TEST_P(FinePezzaTest, UniqueNumberClashIsRetriedOnceThenReported)
{
    // The clashing piece belongs to another work order, so the clash comes from piece number 5 and
    // not from the progressive.
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(5)}});
    for (const bool semprePreso : {false, true}) {
        SCOPED_TRACE(semprePreso);
        int chiamate = 0;
        AgganciFinePezza a;
        // Another station took number 5 after it was drawn.
        a.numera = [&](const RichiestaNumeri &r, QString *errore) {
            // The real numbering still runs and just the piece number is replaced. The counter
            // stands left of the || so that it goes up on each successful draw: the first pass
            // gets 5 then 6, the second gets 5 both times.
            std::optional<NumeriPezza> n = numeraPezza(r, errore);
            if (n)
                n->numeroPezza = Amount(++chiamate == 1 || semprePreso ? 5 : 6);
            return n;
        };
        dialoghi.rispondi(0);
        const EsitoFinePezza e = fine(a);
        EXPECT_EQ(chiamate, 2);
        EXPECT_EQ(rapporto.tentativi, 2);
        if (semprePreso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"secondo tentativo"_s));
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 0);
        } else {
            EXPECT_EQ(e, EsitoFinePezza::Salvata);
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 6"_s), 1);
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_CODUNI = 6"_s), 4);
            // Clears the first pass for the second. The delete is limited to 2600001 because the
            // row of 2600002 holding number 5 is what causes the clash.
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
            dati = {};
            dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"BM"_s, 20, 20), rigaFp(u"C+"_s, 30, 36),
                          rigaFp(u"DG"_s, 50, 50)};
            stato.FrmNascosto = StatoPezza::Nuovo;
        }
    }
}

// Each outcome has its own range of progressives: finished pieces start at 1, suspended ones at
// 7000, scrap at 9000. The next number is the highest in that range plus one, whatever the other
// ranges hold.
TEST_P(FinePezzaTest, RangesAreNumberedAndAFullRangeIsRefused)
{
    struct Caso {
        int risposta;   // 0 finished, 2 scrap, 3 suspended
        QList<int> esistenti;
        int atteso;     // 0: refused
    };
    zerirad("Scarto=\r\n");
    // With 1, 2, 5 and 7000 present a finished piece gets 6: the gap at 3 is not filled and 7000
    // is not counted. 6999 and 7999 are the last numbers of their ranges, so one more piece is
    // refused instead of spilling into the next range.
    const QList<Caso> casi = {{0, {}, 1},       {0, {1, 2, 5, 7000}, 6}, {3, {}, 7000}, {3, {7000, 9000}, 7001},
                              {2, {7001}, 9000}, {0, {6999}, 0},          {3, {7999}, 0}};
    // Runs on through the cases so that the seeded pieces never share a piece number.
    int numero = 100;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        for (int p : c.esistenti)
            pezzaSalvata(p, ++numero, {});
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(int16_t(c.risposta));
        const EsitoFinePezza e = fine();
        if (!c.atteso) {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"esaurita"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(conta(u"KQ02_PEZZE"_s), c.esistenti.size());
        } else {
            ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(campi.testo(10), QString::number(c.atteso));
        }
    }
}

// The word TEST in field 0 turns the run into a check of the metre counter: the reading goes to a
// file in the Verifica folder. The result is NonSalvata even on success, since no piece is stored;
// rapporto.verifica tells it from a failure.
TEST_P(FinePezzaTest, CalibrationRunWritesTheFileAndNothingElse)
{
    // The trailing slash matters, as the file name is simply appended to this path.
    const QString cartella = m_folder->path() + u"/verifica/"_s;
    ASSERT_TRUE(QDir().mkpath(cartella));
    zerirad("Verifica=" + cartella.toUtf8() + "\r\n");
    campi.imposta(0, u"TEST"_s);
    contatore = u"12,5"_s;
    stato.lblVer = true;
    int azzerate = 0;
    AgganciFinePezza a;
    a.azzeraMaschera = [&] { ++azzerate; };
    EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(rapporto.verifica);
    EXPECT_EQ(azzerate, 1);
    EXPECT_FALSE(stato.lblVer);
    EXPECT_EQ(prompt.lastMessage(), u"VERIFICA ZERIRAD COMPLETATA"_s);
    // No answer was queued: a calibration run has to finish without asking anything.
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    QFile f(cartella + u"testzerirad.ini"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the bytes are compared as written, CR LF included,
    // and the metres keep the decimal comma of the counter.
    EXPECT_EQ(f.readAll(), QByteArray("[ST1]\r\ndata=05/03/2026\r\nmetri=12,5\r\n"));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 0);
}

TEST_P(FinePezzaTest, CalibrationRunNeedsItsFolderAndTheExactWord)
{
    // No folder, a folder that is not there: a message and nothing written.
    for (const QByteArray &riga : {QByteArray(), QByteArray("Verifica=") + m_folder->path().toUtf8() + "/manca/\r\n"}) {
        zerirad(riga);
        campi.imposta(0, u"TEST"_s);
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Verifica non registrata"_s));
        EXPECT_FALSE(QFile::exists(m_folder->path() + u"/manca/testzerirad.ini"_s));
    }
    // A zerirad.ini that stands but cannot be read is no file without the
    // folder: it is said as what it is, and nothing is written where the
    // folder it names would be.
    {
        const QString cartella = m_folder->path() + u"/verifica/"_s;
        ASSERT_TRUE(QDir().mkpath(cartella));
        zerirad("Verifica=" + cartella.toUtf8() + "\r\n");
        // A directory put in place of the ini file exists but cannot be read as a file, which
        // forces the read error without touching permissions. It has to be removed again before
        // zerirad() can write a file at that path.
        ASSERT_TRUE(QFile::remove(pathZeriradIni()));
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        campi.imposta(0, u"TEST"_s);
        EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere zerirad.ini"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_FALSE(QFile::exists(cartella + u"testzerirad.ini"_s));
        ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
        zerirad({});
    }
    // "test" in lower case is a work order like any other: the confirmation is asked.
    campi.imposta(0, u"test"_s);
    // Answer 1 declines the confirmation, so nothing is saved here either.
    dialoghi.rispondi(1);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_FALSE(rapporto.verifica);
    // The questions are not cleared in this test, so a count of one also proves that the TEST runs
    // above asked none.
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

} // namespace
} // namespace tz
