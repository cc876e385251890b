// The label print command's origin serials, declared metres, comments, and
// the Qvd and Quzo modes.
#include "station/stampacartellinotest.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using labels::EsitoStampa;
using test::StampaCartellinoTest;

// The serial chosen comes back trimmed from the search; its origin row is
// the one the choice showed, however the importer stored the number and
// the work order (the search lists the rows under either spelling).
TEST_P(StampaCartellinoTest, TheChosenSerialMarksItsOriginRow)
{
    norma(u"VR"_s, {{u"KQ11_PSP"_s, u"VRD"_s}});
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"VR"_s);
    s.psp = u"VRD"_s;
    struct Caso {
        const char *nome;
        QString memorizzata; // KQ21_NUMPEZCLI_KQ02 as the importer stored it
        QString dispo = u"2600002"_s; // KQ21_DISPNUM_KQ01 as the importer stored it
    };
    const QList<Caso> casi = {
        {"as-chosen", u"ABC123"_s},
        {"blanks-after", u"ABC123  "_s},
        {"other-case", u"abc123"_s},
        {"work order with the importer's blank", u"ABC123"_s, u"2600002 "_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002', KQ02_NUMEXP = NULL, "
                  "KQ02_NUMPEZCLI = NULL"_s,
                  {}, conn());
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, k.dispo},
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
    // So does the question closed without an answer: no cut is made unasked.
    for (const int16_t risposta : {int16_t(1), int16_t(-1)}) {
        SCOPED_TRACE(risposta);
        mostraVr(2);
        stampe.clear();
        dialoghi.rispondi(risposta);
        ASSERT_EQ(premi(), EsitoStampa::Annullata);
        EXPECT_EQ(col(u"KQ02_NUMEXP"_s, 2), QString());
        EXPECT_EQ(col(u"KQ02_NUMPEZCLI"_s, 2), QString());
        EXPECT_TRUE(stampe.isEmpty());
        EXPECT_EQ(campi.testo(24), u"ABCDEFG123"_s);
        EXPECT_EQ(campi.testo(12), u"55,5"_s);
    }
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

// The cuts of a prefix are counted over every work order of the scheme,
// whichever way the importer kept the work order's number or its norm: a
// work order stored with the blank after its number holds the pieces the
// station stored under the number alone, and one naming its norm with the
// blank after the code is of that norm. A cut missed there would hand its
// customer piece code to a second piece.
TEST_P(StampaCartellinoTest, CutsOfWorkOrdersKeptWithTheImportersBlankAreCounted)
{
    norma(u"VR"_s, {{u"KQ11_PSP"_s, u"VRD"_s}});
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"VR"_s);
    s.psp = u"VRD"_s;
    struct Caso {
        const char *dispoSalvata, *normaDellaDispo, *prefisso;
    };
    const Caso casi[] = {
        {"2600003 ", "VR", "AAAAAAA"}, // the work order's number kept with the blank
        {"2600004", "VR ", "BBBBBBB"}, // its norm named with the blank
        {"2600005", "VR", "CCCCCCC"},  // both as typed
    };
    int prog = 10, numero = 500;
    for (const Caso &c : casi) {
        const QString prefisso = QString::fromUtf8(c.prefisso), serie = prefisso + u"123"_s;
        SCOPED_TRACE(c.prefisso);
        const QString altra = QString::fromUtf8(c.dispoSalvata);
        scheda(altra, u"A"_s, u"15"_s, QString::fromUtf8(c.normaDellaDispo));
        // The roll's fifth cut, stored by the station in the other work order.
        pezza(++prog, ++numero, {{u"KQ02_NUMEXP"_s, serie}, {u"KQ02_NUMPEZCLI"_s, prefisso + u"W4"_s}});
        const int tagliata = prog;
        // The roll's first piece in this work order, and the piece pressed now.
        pezza(++prog, ++numero, {{u"KQ02_NUMEXP"_s, serie}, {u"KQ02_NUMPEZCLI"_s, serie}});
        pezza(++prog, ++numero);
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = ?"_s,
                                {altra.trimmed(), Amount(tagliata)}));
            ASSERT_TRUE(tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002' WHERE KQ02_COD_PROG > ?"_s,
                                {Amount(tagliata)}));
            ASSERT_TRUE(tx.commit());
        }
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
        const QString scelta = serie + QString(40, u' ') + QString(50, u' ') + u"55"_s;
        a.sceltaMatricola = [scelta](const QString &) { return scelta; };
        dialoghi.rispondi(0);
        ASSERT_EQ(premi(), EsitoStampa::Stampata);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE "
                                      "KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = ?"_s,
                                      {Amount(prog)}, conn())),
                  prefisso + u"W5"_s);
    }
}

