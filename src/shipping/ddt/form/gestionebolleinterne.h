#pragma once
// What the delivery-note files of this folder share inside: the join of a
// note's pieces, and how a typed number, a connection and a column read as
// a number are taken.
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"

#include <QString>
#include <optional>

namespace tz::bolle {

using namespace Qt::StringLiterals;

// The note's pieces with their work orders, packing lists and head. The
// head joins by value, as its readers elsewhere join it: a head kept as
// "057" is the head of the lists of note 57, which by text would drop out
// of the customer's list and the search and print without its reason,
// weights and carriers. A piece is its work order's also where an importer
// left the one blank after the code on one side only: joined by the bare
// code, such a piece would print on the note without article or customer,
// and its recipient and its customer's search would miss it. Of a work
// order kept under both spellings (two work orders), the piece is the one
// of its own: joined to both, it would print and sum twice.
//
// `unaTesta`: the pieces of one note, whose number and year the statement
// binds first (gbParametriNota), joined to the one head the note page
// loads and saves, the first made. A note kept under two heads ("58" and
// the "058" of a renumbering) would otherwise print, check and sum every
// piece once per head: its goods twice on the transport document.
inline QString gbPezzeBolla(const Dialect &d, bool unaTesta = false)
{
    return u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
             " LEFT JOIN KQ16_BROGLIACCIO ON "_s
           + giuntaTestaDellaBolla(d)
           + (unaTesta ? u" AND KQ16_BROGLIACCIO.KQ16_ID = (SELECT MIN(PRIMA_TESTA.KQ16_ID) FROM KQ16_BROGLIACCIO "
                         "PRIMA_TESTA WHERE %1)"_s.arg(condizioneTestaDellaBolla(d))
                       : QString());
}
// The values of a statement over gbPezzeBolla(d, true) and gbFiltroListe:
// the note's number and year for its head, then for its lists.
inline Params gbParametriNota(qlonglong numero, qlonglong anno)
{
    return {numero, anno, numero, anno};
}

// A number or year as typed: a whole number, or nothing. A fraction names
// no note: rounded, "7,5" would print, load or mail note 8, another
// customer's. Only the portal copy's name takes the value rounded
// (`arrotonda`), as its file has always been named.
inline std::optional<qlonglong> gbIntero(const QString &testo, bool arrotonda = false)
{
    const auto a = regional::readTypedAmount(testo.trimmed());
    if (!a || (!arrotonda && a->raw() % 10000 != 0))
        return std::nullopt;
    return qlonglong(a->toInteger());
}

// The filter on the note of the packing lists, by value.
inline QString gbFiltroListe(const Dialect &d)
{
    return u" WHERE %1 = ? AND %2 = ?"_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s),
                                             testoComeNumero(d, u"KQ04_ANNO_B"_s));
}

// The invoice a piece's rows group on: the pieces not invoiced, never
// (Null) or made invoiceable again (0), are one group, or a work order
// would print and sum twice with its metres split.
inline QString gbFattura()
{
    return u"(CASE WHEN COALESCE(KQ02_PEZZE.KQ02_FATNUM, 0) > 0 THEN KQ02_PEZZE.KQ02_FATNUM END)"_s;
}

inline QString gbNum(const Dialect &d, const QString &col)
{
    return testoComeNumero(d, col);
}

inline Dialect gbDialetto(const QString &conn)
{
    return Database::dialect(conn);
}

inline QString gbConn(const QString &conn)
{
    return conn.isEmpty() ? mainConnection() : conn;
}

} // namespace tz::bolle
