// The work-order form's field rules, its invoicing customer and its norms.
#include "workorders/riempimentidispotest.h"

#include <QDir>
#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RiempimentiDispoTest;

TEST_P(RiempimentiDispoTest, FieldRulesOfWidthsTimesAndDates)
{
    scheda(u"2600777"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600777"_s);
    g.cercaCodice();
    const struct {
        int campo;
        const char16_t *testo;
        bool valido;
    } casi[] = {
        {3, u"150", true},     {3, u"150.5", true},   {4, u"150,5", false}, {4, u"0150", false},
        {30, u"150.50", false}, {30, u"150cm", false}, {30, u"", true},
        {76, u"2:12", false},  {76, u"002:12", true}, {77, u"123:45", true}, {77, u"", true},
        // Digits only: the timers and the station add to the stored time and
        // cannot read letters (the station would write its own minutes over them).
        {76, u"abc:de", false}, {77, u"1a2:30", false}, {77, u"012:3x", false},
    };
    for (const auto &c : casi) {
        g.setCampo(c.campo, QString::fromUtf16(c.testo));
        EXPECT_EQ(g.validaCampo(c.campo), c.valido) << c.campo << " " << QString::fromUtf16(c.testo).toStdString();
    }
    // Each valid time was stored at once with one "ritocchi" row.
    EXPECT_EQ(righeLog(u"2600777"_s, u"ritocchi"_s), 3);
    EXPECT_EQ(righeLog(u"2600777"_s), 0);
    EXPECT_EQ(testo(u"2600777"_s, u"KQ01_RITOCCHI"_s), u"002:12"_s);
    // A work order chosen with the search stores its times the same way.
    scheda(u"2600778"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    GestTarno cercata(conn());
    cercata.apri();
    dialoghi.scegli(u"2600778"_s);
    cercata.cerca(false, 0);
    ASSERT_EQ(cercata.operazione(), u"Modifica"_s);
    cercata.setCampo(77, u"001:30"_s);
    EXPECT_TRUE(cercata.validaCampo(77));
    EXPECT_EQ(righeLog(u"2600778"_s, u"ritocchi"_s), 1);
    EXPECT_EQ(testo(u"2600778"_s, u"KQ01_LAVORI"_s), u"001:30"_s);

    // Amounts typed with a point are read with the comma once validated;
    // taking the focus shows them as the plain amount they read as.
    const struct {
        int campo;
        const char16_t *testo;
        bool entra;
        const char16_t *atteso;
    } importi[] = {
        {17, u"12.5", false, u"12,5"}, {71, u"3.25", false, u"3,25"}, {48, u"1.5", false, u"1,5"},
        {16, u"1.234,5", false, u"1.234,5"},
        {48, u"12,50", true, u"12,5"}, {32, u"0100", true, u"100"},   {16, u"  ", true, u"  "},
        // A text that is no amount stays as typed, for the save to refuse:
        // shown as 0 it would be stored as a price or a load of nought.
        {48, u"12abc", true, u"12abc"}, {32, u"abc", true, u"abc"},
    };
    for (const auto &c : importi) {
        g.setCampo(c.campo, QString::fromUtf16(c.testo));
        if (c.entra)
            g.entraCampo(c.campo);
        else
            EXPECT_TRUE(g.validaCampo(c.campo));
        EXPECT_EQ(g.campo(c.campo), QString::fromUtf16(c.atteso)) << c.campo << " " << QString::fromUtf16(c.testo).toStdString();
    }

    g.setCampo(14, u"31/02/2026"_s);
    g.lasciaCampo(14);
    EXPECT_EQ(prompt.lastMessage(), u"La data inserita non è valida"_s);
    EXPECT_EQ(g.fuoco(), 14);
}

// Leaving the article: the workplace's limit warns of a longer text, which
// stays; a zerirad.ini that cannot be read is said, not taken for no limit.
TEST_P(RiempimentiDispoTest, LeavingTheArticleChecksItsLengthAgainstTheLimit)
{
    const struct {
        const char *nome;
        const char *ini; // nullptr: a folder in the file's place
        const char16_t *messaggio; // how the message begins; empty: none
    } casi[] = {
        {"over the limit", "[Dispo]\r\nMaxArt=5\r\n", u"Attenzione. La lunghezza dell'articolo supera il limite"},
        {"within it", "[Dispo]\r\nMaxArt=20\r\n", u""},
        {"no limit", "", u""},
        {"a file that cannot be read", nullptr, u"Impossibile leggere "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"zerirad.ini"_s, c.ini ? QByteArray(c.ini) : QByteArray());
        GestTarno g(conn());
        g.apri();
        if (!c.ini) {
            ASSERT_TRUE(QFile::remove(m_folder->file(u"zerirad.ini"_s)));
            ASSERT_TRUE(QDir().mkdir(m_folder->file(u"zerirad.ini"_s)));
        }
        prompt.shown.clear();
        g.setCampo(5, u" RASO LUNGO "_s);
        g.lasciaCampo(5);
        EXPECT_EQ(g.campo(5), u"RASO LUNGO"_s);
        if (*c.messaggio == 0) {
            EXPECT_TRUE(prompt.shown.isEmpty());
        } else {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_TRUE(prompt.shown[0].text.startsWith(QString::fromUtf16(c.messaggio))) << prompt.shown[0].text.toStdString();
        }
        if (!c.ini) {
            ASSERT_TRUE(QDir().rmdir(m_folder->file(u"zerirad.ini"_s)));
        }
    }
}

TEST_P(RiempimentiDispoTest, LeavingTheCustomerFillsTheInvoicingCustomerOnce)
{
    GestTarno g(conn());
    g.apri();
    g.setCampo(1, u"12"_s);
    g.campoCambiato(1);
    EXPECT_EQ(g.campo(2), u"Tessitura Lombarda di Como e L"_s);
    g.lasciaCampo(1);
    EXPECT_EQ(g.campo(57), u"30"_s);
    EXPECT_EQ(g.campo(11), u"Tessitura Lombarda di Como e L"_s);
    EXPECT_EQ(g.campo(23), u"22036 - Erba"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
    // With the invoicing customer filled, leaving changes nothing.
    g.setCampo(11, u"altro"_s);
    g.lasciaCampo(1);
    EXPECT_EQ(g.campo(11), u"altro"_s);
    // A code the accounting package lacks.
    g.setCampo(1, u"999"_s);
    g.campoCambiato(1);
    EXPECT_EQ(g.campo(2), u"CLIENTE NON CODIFICATO"_s);
    // The invoicing customer's name beside it, typed or loaded with the
    // order: the whole accounting name (the box only shows it, nothing
    // stores it), unlike the customer's own kept in KQ01_CODDES.
    const struct {
        const char16_t *codice, *nome;
    } fatturazione[] = {{u"12", u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"},
                        {u" 12 ", u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"},
                        {u"999", u"CLIENTE NON CODIFICATO"}};
    int k = 0;
    for (const auto &c : fatturazione) {
        const QString codice = QString::fromUtf16(c.codice);
        g.setCampo(57, codice);
        g.campoCambiato(57);
        EXPECT_EQ(g.campo(58), QString::fromUtf16(c.nome)) << codice.toStdString();
        const QString numero = u"260079%1"_s.arg(k++);
        scheda(numero, {{u"KQ01_CLIENTE"_s, u"7"_s}, {u"KQ01_CLI_1"_s, codice}, {u"KQ01_STATO"_s, u"A"_s}});
        GestTarno caricata(conn());
        caricata.apri();
        caricata.setCampo(0, numero);
        caricata.cercaCodice();
        EXPECT_EQ(caricata.campo(58), QString::fromUtf16(c.nome)) << codice.toStdString();
    }
    // The invoicing customer's price list.
    g.setCampo(1, u"7"_s);
    g.setCampo(57, u"12"_s);
    g.lasciaCampo(57);
    EXPECT_EQ(g.campo(48), u"1"_s);

    // Without the accounting registry leaving the customer still names the
    // customer to invoice, from the parameters or the customer itself; the
    // names, supplier and destination stay as they were.
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    const struct {
        const char16_t *cliente, *fatturare;
    } senzaAnagrafica[] = {{u"12", u"30"}, {u"999", u"999"}};
    for (const auto &c : senzaAnagrafica) {
        GestTarno h(conn());
        h.apri();
        h.setCampo(11, u"prima"_s);
        h.setCampo(1, QString::fromUtf16(c.cliente));
        h.campoCambiato(1);
        h.lasciaCampo(1);
        EXPECT_EQ(h.campo(57), QString::fromUtf16(c.fatturare)) << QString::fromUtf16(c.cliente).toStdString();
        EXPECT_EQ(h.campo(11), u"prima"_s);
        EXPECT_EQ(h.campo(10), QString());
        EXPECT_EQ(h.campo(46), QString());
    }
}

// Parameters that cannot be read are not a customer without parameters:
// the customer is not put in as the one to invoice (customer 12 invoices
// to 30), and the user is told that the fill stopped short.
// The names beside the customer and the invoicing customer are those of
// the accounting package's customers of any code, as the customer's fill
// finds them; a supplier of the code is no customer.
TEST_P(RiempimentiDispoTest, TheNamesBesideTheCodesAreThoseOfEveryCustomer)
{
    const int ditta = int(globals().CodiceDitta);
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Confezioni Alpine"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 80000}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, ditta},
                              {u"CG44_FLGATTIVO"_s, 1}, {u"CG44_CODICE_CG16"_s, 7}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 8}, {u"CG16_RAGSOANAG"_s, u"Filati Bassi"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 20}, {u"CG44_TIPOCF"_s, 1}, {u"CG44_DITTA_CG18"_s, ditta},
                              {u"CG44_FLGATTIVO"_s, 1}, {u"CG44_CODICE_CG16"_s, 8}});
    const struct {
        const char16_t *codice, *nome;
    } casi[] = {
        {u"12", u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"},
        {u"80000", u"Confezioni Alpine"},
        {u"20", u"CLIENTE NON CODIFICATO"},
    };
    int k = 0;
    for (const auto &c : casi) {
        const QString codice = QString::fromUtf16(c.codice);
        const QString nome = QString::fromUtf16(c.nome);
        SCOPED_TRACE(codice.toStdString());
        const QString numero = u"260078%1"_s.arg(k++);
        scheda(numero, {{u"KQ01_CLIENTE"_s, codice}, {u"KQ01_CLI_1"_s, codice}, {u"KQ01_STATO"_s, u"A"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
        EXPECT_EQ(g.campo(2), nome.left(30));
        EXPECT_EQ(g.campo(58), nome);
        g.apri();
        g.setCampo(1, codice);
        g.campoCambiato(1);
        EXPECT_EQ(g.campo(2), nome.left(30));
    }
}

TEST_P(RiempimentiDispoTest, ParametersThatCannotBeReadFillNoInvoicingCustomerAndSaySo)
{
    const QString avviso = u"Impossibile leggere i parametri del cliente 12: cliente da fatturare, norma, prezzo e "
                           "lingue non sono stati caricati."_s;
    const struct {
        const char *nome;
        void (*riempi)(GestTarno &);
    } casi[] = {
        {"leaving the customer field", [](GestTarno &g) { g.lasciaCampo(1); }},
        {"the customer's fill", [](GestTarno &g) { g.CaricaCliente(); }},
        {"the public filler", [](GestTarno &g) { g.VerCli(); }},
    };
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s, {}, conn()));
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, u"12"_s);
        g.setCampo(47, u"N0"_s);
        prompt.shown.clear();
        c.riempi(g);
        EXPECT_EQ(g.campo(57), QString()) << c.nome;
        EXPECT_EQ(g.campo(47), u"N0"_s) << c.nome;
        EXPECT_EQ(prompt.lastMessage(), avviso) << c.nome;
    }
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s, {}, conn()));
}

