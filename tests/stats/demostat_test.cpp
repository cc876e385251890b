// The demo of the statistics: on a new demo folder the cost run of the
// current month hands totals over and the matrix by customer colours its
// customer columns; a second run adds nothing.
#include "stats/demostat.h"
#include "stats/colonnabi.h"
#include "stats/grigliamensile.h"
#include "stats/esportamatricebi.h"
#include "platform/workbook/workbook.h"
#include "stats/costopersonale.h"
#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "masterdata/masterdataarea.h"
#include "quality/qualityarea.h"
#include "printing/printingarea.h"
#include "stats/statsarea.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::stats;

TEST(DemoStatistiche, TheMonthHasCostsAndColouredCustomerColumns)
{
    registerQualityArea();
    registerMasterdataArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
    // The demo's settings are loaded into the globals: the suites after this one get theirs back.
    struct Ripristino {
        Globals salvati = globals();
        ~Ripristino() { globals() = salvati; }
    } ripristino;
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    ASSERT_TRUE(preparaStatisticheDemo(folder.path(), conn, &error)) << error.toStdString();
    ASSERT_TRUE(preparaStatisticheDemo(folder.path(), conn, &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    CaricaAmbiente();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"StatBI"_s), u"S"_s);
    EXPECT_FALSE(globals().CartellaBI.isEmpty());

    auto conta = [&](const QString &sql) {
        Query q(conn);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        return q.next() ? q.value(0).integer() : -1;
    };
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 LIKE 'BI%'"_s), 6);
    const auto clock = conta(u"SELECT COUNT(*) FROM KQ24_CTIME"_s);

    const QDate oggi = QDate::currentDate();
    const QDate dal(oggi.year(), oggi.month(), 1);
    const EsitoCosto costo = CostoPersonale(ProfiloCosto::Periodo(), conn).calcola(dal, oggi);
    ASSERT_TRUE(costo.riuscito()) << costo.errore.toStdString();
    ASSERT_TRUE(costo.totali);
    for (const QString &t : {costo.totali->tottempo, costo.totali->totcosti, costo.totali->totcostitot})
        EXPECT_GT(NullInValuta(DbValue(t)), Amount()) << t.toStdString();
    // Departments 2 and 3 have their own subtotals.
    const QString tabella = costo.tabella.dump();
    for (const char *r : {"reparto: 1", "reparto: 2", "reparto: 3", "BI4", "BI5"})
        EXPECT_TRUE(tabella.contains(QString::fromLatin1(r))) << r;

    MatriceBI m(ProfiloMatrice::Completa, conn);
    m.campi.daData = dal.toString(u"dd/MM/yyyy"_s);
    m.campi.aData = oggi.toString(u"dd/MM/yyyy"_s);
    m.totali = *costo.totali;
    ASSERT_TRUE(m.calcolaGriglia(&error)) << error.toStdString();
    ASSERT_GE(m.griglia.colonne(), 4); // TOT and both customers at least
    bool colorato = false;
    for (int c = 2; c < m.griglia.colonne(); ++c)
        for (int r : {1, 13, 20})
            if (const auto k = m.griglia.colore(r, c); k && *k != 0xFFFFFF)
                colorato = true;
    EXPECT_TRUE(colorato);
    EXPECT_TRUE(m.griglia.testo(0, 2).startsWith(u"100"_s)) << m.griglia.testo(0, 2).toStdString();

    // The workbook export copies the demo's own template.
    const QString libro = folder.file(u"Export.xlsx"_s);
    ASSERT_TRUE(scriviLibroMatriceBI(m.griglia, RigheLibroBI::Tutte, modelloMatriceBI(), libro, &error))
        << error.toStdString();
    {
        QString e;
        const auto letto = workbook::Workbook::open(libro, &e);
        ASSERT_TRUE(letto) << e.toStdString();
        ASSERT_TRUE(letto->sheet(0));
        EXPECT_EQ(letto->sheet(0)->text(1, 1), m.griglia.testo(0, 0).trimmed());
        EXPECT_EQ(letto->sheet(1) ? letto->sheet(1)->text(1, 1).left(7) : QString(), u"Modello"_s);
    }

    // The reduced matrix shows the same month.
    MatriceBI rid(ProfiloMatrice::Ridotta, conn);
    rid.campi = m.campi;
    rid.totali = m.totali;
    ASSERT_TRUE(rid.calcolaGriglia(&error)) << error.toStdString();
    EXPECT_GT(NullInValuta(DbValue(rid.griglia.testo(13, 1))), Amount());
    EXPECT_GE(rid.griglia.colonne(), 4);

    // The matrix by month: metres in this month, in the same month of last
    // year and in last year's January; both years' totals.
    GrigliaMensile mesi(conn);
    mesi.anno = oggi.year();
    ASSERT_TRUE(mesi.calcola(&error)) << error.toStdString();
    const QVector<ColonnaMensile> colonne = colonneMensili(oggi.year());
    for (const ColonnaMensile &k : colonne) {
        if (k.colonna == 0 || k.dal.month() > oggi.month() || k.tipo == TipoColonnaMensile::Quadrimestre)
            continue;
        if (k.tipo == TipoColonnaMensile::Mese && k.dal.month() != oggi.month() && k.dal.month() != 1)
            continue;
        EXPECT_GT(NullInValuta(DbValue(mesi.matrice.griglia.testo(10, k.colonna))), Amount())
            << k.colonna << " " << mesi.matrice.griglia.testo(0, k.colonna).toStdString();
        EXPECT_GT(NullInValuta(DbValue(mesi.totaliColonne()[k.colonna].tottempo)), Amount()) << k.colonna;
    }

    // A second run wrote nothing more.
    ASSERT_TRUE(preparaStatisticheDemo(folder.path(), conn, &error));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ24_CTIME"_s), clock);
}

} // namespace
} // namespace tz::test
