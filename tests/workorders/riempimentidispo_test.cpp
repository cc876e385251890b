// The customer and article fills of the work-order form and their look-ups.
#include "workorders/riempimentidispotest.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RiempimentiDispoTest;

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

// The name kept with the order (KQ01_CODDES) is what lists, reports and
// delivery notes print as its customer's: a customer changed to one the
// accounting package does not know leaves it empty, never the name of the
// customer before. Leaving the field unchanged keeps the name stored.
TEST_P(RiempimentiDispoTest, AnUncodedCustomerKeepsNoOtherCustomersNameWithTheOrder)
{
    const struct {
        const char *nome;
        const char16_t *cliente;
        const char16_t *nomeTenuto; // the name kept with the order afterwards
    } casi[] = {
        {"changed to an uncoded customer", u"999", u""},
        {"left as it was", u"12", u"Tessitura Lombarda di Como e L"},
    };
    int k = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString numero = u"260079%1"_s.arg(k++);
        scheda(numero, {{u"KQ01_CLIENTE"_s, u"12"_s},
                        {u"KQ01_CODDES"_s, u"Tessitura Lombarda di Como e L"_s},
                        {u"KQ01_STATO"_s, u"A"_s}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
        ASSERT_EQ(g.campo(10), u"Tessitura Lombarda di Como e L"_s);
        g.entraCampo(1);
        g.setCampo(1, QString::fromUtf16(c.cliente));
        g.validaCampo(1);
        EXPECT_EQ(g.campo(10), QString::fromUtf16(c.nomeTenuto));
        ASSERT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testo(numero, u"KQ01_CLIENTE"_s), QString::fromUtf16(c.cliente));
        EXPECT_EQ(testo(numero, u"KQ01_CODDES"_s), QString::fromUtf16(c.nomeTenuto));
    }
}

// A customer typed and then corrected to one without parameters: what the
// fill took from the first one's parameters (the customer to invoice, the
// norm, the price, the languages) is not left with the order of the
// second; what the clerk typed himself stays.
TEST_P(RiempimentiDispoTest, ACustomerWithoutParametersKeepsNothingTheCustomerBeforeBrought)
{
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 40},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 5}});
    const struct {
        const char *nome;
        const char16_t *cliente;
        const char16_t *prezzoDigitato; // typed after the first fill; nullptr: none
        const char16_t *prezzo;         // field 48 afterwards
    } casi[] = {
        {"known to the accounting package", u"40", nullptr, u""},
        {"unknown to it", u"999", nullptr, u""},
        {"price typed by the clerk", u"40", u"7", u"7"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        g.apri();
        g.entraCampo(1);
        g.digitaCampo(1, u"12"_s);
        g.validaCampo(1);
        ASSERT_EQ(g.campo(57), u"30"_s);
        ASSERT_EQ(g.campo(47), u"N1"_s);
        ASSERT_EQ(g.campo(48), u"1"_s);
        if (c.prezzoDigitato)
            g.digitaCampo(48, QString::fromUtf16(c.prezzoDigitato));
        g.entraCampo(1);
        g.digitaCampo(1, QString::fromUtf16(c.cliente));
        g.validaCampo(1);
        EXPECT_EQ(g.campo(57), QString::fromUtf16(c.cliente));
        EXPECT_EQ(g.campo(47), u""_s);
        EXPECT_EQ(g.campo(48), QString::fromUtf16(c.prezzo));
        EXPECT_EQ(g.campo(50), u""_s);
    }
}

