#pragma once
// The start routine: who is running, which settings, which application.
#include <QString>
#include <QStringList>

class QWidget;

namespace tz {

// How the form chosen by a switch lives.
enum class Lifetime {
    Modeless,        // shown without waiting; the program runs until its last window closes
    ModalThenEnd,    // shown modally; the program ends when it closes
    ModalThenRunOn,  // shown modally; the program then runs while a window is open
    Job,             // a one-shot job; the program ends after it
};

struct Launch {
    QString switchText;  // the switch matched, empty for the default
    QString target;      // form or job name
    Lifetime lifetime = Lifetime::ModalThenEnd;
    QString argument;    // handed to the form or job
    QString modoRitocchi; // set for the touch-up switches
};

// Walks the switch table: the whole command line, trimmed and upper-cased,
// is compared with each switch in order; the one-shot prefixes are compared
// on the command line exactly as typed. No match gives the about box.
Launch resolveSwitch(const QString &commandLine);

// The command line as the program received it: the arguments after the
// program's name joined by single blanks.
QString commandLineText(const QStringList &arguments);

// The program's own options, looked at before the application object and any
// window: a first argument "--help" (or "-h") asks for the usage, any other
// first argument beginning with "-" is an unknown option. Every other command
// line is a workplace's switch, resolved as above.
enum class ProgramOption { Switch, Help, Unknown };
ProgramOption programOption(const QStringList &arguments);
// The usage that --help prints: the switches of the table, the one-shot
// prints and where the settings are read: the rule, and the folder that the
// executable in `executableFolder` reads.
QString programUsage(const QString &executableFolder);

// The whole start: user, settings (a file there that cannot be read is
// named, exit code 1), global settings (silent end when the
// database or the company is not configured), the database (a message naming
// it and exit code 1 when it does not open; not for /SETUPADMIN, which makes
// a new one), its structure (a message listing what it lacks of the schema
// registry, the save count's triggers included, and exit code 1; not for
// /SETUPADMIN, where it is completed), then the switch. Returns the process
// exit code. Needs a QApplication.
int mioMain(const QString &commandLine);

// The message of a database whose structure is incomplete: what it lacks
// (the first twelve lines, then how many more) and where to complete it.
QString messaggioStrutturaIncompleta(const QStringList &mancanti);

// Makes Qt's own buttons and dialogs speak Italian ("Sì", "No", "Annulla"):
// installs Qt's Italian translations from the Qt translations folder
// (`qtbase_it.qm`, Debian package qt6-translations-l10n). Once per program,
// after the application object exists; false when the file is missing, and
// the program then runs on with Qt's English texts.
bool caricaTraduzioniQt();

// Shows a widget modally and waits until it is closed (dialogs and main windows alike).
void showModal(QWidget *w);

// "+" of a station or processing form: the work-order form opened modally
// as "Tarno", which starts a new work order at once. The number of the work
// order it saved; empty when it saved none or there is no such form.
QString nuovaDispoDaScheda();

} // namespace tz
