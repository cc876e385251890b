// Invoice numbers forced on a selection of pieces and replaced on the pieces
// of an issued invoice, on both engines: marks and log rows per piece, the
// questions before anything is written, and a failure that leaves nothing.
#include "billing/billingarea.h"
#include "billing/forzatura.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "datifatturazione.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Starts from six pieces, five of them on invoice 77 but differing in year, section or work order,
// so that a condition that is too wide changes a piece it should not. The tests compare marks and
// log rows as text through marche and log, before or after a run of the marking functions.
class ForzaturaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        // The marking functions take the user from the globals, not from an argument, so the name
        // must be set before a run; it comes back in the log rows.
        globals().CodiceDitta = 1;
        globals().UtenteWindows = u"mrossi"_s;
        DatiFatturazione d(conn());
        d.dispo(u"24000001"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}});
        d.dispo(u"24000002"_s, u"1006"_s, {{u"KQ01_SezioneIva"_s, 2}});
        // Without a section this work order cannot match a section condition, not even 0, which
        // the replacement test checks with piece 301.
        d.dispo(u"24000003"_s, u"1006"_s, {}); // no VAT section
        // Pieces already invoiced as 77: two of 2024, one of 2023, one of
        // another section, one of a work order without a section.
        d.pezza(u"24000001"_s, 1, {{u"KQ02_NUM_PEZZA"_s, 101}, {u"KQ02_MT_LORDI"_s, 50.5}, {u"KQ02_FATNUM"_s, 77},
                                   {u"KQ02_FATDAT"_s, QDate(2024, 2, 1)}});
        d.pezza(u"24000001"_s, 2, {{u"KQ02_NUM_PEZZA"_s, 102}, {u"KQ02_MT_LORDI"_s, 60}, {u"KQ02_FATNUM"_s, 77},
                                   {u"KQ02_FATDAT"_s, QDate(2024, 2, 2)}});
        d.pezza(u"24000001"_s, 3, {{u"KQ02_NUM_PEZZA"_s, 103}, {u"KQ02_MT_LORDI"_s, 70}, {u"KQ02_FATNUM"_s, 77},
                                   {u"KQ02_FATDAT"_s, QDate(2023, 2, 1)}});
        d.pezza(u"24000002"_s, 1, {{u"KQ02_NUM_PEZZA"_s, 201}, {u"KQ02_MT_LORDI"_s, 40}, {u"KQ02_FATNUM"_s, 77},
                                   {u"KQ02_FATDAT"_s, QDate(2024, 2, 1)}});
        d.pezza(u"24000003"_s, 1, {{u"KQ02_NUM_PEZZA"_s, 301}, {u"KQ02_MT_LORDI"_s, 30}, {u"KQ02_FATNUM"_s, 77},
                                   {u"KQ02_FATDAT"_s, QDate(2024, 2, 1)}});
        // Not yet invoiced.
        d.pezza(u"24000002"_s, 2, {{u"KQ02_NUM_PEZZA"_s, 202}, {u"KQ02_MT_LORDI"_s, 45}});
    }
    void TearDown() override
    {
        // The globals outlive the test, so the user name is cleared for whatever runs next.
        globals().UtenteWindows.clear();
        DbTest::TearDown();
    }

    // "piece number: invoice number/verfat/date" of every piece, in piece order.
    QStringList marche() const
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_VERFAT, KQ02_FATDAT FROM KQ02_PEZZE "
                           "ORDER BY KQ02_NUM_PEZZA"_s));
        QStringList out;
        while (q.next())
            out << u"%1:%2/%3/%4"_s.arg(DatiFatturazione::testo(q.value(0)), DatiFatturazione::testo(q.value(1)),
                                       DatiFatturazione::testo(q.value(2)), DatiFatturazione::testo(q.value(3)));
        return out;
    }
    // "piece number: invoice number/metres/user" of every log row.
    QStringList log() const
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ39_PEZZA, KQ39_FATNUM, KQ39_MT, KQ39_operatore, KQ39_data FROM KQ39_LOGFATTURA "
                           "ORDER BY KQ39_PEZZA"_s));
        QStringList out;
        while (q.next()) {
            EXPECT_EQ(q.value(4).dateTime().date(), QDate::currentDate());
            out << u"%1:%2/%3/%4"_s.arg(DatiFatturazione::testo(q.value(0)), DatiFatturazione::testo(q.value(1)),
                                       DatiFatturazione::testo(q.value(2)), DatiFatturazione::testo(q.value(3)));
        }
        return out;
    }

    // The marks as SetUp leaves them, compared after a refusal, a failure or a rollback to show
    // that nothing was written.
    const QStringList iniziali{u"101:77//2024-02-01"_s, u"102:77//2024-02-02"_s, u"103:77//2023-02-01"_s,
                               u"201:77//2024-02-01"_s, u"202://"_s,           u"301:77//2024-02-01"_s};
};

