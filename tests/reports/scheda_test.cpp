// The defect sheet ActDIFE1 on a small fixture: two work orders, three
// pieces. The first order (count norm, metres) has a piece of 250 m with
// active P, G and "+" defects, a defect in state N, a width measurement and
// a component row, and a scrap piece; the second (points per 100 m², a
// customer that wants yards) one piece with a defect and two components.
// The face-and-back and commercial sheets run on the same fixture (the
// face-and-back one with back codes and marks of its own).
#include "reports/defects/scheda.h"

#include "core/formregistry.h"
#include "core/dizionario.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/canvas/textlayout.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <cmath>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// NAN stands for a missing value.
DbValue schedaA(double v) { return std::isnan(v) ? DbValue() : DbValue(*Amount::fromDouble(v)); }

struct SchedaDifetto {
    const char *codice, *dim; // a null code: a defect row without one
    double da, a, bonifico;
    const char *stato, *nota, *descr;
    const char *retro = ""; // KQ03_RETRO, "R" on the back
    const char *gruppo = "01"; // KQ03_GRPDIF
};

DbValue schedaTesto(const char *t) { return t ? DbValue(QString::fromLatin1(t)) : DbValue(); }

struct SchedaPezza {
    const char *dispo;
    int prog;
    double lordi, bonifico, comm, altezza, punti;
    const char *scelta;
    std::vector<SchedaDifetto> difetti;
    // Without a global number: Null in the row, its defects under 0 (as
    // every unnumbered piece's are).
    bool senzaNumero = false;
};

struct SchedaDispo {
    const char *numero, *cliente, *norma, *flag2;
    double carico;
    int critbon;
};

// The customer's code as the work order carries it: "C1" is customer 1, as
// the customers' parameters are keyed by number; any other text as it is.
QString schedaCodiceCliente(const char *cliente)
{
    const QString c = QString::fromLatin1(cliente);
    return c.startsWith(u'C') ? c.mid(1) : c;
}

const SchedaDispo kSchedaDispo[] = {{"2300010", "C1", "N1", "", 100, 1}, {"2300011", "C2", "N5", "", 100, 5}};

std::vector<SchedaPezza> schedaPezze()
{
    return {
        {"2300010", 1, 250, 3, 245, 150, 0, "1",
         {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"},
          {"BUC", "G", 50, 51, 2, "A", "", "Buco"},
          {"MAC", "M", 70, 71, 0.5, "N", "", "Macchia"},
          {"ALT", "X", 80, 148, 0, "A", "", ""},
          {"MAC", "+", 100, 101, 1, "A", "", "Macchia"},
          {"COM", "P", 120, 121, 0, "A", "7", "Componente"}}},
        {"2300010", 9001, 20, 0, 0, 150, 0, "9", {}},
        {"2300011", 1, 100, 12.5, 90, 150, 40, "2",
         {{"ABR", "P", 5, 6, 10, "A", "", "Abrasione"},
          {"COM", "P", 20, 21, 0, "A", "7", ""},
          {"COM", "P", 30, 31, 0, "A", "12", ""},
          {"ABR", "P", 40, 41, 5, "A", "", "Abrasione"}}},
    };
}

std::unique_ptr<rpt::RowSource> schedaRighe(const std::vector<SchedaPezza> &pezze,
                                            const std::vector<SchedaDispo> &dispo = {std::begin(kSchedaDispo),
                                                                                     std::end(kSchedaDispo)},
                                            const QString &commento = u"Pezza controllata"_s)
{
    const QStringList colonne{
        "KQ01_COD_NUMERO_KQ02", "KQ01_coddes",    "KQ01_ORDINE",     "KQ01_DATA",       "KQ01_ARTICOLO",
        "KQ01_DISEGNO",         "KQ01_COLORE",    "KQ01_MT_CARICO",  "KQ01_NOTE",       "KQ01_NORMA",
        "KQ01_FLAG2",           "KQ01_CLIENTE",   "KQ02_COD_PROG",   "KQ02_NUM_PEZZA",  "KQ02_NUMPEZCLI",
        "KQ02_alttotril",       "KQ02_ALTEZZA_P", "KQ02_MT_DICHIAR", "KQ02_MT_LORDI",   "KQ02_BONIFICO",
        "KQ02_PERCBON",         "KQ02_COMMENTO",  "KQ02_SCELTA",     "KQ02_BAGNO",      "KQ02_PESO_NETTO",
        "KQ02_N_DIFETTI",       "KQ02_MTCOMME",   "KQ02_RAPPORTO",   "KQ02_PANNELLO",   "KQ02_LAVOR",
        "KQ11_CRITBON",         "KQ01_CLI_ARTIC", "KQ01_RD5",        "KQ02_TESSITURA",  "KQ02_TELAIO",
        "KQ02_PZTESSI",         "KQ02_PAN1",      "KQ02_RP2",        "KQ02_RP3",        "KQ03_DIFETTO_KQ08", "KQ03_DIMENSIONE", "KQ03_DA_METRI", "KQ03_A_METRI",
        "KQ03_BONIFICO",        "KQ03_GRPDIF",    "KQ03_RETRO",      "KQ03_STATO",      "KQ03_Note",
        "DescDifetto"};
    std::vector<std::vector<DbValue>> righe;
    int globale = 500;
    for (const SchedaPezza &p : pezze) {
        const SchedaDispo *d = nullptr;
        for (const SchedaDispo &x : dispo)
            if (QString::fromLatin1(x.numero) == QString::fromLatin1(p.dispo))
                d = &x;
        const QString numero = QString::fromLatin1(d->numero);
        std::vector<DbValue> testa{numero, u"Cliente "_s + QString::fromLatin1(d->cliente), u"ORD-"_s + numero,
                                   QDateTime(QDate(2024, 3, 1), QTime()), u"TELA"_s, u"Righe; blu"_s, u"BLU"_s,
                                   schedaA(d->carico), u"Note della disposizione"_s, QString::fromLatin1(d->norma),
                                   QString::fromLatin1(d->flag2), schedaCodiceCliente(d->cliente), p.prog,
                                   p.senzaNumero ? (++globale, DbValue()) : DbValue(++globale),
                                   u"F-"_s + QString::number(p.prog), 148, schedaA(p.altezza), schedaA(p.lordi - 2),
                                   schedaA(p.lordi), schedaA(p.bonifico), schedaA(1.5), commento,
                                   QString::fromLatin1(p.scelta), u"B1"_s, schedaA(30.25), 3, schedaA(p.comm),
                                   u"64"_s, 12, schedaA(p.punti), d->critbon, u"ART-"_s + numero,
                                   u"Rif. "_s + numero, u"Tessitura Nord"_s, u"T12"_s,
                                   u"TN-"_s + QString::number(p.prog), 2, 40, 3};
        // Progressive 0: the work order has no pieces, its one row no piece columns.
        if (p.prog == 0)
            for (qsizetype i = 0; i < qsizetype(testa.size()); ++i)
                if (colonne[i].startsWith(u"KQ02_"_s))
                    testa[size_t(i)] = DbValue();
        if (p.difetti.empty()) {
            std::vector<DbValue> r = testa;
            r.resize(size_t(colonne.size()));
            righe.push_back(r);
        }
        for (const SchedaDifetto &f : p.difetti) {
            std::vector<DbValue> r = testa;
            for (DbValue v : {schedaTesto(f.codice), DbValue(f.dim), schedaA(f.da), schedaA(f.a), schedaA(f.bonifico),
                              DbValue(f.gruppo), DbValue(f.retro), DbValue(f.stato), DbValue(f.nota), DbValue(f.descr)})
                r.push_back(v);
            righe.push_back(r);
        }
    }
    return rpt::memoryRows(colonne, std::move(righe));
}

class SchedaDifettiTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        const char *ddl[] = {
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_MT_LORDI NUMERIC(12,4), KQ02_BONIFICO NUMERIC(12,4), KQ02_MTCOMME NUMERIC(12,4), "
            "KQ02_SCELTA NUMERIC(12,4), KQ02_BAGNO VARCHAR(10), KQ02_LAVOR VARCHAR(30), "
            "KQ02_NUMDIFP NUMERIC(12,4), KQ02_NUMDIFM NUMERIC(12,4), KQ02_NUMDIFG NUMERIC(12,4), "
            "KQ02_NUMDIFS NUMERIC(12,4))",
            // The grade-change mark reads the piece's work order for its norm.
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_NORMA VARCHAR(10))",
            "CREATE TABLE KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02 VARCHAR(20), KQ03_COD_PROG INTEGER, "
            "KQ03_DIMENSIONE VARCHAR(2), KQ03_STATO VARCHAR(2), KQ03_BONIFICO NUMERIC(12,4), "
            "KQ03_DIFETTO_KQ08 VARCHAR(10), KQ03_RETRO VARCHAR(2), KQ03_CODUNI NUMERIC(12,4), "
            "KQ03_DA_METRI NUMERIC(12,4), KQ03_A_METRI NUMERIC(12,4))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03 VARCHAR(10), KQ08_DESC_DIF VARCHAR(60), "
            "KQ08_DD_I VARCHAR(60), KQ08_DD_F VARCHAR(60), KQ08_T VARCHAR(60), KQ08_S VARCHAR(60))",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('01BUC', 'Buco sul rovescio', 'Hole on the back', '', '', '')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('7123', 'Trama rada', 'Thin weft', 'Trame claire', '', '')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('7124 ', 'Trama fitta', 'Dense weft', 'Trame serree', '', '')",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_BONG NUMERIC(12,4))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_YARD VARCHAR(2), KQ12_FLARTCLI VARCHAR(1))",
            "INSERT INTO KQ11_NORME VALUES ('N1', 2)",
            "INSERT INTO KQ11_NORME VALUES ('N5', 0)",
            "INSERT INTO KQ11_NORME VALUES ('N4', 0)",
            "INSERT INTO KQ12_CLINORM VALUES (1, '', 'A')",
            "INSERT INTO KQ12_CLINORM VALUES (2, 'Y', '')",
            "CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(60), KQ15_DESC1 VARCHAR(60), "
            "KQ15_DESC2 VARCHAR(60), KQ15_DESC3 VARCHAR(60), KQ15_DESC4 VARCHAR(60))",
            "INSERT INTO KQ15_COMMENTI VALUES ('C01', 'Cimosa lenta', 'Loose selvedge', '', '', '')",
        };
        for (const char *s : ddl)
            esegui(QString::fromLatin1(s));
        for (const SchedaDispo &d : kSchedaDispo)
            esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, ?)"_s, {QString::fromLatin1(d.numero), QString::fromLatin1(d.norma)});
        inserisci(schedaPezze());
    }
    // The pieces' global numbers run from 501 in the order given, as in
    // the rows of schedaRighe.
    void inserisci(const std::vector<SchedaPezza> &pezze)
    {
        int globale = 500;
        for (const SchedaPezza &p : pezze) {
            ++globale;
            if (p.prog == 0)
                continue;
            esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_BONIFICO, "
                   "KQ02_MTCOMME, KQ02_SCELTA) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {QString::fromLatin1(p.dispo), p.prog, schedaA(p.lordi), schedaA(p.bonifico), schedaA(p.comm),
                    schedaA(QString::fromLatin1(p.scelta).toDouble())});
            for (const SchedaDifetto &f : p.difetti)
                esegui(u"INSERT INTO KQ03_DIFETTI VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(p.dispo), p.prog, QString::fromLatin1(f.dim), QString::fromLatin1(f.stato),
                        schedaA(f.bonifico), schedaTesto(f.codice), QString::fromLatin1(f.retro),
                        p.senzaNumero ? 0 : globale,
                        schedaA(f.da), schedaA(f.a)});
        }
    }
    void sostituisci(const std::vector<SchedaPezza> &pezze)
    {
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        inserisci(pezze);
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    std::unique_ptr<ActDIFE1> layout(const QString &file = {}, ProfiloScheda profilo = ProfiloScheda::Base)
    {
        auto l = std::make_unique<ActDIFE1>(profilo);
        l->trySet(u"DataControl1"_s, u"ConnectionString"_s, conn());
        l->trySet(u"lblFileName"_s, u"Caption"_s, file);
        l->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 4, 5)); };
        return l;
    }
    const rpt::Document &esegui(ActDIFE1 &l)
    {
        const rpt::RunResult r = l.run(schedaRighe(schedaPezze()));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
};

