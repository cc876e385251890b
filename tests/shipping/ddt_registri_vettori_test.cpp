// The delivery notes' carriers and extra mail addresses on both engines:
// the logic of the two registers.
#include "shipping/ddtregistritest.h"
#include "support/rigaguasta.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// ---- Carriers ---------------------------------------------------------------------

TEST_P(DdtRegistri, CarrierCodesAndQuestions)
{
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BRT"_s}, {u"KQ20_RAGSOC"_s, u"Bartolini"_s}});
    // The blank an importer leaves after a code.
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"TNT "_s}, {u"KQ20_RAGSOC"_s, u"TNT Post"_s}});
    // A code kept under both spellings: two carriers, the one with the blank first.
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DHL "_s}, {u"KQ20_RAGSOC"_s, u"DHL Import"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DHL"_s}, {u"KQ20_RAGSOC"_s, u"DHL Express"_s}});
    const QString domanda = u"Il vettore richiesto non esiste. Si desidera inserirlo?"_s;
    struct Caso {
        const char *nome;
        bool dopoNuovo;
        QString digitato;
        Answer risposta;
        bool mostrato, nuovo;
        QStringList messaggi;
        QString codice = {}; // the code shown, when not the one typed
    } casi[] = {
        {"one character does nothing", false, u"B"_s, Answer::Yes, false, false, {}},
        {"blanks around are trimmed", false, u"  BRT "_s, Answer::Yes, true, false, {}},
        {"a new code answered No", false, u"GLS"_s, Answer::No, false, false, {domanda}},
        {"a new code answered Yes", false, u" GLS "_s, Answer::Yes, true, true, {domanda}},
        {"after Nuovo a new code needs no question", true, u"SDA"_s, Answer::No, true, true, {}},
        {"after Nuovo an existing code is shown", true, u"BRT"_s, Answer::No, true, false, {}},
        {"a code stored with a blank after it is shown", false, u"TNT"_s, Answer::No, true, false, {}, u"TNT "_s},
        {"after Nuovo it is shown, not made twice", true, u"tnt"_s, Answer::No, true, false, {}, u"TNT "_s},
        {"of a code kept under both spellings, the one typed", false, u"DHL"_s, Answer::No, true, false, {}, u"DHL"_s},
        {"after Nuovo, of both spellings the one typed", true, u" dhl"_s, Answer::No, true, false, {}, u"DHL"_s},
        // As the carriers' list gives it back, the blank after the code.
        {"of both spellings, the one chosen with its blank", false, u"DHL "_s, Answer::No, true, false, {}, u"DHL "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        GestioneVettori g(conn());
        if (c.dopoNuovo)
            g.nuovo();
        if (!c.messaggi.isEmpty())
            prompt.answer(c.risposta);
        EXPECT_EQ(g.cercaCodice(c.digitato), c.mostrato);
        EXPECT_EQ(g.inModifica(), c.mostrato);
        EXPECT_EQ(g.nuovoVettore(), c.nuovo);
        EXPECT_EQ(messaggi(), c.messaggi);
        if (c.mostrato) {
            EXPECT_EQ(g.corrente()->codice, c.codice.isEmpty() ? c.digitato.trimmed() : c.codice);
        }
        // Nothing is stored before "Registra".
        EXPECT_EQ(vettori(),
                  (QStringList{u"BRT=Bartolini"_s, u"DHL=DHL Express"_s, u"DHL=DHL Import"_s, u"TNT=TNT Post"_s}));
        g.annulla();
    }
}

