// The test area of the laboratory work-order window on both engines:
// states and times, external tests, deleting, and "Stampa" with its result
// file, result form and "Acquisire la scheda?".
#include "lab/labarea.h"
#include "lab/laboratorio/areaprove.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/convert.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void areaProveAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class AreaProveDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&areaProveAree);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        exec(u"DELETE FROM KQ33_DISPOLABO"_s);
        exec(u"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO) VALUES ('2600007')"_s);
        exec(u"DELETE FROM KQ14_LAVORAZIONI"_s);
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO) "
             "VALUES ('G', '', 'PILLING', 'Pilling', 40)"_s);
        exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO, "
             "KQ14_FORNITORE) VALUES ('G', '', 'FORMALDEIDE', 'Formaldeide', 55, 'Lab Esterno Srl')"_s);
        programma = std::make_unique<test::ScratchFolder>();
        cartella = programma.get();
        cartella->write(u"zerirad.ini"_s, "[Test]\r\nPath=/lab\r\nPathPDF=" + cartella->file(u"pdf/"_s).toUtf8() + "\r\n");
        QDir().mkpath(cartella->file(u"pdf"_s));
        area = std::make_unique<AreaProve>(conn());
        area->oggi = [] { return QDate(2026, 7, 14); };
        area->ora = [this] { return orario; };
        area->scegliOperatore = [this]() -> std::optional<QString> {
            ++login;
            return u"ROSSI"_s;
        };
        area->moduloRisultati = [this](const QString &a) {
            argomenti << a;
            return moduloRegistrato;
        };
        area->impostaOrdine(u"2600007"_s);
    }
    void exec(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    QString riga(int prog)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ34_TEST, KQ34_STATO, KQ34_OPERATORE, KQ34_DATAINIZIO, KQ34_ORAINIZIO, "
                           "KQ34_ORAFINE, KQ34_PREZZO FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2600007' "
                           "AND KQ34_PROG = ?"_s,
                           {DbValue(prog)}));
        if (!q.next())
            return u"-"_s;
        const QDateTime d = NullInData(q.value(3));
        return NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2)) + u'|' +
               (d == nullDate() ? QString() : d.date().toString(u"dd/MM/yyyy"_s)) + u'|' + NullInTesto(q.value(4)) +
               u'|' + NullInTesto(q.value(5)) + u'|' +
               (q.value(6).isNull() ? QString() : NullInValuta(q.value(6)).toDecimalString());
    }
    QStringList domande() const { return domandeDi(prompts); }
    static QStringList domandeDi(const ScriptedPromptService &p)
    {
        QStringList out;
        for (const auto &s : p.shown)
            if (s.buttons == Buttons::YesNo) {
                // Every question of the form is a plain Yes/No box under the program's title.
                EXPECT_TRUE(s.icon == Icon::None) << s.text.toStdString();
                EXPECT_EQ(s.title, u"TarnoZT"_s);
                out << s.text;
            }
        return out;
    }

    std::unique_ptr<test::ScratchFolder> programma;
    test::ScratchFolder *cartella = nullptr;
    ScriptedPromptService prompts;
    RecordingShellService shell;
    std::unique_ptr<AreaProve> area;
    QTime orario{9, 5};
    int login = 0;
    QStringList argomenti;
    bool moduloRegistrato = true;
};