TEST(SchedaDifetti, RegistrataPerNomeDiClasse)
{
    registerSchedeDifetti();
    auto l = FormRegistry::instance().createLayout(u"ActDIFE1"_s);
    ASSERT_TRUE(l);
    EXPECT_NE(dynamic_cast<ActDIFE1 *>(l.get()), nullptr);
    // The controls the opener switches are all there.
    for (const char *n : {"Label1", "KQ02_SCELTA", "Field81", "TotaleBonificoPezza", "Field91", "MetriNetti",
                          "Field106", "Field107", "Field92", "TotaleBonificoDispo", "Field108", "MTCOMM", "Field56",
                          "Field55", "Field90", "KQ02_BAGNO", "Field86", "lblCodDescr", "Field101", "KQ01_NOTE",
                          "KQ02_PERCBON", "Field83", "KQ01_coddes", "Field58", "TotDif100", "Field94"})
        EXPECT_NE(l->control(QString::fromLatin1(n)), nullptr) << n;
}

TEST_P(SchedaDifettiTest, StampaDiDueDisposizioni)
{
    auto l = layout();
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1.txt"_s), rpt::dump(d)));

    // Order totals from every piece: scrap only in the scrap total; the
    // allowance of the second order (12,5) capped by nothing (100 declared);
    // the second order in yards.
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,00"_s, u"109.41"_s.replace(u'.', u',')}));
    EXPECT_EQ(rpt::texts(d, u"MTSCART"_s), (QStringList{u"20,00"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"3,00"_s, u"13,68"_s}));
    // Counts of active defects, the state N one left out, density cut down:
    // 3 / 250 x 100 = 1,2 gives 1; points per 100 m² 40 x 10000 / 15000.
    EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"2"_s, u"0"_s, u"4"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"4"_s, u"0"_s, u"40"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s),
              (QStringList{u"Tot.dif. su 100mt"_s, u"Tot.dif. su 100mt"_s, u"Tot.PT su 100 Yds."_s}));
    // Components per piece and per order.
    EXPECT_EQ(rpt::texts(d, u"RiepCompPEZZA"_s),
              (QStringList{u" #  Componenti difettosi\r\n07 1"_s, u" #  Componenti difettosi"_s,
                           u" #  Componenti difettosi\r\n07 1\r\n12 1"_s}));
    EXPECT_EQ(rpt::texts(d, u"RiepCompDISPO"_s),
              (QStringList{u" #  Componenti difettosi TOTALE della Disposizione\r\n07 1"_s,
                           u" #  Componenti difettosi TOTALE della Disposizione\r\n07 1\r\n12 1"_s}));
}

// The Qvd workplace's sheet: panel and garment counts in every piece
// header, the G-equivalent density, "COM" rows printed as defects and
// counted nowhere, empty footers.
TEST_P(SchedaDifettiTest, ProfiloQvd)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1qvd"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    EXPECT_EQ(dynamic_cast<ActDIFE1 *>(creato.get())->profilo(), ProfiloScheda::Qvd);
    for (const char *assente : {"TCliente", "KQ03_Note", "RiepCompPEZZA", "RiepCompDISPO", "Line10"})
        EXPECT_EQ(creato->control(QString::fromLatin1(assente)), nullptr) << assente;

    auto l = layout({}, ProfiloScheda::Qvd);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1qvd.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"Field132"_s), (QStringList{u"2"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field3"_s).count(u"COM"_s), 3);
    // (2 P + 0 M + 1 G + 1 "+" allowance / 2) / 250 x 100 = 1,4, one decimal.
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s).value(0), u"1,4"_s);
}

// A norm stored with the one blank after its code an importer leaves is the
// work order's norm all the same: its G divisor turns the Qvd density into
// G equivalents (1,4), not the bare count per 100 m (1).
TEST_P(SchedaDifettiTest, ProfiloQvdNormaConUnBiancoDopoIlCodice)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    esegui(u"UPDATE KQ11_NORME SET KQ11_CODICE_KQ12 = 'N1 ' WHERE KQ11_CODICE_KQ12 = 'N1'"_s);
    auto l = layout({}, ProfiloScheda::Qvd);
    const rpt::Document &d = esegui(*l);
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s).value(0), u"1,4"_s);
}

// The sheet by piece ids with the grade filter "2" typed with blanks:
// the grade's metres in place of the commercial ones under the caption as
// typed, the customer's reference only where its parameters ask for the
// customer's article, rows in metres under a header in yards.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaConFiltroScelta)
{
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1p"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    EXPECT_EQ(dynamic_cast<ActDIFE1 *>(creato.get())->profilo(), ProfiloScheda::IdPezza);

    auto l = layout({}, ProfiloScheda::IdPezza);
    l->opzioni.filtroScelta = u" 2 "_s;
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1p.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"Field108"_s), (QStringList{u"Tot.Scelta  2 "_s, u"Tot.Scelta  2 "_s}));
    // No grade-2 piece in the first order; 100 m in the second, in yards.
    EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"0,00"_s, u"109,41"_s}));
    EXPECT_EQ(rpt::texts(d, u"RD5"_s), QStringList{u"Rif. 2300010"_s});
    EXPECT_EQ(rpt::texts(d, u"Field116"_s), (QStringList{u"ART-2300010"_s, u"ART-2300011"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field51"_s).mid(rpt::texts(d, u"Field51"_s).size() - 2),
              (QStringList{u"30,00"_s, u"40,00"_s}));
    EXPECT_TRUE(rpt::texts(d, u"RiepCompPEZZA"_s).isEmpty());
}

// The grade total prints in every report language, with "Stampa: Bonifico"
// left as the opener leaves it.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaTotaleSceltaInOgniLingua)
{
    for (int lingua = 1; lingua <= 5; ++lingua) {
        SCOPED_TRACE(lingua);
        auto l = layout({}, ProfiloScheda::IdPezza);
        l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
        l->opzioni.filtroScelta = u"2"_s;
        const rpt::Document &d = esegui(*l);
        EXPECT_EQ(rpt::texts(d, u"Field108"_s), (QStringList{u"Tot.Scelta 2"_s, u"Tot.Scelta 2"_s}));
        EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"0,00"_s, u"109,41"_s}));
    }
}

// Three orders of a customer in yards: each header turns its own captions
// once, from the metre form, and converts its own quantities.
TEST_P(SchedaDifettiTest, TestateInYardeDiTreDisposizioni)
{
    const std::vector<SchedaPezza> pezze{{"3600001", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3600002", 1, 182.8, 0, 0, 150, 0, "1", {}},
                                         {"3600003", 1, 45.7, 0, 0, 150, 0, "1", {}}};
    const std::vector<SchedaDispo> dispo{{"3600001", "C2", "N1", "", 91.4, 1},
                                         {"3600002", "C2", "N1", "", 182.8, 1},
                                         {"3600003", "C2", "N1", "", 45.7, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        // The dictionary's Italian wording may change a letter's case.
        const std::pair<const char *, const char *> didascalie[] = {{"Field66", "Totali Dichiarati"},
                                                                    {"Field68", "Totali Riscontrati"},
                                                                    {"Field89", "Totali Scartati"},
                                                                    {"Field92", "Tot.Bonif."}};
        for (const auto &[controllo, resto] : didascalie) {
            const QStringList t = rpt::texts(d, QString::fromLatin1(controllo));
            ASSERT_EQ(t.size(), 3) << controllo;
            EXPECT_EQ(t, QStringList(3, t[0])) << controllo;
            EXPECT_TRUE(t[0].startsWith(u"Yds."_s)) << t[0].toStdString();
            EXPECT_EQ(t[0].mid(4).compare(QString::fromLatin1(resto), Qt::CaseInsensitive), 0) << t[0].toStdString();
        }
        EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"100"_s, u"200"_s, u"50"_s}));
        EXPECT_EQ(rpt::texts(d, u"KQ01_MT_CARICO"_s), (QStringList{u"100"_s, u"200"_s, u"50"_s}));
    }
}

// The points per dye bath follow each order's own criterion (2 or 6), never
// the criterion the piece header kept from the order before.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaPuntiPerBagnoDellaPropriaDisposizione)
{
    const struct {
        int primo, secondo, righe;
    } casi[] = {{1, 2, 1}, {2, 1, 1}, {2, 6, 2}, {1, 5, 0}};
    for (const auto &k : casi) {
        const std::vector<SchedaDispo> dispo{{"2300010", "C1", "N1", "", 100, k.primo},
                                             {"2300011", "C2", "N5", "", 100, k.secondo}};
        auto l = layout({}, ProfiloScheda::IdPezza);
        const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"FldPTBagno"_s).size(), k.righe) << k.primo << " " << k.secondo;
    }
}

