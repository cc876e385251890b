#include "campitest.h"

#include "core/formregistry.h"
#include "station/campi/frmnumpos.h"
#include "station/campi/tasticampi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class CampiTastiTest : public testing::Test {
protected:
    CampiTastiTest()
    {
        f.c.agganci.trovaPezzaOrigine = [this] {
            fatti << u"origine"_s;
            return false;
        };
        f.c.agganci.fineDatiAggiuntivi = [this] { fatti << u"fine"_s; };
        f.c.agganci.avviaPesa = [this] { fatti << u"pesa"_s; };
    }
    test::ScratchFolder dir;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    test::CampiStazioneFinta f;
    TastiCampi tasti{f.c, f.reazioni, f.controlli};
    QStringList fatti;
};

struct CampiTastoCaso {
    const char *nome;
    int campo;
    int codice;
    QString testo;        // the field's text before the key
    QSet<int> nascosti;
    bool annulla;
    int fuoco;
    QStringList fatti;
};

TEST_F(CampiTastiTest, KeysByFieldAndStep)
{
    const int invio = TastiCampi::Invio, spazio = TastiCampi::Spazio;
    const CampiTastoCaso casi[] = {
        {"primo spazio in 24", 24, spazio, u""_s, {}, false, kFuocoNessuno, {}},
        {"secondo spazio in 24", 24, spazio, u" "_s, {}, false, kFuocoNessuno, {u"origine"_s}},
        {"spazio dopo le cifre", 24, spazio, u"12 "_s, {}, false, kFuocoNessuno, {}},
        {"spazio dopo due spazi", 24, spazio, u"  "_s, {}, false, kFuocoNessuno, {}},
        {"spazio dopo una cifra e uno spazio", 24, spazio, u"1 "_s, {}, false, kFuocoNessuno, {}},
        {"invio in 201", 201, invio, u""_s, {}, false, 202, {}},
        {"invio in 209", 209, invio, u""_s, {}, false, 210, {}},
        {"invio in 210", 210, invio, u""_s, {}, false, kFuocoNessuno, {u"fine"_s}},
        {"invio in 304 con 305", 304, invio, u""_s, {}, false, 305, {}},
        {"invio in 304 senza 305", 304, invio, u""_s, {305}, false, kFuocoNessuno, {u"fine"_s}},
        {"invio in 305", 305, invio, u""_s, {}, false, kFuocoNessuno, {u"fine"_s}},
        {"invio in 0", 0, invio, u"2600001"_s, {}, false, 1, {}},
        {"invio nel commento", 21, invio, u"nota"_s, {}, true, 94, {}},
        {"invio in 24", 24, invio, u"cp1"_s, {}, false, 12, {}},
        {"invio in 12 non numerico", 12, invio, u"1O0"_s, {}, false, kFuocoNessuno, {}},
        {"invio in 12", 12, invio, u"100"_s, {}, false, 28, {}},
        {"invio in 11 verso 12 nascosto", 11, invio, u"100"_s, {12}, false, kFuocoNessuno, {}},
        {"invio in 35", 35, invio, u"12.5"_s, {}, false, 17, {}},
        {"altra lettera in 57", 57, u'x', u"3"_s, {}, false, kFuocoNessuno, {}},
        {"spazio in 35 senza bilancia", 35, spazio, u""_s, {}, false, kFuocoNessuno, {}},
    };
    for (const auto &c : casi) {
        test::CampiStazioneFinta g;
        TastiCampi t(g.c, g.reazioni, g.controlli);
        QStringList visti;
        g.c.agganci.trovaPezzaOrigine = [&] {
            visti << u"origine"_s;
            return false;
        };
        g.c.agganci.fineDatiAggiuntivi = [&] { visti << u"fine"_s; };
        g.nascosti = c.nascosti;
        g.statoCampi.lblWyk = u"WYK"_s;
        g.campi.imposta(c.campo, c.testo);
        const EsitoTasto e = t.tasto(c.campo, c.codice);
        EXPECT_EQ(e.annulla, c.annulla) << c.nome;
        EXPECT_EQ(e.fuoco, c.fuoco) << c.nome;
        EXPECT_EQ(visti, c.fatti) << c.nome;
        EXPECT_TRUE(g.statoCampi.lblWyk.isEmpty()) << c.nome;
    }
    EXPECT_EQ(prompt.messages(), QStringList{u"Il dato deve essere numerico"_s});
}

