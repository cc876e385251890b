#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/ricerca.h"
#include "platform/regional.h"
#include "workorders/frmgesttarno.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(ArgomentiForm, EveryValueTravelsWhole)
{
    const QString valori[] = {u""_s, u"2601000"_s, u"  con blanchi  "_s, u"a&b=c"_s, u"100%"_s, u"riga\nriga"_s,
                              u"Qualità è"_s, u"+?#/"_s};
    for (const QString &v : valori) {
        const QString a = componiArgomenti({{u"primo"_s, u"x"_s}, {u"valore"_s, v}, {u"ultimo"_s, u"y"_s}});
        EXPECT_EQ(leggiArgomento(a, u"valore"_s), v) << a.toStdString();
        EXPECT_EQ(leggiArgomento(a, u"primo"_s), u"x"_s);
        EXPECT_EQ(leggiArgomento(a, u"ultimo"_s), u"y"_s);
    }
    EXPECT_EQ(leggiArgomento(componiArgomenti({{u"a"_s, u"1"_s}}), u"b"_s), QString());
    EXPECT_EQ(leggiArgomento(u"2601000"_s, u"dispo"_s), QString());
}

class PorteDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        zerirad("[Varie]\r\nScatole=s\r\n");
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"VRJ"_s}, {u"KQ11_PSP"_s, u"VRJ"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"VLK"_s}, {u"KQ11_PSP"_s, u"VLK"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"KAL"_s}, {u"KQ11_PSP"_s, u"K&V"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_PSP"_s, u"   "_s}});
        scheda(u"2601000"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_ARTICOLO"_s, u"GABARDINE"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"ROSSO"_s},
                              {u"KQ01_NORMA"_s, u"STD"_s},
                              {u"KQ01_SALVA"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0))}});
        scheda(u"2601001"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"13"_s}, {u"KQ01_NORMA"_s, u"VLK"_s}});
        scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, u"12"_s},
                                   {u"KQ35_ARTICOLO"_s, u"GABARDINE"_s},
                                   {u"KQ35_disegno"_s, u"D1"_s},
                                   {u"KQ35_colore"_s, u"ROSSO"_s},
                                   {u"KQ35_scatola"_s, u"SC-7"_s}});
        g.apri();
        g.apriForm = [this](const QString &f, const QString &a) { aperti.append({f, a}); };
        carica(u"2601000"_s);
    }
    void carica(const QString &numero)
    {
        g.setOperazione({});
        g.setCampo(0, numero);
        g.cercaCodice();
    }
    QList<std::pair<QString, QString>> aperti;
    GestTarno g{QString()};
};

TEST_P(PorteDispoTest, TheSearchByPieceLoadsTheOrderOfThePieceAndACancelKeepsTheForm)
{
    QStringList chiesti;
    QString risposta = u" 2601001 "_s;
    g.chiediForm = [&](const QString &f, const QString &a) {
        chiesti << f + u'|' + a;
        return risposta;
    };
    g.CmdTrovaPezza();
    EXPECT_EQ(chiesti, QStringList{u"frmGestTarnoTrovaPezza|"_s});
    EXPECT_EQ(g.campo(0), u"2601001"_s);
    EXPECT_EQ(g.campo(1), u"13"_s);
    EXPECT_TRUE(g.modifica());

    // A new order being typed: a cancelled search leaves what was typed.
    g.nuovo();
    const QString nuovo = g.campo(0);
    g.setCampo(5, u"A MANO"_s);
    risposta.clear();
    g.CmdTrovaPezza();
    EXPECT_EQ(g.campo(0), nuovo);
    EXPECT_EQ(g.campo(5), u"A MANO"_s);
    // A chosen piece loads its order, not a new row under its number.
    risposta = u"2601000"_s;
    g.CmdTrovaPezza();
    EXPECT_EQ(g.campo(1), u"12"_s);
    EXPECT_EQ(g.campo(5), u"GABARDINE"_s);
    EXPECT_TRUE(g.operazione().isEmpty() || g.operazione() == u"Modifica"_s);
}

