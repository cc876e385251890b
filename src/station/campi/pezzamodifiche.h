#pragma once
// A stored piece opened for changes and for its label again: "S" in field 0
// and Enter. The operator picks an open work order ("Trova Disposizione"),
// then types the number of the piece (the global number with zerirad.ini
// [Zerirad] IdPezza "generale", else the progressive); the station loads it
// and opens the piece fields for changes (11 to 250, except the work order's
// metres 22, 23, 40, its usable width 36 and the piece number 41), with the
// stored skew values in 201 to 210, "Salva modifiche (F1)" and the focus in
// the customer piece number. NoUpdt is "NO" while it loads, "UPD" after.
//
// A cancelled search changes nothing. A work order that does not exist is
// told ("La scheda richiesta non esiste o risulta chiusa.") with the focus
// back in field 0. A cancelled piece number, or a piece that is not there,
// is told and opens nothing: the fields of no piece are never offered for a
// save. What was typed on the piece shown since its save is stored before
// the search opens; a save that does not go through opens nothing and keeps
// it on the screen. A zerirad.ini that cannot be read is said before anything is asked:
// which number is typed is not known, and nothing opens.
#include "station/campi/contestocampi.h"

namespace tz {

enum class EsitoApertura {
    Annullata, // the search was cancelled: the key goes on
    Fermata,   // refused or failed: the key ends here
    Aperta,    // the piece is open for changes
};

struct RisultatoApertura {
    EsitoApertura esito = EsitoApertura::Annullata;
    int fuoco = kFuocoNessuno;
};

class AperturaModifiche {
public:
    explicit AperturaModifiche(ContestoCampi &c) : m_c(c) {}
    RisultatoApertura esegui();

private:
    ContestoCampi &m_c;
};

} // namespace tz
