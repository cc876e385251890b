/*
 * Prepares the database for the mobile terminal tests and gives them helpers to fill and inspect
 * it. SetUp hands the registration function to useDatabase, then inserts two KQ01_SCHEDE rows, one
 * packing list and five pieces. Inserts go through RecordWriter, while the checks read KQ02_PEZZE
 * back with plain SQL.
 */
#include "palmaritest.h"

#include "core/coreschema.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "terminals/terminalsarea.h"
#include "workorders/workordersarea.h"

namespace tz::test {

using namespace Qt::StringLiterals;

void registraAreePalmari()
{
    registerCoreArea();
    registerWorkordersArea();
    registerShippingArea();
    // The pieces' numbering (one global number per piece) is the station's.
    registerStationArea();
    reports::registerReportLayouts();
    registerTerminalsArea();
}

void PalmariDb::SetUp()
{
    DbTest::SetUp();
    useDatabase(&registraAreePalmari);
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_CLIENTE"_s, u"501"_s}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s}, {u"KQ01_CLIENTE"_s, u"502"_s}});
    // Must come before the pieces, which store this id: 1001, 1002 and 1003 go on the list, 101.5
    // + 1234.25 + 50 = 1385.75 metres in all.
    m_pl = packingList(u"2026"_s, u"7"_s);
    pezza(1001, u"2600001"_s, 1, 101.5, u"A1"_s, m_pl, u"B7"_s);
    pezza(1002, u"2600001"_s, 2, 1234.25, u"A1"_s, m_pl);
    pezza(1003, u"2600001"_s, 3, 50, u"A2"_s, m_pl);
    pezza(2001, u"2600002"_s, 1, 80, u"A1"_s);
    pezza(123456789, u"2600002"_s, 2, 10);
}

void PalmariDb::scrivi(const QString &tabella, const RecordValues &v)
{
    // A failed ASSERT leaves only this function, so the caller carries on with its next statement.
    const RecordResult r = RecordWriter(tabella).insert(conn(), v);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

void PalmariDb::pezza(qint64 numero, const QString &dispo, int prog, double metri, const QString &cassa, qint64 pl,
                      const QString &bagno)
{
    // Stays a default DbValue when pl is 0, which is also what packingList returns if its insert
    // yields no id.
    DbValue lista;
    if (pl)
        lista = Amount((long long)pl);
    RecordValues v = {{u"KQ02_NUM_PEZZA"_s, Amount((long long)numero)},
                      {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                      {u"KQ02_COD_PROG"_s, prog},
                      {u"KQ02_MT_LORDI"_s, *Amount::fromDouble(metri)},
                      {u"KQ02_CASSA"_s, cassa},
                      {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
    // An empty bagno leaves the column out of the insert, whereas cassa is written even when
    // empty.
    if (!bagno.isEmpty())
        v.append({u"KQ02_BAGNO"_s, bagno});
    scrivi(u"KQ02_PEZZE"_s, v);
}

qint64 PalmariDb::packingList(const QString &anno, const QString &numero)
{
    const RecordResult r =
        RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), {{u"KQ04_ANNO"_s, anno}, {u"KQ04_NUMERO"_s, numero}});
    EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
    return r.id.value_or(0);
}

// The column name is pasted into the SQL because a placeholder can only bind values; "<nessuna>"
// means no row was found.
QString PalmariDb::colonna(qint64 numero, const QString &col)
{
    Query q(conn());
    EXPECT_TRUE(q.exec(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s.arg(col), {Amount((long long)numero)}))
        << q.lastError().toStdString();
    return q.next() ? NullInTesto(q.value(0)) : u"<nessuna>"_s;
}

bool PalmariDb::testoVuoto(qint64 numero, const QString &col)
{
    Query q(conn());
    // In standard SQL NULL = '' is not true, so a NULL column counts 0 and gives false.
    EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ? AND %1 = ''"_s.arg(col),
                       {Amount((long long)numero)}))
        << q.lastError().toStdString();
    return q.next() && NullInTesto(q.value(0)) == u"1"_s;
}

} // namespace tz::test