// The price taken from a price list that cannot be read is not "no price
// list": the price stands as typed and the user hears why it did not come.
TEST_P(RiempimentiDispoTest, APriceListThatCannotBeReadLeavesThePriceAndSaysSo)
{
    const struct {
        const char *nome;
        const char16_t *letto; // the customer whose price list is read
        void (*prezzo)(GestTarno &);
    } casi[] = {
        {"the price button", u"12", [](GestTarno &g) { g.cmdSCPREZZO(); }},
        {"leaving the invoicing customer", u"30",
         [](GestTarno &g) {
             g.setCampo(57, u"30"_s);
             g.lasciaCampo(57);
         }},
    };
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nSalva=NO\r\n");
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s, {}, conn()));
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, u"12"_s);
        g.setCampo(48, u"7,5"_s);
        prompt.shown.clear();
        c.prezzo(g);
        EXPECT_EQ(g.campo(48), u"7,5"_s) << c.nome;
        EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere i parametri del cliente %1: il prezzo non è stato "
                                        "caricato."_s.arg(QString::fromUtf16(c.letto)))
            << c.nome;
    }
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s, {}, conn()));
}

// An accounting registry that cannot be read is said: "CLIENTE NON
// CODIFICATO" would pass for a customer the registry does not know, and the
// name the order holds from the customer before would be stored under this one.
TEST_P(RiempimentiDispoTest, ARegistryThatCannotBeReadFillsNoNameAndSaysSo)
{
    const QString avviso = u"Impossibile leggere il cliente 12 nell'anagrafica contabile: ragione sociale, fornitore "
                           "e destinazione non sono stati caricati."_s;
    const struct {
        const char *nome;
        void (*riempi)(GestTarno &);
    } casi[] = {
        {"the customer's fill", [](GestTarno &g) { g.CaricaCliente(); }},
        {"the public filler", [](GestTarno &g) { g.VerCli(); }},
    };
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG44_CLIFOR RENAME TO CG44_ALTROVE"_s, {}, conn()));
    for (const auto &c : casi) {
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, u"12"_s);
        g.setCampo(10, u"Cliente di prima"_s);
        prompt.shown.clear();
        c.riempi(g);
        EXPECT_NE(g.campo(2), u"CLIENTE NON CODIFICATO"_s) << c.nome;
        EXPECT_EQ(g.campo(10), u"Cliente di prima"_s) << c.nome;
        EXPECT_TRUE(prompt.messages().contains(avviso)) << c.nome << " " << prompt.lastMessage().toStdString();
        // The parameters still come: they are read apart.
        EXPECT_EQ(g.campo(57), u"30"_s) << c.nome;
    }
    // The names beside the two codes, typed or loaded with the order, say
    // that the read failed rather than that the customer is not coded.
    scheda(u"2600780"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_CLI_1"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}});
    GestTarno caricata(conn());
    caricata.apri();
    caricata.setCampo(0, u"2600780"_s);
    caricata.cercaCodice();
    GestTarno digitata(conn());
    digitata.apri();
    digitata.setCampo(1, u"12"_s);
    digitata.campoCambiato(1);
    digitata.setCampo(57, u"12"_s);
    digitata.campoCambiato(57);
    for (const GestTarno *g : {&caricata, &digitata})
        for (int campo : {2, 58})
            EXPECT_TRUE(g->campo(campo).startsWith(u"Lettura del cliente non riuscita"_s))
                << campo << " " << g->campo(campo).toStdString();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE CG44_ALTROVE RENAME TO CG44_CLIFOR"_s, {}, conn()));
}

