// The station's routines on the laboratory and processing forms: what each
// does with the few station controls its host carries.
#include "lab/ospitistazione.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/coreschema.h"
#include "lab/labarea.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "station/stationarea.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void ospitiAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerQualityArea();
    registerStationArea();
    registerLabArea();
}

enum class Ospite { LavoQ, Lavo };

struct CasoOspite {
    const char *nome;
    Ospite ospite;
    // What the run does, with the prompts answered beforehand.
    std::function<EsitoRoutine(OspiteStazione &, ScriptedPromptService &)> esegui;
    bool finita;
    int errore;
    // Further checks on the host after the run.
    std::function<void(OspiteStazione &)> verifica = {};
};

std::unique_ptr<OspiteStazione> ospitePer(Ospite o, const QString &conn)
{
    if (o == Ospite::LavoQ)
        return std::make_unique<LavoQHost>(conn);
    return std::make_unique<LavoHost>(conn);
}

// A step of the label print on the logo holder: a picture put into it.
EsitoRoutine ospiteLogo(OspiteStazione &h)
{
    return eseguiRoutine(u"PrintEtichetta", [&](EsecuzioneRoutine &ex) {
        ex.passo([&] {
            auto *logo = qobject_cast<QLabel *>(h.controlli.c("LogoA").oggetto());
            QPixmap p(4, 3);
            p.fill(Qt::red);
            logo->setPixmap(p);
        });
    });
}

// Steps on the work order's customer and article boxes.
EsitoRoutine ospiteCampiDispo(OspiteStazione &h)
{
    return eseguiRoutine(u"PrintEtichetta", [&](EsecuzioneRoutine &ex) {
        ex.passo([&] { h.controlli[u"txtCampoDispo(1)"_s].impostaTesto(u"45"_s); });
        ex.passo([&] { h.controlli[u"txtCampoDispo(4)"_s].impostaTesto(u"ART7"_s); });
    });
}

