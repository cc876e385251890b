// The Vantora group's rolls read from its staging table through ODBC: one
// work order per run of rows of one order key, the article sheet, the
// marks written only after our commit, and what stops a run before it.
#include "exchange/import/formati_clientidb.h"
#include "exchange/import/frmdispoin.h"
#include "exchange/import/registro.h"
#include "clientedb.h"

#include "platform/ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>

#include <utility>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

importazione::DatiModulo jeVantoraDati()
{
    importazione::DatiModulo d;
    d.cliente = u"100"_s;
    d.norma = u" 5 "_s;
    d.anno = 26;
    d.lingue[0] = u"1"_s;
    d.lingue[1] = u"2"_s;
    d.lingue[2] = u"3"_s;
    d.prezzo = u"1,25"_s;
    d.sezioneIva = u"2"_s;
    d.nomeCliente = u"Gruppo Vantora S.p.A."_s;
    return d;
}

class ImportVantora : public JeClienteDbTest {
protected:
    void SetUp() override
    {
        preparaCliente(u"Vantora"_s);
        if (IsSkipped() || HasFatalFailure())
            return;
        QStringList colonne;
        for (const char *c :
             {"PDCOUNTERCOMPANYCODE", "PDCOUNTERCODE", "PDCODE", "CONTAINERITEMTYPECODE", "CONTAINERSUBCODE01",
              "CONTAINERELEMENTCODE", "ITEMDESCRIPTION", "CUSTOMERITEMCODE", "SEASONCODE", "DESIGNDESCRIPTION",
              "COLORDESCRIPTION", "CUSTOMERDESIGNDESCR", "CUSTOMERCOLORDESCRIPTION", "COMPOSITIONDESCRIPTION",
              "EXTERNALREFERENCE", "DLVSALORDLINESALORDCNTCODE", "DLVSALESORDERLINEORDERLINE",
              "DLVSALESORDERLINEORDERSUBLINE", "DLVSALORDLINECMPORDERLINE", "DELIVERYDELIVERYLINE", "DELPTCODE",
              "COMPANYDESTCODE", "DELPTDESC", "DELPTADDR", "DELPTTOWN", "DELPTCAP", "DELPTCOUNTRY", "POCODE",
              "Altezza", "CUSTOMERDESCRIPTION", "COMPANYCODE", "EnviromentType", "EnviromentCode",
              "DLVSALORDERLINESALESORDERCODE", "ItemTypeCode", "COMPANYDESCRIPTION"})
            colonne << QString::fromLatin1(c) + u" VARCHAR(80)"_s;
        cliente({u"CREATE TABLE DXCBIGROLLEXP (STATUS INTEGER, bigrollquantity NUMERIC(12,3), "
                 "PESOMTL NUMERIC(10,3), PESOMTQ NUMERIC(10,3), "_s
                 + colonne.join(u", "_s) + u')'});
    }