// A number kept under both spellings is two orders: the search by piece
// loads the one the chosen piece hangs on, as the piece stores its number,
// not its twin.
TEST_P(PorteDispoTest, TheSearchByPieceLoadsTheTwinOfTheChosenPiece)
{
    scheda(u"2601009"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scheda(u"2601009 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
    const struct {
        const char16_t *risposta, *cliente;
    } casi[] = {{u"2601009", u"12"}, {u"2601009 ", u"13"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(("\"" + QString::fromUtf16(c.risposta) + "\"").toStdString());
        carica(u"2601000"_s);
        g.chiediForm = [&](const QString &, const QString &) { return QString::fromUtf16(c.risposta); };
        g.CmdTrovaPezza();
        EXPECT_EQ(g.campo(0), u"2601009"_s);
        EXPECT_EQ(g.campo(1), QString::fromUtf16(c.cliente));
    }
}

TEST_P(PorteDispoTest, TheBoxIsShownFromTheArticleAndReadBackAfterTheBoxForm)
{
    EXPECT_EQ(g.scatola(), u"SC-7"_s);
    g.setCampo(7, u"BLU"_s);
    g.campoCambiato(7);
    EXPECT_EQ(g.scatola(), QString());
    QString argomento;
    // The box form as it will work: it stores the box of the four values it was handed.
    g.chiediForm = [&](const QString &f, const QString &a) {
        EXPECT_EQ(f, u"frmGestScatole"_s);
        argomento = a;
        scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, leggiArgomento(a, u"cliente"_s)},
                                   {u"KQ35_ARTICOLO"_s, leggiArgomento(a, u"articolo"_s)},
                                   {u"KQ35_disegno"_s, leggiArgomento(a, u"disegno"_s)},
                                   {u"KQ35_colore"_s, leggiArgomento(a, u"colore"_s)},
                                   {u"KQ35_scatola"_s, u"SC-9"_s}});
        return u"SC-9"_s;
    };
    g.cmdScatola();
    EXPECT_EQ(leggiArgomento(argomento, u"colore"_s), u"BLU"_s);
    EXPECT_EQ(leggiArgomento(argomento, u"scatola"_s), QString());
    EXPECT_EQ(g.scatola(), u"SC-9"_s);
    // Cancelled there: what is stored stays shown.
    g.chiediForm = [](const QString &, const QString &) { return QString(); };
    g.cmdScatola();
    EXPECT_EQ(g.scatola(), u"SC-9"_s);
}

// The box as stored, blanks included, is what the box form is handed: a
// confirmation there without typing leaves it as it was.
TEST_P(PorteDispoTest, TheBoxFormIsHandedTheBoxAsStored)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ35_SCATOLE SET KQ35_scatola = ' SC-7 '"_s));
    carica(u"2601000"_s);
    EXPECT_EQ(g.scatola(), u" SC-7 "_s);
    QStringList chiesti;
    g.chiediForm = [&](const QString &f, const QString &a) {
        chiesti << f + u'|' + leggiArgomento(a, u"scatola"_s);
        return QString();
    };
    g.cmdScatola();
    EXPECT_EQ(chiesti, QStringList{u"frmGestScatole| SC-7 "_s});
}

// A box that cannot be read is neither shown as no box nor handed to the
// box dialog as an empty one, which the dialog would then store over the
// real box; once it reads again, the dialog opens on it.
TEST_P(PorteDispoTest, ABoxThatCannotBeReadIsNotHandedToTheBoxForm)
{
    QStringList chiesti;
    g.chiediForm = [&](const QString &f, const QString &a) {
        chiesti << f + u'|' + leggiArgomento(a, u"scatola"_s);
        return QString();
    };
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ35_SCATOLE RENAME TO KQ35_ALTROVE"_s)) << q.lastError().toStdString();
    carica(u"2601000"_s);
    EXPECT_FALSE(g.scatolaLetta());
    g.cmdScatola();
    EXPECT_EQ(chiesti, QStringList());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura della scatola non riuscita"_s))
        << prompt.lastMessage().toStdString();
    frmGestTarno f;
    f.txtCampo(0)->setText(u"2601000"_s);
    emit f.txtCampo(0)->returnPressed();
    EXPECT_EQ(f.txtscatola->text(), u"lettura non riuscita"_s);

    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ35_ALTROVE RENAME TO KQ35_SCATOLE"_s)) << q.lastError().toStdString();
    g.cmdScatola();
    EXPECT_TRUE(g.scatolaLetta());
    EXPECT_EQ(chiesti, QStringList{u"frmGestScatole|SC-7"_s});
}

// The article sheet rewrites article, design and colour: the box shown is
// the one of what it wrote, the one the box form is then handed.
TEST_P(PorteDispoTest, AnArticleFillShowsTheBoxOfWhatItWrote)
{
    const struct {
        const char16_t *codice, *colore, *scatola;
    } casi[] = {{u"GAB1", u"VERDE", u""}, {u"GAB2", u"ROSSO", u"SC-7"}};
    for (const auto &c : casi)
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                    {u"KQ13_CODART"_s, QString::fromUtf16(c.codice)},
                                    {u"KQ13_DESCRIZIONE"_s, u"GABARDINE"_s},
                                    {u"KQ13_DISEGNO"_s, u"D1"_s},
                                    {u"KQ13_VARIANTE"_s, QString::fromUtf16(c.colore)}});
    for (const auto &c : casi) {
        g.setCampo(5, QString::fromUtf16(c.codice));
        g.cmdVerArtImp();
        EXPECT_EQ(g.campo(7), QString::fromUtf16(c.colore));
        EXPECT_EQ(g.scatola(), QString::fromUtf16(c.scatola)) << QString::fromUtf16(c.codice).toStdString();
    }
}

