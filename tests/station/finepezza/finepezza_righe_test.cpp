#include "station/finepezza/finepezzatest.h"
#include "station/difetti/recuperopezza.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::FinePezzaTest;
using test::rigaFp;

TEST_P(FinePezzaTest, BackSideReplacesOnlyItsOwnRows)
{
    pezzaSalvata(1, 9, {u"F1"_s, u"F2"_s});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 9));
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.retro = true;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO IS NULL"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO = 'R'"_s), 4);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_RETRO = 'R' AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// A piece's rows an importer stored under its work order with the blank
// after the number are the piece's, shown as its own: the list saved
// replaces them, none left behind beside the rows written.
TEST_P(FinePezzaTest, TheListReplacesTheRowsAnImporterStoredWithTheBlank)
{
    pezzaSalvata(1, 9, {u"F1"_s, u"F2"_s});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600001 '"_s));
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 9));
    stato.FrmNascosto = StatoPezza::Riapri;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 4);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 IN ('F1', 'F2')"_s), 0);
}

// A stored piece taken up again with its rows on the back side only, the
// front shown empty: the grading of the save reads the back rows too, and
// under criteria 7 and 8 and in panel mode each needs a size. It is asked
// once, before the save; inside the transaction nothing is asked (TearDown
// checks), and a question left without an answer stores nothing.
TEST_P(FinePezzaTest, SizesTheGradingNeedsAreAskedBeforeTheSave)
{
    struct Caso {
        const char *nome;
        const char *critbon;
        bool pannello;               // "Bonifica pannello"
        QString domanda;
        std::optional<QString> risposta;
        const char *bonifico;        // stored allowance; nullptr: nothing stored
    };
    const QString pannello = u"Inserisci la dimensione del pannello in cm"_s;
    const QString capo = u"Inserisci la dimensione del capo in cm"_s;
    const Caso casi[] = {
        {"criterion 7", "7", false, pannello, u"80"_s, "1.6"},
        {"criterion 8", "8", false, capo, u"120"_s, "2.4"},
        {"panel mode", "1", true, pannello, u"50"_s, "1"},
        {"no answer", "7", false, pannello, std::nullopt, nullptr},
        {"nothing typed", "8", false, capo, u" "_s, nullptr},
    };
    int prog = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = ?"_s, {QString::fromLatin1(c.critbon)}));
        caricaDispo();
        pezzaSalvata(prog, 100 + prog, {u"R1"_s, u"R2"_s});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_RETRO = 'R' WHERE KQ03_COD_PROG = ?"_s,
                                       {Amount(prog)}));
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, 100 + prog));
        stato.FrmNascosto = StatoPezza::Riapri;
        dati = {};
        dati.misure.bonificaPannello = c.pannello;
        prompt.shown.clear();
        prompt.typeIn(c.risposta);
        dialoghi.rispondi(0);
        const EsitoFinePezza e = fine();
        QStringList domande;
        for (const auto &m : std::as_const(prompt.shown))
            if (m.kind == u"input"_s)
                domande << m.text;
        EXPECT_EQ(domande, QStringList{c.domanda});
        const DbValue bonifico = valore(u"SELECT KQ02_BONIFICO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                        {Amount(prog)});
        if (c.bonifico) {
            ASSERT_EQ(e, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            EXPECT_EQ(NullInValuta(bonifico), *Amount::fromDecimalString(QString::fromLatin1(c.bonifico)));
            EXPECT_EQ(rapporto.tentativi, 1);
        } else {
            EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
            EXPECT_EQ(rapporto.tentativi, 0); // no transaction begun
            // Ritorno reads Null as the empty text.
            EXPECT_EQ(NullInTesto(bonifico), QString());
            EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_OPERATORE_KQ06 AS Ritorno FROM KQ02_PEZZE "
                                         u"WHERE KQ02_COD_PROG = ?"_s,
                                         {Amount(prog)})),
                      QString());
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        }
    }
}

