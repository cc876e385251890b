// The monthly personnel cost runs (this year's cost file and last year's) on
// the shared week, against the period run: the whole table of each, its three
// totals, and each rule in which they part from the period run.
#include "stats/costofixture.h"
#include "stats/frmstatpers.h"

#include "platform/ui/prompt.h"
#include "support/golden.h"

#include <QLineEdit>
#include <QListWidget>
#include <vector>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Last year's cost file: items below 100 and in the 900s, every unit, and
// a unit value that is not a number on an item of no unit (never read).
const char kMeseCostiAP[] = "[005]\r\nDescrizione=Assicurazione\r\nUM=PZ\r\nVALUNI=2\r\n"
                            "[150]\r\nDescrizione=Affitto anno prima\r\nUM=GG\r\nVALUNI=10\r\n"
                            "[220]\r\nDescrizione=Manutenzione\r\nUM=GGL\r\nVALUNI=12,5\r\n"
                            "[230]\r\nDescrizione=Pulizia\r\nUM=\r\nVALUNI=abc\r\n"
                            "[950]\r\nDescrizione=Giorni non previsti\r\nUM=GNL\r\nVALUNI=40\r\n"
                            "[960]\r\nDescrizione=Scarti\r\nUM=DIF\r\nVALUNI=1\r\n";

class CostoMeseDb : public costotest::CostoFixture {};

// This year's file, items 110 to 901. Department 1 knows no declared
// overtime: A1's Wednesday of 500 minutes (60 declared) is 480 + 20, and its
// Thursday of 30 (60 declared) is ordinary time.
TEST_P(CostoMeseDb, MeseSettimana)
{
    const EsitoCosto e = calcola(ProfiloCosto::Mese());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.destinazione, ProfiloCosto::Destinazione::MatriceMensile);
    // 1.003 + ... : department 1 with the operators paid on piece times.
    EXPECT_EQ(e.totali->tottempo, u"4.382"_s);
    // 1.887,00 + 502,00 + 200,00
    EXPECT_EQ(e.totali->totcosti, u"2.589,00"_s);
    // 2.589,00 + 300,00 (3 planned days) + 550,00 (1.100 m at 0,5) + 9.900,00 (item 901 at 9)
    EXPECT_EQ(e.totali->totcostitot, u"13.339,00"_s);

    const TabellaCosto &t = e.tabella;
    for (int c = 1; c < kColonneCosto; ++c)
        EXPECT_EQ(t.lunghezza(c), t.righe()) << c;
    EXPECT_EQ(riga(t, u"A1"_s), (QStringList{u"A1"_s, u"26"_s, u"40"_s, u"1.470"_s, u"340"_s, u"200"_s, u"0,5"_s,
                                             u"0,75"_s, u"1"_s, u"735,00"_s, u"255,00"_s, u"200,00"_s, u"2.010"_s,
                                             u"73,13"_s, u"16,92"_s, u"9,95"_s, u"1.190,00"_s}));
    EXPECT_EQ(riga(t, u"reparto: 1"_s).mid(3, 14),
              (QStringList{u"3.746"_s, u"436"_s, u"200"_s, u""_s, u""_s, u""_s, u"1.376,00"_s, u"291,45"_s,
                           u"200,00"_s, u"4.382"_s, u"85,49"_s, u"9,95"_s, u"4,56"_s, u"1.867,45"_s}));
    // The 900s are items too; a blank row opens their hundred.
    const QStringList teorico = riga(t, u"Teorico"_s);
    ASSERT_FALSE(teorico.isEmpty());
    EXPECT_EQ(teorico[5], u"MT"_s);
    EXPECT_EQ(teorico[11], u"1.100,00"_s);
    EXPECT_EQ(teorico[16], u"9.900,00"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"costo_mese.txt"_s), t.dump()));
}

// Last year's file only: the personnel part is this year's run's.
TEST_P(CostoMeseDb, MeseAnnoPrimaSettimana)
{
    m_folder->write(u"qzbiAP.ini"_s, kMeseCostiAP);
    const EsitoCosto e = calcola(ProfiloCosto::MeseAP());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.destinazione, ProfiloCosto::Destinazione::MatriceMensile);
    EXPECT_EQ(e.totali->tottempo, u"4.382"_s);
    EXPECT_EQ(e.totali->totcosti, u"2.589,00"_s);
    // 2.589,00 + 0,00 (no piece carries a number) + 30,00 (3 planned days at 10) + 75,00 (6 days
    // worked at 12,5) + nothing (an item of no unit) + 120,00 (6 - 3 unplanned days at 40)
    // + 0,00 (no defects)
    EXPECT_EQ(e.totali->totcostitot, u"2.814,00"_s);

    const TabellaCosto &t = e.tabella;
    for (const char16_t *voce : {u"Affitto", u"Energia", u"Varie", u"Teorico"})
        EXPECT_TRUE(riga(t, QString::fromUtf16(voce)).isEmpty()) << "this year's item " << QString::fromUtf16(voce).toStdString();
    // Of no unit, its value that is no number is never read: no quantity, no cost.
    EXPECT_EQ(riga(t, u"Pulizia"_s).mid(5), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                                          u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(riga(t, u"Giorni non previsti"_s).value(5), u"GG NON PREV."_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"costo_meseap.txt"_s), t.dump()));
}