TEST_P(AreaProveDb, OwnTestStartedTwiceThenFinished)
{
    ASSERT_TRUE(area->nuova(u'I'));
    EXPECT_EQ(area->ultNum, u"0"_s);
    EXPECT_EQ(area->richiestaTest().campi.size(), 2); // no supplier column for the laboratory's own tests
    EXPECT_EQ(area->richiestaTest().pWhere, u"KQ14_GRPLAV = 'G' AND TRIM(COALESCE(KQ14_FORNITORE, '')) = ''"_s);
    EXPECT_EQ(riga(1), u"|Da verificare|||||"_s);
    area->prova()->note = u"campione lavato"_s; // typed before the choice: kept
    ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
    EXPECT_TRUE(area->inFrame());
    EXPECT_EQ(area->prova()->note, u"campione lavato"_s);
    EXPECT_EQ(riga(1), u"PILLING|Da eseguire|||||40"_s);

    ASSERT_TRUE(area->inizia());
    EXPECT_EQ(login, 1);
    EXPECT_EQ(riga(1), u"PILLING|Da eseguire|ROSSI|14/07/2026|09:05||40"_s);
    orario = QTime(10, 30);
    ASSERT_TRUE(area->inizia()); // again: overwritten, no second login
    EXPECT_EQ(login, 1);
    EXPECT_EQ(riga(1), u"PILLING|Da eseguire|ROSSI|14/07/2026|10:30||40"_s);

    area->statoCombo(1);
    area->statoCombo(0);
    EXPECT_EQ(area->prova()->stato, u"Da verificare"_s);
    EXPECT_EQ(AreaProve::indiceStato(u"Da eseguire"_s), 0);
    EXPECT_EQ(AreaProve::indiceStato(u"Verificata"_s), 1);
    EXPECT_EQ(AreaProve::indiceStato(QString()), -1);

    prompts.answer(Answer::No); // "Stampare la scheda?"
    orario = QTime(16, 45);
    ASSERT_TRUE(area->finisci());
    EXPECT_EQ(domande(), QStringList{u"Stampare la scheda?"_s});
    EXPECT_FALSE(area->inFrame());
    EXPECT_EQ(riga(1), u"PILLING|Verificata|ROSSI|14/07/2026|10:30|16:45|40"_s);
    ASSERT_EQ(area->righe().size(), 1);
    EXPECT_EQ(area->righe()[0], (RigaProvaLabo{1, u"PILLING"_s, u"Verificata"_s}));
    EXPECT_TRUE(argomenti.isEmpty());
    EXPECT_TRUE(prompts.inTransaction.isEmpty());

    // Back to "Da verificare" from the combo: stored at the next write.
    ASSERT_TRUE(area->apri(1));
    area->statoCombo(0);
    ASSERT_TRUE(area->registra());
    EXPECT_EQ(riga(1), u"PILLING|Da verificare|ROSSI|14/07/2026|10:30|16:45|40"_s);

    // Opened for change in a fresh form, before any test was created there:
    // the choice lists the suppliers' tests.
    AreaProve fresca(conn());
    fresca.impostaOrdine(u"2600007"_s);
    ASSERT_TRUE(fresca.apri(1));
    EXPECT_EQ(fresca.richiestaTest().pWhere, u"KQ14_GRPLAV = 'G' AND TRIM(COALESCE(KQ14_FORNITORE, '')) <> ''"_s);
}

TEST_P(AreaProveDb, AStartWithTheLoginClosedWithoutAChoiceHasNoOperator)
{
    area->scegliOperatore = [this]() -> std::optional<QString> {
        ++login;
        return std::nullopt;
    };
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
    ASSERT_TRUE(area->inizia());
    EXPECT_EQ(login, 1);
    EXPECT_EQ(riga(1), u"PILLING|Da eseguire||14/07/2026|09:05||40"_s);
    EXPECT_TRUE(area->lbloper.isEmpty());
}

// Two laboratory workstations with one test open: each save writes what its
// own frame changed, so the other's note or start is not put back as loaded.
TEST_P(AreaProveDb, TwoWorkstationsOnOneTestKeepEachOthersFields)
{
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
    AreaProve altra(conn());
    altra.oggi = area->oggi;
    altra.ora = [] { return QTime(9, 40); };
    altra.scegliOperatore = []() -> std::optional<QString> { return u"BIANCHI"_s; };
    altra.impostaOrdine(u"2600007"_s);
    ASSERT_TRUE(altra.apri(1));

    ASSERT_TRUE(area->inizia()); // this workstation starts the test
    altra.prova()->note = u"campione lavato due volte"_s;
    ASSERT_TRUE(altra.registra()); // the other writes its note over a frame loaded before the start
    EXPECT_EQ(riga(1), u"PILLING|Da eseguire|ROSSI|14/07/2026|09:05||40"_s);
    ProveLabo letta(conn());
    EXPECT_EQ(letta.leggi(u"2600007"_s, 1)->note, u"campione lavato due volte"_s);

    orario = QTime(10, 0);
    ASSERT_TRUE(area->finisci()); // and the first one's finish keeps the other's note
    EXPECT_EQ(riga(1), u"PILLING|Verificata|ROSSI|14/07/2026|09:05|10:00|40"_s);
    EXPECT_EQ(letta.leggi(u"2600007"_s, 1)->note, u"campione lavato due volte"_s);
}

