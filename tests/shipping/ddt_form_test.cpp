// The delivery-note form's logic: the packing lists a new note may take, the
// searches and lists of issued notes, loading a note, the checks, and the
// rules that need no database.
#include "shipping/ddtformtest.h"
#include "shipping/ddt/ddt.h"
#include "support/rigaguasta.h"

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::bolle;
using ddtformtest::DdtFormDb;

// ---- new note: the customer's packing lists ------------------------------------

TEST_P(DdtFormDb, CandidateListsAreTheCustomersDefinitiveFreeOnes)
{
    lista(u"0"_s, u"100"_s);                 // draft: no number yet
    lista(u"RNL0001"_s, u"100"_s);           // a return of unworked fabric
    lista(u"5"_s, u"100"_s, u"3"_s, u"2025"_s); // already on a note
    lista(u"6"_s, u"100"_s);
    lista(u"7"_s, u"1000"_s);                // another customer
    lista(u"8"_s, u"100 "_s);                // the customer with the blank an importer leaves
    // On no note as a list restored from the archive or kept by an older
    // version has it: no note number at all, or an empty one.
    const int64_t senzaNumero = lista(u"9"_s, u"100"_s);
    const int64_t numeroVuoto = lista(u"10"_s, u"100"_s);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = NULL WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                   {senzaNumero}));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '' WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                   {numeroVuoto}));
    const auto l = listeCandidate(conn(), u" 100 "_s);
    ASSERT_TRUE(l.has_value());
    QStringList numeri;
    for (const ListaCandidata &c : *l)
        numeri << c.numero + u'/' + c.anno + u'/' + c.data;
    EXPECT_EQ(numeri, (QStringList{u"RNL0001/2025/01/03/2025"_s, u"6/2025/01/03/2025"_s, u"8/2025/01/03/2025"_s,
                                   u"9/2025/01/03/2025"_s, u"10/2025/01/03/2025"_s}));
    // And the note made from them takes them.
    RichiestaBolla r;
    r.tubo = Amount(1);
    r.oggi = QDate(2025, 3, 5);
    for (const ListaCandidata &c : l->mid(3))
        r.liste << ListaPerBolla{c.numero, c.anno, c.id};
    ASSERT_TRUE(cmdFINE(conn(), r).ok) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(righe(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 IN (?, ?)"_s,
                    {senzaNumero, numeroVuoto}),
              (QList<QStringList>{{u"1"_s}, {u"1"_s}}));

    const struct {
        const char *caso;
        QString cliente;
        QString messaggio;
    } casi[] = {
        {"no customer", u"  "_s, u"E' necessario selezionare un cliente"_s},
        {"customer without free lists", u"999"_s, u"Il cliente selezionato non ha nessun packinglist"_s},
        {"a quote is a value, not SQL", u"1' OR '1'='1"_s, u"Il cliente selezionato non ha nessun packinglist"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        EXPECT_FALSE(confermaCliente(conn(), c.cliente).has_value());
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        // No title of its own: the program's name.
        EXPECT_EQ(prompt.shown.value(0).title, QString());
    }
}

// A row that cannot be read part way is a failed read, never a shorter
// list: the rows after it would read as not there.
TEST_P(DdtFormDb, AReadCutShortIsAFailedRead)
{
    bolle();
    // Note 7's head kept once more with a leading zero by a renumbering.
    testa(u"007"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"SECONDA"_s}});
    lista(u"5"_s, u"100"_s);
    lista(u"6"_s, u"100"_s);
    struct Caso {
        const char *nome;
        QString tabella, colonna, condizione;
        bool testo;
        std::function<bool()> letto;
    } casi[] = {
        {"the customer's second list", u"KQ04_PACKINGLIST"_s, u"KQ04_ANNO"_s, u"KQ04_NUMERO = '6'"_s, true,
         [&] { return listeCandidate(conn(), u"100"_s).has_value(); }},
        {"the note's second head", u"KQ16_BROGLIACCIO"_s, u"KQ16_PESONETTO"_s, u"KQ16_CAUSALE = 'SECONDA'"_s, false,
         [&] { return righeTesta(conn(), u"7"_s, u"2025"_s).has_value(); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.letto());
        RigaGuasta guasta(conn(), c.tabella, c.colonna, c.condizione, c.testo);
        EXPECT_FALSE(c.letto());
    }
}

// ---- searches and lists of issued notes ---------------------------------------------

TEST_P(DdtFormDb, NoteSearchBindsYearAndCustomer)
{
    bolle();
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 5}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO NORD"_s}});
    const struct {
        const char *caso;
        bool registro;
        QString anno, cliente;
        QStringList numeri;
        QString destinazioneDell8;
    } casi[] = {
        {"every note of the year, highest first", false, u"2025"_s, u""_s, {u"8"_s, u"7"_s}, u""_s},
        {"customer 0 lists every note", false, u"2025"_s, u"0"_s, {u"8"_s, u"7"_s}, u""_s},
        {"one customer's notes", false, u"2025"_s, u"100"_s, {u"7"_s}, u""_s},
        {"destinations register", true, u"2025"_s, u""_s, {u"8"_s, u"7"_s}, u"MAGAZZINO NORD"_s},
        {"a quote in the year finds nothing", false, u"2025' OR '1'='1"_s, u""_s, {}, u""_s},
        {"another year", false, u"2024"_s, u""_s, {}, u""_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const RichiestaRicerca r = ricercaBolla(c.registro, 1, c.anno, c.cliente);
        EXPECT_EQ(r.pCaption, u"Trova Bolla"_s);
        EXPECT_EQ(r.pCampoRitorno, u"NUMERO"_s);
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        EXPECT_EQ(colonna(qc.sql, qc.params, u"NUMERO"_s), c.numeri);
        if (c.registro) {
            const auto dest = colonna(qc.sql, qc.params, u"DESTINAZIONE"_s);
            EXPECT_EQ(dest.value(0), c.destinazioneDell8);
        }
    }
    // A number written by hand with a blank before it orders by its digits,
    // as the numbering reads it, not below every other note.
    pezza(u"D3"_s, 7, lista(u"4"_s, u"200"_s, u" 9"_s, u"2025"_s), 10);
    testa(u" 9"_s, u"2025"_s);
    {
        const RichiestaRicerca r = ricercaBolla(false, 1, u"2025"_s, u""_s);
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        EXPECT_EQ(colonna(qc.sql, qc.params, u"NUMERO"_s), (QStringList{u"9"_s, u"8"_s, u"7"_s}));
    }
    // The typed search text of the dialog is bound too.
    StatoRicerca stato;
    stato.imposta(ricercaDestinazione());
    stato.offriCampi({u"Codice"_s, u"RagSoc"_s});
    const auto cond = stato.condizionePer(u"RagSoc"_s, u"Contiene"_s, u"NORD' OR 'x'='x"_s, engine());
    ASSERT_TRUE(cond.has_value());
    stato.setCondizione(*cond);
    const QueryComposta qc = stato.query();
    EXPECT_EQ(righe(qc.sql, qc.params).size(), 0);
}