// A work order (or a norm) kept under both spellings is two: a piece of
// the one outside the scheme is no cut of the scheme, however the other
// spelling's work order or norm is of it. Counted, the next cut would
// skip suffixes no piece of the scheme has.
TEST_P(StampaCartellinoTest, CutsOfTheOtherSpellingsWorkOrderOrNormAreNotCounted)
{
    norma(u"VR"_s, {{u"KQ11_PSP"_s, u"VRD"_s}});
    norma(u"VR "_s); // the other spelling's norm: no scheme
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"VR"_s);
    s.psp = u"VRD"_s;
    const struct {
        const char *dispoAltra, *normaAltra; // the work order of the piece cut W4, and its norm
        const char *gemella, *normaGemella;  // the other spelling's work order, and its norm
        const char *prefisso, *taglio;
    } casi[] = {
        {"2600003", "N1", "2600003 ", "VR", "AAAAAAA", "W0"},  // the piece's work order is outside the scheme
        {"2600004 ", "N1", "2600004", "VR", "BBBBBBB", "W0"},  // the same with the blank on the piece's side
        {"2600005", "VR ", nullptr, nullptr, "CCCCCCC", "W0"}, // its norm is the other spelling's, outside
        {"2600006", "VR", "2600006 ", "N1", "DDDDDDD", "W5"},  // its own work order is of the scheme
    };
    int prog = 10, numero = 500;
    for (const auto &c : casi) {
        const QString prefisso = QString::fromUtf8(c.prefisso), serie = prefisso + u"123"_s;
        SCOPED_TRACE(c.prefisso);
        const QString altra = QString::fromUtf8(c.dispoAltra);
        scheda(altra, u"A"_s, u"15"_s, QString::fromUtf8(c.normaAltra));
        if (c.gemella)
            scheda(QString::fromUtf8(c.gemella), u"A"_s, u"15"_s, QString::fromUtf8(c.normaGemella));
        pezza(
            ++prog, ++numero,
            {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_NUMEXP"_s, serie}, {u"KQ02_NUMPEZCLI"_s, prefisso + u"W4"_s}});
        // The roll's first piece in the scheme's work order, and the piece pressed now.
        pezza(++prog, ++numero,
              {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002"_s}, {u"KQ02_NUMEXP"_s, serie}, {u"KQ02_NUMPEZCLI"_s, serie}});
        pezza(++prog, ++numero, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600002"_s}});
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
        const QString scelta = serie + QString(90, u' ') + u"55"_s;
        a.sceltaMatricola = [scelta](const QString &) { return scelta; };
        dialoghi.rispondi(0);
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE "
                                      "KQ02_COD_NUMERO_KQ01 = '2600002' AND KQ02_COD_PROG = ?"_s,
                                      {Amount(prog)}, conn())),
                  prefisso + QString::fromUtf8(c.taglio));
    }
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

// The count of the pieces that already carry the chosen serial cannot be
// read: the press ends with its failure, never taking the serial for
// unused (a second piece of the roll would then be refused later as if
// another workplace had taken it meanwhile, or given the roll's own code).
TEST_P(StampaCartellinoTest, AnUnreadableCountOfTheSerialsPiecesIsNoUnusedSerial)
{
    s.psp = u"VRD"_s;
    pezza(2, 102, {{u"KQ02_NUMEXP"_s, u"ABCDEFG123"_s}, {u"KQ02_NUMPEZCLI"_s, u"ABCDEFG123"_s}});
    ini.insert(u"Zerirad/MaxKG"_s, u"1"_s);
    mostra(1);
    campi.imposta(35, u"50"_s);
    // The pieces' table out of reach from the choice to the first message
    // box (the weight warning, which the piece checks show).
    a.sceltaMatricola = [this](const QString &) {
        EXPECT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        return u"ABCDEFG123"_s + QString(40, u' ') + u"55"_s;
    };
    bool rinominata = true;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        if (rinominata) {
            EXPECT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
        }
        rinominata = false;
    };
    const qsizetype domande = dialoghi.domande.size();
    EXPECT_EQ(premi(), EsitoStampa::Fallita);
    prompt.whileShown = nullptr;
    if (rinominata) {
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    }
    EXPECT_EQ(prompt.lastMessage(), labels::testoErroreStampa(1));
    EXPECT_EQ(dialoghi.domande.size(), domande);
    EXPECT_EQ(colonna(u"KQ02_NUMEXP"_s), QString());
    EXPECT_TRUE(stampe.isEmpty());
}

// A roll's serial another piece of the work order was stored with, a blank
// after it or in another letter case (typed at the office), is that roll:
// the press asks for the cut rather than give the roll's code to a second
// piece. So is a piece stored under the work order's number with the blank
// after it an importer leaves. A cut stored so counts among the cuts of
// its prefix: the next one goes on from it.
TEST_P(StampaCartellinoTest, ASerialStoredWithBlanksIsTheRollAlreadyUsed)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'VRD'"_s));
    s.psp = u"VRD"_s;
    const struct {
        const char *memorizzata, *scelta, *codice;
        const char *dispo = "2600001"; // the other piece's work order as stored
        const char *cliente = nullptr;  // the other piece's code; none: the serial
    } casi[] = {{"ABCDEFG123 ", "ABCDEFG123", "ABCDEFGW0"},
                {"hijklmn456  ", "HIJKLMN456", "HIJKLMNW0"},
                {"OPQRSTU789", "OPQRSTU789", "OPQRSTUW0", "2600001 "},
                {"A4  ", "A4", "A4W1", "2600001", "A4W0"}};
    int prog = 10;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.memorizzata);
        const QString scelta = QString::fromUtf8(c.scelta);
        pezza(prog, 100 + prog,
              {{u"KQ02_NUMEXP"_s, QString::fromUtf8(c.memorizzata)},
               {u"KQ02_NUMPEZCLI"_s, c.cliente ? QString::fromUtf8(c.cliente) : scelta},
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

// A work order kept under both spellings ("2600001" and "2600001 ") is two
// work orders: a piece of the other carrying the serial is not a cut of this
// one's roll, and the piece pressed takes the serial itself. A work order an
// importer kept with the blank alone holds the pieces stored under either
// spelling, and one of them with the serial makes the next one a cut.
TEST_P(StampaCartellinoTest, ASerialOfTheOtherSpellingsWorkOrderIsNotThisOnes)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = 'VRD'"_s));
    s.psp = u"VRD"_s;
    scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
    scheda(u"2600009 "_s, u"A"_s, u"15"_s, u"N1"_s);
    const struct {
        const char *dispo;      // the work order of the piece pressed, as stored
        const char *pezzaDispo; // the piece pressed, as stored
        const char *altraDispo; // the other piece carrying the serial, as stored
        const char *serie;
        bool domanda;
        const char *codice;
    } casi[] = {{"2600001", "2600001", "2600001 ", "AAAAAAA111", false, "AAAAAAA111"},
                {"2600001 ", "2600001 ", "2600001", "BBBBBBB222", false, "BBBBBBB222"},
                {"2600001", "2600001", "2600001", "CCCCCCC333", true, "CCCCCCCW0"},
                {"2600001 ", "2600001 ", "2600001 ", "DDDDDDD444", true, "DDDDDDDW0"},
                {"2600009 ", "2600009", "2600009 ", "EEEEEEE555", true, "EEEEEEEW0"},
                {"2600009 ", "2600009 ", "2600009", "FFFFFFF666", true, "FFFFFFFW0"}};
    int prog = 10;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.serie);
        const QString serie = QString::fromUtf8(c.serie);
        pezza(prog, 100 + prog,
              {{u"KQ02_NUMEXP"_s, serie},
               {u"KQ02_NUMPEZCLI"_s, serie},
               {u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf8(c.altraDispo)}});
        pezza(prog + 1, 101 + prog, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf8(c.pezzaDispo)}});
        a.sceltaMatricola = [&](const QString &) { return serie + QString(100 - serie.size(), u' ') + u"55"_s; };
        dispoSalvata = QString::fromUtf8(c.pezzaDispo);
        s.chiaveDispo = QString::fromUtf8(c.dispo);
        mostra(prog + 1);
        campi.imposta(0, dispoSalvata.trimmed());
        const qsizetype domande = dialoghi.domande.size();
        if (c.domanda)
            dialoghi.rispondi(0); // "Crea un taglio"
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(dialoghi.domande.size(), domande + (c.domanda ? 1 : 0));
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE "
                                      "KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                      {dispoSalvata, Amount(prog + 1)}, conn()))
                      .toStdString(),
                  c.codice);
        prog += 2;
    }
}

