// The older state of the station's routines over a host that carries every
// control they name: the end of piece, the piece start and the close.
#include "station/routine/routinestazione.h"
#include "rigadifetto_test.h"
#include "routineospite_db.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace Qt::StringLiterals;
using test::RoutineOspiteDb;
using test::tagliaRiga;

TEST_P(RoutineOspiteDb, CutWritesPieceAndDefectsWithNumbersAfterTheHighest)
{
    txtValore->setText(u"15.50"_s);
    listdif->addItem(tagliaRiga(u"BUp"_s, u"1"_s, u"3"_s));
    listdif->addItem(tagliaRiga(u"ALTA"_s, u"5"_s, u"140"_s));
    listdifape->addItem(tagliaRiga(u"MCG"_s, u"10"_s, QString()).left(17));
    prompts.answer(Answer::Yes);
    Timer1->start(1000);
    const EsitoRoutine e = r->TagliaPezza();
    ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
    EXPECT_EQ(cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    EXPECT_EQ(listdifape->count(), 0);
    // The piece stored, the station leaves inspecting.
    EXPECT_FALSE(txtdif->isEnabled());
    EXPECT_FALSE(Timer1->isActive());
    EXPECT_TRUE(Timer2->isActive());
    // The open defect closed at the reading: 15,5 right-aligned in ten.
    ASSERT_EQ(listdif->count(), 3);
    EXPECT_TRUE(listdif->item(2)->text().endsWith(u"      15,5"_s));
    const auto pezza = righe(u"SELECT KQ02_NUM_PEZZA, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DIFCONT, KQ02_BONIFICO, "
                             "KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, KQ02_NUMPEZCLI, KQ02_SCELTA, "
                             "KQ02_OPERATORE_KQ06, KQ02_MACCHINA, KQ02_BAGNO, KQ02_ALTEZZA_P FROM KQ02_PEZZE "
                             "WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
    ASSERT_EQ(pezza.size(), 1);
    // Length 2 + 5,5 (the ALT row adds none); allowances 0,25 + 1,25 + 2,25;
    // one P (lower case counts) and one G; the customer counter 41 -> 42;
    // no width typed: both widths 0; no grading under criterion 0.
    EXPECT_EQ(pezza[0], (QStringList{u"42"_s, u"9001"_s, u"15,5"_s, u"7,5"_s, u"3,75"_s, u"1"_s, u"0"_s, u"1"_s,
                                     u"0"_s, u"42"_s, u"0"_s, u"ROSSI"_s, u"T2"_s, u"B9"_s, u"0"_s}));
    EXPECT_EQ(lblNumPezCli->text(), u"42"_s);
    EXPECT_EQ(contaCliente(), u"42"_s);
    // A piece not suspended carries an empty mark, never Null: the lists of
    // pieces to reopen compare the mark and would leave a Null one out.
    const QString sospVuota = u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001 AND KQ02_SOSP = ''"_s;
    EXPECT_EQ(righe(sospVuota), (QList<QStringList>{{u"1"_s}}));
    const auto difetti = righe(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_COD_PROG, KQ03_CODUNI, KQ03_BONIFICO "
                               "FROM KQ03_DIFETTI ORDER BY KQ03_BONIFICO"_s);
    EXPECT_EQ(difetti, (QList<QStringList>{{u"BU"_s, u"p"_s, u"9001"_s, u"42"_s, u"0,25"_s},
                                           {u"ALT"_s, u"A"_s, u"9001"_s, u"42"_s, u"1,25"_s},
                                           {u"MC"_s, u"G"_s, u"9001"_s, u"42"_s, u"2,25"_s}}));
    // A later run saves the marks of the piece cut, and leaves the fields
    // as the cut did: the piece's open, the work order's locked.
    QLineEdit campo11(&radice), campo22(&radice);
    c.campoWidget = [&](int i) { return i == 11 ? &campo11 : i == 22 ? &campo22 : nullptr; };
    campo11.setReadOnly(true);
    chksosp->setChecked(true);
    ASSERT_TRUE(r->TagliaPezza().ok());
    EXPECT_EQ(righe(u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s), (QList<QStringList>{{u"S"_s}}));
    chksosp->setChecked(false);
    ASSERT_TRUE(r->TagliaPezza().ok());
    EXPECT_EQ(righe(sospVuota), (QList<QStringList>{{u"1"_s}}));
    EXPECT_FALSE(campo11.isReadOnly());
    EXPECT_TRUE(campo22.isReadOnly());
    c.campoWidget = {};
}

// The first piece of an empty table is number 1; the first of a work order
// without pieces is progressive 1, whatever other work orders hold.
TEST_P(RoutineOspiteDb, FirstNumbersOfAnEmptyTableOrWorkOrder)
{
    const struct {
        const char *nome;
        const char *cancella;
        QStringList atteso; // global number, progressive
    } casi[] = {
        {"the work order's piece stored with a blank after its number",
         "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = 'D1 ' WHERE KQ02_COD_NUMERO_KQ01 = 'D1'", {u"42"_s, u"9001"_s}},
        {"another work order's piece only", "DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D1', 'D1 ')",
         {u"42"_s, u"1"_s}},
        {"empty table", "DELETE FROM KQ02_PEZZE", {u"1"_s, u"1"_s}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(QString::fromLatin1(k.cancella));
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        const EsitoRoutine e = r->TagliaPezza();
        ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(righe(u"SELECT KQ02_NUM_PEZZA, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s),
                  QList<QStringList>{k.atteso});
    }
}

TEST_P(RoutineOspiteDb, RefusalsWriteNothing)
{
    struct Caso {
        const char *nome;
        QString lettura;
        bool aperto;
        Answer risposta;
        QString messaggio;
    };
    const Caso casi[] = {
        {"zero reading", u"0,00"_s, false, Answer::Ok, u"Pezza non verificata"_s},
        {"open defects answered No", u"12"_s, true, Answer::No,
         u"Ci sono dei difetti aperti. Si desidera proseguire comunque chiudendo in automatico i difetti?"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        ScriptedPromptService p;
        listdifape->clear();
        if (k.aperto)
            listdifape->addItem(tagliaRiga(u"MCG"_s, u"10"_s, QString()).left(17));
        txtValore->setText(k.lettura);
        p.answer(k.risposta);
        const EsitoRoutine e = r->TagliaPezza();
        EXPECT_TRUE(e.ok());
        EXPECT_EQ(p.lastMessage(), k.messaggio);
        EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
        EXPECT_EQ(listdifape->count(), k.aperto ? 1 : 0);
        EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), (QList<QStringList>{{u"2"_s}}));
    }
}

TEST_P(RoutineOspiteDb, WarningsLetTheCutGoOn)
{
    // The work order D1 holds one piece (the scrap 9000).
    const QString metri = u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare "
                          "eventuali anomalie"_s;
    const QString pezze = u"Il numero di pezze zeriradte eccede le pezze dichiarate"_s;
    struct Caso {
        const char *nome;
        QString lettura, rimanenti;
        DbValue pezzeTot;
        QStringList mostrati; // text | title
        // The work order's piece stored with the blank an importer leaves.
        bool pezzaConSpazio = false;
    };
    const Caso casi[] = {
        {"reading above the remaining metres", u"120"_s, u"100"_s, DbValue(3), {metri + u"|Attenzione"_s}},
        {"no remaining metres: every reading warns", u"12"_s, QString(), DbValue(3), {metri + u"|Attenzione"_s}},
        {"within the metres and the pieces", u"12"_s, u"100"_s, DbValue(3), {}},
        {"one piece more than declared", u"12"_s, u"100"_s, DbValue(1), {pezze + u"|"_s}},
        {"one piece more than declared, stored with a blank", u"12"_s, u"100"_s, DbValue(1), {pezze + u"|"_s}, true},
        {"no pieces declared", u"12"_s, u"100"_s, DbValue(), {}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D1', 'D1 ') AND KQ02_COD_PROG <> 9000"_s);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '%1' WHERE KQ02_COD_PROG = 9000"_s.arg(
            k.pezzaConSpazio ? u"D1 "_s : u"D1"_s));
        c.dato(u"DatDispo"_s)->riga->insert(u"KQ01_PEZZETOT"_s, k.pezzeTot);
        campi.imposta(40, k.rimanenti);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(k.lettura);
        ScriptedPromptService p;
        ASSERT_TRUE(r->TagliaPezza().ok());
        QStringList mostrati;
        for (const auto &m : p.shown)
            mostrati << m.text + u'|' + m.title;
        EXPECT_EQ(mostrati, k.mostrati);
        EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D1', 'D1 ')"_s),
                  (QList<QStringList>{{u"2"_s}}));
    }
}

TEST_P(RoutineOspiteDb, FailedDefectWriteKeepsNoPiece)
{
    esegui(u"DROP TABLE KQ03_DIFETTI"_s);
    txtValore->setText(u"12"_s);
    listdif->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
    const QString aperto = tagliaRiga(u"MCG"_s, u"10"_s, QString()).left(17);
    listdifape->addItem(aperto);
    prompts.answer(Answer::Yes); // close the open defect with the piece
    // The station inspecting, as the piece start leaves it.
    auto *stampa = qobject_cast<QWidget *>(c.c("CmdStampaCart").oggetto());
    stampa->hide();
    Timer1->start(1000);
    const EsitoRoutine e = r->TagliaPezza();
    // The open defect is still open, at its start only, and the list holds
    // the rows it held: nothing was closed with a piece that was not stored.
    ASSERT_EQ(listdifape->count(), 1);
    EXPECT_EQ(listdifape->item(0)->text(), aperto);
    ASSERT_EQ(listdif->count(), 1);
    EXPECT_EQ(listdif->item(0)->text(), tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
    // Nothing cut: the label button stays hidden and the inspection goes
    // on, so a label cannot be printed for a piece that was not stored.
    EXPECT_TRUE(stampa->isHidden());
    EXPECT_TRUE(txtdif->isEnabled());
    EXPECT_TRUE(Timer1->isActive());
    EXPECT_FALSE(Timer2->isActive());
    EXPECT_FALSE(e.finita);
    EXPECT_NE(e.errore, 0);
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Impossibile salvare la pezza."_s)) << prompts.lastMessage().toStdString();
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
    EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), (QList<QStringList>{{u"2"_s}}));
    // The piece not saved uses no customer number.
    EXPECT_EQ(contaCliente(), u"41"_s);
    EXPECT_EQ(lblNumPezCli->text(), QString());
}

