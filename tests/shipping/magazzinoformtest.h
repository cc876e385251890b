/*
 * A database test fixture fills the stock tables before each test and gives the tests two ways to
 * look at the same stock query. A selection made by selezione goes through query, which turns it
 * into SQL with its parameters. From there righe reads the rows directly as short strings, while
 * layout hands the same SQL to a report object that the caller then runs. The insert helpers all
 * end in scrivi, and everything uses the connection that the base fixture provides, so
 * DbTest::SetUp has to come first.
 */
#pragma once
// The stock form on both engines: the shipping area's tables with today fixed
// at 20/03/2026.
//
// Customers 100 "ALFA TESSUTI" and 200 "BETA SPA" are in the registry, 300
// is not. Work orders:
//   26000001 (100, "C", 1000 m, ART1, 01/02/2026)
//     prog 1     300 m grade 1, inspected 01/03, list 1: note 5 of 10/03
//     prog 2     250 m grade 2, inspected 02/03, on no list
//     prog 8001   50 m grade 1 (unworked return), list 2: note 6 of 12/03
//     prog 3   200,5 m grade 9, inspected 03/03, list 3 without a note
//   26000002 (100, "A", 500 m, ART2, 05/02/2026): no pieces
//   26000003 (200, "S", 400 m, ART1, 03/02/2026): prog 1 400 m grade 1 on list 1
//   26000004 (300, "C", 100 m, ART3, 04/02/2026): prog 1 90 m grade 1 on no list
#include "shipping/magazzino/actgiacmagazzino.h"
#include "shipping/magazzino/demomagazzino.h"
#include "shipping/magazzino/esportamagazzino.h"
#include "shipping/magazzino/frmmagazzino.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <chrono>
#include <functional>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test::magazzinoformtest {

using namespace Qt::StringLiterals;
using namespace tz::magazzino;

// Both the default selection and the report clock take this day, so results do not change with the
// date on which the tests run.
inline const QDate kMfOggi(2026, 3, 20);

