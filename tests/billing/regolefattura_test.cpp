// The invoicing form's rules without the window: the load sequence and its
// settings, the VAT section and the accounting parameters, the document
// type, customer names, languages, the invoice-number dialog and the guided
// frame, on both engines where a table is read.
#include "billing/billingarea.h"
#include "billing/regolefattura.h"

#include "core/clifor.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>

#include <functional>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// The dates sit on borders: 31 March has no counterpart in February, which ends on the 29th in
// 2024 and on the 28th in 2023, and a day in January goes back into the previous year.
TEST(RegoleFatturaDate, LastDayOfThePreviousMonth)
{
    const std::pair<QDate, const char *> casi[] = {
        {QDate(2024, 6, 1), "31/05/2024"},  {QDate(2024, 6, 30), "31/05/2024"},
        {QDate(2024, 3, 15), "29/02/2024"}, {QDate(2023, 3, 31), "28/02/2023"},
        {QDate(2024, 1, 10), "31/12/2023"},
    };
    for (const auto &[oggi, atteso] : casi)
        EXPECT_EQ(RegoleFattura::ultimoGiornoMesePrecedente(oggi), QString::fromLatin1(atteso))
            << oggi.toString().toStdString();
}

// Gives the rules a company with three customers and a fixed date. A test builds a RegoleFattura
// over a ParametriFattura and an Ambiente, triggers a handler or a field change as the window
// would, and reads the outcome from the parameters, the colours and the messages shown.
class RegoleFatturaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        // Company 1 makes customer 100 Rossi Tessuti; a lookup that left the company out could
        // also meet Altra Ditta, stored under the same code.
        globals().CodiceDitta = 1;
        cliente(100, 7, 1, u"Rossi Tessuti"_s, u"IT01234567890"_s, u"RB60"_s);
        cliente(100, 8, 2, u"Altra Ditta"_s, u"IT999"_s, u"RB60"_s); // the same code in another company
        // Customer 70001 has no payment code and customer 200 neither that nor a VAT number, so
        // the information boxes can be seen empty. RB60 is the one payment code given a
        // description.
        cliente(70001, 9, 1, u"Cliente Estero"_s, u"DE123"_s, QString());
        cliente(200, 10, 1, u"Bianchi Filati"_s, QString(), QString());
        scrivi(u"CG62_CONDPAGDES"_s, {{u"CG62_CODPAG"_s, u"RB60"_s}, {u"CG62_DESCPAG"_s, u"Ri.Ba. 60 gg"_s}});
        LogFatturazione.clear();
    }
    // LogFatturazione and the company number outlive the test object, so they are reset here; a
    // leftover line would upset the counts that tests take from the log.
    void TearDown() override
    {
        LogFatturazione.clear();
        globals().CodiceDitta = 0;
        DbTest::TearDown();
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // A refused insert ends just this function, not its caller: cliente would still go on to
        // its second row, with the test already failed.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void cliente(int codice, int anagrafica, int ditta, const QString &nome, const QString &piva, const QString &pag)
    {
        // The name and VAT number go into the registry row, the payment code into the company's
        // row, and anagrafica joins the two. That is how the same codice can stand for different
        // names in two companies.
        scrivi(u"CG16_ANAGGEN"_s,
               {{u"CG16_CODICE"_s, anagrafica}, {u"CG16_RAGSOANAG"_s, nome}, {u"CG16_PARTIVA"_s, piva}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, ditta},
                                  {u"CG44_CODICE_CG16"_s, anagrafica},
                                  {u"CG44_CODPAG_CG62"_s, pag},
                                  {u"CG44_FLGATTIVO"_s, 1}});
    }
    void giornale(int numero, QDate data)
    {
        // The counter is static and goes on growing from test to test, so two calls do not get the
        // same NumBrogliaccio. Section 2 and type "F" are fixed: a case that needs other sections,
        // such as SectionChangeRefreshesTheLastInvoice, writes its own rows.
        static int brogliaccio = 0;
        scrivi(u"BROT0000"_s, {{u"Entita"_s, 1},
                               {u"NumBrogliaccio"_s, ++brogliaccio},
                               {u"Sezione"_s, 2},
                               {u"TipoFattura"_s, u"F"_s},
                               {u"DataFattura"_s, data},
                               {u"NumFattura"_s, numero}});
    }
    void listino(int cliente, const QString &lavorazione, double prezzo, const QString &gruppo = {})
    {
        // The price list holds the customer as a seven-character code, so 100 is stored as
        // "0000100". A longer number would go in whole, because rightJustified does not cut unless
        // told to.
        RecordValues v = {{u"KQ14_CODICE"_s, QString::number(cliente).rightJustified(7, u'0')},
                          {u"KQ14_CODLAV"_s, lavorazione},
                          {u"KQ14_PREZZO"_s, prezzo}};
        if (!gruppo.isEmpty())
            v.append({u"KQ14_GRPLAV"_s, gruppo});
        scrivi(u"KQ14_LAVORAZIONI"_s, v);
    }
    void parametriCliente(int cliente, int fatcon, const QString &lingua, const QString &nota)
    {
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, cliente},
                                   {u"KQ12_FATCON"_s, fatcon},
                                   {u"KQ12_Lingua3"_s, lingua},
                                   {u"KQ12_NOTAFT"_s, nota}});
    }
    static void tarno(const char *chiave, const QString &valore)
    {
        ScriviIni(pathTarnoIni(), u"Varie"_s, QString::fromLatin1(chiave), valore);
    }
    static void zerirad(const char *sezione, const char *chiave, const QString &valore)
    {
        ScriviIni(pathZeriradIni(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
    }

    RegoleFattura::Ambiente ambiente(int sezioni = 4, const QString &tipo = u"Open"_s) const
    {
        // Sections are numbered from 1, so slot 0 is left as it comes. The date is fixed at 15
        // June 2024, which gives the 31/05/2024 expected in many tests; reading the clock would
        // make those expectations move.
        RegoleFattura::Ambiente a;
        a.fattura = {conn(), 1, tipo};
        for (int i = 1; i <= sezioni; ++i)
            a.sezioni[i] = u"Sezione %1"_s.arg(i);
        a.numeroSezioni = sezioni;
        a.oggi = QDate(2024, 6, 15);
        return a;
    }

    // The rules write into this object and read it again later, so a test may change a field
    // directly between two calls. It has to outlive the RegoleFattura built on it.
    ParametriFattura p;
};

TEST_P(RegoleFatturaTest, LoadOnAJuneDay)
{
    RegoleFattura r(p, ambiente());
    r.carica();
    // The test day is 15/06/2024, so the last day of the previous month fills the closing date,
    // the issue date and the ends of the period alike.
    const QString fine = u"31/05/2024"_s;
    EXPECT_EQ(p.txtWizard[0], fine);
    EXPECT_EQ(p.txtWizard[3], fine);
    EXPECT_EQ(p.txtContab[0], fine);
    EXPECT_EQ(p.txtCampo[5], fine);
    EXPECT_EQ(p.txtCampo[7], fine);
    EXPECT_EQ(p.txtCampo[8], u"Periodo fino al "_s + fine);
    EXPECT_EQ(p.txtCampo[0], u"0"_s);
    EXPECT_EQ(p.txtCampo[1], u"9999999"_s);
    EXPECT_EQ(p.txtCampo[4], u"01/01/2000"_s);
    EXPECT_EQ(p.txtCampo[6], u"01/01/2009"_s);
    EXPECT_EQ(p.txtDatiRegFatt[1], fine);
    EXPECT_EQ(p.txtDatiRegFatt[4], fine);
    EXPECT_EQ(p.txtDatiRegFatt[3], u"2024"_s);
    EXPECT_EQ(p.optTipoDoc, 0);
    EXPECT_EQ(p.txtParamFATT[0], u"CLS-FATIMM"_s);
    EXPECT_FALSE(p.chkZGVisibile);
    EXPECT_TRUE(p.lblAvvisi.isEmpty());
    EXPECT_EQ(r.colore(u"txtContab(0)"_s), RegoleFattura::Grigio);
    // No CDC: both centres "0".
    EXPECT_FALSE(p.chkGestCR);
    EXPECT_EQ(p.txtParametriFTom[7], u"0"_s);
    EXPECT_EQ(p.txtParametriFTom[9], u"0"_s);
}

TEST_P(RegoleFatturaTest, LoadWarnsOfAnInvoiceIssuedAfterTheIssueDate)
{
    giornale(5, QDate(2024, 5, 31)); // the issue date itself: no warning
    {
        ParametriFattura q;
        RegoleFattura r(q, ambiente());
        r.carica();
        EXPECT_TRUE(q.lblAvvisi.isEmpty()) << q.lblAvvisi.toStdString();
    }
    // One day makes the difference: an invoice of 31/05 equals the proposed issue date and passes,
    // one of 01/06 is later and raises the warning.
    giornale(6, QDate(2024, 6, 1));
    RegoleFattura r(p, ambiente());
    r.carica();
    EXPECT_EQ(p.lblAvvisi, u"Attenzione l'ultima fattura è stata emessa il 01/06/2024, indicare una data uguale o "
                           "successiva"_s);
    EXPECT_EQ(r.colore(u"txtWizard(3)"_s), RegoleFattura::Rosso);
    EXPECT_EQ(r.colore(u"txtContab(0)"_s), RegoleFattura::Rosso);
    EXPECT_EQ(p.txtContab[0], u"31/05/2024"_s); // a warning blocks nothing
    // Journals that cannot be read are not "no invoice yet" where the
    // package keeps them; the other kind keeps none there.
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE BROT0000"_s));
    // With the table dropped the read itself fails; an emptied table would have read well and
    // meant "no invoice yet" for both kinds.
    for (const auto &[tipo, avviso] : {std::pair{u"Open"_s, u"Attenzione, data dell'ultima fattura emessa non letta: "
                                                            "verificare la data di emissione"_s},
                                       std::pair{u"Gamma"_s, QString()}}) {
        SCOPED_TRACE(tipo.toStdString());
        ParametriFattura q;
        RegoleFattura g(q, ambiente(4, tipo));
        g.carica();
        EXPECT_EQ(q.lblAvvisi, avviso);
        EXPECT_EQ(q.txtContab[0], u"31/05/2024"_s);
    }
}

TEST_P(RegoleFatturaTest, LoadSettings)
{
    struct Voce {
        const char *file; // "T" TarnoZT.ini [Varie], "Z" zerirad.ini [Fatturazione], "V" zerirad.ini [Varie]
        const char *chiave;
        const char *valore;
    };
    // A case lists the settings to write and a check on the parameters after the load, so covering
    // another setting takes a new row and no further test.
    struct Caso {
        const char *nome;
        QList<Voce> voci;
        std::function<void(const ParametriFattura &)> verifica;
    };
    const Caso casi[] = {
        {"document type summary", {{"T", "DocFatturaSuGestionale", "CLS-FATRIEPDDT"}},
         [](const ParametriFattura &q) {
             EXPECT_EQ(q.optTipoDoc, 1);
             EXPECT_EQ(q.txtParamFATT[0], u"CLS-FATRIEPDDT"_s);
         }},
        {"document type in lower case", {{"T", "DocFatturaSuGestionale", "cls-fatriepddt"}},
         [](const ParametriFattura &q) { EXPECT_EQ(q.optTipoDoc, 0); }},
        {"FattZG s", {{"V", "FattZG", "s"}}, [](const ParametriFattura &q) { EXPECT_TRUE(q.chkZGVisibile); }},
        {"FattZG S", {{"V", "FattZG", "S"}}, [](const ParametriFattura &q) { EXPECT_FALSE(q.chkZGVisibile); }},
        {"command", {{"T", "ComandoRegGestionale", "import.exe /ID:1"}},
         [](const ParametriFattura &q) { EXPECT_EQ(q.txtComandoRegGest, u"import.exe /ID:1"_s); }},
        {"section 2",
         {{"Z", "SezioneIva", "2"}},
         [](const ParametriFattura &q) {
             // Loaded from the settings, the section keeps its text as written, "2", whereas a
             // typed section becomes "002" in VatSectionDrivesTheAccountingParameters. The type
             // "F" and the causal "003" follow from the section in both.
             EXPECT_EQ(q.txtCampo[12], u"2"_s);
             EXPECT_EQ(q.txtParametriFTom[0], u"2"_s);
             EXPECT_EQ(q.txtParametriFTom[11], u"2"_s);
             EXPECT_EQ(q.txtParametriFTom[4], u"003"_s);
             EXPECT_EQ(q.txtParametriFTom[6], u"F"_s);
             EXPECT_EQ(q.txtSezioneIvaDescr, u"Sezione 2"_s);
         }},
        {"section 2 with type and causal",
         {{"Z", "SezioneIva", "2"}, {"Z", "TipoFattura", "FX"}, {"Z", "Causale", "005"}},
         [](const ParametriFattura &q) {
             // The two settings weigh differently beside a section: TipoFattura replaces the "F"
             // of section 2, but Causale "005" does not displace its "003". The next case shows
             // "005" winning when no section is set.
             EXPECT_EQ(q.txtParametriFTom[6], u"FX"_s);
             EXPECT_EQ(q.txtParametriFTom[4], u"003"_s); // section 2 decides
         }},
        {"causal without section", {{"Z", "Causale", "005"}},
         [](const ParametriFattura &q) { EXPECT_EQ(q.txtParametriFTom[4], u"005"_s); }},
        {"accounts",
         {{"Z", "Mastro", "160"}, {"Z", "Conto", "01"}, {"Z", "Sottoconto", "03"}, {"Z", "Iva", "010"}},
         [](const ParametriFattura &q) {
             EXPECT_EQ(q.txtParametriFTom[1], u"160"_s);
             EXPECT_EQ(q.txtParametriFTom[2], u"01"_s);
             EXPECT_EQ(q.txtParametriFTom[3], u"03"_s);
             EXPECT_EQ(q.txtParametriFTom[5], u"010"_s);
         }},
        {"section 4 without CDC",
         {{"Z", "SezioneIva", "4"}},
         [](const ParametriFattura &q) {
             EXPECT_EQ(q.txtParametriFTom[6], u"FC"_s);
             EXPECT_EQ(q.txtParametriFTom[7], u"0"_s); // the parameter rule's 70 gives way to "no CDC"
             EXPECT_EQ(q.txtParametriFTom[9], u"0"_s);
         }},
        {"CDC with centres",
         {{"Z", "CDC", "S"}, {"Z", "ProfRicavi", "15"}, {"Z", "ControCRicavi", "20"}},
         [](const ParametriFattura &q) {
             EXPECT_TRUE(q.chkGestCR);
             EXPECT_EQ(q.txtParametriFTom[7], u"15"_s);
             EXPECT_EQ(q.txtParametriFTom[9], u"20"_s);
         }},
        {"CDC alone", {{"Z", "CDC", "S"}},
         [](const ParametriFattura &q) {
             // With CDC on and no centres given, both fall back to "10"; without CDC both are "0",
             // as in the case of section 4 above.
             EXPECT_TRUE(q.chkGestCR);
             EXPECT_EQ(q.txtParametriFTom[7], u"10"_s);
             EXPECT_EQ(q.txtParametriFTom[9], u"10"_s);
         }},
        {"blank values count as missing", {{"Z", "Causale", "   "}, {"Z", "CDC", " "}},
         [](const ParametriFattura &q) {
             EXPECT_EQ(q.txtParametriFTom[4], u"003"_s);
             EXPECT_FALSE(q.chkGestCR);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both files are removed so that a case starts with just its own settings; a SezioneIva
        // left by an earlier row would alter the type and causal of the next.
        QFile::remove(pathTarnoIni());
        QFile::remove(pathZeriradIni());
        for (const Voce &v : c.voci) {
            // A letter other than "T" or "Z" is handled like "V", so a mistyped one lands in
            // [Varie] of zerirad.ini without complaint.
            const QString f = QString::fromLatin1(v.file);
            if (f == u"T")
                tarno(v.chiave, QString::fromLatin1(v.valore));
            else
                zerirad(f == u"Z" ? "Fatturazione" : "Varie", v.chiave, QString::fromLatin1(v.valore));
        }
        ParametriFattura q;
        RegoleFattura r(q, ambiente());
        r.carica();
        c.verifica(q);
    }
}

TEST_P(RegoleFatturaTest, VatSectionDrivesTheAccountingParameters)
{
    struct Caso {
        bool impostazioni; // Causale "005", ProfRicavi "15", SezioneIva "3"
        const char *sezione;
        const char *codice, *tipo, *causale, *centro, *descrizione;
        bool errata;
    };
    // The settings override some sections and not others: with Causale "005" and ProfRicavi "15",
    // section 1 takes 005 and 15 instead of 001 and 10, while section 4 keeps 009 and 70. Section
    // "9", beyond the four defined, falls back on SezioneIva "3" and is still flagged as wrong.
    const Caso casi[] = {
        {false, "4", "004", "FC", "009", "70", "Sezione 4", false},
        {false, "1", "001", "F", "001", "10", "Sezione 1", false},
        {true, "1", "001", "F", "005", "15", "Sezione 1", false},
        {true, "4", "004", "FC", "009", "70", "Sezione 4", false},
        {false, "2", "002", "F", "003", "10", "Sezione 2", false},
        // No setting to fall back on: the section code and what follows it stay.
        {false, "9", "", "F", "003", "10", "Sezione Iva ERRATA", true},
        {true, "9", "3", "F", "005", "15", "Sezione Iva ERRATA", true},
        {true, "", "3", "F", "005", "15", "Sezione Iva Unica (non definita)", false},
        {false, "abc", "", "F", "003", "10", "Sezione Iva ERRATA", true},
        // A section typed with decimals is the whole section it is written as:
        // section 4 invoices as "FC" with its causal and centre.
        {false, "3.6", "004", "FC", "009", "70", "Sezione 4", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.sezione) + (c.impostazioni ? " with settings" : ""));
        QFile::remove(pathZeriradIni());
        if (c.impostazioni) {
            zerirad("Fatturazione", "Causale", u"005"_s);
            zerirad("Fatturazione", "ProfRicavi", u"15"_s);
            zerirad("Fatturazione", "SezioneIva", u"3"_s);
        }
        ParametriFattura q;
        // carica is not called, so what is checked comes from the section change alone, which
        // looks up the settings itself.
        RegoleFattura r(q, ambiente());
        r.setTxtCampo(12, u"x"_s); // start from a change, so "" changes too
        r.setTxtCampo(12, QString::fromLatin1(c.sezione));
        EXPECT_EQ(q.txtParametriFTom[0], QString::fromLatin1(c.codice));
        if (!q.txtParametriFTom[0].isEmpty()) {
            EXPECT_EQ(q.txtParametriFTom[11], q.txtParametriFTom[0]);
        }
        EXPECT_EQ(q.txtParametriFTom[6], QString::fromLatin1(c.tipo));
        EXPECT_EQ(q.txtParametriFTom[4], QString::fromLatin1(c.causale));
        EXPECT_EQ(q.txtParametriFTom[7], QString::fromLatin1(c.centro));
        EXPECT_EQ(q.txtSezioneIvaDescr, QString::fromUtf8(c.descrizione));
        EXPECT_EQ(q.sezioneIvaErrata, c.errata);
        EXPECT_EQ(r.colore(u"txtSezioneIvaDescr"_s), c.errata ? RegoleFattura::Rosso : RegoleFattura::Grigio);
    }
}

TEST_P(RegoleFatturaTest, SectionStepperStaysWithinTheSections)
{
    // Button 0 steps up and button 1 down. At either end the section stays put; an empty field
    // goes to "1" on the way up and stays empty on the way down. With no sections defined, even a
    // "2" is left alone.
    struct Caso {
        int sezioni;
        const char *da;
        int bottone;
        const char *a;
    };
    const Caso casi[] = {
        {3, "3", 0, "3"}, {3, "1", 1, "1"}, {3, "2", 0, "3"}, {3, "2", 1, "1"},
        {3, "", 0, "1"},  {3, "", 1, ""},   {0, "", 0, ""},   {0, "2", 1, "2"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.da) + (c.bottone ? " -" : " +"));
        ParametriFattura q;
        RegoleFattura r(q, ambiente(c.sezioni));
        // The starting section is assigned straight to the parameter rather than through
        // setTxtCampo, so the section rule has not run before the step under test.
        q.txtCampo[12] = QString::fromLatin1(c.da);
        r.cmdSez(c.bottone);
        EXPECT_EQ(q.txtCampo[12], QString::fromLatin1(c.a));
    }
    // The step runs the section rule: "+" from 3 to 4 turns the type to "FC".
    RegoleFattura r(p, ambiente(4));
    r.setTxtCampo(12, u"3"_s);
    r.cmdSez(0);
    EXPECT_EQ(p.txtParametriFTom[0], u"004"_s);
    EXPECT_EQ(p.txtParametriFTom[6], u"FC"_s);
}

// Each section change, typed or stepped, refreshes the reminder of the last
// invoice for the new section and proposes the number after it.
TEST_P(RegoleFatturaTest, SectionChangeRefreshesTheLastInvoice)
{
    // Journal number, section and invoice number: section 2 ends at 57 and section 3 at 80, while
    // section 4 has no invoice, which makes its proposal start at 1.
    const std::tuple<int, int, int> giornali[] = {{1, 2, 57}, {2, 3, 80}};
    for (const auto &[numero, sezione, fattura] : giornali)
        scrivi(u"BROT0000"_s, {{u"Entita"_s, 1},
                               {u"NumBrogliaccio"_s, numero},
                               {u"Sezione"_s, sezione},
                               {u"TipoFattura"_s, u"F"_s},
                               {u"DataFattura"_s, QDate(2024, 5, 2)},
                               {u"NumFattura"_s, fattura}});
    struct Passo {
        const char *nome;
        std::function<void(RegoleFattura &)> fai;
        const char *ultima, *proposta;
    };
    const Passo passi[] = {
        {"section 2 typed", [](RegoleFattura &r) { r.setTxtCampo(12, u"2"_s); }, "57", "58"},
        {"+ to section 3", [](RegoleFattura &r) { r.cmdSez(0); }, "80", "81"},
        {"+ to section 4, none there", [](RegoleFattura &r) { r.cmdSez(0); }, "", "1"},
        {"- back to 3", [](RegoleFattura &r) { r.cmdSez(1); }, "80", "81"},
    };
    p.txtContab[0] = u"31/05/2024"_s;
    // One rules object serves all the steps, so each starts from the section the one before it
    // left: 2, 3, 4 and back to 3. The order of the rows therefore matters.
    RegoleFattura r(p, ambiente(4));
    for (const Passo &x : passi) {
        SCOPED_TRACE(x.nome);
        x.fai(r);
        EXPECT_EQ(p.txtDatiUFA[1], QString::fromLatin1(x.ultima));
        EXPECT_EQ(p.txtContab[1], QString::fromLatin1(x.proposta));
    }
}

TEST_P(RegoleFatturaTest, DocumentTypeQuestion)
{
    struct Caso {
        int prima;
        int clic;
        Answer risposta;
        int dopo;
        const char *scritto; // nullptr: the setting untouched
        bool fileBloccato = false; // TarnoZT.ini cannot be written
    };
    const Caso casi[] = {
        {0, 1, Answer::No, 0, nullptr},
        {0, 0, Answer::No, 0, nullptr}, // the option already selected stays selected
        {1, 0, Answer::No, 1, nullptr},
        {0, 1, Answer::Yes, 1, "CLS-FATRIEPDDT"},
        {1, 0, Answer::Yes, 0, "CLS-FATIMM"},
        // The shared file refuses the write: said, and the type every
        // workplace reads stays the one shown.
        {0, 1, Answer::Yes, 0, nullptr, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.prima) + " -> " + std::to_string(c.clic) + (c.fileBloccato ? " blocked" : ""));
        QFile::remove(pathTarnoIni());
        if (c.fileBloccato) {
            // A directory standing under the file's name makes the write fail without touching
            // access rights.
            ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
        }
        ScriptedPromptService prompts;
        prompts.answer(c.risposta);
        ParametriFattura q;
        q.optTipoDoc = c.prima;
        q.txtParamFATT[0] = ParametriFattura::tipoDoc(c.prima);
        RegoleFattura r(q, ambiente());
        r.optTipoDoc_MouseUp(c.clic);
        ASSERT_EQ(prompts.shown.size(), c.fileBloccato ? 2 : 1);
        EXPECT_EQ(prompts.shown[0].text, u"Conferma modifica tipo documento ?"_s);
        EXPECT_EQ(prompts.shown[0].title, u"Tipo Documento Gestionale"_s);
        if (c.fileBloccato) {
            EXPECT_TRUE(prompts.shown[1].text.startsWith(u"Impossibile salvare il tipo documento"_s))
                << prompts.shown[1].text.toStdString();
            // rmdir removes a directory only when it is empty, so this also shows that nothing was
            // written inside it, and it frees the name for the reads below.
            EXPECT_TRUE(QDir().rmdir(pathTarnoIni()));
        }
        EXPECT_EQ(q.optTipoDoc, c.dopo);
        EXPECT_EQ(q.txtParamFATT[0], ParametriFattura::tipoDoc(c.dopo));
        EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"DocFatturaSuGestionale"_s),
                  c.scritto ? QString::fromLatin1(c.scritto) : QString());
        // Reading the key is not enough: an empty answer could also come from a file created
        // without a value, and a refused change has to leave no file at all.
        EXPECT_EQ(QFile::exists(pathTarnoIni()), c.scritto != nullptr);
    }
}

