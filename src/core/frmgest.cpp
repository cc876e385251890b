/*
 * Builds the main window with its menus, toolbar and status bar, and supplies helpers that open
 * forms by name, start outside programs, authorise the workstation and compose the SQL of one
 * report. The constructor creates the actions first and then hides some of them by name, according
 * to flags read from the two ini files. A click goes either straight to ApriForm, which asks
 * FormRegistry for the form, or to a handler that first reads zerirad.ini and picks the form or
 * program from what it finds. The state shared between these paths is the ini files and the
 * globals; handlers read the file again at each click, while the visibility flags are worked out
 * when the window is built.
 */
#include "frmgest.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmztgrid.h"
#include "core/frmscoper.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "core/startup.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/connectioninfo.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace tz {

// ---- Opening forms by name ---------------------------------------------

bool ApriForm(const QString &nome, Modalita modo, const std::function<void(QWidget *)> &prepara,
              const QString &argomento)
{
    // A name the registry cannot make gives false and nothing is shown; callers that want the user
    // to know turn that false into their own message.
    QWidget *w = FormRegistry::instance().create(nome, argomento);
    if (!w)
        return false;
    // Marked before `prepara` and before the form is shown, so both already find the mark in
    // place.
    segnaApertoDaAltroForm(w);
    if (prepara)
        prepara(w);
    // The two modes differ in who destroys the form. A modal one has finished when showModal
    // returns and is deleted here; a non-modal one outlives this call and deletes itself on
    // closing. In neither case may `prepara` keep the pointer for later use without watching for
    // its destruction.
    if (modo == Modalita::Modale) {
        showModal(w);
        delete w;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    return true;
}

// Fills a field of a form known only by object name, so the caller needs no header of that form.
// False means that the form is null, that no widget has the name, or that the widget has no text
// to set.
bool ScriviCampo(QWidget *form, const QString &campo, const QString &testo)
{
    if (!form)
        return false;
    // Line edits are tried first through their own setter. The search goes through all
    // descendants, so a field inside a group box is found too.
    if (auto *e = form->findChild<QLineEdit *>(campo)) {
        e->setText(testo);
        return true;
    }
    // For other widgets setProperty answers true only when the class declares a "text" property,
    // as QLabel does. On a class without one, Qt stores a dynamic property that nothing displays
    // and answers false, which is the result wanted here.
    if (auto *w = form->findChild<QWidget *>(campo))
        return w->setProperty("text", testo);
    return false;
}

// ---- Settings -----------------------------------------------------------

bool zeriradLeggibile(const QString &titolo, ProfileFile::Parsed *letto)
{
    bool illeggibile = false;
    // What was parsed is handed back whatever the outcome, so a caller must test the result before
    // it trusts a missing key. Taking the keys from `letto` also keeps the test and the choice on
    // one and the same read.
    const ProfileFile::Parsed file = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (letto)
        *letto = file;
    if (illeggibile)
        msgBox(QStringLiteral("Impossibile leggere %1: la scelta che dipende dalle sue impostazioni non è "
                              "possibile.")
                   .arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Warning, titolo);
    return !illeggibile;
}

// Turns ini keys into the flags that applicaVisibilita consumes. It touches no widget, so it can
// run before the menu exists.
VisibilitaMenu calcolaVisibilitaMenu()
{
    // Each file read once. One that cannot be read (no right to it, a share
    // that does not answer) is a load step that failed, not a file without
    // the keys: its entries keep their designed state.
    VisibilitaMenu v;
    bool zeriradIlleggibile = false, tarnoIlleggibile = false;
    const ProfileFile::Parsed z = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    const ProfileFile::Parsed t = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    if (!zeriradIlleggibile) {
        auto zerirad = [&z](const char *section, const char *key) {
            return z.value(QLatin1String(section), QLatin1String(key));
        };
        // Strictly above zero: a deadline of 0 does not show the entry.
        v.pzVer = NullInValuta(DbValue(zerirad("Zerirad", "ScadVerifica"))) > Amount(0);
        // The comparisons are not uniform. StatoPL and StatOp are raised to upper case first, so
        // "s" and "S" both count; IdPezza, Campioni and StatBI must match exactly, so Campioni=S
        // leaves the flag false, and so does StatBI=s.
        v.statoPL = zerirad("Varie", "StatoPL").toUpper() == u"S";
        v.rapidaPezze = zerirad("Zerirad", "IdPezza") == u"generale";
        v.statOp = zerirad("Varie", "StatOp").toUpper() == u"S";
        v.campioni = zerirad("Varie", "Campioni") == u"s";
        // Any text that is not blank switches this on, "N" or "0" included; only a missing or
        // blank key leaves it off.
        v.stampaSchede = !trimBlanks(zerirad("Zerirad", "Schede")).isEmpty();
    }
    if (!tarnoIlleggibile)
        v.statBI = t.value(QStringLiteral("Varie"), QStringLiteral("StatBI")) == u"S";
    return v;
}

// Reads the file itself and reports no read failure. A caller that has to tell an unreadable file
// from a missing key reads it first and passes it to the other overload, as apriLavorazioni does.
bool modoLaboratorio()
{
    return modoLaboratorio(LeggiIniTutto(pathZeriradIni()));
}

bool modoLaboratorio(const ProfileFile::Parsed &zerirad)
{
    // Only the presence of a path is tested, not whether the folder exists.
    return !trimBlanks(zerirad.value(QStringLiteral("Test"), QStringLiteral("Path"))).isEmpty();
}

bool reportWJAbilitati(const ProfileFile::Parsed &zerirad)
{
    return zerirad.value(QStringLiteral("Varie"), QStringLiteral("WJ")).toUpper() == u"WJ";
}

// ---- Outside programs -----------------------------------------------------

QStringList comandoAnagrafiche(const ProfileFile::Parsed &zerirad)
{
    // splitCommand honours double quotes, so a program in a folder with blanks can carry
    // arguments: "C:\Dir uno\Anag.exe" in quotes followed by /n gives two elements, the path and
    // /n. Without the quotes the path would break at its blank.
    QStringList comando = QProcess::splitCommand(
        trimBlanks(zerirad.value(QStringLiteral("Varie"), QStringLiteral("ProgrammaAnagrafiche"))));
    // A missing or blank key gives an empty list, and the default name keeps the first() below
    // valid.
    if (comando.isEmpty())
        comando = {QStringLiteral("AnagrafZT.exe")};
    // A reference into the list: the changes below replace the program in place and leave the
    // configured arguments after it untouched.
    QString &programma = comando.first();
    // With one kind of separator the test for a folder in the name, further down, needs to look
    // for the slash alone.
    programma.replace(u'\\', u'/');
    if (QFileInfo(programma).isRelative()) {
        // In the program folder, else a program on the search path.
        const QString inCartella = programFile(programma);
        // Only a bare name is looked up on the search path; one with a folder in it, such as
        // "tools/x.exe", is meant relative to the program folder.
        const QString nelPercorso = programma.contains(u'/') ? QString() : QStandardPaths::findExecutable(programma);
        // The condition groups as (found in the folder, or not on the path). The program folder
        // wins when both have the file, and it is also the answer when neither has, so that the
        // missing-program message of AvviaProgrammaEsterno names the place where the file is
        // expected.
        programma = QFileInfo(inCartella).isFile() || nelPercorso.isEmpty() ? inCartella : nelPercorso;
    }
    return comando;
}

// Reads zerirad.ini once and takes the command from that read. False covers an unreadable file,
// already reported by zeriradLeggibile, as well as a program that is missing or does not start.
bool AvviaAnagrafiche(const QStringList &argomenti, const QString &titolo)
{
    ProfileFile::Parsed zer;
    if (!zeriradLeggibile(titolo, &zer))
        return false;
    return AvviaProgrammaEsterno(comandoAnagrafiche(zer), argomenti, titolo);
}

bool AvviaProgrammaEsterno(const QStringList &comando, const QStringList &argomenti, const QString &titolo)
{
    // value(0) yields an empty string for an empty command, which then ends in the missing-program
    // message instead of an access past the end.
    const QString programma = comando.value(0);
    QFileInfo fi(programma);
    // isFile rather than exists: a folder of that name is not a program.
    if (!fi.isFile()) {
        msgBox(QStringLiteral("Attenzione, manca il programma: ") + QDir::toNativeSeparators(programma), Buttons::Ok,
               Icon::Warning, titolo);
        return false;
    }
    // Arguments from the ini come before those of the caller: a command "AnagrafZT.exe /n" called
    // with "D" runs with /n and then D.
    return ShellService::current().startProgram(fi.absoluteFilePath(), comando.mid(1) + argomenti, programFolder());
}

// ---- The workstation's authorisation -------------------------------------

namespace {
// The same section and key hold the password in both files: the shared value in the pathTarnoIni()
// file and the workstation's copy in the pathZeriradIni() one.
const QString kAmbiente = QStringLiteral("Ambiente");
const QString kAuto = QStringLiteral("Auto");

// Whether the workstation's copy stands for the shared password: the same
// text, or one of the two the hash of the other (a clear value left from
// before the password was hashed, on either side).
bool copiaDellaPostazione(const QString &condivisa, const QString &locale)
{
    // A workstation without a copy never matches, whatever the shared value is, and so gets the
    // question.
    if (locale.isEmpty())
        return false;
    if (locale == condivisa)
        return true;
    // Verification needs exactly one hash and one clear value. Two different hashes cannot be
    // compared even when they come from the same password, because each has its own salt, so the
    // answer is false and the password is asked again.
    const bool hashCondivisa = IsPasswordHash(condivisa), hashLocale = IsPasswordHash(locale);
    // VerificaHash takes the hash first and the clear text second, hence the swapped arguments in
    // the two branches.
    if (hashCondivisa != hashLocale)
        return hashCondivisa ? VerificaHash(condivisa, locale) : VerificaHash(locale, condivisa);
    return false;
}

} // namespace

// Decides whether this workstation may run. A copy that matches the shared password passes
// silently; otherwise the password is asked once, and a right answer leaves a copy so that later
// starts need no question. Every refusal shows a message before returning false, so a caller need
// not add one.
bool AutorizzaPostazione()
{
    // Read whole: a shared file that cannot be read is no file without a
    // password, where every workstation would pass.
    bool illeggibile = false;
    const QString condivisa = LeggiIniTutto(pathTarnoIni(), &illeggibile).value(kAmbiente, kAuto);
    if (illeggibile) {
        msgBox(QStringLiteral("Impossibile leggere %1: postazione non autorizzata.")
                   .arg(QDir::toNativeSeparators(pathTarnoIni())),
               Buttons::Ok, Icon::Critical, QStringLiteral("TarnoZT"));
        return false;
    }
    // With no shared password set there is nothing to check: the workstation passes and neither
    // file is written.
    if (condivisa.isEmpty())
        return true;
    // The workstation's copy read whole too: a zerirad.ini that cannot be
    // read is no workstation without a copy, to be asked the password and
    // given a copy the file would refuse.
    bool localeIlleggibile = false;
    const QString locale = LeggiIniTutto(pathZeriradIni(), &localeIlleggibile).value(kAmbiente, kAuto);
    if (localeIlleggibile) {
        msgBox(QStringLiteral("Impossibile leggere %1: postazione non autorizzata.")
                   .arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Critical, QStringLiteral("TarnoZT"));
        return false;
    }
    // The question below is put only when the stored copy does not stand for the shared password.
    bool ok = copiaDellaPostazione(condivisa, locale);
    if (!ok) {
        const std::optional<QString> typed = PromptService::current().input(
            QStringLiteral("Password della postazione:"), QStringLiteral("TarnoZT"), {}, true);
        // A cancelled prompt has no value and leaves `ok` false, which counts as a refusal. A
        // typed text is verified against a hash, or compared exactly, case included, with a
        // password still in clear.
        if (typed)
            ok = IsPasswordHash(condivisa) ? VerificaHash(condivisa, *typed) : *typed == condivisa;
    }
    if (!ok) {
        msgBox(QStringLiteral("Postazione non autorizzata"), Buttons::Ok, Icon::Critical, QStringLiteral("TarnoZT"));
        return false;
    }
    // Only a hash is kept: a shared password still in clear (set by an older
    // version, or typed into the file) is hashed at its first use and the
    // hash written in its place, then copied to the workstation. When the
    // shared file cannot be written the workstation still gets the hash,
    // which stands for the clear value until the next try; when hashing
    // fails nothing is copied and the question comes again next time.
    // Two workplaces migrating at the same moment would write two hashes
    // (two salts) for one password: the shared value is replaced only while
    // it is still the clear one, and the one that comes second takes the
    // hash the first wrote, so both keep the same copy.
    QString hash = condivisa;
    if (!IsPasswordHash(condivisa)) {
        // If the workstation already holds a hash of this clear password, that hash is promoted to
        // the shared file instead of making a new one with another salt. The copy then equals the
        // shared value and needs no rewriting.
        hash = IsPasswordHash(locale) && VerificaHash(locale, condivisa) ? locale : HashPassword(condivisa);
        if (hash.isEmpty())
            return true;
        // False does not tell a value changed meanwhile from a file that cannot be written, so the
        // key is read again. If it now holds a hash of this same password, that hash is adopted.
        // In other cases `hash` stays as computed and goes to the workstation alone.
        if (!ProfileFile::writeIfUnchanged(resolveIniPath(pathTarnoIni()), kAmbiente, kAuto, condivisa, hash)) {
            const QString ora = LeggiIni(pathTarnoIni(), kAmbiente, kAuto);
            if (IsPasswordHash(ora) && VerificaHash(ora, condivisa))
                hash = ora;
        }
    }
    // Written only when it differs, so the usual start with an up-to-date copy leaves zerirad.ini
    // alone. The outcome of this write does not alter the authorisation already given.
    if (locale != hash)
        ScriviIni(pathZeriradIni(), kAmbiente, kAuto, hash);
    return true;
}

// Sets a new shared password and authorises this workstation along with it. Workstations holding a
// copy of a different password no longer match and are asked at their next check.
bool ImpostaPasswordPostazione(const QString &password)
{
    // Hashed once and stored twice: the two files then hold equal text and copiaDellaPostazione
    // passes on plain equality. Two separate calls would give two salts, and hashes that cannot be
    // compared.
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        return false;
    // The shared file goes first, and && stops there if it fails, so the workstation never
    // receives a password that was not shared. True requires both writes.
    return ScriviIni(pathTarnoIni(), kAmbiente, kAuto, hash) && ScriviIni(pathZeriradIni(), kAmbiente, kAuto, hash);
}

// ---- Small jobs -------------------------------------------------------------

QString sqlReport2414(QDate dal, QDate al, const QString &connection)
{
    // The dialect supplies the date, number and sorting expressions, so one composition serves
    // each database kind.
    const Dialect d = Database::dialect(connectionOrMain(connection));
    // Only builds the text; the grid runs it. The grouping gives one line per note and customer
    // number, with the gross metres of its pieces summed. MIN picks one spelling where several
    // fall in the group: "2418" and "02418" are one customer and come out as "02418", the lower as
    // text. The WHERE drops pieces without a work order or a note despite the LEFT JOINs, while a
    // note whose destination is not found stays, with an empty address. BETWEEN includes both
    // days.
    return QStringLiteral(
               "SELECT KQ16_DATA AS DATA, KQ16_NUMERO AS NrBolla, KQ37_RAGSOC AS ClienteDestinazione, "
               "KQ37_INDIRIZZO AS Indirizzo, KQ37_CITTA AS Paese, SUM(KQ02_MT_LORDI) AS Quantita, "
               "COALESCE(KQ16_VETTORE1, '') AS Vettore, KQ16_COLLI AS NumeroColli, KQ16_PESOLORDO AS PesoLordo, "
               "KQ16_PESONETTO AS PesoNetto, MIN(REPLACE(KQ01_CLIENTE, ' ', '')) AS DivisioneCliente "
               "FROM KQ02_PEZZE "
               // A piece is its work order's whether either keeps the blank an
               // importer leaves after the code: its metres are the note's.
               // Of a work order kept under both spellings (two work orders)
               // it joins the one its own code names, or its metres would
               // count twice, under both customers.
               "LEFT JOIN KQ01_SCHEDE ON ")
           + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
           + QStringLiteral(" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02")
           // The note's head as its readers find it: a list keeping "014" is note 14's.
           + giunteTestaDellaBolla(d)
           + QStringLiteral("LEFT JOIN KQ37_DESTINAZIONI ON KQ37_CODICE = KQ16_DESTINAZIONE WHERE ")
           // The customers of the group by their number, as the accounting
           // package numbers them: a work order keeping "02418" is customer 2418's.
           + testoComeNumero(d, QStringLiteral("KQ01_CLIENTE"))
           + QStringLiteral(" IN (2414, 2415, 2416, 2417, 2418) AND ")
           // Whole days: a note of the last day counts whatever its time of day.
           + d.dateOnly(QStringLiteral("KQ16_DATA")) + QStringLiteral(" BETWEEN")
           + DataSql(dal, QStringLiteral("SQL"), connection) + QStringLiteral("AND")
           + DataSql(al, QStringLiteral("SQL"), connection)
           // By the customer's number: a code stored with a blank after it
           // (an importer's) or a zero before it is the same customer, and a
           // note must not come out in two lines that split its metres.
           + QStringLiteral("GROUP BY KQ16_NUMERO, KQ16_DATA, KQ16_CAUSALE, ")
           + testoComeNumero(d, QStringLiteral("KQ01_CLIENTE"))
           + QStringLiteral(", KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CITTA, KQ16_VETTORE1, KQ16_COLLI, KQ16_PESOLORDO, "
                            "KQ16_PESONETTO ORDER BY KQ16_DATA NULLS FIRST, ")
           + ordineNumeroBolla(d);
}

// Only the database name is taken from the string, so no other part of it can end up in a window
// title.
QString titoloStringaConnessione(const QString &connectionString)
{
    const QString db = ConnectionInfo::parse(connectionString).database;
    return QStringLiteral("Stringa di connessione al Database [") + db + QStringLiteral("] ");
}

// ---- The form -------------------------------------------------------------

namespace {

// One toolbar button. The key is what identifies it at run time: it is stored as the action's data
// and leads back to this row on a click.
struct PulsanteToolbar {
    const char *key;
    const char *caption;
    const char *form;
    Modalita modo;
    QStyle::StandardPixmap icona; // buttons 1 to 7 carry one
};

// The order matters. Row i becomes the action "Toolbar1_(i+1)", and applicaVisibilita hides
// "Toolbar1_8" and "Toolbar1_9" by those names, which are the StatBI and Prestazioni rows. The
// first seven rows are also the ones that get an icon. Moving or inserting a row means adjusting
// both places, as well as the array size and the loop in costruisciToolbar.
const PulsanteToolbar kToolbar[9] = {
    {"Disposizioni", "Disposizioni", "frmGestTarno", Modalita::Modale, QStyle::SP_FileDialogDetailedView},
    {"Stampe", "Stampe", "FrmStampeDispo", Modalita::Modale, QStyle::SP_FileDialogContentsView},
    {"PackingList", "Packing-List", "FrmPackList", Modalita::Modale, QStyle::SP_FileDialogListView},
    {"BolleDDT", "Bolle e DDT", "FrmBoll", Modalita::Modale, QStyle::SP_FileIcon},
    {"Fatturazione", "Fatturazione", "frmFattura", Modalita::NonModale, QStyle::SP_DriveFDIcon},
    {"MiniPKL", "Mini PKL", "frmMiniPKL", Modalita::Modale, QStyle::SP_DriveHDIcon},
    {"ControllaDispo", "Controlla Dispo", "FrmChkChiuse", Modalita::Modale, QStyle::SP_DialogApplyButton},
    {"StatBI", "Statistiche BI", "FrmStatBI", Modalita::Modale, QStyle::SP_CustomBase},
    {"Prestazioni", "Prestazioni", "FrmStatOper", Modalita::Modale, QStyle::SP_CustomBase},
};

// A door to the first of these forms that is registered.
QStringList forms(std::initializer_list<const char *> nomi)
{
    // The order of the names is kept, since it is the order of preference.
    QStringList b;
    for (const char *n : nomi)
        b << bersaglio(TipoPorta::Form, QLatin1String(n));
    return b;
}

} // namespace

// The window is complete when the constructor returns. The globals must be filled before it runs,
// because the status bar copies its texts from them here.
frmGest::frmGest(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmGest"));
    setWindowTitle(QStringLiteral("Tarno ZT"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(157, 157, 157));
    setPalette(pal);
    setAutoFillBackground(true);
    // 12105 x 10590 twips at 15 twips a pixel.
    resize(807, 706);

    // Image1: the background, kept centred by the layout.
    auto *centro = new QWidget(this);
    auto *layout = new QVBoxLayout(centro);
    auto *image = new QLabel(QStringLiteral("TarnoZT"), centro);
    image->setObjectName(QStringLiteral("Image1"));
    QFont f = image->font();
    f.setPointSize(f.pointSize() * 4);
    f.setBold(true);
    image->setFont(f);
    image->setStyleSheet(QStringLiteral("color: rgb(230, 230, 230);"));
    layout->addWidget(image, 0, Qt::AlignCenter);
    setCentralWidget(centro);

    // The menu and the toolbar must exist before applicaVisibilita, which finds their actions by
    // object name and passes over a name it does not find.
    costruisciMenu();
    costruisciToolbar();
    costruisciStatusBar();
    applicaVisibilita(calcolaVisibilitaMenu());
}

// Searches all descendants, so it finds toolbar actions such as "Toolbar1_8" as well as menu
// entries; null when no action has the name.
QAction *frmGest::voce(const QString &nome) const
{
    return findChild<QAction *>(nome);
}

QAction *frmGest::pulsante(const QString &key) const
{
    // Matches the key stored as data, not the object name: the first button is found as
    // "Disposizioni", not as "Toolbar1_1".
    for (QAction *a : m_toolbar->actions())
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

// Common step for the menu entries: name, handler and door. The action is returned so that the
// caller can adjust it, as is done for "PuliStr", which is disabled right after being added.
QAction *frmGest::aggiungi(QMenu *menu, const QString &nome, const QString &caption, std::function<void()> azione,
                           const QStringList &porta)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(nome);
    // The wrapper drops the checked flag that triggered carries, and an entry without a function
    // is simply left unconnected. With `this` as context the connection ends with the window.
    if (azione)
        connect(a, &QAction::triggered, this, [azione] { azione(); });
    if (!porta.isEmpty())
        impostaPorta(a, porta);
    return a;
}

// For entries that open one fixed form with no preparation. The same name goes to the click and to
// the door, so the two cannot drift apart.
QAction *frmGest::aggiungiForm(QMenu *menu, const QString &nome, const QString &caption, const QString &form,
                               Modalita modo)
{
    return aggiungi(menu, nome, caption, [form, modo] { ApriForm(form, modo); },
                    QStringList{bersaglio(TipoPorta::Form, form)});
}

// Object names given here are relied on elsewhere: applicaVisibilita looks up "mPzVer", "evapl",
// "cmdCamp" and others by them. A renamed entry would no longer be found and would stay visible
// whatever the settings say, with no error.
void frmGest::costruisciMenu()
{
    QMenuBar *bar = menuBar();
    auto menu = [&](const QString &nome, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(nome);
        // QMenu does not show the tooltips of its actions unless told to.
        m->setToolTipsVisible(true);
        return m;
    };
    auto separatore = [](QMenu *m, const QString &nome) { m->addSeparator()->setObjectName(nome); };
    const Modalita M = Modalita::Modale;
    const Modalita NM = Modalita::NonModale;

    QMenu *mFile = menu(QStringLiteral("mFile"), QStringLiteral("&File"));
    aggiungiForm(mFile, QStringLiteral("cmdImportFile"), QStringLiteral("Importa"), QStringLiteral("frmDispoIN"), M);
    aggiungiForm(mFile, QStringLiteral("cmdExportFile"), QStringLiteral("Esporta"), QStringLiteral("frmDispoOUT"), M);
    separatore(mFile, QStringLiteral("m01"));
    aggiungi(mFile, QStringLiteral("mFile_Esci"), QStringLiteral("Esci  e&xit"),
             [] { ShellService::current().endProgram(); });

    QMenu *mGestione = menu(QStringLiteral("mGestione"), QStringLiteral("&Gestione"));
    aggiungiForm(mGestione, QStringLiteral("mDisposizioni"), QStringLiteral("&Disposizioni"), QStringLiteral("frmGestTarno"), M);
    aggiungiForm(mGestione, QStringLiteral("GestRapPezze"), QStringLiteral("Modifica &Rapida Pezze"),
                 QStringLiteral("frmModiPezze2"), NM);
    // The office piece module opened on its selection panel: pieces found
    // across work orders by customer, dates, lists and notes.
    aggiungi(mGestione, QStringLiteral("GestPezze"), QStringLiteral("&Gestione Pezze"),
             [] {
                 ApriForm(QStringLiteral("FrmStampaCart"), Modalita::Modale, {},
                          componiArgomenti({{QStringLiteral("vista"), QStringLiteral("selezione")}}));
             },
             QStringList{bersaglio(TipoPorta::Form, QStringLiteral("FrmStampaCart"))});
    // Which of the two forms opens is decided at the click, from zerirad.ini, so the door lists
    // both candidates. The same holds for the articles and for the table of processings further
    // down.
    aggiungi(mGestione, QStringLiteral("mLavorazioni"), QStringLiteral("&Lavorazioni e Prove"),
             [this] { apriLavorazioni(false); },
             forms({"frmLavoQ", "frmLavo"}));
    aggiungiForm(mGestione, QStringLiteral("mnLavorDaFatt"), QStringLiteral("Lavorazioni da fatturare"),
                 QStringLiteral("frmGestLavoDaFatt"), NM);
    aggiungiForm(mGestione, QStringLiteral("mVisita"), QStringLiteral("&Visita Pezze"), QStringLiteral("frmTarno"), M);
    aggiungiForm(mGestione, QStringLiteral("mPackingList"), QStringLiteral("&Packing-List"), QStringLiteral("FrmPackList"), M);
    aggiungiForm(mGestione, QStringLiteral("mBolle"), QStringLiteral("&Bolle e DDT"), QStringLiteral("FrmBoll"), M);
    aggiungiForm(mGestione, QStringLiteral("mFattura"), QStringLiteral("&Fatturazione"), QStringLiteral("frmFattura"), NM);
    aggiungiForm(mGestione, QStringLiteral("mScadenze"), QStringLiteral("&Scadenze"), QStringLiteral("frmScadenze"), M);
    aggiungiForm(mGestione, QStringLiteral("mMagazzino"), QStringLiteral("&Magazzino"), QStringLiteral("frmMagazzino"), NM);
    aggiungiForm(mGestione, QStringLiteral("CmdDispochiuse"), QStringLiteral("&Verifica chiusura dispo"),
                 QStringLiteral("FrmChkChiuse"), M);
    aggiungi(mGestione, QStringLiteral("chkStampaSCH"), QStringLiteral("Verifica stampa schede"),
             [this] { verificaStampaSchede(); });
    aggiungiForm(mGestione, QStringLiteral("chkPL"), QStringLiteral("Controllo PL"), QStringLiteral("FrmCheckPL"), M);
    aggiungiForm(mGestione, QStringLiteral("mMiniPkl"), QStringLiteral("MiniPkl - Lettore BarCode"),
                 QStringLiteral("frmMiniPKL"), M);
    aggiungiForm(mGestione, QStringLiteral("cmdPezzeman"), QStringLiteral("Pezze Manuali"), QStringLiteral("frmTarnoFitt"), M);
    aggiungiForm(mGestione, QStringLiteral("mnImballatrice"), QStringLiteral("Imballatrice 4.0"),
                 QStringLiteral("frmImballatrice"), NM);

    QMenu *mStampe = menu(QStringLiteral("mStampe"), QStringLiteral("&Stampe"));
    aggiungiForm(mStampe, QStringLiteral("mStampeDispo"), QStringLiteral("Elenco &Disposizioni"),
                 QStringLiteral("FrmStampeDispo"), M);
    aggiungiForm(mStampe, QStringLiteral("mRistampa"), QStringLiteral("Ristampa &Cartellini"), QStringLiteral("FrmStampaCart"), M);
    aggiungiForm(mStampe, QStringLiteral("mPzVer"), QStringLiteral("Pez&ze di verifica"), QStringLiteral("frmPzVer"), M);
    aggiungiForm(mStampe, QStringLiteral("cmdStaOper"), QStringLiteral("Statistiche operatori"), QStringLiteral("FrmStatOper"), M);
    aggiungiForm(mStampe, QStringLiteral("evapl"), QStringLiteral("Stato evasione PL"), QStringLiteral("FrmStatoPL"), NM);
    aggiungiForm(mStampe, QStringLiteral("gstLogi"), QStringLiteral("Logistica"), QStringLiteral("FrmLogi"), NM);
    aggiungiForm(mStampe, QStringLiteral("mnQuaLottiz"), QStringLiteral("Qualità e Lottizzazione"),
                 QStringLiteral("frmQuaLottiz"), NM);
    // The report entries go through reportWJ because they depend on an ini setting and start their
    // preview at once; the plain form entries need neither.
    aggiungi(mStampe, QStringLiteral("mnTracCert"), QStringLiteral("Tracciabilità Certificazioni"),
             [this] {
                 reportWJ(QStringLiteral("frmCertificazioni"), QStringLiteral("Report Certificazioni non abilitato"),
                          QStringLiteral("Report Tracciabiltà Certificazioni"));
             },
             forms({"frmCertificazioni"}));
    aggiungi(mStampe, QStringLiteral("mnStatMetriVis"), QStringLiteral("Report Metri visitati per Sezione"),
             [this] {
                 reportWJ(QStringLiteral("frmStatisticaMetriVisitatiSez"),
                          QStringLiteral("Report metri visitati per sezione non abilitato"),
                          QStringLiteral("Report Metri Visitati"));
             },
             forms({"frmStatisticaMetriVisitatiSez"}));
    separatore(mStampe, QStringLiteral("m4"));
    aggiungi(mStampe, QStringLiteral("mnReport2414"), QStringLiteral("Report 2414"), [this] { report2414(); });

    QMenu *mTabelle = menu(QStringLiteral("mTabelle"), QStringLiteral("&Tabelle"));
    aggiungiForm(mTabelle, QStringLiteral("mTabNorme"), QStringLiteral("&Norme"), QStringLiteral("frmGestNorme"), M);
    aggiungiForm(mTabelle, QStringLiteral("mTabParamClienti"), QStringLiteral("Parametri &Clienti"),
                 QStringLiteral("FrmCliNorm"), M);
    // The first argument is what the outside program receives: nothing for customers, "F" for
    // suppliers. The last one is true only for the recipients, who may have a form of their own
    // instead of the program.
    aggiungi(mTabelle, QStringLiteral("mTabGestSCli"), QStringLiteral("&Gestione anagrafica Clienti semplificata"),
             [this] { anagrafica({}, QStringLiteral("Gestione Anagrafica Cliente"), false); });
    aggiungi(mTabelle, QStringLiteral("mTabGestSFor"), QStringLiteral("Gestione anagrafica &Fornitori semplificata"),
             [this] { anagrafica(QStringLiteral("F"), QStringLiteral("Gestione Anagrafica Fornitori"), false); });
    aggiungi(mTabelle, QStringLiteral("mTabGestSDest"), QStringLiteral("Gestione anagrafica D&estinatari semplificata"),
             [this] { anagrafica(QStringLiteral("D"), QStringLiteral("Gestione Anagrafica Destinatari"), true); });
    aggiungiForm(mTabelle, QStringLiteral("mTabDif"), QStringLiteral("&Difetti"), QStringLiteral("FrmGestDife"), M);
    aggiungi(mTabelle, QStringLiteral("mTabArticoli"), QStringLiteral("&Articoli"), [this] { apriArticoli(); },
             forms({"FrmArt", "FrmArtGen"}));
    aggiungiForm(mTabelle, QStringLiteral("cmdCamp"), QStringLiteral("&Campioni"), QStringLiteral("FrmCampioni"), M);
    aggiungi(mTabelle, QStringLiteral("mTabLavorazioni"), QStringLiteral("&Lavorazioni"), [this] { apriLavorazioni(true); },
             forms({"FrmGestLavoQ", "FrmGestLavo"}));
    aggiungiForm(mTabelle, QStringLiteral("mTabOperatori"), QStringLiteral("&Operatori"), QStringLiteral("FrmOperatore"), M);
    aggiungiForm(mTabelle, QStringLiteral("mnuComme"), QStringLiteral("&Commenti"), QStringLiteral("FrmDesc"), M);
    aggiungiForm(mTabelle, QStringLiteral("mnuVetto"), QStringLiteral("&Vettori"), QStringLiteral("FrmVettori"), M);
    aggiungiForm(mTabelle, QStringLiteral("cmddivi"), QStringLiteral("Divisioni"), QStringLiteral("FrmDivi"), M);
    aggiungiForm(mTabelle, QStringLiteral("anagrpdif"), QStringLiteral("Gruppi difetti"), QStringLiteral("frmGestGRPDif"), M);
    aggiungiForm(mTabelle, QStringLiteral("mWebUser"), QStringLiteral("&WebUser  abilitazione accesso via web"),
                 QStringLiteral("frmWebUser"), M);
    aggiungiForm(mTabelle, QStringLiteral("indaggi"), QStringLiteral("Indirizzi aggiuntivi"),
                 QStringLiteral("FrmIndirizziAggiuntivi"), NM);
    aggiungiForm(mTabelle, QStringLiteral("mnuPreno"), QStringLiteral("&Prenotazioni"), QStringLiteral("FrmPrenotazioni"), M);
    aggiungiForm(mTabelle, QStringLiteral("ProgrammazioneDate"), QStringLiteral("&Programmazione"),
                 QStringLiteral("frmProgrammazione"), M);
    aggiungiForm(mTabelle, QStringLiteral("cmdStatBI"), QStringLiteral("&Statistiche BI"), QStringLiteral("FrmStatBI"), M);
    aggiungiForm(mTabelle, QStringLiteral("AvaProd"), QStringLiteral("Avanzamento produzione"), QStringLiteral("FrmAvaProd"), M);

    QMenu *mStrumenti = menu(QStringLiteral("mStrumenti"), QStringLiteral("&Manutenzione"));
    aggiungiForm(mStrumenti, QStringLiteral("mnConfigParam"), QStringLiteral("&Configura Parametri generali di default"),
                 QStringLiteral("frmConfigGEN"), M);
    aggiungi(mStrumenti, QStringLiteral("mConnStr"), QStringLiteral("Stringa di connessione"), [this] { stringaConnessione(); });
    aggiungi(mStrumenti, QStringLiteral("mtipogest"), QStringLiteral("Tipo gestionale"), [this] { tipoGestionale(); });
    aggiungi(mStrumenti, QStringLiteral("mClearDb"), QStringLiteral("Pulizia Database (Elimina Disposizioni chiuse)"),
             [this] { puliziaDatabase(); }, forms({"frmPulisciDispoChiuse"}));
    // Designed disabled and never enabled: the year-end clean-up is not
    // offered from the menu.
    aggiungi(mStrumenti, QStringLiteral("PuliStr"), QStringLiteral("Pulizia straordinaria"),
             [] { ApriForm(QStringLiteral("FrmPulisci"), Modalita::NonModale); })
        ->setEnabled(false);
    // The door is of the Job kind, because the click runs a registered job and not a form.
    aggiungi(mStrumenti, QStringLiteral("mShowTab"), QStringLiteral("Elenco Tabelle TarnoZT"), [this] { elencoTabelle(); },
             QStringList{bersaglio(TipoPorta::Job, QStringLiteral("ActShowTab"))});
    aggiungiForm(mStrumenti, QStringLiteral("mTestSendMail"), QStringLiteral("Test Send Mail"),
                 QStringLiteral("frmTestSendMail"), M);
    aggiungiForm(mStrumenti, QStringLiteral("testBonZ"), QStringLiteral("Test Bon."), QStringLiteral("frmchkBoN"), M);
    aggiungiForm(mStrumenti, QStringLiteral("cmdModiBagno"), QStringLiteral("Modifica bagno"), QStringLiteral("frmModiBagno"), M);
    aggiungiForm(mStrumenti, QStringLiteral("cmdFirma"), QStringLiteral("Imposta firma"), QStringLiteral("FrmFirma"), M);
    aggiungiForm(mStrumenti, QStringLiteral("testPelv"), QStringLiteral("test Pelvanto"), QStringLiteral("frmMailVerifica"), NM);
    aggiungiForm(mStrumenti, QStringLiteral("Evadispo"), QStringLiteral("Evasione Dispo"), QStringLiteral("FrmEvasione"), NM);
    aggiungiForm(mStrumenti, QStringLiteral("MocMov"), QStringLiteral("Verifica Movimenti"), QStringLiteral("frmMOVMOCs"), M);
    aggiungiForm(mStrumenti, QStringLiteral("mnSpecWinSocket"), QStringLiteral("Test Nuove Specole con WinSocket"),
                 QStringLiteral("frmWinSocket"), NM);
    aggiungiForm(mStrumenti, QStringLiteral("mnRfidReader"), QStringLiteral("RFID Reader   (/RFIDreader)"),
                 QStringLiteral("frmRFIDreader"), M);

    QMenu *mnMag = menu(QStringLiteral("mnMag"), QStringLiteral("Magazzino"));
    aggiungiForm(mnMag, QStringLiteral("mnRicPrel"), QStringLiteral("Richieste prelievo"), QStringLiteral("frmRicPrelievo"), NM);

    // "Info": a top-level item without sub-items.
    QAction *info = bar->addAction(QStringLiteral("Info"));
    // Added straight to the bar, so name, handler and door are set by hand: aggiungi works on a
    // menu.
    info->setObjectName(QStringLiteral("mnInfo"));
    connect(info, &QAction::triggered, this, [] { ApriForm(QStringLiteral("frmAbout"), Modalita::Modale); });
    impostaPorta(info, QStringLiteral("frmAbout"));
}

// Builds the buttons from kToolbar. pulsante reads m_toolbar, so it can be called only after this
// has run.
void frmGest::costruisciToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    for (int i = 0; i < 9; ++i) {
        const PulsanteToolbar &p = kToolbar[i];
        QAction *a = m_toolbar->addAction(QString::fromUtf8(p.caption));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i + 1));
        a->setData(QLatin1String(p.key));
        // The last two rows hold SP_CustomBase merely to fill the field; it is no icon to draw, so
        // they stay text only.
        if (i < 7)
            a->setIcon(style()->standardIcon(p.icona));
        // A QString of its own for the lambda, which keeps it for as long as the action is
        // connected.
        const QString key = QLatin1String(p.key);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        impostaPorta(a, QLatin1String(p.form));
    }
}

