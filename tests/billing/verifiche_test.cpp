// Cross-checks on work orders before invoicing, on both engines: which work
// orders each list shows, the open ones with pieces grouped with their
// metres, the work-order search filling the range, and dates that do not
// read as dates.
#include "billing/billingarea.h"
#include "billing/verifiche.h"

#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "datifatturazione.h"

#include <gtest/gtest.h>

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Every test starts from the same four work orders and three pieces, and the expected lists below
// are worked out from them, so changing one seeded value can shift the result of several tests.
// Tests that need other rows add them on top under codes starting 2400005, which the seeded codes
// don't share.
class VerificheTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        // The button functions are called without a company, so the global one is set to the same
        // 1 that filtro() carries.
        globals().CodiceDitta = 1;
        DatiFatturazione d(conn());
        d.cliente(1005, u"Rossi Tessuti"_s);
        // 1: open, priced, section 1; 2: inspected, no price, no section;
        // 3: no state, no date, price 0, section 2; 4: open, another customer, no pieces.
        d.dispo(u"24000001"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 1)},
                                          {u"KQ01_PREZZO"_s, 2.5}, {u"KQ01_SezioneIva"_s, 1},
                                          {u"KQ01_MT_CARICO"_s, 100}, {u"KQ01_ARTICOLO"_s, u"ART1"_s}});
        // The price is left out here and written as 0 on 24000003, so the list without price has
        // to catch both forms. Its state keeps it out of the open lists.
        d.dispo(u"24000002"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 5)}});
        d.dispo(u"24000003"_s, u"1006"_s, {{u"KQ01_PREZZO"_s, 0}, {u"KQ01_SezioneIva"_s, 2}});
        // Section 0 here and no section at all on 24000002 are the two forms that the list without
        // section must treat alike.
        d.dispo(u"24000004"_s, u"1006"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 4, 1)},
                                          {u"KQ01_PREZZO"_s, 1}, {u"KQ01_SezioneIva"_s, 0}});
        // The key of this delivery note is what makes a piece count as delivered: piece 1 of
        // 24000001 and the piece of 24000002 carry it, piece 2 of 24000001 does not.
        const long long ddt = d.packing(u"10"_s, u"2024"_s, QDate(2024, 3, 20));
        d.pezza(u"24000001"_s, 1, {{u"KQ02_MT_LORDI"_s, 70}, {u"KQ02_NUM_PACKL_KQ04"_s, ddt},
                                   {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 2)}, {u"KQ02_SCELTA"_s, 1}});
        // Together with the 70 metres of piece 1 this gives 115 inspected against 100 loaded, so
        // the metres still to inspect go below zero.
        d.pezza(u"24000001"_s, 2, {{u"KQ02_MT_LORDI"_s, 45}, {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 3)},
                                   {u"KQ02_SCELTA"_s, 2}});
        // A delivered piece on a work order that is not open: it must not bring 24000002 into the
        // list of open ones with pieces.
        d.pezza(u"24000002"_s, 1, {{u"KQ02_MT_LORDI"_s, 10}, {u"KQ02_NUM_PACKL_KQ04"_s, ddt}});
    }

    // Bounds wide enough to let every seeded row through, so that each test narrows just the field
    // it is about. With dataPezze false the piece dates are left unset; a test that turns it on
    // has to fill both ends itself.
    FiltroFatturazione filtro() const
    {
        FiltroFatturazione f;
        f.daCliente = 0;
        f.aCliente = 9999999;
        f.daDispo = u"00000000"_s;
        f.aDispo = u"ZZZZZZZZ"_s;
        f.daData = QDate(2000, 1, 1);
        f.aData = QDate(2024, 12, 31);
        f.dataPezze = false;
        f.ditta = 1;
        return f;
    }
};