TEST_P(RegoleFatturaTest, AccountingCommandSavedWhenLeavingTheField)
{
    RegoleFattura r(p, ambiente());
    // The command holds quotes, backslashes and a slash option, so the comparison also shows that
    // writing and reading the ini file keep them unchanged.
    p.txtComandoRegGest = u"\"C:\\Gest\\imp.exe\" /ID:2"_s;
    r.txtComandoRegGest_LostFocus();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), p.txtComandoRegGest);
    p.txtComandoRegGest.clear();
    r.txtComandoRegGest_LostFocus();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), QString());
    // A file that refuses the write: said, and the command typed stays in
    // the field for another try.
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
    // Building the service is enough for messages to reach its shown list; it is handed to nobody,
    // so it has to exist before the handler runs.
    ScriptedPromptService prompts;
    p.txtComandoRegGest = u"imp.exe /ID:3"_s;
    r.txtComandoRegGest_LostFocus();
    EXPECT_TRUE(QDir().rmdir(pathTarnoIni()));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(u"Impossibile salvare il comando"_s))
        << prompts.shown[0].text.toStdString();
    EXPECT_EQ(p.txtComandoRegGest, u"imp.exe /ID:3"_s);
}

// The shared file could not be read when the form loaded: the empty field
// is no command the user chose, and leaving it does not erase the one every
// workstation runs; a command typed afterwards is saved as usual.
TEST_P(RegoleFatturaTest, ACommandNotReadAtLoadIsNotErasedWhenLeavingTheField)
{
    tarno("ComandoRegGestionale", u"imp.exe /ID:2"_s);
    // The file is moved aside and a directory takes its name, so something stands there that
    // cannot be read as settings. A file simply missing would instead mean that no command is set.
    const QString accanto = pathTarnoIni() + u".da_parte"_s;
    ASSERT_TRUE(QFile::rename(pathTarnoIni(), accanto));
    ASSERT_TRUE(QDir().mkdir(pathTarnoIni()));
    RegoleFattura r(p, ambiente());
    r.carica();
    ASSERT_TRUE(QDir().rmdir(pathTarnoIni()));
    // The readable file comes back before the field is left: with the directory still in place the
    // write would fail anyway, and the test would prove nothing.
    ASSERT_TRUE(QFile::rename(accanto, pathTarnoIni()));
    EXPECT_EQ(p.txtComandoRegGest, QString());

    r.txtComandoRegGest_LostFocus();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), u"imp.exe /ID:2"_s);
    p.txtComandoRegGest = u"imp.exe /ID:3"_s;
    r.txtComandoRegGest_LostFocus();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), u"imp.exe /ID:3"_s);
}