// An origin row chosen without a serial ties the piece to nothing: the
// press ends as when no row is chosen, and the customer code the piece
// has, and its declared metres, are neither emptied nor stored over.
TEST_P(StampaCartellinoTest, AnOriginRowWithoutASerialTiesNothing)
{
    s.psp = u"VRD"_s;
    pezza(2, 102, {{u"KQ02_NUMPEZCLI"_s, u"C12"_s}, {u"KQ02_MT_DICHIAR"_s, Amount(48)}});
    mostra(2);
    a.sceltaMatricola = [](const QString &) { return QString(50, u' ') + u"55.5000"_s; };
    const QString prima = pezze();
    EXPECT_EQ(premi(), EsitoStampa::Fallita);
    EXPECT_EQ(prompt.lastMessage(), labels::testoErroreStampa(1));
    EXPECT_EQ(pezze(), prima);
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_EQ(campi.testo(24), u"C12"_s);
    EXPECT_EQ(campi.testo(12), u"48"_s);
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

    // The station's azioni.ini there but not to be read: said as such, not
    // taken for a file without the destination (a barcode to read again).
    {
        const auto azioniProva = a.azioni;
        a.azioni = {};
        ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"azioni.ini"_s));
        mostra(1);
        campi.imposta(901, u"0312345"_s);
        const QString prima = pezze();
        EXPECT_EQ(premi(), EsitoStampa::Rifiutata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << qPrintable(prompt.lastMessage());
        EXPECT_TRUE(prompt.lastMessage().contains(u"azioni.ini"_s)) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(campi.testo(901), u"0312345"_s);
        EXPECT_EQ(pezze(), prima);
        ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"azioni.ini"_s));
        a.azioni = azioniProva;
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
    // The station's last press, of another customer's work order, left its
    // name in field 233; field 907 is the customer reference the label
    // fields copy and every press empties.
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 40}, {u"CG16_RAGSOANAGEX"_s, u"Tessitura d'Alba"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 15},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 40}});
    campi.imposta(233, u"Filatura di un altro cliente"_s);
    campi.imposta(104, u"RIF1"_s);
    QStringList clienteAllaStampa;
    const auto stampaAnticipata = a.stampaEtichetta;
    a.stampaEtichetta = [&](int et, int x, int y, const QString &st) {
        clienteAllaStampa << campi.testo(233) + u"/"_s + campi.testo(907);
        return stampaAnticipata(et, x, y, st);
    };
    ASSERT_EQ(premi(), EsitoStampa::Anticipata);
    EXPECT_EQ(stampe, (QStringList{u"700@"_s}));
    EXPECT_EQ(campo70AllaStampa, (QStringList{u"26000017001"_s}));
    EXPECT_EQ(clienteAllaStampa, (QStringList{u"Tessitura d'Alba/"_s}));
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
    // The norm's "Scelta 5" turns a worked-out 3 into 5, stored as printed.
    s.psp = u"Quzo"_s;
    QStringList sceltaAllaStampa;
    const auto stampaEtichetta = a.stampaEtichetta;
    a.stampaEtichetta = [&](int et, int x, int y, const QString &st) {
        sceltaAllaStampa << campi.testo(17);
        return stampaEtichetta(et, x, y, st);
    };
    const struct {
        const char *nome;
        const char *scelta; // field 17 as the station shows it
        int calcolata;      // the grade worked out
        bool sc5;           // the norm's "Scelta 5", under IdPezza "generale"
        const char *attesa; // stored and printed
    } casi[] = {{"grade 3 under Scelta 5", "1", 3, true, "5"},
                {"another grade shown", "1", 2, false, "2"},
                {"no grade shown", "", 2, false, "2"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        a.calcolaScelta = [&c] { return std::optional<Amount>(Amount(c.calcolata)); };
        s.sc5 = c.sc5;
        ini[u"Zerirad/IdPezza"_s] = c.sc5 ? u"generale"_s : QString();
        mostra(1);
        campi.imposta(17, QString::fromUtf8(c.scelta));
        for (const auto &[campo, testo] : {std::pair{28, "150"}, std::pair{59, "160"}, std::pair{57, "12"}})
            campi.imposta(campo, QString::fromUtf8(testo));
        sceltaAllaStampa.clear();
        const qsizetype prima = prompt.messages().size();
        ASSERT_EQ(premi(), EsitoStampa::Stampata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.messages().mid(prima), QStringList{});
        EXPECT_EQ(colonna(u"KQ02_SCELTA"_s).toStdString(), c.attesa);
        EXPECT_EQ(sceltaAllaStampa, (QStringList{QString::fromUtf8(c.attesa), QString::fromUtf8(c.attesa)}));
    }
    s.sc5 = false;
    ini.remove(u"Zerirad/IdPezza"_s);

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
                // The norm's code with the blank after it an importer leaves.
                {"Quzp ", "", "23", 1, "*228", "3", "8"},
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

} // namespace
} // namespace tz
