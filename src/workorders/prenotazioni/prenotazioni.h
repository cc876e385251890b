#pragma once
// The reservations of fabric announced by customers (KQ23_PRENOTAZIONI):
// their table, the import of a customer's workbook and the removal of
// duplicate reservations that follows it.
#include "platform/amount.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

class Transaction;

// Declares KQ23_PRENOTAZIONI and KQ25_PIANIFICA; safe to call more than once.
void registerPrenotazioniSchema();
// The reservation, sample and planning forms, by name.
void registraFormPrenotazioni();

struct EsitoImportPrenotazioni {
    bool ok = false;      // the rows were written and the duplicates removed
    QString errore;       // why nothing was added
    int importate = 0;    // rows added from the sheet
    int rimosse = 0;      // duplicates removed from the whole table
    QStringList rifiutate; // cells left empty: "C7 (METRI_DICHIARATI): abc"
};

// Adds one reservation of `cliente`, dated `oggi`, per row of the sheet
// "Foglio1" of the workbook, columns found by their names in the first row,
// then removes the duplicates. The whole sheet is read before anything is
// written; the rows and the clean-up go in one transaction. A cell its column
// cannot take leaves that column empty and is listed. An unreadable workbook,
// a missing sheet or a failed write adds nothing.
EsitoImportPrenotazioni importaPrenotazioni(const QString &percorso, Amount cliente, QDate oggi,
                                            const QString &connessione = {});

// Of each group of reservations equal in customer, article, design, variant
// (texts exactly, letter case included) and metres, keeps the one with the
// latest expected delivery (an undated one only when none is dated) and
// deletes the others. A row with an empty key column is never deleted. The
// table is locked against other writers from the read to the commit. The
// count of rows deleted; std::nullopt when a statement failed.
std::optional<int> pulisciPrenotazioni(Transaction &tx);

} // namespace tz