// The destinations of the program's own that cannot be read are said, as
// the accounting registry's are: the chosen destination did not come.
TEST_P(RiempimentiDispoTest, ADestinationThatCannotBeReadIsSaid)
{
    zerirad("[Varie]\r\nDestina=S\r\n");
    GestTarno g(conn());
    ordine(g);
    g.setCampo(46, u"prima"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ37_DESTINAZIONI RENAME TO KQ37_ALTROVE"_s, {}, conn()));
    dialoghi.scegli(u"3"_s);
    g.cercaParte(2);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ37_ALTROVE RENAME TO KQ37_DESTINAZIONI"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura della destinazione."_s))
        << prompt.lastMessage().toStdString();
    for (int campo : {46, 22, 23})
        EXPECT_EQ(g.campo(campo), u"prima"_s) << campo;
}

// A zerirad.ini that stands but cannot be read does not say where the
// destinations come from: no search is offered, from the accounting
// customers or from the program's own list, and the clerk is told.
TEST_P(RiempimentiDispoTest, ADestinationSettingThatCannotBeReadOpensNoSearch)
{
    GestTarno g(conn());
    ordine(g);
    for (int campo : {46, 22, 23})
        g.setCampo(campo, u"prima"_s);
    QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
    ASSERT_TRUE(QDir().mkdir(m_folder->path() + u"/zerirad.ini"_s));
    dialoghi.ricerche.clear();
    dialoghi.scegli(u"3"_s);
    g.cercaParte(2);
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << qPrintable(prompt.lastMessage());
    EXPECT_TRUE(prompt.lastMessage().endsWith(
        u"zerirad.ini: la scelta che dipende dalle sue impostazioni non è possibile."_s));
    EXPECT_EQ(prompt.shown.last().title, u"Trova Cliente"_s);
    for (int campo : {46, 22, 23})
        EXPECT_EQ(g.campo(campo), u"prima"_s) << campo;
}

