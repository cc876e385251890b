/*
 * Builds the common starting point for the parameterised piece tests: a work order, its customer
 * and the station objects that the code under test works on. SetUp writes the rows every test
 * needs but not the norm, so a test first calls conNorma with the columns it wants, if it needs a
 * loaded work order. The row helpers then add pieces, defects and origin pieces, and ctx() hands
 * the same station objects to the functions tested.
 */
#pragma once
// The piece start and choice on the test database: work order 2600001 and
// the station's state around it. Its cases are split by command: the lists
// and loads, the start, copy and sewing, the origin pieces.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/sceltapezza.h"
#include "station/pezza/trovapezza.h"
#include "station/stationtest.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace tz::test {

using namespace Qt::StringLiterals;

inline const QString kPezzaDispo = u"2600001"_s;

class PezzaDbTest : public StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationPezza);
        // The card refers to customer 15, written next, and to norm N1, which conNorma writes
        // later so that each test can choose its columns.
        scheda(kPezzaDispo, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15, {{u"KQ12_ATTCONT"_s, u"N"_s}, {u"KQ12_CONTA"_s, Amount(41)}});
        campi.imposta(43, u"7"_s);
        metri.txtmetstd = u"1"_s;
    }
    void TearDown() override
    {
        // The handler is set through a free function and would outlive the fixture, so it is reset
        // before the next test.
        impostaMostraDomanda({});
        StazioneDbTest::TearDown();
    }
    // The norm with these columns, and the work order loaded with it.
    void conNorma(const RecordValues &colonne = {})
    {
        norma(u"N1"_s, colonne);
        // A failed ASSERT leaves only this helper: the calling test goes on, with field 0 not set.
        ASSERT_EQ(dispo.carica(kPezzaDispo, {}), EsitoCaricamento::Caricata);
        campi.imposta(0, kPezzaDispo);
    }
    // Columns in altri win over the defaults. With prog 1, P1 and 30 metres, the row also gets
    // number 2600001 and KQ02_SOSP "N". The progressive is written regardless, so altri must not
    // repeat it.
    void pezza(int prog, const RecordValues &altri = {})
    {
        const auto dato = [&altri](const char *colonna) {
            return std::any_of(altri.cbegin(), altri.cend(), [colonna](const auto &c) { return c.first == colonna; });
        };
        RecordValues v = {{u"KQ02_COD_PROG"_s, Amount(prog)}};
        if (!dato("KQ02_COD_NUMERO_KQ01"))
            v.append({u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo});
        v += altri;
        if (std::none_of(altri.cbegin(), altri.cend(), [](const auto &c) { return c.first == u"KQ02_SOSP"; }))
            v.append({u"KQ02_SOSP"_s, u"N"_s});
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void difetto(int prog, const QString &codice, int da, std::optional<int> a)
    {
        // Stays null when no end metre is given, leaving the defect open-ended.
        DbValue aMetri;
        if (a)
            aMetri = Amount(*a);
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kPezzaDispo},
                                   {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice},
                                   {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, aMetri}});
    }
    // An empty zerirad is stored as NULL, not as empty text.
    void origine(const QString &numero, const QString &zerirad = {}, int metri = 0)
    {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, numero},
                                        {u"KQ21_ZERIRAD"_s, zerirad.isEmpty() ? DbValue() : DbValue(zerirad)},
                                        {u"KQ21_METRI"_s, Amount(metri)}});
    }
    QString prenotata(const QString &numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE TRIM(KQ21_NUMPEZCLI_KQ02) = ?"_s, {numero}));
        return q.next() ? NullInTesto(q.value(0)) : u"<none>"_s;
    }
    // No row and a NULL first column both come back as a null value.
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue();
    }
    ContestoStazione ctx()
    {
        return ContestoStazione{campi, stato, dispo, metri, {}, {}};
    }

    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    SchermoPezza schermo;
    AgganciPezza hook;
    devices::ConteggioMetri metri;
    QString &contatore = metri.txtvalore; // what the counter shows
    ScriptedPromptService prompt;
    // Each scegli() answers one search; a search with no answer left counts as cancelled.
    ScriptedDialogs dialoghi;
};

} // namespace tz::test
