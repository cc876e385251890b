// The older monthly personnel cost on a week small enough to work out by
// hand: every row of the table and the three totals it hands over.
#include "stats/costofixture.h"
#include "stats/frmstatpers.h"

#include "platform/ui/prompt.h"

#include <QLineEdit>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class CostoMeseVecchioDb : public costotest::CostoFixture {
protected:
    void SetUp() override
    {
        CostoFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char16_t *tabella : {u"KQ06_OPERATORI", u"KQ24_CTIME", u"KQ02_PEZZE", u"KQ25_PIANIFICA"})
            exec(u"DELETE FROM "_s + QString::fromUtf16(tabella));
        // P1 of department 1 clocks; P2 of department 1 never clocks and
        // has no rates; Q2 of department 2 clocks and inspects.
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
             "KQ06_COSTO3, KQ06_COSTO5) VALUES ('P1', '1', 'B1', ?, ?, 1, NULL), ('P2', '1', 'B9', NULL, NULL, "
             "NULL, 0), ('Q2', '2', 'B2', 1, 1, 1, 0)"_s,
             {*Amount::fromDecimalString(u"0.5"_s), *Amount::fromDecimalString(u"0.75"_s)});
        // Monday 500 minutes, Tuesday a row without minutes, Saturday 0.
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('B1', ?, 500), ('B1', ?, NULL), "
             "('B1', ?, 0), ('B2', ?, 480)"_s,
             {DbValue(QDate(2025, 1, 6)), DbValue(QDate(2025, 1, 7)), DbValue(QDate(2025, 1, 11)),
              DbValue(QDate(2025, 1, 8))});
        // A work order kept under both spellings, a piece of P1 in each.
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2500001', 1), ('2500001 ', 2), "
             "('2500002', 1)"_s);
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('2500001', 1, 100, ?, 'P1', "
             "1200, 600, 1), ('2500001 ', 1, 100, ?, 'P1', 600, 300, 1), ('2500002', 2, 100, ?, 'Q2', 6000, NULL, 2)"_s,
             {DbValue(QDate(2025, 1, 6)), DbValue(QDate(2025, 1, 6)), DbValue(QDate(2025, 1, 8))});
        m_folder->write(u"qzbi.ini"_s, "[510]\r\nDescrizione=Energia\r\nUM=MT\r\nVALUNI=0,5\r\n"
                                       "[520]\r\nDescrizione=Pezze\r\nUM=PZ\r\nVALUNI=2\r\n");
    }
};

