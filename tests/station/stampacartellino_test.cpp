// The label print command and the twin command on a stored piece, on both
// engines: what one press stores, prints and refuses; a refusal or a failure
// mid-way leaves the database as it was.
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

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using labels::EsitoStampa;

void registraStampaTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
    labels::registerLabelPrintSchema();
}

class StampaCartellinoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraStampaTest);
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_ALTEZZA"_s, u"160"_s}});
        norma(u"N1"_s);
        pezza(1, 101, {{u"KQ02_TEMPO_LAV"_s, Amount(1000)}, {u"KQ02_TEMPO_NET"_s, Amount(1200)}});
        s.leggi = [this](int i) { return campi.testo(i); };
        s.scrivi = [this](int i, const QString &t) { campi.imposta(i, t); };
        s.rigaPezza = [this] { return campi.riga(OrigineCampo::Pezza); };
        s.didascalia = &didascaliaColonnaPezza;
        s.connection = conn();
        s.codiceNorma = u"N1"_s;
        s.slot[0] = {u"2"_s, u"3"_s, true, true};
        s.slot[1] = {u"5"_s, u"1234"_s, true, true};
        s.slot[2] = {u"7"_s, u"9"_s, false, true};   // unticked: nothing
        s.slot[3] = {QString(), u"1"_s, true, true}; // no layout: nothing
        a.stampaEtichetta = [this](int et, int x, int y, const QString &st) {
            EXPECT_EQ(x, 10);
            EXPECT_EQ(y, 10);
            stampe << QString::number(et) + u"@"_s + st;
            campo70AllaStampa << campi.testo(70);
            return true;
        };
        a.stampanteDaChiave = [](const QString &k) { return k == u"Stamp003" ? u"Zebra"_s : QString(); };
        a.stato = [this](const QString &t) { statiMostrati << t; };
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
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {u"2600001"_s, Amount(prog)}));
        ASSERT_TRUE(q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(0, u"2600001"_s);
        campi.imposta(43, u"ST1"_s);
        campi.imposta(1, u"15"_s);
    }
    EsitoStampa premi()
    {
        labels::StampaCartellino c(s, a);
        const EsitoStampa e = c.esegui();
        passo = c.passo();
        return e;
    }
    // Every stored piece, column by column.
    QString pezze()
    {
        QStringList righe;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s));
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                righe << q.columnName(i) + u"="_s + NullInTesto(q.value(i));
        return righe.join(u"|"_s);
    }
    QString colonna(const QString &col, int prog = 1)
    {
        return NullInTesto(Ritorno(u"SELECT "_s + col + u" AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                   "AND KQ02_COD_PROG = ?"_s,
                                   {u"2600001"_s, Amount(prog)}, conn()));
    }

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

TEST_P(StampaCartellinoTest, PressStoresThePieceAndPrintsTheTickedSlots)
{
    mostra(1);
    campi.imposta(21, u"nota dell'operatore"_s);
    s.contaman = 1;
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    // Slots 1 and 2 in order, then one copy of slot 1 for the sample.
    EXPECT_EQ(stampe, (QStringList{u"2@Zebra"_s, u"5@"_s, u"2@Zebra"_s}));
    // Printer key 1234 has no mapping: the current printer, and the status says which key.
    ASSERT_FALSE(statiMostrati.isEmpty());
    EXPECT_TRUE(statiMostrati.join(u"|"_s).contains(u"Stamp234"_s));
    EXPECT_EQ(colonna(u"KQ02_SOSP"_s), u"S"_s);
    EXPECT_EQ(colonna(u"KQ02_IMPORTSTATUS"_s), u"1"_s);
    // Bound, not spliced: the apostrophe is stored once.
    EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s), u"NOTA DELL'OPERATORE"_s);
    EXPECT_EQ(colonna(u"KQ02_TEMPO_NET"_s), u"900"_s);
    EXPECT_EQ(campi.testo(70), u"260000101"_s);
    EXPECT_TRUE(s.sospesa);
    ASSERT_EQ(dopo.size(), 1);
    EXPECT_EQ(dopo[0].numProgStampa, 1);
    EXPECT_EQ(passo, 5);
}

// The label fields read from the database, as the slots print them: the
// allowance and count of the piece's defects by nature (their group's code
// only), its most frequent code, its origin record and the customer's name.
TEST_P(StampaCartellinoTest, LabelsPrintThePieceDefectsOriginAndCustomer)
{
    for (const auto &[codice, natura] : std::vector<std::pair<const char *, const char *>>{
             {"A12", "T"}, {"A07", "S"}, {"B30", "F"}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromUtf8(codice)},
                                      {u"KQ08_GrpDif"_s, QString::fromUtf8(codice).left(1)},
                                      {u"KQ08_CodDif"_s, QString::fromUtf8(codice).mid(1)},
                                      {u"KQ08_NATURA"_s, QString::fromUtf8(natura)}});
    struct Difetto {
        int prog, numero;
        const char *gruppo, *codice, *bonifico;
    };
    // Code 30 of group A has no nature; piece 2's defects are not this piece's.
    for (const Difetto &d : {Difetto{1, 101, "A", "12", "1.5"}, Difetto{1, 101, "A", "12", "2"},
                             Difetto{1, 101, "A", "07", "0.25"}, Difetto{1, 101, "A", "30", "9"},
                             Difetto{2, 102, "A", "07", "4"}, Difetto{2, 102, "A", "07", "4"},
                             Difetto{2, 102, "A", "07", "4"}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                   {u"KQ03_COD_PROG"_s, Amount(d.prog)},
                                   {u"KQ03_CODUNI"_s, Amount(d.numero)},
                                   {u"KQ03_GRPDIF"_s, QString::fromUtf8(d.gruppo)},
                                   {u"KQ03_DIFETTO_KQ08"_s, QString::fromUtf8(d.codice)},
                                   {u"KQ03_BONIFICO"_s, *Amount::fromDecimalString(QString::fromUtf8(d.bonifico))}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"C'7"_s},
                                    {u"KQ21_ORIGINE"_s, QString(105, u'x') + u"ORIGINE 10"_s + QString(20, u'y')}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 40},
                               {u"CG16_RAGSOANAG2"_s, u"seconda riga"_s},
                               {u"CG16_RAGSOANAGEX"_s, u"Tessitura d'Alba"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 15},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 40}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'C1'"_s));
    // The work order as typed, a blank after it included: the piece is its.
    // The customer number as an importer stored it, with the blanks of the
    // customer's record: the origin record is still the piece's.
    const struct {
        QString dispo, memorizzato;
    } casi[] = {{u"2600001"_s, u"C'7"_s}, {u"2600001 "_s, u"C'7"_s}, {u"2600001"_s, u"C'7   "_s}};
    for (const auto &[dispo, memorizzato] : casi) {
        SCOPED_TRACE((dispo + u'|' + memorizzato).toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = ?"_s, {memorizzato}));
        mostra(1);
        campi.imposta(0, dispo);
        campi.imposta(24, u"C'7"_s);
        s.lblCASSA = u"C1"_s;
        QHash<int, QString> stampati;
        a.stampaEtichetta = [&](int, int, int, const QString &) {
            for (int i : {705, 706, 707, 708, 709, 710, 109, 173, 233, 236})
                stampati.insert(i, campi.testo(i));
            return true;
        };
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        const QHash<int, QString> attesi = {{705, u"3,50"_s}, {706, u"0,25"_s}, {707, u"0,00"_s},
                                            {708, u"2"_s},    {709, u"1"_s},    {710, u"0"_s},
                                            {109, u"112"_s},  {173, u"ORIGINE 10"_s},
                                            {233, u"Tessitura d'Alba"_s}, {236, u"seconda riga"_s}};
        for (auto it = attesi.begin(); it != attesi.end(); ++it)
            EXPECT_EQ(stampati.value(it.key()), it.value()) << "field " << it.key();
        EXPECT_EQ(s.contaCassa, u"1"_s);
    }
}

