#include "clifor.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

// The accounting package owns these tables and fills them; the program only
// reads them. These declarations stand in for them where the package is not
// installed (tests, demonstration databases), with the columns read here.
void registerAccountingCliForSchema(SchemaRegistry &registry)
{
    const QString group = u"accounting"_s;
    {
        TableDef t{u"CG44_CLIFOR"_s, group, {}, {}};
        t.columns = {
            intCol(u"CG44_CLIFOR"_s, u"customer or supplier code"_s),
            intCol(u"CG44_TIPOCF"_s, u"0 customer, 1 supplier"_s),
            intCol(u"CG44_DITTA_CG18"_s, u"company"_s),
            intCol(u"CG44_FLGATTIVO"_s, u"1 = active"_s),
            intCol(u"CG44_CODICE_CG16"_s, u"name and address (CG16_CODICE)"_s),
            textCol(u"CG44_CODPAG_CG62"_s, 10, u"payment term (CG62_CODPAG)"_s),
        };
        t.indexes = {{u"IX_CG44_CLIFOR_Ditta"_s, {u"CG44_DITTA_CG18"_s, u"CG44_TIPOCF"_s, u"CG44_CLIFOR"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"CG16_ANAGGEN"_s, group, {}, {}};
        t.columns = {
            intCol(u"CG16_CODICE"_s, u"name-and-address code"_s),
            textCol(u"CG16_RAGSOANAG"_s, 80, u"name"_s),
            textCol(u"CG16_RAGSOANAG2"_s, 80, u"name, second line"_s),
            // The extended name that work orders, delivery notes and labels print.
            textCol(u"CG16_RAGSOANAGEX"_s, 80, u"extended name"_s),
            textCol(u"CG16_INDIRIZZO"_s, 80, u"address"_s),
            textCol(u"CG16_CAP"_s, 10, u"post code"_s),
            textCol(u"CG16_CITTA"_s, 60, u"town"_s),
            textCol(u"CG16_PROV"_s, 5, u"province"_s),
            textCol(u"CG16_PARTIVA"_s, 20, u"VAT number"_s),
            textCol(u"CG16_CODFISCALE"_s, 20, u"tax code"_s),
            textCol(u"CG16_TEL1NUM"_s, 30, u"telephone"_s),
            textCol(u"CG16_FAXNUM"_s, 30, u"fax"_s),
        };
        t.indexes = {{u"IX_CG16_ANAGGEN_Codice"_s, {u"CG16_CODICE"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"CG62_CONDPAGDES"_s, group, {}, {}};
        t.columns = {
            textCol(u"CG62_CODPAG"_s, 10, u"payment-term code"_s),
            textCol(u"CG62_DESCPAG"_s, 80, u"description"_s),
        };
        t.indexes = {{u"IX_CG62_CONDPAGDES_Cod"_s, {u"CG62_CODPAG"_s}, false}};
        registry.addTable(t);
    }
}

} // namespace tz
