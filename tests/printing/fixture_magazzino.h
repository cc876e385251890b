/*
 * Seeds a test database with a small, fixed set of linked rows and runs the print queries over
 * them, giving back one result column as text. Setup registers the areas, opens the database,
 * loads the rows and fills the selection; a test then changes the selection or adds rows before it
 * asks for a column. That request finds the builder by its code, builds the query from the shared
 * selection and settings, and executes it on the test's connection. Expected values in tests
 * depend on the exact rows, so a changed or added row can alter the results of several prints.
 */
#pragma once
// A small mill for the stock, delivery-note, piece and test prints: two
// customers, three work orders, six pieces, two packing lists (one shipped on
// delivery note 50/2025), origin pieces and two laboratory tests. Each query
// is run on the test's database with its bound values.
#include "printing/printingarea.h"
#include "printing/querystampa.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz::test {

// Handed to useDatabase as a function pointer; inline lets several test sources include this
// header without duplicate definitions.
inline void registraAreeStampe()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    registerPrintingArea();
}

class FixtureMagazzino : public DbTest {
protected:
    // The order matters: the base setup and useDatabase come before carica, whose inserts go
    // through conn(). The selection is filled last and needs no database.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraAreeStampe);
        carica();
        // The form's defaults of the fields these prints read.
        sel.campi = {{0, QStringLiteral("0")},           {1, QStringLiteral("9999999")},
                     {2, QStringLiteral("00000000")},    {3, QStringLiteral("ZZZZZZZZ")},
                     {4, QStringLiteral("01/01/2000")},  {5, QStringLiteral("31/12/2025")},
                     {11, QStringLiteral("01/03/2025")}, {12, QStringLiteral("31/03/2025")},
                     {31, QStringLiteral("01/04/2025")}, {32, QStringLiteral("14/03/2025")},
                     {35, QStringLiteral("0")},          {36, QStringLiteral("7")},
                     {37, QStringLiteral("2025")},       {40, QStringLiteral("2025")},
                     {41, QStringLiteral("50")},         {46, QStringLiteral("01/01/2000")},
                     {47, QStringLiteral("31/12/2025")}, {52, QStringLiteral("01/03/2025")},
                     {53, QStringLiteral("31/03/2025")}, {69, QStringLiteral("2025")},
                     {85, QStringLiteral("999999")},     {86, QStringLiteral("0")},
                     {87, QStringLiteral("2025")}};
        // These choices are starting values. A test that wants another one sets it after SetUp and
        // before it calls costruisci or colonna, which hand sel to the builder at the time of the
        // call.
        sel.setOpzione(QStringLiteral("opdtddt"), 0);
        sel.setOpzione(QStringLiteral("OpCon"), 2);
        sel.setOpzione(QStringLiteral("optDettFattTR"), 0);
        sel.setOpzione(QStringLiteral("optDettFattForm"), 0);
    }

    // Inserts one row and fails the test with the table name and the database error. ASSERT_TRUE
    // needs a void function and leaves just this one, so the caller goes on to its next row; when
    // several inserts fail, read the first message first.
    void riga(const QString &tabella, const RecordValues &valori)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), valori);
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }

    // Rows are tied together by plain values: a piece names its work order by code and its packing
    // list by number, and a list names its delivery note by number and year. Change such a value
    // in both places.
    void carica()
    {
        // Takes day then month, with the year fixed: giorno(10, 3) is 10 March 2025.
        auto giorno = [](int g, int m) { return DbValue(QDate(2025, m, g)); };
        riga(QStringLiteral("KQ01_SCHEDE"),
             {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "25000001"}, {QStringLiteral("KQ01_CLIENTE"), "1001"},
              {QStringLiteral("KQ01_DATA"), giorno(10, 3)}, {QStringLiteral("KQ01_STATO"), "A"},
              {QStringLiteral("KQ01_ARTICOLO"), "ART1"}, {QStringLiteral("KQ01_DISEGNO"), "DIS1"},
              {QStringLiteral("KQ01_COLORE"), "ROSSO"}, {QStringLiteral("KQ01_FORNITORE"), "FORN1"},
              {QStringLiteral("KQ01_CODDES"), "Cliente Uno"}, {QStringLiteral("KQ01_NORMA"), "N1"},
              {QStringLiteral("KQ01_SezioneIva"), 1}});
        riga(QStringLiteral("KQ01_SCHEDE"),
             {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "25000002"}, {QStringLiteral("KQ01_CLIENTE"), "1005"},
              {QStringLiteral("KQ01_DATA"), giorno(12, 3)}, {QStringLiteral("KQ01_STATO"), "C"},
              {QStringLiteral("KQ01_ARTICOLO"), "ART2"}, {QStringLiteral("KQ01_COLORE"), "BLU"},
              {QStringLiteral("KQ01_FORNITORE"), "FORN2"}, {QStringLiteral("KQ01_CODDES"), "Cliente Cinque"},
              {QStringLiteral("KQ01_SezioneIva"), 2}});
        // This order has no date, colour or supplier, and its article differs from that of
        // 25000001 by case alone, so a filter on ART1 finds one order or two depending on how it
        // compares case.
        riga(QStringLiteral("KQ01_SCHEDE"),
             {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "25000003"}, {QStringLiteral("KQ01_CLIENTE"), "1001"},
              {QStringLiteral("KQ01_STATO"), "S"}, {QStringLiteral("KQ01_ARTICOLO"), "art1"}});

        // The list is dated 14 March and its delivery note 15 March, so a print that takes the
        // wrong one of the two dates shows it.
        riga(QStringLiteral("KQ04_PACKINGLIST"),
             {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 1}, {QStringLiteral("KQ04_NUMERO"), "1"},
              {QStringLiteral("KQ04_ANNO"), "2025"}, {QStringLiteral("KQ04_N_BOLLA"), "50"},
              {QStringLiteral("KQ04_ANNO_B"), "2025"}, {QStringLiteral("KQ04_DATA_B"), giorno(15, 3)},
              {QStringLiteral("KQ04_DATA"), giorno(14, 3)}, {QStringLiteral("KQ04_DESTINATAR"), "1001"}});
        // No delivery note number, year or dates are given here: this is the list that has not
        // left.
        riga(QStringLiteral("KQ04_PACKINGLIST"),
             {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 2}, {QStringLiteral("KQ04_NUMERO"), "2"},
              {QStringLiteral("KQ04_ANNO"), "2025"}, {QStringLiteral("KQ04_DESTINATAR"), "1005"}});
        // Number, year and date repeat those on list 1, which is what ties the two rows.
        // KQ16_DATAC is a date held as text, one day later, and the carrier has a blank at each
        // end, so trimmed and untrimmed output differ.
        riga(QStringLiteral("KQ16_BROGLIACCIO"),
             {{QStringLiteral("KQ16_NUMERO"), "50"}, {QStringLiteral("KQ16_ANNO"), "2025"},
              {QStringLiteral("KQ16_DATA"), giorno(15, 3)}, {QStringLiteral("KQ16_DATAC"), "16/03/2025"},
              {QStringLiteral("KQ16_CAUSALE"), "VENDITA"}, {QStringLiteral("KQ16_VETTORE1"), " Corriere Rossi "},
              {QStringLiteral("KQ16_COLLI"), 3}});

        // The list number and the working date are DbValue because some pieces hold null there.
        // Pieces 102, 103 and 301 have list 0 while 202 has null, which covers both forms of a
        // piece on no list; 301 has no working date. Metres add up to 155 for 25000001 (100 + 50 +
        // 5), 100 for 25000002 (80 + 20) and 10 for 25000003.
        struct Pezza {
            const char *dispo;
            int prog;
            int numero;
            DbValue packl;
            int scelta;
            DbValue lavorata;
            double metri;
        } pezze[] = {
            {"25000001", 1, 101, 1, 1, giorno(11, 3), 100},
            {"25000001", 2, 102, 0, 1, giorno(11, 3), 50},
            {"25000001", 3, 103, 0, 9, giorno(11, 3), 5},
            {"25000002", 1, 201, 2, 2, giorno(13, 3), 80},
            {"25000002", 2, 202, DbValue(), 1, giorno(13, 3), 20},
            {"25000003", 1, 301, 0, 1, DbValue(), 10},
        };
        // The last two columns are the same for the six pieces; the blanks around B1 are
        // deliberate data and reach the table as written.
        for (const Pezza &p : pezze)
            riga(QStringLiteral("KQ02_PEZZE"),
                 {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), p.dispo}, {QStringLiteral("KQ02_COD_PROG"), p.prog},
                  {QStringLiteral("KQ02_NUM_PEZZA"), p.numero}, {QStringLiteral("KQ02_NUM_PACKL_KQ04"), p.packl},
                  {QStringLiteral("KQ02_SCELTA"), p.scelta}, {QStringLiteral("KQ02_DATA_LAV"), p.lavorata},
                  {QStringLiteral("KQ02_MT_LORDI"), p.metri}, {QStringLiteral("KQ02_SOSP"), "S"},
                  {QStringLiteral("KQ02_BAGNO"), " B1 "}});
        // Piece 101: invoice 7 of 20/03, after its delivery note; piece 201:
        // invoice 7 of 10/03, on a list that has not left. Operator, times,
        // declared metres and defects of 101; the customer number of 201.
        Query q(conn());
        // The piece number picks out one row. An UPDATE that matches nothing still succeeds, so a
        // renumbered piece in the table above would leave these columns unset without failing
        // here. Declared metres are 98 against 100 gross, which tells the two columns apart in a
        // result.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_FATNUM = 7, KQ02_FATDAT = ?, KQ02_OPERATORE_KQ06 = "
                                          "'OP1', KQ02_TEMPO_NET = 600, KQ02_TEMPO_LAV = 1230, KQ02_MT_DICHIAR = 98, "
                                          "KQ02_NUMDIFP = 2 WHERE KQ02_NUM_PEZZA = 101"),
                           {giorno(20, 3)}))
            << q.lastError().toStdString();
        // Both pieces now carry invoice number 7, so the number alone finds 101 and 201 and the
        // date has to separate them.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_FATNUM = 7, KQ02_FATDAT = ?, "
                                          "KQ02_NUMPEZCLI = 'C1' WHERE KQ02_NUM_PEZZA = 201"),
                           {giorno(10, 3)}))
            << q.lastError().toStdString();

        // Customer 1001 reaches its name in two steps, through code 11 into CG16_ANAGGEN. Customer
        // 1005 has no row here, so an inner join on this table drops its orders. The name found
        // this way also differs from KQ01_CODDES, which shows the source a print used.
        riga(QStringLiteral("CG44_CLIFOR"),
             {{QStringLiteral("CG44_CLIFOR"), 1001}, {QStringLiteral("CG44_TIPOCF"), 0},
              {QStringLiteral("CG44_DITTA_CG18"), 1}, {QStringLiteral("CG44_CODICE_CG16"), 11}});
        riga(QStringLiteral("CG16_ANAGGEN"), {{QStringLiteral("CG16_CODICE"), 11}, {QStringLiteral("CG16_RAGSOANAG"), "Rossi Spa"}});

        // C1 is the customer number given to piece 201 above, so this origin piece has a match.
        riga(QStringLiteral("KQ21_PEZZEORIGINE"),
             {{QStringLiteral("KQ21_DISPNUM_KQ01"), "25000002"}, {QStringLiteral("KQ21_NUMPEZCLI_KQ02"), "C1"}});
        // C9 is on no piece, so this origin piece stays unmatched.
        riga(QStringLiteral("KQ21_PEZZEORIGINE"),
             {{QStringLiteral("KQ21_DISPNUM_KQ01"), "25000002"}, {QStringLiteral("KQ21_NUMPEZCLI_KQ02"), "C9"}});

        riga(QStringLiteral("KQ33_DISPOLABO"),
             {{QStringLiteral("KQ33_COD_NUMERO"), "2500001"}, {QStringLiteral("KQ33_CLIENTE"), "1001"},
              {QStringLiteral("KQ33_CLIENTEN"), "Cliente Uno"}});
        // The first test has a start date and the second has none. Each finds its row in
        // KQ14_LAVORAZIONI through KQ34_TEST, equal to KQ14_CODLAV.
        riga(QStringLiteral("KQ34_TESTLABO"),
             {{QStringLiteral("KQ34_COD_NUMERO_KQ33"), "2500001"}, {QStringLiteral("KQ34_PROG"), 1},
              {QStringLiteral("KQ34_TEST"), "TINT"}, {QStringLiteral("KQ34_DATAINIZIO"), giorno(10, 3)}});
        riga(QStringLiteral("KQ34_TESTLABO"),
             {{QStringLiteral("KQ34_COD_NUMERO_KQ33"), "2500001"}, {QStringLiteral("KQ34_PROG"), 2},
              {QStringLiteral("KQ34_TEST"), "EXTT"}});
        riga(QStringLiteral("KQ14_LAVORAZIONI"),
             {{QStringLiteral("KQ14_CODLAV"), "TINT"}, {QStringLiteral("KQ14_GRPLAV"), "G"},
              {QStringLiteral("KQ14_FORNITORE"), ""}});
        riga(QStringLiteral("KQ14_LAVORAZIONI"),
             {{QStringLiteral("KQ14_CODLAV"), "EXTT"}, {QStringLiteral("KQ14_GRPLAV"), "G"},
              {QStringLiteral("KQ14_FORNITORE"), "LabX"}});
    }

    // Work order 2500008, a code of seven characters, whose piece 801 on
    // list 1 (delivery note 50/2025) and free piece 803 an importer stored
    // with the blank after the code; its free piece 802 and its origin
    // piece C8 carry the code without it.
    void dispoNellAltraScrittura()
    {
        // SetUp does not call this; a test that needs these rows calls it afterwards, since piece
        // 801 relies on list 1 being loaded.
        riga(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2500008"},
                                             {QStringLiteral("KQ01_CLIENTE"), "1001"},
                                             {QStringLiteral("KQ01_STATO"), "A"},
                                             {QStringLiteral("KQ01_CODDES"), "Cliente Otto"},
                                             {QStringLiteral("KQ01_DATA"), DbValue(QDate(2025, 3, 10))}});
        // With the blank the code is eight characters long, as the other orders' codes are. Where
        // the database counts trailing blanks, a plain equality with 2500008 finds piece 802 and
        // misses 801 and 803.
        const struct {
            const char *dispo;
            int prog, numero, lista;
            const char *numPezCli;
        } pezze[] = {{"2500008 ", 1, 801, 1, "C8"}, {"2500008", 2, 802, 0, ""}, {"2500008 ", 3, 803, 0, ""}};
        // The working date follows the progressive number: 11, 12 and 13 March for 801, 802 and
        // 803.
        for (const auto &p : pezze)
            riga(QStringLiteral("KQ02_PEZZE"),
                 {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), p.dispo},
                  {QStringLiteral("KQ02_COD_PROG"), p.prog},
                  {QStringLiteral("KQ02_NUM_PEZZA"), p.numero},
                  {QStringLiteral("KQ02_NUM_PACKL_KQ04"), p.lista},
                  {QStringLiteral("KQ02_SOSP"), "S"},
                  {QStringLiteral("KQ02_NUMPEZCLI"), p.numPezCli},
                  {QStringLiteral("KQ02_SCELTA"), 1},
                  {QStringLiteral("KQ02_MT_LORDI"), 10},
                  {QStringLiteral("KQ02_DATA_LAV"), DbValue(QDate(2025, 3, 10 + p.prog))}});
        riga(QStringLiteral("KQ21_PEZZEORIGINE"),
             {{QStringLiteral("KQ21_DISPNUM_KQ01"), "2500008"}, {QStringLiteral("KQ21_NUMPEZCLI_KQ02"), "C8"}});
    }
    // The builder of the code on the selection as it stands.
    stampe::QueryStampa costruisci(const QString &codice, stampe::Profilo profilo = stampe::Profilo::Completo)
    {
        // The entry is rewritten when its code differs, so a full entry set by the test for the
        // same code is kept. The change stays in sel after the call.
        if (sel.codice() != codice)
            sel.voce = codice + QStringLiteral(" - ");
        const stampe::CostruttoreQuery *b = stampe::TabellaQuery::instance().trova(codice);
        // EXPECT is used because a function that returns a value cannot use ASSERT; an unknown
        // code fails the test and gives back an empty result instead of dereferencing null.
        EXPECT_NE(b, nullptr) << codice.toStdString();
        if (!b)
            return {};
        // The context is made anew on each call, so changes to sel or imp between two calls take
        // effect.
        stampe::ContestoQuery ctx{sel, imp, Database::dialect(conn()), conn(), profilo};
        return (*b)(ctx);
    }

    // The values of one column of the rows the code's query gives, as text.
    QStringList colonna(const QString &codice, const QString &nome,
                        stampe::Profilo profilo = stampe::Profilo::Completo)
    {
        const stampe::QueryStampa r = costruisci(codice, profilo);
        // A builder error is recorded and the query is still run, so a second failure from righe
        // may follow; the first one names the cause.
        EXPECT_TRUE(r.ok()) << codice.toStdString() << ": " << r.errore.toStdString();
        return righe(r.query, nome, codice);
    }

    // Takes any fragment, so a test can also run one it built itself; codice serves the failure
    // message. Values keep the order of the rows.
    QStringList righe(const stampe::Frammento &f, const QString &nome, const QString &codice = {})
    {
        QStringList valori;
        Query q(conn());
        // A query that fails marks the test as failed and returns an empty list, the same list
        // that a query without rows gives.
        if (!q.exec(f.sql, f.params)) {
            ADD_FAILURE() << codice.toStdString() << ": " << q.lastError().toStdString() << "\n" << f.sql.toStdString();
            return valori;
        }
        // Null becomes <null>, distinct from empty text, and text keeps its blanks. Numbers pass
        // through double and QString::number with its default six significant digits: 100 gives
        // 100 and 12.50 gives 12.5, but a numeric 2500001 gives 2.5e+06.
        while (q.next()) {
            const DbValue v = q.value(nome);
            if (v.isNull())
                valori << QStringLiteral("<null>");
            else if (v.isText())
                valori << v.text();
            else if (v.isNumber())
                valori << QString::number(v.type() == DbValue::Type::Integer ? double(v.integer())
                                          : v.type() == DbValue::Type::Amount ? v.amount().toDouble()
                                                                                : v.real());
            else
                valori << v.debugString();
        }
        return valori;
    }

    // GoogleTest makes a new fixture object for each test, so changes to the selection or the
    // settings do not carry over to the next one.
    stampe::SelezioneStampa sel;
    stampe::ImpostazioniStampe imp = stampe::ImpostazioniStampe::daTabella({}, 1);
};

} // namespace tz::test
