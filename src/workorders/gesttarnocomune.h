#pragma once
// What the files of the work-order logic (GestTarno: gesttarno.cpp and the
// files of its jobs beside it, salvadispo.cpp, navigadispo.cpp...) share:
// the names of the operation under way, the blank test of a field and the
// reading of a customer code field.
#include "core/convert.h"
#include "platform/amount.h"
#include "quality/clinorm.h"

#include <QString>

#include <climits>
#include <cstdint>
#include <optional>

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

// The customer a code field (customer, invoicing customer) names: its text
// without the surrounding blanks as a whole number the accounting package's
// codes can hold; 0, no customer, when it is none, so that "12x", "12,5" or
// 2^32 + 12 never takes customer 12's name, address, parameters or sheets.
inline int64_t codiceCliente(const QString &t)
{
    const Amount a = NullInValuta(DbValue(trimBlanks(t)));
    if (a <= Amount() || a.fractionDigits4() != 0 || a > Amount(static_cast<long long>(INT32_MAX)))
        return 0;
    return int64_t(a.toInteger());
}

// The customer parameters of the customer a code field names; none when it
// names no customer: the parameters kept under code 0 are no customer's, and
// "abc" must not take their norm, price or languages.
// `letto`, when given, is false when the parameters could not be read.
inline std::optional<CliNorm> parametriCliente(const QString &campo, const QString &connection,
                                               bool *letto = nullptr)
{
    if (letto)
        *letto = true;
    const int64_t codice = codiceCliente(campo);
    return codice > 0 ? caricaCliNorm(codice, connection, letto) : std::nullopt;
}

} // namespace tz::gesttarno