// The current work order closed, then the form's reset failing for want of
// the station's controls: on either form the work order stays dispatched.
EsitoRoutine chiudiDispoSalvata(OspiteStazione &h)
{
    h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
        {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
    impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
    const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
    impostaMostraDomanda({});
    return e;
}

void dispoChiusaOggi(OspiteStazione &h)
{
    Query q(h.ctx.connection);
    ASSERT_TRUE(q.exec(u"SELECT KQ01_STATO, KQ01_D_EVASA, KQ01_D_VISITATA FROM KQ01_SCHEDE"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"S"_s);
    EXPECT_EQ(NullInData(q.value(1)).date(), QDate::currentDate());
    EXPECT_EQ(NullInData(q.value(2)).date(), QDate::currentDate());
    // Back to open for the cases after this one.
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"_s));
}

// A work order kept under both spellings of its number ("D'1" and "D'1 ",
// two work orders), the one `caricata` loaded and closed: the state of each
// after the close, by its spelling, and the twin removed again. With
// `cambio`, the work order is loaded as the form's change of work order
// loads the one chosen, from its row.
EsitoRoutine chiudiUnaDelleGemelle(OspiteStazione &h, const QString &caricata, ScriptedPromptService *cambio = nullptr)
{
    EXPECT_TRUE(
        Query(h.ctx.connection)
            .exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) VALUES (?, ?, ?)"_s,
                  {u"D'1 "_s, u"45"_s, u"A"_s}));
    if (cambio) {
        cambio->answer(Answer::Yes);
        h.routine.azioni().sceltaCambiaDispo = [caricata] { return caricata; };
        h.routine.cmdCambiaDispo_Click();
    } else {
        h.controlli.dato(u"DatDispo"_s)->riga =
            QHash<QString, DbValue>{{u"KQ01_COD_NUMERO_KQ02"_s, DbValue(caricata)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
    }
    impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
    const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
    impostaMostraDomanda({});
    Query q(h.ctx.connection);
    EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_D_EVASA FROM KQ01_SCHEDE"_s));
    int viste = 0;
    while (q.next()) {
        ++viste;
        const bool chiusa = testoComeSalvato(q.value(0)) == caricata;
        SCOPED_TRACE(("[" + testoComeSalvato(q.value(0)) + "]").toStdString());
        EXPECT_EQ(NullInTesto(q.value(1)).trimmed(), chiusa ? u"S"_s : u"A"_s);
        EXPECT_EQ(q.value(2).isNull(), !chiusa);
    }
    EXPECT_EQ(viste, 2);
    EXPECT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1 "_s}));
    EXPECT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"_s));
    return e;
}

const CasoOspite kCasiOspite[] = {
    {"LavoQ_AddCM_absentSearchButton", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.AddCM_Click(); },
     false, 424},
    {"Lavo_AddCM_absentSearchButton", Ospite::Lavo, [](OspiteStazione &h, auto &) { return h.routine.AddCM_Click(); },
     false, 424},
    {"LavoQ_cercadispo", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.cercadispo_Click(); }, false,
     424, 0},
    {"LavoQ_ChiudiDispo", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.ChiudiDispo_Click(); },
     false, 424},
    {"LavoQ_ResetCM_timerAbsent_nothingChanges", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.metri.impostaValore(u"12,00"_s);
         return h.routine.cmdResetCM_Click();
     },
     false, 424, [](OspiteStazione &h) { EXPECT_EQ(h.metri.txtvalore, u"12,00"_s); }},
    {"Lavo_ResetCM", Ospite::Lavo, [](OspiteStazione &h, auto &) { return h.routine.cmdResetCM_Click(); }, false, 424},
    {"LavoQ_cmdAzz", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.cmdAzz_Click(); }, false, 424},
    {"LavoQ_AzzeraMaschera_firstStepFails_fieldsKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(3, u"B7"_s);
         return h.routine.AzzeraMaschera();
     },
     false, 424, [](OspiteStazione &h) { EXPECT_EQ(h.campi.testo(3), u"B7"_s); }},
    // Resume-next: the run goes to its end and still reports the absent field.
    {"LavoQ_Ad50_resumeNext_reported", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return h.routine.cmdAd50_Click(1); }, true, 424},
    {"LavoQ_Timer1_readerNeverCreated", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.Timer1_Timer(); },
     false, 91},
    {"Lavo_Timer2_readerNeverCreated", Ospite::Lavo, [](OspiteStazione &h, auto &) { return h.routine.Timer2_Timer(); },
     false, 91},
    {"LavoQ_TagliaPezza_endsAtFirstStep_noRows", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return h.routine.TagliaPezza(); }, false, 424},
    {"Lavo_TagliaPezza_endsAtFirstStep_noRows", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return h.routine.TagliaPezza(); }, false, 424},
    {"LavoQ_CambiaDispo_No_nothingChanges", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::No);
         h.campi.imposta(0, u"2600001"_s);
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"2600001"_s);
         EXPECT_FALSE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
     }},
    {"LavoQ_CambiaDispo_cancelled", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.routine.azioni().sceltaCambiaDispo = [] { return QString(); };
         h.campi.imposta(0, u"2600001"_s);
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424, [](OspiteStazione &h) { EXPECT_EQ(h.campi.testo(0), u"2600001"_s); }},
    // Field 0 takes the work-order number over the laboratory order's; the
    // number reaches the query as a parameter.
    {"LavoQ_CambiaDispo_chosen_loadsDatDispo", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.routine.azioni().sceltaCambiaDispo = [] { return u"D'1"_s; };
         h.campi.imposta(1, u"CLIENTE LAB"_s);
         h.campi.imposta(3, u"VECCHIO"_s);
         h.campi.imposta(22, u"99"_s);
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"D'1"_s);
         const auto &r = h.controlli.dato(u"DatDispo"_s)->riga;
         ASSERT_TRUE(r.has_value());
         EXPECT_EQ(NullInTesto(r->value(u"KQ01_CLIENTE"_s)).trimmed(), u"45"_s);
         // The fields bound to DatDispo show the work order chosen, an empty
         // column as an empty field; the laboratory order's stay.
         EXPECT_EQ(h.campi.testo(3), u"B7"_s);
         EXPECT_EQ(h.campi.testo(22), QString());
         EXPECT_EQ(h.campi.testo(1), u"CLIENTE LAB"_s);
     }},
    // On the processing form the work order's bound boxes show the customer;
    // the processings listed stay those of the work order shown before.
    {"Lavo_CambiaDispo_chosen_boundBoxesShowIt", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.controlli.dato(u"DatLavo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ05_CODNUMERO_KQ02"_s, DbValue(u"PRIMA"_s)}, {u"KQ05_COD_SPROVA"_s, DbValue(u"T1"_s)}};
         h.routine.azioni().sceltaCambiaDispo = [] { return u"D'1"_s; };
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         const auto &lavo = h.controlli.dato(u"DatLavo"_s)->riga;
         ASSERT_TRUE(lavo.has_value());
         EXPECT_EQ(NullInTesto(lavo->value(u"KQ05_CODNUMERO_KQ02"_s)), u"PRIMA"_s);
         EXPECT_EQ(h.campi.testo(0), u"D'1"_s);
         EXPECT_EQ(static_cast<LavoHost &>(h).txtCampoDispo1->text(), u"45"_s);
         EXPECT_EQ(static_cast<LavoHost &>(h).txtCampoDispo4->text(), QString()); // no article on it
     }},
    // A work order kept with the blank an importer leaves after its number,
    // handed back trimmed by the search as the form's own search finds it:
    // it comes up, not as a number that finds none.
    {"Lavo_CambiaDispo_numberStoredWithABlank_found", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1 "_s}));
         h.routine.azioni().sceltaCambiaDispo = [] { return u"D'1"_s; };
         const EsitoRoutine e = h.routine.cmdCambiaDispo_Click();
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1"_s}));
         return e;
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"D'1"_s);
         ASSERT_TRUE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
         EXPECT_EQ(static_cast<LavoHost &>(h).txtCampoDispo1->text(), u"45"_s);
     }},
    // A work order kept under both spellings is two work orders: the search
    // hands back the number as the chosen row stores it, and that row comes
    // up, never its twin with the other spelling.
    {"Lavo_CambiaDispo_twinWithABlankChosen_thatOneLoads", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         p.answer(Answer::Yes);
         EXPECT_TRUE(Query(h.ctx.connection)
                         .exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) VALUES (?, ?, ?)"_s,
                               {u"D'1 "_s, u"77"_s, u"A"_s}));
         QStringList numeri{u"D'1 "_s, u"D'1"_s};
         QStringList clienti;
         h.routine.azioni().sceltaCambiaDispo = [numeri]() mutable { return numeri.takeFirst(); };
         EsitoRoutine e;
         for (int i = 0; i < 2; ++i) {
             e = h.routine.cmdCambiaDispo_Click();
             clienti << static_cast<LavoHost &>(h).txtCampoDispo1->text();
         }
         EXPECT_EQ(clienti, (QStringList{u"77"_s, u"45"_s}));
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1 "_s}));
         return e;
     },
     true, 424},
    // Another workstation closes the work order while the dialog is open: the
    // load asks only for the number, so the order chosen still comes up.
    {"LavoQ_CambiaDispo_closedMeanwhile_stillLoads", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.routine.azioni().sceltaCambiaDispo = [&h] {
             Query q(h.ctx.connection);
             EXPECT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S'"_s)) << q.lastError().toStdString();
             return u"D'1"_s;
         };
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"D'1"_s);
         const auto &r = h.controlli.dato(u"DatDispo"_s)->riga;
         ASSERT_TRUE(r.has_value());
         EXPECT_EQ(NullInTesto(r->value(u"KQ01_STATO"_s)).trimmed(), u"S"_s);
         EXPECT_EQ(h.campi.testo(3), u"B7"_s);
         Query q(h.ctx.connection);
         ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
     }},
    // The work order cannot be read: said, and field 0 keeps the number
    // of what the form still shows, so the two never disagree.
    {"LavoQ_CambiaDispo_readFails_saidAndFieldKept", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.campi.imposta(0, u"2600001"_s);
         h.routine.azioni().sceltaCambiaDispo = [&h] {
             EXPECT_TRUE(Query(h.ctx.connection).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s));
             return u"D'1"_s;
         };
         const EsitoRoutine e = h.routine.cmdCambiaDispo_Click();
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s));
         EXPECT_TRUE(p.lastMessage().startsWith(u"Impossibile leggere la disposizione. ("_s))
             << p.lastMessage().toStdString();
         return e;
     },
     true, 3709,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"2600001"_s);
         EXPECT_FALSE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
     }},
    // A work order on show, then a number that finds none: the fields bound
    // to DatDispo show no work order, not the one before.
    {"LavoQ_CambiaDispo_goneNumber_boundFieldsEmptied", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         p.answer(Answer::Yes);
         QStringList numeri{u"D'1"_s, u"NONCE"_s};
         h.routine.azioni().sceltaCambiaDispo = [numeri]() mutable { return numeri.takeFirst(); };
         h.routine.cmdCambiaDispo_Click();
         EXPECT_EQ(h.campi.testo(3), u"B7"_s);
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"NONCE"_s);
         EXPECT_FALSE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
         EXPECT_EQ(h.campi.testo(3), QString());
     }},
    {"Lavo_CambiaDispo_goneNumber_boundBoxesEmptied", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         p.answer(Answer::Yes);
         QStringList numeri{u"D'1"_s, u"NONCE"_s};
         h.routine.azioni().sceltaCambiaDispo = [numeri]() mutable { return numeri.takeFirst(); };
         h.routine.cmdCambiaDispo_Click();
         EXPECT_EQ(static_cast<LavoHost &>(h).txtCampoDispo1->text(), u"45"_s);
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) { EXPECT_EQ(static_cast<LavoHost &>(h).txtCampoDispo1->text(), QString()); }},
    {"Lavo_CambiaDispo_goneNumber_noRow_fieldKept", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         p.answer(Answer::Yes);
         h.routine.azioni().sceltaCambiaDispo = [] { return u"NONCE"_s; };
         return h.routine.cmdCambiaDispo_Click();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(0), u"NONCE"_s);
         EXPECT_FALSE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
     }},
    // Suspended and scrap pieces count; the sum goes to the record unsaved.
    {"LavoQ_AggiornaMetri_sumsEveryPiece", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"D'1"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(0)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 0,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"14,5"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"14,5"_s);
     }},
    // A piece not yet measured (its metres Null) adds nothing, and the walk
    // goes on past it to the pieces after it.
    {"LavoQ_AggiornaMetri_pieceWithoutMetres_addsNothing", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         Query q(h.ctx.connection);
         EXPECT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, ?)"_s,
                            {u"D'1"_s, DbValue(2)}));
         h.campi.imposta(0, u"D'1"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(0)}};
         const EsitoRoutine e = h.routine.AggiornaMetriDispo();
         EXPECT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s));
         return e;
     },
     true, 0,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"14,5"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"14,5"_s);
     }},
    // A read cut short at a piece is no sum of fewer pieces: the field and
    // the record keep the metres they showed.
    {"LavoQ_AggiornaMetri_readCutShort_metresKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"D'1"_s);
         h.campi.imposta(23, u"7"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(7)}};
         const test::RigaGuasta guasta(h.ctx.connection, u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"KQ02_COD_PROG = 9000"_s);
         return h.routine.AggiornaMetriDispo();
     },
     true, 3709,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"7"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"7"_s);
     }},
    // A piece stored with the blank an importer leaves after the number is
    // one of the work order's.
    {"LavoQ_AggiornaMetri_pieceStoredWithABlank", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 9000"_s,
                                                  {u"D'1 "_s}));
         h.campi.imposta(0, u"D'1"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(0)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 0,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"14,5"_s);
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 9000"_s,
                                                  {u"D'1"_s}));
     }},
    // A work order without pieces shows "0"; its record keeps the metres
    // it holds.
    {"LavoQ_AggiornaMetri_noPiece_recordKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"NESSUNA"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(7)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 0,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"0"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"7"_s);
     }},
    // Field 0 holds the laboratory order's number while DatDispo holds the
    // work order inspected: the pieces summed are not that work order's,
    // so neither its record nor field 23 (bound to it) takes their metres.
    // The same work order kept with a blank after its number does.
    {"LavoQ_AggiornaMetri_otherWorkOrderOnShow_keepsItsMetres", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"D'1"_s);
         h.campi.imposta(23, u"7"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"2600009"_s)}, {u"KQ01_MT_SPECULA"_s, DbValue(7)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 3021,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"7"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"7"_s);
     }},
    {"LavoQ_AggiornaMetri_sameWorkOrderWithABlank", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"d'1"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1 "_s)}, {u"KQ01_MT_SPECULA"_s, DbValue(7)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 0,
     [](OspiteStazione &h) {
         EXPECT_EQ(h.campi.testo(23), u"14,5"_s);
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"14,5"_s);
     }},
    // A work order kept under both spellings, each with its own pieces: the
    // work order on show sums its own spelling's pieces, never its twin's.
    {"LavoQ_AggiornaMetri_twinWorkOrders_eachItsOwnPieces", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         Query q(h.ctx.connection);
         EXPECT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES (?, ?)"_s,
                            {u"D'1 "_s, u"A"_s}));
         EXPECT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, 1, 100)"_s,
                            {u"D'1 "_s}));
         QStringList mostrati;
         for (const QString &numero : {u"D'1"_s, u"D'1 "_s}) {
             h.campi.imposta(0, numero);
             h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
                 {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(numero)}, {u"KQ01_MT_SPECULA"_s, DbValue(0)}};
             EXPECT_TRUE(h.routine.AggiornaMetriDispo().ok());
             mostrati << h.campi.testo(23)
                      << NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s));
         }
         EXPECT_EQ(mostrati, (QStringList{u"14,5"_s, u"14,5"_s, u"100"_s, u"100"_s}));
         EXPECT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {u"D'1 "_s}));
         EXPECT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1 "_s}));
         return EsitoRoutine{};
     },
     true, 0},
    // No DatPezze2 and no field 23 on the processing form: both passed over,
    // the first reported, the work order's record untouched.
    {"Lavo_AggiornaMetri_absentDataControl", Ospite::Lavo,
     [](OspiteStazione &h, auto &) {
         h.campi.imposta(0, u"D'1"_s);
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{{u"KQ01_MT_SPECULA"_s, DbValue(7)}};
         return h.routine.AggiornaMetriDispo();
     },
     true, 424,
     [](OspiteStazione &h) {
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_MT_SPECULA"_s)), u"7"_s);
     }},
    {"Lavo_LostFocus18_recalcFailurePassedOver", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return static_cast<LavoHost &>(h).txtCampo_LostFocus(18); }, true, 340},
    {"Lavo_LostFocus28_recalcFailurePassedOver", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return static_cast<LavoHost &>(h).txtCampo_LostFocus(28); }, true, 340},
    {"Lavo_LostFocusOtherField_noRecalc", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return static_cast<LavoHost &>(h).txtCampo_LostFocus(11); }, true, 0},
    // No record in DatNorm: the search is passed over whole, no dialog.
    {"LavoQ_CercaCod_normWithoutRecords", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.routine.azioni().ricerca = [](const RichiestaRicerca &) -> QString {
             ADD_FAILURE() << "no dialog expected";
             return {};
         };
         return h.routine.cmdCercaCod_Click();
     },
     true, 91},
    // A norm on show and a code chosen: the entry field is absent, the test
    // on it counts as false, so no size is asked for.
    {"LavoQ_CercaDife_codeChosen_noEntryField", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         h.controlli.dato(u"DatNorm"_s)->tabella = u"KQ11_NORME"_s;
         h.controlli.dato(u"DatNorm"_s)->riga = QHash<QString, DbValue>{{u"KQ11_GRUPPODIF"_s, DbValue(u"G1"_s)}};
         h.routine.azioni().ricerca = [](const RichiestaRicerca &r) {
             EXPECT_EQ(r.pParametri, (Params{DbValue(u"G1"_s)}));
             EXPECT_EQ(r.pOrder, u"KQ08_DESC_DIF"_s);
             return u"AB"_s;
         };
         p.typeIn(u"p"_s);
         const EsitoRoutine e = h.routine.cmdCercaDife_Click();
         EXPECT_TRUE(p.shown.isEmpty());
         return e;
     },
     true, 424},
    {"Lavo_CercaCod_noNormControl", Ospite::Lavo, [](OspiteStazione &h, auto &) { return h.routine.cmdCercaCod_Click(); },
     true, 424},
    {"LavoQ_cercadife", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.cercadife_Click(); }, false, 424},
    {"LavoQ_DelDife", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.cmdDelDife_Click(); }, false, 424},
    {"Lavo_eldifape", Ospite::Lavo, [](OspiteStazione &h, auto &) { return h.routine.cmdeldifape_Click(); }, false, 424},
    {"LavoQ_Inverti_noListNoQuery", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return h.routine.cmdInverti_Click(); },
     false, 424},
    {"Lavo_LeggiContametri_readerNeverCreated", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return h.routine.LeggiContametri(); }, false, 91},
    {"Lavo_LeggiContametri2_readerNeverCreated", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return h.routine.LeggiContametri2(); }, false, 91},
    {"Lavo_FinePezzaSeAttiva_noEndButton", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return h.routine.FinePezzaSeAttiva(); }, false, 424},
    {"LavoQ_ChiudiDispoCorrente_No", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 1; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         return e;
     },
     true, 0},
    {"LavoQ_ChiudiDispoCorrente_noRecord_nothingWritten", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         return e;
     },
     false, 3021},
    // Saved, then the reset fails for want of the station's controls: the
    // work order stays dispatched and the error goes to the caller.
    {"LavoQ_ChiudiDispoCorrente_savedThenResetFails", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return chiudiDispoSalvata(h); }, false, 424, dispoChiusaOggi},
    // A work order kept with the blank an importer leaves after its number
    // is closed under the number as it was loaded.
    {"LavoQ_ChiudiDispoCorrente_numberStoredWithABlank", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1 "_s}));
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1 "_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {u"D'1"_s}));
         return e;
     },
     false, 424, dispoChiusaOggi},
    // Of a work order kept under both spellings, each closes alone, by the
    // number as it was loaded; its twin stays open.
    {"LavoQ_ChiudiDispoCorrente_twinSpellings_loadedWithoutBlank", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return chiudiUnaDelleGemelle(h, u"D'1"_s); }, false, 424},
    {"LavoQ_ChiudiDispoCorrente_twinSpellings_loadedWithBlank", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return chiudiUnaDelleGemelle(h, u"D'1 "_s); }, false, 424},
    {"Lavo_ChiudiDispoCorrente_twinSpellings_loadedWithBlank", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return chiudiUnaDelleGemelle(h, u"D'1 "_s); }, false, 424},
    {"Lavo_ChiudiDispoCorrente_twinSpellings_chosenWithBlank", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) { return chiudiUnaDelleGemelle(h, u"D'1 "_s, &p); }, false, 424},
    {"LavoQ_ChiudiDispoCorrente_twinSpellings_chosenWithoutBlank", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) { return chiudiUnaDelleGemelle(h, u"D'1"_s, &p); }, false, 424},
    // The processing form's twin writes into its own DatDispo the same way.
    {"Lavo_ChiudiDispoCorrente_savedThenResetFails", Ospite::Lavo,
     [](OspiteStazione &h, auto &) { return chiudiDispoSalvata(h); }, false, 424, dispoChiusaOggi},
    // Invoiced at another workstation while the question is open: not
    // dispatched again over the invoice, the form not reset, and said.
    {"LavoQ_ChiudiDispoCorrente_invoicedDuringTheQuestion", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
         impostaMostraDomanda([&h](const RichiestaDomanda &) -> int16_t {
             EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'F'"_s));
             return 0;
         });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         EXPECT_EQ(p.lastMessage(), u"La disposizione D'1 è stata cambiata di stato da un'altra postazione mentre la "
                                    "domanda era aperta (ora \"F\"): non è stata chiusa."_s);
         return e;
     },
     true, 0,
     [](OspiteStazione &h) {
         Query q(h.ctx.connection);
         ASSERT_TRUE(q.exec(u"SELECT KQ01_STATO, KQ01_D_EVASA FROM KQ01_SCHEDE"_s) && q.next());
         EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"F"_s);
         EXPECT_TRUE(q.value(1).isNull());
         ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"_s));
     }},
    // The work order on show was deleted meanwhile: nothing is written, so
    // it is not shown dispatched and the form is not reset over it; the
    // operator is told why the "Si" closed nothing.
    {"LavoQ_ChiudiDispoCorrente_workOrderGone_notClosed", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"GONE"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         EXPECT_EQ(p.lastMessage(), u"La disposizione GONE non c'è più: è stata eliminata da un'altra postazione. "
                                    "Non è stata chiusa."_s);
         return e;
     },
     false, 3021,
     [](OspiteStazione &h) {
         EXPECT_EQ(NullInTesto(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_STATO"_s)), u"A"_s);
     }},
    // An inspection date already there stays; the dispatch date is today's.
    {"LavoQ_ChiudiDispoCorrente_inspectionDateKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)},
             {u"KQ01_D_VISITATA"_s, DbValue(QDateTime(QDate(2020, 1, 2), QTime()))}};
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         return e;
     },
     false, 424,
     [](OspiteStazione &h) {
         Query q(h.ctx.connection);
         ASSERT_TRUE(q.exec(u"SELECT KQ01_STATO, KQ01_D_EVASA, KQ01_D_VISITATA FROM KQ01_SCHEDE"_s) && q.next());
         EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"S"_s);
         EXPECT_EQ(NullInData(q.value(1)).date(), QDate::currentDate());
         EXPECT_EQ(NullInData(q.value(2)).date(), QDate(2020, 1, 2));
         ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"_s));
     }},
    // The 2001-01-01 every list reads as "no date" is no inspection: the
    // order dispatched today is inspected today, as every dispatch dates it.
    {"LavoQ_ChiudiDispoCorrente_placeholderInspectionDate_today", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         const DbValue segnaposto(QDateTime(QDate(2001, 1, 1), QTime()));
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)},
             {u"KQ01_D_VISITATA"_s, segnaposto}};
         EXPECT_TRUE(Query(h.ctx.connection).exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ?"_s, {segnaposto}));
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         EXPECT_EQ(NullInData(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_D_VISITATA"_s)).date(),
                   QDate::currentDate());
         return e;
     },
     false, 424, dispoChiusaOggi},
    // The record on show has no inspection date, but a station stored one
    // since it was read: that date stays, with its time of day.
    {"LavoQ_ChiudiDispoCorrente_inspectionDateStoredMeanwhileKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.controlli.dato(u"DatDispo"_s)->riga = QHash<QString, DbValue>{
             {u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D'1"_s)}, {u"KQ01_STATO"_s, DbValue(u"A"_s)}};
         Query q(h.ctx.connection);
         EXPECT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ?"_s,
                            {DbValue(QDateTime(QDate(2020, 1, 2), QTime(10, 15)))}));
         impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; });
         const EsitoRoutine e = h.routine.ChiudiDispoCorrente();
         impostaMostraDomanda({});
         return e;
     },
     false, 424,
     [](OspiteStazione &h) {
         Query q(h.ctx.connection);
         ASSERT_TRUE(q.exec(u"SELECT KQ01_STATO, KQ01_D_EVASA, KQ01_D_VISITATA FROM KQ01_SCHEDE"_s) && q.next());
         EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"S"_s);
         EXPECT_EQ(NullInData(q.value(1)).date(), QDate::currentDate());
         EXPECT_EQ(NullInData(q.value(2)), QDateTime(QDate(2020, 1, 2), QTime(10, 15)));
         EXPECT_EQ(NullInData(h.controlli.dato(u"DatDispo"_s)->riga->value(u"KQ01_D_VISITATA"_s)),
                   QDateTime(QDate(2020, 1, 2), QTime(10, 15)));
         ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"_s));
     }},
    // Every step passed over; the caption test cannot be read, so no
    // record steps run; the piece choice is still shown.
    {"LavoQ_StartTarno_everyStationStepPassedOver", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.metri.impostaAggiunti(u"3,00"_s);
         int scelte = 0;
         h.routine.azioni().sceltaPezza = [&] { ++scelte; };
         const EsitoRoutine e = h.routine.cmdStartTarno();
         EXPECT_EQ(scelte, 1);
         return e;
     },
     true, 424, [](OspiteStazione &h) { EXPECT_EQ(h.metri.txtAddMetri, u"3,00"_s); }},
    // No piece was cut on the form: the laboratory order on show is neither
    // saved over nor swapped for the last one of the table.
    {"LavoQ_StartTarno_labOrderOnShowKept", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) {
         h.controlli.dato(u"DatPezze"_s)->riga =
             QHash<QString, DbValue>{{u"KQ33_COD_NUMERO"_s, DbValue(u"L7 "_s)}, {u"KQ33_PEZZAVISITA"_s, DbValue(u"12"_s)}};
         h.routine.azioni().sceltaPezza = [] {};
         return h.routine.cmdStartTarno();
     },
     true, 424,
     [](OspiteStazione &h) {
         const DatoControllo *d = h.controlli.dato(u"DatPezze"_s);
         ASSERT_TRUE(d && d->riga);
         EXPECT_EQ(testoComeSalvato(d->riga->value(u"KQ33_COD_NUMERO"_s)), u"L7 "_s);
         EXPECT_EQ(d->tabella, u"KQ33_DISPOLABO"_s);
     }},
    // DatPezze holds the laboratory orders: the grade's error tail says so
    // and grades 0; the caller sees no error.
    {"LavoQ_CalcolaScelta_otherTable_message", Ospite::LavoQ,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         h.controlli.dato(u"DatNorm"_s)->tabella = u"KQ11_NORME"_s;
         h.controlli.dato(u"DatNorm"_s)->riga = QHash<QString, DbValue>{{u"KQ11_CRITSCELTA"_s, DbValue(1)}};
         EXPECT_EQ(h.routine.CalcolaScelta(), Amount());
         EXPECT_TRUE(p.lastMessage().startsWith(u"Si è verificato un errore durante il calcolo della scelta. ("_s));
         return EsitoRoutine{};
     },
     true, 0},
    // The logo holder: a picture box on the laboratory form, absent on the
    // processing form, where the label's step on it is passed over.
    {"LavoQ_PrintEtichetta_logoIntoHolder", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return ospiteLogo(h); }, true, 0,
     [](OspiteStazione &h) {
         auto *logo = qobject_cast<QLabel *>(h.controlli.c("LogoA").oggetto());
         ASSERT_NE(logo, nullptr);
         EXPECT_EQ(logo->pixmap().size(), QSize(4, 3));
     }},
    {"Lavo_PrintEtichetta_noHolder", Ospite::Lavo, [](OspiteStazione &h, auto &) { return ospiteLogo(h); }, true, 424},
    // The work order's customer and article boxes: on the processing form only.
    {"Lavo_txtCampoDispo_customerAndArticle", Ospite::Lavo, [](OspiteStazione &h, auto &) { return ospiteCampiDispo(h); },
     true, 0,
     [](OspiteStazione &h) {
         auto &l = static_cast<LavoHost &>(h);
         EXPECT_EQ(l.txtCampoDispo1->text(), u"45"_s);
         EXPECT_EQ(l.txtCampoDispo4->text(), u"ART7"_s);
         EXPECT_FALSE(h.controlli.c("LogoA").presente());
     }},
    {"LavoQ_txtCampoDispo_absent", Ospite::LavoQ, [](OspiteStazione &h, auto &) { return ospiteCampiDispo(h); }, true, 424,
     [](OspiteStazione &h) {
         EXPECT_FALSE(h.controlli[u"txtCampoDispo(1)"_s].presente());
         EXPECT_FALSE(h.controlli[u"txtCampoDispo(4)"_s].presente());
     }},
    {"LavoQ_Ricalcola_field28Missing", Ospite::LavoQ,
     [](OspiteStazione &h, auto &) { return h.routine.RicalcolaBonifico(); }, false, 340},
    // The processing form: no quantity-to-allowance step gets past the
    // missing field 28, no norm control to grade with, and the piece start
    // only shows the piece choice.
    {"Lavo_Ricalcola_field28Missing_formUnchanged", Ospite::Lavo,
     [](OspiteStazione &h, auto &) {
         for (int i : LavoHost::campiForm())
             h.campi.imposta(i, u"v%1"_s.arg(i));
         return h.routine.RicalcolaBonifico();
     },
     false, 340,
     [](OspiteStazione &h) {
         for (int i : LavoHost::campiForm())
             EXPECT_EQ(h.campi.testo(i), u"v%1"_s.arg(i)) << i;
         EXPECT_FALSE(h.controlli.dato(u"DatLavo"_s)->riga.has_value());
         EXPECT_FALSE(h.controlli.dato(u"DatDispo"_s)->riga.has_value());
     }},
    // Each call grades 0 behind one warning of its own, titled Errore.
    {"Lavo_CalcolaScelta_noNormControl_message", Ospite::Lavo,
     [](OspiteStazione &h, ScriptedPromptService &p) {
         for (int volta = 1; volta <= 2; ++volta) {
             EXPECT_EQ(h.routine.CalcolaScelta(), Amount());
             EXPECT_EQ(p.shown.size(), volta);
         }
         for (const ScriptedPromptService::Shown &s : p.shown) {
             EXPECT_TRUE(s.text.startsWith(u"Si è verificato un errore durante il calcolo della scelta. ("_s));
             EXPECT_TRUE(s.text.endsWith(u')'));
             EXPECT_EQ(s.title, u"Errore"_s);
             EXPECT_EQ(s.icon, Icon::Warning);
         }
         return EsitoRoutine{};
     },
     true, 0},
    {"Lavo_StartTarno_onlyThePieceChoice", Ospite::Lavo,
     [](OspiteStazione &h, auto &) {
         int scelte = 0;
         h.routine.azioni().sceltaPezza = [&] { ++scelte; };
         const EsitoRoutine e = h.routine.cmdStartTarno();
         EXPECT_EQ(scelte, 1);
         return e;
     },
     true, 424},
};

class OspitiStazioneDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ospitiAree);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_BAGNO) "
                           "VALUES (?, ?, ?, ?)"_s,
                           {u"D'1"_s, u"45"_s, u"A"_s, u"B7"_s}))
            << q.lastError().toStdString();
        // A suspended piece and a scrap piece: both count in the metres.
        for (const auto &[prog, mt, sosp] : {std::tuple{1, u"10.5"_s, u"S"_s}, std::tuple{9000, u"4"_s, u""_s}})
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_SOSP) "
                               "VALUES (?, ?, ?, ?)"_s,
                               {u"D'1"_s, DbValue(prog), DbValue(*Amount::fromDecimalString(mt)), sosp}))
                << q.lastError().toStdString();
    }

    int righe(const QString &tabella)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM "_s + tabella) && q.next()) << q.lastError().toStdString();
        return int(NullInValuta(q.value(0)).wholePart());
    }
};

TEST_P(OspitiStazioneDb, EachHostRoutineAndSituation)
{
    for (const CasoOspite &k : kCasiOspite) {
        SCOPED_TRACE(k.nome);
        ScriptedPromptService prompts;
        std::unique_ptr<OspiteStazione> h = ospitePer(k.ospite, conn());
        const EsitoRoutine e = k.esegui(*h, prompts);
        EXPECT_EQ(e.finita, k.finita);
        EXPECT_EQ(e.errore, k.errore) << e.dettaglio.toStdString();
        // The fixture holds two pieces; no run here writes any.
        EXPECT_EQ(righe(u"KQ02_PEZZE"_s), 2);
        EXPECT_EQ(righe(u"KQ03_DIFETTI"_s), 0);
        if (k.verifica)
            k.verifica(*h);
    }
}

