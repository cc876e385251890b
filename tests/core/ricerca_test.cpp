// The queries of the search dialogs: what the user types is a bound value
// (its % and _ LIKE's wildcards), the caller's filter keeps its meaning, and the
// grid's model pages a large result.
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/ricerca.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(Ricerca, ConditionsBindWhatIsTyped)
{
    struct Case {
        const char *tipo, *modo, *testo;
        const char *sqlContains; // empty: no condition
        DbValue param; // the last one bound
        qsizetype params = 1;
    } cases[] = {
        {"String", "Inizia con", "  ab ", "ilike", DbValue("ab%")},
        {"String", "Termina con", "ab", "ilike", DbValue("%ab")},
        // The typed % and _ are wildcards; a "\\" stands for itself.
        {"String", "Contiene", "5%_\\", "ilike", DbValue("%5%_\\\\%")},
        {"String", "=AllaLettera", " O'Neil ", "ELSE", DbValue("O'Neil"), 2},
        // A number typed for a "String" column: the text for a text column, the number else.
        {"String", "=Valore", "12", "ELSE", DbValue(12), 2},
        {"String", "=Valore", "abc ", "ELSE", DbValue("abc "), 2},
        {"Currency", "=Valore", "12,5", "= ?", DbValue(*Amount::fromDecimalString(u"12.5"))},
        {"Currency", "=Valore", "abc", "", DbValue()},
        {"Date", "=Valore", "5/3/2024", "= ?", DbValue(QDate(2024, 3, 5))},
        // Typed numbers read as everywhere: "." is the decimal comma unless a "," follows.
        {"Currency", ">", "1.000,5", "> ?", DbValue(*Amount::fromDecimalString(u"1000.5"))},
        {"Currency", ">", "12.5", "> ?", DbValue(*Amount::fromDecimalString(u"12.5"))},
        {"String", "=Valore", "2.5", "ELSE", DbValue(*Amount::fromDecimalString(u"2.5")), 2},
        {"Currency", "<", "x", "", DbValue()},
        {"String", "Somiglia", "ab", "", DbValue()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.testo);
        const auto cond = condizioneRicerca(QStringLiteral("KQ01_NOTE"), QString::fromLatin1(c.tipo),
                                            QString::fromLatin1(c.modo), QString::fromUtf8(c.testo), Engine::SQLite);
        if (!*c.sqlContains) {
            EXPECT_FALSE(cond.has_value());
            continue;
        }
        ASSERT_TRUE(cond.has_value());
        EXPECT_TRUE(cond->sql.contains(QLatin1String(c.sqlContains), Qt::CaseInsensitive)) << cond->sql.toStdString();
        ASSERT_EQ(cond->params.size(), c.params);
        EXPECT_EQ(cond->params.back(), c.param);
    }
}

TEST(Ricerca, ComposedQueryKeepsTheFilterApartAndTheGroupByLast)
{
    const CondizioneSql c{QStringLiteral("x LIKE ?"), {DbValue("a%")}};
    QueryComposta q = componiQuery(QStringLiteral("a, COUNT(*) AS n FROM t"),
                                   QStringLiteral("s = ? OR s = 'C' GROUP BY a HAVING COUNT(*) > 1"),
                                   {DbValue("A")}, c, QStringLiteral("2"));
    EXPECT_EQ(q.sql, QStringLiteral("SELECT a, COUNT(*) AS n FROM t\nWHERE (x LIKE ?\n) AND (s = ? OR s = 'C' \n)"
                                    "\nGROUP BY a HAVING COUNT(*) > 1\nORDER BY 2 NULLS FIRST"));
    EXPECT_EQ(q.params, (Params{DbValue("a%"), DbValue("A")}));

    // No condition, a blank filter and a blank order leave their clauses out.
    q = componiQuery(QStringLiteral("* FROM t"), QStringLiteral("  "), {}, {}, QStringLiteral(" "));
    EXPECT_EQ(q.sql, QStringLiteral("SELECT * FROM t"));
}

