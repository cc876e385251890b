#include "core/argomentiform.h"
#include "core/coreforms.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/frmscoper.h"
#include "core/formregistry.h"
#include "core/frmabout.h"
#include "core/frmconfiggen.h"
#include "core/frmgest.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tz {
namespace {

// ---- Which entries the settings show ---------------------------------------

TEST(FrmGest, EntriesShownBySetting)
{
    // One pair of settings files and the complete set of flags expected from it. A null text
    // stands for a file that exists but cannot be read, which is not the same as the empty text of
    // a file without keys.
    struct Caso {
        const char *zerirad; // nullptr: a file that cannot be read
        const char *tarno;
        VisibilitaMenu atteso;
    };
    // The flags are cleared one by one because a default VisibilitaMenu is not all hidden: it
    // holds the state the entries were designed with. A flag added to the struct has to be cleared
    // here too, or the rows would expect its default.
    VisibilitaMenu tutteNascoste;
    tutteNascoste.pzVer = tutteNascoste.statoPL = tutteNascoste.statBI = tutteNascoste.rapidaPezze = false;
    tutteNascoste.statOp = tutteNascoste.campioni = tutteNascoste.stampaSchede = false;
    // Applies the change to a copy, so a row names only the flags that differ from all hidden and
    // the rows do not affect one another.
    auto con = [&](auto change) {
        VisibilitaMenu v = tutteNascoste;
        change(v);
        return v;
    };
    // The keys differ in how they treat case. StatoPL and StatOp take "s" here and "S" in the test
    // of the entries below, StatBI takes only "S" of the two, Campioni only "s", and IdPezza must
    // be exactly "generale". ScadVerifica needs a number other than zero, and three quoted blanks
    // in Schede count as no value. StatBI is the one flag decided by TarnoZT.ini, so it alone is
    // hidden when zerirad.ini is unreadable and TarnoZT.ini is empty.
    const Caso casi[] = {
        // No settings at all: every entry that needs a setting is hidden.
        {"", "", tutteNascoste},
        {"[Zerirad]\r\nScadVerifica=30\r\n", "", con([](VisibilitaMenu &v) { v.pzVer = true; })},
        {"[Zerirad]\r\nScadVerifica=0\r\n", "", tutteNascoste},
        {"[Zerirad]\r\nScadVerifica=abc\r\n", "", tutteNascoste},
        {"[Varie]\r\nStatoPL=s\r\n", "[Varie]\r\nStatBI=s\r\n", con([](VisibilitaMenu &v) { v.statoPL = true; })},
        {"", "[Varie]\r\nStatBI=S\r\n", con([](VisibilitaMenu &v) { v.statBI = true; })},
        {"[Zerirad]\r\nIdPezza=generale\r\n", "", con([](VisibilitaMenu &v) { v.rapidaPezze = true; })},
        {"[Zerirad]\r\nIdPezza=Generale\r\n", "", tutteNascoste},
        {"[Varie]\r\nStatOp=s\r\n", "", con([](VisibilitaMenu &v) { v.statOp = true; })},
        {"[Varie]\r\nCampioni=s\r\n", "", con([](VisibilitaMenu &v) { v.campioni = true; })},
        {"[Varie]\r\nCampioni=S\r\n", "", tutteNascoste},
        {"[Zerirad]\r\nSchede=\"   \"\r\n", "", tutteNascoste},
        {"[Zerirad]\r\nSchede=X\r\n", "", con([](VisibilitaMenu &v) { v.stampaSchede = true; })},
        // A file that cannot be read decides nothing: its entries stay as
        // designed, all shown but "Stato evasione PL".
        {nullptr, "", VisibilitaMenu{.statBI = false}},
        {"[Varie]\r\nStatoPL=s\r\n", nullptr, con([](VisibilitaMenu &v) { v.statoPL = v.statBI = true; })},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.zerirad ? c.zerirad : "<unreadable>") + " / " + (c.tarno ? c.tarno : "<unreadable>"));
        test::ScratchFolder folder;
        // Writes a file where the row has a text and makes a folder of the same name where it has
        // none, so that the path exists but cannot be read as a file.
        for (const auto &[nome, testo] : {std::pair{"zerirad.ini", c.zerirad}, std::pair{"TarnoZT.ini", c.tarno}}) {
            if (testo)
                folder.write(QLatin1String(nome), testo);
            else
                QDir(folder.path()).mkdir(QLatin1String(nome));
        }
        const VisibilitaMenu v = calcolaVisibilitaMenu();
        // Compared flag by flag so that a failure names the entry concerned.
        EXPECT_EQ(v.pzVer, c.atteso.pzVer);
        EXPECT_EQ(v.statoPL, c.atteso.statoPL);
        EXPECT_EQ(v.statBI, c.atteso.statBI);
        EXPECT_EQ(v.rapidaPezze, c.atteso.rapidaPezze);
        EXPECT_EQ(v.statOp, c.atteso.statOp);
        EXPECT_EQ(v.campioni, c.atteso.campioni);
        EXPECT_EQ(v.stampaSchede, c.atteso.stampaSchede);

        // The form shows and hides the elements accordingly.
        frmGest form;
        // The expected visibility comes from v, which was just checked against the row. A toolbar
        // button follows the same flag as its menu entry: Toolbar1_8 goes with cmdStatBI,
        // Toolbar1_9 with cmdStaOper. The last two elements depend on no setting and must stay
        // visible in every row, unreadable files included.
        const std::pair<const char *, bool> elementi[] = {
            {"mPzVer", v.pzVer},         {"evapl", v.statoPL},          {"cmdStatBI", v.statBI},
            {"Toolbar1_8", v.statBI},    {"GestRapPezze", v.rapidaPezze}, {"Toolbar1_9", v.statOp},
            {"cmdStaOper", v.statOp},    {"cmdCamp", v.campioni},       {"chkStampaSCH", v.stampaSchede},
            {"mDisposizioni", true},     {"Toolbar1_1", true},
        };
        for (const auto &[nome, visibile] : elementi) {
            QAction *a = form.voce(QLatin1String(nome));
            ASSERT_NE(a, nullptr) << nome;
            EXPECT_EQ(a->isVisible(), visibile) << nome;
        }
    }
}

// ---- Entries open their forms ------------------------------------------------

