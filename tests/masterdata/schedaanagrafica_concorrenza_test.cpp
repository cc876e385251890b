// The master-data sheets against what is stored and what others write: folders
// and tables that cannot be read, the general catalogue's rows, changes meanwhile.
#include "masterdata/schedaanagraficatest.h"
#include "support/rigaguasta.h"

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;
using namespace schedaanagraficatest;

// The customer's colour folders that cannot be read propose no number:
// "1" (or any guess) would be stored beside a folder already in use. Read
// part way, the folders before the failure are not all: "8" would be.
TEST_P(SchedaAnagraficaTest, CartelleIlleggibiliNessunNumero)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    ASSERT_NE(p, nullptr);
    const struct {
        const char *nome;
        // The articles whose customer code cannot be computed (a read of
        // them fails at their row); none: the table is gone.
        const char *articoliGuasti;
    } casi[] = {
        {"the articles' table gone", nullptr},
        {"a folder after the first unreadable", "KQ13_CODART = 'A2'"},
    };
    semina(*p, {{5, u"A1"_s, u""_s, u"7"_s}, {5, u"A2"_s, u""_s, u"8"_s}, {5, u"A4"_s}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, u"5"_s, u"A4"_s, {}});
        ASSERT_TRUE(s.recordMostrato());
        std::optional<test::RigaGuasta> guasta;
        if (c.articoliGuasti) {
            guasta.emplace(conn(), u"KQ13_ARTICOLI"_s, u"KQ13_CODCLI"_s, QString::fromLatin1(c.articoliGuasti));
        } else {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ13_ARTICOLI RENAME TO KQ13_ALTROVE"_s));
        }
        m_prompt.answer(Answer::Yes);
        s.entraCampo(1);
        EXPECT_EQ(s.valori[1], QString());
        ASSERT_EQ(m_prompt.messages().size(), 2);
        EXPECT_TRUE(m_prompt.messages()[1].startsWith(u"Lettura delle cartelle colore del cliente 5 non riuscita."_s))
            << qPrintable(m_prompt.messages()[1]);
        if (!c.articoliGuasti) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ13_ALTROVE RENAME TO KQ13_ARTICOLI"_s));
        }
    }
}