// The forms' label engine (PrintEtichetta) on each host, on a picture box:
// what each form's own fields, data controls and holder make of one layout.
TEST_P(OspitiStazioneDb, HostLabelEngineOnEachForm)
{
    test::ScratchFolder dir;
    setProgramFolder(dir.path());
    struct Ripristina {
        ~Ripristina() { setProgramFolder(QString()); }
    } ripristina;
    QImage a(10, 10, QImage::Format_RGB32), c(20, 20, QImage::Format_RGB32);
    a.fill(Qt::red);
    c.fill(Qt::blue);
    ASSERT_TRUE(a.save(dir.file(u"a.png"_s)) && c.save(dir.file(u"c.png"_s)));
    QByteArray layout = "[Etichetta3]\r\nFontName=Arial\r\nLabel01=10 00100 00100 Laboratorio\r\n"
                        "LogoA=a.png\r\nLogAX=100\r\nLogAY=100\r\nLogoB=\r\nLogBX=200\r\nLogBY=200\r\n"
                        "LogoC=c.png\r\nLogCX=300\r\nLogCY=300\r\nDimFontCamp=10\r\nDimFontLabe=8\r\n"
                        "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDescDif=SI+\r\n"
                        "DifDiXX=100\r\nDifDaXX=2000\r\nIntDif=Difetto\r\nIntDa=Da\r\n"
                        "MappaDif=SI\r\nMappaX1=6000\r\nMappaY1=6000\r\nMappaX2=8000\r\nMappaY2=10000\r\nMappaSca=100\r\n";
    for (int n : {0, 1, 3, 5, 20, 21})
        layout += u"CampoP_XX%1=1000\r\nCampoP_YY%1=%2\r\nCampoPers%1=C%1\r\n"_s.arg(n, 2, 10, QLatin1Char('0'))
                      .arg(3000 + n * 10)
                      .toLatin1();
    layout += "CampoPLup03=10\r\n"; // a wrapped field
    dir.write(u"QzMagaEtic.ini"_s, layout);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_DESC_DIF) VALUES (?, ?), (?, ?), (?, ?)"_s,
                       {u"GBUC"_s, u"buco del gruppo G"_s, u"HBUC"_s, u"buco del gruppo H"_s, u"G12"_s,
                        u"dodici del gruppo G"_s}))
        << q.lastError().toStdString();

    struct Caso {
        const char *nome;
        Ospite ospite;
        bool conListaENorma; // a form given a defect list and a norm record
        QStringList disegnati;
        QStringList nonDisegnati;
        QList<int> loghi;     // widths of the logos painted, twips
        QStringList assenti;
        // The defect descriptions cannot be read: no label, and it is said.
        bool descrizioniIlleggibili = false;
    };
    const QStringList pictureBox = {u"Orientation"_s, u"EndDoc"_s};
    const Caso casi[] = {
        {"LavoQ as it stands",
         Ospite::LavoQ,
         false,
         // The station's yards list is not on the form: the test's price
         // (field 21) and the customer (field 1) print in metres as typed,
         // never turned into yards, a name never as 0.
         {u"100,100:Laboratorio"_s, u"1000,3000:C00"_s, u"1000,3050:C05"_s, u"1000,3200:C20"_s, u"1000,3200:Z-7"_s,
          u"100,6000:Difetto"_s, u"8100,10000:12,5"_s, u"1000,3010:ROSSI SPA"_s, u"1000,3210:12,5"_s},
         // No defect list: the heading and no row.
         {u"100,6200:BUC - buco del gruppo G"_s, u"1000,3210:13,68"_s, u"1000,3010:0"_s},
         {150, 300},
         QStringList{u"cmbLingua"_s, u"cmbYarde"_s, u"chkNoNote"_s, u"listdif"_s, u"DatNorm"_s} + pictureBox},
        {"LavoQ with a list and its norm",
         Ospite::LavoQ,
         true,
         // The description of the norm's group, read from DatNorm; a
         // numeric code as it is written; the map's metre alone.
         {u"100,6200:BUC - buco del gruppo G"_s, u"2000,6200:   10,00"_s, u"100,6400:12 - dodici del gruppo G"_s,
          u"8100,9200:10,00"_s},
         // A leading R is part of the code: RBUC is no code of the group.
         {u"100,6200:BUC - buco del gruppo H"_s, u"100,6400: 12 - dodici del gruppo G"_s,
          u"100,6600:RBUC - buco del gruppo G"_s, u"6100,9520:buco del gruppo G (P - 1)"_s, u"8100,9200:10,00 "_s},
         {150, 300},
         QStringList{u"cmbLingua"_s, u"cmbYarde"_s, u"chkNoNote"_s} + pictureBox},
        // Rows whose descriptions cannot be read would print bare codes as
        // if the table had none for them.
        {"LavoQ with a list, descriptions unreadable",
         Ospite::LavoQ,
         true,
         {},
         {u"100,100:Laboratorio"_s, u"2000,6200:   10,00"_s},
         {},
         QStringList{u"cmbLingua"_s, u"cmbYarde"_s, u"chkNoNote"_s},
         true},
        {"Lavo",
         Ospite::Lavo,
         false,
         // Fields 1, 3 (wrapped) and 5 are not on the form: their captions
         // alone, and the fields after them still drawn; fields 20 and 21
         // are past the form's count; the map's foot shows the processing's
         // quantity.
         {u"100,100:Laboratorio"_s, u"1000,3010:C01"_s, u"1000,3030:C03"_s, u"1000,3050:C05"_s, u"100,6000:Difetto"_s,
          u"8100,10000:12,5"_s},
         {u"1000,3200:C20"_s, u"1000,3210:C21"_s, u"1000,3010:ROSSI SPA"_s},
         {},
         QStringList{u"cmbLingua"_s, u"cmbYarde"_s, u"chkNoNote"_s, u"listdif"_s, u"DatNorm"_s, u"DatDife"_s,
                     u"LogoA"_s}
             + pictureBox},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        std::unique_ptr<OspiteStazione> h = ospitePer(k.ospite, conn());
        h->campi.imposta(0, u"2500045"_s);
        h->campi.imposta(11, u"12,5"_s);
        h->campi.imposta(1, u"ROSSI SPA"_s);
        if (h->controlli.haCampo(20))
            h->campi.imposta(20, u"Z-7"_s);
        if (h->controlli.haCampo(21))
            h->campi.imposta(21, u"12,5"_s);
        QListWidget lista;
        if (k.conListaENorma) {
            lista.addItem(u"BUCP      10,00      20,00"_s);
            lista.addItem(u"12P        1,00       2,00"_s);
            lista.addItem(u"RBUCP     11,00      12,00"_s);
            h->controlli.registra(u"listdif"_s, &lista);
            h->controlli.registraDato(u"DatNorm"_s,
                                      DatoControllo{u"KQ11_NORME"_s, QHash<QString, DbValue>{{u"KQ11_GruppoDif"_s, DbValue(u"G"_s)}}});
        }
        draw::RecordingCanvas canvas;
        labels::PrinterObject box(canvas, {draw::Tw(12000), draw::Tw(12000)}, 300,
                                  labels::PrinterObject::Surface::PictureBox);
        ScriptedPromptService prompts;
        if (k.descrizioniIlleggibili) {
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ08_TABDIFETTI RENAME TO KQ08_ALTROVE"_s)) << q.lastError().toStdString();
        }
        const EsitoEtichettaOspite e = h->PrintEtichetta(3, 0, 0, box);
        if (k.descrizioniIlleggibili) {
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ08_ALTROVE RENAME TO KQ08_TABDIFETTI"_s)) << q.lastError().toStdString();
        }
        EXPECT_EQ(e.risultato, 0);
        EXPECT_EQ(e.esito, k.descrizioniIlleggibili ? labels::EsitoEtichetta::DatiIlleggibili
                                                    : labels::EsitoEtichetta::Stampata);
        EXPECT_EQ(e.assenti, k.assenti);
        EXPECT_EQ(prompts.lastMessage(),
                  k.descrizioniIlleggibili
                      ? u"Lettura dei dati dell'etichetta della pezza non riuscita: descrizioni dei difetti non lette"_s
                      : QString());
        QStringList testi;
        QList<int> loghi;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items) {
                if (it.kind == draw::Item::Kind::Text)
                    testi << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
                if (it.kind == draw::Item::Kind::Image)
                    loghi << int(it.box.width);
            }
        for (const QString &t : k.disegnati)
            EXPECT_TRUE(testi.contains(t)) << t.toStdString() << " in " << testi.join(u'|').toStdString();
        for (const QString &t : k.nonDisegnati)
            EXPECT_FALSE(testi.contains(t)) << t.toStdString();
        EXPECT_EQ(loghi, k.loghi);
        if (k.descrizioniIlleggibili)
            EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();
        else if (k.ospite == Ospite::LavoQ) {
            // The picture box shows the last logo loaded.
            auto &l = static_cast<LavoQHost &>(*h);
            EXPECT_EQ(l.LogoA->pixmap().size(), QSize(20, 20));
        }
        // Nothing is written.
        EXPECT_EQ(righe(u"KQ02_PEZZE"_s), 2);
    }
}

TEST(OspitiStazione, EveryHostedRoutineHasItsHandling)
{
    for (const char *r : {"AddCM_Click", "cmdCambiaDispo_Click", "cmdResetCM_Click", "AzzeraMaschera", "TagliaPezza",
                          "AggiornaMetriDispo", "Timer1_Timer", "Timer2_Timer", "txtCampo_LostFocus", "cmdAd50_Click"})
        EXPECT_TRUE(gestioneRoutine(QString::fromLatin1(r)).has_value()) << r;
    EXPECT_EQ(gestioneRoutine(u"cmdCambiaDispo_Click"), GestioneErrori::RiprendiSuccessivo);
    EXPECT_EQ(gestioneRoutine(u"TagliaPezza"), GestioneErrori::Nessuna);
    EXPECT_EQ(gestioneRoutine(u"CalcolaScelta"), GestioneErrori::Messaggio);
}

TZ_INSTANTIATE_DB_TEST(OspitiStazioneDb);

} // namespace