// Stand-in forms: each records its opening and, when shown modally, closes
// itself at once. Fields named like the real form's take the opener's texts.
class FormFinta : public QDialog {
public:
    // The log is borrowed, not owned: it has to outlive the form, which writes to it when shown
    // and when its preview button is clicked.
    FormFinta(QStringList *log, const QString &name) : m_log(log)
    {
        setObjectName(name);
        auto *l = new QVBoxLayout(this);
        // The fields start with "?" so that an opener that writes an empty text can be told from
        // one that writes nothing. The laboratory's table of processings relies on this, as its
        // txtChiave_1 must come out empty.
        for (const char *campo : {"txtCampo_0", "txtChiave_0", "txtChiave_1", "txtDecodChiave"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QLatin1String(campo));
            e->setText(QStringLiteral("?"));
            l->addWidget(e);
        }
        auto *b = new QPushButton(QStringLiteral("Anteprima"), this);
        b->setObjectName(QStringLiteral("cmdAnteprima_0"));
        // Openers that ask for a preview press this button by its object name; the extra log line
        // shows that the press came, and whether it came after the form was shown.
        connect(b, &QPushButton::clicked, this, [this] { m_log->append(objectName() + QStringLiteral(":anteprima")); });
        l->addWidget(b);
    }
    // The field found is dereferenced at once, so the name has to be one of the four created in
    // the constructor.
    QString campo(const char *n) const { return findChild<QLineEdit *>(QLatin1String(n))->text(); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // The opening is logged when the form is shown, not when it is created, so a form that is
        // built but not displayed leaves no line. Only at this point is the modality the one the
        // opener chose.
        const bool modale = windowModality() != Qt::NonModal;
        m_log->append(objectName() + (modale ? QStringLiteral(":modale") : QStringLiteral(":nonmodale")));
        ultimo = this;
        // The rejection is queued instead of done here, so it arrives once the opener's modal loop
        // is running and ends it. Without it the trigger() of a modal entry would not return. A
        // non-modal form stays open for the test to look at.
        if (modale)
            QTimer::singleShot(0, this, &QDialog::reject);
    }

public:
    static inline QPointer<FormFinta> ultimo;

private:
    QStringList *m_log;
};

struct FormFinte {
    QStringList log;
    QStringList nomi;
    // What each form was handed when it was last opened.
    QHash<QString, QString> argomenti;
    explicit FormFinte(const QStringList &names) : nomi(names)
    {
        for (const QString &n : names)
            FormRegistry::instance().registerForm(n, [this, n](const QString &a) {
                // Set at each opening, so the entry tells what the latest opener passed. An opener
                // that passes nothing overwrites an earlier argument with an empty one, which the
                // check on "Ristampa Cartellini" needs after "Gestione Pezze" opened the same
                // form.
                argomenti[n] = a;
                return new FormFinta(&log, n);
            });
    }
    ~FormFinte()
    {
        for (const QString &n : nomi)
            FormRegistry::instance().unregister(n);
        // The real forms of this area go back under their names.
        FormRegistry::instance().registerForm(QStringLiteral("frmAbout"), [](const QString &) { return new frmAbout; });
        // frmAbout and frmConfigGEN are registered again whether or not they were among the names
        // replaced, which does no more than repeat the registration when they were not.
        FormRegistry::instance().registerForm(QStringLiteral("frmConfigGEN"),
                                              [](const QString &) { return new frmConfigGEN; });
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<FormFinta *>(w))
                w->close();
    }
};

TEST(FrmGest, EveryEntryOpensItsForm)
{
    test::ScratchFolder folder;
    // Show every entry that a setting can hide.
    folder.write(QStringLiteral("zerirad.ini"), "[Zerirad]\r\nScadVerifica=1\r\nIdPezza=generale\r\nSchede=S\r\n"
                                                "[Varie]\r\nStatoPL=S\r\nStatOp=S\r\nCampioni=s\r\n");
    // StatBI is read from the shared file, so the statistics entry and its toolbar button need
    // this second file to be visible.
    folder.write(QStringLiteral("TarnoZT.ini"), "[Varie]\r\nStatBI=S\r\n");
    // An entry, the form it must open and whether that opening blocks the menu until the form is
    // closed.
    struct Voce {
        const char *voce;
        const char *form;
        bool modale;
    };
    const Voce voci[] = {
        {"cmdImportFile", "frmDispoIN", true},      {"cmdExportFile", "frmDispoOUT", true},
        {"mDisposizioni", "frmGestTarno", true},    {"GestRapPezze", "frmModiPezze2", false},
        {"GestPezze", "FrmStampaCart", true},
        {"mLavorazioni", "frmLavo", true},          {"mnLavorDaFatt", "frmGestLavoDaFatt", false},
        {"mVisita", "frmTarno", true},              {"mPackingList", "FrmPackList", true},
        {"mBolle", "FrmBoll", true},                {"mFattura", "frmFattura", false},
        {"mScadenze", "frmScadenze", true},         {"mMagazzino", "frmMagazzino", false},
        {"CmdDispochiuse", "FrmChkChiuse", true},   {"chkPL", "FrmCheckPL", true},
        {"mMiniPkl", "frmMiniPKL", true},           {"cmdPezzeman", "frmTarnoFitt", true},
        {"mnImballatrice", "frmImballatrice", false}, {"mStampeDispo", "FrmStampeDispo", true},
        {"mRistampa", "FrmStampaCart", true},       {"mPzVer", "frmPzVer", true},
        {"cmdStaOper", "FrmStatOper", true},        {"evapl", "FrmStatoPL", false},
        {"gstLogi", "FrmLogi", false},              {"mnQuaLottiz", "frmQuaLottiz", false},
        {"mTabNorme", "frmGestNorme", true},        {"mTabParamClienti", "FrmCliNorm", true},
        {"mTabDif", "FrmGestDife", true},           {"mTabArticoli", "FrmArt", true},
        {"cmdCamp", "FrmCampioni", true},           {"mTabLavorazioni", "FrmGestLavo", true},
        {"mTabOperatori", "FrmOperatore", true},    {"mnuComme", "FrmDesc", true},
        {"mnuVetto", "FrmVettori", true},           {"cmddivi", "FrmDivi", true},
        {"anagrpdif", "frmGestGRPDif", true},       {"mWebUser", "frmWebUser", true},
        {"indaggi", "FrmIndirizziAggiuntivi", false}, {"mnuPreno", "FrmPrenotazioni", true},
        {"ProgrammazioneDate", "frmProgrammazione", true}, {"cmdStatBI", "FrmStatBI", true},
        {"AvaProd", "FrmAvaProd", true},            {"mnConfigParam", "frmConfigGEN", true},
        {"mTestSendMail", "frmTestSendMail", true}, {"testBonZ", "frmchkBoN", true},
        {"cmdModiBagno", "frmModiBagno", true},     {"cmdFirma", "FrmFirma", true},
        {"testPelv", "frmMailVerifica", false},
        {"Evadispo", "FrmEvasione", false},         {"MocMov", "frmMOVMOCs", true},
        {"mnSpecWinSocket", "frmWinSocket", false}, {"mnRfidReader", "frmRFIDreader", true},
        {"mnRicPrel", "frmRicPrelievo", false},     {"mnInfo", "frmAbout", true},
        {"Toolbar1_1", "frmGestTarno", true},       {"Toolbar1_2", "FrmStampeDispo", true},
        {"Toolbar1_3", "FrmPackList", true},        {"Toolbar1_4", "FrmBoll", true},
        {"Toolbar1_5", "frmFattura", false},        {"Toolbar1_6", "frmMiniPKL", true},
        {"Toolbar1_7", "FrmChkChiuse", true},       {"Toolbar1_8", "FrmStatBI", true},
        {"Toolbar1_9", "FrmStatOper", true},
    };
    QStringList names;
    for (const Voce &v : voci)
        names << QLatin1String(v.form);
    // These three are not in the table because they open only with other settings, used at the end
    // of the test. They are registered now, before the menu is built.
    names << QStringLiteral("frmLavoQ") << QStringLiteral("FrmGestLavoQ") << QStringLiteral("FrmArtGen");
    // Several entries share a form, as GestPezze and mRistampa do with FrmStampaCart; each name
    // needs only one registration.
    names.removeDuplicates();
    FormFinte finte(names);
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    for (const Voce &v : voci) {
        SCOPED_TRACE(v.voce);
        QAction *a = form.voce(QLatin1String(v.voce));
        ASSERT_NE(a, nullptr);
        // A disabled QAction ignores trigger(), so these checks give the cause before the empty
        // log would.
        EXPECT_TRUE(a->isEnabled());
        EXPECT_TRUE(a->isVisible());
        finte.log.clear();
        a->trigger();
        // Comparing the whole log also rules out a second opening or another form opened along the
        // way.
        EXPECT_EQ(finte.log, QStringList{QLatin1String(v.form) + (v.modale ? QStringLiteral(":modale")
                                                                          : QStringLiteral(":nonmodale"))});
        // "Gestione Pezze" opens the office piece module on its selection
        // panel, "Ristampa Cartellini" on the piece.
        if (QLatin1String(v.voce) == QLatin1String("GestPezze")) {
            EXPECT_EQ(finte.argomenti.value(QStringLiteral("FrmStampaCart")),
                      componiArgomenti({{QStringLiteral("vista"), QStringLiteral("selezione")}}));
        }
        if (QLatin1String(v.voce) == QLatin1String("mRistampa")) {
            EXPECT_EQ(finte.argomenti.value(QStringLiteral("FrmStampaCart")), QString());
        }
    }
    // Checked once for the whole table: with readable settings and a registered form, none of
    // these entries may ask or warn.
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The processing entries take the laboratory forms when Path is set; the
    // table of processings opens on the general group.
    folder.write(QStringLiteral("zerirad.ini"), "[Test]\r\nPath=c:\\lab\r\n[Varie]\r\nArticoli=Gen\r\n");
    // The menu is the one built before the settings changed, so the entries below have to look up
    // their keys when triggered. Path turns frmLavo into frmLavoQ, and Articoli=Gen turns FrmArt
    // into FrmArtGen.
    finte.log.clear();
    form.voce(QStringLiteral("mLavorazioni"))->trigger();
    form.voce(QStringLiteral("mTabArticoli"))->trigger();
    FormRegistry::instance().registerForm(QStringLiteral("FrmGestLavoQ"), [&](const QString &) {
        auto *f = new FormFinta(&finte.log, QStringLiteral("FrmGestLavoQ"));
        QObject::connect(f, &QDialog::rejected, [&, f] {
            EXPECT_EQ(f->campo("txtChiave_0"), QStringLiteral("G"));
            EXPECT_EQ(f->campo("txtChiave_1"), QString());
            EXPECT_EQ(f->campo("txtDecodChiave"), QStringLiteral("Elenco generale lavorazioni"));
        });
        return f;
    });
    form.voce(QStringLiteral("mTabLavorazioni"))->trigger();
    EXPECT_EQ(finte.log, (QStringList{QStringLiteral("frmLavoQ:modale"), QStringLiteral("FrmArtGen:modale"),
                                      QStringLiteral("FrmGestLavoQ:modale")}));
}

