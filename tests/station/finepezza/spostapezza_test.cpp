#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/registrazione.h"
#include "station/finepezza/spostapezza.h"
#include "station/operatoridispo.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraSpostaPezzaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
}

class SpostaPezzaTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraSpostaPezzaTest);
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"OLD"_s}});
        scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"NEW"_s}});
        for (int p : {1, 12, 7000})
            pezza(u"2600002"_s, p, 100 + p);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    void pezza(const QString &dispo, int prog, int numero, const QString &sosp = {})
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                 {u"KQ02_BAGNO"_s, u"OLD"_s},
                                 {u"KQ02_SOSP"_s, sosp}});
        for (int i = 1; i <= 2; ++i)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"X"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(i)}});
    }
    // The piece just saved at the station.
    void sullaStazione(int prog, int numero)
    {
        campi.imposta(0, u"2600001"_s);
        campi.caricaRiga(OrigineCampo::Pezza,
                         {{u"KQ02_COD_PROG"_s, Amount(prog)}, {u"KQ02_NUM_PEZZA"_s, Amount(numero)}});
        campi.imposta(42, u"MARIO"_s);
    }
    int conta(const QString &sql)
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + sql)).toInteger());
    }
    RisultatoSposta sposta(const QString &destinazione = u"2600002"_s)
    {
        OpzioniSposta o;
        o.scegliDispo = [destinazione] { return destinazione; };
        o.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); };
        return spostaPezza(ctx, o);
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
};

TEST_P(SpostaPezzaTest, PieceAndRowsMoveIntoTheNextProgressiveOfTheTarget)
{
    struct Caso {
        int prog;
        int atteso;
    };
    // Finished and suspended pieces into the finished range, scrap into the scrap range.
    for (const Caso &c : {Caso{3, 13}, Caso{7005, 14}, Caso{9004, 9000}}) {
        SCOPED_TRACE(c.prog);
        pezza(u"2600001"_s, c.prog, 500 + c.prog);
        sullaStazione(c.prog, 500 + c.prog);
        dialoghi.rispondi(0);
        const RisultatoSposta r = sposta();
        ASSERT_EQ(r.esito, EsitoSposta::Spostata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivo, Amount(c.atteso));
        EXPECT_EQ(campi.testo(0), u"2600002"_s);
        EXPECT_EQ(campi.testo(10), QString::number(c.atteso));
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 0);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = %1 AND "
                        u"KQ02_NUM_PEZZA = %2 AND KQ02_BAGNO = 'NEW'"_s.arg(c.atteso)
                            .arg(500 + c.prog)),
                  1);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600002' AND KQ03_COD_PROG = %1"_s.arg(c.atteso)),
                  2);
    }
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA' AND KQ30_DETTAGLI = 'DA 2600001A 2600002' "
                    u"AND KQ30_CHI = 'MARIO' AND KQ30_PEZZA = '503'"_s),
              1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 3);
}

TEST_P(SpostaPezzaTest, LabelledPieceOrNoPieceIsRefused)
{
    pezza(u"2600001"_s, 3, 503, u"S"_s);
    for (const bool conPezza : {true, false}) {
        sullaStazione(conPezza ? 3 : 4, 503);
        EXPECT_EQ(sposta().esito, EsitoSposta::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non è possibile spostare una pezza di cui è già stato stampato il cartellino. Rivolgersi all'ufficio"_s);
    }
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 1);
}

TEST_P(SpostaPezzaTest, AnswersNoOrNoTargetChangeNothing)
{
    pezza(u"2600001"_s, 3, 503);
    sullaStazione(3, 503);
    dialoghi.rispondi(1);
    EXPECT_EQ(sposta().esito, EsitoSposta::Annullata);
    dialoghi.rispondi(0);
    prompt.answer(Answer::No);
    EXPECT_EQ(sposta().esito, EsitoSposta::Annullata);
    dialoghi.rispondi(0);
    EXPECT_EQ(sposta(u"  "_s).esito, EsitoSposta::Annullata);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s), 1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
}

TEST_P(SpostaPezzaTest, AFailedWriteMovesNothing)
{
    pezza(u"2600001"_s, 3, 503);
    sullaStazione(3, 503);
    // The log row cannot be written (a piece number longer than its column).
    campi.imposta(41, QString(60, u'9'));
    dialoghi.rispondi(0);
    EXPECT_EQ(sposta().esito, EsitoSposta::NonRiuscita);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' AND KQ03_COD_PROG = 3"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s), 1);
    EXPECT_EQ(campi.testo(0), u"2600001"_s);
}

TZ_INSTANTIATE_DB_TEST(SpostaPezzaTest);

} // namespace
} // namespace tz
