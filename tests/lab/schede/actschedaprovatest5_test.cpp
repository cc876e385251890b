// The washing-stability sheet: its rows filled from tab 4 as typed, with the
// units, and its English title and captions.
#include "lab/schede/actschedaprovatest5.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// The sheet asks its form for two things, the norm line and the English switch. The norm here is a
// constant, so it must come out the same in both languages.
struct Modulo5 : ModuloRisultati {
    bool spunta = false;
    QString norma() const override { return u"UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)"_s; }
    bool inglese() const override { return spunta; }
};

ValoriModulo valoriTab4(const QString &titolo)
{
    ValoriModulo v;
    v.tab = 4;
    // The keys are box numbers of the form, not rows of the sheet: 21, 22 and 23 end up in
    // risultato0 to risultato2, while 19 and 20 end up in risultato3 and risultato4. The values
    // carry no units: "40" is printed as "40°C" and "-2,5" as "-2,5%".
    v.txtCampo = {{21, u"40"_s}, {22, u"Wascator"_s}, {23, u"in piano"_s}, {19, u"-2,5"_s}, {20, u"+1"_s}};
    v.testi.insert(u"tipolav"_s, titolo);
    v.note = u"Tre lavaggi"_s;
    return v;
}

// Fills a sheet and runs it on one row held in memory, so no database is needed. The document is
// returned by value because the sheet that owns it ends with this function.
rpt::Document stampa5(const Modulo5 &m, const QString &titolo)
{
    // The credit line is a global setting shared with other tests, so its old value is kept here
    // and put back right after the run.
    const QString piede = globals().PiePagina;
    globals().PiePagina = u"Stampato da prova"_s;
    ActSchedaProvaTEST5 s;
    // A fixed clock keeps the dump identical from day to day, which the golden comparison needs.
    s.env.now = [] { return QDateTime(QDate(2026, 5, 2), QTime(11, 0)); };
    // The sheet receives the address of the form, not a copy; the caller's object outlives the
    // run.
    s.setModulo(&m);
    s.riempi(valoriTab4(titolo));
    s.impostaNote(u"Tre lavaggi"_s);
    const rpt::RunResult r =
        s.run(rpt::memoryRows({u"KQ33_COD_NUMERO"_s, u"KQ34_PROG"_s, u"KQ34_TEST"_s, u"KQ33_CLIENTEN"_s},
                              {{DbValue(u"2600012"_s), DbValue(2), DbValue(u"STAB DIM LAV UMIDO"_s),
                                DbValue(u"Tessitura Beta"_s)}}));
    globals().PiePagina = piede;
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return s.document();
}

// A control that printed nothing gives an empty string, so a missing caption shows up as a failed
// comparison instead of an access past the end of the list.
QString testo5(const rpt::Document &d, const QString &c)
{
    const QStringList t = rpt::texts(d, c);
    return t.isEmpty() ? QString() : t.first();
}

TEST(ActSchedaProvaTEST5, ItalianGolden)
{
    Modulo5 m;
    const rpt::Document d = stampa5(m, u"STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"lab"_s, u"actschedaprovatest5.txt"_s), rpt::dump(d)));
}

TEST(ActSchedaProvaTEST5, RowsAndEnglish)
{
    struct {
        const char *controllo, *italiano, *inglese;
    } casi[] = {
        {"Label82", "TEMPERATURE", "TEMPERATURES"},
        {"Label83", "MACCHINE", "INSTRUMENTS"},
        {"Label85", "TIPO ASCIUGAMENTO", "DRYING TYPE"},
        {"Label81", "ORDITO", "WARP"},
        {"Label79", "TRAMA", "WEFT"},
        {"risultato0", "40°C", "40°C"},
        {"risultato1", "Wascator", "Wascator"},
        {"risultato2", "in piano", "in piano"},
        {"risultato3", "-2,5%", "-2,5%"},
        {"risultato4", "+1%", "+1%"},
        {"tipolav", "STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA", "DIMENSIONAL STABILITY TO WASH IN WATER"},
        {"Label57", " SCHEDA TEST DI LABORATORIO", "BOARD OF LABORATORY TEST"},
        {"tnorma", "UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)",
         "UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)"},
    };
    // Each language gets a new form and a new sheet, so captions changed by the English pass
    // cannot linger.
    for (bool inglese : {false, true}) {
        Modulo5 m;
        m.spunta = inglese;
        const rpt::Document d = stampa5(m, u"STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA"_s);
        for (const auto &c : casi)
            EXPECT_EQ(testo5(d, QString::fromUtf8(c.controllo)), QString::fromUtf8(inglese ? c.inglese : c.italiano))
                << c.controllo;
    }
    // Any other title is the dry-cleaning one in English.
    Modulo5 m;
    m.spunta = true;
    EXPECT_EQ(testo5(stampa5(m, u"STABILITA’ DIMENSIONALE A SECCO"_s), u"tipolav"_s),
              u"DIMENSIONAL STABILITY IN DRY CLEANING"_s);
}

} // namespace
