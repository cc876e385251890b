/*
 * Builds a tabbed administration window and carries out what its buttons ask: recreating tables,
 * setting passwords, completing the schema, opening other forms. A plain index ties the pieces
 * together: position i in the table list or in the caption list is also the widget's place in its
 * array and the number its click handler receives. Recreation runs from the ticked boxes through
 * two confirmations to RicreaTabelle, which hands its failures back as texts to show. The
 * operation buttons pass through formOperazione, which turns an index and the content of
 * zerirad.ini into a form name for ApriForm. Leaving the window ends the whole program.
 */
#include "frmsetupadmin.h"

#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/frmztricerca.h"
#include "core/frmpulisci.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tz {

// Position is meaning here: entry i gives row i its label, the caption of its view button and the
// table that its "Crea" box recreates. The loops run to NumeroTabelle and index this list without
// a check, so it must hold at least that many entries. Moving an entry also changes which rows
// cmdtrasf_Click ticks, since that one goes by number. The list is built at the first call and
// lives to the end of the program, so references into it stay valid.
const QList<TabellaSetup> &tabelleSetup()
{
    static const QList<TabellaSetup> t = {
        {QStringLiteral("Schede"), QStringLiteral("KQ01_Schede")},
        {QStringLiteral("Pezze"), QStringLiteral("KQ02_Pezze")},
        {QStringLiteral("Difetti"), QStringLiteral("KQ03_Difetti")},
        {QStringLiteral("Packing list"), QStringLiteral("KQ04_Packinglist")},
        {QStringLiteral("Prove"), QStringLiteral("KQ05_Prove")},
        {QStringLiteral("Operatori"), QStringLiteral("KQ06_Operatori")},
        {QStringLiteral("Progressivi"), QStringLiteral("KQ07_TLNM")},
        {QStringLiteral("Tabella difetti"), QStringLiteral("KQ08_TabDifetti")},
        {QStringLiteral("Descrizioni in lingua"), QStringLiteral("KQ09_DescLing")},
        {QStringLiteral("Memoria"), QStringLiteral("KQ10_Memoria")},
        {QStringLiteral("Norme"), QStringLiteral("KQ11_Norme")},
        {QStringLiteral("Norme clienti"), QStringLiteral("KQ12_CliNorm")},
    };
    return t;
}