TEST_P(ForzaturaTest, ForcedMarkingWritesMarksAndOneLogRowPerSelectedPiece)
{
    // Not handed to the function under test: it stands in for the user as long as it lives, so it
    // must be created before the call. With no answer prepared, the question here counts as
    // confirmed.
    ScriptedPromptService prompt;
    ParametriFattura p;
    p.txtDatiRegFatt[0] = u"123"_s;
    p.txtDatiRegFatt[1] = u"15/03/2024"_s;
    // The condition uses columns of the work order and of the delivery note, not of the piece. It
    // selects 201, 202 and 301; the first two of customer 1006's pieces show that invoiced and
    // open pieces are treated alike, since 201 passes from 77 to 123.
    const EsitoForzatura e = forzaNumeroFattura(p, {u"KQ01_CLIENTE = ? AND KQ04_N_BOLLA IS NULL"_s, {u"1006"_s}}, 0);

    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.pezze, 3);
    // Index 0 asks for confirmation. One entry means that the question was put once for the whole
    // selection and that success brought no further message.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Conferma la registrazione delle fatture selezionate con i valori impostati ?"_s);
    EXPECT_EQ(prompt.shown[0].title, u"Conferma registrazione"_s);
    // No question may be open while a transaction is, or the user's thinking time would keep the
    // rows locked.
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    // The new number goes into both KQ02_FATNUM and KQ02_VERFAT. The pieces of customer 1005 keep
    // their marks.
    EXPECT_EQ(marche(), (QStringList{u"101:77//2024-02-01"_s, u"102:77//2024-02-02"_s, u"103:77//2023-02-01"_s,
                                     u"201:123/123/2024-03-15"_s, u"202:123/123/2024-03-15"_s,
                                     u"301:123/123/2024-03-15"_s}));
    EXPECT_EQ(log(), (QStringList{u"201:123/40/mrossi"_s, u"202:123/45/mrossi"_s, u"301:123/30/mrossi"_s}));
}

TEST_P(ForzaturaTest, ForcedMarkingThatDoesNothing)
{
    // A blank condition must not be taken as no restriction, which would mark the whole table. An
    // empty answer means that none is prepared, because no question should come.
    const struct {
        const char *nome;
        CondizioneSql condizione;
        int indice;
        std::optional<Answer> risposta;
        int domande;
    } casi[] = {
        {"blank condition: no question, nothing", {u"  "_s, {}}, 0, std::nullopt, 0},
        {"answered No", {u"KQ01_CLIENTE = ?"_s, {u"1005"_s}}, 0, Answer::No, 1},
        {"no piece matches", {u"KQ01_CLIENTE = ?"_s, {u"9999"_s}}, 0, Answer::Yes, 1},
        {"registration's index asks nothing, no piece", {u"KQ01_CLIENTE = ?"_s, {u"9999"_s}}, 1, std::nullopt, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        if (c.risposta)
            prompt.answer(*c.risposta);
        ParametriFattura p;
        p.txtDatiRegFatt[0] = u"5"_s;
        p.txtDatiRegFatt[1] = u"15/03/2024"_s;
        const EsitoForzatura e = forzaNumeroFattura(p, c.condizione, c.indice);
        // Doing nothing is not a failure: a refusal by the user and an empty selection both return
        // ok with zero pieces.
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.pezze, 0);
        EXPECT_EQ(prompt.shown.size(), c.domande);
        EXPECT_EQ(marche(), iniziali);
        EXPECT_TRUE(log().isEmpty());
    }
}

