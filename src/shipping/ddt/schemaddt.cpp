// The delivery-note tables: the head row, carriers, destinations, extra mail
// addresses, the stock rows a note loads, and the packing-list link columns
// that the shared declarations do not hold yet.
#include "shipping/ddt/ddt.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerDdtSchema()
{
    SchemaRegistry &registry = SchemaRegistry::instance();

    // The head row. Number and year are texts (the number's digits, no
    // leading zeros); the pair is unique, so two offices can never issue the
    // same note twice: the numbering takes the table lock, the index refuses
    // whatever slipped past it.
    {
        QList<ColumnDef> c = {
            identityCol(u"KQ16_ID"_s, u"row number given by the database; newest last"_s),
            textCol(u"KQ16_NUMERO"_s, 10, u"note number within its year, digits as text"_s),
            textCol(u"KQ16_ANNO"_s, 4, u"year of the note, four digits"_s),
            dateCol(u"KQ16_DATA"_s, u"date of the note"_s),
            textCol(u"KQ16_DESTINAZIONE"_s, 20, u"destination: a KQ37_CODICE, or a customer code of the accounting package"_s),
            textCol(u"KQ16_ASPETTO"_s, 50, u"outward appearance of the goods"_s),
            intCol(u"KQ16_COLLI"_s, u"number of parcels"_s),
            textCol(u"KQ16_CAUSALE"_s, 50, u"reason for transport"_s),
            memoCol(u"KQ16_VETTORE1"_s, u"first carrier: name, address and further lines"_s),
            memoCol(u"KQ16_VETTORE2"_s, u"second carrier"_s),
            moneyCol(u"KQ16_PESONETTO"_s, u"net weight, kg"_s),
            moneyCol(u"KQ16_PESOLORDO"_s, u"gross weight, kg"_s),
            intCol(u"KQ16_PORTO"_s, u"carriage: 0 paid (Franco), 1 forward (Assegnato)"_s),
            intCol(u"KQ16_TRASPORTO"_s, u"transport by: 0 sender, 1 recipient, 2 carrier"_s),
            textCol(u"KQ16_TRACKING"_s, 50, u"carrier's tracking number"_s),
            textCol(u"KQ16_DATAC"_s, 10, u"dispatch date as text dd/mm/yyyy"_s),
            textCol(u"KQ16_ORAC"_s, 10, u"dispatch time as text hh:mm"_s),
            textCol(u"KQ16_DATAC1"_s, 10, u"collection date by the first carrier, dd/mm/yyyy"_s),
            textCol(u"KQ16_ORAC1"_s, 10, u"collection time by the first carrier"_s),
            textCol(u"KQ16_DATAC2"_s, 10, u"collection date by the second carrier, dd/mm/yyyy"_s),
            textCol(u"KQ16_ORAC2"_s, 10, u"collection time by the second carrier"_s),
            memoCol(u"KQ16_NOTE"_s, u"free notes"_s),
        };
        for (int i = 1; i <= 5; ++i)
            c << textCol(u"KQ16_RIGA%1"_s.arg(i), 100, u"extra goods line: description"_s);
        for (int i = 1; i <= 5; ++i)
            c << textCol(u"KQ16_RIGAB%1"_s.arg(i), 30, u"extra goods line: unit of measure"_s);
        for (int i = 1; i <= 5; ++i)
            c << textCol(u"KQ16_RIGAC%1"_s.arg(i), 30, u"extra goods line: quantity, a decimal number as text"_s);
        for (int i = 1; i <= 3; ++i)
            c << memoCol(u"KQ16_AGGIUNTA%1"_s.arg(i), u"further free text block printed after the goods"_s);
        for (int i = 1; i <= 4; ++i)
            c << textCol(u"KQ16_INDSUP%1"_s.arg(i), 35, u"supplementary delivery address line"_s);
        c << textCol(u"KQ16_CAP"_s, 10, u"post code of the supplementary address"_s)
          << textCol(u"KQ16_CITTA"_s, 35, u"town of the supplementary address"_s)
          << textCol(u"KQ16_NAZIONE"_s, 35, u"country of the supplementary address"_s)
          << textCol(u"KQ16_SPEDIRE"_s, 1, u"\"S\" = the goods are not to be shipped"_s)
          << intCol(u"KQ16_VERSIONE"_s, u"count of the saves of the head row; the note page compares it with the "
                                       u"count it loaded (gestionebolle.h, salvaTesta); Null = 0"_s);
        registry.addColumns(u"KQ16_BROGLIACCIO"_s, c);
        // Two offices may hold one note's page open: every write of the head
        // row moves its count, whoever writes it (the creation's, the
        // renumbering's, the handheld's dispatch time, a statement yet to be
        // written), so a page saving over a row stored since it was loaded
        // is refused rather than undoing the other office's work.
        registry.addTrigger(u"KQ16_BROGLIACCIO"_s,
                            triggerContaSalvataggi(u"TZ_KQ16_VERSIONE"_s, u"KQ16_BROGLIACCIO"_s, u"KQ16_VERSIONE"_s));
        // The year first: the numbering reads the year's notes alone. Older
        // databases had a plain index on the pair, then a unique one led by
        // the number, which the numbering could not use.
        registry.addIndex(u"KQ16_BROGLIACCIO"_s, {u"KQ16_UX_ANNONUMERO"_s,
                                                  {u"KQ16_ANNO"_s, u"KQ16_NUMERO"_s},
                                                  true,
                                                  {u"KQ16_IX_NUMERO"_s, u"KQ16_UX_NUMEROANNO"_s}});
    }

    // The packing list's link to its note: number ("0" = none) and year are
    // declared with the packing-list record; the date is the note's.
    // clang-format off
    registry.addColumns(u"KQ04_PACKINGLIST"_s, {
        textCol(u"KQ04_N_BOLLA"_s, 10, u"delivery-note number (\"0\" until a delivery note takes the list)"_s),
        textCol(u"KQ04_ANNO_B"_s, 4, u"year of the delivery note that took the list"_s),
        dateCol(u"KQ04_DATA_B"_s, u"date of the delivery note that took the list"_s),
    });
    // clang-format on
    registry.addIndex(u"KQ04_PACKINGLIST"_s, {u"KQ04_IX_BOLLA"_s, {u"KQ04_N_BOLLA"_s, u"KQ04_ANNO_B"_s}, false});

    // Carriers: the code is typed by the user and never changed.
    {
        TableDef t{u"KQ20_VETTORI"_s, u"shipping"_s, {}, {}};
        t.columns = {
            textCol(u"KQ20_CODICE"_s, 20, u"carrier code, trimmed, at least two characters"_s),
            textCol(u"KQ20_RAGSOC"_s, 100, u"company name; a note's carrier text begins with it"_s),
            textCol(u"KQ20_INDIRIZZO1"_s, 100, u"address, first line"_s),
            textCol(u"KQ20_INDIRIZZO2"_s, 100, u"address, second line"_s),
            textCol(u"KQ20_PARTIVA"_s, 30, u"VAT number"_s),
            textCol(u"KQ20_ALBO"_s, 50, u"number in the hauliers' register"_s),
            textCol(u"KQ20_CONTATTI1"_s, 254, u"contacts, first line"_s),
            textCol(u"KQ20_CONTATTI2"_s, 254, u"contacts, second line: the mail address for the notes"_s),
        };
        t.indexes = {{u"KQ20_UX_CODICE"_s, {u"KQ20_CODICE"_s}, true}};
        registry.addTable(t);
    }

    // Destinations: the code is a whole number, unique.
    registry.addIndex(u"KQ37_DESTINAZIONI"_s, {u"KQ37_UX_CODICE"_s, {u"KQ37_CODICE"_s}, true});

    // Extra mail addresses per carrier and customer. Its columns have no
    // table prefix; the surrogate key lets one row be deleted alone.
    {
        TableDef t{u"KQ41_INDIRIZZIAGGIUNTIVI"_s, u"shipping"_s, {}, {}};
        t.columns = {
            identityCol(u"KQ41_ID"_s, u"row number given by the database"_s),
            textCol(u"CORRIERE"_s, 100, u"carrier name, as KQ20_RAGSOC and KQ16_VETTORE1"_s),
            textCol(u"CLIENTE"_s, 20, u"customer code, as KQ01_CLIENTE"_s),
            textCol(u"INDIRIZZI"_s, 1000, u"one mail address, or several separated by \";\""_s),
        };
        registry.addTable(t);
    }

    // Logistics stock rows a note loads.
    {
        TableDef t{u"KQ27_SCSTOC"_s, u"shipping"_s, {}, {}};
        t.columns = {
            identityCol(u"KQ27_ID"_s, u"row number given by the database; the pieces' marks point to it"_s),
            intCol(u"KQ27_IDPATER"_s, u"parent row; 0 for a grouped load"_s),
            textCol(u"KQ27_Stato"_s, 1, u"\"G\" in stock"_s),
            textCol(u"KQ27_TipoStoc"_s, 10, u"year of the incoming note, as text"_s),
            dateCol(u"KQ27_DataInizio"_s, u"date of the incoming note"_s),
            textCol(u"KQ27_klog"_s, 20, u"day the row was written, as text"_s),
            textCol(u"KQ27_CodCli"_s, 20, u"customer"_s),
            textCol(u"KQ27_CodArt1"_s, 25, u"article"_s),
            textCol(u"KQ27_CodArt2"_s, 20, u"design"_s),
            textCol(u"KQ27_CodArt3"_s, 20, u"colour"_s),
            textCol(u"KQ27_CodArt4"_s, 20, u"work order of the piece; empty for a group"_s),
            textCol(u"KQ27_Descrizione"_s, 100, u"progressive of the piece; empty for a group"_s),
            textCol(u"KQ27_DDTIN_numero"_s, 10, u"number of the incoming note"_s),
            textCol(u"KQ27_DDTIN_data"_s, 20, u"date of the incoming note, as typed"_s),
            textCol(u"KQ27_DDTIN_mittente"_s, 50, u"destination code of the work order"_s),
            moneyCol(u"KQ27_DDTIN_quant"_s, u"gross metres"_s),
            moneyCol(u"KQ27_natoda_quant"_s, u"gross metres"_s),
            moneyCol(u"KQ27_cstk2_quant"_s, u"gross metres"_s),
            moneyCol(u"KQ27_Ccar_Quant"_s, u"net weight, kg"_s),
            intCol(u"KQ27_DDTIN_quantPZ"_s, u"pieces"_s),
            textCol(u"KQ27_DDTIN_UMIS"_s, 5, u"unit, \"MT\""_s),
            textCol(u"KQ27_cstk2_UMIS"_s, 5, u"unit, \"MT\""_s),
            textCol(u"KQ27_DDTIN_aspetto"_s, 10, u"grade of the piece"_s),
            textCol(u"KQ27_NatoDa_Mov"_s, 30, u"origin of the movement"_s),
            textCol(u"KQ27_DDTOUT_Numero"_s, 10, u"number of the outgoing note"_s),
            dateCol(u"KQ27_DDTOUT_data"_s, u"date of the outgoing note"_s),
        };
        t.indexes = {{u"KQ27_IX_DDTIN"_s, {u"KQ27_DDTIN_numero"_s, u"KQ27_TipoStoc"_s}, false}};
        registry.addTable(t);
    }
    // clang-format off
    registry.addColumns(u"KQ02_PEZZE"_s, {
        intCol(u"KQ02_TarLogisC"_s, u"KQ27_ID of the grouped stock row that loaded the piece; Null or 0 = none"_s),
        intCol(u"KQ02_TarLogisS"_s, u"KQ27_ID of the stock row that took the piece out"_s),
    });
    // clang-format on
}

} // namespace tz