TEST_P(PorteDispoTest, ThePieceModuleGetsTheOrderAndTheKalvioButtonsByTheNorm)
{
    const struct {
        const char16_t *norma;
        const char16_t *kalvio;
    } casi[] = {{u"STD", u""}, {u"KAL", u"1"}, {u"", u""}, {u"kv", u"1"}};
    // Stored with the blank an importer leaves after the code: still the norm.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"KV "_s}, {u"KQ11_PSP"_s, u"K&V"_s}});
    for (const auto &c : casi) {
        aperti.clear();
        g.setCampo(47, QString::fromUtf16(c.norma));
        g.cmdPezze();
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_EQ(aperti[0].first, u"FrmStampaCart"_s);
        EXPECT_EQ(leggiArgomento(aperti[0].second, u"dispo"_s), u"2601000"_s);
        EXPECT_EQ(leggiArgomento(aperti[0].second, u"stato"_s), u"AnaDispo"_s);
        EXPECT_EQ(leggiArgomento(aperti[0].second, u"kalvio"_s), QString::fromUtf16(c.kalvio))
            << QString::fromUtf16(c.norma).toStdString();
    }
}

TEST_P(PorteDispoTest, TheVelkaButtonFollowsTheNorm)
{
    EXPECT_FALSE(g.velka());
    carica(u"2601001"_s);
    EXPECT_TRUE(g.velka());
    g.cmdVelka();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].first, u"FrmGestPzOri"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"dispo"_s), u"2601001"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"cliente"_s), u"13"_s);
    g.setCampo(47, u"STD"_s);
    g.campoCambiato(47);
    EXPECT_FALSE(g.velka());
    // A norm the search writes into the field shows or hides it as typing does;
    // of a norm kept under both spellings (two norms), the one chosen.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7"_s}, {u"KQ11_PSP"_s, u"STD"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N7 "_s}, {u"KQ11_PSP"_s, u"VLK"_s}});
    for (const auto &[norma, velka] :
         {std::pair{u"VLK"_s, true}, {u"STD"_s, false}, {u"N7 "_s, true}, {u"N7"_s, false}}) {
        dialoghi.scegli(norma);
        prompt.answer(Answer::No); // the norm's languages
        g.cercaNorma(false);
        EXPECT_EQ(g.campo(47), norma);
        EXPECT_EQ(g.velka(), velka) << norma.toStdString();
    }
    // A norm stored with the blank an importer leaves after its code.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"V2 "_s}, {u"KQ11_PSP"_s, u"VLK"_s}});
    g.setCampo(47, u"V2"_s);
    g.campoCambiato(47);
    EXPECT_TRUE(g.velka());
    g.cambia();
    EXPECT_FALSE(g.velka());
}

