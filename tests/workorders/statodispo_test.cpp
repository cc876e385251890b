/*
 * Checks the rules that turn a work order's stored state and dates into the columns to write, and
 * the readings that go the other way, from stored values to boxes, texts and a yes or no. The two
 * table tests pass a row, a fixed day and some flags to a function that returns column and value
 * pairs, then compare the whole list as one text. The order of the columns is therefore part of
 * what is expected. The last test covers the save time, which does follow the real clock.
 */
#include "workorders/statodispo.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// Passed in as today, so the expected texts hold on whatever day the tests run.
const QDate kSdOggi(2026, 5, 4);
const QDateTime kSdData(QDate(2026, 5, 4), QTime(0, 0));
const QDateTime kSdPrima(QDate(2026, 1, 2), QTime(0, 0));

// Null prints as "Null" and empty text as nothing, so "KQ01_FLAG5=" and "KQ01_Dataeva=Null" stay
// distinct. Any other value is read as a date and loses its time of day.
QString sdMostra(const RecordValues &v)
{
    QStringList out;
    for (const auto &p : v)
        out << p.first + u'=' + (p.second.isNull() ? u"Null"_s : p.second.isText() ? p.second.text()
                                                                                   : p.second.dateTime().date().toString(Qt::ISODate));
    return out.join(u", "_s);
}

