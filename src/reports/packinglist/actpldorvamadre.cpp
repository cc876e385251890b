#include "actpldorvamadre.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

ActPLDorvaMadre::ActPLDorvaMadre() : ActPLDorvaNote(QStringLiteral("Packing-List Madre"), 165, 45, 142)
{
    // The customer order as the data name it: without blanks, letter case aside.
    sectionNamed(QStringLiteral("GroupHeader2")).groupKey = QStringLiteral("ordine");
    // The dye lots still break the pieces, but their totals never print.
    sectionNamed(QStringLiteral("grpBagnoFooter")).visible = false;
}

void ActPLDorvaMadre::dettaglioBeforePrint()
{
    // "sc.1 = bon.0" once more before the row prints: a grade-1 piece of a
    // work order in yards shows its allowances as "0,00" again, not the
    // converted "0".
    scelta1SenzaBonifico();
    ActPLDorvaNote::dettaglioBeforePrint();
}

} // namespace tz::reports::packinglist