// By hand. P1: 900 and 1.800 seconds of his two pieces, 15 and 30 minutes;
// Monday 480 ordinary and 20 overtime, nothing on the other days: 240,00 +
// 15,00. P2: zeros, rates 0, no shares. Q2 among the piece-timed: no net
// time recorded, 100 gross minutes, 110 paid on Wednesday at 1 (110,00); in
// department 2 the 480 clocked less those 110: 370. The first block pays
// 610 minutes; personnel 960 ordinary and 20 overtime, 735,00; the items
// are 300 m at 0,5 and 3 pieces at 2: 156,00, in all 891,00.
TEST_P(CostoMeseVecchioDb, OgniRigaFattaAMano)
{
    const EsitoCosto e = calcola(ProfiloCosto::MeseVecchio());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    const QString u67 = QString(67, u'='), a40 = QString(40, u'*');
    const QStringList uguali(kColonneCosto, u67), asterischi(kColonneCosto, a40), vuota(kColonneCosto, QString()),
        blank = QStringList{u" "_s} + QStringList(kColonneCosto - 1, QString());
    const QList<QStringList> attese = {
        {u"nome"_s, u"tempo netto"_s, u"tempo lordo"_s, u"ordinarie"_s, u"straordinarie"_s, u"domenica"_s, u"eu/min."_s,
         u"eu/min."_s, u"eu/min."_s, u"tot.costo"_s, u"tot.costo"_s, u"tot.costo"_s, u"tempo pagato"_s, u"% ord."_s,
         u"% str."_s, u"% dom."_s, u"costo tot."_s},
        {u"P1"_s, u"15"_s, u"30"_s, u"480"_s, u"20"_s, u"0"_s, u"0,5"_s, u"0,75"_s, u"1"_s, u"240,00"_s, u"15,00"_s,
         u"0,00"_s, u"500"_s, u"96,00"_s, u"4,00"_s, u"0,00"_s, u"255,00"_s},
        {u"P2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s,
         u"0"_s, QString(), QString(), QString(), u"0,00"_s},
        blank,
        {u"Q2"_s, QString(), u"100"_s, u"110"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"110,00"_s, u"0,00"_s,
         u"0,00"_s, u"110"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"110,00"_s},
        uguali,
        {u"reparto: 1"_s, u"15"_s, u"130"_s, u"590"_s, u"20"_s, u"0"_s, QString(), QString(), QString(), u"350,00"_s,
         u"15,00"_s, u"0,00"_s, u"610"_s, u"96,72"_s, u"3,28"_s, u"0,00"_s, u"365,00"_s},
        vuota,
        {u"Q2"_s, QString(), QString(), u"370"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"370,00"_s, u"0,00"_s,
         u"0,00"_s, u"370"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"370,00"_s},
        uguali,
        {u"reparto: 2"_s, QString(), QString(), u"370"_s, u"0"_s, u"0"_s, QString(), QString(), QString(), u"370,00"_s,
         u"0,00"_s, u"0,00"_s, u"370"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"370,00"_s},
        vuota,
        asterischi,
        {u"PERSONALE: "_s, u"15"_s, u"130"_s, u"960"_s, u"20"_s, u"0"_s, QString(), QString(), QString(), u"720,00"_s,
         u"15,00"_s, u"0,00"_s, u"980"_s, QString(), QString(), QString(), u"735,00"_s},
        vuota,
        vuota,
        {u"altre voci"_s, QString(), QString(), QString(), QString(), u"um"_s, QString(), QString(), QString(),
         QString(), QString(), u"valore"_s, QString(), QString(), QString(), QString(), u"costo"_s},
        {u"Energia"_s, QString(), QString(), QString(), QString(), u"MT"_s, QString(), QString(), QString(), QString(),
         QString(), u"300,00"_s, QString(), QString(), QString(), QString(), u"150,00"_s},
        {u"Pezze"_s, QString(), QString(), QString(), QString(), u"PEZZE"_s, QString(), QString(), QString(), QString(),
         QString(), u"3,00"_s, QString(), QString(), QString(), QString(), u"6,00"_s},
        asterischi,
        {u"TOTALE: "_s, QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
         QString(), QString(), QString(), QString(), QString(), QString(), QString(), u"891,00"_s},
    };
    QList<QStringList> righe;
    for (int r = 0; r < e.tabella.righe(); ++r) {
        QStringList l;
        for (int c = 0; c < kColonneCosto; ++c)
            l << (c == 0 ? e.tabella.testo(c, r) : e.tabella.testo(c, r).trimmed());
        righe << l;
    }
    for (qsizetype r = 0; r < std::max(righe.size(), attese.size()); ++r)
        EXPECT_EQ(righe.value(r), attese.value(r)) << "row " << r;
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.totali->tottempo, u"610"_s);
    EXPECT_EQ(e.totali->totcosti, u"735,00"_s);
    EXPECT_EQ(e.totali->totcostitot, u"891,00"_s);
}

