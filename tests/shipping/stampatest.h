/*
 * StampaDbTest gives a print run a bundle of services, several of whose callbacks just write down
 * what they were asked for. SetUp() opens the database and then fills that bundle; lista() stores
 * a list whose pieces the data-source callback later selects by the list's id, and a test reads
 * the logs afterwards. Layouts come from LayoutFintoPL, a new object per request. TearDown() adds
 * a check to every test: no prompt may have been shown while a transaction was open.
 */
#pragma once
// Set-up shared by the packing-list print tests: a database with the
// shipping area's tables, scripted prompts, a list with pieces, and a small
// stand-in layout that carries some of the packing-list control names.
#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tz::test {

// Names a packing-list layout may carry; some of the runner's names are
// missing on purpose (lblINT8, lblINT16 ... are skipped without a word).
class LayoutFintoPL : public rpt::Report {
public:
    LayoutFintoPL()
    {
        // gh and det are references to sections the report owns. Each is last used before the next
        // section is added, so nothing here relies on a reference outliving a later addSection().
        auto &gh = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 300);
        gh.addLabel(QStringLiteral("lblpt"), {0, 0, 500, 200}, QString());
        gh.addLabel(QStringLiteral("lblscpers"), {600, 0, 500, 200}, QString());
        gh.addLabel(QStringLiteral("lblINT3"), {1200, 0, 500, 200}, QStringLiteral("Pz.Cli."));
        gh.addField(QStringLiteral("Field277"), {1800, 0, 500, 200});
        gh.addField(QStringLiteral("Field322"), {2400, 0, 500, 200}).visible = false;
        gh.addField(QStringLiteral("lblINT4"), {3000, 0, 500, 200}).visible = false;
        gh.addField(QStringLiteral("lblintesta"), {3600, 0, 500, 200}).visible = false;
        gh.addField(QStringLiteral("Image1"), {4200, 0, 500, 200});
        auto &det = addSection(rpt::SectionKind::Detail, QStringLiteral("Detail"), 255);
        det.addField(QStringLiteral("lbldato4"), {0, 0, 500, 200}, QStringLiteral("KQ02_NUMPEZCLI"));
        det.addField(QStringLiteral("lbldato5"), {600, 0, 500, 200}, QStringLiteral("KQ02_SCELTA")).visible = false;
        det.addField(QStringLiteral("lbldato14b"), {1200, 0, 500, 200});
        det.addField(QStringLiteral("Field323"), {1800, 0, 500, 200}).visible = false;
        det.addField(QStringLiteral("lblGRAVL"), {2400, 0, 500, 200});
        det.addField(QStringLiteral("Field307"), {3000, 0, 500, 200}, QStringLiteral("KQ02_HOFFTC"));
        det.addField(QStringLiteral("Prog"), {3600, 0, 800, 200}, QStringLiteral("KQ02_COD_PROG"));
        addSection(rpt::SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 300);
    }
    bool vis(const QString &n) const { return tryGet(n, QStringLiteral("Visible")).toBool(); }
    QString txt(const QString &n) const { return control(n)->text(); }
};

