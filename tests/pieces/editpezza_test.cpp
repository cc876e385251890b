#include "core/versionepezza.h"
#include "pieces/editpezza.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "strumenti_fixture.h"
#include "support/rigaguasta.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(EditPezza, TestFrameToggles)
{
    CorniceTest c;
    EXPECT_FALSE(c.visibile());
    EXPECT_EQ(c.didascalia(), u"Mostra test"_s);
    c.alterna();
    EXPECT_TRUE(c.visibile());
    EXPECT_EQ(c.didascalia(), u"Nascondi test"_s);
    c.alterna();
    EXPECT_FALSE(c.visibile());
    EXPECT_EQ(c.didascalia(), u"Mostra test"_s);
}

const QString kEditPezzaDispo = u"24P00001"_s;
const QString kEditPezzaErrore =
    u"Si è verificato un errore in fase di salvataggio della pezza. Si prega di verificare i singoli valori."_s;

class EditPezzaTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"899"_s}, {u"KQ15_DESC0"_s, u"Differenza peso"_s}});
        scheda(kEditPezzaDispo);
        // Grades 1, 2, 3 and 9; piece 1 suspended, piece 2 with a Null mark.
        const int scelte[] = {1, 2, 3, 9};
        for (int p = 1; p <= 4; ++p)
            pezza(kEditPezzaDispo, p, 700 + p,
                  {{u"KQ02_SCELTA"_s, Amount(scelte[p - 1])},
                   {u"KQ02_COMMENTO"_s, u"Nota"_s},
                   {u"KQ02_SOSP"_s, p == 2 ? DbValue() : DbValue(p == 1 ? u"S"_s : u""_s)}});
    }
    ContestoPezza ctx(int prog)
    {
        ContestoPezza c;
        c.connessione = conn();
        c.dispo = kEditPezzaDispo;
        c.progressivo = Amount(prog);
        c.oggi = [] { return QDate(2026, 3, 5); };
        return c;
    }
    // Every column the commands may write, per piece.
    QString stato()
    {
        QStringList l;
        for (int n = 701; n <= 704; ++n) {
            QStringList c;
            for (const QString &col : {u"KQ02_SCELTA"_s, u"KQ02_COMMENTO"_s, u"KQ02_COMMENTO2"_s, u"KQ02_SOSP"_s,
                                       u"KQ02_DSBLOCCO"_s, u"KQ02_NUMPEZCLI"_s}) {
                const DbValue v = colonnaPezza(n, col);
                c << (v.isNull() ? u"<null>"_s : NullInTesto(v));
            }
            l << c.join(u'|');
        }
        return l.join(u'\n');
    }
};