// The rows written in SetUp are shared by every test of the fixture: changing a metre figure, a
// date or a list number here shifts the expected results of tests that never mention it.
class MagazzinoForm : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        // The old globals are saved before they are overwritten, because they belong to the whole
        // process and would otherwise leak into the tests that follow.
        m_piede = globals().PiePagina;
        m_ditta = globals().CodiceDitta;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        // Company 1 has to agree with the CG44_DITTA_CG18 written by cliente and with the 1 that
        // query passes on.
        globals().CodiceDitta = 1;
        cliente(100, u"ALFA TESSUTI"_s);
        cliente(200, u"BETA SPA"_s);
        dispo(u"26000001"_s, 100, u"C"_s, 1000, u"ART1"_s, QDate(2026, 2, 1));
        dispo(u"26000002"_s, 100, u"A"_s, 500, u"ART2"_s, QDate(2026, 2, 5));
        dispo(u"26000003"_s, 200, u"S"_s, 400, u"ART1"_s, QDate(2026, 2, 3));
        dispo(u"26000004"_s, 300, u"C"_s, 100, u"ART3"_s, QDate(2026, 2, 4));
        lista(1, u"5"_s, QDate(2026, 3, 10));
        lista(2, u"6"_s, QDate(2026, 3, 12));
        lista(3, u"0"_s, {});
        // The four pieces of 26000001 add up to 300 + 250 + 50 + 200,5 = 800,5 m against 1000 m
        // loaded. Progressive 3 is inserted after 8001, so insertion order differs from
        // progressive order.
        pezza(u"26000001"_s, 1, Amount(300), 1, QDate(2026, 3, 1), 1);
        pezza(u"26000001"_s, 2, Amount(250), 2, QDate(2026, 3, 2), 0);
        pezza(u"26000001"_s, 8001, Amount(50), 1, QDate(2026, 3, 2), 2);
        pezza(u"26000001"_s, 3, *Amount::fromDecimalString(u"200.5"), 9, QDate(2026, 3, 3), 3);
        pezza(u"26000003"_s, 1, Amount(400), 1, QDate(2026, 3, 1), 1);
        pezza(u"26000004"_s, 1, Amount(90), 1, QDate(2026, 3, 4), 0);
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        globals().CodiceDitta = m_ditta;
        DbTest::TearDown();
    }
    // ASSERT_TRUE leaves only this function, so the remaining inserts of SetUp still run after a
    // failure; GoogleTest then skips the test body because the failure is fatal.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A customer takes two linked records: code 100 is stored in CG44_CLIFOR and points to
    // registry record 1000, which holds the name. The factor of ten keeps the two codes different,
    // so a join on the wrong one finds nothing.
    void cliente(int codice, const QString &nome)
    {
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, codice * 10}, {u"CG16_RAGSOANAG"_s, nome},
                                   {u"CG16_CITTA"_s, u"Prato"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, codice * 10}});
    }
    // The description "Cliente 100" differs on purpose from the registry name, so a result shows
    // which of the two it came from. No registry record is needed, as with customer 300.
    void dispo(const QString &numero, int cliente, const QString &stato, int caricati, const QString &art, QDate data)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_MT_CARICO"_s, Amount(caricati)},
                                  {u"KQ01_CLIENTE"_s, QString::number(cliente)},
                                  {u"KQ01_CODDES"_s, u"Cliente %1"_s.arg(cliente)},
                                  {u"KQ01_ARTICOLO"_s, art},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"V1"_s},
                                  {u"KQ01_ALTEZZA"_s, u"150"_s},
                                  {u"KQ01_DATA"_s, data}});
    }
    void lista(int id, const QString &bolla, QDate data)
    {
        RecordValues v{{u"KQ04_NUM_PACKL_KQ02"_s, id}, {u"KQ04_N_BOLLA"_s, bolla}, {u"KQ04_ANNO_B"_s, u"2026"_s}};
        // An invalid date leaves the column out of the insert, as for list 3.
        if (data.isValid())
            v.append({u"KQ04_DATA_B"_s, data});
        scrivi(u"KQ04_PACKINGLIST"_s, v);
    }
    // A lista of 0 means the piece is on no list. Piece numbers repeat across work orders:
    // progressive 1 is always 1001.
    void pezza(const QString &numero, int prog, Amount metri, int scelta, QDate visitata, int lista)
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_MT_LORDI"_s, metri},
                       {u"KQ02_SCELTA"_s, scelta},
                       {u"KQ02_NUM_PEZZA"_s, 1000 + prog},
                       {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
        if (visitata.isValid())
            v.append({u"KQ02_DATA_LAV"_s, visitata});
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    SelezioneMagazzino selezione(int tipo, QDate giorno)
    {
        SelezioneMagazzino s = selezioneMagazzinoPredefinita(kMfOggi);
        s.tipo = tipo;
        // Both date fields get the same day, as text in the day/month/year form.
        s.giorno = s.aData = giorno.toString(u"dd/MM/yyyy"_s);
        return s;
    }
    QueryComposta query(const SelezioneMagazzino &s)
    {
        QString errore;
        const std::optional<QueryComposta> q = queryMagazzino(Database::dialect(conn()), s, 1, &errore);
        // ASSERT cannot be used in a function that returns a value, so a refused selection is
        // recorded as a failure and an empty query is returned.
        EXPECT_TRUE(q) << errore.toStdString();
        return q.value_or(QueryComposta{});
    }
    // "work order/progressive" of each row of the print type's query.
    QStringList righe(const SelezioneMagazzino &s)
    {
        const QueryComposta q = query(s);
        QString errore;
        const std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn(), q.sql, q.params, &errore, false);
        EXPECT_TRUE(f) << errore.toStdString();
        QStringList out;
        if (!f)
            return out;
        // A prog still at -1 after the search means the query has no progressive column; rows then
        // read "26000001" instead of "26000001/8001".
        int numero = -1, prog = -1;
        for (int i = 0; i < f->colonne.size(); ++i) {
            // Column names are compared without regard to case, so the spelling an engine returns
            // does not matter.
            if (f->colonne[i].compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0)
                numero = i;
            if (f->colonne[i].compare(u"KQ02_COD_PROG"_s, Qt::CaseInsensitive) == 0)
                prog = i;
        }
        for (const auto &r : f->righe)
            out << NullInTesto(r[std::size_t(numero)]) + (prog >= 0 ? u"/"_s + NullInTesto(r[std::size_t(prog)]) : QString());
        return out;
    }
    // Layout must offer dataControl, env, opzioni and setText. The report comes back prepared but
    // not run, so a test can still change it first.
    template <class Layout>
    std::unique_ptr<Layout> layout(const SelezioneMagazzino &s)
    {
        const QueryComposta q = query(s);
        auto l = std::make_unique<Layout>();
        l->dataControl.connectionString = conn();
        l->dataControl.source = q.sql;
        l->dataControl.params = q.params;
        // The clock is fixed at 09:30 so that any time the report takes from it is the same on
        // each run.
        l->env.now = [] { return QDateTime(kMfOggi, QTime(9, 30)); };
        l->opzioni = s.opzioni;
        if (s.tipo == kRegistroGenerale || s.tipo == kInventarioGenerale)
            l->setText(u"lblSitGiorno"_s, s.giorno);
        return l;
    }
    QString m_piede;
    int16_t m_ditta = 0;
};

} // namespace tz::test::magazzinoformtest
