// The Veltrasco order tables read through ODBC: a work order per unread
// disposition line with its order row and pieces, the update of a work
// order the customer sends again (and the question before one that is no
// longer open or whose pieces a station holds), the older reading that
// always makes new work orders, and the order-date update.
#include "exchange/import/formati_clientidb.h"
#include "exchange/import/frmdispoin.h"
#include "clientedb.h"
#include "support/rigaguasta.h"

#include "platform/ui/prompt.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

importazione::DatiModulo jeVeltrascoDati()
{
    importazione::DatiModulo d;
    d.cliente = u"1600"_s;
    d.norma = u"7"_s;
    d.anno = 26;
    d.lingue[0] = u"1"_s;
    d.prezzo = u"2"_s;
    d.sezioneIva = u"1"_s;
    d.nomeCliente = u"Veltrasco S.r.l."_s;
    return d;
}

Amount jeVA(const char *testo)
{
    return *Amount::fromDecimalString(QString::fromLatin1(testo));
}

class ImportVeltrasco : public JeClienteDbTest {
protected:
    void SetUp() override
    {
        preparaCliente(u"Conn20"_s);
        if (IsSkipped() || HasFatalFailure())
            return;
        cliente({u"CREATE TABLE HPDI211L (HPNDIS NUMERIC(7,0), HPRDIS NUMERIC(3,0), HPDDIS VARCHAR(10), "
                 "HPCPAR VARCHAR(15), HPDPAR VARCHAR(40), HPCCOL VARCHAR(10), HPVAR1 VARCHAR(10), HPVAR2 VARCHAR(10), "
                 "HPHPAR VARCHAR(10), HPDCOM VARCHAR(50), HPDCON NUMERIC(8,0), HPQDIS NUMERIC(11,2), "
                 "HPFRI1 CHAR(1), HPFAN1 CHAR(1))"_s,
                 u"CREATE TABLE HPOC211L (HPNDIS NUMERIC(7,0), HPRDIS NUMERIC(3,0), HPCCLI VARCHAR(60), "
                 "HPDCLI VARCHAR(40), HPNORD VARCHAR(15), HPDORD VARCHAR(10), HPRORD VARCHAR(5), HPNORC VARCHAR(15), "
                 "HPCARC VARCHAR(30), HPASCL VARCHAR(40), HPNDCL VARCHAR(60), HPAPCL VARCHAR(10), HPOCCL VARCHAR(30), "
                 "HPROCL VARCHAR(5), HPCNAZ VARCHAR(5), HPNOTE VARCHAR(300), HPFRI1 CHAR(1), HPFAN1 CHAR(1))"_s,
                 u"CREATE TABLE HPIM211L (HPNDIS NUMERIC(7,0), HPRDIS NUMERIC(3,0), HPNPEZ VARCHAR(15), "
                 "HPQLOR NUMERIC(9,2), HPFRI1 CHAR(1), HPFAN1 CHAR(1))"_s});
    }

