/*
 * Gives a test one stored piece and a label press to run on it, with the form and the printers
 * replaced by objects the test can read. SetUp writes the work order, norm and piece, then ties
 * the station struct `s` to the in-memory fields `campi` and the hooks in `a` to recording lists.
 * A test calls mostra() to bring a stored row into those fields, changes fields or settings as its
 * case needs, then calls premi(). The outcome is read from the returned value, the lists and the
 * database. The row must exist before mostra(), and mostra() must come before the press, which
 * reads the fields and not the test's arguments.
 */
#pragma once
// The label print command on a stored piece, on both engines: work order,
// piece and station as a press finds them. Its cases are split by what they
// look at: the press and its refusals, the origin serials and the Qvd and
// Quzo modes, the twins.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "labels/gemelle.h"
#include "labels/stampacartellino.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "station/campitarno.h"
#include "station/campirifiutati.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

namespace tz::test {

using namespace Qt::StringLiterals;
using labels::EsitoStampa;

inline void registraStampaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
    labels::registerLabelPrintSchema();
}

class StampaCartellinoTest : public StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraStampaTest);
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_ALTEZZA"_s, u"160"_s}});
        norma(u"N1"_s);
        pezza(1, 101, {{u"KQ02_TEMPO_LAV"_s, Amount(1000)}, {u"KQ02_TEMPO_NET"_s, Amount(1200)}});
        // These lambdas go to the live `campi`, so a field the test changes after SetUp is seen by
        // the press, and what the press writes back can be read from `campi` afterwards.
        s.leggi = [this](int i) { return campi.testo(i); };
        s.scrivi = [this](int i, const QString &t) { campi.imposta(i, t); };
        s.rigaPezza = [this] { return campi.riga(OrigineCampo::Pezza); };
        s.didascalia = &didascaliaColonnaPezza;
        s.rigaCaricata = [this] { return campi.rigaComeRegistrata(); };
        s.colonnaRegistrata = [this](const QString &colonna, const DbValue &valore) {
            campi.impostaColonna(OrigineCampo::Pezza, colonna, CampiTarno::testoDaValore(colonna, valore));
        };
        s.didascalieColonne = CampiTarno::didascalieColonnePezza();
        s.connection = conn();
        s.codiceNorma = u"N1"_s;
        // Slots 0 and 1 are complete and stand for layouts 2 and 5; the other two each lack one
        // condition, so a label from either is an error.
        s.slot[0] = {u"2"_s, u"3"_s, true, true};
        s.slot[1] = {u"5"_s, u"1234"_s, true, true};
        s.slot[2] = {u"7"_s, u"9"_s, false, true};   // unticked: nothing
        s.slot[3] = {QString(), u"1"_s, true, true}; // no layout: nothing
        a.stampaEtichetta = [this](int et, int x, int y, const QString &st) {
            EXPECT_EQ(x, 10);
            EXPECT_EQ(y, 10);
            stampe << QString::number(et) + u"@"_s + st;
            // Field 70 is copied at the moment of each label, at the same index as in `stampe`,
            // because its value after the press would not show what it held for an earlier label.
            campo70AllaStampa << campi.testo(70);
            return true;
        };
        // Only this key has a printer; any other gives an empty name. Layout 2 sent to it is
        // recorded as "2@Zebra".
        a.stampanteDaChiave = [](const QString &k) { return k == u"Stamp003" ? u"Zebra"_s : QString(); };
        a.stato = [this](const QString &t) { statiMostrati << t; };
        // Settings are keyed "section/key", and one the test has not set reads as an empty string.
        a.zerirad = [this](const QString &sez, const QString &k) { return ini.value(sez + u"/"_s + k); };
        a.azioni = [this](const QString &sez, const QString &k) { return azioni.value(sez + u"/"_s + k); };
        a.dopoStampa = [this](const labels::DopoStampa &d) {
            dopo << d;
            return esitoDopo;
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    void pezza(int prog, int numero, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(numero)},      {u"KQ02_MT_LORDI"_s, Amount(40)},
                          {u"KQ02_PESO_NETTO"_s, Amount(12)},         {u"KQ02_BAGNO"_s, u"B7"_s},
                          {u"KQ02_SCELTA"_s, Amount(1)},              {u"KQ02_IMPORTSTATUS"_s, u"0"_s}};
        // A column given in `altri` replaces the default instead of being added beside it, so the
        // insert never names a column twice: passing KQ02_BAGNO changes "B7", while KQ02_TEMPO_LAV
        // is appended.
        for (const auto &x : altri) {
            auto it = std::find_if(v.begin(), v.end(), [&](const auto &y) { return y.first == x.first; });
            if (it != v.end())
                it->second = x.second;
            else
                v.append(x);
        }
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    // The piece into the fields, as the station shows it after its end.
    void mostra(int prog)
    {
        Query q(conn());
        // Looks the row up by `dispoSalvata`, while pezza() stores "2600001" unless `altri`
        // overrides it, so the two must agree. A failed ASSERT leaves only this helper; the
        // calling test runs on.
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {dispoSalvata, Amount(prog)}));
        ASSERT_TRUE(q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        // Set after the row is loaded, so that field 0 ends up without the blank a stored number
        // may carry.
        campi.imposta(0, u"2600001"_s);
        campi.imposta(43, u"ST1"_s);
        campi.imposta(1, u"15"_s);
    }
    EsitoStampa premi()
    {
        labels::StampaCartellino c(s, a);
        const EsitoStampa e = c.esegui();
        // The command object is local to this call, so its step is kept here for the test to
        // check.
        passo = c.passo();
        return e;
    }
    // Every stored piece, column by column.
    QString pezze()
    {
        QStringList righe;
        Query q(conn());
        // Taken before and after a press, the two strings are equal only if no column changed; the
        // ordering keeps the pieces in sequence between calls.
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s));
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                righe << q.columnName(i) + u"="_s + NullInTesto(q.value(i));
        return righe.join(u"|"_s);
    }
    QString colonna(const QString &col, int prog = 1)
    {
        // The column name is joined into the text because a placeholder can bind only values. The
        // work order is fixed here and does not follow `dispoSalvata`.
        return NullInTesto(Ritorno(u"SELECT "_s + col + u" AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                   "AND KQ02_COD_PROG = ?"_s,
                                   {u"2600001"_s, Amount(prog)}, conn()));
    }

    // The work order as the pieces mostra() loads are stored: an importer's
    // rows keep a blank after the number, field 0 shows it without.
    QString dispoSalvata = u"2600001"_s;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    labels::StazioneStampa s;
    labels::AgganciStampa a;
    QHash<QString, QString> ini, azioni;
    QStringList stampe, statiMostrati, campo70AllaStampa;
    QList<labels::DopoStampa> dopo;
    labels::EsitoDopoStampa esitoDopo;
    int passo = 0;
};

} // namespace tz::test
