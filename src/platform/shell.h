#pragma once
// What the program asks of the desktop: open a folder or a web page, start
// an outside program, end the program. Forms go through this service so that
// tests can record the requests instead of acting on them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace tz {

// How a program run to its end went.
struct ProgramRun {
    enum Outcome {
        Finished,   // it ended by itself within the time allowed
        TimedOut,   // still running at the time-out: it was killed
        NotStarted, // it could not be started
    };
    Outcome outcome = NotStarted;
    int exitCode = -1; // when Finished
    QString error;     // when not Finished
};

class ShellService {
public:
    virtual ~ShellService() = default;

    // Opens a web page or a local folder with the desktop's own handler.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts an outside program with its arguments (never through a command
    // shell) and returns at once; False when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory = {}) = 0;
    // Starts an outside program with its arguments (never through a command
    // shell) and waits for it to end, at most `timeoutMs` milliseconds; one
    // still running then is killed. The caller's thread waits meanwhile.
    virtual ProgramRun runProgram(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory, int timeoutMs);
    // Ends the program: every event loop returns and the start routine ends.
    virtual void endProgram() = 0;

    // A folder as a URL for openUrl.
    static QUrl folderUrl(const QString &path) { return QUrl::fromLocalFile(path); }

    // The service in use (the desktop one unless a test set another).
    static ShellService &current();
    // Installs a service; nullptr restores the desktop one. Not owned.
    static void setCurrent(ShellService *service);
};

class DesktopShellService : public ShellService {
public:
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    void endProgram() override;
};

// For tests: records every request and acts on none. openUrl and
// startProgram answer with `succeed`; runProgram (kind "run") with `onRun`
// when set (a stub that writes a file, answers late or hangs), else
// Finished with exit code 0, or NotStarted when `succeed` is false.
class RecordingShellService : public ShellService {
public:
    struct Call {
        QString kind; // "url", "program", "run", "end"
        QString target;
        QStringList arguments;
    };

    RecordingShellService() { setCurrent(this); }
    ~RecordingShellService() override { setCurrent(nullptr); }

    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                          int timeoutMs) override;
    void endProgram() override;

    int count(const QString &kind) const;
    bool ended() const { return count(QStringLiteral("end")) > 0; }

    QList<Call> calls;
    bool succeed = true;
    std::function<ProgramRun(const Call &call, int timeoutMs)> onRun;
};

// Opens a document (a PDF, a spreadsheet) with the viewer the desktop has
// for its kind, through the current service. When none opens it, says so
// through the prompt service, naming the file: a click that does nothing
// would leave the user waiting for a window that never comes. False then.
bool apriDocumento(const QString &percorso);

} // namespace tz
