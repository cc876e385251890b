#include "shipping/packinglist/stampa/stampapl.h"

#include "core/formregistry.h"
#include "shipping/packinglist/stampa/chiusurapl.h"
#include "shipping/packinglist/stampa/stampadirettapl.h"

namespace tz::pl {

void registerStampaPL()
{
    FormRegistry::instance().registerJob(QStringLiteral("StampaDirettaPL"), [](const QString &id) {
        StampaDirettaPLStampante(Amount::fromDecimalString(id.trimmed()).value_or(Amount()));
    });
    // The closure check's packing list: a preview that stores nothing, and
    // the list recorded on the user's Yes.
    installaAgganciChiusuraPL();
}

} // namespace tz::pl