// Without last year's file the items are none: this year's file is not read
// in its place, and the total cost is the personnel cost.
TEST_P(CostoMeseDb, MeseAnnoPrimaSenzaFile)
{
    const EsitoCosto e = calcola(ProfiloCosto::MeseAP());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(e.totali->totcostitot, e.totali->totcosti);
    const TabellaCosto &t = e.tabella;
    int intestazione = -1;
    for (int r = 0; r < t.righe(); ++r)
        if (t.testo(0, r) == u"altre voci"_s)
            intestazione = r;
    ASSERT_GT(intestazione, 0);
    EXPECT_TRUE(t.testo(0, intestazione + 1).startsWith(u'*')); // the grand total's separator follows
}

// Each rule in which a monthly run parts from the period run, on the same
// week and the same files.
TEST_P(CostoMeseDb, DifferenzeDalPeriodo)
{
    m_folder->write(u"qzbiAP.ini"_s, kMeseCostiAP);
    struct {
        const char16_t *nome;
        ProfiloCosto profilo;
        const char16_t *a1Ord, *a1Str; // declared overtime taken first or not
        bool voce901, voce950;         // the 900s of this year's / last year's file
        const char16_t *totcostitot;
        ProfiloCosto::Destinazione destinazione;
    } casi[] = {
        {u"Periodo", ProfiloCosto::Periodo(), u"1.400", u"410", false, false, u"3.456,50",
         ProfiloCosto::Destinazione::MatricePeriodo},
        {u"Mese", ProfiloCosto::Mese(), u"1.470", u"340", true, false, u"13.339,00",
         ProfiloCosto::Destinazione::MatriceMensile},
        {u"MeseAP", ProfiloCosto::MeseAP(), u"1.470", u"340", false, true, u"2.814,00",
         ProfiloCosto::Destinazione::MatriceMensile},
    };
    for (const auto &c : casi) {
        const QString nome = QString::fromUtf16(c.nome);
        const EsitoCosto e = calcola(c.profilo);
        ASSERT_TRUE(e.riuscito()) << qPrintable(nome) << qPrintable(e.errore);
        EXPECT_EQ(riga(e.tabella, u"A1"_s).mid(3, 2),
                  (QStringList{QString::fromUtf16(c.a1Ord), QString::fromUtf16(c.a1Str)}))
            << qPrintable(nome);
        EXPECT_EQ(!riga(e.tabella, u"Teorico"_s).isEmpty(), c.voce901) << qPrintable(nome);
        EXPECT_EQ(!riga(e.tabella, u"Giorni non previsti"_s).isEmpty(), c.voce950) << qPrintable(nome);
        ASSERT_TRUE(e.totali) << qPrintable(nome);
        EXPECT_EQ(e.totali->totcostitot, QString::fromUtf16(c.totcostitot)) << qPrintable(nome);
        EXPECT_EQ(e.destinazione, c.destinazione) << qPrintable(nome);
        // What does not differ: the paid time of department 1 on piece
        // times, and the staff of departments 2 to 99.
        EXPECT_EQ(e.totali->tottempo, u"4.382"_s) << qPrintable(nome);
        EXPECT_EQ(riga(e.tabella, u"reparto: 10"_s).mid(3, 3), (QStringList{u"436"_s, u"20"_s, u"0"_s}))
            << qPrintable(nome);
    }
}

