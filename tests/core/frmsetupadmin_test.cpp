#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/frmsetupadmin.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QPushButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tz {
namespace {

class FrmSetupAdminDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        globals().StringaConnessione = conn();
    }
    QStringList tabelle()
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(Database::dialect(conn()).tablesQuery()));
        while (q.next())
            out << q.value(0).text().toUpper();
        return out;
    }
    int64_t righe(const QString &table)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table)) << q.lastError().toStdString();
        return q.next() ? q.value(0).integer() : -1;
    }
    bool esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        const bool ok = q.exec(sql, p);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().toStdString();
        return ok;
    }
};

TEST_P(FrmSetupAdminDb, CreatesAWorkingSchemaOnAnEmptyDatabase)
{
    ScriptedPromptService prompts;
    frmSetupAdmin form;
    form.cmdcrea_Click();
    EXPECT_TRUE(form.cmdConfermaGenerazione_Click().isEmpty());
    EXPECT_EQ(prompts.messages(),
              (QStringList{QStringLiteral("Sei sicuro di voler ricreare le tabelle sql selezionate?"),
                           QStringLiteral("L'operazione non sarà reversibile e tutti i dati andranno persi. Confermi comunque?"),
                           QStringLiteral("Creazione tabelle completata")}));
    const QStringList have = tabelle();
    for (const TabellaSetup &t : tabelleSetup())
        EXPECT_TRUE(have.contains(t.tabella.toUpper())) << t.tabella.toStdString();

    // The tables take the rows the program writes; the packing-list id is given on insert.
    esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_STATO, KQ01_COD_NUMERO_KQ02, KQ01_DATA) VALUES (?, ?, ?)"),
           {QStringLiteral("A"), QStringLiteral("2400001"), QDate(2024, 3, 1)});
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, ?, ?)"),
           {QStringLiteral("2400001"), Amount(1), *Amount::fromDecimalString(u"101.5")});
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_STATO) VALUES (?) RETURNING KQ04_NUM_PACKL_KQ02"),
                       {QStringLiteral("A")}));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).isNull());
    EXPECT_EQ(righe(QStringLiteral("KQ01_SCHEDE")), 1);
    EXPECT_EQ(righe(QStringLiteral("KQ02_PEZZE")), 1);
}

TEST_P(FrmSetupAdminDb, RecreatesOnlyTheTickedTables)
{
    useCoreDatabase();
    esegui(QStringLiteral("INSERT INTO KQ10_MEMORIA (KQ10_VARIABILE, KQ10_VALORE) VALUES (?, ?)"), {QStringLiteral("X"), Amount(1)});
    esegui(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES (?)"), {QStringLiteral("STD")});

    ScriptedPromptService prompts;
    frmSetupAdmin form;
    // No tick at all: both questions, the completion notice, nothing dropped.
    form.cmdConfermaGenerazione_Click();
    EXPECT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Creazione tabelle completata"));
    EXPECT_EQ(righe(QStringLiteral("KQ10_MEMORIA")), 1);
    EXPECT_EQ(righe(QStringLiteral("KQ11_NORME")), 1);
    prompts.shown.clear();

    form.chkcrea[9]->setChecked(true);
    // No to either question leaves everything as it was.
    for (int no = 0; no < 2; ++no) {
        if (no == 1)
            prompts.answer(Answer::Yes);
        prompts.answer(Answer::No);
        form.cmdConfermaGenerazione_Click();
        EXPECT_EQ(righe(QStringLiteral("KQ10_MEMORIA")), 1);
    }
    EXPECT_FALSE(prompts.messages().contains(QStringLiteral("Creazione tabelle completata")));

    form.cmdConfermaGenerazione_Click();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Creazione tabelle completata"));
    EXPECT_EQ(righe(QStringLiteral("KQ10_MEMORIA")), 0);
    EXPECT_EQ(righe(QStringLiteral("KQ11_NORME")), 1);
}

TEST_P(FrmSetupAdminDb, AFailureIsReportedWithTheTableAndKeepsItsRows)
{
    useCoreDatabase();
    // Another table holds the name of KQ06's index: KQ06 is dropped, created,
    // and its index cannot be made.
    esegui(QStringLiteral("DROP INDEX KQ06_UX_OPERATORE"));
    esegui(QStringLiteral("CREATE TABLE ALTRA (A TEXT)"));
    esegui(QStringLiteral("CREATE INDEX KQ06_UX_OPERATORE ON ALTRA (A)"));
    esegui(QStringLiteral("INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02) VALUES (?)"), {QStringLiteral("OP1")});
    esegui(QStringLiteral("INSERT INTO KQ09_DESCLING (KQ09_GruppoDif) VALUES (?)"), {QStringLiteral("A")});

    ScriptedPromptService prompts;
    frmSetupAdmin form;
    form.chkcrea[5]->setChecked(true);
    form.chkcrea[8]->setChecked(true);
    const QStringList errori = form.cmdConfermaGenerazione_Click();
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("KQ06_OPERATORI: "))) << errori[0].toStdString();
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Creazione tabelle non completata")));
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("KQ06_OPERATORI")));
    EXPECT_EQ(righe(QStringLiteral("KQ06_OPERATORI")), 1); // the old table is back with its rows
    EXPECT_EQ(righe(QStringLiteral("KQ09_DESCLING")), 0);  // the other table went through
}

