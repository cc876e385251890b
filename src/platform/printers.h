#pragma once
// The program's current printer: the installed printer that label and report
// jobs draw on. It starts as the system's default printer and changes only
// when something chooses another one (the printer map of the workplace, a
// printer dialog); it stays current for the rest of the program.
//
// Printers are named by their device name as the system lists them. Tests
// replace the installed list with a fixed one.
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace tz {

class CurrentPrinter {
public:
    // Device names of the installed printers, in the order the system lists them.
    static QStringList installed();
    // The system's default printer, empty when there is none.
    static QString systemDefault();

    // The current printer's device name; the system default until set.
    static QString name();
    // Makes the printer current; False (and nothing changes) when no
    // installed printer has exactly that name.
    static bool set(const QString &deviceName);
    // Back to the system default.
    static void reset();
    // The printer dialog (the prompt service's) opened on the current
    // printer; the printer chosen becomes current. False when the user
    // cancels; true, the current printer kept, when the choice names no
    // installed printer. A choice that prints to a file makes that file
    // the destination of the next job drawn on the current printer
    // (takeOutputFile); choosing a printer forgets it.
    static bool choose(const QString &title);
    // The file the last printer dialog printed to, handed out once: the job
    // that takes it writes its PDF there instead of using the printer.
    static QString takeOutputFile();

    // The current printer's description; a null info when none is installed.
    static QPrinterInfo info();
    // Points a QPrinter at the current printer (nothing when there is none).
    static void applyTo(QPrinter &printer);

    // Tests: a fixed list of installed printers (the first is the default);
    // std::nullopt goes back to the system's list. Resets the current printer.
    static void setInstalledForTest(const std::optional<QStringList> &names);
};

} // namespace tz