// A save the grading stops inside its transaction (the norm gone, or a
// criterion that needs a size nobody gave) is said as that, not as a
// database error, and stores nothing.
TEST_P(FinePezzaTest, ASaveTheGradingStopsSaysWhy)
{
    const struct {
        const char *nome;
        const char *sql;
        QString motivo;
    } casi[] = {
        {"norm gone", "DELETE FROM KQ11_NORME", u"Si è verificato un errore: norma inesistente o non specificata"_s},
        {"panel size needed", "UPDATE KQ11_NORME SET KQ11_critbon = '7'", u"dimensione del pannello non indicata"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        AgganciFinePezza a;
        a.numera = [&](const RichiestaNumeri &r, QString *errore) {
            // Inside the save's transaction, after its questions.
            EXPECT_TRUE(Query(conn()).exec(QString::fromLatin1(c.sql)));
            return numeraPezza(r, errore);
        };
        prompt.shown.clear();
        dialoghi.rispondi(0);
        EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Pezza non salvata: la scelta e il bonifico non sono stati calcolati ("_s + c.motivo + u")."_s);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0);
        EXPECT_EQ(conta(u"KQ11_NORME"_s), 1);
    }
}

// The piece's totals by the norm: the general allowance per defect, the cap
// at the metres, the one-decimal and half-metre roundings, the "+" count of
// the Remaldi mode.
TEST_P(FinePezzaTest, TotalsOfThePieceFollowTheNorm)
{
    struct Riga {
        const char *codice, *da, *a;
    };
    struct Caso {
        const char *nome;
        const char *critbon, *bonP, *bonGen, *flag1, *bonG;
        std::vector<Riga> righe;
        const char *nDif, *contatore;
        bool arroMate, remaldi;
        const char *bonifico, *difCont, *lordi, *numDifS; // nullptr: not checked
    };
    const Caso casi[] = {
        {"general allowance per defect", "1", "0.5", "0.5", "", "", {{"AP", "10", "10"}}, "4", "120", false, false,
         "2.5", nullptr, "120", nullptr},
        {"no general allowance", "1", "0.5", "", "", "", {{"AP", "10", "10"}}, "4", "120", false, false, "0.5",
         nullptr, nullptr, nullptr},
        {"criterion 6 caps at the metres", "6", "130", "", "", "", {{"AP", "10", "10"}}, "1", "120", true, false,
         "120", nullptr, nullptr, nullptr},
        // Criterion 3 is no criterion the allowance is capped by, but one point
        // (1) and the general allowance (129) still end at the gross metres.
        {"criterion 3 ends at the gross metres", "3", "", "129", "", "", {{"AP", "10", "10"}}, "1", "120", false,
         false, "120", nullptr, "120", nullptr},
        {"V cuts a second decimal", "1", "0.5", "", "V", "", {{"A+", "10", "13.45"}}, "1", "87,37", false, false,
         nullptr, "3.4", "87.3", "1"},
        {"V keeps one decimal", "1", "0.5", "", "V", "", {{"A+", "10", "13.4"}}, "1", "87,3", false, false, nullptr,
         "3.4", "87.3", nullptr},
        {"C half metre up", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,50", false, false, nullptr,
         nullptr, "87.5", nullptr},
        {"C below half", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,49", false, false, nullptr, nullptr,
         "87", nullptr},
        // The count as a number, not its last characters: a count written
        // without two decimals keeps its metres.
        {"C count of one decimal", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "87,5", false, false, nullptr,
         nullptr, "87.5", nullptr},
        {"C whole count", "1", "0.5", "", "C", "", {{"AP", "10", "10"}}, "1", "102", false, false, nullptr, nullptr,
         "102", nullptr},
        {"counter written with a point", "1", "0.5", "", "", "", {{"AP", "10", "10"}}, "1", "152.4", false, false,
         nullptr, nullptr, "152.4", nullptr},
        {"plus rows counted outside Remaldi", "1", "0.5", "", "", "10", {{"A+", "10", "45"}}, "1", "120", false,
         false, nullptr, "35", nullptr, "1"},
        {"Remaldi plus metres in units", "1", "0.5", "", "", "10", {{"A+", "10", "22"}, {"B+", "30", "43"}}, "2",
         "120", false, true, nullptr, "25", nullptr, "2"},
        {"Remaldi plus metres, half to even up", "1", "0.5", "", "", "10", {{"A+", "10", "45"}}, "1", "120", false,
         true, nullptr, "35", nullptr, "4"},
        // 2,50004 units: 3, rounded once (not 2,5000 and then 2).
        {"Remaldi plus metres rounded once", "1", "0.5", "", "", "10", {{"A+", "10", "35.0004"}}, "1", "120", false,
         true, nullptr, nullptr, nullptr, "3"},
    };
    const auto numero = [](const char *t) { return *Amount::fromDecimalString(QString::fromLatin1(t)); };
    const auto opz = [](const char *t) { return *t ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(t))) : DbValue(); };
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = ?, KQ11_BonP = ?, KQ11_BonGen = ?, "
                                       u"KQ11_flag1 = ?, KQ11_BonG = ?"_s,
                                       {QString::fromLatin1(c.critbon), opz(c.bonP), opz(c.bonGen),
                                        QString::fromLatin1(c.flag1), opz(c.bonG)}));
        caricaDispo();
        stato.lblArroMate = c.arroMate;
        stato.lblqvd = c.remaldi ? u"O"_s : QString();
        stato.pmin = c.remaldi ? minimo : 0;
        stato.pmax = c.remaldi ? massimo : 0;
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati = {};
        dati.primaEsecuzione = true;
        for (const Riga &r : c.righe)
            dati.righe << *scriviRigaDifetto(QString::fromLatin1(r.codice), numero(r.da), numero(r.a));
        dati.nDif = QString::fromLatin1(c.nDif);
        contatore = QString::fromLatin1(c.contatore);
        if (c.remaldi) {
            dialoghi.rispondi(4); // "SCARICO"
            dialoghi.rispondi(0);
        } else {
            dialoghi.rispondi(0);
        }
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_BONIFICO, KQ02_DIFCONT, KQ02_MT_LORDI, KQ02_NUMDIFS FROM KQ02_PEZZE"_s)
                    && q.next());
        const char *attesi[] = {c.bonifico, c.difCont, c.lordi, c.numDifS};
        for (int i = 0; i < 4; ++i)
            if (attesi[i]) {
                EXPECT_EQ(NullInValuta(q.value(i)), numero(attesi[i])) << i;
            }
    }
}

