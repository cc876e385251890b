#pragma once
// Customers and suppliers live in the outside accounting package's tables
// (CG44_CLIFOR with its names in CG16_ANAGGEN and payment terms in
// CG62_CONDPAGDES). These routines let the user pick one, read one's master
// data, and find the price of a processing for a work order or a customer.
#include "platform/amount.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

class SchemaRegistry;

// One customer or supplier. An empty record: both flags False, numbers 0,
// texts empty.
struct DatiCliFor {
    bool Trovato = false;
    bool Attivo = false;
    int32_t CodiceAnagrafica = 0;
    QString RagioneSociale;
    QString Indirizzo;
    QString Cap;
    QString Citta;
    QString Provincia;
    QString PartitaIva;
    QString CodiceFiscale;
    QString Telefono;
    QString Fax;
    QString CodicePagamento;
    QString DescrizionePagamento;
    int32_t CodiceCliFor = 0;
    int32_t Codice = 0; // the code chosen in CercaCliFor

    bool operator==(const DatiCliFor &) const = default;
};

// Lets the user pick an active customer ("A" all, "C" codes below 70000, "D"
// codes above 70000) or supplier ("F") of the company in the search dialog.
// The result carries only the chosen code in Codice, 0 when nothing was
// chosen. `codiceDigitato` (what the caller's field holds) is not used;
// pModoEscl goes to the dialog unchanged.
DatiCliFor CercaCliFor(int16_t codDitta, const QString &modo, const QString &codiceDigitato,
                       const QString &pModoEscl);

// The master data of one customer ("C", "D") or supplier ("F") of the
// company, active or not; Trovato False when there is none. Any other mode
// puts no condition on customer or supplier. A read that fails (no
// database, a failing statement) also gives the empty record, and its
// description in `errore`, left empty when the read ran: callers that name
// a missing customer pass it, so that a failure is not taken for one.
DatiCliFor LeggiCliFor(int16_t codDitta, const QString &modo, int32_t codice, QString *errore = nullptr);

// The business name beside a customer code typed on a form: any customer of
// the company (CG44_TIPOCF 0, whatever its number), by the code taken as a
// whole number (trimmed; 0 when it is not one). std::nullopt when there is
// no such customer or the read fails (its description in `errore`).
std::optional<QString> ragioneSocialeCliente(const QString &connection, int16_t codDitta, const QString &cliente,
                                             QString *errore = nullptr);

// The price of a processing: the work order's own line when the processing
// is on it (a Null price is 0), otherwise the customer's price list; codes
// match whatever their letter case and the blanks after them. A
// processing the price list lacks gives 0 and a warning line in
// LogFatturazione. A read that fails is not an absence: std::nullopt, no
// warning, and what failed in `errore` (an invoice must not go out at 0
// because the database did not answer).
std::optional<Amount> PrezzoLavorazione(const QString &codiceDispo, int32_t codiceCliente,
                                        const QString &codiceLavorazione, QString *errore = nullptr);

// Warnings of the invoicing run, one line each ending with CR LF; the
// invoicing form empties it when a registration starts.
inline QString LogFatturazione;

// Stand-ins for CG44_CLIFOR, CG16_ANAGGEN and CG62_CONDPAGDES (only the
// columns these routines read), in the registry's "accounting" group.
void registerAccountingCliForSchema(SchemaRegistry &registry);

} // namespace tz
