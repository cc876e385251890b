// The statistics on the print form's own queries, on every engine: two
// work orders, three pieces.
#include "stats/statmargine.h"
#include "stats/statprod1.h"
#include "stats/statsarea.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "printing/dispatch.h"
#include "printing/esegui.h"
#include "printing/frammenti.h"
#include "printing/impostazionistampe.h"
#include "printing/printingarea.h"
#include "printing/querystampa.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

void statDbAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    registerPrintingArea();
    registerStatsArea();
}

class StatDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&statDbAree);
        exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Rossi'), (15, 'Bianchi')"_s);
        exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
             "VALUES (1001, 0, 0, 11), (1005, 0, 0, 15)"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_STATO, KQ01_ARTICOLO, "
             "KQ01_COMPOSIZ, KQ01_PREZZO) VALUES ('26000001', 1001, 'Rossi', 'A', 'ART1', 'Lana', 2), "
             "('26000002', 1005, 'Bianchi', 'A', 'ART2', 'Seta', 3)"_s);
        struct {
            const char *dispo;
            int prog;
            int metri;
            const char *operatore;
            int tempo;
        } pezze[] = {{"26000001", 1, 100, "mario", 3000}, {"26000001", 2, 50, "MARIO", 600},
                     {"26000002", 1, 80, "LUCA", 1800}};
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_MACCHINA, KQ02_NUMDIFP, KQ02_NUMDIFM, "
                 "KQ02_NUMDIFG, KQ02_NUMDIFS) VALUES (?, ?, ?, ?, ?, ?, ?, 'Z1', 1, 1, 0, 0)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri, DbValue(QDateTime(QDate(2026, 3, 12), QTime())),
                  QString::fromLatin1(p.operatore), p.tempo, p.tempo / 2});
    }

    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }

    // The run routine's steps up to the layout, then the layout on its query.
    std::unique_ptr<rpt::Report> esegui(const QString &codice, Profilo profilo = Profilo::Completo)
    {
        SelezioneStampa sel;
        sel.voce = codice + u" - prova"_s;
        sel.voceSelezionata = sel.voce;
        sel.setCampo(0, u"0"_s);
        sel.setCampo(1, u"9999999"_s);
        sel.setCampo(2, u"00000000"_s);
        sel.setCampo(3, u"ZZZZZZZZ"_s);
        for (const auto &[n, t] : {std::pair{4, u"01/01/2000"_s}, {5, u"31/12/2026"_s}, {13, u"31/12/2026"_s},
                                   {14, u"01/01/2026"_s}, {67, u"31/12/2026"_s}, {68, u"01/01/2000"_s},
                                   {23, u"0"_s}, {24, u"999999"_s}, {94, u"0"_s}, {106, u"0"_s}, {97, u"2026"_s}})
            sel.setCampo(n, t);
        sel.setCampo(11, u"01/03/2026"_s);
        sel.setCampo(12, u"31/03/2026"_s);
        sel.setCampo(74, u"30"_s);
        sel.setOpzione(u"optempo"_s, 1);
        sel.setOpzione(u"optStatoDispo"_s, 4);
        ImpostazioniStampe imp;
        const Dialect d = Database::dialect(conn());
        const QString erroreFiltri = costruisciFiltri(sel, imp, d, profilo);
        EXPECT_TRUE(erroreFiltri.isEmpty()) << qPrintable(erroreFiltri);
        const CostruttoreQuery *c = TabellaQuery::instance().trova(codice);
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        ContestoQuery ctx{sel, imp, d, conn(), profilo};
        const QueryStampa q = (*c)(ctx);
        EXPECT_TRUE(q.ok()) << qPrintable(q.errore);
        EsitoStampa esito;
        std::unique_ptr<rpt::Report> l = preparaLayout(esecutoreDi(codice, profilo, sel, imp, q), sel, q, esito);
        EXPECT_TRUE(l) << qPrintable(esito.errore);
        if (!l)
            return nullptr;
        const rpt::RunResult r = l->run();
        EXPECT_TRUE(r.ok) << qPrintable(r.error);
        return l;
    }

    ScriptedPromptService m_prompt;
};

