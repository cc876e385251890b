// The label print command and the twin command on a stored piece, on both
// engines: what one press stores, prints and refuses; a refusal or a failure
// mid-way leaves the database as it was.
#include "station/stampacartellinotest.h"

#include "core/settings.h"
#include "support/rigaguasta.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using labels::EsitoStampa;
using test::StampaCartellinoTest;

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
             {"A12", "T"}, {"A07", "S"}, {"B30", "F "}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromUtf8(codice)},
                                      {u"KQ08_GrpDif"_s, QString::fromUtf8(codice).left(1)},
                                      {u"KQ08_CodDif"_s, QString::fromUtf8(codice).mid(1)},
                                      {u"KQ08_NATURA"_s, QString::fromUtf8(natura)}});
    struct Difetto {
        int prog, numero;
        const char *gruppo, *codice, *bonifico;
    };
    // Code 30 of group A has no nature; piece 2's defects are not this piece's.
    // A code stored with the blank after it an importer leaves is still
    // code 12, of nature T; a nature typed with a blank after it ("F ") is
    // that nature.
    for (const Difetto &d : {Difetto{1, 101, "A", "12", "1.5"}, Difetto{1, 101, "A", "12 ", "2"},
                             Difetto{1, 101, "B", "30", "0.75"},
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
    // The origin row under the work order with that blank is the work
    // order's too - until a work order is kept under that spelling: then
    // it is two work orders, and neither the other's piece of the same
    // progressive nor its roll is this piece's.
    const struct {
        QString dispo, memorizzato, dispoOrigine;
        bool gemella = false;
        QString origine = u"ORIGINE 10"_s;
    } casi[] = {
        {u"2600001"_s, u"C'7"_s, u"2600001"_s},
        {u"2600001 "_s, u"C'7"_s, u"2600001"_s},
        {u"2600001"_s, u"C'7   "_s, u"2600001"_s},
        {u"2600001"_s, u"C'7"_s, u"2600001 "_s},
        // From here on the twin work order stands.
        {u"2600001"_s, u"C'7"_s, u"2600001"_s, true},
        {u"2600001"_s, u"C'7"_s, u"2600001 "_s, true, QString()},
    };
    bool gemellaScritta = false;
    for (const auto &[dispo, memorizzato, dispoOrigine, gemella, origine] : casi) {
        SCOPED_TRACE(
            (dispo + u'|' + memorizzato + u'|' + dispoOrigine + (gemella ? u"|gemella"_s : QString())).toStdString());
        if (gemella && !gemellaScritta) {
            gemellaScritta = true;
            scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
            pezza(1, 901, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}});
            for (const char *codice : {"12", "07", "07", "07"})
                scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                                           {u"KQ03_COD_PROG"_s, Amount(1)},
                                           {u"KQ03_CODUNI"_s, Amount(901)},
                                           {u"KQ03_GRPDIF"_s, u"A"_s},
                                           {u"KQ03_DIFETTO_KQ08"_s, QString::fromUtf8(codice)},
                                           {u"KQ03_BONIFICO"_s, Amount(7)}});
        }
        // The twin's roll under the same number, when the twin stands.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_ORIGINE = 'GEMELLA'"_s));
        if (gemella && dispoOrigine == u"2600001"_s)
            scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600001 "_s},
                                            {u"KQ21_NUMPEZCLI_KQ02"_s, u"C'7"_s},
                                            {u"KQ21_ORIGINE"_s, u"GEMELLA"_s}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = ?, KQ21_DISPNUM_KQ01 = ?"_s,
                                       {memorizzato, dispoOrigine}));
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
        const QHash<int, QString> attesi = {{705, u"3,50"_s},        {706, u"0,25"_s}, {707, u"0,75"_s},
                                            {708, u"2"_s},           {709, u"1"_s},    {710, u"1"_s},
                                            {109, u"112"_s},         {173, origine},   {233, u"Tessitura d'Alba"_s},
                                            {236, u"seconda riga"_s}};
        for (auto it = attesi.begin(); it != attesi.end(); ++it)
            EXPECT_EQ(stampati.value(it.key()), it.value()) << "field " << it.key();
        EXPECT_EQ(s.contaCassa, u"1"_s);
    }
}

