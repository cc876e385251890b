#pragma once
// Cross-checks on work orders before invoicing: the open work orders that
// already have pieces to invoice, the work orders without a price, the open
// ones, those without a VAT section, and the work-order search that fills
// the selection's work-order range. Each opens the shared search dialog on
// a list of work orders; a chosen one opens in the work-order form.
#include "billing/filtrofatturazione.h"
#include "billing/parametrifattura.h"
#include "core/ricerca.h"

#include <functional>
#include <optional>

namespace tz {

// Opens a work order for correction; the program's own opens the work-order
// form modally on it (tests pass their own).
using ApriSchedaFn = std::function<void(const QString &codice)>;
void apriSchedaDispo(const QString &codice);

// A condition, or the message that tells which field keeps it from being built.
struct EsitoCondizione {
    std::optional<CondizioneSql> condizione;
    QString errore;
};

// The work-order list of KQ01_SCHEDE alone (Codice, Data, Cliente, RagSoc,
// Articolo, Disegno, VARIANTE), newest first, under a fixed filter.
RichiestaRicerca richiestaElencoDispo(const QString &caption, const CondizioneSql &filtro, int16_t ditta);

// "senza prezzi" (indice 0) and "aperte" (indice 1): the work-order dates
// txtCampo(4) to txtCampo(5) and the VAT section txtCampo(12) when above 0.
EsitoCondizione condizioneDispoSenzaPrezzi(const ParametriFattura &p, int indice, Engine engine);
// "senza SezIva": no section; no other filter.
CondizioneSql condizioneDispoSenzaSezIva();
// CmdRicDispo: the guided frame's ordering customer when it is a number other than 0.
CondizioneSql condizioneRicercaDispo(const ParametriFattura &p, Engine engine);

// "Dispo.Ap. c/pz visit.": the selection's clauses on customers, work
// orders, dates, pieces' work dates, stations, delivery note, invoiced mark,
// grade (as a number) and VAT section, with the work order open in place of
// the state rule, and, when chkOpzNonCons is not ticked, the piece on a
// delivery note. The grouping stands at the end of the condition.
EsitoCondizione condizioneDispoAperteConPezze(const ParametriFattura &p, const FiltroFatturazione &f,
                                              Engine engine);
RichiestaRicerca richiestaDispoAperteConPezze(const CondizioneSql &condizione, int16_t ditta, Engine engine);

// The buttons; each returns the chosen work order as its row stores it
// (the importer's blank after the number kept), or "" when cancelled or
// refused. A date that does not read as a date is told and nothing opens.
// `f`: the selection as costruisciFiltroFatturazione reads it from a copy of
// the parameter block (this press does not untick chkOpzNonCons).
QString dispoAperteConPezze(const ParametriFattura &p, const FiltroFatturazione &f,
                            const ApriSchedaFn &apri = apriSchedaDispo);
QString dispoSenzaPrezzi(const ParametriFattura &p, int indice, const ApriSchedaFn &apri = apriSchedaDispo);
QString dispoSenzaSezIva(const ApriSchedaFn &apri = apriSchedaDispo);
// CmdRicDispo(indice): the chosen code goes into txtCampo(indice + 2), "Da
// Disposizione n." or "A Disposizione n.".
QString ricercaDispo(ParametriFattura &p, int indice);

} // namespace tz
