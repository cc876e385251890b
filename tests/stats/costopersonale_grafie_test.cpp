// The older period run and the form's own run of the personnel cost on the
// shared week, with operator codes kept under both spellings: "C2" and
// "C2 " are two operators, each with his own pieces.
#include "stats/costofixture.h"

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class CostoGrafieDb : public costotest::CostoFixture {};

// An operator of the other spelling (rates 1, badge 00090 clocking 480 on
// Monday) and pieces of Monday the 6th, each row of the table below a case.
// By hand, from the base week: C2 has 930 net and gross minutes among the
// operators paid on their pieces (942 ordinary, 81 overtime, 1.023 paid,
// 319,05) and 498, 459, 957 in department 2; A1 shows 26 and 40 minutes,
// B1 none. 6.000 seconds are 100 minutes, 110 paid; 3.000 are 50.
TEST_P(CostoGrafieDb, OgniGrafiaLeSuePezze)
{
    struct Atteso {
        const char16_t *nome;
        int volta;
        QStringList colonne; // 1, 2, 3, 4, 5, 12, 16
    };
    const struct {
        const char *nota;
        const char *operatore, *reparto; // the operator added, or none
        const char *codicePezza;         // his pieces' code on Monday: 6.000 gross, 3.000 net
        QList<Atteso> attesi;
    } casi[] = {
        {"C2 and \"C2 \" in department 2",
         "C2 ",
         "2",
         "C2 ",
         {{u"C2", 1, {u"930"_s, u"930"_s, u"942"_s, u"81"_s, u"0"_s, u"1.023"_s, u"319,05"_s}},
          {u"C2", 2, {u"50"_s, u"100"_s, u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"110,00"_s}},
          {u"C2", 3, {QString(), QString(), u"498"_s, u"459"_s, u"0"_s, u"957"_s, u"355,95"_s}},
          {u"C2 ", 1, {QString(), QString(), u"370"_s, u"0"_s, u"0"_s, u"370"_s, u"370,00"_s}},
          {u"reparto: 2", 1, {QString(), QString(), u"868"_s, u"459"_s, u"0"_s, u"1.327"_s, u"725,95"_s}}}},
        {"A1 and \"A1 \" in department 1",
         "A1 ",
         "1",
         "A1 ",
         {{u"A1", 1, {u"26"_s, u"40"_s}},
          {u"A1 ", 1, {u"50"_s, u"100"_s, u"480"_s, u"0"_s, u"0"_s, u"480"_s, u"480,00"_s}}}},
        // A spelling no operator is kept under is the other spelling's.
        {"pieces of \"B1 \", no such operator",
         nullptr,
         nullptr,
         "B1 ",
         {{u"B1", 1, {u"50"_s, u"100"_s, u"480"_s, u"0"_s, u"0"_s, u"480"_s, u"192,00"_s}}}},
        {"operator \"H1 \" alone, pieces of \"H1\"",
         "H1 ",
         "1",
         "H1",
         {{u"H1 ", 1, {u"50"_s, u"100"_s, u"480"_s, u"0"_s, u"0"_s, u"480"_s, u"480,00"_s}}}},
        {"operator \"K5 \" alone, pieces of \"K5\"",
         "K5 ",
         "5",
         "K5",
         {{u"K5", 1, {u"50"_s, u"100"_s, u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"110,00"_s}},
          {u"K5 ", 1, {QString(), QString(), u"370"_s, u"0"_s, u"0"_s, u"370"_s, u"370,00"_s}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota);
        if (c.operatore) {
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
                 "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, '00090', 1, 1, 1, 0)"_s,
                 {QString::fromLatin1(c.operatore), QString::fromLatin1(c.reparto)});
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00090', ?, 480)"_s,
                 {DbValue(QDate(2025, 1, 6))});
        }
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500090', 1, 0, ?, ?, 6000, 3000)"_s,
             {DbValue(QDate(2025, 1, 6)), QString::fromLatin1(c.codicePezza)});
        QList<std::pair<QString, EsitoCosto>> esiti;
        for (const ProfiloCosto &p : {ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()})
            esiti.append({p.nome, calcola(p)});
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_BADGE = '00090'"_s);
        exec(u"DELETE FROM KQ24_CTIME WHERE KQ24_BADGE = '00090'"_s);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2500090'"_s);
        for (const auto &[profilo, e] : esiti) {
            SCOPED_TRACE(qPrintable(profilo));
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            for (const Atteso &a : c.attesi) {
                SCOPED_TRACE(QString::fromUtf16(a.nome).toStdString() + " #" + std::to_string(a.volta));
                const QStringList r = riga(e.tabella, QString::fromUtf16(a.nome), a.volta);
                ASSERT_EQ(r.size(), kColonneCosto);
                const QStringList tutte{r[1], r[2], r[3], r[4], r[5], r[12], r[16]};
                EXPECT_EQ(tutte.mid(0, a.colonne.size()), a.colonne);
            }
        }
    }
}