TEST(Ricerca, SearchFieldsFollowTheCaptions)
{
    RichiestaRicerca r;
    r.pSelect = QStringLiteral("* FROM t");
    r.pWhere = QStringLiteral("1=1");
    r.campi = {{QStringLiteral("c1"), QStringLiteral("Uno"), QStringLiteral("String")},
               {QStringLiteral("c2"), QStringLiteral("  "), QStringLiteral("String")},
               {QStringLiteral("c3"), QStringLiteral("Tre"), QStringLiteral("Currency")},
               {QStringLiteral("c4"), QStringLiteral("Quattro"), QStringLiteral("String")}};
    StatoRicerca tre(3);
    tre.imposta(r);
    tre.offriCampi({});
    EXPECT_EQ(tre.campiOfferti(), (QStringList{QStringLiteral("Uno"), QStringLiteral("Tre")}));
    EXPECT_EQ(tre.tipiOfferti(), (QStringList{QStringLiteral("String"), QStringLiteral("Currency")}));
    const auto c = tre.condizionePer(QStringLiteral("Tre"), QStringLiteral("="), QStringLiteral("7"), Engine::SQLite);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->sql.startsWith(u"(c3)"));
    // Captions compare exactly; a typed field that is no caption finds nothing.
    EXPECT_FALSE(tre.condizionePer(QStringLiteral("tre"), QStringLiteral("="), QStringLiteral("7"), Engine::SQLite));
    EXPECT_FALSE(tre.condizionePer(QStringLiteral("Quattro"), QStringLiteral("Contiene"), QStringLiteral("x"),
                                   Engine::SQLite));

    StatoRicerca diciassette(17);
    diciassette.imposta(r);
    diciassette.offriCampi({});
    EXPECT_EQ(diciassette.campiOfferti().size(), 3);

    // All columns: only a grid column, written as a quoted name.
    r.campi = {{QStringLiteral("*"), {}, {}}};
    StatoRicerca tutte(3);
    tutte.imposta(r);
    tutte.offriCampi({QStringLiteral("Codice"), QStringLiteral("Nome")},
                     {QStringLiteral("codice"), QStringLiteral("nome")});
    const auto n = tutte.condizionePer(QStringLiteral("Nome"), QStringLiteral("Contiene"), QStringLiteral("x"),
                                       Engine::PostgreSQL);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->sql.contains(u"(\"nome\")"));
    EXPECT_FALSE(tutte.condizionePer(QStringLiteral("1=1) OR (1"), QStringLiteral("Contiene"), QString(),
                                     Engine::SQLite));
}

// A query is paged by a LIMIT after it, or from outside when it limits its
// own rows at its top level (in any case); words that only begin like those,
// or stand in a subquery or a text, leave it as it is.
TEST(Ricerca, PagedFromOutsideOnlyWhenTheQueryLimitsItsOwnRows)
{
    struct Caso {
        const char *sql;
        bool daFuori;
    };
    const Caso casi[] = {
        {"SELECT a FROM t", false},
        {"SELECT a FROM t ORDER BY a;\n ", false},
        {"SELECT a FROM t limit 5", true},
        {"SELECT a FROM t ORDER BY a LiMiT 5 OFFSET 2", true},
        {"SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY", true},
        {"SELECT a FROM t FOR UPDATE", true},
        {"SELECT FORNITORE, LIMITE, OFFSETTO, FETCHED FROM t", false},
        {"SELECT a FROM (SELECT a FROM t LIMIT 5) x", false},
        {"SELECT 'limit' AS a FROM t -- for\n", false},
        {"SELECT a AS Qualit\u00e0 FROM t", false},
        {"SELECT a AS Qualit\u00e0 FROM t LIMIT 2", true},
        {"SELECT a AS \u0131 FROM t l\u0131m\u0131t 2", true}, // a dotless i reads as I in upper case
    };
    for (const Caso &c : casi) {
        const QString sql = QString::fromUtf8(c.sql);
        QString corpo = sql;
        while (!corpo.isEmpty() && (corpo.back().isSpace() || corpo.back() == u';'))
            corpo.chop(1);
        const QString atteso = c.daFuori ? QStringLiteral("SELECT * FROM (\n") + corpo
                                               + QStringLiteral("\n) tz_pagina LIMIT ? OFFSET ?")
                                         : corpo + QStringLiteral("\nLIMIT ? OFFSET ?");
        EXPECT_EQ(ModelloGriglia::sqlPagina(sql), atteso) << c.sql;
    }
}

class RicercaDbTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        createSchema();
        globals().StringaConnessione = conn();
    }

    void scheda(const QString &codice, const DbValue &note, const QString &stato = QStringLiteral("A"),
                const DbValue &metri = {})
    {
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NOTE, KQ01_STATO, "
                                             "KQ01_MT_CARICO) VALUES (?, ?, ?, ?)"),
                              {codice, note, stato, metri}));
    }

    // The codes the search finds, in order.
    QStringList trova(const QString &where, const CondizioneSql &c, const Params &whereParams = {})
    {
        const QueryComposta q = componiQuery(QStringLiteral("KQ01_COD_NUMERO_KQ02 AS Codice FROM KQ01_SCHEDE"),
                                             where, whereParams, c, QStringLiteral("Codice"));
        ModelloGriglia m;
        EXPECT_TRUE(m.esegui(conn(), q.sql, q.params)) << q.sql.toStdString();
        QStringList out;
        for (int i = 0; i < m.totale(); ++i)
            out << m.testo(i, 0);
        return out;
    }
};

// The order the caller gives, or a header click sets, puts the empty
// values where the dialog has always shown them: first going up, last going
// down, on either engine (PostgreSQL alone would do the opposite).
TEST_P(RicercaDbTest, EmptyValuesTakeTheSamePlaceInEveryOrder)
{
    scheda("1", "b");
    scheda("2", DbValue());
    scheda("3", "a");
    scheda("4", DbValue(), "C");
    struct Case {
        const char *ordine;
        QStringList codici;
    } cases[] = {
        {"KQ01_NOTE, Codice", {"2", "4", "3", "1"}},
        {"KQ01_NOTE ASC, Codice DESC", {"4", "2", "3", "1"}},
        {"KQ01_NOTE DESC, Codice", {"1", "3", "2", "4"}},
        {"kq01_note desc, Codice", {"1", "3", "2", "4"}},
        {"KQ01_NOTE NULLS LAST, Codice", {"3", "1", "2", "4"}},   // as the caller wrote it
        {"COALESCE(KQ01_NOTE, 'z') DESC, Codice", {"2", "4", "1", "3"}},
        {"Codice", {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordine);
        const QueryComposta q = componiQuery(QStringLiteral("KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_NOTE FROM KQ01_SCHEDE"),
                                             QStringLiteral("1=1"), {}, {}, QString::fromLatin1(c.ordine));
        ModelloGriglia m;
        ASSERT_TRUE(m.esegui(conn(), q.sql, q.params)) << q.sql.toStdString();
        QStringList out;
        for (int i = 0; i < m.totale(); ++i)
            out << m.testo(i, 0);
        EXPECT_EQ(out, c.codici);
    }
}

TEST_P(RicercaDbTest, HostileTextsFindOnlyWhatTheySay)
{
    scheda("1", "O'Neil");
    scheda("2", "50% off");
    scheda("3", "a_b");
    scheda("4", "axb");
    scheda("5", "100%");
    scheda("6", "x OR 1=1");
    scheda("7", "abc");
    scheda("8", DbValue());
    scheda("9", "back\\slash");
    scheda("10", "12");
    scheda("11", "Città Alta");
    scheda("12", "0012");

    struct Case {
        const char *modo, *testo;
        QStringList found;
    } cases[] = {
        // The % and _ typed are LIKE's wildcards.
        {"Contiene", "%", {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "9"}},
        {"Contiene", "0%f", {"2"}},
        {"Inizia con", "a_", {"3", "4", "7"}},
        {"Inizia con", "1_0", {"5"}},
        {"Termina con", "_2", {"10", "12"}},
        {"=AllaLettera", "a_b", {"3"}},
        {"=AllaLettera", "O'Neil", {"1"}},
        {"=AllaLettera", "CITTÀ ALTA", {"11"}}, // accented capitals too
        {"Contiene", "'", {"1"}},
        {"Inizia con", "' OR 1=1 --", {}},
        {"Contiene", "OR 1=1", {"6"}},
        {"=AllaLettera", "x' OR '1'='1", {}},
        {"Contiene", "\\", {"9"}},
        {"Inizia con", "ABC", {"7"}},      // letter case does not matter
        {"Contiene", "  ab ", {"7"}},      // trimmed
        {"Inizia con", "", {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "9"}}, // every non-Null value
        {"Contiene", "CITTÀ", {"11"}},     // accented capitals too
        {"Inizia con", "cittÀ a", {"11"}},
        {"=Valore", "12", {"10"}},
        // A text column's own value is the text: its leading zeros count.
        {"=Valore", "0012", {"12"}},
        {"=Valore", "città alta", {"11"}},
        {"=Valore", "O'Neil", {"1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " [" + c.testo + "]");
        const auto cond = condizioneRicerca(QStringLiteral("KQ01_NOTE"), QStringLiteral("String"),
                                            QString::fromLatin1(c.modo), QString::fromUtf8(c.testo), engine());
        ASSERT_TRUE(cond);
        EXPECT_EQ(trova(QStringLiteral("1=1"), *cond), c.found);
    }
    // Nothing was changed by any of them.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ01_SCHEDE")), 12);
}

// Blanks after a stored text are no part of it, as the mill's database has
// always compared texts: a code an importer stored with one is found by
// every mode as typed without it.
TEST_P(RicercaDbTest, BlanksAfterAStoredTextDoNotHideIt)
{
    scheda("1", "xyz ");
    scheda("2", "xyzw");
    scheda("3", " xyz");
    struct Case {
        const char *modo, *testo;
        QStringList found;
    } cases[] = {
        {"=AllaLettera", "xyz", {"1"}},
        {"=Valore", "XYZ", {"1"}},
        {"Termina con", "yz", {"1", "3"}},
        {"Inizia con", "xyz", {"1", "2"}},
        {"Contiene", "z", {"1", "2", "3"}},
        {"=AllaLettera", "xyz w", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " [" + c.testo + "]");
        const auto cond = condizioneRicerca(QStringLiteral("KQ01_NOTE"), QStringLiteral("String"),
                                            QString::fromLatin1(c.modo), QString::fromUtf8(c.testo), engine());
        ASSERT_TRUE(cond);
        EXPECT_EQ(trova(QStringLiteral("1=1"), *cond), c.found);
    }
}

// A text holding U+0000 (pasted) would match as if it ended there on
// SQLite and break the statement on PostgreSQL: every mode refuses it with
// the message, and no condition is made.
TEST_P(RicercaDbTest, ANullCharacterInTheTextIsRefusedWithAMessage)
{
    scheda("1", "abc");
    const QString nulli[] = {QString(QChar(u'\0')), u"ab"_s + QChar(u'\0') + u"zz"_s, QChar(u'\0') + u"%"_s};
    for (const QString &modo : modiTesto())
        for (const QString &testo : nulli) {
            SCOPED_TRACE(modo.toStdString());
            QString errore;
            EXPECT_FALSE(condizioneRicerca(u"KQ01_NOTE"_s, u"String"_s, modo, testo, engine(), &errore));
            EXPECT_EQ(errore, kRicercaCarattereNullo);
        }
    // The same text without it searches as ever.
    QString errore;
    const auto c = condizioneRicerca(u"KQ01_NOTE"_s, u"String"_s, u"Contiene"_s, u"abzz"_s, engine(), &errore);
    ASSERT_TRUE(c);
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_EQ(trova(u"1=1"_s, *c), QStringList{});
}

TEST_P(RicercaDbTest, TheCallersFilterWithOrStillBindsTheSearch)
{
    scheda("1", "abc", "A");
    scheda("2", "xyz", "A");
    scheda("3", "xyz", "C");
    scheda("4", "abc", "S");
    const auto cond = condizioneRicerca(QStringLiteral("KQ01_NOTE"), QStringLiteral("String"),
                                        QStringLiteral("=AllaLettera"), QStringLiteral("abc"), engine());
    ASSERT_TRUE(cond);
    // Joined bare ("note = 'abc' AND stato = 'A' OR stato = 'C'") row 3 would slip through.
    EXPECT_EQ(trova(QStringLiteral("KQ01_STATO = ? OR KQ01_STATO = 'C'"), *cond, {DbValue("A")}),
              QStringList{QStringLiteral("1")});
}

TEST_P(RicercaDbTest, NumbersAndGroupedFilters)
{
    scheda("1", "C1", "A", Amount(12));
    scheda("2", "C1", "A", *Amount::fromDecimalString(u"12.5"));
    scheda("3", "C2", "A", Amount(30));
    const auto uguale = condizioneRicerca(QStringLiteral("KQ01_MT_CARICO"), QStringLiteral("Currency"),
                                          QStringLiteral("="), QStringLiteral("12,5"), engine());
    const auto maggiore = condizioneRicerca(QStringLiteral("KQ01_MT_CARICO"), QStringLiteral("Currency"),
                                            QStringLiteral(">"), QStringLiteral("12"), engine());
    const auto valore = condizioneRicerca(QStringLiteral("KQ01_MT_CARICO"), QStringLiteral("String"),
                                          QStringLiteral("=Valore"), QStringLiteral("12"), engine());
    EXPECT_EQ(trova(QStringLiteral("1=1"), *uguale), QStringList{QStringLiteral("2")});
    EXPECT_EQ(trova(QStringLiteral("1=1"), *maggiore), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(trova(QStringLiteral("1=1"), *valore), QStringList{QStringLiteral("1")});
    // To the letter, a numeric column still compares as a number.
    const auto lettera = condizioneRicerca(QStringLiteral("KQ01_MT_CARICO"), QStringLiteral("String"),
                                           QStringLiteral("=AllaLettera"), QStringLiteral("12"), engine());
    EXPECT_EQ(trova(QStringLiteral("1=1"), *lettera), QStringList{QStringLiteral("1")});

    // A filter ending with GROUP BY, narrowed by a typed search.
    const auto c = condizioneRicerca(QStringLiteral("KQ01_NOTE"), QStringLiteral("String"),
                                     QStringLiteral("Inizia con"), QStringLiteral("c1"), engine());
    const QueryComposta q =
        componiQuery(QStringLiteral("KQ01_NOTE AS Cliente, COUNT(*) AS Pezzi FROM KQ01_SCHEDE"),
                     QStringLiteral("1=1 GROUP BY KQ01_NOTE"), {}, *c, QStringLiteral("Cliente"));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), q.sql, q.params));
    ASSERT_EQ(m.totale(), 1);
    EXPECT_EQ(m.testo(0, 0), QStringLiteral("C1"));
    EXPECT_EQ(m.testo(0, 1), QStringLiteral("2"));
    EXPECT_EQ(m.intestazioni(), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Pezzi")}));
}

// The captions a clerk reads over columns named as the tables name them;
// the header gives the name in its tooltip, and the names stay the model's.
TEST_P(RicercaDbTest, ReadableCaptionsKeepTheColumnNames)
{
    struct Caso {
        const char *nome, *didascalia;
    };
    for (const Caso &c : {Caso{"KQ02_MT_LORDI", "Mt. lordi"}, Caso{"KQ01_COD_NUMERO_KQ02", "Disposizione"},
                          Caso{"KQ02_NUM_PACKL_KQ04", "Packing list"}, Caso{"kq02_num_pezza", "Pezza"},
                          Caso{"KQ02_OPERATORE_KQ06", "Operatore"}, Caso{"KQ01_NUM_RIGHE_CLI", "Num. righe cli"},
                          Caso{"Cliente", "Cliente"}, Caso{"Disposizione_Numero", "Disposizione_Numero"},
                          Caso{"testrob", "Numero originario"}, Caso{"TESTROB", "Numero originario"},
                          Caso{"KQ02_NUMDIFP", "Difetti P"}, Caso{"kq02_percbon", "% bonifico"},
                          // Fatturazione's list, the delivery note's sums, the packing machine's columns.
                          Caso{"CG16_RAGSOANAG", "Ragione sociale"}, Caso{"KQ01_CLI_1", "Cliente fatturazione"},
                          Caso{"kq01_stato", "Stato"}, Caso{"qtanet0", "Mt. netti (1ª scelta lordi)"},
                          Caso{"COLLI", "Colli"}, Caso{"KQ02_TarLogisC", "Mov. logistica carico"},
                          Caso{"KQ02_FATDAT", "Data fattura"}, Caso{"KQ02_DSBLOCCO", "Data sblocco"}})
        EXPECT_EQ(didascaliaColonna(QString::fromLatin1(c.nome)), QString::fromUtf8(c.didascalia)) << c.nome;

    scheda("1", "C1", "A", Amount(12));
    ModelloGriglia m;
    m.setDidascalieLeggibili(true);
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_MT_CARICO AS Carico FROM KQ01_SCHEDE")));
    EXPECT_EQ(m.intestazioni(), (QStringList{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("Carico")}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Disposizione"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("KQ01_COD_NUMERO_KQ02"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Carico"));
}

TEST_P(RicercaDbTest, AHundredThousandRowsOpenAtOnce)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_MT_CARICO) "
        "SELECT substr(CAST(1000000 + i AS TEXT), 2, 6), i FROM n")));
    ModelloGriglia m;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_MT_CARICO AS Metri "
                                                "FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02")));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(m.totale(), 100000);
    EXPECT_EQ(m.rowCount(), 100000);
    EXPECT_EQ(m.testo(0, 0), QStringLiteral("000001"));
    EXPECT_EQ(m.testo(99999, 0), QStringLiteral("100000"));
    EXPECT_EQ(m.testo(54321, 1), QStringLiteral("54322"));
    EXPECT_EQ(m.testo(100000, 0), QString()); // past the end
}