// The crate's count takes the work order's pieces stored under its number
// with the blank after it an importer leaves, and the crate as typed.
TEST_P(StampaCartellinoTest, TheCrateCountTakesTheWorkOrdersPiecesUnderEitherSpelling)
{
    pezza(2, 102, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}, {u"KQ02_CASSA"_s, u"c1 "_s}});
    pezza(3, 103, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600009"_s}, {u"KQ02_CASSA"_s, u"C1"_s}}); // another work order's
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'C1' WHERE KQ02_COD_PROG = 1"_s));
    mostra(1);
    s.lblCASSA = u"C1"_s;
    ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(s.contaCassa, u"2"_s);
}

// Sample copies repeat the first slot's label, and only while that slot
// prints; a second press prints everything again.
TEST_P(StampaCartellinoTest, SampleCopiesFollowTheFirstSlot)
{
    const struct {
        const char *nome;
        int man, sta;
        bool primoSpuntato;
        QStringList stampe; // of each press
    } casi[] = {
        {"two MAN and one STA", 2, 1, true,
         {u"2@Zebra"_s, u"5@"_s, u"2@Zebra"_s, u"2@Zebra"_s, u"2@Zebra"_s}},
        {"first slot unticked", 2, 0, false, {u"5@"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        s.contaman = c.man;
        s.contasta = c.sta;
        s.slot[0].spuntato = c.primoSpuntato;
        for (int press = 0; press < 2; ++press) {
            stampe.clear();
            mostra(1);
            ASSERT_EQ(premi(), EsitoStampa::Stampata) << press;
            EXPECT_EQ(stampe, c.stampe) << press;
        }
    }
}

// The Qvd station prints the ticked slots on the destination printer, and
// norm 011's own label first on the printer already current.
TEST_P(StampaCartellinoTest, QvdSlotsOnTheDestinationPrinter)
{
    s.qvd = true;
    s.lblQAX = u"QAX"_s;
    azioni[u"03/Cartellino"_s] = u"5"_s;
    azioni[u"04/Cartellino"_s] = u"5"_s;
    azioni[u"04/Cartellino2"_s] = u"6"_s;
    azioni[u"04/Cartellino3"_s] = u"8"_s;
    azioni[u"04/Cartellino4"_s] = u"9"_s;
    azioni[u"04/Cartellino5"_s] = u"0"_s;
    const struct {
        const char *nome, *norma;
        bool spuntati;
        const char *destinazione;
        int righeDifetti;
        QStringList stampe;
    } casi[] = {
        {"slots ticked", "N1", true, "03", 0, {u"2@Stamp000"_s, u"5@Stamp000"_s}},
        {"slots ticked, the destination's labels left out", "N1", true, "04", 1, {u"2@Stamp000"_s, u"5@Stamp000"_s}},
        {"norm 011, nothing ticked", "011", false, "03", 0, {u"11@"_s, u"5@Stamp000"_s}},
        // The second and fourth labels are the defects' own.
        {"destination labels, no defect", "N1", false, "04", 0, {u"5@Stamp000"_s, u"8@Stamp000"_s}},
        {"destination labels, defects",
         "N1",
         false,
         "04",
         2,
         {u"5@Stamp000"_s, u"6@Stamp000"_s, u"8@Stamp000"_s, u"9@Stamp000"_s}},
    };
    a.stampanteDaChiave = [](const QString &k) { return k; };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        s.codiceNorma = QString::fromUtf8(c.norma);
        s.righeDifetti = c.righeDifetti;
        for (auto &sl : s.slot)
            sl.spuntato = c.spuntati && !sl.layout.isEmpty() && sl.layout != u"7"_s;
        stampe.clear();
        mostra(1);
        campi.imposta(901, QString::fromUtf8(c.destinazione));
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(stampe, c.stampe);
    }
}

TEST_P(StampaCartellinoTest, PressWithoutLabelsSaysThePieceWasSaved)
{
    struct Caso {
        const char *nome;
        bool spunta0, spunta1;
        bool avviso;
    };
    const Caso casi[] = {
        {"no slot ticked", false, false, true},
        {"one slot ticked", true, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(1);
        s.sospesa = false;
        s.slot[0].spuntato = c.spunta0;
        s.slot[1].spuntato = c.spunta1;
        s.slot[3].spuntato = false;
        stampe.clear();
        statiMostrati = {u"Etichetta salvata in /tmp/vecchia.pdf"_s};
        ASSERT_EQ(premi(), EsitoStampa::Stampata);
        EXPECT_EQ(stampe.isEmpty(), c.avviso);
        EXPECT_EQ(statiMostrati.last() == labels::testoSalvataSenzaEtichette(), c.avviso) << statiMostrati.join(u"|"_s).toStdString();
        // The piece is stored either way.
        EXPECT_EQ(colonna(u"KQ02_SOSP"_s), u"S"_s);
        // Without a comment its description is an empty text, not Null.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COMMENTO2 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s) && q.next());
        EXPECT_TRUE(q.value(0).isEmptyText());
    }
}

TEST_P(StampaCartellinoTest, RefusedCheckStoresNothingAndPrintsNothing)
{
    mostra(1);
    campi.imposta(35, QString()); // no weight
    campi.imposta(21, u"cambiato"_s);
    ASSERT_EQ(premi(), EsitoStampa::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"Peso mancante. Impossibile salvare la pezza"_s);
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_EQ(colonna(u"KQ02_PESO_NETTO"_s), u"12"_s);
    EXPECT_EQ(colonna(u"KQ02_TEMPO_NET"_s), u"1200"_s);
    EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s), QString());
    // The refused press does not use up the first run: the corrected press is run 1.
    EXPECT_EQ(s.numProgStampa, 0);
    campi.imposta(35, u"12"_s);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    ASSERT_EQ(dopo.size(), 1);
    EXPECT_EQ(dopo[0].numProgStampa, 1);
}

// The press stores the fields the station shows: a piece another workplace
// stored since the station loaded it is refused with the piece named,
// nothing stored, nothing printed; a piece as shown is pressed and its save
// count moves on, in the station's row too.
TEST_P(StampaCartellinoTest, APieceStoredElsewhereSinceItWasShownIsNotPressed)
{
    struct Caso {
        const char *nome;
        bool altrove; // another workplace's save between the load and the press
    };
    for (const Caso c : {Caso{"as shown", false}, Caso{"stored elsewhere meanwhile", true}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 40"_s));
        mostra(1);
        // Every write moves the count on by one, the database's own doing.
        const QString dopo = QString::number(colonna(u"KQ02_VERSIONE"_s).toLongLong() + 1);
        QString scritta;
        s.versionePezza = [this] { return campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s); };
        s.versioneScritta = [&scritta](int64_t v) { scritta = QString::number(v); };
        if (c.altrove) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 185.5"_s));
        }
        stampe.clear();
        prompt.shown.clear();
        s.sospesa = false;
        if (c.altrove) {
            EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
            EXPECT_FALSE(s.sospesa);
            EXPECT_EQ(prompt.lastMessage(), messaggioPezzaCambiata(u"2600001"_s, Amount(1)));
            EXPECT_TRUE(stampe.isEmpty());
            EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s), u"185,5"_s);
            EXPECT_EQ(colonna(u"KQ02_VERSIONE"_s), dopo);
            EXPECT_TRUE(scritta.isEmpty());
        } else {
            EXPECT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
            EXPECT_FALSE(stampe.isEmpty());
            EXPECT_EQ(colonna(u"KQ02_VERSIONE"_s), dopo);
            EXPECT_EQ(scritta, dopo);
        }
    }
}