// The times of a new piece, its comment with the station's notes, and the
// work order's processing time in minutes (hours:minutes, six characters).
TEST_P(FinePezzaTest, TimesCommentAndTheWorkOrdersProcessingTime)
{
    struct Caso {
        const char *nome;
        const char *netto, *lavoro; // seconds typed
        const char *lavori;          // KQ01_LAVORI before; nullptr: Null
        const char *commento, *appunti;
        const char *attesoNetto, *attesoLavori, *attesoCommento;
        bool numeroConBianco = false; // the work order stored with the blank an importer leaves
        // What the operator is told of the processing time after the save; nullptr: nothing.
        const char *avvisoTempo = nullptr;
    };
    const Caso casi[] = {
        {"net time capped at 90 % of the working time", "400", "300", "012:30", "Foro", "  vedi campione  ", "270",
         "012:38", "Foro vedi campione"},
        {"net time within the working time", "150", "300", "012:30", "", "", "150", "012:33", ""},
        {"no time counted yet", "29", "100", nullptr, "Foro", "", "29", "000:01", "Foro"},
        {"a thousand hours do not fit: the total stays, the piece is stored and said so", "60", "100", "999:59", "",
         "nota", "60", "999:59", "nota", false, "supererebbe 999:59 ore"},
        {"a total that reads as no time is not written over", "150", "300", "12:30", "", "", "150", "12:30", "", false,
         "non è leggibile"},
        {"a work order stored with a blank after its number", "150", "300", "012:30", "", "", "150", "012:33", "",
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {c.numeroConBianco ? u"2600001 "_s : u"2600001"_s}));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = ?"_s,
                                       {c.lavori ? DbValue(QString::fromLatin1(c.lavori)) : DbValue()}));
        stato.FrmNascosto = StatoPezza::Nuovo;
        stato.lblAppunti = QString::fromLatin1(c.appunti);
        campi.imposta(21, QString::fromLatin1(c.commento));
        dati.primaEsecuzione = true;
        dati.tempoNetto = QString::fromLatin1(c.netto);
        dati.tempoLavoro = QString::fromLatin1(c.lavoro);
        dati.segnatempo = true;
        dialoghi.rispondi(0);
        const qsizetype mostrati = prompt.shown.size();
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        QStringList avvisiTempo;
        for (qsizetype i = mostrati; i < prompt.shown.size(); ++i)
            if (prompt.shown.at(i).text.contains(u"tempo di lavorazione"_s))
                avvisiTempo << prompt.shown.at(i).text;
        if (c.avvisoTempo) {
            ASSERT_EQ(avvisiTempo.size(), 1);
            EXPECT_TRUE(avvisiTempo.first().contains(QString::fromUtf8(c.avvisoTempo))) << avvisiTempo.first().toStdString();
        } else {
            EXPECT_TRUE(avvisiTempo.isEmpty()) << avvisiTempo.join(u'\n').toStdString();
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_TEMPO_NET, KQ02_TEMPO_LAV, KQ02_COMMENTO FROM KQ02_PEZZE"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(QString::fromLatin1(c.attesoNetto)));
        EXPECT_EQ(NullInValuta(q.value(1)), *Amount::fromDecimalString(QString::fromLatin1(c.lavoro)));
        EXPECT_EQ(NullInTesto(q.value(2)), QString::fromLatin1(c.attesoCommento));
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_LAVORI AS Ritorno FROM KQ01_SCHEDE"_s)),
                  QString::fromLatin1(c.attesoLavori));
    }
}

