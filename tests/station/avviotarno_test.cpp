/*
 * Writes settings files into a scratch folder, runs AvvioTarno::leggi() on them and checks the
 * EsitoAvvio that comes back. SettingsTable pairs the text of the two files with a function that
 * checks the fields the case is about. CalibrationReminder varies the period and the record of the
 * last run, and compares one yes-or-no answer. Both work from the same fixed day, and each case
 * gets a folder of its own, so no setting carries over to the next.
 */
#include "station/avviotarno.h"
#include "support/testdb.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace tz {
namespace {

// Expected values depend on this day: the date shown, the 24 that starts the yearly piece range,
// and the day counts of the calibration cases. Moving it means reworking all of them.
const QDate kAvvioOggi(2024, 3, 15);

// One start-up read on a program folder holding these two files.
EsitoAvvio avvioCon(const QByteArray &tarno, const QByteArray &zerirad)
{
    // AvvioTarno is given no path, so the folder must still exist when leggi() runs. Both files
    // are written even for empty text: "nothing configured" means empty files, not absent ones.
    test::ScratchFolder dir;
    dir.write(QStringLiteral("TarnoZT.ini"), tarno);
    dir.write(QStringLiteral("zerirad.ini"), zerirad);
    return AvvioTarno(kAvvioOggi).leggi();
}

struct CasoAvvio {
    const char *nome;
    QByteArray tarno, zerirad;
    std::function<void(const EsitoAvvio &)> verifica;
};

TEST(AvvioTarno, SettingsTable)
{
    // The first text is TarnoZT.ini, the second zerirad.ini. Sections such as [Zerirad] and
    // [Varie] occur in both, so a key has to be put in the right text as well as in the right
    // section.
    const CasoAvvio casi[] = {
        {"nothing configured", "", "",
         [](const EsitoAvvio &e) {
             EXPECT_FALSE(e.gemelle);
             EXPECT_FALSE(e.contatoreK);
             EXPECT_FALSE(e.stato.qvd());
             EXPECT_TRUE(e.pannelloQvd);      // IdPezza missing is not "generale"
             EXPECT_TRUE(e.pannelliNascosti);
             EXPECT_FALSE(e.cassaVisibile);   // Cassa empty hides the box field
             EXPECT_FALSE(e.contametriConfigurato);
             EXPECT_EQ(e.titolo, u"Contametri non configurato");
             EXPECT_EQ(e.stato.pmin, 0);
             EXPECT_EQ(e.stato.pmax, 0);
             EXPECT_EQ(e.stato.lblZan, 0);
             EXPECT_EQ(e.stato.ParVel[0], u"0");
             EXPECT_EQ(e.lblPan, u"Nuance");
             EXPECT_EQ(e.data, u"15/03/2024");
             EXPECT_FALSE(e.logga);
             EXPECT_FALSE(e.promemoriaTaratura);
             EXPECT_FALSE(e.secondoLettore);
         }},
        {"upper-case switches", "[Varie]\nGEMELLE=S\nAddTarno=N\nPan=P\n[Zerirad]\nCassa=NO\n",
         "[Zerirad]\nZG=S\nSpostaP=N\nLogga=S\n",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.gemelle);
             EXPECT_TRUE(e.stato.gemelle);
             EXPECT_TRUE(e.nuovaDispoNascosto);
             EXPECT_EQ(e.lblPan, u"Pannelli");
             // Exactly NO shows the field; the next case has "no", which hides it just as an empty
             // value does.
             EXPECT_TRUE(e.cassaVisibile);
             EXPECT_TRUE(e.sartena);
             EXPECT_TRUE(e.spostaNascosto);
             EXPECT_FALSE(e.logga); // only "s" logs
         }},
        {"values compared as written", "[Varie]\nGEMELLE=s\nAddTarno=n\n[Zerirad]\nCassa=no\n",
         "[Zerirad]\nZG=s\nLogga=s\ntxt1=S\ntxt2=s\nArroMate=S\ntelaio=S\nCasseZerirad=S\n[Varie]\nJY=jy\nVarAlt=S\n",
         [](const EsitoAvvio &e) {
             EXPECT_FALSE(e.gemelle);
             EXPECT_FALSE(e.nuovaDispoNascosto);
             EXPECT_FALSE(e.cassaVisibile);
             EXPECT_FALSE(e.sartena);
             EXPECT_TRUE(e.logga);
             // Each switch has its own accepted case: txt1=S does not unlock field 94, while
             // txt2=s beside it unlocks 95. GEMELLE and ZG are the other way round and want the
             // capital.
             EXPECT_FALSE(e.campo94Sbloccato);
             EXPECT_TRUE(e.campo95Sbloccato);
             EXPECT_FALSE(e.stato.lblArroMate);
             EXPECT_FALSE(e.telaio);
             EXPECT_FALSE(e.stampaCassa);
             EXPECT_FALSE(e.contatoreK);
             EXPECT_FALSE(e.stato.lblVarALT);
         }},
        {"lower-case switches", "", "[Zerirad]\ntxt1=s\nArroMate=s\ntelaio=s\nCasseZerirad=s\nIdPezza=generale\n"
                                    "[Varie]\nJY=JY\nVarAlt=s\nRetro=Rovescio\n",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.campo94Sbloccato);
             EXPECT_TRUE(e.stato.lblArroMate);
             EXPECT_TRUE(e.telaio);
             EXPECT_TRUE(e.stampaCassa);
             EXPECT_TRUE(e.contatoreK);
             EXPECT_TRUE(e.stato.lblVarALT);
             // IdPezza=generale clears both panel flags. With Qvd mode on as well, in a later
             // case, pannelloQvd is true again and pannelliNascosti stays false.
             EXPECT_FALSE(e.pannelloQvd);
             EXPECT_FALSE(e.pannelliNascosti);
             EXPECT_EQ(e.stato.LRetro, u"Rovescio");
             EXPECT_TRUE(e.retroRovescio);
         }},
        {"labels carried as read", "[LettoreCM78]\nDec=3\n[StampaZanasi]\nNumeroPorta=2\nImpostazioniPorta=9600,n,8,1\n"
                                   "[Varie]\nRele=10.0.0.5\nReleZ=10.0.0.6\nMetraggio=50\n[Zerirad]\nNomeZerirad=Z1\n",
         "[Remaldi]\nLimiteD= 3 \nPerc2D=4,5\n[Zerirad]\nContMetri=S\nInverti=1\nAlias=A\n[Varie]\n"
         "Retro=Fronte\npezzamin=100\npezzamax=20000\n[Tempo]\nVel0=1,5\nVel1=0.25\n",
         [](const EsitoAvvio &e) {
             EXPECT_EQ(e.stato.lbldec, u"3");
             EXPECT_EQ(e.stato.lblZan, 2);
             // The port settings must arrive as one string; a reader that split values at commas
             // would break them.
             EXPECT_EQ(e.stato.impzan, u"9600,n,8,1");
             EXPECT_EQ(e.stato.lblrele, u"10.0.0.5");
             EXPECT_EQ(e.stato.lblrelez, u"10.0.0.6");
             EXPECT_EQ(e.metraggio, u"50");
             EXPECT_EQ(e.nomeZerirad, u"Z1");
             EXPECT_EQ(e.stato.QvdrLimiteD, u"3");
             EXPECT_EQ(e.stato.QvdrPerc2D, u"4,5");
             EXPECT_EQ(e.stato.lblcontmetri, u"S");
             EXPECT_EQ(e.stato.lblinverti, u"1");
             EXPECT_EQ(e.stato.lblAlias, u"A");
             EXPECT_EQ(e.stato.LRetro, u"Fronte");
             EXPECT_FALSE(e.retroRovescio);
             EXPECT_EQ(e.stato.pmin, 100);
             EXPECT_EQ(e.stato.pmax, 20000);
             EXPECT_EQ(e.stato.ParVel[0], u"1,5");
             EXPECT_EQ(e.stato.ParVel[1], u"0,25"); // a "." in a settings file is a decimal mark
         }},
        {"Qvd mode takes the yearly piece range", "",
         "[Zerirad]\nQvd=O\nIdPezza=generale\n[Varie]\npezzamin=100\npezzamax=200\n",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.stato.qvd());
             EXPECT_EQ(e.stato.lblQAX, u"QAX");
             // The year's last two digits followed by eight more: 24 and 00000000 up to 24 and
             // 99999900. The configured 100 and 200 are ignored. The LL literals match values
             // beyond a signed 32-bit integer.
             EXPECT_EQ(e.stato.pmin, 2400000000LL);
             EXPECT_EQ(e.stato.pmax, 2499999900LL);
             EXPECT_TRUE(e.pannelloQvd);      // shown by Qvd mode even for "generale"
             EXPECT_FALSE(e.pannelliNascosti);
         }},
        {"Qvd is exact text", "", "[Zerirad]\nQvd=o\n[Varie]\npezzamin=100\n",
         [](const EsitoAvvio &e) {
             EXPECT_FALSE(e.stato.qvd());
             EXPECT_EQ(e.stato.lblqvd, u"o");
             EXPECT_EQ(e.stato.pmin, 100);
         }},
        {"counter configured", "[LettoreCM78]\nNumeroPorta=3\nImpostazioniPorta=9600,n,8,1\nVersione=024\nIndirizzo=01\n",
         "",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.contametriConfigurato);
             EXPECT_TRUE(e.titolo.isEmpty());
             EXPECT_EQ(e.dispositivi.contametri.numero, 3);
             // Version and address are kept as text, so their leading zeros survive.
             EXPECT_EQ(e.dispositivi.contametri.versione, u"024");
             EXPECT_EQ(e.dispositivi.contametri.indirizzo, u"01");
         }},
        {"counter port not a whole number", "[LettoreCM78]\nNumeroPorta=COM3\n", "",
         [](const EsitoAvvio &e) {
             // A port that is not a whole number, COM3 here and 2,5 in the next case, counts as no
             // port at all.
             EXPECT_FALSE(e.contametriConfigurato);
             EXPECT_EQ(e.titolo, u"Contametri non configurato");
         }},
        {"counter port with decimals", "[LettoreCM78]\nNumeroPorta=2,5\n", "",
         [](const EsitoAvvio &e) { EXPECT_FALSE(e.contametriConfigurato); }},
        {"second reader SCDp", "[LettoreCM78]\nNumeroPorta=1\n[LettorePeso]\nVersione=SCDp\nNumeroPorta=4\n", "",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.secondoLettore);
             EXPECT_TRUE(e.secondoLettoreConfigurato);
             EXPECT_EQ(e.dispositivi.peso.numero, 4);
             EXPECT_TRUE(e.titolo.isEmpty());
         }},
        {"SCD creates no second reader", "[LettoreCM78]\nNumeroPorta=1\n[LettorePeso]\nVersione=SCD\nNumeroPorta=4\n", "",
         [](const EsitoAvvio &e) { EXPECT_FALSE(e.secondoLettore); }},
        {"SCDp without a port", "[LettoreCM78]\nNumeroPorta=1\n[LettorePeso]\nVersione=SCDp\n", "",
         [](const EsitoAvvio &e) {
             EXPECT_TRUE(e.secondoLettore);
             EXPECT_FALSE(e.secondoLettoreConfigurato);
             // The counter has a port in this case, so the title is free to carry the message
             // about the weight reader.
             EXPECT_EQ(e.titolo, AvvioTarno::lettorePesoNonConfigurato());
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.verifica(avvioCon(c.tarno, c.zerirad));
    }
}