// The points of the pieces cannot be read: under criteria 2 and 6 the
// points per dye bath would print empty, as for an order without pieces,
// so the print stops as for every other read of the sheet. Another
// criterion does not read them, nor does the grade-change mark once hidden
// (shown, it grades the piece by them and stops likewise).
TEST_P(SchedaDifettiTest, PuntiPerBagnoIlleggibiliFermanoLaStampa)
{
    const struct {
        int criterio;
        bool stampata;
        bool anomalieNascoste = true;
    } casi[] = {{2, false}, {6, false}, {1, true}, {1, false, false}};
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << k.criterio << " " << k.anomalieNascoste);
        const std::vector<SchedaDispo> dispo{{"2300010", "C1", "N1", "", 100, k.criterio},
                                             {"2300011", "C2", "N5", "", 100, k.criterio}};
        auto l = layout({}, ProfiloScheda::IdPezza);
        l->opzioni.nascondiAnomalieScelta = k.anomalieNascoste;
        esegui(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_LAVOR TO KQ02_ALTROVE"_s);
        const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), dispo));
        esegui(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_ALTROVE TO KQ02_LAVOR"_s);
        EXPECT_EQ(r.ok, k.stampata) << r.error.toStdString();
        EXPECT_EQ(l->document().pages.empty(), !k.stampata);
    }
}

// The loom sheet: no yards (the second order's customer wants them), no
// Qvd rule, points per 100 m also for criterion 5, no components.
TEST_P(SchedaDifettiTest, ProfiloTelaio)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1TES"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    for (const char *assente : {"dimdg", "kq01_norma", "lblqvd", "lblyds", "lblcli", "TCliente", "DIFCONT", "KQ03_Note",
                                "RiepCompPEZZA", "RiepCompDISPO", "Line10"})
        EXPECT_EQ(creato->control(QString::fromLatin1(assente)), nullptr) << assente;

    auto l = layout({}, ProfiloScheda::Telaio);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1tes.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,00"_s, u"100,00"_s}));
    // 4 / 250 x 100 cut down; 0 of the scrap piece; 40 points on 100 m.
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), (QStringList{u"1"_s, u"0"_s, u"40"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s).value(2), u"Tot.PT su 100 mt"_s);
    EXPECT_EQ(rpt::texts(d, u"Field120"_s), (QStringList{u"TN-1"_s, u"TN-9001"_s, u"TN-1"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field118"_s), (QStringList{u"T12"_s, u"T12"_s, u"T12"_s}));
}

// Components counted per piece and summed over the pieces of the order.
TEST_P(SchedaDifettiTest, ComponentiPerPezzaEPerDisposizione)
{
    const std::vector<SchedaPezza> pezze{
        {"3300001", 1, 100, 0, 0, 150, 0, "1",
         {{"COM", "P", 1, 2, 0, "A", "7", ""}, {"COM", "P", 3, 4, 0, "A", "7", ""}, {"COM", "P", 5, 6, 0, "A", "12 bottone", ""}}},
        // The number that leads the note; one rounding to 100 is counted, never listed.
        {"3300001", 2, 100, 0, 0, 150, 0, "1",
         {{"COM", "P", 1, 2, 0, "A", "7", ""}, {"COM", "P", 3, 4, 0, "A", "99.6", ""}, {"COM", "P", 5, 6, 0, "A", "x7", ""}}},
        // The code in any letter case, a hidden row too; 100 and 0 are no
        // component numbers: those rows print as defects.
        {"3300001", 3, 100, 0, 0, 150, 0, "1",
         {{"com ", "P", 1, 2, 0, "A", "3", ""}, {"COM", "P", 3, 4, 0, "N", "3", ""},
          {"COM", "P", 5, 6, 0, "A", "100", ""}, {"COM", "P", 7, 8, 0, "A", "0", ""}}}};
    sostituisci(pezze);
    auto l = layout();
    const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3300001", "C1", "N1", "", 200, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"RiepCompPEZZA"_s),
              (QStringList{u" #  Componenti difettosi\r\n07 2\r\n12 1"_s, u" #  Componenti difettosi\r\n07 1"_s,
                           u" #  Componenti difettosi\r\n03 2"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"RiepCompDISPO"_s),
              QStringList{u" #  Componenti difettosi TOTALE della Disposizione\r\n03 2\r\n07 3\r\n12 1"_s});
    // Only the notes without a component number print as defect rows.
    EXPECT_EQ(rpt::texts(l->document(), u"Field3"_s).count(u"COM"_s), 3);
}

// The loom sheet over a four-point order and then a count order: the
// second order's piece shows the counts again.
TEST_P(SchedaDifettiTest, TelaioPuntiNonPassanoAllaDisposizioneDopo)
{
    const std::vector<SchedaPezza> pezze{{"3400001", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}},
                                         {"3400002", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::Telaio);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3400001", "C1", "N4", "", 100, 4}, {"3400002", "C1", "N1", "", 100, 2}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"Field100"_s), (QStringList{u"PT"_s, u"Tot."_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s), (QStringList{u"Tot.PT su 100 mt"_s, u"Tot.dif. su 100mt"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"4"_s, u"1"_s}));
}

// Three pieces of one order in yards, a points order and a count order
// after it: every piece header shows its captions as the first one does,
// the yard unit put once, never on a caption already turned.
TEST_P(SchedaDifettiTest, DidascalieDiOgniPezzaDellaDisposizione)
{
    const SchedaDifetto abr{"ABR", "P", 1, 1, 1, "A", "", "x"};
    const std::vector<SchedaPezza> pezze{{"3500001", 1, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500001", 2, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500001", 3, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500002", 1, 100, 0, 0, 150, 30, "1", {abr}},
                                         {"3500003", 1, 100, 0, 0, 150, 0, "1", {abr}}};
    const std::vector<SchedaDispo> dispo{{"3500001", "C2", "N1", "", 100, 1},
                                         {"3500002", "C1", "N4", "", 100, 2},
                                         {"3500003", "C1", "N1", "", 100, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::Qvd, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        const QStringList per100 = rpt::texts(d, u"Field94"_s);
        ASSERT_EQ(per100.size(), 5);
        EXPECT_TRUE(per100[0].endsWith(u"Yds."_s)) << per100[0].toStdString();
        EXPECT_EQ(per100.mid(0, 3), QStringList(3, per100[0]));
        for (const char *c : {"Field77", "Field79", "Field91"}) {
            const QStringList t = rpt::texts(d, QString::fromLatin1(c));
            ASSERT_EQ(t.size(), 5) << c;
            EXPECT_TRUE(t[0].startsWith(u"Yds."_s)) << c << " " << t[0].toStdString();
            EXPECT_EQ(t.mid(0, 3), QStringList(3, t[0])) << c;
            EXPECT_FALSE(t[3].startsWith(u"Yds."_s)) << c;
            EXPECT_EQ(t[3], t[4]) << c;
        }
        EXPECT_EQ(per100[3], u"Tot.PT su 100 mt"_s);
        EXPECT_EQ(per100[4], u"Tot.dif. su 100mt"_s);
        EXPECT_EQ(rpt::texts(d, u"Field100"_s).mid(3), (QStringList{u"PT"_s, u"Tot."_s}));
    }
}

// A work order whose customer code is empty, no number or 0 has no
// customer's parameters (metres, no customer's reference), on every engine:
// the row kept under code 0 is nobody's. Customer 1 has the reference flag,
// customer 2 yards.
TEST_P(SchedaDifettiTest, CodiceClienteCheNonENumero)
{
    const std::vector<SchedaPezza> pezze{{"3700001", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700002", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700003", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700004", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700005", 1, 91.4, 0, 0, 150, 0, "1", {}}};
    const std::vector<SchedaDispo> dispo{{"3700001", "", "N1", "", 100, 1},
                                         {"3700002", "X1", "N1", "", 100, 1},
                                         {"3700003", "C1", "N1", "", 100, 1},
                                         {"3700004", "C2", "N1", "", 100, 1},
                                         {"3700005", "C0", "N1", "", 100, 1}};
    esegui(u"INSERT INTO KQ12_CLINORM VALUES (0, 'Y', 'A')"_s);
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"MTRIL"_s),
                  (QStringList{u"91,40"_s, u"91,40"_s, u"91,40"_s, u"100"_s, u"91,40"_s}));
        if (profilo == ProfiloScheda::IdPezza) {
            EXPECT_EQ(rpt::texts(l->document(), u"RD5"_s), QStringList{u"Rif. 3700003"_s});
        }
    }
}

// A work order whose code an importer stored with a blank after it, on the
// order, its pieces and their defects: the order's metres and allowance and
// each piece's defect counts are those of its rows, on every sheet, as for
// the same order stored without the blank.
TEST_P(SchedaDifettiTest, DisposizioneConUnBiancoDopoIlCodice)
{
    const std::vector<SchedaPezza> pezze{
        {"3800001 ", 1, 100, 4, 90, 150, 0, "1",
         {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"},
          {"BUC", "G", 50, 51, 2, "A", "", "Buco"},
          {"MAC", "M", 70, 71, 0.5, "N", "", "Macchia"}}},
        {"3800001 ", 9001, 20, 0, 0, 150, 0, "9", {}}};
    const std::vector<SchedaDispo> dispo{{"3800001 ", "C1", "N1", "", 100, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::Qvd, ProfiloScheda::IdPezza,
                                        ProfiloScheda::Telaio, ProfiloScheda::FronteRetro}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), QStringList{u"120,00"_s});
        EXPECT_EQ(rpt::texts(d, u"MTSCART"_s), QStringList{u"20,00"_s});
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), QStringList{u"4,00"_s});
        EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifG"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"2"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), (QStringList{u"2"_s, u"0"_s}));
    }
}

TEST_P(SchedaDifettiTest, FileDeiDifetti)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"difetti.txt"_s);
    auto l = layout(percorso);
    esegui(*l);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_FALSE(QString::fromLatin1(dati).remove(u"\r\n"_s).contains(u'\n'));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"difetti.txt"_s});
}

TEST_P(SchedaDifettiTest, FileNonScrivibileStampaComunque)
{
    ScriptedPromptService prompt;
    QTemporaryDir dir;
    auto l = layout(dir.filePath(u"manca/difetti.txt"_s));
    const rpt::Document &d = esegui(*l);
    EXPECT_FALSE(rpt::texts(d, u"MTRIL"_s).isEmpty());
    EXPECT_FALSE(l->erroreFile().isEmpty());
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/difetti.txt"_s)));
}

TEST_P(SchedaDifettiTest, ErroreDelDatabaseFermaLaStampa)
{
    esegui(u"DROP TABLE KQ03_DIFETTI"_s);
    auto l = layout();
    const rpt::RunResult r = l->run(schedaRighe(schedaPezze()));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(l->document().pages.empty());
}