// A cut that stores nothing keeps what the operator typed into the piece's
// fields while inspecting it: the fields show it as before, not the piece
// that was not stored, so that nothing typed is lost to a value refused or
// a write that failed. The empty width the cut takes for 0 is the work
// order's field: it shows empty again, as before the cut.
TEST_P(RoutineOspiteDb, FailedCutKeepsThePieceFieldsTyped)
{
    const struct {
        const char *nome;
        const char *sql; // what makes the cut fail (nullptr: the dye lot)
    } casi[] = {{"a dye lot too long for its column", nullptr},
                {"the defects cannot be written", "DROP TABLE KQ03_DIFETTI"}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        campi.imposta(3, k.sql ? u"B9"_s : u"B12345678"_s);
        if (k.sql)
            esegui(QString::fromLatin1(k.sql));
        campi.imposta(21, u"nodo a metà"_s);
        campi.imposta(35, u"12,5"_s);
        campi.imposta(36, QString());
        txtValore->setText(u"12"_s);
        listdif->clear();
        listdif->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
        ScriptedPromptService p;
        const EsitoRoutine e = r->TagliaPezza();
        EXPECT_FALSE(e.ok());
        EXPECT_TRUE(p.lastMessage().startsWith(u"Impossibile salvare la pezza."_s)) << p.lastMessage().toStdString();
        EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), (QList<QStringList>{{u"2"_s}}));
        EXPECT_EQ(campi.testo(21), u"nodo a metà"_s);
        EXPECT_EQ(campi.testo(35), u"12,5"_s);
        EXPECT_EQ(campi.testo(36), QString());
        EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
    }
}