// What a refusal says the other workstation changed, from the piece as
// shown here and as stored now; a stored row that could not be read is
// never taken for one where only the defects changed.
TEST(EditPezza, WhatTheOtherWorkstationChangedIsSaidOnlyFromARowRead)
{
    const QHash<QString, DbValue> mostrata{
        {u"KQ02_MT_LORDI"_s, Amount(104)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}, {u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}};
    const QHash<QString, QString> didascalie{{u"KQ02_MT_LORDI"_s, u"Metri lordi"_s},
                                             {u"KQ02_COMMENTO"_s, u"Note"_s},
                                             {u"KQ02_COD_NUMERO_KQ01"_s, u"Disposizione"_s}};
    const auto con = [&mostrata](const QString &colonna, const DbValue &v) {
        QHash<QString, DbValue> r = mostrata;
        r.insert(colonna, v);
        return r;
    };
    const struct {
        const char *nome;
        QHash<QString, DbValue> registrata;
        QString detto;
    } casi[] = {
        {"the stored row could not be read",
         {},
         u"Non è stato possibile leggere la pezza come è registrata ora: non si sa che cosa abbia cambiato l'altra "
         u"postazione."_s},
        {"the same row: only its defects", mostrata, u"L'altra postazione ha cambiato i difetti della pezza."_s},
        {"the metres",
         {{u"KQ02_MT_LORDI"_s, Amount(146)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}},
         u"L'altra postazione ha cambiato:\nMetri lordi: qui \"104\", registrato \"146\""_s},
        // A work order kept under both spellings is two work orders: the
        // piece moved to the other is a change, said as stored.
        {"moved to the work order with the blank", con(u"KQ02_COD_NUMERO_KQ01"_s, DbValue(u"2400001 "_s)),
         u"L'altra postazione ha cambiato:\nDisposizione: qui \"2400001\", registrato \"2400001 \""_s},
        // A note's blank after it is no change a user could see.
        {"a note stored with a blank after it", con(u"KQ02_COMMENTO"_s, DbValue(u"Nota "_s)),
         u"L'altra postazione ha cambiato i difetti della pezza."_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(differenzePezza(mostrata, c.registrata, didascalie), c.detto) << c.nome;
}

TEST_P(EditPezzaTest, SaveStoresTheMarkAndTheSpelledOutNote)
{
    const struct {
        int prog;
        bool stampata;
        QString nota, sosp, commento2;
    } casi[] = {
        {1, true, u"*899 12%"_s, u"S"_s, u"Differenza peso  12%"_s},
        {2, false, u"Solo testo"_s, u""_s, u"Solo testo"_s}, // clear over a Null: the empty text
        {4, false, u""_s, u""_s, u""_s},                     // an emptied note: both texts empty
        // Spelled out longer than its column: cut to it, the note kept whole.
        {4, false, u"*899"_s.repeated(17), u""_s, u"Differenza peso "_s.repeated(17).left(250)},
    };
    for (const auto &k : casi) {
        ASSERT_TRUE(salvaPezza(ctx(k.prog), {{u"KQ02_COMMENTO"_s, k.nota}, {u"KQ02_NUMPEZCLI"_s, u"C-9"_s}},
                               k.stampata));
        const int n = 700 + k.prog;
        EXPECT_EQ(colonnaPezza(n, u"KQ02_SOSP"_s), DbValue(k.sosp)) << k.prog;
        EXPECT_EQ(colonnaPezza(n, u"KQ02_COMMENTO2"_s), DbValue(k.commento2)) << k.prog;
        EXPECT_EQ(colonnaPezza(n, u"KQ02_COMMENTO"_s), DbValue(k.nota)) << k.prog;
        EXPECT_EQ(testoPezza(n, u"KQ02_NUMPEZCLI"_s), u"C-9"_s);
    }
    // The note left out: the stored one is spelled out.
    ASSERT_TRUE(salvaPezza(ctx(3), {}, false));
    EXPECT_EQ(testoPezza(703, u"KQ02_COMMENTO2"_s), u"Nota"_s);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EditPezzaTest, SaveFailureStoresNothing)
{
    const QString prima = stato();
    // A value too wide for its column; a piece deleted meanwhile.
    EXPECT_FALSE(salvaPezza(ctx(1), {{u"KQ02_COMMENTO"_s, u"x"_s}, {u"KQ02_SOSP"_s, u"SS"_s},
                                     {u"KQ02_NUMPEZCLI"_s, QString(31, u'9')}},
                            false));
    EXPECT_TRUE(prompt.lastMessage().startsWith(kEditPezzaErrore));
    EXPECT_TRUE(prompt.lastMessage().contains(u"pezza 1 della dispo 24P00001"_s));
    EXPECT_FALSE(salvaPezza(ctx(8), {{u"KQ02_COMMENTO"_s, u"x"_s}}, false));
    EXPECT_EQ(prompt.lastMessage(), messaggioPezzaAssente(kEditPezzaDispo, Amount(8)));
    // Piece 702 shown at place 1, which another workstation's renumbering has
    // given to piece 701 meanwhile: 701 is not overwritten.
    ContestoPezza spostata = ctx(1);
    spostata.numero = Amount(702);
    EXPECT_FALSE(salvaPezza(spostata, {{u"KQ02_COMMENTO"_s, u"x"_s}}, false));
    EXPECT_EQ(prompt.lastMessage(), messaggioPezzaAssente(kEditPezzaDispo, Amount(1)));
    EXPECT_EQ(stato(), prima);
    // Comments whose texts cannot be read: the note is not stored with its
    // codes spelled out as nothing, by the save or by the automatic comments.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_VIA"_s));
    EXPECT_FALSE(salvaPezza(ctx(1), {{u"KQ02_COMMENTO"_s, u"*899 12%"_s}}, true));
    EXPECT_TRUE(prompt.lastMessage().startsWith(kEditPezzaErrore)) << prompt.lastMessage().toStdString();
    const CommentiScelta commenti{u"*899"_s, {}, {}};
    EXPECT_FALSE(aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1), Amount(2)}, commenti).ok);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ15_VIA RENAME TO KQ15_COMMENTI"_s));
    EXPECT_EQ(stato(), prima);
    spostata.numero = Amount(701);
    EXPECT_TRUE(salvaPezza(spostata, {{u"KQ02_COMMENTO"_s, u"x"_s}}, false));
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"x"_s);
}