TEST(FrmGest, EntriesWithoutTheirFormAreDisabled)
{
    test::ScratchFolder folder;
    // The forms are taken out before the menu is built, as the test looks at the state the entries
    // have from the start.
    for (const char *n : {"frmScadenze", "FrmBoll", "frmPulisciDispoChiuse"})
        FormRegistry::instance().unregister(QLatin1String(n));
    frmGest form;
    // Four entries for three forms: mBolle and Toolbar1_4 both open FrmBoll. They stay visible,
    // unlike entries hidden by a setting, and the tooltip says why they cannot be used.
    for (const char *n : {"mScadenze", "mBolle", "Toolbar1_4", "mClearDb"}) {
        QAction *a = form.voce(QLatin1String(n));
        ASSERT_NE(a, nullptr) << n;
        EXPECT_TRUE(a->isVisible()) << n;
        EXPECT_FALSE(a->isEnabled()) << n;
        EXPECT_EQ(a->toolTip(), QStringLiteral("Non ancora disponibile")) << n;
    }
    // Designed disabled and never enabled.
    EXPECT_FALSE(form.voce(QStringLiteral("PuliStr"))->isEnabled());
}

// ---- The small jobs --------------------------------------------------------

TEST(FrmGest, TheTableListRunsItsReportJob)
{
    test::ScratchFolder folder;
    // Makes sure the job is absent, whatever an earlier test registered, so that the entry can be
    // seen disabled first.
    FormRegistry::instance().unregister(QStringLiteral("ActShowTab"));
    {
        frmGest form;
        EXPECT_FALSE(form.voce(QStringLiteral("mShowTab"))->isEnabled());
    }
    int runs = 0;
    FormRegistry::instance().registerJob(QStringLiteral("ActShowTab"), [&](const QString &) { ++runs; });
    // A second menu, built now that the job is registered; the entry is enabled on this one and
    // its trigger runs the job once.
    frmGest form;
    form.voce(QStringLiteral("mShowTab"))->trigger();
    EXPECT_EQ(runs, 1);
    // The job counts into a local variable, so it must leave the registry before the test returns.
    FormRegistry::instance().unregister(QStringLiteral("ActShowTab"));
}

TEST(FrmGest, MessagesOfTheMaintenanceMenu)
{
    test::ScratchFolder folder;
    // A full connection string with a password, to see what the message keeps of it. The title
    // takes the database name "tarno" from it, the text still shows the server, and the password
    // must not appear.
    globals().StringaConnessione = QStringLiteral("Driver=QPSQL;Server=db;Database=tarno;Uid=u;Pwd=segreta");
    globals().TipoGestionale = QStringLiteral("Gamma");
    // The clean-up form has to be registered for its entry to be enabled; otherwise the warning
    // tested below would not be reached.
    FormFinte finte({QStringLiteral("frmPulisciDispoChiuse")});
    ScriptedPromptService prompts;
    frmGest form;
    form.voce(QStringLiteral("mConnStr"))->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Stringa di connessione al Database [tarno] "));
    EXPECT_FALSE(prompts.shown[0].text.contains(QStringLiteral("segreta")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("Server=db")));

    form.voce(QStringLiteral("mtipogest"))->trigger();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Gamma"));

    // The clean-up opens only when the warning is not answered No.
    prompts.answer(Answer::No);
    // The answer queued just before applies to the warning this trigger shows: No leaves the log
    // empty, and the Yes queued next opens the form modally.
    form.voce(QStringLiteral("mClearDb"))->trigger();
    EXPECT_TRUE(finte.log.isEmpty());
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Attenzione"));
    prompts.answer(Answer::Yes);
    form.voce(QStringLiteral("mClearDb"))->trigger();
    EXPECT_EQ(finte.log, QStringList{QStringLiteral("frmPulisciDispoChiuse:modale")});
    // The connection string and program type set above would otherwise remain for the tests that
    // follow.
    globals() = Globals();
}

