#pragma once
// What the program asks of the desktop: open a folder or a web page, start
// an outside program, end the program. Forms go through this service so that
// tests can record the requests instead of acting on them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tz {

class ShellService {
public:
    virtual ~ShellService() = default;

    // Opens a web page or a local folder with the desktop's own handler.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts an outside program with its arguments (never through a command
    // shell) and returns at once; False when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory = {}) = 0;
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
// startProgram answer with `succeed`.
class RecordingShellService : public ShellService {
public:
    struct Call {
        QString kind; // "url", "program", "end"
        QString target;
        QStringList arguments;
    };

    RecordingShellService() { setCurrent(this); }
    ~RecordingShellService() override { setCurrent(nullptr); }

    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    void endProgram() override;

    int count(const QString &kind) const;
    bool ended() const { return count(QStringLiteral("end")) > 0; }

    QList<Call> calls;
    bool succeed = true;
};

// Opens a document (a PDF, a spreadsheet) with the viewer the desktop has
// for its kind, through the current service. When none opens it, says so
// through the prompt service, naming the file: a click that does nothing
// would leave the user waiting for a window that never comes. False then.
bool apriDocumento(const QString &percorso);

} // namespace tz