// The side text of every page: the credit line, and the print code when
// "Stampa codice" is ticked.
TEST_P(SchedaDifettiTest, CodiceStampaNelBordo)
{
    const QString prima = globals().PiePagina;
    globals().PiePagina = u"Stampato da TarnoZT"_s;
    const std::pair<bool, const char *> casi[] = {{true, "\"Stampato da TarnoZT - stampa: DIFE1\""},
                                                  {false, "\"Stampato da TarnoZT\""}};
    for (const auto &[codice, atteso] : casi) {
        auto l = layout();
        l->opzioni.stampaCodice = codice;
        l->opzioni.voceSelezionata = u"DIFE1 - Dettaglio Difetti stampa 1"_s;
        const QString d = rpt::dump(esegui(*l));
        EXPECT_TRUE(d.contains(QString::fromLatin1(atteso) + u" [PageHeader.]"_s)) << atteso;
    }
    // Up the left margin from the foot of the page, no higher than 5000
    // twips from its top, on every sheet of the family (one frame for all).
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::FronteRetro}) {
        auto l = layout({}, profilo);
        const rpt::Document &d = esegui(*l);
        ASSERT_FALSE(d.pages.empty());
        const draw::Item *testo = nullptr;
        for (const draw::Item &it : d.pages[0].items)
            if (it.kind == draw::Item::Kind::Text && it.angle == 900)
                testo = &it;
        ASSERT_NE(testo, nullptr) << int(profilo);
        EXPECT_EQ(testo->box.top, 5000) << int(profilo);
        EXPECT_EQ(testo->box.width, 500) << int(profilo);
    }
    globals().PiePagina = prima;
}

// One piece per case, on a work order of its own; the texts the sheet
// prints (and, with a data file, the allowances its defect lines carry).
struct SchedaCaso {
    const char *nome;
    SchedaDispo dispo;
    SchedaPezza pezza;
    OpzioniFoglioDifetti opzioni;
    std::vector<std::pair<const char *, const char *>> ini; // zerirad.ini [Zerirad]
    std::vector<std::pair<const char *, QStringList>> testi;
    QStringList bonificiNelFile; // field 6 of the "F;" lines, trimmed; empty: no file asked
    ProfiloScheda profilo = ProfiloScheda::Base;
    QString lingua = {}; // lblLingua, when not the "@EN:" texts' 2
};

// The captions in every language of the dictionary, in metres and in yards
// (the second order), whole in their boxes and clear of the values.
TEST_P(SchedaDifettiTest, DidascalieInteriInOgniLingua)
{
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::FronteRetro}) {
        for (int lingua = 1; lingua <= 5; ++lingua) {
            auto l = layout({}, profilo);
            l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
            const rpt::Document &d = esegui(*l);
            const QStringList errori =
                test::testiCheNonStanno(u"profile %1 language %2"_s.arg(int(profilo)).arg(lingua), d);
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
            // The defect columns' headings each on one line ("Verguetung").
            for (const draw::Page &pagina : d.pages)
                for (const draw::Item &it : pagina.items) {
                    if (it.kind != draw::Item::Kind::Text
                        || !QStringList{u"Field53"_s, u"Field54"_s, u"Field56"_s}.contains(it.control))
                        continue;
                    EXPECT_EQ(draw::layoutText(it.text.trimmed(), it.font, it.box.width, it.wrap).lines.size(), 1u)
                        << it.control.toStdString() << " \"" << it.text.toStdString() << "\" language " << lingua;
                }
        }
    }
}