// An empty result means success. A text starting with "database: " comes alone and means that no
// table was touched; other texts start with a table's name, one for each that failed. Every table
// has its own transaction, so with three names and a failure on the second, the first stays
// recreated and the third is still tried.
QStringList RicreaTabelle(const QString &connection, const QStringList &tabelle)
{
    QStringList errori;
    // Nothing chosen counts as success, and it returns before createIfMissing, so an empty choice
    // does not make a database file.
    if (tabelle.isEmpty())
        return errori;
    const Engine e = Database::engine(connection);
    // Set-up is where a new installation gets its database: the SQLite file
    // is made here when it is not there yet (every other open refuses a
    // missing file).
    if (!Database::createIfMissing(connection))
        return {QStringLiteral("database: ") + Database::lastOpenError()};
    QSqlDatabase db = Database::shared(connection);
    if (!db.isOpen())
        return {QStringLiteral("database: ") + Database::lastOpenError()};
    // Run once, ahead of all the tables and outside their transactions. A failure here returns
    // while the old tables are still whole.
    for (const QString &s : SchemaRegistry::preamble(e)) {
        Query q(db);
        if (!q.exec(s))
            return {QStringLiteral("database: ") + q.lastError()};
    }
    const SchemaRegistry &reg = SchemaRegistry::instance();
    // The tables there: a list that cannot be read is no list of none, or
    // the companions standing would be created again and fail, and the
    // ticked tables be dropped for nothing. The failure is said alone.
    QSet<QString> esistenti;
    {
        // The braces end this query before the first drop: in SQLite a read still open on the
        // connection can make DROP TABLE fail as locked.
        Query q(db);
        if (!q.exec(Database::dialect(connection).tablesQuery()))
            return {QStringLiteral("database: ") + q.lastError()};
        // Names are kept in upper case and looked up the same way, because the database may report
        // another case than the declared one: "KQ01_Schede" is held as "KQ01_SCHEDE".
        while (q.next())
            esistenti.insert(q.value(0).text().toUpper());
    }
    for (const QString &nome : tabelle) {
        // A name the registry does not know costs only its own error line; the names after it are
        // still worked through.
        const TableDef *t = reg.table(nome);
        if (!t) {
            errori << nome + QStringLiteral(": tabella non dichiarata");
            continue;
        }
        // The tables its triggers write, when missing: without them every
        // write of the new table would fail.
        for (const QString &c : t->companions) {
            const TableDef *ct = reg.table(c);
            // A companion already standing is left alone with its rows: only tables named in the
            // list are dropped.
            if (!ct || esistenti.contains(c.toUpper()))
                continue;
            // The companion has a transaction of its own, so it stays even when the ticked table's
            // creation is rolled back afterwards.
            Transaction tc(connection);
            for (const QString &s : SchemaRegistry::createStatements(*ct, e))
                tc.exec(s);
            // Noted as present only once committed, so that a later table sharing this companion
            // does not try to create it again.
            if (tc.commit())
                esistenti.insert(c.toUpper());
            else
                errori << ct->name + QStringLiteral(": ") + tc.lastError();
        }
        // Dropped and created together: a creation that fails gives the old
        // table back with its rows.
        Transaction tx(connection);
        tx.exec(SchemaRegistry::dropStatement(*t, e));
        for (const QString &s : SchemaRegistry::createStatements(*t, e))
            tx.exec(s);
        // The single statements' results are not looked at; commit() answers for the drop and all
        // the creations together.
        if (!tx.commit())
            errori << t->name + QStringLiteral(": ") + tx.lastError();
    }
    return errori;
}

// Reads zerirad.ini anew at each call. Where the file has already been read and checked, use the
// other overload, so that the choice rests on that same read.
QString frmSetupAdmin::formOperazione(int index)
{
    return formOperazione(index, LeggiIniTutto(pathZeriradIni()));
}

// The case numbers are the positions in kOperazioni. Only 14 and 15 depend on zerirad, so an empty
// one will do for the others. An empty name means there is no form to open: index 6, or one
// outside 0 to 17.
QString frmSetupAdmin::formOperazione(int index, const ProfileFile::Parsed &zerirad)
{
    const bool lab = modoLaboratorio(zerirad);
    switch (index) {
    case 0: return QStringLiteral("frmSetupLocal");
    case 1: return QStringLiteral("frmGestTarno");
    case 2: return QStringLiteral("frmTarno");
    case 3: return QStringLiteral("FrmPackList");
    case 4: return QStringLiteral("frmGestNorme");
    case 5: return QStringLiteral("FrmGestDife");
    case 6: return {}; // "Personalizza Documenti" has no action
    case 7: return QStringLiteral("FrmCliNorm");
    case 8: return QStringLiteral("FrmStampaCart");
    case 9: return QStringLiteral("FrmStampeDispo");
    case 10: return QStringLiteral("FrmOperatore");
    case 11: return QStringLiteral("frmClear");
    case 12: return QStringLiteral("FrmArt");
    // "Controllo": the closure check of the closed work orders.
    case 13: return QStringLiteral("FrmChkChiuse");
    // In laboratory mode the two processing buttons open the forms ending in "Q": 14 gives
    // FrmGestLavoQ instead of FrmGestLavo.
    case 14: return lab ? QStringLiteral("FrmGestLavoQ") : QStringLiteral("FrmGestLavo");
    case 15: return lab ? QStringLiteral("frmLavoQ") : QStringLiteral("frmLavo");
    case 16: return QStringLiteral("FrmBoll");
    case 17: return QStringLiteral("FrmDesc");
    default: return {};
    }
}