    // A disposition line; read and cancel marks " " unless given.
    void riga(int ndis, int rdis, const char *ddis, RecordValues altro = {})
    {
        RecordValues v = {{u"HPNDIS"_s, ndis},
                          {u"HPRDIS"_s, rdis},
                          {u"HPDDIS"_s, QString::fromLatin1(ddis)},
                          {u"HPCPAR"_s, u"ART"_s + QString::number(ndis)},
                          {u"HPDPAR"_s, u"RASO STRETCH"_s},
                          {u"HPCCOL"_s, u"ROSSO"_s},
                          {u"HPVAR1"_s, u"V1"_s},
                          {u"HPVAR2"_s, u"V2"_s},
                          {u"HPHPAR"_s, u"150"_s},
                          {u"HPDCOM"_s, u"COTONE 100%"_s},
                          {u"HPDCON"_s, 20261231},
                          {u"HPQDIS"_s, jeVA("125.5")},
                          {u"HPFRI1"_s, u" "_s},
                          {u"HPFAN1"_s, u" "_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        inserisci(u"HPDI211L"_s, v);
    }
    void ordine(int ndis, int rdis, const char *nord, RecordValues altro = {})
    {
        RecordValues v = {{u"HPNDIS"_s, ndis},        {u"HPRDIS"_s, rdis},
                          {u"HPCCLI"_s, u"CLI9"_s},    {u"HPDCLI"_s, u"Confezioni Alfa"_s},
                          {u"HPNORD"_s, QString::fromLatin1(nord)},
                          {u"HPDORD"_s, u"20260105"_s}, {u"HPRORD"_s, u"3"_s},
                          {u"HPNORC"_s, u"OC-77"_s},   {u"HPCARC"_s, u"ART-CLI"_s},
                          {u"HPASCL"_s, u"Alfa Sud"_s}, {u"HPNDCL"_s, u"Via Po 2"_s},
                          {u"HPAPCL"_s, u"10100"_s},   {u"HPOCCL"_s, u"Torino"_s},
                          {u"HPROCL"_s, u"TO"_s},      {u"HPCNAZ"_s, u"IT"_s},
                          {u"HPNOTE"_s, u"breve"_s},   {u"HPFRI1"_s, u" "_s},
                          {u"HPFAN1"_s, u" "_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        inserisci(u"HPOC211L"_s, v);
    }
    void pezza(int ndis, int rdis, const char *npez, const char *metri, const char *letta = " ",
               const char *annullata = " ")
    {
        inserisci(u"HPIM211L"_s, {{u"HPNDIS"_s, ndis},
                                  {u"HPRDIS"_s, rdis},
                                  {u"HPNPEZ"_s, QString::fromLatin1(npez)},
                                  {u"HPQLOR"_s, jeVA(metri)},
                                  {u"HPFRI1"_s, QString::fromLatin1(letta)},
                                  {u"HPFAN1"_s, QString::fromLatin1(annullata)}});
    }

    // The read marks of a table: "<key>" -> HPFRI1 ("<NULL>" for Null).
    QMap<QString, QString> letti(const QString &tabella, const QString &chiave)
    {
        QMap<QString, QString> m = colonnaCliente(tabella, chiave, u"HPFRI1"_s);
        for (QString &v : m)
            v = v.isEmpty() ? u"_"_s : v;
        return m;
    }

    // Both databases emptied, then line D1 of order O1 with pieces P1 (60 m)
    // and P2 (65,5 m) at the customer's, imported once.
    void lineaImportata()
    {
        cliente({u"DELETE FROM HPDI211L"_s, u"DELETE FROM HPOC211L"_s, u"DELETE FROM HPIM211L"_s});
        for (const char *t : {"KQ01_SCHEDE", "KQ21_PEZZEORIGINE"}) {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
            ASSERT_TRUE(tx.commit());
        }
        riga(100, 13, "D1");
        ordine(100, 13, "O1");
        pezza(100, 13, "P1", "60");
        pezza(100, 13, "P2", "65.5");
        ScriptedPromptService prompt;
        const importazione::EsitoImportazione prima = importa(importazione::formatoVeltrasco());
        ASSERT_TRUE(prima.ok) << prima.errore.toStdString();
    }
    importazione::EsitoImportazione importa(const importazione::FormatoImportazione &f)
    {
        return importazione::importa(f, jeVeltrascoDati(), {}, conn());
    }
};

TEST_P(ImportVeltrasco, EveryUnreadLineIsAWorkOrderAndEveryRowConsumedIsMarked)
{
    riga(100, 13, "D1");
    riga(100, 13, "D2", {{u"HPDPAR"_s, u""_s}});             // same disposition, another destination
    riga(101, 13, "D1", {{u"HPQDIS"_s, DbValue()}, {u"HPDCON"_s, DbValue()}});
    riga(102, 13, "D1", {{u"HPFAN1"_s, u"A"_s}});            // cancelled
    riga(103, 13, "D1", {{u"HPFRI1"_s, u"*"_s}});            // read already
    riga(104, 13, "D1", {{u"HPFRI1"_s, DbValue()}});         // Null mark: never taken
    ordine(100, 13, "O1");
    ordine(101, 13, "O2", {{u"HPNOTE"_s, QString(222, u'n') + u"  fine delle note"_s}});
    ordine(101, 13, "O3");                                   // a second order row: stays unread
    ordine(102, 13, "OX", {{u"HPFAN1"_s, u"A"_s}});
    pezza(100, 13, "P1", "60");
    pezza(100, 13, "P2", "65.5");
    pezza(100, 13, "P3", "5", " ", "A");                     // cancelled
    pezza(101, 13, "P9", "10", "*");                         // read before: taken again
    pezza(102, 13, "PX", "1", " ", "A");

    ScriptedPromptService prompt;
    const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(e.numeri, QStringList({u"2600001"_s, u"2600002"_s, u"2600003"_s}));
    EXPECT_EQ(e.log, u"IMPORTATA   2600001 - ART100 - 125.5 mt\r\nIMPORTATA   2600002 - ART100 - 125.5 mt\r\n"
                     "IMPORTATA   2600003 - ART101 -  mt\r\n"_s);

    const std::pair<const char *, QString> attesi[] = {
        {"KQ01_STATO", u"A"_s},
        {"KQ01_CLIENTE", u"1600"_s},
        {"KQ01_NORMA", u"7"_s},
        {"KQ01_CODDES", u"Veltrasco S.r.l."_s},
        {"KQ01_LINGUA", u"<NULL>"_s},
        {"KQ01_PREZZO", u"<NULL>"_s},
        {"KQ01_IMPORTATO", u"<NULL>"_s},
        {"KQ01_BOLLAD", QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
        {"KQ01_DISPOCLI", u"100"_s},
        {"KQ01_ANNORDINE", u"13"_s},
        {"KQ01_RD5", u"D1"_s},
        {"KQ01_FINISSAG", u"ART100"_s},
        {"KQ01_ARTICOLO", u"ART100 RASO STRETCH"_s},
        {"KQ01_COLORE", u"ROSSO"_s},
        {"KQ01_DISEGNO", u"V1"_s},
        {"KQ01_STAGIONE", u"V2"_s},
        {"KQ01_ALTEZZA", u"150"_s},
        {"KQ01_ALTEZZAUT", u"150"_s},
        {"KQ01_COMPOSIZ", u"COTONE 100%"_s},
        {"KQ01_CONSEGNA", u"2026-12-31"_s},
        {"KQ01_MT_CARICO", u"125.5"_s},
        {"KQ01_RD2", u"CLI9"_s},
        {"KQ01_COMMITT", u"Confezioni Alfa"_s},
        {"KQ01_ORDINE", u"O1"_s},
        {"KQ01_ORDINEold", u"20260105"_s},
        {"KQ01_RD3", u"3"_s},
        {"KQ01_RD4", u"OC-77"_s},
        {"KQ01_CLI_ARTIC", u"ART-CLI"_s},
        {"KQ01_DESTINA", u"Alfa Sud"_s},
        {"KQ01_INDIRDEST", u"Via Po 2"_s},
        {"KQ01_INDIRDEST2", u"10100 Torino (TO)IT"_s},
        {"KQ01_RD1", u""_s}, // short notes: the empty text
    };
    for (const auto &[colonna, valore] : attesi)
        EXPECT_EQ(dispo(u"2600001"_s, QString::fromLatin1(colonna)), valore) << colonna;
    // The second line of the same disposition: its own destination, the
    // order row already taken by the first, the same pieces.
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_RD5"_s), u"D2"_s);
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_ARTICOLO"_s), u"ART100 "_s);
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_ORDINE"_s), u"<NULL>"_s);
    EXPECT_EQ(pezze(u"2600001"_s), QStringList({u"P1=60"_s, u"P2=65.5"_s}));
    EXPECT_EQ(pezze(u"2600002"_s), QStringList({u"P1=60"_s, u"P2=65.5"_s}));
    EXPECT_EQ(pezze(u"2600003"_s), QStringList({u"P9=10"_s}));
    // Notes longer than 236 characters: their last 15, trimmed.
    EXPECT_EQ(dispo(u"2600003"_s, u"KQ01_RD1"_s), u"fine delle note"_s);
    EXPECT_EQ(dispo(u"2600003"_s, u"KQ01_ORDINE"_s), u"O2"_s);
    EXPECT_EQ(dispo(u"2600003"_s, u"KQ01_CONSEGNA"_s), u"<NULL>"_s);
    EXPECT_EQ(dispo(u"2600003"_s, u"KQ01_MT_CARICO"_s), u"0"_s);

    EXPECT_EQ(letti(u"HPDI211L"_s, u"HPNDIS || HPDDIS"_s),
              (QMap<QString, QString>{{u"100D1"_s, u"*"_s}, {u"100D2"_s, u"*"_s}, {u"101D1"_s, u"*"_s},
                                      {u"102D1"_s, u"*"_s}, {u"103D1"_s, u"*"_s}, {u"104D1"_s, u"<NULL>"_s}}));
    EXPECT_EQ(letti(u"HPOC211L"_s, u"HPNORD"_s),
              (QMap<QString, QString>{{u"O1"_s, u"*"_s}, {u"O2"_s, u"*"_s}, {u"O3"_s, u"_"_s}, {u"OX"_s, u"*"_s}}));
    EXPECT_EQ(letti(u"HPIM211L"_s, u"HPNPEZ"_s),
              (QMap<QString, QString>{{u"P1"_s, u"*"_s}, {u"P2"_s, u"*"_s}, {u"P3"_s, u"*"_s}, {u"P9"_s, u"*"_s},
                                      {u"PX"_s, u"*"_s}}));
    importazione::concludiImportazione(importazione::formatoVeltrasco(), {});
    EXPECT_EQ(prompt.lastMessage(), u"IMPORTAZIONE COMPLETATA"_s);

    // A rerun finds nothing unread.
    const importazione::EsitoImportazione ancora = importa(importazione::formatoVeltrasco());
    ASSERT_TRUE(ancora.ok) << ancora.errore.toStdString();
    EXPECT_TRUE(ancora.numeri.isEmpty());
    EXPECT_TRUE(ancora.aggiornate.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 3);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 5);
}

// What an order row's notes and address parts give, each line with an order
// row of its own.
TEST_P(ImportVeltrasco, TheOrderRowsNotesAndAddressAtTheirEdges)
{
    struct Caso {
        const char *nome;
        RecordValues ordine;
        const char *colonna;
        QString atteso;
    } casi[] = {
        {"notes of 236 characters", {{u"HPNOTE"_s, QString(236, u'n')}}, "KQ01_RD1", u""_s},
        {"notes of 237 characters: the last 15, trimmed",
         {{u"HPNOTE"_s, QString(222, u'n') + u" ultimi quindic"_s}}, "KQ01_RD1", u"ultimi quindic"_s},
        {"empty address parts",
         {{u"HPAPCL"_s, u""_s}, {u"HPOCCL"_s, u""_s}, {u"HPROCL"_s, u""_s}, {u"HPCNAZ"_s, u""_s}},
         "KQ01_INDIRDEST2", u"  ()"_s},
        {"address parts Null",
         {{u"HPAPCL"_s, DbValue()}, {u"HPOCCL"_s, DbValue()}, {u"HPROCL"_s, DbValue()}, {u"HPCNAZ"_s, DbValue()}},
         "KQ01_INDIRDEST2", u"  ()"_s},
    };
    int ndis = 200;
    for (const Caso &c : casi) {
        riga(ndis, 13, "D1");
        ordine(ndis, 13, "O1", c.ordine);
        ++ndis;
    }
    ScriptedPromptService prompt;
    const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ndis = 200;
    for (const Caso &c : casi) {
        EXPECT_EQ(locale(u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_DISPOCLI = ?"_s.arg(QString::fromLatin1(c.colonna)),
                         {QString::number(ndis)}),
                  c.atteso)
            << c.nome;
        ++ndis;
    }
}

TEST_P(ImportVeltrasco, ALineSentAgainUpdatesItsWorkOrder)
{
    struct Caso {
        const char *nome;
        const char *stato;       // of the work order when the line comes again
        const char *stazione;    // KQ21_ZERIRAD of its piece P1 (nullptr: free)
        std::optional<Answer> risposta; // the question's answer; nullopt: no question
        bool aggiornata;
        QStringList pezze;       // of the work order afterwards, sorted
        const char *rd5 = nullptr; // its KQ01_RD5 as the office left it (nullptr: as imported)
        const char *codice = nullptr; // its KQ01_CLIENTE as the office left it (nullptr: as imported)
        const char *rinviata = "P1";  // the number P1 comes again under
        // The work order's number, and its pieces', as stored (nullptr: as imported).
        const char *numeroSalvato = nullptr;
        // What another workplace writes while the question is read (nullptr: nothing).
        const char *nelFrattempo = nullptr;
        // Saved at the work-order form before the line came again (its KQ01_SALVA set).
        bool salvata = false;
    };
    const Caso casi[] = {
        {"open, free pieces", "A", nullptr, std::nullopt, true, {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}},
        {"customer's reference kept in another case", "A", nullptr, std::nullopt, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, "d1"},
        {"customer's reference kept with blanks around it", "A", nullptr, std::nullopt, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, " D1 "},
        {"customer code typed with a leading zero", "A", nullptr, std::nullopt, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, nullptr, " 01600"},
        {"free piece of station 0", "A", "0", std::nullopt, true, {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}},
        {"open, its state stored in lower case", "a", nullptr, std::nullopt, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}},
        {"inspected, No", "C", nullptr, Answer::No, false, {u"P1=60"_s, u"P2=65.5"_s}},
        {"inspected, Yes", "C", nullptr, Answer::Yes, true, {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}},
        {"piece at a station, Yes", "A", "ZR3", Answer::Yes, true, {u"P1=60"_s, u"P2=70"_s, u"P4=8"_s}},
        {"piece at a station, No", "A", "ZR3", Answer::No, false, {u"P1=60"_s, u"P2=65.5"_s}},
        // The piece a station holds, sent again with a blank after it or in
        // another case, is still the one held: it is not announced twice.
        {"piece at a station, sent with a blank", "A", "ZR3", Answer::Yes, true, {u"P1=60"_s, u"P2=70"_s, u"P4=8"_s},
         nullptr, nullptr, "P1 "},
        {"piece at a station, sent in another case", "A", "ZR3", Answer::Yes, true,
         {u"P1=60"_s, u"P2=70"_s, u"P4=8"_s}, nullptr, nullptr, "p1"},
        // Stored with the blank after it an importer leaves: still the
        // line's work order, updated under its number as stored; its pieces
        // are written under the number the stations look them up by.
        {"its number stored with a blank", "A", nullptr, std::nullopt, true, {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s},
         nullptr, nullptr, "P1", "2600001 "},
        // The state written again in capitals while the question is read is
        // the state the question spoke of: no change, and the line is updated.
        {"inspected in lower case, rewritten in capitals meanwhile, Yes", "c", nullptr, Answer::Yes, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, nullptr, nullptr, "P1", nullptr, "UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"},
        // A save at the work-order form before the reading is what the
        // reading saw: the line updates it.
        {"open, saved at the work-order form before", "A", nullptr, std::nullopt, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, nullptr, nullptr, "P1", nullptr, nullptr, true},
        {"inspected, saved at the work-order form before, Yes", "C", nullptr, Answer::Yes, true,
         {u"P1=61"_s, u"P2=70"_s, u"P4=8"_s}, nullptr, nullptr, "P1", nullptr, nullptr, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(lineaImportata());
        const QString n = c.numeroSalvato ? QString::fromLatin1(c.numeroSalvato) : u"2600001"_s;
        if (c.numeroSalvato) {
            Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {n});
            Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = ?"_s, {n});
        }
        // At the mill: the work order goes on; at the customer's: the line
        // changes and is offered again, its pieces too.
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?, testrob = '2699999'"_s,
                           {QString::fromLatin1(c.stato)});
        if (c.rd5)
            Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_RD5 = ?"_s, {QString::fromLatin1(c.rd5)});
        if (c.codice)
            Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s, {QString::fromLatin1(c.codice)});
        if (c.salvata) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?"_s,
                                           {DbValue(QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0)))}));
        }
        if (c.stazione)
            Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = ? WHERE KQ21_NUMPEZCLI_KQ02 = 'P1'"_s,
                               {QString::fromLatin1(c.stazione)});
        cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ', HPCPAR = 'NUOVO', HPQDIS = 80"_s,
                 u"UPDATE HPIM211L SET HPFAN1 = 'A' WHERE HPNPEZ = 'P1'"_s,
                 u"UPDATE HPIM211L SET HPQLOR = 70 WHERE HPNPEZ = 'P2'"_s,
                 u"INSERT INTO HPIM211L VALUES (100, 13, '%1', 61, ' ', ' ')"_s.arg(QString::fromLatin1(c.rinviata)),
                 u"INSERT INTO HPIM211L VALUES (100, 13, 'P4', 8, ' ', ' ')"_s,
                 u"UPDATE HPOC211L SET HPNORD = 'CAMBIATO'"_s});

        ScriptedPromptService prompt;
        if (c.risposta)
            prompt.answer(*c.risposta);
        if (c.nelFrattempo)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
                EXPECT_TRUE(Query(conn()).exec(QString::fromLatin1(c.nelFrattempo)));
            };
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        const QStringList domande = prompt.messages();
        if (c.risposta) {
            ASSERT_EQ(domande.size(), 1);
            EXPECT_TRUE(domande[0].startsWith(u"La disposizione 2600001 (disposizione del cliente 100/13 D1)"_s))
                << domande[0].toStdString();
            EXPECT_EQ(domande[0].contains(u"torna aperta (A)"_s), QByteArray(c.stato) != "A");
            EXPECT_EQ(domande[0].contains(u"1 pezze di origine sono già prese da una stazione"_s), c.stazione != nullptr);
        } else {
            EXPECT_TRUE(domande.isEmpty());
        }
        EXPECT_TRUE(e.numeri.isEmpty());
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
        QStringList dopo = pezze(u"2600001"_s);
        dopo.sort();
        EXPECT_EQ(dopo, c.pezze);
        if (c.numeroSalvato) {
            EXPECT_TRUE(pezze(n).isEmpty());
        }
        EXPECT_EQ(dispo(n, u"KQ01_ARTICOLO"_s), c.aggiornata ? u"NUOVO RASO STRETCH"_s : u"ART100 RASO STRETCH"_s);
        EXPECT_EQ(dispo(n, u"KQ01_MT_CARICO"_s), c.aggiornata ? u"80"_s : u"125.5"_s);
        EXPECT_EQ(dispo(n, u"KQ01_STATO"_s), c.aggiornata ? u"A"_s : QString::fromLatin1(c.stato));
        // Its number and the number it was made with stay; the order row, read already, is not read again.
        EXPECT_EQ(dispo(n, u"testrob"_s), u"2699999"_s);
        EXPECT_EQ(dispo(n, u"KQ01_ORDINE"_s), u"O1"_s);
        if (c.aggiornata) {
            EXPECT_EQ(e.aggiornate, QStringList{u"2600001"_s});
            EXPECT_EQ(e.log, u"AGGIORNATA  2600001 - NUOVO - 80 mt\r\n"_s);
            if (c.stazione && QByteArray(c.stazione) != "0") {
                EXPECT_EQ(locale(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'P1'"_s),
                          QString::fromLatin1(c.stazione));
            }
        } else {
            EXPECT_TRUE(e.aggiornate.isEmpty());
            EXPECT_EQ(e.log, QString());
            ASSERT_EQ(e.saltate.size(), 1);
            EXPECT_EQ(e.saltate.front().riga, 1);
        }
        // A line left as it was stays unread, with its new pieces; the cancelled piece is read either way.
        EXPECT_EQ(letti(u"HPDI211L"_s, u"HPDDIS"_s).value(u"D1"_s), c.aggiornata ? u"*"_s : u"_"_s);
        EXPECT_EQ(letti(u"HPIM211L"_s, u"HPNPEZ || HPQLOR"_s).value(u"P48.00"_s), c.aggiornata ? u"*"_s : u"_"_s);
        EXPECT_EQ(letti(u"HPIM211L"_s, u"HPNPEZ || HPQLOR"_s).value(QString::fromLatin1(c.rinviata) + u"61.00"_s),
                  c.aggiornata ? u"*"_s : u"_"_s);
        EXPECT_EQ(letti(u"HPIM211L"_s, u"HPNPEZ || HPQLOR"_s).value(u"P160.00"_s), u"*"_s);
    }
}