TEST(FrmGest, MillOnlyReportsAndPrintedSheets)
{
    test::ScratchFolder folder;
    FormFinte finte({QStringLiteral("frmCertificazioni"), QStringLiteral("frmStatisticaMetriVisitatiSez"),
                     QStringLiteral("frmGestTarno")});
    ScriptedPromptService prompts;
    frmGest form;
    // No zerirad.ini exists yet, so the WJ key is missing: both entries give their message and
    // open nothing, although their forms are registered and the entries can be triggered.
    form.voce(QStringLiteral("mnTracCert"))->trigger();
    form.voce(QStringLiteral("mnStatMetriVis"))->trigger();
    EXPECT_TRUE(finte.log.isEmpty());
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("Report Certificazioni non abilitato"),
                                               QStringLiteral("Report metri visitati per sezione non abilitato")}));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Report Tracciabiltà Certificazioni"));

    folder.write(QStringLiteral("zerirad.ini"), "[Varie]\r\nWJ=wj\r\n");
    // The value "wj" enables the report here and "WJ" does in a later test, so its case does not
    // matter. The order of the log matters: the form is shown first and its preview button pressed
    // afterwards.
    form.voce(QStringLiteral("mnTracCert"))->trigger();
    EXPECT_EQ(finte.log, (QStringList{QStringLiteral("frmCertificazioni:nonmodale"),
                                      QStringLiteral("frmCertificazioni:anteprima")}));

    // The printed-sheet search: nothing chosen opens nothing; a number opens
    // the work-order form on it.
    QString risposta;
    RichiestaRicerca richiesta;
    // Stands in for the search dialog. It reads risposta by reference, so the test changes the
    // user's choice between triggers without setting the hook again, and it keeps the request to
    // check what the dialog was asked to show.
    impostaMostraRicerca([&](DialogoRicerca d, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
        EXPECT_EQ(d, DialogoRicerca::frmZTricerca2);
        richiesta = r;
        return risposta;
    });
    finte.log.clear();
    // An answer of blanks only counts as nothing chosen, like a cancelled search.
    risposta = QStringLiteral("   ");
    form.voce(QStringLiteral("chkStampaSCH"))->trigger();
    EXPECT_TRUE(finte.log.isEmpty());
    EXPECT_EQ(richiesta.pCaption, QStringLiteral("Verifica disposizioni chiuse"));
    EXPECT_EQ(richiesta.pCampoRitorno, QStringLiteral("Codice"));
    EXPECT_EQ(richiesta.campi.size(), 4);
    // The number as the row gives it: the blank an importer leaves after it
    // kept (a number kept under both spellings is two work orders).
    const std::pair<const char *, const char *> numeri[] = {
        {" 2400012 ", "2400012"}, {"2400012 ", "2400012 "}, {"2400012", "2400012"}};
    // An answer that begins with a blank arrives trimmed at both ends: " 2400012 " becomes
    // "2400012". One that begins with its digits keeps the blank behind them, so "2400012 "
    // reaches the field unchanged and finds the work order stored under that spelling.
    for (const auto &[dato, campo] : numeri) {
        SCOPED_TRACE(std::string("'") + dato + "'");
        finte.log.clear();
        risposta = QString::fromLatin1(dato);
        form.voce(QStringLiteral("chkStampaSCH"))->trigger();
        EXPECT_EQ(finte.log, QStringList{QStringLiteral("frmGestTarno:nonmodale")});
        // The form was opened non-modally and is still there, so its field can be read after
        // trigger() has returned.
        ASSERT_TRUE(FormFinta::ultimo);
        EXPECT_EQ(FormFinta::ultimo->campo("txtCampo_0"), QString::fromLatin1(campo));
    }
    // The hook refers to local variables of this test and must be gone before they are.
    impostaMostraRicerca({});
}

TEST(FrmGest, MasterDataProgram)
{
    test::ScratchFolder folder;
    FormFinte finte({QStringLiteral("FrmDestina")});
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    // Missing: the warning, nothing started.
    form.voce(QStringLiteral("mTabGestSFor"))->trigger();
    // The warning names the full path where the program was looked for, with the separators of the
    // platform.
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Attenzione, manca il programma: ")
                                         + QDir::toNativeSeparators(folder.file(QStringLiteral("AnagrafZT.exe"))));
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Gestione Anagrafica Fornitori"));
    EXPECT_EQ(shell.count(QStringLiteral("program")), 0);
    // With Destina set the destinations form opens, program or not.
    folder.write(QStringLiteral("zerirad.ini"), "[Varie]\r\nDestina=x\r\n");
    // The program is still missing at this point, so the log proves that Destina alone decides and
    // that the program is not looked for first.
    form.voce(QStringLiteral("mTabGestSDest"))->trigger();
    EXPECT_EQ(finte.log, QStringList{QStringLiteral("FrmDestina:modale")});

    // Present (found without regard to case): started with its argument, no shell.
    folder.write(QStringLiteral("anagrafzt.EXE"), "x");
    // Emptied so that Destina no longer sends mTabGestSDest to the form: from here on the three
    // entries start the program.
    folder.write(QStringLiteral("zerirad.ini"), "");
    // One program serves three tables and is told which by a letter: none for customers, F for
    // suppliers, D for destinations.
    const std::pair<const char *, QStringList> casi[] = {
        {"mTabGestSCli", {}}, {"mTabGestSFor", {QStringLiteral("F")}}, {"mTabGestSDest", {QStringLiteral("D")}}};
    for (const auto &[voce, argomenti] : casi) {
        shell.calls.clear();
        form.voce(QLatin1String(voce))->trigger();
        ASSERT_EQ(shell.calls.size(), 1) << voce;
        // The target is the name as it stands in the folder, "anagrafzt.EXE", not the spelling
        // that was searched for.
        EXPECT_EQ(shell.calls[0].target, folder.file(QStringLiteral("anagrafzt.EXE")));
        EXPECT_EQ(shell.calls[0].arguments, argomenti);
    }
    // The command comes from the settings, with arguments of its own.
    folder.write(QStringLiteral("zerirad.ini"),
                 "[Varie]\r\nProgrammaAnagrafiche=bin/anagrafiche \"--base dati\" ; rm -rf\r\n");
    QDir().mkpath(folder.file(QStringLiteral("bin")));
    folder.write(QStringLiteral("bin/anagrafiche"), "x");
    shell.calls.clear();
    form.voce(QStringLiteral("mTabGestSFor"))->trigger();
    ASSERT_EQ(shell.calls.size(), 1);
    // A relative path in the setting is taken from the program folder, here the scratch folder,
    // and not from the current directory of the process.
    EXPECT_EQ(shell.calls[0].target, folder.file(QStringLiteral("bin/anagrafiche")));
    // The quoted part stays one argument without its quotes, while ";", "rm" and "-rf" reach the
    // program as plain words, since no shell reads the line. The entry's own letter F comes last,
    // after the arguments of the setting.
    EXPECT_EQ(shell.calls[0].arguments, (QStringList{QStringLiteral("--base dati"), QStringLiteral(";"),
                                                     QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("F")}));
}