TEST_P(DdtRegistri, CarrierRegisterCancelAndDelete)
{
    GestioneVettori g(conn());
    // "Registra" in search mode stores nothing.
    Vettore nessuno;
    nessuno.ragSoc = u"Nessuno"_s;
    EXPECT_FALSE(g.registra(nessuno));
    // A new carrier, cancelled: no row.
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(g.cercaCodice(u" GLS"_s));
    g.annulla();
    EXPECT_FALSE(g.inModifica());
    EXPECT_EQ(vettori(), QStringList());
    // Created and registered: the code trimmed.
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(g.cercaCodice(u" GLS"_s));
    Vettore v;
    v.ragSoc = u"General Logistics"_s;
    v.contatti2 = u"ufficio@gls.example"_s;
    ASSERT_TRUE(g.registra(v));
    EXPECT_FALSE(g.inModifica());
    EXPECT_EQ(vettori(), QStringList{u"GLS=General Logistics"_s});
    // Edited: the stored code stays.
    ASSERT_TRUE(g.cercaCodice(u"GLS"_s));
    v.codice = u"ALTRO"_s;
    v.ragSoc = u"GLS Italia"_s;
    ASSERT_TRUE(g.registra(v));
    EXPECT_EQ(vettori(), QStringList{u"GLS=GLS Italia"_s});
    EXPECT_EQ(testo(u"SELECT KQ20_CONTATTI2 FROM KQ20_VETTORI"_s), u"ufficio@gls.example"_s);
    // Deleted meanwhile at another workstation: the edit is not reported as
    // registered, and the page stays on it.
    {
        ASSERT_TRUE(g.cercaCodice(u"GLS"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ20_VETTORI WHERE KQ20_CODICE = 'GLS'"_s));
        prompt.shown.clear();
        v.ragSoc = u"GLS Spa"_s;
        EXPECT_FALSE(g.registra(v));
        ASSERT_EQ(messaggi().size(), 1);
        EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella registrazione del vettore."_s))
            << messaggi().first().toStdString();
        EXPECT_TRUE(g.inModifica());
        EXPECT_EQ(vettori(), QStringList());
        g.annulla();
        ASSERT_TRUE(RecordWriter(u"KQ20_VETTORI"_s)
                        .insert(conn(), {{u"KQ20_CODICE"_s, u"GLS"_s}, {u"KQ20_RAGSOC"_s, u"GLS Italia"_s}})
                        .ok);
    }
    // Delete: an empty code asks nothing; No keeps; Yes deletes.
    prompt.shown.clear();
    EXPECT_FALSE(g.elimina(u"  "_s));
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_TRUE(g.cercaCodice(u"GLS"_s));
    prompt.answer(Answer::No);
    EXPECT_FALSE(g.elimina(u"GLS"_s));
    EXPECT_EQ(prompt.shown.value(0).title, u"Elimina"_s);
    EXPECT_EQ(vettori().size(), 1);
    ASSERT_TRUE(g.cercaCodice(u"GLS"_s));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.elimina(u"GLS"_s));
    EXPECT_EQ(vettori(), QStringList());
    EXPECT_EQ(messaggi(), (QStringList(2, u"Sei sicuro di voler eliminare questa voce ?"_s)));
    // In search mode the code typed deletes the carrier stored with a blank after it.
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"TNT "_s}, {u"KQ20_RAGSOC"_s, u"TNT Post"_s}});
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.elimina(u"TNT"_s));
    EXPECT_EQ(vettori(), QStringList());
}