// The work order's metres cannot be shown (a form without field 23): the
// piece is stored all the same, so the cut still ends as a cut, and the
// next run saves its marks instead of cutting a second piece.
TEST_P(RoutineOspiteDb, CutEndsAsACutWhenTheMetresCannotBeShown)
{
    QList<int> presenti;
    for (int i = 0; i <= 56; ++i)
        if (i != 23)
            presenti << i;
    c.campiPresenti(presenti);
    txtValore->setText(u"12"_s);
    r->TagliaPezza();
    EXPECT_EQ(cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    r->TagliaPezza();
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s),
              (QList<QStringList>{{u"2"_s}}));
}

// A width typed with the keypad's point is stored as that width, the text
// as typed beside it.
TEST_P(RoutineOspiteDb, CutReadsAWidthTypedWithThePoint)
{
    campi.imposta(36, u"150.5"_s);
    txtValore->setText(u"12"_s);
    ASSERT_TRUE(r->TagliaPezza().ok());
    EXPECT_EQ(righe(u"SELECT KQ02_ALTEZZADIC, KQ02_ALTEZZA_P FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s),
              (QList<QStringList>{{u"150,5"_s, u"150.5"_s}}));
}

// A dye lot longer than its column: the cut says which value does not fit,
// in the program's words, and keeps nothing of the piece; a later save
// with a station name too long for its column writes none of its marks.
TEST_P(RoutineOspiteDb, TooLongValueIsSaidAndWritesNothing)
{
    campi.imposta(3, u"B12345678"_s);
    txtValore->setText(u"12"_s);
    listdif->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
    const EsitoRoutine e = r->TagliaPezza();
    EXPECT_FALSE(e.finita);
    EXPECT_EQ(prompts.lastMessage(), u"Impossibile salvare la pezza. (KQ02_PEZZE: KQ02_BAGNO può contenere al massimo 8 "
                                     "caratteri)"_s);
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), (QList<QStringList>{{u"2"_s}}));
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), (QList<QStringList>{{u"0"_s}}));
    EXPECT_EQ(contaCliente(), u"41"_s);
    EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);

    campi.imposta(3, u"B9"_s);
    ASSERT_TRUE(r->TagliaPezza().ok());
    campi.imposta(43, u"STAZIONE-TROPPO-LUNGA"_s);
    chksosp->setChecked(true);
    const EsitoRoutine poi = r->TagliaPezza();
    EXPECT_FALSE(poi.finita);
    EXPECT_EQ(prompts.lastMessage(), u"Impossibile salvare le modifiche della pezza. (KQ02_PEZZE: KQ02_MACCHINA può "
                                     "contenere al massimo 15 caratteri)"_s);
    EXPECT_EQ(righe(u"SELECT KQ02_SOSP, KQ02_MACCHINA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s),
              (QList<QStringList>{{u""_s, u"T2"_s}}));
}

// The customer's counter, raised in the database with the piece when the
// customer numbers its pieces and the label has no number yet.
TEST_P(RoutineOspiteDb, CustomerCounterRaisedWithThePiece)
{
    struct Caso {
        const char *nome;
        QString attcont, etichetta, contaPrima;
        QString numeroPezza, contaDopo;
    };
    const Caso casi[] = {
        {"counter on, no label", u"S"_s, QString(), u"41"_s, u"42"_s, u"42"_s},
        {"a label already there", u"S"_s, u"77"_s, u"41"_s, u"77"_s, u"41"_s},
        {"lower-case mark", u"s"_s, QString(), u"41"_s, QString(), u"41"_s},
        {"a counter never set stays unset", u"S"_s, QString(), QString(), QString(), QString()},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        esegui(u"UPDATE KQ12_CLINORM SET KQ12_CONTA = %1"_s.arg(k.contaPrima.isEmpty() ? u"NULL"_s : k.contaPrima));
        c.dato(u"DatCli"_s)->riga->insert(u"KQ12_ATTCONT"_s, DbValue(k.attcont));
        lblNumPezCli->setText(k.etichetta);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        ScriptedPromptService p;
        ASSERT_TRUE(r->TagliaPezza().ok());
        // An empty label is stored as the empty text, never as Null.
        EXPECT_EQ(righe(u"SELECT KQ02_NUMPEZCLI, CASE WHEN KQ02_NUMPEZCLI IS NULL THEN 'Null' ELSE 'testo' END "
                        "FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s),
                  (QList<QStringList>{{k.numeroPezza, u"testo"_s}}));
        EXPECT_EQ(lblNumPezCli->text(), k.numeroPezza);
        EXPECT_EQ(contaCliente(), k.contaDopo);
    }
}

// The piece is stored under the work order in field 0 with that work
// order's weights and piece count, and numbered by that work order's
// customer: a work-order record of another number (on the laboratory form
// DatDispo holds the work order inspected, field 0 the laboratory order),
// or customer parameters of another customer (the older change of work
// order loads the work order alone), refuse the cut before anything is
// written, the counter and the label as they were.
TEST_P(RoutineOspiteDb, CutRefusesTheRecordsOfAnotherWorkOrderOrCustomer)
{
    struct Caso {
        const char *nome;
        QString numeroDispo; // DatDispo's number ("": the record carries none)
        QString clienteDispo;
        QString messaggio; // "": the cut stores the piece, counter 42
    };
    const Caso casi[] = {
        {"the work order's customer", {}, u"1001"_s, {}},
        {"the customer stored with a blank after it", {}, u"1001 "_s, {}},
        {"another customer's parameters", {}, u"2002"_s,
         u"I parametri caricati sono del cliente 1001, la disposizione D1 è del cliente 2002: la pezza non è stata "
         "salvata."_s},
        {"the work order in field 0", u"D1"_s, u"1001"_s, {}},
        {"the same, kept with a blank and in small letters", u"d1 "_s, u"1001"_s, {}},
        {"another work order on show", u"2600009"_s, u"1001"_s,
         u"La disposizione caricata è la 2600009, non la D1 del campo: la pezza non è stata salvata."_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        esegui(u"UPDATE KQ12_CLINORM SET KQ12_CONTA = 41"_s);
        auto &dispo = *c.dato(u"DatDispo"_s)->riga;
        dispo.insert(u"KQ01_CLIENTE"_s, DbValue(k.clienteDispo));
        if (k.numeroDispo.isEmpty())
            dispo.remove(u"KQ01_COD_NUMERO_KQ02"_s);
        else
            dispo.insert(u"KQ01_COD_NUMERO_KQ02"_s, DbValue(k.numeroDispo));
        lblNumPezCli->clear();
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        ScriptedPromptService p;
        const EsitoRoutine e = r->TagliaPezza();
        EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(p.lastMessage(), k.messaggio);
        const bool salvata = k.messaggio.isEmpty();
        EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s),
                  (QList<QStringList>{{salvata ? u"2"_s : u"1"_s}}));
        EXPECT_EQ(contaCliente(), salvata ? u"42"_s : u"41"_s);
        EXPECT_EQ(lblNumPezCli->text(), salvata ? u"42"_s : QString());
        EXPECT_EQ(cmdTaglia->text(), salvata ? u"Salva modifiche (F1)"_s : u"Taglia Pezza (F1)"_s);
    }
}