// A field the piece record refuses stops the press with the field's
// message: nothing stored ("148 cm" is not kept as a width, a number field
// does not keep its old value quietly), nothing printed.
TEST_P(StampaCartellinoTest, AFieldTheRecordRefusesStoresNothing)
{
    mostra(1);
    const QString prima = pezze();
    for (const test::CampoRifiutato &c : test::campiRifiutati()) {
        SCOPED_TRACE(c.campo);
        const QString era = campi.testo(c.campo);
        campi.imposta(c.campo, c.testo);
        prompt.shown.clear();
        s.sospesa = false;
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_FALSE(s.sospesa); // "Sospesa" is not ticked by a press that stored nothing
        EXPECT_TRUE(stampe.isEmpty());
        EXPECT_TRUE(dopo.isEmpty());
        EXPECT_EQ(pezze(), prima);
        EXPECT_EQ(s.numProgStampa, 0);
        campi.imposta(c.campo, era);
    }
    ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
}

TEST_P(StampaCartellinoTest, PieceChecksInOrder)
{
    const struct {
        const char *nome;
        int campo;
        const char *testo;
        const char *idPezza;
        const char *messaggio;
    } casi[] = {
        {"lot", 20, "", "", "Bagno mancante. Impossibile salvare la pezza"},
        {"grade", 17, "", "", "Scelta mancante. Impossibile salvare la pezza"},
        {"usable width", 28, "150,0", "generale", "Altezza utile non corretta. Impossibile salvare la pezza"},
        // A grade the piece record holds but the list does not take ("x", no
        // number, is the record's refusal, before these checks).
        {"grade value", 17, "7", "generale", "Scelta non corretta. Impossibile salvare la pezza"},
    };
    for (const auto &c : casi) {
        mostra(1);
        campi.imposta(28, u"150"_s);
        campi.imposta(59, u"160"_s);
        campi.imposta(57, u"12"_s);
        campi.imposta(c.campo, QString::fromUtf8(c.testo));
        ini[u"Zerirad/IdPezza"_s] = QString::fromUtf8(c.idPezza);
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata) << c.nome;
        EXPECT_EQ(prompt.lastMessage().toStdString(), c.messaggio) << c.nome;
    }
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_EQ(colonna(u"KQ02_SOSP"_s), QString());
}

TEST_P(StampaCartellinoTest, FailureMidWayLeavesNothingAndNamesTheStep)
{
    // A failure in the row's write leaves the row as it was; one after it
    // keeps the stored row. Either way no label, and the step reached named.
    // The label fields' reads of the piece's defects and origin rolls fail
    // as the step does: a label would print no allowance or roll.
    const struct {
        const char *punto;
        int passo;
        const char *commento, *sosp, *tempoNet;
        const char *illeggibile = nullptr; // a table out of reach for the press
    } casi[] = {{"riga", 2, "", "", "1200"},
                {"campi", 4, "CAMBIATO", "S", "900"},
                {"etichette", 5, "CAMBIATO", "S", "900"},
                {"difetti", 4, "CAMBIATO", "S", "900", "KQ03_DIFETTI"},
                {"origini", 4, "CAMBIATO", "S", "900", "KQ21_PEZZEORIGINE"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.punto);
        const QString tabella = c.illeggibile ? QString::fromLatin1(c.illeggibile) : QString();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL, KQ02_SOSP = NULL, "
                                       "KQ02_TEMPO_NET = 1200"_s));
        mostra(1);
        campi.imposta(21, u"cambiato"_s);
        stampe.clear();
        dopo.clear();
        a.guasto = [&c](const QString &p) { return !c.illeggibile && p == QString::fromUtf8(c.punto); };
        if (c.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(tabella)));
        }
        const EsitoStampa esito = premi();
        if (c.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(tabella)));
        }
        ASSERT_EQ(esito, EsitoStampa::Fallita);
        EXPECT_EQ(passo, c.passo);
        EXPECT_EQ(prompt.lastMessage(), labels::testoErroreStampa(c.passo));
        EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s).toStdString(), c.commento);
        EXPECT_EQ(colonna(u"KQ02_SOSP"_s).toStdString(), c.sosp);
        EXPECT_EQ(colonna(u"KQ02_TEMPO_NET"_s).toStdString(), c.tempoNet);
        EXPECT_TRUE(stampe.isEmpty());
        EXPECT_TRUE(dopo.isEmpty());
    }
}

TEST_P(StampaCartellinoTest, FailureAfterTheClosingStepGoesToTheStatus)
{
    mostra(1);
    s.lblQAX = u"QAXs"_s;
    a.guasto = [](const QString &p) { return p == u"campi"; };
    const int messaggi = prompt.messages().size();
    ASSERT_EQ(premi(), EsitoStampa::Fallita);
    EXPECT_EQ(prompt.messages().size(), messaggi);
    EXPECT_TRUE(statiMostrati.join(u"|"_s).contains(labels::testoErroreStampa(4)));
}

// The after-print steps get the comment and the closing caption, and what
// they report decides the outcome: a failure is the command's at step 5,
// in a box - or on the status line once the closing step has run (before
// the press or by these very steps).
TEST_P(StampaCartellinoTest, AfterPrintFailureIsTheCommandsAtStepFive)
{
    const struct {
        const char *nome;
        const char *primaQAX;
        const char *dopoQAX;
        const char *errore;
        EsitoStampa esito;
        bool box;
        const char *qaxFinale;
    } casi[] = {
        {"all well", "QAX", "", "", EsitoStampa::Stampata, false, "QAX"},
        {"closing step ran", "QAX", "QAXs", "", EsitoStampa::Stampata, false, "QAXs"},
        {"tag job failed", "", "", "stampante RFID non raggiungibile", EsitoStampa::Fallita, true, ""},
        {"failed after the closing step", "QAX", "QAXs", "rfid.txt non scritto", EsitoStampa::Fallita, false,
         "QAXs"},
    };
    mostra(1);
    campi.imposta(21, u"nota dell'operatore"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        dopo.clear();
        statiMostrati.clear();
        s.lblQAX = QString::fromUtf8(c.primaQAX);
        esitoDopo = {QString::fromUtf8(c.dopoQAX), QString::fromUtf8(c.errore)};
        const int messaggi = prompt.messages().size();
        ASSERT_EQ(premi(), c.esito);
        ASSERT_EQ(dopo.size(), 1);
        EXPECT_EQ(dopo[0].lblQAX, QString::fromUtf8(c.primaQAX));
        EXPECT_EQ(dopo[0].commento, campi.testo(21));
        EXPECT_EQ(s.lblQAX, QString::fromUtf8(c.qaxFinale));
        if (c.esito == EsitoStampa::Fallita) {
            EXPECT_EQ(passo, 5);
            const QString testo = labels::testoErroreStampa(5);
            if (c.box) {
                EXPECT_EQ(prompt.lastMessage(), testo);
            } else {
                EXPECT_EQ(prompt.messages().size(), messaggi);
                EXPECT_TRUE(statiMostrati.join(u"|"_s).contains(testo + u" "_s + QString::fromUtf8(c.errore)));
            }
        } else {
            EXPECT_EQ(prompt.messages().size(), messaggi);
        }
    }
}

