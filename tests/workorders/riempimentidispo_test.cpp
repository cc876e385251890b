#include "core/argomentiform.h"
#include "core/ricerca.h"
#include "platform/regional.h"
#include "workorders/gesttarno.h"
#include "quality/clinorm.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class RiempimentiDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 5},
                                   {u"CG16_RAGSOANAG"_s, u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"_s},
                                   {u"CG16_RAGSOANAGEX"_s, u"Stabilimento di Erba"_s},
                                   {u"CG16_INDIRIZZO"_s, u"Via Milano 12"_s},
                                   {u"CG16_CAP"_s, u" 22036 "_s},
                                   {u"CG16_CITTA"_s, u"Erba"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                                  {u"CG44_FLGATTIVO"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 5}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                   {u"KQ12_CodNorm_KQ11"_s, u"N1"_s},
                                   {u"KQ12_CLIFAT"_s, u"30"_s},
                                   {u"KQ12_Yard"_s, u"Y"_s},
                                   {u"KQ12_PREZZO"_s, Amount(1)},
                                   {u"KQ12_Lingua"_s, u"1"_s},
                                   {u"KQ12_Lingua2"_s, u"-1"_s}});
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                    {u"KQ13_CODART"_s, u"ART'1"_s},
                                    {u"KQ13_DESCRIZIONE"_s, u"Raso di cotone"_s},
                                    {u"KQ13_ALTTOT"_s, u"150"_s},
                                    {u"KQ13_ALTUTI"_s, u"145"_s},
                                    {u"KQ13_ALTINT"_s, u"140"_s},
                                    {u"KQ13_DISEGNO"_s, u"D9"_s},
                                    {u"KQ13_ARTCLI"_s, u""_s},
                                    {u"KQ13_VARCLI"_s, u"VC"_s},
                                    {u"KQ13_MTL"_s, Amount(210)},
                                    {u"KQ13_franchigia"_s, Amount(0)},
                                    {u"KQ13_limitefran"_s, Amount(3)},
                                    {u"KQ13_TEST1"_s, u"T1"_s},
                                    {u"KQ13_TEST12"_s, u"T12"_s},
                                    {u"KQ13_PREZZO"_s, Amount(2)},
                                    {u"KQ13_NOTEZERIRAD"_s, u"attenzione"_s}});
    }
    // An order being typed: customer 12, the article code and a few fields of its own.
    static void ordine(GestTarno &g)
    {
        g.apri();
        g.setCampo(1, u"12"_s);
        g.setCampo(5, u"ART'1"_s);
        for (int i : {6, 7, 11, 19, 22, 23, 70, 71})
            g.setCampo(i, u"prima"_s);
    }
};

TEST_P(RiempimentiDispoTest, TheTwoCustomerFillsDifferOnlyByTheirProfile)
{
    const QString nome30 = u"Tessitura Lombarda di Como e L"_s;
    struct Atteso {
        int campo;
        QString caricaCliente;
        QString verCli;
    } attesi[] = {
        {2, nome30, nome30},
        {10, nome30, nome30},
        {11, nome30, u"prima"_s},
        {98, u"Stabilimento di Erba"_s, u""_s},
        {46, nome30, nome30},
        {22, u"Via Milano 12"_s, u"prima"_s},
        {23, u"22036 - Erba"_s, u"prima"_s},
        {57, u"30"_s, u"30"_s},
        {58, u"CLIENTE NON CODIFICATO"_s, u"CLIENTE NON CODIFICATO"_s}, // 30: not in the accounting package
        {47, u"N1"_s, u"N1"_s},
        {48, u"1"_s, u"1"_s},
        {50, u"1"_s, u"1"_s},
        {51, u""_s, u""_s},      // "-1": none chosen
        {5, u"ART'1"_s, u"Raso di cotone"_s}, // VerCli goes on with the article
        {6, u"prima"_s, u"prima"_s},          // ... but not its design
        {3, u""_s, u"150"_s},
    };
    GestTarno a(conn()), b(conn());
    ordine(a);
    ordine(b);
    a.CaricaCliente();
    b.VerCli();
    for (const Atteso &x : attesi) {
        EXPECT_EQ(a.campo(x.campo), x.caricaCliente) << "CaricaCliente, field " << x.campo;
        EXPECT_EQ(b.campo(x.campo), x.verCli) << "VerCli, field " << x.campo;
    }
    EXPECT_TRUE(a.flag().uml);
    EXPECT_TRUE(b.flag().uml);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());

    // With a destination already there, both ask before reloading it.
    GestTarno c(conn());
    ordine(c);
    c.setCampo(46, u"Altro destinatario"_s);
    prompt.answer(Answer::No);
    c.CaricaCliente();
    EXPECT_EQ(prompt.lastMessage(), u"Ricarico anche la destinazione?"_s);
    EXPECT_EQ(c.campo(46), u"Altro destinatario"_s);
    EXPECT_EQ(c.campo(22), u"prima"_s);
}