// Another workstation writes the test open in this frame: a field both
// changed is refused once, saying what the other stored, with this frame's
// typing and the other's other fields shown; the next write stands. A field
// only the other changed is kept without a word.
TEST_P(AreaProveDb, AFieldBothWorkstationsChangedIsRefusedOnce)
{
    const struct {
        const char *nome;
        const char *altrove;       // the other workstation's write (SQL SET)
        QString ProvaLabo::*campo; // typed in this frame
        const char *digitato;
        const char *rifiuto;       // what the refusal names (nullptr: none)
        const char *riga;          // the test afterwards
        const char *note;
    } casi[] = {
        {"the note typed by both", "KQ34_NOTE = 'altrui', KQ34_ORAINIZIO = '09:40'", &ProvaLabo::note, "mia",
         "Note: altrui", "PILLING|Da eseguire|||09:40||40", "mia"},
        {"the price typed by both", "KQ34_PREZZO = 50", &ProvaLabo::prezzo, "45", "Prezzo: 50",
         "PILLING|Da eseguire|||||45", ""},
        {"a note typed while the other finished the test", "KQ34_STATO = 'Verificata', KQ34_ORAFINE = '10:00'",
         &ProvaLabo::note, "mia", nullptr, "PILLING|Verificata||||10:00|40", "mia"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        ASSERT_TRUE(area->nuova(u'I'));
        ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
        exec(u"UPDATE KQ34_TESTLABO SET "_s + QString::fromLatin1(c.altrove));
        area->prova()->*c.campo = QString::fromLatin1(c.digitato);
        const qsizetype prima = prompts.shown.size();
        if (c.rifiuto) {
            const QString memorizzata = riga(1);
            EXPECT_FALSE(area->registra());
            ASSERT_EQ(prompts.shown.size(), prima + 1);
            EXPECT_TRUE(prompts.shown.last().text.contains(QString::fromLatin1(c.rifiuto)))
                << prompts.shown.last().text.toStdString();
            EXPECT_EQ(riga(1), memorizzata); // nothing written
            ASSERT_TRUE(area->inFrame());
            EXPECT_EQ(area->prova()->*c.campo, QString::fromLatin1(c.digitato));
        }
        EXPECT_TRUE(area->registra());
        EXPECT_EQ(prompts.shown.size(), prima + (c.rifiuto ? 1 : 0));
        EXPECT_EQ(riga(1), QString::fromLatin1(c.riga));
        EXPECT_EQ(ProveLabo(conn()).leggi(u"2600007"_s, 1)->note, QString::fromLatin1(c.note));
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

TEST_P(AreaProveDb, ExternalTestIsFinishedWhenRegistered)
{
    ASSERT_TRUE(area->nuova(u'I'));
    area->ritorno();
    ASSERT_TRUE(area->nuova(u'E'));
    EXPECT_EQ(area->ultNum, u"1"_s);
    const RichiestaRicerca r = area->richiestaTest();
    EXPECT_EQ(r.pCaption, u"Trova Lavorazione"_s);
    EXPECT_TRUE(r.pSelect.contains(u"KQ14_FORNITORE AS Fornitore"_s));
    EXPECT_EQ(r.campi.first().caption, u"Fornitore"_s);
    ASSERT_TRUE(area->sceltaCodice(u"FORMALDEIDE"_s));
    EXPECT_EQ(area->lfornitore, u"Lab Esterno Srl"_s);
    orario = QTime(11, 0);
    ASSERT_TRUE(area->registra());
    EXPECT_TRUE(domande().isEmpty()); // no sheet offered for a supplier's test
    EXPECT_FALSE(area->inFrame());
    EXPECT_EQ(riga(2), u"FORMALDEIDE|Verificata||14/07/2026||11:00|55"_s);
    EXPECT_EQ(riga(1), u"|Da verificare|||||"_s); // left with "Ritorno": kept without a code
}

// The order the window shows, deleted meanwhile by another workstation:
// "Nuova prova" and "Prova esterna" add no test under its number, and say so.
TEST_P(AreaProveDb, ANewTestOnAnOrderDeletedMeanwhileIsRefused)
{
    exec(u"DELETE FROM KQ33_DISPOLABO"_s);
    for (const QChar tipo : {u'I', u'E'}) {
        SCOPED_TRACE(QString(tipo).toStdString());
        const qsizetype detti = prompts.messages().size();
        EXPECT_FALSE(area->nuova(tipo));
        EXPECT_FALSE(area->inFrame());
        EXPECT_EQ(prompts.messages().size() - detti, 1);
        EXPECT_EQ(riga(1), u"-"_s);
    }
}

// The supplier decides whether "Registra" finishes the test and whether
// "Finisci" offers the sheet: a catalogue that cannot be read is no
// "no supplier". Neither command acts on it (said by the read); once the
// catalogue reads again the external test is finished without the offer.
TEST_P(AreaProveDb, ASupplierThatCannotBeReadIsNoOwnTest)
{
    const struct {
        const char *comando;
        bool (AreaProve::*esegui)();
    } casi[] = {{"Registra", &AreaProve::registra}, {"Finisci", &AreaProve::finisci}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) "
             "VALUES ('2600007', 1, 'FORMALDEIDE', 'Da eseguire')"_s);
        exec(u"ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_NONLEGGIBILE"_s);
        const qsizetype detti = prompts.shown.size();
        ASSERT_TRUE(area->apri(1));
        EXPECT_FALSE((area.get()->*c.esegui)());
        EXPECT_TRUE(area->inFrame());
        EXPECT_EQ(riga(1), u"FORMALDEIDE|Da eseguire|||||"_s);
        exec(u"ALTER TABLE KQ14_NONLEGGIBILE RENAME TO KQ14_LAVORAZIONI"_s);
        EXPECT_GT(prompts.shown.size(), detti); // the read that failed was said
        orario = QTime(11, 0);
        EXPECT_TRUE((area.get()->*c.esegui)());
        EXPECT_TRUE(domande().isEmpty()); // no sheet offered for a supplier's test
        EXPECT_FALSE(area->inFrame());
        EXPECT_EQ(riga(1), u"FORMALDEIDE|Verificata||14/07/2026||11:00|"_s);
    }
}

// A supplier of blanks names none: the test is listed, and then finished,
// as one of the laboratory's own, as the summaries of internal and external
// tests count it.
TEST_P(AreaProveDb, TheChoiceListsATestWithABlankSupplierAmongTheOwnOnes)
{
    exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_DESCRIZIONE, KQ14_PREZZO, "
         "KQ14_FORNITORE) VALUES ('G', '', 'SOLIDITA', 'Solidità', 20, '   ')"_s);
    const struct {
        char16_t tipo;
        QStringList offerti;
    } casi[] = {{u'I', {u"PILLING"_s, u"SOLIDITA"_s}}, {u'E', {u"FORMALDEIDE"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString(c.tipo).toStdString());
        ASSERT_TRUE(area->nuova(c.tipo));
        const RichiestaRicerca r = area->richiestaTest();
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        Query s(conn());
        ASSERT_TRUE(s.exec(q.sql, q.params)) << s.lastError().toStdString();
        QStringList offerti;
        while (s.next())
            offerti << NullInTesto(s.value(r.pCampoRitorno));
        EXPECT_EQ(offerti, c.offerti);
        area->ritorno();
    }
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"SOLIDITA"_s));
    ASSERT_TRUE(area->registra()); // not finished at once, as a supplier's test would be
    EXPECT_FALSE(area->inFrame());
    EXPECT_EQ(riga(3), u"SOLIDITA|Da eseguire|||||20"_s);
    EXPECT_TRUE(domande().isEmpty());
}

