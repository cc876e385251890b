// Inspection results written into the customers' own databases (Veltrasco,
// Vantora) through ODBC: the rows and their values, the pieces already
// present, the hand-over to Veltrasco's older table by date, two runs at
// once that must not share an id, and a refused row that must leave the
// customer's tables as they were.
#include "clientedb.h"
#include "exchange/export/scrittori_clientidb.h"
#include "exchange/plexport/filepl.h"
#include "support/rigaguasta.h"

#include <QSet>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Row lists compared as text, so a failure shows the rows.
#define XGC_EQ(a, b) EXPECT_EQ(QStringList(a).join(u'\n').toStdString(), QStringList(b).join(u'\n').toStdString())

Amount xgcA(const char *testo)
{
    return *Amount::fromDecimalString(QString::fromLatin1(testo));
}

// A customer's value as text: amounts with a point and no trailing zeros,
// dates yyyy-MM-dd, Null as <NULL>.
QString xgcTesto(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return u"<NULL>"_s;
    case DbValue::Type::Amount: return v.amount().toDecimalString();
    case DbValue::Type::Integer: return QString::number(v.integer());
    case DbValue::Type::Double: return Amount::fromDouble(v.real()).value_or(Amount()).toDecimalString();
    case DbValue::Type::DateTime: return v.dateTime().date().toString(u"yyyy-MM-dd"_s);
    case DbValue::Type::Text: return v.text();
    case DbValue::Type::Boolean: return v.boolean() ? u"1"_s : u"0"_s;
    }
    return {};
}

class XgClienteDb : public JeClienteDbTest {
protected:
    void locale(const QString &tabella, const RecordValues &valori)
    {
        QStringList colonne, segni;
        Params p;
        for (const auto &[c, v] : valori) {
            colonne << c;
            segni << u"?"_s;
            p << v;
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, colonne.join(u", "_s), segni.join(u", "_s)),
                           p))
            << q.lastError().toStdString();
    }

    void lista(int id, const char *bolla, QDate data)
    {
        locale(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, id},
                                       {u"KQ04_N_BOLLA"_s, QString::fromLatin1(bolla)},
                                       {u"KQ04_ANNO_B"_s, QString::number(2026)},
                                       {u"KQ04_DATA_B"_s, data.isValid() ? DbValue(data) : DbValue()}});
    }

    void pezza(const char *dispo, int prog, int numero, int lista, RecordValues altro = {})
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(dispo)},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_NUM_PEZZA"_s, numero},
                       {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        locale(u"KQ02_PEZZE"_s, v);
    }

    void difetto(const char *dispo, int prog, int numero, const char *codice, DbValue dimensione, const char *da,
                 const char *stato = "A", RecordValues altro = {})
    {
        RecordValues v{{u"KQ03_COD_NUMERO_KQ02"_s, QString::fromLatin1(dispo)},
                       {u"KQ03_COD_PROG"_s, prog},
                       {u"KQ03_CODUNI"_s, numero},
                       {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                       {u"KQ03_DIMENSIONE"_s, dimensione},
                       {u"KQ03_DA_METRI"_s, xgcA(da)},
                       {u"KQ03_STATO"_s, QString::fromLatin1(stato)}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        locale(u"KQ03_DIFETTI"_s, v);
    }

    // The rows of a customer's table, each as "v1|v2|..." of the columns, in `ordine`.
    QStringList righe(const QString &tabella, const QString &colonne, const QString &ordine)
    {
        QStringList out;
        Query q(m_seed);
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(colonne, tabella, ordine)))
            << q.lastError().toStdString();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << xgcTesto(q.value(i));
            out << r.join(u'|');
        }
        return out;
    }

    int contaCliente(const QString &tabella)
    {
        Query q(m_seed);
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM "_s + tabella)) << q.lastError().toStdString();
        return q.next() ? int(NullInLong(q.value(0))) : -1;
    }

    static esportazione::DatiEsportazione dati(int bolla, const QString &typed = {})
    {
        esportazione::DatiEsportazione d;
        d.bolla = bolla;
        d.anno = 2026;
        d.campi[2] = typed.isEmpty() ? QString::number(bolla) : typed;
        return d;
    }

    static esportazione::OpzioniDbCliente orologio()
    {
        esportazione::OpzioniDbCliente o;
        o.adesso = [] { return QDateTime(QDate(2026, 5, 28), QTime(9, 5, 7)); };
        return o;
    }
};

// ---- Vantora -------------------------------------------------------------------

class EsportaVantora : public XgClienteDb {
protected:
    void SetUp() override
    {
        preparaCliente(u"Vantora"_s);
        if (IsSkipped() || HasFatalFailure())
            return;
        creaStaging(u"VARCHAR(20)"_s);
    }

    void creaStaging(const QString &lotto)
    {
        cliente({u"CREATE TABLE DXCPEZZAIMP (IMPORTCODE NUMERIC(18,0), PROGRESSSEND NUMERIC(10,0), "
                 "IMPORTSTATUS SMALLINT, OPERATIONTYPE SMALLINT, UOMCODE VARCHAR(5), ITEMTYPEELEMENTCODE VARCHAR(30), "
                 "PDCOUNTERCODE VARCHAR(10), PDCODE VARCHAR(10), ELEMENTSCODE VARCHAR(50), "
                 "CONTAINERITEMTYPECODE VARCHAR(10), CONTAINERSUBCODE01 VARCHAR(10), CONTAINERELEMENTCODE VARCHAR(20), "
                 "QUALITYLEVELCODE NUMERIC(10,4), WEIGHTGROSS NUMERIC(12,4), WIDTHGROSS NUMERIC(12,4), "
                 "WIDTHNET NUMERIC(12,4), UserQuantity NUMERIC(12,4), TOTALCREDITS NUMERIC(12,4), "
                 "NUMBEROFDEFECTS INTEGER, LOTCODE "_s
                 + lotto
                 + u", NRDDT VARCHAR(20), dateddt TIMESTAMP, ABSUNIQUEID NUMERIC(18,0), "
                   "COMPANYCODE VARCHAR(50), EnviromentType VARCHAR(50), ORDERCOMPANYCODE VARCHAR(100), "
                   "DLVSALORDLINESALORDCNTCODE VARCHAR(50), DLVSALORDERLINESALESORDERCODE VARCHAR(50), "
                   "DLVSALESORDERLINEORDERLINE VARCHAR(50), DLVSALESORDERLINEORDERSUBLINE VARCHAR(50), "
                   "DLVSALORDLINECMPORDERLINE VARCHAR(50), DELIVERYDELIVERYLINE VARCHAR(50), "
                   "EnviromentCode VARCHAR(50), dispostatus SMALLINT, numberofpieces SMALLINT, "
                   "deliveryuniqueid NUMERIC(18,0), tipodoc VARCHAR(1), pezzacdc NUMERIC(18,0), "
                   "PREDOMINANTDEFECTCODE VARCHAR(10), DIFECTCD VARCHAR(10))"_s});
    }