// "Trova indirizzo": each supplementary address once, only those with a
// first line, in the order of their four lines.
TEST_P(DdtFormDb, AddressSearchListsEachSupplementaryAddressOnce)
{
    const auto indirizzo = [](const char *r1, const char *r2, const char *citta) {
        RecordValues v;
        v.append({u"KQ16_INDSUP1"_s, r1 ? DbValue(QString::fromLatin1(r1)) : DbValue()});
        v.append({u"KQ16_INDSUP2"_s, QString::fromLatin1(r2)});
        v.append({u"KQ16_CITTA"_s, QString::fromLatin1(citta)});
        return v;
    };
    testa(u"1"_s, u"2025"_s, indirizzo("Via Roma 1", "", "Prato"));
    testa(u"2"_s, u"2025"_s, indirizzo("Via Roma 1", "", "Prato"));
    testa(u"3"_s, u"2024"_s, indirizzo("Piazza Duomo", "scala B", "Firenze"));
    testa(u"4"_s, u"2025"_s, indirizzo("", "solo seconda riga", "Siena"));
    testa(u"5"_s, u"2025"_s, indirizzo(nullptr, "", "Lucca"));
    const RichiestaRicerca r = ricercaIndirizzo();
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    QStringList trovati;
    for (const QStringList &riga : righe(qc.sql, qc.params))
        trovati << riga.mid(0, 2).join(u'/') + u'/' + riga.value(5);
    EXPECT_EQ(trovati, (QStringList{u"Piazza Duomo/scala B/Firenze"_s, u"Via Roma 1//Prato"_s}));
}

TEST_P(DdtFormDb, CustomersNotesListedHighestFirst)
{
    bolle();
    const int64_t l = lista(u"9"_s, u"100"_s, u"10"_s, u"2025"_s);
    scheda(u"D4"_s, u"100"_s, u"ART4"_s);
    pezza(u"D4"_s, 9, l, 10);
    // A second list put on note 10 two days later: one entry per day.
    const int64_t l2 = lista(u"11"_s, u"100"_s, u"10"_s, u"2025"_s, QDate(2025, 3, 5));
    pezza(u"D4"_s, 10, l2, 11);
    // A work order of the same customer imported with the blank after its
    // code, on the first list: the note is listed once all the same.
    scheda(u"D5"_s, u"100 "_s, u"ART5"_s);
    pezza(u"D5"_s, 12, l, 5);
    // A third list that keeps the note's number as "010", put on it the
    // first day: note 10 all the same, in that day's entry.
    pezza(u"D4"_s, 13, lista(u"12"_s, u"100"_s, u"010"_s, u"2025"_s), 7);
    testa(u"10"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"RESO NON LAVORATO"_s}});
    const auto elenco = elencoBolleCliente(conn(), u"2025"_s, u"100"_s);
    ASSERT_TRUE(elenco.has_value());
    QStringList righe, numeri;
    for (const BollaElencata &b : *elenco) {
        righe << b.riga;
        numeri << b.numero;
    }
    EXPECT_EQ(righe, (QStringList{u"10          03/03/2025   RESO NON LAVORATO"_s,
                                  u"10          05/03/2025   RESO NON LAVORATO"_s,
                                  u"7           03/03/2025   RESO LAVORATO"_s}));
    EXPECT_EQ(numeri, (QStringList{u"10"_s, u"10"_s, u"7"_s}));
    EXPECT_FALSE(elencoBolleCliente(conn(), u" "_s, u"100"_s).has_value());
    EXPECT_FALSE(elencoBolleCliente(conn(), u"2025"_s, u""_s).has_value());
    // A code that names no customer lists no notes, never those of the
    // customer its digits start with.
    for (const QString &cliente : {u"100' OR '1'='1"_s, u"100,5"_s, u"abc"_s}) {
        const auto nessuna = elencoBolleCliente(conn(), u"2025"_s, cliente);
        ASSERT_TRUE(nessuna.has_value()) << cliente.toStdString();
        EXPECT_TRUE(nessuna->isEmpty()) << cliente.toStdString();
    }
}

// A head kept with the zeros before its number ("057") is the head of note
// 57, whose lists carry "57": every reader of the note's pieces joins it,
// or the note drops out of the customer's list and the search, loses its
// recipient and prints without its reason, weights and carriers.
TEST_P(DdtFormDb, AHeadKeptWithItsZerosIsTheNotesHead)
{
    bolle();
    scheda(u"D4"_s, u"100"_s, u"ART4"_s);
    pezza(u"D4"_s, 9, lista(u"9"_s, u"100"_s, u"57"_s, u"2025"_s), 10);
    testa(u"057"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"RESO NON LAVORATO"_s}});
    const auto elenco = elencoBolleCliente(conn(), u"2025"_s, u"100"_s);
    ASSERT_TRUE(elenco.has_value());
    const RichiestaRicerca r = ricercaBolla(false, 1, u"2025"_s, u"100"_s);
    const QueryComposta cerca = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    const auto stampa = queryStampa(Dialect(engine()), {}, u"57"_s, u"2025"_s);
    ASSERT_TRUE(stampa.has_value());
    const struct {
        const char *caso;
        QStringList trovati, attesi;
    } casi[] = {
        {"the customer's list of notes", elenco->isEmpty() ? QStringList() : QStringList{elenco->first().riga},
         {u"57          03/03/2025   RESO NON LAVORATO"_s}},
        {"the note search", colonna(cerca.sql, cerca.params, u"NUMERO"_s), {u"057"_s, u"7"_s}},
        {"the recipient", {destinatarioBolla(conn(), u"57"_s, u"2025"_s).value_or(u"?"_s)}, {u"TESSITURA 100"_s}},
        {"the print", colonna(stampa->sql, stampa->params, u"KQ16_CAUSALE"_s), {u"RESO NON LAVORATO"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.trovati, c.attesi);
    }
}