TEST_P(RiempimentiDispoTest, ACustomerCodeThatIsNoWholeNumberNamesNoCustomer)
{
    // Customer 12 is known to the accounting package and has parameters and
    // an article sheet: a code merely beginning with 12 must take none of them,
    // nor the parameters kept under code 0, the code no customer has.
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)},
                               {u"KQ12_CodNorm_KQ11"_s, u"N0"_s},
                               {u"KQ12_CLIFAT"_s, u"40"_s},
                               {u"KQ12_PREZZO"_s, Amount(8)}});
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(0)},
                                {u"KQ13_CODART"_s, u"ART'1"_s},
                                {u"KQ13_DESCRIZIONE"_s, u"Raso di nessuno"_s}});
    const struct {
        const char16_t *codice;
        bool cliente12;
    } casi[] = {{u" 12 ", true}, {u"12abc", false}, {u"12,5", false}, {u"1 2", false},
                {u"4294967308", false}}; // 2^32 + 12
    int k = 0;
    for (const auto &c : casi) {
        const QString codice = QString::fromUtf16(c.codice);
        SCOPED_TRACE(codice.toStdString());
        const QString nome = c.cliente12 ? u"Tessitura Lombarda di Como e L"_s : u"CLIENTE NON CODIFICATO"_s;
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, codice);
        g.campoCambiato(1);
        EXPECT_EQ(g.campo(2), nome);
        g.CaricaCliente();
        EXPECT_EQ(g.campo(2), nome);
        EXPECT_EQ(g.campo(11), c.cliente12 ? nome : u"prima"_s);
        EXPECT_EQ(g.campo(47), c.cliente12 ? u"N1"_s : u""_s);
        g.VerCli();
        EXPECT_EQ(g.campo(5), c.cliente12 ? u"Raso di cotone"_s : u"ART'1"_s);
        // The same code as the customer to invoice, and under the price button.
        GestTarno f(conn());
        f.apri();
        f.setCampo(1, u"7"_s);
        f.setCampo(57, codice);
        f.setCampo(48, u"9"_s);
        f.lasciaCampo(57);
        EXPECT_EQ(f.campo(48), c.cliente12 ? u"1"_s : u"9"_s);
        f.setCampo(1, codice);
        const qsizetype domande = dialoghi.domande.size();
        dialoghi.rispondi(0);
        f.cmdSCPREZZO();
        EXPECT_EQ(f.campo(48), c.cliente12 ? u"1"_s : u"9"_s);
        EXPECT_EQ(dialoghi.domande.size(), domande + (c.cliente12 ? 1 : 0));
        // A stored order under that code shows the same name when loaded.
        const QString numero = u"260078%1"_s.arg(k++);
        scheda(numero, {{u"KQ01_CLIENTE"_s, codice}, {u"KQ01_STATO"_s, u"A"_s}});
        GestTarno caricata(conn());
        caricata.apri();
        caricata.setCampo(0, numero);
        caricata.cercaCodice();
        EXPECT_EQ(caricata.campo(2), nome);
    }
}

TEST_P(RiempimentiDispoTest, OnlyTheCustomerSearchOffersThePricesAndNorms)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_PREZZO2 = 5, KQ12_DESCPREZZO2 = 'Doppia', "
                          "KQ12_PREZZO3 = -1, KQ12_Norm3 = 'N3', KQ12_DNorm3 = 'Severa'"_s,
                          {}, conn()));
    GestTarno a(conn());
    ordine(a);
    dialoghi.rispondi(-1); // closed without a price: asked again
    dialoghi.rispondi(2);  // a price of -1 is no choice either: asked again
    dialoghi.rispondi(1);  // the second price
    dialoghi.rispondi(2);  // the norm of answer 3: KQ12_Norm3
    a.CaricaCliente();
    EXPECT_EQ(prompt.lastMessage(), u"È necessario selezionare un prezzo"_s);
    EXPECT_EQ(prompt.messages(), QStringList(2, u"È necessario selezionare un prezzo"_s));
    ASSERT_EQ(dialoghi.domande.size(), 4);
    EXPECT_EQ(dialoghi.domande[1].risposte[1], u"Doppia\n(5)"_s);
    EXPECT_EQ(dialoghi.domande[1].risposte[14], u"\n()"_s); // an empty price slot: empty brackets
    EXPECT_EQ(dialoghi.domande[3].domanda, u"Seleziona la norma da usare"_s);
    EXPECT_EQ(dialoghi.domande[3].risposte[0], u"Standard\n(N1)"_s);
    EXPECT_EQ(a.campo(48), u"5"_s);
    EXPECT_EQ(a.campo(47), u"N3"_s);

    GestTarno b(conn());
    ordine(b);
    b.VerCli();
    EXPECT_EQ(dialoghi.domande.size(), 4);
    EXPECT_EQ(b.campo(48), u"1"_s);
    EXPECT_EQ(b.campo(47), u"N1"_s);

    // Without the accounting registry the customer's fill does nothing.
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    GestTarno c(conn());
    ordine(c);
    c.CaricaCliente();
    EXPECT_EQ(c.campo(47), u""_s);
    EXPECT_EQ(c.campo(2), u""_s);
}