    // Delivery note 157: two work orders, a piece each.
    void bolla157()
    {
        lista(11, "157", QDate(2026, 5, 21));
        locale(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ01_ARTICOLO"_s, u"A1"_s},
                                  {u"KQ01_DISPOCLI"_s, u"C1KCNT01ORD12345"_s},
                                  {u"KQ01_RD1"_s, u"COMP"_s},
                                  {u"KQ01_RD2"_s, u"ET"_s},
                                  {u"KQ01_RD3"_s, u"EC"_s},
                                  {u"KQ01_RD5"_s, u"OC"_s},
                                  {u"KQ01_BOLLAN"_s, u"CNT"_s},
                                  {u"KQ01_TXT2"_s, u"SO1"_s},
                                  {u"KQ01_TXT3"_s, u"NOT-THIS"_s},
                                  {u"KQ01_IMP_n1"_s, u"L1"_s},
                                  {u"KQ01_IMP_n2"_s, u"L2"_s},
                                  {u"KQ01_IMP_n3"_s, u"L3"_s},
                                  {u"KQ01_IMP_n4"_s, u"L4"_s}});
        locale(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s},
                                  {u"KQ01_ARTICOLO"_s, u"B2"_s},
                                  {u"KQ01_DISPOCLI"_s, u"SHORT"_s},
                                  {u"KQ01_FINISSAGGIO"_s, u"7"_s}});
        pezza("2600001", 1, 5001, 11,
              {{u"KQ02_NUMPEZCLI"_s, u"ABCDEFGHIJKLMNOP"_s},
               {u"KQ02_RP1"_s, u"EL1"_s},
               {u"KQ02_SCELTA"_s, 1},
               {u"KQ02_PESO_NETTO"_s, xgcA("12.345")},
               {u"KQ02_alttotril"_s, u"150"_s},
               {u"KQ02_ALTEZZA_P"_s, u"148"_s},
               {u"KQ02_MT_LORDI"_s, xgcA("100.125")},
               {u"KQ02_BONIFICO"_s, xgcA("0.5")},
               {u"KQ02_BAGNO"_s, u"B77"_s}});
        pezza("2600002", 1, 5002, 11, {{u"KQ02_SCELTA"_s, 2}, {u"KQ02_BAGNO"_s, u"LONGBATH"_s}});
        // Piece 5001: BUC once, MAC twice (once hidden): MAC predominates, two active.
        difetto("2600001", 1, 5001, "BUC", u"P"_s, "1");
        difetto("2600001", 1, 5001, "MAC", u"X"_s, "2");
        difetto("2600001", 1, 5001, "MAC", u"G"_s, "3", "N");
    }

    QStringList righeVantora()
    {
        return righe(u"DXCPEZZAIMP"_s,
                     u"ABSUNIQUEID, IMPORTCODE, PROGRESSSEND, NRDDT, tipodoc, pezzacdc, NUMBEROFDEFECTS, "
                     "PREDOMINANTDEFECTCODE, DIFECTCD"_s,
                     u"ABSUNIQUEID"_s);
    }
};

TEST_P(EsportaVantora, RowsCarryTheWorkOrderCodesAndTheSendCounter)
{
    bolla157();
    // Rows of the same number in another year and of a packing list do not count.
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 10}, {u"PROGRESSSEND"_s, 7}, {u"NRDDT"_s, u"157"_s},
                                 {u"tipodoc"_s, u"B"_s}, {u"dateddt"_s, QDate(2025, 3, 1)}});
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 11}, {u"PROGRESSSEND"_s, 5}, {u"NRDDT"_s, u"157"_s},
                                 {u"tipodoc"_s, u"P"_s}, {u"dateddt"_s, QDate(2026, 2, 1)}});

    // Typed with blanks: the number is the same for the rows and the counter.
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157, u" 157 "_s), conn(), {});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(e.avvisi, QStringList{u"Invio completato"_s});
    EXPECT_FALSE(e.chiudiModulo);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(esportazione::esportaVantora(dati(157), conn(), {}).ok);
    XGC_EQ(righeVantora(), QStringList({u"10|<NULL>|7|157|B|<NULL>|<NULL>|<NULL>|<NULL>"_s,
                                           u"11|<NULL>|5|157|P|<NULL>|<NULL>|<NULL>|<NULL>"_s,
                                           u"12|12|1|157|B|5001|2|MAC|MAC"_s, u"13|13|1|157|B|5002|0||"_s,
                                           u"14|14|2|157|B|5001|2|MAC|MAC"_s, u"15|15|2|157|B|5002|0||"_s}));
    XGC_EQ(righe(u"DXCPEZZAIMP"_s,
                    u"IMPORTSTATUS, OPERATIONTYPE, UOMCODE, ITEMTYPEELEMENTCODE, PDCOUNTERCODE, PDCODE, ELEMENTSCODE, "
                    "CONTAINERITEMTYPECODE, CONTAINERSUBCODE01, CONTAINERELEMENTCODE, QUALITYLEVELCODE, WEIGHTGROSS, "
                    "WIDTHGROSS, WIDTHNET, UserQuantity, TOTALCREDITS, LOTCODE, dateddt, COMPANYCODE, EnviromentType, "
                    "ORDERCOMPANYCODE, DLVSALORDLINESALORDCNTCODE, DLVSALORDERLINESALESORDERCODE, "
                    "DLVSALESORDERLINEORDERLINE, DLVSALESORDERLINEORDERSUBLINE, DLVSALORDLINECMPORDERLINE, "
                    "DELIVERYDELIVERYLINE, EnviromentCode, dispostatus, numberofpieces, deliveryuniqueid"_s,
                    u"ABSUNIQUEID"_s)
                  .mid(2, 2),
              QStringList({u"1|1|m|000|CNT01|ORD12345|EL1|ABC|DEF|GHIJKLMNOP|1|12.345|150|148|100.125|0.5|B77|2026-05-21|"
                           "COMP|ET|OC|CNT|SO1|L1|L2|L3|L4|EC|1|1|0"_s,
                           u"1|1|m|7|RT|SHORT|<NULL>|<NULL>|<NULL>|<NULL>|2|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|LONGBATH|"
                           "2026-05-21|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|1|1|0"_s}));
}

// The note typed "0157" is note 157: its earlier sends count whichever way
// its number was typed, those of other numbers ending or starting alike do not.
TEST_P(EsportaVantora, TheSendCounterCountsTheNoteTypedWithZerosInFront)
{
    bolla157();
    const struct {
        int id, invio;
        const char *numero;
    } inviate[] = {{10, 3, "157"}, {11, 4, " 0157"}, {12, 9, "1570"}, {13, 8, "57"}, {14, 7, "2157"}, {15, 6, "157A"}};
    for (const auto &r : inviate)
        inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, r.id}, {u"PROGRESSSEND"_s, r.invio},
                                     {u"NRDDT"_s, QString::fromLatin1(r.numero)}, {u"tipodoc"_s, u"B"_s},
                                     {u"dateddt"_s, QDate(2026, 4, 1)}});
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157, u"0157"_s), conn(), {});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    // The rows carry the number as typed; the counter follows the note's sends.
    XGC_EQ(righe(u"DXCPEZZAIMP"_s, u"ABSUNIQUEID, PROGRESSSEND, NRDDT"_s, u"ABSUNIQUEID"_s).mid(6),
           QStringList({u"16|5|0157"_s, u"17|5|0157"_s}));
}

// A note without a date counts its sends among the rows of its number sent
// without a date: sent twice, it is sent 1 and 2, never 1 again.
TEST_P(EsportaVantora, AnUndatedNoteCountsItsUndatedSends)
{
    lista(11, "157", QDate());
    locale(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}});
    pezza("2600001", 1, 5001, 11);
    // The same number dated, in any year, is another note.
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 10}, {u"PROGRESSSEND"_s, 7}, {u"NRDDT"_s, u"157"_s},
                                 {u"tipodoc"_s, u"B"_s}, {u"dateddt"_s, QDate(1900, 1, 1)}});
    for (int giro = 0; giro < 2; ++giro) {
        const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157), conn(), {});
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
    }
    XGC_EQ(righe(u"DXCPEZZAIMP"_s, u"ABSUNIQUEID, PROGRESSSEND, dateddt"_s, u"ABSUNIQUEID"_s),
           QStringList({u"10|7|1900-01-01"_s, u"11|1|<NULL>"_s, u"12|2|<NULL>"_s}));
}