// The office form holds a piece while another workplace (a station ending
// it, another office form, the automatic comments) stores it: the form's
// save is refused with the piece named and stores nothing.
TEST_P(EditPezzaTest, SaveOfAPieceStoredElsewhereSinceItsLoadIsRefused)
{
    const struct {
        const char *nome;
        std::function<void()> altraPostazione; // what is stored between the load and the save
        bool conConteggio;                      // the form loaded the count
        bool salvata;
    } casi[] = {
        {"nobody else", [] {}, true, true},
        {"a station's save",
         [this] { ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'B'"_s)); }, true, false},
        {"another office save", [this] { ASSERT_TRUE(salvaPezza(ctx(1), {{u"KQ02_COMMENTO"_s, u"B"_s}}, true)); },
         true, false},
        {"the automatic comments",
         [this] {
             ASSERT_TRUE(aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1)}, {u"B"_s, {}, {}}).ok);
         },
         true, false},
        {"a caller that loaded no count", [this] { ASSERT_TRUE(salvaPezza(ctx(1), {}, true)); }, false, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'Nota'"_s));
        ContestoPezza c = ctx(1);
        if (k.conConteggio)
            c.versione = NullInValuta(colonnaPezza(701, u"KQ02_VERSIONE"_s)).toInteger();
        k.altraPostazione();
        const QString prima = testoPezza(701, u"KQ02_COMMENTO"_s);
        prompt.shown.clear();
        EXPECT_EQ(salvaPezza(c, {{u"KQ02_COMMENTO"_s, u"A"_s}}, true), k.salvata);
        if (k.salvata) {
            EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"A"_s);
        } else {
            EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioPezzaCambiata(kEditPezzaDispo, Amount(1))));
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 1 della dispo 24P00001"_s));
            EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), prima);
        }
    }
    // Each save moves the count on by one: a form that saved holds the next one.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = 40"_s));
    ContestoPezza c = ctx(1);
    c.versione = 40;
    ASSERT_TRUE(salvaPezza(c, {}, true));
    EXPECT_EQ(NullInValuta(colonnaPezza(701, u"KQ02_VERSIONE"_s)), Amount(41));
    c.versione = 41;
    EXPECT_TRUE(salvaPezza(c, {}, true));
}