// Each row's values where it stands on its page, the hidden column kept
// apart from the shown ones: on the first page, the pages read on demand and
// the last one, short.
TEST_P(RicercaDbTest, EveryPageGivesEachRowItsOwnValues)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NOTE, KQ01_MT_CARICO) "
        "SELECT substr(CAST(1000 + i AS TEXT), 2, 3), 'n' || i, i * 10 FROM n")));
    ModelloGriglia m;
    m.setColonnaNascosta(QStringLiteral("Nota"));
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_NOTE AS Nota, "
                                                "KQ01_MT_CARICO AS Metri FROM KQ01_SCHEDE "
                                                "ORDER BY KQ01_COD_NUMERO_KQ02")));
    ASSERT_EQ(m.rowCount(), 450);
    EXPECT_EQ(m.intestazioni(), (QStringList{QStringLiteral("Codice"), QStringLiteral("Metri")}));
    for (const int riga : {0, 199, 200, 331, 400, 449, 1}) {
        SCOPED_TRACE(riga);
        const int i = riga + 1;
        EXPECT_EQ(m.testo(riga, 0), QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
        EXPECT_EQ(m.valore(riga, 1), DbValue(Amount(i * 10)));
        EXPECT_EQ(m.valoreNascosto(riga), DbValue(QStringLiteral("n%1").arg(i)));
        EXPECT_TRUE(m.valore(riga, 2).isNull()); // no third shown column
        EXPECT_TRUE(m.valore(riga, -1).isNull());
    }
    EXPECT_TRUE(m.valoreNascosto(450).isNull());
}