// The serial chosen comes back trimmed from the search; its origin row is
// the one the choice showed, however the importer stored the number.
TEST_P(StampaCartellinoTest, TheChosenSerialMarksItsOriginRow)
{
    norma(u"VR"_s, {{u"KQ11_PSP"_s, u"VRD"_s}});
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"VR"_s);
    s.psp = u"VRD"_s;
    struct Caso {
        const char *nome;
        QString memorizzata; // KQ21_NUMPEZCLI_KQ02 as the importer stored it
    };
    const QList<Caso> casi = {
        {"as-chosen", u"ABC123"_s},
        {"blanks-after", u"ABC123  "_s},
        {"other-case", u"abc123"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002', KQ02_NUMEXP = NULL, "
                  "KQ02_NUMPEZCLI = NULL"_s,
                  {}, conn());
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600002"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, k.memorizzata},
                                        {u"KQ21_METRI"_s, Amount(55)}});
        const QString scelta = k.memorizzata.leftJustified(50, u' ') + u"55.5"_s;
        a.sceltaMatricola = [&](const QString &) { return scelta; };
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = 1"_s));
        ASSERT_TRUE(q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(0, u"2600002"_s);
        campi.imposta(43, u"ST1"_s);
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_NUMEXP AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s, {},
                                      conn())),
                  k.memorizzata.trimmed());
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ21_ZERIRAD AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())),
                  u"ST1"_s);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ21_VISITATI AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())),
                  u"40"_s);
        EXPECT_FALSE(Ritorno(u"SELECT KQ21_DATAI AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn()).isNull());
    }
}

TEST_P(StampaCartellinoTest, OriginSerialAndCutSuffix)
{
    norma(u"VR"_s, {{u"KQ11_PSP"_s, u"VRD"_s}});
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"VR"_s);
    Transaction tx(conn());
    ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002'"_s));
    ASSERT_TRUE(tx.commit());
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600002"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"ABCDEFG123"_s},
                                    {u"KQ21_METRI"_s, Amount(55)}});
    s.psp = u"VRD"_s;
    auto mostraVr = [&](int prog) {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = ?"_s,
                           {Amount(prog)}));
        ASSERT_TRUE(q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(0, u"2600002"_s);
        campi.imposta(43, u"ST1"_s);
    };
    auto col = [&](const QString &c, int prog) {
        return NullInTesto(Ritorno(u"SELECT "_s + c + u" AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = "
                                   "'2600002' AND KQ02_COD_PROG = ?"_s,
                                   {Amount(prog)}, conn()));
    };
    const QString scelta = u"ABCDEFG123"_s + QString(40, u' ') + QString(50, u' ') + u"55.5"_s;
    a.sceltaMatricola = [&](const QString &) { return scelta; };
    mostraVr(1);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(col(u"KQ02_NUMEXP"_s, 1), u"ABCDEFG123"_s);
    EXPECT_EQ(campi.testo(178), u"ABCDEFG123"_s); // the serial as the labels print it
    EXPECT_EQ(campi.testo(188), u"ABCDEFG123"_s);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 1), u"ABCDEFG123"_s);
    EXPECT_EQ(campi.testo(12), u"55,5"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ21_ZERIRAD AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())), u"ST1"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ21_VISITATI AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())), u"40"_s);

    // A second piece from the same roll: "Annulla" stores nothing, the fields keep the choice.
    pezza(2, 102);
    {
        Transaction t2(conn());
        ASSERT_TRUE(t2.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002' WHERE KQ02_COD_PROG = 2"_s));
        ASSERT_TRUE(t2.commit());
    }
    mostraVr(2);
    dialoghi.rispondi(1);
    ASSERT_EQ(premi(), EsitoStampa::Annullata);
    EXPECT_EQ(col(u"KQ02_NUMEXP"_s, 2), QString());
    EXPECT_EQ(campi.testo(24), u"ABCDEFG123"_s);
    EXPECT_EQ(campi.testo(12), u"55,5"_s);
    // "Crea un taglio": the first cut of the prefix.
    dialoghi.rispondi(0);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(col(u"KQ02_NUMEXP"_s, 2), u"ABCDEFG123"_s);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 2), u"ABCDEFGW0"_s);
    EXPECT_EQ(campi.testo(24), u"ABCDEFGW0"_s);

    // A reprint of a piece tied to its roll: no choice, no question, and
    // the roll's inspected metres stay as they are.
    auto visitati = [&](int metri) {
        return NullInTesto(Ritorno(u"SELECT KQ21_VISITATI AS Ritorno FROM KQ21_PEZZEORIGINE WHERE KQ21_METRI = ?"_s,
                                   {Amount(metri)}, conn()));
    };
    const QString primaRistampa = visitati(55);
    int scelte = 0;
    a.sceltaMatricola = [&](const QString &) {
        ++scelte;
        return scelta;
    };
    const qsizetype domande = dialoghi.domande.size();
    mostraVr(2);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(dialoghi.domande.size(), domande);
    EXPECT_EQ(visitati(55), primaRistampa);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 2), u"ABCDEFGW0"_s);

    // Under "VRJ" the second series sorts after the first: once the cuts of
    // the prefix have reached R they go on under R, never back to a P code
    // an earlier cut already holds.
    {
        Transaction t3(conn());
        ASSERT_TRUE(t3.exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'VRJ' WHERE KQ11_CODICE_KQ12 = 'VR'"_s));
        ASSERT_TRUE(t3.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'ABCDEFGR3' WHERE KQ02_COD_PROG = 2"_s));
        ASSERT_TRUE(t3.commit());
    }
    s.psp = u"VRJ"_s;
    pezza(3, 103);
    {
        Transaction t4(conn());
        ASSERT_TRUE(t4.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002' WHERE KQ02_COD_PROG = 3"_s));
        ASSERT_TRUE(t4.commit());
    }
    mostraVr(3);
    dialoghi.rispondi(0);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(col(u"KQ02_NUMEXP"_s, 3), u"ABCDEFG123"_s);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 3), u"ABCDEFGR4"_s);

    // The serial chosen in another letter case is the same roll: its cuts
    // go on from the prefix's, not from a first cut again.
    pezza(4, 104);
    {
        Transaction t5(conn());
        ASSERT_TRUE(t5.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002' WHERE KQ02_COD_PROG = 4"_s));
        ASSERT_TRUE(t5.commit());
    }
    const QString minuscola = scelta.toLower();
    a.sceltaMatricola = [&](const QString &) { return minuscola; };
    mostraVr(4);
    dialoghi.rispondi(0);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 4), u"abcdefgR5"_s);

    // The norm's profile code stored with the blank after it an importer
    // leaves is still the scheme: its cuts go on, not from a first cut.
    pezza(5, 105);
    {
        Transaction t6(conn());
        ASSERT_TRUE(t6.exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'VRJ ' WHERE KQ11_CODICE_KQ12 = 'VR'"_s));
        ASSERT_TRUE(t6.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002' WHERE KQ02_COD_PROG = 5"_s));
        ASSERT_TRUE(t6.commit());
    }
    a.sceltaMatricola = [&](const QString &) { return scelta; };
    mostraVr(5);
    dialoghi.rispondi(0);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 5), u"ABCDEFGR6"_s);
}