    // A waiting roll of order `ordine` (PDCODE; company C1, counter K), container T/01/<contenitore>.
    void rotolo(const char *ordine, const char *contenitore, const DbValue &metri, RecordValues altro = {})
    {
        RecordValues v = {{u"STATUS"_s, 0},
                          {u"PDCOUNTERCOMPANYCODE"_s, u"C1"_s},
                          {u"PDCOUNTERCODE"_s, u"K"_s},
                          {u"PDCODE"_s, ordine ? DbValue(QString::fromUtf8(ordine)) : DbValue()},
                          {u"CONTAINERITEMTYPECODE"_s, u"T"_s},
                          {u"CONTAINERSUBCODE01"_s, u"01"_s},
                          {u"CONTAINERELEMENTCODE"_s, QString::fromUtf8(contenitore)},
                          {u"bigrollquantity"_s, metri},
                          {u"ITEMDESCRIPTION"_s, u"RASO"_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        inserisci(u"DXCBIGROLLEXP"_s, v);
    }

    QMap<QString, QString> stati()
    {
        return colonnaCliente(u"DXCBIGROLLEXP"_s, u"CONTAINERELEMENTCODE"_s, u"STATUS"_s);
    }

    importazione::EsitoImportazione importa(const importazione::DatiModulo &d = jeVantoraDati())
    {
        return importazione::importa(importazione::formatoVantora(), d, {}, conn());
    }
};

Amount jeA(const char *testo)
{
    return *Amount::fromDecimalString(QString::fromLatin1(testo));
}

TEST_P(ImportVantora, OneWorkOrderPerRunOfRowsMarkedAfterTheCommit)
{
    rotolo("A1", "R1", jeA("10"));
    rotolo("A1", "R2", jeA("12.5"));
    rotolo("A1", "R3", DbValue()); // no metres: a piece all the same
    rotolo("B1", "R4", jeA("5"));
    rotolo("A1", "R5", jeA("1"));  // the same order again, after another
    rotolo("a1", "R6", jeA("2"));  // differs in case only
    rotolo(nullptr, "R7", jeA("3"), {{u"PDCOUNTERCOMPANYCODE"_s, DbValue()}, {u"PDCOUNTERCODE"_s, DbValue()}});
    inserisci(u"DXCBIGROLLEXP"_s, {{u"STATUS"_s, 2}, {u"PDCODE"_s, u"Z"_s}, {u"CONTAINERELEMENTCODE"_s, u"R8"_s}});
    inserisci(u"DXCBIGROLLEXP"_s, {{u"STATUS"_s, 1}, {u"PDCODE"_s, u"Z"_s}, {u"CONTAINERELEMENTCODE"_s, u"R9"_s}});

    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(prompt.messages(), QStringList{u"Ci sono 7 nuove righe. Procedo con l'importazione?"_s});
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
    EXPECT_EQ(e.numeri, QStringList({u"2600001"_s, u"2600002"_s, u"2600003"_s, u"2600004"_s}));

    struct Atteso {
        const char *numero, *dispocli, *pezzeTot, *metri;
        QStringList pezze;
    };
    const Atteso attesi[] = {
        {"2600001", "C1KA1", "3", "22.5", {u"T01R1=10"_s, u"T01R2=12.5"_s, u"T01R3=<NULL>"_s}},
        {"2600002", "C1KB1", "1", "5", {u"T01R4=5"_s}},
        {"2600003", "C1KA1", "1", "1", {u"T01R5=1"_s}},
        {"2600004", "C1Ka1", "1", "2", {u"T01R6=2"_s}},
    };
    for (const Atteso &a : attesi) {
        const QString n = QString::fromLatin1(a.numero);
        EXPECT_EQ(dispo(n, u"KQ01_DISPOCLI"_s), QString::fromLatin1(a.dispocli)) << a.numero;
        EXPECT_EQ(dispo(n, u"KQ01_PEZZETOT"_s), QString::fromLatin1(a.pezzeTot)) << a.numero;
        EXPECT_EQ(dispo(n, u"KQ01_MT_CARICO"_s), QString::fromLatin1(a.metri)) << a.numero;
        EXPECT_EQ(pezze(n), a.pezze) << a.numero;
    }
    // No record stands behind a roll: no origin text.
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s, u"COALESCE(KQ21_ORIGINE, '') <> ''"_s), 0);
    // No raw record: the empty text, not Null.
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s, u"KQ21_ORIGINE IS NULL"_s), 0);
    EXPECT_EQ(locale(u"SELECT MAX(KQ21_CODCLI) FROM KQ21_PEZZEORIGINE"_s), u"100"_s);

    // Taken rows 2; the row without an order waits for the customer to
    // complete it; the others keep their values.
    const QMap<QString, QString> marcati{{u"R1"_s, u"2"_s}, {u"R2"_s, u"2"_s}, {u"R3"_s, u"2"_s},
                                         {u"R4"_s, u"2"_s}, {u"R5"_s, u"2"_s}, {u"R6"_s, u"2"_s},
                                         {u"R7"_s, u"0"_s}, {u"R8"_s, u"2"_s}, {u"R9"_s, u"1"_s}};
    EXPECT_EQ(stati(), marcati);
    // The row left waiting is told in the log box: the closing message
    // alone would read as every row taken over.
    EXPECT_EQ(e.log, u"[EXP] Vantora: tabella DXCBIGROLLEXP: riga 7: riga senza ordine (contenitore \"T01R7\"): "
                     "resta da importare\r\n"_s);
    ASSERT_EQ(e.saltate.size(), 1);
    EXPECT_EQ(e.saltate.front().riga, 7);
    importazione::concludiImportazione(importazione::formatoVantora(), {});
    EXPECT_EQ(prompt.lastMessage(), u"Importazine completata"_s);

    // A rerun finds only the row still without an order: nothing more.
    prompt.answer(Answer::Yes);
    const importazione::EsitoImportazione ancora = importa();
    ASSERT_TRUE(ancora.ok) << ancora.errore.toStdString();
    EXPECT_TRUE(ancora.numeri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 4);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 6);

    cliente({u"DELETE FROM DXCBIGROLLEXP WHERE CONTAINERELEMENTCODE = 'R7'"_s});
    const importazione::EsitoImportazione vuota = importa();
    ASSERT_TRUE(vuota.ok);
    EXPECT_EQ(prompt.lastMessage(), u"Non ci sono nuove disposizioni"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 4);
}

TEST_P(ImportVantora, TheAnswerNoWritesNothing)
{
    rotolo("A1", "R1", jeA("10"));
    ScriptedPromptService prompt;
    prompt.answer(Answer::No);
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(stati().value(u"R1"_s), u"0"_s);
}