// The runs of several periods read together give, period by period and
// profile by profile, the table and the totals of a run of the period
// alone: the clock rows, the day's piece seconds and the operators' piece
// sums taken by day from one read, the items' quantities (pieces, metres,
// work dates, defects, planned days) grouped by period. Periods that touch,
// overlap, hold no day at all, and one not in the list.
TEST_P(CostoMeseDb, PeriodiLettiInsiemeComeDaSoli)
{
    m_folder->write(u"qzbiAP.ini"_s, kMeseCostiAP);
    // Defects on two days (one of a size that does not count).
    struct {
        const char *pezza;
        int prog;
        const char *dimensione;
    } difetti[] = {{"25000001", 1, "P"}, {"25000001", 1, "G"}, {"25000004", 4, "M"}, {"25000004", 4, "K"}};
    for (const auto &d : difetti)
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
             "VALUES (?, ?, ?, 'D1')"_s,
             {QString::fromLatin1(d.pezza), d.prog, QString::fromLatin1(d.dimensione)});
    auto giorno = [](int g) { return QDate(2025, 1, g); };
    struct {
        const char *nome;
        QList<PeriodoStatistica> periodi;
        PeriodoStatistica chiesto; // a period not in the list is read on its own
    } casi[] = {
        {"touching", {{giorno(6), giorno(8)}, {giorno(9), giorno(12)}, {giorno(13), giorno(31)}}, {}},
        {"overlapping", {{giorno(6), giorno(12)}, {giorno(8), giorno(13)}, {giorno(1), giorno(6)}}, {}},
        {"one day", {{giorno(10), giorno(10)}}, {}},
        {"start after end", {{giorno(12), giorno(6)}, {giorno(6), giorno(7)}}, {}},
        {"not listed", {{giorno(6), giorno(7)}}, {giorno(8), giorno(12)}},
    };
    for (const auto &c : casi) {
        CostoPersonalePeriodi insieme(c.periodi, conn());
        QList<PeriodoStatistica> chiesti = c.periodi;
        if (c.chiesto.first.isValid())
            chiesti = {c.chiesto};
        for (const ProfiloCosto &p : {ProfiloCosto::Mese(), ProfiloCosto::MeseAP(), ProfiloCosto::Periodo()})
            for (const PeriodoStatistica &per : chiesti) {
                const QString dove = u"%1, %2, %3 - %4"_s.arg(QString::fromLatin1(c.nome), p.nome,
                                                              per.first.toString(Qt::ISODate),
                                                              per.second.toString(Qt::ISODate));
                const EsitoCosto solo = CostoPersonale(p, conn()).calcola(per.first, per.second);
                const EsitoCosto e = insieme.calcola(p, per.first, per.second);
                ASSERT_TRUE(solo.riuscito() && e.riuscito()) << qPrintable(dove) << qPrintable(e.errore);
                ASSERT_TRUE(solo.totali && e.totali) << qPrintable(dove);
                EXPECT_EQ(e.tabella.dump(), solo.tabella.dump()) << qPrintable(dove);
                EXPECT_EQ(e.totali->tottempo, solo.totali->tottempo) << qPrintable(dove);
                EXPECT_EQ(e.totali->totcosti, solo.totali->totcosti) << qPrintable(dove);
                EXPECT_EQ(e.totali->totcostitot, solo.totali->totcostitot) << qPrintable(dove);
            }
    }
}

// A month as the month matrix asks for it (February 2025: 20 weekdays) with
// no clock row and no piece: every operator still has his row, and only
// the fixed-hours operator costs anything (20 x 480 minutes at 0,2).
TEST_P(CostoMeseDb, MeseSenzaLavoro)
{
    const EsitoCosto e = CostoPersonale(ProfiloCosto::Mese(), conn()).calcola(QDate(2025, 2, 1), QDate(2025, 2, 28));
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(e.totali->tottempo, u"0"_s);
    EXPECT_EQ(e.totali->totcosti, u"1.920,00"_s);
    EXPECT_EQ(e.totali->totcostitot, u"1.920,00"_s);
    const TabellaCosto &t = e.tabella;
    EXPECT_EQ(riga(t, u"A1"_s).mid(1, 16),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,5"_s, u"0,75"_s, u"1"_s, u"0,00"_s, u"0,00"_s,
                           u"0,00"_s, u"0"_s, u""_s, u""_s, u""_s, u"0,00"_s}));
    EXPECT_EQ(riga(t, u"C2"_s).mid(3, 3), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(riga(t, u"D3"_s).mid(3, 14),
              (QStringList{u"9.600"_s, u"0"_s, u"0"_s, u"0,2"_s, u"0"_s, u"0"_s, u"1.920,00"_s, u"0,00"_s, u"0,00"_s,
                           u"0"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"1.920,00"_s}));
    EXPECT_FALSE(riga(t, u"reparto: 2"_s).isEmpty());
    EXPECT_EQ(riga(t, u"Teorico"_s).mid(11), (QStringList{u"0,00"_s, u""_s, u""_s, u""_s, u""_s, u"0,00"_s}));
}