TEST_P(AreaProveDb, RefusedDateWritesNothingAndKeepsTheFrame)
{
    ASSERT_TRUE(area->nuova(u'I'));
    area->prova()->data = u"31/02/2026"_s;
    area->prova()->oraInizio = u"08:00"_s;
    EXPECT_FALSE(area->registra());
    EXPECT_TRUE(area->inFrame());
    EXPECT_EQ(prompts.lastMessage(), u"Il valore del campo \"Data\" non è una data valida"_s);
    area->prova()->data.clear();
    area->prova()->prezzo = u"12,5x"_s;
    EXPECT_FALSE(area->registra());
    EXPECT_TRUE(prompts.lastMessage().contains(u"Prezzo"_s));
    EXPECT_EQ(riga(1), u"|Da verificare|||||"_s);
    area->prova()->prezzo = u"12,5"_s;
    EXPECT_TRUE(area->registra());
    EXPECT_EQ(riga(1), u"|Da verificare|||08:00||12.5"_s);
    // Deleted meanwhile from another workstation: refused too, the typing kept.
    ASSERT_TRUE(area->apri(1));
    exec(u"DELETE FROM KQ34_TESTLABO"_s);
    area->prova()->note = u"campione lavato"_s;
    const qsizetype prima = prompts.shown.size();
    EXPECT_FALSE(area->registra());
    EXPECT_EQ(prompts.shown.size(), prima + 1);
    EXPECT_TRUE(area->inFrame());
    ASSERT_NE(area->prova(), nullptr);
    EXPECT_EQ(area->prova()->note, u"campione lavato"_s);
    EXPECT_EQ(riga(1), u"-"_s);
}