// A work order kept under both spellings of its number (with and without
// the blank an importer leaves), a piece under each: the piece's minutes go
// to the work order the piece was loaded under, the other's time untouched.
// A piece an importer stored with the blank of a work order kept without
// it gives its minutes to that work order.
TEST_P(FinePezzaTest, TheProcessingTimeGoesToTheWorkOrderOfThePieceLoaded)
{
    scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s, {});
    const struct {
        QString codice; // the piece's work order, as its row stores it
        bool gemella;   // the work order kept under both spellings
        QString riceve; // the work order whose time takes the minutes
    } casi[] = {
        {u"2600001"_s, true, u"2600001"_s},
        {u"2600001 "_s, true, u"2600001 "_s},
        {u"2600001 "_s, false, u"2600001"_s},
    };
    for (const auto &k : casi) {
        const QString &codice = k.codice;
        SCOPED_TRACE(("'" + codice + "'" + (k.gemella ? " twin" : "")).toStdString());
        if (!k.gemella) {
            ASSERT_TRUE(
                Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001 "_s}));
        }
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '012:30'"_s));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(2)}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
        QHash<QString, DbValue> riga = rigaRiaperta(1, codice == u"2600001"_s ? 1 : 2);
        riga.insert(u"KQ02_COD_NUMERO_KQ01"_s, codice);
        riga.insert(u"KQ02_VERSIONE"_s,
                    valore(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {codice}));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        stato.FrmNascosto = StatoPezza::Riapri;
        dati.primaEsecuzione = true;
        dati.tempoNetto = u"150"_s;
        dati.tempoLavoro = u"300"_s;
        dati.segnatempo = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        for (const QString &scheda : {u"2600001"_s, u"2600001 "_s})
            if (k.gemella || scheda == k.riceve) {
                EXPECT_EQ(
                    NullInTesto(valore(
                        u"SELECT KQ01_LAVORI AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {scheda})),
                    scheda == k.riceve ? u"012:33"_s : u"012:30"_s)
                    << "work order '" << scheda.toStdString() << "'";
            }
    }
}

// Two stations end pieces of one work order at once: this one's end comes
// while the other's, which added its minutes to the work order's processing
// time, is not yet committed. The time read is the other's, never the one
// before it, or the other's minutes would be lost.
TEST_P(FinePezzaTest, TheWorkOrdersProcessingTimeKeepsAnotherStationsEndCommittedMeanwhile)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '012:30'"_s));
    const QString c = conn();
    std::atomic<bool> scritto{false};
    std::thread altra([&] {
        {
            Transaction tx(c);
            EXPECT_TRUE(tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_LAVORI = '012:40'"_s)) << tx.lastError().toStdString();
            scritto = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    while (!scritto)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stato.FrmNascosto = StatoPezza::Nuovo;
    dati.primaEsecuzione = true;
    dati.tempoNetto = u"150"_s;
    dati.tempoLavoro = u"300"_s;
    dati.segnatempo = true;
    dialoghi.rispondi(0);
    const EsitoFinePezza esito = fine();
    altra.join();
    ASSERT_EQ(esito, EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_LAVORI AS Ritorno FROM KQ01_SCHEDE"_s)), u"012:43"_s);
}

// The work order's declared widths go with the piece; a width not given is
// stored as 0 and the station then shows that 0. A declared width typed for
// the piece itself (fields 18 and 60) is the piece's: it is stored as typed.
TEST_P(FinePezzaTest, DeclaredWidthsOfTheWorkOrder)
{
    struct Caso {
        QString utile, totale;         // fields 36 and 2 typed
        const char *dic, *totDic;      // KQ02_ALTEZZADIC, KQ02_ALTTOTDIC stored
        QString utileDopo, totaleDopo; // the fields afterwards
        QString utilePezza = {}, totalePezza = {}; // fields 18 and 60 typed; empty: not typed
    };
    const Caso casi[] = {
        {u"150"_s, u"160"_s, "150", "160", u"150"_s, u"160"_s},
        {u"150"_s, QString(), "150", "0", u"150"_s, u"0"_s},
        {u"  "_s, QString(), "0", "0", u"0"_s, u"0"_s},
        {u"150"_s, u"160"_s, "148", "160", u"150"_s, u"160"_s, u"148"_s},
        {u"150"_s, u"160"_s, "150", "158", u"150"_s, u"160"_s, {}, u"158"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.utile.toStdString() + "/" + c.totale.toStdString() + " typed " + c.utilePezza.toStdString() + "/"
                     + c.totalePezza.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        campi.imposta(36, c.utile);
        campi.imposta(2, c.totale);
        if (!c.utilePezza.isEmpty())
            campi.imposta(18, c.utilePezza);
        if (!c.totalePezza.isEmpty())
            campi.imposta(60, c.totalePezza);
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(campi.testo(18), QString::fromLatin1(c.dic));
        EXPECT_EQ(campi.testo(60), QString::fromLatin1(c.totDic));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_ALTEZZADIC, KQ02_ALTTOTDIC FROM KQ02_PEZZE"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(QString::fromLatin1(c.dic)));
        EXPECT_EQ(NullInValuta(q.value(1)), *Amount::fromDecimalString(QString::fromLatin1(c.totDic)));
        EXPECT_EQ(campi.testo(36), c.utileDopo);
        EXPECT_EQ(campi.testo(2), c.totaleDopo);
    }
}

// "RECU" over a piece an importer stored under its work order with the
// blank after the number: the piece and its stored rows are found whether
// the file names the work order as field 0 shows it or as the piece stores
// it, and a file that holds what is stored is the piece as stored.
TEST_P(FinePezzaTest, TheRecoveryFindsAnImportedPieceAndItsStoredRows)
{
    pezzaSalvata(1, 11, {u"S"_s, u"T"_s});
    const QStringList righe = righeDifettiPezza(u"2600001"_s, Amount(1), FacciaDifetti::Tutte, conn());
    ASSERT_EQ(righe.size(), 2);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600001 '"_s));
    const int64_t versione =
        NullInValuta(Ritorno(u"SELECT KQ02_VERSIONE AS Ritorno FROM KQ02_PEZZE"_s, {})).toInteger();
    for (const QString &nelFile : {u"2600001"_s, u"2600001 "_s}) {
        SCOPED_TRACE(u"'%1'"_s.arg(nelFile).toStdString());
        DatiSalvaPezza d{QString(), {}, {}, righe};
        d.dispo = nelFile;
        d.entrambiLati = true;
        d.registrata = PezzaSalvaPezza{Amount(1), Amount(11), versione};
        const EsameRecupero e = esaminaRecupero(d, conn());
        EXPECT_EQ(e.stato, StatoRecupero::Uguale) << qPrintable(e.errore);
        EXPECT_EQ(e.registrate.size(), 2);
        EXPECT_TRUE(e.nonRegistrate.isEmpty());
    }
}

// A stored piece ended again: the inspection date is written only while
// the row has no operator; the operator is always the one at the station
// now, and the suspended mark is dropped.
TEST_P(FinePezzaTest, EndedAgainTheDateStaysWithAnOperatorAndTheSuspendedMarkGoes)
{
    struct Caso {
        const char *nome, *operatore;
        QDate attesa;
    };
    const QDate prima(2026, 1, 2);
    const Caso casi[] = {
        {"with an operator the date stays", "LUIGI", prima},
        {"without an operator today's date", " ", QDate(2026, 3, 5)},
    };
    int prog = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        pezzaSalvata(prog, 100 + prog, {u"R1"_s});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ?, KQ02_DATA_LAV = ?, "
                                       u"KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = ?"_s,
                                       {QString::fromLatin1(c.operatore), DbValue(prima), Amount(prog)}));
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(prog, 100 + prog));
        stato.FrmNascosto = StatoPezza::Riapri;
        dati = {};
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                           {Amount(prog)})
                    && q.next());
        EXPECT_EQ(NullInData(q.value(0)).date(), c.attesa);
        EXPECT_EQ(NullInTesto(q.value(1)), u"MARIO"_s);
        EXPECT_EQ(NullInTesto(q.value(2)), QString());
    }
}

TEST_P(FinePezzaTest, RowsAreStoredByTheirKind)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_NoBon = 2"_s));
    caricaDispo();
    dati.righe = {rigaFp(u"AP"_s, 10, 10), rigaFp(u"AP"_s, 20, 20), rigaFp(u"AP"_s, 30, 30), rigaFp(u"BM"_s, 40, 45),
                  *scriviRigaDifetto(u"ALT"_s, Amount(50), Amount(148)), u"COM07PX"_s + rigaFp(u"X"_s, 60, 60).mid(7),
                  // A component mark as the list holds it reloaded from its
                  // stored row: "COM", its number where a defect keeps its end.
                  *scriviRigaDifetto(u"COM"_s, Amount(70), Amount(3)),
                  // And as typed: its to-metres left blank.
                  [] {
                      RigaDifetto r;
                      r.forma = FormaRiga::Grezzo;
                      r.codice = u"COM05"_s;
                      r.daMetri = Amount(80);
                      return *r.scrivi();
                  }()};
    dati.immagini = QStringList(dati.righe.size(), QString());
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    Query d(conn());
    ASSERT_TRUE(d.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_BONIFICO, KQ03_NOTE, KQ03_A_METRI, "
                       u"KQ03_GRPDIF FROM KQ03_DIFETTI ORDER BY KQ03_PROGDIFE"_s));
    struct Atteso {
        QString codice, dimensione;
        QString bonifico, nota, aMetri;
    };
    // The first two point defects are free (KQ11_NoBon 2), the third is not;
    // a running defect always carries its allowance.
    const QList<Atteso> attesi = {
        {u"A"_s, u"P"_s, u"0"_s, {}, u"10"_s},    {u"A"_s, u"P"_s, u"0"_s, {}, u"20"_s},
        {u"A"_s, u"P"_s, u"0,5"_s, {}, u"30"_s},  {u"B"_s, u"M"_s, u"1"_s, {}, u"45"_s},
        {u"ALT"_s, u"X"_s, u"0"_s, {}, u"148"_s}, {u"COM"_s, {}, u"0"_s, u"07"_s, u"7"_s},
        {u"COM"_s, {}, u"0"_s, u"03"_s, u"3"_s},  {u"COM"_s, {}, u"0"_s, u"05"_s, u"5"_s},
    };
    for (const Atteso &a : attesi) {
        SCOPED_TRACE(a.codice.toStdString());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(NullInTesto(d.value(0)), a.codice);
        EXPECT_EQ(NullInTesto(d.value(1)), a.dimensione);
        // A component row's size is stored as an empty text, not left Null.
        EXPECT_FALSE(d.value(1).isNull());
        EXPECT_EQ(NullInTesto(d.value(2)), a.bonifico);
        EXPECT_EQ(NullInTesto(d.value(3)), a.nota);
        EXPECT_EQ(NullInTesto(d.value(4)), a.aMetri);
        // A norm without a defect group: its rows carry an empty group.
        EXPECT_TRUE(d.value(5).isEmptyText());
    }
    // The measure and the component marks add nothing to the counts or the
    // defect length.
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUMDIFP AS Ritorno FROM KQ02_PEZZE"_s)), Amount(3));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUMDIFM AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_DIFCONT AS Ritorno FROM KQ02_PEZZE"_s)), Amount(5));
}