// "Inverti" exactly "s": the cut stores the piece's defects turned end to
// end over its gross metres, and the list shows them as stored; "S" or no
// key stores them as measured.
TEST_P(RoutineOspiteDb, CutTurnsTheDefectsEndToEndWhenTheWorkplaceAsks)
{
    test::ScratchFolder cartella;
    const struct {
        const char *inverti;
        QList<QStringList> difetti; // code, from, to, by from metre
    } casi[] = {
        {"s", {{u"BU"_s, u"10"_s, u"5"_s}, {u"MC"_s, u"49"_s, u"50"_s}, {u"MC"_s, u"49"_s, u"50"_s},
               {u"ALT"_s, u"70"_s, u"140"_s}, {u"ALT"_s, u"80"_s, u"150"_s}, {u"FI"_s, u"88"_s, u"90"_s}}},
        {"S", {{u"FI"_s, u"10"_s, u"12"_s}, {u"ALT"_s, u"20"_s, u"150"_s}, {u"ALT"_s, u"30"_s, u"140"_s},
               {u"MC"_s, u"50"_s, u"51"_s}, {u"MC"_s, u"50"_s, u"51"_s}, {u"BU"_s, u"105"_s, u"110"_s}}},
        {nullptr, {{u"FI"_s, u"10"_s, u"12"_s}, {u"ALT"_s, u"20"_s, u"150"_s}, {u"ALT"_s, u"30"_s, u"140"_s},
                   {u"MC"_s, u"50"_s, u"51"_s}, {u"MC"_s, u"50"_s, u"51"_s}, {u"BU"_s, u"105"_s, u"110"_s}}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.inverti ? k.inverti : "no key");
        cartella.write(u"zerirad.ini"_s,
                       k.inverti ? "[Zerirad]\r\nInverti=" + QByteArray(k.inverti) + "\r\n" : QByteArray("[Zerirad]\r\n"));
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"100"_s);
        listdif->clear();
        // Two alike rows are two defects at one metre: each is turned, as
        // the piece's other defects are, never left where it was measured.
        listdif->addItem(tagliaRiga(u"FIP"_s, u"10"_s, u"12"_s));
        listdif->addItem(tagliaRiga(u"ALTA"_s, u"30"_s, u"140"_s));
        listdif->addItem(tagliaRiga(u"BUG"_s, u"105"_s, u"110"_s));
        listdif->addItem(tagliaRiga(u"MCM"_s, u"50"_s, u"51"_s));
        listdif->addItem(tagliaRiga(u"MCM"_s, u"50"_s, u"51"_s));
        // A width reading as the list writes one, the measure word alone:
        // a reading like the one above, never a defect AL of size T.
        listdif->addItem(tagliaRiga(u"ALT"_s, u"20"_s, u"150"_s));
        const EsitoRoutine e = r->TagliaPezza();
        ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(righe(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                        "WHERE KQ03_COD_NUMERO_KQ02 = 'D1' AND KQ03_COD_PROG = 9001 ORDER BY KQ03_DA_METRI, KQ03_ID"_s),
                  k.difetti);
        // The length, the allowance and the counts are the measured ones.
        EXPECT_EQ(righe(u"SELECT KQ02_MT_LORDI, KQ02_DIFCONT, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG FROM KQ02_PEZZE "
                        "WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s),
                  (QList<QStringList>{{u"100"_s, u"9"_s, u"1"_s, u"2"_s, u"1"_s}}));
        QStringList lista;
        for (int i = 0; i < listdif->count(); ++i)
            lista << listdif->item(i)->text().left(7).trimmed() + u' ' + listdif->item(i)->text().mid(8, 10).trimmed();
        if (QByteArray(k.inverti ? k.inverti : "") == "s") {
            EXPECT_EQ(lista, (QStringList{u"BUG 10"_s, u"MCM 49"_s, u"MCM 49"_s, u"ALTA 70"_s, u"ALTX 80"_s,
                                          u"FIP 88"_s}));
        } else {
            EXPECT_EQ(lista, (QStringList{u"FIP 10"_s, u"ALTA 30"_s, u"BUG 105"_s, u"MCM 50"_s, u"MCM 50"_s,
                                          u"ALT 20"_s}));
        }
        // Stored as the station stores its width readings.
        EXPECT_EQ(righe(u"SELECT KQ03_DIMENSIONE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 9001 "
                        "AND KQ03_DIFETTO_KQ08 = 'ALT' ORDER BY KQ03_ID"_s),
                  (QList<QStringList>{{u"A"_s}, {u"X"_s}}));
    }
}

