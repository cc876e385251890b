// The demo folder as the inspection station sees it: the start-up reads a
// named station with a configured "039" counter, and every open work order
// of the demo loads.
#include "core/convert.h"
#include "core/demo.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "station/avviotarno.h"
#include "station/caricadispo.h"
#include "station/pezza/sceltapezza.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class DemoStazioneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQualityArea();
        registerStationArea();
        QString error;
        ASSERT_TRUE(createDemoFolder(m_folder.path(), &error)) << error.toStdString();
        m_conn = u"Driver=QSQLITE;Database="_s + m_folder.file(u"tarnozt.db"_s);
    }
    void TearDown() override { Database::closeThreadConnections(); }

    test::ScratchFolder m_folder;
    QString m_conn;
};

TEST_F(DemoStazioneTest, TheStationStartsOnTheDemoSettings)
{
    const EsitoAvvio e = AvvioTarno().leggi();
    EXPECT_EQ(e.nomeZerirad, u"TAVOLO1"_s);
    EXPECT_TRUE(e.contametriConfigurato) << e.titolo.toStdString();
    EXPECT_EQ(e.dispositivi.contametri.versione, u"039"_s);
    EXPECT_EQ(e.dispositivi.contametri.dispositivo, m_folder.file(u"ttyLettoreCM78"_s));
    EXPECT_TRUE(e.logga);
    EXPECT_EQ(e.stato.pmin, 1);
    EXPECT_EQ(e.stato.pmax, 999999);
    // The calibration file says the counter was checked today.
    EXPECT_FALSE(e.promemoriaTaratura);
    // ...and asks for a new run once 30 days have passed.
    EXPECT_TRUE(AvvioTarno(QDate::currentDate().addDays(30)).leggi().promemoriaTaratura);
}