TEST_P(RiempimentiDispoTest, OnlyTheSecondAndThirdPricesOfferAChoice)
{
    const struct {
        const char *nome;
        const char *prezzi[3]; // KQ12_PREZZO2, 3 and 4
        int scelta;         // the button clicked when asked
        bool chiesto;
        QString prezzo;
        QString terzo; // the third button's text
    } casi[] = {
        {"only the fourth", {"0", "0", "8"}, 0, false, u"1"_s, QString()},
        {"a third of 12.5", {"NULL", "12.5", "NULL"}, 2, true, regional::numberText(*Amount::fromDecimalString(u"12.5")),
         u"Terza\n("_s + regional::numberText(*Amount::fromDecimalString(u"12.5")) + u')'},
        {"an empty price chosen", {"NULL", "12.5", "NULL"}, 3, true, u"0"_s, QString()},
    };
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_DESCPREZZO3 = 'Terza', KQ12_PREZZO2 = %1, "
                              "KQ12_PREZZO3 = %2, KQ12_PREZZO4 = %3"_s.arg(QString::fromLatin1(c.prezzi[0]),
                                                                          QString::fromLatin1(c.prezzi[1]),
                                                                          QString::fromLatin1(c.prezzi[2])),
                              {}, conn()));
        const qsizetype prima = dialoghi.domande.size();
        if (c.chiesto)
            dialoghi.rispondi(int16_t(c.scelta));
        GestTarno g(conn());
        ordine(g);
        g.CaricaCliente();
        EXPECT_EQ(g.campo(48), c.prezzo) << c.nome;
        if (c.chiesto) {
            ASSERT_GT(dialoghi.domande.size(), prima) << c.nome;
            EXPECT_EQ(dialoghi.domande[prima].risposte.size(), 15) << c.nome;
            if (!c.terzo.isEmpty()) {
                EXPECT_EQ(dialoghi.domande[prima].risposte[2], c.terzo) << c.nome;
            }
        } else {
            EXPECT_EQ(dialoghi.domande.size(), prima) << c.nome;
        }
    }
}

TEST_P(RiempimentiDispoTest, TheArticleCopiesDifferOnlyByTheirProfile)
{
    m_folder->write(u"zerirad.ini"_s, "[Dispo]\r\nRipNoteOp=S\r\nMaxArt=10\r\n");
    struct Atteso {
        int campo;
        const char16_t *ricArt, *verArtImp, *aggArt;
    } attesi[] = {
        {3, u"150", u"150", u"150"},     {30, u"140", u"140", u""},
        {5, u"Raso di cotone", u"Raso di cotone", u"ART'1"},
        {6, u"D9", u"D9", u"prima"},     {7, u"", u"", u"prima"},
        {19, u"prima", u"prima", u"prima"}, // the sheet has none: kept
        {18, u"VC", u"", u""},           {17, u"210", u"210", u"210"},
        {20, u"0", u"0", u"0"},          {29, u"attenzione", u"", u""},
        {71, u"prima", u"prima", u"prima"}, {70, u"3", u"prima", u"prima"},
        {84, u"T1", u"T1", u""},         {99, u"T12", u"T12", u""},
        {48, u"2", u"", u""},
    };
    GestTarno a(conn()), b(conn()), c(conn());
    ordine(a);
    ordine(b);
    ordine(c);
    prompt.answer(Answer::Yes); // the sheet's price
    ASSERT_TRUE(a.copiaArticolo(profili::CmdRicArt, u"ART'1"_s));
    const QStringList messaggi = prompt.messages();
    EXPECT_EQ(messaggi, (QStringList{u"Attenzione. La lunghezza dell'articolo supera il limite predefinito"_s,
                                     u"Assegno alla disposizione il prezzo dell'articolo (il prezzo è:2)?"_s}));
    b.cmdVerArtImp();
    ASSERT_TRUE(c.copiaArticolo(profili::mnAggART, u"ART'1"_s));
    EXPECT_EQ(prompt.messages(), messaggi); // the other two ask and say nothing
    for (const Atteso &x : attesi) {
        EXPECT_EQ(a.campo(x.campo), QString::fromUtf16(x.ricArt)) << "CmdRicArt, field " << x.campo;
        EXPECT_EQ(b.campo(x.campo), QString::fromUtf16(x.verArtImp)) << "cmdVerArtImp, field " << x.campo;
        EXPECT_EQ(c.campo(x.campo), QString::fromUtf16(x.aggArt)) << "mnAggART, field " << x.campo;
    }
    // Another customer's sheet is not found.
    GestTarno d(conn());
    ordine(d);
    d.setCampo(1, u"13"_s);
    EXPECT_FALSE(d.copiaArticolo(profili::cmdVerArtImp, u"ART'1"_s));
}