TEST_P(FinePezzaTest, AutomaticInversionIsStoredWithTheRowsOfANormalEnd)
{
    AgganciFinePezza a;
    QList<Amount> lunghezze;
    a.inverti = [&](const QStringList &righe, Amount lunghezza) {
        lunghezze << lunghezza;
        QStringList out;
        for (const QString &r : righe) {
            const RigaDifetto d = RigaDifetto::leggi(r);
            out << *scriviRigaDifetto(r.left(7).trimmed(), lunghezza - d.a(), lunghezza - d.da());
        }
        return out;
    };
    stato.lblinverti = u"s"_s;
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata);
    ASSERT_EQ(lunghezze, QList<Amount>{*Amount::fromDecimalString(u"120.5")});
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DA_METRI = 110.5 AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[0]).daMetri, *Amount::fromDecimalString(u"110.5"));
    // "Salva modifiche": the piece frame is hidden after the first save, no second inversion.
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    dialoghi.rispondi(0);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata);
    EXPECT_EQ(lunghezze.size(), 1);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DA_METRI = 110.5 AND KQ03_DIFETTO_KQ08 = 'A'"_s), 1);
}

// The rows are turned over the length the piece is stored with: a norm that
// cuts or halves the metres stores a shorter piece than the count, and a
// row turned over the count would lie past the stored piece's end.
TEST_P(FinePezzaTest, AutomaticInversionTurnsOverTheStoredLength)
{
    stato.lblinverti = u"s"_s;
    const struct {
        const char *flag1, *contatore, *lunghezza, *inizioA;
    } casi[] = {{"", "120,57", "120.57", "110.57"}, {"V", "120,57", "120.5", "110.5"},
                {"C", "120,7", "120.5", "110.5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag1);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Flag1 = ?"_s, {QString::fromLatin1(c.flag1)}));
        caricaDispo();
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        dati.immagini = {QString()};
        contatore = QString::fromLatin1(c.contatore);
        QList<Amount> lunghezze;
        AgganciFinePezza a;
        a.inverti = [&lunghezze](const QStringList &righe, Amount l) {
            lunghezze << l;
            return invertiRighe(righe, l);
        };
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const Amount lunghezza = *Amount::fromDecimalString(QString::fromLatin1(c.lunghezza));
        EXPECT_EQ(lunghezze, QList<Amount>{lunghezza});
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)), lunghezza);
        EXPECT_EQ(NullInValuta(valore(u"SELECT KQ03_DA_METRI AS Ritorno FROM KQ03_DIFETTI"_s)),
                  *Amount::fromDecimalString(QString::fromLatin1(c.inizioA)));
    }
}