// The hand entry of origin pieces and the test results write under the
// number they are handed, with the customer and article shown: another
// order's number typed over the loaded one would get the loaded order's.
TEST_P(PorteDispoTest, TheDoorsThatWriteUnderTheNumberOpenOnTheLoadedOrderOnly)
{
    const struct {
        const char *nome;
        std::function<void()> comando;
        const char16_t *detto;
    } casi[] = {
        {"origin pieces by hand", [&] { g.cmdVelka(); },
         u"La disposizione 2601000 non è stata caricata: nessuna pezza di origine."},
        {"test results", [&] { g.CmdCompilaScheda(); },
         u"La disposizione 2601000 non è stata caricata: nulla è stato salvato."},
        {"additional data", [&] { g.mnDatiAGG(); },
         u"La disposizione 2601000 non è stata caricata: nulla è stato salvato."},
        {"dispatch date", [&] {
             g.modificaStato();
             g.dataStato(true);
         },
         u"La disposizione 2601000 non è stata caricata: nessuna data registrata."},
        {"inspection date", [&] {
             g.modificaStato();
             g.dataStato(false);
         },
         u"La disposizione 2601000 non è stata caricata: nessuna data registrata."},
        {"serial unlock", [&] { g.cmdsblocca(); },
         u"La disposizione 2601000 non è stata caricata: nessuna matricola sbloccata."},
        // Its delete would remove that number's origin pieces.
        {"origin pieces list", [&] { g.pezzeOrigine(); },
         u"La disposizione 2601000 non è stata caricata: nessuna pezza di origine eliminata."},
        // The piece module would take the loaded order's Kalvio buttons.
        {"piece module", [&] { g.cmdPezze(); },
         u"La disposizione 2601000 non è stata caricata: nessuna pezza mostrata."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        carica(u"2601001"_s);
        aperti.clear();
        g.setCampo(0, u"2601000"_s);
        dialoghi.griglie.clear();
        c.comando();
        EXPECT_TRUE(aperti.isEmpty());
        EXPECT_TRUE(dialoghi.griglie.isEmpty());
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
    }
}

// A new order whose first save did not go through (its number taken by
// another workstation meanwhile, the band used up) is stored under no
// number: the doors that save first and then open on the number open on
// nothing, since the number is the other workstation's order.
TEST_P(PorteDispoTest, ANewOrderNotStoredOpensNoDoorOnTheNumberItAskedFor)
{
    zerirad("[Varie]\r\ndispomin=100\r\ndispomax=101\r\n");
    const QString numero = yy() + u"00101"_s;
    const struct {
        const char *nome;
        std::function<void()> comando;
        const char16_t *detto; // nullptr: the save's own message
    } casi[] = {
        {"test results", [&] { g.CmdCompilaScheda(); }, nullptr},
        {"processing costs", [&] { g.cmdCostoProve(); }, nullptr},
        // The date dialog would write its date and state on the other's order.
        {"dispatch date", [&] {
             g.modificaStato();
             g.dataStato(true);
         },
         u"La disposizione %1 non è ancora stata registrata: nessuna data registrata."},
        {"inspection date", [&] {
             g.modificaStato();
             g.dataStato(false);
         },
         u"La disposizione %1 non è ancora stata registrata: nessuna data registrata."},
        // The returns grid deletes the returns of the other's order.
        {"unworked returns", [&] { g.cmdDEL8000(); },
         u"La disposizione %1 non è ancora stata registrata: non ha resi."},
        // The origin pieces typed there would go under the other's order.
        {"origin pieces by hand", [&] { g.cmdVelka(); },
         u"La disposizione %1 non è ancora stata registrata: nessuna pezza di origine."},
        // The dialog edits the other's certification data.
        {"additional data", [&] { g.mnDatiAGG(); },
         u"La disposizione %1 non è ancora stata registrata: nulla è stato salvato."},
        // The list is of the other's origin pieces, and the unlock frees one.
        {"serial unlock", [&] { g.cmdsblocca(); },
         u"La disposizione %1 non è ancora stata registrata: nessuna matricola sbloccata."},
        {"work sheet", [&] { g.CmdScheda(); }, nullptr},
        // The grid's delete would remove the other's origin pieces.
        {"origin pieces list", [&] { g.pezzeOrigine(); },
         u"La disposizione %1 non è ancora stata registrata: nessuna pezza di origine eliminata."},
        // The pieces there are the other's, which the module edits and relabels.
        {"piece module", [&] { g.cmdPezze(); },
         u"La disposizione %1 non è ancora stata registrata: nessuna pezza mostrata."},
        // The save it ran did not store the order: no price is asked for a
        // second try that would fail as well (last: its answer is queued).
        {"price choice", [&] {
             dialoghi.rispondi(0);
             g.cmdSCPREZZO();
         },
         nullptr},
    };
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PREZZO"_s, Amount(7)}});
    g.chiediForm = [this](const QString &f, const QString &a) {
        aperti.append({f, a});
        return QString();
    };
    scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"99"_s}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        g.setOperazione(u"Inserimento"_s);
        g.setCampo(0, numero);
        g.cercaCodice();
        g.setCampo(1, u"12"_s);
        g.setCampo(48, u"3"_s);
        aperti.clear();
        dialoghi.domande.clear();
        dialoghi.ricerche.clear();
        dialoghi.griglie.clear();
        c.comando();
        EXPECT_TRUE(aperti.isEmpty());
        EXPECT_TRUE(dialoghi.griglie.isEmpty());
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
        EXPECT_EQ(g.campo(48), u"3"_s); // what was typed stays
        if (c.detto) {
            EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto).arg(numero));
        } else {
            EXPECT_TRUE(prompt.lastMessage().contains(u"esauriti"_s)) << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(testo(numero, u"KQ01_CLIENTE"_s), u"99"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 3);
    }
}

