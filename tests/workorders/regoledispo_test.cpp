#include "workorders/regoledispo.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The save's merge over a row another writer changed since the load: the
// article (field 5) and the "Tubo Grosso" box, each as loaded, as the user
// left it and as stored now.
TEST(RegoleDispo, TheMergeKeepsWhatEachChangedAndRefusesTheSameColumnChangedTwice)
{
    const struct {
        const char16_t *caricato, *utente, *registrato;
        bool tgCaricato, tgUtente, tgRegistrato;
        bool toccato, conflitto, tgSalvato;
    } casi[] = {
        {u"RASO", u"RASO", u"TELA", false, false, true, false, false, true},   // only the other writer: his values
        {u"RASO", u"SETA", u"RASO", false, true, false, true, false, true},    // only the user: his values
        {u"RASO", u"TELA", u"TELA", false, true, true, true, false, true},     // both, to the same: no conflict
        {u"RASO", u"SETA", u"TELA", false, false, false, true, true, false},   // the article twice: refused
        {u"RASO", u"RASO", u"RASO", false, true, false, false, false, true},   // the box by the user alone
        {u"RASO", u"RASO", u"RASO", true, false, false, false, false, false},  // ... and untick by both
    };
    for (const auto &c : casi) {
        std::array<QString, NumeroCampiDispo> caricati{}, campi{};
        std::array<DbValue, NumeroCampiDispo> valori{};
        caricati[5] = QString::fromUtf16(c.caricato);
        campi[5] = QString::fromUtf16(c.utente);
        valori[5] = campi[5];
        CaselleDispo prima, utente;
        prima.tgrosso = c.tgCaricato;
        utente.tgrosso = c.tgUtente;
        QHash<QString, DbValue> riga{{u"KQ01_ARTICOLO"_s, QString::fromUtf16(c.registrato)},
                                     {u"KQ01_TGROSSO"_s, c.tgRegistrato ? u"G"_s : QString()}};
        const UnioneDispo u = unisciModifiche(campi, caricati, valori, utente, prima,
                                              [&](const QString &colonna) { return riga.value(colonna); });
        const std::string caso = QString::fromUtf16(c.utente).toStdString() + "/" + std::to_string(c.tgUtente);
        EXPECT_EQ(u.toccato[5], c.toccato) << caso;
        EXPECT_EQ(u.conflitto, c.conflitto) << caso;
        EXPECT_EQ(u.caselle.tgrosso, c.tgSalvato) << caso;
    }
}

TEST(RegoleDispo, TheDoubleInspectionPriceAndTheNextDyeBath)
{
    EXPECT_EQ(prezzoDoppiaVisita(u" 3,5 "_s, true), Amount::fromDecimalString(u"7").value());
    EXPECT_EQ(prezzoDoppiaVisita(u"3,5"_s, false), Amount::fromDecimalString(u"1.75").value());
    EXPECT_EQ(prezzoDoppiaVisita(u"tre"_s, true), Amount());
    EXPECT_EQ(prossimoBagno({}), u"1"_s);
    EXPECT_EQ(prossimoBagno({u"9"_s, u" 12"_s, u"3"_s}), u"13"_s);
    EXPECT_EQ(prossimoBagno({u"9"_s, u"A1"_s}), std::nullopt);
}

} // namespace
} // namespace tz
