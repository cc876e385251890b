// Every table, column and index the print area adds to the database: what
// the work-order print queries and exports read beyond the columns and
// tables the areas they build on declare (core, quality, labels, reports,
// work orders, shipping, billing: those stay theirs). The laboratory work
// orders and their tests, the reservations and the time clock are the
// print area's own. A few piece columns and the operators' log are the
// station's as well, declared alike here because the print area does not
// build on the station.
#include "printingarea.h"

#include "platform/db/schema.h"
#include "workorders/prenotazioni/prenotazioni.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerPrintingSchema()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    SchemaRegistry &registry = SchemaRegistry::instance();
    const QString group = u"printing"_s;

    // The date range of the prints (and the order of the registers).
    registry.addIndex(u"KQ01_SCHEDE"_s, {u"KQ01_IX_DATA"_s, {u"KQ01_DATA"_s}, false});

    // clang-format off
    registry.addColumns(u"KQ02_PEZZE"_s, {
        // The packing-list slip with test values prints these.
        moneyCol(u"KQ02_PESO"_s, u"weight of the piece"_s),
        textCol(u"KQ02_TEST1"_s, 10, u"cause of an unloaded piece (Remaldi mode): LI, JQC, JQN, JQT"_s),
        textCol(u"KQ02_TEST2"_s, 10, u"test value 2"_s),
        textCol(u"KQ02_TEST3"_s, 10, u"test value 3"_s),
        textCol(u"KQ02_TEST4"_s, 10, u"test value 4"_s),
        textCol(u"KQ02_TEST5"_s, 10, u"test value 5"_s),
        // The release prints of blocked pieces.
        dateCol(u"KQ02_DSBLOCCO"_s, u"release date of a blocked piece; Null or 01/01/2000 while not released"_s),
        // What the summaries group and order by.
        textCol(u"KQ02_TESSITURA"_s, 30, u"weaving mill of the piece"_s),
        textCol(u"KQ02_TELAIO"_s, 30, u"loom of the piece"_s),
        textCol(u"KQ02_LOTTO"_s, 20, u"lot"_s),
        textCol(u"KQ02_TEST15"_s, 5, u"time of the first save, HH:MM"_s),
        // The logistics prints' length-check mark (the station's label print
        // declares it).
        textCol(u"KQ02_TEST14"_s, 1, u"\"A\": the theoretical length does not match the measured one"_s),
    });
    // clang-format on

    // The test catalogue's outside laboratory: a general row that names one
    // is an external test.
    registry.addColumns(u"KQ14_LAVORAZIONI"_s,
                        {textCol(u"KQ14_FORNITORE"_s, 50, u"outside laboratory performing the test; blank in house"_s)});

    // The seriousness of a defect code, read by the exports.
    registry.addColumns(
        u"KQ08_TABDIFETTI"_s,
        {intCol(u"KQ08_GRAVE"_s, u"seriousness of the defect code: the higher, the more it decides a piece's nature"_s)});

    // The customer's registry as the general list prints it.
    // clang-format off
    registry.addColumns(u"CG16_ANAGGEN"_s, {
        textCol(u"CG16_RAGSOFISC"_s, 80, u"fiscal name"_s),
        textCol(u"CG16_COMANA_CG01"_s, 10, u"town code"_s),
        textCol(u"CG16_ALIAS"_s, 40, u"short name"_s),
    });
    // clang-format on

    // Laboratory work orders: every column is text.
    {
        TableDef t{u"KQ33_DISPOLABO"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ33_COD_NUMERO"_s, 7, u"number: two-digit year and five digits"_s),
            textCol(u"KQ33_DISPOVISITA"_s, 8, u"inspection work order whose fabric is tested"_s),
            textCol(u"KQ33_PEZZAVISITA"_s, 20, u"piece of that work order the sample comes from"_s),
            textCol(u"KQ33_CLIENTE"_s, 25, u"customer code"_s),
            textCol(u"KQ33_CLIENTEN"_s, 80, u"customer name"_s),
            textCol(u"KQ33_ARTICOLO"_s, 60, u"article"_s),
            textCol(u"KQ33_DISEGNO"_s, 25, u"design"_s),
            textCol(u"KQ33_VARIANTE"_s, 30, u"variant"_s),
            textCol(u"KQ33_COMPOSIZIONE"_s, 80, u"fibre composition"_s),
        };
        t.indexes = {{u"KQ33_UX_NUMERO"_s, {u"KQ33_COD_NUMERO"_s}, true}};
        registry.addTable(t);
    }
    // The tests of a laboratory work order.
    {
        TableDef t{u"KQ34_TESTLABO"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ34_COD_NUMERO_KQ33"_s, 7, u"laboratory work order"_s),
            intCol(u"KQ34_PROG"_s, u"progressive within the order"_s),
            textCol(u"KQ34_TEST"_s, 20, u"test code, a catalogue code (KQ14_CODLAV)"_s),
            textCol(u"KQ34_STATO"_s, 20, u"\"Da verificare\", \"Da eseguire\" or \"Verificata\""_s),
            moneyCol(u"KQ34_PREZZO"_s, u"price of the test"_s),
            textCol(u"KQ34_OPERATORE"_s, 8, u"operator who started the test"_s),
            dateCol(u"KQ34_DATAINIZIO"_s, u"date of the test"_s),
            textCol(u"KQ34_ORAINIZIO"_s, 5, u"start time HH:MM"_s),
            textCol(u"KQ34_ORAFINE"_s, 5, u"finish time HH:MM"_s),
            memoCol(u"KQ34_NOTE"_s, u"notes of the test"_s),
        };
        t.indexes = {{u"KQ34_UX_PROVA"_s, {u"KQ34_COD_NUMERO_KQ33"_s, u"KQ34_PROG"_s}, true}};
        registry.addTable(t);
    }
    // Fabric reserved for a customer's article (work still to come), read
    // by the plans; the reservation register declares it.
    registerPrenotazioniSchema();
    // The time clock, written outside the program: one row per badge and day.
    {
        TableDef t{u"KQ24_CTIME"_s, group, {}, {}};
        t.columns = {
            textCol(u"KQ24_BADGE"_s, 5, u"badge, zero-padded to five characters"_s),
            dateCol(u"KQ24_DATA"_s, u"day"_s),
            moneyCol(u"KQ24_TEMPOTOT"_s, u"minutes on the clock that day"_s),
            moneyCol(u"KQ24_TEMPO2"_s, u"overtime minutes of that day"_s),
        };
        t.indexes = {{u"KQ24_IX_BADGE"_s, {u"KQ24_BADGE"_s, u"KQ24_DATA"_s}, false}};
        registry.addTable(t);
    }
}

} // namespace tz
