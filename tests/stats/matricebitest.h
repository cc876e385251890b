/*
 * Builds a small fixed database for tests of the indicator matrix and hands them a matrix ready to
 * compute on it. SetUp registers the areas, prepares the database, writes the cost file and
 * inserts operators, work orders, pieces, defects and planned days. A test then takes a matrix set
 * to March 2026 from matrice(), or checks April's totals through totaliDiAprile(), which starts
 * from that same matrix. Expected figures rest on these rows, so changing a metre, a time or a
 * date here shifts them.
 */
#pragma once
// The indicator matrix on every engine: two work orders of two customers,
// three counted pieces (plus an unworked return and a piece of department
// 999), three planned days, a cost file of four items.
#include "stats/colonnabi.h"
#include "stats/frmstatbi.h"
#include "stats/frmstatbistorico.h"
#include "stats/frmstatpers.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/ui/prompt.h"
#include "core/globals.h"
#include "platform/db/contaistruzioni.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "quality/letturaafette.h"
#include "quality/qualityarea.h"
#include "quality/statistiche.h"
#include "stats/statsarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QScreen>

namespace tz::stats::matricetest {

using namespace Qt::StringLiterals;

inline void matriceAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

class MatriceBIDb : public tz::test::DbTest {
protected:
    // The order matters: the base set-up comes first, then the database with its areas, and only
    // then the inserts, which need the tables.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&matriceAree);
        QDir().mkpath(m_folder->file(u"bi"_s));
        globals().CartellaBI = m_folder->file(u"bi"_s);
        // Costs are written with a decimal comma, as in 0,5, so reading them depends on Italian
        // number parsing.
        m_folder->write(u"bi/qzbi.ini"_s, "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0,5\r\n[110]\r\nVALUNI=10\r\n"
                                          "[510]\r\nVALUNI=0,01\r\n[530]\r\nVALUNI=0,5\r\n[550]\r\nVALUNI=1\r\n");
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE) VALUES "
             "('OP1', '1', '00001'), ('OP2', '10', '00002'), ('OP9', '999', '00009')"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
             "('26000001', 1001, 'ART1', 2), ('26000002', 1005, 'ART2', 3)"_s);
        struct {
            const char *dispo;
            int prog;
            int metri;
            const char *operatore;
            // Counted metres are 100 + 50 + 80 = 230; the 40 of piece 8500 and the 200 of OP9
            // would show up in any sum that failed to leave them out.
            int giorno, lav, net, numero;
        } pezze[] = {{"26000001", 1, 100, "OP1", 2, 3000, 1800, 1}, {"26000001", 2, 50, "OP2", 3, 600, 300, 2},
                     {"26000002", 1, 80, "OP1", 3, 1800, 1200, 3}, {"26000001", 8500, 40, "OP1", 4, 600, 600, 4},
                     {"26000002", 2, 200, "OP9", 5, 600, 600, 5}};
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri, DbValue(QDateTime(QDate(2026, 3, p.giorno), QTime())),
                  QString::fromLatin1(p.operatore), p.lav, p.net, p.numero});
        // Piece 1 of the first work order carries three defects that differ only in size, which
        // tells a count of defects from a count of defective pieces.
        for (const auto &[dispo, prog, dim] : {std::tuple{"26000001", 1, "P"}, {"26000001", 1, "M"},
                                               {"26000001", 1, "K"}, {"26000002", 1, "G"}})
            exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
                 "VALUES (?, ?, ?, 'AB1')"_s,
                 {QString::fromLatin1(dispo), prog, QString::fromLatin1(dim)});
        for (int g : {2, 3, 4})
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s,
                 {DbValue(QDateTime(QDate(2026, 3, g), QTime()))});
        // A planned day outside March: it must not raise March's three, and it is the one planned
        // day April has.
        exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDateTime(QDate(2026, 4, 1), QTime()))});
    }

    // A failed ASSERT leaves only this helper, not its caller; the failure is still recorded with
    // the engine's error and the SQL.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }

    MatriceBI matrice(ChiaveMatrice chiave)
    {
        MatriceBI m(ProfiloMatrice::Completa, conn());
        m.chiave = chiave;
        m.campi.daData = u"01/03/2026"_s;
        m.campi.aData = u"31/03/2026"_s;
        m.totali = {u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
        return m;
    }

    // The totals column of April on paid minutes tottempo (500,00 of
    // personnel, 1.000,00 in all), each row as expected.
    void totaliDiAprile(const char *tottempo, const std::vector<std::pair<int, const char *>> &attese)
    {
        // All pieces are dated in March, so April's column has one planned day and the typed
        // totals but no production.
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.daData = u"01/04/2026"_s;
        m.campi.aData = u"30/04/2026"_s;
        m.totali = {QString::fromLatin1(tottempo), u"500,00"_s, u"1.000,00"_s};
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        for (const auto &[r, t] : attese)
            EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "row " << r;
    }
};

} // namespace tz::stats::matricetest