TEST_P(StatDb, Prod1SullaQueryDellaStampa)
{
    auto l = esegui(u"PROD1"_s);
    ASSERT_TRUE(l);
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"Operatore"_s), (QStringList{u"LUCA"_s, u"MARIO"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblNumPezze"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleMetri"_s), (QStringList{u"80,0"_s, u"150,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotMIN"_s), (QStringList{u"30"_s, u"60"_s}));
    EXPECT_EQ(rpt::texts(d, u"KQ02_N_DIFETTI"_s), (QStringList{u"2"_s, u"4"_s}));
    EXPECT_EQ(rpt::texts(d, u"CG16_RAGSOANAG"_s), (QStringList{u"Bianchi"_s, u"Rossi"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblpezzetot"_s), QStringList{u"3"_s});

    auto l2 = esegui(u"PROD2"_s);
    ASSERT_TRUE(l2);
    EXPECT_EQ(l2->dataControl.commandTimeout, 60000);
    EXPECT_EQ(rpt::texts(l2->document(), u"TotaleMetriCli"_s), (QStringList{u"80,0"_s, u"150,0"_s}));
    EXPECT_EQ(rpt::texts(l2->document(), u"lblTotGenMin"_s), (QStringList{u"30"_s, u"60"_s}));
}

// The layout opens a machine's block at each change of the machine as
// stored, which the column sorts without letter case: one way of writing a
// machine comes together, each block once, under either engine, and the
// operator's total is the sum of its blocks.
TEST_P(StatDb, Prod1UnBloccoPerMacchinaEPerOperatore)
{
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MACCHINA = 'z1' WHERE KQ02_COD_PROG = 1 AND KQ02_COD_NUMERO_KQ01 = '26000001'"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_MACCHINA) VALUES ('26000002', 2, 40, ?, 'MARIO', "
         "600, 300, 'z1')"_s,
         {DbValue(QDateTime(QDate(2026, 3, 12), QTime()))});
    auto l = esegui(u"PROD1"_s);
    ASSERT_TRUE(l);
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"KQ02_MACCHINA"_s), (QStringList{u"Z1"_s, u"Z1"_s, u"z1"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleMetriOp"_s), (QStringList{u"80,0"_s, u"190,0"_s}));

    // An operator code stored with a blank before it is the operator's block
    // as it prints, not a block of the same name ahead of the others.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ' mario' WHERE KQ02_COD_NUMERO_KQ01 = '26000002' "
         "AND KQ02_COD_PROG = 2"_s);
    auto l1 = esegui(u"PROD1"_s);
    ASSERT_TRUE(l1);
    EXPECT_EQ(rpt::texts(l1->document(), u"TotaleMetriOp"_s), (QStringList{u"80,0"_s, u"190,0"_s}));
    auto l3 = esegui(u"PROD3"_s);
    ASSERT_TRUE(l3);
    EXPECT_EQ(rpt::texts(l3->document(), u"KQ02_OPERATORE_KQ06"_s).size(), 2)
        << qPrintable(rpt::texts(l3->document(), u"KQ02_OPERATORE_KQ06"_s).join(u','));
}

TEST_P(StatDb, Prod7EProd8SuiDueProfili)
{
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        auto l7 = esegui(u"PROD7"_s, profilo);
        ASSERT_TRUE(l7);
        // Seconds from both forms' queries: 3.600 s are 60 minutes.
        EXPECT_EQ(rpt::texts(l7->document(), u"txtTGlobale"_s), (QStringList{u"60"_s, u"30"_s})) << int(profilo);
        EXPECT_EQ(rpt::texts(l7->document(), u"txtMetri"_s), (QStringList{u"150,00"_s, u"80,00"_s})) << int(profilo);
    }
    auto l8 = esegui(u"PROD8"_s);
    ASSERT_TRUE(l8);
    EXPECT_EQ(rpt::texts(l8->document(), u"txtTempo"_s), (QStringList{u"1:00"_s, u"0:30"_s}));
    EXPECT_EQ(rpt::texts(l8->document(), u"txtCosto"_s), (QStringList{u"30,00"_s, u"15,00"_s}));
    QFile f(m_folder->file(u"export/prod8.csv"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("Cliente;Fatturato;Metri Visitati;Tempo Globale;Costo Variabile;Margine Contr.;M.C.Orario\r\n"
                         "1001 - Rossi;300,00;150,00;1:00;30,00;270,00;270,00000\r\n"
                         "1005 - Bianchi;240,00;80,00;0:30;15,00;225,00;450,00000\r\n"));

    // PROD9: the invoiced pieces (none here), its heading and its own file.
    auto l9 = esegui(u"PROD9"_s);
    ASSERT_TRUE(l9);
    EXPECT_EQ(rpt::texts(l9->document(), u"Label5"_s), QStringList{u"Mt.Fatturati"_s});
    QFile f9(m_folder->file(u"export/prod9.csv"_s));
    ASSERT_TRUE(f9.open(QIODevice::ReadOnly));
    EXPECT_EQ(f9.readAll(),
              QByteArray("Cliente;Fatturato;Metri Visitati;Tempo Globale;Costo Variabile;Margine Contr.;M.C.Orario\r\n"));
}

// A work order whose pieces carry its code with and without the blank an
// importer leaves after it is one line of the times per work order, on
// either form, with all its metres.
TEST_P(StatDb, Prod7UnaDisposizioneNelleDueScritture)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_STATO, KQ01_PREZZO) "
         "VALUES ('2600009', 1001, 'Rossi', 'A', 2)"_s);
    for (const auto &[dispo, prog, metri] : {std::tuple{"2600009", 1, 20}, std::tuple{"2600009 ", 2, 10}})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES (?, ?, ?, ?, 'LUCA', 600, 300)"_s,
             {QString::fromLatin1(dispo), prog, metri, DbValue(QDateTime(QDate(2026, 3, 12), QTime()))});
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        auto l = esegui(u"PROD7"_s, profilo);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"txtMetri"_s), (QStringList{u"150,00"_s, u"30,00"_s, u"80,00"_s}))
            << int(profilo);
        EXPECT_EQ(rpt::texts(l->document(), u"txtMetriC"_s), (QStringList{u"180,00"_s, u"80,00"_s})) << int(profilo);
    }
}