TEST_P(RicercaDbTest, PagesOfAnOrderWithTiesNeitherRepeatNorSkipRows)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NOTE) "
        "SELECT CAST(i * 7919 % 5003 AS TEXT), CAST(i % 3 AS TEXT) FROM n")));
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_NOTE, KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE "
                                                "ORDER BY KQ01_NOTE -- ties")));
    QSet<QString> visti;
    QString precedente;
    for (int i = 0; i < m.totale(); ++i) {
        const QString nota = m.testo(i, 0);
        EXPECT_LE(precedente, nota);
        precedente = nota;
        visti.insert(m.testo(i, 1));
    }
    EXPECT_EQ(visti.size(), 5000);
}

// The count put off: the first page alone, then rows by scrolling on and/or
// by the count; an order with ties neither repeats nor skips rows across the
// first page and the later ones, and the rows end where the query does
// (a last page exactly full included).
TEST_P(RicercaDbTest, PutOffCountGrowsTheRowsWithoutRepeatsOrGaps)
{
    struct Caso {
        int righe;
        int scorrimenti; // fetchMore calls before the count (or to the end without it)
        bool conta;
    };
    const Caso casi[] = {
        {150, 0, false}, {600, 0, true}, {600, 1, true}, {600, 5, false}, {450, 9, false}, {200, 2, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << c.righe << " rows, " << c.scorrimenti << " fetches, count " << c.conta);
        ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        ASSERT_TRUE(EseguiSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NOTE) "
            "SELECT CAST(i * 7919 % 5003 AS TEXT), CAST(i % 3 AS TEXT) FROM n").arg(c.righe)));
        ModelloGriglia m;
        m.setConteggioDifferito(true);
        ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_NOTE, KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE "
                                                    "ORDER BY KQ01_NOTE")));
        const int prima = std::min(c.righe, int(ModelloGriglia::RighePerPagina));
        EXPECT_EQ(m.rowCount(), prima);
        EXPECT_EQ(m.conteggioCompleto(), c.righe < ModelloGriglia::RighePerPagina);
        for (int k = 0; k < c.scorrimenti; ++k)
            m.fetchMore({});
        if (c.conta) {
            ASSERT_TRUE(m.completaConteggio());
        }
        EXPECT_TRUE(m.conteggioCompleto());
        EXPECT_FALSE(m.canFetchMore({}));
        ASSERT_EQ(m.rowCount(), c.righe);
        QSet<QString> visti;
        QString precedente;
        for (int i = 0; i < m.rowCount(); ++i) {
            const QString nota = m.testo(i, 0);
            EXPECT_LE(precedente, nota) << "row " << i;
            precedente = nota;
            visti.insert(m.testo(i, 1));
        }
        EXPECT_EQ(visti.size(), c.righe);
    }
}