// A piece numbered past 2147483647 carries the defect found most often
// among its own, never that of the cuts still numbered 0.
TEST_P(EsportaVantora, APieceNumberedPast32BitsCarriesItsOwnPredominantDefect)
{
    const DbValue numero(2600000001LL);
    lista(11, "157", QDate(2026, 5, 21));
    locale(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}});
    pezza("2600001", 1, 0, 11, {{u"KQ02_NUM_PEZZA"_s, numero}});
    for (const char *codice : {"BUC", "MAC", "MAC"})
        difetto("2600001", 1, 0, codice, u"P"_s, "1", "A", {{u"KQ03_CODUNI"_s, numero}});
    for (int prog = 1; prog <= 3; ++prog)
        difetto("2600009", prog, 0, "NOD", u"P"_s, "1");
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157), conn(), {});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(righeVantora(), QStringList({u"1|1|1|157|B|2600000001|3|MAC|MAC"_s}));
}

TEST_P(EsportaVantora, TwoRunsAtOnceGetDistinctIdsAndCounters)
{
    bolla157();
    // While the first run holds its transaction, after reading the highest
    // id and counter, a second run of the same note does it all and commits.
    esportazione::OpzioniDbCliente primo;
    QList<int> giri;
    QString secondo;
    primo.dopoLettura = [&](int giro) {
        giri << giro;
        if (giro == 1) {
            const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157), conn(), {});
            secondo = e.ok ? u"ok"_s : e.errore;
        }
    };
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157), conn(), primo);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(secondo, u"ok"_s);
    // The first run was refused once and read again.
    EXPECT_EQ(giri, QList<int>({1, 2}));
    XGC_EQ(righe(u"DXCPEZZAIMP"_s, u"ABSUNIQUEID, PROGRESSSEND, pezzacdc"_s, u"ABSUNIQUEID"_s),
              QStringList({u"1|1|5001"_s, u"2|1|5002"_s, u"3|2|5001"_s, u"4|2|5002"_s}));
}

TEST_P(EsportaVantora, ARefusedRowLeavesTheStagingTableAsItWas)
{
    cliente({u"DROP TABLE DXCPEZZAIMP"_s});
    creaStaging(u"VARCHAR(4)"_s); // the second piece's batch does not fit
    bolla157();
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 3}, {u"NRDDT"_s, u"1"_s}});
    esportazione::OpzioniDbCliente o;
    QList<int> giri;
    o.dopoLettura = [&](int giro) { giri << giro; };
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(157), conn(), o);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(giri, QList<int>{1}); // a refusal is not a conflict: not run again
    EXPECT_TRUE(e.errore.contains(u"[EXP] Vantora: tabella DXCPEZZAIMP: riga della pezza 5002 rifiutata"_s))
        << e.errore.toStdString();
    XGC_EQ(righeVantora(), QStringList{u"3|<NULL>|<NULL>|1|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>"_s});
}

TEST_P(EsportaVantora, WhatStopsARunBeforeAnythingIsSent)
{
    bolla157();
    struct Caso {
        const char *nome;
        QString connessione;
        QStringList istruzioni; // on the customer's database first
        int bolla;
        QString messaggio;
        bool codiciIlleggibili = false; // the defect codes of ours cannot be read
        const char *larghezza = nullptr; // a width of ours typed "14O" for this run
    } casi[] = {
        {"no connection string", u""_s, {}, 157, u"[EXP] Vantora: manca la stringa di connessione ODBC"_s},
        {"an ADO string", u"Provider=SQLOLEDB;Data Source=x"_s, {}, 157, u"[EXP] Vantora: la stringa di connessione è per ADO"_s},
        // The predominant defect is not known: never sent as "no defect".
        {"the defect codes not read", m_odbc, {}, 157, u"Difetto prevalente della pezza"_s, true},
        // Sent as they read, they would be widths of 0.
        {"a total width that is no number", m_odbc, {}, 157, u"Pezza 2600001/1: KQ02_alttotril \"14O\""_s, false,
         "KQ02_alttotril"},
        {"a measured width that is no number", m_odbc, {}, 157, u"Pezza 2600001/1: KQ02_ALTEZZA_P \"14O\""_s, false,
         "KQ02_ALTEZZA_P"},
        {"a missing column", m_odbc, {u"ALTER TABLE DXCPEZZAIMP DROP COLUMN DIFECTCD"_s}, 157,
         u"[EXP] Vantora: tabella DXCPEZZAIMP: manca la colonna DIFECTCD"_s},
        {"no table", m_odbc, {u"DROP TABLE DXCPEZZAIMP"_s}, 157, u"[EXP] Vantora: tabella DXCPEZZAIMP: tabella non trovata"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        impostaConnessione(c.connessione);
        cliente(c.istruzioni);
        if (c.codiciIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN KQ03_DIFETTO_KQ08 TO KQ_ALTROVE"_s));
        }
        const QString larghezza = c.larghezza ? QString::fromLatin1(c.larghezza) : QString();
        if (c.larghezza) {
            ASSERT_TRUE(
                Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 = '14O' WHERE KQ02_NUM_PEZZA = 5001"_s.arg(larghezza)));
        }
        const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(c.bolla), conn(), {});
        if (c.larghezza) {
            ASSERT_TRUE(
                Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 = '150' WHERE KQ02_NUM_PEZZA = 5001"_s.arg(larghezza)));
            EXPECT_EQ(contaCliente(u"DXCPEZZAIMP"_s), 0);
        }
        if (c.codiciIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ03_DIFETTI RENAME COLUMN KQ_ALTROVE TO KQ03_DIFETTO_KQ08"_s));
            EXPECT_EQ(contaCliente(u"DXCPEZZAIMP"_s), 0);
        }
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(c.messaggio)) << e.errore.toStdString();
    }
    // A note without pieces: the one warning of every export, nothing sent.
    impostaConnessione(m_odbc);
    cliente({});
    const esportazione::EsitoEsportazione e = esportazione::esportaVantora(dati(999), conn(), {});
    EXPECT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.avvisi, QStringList{esportazione::avvisoSenzaPezze(999, 2026)});
}

TZ_INSTANTIATE_DB_TEST(EsportaVantora);

// ---- Vantora, a packing list ------------------------------------------------------