// The invoicing customer chosen in the search whose price list cannot be
// read: the code is taken, the price stays, and the clerk is told why no
// price was offered.
TEST_P(RiempimentiDispoTest, AnInvoicingCustomersPriceThatCannotBeReadIsSaid)
{
    GestTarno g(conn());
    ordine(g);
    g.setCampo(48, u"4"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s, {}, conn()));
    dialoghi.scegli(u"12"_s);
    g.cercaParte(3);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s, {}, conn()));
    EXPECT_EQ(g.campo(57), u"12"_s);
    EXPECT_EQ(g.campo(48), u"4"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Impossibile leggere i parametri del cliente 12: il prezzo non è stato caricato."_s);
}

TEST_P(RiempimentiDispoTest, LeavingTheInvoicingCustomerTakesItsPriceOnlyWhenItDiffersAndIsShown)
{
    // Customer 12's parameters give the price 1; field 48 holds 9 before.
    const struct {
        const char *nome;
        const char *zerirad;
        const char16_t *cliente, *fatturare, *prezzo;
    } casi[] = {
        {"another customer to invoice", "", u"7", u"12", u"1"},
        {"the customer itself", "", u"12", u"12", u"9"},
        {"the price hidden", "[Varie]\r\nSicurezzaP=S\r\n", u"7", u"12", u"9"},
        {"a customer to invoice without parameters", "", u"12", u"7", u"9"},
    };
    for (const auto &c : casi) {
        m_folder->write(u"zerirad.ini"_s, c.zerirad);
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, QString::fromUtf16(c.cliente));
        g.setCampo(57, QString::fromUtf16(c.fatturare));
        g.setCampo(48, u"9"_s);
        g.lasciaCampo(57);
        EXPECT_EQ(g.campo(48), QString::fromUtf16(c.prezzo)) << c.nome;
    }
}