TEST_P(VerificheTest, WorkOrderListsOfTheFrame)
{
    DatiFatturazione d(conn());
    // The rows are compared in order, so the descending sequence of codes is part of what is
    // expected, not just which codes appear.
    const struct {
        const char *nome;
        int indice; // 0 without price, 1 open, 2 without section
        QString da, a, sezione;
        QStringList righe;
    } casi[] = {
        // Without a date a work order counts as dated 1 January 2000.
        {"without price", 0, u"01/01/2000"_s, u"31/12/2024"_s, u""_s, {u"24000003"_s, u"24000002"_s}},
        {"without price, from 2001", 0, u"01/01/2001"_s, u"31/12/2024"_s, u""_s, {u"24000002"_s}},
        {"without price, section 2", 0, u"01/01/2000"_s, u"31/12/2024"_s, u"2"_s, {u"24000003"_s}},
        // Without a state a work order counts as open.
        {"open", 1, u"01/01/2000"_s, u"31/12/2024"_s, u"0"_s, {u"24000004"_s, u"24000003"_s, u"24000001"_s}},
        {"open in March", 1, u"01/03/2024"_s, u"31/03/2024"_s, u""_s, {u"24000001"_s}},
        // No date range, no section of the form: Null and 0 alike.
        {"without section", 2, u"01/03/2024"_s, u"31/03/2024"_s, u"1"_s, {u"24000004"_s, u"24000002"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p;
        p.txtCampo[4] = c.da;
        p.txtCampo[5] = c.a;
        p.txtCampo[12] = c.sezione;
        // The list without section takes no parameters, so the boxes filled above cannot narrow
        // it: its case asks for March and section 1, yet expects 24000004, dated 1 April. The
        // other condition is dereferenced unchecked because every date in the table is a valid
        // one.
        const CondizioneSql filtro = c.indice == 2 ? condizioneDispoSenzaSezIva()
                                                   : *condizioneDispoSenzaPrezzi(p, c.indice, engine()).condizione;
        const RichiestaRicerca r = richiestaElencoDispo(u"x"_s, filtro, 1);
        EXPECT_EQ(d.righe(r, u"Codice"_s), c.righe);
    }
}

TEST_P(VerificheTest, ButtonsOpenTheChosenWorkOrder)
{
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    // One answer is queued for three searches, so the second and third behave as cancelled. The
    // blanks around the code must be gone both from the returned value and from what the callback
    // receives.
    dialoghi.scegli(u" 24000003 "_s);
    QStringList aperte;
    const auto apri = [&](const QString &c) { aperte << c; };
    ParametriFattura p;
    p.txtCampo[5] = u"31/12/2024"_s;
    EXPECT_EQ(dispoSenzaPrezzi(p, 0, apri), u"24000003"_s);
    EXPECT_EQ(dispoSenzaPrezzi(p, 1, apri), QString()); // cancelled: nothing opens
    EXPECT_EQ(dispoSenzaSezIva(apri), QString());
    EXPECT_EQ(aperte, QStringList{u"24000003"_s});
    // An assertion rather than an expectation, because the lines below index into the list.
    // Cancelled searches are recorded too, which is why their captions can be checked.
    ASSERT_EQ(dialoghi.ricerche.size(), 3);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Disposizioni senza indicazione del prezzo"_s);
    EXPECT_EQ(dialoghi.ricerche[1].second.pCaption, u"Disposizioni aperte"_s);
    EXPECT_EQ(dialoghi.ricerche[2].second.pCaption, u"Disposizioni senza indicazione della sezione iva"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCampoRitorno, u"Codice"_s);

    // A date box without a date: told, nothing opens.
    p.txtCampo[5] = u""_s;
    EXPECT_EQ(dispoSenzaPrezzi(p, 0, apri), QString());
    // Still three: the bad date is refused before a search window opens. The single message
    // checked next also shows that the cancelled searches above raised none.
    EXPECT_EQ(dialoghi.ricerche.size(), 3);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"La data del campo \"A Data\" non è valida."_s);
}

// The row chosen opens as the list stores its number: of a work order kept
// under both spellings ("24000005" and "24000005 "), the one chosen and not
// its twin, which a correction would then be typed into.
TEST_P(VerificheTest, TheChosenRowOpensAsStored)
{
    // Exactly one trailing blank is a spelling of its own and is kept; any other padding is
    // trimmed away. No such work order is seeded, since the scripted dialog returns the cell
    // whatever the tables hold.
    const struct {
        const char *nome;
        QString scelto; // the list's cell
        QString aperta; // the key the work-order form is handed
    } casi[] = {
        {"bare spelling", u"24000005"_s, u"24000005"_s},
        {"with the importer's blank", u"24000005 "_s, u"24000005 "_s},
        {"padded otherwise: the number itself", u" 24000005  "_s, u"24000005"_s},
    };
    // All four ways of opening a work order from a list are held to the same rule, giving twelve
    // runs with the three spellings.
    const struct {
        const char *nome;
        std::function<QString(const ApriSchedaFn &)> premi;
    } bottoni[] = {
        {"senza prezzi",
         [](const ApriSchedaFn &a) {
             ParametriFattura p;
             p.txtCampo[5] = u"31/12/2024"_s;
             return dispoSenzaPrezzi(p, 0, a);
         }},
        {"aperte",
         [](const ApriSchedaFn &a) {
             ParametriFattura p;
             p.txtCampo[5] = u"31/12/2024"_s;
             return dispoSenzaPrezzi(p, 1, a);
         }},
        {"senza SezIva", [](const ApriSchedaFn &a) { return dispoSenzaSezIva(a); }},
        {"Dispo.Ap. c/pz visit.",
         [this](const ApriSchedaFn &a) {
             ParametriFattura p;
             return dispoAperteConPezze(p, filtro(), a);
         }},
    };
    for (const auto &b : bottoni)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(b.nome) + ": " + c.nome);
            // Prompt and dialogs are built anew for each run, so an unused answer cannot leak into
            // the next one.
            ScriptedPromptService prompt;
            ScriptedDialogs dialoghi;
            dialoghi.scegli(c.scelto);
            QStringList aperte;
            b.premi([&](const QString &k) { aperte << k; });
            EXPECT_EQ(aperte, QStringList{c.aperta});
        }
}

