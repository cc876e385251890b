/*
 * Checks which fields are locked, which one takes the focus and what label 40 reads after a save,
 * for given settings and profiles. Each case runs campiDopoSalvataggio on its own input, and the
 * ordered list of field states it returns is folded into one final lock per field. Field 58 is
 * then followed through that list by itself, because its background and tab stop matter as well as
 * its lock.
 */
#include "station/finepezza/campidopo.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The lock each field ends with once the rules are applied in order; -1 untouched.
QHash<int, int> bloccatiCampiDopo(const CampiDopoSalvataggio &c)
{
    // insert replaces an earlier value, so a field listed twice keeps its last state.
    QHash<int, int> out;
    for (const StatoCampo &s : c.campi)
        out.insert(s.indice, s.bloccato ? 1 : 0);
    return out;
}

TEST(CampiDopoSalvataggio, LocksAndFocusBySettingsAndProfiles)
{
    // A case names only the fields it is about; others may change without failing it.
    struct Caso {
        const char *nome;
        InputCampiDopo in;
        QList<std::pair<int, int>> attesi; // field, 1 locked / 0 open / -1 untouched
        int fuoco;
    };
    InputCampiDopo base;
    auto con = [&](auto f) {
        InputCampiDopo i = base;
        f(i);
        return i;
    };
    // Focus and lock are separate: with counter A the focus goes to 11 whether 24 ends locked
    // (K&V) or open (XX). "Wyk" sets txt1 too, yet 94 ends locked, so the profile outweighs the
    // setting.
    const QList<Caso> casi = {
        {"plain", base, {{24, 0}, {11, 0}, {22, 1}, {164, 1}, {34, 1}, {27, 1}, {13, 0}, {19, 1}, {58, 1}, {57, 1}, {94, -1}}, 24},
        {"txt1", con([](auto &i) { i.txt1 = u"s"_s; }), {{94, 0}, {95, -1}}, 24},
        {"counter A, K&V", con([](auto &i) { i.attCont = u"A"_s; i.profiloNorma = u"K&V"_s; }), {{24, 1}}, 11},
        {"counter A, other norm", con([](auto &i) { i.attCont = u"A"_s; i.profiloNorma = u"XX"_s; }), {{24, 0}}, 11},
        {"TZW", con([](auto &i) { i.profiloNorma = u"TZW"_s; }), {{24, 1}}, 24},
        {"Matricola", con([](auto &i) { i.matricola = true; }), {{24, 1}}, 11},
        {"Wyk", con([](auto &i) { i.profiloCliente = u"Wyk"_s; i.txt1 = u"s"_s; }), {{24, 1}, {94, 1}}, 24},
        {"Remaldi", con([](auto &i) { i.remaldi = true; }), {{24, 1}}, 24},
        {"agreed allowance", con([](auto &i) { i.bonificoConcordato = true; }), {{27, 0}}, 24},
        {"settings", con([](auto &i) { i.bon = u"b"_s; i.pan = u"s"_s; i.rap = u"s"_s; i.lot = u"n"_s; i.pad = u"s"_s; }),
         {{13, 1}, {19, 0}, {57, 0}, {58, 0}}, 24},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const CampiDopoSalvataggio r = campiDopoSalvataggio(c.in);
        const QHash<int, int> b = bloccatiCampiDopo(r);
        for (const auto &[campo, atteso] : c.attesi)
            EXPECT_EQ(b.value(campo, -1), atteso) << campo;
        EXPECT_EQ(r.fuoco, c.fuoco);
    }
    EXPECT_EQ(campiDopoSalvataggio(con([](auto &i) { i.pad = u"s"_s; })).etichetta40, u"Pan.Dif."_s);
    EXPECT_TRUE(campiDopoSalvataggio(base).etichetta40.isEmpty());
    // "PaD" opens field 58 again on the background "Lot" left it: normal when
    // the batch is kept open, grey when it was closed.
    for (const char *lot : {"s", "n"}) {
        SCOPED_TRACE(lot);
        const CampiDopoSalvataggio r =
            campiDopoSalvataggio(con([lot](auto &i) { i.lot = QString::fromLatin1(lot); i.pad = u"s"_s; }));
        // No break in the search below: the last entry for 58 is the one that counts.
        std::optional<StatoCampo> ultimo;
        for (const StatoCampo &c : r.campi)
            if (c.indice == 58)
                ultimo = c;
        ASSERT_TRUE(ultimo);
        EXPECT_FALSE(ultimo->bloccato);
        // An unset background counts as not grey: "s" expects false, "n" true.
        EXPECT_EQ(ultimo->grigio.value_or(false), QByteArray(lot) != "s");
        // Here unset does fail: the tab stop must be given explicitly.
        EXPECT_EQ(ultimo->tabulazione, std::optional<bool>(true));
    }
}

} // namespace
} // namespace tz
