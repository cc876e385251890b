/*
 * Turns the command line into a Launch by looking it up in two constant tables, and builds the
 * usage text from the same tables, so a row added to either shows up in both. The arguments are
 * joined into one text, which is compared first with the workplace switches as a whole, then with
 * the one-shot prefixes, and otherwise falls back to the about box. Nothing here opens a window or
 * keeps state between calls: the result only names a target, its lifetime and its argument.
 */
#include "startup.h"

#include "platform/programfolder.h"

#include <QDir>

namespace tz {

namespace {

// One workplace switch. `text` must be written in upper case, since it is compared with an
// upper-cased command line: a row with a small letter would never match.
struct SwitchRow {
    const char *text;
    const char *target;
    Lifetime lifetime;
    // Tells apart rows that share a target: /EXPORT and /IMPORT both name frmSowre and differ only
    // in "E" and "I".
    const char *argument;
};

// Order matters: the first equal switch wins.
const SwitchRow kSwitches[] = {
    {"/SETUPADMIN", "frmSetupAdmin", Lifetime::Modeless, ""},
    {"/EXPORT", "frmSowre", Lifetime::Modeless, "E"},
    {"/IMPORT", "frmSowre", Lifetime::Modeless, "I"},
    {"/TARNO", "frmTarno", Lifetime::ModalThenEnd, ""},
    {"/IMBALLATRICE", "frmImballatrice", Lifetime::Modeless, ""},
    {"/CONTROLLO", "VerVelocita", Lifetime::ModalThenEnd, ""},
    {"/GESTTARNO", "frmGestTarno", Lifetime::ModalThenEnd, ""},
    {"/PACKINGLIST", "FrmPackList", Lifetime::ModalThenEnd, ""},
    {"/NORME", "frmGestNorme", Lifetime::ModalThenEnd, ""},
    {"/GESTDIFE", "FrmGestDife", Lifetime::ModalThenEnd, ""},
    {"/CLINORM", "FrmCliNorm", Lifetime::ModalThenEnd, ""},
    {"/STAMPACART", "FrmStampaCart", Lifetime::ModalThenEnd, ""},
    {"/DIFETTI", "FrmGestDife", Lifetime::ModalThenEnd, ""},
    {"/STAMPADISPO", "FrmStampeDispo", Lifetime::ModalThenEnd, ""},
    {"/GEST", "frmGest", Lifetime::Modeless, ""},
    {"/VERI", "frmlistadispo", Lifetime::Modeless, ""},
    {"/OSTRANI", "frmostrani", Lifetime::Modeless, ""},
    {"/TESTROB", "testrob", Lifetime::Modeless, ""},
    {"/POS", "FrmPOS", Lifetime::ModalThenEnd, ""},
    {"/RFIDREADER", "frmRFIDreader", Lifetime::ModalThenEnd, ""},
    {"/TIMBRA", "frmTimbra", Lifetime::Modeless, ""},
    {"/BASIC", "frmTarnoMini", Lifetime::ModalThenRunOn, ""},
    {"/CHECKPL", "FrmCheckPL", Lifetime::ModalThenEnd, ""},
    {"/MOBILE", "frmMobile", Lifetime::ModalThenEnd, ""},
    {"/RITOCCHI", "FrmRitocchi", Lifetime::ModalThenEnd, ""},
    {"/LAVORAZIONI", "FrmRitocchi", Lifetime::ModalThenEnd, ""},
};

struct JobRow {
    const char *prefix; // compared on the command line as typed
    const char *job;
};

// No prefix here begins another one, so the order of these rows decides nothing; a new prefix that
// begins another would have to stand after the longer one.
const JobRow kJobs[] = {
    {"/ShowPz", "StampaMappaDaComando"},
    {"/PrintEtic", "StampaEtichettaDaComando"},
    {"/PrintCarte", "StampaCarteDaComando"},
};

} // namespace

QString commandLineText(const QStringList &arguments)
{
    // An empty list, or the program's name alone, gives an empty text. The bounds between
    // arguments are lost: "/ShowPz" and "123" become "/ShowPz 123", the form the prefix match
    // reads.
    return arguments.mid(1).join(u' ');
}

ProgramOption programOption(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return ProgramOption::Switch;
    const QString &first = arguments.at(1);
    if (first == u"--help" || first == u"-h")
        return ProgramOption::Help;
    // An empty first argument counts as a switch too, and so ends at the about box.
    return first.startsWith(u'-') ? ProgramOption::Unknown : ProgramOption::Switch;
}

QString programUsage(const QString &executableFolder)
{
    QString u = QStringLiteral("uso: tarnozt SWITCH\n"
                               "Lo switch sceglie il posto di lavoro (maiuscole o minuscole):\n");
    QString riga = QStringLiteral(" ");
    QString ultimo;
    for (const SwitchRow &row : kSwitches) {
        const QString s = QLatin1String(row.text);
        // The 1 is the blank put before each switch, so a line holds at most 78 characters. The
        // switch that would pass the limit opens the next line.
        if (riga.size() + s.size() + 1 > 78) {
            u += riga + u'\n';
            riga = QStringLiteral(" ");
        }
        riga += u' ' + s;
    }
    // The loop writes a line out only when the next switch does not fit, so the last one is still
    // pending here.
    u += riga + u'\n';
    u += QStringLiteral("Stampe singole (maiuscole e minuscole come scritte):\n");
    for (const JobRow &row : kJobs)
        u += QStringLiteral("  %1 <numero>\n").arg(QLatin1String(row.prefix));
    u += QStringLiteral("Senza uno switch noto mostra le informazioni sul programma.\n"
                        "Le impostazioni (TarnoZT.ini, zerirad.ini) sono nella cartella del programma:\n"
                        "TARNOZT_DIR se impostata; altrimenti, installato in PREFISSO/bin,\n"
                        "PREFISSO/var/lib/tarnozt (/var/lib/tarnozt per il pacchetto in /usr,\n"
                        "/usr/local/var/lib/tarnozt dopo cmake --install senza --prefix);\n"
                        "altrimenti la cartella dell'eseguibile.\n"
                        "Questo programma legge: %1\n"
                        "Serve una sessione grafica (DISPLAY o WAYLAND_DISPLAY).\n")
             .arg(QDir::toNativeSeparators(programFolderFor(executableFolder)));
    return u;
}

Launch resolveSwitch(const QString &commandLine)
{
    const QString key = commandLine.trimmed().toUpper();
    for (const SwitchRow &row : kSwitches) {
        // The whole text must be equal, so /GEST does not catch /GESTTARNO, and a switch followed
        // by anything more matches no row.
        if (key == QLatin1String(row.text)) {
            Launch l;
            l.switchText = QLatin1String(row.text);
            l.target = QLatin1String(row.target);
            l.lifetime = row.lifetime;
            l.argument = QLatin1String(row.argument);
            // Both touch-up switches open FrmRitocchi with an empty argument; this field alone
            // carries the difference.
            if (l.switchText == u"/RITOCCHI")
                l.modoRitocchi = QStringLiteral("Ritocchi");
            else if (l.switchText == u"/LAVORAZIONI")
                l.modoRitocchi = QStringLiteral("Lavorazioni");
            return l;
        }
    }
    for (const JobRow &row : kJobs) {
        const QString prefix = QLatin1String(row.prefix);
        // The untrimmed text is used, so a blank before the prefix prevents the match. "/ShowPz
        // 123" matches with a prefix of 7 characters, and the text from position 8, "123", becomes
        // the argument; "/ShowPz" alone leaves it empty.
        if (commandLine.startsWith(prefix, Qt::CaseSensitive)) {
            Launch l;
            l.switchText = prefix;
            l.target = QLatin1String(row.job);
            l.lifetime = Lifetime::Job;
            // The switch and one separating character are dropped.
            l.argument = commandLine.mid(prefix.size() + 1);
            return l;
        }
    }
    // `switchText` stays empty, which tells this default from a matched switch.
    Launch l;
    l.target = QStringLiteral("frmAbout");
    l.lifetime = Lifetime::ModalThenEnd;
    return l;
}

} // namespace tz