TEST_P(SchedaDifettiTest, RegoleDiPezzaERighe)
{
    const SchedaDifetto p2{"ABR", "P", 1, 2, 2, "A", "", "Abrasione"};
    const SchedaCaso casi[] = {
        {"allowance handed out until used up",
         {"3000001", "C1", "N1", "", 100, 1},
         {"3000001", 1, 100, 3, 0, 150, 0, "1", {p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"2,00", "2,00", "0"}}}, {}},
        {"loom sheet: rows draw on the piece allowance as shown, not on its third and fourth decimals",
         {"3000027", "C1", "N1", "", 100, 1},
         {"3000027", 1, 100, 2.004, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"2,00"}}, {"Field55", {"2,00", "0"}}}, {"2,00", "0"}, ProfiloScheda::Telaio},
        {"allowance capped at the gross metres, rows from the stored one",
         {"3000002", "C1", "N1", "", 100, 1},
         {"3000002", 1, 10, 12.5, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 12, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"10,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"12,00", "1,00"}}}, {}},
        {"four-point norm: points by size in the data file, column hidden",
         {"3000003", "C1", "N4", "", 100, 4},
         {"3000003", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}, {"A", "Z", 1, 2, 7, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}, {"Field100", {"PT"}}, {"lblTotDifTot", {"9"}}, {"TotDif100", {"9"}}},
         {"1", "2", "3", "4", "7,00"}},
        {"measurements hidden without the repeat switch, no data line",
         {"3000004", "C1", "N1", "", 100, 1},
         {"3000004", 1, 100, 0, 0, 150, 0, "1", {{"ALT", "X", 5, 148, 0, "A", "", "x"}, {"STF", "X", 6, 2.5, 0, "A", "", "x"}}},
         {}, {}, {{"DescDifetto", {}}}, {}},
        {"measurements as sentences with the repeat switch",
         {"3000005", "C1", "N1", "", 100, 1},
         {"3000005", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT", "X", 5, 148, 0, "A", "", "x"}, {"STF", "X", 6, 2.5, 0, "A", "", "x"},
           {"SPA", "X", 7, 1, 0, "A", "", "x"}, {"RAP", "X", 8, 64, 0, "A", "", "x"}}},
         {false, {}, false, true, {}}, {},
         {{"DescDifetto", {"Altezza: 148", "ZODIZAZAZA FINISSAGGIO: 2,5 %", "SPANCIATURA: 1 %", "RAPPORTO: 64"}},
          {"Field52", {}}, {"Field111", {"Rapporto:"}}, {"Field71", {}}},
         {}},
        {"measurement codes stored with the blank after them an importer leaves",
         {"3000031", "C1", "N1", "", 100, 1},
         {"3000031", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT ", "X", 5, 148, 0, "A", "", "x"}, {"STF ", "X", 6, 2.5, 0, "A", "", "x"}}},
         {false, {}, false, true, {}}, {},
         {{"DescDifetto", {"Altezza: 148", "ZODIZAZAZA FINISSAGGIO: 2,5 %"}}},
         {}},
        {"a defect not active is not printed but counts and is written",
         {"3000006", "C1", "N1", "", 100, 1},
         {"3000006", 1, 100, 3, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "N", "", "x"}, {"ABR", "M", 3, 4, 2, "A", "", "x"}}},
         {}, {}, {{"Field55", {"2,00"}}, {"lblTotDifP", {"0"}}, {"lblTotDifM", {"1"}}}, {"2,00", "2,00"}},
        {"Qvd: G-equivalent density, one decimal",
         {"3000007", "C1", "N1", "", 100, 1},
         {"3000007", 1, 150, 0, 0, 150, 0, "1",
          {{"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "P", 1, 2, 0, "A", "", "x"}, {"A", "M", 1, 2, 0, "A", "", "x"},
           {"A", "+", 1, 2, 5, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {"3,7"}}}, {}},
        {"yards on a count norm",
         {"3000008", "C1", "N1", "Y", 914, 1},
         {"3000008", 1, 91.4, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {},
         {{"Field94", {"Tot.dif. su 100Yds."}}, {"Field77", {"Yds.dichiarati"}}, {"KQ02_MT_LORDI", {"100"}},
          {"KQ01_MT_CARICO", {"1000"}}, {"Field66", {"Yds.Totali dichiarati"}}},
         {}},
        // A translated caption gives up its metre unit, whole, to "Yds.",
        // wherever the unit stands in it.
        {"yards on a count norm, English",
         {"3000013", "C1", "N1", "Y", 914, 1},
         {"3000013", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot.defect 100Yds."}}, {"Field81", {"Allow."}}, {"Label1", {"Quality"}},
          {"Field77", {"Declared Yds."}}, {"Field79", {"Measured Yds."}}, {"Field91", {"Net Yds."}}}, {},
         ProfiloScheda::Base, u"2"_s},
        {"yards on a count norm, French",
         {"3000014", "C1", "N1", "Y", 914, 1},
         {"3000014", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot.défauts 100Yds."}}, {"Field81", {"Bonific."}}, {"Label1", {"Choix"}},
          {"Field77", {"Yds. déclarés"}}, {"Field79", {"Yds. mesurés"}}}, {},
         ProfiloScheda::Base, u"3"_s},
        {"yards on a count norm, German",
         {"3000015", "C1", "N1", "Y", 914, 1},
         {"3000015", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Fehler /100Yds."}}, {"Field81", {"Verguetung"}}, {"Label1", {"Klassifiz."}},
          {"Field77", {"Yds. angegeben"}}, {"Field91", {"Netto Yds."}}}, {},
         ProfiloScheda::Base, u"4"_s},
        {"yards on a count norm, Spanish",
         {"3000016", "C1", "N1", "Y", 914, 1},
         {"3000016", 1, 91.4, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field94", {"Tot. Def. en 100 Yds."}}, {"Field81", {"Bonificación"}}, {"Label1", {"Calidad"}},
          {"Field77", {"Yds.declarados"}}, {"Field79", {"Yds.medidos"}}}, {},
         ProfiloScheda::Base, u"5"_s},
        // A scrap progressive's grade is 9 without a look-up.
        {"grade differing from the computed one marked",
         {"3000010", "C1", "N1", "", 100, 1},
         {"3000010", 9001, 100, 0, 0, 150, 0, "2", {}},
         {}, {}, {{"KQ02_SCELTA", {"2*"}}}, {}},
        {"grade anomalies hidden on request",
         {"3000011", "C1", "N1", "", 100, 1},
         {"3000011", 9001, 100, 0, 0, 150, 0, "2", {}},
         {false, {}, true, false, {}}, {}, {{"KQ02_SCELTA", {"2"}}}, {}},
        {"no stored grade against a computed one: the mark alone",
         {"3000074", "C1", "N1", "", 100, 1},
         {"3000074", 9001, 100, 0, 0, 150, 0, "", {}},
         {}, {}, {{"KQ02_SCELTA", {"*"}}}, {}},
        // The fixture holds no work-order table: no grade is computed.
        {"no computed grade: no mark",
         {"3000075", "C1", "N1", "", 100, 1},
         {"3000075", 1, 100, 0, 0, 150, 0, "2", {}},
         {}, {}, {{"KQ02_SCELTA", {"2"}}}, {}},
        {"English: captions translated, commercial metres hidden",
         {"3000012", "C1", "N1", "", 100, 1},
         {"3000012", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {}}, {"Field107", {}}, {"Field4", {"@EN:Disposizione"}}, {"Field5", {"Stampa Difetti"}}}, {}},
        {"order allowance capped at the declared metres",
         {"3000020", "C1", "N1", "", 100, 1},
         {"3000020", 1, 200, 120.5, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"100,00"}}, {"TotaleBonificoPezza", {"120,50"}}}, {}},
        {"no declared metres: no order allowance",
         {"3000021", "C1", "N1", "", 0, 1},
         {"3000021", 1, 200, 20, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"0,00"}}}, {}},
        {"points per 100 square metres without a width: 0",
         {"3000022", "C1", "N5", "", 100, 5},
         {"3000022", 1, 100, 0, 0, 0, 40, "1", {}},
         {}, {}, {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"0"}}}, {}},
        {"gross metres 0: density 0",
         {"3000023", "C1", "N1", "", 100, 1},
         {"3000023", 1, 0, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"TotDif100", {"0"}}}, {}},
        // Each density is the exact quotient rounded once: 1 on 100,01 m is
        // 0,9999 per 100 m, 11 points on 115,79 m are 9,49996, 1 on 86,96 m
        // is 1,14995 (not 1, 10 and 1,2 through a four-decimal quotient).
        {"count density cut down from the exact quotient",
         {"3000091", "C1", "N1", "", 100, 1},
         {"3000091", 1, 100.01, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"TotDif100", {"0"}}}, {}},
        {"points per 100 metres rounded once",
         {"3000092", "C1", "N4", "", 100, 4},
         {"3000092", 1, 115.79, 0, 0, 150, 11, "1", {}},
         {}, {}, {{"lblTotDifTot", {"11"}}, {"TotDif100", {"9"}}}, {}},
        {"Qvd: G-equivalent density rounded once",
         {"3000093", "C1", "N1", "", 100, 1},
         {"3000093", 1, 86.96, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {{"Qvd", "O"}}, {{"TotDif100", {"1,1"}}}, {}},
        {"Qvd, French: an X code of a group with blanks described from the table",
         {"3000024", "C1", "N1", "", 100, 1},
         {"3000024", 1, 100, 0, 0, 150, 0, "1",
          {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", " 7 "}, {"x123", "P", 3, 4, 0, "A", "", "minuscola", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trame claire", "minuscola"}}}, {}, ProfiloScheda::Qvd, u"3"_s},
        {"Qvd, French: X codes stored with a blank after them, in the defect row and in the table",
         {"3000026", "C1", "N1", "", 100, 1},
         {"3000026", 1, 100, 0, 0, 150, 0, "1",
          {{"X123 ", "P", 1, 2, 0, "A", "", "dal record", "", "7"}, {"X124", "P", 3, 4, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trame claire", "Trame serree"}}}, {}, ProfiloScheda::Qvd, u"3"_s},
        {"Qvd, a language without a column keeps the record's description",
         {"3000025", "C1", "N1", "", 100, 1},
         {"3000025", 1, 100, 0, 0, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"dal record"}}}, {}, ProfiloScheda::Qvd, u"6"_s},
        {"Qvd, English: the panel and garment captions stay as drawn",
         {"3000095", "C1", "N1", "", 100, 1},
         {"3000095", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field129", {"Pannelli:"}}, {"Field131", {"Pan.Dif.:"}}, {"Field133", {"Capi:"}},
          {"Field135", {"Capi Dif.:"}}, {"Field134", {"40"}}}, {}, ProfiloScheda::Qvd, u"2"_s},
        {"loom sheet: allowance above the gross metres, rows from the stored one",
         {"3000026", "C1", "N1", "", 100, 1},
         {"3000026", 1, 10, 12.5, 0, 150, 0, "1",
          {{"ABR", "P", 1, 2, 12, "A", "", "x"}, {"ABR", "P", 3, 4, 1, "A", "", "x"}, {"ABR", "P", 5, 6, 1, "A", "", "x"}}},
         {}, {}, {{"TotaleBonificoPezza", {"10,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"12,00", "1,00", "0"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, four-point norm: column hidden, points in the data file",
         {"3000027", "C1", "N4", "", 100, 4},
         {"3000027", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}}, {"1", "2", "3", "4"}, ProfiloScheda::Telaio},
        {"face-and-back: allowance handed out until used up",
         {"3000030", "C1", "N1", "", 100, 1},
         {"3000030", 1, 100, 3, 0, 150, 0, "1", {p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"2,00", "2,00", "0"}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back: a hidden defect first uses the allowance up",
         {"3000031", "C1", "N1", "", 100, 1},
         {"3000031", 1, 100, 3, 0, 150, 0, "1",
          {{"ABR", "P", 1, 2, 3, "N", "", "x"}, p2, p2, {"ABR", "P", 5, 6, 1, "A", "", "Abrasione"}}},
         {}, {}, {{"Field55", {"0", "0", "0"}}}, {"3,00", "0", "0", "0"}, ProfiloScheda::FronteRetro},
        {"face-and-back, four-point norm: points by size in the data file, column hidden",
         {"3000032", "C1", "N4", "", 100, 4},
         {"3000032", 1, 100, 50, 0, 150, 9, "1",
          {{"A", "P", 1, 2, 1, "A", "", "x"}, {"A", "M", 1, 2, 1, "A", "", "x"}, {"A", "G", 1, 2, 1, "A", "", "x"},
           {"A", "+", 1, 2, 1, "A", "", "x"}, {"A", "Z", 1, 2, 7, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}}, {"1", "2", "3", "4", "7,00"}, ProfiloScheda::FronteRetro},
        {"face-and-back: points per 100 square metres without a width: 0",
         {"3000076", "C1", "N5", "", 100, 5},
         {"3000076", 1, 100, 0, 0, NAN, 30, "1", {}},
         {}, {}, {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back: allowance above the gross metres, rows from the stored one",
         {"3000077", "C1", "N1", "", 100, 1},
         {"3000077", 1, 100, 120, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 119, "A", "", "x"}, p2}},
         {}, {}, {{"TotaleBonificoPezza", {"100,00"}}, {"MetriNetti", {"0,00"}}, {"Field55", {"119,00", "2,00"}}},
         {}, ProfiloScheda::FronteRetro},
        {"face-and-back: order allowance capped at the declared metres",
         {"3000033", "C1", "N1", "", 100, 1},
         {"3000033", 1, 200, 120, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoDispo", {"100,00"}}}, {}, ProfiloScheda::FronteRetro},
        // 0,255 prints 0,26: the net metres are 99,74, not 99,745 printed 99,75.
        {"face-and-back: net metres from the allowance as printed",
         {"3000037", "C1", "N1", "", 100, 1},
         {"3000037", 1, 100, 0.255, 0, 150, 0, "1", {}},
         {}, {}, {{"TotaleBonificoPezza", {"0,26"}}, {"MetriNetti", {"99,74"}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back: measurements as sentences with the repeat switch",
         {"3000034", "C1", "N1", "", 100, 1},
         {"3000034", 1, 100, 0, 0, 150, 0, "1",
          {{"ALT", "X", 5, 148.5, 0, "A", "", "x"}, {"STF", "X", 6, 2, 0, "A", "", "x"},
           {"RAP", "X", 8, 64, 0, "A", "", "x"}, {"SPA", "X", 9, NAN, 0, "A", "", "x"}}},
         {false, {}, false, true, {}},
         {},
         {{"DescDifetto", {"Altezza: 148,5", "ZODIZAZAZA FINISSAGGIO: 2 %", "RAPPORTO: 64", "SPANCIATURA: 0 %"}},
          {"Field52", {}},
          {"Field49", {}}, {"Field55", {}}},
         {}, ProfiloScheda::FronteRetro},
        {"face-and-back: measurements hidden without the repeat switch",
         {"3000035", "C1", "N1", "", 100, 1},
         {"3000035", 1, 100, 0, 0, 150, 0, "1", {{"ALT", "X", 5, 148.5, 0, "A", "", "x"}}},
         {}, {}, {{"DescDifetto", {}}, {"Field3", {}}}, {}, ProfiloScheda::FronteRetro},
        {"face-and-back, English: a back code described in English, no commercial metres",
         {"3000038", "C1", "N1", "", 100, 1},
         {"3000038", 1, 100, 0, 90, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Thin weft"}}, {"MTCOMM", {}}, {"Field107", {}}, {"Field108", {}}}, {},
         ProfiloScheda::FronteRetro, u"2"_s},
        {"face-and-back, language 0: the commercial metres, a back code as the query gave it",
         {"3000039", "C1", "N1", "", 100, 1},
         {"3000039", 1, 100, 0, 90, 150, 0, "1", {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}}},
         {}, {}, {{"DescDifetto", {"dal record"}}, {"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {},
         ProfiloScheda::FronteRetro, u"0"_s},
        {"commercial: an X code of a group described from the table, a lower-case x as the query gave it",
         {"3000045", "C1", "N1", "", 100, 1},
         {"3000045", 1, 100, 0, 100, 150, 0, "1",
          {{"X123", "P", 1, 2, 0, "A", "", "dal record", "", "7"}, {"x123", "P", 3, 4, 0, "A", "", "minuscola", "", "7"}}},
         {}, {}, {{"DescDifetto", {"Trama rada", "minuscola"}}}, {}, ProfiloScheda::Commerciale, u"1"_s},
        {"face-and-back: piece named by its global number",
         {"3000036", "C1", "N1", "", 100, 1},
         {"3000036", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}}, {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}}, {},
         ProfiloScheda::FronteRetro},
        {"sheet by piece ids, criterion 3: no allowance column",
         {"3000040", "C1", "N1", "", 100, 3},
         {"3000040", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {}}, {"Field56", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids, criterion 6: allowance column kept",
         {"3000041", "C1", "N1", "", 100, 6},
         {"3000041", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {"1,50"}}, {"Field56", {"Bonifico"}}}, {}, ProfiloScheda::IdPezza},
        {"loom sheet, criterion 2: counts and their rate, not points",
         {"3000096", "C1", "N1", "", 100, 2},
         {"3000096", 1, 200, 0, 0, 150, 30, "1", {p2, p2, p2}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field94", {"Tot.dif. su 100mt"}}, {"lblTotDifTot", {"3"}}, {"TotDif100", {"1"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 3: counts and their rate, not points",
         {"3000097", "C1", "N1", "", 100, 3},
         {"3000097", 1, 200, 0, 0, 150, 30, "1", {p2, p2, p2}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field94", {"Tot.dif. su 100mt"}}, {"lblTotDifTot", {"3"}}, {"TotDif100", {"1"}}},
         {}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 5, gross metres 0: points rate 0",
         {"3000098", "C1", "N1", "", 100, 5},
         {"3000098", 1, 0, 0, 0, 150, 30, "1", {p2}},
         {}, {}, {{"Field100", {"PT"}}, {"Field94", {"Tot.PT su 100 mt"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::Telaio},
        {"loom sheet, gross metres 0: count rate 0",
         {"3000099", "C1", "N1", "", 100, 1},
         {"3000099", 1, 0, 0, 0, 150, 0, "1", {p2}},
         {}, {}, {{"lblTotDifTot", {"1"}}, {"TotDif100", {"0"}}}, {}, ProfiloScheda::Telaio},
        {"loom sheet: a defect not active is not printed but counts and is written",
         {"3000100", "C1", "N1", "", 100, 1},
         {"3000100", 1, 100, 3, 0, 150, 0, "1", {{"ABR", "P", 1, 2, 2, "N", "", "x"}, {"ABR", "M", 3, 4, 2, "A", "", "x"}}},
         {}, {}, {{"Field55", {"2,00"}}, {"lblTotDifM", {"1"}}}, {"2,00", "2,00"}, ProfiloScheda::Telaio},
        // With no allowance left to give, the empty row's allowance reads "0".
        {"loom sheet: a piece without defects writes one empty defect line",
         {"3000101", "C1", "N1", "", 100, 1},
         {"3000101", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field3", {}}}, {"0"}, ProfiloScheda::Telaio},
        {"loom sheet, criterion 6: allowance column kept",
         {"3000042", "C1", "N1", "", 100, 6},
         {"3000042", 1, 100, 3, 0, 150, 5, "1", {{"ABR", "P", 1, 2, 1.5, "A", "", "x"}}},
         {}, {}, {{"Field55", {"1,50"}}, {"Field56", {"Bonifico"}}}, {}, ProfiloScheda::Telaio},
        // "Tot." has a German text in the dictionary, yet stays as drawn.
        {"German: the count's caption as drawn",
         {"3000043", "C1", "N1", "", 100, 1},
         {"3000043", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field100", {"Tot."}}, {"Field93", {"Gesamtzahl Fehler"}}}, {}, ProfiloScheda::Base, u"4"_s},
        {"loom sheet, German: the count's caption as drawn",
         {"3000044", "C1", "N1", "", 100, 1},
         {"3000044", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {}, {{"Field100", {"Tot."}}}, {}, ProfiloScheda::Telaio, u"4"_s},
        {"piece named by its global number",
         {"3000009", "C1", "N1", "", 100, 1},
         {"3000009", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}}, {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}, {"DipoNum", {}}}, {}},
        {"a work order without pieces: its totals 0,00",
         {"3000060", "C1", "N1", "", 100, 1},
         {"3000060", 0, 0, 0, 0, 0, 0, "", {}},
         {}, {}, {{"MTRIL", {"0,00"}}, {"MTSCART", {"0,00"}}, {"TotaleBonificoDispo", {"0,00"}}}, {}},
        // A grade filter that reads as no grade above 0 leaves the commercial
        // metres as the work-order header set them: hidden in a language,
        // the opener's under language 0.
        {"sheet by piece ids, grade filter 0: no grade total",
         {"3000070", "C1", "N1", "", 100, 1},
         {"3000070", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"0"_s}, {}, {{"MTCOMM", {}}, {"Field108", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids, grade filter a letter: no grade total",
         {"3000071", "C1", "N1", "", 100, 1},
         {"3000071", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"A"_s}, {}, {{"MTCOMM", {}}, {"Field108", {}}}, {}, ProfiloScheda::IdPezza},
        {"sheet by piece ids, grade filter empty, language 0: the commercial metres",
         {"3000072", "C1", "N1", "", 100, 1},
         {"3000072", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u""_s}, {}, {{"MTCOMM", {"90,00"}}, {"Field108", {"Mt.Commerciali"}}}, {},
         ProfiloScheda::IdPezza, u"0"_s},
        {"sheet by piece ids, grade filter 0, language 0: the commercial metres",
         {"3000073", "C1", "N1", "", 100, 1},
         {"3000073", 1, 100, 0, 90, 150, 0, "1", {}},
         {false, {}, false, false, u"0"_s}, {}, {{"MTCOMM", {"90,00"}}, {"Field108", {"Mt.Commerciali"}}}, {},
         ProfiloScheda::IdPezza, u"0"_s},
        {"sheet by piece ids, a work order without pieces under criterion 2: \"Dett.PT:\" with nothing beside it",
         {"3000061", "C1", "N1", "", 100, 2},
         {"3000061", 0, 0, 0, 0, 0, 0, "", {}},
         {}, {}, {{"FldPTBagno", {"Dett.PT:"}}, {"FldPTBagno1", {}}, {"MTRIL", {"0,00"}}}, {}, ProfiloScheda::IdPezza},
        {"language 0: the commercial metres as the opener left them",
         {"3000062", "C1", "N1", "", 100, 1},
         {"3000062", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {}, ProfiloScheda::Base, u"0"_s},
        {"loom sheet, language 0: the commercial metres as the opener left them",
         {"3000063", "C1", "N1", "", 100, 1},
         {"3000063", 1, 100, 0, 90, 150, 0, "1", {}},
         {}, {}, {{"MTCOMM", {"90,00"}}, {"Field107", {"90,00"}}}, {}, ProfiloScheda::Telaio, u"0"_s},
        {"yard flag in lower case: metres",
         {"3000017", "C1", "N1", "y", 914, 1},
         {"3000017", 1, 91.4, 0, 0, 150, 0, "1", {{"A", "P", 1, 2, 0, "A", "", "x"}}},
         {}, {}, {{"KQ01_MT_CARICO", {"914,00"}}, {"KQ02_MT_LORDI", {"91,40"}}, {"Field51", {"1,00"}}}, {}},
        {"Qvd: a capital G is not generale",
         {"3000050", "C1", "N1", "", 100, 1},
         {"3000050", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "Generale"}}, {{"KQ02_NUM_PEZZA", {}}, {"KQ02_COD_PROG", {"1"}}, {"DipoNum", {"3000050"}}},
         {}, ProfiloScheda::Qvd},
        {"loom sheet: the global number after the work order and its dash",
         {"3000051", "C1", "N1", "", 100, 1},
         {"3000051", 1, 100, 0, 0, 150, 0, "1", {}},
         {}, {{"IdPezza", "generale"}},
         {{"KQ02_NUM_PEZZA", {"501"}}, {"KQ02_COD_PROG", {}}, {"DipoNum", {"3000051"}}, {"Field70", {"-"}}}, {},
         ProfiloScheda::Telaio},
    };
    for (const SchedaCaso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        inserisci({c.pezza});
        for (const char *k : {"Qvd", "IdPezza"})
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(k), QString());
        for (const auto &[k, v] : c.ini)
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(k), QString::fromLatin1(v));
        QTemporaryDir dir;
        const QString file = c.bonificiNelFile.isEmpty() ? QString() : dir.filePath(u"d.txt"_s);
        auto l = layout(file, c.profilo);
        l->opzioni = c.opzioni;
        const bool inglese = std::any_of(c.testi.begin(), c.testi.end(), [](const auto &t) {
            return t.second.value(0).startsWith(u"@EN:"_s);
        });
        if (inglese)
            l->trySet(u"lblLingua"_s, u"Caption"_s, u"2"_s);
        if (!c.lingua.isEmpty())
            l->trySet(u"lblLingua"_s, u"Caption"_s, c.lingua);
        const rpt::RunResult r = l->run(schedaRighe({c.pezza}, {c.dispo}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const auto &[controllo, attesi] : c.testi) {
            // "@EN:" and a caption: the dictionary's English text of it.
            QStringList voluti = attesi;
            if (attesi.value(0).startsWith(u"@EN:"_s)) {
                voluti = {Traduci(2, attesi.value(0).mid(4))};
                EXPECT_NE(voluti.value(0), attesi.value(0).mid(4)) << "no English text in the dictionary";
            }
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(controllo)), voluti) << controllo;
        }
        if (!file.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QStringList bonifici;
            for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
                if (riga.startsWith(u"F;"_s))
                    bonifici << riga.section(u';', 6, 6).trimmed();
            EXPECT_EQ(bonifici, c.bonificiNelFile);
        }
    }
}

// ---- the face-and-back sheet ---------------------------------------------

// The fixture's first order with a back code (X...), a back mark on an
// ordinary code and a Z defect; the second order (points per 100 m²) with
// one defect on each side.
std::vector<SchedaPezza> schedaPezzeFronteRetro()
{
    return {
        {"2300010", 1, 250, 3, 245, 150, 0, "1",
         {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"},
          {"XBUC", "G", 50, 51, 2, "A", "", "Buco"},
          {"MAC", "M", 70, 71, 0.5, "N", "", "Macchia"},
          {"ALT", "X", 80, 148, 0, "A", "", ""},
          {"MAC", "+", 100, 101, 1, "A", "", "Macchia", "R"},
          {"NOD", "Z", 130, 130, 0.5, "A", "", "Nodo"}}},
        {"2300010", 9001, 20, 0, 0, 150, 0, "9", {}},
        {"2300011", 1, 100, 12.5, 90, 150, 40, "2",
         {{"ABR", "P", 5, 5, 10, "A", "", "Abrasione"}, {"XBUC", "M", 40, 40, 5, "A", "", "Buco"}}},
    };
}

TEST(SchedaDifetti, ProfiliRegistratiPerNomeDiClasse)
{
    registerSchedeDifetti();
    const std::pair<const char *, ProfiloScheda> classi[] = {{"ActDIFE1FR", ProfiloScheda::FronteRetro},
                                                             {"ActDife1Comm", ProfiloScheda::Commerciale}};
    for (const auto &[nome, profilo] : classi) {
        SCOPED_TRACE(nome);
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *scheda = dynamic_cast<ActDIFE1 *>(l.get());
        ASSERT_TRUE(scheda);
        EXPECT_EQ(scheda->profilo(), profilo);
        // No Qvd rule, no yards, no components on either.
        for (const char *assente : {"dimdg", "lblqvd", "lblyds", "lblcli", "TCliente", "DIFCONT", "KQ03_Note",
                                    "RiepCompPEZZA", "RiepCompDISPO"})
            EXPECT_EQ(l->control(QString::fromLatin1(assente)), nullptr) << assente;
    }
    // The controls each opener switches.
    auto fr = FormRegistry::instance().createLayout(u"ActDIFE1FR"_s);
    for (const char *n : {"Field81", "TotaleBonificoPezza", "Field91", "MetriNetti", "Field106", "Field107", "Field55",
                          "TotDifD", "TotDifR", "totBonD", "TotBonR", "DifD", "DifR", "Field111", "Field112"})
        EXPECT_NE(fr->control(QString::fromLatin1(n)), nullptr) << n;
    auto comm = FormRegistry::instance().createLayout(u"ActDife1Comm"_s);
    for (const char *n : {"MetriComm", "txtBOn", "BonTecnico", "fldpunti", "Field56", "TotaleBonificoDispo"})
        EXPECT_NE(comm->control(QString::fromLatin1(n)), nullptr) << n;
    for (const char *n : {"Field55", "Field107", "Field109", "Field110", "Field111", "Field112", "TotDifD"})
        EXPECT_EQ(comm->control(QString::fromLatin1(n)), nullptr) << n;
}

TEST_P(SchedaDifettiTest, FronteRetroDiDueDisposizioni)
{
    sostituisci(schedaPezzeFronteRetro());
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"fr.txt"_s);
    auto l = layout(percorso, ProfiloScheda::FronteRetro);
    const rpt::RunResult r = l->run(schedaRighe(schedaPezzeFronteRetro()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1fr.txt"_s), rpt::dump(d)));

    // Face: ABR and the Z defect; back: the X code and the marked "+".
    EXPECT_EQ(rpt::texts(d, u"TotDifD"_s), (QStringList{u"2"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotDifR"_s), (QStringList{u"2"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifD"_s), (QStringList{u"1,00"_s, u"0,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifR"_s), (QStringList{u"1,20"_s, u"0,00"_s}));
    // The points order: each side's score (P 1, M 2) in place of its
    // allowance; the scrap piece has no allowance on either side.
    EXPECT_EQ(rpt::texts(d, u"Field119"_s),
              (QStringList{u"Bonifico Dritto:"_s, u"Bonifico Dritto:"_s, u"Punti Dritto"_s}));
    EXPECT_EQ(rpt::texts(d, u"totBonD"_s), (QStringList{u"2,50"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotBonR"_s), (QStringList{u"3,00"_s, u"2"_s}));
    // The back code described from the defect table in the report language.
    EXPECT_TRUE(rpt::texts(d, u"DescDifetto"_s).contains(u"Buco sul rovescio"_s));

    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1fr_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"fr.txt"_s});
}

// One piece per case: the face and back rows of its header.
struct SchedaCasoLati {
    const char *nome;
    int critbon;
    double lordi;
    double punti;
    std::vector<SchedaDifetto> difetti;
    std::vector<std::pair<const char *, QStringList>> testi;
};

TEST_P(SchedaDifettiTest, FronteRetroConteggiPerLato)
{
    const SchedaCasoLati casi[] = {
        {"no defects: counts 0, sums empty, percentages 0", 1, 100, 0, {},
         {{"TotDifD", {"0"}}, {"TotDifR", {"0"}}, {"totBonD", {}}, {"TotBonR", {}}, {"DifD", {"0,00"}},
          {"DifR", {"0,00"}}, {"TotDif100", {"0"}}, {"lblTotDifTot", {"0"}}}},
        {"a back code counts on the back, a marked ordinary code too",
         1, 150, 0,
         {{"X5", "P", 1, 1, 1.5, "A", "", "x"}, {"ABR", "M", 2, 2, 1, "A", "", "x", "R"},
          {"ABR", "G", 3, 3, 1, "A", "", "x"}},
         {{"TotDifD", {"1"}}, {"TotDifR", {"2"}}, {"totBonD", {"1,00"}}, {"TotBonR", {"2,50"}},
          {"DifD", {"0,67"}}, {"DifR", {"1,67"}}, {"Field119", {"Bonifico Dritto:"}}}},
        {"a lower-case x is a back code as well", 1, 100, 0, {{"xab", "P", 1, 1, 2, "A", "", "x"}},
         {{"TotDifD", {"0"}}, {"TotDifR", {"1"}}, {"TotBonR", {"2,00"}}}},
        {"Z counts in the total and the sides, K nowhere, hidden defects nowhere", 1, 100, 0,
         {{"ABR", "Z", 1, 1, 1, "A", "", "x"}, {"ABR", "K", 2, 2, 1, "A", "", "x"},
          {"ABR", "P", 3, 3, 1, "N", "", "x"}},
         {{"lblTotDifTot", {"1"}}, {"lblTotDifP", {"0"}}, {"TotDifD", {"1"}}, {"TotDifR", {"0"}},
          {"totBonD", {"1,00"}}}},
        {"a row without a code on neither side unless marked", 1, 100, 0,
         {{nullptr, "P", 1, 1, 1, "A", "", "x"}, {nullptr, "P", 2, 2, 2, "A", "", "x", "R"}},
         {{"lblTotDifTot", {"2"}}, {"TotDifD", {"0"}}, {"TotDifR", {"1"}}, {"totBonD", {}}, {"TotBonR", {"2,00"}}}},
        // The percentage is taken from the allowance as the side shows it.
        {"percentage from the shown allowance, two decimals", 1, 10, 0, {{"ABR", "P", 1, 1, 0.125, "A", "", "x"}},
         {{"totBonD", {"0,13"}}, {"DifD", {"1,30"}}}},
        {"gross metres 0: percentages and density 0", 1, 0, 0, {{"ABR", "P", 1, 1, 1, "A", "", "x"}},
         {{"DifD", {"0,00"}}, {"DifR", {"0,00"}}, {"TotDif100", {"0"}}}},
        // G scores 4 under criterion 2; the marked ordinary code scores on
        // the face.
        {"criterion 2: points of each side, G worth 4, percentages hidden", 2, 150, 7,
         {{"ABR", "G", 10, 10, 1, "A", "", "x", "R"}, {"X5", "P", 20, 20, 1, "A", "", "x"}},
         {{"totBonD", {"4"}}, {"TotBonR", {"1"}}, {"Field119", {"Punti Dritto"}}, {"Field120", {"Punti Rovescio"}},
          {"DifD", {}}, {"Field123", {}}, {"Field126", {}}, {"lblTotDifTot", {"7"}}, {"TotDif100", {"5"}},
          {"Field100", {"PT"}}, {"Field55", {}}}},
        {"criterion 3: G worth 3, no defects score 0", 3, 100, 5, {{"ABR", "G", 10, 10, 1, "A", "", "x"}},
         {{"totBonD", {"3"}}, {"TotBonR", {"0"}}, {"Field94", {"Tot.PT su 100 mt"}}, {"TotDif100", {"5"}}}},
        {"criterion 5: points per 100 square metres", 5, 100, 30, {},
         {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"20"}}}},
        // The piece has no allowance to hand out: the row shows 0.
        {"criterion 6 keeps the allowance column", 6, 100, 0, {{"ABR", "P", 1, 1, 1.5, "A", "", "x"}},
         {{"Field55", {"0"}}, {"Field56", {"Bonifico"}}}},
        {"points per 100 metres, halves to even", 2, 40, 5, {}, {{"TotDif100", {"12"}}, {"lblTotDifTot", {"5"}}}},
        {"a count norm: defects per 100 metres cut down", 1, 150, 0,
         {{"ABR", "P", 1, 1, 0, "A", "", "x"}, {"ABR", "P", 2, 2, 0, "A", "", "x"}, {"ABR", "M", 3, 3, 0, "A", "", "x"},
          {"ABR", "M", 4, 4, 0, "A", "", "x"}, {"ABR", "G", 5, 5, 0, "A", "", "x"}, {"ABR", "+", 6, 6, 0, "A", "", "x"},
          {"ABR", "Z", 7, 7, 0, "A", "", "x"}},
         {{"lblTotDifTot", {"7"}}, {"TotDif100", {"4"}}}},
    };
    for (const SchedaCasoLati &c : casi) {
        SCOPED_TRACE(c.nome);
        const SchedaPezza pezza{"3100001", 1, c.lordi, 0, 0, 150, c.punti, "1", c.difetti};
        sostituisci({pezza});
        auto l = layout({}, ProfiloScheda::FronteRetro);
        // "Stampa: Bonifico" as the opener leaves it ticked.
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3100001", "C1", "N1", "", 100, c.critbon}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(controllo)), attesi) << controllo;
    }
}

// Pieces without a global number on a points norm: the defects kept under
// 0 are every unnumbered piece's, so neither side is scored from them (the
// second piece, without defects, scored the first one's 4 points).
TEST_P(SchedaDifettiTest, FronteRetroPuntiDiPezzeSenzaNumero)
{
    const std::vector<SchedaPezza> pezze{
        {"3100003", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "G", 10, 10, 1, "A", "", "x"}}, true},
        {"3100003", 2, 100, 0, 0, 150, 0, "1", {}, true},
        {"3100003", 3, 100, 0, 0, 150, 4, "1", {{"X5", "G", 10, 10, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::FronteRetro);
    const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3100003", "C1", "N1", "", 100, 2}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    // Only the numbered piece's scores print.
    EXPECT_EQ(rpt::texts(d, u"totBonD"_s), QStringList{u"0"_s});
    EXPECT_EQ(rpt::texts(d, u"TotBonR"_s), QStringList{u"4"_s});
    EXPECT_EQ(rpt::texts(d, u"Field119"_s), QStringList(3, u"Punti Dritto"_s));
}

// The defect rows' allowance column on a points norm: criterion 6 shows it
// whatever "Stampa: Bonifico" says, the other point criteria hide it; a
// count norm follows the switch.
TEST_P(SchedaDifettiTest, FronteRetroColonnaBonificoPerCriterio)
{
    const struct {
        int critbon;
        bool stampaBonifico, colonna;
    } casi[] = {{6, false, true}, {6, true, true}, {3, true, false}, {5, true, false}, {1, false, false},
                {1, true, true}};
    const SchedaPezza pezza{"3100002", 1, 100, 5, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1.5, "A", "", "x"}}};
    sostituisci({pezza});
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.critbon) + (c.stampaBonifico ? " ticked" : " clear"));
        auto l = layout({}, ProfiloScheda::FronteRetro);
        for (const char *n : {"Field55", "Field56"})
            l->trySet(QString::fromLatin1(n), u"Visible"_s, c.stampaBonifico);
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3100002", "C1", "N1", "", 100, c.critbon}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"Field55"_s),
                  c.colonna ? QStringList{u"1,50"_s} : QStringList{});
        EXPECT_EQ(rpt::texts(l->document(), u"Field56"_s).size(), c.colonna ? 1 : 0);
    }
}

// Two work orders whose pieces share the progressive 1: each gets its
// piece line in the data file, under its own work order.
TEST_P(SchedaDifettiTest, FronteRetroRigaPezzaPerOgniDisposizione)
{
    const std::vector<SchedaPezza> pezze{{"3200003", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 0, "A", "", "x"}}},
                                         {"3200004", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "M", 2, 2, 0, "A", "", "x"}}}};
    sostituisci(pezze);
    QTemporaryDir dir;
    auto l = layout(dir.filePath(u"fr.txt"_s), ProfiloScheda::FronteRetro);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3200003", "C1", "N1", "", 100, 1}, {"3200004", "C1", "N1", "", 100, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QFile f(dir.filePath(u"fr.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList righe;
    for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
        if (riga.startsWith(u"P;"_s) || riga.startsWith(u"F;"_s))
            righe << riga.section(u';', 0, 2).simplified();
    EXPECT_EQ(righe, (QStringList{u"P;3200003 ;1"_s, u"F;P ;ABR"_s, u"P;3200004 ;1"_s, u"F;M ;ABR"_s}));
}

// A run over a points order and then a count order: the second order's
// piece shows the allowance captions and the percentages again.
TEST_P(SchedaDifettiTest, FronteRetroPuntiNonPassanoAllaDisposizioneDopo)
{
    const std::vector<SchedaPezza> pezze{{"3200001", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}},
                                         {"3200002", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::FronteRetro);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3200001", "C1", "N1", "", 100, 2}, {"3200002", "C1", "N1", "", 100, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"Field119"_s), (QStringList{u"Punti Dritto"_s, u"Bonifico Dritto:"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field100"_s), (QStringList{u"PT"_s, u"Tot."_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s), (QStringList{u"Tot.PT su 100 mt"_s, u"Tot.dif. su 100mt"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifD"_s), QStringList{u"1,00"_s});
}

// ---- the commercial sheet -------------------------------------------------

TEST_P(SchedaDifettiTest, CommercialeDiDueDisposizioni)
{
    ScriptedPromptService prompt;
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"comm.txt"_s);
    auto l = layout(percorso, ProfiloScheda::Commerciale);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1comm.txt"_s), rpt::dump(d)));

    // Gross less commercial metres, scrap pieces included; no cap.
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"25,00"_s, u"10,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"5,00"_s, u"20,00"_s, u"10,00"_s}));
    // Commercial metres in every language the form gives.
    EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"245,00"_s, u"90,00"_s}));
    // The second order's norm grades by points (criterion 5): one warning.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].title, u"Attenzione!"_s);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Information);
    EXPECT_EQ(prompt.shown[0].text,
              u"La disposizione 2300011 è stata visitata a punti. La gestione a punti non è compatibile con il "
              "calcolo dei metri commerciali"_s);
    // Measure rows never print.
    EXPECT_FALSE(rpt::texts(d, u"Field3"_s).contains(u"ALT"_s));

    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1comm_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
}

// One piece of 100 gross metres per case: its commercial allowance and the
// allowances its defect rows print and write.
struct SchedaCasoComm {
    const char *nome;
    double bonifico, commerciali;
    std::vector<SchedaDifetto> difetti;
    QString pezza;            // TotaleBonificoPezza
    QStringList righe;        // txtBOn as printed
    QStringList nelFile;      // field 6 of the "F;" lines, trimmed
};

TEST_P(SchedaDifettiTest, CommercialeRipartizioneDelBonifico)
{
    const auto d = [](double bon, const char *stato = "A", const char *dim = "P") {
        return SchedaDifetto{"ABR", dim, 1, 1, bon, stato, "", "x"};
    };
    const SchedaCasoComm casi[] = {
        {"the first rows give up 2,00 of 5,00", 5, 97, {d(1), d(3), d(1)}, "3,00",
         {"0", "2,00", "1,00"}, {"0", "2,00", "1,00"}},
        {"a row that uses it up exactly", 5, 97, {d(2), d(1.5), d(1.5)}, "3,00",
         {"0", "1,50", "1,50"}, {"0", "1,50", "1,50"}},
        {"commercial allowance equal to the technical one: rows keep theirs", 5, 95, {d(1), d(3), d(1)}, "5,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"commercial allowance above the technical one", 5, 94, {d(1), d(3), d(1)}, "6,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"no commercial metres: the whole piece is allowance", 5, 0, {d(1), d(3), d(1)}, "100,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"no commercial metres, a technical allowance above the gross metres: the rows give up the excess", 120, 0,
         {d(15), d(10)}, "100,00", {"0", "5,00"}, {"0", "5,00"}},
        {"a hidden defect gives up allowance, is not printed, is written", 5, 97, {d(2, "N"), d(2), d(1)}, "3,00",
         {"2,00", "1,00"}, {"0", "2,00", "1,00"}},
        {"a measure row gives up allowance and is neither printed nor written", 5, 97,
         {d(2, "A", "X"), d(2), d(1)}, "3,00", {"2,00", "1,00"}, {"2,00", "1,00"}},
        {"no defects, something to give up: one blank line with 0", 5, 97, {}, "3,00", {}, {"0"}},
        {"no defects, nothing to give up: one blank line", 5, 95, {}, "5,00", {}, {""}},
    };
    for (const SchedaCasoComm &c : casi) {
        SCOPED_TRACE(c.nome);
        const SchedaPezza pezza{"3300001", 1, 100, c.bonifico, c.commerciali, 150, 0, "1", c.difetti};
        sostituisci({pezza});
        QTemporaryDir dir;
        const QString file = dir.filePath(u"c.txt"_s);
        auto l = layout(file, ProfiloScheda::Commerciale);
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3300001", "C1", "N1", "", 100, 1}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoPezza"_s), QStringList{c.pezza});
        EXPECT_EQ(rpt::texts(l->document(), u"txtBOn"_s), c.righe);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList bonifici;
        for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
            if (riga.startsWith(u"F;"_s))
                bonifici << riga.section(u';', 6, 6).trimmed();
        EXPECT_EQ(bonifici, c.nelFile);
    }
}

// The order's totals cover every piece of the order, also the scrap piece
// the selection leaves out of the sheet's rows.
TEST_P(SchedaDifettiTest, CommercialeTotaliDellIntereDisposizione)
{
    ScriptedPromptService prompt;
    std::vector<SchedaPezza> stampate = schedaPezze();
    stampate.erase(stampate.begin() + 1); // 2300010/9001, 20 m, no commercial metres
    auto l = layout({}, ProfiloScheda::Commerciale);
    const rpt::RunResult r = l->run(schedaRighe(stampate));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s).value(0), u"270,00"_s);
    EXPECT_EQ(rpt::texts(d, u"MTSCART"_s).value(0), u"20,00"_s);
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s).value(0), u"25,00"_s);
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"5,00"_s, u"10,00"_s}));
}