TEST_P(RiempimentiDispoTest, TheArticleSearchBySettingsAndSheetValues)
{
    // Fields 29, 48 and 71 hold "prima" before the copy.
    const struct {
        const char *nome;
        const char *ini;
        const char16_t *cliente;
        DbValue franchigia;
        DbValue prezzo;
        std::optional<Answer> risposta;
        bool trovato;
        const char16_t *note, *prezzoCampo, *franchigiaCampo;
    } casi[] = {
        {"generic with blanks: another customer's sheet", "[Varie]\r\nArticoli= Gen \r\n", u"13", Amount(0), Amount(0),
         std::nullopt, true, u"prima", u"prima", u"prima"},
        {"generic in lower case: per customer", "[Varie]\r\nArticoli=gen\r\n", u"13", Amount(0), Amount(0),
         std::nullopt, false, u"prima", u"prima", u"prima"},
        {"notes repeated", "[Dispo]\r\nRipNoteOp=S\r\n", u"12", Amount(0), Amount(0), std::nullopt, true,
         u"attenzione", u"prima", u"prima"},
        {"notes in lower case: not repeated", "[Dispo]\r\nRipNoteOp=s\r\n", u"12", Amount(0), Amount(0),
         std::nullopt, true, u"prima", u"prima", u"prima"},
        {"no setting: notes not repeated", "", u"12", DbValue(), DbValue(), std::nullopt, true, u"prima", u"prima",
         u"prima"},
        {"a tolerance of 2.5", "", u"12", *Amount::fromDecimalString(u"2.5"), Amount(0), std::nullopt, true, u"prima",
         u"prima", nullptr},
        {"the sheet's price refused", "", u"12", Amount(0), Amount(2), Answer::No, true, u"prima", u"prima", u"prima"},
        {"the sheet's price taken", "", u"12", Amount(0), Amount(2), Answer::Yes, true, u"prima", u"2", u"prima"},
    };
    for (const auto &c : casi) {
        m_folder->write(u"zerirad.ini"_s, c.ini);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ13_ARTICOLI SET KQ13_franchigia = ?, KQ13_PREZZO = ?"_s,
                              {c.franchigia, c.prezzo}, conn()));
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, QString::fromUtf16(c.cliente));
        for (int i : {29, 48})
            g.setCampo(i, u"prima"_s);
        const qsizetype domande = prompt.shown.size();
        if (c.risposta)
            prompt.answer(*c.risposta);
        EXPECT_EQ(g.copiaArticolo(profili::CmdRicArt, u"ART'1"_s), c.trovato) << c.nome;
        EXPECT_EQ(prompt.shown.size() - domande, c.risposta ? 1 : 0) << c.nome;
        EXPECT_EQ(g.campo(29), QString::fromUtf16(c.note)) << c.nome;
        EXPECT_EQ(g.campo(48), QString::fromUtf16(c.prezzoCampo)) << c.nome;
        EXPECT_EQ(g.campo(71), c.franchigiaCampo ? QString::fromUtf16(c.franchigiaCampo)
                                                 : regional::numberText(*Amount::fromDecimalString(u"2.5")))
            << c.nome;
    }
}

// The search button stores the shown order first unless the workplace's
// [Varie] Salva is exactly "NO"; a cancelled search then copies nothing.
TEST_P(RiempimentiDispoTest, TheArticleButtonSavesBeforeItsSearchUnlessTheWorkplaceSaysNo)
{
    const struct {
        const char *ini;
        const char16_t *numero;
        const char16_t *scelto; // what the search returns; empty = cancelled
        bool salvata;
        const char16_t *articolo;
    } casi[] = {
        {"[Varie]\r\nSalva=NO\r\n", u"2600601", u"", false, u"ART'1"},
        {"[Varie]\r\nSalva=no\r\n", u"2600602", u"", true, u"ART'1"},
        {"", u"2600603", u"", true, u"ART'1"},
        {"[Varie]\r\nSalva=NO\r\n", u"2600604", u"ART'1", false, u"Raso di cotone"},
    };
    for (const auto &c : casi) {
        const QString numero = QString::fromUtf16(c.numero);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_ARTICOLO"_s, u"ART'1"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
        g.digitaCampo(7, u"ROSSO"_s);
        dialoghi.scegli(QString::fromUtf16(c.scelto));
        g.CmdRicArt();
        EXPECT_EQ(testo(numero, u"KQ01_COLORE"_s), c.salvata ? u"ROSSO"_s : QString()) << c.ini;
        EXPECT_EQ(righeLog(numero) > 0, c.salvata) << c.ini;
        EXPECT_EQ(g.campo(5), QString::fromUtf16(c.articolo)) << c.ini;
        ASSERT_FALSE(dialoghi.ricerche.isEmpty());
        const RichiestaRicerca &r = dialoghi.ricerche.last().second;
        EXPECT_EQ(r.pCaption, u"Trova Articolo"_s);
        EXPECT_EQ(r.pWhere, u"KQ13_CODCLI = ?"_s);
        EXPECT_EQ(r.pParametri, Params{Amount(12)});
    }
    // What the search offers: the customer's own sheets, on either engine.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(13)}, {u"KQ13_CODART"_s, u"ALTRUI"_s}});
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query query(conn());
    ASSERT_TRUE(query.exec(q.sql, q.params)) << query.lastError().toStdString();
    QStringList offerti;
    while (query.next())
        offerti << NullInTesto(query.value(u"codice"_s));
    EXPECT_EQ(offerti, QStringList{u"ART'1"_s});

    // A customer field that names no customer is offered none of the sheets
    // kept under code 0.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(0)}, {u"KQ13_CODART"_s, u"DI NESSUNO"_s}});
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nSalva=NO\r\n");
    GestTarno h(conn());
    h.apri();
    h.setCampo(1, u"abc"_s);
    h.CmdRicArt();
    const RichiestaRicerca &r0 = dialoghi.ricerche.last().second;
    const QueryComposta q0 = componiQuery(r0.pSelect, r0.pWhere, r0.pParametri, {}, r0.pOrder);
    Query query0(conn());
    ASSERT_TRUE(query0.exec(q0.sql, q0.params)) << query0.lastError().toStdString();
    EXPECT_FALSE(query0.next());
}