TEST_P(PorteDispoTest, CutOriginPiecesAreListedWithTheirPiecesAndUnlocked)
{
    g.setCampo(47, u"VRJ"_s);
    for (const char16_t *m : {u"M1", u"M2"})
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromUtf16(m)},
                                        {u"KQ21_ZERIRAD"_s, u"3"_s},
                                        {u"KQ21_CODCLI"_s, u"12"_s},
                                        {u"KQ21_DATAI"_s, QDate(2026, 3, 3)}});
    // Two pieces cut from M1, one of another order with the same export number.
    const struct {
        const char16_t *dispo;
        int num;
        const char16_t *exp, *op;
        int metri;
    } pezze[] = {{u"2601000", 501, u"M1", u"OP2", 40}, {u"2601000", 502, u"M1", u"OP1", 35},
                 {u"2601001", 503, u"M1", u"OP0", 99}};
    for (const auto &p : pezze)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf16(p.dispo)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(p.num)},
                                 {u"KQ02_NUMEXP"_s, QString::fromUtf16(p.exp)},
                                 {u"KQ02_OPERATORE_KQ06"_s, QString::fromUtf16(p.op)},
                                 {u"KQ02_MT_LORDI"_s, Amount(p.metri)}});
    dialoghi.scegli(u"M1"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].first, DialogoRicerca::frmZTricerca2);
    const RichiestaRicerca &r = dialoghi.ricerche[0].second;
    EXPECT_EQ(r.pCampoRitorno, u"NumeroPezza"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_ZERIRAD IS NULL AND KQ21_NUMPEZCLI_KQ02 = 'M1'"_s), 1);

    // The list as the dialog composes it, with and without a typed criterion.
    const struct {
        CondizioneSql condizione;
        QStringList righe;
    } casi[] = {{{}, {u"M1 OP1 2 75"_s, u"M2  0 0"_s}},
                {{u"KQ21_NUMPEZCLI_KQ02 = ?"_s, {u"M2"_s}}, {u"M2  0 0"_s}}};
    for (const auto &c : casi) {
        const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, c.condizione, r.pOrder);
        Query s(conn());
        ASSERT_TRUE(s.exec(q.sql, q.params)) << s.lastError().toStdString() << q.sql.toStdString();
        QStringList righe;
        while (s.next())
            righe << NullInTesto(s.value(u"NumeroPezza"_s)) + u' ' + NullInTesto(s.value(u"operatore"_s)) + u' '
                         + QString::number(NullInLong(s.value(u"Pezze"_s))) + u' '
                         + regional::numberText(NullInValuta(s.value(u"Metri"_s)));
        righe.sort(); // the unlocked piece has no station: engines place a Null apart
        EXPECT_EQ(righe, c.righe);
    }
}

TEST_P(PorteDispoTest, OtherNormsListOriginPiecesOneByOne)
{
    dialoghi.scegli(QString());
    g.cmdsblocca();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].first, DialogoRicerca::frmZTricerca);
    EXPECT_TRUE(dialoghi.ricerche[0].second.pSelect.contains(u"KQ21_ORIGINE AS Origine"_s));
}

TEST_P(PorteDispoTest, TestResultsSaveFirstAndCarryTheColourCard)
{
    // Two of the customer's articles share the description: the first by
    // code gives its card and is named by that code.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                {u"KQ13_CODART"_s, u"GAB2"_s},
                                {u"KQ13_DESCRIZIONE"_s, u"GABARDINE"_s},
                                {u"KQ13_CCOLORE"_s, u"C99"_s}});
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                {u"KQ13_CODART"_s, u"GAB1"_s},
                                {u"KQ13_DESCRIZIONE"_s, u"GABARDINE"_s},
                                {u"KQ13_CCOLORE"_s, u" C 12 "_s}});
    g.setCampo(9, u"nota"_s);
    const int prima = righeLog(u"2601000"_s);
    g.CmdCompilaScheda();
    EXPECT_EQ(righeLog(u"2601000"_s), prima + 2);
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].first, u"frmEProve"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"dispo"_s), u"2601000"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), u"C12"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), u"GAB1"_s);
    // The article typed with a blank after it is the same article.
    aperti.clear();
    g.setCampo(5, u"GABARDINE "_s);
    g.CmdCompilaScheda();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), u"C12"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), u"GAB1"_s);
    // The articles stored with the blank an importer leaves after them are
    // the same article, still first by code (a sheet under each spelling is
    // two articles: TestResultsTakeTheArticleSheetOfTheOrdersOwnSpelling).
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ13_ARTICOLI SET KQ13_DESCRIZIONE = 'GABARDINE ' WHERE KQ13_CODART IN ('GAB1', 'GAB2')"_s));
    aperti.clear();
    g.setCampo(5, u"GABARDINE"_s);
    g.CmdCompilaScheda();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), u"C12"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), u"GAB1"_s);
    // Another article: no sheet, no colour card, nothing to write it back on.
    aperti.clear();
    g.setCampo(5, u"TELA"_s);
    g.CmdCompilaScheda();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), QString());
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), QString());
    // A customer field that names no customer: the sheet kept under code 0
    // is nobody's, and nothing is to be written back on it.
    scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(0)},
                                {u"KQ13_DESCRIZIONE"_s, u"TELA"_s},
                                {u"KQ13_CCOLORE"_s, u"C0"_s}});
    aperti.clear();
    g.setCampo(1, u"abc"_s);
    g.CmdCompilaScheda();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), QString());
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"cliente"_s), QString());
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), QString());
    // No order shown: the form is not opened.
    aperti.clear();
    g.cambia();
    g.CmdCompilaScheda();
    EXPECT_TRUE(aperti.isEmpty());
}