TEST(AvvioTarno, CalibrationReminder)
{
    // The reminder is due once the days since the last run reach the period: 10/03 to 15/03 is 5,
    // due at 5, while 12/03 gives 3 and is not. A period of 1.5 counts as 2, so a run yesterday is
    // still good. A blank, zero or non-numeric period turns the reminder off. With a valid period,
    // an unreadable date, a missing section or a missing file counts as due.
    const struct {
        const char *nome;
        const char *scadenza;
        const char *testzerirad; // nullptr: no file
        bool atteso;
    } casi[] = {
        {"no period", "", "[Z1]\ndata=01/01/2000\n", false},
        {"period 0", "0", "[Z1]\ndata=01/01/2000\n", false},
        {"period not a number", "x", "[Z1]\ndata=01/01/2000\n", false},
        {"period 1.5: two days", "1.5", "[Z1]\ndata=14/03/2024\n", false},
        {"last run yesterday, 1 day", "1", "[Z1]\ndata=14/03/2024\n", true},
        {"last run today, 1 day", "1", "[Z1]\ndata=15/03/2024\n", false},
        {"3 days ago, 5 days", "5", "[Z1]\ndata=12/03/2024\n", false},
        {"5 days ago, 5 days", "5", "[Z1]\ndata=10/03/2024\n", true},
        {"not a date", "2", "[Z1]\ndata=mai\n", true},
        {"other station's section", "2", "[Z2]\ndata=15/03/2024\n", true},
        {"no file", "2", nullptr, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder dir;
        QDir(dir.path()).mkdir(QStringLiteral("verifica"));
        // This name picks the section of testzerirad.ini that is read, which is why a date under
        // [Z2] does not count for this station.
        dir.write(QStringLiteral("TarnoZT.ini"), "[Zerirad]\nNomeZerirad=Z1\n");
        // Built for each case because the folder's path changes. Starting from a QByteArray makes
        // + join the texts; two plain literals could not be added.
        dir.write(QStringLiteral("zerirad.ini"), QByteArray("[Zerirad]\nScadVerifica=") + c.scadenza
                                                     + "\nVerifica=" + dir.path().toUtf8() + "/verifica/\n");
        if (c.testzerirad)
            dir.write(QStringLiteral("verifica/testzerirad.ini"), c.testzerirad);
        const EsitoAvvio e = AvvioTarno(kAvvioOggi).leggi();
        EXPECT_EQ(e.promemoriaTaratura, c.atteso);
        EXPECT_EQ(e.stato.lblVer, c.atteso);
    }
}

} // namespace
} // namespace tz