TEST_P(DdtFormDb, RecipientCarrierAndAddressLookUps)
{
    bolle();
    EXPECT_EQ(destinatarioBolla(conn(), u"7"_s, u"2025"_s), u"TESSITURA 100"_s);
    EXPECT_EQ(destinatarioBolla(conn(), u"007"_s, u" 2025"_s), u"TESSITURA 100"_s);
    EXPECT_EQ(destinatarioBolla(conn(), u"99"_s, u"2025"_s), u""_s);
    EXPECT_EQ(destinatarioBolla(conn(), u"x"_s, u"2025"_s), u""_s);
    // The one piece's work-order code carries the importer's blank.
    scheda(u"D13"_s, u"700"_s, u"ART13"_s);
    pezza(u"D13 "_s, 25, lista(u"13"_s, u"700"_s, u"13"_s, u"2025"_s), 10);
    testa(u"13"_s, u"2025"_s);
    EXPECT_EQ(destinatarioBolla(conn(), u"13"_s, u"2025"_s), u"TESSITURA 700"_s);
    // Beside a piece whose work order is gone, or names no recipient, the
    // note's recipient is the name its other work order gives, not none.
    scheda(u"D15"_s, u"800"_s, u"ART15"_s);
    scheda(u"D16"_s, u"800"_s, u"ART16"_s);
    scheda(u"D17"_s, u"800"_s, u"ART17"_s);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = NULL WHERE KQ01_COD_NUMERO_KQ02 = 'D16'"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = '  ' WHERE KQ01_COD_NUMERO_KQ02 = 'D17'"_s));
    const int64_t l15 = lista(u"15"_s, u"800"_s, u"15"_s, u"2025"_s);
    pezza(u"D15"_s, 30, l15, 10);
    pezza(u"DX"_s, 31, l15, 10);
    pezza(u"D16"_s, 32, l15, 10);
    pezza(u"D17"_s, 33, l15, 10);
    testa(u"15"_s, u"2025"_s);
    EXPECT_EQ(destinatarioBolla(conn(), u"15"_s, u"2025"_s), u"TESSITURA 800"_s);
    // A work order of the note without its customer's name (and a piece
    // whose work order is gone) names nobody: the recipient is still the
    // name the others hold.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D14"_s}, {u"KQ01_CLIENTE"_s, u"700"_s}});
    const int64_t l14 = lista(u"14"_s, u"700"_s, u"13"_s, u"2025"_s);
    pezza(u"D14"_s, 26, l14, 10);
    pezza(u"D99"_s, 27, l14, 10);
    EXPECT_EQ(destinatarioBolla(conn(), u"13"_s, u"2025"_s), u"TESSITURA 700"_s);

    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BR"_s},
                               {u"KQ20_RAGSOC"_s, u"BRT SPA"_s},
                               {u"KQ20_INDIRIZZO1"_s, u"VIA A 1"_s},
                               {u"KQ20_ALBO"_s, u"AL9"_s},
                               {u"KQ20_CONTATTI2"_s, u"x@brt.it"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"TV"_s}, {u"KQ20_RAGSOC"_s, u"TORVELLI"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"SD "_s}, {u"KQ20_RAGSOC"_s, u"SDA"_s}});
    // A code kept under both spellings: two carriers, the one with the blank first.
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DH "_s}, {u"KQ20_RAGSOC"_s, u"DHL IMPORT"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DH"_s}, {u"KQ20_RAGSOC"_s, u"DHL EXPRESS"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"GL"_s},
                               {u"KQ20_RAGSOC"_s, u"GLS"_s},
                               {u"KQ20_PARTIVA"_s, u"IT123"_s},
                               {u"KQ20_ALBO"_s, u"AL1"_s},
                               {u"KQ20_CONTATTI1"_s, u"tel 1"_s},
                               {u"KQ20_CONTATTI2"_s, u"  "_s}});
    const struct {
        const char *caso;
        QString codice;
        bool generale;
        std::optional<QString> testo;
    } casi[] = {
        {"five lines, register only, second contact only", u"BR"_s, false,
         u"BRT SPA\rVIA A 1\r\r - n.albo: AL9\r - x@brt.it"_s},
        {"name alone on a generale workstation", u" BR "_s, true, u"BRT SPA"_s},
        {"TORVE keeps the block", u"TV"_s, true, u"TORVELLI\r\r\r\r"_s},
        {"VAT and register, first contact only", u"GL"_s, false, u"GLS\r\r\rpart.iva: IT123 - n.albo: AL1\rtel 1"_s},
        {"unknown code", u"ZZ"_s, false, std::nullopt},
        {"a code stored with a blank after it", u"SD"_s, true, u"SDA"_s},
        {"both spellings stored, the code chosen", u"DH"_s, true, u"DHL EXPRESS"_s},
        {"both spellings stored, the code chosen with its blank", u"DH "_s, true, u"DHL IMPORT"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(testoVettore(conn(), c.codice, c.generale), c.testo);
    }
    EXPECT_EQ(messaggi(), QStringList());
    // A carriers table that cannot be read: the field is left, and the
    // failure is said rather than passed over as if nothing was chosen.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ20_VETTORI RENAME TO KQ20_ALTROVE"_s));
    EXPECT_EQ(testoVettore(conn(), u"BR"_s, false), std::nullopt);
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella lettura del vettore."_s)) << messaggi().first().toStdString();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ20_ALTROVE RENAME TO KQ20_VETTORI"_s));
    prompt.shown.clear();

    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 31},
                               {u"CG16_RAGSOANAG"_s, u" ROSSI SRL "_s},
                               {u"CG16_RAGSOANAGEX"_s, u"DIVISIONE TESSUTI"_s},
                               {u"CG16_INDIRIZZO"_s, u"VIA B 2"_s},
                               {u"CG16_CAP"_s, u"22100"_s},
                               {u"CG16_CITTA"_s, u"COMO"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 31}});
    const auto a = indirizzoCliente(conn(), 1, 100);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->righe[0], u"ROSSI SRL"_s);
    EXPECT_EQ(a->righe[1], u"DIVISIONE TESSUTI"_s);
    EXPECT_EQ(a->righe[2], u"VIA B 2"_s);
    EXPECT_EQ(a->righe[3], u""_s);
    EXPECT_EQ(a->cap, u"22100"_s);
    EXPECT_EQ(a->nazione, u""_s);
    EXPECT_FALSE(indirizzoCliente(conn(), 1, 555).has_value());
    // Without a second name the address moves up to the second line.
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 32},
                               {u"CG16_RAGSOANAG"_s, u"BIANCHI SPA"_s},
                               {u"CG16_RAGSOANAGEX"_s, u"  "_s},
                               {u"CG16_INDIRIZZO"_s, u"VIA C 3"_s},
                               {u"CG16_CITTA"_s, u"PRATO"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 101}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 32}});
    const auto b = indirizzoCliente(conn(), 1, 101);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ((QStringList{b->righe[0], b->righe[1], b->righe[2], b->righe[3], b->cap, b->citta}),
              (QStringList{u"BIANCHI SPA"_s, u"VIA C 3"_s, u""_s, u""_s, u""_s, u"PRATO"_s}));
    EXPECT_EQ(nomeCliente(conn(), 1, u"00100"_s), u"ROSSI SRL"_s);
    EXPECT_EQ(nomeDestinazione(conn(), 1, u"100"_s, false), nomeCliente(conn(), 1, u"100"_s));
    EXPECT_EQ(nomeDestinazione(conn(), 1, u"abc"_s, true), u""_s);

    // Beside the typed code: the name, or that it names nobody. The rows
    // kept under code 0 are nobody's: a code that names none is not found.
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 4}, {u"KQ37_RAGSOC"_s, u"CONFEZIONI ARNO"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 0}, {u"KQ37_RAGSOC"_s, u"DESTINAZIONE DI PROVA"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 33}, {u"CG16_RAGSOANAG"_s, u"CLIENTE GENERICO"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 0}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                              {u"CG44_CODICE_CG16"_s, 33}});
    const struct {
        QString codice;
        bool registro;
        QString etichetta;
    } etichette[] = {
        {u"4"_s, true, u"CONFEZIONI ARNO"_s},
        {u" 004 "_s, true, u"CONFEZIONI ARNO"_s},
        {u"77"_s, true, u"Destinazione non trovata"_s},
        {u"abc"_s, true, u"Destinazione non trovata"_s},
        {u"100"_s, false, u"ROSSI SRL"_s},
        {u"555"_s, false, u"Destinazione non trovata"_s},
        {u""_s, true, u""_s},
        {u"  "_s, false, u""_s},
        {u"abc"_s, false, u"Destinazione non trovata"_s},
        {u"4x"_s, true, u"Destinazione non trovata"_s},
        {u"100,5"_s, false, u"Destinazione non trovata"_s},
        {u"0"_s, false, u"Destinazione non trovata"_s},
    };
    for (const auto &e : etichette)
        EXPECT_EQ(etichettaDestinazione(conn(), 1, e.codice, e.registro), e.etichetta) << e.codice.toStdString();

    // A register that cannot be read is not a code that names nobody: the
    // clerk would change a right code, or print the note with a wrong one.
    const struct {
        QString tabella, codice;
        bool registro;
    } illeggibili[] = {
        {u"KQ37_DESTINAZIONI"_s, u"4"_s, true},
        {u"CG16_ANAGGEN"_s, u"100"_s, false},
    };
    for (const auto &e : illeggibili) {
        SCOPED_TRACE(e.tabella.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO ALTRA_TABELLA"_s.arg(e.tabella)));
        const QString etichetta = etichettaDestinazione(conn(), 1, e.codice, e.registro);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE ALTRA_TABELLA RENAME TO %1"_s.arg(e.tabella)));
        EXPECT_EQ(etichetta, u"Lettura della destinazione non riuscita"_s);
    }
}

