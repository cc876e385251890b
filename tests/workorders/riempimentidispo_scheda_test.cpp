// The customer's parameters, the length warning, the sheet, the prices and
// the party look-ups of the work-order form.
#include "workorders/riempimentidispotest.h"

#include <QDir>
#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RiempimentiDispoTest;

// VerCli reads the customer's KQ12 row, and the test follows two columns of it. KQ12_Yard raises
// the uml flag only for a capital "Y". A KQ12_CLIFAT such as "30" goes straight to field 57, even
// for customer 13. With "0" or an empty value, the order's own customer goes there, but only if
// the registry knows him; otherwise field 57 keeps what it held.
TEST_P(RiempimentiDispoTest, TheCustomersParametersGiveTheYardFlagAndTheInvoicingCustomer)
{
    // Field 57 was "prima" before the fill; customer 13 is not in the accounting registry.
    const struct {
        const char *nome;
        const char16_t *cliente;
        // A null DbValue stands for a column never filled. It must leave the flag down just as a
        // wrong letter does.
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
        // The table is emptied for each case so that the row written next is the only one VerCli
        // can find. A row left from the case before would carry the same customer code with other
        // values.
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s, {}, conn()));
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(QString::fromUtf16(c.cliente).toInt())},
                                   {u"KQ12_CodNorm_KQ11"_s, u"N1"_s},
                                   {u"KQ12_CLIFAT"_s, c.clifat},
                                   {u"KQ12_Yard"_s, c.yard},
                                   {u"KQ12_PREZZO"_s, Amount(1)}});
        // A new form for each case keeps a uml flag raised by one case from being read in the
        // next.
        GestTarno g(conn());
        ordine(g);
        g.setCampo(1, QString::fromUtf16(c.cliente));
        // The marker tells a field left alone from one that was emptied or rewritten.
        g.setCampo(57, u"prima"_s);
        g.VerCli();
        EXPECT_EQ(g.flag().uml, c.uml) << c.nome;
        EXPECT_EQ(g.campo(57), QString::fromUtf16(c.fatturare)) << c.nome;
    }
}

// The warning comes only when the description is longer than MaxArt: 14 characters against 13
// warn, 14 against 14 do not. A missing file text, an empty value, 0 and a word that is no number
// all mean no limit.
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
        // The messages of earlier cases stay in prompt.shown, so the search for the warning starts
        // at the count taken before VerCli.
        const qsizetype prima = prompt.shown.size();
        g.VerCli();
        bool visto = false;
        for (qsizetype i = prima; i < prompt.shown.size(); ++i)
            visto = visto || prompt.shown[i].text.startsWith(u"Attenzione. La lunghezza"_s);
        // Only the warning is looked for, by its opening words; other messages of the fill neither
        // help nor fail the case.
        EXPECT_EQ(visto, c.avviso) << c.ini;
    }
}

// Both paths end with the same fields, so the final state cannot show when the warning came. The
// test reads the form while the message is on view: field 17 is still empty under VerCli and
// already 210 under CmdRicArt.
TEST_P(RiempimentiDispoTest, TheLengthWarningComesWhereEachFillPutsIt)
{
    // A limit of 10 is below the 14 characters of the description, so both paths have to warn.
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
        // The callback runs during the prompt, inside the fill itself, and notes the description
        // and the weight as they stand at that moment.
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text.startsWith(u"Attenzione. La lunghezza"_s))
                visti << g.campo(5) + u'|' + g.campo(17);
        };
        c.esegui(g);
        // The callback holds references to g and visti, which end with this pass of the loop. It
        // must be taken off before they go.
        prompt.whileShown = nullptr;
        // Comparing the whole list also checks that the warning is shown once and not repeated.
        EXPECT_EQ(visti, QStringList{u"Raso di cotone|"_s + QString::fromUtf16(c.pesoAllAvviso)}) << c.nome;
        // The weight arrives in both cases in the end; only its moment differs.
        EXPECT_EQ(g.campo(17), u"210"_s) << c.nome;
    }
}