TEST_P(AreaProveDb, DeleteAsksAndKeepsOnNo)
{
    ASSERT_TRUE(area->elenco().has_value());
    EXPECT_FALSE(area->eliminaProva(0)); // empty list: no question
    EXPECT_TRUE(prompts.shown.isEmpty());
    area->nuova(u'I');
    area->ritorno();
    area->nuova(u'I');
    area->ritorno();
    prompts.answer(Answer::No);
    EXPECT_FALSE(area->eliminaProva(1));
    EXPECT_EQ(area->righe().size(), 2);
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(area->eliminaProva(1));
    EXPECT_EQ(domande(), (QStringList{u"Confermi l'eliminazione dell'elemento selezionato?"_s,
                                      u"Confermi l'eliminazione dell'elemento selezionato?"_s}));
    ASSERT_EQ(area->righe().size(), 1);
    EXPECT_EQ(area->righe()[0].prog, 1);
    EXPECT_EQ(riga(2), u"-"_s);
}

// "Elimina prova" deletes the test the list showed and asked about. One
// another workstation deleted meanwhile, or whose progressive a test added
// since has taken, is not deleted in its place: the refusal says so.
TEST_P(AreaProveDb, DeleteRemovesOnlyTheTestTheListShowed)
{
    const struct {
        const char *nome;
        const char *intanto; // another workstation, between the list and the answer
        const char *resta;   // the test 2 afterwards ("-": none)
    } casi[] = {
        {"the test listed", nullptr, "-"},
        {"deleted meanwhile", "DELETE FROM KQ34_TESTLABO WHERE KQ34_PROG = 2", "-"},
        {"its progressive taken by another test",
         "UPDATE KQ34_TESTLABO SET KQ34_TEST = 'FORMALDEIDE' WHERE KQ34_PROG = 2", "FORMALDEIDE"},
        {"finished meanwhile by another workstation",
         "UPDATE KQ34_TESTLABO SET KQ34_STATO = 'Verificata' WHERE KQ34_PROG = 2", "PILLING"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600007', 1, 'PH')"_s);
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) VALUES ('2600007', 2, 'PILLING')"_s);
        ASSERT_TRUE(area->elenco().has_value());
        ASSERT_EQ(area->righe().size(), 2);
        if (c.intanto)
            exec(QString::fromLatin1(c.intanto));
        const qsizetype detti = prompts.messages().size();
        prompts.answer(Answer::Yes);
        EXPECT_EQ(area->eliminaProva(1), c.intanto == nullptr);
        EXPECT_EQ(prompts.messages().size() - detti, c.intanto ? 2 : 1); // the question, then the refusal
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ34_TEST FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2600007' "
                           "AND KQ34_PROG = 2"_s));
        EXPECT_EQ(q.next() ? NullInTesto(q.value(0)) : u"-"_s, QString::fromLatin1(c.resta));
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// The code chosen in the frame goes to the test the frame holds. One that
// another workstation gave another code meanwhile, or that a test added
// under its progressive replaced, is not rewritten: the choice is refused
// and the frame shows the test as it stands.
TEST_P(AreaProveDb, TheChoiceGoesOnlyToTheTestTheFrameHolds)
{
    const struct {
        const char *nome;
        const char *intanto;
        const char *resta; // the code of test 1 afterwards
    } casi[] = {
        {"a code given meanwhile", "UPDATE KQ34_TESTLABO SET KQ34_TEST = 'PH' WHERE KQ34_PROG = 1", "PH"},
        {"replaced under its progressive",
         "UPDATE KQ34_TESTLABO SET KQ34_TEST = 'FORMALDEIDE', KQ34_STATO = 'Verificata' WHERE KQ34_PROG = 1",
         "FORMALDEIDE"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ34_TESTLABO"_s);
        ASSERT_TRUE(area->nuova(u'I'));
        exec(QString::fromLatin1(c.intanto));
        const qsizetype detti = prompts.messages().size();
        EXPECT_FALSE(area->sceltaCodice(u"PILLING"_s));
        EXPECT_EQ(prompts.messages().size() - detti, 1);
        EXPECT_TRUE(riga(1).startsWith(QString::fromLatin1(c.resta) + u'|')) << riga(1).toStdString();
        ASSERT_NE(area->prova(), nullptr);
        EXPECT_EQ(area->prova()->test, QString::fromLatin1(c.resta));
        area->ritorno();
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

TEST_P(AreaProveDb, PrintOpensTheResultFileOrTheFormThenOffersTheSheet)
{
    struct {
        const char *nome;
        const char *codice; // as stored
        bool fileEsiste, registrato;
        Answer acquisire;
        bool urlAperto, formAperto, domanda, copiato;
    } casi[] = {
        {"result file there", "PILLING", true, true, Answer::No, true, false, false, false},
        {"form, then No", "PILLING", false, true, Answer::No, false, true, true, false},
        {"form, then Yes", "PILLING", false, true, Answer::Yes, false, true, true, true},
        {"code with a trailing blank", "PILLING ", false, true, Answer::No, false, true, true, false},
        {"form not registered", "LIBERO", false, false, Answer::No, false, false, true, false},
    };
    ASSERT_TRUE(area->nuova(u'I'));
    const QString risultato = cartella->file(u"pdf/260000700001.pdf"_s);
    EXPECT_EQ(area->fileRisultato(), risultato);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(risultato);
        if (c.fileEsiste)
            cartella->write(u"pdf/260000700001.pdf"_s, "esistente");
        exec(u"UPDATE KQ34_TESTLABO SET KQ34_DATAINIZIO = NULL"_s);
        ASSERT_TRUE(area->apri(1)); // the test shown without a date
        area->prova()->test = QString::fromUtf8(c.codice);
        moduloRegistrato = c.registrato;
        argomenti.clear();
        shell.calls.clear();
        ScriptedPromptService p;
        p.answer(c.acquisire);
        cartella->write(u"scheda.pdf"_s, "scheda");
        p.chooseFile(cartella->file(u"scheda.pdf"_s));
        p.answer(Answer::No); // keep the source
        area->stampa();
        EXPECT_TRUE(p.inTransaction.isEmpty());
        EXPECT_TRUE(riga(1).contains(u"|14/07/2026|"_s)); // the date is written first
        EXPECT_EQ(shell.count(u"url"_s), c.urlAperto ? 1 : 0);
        if (c.urlAperto && !shell.calls.isEmpty()) {
            EXPECT_EQ(shell.calls[0].target, QUrl::fromLocalFile(risultato).toString());
        }
        EXPECT_EQ(argomenti.size(), c.urlAperto ? 0 : 1);
        if (!argomenti.isEmpty()) {
            EXPECT_EQ(leggiArgomento(argomenti[0], u"numero"_s), u"2600007"_s);
            EXPECT_EQ(leggiArgomento(argomenti[0], u"prog"_s), u"1"_s);
            EXPECT_EQ(leggiArgomento(argomenti[0], u"test"_s), QString::fromUtf8(c.codice));
        }
        EXPECT_EQ(domandeDi(p).contains(u"Acquisire la scheda?"_s), c.domanda);
        EXPECT_EQ(QFile::exists(risultato), c.fileEsiste || c.copiato);
        if (c.copiato) {
            EXPECT_EQ(cartella->read(u"pdf/260000700001.pdf"_s), QByteArray("scheda"));
        }
        EXPECT_TRUE(area->inFrame());
    }
}

TEST_P(AreaProveDb, FinishOfferedSheetRunsThePrint)
{
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
    prompts.answer(Answer::Yes); // "Stampare la scheda?"
    prompts.answer(Answer::No);  // "Acquisire la scheda?"
    ASSERT_TRUE(area->finisci());
    EXPECT_EQ(domande(), (QStringList{u"Stampare la scheda?"_s, u"Acquisire la scheda?"_s}));
    EXPECT_EQ(argomenti.size(), 1);
    EXPECT_TRUE(riga(1).startsWith(u"PILLING|Verificata|"_s));
}

TEST_P(AreaProveDb, LinkCancelledKeepsTheDateOnly)
{
    ASSERT_TRUE(area->nuova(u'I'));
    EXPECT_FALSE(area->legaFile()); // no file chosen
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().kind, u"open"_s);
    EXPECT_TRUE(prompts.shown.last().title.isEmpty()); // the platform's own title
    EXPECT_EQ(prompts.shown.last().filter, u"File pdf (*.pdf)"_s);
    EXPECT_EQ(riga(1), u"|Da verificare||14/07/2026|||"_s);
    EXPECT_FALSE(QFile::exists(area->fileRisultato()));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_P(AreaProveDb, LinkWhoseDateCannotBeWrittenSaysTheLinkFailed)
{
    ASSERT_TRUE(area->nuova(u'I'));
    exec(u"ALTER TABLE KQ34_TESTLABO RENAME TO KQ34_ALTROVE"_s);
    EXPECT_FALSE(area->legaFile());
    exec(u"ALTER TABLE KQ34_ALTROVE RENAME TO KQ34_TESTLABO"_s);
    // The command ends at once, told as every failure of the link is.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Errore nella ricerca del file!\r("_s))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(prompts.shown.last().title, u"TarnoZT"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::Critical);
    for (const auto &s : prompts.shown)
        EXPECT_NE(s.kind, u"open"_s); // no file was asked for
}

// A zerirad.ini that stands but cannot be read gives no result folder: the
// result file is neither looked for nor copied beside the program as if
// PathPDF were empty, and the user is told which file could not be read.
TEST_P(AreaProveDb, AnUnreadableResultFolderIsSaidNotTakenForNone)
{
    struct {
        const char *nome;
        bool lega; // "Lega file", else "Stampa"
        const char *inizio;
    } casi[] = {
        {"print", false, "Scheda non aperta: impossibile leggere "},
        {"link", true, "Errore nella ricerca del file!\r("},
    };
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"PILLING"_s));
    ASSERT_TRUE(area->apri(1));
    ASSERT_TRUE(QFile::remove(cartella->file(u"zerirad.ini"_s)));
    ASSERT_TRUE(QDir(cartella->path()).mkdir(u"zerirad.ini"_s));
    cartella->write(u"scheda.pdf"_s, "scheda");
    // A name without a folder resolves against the current folder: the
    // program's own, here.
    const QString corrente = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cartella->path()));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ34_TESTLABO SET KQ34_DATAINIZIO = NULL"_s);
        ASSERT_TRUE(area->apri(1));
        argomenti.clear();
        ScriptedPromptService p;
        p.chooseFile(cartella->file(u"scheda.pdf"_s));
        p.answer(Answer::Yes);
        if (c.lega)
            EXPECT_FALSE(area->legaFile());
        else
            area->stampa();
        EXPECT_TRUE(riga(1).contains(u"|14/07/2026|"_s)); // the date is written first, as ever
        EXPECT_TRUE(area->fileRisultato().isEmpty());
        EXPECT_TRUE(argomenti.isEmpty());
        EXPECT_EQ(shell.count(u"url"_s), 0);
        ASSERT_EQ(p.shown.size(), 1);
        EXPECT_TRUE(p.lastMessage().startsWith(QString::fromUtf8(c.inizio))) << p.lastMessage().toStdString();
        EXPECT_TRUE(p.lastMessage().contains(u"zerirad.ini"_s)) << p.lastMessage().toStdString();
        EXPECT_FALSE(QFile::exists(cartella->file(u"260000700001.pdf"_s)));
        EXPECT_EQ(cartella->read(u"scheda.pdf"_s), QByteArray("scheda"));
        EXPECT_TRUE(area->inFrame());
    }
    QDir::setCurrent(corrente);
}