// Whether the cut turns the defects end to end is the workplace's
// zerirad.ini. A file that stands but cannot be read (no right to it, a
// share not reached) is no file without "Inverti": the piece would be
// stored with its defects on the side the workplace does not inspect. The
// cut is refused first: nothing stored, nothing asked, the customer's
// counter and the open defects as they were.
TEST_P(RoutineOspiteDb, CutOverUnreadableSettingsStoresNothing)
{
    test::ScratchFolder cartella;
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    ScriptedPromptService p;
    txtValore->setText(u"100"_s);
    listdif->addItem(tagliaRiga(u"FIP"_s, u"10"_s, u"12"_s));
    listdifape->addItem(tagliaRiga(u"MCG"_s, u"20"_s, QString()).left(17));
    const EsitoRoutine e = r->TagliaPezza();
    EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
    ASSERT_EQ(p.messages().size(), 1);
    EXPECT_TRUE(p.lastMessage().contains(u"zerirad.ini"_s)) << p.lastMessage().toStdString();
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), (QList<QStringList>{{u"2"_s}}));
    EXPECT_EQ(righe(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s), (QList<QStringList>{{u"0"_s}}));
    EXPECT_EQ(contaCliente(), u"41"_s);
    EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
    EXPECT_EQ(listdif->count(), 1);
    EXPECT_EQ(listdifape->count(), 1);
    QDir(pathZeriradIni()).removeRecursively();
}

