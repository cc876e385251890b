#pragma once
// The defect sheet ActDIFE1 on a small fixture: two work orders, three
// pieces. The first order (count norm, metres) has a piece of 250 m with
// active P, G and "+" defects, a defect in state N, a width measurement and
// a component row, and a scrap piece; the second (points per 100 m², a
// customer that wants yards) one piece with a defect and two components.
// The face-and-back and commercial sheets run on the same fixture (the
// face-and-back one with back codes and marks of its own).
// The rows the sheet reads are built here from the same pieces the fixture
// stores.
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

namespace tz::reports::schedadifettitest {

using namespace Qt::StringLiterals;

// NAN stands for a missing value.
inline DbValue schedaA(double v) { return std::isnan(v) ? DbValue() : DbValue(*Amount::fromDouble(v)); }

struct SchedaDifetto {
    const char *codice, *dim; // a null code: a defect row without one
    double da, a, bonifico;
    const char *stato, *nota, *descr;
    const char *retro = ""; // KQ03_RETRO, "R" on the back
    const char *gruppo = "01"; // KQ03_GRPDIF
};

inline DbValue schedaTesto(const char *t) { return t ? DbValue(QString::fromLatin1(t)) : DbValue(); }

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
inline QString schedaCodiceCliente(const char *cliente)
{
    const QString c = QString::fromLatin1(cliente);
    return c.startsWith(u'C') ? c.mid(1) : c;
}

inline const SchedaDispo kSchedaDispo[] = {{"2300010", "C1", "N1", "", 100, 1}, {"2300011", "C2", "N5", "", 100, 5}};

inline std::vector<SchedaPezza> schedaPezze()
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
inline 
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
            // Defect 123 of group 7 kept under both spellings, two codes: a
            // row's "X123" is the one without the blank, whichever comes first.
            "INSERT INTO KQ08_TABDIFETTI VALUES ('7123 ', 'Trama rada bis', 'Thin weft bis', 'Trame claire bis', '', "
            "'')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('7123', 'Trama rada', 'Thin weft', 'Trame claire', '', '')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('7124 ', 'Trama fitta', 'Dense weft', 'Trame serree', '', '')",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_BONG NUMERIC(12,4))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_YARD VARCHAR(2), KQ12_FLARTCLI "
            "VARCHAR(1))",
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

} // namespace tz::reports::schedadifettitest