// A norm that says "N" keeps the positions as they were typed; any other
// value, lower case included, or none lets the station turn them.
TEST_P(FinePezzaTest, AutomaticInversionFollowsTheNorm)
{
    stato.lblinverti = u"s"_s;
    const struct {
        const char *flag2; // nullptr: Null
        bool inverte;
    } casi[] = {{"N", false}, {"n", true}, {nullptr, true}, {"S", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2 ? c.flag2 : "<null>");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_Flag2 = ?"_s,
                                       {c.flag2 ? DbValue(QString::fromLatin1(c.flag2)) : DbValue()}));
        caricaDispo();
        int girate = 0;
        AgganciFinePezza a;
        a.inverti = [&girate](const QStringList &righe, Amount) {
            ++girate;
            return righe;
        };
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(girate, c.inverte ? 1 : 0);
    }
}

// A stored finished piece taken up again: "COMPLETATA" turns its defects,
// "SOSPENDI (non inverte difetti)" stores it the same way, with its own
// numbers and not as a suspended piece, without turning them.
TEST_P(FinePezzaTest, AReopenedPieceSuspendedIsStoredWithoutTurningItsDefects)
{
    stato.lblinverti = u"s"_s;
    pezzaSalvata(3, 41, {});
    for (const int risposta : {2, 0}) {
        SCOPED_TRACE(risposta);
        int girate = 0;
        AgganciFinePezza a;
        a.inverti = [&girate](const QStringList &righe, Amount) {
            ++girate;
            return righe;
        };
        campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(3, 41));
        campi.imposta(10, u"3"_s);
        campi.imposta(35, u"10"_s);
        campi.imposta(20, u"B"_s);
        campi.imposta(17, u"1"_s);
        stato.FrmNascosto = StatoPezza::Riapri;
        dati.primaEsecuzione = true;
        dati.frmPezzaVisibile = true;
        dialoghi.rispondi(int16_t(risposta));
        const qsizetype prima = dialoghi.domande.size();
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_GT(dialoghi.domande.size(), prima);
        EXPECT_EQ(dialoghi.domande[prima].risposte.value(2), u"SOSPENDI (non inverte difetti)"_s);
        EXPECT_EQ(rapporto.codice, risposta == 2 ? 7 : 0);
        EXPECT_EQ(girate, risposta == 2 ? 0 : 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = 3 AND KQ02_NUM_PEZZA = 41"_s), 1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), 4);
    }
}