class StampaDbTest : public DbTest {
protected:
    static void registraAree()
    {
        registerWorkordersArea();
        registerShippingArea();
    }
    void SetUp() override
    {
        // The base set-up and useDatabase() come first because conn() is read a few lines below.
        DbTest::SetUp();
        useDatabase(&registraAree);
        globals().UtenteWindows = QStringLiteral("tester");
        servizi.connessione = conn();
        servizi.uscita = &sink;
        // The class name is logged before the lookup, so creati also holds the requests that were
        // refused. A name absent from costruiti yields null; a test can take a name off that list
        // to play a layout that does not exist.
        servizi.creaLayout = [this](const QString &classe) -> std::unique_ptr<rpt::Report> {
            creati << classe;
            if (!costruiti.contains(classe))
                return nullptr;
            return std::make_unique<LayoutFintoPL>();
        };
        // Class name and controls are ignored: every layout gets the same query, with the list's
        // id as the parameter. The ORDER BY gives the rows by progressive, whatever order lista()
        // inserted them in.
        servizi.sorgenteDati = [](const QString &, const pl::ControlliPL &, const Amount &id) {
            rpt::DataControl d;
            d.source = QStringLiteral("SELECT KQ02_COD_PROG, KQ02_NUMPEZCLI FROM KQ02_Pezze WHERE KQ02_NUM_PACKL_KQ04 = ? "
                                      "ORDER BY KQ02_COD_PROG");
            d.params = {DbValue(id)};
            return d;
        };
        servizi.esporta = [this](const QString &job, const plexport::RichiestaEsportazionePL &r) {
            esportazioni << job + u' ' + NullInTesto(r.idLista);
        };
        servizi.mappaDifetti = [this](const QString &n, const QString &a) {
            mappe << n;
            anniMappe << a;
        };
        // Both packing callbacks write to one list, told apart by the prefix 1: or 2:, so a test
        // sees their order too. The four-argument arg() fills all places in one pass, so a note
        // containing %1 stays as it is.
        servizi.aggiornaPlImb = [this](const Amount &, const pl::DatiImballo &d) {
            imballi << QStringLiteral("1:%1|%2|%3|%4").arg(d.destinazione, d.corriere, d.data, d.note);
        };
        servizi.aggiornaPlImb2 = [this](const Amount &, const pl::DatiImballo &d) {
            imballi << QStringLiteral("2:%1|%2|%3|%4").arg(d.destinazione, d.corriere, d.data, d.note);
        };
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    // ASSERT_TRUE leaves this function only: after a failed insert the caller runs on, with the
    // test already marked as failed.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A list with its row and the pieces given (progressives) of one work
    // order of customer `cliente`; its id.
    Amount lista(const QString &numero, const QString &anno, const QString &dispo, QList<int> progressivi,
                 const QString &cliente = QStringLiteral("12"), const QDate &data = QDate(2024, 3, 5))
    {
        const RecordResult r = RecordWriter(QStringLiteral("KQ04_PACKINGLIST"))
                                   .insert(conn(), {{QStringLiteral("KQ04_NUMERO"), numero},
                                                    {QStringLiteral("KQ04_ANNO"), anno},
                                                    {QStringLiteral("KQ04_DESTINATAR"), cliente},
                                                    {QStringLiteral("KQ04_DATA"), QDateTime(data, QTime(0, 0))}});
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Without an id the code goes on with 0.
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        const Amount id(static_cast<long long>(r.id.value_or(0)));
        Query q(conn());
        // The work order is written once. A second list on the same dispo finds it and adds just
        // its pieces; the cliente passed then reaches the list's row but not the work order.
        const bool nuova = q.exec(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                                  {dispo}) && !q.next();
        if (nuova)
            scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), dispo},
                                                   {QStringLiteral("KQ01_CLIENTE"), cliente},
                                                   {QStringLiteral("KQ01_ARTICOLO"), QStringLiteral("RASO")},
                                                   {QStringLiteral("KQ01_ORDINE"), QStringLiteral("ORD-") + dispo},
                                                   {QStringLiteral("KQ01_COLORE"), QStringLiteral("BLU")}});
        // The piece number comes from the fixture's counter, not from the progressive. Pieces {1,
        // 2} of one work order and then {1} of another get 101, 102 and 103, while their customer
        // numbers are C1, C2 and C1.
        for (int p : progressivi)
            scrivi(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo},
                                                  {QStringLiteral("KQ02_COD_PROG"), Amount(p)},
                                                  {QStringLiteral("KQ02_NUM_PEZZA"), Amount(++pezza)},
                                                  {QStringLiteral("KQ02_NUMPEZCLI"), QStringLiteral("C%1").arg(p)},
                                                  {QStringLiteral("KQ02_NUM_PACKL_KQ04"), id}});
        return id;
    }

    ScriptedPromptService prompt;
    // Declared before servizi, which holds its address, so it is destroyed after it.
    rpt::RecordingSink sink{true};
    pl::ServiziStampaPL servizi;
    QStringList costruiti{QStringLiteral("actPLDorvaDorva"), QStringLiteral("actPLk7d"), QStringLiteral("actPLDorvaND"),
                          QStringLiteral("actPLStabi"), QStringLiteral("actPLStabiB"), QStringLiteral("actPLDorvaP3"),
                          QStringLiteral("actPLVosk"), QStringLiteral("actPLDorvaN")};
    QStringList creati, esportazioni, mappe, anniMappe, imballi;
    int pezza = 100;
};

} // namespace tz::test