// The list of the tables there cannot be read: taken for "none there", the
// tables the piece's triggers write would be created again beside the ones
// standing ("already exists") and the ticked table dropped for nothing. The
// failed read is said alone, and nothing is dropped or created. PostgreSQL
// is made to fail it by a current_schema() of the schema's own found before
// the catalogue's; SQLite's catalogue cannot fail apart from the tables (a
// file that is no database is shown in the test of a new file below).
TEST_P(FrmSetupAdminDb, AnUnreadableListOfTablesDropsAndCreatesNothing)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "shown on SQLite by a file that is no database";
    useCoreDatabase();
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, ?)"),
           {QStringLiteral("2400001"), Amount(1)});
    QString schema, percorso;
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT current_schema(), current_setting('search_path')")) && q.next());
        schema = q.value(0).text();
        percorso = q.value(1).text();
    }
    ASSERT_TRUE(esegui(QStringLiteral("CREATE FUNCTION \"%1\".current_schema() RETURNS name LANGUAGE plpgsql AS "
                                      "$$BEGIN RAISE EXCEPTION 'catalogo non leggibile'; END$$")
                           .arg(schema)));
    ASSERT_TRUE(esegui(QStringLiteral("SET search_path = \"%1\", pg_catalog, %2").arg(schema, percorso)));
    const QStringList errori = RicreaTabelle(conn(), {QStringLiteral("KQ02_Pezze")});
    esegui(QStringLiteral("SET search_path = ") + percorso);
    esegui(QStringLiteral("DROP FUNCTION \"%1\".current_schema()").arg(schema));
    ASSERT_EQ(errori.size(), 1) << errori.join(u'|').toStdString();
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("database: "))) << errori[0].toStdString();
    EXPECT_TRUE(errori[0].contains(QStringLiteral("catalogo non leggibile"))) << errori[0].toStdString();
    EXPECT_EQ(righe(QStringLiteral("KQ02_PEZZE")), 1);
}

TZ_INSTANTIATE_DB_TEST(FrmSetupAdminDb);

