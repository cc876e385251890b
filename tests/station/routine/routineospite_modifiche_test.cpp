// The older end of piece after its cut: each later run saves the piece cut,
// with what the operator corrected in its fields since.
#include "routineospite_db.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace Qt::StringLiterals;
using test::RoutineOspiteDb;

// After the cut the piece's fields are open for corrections, the focus on
// the customer's piece number: a later run stores what was typed into them
// with the marks, or refuses a text the piece cannot hold before writing
// anything, the typing kept.
TEST_P(RoutineOspiteDb, LaterSaveStoresTheCorrectionsTyped)
{
    struct Caso {
        const char *nome;
        int campo;
        QString testo;
        const char *colonna;
        QString registrato; // the column after the later run
        QString rifiuto;    // the message ("": stored)
        QString dispoDopo = {}; // the work order typed into field 0 since the cut
    };
    const Caso casi[] = {
        {"the customer's piece number, where the focus goes", 24, u"CLI-7"_s, "KQ02_NUMPEZCLI", u"CLI-7"_s, {}},
        {"a note", 21, u"nodo a metà"_s, "KQ02_COMMENTO", u"nodo a metà"_s, {}},
        {"the weight, typed with the keypad's point", 35, u"12.5"_s, "KQ02_PESO_NETTO", u"12,5"_s, {}},
        {"the metres measured again", 11, u"13,5"_s, "KQ02_MT_LORDI", u"13,5"_s, {}},
        {"a weight that is no number", 35, u"abc"_s, "KQ02_PESO_NETTO", QString(),
         u"Il valore del campo \"Kg\" non è un numero valido"_s},
        // The save goes to the piece cut, whatever field 0 shows now.
        {"a note, another work order typed since", 21, u"nodo"_s, "KQ02_COMMENTO", u"nodo"_s, {}, u"D2"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        chksosp->setChecked(false);
        txtValore->setText(u"12"_s);
        lblNumPezCli->setText(u"5"_s);
        ASSERT_TRUE(r->TagliaPezza().ok());
        ASSERT_EQ(cmdTaglia->text(), u"Salva modifiche (F1)"_s);
        campi.imposta(k.campo, k.testo);
        if (!k.dispoDopo.isEmpty())
            campi.imposta(0, k.dispoDopo);
        chksosp->setChecked(true);
        ScriptedPromptService p;
        const EsitoRoutine e = r->TagliaPezza();
        EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(p.lastMessage(), k.rifiuto);
        const QString sql = u"SELECT %1, KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' "
                            "AND KQ02_COD_PROG = 9001"_s.arg(QLatin1StringView(k.colonna));
        // Refused: not even the mark is written.
        EXPECT_EQ(righe(sql), (QList<QStringList>{{k.registrato, k.rifiuto.isEmpty() ? u"S"_s : u""_s}}));
        EXPECT_EQ(campi.testo(k.campo), k.rifiuto.isEmpty() ? k.registrato : k.testo);
    }
}

// The later save grades the piece as it is then: the metres and defect
// counts typed since the cut, which it stores, are those the grade reads.
TEST_P(RoutineOspiteDb, LaterSaveGradesThePieceAsTyped)
{
    // Grade 2 from 3 % of allowance or 100 defects; the one defect row's
    // allowance is 0,25.
    auto &norma = *c.dato(u"DatNorm"_s)->riga;
    for (const auto &[colonna, valore] : {std::pair{"KQ11_CRITSCELTA", 1}, std::pair{"KQ11_PERC2", 3},
                                          std::pair{"KQ11_PERC3", 6}, std::pair{"KQ11_FREQ2", 1000},
                                          std::pair{"KQ11_FREQ3", 2000}, std::pair{"KQ11_DIFE2", 100},
                                          std::pair{"KQ11_DIFE3", 200}})
        norma.insert(QString::fromLatin1(colonna), DbValue(valore));
    struct Caso {
        const char *nome;
        int campo;
        QString testo;
        QString scelta; // KQ02_SCELTA after the later run
    };
    const Caso casi[] = {
        {"as cut: 0,25 over 100 metres", 11, u"100"_s, u"1"_s},
        {"metres typed down: 0,25 over 5", 11, u"5"_s, u"2"_s},
        {"metres typed with the keypad's point", 11, u"5.0"_s, u"2"_s},
        {"a defect count typed", 30, u"150"_s, u"2"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"100"_s);
        lblNumPezCli->setText(u"5"_s);
        listdif->clear();
        listdif->addItem(test::tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
        ASSERT_TRUE(r->TagliaPezza().ok());
        campi.imposta(k.campo, k.testo);
        ScriptedPromptService p;
        const EsitoRoutine e = r->TagliaPezza();
        EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(p.messages(), QStringList());
        EXPECT_EQ(righe(u"SELECT KQ02_SCELTA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s),
                  (QList<QStringList>{{k.scelta}}));
    }
}

// Under criterion 1 the allowance is capped at the metres measured, and
// never comes to more than the piece's own metres: the gross metres the cut
// shaped to the half metre, or metres typed down since the cut. The three
// rows' allowances are 0,25 + 1,25 + 2,25.
TEST_P(RoutineOspiteDb, AllowanceNeverExceedsThePieceMetres)
{
    struct Caso {
        const char *nome;
        QString lettura;
        QString metriDigitati; // typed into field 11 after the cut ("": none, no later save)
        QString bonifico;      // KQ02_BONIFICO stored
    };
    const Caso casi[] = {
        {"the counter's metres above the allowance", u"100"_s, {}, u"3,75"_s},
        {"the counter's metres below it", u"3,6"_s, {}, u"3,5"_s},
        {"metres typed down since the cut", u"100"_s, u"2"_s, u"2"_s},
        {"metres typed down, still above it", u"100"_s, u"50"_s, u"3,75"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(k.lettura);
        lblNumPezCli->setText(u"5"_s);
        listdif->clear();
        for (const char *cd : {"FIP", "MCM", "BUG"})
            listdif->addItem(test::tagliaRiga(QString::fromLatin1(cd), u"1"_s, u"1"_s));
        ASSERT_TRUE(r->TagliaPezza().ok());
        if (!k.metriDigitati.isEmpty()) {
            campi.imposta(11, k.metriDigitati);
            const EsitoRoutine e = r->TagliaPezza();
            EXPECT_TRUE(e.ok()) << e.dettaglio.toStdString();
        }
        EXPECT_EQ(righe(u"SELECT KQ02_BONIFICO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s),
                  (QList<QStringList>{{k.bonifico}}));
    }
}

// The next piece start saves the piece cut first, with what was typed into
// its fields since; a refusal keeps the station on that piece, the typing
// on show and no piece choice.
TEST_P(RoutineOspiteDb, PieceStartSavesThePieceCutFirst)
{
    struct Caso {
        const char *nome;
        int campo;
        QString testo;
        QString registrato;  // KQ02_NUMPEZCLI, KQ02_PESO_NETTO after the start
        bool altrove = false; // another workplace saves the piece meanwhile
        QString rifiuto;      // the message ("": the start goes on)
        bool lascia = false;  // refused: the operator goes on without saving
    };
    const Caso casi[] = {
        {"a correction typed", 24, u"CLI-9"_s, u"CLI-9|"_s, false, {}, false},
        {"nothing typed", 24, u"5"_s, u"5|"_s, false, {}, false},
        // Said with what the other workplace stored.
        {"stored elsewhere since", 24, u"CLI-9"_s, u"5|"_s, true,
         messaggioPezzaCambiata(u"D1"_s, Amount(9001))
             + u"\n\nL'altra postazione ha cambiato:\nNote: qui \"\", registrato \"UFFICIO\""_s,
         false},
        {"a weight that is no number", 35, u"abc"_s, u"5|"_s, false,
         u"Il valore del campo \"Kg\" non è un numero valido"_s, false},
        // A save that cannot be made would hold the station on the piece
        // for good: on the operator's word the start goes on without it.
        {"stored elsewhere since, left unsaved", 24, u"CLI-9"_s, u"5|"_s, true,
         messaggioPezzaCambiata(u"D1"_s, Amount(9001))
             + u"\n\nL'altra postazione ha cambiato:\nNote: qui \"\", registrato \"UFFICIO\""_s,
         true},
    };
    const QString domanda = u"Le modifiche della pezza tagliata non sono state salvate. Proseguire senza salvarle?"_s;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        lblNumPezCli->setText(u"5"_s);
        ASSERT_TRUE(r->TagliaPezza().ok());
        campi.imposta(k.campo, k.testo);
        if (k.altrove)
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'UFFICIO' WHERE KQ02_COD_PROG = 9001"_s);
        int scelte = 0;
        r->azioni().sceltaPezza = [&] { ++scelte; };
        ScriptedPromptService p;
        if (!k.rifiuto.isEmpty()) {
            p.answer(Answer::Ok);
            p.answer(k.lascia ? Answer::Yes : Answer::No);
        }
        r->cmdStartTarno();
        r->azioni().sceltaPezza = {};
        const QStringList attesi = k.rifiuto.isEmpty() ? QStringList{} : QStringList{k.rifiuto, domanda};
        EXPECT_EQ(p.messages(), attesi);
        EXPECT_EQ(righe(u"SELECT KQ02_NUMPEZCLI, KQ02_PESO_NETTO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' "
                        "AND KQ02_COD_PROG = 9001"_s),
                  (QList<QStringList>{k.registrato.split(u'|')}));
        const bool avanti = k.rifiuto.isEmpty() || k.lascia;
        EXPECT_EQ(scelte, avanti ? 1 : 0);
        EXPECT_EQ(cmdTaglia->text(), avanti ? u"Taglia Pezza (F1)"_s : u"Salva modifiche (F1)"_s);
        // Stored or refused, the field shows what was typed.
        EXPECT_EQ(campi.testo(k.campo), k.testo);
    }
}

// The older close of the work order resets the form: the piece cut last is
// saved first with what was typed into its fields since, and a refusal
// closes nothing, the typing on show.
TEST_P(RoutineOspiteDb, CloseSavesThePieceCutFirst)
{
    esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES ('D1', 'A')"_s);
    struct Caso {
        const char *nome;
        bool altrove;
        QString numeroCliente, stato; // stored after the close
        bool lascia = false;          // refused: closed without saving, on the operator's word
    };
    const Caso casi[] = {
        {"a correction typed", false, u"CLI-9"_s, u"S"_s},
        {"stored elsewhere since", true, u"5"_s, u"A"_s},
        {"stored elsewhere since, left unsaved", true, u"5"_s, u"S"_s, true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG <> 9000"_s);
        auto &dispo = *c.dato(u"DatDispo"_s)->riga;
        dispo.insert(u"KQ01_COD_NUMERO_KQ02"_s, DbValue(u"D1"_s));
        dispo.insert(u"KQ01_STATO"_s, DbValue(u"A"_s));
        // The reset of the close before empties the fields.
        campi.imposta(0, u"D1"_s);
        campi.imposta(40, u"100"_s);
        cmdTaglia->setText(u"Taglia Pezza (F1)"_s);
        txtValore->setText(u"12"_s);
        lblNumPezCli->setText(u"5"_s);
        ScriptedPromptService p;
        ASSERT_TRUE(r->TagliaPezza().ok());
        campi.imposta(24, u"CLI-9"_s);
        if (k.altrove) {
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'UFFICIO' WHERE KQ02_COD_PROG = 9001"_s);
        }
        if (k.altrove) {
            p.answer(Answer::Ok);
            p.answer(k.lascia ? Answer::Yes : Answer::No);
        }
        impostaMostraDomanda([](const RichiestaDomanda &) -> int16_t { return 0; }); // "Si"
        r->ChiudiDispoCorrente();
        impostaMostraDomanda({});
        EXPECT_EQ(!p.messages().isEmpty() && p.messages().first().startsWith(messaggioPezzaCambiata(u"D1"_s, Amount(9001))),
                  k.altrove)
            << p.messages().join(u'|').toStdString();
        EXPECT_EQ(righe(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s),
                  (QList<QStringList>{{k.numeroCliente}}));
        EXPECT_EQ(righe(u"SELECT KQ01_STATO FROM KQ01_SCHEDE"_s), (QList<QStringList>{{k.stato}}));
        if (k.altrove && !k.lascia) {
            EXPECT_EQ(campi.testo(24), u"CLI-9"_s);
        }
    }
}

} // namespace