TEST_P(RiempimentiDispoTest, AGenericArticleOfSeveralCustomersTakesTheWorkOrdersOwnSheetFirst)
{
    // Customer 11's sheet of the same code, stored after customer 12's.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(11)},
                                {u"KQ13_CODART"_s, u"ART'1"_s},
                                {u"KQ13_DESCRIZIONE"_s, u"Raso di lino"_s}});
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nArticoli=Gen\r\n");
    const struct {
        const char *cliente;
        const char16_t *descrizione;
    } casi[] = {
        {"12", u"Raso di cotone"}, // its own, though another customer's sheet has a lower code
        {"11", u"Raso di lino"},
        {"13", u"Raso di lino"}, // none of its own: the lowest customer's, every time
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, QString::fromLatin1(c.cliente));
        EXPECT_TRUE(g.copiaArticolo(profili::CmdRicArt, u"ART'1"_s)) << "customer " << c.cliente;
        EXPECT_EQ(g.campo(5), QString::fromUtf16(c.descrizione)) << "customer " << c.cliente;
    }
}

// A sheet whose code an importer stored with a blank after it is the one
// the sheet form opens for that code: the fill copies it too.
TEST_P(RiempimentiDispoTest, ASheetStoredWithABlankAfterItsCodeIsCopied)
{
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                {u"KQ13_CODART"_s, u"SAT "_s},
                                {u"KQ13_DESCRIZIONE"_s, u"Satin"_s}});
    for (const char *ini : {"", "[Varie]\r\nArticoli=Gen\r\n"}) {
        m_folder->write(u"zerirad.ini"_s, ini);
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, u"12"_s);
        EXPECT_TRUE(g.copiaArticolo(profili::CmdRicArt, u"sat"_s)) << ini;
        EXPECT_EQ(g.campo(5), u"Satin"_s) << ini;
    }
}

TEST_P(RiempimentiDispoTest, TheCustomersParametersGiveTheYardFlagAndTheInvoicingCustomer)
{
    // Field 57 was "prima" before the fill; customer 13 is not in the accounting registry.
    const struct {
        const char *nome;
        const char16_t *cliente;
        DbValue yard;
        DbValue clifat;
        bool uml;
        const char16_t *fatturare;
    } casi[] = {
        {"yard in capitals, invoiced elsewhere", u"12", u"Y"_s, u"30"_s, true, u"30"},
        {"yard in lower case", u"12", u"y"_s, u"30"_s, false, u"30"},
        {"yard of another letter", u"12", u"S"_s, u"30"_s, false, u"30"},
        {"no yard", u"12", DbValue(), u"30"_s, false, u"30"},
        {"invoicing customer 0, known customer", u"12", u"Y"_s, u"0"_s, true, u"12"},
        {"invoicing customer empty, known customer", u"12", u"Y"_s, u""_s, true, u"12"},
        {"invoicing customer 0, unknown customer", u"13", u"Y"_s, u"0"_s, true, u"prima"},
        {"invoicing customer, unknown customer", u"13", u"Y"_s, u"31"_s, true, u"31"},
    };
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s, {}, conn()));
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(QString::fromUtf16(c.cliente).toInt())},
                                   {u"KQ12_CodNorm_KQ11"_s, u"N1"_s},
                                   {u"KQ12_CLIFAT"_s, c.clifat},
                                   {u"KQ12_Yard"_s, c.yard},
                                   {u"KQ12_PREZZO"_s, Amount(1)}});
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, QString::fromUtf16(c.cliente));
        g.setCampo(57, u"prima"_s);
        g.VerCli();
        EXPECT_EQ(g.flag().uml, c.uml) << c.nome;
        EXPECT_EQ(g.campo(57), QString::fromUtf16(c.fatturare)) << c.nome;
    }
}