// The print switches of the note's customer; a code that names no customer
// has the defaults, not another customer's nor those kept under code 0.
TEST_P(DdtFormDb, PrintSwitchesFollowTheCustomerTheCodeNames)
{
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 100}, {u"KQ12_NOFOR"_s, u"N"_s}, {u"KQ12_FLARTCLI"_s, u"A"_s}});
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 0}, {u"KQ12_NOFOR"_s, u"N"_s}, {u"KQ12_NONUMFT"_s, u"N"_s},
                               {u"KQ12_FLARTCLI"_s, u"A"_s}});
    const struct {
        QString cliente;
        bool fornitore, senzaFattura, articoloCliente;
    } casi[] = {
        {u"100"_s, false, false, true},
        {u" 0100 "_s, false, false, true},
        {u"100,5"_s, true, false, false},
        {u"abc"_s, true, false, false},
        {u"100x"_s, true, false, false},
        {u"0"_s, true, false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        const std::optional<OpzioniCliente> o = opzioniCliente(conn(), c.cliente);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->ChcFor, c.fornitore);
        EXPECT_EQ(o->chkfat2, c.senzaFattura);
        EXPECT_EQ(o->chkartcli, c.articoloCliente);
    }
}

// ---- loading a note ------------------------------------------------------------------------