TEST_F(CampiTastiTest, SpaceStartsTheScaleOnlyWhenTheSettingsSaySo)
{
    // A file given as nullopt stands but cannot be read (a folder of its
    // name): it is said, and no scale is started as if it held no keys.
    struct Caso {
        std::optional<QByteArray> tarno, zerirad;
        bool pannello, pesa;
        QStringList messaggi;
    };
    const QString portaIlleggibile =
        u"Impossibile leggere TarnoZT.ini ([LettorePeso] NumeroPorta): la bilancia non è stata avviata."_s;
    const QString barraIlleggibile =
        u"Impossibile leggere zerirad.ini ([Zerirad] BarraPeso): la bilancia non è stata avviata."_s;
    const Caso casi[] = {
        {"[LettorePeso]\r\nNumeroPorta=2\r\n", "[Zerirad]\r\nBarraPeso=s\r\n", false, true, {}},
        {"[LettorePeso]\r\nNumeroPorta=2\r\n", "[Zerirad]\r\nBarraPeso=S\r\n", false, false, {}},
        {"[LettorePeso]\r\nNumeroPorta=0\r\n", "[Zerirad]\r\nBarraPeso=s\r\n", false, false, {}},
        {"[LettorePeso]\r\nNumeroPorta=2\r\n", "[Zerirad]\r\nBarraPeso=s\r\n", true, false, {}},
        {"[LettorePeso]\r\nNumeroPorta=2\r\n", std::nullopt, false, false, {barraIlleggibile}},
        {std::nullopt, "[Zerirad]\r\nBarraPeso=s\r\n", false, false, {portaIlleggibile}},
        // No scale on this station: its own settings are not asked for.
        {"[LettorePeso]\r\nNumeroPorta=0\r\n", std::nullopt, false, false, {}},
        // A piece under inspection: nothing is read, nothing is said.
        {std::nullopt, std::nullopt, true, false, {}},
    };
    const auto poni = [this](const QString &nome, const std::optional<QByteArray> &testo) {
        const QString percorso = dir.path() + u'/' + nome;
        QFile::remove(percorso);
        QDir(dir.path()).rmdir(nome);
        if (testo)
            dir.write(nome, *testo);
        else
            ASSERT_TRUE(QDir(dir.path()).mkdir(nome));
    };
    for (const Caso &c : casi) {
        poni(u"TarnoZT.ini"_s, c.tarno);
        poni(u"zerirad.ini"_s, c.zerirad);
        fatti.clear();
        prompt.shown.clear();
        f.pannello = c.pannello;
        const QByteArray nome = c.tarno.value_or("(TarnoZT.ini unreadable)") + c.zerirad.value_or("(zerirad.ini unreadable)");
        // The space that starts the scale is not typed; any other is.
        EXPECT_EQ(tasti.tasto(35, TastiCampi::Spazio).annulla, c.pesa) << nome.constData();
        EXPECT_EQ(fatti.contains(u"pesa"_s), c.pesa) << nome.constData() << c.pannello;
        EXPECT_EQ(prompt.messages(), c.messaggi) << nome.constData() << c.pannello;
    }
}

TEST_F(CampiTastiTest, TInTheRepeatStartsTheRecalculationAndIsNotTyped)
{
    prompt.answer(Answer::No);
    EXPECT_TRUE(tasti.tasto(701, u't').annulla);
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Sei sicuro di voler ricalcolare i metraggi sulla base del pmq rilevato?"_s);
}

TEST_F(CampiTastiTest, AWidthNotConfirmedSendsTheFocusTo28)
{
    f.stato.lblVarALT = true;
    f.dispoCon([](Norma &n) { n.flag18 = true; });
    f.imposta({{60, u"160"_s}, {59, u"150"_s}});
    dialoghi.rispondi(1);
    EXPECT_EQ(tasti.tasto(59, TastiCampi::Invio).fuoco, 28);
    dialoghi.rispondi(0);
    EXPECT_EQ(tasti.tasto(59, TastiCampi::Invio).fuoco, 13);
}