void frmGest::Toolbar1_ButtonClick(const QString &key)
{
    // Form and mode come from the table, so a changed row takes effect without touching this
    // method. An unknown key does nothing.
    for (const PulsanteToolbar &p : kToolbar)
        if (key == QLatin1String(p.key)) {
            ApriForm(QLatin1String(p.form), p.modo);
            return;
        }
}

// Five panels: user, company number, company name, time and date. The first three are filled once
// and do not follow later changes of the globals; the last two are refreshed by the timer.
void frmGest::costruisciStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const Globals &g = globals();
    const QString testi[3] = {g.UtenteWindows, QString::number(g.CodiceDitta), g.NomeDittaCorrente};
    const char *tips[5] = {"Nome Utente", "Numero della ditta corrente (Codice nel gestionale)", "Nome della ditta",
                           "Orario di questo computer", "Data odierna"};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        l->setToolTip(QString::fromUtf8(tips[i]));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3)
            l->setText(testi[i]);
        // Only the company name, at index 2, has a stretch factor, so it takes the spare width
        // while the others keep the size of their text.
        bar->addPermanentWidget(l, i == 2 ? 1 : 0);
        m_pannelli[i] = l;
    }
    auto aggiorna = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_pannelli[3]->setText(now.time().toString(QStringLiteral("HH:mm")));
        m_pannelli[4]->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Called once directly, or the time and date panels would stay empty until the first tick a
    // second later.
    aggiorna();
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, aggiorna);
    // Every second although only minutes are shown: the display then lags behind a change of
    // minute by about a second at most, and no alignment with the clock is needed. The timer is a
    // child of the window and stops with it.
    timer->start(1000);
}