// "&Elimina" in search mode deletes the carrier the code typed names: of a
// code kept under both spellings (two carriers) the one typed, the other
// only while it is the one stored.
TEST_P(DdtRegistri, CarrierDeleteInSearchModeTakesTheCodeTyped)
{
    struct {
        const char *nome;
        QStringList salvati; // codes stored, each carrier named after its code
        QString digitato;
        QStringList restano;
    } casi[] = {
        {"the code as typed", {u"GLS"_s}, u"GLS"_s, {}},
        {"the code stored with the blank", {u"GLS "_s}, u"GLS"_s, {}},
        {"both spellings, the one typed", {u"GLS "_s, u"GLS"_s}, u" gls "_s, {u"GLS=GLS con spazio"_s}},
        {"both spellings, the one chosen with its blank", {u"GLS "_s, u"GLS"_s}, u"GLS "_s, {u"GLS=GLS"_s}},
        {"another code stays", {u"GLS"_s, u"SDA"_s}, u"GLS"_s, {u"SDA=SDA"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ20_VETTORI"_s));
        for (const QString &s : c.salvati)
            scrivi(u"KQ20_VETTORI"_s,
                   {{u"KQ20_CODICE"_s, s}, {u"KQ20_RAGSOC"_s, s.endsWith(u' ') ? s.trimmed() + u" con spazio"_s : s}});
        GestioneVettori g(conn());
        prompt.answer(Answer::Yes);
        EXPECT_TRUE(g.elimina(c.digitato));
        EXPECT_EQ(vettori(), c.restano);
    }
}

// "&Elimina" on the carrier shown deletes that carrier as it was shown: a
// code created here and not yet registered deletes nothing, not the row
// another workstation registered under it meanwhile; a carrier another
// workstation changed since it was shown is refused with what it stored.
TEST_P(DdtRegistri, CarrierDeleteTakesTheCarrierAsShown)
{
    const struct {
        const char *caso;
        bool nuovo;                  // the code is created here, not yet registered
        QString altraPostazione;     // what the other workstation does once it is shown
        QStringList dopo;            // the carriers afterwards
        QString messaggio = {};      // after the question
    } casi[] = {
        {"shown and unchanged", false, {}, {}},
        {"a new code another workstation registered meanwhile", true,
         u"INSERT INTO KQ20_VETTORI (KQ20_CODICE, KQ20_RAGSOC) VALUES ('SDA', 'SDA Express')"_s,
         {u"SDA=SDA Express"_s}},
        {"changed by another workstation", false,
         u"UPDATE KQ20_VETTORI SET KQ20_RAGSOC = 'SDA Italia' WHERE KQ20_CODICE = 'SDA'"_s, {u"SDA=SDA Italia"_s},
         u"Il vettore SDA è stato modificato da un'altra postazione: Rag.Sociale ora \"SDA Italia\". Non è stato "
         "eliminato."_s},
        {"deleted by another workstation", false, u"DELETE FROM KQ20_VETTORI"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ20_VETTORI"_s));
        if (!c.nuovo)
            scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"SDA"_s}, {u"KQ20_RAGSOC"_s, u"SDA"_s}});
        GestioneVettori g(conn());
        if (c.nuovo)
            prompt.answer(Answer::Yes);
        ASSERT_TRUE(g.cercaCodice(u"SDA"_s));
        if (!c.altraPostazione.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(c.altraPostazione));
        }
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        g.elimina(g.corrente()->codice);
        EXPECT_EQ(vettori(), c.dopo);
        QStringList attesi{u"Sei sicuro di voler eliminare questa voce ?"_s};
        if (!c.messaggio.isEmpty())
            attesi << c.messaggio;
        EXPECT_EQ(messaggi(), attesi);
        EXPECT_FALSE(g.inModifica());
    }
}