namespace {

// Entry i is the caption of button i and must match case i of formOperazione: entry 11, "Pulizia",
// opens frmClear. An entry put in the middle shifts all that follow, including 6, 14 and 15, which
// the constructor and cmdOperazioni_Click test by number.
const char *const kOperazioni[18] = {
    "Configura Stazione Locale", "Gestione Disposizioni", "Visita Pezze", "Gestione PackingList",
    "Norme", "Tabelle Difetti", "Personalizza Documenti", "Impostazione Clienti",
    "Ristampa cartellini", "Stampe", "Gestione operatori", "Pulizia",
    "Tabelle articoli", "Controllo", "Tabella lavorazioni", "Gestione lavorazioni",
    "Bolle", "Commenti",
};

} // namespace

frmSetupAdmin::frmSetupAdmin(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSetupAdmin"));
    setWindowTitle(QStringLiteral("TarnoZT  SetupAdmin"));
    auto button = [](const QString &name, const QString &caption, QWidget *owner) {
        auto *b = new QPushButton(caption, owner);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Tab 0: general parameters (nothing).
    SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("Parametri Generali"));

    // Tab 1: the tables.
    auto *tabelle = new QWidget(SSTab1);
    auto *grid = new QGridLayout(tabelle);
    grid->addWidget(new QLabel(QStringLiteral("Crea"), tabelle), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Trasf."), tabelle), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Visualizza tabella"), tabelle), 0, 3, Qt::AlignCenter);
    // Grid row 0 holds the headings, so table i sits on row i + 1 and the action buttons go on row
    // NumeroTabelle + 1.
    for (int i = 0; i < NumeroTabelle; ++i) {
        const TabellaSetup &t = tabelleSetup()[i];
        Label1[i] = new QLabel(t.etichetta, tabelle);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        chkcrea[i] = new QCheckBox(tabelle);
        chkcrea[i]->setObjectName(QStringLiteral("chkcrea_%1").arg(i));
        chktrasf[i] = new QCheckBox(tabelle);
        chktrasf[i]->setObjectName(QStringLiteral("chktrasf_%1").arg(i));
        // The caption is also data: cmdVisualizzaTabella_Click reads the table name back from it,
        // so a friendlier text here would break the query.
        cmdVisualizzaTabella[i] = button(QStringLiteral("cmdVisualizzaTabella_%1").arg(i), t.tabella, tabelle);
        connect(cmdVisualizzaTabella[i], &QPushButton::clicked, this, [this, i] { cmdVisualizzaTabella_Click(i); });
        grid->addWidget(Label1[i], i + 1, 0);
        grid->addWidget(chkcrea[i], i + 1, 1, Qt::AlignCenter);
        grid->addWidget(chktrasf[i], i + 1, 2, Qt::AlignCenter);
        grid->addWidget(cmdVisualizzaTabella[i], i + 1, 3);
    }
    auto *azioni = new QHBoxLayout;
    QPushButton *genera = button(QStringLiteral("cmdConfermaGenerazione"), QStringLiteral("Genera Tabelle"), tabelle);
    QPushButton *crea = button(QStringLiteral("cmdcrea"), QStringLiteral("crea tutto"), tabelle);
    QPushButton *trasf = button(QStringLiteral("cmdtrasf"), QStringLiteral("trasf. tutto"), tabelle);
    QPushButton *reset = button(QStringLiteral("cmdReset"), QStringLiteral("azzera"), tabelle);
    connect(genera, &QPushButton::clicked, this, [this] { cmdConfermaGenerazione_Click(); });
    connect(crea, &QPushButton::clicked, this, &frmSetupAdmin::cmdcrea_Click);
    connect(trasf, &QPushButton::clicked, this, &frmSetupAdmin::cmdtrasf_Click);
    connect(reset, &QPushButton::clicked, this, &frmSetupAdmin::cmdReset_Click);
    for (QPushButton *b : {genera, crea, trasf, reset})
        azioni->addWidget(b);
    grid->addLayout(azioni, NumeroTabelle + 1, 0, 1, 4);
    SSTab1->addTab(tabelle, QStringLiteral("Gestione Tabelle SQL"));

    // Tab 2: tools. The settings the administrator keeps: passwords, the
    // printer map, missing tables and columns of the other areas.
    auto *strumenti = new QWidget(SSTab1);
    auto *colStrumenti = new QVBoxLayout(strumenti);
    QPushButton *pwdPulizia = button(QStringLiteral("cmdPasswordPulizia"), QStringLiteral("Imposta password pulizia"), strumenti);
    QPushButton *pwdPostazione =
        button(QStringLiteral("cmdPasswordPostazione"), QStringLiteral("Imposta password postazione"), strumenti);
    QPushButton *stampanti =
        button(QStringLiteral("cmdStampanti"), QStringLiteral("Abbinamento tra stampe e stampanti"), strumenti);
    QPushButton *struttura =
        button(QStringLiteral("cmdCompletaStruttura"), QStringLiteral("Completa struttura database"), strumenti);
    connect(pwdPulizia, &QPushButton::clicked, this, [this] { impostaPassword(true); });
    connect(pwdPostazione, &QPushButton::clicked, this, [this] { impostaPassword(false); });
    connect(stampanti, &QPushButton::clicked, this,
            [] { ApriForm(QStringLiteral("frmGestioneStampe"), Modalita::Modale); });
    connect(struttura, &QPushButton::clicked, this, [this] { completaStruttura(); });
    for (QPushButton *b : {pwdPulizia, pwdPostazione, stampanti, struttura})
        colStrumenti->addWidget(b);
    colStrumenti->addStretch();
    SSTab1->addTab(strumenti, QStringLiteral("Strumenti "));

    // Tab 3: the operation buttons.
    auto *ciclo = new QWidget(SSTab1);
    auto *gridCiclo = new QGridLayout(ciclo);
    for (int i = 0; i < 18; ++i) {
        cmdOperazioni[i] = button(QStringLiteral("cmdOperazioni_%1").arg(i), QString::fromUtf8(kOperazioni[i]), ciclo);
        connect(cmdOperazioni[i], &QPushButton::clicked, this, [this, i] { cmdOperazioni_Click(i); });
        const auto form = [](const char *n) { return bersaglio(TipoPorta::Form, QLatin1String(n)); };
        // Which form 14 and 15 open is known only at the click, when zerirad.ini is read, so both
        // candidates are given. Button 6 opens nothing and gets none.
        if (i == 14)
            impostaPorta(cmdOperazioni[i], QStringList{form("FrmGestLavoQ"), form("FrmGestLavo")});
        else if (i == 15)
            impostaPorta(cmdOperazioni[i], QStringList{form("frmLavoQ"), form("frmLavo")});
        else if (i != 6)
            impostaPorta(cmdOperazioni[i], formOperazione(i));
        // Filled by columns of nine: button 10 lands on row 1, column 1. Row 9 stays free for
        // cmdManut, which spans both columns.
        gridCiclo->addWidget(cmdOperazioni[i], i % 9, i / 9);
    }
    cmdManut = button(QStringLiteral("cmdManut"), QStringLiteral("Manutenzione straordinaria"), ciclo);
    connect(cmdManut, &QPushButton::clicked, this, &frmSetupAdmin::cmdManut_Click);
    impostaPorta(cmdManut, QStringLiteral("FrmManut"));
    gridCiclo->addWidget(cmdManut, 9, 0, 1, 2);
    SSTab1->addTab(ciclo, QStringLiteral("Ciclo Operativo"));

    // The navigation buttons outside the tabs.
    auto *nav = new QHBoxLayout;
    // The numbers have gaps because they are the cases of cmdInternav_Click, not positions in this
    // list.
    const std::pair<int, const char *> navs[] = {{1, "&Registra"}, {2, "&Annulla"}, {5, "<&Ind"}, {6, "A&v.>"}};
    for (const auto &[index, caption] : navs) {
        QPushButton *b = button(QStringLiteral("cmdInternav_%1").arg(index), QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdInternav_Click(index); });
        nav->addWidget(b);
    }
    nav->addStretch();

    auto *root = new QVBoxLayout(this);
    root->addWidget(SSTab1, 1);
    root->addLayout(nav);

    // The default size shows every tab caption and every page whole. A tab
    // widget asks only for its pages' room, not for its tab bar's: at that
    // size the bar would need scroll arrows, so the bar's own width (and its
    // frame) counts too.
    ensurePolished();
    // Asked only now that all tabs and the navigation row are in the layout; earlier it would
    // measure a part of the window.
    const QSize proposta = sizeHint();
    const QMargins m = root->contentsMargins();
    const int cornice = 2 * SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1);
    // With a tab bar 700 wide, a frame of 2 and side margins of 9, this gives 700 + 4 + 18 = 722,
    // used when the layout proposes less.
    const int perLeSchede = SSTab1->tabBar()->sizeHint().width() + cornice + m.left() + m.right();
    resize(std::max(proposta.width(), perLeSchede), proposta.height());
}

