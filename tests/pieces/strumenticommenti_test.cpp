#include "pieces/strumenticommenti.h"
#include "strumenti_fixture.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(StrumentiCommenti, DialogAnswerAndTheAppendedComment)
{
    CommentiAutomatici d({u"Ottima"_s, u" Difetti lievi "_s, u""_s});
    EXPECT_EQ(CommentiAutomatici::etichetta(0), u"Prima scelta"_s);
    d.setCampo(2, u"  Scarto  "_s);
    CommentiScelta risposta{u"x"_s, u"y"_s, u"z"_s};
    d.conferma(risposta);
    // As typed, blanks included.
    EXPECT_EQ(risposta, (CommentiScelta{u"Ottima"_s, u" Difetti lievi "_s, u"  Scarto  "_s}));
    CommentiAutomatici::annulla(risposta);
    EXPECT_EQ(risposta, CommentiScelta{});

    const CommentiScelta c{u"Ottima"_s, u""_s, u" Scarto "_s};
    const struct {
        QString commento, scelta, atteso;
    } casi[] = {
        {u"Nota"_s, u"1"_s, u"Nota Ottima"_s},
        {u""_s, u"1"_s, u"Ottima"_s},
        {u"Nota "_s, u"2"_s, u"Nota"_s},
        {u"Nota"_s, u"3"_s, u"Nota  Scarto"_s},
        {u" Nota "_s, u"5"_s, u" Nota "_s},
        {u"Nota"_s, u""_s, u"Nota"_s},
    };
    for (const auto &k : casi)
        EXPECT_EQ(commentoConAutomatico(k.commento, k.scelta, c), k.atteso) << k.scelta.toStdString();
}

class StrumentiCommentiTest : public test::StrumentiDbTest {};

TEST_P(StrumentiCommentiTest, TheNormOfTheWorkOrderGivesTheComments)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_COMMSC1"_s, u"Ottima"_s},
                             {u"KQ11_COMMSC3"_s, u"Scarto"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2"_s}, {u"KQ11_COMMSC2"_s, u" Lievi "_s}});
    scheda(u"24000001"_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"24000002"_s);
    scheda(u"24000003"_s, {{u"KQ01_NORMA"_s, u"N2 "_s}});
    scheda(u"24000004"_s, {{u"KQ01_NORMA"_s, u"n1 "_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N3 "_s}, {u"KQ11_COMMSC1"_s, u"Buona"_s}});
    scheda(u"24000005"_s, {{u"KQ01_NORMA"_s, u"N3"_s}});
    // A code kept under both spellings: two work orders, each with its norm.
    scheda(u"2400006"_s, {{u"KQ01_NORMA"_s, u"N1"_s}});
    scheda(u"2400006 "_s, {{u"KQ01_NORMA"_s, u"N2"_s}});
    // A work order stored with the blank, named without it.
    scheda(u"2400007 "_s, {{u"KQ01_NORMA"_s, u"N2"_s}});
    const struct {
        QString dispo;
        CommentiScelta attesi;
    } casi[] = {
        {u"24000001"_s, {u"Ottima"_s, u""_s, u"Scarto"_s}},
        {u"24000002"_s, {}},
        // The work order's norm read trimmed; the comments as the norm holds them.
        {u"24000003"_s, {u""_s, u" Lievi "_s, u""_s}},
        // And in any letter case, as the norm's code is.
        {u"24000004"_s, {u"Ottima"_s, u""_s, u"Scarto"_s}},
        // A norm stored with the blank an importer leaves after its code.
        {u"24000005"_s, {u"Buona"_s, u""_s, u""_s}},
        {u"2400006"_s, {u"Ottima"_s, u""_s, u"Scarto"_s}},
        {u"2400006 "_s, {u""_s, u" Lievi "_s, u""_s}},
        {u"2400007"_s, {u""_s, u" Lievi "_s, u""_s}},
        {u"2400007 "_s, {u""_s, u" Lievi "_s, u""_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(commentiNormaDispo(conn(), c.dispo, nullptr), c.attesi) << '"' << c.dispo.toStdString() << '"';
}

TZ_INSTANTIATE_DB_TEST(StrumentiCommentiTest);

} // namespace
} // namespace tz