TEST_P(RiempimentiDispoTest, AnInvoicingCodeOfNoUseLeavesTheCustomerAsTyped)
{
    const struct {
        int cliente;
        const char16_t *clifat;
    } casi[] = {{40, u"0"}, {41, u"-5"}, {42, u""}, {43, u"abc"}, {44, u"15x"}, {45, u"12,5"}};
    for (const auto &c : casi) {
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(c.cliente)},
                                   {u"KQ12_CodNorm_KQ11"_s, u"N1"_s},
                                   {u"KQ12_CLIFAT"_s, QString::fromUtf16(c.clifat)}});
        const QString digitato = u" %1 "_s.arg(c.cliente);
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, digitato);
        g.campoCambiato(1);
        g.lasciaCampo(1);
        EXPECT_EQ(g.campo(57), digitato) << c.cliente;
    }
}

TEST_P(RiempimentiDispoTest, TheNormSearchAndItsLanguages)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_Descrizione"_s, u"Base"_s},
                             {u"KQ11_LING1"_s, u"2"_s}, {u"KQ11_LING2"_s, u""_s}, {u"KQ11_LING3"_s, u"7"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2"_s}, {u"KQ11_LING1"_s, u"-1"_s}});
    scheda(u"2600881"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, u"N1"_s},
                          {u"KQ01_LINGUA2"_s, u"1"_s}, {u"KQ01_LINGUA3"_s, u"0"_s}});
    scheda(u"2600882"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}, {u"KQ01_NORMA"_s, u"N2"_s}});
    // Typed with blanks and in lower case, it is still the customer's norm N3.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N3"_s}});
    scheda(u"2600883"_s, {{u"KQ01_CLIENTE"_s, u"12 "_s}, {u"KQ01_NORMA"_s, u"n3 "_s}});
    // Stored with the blank an importer leaves after its code: still N5.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N5 "_s}});
    scheda(u"2600884"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, u"N5"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600881"_s);
    g.cercaCodice();
    g.setCampo(47, u""_s);
    dialoghi.scegli(u"N1"_s);
    prompt.answer(Answer::Yes);
    g.cercaNorma(true);
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, Params{DbValue(12LL)});
    EXPECT_EQ(g.campo(47), u"N1"_s);
    EXPECT_EQ(g.campo(50), u"2"_s);
    EXPECT_EQ(g.campo(51), u"1"_s); // empty in the norm: kept
    EXPECT_EQ(g.campo(52), u"0"_s); // 7 is no language: kept
    EXPECT_EQ(testo(u"2600881"_s, u"KQ01_LINGUA"_s), u"2"_s); // saved at once
    // The customer's norms only: N2 belongs to another customer's order.
    Query q(conn());
    const auto &r = dialoghi.ricerche.last().second;
    ASSERT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere, r.pParametri)) << q.lastError().toStdString();
    QStringList norme;
    while (q.next())
        norme << NullInTesto(q.value(0));
    norme.sort();
    EXPECT_EQ(norme, (QStringList{u"N1"_s, u"N3"_s, u"N5"_s}));
    // Cancelled: nothing changes, nothing is asked.
    const qsizetype prima = prompt.shown.size();
    dialoghi.scegli(u""_s);
    g.cercaNorma(false);
    EXPECT_EQ(prompt.shown.size(), prima);
    // Leaving the norm field offers the languages again, also unchanged; No
    // keeps them and saves nothing. A "-1" language is not copied.
    g.setCampo(50, u"5"_s);
    g.entraCampo(47);
    prompt.answer(Answer::No);
    EXPECT_TRUE(g.validaCampo(47));
    EXPECT_EQ(prompt.shown.size(), prima + 1);
    EXPECT_EQ(prompt.lastMessage(), u"Ricarico le lingue eventualmente presenti nella norma?"_s);
    EXPECT_EQ(g.campo(50), u"5"_s);
    EXPECT_EQ(testo(u"2600881"_s, u"KQ01_LINGUA"_s), u"2"_s);
    g.setCampo(50, u"2"_s);
    g.setCampo(47, u"N2"_s);
    prompt.answer(Answer::Yes);
    g.validaCampo(47);
    EXPECT_EQ(g.campo(50), u"2"_s);
}