// The worked examples of the monthly run: a department-1 operator on the
// clock, and department 7 with one operator on the clock less his pieces
// and one on fixed hours, all at 0,30, 0,40 and 0,50 a minute.
TEST_P(CostoMeseDb, EsempiDelCalcolo)
{
    for (const char16_t *tabella : {u"KQ06_OPERATORI", u"KQ24_CTIME", u"KQ02_PEZZE", u"KQ25_PIANIFICA"})
        exec(u"DELETE FROM "_s + QString::fromUtf16(tabella));
    struct {
        const char *codice, *reparto, *badge;
        int fisse;
    } operatori[] = {{"P1", "1", "B1", 0}, {"A", "7", "B7A", 0}, {"B", "7", "B7B", 480}};
    for (const auto &o : operatori)
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {QString::fromLatin1(o.codice), QString::fromLatin1(o.reparto), QString::fromLatin1(o.badge),
              *Amount::fromDecimalString(u"0.3"_s), *Amount::fromDecimalString(u"0.4"_s),
              *Amount::fromDecimalString(u"0.5"_s), Amount(o.fisse)});
    struct {
        const char *badge;
        int giorno, minuti;
    } timbrature[] = {{"B1", 6, 530}, {"B1", 7, 450}, {"B1", 11, 120}, {"B1", 12, 60},
                      {"B7A", 6, 540}, {"B7A", 7, 300}, {"B7A", 11, 120}};
    for (const auto &t : timbrature)
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, ?)"_s,
             {QString::fromLatin1(t.badge), DbValue(QDate(2025, 1, t.giorno)), Amount(t.minuti)});
    struct {
        const char *operatore;
        int giorno, secondi;
    } pezze[] = {{"A", 6, 12000}, {"A", 11, 3000}, {"B", 6, 6000}, {"B", 8, 27000}};
    int n = 0;
    for (const auto &p : pezze)
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES (?, ?, 10, ?, ?, ?, ?)"_s,
             {u"2500010%1"_s.arg(++n), n, DbValue(QDate(2025, 1, p.giorno)), QString::fromLatin1(p.operatore),
              p.secondi, p.secondi});

    for (const ProfiloCosto &p : {ProfiloCosto::Mese(), ProfiloCosto::MeseAP()}) {
        const EsitoCosto e = calcola(p);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        EXPECT_EQ(riga(t, u"P1"_s).mid(3, 14),
                  (QStringList{u"930"_s, u"170"_s, u"60"_s, u"0,3"_s, u"0,4"_s, u"0,5"_s, u"279,00"_s, u"68,00"_s,
                               u"30,00"_s, u"1.160"_s, u"80,17"_s, u"14,66"_s, u"5,17"_s, u"377,00"_s}))
            << qPrintable(p.nome);
        // The second rows of A and B are those of department 7.
        EXPECT_EQ(riga(t, u"A"_s, 2).mid(1, 16),
                  (QStringList{u""_s, u""_s, u"560"_s, u"125"_s, u"0"_s, u"0,3"_s, u"0,4"_s, u"0,5"_s, u"168,00"_s,
                               u"50,00"_s, u"0,00"_s, u"685"_s, u"81,75"_s, u"18,25"_s, u"0,00"_s, u"218,00"_s}))
            << qPrintable(p.nome);
        EXPECT_EQ(riga(t, u"B"_s, 2).mid(3, 14),
                  (QStringList{u"1.810"_s, u"0"_s, u"0"_s, u"0,3"_s, u"0,4"_s, u"0,5"_s, u"543,00"_s, u"0,00"_s,
                               u"0,00"_s, u"0"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"543,00"_s}))
            << qPrintable(p.nome);
        EXPECT_EQ(riga(t, u"reparto: 7"_s).mid(1, 16),
                  (QStringList{u""_s, u""_s, u"2.370"_s, u"125"_s, u"0"_s, u""_s, u""_s, u""_s, u"711,00"_s,
                               u"50,00"_s, u"0,00"_s, u"685"_s, u"94,99"_s, u"5,01"_s, u"0,00"_s, u"761,00"_s}))
            << qPrintable(p.nome);
    }
}

// A monthly run whose read fails hands nothing to the month matrix.
TEST_P(CostoMeseDb, LetturaFallitaNessunTotale)
{
    exec(u"DROP TABLE KQ24_CTIME"_s);
    for (const ProfiloCosto &p : {ProfiloCosto::Mese(), ProfiloCosto::MeseAP()}) {
        const EsitoCosto e = calcola(p);
        EXPECT_FALSE(e.riuscito()) << qPrintable(p.nome);
        EXPECT_TRUE(e.errore.contains(u"timbrature"_s)) << qPrintable(e.errore);
        EXPECT_FALSE(e.totali) << qPrintable(p.nome);
    }
}