// Another customer's work order kept under the other spelling of the
// number (the one blank after it an importer leaves) is a work order of its
// own: the update replaces the line's origin pieces only, and counts only
// those a station holds.
TEST_P(ImportVeltrasco, ALineSentAgainLeavesTheOtherSpellingsWorkOrderAlone)
{
    struct Caso {
        const char *nome;
        const char *nostro, *altro; // the line's work order and the other one, as stored
        const char *stazione;       // KQ21_ZERIRAD of the other one's piece (nullptr: free)
        // The other one's customer, and whether it carries the line's
        // disposition, year and destination too (the look-up finds both).
        const char *altroCliente = "200";
        bool stessaLinea = false;
    };
    const Caso casi[] = {
        {"the other with the blank, its piece free", "2600001", "2600001 ", nullptr},
        {"the other with the blank, its piece at a station", "2600001", "2600001 ", "ZR9"},
        // The line's pieces go under its own spelling, never to the other.
        {"the line's with the blank, the other without", "2600001 ", "2600001", nullptr},
        // Both found for the line: the first by number is updated, alone.
        {"the other with the blank, the customer's and the line's too", "2600001", "2600001 ", nullptr, "1600", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(lineaImportata());
        const QString nostro = QString::fromLatin1(c.nostro), altro = QString::fromLatin1(c.altro);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?"_s, {nostro});
        Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = ?"_s, {nostro});
        RecordValues gemella = {{u"KQ01_COD_NUMERO_KQ02"_s, altro},
                                {u"KQ01_CLIENTE"_s, QString::fromLatin1(c.altroCliente)},
                                {u"KQ01_STATO"_s, u"A"_s}};
        if (c.stessaLinea)
            for (const auto &[colonna, valore] :
                 {std::pair{u"KQ01_DISPOCLI"_s, u"100"_s}, std::pair{u"KQ01_ANNORDINE"_s, u"13"_s},
                  std::pair{u"KQ01_RD5"_s, u"D1"_s}})
                setRecordValue(gemella, colonna, valore);
        ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s).insert(conn(), gemella).ok);
        ASSERT_TRUE(RecordWriter(u"KQ21_PEZZEORIGINE"_s)
                        .insert(conn(), {{u"KQ21_DISPNUM_KQ01"_s, altro},
                                         {u"KQ21_NUMPEZCLI_KQ02"_s, u"Q1"_s},
                                         {u"KQ21_CODCLI"_s, 200},
                                         {u"KQ21_METRI"_s, Amount(5)},
                                         {u"KQ21_ZERIRAD"_s,
                                          c.stazione ? DbValue(QString::fromLatin1(c.stazione)) : DbValue()}})
                        .ok);
        cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ', HPQDIS = 80"_s,
                 u"UPDATE HPIM211L SET HPQLOR = 70 WHERE HPNPEZ = 'P2'"_s});

        ScriptedPromptService prompt;
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // The line's pieces are free: nothing to ask.
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'\n').toStdString();
        EXPECT_EQ(e.aggiornate, QStringList{u"2600001"_s});
        QStringList nostre = pezze(nostro);
        nostre.sort();
        EXPECT_EQ(nostre, (QStringList{u"P1=60"_s, u"P2=70"_s}));
        EXPECT_EQ(pezze(altro), QStringList{u"Q1=5"_s});
        EXPECT_EQ(locale(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'Q1'"_s),
                  c.stazione ? QString::fromLatin1(c.stazione) : u"<NULL>"_s);
        EXPECT_EQ(dispo(altro, u"KQ01_CLIENTE"_s), QString::fromLatin1(c.altroCliente));
        EXPECT_EQ(dispo(altro, u"KQ01_MT_CARICO"_s), u"<NULL>"_s);
        EXPECT_EQ(dispo(nostro, u"KQ01_MT_CARICO"_s), u"80"_s);
    }
}

