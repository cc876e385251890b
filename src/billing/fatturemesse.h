#pragma once
// Read-only look-ups around invoices already issued: the delivery notes and
// the pieces an invoice covered, its gross metres, the search of an issued
// invoice's number in the accounting package, the list of the invoices
// registered there, and the work orders that still have pieces to invoice.
//
// Each look-up is a plain function of the parameter block: it builds its
// query with bound values and shows it in the shared grid or search dialog.
#include "billing/parametrifattura.h"
#include "billing/verifiche.h" // ApriSchedaFn
#include "core/ricerca.h"
#include "platform/amount.h"

#include <optional>

namespace tz {

// The pieces of the issued invoice named in the frame "Selezione per numero
// fattura": number txtDatiRegFatt(2), year (3), the day (7) and the work
// order (8) when given, and the VAT section (6) always (`sezioneSempre`) or
// only when above 0. Over the unqualified columns of KQ02_PEZZE and
// KQ01_SCHEDE.
CondizioneSql condizioneFatturaEmessa(const ParametriFattura &p, bool sezioneSempre, Engine engine);
// The number in "Fatt.Numero" as the look-ups read it (0 when none).
long long numeroFatturaEmessa(const ParametriFattura &p);
// The refusal of the issued invoice's year txtDatiRegFatt(3) when it is not
// digits only (empty when it is a year): every look-up and the replacement
// of the number check it first.
QString annoFatturaEmessaRifiutato(const ParametriFattura &p);

// The queries the look-ups show, for the dialogs and for tests.
QueryComposta queryDdtFattura(const ParametriFattura &p, Engine engine);
RichiestaRicerca richiestaPezzeFattura(const ParametriFattura &p, Engine engine);
QueryComposta queryMetriFattura(const ParametriFattura &p, Engine engine);
// `tipoGestionale`: "Open" or anything else for "Gamma".
RichiestaRicerca richiestaRicercaFatturaEmessa(const ParametriFattura &p, const QString &tipoGestionale,
                                               int16_t ditta, Engine engine);
RichiestaRicerca richiestaFattureRegistrate(const ParametriFattura &p, const QString &tipoGestionale,
                                            int16_t ditta, Engine engine);
// nullopt when "Fattura i lavori fino al " holds no date.
std::optional<RichiestaRicerca> richiestaDispoDaFatturare(const ParametriFattura &p, Engine engine);

// The buttons. Refusals and failures are told through the prompt service.
// "Visualizza i DDT relativi a questa fattura" (cmdFattPerDDT).
void ddtDiQuestaFattura(const ParametriFattura &p);
// "Visualizza le Pezze relative a questa fattura" (cmdPezzeDiQuestaFatt).
void pezzeDiQuestaFattura(const ParametriFattura &p);
// "Quanti mt ?" (cmdQuantiMetriQFat): the sum shown; nullopt (and an error
// message, never a 0) when the query fails.
std::optional<Amount> metriDiQuestaFattura(const ParametriFattura &p, const QString &conn = {});
// CmdRicFattEmess: the chosen number replaces txtDatiRegFatt(2); a cancelled
// search empties it.
void cercaFatturaEmessa(ParametriFattura &p);
// "Visualizza Elenco Fatture già registrate" (cmdVisElenco).
void elencoFattureRegistrate(const ParametriFattura &p);
// "Disposizioni da fatturare" (cmdElencoFatture): the chosen work order opens
// in the work-order form as its row stores it (the importer's blank after
// the number kept). Returns that code ("" when none).
QString dispoDaFatturare(const ParametriFattura &p, const ApriSchedaFn &apri = apriSchedaDispo);

} // namespace tz