// "Punti MTL": the stored points in place of the total, no allowance
// column, the density still per 100 metres of defects, the count in the
// data file; and which criteria warn.
TEST_P(SchedaDifettiTest, CommercialePuntiMtlEAvviso)
{
    const SchedaPezza pezza{"3400001", 1, 150, 0, 150, 150, 9, "1",
                            {{"ABR", "P", 1, 1, 1, "A", "", "x"}, {"ABR", "M", 2, 2, 1, "A", "", "x"}}};
    sostituisci({pezza});
    {
        ScriptedPromptService prompt;
        QTemporaryDir dir;
        auto l = layout(dir.filePath(u"c.txt"_s), ProfiloScheda::Commerciale);
        l->opzioni.puntiMtl = true;
        ASSERT_TRUE(l->run(schedaRighe({pezza}, {{"3400001", "C1", "N1", "", 100, 6}})).ok);
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"Field100"_s), QStringList{u"PT"_s});
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), QStringList{u"9"_s});
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), QStringList{u"1"_s});
        EXPECT_EQ(rpt::texts(d, u"Field94"_s), QStringList{u"Tot.dif. su 100mt"_s});
        EXPECT_TRUE(rpt::texts(d, u"txtBOn"_s).isEmpty());
        EXPECT_TRUE(rpt::texts(d, u"Field56"_s).isEmpty());
        QFile f(dir.filePath(u"c.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList righe = QString::fromLatin1(f.readAll()).split(u"\r\n"_s);
        const QString p = righe.filter(QRegularExpression(u"^P;"_s)).value(0);
        EXPECT_EQ(p.section(u';', 18, 18).trimmed(), u"2"_s);
        EXPECT_TRUE(prompt.shown.isEmpty()) << "criterion 6 warns not";
    }
    {
        // Two pieces of one order: each shows its own points.
        const std::vector<SchedaPezza> due{pezza, {"3400001", 2, 100, 0, 100, 150, 3, "1", {}}};
        sostituisci(due);
        auto l = layout({}, ProfiloScheda::Commerciale);
        l->opzioni.puntiMtl = true;
        ASSERT_TRUE(l->run(schedaRighe(due, {{"3400001", "C1", "N1", "", 100, 1}})).ok);
        EXPECT_EQ(rpt::texts(l->document(), u"lblTotDifTot"_s), (QStringList{u"9"_s, u"3"_s}));
        sostituisci({pezza});
    }
    const std::pair<int, int> avvisi[] = {{4, 1}, {5, 1}, {6, 0}, {2, 0}, {0, 0}};
    for (const auto &[criterio, attesi] : avvisi) {
        SCOPED_TRACE(criterio);
        ScriptedPromptService prompt;
        auto l = layout({}, ProfiloScheda::Commerciale);
        ASSERT_TRUE(l->run(schedaRighe({pezza}, {{"3400001", "C1", "N1", "", 100, criterio}})).ok);
        EXPECT_EQ(prompt.shown.size(), attesi);
        EXPECT_FALSE(l->document().pages.empty());
    }
}