TEST_P(RiempimentiDispoTest, TheLengthWarningFollowsTheWorkplacesLimit)
{
    // The description "Raso di cotone" is 14 characters long.
    const struct {
        const char *ini;
        bool avviso;
    } casi[] = {
        {"", false},
        {"[Dispo]\r\nMaxArt=\r\n", false},
        {"[Dispo]\r\nMaxArt=0\r\n", false},
        {"[Dispo]\r\nMaxArt=lungo\r\n", false},
        {"[Dispo]\r\nMaxArt=13\r\n", true},
        {"[Dispo]\r\nMaxArt=14\r\n", false},
    };
    for (const auto &c : casi) {
        m_folder->write(u"zerirad.ini"_s, c.ini);
        GestTarno g(conn());
        ordine(g);
        const qsizetype prima = prompt.shown.size();
        g.VerCli();
        bool visto = false;
        for (qsizetype i = prima; i < prompt.shown.size(); ++i)
            visto = visto || prompt.shown[i].text.startsWith(u"Attenzione. La lunghezza"_s);
        EXPECT_EQ(visto, c.avviso) << c.ini;
    }
}

TEST_P(RiempimentiDispoTest, TheLengthWarningComesWhereEachFillPutsIt)
{
    m_folder->write(u"zerirad.ini"_s, "[Dispo]\r\nMaxArt=10\r\n");
    // The weight (field 17) is copied after the description: the customer's
    // fill warns before it, the article search only once the sheet is in.
    const struct {
        const char *nome;
        void (*esegui)(GestTarno &);
        const char16_t *pesoAllAvviso;
    } casi[] = {
        {"VerCli", [](GestTarno &g) { g.VerCli(); }, u""},
        {"CmdRicArt", [](GestTarno &g) { g.copiaArticolo(profili::CmdRicArt, u"ART'1"_s); }, u"210"},
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        ordine(g);
        QStringList visti;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text.startsWith(u"Attenzione. La lunghezza"_s))
                visti << g.campo(5) + u'|' + g.campo(17);
        };
        c.esegui(g);
        prompt.whileShown = nullptr;
        EXPECT_EQ(visti, QStringList{u"Raso di cotone|"_s + QString::fromUtf16(c.pesoAllAvviso)}) << c.nome;
        EXPECT_EQ(g.campo(17), u"210"_s) << c.nome;
    }
}

TEST_P(RiempimentiDispoTest, TheSheetButtonCopiesTheSheetTheSheetFormLeaves)
{
    const QString prezzo = u"Assegno alla disposizione il prezzo dell'articolo (il prezzo è:2)?"_s;
    const struct {
        const char16_t *digitato, *ritorno; // the article field, and what the sheet form gives back
        const char16_t *articolo;           // field 5 afterwards
        bool copiata;
    } casi[] = {
        {u"NUOVO", u"ART'1", u"Raso di cotone", true}, // a sheet saved in the sheet form
        {u"ART'1", u"", u"Raso di cotone", true},      // closed without a save: the code typed
        {u"   ", u"", u"   ", false},                  // no article: nothing, nothing said
        {u"ALTRO", u"", u"ALTRO", false},              // no sheet for it
        // After a copy the field holds the description: found only when it is a code.
        {u"Raso di cotone", u"", u"Raso di cotone", false},
    };
    for (const auto &c : casi) {
        GestTarno g(conn());
        ordine(g);
        g.setCampo(5, QString::fromUtf16(c.digitato));
        QStringList aperti;
        g.chiediForm = [&](const QString &f, const QString &a) {
            aperti << f + u'|' + leggiArgomento(a, u"cliente"_s) + u'|' + leggiArgomento(a, u"articolo"_s) + u'|'
                          + leggiArgomento(a, u"lblProv"_s);
            return QString::fromUtf16(c.ritorno);
        };
        prompt.shown.clear();
        g.cmdArt();
        const QString caso = QString::fromUtf16(c.digitato);
        EXPECT_EQ(aperti, QStringList{u"FrmArt|12|"_s + caso + u"|DISPO"_s}) << caso.toStdString();
        EXPECT_EQ(g.campo(5), QString::fromUtf16(c.articolo)) << caso.toStdString();
        EXPECT_EQ(g.campo(3), c.copiata ? u"150"_s : QString()) << caso.toStdString();
        EXPECT_EQ(g.campo(18), c.copiata ? u"VC"_s : QString()) << caso.toStdString();
        EXPECT_EQ(g.campo(48), c.copiata ? u"2"_s : QString()) << caso.toStdString();
        EXPECT_EQ(prompt.messages(), c.copiata ? QStringList{prezzo} : QStringList()) << caso.toStdString();
    }
    // The copy stays on the form until the order is saved.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
}

