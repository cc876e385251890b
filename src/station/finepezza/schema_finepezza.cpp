#include "station/finepezza/registrazione.h"

#include "core/coreschema.h"
#include "platform/db/schema.h"
#include "station/pezza/schermopezza.h"

namespace tz {

using namespace Qt::StringLiterals;

// What the end of piece stores beyond the columns other areas declare: the
// numbering declares the customer-number columns (KQ02_PZTESSI, KQ02_RP1,
// KQ02_RP2) and the unique index on KQ02_NUM_PEZZA; the piece start the
// origin, width, STF and KQ02_RP3 columns; the fields KQ02_CASSA and
// KQ02_RAPPORTO.
void registraSchemaFinePezza(SchemaRegistry &registry)
{
    const QString group = u"station"_s;
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_TEST15"_s, 5, u"time of the first save, HH:MM"_s),
        textCol(u"KQ02_IMPORTSTATUS"_s, 1, u"\"0\" for a piece saved at a station"_s),
        intCol(u"KQ02_ACCETTATA"_s, u"accepted: 1 ticked, 0 not"_s),
        textCol(u"KQ02_TEST1"_s, 10, u"cause of an unloaded piece (Remaldi mode): LI, JQC, JQN, JQT"_s),
        moneyCol(u"KQ02_MANICHETTE"_s, u"sleeve samples taken"_s),
        moneyCol(u"KQ02_STABILITA"_s, u"stability samples taken"_s),
        moneyCol(u"KQ02_PAN1"_s, u"defect rows of a panelled piece (Remaldi mode)"_s),
    });

    registry.addColumns(u"KQ03_DIFETTI"_s, {
        intCol(u"KQ03_PROGDIFE"_s, u"position of the row in the piece's list, from 1, per side"_s),
        textCol(u"KQ03_IMPORTSTATUS"_s, 1, u"\"1\" for a row saved at a station"_s),
    });


    // The operation log (KQ30_LOGOPERAZIONI) and the work order's columns
    // the end of a piece writes (KQ01_LAVORI, KQ01_PMQRIL) are the work
    // order's.
    registerWorkOrderTables(registry);
}

void registerStationFinePezza()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    registerStationPezza(); // the numbering and the fields come with it
    registraSchemaFinePezza(SchemaRegistry::instance());
}

} // namespace tz
