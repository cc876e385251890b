#pragma once
// What the files of the work-order logic (GestTarno: gesttarno.cpp and the
// files of its jobs beside it, salvadispo.cpp, navigadispo.cpp...) share:
// the names of the operation under way and the blank test of a field.
#include "core/convert.h"

#include <QString>

namespace tz::gesttarno {

// m_operazione: a new order, a copy of the shown one, a change of it.
inline const QString kInserimento = QStringLiteral("Inserimento");
inline const QString kDuplicazione = QStringLiteral("Duplicazione");
inline const QString kModifica = QStringLiteral("Modifica");

// A field holding only blanks is empty.
inline bool vuoto(const QString &t)
{
    return trimBlanks(t).isEmpty();
}

} // namespace tz::gesttarno