// Another press stores a piece of the work order with the serial after this
// press found it unused (here while the weight warning is on screen): this
// press refuses, rather than give the roll's code to a second piece without
// a cut, stores nothing and keeps the choice in its fields.
TEST_P(StampaCartellinoTest, ASerialUsedElsewhereAfterItsCheckIsNotGivenTwice)
{
    s.psp = u"VRD"_s;
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"ABCDEFG123"_s},
                                    {u"KQ21_METRI"_s, Amount(55)}});
    pezza(2, 102);
    a.sceltaMatricola = [](const QString &) { return u"ABCDEFG123"_s + QString(90, u' ') + u"55"_s; };
    ini.insert(u"Zerirad/MaxKG"_s, u"1"_s);
    mostra(1);
    campi.imposta(35, u"50"_s);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
        if (m.text == u"Il peso della pezza supera il peso massimo consentito"_s) {
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUMEXP = 'ABCDEFG123', KQ02_NUMPEZCLI = 'ABCDEFG123' "
                                  "WHERE KQ02_COD_PROG = 2"_s,
                                  {}, conn()));
        }
    };
    EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
    prompt.whileShown = nullptr;
    EXPECT_EQ(prompt.lastMessage(), u"La matricola ABCDEFG123 è stata usata da un'altra postazione mentre il "
                                    "cartellino era in preparazione: ripetere la stampa per creare un taglio."_s);
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), QString());
    EXPECT_EQ(colonna(u"KQ02_NUMPEZCLI"_s), QString());
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ21_ZERIRAD AS Ritorno FROM KQ21_PEZZEORIGINE"_s, {}, conn())), QString());
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_EQ(campi.testo(24), u"ABCDEFG123"_s);
    EXPECT_EQ(campi.testo(12), u"55"_s);
}

// A roll's serial another piece of the work order was stored with, a blank
// after it or in another letter case (typed at the office), is that roll:
// the press asks for the cut rather than give the roll's code to a second
// piece. So is a piece stored under the work order's number with the blank
// after it an importer leaves.
TEST_P(StampaCartellinoTest, ASerialStoredWithBlanksIsTheRollAlreadyUsed)
{
    s.psp = u"VRD"_s;
    const struct {
        const char *memorizzata, *scelta, *codice;
        const char *dispo = "2600001"; // the other piece's work order as stored
    } casi[] = {{"ABCDEFG123 ", "ABCDEFG123", "ABCDEFGW0"},
                {"hijklmn456  ", "HIJKLMN456", "HIJKLMNW0"},
                {"OPQRSTU789", "OPQRSTU789", "OPQRSTUW0", "2600001 "}};
    int prog = 10;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.memorizzata);
        const QString scelta = QString::fromUtf8(c.scelta);
        pezza(prog, 100 + prog,
              {{u"KQ02_NUMEXP"_s, QString::fromUtf8(c.memorizzata)}, {u"KQ02_NUMPEZCLI"_s, scelta},
               {u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf8(c.dispo)}});
        pezza(prog + 1, 101 + prog);
        a.sceltaMatricola = [&](const QString &) { return scelta + QString(100 - scelta.size(), u' ') + u"55"_s; };
        mostra(prog + 1);
        const qsizetype domande = dialoghi.domande.size();
        dialoghi.rispondi(0); // "Crea un taglio"
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(dialoghi.domande.size(), domande + 1);
        EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s, prog + 1).toStdString(), c.scelta);
        EXPECT_EQ(colonna(u"KQ02_NUMPEZCLI"_s, prog + 1).toStdString(), c.codice);
        prog += 2;
    }
}

// The declared metres of the chosen roll as the labels print them: the
// search gives them as the database writes a fixed-point number, with a
// point and as many decimals as the engine keeps.
TEST_P(StampaCartellinoTest, DeclaredMetresOfTheChosenRollAsTheLabelsPrintThem)
{
    s.psp = u"VRD"_s;
    const struct {
        const char *dalDatabase, *campo12, *memorizzati;
    } casi[] = {{"55.5000", "55,5", "55,5"}, {"55.5", "55,5", "55,5"}, {"120.0000", "120", "120"},
                {"12.3456", "12,3456", "12,3456"}};
    int prog = 1;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dalDatabase);
        ++prog;
        pezza(prog, 100 + prog);
        mostra(prog);
        const QString seriale = u"SER"_s + QString::number(prog);
        a.sceltaMatricola = [&](const QString &) {
            return seriale + QString(50 - seriale.size(), u' ') + QString::fromUtf8(c.dalDatabase);
        };
        QStringList allaStampa;
        a.stampaEtichetta = [&](int, int, int, const QString &) {
            allaStampa << campi.testo(12);
            return true;
        };
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(allaStampa.value(0).toStdString(), c.campo12);
        EXPECT_EQ(colonna(u"KQ02_MT_DICHIAR"_s, prog).toStdString(), c.memorizzati);
    }
}

// A short comment whose codes spell out longer than the spelled-out copy's
// column: the piece is stored and labelled all the same, the comment whole,
// its spelled-out copy cut to what the column holds.
TEST_P(StampaCartellinoTest, ACommentSpelledOutLongStillStoresThePiece)
{
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"001"_s}, {u"KQ15_DESC0"_s, QString(100, u'x')}});
    const struct {
        const char *commento;
        int lunghezza; // of the spelled-out copy
    } casi[] = {{"*001 *001", 202}, {"*001 *001 *001", 250}}; // as read back, trimmed
    for (const auto &c : casi) {
        SCOPED_TRACE(c.commento);
        mostra(1);
        stampe.clear();
        campi.imposta(21, QString::fromUtf8(c.commento));
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s).toStdString(), c.commento);
        const QString spiegato = colonna(u"KQ02_COMMENTO2"_s);
        EXPECT_EQ(spiegato.size(), c.lunghezza);
        EXPECT_TRUE(spiegato.startsWith(QString(100, u'x') + u" "_s));
        EXPECT_FALSE(stampe.isEmpty());
    }
    // Comments whose texts cannot be read stop the press: the copy is not
    // stored with the codes spelled out as nothing, and no label goes out.
    mostra(1);
    stampe.clear();
    campi.imposta(21, u"*001 nota"_s);
    const QString prima = pezze();
    Query rinomina(conn());
    ASSERT_TRUE(rinomina.exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO KQ15_VIA"_s));
    EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
    ASSERT_TRUE(rinomina.exec(u"ALTER TABLE KQ15_VIA RENAME TO KQ15_COMMENTI"_s));
    EXPECT_EQ(pezze(), prima);
    EXPECT_TRUE(stampe.isEmpty());
}