TEST_P(ImportVantora, TheOpeningRowGivesTheOrderColumns)
{
    rotolo("A1", "R1", jeA("10"),
           {{u"ITEMDESCRIPTION"_s, u"  RASO ELASTICIZZATO DOPPIO CON FINISSAGGIO MORBIDO"_s},
            {u"CUSTOMERITEMCODE"_s, u" CA-1 "_s},
            {u"SEASONCODE"_s, u"PE27"_s},
            {u"DESIGNDESCRIPTION"_s, u"RIGHE SOTTILI DIAGONALI BLU"_s},
            {u"COLORDESCRIPTION"_s, u"BLU NOTTE SCURO PROFONDO OPACO X"_s},
            {u"CUSTOMERDESIGNDESCR"_s, u"DISEGNO CLIENTE"_s},
            {u"CUSTOMERCOLORDESCRIPTION"_s, u"COLORE CLIENTE"_s},
            {u"COMPOSITIONDESCRIPTION"_s, u"100% SETA"_s},
            {u"EXTERNALREFERENCE"_s, u"RIF-ESTERNO-0000000001234"_s},
            {u"DLVSALORDLINESALORDCNTCODE"_s, u"B77"_s},
            {u"DLVSALESORDERLINEORDERLINE"_s, u"10"_s},
            {u"DLVSALESORDERLINEORDERSUBLINE"_s, u"2"_s},
            {u"DLVSALORDLINECMPORDERLINE"_s, u"3"_s},
            {u"DELIVERYDELIVERYLINE"_s, u"4"_s},
            {u"DELPTCODE"_s, u"DP1"_s},
            {u"COMPANYDESTCODE"_s, u"CD9"_s},
            {u"DELPTDESC"_s, u"Magazzino O'Neill"_s},
            {u"DELPTADDR"_s, u"Via Roma 1"_s},
            {u"DELPTTOWN"_s, u"Como"_s},
            {u"DELPTCAP"_s, u"22100"_s},
            {u"DELPTCOUNTRY"_s, DbValue()},
            {u"POCODE"_s, u" PO5 "_s},
            {u"Altezza"_s, u"1500"_s},
            {u"CUSTOMERDESCRIPTION"_s, u"Nota per la stazione"_s},
            {u"PESOMTL"_s, jeA("0.3")},
            {u"COMPANYCODE"_s, u"VT"_s},
            {u"EnviromentType"_s, u"P"_s},
            {u"EnviromentCode"_s, u"E1"_s},
            {u"DLVSALORDERLINESALESORDERCODE"_s, u"SO-1"_s},
            {u"ItemTypeCode"_s, u"7"_s},
            {u"COMPANYDESCRIPTION"_s, u"Vantora Tessile"_s}});
    rotolo("A1", "R2", jeA("1"), {{u"ItemTypeCode"_s, u"X"_s}, {u"COMPANYCODE"_s, u"altro"_s}});
    rotolo("B1", "R3", jeA("1"), {{u"ItemTypeCode"_s, u"X"_s}, {u"Altezza"_s, DbValue()}});
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    importazione::DatiModulo d = jeVantoraDati();
    d.nomeCliente = u"  "_s + QString(60, u'N');
    const importazione::EsitoImportazione e = importa(d);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();

    const std::pair<const char *, QString> attesi[] = {
        {"KQ01_STATO", u"A"_s},
        {"KQ01_CLIENTE", u"100"_s},
        {"KQ01_CLI_1", u"100"_s},
        {"KQ01_NORMA", u"5"_s},
        {"KQ01_LINGUA3", u"3"_s},
        {"KQ01_PREZZO", u"1.25"_s},
        {"KQ01_SezioneIva", u"2"_s},
        {"testrob", u"2600001"_s},
        {"KQ01_CODDES", u"  "_s + QString(60, u'N')},
        {"KQ01_IMPORTATO", u"<NULL>"_s},
        {"KQ01_ARTICOLO", u"RASO ELASTICIZZATO DOPPIO CON FINISSAGGI"_s},
        {"KQ01_CLI_ARTIC", u"CA-1"_s},
        {"KQ01_STAGIONE", u"PE27"_s},
        {"KQ01_DISEGNO", u"RIGHE SOTTILI DIAGONALI B"_s},
        {"KQ01_COLORE", u"BLU NOTTE SCURO PROFONDO OPACO"_s},
        {"KQ01_COLOCLI", u"DISEGNO CLIENTE"_s},
        {"KQ01_DISCLI", u"COLORE CLIENTE"_s},
        {"KQ01_COMPOSIZ", u"100% SETA"_s},
        {"KQ01_ORDINE", u"RIF-ESTERNO-00000000"_s},
        {"KQ01_BOLLAN", u"B77"_s},
        {"KQ01_IMP_n1", u"10"_s},
        {"KQ01_IMP_n2", u"2"_s},
        {"KQ01_IMP_n3", u"3"_s},
        {"KQ01_IMP_n4", u"4"_s},
        {"KQ01_RD4", u"DP1"_s},
        {"KQ01_RD5", u"CD9"_s},
        {"KQ01_IMP_T1", u"Magazzino O'Neill"_s},
        {"KQ01_IMP_T2", u"Via Roma 1"_s},
        {"KQ01_IMP_T3", u"Como"_s},
        {"KQ01_IMP_T4", u"22100"_s},
        {"KQ01_IMP_T5", u"<NULL>"_s},
        {"KQ01_IMP_T6", u"PO5"_s},
        {"KQ01_ALTEZZAUT", u"150"_s},
        {"KQ01_NOTEZERIRAD", u"Nota per la stazione"_s},
        {"KQ01_PESOMTL", u"0.3"_s},
        {"KQ01_PESOMTQ", u"0"_s},
        {"KQ01_RD1", u"VT"_s},
        {"KQ01_RD2", u"P"_s},
        {"KQ01_RD3", u"E1"_s},
        {"KQ01_TXT3", u"SO-1"_s},
        {"KQ01_DESTINA", u"Magazzino O'Neill"_s},
        {"KQ01_INDIRDEST", u"Via Roma 1"_s},
        {"KQ01_INDIRDEST2", u"22100 Como "_s},
        {"KQ01_FINISSAGGIO", u"7"_s},
        {"KQ01_FORNITORE", u"Vantora Tessile"_s},
        {"KQ01_ALTEZZA", u"<NULL>"_s}, // no article sheet
    };
    for (const auto &[colonna, valore] : attesi)
        EXPECT_EQ(dispo(u"2600001"_s, QString::fromLatin1(colonna)), valore) << colonna;
    // The second order: its own opening row; a code that is no number is 0.
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_FINISSAGGIO"_s), u"0"_s);
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_ALTEZZAUT"_s), u"<NULL>"_s);
    // A column the group left Null: the trimmed ones stay Null, the ones
    // taken as text are the empty text.
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_CLI_ARTIC"_s), u"<NULL>"_s);
    for (const char *colonna : {"KQ01_IMP_T6", "KQ01_RD2", "KQ01_RD3", "KQ01_FORNITORE"})
        EXPECT_EQ(dispo(u"2600002"_s, QString::fromLatin1(colonna)), u""_s) << colonna;
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_DATA"_s), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
}

