/*
 * Gives tests of the list and production queries a filled database and the helpers to build a
 * query, run it and read a column back. SetUp() opens the database with the registered areas and
 * then inserts the rows, so a test body starts with the data in place. A test takes its filters
 * from selezioneBase() and passes them to costruisci(), which finds the builder by print code. The
 * fragment that comes back carries SQL and parameters together and goes to colonna() for values or
 * to esegue() for a plain yes or no.
 */
#pragma once
// A small mill for the list and production queries: two customers of the
// accounting package (1001 Rossi, 1005 Bianchi) and a customer the package
// does not know (2000), four work orders, a handful of pieces on two
// packing lists (one a return "RNL"), a delivery note, a reservation, a
// time-clock day and an operator's log. Every builder of a print code runs
// through esegui(), as the run routine calls it.
#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "printing/impostazionistampe.h"
#include "printing/printingarea.h"
#include "printing/querystampa.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

namespace tz::stampe::test_elenchi {

// SetUp() hands this function to useDatabase() by address. riempi() and the builders work on
// tables of several areas, so an area whose tables they name has to be registered here.
inline void registraAreeStampe()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    registerPrintingArea();
}

// The placeholders of a query: the "?" outside its literals.
inline int segnaposti(const QString &sql)
{
    int n = 0;
    bool letterale = false;
    for (QChar c : sql) {
        // A doubled quote flips the flag twice and leaves it as it was. In 'O''Brien?' = ? the
        // first question mark lies inside the literal and the second outside, so the result is 1.
        if (c == u'\'')
            letterale = !letterale;
        else if (c == u'?' && !letterale)
            ++n;
    }
    return n;
}