// cmdArt opens the sheet form, takes the code it gives back or, when that is empty, the code in
// field 5, and copies that sheet. So "NUOVO" with "ART'1" given back copies ART'1, while "ALTRO"
// with nothing given back finds no sheet and leaves the field as typed.
TEST_P(RiempimentiDispoTest, TheSheetButtonCopiesTheSheetTheSheetFormLeaves)
{
    const QString prezzo = u"Assegno alla disposizione il prezzo dell'articolo (il prezzo è:2)?"_s;
    const struct {
        const char16_t *digitato, *ritorno; // the article field, and what the sheet form gives back
        const char16_t *articolo;           // field 5 afterwards
        // Decides four expectations together: fields 3, 18 and 48 and the price question are
        // either all filled and asked, or all left empty and unasked.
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
        // Stands in for the sheet form: it notes the form's name and the arguments passed, and its
        // return value is the code the form would hand back.
        g.chiediForm = [&](const QString &f, const QString &a) {
            aperti << f + u'|' + leggiArgomento(a, u"cliente"_s) + u'|' + leggiArgomento(a, u"articolo"_s) + u'|'
                          + leggiArgomento(a, u"lblProv"_s);
            return QString::fromUtf16(c.ritorno);
        };
        // Emptied here so that the whole message list can be compared after cmdArt.
        prompt.shown.clear();
        g.cmdArt();
        const QString caso = QString::fromUtf16(c.digitato);
        // The form is opened in every case, even for an article of blanks, and gets the text as
        // typed, blanks included: "FrmArt|12|   |DISPO".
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

// mnAggART asks before it copies the sheet's widths and weights into a stored order. A refusal
// must leave the row untouched; a yes writes the row at once, with no separate save by the clerk.
TEST_P(RiempimentiDispoTest, UpdatingWidthsFromTheSheetSavesTheOrder)
{
    scheda(u"2600500"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_ARTICOLO"_s, u"ART'1"_s}, {u"KQ01_STATO"_s, u"A"_s}});
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600500"_s);
    g.cercaCodice();
    prompt.answer(Answer::No);
    g.mnAggART();
    // Read from the table, not from the form, because the refusal must hold for what is stored.
    EXPECT_EQ(testo(u"2600500"_s, u"KQ01_ALTEZZA"_s), u""_s);
    prompt.answer(Answer::Yes);
    g.mnAggART();
    EXPECT_EQ(prompt.shown.last().title, u"Aggiorna dati articolo"_s);
    EXPECT_EQ(testo(u"2600500"_s, u"KQ01_ALTEZZA"_s), u"150"_s);
    // Compared as an amount, so the way the column's number is written as text does not matter.
    EXPECT_EQ(NullInValuta(colonna(u"2600500"_s, u"KQ01_PESOMTL"_s)), Amount(210));
    // Counted once at the end, so 2 is the total for the refused and the accepted run together.
    EXPECT_EQ(righeLog(u"2600500"_s), 2);
}

// An order an importer stored with its article padded to the layout's width
// ("ART'1" and blanks) finds the article's sheet, as the code alone does.
TEST_P(RiempimentiDispoTest, AnArticleStoredPaddedWithBlanksFindsItsSheet)
{
    // The row is stored before the form is made, so the padding first reaches the form when
    // cercaCodice loads the order.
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

// cmdSCPREZZO puts the price of the chosen button into field 48 and, unless the workplace forbids
// it, stores the order. The setting is compared letter by letter: "no" still saves, and only "NO"
// does not.
TEST_P(RiempimentiDispoTest, ThePriceChoiceSavesBeforeAndAfter)
{
    // Gives the third price a value of its own, so a 7 in field 48 can only come from the third
    // button.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_PREZZO3 = 7"_s, {}, conn()));
    // [Varie] Salva exactly "NO" leaves the chosen price in the field only.
    const struct {
        // Each case has its own order number because righeLog counts by number, and the lines of
        // earlier cases stay in the log.
        const char16_t *numero;
        const char *ini;
        // Zero lines under "NO" mean that neither the save before the choice nor the one after it
        // ran.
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
        // Answers count from 0, so 2 picks the third button, KQ12_PREZZO3.
        dialoghi.rispondi(2);
        g.cmdSCPREZZO();
        EXPECT_EQ(g.campo(48), u"7"_s) << c.ini;
        // The scheda is stored without a price, so a column still null shows that the choice never
        // reached the table.
        EXPECT_EQ(colonna(numero, u"KQ01_PREZZO"_s).isNull(), !c.salvata) << c.ini;
        if (c.salvata) {
            EXPECT_EQ(NullInValuta(colonna(numero, u"KQ01_PREZZO"_s)), Amount(7)) << c.ini;
        }
        EXPECT_EQ(righeLog(numero), c.righe) << c.ini;
    }
}

// The steps share one form and build on each other: several expectations check that a field still
// holds what an earlier look-up put there. Moving or removing a step changes what the later ones
// prove.
TEST_P(RiempimentiDispoTest, PartyLookUpsCopyTheChosenRecord)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 6}, {u"CG16_RAGSOANAG"_s, u"Filati Bassi"_s}});
    // The party's code, 20, is kept here, while its name is in CG16 under code 6; the look-up has
    // to follow CG44_CODICE_CG16 from one to the other. Type 1 marks a supplier, 0 a customer.
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 20},
                              {u"CG44_TIPOCF"_s, 1},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 6}});
    // Destination 3 has neither post code nor town, and destination 4 has both with stray blanks,
    // to test how field 23 is put together.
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
    // Field 36 takes 40 characters, so the name ends at "S.p.A" without its last full stop. The
    // customer's fill would have stopped at 30.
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
    // The separator is written even when post code and town are both missing.
    EXPECT_EQ(g.campo(23), u" - "_s);
    dialoghi.scegli(u"4"_s); // the post code and town without their blanks
    g.cercaParte(2);
    EXPECT_EQ(g.campo(23), u"22100 - Como"_s);
    // A zerirad.ini that cannot be read may be the one that keeps them: no
    // search of the accounting package's in their place, and it says so.
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    // A folder under the file's name makes a path that exists but cannot be read as a file, which
    // is not the same as having no zerirad.ini.
    ASSERT_TRUE(QDir().mkdir(m_folder->file(u"zerirad.ini"_s)));
    const qsizetype ricerche = dialoghi.ricerche.size();
    dialoghi.scegli(u"12"_s);
    g.cercaParte(2);
    // An unchanged count shows that no search was opened, so the "12" prepared above was never
    // asked for.
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    // Still the town of destination 4: the refused look-up leaves the earlier destination whole.
    EXPECT_EQ(g.campo(23), u"22100 - Como"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << prompt.lastMessage().toStdString();
    // The folder goes before the next step, which then runs with no zerirad.ini at all.
    ASSERT_TRUE(QDir().rmdir(m_folder->file(u"zerirad.ini"_s)));
    dialoghi.scegli(u""_s);

    // The invoicing customer offers its first price.
    g.setCampo(48, u"4"_s);
    dialoghi.scegli(u"12"_s);
    prompt.answer(Answer::No);
    // Field 57 takes the customer whatever the answer. The question concerns only the price: 1
    // differs from the 4 in field 48, and the No keeps the 4.
    g.cercaParte(3);
    EXPECT_EQ(g.campo(57), u"12"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Assegno alla dispo il prezzo selezionato per il cliente scelto per la fatturazione (il prezzo è:1)?"_s);
    EXPECT_EQ(g.campo(48), u"4"_s);
}

// Each case checks two separate things: which parties the search would list, found by running its
// query, and which fields the chosen party fills. The scripted choice need not be on the list:
// customer 13 is not offered, yet is chosen to reach the case of a price of 0.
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
    // 59 characters long, and expected whole in field 22.
    const QString via = u"Via della Repubblica Cisalpina, 145 - Zona Industriale Nord"_s;
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7},
                               {u"CG16_RAGSOANAG"_s, u"Confezioni Alpine"_s},
                               {u"CG16_INDIRIZZO"_s, via}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 80000},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_FLGATTIVO"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 7}});
    // Customer 13 gets parameters but no registry record, so he has a price to read and still
    // never appears in a search.
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PREZZO"_s, Amount(0)}});
    // 51 characters: field 46 keeps 50 and loses only the last letter, field 36 keeps 40.
    const QString nomeLungo = u"Tessitura Lombarda di Como e Lecco S.p.A. Divisione"_s;
    const struct {
        const char *nome;
        // The party asked for: 0 supplier, 1 principal, 2 destination, 3 invoicing customer. The
        // last lists no customer from 70000 up, so 80000 is missing there.
        int quale;
        const char *zerirad;
        // Empty means the search was cancelled; the fields must then keep their "prima".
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
        // Emptied so that the one search found below is this case's own.
        dialoghi.ricerche.clear();
        const int domandePrima = int(prompt.shown.size());
        dialoghi.scegli(QString::fromUtf16(c.scelto));
        if (c.domanda) {
            prompt.answer(Answer::No);
        }
        g.cercaParte(c.quale);
        // The parties the dialog lists, by running its own query.
        QStringList offerti;
        // With no search, or more than one, the list stays empty and the comparison below fails,
        // since every case expects at least one party.
        if (dialoghi.ricerche.size() == 1) {
            const RichiestaRicerca &r = dialoghi.ricerche.first().second;
            Query q(conn());
            // Running the request on the test's database also proves that its parts make a valid
            // statement and that its parameters match the placeholders. The ORDER BY counts too,
            // because the codes are compared in sequence.
            EXPECT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere + u" ORDER BY "_s + r.pOrder,
                               r.pParametri))
                << c.nome << q.lastError().toStdString();
            while (q.next())
                offerti << NullInTesto(q.value(0));
        }
        EXPECT_EQ(offerti, c.offerti) << c.nome;
        for (const auto &[campo, atteso] : c.campi)
            EXPECT_EQ(g.campo(campo), atteso) << c.nome << " field " << campo;
        // Any message at all counts as the question, so a case that expects none also fails on an
        // unexpected warning.
        EXPECT_EQ(int(prompt.shown.size()) > domandePrima, c.domanda) << c.nome;
    }
}

} // namespace
} // namespace tz