TEST_P(RegoleFatturaTest, CustomerNamesOfTheRange)
{
    RegoleFattura r(p, ambiente());
    // The code is taken from the leading digits: "100abc" finds customer 100, while "abc" finds
    // none. A code of no customer, such as 555, empties the name but leaves the label visible.
    const std::pair<const char *, const char *> casi[] = {
        {"100", "Rossi Tessuti"}, {"200", "Bianchi Filati"}, {"555", ""}, {"abc", ""}, {"100abc", "Rossi Tessuti"},
        {"", ""},
    };
    for (const auto &[testo, nome] : casi) {
        r.setTxtCampo(1, QString::fromLatin1(testo));
        EXPECT_EQ(p.lbldescli[1], QString::fromLatin1(nome)) << testo;
        EXPECT_TRUE(r.lbldescliVisibile(1));
    }
    // Without the customer registry the label hides, and stays hidden.
    tarno("NoAna", u"S"_s);
    // NoAna takes effect when a field next changes, not on the labels as a whole: label 0 hides as
    // its field is set, while label 1, not touched since, stays visible.
    r.setTxtCampo(0, u"100"_s);
    EXPECT_FALSE(r.lbldescliVisibile(0));
    r.setTxtCampo(0, QString());
    EXPECT_FALSE(r.lbldescliVisibile(0));
    EXPECT_TRUE(r.lbldescliVisibile(1));
}

