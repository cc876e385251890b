// The operator figures of a day on both engines, the workstation's lock and
// the thin form around them.
#include "stats/statoperatori.h"
#include "stats/statsarea.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

void statOperAree()
{
    registerCoreArea();
    registerBillingArea();
    registerStatsArea();
}

// A Monday.
const QDate kStatOperGiorno(2026, 3, 16);

class StatOperDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&statOperAree);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO) "
             "VALUES ('26000001', '1001', 2)"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('26000002', '1005')"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO) "
             "VALUES ('2600003', '1001', 2)"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO) "
             "VALUES ('2600004', '1001', 1)"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_PREZZO) "
             "VALUES ('2600004 ', '1001', 3)"_s);
        const DbValue lunedi(kStatOperGiorno);
        const DbValue domenica(kStatOperGiorno.addDays(-1));
        struct {
            const char *dispo;
            int prog;
            int metri;
            DbValue operatore;
            int lav, net;
            DbValue giorno;
        } pezze[] = {
            // One operator typed two ways.
            {"26000001", 1, 100, u"mario"_s, 3000, 2400, lunedi},
            {"26000001", 2, 50, u"MARIO "_s, 600, 0, lunedi},
            // No price; 20 seconds round to 0 minutes.
            {"26000002", 1, 80, u"LUCA"_s, 20, 20, lunedi},
            // No work order, no operator.
            {"26999999", 1, 10, DbValue(), 120, 60, lunedi},
            // A scrap piece counts like any other.
            {"26000001", 9001, 40, u"LUCA"_s, 600, 600, domenica},
            // No working date: 1 January 2000.
            {"26000001", 4, 7, u"ANNA"_s, 60, 60, DbValue()},
            // A seven-character work order with the blank an importer leaves after it.
            {"2600003 ", 5, 20, u"ANNA"_s, 120, 120, DbValue(kStatOperGiorno.addDays(2))},
            // A work order kept under both spellings: two work orders, each piece priced by its own.
            {"2600004", 1, 10, u"ANNA"_s, 120, 120, DbValue(kStatOperGiorno.addDays(5))},
            {"2600004 ", 1, 30, u"ANNA"_s, 120, 120, DbValue(kStatOperGiorno.addDays(5))},
        };
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_OPERATORE_KQ06, "
                 "KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_DATA_LAV) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri, p.operatore, p.lav, p.net, p.giorno});
    }

    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
    }

    QList<QStringList> celle(QDate giorno, bool conRicavo)
    {
        QString errore;
        const std::optional<TabellaStatOper> t = calcolaStatOper(conn(), giorno, conRicavo, &errore);
        EXPECT_TRUE(t) << qPrintable(errore);
        QList<QStringList> out;
        if (t)
            for (const RigaStatOper &r : t->righe)
                out << r.celle;
        return out;
    }

    ScriptedPromptService m_prompt;
};

TEST_P(StatOperDb, OperatoriDelGiornoConITotali)
{
    EXPECT_EQ(celle(kStatOperGiorno, true),
              (QList<QStringList>{
                  {u""_s, u"10,00"_s, u"2"_s, u"5,00"_s, u"1"_s, u"10,00"_s, u"0,00"_s},
                  {u"LUCA"_s, u"80,00"_s, u"0"_s, u"0,00"_s, u"0"_s, u"0,00"_s, u"0,00"_s},
                  {u"MARIO"_s, u"150,00"_s, u"60"_s, u"2,50"_s, u"40"_s, u"3,75"_s, u"300,00"_s},
                  // 3,740 s are 62 minutes, 2,480 s 41: the ratios are taken on those.
                  {u"TOT.GG"_s, u"240,00"_s, u"62"_s, u"3,87"_s, u"41"_s, u"5,85"_s, u"300,00"_s},
                  // The Sunday before.
                  {u"TOT.GG.PR."_s, u"40,00"_s, u"10"_s, u"4,00"_s, u"10"_s, u"4,00"_s, u"80,00"_s},
              }));
}