// While the user reads the question about a line sent again, its work
// order changes at the mill: a station takes or leaves one of its origin
// pieces, the office dispatches or deletes it. What the question spoke of is no longer
// there, so the run writes nothing (a piece a station holds is never
// deleted, a line is never marked read without its work order) and the
// line stays to be read again.
TEST_P(ImportVeltrasco, AWorkOrderChangedWhileTheQuestionIsReadWritesNothing)
{
    struct Caso {
        const char *nome;
        const char *primaP1;   // KQ21_ZERIRAD of P1 when the line comes again (nullptr: free)
        const char *nelFrattempo; // the statement of the other workplace
        const char *detto;        // what the refusal says was changed
        Params parametri = {};    // its values
        // KQ01_SALVA of the work order as a save at the work-order form
        // left it before the line came again (nullopt: never saved there).
        std::optional<QDateTime> salvataPrima = std::nullopt;
    };
    const QDateTime primaSalva(QDate(2026, 5, 4), QTime(9, 30, 0));
    const QDateTime salvaNelFrattempo(QDate(2026, 5, 4), QTime(10, 15, 20));
    const char *salvaDalModulo = "UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?, KQ01_NOTE = 'RIVISTA IN UFFICIO'";
    const Caso casi[] = {
        {"a free piece taken", nullptr, "UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = 'ZR5' WHERE KQ21_NUMPEZCLI_KQ02 = 'P2'",
         "una stazione ha preso o lasciato nel frattempo pezze di origine"},
        {"a held piece left", "ZR3", "UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '' WHERE KQ21_NUMPEZCLI_KQ02 = 'P1'",
         "una stazione ha preso o lasciato nel frattempo pezze di origine"},
        {"the work order deleted", nullptr, "DELETE FROM KQ01_SCHEDE", "è stata eliminata nel frattempo"},
        {"the work order dispatched", nullptr, "UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S'",
         "è passata nel frattempo dallo stato \"C\" allo stato \"S\""},
        // No longer the line's: the update would take it back.
        {"the work order given to another customer", nullptr, "UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1700'",
         "ha cambiato nel frattempo cliente o riferimenti del cliente"},
        {"the work order given another disposition", nullptr, "UPDATE KQ01_SCHEDE SET KQ01_RD5 = 'D9'",
         "ha cambiato nel frattempo cliente o riferimenti del cliente"},
        // Saved at the work-order form: what the office wrote since the
        // reading would be written over unseen.
        {"the work order saved at the work-order form for the first time", nullptr, salvaDalModulo,
         "è stata salvata nel frattempo in Gestione Disposizioni", {DbValue(salvaNelFrattempo)}},
        {"the work order saved again at the work-order form", nullptr, salvaDalModulo,
         "è stata salvata nel frattempo in Gestione Disposizioni", {DbValue(salvaNelFrattempo)}, primaSalva},
    };
    auto righeNostre = [&] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_MT_CARICO FROM KQ01_SCHEDE"_s));
        while (q.next())
            out << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2));
        EXPECT_TRUE(q.exec(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_METRI, KQ21_ZERIRAD "
                           "FROM KQ21_PEZZEORIGINE"_s));
        while (q.next())
            out << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2)) + u'|'
                       + (q.value(3).isNull() ? u"<NULL>"_s : q.value(3).text());
        out.sort();
        return out;
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(lineaImportata());
        // Inspected, so the question comes.
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
        if (c.salvataPrima) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?"_s, {DbValue(*c.salvataPrima)}));
        }
        if (c.primaP1)
            Query(conn()).exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = ? WHERE KQ21_NUMPEZCLI_KQ02 = 'P1'"_s,
                               {QString::fromLatin1(c.primaP1)});
        cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ', HPQDIS = 80"_s, u"UPDATE HPIM211L SET HPQLOR = 70"_s});

        ScriptedPromptService prompt;
        prompt.answer(Answer::Yes);
        QStringList attese;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            EXPECT_TRUE(Query(conn()).exec(QString::fromLatin1(c.nelFrattempo), c.parametri));
            attese = righeNostre();
        };
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"2600001"_s)) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.detto))) << e.errore.toStdString();
        EXPECT_EQ(righeNostre(), attese);
        EXPECT_EQ(letti(u"HPDI211L"_s, u"HPDDIS"_s).value(u"D1"_s), u"_"_s);
    }
}

