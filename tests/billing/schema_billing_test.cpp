// The accounting package's stand-in tables: the columns the invoicing,
// the journal writers and the movement check rely on, in the package's
// group, made on an empty database of either engine.
#include "billing/billingarea.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// One expected table, as both tests below read it. The columns are the ones that must exist, not
// the full definition: a table with further columns still passes.
struct SchemaBillingCaso {
    QString tabella;
    // Compared with the registered group in the first test; in the second it decides whether the
    // table is queried at all.
    QString gruppo;
    QStringList colonne;
};

// The single list behind both tests. A row added here with the group "accounting" is checked in
// the registry and in a real database; with another group, in the registry alone.
QList<SchemaBillingCaso> schemaBillingCasi()
{
    // The four key columns that the customer tables share, put before each one's own: CIPA0000 is
    // thus checked for six, from Entita to FlDefault.
    const QStringList chiave = {u"Entita"_s, u"Mastro"_s, u"Conto"_s, u"Sottoc"_s};
    return {
        {u"BROT0000"_s, u"accounting"_s,
         {u"Entita"_s, u"NumBrogliaccio"_s, u"DataRegBrogl"_s, u"Sezione"_s, u"MastroCli"_s, u"ContoCli"_s,
          u"SottocCli"_s, u"CodPagamento"_s, u"TipoFattura"_s, u"NumFattura"_s, u"DataFattura"_s,
          u"AbiBancaApp"_s, u"ContoCorrenteApp"_s, u"UfficioIPA"_s, u"ScontoInChiusura"_s, u"flAddBolliFat"_s,
          u"DataInizioTrasp"_s, u"Annotazioni"_s, u"RifAmministraz"_s}},
        {u"BROR0000"_s, u"accounting"_s,
         {u"Entita"_s, u"NumBrogliaccio"_s, u"NumRigo"_s, u"Serie"_s, u"Articolo"_s, u"TipoRigo"_s,
          u"Descrizione"_s, u"UM"_s, u"qta"_s, u"PrezzoNetto"_s, u"PrezzoLordo"_s, u"CodIVA"_s,
          u"CProfRicavi1"_s, u"SottocCRRicavi1"_s, u"PercCompetenza1"_s, u"PrezzoNettoSc"_s,
          u"DataDocumentoINTRA"_s, u"NumDocumentoINTRA"_s}},
        {u"TLTM0000"_s, u"accounting"_s, {u"EntityKey"_s, u"LastNumber"_s}},
        {u"CLIA0000"_s, u"accounting"_s,
         chiave + QStringList{u"CodAnagrafico"_s, u"CodAbi1"_s, u"CodCab1"_s, u"ContoCorrente1"_s, u"CodIva"_s}},
        {u"CLIB0000"_s, u"accounting"_s, chiave + QStringList{u"ScontoChiusura"_s, u"flAddBolliFat"_s, u"CommentiDoc"_s}},
        {u"CIPA0000"_s, u"accounting"_s, chiave + QStringList{u"UfficioIPA"_s, u"FlDefault"_s}},
        {u"TPAG0000"_s, u"accounting"_s, {u"codice"_s, u"ScontoChiusura"_s}},
        {u"TIVA0000"_s, u"accounting"_s, {u"Codice"_s, u"aliquotaiva"_s}},
        {u"ANAA0000"_s, u"accounting"_s, {u"CodAnagrafico"_s, u"RagSocCognome"_s, u"RagSocNome"_s, u"NazioneFiscale"_s}},
        {u"MOCR0000"_s, u"accounting"_s, {u"DataRegistrazione"_s, u"ProgRegistrazione"_s, u"importo"_s}},
        {u"MOVC0000"_s, u"accounting"_s,
         {u"DataRegistrazioneC"_s, u"ProgRegistrazioneC"_s, u"ImpControp"_s, u"MastroControp"_s}},
        {u"MOVT0000"_s, u"accounting"_s,
         {u"DataRegistrazioneT"_s, u"ProgRegistrazioneT"_s, u"flstato"_s, u"Sezione"_s, u"numerodocumento"_s}},
        {u"DO11_DOCTESTATA"_s, u"accounting"_s,
         {u"DO11_DITTA_CG18"_s, u"DO11_NUMREG_CO99"_s, u"DO11_DOCUM_MG36"_s, u"DO11_NUMDOC"_s, u"DO11_DATADOC"_s,
          u"DO11_CLIFOR_CG44"_s, u"DO11_TIPOCF_CG44"_s, u"DO11_DITTACF_CG44"_s}},
        {u"DO30_DOCCORPO"_s, u"accounting"_s,
         {u"DO30_DITTA_CG18"_s, u"DO30_NUMREG_CO99"_s, u"DO30_PROGRIGA"_s, u"DO30_CODART_MG66"_s, u"DO30_Descart"_s,
          u"DO30_UM1"_s, u"DO30_QTA1"_s, u"DO30_PREZZO1"_s}},
        {u"EF01_SCADENZE"_s, u"accounting"_s,
         {u"EF01_DITTA_CG18"_s, u"EF01_NUMREG_CO99"_s, u"EF01_RIGACONT_CG42"_s, u"EF01_PROGEC_EC01"_s,
          u"EF01_PROGEFF"_s, u"EF01_CLIFOR_CG44"_s, u"EF01_TIPOCF_CG44"_s, u"EF01_CODPAG_CG62"_s, u"EF01_NUMDOC"_s,
          u"EF01_DATADOC"_s, u"EF01_SCADE_S"_s, u"EF01_IMPEFF_S"_s, u"EF01_NUMRATA"_s}},
        {u"EF04_SCADNOTE"_s, u"accounting"_s,
         {u"EF04_DITTA_CG18"_s, u"EF04_NUMREG_CO99"_s, u"EF04_RIGACONT_EF01"_s, u"EF04_PROGEC_EF01"_s,
          u"EF04_PROGEFF_EF01"_s, u"EF04_NOTEAMMIN"_s}},
        {u"MG19_CLIFORVA"_s, u"accounting"_s,
         {u"MG19_DITTA_CG18"_s, u"MG19_CLIFOR_CG44"_s, u"MG19_TIPOCF_CG44"_s, u"MG19_SCPERPIEDE"_s}},
        {u"KQ39_LOGFATTURA"_s, u"billing"_s,
         {u"KQ39_FATNUM"_s, u"KQ39_MT"_s, u"KQ39_PEZZA"_s, u"KQ39_data"_s, u"KQ39_operatore"_s}},
    };
}