// The form's monthly entry points run their profiles.
TEST_P(CostoMeseDb, IngressiDelForm)
{
    m_folder->write(u"qzbiAP.ini"_s, kMeseCostiAP);
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    {
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const EsitoCosto m = f.CalcolaCostoPersoStorico();
        ASSERT_TRUE(m.riuscito());
        EXPECT_EQ(m.totali->totcostitot, u"13.339,00"_s);
        EXPECT_EQ(m.destinazione, ProfiloCosto::Destinazione::MatriceMensile);
        EXPECT_EQ(f.pagine(), u"1"_s);
        // A second run on the same form gives the same table.
        const QString prima = f.tabella().dump();
        ASSERT_TRUE(f.CalcolaCostoPersoStorico().riuscito());
        EXPECT_EQ(f.tabella().dump(), prima);
        const EsitoCosto ap = f.CalcolaCostoPersoStoricoAP();
        ASSERT_TRUE(ap.riuscito());
        EXPECT_EQ(ap.totali->totcostitot, u"2.814,00"_s);
        EXPECT_EQ(ap.destinazione, ProfiloCosto::Destinazione::MatriceMensile);
    }
    globals().StringaConnessione = principale;
}

// Last year's cost items on the shared week (2.589,00 of personnel, 1.100 m,
// 6 days worked, 3 planned): the rows after "altre voci" as name, unit,
// value and cost, an empty row between two hundreds that both have items
// (none after the items below 100), and the total cost with them.
TEST_P(CostoMeseDb, VociDellAnnoPrima)
{
    const struct {
        const char *nome;
        QByteArray file;
        int altriPrevisti; // planning rows added inside the week
        QStringList righe;
        const char *totcostitot;
        bool senzaMetri = false; // no piece holds its gross metres
        // A piece more of each of the work orders "2500099" and "2500099 ",
        // with one defect and two.
        bool gemelle = false;
    } casi[] = {
        {"section 000 and the 300s", "[000]\r\nDescrizione=Primo\r\nUM=GG\r\nVALUNI=1\r\n"
                                     "[300]\r\nDescrizione=Trecento\r\nUM=GGL\r\nVALUNI=2\r\n",
         0, {u"Primo|GG PREV.|3,00|3,00"_s, u"Trecento|GG LAV.|6,00|12,00"_s}, "2.604,00"},
        {"from 300 up only", "[300]\r\nDescrizione=A\r\nUM=GG\r\nVALUNI=1\r\n"
                             "[310]\r\nDescrizione=B\r\nUM=MT\r\nVALUNI=0,5\r\n"
                             "[420]\r\nDescrizione=C\r\nUM=DIF\r\nVALUNI=1\r\n",
         0, {u"A|GG PREV.|3,00|3,00"_s, u"B|MT|1.100,00|550,00"_s, u"|||"_s, u"C|DIFETTI|0,00|0,00"_s}, "3.142,00"},
        {"a blank description, a unit in lower case", "[150]\r\nDescrizione=   \r\nUM=GG\r\nVALUNI=1\r\n"
                                                      "[160]\r\nDescrizione=Minuscolo\r\nUM=mt\r\nVALUNI=5\r\n",
         0, {u"Minuscolo|||"_s}, "2.589,00"},
        {"more days planned than worked", "[950]\r\nDescrizione=Non previsti\r\nUM=GNL\r\nVALUNI=2\r\n",
         6, {u"Non previsti|GG NON PREV.|-3,00|-6,00"_s}, "2.583,00"},
        {"items below 100 open no hundred", "[005]\r\nDescrizione=Cinque\r\nUM=GG\r\nVALUNI=1\r\n"
                                            "[110]\r\nDescrizione=Centodieci\r\nUM=GGL\r\nVALUNI=2\r\n"
                                            "[510]\r\nDescrizione=Cinquecento\r\nUM=MT\r\nVALUNI=0,02\r\n",
         0, {u"Cinque|GG PREV.|3,00|3,00"_s, u"Centodieci|GG LAV.|6,00|12,00"_s, u"|||"_s,
             u"Cinquecento|MT|1.100,00|22,00"_s}, "2.626,00"},
        {"a unit outside the table, then one with blanks around it",
         "[120]\r\nDescrizione=Chili\r\nUM=KG\r\nVALUNI=5\r\n"
         "[130]\r\nDescrizione=Spaziato\r\nUM= MT \r\nVALUNI=0,5\r\n",
         0, {u"Chili|||"_s, u"Spaziato|MT|1.100,00|550,00"_s}, "3.139,00"},
        {"each hundred after the first behind a blank row, the 900s too",
         "[110]\r\nDescrizione=A\r\nUM=GG\r\nVALUNI=1\r\n[120]\r\nDescrizione=B\r\nUM=GG\r\nVALUNI=1\r\n"
         "[510]\r\nDescrizione=C\r\nUM=GG\r\nVALUNI=1\r\n[901]\r\nDescrizione=D\r\nUM=GG\r\nVALUNI=1\r\n"
         "[902]\r\nDescrizione=E\r\nUM=GGL\r\nVALUNI=1\r\n",
         0, {u"A|GG PREV.|3,00|3,00"_s, u"B|GG PREV.|3,00|3,00"_s, u"|||"_s, u"C|GG PREV.|3,00|3,00"_s, u"|||"_s,
             u"D|GG PREV.|3,00|3,00"_s, u"E|GG LAV.|6,00|6,00"_s}, "2.607,00"},
        // Each cost 1.234,566999 shows 1.234,57; the total adds the shown
        // figures (2.469,14), not the unrounded ones (2.469,13).
        {"the total adds the costs as shown", "[110]\r\nDescrizione=A\r\nUM=GG\r\nVALUNI=411,522333\r\n"
                                              "[120]\r\nDescrizione=B\r\nUM=GG\r\nVALUNI=411,522333\r\n",
         0, {u"A|GG PREV.|3,00|1.234,57"_s, u"B|GG PREV.|3,00|1.234,57"_s}, "5.058,14"},
        // The week's pieces with no gross metres recorded: the metres are
        // none told, not 0,00 as if measured, and cost nothing told; the
        // days they were worked are still counted.
        {"pieces none of which measured its metres", "[310]\r\nDescrizione=B\r\nUM=MT\r\nVALUNI=0,5\r\n"
                                                     "[320]\r\nDescrizione=G\r\nUM=GGL\r\nVALUNI=1\r\n",
         0, {u"B|MT||"_s, u"G|GG LAV.|6,00|6,00"_s}, "2.595,00", true},
        // A work order kept under both spellings is two work orders, each
        // piece of one of them: counted once, not under both.
        {"a work order kept under both spellings", "[310]\r\nDescrizione=B\r\nUM=MT\r\nVALUNI=0,5\r\n"
                                                   "[320]\r\nDescrizione=P\r\nUM=PZ\r\nVALUNI=1\r\n"
                                                   "[330]\r\nDescrizione=D\r\nUM=DIF\r\nVALUNI=10\r\n",
         0, {u"B|MT|1.300,00|650,00"_s, u"P|PEZZE|2,00|2,00"_s, u"D|DIFETTI|3,00|30,00"_s}, "3.271,00", false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ25_PIANIFICA WHERE KQ25_DATA = ?"_s, {DbValue(QDate(2025, 1, 9))});
        for (int i = 0; i < c.altriPrevisti; ++i)
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2025, 1, 9))});
        m_folder->write(u"qzbiAP.ini"_s, c.file);
        if (c.gemelle) {
            exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2500099', 1), ('2500099 ', 2)"_s);
            for (const char *dispo : {"2500099", "2500099 "})
                exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, "
                     "KQ02_NUM_PEZZA) VALUES (?, 1, ?, 'XX', 99)"_s,
                     {QString::fromLatin1(dispo), DbValue(QDate(2025, 1, 10))});
            for (const char *dispo : {"2500099", "2500099 ", "2500099 "})
                exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, "
                     "KQ03_DIFETTO_KQ08) VALUES (?, 1, 'P', 'AB1')"_s,
                     {QString::fromLatin1(dispo)});
        }
        exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ?"_s, {c.senzaMetri ? DbValue() : DbValue(Amount(100))});
        const EsitoCosto e = calcola(ProfiloCosto::MeseAP());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        int r = 0;
        while (r < t.righe() && t.testo(0, r) != u"altre voci"_s)
            ++r;
        QStringList righe;
        for (++r; r < t.righe() && !t.testo(0, r).startsWith(u'*'); ++r)
            righe << QStringList{t.testo(0, r), t.testo(5, r).trimmed(), t.testo(11, r).trimmed(),
                                 t.testo(16, r).trimmed()}
                         .join(u'|');
        EXPECT_EQ(righe, c.righe);
        ASSERT_TRUE(e.totali);
        EXPECT_EQ(e.totali->totcosti, u"2.589,00"_s);
        EXPECT_EQ(e.totali->totcostitot, QString::fromLatin1(c.totcostitot));
        EXPECT_EQ(riga(t, u"TOTALE: "_s).value(16), QString::fromLatin1(c.totcostitot));
    }
}