// The packing-list form's send: document type "P", the list with its
// extracted parts of the same year, the defect rows under each piece.
class EsportaVantoraPL : public EsportaVantora {
protected:
    void SetUp() override
    {
        EsportaVantora::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cliente({u"CREATE TABLE DXCPEZZADIFETTIIMP (DXCPEZZAIMPIMPORTCODE NUMERIC(18,0), IMPORTSTATUS SMALLINT, "
                 "ELEMENTSCODE VARCHAR(50), dxcpezzaimpCOMPANYCODE VARCHAR(10), dxcpezzaimpEnviromentType VARCHAR(50), "
                 "dxcpezzaimpEnviromentCode VARCHAR(50), ELEMENTPROGRESSIVEDEFECT INTEGER, DEFECTCODE VARCHAR(4), "
                 "DEFECTSTART NUMERIC(12,4), DEFECTEND NUMERIC(12,4), DEFECTLENGHT NUMERIC(12,4), "
                 "DEFECTCIMSTART NUMERIC(12,4), DEFECTCIMEND NUMERIC(12,4), DEFECTCIMLENGHT NUMERIC(12,4), "
                 "ITEMTYPEELEMENTCODE VARCHAR(30), ABSUNIQUEID NUMERIC(18,0))"_s});
    }
    void listaPL(int id, const char *numero, const char *anno, QDate data)
    {
        locale(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, id},
                                       {u"KQ04_NUMERO"_s, QString::fromLatin1(numero)},
                                       {u"KQ04_ANNO"_s, QString::fromLatin1(anno)},
                                       {u"KQ04_DATA"_s, DbValue(data)}});
    }
    // List 12 of 2026 with parts x12A and x12C, extracted on later days (the
    // list's date goes with their pieces); x12B of 2025 is another year's.
    void lista12()
    {
        listaPL(21, "12", "2026", QDate(2026, 6, 2));
        listaPL(22, "x12A", "2026", QDate(2026, 6, 20));
        listaPL(23, "x12C", "2026", QDate(2027, 1, 4));
        listaPL(24, "x12B", "2025", QDate(2025, 6, 2));
        locale(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_RD2"_s, u"ET"_s},
                                  {u"KQ01_RD3"_s, u"EC"_s}, {u"KQ01_TXT2"_s, u"NOT-THIS"_s},
                                  {u"KQ01_TXT3"_s, u"SO3"_s}});
        pezza("2600001", 1, 6001, 21, {{u"KQ02_RP1"_s, u"EL1"_s}});
        pezza("2600001", 2, 6002, 22);
        pezza("2600001", 3, 6003, 23);
        pezza("2600001", 4, 6004, 24);
        // 6001: two written (one across the width), one of size "X" and one
        // hidden that only choose the predominant code; 6003: two, one of
        // them filed under 6002's progressive but carrying 6003's number.
        difetto("2600001", 1, 6001, "BUC", u"P"_s, "12.5", "A",
                {{u"KQ03_A_METRI"_s, xgcA("14")}, {u"KQ03_DIFORDA"_s, xgcA("10")}, {u"KQ03_DIFORA"_s, xgcA("25")}});
        difetto("2600001", 1, 6001, "MAC", u"G"_s, "20");
        difetto("2600001", 1, 6001, "MAC", u"X"_s, "30");
        difetto("2600001", 1, 6001, "MAC", u"M"_s, "40", "N");
        difetto("2600001", 3, 6003, "FIL", u"M"_s, "5");
        difetto("2600001", 2, 6003, "NOD", u"P"_s, "7");
        // 6002: a size "x" typed in small letters is no less left out.
        difetto("2600001", 2, 6002, "MAC", u"x"_s, "9");
    }
    plexport::RichiestaEsportazionePL richiesta()
    {
        plexport::RichiestaEsportazionePL r;
        r.idLista = Amount(21);
        r.numero = u" 12 "_s;
        r.anno = u"2026"_s;
        r.connessione = conn();
        return r;
    }
};

TEST_P(EsportaVantoraPL, TheListAndItsPartsGoInOneSendWithTheirDefects)
{
    lista12();
    // A delivery-note send of the same number does not count.
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 40}, {u"PROGRESSSEND"_s, 9}, {u"NRDDT"_s, u"12"_s},
                                 {u"tipodoc"_s, u"B"_s}, {u"dateddt"_s, QDate(2026, 3, 1)}});
    // Nor does a packing-list send of the same number dated in another year.
    inserisci(u"DXCPEZZAIMP"_s, {{u"ABSUNIQUEID"_s, 39}, {u"PROGRESSSEND"_s, 5}, {u"NRDDT"_s, u"12"_s},
                                 {u"tipodoc"_s, u"P"_s}, {u"dateddt"_s, QDate(2025, 12, 31)}});
    inserisci(u"DXCPEZZADIFETTIIMP"_s, {{u"ABSUNIQUEID"_s, 70}});
    const esportazione::EsitoEsportazione e = plexport::esportaVantoraPL(richiesta());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(e.avvisi, QStringList{u"Invio completato"_s});
    ASSERT_TRUE(plexport::esportaVantoraPL(richiesta()).ok);
    XGC_EQ(righe(u"DXCPEZZAIMP"_s,
                 u"ABSUNIQUEID, IMPORTCODE, PROGRESSSEND, NRDDT, tipodoc, dateddt, pezzacdc, NUMBEROFDEFECTS, "
                 "PREDOMINANTDEFECTCODE, DLVSALORDERLINESALESORDERCODE"_s,
                 u"ABSUNIQUEID"_s),
           QStringList({u"39|<NULL>|5|12|P|2025-12-31|<NULL>|<NULL>|<NULL>|<NULL>"_s,
                        u"40|<NULL>|9|12|B|2026-03-01|<NULL>|<NULL>|<NULL>|<NULL>"_s,
                        u"41|41|1|12|P|2026-06-02|6001|2|MAC|SO3"_s, u"42|42|1|12|P|2026-06-02|6002|0|MAC|SO3"_s,
                        u"43|43|1|12|P|2026-06-02|6003|2|FIL|SO3"_s, u"44|44|2|12|P|2026-06-02|6001|2|MAC|SO3"_s,
                        u"45|45|2|12|P|2026-06-02|6002|0|MAC|SO3"_s, u"46|46|2|12|P|2026-06-02|6003|2|FIL|SO3"_s}));
    XGC_EQ(righe(u"DXCPEZZADIFETTIIMP"_s,
                 u"ABSUNIQUEID, DXCPEZZAIMPIMPORTCODE, ELEMENTPROGRESSIVEDEFECT, DEFECTCODE, DEFECTSTART, DEFECTEND, "
                 "DEFECTLENGHT, DEFECTCIMSTART, DEFECTCIMEND, DEFECTCIMLENGHT, dxcpezzaimpCOMPANYCODE, "
                 "dxcpezzaimpEnviromentType, dxcpezzaimpEnviromentCode, ELEMENTSCODE, ITEMTYPEELEMENTCODE"_s,
                 u"ABSUNIQUEID"_s)
               .mid(1, 4),
           QStringList({u"71|41|1|BUC|12.5|14|1.5|10|25|15|001|ET|EC|EL1|000"_s,
                        u"72|41|2|MAC|20|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|001|ET|EC|EL1|000"_s,
                        u"73|43|1|FIL|5|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|001|ET|EC|<NULL>|000"_s,
                        u"74|43|2|NOD|7|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|001|ET|EC|<NULL>|000"_s}));
}

TEST_P(EsportaVantoraPL, AFailingDefectRowLeavesNothing)
{
    lista12();
    cliente({u"ALTER TABLE DXCPEZZADIFETTIIMP ALTER COLUMN DEFECTCODE TYPE VARCHAR(2)"_s});
    const esportazione::EsitoEsportazione e = plexport::esportaVantoraPL(richiesta());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"DXCPEZZADIFETTIIMP"_s)) << e.errore.toStdString();
    EXPECT_EQ(contaCliente(u"DXCPEZZAIMP"_s), 0);
    EXPECT_EQ(contaCliente(u"DXCPEZZADIFETTIIMP"_s), 0);
}

// A part of the list that cannot be read is a failed read: the parts read
// before it are not all of them, and their pieces alone would go as the
// whole list.
TEST_P(EsportaVantoraPL, APartReadPartWaySendsNothing)
{
    lista12();
    RigaGuasta guasta(conn(), u"KQ04_PACKINGLIST"_s, u"KQ04_NUM_PACKL_KQ02"_s, u"KQ04_NUMERO = 'x12C'"_s);
    const esportazione::EsitoEsportazione e = plexport::esportaVantoraPL(richiesta());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Impossibile leggere le parti del packing list: "_s)) << e.errore.toStdString();
    EXPECT_EQ(contaCliente(u"DXCPEZZAIMP"_s), 0);
    EXPECT_EQ(contaCliente(u"DXCPEZZADIFETTIIMP"_s), 0);
}

