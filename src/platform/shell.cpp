/*
 * Sends the program's requests to the desktop through one replaceable service: callers ask
 * current(), which gives the installed service or else the desktop one. The desktop service acts
 * through Qt, while the recording one notes each request in its list of calls and gives a prepared
 * answer. Running a program to its end is written in the base class, so the desktop service
 * inherits it and the recording one overrides it.
 */
#include "shell.h"

#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tz {

namespace {
// Null stands for the desktop service. The object belongs to whoever installed it and must be
// uninstalled before it dies, as the destructor of RecordingShellService does.
ShellService *g_shell = nullptr;
}

ShellService &ShellService::current()
{
    static DesktopShellService desktop;
    return g_shell ? *g_shell : desktop;
}

void ShellService::setCurrent(ShellService *service)
{
    g_shell = service;
}

bool apriDocumento(const QString &percorso)
{
    // Made absolute because a file URL built from a relative path would not say which folder is
    // meant; the warning then names the same full path.
    const QString completo = QFileInfo(percorso).absoluteFilePath();
    if (ShellService::current().openUrl(QUrl::fromLocalFile(completo)))
        return true;
    msgBox(QStringLiteral("Impossibile aprire il file %1: nessun programma per visualizzare questo tipo di "
                          "documento risulta installato o associato.")
               .arg(QDir::toNativeSeparators(completo)),
           Buttons::Ok, Icon::Warning);
    return false;
}

bool DesktopShellService::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopShellService::startProgram(const QString &program, const QStringList &arguments,
                                       const QString &workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

ProgramRun ShellService::runProgram(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory, int timeoutMs)
{
    ProgramRun r;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    // The child reads an immediate end of input and its output is discarded, so it cannot wait for
    // typing, and the result carries no text from it.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(timeoutMs)) {
        r.error = p.errorString();
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // kill() does not wait; this gives the process up to a second to be gone before p is
        // destroyed.
        p.waitForFinished(1000);
        r.outcome = ProgramRun::TimedOut;
        r.error = QStringLiteral("nessuna risposta entro %1 ms").arg(timeoutMs);
        return r;
    }
    r.outcome = ProgramRun::Finished;
    // A crashed program still counts as Finished, with -1 as its code, so callers have to look at
    // exitCode as well as the outcome.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void DesktopShellService::endProgram()
{
    // exit() leaves every running event loop, nested modal ones included,
    // so the start routine returns and the process ends.
    QCoreApplication::exit(0);
}

bool RecordingShellService::openUrl(const QUrl &url)
{
    calls.append({QStringLiteral("url"), url.toString(), {}});
    return succeed;
}

bool RecordingShellService::startProgram(const QString &program, const QStringList &arguments,
                                         const QString &workingDirectory)
{
    calls.append({QStringLiteral("program"), program, arguments});
    return succeed;
}

ProgramRun RecordingShellService::runProgram(const QString &program, const QStringList &arguments,
                                             const QString &, int timeoutMs)
{
    // Recorded before the stub runs, so the stub finds its own request in calls. A set onRun
    // decides the result alone, whatever succeed says; the working directory is not kept.
    calls.append({QStringLiteral("run"), program, arguments});
    if (onRun)
        return onRun(calls.last(), timeoutMs);
    ProgramRun r;
    if (succeed) {
        r.outcome = ProgramRun::Finished;
        r.exitCode = 0;
    } else {
        r.error = QStringLiteral("not started");
    }
    return r;
}

void RecordingShellService::endProgram()
{
    calls.append({QStringLiteral("end"), {}, {}});
}

int RecordingShellService::count(const QString &kind) const
{
    int n = 0;
    for (const Call &c : calls)
        n += c.kind == kind;
    return n;
}

} // namespace tz