void frmGest::applicaVisibilita(const VisibilitaMenu &v)
{
    // Changes visibility only, never the enabled state. One flag may govern two actions, as
    // `statBI` does for the menu entry and the toolbar button, and both must be listed here to
    // stay in step.
    auto mostra = [this](const char *nome, bool visibile) {
        if (QAction *a = voce(QLatin1String(nome)))
            a->setVisible(visibile);
    };
    mostra("mPzVer", v.pzVer);
    mostra("evapl", v.statoPL);
    mostra("cmdStatBI", v.statBI);
    mostra("Toolbar1_8", v.statBI);
    mostra("GestRapPezze", v.rapidaPezze);
    mostra("Toolbar1_9", v.statOp);
    mostra("cmdStaOper", v.statOp);
    mostra("cmdCamp", v.campioni);
    mostra("chkStampaSCH", v.stampaSchede);
}

// Serves two menu entries: `tabella` false opens the processings and tests, true the table of
// processings. In each case the laboratory setting selects the form whose name ends in Q.
void frmGest::apriLavorazioni(bool tabella)
{
    // The key from the read that found the file readable (see reportWJ).
    ProfileFile::Parsed zer;
    if (!zeriradLeggibile(QStringLiteral("TarnoZT"), &zer))
        return;
    const bool lab = modoLaboratorio(zer);
    if (!tabella) {
        if (!ApriForm(lab ? QStringLiteral("frmLavoQ") : QStringLiteral("frmLavo"), Modalita::Modale))
            msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, QStringLiteral("TarnoZT"));
        return;
    }
    // The fields are filled by the preparation function because a modal form blocks inside
    // ApriForm: after the call it would be too late, the form being closed and deleted.
    const bool ok = ApriForm(lab ? QStringLiteral("FrmGestLavoQ") : QStringLiteral("FrmGestLavo"), Modalita::Modale,
                             [](QWidget *w) {
                                 // The general group of processings, no customer.
                                 ScriviCampo(w, QStringLiteral("txtChiave_0"), QStringLiteral("G"));
                                 // The customer key is emptied explicitly, so the general list
                                 // does not depend on what the form puts there when created.
                                 ScriviCampo(w, QStringLiteral("txtChiave_1"), QString());
                                 ScriviCampo(w, QStringLiteral("txtDecodChiave"),
                                             QStringLiteral("Elenco generale lavorazioni"));
                             });
    if (!ok)
        msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, QStringLiteral("TarnoZT"));
}

