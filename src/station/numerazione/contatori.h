#pragma once
// The counters customer piece numbers are made from, each stepped under a
// lock inside the caller's transaction: read locked (FOR UPDATE on
// PostgreSQL; an SQLite transaction already holds the database's write
// lock), stepped, written back. Nothing is stored when the transaction rolls
// back, so a refused save uses no number.
//
// The customer's counter KQ12_CONTA is stepped by one routine with a
// profile per numbering: a yearly counter is the year key (YY or Y), an
// optional mark digit, then a serial of fixed width; the first piece of a
// year (or a counter of another year, or none) restarts it at the first
// serial. A serial that would pass its width is refused, never cut.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz {

class Transaction;

// How one numbering steps KQ12_CONTA.
struct ProfiloContatore {
    QString nome;           // the routine it stands for ("NumeraPezzaL", ...)
    int cifreAnno = 2;      // year key in front: 2 = YY, 1 = Y, 0 = no year (plain counter)
    int marca = -1;         // a fixed digit after the year key; -1 = none
    int cifre = 0;          // width of the serial after the year key and mark; 0 = unbounded
    qint64 primo = 1;       // first serial of a year
    qint64 passo = 1;       // step of the serial
    QString prefisso;       // in front of the number made from the counter
    bool clienteCollegato = false; // the customer named by KQ12_PSP3, not the work order's
    bool nullResta = false; // a Null counter stays Null and gives no number

    // Width of the counter written as digits (year key, mark, serial); 0 = free.
    int larghezza() const { return cifre == 0 ? 0 : cifreAnno + (marca >= 0 ? 1 : 0) + cifre; }
    // The counter as text: zeros in front up to the width.
    QString testo(qint64 contatore) const;
};

// The nine routines of the customer counter, as named profiles.
namespace profili {
extern const ProfiloContatore NumeraRP1ClienteCollegato; // YY + 6 digits, +1
extern const ProfiloContatore NumeraRP1;                 // YY + 6 digits, +1
extern const ProfiloContatore NumeraPezzaL;              // YY + 5 digits + "00", +1 on the 5 digits; "L"
extern const ProfiloContatore NumeraPezzaQ;              // as L; "Q"
extern const ProfiloContatore NumeraPezzaP;              // YY + 5 digits, +1; "P"
extern const ProfiloContatore NumeraPezza7;              // YY + "7" + 7 digits, +100
extern const ProfiloContatore NumeraPezza6;              // YY + "6" + 7 digits, +100
extern const ProfiloContatore NumeraPezzaAnno;           // Y + 5 digits from 10001, +1
extern const ProfiloContatore IncrementaContatore;       // +1, no year; Null stays Null
extern const ProfiloContatore ContatoreSemplice;         // mode "S" (and "A" at piece start): as IncrementaContatore
} // namespace profili

// One step of a counter: its value before (as stored) and after.
struct PassoContatore {
    DbValue prima;                  // as stored before the step (Null when it was)
    std::optional<qint64> dopo;     // the new value; none when a Null counter stays Null
};

// Steps KQ12_CONTA of the customer `codice` (or of the customer its
// KQ12_PSP3 names, for a linked profile: `psp3`) by the profile, in `year`.
// std::nullopt with the reason in *errore: no such customer ("NORMA
// IMPOSTATA NON CORRETTAMENTE" for a linked one), a used-up yearly serial,
// a database failure.
std::optional<PassoContatore> passoContatoreCliente(Transaction &tx, const ProfiloContatore &p,
                                                    const Amount &codice, const QString &psp3, int anno,
                                                    QString *errore);

// Steps a counter column of a norm row (KQ11_CONTA, KQ11_CONTA2, KQ11_CONTA3):
// its value (Null or not a number: 0) plus 1. `psp`, when given, receives
// the norm's own KQ11_PSP. std::nullopt when the norm does not exist or the
// database fails.
std::optional<qint64> passoContatoreNorma(Transaction &tx, const QString &norma, const QString &colonna,
                                          QString *errore, QString *psp = nullptr);

// Steps the KQ40_PROGRESSIVI row of the key pair (created at 1 the first time).
std::optional<qint64> passoProgressivi(Transaction &tx, const QString &par1, const QString &par2, QString *errore);

// The digits of n with zeros in front up to the width; empty when they do
// not fit (or n is negative).
QString cifreFisse(qint64 n, int larghezza);

} // namespace tz
