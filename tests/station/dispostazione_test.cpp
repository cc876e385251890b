// The work order at a station over its context, without a form: the search
// over the open work orders and the metres of the loaded one.
#include "core/dialoghiscriptati.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/dispostazione.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// A station's context over objects of its own.
struct StazioneNuda {
    // Declared before ctx because ctx is built from them, and members are initialised in the order
    // of declaration.
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    // The context works on the objects above, not on copies: what a test puts into campi or stato
    // is what the called function sees, and its changes show there. Connection and status line
    // stay empty.
    ContestoStazione ctx{.campi = campi, .stato = stato, .dispo = dispo, .metri = metri, .connection = {}, .statusLine = {}};
};

TEST(CercaDispo, TheStationModeChoosesTheSearchAndTheChoiceGoesToFieldZero)
{
    struct Caso {
        const char *nome;
        // The two station texts that choose the search. The "qvd" case sets both and shows that
        // "O" in lblqvd wins over "RETRO " in LRetro.
        QString lblqvd, lretro;
        QString scelta;             // empty: the search is cancelled
        DialogoRicerca dialogo;
        // A piece of the query found in one variant and not in the other, so the right dialog with
        // the wrong query still fails.
        QString colonnaDistintiva;  // in pSelect
        QString campo0;             // afterwards
        bool zeriradIlleggibile = false; // stands but cannot be read: no list opens, the station says why
    };
    const QList<Caso> casi = {
        {"qvd", u"O"_s, u"RETRO "_s, u"2600001"_s, DialogoRicerca::frmZTricercaGrande,
         u"KQ01_CLIENTE as Cliente  FROM"_s, u"2600001"_s},
        {"back side", u"N"_s, u"RETRO "_s, u"2600002"_s, DialogoRicerca::frmZTricerca,
         u"KQ01_DISPOCLI as DispoCliente"_s, u"2600002"_s},
        {"cancelled", u"N"_s, u" "_s, {}, DialogoRicerca::frmZTricerca, u"KQ01_CLIENTE as Cliente  FROM"_s,
         u"PRIMA"_s},
        {"zerirad.ini unreadable", u"N"_s, u" "_s, {}, {}, {}, u"PRIMA"_s, true},
    };
    test::ScratchFolder dir;
    // Present and empty, which is a readable file; only the last case makes it unreadable.
    dir.write(u"zerirad.ini"_s, "");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // New for each case, so the recorded searches and messages are those of this call alone.
        ScriptedDialogs dialoghi;
        ScriptedPromptService prompt;
        if (c.zeriradIlleggibile) {
            QFile::remove(dir.file(u"zerirad.ini"_s));
            // A folder under the file's name exists but cannot be read as a file, which is not the
            // same as a missing one.
            ASSERT_TRUE(QDir(dir.path()).mkdir(u"zerirad.ini"_s));
        }
        StazioneNuda s;
        s.stato.lblqvd = c.lblqvd;
        s.stato.LRetro = c.lretro;
        // A marker: after a cancelled search it must still be there, which tells an untouched
        // field from one that was cleared.
        s.campi.imposta(0, u"PRIMA"_s);
        if (!c.scelta.isEmpty())
            dialoghi.scegli(c.scelta);
        // An empty result stands both for a cancelled search and for one that could not open; only
        // the message tells them apart.
        EXPECT_EQ(cercaDispo(s.ctx), c.scelta);
        EXPECT_EQ(s.campi.testo(0), c.campo0);
        if (c.zeriradIlleggibile) {
            EXPECT_TRUE(dialoghi.ricerche.isEmpty());
            EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
            // The file is put back before going on, as the folder is shared by the cases.
            ASSERT_TRUE(QDir(dir.path()).rmdir(u"zerirad.ini"_s));
            dir.write(u"zerirad.ini"_s, "");
            continue;
        }
        EXPECT_TRUE(prompt.messages().isEmpty());
        // Stops the test on an empty list, since first() below needs an entry.
        ASSERT_EQ(dialoghi.ricerche.size(), 1);
        EXPECT_EQ(dialoghi.ricerche.first().first, c.dialogo);
        EXPECT_TRUE(dialoghi.ricerche.first().second.pSelect.contains(c.colonnaDistintiva))
            << qPrintable(dialoghi.ricerche.first().second.pSelect);
        EXPECT_EQ(s.campi.testo(0), c.campo0);
        EXPECT_FALSE(s.dispo.dispo()); // the load is the caller's
    }
}

class AggiornaMetriDispoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        // The base prepares the fixture that the helpers below write into, so it comes first.
        StazioneDbTest::SetUp();
        useDatabase(&registerStationComandiDispo);
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        norma(u"N1"_s);
        // The single piece of the order at load time: 10 metres inspected and 90 remaining in the
        // expected fields.
        pezza(1, u"10"_s);
    }
    // Takes the metres with a decimal point, as in "5.5", while the station's fields show a comma.
    // The text must be a valid number, because the parsed result is dereferenced without a check.
    void pezza(int prog, const QString &metri)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(metri)}});
    }
    ScriptedPromptService prompt;
};

TEST_P(AggiornaMetriDispoTest, FieldsFollowThePiecesOfTheLoadedWorkOrder)
{
    enum class Dopo { NuovaPezza, PezzeIlleggibili };
    struct Caso {
        const char *nome;
        // Without a loaded order there is nothing to refresh, so the fields must keep their
        // markers even though a new piece was stored.
        bool carica;
        Dopo dopo;
        bool aggiornati;
        // Fields 23 and 40 after the call, inspected and remaining metres. A second piece of 5.5
        // gives 10 + 5.5 = 15.5 and leaves 84.5, the same total of 100 as 10 and 90 before.
        QString campo23, campo40;
    };
    const QList<Caso> casi = {
        {"a piece stored since the load", true, Dopo::NuovaPezza, true, u"15,5"_s, u"84,5"_s},
        {"nothing loaded", false, Dopo::NuovaPezza, false, u"x"_s, u"y"_s},
        // The figures of the load stay.
        {"pieces unreadable", true, Dopo::PezzeIlleggibili, false, u"10"_s, u"90"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        StazioneNuda s;
        // Values no calculation could give, so any write to the fields is noticed.
        s.campi.imposta(23, u"x"_s);
        s.campi.imposta(40, u"y"_s);
        if (c.carica) {
            ASSERT_EQ(s.dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
            // Copies the figures of the load into the fields, so the unreadable case has real
            // numbers to keep.
            s.campi.imposta(23, s.dispo.dispo()->metri.testoIspezionati);
            s.campi.imposta(40, s.dispo.dispo()->metri.testoRimanenti);
        }
        // Used both to disturb the table and to restore it. Renaming makes the read of the pieces
        // fail while their rows stay intact.
        Query q(conn());
        if (c.dopo == Dopo::NuovaPezza)
            pezza(2, u"5.5"_s);
        else
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s)) << qPrintable(q.lastError());

        // False covers both nothing loaded and a failed read; in either case the fields are left
        // as they were.
        EXPECT_EQ(aggiornaMetriDispo(s.ctx), c.aggiornati);
        EXPECT_EQ(s.campi.testo(23), c.campo23);
        EXPECT_EQ(s.campi.testo(40), c.campo40);

        // The table as it was for the next case.
        if (c.dopo == Dopo::NuovaPezza)
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s));
        else
            ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    }
    // Checked after all the cases: even the failed read opens no box.
    EXPECT_TRUE(prompt.shown.isEmpty()) << qPrintable(prompt.lastMessage());
}

// TEST_P bodies run only for the parameters of an instantiation, so without this line the test
// above would not be run.
TZ_INSTANTIATE_DB_TEST(AggiornaMetriDispoTest);

} // namespace
} // namespace tz
