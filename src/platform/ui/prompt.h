#pragma once
// Message boxes, questions, input boxes and file choice go through this
// service, never straight to a modal dialog: the program uses the Qt
// implementation, tests a scripted one that answers from a queue and
// records what was shown.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tz {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class PromptService {
public:
    virtual ~PromptService() = default;

    // A message box; the title defaults to the program's name.
    virtual Answer message(const QString &text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString &title = {}) = 0;
    // An input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title = {},
                                         const QString &defaultText = {}, bool password = false) = 0;
    // File and folder choice; the empty text when cancelled.
    virtual QString openFile(const QString &title, const QString &dir = {}, const QString &filter = {}) = 0;
    virtual QString saveFile(const QString &title, const QString &dir = {}, const QString &filter = {}) = 0;
    virtual QString chooseFolder(const QString &title, const QString &dir = {}) = 0;

    // The service the program uses now (the Qt one unless a test set another).
    static PromptService &current();
    // Installs a service; nullptr restores the Qt one. Not owned.
    static void setCurrent(PromptService *service);
};

// Shorthands on the current service.
inline Answer msgBox(const QString &text, Buttons b = Buttons::Ok, Icon i = Icon::None, const QString &title = {})
{
    return PromptService::current().message(text, b, i, title);
}

// A database operation that failed: what was being done, and the engine's
// own error text, in one message box every form shows alike.
inline void erroreDb(const QString &frase, const QString &errore)
{
    msgBox(frase + QStringLiteral(" (") + errore + QStringLiteral(")"), Buttons::Ok, Icon::Critical,
           QStringLiteral("Errore"));
}
inline bool askYesNo(const QString &text, const QString &title = {})
{
    return PromptService::current().message(text, Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

class QtPromptService : public PromptService {
public:
    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText,
                                 bool password) override;
    QString openFile(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFile(const QString &title, const QString &dir, const QString &filter) override;
    QString chooseFolder(const QString &title, const QString &dir) override;
};

// For tests: answers come from queues filled beforehand; every prompt shown
// is recorded. A message with no queued answer gets the first button (Ok or
// Yes); an input with none is cancelled; a file choice with none is empty.
class ScriptedPromptService : public PromptService {
public:
    struct Shown {
        QString kind; // "message", "input", "open", "save", "folder"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };

    ScriptedPromptService() { setCurrent(this); }
    ~ScriptedPromptService() override { setCurrent(nullptr); }

    void answer(Answer a) { m_answers.append(a); }
    void typeIn(const std::optional<QString> &text) { m_inputs.append(text); }
    void chooseFile(const QString &path) { m_files.append(path); }

    QList<Shown> shown;
    QStringList messages() const;
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().last(); }

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText,
                                 bool password) override;
    QString openFile(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFile(const QString &title, const QString &dir, const QString &filter) override;
    QString chooseFolder(const QString &title, const QString &dir) override;

private:
    QList<Answer> m_answers;
    QList<std::optional<QString>> m_inputs;
    QStringList m_files;
};

} // namespace tz
