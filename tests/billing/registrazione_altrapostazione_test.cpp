// Registration of the invoices to issue against what another workstation
// changes between the list and the registration, on both engines: a price,
// a customer, the large tubes of a listed work order, a piece inspected or
// saved since, the invoice number taken, the same pieces registered twice;
// before the question or while it stands.
#include "billing/registrazionetest.h"

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using registrazionetest::dispo;
using registrazionetest::fine;
using registrazionetest::RegistrazioneTest;
using registrazionetest::RigaAttesa;
using registrazionetest::rigaLista;
using registrazionetest::separatore;
using registrazionetest::testa;
using registrazionetest::totale;

// The price a work order had in the preview is the price its invoice rows
// bill: a work order saved with another price since (before the question,
// or while it is on screen) refuses the list with what changed, and nothing
// is written.
TEST_P(RegistrazioneTest, UnPrezzoCambiatoDopoLAnteprimaLaRendeVecchia)
{
    const struct {
        const char *nome;
        bool duranteLaDomanda;
        QString prezzo; // the price saved meanwhile; blank: none
        EsitoRegistrazione::Stato stato;
    } casi[] = {
        {"price unchanged", false, {}, EsitoRegistrazione::Stato::Registrata},
        {"another price before the question", false, u"1.25"_s, EsitoRegistrazione::Stato::Rifiutata},
        {"another price during the question", true, u"1.25"_s, EsitoRegistrazione::Stato::AnteprimaNonAggiornata},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // The work-order rows show their prices, as the preview writes them.
        lista[2][12] = u"1,0000"_s;
        lista[6][12] = u"2,0000"_s;
        const auto cambia = [&] {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
                                           {*Amount::fromDecimalString(c.prezzo)}));
        };
        const ImprontaPezze mia = anteprima(conn());
        if (!c.prezzo.isEmpty() && !c.duranteLaDomanda)
            cambia();
        if (!c.prezzo.isEmpty() && c.duranteLaDomanda)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s)
                    cambia();
            };
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, mia, conn(), prompt);
        prompt.whileShown = nullptr;
        ASSERT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        if (c.stato == EsitoRegistrazione::Stato::Registrata)
            continue;
        EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: prezzo cambiato dopo l'anteprima (disposizione "
                               "2400001: 1,0000, ora 1,2500). Rifare l'anteprima."_s);
        nienteScritto();
    }
}

// The prompts of another workstation: answered Yes or Ok, recorded, and
// never the service the test installed.
class PromptAltraPostazione : public PromptService {
public:
    QStringList messaggi;
    QStringList inTransazione;

protected:
    Answer showMessage(const QString &text, Buttons, Icon, const QString &) override
    {
        messaggi << text;
        return Answer::Yes;
    }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showChooseFolder(const QString &, const QString &) override { return {}; }
    void transactionPrompt(const QString &, const QString &text) override { inTransazione << text; }
};

// Runs on a thread of its own: another workstation, on a connection of its own.
void altraPostazione(const std::function<void()> &fn)
{
    std::thread t([&] {
        fn();
        Database::closeThreadConnections();
    });
    t.join();
}