TEST_P(DdtFormDb, LoadingANoteOrItsPortalPdf)
{
    bolle();
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 100}, {u"KQ12_NOFOR"_s, u"N"_s}, {u"KQ12_FLARTCLI"_s, u"A"_s}});
    const QString portale = m_folder->path() + u"/portale/DDT"_s;
    QDir().mkpath(m_folder->path() + u"/portale"_s);
    RecordingShellService shell;

    const struct {
        const char *caso;
        qlonglong numero;
        bool conPdf;
        int16_t risposta; // Domanda3: 0 "pdf", 1 "ristampa"
        EsitoCarica esito;
        QStringList messaggi;
        int aperti;
        bool visore = true; // the desktop has a PDF viewer
        // The customer's print switches cannot be read: the defaults would
        // print as the customer's own (its invoice numbers shown, say).
        bool parametriIllegibili = false;
        // A piece of the note whose work order is gone, first in print order.
        bool pezzaSenzaDispo = false;
    } casi[] = {
        {"no portal copy: loaded", 7, false, -1, EsitoCarica::Caricata,
         {u"Si desidera ricalcolare i pesi e il numero dei colli?"_s}, 0},
        {"portal copy opened instead", 7, true, 0, EsitoCarica::PdfAperto, {}, 1},
        {"portal copy, no viewer: told", 7, true, 0, EsitoCarica::PdfNonAperto,
         {u"Impossibile aprire il file "_s + QDir::toNativeSeparators(portale + u"2025-000007.pdf"_s) +
          u": nessun programma per visualizzare questo tipo di documento risulta installato o associato."_s},
         1, false},
        {"portal copy, reprint chosen", 7, true, 1, EsitoCarica::Caricata,
         {u"Si desidera ricalcolare i pesi e il numero dei colli?"_s}, 0},
        {"no pieces", 99, false, -1, EsitoCarica::NessunDato, {u"Dati non presenti."_s}, 0},
        {"customer parameters unreadable", 7, false, -1, EsitoCarica::Errore, {}, 0, true, true},
        {"a piece without its work order: the note's customer all the same", 7, false, -1, EsitoCarica::Caricata,
         {u"Si desidera ricalcolare i pesi e il numero dei colli?"_s}, 0, true, false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        shell.calls.clear();
        shell.succeed = c.visore;
        dialoghi->domande.clear();
        const QString pdf = portale + u"2025-%1.pdf"_s.arg(c.numero, 6, 10, QChar(u'0'));
        QFile::remove(pdf);
        if (c.conPdf) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            dialoghi->rispondi(c.risposta);
        }
        if (c.esito == EsitoCarica::Caricata)
            prompt.answer(Answer::No); // no recalculation
        if (c.parametriIllegibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s));
        }
        if (c.pezzaSenzaDispo) {
            const QString l1 = righe(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s, {})
                                   .value(0)
                                   .value(0);
            pezza(u"D99"_s, 40, l1.toLongLong(), 10);
        }
        const BollaCaricata b = CaricaBolla(conn(), c.numero, 2025, portale, Amount(1));
        if (c.parametriIllegibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s));
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella lettura dei parametri del cliente."_s))
                << messaggi().first().toStdString();
        } else {
            EXPECT_EQ(messaggi(), c.messaggi);
        }
        EXPECT_EQ(b.esito, c.esito);
        EXPECT_EQ(shell.count(u"url"_s), c.aperti);
        EXPECT_EQ(dialoghi->domande.size(), c.conPdf ? 1 : 0);
        if (c.aperti) {
            EXPECT_EQ(shell.calls.first().target, QUrl::fromLocalFile(pdf).toString());
        }
        if (c.esito == EsitoCarica::Caricata) {
            EXPECT_EQ(b.numero, u"7"_s);
            EXPECT_EQ(b.data, u"03/03/2025"_s);
            EXPECT_EQ(b.cliente, u"100"_s);
            EXPECT_FALSE(b.opzioni.ChcFor);
            EXPECT_FALSE(b.opzioni.chkfat2);
            EXPECT_TRUE(b.opzioni.chkartcli);
            EXPECT_EQ(b.porto, 0);
            EXPECT_EQ(b.trasporto, 2);
            ASSERT_TRUE(b.testa.has_value());
            EXPECT_EQ(b.testa->testo(u"KQ16_NOTE"_s), u"prima\rseconda"_s);
            EXPECT_FALSE(b.testaDuplicata);
        }
    }
}

// A piece whose work order is gone sorts first among the note's pieces
// (no article): the customer, and with it the customer's print switches,
// is still the one the note's work orders name.
TEST_P(DdtFormDb, APieceWithoutWorkOrderLeavesTheNotesCustomer)
{
    bolle();
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 100}, {u"KQ12_NONUMFT"_s, u"N"_s}});
    const QStringList l1 =
        colonna(u"SELECT KQ04_NUM_PACKL_KQ02 AS ID FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s, {}, u"ID"_s);
    ASSERT_EQ(l1.size(), 1);
    pezza(u"DX"_s, 9, l1.first().toLongLong(), 10);
    prompt.answer(Answer::No);
    const BollaCaricata b = CaricaBolla(conn(), 7, 2025, m_folder->path() + u"/nessuna/"_s, Amount(1));
    EXPECT_EQ(b.esito, EsitoCarica::Caricata);
    EXPECT_EQ(b.cliente, u"100"_s);
    EXPECT_TRUE(b.opzioni.chkfat2);
}

TEST_P(DdtFormDb, DuplicateHeadIsWarnedAndTheFirstRowUsed)
{
    bolle();
    // The same note typed with a leading zero by a renumbering.
    testa(u"007"_s, u"2025"_s, {{u"KQ16_CAUSALE"_s, u"SECONDA"_s}});
    prompt.answer(Answer::Ok);
    prompt.answer(Answer::No);
    const BollaCaricata b = CaricaBolla(conn(), 7, 2025, m_folder->path() + u"/nessuna/"_s, Amount(1));
    EXPECT_EQ(b.esito, EsitoCarica::Caricata);
    EXPECT_TRUE(b.testaDuplicata);
    ASSERT_TRUE(b.testa.has_value());
    EXPECT_EQ(b.testa->testo(u"KQ16_CAUSALE"_s), u"RESO LAVORATO"_s);
    EXPECT_EQ(messaggi(), (QStringList{u"Il record di testa risulta duplicato. Si consiglia di controllare con "
                                       "attenzione la bolla per evitare eventuali righe duplicate."_s,
                                       u"Si desidera ricalcolare i pesi e il numero dei colli?"_s}));
}