// The three places a customer's name stands: the range's first field and
// the guided frame's two, each with the label its name goes to.
struct CampoNomeCliente {
    const char *nome;
    std::function<void(RegoleFattura &)> scrivi;
    std::function<QString(const ParametriFattura &)> etichetta;
};

// The label index runs one behind the guided frame's field: setTxtWizard(1, ...) answers in
// lbldescliWiz[0] and setTxtWizard(2, ...) in lbldescliWiz[1]. The two tests below loop over this
// table, so a further place is covered by adding a row.
const CampoNomeCliente kCampiNomeCliente[] = {
    {"dal cliente", [](RegoleFattura &r) { r.setTxtCampo(0, u"100"_s); },
     [](const ParametriFattura &p) { return p.lbldescli[0]; }},
    {"cliente commit.", [](RegoleFattura &r) { r.setTxtWizard(1, u"100"_s); },
     [](const ParametriFattura &p) { return p.lbldescliWiz[0]; }},
    {"fatturare a", [](RegoleFattura &r) { r.setTxtWizard(2, u"200"_s); },
     [](const ParametriFattura &p) { return p.lbldescliWiz[1]; }},
};

// A customer's name that cannot be read is said where the name stands, in
// the range's labels and the guided frame's alike: an empty label reads as
// a code of no customer.
TEST_P(RegoleFatturaTest, CustomerNamesThatCannotBeReadAreSaid)
{
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG16_ANAGGEN RENAME COLUMN CG16_RAGSOANAG TO CG16_ALTRO"_s, {}, conn()));
    for (const auto &c : kCampiNomeCliente) {
        SCOPED_TRACE(c.nome);
        // Setting field 1 of the guided frame also fills field 2, so without a fresh p the last
        // row could pass on the message left by the row before it.
        p = ParametriFattura{};
        RegoleFattura r(p, ambiente());
        c.scrivi(r);
        EXPECT_TRUE(c.etichetta(p).startsWith(u"Nome del cliente non letto"_s)) << c.etichetta(p).toStdString();
    }
}