// A customer may keep two sheets whose descriptions differ only by the
// blank an importer leaves after them: the work order takes the sheet of
// its own article's spelling, the other only while its own has none; the
// sheets of another customer are no twins of its own.
TEST_P(PorteDispoTest, TestResultsTakeTheArticleSheetOfTheOrdersOwnSpelling)
{
    const struct {
        const char *caso;
        const char16_t *articolo;         // the work order's, as its row stores it
        int64_t clienteSenzaBlank;        // who keeps the sheet "ART2"
        const char16_t *ccolore, *codice; // what the test results are handed
    } casi[] = {
        {"order without the blank, both sheets the customer's", u"ART2", 12, u"C1", u"B9"},
        {"order with the blank, both sheets the customer's", u"ART2 ", 12, u"C2", u"A1"},
        {"order without the blank, its sheet another customer's", u"ART2", 13, u"C2", u"A1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(static_cast<long long>(c.clienteSenzaBlank))},
                                    {u"KQ13_CODART"_s, u"B9"_s},
                                    {u"KQ13_DESCRIZIONE"_s, u"ART2"_s},
                                    {u"KQ13_CCOLORE"_s, u"C1"_s}});
        scrivi(u"KQ13_ARTICOLI"_s, {{u"KQ13_CODCLI"_s, Amount(12)},
                                    {u"KQ13_CODART"_s, u"A1"_s},
                                    {u"KQ13_DESCRIZIONE"_s, u"ART2 "_s},
                                    {u"KQ13_CCOLORE"_s, u"C2"_s}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {QString::fromUtf16(c.articolo), u"2601000"_s}));
        carica(u"2601000"_s);
        aperti.clear();
        g.CmdCompilaScheda();
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_EQ(leggiArgomento(aperti[0].second, u"ccolore"_s), QString::fromUtf16(c.ccolore));
        EXPECT_EQ(leggiArgomento(aperti[0].second, u"articolo"_s), QString::fromUtf16(c.codice));
    }
}

// Article sheets that cannot be read are said: taken for no sheet, the
// test results would open without the colour card the sheet holds.
TEST_P(PorteDispoTest, TestResultsWhoseArticleSheetCannotBeReadAreNotOpened)
{
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ13_ARTICOLI RENAME TO KQ13_ALTROVE"_s, {}, conn()));
    g.CmdCompilaScheda();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ13_ALTROVE RENAME TO KQ13_ARTICOLI"_s, {}, conn()));
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura della scheda articolo."_s))
        << prompt.lastMessage().toStdString();
}

TEST_P(PorteDispoTest, TheCostsGoToTheLaboratoryOrTheRegisterBySettings)
{
    const struct {
        const char *ini; // none: a zerirad.ini that stands but cannot be read (a folder of that name)
        const char16_t *form, *chiave;
    } casi[] = {{"[Varie]\r\nScatole=s\r\n", u"frmLavo", u"dispo"},
                {"[Test]\r\nPath=   \r\n", u"frmLavo", u"dispo"},
                {"[Test]\r\nPath=/lab\r\n", u"frmLavoQ", u"dispovisita"},
                // It does not say which of the two keeps the costs: neither
                // is opened, and the clerk is told.
                {nullptr, nullptr, nullptr}};
    for (const auto &c : casi) {
        if (c.ini) {
            zerirad(c.ini);
        } else {
            QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
            ASSERT_TRUE(QDir().mkdir(m_folder->path() + u"/zerirad.ini"_s));
        }
        aperti.clear();
        const int prima = righeLog(u"2601000"_s);
        g.cmdCostoProve();
        if (!c.ini) {
            EXPECT_TRUE(aperti.isEmpty());
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << qPrintable(prompt.lastMessage());
            EXPECT_TRUE(prompt.lastMessage().endsWith(
                u"zerirad.ini: la scelta che dipende dalle sue impostazioni non è possibile."_s));
            EXPECT_EQ(prompt.shown.last().title, u"Costi Lavorazioni"_s);
            continue;
        }
        EXPECT_EQ(righeLog(u"2601000"_s), prima + 2);
        EXPECT_EQ(GestTarno::costiInLaboratorio(), QString::fromUtf16(c.form) == u"frmLavoQ");
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_EQ(aperti[0].first, QString::fromUtf16(c.form));
        EXPECT_EQ(leggiArgomento(aperti[0].second, QString::fromUtf16(c.chiave)), u"2601000"_s);
    }
}