// The entries that choose their form by a key of zerirad.ini: when the file
// cannot be read they say so and open nothing, rather than the other form
// (the processing register at a laboratory's workplace).
TEST(FrmGest, EntriesChoosingByZeriradSayWhenItCannotBeRead)
{
    // The master-data entries too: the program named in the file is not
    // known, and the default one would be started in its place.
    const char *voci[] = {"mLavorazioni", "mTabLavorazioni", "mTabArticoli", "mTabGestSDest", "mnTracCert",
                          "mnStatMetriVis", "mTabGestSCli", "mTabGestSFor"};
    test::ScratchFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("zerirad.ini"));
    // The default program is there, so an entry that fell back on it would really start it and be
    // counted by the shell service.
    folder.write(QStringLiteral("AnagrafZT.exe"), "x");
    // Both forms of each choice are registered, so opening either one would show in the log.
    FormFinte finte({QStringLiteral("frmLavo"), QStringLiteral("frmLavoQ"), QStringLiteral("FrmGestLavo"),
                     QStringLiteral("FrmGestLavoQ"), QStringLiteral("FrmArt"), QStringLiteral("FrmArtGen"),
                     QStringLiteral("FrmDestina"), QStringLiteral("frmCertificazioni"),
                     QStringLiteral("frmStatisticaMetriVisitatiSez")});
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    for (const char *voce : voci) {
        SCOPED_TRACE(voce);
        // Cleared for each entry, so that the single message counted below belongs to it. The log
        // is left alone because it must stay empty throughout.
        prompts.shown.clear();
        form.voce(QLatin1String(voce))->trigger();
        EXPECT_TRUE(finte.log.isEmpty()) << finte.log.join(u' ').toStdString();
        EXPECT_EQ(shell.count(QStringLiteral("program")), 0);
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("zerirad.ini"))) << prompts.lastMessage().toStdString();
    }
}

// The entries that choose by zerirad.ini decide on one read of it: a check
// that the file reads and then its key read again would take a file that
// went unreadable in between (a share that drops) for one without the key:
// "non abilitato" for the mill's reports, the processing register at a
// laboratory, the outside program instead of the destinations' form. The
// run here holds the version first read, as one read of the file does.
TEST(FrmGest, EntriesChoosingByZeriradDecideOnOneReadOfIt)
{
    // Every row has its key set, so the form expected is the one a missing key would not give. A
    // second read that failed would show as a message, an outside program or the other form.
    const struct {
        const char *voce;
        const char *impostazioni;
        QStringList aperte;
    } casi[] = {
        {"mnTracCert", "[Varie]\r\nWJ=WJ\r\n",
         {QStringLiteral("frmCertificazioni:nonmodale"), QStringLiteral("frmCertificazioni:anteprima")}},
        {"mnStatMetriVis", "[Varie]\r\nWJ=WJ\r\n",
         {QStringLiteral("frmStatisticaMetriVisitatiSez:nonmodale"),
          QStringLiteral("frmStatisticaMetriVisitatiSez:anteprima")}},
        {"mLavorazioni", "[Test]\r\nPath=c:\\lab\r\n", {QStringLiteral("frmLavoQ:modale")}},
        {"mTabLavorazioni", "[Test]\r\nPath=c:\\lab\r\n", {QStringLiteral("FrmGestLavoQ:modale")}},
        {"mTabArticoli", "[Varie]\r\nArticoli=Gen\r\n", {QStringLiteral("FrmArtGen:modale")}},
        {"mTabGestSDest", "[Varie]\r\nDestina=S\r\n", {QStringLiteral("FrmDestina:modale")}},
    };
    test::ScratchFolder folder;
    FormFinte finte({QStringLiteral("frmCertificazioni"), QStringLiteral("frmStatisticaMetriVisitatiSez"),
                     QStringLiteral("frmLavo"), QStringLiteral("frmLavoQ"), QStringLiteral("FrmGestLavo"),
                     QStringLiteral("FrmGestLavoQ"), QStringLiteral("FrmArt"), QStringLiteral("FrmArtGen"),
                     QStringLiteral("FrmDestina")});
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        finte.log.clear();
        prompts.shown.clear();
        folder.write(QStringLiteral("zerirad.ini"), c.impostazioni);
        // While this object lives, reads give the version of the file first read. It is created
        // anew in each turn, after the settings are written, so a row does not see those of the
        // row before.
        LetturaIniUnica una;
        // This read is what fixes the version held; the result itself is not needed.
        LeggiIniTutto(pathZeriradIni());
        // The file gives way to a folder of the same name, so a read that went back to the disk
        // from here on would fail.
        QFile::remove(folder.file(QStringLiteral("zerirad.ini")));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zerirad.ini")));
        form.voce(QLatin1String(c.voce))->trigger();
        // The folder has to go before the next turn can write its own zerirad.ini under that name.
        QDir(folder.path()).rmdir(QStringLiteral("zerirad.ini"));
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(shell.count(QStringLiteral("program")), 0);
        EXPECT_EQ(finte.log, c.aperte);
    }
}

