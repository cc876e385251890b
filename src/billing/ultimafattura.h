#pragma once
// The last invoice the accounting package already holds, and the number
// proposed for the next one. The invoicing form shows it as a reminder and
// the registration issues its invoices under the proposed number, so this is
// one plain routine that both call.
//
// Kind "Gamma": the latest document of the document type and the company in
// DO11_DOCTESTATA (latest year first, then highest number: an invoice with a
// higher number but an earlier date of the same year wins). Kind "Open": the
// latest journal header of BROT0000 with an invoice number, for the VAT
// section, the entity and the invoice type, in the same order; then that
// journal's date, number, type and customer. Both kinds take the customer's
// name from CG44_CLIFOR / CG16_ANAGGEN. The document and invoice types are
// compared trimmed and without letter case, as the package may pad them.
//
// The proposal is "1" when the last invoice is of an earlier year than the
// issue date (or either date is not a date), else its number plus 1. When
// the last invoice cannot be read there is no proposal: the boxes are empty
// but the name's, which reads kUltimaFatturaNonLetta.
#include "billing/parametrifattura.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tz {

// The accounting package pads its document and invoice types with blanks
// ("CLS-FATIMM    ", "F  ") or keeps them in other letters: the condition
// on `colonna` that finds a type as the form holds it, bound trimmed. Read
// on a press, never once per row, so the function over the column costs
// nothing that matters.
inline QString stessoTipoGestionale(const QString &colonna)
{
    return QStringLiteral("LOWER(TRIM(%1)) = LOWER(?)").arg(colonna);
}


// Who is asking: the database, the company (the package's entity) and the
// package's kind ("Open", anything else is "Gamma").
struct AmbienteFattura {
    QString connessione; // empty: the main connection
    int16_t ditta = 0;
    QString tipoGestionale;
    // From the global settings loaded at start.
    static AmbienteFattura corrente();
};

inline const QString kUltimaFatturaNonLetta = QStringLiteral("ULTIMA FATTURA NON LETTA");

struct UltimaFattura {
    // 0 date "dd/mm/yyyy", 1 number, 2 customer code, 3 customer name,
    // 4 journal number (Open), 5 invoice type (Open).
    std::array<QString, 6> txtDatiUFA{};
    QString numeroProposto;
    // The first database failure met, empty when every read ran. A failed
    // read of the customer's name leaves the name empty and the proposal
    // stands; a failed read of the last invoice leaves no proposal.
    QString errore;
};

// The reminder for a document type (Gamma), a VAT section and an invoice
// type (Open), and the proposal against the issue date (text "dd/mm/yyyy").
UltimaFattura leggiUltimaFattura(const AmbienteFattura &a, const QString &tipoDocumento, const QString &sezione,
                                 const QString &tipoFattura, const QString &dataEmissione);

// The same on the parameter block: reads txtParamFATT(0), txtParametriFTom(0)
// and (6) and txtContab(0); writes txtDatiUFA(0..5) and txtContab(1).
UltimaFattura aggiornaUltimaFatturaEmessa(ParametriFattura &p, const AmbienteFattura &a);

// The company name of a customer (CG44_TIPOCF 0) of the company; the empty
// text when there is no such customer or no name, std::nullopt when the
// read failed. Codes of 0 or less are not looked up.
std::optional<QString> nomeClienteFattura(const AmbienteFattura &a, long long codice);

} // namespace tz