// The piece maintenance, the returns grid, the origin pieces, the piece
// module, the test sheet, the processing register, the laboratory and the
// additional data work on the order shown by its key as stored: of an order
// kept under both spellings, only its own rows are its.
TEST_P(PorteDispoTest, PieceMaintenanceAndReturnsAreHandedTheOrderAsStored)
{
    scheda(u"2601002 "_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2601003"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2601003 "_s, {{u"KQ01_STATO"_s, u"A"_s}});
    FormRegistry::instance().registerForm(u"frmGestTarnoAGG"_s, [](const QString &) { return new QWidget; });
    const struct {
        QString numero, dispo;
    } casi[] = {{u"2601000"_s, u"2601000"_s},
                {u"2601002"_s, u"2601002 "_s},
                {u"2601003"_s, u"2601003"_s},
                {u"2601003 "_s, u"2601003 "_s}};
    // The additional data take the bare key as their argument (no name).
    const struct {
        const char *nome;
        std::function<void()> apri;
        const char16_t *chiave;
    } porte[] = {{"piece maintenance", [&] { g.mnManPezze(); }, u"dispo"},
                 {"unworked returns", [&] { g.cmdDEL8000(); }, u"dispo"},
                 {"origin pieces by hand", [&] { g.cmdVelka(); }, u"dispo"},
                 {"piece module", [&] { g.cmdPezze(); }, u"dispo"},
                 {"test sheet", [&] { g.CmdCompilaScheda(); }, u"dispo"},
                 {"processing register",
                  [&] {
                      zerirad("[Varie]\r\nScatole=s\r\n");
                      g.cmdCostoProve();
                  },
                  u"dispo"},
                 {"laboratory",
                  [&] {
                      zerirad("[Test]\r\nPath=/lab\r\n");
                      g.cmdCostoProve();
                  },
                  u"dispovisita"},
                 {"technical sheet", [&] { g.cmdRavy(); }, u"dispo"},
                 {"order sheet",
                  [&] {
                      prompt.answer(Answer::No); // not marked printed
                      g.SD();
                  },
                  u"dispo"},
                 {"work-order prints", [&] { g.stampe(0); }, u"dispo"},
                 {"additional data", [&] { g.mnDatiAGG(); }, nullptr}};
    for (const auto &p : porte) {
        for (const auto &c : casi) {
            SCOPED_TRACE(p.nome);
            // A number ending in the blank is the order stored so, chosen
            // by its key.
            if (c.numero.endsWith(u' '))
                g.apriChiave(c.numero);
            carica(c.numero.trimmed());
            aperti.clear();
            p.apri();
            ASSERT_EQ(aperti.size(), 1) << c.numero.toStdString();
            EXPECT_EQ(p.chiave ? leggiArgomento(aperti[0].second, QString::fromUtf16(p.chiave)) : aperti[0].second,
                      c.dispo)
                << c.numero.toStdString();
        }
    }
    FormRegistry::instance().unregister(u"frmGestTarnoAGG"_s);
}

TEST_P(PorteDispoTest, PrintsReturnsAndPieceMaintenanceGetTheirRanges)
{
    g.cmdRavy();
    g.cmdDEL8000();
    g.stampe(0);
    g.stampe(8);
    g.mnManPezze();
    g.cmdModiPezze();
    const struct {
        const char16_t *form, *chiave, *valore;
    } attesi[] = {{u"FrmStampeDispo", u"stampa", u"SCRAV - Scheda Dispo. Ravelton Report"},
                  {u"frmResi", u"dispo", u"2601000"},
                  {u"FrmStampeDispo", u"dispo", u"2601000"},
                  {u"FrmStampeDispo", u"aCliente", u"12"},
                  {u"frmManutenzionePezze", u"aPezza", u"9999"},
                  {u"FrmModiPezze", u"", u""}};
    ASSERT_EQ(aperti.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(aperti[i].first, QString::fromUtf16(attesi[i].form));
        if (*attesi[i].chiave) {
            EXPECT_EQ(leggiArgomento(aperti[i].second, QString::fromUtf16(attesi[i].chiave)),
                      QString::fromUtf16(attesi[i].valore));
        }
    }
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"dispo"_s), u"2601000"_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"esegui"_s), u"SI"_s);
    EXPECT_EQ(leggiArgomento(aperti[4].second, u"daPezza"_s), u"1"_s);
    // An order without a customer hands the print form an empty customer
    // range, which it keeps rather than its defaults.
    aperti.clear();
    g.setCampo(1, QString());
    g.stampe(8);
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_TRUE(haArgomento(aperti[0].second, u"daCliente"_s));
    EXPECT_TRUE(haArgomento(aperti[0].second, u"aCliente"_s));
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"daCliente"_s), u""_s);
    EXPECT_EQ(leggiArgomento(aperti[0].second, u"aCliente"_s), u""_s);
    // No order: the bulk changes only beep.
    aperti.clear();
    g.cambia();
    g.mnManPezze();
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_P(PorteDispoTest, TheTwoFramesToggleBack)
{
    EXPECT_FALSE(g.proveFatturate());
    EXPECT_EQ(g.captionFatProve(), u"Vedi prove fatturate"_s);
    g.cmdFatProve();
    EXPECT_TRUE(g.proveFatturate());
    EXPECT_EQ(g.captionFatProve(), u"Nascondi prove fatt."_s);
    g.cmdFatProve();
    EXPECT_FALSE(g.proveFatturate());
    EXPECT_EQ(g.captionFatProve(), u"Vedi prove fatturate"_s);
    g.cmdDti(0);
    EXPECT_TRUE(g.riferimentiDdt());
    g.cmdDti(1);
    EXPECT_FALSE(g.riferimentiDdt());
}

