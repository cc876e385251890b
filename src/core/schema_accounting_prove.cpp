#include "coreschema.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

// The test register keeps its entries and their printed sheets in two tables
// of the accounting package, and reads customers and suppliers from the
// package's ledgers. The package owns them; these declarations stand in for
// them where it is not installed (tests, demonstration databases), with the
// columns the register reads and writes.
void registerAccountingRegistroProveSchema(SchemaRegistry &registry)
{
    const QString group = u"accounting"_s;
    {
        TableDef t{u"WKPR0000"_s, group, {}, {}};
        t.columns = {
            identityCol(u"WKPR_ID"_s, u"register number, given by the database"_s),
            intCol(u"WKPR_CodCli"_s, u"customer (CLIA0000.Sottoc); 0 on a new entry"_s),
            dateCol(u"WKPR_Data"_s, u"test date"_s),
            textCol(u"WKPR_Art"_s, 25, u"article"_s),
            textCol(u"WKPR_Dis"_s, 25, u"design"_s),
            textCol(u"WKPR_Var"_s, 25, u"variant"_s),
            textCol(u"WKPR_Descrizione"_s, 100, u"description"_s),
            intCol(u"WKPR_CodFor"_s, u"supplier (FORA0000.Sottoc)"_s),
            textCol(u"WKPR_CodArtCli"_s, 30, u"the customer's article code"_s),
            textCol(u"WKPR_CodArtFor"_s, 30, u"the supplier's article code"_s),
            textCol(u"WKPR_Esito"_s, 30, u"overall outcome; \"Da eseguire\" on a new entry"_s),
            memoCol(u"WKPR_Valutazione"_s, u"evaluation notes, RTF"_s),
        };
        registry.addTable(t);
    }
    {
        TableDef t{u"WKPS0000"_s, group, {}, {}};
        t.columns = {
            identityCol(u"WKPS_ID"_s, u"row number, given by the database"_s),
            intCol(u"WKPS_IDProva_WKPR"_s, u"the register entry (WKPR_ID)"_s),
            textCol(u"WKPS_NomeProva"_s, 100, u"sheet name: \"Allegato Campioni\" or a template's name"_s),
            textCol(u"WKPS_Esito"_s, 30, u"\"non verificato\", \"SUPERATA\" or \"NON superata\""_s),
            dateCol(u"WKPS_DtInsert"_s, u"date of the last stamp"_s),
            textCol(u"WKPS_UtInsert"_s, 50, u"user of the last stamp"_s),
        };
        // One row per sheet of an entry.
        t.indexes = {{u"UX_WKPS0000_ProvaNome"_s, {u"WKPS_IDProva_WKPR"_s, u"WKPS_NomeProva"_s}, true}};
        registry.addTable(t);
    }
    // Customers and suppliers offered to the register (entita 1), named in
    // the package's registry.
    const QList<ColumnDef> conto = {
        intCol(u"Entita"_s, u"company inside the package"_s),
        intCol(u"Sottoc"_s, u"sub-account (the customer code)"_s),
        intCol(u"CodAnagrafico"_s, u"registry entry (ANAA0000)"_s),
    };
    registry.addTable(TableDef{u"CLIA0000"_s, group, conto, {}});
    {
        TableDef t{u"FORA0000"_s, group, conto, {}};
        t.columns[1].meaning = u"sub-account (the supplier code)"_s;
        registry.addTable(t);
    }
    registry.addTable(TableDef{u"ANAA0000"_s, group,
                               {intCol(u"CodAnagrafico"_s, u"registry entry"_s),
                                textCol(u"RagSocCognome"_s, 80, u"company name or surname"_s),
                                textCol(u"IndirizzoFiscale"_s, 80, u"address"_s),
                                textCol(u"ComuneFiscale"_s, 60, u"town"_s)},
                               {}});
}

} // namespace tz
