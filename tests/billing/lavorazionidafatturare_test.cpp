// Previews of the processing lines still to invoice, on both engines: the
// lines of the general catalogue of customers of the configured ledger, not
// yet invoiced; per customer or for all; a ledger field without a number.
#include "billing/billingarea.h"
#include "billing/lavorazionidafatturare.h"

#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "datifatturazione.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class LavorazioniDaFatturareTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        DatiFatturazione d(conn());
        d.scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u""_s}, {u"KQ14_CODLAV"_s, u"STAB.LAV"_s},
                                         {u"KQ14_DESCRIZIONE"_s, u"Stabilità al Lavaggio"_s}});
        d.scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"0001005"_s}, {u"KQ14_CODLAV"_s, u"SOLO.CLI"_s},
                                         {u"KQ14_DESCRIZIONE"_s, u"Solo nel listino"_s}});
        d.scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 1}, {u"RagSocCognome"_s, u"Rossi"_s},
                                 {u"RagSocNome"_s, u"Tessuti"_s}});
        d.scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 2}, {u"RagSocCognome"_s, u"Bianchi"_s}});
        d.scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 1005},
                                 {u"CodAnagrafico"_s, 1}});
        // Customer 1006 has its ledger record under another master account.
        d.scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 999}, {u"Conto"_s, 2}, {u"Sottoc"_s, 1006},
                                 {u"CodAnagrafico"_s, 2}});
        d.dispo(u"24000001"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"F"_s}, {u"KQ01_SezioneIva"_s, 1}});
        d.dispo(u"24000002"_s, u"1006"_s, {{u"KQ01_STATO"_s, u"A"_s}});
        // Invoiced to another customer: the per-customer preview still goes by
        // the work order's own customer.
        d.dispo(u"24000003"_s, u"1005"_s,
                {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_SezioneIva"_s, 2}, {u"KQ01_CLI_1"_s, u"1006"_s}});
        const auto riga = [&](const QString &dispo, const QString &n, const QString &cod, const QString &fatt) {
            d.scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, dispo}, {u"KQ05_COD_SPROVA"_s, n},
                                       {u"KQ05_COD_APROVA"_s, cod}, {u"KQ05_FATTURATA"_s, fatt},
                                       {u"KQ05_PREZZO"_s, 13}, {u"KQ05_QUANTITA"_s, 1}});
        };
        riga(u"24000001"_s, u"1"_s, u"STAB.LAV"_s, u""_s);
        riga(u"24000001"_s, u"2"_s, u"STAB.LAV"_s, u"X"_s);  // invoiced
        riga(u"24000001"_s, u"3"_s, u"SOLO.CLI"_s, u""_s);   // not in the general catalogue
        riga(u"24000001"_s, u"4"_s, u"NESSUNA"_s, u""_s);    // in no catalogue
        riga(u"24000002"_s, u"1"_s, u"STAB.LAV"_s, u""_s);   // customer of another ledger
        riga(u"24000003"_s, u"1"_s, u"STAB.LAV"_s, u" "_s);  // blank mark: still to invoice
    }

    ParametriFattura parametri() const
    {
        ParametriFattura p;
        p.txtEntita = u"1"_s;
        return p;
    }
};

