// The invoicing selection on both engines: which pieces each filter field and
// option lets through, the side effect of the single delivery-note rule, the
// date fields that cannot be read, the readable copy, and the work-order
// query in its three shapes.
#include "billing/filtrofatturazione.h"
#include "fatturazionedati.h"

#include "core/convert.h"
#include "platform/db/database.h"

#include <algorithm>
#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Seeds a small set of work orders in which known circumstances (an invoice number, a date outside
// 2024, a late delivery note) keep pieces out, so that a changed option shows up as a named piece
// appearing or vanishing. The expected lists in the tests depend on these rows: a piece added here
// may have to be added to several of them.
class FiltroFatturazioneTest : public FatturazioneDbTest {
protected:
    void SetUp() override
    {
        FatturazioneDbTest::SetUp();
        // Customer 1007, used by work order 24'0004 below, gets no row here, which is why that
        // work order comes out with an empty name in the test of the work-order query.
        fdCliente(1005, u"ALFA"_s);
        fdCliente(1006, u"BETA"_s);
        fdCliente(2001, u"PAGATORE"_s);
        // The notes lie on both sides of the cut-off the tests start from, 31 March 2024: note 7
        // of 15 March is before it, note 8 of 5 April after it. List 3 has number 0 and no date,
        // so its piece does not count as delivered.
        fdLista(1, u"7"_s, QDate(2024, 3, 15));
        fdLista(2, u"8"_s, QDate(2024, 4, 5));
        fdLista(3, u"0"_s, QDate());
        // Inspected on 10 March, VAT section 1.
        fdDispo(u"2400001"_s, u"1005"_s,
                {{u"KQ01_D_VISITATA"_s, QDate(2024, 3, 10)}, {u"KQ01_SezioneIva"_s, 1}, {u"KQ01_PREZZO"_s, 2}});
        // After the work order come the progressive, the metres and the list. The three pieces of
        // this work order not yet invoiced add up to 100 + 50 + 5 = 155 metres, which at price 2
        // gives the amount of 310 expected from the work-order query.
        fdPezza(u"2400001"_s, 1, u"100"_s, 1, {{u"KQ02_MACCHINA"_s, u"101"_s}, {u"KQ02_SCELTA"_s, DbValue()}});
        // List 0 means no list, so this piece drops out when delivered pieces are asked for. It is
        // also the one with grade 2 and with a work date in February, which the grade and
        // work-date cases rely on.
        fdPezza(u"2400001"_s, 2, u"50"_s, 0, {{u"KQ02_SCELTA"_s, 2}, {u"KQ02_DATA_LAV"_s, QDate(2024, 2, 10)}});
        fdPezza(u"2400001"_s, 8500, u"5"_s, 1);
        // Already carries invoice 12, so it appears only in the case that clears
        // chkNonRifatturare.
        fdPezza(u"2400001"_s, 3, u"30"_s, 1, {{u"KQ02_FATNUM"_s, 12}});
        // Dispatched on 20 March, never marked inspected, invoiced to 2001.
        fdDispo(u"2400002"_s, u"1006"_s,
                {{u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_D_EVASA"_s, QDate(2024, 3, 20)}, {u"KQ01_CLI_1"_s, u"2001"_s},
                 {u"KQ01_SezioneIva"_s, 2}});
        // Its note is dated after the cut-off: the piece passes as dispatched by state, but not as
        // delivered.
        fdPezza(u"2400002"_s, 1, u"20"_s, 2);
        // Open, of December 2023, a piece delivered in March.
        fdDispo(u"2400003"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2023, 12, 15)}});
        // Delivered on note 7 but outside the default work-order dates of 2024, so it tells
        // whether an option bypasses the date range.
        fdPezza(u"2400003"_s, 1, u"40"_s, 1);
        // Open, an apostrophe in its number, a piece with no work date on a
        // list without a delivery note.
        fdDispo(u"24'0004"_s, u"1007"_s, {{u"KQ01_STATO"_s, u"A"_s}});
        fdPezza(u"24'0004"_s, 1, u"10"_s, 3, {{u"KQ02_DATA_LAV"_s, DbValue()}});
        // No work-order date.
        fdDispo(u"2400006"_s, u"1005"_s, {{u"KQ01_DATA"_s, DbValue()}});
        fdPezza(u"2400006"_s, 1, u"10"_s);
        // Of next year, its code stored with the blank an importer leaves.
        fdDispo(u"2500007 "_s, u"1005"_s, {{u"KQ01_DATA"_s, QDate(2025, 1, 15)}});
        fdPezza(u"2500007 "_s, 1, u"15"_s);
    }

    // The pieces a condition selects, as "work order/progressive".
    QStringList pezze(const CondizioneSql &c)
    {
        // The tables come from a default filter, not from the one under test, so the condition
        // alone decides which pieces come back.
        const QueryComposta t = tabelleDaPezze(FiltroFatturazione{}, engine());
        Query q(conn());
        // Placeholders are matched by position, so the parameters of the tables must precede those
        // of the condition, as their texts do. The check is an EXPECT because an ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM "_s + t.sql + u" WHERE "_s + c.sql,
                           t.params + c.params))
            << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0)) + u'/' + QString::number(NullInValuta(q.value(1)).toInteger());
        // Character codes, the same on both engines ("'" before the digits).
        std::sort(out.begin(), out.end());
        return out;
    }
    // Builds the filter from the parameter block, turns it into a condition for the current engine
    // and runs that through the overload above. The block is taken by value because building the
    // filter can untick chkOpzNonCons in it; the profile test passes the same block twice and
    // needs it unchanged the second time.
    QStringList pezze(ParametriFattura p, ProfiloFiltro profilo = ProfiloFiltro::Selezione)
    {
        const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
        EXPECT_TRUE(e.filtro.has_value()) << e.errore.toStdString();
        // A failed EXPECT does not stop the function, so the empty optional must be caught before
        // it is dereferenced.
        if (!e.filtro)
            return {};
        return pezze(condizioneFatturazione(*e.filtro, engine(), profilo));
    }
};