TEST(FrmGest, Report2414RunsOnBothEngines)
{
    // The same data and expectations run on both engines, as the query has to give one result
    // whatever SQL dialect it is built for. An engine not available on the machine is passed over
    // without failing.
    for (Engine e : test::testEngines()) {
        if (!test::engineAvailable(e))
            continue;
        SCOPED_TRACE(e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
        test::ScratchFolder folder;
        test::ScratchDatabase db(e);
        const QString c = db.connectionString();
        registerCoreArea();
        QStringList errors;
        ASSERT_TRUE(SchemaRegistry::instance().ensure(c, {}, &errors)) << errors.join(u'\n').toStdString();
        // Opens a query of its own for each statement and reports the SQL text with the error, as
        // the test runs dozens of statements that would be hard to tell apart.
        auto exec = [&](const QString &sql, const Params &p = {}) {
            Query q(c);
            EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
        };
        // The core schema is created first; the journal, the destinations and the note year column
        // are added by hand because the report joins them.
        exec(QStringLiteral("CREATE TABLE KQ16_BROGLIACCIO (KQ16_NUMERO TEXT, KQ16_ANNO TEXT, KQ16_DATA TIMESTAMP, "
                            "KQ16_CAUSALE TEXT, KQ16_VETTORE1 TEXT, KQ16_COLLI NUMERIC, KQ16_PESOLORDO NUMERIC, "
                            "KQ16_PESONETTO NUMERIC, KQ16_DESTINAZIONE TEXT)"));
        exec(QStringLiteral("CREATE TABLE KQ37_DESTINAZIONI (KQ37_CODICE TEXT, KQ37_RAGSOC TEXT, KQ37_INDIRIZZO TEXT, "
                            "KQ37_CITTA TEXT)"));
        for (const char *col : {"KQ04_ANNO_B TEXT"})
            exec(QStringLiteral("ALTER TABLE KQ04_PACKINGLIST ADD COLUMN ") + QLatin1String(col));
        // The customer is stored with a trailing blank and must come out as "2415". Customer 1001
        // on the next work order is outside the group, so note 8 must not appear although its date
        // is in the range.
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2400001', '2415 ')"));
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2400002', '1001')"));
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '7', '2024')"));
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (2, '8', '2024')"));
        // Two pieces of one work order on list 1: they must add up to a single line for note 7,
        // not one line each.
        for (int p = 1; p <= 2; ++p)
            exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                "KQ02_MT_LORDI) VALUES ('2400001', ?, 1, 50)"),
                 {Amount(p)});
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_MT_LORDI) VALUES ('2400002', 1, 2, 70)"));
        // Note 7 names the destination D1, whose company name is expected in the result. It has no
        // carrier, and the report must give an empty text for it.
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_DESTINAZIONE) "
                            "VALUES ('7', '2024', ?, 'D1')"),
             {QDate(2024, 3, 4)});
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES ('8', '2024', ?)"),
             {QDate(2024, 3, 4)});
        exec(QStringLiteral("INSERT INTO KQ37_DESTINAZIONI VALUES ('D1', 'Confezioni Rossi', 'Via Roma 1', 'Prato')"));
        // A note of the week's last day, written that afternoon, and one of
        // the day after, for another customer of the group.
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2400003', '2416')"));
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (3, '9', '2024')"));
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (4, '10', '2024')"));
        // Piece 3 goes on list 3 and piece 4 on list 4, with 30 metres each. List 3 belongs to
        // note 9, which with the 20 and 5 metres added below makes the 55 expected at the end.
        for (int l = 3; l <= 4; ++l)
            exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                "KQ02_MT_LORDI) VALUES ('2400003', ?, ?, 30)"),
                 {Amount(l), Amount(l)});
        // The same customer on a second work order of that list, its code
        // stored with the blank an importer leaves after it: one note still.
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2400005', '2416 ')"));
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_MT_LORDI) VALUES ('2400005', 1, 3, 20)"));
        // A piece that keeps that blank after its work order's code, where
        // the work order does not: its metres are the note's all the same.
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_MT_LORDI) VALUES ('2400003 ', 7, 3, 5)"));
        // Note 9 is dated 4 March at 15:30 and note 10 is dated 5 March. With a range ending on 4
        // March the first must be listed and the second not, so the upper bound has to take in the
        // whole day without reaching the next.
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES ('9', '2024', ?)"),
             {QDateTime(QDate(2024, 3, 4), QTime(15, 30))});
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES ('10', '2024', ?)"),
             {QDate(2024, 3, 5)});

        // Two notes of one day, the second's number written by hand with a
        // blank before it: they follow their numbers, as the numbering
        // counts them.
        for (const auto &[lista, nota] : {std::pair{5, "12"}, std::pair{6, " 13"}}) {
            exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                                "VALUES (?, ?, '2024')"),
                 {Amount(lista), QString::fromLatin1(nota)});
            exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                "KQ02_MT_LORDI) VALUES ('2400003', ?, ?, 10)"),
                 {Amount(lista), Amount(lista)});
            // The number is stored with its blank in the journal as well as on the list. As text,
            // " 13" would sort before "12"; the rows are expected by number, so 12 comes first.
            exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES (?, '2024', ?)"),
                 {QString::fromLatin1(nota), QDate(2024, 2, 27)});
        }

        // A list keeping its note's number with a leading zero: note 14,
        // its head kept as "14".
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                            "VALUES (7, '014', '2024')"));
        // Piece 8 puts 10 metres on list 7, so note 14 has something to report once "014" on the
        // list is matched with "14" in the journal.
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_MT_LORDI) VALUES ('2400003', 8, 7, 10)"));
        exec(
            QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES ('14', '2024', ?)"),
            {QDate(2024, 2, 27)});

        Query q(c);
        // The rows must come by date and then by number: 12, " 13" and 14 of 27 February, then 7
        // and 9 of 4 March. Each next() below depends on that order.
        ASSERT_TRUE(q.exec(sqlReport2414(QDate(2024, 2, 26), QDate(2024, 3, 4), c))) << q.lastError().toStdString();
        for (const char *nota : {"12", " 13", "14"}) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(QStringLiteral("NrBolla")), DbValue(QString::fromLatin1(nota)));
        }
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(QStringLiteral("NrBolla")), DbValue(QStringLiteral("7")));
        EXPECT_EQ(q.value(QStringLiteral("ClienteDestinazione")), DbValue(QStringLiteral("Confezioni Rossi")));
        EXPECT_EQ(q.value(QStringLiteral("Vettore")), DbValue(QString()));
        EXPECT_EQ(q.value(QStringLiteral("DivisioneCliente")), DbValue(QStringLiteral("2415")));
        // The last day counts whole, whatever the note's time of day.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(QStringLiteral("NrBolla")), DbValue(QStringLiteral("9")));
        // 30 metres of work order 2400003, 20 of 2400005 whose customer has a trailing blank, and
        // 5 of the piece coded "2400003 ": 55 on one line. A customer compared with its blank
        // would split the line, and a piece matched only by its exact code would lose the 5.
        EXPECT_EQ(NullInValuta(q.value(QStringLiteral("Quantita"))), Amount(55));
        EXPECT_EQ(q.value(QStringLiteral("DivisioneCliente")), DbValue(QStringLiteral("2416")));
        EXPECT_FALSE(q.next()); // the note of customer 1001 is not in the group, nor the day after's
        // The range that two cancelled date questions produce: the query must still run and simply
        // find nothing.
        ASSERT_TRUE(q.exec(sqlReport2414(QDate(1900, 1, 1), QDate(1900, 1, 1), c)));
        EXPECT_FALSE(q.next());
    }
}