TEST_P(DdtFormDb, TheRecalculationWritesTheHeadRowOnThePage)
{
    bolle();
    // Note 9 typed with leading zeros on its head and on its list; a
    // duplicate head of note 7 keeps its own weights.
    pezza(u"D3"_s, 7, lista(u"4"_s, u"200"_s, u"009"_s, u"2025"_s), 10, {{u"KQ02_PESO_NETTO"_s, 30}});
    testa(u"0009"_s, u"2025"_s);
    testa(u"007"_s, u"2025"_s);
    const struct {
        qlonglong numero;
        const char *testa; // the head row loaded
        const char *colli, *netto, *lordo;
        // Saved by another office while the question was open: the head
        // keeps what it stored, and the page shows that.
        QString altrove = {};
    } casi[] = {
        {9, "0009", "1", "30", "31"},
        {7, "7", "5", "50", "55"},
        {8, "8", "6", "50", "70", u"UPDATE KQ16_BROGLIACCIO SET KQ16_COLLI = 6, KQ16_PESOLORDO = 70 WHERE KQ16_NUMERO = '8'"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (!c.altrove.isEmpty() && m.text == u"Si desidera ricalcolare i pesi e il numero dei colli?"_s) {
                ASSERT_TRUE(Query(conn()).exec(c.altrove));
            }
        };
        if (c.numero == 7)
            prompt.answer(Answer::Ok); // the duplicate head
        prompt.answer(Answer::Yes);
        const BollaCaricata b = CaricaBolla(conn(), c.numero, 2025, m_folder->path() + u"/nessuna/"_s, Amount(1));
        ASSERT_EQ(b.esito, EsitoCarica::Caricata);
        EXPECT_EQ(b.testa->testo(u"KQ16_NUMERO"_s), QString::fromLatin1(c.testa));
        EXPECT_EQ(b.testa->testo(u"KQ16_COLLI"_s), QString::fromLatin1(c.colli));
        EXPECT_EQ(righe(u"SELECT KQ16_COLLI, KQ16_PESONETTO, KQ16_PESOLORDO FROM KQ16_BROGLIACCIO "
                        "WHERE KQ16_NUMERO = ?"_s,
                        {QString::fromLatin1(c.testa)}),
                  (QList<QStringList>{{QString::fromLatin1(c.colli), QString::fromLatin1(c.netto),
                                       QString::fromLatin1(c.lordo)}}));
    }
    prompt.whileShown = {};
    // The duplicate head of note 7 was not rewritten.
    EXPECT_EQ(colonna(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '007'"_s, {}, u"KQ16_COLLI"_s),
              QStringList{u"5"_s});
}

TEST_P(DdtFormDb, AHeadUnreadAfterTheRecalculationIsSaid)
{
    bolle();
    // The head cannot be read again once the question is answered: the note
    // is not taken as loaded with the head as it was before.
    prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
        if (m.text == u"Si desidera ricalcolare i pesi e il numero dei colli?"_s) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ16_BROGLIACCIO RENAME TO KQ16_ALTROVE"_s));
        }
    };
    prompt.answer(Answer::Yes);
    const BollaCaricata b = CaricaBolla(conn(), 7, 2025, m_folder->path() + u"/nessuna/"_s, Amount(1));
    prompt.whileShown = {};
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ16_ALTROVE RENAME TO KQ16_BROGLIACCIO"_s));
    EXPECT_EQ(b.esito, EsitoCarica::Errore);
    EXPECT_TRUE(std::ranges::any_of(messaggi(), [](const QString &m) {
        return m.startsWith(u"Errore nella rilettura della testata della bolla: la pagina mostra la testata com'era "
                            "prima del ricalcolo dei pesi."_s);
    })) << messaggi().join(u" | "_s).toStdString();
}

TEST_P(DdtFormDb, PageSaveWritesTheHeadRow)
{
    bolle();
    const auto t = righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(t && t->size() == 1);
    SalvataggioTesta s = salvaTesta(
        conn(), t->first(), {{u"KQ16_PORTO"_s, 1}, {u"KQ16_NOTE"_s, u"Reso a x"_s}, {u"KQ16_PESONETTO"_s, Amount(12)}});
    ASSERT_EQ(s.esito, EsitoSalvaTesta::Salvata) << s.messaggio.toStdString();
    ASSERT_TRUE(s.registrata.has_value());
    const auto dopo = righeTesta(conn(), u"7"_s, u"2025"_s);
    EXPECT_EQ(dopo->first().testo(u"KQ16_PORTO"_s), u"1"_s);
    EXPECT_EQ(dopo->first().testo(u"KQ16_NOTE"_s), u"Reso a x"_s);
    // The row as written, its new count included, is what the page holds next.
    EXPECT_EQ(s.registrata->valori, dopo->first().valori);
    // A text longer than its column is refused whole.
    s = salvaTesta(conn(), *s.registrata, {{u"KQ16_CAP"_s, QString(40, u'9')}});
    EXPECT_EQ(s.esito, EsitoSalvaTesta::Errore);
    EXPECT_EQ(righeTesta(conn(), u"7"_s, u"2025"_s)->first().testo(u"KQ16_CAP"_s), u""_s);
    // A head another office deleted since the page was loaded: what was
    // typed is stored nowhere, and the save says so.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s, {t->first().id}));
    s = salvaTesta(conn(), dopo->first(), {{u"KQ16_NOTE"_s, u"consegna al mattino"_s}});
    EXPECT_EQ(s.esito, EsitoSalvaTesta::Assente);
    EXPECT_EQ(s.messaggio, u"La bolla non esiste più: è stata eliminata o rinumerata da un'altra postazione."_s);
}

// ---- checks and invoice summary -------------------------------------------------------