// While an update's question is read the customer's system may change its
// lines: a line is written as it waits once every question is answered, or,
// waiting no more, not at all.
TEST_P(ImportVeltrasco, ALineTheCustomerChangedWhileTheQuestionIsReadIsTakenAsItWaitsThen)
{
    struct Caso {
        const char *nome;
        const char *nelFrattempo; // at the customer's, while the question is read
        const char *metri;        // of the work order afterwards
        const char *stato;
    };
    const Caso casi[] = {
        {"its metres corrected", "UPDATE HPDI211L SET HPQDIS = 90", "90", "A"},
        {"cancelled", "UPDATE HPDI211L SET HPFAN1 = 'A'", "125.5", "C"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(lineaImportata());
        // Inspected, so the question comes; the line sent again with new metres.
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
        cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ', HPQDIS = 80"_s});
        ScriptedPromptService prompt;
        prompt.answer(Answer::Yes);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            cliente({QString::fromLatin1(c.nelFrattempo)});
        };
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        ASSERT_EQ(prompt.messages().size(), 1);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_MT_CARICO"_s), QString::fromLatin1(c.metri));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_STATO"_s), QString::fromLatin1(c.stato));
        EXPECT_EQ(e.log.contains(u"cambiata nel frattempo nel database del cliente: non importata"_s),
                  QByteArrayView(c.stato) == "C")
            << e.log.toStdString();
    }
}