TEST_P(EsportaVantoraPL, AListWithoutPiecesSendsNothing)
{
    listaPL(31, "13", "2026", QDate(2026, 6, 2));
    plexport::RichiestaEsportazionePL r = richiesta();
    r.idLista = Amount(31);
    r.numero = u"13"_s;
    const esportazione::EsitoEsportazione e = plexport::esportaVantoraPL(r);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.avvisi.isEmpty());
    EXPECT_EQ(contaCliente(u"DXCPEZZAIMP"_s), 0);
}

TZ_INSTANTIATE_DB_TEST(EsportaVantoraPL);

// ---- Veltrasco -----------------------------------------------------------------

class EsportaVeltrasco : public XgClienteDb {
protected:
    void SetUp() override
    {
        preparaCliente(u"Conn20"_s);
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString testa = u"PHTDIS VARCHAR(1), PHDREG VARCHAR(8), PHOREG VARCHAR(6), PHDDIS NUMERIC(15,4), "
                              "PHNDIS NUMERIC(15,4), PHRDIS NUMERIC(15,4), "_s;
        cliente({u"CREATE TABLE PHAV200F ("_s + testa
                     + u"PHSCIC VARCHAR(4), PHCSEQ VARCHAR(4), PHCLAV VARCHAR(4), PHCEVE VARCHAR(5), "
                       "PHXEVE VARCHAR(30), PHTEVE VARCHAR(1), PHDEVE VARCHAR(8), PHOEVE VARCHAR(6), PHNPGM VARCHAR(10), "
                       "PHID SERIAL)"_s,
                 u"CREATE TABLE PHDI200F ("_s + testa
                     + u"PHCDDI VARCHAR(8), PHDEDI VARCHAR(60), PHTPDI VARCHAR(1), PHSGDI VARCHAR(1), "
                       "PHIDIY NUMERIC(12,4), PHFDIY NUMERIC(12,4), PHLDIY NUMERIC(12,4), PHIDIX NUMERIC(12,4), "
                       "PHFDIX NUMERIC(12,4), PHLDIX NUMERIC(12,4), PHNPMA15 VARCHAR(15), PHID SERIAL)"_s,
                 u"CREATE TABLE PHPE200F ("_s + testa
                     + u"PHNPMA VARCHAR(15), PHSCIC VARCHAR(4), PHCSEQ VARCHAR(4), PHCLAV VARCHAR(4), "
                       "PHCPAR VARCHAR(30), PHCCOL VARCHAR(30), PHQLOR NUMERIC(12,4), PHQBON NUMERIC(12,4), "
                       "PHNPZN SMALLINT, PHFQUA VARCHAR(5), PHDORD NUMERIC(15,4), PHNORD NUMERIC(15,4), "
                       "PHRORD NUMERIC(15,4), PHAPMA NUMERIC(12,4), PHPPMA NUMERIC(12,4), PHDPRO NUMERIC(8,0), "
                       "PHOPRO SMALLINT, PHNPEP NUMERIC(15,4), PHFSAL VARCHAR(1), PHCTER VARCHAR(6), PHTTER VARCHAR(1), "
                       "PHDDOC VARCHAR(8), PHNDOC VARCHAR(6), PHCMAG VARCHAR(2), PHVAR1 VARCHAR(25), "
                       "PHVAR2 VARCHAR(50), PHNPMA15 VARCHAR(15), PHID SERIAL)"_s,
                 u"CREATE TABLE TWBOD00F (TWPRIC VARCHAR(1), TWPREG VARCHAR(8), TWPORE VARCHAR(6), TWPNBO VARCHAR(6), "
                 "TWPDBO VARCHAR(8), TWPPAR VARCHAR(6), TWPCOL VARCHAR(30), TWPDIS VARCHAR(25), TWPUNM VARCHAR(2), "
                 "TWPQTD NUMERIC(12,4), TWPPAG VARCHAR(12), TWPMAT NUMERIC(18,0), TWPMMA NUMERIC(18,0), "
                 "TWPESN NUMERIC(12,4), TWQUAL NUMERIC(4,0), TWCMAG VARCHAR(2), TWDETE VARCHAR(6), TWID SERIAL)"_s});
        locale(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u" buco "_s}});
    }

    void dispo(const char *numero, QDate data, RecordValues altro = {})
    {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(numero)},
                       {u"KQ01_DATA"_s, data},
                       {u"KQ01_ARTICOLO"_s, u"ABCDE FGH"_s},
                       {u"KQ01_FINISSAG"_s, u" FIN "_s},
                       {u"KQ01_COLORE"_s, u"BLU"_s}};
        for (const auto &[c, x] : altro)
            setRecordValue(v, c, x);
        locale(u"KQ01_SCHEDE"_s, v);
    }

    QStringList pezzeCliente()
    {
        return righe(u"PHPE200F"_s,
                     u"PHNPMA, PHTDIS, PHDREG, PHOREG, PHDDIS, PHNDIS, PHRDIS, PHCPAR, PHCCOL, PHQLOR, PHQBON, PHNPZN, "
                     "PHFQUA, PHDPRO, PHNPEP, PHFSAL, PHDDOC, PHNDOC, PHVAR1, PHVAR2, PHNPMA15"_s,
                     u"PHID"_s);
    }
    QStringList difettiCliente()
    {
        return righe(u"PHDI200F"_s, u"PHNPMA15, PHCDDI, PHDEDI, PHIDIY, PHLDIY, PHIDIX, PHFDIX, PHLDIX"_s, u"PHID"_s);
    }
    QStringList eventiCliente()
    {
        return righe(u"PHAV200F"_s, u"PHNDIS, PHCEVE, PHXEVE, PHTEVE, PHDEVE, PHOEVE, PHNPGM"_s, u"PHID"_s);
    }
};