// The tables report 2414 reads, on a scratch database of the engine: the
// core schema, the delivery-note journal and destinations it joins, the
// note year of the packing lists.
struct Report2414Db {
    // The members are initialised in the order they are declared, so db has to stay before c,
    // which takes its connection string from it.
    test::ScratchFolder folder;
    test::ScratchDatabase db;
    QString c;
    // Google Test's ASSERT macros cannot be used in a constructor, so the outcome of creating the
    // schema is kept here for the tests to assert before they go on.
    bool pronto = false;
    explicit Report2414Db(Engine e) : db(e), c(db.connectionString())
    {
        registerCoreArea();
        QStringList errors;
        pronto = SchemaRegistry::instance().ensure(c, {}, &errors);
        EXPECT_TRUE(pronto) << errors.join(u'\n').toStdString();
        exec(QStringLiteral("CREATE TABLE KQ16_BROGLIACCIO (KQ16_NUMERO TEXT, KQ16_ANNO TEXT, KQ16_DATA TIMESTAMP, "
                            "KQ16_CAUSALE TEXT, KQ16_VETTORE1 TEXT, KQ16_COLLI NUMERIC, KQ16_PESOLORDO NUMERIC, "
                            "KQ16_PESONETTO NUMERIC, KQ16_DESTINAZIONE TEXT)"));
        exec(QStringLiteral("CREATE TABLE KQ37_DESTINAZIONI (KQ37_CODICE TEXT, KQ37_RAGSOC TEXT, KQ37_INDIRIZZO TEXT, "
                            "KQ37_CITTA TEXT)"));
        exec(QStringLiteral("ALTER TABLE KQ04_PACKINGLIST ADD COLUMN KQ04_ANNO_B TEXT"));
    }
    // A failure is reported with its SQL but does not stop the test.
    void exec(const QString &sql, const Params &p = {}) const
    {
        Query q(c);
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
};

// The group's customers by their number, however the work order keeps the
// code: the accounting package's customer 2418 is "02418" as well.
TEST(FrmGest, Report2414TakesTheGroupsCustomersByNumber)
{
    // The group runs from 2414 to 2418, with 2413 and 2419 as the neighbours left out. The code is
    // compared as a number, so "02418" and "2416.0" belong. "24140" and "2414A" guard against
    // comparing only the first four characters, and "2414.5" against cutting off the decimals.
    const std::pair<const char *, bool> cases[] = {
        {"2414", true}, {"02418", true}, {" 2417 ", true}, {"2416.0", true},
        {"2413", false}, {"2419", false}, {"24140", false}, {"2414A", false}, {"2414.5", false},
    };
    for (Engine e : test::testEngines()) {
        if (!test::engineAvailable(e))
            continue;
        SCOPED_TRACE(e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
        Report2414Db db(e);
        ASSERT_TRUE(db.pronto);
        const QString &c = db.c;
        const auto exec = [&db](const QString &sql, const Params &p = {}) { db.exec(sql, p); };
        // One work order, list and note per case: note n is the case's.
        QStringList attese;
        for (int n = 1; n <= int(std::size(cases)); ++n) {
            const auto &[cliente, nelGruppo] = cases[n - 1];
            // Pads the case number to five digits: case 3 becomes work order "2400003".
            const QString dispo = QStringLiteral("24%1").arg(n, 5, 10, QChar(u'0'));
            exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES (?, ?)"),
                 {dispo, QString::fromLatin1(cliente)});
            exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                                "VALUES (?, ?, '2024')"),
                 {Amount(n), QString::number(n)});
            exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                "KQ02_MT_LORDI) VALUES (?, 1, ?, 10)"),
                 {dispo, Amount(n)});
            exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES (?, '2024', ?)"),
                 {QString::number(n), QDate(2024, 3, 4)});
            // The cases are visited in rising order, so attese is already in the order of the
            // report: notes 1, 2, 3 and 4, which share one date and are sorted by number.
            if (nelGruppo)
                attese << QString::number(n);
        }
        Query q(c);
        ASSERT_TRUE(q.exec(sqlReport2414(QDate(2024, 3, 1), QDate(2024, 3, 4), c))) << q.lastError().toStdString();
        QStringList note;
        while (q.next())
            note << q.value(QStringLiteral("NrBolla")).text();
        EXPECT_EQ(note, attese);

        // Note 1 also takes a piece of a work order keeping its customer as
        // "02414": one customer, one line, the metres of both.
        exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES ('2499999', '02414')"));
        exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                            "KQ02_MT_LORDI) VALUES ('2499999', 1, 1, 15)"));
        ASSERT_TRUE(q.exec(sqlReport2414(QDate(2024, 3, 1), QDate(2024, 3, 4), c))) << q.lastError().toStdString();
        note.clear();
        while (q.next()) {
            note << q.value(QStringLiteral("NrBolla")).text();
            if (note.last() == u"1") {
                EXPECT_EQ(NullInValuta(q.value(QStringLiteral("Quantita"))), Amount(25));
            }
        }
        EXPECT_EQ(note, attese);
    }
}

// A work order kept under both spellings of its number is two work
// orders: each piece counts once, under the one its own code names, with
// that one's customer.
TEST(FrmGest, Report2414CountsAPieceUnderItsOwnWorkOrderOnly)
{
    // "2400001" carries 50 metres and "2400001 " carries 30. With both customers in the group the
    // note has 80; matching each piece with both work orders would double that to 160. With
    // customer 1001 on one of them, only the other's metres count: 50 or 30.
    const struct {
        const char *clienteNudo, *clienteConBlank; // customers of "2400001" and "2400001 "
        int quantita;                              // metres of note 7
    } casi[] = {{"2415", "2415", 80}, {"2415", "1001", 50}, {"1001", "2415", 30}};
    for (Engine e : test::testEngines()) {
        if (!test::engineAvailable(e))
            continue;
        SCOPED_TRACE(e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
        Report2414Db db(e);
        ASSERT_TRUE(db.pronto);
        const QString &c = db.c;
        const auto exec = [&db](const QString &sql, const Params &p = {}) { db.exec(sql, p); };
        // The list and its note serve all the cases; only work orders and pieces are replaced in
        // each turn.
        exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                            "VALUES (1, '7', '2024')"));
        exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA) VALUES ('7', '2024', ?)"),
             {QDate(2024, 3, 4)});
        for (const auto &caso : casi) {
            SCOPED_TRACE(std::string(caso.clienteNudo) + " / " + caso.clienteConBlank);
            exec(QStringLiteral("DELETE FROM KQ01_SCHEDE"));
            exec(QStringLiteral("DELETE FROM KQ02_PEZZE"));
            // The two spellings differ only in the trailing blank, and each has a work order and a
            // piece of its own. In the first report test, by contrast, a piece with the blank had
            // no work order spelled its way and fell to the one without it.
            const std::pair<const char *, std::pair<const char *, int>> dispo[] = {
                {"2400001", {caso.clienteNudo, 50}}, {"2400001 ", {caso.clienteConBlank, 30}}};
            for (const auto &[numero, resto] : dispo) {
                exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE) VALUES (?, ?)"),
                     {QString::fromLatin1(numero), QString::fromLatin1(resto.first)});
                exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                                    "KQ02_MT_LORDI) VALUES (?, 1, 1, ?)"),
                     {QString::fromLatin1(numero), Amount(resto.second)});
            }
            Query q(c);
            ASSERT_TRUE(q.exec(sqlReport2414(QDate(2024, 3, 1), QDate(2024, 3, 4), c))) << q.lastError().toStdString();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(QStringLiteral("NrBolla")), DbValue(QStringLiteral("7")));
            EXPECT_EQ(NullInValuta(q.value(QStringLiteral("Quantita"))), Amount(caso.quantita));
            EXPECT_EQ(q.value(QStringLiteral("DivisioneCliente")), DbValue(QStringLiteral("2415")));
            // A single line in every case: two work orders of customer 2415 are added together,
            // and one of customer 1001 produces no line of its own.
            EXPECT_FALSE(q.next());
        }
    }
}