TEST_P(StatOperDb, SenzaRicavoNienteTotali)
{
    const QList<QStringList> r = celle(kStatOperGiorno, false);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2], (QStringList{u"MARIO"_s, u"150,00"_s, u"60"_s, u"2,50"_s, u"40"_s, u"3,75"_s}));
}

TEST_P(StatOperDb, GiornoSenzaPezzeEPezzeSenzaData)
{
    // Nothing was measured: the sums are empty, not a zero as if read.
    EXPECT_EQ(celle(QDate(2026, 3, 20), true),
              (QList<QStringList>{{u"TOT.GG"_s, u""_s, u""_s, u"0,00"_s, u""_s, u"0,00"_s, u""_s},
                                  {u"TOT.GG.PR."_s, u""_s, u""_s, u"0,00"_s, u""_s, u"0,00"_s, u""_s}}));
    const QList<QStringList> duemila = celle(QDate(2000, 1, 1), false);
    ASSERT_EQ(duemila.size(), 1);
    EXPECT_EQ(duemila[0].value(0), u"ANNA"_s);
}

// A piece whose work-order code carries the importer's blank is priced at
// its work order's price like any other; of a work order kept under both
// spellings, each piece is counted once, at its own work order's price.
TEST_P(StatOperDb, DispoConIlBlancoDellImportatore)
{
    const struct {
        QDate giorno;
        QStringList riga;
    } casi[] = {
        // "2600003 " alone: its work order is "2600003".
        {kStatOperGiorno.addDays(2), {u"20,00"_s, u"2"_s, u"10,00"_s, u"2"_s, u"10,00"_s, u"40,00"_s}},
        // "2600004" at 1 and "2600004 " at 3: 10 + 90, not every piece under both.
        {kStatOperGiorno.addDays(5), {u"40,00"_s, u"4"_s, u"10,00"_s, u"4"_s, u"10,00"_s, u"100,00"_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(celle(c.giorno, true),
                  (QList<QStringList>{QStringList{u"ANNA"_s} + c.riga,
                                      QStringList{u"TOT.GG"_s} + c.riga,
                                      {u"TOT.GG.PR."_s, u""_s, u""_s, u"0,00"_s, u""_s, u"0,00"_s, u""_s}}))
            << qPrintable(c.giorno.toString(Qt::ISODate));
}

TEST_P(StatOperDb, LaDataDigitataRicalcola)
{
    FrmStatOper f(nullptr, kStatOperGiorno);
    EXPECT_EQ(f.txtCampo0()->text(), u"16/03/2026"_s);
    EXPECT_EQ(f.Griglia()->rowCount(), 3);
    EXPECT_EQ(f.Griglia()->columnCount(), 6);
    EXPECT_EQ(f.lblBI()->text(), u"NO"_s);
    EXPECT_EQ(f.Griglia()->item(2, 0)->text(), u"MARIO"_s);
    f.txtCampo0()->setText(u"15/03/2026"_s);
    ASSERT_EQ(f.Griglia()->rowCount(), 1);
    EXPECT_EQ(f.Griglia()->item(0, 0)->text(), u"LUCA"_s);
    // Not a date (yet): the grid empties and nothing is asked.
    f.txtCampo0()->setText(u"15/13"_s);
    EXPECT_EQ(f.Griglia()->rowCount(), 0);
    f.cmdCerca_Click();
    EXPECT_EQ(f.Griglia()->rowCount(), 0);
    EXPECT_TRUE(m_prompt.shown.isEmpty());
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 1024);
}

// A TarnoZT.ini that stands but cannot be read (none: a folder in its
// place) may well switch the revenue on: the figures show without it, and
// the form says why.
TEST_P(StatOperDb, VistaRicavoSoloConSMaiuscola)
{
    for (const auto &[valore, colonne] :
         {std::pair<const char *, int>{"S", 7}, {"s", 6}, {"SI", 6}, {nullptr, 6}}) {
        const char *nome = valore ? valore : "illeggibile";
        QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
        if (valore) {
            m_folder->write(u"TarnoZT.ini"_s, QByteArray("[Varie]\r\nStatBI=") + valore + "\r\n");
        } else {
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
        }
        const qsizetype mostrati = m_prompt.shown.size();
        {
            FrmStatOper f(nullptr, kStatOperGiorno);
            EXPECT_EQ(f.Griglia()->columnCount(), colonne) << nome;
            EXPECT_EQ(f.Griglia()->rowCount(), colonne == 7 ? 5 : 3) << nome;
        }
        QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
        ASSERT_EQ(m_prompt.shown.size(), mostrati + (valore ? 0 : 1)) << nome;
        if (!valore) {
            EXPECT_TRUE(m_prompt.shown.last().text.contains(u"TarnoZT.ini"_s)) << qPrintable(m_prompt.shown.last().text);
        }
    }
}

// Locked, the form has today's figures already, out of sight; the right
// password shows them, a wrong one only empties the box.
TEST_P(StatOperDb, BloccataMostraDopoLaPassword)
{
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\npwst=Segreta\r\n");
    FrmStatOper f(nullptr, kStatOperGiorno);
    EXPECT_TRUE(f.bloccata());
    EXPECT_EQ(f.size(), FrmStatOper::kBloccata);
    EXPECT_FALSE(f.frmpwd()->isHidden());
    EXPECT_EQ(f.Griglia()->rowCount(), 3);
    f.show();
    const QLabel *invito = f.frmpwd()->findChild<QLabel *>(u"Label1"_s);
    ASSERT_TRUE(invito);
    EXPECT_GE(invito->width(), invito->sizeHint().width());
    for (const QString &sbagliata : {u"segreta"_s, u"Segreta "_s, u""_s}) {
        f.txtpwd()->setText(sbagliata);
        f.txtpwd_Invio();
        EXPECT_TRUE(f.bloccata()) << qPrintable(sbagliata);
        EXPECT_TRUE(f.txtpwd()->text().isEmpty());
        EXPECT_FALSE(f.Griglia()->isVisibleTo(&f));
    }
    f.txtpwd()->setText(u"Segreta"_s);
    f.txtpwd_Invio();
    EXPECT_FALSE(f.bloccata());
    EXPECT_EQ(f.size(), FrmStatOper::kAperta);
    EXPECT_TRUE(f.frmpwd()->isHidden());
    EXPECT_EQ(f.Griglia()->rowCount(), 3);
    EXPECT_TRUE(m_prompt.shown.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(StatOperDb);

// ---- Without a database ------------------------------------------------------

TEST(StatOper, MetriAlMinuto)
{
    struct {
        DbValue metri, minuti;
        const char *atteso;
    } casi[] = {
        {150, 60, "2,50"},
        {10, 3, "3,33"},
        // Halves go to the even digit.
        {9, 8, "1,12"},
        {11, 8, "1,38"},
        {1234.5, 1, "1.234,50"},
        {11.05, 201, "0,05"}, // 0,054975: rounded once, not 0,0550 and then 0,06
        {80, 0, "0,00"},
        {80, -5, "0,00"},
        {80, DbValue(), "0,00"},
        {DbValue(), 5, "0,00"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(metriAlMinutoOper(c.metri, c.minuti), QString::fromUtf8(c.atteso))
            << NullInTesto(c.metri).toStdString() << " / " << NullInTesto(c.minuti).toStdString();
}

TEST(StatOper, GiornoDelCampo)
{
    const QDate oggi(2026, 7, 1);
    struct {
        const char *testo;
        QDate atteso;
    } casi[] = {
        {"16/03/2026", QDate(2026, 3, 16)},
        {"16/03/26", QDate(2026, 3, 16)},
        // A day and month alone already read as a day of this year.
        {"12/3", QDate(2026, 3, 12)},
        {"1", QDate()},
        {"12/", QDate()},
        {"31/02/2026", QDate()},
        {"30/2", QDate()},
        {"", QDate()},
        {"abc", QDate()},
    };
    for (const auto &c : casi) {
        const std::optional<QDate> g = giornoStatOper(QString::fromUtf8(c.testo), oggi);
        EXPECT_EQ(g.value_or(QDate()), c.atteso) << c.testo;
    }
}

class StatOperBlocco : public testing::Test {
protected:
    QString conservata() const { return LeggiIni(pathZeriradIni(), u"Varie"_s, u"pwst"_s); }
    test::ScratchFolder m_cartella;
};

TEST_F(StatOperBlocco, SenzaPasswordNessunBlocco)
{
    EXPECT_FALSE(statOperBloccata());
    m_cartella.write(u"zerirad.ini"_s, "[Varie]\r\npwst=   \r\n");
    EXPECT_FALSE(statOperBloccata());
    EXPECT_TRUE(sbloccaStatOper(u"qualunque"_s));
}

// A value in clear opens once, exactly as typed into the file; from then on
// the file holds its hash and the clear text is gone.
TEST_F(StatOperBlocco, InChiaroAccettataUnaVoltaPoiHash)
{
    m_cartella.write(u"zerirad.ini"_s, "[Varie]\r\npwst=Segreta\r\n");
    EXPECT_TRUE(statOperBloccata());
    EXPECT_FALSE(sbloccaStatOper(u"segreta"_s));
    EXPECT_EQ(conservata(), u"Segreta"_s);
    EXPECT_TRUE(sbloccaStatOper(u"Segreta"_s));
    const QString hash = conservata();
    EXPECT_TRUE(IsPasswordHash(hash)) << qPrintable(hash);
    EXPECT_FALSE(m_cartella.read(u"zerirad.ini"_s).contains("Segreta"));
    EXPECT_TRUE(statOperBloccata());
    EXPECT_TRUE(sbloccaStatOper(u"Segreta"_s));
    EXPECT_FALSE(sbloccaStatOper(u"segreta"_s));
    // The hash itself typed in is no password.
    EXPECT_FALSE(sbloccaStatOper(hash));
    EXPECT_EQ(conservata(), hash);
}

// Another workplace writing the password while the clear one typed here is
// being hashed: that value stays, the hash of the old one never goes over
// it.
TEST_F(StatOperBlocco, UnaPasswordCambiataMentreSiCalcolaLHashResta)
{
    m_cartella.write(u"zerirad.ini"_s, "[Varie]\r\npwst=Segreta\r\n");
    // The other workplace is in the middle of its write: it holds the
    // writers' lock until its value is stored.
    QLockFile altra(ProfileFile::lockFileName(resolveIniPath(pathZeriradIni())));
    ASSERT_TRUE(altra.lock());
    bool aperta = false;
    std::thread qui([&] { aperta = sbloccaStatOper(u"Segreta"_s); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    m_cartella.write(u"zerirad.ini"_s, "[Varie]\r\npwst=Nuova\r\n");
    altra.unlock();
    qui.join();
    EXPECT_TRUE(aperta);
    EXPECT_EQ(conservata(), u"Nuova"_s);
}

// A settings file that cannot be read (here a folder of its name) is no
// file without a password: the form stays locked and no text opens it.
TEST_F(StatOperBlocco, FileIlleggibileRestaBloccata)
{
    ASSERT_TRUE(QDir().mkpath(m_cartella.file(u"zerirad.ini"_s)));
    EXPECT_TRUE(statOperBloccata());
    for (const QString &digitata : {u""_s, u"qualunque"_s}) {
        QString errore;
        EXPECT_FALSE(sbloccaStatOper(digitata, &errore)) << qPrintable(digitata);
        EXPECT_TRUE(errore.contains(u"zerirad.ini"_s)) << qPrintable(errore);
    }
}

TEST_F(StatOperBlocco, HashGiaConservato)
{
    const QString hash = HashPassword(u"Turno2"_s);
    ASSERT_FALSE(hash.isEmpty());
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"pwst"_s, hash));
    EXPECT_FALSE(sbloccaStatOper(u"turno2"_s));
    EXPECT_TRUE(sbloccaStatOper(u"Turno2"_s));
    EXPECT_EQ(conservata(), hash);
}

} // namespace