// A work order whose customer code an importer left with a blank after it
// is that customer's: the customer's block and line of each layout hold
// all its work, not a second block of the same customer with part of it.
TEST_P(StatDb, ClienteConIlBlancoDellImportatore)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_STATO, KQ01_ARTICOLO, "
         "KQ01_COMPOSIZ, KQ01_PREZZO) VALUES ('26000003', '1001 ', 'Rossi', 'A', 'ART3', 'Lino', 2)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_MACCHINA) VALUES ('26000003', 1, 20, ?, 'MARIO', "
         "600, 300, 'Z1')"_s,
         {DbValue(QDateTime(QDate(2026, 3, 12), QTime()))});
    const struct {
        const char16_t *codice, *campo;
        QStringList attesi;
        Profilo profilo = Profilo::Completo;
    } casi[] = {
        // LUCA's customer, then MARIO's one block.
        {u"PROD1", u"KQ01_CLIENTE", {u"1005"_s, u"1001"_s}},
        {u"PROD2", u"TotaleMetriCli", {u"80,0"_s, u"170,0"_s}},
        // The margin prints by customer code.
        {u"PROD7", u"txtMetriC", {u"170,00"_s, u"80,00"_s}},
        {u"PROD7", u"txtMetriC", {u"170,00"_s, u"80,00"_s}, Profilo::Ridotto},
        {u"PROD8", u"txtMetri", {u"170,00"_s, u"80,00"_s}},
        {u"PROD8", u"txtMetri", {u"170,00"_s, u"80,00"_s}, Profilo::Ridotto},
        // The open work orders by customer.
        {u"LST10", u"MtFatturareG", {u"170,00"_s, u"80,00"_s}},
        {u"LST10", u"MtFatturareG", {u"170,00"_s, u"80,00"_s}, Profilo::Ridotto},
    };
    for (const auto &c : casi) {
        auto l = esegui(QString::fromUtf16(c.codice), c.profilo);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), QString::fromUtf16(c.campo)), c.attesi)
            << QString::fromUtf16(c.codice).toStdString() << " " << int(c.profilo);
    }
    // The margin's file names the customer by its code, not by the code
    // with the blank after it.
    QFile f(m_folder->file(u"export/prod8.csv"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 2);
    EXPECT_TRUE(righe[1].startsWith("1001 - Rossi;340,00;170,00;")) << righe[1].constData();
}

