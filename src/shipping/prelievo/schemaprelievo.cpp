/*
 * Builds the definition of the picking-request table, columns first and then indexes, and hands it
 * to the shared schema registry in one call, issuing no SQL of its own.
 */
#include "prelievo.h"

#include "platform/db/schema.h"

namespace tz::prelievo {

using namespace Qt::StringLiterals;

void registerPrelievoSchema()
{
    TableDef t{u"KQ42_RichiestePrelievo"_s, u"accounting"_s, {}, {}};
    // The 250 of KQ42_Annotazioni is also the limit stated for the notes box in
    // ModificheRichiesta, so the two must change together.
    t.columns = {
        intCol(u"KQ42_ID"_s, u"identifier, given by the application that writes the row"_s),
        intCol(u"KQ42_Entita"_s, u"company number in the accounting package"_s),
        dateCol(u"KQ42_DataRichiesta"_s, u"date of the request; may be Null"_s),
        textCol(u"KQ42_Magazzino"_s, 10, u"warehouse (DEPO0000.Codice)"_s),
        textCol(u"KQ42_Serie"_s, 10, u"series of the article"_s),
        textCol(u"KQ42_Articolo"_s, 25, u"article code"_s),
        intCol(u"KQ42_CodCli"_s, u"customer sub-account (CLIA0000.Sottoc)"_s),
        intCol(u"KQ42_CodDestinazione"_s, u"the customer's delivery destination (DESM0000.ProgrDest)"_s),
        moneyCol(u"KQ42_QuantRichiesto"_s, u"quantity requested"_s),
        moneyCol(u"KQ42_QtaEvasa"_s, u"quantity fulfilled"_s),
        dateCol(u"KQ42_DataConsegna"_s, u"delivery date"_s),
        textCol(u"KQ42_FlEvasa"_s, 5, u"\"X\" fulfilled; Null or empty still to be fulfilled"_s),
        textCol(u"KQ42_RifPezze"_s, 255, u"piece references: quantity \">\" piece number, joined by \"+\""_s),
        textCol(u"KQ42_Annotazioni"_s, 250, u"notes"_s),
    };
    // Column order matters in the second index: it serves a search by warehouse, or by warehouse,
    // series and article, but hardly one by article alone.
    t.indexes = {{u"IX_KQ42_RichiestePrelievo_ID"_s, {u"KQ42_ID"_s}, false},
                 {u"IX_KQ42_RichiestePrelievo_Articolo"_s,
                  {u"KQ42_Magazzino"_s, u"KQ42_Serie"_s, u"KQ42_Articolo"_s},
                  false}};
    // Comes last, when columns and indexes are both filled in.
    SchemaRegistry::instance().addTable(t);
}

} // namespace tz::prelievo