// Two workstations on one carrier: what the other stored since this one
// showed it stays, unless this one typed over the same field, which is
// refused with what the other stored; the typing stays for a second try.
TEST_P(DdtRegistri, CarrierRegistraKeepsWhatAnotherWorkstationStoredMeanwhile)
{
    const struct {
        const char *caso;
        QString ragSoc, contatti2; // typed here, over "Bartolini" and "bolle@brt.example"
        QString indirizzoAltra;    // the address the other stores with the mail address
        bool rifiutata;
        QString dopo, dopoSeconda;
    } casi[] = {
        // The other workstation stores "ddt@brt.example" as the mail address.
        {"another field", u"BRT Spa"_s, u"bolle@brt.example"_s, u"Via Emilia 1"_s, false,
         u"BRT Spa|Via Emilia 1|ddt@brt.example"_s, u"BRT Spa|Via Emilia 1|ddt@brt.example"_s},
        {"the same field, the same value", u"Bartolini"_s, u"ddt@brt.example"_s, u"Via Emilia 1"_s, false,
         u"Bartolini|Via Emilia 1|ddt@brt.example"_s, u"Bartolini|Via Emilia 1|ddt@brt.example"_s},
        {"the same field, another value", u"BRT Spa"_s, u"spedizioni@brt.example"_s, u"Via Emilia 1"_s, true,
         u"Bartolini|Via Emilia 1|ddt@brt.example"_s, u"BRT Spa|Via Emilia 1|spedizioni@brt.example"_s},
        // The address the other changed is not typed here: after the
        // refusal the page shows the stored one, and the second try keeps it.
        {"the same field, and one not typed here", u"Bartolini"_s, u"spedizioni@brt.example"_s, u"Via Po 2"_s, true,
         u"Bartolini|Via Po 2|ddt@brt.example"_s, u"Bartolini|Via Po 2|spedizioni@brt.example"_s},
    };
    const auto riga = [this] {
        return testo(u"SELECT KQ20_RAGSOC || '|' || KQ20_INDIRIZZO1 || '|' || KQ20_CONTATTI2 FROM KQ20_VETTORI"_s);
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ20_VETTORI"_s));
        scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BRT"_s},
                                   {u"KQ20_RAGSOC"_s, u"Bartolini"_s},
                                   {u"KQ20_INDIRIZZO1"_s, u"Via Emilia 1"_s},
                                   {u"KQ20_CONTATTI2"_s, u"bolle@brt.example"_s}});
        GestioneVettori qui(conn()), altra(conn());
        ASSERT_TRUE(qui.cercaCodice(u"BRT"_s));
        ASSERT_TRUE(altra.cercaCodice(u"BRT"_s));
        Vettore a = *altra.corrente();
        a.contatti2 = u"ddt@brt.example"_s;
        a.indirizzo1 = c.indirizzoAltra;
        ASSERT_TRUE(altra.registra(a));
        prompt.shown.clear();
        Vettore v = *qui.corrente();
        v.ragSoc = c.ragSoc;
        v.contatti2 = c.contatti2;
        EXPECT_EQ(qui.registra(v), !c.rifiutata);
        EXPECT_EQ(riga(), c.dopo);
        if (c.rifiutata) {
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi().first().contains(u"Contatti (seconda riga) ora \"ddt@brt.example\""_s))
                << messaggi().first().toStdString();
            EXPECT_TRUE(qui.inModifica());
            // What was typed stays; a field left alone shows what is stored.
            EXPECT_EQ(v.ragSoc, c.ragSoc);
            EXPECT_EQ(v.contatti2, c.contatti2);
            EXPECT_EQ(v.indirizzo1, c.indirizzoAltra);
            EXPECT_TRUE(qui.registra(v));
        } else {
            EXPECT_EQ(messaggi(), QStringList());
        }
        EXPECT_EQ(riga(), c.dopoSeconda);
    }
}

// A new carrier registered by another workstation while it was being typed
// here, under either spelling of its code: the registration is refused as
// a duplicate, the typing stays, and the code is not made a second carrier.
TEST_P(DdtRegistri, ANewCarrierRegisteredElsewhereMeanwhileIsNotMadeTwice)
{
    const struct {
        const char *caso;
        QString codiceAltra;
    } casi[] = {
        {"the same code", u"GLS"_s},
        {"the code with the blank an importer leaves", u"GLS "_s},
        {"in other letters, with the blank", u"gls "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ20_VETTORI"_s));
        GestioneVettori g(conn());
        prompt.answer(Answer::Yes);
        ASSERT_TRUE(g.cercaCodice(u"GLS"_s));
        ASSERT_TRUE(g.nuovoVettore());
        scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, c.codiceAltra}, {u"KQ20_RAGSOC"_s, u"GLS Altrove"_s}});
        prompt.shown.clear();
        Vettore v;
        v.ragSoc = u"General Logistics"_s;
        EXPECT_FALSE(g.registra(v));
        EXPECT_EQ(messaggi(), QStringList{u"Il vettore GLS esiste già: registrato da un'altra postazione."_s});
        EXPECT_TRUE(g.inModifica());
        EXPECT_EQ(v.ragSoc, u"General Logistics"_s);
        EXPECT_EQ(vettori(), QStringList{NullInTesto(DbValue(c.codiceAltra)) + u"=GLS Altrove"_s});
    }
}

// ---- Extra mail addresses -------------------------------------------------------