// The list returned is empty after a success and also when either question is answered no, so it
// does not tell the two apart.
QStringList frmSetupAdmin::cmdConfermaGenerazione_Click()
{
    if (!askYesNo(QStringLiteral("Sei sicuro di voler ricreare le tabelle sql selezionate?")))
        return {};
    if (!askYesNo(QStringLiteral("L'operazione non sarà reversibile e tutti i dati andranno persi. Confermi comunque?")))
        return {};
    QStringList scelte;
    for (int i = 0; i < NumeroTabelle; ++i)
        if (chkcrea[i]->isChecked())
            scelte << tabelleSetup()[i].tabella;
    const QStringList errori = RicreaTabelle(mainConnection(), scelte);
    // "Non completata" does not mean that nothing happened: chosen tables without an error line
    // have already been recreated, and their old rows are gone.
    if (errori.isEmpty())
        msgBox(QStringLiteral("Creazione tabelle completata"), Buttons::Ok);
    else
        msgBox(QStringLiteral("Creazione tabelle non completata:\n") + errori.join(u'\n'), Buttons::Ok, Icon::Critical);
    return errori;
}

// Only ticks the boxes; no table is touched before "Genera Tabelle" and its two confirmations.
void frmSetupAdmin::cmdcrea_Click()
{
    for (QCheckBox *c : chkcrea)
        c->setChecked(true);
}