TEST_P(VerificheTest, WorkOrderSearchFillsTheRange)
{
    DatiFatturazione d(conn());
    // An empty customer and "0" both mean no restriction; 1006 leaves only its own two work
    // orders.
    const struct {
        QString cliente;
        QStringList righe;
    } casi[] = {
        {u""_s, {u"24000004"_s, u"24000003"_s, u"24000002"_s, u"24000001"_s}},
        {u"0"_s, {u"24000004"_s, u"24000003"_s, u"24000002"_s, u"24000001"_s}},
        {u"1006"_s, {u"24000004"_s, u"24000003"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        ParametriFattura p;
        p.txtWizard[1] = c.cliente;
        EXPECT_EQ(d.righe(richiestaElencoDispo(u"Trova Disposizione"_s, condizioneRicercaDispo(p, engine()), 1),
                          u"Codice"_s),
                  c.righe);
    }
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"24000002"_s);
    dialoghi.scegli(u"24000004"_s);
    ParametriFattura p;
    // The index picks the bound: 0 fills txtCampo[2], 1 fills txtCampo[3]. The two queued answers
    // are used in that order, so the third call finds none.
    ricercaDispo(p, 0);
    ricercaDispo(p, 1);
    ricercaDispo(p, 1); // cancelled: the bound stays
    EXPECT_EQ(p.txtCampo[2], u"24000002"_s);
    EXPECT_EQ(p.txtCampo[3], u"24000004"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Disposizione"_s);
}

TEST_P(VerificheTest, OpenWorkOrdersWithPieces)
{
    DatiFatturazione d(conn());
    // Undelivered pieces add 45 metres to the 70 delivered: 115, and 100 - 115 = -15. Leaving out
    // grade 2, written " 2a", drops those 45 and gives 70 and 30. In the last case grade 1 removes
    // the first piece and the delivery rule the second, so the work order disappears instead of
    // showing zero metres.
    const struct {
        const char *nome;
        bool nonConsegnate;
        QString scelta;
        QStringList righe; // work order: loaded / inspected / to inspect
    } casi[] = {
        // Only open work orders with a piece that passes; the inspected metres
        // of the passing pieces only.
        {"undelivered pieces too", true, u""_s, {u"24000001:100/115/-15"_s}},
        {"only pieces on a delivery note", false, u""_s, {u"24000001:100/70/30"_s}},
        {"grade 2 left out, read as a number", true, u" 2a"_s, {u"24000001:100/70/30"_s}},
        {"grade 1 and undelivered left out", false, u"1"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p;
        p.chkOpzNonCons = c.nonConsegnate;
        FiltroFatturazione f = filtro();
        f.sceltaEsclusa = c.scelta;
        const EsitoCondizione cond = condizioneDispoAperteConPezze(p, f, engine());
        ASSERT_TRUE(cond.condizione.has_value());
        const RichiestaRicerca r = richiestaDispoAperteConPezze(*cond.condizione, 1, engine());
        // Each column is read by its own call and the values are paired by position below, which
        // relies on the request returning its rows in the same order each time.
        const QStringList codici = d.righe(r, u"CodiceDisposizione"_s);
        const QStringList caricati = d.righe(r, u"_MtCaricati"_s);
        const QStringList visitati = d.righe(r, u"_TotMtVisitati"_s);
        const QStringList daVisitare = d.righe(r, u"_MtDaVisitare"_s);
        QStringList righe;
        for (qsizetype i = 0; i < codici.size(); ++i)
            righe << codici[i] + u':' + caricati[i] + u'/' + visitati[i] + u'/' + daVisitare[i];
        EXPECT_EQ(righe, c.righe);
        if (!codici.isEmpty()) {
            EXPECT_EQ(d.righe(r, u"_ClienteCommittente"_s), QStringList{u"Rossi Tessuti"_s});
            // A typed search goes ahead of the grouping.
            const auto digitata = condizioneRicerca(u"KQ01_COD_NUMERO_KQ02"_s, u"String"_s, u"Inizia con"_s,
                                                    u"2400000"_s, engine());
            // The typed prefix matches 24000001, so adding it must leave the result as it was.
            ASSERT_TRUE(digitata.has_value());
            EXPECT_EQ(d.righe(r, u"CodiceDisposizione"_s, *digitata), codici);
        }
    }
}

// An open work order an importer stored with the blank after its code and
// its pieces inspected under the code itself, or the other way round: the
// pieces are its own, and it is listed with their metres.
TEST_P(VerificheTest, OpenWorkOrdersWithPiecesUnderTheImportersBlank)
{
    const struct {
        const char *dispo, *pezza;
    } casi[] = {{"2400005 ", "2400005"}, {"2400005", "2400005 "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("dispo '") + c.dispo + "' pezza '" + c.pezza + "'");
        {
            // Clears the previous case in both spellings, as the pattern also matches the code
            // with its blank. The seeded codes start with 2400000 and stay.
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2400005%'"_s));
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2400005%'"_s));
        }
        DatiFatturazione d(conn());
        d.dispo(QString::fromLatin1(c.dispo), u"1005"_s,
                {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 1)}, {u"KQ01_MT_CARICO"_s, 50}});
        d.pezza(QString::fromLatin1(c.pezza), 1, {{u"KQ02_MT_LORDI"_s, 20}, {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 2)}});
        ParametriFattura p;
        p.chkOpzNonCons = true;
        FiltroFatturazione f = filtro();
        // The range is given in the bare spelling, and must still take in the work order stored
        // with the blank.
        f.daDispo = f.aDispo = u"2400005"_s;
        const EsitoCondizione cond = condizioneDispoAperteConPezze(p, f, engine());
        ASSERT_TRUE(cond.condizione.has_value());
        const RichiestaRicerca r = richiestaDispoAperteConPezze(*cond.condizione, 1, engine());
        // One row only: the differing spellings must neither lose the work order nor split it. Its
        // 50 loaded metres less the 20 inspected leave the 30 checked next.
        EXPECT_EQ(d.righe(r, u"_TotMtVisitati"_s).size(), 1);
        EXPECT_EQ(d.righe(r, u"_MtDaVisitare"_s), QStringList{u"30"_s});
        EXPECT_EQ(d.righe(r, u"_ClienteCommittente"_s), QStringList{u"Rossi Tessuti"_s});
    }
}