// The count read in the background: the rows grow to the whole query when
// it arrives; a count of an earlier run (a new query meanwhile) is thrown
// away, and the new run's own count is the one that counts; a count the
// database refuses leaves the rows read so far.
TEST_P(RicercaDbTest, BackgroundCountArrivesForItsOwnRunOnly)
{
    auto riempi = [](int righe) {
        return EseguiSql(QStringLiteral("DELETE FROM KQ01_SCHEDE"))
               && EseguiSql(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NOTE) "
                      "SELECT CAST(i AS TEXT), CAST(i % 3 AS TEXT) FROM n").arg(righe));
    };
    // Waits for the model's answer (arrived or failed), events processed.
    auto attendi = [](ModelloGriglia &m) {
        QElapsedTimer t;
        t.start();
        while (m.conteggioInCorso() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !m.conteggioInCorso();
    };
    const QString tutte = QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_NOTE FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02");
    ASSERT_TRUE(riempi(650));
    int arrivati = 0, falliti = 0;
    {
        ModelloGriglia m;
        QObject::connect(&m, &ModelloGriglia::conteggioArrivato, [&] { ++arrivati; });
        QObject::connect(&m, &ModelloGriglia::conteggioFallito, [&] { ++falliti; });
        m.setConteggioDifferito(true);
        ASSERT_TRUE(m.esegui(conn(), tutte));
        m.contaInDisparte();
        EXPECT_TRUE(m.conteggioInCorso());
        EXPECT_EQ(m.rowCount(), ModelloGriglia::RighePerPagina); // the screen is not held
        ASSERT_TRUE(attendi(m));
        EXPECT_EQ(arrivati, 1);
        EXPECT_TRUE(m.conteggioCompleto());
        ASSERT_EQ(m.rowCount(), 650);
        EXPECT_EQ(m.testo(649, 0).trimmed(), QStringLiteral("99")); // text order, the last row read on demand
        // Counted already: nothing more to count.
        m.contaInDisparte();
        EXPECT_FALSE(m.conteggioInCorso());

        // A new filter before the count of the old one arrives: only the new
        // run's count is applied.
        arrivati = 0;
        ASSERT_TRUE(m.esegui(conn(), tutte));
        m.contaInDisparte();
        ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_NOTE FROM KQ01_SCHEDE "
                                                    "WHERE KQ01_NOTE = '1' ORDER BY KQ01_COD_NUMERO_KQ02")));
        EXPECT_FALSE(m.conteggioInCorso());
        m.contaInDisparte();
        ASSERT_TRUE(attendi(m));
        for (int k = 0; k < 10; ++k) // the stale answer too has had its turn
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(arrivati, 1);
        EXPECT_EQ(m.rowCount(), 217); // 1, 4, ..., 649
        EXPECT_EQ(m.testo(216, 1), QStringLiteral("1"));

        // The count refused: the rows read so far stay, the failure is told.
        ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_NOTE FROM KQ01_SCHEDE "
                                                    "WHERE KQ01_NOTE <> '7' ORDER BY 1")));
        ASSERT_TRUE(EseguiSql(QStringLiteral("ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_SCHEDE_VIA")));
        m.contaInDisparte();
        ASSERT_TRUE(attendi(m));
        ASSERT_TRUE(EseguiSql(QStringLiteral("ALTER TABLE KQ01_SCHEDE_VIA RENAME TO KQ01_SCHEDE")));
        EXPECT_EQ(falliti, 1);
        EXPECT_TRUE(m.conteggioRifiutato());
        EXPECT_FALSE(m.conteggioCompleto());
        EXPECT_EQ(m.rowCount(), ModelloGriglia::RighePerPagina);
        // A model that goes while its count still runs waits for it.
        m.contaInDisparte();
    }
}

TEST_P(RicercaDbTest, ARejectedQueryLeavesTheRowsShown)
{
    scheda("1", "a");
    ModelloGriglia m;
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_NOTE FROM KQ01_SCHEDE")));
    EXPECT_FALSE(m.esegui(conn(), QStringLiteral("SELECT nonesiste FROM KQ01_SCHEDE")));
    EXPECT_EQ(m.totale(), 1);
    EXPECT_EQ(m.testo(0, 0), QStringLiteral("a"));
    // A query with its own LIMIT is paged from outside.
    ASSERT_TRUE(m.esegui(conn(), QStringLiteral("SELECT KQ01_NOTE FROM KQ01_SCHEDE LIMIT 5;")));
    EXPECT_EQ(m.totale(), 1);
}

TZ_INSTANTIATE_DB_TEST(RicercaDbTest);

} // namespace
} // namespace tz