// Two workstations register the same pieces: the other one registers invoice
// 12 (after this one's preview, or while this one's confirmation is open),
// then this one goes on with invoice 13. This one is refused with the
// message that the preview is out of date and writes nothing: every piece
// carries 12 alone, and there are only the other one's journals and log rows.
TEST_P(RegistrazioneTest, DuePostazioniNonFatturanoDueVolteLeStessePezze)
{
    const LstDispo guidata = {separatore(),
                              testa(1, u"00042"_s),
                              rigaLista({{1, u"2400001"_s}, {11, u"    100,00"_s}, {26, u"00000001"_s}}),
                              rigaLista({{1, u"2400001"_s}, {11, u"     50,50"_s}, {26, u"00000002"_s}}),
                              totale(1, u"TELA"_s, u"150,50"_s, u"1,5000"_s, u"2"_s, {}, u"150,50"_s),
                              fine()};
    struct Caso {
        const char *nome;
        bool guidata;
        bool domandaAperta; // the other one registers while the question is open
        EsitoRegistrazione::Stato stato;
        int pezzeDodici, brogliacci, righeLog;
    };
    const Caso casi[] = {
        {"anteprima superata", false, false, EsitoRegistrazione::Stato::Rifiutata, 5, 2, 5},
        {"anteprima, l'altra registra durante la domanda", false, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, 5, 2, 5},
        {"guidata, l'altra registra durante la domanda", true, true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, 2, 1, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.guidata) {
            p.txtMode = u"Wizard"_s;
            lista = guidata;
        }
        // Both preview the pieces still to invoice.
        const ImprontaPezze mia = anteprima(conn());
        ParametriFattura altraP = p;
        EsitoRegistrazione altra;
        PromptAltraPostazione altroPrompt;
        const auto registraAltra = [&] {
            altraPostazione([&] {
                altra = registraFatture(altraP, lista, pezze, anteprima(conn()), conn(), altroPrompt);
            });
        };
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s)
                    registraAltra();
            };
        else
            registraAltra();
        p.txtContab[1] = u"13"_s;
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, mia, conn(), prompt);
        prompt.whileShown = nullptr;
        ASSERT_EQ(altra.stato, EsitoRegistrazione::Stato::Registrata) << altra.messaggio.toStdString();
        EXPECT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.startsWith(u"L'anteprima non è più aggiornata: "_s)) << e.messaggio.toStdString();
        EXPECT_TRUE(e.messaggio.endsWith(u"Rifare l'anteprima."_s)) << e.messaggio.toStdString();
        EXPECT_EQ(prompt.lastMessage(), e.messaggio);
        EXPECT_TRUE(e.brogliacci.isEmpty());
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        EXPECT_TRUE(altroPrompt.inTransazione.isEmpty());

        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 12"_s), QString::number(c.pezzeDodici));
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 13 OR KQ02_VERFAT = 13"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura = 12"_s), QString::number(c.brogliacci));
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura <> 12"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), QString::number(c.righeLog));
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), QString::number(25 + c.brogliacci - 1));
    }
}

// The invoice number is taken elsewhere while the confirmation is on screen
// (other pieces of the section marked with it, or its journal written in the
// package): the registration, plain or from the wizard, refuses it once its
// transaction is open, says which, and writes nothing.
TEST_P(RegistrazioneTest, UnNumeroPresoDuranteLaDomandaNonVieneUsatoDueVolte)
{
    struct Caso {
        const char *nome;
        bool guidata;
        bool nelBrogliaccio; // else on the pieces
        QString motivo;
    };
    const Caso casi[] = {
        {"sulle pezze", false, false, u"numero fattura già usato da un'altra postazione"_s},
        {"sulle pezze, lista guidata", true, false, u"numero fattura già usato da un'altra postazione"_s},
        {"nel brogliaccio", false, true,
         u"Il numero fattura 12 del 2024 è già registrato nel brogliaccio n. 3 del gestionale."_s},
        {"nel brogliaccio, lista guidata", true, true,
         u"Il numero fattura 12 del 2024 è già registrato nel brogliaccio n. 3 del gestionale."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.guidata) {
            p.txtMode = u"Wizard"_s;
            pezze = {};
            lista = {separatore(), testa(1, u"00042"_s), rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}}),
                     totale(1, u"TELA"_s, u"70,5"_s, u"1,5000"_s, u"1"_s, {}, u"0,0"_s), fine()};
        }
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text != u"Conferma registrazione fatture nel Gestionale ?"_s)
                return;
            if (c.nelBrogliaccio) {
                scrivi(u"BROT0000"_s, {{u"Entita"_s, 7}, {u"NumBrogliaccio"_s, 3}, {u"NumFattura"_s, 12},
                                       {u"Sezione"_s, 2}, {u"DataFattura"_s, DbValue(QDate(2024, 1, 10))}});
                return;
            }
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2300009"_s}, {u"KQ01_SezioneIva"_s, 2}});
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2300009"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_FATNUM"_s, Amount(12)}, {u"KQ02_FATDAT"_s, DbValue(QDate(2024, 1, 5))}});
        };
        const EsitoRegistrazione e = registra();
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, c.motivo);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Registrazione annullata, nulla è stato scritto nel gestionale né sulle pezze:\n"_s + c.motivo);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 <> '2300009' AND "
                         "(KQ02_FATNUM > 0 OR KQ02_FATDAT IS NOT NULL)"_s),
                  u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROT0000"_s), c.nelBrogliaccio ? u"1"_s : u"0"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM BROR0000"_s), u"0"_s);
        EXPECT_EQ(valore(u"SELECT LastNumber FROM TLTM0000"_s), u"25"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ39_LOGFATTURA"_s), u"0"_s);
    }
}