TEST_P(EditPezzaTest, UnlockOnlyWithANumericGrade)
{
    const QString prima = stato();
    const struct {
        std::optional<QString> risposta;
        EsitoSblocco esito;
    } rifiuti[] = {
        {std::nullopt, EsitoSblocco::Annullata}, // Cancel changes nothing
        {u""_s, EsitoSblocco::Rifiutata},
        {u"A"_s, EsitoSblocco::Rifiutata},
        {u"2b"_s, EsitoSblocco::Rifiutata},
    };
    for (const auto &k : rifiuti) {
        prompt.typeIn(k.risposta);
        EXPECT_EQ(sbloccaPezza(ctx(1), {{u"KQ02_COMMENTO"_s, u"Cambiata"_s}}, true).esito, k.esito)
            << k.risposta.value_or(u"<annulla>"_s).toStdString();
        // A refused grade is told with the save's message, the field named.
        if (k.esito == EsitoSblocco::Rifiutata) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(kEditPezzaErrore));
            EXPECT_TRUE(prompt.lastMessage().contains(u"\"Scelta\""_s));
        }
    }
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(prompt.messages().size(), 3);

    prompt.typeIn(u"2"_s);
    const RisultatoSblocco r = sbloccaPezza(ctx(1), {{u"KQ02_COMMENTO"_s, u"Cambiata"_s}}, true);
    ASSERT_EQ(r.esito, EsitoSblocco::Sbloccata);
    EXPECT_EQ(r.scelta, Amount(2));
    EXPECT_EQ(testoPezza(701, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(NullInData(colonnaPezza(701, u"KQ02_DSBLOCCO"_s)).date(), QDate(2026, 3, 5));
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"Cambiata"_s);

    // The save fails: neither grade nor date stored.
    prompt.typeIn(u"3"_s);
    EXPECT_EQ(sbloccaPezza(ctx(2), {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_NUMPEZCLI"_s, QString(31, u'9')}}, false).esito,
              EsitoSblocco::NonRiuscita);
    EXPECT_EQ(testoPezza(702, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_TRUE(colonnaPezza(702, u"KQ02_DSBLOCCO"_s).isNull());
}

// The automatic comments save every piece with its printed mark as it
// was: the mark compares case-blind in every query, so an "s" another
// writer stored is still printed and is not written back cleared.
TEST_P(EditPezzaTest, AutomaticCommentsKeepThePrintedMarkInAnyCase)
{
    const struct {
        const char16_t *stored, *saved;
    } casi[] = {{u"s", u"S"}, {u"S", u"S"}, {u"", u""}, {u"N", u""}};
    for (const auto &c : casi) {
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ? WHERE KQ02_NUM_PEZZA = 703"_s,
                                       {QString::fromUtf16(c.stored)}));
        ASSERT_TRUE(aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(3)}, {}).ok);
        EXPECT_EQ(testoPezza(703, u"KQ02_SOSP"_s), QString::fromUtf16(c.saved)) << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST_P(EditPezzaTest, AutomaticCommentsByGradeOverTheList)
{
    const CommentiScelta c{u"Ottima"_s, u"Buona"_s, u"Terza"_s};
    const QList<Amount> lista = {Amount(1), Amount(2), Amount(3), Amount(4)};
    // The fourth piece without a note: it stays without, spelled out as the empty text.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL WHERE KQ02_NUM_PEZZA = 704"_s));
    RisultatoCommenti r = aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, lista, c);
    ASSERT_TRUE(r.ok) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.pezze, 4);
    EXPECT_EQ(stato(), u"1|Nota Ottima|Nota Ottima|S|<null>|<null>\n"
                       u"2|Nota Buona|Nota Buona||<null>|<null>\n"
                       u"3|Nota Terza|Nota Terza||<null>|<null>\n"
                       u"9|<null>|||<null>|<null>"_s);
    // A second run appends again.
    ASSERT_TRUE(aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1)}, c).ok);
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"Nota Ottima Ottima"_s);
    // An empty list does nothing.
    EXPECT_TRUE(aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {}, c).ok);
    // A work order an importer stored with the blank after its code, its
    // pieces listed under either spelling: each takes the comment of its grade.
    scheda(u"24P0002 "_s);
    pezza(u"24P0002 "_s, 1, 801, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    pezza(u"24P0002"_s, 2, 802, {{u"KQ02_SCELTA"_s, Amount(2)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    r = aggiungiCommentiAutomatici(conn(), u"24P0002"_s, {Amount(1), Amount(2)}, c);
    EXPECT_TRUE(r.ok) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(801, u"KQ02_COMMENTO"_s) + u'|' + testoPezza(802, u"KQ02_COMMENTO"_s),
              u"Nota Ottima|Nota Buona"_s);
    // A work order kept under both spellings is two work orders: the pass
    // over one's list leaves the other's piece at the same place as it was.
    scheda(u"24P0004"_s);
    scheda(u"24P0004 "_s);
    pezza(u"24P0004"_s, 1, 1001, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    pezza(u"24P0004 "_s, 1, 1002, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    for (const auto &[codice, atteso] :
         {std::pair{u"24P0004 "_s, u"Nota|Nota Ottima"_s}, std::pair{u"24P0004"_s, u"Nota Ottima|Nota Ottima"_s}}) {
        r = aggiungiCommentiAutomatici(conn(), codice, {Amount(1)}, c);
        EXPECT_TRUE(r.ok) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.pezze, 1) << codice.toStdString();
        EXPECT_EQ(testoPezza(1001, u"KQ02_COMMENTO"_s) + u'|' + testoPezza(1002, u"KQ02_COMMENTO"_s), atteso)
            << codice.toStdString();
    }

    // A piece gone meanwhile, or a note the column cannot hold: nothing stored.
    const QString prima = stato();
    r = aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1), Amount(9)}, c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(prompt.lastMessage().contains(u"pezza 9 della dispo 24P00001"_s));
    r = aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(2), Amount(3)},
                                   {u""_s, u"x"_s, QString(300, u'z')});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(prompt.lastMessage().contains(u"pezza 3 della dispo"_s));
    EXPECT_EQ(stato(), prima);

    // The listed piece stored under the code with the importer's blank
    // beside another under the code itself, its row one SQLite cannot
    // compute: met only at its step, where the walk ends as after the last
    // row, it is a failed read, not a piece another workstation put there.
    scheda(u"24P0003"_s);
    pezza(u"24P0003"_s, 1, 901, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    pezza(u"24P0003 "_s, 1, 902, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_COMMENTO"_s, u"Nota"_s}});
    {
        const test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_COMMENTO"_s, u"KQ02_NUM_PEZZA = 902"_s, true);
        r = aggiungiCommentiAutomatici(conn(), u"24P0003"_s, {Amount(1)}, c, {Amount(902)});
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(prompt.lastMessage().startsWith(kEditPezzaErrore)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(901, u"KQ02_COMMENTO"_s) + u'|' + testoPezza(902, u"KQ02_COMMENTO"_s), u"Nota|Nota"_s);
}

// A workstation without the right Potere changes no piece that is invoiced
// and whose packing list is delivered: the pass leaves such a piece's note
// as it was and names it, as the other commands on many pieces pass it
// over; the others take their comments. With the right every piece does.
TEST_P(EditPezzaTest, AutomaticCommentsWithoutTheRightLeaveDeliveredInvoicedPiecesAsTheyWere)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"7"_s}});
    Query l(conn());
    ASSERT_TRUE(l.exec(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"_s) && l.next());
    const CommentiScelta c{u"Ottima"_s, u"Buona"_s, u"Terza"_s};
    const struct {
        const char *caso;
        bool potere;
        QString note; // of pieces 1 and 2
        QList<Amount> lasciate;
    } casi[] = {
        {"without the right", false, u"Nota Ottima|Nota"_s, {Amount(2)}},
        {"with the right", true, u"Nota Ottima|Nota Buona"_s, {}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'Nota'"_s);
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 5, KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_NUM_PEZZA = 702"_s,
            {l.value(0)}));
        const RisultatoCommenti r =
            aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1), Amount(2)}, c, {}, k.potere);
        ASSERT_TRUE(r.ok) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s) + u'|' + testoPezza(702, u"KQ02_COMMENTO"_s), k.note);
        EXPECT_EQ(r.pezze, k.potere ? 2 : 1);
        EXPECT_EQ(r.lasciate, k.lasciate);
    }
}

