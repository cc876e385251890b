/*
 * Builds a complete station for each test: a database, a set of fields, a registry of named
 * widgets and data rows, and the routines that work over them. A test changes those shared fields,
 * widgets and rows, runs a routine, then checks the outcome in the fields or by SQL. SetUp has to
 * open the database before anything that takes its connection, and create the context before the
 * routines.
 */
#pragma once
// The older state of the station's routines over a host that carries every
// control they name, on the database of every engine: the fixture of the
// end-of-piece and back-side tests.
#include "station/routine/routinestazione.h"
#include "rigadifetto_test.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tz::test {

using namespace Qt::StringLiterals;

// Inline because the header may be included by several test sources. SetUp passes its address to
// useDatabase.
inline void tagliaAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerQualityArea();
    registerStationArea();
}

// Members are destroyed in reverse order of declaration, so r goes before the ctx it was built
// over, and ctx before the state objects it was given.
class RoutineOspiteDb : public test::DbTest {
protected:
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ControlliStazione c;
    std::unique_ptr<ContestoStazione> ctx;
    std::unique_ptr<RoutineStazione> r;
    // Parent and owner of the widgets and timers below, which are therefore never deleted by hand.
    // It must stay declared above them, since their initializers pass its address to constructors.
    QWidget radice;
    QPushButton *cmdTaglia = new QPushButton(u"Taglia Pezza (F1)"_s, &radice);
    QListWidget *listdif = new QListWidget(&radice), *listdifape = new QListWidget(&radice);
    QLineEdit *txtValore = new QLineEdit(&radice), *txtdif = new QLineEdit(&radice);
    QLabel *lblinizio = new QLabel(u"0"_s, &radice), *lblMetriDichiarati = new QLabel(u"20"_s, &radice),
           *lblNumPezCli = new QLabel(&radice);
    QCheckBox *chksosp = new QCheckBox(&radice);
    QTimer *Timer1 = new QTimer(&radice), *Timer2 = new QTimer(&radice);
    ScriptedPromptService prompts;

    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&tagliaAree);
        // Assigned here because the connection exists only once useDatabase has run.
        dispo = DispoCorrente(conn());
        ctx = std::make_unique<ContestoStazione>(ContestoStazione{campi, stato, dispo, metri, conn(), {}});
        // The context keeps a pointer to the registry, so what is registered on c below still
        // reaches it.
        ctx->controlli = &c;
        // The last five controls have no member of their own; they are reachable only by the name
        // registered here.
        const std::pair<const char *, QObject *> nomi[] = {
            {"cmdTaglia", cmdTaglia},         {"listdif", listdif},
            {"listdifape", listdifape},       {"txtValore", txtValore},
            {"txtdif", txtdif},               {"lblinizio", lblinizio},
            {"lblMetriDichiarati", lblMetriDichiarati}, {"lblNumPezCli", lblNumPezCli},
            {"chksosp", chksosp},             {"Timer1", Timer1},
            {"Timer2", Timer2},               {"pnlQVDR", new QWidget(&radice)},
            {"pnlQVDR2", new QWidget(&radice)}, {"CmdStampaCart", new QPushButton(&radice)},
            {"cmdStartTarno", new QPushButton(&radice)}, {"cmdCercaDife", new QPushButton(&radice)},
        };
        for (const auto &[n, o] : nomi)
            c.registra(QString::fromLatin1(n), o);
        // These rows live in memory, apart from the database tables. A test can alter one through
        // c.dato(name)->riga before running a routine.
        c.registraDato(u"DatDispo"_s, {u"KQ01_SCHEDE"_s, QHash<QString, DbValue>{{u"KQ01_PEZZETOT"_s, DbValue(3)},
                                                                                   {u"KQ01_PESOMTL"_s, DbValue(120)},
                                                                                   {u"KQ01_PMQRIL"_s, DbValue(80)}}});
        c.registraDato(u"DatNorm"_s, {u"KQ11_NORME"_s, QHash<QString, DbValue>{{u"KQ11_FLAG1"_s, DbValue(u"C"_s)},
                                                                                 {u"KQ11_CRITBON"_s, DbValue(1)},
                                                                                 {u"KQ11_PERCBONALT"_s, DbValue()},
                                                                                 {u"KQ11_CRITSCELTA"_s, DbValue(0)}}});
        c.registraDato(u"DatPezze"_s, {});
        // Repeats the client row inserted at the end of SetUp; code and counter must agree in
        // both.
        c.registraDato(u"DatCli"_s, {u"KQ12_CLINORM"_s, QHash<QString, DbValue>{{u"KQ12_ATTCONT"_s, DbValue(u"S"_s)},
                                                                                  {u"KQ12_CODCLI_KQ01"_s, DbValue(1001)},
                                                                                  {u"KQ12_CONTA"_s, DbValue(41)}}});
        c.registraDato(u"DatPezze2"_s, {});
        // With rows 0, 1 and 2 the allowances are 0.25 + 1.25 + 2.25 = 3.75.
        AzioniStazione a;
        // Each defect row's allowance is its index plus a quarter; the grade
        // and the piece's allowance are the routines' own.
        a.bonificoRiga = [](int i) { return Amount(i) + *Amount::fromDecimalString(u"0.25"); };
        r = std::make_unique<RoutineStazione>(*ctx, ProfiloRoutine::OlderStation, a);
        campi.imposta(0, u"D1"_s);
        campi.imposta(3, u"B9"_s);
        campi.imposta(40, u"100"_s);
        campi.imposta(42, u"ROSSI"_s);
        campi.imposta(43, u"T2"_s);
        // Another work order's piece holds the highest global number; this
        // one's scrap piece the highest progressive.
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('ALTRA', 1, 41)"_s);
        // With 9000 as the highest progressive of D1, the next cut gets 9001, the number the tests
        // query. Their clean-up between cases spares this row for that reason.
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('D1', 9000, 7)"_s);
        esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_ATTCONT, KQ12_CONTA) VALUES (1001, 'S', 41)"_s);
    }

    // Gives "?" when the client has no row, so a comparison fails instead of first() being called
    // on an empty list.
    QString contaCliente()
    {
        const auto r = righe(u"SELECT KQ12_CONTA FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = 1001"_s);
        return r.isEmpty() ? u"?"_s : r.first().first();
    }

    // A failed ASSERT leaves only this function, so the calling test carries on after the failure
    // is recorded.
    void esegui(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }

    // Cells come back as text, so expected numbers are written in that form: a weight typed as
    // 12.5 is compared with "12,5". EXPECT is used because ASSERT cannot return from a function
    // with a result.
    QList<QStringList> righe(const QString &sql)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        QList<QStringList> out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << NullInTesto(q.value(i));
            out << r;
        }
        return out;
    }
};

} // namespace tz::test