void frmGest::apriArticoli()
{
    ProfileFile::Parsed zer;
    if (!zeriradLeggibile(QStringLiteral("TarnoZT"), &zer))
        return;
    // Blanks around the value are ignored but not its case: " Gen " selects the generic articles,
    // "gen" the ordinary ones.
    const bool generici = trimBlanks(zer.value(QStringLiteral("Varie"), QStringLiteral("Articoli"))) == u"Gen";
    if (!ApriForm(generici ? QStringLiteral("FrmArtGen") : QStringLiteral("FrmArt"), Modalita::Modale))
        msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, QStringLiteral("TarnoZT"));
}

// Lets the user pick among the work orders whose KQ01_SCHEDAST is "S", latest KQ01_SCHEDADT first,
// and opens the chosen one in the work-order form.
void frmGest::verificaStampaSchede()
{
    RichiestaRicerca r;
    r.pCaption = QStringLiteral("Verifica disposizioni chiuse");
    // The search receives fragments: the column list with its FROM, the condition and the order,
    // each without its leading keyword.
    r.pSelect = QStringLiteral("KQ01_SCHEDADT AS DataStampa, KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, "
                               "KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo, "
                               "KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE FROM KQ01_SCHEDE");
    r.pWhere = QStringLiteral("KQ01_SCHEDAST='S' ");
    // NULLS LAST keeps the work orders without that date at the end; in a descending order
    // PostgreSQL would otherwise put them first.
    r.pOrder = QStringLiteral("KQ01_SCHEDADT DESC NULLS LAST");
    r.pCodDitta = globals().CodiceDitta;
    // This is the alias given to the number in pSelect, not the column name; the two must be
    // changed together.
    r.pCampoRitorno = QStringLiteral("Codice");
    // Each entry gives column, label and type. A column need not be among those selected:
    // KQ01_DISPOCLI appears only here.
    r.campi = {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("Codice"), QStringLiteral("String")},
               {QStringLiteral("KQ01_DATA"), QStringLiteral("Data"), QStringLiteral("Date")},
               {QStringLiteral("KQ01_CLIENTE"), QStringLiteral("Cliente"), QStringLiteral("String")},
               {QStringLiteral("KQ01_DISPOCLI"), QStringLiteral("DispoCli"), QStringLiteral("String")}};
    // The number as the row chosen stores it (the blank an importer leaves
    // after it kept): of a number kept under both spellings, the form opens
    // that work order, not its twin.
    const QString numero = codiceDellaChiave(frmZTricerca2::Apri(r));
    if (numero.isEmpty())
        return;
    // Non-modal, so the main window stays usable. The lambda may capture `numero` by reference
    // because ApriForm runs the preparation before it returns, even when the form itself lives on.
    if (!ApriForm(QStringLiteral("frmGestTarno"), Modalita::NonModale,
                  [&](QWidget *w) { ScriviCampo(w, QStringLiteral("txtCampo_0"), numero); }))
        msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, QStringLiteral("TarnoZT"));
}