// The counts of a stored piece take its other side's rows too: rows of that
// side that cannot be read are not counted as none.
TEST_P(FinePezzaTest, AStoredPieceWhoseOtherSideCannotBeReadIsNotStored)
{
    pezzaSalvata(3, 41, {});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_CODUNI"_s, Amount(41)}, {u"KQ03_DIFETTO_KQ08"_s, u"R"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_RETRO"_s, u"R"_s},
                               {u"KQ03_DA_METRI"_s, Amount(12345678901LL)}, {u"KQ03_A_METRI"_s, Amount(5)}});
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(3, 41));
    campi.imposta(10, u"3"_s);
    campi.imposta(35, u"10"_s);
    campi.imposta(20, u"B"_s);
    campi.imposta(17, u"1"_s);
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0);
    EXPECT_EQ(fine(), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"altro lato"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s)),
              Amount(40));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), 1);
}

TEST_P(FinePezzaTest, RemaldiModeStoresTheCauseAndNumbersInHundreds)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    for (const int causa : {2, 0}) {
        SCOPED_TRACE(causa);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(4); // "SCARICO"
        dialoghi.rispondi(int16_t(causa));
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(rapporto.causa, causa);
    }
    EXPECT_EQ(dialoghi.domande[1].domanda, u"Seleziona la causale"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s)), u"JQC"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)), QString());
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s)),
              Amount(static_cast<long long>(minimo + 100)));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_NUM_PEZZA AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s)),
              Amount(static_cast<long long>(minimo + 200)));
}