TEST_P(EsportaVeltrasco, PiecesDefectsAndEventsAndPiecesAlreadyPresentSkipped)
{
    lista(11, "123", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10),
          {{u"KQ01_DISPOCLI"_s, u"4711"_s}, {u"KQ01_ANNORDINE"_s, u"14"_s}, {u"KQ01_RD1"_s, u"26"_s},
           {u"KQ01_RD5"_s, u" 3 "_s}, {u"KQ01_DISEGNO"_s, u"D1"_s}});
    dispo("2600002", QDate(2026, 1, 11),
          {{u"KQ01_DISPOCLI"_s, u"4712"_s}, {u"KQ01_ANNORDINE"_s, u"2014"_s}, {u"KQ01_RD1"_s, u"25"_s},
           {u"KQ01_COLORE"_s, u"ROSSO"_s}, {u"KQ01_STAGIONE"_s, u"E26"_s}});
    // 2600001: two pieces cut from customer piece 900; 2600002: one piece
    // written, one already at the customer, one still on no packing list.
    pezza("2600001", 1, 5001, 11,
          {{u"KQ02_NUMPEZCLI"_s, u"900"_s}, {u"KQ02_MT_LORDI"_s, xgcA("100.5")}, {u"KQ02_BONIFICO"_s, xgcA("0.25")},
           {u"KQ02_SCELTA"_s, 1}, {u"KQ02_DATA_LAV"_s, QDate(2026, 5, 20)}});
    pezza("2600001", 2, 5002, 11, {{u"KQ02_NUMPEZCLI"_s, u"900"_s}, {u"KQ02_SCELTA"_s, 2}});
    // Inspected on 1 January 1900: a date like any other in PHDPRO.
    pezza("2600002", 1, 5003, 11, {{u"KQ02_SCELTA"_s, 1}, {u"KQ02_DATA_LAV"_s, QDate(1900, 1, 1)}});
    pezza("2600002", 2, 5004, 11);
    pezza("2600002", 3, 5005, 0);
    difetto("2600001", 1, 5001, "BUC", u"P"_s, "12.5",
            "A", {{u"KQ03_GRPDIF"_s, u"A"_s}, {u"KQ03_BONIFICO"_s, xgcA("0.3")},
                  {u"KQ03_DIFORDA"_s, xgcA("0.2")}, {u"KQ03_DIFORA"_s, xgcA("1.45")}});
    difetto("2600001", 1, 5001, "MAC", u"x"_s, "13");            // size x: not sent
    difetto("2600001", 1, 5001, "MAC", DbValue(), "14");         // no size: not sent
    difetto("2600001", 1, 5001, "NOD", u""_s, "15");             // empty size: sent
    difetto("2600001", 1, 5001, "FIL", u"G"_s, "16", "N");       // hidden: not sent
    inserisci(u"PHPE200F"_s, {{u"PHNPMA15"_s, u"Q5004"_s}});

    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(e.avvisi, QStringList({u"Esportazione completata"_s,
                                     u"Non è stato possibile esportare 1 pezze in quanto già presenti nel sistema del cliente"_s}));
    XGC_EQ(pezzeCliente(),
              QStringList({u"<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|"
                           "<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|Q5004"_s,
                           u"Q5001|Z|20260528|090507|3|4711|14|FIN|BLU|100.5|0.25|1|1|20260520|900||20260521|000123|D1|"
                           "<NULL>|Q5001"_s,
                           u"Q5002|Z|20260528|090507|3|4711|14|FIN|BLU|0|0|1|2|0|900|S|20260521|000123|D1|<NULL>|Q5002"_s,
                           u"Q5003|Z|20260528|090507|0|4712|25|FIN|ROSSO|0|0|1|1|19000101|0|S|20260521|000123|<NULL>|E26|Q5003"_s}));
    XGC_EQ(difettiCliente(), QStringList({u"Q5001|BUC|buco|12.5|0.3|0.2|1.45|1.25"_s,
                                             u"Q5001|NOD||15|0|0|0|0"_s}));
    XGC_EQ(eventiCliente(), QStringList({u"4711|EV002|FINE LAVORAZIONE|F|20260528|090507|W&J"_s,
                                            u"4712|EV019|ACCONTO MATERIALI|M|20260528|090507|W&J"_s}));

    // Again: every piece is there now; nothing more is written.
    const esportazione::EsitoEsportazione di_nuovo = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    ASSERT_TRUE(di_nuovo.ok) << di_nuovo.errore.toStdString();
    EXPECT_EQ(di_nuovo.avvisi.value(1),
              u"Non è stato possibile esportare 4 pezze in quanto già presenti nel sistema del cliente"_s);
    EXPECT_EQ(contaCliente(u"PHPE200F"_s), 4);
    EXPECT_EQ(contaCliente(u"PHDI200F"_s), 2);
    EXPECT_EQ(contaCliente(u"PHAV200F"_s), 2);
}

TEST_P(EsportaVeltrasco, TheEarliestWorkOrderDateChoosesTheTable)
{
    struct Caso {
        QDate prima;
        const char *twbod; // the older table's row, empty when the newer tables are written
        const char *parte; // PHCPAR
        QDate bolla = QDate(2013, 7, 4); // the delivery note's date
        const char *numeroLista = "123"; // the note's number as its list stores it
        const char *codice = "2600002";  // the older work order's code as stored
    } casi[] = {
        {QDate(2014, 9, 29), "R|20260528|090507|000123|20130704|ABCDE|BLU||MT|7.5|2013000123|%1|%1|1.2|2|01|600392", ""},
        // A note without a date: year 0; a note dated 1 January 1900 has its year.
        {QDate(2014, 9, 29), "R|20260528|090507|000123|19000101|ABCDE|BLU||MT|7.5|0000123|%1|%1|1.2|2|01|600392", "",
         QDate()},
        {QDate(2014, 9, 29), "R|20260528|090507|000123|19000101|ABCDE|BLU||MT|7.5|1900000123|%1|%1|1.2|2|01|600392", "",
         QDate(1900, 1, 1)},
        // A work order dated 1 January 1900 is the oldest of all.
        {QDate(1900, 1, 1), "R|20260528|090507|000123|20130704|ABCDE|BLU||MT|7.5|2013000123|%1|%1|1.2|2|01|600392", ""},
        {QDate(2014, 9, 30), "", "ABCDE"},
        {QDate(2014, 10, 1), "", "ABCDE"},
        {QDate(2014, 10, 2), "", "FIN"},
        // A list that stores the note's number with a leading zero is on note 123.
        {QDate(2014, 9, 29), "R|20260528|090507|000123|20130704|ABCDE|BLU||MT|7.5|2013000123|%1|%1|1.2|2|01|600392", "",
         QDate(2013, 7, 4), "0123"},
        // The older work order keeps the blank an importer left after its
        // code: its date still counts.
        {QDate(2014, 9, 29), "R|20260528|090507|000123|20130704|ABCDE|BLU||MT|7.5|2013000123|%1|%1|1.2|2|01|600392", "",
         QDate(2013, 7, 4), "123", "2600002 "},
        {QDate(2014, 10, 1), "", "ABCDE", QDate(2013, 7, 4), "123", "2600002 "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.prima.toString(Qt::ISODate).toStdString() + " " + c.bolla.toString(Qt::ISODate).toStdString()
                     + " " + c.numeroLista + " '" + c.codice + "'");
        cliente({u"DELETE FROM TWBOD00F"_s, u"DELETE FROM PHPE200F"_s, u"DELETE FROM PHAV200F"_s});
        Query pulisci(conn());
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ04_PACKINGLIST"})
            ASSERT_TRUE(pulisci.exec(u"DELETE FROM "_s + QLatin1StringView(t)));
        lista(11, c.numeroLista, c.bolla);
        // The earliest date of the note counts, for every piece.
        dispo("2600001", QDate(2020, 1, 1));
        dispo(c.codice, c.prima, {{u"KQ01_DISEGNO"_s, DbValue()}});
        const RecordValues valori{{u"KQ02_MT_LORDI"_s, xgcA("7.5")}, {u"KQ02_PESO_NETTO"_s, xgcA("1.2")},
                                  {u"KQ02_SCELTA"_s, 2}};
        pezza("2600001", 1, 5000, 11, valori);
        pezza("2600002", 1, 5001, 11, valori);
        const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        XGC_EQ(e.avvisi, QStringList{u"Esportazione completata"_s});
        const QStringList vecchia =
            righe(u"TWBOD00F"_s,
                  u"TWPRIC, TWPREG, TWPORE, TWPNBO, TWPDBO, TWPPAR, TWPCOL, TWPDIS, TWPUNM, TWPQTD, TWPPAG, TWPMAT, "
                  "TWPMMA, TWPESN, TWQUAL, TWCMAG, TWDETE"_s,
                  u"TWID"_s);
        if (*c.twbod) {
            XGC_EQ(vecchia, QStringList({QString::fromUtf8(c.twbod).arg(5000), QString::fromUtf8(c.twbod).arg(5001)}));
            EXPECT_EQ(contaCliente(u"PHPE200F"_s), 0);
        } else {
            EXPECT_TRUE(vecchia.isEmpty());
            XGC_EQ(righe(u"PHPE200F"_s, u"PHNPMA, PHCPAR"_s, u"PHID"_s),
                      QStringList({u"Q5000|"_s + QString::fromUtf8(c.parte), u"Q5001|"_s + QString::fromUtf8(c.parte)}));
        }
    }
}