// A test list whose read meets a failure at a row (SQLite finds a value it
// cannot compute only there) is no list: never the tests before it shown as
// all the order has. The table is put behind a view whose second test
// cannot be computed.
TEST_P(AreaProveDb, AListCutShortByAFailureIsNotShown)
{
    for (int prog : {1, 2, 3})
        exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST, KQ34_STATO) VALUES "
             "('2600007', %1, 'PILLING', 'Da eseguire')"_s.arg(prog));
    ASSERT_EQ(area->elenco().value().size(), 3);
    const bool postgres = engine() == Engine::PostgreSQL;
    const QString guasto = postgres ? u"CAST(KQ34_PROG / (LENGTH(KQ34_TEST) * 0) AS VARCHAR(20))"_s
                                    : u"ABS(LENGTH(KQ34_TEST) * 0 - 9223372036854775807 - 1)"_s;
    exec(u"ALTER TABLE KQ34_TESTLABO RENAME TO KQ_VERA"_s);
    exec(u"CREATE VIEW KQ34_TESTLABO AS SELECT KQ34_COD_NUMERO_KQ33, KQ34_PROG, CASE WHEN KQ34_PROG = 2 THEN %1 "
         u"ELSE KQ34_TEST END AS KQ34_TEST, KQ34_STATO FROM KQ_VERA"_s.arg(guasto));
    EXPECT_FALSE(area->elenco().has_value());
    EXPECT_EQ(area->righe().size(), 3); // the list last read stays
    EXPECT_EQ(prompts.messages().size(), 1);
    exec(u"DROP VIEW KQ34_TESTLABO"_s);
    exec(u"ALTER TABLE KQ_VERA RENAME TO KQ34_TESTLABO"_s);
}