// A TarnoZT.ini that stands but cannot be read may well say NoAna "S": no
// name is looked up nor reference customer loaded, and the label says why.
TEST_P(RegoleFatturaTest, CustomerNamesWithTheSharedSettingsUnread)
{
    // The file says "N", not the "S" that switches names off, so a name held back here comes from
    // the file being unreadable and not from its value.
    tarno("NoAna", u"N"_s);
    const QString accanto = pathTarnoIni() + u".da_parte"_s;
    ASSERT_TRUE(QFile::rename(pathTarnoIni(), accanto));
    ASSERT_TRUE(QDir().mkdir(pathTarnoIni()));
    for (const auto &c : kCampiNomeCliente) {
        SCOPED_TRACE(c.nome);
        p = ParametriFattura{};
        RegoleFattura r(p, ambiente());
        c.scrivi(r);
        EXPECT_EQ(c.etichetta(p), u"Impostazioni TarnoZT.ini non lette"_s);
        EXPECT_EQ(p.txtRefCodCli, QString());
    }
    ASSERT_TRUE(QDir().rmdir(pathTarnoIni()));
    ASSERT_TRUE(QFile::rename(accanto, pathTarnoIni()));
}

TEST_P(RegoleFatturaTest, LanguageRules)
{
    RegoleFattura r(p, ambiente());
    r.optLingua_Click(4);
    EXPECT_EQ(p.txtLingua, u"4"_s);
    EXPECT_EQ(p.txtContab[6], u"Kontrollieren folgende rollen:"_s);
    EXPECT_EQ(p.txtContab[7], u"Lagerbestande rollen:"_s);
    EXPECT_EQ(p.txtContab[8], u"Verpackung geweben"_s);
    r.optLingua_Click(2);
    EXPECT_EQ(p.txtContab[6], u"Inspected following rolls"_s);
    // The customer's language counts only under "Predefinita".
    r.setTxtLinguaCli(u"3"_s);
    // The customer's 3 is decoded to "Francese" at once, but the invoice stays in 2 because a
    // language was picked by hand. optLingua_Click(0) hands the choice back to the customer, and 3
    // takes effect with the French headings.
    EXPECT_EQ(p.txtLingua, u"2"_s);
    EXPECT_EQ(p.txtDecodLinguaDef, u"Francese"_s);
    r.optLingua_Click(0);
    EXPECT_EQ(p.txtLingua, u"3"_s);
    EXPECT_EQ(p.txtContab[6], u"Controlées les suivantes rouleaux"_s);
    r.setTxtLinguaCli(u"1"_s);
    EXPECT_EQ(p.txtContab[6], u"Visitate le seguenti pezze:"_s);
    EXPECT_EQ(p.txtDecodLinguaDef, u"Italiano"_s);
    // A number outside 1..4 leaves the headings and the name alone.
    p.txtContab[6] = u"a mano"_s;
    r.setTxtLinguaCli(u"7"_s);
    EXPECT_EQ(p.txtContab[6], u"a mano"_s);
    EXPECT_EQ(p.txtDecodLinguaDef, u"Italiano"_s);
}

TEST_P(RegoleFatturaTest, CustomerInformationColours)
{
    RegoleFattura r(p, ambiente());
    EXPECT_EQ(r.colore(u"txtInfo(0)"_s), RegoleFattura::Grigio);
    r.setTxtInfo(0, u"IT1"_s);
    EXPECT_EQ(r.colore(u"txtInfo(0)"_s), RegoleFattura::Azzurro);
    // Two blanks count as empty and turn the box red; grey is the colour of a box that has not
    // been set yet.
    r.setTxtInfo(0, u"  "_s);
    EXPECT_EQ(r.colore(u"txtInfo(0)"_s), RegoleFattura::Rosso);
}

TEST_P(RegoleFatturaTest, SelectionFieldHighlight)
{
    RegoleFattura r(p, ambiente());
    r.txtCampo_Focus(3, true);
    EXPECT_EQ(r.colore(u"txtCampo(3)"_s), RegoleFattura::GialloFuoco);
    EXPECT_FALSE(r.colore(u"txtCampo(4)"_s).isValid());
    r.txtCampo_Focus(3, false);
    EXPECT_FALSE(r.colore(u"txtCampo(3)"_s).isValid());
}