// Another workstation storing a piece's note while the pass runs: the pass
// takes the note once that save is through and appends to it, rather than
// writing the comment after the note it read before, which would undo the
// other's save.
TEST_P(EditPezzaTest, AutomaticCommentsAppendToANoteAnotherWorkstationIsStoring)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL";
    std::atomic<bool> scritta{false};
    const QString connessione = conn();
    std::thread altra([&] {
        {
            Transaction t(connessione);
            EXPECT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'Altra' WHERE KQ02_NUM_PEZZA = 701"_s));
            scritta = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(t.commit());
        }
        Database::closeThreadConnections();
    });
    while (!scritta.load())
        std::this_thread::yield();
    const RisultatoCommenti r =
        aggiungiCommentiAutomatici(conn(), kEditPezzaDispo, {Amount(1)}, {u"Ottima"_s, u""_s, u""_s});
    altra.join();
    ASSERT_TRUE(r.ok) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"Altra Ottima"_s);
}

TEST_P(EditPezzaTest, AutomaticCommentsDialogTextsLastBetweenRuns)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_COMMSC1"_s, u"Ottima"_s},
                             {u"KQ11_COMMSC2"_s, u"Buona"_s}});
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ' Nota '"_s);
    CommentiAutomaticiPezze cmd;
    CommentiScelta viste;
    // "Conferma" with the first text changed.
    RisultatoCommenti r = cmd.esegui(conn(), kEditPezzaDispo, {Amount(1), Amount(2)},
                                     [&](const CommentiScelta &proposte, CommentiScelta &testi) {
                                         viste = proposte;
                                         testi = proposte;
                                         testi[0] = u"Eccellente"_s;
                                     });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(viste, (CommentiScelta{u"Ottima"_s, u"Buona"_s, u""_s}));
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"Nota  Eccellente"_s); // the note's own blank, then one more
    EXPECT_EQ(testoPezza(702, u"KQ02_COMMENTO"_s), u"Nota  Buona"_s);
    // The window closed: the texts of the last run again.
    r = cmd.esegui(conn(), kEditPezzaDispo, {Amount(1)}, [](const CommentiScelta &, CommentiScelta &) {});
    EXPECT_EQ(testoPezza(701, u"KQ02_COMMENTO"_s), u"Nota  Eccellente Eccellente"_s);
    // "Annulla": nothing appended, the note of a grade 1 to 3 trimmed, every piece saved.
    r = cmd.esegui(conn(), kEditPezzaDispo, {Amount(3), Amount(4)},
                   [](const CommentiScelta &, CommentiScelta &testi) { testi = {}; });
    EXPECT_EQ(r.pezze, 2);
    EXPECT_EQ(cmd.testi(), CommentiScelta{});
    EXPECT_EQ(colonnaPezza(703, u"KQ02_COMMENTO"_s), DbValue(u"Nota"_s));
    EXPECT_EQ(colonnaPezza(704, u"KQ02_COMMENTO"_s), DbValue(u" Nota "_s));
    EXPECT_EQ(colonnaPezza(704, u"KQ02_SOSP"_s), DbValue(u""_s));
}