TEST(StatoDispo, EveryTransitionWritesItsColumns)
{
    const RigaStato senzaVisita{u"A"_s, DbValue(), DbValue()};
    const RigaStato conVisita{u"C"_s, kSdPrima, DbValue()};
    // 1 January 2001 counts as no visit: ChiusuraEvasa leaves the date in conVisita alone but
    // writes KQ01_D_VISITATA over this one.
    const RigaStato visita2001{u"C"_s, QDateTime(QDate(2001, 1, 1), QTime(0, 0)), DbValue()};
    // evasa decides the letter for DataVisitata: C when false, S when true. ResoCompleto writes
    // the visit date even over a real one, while PackingListEliminato goes back to C and returns
    // no date column.
    struct Caso {
        Transizione t;
        RigaStato riga;
        bool evasa;
        QString atteso;
    } casi[] = {
        {Transizione::ChiusuraStazione, senzaVisita, false, u"KQ01_STATO=C, KQ01_D_VISITATA=2026-05-04"_s},
        {Transizione::DataVisitata, senzaVisita, false, u"KQ01_D_VISITATA=2026-05-04, KQ01_STATO=C"_s},
        {Transizione::DataVisitata, senzaVisita, true, u"KQ01_D_VISITATA=2026-05-04, KQ01_STATO=S"_s},
        {Transizione::DataEvasa, conVisita, false, u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S"_s},
        {Transizione::DataEvasa, senzaVisita, false,
         u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S, KQ01_D_VISITATA=2026-05-04"_s},
        {Transizione::EvasioneMassiva, visita2001, false,
         u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S, KQ01_D_VISITATA=2026-05-04"_s},
        {Transizione::ChiusuraEvasa, conVisita, false, u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S"_s},
        {Transizione::ChiusuraEvasa, visita2001, false,
         u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S, KQ01_D_VISITATA=2026-05-04"_s},
        {Transizione::PackingListDefinitivo, conVisita, false, u"KQ01_D_EVASA=2026-05-04, KQ01_STATO=S"_s},
        {Transizione::ResoCompleto, conVisita, false,
         u"KQ01_STATO=S, KQ01_D_VISITATA=2026-05-04, KQ01_D_EVASA=2026-05-04"_s},
        {Transizione::PackingListEliminato, conVisita, false, u"KQ01_STATO=C"_s},
        {Transizione::SegnalaChiusura, conVisita, false, u"KQ01_FLAG5=V, KQ01_Dataeva=2026-05-04"_s},
        {Transizione::SegnalaSoloFlag, conVisita, false, u"KQ01_FLAG5=V"_s},
        {Transizione::DesegnalaChiusura, conVisita, false, u"KQ01_FLAG5=, KQ01_Dataeva=Null"_s},
        {Transizione::InviaMagazzino, conVisita, false, u"KQ01_STAMP=I"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(sdMostra(valoriTransizione(c.t, c.riga, kSdOggi, c.evasa)), c.atteso) << int(c.t);
    // Kept out of the table because sdMostra would hide the time, and the time is what matters
    // here. The size is asserted first, since the lines below index both entries.
    const RecordValues stampata = valoriTransizione(Transizione::Stampata, conVisita, kSdOggi);
    ASSERT_EQ(stampata.size(), 2);
    EXPECT_EQ(stampata[0].second.text(), u"S"_s);
    // Whole seconds only; an invalid QTime would give -1 and fail as well.
    EXPECT_EQ(stampata[1].second.dateTime().time().msec(), 0);
}

TEST(StatoDispo, TheFormsSaveMapsItsBoxes)
{
    // With the first box off, the other two choose the letter: second C, third F, none A, even
    // from a stored S. An empty atteso means there is nothing to write.
    struct Caso {
        CaselleStato caselle;
        RigaStato riga;
        bool duplicazione;
        bool nuova;
        QString atteso;
    } casi[] = {
        // "Evasa" keeps the state; "F" and "C" get the dispatch dated, "S" and Null nothing.
        {{true, true, true}, {u"F"_s, kSdPrima, DbValue()}, false, false, u"KQ01_D_EVASA=2026-05-04"_s},
        {{true, true, false}, {u"C"_s, DbValue(), DbValue()}, false, false, u"KQ01_D_EVASA=2026-05-04, KQ01_D_VISITATA=2026-05-04"_s},
        {{true, true, false}, {u"S"_s, DbValue(), DbValue()}, false, false, u""_s},
        {{true, true, false}, {u"s"_s, DbValue(), DbValue()}, false, false, u""_s},
        {{true, false, false}, {DbValue(), DbValue(), DbValue()}, false, false, u""_s},
        {{false, true, false}, {u"A"_s, DbValue(), DbValue()}, false, false, u"KQ01_STATO=C"_s},
        {{false, false, true}, {u"A"_s, DbValue(), DbValue()}, false, false, u"KQ01_STATO=F"_s},
        {{false, false, false}, {u"S"_s, DbValue(), DbValue()}, false, false, u"KQ01_STATO=A"_s},
        {{true, true, false}, {u"C"_s, DbValue(), DbValue()}, true, false, u"KQ01_STATO=S"_s},
        {{true, false, false}, {DbValue(), DbValue(), DbValue()}, false, true,
         u"KQ01_STATO=S, KQ01_D_EVASA=2026-05-04, KQ01_D_VISITATA=2026-05-04"_s},
    };
    // Two cases share the same boxes and the same C row and differ only in duplicazione: false
    // dates the dispatch and the missing visit, true writes S and no dates.
    for (const Caso &c : casi)
        EXPECT_EQ(sdMostra(valoriStatoSalvataggio(c.caselle, c.riga, kSdOggi, c.duplicazione, c.nuova)), c.atteso)
            << c.atteso.toStdString();
}

TEST(StatoDispo, BoxesAndSignalReadTheStoredValues)
{
    EXPECT_EQ(caselleDaStato(u"S"_s), (CaselleStato{true, true, false}));
    EXPECT_EQ(caselleDaStato(u"C"_s), (CaselleStato{false, true, false}));
    EXPECT_EQ(caselleDaStato(u"F"_s), (CaselleStato{true, true, true}));
    // A letter an outside writer left in lower case, or with blanks, is
    // the same state: the queries read the column case-blind.
    EXPECT_EQ(caselleDaStato(u"s"_s), (CaselleStato{true, true, false}));
    EXPECT_EQ(caselleDaStato(u" c "_s), (CaselleStato{false, true, false}));
    EXPECT_EQ(caselleDaStato(u"f"_s), (CaselleStato{true, true, true}));
    EXPECT_EQ(caselleDaStato(u"A"_s), CaselleStato{});
    EXPECT_EQ(caselleDaStato(u""_s), CaselleStato{});
    EXPECT_EQ(testoStatoVisita({}), u"NON VISITATA"_s);
    // The third box is enough by itself, even with the second one off.
    EXPECT_EQ(testoStatoVisita({false, false, true}), u"VISITATA"_s);
    EXPECT_FALSE(chiusuraSegnalata(DbValue()));
    // The 2001 date reads like Null here too, so a stored date alone does not mean signalled.
    EXPECT_FALSE(chiusuraSegnalata(QDateTime(QDate(2001, 1, 1), QTime(0, 0))));
    EXPECT_TRUE(chiusuraSegnalata(kSdData));
}

TEST(StatoDispo, TheLastSaveTimeOnlyMovesForward)
{
    // Read once before the calls below. The clock may reach the next second in between, so those
    // checks use "at least" rather than equality.
    const QDateTime adesso = adessoAlSecondo();
    EXPECT_EQ(adesso.time().msec(), 0);
    EXPECT_GE(prossimoSalva(DbValue()), adesso);
    EXPECT_GE(prossimoSalva(adesso.addDays(-1)), adesso);
    // A token in this very second, or ahead of the clock: the second after it.
    const QDateTime avanti = adesso.addSecs(30);
    // Exact because the result comes from the token, not the clock: at 10:00:00 a token of
    // 10:00:30 gives 10:00:31.
    EXPECT_EQ(prossimoSalva(avanti), avanti.addSecs(1));
    // Strictly later, so two saves within one second still get different times.
    EXPECT_GT(prossimoSalva(adessoAlSecondo()), adesso);
}

} // namespace
} // namespace tz
