/*
 * Declares to the schema registry the tables, columns and indexes that billing works with.
 * registerBillingSchema is the entry point: it first registers two separate accounting layouts,
 * one built from journals and customer tables, the other from document and due-date tables, then
 * adds the program's own columns, its invoice log and the unique keys. Each table is built as a
 * local TableDef, given its columns and then its indexes, and handed to the registry. The order
 * matters at the end, where indexes are added by table name to tables registered earlier. Nothing
 * here reads or writes rows.
 */
#include "billing/billingarea.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Columns of one kind, declared from a list of names: the package's tables
// are wide, and the program gives most columns nothing but a fixed value.
void billingSchemaAdd(QList<ColumnDef> &cols, ColumnType type, int width, const QStringList &names)
{
    // Names are appended in list order, so a table's column order follows the order of the calls.
    // The width counts for Text alone: a Text call with 5 declares columns of width 5, while for
    // Integer, Money, DateTime and Memo a 0 is stored whatever was passed. Columns declared this
    // way carry no description, unlike those made with intCol, textCol and the like.
    for (const QString &n : names)
        cols << ColumnDef{n, type, type == ColumnType::Text ? width : 0, false, {}};
}

TableDef billingSchemaTable(const QString &name, const QString &group)
{
    // The two empty lists are the columns and the indexes. The caller fills them before addTable;
    // a table that needs no index, such as TPAG0000, leaves the second one empty.
    return TableDef{name, group, {}, {}};
}

// The package's customer key, addressing its customer tables.
QList<ColumnDef> billingSchemaCustomerKey()
{
    // Each call returns a new list, so a caller can append its own columns without touching the
    // other customer tables. The four names are repeated in the indexes of CLIA0000, CLIB0000 and
    // CIPA0000: renaming one here means changing those three indexes too.
    return {intCol(u"Entita"_s, u"company inside the package"_s), intCol(u"Mastro"_s, u"ledger"_s),
            intCol(u"Conto"_s, u"account"_s), intCol(u"Sottoc"_s, u"sub-account (the customer code)"_s)};
}