// The general catalogue finds an article by its code alone, also one that
// the customer form stored under two customers: what it saves or deletes
// is the row it shows, the namesake of the other customer stays as it was.
TEST_P(SchedaAnagraficaTest, GeneraleScriveSoloLaRigaMostrata)
{
    const ProfiloScheda *art = profiloScheda(u"FrmArt"_s);
    const ProfiloScheda *gen = profiloScheda(u"FrmArtGen"_s);
    ASSERT_TRUE(art && gen);
    const struct {
        const char *nome;
        bool senzaCliente; // a namesake without customer code too
        QList<Answer> risposte;
        Passo passo;
        QString mostrato;
        QStringList attese;
        QString codice = u"A1"_s; // looked up
        bool gemello = false;     // "A1 " of customer 999 beside them
    } casi[] = {
        {"Registra", false, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Di 5"_s,
         {u"5|A1|Nuova|9"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
        {"Elimina", false, {Answer::Yes}, {u"elimina"_s, {}, {}, {}}, u"Di 5"_s,
         {u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
        // The row without customer comes first on either engine.
        {"RegistraSenzaCliente", true, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Senza"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s, u"|A1|Nuova|9"_s}},
        {"EliminaSenzaCliente", true, {Answer::Yes}, {u"elimina"_s, {}, {}, {}}, u"Senza"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}},
        // Kept under the other spelling, the code is another article: the
        // spelling looked up comes before the lowest customer.
        {"RegistraGemello", false, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Gemello"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|A1|Nuova|9"_s, u"999|B1|Altro|3"_s}, u"A1 "_s, true},
        {"EliminaGemello", false, {Answer::Yes}, {u"elimina"_s, {}, {}, {}}, u"Gemello"_s,
         {u"5|A1|Di 5|1"_s, u"6|A1|Di 6|2"_s, u"999|B1|Altro|3"_s}, u"A1 "_s, true},
        {"RegistraAccantoAlGemello", false, {}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"9"_s}}, u"Di 5"_s,
         {u"5|A1|Nuova|9"_s, u"6|A1|Di 6|2"_s, u"999|A1|Gemello|4"_s, u"999|B1|Altro|3"_s}, u"A1"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        // The customer of the higher code first, as a table fills.
        semina(*art, {{6, u"A1"_s, u"Di 6"_s, u"2"_s},
                      {5, u"A1"_s, u"Di 5"_s, u"1"_s},
                      {999, u"B1"_s, u"Altro"_s, u"3"_s}});
        if (c.senzaCliente)
            semina(*art, {{DbValue(), u"A1"_s, u"Senza"_s, u"0"_s}});
        if (c.gemello)
            semina(*art, {{999, u"A1 "_s, u"Gemello"_s, u"4"_s}});
        for (Answer a : c.risposte)
            m_prompt.answer(a);
        SchedaAnagrafica s(*gen, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, {u"cerca"_s, {}, c.codice, {}});
        ASSERT_EQ(s.valori.value(0), c.mostrato);
        anaEsegui(s, c.passo);
        // The engines list a Null customer at either end: compared sorted.
        QStringList righe = tabella(*art);
        righe.sort();
        EXPECT_EQ(righe, c.attese);
    }
}

// The general catalogue saves what it shows, the spray test among it, and
// leaves the columns only the customer sheet shows as they were.
TEST_P(SchedaAnagraficaTest, GeneraleTieneLeColonneNonMostrate)
{
    const ProfiloScheda *gen = profiloScheda(u"FrmArtGen"_s);
    ASSERT_TRUE(gen);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_TEST10, "
                           "KQ13_TEST11, KQ13_TEST15) VALUES (5, 'A1', 'Raso', 'vecchio', 'secco 4', 'solidita 3')"_s))
            << qPrintable(q.lastError());
    }
    qsizetype spray = -1;
    for (qsizetype i = 0; i < gen->campi.size(); ++i)
        if (gen->campi[i].colonna.compare(u"KQ13_TEST10"_s, Qt::CaseInsensitive) == 0)
            spray = i;
    ASSERT_GE(spray, 0);
    SchedaAnagrafica s(*gen, conn());
    ASSERT_TRUE(s.carica());
    anaEsegui(s, {u"cerca"_s, {}, u"A1"_s, {}});
    ASSERT_EQ(s.valori.value(spray), u"vecchio"_s);
    QStringList valori = s.valori;
    valori[0] = u"Raso blu"_s;
    valori[spray] = u"nuovo"_s;
    anaEsegui(s, {u"registra"_s, {}, {}, valori});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE, KQ13_TEST10, KQ13_TEST11, KQ13_TEST15 FROM KQ13_ARTICOLI"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ((QStringList{NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                           NullInTesto(q.value(3))}),
              (QStringList{u"Raso blu"_s, u"nuovo"_s, u"secco 4"_s, u"solidita 3"_s}));
    EXPECT_FALSE(q.next());
}