// The crate's count takes the work order's pieces stored under its number
// with the blank after it an importer leaves, and the crate as typed. A
// work order kept under both spellings is two work orders: the other's
// pieces in a crate of the same name are not counted.
TEST_P(StampaCartellinoTest, TheCrateCountTakesTheWorkOrdersPiecesUnderEitherSpelling)
{
    const struct {
        const char *gemella; // a work order kept under the other spelling; none: nullptr
        const char *chiave;  // the station's work order as stored
        const char *conta;
    } casi[] = {{nullptr, "2600001", "2"}, {"2600001 ", "2600001", "1"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.conta);
        if (c.gemella)
            scheda(QString::fromUtf8(c.gemella), u"A"_s, u"15"_s, u"N1"_s);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 1"_s));
        pezza(2, 102, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}, {u"KQ02_CASSA"_s, u"c1 "_s}});
        pezza(3, 103, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600009"_s}, {u"KQ02_CASSA"_s, u"C1"_s}}); // another work order's
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'C1' WHERE KQ02_COD_PROG = 1"_s));
        mostra(1);
        s.chiaveDispo = QString::fromUtf8(c.chiave);
        s.lblCASSA = u"C1"_s;
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(s.contaCassa.toStdString(), c.conta);
    }
}

// Sample copies repeat the first slot's label, and only while that slot
// prints; a second press prints everything again.
// A piece an importer stored under its work order with the blank after the
// number, field 0 showing the number without it: the press reads, compares
// and stores the piece where it is stored, one row.
TEST_P(StampaCartellinoTest, ThePressStoresAnImportedPieceWhereItIsStored)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
    for (const bool conVersione : {false, true}) {
        SCOPED_TRACE(conVersione ? "the station holds its count" : "no count held");
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL"_s));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 ' AND KQ02_COD_PROG = 1"_s)
                    && q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i), q.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        campi.imposta(0, u"2600001"_s);
        campi.imposta(43, u"ST1"_s);
        campi.imposta(1, u"15"_s);
        if (conVersione)
            s.versionePezza = [this] { return campi.testoColonna(OrigineCampo::Pezza, colonnaVersionePezza()); };
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_SOSP AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = "
                                      u"'2600001 ' AND KQ02_COD_PROG = 1"_s,
                                      {}, conn())),
                  u"S"_s);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), u"1"_s);
    }
}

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

// Every label of the press is asked whether it can be drawn, on the
// printer it goes to, before anything is stored: a layout found undrawable
// only after the store would leave the piece marked printed with no label
// out. The refusal names the layout and stores and prints nothing.
TEST_P(StampaCartellinoTest, ALabelThatCannotBeDrawnStoresNothing)
{
    azioni[u"04/Cartellino"_s] = u"5"_s;
    azioni[u"04/Cartellino2"_s] = u"6"_s;
    azioni[u"04/Cartellino4"_s] = u"9"_s;
    const struct {
        const char *nome;
        bool qvd;
        const char *norma;
        bool spuntati;
        int rifiutato;
        QStringList chieste; // layout@printer, as asked
    } casi[] = {
        {"second slot", false, "N1", true, 5, {u"2@Zebra"_s, u"5@"_s}},
        {"first slot", false, "N1", true, 2, {u"2@Zebra"_s}},
        {"a destination's defect label", true, "N1", false, 9, {u"5@Stamp000"_s, u"6@Stamp000"_s, u"9@Stamp000"_s}},
        {"norm 011's own label", true, "011", false, 11, {u"11@"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        s.qvd = c.qvd;
        s.lblQAX = c.qvd ? u"QAX"_s : QString();
        s.codiceNorma = QString::fromUtf8(c.norma);
        s.righeDifetti = 1;
        for (auto &sl : s.slot)
            sl.spuntato = c.spuntati && !sl.layout.isEmpty() && sl.layout != u"7"_s;
        a.stampanteDaChiave = [&](const QString &k) {
            return k == u"Stamp003"_s ? u"Zebra"_s : c.qvd ? k : QString();
        };
        QStringList chieste;
        a.rifiutoEtichetta = [&](int et, const QString &st) {
            chieste << QString::number(et) + u"@"_s + st;
            return et == c.rifiutato ? u"Layout Etichetta%1 assente in QzMagaEtic.ini"_s.arg(et) : QString();
        };
        stampe.clear();
        mostra(1);
        campi.imposta(901, u"04"_s);
        campi.imposta(21, u"cambiato"_s);
        const QString prima = pezze();
        ASSERT_EQ(premi(), EsitoStampa::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(), u"Layout Etichetta%1 assente in QzMagaEtic.ini. Impossibile salvare la pezza"_s
                                            .arg(c.rifiutato));
        EXPECT_EQ(chieste, c.chieste);
        EXPECT_TRUE(stampe.isEmpty());
        EXPECT_EQ(pezze(), prima);
        EXPECT_TRUE(dopo.isEmpty());
    }
}

// The labels print the piece's defect rows as stored, read again for each
// label into the station's list: rows taken away or changed on the piece
// shown since its save would be put back on the screen without a word, the
// change lost. Such a press is refused before anything, the rows shown kept.
TEST_P(StampaCartellinoTest, APressOverDefectRowsNotStoredIsRefused)
{
    const struct {
        const char *nome;
        bool righeCambiate;
        EsitoStampa esito;
    } casi[] = {{"rows changed since the save", true, EsitoStampa::Rifiutata},
                {"rows as stored", false, EsitoStampa::Stampata}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(1);
        stampe.clear();
        dopo.clear();
        s.difettiNonRegistrati = [&c] { return c.righeCambiate; };
        EXPECT_EQ(premi(), c.esito);
        if (c.esito == EsitoStampa::Rifiutata) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"Salva modifiche (F1)"_s)) << prompt.lastMessage().toStdString();
            EXPECT_TRUE(stampe.isEmpty());
            EXPECT_TRUE(dopo.isEmpty());
            EXPECT_EQ(colonna(u"KQ02_SOSP"_s), QString());
            EXPECT_EQ(s.numProgStampa, 0);
        } else {
            EXPECT_FALSE(stampe.isEmpty());
            EXPECT_EQ(colonna(u"KQ02_SOSP"_s), u"S"_s);
        }
    }
}