TEST_P(LavorazioniDaFatturareTest, LinesStillToInvoice)
{
    DatiFatturazione d(conn());
    const struct {
        const char *nome;
        bool perCliente;
        QString cliente, sezione;
        QStringList righe;
        QString entita = u"1"_s;
    } casi[] = {
        {"all customers", false, u""_s, u""_s, {u"24000001"_s, u"24000003"_s}},
        {"section 2", false, u""_s, u"2"_s, {u"24000003"_s}},
        {"section 0 shows every section", false, u""_s, u"0"_s, {u"24000001"_s, u"24000003"_s}},
        {"the reference customer", true, u"1005"_s, u""_s, {u"24000001"_s, u"24000003"_s}},
        {"no reference customer", true, u""_s, u""_s, {}},
        {"a customer of another ledger", true, u"1006"_s, u""_s, {}},
        {"entity read by its leading number", false, u""_s, u""_s, {u"24000001"_s, u"24000003"_s}, u" 1 sede"_s},
        {"entity without a number is entity 0", false, u""_s, u""_s, {}, u"abc"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriFattura p = parametri();
        p.txtEntita = c.entita;
        p.txtRefCodCli = c.cliente;
        p.txtCampo[12] = c.sezione;
        const EsitoQueryLavorazioni q = queryLavorazioniDaFatturare(p, c.perCliente, engine());
        ASSERT_TRUE(q.query.has_value());
        QStringList righe = d.colonna(q.query->sql, q.query->params, u"Disposizione"_s);
        righe.sort();
        EXPECT_EQ(righe, c.righe);
    }
    const EsitoQueryLavorazioni q = queryLavorazioniDaFatturare(parametri(), false, engine());
    EXPECT_EQ(d.colonna(q.query->sql + u" AND KQ05_CODNUMERO_KQ02 = '24000001'"_s, q.query->params,
                        u"KQ14_DESCRIZIONE"_s),
              QStringList{u"Stabilità al Lavaggio"_s});
}

TEST_P(LavorazioniDaFatturareTest, ButtonsShowTheGridWithoutDeletion)
{
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    ParametriFattura p = parametri();
    p.txtRefCodCli = u"1005"_s;
    p.txtRefDesCli = u"Rossi"_s;
    p.chkUnicoCriterioDDT = true;
    anteprimaLavorazioniCliente(p);
    EXPECT_FALSE(p.chkOpzNonCons);
    anteprimaLavorazioni(p);
    ASSERT_EQ(dialoghi.griglie.size(), 2);
    EXPECT_EQ(dialoghi.griglie[0].caption, u"Elenco Lavorazioni per il cliente Rossi"_s);
    EXPECT_EQ(dialoghi.griglie[1].caption, u"Elenco Lavorazioni"_s);
    EXPECT_FALSE(dialoghi.griglie[0].conElimina);
    EXPECT_FALSE(dialoghi.griglie[1].conElimina);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A master account without a number: no list, and no message either.
    p.txtParametriFTom[1] = u"abc"_s;
    anteprimaLavorazioni(p);
    EXPECT_EQ(dialoghi.griglie.size(), 2);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Lines stored under the other spelling of their work order (with an
// importer's blank after it) or of their processing code are still to
// invoice, as the registration bills them.
TEST_P(LavorazioniDaFatturareTest, LinesOfBothSpellingsAreListed)
{
    DatiFatturazione d(conn());
    d.dispo(u"2400004"_s, u"1005"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    d.scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400004 "_s}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                               {u"KQ05_COD_APROVA"_s, u"STAB.LAV"_s}, {u"KQ05_PREZZO"_s, 13},
                               {u"KQ05_QUANTITA"_s, 1}});
    d.scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, u"2400004"_s}, {u"KQ05_COD_SPROVA"_s, u"2"_s},
                               {u"KQ05_COD_APROVA"_s, u"STAB.LAV "_s}, {u"KQ05_PREZZO"_s, 13},
                               {u"KQ05_QUANTITA"_s, 1}});
    const EsitoQueryLavorazioni q = queryLavorazioniDaFatturare(parametri(), false, engine());
    ASSERT_TRUE(q.query.has_value());
    QStringList righe;
    for (const QString &r : d.colonna(q.query->sql, q.query->params, u"Disposizione"_s))
        righe << r.trimmed();
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"24000001"_s, u"24000003"_s, u"2400004"_s, u"2400004"_s}));
}

// A work order kept under both spellings of its number is two work orders:
// a line goes with the one its own code names, never also under the other
// one's customer (here 1006, of another ledger, whose line is not listed).
TEST_P(LavorazioniDaFatturareTest, EachSpellingOfAWorkOrderKeepsItsOwnLines)
{
    DatiFatturazione d(conn());
    d.dispo(u"2400005"_s, u"1006"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    d.dispo(u"2400005 "_s, u"1005"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    for (const QString &dispo : {u"2400005"_s, u"2400005 "_s})
        d.scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, dispo}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                                   {u"KQ05_COD_APROVA"_s, u"STAB.LAV"_s}, {u"KQ05_PREZZO"_s, 13},
                                   {u"KQ05_QUANTITA"_s, 1}});
    ParametriFattura p = parametri();
    p.txtRefCodCli = u"1005"_s;
    for (const bool perCliente : {false, true}) {
        SCOPED_TRACE(perCliente);
        const EsitoQueryLavorazioni q = queryLavorazioniDaFatturare(p, perCliente, engine());
        ASSERT_TRUE(q.query.has_value());
        QStringList righe;
        for (const QString &r : d.colonna(q.query->sql, q.query->params, u"Disposizione"_s))
            if (r.trimmed() == u"2400005"_s)
                righe << r;
        EXPECT_EQ(righe.size(), 1) << righe.join(u'|').toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(LavorazioniDaFatturareTest);

} // namespace
} // namespace tz::test