// The customer's rows are marked only after our commit: a line another
// workplace imported meanwhile is not made a second work order.
TEST_P(ImportVeltrasco, ALineAnotherWorkplaceImportedMeanwhileWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(lineaImportata());
    // Inspected, so a question comes; a new line read before it.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
    cliente({u"DELETE FROM HPDI211L"_s});
    riga(99, 13, "D0");
    pezza(99, 13, "P9", "40");
    riga(100, 13, "D1");
    auto numeri = [&] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        while (q.next())
            out << NullInTesto(q.value(0));
        return out;
    };
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        // The other workplace's run of the same line, committed.
        EXPECT_TRUE(Query(conn()).exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, "
                                       "KQ01_DISPOCLI, KQ01_RD5, KQ01_ANNORDINE) "
                                       "VALUES ('2600900', 'A', '1600', '99', 'D0', '13')"_s));
    };
    const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"già importata nel frattempo nella disposizione 2600900"_s))
        << e.errore.toStdString();
    EXPECT_EQ(numeri(), (QStringList{u"2600001"_s, u"2600900"_s}));
    EXPECT_EQ(letti(u"HPDI211L"_s, u"HPDDIS"_s).value(u"D0"_s), u"_"_s);
}

// A line sent again writes the form's VAT section into its work order as a
// new one takes it: a section that is no number is refused there too, not
// written as its leading digits (or 0) over the work order's own.
TEST_P(ImportVeltrasco, ALineSentAgainWithAVatSectionThatIsNoNumberWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(lineaImportata());
    // Inspected: its update would be asked about, to no end.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s);
    cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ', HPQDIS = 80"_s});
    importazione::DatiModulo d = jeVeltrascoDati();
    d.sezioneIva = u"3a"_s;
    ScriptedPromptService prompt;
    const importazione::EsitoImportazione e = importazione::importa(importazione::formatoVeltrasco(), d, {}, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"Sezione Iva"_s)) << e.errore.toStdString();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_SezioneIva"_s), u"1"_s);
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_MT_CARICO"_s), u"125.5"_s);
    EXPECT_EQ(letti(u"HPDI211L"_s, u"HPDDIS"_s).value(u"D1"_s), u"_"_s);
}