// Which operators get a row where, by their department's text: a row among
// the operators paid on their pieces (all but "1" and "999", a missing one
// too) and one in the block of their department (the numbers 2 to 99 as
// written). Each operator here has one piece on the Monday of 600 seconds;
// the gross minutes of his first row are shown (empty in a department's
// block), the code as stored matched to the pieces and shown upper-cased.
TEST_P(CostoMeseDb, RigheSecondoIlReparto)
{
    const struct {
        const char *codice;
        const char *reparto; // nullptr: Null
        int progressivo;
        int righe;
        const char *lordo;
    } casi[] = {
        {"F0", "0", 1, 1, "10"},    {"G100", "100", 1, 1, "10"}, {"H07", "07", 1, 1, "10"},
        {"IAB", "abc", 1, 1, "10"}, {"JV", "", 1, 1, "10"},      {"KN", nullptr, 1, 1, "10"},
        // Only an unworked return: no row on the pieces, a row in department 4.
        {"L4", "4", 8500, 1, ""},   {"M4", "4", 1, 2, "10"},     {"N1", "1", 1, 1, "10"},
        {"p1", "1", 1, 1, "10"},    {"O999", "999", 1, 0, ""},
        // Blanks after a department's text are no part of it.
        {"Q999", "999 ", 1, 0, ""}, {"R4", "4 ", 8500, 1, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_COSTO1) VALUES (?, ?, 1)"_s,
             {codice, c.reparto ? DbValue(QString::fromLatin1(c.reparto)) : DbValue()});
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('25000090', ?, 10, ?, ?, 600, 600)"_s,
             {c.progressivo, DbValue(QDate(2025, 1, 6)), codice});
        const EsitoCosto e = calcola(ProfiloCosto::MeseAP());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        int righe = 0;
        for (int r = 0; r < t.righe(); ++r)
            righe += t.testo(0, r) == codice.toUpper();
        EXPECT_EQ(righe, c.righe);
        if (c.righe > 0) {
            EXPECT_EQ(riga(t, codice.toUpper()).value(2), QString::fromLatin1(c.lordo));
        }
        for (int col = 1; col < kColonneCosto; ++col)
            EXPECT_EQ(t.lunghezza(col), t.righe()) << col;
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '25000090'"_s);
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {codice});
    }
}