// What the checks read of a customer in the package is read again under the
// transaction: a customer another workstation took out of the package, or
// whose VAT code or payment terms it changed while the question stood, is
// refused with what changed, never written with zeros or the old terms.
TEST_P(RegistrazioneTest, UnClienteCambiatoDuranteLaDomandaNonVieneRegistrato)
{
    struct Caso {
        const char *nome;
        const char *sql;
        QString motivo;
    };
    const Caso casi[] = {
        {"tolto dal gestionale", "DELETE FROM CLIA0000 WHERE Sottoc = 40043",
         u"Il cliente 40043 non è più nel gestionale (entità 7, mastro 155, conto 2): tolto da un'altra postazione "
         "dopo i controlli."_s},
        {"tolto dall'anagrafica", "DELETE FROM CG44_CLIFOR WHERE CG44_CLIFOR = 42",
         u"Il cliente 42 non è più nell'anagrafica clienti del gestionale: tolto da un'altra postazione dopo i "
         "controlli."_s},
        {"codice IVA cambiato", "UPDATE CLIA0000 SET CodIva = '010' WHERE Sottoc = 42",
         u"Il cliente 42 è stato cambiato nel gestionale da un'altra postazione: codice IVA 010 (era 022)."_s},
        {"pagamento cambiato", "UPDATE CG44_CLIFOR SET CG44_CODPAG_CG62 = 'RD30' WHERE CG44_CLIFOR = 40043",
         u"Il cliente 40043 è stato cambiato nel gestionale da un'altra postazione: condizioni di pagamento RD30 "
         "(era BB30)."_s},
        // The rate of the code the rows would be priced at.
        {"aliquota cambiata", "UPDATE TIVA0000 SET aliquotaiva = 10 WHERE Codice = '022'",
         u"Il cliente 42 è stato cambiato nel gestionale da un'altra postazione: aliquota IVA del codice 022 10 "
         "(era 22)."_s},
        // The comment the journal opens with.
        {"commento cambiato", "UPDATE CLIB0000 SET CommentiDoc = 'Porto assegnato' WHERE Sottoc = 42",
         u"Il cliente 42 è stato cambiato nel gestionale da un'altra postazione: commento del documento \"Porto "
         "assegnato\" (era \"Consegna franco\")."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromUtf8(c.sql), {}, conn()));
            }
        };
        const EsitoRegistrazione e = registra();
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Errore) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, c.motivo);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        nienteScritto();
    }
}

// The selection picks other pieces than the preview did (one inspected
// since): nothing is marked, the preview must be made again.
TEST_P(RegistrazioneTest, UnaPezzaNuovaDopoLAnteprimaLaRendeVecchia)
{
    const ImprontaPezze vecchia = anteprima(conn());
    pezza(u"2400002"_s, 3, u"33.3"_s);
    const EsitoRegistrazione e = registraFatture(p, lista, pezze, vecchia, conn(), prompt);
    EXPECT_EQ(e.stato, EsitoRegistrazione::Stato::Rifiutata);
    EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: le pezze da fatturare sono cambiate dopo l'anteprima, "
                           "forse fatturate da un'altra postazione (disposizione 2400002: 2 pezze, 80 m "
                           "nell'anteprima, ora 3 pezze, 113,3 m). Rifare l'anteprima."_s);
    nienteScritto();
}