TEST_P(RiempimentiDispoTest, UpdatingWidthsFromTheSheetSavesTheOrder)
{
    scheda(u"2600500"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_ARTICOLO"_s, u"ART'1"_s}, {u"KQ01_STATO"_s, u"A"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600500"_s);
    g.cercaCodice();
    prompt.answer(Answer::No);
    g.mnAggART();
    EXPECT_EQ(testo(u"2600500"_s, u"KQ01_ALTEZZA"_s), u""_s);
    prompt.answer(Answer::Yes);
    g.mnAggART();
    EXPECT_EQ(prompt.shown.last().title, u"Aggiorna dati articolo"_s);
    EXPECT_EQ(testo(u"2600500"_s, u"KQ01_ALTEZZA"_s), u"150"_s);
    EXPECT_EQ(NullInValuta(colonna(u"2600500"_s, u"KQ01_PESOMTL"_s)), Amount(210));
    EXPECT_EQ(righeLog(u"2600500"_s), 2);
}

// An order an importer stored with its article padded to the layout's width
// ("ART'1" and blanks) finds the article's sheet, as the code alone does.
TEST_P(RiempimentiDispoTest, AnArticleStoredPaddedWithBlanksFindsItsSheet)
{
    scheda(u"2600501"_s,
           {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_ARTICOLO"_s, u"ART'1                "_s}, {u"KQ01_STATO"_s, u"A"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600501"_s);
    g.cercaCodice();
    prompt.answer(Answer::Yes);
    g.mnAggART();
    EXPECT_EQ(testo(u"2600501"_s, u"KQ01_ALTEZZA"_s), u"150"_s);
    EXPECT_EQ(NullInValuta(colonna(u"2600501"_s, u"KQ01_PESOMTL"_s)), Amount(210));
}

TEST_P(RiempimentiDispoTest, ThePriceChoiceSavesBeforeAndAfter)
{
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_PREZZO3 = 7"_s, {}, conn()));
    // [Varie] Salva exactly "NO" leaves the chosen price in the field only.
    const struct {
        const char16_t *numero;
        const char *ini;
        int righe;
        bool salvata;
    } casi[] = {
        {u"2600600", "", 4, true},
        {u"2600610", "[Varie]\r\nSalva=no\r\n", 4, true},
        {u"2600611", "[Varie]\r\nSalva=NO\r\n", 0, false},
    };
    for (const auto &c : casi) {
        const QString numero = QString::fromUtf16(c.numero);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        scheda(numero, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
        dialoghi.rispondi(2);
        g.cmdSCPREZZO();
        EXPECT_EQ(g.campo(48), u"7"_s) << c.ini;
        EXPECT_EQ(colonna(numero, u"KQ01_PREZZO"_s).isNull(), !c.salvata) << c.ini;
        if (c.salvata) {
            EXPECT_EQ(NullInValuta(colonna(numero, u"KQ01_PREZZO"_s)), Amount(7)) << c.ini;
        }
        EXPECT_EQ(righeLog(numero), c.righe) << c.ini;
    }
}

TEST_P(RiempimentiDispoTest, PartyLookUpsCopyTheChosenRecord)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 6}, {u"CG16_RAGSOANAG"_s, u"Filati Bassi"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 20},
                              {u"CG44_TIPOCF"_s, 1},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 6}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, Amount(3)}, {u"KQ37_RagSoc"_s, u"Magazzino Nord"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, Amount(4)},
                                    {u"KQ37_RagSoc"_s, u"Magazzino Sud"_s},
                                    {u"KQ37_Cap"_s, u" 22100 "_s},
                                    {u"KQ37_Citta"_s, u"Como  "_s}});
    GestTarno g(conn());
    ordine(g);
    g.setCampo(98, u"prima"_s);
    dialoghi.scegli(u"20"_s);
    g.cercaParte(0); // supplier: both lines, the second emptied
    EXPECT_EQ(g.campo(11), u"Filati Bassi"_s);
    EXPECT_EQ(g.campo(98), u""_s);
    dialoghi.scegli(u"12"_s);
    g.cercaParte(1); // principal: the whole name, up to its column
    EXPECT_EQ(g.campo(36), u"Tessitura Lombarda di Como e Lecco S.p.A. Di"_s.left(40));
    dialoghi.scegli(u"12"_s);
    g.cercaParte(2);
    EXPECT_EQ(g.campo(22), u"Via Milano 12"_s);
    EXPECT_EQ(g.campo(23), u"22036 - Erba"_s);
    dialoghi.scegli(u""_s); // cancelled: nothing changes
    g.cercaParte(2);
    EXPECT_EQ(g.campo(23), u"22036 - Erba"_s);

    // Destinations of the program's own.
    zerirad("[Varie]\r\nDestina=S\r\n");
    dialoghi.scegli(u"3"_s);
    g.cercaParte(2);
    EXPECT_EQ(g.campo(46), u"Magazzino Nord"_s);
    EXPECT_EQ(g.campo(23), u" - "_s);
    dialoghi.scegli(u"4"_s); // the post code and town without their blanks
    g.cercaParte(2);
    EXPECT_EQ(g.campo(23), u"22100 - Como"_s);

    // The invoicing customer offers its first price.
    g.setCampo(48, u"4"_s);
    dialoghi.scegli(u"12"_s);
    prompt.answer(Answer::No);
    g.cercaParte(3);
    EXPECT_EQ(g.campo(57), u"12"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Assegno alla dispo il prezzo selezionato per il cliente scelto per la fatturazione (il prezzo è:1)?"_s);
    EXPECT_EQ(g.campo(48), u"4"_s);
}