// An operator code kept under both spellings ("P1" and "P1 ", two
// operators) is two operators: each is paid for the pieces stored under
// his own spelling, a piece under a spelling no operator holds going with
// the other. The week's P1 and Q2 get a twin each: "P1 " in department 1
// with one piece of 60 net and 120 gross seconds on Monday and no clock
// row; "Q2 " in department 2 clocking 480 minutes on Wednesday, no piece.
// A piece stored "P2 " is P2's, whose spelling it is not but who has no twin,
// and one stored "R1" is R1 's, who is kept with the blank alone.
TEST_P(CostoMeseVecchioDb, CodiceOperatoreInDueGrafie)
{
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
         "KQ06_COSTO3, KQ06_COSTO5) VALUES ('P1 ', '1', 'B8', 2, 2, 2, 0), ('Q2 ', '2', 'B7', 1, 1, 1, 0), "
         "('R1 ', '1', 'B6', NULL, NULL, NULL, 0)"_s);
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('B7', ?, 480)"_s,
         {DbValue(QDate(2025, 1, 8))});
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('2500003', 3, 0, ?, 'P1 ', "
         "120, 60, 3), ('2500003', 4, 0, ?, 'P2 ', 180, 120, 4), ('2500003', 5, 0, ?, 'R1', 240, 240, 5)"_s,
         {DbValue(QDate(2025, 1, 6)), DbValue(QDate(2025, 1, 6)), DbValue(QDate(2025, 1, 6))});
    const EsitoCosto e = calcola(ProfiloCosto::MeseVecchio());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    const struct {
        const char *nome;
        int volta;
        QStringList colonne; // 1 to 5, 12 and 16
    } casi[] = {
        {"P1", 1, {u"15"_s, u"30"_s, u"480"_s, u"20"_s, u"0"_s, u"500"_s, u"255,00"_s}},
        {"P1 ", 1, {u"1"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,00"_s}},
        {"P2", 1, {u"2"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,00"_s}},
        {"R1 ", 1, {u"4"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,00"_s}},
        {"Q2", 1, {QString(), u"100"_s, u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"110,00"_s}},
        {"Q2", 2, {QString(), QString(), u"370"_s, u"0"_s, u"0"_s, u"370"_s, u"370,00"_s}},
        {"Q2 ", 1, {QString(), QString(), u"480"_s, u"0"_s, u"0"_s, u"480"_s, u"480,00"_s}},
        {"Q2 ", 2, {}}, // no piece of his: no row among the piece-timed
        {"reparto: 1", 1, {u"22"_s, u"139"_s, u"590"_s, u"20"_s, u"0"_s, u"610"_s, u"365,00"_s}},
        {"reparto: 2", 1, {QString(), QString(), u"850"_s, u"0"_s, u"0"_s, u"850"_s, u"850,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.volta));
        const QStringList r = riga(e.tabella, QString::fromLatin1(c.nome), c.volta);
        if (c.colonne.isEmpty()) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        ASSERT_EQ(r.size(), kColonneCosto);
        EXPECT_EQ((QStringList{r[1], r[2], r[3], r[4], r[5], r[12], r[16]}), c.colonne);
    }
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.totali->tottempo, u"610"_s);
    EXPECT_EQ(e.totali->totcosti, u"1.215,00"_s);
}

// A run of the form that stops shows its message and no table: the page
// label then reads page 1 of 1, as the form's own run leaves it, not of 0.
TEST_P(CostoMeseVecchioDb, UnCalcoloFermatoNelFormUnaPagina)
{
    // The form reads the main connection; given back however the test ends.
    struct Connessione {
        QString principale = globals().StringaConnessione;
        ~Connessione() { globals().StringaConnessione = principale; }
    } connessione;
    globals().StringaConnessione = conn();
    const struct {
        const char *nome;
        QByteArray file;
    } casi[] = {
        {"a unit value that is no number", "[510]\r\nDescrizione=Energia\r\nUM=MT\r\nVALUNI=abc\r\n"},
        {"an empty unit value", "[520]\r\nDescrizione=Pezze\r\nUM=PZ\r\nVALUNI=\r\n"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"qzbi.ini"_s, c.file);
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const EsitoCosto e = f.CalcolaCostoPersoStorico2();
        EXPECT_FALSE(e.riuscito());
        EXPECT_FALSE(e.totali);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, e.errore);
        EXPECT_EQ(f.tabella().righe(), 0);
        EXPECT_EQ(f.pagina(), 1);
        EXPECT_EQ(f.pagine(), u"1"_s);
        EXPECT_FALSE(f.pagineVisibili());
    }
}

TZ_INSTANTIATE_DB_TEST(CostoMeseVecchioDb);

} // namespace