// The later rows keep the tick they had: Norme (10) and Norme clienti (11).
void frmSetupAdmin::cmdtrasf_Click()
{
    // Rows 0 to 9 only.
    for (int i = 0; i < 10; ++i)
        chktrasf[i]->setChecked(true);
}

void frmSetupAdmin::cmdReset_Click()
{
    for (int i = 0; i < NumeroTabelle; ++i) {
        chkcrea[i]->setChecked(false);
        chktrasf[i]->setChecked(false);
    }
}

void frmSetupAdmin::cmdVisualizzaTabella_Click(int i)
{
    RichiestaRicerca r;
    r.pCaption = QStringLiteral("(Admin) ") + Label1[i]->text();
    // Row 0 gives "* FROM KQ01_Schede"; the condition "1=1" holds for every row and so filters
    // nothing.
    r.pSelect = QStringLiteral("* FROM ") + cmdVisualizzaTabella[i]->text();
    r.pWhere = QStringLiteral("1=1");
    r.pCodDitta = globals().CodiceDitta;
    r.campi = {{QStringLiteral("*"), QString(), QString()}};
    frmZTricerca::Apri(r); // the value is not used
}

void frmSetupAdmin::cmdInternav_Click(int index)
{
    switch (index) {
    case 1:
    case 2:
        // Nothing to save: both end the program.
        ShellService::current().endProgram();
        break;
    case 5:
        // The steps stop at the first and last tab and do not wrap round.
        if (SSTab1->currentIndex() > 0)
            SSTab1->setCurrentIndex(SSTab1->currentIndex() - 1);
        break;
    case 6:
        if (SSTab1->currentIndex() < SSTab1->count() - 1)
            SSTab1->setCurrentIndex(SSTab1->currentIndex() + 1);
        break;
    default:
        break;
    }
}