TEST_P(AreaProveDb, KitAddsItsMembersThenRegistersTheLast)
{
    exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_PREZZO, KQ14_KIT) "
         "VALUES ('G', '', 'KIT TESSUTO', 90, 'PILLING;FORMALDEIDE;')"_s);
    ASSERT_TRUE(area->nuova(u'I'));
    ASSERT_TRUE(area->sceltaCodice(u"KIT TESSUTO"_s));
    EXPECT_EQ(prompts.messages().first(), u"Sono stati aggiunti tutti gli elementi del kit"_s);
    // The last member names a supplier: registering it finished it.
    EXPECT_FALSE(area->inFrame());
    EXPECT_EQ(riga(1), u"KIT TESSUTO|Da eseguire|||||90"_s);
    EXPECT_EQ(riga(2), u"PILLING|Da eseguire|||||0"_s);
    EXPECT_EQ(riga(3), u"FORMALDEIDE|Verificata||14/07/2026||09:05|0"_s);
    EXPECT_EQ(area->righe().size(), 3);
    EXPECT_TRUE(domande().isEmpty());
}

// A kit chosen for a test whose order another workstation deleted
// meanwhile adds no members under the order's number: the choice is
// refused, nothing written, and the frame keeps the test.
TEST_P(AreaProveDb, AKitOnAnOrderDeletedMeanwhileAddsNoMembers)
{
    exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, KQ14_PREZZO, KQ14_KIT) "
         "VALUES ('G', '', 'KIT TESSUTO', 90, 'PILLING;FORMALDEIDE;')"_s);
    ASSERT_TRUE(area->nuova(u'I'));
    exec(u"DELETE FROM KQ33_DISPOLABO"_s);
    const qsizetype detti = prompts.messages().size();
    EXPECT_FALSE(area->sceltaCodice(u"KIT TESSUTO"_s));
    EXPECT_EQ(prompts.messages().size() - detti, 1);
    EXPECT_TRUE(area->inFrame());
    EXPECT_EQ(riga(1), u"|Da verificare|||||"_s);
    EXPECT_EQ(riga(2), u"-"_s);
}

TZ_INSTANTIATE_DB_TEST(AreaProveDb);

} // namespace