// A piece whose work order is gone has no customer: its line comes first in
// every margin print, as the engine that keeps no customer before the others
// lists it, and the print groups on that order.
TEST_P(StatDb, PezzaSenzaSchedaPrimaNeiMargini)
{
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('26000009', 1, 40, ?, 'LUCA', 1200, 600)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 12), QTime()))});
    const struct {
        const char16_t *codice, *campo;
        QStringList attesi;
    } casi[] = {
        {u"PROD7", u"txtMetri", {u"40,00"_s, u"150,00"_s, u"80,00"_s}},
        {u"PROD8", u"txtTempo", {u"0:20"_s, u"1:00"_s, u"0:30"_s}},
    };
    for (const auto &c : casi) {
        auto l = esegui(QString::fromUtf16(c.codice));
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), QString::fromUtf16(c.campo)), c.attesi)
            << QString::fromUtf16(c.codice).toStdString();
    }
    QFile f(m_folder->file(u"export/prod8.csv"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 2);
    EXPECT_TRUE(righe[1].startsWith(" - ;0,00;40,00;0:20;")) << righe[1].constData();
}

// The other production layouts through the dispatcher on their queries.
TEST_P(StatDb, Prod3Prod4Prod5Prod6)
{
    auto l3 = esegui(u"PROD3"_s);
    ASSERT_TRUE(l3);
    EXPECT_EQ(rpt::texts(l3->document(), u"KQ02_TEMPO_LAV"_s), (QStringList{u"30:00"_s, u"50:00"_s, u"10:00"_s}));
    EXPECT_EQ(rpt::texts(l3->document(), u"KQ02_OPERATORE_KQ06"_s), (QStringList{u"LUCA"_s, u"mario"_s}));
    // The time clock of the day for both operators.
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_BADGE) VALUES ('MARIO', '7'), ('LUCA', '8')"_s);
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00007', ?, 480), ('00008', ?, 470)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 12), QTime())), DbValue(QDateTime(QDate(2026, 3, 12), QTime()))});
    auto l4 = esegui(u"PROD4"_s);
    ASSERT_TRUE(l4);
    EXPECT_EQ(rpt::texts(l4->document(), u"OPERATORE"_s), (QStringList{u"LUCA"_s, u"MARIO"_s}));
    EXPECT_EQ(rpt::texts(l4->document(), u"TGlobale"_s), (QStringList{u"30"_s, u"60"_s}));
    EXPECT_EQ(rpt::texts(l4->document(), u"data"_s), QStringList{u"12/03/2026"_s});
    // Per station, then per operator in any case: the metres over the
    // whole minutes of each, global and net.
    const struct {
        QString codice, intestazione;
        QStringList righe; // CODICE|METRI|TNETTO|MTMINN|TGlobale|MTMING
    } produttivita[] = {
        {u"PROD5"_s, u"Zerirad"_s, {u"Z1|230,00|45|5,11|90|2,56"_s}},
        {u"PROD6"_s, u"Operatore"_s, {u"LUCA|80,00|15|5,33|30|2,67"_s, u"MARIO|150,00|30|5,00|60|2,50"_s}},
    };
    for (const auto &c : produttivita) {
        SCOPED_TRACE(c.codice.toStdString());
        auto l5 = esegui(c.codice);
        ASSERT_TRUE(l5);
        EXPECT_EQ(rpt::texts(l5->document(), u"Inte"_s), QStringList{c.intestazione});
        const QStringList colonne[] = {
            rpt::texts(l5->document(), u"CODICE"_s), rpt::texts(l5->document(), u"METRI"_s),
            rpt::texts(l5->document(), u"TNETTO"_s), rpt::texts(l5->document(), u"MTMINN"_s),
            rpt::texts(l5->document(), u"TGlobale"_s), rpt::texts(l5->document(), u"MTMING"_s)};
        QStringList righe;
        for (int r = 0; r < colonne[0].size(); ++r) {
            QStringList cella;
            for (const QStringList &col : colonne)
                cella << col.value(r);
            righe << cella.join(u'|');
        }
        EXPECT_EQ(righe, c.righe);
    }
}

TEST_P(StatDb, ListatiPerConsegna)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 200, KQ01_CONSEGNA = ?"_s,
         {DbValue(QDateTime(QDate(2026, 4, 10), QTime()))});
    for (const char *codice : {"LST10", "RIP10", "GANTT"}) {
        auto l = esegui(QString::fromLatin1(codice));
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"Differenza"_s), (QStringList{u"50,00"_s, u"120,00"_s})) << codice;
        EXPECT_EQ(rpt::texts(l->document(), u"DifferenzaT"_s), QStringList{u"170,00"_s}) << codice;
        EXPECT_TRUE(l->text(u"lblTitolo"_s).contains(u", elaborato il "_s)) << codice;
    }
}

TZ_INSTANTIATE_DB_TEST(StatDb);

} // namespace