TEST_P(ImportVantora, TheArticleSheetCompletesTheWorkOrder)
{
    struct Caso {
        const char *nome;
        DbValue altezza, pesoMtl;       // the group's row
        bool scheda;                    // a sheet for customer 100 and article RASO
        DbValue franchigia, limite;
        const char *ripNoteOp;          // nullptr: no key
        const char *altezzaUt, *altezzaTot, *pesoAtteso, *num5, *num6, *noteInt;
        // The group's ITEMDESCRIPTION and the sheet's article code.
        const char *descrizione, *codiceScheda;
    };
    const Caso casi[] = {
        {"width given", u"150"_s, DbValue(), true, jeA("0"), jeA("3"), "S", "150", "160", "0.32", "<NULL>", "3",
         "nota art", "RASO", "RASO"},
        {"no width", DbValue(), jeA("0.3"), true, jeA("2"), jeA("0"), "s", "160", "160", "0.3", "2", "<NULL>",
         "<NULL>", "RASO", "RASO"},
        {"width zero", u"0"_s, DbValue(), true, DbValue(), DbValue(), nullptr, "160", "160", "0.32", "<NULL>",
         "<NULL>", "<NULL>", "RASO", "RASO"},
        {"width empty", u""_s, DbValue(), true, DbValue(), DbValue(), nullptr, "160", "160", "0.32", "<NULL>",
         "<NULL>", "<NULL>", "RASO", "RASO"},
        {"no sheet", u"140"_s, DbValue(), false, DbValue(), DbValue(), "S", "140", "<NULL>", "0", "<NULL>", "<NULL>",
         "<NULL>", "RASO", "RASO"},
        // The group pads its article with blanks: the sheet is the trimmed article's.
        {"padded article", u"150"_s, DbValue(), true, DbValue(), DbValue(), nullptr, "150", "160", "0.32", "<NULL>",
         "<NULL>", "<NULL>", "  RASO LUCIDO   ", "RASO LUCIDO"},
        // The sheet written with the one blank after its code an importer
        // leaves, or in small letters: the same article's sheet.
        {"sheet stored with a blank", u"150"_s, DbValue(), true, DbValue(), DbValue(), nullptr, "150", "160", "0.32",
         "<NULL>", "<NULL>", "<NULL>", "RASO", "RASO "},
        {"sheet in small letters", u"150"_s, DbValue(), true, DbValue(), DbValue(), nullptr, "150", "160", "0.32",
         "<NULL>", "<NULL>", "<NULL>", "RASO", "raso"},
        // Longer than the column: the work order takes the first 40
        // characters of the trimmed article, which no sheet's code holds.
        {"long article", u"150"_s, DbValue(), false, DbValue(), DbValue(), nullptr, "150", "<NULL>", "0", "<NULL>",
         "<NULL>", "<NULL>", "  RASO LUCIDO DOPPIA ALTEZZA FINISSAGGIO ANTIMACCHIA", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cliente({u"DELETE FROM DXCBIGROLLEXP"_s});
        for (const char *t : {"KQ01_SCHEDE", "KQ21_PEZZEORIGINE", "KQ13_ARTICOLI"}) {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
            ASSERT_TRUE(tx.commit());
        }
        impostaConnessione(m_odbc, c.ripNoteOp ? "[Dispo]\r\nRipNoteOp=" + QByteArray(c.ripNoteOp) + "\r\n" : "");
        if (c.scheda) {
            // Another customer's sheet of the same article first: not this one.
            for (int codcli : {200, 100}) {
                const RecordResult r = RecordWriter(u"KQ13_ARTICOLI"_s)
                                           .insert(conn(), {{u"KQ13_CODCLI"_s, codcli},
                                                            {u"KQ13_CODART"_s, QString::fromUtf8(c.codiceScheda)},
                                                            {u"KQ13_ALTTOT"_s, codcli == 100 ? u"160"_s : u"999"_s},
                                                            {u"KQ13_ALTUTI"_s, u"155"_s},
                                                            {u"KQ13_BAGNO"_s, u"B1"_s},
                                                            {u"KQ13_MTL"_s, jeA("0.32")},
                                                            {u"KQ13_MTQ"_s, jeA("120")},
                                                            {u"KQ13_MTQRIL"_s, jeA("118")},
                                                            {u"KQ13_LATOTESS"_s, u"DRITTO"_s},
                                                            {u"KQ13_NOTEZERIRAD"_s, u"nota art"_s},
                                                            {u"KQ13_franchigia"_s, c.franchigia},
                                                            {u"KQ13_limitefran"_s, c.limite}});
                ASSERT_TRUE(r.ok) << r.error.toStdString();
            }
        }
        const QString descrizione = QString::fromUtf8(c.descrizione);
        rotolo("A1", "R1", jeA("10"),
               {{u"Altezza"_s, c.altezza}, {u"PESOMTL"_s, c.pesoMtl}, {u"ITEMDESCRIPTION"_s, descrizione}});
        rotolo("A1", "R2", jeA("10"), {{u"Altezza"_s, u"999"_s}, {u"ITEMDESCRIPTION"_s, descrizione}});
        ScriptedPromptService prompt;
        prompt.answer(Answer::Yes);
        const importazione::EsitoImportazione e = importa();
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ARTICOLO"_s), descrizione.trimmed().left(40));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ALTEZZAUT"_s), QString::fromLatin1(c.altezzaUt));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ALTEZZA"_s), QString::fromLatin1(c.altezzaTot));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_PESOMTL"_s), QString::fromLatin1(c.pesoAtteso));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_NUM5"_s), QString::fromLatin1(c.num5));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_NUM6"_s), QString::fromLatin1(c.num6));
        EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_NOTEINT"_s), QString::fromLatin1(c.noteInt));
        if (c.scheda) {
            EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_ALTFIT"_s), u"155"_s);
            EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_BAGNO"_s), u"B1"_s);
            EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_PESOMTQ"_s), u"120"_s);
            EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_PMQRIL"_s), u"118"_s);
            EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_FINISSAG"_s), u"DRITTO"_s);
        }
        // No sheet is ever made.
        EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), c.scheda ? 2 : 0);
    }
}