TEST_P(RegoleFatturaTest, InvoiceNumberDialog)
{
    giornale(40, QDate(2024, 1, 1));  // 1 January: never counts
    giornale(40, QDate(2024, 5, 31)); // the issue date itself: never counts
    // Of these invoices, the one of 10/03 is what raises the question: 20 passes without it
    // although two invoices carry 40 and one of 2023 carries 50, whereas 10 is below 12 and asks.
    giornale(12, QDate(2024, 3, 10));
    giornale(50, QDate(2023, 6, 1)); // an earlier year
    struct Caso {
        const char *nome;
        QList<Answer> risposte;
        std::optional<QString> numero; // nullopt: the input box cancelled
        int domande;                   // questions and input boxes shown
        const char *risultato;
        // Set: the journal headers cannot be read (the table is dropped for
        // this row and the ones after it), under this package kind.
        const char *senzaGiornale = nullptr;
        const char *terzo = nullptr; // the third message, when not the coherence question
    };
    // In the first row 99 is queued but the input box is not reached, so the count of one message
    // also shows that the refusal ended the dialog.
    const Caso casi[] = {
        {"No to the first question", {Answer::No}, u"99"_s, 1, "58"},
        {"above every number of the year", {Answer::Yes}, u"20"_s, 2, "20"},
        {"below an invoice of March, confirmed", {Answer::Yes, Answer::Yes}, u"10"_s, 3, "10"},
        {"below an invoice of March, refused", {Answer::Yes, Answer::No}, u"10"_s, 3, "58"},
        {"cancelled input empties the number", {Answer::Yes}, std::nullopt, 2, ""},
        {"not a number is not counted", {Answer::Yes}, u"abc"_s, 2, "abc"},
        // An unread numbering is not "no higher number": the number stays.
        {"journal unread, Open", {Answer::Yes, Answer::Ok}, u"10"_s, 3, "58", "Open",
         "Numerazione delle fatture nel gestionale non letta"},
        // The other kind keeps no journal there: nothing to compare with.
        {"no journal, Gamma", {Answer::Yes}, u"10"_s, 2, "10", "Gamma"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.senzaGiornale) {
            // The table is not rebuilt within the test, so rows that need the journal must come
            // before the first one with senzaGiornale. IF EXISTS lets the second such row repeat
            // the drop.
            ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE IF EXISTS BROT0000"_s));
        }
        ScriptedPromptService prompts;
        for (Answer a : c.risposte)
            prompts.answer(a);
        prompts.typeIn(c.numero);
        ParametriFattura q;
        q.txtContab[0] = u"31/05/2024"_s;
        q.txtContab[1] = u"58"_s;
        RegoleFattura r(q, c.senzaGiornale ? ambiente(4, QString::fromLatin1(c.senzaGiornale)) : ambiente());
        r.txtContab1_DblClick();
        ASSERT_EQ(prompts.shown.size(), c.domande);
        EXPECT_EQ(prompts.shown[0].text, u"Conferma modifica numero fattura."_s);
        EXPECT_EQ(prompts.shown[0].title, u"Modifica"_s);
        if (c.domande > 1) {
            EXPECT_EQ(prompts.shown[1].kind, u"input"_s);
            EXPECT_EQ(prompts.shown[1].text, u"Numero Fattura:"_s);
            EXPECT_EQ(prompts.shown[1].title, u"Modifica numero fattura"_s);
        }
        if (c.terzo) {
            EXPECT_TRUE(prompts.shown[2].text.startsWith(QString::fromUtf8(c.terzo))) << prompts.shown[2].text.toStdString();
        } else if (c.domande > 2) {
            EXPECT_EQ(prompts.shown[2].text, u"Il numero selezionato potrebbe non essere coerente con la numerazione "
                                             "attualmente in uso. Confermi il numero?"_s);
        }
        EXPECT_EQ(q.txtContab[1], QString::fromLatin1(c.risultato));
    }
}

TEST_P(RegoleFatturaTest, GuidedFrameCustomers)
{
    // The stored language counts from 0 and the form's from 1, so "3" comes out as 4, German;
    // ReferenceCustomerPricesAndNote expects the same step from "1" to "2".
    parametriCliente(100, 1, u"3"_s, QString());
    scrivi(u"MG19_CLIFORVA"_s, {{u"MG19_DITTA_CG18"_s, 1},
                                {u"MG19_CLIFOR_CG44"_s, 100},
                                {u"MG19_TIPOCF_CG44"_s, 0},
                                {u"MG19_SCPERPIEDE"_s, 3.4}});
    RegoleFattura r(p, ambiente());
    r.carica();
    // 200 goes in first so that the commissioning customer on the next line has a different code
    // to overwrite; with the field empty, filling and overwriting would look alike.
    r.setTxtWizard(2, u"200"_s);
    r.setTxtWizard(1, u"100"_s);
    EXPECT_EQ(p.txtWizard[2], u"100"_s); // overwritten by the commissioning customer
    EXPECT_EQ(p.txtCampo[0], u"100"_s);
    EXPECT_EQ(p.txtCampo[1], u"100"_s);
    EXPECT_EQ(p.lbldescli[0], u"Rossi Tessuti"_s);
    EXPECT_EQ(p.lbldescliWiz[0], u"Rossi Tessuti"_s);
    EXPECT_EQ(p.lbldescliWiz[1], u"Rossi Tessuti"_s);
    EXPECT_EQ(p.txtRefCodCli, u"100"_s);
    EXPECT_EQ(p.txtRefDesCli, u"Rossi Tessuti"_s);
    EXPECT_EQ(p.captionInfo, u"Rossi Tessuti"_s);
    EXPECT_EQ(p.txtInfo[0], u"IT01234567890"_s);
    EXPECT_EQ(p.txtInfo[1], u"RB60"_s);
    EXPECT_EQ(p.txtInfo[2], u"Ri.Ba. 60 gg"_s);
    EXPECT_EQ(r.colore(u"txtInfo(2)"_s), RegoleFattura::Azzurro);
    EXPECT_EQ(p.txtInfo[3], u"SOLO PEZZE CONSEGNATE"_s);
    EXPECT_FALSE(p.chkOpzNonCons);
    // The stored footer discount is 3.4 and the box shows "3", without the decimals.
    EXPECT_EQ(p.txtInfo[4], u"3"_s);
    // The customer's language: German.
    EXPECT_EQ(p.txtLinguaCli, u"4"_s);
    EXPECT_EQ(p.txtDecodLinguaDef, u"Tedesco"_s);
    EXPECT_EQ(p.txtContab[6], u"Kontrollieren folgende rollen:"_s);

    // Another customer to invoice changes only that customer.
    r.setTxtWizard(2, u"200"_s);
    EXPECT_EQ(p.txtWizard[1], u"100"_s);
    EXPECT_EQ(p.txtRefCodCli, u"200"_s);
    EXPECT_EQ(p.txtInfo[0], QString());
    EXPECT_EQ(r.colore(u"txtInfo(0)"_s), RegoleFattura::Rosso);
    // Customer 200 has no row in KQ12_CliNorm or MG19_CLIFORVA. Such an absence means undelivered
    // pieces are included and the discount is 0, unlike the failed reads in
    // GuidedFrameFailedCustomerParameters.
    EXPECT_EQ(p.txtInfo[3], u"anche le pezze non consegnate"_s);
    EXPECT_TRUE(p.chkOpzNonCons);
    EXPECT_EQ(p.txtInfo[4], u"0"_s);
    EXPECT_EQ(p.txtLinguaCli, u"1"_s); // no parameters: Italian

    // "0": every customer, no name; cleared: "tutti i clienti", the rest kept.
    r.setTxtWizard(1, u"0"_s);
    // "0" widens the range to 0 up to 9999999; copying the code to both ends, as for 100, would
    // select nobody but customer 0.
    EXPECT_EQ(p.txtCampo[0], u"0"_s);
    EXPECT_EQ(p.txtCampo[1], u"9999999"_s);
    EXPECT_EQ(p.lbldescliWiz[0], QString());
    r.setTxtWizard(1, QString());
    EXPECT_EQ(p.lbldescliWiz[0], u"tutti i clienti"_s);
    EXPECT_EQ(p.lbldescliWiz[1], u"tutti i clienti"_s);
    EXPECT_EQ(p.txtRefCodCli, u"0"_s);
    EXPECT_EQ(p.captionInfo, u"Cliente non trovato"_s);
}

TEST_P(RegoleFatturaTest, GuidedFrameCustomerAbove70000)
{
    RegoleFattura r(p, ambiente());
    r.setTxtWizard(2, u"70001"_s);
    EXPECT_EQ(p.lbldescliWiz[1], u"Cliente Estero"_s);
    EXPECT_EQ(p.txtRefCodCli, u"70001"_s);
    EXPECT_EQ(p.txtRefDesCli, u"Cliente Estero"_s);
    // Customer 70001 is stored with its VAT number and the name lookup finds it, yet the
    // information part answers "Cliente non trovato" with three red boxes. The two lookups thus
    // give different answers for the same code.
    EXPECT_EQ(p.captionInfo, u"Cliente non trovato"_s);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.txtInfo[size_t(i)], QString());
        EXPECT_EQ(r.colore(u"txtInfo(%1)"_s.arg(i)), RegoleFattura::Rosso);
    }
}