// The work order's metres over pieces that cannot be read: the field and
// the record keep what they showed, never a 0 the table does not hold.
TEST_P(RoutineOspiteDb, WorkOrderMetresOverUnreadablePiecesKeepWhatTheyShowed)
{
    c.dato(u"DatDispo"_s)->riga->insert(u"KQ01_MT_SPECULA"_s, DbValue(57));
    campi.imposta(23, u"57"_s);
    esegui(u"DROP TABLE KQ02_PEZZE"_s);
    const EsitoRoutine e = r->AggiornaMetriDispo();
    EXPECT_TRUE(e.finita);
    EXPECT_NE(e.errore, 0);
    EXPECT_EQ(campi.testo(23), u"57"_s);
    EXPECT_EQ(NullInTesto(c.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"57"_s);
}

// The cut's allowance is the new piece's: its metres and its two widths
// (both the work order's usable width) are what the recalculation reads, not
// the fields the piece before left on show; after the save the fields bound
// to the piece show the piece stored.
TEST_P(RoutineOspiteDb, CutRecalculatesOverTheNewPieceNotThePieceShownBefore)
{
    c.dato(u"DatNorm"_s)->riga->insert(u"KQ11_PERCBONALT"_s, DbValue(*Amount::fromDecimalString(u"0.01")));
    // The piece before: 200 m, declared 150 cm, measured 140.
    campi.imposta(11, u"200"_s);
    campi.imposta(18, u"150"_s);
    campi.imposta(28, u"140"_s);
    campi.imposta(36, u"148"_s);
    txtValore->setText(u"100"_s);
    const EsitoRoutine e = r->TagliaPezza();
    ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
    EXPECT_EQ(righe(u"SELECT KQ02_BONIFICO, KQ02_ALTEZZADIC, KQ02_ALTEZZA_P FROM KQ02_PEZZE "
                    "WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s),
              (QList<QStringList>{{u"0"_s, u"148"_s, u"148"_s}}));
    for (const auto &[campo, atteso] : {std::pair{10, u"9001"_s}, std::pair{11, u"100"_s}, std::pair{18, u"148"_s},
                                        std::pair{28, u"148"_s}, std::pair{41, u"42"_s}})
        EXPECT_EQ(campi.testo(campo), atteso) << campo;
}

// A work-order number typed with a blank after it: the piece and its
// defects are stored under the work order its pieces were counted and
// numbered in, so that the next cut numbers after it and every list of the
// work order finds it.
TEST_P(RoutineOspiteDb, CutStoresThePieceUnderTheWorkOrderItWasNumberedIn)
{
    campi.imposta(0, u"D1 "_s);
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        listdif->clear();
        listdif->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
        ASSERT_TRUE(r->TagliaPezza().ok());
    }
    EXPECT_EQ(righe(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' ORDER BY KQ02_COD_PROG"_s),
              (QList<QStringList>{{u"9000"_s}, {u"9001"_s}, {u"9002"_s}}));
    EXPECT_EQ(righe(u"SELECT KQ03_COD_PROG FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = 'D1' ORDER BY KQ03_COD_PROG"_s),
              (QList<QStringList>{{u"9001"_s}, {u"9002"_s}}));
    // The work order's metres are those of its pieces, the two cut included.
    EXPECT_EQ(campi.testo(23), u"24"_s);
    // A later run saves its marks onto the piece cut last.
    chksosp->setChecked(true);
    ASSERT_TRUE(r->TagliaPezza().ok());
    EXPECT_EQ(righe(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_SOSP = 'S'"_s), (QList<QStringList>{{u"9002"_s}}));
}

// A work order kept under both spellings ("D1" and "D1 ") is two work
// orders: the piece is stored, counted and summed under the one on show,
// never its twin. A number kept with the blank and no twin stores its
// pieces trimmed, as every cut does.
TEST_P(RoutineOspiteDb, CutStoresThePieceUnderTheSpellingOnShow)
{
    const QString pezze = u"Il numero di pezze zeriradte eccede le pezze dichiarate"_s;
    const struct {
        const char *nome;
        QStringList schede;   // the work orders stored
        QString numeroDispo;  // DatDispo's number
        QString registrata;   // the piece's work order as stored, then '|'
        QString metri;        // field 23 after the cut
        QStringList mostrati; // the warnings
        int prog;             // the piece's progressive
    } casi[] = {
        // After the scrap piece 9000 the work order holds.
        {"twin without the blank on show", {u"D1"_s, u"D1 "_s}, u"D1"_s, u"D1|"_s, u"16"_s, {pezze}, 9001},
        // The twin's scrap piece is not this work order's: its first piece.
        {"twin with the blank on show", {u"D1"_s, u"D1 "_s}, u"D1 "_s, u"D1 |"_s, u"12"_s, {}, 1},
        {"with the blank, no twin", {u"D1 "_s}, u"D1 "_s, u"D1|"_s, u"16"_s, {pezze}, 9001},
    };
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 4 WHERE KQ02_COD_PROG = 9000"_s);
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG <> 9000"_s);
        // D1's first piece, unmeasured: the twin with the blank numbers its
        // own first piece 1 beside it.
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('D1', 1, 8)"_s);
        for (const QString &s : k.schede) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES (?, 'A')"_s, {s}))
                << q.lastError().toStdString();
        }
        auto &dispo = *c.dato(u"DatDispo"_s)->riga;
        dispo.insert(u"KQ01_COD_NUMERO_KQ02"_s, DbValue(k.numeroDispo));
        dispo.insert(u"KQ01_PEZZETOT"_s, DbValue(1));
        r->pezzaTagliata.reset();
        campi.imposta(0, u"D1"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        listdif->clear();
        listdif->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
        ScriptedPromptService p;
        ASSERT_TRUE(r->TagliaPezza().ok());
        QStringList mostrati;
        for (const auto &m : p.shown)
            mostrati << m.text;
        EXPECT_EQ(mostrati, k.mostrati);
        EXPECT_EQ(
            righe(u"SELECT KQ02_COD_NUMERO_KQ01 || '|', KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA > 8"_s),
            (QList<QStringList>{{k.registrata, QString::number(k.prog)}}));
        EXPECT_EQ(righe(u"SELECT KQ03_COD_NUMERO_KQ02 || '|', KQ03_COD_PROG FROM KQ03_DIFETTI"_s),
                  (QList<QStringList>{{k.registrata, QString::number(k.prog)}}));
        EXPECT_EQ(campi.testo(23), k.metri);
        // The later save marks the piece cut, never the other spelling's
        // piece of the same progressive.
        chksosp->setChecked(true);
        ASSERT_TRUE(r->TagliaPezza().ok());
        EXPECT_EQ(righe(u"SELECT KQ02_COD_NUMERO_KQ01 || '|', KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_SOSP = 'S'"_s),
                  (QList<QStringList>{{k.registrata, QString::number(k.prog)}}));
        chksosp->setChecked(false);
    }
}

// A later run saves the marks onto the piece cut only as the station left
// it: as left, the run saves and holds the count its own save left, so
// that the run after it saves too; another workplace's save since refuses
// it, naming the piece, and what that workplace stored stays.
TEST_P(RoutineOspiteDb, LaterSaveOnlyOverThePieceAsCut)
{
    txtValore->setText(u"12"_s);
    ASSERT_TRUE(r->TagliaPezza().ok());
    for (bool altrove : {false, false, true}) {
        SCOPED_TRACE(altrove ? "stored elsewhere since" : "as left");
        if (altrove)
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = '2', KQ02_MACCHINA = 'UFF' WHERE KQ02_COD_PROG = 9001"_s);
        chksosp->setChecked(!chksosp->isChecked());
        prompts.shown.clear();
        ASSERT_TRUE(r->TagliaPezza().ok());
        // The refusal names the piece and says what the other workplace
        // stored over it, by the station's captions.
        EXPECT_EQ(prompts.messages(),
                  altrove ? QStringList{messaggioPezzaCambiata(u"D1"_s, Amount(9001))
                                        + u"\n\nL'altra postazione ha cambiato:\nScelta: qui \"0\", registrato \"2\"\n"
                                          "(e dati che questa maschera non mostra)"_s}
                          : QStringList{});
        const auto riga = righe(u"SELECT KQ02_SOSP, KQ02_MACCHINA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s);
        if (altrove) {
            EXPECT_EQ(riga, (QList<QStringList>{{u""_s, u"UFF"_s}}));
            EXPECT_EQ(righe(u"SELECT KQ02_SCELTA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s),
                      (QList<QStringList>{{u"2"_s}}));
        } else {
            EXPECT_EQ(riga, (QList<QStringList>{{chksosp->isChecked() ? u"S"_s : u""_s, u"T2"_s}}));
        }
    }
}

TEST_P(RoutineOspiteDb, GrossMetresShapedByTheNormFlag)
{
    struct Caso {
        QString flag, lettura, lordi;
    };
    const Caso casi[] = {
        {u"C"_s, u"123,74"_s, u"123,5"_s}, {u"C"_s, u"123,49"_s, u"123"_s}, {u"C"_s, u"123,5"_s, u"123,5"_s},
        {u"V"_s, u"123,45"_s, u"123,4"_s}, {u"V"_s, u"123"_s, u"123"_s},    {u""_s, u"123,45"_s, u"123,45"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE((k.flag + u' ' + k.lettura).toStdString());
        c.dato(u"DatNorm"_s)->riga->insert(u"KQ11_FLAG1"_s, DbValue(k.flag));
        cmdTaglia->setText(u"Taglia Pezza"_s);
        txtValore->setText(k.lettura);
        ScriptedPromptService p;
        p.answer(Answer::Ok);
        ASSERT_TRUE(r->TagliaPezza().ok());
        const auto l = righe(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' "
                             "ORDER BY KQ02_COD_PROG DESC"_s);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.first().first(), k.lordi);
    }
}

TEST_P(RoutineOspiteDb, OlderPieceStartSetsTheStationForInspecting)
{
    auto *enc1 = new QSlider(&radice), *enc2 = new QSlider(&radice);
    auto *valore2 = new QLineEdit(&radice), *add = new QLineEdit(u"5"_s, &radice);
    auto *ricerca = new QPushButton(&radice);
    c.registra(u"EncoderOrizzontale"_s, enc1);
    c.registra(u"encoderorizzontale2"_s, enc2);
    c.registra(u"txtvalore2"_s, valore2);
    c.registra(u"txtAddMetri"_s, add);
    c.registra(u"cmdRicerca"_s, ricerca);
    c.registra(u"frmPezza"_s, new QWidget(&radice));
    c.registra(u"cmdSdoppia"_s, new QPushButton(&radice));
    c.registra(u"cmdInternav(4)"_s, new QPushButton(&radice));
    c.registra(u"puntatore"_s, new QWidget(&radice));
    c.lettore = [] { return false; };
    int scelte = 0;
    r->azioni().sceltaPezza = [&] { ++scelte; };
    struct Caso {
        QString campo55;
        int massimo, posizione;
    };
    const Caso casi[] = {{QString(), 140, 70}, {u"0"_s, 140, 70},    {u"150"_s, 150, 75},
                         {u"151"_s, 151, 76},  {u"149"_s, 149, 74}, {u"150,7"_s, 151, 75},
                         // A width kept with the keypad's point is that width.
                         {u"150.7"_s, 151, 75}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.campo55.toStdString());
        campi.imposta(55, k.campo55);
        cmdTaglia->setText(u"Salva modifiche (F1)"_s);
        txtValore->setText(u"12.5"_s);
        Timer2->start(1000);
        listdif->addItem(u"X"_s);
        const EsitoRoutine e = r->cmdStartTarno();
        // The reader was never created: its resets and port are passed over.
        EXPECT_TRUE(e.finita);
        EXPECT_EQ(e.errore, ErroreOggettoNonImpostato);
        EXPECT_EQ(enc1->maximum(), k.massimo);
        EXPECT_EQ(enc2->value(), k.posizione);
        EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
        // The start reading is taken after the zeroing wrote the display.
        EXPECT_EQ(lblinizio->text(), u"000,00"_s);
        EXPECT_EQ(add->text(), u"0"_s);
        EXPECT_FALSE(ricerca->isEnabled());
        EXPECT_TRUE(Timer1->isActive());
        EXPECT_FALSE(Timer2->isActive());
        EXPECT_EQ(listdif->count(), 0);
    }
    EXPECT_EQ(scelte, 7);
}

// The older close with every control on show: dispatched today, an
// inspection date kept when there is one, saved; then the form's reset,
// which leaves the operator and station fields (42, 43) alone.
TEST_P(RoutineOspiteDb, OlderCloseDispatchesThenResetsTheForm)
{
    c.registra(u"cmdInternav(0)"_s, new QPushButton(&radice));
    c.registra(u"cmdRicerca"_s, new QPushButton(&radice));
    const QDate oggi = QDate::currentDate();
    for (const QDate &visitata : {QDate(), QDate(2025, 3, 4)}) {
        SCOPED_TRACE(visitata.isValid() ? "inspected before" : "never inspected");
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        Query ins(conn());
        ASSERT_TRUE(ins.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_D_EVASA, KQ01_D_VISITATA) "
                             "VALUES ('D1', 'C', ?, ?)"_s,
                             {DbValue(QDateTime(QDate(2024, 1, 2), QTime())),
                              visitata.isValid() ? DbValue(QDateTime(visitata, QTime())) : DbValue()}))
            << ins.lastError().toStdString();
        c.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
            {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D1"_s)},
            {u"KQ01_D_VISITATA"_s, visitata.isValid() ? DbValue(QDateTime(visitata, QTime())) : DbValue()}};
        campi.imposta(0, u"D1"_s);
        campi.imposta(11, u"50"_s);
        cmdTaglia->setText(u"Salva (F1)"_s);
        txtValore->setText(u"12,30"_s);
        listdif->addItem(u"X"_s);
        Timer1->start(1000);
        impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; }); // "Si"
        const EsitoRoutine e = r->ChiudiDispoCorrente();
        impostaMostraDomanda({});
        EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        const QList<QStringList> riga = righe(u"SELECT KQ01_STATO, KQ01_D_EVASA, KQ01_D_VISITATA FROM KQ01_SCHEDE"_s);
        ASSERT_EQ(riga.size(), 1);
        EXPECT_EQ(riga[0][0].trimmed(), u"S"_s);
        EXPECT_EQ(NullInData(DbValue(riga[0][1])).date(), oggi);
        EXPECT_EQ(NullInData(DbValue(riga[0][2])).date(), visitata.isValid() ? visitata : oggi);
        // The reset of the older state.
        EXPECT_EQ(cmdTaglia->text(), u"Taglia Pezza (F1)"_s);
        EXPECT_TRUE(cmdTaglia->isHidden());
        EXPECT_EQ(txtValore->text(), u"00,00"_s);
        EXPECT_FALSE(Timer1->isActive());
        EXPECT_EQ(listdif->count(), 0);
        EXPECT_FALSE(txtdif->isEnabled());
        EXPECT_TRUE(campi.testo(0).isEmpty());
        EXPECT_TRUE(campi.testo(11).isEmpty());
        EXPECT_EQ(campi.testo(42), u"ROSSI"_s);
        EXPECT_EQ(campi.testo(43), u"T2"_s);
    }
}