TEST_P(StampaCartellinoTest, QvdDeliveryCheckAndEarlyLabel)
{
    s.qvd = true;
    s.lblQAX = u"QAX"_s;
    ini[u"Zerirad/Valida"_s] = u"s"_s;
    azioni[u"03/Cartellino"_s] = u"5"_s;
    azioni[u"03/Cartellino3"_s] = u"6"_s;
    azioni[u"03/Cartellino2"_s] = u"8"_s; // defect list empty: not printed
    s.slot[0].spuntato = s.slot[1].spuntato = s.slot[3].spuntato = false;
    mostra(1);
    campi.imposta(901, u"0312345"_s);
    ASSERT_EQ(premi(), EsitoStampa::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida. Si prega di ripetere la lettura"_s);
    EXPECT_EQ(campi.testo(901), QString());
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), QString()); // nothing stored by a refusal

    scrivi(u"kq80_NOW"_s, {{u"DELIVERYUNIQUEID"_s, 12345LL}});
    mostra(1);
    campi.imposta(901, u"0312345"_s);
    // The delivery reference taken from the reading is on the labels.
    QStringList riferimentoAllaStampa;
    const auto stampaEtichetta = a.stampaEtichetta;
    a.stampaEtichetta = [&](int et, int x, int y, const QString &st) {
        riferimentoAllaStampa << campi.testo(178) + u"/"_s + campi.testo(188);
        return stampaEtichetta(et, x, y, st);
    };
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), u"12345"_s);
    EXPECT_EQ(riferimentoAllaStampa, (QStringList{u"12345/12345"_s, u"12345/12345"_s}));
    EXPECT_EQ(stampe, (QStringList{u"5@"_s, u"6@"_s}));
    ASSERT_EQ(dopo.size(), 1);
    EXPECT_TRUE(dopo[0].qvd);
    EXPECT_EQ(dopo[0].destinazione, u"0312345"_s);
    EXPECT_EQ(dopo[0].numeroEtichetta, u"260000101"_s);

    const struct {
        const char *lettura, *messaggio;
    } rifiuti[] = {{"AB123", "Lettura non valida. Si prega di ripetere la lettura"},
                   {"0012345", "Destinazione non valida. Impossibile salvare la pezza"},
                   {"99", "Destinazione non valida. Impossibile salvare la pezza. Verifificare il barcode che si sta "
                          "leggendo."},
                   // The destination's zero test takes the two characters before trimming.
                   {" 0312345", "Destinazione non valida. Impossibile salvare la pezza"}};
    ini[u"Zerirad/Valida"_s] = QString();
    for (const auto &r : rifiuti) {
        mostra(1);
        campi.imposta(901, QString::fromUtf8(r.lettura));
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata) << r.lettura;
        EXPECT_EQ(prompt.lastMessage().toStdString(), r.messaggio) << r.lettura;
        // A bad reading is emptied for the next one; a bad destination is kept to be seen.
        const bool lettura = prompt.lastMessage().startsWith(u"Lettura"_s);
        EXPECT_EQ(campi.testo(901).toStdString(), lettura ? "" : r.lettura) << r.lettura;
    }

    // A delivery number longer than the table's numbers is no delivery
    // known: read again, on either engine.
    ini[u"Zerirad/Valida"_s] = u"s"_s;
    for (const char *lettura : {"0399999999999", "03123456789012345"}) {
        mostra(1);
        campi.imposta(901, QString::fromUtf8(lettura));
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata) << lettura;
        EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida. Si prega di ripetere la lettura"_s) << lettura;
    }

    // A destination code alone carries no delivery: none is looked up, and
    // the delivery stored before stays.
    mostra(1);
    campi.imposta(901, u"03"_s);
    ASSERT_EQ(premi(), EsitoStampa::Stampata) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), u"12345"_s);

    // The delivery is looked up as the number it reads: zeros in front of
    // it find the same delivery, and the piece keeps the reading as read.
    mostra(1);
    campi.imposta(901, u"03012345"_s);
    ASSERT_EQ(premi(), EsitoStampa::Stampata) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), u"012345"_s);

    // A suspended piece: the reading is checked first, then label 700 at
    // once, with this piece's label fields.
    pezza(7001, 150);
    mostra(7001);
    campi.imposta(901, u"AB"_s);
    ASSERT_EQ(premi(), EsitoStampa::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida. Si prega di ripetere la lettura"_s);
    stampe.clear();
    campo70AllaStampa.clear();
    mostra(7001);
    campi.imposta(901, u"0312345"_s);
    s.slot[0].stampante = u"5"_s;
    ASSERT_EQ(premi(), EsitoStampa::Anticipata);
    EXPECT_EQ(stampe, (QStringList{u"700@"_s}));
    EXPECT_EQ(campo70AllaStampa, (QStringList{u"26000017001"_s}));
}

TEST_P(StampaCartellinoTest, QuzoCodesFromTheComment)
{
    s.psp = u"Quzo"_s;
    const struct {
        const char *commento, *rp2, *pannello;
    } casi[] = {{"*227 e *228", "8", ""}, {"*219 poi *102", "", "66"}};
    for (const auto &c : casi) {
        mostra(1);
        campi.imposta(95, QString());
        campi.imposta(19, QString());
        campi.imposta(21, QString::fromUtf8(c.commento));
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << c.commento;
        EXPECT_EQ(colonna(u"KQ02_RP2"_s).toStdString(), c.rp2) << c.commento;
        if (*c.pannello) {
            EXPECT_EQ(colonna(u"KQ02_PANNELLO"_s).toStdString(), c.pannello) << c.commento;
        }
    }
}