// The piece times of the subtotals: a department's staff on the clock or on
// fixed hours has no piece time in its rows, so its subtotal shows none
// rather than 0 as if the pieces had been timed at nothing; where a row of
// the block holds one (department 1's "0" for no piece too), the subtotal
// is their sum. Then the same week without department 1 and with no net
// time recorded on any piece.
TEST_P(CostoMeseDb, TempiDeiPezziNeiTotali)
{
    const struct {
        const char *nome;
        const char *modifica; // run before the case's run, nullptr: none
        const char *riga;
        QStringList attese; // columns 1 and 2
    } casi[] = {
        {"department 2", nullptr, "reparto: 2", {u""_s, u""_s}},
        {"department 3, fixed hours", nullptr, "reparto: 3", {u""_s, u""_s}},
        {"department 10", nullptr, "reparto: 10", {u""_s, u""_s}},
        {"department 1 with the piece-timed", nullptr, "reparto: 1", {u"1.003"_s, u"1.780"_s}},
        {"personnel", nullptr, "PERSONALE: ", {u"1.003"_s, u"1.780"_s}},
        {"no department 1", "DELETE FROM KQ06_OPERATORI WHERE KQ06_REPARTO = '1'", "reparto: 1",
         {u"1.003"_s, u"1.780"_s}},
        {"no net time recorded", "UPDATE KQ02_PEZZE SET KQ02_TEMPO_NET = NULL", "reparto: 1", {u""_s, u"1.780"_s}},
        {"personnel, no net time recorded", nullptr, "PERSONALE: ", {u""_s, u"1.780"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.modifica)
            exec(QString::fromLatin1(c.modifica));
        const EsitoCosto e = calcola(ProfiloCosto::Mese());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const QStringList r = riga(e.tabella, QString::fromLatin1(c.riga));
        ASSERT_EQ(r.size(), kColonneCosto);
        EXPECT_EQ(r.mid(1, 2), c.attese);
    }
}

// A week without operators and pieces: the heading, the empty separator,
// department 1 and the personnel at zero, no department after it, and a
// total cost that is the items' alone.
TEST_P(CostoMeseDb, AnnoPrimaSenzaOperatoriNePezze)
{
    exec(u"DELETE FROM KQ06_OPERATORI"_s);
    exec(u"DELETE FROM KQ02_PEZZE"_s);
    m_folder->write(u"qzbiAP.ini"_s, "[150]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=10\r\n");
    const EsitoCosto e = calcola(ProfiloCosto::MeseAP());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    const TabellaCosto &t = e.tabella;
    EXPECT_EQ(t.testo(0, 0), u"nome"_s);
    EXPECT_EQ(t.testo(0, 1), u" "_s);
    EXPECT_EQ(t.testo(0, 2), QString(67, u'='));
    const QStringList zeri{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u""_s, u""_s, u""_s, u"0,00"_s, u"0,00"_s,
                           u"0,00"_s, u"0"_s};
    EXPECT_EQ(t.testo(0, 3), u"reparto: 1"_s);
    EXPECT_EQ(riga(t, u"reparto: 1"_s).mid(1, 12), zeri);
    EXPECT_EQ(riga(t, u"reparto: 1"_s).mid(13), (QStringList{u""_s, u""_s, u""_s, u"0,00"_s}));
    EXPECT_EQ(riga(t, u"PERSONALE: "_s).mid(1, 12), zeri);
    EXPECT_EQ(riga(t, u"PERSONALE: "_s).value(16), u"0,00"_s);
    for (int r = 0; r < t.righe(); ++r)
        EXPECT_FALSE(t.testo(0, r).startsWith(u"reparto: "_s) && r != 3) << r;
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.totali->tottempo, u"0"_s);
    EXPECT_EQ(e.totali->totcosti, u"0,00"_s);
    EXPECT_EQ(e.totali->totcostitot, u"30,00"_s); // 3 planned days at 10
}