TEST_P(DdtRegistri, ExtraAddressRows)
{
    IndirizzoAggiuntivo a{0, u"GLS"_s, u"100"_s, u"a@x.example;b@x.example"_s};
    IndirizzoAggiuntivo b{0, u"GLS"_s, u"100"_s, u"c@x.example"_s};
    IndirizzoAggiuntivo letta, lettaB;
    ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, a));
    ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), lettaB, b));
    EXPECT_GT(a.id, 0);
    EXPECT_GT(b.id, a.id);
    EXPECT_EQ(letta.indirizzi, a.indirizzi);
    // The same carrier and customer twice: both stay.
    a.indirizzi = u"d@x.example"_s;
    ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, a));
    auto righe = leggiIndirizziAggiuntivi(conn());
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 2);
    EXPECT_EQ(righe->at(0).indirizzi, u"d@x.example"_s);
    // A row that cannot be read is a failed read, not a shorter grid, which
    // would pass for the table and be filled again by hand.
    {
        RigaGuasta guasta(conn(), u"KQ41_INDIRIZZIAGGIUNTIVI"_s, u"INDIRIZZI"_s,
                          u"KQ41_ID = %1"_s.arg(b.id), true);
        QString errore;
        EXPECT_FALSE(leggiIndirizziAggiuntivi(conn(), &errore).has_value());
        EXPECT_FALSE(errore.isEmpty());
    }
    // Delete: No keeps, Yes removes that row alone.
    prompt.answer(Answer::No);
    EXPECT_FALSE(eliminaIndirizzoAggiuntivo(conn(), a));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(eliminaIndirizzoAggiuntivo(conn(), a));
    EXPECT_EQ(messaggi(), QStringList(2, u"Sei sicuro di voler eliminare il dato corrente?"_s));
    righe = leggiIndirizziAggiuntivi(conn());
    ASSERT_EQ(righe->size(), 1);
    EXPECT_EQ(righe->at(0).indirizzi, u"c@x.example"_s);
    // A row another workstation deleted meanwhile: the edit is stored
    // nowhere, and is not reported as saved.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s));
    prompt.shown.clear();
    b.indirizzi = u"e@x.example"_s;
    EXPECT_FALSE(salvaIndirizzoAggiuntivo(conn(), lettaB, b));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Errore nel salvataggio dell'indirizzo aggiuntivo."_s))
        << messaggi().first().toStdString();
    EXPECT_TRUE(leggiIndirizziAggiuntivi(conn())->isEmpty());
}


// A row stored as typed, a blank after a value, is saved again over itself:
// read back trimmed, its own value is no other workstation's change.
TEST_P(DdtRegistri, ExtraAddressStoredWithABlankSavesAgain)
{
    const struct {
        const char *caso;
        bool modificaPrima; // saved once more before the edit
    } casi[] = {{"after the insert", false}, {"after an update", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s));
        IndirizzoAggiuntivo riga{0, u"GLS "_s, u"100"_s, u"a@x.example"_s}, letta;
        ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, riga));
        if (c.modificaPrima) {
            riga.cliente = u"200 "_s;
            ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, riga));
        }
        prompt.shown.clear();
        riga.corriere = u"BRT"_s;
        riga.cliente = u"300"_s;
        EXPECT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, riga));
        EXPECT_EQ(messaggi(), QStringList());
        EXPECT_EQ(testo(u"SELECT CORRIERE || '|' || CLIENTE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s), u"BRT|300"_s);
    }
}

