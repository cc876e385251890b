#pragma once
// A defect code as the defect table's case-blind column matches it, for
// keying that table's rows in memory: the label engines and the defect maps
// look a code typed "abr" up as the row "ABR", as the database would. A
// code kept under both spellings in a table ("K1" and "K1 ", the second
// with the one blank after it an importer leaves) is two codes there, each
// with its own description and kind: a defect written with the blank is
// the second's.
#include "platform/db/codicesalvato.h"

#include <QString>

namespace tz {

// The code (the group and code written together, or the code alone)
// trimmed and in upper case, the one blank after it an importer leaves
// kept when so written (codiceDellaChiave).
inline QString chiaveCodiceDifetto(const QString &codice)
{
    return codiceDellaChiave(codice).toUpper();
}

// The entry of a code among entries keyed by chiaveCodiceDifetto: the one
// of its own spelling; while the table holds only the other spelling (the
// code with the importer's blank where the defect has none, or the other
// way round), that one.
template <typename Mappa> typename Mappa::const_iterator voceCodiceDifetto(const Mappa &m, const QString &codice)
{
    const QString chiave = chiaveCodiceDifetto(codice);
    const auto it = m.constFind(chiave);
    if (it != m.constEnd() || chiave.isEmpty())
        return it;
    return m.constFind(chiave.endsWith(u' ') ? chiave.chopped(1) : chiave + u' ');
}

} // namespace tz