TEST_P(EsportaVeltrasco, ARefusedRowLeavesEveryCustomerTableAsItWas)
{
    cliente({u"ALTER TABLE PHPE200F ADD CONSTRAINT no_second CHECK (PHNPMA <> 'Q5002')"_s});
    lista(11, "123", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10));
    dispo("2600002", QDate(2026, 1, 10));
    pezza("2600001", 1, 5001, 11);
    pezza("2600002", 1, 5002, 11);
    difetto("2600002", 1, 5002, "BUC", u"P"_s, "1");
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"[EXP] Conn20: tabella PHPE200F: riga della pezza Q5002 rifiutata"_s))
        << e.errore.toStdString();
    for (const char *t : {"PHPE200F", "PHDI200F", "PHAV200F"})
        EXPECT_EQ(contaCliente(QString::fromLatin1(t)), 0) << t;
}

// The older table takes the whole note or nothing: a refused piece leaves
// no row of the pieces before it and is named, never reported as done.
TEST_P(EsportaVeltrasco, ARefusedRowLeavesTheOlderTableAsItWas)
{
    cliente({u"ALTER TABLE TWBOD00F ADD CONSTRAINT no_second CHECK (TWPMAT <> 5002)"_s});
    lista(11, "123", QDate(2013, 7, 4));
    dispo("2600001", QDate(2013, 6, 1));
    pezza("2600001", 1, 5001, 11);
    pezza("2600001", 2, 5002, 11);
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(e.errore.contains(u"tabella TWBOD00F: riga della pezza 5002 rifiutata"_s)) << e.errore.toStdString();
    EXPECT_EQ(contaCliente(u"TWBOD00F"_s), 0);
    EXPECT_EQ(contaCliente(u"PHPE200F"_s), 0);
}

TEST_P(EsportaVeltrasco, TheOrderYearOrElseTheFirstReference)
{
    lista(11, "123", QDate(2026, 5, 21));
    struct Caso {
        const char *dispo;
        DbValue annoOrdine, rd1;
        const char *phrdis;
    } casi[] = {
        {"2600011", u"14"_s, u"26"_s, "14"},   {"2600012", u"0"_s, u"26"_s, "26"},
        {"2600013", u"99"_s, u"26"_s, "26"},   {"2600014", u"2014"_s, u"26"_s, "26"},
        {"2600015", DbValue(), u"26"_s, "26"}, {"2600016", u"abc"_s, DbValue(), "0"},
    };
    QStringList attese;
    int numero = 6000;
    for (const Caso &c : casi) {
        dispo(c.dispo, QDate(2026, 1, 10), {{u"KQ01_ANNORDINE"_s, c.annoOrdine}, {u"KQ01_RD1"_s, c.rd1}});
        pezza(c.dispo, 1, ++numero, 11);
        attese << u"Q%1|%2"_s.arg(numero).arg(QString::fromLatin1(c.phrdis));
    }
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(righe(u"PHPE200F"_s, u"PHNPMA, PHRDIS"_s, u"PHID"_s), attese);
}

TEST_P(EsportaVeltrasco, WorkOrdersAlternatingByGlobalNumberGetAnEventPerRun)
{
    impostaConnessione(m_odbc, "[Zerirad]\r\nIdPezza=generale\r\n");
    lista(11, "123", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"1"_s}});
    dispo("2600002", QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"2"_s}});
    pezza("2600001", 1, 5001, 11);
    pezza("2600002", 1, 5002, 11);
    pezza("2600001", 2, 5003, 11);
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(righe(u"PHPE200F"_s, u"PHNPMA"_s, u"PHID"_s), QStringList({u"Q5001"_s, u"Q5002"_s, u"Q5003"_s}));
    XGC_EQ(righe(u"PHAV200F"_s, u"PHNDIS, PHCEVE"_s, u"PHID"_s),
           QStringList({u"1|EV002"_s, u"2|EV002"_s, u"1|EV002"_s}));
}

// Two work orders under the two spellings of one code, each a work order
// of its own: each gets its event row, with its own head.
TEST_P(EsportaVeltrasco, WorkOrdersUnderBothSpellingsGetAnEventEach)
{
    lista(11, "123", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"1"_s}});
    dispo("2600001 ", QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"2"_s}});
    pezza("2600001", 1, 5001, 11);
    pezza("2600001 ", 1, 5002, 11);
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    XGC_EQ(righe(u"PHAV200F"_s, u"PHNDIS, PHCEVE"_s, u"PHID"_s), QStringList({u"1|EV002"_s, u"2|EV002"_s}));
}

// Any piece of the work order left on no packing list, whatever its range,
// makes the event a partial one; a piece with no link at all does not.
TEST_P(EsportaVeltrasco, TheEventOfAWorkOrderWithAPieceOnNoList)
{
    struct Caso {
        const char *nome;
        int prog;
        DbValue lista; // the other piece's packing-list link
        const char *evento;
        const char *scheda = "2600001"; // the work order's code as stored
        const char *codicePezze = "2600001"; // the pieces' code as stored
        DbValue numero = DbValue(5002); // the other piece's global number
        const char *altra = nullptr; // the other piece's work order, one of its own
    } casi[] = {
        {"on another list", 2, 12, "EV002"},
        {"finished piece on no list", 2, 0, "EV019"},
        {"suspended piece on no list", 7001, 0, "EV019"},
        {"scrap piece on no list", 9001, 0, "EV019"},
        {"no link at all", 2, DbValue(), "EV002"},
        // The work order keeps the blank an importer left after its code
        // and its pieces do not, or the other way round: still its pieces.
        {"work order stored with a blank after it", 2, 0, "EV019", "2600001 "},
        {"pieces stored with a blank after it", 2, 0, "EV019", "2600001", "2600001 "},
        // A piece still at the station has no global number yet: the work
        // goes on all the same.
        {"a piece on no list without a global number", 2, 0, "EV019", "2600001", "2600001", DbValue(0)},
        {"a piece on no list with no number at all", 2, 0, "EV019", "2600001", "2600001", DbValue()},
        // The piece on no list is of a work order kept under the other
        // spelling of the code: another work order's.
        {"another work order's piece under the other spelling", 2, 0, "EV002", "2600001", "2600001", DbValue(5002),
         "2600001 "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cliente({u"DELETE FROM PHPE200F"_s, u"DELETE FROM PHAV200F"_s});
        Query pulisci(conn());
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ04_PACKINGLIST"})
            ASSERT_TRUE(pulisci.exec(u"DELETE FROM "_s + QLatin1StringView(t)));
        lista(11, "123", QDate(2026, 5, 21));
        dispo(c.scheda, QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"1"_s}});
        if (c.altra)
            dispo(c.altra, QDate(2026, 1, 10), {{u"KQ01_DISPOCLI"_s, u"2"_s}});
        pezza(c.codicePezze, 1, 5001, 11);
        pezza(c.altra ? c.altra : c.codicePezze, c.prog, 5002, 0,
              {{u"KQ02_NUM_PACKL_KQ04"_s, c.lista}, {u"KQ02_NUM_PEZZA"_s, c.numero}});
        const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        XGC_EQ(righe(u"PHAV200F"_s, u"PHNDIS, PHCEVE"_s, u"PHID"_s),
               QStringList{u"1|"_s + QString::fromLatin1(c.evento)});
    }
}