TEST_P(EditPezzaTest, FieldTextsBecomeTypedValuesOrARefusal)
{
    const QHash<QString, QString> didascalie{{u"KQ02_SCELTA"_s, u"Scelta"_s}};
    const struct {
        QString colonna, testo;
        std::optional<DbValue> atteso; // nullopt: refused
        QString messaggio;
    } casi[] = {
        {u"KQ02_MT_LORDI"_s, u"12.5"_s, DbValue(*regional::readTypedAmount(u"12,5"_s)), {}},
        {u"KQ02_MT_LORDI"_s, u" 1.234,5 "_s, DbValue(*regional::readTypedAmount(u"1234,5"_s)), {}},
        {u"KQ02_MT_LORDI"_s, u"  "_s, DbValue(), {}},
        {u"KQ02_SCELTA"_s, u"T"_s, std::nullopt, regional::typedNumberRefused(u"Scelta"_s)},
        {u"KQ02_BONIFICO"_s, u"1e3"_s, std::nullopt, regional::typedNumberRefused(u"KQ02_BONIFICO"_s)},
        // The ranges the station keeps for the same columns.
        {u"KQ02_SCELTA"_s, u"99999"_s, std::nullopt, u"Il valore del campo \"Scelta\" non può superare 9"_s},
        {u"KQ02_MT_LORDI"_s, u"-5"_s, std::nullopt,
         u"Il valore del campo \"KQ02_MT_LORDI\" non può essere inferiore a 0"_s},
        {u"KQ02_MT_DICHIAR"_s, u"99999999999"_s, std::nullopt,
         u"Il valore del campo \"KQ02_MT_DICHIAR\" non può superare 9999,99"_s},
        {u"KQ02_ALTEZZA_P"_s, u"1500"_s, std::nullopt,
         u"Il valore del campo \"KQ02_ALTEZZA_P\" non può superare 999"_s},
        {u"KQ02_ALTEZZA_P"_s, u"148"_s, DbValue(u"148"_s), {}},
        {u"KQ02_ALTEZZA_P"_s, u" 148.5 "_s, DbValue(u"148,5"_s), {}},
        {u"KQ02_MT_LORDI"_s, u"9999,99"_s, DbValue(*regional::readTypedAmount(u"9999,99"_s)), {}},
        {u"KQ02_COMMENTO"_s, u" nota "_s, DbValue(u" nota "_s), {}},
        {u"KQ02_COMMENTO"_s, u""_s, DbValue(u""_s), {}},
        {u"KQ02_DSBLOCCO"_s, u""_s, DbValue(), {}},
        {u"KQ02_DSBLOCCO"_s, u"31/02/2026"_s, std::nullopt,
         u"Il valore del campo \"KQ02_DSBLOCCO\" non è una data valida"_s},
    };
    for (const auto &k : casi) {
        QString errore;
        const auto v = valoriPezzaDaTesti({{k.colonna, k.testo}}, didascalie, &errore);
        if (!k.atteso) {
            EXPECT_FALSE(v) << k.testo.toStdString();
            EXPECT_EQ(errore, k.messaggio);
        } else {
            ASSERT_TRUE(v) << k.testo.toStdString() << " " << errore.toStdString();
            EXPECT_EQ(recordValue(*v, k.colonna), *k.atteso) << k.testo.toStdString();
        }
    }
    // A date as the regional settings write it reaches the column whole.
    const auto d = valoriPezzaDaTesti({{u"KQ02_DSBLOCCO"_s, u"05/03/2026"_s}}, {}, nullptr);
    ASSERT_TRUE(d);
    ASSERT_TRUE(salvaPezza(ctx(1), *d, true));
    EXPECT_EQ(NullInData(colonnaPezza(701, u"KQ02_DSBLOCCO"_s)).date(), QDate(2026, 3, 5));
}

TZ_INSTANTIATE_DB_TEST(EditPezzaTest);

} // namespace
} // namespace tz
