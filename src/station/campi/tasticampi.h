#pragma once
// The keys typed into the numbered fields, before the character goes in:
// the fast input of the station (keyboard and a barcode reader that types).
// For every key the steps below run in this order; several may run for one
// key, and a step that "ends" skips the rest.
//
//  1. every key empties the barcode flag lblWyk;
//  2. 24, space, field holding exactly one blank: the origin-piece choice
//     (a number chosen: the space is not typed after it);
//  3. 201 to 209, Enter: the focus to the next skew field;
//  4./5./7. Enter in 210, in 304 while 305 is hidden, in 305: "Fine" of the
//     additional data;
//  6. 301 to 304, Enter: the focus to the next one;
//  8. 0, Enter, "WYK" or "HZM" (any case): the barcode prompt "Leggi
//     barcode"; a piece not found ends ("Lettura non valida", field 0
//     emptied);
//  9. 0, Enter, Qvd mode: field 0 read as a customer piece number, its
//     metres shown; not found ends as in 8 ("S" too: in Qvd mode the
//     search of step 10 follows an "S" with any key but Enter);
// 10. 0, "S" (any case), any key: a stored piece opened for changes (a key
//     that is no Enter is then not typed and leaves the focus in 24, Enter
//     goes on to step 11; a search cancelled lets the key in);
// 11. 0, Enter: the focus to the customer (the work order loads as field 0
//     is left);
// 12. Enter in any other field: 35 the numeric check, then the weight
//     checks; 11, 12, 13, 17, 18, 28, 59, 60, 93 the numeric check (a
//     refusal keeps the focus); then the validation of leaving the field
//     (the dye-lot suffix, the widths, an unconfirmed one going to 28, the
//     repeat limits), which the move does not run again; then the Enter
//     order;
// 13. Enter in the comment 21 is not typed;
// 14. space in 35 after the end of the piece, with a scale (TarnoZT.ini
//     [LettorePeso] NumeroPorta above 0) started by the space bar
//     (zerirad.ini [Zerirad] BarraPeso exactly "s"): the scale starts and
//     the space is not typed; a settings file that cannot be read is said;
// 15. "t" or "T" in the repeat 57 or 701: not typed; the recalculation from
//     the real weight per square metre.
#include "station/campi/contestocampi.h"
#include "station/campi/controllicampi.h"
#include "station/campi/reazionicampi.h"

namespace tz {

struct EsitoTasto {
    bool annulla = false;       // the character is not typed
    int fuoco = kFuocoNessuno;  // where the focus goes
    bool rifiutato = false;     // Enter refused the value typed (step 12)
};

// zerirad.ini [Zerirad] BarraPeso exactly "s", as the file stands now: the
// scale starts with the space bar in the weight field, not on entering it.
// nullopt when the file stands but cannot be read (said): neither way then.
std::optional<bool> barraPesoImpostata();

class TastiCampi {
public:
    static constexpr int Invio = 13;
    static constexpr int Spazio = 32;

    TastiCampi(ContestoCampi &c, ReazioniCampi &reazioni, ControlliCampi &controlli)
        : m_c(c), m_reazioni(reazioni), m_controlli(controlli)
    {
    }

    // txtCampo_KeyPress: `codice` is the character code (13 Enter, 32 space).
    EsitoTasto tasto(int indice, int codice);

private:
    void sposta(EsitoTasto &e, int indice) const;
    // Step 14: the settings say the space bar starts the scale (TarnoZT.ini
    // [LettorePeso] NumeroPorta above 0, zerirad.ini [Zerirad] BarraPeso
    // exactly "s"); a file that cannot be read is said and starts nothing.
    bool barraAvviaPesa() const;
    ContestoCampi &m_c;
    ReazioniCampi &m_reazioni;
    ControlliCampi &m_controlli;
};

} // namespace tz