TEST_P(ImportVeltrasco, AFailureBeforeOurCommitLeavesEveryRowUnread)
{
    struct Caso {
        const char *nome;
        RecordValues riga2;     // the second line's own values
        QStringList errore;     // parts of the message
    };
    const Caso casi[] = {
        {"width longer than its column", {{u"HPHPAR"_s, u"123456789"_s}}, {u"KQ01_ALTEZZA"_s}},
        {"delivery date no date",
         {{u"HPDCON"_s, 20261315}},
         {u"[EXP] Conn20: tabella HPDI211L: riga HPNDIS="_s, u"data di consegna HPDCON non valida: \"20261315\""_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cliente({u"DELETE FROM HPDI211L"_s, u"DELETE FROM HPOC211L"_s, u"DELETE FROM HPIM211L"_s});
        riga(100, 13, "D1");
        riga(101, 13, "D1", c.riga2);
        riga(102, 13, "D1", {{u"HPFAN1"_s, u"A"_s}});
        ordine(100, 13, "O1");
        pezza(100, 13, "P1", "60");
        ScriptedPromptService prompt;
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        EXPECT_FALSE(e.ok);
        for (const QString &parte : c.errore)
            EXPECT_TRUE(e.errore.contains(parte)) << e.errore.toStdString();
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
        EXPECT_EQ(letti(u"HPDI211L"_s, u"HPNDIS"_s),
                  (QMap<QString, QString>{{u"100"_s, u"_"_s}, {u"101"_s, u"_"_s}, {u"102"_s, u"_"_s}}));
        EXPECT_EQ(letti(u"HPOC211L"_s, u"HPNORD"_s).value(u"O1"_s), u"_"_s);
        EXPECT_EQ(letti(u"HPIM211L"_s, u"HPNPEZ"_s).value(u"P1"_s), u"_"_s);
    }
}

TEST_P(ImportVeltrasco, TheCustomersDatabaseOrTablesMissing)
{
    riga(100, 13, "D1");
    struct Caso {
        const char *nome;
        QString connessione;
        QStringList prima, dopo;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"ADO string", u"Provider=MSDASQL;DSN=x"_s, {}, {}, "[EXP] Conn20: la stringa di connessione è per ADO"},
        {"pieces table missing",
         m_odbc,
         {u"ALTER TABLE HPIM211L RENAME TO HPIM_ALTRA"_s},
         {u"ALTER TABLE HPIM_ALTRA RENAME TO HPIM211L"_s},
         "[EXP] Conn20: tabella HPIM211L: tabella non trovata"},
        {"notes column missing",
         m_odbc,
         {u"ALTER TABLE HPOC211L RENAME COLUMN HPNOTE TO HPNOTE2"_s},
         {u"ALTER TABLE HPOC211L RENAME COLUMN HPNOTE2 TO HPNOTE"_s},
         "[EXP] Conn20: tabella HPOC211L: manca la colonna HPNOTE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        impostaConnessione(c.connessione);
        cliente(c.prima);
        ScriptedPromptService prompt;
        const importazione::EsitoImportazione e = importa(importazione::formatoVeltrasco());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.startsWith(QString::fromUtf8(c.messaggio))) << e.errore.toStdString();
        cliente(c.dopo);
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(letti(u"HPDI211L"_s, u"HPNDIS"_s).value(u"100"_s), u"_"_s);
    }
    // The older reading needs no notes: it runs without them.
    impostaConnessione(m_odbc);
    cliente({u"ALTER TABLE HPOC211L DROP COLUMN HPNOTE"_s});
    const importazione::EsitoImportazione vecchia = importa(importazione::formatoVeltrascoVecchio());
    EXPECT_TRUE(vecchia.ok) << vecchia.errore.toStdString();
}

TEST_P(ImportVeltrasco, TheOlderReadingMakesANewWorkOrderOfEveryLine)
{
    riga(100, 13, "D1");
    riga(100, 13, "D2");
    ordine(100, 13, "O1", {{u"HPNOTE"_s, QString(240, u'n')}});
    pezza(100, 13, "P1", "60");
    pezza(100, 13, "P2", "65.5");
    pezza(100, 13, "P9", "10", "*"); // read before: not taken again
    ScriptedPromptService prompt;
    const importazione::EsitoImportazione e = importa(importazione::formatoVeltrascoVecchio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri, QStringList({u"2600001"_s, u"2600002"_s}));
    EXPECT_EQ(e.log, u"2600001 - ART100 - 125.5 mt\r\n2600002 - ART100 - 125.5 mt\r\n"_s);
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_RD1"_s), u"13"_s);
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ANNORDINE"_s), u"<NULL>"_s);
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ORDINE"_s), u"O1"_s);
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_ORDINE"_s), u"<NULL>"_s);
    // The first work order takes the unread pieces, the second none.
    EXPECT_EQ(pezze(u"2600001"_s), QStringList({u"P1=60"_s, u"P2=65.5"_s}));
    EXPECT_TRUE(pezze(u"2600002"_s).isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());

    // The line offered again: a further work order, without the pieces read.
    cliente({u"UPDATE HPDI211L SET HPFRI1 = ' ' WHERE HPDDIS = 'D1'"_s});
    const importazione::EsitoImportazione ancora = importa(importazione::formatoVeltrascoVecchio());
    ASSERT_TRUE(ancora.ok) << ancora.errore.toStdString();
    EXPECT_EQ(ancora.numeri, QStringList{u"2600003"_s});
    EXPECT_TRUE(pezze(u"2600003"_s).isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 3);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ImportVeltrasco, TheOrderDateUpdateFillsTheOlderWorkOrders)
{
    ordine(100, 13, "O1", {{u"HPDORD"_s, u"20260105"_s}, {u"HPFRI1"_s, u"*"_s}}); // read: used all the same
    ordine(101, 13, "O2", {{u"HPFAN1"_s, u"A"_s}, {u"HPDORD"_s, u"20260106"_s}}); // cancelled: not used
    ordine(102, 98, "O3", {{u"HPDORD"_s, u"20260107"_s}});
    ordine(102, 98, "O4", {{u"HPDORD"_s, u"20260108"_s}});
    struct Scheda {
        const char *numero, *cliente, *dispocli, *ordine, *rd1;
    };
    const Scheda schede[] = {
        {"2600001", "1600", "100", "O1", "13"}, {"2600002", "1600", "100", "O1", "99"},
        {"2600003", "1600", "100", "O1", "0"},  {"2600004", "1600", "100", "O1", "tredici"},
        {"2600005", "1600", "101", "O2", "13"}, {"2600006", "1700", "100", "O1", "13"},
        {"2600007", "1600", "100", "  ", "13"}, {"2600008", "1600", "102", "O3", "98"},
        // The customer code as the office may have typed it: the same customer.
        {"2600009", " 01600", "102", "O3", "98"},
        // Its number stored with the blank after it an importer leaves.
        {"2600010 ", "1600", "102", "O3", "98"},
    };
    for (const Scheda &s : schede) {
        const RecordResult r = RecordWriter(u"KQ01_SCHEDE"_s)
                                   .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(s.numero)},
                                                    {u"KQ01_CLIENTE"_s, QString::fromLatin1(s.cliente)},
                                                    {u"KQ01_DISPOCLI"_s, QString::fromLatin1(s.dispocli)},
                                                    {u"KQ01_ORDINE"_s, QString::fromLatin1(s.ordine)},
                                                    {u"KQ01_RD1"_s, QString::fromLatin1(s.rd1)}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    auto dateScritte = [&] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_ORDINEold FROM KQ01_SCHEDE "
                           "WHERE KQ01_ORDINEold IS NOT NULL ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        while (q.next())
            out << NullInTesto(q.value(0)) + u'=' + NullInTesto(q.value(1));
        return out;
    };

    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        ScriptedPromptService prompt;
        const importazione::EsitoDateOrdine e = importazione::aggiornaDateOrdineVeltrasco(conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.aggiornate, QStringList({u"2600001"_s, u"2600008"_s, u"2600009"_s, u"2600010"_s}));
        EXPECT_EQ(prompt.messages(), QStringList({u"ok"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"FINE"_s}));
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        EXPECT_EQ(dateScritte(), QStringList({u"2600001=20260105"_s, u"2600008=20260107"_s, u"2600009=20260107"_s,
                                              u"2600010=20260107"_s}));
    }
    // The customer is a parameter: another one's work orders.
    ScriptedPromptService prompt;
    const importazione::EsitoDateOrdine altro = importazione::aggiornaDateOrdineVeltrasco(conn(), u"1700"_s);
    ASSERT_TRUE(altro.ok) << altro.errore.toStdString();
    EXPECT_EQ(altro.aggiornate, QStringList{u"2600006"_s});
    // Nothing marked in the customer's table.
    EXPECT_EQ(letti(u"HPOC211L"_s, u"HPNORD"_s),
              (QMap<QString, QString>{{u"O1"_s, u"*"_s}, {u"O2"_s, u"_"_s}, {u"O3"_s, u"_"_s}, {u"O4"_s, u"_"_s}}));

    // A work order deleted at the mill while an "ok" is read: nothing
    // written, said so, never listed as updated.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ORDINEold = NULL"_s);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        EXPECT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600008'"_s));
    };
    const importazione::EsitoDateOrdine cancellata = importazione::aggiornaDateOrdineVeltrasco(conn());
    prompt.whileShown = nullptr;
    EXPECT_FALSE(cancellata.ok);
    EXPECT_TRUE(cancellata.aggiornate.isEmpty());
    EXPECT_TRUE(cancellata.errore.contains(u"2600008"_s) && cancellata.errore.contains(u"nel frattempo"_s))
        << cancellata.errore.toStdString();
    EXPECT_TRUE(dateScritte().isEmpty()) << dateScritte().join(u' ').toStdString();

    // A work order changed at the mill while an "ok" is read, so that it no
    // longer answers to what was read: another customer's now, or another
    // order of the customer's. Nothing written, said so.
    struct Cambio {
        const char *caso, *cambia, *ripristina;
    };
    const Cambio cambi[] = {
        {"another customer", "KQ01_CLIENTE = '1700'", "KQ01_CLIENTE = '1600'"},
        {"another HPNDIS", "KQ01_DISPOCLI = '103'", "KQ01_DISPOCLI = '102'"},
        {"another HPRDIS", "KQ01_RD1 = '97'", "KQ01_RD1 = '98'"},
        {"no order left", "KQ01_ORDINE = ' '", "KQ01_ORDINE = 'O3'"},
    };
    for (const Cambio &c : cambi) {
        SCOPED_TRACE(c.caso);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ORDINEold = NULL"_s);
        const QString dove = u" WHERE KQ01_COD_NUMERO_KQ02 = '2600009'"_s;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            EXPECT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET "_s + QString::fromLatin1(c.cambia) + dove));
        };
        const importazione::EsitoDateOrdine cambiata = importazione::aggiornaDateOrdineVeltrasco(conn());
        prompt.whileShown = nullptr;
        EXPECT_FALSE(cambiata.ok);
        EXPECT_TRUE(cambiata.aggiornate.isEmpty());
        EXPECT_TRUE(cambiata.errore.contains(u"2600009"_s) && cambiata.errore.contains(u"nel frattempo"_s))
            << cambiata.errore.toStdString();
        EXPECT_TRUE(dateScritte().isEmpty()) << dateScritte().join(u' ').toStdString();
        EXPECT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET "_s + QString::fromLatin1(c.ripristina) + dove));
    }

    // A work order that cannot be read part way: nothing written, said so,
    // never the orders before it as all the customer's.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ORDINEold = NULL"_s);
    {
        // Unreadable while read, whole again once a question is shown.
        std::optional<RigaGuasta> guasta;
        guasta.emplace(conn(), u"KQ01_SCHEDE"_s, u"KQ01_RD1"_s, u"KQ01_COD_NUMERO_KQ02 = '2600009'"_s, true);
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) { guasta.reset(); };
        const importazione::EsitoDateOrdine guastata = importazione::aggiornaDateOrdineVeltrasco(conn());
        prompt.whileShown = nullptr;
        guasta.reset();
        EXPECT_FALSE(guastata.ok);
        EXPECT_TRUE(guastata.aggiornate.isEmpty());
        EXPECT_TRUE(guastata.errore.startsWith(u"KQ01_SCHEDE: "_s)) << guastata.errore.toStdString();
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u' ').toStdString();
    }
    EXPECT_TRUE(dateScritte().isEmpty()) << dateScritte().join(u' ').toStdString();

    // An order date too long for its column: nothing written, said so.
    Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_ORDINEold = NULL"_s);
    cliente({u"ALTER TABLE HPOC211L ALTER COLUMN HPDORD TYPE VARCHAR(40)"_s,
             u"UPDATE HPOC211L SET HPDORD = '"_s + QString(30, u'9') + u"' WHERE HPNDIS = 102"_s});
    const importazione::EsitoDateOrdine troppo = importazione::aggiornaDateOrdineVeltrasco(conn());
    EXPECT_FALSE(troppo.ok);
    EXPECT_TRUE(troppo.errore.contains(u"KQ01_ORDINEold"_s)) << troppo.errore.toStdString();
    EXPECT_TRUE(dateScritte().isEmpty()) << dateScritte().join(u' ').toStdString();
}