// "Elimina" deletes the row as it was read: one another workstation changed
// since is refused with what it stored, and stays.
TEST_P(DdtRegistri, ExtraAddressDeleteTakesTheRowAsRead)
{
    const struct {
        const char *caso;
        QString altraPostazione; // run once the row is read
        QString dopo;            // the table afterwards
        QString messaggio = {};  // after the question
        QString corriere = u"GLS"_s; // as typed when the row was stored
    } casi[] = {
        {"unchanged", {}, u"<no row>"_s},
        {"stored as typed, with blanks after the carrier", {}, u"<no row>"_s, {}, u"GLS  "_s},
        {"its addresses changed elsewhere", u"UPDATE KQ41_INDIRIZZIAGGIUNTIVI SET INDIRIZZI = 'b@x.example'"_s,
         u"GLS|100|b@x.example"_s,
         u"La riga degli indirizzi aggiuntivi di GLS / 100 è stata modificata da un'altra postazione: INDIRIZZI ora "
         "\"b@x.example\". Non è stata eliminata."_s},
        {"deleted elsewhere", u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s, u"<no row>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s));
        IndirizzoAggiuntivo nuova{0, c.corriere, u"100"_s, u"a@x.example"_s}, letta;
        ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, nuova));
        // The row as the grid holds it once stored, as it was typed.
        const QList<IndirizzoAggiuntivo> righe{letta};
        if (!c.altraPostazione.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(c.altraPostazione));
        }
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        EXPECT_EQ(eliminaIndirizzoAggiuntivo(conn(), righe.first()), c.messaggio.isEmpty());
        EXPECT_EQ(testo(u"SELECT CORRIERE || '|' || CLIENTE || '|' || INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI"_s),
                  c.dopo);
        QStringList attesi{u"Sei sicuro di voler eliminare il dato corrente?"_s};
        if (!c.messaggio.isEmpty())
            attesi << c.messaggio;
        EXPECT_EQ(messaggi(), attesi);
    }
}

// Two workstations on one extra-address row: what the other stored since
// this one read it stays, unless this one typed over the same column, which
// is refused with what the other stored; the typing stays for a second try.
TEST_P(DdtRegistri, ExtraAddressSaveKeepsWhatAnotherWorkstationStoredMeanwhile)
{
    const struct {
        const char *caso;
        QString clienteAltra, indirizziAltra; // stored by the other workstation
        QString indirizzi;                    // typed here, over "a@x.example"
        bool rifiutata;
        QString dopo, dopoSeconda;
    } casi[] = {
        {"another column", u"200"_s, u"a@x.example"_s, u"b@x.example"_s, false, u"GLS|200|b@x.example"_s,
         u"GLS|200|b@x.example"_s},
        {"the same column, the same value", u"100"_s, u"c@x.example"_s, u"c@x.example"_s, false,
         u"GLS|100|c@x.example"_s, u"GLS|100|c@x.example"_s},
        {"the same column, another value", u"100"_s, u"c@x.example"_s, u"b@x.example"_s, true,
         u"GLS|100|c@x.example"_s, u"GLS|100|b@x.example"_s},
        {"the same column, and one not typed here", u"200"_s, u"c@x.example"_s, u"b@x.example"_s, true,
         u"GLS|200|c@x.example"_s, u"GLS|200|b@x.example"_s},
    };
    const auto riga = [this] {
        return testo(u"SELECT CORRIERE || '|' || CLIENTE || '|' || INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI"_s);
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s));
        IndirizzoAggiuntivo nessuna, nuova{0, u"GLS"_s, u"100"_s, u"a@x.example"_s};
        ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), nessuna, nuova));
        IndirizzoAggiuntivo letta = leggiIndirizziAggiuntivi(conn())->value(0), lettaAltra = letta;
        IndirizzoAggiuntivo altra = letta;
        altra.cliente = c.clienteAltra;
        altra.indirizzi = c.indirizziAltra;
        ASSERT_TRUE(salvaIndirizzoAggiuntivo(conn(), lettaAltra, altra));
        prompt.shown.clear();
        IndirizzoAggiuntivo qui = letta;
        qui.indirizzi = c.indirizzi;
        EXPECT_EQ(salvaIndirizzoAggiuntivo(conn(), letta, qui), !c.rifiutata);
        EXPECT_EQ(riga(), c.dopo);
        if (c.rifiutata) {
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi().first().contains(u"INDIRIZZI ora \"c@x.example\""_s))
                << messaggi().first().toStdString();
            // What was typed stays; a column left alone shows what is stored.
            EXPECT_EQ(qui.indirizzi, c.indirizzi);
            EXPECT_EQ(qui.cliente, c.clienteAltra);
            EXPECT_TRUE(salvaIndirizzoAggiuntivo(conn(), letta, qui));
        } else {
            EXPECT_EQ(messaggi(), QStringList());
        }
        EXPECT_EQ(riga(), c.dopoSeconda);
    }
}


} // namespace
} // namespace tz::test