TEST(FrmGest, Report2414AsksUntilADateAndTakes1900ForACancel)
{
    test::ScratchFolder folder;
    // inputs: what is typed at each prompt (nullopt cancels); dal/al: the
    // bounds of the listing the grid shows.
    struct Case {
        const char *nome;
        QList<std::optional<QString>> inputs;
        int avvisi;
        std::optional<QDate> dal, al;
    };
    const QString d1 = QStringLiteral("26/02/2024"), d2 = QStringLiteral("04/03/2024");
    const QDate nessuna(1900, 1, 1);
    // In the second case 31/02/2026 and "abc" are refused before the first date is taken, then an
    // empty answer before the second: five questions, three warnings. In the last case the cancel
    // after "abc" ends only the first question, which gives 1900, and the second is still asked.
    const Case cases[] = {
        {"two dates", {d1, d2}, 0, QDate(2024, 2, 26), QDate(2024, 3, 4)},
        {"no 31 February, no letters", {QStringLiteral("31/02/2026"), QStringLiteral("abc"), d1, QString(), d2},
         3, QDate(2024, 2, 26), QDate(2024, 3, 4)},
        {"both cancelled", {std::nullopt, std::nullopt}, 0, nessuna, nessuna},
        {"second cancelled", {d1, std::nullopt}, 0, QDate(2024, 2, 26), nessuna},
        {"cancelled after a wrong date", {QStringLiteral("abc"), std::nullopt, d2}, 1, nessuna, QDate(2024, 3, 4)},
    };
    for (const Case &c : cases) {
        ScriptedPromptService prompts;
        // Collects the grids that would be shown, so their query can be read without opening a
        // window.
        ScriptedDialogs dialoghi;
        for (const auto &t : c.inputs)
            prompts.typeIn(t);
        frmGest form;
        form.voce(QStringLiteral("mnReport2414"))->trigger();
        int domande = 0;
        for (const auto &s : prompts.shown)
            domande += s.kind == u"input";
        // As many questions as queued inputs: none left over and none asked beyond them.
        EXPECT_EQ(domande, c.inputs.size()) << c.nome;
        EXPECT_EQ(prompts.messages().size(), c.avvisi) << c.nome;
        for (const QString &m : prompts.messages())
            EXPECT_TRUE(m.endsWith(QStringLiteral(": la data indicata non è valida"))) << c.nome;
        if (!c.dal) {
            EXPECT_TRUE(dialoghi.griglie.isEmpty()) << c.nome;
            continue;
        }
        ASSERT_EQ(dialoghi.griglie.size(), 1) << c.nome;
        // Compares the query text built from the expected dates, so no database is needed. When
        // only the second question is cancelled the range runs backwards, from 2024 to 1900, and
        // the grid is still opened with it.
        EXPECT_EQ(dialoghi.griglie[0].query, sqlReport2414(*c.dal, *c.al)) << c.nome;
    }
}

// ---- Exit ----------------------------------------------------------------

TEST(FrmGest, ExitAsksOnCloseButNotFromTheMenu)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    form.show();
    prompts.answer(Answer::No);
    // The queued No refuses the close: the window stays and the program does not end.
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(shell.ended());
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Conferma uscita dal programma ?"));
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Esci da TarnoZT"));
    // The No was used by the first close and no other answer is queued, so this one goes through
    // and ends the program.
    form.close();
    EXPECT_TRUE(shell.ended());

    // New services take over for the second menu, so its exit is judged apart from what the first
    // one recorded. Leaving by the menu entry asks nothing.
    ScriptedPromptService nessuna;
    RecordingShellService shell2;
    frmGest altro;
    altro.voce(QStringLiteral("mFile_Esci"))->trigger();
    EXPECT_TRUE(shell2.ended());
    EXPECT_TRUE(nessuna.shown.isEmpty());
}

// The program ending (a station the office opened, closing): the main menu
// closes with the other windows and asks nothing it could not honour.
TEST(FrmGest, ProgramEndingClosesWithoutAsking)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmGest form;
    form.show();
    // The hook closes the windows as the program's end does. The menu receives the same close as
    // in the test above but must not ask, because a No could no longer keep the program running.
    impostaFineProgramma([] { QApplication::closeAllWindows(); });
    FineProgramma();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(shell.ended());
    EXPECT_TRUE(prompts.shown.isEmpty());
    // Removes the hook, which would otherwise close the windows of later tests.
    impostaFineProgramma({});
}

// "Visita Pezze", "Annulla" at the operator login: the station declines to
// open (as its start-up does without an operator) and the office stays,
// asking nothing and ending nothing.
TEST(FrmGest, ACancelledStationLoginLeavesTheOfficeOpen)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    RecordingShellService shell;
    int fine = 0;
    // Counts the calls and closes the windows too, so a wrongly ended program would show both in
    // fine and in the menu disappearing.
    impostaFineProgramma([&] { ++fine; QApplication::closeAllWindows(); });
    // An empty optional is what the login gives when it is cancelled.
    impostaMostraLogin([](bool) { return std::optional<QString>(); });
    int aperture = 0;
    // Gives no window when no operator was chosen, so the menu has to cope with a null form from
    // the registry.
    FormRegistry::instance().registerForm(QStringLiteral("frmTarno"), [&](const QString &) -> QWidget * {
        ++aperture;
        return ScegliOperatore() ? new QWidget : nullptr;
    });
    frmGest form;
    form.show();
    ASSERT_NE(form.voce(QStringLiteral("mVisita")), nullptr);
    form.voce(QStringLiteral("mVisita"))->trigger();
    // Shows that the entry did reach the station's opening; without it the checks below would also
    // pass if nothing had been triggered.
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(fine, 0);
    EXPECT_FALSE(programmaInChiusura());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(shell.ended());
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The registered function and the hook that ends the program refer to local variables, so they
    // are removed before the test returns; the login hook is cleared with them.
    FormRegistry::instance().unregister(QStringLiteral("frmTarno"));
    impostaMostraLogin({});
    impostaFineProgramma({});
}

TEST(FrmGest, StatusBarPanels)
{
    test::ScratchFolder folder;
    // Set before the menu is built, since the panels are read straight after construction with
    // nothing to refresh them in between.
    globals().UtenteWindows = QStringLiteral("mario");
    globals().CodiceDitta = 12;
    globals().NomeDittaCorrente = QStringLiteral("Tintoria");
    frmGest form;
    EXPECT_EQ(form.pannello(1)->text(), QStringLiteral("mario"));
    EXPECT_EQ(form.pannello(2)->text(), QStringLiteral("12"));
    EXPECT_EQ(form.pannello(3)->text(), QStringLiteral("Tintoria"));
    EXPECT_EQ(form.pannello(2)->toolTip(), QStringLiteral("Numero della ditta corrente (Codice nel gestionale)"));
    EXPECT_EQ(form.pannello(5)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Puts the defaults back, so that the user and company set here do not carry over to other
    // tests.
    globals() = Globals();
}

} // namespace
} // namespace tz