namespace {

// Asks for a date until one is typed ("dd/mm/yyyy", strictly: 31/02 is no
// date); a text that is no date gets the message and the question again,
// with the text as typed to correct. A cancelled prompt is the neutral date
// of the converters, 1 January 1900: the listing then runs on that bound.
QDate chiediDataGest(const QString &domanda, const QString &titolo, QDate proposta)
{
    PromptService &p = PromptService::current();
    QString testo = regional::dateText(proposta);
    for (;;) {
        const std::optional<QString> risposta = p.input(domanda, titolo, testo);
        if (!risposta)
            return nullDate().date();
        // Only the day is returned; a time typed after it is dropped.
        if (const std::optional<QDateTime> d = regional::parseDateTime(*risposta))
            return d->date();
        msgBox(domanda + QStringLiteral(": la data indicata non è valida"), Buttons::Ok, Icon::Warning, titolo);
        testo = *risposta;
    }
}

} // namespace

// Asks for the two days and shows the notes between them. The second question comes even when the
// first is cancelled. A cancelled start reaches back to 1 January 1900 and so takes every note up
// to the end day; a cancelled end puts the upper bound there instead, before any ordinary note.
void frmGest::report2414()
{
    const QString titolo = QStringLiteral("Report 2414");
    // Taken once, so both proposals refer to the same day even if midnight passes while the first
    // question is open. On 10 March they are 3 March and 9 March: seven whole days, today left
    // out.
    const QDate oggi = QDate::currentDate();
    const QDate dal = chiediDataGest(QStringLiteral("DDT Dal Giorno"), titolo, oggi.addDays(-7));
    const QDate al = chiediDataGest(QStringLiteral("DDT Al Giorno"), titolo, oggi.addDays(-1));
    frmZTgrid::Apri(QStringLiteral("Documento di trasporto emessi nella settimana"), sqlReport2414(dal, al),
                    QStringLiteral("ESCLUSIVO"));
}