// Every table has its own braces and its own local t, so no column or index can carry over from
// one table to the next. The two journal tables use name lists because of their width; the smaller
// ones describe each column singly.
void registerBillingOpenSchema(SchemaRegistry &registry, const QString &group)
{
    {
        // Journal headers: the columns the registration of an invoice sets.
        TableDef t = billingSchemaTable(u"BROT0000"_s, group);
        // Entita and NumBrogliaccio together identify a journal. The same pair opens the row table
        // BROR0000, which is how rows are tied to their header, so both tables must keep the two
        // columns with the same type.
        billingSchemaAdd(t.columns, ColumnType::Integer, 0,
                         {u"Entita"_s, u"NumBrogliaccio"_s, u"Sezione"_s, u"MastroCli"_s, u"CapocCli"_s,
                          u"ContoCli"_s, u"SottocCli"_s, u"NumBAMDDT"_s, u"NumFattura"_s, u"NumeroProtocollo"_s,
                          u"AbiBancaApp"_s, u"CabBancaApp"_s, u"CodAgente"_s, u"CodAgente2"_s, u"CodCapoArea"_s,
                          u"CodDestinazione"_s, u"NumeroColli"_s, u"NumeroRotti"_s, u"AnnoPartita"_s,
                          u"IDDocumento"_s, u"IDUtente"_s, u"IDTerminale"_s, u"IDFiliale"_s, u"TotalePunti"_s,
                          u"CommittenteCodAna"_s, u"CaricatoreCodAna"_s, u"ProprMerceCodAna"_s});
        billingSchemaAdd(t.columns, ColumnType::DateTime, 0,
                         {u"DataRegBrogl"_s, u"DataDecorrenza"_s, u"DataBAMDDT"_s, u"DataFattura"_s});
        // Money serves here for every decimal value, not just amounts: the exchange rate and the
        // weights in kilograms are declared with it as well, since an Integer column would lose
        // their fractions.
        billingSchemaAdd(t.columns, ColumnType::Money, 0,
                         {u"ScontoInChiusura"_s, u"SpeseSpedizione"_s, u"SpesePercSpedizion"_s,
                          u"SpeseXUnitaSped"_s, u"SpeseImballo"_s, u"SpesePercImballo"_s, u"SpeseXUnitaImb"_s,
                          u"SpeseVarie"_s, u"SpesePercVarie"_s, u"SpeseXUnitaVar"_s, u"Cambio"_s, u"ImpAcconto"_s,
                          u"ImpContrassegno"_s, u"PesoNettoKg"_s, u"PesoLordoKg"_s, u"ValoreTotaleNetto"_s,
                          u"ScontoValMerce"_s, u"ScontoValCassa"_s});
        // Switches and flags ("x", "0", "1", "N", "M", ...).
        billingSchemaAdd(t.columns, ColumnType::Text, 5,
                         {u"SwTipoRate"_s, u"FlRaggrBolle"_s, u"FlRaggrEffetti"_s, u"FlAddebBolliEff"_s,
                          u"FlAddebSpeseBanc"_s, u"SwStampaDocumenti"_s, u"TipoBAMDDT"_s, u"TipoFattura"_s,
                          u"FlDDTEmessa"_s, u"FlDDTTrasfMag"_s, u"SwFatEmessa"_s, u"FlGeneratiMovim"_s,
                          u"CodListino"_s, u"flAddBolliFat"_s, u"CodDeposito"_s, u"CodDepositoDest"_s,
                          u"TipoVenAgente"_s, u"TipoVenAgente2"_s, u"TipoVenCapoArea"_s, u"CodValuta"_s,
                          u"CuraTrasporto"_s, u"FlCancellato"_s, u"SwStatoExport"_s, u"FlEDIAviexp"_s,
                          u"FlNoteAnniPrec"_s, u"FlGestDatiTrasp"_s, u"FlGestSchedaTrasp"_s,
                          u"TipoSoggettoConai"_s, u"TipoSoggettoRaee"_s});
        // CodPagamento has the same width, 10, as TPAG0000.codice, and UfficioIPA the same as in
        // CIPA0000. Widening a code in one table alone would let it hold values that the other
        // cannot take.
        billingSchemaAdd(t.columns, ColumnType::Text, 10,
                         {u"CodPagamento"_s, u"CausaleContabile"_s, u"CausaleMagazzino"_s, u"CodEsenzIva"_s,
                          u"UfficioIPA"_s, u"CodCatEconomica"_s, u"CodZona"_s, u"CodSpedizione"_s, u"CodPorto"_s,
                          u"CodImballo"_s, u"CodSpeseVarie"_s, u"OraInizioTrasp"_s, u"CodVettore1"_s,
                          u"CodVettore2"_s, u"GruppoPartita"_s, u"CodCatSconti"_s});
        // DataInizioTrasp is text of up to 20 characters and not one of the DateTime columns
        // above, so it takes a date already formatted as a string. OraInizioTrasp, in the list
        // before, is text too.
        billingSchemaAdd(t.columns, ColumnType::Text, 20,
                         {u"DataInizioTrasp"_s, u"NumeroPartita"_s, u"EDIMolo"_s, u"EDIPuntoScarico"_s, u"CIG"_s,
                          u"CUP"_s});
        billingSchemaAdd(t.columns, ColumnType::Text, 40,
                         {u"ContoCorrenteApp"_s, u"NomeModello"_s, u"CausaleTrasporto"_s, u"RifDocumento"_s,
                          u"CodiceCard"_s, u"TipologiaMerce"_s, u"RifAmministraz"_s});
        // These are free descriptions and names. The codes that go with the first four, such as
        // CodSpedizione and CodPorto, are in the list of width 10.
        billingSchemaAdd(t.columns, ColumnType::Text, 80,
                         {u"DescrSpedizione"_s, u"DescrPorto"_s, u"DescrImballo"_s, u"DescrSpeseVarie"_s,
                          u"DestinazioneNote"_s, u"Committente"_s, u"Caricatore"_s, u"ProprietarioMerce"_s});
        billingSchemaAdd(t.columns, ColumnType::Memo, 0, {u"Annotazioni"_s});
        // This index is not unique and only speeds up finding a header by its number. The unique
        // key on the same pair is added by registerBillingSchema, after the table has been
        // registered.
        t.indexes = {{u"IX_BROT0000_Numero"_s, {u"Entita"_s, u"NumBrogliaccio"_s}, false}};
        registry.addTable(t);
    }
    {
        // Journal rows.
        TableDef t = billingSchemaTable(u"BROR0000"_s, group);
        // NumRigo is the third part of a row's key, after Entita and NumBrogliaccio. The revenue
        // account is split over several integer columns, so a row names its account only when they
        // are set together.
        billingSchemaAdd(t.columns, ColumnType::Integer, 0,
                         {u"Entita"_s, u"NumBrogliaccio"_s, u"NumRigo"_s, u"CapocRicavi"_s, u"MastroRicavi"_s,
                          u"ContoRicavi"_s, u"SottocRicavi"_s, u"CProfRicavi1"_s, u"ContoCRRicavi1"_s,
                          u"SottocCRRicavi1"_s, u"CProfRicavi2"_s, u"ContoCRRicavi2"_s, u"SottocCRRicavi2"_s,
                          u"ProgRegistrazioneM"_s, u"ModoTrasportoINTRA"_s, u"NumeroColli"_s, u"NumeroRotti"_s,
                          u"DataDocumentoINTRA"_s, u"ProtocDichINTRA"_s, u"ProgSezione3INTRA"_s,
                          u"AnnoRettificaINTRA"_s});
        // Quantities, discounts, percentages, measures and prices all share the Money type, so the
        // type alone does not tell whether a value is an amount.
        billingSchemaAdd(t.columns, ColumnType::Money, 0,
                         {u"qta"_s, u"PrezzoNetto"_s, u"PrezzoLordo"_s, u"sconto1"_s, u"sconto2"_s, u"sconto3"_s,
                          u"sconto4"_s, u"ScontoValore"_s, u"PesoNettoKg"_s, u"PesoLordoKg"_s, u"ProvvAgente"_s,
                          u"ProvvAgente2"_s, u"ProvvCapoArea"_s, u"PercCompetenza1"_s, u"PercCompetenza2"_s,
                          u"QtaPrendi"_s, u"QtaPaghi"_s, u"ValoreStatistINTRA"_s, u"SpeseSpedizione"_s,
                          u"SpesePercSpedizion"_s, u"SpeseXUnitaSped"_s, u"SpeseImballo"_s, u"SpesePercImballo"_s,
                          u"SpeseXUnitaImb"_s, u"SpeseVarie"_s, u"SpesePercVarie"_s, u"SpeseXUnitaVar"_s,
                          u"Misura1"_s, u"Misura2"_s, u"Misura3"_s, u"PrezzoMisuraLordo"_s,
                          u"PrezzoMisuraNetto"_s, u"PrezzoNettoSc"_s, u"PrezzoNettoListino"_s});
        // Three characters is also the width of DO30_UM1 in the other layout, so a unit of measure
        // fits both.
        billingSchemaAdd(t.columns, ColumnType::Text, 3, {u"Serie"_s, u"UM"_s, u"UMListino"_s});
        billingSchemaAdd(t.columns, ColumnType::Text, 5,
                         {u"CategoriaBene"_s, u"CatOmogenea"_s, u"TipoPDC"_s, u"SwElabDistBase"_s,
                          u"TipoDistinta"_s, u"TipoRigo"_s, u"DestinazioneRigo"_s, u"FlIvaInclusa"_s, u"FlTgCol"_s,
                          u"TipoImporto"_s, u"TipoCRRicavi1"_s, u"TipoCRRicavi2"_s, u"CodDeposito"_s,
                          u"CodDepositoDest"_s, u"Listino"_s, u"PaeseDestinINTRA"_s, u"ProvOrigineINTRA"_s,
                          u"CondConsegnaINTRA"_s, u"SwPrelievo"_s, u"SwGestScChiusura"_s, u"FlPesoTotale"_s,
                          u"NaturaTransazINTRA"_s, u"PaesePagamINTRA"_s, u"ModErogazioneINTRA"_s,
                          u"ModIncassoINTRA"_s});
        // CodIVA matches the width of TIVA0000.Codice, where the rate of the VAT code is kept.
        billingSchemaAdd(t.columns, ColumnType::Text, 10,
                         {u"CodIVA"_s, u"CatMerceologica"_s, u"RaggrCatFin"_s, u"CategoriaFin"_s,
                          u"CodSpedizione"_s, u"CodImballo"_s, u"CodSpeseVarie"_s, u"CodFormula"_s,
                          u"CodServizioINTRA"_s, u"ServDoganaINTRA"_s, u"NaturaConai"_s});
        billingSchemaAdd(t.columns, ColumnType::Text, 20,
                         {u"Partita"_s, u"Commessa"_s, u"EDIMolo"_s, u"EDIPuntoScarico"_s, u"NumDocumentoINTRA"_s});
        // Articolo is as wide as DO30_CODART_MG66, 25 characters, so an article code that fits one
        // layout fits the other.
        billingSchemaAdd(t.columns, ColumnType::Text, 25, {u"Articolo"_s, u"VsArticolo"_s});
        billingSchemaAdd(t.columns, ColumnType::Text, 30, {u"EDIOrdineCliente"_s});
        // Written trimmed but never cut.
        billingSchemaAdd(t.columns, ColumnType::Memo, 0, {u"Descrizione"_s});
        // The leading pair lets the index serve both a search for all the rows of a journal and a
        // search for one row by its number.
        t.indexes = {{u"IX_BROR0000_Rigo"_s, {u"Entita"_s, u"NumBrogliaccio"_s, u"NumRigo"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"TLTM0000"_s, group);
        // The prefix "BRO " takes four of the eight characters and leaves four for the entity and
        // its padding: entity 12 gives six characters and two of padding, while an entity of five
        // digits would not fit. A look-up must build the key with the same padding, or it will not
        // match the stored one.
        t.columns = {textCol(u"EntityKey"_s, 8, u"\"BRO \" and the entity, padded to eight characters"_s),
                     intCol(u"LastNumber"_s, u"last number given"_s)};
        // Not unique by itself; registerBillingSchema adds the unique key on EntityKey.
        t.indexes = {{u"IX_TLTM0000_Key"_s, {u"EntityKey"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"CLIA0000"_s, group);
        t.columns = billingSchemaCustomerKey();
        // CodAnagrafico leads to the row of ANAA0000 that holds the customer's name and tax
        // country. The bank codes are text here but Integer in the journal header (AbiBancaApp,
        // CabBancaApp): moving a value from one to the other needs a conversion, and a code such
        // as 01234 becomes 1234.
        t.columns << intCol(u"CodAnagrafico"_s, u"registry entry (ANAA0000)"_s)
                  << textCol(u"CodAbi1"_s, 10, u"bank ABI code"_s) << textCol(u"CodCab1"_s, 10, u"bank CAB code"_s)
                  << textCol(u"ContoCorrente1"_s, 40, u"bank account"_s)
                  << textCol(u"CodIva"_s, 10, u"the customer's VAT code"_s);
        t.indexes = {{u"IX_CLIA0000_Cliente"_s, {u"Entita"_s, u"Mastro"_s, u"Conto"_s, u"Sottoc"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"CLIB0000"_s, group);
        t.columns = billingSchemaCustomerKey();
        // The closing discount also exists per payment type, in TPAG0000, so the two are separate
        // values with the same column name. A query that joins both tables has to say which one it
        // means.
        t.columns << moneyCol(u"ScontoChiusura"_s, u"closing discount"_s)
                  << textCol(u"flAddBolliFat"_s, 5, u"\"x\": stamp duty charged on invoices"_s)
                  << memoCol(u"CommentiDoc"_s, u"comments printed on the customer's documents"_s);
        t.indexes = {{u"IX_CLIB0000_Cliente"_s, {u"Entita"_s, u"Mastro"_s, u"Conto"_s, u"Sottoc"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"CIPA0000"_s, group);
        t.columns = billingSchemaCustomerKey();
        // A customer can have several offices, one row each, so the four key columns do not
        // identify a row here. The one to use by default is found through FlDefault.
        t.columns << textCol(u"UfficioIPA"_s, 10, u"office code for invoices to public bodies"_s)
                  << textCol(u"FlDefault"_s, 5, u"'x' on the customer's default office"_s);
        // It must stay non-unique, because the rows of a customer's several offices share the same
        // four values.
        t.indexes = {{u"IX_CIPA0000_Cliente"_s, {u"Entita"_s, u"Mastro"_s, u"Conto"_s, u"Sottoc"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"TPAG0000"_s, group);
        t.columns = {textCol(u"codice"_s, 10, u"payment type"_s), moneyCol(u"ScontoChiusura"_s, u"closing discount"_s)};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"TIVA0000"_s, group);
        // The rate is a percentage and not a fraction: 22 stands for 22 per cent, so a tax amount
        // is the taxable amount times the rate divided by 100.
        t.columns = {textCol(u"Codice"_s, 10, u"VAT code"_s), moneyCol(u"aliquotaiva"_s, u"VAT rate, per cent"_s)};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"ANAA0000"_s, group);
        t.columns = {intCol(u"CodAnagrafico"_s, u"registry entry"_s),
                     textCol(u"RagSocCognome"_s, 80, u"company name or surname"_s),
                     textCol(u"RagSocNome"_s, 80, u"second part of the name"_s),
                     textCol(u"NazioneFiscale"_s, 5, u"tax country"_s)};
        // CLIA0000 reaches this table through CodAnagrafico, not through the four-part customer
        // key, which this table does not have.
        t.indexes = {{u"IX_ANAA0000_Codice"_s, {u"CodAnagrafico"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"MOCR0000"_s, group);
        t.columns = {dateCol(u"DataRegistrazione"_s, u"registration date"_s),
                     intCol(u"ProgRegistrazione"_s, u"registration progressive"_s),
                     moneyCol(u"importo"_s, u"amount"_s)};
        // A registration is addressed by its date and its progressive together, and a look-up
        // should give both. MOVC0000 and MOVT0000 use the same pair, with C or T added to the
        // column names.
        t.indexes = {{u"IX_MOCR0000_Reg"_s, {u"DataRegistrazione"_s, u"ProgRegistrazione"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"MOVC0000"_s, group);
        t.columns = {dateCol(u"DataRegistrazioneC"_s, u"registration date"_s),
                     intCol(u"ProgRegistrazioneC"_s, u"registration progressive"_s),
                     moneyCol(u"ImpControp"_s, u"contra amount"_s),
                     intCol(u"MastroControp"_s, u"ledger of the contra account"_s)};
        // The date comes first, so the index also helps a search by date alone, but not one by
        // progressive alone.
        t.indexes = {{u"IX_MOVC0000_Reg"_s, {u"DataRegistrazioneC"_s, u"ProgRegistrazioneC"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"MOVT0000"_s, group);
        // The state is a property of the movement and is not part of the index: a query that wants
        // active movements only must test flstato itself, after finding the registration.
        t.columns = {dateCol(u"DataRegistrazioneT"_s, u"registration date"_s),
                     intCol(u"ProgRegistrazioneT"_s, u"registration progressive"_s),
                     textCol(u"flstato"_s, 5, u"state; \"A\" for an active movement"_s),
                     intCol(u"Sezione"_s, u"VAT section"_s), intCol(u"numerodocumento"_s, u"document number"_s)};
        t.indexes = {{u"IX_MOVT0000_Reg"_s, {u"DataRegistrazioneT"_s, u"ProgRegistrazioneT"_s}, false}};
        registry.addTable(t);
    }
}

// In this layout a company and a registration number tie a document's header, rows and due dates
// together, and customers and suppliers share one code column, told apart by a type column.
void registerBillingGammaSchema(SchemaRegistry &registry, const QString &group)
{
    {
        TableDef t = billingSchemaTable(u"DO11_DOCTESTATA"_s, group);
        t.columns = {intCol(u"DO11_DITTA_CG18"_s, u"company"_s), intCol(u"DO11_NUMREG_CO99"_s, u"registration"_s),
                     textCol(u"DO11_DOCUM_MG36"_s, 20, u"document type (\"CLS-FATRIEPDDT\" is 14 characters)"_s),
                     intCol(u"DO11_NUMDOC"_s, u"document number"_s), dateCol(u"DO11_DATADOC"_s, u"document date"_s),
                     intCol(u"DO11_CLIFOR_CG44"_s, u"customer or supplier"_s),
                     intCol(u"DO11_TIPOCF_CG44"_s, u"0 customer, 1 supplier"_s),
                     intCol(u"DO11_DITTACF_CG44"_s, u"company of the customer"_s)};
        // The index serves the step from a registration to its header. A search by document number
        // or date is not covered by it.
        t.indexes = {{u"IX_DO11_DOCTESTATA_Reg"_s, {u"DO11_DITTA_CG18"_s, u"DO11_NUMREG_CO99"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"DO30_DOCCORPO"_s, group);
        t.columns = {intCol(u"DO30_DITTA_CG18"_s, u"company"_s), intCol(u"DO30_NUMREG_CO99"_s, u"registration"_s),
                     intCol(u"DO30_PROGRIGA"_s, u"row"_s), textCol(u"DO30_CODART_MG66"_s, 25, u"article"_s),
                     textCol(u"DO30_Descart"_s, 80, u"description"_s), textCol(u"DO30_UM1"_s, 3, u"unit"_s),
                     moneyCol(u"DO30_QTA1"_s, u"quantity"_s), moneyCol(u"DO30_PREZZO1"_s, u"unit price"_s)};
        // The row number is left out, so the index finds the rows of a document without putting
        // them in order. A query that needs them in sequence must sort by DO30_PROGRIGA.
        t.indexes = {{u"IX_DO30_DOCCORPO_Reg"_s, {u"DO30_DITTA_CG18"_s, u"DO30_NUMREG_CO99"_s}, false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"EF01_SCADENZE"_s, group);
        // One document can have several due dates, a row for each instalment, so company and
        // registration alone can match more than one row. EF01_NUMRATA holds the instalment but is
        // not part of the key below.
        t.columns = {intCol(u"EF01_DITTA_CG18"_s, u"company"_s), intCol(u"EF01_NUMREG_CO99"_s, u"registration"_s),
                     intCol(u"EF01_RIGACONT_CG42"_s, u"accounting line"_s),
                     intCol(u"EF01_PROGEC_EC01"_s, u"progressive"_s), intCol(u"EF01_PROGEFF"_s, u"progressive"_s),
                     intCol(u"EF01_CLIFOR_CG44"_s, u"customer or supplier"_s),
                     intCol(u"EF01_TIPOCF_CG44"_s, u"0 customer, 1 supplier"_s),
                     textCol(u"EF01_CODPAG_CG62"_s, 10, u"payment term (CG62_CODPAG)"_s),
                     intCol(u"EF01_NUMDOC"_s, u"document number"_s), dateCol(u"EF01_DATADOC"_s, u"document date"_s),
                     dateCol(u"EF01_SCADE_S"_s, u"due date"_s), moneyCol(u"EF01_IMPEFF_S"_s, u"amount due"_s),
                     intCol(u"EF01_NUMRATA"_s, u"instalment"_s)};
        // All five columns are needed to single out one due date: two that differ only in
        // EF01_PROGEFF, 1 and 2, are separate rows. The first two columns alone still find every
        // due date of a registration.
        t.indexes = {{u"IX_EF01_SCADENZE_Chiave"_s,
                      {u"EF01_DITTA_CG18"_s, u"EF01_NUMREG_CO99"_s, u"EF01_RIGACONT_CG42"_s, u"EF01_PROGEC_EC01"_s,
                       u"EF01_PROGEFF"_s},
                      false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"EF04_SCADNOTE"_s, group);
        // The first five columns repeat the key of EF01_SCADENZE, in the same order, and tie a
        // note to its due date. Joining on fewer of them could attach the note, and with it the
        // paid mark, to another instalment.
        t.columns = {intCol(u"EF04_DITTA_CG18"_s, u"company"_s), intCol(u"EF04_NUMREG_CO99"_s, u"registration"_s),
                     intCol(u"EF04_RIGACONT_EF01"_s, u"accounting line"_s),
                     intCol(u"EF04_PROGEC_EF01"_s, u"progressive"_s), intCol(u"EF04_PROGEFF_EF01"_s, u"progressive"_s),
                     textCol(u"EF04_NOTEAMMIN"_s, 255, u"payment note; \"PAGATO\" at its start marks it paid"_s)};
        t.indexes = {{u"IX_EF04_SCADNOTE_Chiave"_s,
                      {u"EF04_DITTA_CG18"_s, u"EF04_NUMREG_CO99"_s, u"EF04_RIGACONT_EF01"_s, u"EF04_PROGEC_EF01"_s,
                       u"EF04_PROGEFF_EF01"_s},
                      false}};
        registry.addTable(t);
    }
    {
        TableDef t = billingSchemaTable(u"MG19_CLIFORVA"_s, group);
        t.columns = {intCol(u"MG19_DITTA_CG18"_s, u"company"_s),
                     intCol(u"MG19_CLIFOR_CG44"_s, u"customer or supplier"_s),
                     intCol(u"MG19_TIPOCF_CG44"_s, u"0 customer, 1 supplier"_s),
                     moneyCol(u"MG19_SCPERPIEDE"_s, u"foot-of-invoice discount"_s)};
        // EF01 and DO11 also carry the customer or supplier type, and so does this table, but the
        // index leaves it out. A customer and a supplier with the same code meet under one index
        // key, so a query must filter on MG19_TIPOCF_CG44 as well.
        t.indexes = {{u"IX_MG19_CLIFORVA_Cliente"_s, {u"MG19_DITTA_CG18"_s, u"MG19_CLIFOR_CG44"_s}, false}};
        registry.addTable(t);
    }
}

} // namespace

// The accounting package (either kind) owns these tables; the program reads
// them and writes only invoice journals and payment notes. Declared for the
// databases where the package is not installed (tests, demonstration),
// with only the columns the program touches.
void registerBillingSchema(SchemaRegistry &registry)
{
    // One group name covers both layouts, and both are registered on every call, with no test of
    // which package is in use.
    const QString group = u"accounting"_s;
    // This must come before the addIndex calls at the end, which name BROT0000, BROR0000 and
    // TLTM0000: the tables are declared in here.
    registerBillingOpenSchema(registry, group);
    registerBillingGammaSchema(registry, group);

    // The program's own invoice marks of a piece and the log of every change.
    registry.addColumns(u"KQ02_PEZZE"_s,
                        {moneyCol(u"KQ02_FATNUM"_s, u"invoice number of the piece; Null or 0 = not invoiced"_s),
                         dateCol(u"KQ02_FATDAT"_s, u"invoice date of the piece"_s)});
    // The log has the group "billing", not "accounting", because the program itself owns the
    // table.
    TableDef log{u"KQ39_LOGFATTURA"_s, u"billing"_s, {}, {}};
    // The invoice number is an integer here but Money on the piece (KQ02_FATNUM). A 0 is a real
    // entry that records a release, so it must not be read as a missing number.
    log.columns = {intCol(u"KQ39_FATNUM"_s, u"invoice number given (0: made invoiceable again)"_s),
                   moneyCol(u"KQ39_MT"_s, u"gross metres of the piece"_s),
                   moneyCol(u"KQ39_PEZZA"_s, u"global piece number"_s), dateCol(u"KQ39_data"_s, u"when"_s),
                   textCol(u"KQ39_operatore"_s, 50, u"user logged on"_s)};
    // Not unique on purpose: an invoice that covers three pieces leaves three rows with the same
    // number, and every release adds another row with 0.
    log.indexes = {{u"IX_KQ39_LOGFATTURA_Fat"_s, {u"KQ39_FATNUM"_s}, false}};
    registry.addTable(log);

    // --- Invoice-number corrections and the look-ups around them ---------
    // The copy of the invoice number that a forced marking or a replacement
    // leaves on the piece (the registration from a wizard list keeps it).
    registry.addColumns(u"KQ02_PEZZE"_s,
                        {intCol(u"KQ02_VERFAT"_s, u"invoice number last forced or replaced on the piece"_s)});
    // The processing catalogue's description, shown by the processing previews.
    registry.addColumns(u"KQ14_LAVORAZIONI"_s,
                        {textCol(u"KQ14_DESCRIZIONE"_s, 80, u"description of the processing"_s)});
    // --- Invoicing form: the processing group of a price-list row ("C" for
    // the tests, where the first-test-included code is looked for).
    registry.addColumns(u"KQ14_LAVORAZIONI"_s,
                        {textCol(u"KQ14_GRPLAV"_s, 3, u"processing group of the row (\"C\" tests)"_s)});

    // --- Registration of invoice drafts ---------------------------------
    // Two registrations can never share a journal number or a row number:
    // the numbers are drawn under the counter's lock, and these keys refuse
    // a duplicate that slipped through all the same.
    registry.addIndex(u"BROT0000"_s, {u"UX_BROT0000_Numero"_s, {u"Entita"_s, u"NumBrogliaccio"_s}, true});
    // The row number only has to be unique inside its journal: for entity 1, row 1 of journal 10
    // and row 1 of journal 11 can both exist, while a second row 1 in journal 10 is refused and
    // the insert fails.
    registry.addIndex(u"BROR0000"_s, {u"UX_BROR0000_Rigo"_s, {u"Entita"_s, u"NumBrogliaccio"_s, u"NumRigo"_s}, true});
    // This keeps a single counter row per entity. With two rows for one key, each could hold a
    // different LastNumber, and the same journal number could be drawn twice.
    registry.addIndex(u"TLTM0000"_s, {u"UX_TLTM0000_Key"_s, {u"EntityKey"_s}, true});
    // --- end of the registration's block --------------------------------
}

} // namespace tz