// Sorts its own copy, by character code and not by number: "10" comes before "9". Expected values
// written in numeric order have to go through the same sort.
inline QStringList ordinati(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The filters as the form's load leaves them, for a print code.
inline SelezioneStampa selezioneBase(const QString &codice)
{
    SelezioneStampa sel;
    // The print code enters the selection through voce, in front of " - prova"; costruisci() asks
    // sel.codice() for it afterwards.
    sel.voce = codice + QStringLiteral(" - prova");
    sel.setCampo(0, QStringLiteral("0"));
    sel.setCampo(1, QStringLiteral("9999999"));
    sel.setCampo(2, QStringLiteral("00000000"));
    sel.setCampo(3, QStringLiteral("ZZZZZZZZ"));
    // The shared filters count a missing work-order date as 1 January 2000, so a range starting on
    // that day keeps the undated work order 26000003.
    sel.setCampo(4, QStringLiteral("01/01/2000"));
    sel.setCampo(5, QStringLiteral("31/12/2026"));
    sel.setCampo(11, QStringLiteral("01/01/2026"));
    sel.setCampo(12, QStringLiteral("31/12/2026"));
    sel.setCampo(13, QStringLiteral("31/12/2026"));
    sel.setCampo(14, QStringLiteral("01/01/2026"));
    sel.setCampo(67, QStringLiteral("31/12/2026"));
    sel.setCampo(68, QStringLiteral("01/01/2000"));
    sel.setCampo(23, QStringLiteral("0"));
    sel.setCampo(24, QStringLiteral("999999"));
    sel.setCampo(94, QStringLiteral("0"));
    sel.setCampo(106, QStringLiteral("0"));
    sel.setCampo(74, QStringLiteral("0,0000"));
    sel.setCampo(97, QStringLiteral("2026"));
    return sel;
}

class FixtureElenchi : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        // The order matters: riempi() inserts through conn(), so the database must be open and its
        // tables known before it runs.
        DbTest::SetUp();
        useDatabase(&registraAreeStampe);
        riempi();
    }

    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        // ASSERT_TRUE leaves exec() alone, not its caller: after a failed insert riempi() goes on
        // with the next one. The test is marked failed, and the first message printed is the one
        // to read.
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }

    void scheda(const QString &numero, const QString &cliente, const DbValue &data, const QString &stato,
                const QString &articolo, double carico, const QString &flag = {})
    {
        // Ten values are bound; design, colour and price are constants in the SQL. A new column
        // needs its placeholder and its parameter at the same position. Only 26000002 gets a
        // KQ01_RITOCCHI other than "000:00".
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DATA, KQ01_STATO, "
                            "KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_MT_CARICO, KQ01_FLAG1, KQ01_PREZZO, "
                            "KQ01_CONSEGNA, KQ01_ORDINE, KQ01_RITOCCHI) VALUES (?, ?, ?, ?, ?, 'D1', 'C1', ?, ?, 2, ?, ?, ?)"),
             {numero, cliente, data, stato, articolo, carico, flag, DbValue(QDate(2026, 6, 30)), QStringLiteral("ORD"),
              numero == QLatin1String("26000002") ? QStringLiteral("001:30") : QStringLiteral("000:00")});
    }

    struct Pezza {
        const char *dispo;
        int prog;
        double metri;
        QDate lavorata;
        const char *operatore;
        double tempo;
        int lista; // 0 none
        const char *tessitura;
    };

    void pezza(const Pezza &p)
    {
        // KQ02_NUM_PEZZA is the progressive plus 100 times the last digit of the work order: piece
        // 2 of 26000001 gets 102, piece 1 of 26000004 gets 401. An invalid date and list 0 are
        // stored as NULL, and the one tempo fills both time columns.
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
                            "KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_SOSP, KQ02_SCELTA, KQ02_MACCHINA, KQ02_TESSITURA, KQ02_NUMDIFP, KQ02_NUMDIFM, "
                            "KQ02_NUMDIFG, KQ02_NUMDIFS, KQ02_BONIFICO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 1, 'Z1', ?, 1, 0, 0, 0, 0)"),
             {QString::fromLatin1(p.dispo), p.prog, p.prog + 100 * QString::fromLatin1(p.dispo).right(1).toInt(),
              p.metri, p.lavorata.isValid() ? DbValue(p.lavorata) : DbValue(), QString::fromLatin1(p.operatore),
              p.tempo, p.tempo, p.lista ? DbValue(p.lista) : DbValue(), QString::fromLatin1(p.tessitura)});
    }

    void riempi()
    {
        exec(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Rossi'), (15, 'Bianchi')"));
        // Customer 1001 stands under company 1 and again under company 2, there with Bianchi's
        // registry code. A join on the customer code that forgets the company returns two rows for
        // 1001, one with the wrong name.
        exec(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
                            "VALUES (1001, 0, 1, 11), (1005, 0, 1, 15), (1001, 0, 2, 15)"));
        scheda(QStringLiteral("26000001"), QStringLiteral("1001"), DbValue(QDate(2026, 3, 10)), QStringLiteral("A"),
               QStringLiteral("ART1"), 100);
        // The article holds a quote and both LIKE wildcards, so SQL that pastes it in as text or
        // matches it as a pattern shows up.
        scheda(QStringLiteral("26000002"), QStringLiteral("1005"), DbValue(QDate(2026, 4, 1)), QStringLiteral("C"),
               QStringLiteral("O'Brien%_x"), 80, QStringLiteral("L"));
        // No date and, further down, no pieces: the row shows whether a query keeps or drops a
        // work order that has neither.
        scheda(QStringLiteral("26000003"), QStringLiteral("1001"), DbValue(), QStringLiteral("A"),
               QStringLiteral("ART2"), 50);
        scheda(QStringLiteral("26000004"), QStringLiteral("2000"), DbValue(QDate(2025, 12, 1)), QStringLiteral("S"),
               QStringLiteral("ART1"), 60);
        // List 1 went out on a delivery note; list 2 is a return.
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUMERO, KQ04_ANNO, KQ04_DATA_B, KQ04_N_BOLLA, KQ04_ANNO_B) "
                            "VALUES ('1', '2026', ?, '50', '2026'), ('RNL1-1', '2026', ?, '0', '2026')"),
             {DbValue(QDate(2026, 5, 2)), DbValue(QDate(2026, 5, 3))});
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE) "
                            "VALUES ('50', '2026', ?, 'VENDITA')"),
             {DbValue(QDate(2026, 5, 2))});
        // The list column holds 1 or 2 by the order of the inserts above, not KQ04_NUMERO: 2 is
        // the row 'RNL1-1'. List 1 holds pieces of two customers, and the same operator appears as
        // "mario" and "MARIO", so grouping by operator depends on how case is treated.
        const Pezza pezze[] = {
            {"26000001", 1, 40, QDate(2026, 3, 12), "mario", 1200, 1, "TESS A"},
            {"26000001", 2, 30, QDate(2026, 3, 13), "MARIO", 60, 0, "TESS B"},
            {"26000001", 8001, 5, QDate(2026, 3, 13), "MARIO", 600, 0, "TESS B"},
            {"26000002", 1, 50, QDate(2026, 4, 2), "LUCA", 1800, 2, "TESS A"},
            {"26000004", 1, 60, QDate(2025, 12, 2), "LUCA", 900, 1, "TESS A"},
        };
        for (const Pezza &p : pezze)
            pezza(p);
        // Customer 3000 and ART9 occur on no work order, so a query that starts from the work
        // orders does not meet this reservation.
        exec(QStringLiteral("INSERT INTO KQ23_PRENOTAZIONI (KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_MTPREN) "
                            "VALUES ('3000', 'ART9', 25)"));
        exec(QStringLiteral("INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_BADGE) VALUES ('MARIO', '7')"));
        // The time clock writes the badge as '00007' where the operator's row has '7': equal as
        // numbers, different as texts. The day is the one on which piece 1 of 26000001 was worked.
        exec(QStringLiteral("INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00007', ?, 480)"),
             {DbValue(QDate(2026, 3, 12))});
        exec(QStringLiteral("INSERT INTO KQ26_LOGOPERATORI (KQ26_OPERATORE, KQ26_DATA, KQ26_DENTRO, KQ26_FUORI) "
                            "VALUES ('mario', ?, '08:00', '17:00')"),
             {DbValue(QDate(2026, 3, 12))});
    }

    // The builder of the selection's code, as the run calls it.
    QueryStampa costruisci(SelezioneStampa &sel, Profilo profilo = Profilo::Completo)
    {
        const CostruttoreQuery *c = TabellaQuery::instance().trova(sel.codice());
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The check below then keeps an unknown code from being called through a null pointer.
        EXPECT_NE(c, nullptr) << qPrintable(sel.codice());
        if (!c)
            return {};
        ContestoQuery ctx{sel, m_imp, Database::dialect(conn()), conn(), profilo};
        return (*c)(ctx);
    }

    // The rows of a query: one column's values as text, in order.
    QStringList colonna(const Frammento &f, const QString &nome)
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(f.sql, f.params)) << qPrintable(q.lastError()) << "\n" << qPrintable(f.sql);
        while (q.next()) {
            const DbValue v = q.value(nome);
            // NULL is tested first and gets a text of its own, so it cannot be mistaken for an
            // empty string. Amounts and doubles are written with six significant digits at most:
            // 70.50 reads "70.5" and 1234567 reads "1.23457e+06".
            if (v.isNull())
                out << QStringLiteral("<null>");
            else if (v.isText())
                out << v.text();
            else if (v.type() == DbValue::Type::Integer)
                out << QString::number(v.integer());
            else if (v.type() == DbValue::Type::Amount)
                out << QString::number(v.amount().toDouble());
            else if (v.type() == DbValue::Type::Double)
                out << QString::number(v.real());
            else
                out << v.debugString();
        }
        return out;
    }

    // Runs the query, true when the database takes it.
    bool esegue(const Frammento &f, QString *errore = nullptr)
    {
        // Unlike colonna(), a refused query does not fail the test here; the caller judges the
        // result. errore is written on success too.
        Query q(conn());
        const bool ok = q.exec(f.sql, f.params);
        if (errore)
            *errore = q.lastError();
        return ok;
    }

    // Settings from an empty table. googletest builds a new fixture object for each test, so a
    // change made to them in one test does not reach the next.
    ImpostazioniStampe m_imp = ImpostazioniStampe::daTabella({}, 1);
};

} // namespace tz::stampe::test_elenchi