TEST_P(ForzaturaTest, NumberAndDateAsTheFieldsRead)
{
    // Number 0 clears the marks, whatever the date says; a number field
    // that holds no whole number is refused (it would clear them too, and
    // the pieces would be invoiced again); an invoice number needs a date
    // that reads, or the piece would carry it under 1 January 1900 and be
    // missing from the invoice's year.
    const QString nonNumero = u"Il valore del campo \"Fatt.Num.\" non è un numero valido"_s;
    // The rows run one after the other on the same piece without a reset, so an expected mark
    // depends on the rows before it. After the second row writes 1900-01-01, the four refused
    // numbers must leave exactly that; likewise 42 survives the refusals of 43 and 44. Changing
    // the order means recomputing the expected marks.
    const struct {
        QString numero, data, atteso;
        QString rifiuto = {};
    } casi[] = {
        {u"000"_s, u"15/03/2024"_s, u"202:0/0/2024-03-15"_s},
        {u"0"_s, u"non data"_s, u"202:0/0/1900-01-01"_s},
        {u"abc"_s, u"15/03/2024"_s, u"202:0/0/1900-01-01"_s, nonNumero},
        {u"12a"_s, u"15/03/2024"_s, u"202:0/0/1900-01-01"_s, nonNumero},
        {u""_s, u"15/03/2024"_s, u"202:0/0/1900-01-01"_s, nonNumero},
        {u"12,5"_s, u"15/03/2024"_s, u"202:0/0/1900-01-01"_s, nonNumero},
        {u" 42 "_s, u"31/12/26"_s, u"202:42/42/2026-12-31"_s},
        {u" 43 "_s, u""_s, u"202:42/42/2026-12-31"_s, u"Data fattura non valida: \"\" (gg/mm/aaaa)."_s},
        {u"44"_s, u"31/02/2027"_s, u"202:42/42/2026-12-31"_s,
         u"Data fattura non valida: \"31/02/2027\" (gg/mm/aaaa)."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        ScriptedPromptService prompt;
        ParametriFattura p;
        p.txtDatiRegFatt[0] = c.numero;
        p.txtDatiRegFatt[1] = c.data;
        // Index 1 is the registration's: it asks nothing, and a refusal comes back in errore
        // instead of being shown.
        const EsitoForzatura e = forzaNumeroFattura(p, {u"KQ02_NUM_PEZZA = ?"_s, {202}}, 1);
        EXPECT_EQ(e.ok, c.rifiuto.isEmpty());
        EXPECT_EQ(e.errore, c.rifiuto);
        EXPECT_TRUE(prompt.shown.isEmpty());
        // Index 4 is piece 202, in the order of piece numbers 101, 102, 103, 201, 202, 301.
        EXPECT_EQ(marche()[4], c.atteso);
    }
    // One row each for 000, 0 and 42. The six refusals wrote nothing, and clearing a number is
    // logged like setting one.
    EXPECT_EQ(log().size(), 3);
}

TEST_P(ForzaturaTest, AnInvoiceNumberWithADateThatDoesNotReadIsRefusedBeforeTheQuestion)
{
    const struct {
        const char *nome;
        bool sostituzione;
    } casi[] = {{"forced marking", false}, {"replacement", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        ParametriFattura p;
        // One block serves both routes. Forced marking reads the new number and date from fields 0
        // and 1; the replacement reads them from 5 and 4, and looks for the old invoice by number,
        // year and section in 2, 3 and 6. The month 13 makes the date unreadable in both places.
        p.txtDatiRegFatt[0] = u"123"_s;
        p.txtDatiRegFatt[1] = u"1/13/2027"_s;
        p.txtDatiRegFatt[2] = u"77"_s;
        p.txtDatiRegFatt[3] = u"2024"_s;
        p.txtDatiRegFatt[6] = u"1"_s;
        p.txtDatiRegFatt[5] = u"78"_s;
        p.txtDatiRegFatt[4] = u"1/13/2027"_s;
        const EsitoForzatura e = c.sostituzione ? sostituisciNumeroFattura(p, conn())
                                                : forzaNumeroFattura(p, {u"KQ02_NUM_PEZZA = ?"_s, {202}}, 0, conn());
        EXPECT_FALSE(e.eseguita);
        // The single entry is the warning, so the confirmation was not asked for a change that
        // could not be made.
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, u"Data fattura non valida: \"1/13/2027\" (gg/mm/aaaa)."_s);
        EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
        EXPECT_EQ(marche(), iniziali);
        EXPECT_TRUE(log().isEmpty());
    }
}

TEST_P(ForzaturaTest, ReplacementChangesThePiecesOfOneIssuedInvoice)
{
    // Starting from invoice 77, a row narrows the search and lists the pieces that must change.
    // Section 001 is read as 1 and the blanks around 24000002 are ignored, while an empty day or
    // work order sets no condition.
    const struct {
        const char *nome;
        QString anno, sezione, giorno, dispo;
        QStringList cambiate;
        bool conBianco = false; // with work order 2400004 and its piece stored with a blank after the code
        // and work order 2400004 without it too, section 1, its piece 402 of invoice 77
        bool ancheSenzaBianco = false;
    } casi[] = {
        {"number, year and section", u"2024"_s, u"1"_s, u""_s, u""_s, {u"101"_s, u"102"_s}},
        {"another year", u"2023"_s, u"001"_s, u""_s, u""_s, {u"103"_s}},
        {"the day as well", u"2024"_s, u"1"_s, u"02/02/2024"_s, u""_s, {u"102"_s}},
        {"the work order as well", u"2024"_s, u"2"_s, u""_s, u" 24000002 "_s, {u"201"_s}},
        {"another work order", u"2024"_s, u"1"_s, u""_s, u"24000002"_s, {}},
        {"the work order stored with a blank", u"2024"_s, u"2"_s, u""_s, u"2400004"_s, {u"401"_s}, true},
        // Kept under both spellings, two work orders: each piece in its own's section.
        {"both spellings, section 2", u"2024"_s, u"2"_s, u""_s, u""_s, {u"201"_s, u"401"_s}, true, true},
        {"both spellings, section 1", u"2024"_s, u"1"_s, u""_s, u""_s, {u"101"_s, u"102"_s, u"402"_s}, true, true},
        // The work order typed names the one stored so, never its twin.
        {"both spellings, the work order typed", u"2024"_s, u"1"_s, u""_s, u"2400004"_s, {u"402"_s}, true, true},
        {"both spellings, the work order typed in its twin's section",
         u"2024"_s,
         u"2"_s,
         u""_s,
         u"2400004"_s,
         {},
         true,
         true},
        // Section 0 is a condition too: a work order without a section never matches.
        {"section 0", u"2024"_s, u"000"_s, u""_s, u""_s, {}},
        {"a day that is no date looks for 1900", u"2024"_s, u"1"_s, u"31/02/2024"_s, u""_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Transaction pulizia(conn()); // every case starts from the same pieces
        // These rows are written inside the transaction opened above, so they disappear with it
        // and the other cases do not see them.
        if (c.conBianco) {
            DatiFatturazione d(conn());
            d.dispo(u"2400004 "_s, u"1006"_s, {{u"KQ01_SezioneIva"_s, 2}});
            d.pezza(u"2400004 "_s, 1, {{u"KQ02_NUM_PEZZA"_s, 401}, {u"KQ02_MT_LORDI"_s, 20}, {u"KQ02_FATNUM"_s, 77},
                                        {u"KQ02_FATDAT"_s, QDate(2024, 2, 1)}});
        }
        // The two codes differ by the final blank alone. A comparison that ignored it would tie
        // pieces 401 and 402 to both work orders and find each in section 1 and in section 2; the
        // expected lists keep 401 in section 2 and 402 in section 1.
        if (c.ancheSenzaBianco) {
            DatiFatturazione d(conn());
            d.dispo(u"2400004"_s, u"1005"_s, {{u"KQ01_SezioneIva"_s, 1}});
            d.pezza(u"2400004"_s, 1, {{u"KQ02_NUM_PEZZA"_s, 402}, {u"KQ02_MT_LORDI"_s, 25}, {u"KQ02_FATNUM"_s, 77},
                                       {u"KQ02_FATDAT"_s, QDate(2024, 2, 1)}});
        }
        ScriptedPromptService prompt;
        ParametriFattura p;
        p.txtDatiRegFatt[2] = u"77"_s;
        p.txtDatiRegFatt[3] = c.anno;
        p.txtDatiRegFatt[6] = c.sezione;
        p.txtDatiRegFatt[7] = c.giorno;
        p.txtDatiRegFatt[8] = c.dispo;
        // New number 0 with a date found nowhere else in the data gives changed pieces the ending
        // 0/0/2024-04-01, by which they are picked out below.
        p.txtDatiRegFatt[5] = u"0"_s;
        p.txtDatiRegFatt[4] = u"01/04/2024"_s;
        const EsitoForzatura e = sostituisciNumeroFattura(p, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // The count reported must agree with the pieces found changed, not just with the search.
        EXPECT_EQ(e.pezze, c.cambiate.size());
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, u"Conferma la sostituzione del numero fattura ?"_s);
        EXPECT_EQ(prompt.shown[0].title, u"Conferma sostituzione"_s);
        QStringList cambiate;
        // The part before the colon is the piece number, so the list can be compared with the
        // expected one in the same order.
        for (const QString &r : marche())
            if (r.endsWith(u":0/0/2024-04-01"_s))
                cambiate << r.section(u':', 0, 0);
        EXPECT_EQ(cambiate, c.cambiate);
        QStringList registrate;
        for (const QString &r : log())
            registrate << r.section(u':', 0, 0);
        // The log must name the same pieces, no more and no fewer.
        EXPECT_EQ(registrate, c.cambiate);
        // Number 0: the pieces are invoiceable again.
        EXPECT_EQ(DatiFatturazione(conn()).conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE COALESCE(KQ02_FATNUM, 0) = 0"_s),
                  1 + c.cambiate.size());
        // Takes back the replacement and the added work orders, so the replacement must not have
        // committed them on its own.
        pulizia.rollback();
    }
}

TEST_P(ForzaturaTest, ReplacementNeedsAnInvoiceNumber)
{
    // Empty, zero and unreadable numbers are treated alike: searching for 0 would otherwise reach
    // pieces that are not on an invoice.
    for (const QString &numero : {u""_s, u"000"_s, u"abc"_s}) {
        SCOPED_TRACE(numero.toStdString());
        ScriptedPromptService prompt;
        ParametriFattura p;
        p.txtDatiRegFatt[2] = numero;
        p.txtDatiRegFatt[3] = u"2024"_s;
        p.txtDatiRegFatt[6] = u"1"_s;
        EXPECT_FALSE(sostituisciNumeroFattura(p, conn()).eseguita);
        // The message replaces the question. It is shown as information, unlike the warning for an
        // unreadable date.
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, u"La sostituzione è possibile impostando un numero di fattura"_s);
        EXPECT_EQ(prompt.shown[0].title, u"Dati non visualizzabili"_s);
        EXPECT_EQ(prompt.shown[0].icon, Icon::Information);
    }
    ScriptedPromptService prompt;
    // A valid search this time, so it is the user's No that must leave marks and log as they were.
    prompt.answer(Answer::No);
    ParametriFattura p;
    p.txtDatiRegFatt[2] = u"77"_s;
    p.txtDatiRegFatt[3] = u"2024"_s;
    p.txtDatiRegFatt[6] = u"1"_s;
    EXPECT_FALSE(sostituisciNumeroFattura(p, conn()).eseguita);
    EXPECT_EQ(marche(), iniziali);
    EXPECT_TRUE(log().isEmpty());
    // A new number that is no whole number is refused before the question.
    ScriptedPromptService rifiuto;
    // The block still holds a valid search for invoice 77, which leaves the new number as the one
    // reason to refuse.
    p.txtDatiRegFatt[5] = u"7x"_s;
    p.txtDatiRegFatt[4] = u"15/03/2024"_s;
    EXPECT_FALSE(sostituisciNumeroFattura(p, conn()).eseguita);
    ASSERT_EQ(rifiuto.shown.size(), 1);
    EXPECT_EQ(rifiuto.shown[0].text, u"Il valore del campo \"Fatt.Num.\" non è un numero valido"_s);
    EXPECT_EQ(marche(), iniziali);
    EXPECT_TRUE(log().isEmpty());
}

TEST_P(ForzaturaTest, FailureMidRunLeavesNoMarkAndNoLogRow)
{
    // The third piece of the selection refuses its change, after the log rows
    // and the marks of the first two were written.
    const bool pg = engine() == Engine::PostgreSQL;
    // The failure is produced in the database by a trigger on piece 103. PostgreSQL needs the
    // function to exist before the trigger that calls it, so the order of the list matters; the
    // other engine takes the body in the trigger itself.
    const QStringList guasto =
        pg ? QStringList{u"CREATE FUNCTION tz_guasto_forzatura() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF NEW.KQ02_NUM_PEZZA = 103 THEN RAISE EXCEPTION 'pezza bloccata'; END IF; RETURN NEW; "
                         "END $$"_s,
                         u"CREATE TRIGGER tz_guasto_forzatura BEFORE UPDATE ON KQ02_PEZZE FOR EACH ROW "
                         "EXECUTE FUNCTION tz_guasto_forzatura()"_s}
           : QStringList{u"CREATE TRIGGER tz_guasto_forzatura BEFORE UPDATE ON KQ02_PEZZE "
                         "WHEN NEW.KQ02_NUM_PEZZA = 103 BEGIN SELECT RAISE(ABORT, 'pezza bloccata'); END"_s};
    for (const QString &s : guasto) {
        Query q(conn());
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    }
    ParametriFattura p;
    p.txtDatiRegFatt[0] = u"900"_s;
    p.txtDatiRegFatt[1] = u"15/03/2024"_s;
    // The same three pieces picked by their own columns, and through their
    // work order (the keys are gathered first, then logged and marked).
    const CondizioneSql selezioni[] = {{u"KQ02_COD_NUMERO_KQ01 = ?"_s, {u"24000001"_s}},
                                       {u"KQ01_SezioneIva = ?"_s, {1}}};
    for (const CondizioneSql &c : selezioni) {
        SCOPED_TRACE(c.sql.toStdString());
        ScriptedPromptService prompt;
        const EsitoForzatura e = forzaNumeroFattura(p, c, 0);
        EXPECT_FALSE(e.ok);
        // Pieces 101 and 102 had been given number 900 before the third one failed. Finding 77 on
        // them again shows that the whole run was taken back.
        EXPECT_EQ(marche(), iniziali);
        EXPECT_TRUE(log().isEmpty());
        // Told once the transaction is over.
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_TRUE(prompt.shown[1].text.startsWith(u"Registrazione dei numeri fattura non riuscita"_s));
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
    }

    Query q(conn());
    // PostgreSQL wants the table named when a trigger is dropped, and the function can go only
    // after the trigger that depends on it.
    EXPECT_TRUE(q.exec(pg ? u"DROP TRIGGER tz_guasto_forzatura ON KQ02_PEZZE"_s : u"DROP TRIGGER tz_guasto_forzatura"_s));
    if (pg) {
        EXPECT_TRUE(q.exec(u"DROP FUNCTION tz_guasto_forzatura()"_s));
    }
    // Nothing of the failed runs is left in the way of the next ones.
    for (int volta = 0; volta < 2; ++volta) {
        const EsitoForzatura e = forzaNumeroFattura(p, selezioni[1], 1);
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.pezze, 3);
    }
    // Two runs of three pieces. Repeating a marking adds log rows and does not replace the earlier
    // ones.
    EXPECT_EQ(log().size(), 6);
}