TEST_P(ImportVantora, AFailureBeforeOurCommitLeavesEveryRowWaiting)
{
    rotolo("A1", "R1", jeA("10"));
    // The second order's delivery-note number is longer than its column.
    rotolo("B1", "R2", jeA("10"), {{u"DLVSALORDLINESALORDCNTCODE"_s, QString(25, u'9')}});
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    const importazione::EsitoImportazione e = importa();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"KQ01_BOLLAN"_s)) << e.errore.toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
    EXPECT_EQ(stati(), (QMap<QString, QString>{{u"R1"_s, u"0"_s}, {u"R2"_s, u"0"_s}}));
    EXPECT_EQ(Database::openTransactions(), 0);
}

// While the user reads the question the group's rows may change: what
// the work orders take is what still waits once the answer is given.
TEST_P(ImportVantora, ARowTakenMeanwhileIsNotMarkedAgainAndIsReported)
{
    rotolo("A1", "R1", jeA("10"));
    rotolo("A1", "R2", jeA("10"));
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    // While the user reads the question, another workplace takes R2 and the
    // group corrects R1's metres.
    prompt.whileShown = [this](const ScriptedPromptService::Shown &) {
        cliente({u"UPDATE DXCBIGROLLEXP SET STATUS = 5 WHERE CONTAINERELEMENTCODE = 'R2'"_s,
                 u"UPDATE DXCBIGROLLEXP SET bigrollquantity = 11 WHERE CONTAINERELEMENTCODE = 'R1'"_s});
    };
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    // A roll taken elsewhere is no piece of ours; a corrected one counts as it is now.
    EXPECT_EQ(pezze(u"2600001"_s), QStringList{u"T01R1=11"_s});
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_PEZZETOT"_s), u"1"_s);
    EXPECT_EQ(dispo(u"2600001"_s, u"KQ01_MT_CARICO"_s), u"11"_s);
    EXPECT_EQ(stati(), (QMap<QString, QString>{{u"R1"_s, u"2"_s}, {u"R2"_s, u"5"_s}}));
    EXPECT_TRUE(e.log.contains(u"[EXP] Vantora: tabella DXCBIGROLLEXP: riga PDCOUNTERCOMPANYCODE=\"C1\""_s))
        << e.log.toStdString();
    EXPECT_TRUE(e.log.contains(u"CONTAINERELEMENTCODE=\"R2\" cambiata nel frattempo nel database del cliente: "
                               "non importata"_s))
        << e.log.toStdString();
}