// Another workstation deletes the record while this one edits it: the save
// finds no row to write, says so and offers to store the record again as
// the screen shows it; refused, the typing stays on screen, stored nowhere.
TEST_P(SchedaAnagraficaTest, RecordEliminatoNelFrattempo)
{
    const QString domanda = u"La voce %1 è stata eliminata da un'altra postazione dopo essere stata richiamata. "
                            "Registrarla di nuovo con i dati a schermo?"_s;
    const struct {
        const char *nome;
        QString profilo;
        Params riga;
        Passo cerca;
        QStringList valori;
        Answer risposta;
        QStringList attese;
        QString codice; // as the question names it
        Modo modo;
    } casi[] = {
        {"Articolo", u"FrmArt"_s, {5, u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, u"5"_s, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::Yes, {u"5|A1|Raso blu|2"_s}, u"5A1"_s, Modo::Modifica},
        {"ArticoloNo", u"FrmArt"_s, {5, u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, u"5"_s, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::No, {}, u"5A1"_s, Modo::Modifica},
        // The general catalogue stores it again under its own customer.
        {"Generale", u"FrmArtGen"_s, {u"A1"_s, u"Raso"_s, u"1"_s}, {u"cerca"_s, {}, u"A1"_s, {}},
         {u"Raso blu"_s, u"2"_s}, Answer::Yes, {u"A1|Raso blu|2"_s}, u"A1"_s, Modo::Modifica},
        {"Difetto", u"FrmGestDife"_s, {u"A"_s, u"X1"_s, u"Buco"_s}, {u"cerca"_s, u"A"_s, u"X1"_s, {}},
         {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}, Answer::Yes,
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, u"AX1"_s, Modo::Ricerca},
        {"DifettoNo", u"FrmGestDife"_s, {u"A"_s, u"X1"_s, u"Buco"_s}, {u"cerca"_s, u"A"_s, u"X1"_s, {}},
         {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}, Answer::No, {}, u"AX1"_s,
         Modo::Modifica},
        {"Commento", u"FrmDesc"_s, {u"AB1"_s, u"Macchia"_s}, {u"cerca"_s, {}, u"AB1"_s, {}},
         {u"Macchia"_s, u"Stain"_s, {}, {}, {}}, Answer::Yes, {u"AB1|Macchia|Stain|||"_s}, u"AB1"_s, Modo::Ricerca},
        // Saved without a change: nothing to write, the loss is told all the same.
        {"CommentoComeMostrato", u"FrmDesc"_s, {u"AB1"_s, u"Macchia"_s}, {u"cerca"_s, {}, u"AB1"_s, {}}, {},
         Answer::Yes, {u"AB1|Macchia||||"_s}, u"AB1"_s, Modo::Ricerca},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        semina(*p, {c.riga});
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, c.cerca);
        ASSERT_TRUE(s.recordMostrato());
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        m_prompt.answer(c.risposta);
        anaEsegui(s, {u"registra"_s, {}, {}, c.valori});
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), QStringList{domanda.arg(c.codice)});
        EXPECT_EQ(s.modo(), c.modo);
        if (c.risposta == Answer::No) {
            EXPECT_EQ(s.valori, c.valori);
        }
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// A code missing at the look-up is stored by another workstation while the
// question is on screen: "Sì" shows that record, and the code is not stored
// twice.
TEST_P(SchedaAnagraficaTest, MancanteInseritoDuranteLaDomanda)
{
    const struct {
        QString profilo;
        Passo cerca;
        Params altrove;
        QStringList attese;
        QString mostrato; // the first data field shown; divisions have none
    } casi[] = {
        {u"FrmArt"_s, {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {5, u"A1"_s, u"Altrove"_s}, {u"5|A1|Altrove|"_s}, u"Altrove"_s},
        {u"FrmArtGen"_s, {u"cerca"_s, {}, u"A1"_s, {}}, {u"A1"_s, u"Altrove"_s}, {u"A1|Altrove|"_s}, u"Altrove"_s},
        {u"FrmDivi"_s, {u"cerca"_s, u"5"_s, u"D1"_s, {}}, {5, u"D1"_s}, {u"5|D1"_s}, {}},
        {u"FrmDesc"_s, {u"cerca"_s, {}, u"AB1"_s, {}}, {u"AB1"_s, u"Altrove"_s}, {u"AB1|Altrove||||"_s}, u"Altrove"_s},
        {u"frmGestGRPDif"_s, {u"cerca"_s, {}, u"Z"_s, {}}, {u"Z"_s, u"Altrove"_s}, {u"Z|Altrove"_s}, u"Altrove"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.profilo.toStdString());
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        m_prompt.answer(Answer::Yes);
        m_prompt.whileShown = [&](const ScriptedPromptService::Shown &) { semina(*p, {c.altrove}); };
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, c.cerca);
        m_prompt.whileShown = {};
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(s.modo(), Modo::Modifica);
        EXPECT_EQ(s.valori.value(0), c.mostrato);
    }
}

// A table that cannot be read at load: the error in brackets, after the
// form's own sentence where it has one; the form stays open.
TEST_P(SchedaAnagraficaTest, TabellaIlleggibileAlCaricamento)
{
    const struct {
        QString profilo;
        QString inizio;
    } casi[] = {
        {u"FrmGestDife"_s, u"Errore nell'apertura della gestione difetti. ("_s},
        {u"FrmDesc"_s, u"("_s},
        {u"FrmArt"_s, u"("_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.profilo.toStdString());
        ProfiloScheda p = *profiloScheda(c.profilo);
        p.tabella = u"KQ99_ASSENTE"_s;
        SchedaAnagrafica s(p, conn());
        EXPECT_FALSE(s.carica());
        const QString m = m_prompt.lastMessage();
        EXPECT_TRUE(m.startsWith(c.inizio) && m.endsWith(u")"_s) && m.size() > c.inizio.size() + 1)
            << m.toStdString();
    }
}

// Another workstation stores the same new code while this one types its
// descriptions: the save finds it under the table's lock, stores nothing
// and says so; the typing stays on screen.
TEST_P(SchedaAnagraficaTest, NuovoDifettoInseritoNelFrattempo)
{
    const ProfiloScheda *p = profiloScheda(u"FrmGestDife"_s);
    ASSERT_NE(p, nullptr);
    m_prompt.answer(Answer::Yes);
    SchedaAnagrafica s(*p, conn());
    ASSERT_TRUE(s.carica());
    anaEsegui(s, {u"cerca"_s, u"A"_s, u"12"_s, {}});
    ASSERT_TRUE(s.recordNuovo());
    EXPECT_EQ(s.valori.value(7), u"12"_s) << "the alias shows the code";
    semina(*p, {{u"A"_s, u"12"_s, u"Altrove"_s}});
    anaEsegui(s, {u"registra"_s, {}, {}, {u"Qui"_s}});
    EXPECT_EQ(tabella(*p), QStringList{u"A|12|Altrove|||||||||"_s});
    EXPECT_TRUE(m_prompt.lastMessage().startsWith(u"Il codice A12 è stato inserito da un'altra postazione"_s))
        << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(s.valori.value(0), u"Qui"_s);
    EXPECT_EQ(s.modo(), Modo::Modifica);
    EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
}

// Two clerks on the same record, A saving first: B's save writes the fields
// B changed, and where A changed one of them to something else, B is told
// what A stored and asked; No keeps A's record and B's typing on screen.
// A field only A changed, or changed alike by both, asks nothing.
TEST_P(SchedaAnagraficaTest, SalvataggioDiUnAltraPostazioneNelFrattempo)
{
    const QString domanda = u"La voce 5A1 è stata modificata da un'altra postazione dopo essere stata richiamata "
                            "(%1). Registrare comunque i dati a schermo?"_s;
    const struct {
        const char *nome;
        QStringList valoriA, valoriB;
        QList<Answer> risposte;
        QStringList messaggi;
        bool registrataB;
        QStringList attese;
    } casi[] = {
        {"StessiCampiNo", {u"Di A"_s, u"1"_s}, {u"Di B"_s, u"2"_s}, {Answer::No},
         {domanda.arg(u"Descrizione: Di A; Cartella colore: 1"_s)}, false, {u"5|A1|Di A|1"_s}},
        {"StessiCampiSi", {u"Di A"_s, u"1"_s}, {u"Di B"_s, u"2"_s}, {Answer::Yes},
         {domanda.arg(u"Descrizione: Di A; Cartella colore: 1"_s)}, true, {u"5|A1|Di B|2"_s}},
        // A leaves the folder as read: only the description is A's change too.
        {"UnCampoInComune", {u"Di A"_s, u""_s}, {u"Di B"_s, u"2"_s}, {Answer::No},
         {domanda.arg(u"Descrizione: Di A"_s)}, false, {u"5|A1|Di A|"_s}},
        {"CampiDiversi", {u"Di A"_s, u""_s}, {u"Origine"_s, u"2"_s}, {}, {}, true, {u"5|A1|Di A|2"_s}},
        {"StessaModifica", {u"Di A"_s, u"1"_s}, {u"Di A"_s, u"1"_s}, {}, {}, true, {u"5|A1|Di A|1"_s}},
    };
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        semina(*p, {{5, u"A1"_s, u"Origine"_s, u""_s}});
        SchedaAnagrafica a(*p, conn()), b(*p, conn());
        for (SchedaAnagrafica *s : {&a, &b}) {
            s->carica();
            s->codice1 = u"5"_s;
            s->codice2 = u"A1"_s;
            ASSERT_TRUE(s->cerca());
        }
        a.valori = c.valoriA;
        ASSERT_TRUE(a.registra());
        for (Answer r : c.risposte)
            m_prompt.answer(r);
        b.valori = c.valoriB;
        EXPECT_EQ(b.registra(), c.registrataB);
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), c.messaggi);
        EXPECT_EQ(b.modificato(), !c.registrataB);
        EXPECT_EQ(b.valori, c.valoriB);
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// "&Elimina" deletes the record as it was looked up: one another
// workstation saved otherwise meanwhile stays, and the refusal says what it
// holds now; the form is cleared as after any delete.
TEST_P(SchedaAnagraficaTest, EliminaDopoIlSalvataggioDiUnAltraPostazione)
{
    const struct {
        const char *nome;
        QStringList valoriA; // what the other workstation saves (none: nothing)
        QStringList attese;
        QStringList messaggi;
    } casi[] = {
        {"Modificata", {u"Di A"_s, u"1"_s}, {u"5|A1|Di A|1"_s},
         {u"La voce 5A1 è stata modificata da un'altra postazione dopo essere stata richiamata "
          "(Descrizione: Di A; Cartella colore: 1): nulla è stato eliminato."_s}},
        {"Invariata", {}, {}, {}},
    };
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        semina(*p, {{5, u"A1"_s, u"Origine"_s, u""_s}});
        SchedaAnagrafica a(*p, conn()), b(*p, conn());
        for (SchedaAnagrafica *s : {&a, &b}) {
            ASSERT_TRUE(s->carica());
            anaEsegui(*s, {u"cerca"_s, u"5"_s, u"A1"_s, {}});
            ASSERT_TRUE(s->recordMostrato());
        }
        if (!c.valoriA.isEmpty()) {
            a.valori = c.valoriA;
            ASSERT_TRUE(a.registra());
        }
        m_prompt.answer(Answer::Yes);
        b.elimina();
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), QStringList{u"Sei sicuro di voler eliminare questa voce ?"_s} + c.messaggi);
        EXPECT_FALSE(b.recordMostrato());
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// A colour folder proposed to two articles of one customer at once goes to
// the first saved: the second save is refused, naming the article that took
// it, and keeps the typing; a save that took another number is no bar.
TEST_P(SchedaAnagraficaTest, CartellaPropostaPresaNelFrattempo)
{
    const struct {
        const char *nome;
        QString cartellaA; // what a saves: the number proposed to it (empty), or one typed
        bool registrataB;
        QStringList messaggiB;
        QStringList attese;
    } casi[] = {
        {"StessaProposta", {}, false,
         {u"La cartella colore 8 è stata data all'articolo A2 da un'altra postazione mentre la si proponeva: nulla è "
          "stato registrato. Svuotare il campo e rientrarvi per un nuovo numero."_s},
         {u"5|A1||7"_s, u"5|A2||8"_s, u"5|A3||"_s}},
        {"AltroNumero", u"9"_s, true, {}, {u"5|A1||7"_s, u"5|A2||9"_s, u"5|A3||8"_s}},
    };
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        }
        semina(*p, {{5, u"A1"_s, u""_s, u"7"_s}, {5, u"A2"_s}, {5, u"A3"_s}});
        SchedaAnagrafica a(*p, conn()), b(*p, conn());
        ASSERT_TRUE(a.carica());
        ASSERT_TRUE(b.carica());
        anaEsegui(a, {u"cerca"_s, u"5"_s, u"A2"_s, {}});
        anaEsegui(b, {u"cerca"_s, u"5"_s, u"A3"_s, {}});
        if (c.cartellaA.isEmpty()) {
            m_prompt.answer(Answer::Yes);
            a.entraCampo(1);
            ASSERT_EQ(a.valori[1], u"8"_s);
        } else {
            a.valori[1] = c.cartellaA;
        }
        m_prompt.answer(Answer::Yes);
        b.entraCampo(1);
        ASSERT_EQ(b.valori[1], u"8"_s);
        ASSERT_TRUE(a.registra());
        m_prompt.shown.clear();
        EXPECT_EQ(b.registra(), c.registrataB);
        EXPECT_EQ(m_prompt.messages(), c.messaggiB);
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(b.valori[1], u"8"_s);
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// The defect's point flag is a drop-down, written with every save: set by
// another workstation meanwhile, it stays when this one saved only a
// description.
TEST_P(SchedaAnagraficaTest, PuntiDiUnAltraPostazioneNelFrattempo)
{
    const ProfiloScheda *p = profiloScheda(u"FrmGestDife"_s);
    semina(*p, {{u"A"_s, u"X1"_s, u"Buco"_s}});
    SchedaAnagrafica a(*p, conn()), b(*p, conn());
    for (SchedaAnagrafica *s : {&a, &b}) {
        ASSERT_TRUE(s->carica());
        anaEsegui(*s, {u"cerca"_s, u"A"_s, u"X1"_s, {}});
        ASSERT_TRUE(s->recordMostrato());
    }
    a.valori[9] = u"Puntiforme"_s;
    ASSERT_TRUE(a.registra());
    b.valori[0] = u"Foro"_s;
    ASSERT_TRUE(b.registra());
    EXPECT_EQ(tabella(*p), QStringList{u"A|X1|Foro|||||||||P"_s});
    EXPECT_EQ(m_prompt.messages(), QStringList{});
}

} // namespace
} // namespace tz::masterdata