// Enter moves the focus on without a second validation of the field left:
// what that validation does beyond the checks of the key (the dye-lot
// suffix after the usable width, the customer's repeat limits) is done on
// Enter as well.
TEST_F(CampiTastiTest, EnterChecksWhatLeavingTheFieldChecks)
{
    struct Caso {
        const char *nome;
        int campo;
        QString testo;
        int fuoco;
        QString lotto;       // field 20 afterwards
        QStringList messaggi;
        QList<int16_t> conferme = {}; // answers to the width question (asked only when given)
    };
    const Caso casi[] = {
        {"larghezza utile con suffisso", 28, u"146"_s, 59, u"1234BH"_s,
         {u"Il bagno è stato modificato in 1234BH"_s}},
        {"larghezza utile pari alla dichiarata", 28, u"150"_s, 59, u"1234B"_s,
         {u"Il bagno è stato modificato in 1234B"_s}},
        {"rapporto sotto il minimo", 57, u"25"_s, 21, u"1234"_s,
         {u"La pezza non raggiunge il rapporto minimo richiesto dal cliente"_s}},
        {"rapporto sopra il massimo", 57, u"45"_s, 21, u"1234"_s,
         {u"La pezza supera il rapporto massimo richiesto dal cliente"_s}},
        {"rapporto nei limiti", 57, u"35"_s, 21, u"1234"_s, {}},
        // A width whose shortfall the operator does not confirm is no width
        // of the piece: the lot takes no letter from it, and the width typed
        // next decides.
        {"larghezza utile non confermata", 28, u"146"_s, 28, u"1234"_s, {}, {1}},
        {"larghezza utile confermata", 28, u"146"_s, 59, u"1234BH"_s,
         {u"Il bagno è stato modificato in 1234BH"_s}, {0}},
    };
    dir.write(u"zerirad.ini"_s, "[Norme]\r\nBagno1=s\r\n");
    for (const Caso &c : casi) {
        test::CampiStazioneFinta g;
        TastiCampi t(g.c, g.reazioni, g.controlli);
        g.stato.lblVarALT = !c.conferme.isEmpty();
        for (int16_t r : c.conferme)
            dialoghi.rispondi(r);
        g.dispoCon(
            [&c](Norma &n) {
                n.flag18 = !c.conferme.isEmpty();
                n.CBAGNO1 = true;
                n.Num2 = 2;
                n.Num3 = 5;
                n.Num4 = 8;
                n.PSP = u"SVN"_s;
            },
            {{u"KQ01_RP2"_s, u"30   40   xxx"_s}});
        g.imposta({{18, u"150"_s}, {20, u"1234"_s}, {14, u"6"_s}, {c.campo, c.testo}});
        g.nascosti = {221};
        prompt.shown.clear();
        EXPECT_EQ(t.tasto(c.campo, TastiCampi::Invio).fuoco, c.fuoco) << c.nome;
        EXPECT_EQ(g.campi.testo(20), c.lotto) << c.nome;
        EXPECT_EQ(prompt.messages(), c.messaggi) << c.nome;
    }
}

TEST(CampiPannelli, PanelsFollowLengthAndMetres)
{
    EXPECT_EQ(numeroPannelli(u"250"_s, u"100"_s, true), u"40"_s);
    EXPECT_EQ(numeroPannelli(u"250"_s, u"101,3"_s, true), u"40,52"_s);
    EXPECT_EQ(numeroPannelli(u"250"_s, u"101.3"_s, true), u"40,52"_s);
    EXPECT_EQ(numeroPannelli(u"103"_s, u"1,2"_s, true), u"1,17"_s); // 1,165049, rounded once
    EXPECT_FALSE(numeroPannelli(u"0"_s, u"100"_s, true));
    EXPECT_FALSE(numeroPannelli(u""_s, u"100"_s, true));
    EXPECT_FALSE(numeroPannelli(u"abc"_s, u"100"_s, true));
    EXPECT_FALSE(numeroPannelli(u"250"_s, u"100"_s, false));
}

TEST(CampiTastierino, KeysBuildTheNumberAndOkClosesOnlyOnANumber)
{
    registerStationCampi();
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmNumPOS"_s));
    auto *f = qobject_cast<FrmNumPOS *>(w.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Indica Numero"_s);
    f->show();
    for (int k : {1, 2, 10, 5})
        f->KTas[k]->click();
    EXPECT_EQ(f->txtNumero->text(), u"12,5"_s);
    f->KTas[11]->click();
    EXPECT_EQ(f->txtNumero->text(), u""_s);
    f->cmdOK->click(); // empty: stays open
    EXPECT_TRUE(f->isVisible());
    for (int k : {1, 10, 2, 10})
        f->KTas[k]->click();
    f->cmdOK->click(); // two commas: stays open
    EXPECT_TRUE(f->isVisible());
    f->txtNumero->setText(u"7"_s);
    QTest::keyClick(f->txtNumero, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->numero(), 7.0);
    f->show();
    f->cmdUscitaBig->click();
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

} // namespace
} // namespace tz