// Another workstation saves one of the preview's pieces, its count and
// metres unchanged (put on a packing list, re-graded), after the preview or
// while the question stands: the list no longer says what the piece is, so
// nothing is marked and the preview must be made again.
TEST_P(RegistrazioneTest, UnaPezzaSalvataDopoLAnteprimaLaRendeVecchia)
{
    const struct {
        const char *nome;
        const char *sql;
        bool domandaAperta;
        EsitoRegistrazione::Stato stato;
    } casi[] = {
        {"messa in una lista dopo l'anteprima",
         "UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 5 WHERE KQ02_COD_NUMERO_KQ01 = '2400002' AND KQ02_COD_PROG = 1",
         false, EsitoRegistrazione::Stato::Rifiutata},
        {"scelta cambiata durante la domanda",
         "UPDATE KQ02_PEZZE SET KQ02_SCELTA = '2' WHERE KQ02_COD_NUMERO_KQ01 = '2400002' AND KQ02_COD_PROG = 2",
         true, EsitoRegistrazione::Stato::AnteprimaNonAggiornata},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        const ImprontaPezze vecchia = anteprima(conn());
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s) {
                    ASSERT_TRUE(EseguiSql(QString::fromUtf8(c.sql), {}, conn()));
                }
            };
        else
            ASSERT_TRUE(EseguiSql(QString::fromUtf8(c.sql), {}, conn()));
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, vecchia, conn(), prompt);
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: le pezze da fatturare sono cambiate dopo "
                               "l'anteprima, forse fatturate da un'altra postazione (disposizione 2400002: pezze "
                               "salvate da un'altra postazione dopo l'anteprima). Rifare l'anteprima."_s);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        nienteScritto();
    }
}

// Another workstation gives a listed work order another customer, or
// another customer to invoice, after the preview or while the question
// stands: its invoice would go to the customer the list shows, so nothing
// is written and the preview must be made again.
TEST_P(RegistrazioneTest, UnClienteDellaDisposizioneCambiatoRendeVecchiaLAnteprima)
{
    const struct {
        const char *nome;
        const char *sql;
        bool domandaAperta;
        EsitoRegistrazione::Stato stato;
        QString cambiato;
        // The customer of a twin "2400002 " kept beside the listed work
        // order, unchanged: the listed one's change is still seen.
        const char *gemella = nullptr;
    } casi[] = {
        {"cliente da fatturare dopo l'anteprima",
         "UPDATE KQ01_SCHEDE SET KQ01_CLI_1 = '42' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'", false,
         EsitoRegistrazione::Stato::Rifiutata, u"disposizione 2400002: cliente da fatturare Medesimo, ora 00042"_s},
        {"cliente durante la domanda",
         "UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '42' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'", true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"disposizione 2400002: cliente 40043, ora 00042"_s},
        {"cliente dopo l'anteprima, con la gemella dell'altra grafia",
         "UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '42' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'", false,
         EsitoRegistrazione::Stato::Rifiutata, u"disposizione 2400002: cliente 40043, ora 00042"_s, "40043"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.gemella)
            dispoDb(u"2400002 "_s, QString::fromLatin1(c.gemella), u"RASO"_s, 2);
        // As the preview shows work orders invoiced to their own customer.
        for (RigaDispo &r : lista)
            if (tipoRigaDispo(r) == TipoRigaDispo::Disposizione && !r[1].isEmpty())
                r[14] = u"Medesimo"_s;
        const ImprontaPezze vecchia = anteprima(conn());
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s) {
                    ASSERT_TRUE(EseguiSql(QString::fromUtf8(c.sql), {}, conn()));
                }
            };
        else
            ASSERT_TRUE(EseguiSql(QString::fromUtf8(c.sql), {}, conn()));
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, vecchia, conn(), prompt);
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: cliente cambiato dopo l'anteprima ("_s + c.cambiato
                                   + u"). Rifare l'anteprima."_s);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        nienteScritto();
    }
}