TEST(FrmSetupAdmin, TheTablesAreCreatedInANewDatabaseFile)
{
    test::ScratchFolder folder;
    registerCoreArea();
    const QString nuovo = QStringLiteral("Driver=QSQLITE;Database=nuovo.db");
    EXPECT_EQ(RicreaTabelle(nuovo, {QStringLiteral("KQ10_Memoria")}), QStringList());
    Query q(nuovo);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ10_MEMORIA"))) << q.lastError().toStdString();

    // A file there that is no database: its list of tables cannot be read,
    // and that is said alone, nothing tried on it.
    {
        QFile f(folder.file(QStringLiteral("rotto.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QStringList rotto =
        RicreaTabelle(QStringLiteral("Driver=QSQLITE;Database=rotto.db"), {QStringLiteral("KQ02_Pezze")});
    ASSERT_EQ(rotto.size(), 1) << rotto.join(u'|').toStdString();
    EXPECT_TRUE(rotto[0].startsWith(QStringLiteral("database: "))) << rotto[0].toStdString();

    // Where the file cannot be made, the error names it.
    const QStringList errori =
        RicreaTabelle(QStringLiteral("Driver=QSQLITE;Database=manca/nuovo.db"), {QStringLiteral("KQ10_Memoria")});
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("database: "))) << errori[0].toStdString();
    EXPECT_TRUE(errori[0].contains(folder.file(QStringLiteral("manca/nuovo.db")))) << errori[0].toStdString();
    Database::closeThreadConnections();
}

TEST(FrmSetupAdmin, TicksAndNavigation)
{
    test::ScratchFolder folder;
    RecordingShellService shell;
    frmSetupAdmin form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TarnoZT  SetupAdmin"));
    for (int i = 0; i < frmSetupAdmin::NumeroTabelle; ++i)
        EXPECT_FALSE(form.chkcrea[i]->isChecked() || form.chktrasf[i]->isChecked());
    form.chktrasf[11]->setChecked(true);
    form.cmdtrasf_Click();
    for (int i = 0; i < frmSetupAdmin::NumeroTabelle; ++i)
        EXPECT_EQ(form.chktrasf[i]->isChecked(), i < 10 || i == 11) << i;
    form.cmdcrea_Click();
    form.cmdReset_Click();
    for (int i = 0; i < frmSetupAdmin::NumeroTabelle; ++i)
        EXPECT_FALSE(form.chkcrea[i]->isChecked() || form.chktrasf[i]->isChecked());

    form.cmdInternav_Click(5);
    EXPECT_EQ(form.SSTab1->currentIndex(), 0);
    for (int i = 0; i < 5; ++i)
        form.cmdInternav_Click(6);
    EXPECT_EQ(form.SSTab1->currentIndex(), 3);
    form.cmdInternav_Click(5);
    EXPECT_EQ(form.SSTab1->currentIndex(), 2);
    EXPECT_FALSE(shell.ended());
    form.cmdInternav_Click(2);
    EXPECT_TRUE(shell.ended());
}

TEST(FrmSetupAdmin, ItsDefaultSizeShowsEveryTabAndButtonWithoutScrolling)
{
    test::ScratchFolder folder;
    frmSetupAdmin form;
    form.show();
    QApplication::processEvents();
    QTabBar *bar = form.SSTab1->tabBar();
    // The tab bar's scroll arrows are tool buttons inside it.
    for (const QToolButton *freccia : bar->findChildren<QToolButton *>())
        EXPECT_FALSE(freccia->isVisible());
    for (int t = 0; t < bar->count(); ++t)
        EXPECT_TRUE(form.SSTab1->rect().contains(bar->tabRect(t).translated(bar->pos()))) << t;
    for (int t = 0; t < form.SSTab1->count(); ++t) {
        form.SSTab1->setCurrentIndex(t);
        QApplication::processEvents();
        QWidget *pagina = form.SSTab1->widget(t);
        for (const QPushButton *b : pagina->findChildren<QPushButton *>()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(pagina->rect().contains(b->geometry())) << b->objectName().toStdString();
        }
    }
}

TEST(FrmSetupAdmin, TheViewerShowsEveryColumnOfTheTable)
{
    test::ScratchFolder folder;
    globals().CodiceDitta = 4;
    RichiestaRicerca vista;
    impostaMostraRicerca([&](DialogoRicerca d, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
        EXPECT_EQ(d, DialogoRicerca::frmZTricerca);
        vista = r;
        return QStringLiteral("ignorato");
    });
    frmSetupAdmin form;
    form.cmdVisualizzaTabella[11]->click();
    impostaMostraRicerca({});
    globals() = Globals();
    EXPECT_EQ(vista.pCaption, QStringLiteral("(Admin) Norme clienti"));
    EXPECT_EQ(vista.pSelect, QStringLiteral("* FROM KQ12_CliNorm"));
    EXPECT_EQ(vista.pWhere, QStringLiteral("1=1"));
    EXPECT_TRUE(vista.pOrder.isEmpty() && vista.pCampoRitorno.isEmpty() && vista.pModoEscl.isEmpty());
    EXPECT_EQ(vista.pCodDitta, 4);
    EXPECT_TRUE(vista.tutteLeColonne());
}

TEST(FrmSetupAdmin, ProcessingButtonsFollowTheLaboratorySetting)
{
    test::ScratchFolder folder;
    folder.write(QStringLiteral("zerirad.ini"), "[Test]\r\nPath=   \r\n");
    EXPECT_EQ(frmSetupAdmin::formOperazione(14), QStringLiteral("FrmGestLavo"));
    EXPECT_EQ(frmSetupAdmin::formOperazione(15), QStringLiteral("frmLavo"));
    folder.write(QStringLiteral("zerirad.ini"), "[Test]\r\nPath=C:\\lab\r\n");
    EXPECT_EQ(frmSetupAdmin::formOperazione(14), QStringLiteral("FrmGestLavoQ"));
    EXPECT_EQ(frmSetupAdmin::formOperazione(15), QStringLiteral("frmLavoQ"));
    EXPECT_EQ(frmSetupAdmin::formOperazione(6), QString());
    EXPECT_EQ(frmSetupAdmin::formOperazione(11), QStringLiteral("frmClear"));

    // A button whose form is not in the build is disabled and says so.
    FormRegistry::instance().unregister(QStringLiteral("FrmBoll"));
    frmSetupAdmin form;
    EXPECT_FALSE(form.cmdOperazioni[16]->isEnabled());
    EXPECT_EQ(form.cmdOperazioni[16]->toolTip(), QStringLiteral("Non ancora disponibile"));
    EXPECT_TRUE(form.cmdOperazioni[6]->isEnabled());
}

// The two processing buttons choose their form by a key of zerirad.ini:
// when the file cannot be read they say so and open nothing, rather than
// the processing register at a laboratory's workplace.
TEST(FrmSetupAdmin, ProcessingButtonsSayWhenZeriradCannotBeRead)
{
    struct Finta : QDialog {
        QStringList *aperte;
        Finta(QStringList *a, const QString &nome) : aperte(a) { setObjectName(nome); }
        void showEvent(QShowEvent *e) override
        {
            QDialog::showEvent(e);
            aperte->append(objectName());
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    };
    test::ScratchFolder folder;
    const QStringList nomi{QStringLiteral("FrmGestLavo"), QStringLiteral("FrmGestLavoQ"), QStringLiteral("frmLavo"),
                           QStringLiteral("frmLavoQ")};
    QStringList aperte;
    for (const QString &n : nomi)
        FormRegistry::instance().registerForm(n, [&aperte, n](const QString &) { return new Finta(&aperte, n); });
    ScriptedPromptService prompts;
    frmSetupAdmin form;
    // Readable: the button opens its form.
    folder.write(QStringLiteral("zerirad.ini"), "[Test]\r\nPath=C:\\lab\r\n");
    form.cmdOperazioni[14]->click();
    EXPECT_EQ(aperte, QStringList{QStringLiteral("FrmGestLavoQ")});
    aperte.clear();
    QFile::remove(folder.file(QStringLiteral("zerirad.ini")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zerirad.ini")));
    for (int i : {14, 15}) {
        SCOPED_TRACE(i);
        prompts.shown.clear();
        form.cmdOperazioni[i]->click();
        EXPECT_TRUE(aperte.isEmpty()) << aperte.join(u' ').toStdString();
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("zerirad.ini"))) << prompts.lastMessage().toStdString();
    }
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("zerirad.ini")));

    // The form is the one of the read that found the file readable: a
    // file that reads empty from then on (another workstation saving it,
    // a share that drops) does not turn a laboratory's button into the
    // processing register. The file here gives its keys to the first
    // read only.
    const QByteArray percorso = QFile::encodeName(folder.file(QStringLiteral("zerirad.ini")));
    ASSERT_EQ(::mkfifo(percorso.constData(), 0600), 0);
    std::atomic<bool> fatto = false;
    std::thread scrittore([&] {
        const int fd = ::open(percorso.constData(), O_WRONLY);
        const QByteArray testo = "[Test]\r\nPath=C:\\lab\r\n";
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, testo.constData(), size_t(testo.size()));
            ::close(fd);
        }
        // Every later read finds it empty.
        while (!fatto) {
            const int altro = ::open(percorso.constData(), O_WRONLY | O_NONBLOCK);
            if (altro >= 0)
                ::close(altro);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    prompts.shown.clear();
    form.cmdOperazioni[14]->click();
    fatto = true;
    scrittore.join();
    QFile::remove(folder.file(QStringLiteral("zerirad.ini")));
    EXPECT_EQ(aperte, QStringList{QStringLiteral("FrmGestLavoQ")});
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.lastMessage().toStdString();
    for (const QString &n : nomi)
        FormRegistry::instance().unregister(n);
}

} // namespace
} // namespace tz