TEST_P(ImportVeltrasco, TheFormsOption17RunsItWithoutAFile)
{
    // Nothing unread but a cancelled line: nothing written, the line consumed.
    riga(100, 13, "D1", {{u"HPFAN1"_s, u"A"_s}});
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[0]->setText(u"1600"_s);
    f.txtCampo[2]->setText(u"26"_s);
    f.txtNomeFileIN->setText(u"altro.txt"_s);
    f.scegliOpzione(17);
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.messages(),
              QStringList({u"Conferma importazione disposizioni ?"_s, u"IMPORTAZIONE COMPLETATA"_s}));
    EXPECT_TRUE(f.txtLog->toPlainText().isEmpty()) << f.txtLog->toPlainText().toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(letti(u"HPDI211L"_s, u"HPNDIS"_s).value(u"100"_s), u"*"_s);
    // No file is read, so the form's file stays.
    EXPECT_EQ(f.txtNomeFileIN->text(), u"altro.txt"_s);

    // An unread line: its work order, and the log line on the form.
    riga(101, 13, "D1");
    prompt.answer(Answer::Yes);
    f.cmdEsegue_Click();
    EXPECT_EQ(f.txtLog->toPlainText(), u"IMPORTATA   2600001 - ART101 - 125.5 mt\n"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
}

TZ_INSTANTIATE_DB_TEST(ImportVeltrasco);

} // namespace
} // namespace tz::test
