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

// The customer a code field (customer, invoicing customer) names, as every
// reader of customer codes takes it (codiceDelCliente): 0, no customer, when
// it is none, so that "12x", "12,5" or 2^32 + 12 never takes customer 12's
// name, address, parameters or sheets.
inline int64_t codiceCliente(const QString &t)
{
    return codiceDelCliente(t);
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
    return caricaCliNorm(campo, connection, letto);
}

// One party of the accounting package (tipo 0 a customer of any code, 1 a
// supplier) of the company: what the fills and the names beside the code
// fields read of it. Not found when there is none, nullopt when the
// registry cannot be read (then `errore` says why).
struct RecordContabile {
    bool trovato = false;
    QString ragioneSociale, ragioneSociale2, indirizzo, cap, citta;
};
std::optional<RecordContabile> leggiContabile(const QString &connection, int tipo, int64_t codice, QString *errore);

} // namespace tz::gesttarno