// The form's first page after last year's run: the heading and 45 rows,
// rows past a shorter table empty, and the page buttons shown only when the
// table holds more rows than a page (46 rows with the heading), though the
// first page then shows them all.
TEST_P(CostoMeseDb, PrimaPaginaDelForm)
{
    m_folder->write(u"qzbiAP.ini"_s, kMeseCostiAP); // the week's table: 38 rows
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    const struct {
        int operatori; // department-1 operators added, one row each
        bool pulsanti;
    } casi[] = {{0, false}, {7, false}, {8, true}, {9, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.operatori);
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 LIKE 'Y%'"_s);
        for (int i = 0; i < c.operatori; ++i)
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO) VALUES (?, '1')"_s,
                 {u"Y%1"_s.arg(i)});
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        ASSERT_TRUE(f.CalcolaCostoPersoStoricoAP().riuscito());
        const int righe = f.tabella().righe();
        EXPECT_EQ(righe, 38 + c.operatori);
        EXPECT_EQ(f.pagineVisibili(), c.pulsanti);
        EXPECT_EQ(f.pagina(), 1);
        EXPECT_EQ(f.pagine(), righe > 46 ? u"2"_s : u"1"_s);
        for (int col = 0; col < kColonneCosto; ++col) {
            ASSERT_EQ(f.vista(col)->count(), 46) << col;
            for (int r = 0; r < 46; ++r)
                EXPECT_EQ(f.vista(col)->item(r)->text(), f.tabella().testo(col, r)) << col << " " << r;
        }
        if (righe < 46) {
            EXPECT_EQ(f.vista(16)->item(45)->text(), QString());
        }
    }
    globals().StringaConnessione = principale;
}

TZ_INSTANTIATE_DB_TEST(CostoMeseDb);

// The page label: the period run counts the one-row steps of its page
// buttons, a monthly run (the older one, which the monthly runs follow,
// too) whole pages of the rows after the heading row.
TEST(CostoMeseTabella, PagineIntere)
{
    struct {
        int righe, perRiga, perPagina;
    } casi[] = {{30, 1, 1}, {46, 1, 1}, {47, 2, 2}, {91, 46, 2}, {92, 47, 3}};
    for (const auto &c : casi) {
        TabellaCosto t;
        for (int r = 0; r < c.righe; ++r)
            t.rigaUniforme(QString::number(r));
        EXPECT_EQ(pagineCosto(t, 45, ProfiloCosto::Periodo().contaPagine), c.perRiga) << c.righe;
        EXPECT_EQ(pagineCosto(t, 45, ProfiloCosto::Mese().contaPagine), c.perPagina) << c.righe;
        EXPECT_EQ(pagineCosto(t, 45, ProfiloCosto::MeseAP().contaPagine), c.perPagina) << c.righe;
        EXPECT_EQ(pagineCosto(t, 45, ProfiloCosto::MeseVecchio().contaPagine), c.perPagina) << c.righe;
    }
}

// The running cells of the piece-timed rows hold whole minutes after each
// day: 500 seconds a weekday show 9, 18, 27 (not the 28 of 27.5 rounded
// once), 33 seconds a weekday 1, 2. A negative working time (bad data) is
// no minutes, not seconds taken for minutes.
TEST(CostoMeseTabella, MinutiInteriDopoOgniGiorno)
{
    struct {
        int secondi;
        std::vector<int> attesi;
    } casi[] = {{500, {9, 18, 27}}, {33, {1, 2}}, {-600, {0, 0}}, {5476, {100, 200}}};
    for (const auto &c : casi) {
        MinutiGiorno m;
        for (size_t g = 0; g < c.attesi.size(); ++g) {
            giornoDaPezze(m, Qt::Monday + int(g), minutiPezze(Amount(c.secondi)));
            EXPECT_EQ(m.ord, Amount(c.attesi[g])) << c.secondi << " day " << g;
            EXPECT_EQ(m.pagato, Amount(c.attesi[g])) << c.secondi << " day " << g;
        }
    }
}

} // namespace
