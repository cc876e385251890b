#include "schema_elenchi.h"

#include "platform/db/schema.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

void registraSchemaElenchi()
{
    SchemaRegistry &r = SchemaRegistry::instance();

    // Fabric reserved for a customer's article (work still to come).
    TableDef prenotazioni{u"KQ23_PRENOTAZIONI"_s, u"printing"_s, {}, {}};
    prenotazioni.columns = {
        textCol(u"KQ23_CLIENTE"_s, 25, u"customer code (as KQ01_CLIENTE)"_s),
        textCol(u"KQ23_ARTICOLO"_s, 60, u"article"_s),
        moneyCol(u"KQ23_MTPREN"_s, u"reserved metres"_s),
    };
    r.addTable(prenotazioni);

    // Time-clock totals per badge and day, written by the time clock.
    TableDef orologio{u"KQ24_CTIME"_s, u"printing"_s, {}, {}};
    orologio.columns = {
        textCol(u"KQ24_BADGE"_s, 5, u"badge, zero-filled to five characters"_s),
        dateCol(u"KQ24_DATA"_s, u"the day"_s),
        moneyCol(u"KQ24_TEMPOTOT"_s, u"presence time of the day"_s),
    };
    r.addTable(orologio);

    // The operators' log of the stations (the station declares it too).
    TableDef log{u"KQ26_LOGOPERATORI"_s, u"station"_s, {}, {}};
    log.columns = {
        textCol(u"KQ26_OPERATORE"_s, 8, u"operator code (KQ06_OPERATORE_KQ02)"_s),
        dateCol(u"KQ26_DATA"_s, u"the day, without time"_s),
        textCol(u"KQ26_DENTRO"_s, 5, u"first arrival of the day, hh:mm"_s),
        textCol(u"KQ26_FUORI"_s, 5, u"last departure of the day, hh:mm"_s),
    };
    r.addTable(log);

    // Piece columns the summaries group and order by.
    r.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_TESSITURA"_s, 30, u"weaving mill of the piece"_s),
        textCol(u"KQ02_TELAIO"_s, 30, u"loom of the piece"_s),
        textCol(u"KQ02_LOTTO"_s, 20, u"lot"_s),
        textCol(u"KQ02_TEST15"_s, 5, u"time of the first save, HH:MM"_s),
    });

    // The customer's registry as the general list prints it.
    r.addColumns(u"CG16_ANAGGEN"_s, {
        textCol(u"CG16_RAGSOANAGEX"_s, 80, u"extended name"_s),
        textCol(u"CG16_RAGSOFISC"_s, 80, u"fiscal name"_s),
        textCol(u"CG16_COMANA_CG01"_s, 10, u"town code"_s),
        textCol(u"CG16_ALIAS"_s, 40, u"short name"_s),
        textCol(u"Nazione"_s, 50, u"country"_s),
    });
}

} // namespace tz::stampe