// Two workplaces reading the same waiting rows: the rows are marked in the
// group's database only after our commit, so the run whose question was
// answered last finds them recorded in ours, makes no work order of them
// and says so.
TEST_P(ImportVantora, TwoWorkplacesAtOnceMakeTheWorkOrdersOnce)
{
    rotolo("A1", "R1", jeA("10"));
    rotolo("A1", "R2", jeA("12"));
    rotolo("B1", "R3", jeA("5"));
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes); // the other workplace's question, asked while ours is shown
    prompt.answer(Answer::Yes);
    importazione::EsitoImportazione altra;
    bool una = false;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        if (std::exchange(una, true))
            return;
        // Between the other's commit and its marks, as well as after them.
        altra = importa();
        cliente({u"UPDATE DXCBIGROLLEXP SET STATUS = 0 WHERE CONTAINERELEMENTCODE = 'R3'"_s});
    };
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(altra.ok) << altra.errore.toStdString();
    EXPECT_EQ(altra.numeri, QStringList({u"2600001"_s, u"2600002"_s}));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.numeri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 3);
    EXPECT_EQ(stati(), (QMap<QString, QString>{{u"R1"_s, u"2"_s}, {u"R2"_s, u"2"_s}, {u"R3"_s, u"2"_s}}));
    EXPECT_TRUE(e.log.contains(u"riga 3: riga già importata nella disposizione 2600002: segnata come letta"_s))
        << e.log.toStdString();
    EXPECT_EQ(Database::openTransactions(), 0);
}

// A row our database records as taken over, still waiting in the group's
// (the mark after that commit failed): marked now, no second work order;
// a row whose work order has been deleted since is the group's to send
// again, and makes a new one.
TEST_P(ImportVantora, ARowAlreadyTakenOverIsMarkedAndOneWhoseWorkOrderWentIsImportedAgain)
{
    rotolo("A1", "R1", jeA("10"));
    rotolo("B1", "R2", jeA("5"));
    {
        ScriptedPromptService prompt;
        prompt.answer(Answer::Yes);
        ASSERT_TRUE(importa().ok);
    }
    cliente({u"UPDATE DXCBIGROLLEXP SET STATUS = 0"_s}); // as if neither mark had been written
    {
        Transaction tx(conn());
        tx.exec(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = '2600002'"_s);
        tx.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s);
        ASSERT_TRUE(tx.commit());
    }
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri, QStringList{u"2600002"_s}); // R2 again, under the number drawn anew
    EXPECT_EQ(dispo(u"2600002"_s, u"KQ01_DISPOCLI"_s), u"C1KB1"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_EQ(stati(), (QMap<QString, QString>{{u"R1"_s, u"2"_s}, {u"R2"_s, u"2"_s}}));
    EXPECT_TRUE(e.log.contains(u"riga 1: riga già importata nella disposizione 2600001: segnata come letta"_s))
        << e.log.toStdString();

    // And a third run after both marks: nothing waits.
    cliente({u"UPDATE DXCBIGROLLEXP SET STATUS = 0 WHERE CONTAINERELEMENTCODE = 'R2'"_s});
    ScriptedPromptService terzo;
    terzo.answer(Answer::Yes);
    const importazione::EsitoImportazione t = importa();
    ASSERT_TRUE(t.ok) << t.errore.toStdString();
    EXPECT_TRUE(t.numeri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);

    // A work order whose number is kept with the blank after it an importer
    // leaves still stands: its row is marked, never imported a second time.
    {
        Transaction tx(conn());
        tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
        ASSERT_TRUE(tx.commit());
    }
    cliente({u"UPDATE DXCBIGROLLEXP SET STATUS = 0 WHERE CONTAINERELEMENTCODE = 'R1'"_s});
    ScriptedPromptService quarto;
    quarto.answer(Answer::Yes);
    const importazione::EsitoImportazione q = importa();
    ASSERT_TRUE(q.ok) << q.errore.toStdString();
    EXPECT_TRUE(q.numeri.isEmpty()) << q.numeri.join(u' ').toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
    EXPECT_EQ(stati(), (QMap<QString, QString>{{u"R1"_s, u"2"_s}, {u"R2"_s, u"2"_s}}));
}