// Reads that fail are not absences: the customer information says the read
// failed (not "Cliente non trovato"), and a price the list could not give
// leaves its box empty rather than a 0 that looks like the customer's.
TEST_P(RegoleFatturaTest, GuidedFrameFailedReads)
{
    // The price row exists, so after the rename the list is unreadable rather than silent about
    // IMBALLAGGIO. Hence no warning about that code is expected in the log, and no 0,00 in its
    // box.
    listino(100, u"IMBALLAGGIO"_s, 1234.5);
    // The customer information also needs the payment description, so losing that table is enough
    // to make it fail although the customer's own rows are intact.
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG62_CONDPAGDES RENAME TO CG62_ALTRO"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ14_LAVORAZIONI RENAME COLUMN KQ14_PREZZO TO KQ14_ALTRO"_s, {}, conn()));
    LogFatturazione.clear();
    RegoleFattura r(p, ambiente());
    r.setTxtWizard(2, u"100"_s);
    EXPECT_TRUE(p.captionInfo.startsWith(u"Lettura del cliente non riuscita: "_s)) << p.captionInfo.toStdString();
    EXPECT_EQ(p.txtContab[9], QString());
    EXPECT_FALSE(LogFatturazione.contains(u"IMBALLAGGIO"_s)) << LogFatturazione.toStdString();
    LogFatturazione.clear();
}

// The customer's invoicing wishes that cannot be read are not "none": a
// customer who wants only delivered pieces would otherwise have the pieces
// not yet delivered ticked in, and a footer discount shown as 0.
TEST_P(RegoleFatturaTest, GuidedFrameFailedCustomerParameters)
{
    parametriCliente(100, 1, u"0"_s, QString());
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME COLUMN KQ12_FATCON TO KQ12_ALTRO"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE MG19_CLIFORVA RENAME COLUMN MG19_SCPERPIEDE TO MG19_ALTRO"_s, {}, conn()));
    RegoleFattura r(p, ambiente());
    r.setTxtWizard(2, u"100"_s);
    // The customer's own row is intact, so the caption still shows the name. The two renamed
    // columns sit in different tables, and each failure is reported in its own box.
    EXPECT_EQ(p.captionInfo, u"Rossi Tessuti"_s);
    EXPECT_TRUE(p.txtInfo[3].startsWith(u"Lettura dei parametri del cliente non riuscita"_s))
        << p.txtInfo[3].toStdString();
    EXPECT_FALSE(p.chkOpzNonCons);
    EXPECT_TRUE(p.txtInfo[4].startsWith(u"Lettura dello sconto non riuscita"_s)) << p.txtInfo[4].toStdString();
}

// Whether the first test is included, when the price list cannot be read,
// is said: left as "not included" without a word, the invoice would bill
// a test the customer has included.
TEST_P(RegoleFatturaTest, ReferenceCustomerFirstTestUnread)
{
    // A price-list row in group "C" at price 0 is enough to put PRIMAINCLUSA in txtContab[14] when
    // the list can be read, as ReferenceCustomerPricesAndNote shows.
    listino(100, u"PRIMAINCLUSA"_s, 0, u"C"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTRA"_s, {}, conn()));
    ScriptedPromptService prompts;
    RegoleFattura r(p, ambiente());
    r.setTxtWizard(2, u"100"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ14_ALTRA RENAME TO KQ14_LAVORAZIONI"_s, {}, conn()));
    EXPECT_EQ(p.txtContab[14], QString());
    // The same unreadable table may raise other messages too, so the test looks for this exact
    // text among those shown instead of counting them.
    QStringList detti;
    for (const auto &m : prompts.shown)
        detti << m.text;
    EXPECT_TRUE(detti.contains(u"Lettura del listino del cliente 100 non riuscita: verificare la prima prova "
                               "inclusa."_s))
        << detti.join(u'\n').toStdString();
    LogFatturazione.clear();
}

// The customer's language and invoice note that cannot be read are said:
// left as "none" without a word, the invoice would go out in Italian and
// without the note the customer asked for.
TEST_P(RegoleFatturaTest, ReferenceCustomerLanguageAndNoteUnread)
{
    parametriCliente(100, 0, u"1"_s, u"Nota del cliente"_s);
    // The note's column is the one that goes; the language column still stands, yet the expected
    // message names language and note together and asks to check both.
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME COLUMN KQ12_NOTAFT TO KQ12_ALTRO"_s, {}, conn()));
    ScriptedPromptService prompts;
    RegoleFattura r(p, ambiente());
    r.setTxtWizard(2, u"100"_s);
    QStringList detti;
    for (const auto &m : prompts.shown)
        detti << m.text;
    EXPECT_TRUE(detti.contains(u"Lettura della lingua e della nota fattura del cliente 100 non riuscita: "
                               "verificare la lingua e la nota della fattura."_s))
        << detti.join(u'\n').toStdString();
    EXPECT_EQ(p.txtContab[12], QString());
    LogFatturazione.clear();
}

// The first test is included by the customer's price-list row as a row
// may store it: its codes with the blank an older program left after them,
// in other letters.
TEST_P(RegoleFatturaTest, ReferenceCustomerFirstTestAsStored)
{
    const struct {
        const char *caso;
        QString codiceCliente, lavorazione;
        bool inclusa;
    } casi[] = {
        {"as written", u"0000100"_s, u"PRIMAINCLUSA"_s, true},
        {"the test code with a blank after it", u"0000100"_s, u"PRIMAINCLUSA "_s, true},
        {"the customer code with a blank after it", u"0000100 "_s, u"PRIMAINCLUSA"_s, true},
        {"in small letters", u"0000100"_s, u"primainclusa"_s, true},
        {"another test", u"0000100"_s, u"PRIMAPROVA"_s, false},
        {"another customer's", u"0000101"_s, u"PRIMAINCLUSA"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // The earlier row has to go first, or the PRIMAINCLUSA of one case would still count in
        // the two that expect none.
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ14_LAVORAZIONI"_s, {}, conn()));
        // The row is written directly because listino builds the customer code from a number and
        // could not store the trailing blank of "0000100 ".
        scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, c.codiceCliente},
                                       {u"KQ14_CODLAV"_s, c.lavorazione},
                                       {u"KQ14_PREZZO"_s, 0},
                                       {u"KQ14_GRPLAV"_s, u"C"_s}});
        p = decltype(p){};
        RegoleFattura r(p, ambiente());
        r.carica();
        r.setTxtWizard(2, u"100"_s);
        EXPECT_EQ(p.txtContab[14], c.inclusa ? u"PRIMAINCLUSA"_s : QString());
        LogFatturazione.clear();
    }
}

TEST_P(RegoleFatturaTest, GuidedFrameWithoutRegistry)
{
    tarno("NoAna", u"S"_s);
    RegoleFattura r(p, ambiente());
    // Without the registry the code still travels from the commissioning customer to the customer
    // to invoice and to the range, but no customer data is loaded: the label shows the general
    // text and the reference customer stays empty.
    r.setTxtWizard(1, u"100"_s);
    EXPECT_EQ(p.txtWizard[2], u"100"_s);
    EXPECT_EQ(p.txtCampo[0], u"100"_s);
    EXPECT_EQ(p.lbldescliWiz[0], u"tutti i clienti"_s);
    EXPECT_EQ(p.txtRefCodCli, QString());
    EXPECT_EQ(p.captionInfo, u"informazioni cliente"_s);
}