// A norm kept under both spellings is two norms: the one picked, with or
// without the blank an importer leaves, gives the order its own languages.
TEST_P(RiempimentiDispoTest, ANormPickedUnderEitherSpellingGivesItsOwnLanguages)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7"_s}, {u"KQ11_LING1"_s, u"1"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7 "_s}, {u"KQ11_LING1"_s, u"2"_s}});
    const struct {
        const char *numero, *scelta, *lingua;
    } casi[] = {{"2600886", "N7 ", "2"}, {"2600887", "N7", "1"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scelta);
        scheda(QString::fromLatin1(c.numero), {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, QString::fromLatin1(c.numero));
        g.cercaCodice();
        g.setCampo(50, u"0"_s);
        dialoghi.scegli(QString::fromLatin1(c.scelta));
        prompt.answer(Answer::Yes);
        g.cercaNorma(false);
        EXPECT_EQ(g.campo(47), QString::fromLatin1(c.scelta));
        EXPECT_EQ(g.campo(50), QString::fromLatin1(c.lingua));
        EXPECT_EQ(testo(QString::fromLatin1(c.numero), u"KQ01_LINGUA"_s), QString::fromLatin1(c.lingua));
    }
}

// The customer's norms of a norm kept under both spellings: the one his
// orders name, as they name it, not its twin.
TEST_P(RiempimentiDispoTest, TheCustomersNormsListTheSpellingHisOrdersName)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N8"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N8 "_s}});
    const struct {
        const char *normaDellaDispo;
        QStringList elencate;
    } casi[] = {{"N8 ", {u"N8 "_s}}, {"N8", {u"N8"_s}}, {"n8", {u"N8"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.normaDellaDispo);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        scheda(u"2600888"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, QString::fromLatin1(c.normaDellaDispo)}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(1, u"12"_s);
        dialoghi.scegli(u""_s);
        g.cercaNorma(true);
        const auto &r = dialoghi.ricerche.last().second;
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere, r.pParametri))
            << q.lastError().toStdString();
        QStringList norme;
        while (q.next())
            norme << testoComeSalvato(q.value(0));
        EXPECT_EQ(norme, c.elencate);
    }
}

