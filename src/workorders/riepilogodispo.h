#pragma once
// The balance of a work order's fabric shown beside its columns: inspected,
// graded, returned unworked, scrapped and delivered metres, stock and
// delivered pieces. Each figure is one aggregate query over the pieces,
// defects or packing lists of the order, so the time grows with the rows
// the database reads and nothing is summed row by row here.
#include "platform/amount.h"

#include <QString>
#include <array>
#include <optional>

namespace tz {

struct RiepilogoDispo {
    Amount visitati;    // "Mt.Visitati": pieces but the unworked returns (8000 to 8999)
    Amount resi;        // "resi non lav.": the returns
    Amount prima, seconda, terza; // grades 1, 2, 3 or 5
    Amount bonifico;    // "di cui bonif.": allowance of the active defects
    Amount scartati;    // "Mt.Scartati": progressives from 9000
    Amount consegnati;  // "Mt. Cons.": on a packing list with a delivery note
    int64_t pezzeConsegnate = 0; // "Pezze cons."
    // "Mt.Giacenza"; none when it rests on received metres the order does
    // not hold (its box stays empty).
    std::optional<Amount> giacenza;

    // The texts of the summary boxes txtCampoNUOVO(0) to (13); 4, 11, 12
    // and 13 stay empty.
    std::array<QString, 14> testi() const;
};

// The balance of `numero`, the work order as its row stores it (a number
// typed, trimmed, names the one without the blank an importer leaves; of a
// number kept under both spellings each order has its own figures);
// `caricati` is field 32 ("Mt.Caricati"), none
// when it holds no number, `visitata` the box "Visitata" (the stock is then
// inspected + returned - delivered, else received - delivered, and not
// known without received metres). std::nullopt when a figure could not be
// read.
std::optional<RiepilogoDispo> calcolaRiepilogoDispo(const QString &numero, std::optional<Amount> caricati,
                                                    bool visitata,
                                                    const QString &connection = {});

} // namespace tz
