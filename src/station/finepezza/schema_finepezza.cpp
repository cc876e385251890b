#include "station/finepezza/registrazione.h"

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
        textCol(u"KQ03_JPG"_s, 255, u"picture of the defect, file name"_s),
    });

    registry.addColumns(u"KQ01_SCHEDE"_s, {
        textCol(u"KQ01_LAVORI"_s, 6, u"processing time of the work order, HHH:MM"_s),
        moneyCol(u"KQ01_PMQRIL"_s, u"measured grams per square metre"_s),
    });

    // KQ30_LOGOPERAZIONI: what was done to a piece after its save, and by whom.
    {
        TableDef t{u"KQ30_LOGOPERAZIONI"_s, group, {}, {}};
        t.columns = {
            dateCol(u"KQ30_QUANDO"_s, u"date and time of the operation"_s),
            textCol(u"KQ30_CHI"_s, 8, u"operator"_s),
            textCol(u"KQ30_PEZZA"_s, 20, u"global number of the piece"_s),
            textCol(u"KQ30_COSA"_s, 20, u"operation: \"SPOSTATA\""_s),
            textCol(u"KQ30_DETTAGLI"_s, 255, u"details"_s),
        };
        t.indexes = {{u"KQ30_IX_PEZZA"_s, {u"KQ30_PEZZA"_s}, false}};
        registry.addTable(t);
    }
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