// A norm that cannot be read is not a norm without languages: the user
// who asked for them hears that they did not come, and the order is not
// stored as if they had.
TEST_P(RiempimentiDispoTest, ANormThatCannotBeReadLeavesTheLanguagesAndSaysSo)
{
    scheda(u"2600885"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_NORMA"_s, u"N0"_s},
                          {u"KQ01_LINGUA"_s, u"1"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600885"_s);
    g.cercaCodice();
    g.setCampo(47, u"N1"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_NORME RENAME TO KQ11_ALTROVE"_s, {}, conn()));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.validaCampo(47));
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere la norma N1: le lingue non sono state caricate."_s);
    EXPECT_EQ(g.campo(50), u"1"_s);
    EXPECT_EQ(g.campo(47), u"N1"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_ALTROVE RENAME TO KQ11_NORME"_s, {}, conn()));
    EXPECT_EQ(testo(u"2600885"_s, u"KQ01_NORMA"_s), u"N0"_s);
}

TEST_P(RiempimentiDispoTest, EachNormLanguageIsCopiedByItself)
{
    // The language fields hold 1, 1 and 1 before the copy.
    const struct {
        const char *nome;
        DbValue ling[3];
        const char16_t *attese[3];
    } casi[] = {
        {"the first only", {u"2"_s, u""_s, u"7"_s}, {u"2", u"1", u"1"}},
        {"none chosen is not copied", {u"-1"_s, DbValue(), u"0"_s}, {u"1", u"1", u"0"}},
        {"a letter counts as 0 and is copied", {u"A"_s, u"3"_s, u"4"_s}, {u"A", u"3", u"1"}},
    };
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn()));
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s},
                                 {u"KQ11_LING1"_s, c.ling[0]},
                                 {u"KQ11_LING2"_s, c.ling[1]},
                                 {u"KQ11_LING3"_s, c.ling[2]}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(47, u"N1"_s);
        for (int i = 50; i <= 52; ++i)
            g.setCampo(i, u"1"_s);
        g.CaricaLingueNorma();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(g.campo(50 + k), QString::fromUtf16(c.attese[k])) << c.nome << " " << k + 1;
    }
    // A norm stored with the blank an importer leaves after its code.
    {
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N3 "_s}, {u"KQ11_LING1"_s, u"2"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(47, u"N3"_s);
        g.setCampo(50, u"1"_s);
        g.CaricaLingueNorma();
        EXPECT_EQ(g.campo(50), u"2"_s);
    }
    // A norm that does not exist leaves them all.
    GestTarno g(conn());
    g.apri();
    g.setCampo(47, u"NX"_s);
    g.setCampo(50, u"1"_s);
    g.CaricaLingueNorma();
    EXPECT_EQ(g.campo(50), u"1"_s);
    // One stored with the blank an importer leaves after its code gives its own.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N5 "_s}, {u"KQ11_LING1"_s, u"3"_s}});
    g.setCampo(47, u"n5"_s);
    g.CaricaLingueNorma();
    EXPECT_EQ(g.campo(50), u"3"_s);
}

} // namespace
} // namespace tz