// The packaging a work order's row showed (its pieces to invoice, of them
// on large tubes) is the packaging its invoice bills: a work order put on
// large tubes, or taken off them, after the preview or while the question
// stands refuses the list with what changed, and nothing is written.
TEST_P(RegistrazioneTest, ITubiGrossiCambiatiRendonoVecchiaLAnteprima)
{
    const struct {
        const char *nome, *tubi;       // the work order's KQ01_TGROSSO in the preview
        const char *mostrati;          // its field 27 (pieces on large tubes)
        const char *ora;               // what another workstation saves
        bool domandaAperta;
        EsitoRegistrazione::Stato stato;
        QString cambiato;
        bool guidata = false;          // a wizard's list, its large tubes on the group total
        // The wizard read the piece's work order as this key: the twin
        // "2400001 " (an importer's, no large tubes) of 2400001.
        QString chiave = {};
    } casi[] = {
        {"messa sui tubi grossi dopo l'anteprima", "", "0", "G", false, EsitoRegistrazione::Stato::Rifiutata,
         u"disposizione 2400001: tubi grossi no, ora sì"_s},
        {"tolta dai tubi grossi durante la domanda", "G", "3", "", true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"disposizione 2400001: tubi grossi sì, ora no"_s},
        {"in minuscolo come prima", "G", "3", "g", true, EsitoRegistrazione::Stato::Registrata, {}},
        {"guidata, messa sui tubi grossi dopo la lettura", "", "", "G", false, EsitoRegistrazione::Stato::Rifiutata,
         u"disposizione 2400001: tubi grossi no, ora sì"_s, true},
        {"guidata, tolta dai tubi grossi durante la domanda", "G", "1", "", true,
         EsitoRegistrazione::Stato::AnteprimaNonAggiornata, u"disposizione 2400001: tubi grossi sì, ora no"_s, true},
        {"guidata, come letta", "G", "1", "G", true, EsitoRegistrazione::Stato::Registrata, {}, true},
        {"guidata, la gemella col blank come letta",
         "G",
         "",
         "G",
         false,
         EsitoRegistrazione::Stato::Registrata,
         {},
         true,
         u"2400001 "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_TGROSSO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
                              {QString::fromLatin1(c.tubi)}, conn()));
        if (c.guidata) {
            // The wizard's list: one piece of 2400001, its group total
            // counting it on large tubes or not.
            p.txtMode = u"Wizard"_s;
            pezze = {};
            RigaDispo totaleGuidato = totale(1, u"TELA"_s, u"50,5"_s, u"1,5000"_s, u"1"_s, u"5"_s, u"0,0"_s);
            totaleGuidato[27] = QString::fromLatin1(c.mostrati);
            RigaDispo pezzo = rigaLista({{1, u"2400001"_s}, {26, u"00000002"_s}});
            if (!c.chiave.isEmpty()) {
                ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES (?, 'S')"_s,
                                      {c.chiave}, conn()));
                pezzo.chiaveDispo = c.chiave;
            }
            lista = {separatore(), testa(1, u"00042"_s), pezzo, totaleGuidato, fine()};
        } else {
            // The row of 2400001 as the preview shows it: three pieces to invoice.
            lista[2][22] = u"3"_s;
            lista[2][27] = QString::fromLatin1(c.mostrati);
            lista[3][27] = QString::fromLatin1(c.mostrati);
        }
        const auto cambia = [&] {
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_TGROSSO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
                                  {QString::fromLatin1(c.ora)}, conn()));
        };
        const ImprontaPezze vecchia = anteprima(conn());
        if (c.domandaAperta)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Conferma registrazione fatture nel Gestionale ?"_s)
                    cambia();
            };
        else
            cambia();
        const EsitoRegistrazione e = registraFatture(p, lista, pezze, vecchia, conn(), prompt);
        prompt.whileShown = nullptr;
        ASSERT_EQ(e.stato, c.stato) << e.messaggio.toStdString();
        if (c.stato == EsitoRegistrazione::Stato::Registrata)
            continue;
        EXPECT_EQ(e.messaggio, u"L'anteprima non è più aggiornata: imballo cambiato dopo l'anteprima ("_s + c.cambiato
                                   + u"). Rifare l'anteprima."_s);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        nienteScritto();
    }
}

} // namespace
} // namespace tz::test