// The press's checks, the lot suffix and the delivery check read the
// station's zerirad.ini. A file that stands but cannot be read (no right to
// it, a share not reached) is no file without the keys: the piece would be
// stored as printed on checks it never passed. The press is refused first.
TEST_P(StampaCartellinoTest, UnreadableStationSettingsStoreNothing)
{
    a.zerirad = nullptr; // the station's own file
    const struct {
        const char *nome;
        bool leggibile;
        EsitoStampa esito;
    } casi[] = {{"unreadable", false, EsitoStampa::Rifiutata}, {"readable", true, EsitoStampa::Stampata}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pathZeriradIni());
        QDir(pathZeriradIni()).removeRecursively();
        if (c.leggibile)
            m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nNoBagno=s\r\n");
        else
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        mostra(1);
        stampe.clear();
        prompt.shown.clear();
        EXPECT_EQ(premi(), c.esito);
        if (!c.leggibile) {
            ASSERT_EQ(prompt.messages().size(), 1);
            EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(colonna(u"KQ02_SOSP"_s), QString());
            EXPECT_TRUE(stampe.isEmpty());
        } else {
            EXPECT_EQ(colonna(u"KQ02_SOSP"_s), u"S"_s);
        }
    }
    QDir(pathZeriradIni()).removeRecursively();
}

// The press stores the fields the station shows: a piece another workplace
// stored since the station loaded it is refused with the piece named,
// nothing stored, nothing printed; a piece as shown is pressed and its save
// count moves on, in the station's row too.
TEST_P(StampaCartellinoTest, APieceStoredElsewhereSinceItWasShownIsNotPressed)
{
    struct Caso {
        const char *nome;
        const char *altrove; // another workplace's write between the load and the press
        bool assente;        // ... takes the piece from its place
    };
    for (const Caso c : {Caso{"as shown", nullptr, false},
                         Caso{"stored elsewhere meanwhile", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 185.5", false},
                         Caso{"renumbered elsewhere meanwhile", "UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 5", true}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 40, KQ02_COD_PROG = 1"_s));
        mostra(1);
        // Every write moves the count on by one, the database's own doing.
        const QString dopo = QString::number(colonna(u"KQ02_VERSIONE"_s).toLongLong() + 1);
        QString scritta;
        s.versionePezza = [this] { return campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s); };
        s.versioneScritta = [&scritta](int64_t v) { scritta = QString::number(v); };
        if (c.altrove) {
            ASSERT_TRUE(Query(conn()).exec(QString::fromUtf8(c.altrove)));
        }
        stampe.clear();
        prompt.shown.clear();
        s.sospesa = false;
        if (c.altrove) {
            // Refused with the piece named, whatever the other workplace did.
            EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
            EXPECT_FALSE(s.sospesa);
            // The refusal names the piece and, when the other workplace
            // stored it, what it changed.
            if (c.assente) {
                EXPECT_EQ(prompt.lastMessage(), messaggioPezzaAssente(u"2600001"_s, Amount(1)));
            } else {
                EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioPezzaCambiata(u"2600001"_s, Amount(1))))
                    << prompt.lastMessage().toStdString();
                EXPECT_TRUE(prompt.lastMessage().contains(u"qui \"40\", registrato \"185,5\""_s))
                    << prompt.lastMessage().toStdString();
            }
            EXPECT_TRUE(stampe.isEmpty());
            const int dove = c.assente ? 5 : 1;
            EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s, dove), c.assente ? u"40"_s : u"185,5"_s);
            EXPECT_EQ(colonna(u"KQ02_VERSIONE"_s, dove), dopo);
            EXPECT_TRUE(scritta.isEmpty());
        } else {
            EXPECT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
            EXPECT_FALSE(stampe.isEmpty());
            EXPECT_EQ(colonna(u"KQ02_VERSIONE"_s), dopo);
            EXPECT_EQ(scritta, dopo);
        }
    }
}

