/*
 * Declares eight tables of the accounting group, one block each: columns and indexes are filled in
 * on a local definition, which is then handed to the registry. Stock, movements and storage places
 * meet on company, series, article and warehouse, while customers, destinations and carriers each
 * carry a CodAnagrafico that leads to their name and address in ANAA0000.
 * registerAccountingSchema() runs this after the customer and supplier tables and before the test
 * register, which declares CLIA0000 and ANAA0000 again with fewer columns.
 */
#include "coreschema.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

// The accounting package's warehouse: stock balances, movements, warehouses,
// articles and their storage places, customers' delivery destinations and
// carriers, and the registry columns the picking office reads. The package
// owns and fills these tables; the program only reads them, always filtered
// by the package's company number (Entita). These declarations stand in for
// them where the package is not installed (tests, demonstration databases).
void registerAccountingMagazzinoSchema(SchemaRegistry &registry)
{
    const QString group = u"accounting"_s;
    // One definition shared by the seven tables that are kept per company; ANAA0000 alone does
    // without it. A change here reaches all seven.
    const ColumnDef entita = intCol(u"Entita"_s, u"company number inside the package"_s);
    {
        TableDef t{u"SALM0000"_s, group, {}, {}};
        // Balances are kept by year, so a query that leaves out Anno gets one article's rows for
        // several years together.
        t.columns = {entita,
                     textCol(u"Magazzino"_s, 10, u"warehouse (DEPO0000.Codice)"_s),
                     intCol(u"Anno"_s, u"year of the balance"_s),
                     textCol(u"Serie"_s, 10, u"series of the article"_s),
                     textCol(u"Articolo"_s, 25, u"article code"_s),
                     moneyCol(u"GiacenzaAttuale"_s, u"current stock"_s)};
        // Warehouse and year stand before the article, so this index suits a look-up that names
        // all five columns; with only company and article known, just the leading Entita narrows
        // the search. The closing false leaves it non-unique, so a second balance row for the same
        // key is not refused.
        t.indexes = {{u"IX_SALM0000_Articolo"_s,
                      {u"Entita"_s, u"Magazzino"_s, u"Anno"_s, u"Serie"_s, u"Articolo"_s},
                      false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"MOMA0000"_s, group, {}, {}};
        // QuantitaInput counts in the row's own UmInput, which need not be the unit in
        // ARTA0000.UmMagazzino: compare the two before setting a movement against a stock figure.
        t.columns = {entita,
                     textCol(u"Serie"_s, 10, u"series of the article"_s),
                     textCol(u"Articolo"_s, 25, u"article code"_s),
                     textCol(u"Deposito"_s, 10, u"warehouse (DEPO0000.Codice)"_s),
                     textCol(u"CausaleMagazzino"_s, 10, u"movement reason; \"427\" marks a receipt"_s),
                     dateCol(u"DataRegistrazione"_s, u"registration date"_s),
                     textCol(u"Descrizione"_s, 255, u"piece reference and storage place of the receipt"_s),
                     textCol(u"UmInput"_s, 5, u"unit of the quantity"_s),
                     moneyCol(u"QuantitaInput"_s, u"quantity"_s),
                     textCol(u"Commessa"_s, 20, u"piece number"_s),
                     intCol(u"RigaCommessa"_s, u"picking request served (KQ42_ID)"_s),
                     dateCol(u"DateTimeCreation"_s, u"when the movement was written"_s)};
        // Here the article comes before the warehouse, the reverse of SALM0000, so an article's
        // movements across several warehouses can be found through the index too. Commessa and
        // RigaCommessa are not in it.
        t.indexes = {{u"IX_MOMA0000_Articolo"_s, {u"Entita"_s, u"Serie"_s, u"Articolo"_s, u"Deposito"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"DEPO0000"_s, group, {}, {}};
        t.columns = {entita, textCol(u"Codice"_s, 10, u"warehouse code"_s),
                     textCol(u"Descrizione"_s, 80, u"description"_s),
                     textCol(u"TipoMagazzino"_s, 10, u"kind of warehouse"_s)};
        t.indexes = {{u"IX_DEPO0000_Codice"_s, {u"Entita"_s, u"Codice"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"ARTA0000"_s, group, {}, {}};
        // Serie and Articolo have the same widths, 10 and 25, as in SALM0000, MOMA0000 and
        // ARTH0000; change them together, since the four are matched on these columns.
        t.columns = {entita, textCol(u"Serie"_s, 10, u"series"_s), textCol(u"Articolo"_s, 25, u"article code"_s),
                     textCol(u"Descrizione"_s, 80, u"description"_s),
                     textCol(u"UmMagazzino"_s, 5, u"unit the warehouse counts the article in"_s)};
        t.indexes = {{u"IX_ARTA0000_Articolo"_s, {u"Entita"_s, u"Serie"_s, u"Articolo"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"ARTH0000"_s, group, {}, {}};
        t.columns = {entita, textCol(u"Serie"_s, 10, u"series"_s), textCol(u"Articolo"_s, 25, u"article code"_s),
                     textCol(u"Deposito"_s, 10, u"warehouse"_s),
                     textCol(u"Dislocazione"_s, 20, u"storage place of the article in that warehouse"_s)};
        // The storage place belongs to an article within one warehouse, so a join without Deposito
        // returns a row for each warehouse that holds the article.
        t.indexes = {{u"IX_ARTH0000_Articolo"_s, {u"Entita"_s, u"Serie"_s, u"Articolo"_s, u"Deposito"_s}, false}};
        registry.addTable(t);
    }
    {
        // Customer accounts and the registry: the columns the picking office
        // reads beside those the invoicing declares.
        TableDef t{u"CLIA0000"_s, group, {}, {}};
        // The test register declares Entita, Sottoc and CodAnagrafico of this table as well; keep
        // their names and types alike in both places.
        t.columns = {entita, intCol(u"Mastro"_s, u"ledger"_s), intCol(u"Conto"_s, u"account"_s),
                     intCol(u"Sottoc"_s, u"sub-account (the customer code)"_s),
                     intCol(u"CodAnagrafico"_s, u"registry entry (ANAA0000)"_s)};
        t.indexes = {{u"IX_CLIA0000_Cliente"_s, {u"Entita"_s, u"Mastro"_s, u"Conto"_s, u"Sottoc"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"ANAA0000"_s, group, {}, {}};
        // No Entita here: an entry is found by CodAnagrafico alone, and a company filter belongs
        // on the table that points to it.
        t.columns = {intCol(u"CodAnagrafico"_s, u"registry entry"_s),
                     textCol(u"RagSocCognome"_s, 80, u"company name or surname"_s),
                     textCol(u"RagSocNome"_s, 80, u"second part of the name"_s),
                     textCol(u"IndirizzoFiscale"_s, 80, u"address"_s),
                     textCol(u"NumCivicoFiscale"_s, 10, u"house number"_s),
                     textCol(u"CapFiscale"_s, 10, u"post code"_s),
                     textCol(u"ComuneFiscale"_s, 60, u"town"_s),
                     textCol(u"ProvinciaFiscale"_s, 5, u"province"_s),
                     textCol(u"PartitaIva"_s, 20, u"VAT number"_s)};
        t.indexes = {{u"IX_ANAA0000_Codice"_s, {u"CodAnagrafico"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"DESM0000"_s, group, {}, {}};
        // Destinations name the customer by Sottoc only, without the Mastro and Conto that
        // CLIA0000 has beside it. The address is reached through this row's own CodAnagrafico, not
        // the customer's.
        t.columns = {entita, intCol(u"Sottoc"_s, u"customer sub-account"_s),
                     intCol(u"ProgrDest"_s, u"destination number"_s),
                     intCol(u"CodAnagrafico"_s, u"registry entry of the destination (ANAA0000)"_s)};
        t.indexes = {{u"IX_DESM0000_Dest"_s, {u"Entita"_s, u"Sottoc"_s, u"ProgrDest"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t{u"CORR0000"_s, group, {}, {}};
        t.columns = {entita, textCol(u"CODICE"_s, 10, u"carrier code"_s),
                     intCol(u"CodAnagrafico"_s, u"registry entry of the carrier (ANAA0000)"_s)};
        t.indexes = {{u"IX_CORR0000_Codice"_s, {u"Entita"_s, u"CODICE"_s}, false}};
        registry.addTable(t);
    }
}

} // namespace tz
