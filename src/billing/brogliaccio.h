#pragma once
// Invoice journals ("brogliacci") of the accounting package of kind "Open":
// one header row in BROT0000 and its rows in BROR0000, numbered per entity
// through the package's counter TLTM0000.
//
// Both writers work inside the caller's Transaction and never on a
// connection of their own: a registration that fails half-way leaves no
// header, no row and no counter step behind. They show nothing; a failure
// marks the transaction failed and comes back as `errore`.
//
// Numbering. The journal number is the larger of the counter
// (TLTM0000.LastNumber of the key "BRO " + the entity in four characters,
// found with or without the blanks that pad it, in any case)
// and the entity's highest NumBrogliaccio + 1; the counter is set to it
// (a missing counter row counts as 0 and is not made: the table is the
// package's) before the header is inserted, all under the
// counter table's lock, with a unique key on (Entita, NumBrogliaccio)
// behind. Row numbers go in steps of 1000 after the highest row of the
// journal (the first row is 1000).
//
// Codes are 32-bit. A code that is negative, or an entity or journal number
// of 0, writes nothing: entity 0 is "no package", the caller decides what
// to tell the user.
#include "platform/amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

class Transaction;

struct TestataBrogliaccio {
    int32_t entita = 0;
    QDate dataRegistrazione;   // DataRegBrogl and DataDecorrenza
    int32_t sezione = 0;       // VAT section
    int32_t mastroCli = 0;     // customers' ledger (customer key: Mastro)
    int32_t contoCli = 0;      // customers' account (Conto)
    int32_t sottocCli = 0;     // the customer (Sottoc)
    QString codPagamento;      // payment terms, written as given; TPAG0000 key trimmed
    QString causaleContabile;
    QString swStampaDocumenti;
    QString tipoDdt;           // delivery-note columns only when numDdt > 0
    int32_t numDdt = 0;
    QDate dataDdt;
    QString tipoFattura;       // invoice columns only when numFattura > 0
    int32_t numFattura = 0;
    QDate dataFattura;
};

struct RigaBrogliaccio {
    QString tipoRigo;          // "2" description, "3" priced
    QString serie;             // first 3 characters, trimmed
    QString articolo;          // first 25 characters, trimmed
    QString descrizione;       // trimmed, never cut
    QString um;                // first 3 characters, trimmed
    Amount qta;                // unchanged
    Amount prezzoNetto;        // rounded to 4 decimals (PrezzoNetto, PrezzoNettoSc)
    Amount prezzoLordo;        // rounded to 4 decimals
    QString codIva;
    QString commessa;
    int32_t centro = 0;        // profit centre; 0 or less: no allocation
    int32_t contoCentro = 0;
    int32_t sottocCentro = 0;  // below 1: zerirad.ini [Fatturazione] SCRicavi

    bool operator==(const RigaBrogliaccio &) const = default;
};

struct EsitoBrogliaccio {
    int64_t numero = 0;        // journal number written; 0 when nothing was written
    QString errore;            // why the transaction failed; empty when it did not
    bool ok() const { return errore.isEmpty(); }
};

// "BRO " and the entity written in decimal, padded or cut to 4 characters.
QString chiaveContatoreBrogliacci(int32_t entita);

// Allocates the entity's next journal number and inserts the header with
// the customer's bank, VAT-exemption, public-office and closing-discount
// data (CLIA0000, CIPA0000, CLIB0000, TPAG0000). A customer missing from
// those tables gives zeros and empty texts there; the registration checks
// for the customer before it writes.
EsitoBrogliaccio ScriviBrogliaccio(Transaction &tx, const TestataBrogliaccio &t);

// Adds one row to journal `numero` of the entity; its result's `numero` is
// the journal number when written. `scRicavi`: the sub-account given to a
// row with a profit centre and no sub-account of its own (nullopt: read
// zerirad.ini [Fatturazione] SCRicavi now; a file that cannot be read fails
// the transaction).
EsitoBrogliaccio ScriviRigaBrogliaccio(Transaction &tx, int32_t entita, int64_t numero, const RigaBrogliaccio &r,
                                       std::optional<int32_t> scRicavi = std::nullopt);

// The same for several rows of one journal, numbered in their order after
// its highest row and written in as few statements as the engine takes.
EsitoBrogliaccio ScriviRigheBrogliaccio(Transaction &tx, int32_t entita, int64_t numero,
                                        const QList<RigaBrogliaccio> &righe,
                                        std::optional<int32_t> scRicavi = std::nullopt);

// zerirad.ini [Fatturazione] SCRicavi as a whole number (0 when missing or
// not a number). nullopt, with the message in `motivo`, when zerirad.ini
// stands but cannot be read: the sub-account is then unknown, not 0.
std::optional<int32_t> leggiSCRicavi(QString *motivo = nullptr);

} // namespace tz