// Looks only at the registered definitions, so it needs no database and runs once rather than per
// engine.
TEST(SchemaBilling, EachTableHasTheColumnsTheProgramUsesInItsGroup)
{
    registerBillingArea();
    const SchemaRegistry &r = SchemaRegistry::instance();
    for (const SchemaBillingCaso &c : schemaBillingCasi()) {
        SCOPED_TRACE(c.tabella.toStdString());
        const TableDef *t = r.table(c.tabella);
        // Fatal, since the pointer is dereferenced next: a missing table ends the whole test and
        // the tables after it go unchecked. A missing column does not, so one run lists them all.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->group, c.gruppo);
        for (const QString &col : c.colonne)
            EXPECT_NE(t->column(col), nullptr) << col.toStdString();
    }
    // Checked apart from the list because here a column's type matters too, which
    // SchemaBillingCaso cannot express.
    const TableDef *pezze = r.table(u"KQ02_PEZZE"_s);
    ASSERT_NE(pezze, nullptr);
    EXPECT_NE(pezze->column(u"KQ02_FATNUM"_s), nullptr);
    ASSERT_NE(pezze->column(u"KQ02_FATDAT"_s), nullptr);
    EXPECT_EQ(pezze->column(u"KQ02_FATDAT"_s)->type, ColumnType::DateTime);
    // Read after the registration, when the registry must report no conflicts; comparing with an
    // empty list makes a failure print the entries.
    EXPECT_EQ(r.conflicts(), QStringList());
}

class SchemaBillingDb : public DbTest {};

// The package's group alone is enough for a database without the package;
// each table then takes a row in the columns the program reads.
TEST_P(SchemaBillingDb, TheAccountingGroupIsMadeOnAnEmptyDatabase)
{
    registerBillingArea();
    // Must follow the registration and precede the queries. Only this group is asked for, which is
    // why the loop passes over KQ39_LOGFATTURA, listed under "billing".
    createSchema(u"accounting"_s);
    for (const SchemaBillingCaso &c : schemaBillingCasi()) {
        if (c.gruppo != u"accounting")
            continue;
        SCOPED_TRACE(c.tabella.toStdString());
        Query q(conn());
        // Naming the columns makes the engine itself check them: for TIVA0000 it runs "SELECT
        // Codice, aliquotaiva FROM TIVA0000". An empty table is enough, as no row is fetched, and
        // a failure does not stop the remaining tables.
        EXPECT_TRUE(q.exec(u"SELECT "_s + c.colonne.join(u", "_s) + u" FROM "_s + c.tabella))
            << q.lastError().toStdString();
    }
}

// A TEST_P suite runs only where it is instantiated, so this line is what makes the database test
// run.
TZ_INSTANTIATE_DB_TEST(SchemaBillingDb);

} // namespace
} // namespace tz::test
