#pragma once
// "Clienti a cui fatturare": the customers that have something to invoice
// under the current selection, each with the customer to invoice of its work
// orders, in the shared search dialog. The chosen pair goes into the guided
// frame's "Cliente commit." and "Fatturare a:" (the caller writes them, in
// that order, so that the frame's rules run).
#include "billing/filtrofatturazione.h"
#include "billing/parametrifattura.h"
#include "billing/verifiche.h" // EsitoCondizione
#include "core/ricerca.h"

namespace tz {

struct ClienteDaFatturare {
    QString cliente;    // KQ01_CLIENTE of the chosen row; "" when cancelled
    QString fatturareA; // KQ01_CLI_1 of the chosen row; "" when Null or cancelled
    bool scelto = false;
    bool aperto = false; // the dialog was shown: the caller writes both fields (emptied when cancelled)
};

// The selection condition without the customer range and the customer to
// invoice (every customer of the selected work orders), the grade compared
// as a number; missing piece values read as not invoiced, grade 0 and
// inspected on 1 January 2000. With chkIncludeSemprePezzeEVASE the
// delivered-pieces selection, customer range included. Over the unqualified
// columns of KQ01_SCHEDE, KQ02_PEZZE and KQ04_PACKINGLIST.
EsitoCondizione condizioneClientiDaFatturare(const FiltroFatturazione &f, Engine engine);
// `conRagSoc2`: [Varie] Dorva is "P", the list carries the name's second line.
RichiestaRicerca richiestaClientiDaFatturare(const CondizioneSql &condizione, int16_t ditta, bool conRagSoc2,
                                             Engine engine);
// Whether zerirad.ini [Varie] Dorva asks for the second name line ("P", exactly).
bool clientiDaFatturareConRagSoc2();

// cmdCercaClienteFatturare. `f`: the selection as costruisciFiltroFatturazione
// reads it from the parameter block (its state rule applied to the block).
// A date that does not read as a date is told; nothing opens and the guided
// fields stay as they are (aperto false).
ClienteDaFatturare clientiDaFatturare(const ParametriFattura &p, const FiltroFatturazione &f);

} // namespace tz