// What the untouched parameters let through. Missing from it are 2400001/3 (invoiced), 2400003
// (December 2023), 2400006 (no date) and 2500007 (2025).
const QStringList kFfBase{u"24'0004/1"_s, u"2400001/1"_s, u"2400001/2"_s, u"2400001/8500"_s, u"2400002/1"_s};

TEST_P(FiltroFatturazioneTest, EachFieldAndOptionSelectsItsPieces)
{
    using Modifica = std::function<void(ParametriFattura &)>;
    // A row changes a fresh default block and lists the pieces that must remain, in the order of
    // the sort in pezze. Fields left alone keep their defaults, so an expected list is the effect
    // of the named change on top of the usual ranges.
    const struct {
        const char *nome;
        Modifica modifica;
        QStringList attese;
    } casi[] = {
        {"defaults, state option 0", [](ParametriFattura &) {}, kFfBase},
        {"no state option ticked", [](ParametriFattura &p) { p.optStatoDispo = -1; }, kFfBase},
        {"only open work orders", [](ParametriFattura &p) { p.optStatoDispo = 1; }, {u"24'0004/1"_s}},
        {"dispatched by the cut-off", [](ParametriFattura &p) { p.optStatoDispo = 2; }, {u"2400002/1"_s}},
        {"dispatched after the cut-off",
         [](ParametriFattura &p) {
             p.optStatoDispo = 2;
             // One day before 2400002 was dispatched. With the default cut-off of 31 March the
             // same state option finds it, as the case above shows.
             p.txtWizard[0] = u"19/03/2024"_s;
         },
         {}},
        {"inspected by the cut-off (no inspection date never)",
         [](ParametriFattura &p) { p.optStatoDispo = 3; },
         {u"2400001/1"_s, u"2400001/2"_s, u"2400001/8500"_s}},
        {"inspected after the cut-off",
         [](ParametriFattura &p) {
             p.optStatoDispo = 3;
             // Work order 2400001 was inspected on 10 March, a day too late for this cut-off.
             p.txtWizard[0] = u"09/03/2024"_s;
         },
         {}},
        {"open and inspected", [](ParametriFattura &p) { p.optStatoDispo = 4; }, kFfBase},
        {"delivered pieces only",
         [](ParametriFattura &p) { p.chkOpzNonCons = false; },
         {u"2400001/1"_s, u"2400001/8500"_s}},
        {"single delivery-note rule ignores the state option",
         [](ParametriFattura &p) {
             // The state option set below would leave just the open 24'0004. The rule goes by the
             // note's date instead: pieces 1 and 8500 are on note 7 of 15 March, while 2400002/1
             // is on a note of 5 April and 24'0004/1 on a list without a date.
             p.chkUnicoCriterioDDT = true;
             p.optStatoDispo = 1;
         },
         {u"2400001/1"_s, u"2400001/8500"_s}},
        {"always the delivered pieces, whatever the ranges",
         [](ParametriFattura &p) {
             // The settings that follow would each empty or change the result if they were still
             // read. 2400003/1 comes in although its work order is of 2023, and neither piece is
             // held back by the work-order bound 2400009. Piece 8500 stays out here, although it
             // is on the same note and passes under the single delivery-note rule.
             p.chkIncludeSemprePezzeEVASE = true;
             p.txtCampo[4] = u"01/06/2024"_s;
             p.txtCampo[2] = u"2400009"_s;
             p.optStatoDispo = 1;
             p.chkZG = true;
         },
         {u"2400001/1"_s, u"2400003/1"_s}},
        {"always the delivered pieces, then the VAT section",
         [](ParametriFattura &p) {
             p.chkIncludeSemprePezzeEVASE = true;
             // The VAT section still narrows the delivered pieces. Section 2 belongs to 2400002,
             // whose note is later than the cut-off, and 2400001 is of section 1, so nothing is
             // left.
             p.txtCampo[12] = u"2"_s;
         },
         {}},
        {"one customer invoiced to another",
         [](ParametriFattura &p) {
             // Equal bounds make it a single customer, the condition for the customer to invoice
             // to count. Work order 2400002 has customer 1006 and 2001 in KQ01_CLI_1, so both
             // tests hold.
             p.txtCampo[0] = p.txtCampo[1] = u"1006"_s;
             p.txtWizard[2] = u"2001"_s;
         },
         {u"2400002/1"_s}},
        {"one customer, another customer to invoice",
         [](ParametriFattura &p) {
             p.txtCampo[0] = p.txtCampo[1] = u"1005"_s;
             // The work orders of 1005 do not name 2001 as the customer to invoice, so the second
             // condition removes them.
             p.txtWizard[2] = u"2001"_s;
         },
         {}},
        {"customer to invoice ignored with a range",
         [](ParametriFattura &p) { p.txtWizard[2] = u"2001"_s; },
         kFfBase},
        {"customer range", [](ParametriFattura &p) { p.txtCampo[0] = u"1006x"_s; }, {u"24'0004/1"_s, u"2400002/1"_s}},
        {"empty customer range",
         [](ParametriFattura &p) {
             // Bounds in the wrong order are not swapped: no customer lies between 2000 and 1000.
             p.txtCampo[0] = u"2000"_s;
             p.txtCampo[1] = u"1000"_s;
         },
         {}},
        {"work dates of March (a missing one is 1 January 2000)",
         [](ParametriFattura &p) {
             // Drops 2400001/2, worked on 10 February, and 24'0004/1, whose missing date counts as
             // far too early.
             p.txtCampo[6] = u"01/03/2024"_s;
             p.txtCampo[7] = u"05/03/2024"_s;
         },
         {u"2400001/1"_s, u"2400001/8500"_s, u"2400002/1"_s}},
        {"work dates not asked for",
         [](ParametriFattura &p) {
             p.chkSeleDataPez = false;
             p.txtCampo[6] = u"01/03/2024"_s;
             // Unreadable on purpose: with chkSeleDataPez cleared the field must not be read, so
             // it causes neither an error nor a restriction.
             p.txtCampo[7] = u"bad"_s;
         },
         kFfBase},
        {"stations above 100", [](ParametriFattura &p) { p.chkZG = true; }, {u"2400001/1"_s}},
        {"delivery note 7 of 2024",
         [](ParametriFattura &p) {
             // 2400003/1 is on the same note but stays out because its work order is of 2023: the
             // note number is added to the ranges and does not replace them.
             p.txtCampo[10] = u"7"_s;
             p.txtCampo[11] = u"2024"_s;
         },
         {u"2400001/1"_s, u"2400001/8500"_s}},
        {"delivery note 7 of 2023",
         [](ParametriFattura &p) {
             // Note numbers restart from year to year, so the year has to match too; note 7 here
             // is of 2024.
             p.txtCampo[10] = u"7"_s;
             p.txtCampo[11] = u"2023"_s;
         },
         {}},
        {"delivery note 0", [](ParametriFattura &p) { p.txtCampo[10] = u"0"_s; }, kFfBase},
        {"delivery note blank", [](ParametriFattura &p) { p.txtCampo[10] = u"  "_s; }, kFfBase},
        {"invoiced pieces too",
         [](ParametriFattura &p) { p.chkNonRifatturare = false; },
         {u"24'0004/1"_s, u"2400001/1"_s, u"2400001/2"_s, u"2400001/3"_s, u"2400001/8500"_s, u"2400002/1"_s}},
        {"grade 2 left out",
         [](ParametriFattura &p) { p.txtCampo[9] = u" 2 "_s; },
         {u"24'0004/1"_s, u"2400001/1"_s, u"2400001/8500"_s, u"2400002/1"_s}},
        {"a grade no piece has", [](ParametriFattura &p) { p.txtCampo[9] = u"A'"_s; }, kFfBase},
        {"VAT section 1",
         [](ParametriFattura &p) { p.txtCampo[12] = u"1"_s; },
         {u"2400001/1"_s, u"2400001/2"_s, u"2400001/8500"_s}},
        {"VAT section 0", [](ParametriFattura &p) { p.txtCampo[12] = u"0"_s; }, kFfBase},
        {"VAT section blank", [](ParametriFattura &p) { p.txtCampo[12] = QString(); }, kFfBase},
        {"an apostrophe in the work-order bounds",
         [](ParametriFattura &p) { p.txtCampo[2] = p.txtCampo[3] = u"24'0004"_s; },
         {u"24'0004/1"_s}},
        {"a missing work-order date is 1 January 2000",
         [](ParametriFattura &p) { p.txtCampo[4] = u"01/01/2000"_s; },
         {u"24'0004/1"_s, u"2400001/1"_s, u"2400001/2"_s, u"2400001/8500"_s, u"2400002/1"_s, u"2400003/1"_s,
          u"2400006/1"_s}},
        {"one work order, stored with a blank after its code",
         [](ParametriFattura &p) {
             // Typed without the blank, the code must still find the one stored with it. An upper
             // bound of exactly 2500007 would sort before the stored code and miss it.
             p.txtCampo[2] = p.txtCampo[3] = u"2500007"_s;
             // The default range ends on 31 December 2024 and would exclude this work order of 15
             // January 2025.
             p.txtCampo[5] = u"31/01/2025"_s;
         },
         {u"2500007/1"_s}},
        {"work-order date range",
         [](ParametriFattura &p) {
             // Moves the range to the one month that holds 2400003 and leaves out the work orders
             // of 2024.
             p.txtCampo[4] = u"01/12/2023"_s;
             p.txtCampo[5] = u"31/12/2023"_s;
         },
         {u"2400003/1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new block for each case, so that no change carries over to the next one.
        ParametriFattura p = fdParametri();
        c.modifica(p);
        EXPECT_EQ(pezze(p), c.attese);
    }
}

// The look-ups' profiles against the selection, row by row where they part:
// the open work orders with pieces (state fixed to open, neither the
// customer to invoice nor the delivered-pieces option) and the customers to
// invoice (no customer range, the grade by its leading number).
TEST_P(FiltroFatturazioneTest, TheLookUpProfilesPartFromTheSelectionWhereTheyShould)
{
    using Modifica = std::function<void(ParametriFattura &)>;
    const auto aperte = ProfiloFiltro::DisposizioniAperte;
    const auto clienti = ProfiloFiltro::ClientiDaFatturare;
    // Work order 24'0004 belongs to 1007 and has no other customer to invoice. The selection
    // therefore finds nothing, and a profile that skips the condition on 2001 is recognised by the
    // piece it gets back.
    const Modifica unCliente = [](ParametriFattura &p) {
        p.txtCampo[0] = p.txtCampo[1] = u"1007"_s;
        p.txtWizard[2] = u"2001"_s;
    };
    const struct {
        const char *nome;
        ProfiloFiltro profilo;
        Modifica modifica;
        // The pieces under the plain selection and under the row's profile, from the same
        // parameters. Checking both shows that the difference comes from the profile.
        QStringList selezione, conProfilo;
    } casi[] = {
        {"open work orders whatever the state option", aperte, [](ParametriFattura &p) { p.optStatoDispo = 2; },
         {u"2400002/1"_s}, {u"24'0004/1"_s}},
        {"open work orders, pieces on a note of any date", aperte,
         [](ParametriFattura &p) { p.chkOpzNonCons = false; }, {u"2400001/1"_s, u"2400001/8500"_s}, {}},
        {"open work orders ignore the delivered-pieces option", aperte,
         [](ParametriFattura &p) { p.chkIncludeSemprePezzeEVASE = true; }, {u"2400001/1"_s, u"2400003/1"_s},
         {u"24'0004/1"_s}},
        {"open work orders ignore the customer to invoice", aperte, unCliente, {}, {u"24'0004/1"_s}},
        {"open work orders, grade by its leading number", aperte,
         [](ParametriFattura &p) {
             p.optStatoDispo = 1;
             // The selection compares the whole text 1x, which is no piece's grade, so the piece
             // stays. The profile reads it as 1 and leaves the piece out.
             p.txtCampo[9] = u"1x"_s;
         },
         {u"24'0004/1"_s}, {}},
        {"customers whatever the customer range", clienti, [](ParametriFattura &p) { p.txtCampo[0] = u"1006x"_s; },
         {u"24'0004/1"_s, u"2400002/1"_s}, kFfBase},
        {"customers whatever the customer to invoice", clienti, unCliente, {}, kFfBase},
        {"customers, grade by its leading number", clienti, [](ParametriFattura &p) { p.txtCampo[9] = u"2a"_s; },
         kFfBase, {u"24'0004/1"_s, u"2400001/1"_s, u"2400001/8500"_s, u"2400002/1"_s}},
        {"customers, the delivered pieces keep the customer range", clienti,
         [](ParametriFattura &p) {
             p.chkIncludeSemprePezzeEVASE = true;
             // The delivered pieces in reach, 2400001/1 and 2400003/1, belong to 1005, so they
             // would show up here if this profile dropped the customer range as it does without
             // the option.
             p.txtCampo[0] = p.txtCampo[1] = u"1006"_s;
         },
         {}, {}},
        {"customers, the delivered pieces keep the customer to invoice", clienti,
         [](ParametriFattura &p) {
             p.chkIncludeSemprePezzeEVASE = true;
             p.txtCampo[0] = p.txtCampo[1] = u"1005"_s;
             // The range now fits the two delivered pieces, so the empty result must come from the
             // customer to invoice.
             p.txtWizard[2] = u"2001"_s;
         },
         {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        c.modifica(p);
        EXPECT_EQ(pezze(p), c.selezione);
        EXPECT_EQ(pezze(p, c.profilo), c.conProfilo);
    }
    // Neither reads the cut-off the open work orders never use.
    ParametriFattura p = fdParametri();
    // Inspected by the cut-off is a state that compares a date, so the selection needs the cut-off
    // to be valid.
    p.optStatoDispo = 3;
    FiltroFatturazione f = leggiFiltroFatturazione(p, 1, false);
    // Blanked in the filter itself, after reading, so that campoDataNonValido is tried on its own.
    // It answers with the caption of the first unusable date the profile needs, or with an empty
    // text when there is none.
    f.dataTaglio = QDate();
    EXPECT_EQ(campoDataNonValido(f, aperte), QString());
    EXPECT_EQ(campoDataNonValido(f, clienti), u"Fattura i lavori fino al"_s);
}

TEST_P(FiltroFatturazioneTest, TheSingleDeliveryNoteRuleUnticksUndeliveredPieces)
{
    ParametriFattura p = fdParametri();
    p.chkUnicoCriterioDDT = true;
    // The option must start ticked, or finding it cleared afterwards would prove nothing.
    ASSERT_TRUE(p.chkOpzNonCons);
    const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
    ASSERT_TRUE(e.filtro);
    // Cleared both in the caller's block and in the filter, so the caller sees the option change.
    EXPECT_FALSE(p.chkOpzNonCons);
    EXPECT_FALSE(e.filtro->nonConsegnate);

    // Reading without the state rule leaves the block as it is.
    ParametriFattura q = fdParametri();
    q.chkUnicoCriterioDDT = true;
    leggiFiltroFatturazione(q, 1, false);
    EXPECT_TRUE(q.chkOpzNonCons);
}

TEST_P(FiltroFatturazioneTest, ADateThatDoesNotReadGivesNoFilterAndNamesTheField)
{
    using Modifica = std::function<void(ParametriFattura &)>;
    // A row breaks one date and names the caption expected in the message. The same broken field
    // is harmless where the other options mean it is not read, which the rows with an empty
    // caption show.
    const struct {
        const char *nome;
        Modifica modifica;
        QString campo; // empty: a filter is built
    } casi[] = {
        {"first work-order date", [](ParametriFattura &p) { p.txtCampo[4] = u"31/02/2024"_s; }, u"Da Data"_s},
        {"last work-order date empty", [](ParametriFattura &p) { p.txtCampo[5].clear(); }, u"A Data"_s},
        {"first work date", [](ParametriFattura &p) { p.txtCampo[6] = u"x"_s; }, u"Dal"_s},
        {"last work date", [](ParametriFattura &p) { p.txtCampo[7] = u"x"_s; }, u"fino al"_s},
        {"work dates not asked for",
         [](ParametriFattura &p) {
             p.chkSeleDataPez = false;
             p.txtCampo[7] = u"x"_s;
         },
         QString()},
        {"cut-off not needed", [](ParametriFattura &p) { p.txtWizard[0] = u"x"_s; }, QString()},
        {"cut-off of the dispatched",
         [](ParametriFattura &p) {
             // State option 2 compares the dispatch date with the cut-off, which makes the field
             // compulsory. Under the default state option the same text goes unnoticed.
             p.optStatoDispo = 2;
             p.txtWizard[0] = u"x"_s;
         },
         u"Fattura i lavori fino al"_s},
        {"cut-off of the delivered pieces",
         [](ParametriFattura &p) {
             // Asking for delivered pieces compares the note's date with the cut-off, so an empty
             // cut-off is refused whatever the state option.
             p.chkOpzNonCons = false;
             p.txtWizard[0].clear();
         },
         u"Fattura i lavori fino al"_s},
        {"ranges unused with the delivered pieces always",
         [](ParametriFattura &p) {
             p.chkIncludeSemprePezzeEVASE = true;
             // With the delivered pieces always included the work-order range takes no part, so
             // its text is not checked.
             p.txtCampo[4] = u"x"_s;
         },
         QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        c.modifica(p);
        const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
        if (c.campo.isEmpty()) {
            EXPECT_TRUE(e.filtro.has_value()) << e.errore.toStdString();
        } else {
            EXPECT_FALSE(e.filtro.has_value());
            EXPECT_EQ(e.errore, u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(c.campo));
        }
    }
}

// The year beside a delivery-note number takes digits only; without a
// number it is not read.
TEST_P(FiltroFatturazioneTest, TheDeliveryNotesYearTakesDigitsOnly)
{
    // Trailing letters, leading letters and decimals are refused instead of being cut down to a
    // number, so 2x does not become year 2. Blanks around the digits are accepted. With number 0
    // or an empty number there is no note to look for, and even xx passes.
    const struct {
        const char *numero, *anno;
        bool accettato;
    } casi[] = {
        {"7", "2x", false}, {"7", "x2024", false}, {"7", "2024,5", false}, {"7", "", false},
        {"7", "2024", true}, {"7", " 2024 ", true}, {"0", "2x", true},   {"", "xx", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.numero) + " / " + c.anno);
        ParametriFattura p = fdParametri();
        p.txtCampo[10] = QString::fromUtf8(c.numero);
        p.txtCampo[11] = QString::fromUtf8(c.anno);
        const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
        EXPECT_EQ(e.filtro.has_value(), c.accettato);
        // The whole message is compared, and an accepted row must leave no error text behind.
        EXPECT_EQ(e.errore, c.accettato ? QString() : u"Il campo \"anno del DDT\" vuole un anno da 1 a 9999, solo cifre"_s);
    }
}

TEST_P(FiltroFatturazioneTest, TheReadableCopyCarriesTheValuesAsLiterals)
{
    ParametriFattura p = fdParametri();
    // The apostrophe must be doubled inside a literal: 24'0004 is written as '24''0004'.
    p.txtCampo[2] = u"24'0004"_s;
    p.txtCampo[3] = u"ZZ'Z"_s;
    // State option 2 brings both the state and the cut-off into the text.
    p.optStatoDispo = 2;
    p.txtCampo[9] = u"2"_s;
    const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
    ASSERT_TRUE(e.filtro);
    // Date ranges are written with an open end on the following day, so a time on the last day
    // still counts: a cut-off of 31/03/2024 becomes < '20240401'. A missing work date is let in
    // because that range starts at 1 January 2000, the date it stands for; the work-order range
    // starts in 2024 and so has no such clause.
    const QString t = testoCondizioneFatturazione(*e.filtro);
    // The upper work-order bound with the one blank an importer leaves.
    EXPECT_EQ(t, u"KQ01_CLIENTE BETWEEN 0 AND 9999999 AND KQ01_COD_NUMERO_KQ02 BETWEEN '24''0004' AND 'ZZ''Z ' "
                 "AND KQ01_DATA >= '20240101' AND KQ01_DATA < '20250101' "
                 "AND KQ01_STATO = 'S' AND KQ01_D_EVASA < '20240401' "
                 "AND ((KQ02_DATA_LAV >= '20000101' AND KQ02_DATA_LAV < '20250101') OR KQ02_DATA_LAV IS NULL) "
                 "AND (KQ02_FATNUM = 0 OR KQ02_FATNUM IS NULL) AND (KQ02_SCELTA <> 2 OR KQ02_SCELTA IS NULL)"_s);
    // The bound form holds no value at all.
    const CondizioneSql c = condizioneFatturazione(*e.filtro, engine());
    // The piece of the quoted number must be absent from the text and present as typed among the
    // parameters, without doubled apostrophes.
    EXPECT_FALSE(c.sql.contains(u"'24"_s));
    EXPECT_TRUE(c.params.contains(DbValue(u"24'0004"_s)));
}

// The work-order query: one row per work order (or per article), or one per
// piece, in the order of customer name, customer to invoice and article.
TEST_P(FiltroFatturazioneTest, TheWorkOrderQueryHasItsThreeShapes)
{
    // Without detail the pieces are summed: 2400001 gives 155 metres and 310, while 2400002 has no
    // price and gives 0. With detail the same work order appears three times, once for each of its
    // pieces, and the metres and amount columns are not there.
    const struct {
        const char *nome;
        bool raggruppa, dettaglio;
        QStringList righe; // customer name | work order | metres to invoice | amount
    } casi[] = {
        {"by work order", false, false,
         {u"|24'0004|10|0"_s, u"ALFA|2400001|155|310"_s, u"BETA|2400002|20|0"_s}},
        {"by article", true, false, {u"||10|0"_s, u"ALFA||155|310"_s, u"BETA||20|0"_s}},
        {"one row per piece", false, true,
         {u"|24'0004||"_s, u"ALFA|2400001||"_s, u"ALFA|2400001||"_s, u"ALFA|2400001||"_s, u"BETA|2400002||"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = fdParametri();
        p.chkRaggArt = c.raggruppa;
        p.chkAntDettaglio = c.dettaglio;
        const EsitoFiltro e = costruisciFiltroFatturazione(p, 1);
        ASSERT_TRUE(e.filtro);
        const QueryComposta qd = queryDisposizioniDaFatturare(*e.filtro, engine());
        Query q(conn());
        ASSERT_TRUE(q.exec(qd.sql, qd.params)) << q.lastError().toStdString();
        QStringList righe;
        // The shapes differ in their columns, so the positions are looked up first; a negative
        // index means that the column is absent.
        const int iDispo = q.indexOf(u"KQ01_COD_NUMERO_KQ02"_s);
        const int iMetri = q.indexOf(u"MtFatturare"_s);
        // Grouping by article merges work orders, so the work-order column must be missing in that
        // shape and present in the others.
        EXPECT_EQ(iDispo < 0, c.raggruppa);
        while (q.next()) {
            QStringList r{NullInTesto(q.value(u"CG16_RAGSOANAG"_s)),
                          iDispo >= 0 ? NullInTesto(q.value(iDispo)) : QString()};
            // Absent sums become two empty cells, which keeps four cells in a row and lets the
            // three shapes share one format.
            if (iMetri >= 0)
                r << NullInValuta(q.value(iMetri)).toDecimalString()
                  << NullInValuta(q.value(u"Importo"_s)).toDecimalString();
            else
                r << QString() << QString();
            righe << r.join(u'|');
        }
        // The rows are compared as they arrive, without sorting, so the query's own order is
        // tested too.
        EXPECT_EQ(righe, c.righe);
    }
}

// Parameterised tests need an instantiation before they run on an engine.
TZ_INSTANTIATE_DB_TEST(FiltroFatturazioneTest);

} // namespace
} // namespace tz::test