void frmSetupAdmin::cmdOperazioni_Click(int index)
{
    // The processing buttons choose their form by zerirad.ini: one that
    // cannot be read is not one without the laboratory's key.
    // The form is chosen by the read that found the file readable, not
    // by a second one.
    ProfileFile::Parsed zerirad;
    // The index test comes first, so the other buttons work whatever the state of zerirad.ini; for
    // them zerirad stays empty, which formOperazione allows.
    if ((index == 14 || index == 15) && !zeriradLeggibile(windowTitle(), &zerirad))
        return;
    const QString form = formOperazione(index, zerirad);
    // "Personalizza Documenti" ends here in silence; the not-available message is kept for a named
    // form that ApriForm could not open.
    if (form.isEmpty())
        return;
    if (!ApriForm(form, Modalita::Modale))
        msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, windowTitle());
}

// Opened non-modal, unlike the operation forms, so this window stays usable, and can be closed,
// while it is open.
void frmSetupAdmin::cmdManut_Click()
{
    ApriForm(QStringLiteral("FrmManut"), Modalita::NonModale);
}

// Cancelling either input, or typing two different texts, ends before anything is stored and the
// old password stays.
void frmSetupAdmin::impostaPassword(bool pulizia)
{
    PromptService &p = PromptService::current();
    const QString titolo = pulizia ? QStringLiteral("Password pulizia") : QStringLiteral("Password postazione");
    const std::optional<QString> prima = p.input(QStringLiteral("Nuova password:"), titolo, {}, true);
    if (!prima)
        return;
    const std::optional<QString> seconda = p.input(QStringLiteral("Ripetere la nuova password:"), titolo, {}, true);
    if (!seconda)
        return;
    // An exact comparison: upper and lower case and spaces count.
    if (*prima != *seconda) {
        msgBox(QStringLiteral("Le password non coincidono"), Buttons::Ok, Icon::Warning, titolo);
        return;
    }
    const bool ok = pulizia ? ImpostaPasswordPulizia(*prima) : ImpostaPasswordPostazione(*prima);
    msgBox(ok ? QStringLiteral("Password impostata") : QStringLiteral("Impossibile salvare la password"), Buttons::Ok,
           ok ? Icon::Information : Icon::Critical, titolo);
}

// The error list is read only when ensure answers false. The last argument names the area left
// out.
void frmSetupAdmin::completaStruttura()
{
    QStringList errori;
    // The accounting package's tables are the package's own: only the demo
    // and the tests create their stand-ins.
    if (SchemaRegistry::instance().ensure(mainConnection(), {}, &errori, {QStringLiteral("accounting")}))
        msgBox(QStringLiteral("Struttura database completata"), Buttons::Ok, Icon::Information, windowTitle());
    else
        msgBox(QStringLiteral("Struttura database non completata:\n") + errori.join(u'\n'), Buttons::Ok, Icon::Critical,
               windowTitle());
}

// Takes the same way out as "Registra" and "Annulla", without asking for confirmation.
void frmSetupAdmin::closeEvent(QCloseEvent *e)
{
    // The form is the whole application: closing it ends the program, also
    // while a form it opened is still open.
    e->accept();
    ShellService::current().endProgram();
}

} // namespace tz