// The note prints the carriage and the transport care the page shows: a
// head stored without them shows the first option of each, and its save
// stores that option, or the note would print with neither ticked.
TEST_P(DdtFormDb, PageSaveStoresTheCarriageAndTransportShown)
{
    bolle();
    const struct {
        const char *caso;
        QString numero;
        DbValue porto, trasporto; // stored
        int paginaPorto, paginaTrasporto;
        const char *portoDopo, *trasportoDopo;
        bool scritta; // the head's save count moved
    } casi[] = {
        {"none stored, first options shown", u"21"_s, DbValue(), DbValue(), 0, 0, "0", "0", true},
        {"none stored, others chosen", u"22"_s, DbValue(), DbValue(), 1, 2, "1", "2", true},
        {"carriage alone stored", u"23"_s, DbValue(1), DbValue(), 1, 0, "1", "0", true},
        {"both stored, left alone", u"24"_s, DbValue(1), DbValue(2), 1, 2, "1", "2", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        testa(c.numero, u"2025"_s, {{u"KQ16_PORTO"_s, c.porto}, {u"KQ16_TRASPORTO"_s, c.trasporto}});
        const auto t = righeTesta(conn(), c.numero, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        const SalvataggioTesta s = salvaTesta(
            conn(), t->first(), {{u"KQ16_PORTO"_s, c.paginaPorto}, {u"KQ16_TRASPORTO"_s, c.paginaTrasporto}});
        ASSERT_EQ(s.esito, EsitoSalvaTesta::Salvata) << s.messaggio.toStdString();
        const auto dopo = righeTesta(conn(), c.numero, u"2025"_s);
        EXPECT_EQ(dopo->first().testo(u"KQ16_PORTO"_s), QString::fromLatin1(c.portoDopo));
        EXPECT_EQ(dopo->first().testo(u"KQ16_TRASPORTO"_s), QString::fromLatin1(c.trasportoDopo));
        EXPECT_EQ(dopo->first().testo(u"KQ16_VERSIONE"_s) != t->first().testo(u"KQ16_VERSIONE"_s), c.scritta);
    }
}

TEST_P(DdtFormDb, ChecksAndInvoiceSummary)
{
    bolle();
    const Dialect d(engine());
    EXPECT_FALSE(queryControllaDispo(d, u""_s, u"2025"_s).has_value());
    EXPECT_FALSE(queryControllaPezze(d, u"0"_s, u"2025"_s).has_value());
    const auto dispo = queryControllaDispo(d, u" 7 "_s, u"2025"_s);
    ASSERT_TRUE(dispo.has_value());
    EXPECT_EQ(colonna(dispo->sql, dispo->params, u"Dispo"_s), (QStringList{u"D1"_s, u"D2"_s}));
    const auto pezze = queryControllaPezze(d, u"7"_s, u"2025"_s);
    EXPECT_EQ(colonna(pezze->sql, pezze->params, u"Pezza"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // A second work order of ART1 on the note, its pieces on two invoices.
    scheda(u"D4"_s, u"100"_s, u"ART1"_s);
    const int64_t l4 = lista(u"4"_s, u"100"_s, u"7"_s, u"2025"_s);
    pezza(u"D4"_s, 7, l4, 11, {{u"KQ02_FATNUM"_s, 80}});
    pezza(u"D4"_s, 8, l4, 12, {{u"KQ02_FATNUM"_s, 81}});
    pezza(u"D4"_s, 9, l4, 13, {{u"KQ02_FATNUM"_s, 81}});
    // A piece of D2 made invoiceable again (0): not invoiced, with D2's
    // piece never invoiced.
    const QString l2 = righe(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s, {})
                           .value(0)
                           .value(0);
    pezza(u"D2"_s, 11, l2.toLongLong(), 5, {{u"KQ02_FATNUM"_s, 0}});
    const auto fatture = queryRiepilogoFatture(d, u"7"_s, u"2025"_s);
    ASSERT_TRUE(fatture.has_value());
    QStringList r;
    for (const QStringList &riga : righe(fatture->sql, fatture->params))
        r << riga.join(u'|');
    // Work order after work order, the pieces not invoiced first: the same
    // list on every engine.
    EXPECT_EQ(r, (QStringList{u"ART1||170"_s, u"ART2|0|45"_s, u"ART2|77|30"_s, u"ART1|80|11"_s, u"ART1|81|25"_s}));
    r.sort();
    // The partly invoiced work order gives two rows, the one on two invoices
    // two more, apart from the other work order of the same article.
    EXPECT_EQ(r, (QStringList{u"ART1|80|11"_s, u"ART1|81|25"_s, u"ART1||170"_s, u"ART2|0|45"_s, u"ART2|77|30"_s}));
    // A piece kept under the work order's code with the importer's blank
    // after it is of the same work order: listed once.
    pezza(u"D4 "_s, 10, l4, 14);
    EXPECT_EQ(colonna(dispo->sql, dispo->params, u"Dispo"_s), (QStringList{u"D1"_s, u"D2"_s, u"D4"_s}));
    // Note 8 also under the head "008" of a renumbering: its piece is
    // checked once and summed once.
    testa(u"008"_s, u"2025"_s);
    const auto pezze8 = queryControllaPezze(d, u"8"_s, u"2025"_s);
    EXPECT_EQ(colonna(pezze8->sql, pezze8->params, u"Pezza"_s), QStringList{u"6"_s});
    const auto dispo8 = queryControllaDispo(d, u"8"_s, u"2025"_s);
    EXPECT_EQ(colonna(dispo8->sql, dispo8->params, u"Dispo"_s), QStringList{u"D3"_s});
    const auto fatture8 = queryRiepilogoFatture(d, u"8"_s, u"2025"_s);
    EXPECT_EQ(colonna(fatture8->sql, fatture8->params, u"qta"_s), QStringList{u"60"_s});
}

// A work order kept under both spellings of its number ("D5" and the
// importer's "D5 ", two work orders of two articles): each piece of the note
// is listed once, under its own work order's article, never again under the
// other's.
TEST_P(DdtFormDb, AWorkOrderKeptUnderBothSpellingsListsEachPieceOnce)
{
    scheda(u"D5"_s, u"100"_s, u"ART5"_s);
    scheda(u"D5 "_s, u"100"_s, u"ART6"_s);
    const int64_t l5 = lista(u"5"_s, u"100"_s, u"8"_s, u"2025"_s);
    pezza(u"D5"_s, 1, l5, 10);
    pezza(u"D5 "_s, 1, l5, 20);
    const Dialect d(engine());
    const auto pezze = queryControllaPezze(d, u"8"_s, u"2025"_s);
    ASSERT_TRUE(pezze.has_value());
    EXPECT_EQ(colonna(pezze->sql, pezze->params, u"mt"_s).size(), 2);
    const auto fatture = queryRiepilogoFatture(d, u"8"_s, u"2025"_s);
    ASSERT_TRUE(fatture.has_value());
    QStringList r;
    for (const QStringList &riga : righe(fatture->sql, fatture->params))
        r << riga.join(u'|');
    r.sort();
    EXPECT_EQ(r, (QStringList{u"ART5||10"_s, u"ART6||20"_s}));
}

TZ_INSTANTIATE_DB_TEST(DdtFormDb);

// ---- no database ---------------------------------------------------------------------------

// What counts as an edit of the note page: leaving a box that only rewrites
// its text (a number, a line break) asks nothing on the way out.
TEST(DdtFormModifiche, OnlyRealChangesAreEdits)
{
    const struct {
        const char *caso;
        QString colonna;
        DbValue salvato, pagina;
        bool modificata;
    } casi[] = {
        {"same text", u"KQ16_CAUSALE"_s, DbValue(u"RESO LAVORATO"_s), DbValue(u"RESO LAVORATO"_s), false},
        {"text changed", u"KQ16_CAUSALE"_s, DbValue(u"RESO LAVORATO"_s), DbValue(u"RESO A FORNITORE"_s), true},
        {"Null shown empty", u"KQ16_TRACKING"_s, DbValue(), DbValue(u""_s), false},
        {"lines stored with CR LF", u"KQ16_NOTE"_s, DbValue(u"a\r\nb"_s), DbValue(u"a\rb"_s), false},
        {"quantity rewritten by its box", u"KQ16_RIGAC1"_s, DbValue(u"12.50"_s), DbValue(u"12,5"_s), false},
        {"quantity changed", u"KQ16_RIGAC1"_s, DbValue(u"12.50"_s), DbValue(u"12,6"_s), true},
        {"a code is no quantity", u"KQ16_DESTINAZIONE"_s, DbValue(u"007"_s), DbValue(u"7"_s), true},
        {"weight by value", u"KQ16_PESONETTO"_s, DbValue(Amount(250)), DbValue(Amount(250)), false},
        {"weight changed", u"KQ16_PESONETTO"_s, DbValue(Amount(250)), DbValue(Amount(251)), true},
        {"weight emptied", u"KQ16_PESONETTO"_s, DbValue(Amount(250)), DbValue(), true},
        {"parcels by value", u"KQ16_COLLI"_s, DbValue(qlonglong(10)), DbValue(qlonglong(10)), false},
        // A head without carriage or transport care is shown on the first
        // option of each; leaving it so is no edit, choosing another is.
        {"carriage Null shown Franco", u"KQ16_PORTO"_s, DbValue(), DbValue(0), false},
        {"carriage Null set to Assegnato", u"KQ16_PORTO"_s, DbValue(), DbValue(1), true},
        {"transport Null shown Mittente", u"KQ16_TRASPORTO"_s, DbValue(), DbValue(0), false},
        {"transport Null set to Vettore", u"KQ16_TRASPORTO"_s, DbValue(), DbValue(2), true},
        {"transport changed", u"KQ16_TRASPORTO"_s, DbValue(1), DbValue(0), true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QStringList m = campiModificati({{c.colonna.toUpper(), c.salvato}}, {{c.colonna, c.pagina}});
        EXPECT_EQ(m, c.modificata ? QStringList{c.colonna} : QStringList());
    }
}

TEST(DdtFormNomi, PortalPdfName)
{
    const struct {
        QString prefisso, numero, anno, nome;
    } casi[] = {
        {u""_s, u"15"_s, u"2024"_s, u"2024-000015.pdf"_s},
        {u"/srv/portale/DDT"_s, u"123456"_s, u"2024"_s, u"/srv/portale/DDT2024-123456.pdf"_s},
        {u""_s, u"1234567"_s, u"2024"_s, u"2024-1234567.pdf"_s},
        {u""_s, u" 007 "_s, u"2024"_s, u"2024-000007.pdf"_s},
        {u""_s, u"12.6"_s, u"2024"_s, u"2024-000013.pdf"_s},
        {u""_s, u"abc"_s, u"2024"_s, u"2024-.pdf"_s},
        {u""_s, u"15"_s, u""_s, u"-000015.pdf"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(nomePdfPortale(c.prefisso, c.numero, c.anno), c.nome) << c.numero.toStdString();
}

TEST(DdtFormNomi, PortalCopyOfADeletedNoteIsRemoved)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString prefisso = cartella.path() + u"/DDT"_s;
    // The same folder as a workstation's settings may write it.
    const QString prefissoRovescio = QString(prefisso).replace(u'/', u'\\');
    const struct {
        const char *caso;
        QString numero, anno;
        QString file;  // made before, under the prefix
        bool resta;    // still there after
    } casi[] = {
        {"the note's copy goes", u"15"_s, u"2024"_s, u"2024-000015.pdf"_s, false},
        {"typed with blanks and zeros", u" 007 "_s, u"2024"_s, u"2024-000007.pdf"_s, false},
        {"another note's copy stays", u"16"_s, u"2024"_s, u"2024-000015.pdf"_s, true},
        {"a word makes no name", u"abc"_s, u"2024"_s, u"2024-.pdf"_s, true},
        {"a number past six digits keeps them all", u"1234567"_s, u"2024"_s, u"2024-1234567.pdf"_s, false},
        {"another such note's copy stays", u"1234568"_s, u"2024"_s, u"2024-1234567.pdf"_s, true},
        {"no year makes no name", u"15"_s, u""_s, u"-000015.pdf"_s, true},
    };
    for (const QString &scritto : {prefisso, prefissoRovescio})
        for (const auto &c : casi) {
            SCOPED_TRACE(c.caso);
            SCOPED_TRACE(scritto.toStdString());
            ScriptedPromptService prompt;
            const QString file = prefisso + c.file;
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            EXPECT_TRUE(scartaPdfPortale(scritto, c.numero, c.anno));
            EXPECT_EQ(QFileInfo::exists(file), c.resta);
            EXPECT_TRUE(prompt.shown.isEmpty());
            QFile::remove(file);
        }
    // No copy at all is no error.
    ScriptedPromptService prompt;
    EXPECT_TRUE(scartaPdfPortale(prefisso, u"15"_s, u"2024"_s));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST(DdtFormNomi, ReturnToSupplierNotes)
{
    const struct {
        QString note, attese;
    } casi[] = {
        {u"N"_s, u"Reso a fornitore per nome e conto di D\rN"_s},
        {u"Reso a fornitore per nome e conto di D\rN"_s, u"Reso a fornitore per nome e conto di D\rN"_s},
        {u"   Reso a mano"_s, u"   Reso a mano"_s},
        {u""_s, u"Reso a fornitore per nome e conto di D\r"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(noteResoFornitore(c.note, u"D"_s), c.attese);
}

TEST(DdtFormNomi, TypedNumbersAndBoundBoxes)
{
    const struct {
        QString digitato, atteso;
    } casi[] = {{u"12.5"_s, u"12,5"_s}, {u"3.25"_s, u"3,25"_s}, {u""_s, u"0"_s}, {u"parola"_s, u"parola"_s},
                {u"7"_s, u"7"_s}, {u"1.234,50"_s, u"1234,5"_s}};
    for (const auto &c : casi)
        EXPECT_EQ(normalizzaNumeroDigitato(c.digitato), c.atteso) << c.digitato.toStdString();
    EXPECT_EQ(colonnaRifBolla(17), u"KQ16_RIGAC1"_s);
    EXPECT_EQ(colonnaRifBolla(14), u"KQ16_RIGAB1"_s);
    EXPECT_EQ(colonnaRifBolla(35), u"KQ16_SPEDIRE"_s);
    EXPECT_EQ(colonnaDati(3), u"KQ16_DATAC2"_s);
    EXPECT_EQ(colonnaDati(4), u"KQ16_ORAC1"_s);
    EXPECT_TRUE(rifBollaNumerico(9));
    EXPECT_TRUE(rifBollaNumerico(19));
    EXPECT_FALSE(rifBollaNumerico(5));
    EXPECT_EQ(classeLayout(Modulo::OrdineCliente), u"ActBollaTalima"_s);
    EXPECT_EQ(classeLayout(Modulo::PerPackingList), u"ActBollaPL"_s);
}

} // namespace
} // namespace tz::test