TEST_P(StampaCartellinoTest, QuzoGradeRecomputedIsTheOneCheckedAndPrinted)
{
    // The grade worked out again at every print is the piece's grade from
    // then on: the checks read it and the labels print it, as it is stored.
    s.psp = u"Quzo"_s;
    a.calcolaScelta = [] { return std::optional<Amount>(Amount(2)); };
    QStringList sceltaAllaStampa;
    const auto stampaEtichetta = a.stampaEtichetta;
    a.stampaEtichetta = [&](int et, int x, int y, const QString &st) {
        sceltaAllaStampa << campi.testo(17);
        return stampaEtichetta(et, x, y, st);
    };
    const struct {
        const char *nome;
        const char *scelta; // field 17 as the station shows it
    } casi[] = {{"another grade shown", "1"}, {"no grade shown", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(1);
        campi.imposta(17, QString::fromUtf8(c.scelta));
        sceltaAllaStampa.clear();
        const qsizetype prima = prompt.messages().size();
        ASSERT_EQ(premi(), EsitoStampa::Stampata);
        EXPECT_EQ(prompt.messages().mid(prima), QStringList{});
        EXPECT_EQ(colonna(u"KQ02_SCELTA"_s), u"2"_s);
        EXPECT_EQ(sceltaAllaStampa, (QStringList{u"2"_s, u"2"_s}));
    }

    // A grade that could not be worked out (its message shown) is no grade:
    // the press stops with nothing stored or printed, never going on with
    // the grade shown or a 0 in its place.
    a.calcolaScelta = [] { return std::optional<Amount>(); };
    mostra(1);
    campi.imposta(17, u"1"_s);
    sceltaAllaStampa.clear();
    EXPECT_EQ(premi(), EsitoStampa::Fallita);
    EXPECT_EQ(passo, 1);
    EXPECT_EQ(prompt.lastMessage(), labels::testoErroreStampa(1));
    EXPECT_EQ(colonna(u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(sceltaAllaStampa, QStringList{});
}

TEST_P(StampaCartellinoTest, NetTimeCappedAtNinetyPerCent)
{
    const struct {
        int lavoro, netto;
        const char *atteso;
    } casi[] = {{1000, 1200, "900"}, {1000, 1000, "1000"}, {5, 6, "4"}, {0, -1, ""}};
    int prog = 10;
    for (const auto &c : casi) {
        // Null set apart, not by `? :`: GCC takes a DbValue built that way for uninitialised.
        DbValue lavoro, netto;
        if (c.lavoro)
            lavoro = Amount(c.lavoro);
        if (c.netto >= 0)
            netto = Amount(c.netto);
        RecordValues v = {{u"KQ02_TEMPO_LAV"_s, lavoro}, {u"KQ02_TEMPO_NET"_s, netto}};
        pezza(prog, 100 + prog, v);
        mostra(prog);
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << c.lavoro;
        EXPECT_EQ(colonna(u"KQ02_TEMPO_NET"_s, prog).toStdString(), c.atteso) << c.lavoro << "/" << c.netto;
        ++prog;
    }
}

TEST_P(StampaCartellinoTest, QuzoPrevailingDefectWhenNoPanelCode)
{
    s.psp = u"Quzo"_s;
    for (const char *codice : {"AB123", "AB123", "X", "AB123"})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(101)},
                                   {u"KQ03_DIFETTO_KQ08"_s, QString::fromUtf8(codice)}});
    int didascalie = 0;
    a.didascalieQuzo = [&] { ++didascalie; };
    a.calcolaScelta = [] { return std::optional<Amount>(Amount(3)); };
    const struct {
        const char *psp, *prima, *dopo;
        int didascalie;                    // the captions changed by the press
        const char *commento, *scelta, *rp2; // grade and code as stored after the press (grade 1 before)
    } casi[] = {{"Quzo", "", "23", 1, "", "3", ""},
                // A panel code already there is kept, defect rows or not.
                {"Quzo", "12", "12", 1, "", "3", ""},
                // Another profile leaves the grade, the codes and the captions alone.
                {"STD", "", "", 0, "", "1", ""},
                {"STD", "12", "12", 0, "", "1", ""},
                {"STD", "", "", 0, "*227", "1", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.psp) + "/" + c.prima);
        s.psp = QString::fromUtf8(c.psp);
        didascalie = 0;
        mostra(1);
        campi.imposta(19, QString::fromUtf8(c.prima));
        campi.imposta(17, u"1"_s);
        campi.imposta(95, QString());
        campi.imposta(21, QString::fromUtf8(c.commento));
        ASSERT_EQ(premi(), EsitoStampa::Stampata);
        EXPECT_EQ(colonna(u"KQ02_PANNELLO"_s).toStdString(), c.dopo);
        EXPECT_EQ(didascalie, c.didascalie);
        EXPECT_EQ(colonna(u"KQ02_SCELTA"_s).toStdString(), c.scelta);
        EXPECT_EQ(colonna(u"KQ02_RP2"_s).toStdString(), c.rp2);
    }

    // Rows without a code tie with a code: the code wins on either engine.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
    for (const DbValue &codice : {DbValue(), DbValue(), DbValue(u"CD45"_s), DbValue(u"CD45"_s)})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(101)},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}});
    s.psp = u"Quzo"_s;
    mostra(1);
    campi.imposta(19, QString());
    campi.imposta(21, QString());
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(colonna(u"KQ02_PANNELLO"_s).toStdString(), "45");
}

// The weight per m2 is the work order's. Field 69 is a label text (the
// label preparation leaves the work order and progressive there): what it
// holds changes nothing.
TEST_P(StampaCartellinoTest, TheoreticalLengthCheckedAtTheFirstPrintOnly)
{
    s.psp = u"SVN"_s;
    ini[u"Varie/TollSvn"_s] = u"50"_s;
    const char *nonCorrisponde = "La lunghezza teorica della pezza non corrisponde con quella rilevata. Si prega di "
                                 "rimisurare la pezza";
    // 12 kg / 200 g/m2 / 150 cm x 100000 = 40 m.
    const struct {
        const char *nome;
        const char *pesoMtq; // the work order's
        const char *campo69;
        int metri;
        const char *test14;
        const char *messaggio; // nullptr: none
    } casi[] = {
        {"matches", "200", "", 40, "", nullptr},
        {"matches, label text in 69", "200", "2600001 / 01", 40, "", nullptr},
        {"does not match: warned, marked, printed all the same", "200", "", 50, "A", nonCorrisponde},
        {"does not match, label text in 69", "200", "2600001 / 02", 50, "A", nonCorrisponde},
        {"no weight on the work order, a number in 69", "", "200", 40, "",
         "Sulla disposizione non è presente il peso al metro quadro, dunque non è possibile verificare la lunghezza "
         "teorica della pezza"},
    };
    int prog = 1;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        pezza(prog, 100 + prog, {{u"KQ02_MT_LORDI"_s, Amount(c.metri)}});
        campi.caricaRiga(OrigineCampo::Dispo, {{u"KQ01_PESOMTQ"_s, DbValue(QString::fromUtf8(c.pesoMtq))}});
        mostra(prog);
        campi.imposta(69, QString::fromUtf8(c.campo69));
        campi.imposta(59, u"150"_s);
        const qsizetype prima = prompt.messages().size();
        ASSERT_EQ(premi(), EsitoStampa::Stampata);
        EXPECT_EQ(colonna(u"KQ02_TEST14"_s, prog).toStdString(), c.test14);
        EXPECT_EQ(prompt.messages().mid(prima), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{});
    }
    // A reprint (KQ02_SOSP "S" stored) does not check again.
    const qsizetype messaggi = prompt.messages().size();
    campi.caricaRiga(OrigineCampo::Dispo, {{u"KQ01_PESOMTQ"_s, DbValue(Amount(200))}});
    mostra(4);
    campi.imposta(59, u"150"_s);
    ASSERT_EQ(premi(), EsitoStampa::Stampata);
    EXPECT_EQ(prompt.messages().size(), messaggi);
}

class GemelleTest : public StampaCartellinoTest {
protected:
    labels::EsitoGemelle premiGemelle()
    {
        labels::AgganciGemelle g;
        g.zerirad = a.zerirad;
        g.guasto = guasto;
        g.suffissoBagno = suffissoGemelle;
        g.caricaPezza = [this](const QString &, const QString &numero) {
            const QString prog = NullInTesto(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE WHERE "
                                                     "KQ02_NUM_PEZZA = ?"_s,
                                                     {NullInValuta(DbValue(numero))}, conn()));
            if (prog.isEmpty())
                return false;
            mostra(int(NullInValuta(DbValue(prog)).wholePart()));
            s.sospesa = false;
            return true;
        };
        g.stampa = [this](int gemella) {
            labels::StampaCartellino c(s, a);
            gemelleStampate << gemella;
            return c.esegui(gemella);
        };
        labels::Gemelle gm(s, coppia, g, 0, 0);
        return gm.esegui();
    }
    void difetto(int prog, int numero, const char *da, const char *a_)
    {
        RecordValues v = {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(prog)},
                          {u"KQ03_CODUNI"_s, Amount(numero)},      {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                          {u"KQ03_DA_METRI"_s, Amount(1)},         {u"KQ03_A_METRI"_s, Amount(1)}};
        if (*da)
            v.append({u"KQ03_DIFORDA"_s, *Amount::fromDecimalString(QString::fromUtf8(da))});
        if (*a_)
            v.append({u"KQ03_DIFORA"_s, *Amount::fromDecimalString(QString::fromUtf8(a_))});
        scrivi(u"KQ03_DIFETTI"_s, v);
    }
    labels::CoppiaGemelle coppia;
    std::function<bool(const QString &)> guasto;
    std::function<void()> suffissoGemelle; // the split's dye-lot suffix on the station's fields
    QList<int> gemelleStampate;
};