// Opens one of the optional reports, or shows `messaggio` when the setting does not enable them.
void frmGest::reportWJ(const QString &form, const QString &messaggio, const QString &titolo)
{
    // The key from the read that found the file readable: read again, a
    // file gone unreadable meanwhile would say the report is not enabled.
    ProfileFile::Parsed zerirad;
    if (!zeriradLeggibile(titolo, &zerirad))
        return;
    if (!reportWJAbilitati(zerirad)) {
        msgBox(messaggio, Buttons::Ok, Icon::Warning, titolo);
        return;
    }
    // Created here rather than through ApriForm, which returns only success: the widget itself is
    // needed afterwards to press its button.
    QWidget *w = FormRegistry::instance().create(form);
    if (!w)
        return;
    // The form is non-modal and nobody keeps its pointer, so it has to delete itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // At once the preview, as if its "Anteprima" button had been pressed.
    if (auto *b = w->findChild<QAbstractButton *>(QStringLiteral("cmdAnteprima_0")))
        b->click();
}

// A free function, usable without the main window. The [Varie] Destina key decides between the
// program's own form and the outside program.
void apriAnagraficaDestinatari()
{
    const QString titolo = QStringLiteral("Gestione Anagrafica Destinatari");
    ProfileFile::Parsed zer;
    if (!zeriradLeggibile(titolo, &zer))
        return;
    // Any text that is not blank chooses the form. If that form is not registered, the user is
    // told so and the outside program is not tried in its place.
    if (!trimBlanks(zer.value(QStringLiteral("Varie"), QStringLiteral("Destina"))).isEmpty()) {
        if (!ApriForm(QStringLiteral("FrmDestina"), Modalita::Modale))
            msgBox(QString::fromUtf16(NonDisponibile), Buttons::Ok, Icon::Information, titolo);
        return;
    }
    // The program as named in the same read that chose it.
    AvviaProgrammaEsterno(comandoAnagrafiche(zer), {QStringLiteral("D")}, titolo);
}