// Kept under both spellings of its number, a work order is two work
// orders: each is listed with its own pieces' metres, not both's.
TEST_P(VerificheTest, OpenWorkOrdersOfBothSpellingsEachWithItsOwnPieces)
{
    DatiFatturazione d(conn());
    // Matching pieces on the trimmed code would credit both work orders with 25 metres; the
    // expected 20 and 5 tell that apart.
    for (const auto &[dispo, metri] : {std::pair{u"2400005"_s, 20}, std::pair{u"2400005 "_s, 5}}) {
        d.dispo(dispo, u"1005"_s,
                {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, QDate(2024, 3, 1)}, {u"KQ01_MT_CARICO"_s, 50}});
        d.pezza(dispo, 1, {{u"KQ02_MT_LORDI"_s, metri}, {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 2)}});
    }
    ParametriFattura p;
    p.chkOpzNonCons = true;
    FiltroFatturazione f = filtro();
    f.daDispo = f.aDispo = u"2400005"_s;
    const EsitoCondizione cond = condizioneDispoAperteConPezze(p, f, engine());
    ASSERT_TRUE(cond.condizione.has_value());
    const RichiestaRicerca r = richiestaDispoAperteConPezze(*cond.condizione, 1, engine());
    QStringList visitati = d.righe(r, u"_TotMtVisitati"_s);
    // The order between the two spellings is left open, so the values are sorted first. They are
    // strings, hence "20" before "5".
    visitati.sort();
    EXPECT_EQ(visitati, (QStringList{u"20"_s, u"5"_s}));
}

TEST_P(VerificheTest, OpenWorkOrdersWithPiecesTellABadDate)
{
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    ParametriFattura p;
    FiltroFatturazione f = filtro();
    f.dataPezze = true;
    // Only the start of the piece range is set. The end stays a null date, which must be reported
    // under its box's name before any search opens; the callback fails the test if it is reached.
    f.daDataPezze = QDate(2024, 1, 1);
    EXPECT_EQ(dispoAperteConPezze(p, f, [](const QString &) { FAIL(); }), QString());
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"La data del campo \"fino al\" non è valida."_s);

    // With both ends set the same filter goes through, so the missing end date alone caused the
    // refusal.
    f.aDataPezze = QDate(2024, 12, 31);
    dialoghi.scegli(u"24000001"_s);
    QStringList aperte;
    EXPECT_EQ(dispoAperteConPezze(p, f, [&](const QString &c) { aperte << c; }), u"24000001"_s);
    EXPECT_EQ(aperte, QStringList{u"24000001"_s});
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Disposizioni ancora aperte ma con già delle pezze visitate"_s);
}

// The TEST_P bodies above are only patterns until the suite is instantiated; this line is what
// makes them run.
TZ_INSTANTIATE_DB_TEST(VerificheTest);

} // namespace
} // namespace tz::test