TEST_P(RiempimentiDispoTest, EachPartyLookUpOffersItsPartiesAndCopiesItsFields)
{
    // Supplier 20 with a second name line, customer 80000 with an address
    // longer than the customer's fill keeps; customer 12 has the price 1.
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 6},
                               {u"CG16_RAGSOANAG"_s, u"Filati Bassi"_s},
                               {u"CG16_RAGSOANAGEX"_s, u"Reparto tintoria"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 20},
                              {u"CG44_TIPOCF"_s, 1},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 6}});
    const QString via = u"Via della Repubblica Cisalpina, 145 - Zona Industriale Nord"_s;
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7},
                               {u"CG16_RAGSOANAG"_s, u"Confezioni Alpine"_s},
                               {u"CG16_INDIRIZZO"_s, via}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 80000},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 7}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PREZZO"_s, Amount(0)}});
    const QString nomeLungo = u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"_s;
    const struct {
        const char *nome;
        int quale;
        const char *zerirad;
        const char16_t *scelto;
        const char16_t *prezzo; // field 48 before
        QStringList offerti;    // the codes the search lists
        QList<std::pair<int, QString>> campi;
        bool domanda;           // the price question is asked
    } casi[] = {
        {"supplier with a second line", 0, "", u"20", u"4", {u"20"_s}, {{11, u"Filati Bassi"_s}, {98, u"Reparto tintoria"_s}}, false},
        {"principal among all customers", 1, "", u"12", u"4", {u"12"_s, u"80000"_s}, {{36, nomeLungo.left(40)}}, false},
        {"destination, Destina only blanks", 2, "[Varie]\r\nDestina=   \r\n", u"80000", u"4", {u"12"_s, u"80000"_s},
         {{46, u"Confezioni Alpine"_s}, {22, via}, {23, u" - "_s}}, false},
        {"destination, a long name to its column", 2, "", u"12", u"4", {u"12"_s, u"80000"_s},
         {{46, nomeLungo.left(50)}, {23, u"22036 - Erba"_s}}, false},
        {"invoicing customer below 70000", 3, "", u"12", u"4", {u"12"_s}, {{57, u"12"_s}, {48, u"4"_s}}, true},
        {"invoicing customer, price equal", 3, "", u"12", u"1", {u"12"_s}, {{57, u"12"_s}, {48, u"1"_s}}, false},
        {"invoicing customer, price 0", 3, "", u"13", u"4", {u"12"_s}, {{57, u"13"_s}, {48, u"4"_s}}, false},
        {"supplier search cancelled", 0, "", u"", u"4", {u"20"_s}, {{11, u"prima"_s}, {98, u"prima"_s}}, false},
    };
    for (const auto &c : casi) {
        zerirad(c.zerirad);
        GestTarno g(conn());
        ordine(g);
        g.setCampo(98, u"prima"_s);
        g.setCampo(48, QString::fromUtf16(c.prezzo));
        dialoghi.ricerche.clear();
        const int domandePrima = int(prompt.shown.size());
        dialoghi.scegli(QString::fromUtf16(c.scelto));
        if (c.domanda) {
            prompt.answer(Answer::No);
        }
        g.cercaParte(c.quale);
        // The parties the dialog lists, by running its own query.
        QStringList offerti;
        if (dialoghi.ricerche.size() == 1) {
            const RichiestaRicerca &r = dialoghi.ricerche.first().second;
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere + u" ORDER BY "_s + r.pOrder,
                               r.pParametri))
                << c.nome << q.lastError().toStdString();
            while (q.next())
                offerti << NullInTesto(q.value(0));
        }
        EXPECT_EQ(offerti, c.offerti) << c.nome;
        for (const auto &[campo, atteso] : c.campi)
            EXPECT_EQ(g.campo(campo), atteso) << c.nome << " field " << campo;
        EXPECT_EQ(int(prompt.shown.size()) > domandePrima, c.domanda) << c.nome;
    }
}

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
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, Params{u"12"_s});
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

TZ_INSTANTIATE_DB_TEST(RiempimentiDispoTest);

} // namespace
} // namespace tz