// A stored piece ended again in the Remaldi mode without the cause question
// loses the cause stored with it before.
TEST_P(FinePezzaTest, RemaldiModeWithoutTheCauseQuestionClearsAStoredCause)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    pezzaSalvata(1, 41, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_TEST1 = 'JQC'"_s));
    campi.caricaRiga(OrigineCampo::Pezza, rigaRiaperta(1, 41));
    campi.imposta(10, u"1"_s);
    stato.FrmNascosto = StatoPezza::Riapri;
    dati.primaEsecuzione = true;
    dialoghi.rispondi(0); // "SI"
    ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    const DbValue causa = valore(u"SELECT KQ02_TEST1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s);
    EXPECT_EQ(NullInTesto(causa), QString());
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// The Remaldi mode stores the panels of the piece and, once the garments per
// panel are given, the garments without a defect and those with one.
TEST_P(FinePezzaTest, RemaldiModeStoresPanelsAndGarments)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    // A norm whose customer numbering keeps the defect tally in KQ02_RP2:
    // the garments, counted after the numbering, take its place.
    const struct {
        const char *nCapi, *psp, *pannello, *pan1, *rp2, *rp3; // nullptr: not written
    } casi[] = {
        {"---", "", "12", "3", nullptr, nullptr},
        {"---", "SVN", "12", "3", "7", nullptr},
        {"4", "", "12", "3", "45", "3"},
        {"4", "SVN", "12", "3", "45", "3"},
    };
    int prog = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.nCapi) + " " + c.psp);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = ?"_s, {QString::fromLatin1(c.psp)}));
        caricaDispo();
        dati.nDif = u"7"_s;
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.panN = u"12.75"_s;
        dati.nCapi = QString::fromLatin1(c.nCapi);
        dati.numDife = u"3"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_PANNELLO, KQ02_PAN1, KQ02_RP2, KQ02_RP3 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                           {Amount(++prog)})
                    && q.next());
        const char *attesi[] = {c.pannello, c.pan1, c.rp2, c.rp3};
        for (int i = 0; i < 4; ++i) {
            if (attesi[i]) {
                EXPECT_EQ(NullInValuta(q.value(i)), *Amount::fromDecimalString(QString::fromLatin1(attesi[i]))) << i;
            } else {
                EXPECT_TRUE(q.value(i).isNull()) << i;
            }
        }
    }
}

// Once a piece of the Remaldi mode is stored its panels (field 19) and its
// defect rows of the panels (field 235) are open for corrections: "Salva
// modifiche" stores what is typed there, and the garments without a defect
// and with one follow it; what is not typed stays as stored, a correction
// stored included.
TEST_P(FinePezzaTest, RemaldiModeSaveChangesStoresThePanelsTyped)
{
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    const struct {
        const char *caso, *pannelli, *difetti; // typed into fields 19 and 235; nullptr: left as stored
        const char *pannello, *pan1, *rp2, *rp3;
    } casi[] = {
        {"nothing typed", nullptr, nullptr, "12", "3", "45", "3"},
        {"both typed", "10", "5", "10", "5", "35", "5"},
        {"the defect rows typed", nullptr, "4", "12", "4", "44", "4"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.panN = u"12.75"_s;
        dati.nCapi = u"4"_s;
        dati.numDife = u"3"_s;
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        campi.imposta(35, u"12,5"_s);
        campi.imposta(20, u"B7"_s);
        campi.imposta(17, u"1"_s);
        if (c.pannelli)
            campi.imposta(19, QString::fromLatin1(c.pannelli));
        if (c.difetti)
            campi.imposta(235, QString::fromLatin1(c.difetti));
        // Saved again without typing: what the first "Salva modifiche" stored stays.
        for (int volta = 1; volta <= 2; ++volta) {
            SCOPED_TRACE(volta);
            dialoghi.rispondi(0);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_PANNELLO, KQ02_PAN1, KQ02_RP2, KQ02_RP3 FROM KQ02_PEZZE"_s) && q.next());
            const char *attesi[] = {c.pannello, c.pan1, c.rp2, c.rp3};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(NullInValuta(q.value(i)), *Amount::fromDecimalString(QString::fromLatin1(attesi[i]))) << i;
        }
    }
}

// The Remaldi mode warns when the metres inspected exceed the declared ones
// by more than the tolerance of their band; the piece is saved all the same.
TEST_P(FinePezzaTest, RemaldiExcessOverTheDeclaredMetresWarns)
{
    struct Caso {
        const char *nome, *dichiarati, *resto;
        bool avviso;
    };
    const Caso casi[] = {
        {"6 % over a 5 % tolerance", "100", "-6", true},
        {"exactly the tolerance", "100", "-5", false},
        {"above the threshold the second tolerance", "200", "-16", false},
        {"above the threshold, over the second tolerance", "200", "-22", true},
        {"fewer metres than declared", "100", "3", false},
    };
    const QString testo = u"I metri visitati eccedono il limite dichiarato pezza. Avvertire l'ufficio"_s;
    stato.lblqvd = u"O"_s;
    const auto [minimo, massimo] = rangeAnnualePezze(2026);
    stato.pmin = minimo;
    stato.pmax = massimo;
    stato.QvdrLimiteP = u"150"_s;
    stato.QvdrPerc1P = u"5"_s;
    stato.QvdrPerc2P = u"10"_s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.qvdrDichiaratiPezza = QString::fromLatin1(c.dichiarati);
        dati.qvdrRestoPezza = QString::fromLatin1(c.resto);
        prompt.shown.clear();
        dialoghi.rispondi(4); // "SCARICO"
        dialoghi.rispondi(0);
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        bool visto = false;
        for (const auto &m : std::as_const(prompt.shown))
            visto = visto || m.text == testo;
        EXPECT_EQ(visto, c.avviso);
    }
}

} // namespace
} // namespace tz