// Only a later piece of the same work order closes a customer piece: the
// same customer number in another work order is another customer piece.
TEST_P(EsportaVeltrasco, TheLastPieceOfACustomerPieceWithinItsWorkOrder)
{
    lista(11, "1234567", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10), {{u"KQ01_COLORE"_s, u""_s}, {u"KQ01_FINISSAG"_s, DbValue()}});
    dispo("2600002", QDate(2026, 1, 10));
    pezza("2600001", 1, 5001, 11, {{u"KQ02_NUMPEZCLI"_s, u"900"_s}});
    pezza("2600002", 1, 5002, 11, {{u"KQ02_NUMPEZCLI"_s, u"900"_s}});
    pezza("2600002", 2, 5000, 11, {{u"KQ02_NUMPEZCLI"_s, u"900"_s}});
    // The later piece carries the number in another case and with a blank
    // after it, as the station took it: the same customer piece.
    dispo("2600003", QDate(2026, 1, 10));
    pezza("2600003", 1, 5003, 11, {{u"KQ02_NUMPEZCLI"_s, u"A7"_s}});
    pezza("2600003", 2, 5004, 11, {{u"KQ02_NUMPEZCLI"_s, u"a7 "_s}});
    // The later piece keeps the blank an importer left after the work
    // order's code, the earlier one does not: still the same work order.
    dispo("2600004", QDate(2026, 1, 10));
    pezza("2600004", 1, 5005, 11, {{u"KQ02_NUMPEZCLI"_s, u"B8"_s}});
    pezza("2600004 ", 2, 5006, 11, {{u"KQ02_NUMPEZCLI"_s, u"B8"_s}});
    // A later cut still at the station, on no list, has no global number
    // yet (0 or none): the customer piece is not finished.
    dispo("2600005", QDate(2026, 1, 10));
    pezza("2600005", 1, 5007, 11, {{u"KQ02_NUMPEZCLI"_s, u"C9"_s}});
    pezza("2600005", 2, 0, 0, {{u"KQ02_NUMPEZCLI"_s, u"C9"_s}});
    dispo("2600006", QDate(2026, 1, 10));
    pezza("2600006", 1, 5008, 11, {{u"KQ02_NUMPEZCLI"_s, u"D1"_s}});
    pezza("2600006", 2, 0, 0, {{u"KQ02_NUMPEZCLI"_s, u"D1"_s}, {u"KQ02_NUM_PEZZA"_s, DbValue()}});
    // Two work orders under the two spellings of one code, each a work
    // order of its own: the later piece of the other is no later piece.
    dispo("2600007", QDate(2026, 1, 10));
    dispo("2600007 ", QDate(2026, 1, 10));
    pezza("2600007", 1, 5009, 11, {{u"KQ02_NUMPEZCLI"_s, u"E2"_s}});
    pezza("2600007 ", 1, 5010, 11, {{u"KQ02_NUMPEZCLI"_s, u"E2"_s}});
    const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(1234567), conn(), orologio());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    // An empty colour or finishing code is the empty text, never Null; a
    // seven-digit note keeps its last six digits.
    XGC_EQ(righe(u"PHPE200F"_s, u"PHNPMA, PHFSAL, PHCPAR, PHCCOL, PHNDOC"_s, u"PHNPMA"_s),
           QStringList({u"Q5000||FIN|BLU|234567"_s, u"Q5001|S|||234567"_s, u"Q5002|S|FIN|BLU|234567"_s,
                        u"Q5003||FIN|BLU|234567"_s, u"Q5004|S|FIN|BLU|234567"_s, u"Q5005||FIN|BLU|234567"_s,
                        u"Q5006|S|FIN|BLU|234567"_s, u"Q5007||FIN|BLU|234567"_s, u"Q5008||FIN|BLU|234567"_s,
                        u"Q5009|S|FIN|BLU|234567"_s, u"Q5010|S|FIN|BLU|234567"_s}));
}

// The customer knows a piece by "Q" and its global number: a piece stored
// without one would go as "Q" (or "Q0"), and the next such piece, of this
// run or any later one, would be taken for it and never sent. The run
// names it and sends nothing.
TEST_P(EsportaVeltrasco, APieceWithoutAGlobalNumberSendsNothing)
{
    struct Caso {
        const char *nome;
        DbValue numero;
    } casi[] = {
        {"no number", DbValue()},
        {"number 0", DbValue(0)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cliente({u"DELETE FROM PHPE200F"_s, u"DELETE FROM PHDI200F"_s, u"DELETE FROM PHAV200F"_s});
        Query pulisci(conn());
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ04_PACKINGLIST"})
            ASSERT_TRUE(pulisci.exec(u"DELETE FROM "_s + QLatin1StringView(t)));
        lista(11, "123", QDate(2026, 5, 21));
        dispo("2600001", QDate(2026, 1, 10));
        pezza("2600001", 1, 5001, 11);
        pezza("2600001", 2, 0, 11, {{u"KQ02_NUM_PEZZA"_s, c.numero}});
        const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(123), conn(), orologio());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"2600001/2"_s)) << e.errore.toStdString();
        for (const char *t : {"PHPE200F", "PHDI200F", "PHAV200F"})
            EXPECT_EQ(contaCliente(QString::fromLatin1(t)), 0) << t;
    }
}

TEST_P(EsportaVeltrasco, WhatStopsARunAndANoteWithoutPieces)
{
    lista(11, "123", QDate(2026, 5, 21));
    dispo("2600001", QDate(2026, 1, 10));
    pezza("2600001", 1, 5001, 11);
    struct Caso {
        const char *nome;
        QString connessione;
        QStringList istruzioni;
        int bolla;
        QString messaggio; // empty: the run succeeds
        const char *nostra = nullptr; // a column of ours the reads cannot find for this run
        const char *larghezza = nullptr; // the piece's total width typed so for this run
    } casi[] = {
        {"no connection string", u""_s, {}, 123, u"[EXP] Conn20: manca la stringa di connessione ODBC"_s},
        {"a note without pieces", m_odbc, {}, 999, QString()},
        // Which table the note goes to is not known: nothing is sent to either.
        {"the work orders' dates not read", m_odbc, {}, 123, u"Date delle disposizioni della bolla non lette"_s,
         "KQ01_DATA"},
        // Sent as it reads, it would be a width of 0.
        {"a total width that is no number", m_odbc, {}, 123, u"Pezza 2600001/1: KQ02_alttotril \"14O\""_s, nullptr,
         "14O"},
        {"a missing table", m_odbc, {u"DROP TABLE PHDI200F"_s}, 123,
         u"[EXP] Conn20: tabella PHDI200F: tabella non trovata"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        impostaConnessione(c.connessione);
        cliente(c.istruzioni);
        const QString colonna = c.nostra ? QString::fromLatin1(c.nostra) : QString();
        if (c.nostra) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN %1 TO KQ_ALTROVE"_s.arg(colonna)));
        }
        if (c.larghezza) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_alttotril = ?"_s,
                                           {QString::fromLatin1(c.larghezza)}));
        }
        const esportazione::EsitoEsportazione e = esportazione::esportaVeltrasco(dati(c.bolla), conn(), orologio());
        if (c.nostra) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ_ALTROVE TO %1"_s.arg(colonna)));
        }
        if (c.larghezza) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_alttotril = NULL"_s));
        }
        if (c.messaggio.isEmpty()) {
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            XGC_EQ(e.avvisi, QStringList{u"Esportazione completata"_s});
        } else {
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(c.messaggio)) << e.errore.toStdString();
        }
        EXPECT_EQ(contaCliente(u"PHPE200F"_s), 0);
        EXPECT_EQ(contaCliente(u"PHAV200F"_s), 0);
    }
}

TZ_INSTANTIATE_DB_TEST(EsportaVeltrasco);

} // namespace
} // namespace tz::test