// The station goes on showing the piece it pressed: what the press stored
// beyond the fields (the capped net time, the import status) is what the
// station holds as stored, so a later refusal says only what the other
// workplace changed, not the press's own writes as changes it cannot show.
TEST_P(StampaCartellinoTest, ARefusalAfterAPressNamesOnlyTheOtherWorkplacesChange)
{
    s.versionePezza = [this] { return campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s); };
    s.versioneScritta = [this](int64_t v) {
        campi.impostaColonna(OrigineCampo::Pezza, u"KQ02_VERSIONE"_s, QString::number(v));
    };
    const struct {
        const char *nome;
        const char *altrove; // another workplace's write between the two presses
        const char *detto;   // what the refusal says it changed
    } casi[] = {
        {"metres stored elsewhere", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 185.5",
         "L'altra postazione ha cambiato:\n"},
        {"a defect added elsewhere",
         "INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DIFETTO_KQ08) "
         "VALUES ('2600001', 1, 101, 'AB')",
         "L'altra postazione ha cambiato i difetti della pezza."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 40, KQ02_TEMPO_NET = 1200, KQ02_IMPORTSTATUS = '0'"_s));
        mostra(1);
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        ASSERT_EQ(colonna(u"KQ02_TEMPO_NET"_s), u"900"_s);
        // As the station does once the press has stored the piece.
        campi.segnaPezzaRegistrata();
        ASSERT_TRUE(Query(conn()).exec(QString::fromUtf8(c.altrove)));
        stampe.clear();
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
        const QString detto = prompt.lastMessage();
        EXPECT_TRUE(detto.contains(QString::fromUtf8(c.detto))) << detto.toStdString();
        EXPECT_FALSE(detto.contains(u"non mostra"_s)) << detto.toStdString();
        EXPECT_TRUE(stampe.isEmpty());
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
    // as the step does: a label would print no allowance or roll. The
    // press that fails never reached the tag jobs: the press after it is
    // still the first run, and writes them.
    const struct {
        const char *punto;
        int passo;
        const char *commento, *sosp, *tempoNet;
        const char *illeggibile = nullptr; // a table out of reach for the press
        // zerirad.ini stands but cannot be read: the tube weight and the
        // Bessoni codes of the labels would print as if unset.
        bool zeriradIlleggibile = false;
        // The crate's pieces cannot be counted once the piece is stored: an
        // empty counter would say nothing went wrong.
        bool cassaIlleggibile = false;
    } casi[] = {{"riga", 2, "", "", "1200"},
                {"campi", 4, "CAMBIATO", "S", "900"},
                {"etichette", 5, "CAMBIATO", "S", "900"},
                {"difetti", 4, "CAMBIATO", "S", "900", "KQ03_DIFETTI"},
                {"origini", 4, "CAMBIATO", "S", "900", "KQ21_PEZZEORIGINE"},
                {"zerirad.ini", 4, "CAMBIATO", "S", "900", nullptr, true},
                {"cassa", 3, "CAMBIATO", "S", "900", nullptr, false, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.punto);
        const QString tabella = c.illeggibile ? QString::fromLatin1(c.illeggibile) : QString();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL, KQ02_SOSP = NULL, "
                                       "KQ02_TEMPO_NET = 1200"_s));
        mostra(1);
        campi.imposta(21, u"cambiato"_s);
        stampe.clear();
        dopo.clear();
        s.numProgStampa = 0; // the piece just ended
        a.guasto = [&c](const QString &p) {
            return !c.illeggibile && !c.zeriradIlleggibile && !c.cassaIlleggibile && p == QString::fromUtf8(c.punto);
        };
        std::optional<test::RigaGuasta> guasta;
        const auto registrata = s.colonnaRegistrata;
        s.lblCASSA = c.cassaIlleggibile ? u"C1"_s : QString();
        if (c.cassaIlleggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'C1'"_s));
            mostra(1);
            campi.imposta(21, u"cambiato"_s);
            // Once the piece is stored, its crate's rows cannot be read.
            s.colonnaRegistrata = [&](const QString &colonna, const DbValue &valore) {
                registrata(colonna, valore);
                if (!guasta)
                    guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_CASSA = 'C1'"_s);
            };
        }
        if (c.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(tabella)));
        }
        if (c.zeriradIlleggibile) {
            QFile::remove(pathZeriradIni());
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni())); // a folder of its name
        }
        const EsitoStampa esito = premi();
        guasta.reset();
        s.colonnaRegistrata = registrata;
        if (c.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(tabella)));
        }
        if (c.zeriradIlleggibile) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
        }
        ASSERT_EQ(esito, EsitoStampa::Fallita);
        EXPECT_EQ(passo, c.passo);
        EXPECT_EQ(prompt.lastMessage(), labels::testoErroreStampa(c.passo));
        EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s).toStdString(), c.commento);
        EXPECT_EQ(colonna(u"KQ02_SOSP"_s).toStdString(), c.sosp);
        EXPECT_EQ(colonna(u"KQ02_TEMPO_NET"_s).toStdString(), c.tempoNet);
        EXPECT_TRUE(stampe.isEmpty());
        EXPECT_TRUE(dopo.isEmpty());
        a.guasto = nullptr;
        mostra(1);
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        ASSERT_EQ(dopo.size(), 1);
        EXPECT_EQ(dopo[0].numProgStampa, 1);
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
        esitoDopo = {QString::fromUtf8(c.dopoQAX), QString::fromUtf8(c.errore), std::nullopt};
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