TEST_P(RegoleFatturaTest, ReferenceCustomerPricesAndNote)
{
    listino(100, u"IMBALLAGGIO"_s, 1234.5);
    listino(100, u"STAB.LAV"_s, 12.345);
    listino(100, u"TUBI GROSSI"_s, 2);
    listino(100, u"PRIMAINCLUSA"_s, 0, u"C"_s);
    parametriCliente(100, 0, u"0"_s, u"Lavori dal <DATAP1> al <DATAP2>, fino al <DATAP1>"_s);
    parametriCliente(200, 0, u"1"_s, u"Solo <DATAP1> qui"_s);
    RegoleFattura r(p, ambiente());
    r.carica();
    r.setTxtWizard(2, u"100"_s);
    EXPECT_EQ(p.txtContab[9], u"1.234,50"_s);
    EXPECT_EQ(p.txtContab[15], u"2,00"_s);
    // 12.345 shows as "12,35": the price is rounded to two decimals, and here the half goes up.
    EXPECT_EQ(p.txtProvPr[1], u"12,35"_s);
    for (int k : {2, 3, 4, 5, 6, 8})
        EXPECT_EQ(p.txtProvPr[size_t(k)], u"0,00"_s) << k;
    EXPECT_EQ(p.txtContab[14], u"PRIMAINCLUSA"_s);
    // The first occurrence of a placeholder is replaced and a repeated one is not, so the second
    // <DATAP1> stays in the text. 01/01/2009 and 31/05/2024 are period dates that carica has
    // filled in.
    EXPECT_EQ(p.txtContab[12], u"Lavori dal 01/01/2009 al 31/05/2024, fino al <DATAP1>"_s);
    // Nine codes are looked up, seven for the boxes in txtProvPr and two for txtContab 9 and 15.
    // Customer 100 has prices for three of them, which leaves 6 warnings; customer 200 has none
    // and gets 9 below.
    EXPECT_EQ(LogFatturazione.count(u"ATTENZIONE La lavorazione "_s), 6);

    // A customer with no price list: zeros, one warning line per code; a note
    // with one placeholder keeps the rest of its text.
    LogFatturazione.clear();
    r.setTxtWizard(2, u"200"_s);
    for (int k : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_EQ(p.txtProvPr[size_t(k)], u"0,00"_s) << k;
    EXPECT_EQ(p.txtContab[9], u"0,00"_s);
    EXPECT_EQ(p.txtContab[14], QString());
    EXPECT_EQ(LogFatturazione.count(u"\r\n"_s), 9);
    EXPECT_TRUE(LogFatturazione.contains(u"ATTENZIONE La lavorazione STAB.LAV non è quotata per il cliente cod.200"_s));
    EXPECT_EQ(p.txtContab[12], u"Solo 01/01/2009 qui"_s);
    EXPECT_EQ(p.txtLinguaCli, u"2"_s);
}

TEST_P(RegoleFatturaTest, IssueDateChecks)
{
    struct Caso {
        const char *emissione;
        const char *contab0;
        const char *avviso;
        bool rosso;
    };
    // An empty date or one that does not exist, such as 31/02/2024, becomes 01/01/1900 in
    // txtContab[0]. A date before the closing date is kept as typed and marked red with a warning.
    const Caso casi[] = {
        {"31/05/2024", "31/05/2024", "", false},
        {"10/06/2024", "10/06/2024", "", false},
        {"31/02/2024", "01/01/1900", "Indicare una data valida", true},
        {"", "01/01/1900", "Indicare una data valida", true},
        {"30/05/2024", "30/05/2024",
         "Attenzione si fattureranno lavori eseguiti fino al 31/05/2024, indicare una data uguale o successiva", true},
    };
    RegoleFattura r(p, ambiente());
    r.carica();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.emissione);
        // "?" forces a change: the first case equals what carica already put there, and setting
        // the same text again might not run the check.
        r.setTxtWizard(3, u"?"_s);
        r.setTxtWizard(3, QString::fromLatin1(c.emissione));
        EXPECT_EQ(p.txtContab[0], QString::fromLatin1(c.contab0));
        EXPECT_EQ(p.lblAvvisi, QString::fromUtf8(c.avviso));
        EXPECT_EQ(r.colore(u"txtContab(0)"_s), c.rosso ? RegoleFattura::Rosso : RegoleFattura::Grigio);
        EXPECT_EQ(r.colore(u"txtWizard(3)"_s), c.rosso ? RegoleFattura::Rosso : QColor());
    }
    // The closing date moves the issue date with it.
    r.setTxtWizard(0, u"30/06/2024"_s);
    EXPECT_EQ(p.txtWizard[3], u"30/06/2024"_s);
    EXPECT_EQ(p.txtContab[0], u"30/06/2024"_s);
    EXPECT_EQ(p.txtCampo[8], u"Periodo fino al 30/06/2024"_s);
    EXPECT_EQ(p.txtCampo[7], u"30/06/2024"_s);
}

TEST_P(RegoleFatturaTest, ActivationAndCommandPrologue)
{
    RegoleFattura r(p, ambiente());
    r.attiva();
    EXPECT_EQ(p.txtTipoGestionale, u"Open"_s);
    EXPECT_EQ(p.txtEntita, u"1"_s);
    EXPECT_EQ(p.txtCampo[11], u"2024"_s);
    // A year typed as a filter survives the next activation.
    p.txtCampo[11] = u"2019"_s;
    r.attiva();
    EXPECT_EQ(p.txtCampo[11], u"2019"_s);
    // chkOpzNonCons is ticked beforehand so that its clearing by prologoComandi under the single
    // criterion can be seen. With no invoice in the journal, the number proposed is 1.
    p.chkUnicoCriterioDDT = true;
    p.chkOpzNonCons = true;
    r.prologoComandi();
    EXPECT_FALSE(p.chkOpzNonCons);
    EXPECT_EQ(p.txtContab[1], u"1"_s);
}

TEST_P(RegoleFatturaTest, SearchesAndCalendars)
{
    // The answers are used up in the order they are queued, one for each search or calendar opened
    // below, so a click added or moved shifts the answers of those after it.
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"200"_s);
    dialoghi.scegli(QString()); // cancelled: nothing changes
    dialoghi.scegli(u"100"_s);
    dialoghi.scegliData(u"15/03/2024"_s);
    RegoleFattura r(p, ambiente());
    r.cmdRicCli_Click(0);
    EXPECT_EQ(p.txtCampo[0], u"200"_s);
    EXPECT_EQ(p.lbldescli[0], u"Bianchi Filati"_s);
    r.cmdRicCli_Click(1);
    EXPECT_EQ(p.txtCampo[1], u"9999999"_s);
    // The guided frame's search buttons run one behind its fields, like the labels: button 1 fills
    // txtWizard[2], the customer to invoice.
    r.cmdRicCliWiz_Click(1);
    EXPECT_EQ(p.txtWizard[2], u"100"_s);
    EXPECT_EQ(p.txtRefCodCli, u"100"_s);
    r.cmdRicData_Click(2);
    EXPECT_EQ(p.txtCampo[6], u"15/03/2024"_s);
}

// Without this line the TEST_P bodies above would have no engine to run on. RegoleFatturaDate is a
// plain TEST and runs once, without a database.
TZ_INSTANTIATE_DB_TEST(RegoleFatturaTest);

} // namespace
} // namespace tz::test