void frmGest::anagrafica(const QString &argomento, const QString &titolo, bool destinatari)
{
    // For the recipients the other two parameters are not used: the function called carries its
    // own title and its own "D" argument.
    if (destinatari) {
        apriAnagraficaDestinatari();
        return;
    }
    // No argument must become an empty list: a list holding one empty string would hand the
    // program an empty argument, which is not the same as none.
    AvviaAnagrafiche(argomento.isEmpty() ? QStringList() : QStringList{argomento}, titolo);
}

void frmGest::stringaConnessione()
{
    const QString conn = mainConnection();
    // The text shown passes through ConnectionInfo::masked, while the title is given the full
    // string and extracts just the database name from it.
    msgBox(ConnectionInfo::masked(conn), Buttons::Ok, Icon::Information, titoloStringaConnessione(conn));
}

void frmGest::tipoGestionale()
{
    msgBox(globals().TipoGestionale, Buttons::Ok, Icon::Information, QStringLiteral("TarnoZT"));
}

// The warning comes before the form is opened, so answering No leaves without the form or its list
// ever being created.
void frmGest::puliziaDatabase()
{
    const Answer a = msgBox(QStringLiteral("I dati eliminati in questa sede non saranno più recuperabili. Verificate di "
                                           "aver prima a disposizione una copia di sicurezza. Volete preoseguire?"),
                            Buttons::YesNo, Icon::Warning, QStringLiteral("Attenzione"));
    if (a == Answer::No)
        return;
    ApriForm(QStringLiteral("frmPulisciDispoChiuse"), Modalita::Modale);
}

void frmGest::elencoTabelle()
{
    FormRegistry::instance().runJob(QStringLiteral("ActShowTab"), {});
}

void frmGest::closeEvent(QCloseEvent *e)
{
    // When the program is already ending (a login cancelled at the station
    // ends it), a question would be one whose "No" nobody could honour.
    if (!programmaInChiusura() && !askYesNo(QStringLiteral("Conferma uscita dal programma ?"), QStringLiteral("Esci da TarnoZT"))) {
        // A close event counts as accepted unless it is ignored, so without this the window would
        // close in spite of the No.
        e->ignore();
        return;
    }
    e->accept();
    // Closing the main window has to end the program explicitly: non-modal forms may still be
    // open, and Qt by default goes on running until the last window is closed.
    ShellService::current().endProgram();
}

} // namespace tz