TEST_P(ImportVantora, WhatStopsARunBeforeAnythingIsWritten)
{
    rotolo("A1", "R1", jeA("10"));
    quint16 porta = 0;
    {
        QTcpServer sonda;
        ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
        porta = sonda.serverPort();
    }
    struct Caso {
        const char *nome;
        QString connessione;
        QStringList prima, dopo; // on the customer's database, before and after the run
        QStringList messaggio;   // parts of the message
        const char *prezzo = nullptr; // the form's price, when not the usual one
        bool iniIlleggibile = false;  // zerirad.ini stands but cannot be read (a folder of that name)
    };
    const Caso casi[] = {
        {"ADO string", u"Provider=SQLOLEDB;Data Source=srv"_s, {}, {}, {u"[EXP] Vantora"_s, u"Provider=SQLOLEDB"_s}},
        {"empty key", u""_s, {}, {}, {u"[EXP] Vantora: manca la stringa di connessione ODBC"_s}},
        {"unreachable",
         u"Driver=%1;Server=127.0.0.1;Port=%2;Database=x;Uid=nobody"_s.arg(jeDriverOdbc()).arg(porta),
         {},
         {},
         {u"[EXP] Vantora: database del cliente non raggiungibile, tabella DXCBIGROLLEXP"_s}},
        {"missing table",
         m_odbc,
         {u"ALTER TABLE DXCBIGROLLEXP RENAME TO DXC_ALTROVE"_s},
         {u"ALTER TABLE DXC_ALTROVE RENAME TO DXCBIGROLLEXP"_s},
         {u"[EXP] Vantora: tabella DXCBIGROLLEXP: tabella non trovata"_s}},
        {"missing column",
         m_odbc,
         {u"ALTER TABLE DXCBIGROLLEXP RENAME COLUMN PESOMTQ TO PESO_ALTRO"_s},
         {u"ALTER TABLE DXCBIGROLLEXP RENAME COLUMN PESO_ALTRO TO PESOMTQ"_s},
         {u"[EXP] Vantora: tabella DXCBIGROLLEXP: manca la colonna PESOMTQ"_s}},
        {"metres no number",
         m_odbc,
         {u"ALTER TABLE DXCBIGROLLEXP ALTER COLUMN bigrollquantity TYPE VARCHAR(20)"_s,
          u"UPDATE DXCBIGROLLEXP SET bigrollquantity = '12 m'"_s},
         {u"UPDATE DXCBIGROLLEXP SET bigrollquantity = '10'"_s},
         {u"[EXP] Vantora: tabella DXCBIGROLLEXP: riga "_s, u"bigrollquantity non è un numero: \"12 m\""_s}},
        // A price that is no number refuses every work order of the run:
        // the rows are not counted to the user first.
        {"price no number", m_odbc, {}, {}, {u"Prezzo Mtl"_s, u"nessuna disposizione importata"_s}, "1,2x"},
        // Never the key missing: the office would go and write one in.
        {"settings unreadable", m_odbc, {}, {}, {u"[EXP] Vantora: impossibile leggere zerirad.ini"_s}, nullptr, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        impostaConnessione(c.connessione);
        if (c.iniIlleggibile) {
            ASSERT_TRUE(QFile::remove(m_folder->file(u"zerirad.ini"_s)));
            ASSERT_TRUE(QDir().mkpath(m_folder->file(u"zerirad.ini"_s)));
        }
        cliente(c.prima);
        ScriptedPromptService prompt;
        importazione::DatiModulo d = jeVantoraDati();
        if (c.prezzo)
            d.prezzo = QString::fromUtf8(c.prezzo);
        const importazione::EsitoImportazione e = importa(d);
        EXPECT_FALSE(e.ok);
        for (const QString &parte : c.messaggio)
            EXPECT_TRUE(e.errore.contains(parte)) << e.errore.toStdString();
        EXPECT_TRUE(prompt.messages().isEmpty()); // nothing asked of a run that cannot go
        if (c.iniIlleggibile)
            QDir(m_folder->file(u"zerirad.ini"_s)).removeRecursively();
        cliente(c.dopo);
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(stati().value(u"R1"_s), u"0"_s);
    }
    // A decimal comma in a text column is read as the point.
    cliente({u"UPDATE DXCBIGROLLEXP SET bigrollquantity = ' 12,5 '"_s});
    impostaConnessione(m_odbc);
    ScriptedPromptService prompt;
    prompt.answer(Answer::Yes);
    const importazione::EsitoImportazione e = importa();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(pezze(u"2600001"_s), QStringList{u"T01R1=12.5"_s});
}

TEST_P(ImportVantora, TheFormsButtonRunsItWithTheCommandsChecks)
{
    rotolo("A1", "R1", jeA("10"));
    ScriptedPromptService prompt;
    frmDispoIN f;
    f.txtCampo[2]->setText(u"0"_s);
    f.txtCampo[0]->setText(u"100"_s);
    EXPECT_TRUE(f.cmdVantora->isHidden());
    f.txtCampo[1]->setText(u"5"_s);
    EXPECT_FALSE(f.cmdVantora->isHidden());
    f.txtNomeFileIN->setText(u"ordini.txt"_s);
    f.txtLog->setPlainText(u"2600001 - ALTRO -  5 mt\n"_s);

    // A year that is none: refused before anything is read.
    f.cmdVantora->click();
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione, occorre indicare un anno valido (01..99)!"_s);
    EXPECT_EQ(prompt.shown.last().title, u"Dati Mancanti"_s);

    f.txtCampo[2]->setText(u"26"_s);
    // The group's own question is the only one: no file confirmation before it.
    prompt.answer(Answer::Yes); // "Ci sono 1 nuove righe. ..."
    f.cmdVantora->click();
    const QStringList attesi = {u"Attenzione, occorre indicare un anno valido (01..99)!"_s,
                                u"Ci sono 1 nuove righe. Procedo con l'importazione?"_s, u"Importazine completata"_s};
    EXPECT_EQ(prompt.messages(), attesi);
    // The log box keeps what was there: this import writes no log.
    EXPECT_EQ(f.txtLog->toPlainText(), u"2600001 - ALTRO -  5 mt\n"_s);
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 1);
    EXPECT_EQ(stati().value(u"R1"_s), u"2"_s);
    // The file of the form is not the group's: left alone.
    EXPECT_EQ(f.txtNomeFileIN->text(), u"ordini.txt"_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// The button stands for the group's connection setting: hidden without
// it, and shown where zerirad.ini stands but cannot be read, so that the
// run says so rather than the import being nowhere to be found.
TEST_P(ImportVantora, TheButtonFollowsTheGroupsSetting)
{
    rotolo("A1", "R1", jeA("10"));
    struct Caso {
        const char *nome;
        const char *chiave;     // [EXP] Vantora; nullptr: zerirad.ini a folder of that name
        bool mostrato;
        const char *messaggio;  // said by a click (nullptr: no click)
    };
    const Caso casi[] = {
        {"the key", "Driver=x", true, nullptr},
        {"the key empty", "", false, nullptr},
        {"the key blank", "   ", false, nullptr},
        {"settings unreadable", nullptr, true, "[EXP] Vantora: impossibile leggere zerirad.ini"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        frmDispoIN f;
        if (c.chiave) {
            impostaConnessione(QString::fromUtf8(c.chiave));
        } else {
            ASSERT_TRUE(QFile::remove(m_folder->file(u"zerirad.ini"_s)));
            ASSERT_TRUE(QDir().mkpath(m_folder->file(u"zerirad.ini"_s)));
        }
        f.txtCampo[2]->setText(u"26"_s);
        f.txtCampo[0]->setText(u"100"_s);
        f.txtCampo[1]->setText(u"5"_s);
        EXPECT_EQ(!f.cmdVantora->isHidden(), c.mostrato);
        if (c.messaggio) {
            f.cmdVantora->click();
            EXPECT_TRUE(prompt.lastMessage().contains(QString::fromUtf8(c.messaggio)))
                << prompt.lastMessage().toStdString();
        }
        if (!c.chiave)
            QDir(m_folder->file(u"zerirad.ini"_s)).removeRecursively();
        impostaConnessione(m_odbc);
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(stati().value(u"R1"_s), u"0"_s);
    }
}

TEST(ImportRegistroClienti, TheDatabaseLayoutsAreRegistered)
{
    struct Caso {
        const char *chiave;
        int opzione;
    };
    for (const Caso &c : {Caso{"vantora", -1}, Caso{"veltrasco", 17}, Caso{"veltrasco-vecchio", -1}}) {
        bool trovata = false;
        for (const importazione::VoceFormato &v : importazione::registroFormati())
            if (QLatin1StringView(v.chiave) == QLatin1StringView(c.chiave)) {
                trovata = true;
                EXPECT_EQ(v.opzione, c.opzione) << c.chiave;
            }
        EXPECT_TRUE(trovata) << c.chiave;
    }
}

TZ_INSTANTIATE_DB_TEST(ImportVantora);

} // namespace
} // namespace tz::test