// A customer typed and then corrected to one the accounting package does
// not know: the supplier and the destination the fill took from the first
// one's record are not left with the order (its goods would go to the
// first customer's address); a destination the clerk typed stays.
TEST_P(RiempimentiDispoTest, AnUncodedCustomerKeepsNoSupplierOrDestinationOfTheCustomerBefore)
{
    const struct {
        const char *nome;
        const char16_t *destinazioneDigitata; // typed after the first fill; nullptr: none
    } casi[] = {
        {"filled by the first customer", nullptr},
        {"destination typed by the clerk", u"Magazzino Sud"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        g.apri();
        g.entraCampo(1);
        g.digitaCampo(1, u"12"_s);
        g.validaCampo(1);
        ASSERT_EQ(g.campo(11), u"Tessitura Lombarda di Como e L"_s);
        ASSERT_EQ(g.campo(22), u"Via Milano 12"_s);
        if (c.destinazioneDigitata)
            g.digitaCampo(46, QString::fromUtf16(c.destinazioneDigitata));
        g.entraCampo(1);
        g.digitaCampo(1, u"999"_s);
        g.validaCampo(1);
        EXPECT_EQ(g.campo(2), u"CLIENTE NON CODIFICATO"_s);
        for (int n : {11, 98, 22, 23})
            EXPECT_EQ(g.campo(n), u""_s) << n;
        EXPECT_EQ(g.campo(46), c.destinazioneDigitata ? QString::fromUtf16(c.destinazioneDigitata) : QString());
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

// Of norms kept under both spellings ("N7" and "N7 ", two norms), the
// customer's norm, default or alternative, fills the order as his
// parameters name it.
TEST_P(RiempimentiDispoTest, TheCustomersNormFillsTheOrderAsHisParametersNameIt)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N7'), ('N7 ')"_s, {}, conn()));
    const struct {
        const char *predefinita, *alternativa; // KQ12_CodNorm_KQ11, KQ12_Norm2 (empty: none)
        int risposta;                          // to the norm question: 0 the default, 1 norm 2; -1 not asked
        const char *attesa;
    } casi[] = {
        {"N7 ", "", -1, "N7 "},
        {"N7", "", -1, "N7"},
        {"N7", "N7 ", 1, "N7 "},
        {"N7 ", "N7", 0, "N7 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.predefinita) + "|" + c.alternativa);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_CodNorm_KQ11 = ?, KQ12_Norm2 = ?"_s,
                              {QString::fromLatin1(c.predefinita), QString::fromLatin1(c.alternativa)}, conn()));
        GestTarno g(conn());
        ordine(g);
        if (c.risposta >= 0)
            dialoghi.rispondi(int16_t(c.risposta));
        g.CaricaCliente();
        EXPECT_EQ(g.campo(47), QString::fromLatin1(c.attesa));
    }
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
        // A zerirad.ini that stands but cannot be read (no text: a folder of
        // that name) does not say whether sheets are generic: said, not
        // taken for an article without a sheet, and nothing copied.
        {"zerirad unreadable", nullptr, u"13", Amount(0), Amount(0), std::nullopt, false, u"prima", u"prima",
         u"prima"},
    };
    for (const auto &c : casi) {
        const QString percorso = m_folder->path() + u"/zerirad.ini"_s;
        if (c.ini) {
            m_folder->write(u"zerirad.ini"_s, c.ini);
        } else {
            QFile::remove(percorso);
            ASSERT_TRUE(QDir().mkdir(percorso));
        }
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
        EXPECT_EQ(prompt.shown.size() - domande, c.risposta || !c.ini ? 1 : 0) << c.nome;
        if (!c.ini) {
            EXPECT_TRUE(prompt.lastMessage().endsWith(
                u"zerirad.ini: la scelta che dipende dalle sue impostazioni non è possibile."_s))
                << qPrintable(prompt.lastMessage());
        }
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

    // A zerirad.ini that stands but cannot be read does not say whether the
    // sheets are shared: no list is offered, rather than the customer's own
    // where the workplace's sheets are everybody's.
    h.setCampo(1, u"12"_s);
    QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
    ASSERT_TRUE(QDir().mkdir(m_folder->path() + u"/zerirad.ini"_s));
    const qsizetype ricerche = dialoghi.ricerche.size();
    h.CmdRicArt();
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    EXPECT_TRUE(prompt.lastMessage().endsWith(
        u"zerirad.ini: la scelta che dipende dalle sue impostazioni non è possibile."_s))
        << qPrintable(prompt.lastMessage());
    EXPECT_EQ(prompt.shown.last().title, u"Trova Articolo"_s);
}

// A zerirad.ini that stands but cannot be read is no file without keys:
// "Articoli", "RipNoteOp" and "MaxArt" would read as missing, and the fill
// would look for the customer's own sheet where the workplace shares them,
// leave out the station's note and warn of no article too long. A copy
// that reads one of them says so and copies nothing; one that reads none
// copies as ever. The search button asks first, before its search.
TEST_P(RiempimentiDispoTest, ASettingsFileThatCannotBeReadCopiesNoSheetThatDependsOnIt)
{
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir().mkdir(m_folder->file(u"zerirad.ini"_s)));
    const auto ripristina = qScopeGuard([&] { QDir().rmdir(m_folder->file(u"zerirad.ini"_s)); });
    const struct {
        const char *nome;
        const ProfiloArticolo &profilo;
        bool copiato;
    } casi[] = {
        {"the article search", profili::CmdRicArt, false},
        {"the customer's article step", profili::VerCliArticolo, false},
        {"the imported article", profili::cmdVerArtImp, true},
        {"the widths and weights", profili::mnAggART, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        GestTarno g(conn());
        ordine(g);
        prompt.shown.clear();
        prompt.answer(Answer::No); // the sheet's price, where it is offered
        EXPECT_EQ(g.copiaArticolo(c.profilo, u"ART'1"_s), c.copiato);
        EXPECT_EQ(g.campo(17), c.copiato ? u"210"_s : QString());
        if (!c.copiato) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile leggere "_s)) << prompt.shown[0].text.toStdString();
        }
    }
    const qsizetype ricerche = dialoghi.ricerche.size();
    GestTarno h(conn());
    ordine(h);
    dialoghi.scegli(u"ART'1"_s);
    prompt.shown.clear();
    h.CmdRicArt();
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    EXPECT_EQ(h.campo(17), QString());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_TRUE(prompt.shown.last().text.startsWith(u"Impossibile leggere "_s)) << prompt.shown.last().text.toStdString();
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

// A customer's article kept under both spellings of its code ("SAT" and
// "SAT ") is two sheets: the one chosen in the search, or named by the
// article field as it stands, is copied, never its twin; a spelling no sheet
// keeps still finds the other's.
TEST_P(RiempimentiDispoTest, AnArticleKeptUnderBothSpellingsCopiesTheSheetChosen)
{
    for (const char16_t *codice : {u"SAT", u"SAT "})
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                    {u"KQ13_CODART"_s, QString::fromUtf16(codice)},
                                    {u"KQ13_DESCRIZIONE"_s, codice[3] ? u"Satin lucido"_s : u"Satin opaco"_s},
                                    {u"KQ13_ALTTOT"_s, codice[3] ? u"160"_s : u"140"_s}});
    // Customer 11 keeps the code with the blank alone.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(11)},
                                {u"KQ13_CODART"_s, u"SAT "_s},
                                {u"KQ13_DESCRIZIONE"_s, u"Satin di 11"_s},
                                {u"KQ13_ALTTOT"_s, u"120"_s}});
    const struct {
        const char *ini;
        const char16_t *cliente, *scelto, *descrizione, *altezza;
        const char16_t *altezzaDalCampo; // the field's fill takes the customer's own sheets alone
    } casi[] = {
        {"", u"12", u"SAT", u"Satin opaco", u"140", u"140"},
        {"", u"12", u"SAT ", u"Satin lucido", u"160", u"160"},
        {"", u"11", u"SAT", u"Satin di 11", u"120", u"120"},
        {"[Varie]\r\nArticoli=Gen\r\n", u"12", u"SAT", u"Satin opaco", u"140", u"140"},
        {"[Varie]\r\nArticoli=Gen\r\n", u"12", u"SAT ", u"Satin lucido", u"160", u"160"},
        {"[Varie]\r\nArticoli=Gen\r\n", u"11", u"SAT", u"Satin di 11", u"120", u"120"},
        // No sheet of its own: customer 11's is the only one of its spelling.
        {"[Varie]\r\nArticoli=Gen\r\n", u"13", u"SAT ", u"Satin di 11", u"120", u""},
    };
    for (const auto &c : casi) {
        const QString scelto = QString::fromUtf16(c.scelto);
        SCOPED_TRACE(("\"" + scelto + "\" of " + QString::fromUtf16(c.cliente) + " " + c.ini).toStdString());
        m_folder->write(u"zerirad.ini"_s, c.ini);
        // Chosen in the search.
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, QString::fromUtf16(c.cliente));
        dialoghi.scegli(scelto);
        g.CmdRicArt();
        EXPECT_EQ(g.campo(5), QString::fromUtf16(c.descrizione));
        EXPECT_EQ(g.campo(3), QString::fromUtf16(c.altezza));
        // Named by the article field as it stands.
        GestTarno h(conn());
        ordine(h);
        h.setCampo(1, QString::fromUtf16(c.cliente));
        h.setCampo(5, scelto);
        h.cmdVerArtImp();
        EXPECT_EQ(h.campo(3), QString::fromUtf16(c.altezzaDalCampo));
    }
}

TZ_INSTANTIATE_DB_TEST(RiempimentiDispoTest);

} // namespace
} // namespace tz