// The closing step of a Qvd station takes the line breaks out of the
// comment after the labels: the press stores the comment so, at the count
// the station holds, and the field shows what the piece holds. A piece
// another workplace stored in between keeps its comment, and so does the
// field.
TEST_P(StampaCartellinoTest, TheClosingStepsCommentIsStoredWithThePiece)
{
    const QString conAcapo = u"RIGA UNO\r\nRIGA DUE"_s;
    const struct {
        const char *nome;
        std::optional<QString> dopo; // the comment as the closing step leaves it
        bool altraPostazione;        // another workplace stores the piece before the closing step
        EsitoStampa esito;
        QString registrato;          // the comment stored, and shown, afterwards
    } casi[] = {
        {"line breaks taken out", u"RIGA UNORIGA DUE"_s, false, EsitoStampa::Stampata, u"RIGA UNORIGA DUE"_s},
        {"comment left as printed", std::nullopt, false, EsitoStampa::Stampata, conAcapo},
        {"another workplace stored the piece", u"RIGA UNORIGA DUE"_s, true, EsitoStampa::Fallita, conAcapo},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ?, KQ02_SOSP = NULL"_s, {conAcapo}));
        mostra(1);
        s.versionePezza = [this] { return campi.testoColonna(OrigineCampo::Pezza, colonnaVersionePezza()); };
        s.versioneScritta = [this](int64_t v) {
            campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(), QString::number(v));
        };
        s.lblQAX = u"QAX"_s;
        statiMostrati.clear();
        esitoDopo = {u"QAXs"_s, QString(), c.dopo};
        a.dopoStampa = [this, &c](const labels::DopoStampa &d) {
            dopo << d;
            if (c.altraPostazione) {
                EXPECT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'X9'"_s));
            }
            return esitoDopo;
        };
        EXPECT_EQ(premi(), c.esito);
        EXPECT_EQ(colonna(u"KQ02_COMMENTO"_s), c.registrato);
        EXPECT_EQ(campi.testo(21), c.registrato);
        EXPECT_EQ(statiMostrati.join(u"|"_s).contains(u"Nota senza a capo non registrata"_s), c.altraPostazione);
        if (!c.altraPostazione) {
            EXPECT_EQ(campi.testoColonna(OrigineCampo::Pezza, colonnaVersionePezza()),
                      colonna(colonnaVersionePezza()));
        }
    }
}

TZ_INSTANTIATE_DB_TEST(StampaCartellinoTest);

} // namespace
} // namespace tz