TEST_P(PorteDispoTest, TheFormKeepsTheDoorsOfMissingFormsDisabled)
{
    FormRegistry &reg = FormRegistry::instance();
    reg.unregister(u"frmGestScatole"_s);
    reg.registerForm(u"FrmStampaCart"_s, [](const QString &) { return new QWidget; });
    auto f = std::make_unique<frmGestTarno>();
    reg.unregister(u"FrmStampaCart"_s);
    // The processing sheet's button follows its layout's report job.
    EXPECT_EQ(f->CmdScheda->isEnabled(), reg.hasQueryJob(GestTarno::layoutSchedaLavorazione()));
    reg.registerQueryJob(GestTarno::layoutSchedaLavorazione(), [](const QString &, const Params &, const QStringList &) {
        return true;
    });
    auto conScheda = std::make_unique<frmGestTarno>();
    reg.unregister(GestTarno::layoutSchedaLavorazione());
    EXPECT_TRUE(conScheda->CmdScheda->isEnabled());
    EXPECT_TRUE(f->cmdPezze->isEnabled());
    EXPECT_TRUE(f->mVis_Pezze->isEnabled());
    EXPECT_FALSE(f->cmdScatola->isEnabled());
    EXPECT_FALSE(f->CmdTrovaPezza->isEnabled());
    // A closed door says why; an open one keeps its own tip.
    EXPECT_EQ(f->cmdScatola->toolTip(), u"Non ancora disponibile"_s);
    EXPECT_EQ(f->cmdPezze->toolTip(), QString());
    // The additional data (F8) and the article sheet ("v") are not in this build.
    for (QAction *a : {f->mnDatiAGG})
        EXPECT_TRUE(!a->isEnabled() && a->toolTip() == u"Non ancora disponibile"_s);
    EXPECT_TRUE(!f->cmdArt->isEnabled() && f->cmdArt->toolTip() == u"Non ancora disponibile"_s);
    reg.registerForm(u"FrmArt"_s, [](const QString &) { return new QWidget; });
    reg.registerForm(u"frmGestTarnoAGG"_s, [](const QString &) { return new QWidget; });
    auto conArt = std::make_unique<frmGestTarno>();
    reg.unregister(u"FrmArt"_s);
    reg.unregister(u"frmGestTarnoAGG"_s);
    conArt->txtCampo(0)->setText(u"2601000"_s);
    emit conArt->txtCampo(0)->returnPressed(); // the page of the button is open with an order shown
    EXPECT_TRUE(conArt->cmdArt->isEnabled());
    EXPECT_EQ(conArt->cmdArt->toolTip(), u"Scheda articolo"_s);
    EXPECT_TRUE(conArt->mnDatiAGG->isEnabled());
    EXPECT_EQ(f->cmdInternav[0]->isEnabled(), reg.hasForm(u"FrmStampeDispo"_s));
    EXPECT_FALSE(f->frmscatola->isHidden());
    // The frames toggle on the form too, with an order shown (they are in its data).
    f->txtCampo(0)->setText(u"2601000"_s);
    emit f->txtCampo(0)->returnPressed();
    ASSERT_EQ(f->txtCampo(1)->text(), u"12"_s);
    EXPECT_EQ(f->txtscatola->text(), u"SC-7"_s);
    // No section on the order: the box says so in orange; a typed one is looked up.
    EXPECT_EQ(f->txtSezioneIvaDescr->text(), u"Sezione Iva NON definita"_s);
    EXPECT_EQ(f->txtSezioneIvaDescr->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x00));
    const QStringList sezioni = globals().Sezioni;
    const int16_t numeroSezioni = globals().NumeroSezioni;
    globals().Sezioni[1] = u"Ordinaria"_s;
    globals().NumeroSezioni = 1;
    QTest::keyClicks(f->txtCampo(104), u"1"_s);
    EXPECT_EQ(f->txtSezioneIvaDescr->text(), u"Ordinaria"_s);
    globals().Sezioni = sezioni;
    globals().NumeroSezioni = numeroSezioni;
    EXPECT_EQ(f->txtCampo(2)->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    f->cmdFatProve->click();
    EXPECT_FALSE(f->FrmProveFatt->isHidden());
    EXPECT_EQ(f->cmdFatProve->text(), u"Nascondi prove fatt."_s);
    f->cmdFatProve->click();
    EXPECT_TRUE(f->FrmProveFatt->isHidden());
}

TZ_INSTANTIATE_DB_TEST(PorteDispoTest);

} // namespace
} // namespace tz