TEST_P(GemelleTest, SplitMovesTheSecondHalfAndPrintsBoth)
{
    // W = 140 (no widths): the split at 70.
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ALTEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    pezza(3, 200);
    difetto(1, 101, "70", "75");
    difetto(1, 101, "80", "90");
    difetto(1, 101, "60", "80");
    difetto(1, 101, "", "");
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(coppia.gemella[0], u"101"_s);
    EXPECT_EQ(coppia.gemella[1], u"201"_s);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    // The second twin: next number, next progressive below 7000, the roll's data.
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), u"201"_s);
    EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s, 4), u"40"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 4), u"B7"_s);
    const QString moved = ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND "
                                        "KQ03_CODUNI = 201 ORDER BY KQ03_DIFORDA"_s,
                                        u";"_s, {}, conn());
    EXPECT_EQ(moved, u"10"_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, {},
                                   conn())),
              Amount(3));
    // Both printed: the first twin's run is run 1, the second's run 2.
    ASSERT_EQ(dopo.size(), 2);
    EXPECT_EQ(dopo[0].numProgStampa, 1);
    EXPECT_TRUE(dopo[1].secondaGemella);

    // A further press on a printed twin reprints the pair, no third piece.
    mostra(1);
    s.sospesa = true;
    gemelleStampate.clear();
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Ristampate);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(3));
}

// A suspended piece (progressive 7000 or more) is split without the piece
// checks: its second twin takes the work order's next finished progressive.
TEST_P(GemelleTest, ASuspendedPieceIsSplitWithoutChecksIntoTheNextFinishedProgressive)
{
    pezza(7005, 300, {{u"KQ02_PESO_NETTO"_s, DbValue()}});
    mostra(7005);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
    EXPECT_EQ(coppia.gemella[0], u"300"_s);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 2), coppia.gemella[1]);
    EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s, 2), u"40"_s);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
}

// A piece of the work order stored under its number with the blank after it
// an importer leaves holds its progressive: the second twin takes the one
// past it, not the same progressive under the other spelling.
TEST_P(GemelleTest, TheSecondTwinNumbersPastPiecesStoredWithABlank)
{
    pezza(3, 200, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}});
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), coppia.gemella[1]);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 2), u""_s);
}

TEST_P(GemelleTest, TheSecondTwinCopiesTheRollAsStoredBeforeTheLotSuffix)
{
    // The suffix the whole roll's allowance gives is neither twin's: each
    // twin's own allowance decides its suffix when it is printed. Here the
    // first twin's half gives "B", the second's none; a lot already
    // suffixed stays as it is.
    ini.insert(u"Norme/Bagno1"_s, u"s"_s);
    s.cbagno1 = true;
    suffissoGemelle = [this] { campi.imposta(20, campi.testo(20) + u"A"_s); };
    a.suffissoBagno = [this] {
        const QString lotto = campi.testo(20);
        if (campi.testo(41).trimmed() == u"101" && !QStringList{u"A"_s, u"B"_s, u"S"_s, u"H"_s}.contains(lotto.right(1)))
            campi.imposta(20, lotto + u"B"_s);
    };
    pezza(3, 200);
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), u"201"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 4), u"B7"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 1), u"B7B"_s);
}

TEST_P(GemelleTest, ReprintWithoutPairOrOfAnotherPieceIsRefused)
{
    pezza(3, 300);
    for (int prog : {1, 3}) {
        mostra(prog);
        s.sospesa = true;
        if (prog == 3) {
            coppia.gemella[0] = u"101"_s;
            coppia.gemella[1] = u"102"_s;
        }
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata) << prog;
        EXPECT_TRUE(gemelleStampate.isEmpty());
    }
}

TEST_P(GemelleTest, AFieldTheRecordRefusesMakesNoTwin)
{
    mostra(1);
    const QString prima = pezze();
    for (const test::CampoRifiutato &c : test::campiRifiutati()) {
        SCOPED_TRACE(c.campo);
        const QString era = campi.testo(c.campo);
        campi.imposta(c.campo, c.testo);
        prompt.shown.clear();
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(pezze(), prima);
        EXPECT_TRUE(gemelleStampate.isEmpty());
        campi.imposta(c.campo, era);
    }
}

TEST_P(GemelleTest, FailedSplitLeavesNothing)
{
    difetto(1, 101, "100", "110");
    mostra(1);
    guasto = [](const QString &p) { return p == u"divisione"; };
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Fallita);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(1));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, {},
                                   conn())),
              Amount(1));
    EXPECT_TRUE(gemelleStampate.isEmpty());
    EXPECT_EQ(coppia.gemella[0], u"gemella1"_s);
}

TZ_INSTANTIATE_DB_TEST(StampaCartellinoTest);
TEST_P(GemelleTest, SecondTwinNumberInsideTheStationRange)
{
    struct Caso {
        const char *nome;
        std::vector<std::optional<int>> numeri; // stored KQ02_NUM_PEZZA, nullopt: Null
        qint64 pmin, pmax;
        int64_t atteso;
    };
    const Caso casi[] = {
        {"highest plus one", {101, 205}, 0, 0, 206},
        {"every number Null: pmin plus one", {std::nullopt, std::nullopt}, 500, 0, 501},
        {"every number Null, pmin 0", {std::nullopt}, 0, 0, 1},
        {"a Null among numbers", {std::nullopt, 101}, 500, 0, 102},
        {"no piece at all", {}, 500, 0, 1},
        {"range: highest inside it", {101, 520, 700}, 500, 600, 521},
        {"empty range starts at its first number", {101, 700}, 500, 600, 501},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction t(conn());
            ASSERT_TRUE(t.exec(u"DELETE FROM KQ02_PEZZE"_s));
            ASSERT_TRUE(t.commit());
        }
        for (size_t i = 0; i < c.numeri.size(); ++i) {
            DbValue numero;
            if (c.numeri[i])
                numero = Amount(*c.numeri[i]);
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(qint64(i + 1))},
                                     {u"KQ02_NUM_PEZZA"_s, numero}});
        }
        Transaction tx(conn());
        const auto n = labels::gmNumeroGemella(tx, c.pmin, c.pmax);
        tx.rollback();
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.atteso);
    }
}

TEST_P(GemelleTest, SplitOfPiecesWithoutNumbersTakesPminPlusOne)
{
    // The first twin itself has no global number: the second one is the
    // station's first number, and the pair records it.
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 300, 0);
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(coppia.gemella[1], u"301"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s,
                                  {Amount(301)}, conn())),
              u"2"_s);
}

TEST_P(GemelleTest, AFullStationRangeMakesNoTwin)
{
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 100, 101); // 101 is the first twin's: the range is full
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Fallita);
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Pezze gemelle non create: i numeri pezza della stazione (da 100 a 101) sono finiti"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(1));
    EXPECT_EQ(coppia.gemella[1], u"gemella2"_s);
}

// The work order's finished pieces have reached 6999: a second twin at
// 7000 would be a suspended piece. No twin is made and nothing is stored.
TEST_P(GemelleTest, NoFinishedProgressiveLeftMakesNoTwin)
{
    pezza(6999, 500);
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 0, 0);
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Fallita);
    EXPECT_EQ(prompt.lastMessage(), u"Pezze gemelle non create: i progressivi delle pezze finite della disposizione "
                                    "2600001 sono finiti (6999)."_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2));
    EXPECT_EQ(coppia.gemella[1], u"gemella2"_s);
}

TZ_INSTANTIATE_DB_TEST(GemelleTest);

} // namespace
} // namespace tz