TEST_P(ForzaturaTest, MissingLogTableChangesNothing)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DROP TABLE KQ39_LOGFATTURA"_s));
    }
    ScriptedPromptService prompt;
    ParametriFattura p;
    p.txtDatiRegFatt[0] = u"900"_s;
    // Run by the registration: no question, no message, the failure goes back.
    const EsitoForzatura e = forzaNumeroFattura(p, {u"KQ02_COD_NUMERO_KQ01 = ?"_s, {u"24000001"_s}}, 1);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(marche(), iniziali);
}

TEST_P(ForzaturaTest, MarkingInsideTheRegistrationsTransactionGoesWithIt)
{
    {
        Transaction registrazione(conn());
        // Called directly, below the questions and the reading of fields: number, date and user
        // are passed in, and the transaction belongs to the caller.
        const EsitoForzatura e =
            marcaPezzeFatturate(conn(), {u"KQ02_NUM_PEZZA = ?"_s, {202}}, 55, QDate(2024, 5, 1), u"Guest"_s);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // One piece reported shows that the marking did take place, so the unchanged marks after
        // the rollback are not due to an empty selection.
        EXPECT_EQ(e.pezze, 1);
        registrazione.rollback();
    }
    // Had the function committed by itself, piece 202 would still carry 55 and a log row would
    // remain.
    EXPECT_EQ(marche(), iniziali);
    EXPECT_TRUE(log().isEmpty());
}

// A plain test, since the name comes from the globals and no database is involved. A name made of
// blanks counts as none.
TEST(OperatoreLogFattura, GuestWhenNoUserIsLoggedOn)
{
    const QString prima = globals().UtenteWindows;
    globals().UtenteWindows = u"  "_s;
    EXPECT_EQ(operatoreLogFattura(), u"Guest"_s);
    globals().UtenteWindows = u"anna"_s;
    EXPECT_EQ(operatoreLogFattura(), u"anna"_s);
    // Put back because the global is shared with the other tests of the program.
    globals().UtenteWindows = prima;
}

TZ_INSTANTIATE_DB_TEST(ForzaturaTest);

} // namespace
} // namespace tz::test
