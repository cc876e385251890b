#include "actpldorvacomm.h"

#include "platform/report/format.h"

#include <algorithm>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

void sostituisci(std::vector<CellaPL> &celle, const CellaPL &nuova)
{
    auto it = std::find_if(celle.begin(), celle.end(),
                           [&](const CellaPL &c) { return qstrcmp(c.nome, nuova.nome) == 0; });
    if (it != celle.end())
        *it = nuova;
    else
        celle.push_back(nuova);
}

// A cell this list does not print stays laid out, hidden: the shared
// handlers still reach it by name.
void nascondi(std::vector<CellaPL> &celle, const char *nome)
{
    for (CellaPL &c : celle)
        if (qstrcmp(c.nome, nome) == 0)
            c.visibile = false;
}

} // namespace

const TabellaColonnePL &tabellaColonneCommPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // One full-height allowance heading, then the commercial metres.
        for (const char *n : {"lblINT9b", "lblINT9c", "lblINT9d", "Field325"})
            nascondi(t.intestazioni, n);
        sostituisci(t.intestazioni, {"lblINT9", 8787, 3402, 567, 992, nullptr, "BONIFICI  (ALLOWANCES)", nullptr,
                                     Align::Center, true});
        sostituisci(t.intestazioni, {"Field322", 9496, 3402, 567, 992, nullptr, "Metri commerciali", nullptr,
                                     Align::Center, true});
        sostituisci(t.intestazioni, {"lblINT10", 10205, 3260, 567, 1134, nullptr, "Metri Utili (Net Lenght mt)",
                                     nullptr, Align::Center, true});

        for (const char *n : {"lbldato16", "Field324"})
            nascondi(t.riga, n);
        sostituisci(t.riga, {"lbldato7", 4677, 0, 567, 150, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true});
        sostituisci(t.riga, {"lbldato15", 8787, 0, 567, 150, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true});
        sostituisci(t.riga, {"lbldato17", 9496, 0, 567, 150, "KQ02_MTCOMME", nullptr, nullptr, Align::Right, true});
        sostituisci(t.riga, {"lbldato18", 10205, 0, 567, 150, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true});
        sostituisci(t.riga, {"lbldato19", 10913, 0, 567, 150, "KQ02_alttotdic", nullptr, nullptr, Align::Right, true});
        sostituisci(t.riga, {"lbldato20", 11480, 0, 567, 150, "KQ02_alttotril", nullptr, nullptr, Align::Right, true});
        sostituisci(t.riga, {"lbldato21", 12189, 0, 567, 150, "KQ02_ALTEZZADIC", nullptr, nullptr, Align::Right, true});
        sostituisci(t.riga, {"lbldato22", 12756, 0, 567, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, true});
        // The comment line under the row, hidden until the runner shows it.
        sostituisci(t.riga, {"fldNote", 1559, 425, 12614, 150, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, false,
                             Summary::None, 7});
        return t;
    }();
    return tabella;
}

ActPLDorvaComm::ActPLDorvaComm() : ActPLDorvaDorva(tabellaColonneCommPL())
{
    caption = QStringLiteral("Packing-List Commerciale");
}

void ActPLDorvaComm::dettaglioBeforePrint()
{
    // The recorded allowance went into the dye lot's running total when the
    // row was laid out; what prints is what the customer is not billed:
    // gross less commercial metres (both already in yards in yard mode).
    const Amount lordi = valorePL(text(QStringLiteral("lbldato7")));
    const Amount commerciali = valorePL(text(QStringLiteral("lbldato17")));
    setText(QStringLiteral("lbldato15"), formatValue(DbValue(lordi - commerciali), QStringLiteral("###,##0.00")));
    if (parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1"))
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
    ActPLDorvaDorva::dettaglioBeforePrint();
}

} // namespace tz::reports::packinglist