// Both profiles: a file that cannot be written is reported and the sheet
// still shown; a database that fails stops the run with no output.
TEST_P(SchedaDifettiTest, ProfiliFileNonScrivibileEErroreDelDatabase)
{
    for (ProfiloScheda profilo : {ProfiloScheda::FronteRetro, ProfiloScheda::Commerciale}) {
        SCOPED_TRACE(int(profilo));
        {
            ScriptedPromptService prompt;
            QTemporaryDir dir;
            auto l = layout(dir.filePath(u"manca/difetti.txt"_s), profilo);
            const rpt::Document &d = esegui(*l);
            EXPECT_FALSE(rpt::texts(d, u"MTRIL"_s).isEmpty());
            EXPECT_FALSE(l->erroreFile().isEmpty());
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile scrivere il file dei difetti"_s));
            EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/difetti.txt"_s)));
        }
        // The defects, the comment codes the piece line of the file spells
        // out and the norm the grade-change mark is computed by: none is
        // printed or written as if it had none.
        for (const char *tabella : {"KQ03_DIFETTI", "KQ15_COMMENTI", "KQ11_NORME"}) {
            SCOPED_TRACE(tabella);
            const QString nome = QString::fromLatin1(tabella);
            ScriptedPromptService prompt;
            esegui(u"ALTER TABLE "_s + nome + u" RENAME TO TZ_ALTROVE"_s);
            QTemporaryDir dir;
            auto l = layout(dir.filePath(u"d.txt"_s), profilo);
            const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), {std::begin(kSchedaDispo), std::end(kSchedaDispo)},
                                                        u"*C01 controllata"_s));
            esegui(u"ALTER TABLE TZ_ALTROVE RENAME TO "_s + nome);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(l->document().pages.empty());
            EXPECT_FALSE(QFile::exists(dir.filePath(u"d.txt"_s)));
        }
    }
}

TZ_INSTANTIATE_DB_TEST(SchedaDifettiTest);

} // namespace