// The older search guards and defect lists with their controls on show: the
// menu entries run the searches, the size is appended as typed, trimmed; a
// cancelled dialog asks nothing; the close entry asks its question; the
// delete buttons take out the row chosen.
TEST_P(RoutineOspiteDb, OlderGuardsRunTheirSearchesAndListsLoseTheRowChosen)
{
    c.dato(u"DatNorm"_s)->riga->insert(u"KQ11_GRUPPODIF"_s, DbValue(u"G1"_s));
    c.registra(u"cmdChiudiDispo"_s, new QPushButton(&radice));
    struct Caso {
        const char *nome;
        std::function<EsitoRoutine()> esegui;
        QString scelto;        // the dialog's code ("": cancelled)
        const char *ordine;    // the dialog's order ("": no dialog)
        QString dif;           // txtdif after the run
        QStringList domande;   // questions asked
    };
    const Caso casi[] = {
        {"menu: search by code", [&] { return r->AddCM_Click(); }, u"AB"_s, "KQ08_CodDif", u"ABp"_s,
         {u"Inserire la dimensione del difetto (P,M,G)"_s}},
        {"menu: search by description", [&] { return r->cercadife_Click(); }, u"AB"_s, "KQ08_DESC_DIF", u"ABp"_s,
         {u"Inserire la dimensione del difetto (P,M,G)"_s}},
        // A code kept with a blank after it goes into the field as the
        // station's own search puts it, the size right after the code.
        {"a code kept with a blank after it", [&] { return r->AddCM_Click(); }, u"AB "_s, "KQ08_CodDif", u"ABp"_s,
         {u"Inserire la dimensione del difetto (P,M,G)"_s}},
        {"dialog cancelled", [&] { return r->AddCM_Click(); }, QString(), "KQ08_CodDif", u"X1"_s, {}},
        {"close entry", [&] { return r->ChiudiDispo_Click(); }, QString(), "", u"X1"_s,
         {u"Vuoi chiudere la disposizione corrente?"_s}},
    };
    // The dialog shows the company it searches for.
    const int16_t dittaPrima = globals().CodiceDitta;
    globals().CodiceDitta = 7;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        txtdif->setText(u"X1"_s);
        QString ordine;
        r->azioni().ricerca = [&](const RichiestaRicerca &rr) {
            EXPECT_EQ(rr.pParametri, (Params{DbValue(u"G1"_s)}));
            EXPECT_EQ(rr.pCaption, u"Trova Difetto"_s);
            EXPECT_EQ(rr.pCodDitta, 7);
            ordine = rr.pOrder;
            return k.scelto;
        };
        QStringList domande;
        impostaMostraDomanda([&](const RichiestaDomanda &d) -> int16_t {
            domande << d.domanda;
            return 1; // "No"
        });
        prompts.shown.clear();
        if (!k.scelto.isEmpty())
            prompts.typeIn(u" p "_s);
        const EsitoRoutine e = k.esegui();
        impostaMostraDomanda({});
        EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(ordine, QString::fromLatin1(k.ordine));
        EXPECT_EQ(txtdif->text(), k.dif);
        for (const auto &p : prompts.shown)
            domande << p.text;
        EXPECT_EQ(domande, k.domande);
    }
    globals().CodiceDitta = dittaPrima;
    for (QListWidget *l : {listdif, listdifape}) {
        l->clear();
        l->addItems({u"A"_s, u"B"_s, u"C"_s});
    }
    ASSERT_TRUE(r->cmdDelDife_Click().ok());
    listdifape->setCurrentRow(1);
    ASSERT_TRUE(r->cmdeldifape_Click().ok());
    EXPECT_EQ(listdif->count(), 3); // no row chosen: none taken out
    ASSERT_EQ(listdifape->count(), 2);
    EXPECT_EQ(listdifape->item(1)->text(), u"C"_s);
}

