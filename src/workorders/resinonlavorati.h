#pragma once
// The deletion of a return of unworked metres ("Elimina reso"): the piece
// of the work order with that progressive (8000 to 8999, the returns'
// band) and the packing list made for it, named "RNL" + order + "-" +
// progressive, go together in one transaction. A return whose list has
// gone on a delivery note stays: the note would lose its goods.
#include <QString>

namespace tz {

enum class EsitoEliminaReso {
    Eliminato,
    NonTrovato,  // no return of that progressive on the order
    SuBolla,     // its packing list is on a delivery note: nothing deleted
    Errore,      // a statement failed: nothing deleted
};

// The rows a returns grid lists for an order: PEZZA (progressive) and METRI.
QString queryResiNonLavorati();

EsitoEliminaReso eliminaResoNonLavorato(const QString &connection, const QString &numero, int progressivo,
                                        QString *errore = nullptr);

} // namespace tz