// Operators of no figures, each alone in the week: no clock row, no badge,
// rates and fixed minutes Null. G99 worked 6.000 seconds (3.000 net) on
// Monday: 110 paid minutes among the operators paid on their pieces, at no
// rate; in the form's own run department 99 has his block too, his clock of
// nothing less those 110 minutes, and no share of a split below zero. The
// older run lists departments up to 9 only. G0 of department 1 has nothing
// at all: zeros, no shares.
TEST_P(CostoGrafieDb, OperatoriSenzaFigure)
{
    struct Atteso {
        const char16_t *nome;
        int volta;
        QStringList colonne;     // 1, 2, 3, 4, 5, 12, 16, 6, 13, 14, 15
        bool soloModulo = false; // the form's own run only
    };
    const QStringList nessunaQuota{QString(), QString(), QString()};
    const struct {
        const char *operatore, *reparto;
        int secondi; // his pieces on Monday
        QList<Atteso> attesi;
        const char16_t *assente; // a row the older run has not
    } casi[] = {
        {"G99",
         "99",
         6000,
         {{u"G99",
           1,
           {u"50"_s, u"100"_s, u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"0,00"_s, u"0"_s, u"100,00"_s, u"0,00"_s,
            u"0,00"_s}},
          {u"G99", 2,
           QStringList{QString(), QString(), u"-110"_s, u"0"_s, u"0"_s, u"-110"_s, u"0,00"_s, u"0"_s} + nessunaQuota,
           true},
          {u"reparto: 99", 1,
           QStringList{QString(), QString(), u"-110"_s, u"0"_s, u"0"_s, u"-110"_s, u"0,00"_s, QString()} + nessunaQuota,
           true}},
         u"reparto: 99"},
        {"G0",
         "1",
         0,
         {{u"G0", 1, QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,00"_s, u"0"_s} + nessunaQuota}},
         nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.operatore);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO) VALUES (?, ?)"_s,
             {QString::fromLatin1(c.operatore), QString::fromLatin1(c.reparto)});
        if (c.secondi)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500091', 1, 0, ?, ?, ?, ?)"_s,
                 {DbValue(QDate(2025, 1, 6)), QString::fromLatin1(c.operatore), c.secondi, c.secondi / 2});
        QList<std::pair<ProfiloCosto, EsitoCosto>> esiti;
        for (const ProfiloCosto &p : {ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()})
            esiti.append({p, calcola(p)});
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {QString::fromLatin1(c.operatore)});
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2500091'"_s);
        for (const auto &[profilo, e] : esiti) {
            SCOPED_TRACE(qPrintable(profilo.nome));
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            const bool modulo = profilo.nome == ProfiloCosto::Interattivo().nome;
            for (const Atteso &a : c.attesi) {
                SCOPED_TRACE(QString::fromUtf16(a.nome).toStdString() + " #" + std::to_string(a.volta));
                const QStringList r = riga(e.tabella, QString::fromUtf16(a.nome), a.volta);
                if (a.soloModulo && !modulo) {
                    EXPECT_TRUE(r.isEmpty());
                    continue;
                }
                ASSERT_EQ(r.size(), kColonneCosto);
                EXPECT_EQ((QStringList{r[1], r[2], r[3], r[4], r[5], r[12], r[16], r[6], r[13], r[14], r[15]}),
                          a.colonne);
            }
            if (c.assente && !modulo) {
                EXPECT_TRUE(riga(e.tabella, QString::fromUtf16(c.assente)).isEmpty());
            }
        }
    }
}

// The metres of the cost items leave out the pieces of department 999's
// operators, the operator of each piece told by its own spelling as the
// rows of the staff are: a piece of 100 metres on Monday, its operator Q9
// or "Q9 " (a twin beside him in another department, or none). The week
// has 1.100 metres (550,00 at 0,5).
TEST_P(CostoGrafieDb, MetriDelleVociSenzaIl999InOgniGrafia)
{
    const struct {
        const char *nota;
        const char *operatore999, *altro; // "altro" in department 2, or none
        const char *codicePezza;
        const char16_t *metri, *costo;
    } casi[] = {
        {"\"Q9\" of 999, piece \"Q9 \"", "Q9", nullptr, "Q9 ", u"1.100,00", u"550,00"},
        {"\"Q9 \" of 999 alone, piece \"Q9\"", "Q9 ", nullptr, "Q9", u"1.100,00", u"550,00"},
        {"\"Q9 \" of 999 alone, piece \"Q9 \"", "Q9 ", nullptr, "Q9 ", u"1.100,00", u"550,00"},
        {"\"Q9 \" of 999, twin \"Q9\", piece \"Q9 \"", "Q9 ", "Q9", "Q9 ", u"1.100,00", u"550,00"},
        {"\"Q9\" of 999, twin \"Q9 \", piece \"Q9 \"", "Q9", "Q9 ", "Q9 ", u"1.200,00", u"600,00"},
        {"\"Q9\" of 999, twin \"Q9 \", piece \"Q9\"", "Q9", "Q9 ", "Q9", u"1.100,00", u"550,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE) VALUES (?, '999', '00092')"_s,
             {QString::fromLatin1(c.operatore999)});
        if (c.altro)
            exec(
                u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE) VALUES (?, '2', '00092')"_s,
                {QString::fromLatin1(c.altro)});
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500092', 1, 100, ?, ?, 0, 0)"_s,
             {DbValue(QDate(2025, 1, 6)), QString::fromLatin1(c.codicePezza)});
        QList<std::pair<QString, EsitoCosto>> esiti;
        for (const ProfiloCosto &p : {ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()})
            esiti.append({p.nome, calcola(p)});
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_BADGE = '00092'"_s);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2500092'"_s);
        for (const auto &[profilo, e] : esiti) {
            SCOPED_TRACE(qPrintable(profilo));
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            const QStringList r = riga(e.tabella, u"Energia"_s);
            ASSERT_EQ(r.size(), kColonneCosto);
            EXPECT_EQ((QStringList{r[11], r[16]}),
                      (QStringList{QString::fromUtf16(c.metri), QString::fromUtf16(c.costo)}));
        }
    }
}

TZ_INSTANTIATE_DB_TEST(CostoGrafieDb);

} // namespace