// "Continua" exactly "s" with the piece frame hidden: the new piece takes
// over the metres the counter ran on past the last one, as the station's own
// start does: only when the second poll has read the counter since it was
// last zeroed (without a reading the box holds a figure from before the
// piece just ended, and carried over it would start the piece short by
// it). A zerirad.ini that stands but cannot be read (nullptr) is no file
// without the key: the counter zeroed would lose the metres of a continued
// roll. The start is refused first, the counter and the frame as they were.
TEST_P(RoutineOspiteDb, OlderPieceStartTakesOverTheMetresOfAContinuedRoll)
{
    test::ScratchFolder cartella;
    auto *valore2 = new QLineEdit(&radice), *add = new QLineEdit(&radice);
    auto *frmPezza = new QWidget(&radice);
    c.registra(u"txtvalore2"_s, valore2);
    c.registra(u"txtAddMetri"_s, add);
    c.registra(u"frmPezza"_s, frmPezza);
    struct Caso {
        const char *continua;
        bool telaioNascosto;
        bool letto; // the second poll read the counter since the last piece
        QString aggiunti;
        QString valore;
        QString detto; // in the one message; empty: nothing said
    };
    const Caso casi[] = {{"s", true, true, u"18"_s, u"000,00"_s, {}},
                         {"S", true, true, u"0"_s, u"000,00"_s, {}},
                         {"", true, true, u"0"_s, u"000,00"_s, {}},
                         {"s", false, true, u"0"_s, u"000,00"_s, {}},
                         {"s", true, false, u"0"_s, u"000,00"_s, u"non ha ancora letto"_s},
                         {nullptr, true, false, u"5"_s, u"12,5"_s, u"zerirad.ini"_s}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::string(k.continua ? k.continua : "unreadable") + (k.telaioNascosto ? " hidden" : " shown")
                     + (k.letto ? " read" : " not read"));
        QDir(pathZeriradIni()).removeRecursively();
        if (k.continua)
            cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nContinua=" + QByteArray(k.continua) + "\r\n");
        else
            ASSERT_TRUE(QFile::remove(pathZeriradIni()) && QDir().mkpath(pathZeriradIni()));
        ScriptedPromptService p;
        frmPezza->setHidden(k.telaioNascosto);
        txtValore->setText(u"12,5"_s);
        add->setText(u"5"_s);
        if (k.letto) {
            // 25,5 read on top of the 5 added: 30,5 between pieces.
            r->azioni().caricaLettore = [] { return RispostaLettore{{}, {}, u"25,5"_s}; };
            ASSERT_TRUE(r->Timer2_Timer().ok());
            r->azioni().caricaLettore = {};
            ASSERT_EQ(valore2->text(), u"30,5"_s);
        } else {
            valore2->setText(u"30,5"_s);
        }
        r->cmdStartTarno();
        EXPECT_EQ(add->text(), k.aggiunti);
        EXPECT_EQ(txtValore->text(), k.valore);
        EXPECT_EQ(frmPezza->isHidden(), !k.continua);
        EXPECT_EQ(p.messages().size(), k.detto.isEmpty() ? 0 : 1);
        if (!k.detto.isEmpty()) {
            EXPECT_TRUE(p.lastMessage().contains(k.detto)) << p.lastMessage().toStdString();
        }
    }
    QDir(pathZeriradIni()).removeRecursively();
}

TZ_INSTANTIATE_DB_TEST(RoutineOspiteDb);

} // namespace