TEST_F(DemoStazioneTest, EveryOpenWorkOrderLoadsWithItsLabelSlots)
{
    ScriptedPromptService prompt;
    Query q(m_conn);
    ASSERT_TRUE(q.exec(u"select KQ01_COD_NUMERO_KQ02 from KQ01_SCHEDE where KQ01_STATO = 'A' "
                       "order by KQ01_COD_NUMERO_KQ02"_s))
        << q.lastError().toStdString();
    QStringList aperte;
    while (q.next())
        aperte << NullInTesto(q.value(0));
    ASSERT_GE(aperte.size(), 2);
    // The label slots each norm shows, with the names of QzMagaEtic.ini.
    const QHash<QString, QStringList> etichette = {
        {u"STD"_s, {u"Etichetta pezza"_s}},
        {u"LUX"_s, {u"Etichetta pezza"_s, u"Etichetta cliente"_s}},
        {u"PTI"_s, {u"Etichetta pezza"_s}},
    };
    QSet<QString> norme;
    for (const QString &numero : aperte) {
        DispoCorrente stazione(m_conn);
        ASSERT_EQ(stazione.carica(numero, {false, true}), EsitoCaricamento::Caricata) << numero.toStdString();
        const DispoStazione &d = *stazione.dispo();
        const QString norma = NullInTesto(d.campo(u"KQ01_NORMA"_s));
        norme << norma;
        EXPECT_TRUE(d.metri.letti);
        QStringList mostrate;
        for (const SlotEtichetta &s : d.slot)
            if (s.visibile)
                mostrate << s.caption;
        EXPECT_EQ(mostrate, etichette.value(norma)) << numero.toStdString();
    }
    EXPECT_EQ(norme, (QSet<QString>{u"STD"_s, u"LUX"_s, u"PTI"_s}));
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_F(DemoStazioneTest, OperatorsAndTheSuspendedPiece)
{
    EXPECT_TRUE(VerificaPasswordOperatore(m_conn, u"OP1"_s, u"1234"_s));
    EXPECT_TRUE(VerificaPasswordOperatore(m_conn, u"OP2"_s, u"5678"_s));
    EXPECT_FALSE(VerificaPasswordOperatore(m_conn, u"OP2"_s, u"1234"_s));

    Query q(m_conn);
    ASSERT_TRUE(q.exec(u"select s.KQ01_STATO from KQ02_PEZZE p join KQ01_SCHEDE s "
                       "on s.KQ01_COD_NUMERO_KQ02 = p.KQ02_COD_NUMERO_KQ01 "
                       "where p.KQ02_COD_PROG >= 7000 and p.KQ02_COD_PROG < 8000"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"A"_s);
}

// What the piece inspection needs of the demo: each norm's defect group has
// point and running codes, the three ways of counting allowances load with
// their points panel, the customers' numbering choices and profiles are
// there, and the pieces in range include a suspended and a scrap one.
TEST_F(DemoStazioneTest, DefectCodesNormsAndCustomersForTheInspection)
{
    ScriptedPromptService prompt;
    Query q(m_conn);
    ASSERT_TRUE(q.exec(u"select KQ08_GrpDif, KQ08_CodDif, KQ08_COD_DIF_KQ03, KQ08_PUNTIFORM from KQ08_TABDIFETTI"_s))
        << q.lastError().toStdString();
    QHash<QString, QSet<QString>> tipiPerGruppo;
    int codici = 0;
    while (q.next()) {
        const QString gruppo = NullInTesto(q.value(0)).trimmed();
        const QString codice = NullInTesto(q.value(1)).trimmed();
        ++codici;
        // Typed as three characters and looked up as group + code.
        EXPECT_EQ(codice.size(), 3) << codice.toStdString();
        EXPECT_EQ(NullInTesto(q.value(2)).trimmed(), gruppo + codice);
        tipiPerGruppo[gruppo] << NullInTesto(q.value(3)).trimmed();
    }
    EXPECT_GE(codici, 12);
    // Point ("P") and linear ("L"), the two letters the defect table's form offers.
    for (const QString &gruppo : {u"A"_s, u"B"_s})
        EXPECT_EQ(tipiPerGruppo.value(gruppo), (QSet<QString>{u"P"_s, u"L"_s})) << gruppo.toStdString();

    // Every defect row of the demo names a code of its group.
    ASSERT_TRUE(q.exec(u"select count(*) from KQ03_DIFETTI d where not exists (select 1 from KQ08_TABDIFETTI t "
                       "where t.KQ08_CodDif = d.KQ03_DIFETTO_KQ08 and t.KQ08_GrpDif = d.KQ03_GRPDIF)"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);

    // Each norm by the work order that uses it: points panel and defect group.
    // LUX asks for an RFID tag on every piece, for the demo's tag printer.
    const struct {
        const char *norma, *tipoPunti, *gruppo;
        bool pannelloQvd;
        const char *profilo;
    } attesi[] = {{"STD", "0", "A", false, ""}, {"LUX", "3", "A", false, "RFI"}, {"PTI", "4", "B", true, ""}};
    for (const auto &a : attesi) {
        ASSERT_TRUE(q.exec(u"select min(KQ01_COD_NUMERO_KQ02) from KQ01_SCHEDE where KQ01_STATO = 'A' and KQ01_NORMA = ?"_s,
                           {QString::fromLatin1(a.norma)}));
        ASSERT_TRUE(q.next());
        DispoCorrente stazione(m_conn);
        ASSERT_EQ(stazione.carica(NullInTesto(q.value(0)), {false, false}), EsitoCaricamento::Caricata) << a.norma;
        EXPECT_EQ(stazione.dispo()->tipoPunti, QLatin1String(a.tipoPunti)) << a.norma;
        EXPECT_EQ(stazione.dispo()->gruppoDifetti, QLatin1String(a.gruppo)) << a.norma;
        EXPECT_EQ(stazione.dispo()->pannelloQvd, a.pannelloQvd) << a.norma;
        EXPECT_EQ(stazione.dispo()->norma.PSP.trimmed(), QLatin1String(a.profilo)) << a.norma;
    }

    ASSERT_TRUE(q.exec(u"select KQ12_ATTCONT, KQ12_PSP from KQ12_CliNorm"_s));
    QSet<QString> numerazioni, profili;
    while (q.next()) {
        numerazioni << NullInTesto(q.value(0)).trimmed();
        profili << NullInTesto(q.value(1)).trimmed();
    }
    EXPECT_TRUE(numerazioni.contains(u"E"_s) && numerazioni.contains(u"S"_s));
    EXPECT_TRUE(profili.contains(u"QV6"_s) && profili.contains(u"OWZ"_s));

    // Pieces of open work orders: a suspended one (7000 to 7999) and a scrap
    // one (9000 on, grade 9); the global numbers lie in the station's range.
    ASSERT_TRUE(q.exec(u"select p.KQ02_COD_PROG, p.KQ02_SCELTA, p.KQ02_NUM_PEZZA from KQ02_PEZZE p join KQ01_SCHEDE s "
                       "on s.KQ01_COD_NUMERO_KQ02 = p.KQ02_COD_NUMERO_KQ01 where s.KQ01_STATO = 'A'"_s));
    bool sospesa = false, scarto = false;
    const EsitoAvvio avvio = AvvioTarno().leggi();
    while (q.next()) {
        const int prog = int(NullInLong(q.value(0)));
        sospesa |= prog >= 7000 && prog < 8000;
        scarto |= prog >= 9000 && NullInLong(q.value(1)) == 9;
        const int64_t numero = NullInLong(q.value(2));
        EXPECT_TRUE(numero >= avvio.stato.pmin && numero <= avvio.stato.pmax) << numero;
    }
    EXPECT_TRUE(sospesa);
    EXPECT_TRUE(scarto);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

// The demo's stored pieces can be taken up again at the station: the piece
// choice offers the ended pieces and the suspended one of the first work
// order, and the scrap piece of the third.
TEST_F(DemoStazioneTest, ThePieceChoiceOffersTheStoredPiecesForReopening)
{
    ScriptedPromptService prompt;
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    const struct {
        const char *dispo;
        QList<int64_t> pezze, scarti;
    } casi[] = {
        {"00001", {1, 2, 3, 7000}, {}},
        {"00003", {1, 2, 3}, {9000}},
    };
    for (const auto &c : casi) {
        const QString numero = yy + QLatin1String(c.dispo);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo(m_conn);
        ASSERT_EQ(dispo.carica(numero, {false, false}), EsitoCaricamento::Caricata) << c.dispo;
        campi.imposta(0, numero);
        devices::ConteggioMetri metri;
        ContestoStazione ctx{campi, stato, dispo, metri, m_conn, {}};
        SchermoPezza schermo;
        const DatiSceltaPezza d = preparaScelta(ctx, schermo, false);
        const auto progressivi = [](const QList<RigaPezzaLista> &righe) {
            QList<int64_t> out;
            for (const RigaPezzaLista &r : righe)
                out.append(r.prog.wholePart());
            return out;
        };
        EXPECT_EQ(progressivi(d.ListPezze), c.pezze) << c.dispo;
        EXPECT_EQ(progressivi(d.listscarti), c.scarti) << c.dispo;
    }
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

} // namespace
} // namespace tz
