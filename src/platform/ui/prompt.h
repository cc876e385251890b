#pragma once
// Message boxes, questions, input boxes and file choice go through this
// service, never straight to a modal dialog: the program uses the Qt
// implementation, tests a scripted one that answers from a queue and
// records what was shown.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace tz {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class PromptService {
public:
    virtual ~PromptService() = default;

    // Every prompt is first checked against the open transactions of the
    // calling thread: none may be shown while one is open, since the user
    // would hold the database's locks, and every other workstation waiting
    // on them, for as long as the prompt stays on screen. One asked for all
    // the same is caught by transactionPrompt() before it is shown.

    // A message box; the title defaults to the program's name.
    Answer message(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                   const QString &title = {});
    // An input box; nullopt when the user cancels.
    std::optional<QString> input(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                                 bool password = false);
    // File and folder choice; the empty text when cancelled. The dialog is
    // the one of platform/ui/dialogofile.h; a file of the program's database
    // is never handed back (a message says so, and the choice is empty).
    // `filter` in the dialog's form ("Testo (*.txt);;Tutti i file (*)") or
    // in the older "desc|pattern|desc|pattern" one, turned into the first
    // here for every caller (filtroDialogo). `dir` names the folder to start
    // in, or a file whose folder to start in and whose name to propose; an
    // empty one, or a bare or relative name, starts in the folder of the
    // last file chosen, else in the default folder (cartellaIniziale): never
    // in the working folder, which is wherever the program was started.
    QString openFile(const QString &title, const QString &dir = {}, const QString &filter = {});
    // The same dialog letting the user pick several files of one folder:
    // the full paths in the order chosen; none when cancelled.
    QStringList openFiles(const QString &title, const QString &dir = {}, const QString &filter = {});
    QString saveFile(const QString &title, const QString &dir = {}, const QString &filter = {});
    QString chooseFolder(const QString &title, const QString &dir = {});
    // The printer dialog, opened on the printer `current` (a device name):
    // what was chosen, or nullopt when the user cancels. A choice that
    // prints to a file names no printer and the file chosen.
    struct SceltaStampante {
        QString stampante; // device name; empty when printing to a file
        QString file;      // the PDF file chosen, when printing to a file
    };
    std::optional<SceltaStampante> choosePrinter(const QString &title, const QString &current);

    // The folder a file dialog starts in when its caller names none and no
    // file was chosen yet (the program sets its export folder); empty: the
    // user's home.
    static void impostaCartellaIniziale(std::function<QString()> cartella);
    // Where a dialog opened with `dir` starts: `dir` itself when it is an
    // absolute path, else the last folder chosen or the default folder,
    // with a relative name appended.
    static QString cartellaDialogo(const QString &dir);
    // Forgets the last folder chosen (tests).
    static void dimenticaUltimaCartella();

    // The service the program uses now (the Qt one unless a test set another).
    static PromptService &current();
    // Installs a service; nullptr restores the Qt one. Not owned.
    static void setCurrent(PromptService *service);

protected:
    // The prompts themselves, shown by each implementation.
    virtual Answer showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title) = 0;
    virtual std::optional<QString> showInput(const QString &prompt, const QString &title,
                                             const QString &defaultText, bool password) = 0;
    virtual QString showOpenFile(const QString &title, const QString &dir, const QString &filter) = 0;
    // Several files; a service without it offers the one-file choice.
    virtual QStringList showOpenFiles(const QString &title, const QString &dir, const QString &filter);
    virtual QString showSaveFile(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString showChooseFolder(const QString &title, const QString &dir) = 0;
    // The printer dialog; a service without one takes `current` as chosen.
    virtual std::optional<SceltaStampante> showChoosePrinter(const QString &title, const QString &current);

    // A prompt asked for while a transaction is open on the calling thread
    // (`kind` as in ScriptedPromptService::Shown). The program's mistake: an
    // assertion in debug builds, a warning in the log otherwise; the prompt
    // is then shown, since a message the user never sees is the worse harm.
    // The scripted service records it for tests instead.
    virtual void transactionPrompt(const QString &kind, const QString &text);

private:
    void checkNoTransaction(const QString &kind, const QString &text);
    QString nonDatabase(const QString &path);
    static void ricordaCartella(const QString &path);
};

// The older "desc|pattern|desc|pattern" filter in the file dialog's form
// "desc (pattern);;desc (pattern)", the patterns of a pair (split by ";" in
// the older form) listed in the brackets unless the caption already ends
// with them. A filter already in the dialog's form comes back unchanged.
QString filtroDialogo(const QString &filter);

// A message's text as a box shows it: a carriage return, alone or before a
// line feed, breaks the line as on the older system's boxes (a label draws
// a lone one as a blank).
QString testoDaMostrare(const QString &testo);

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
    return PromptService::current().message(text, Buttons::YesNo, Icon::None, title) == Answer::Yes;
}

class QtPromptService : public PromptService {
protected:
    Answer showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> showInput(const QString &prompt, const QString &title, const QString &defaultText,
                                     bool password) override;
    QString showOpenFile(const QString &title, const QString &dir, const QString &filter) override;
    QStringList showOpenFiles(const QString &title, const QString &dir, const QString &filter) override;
    QString showSaveFile(const QString &title, const QString &dir, const QString &filter) override;
    QString showChooseFolder(const QString &title, const QString &dir) override;
    std::optional<SceltaStampante> showChoosePrinter(const QString &title, const QString &current) override;
};

// For tests: answers come from queues filled beforehand; every prompt shown
// is recorded. A message with no queued answer gets the first button (Ok or
// Yes); an input with none is cancelled; a file choice with none is empty;
// a printer choice with none takes the printer it was opened on.
// A prompt asked for while a transaction was open is recorded in
// `inTransaction` as well (and answered as any other), so a test can check
// that none was.
class ScriptedPromptService : public PromptService {
public:
    struct Shown {
        QString kind; // "message", "input", "open", "save", "folder", "printer"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString dir;    // file dialogs: where the dialog opened (cartellaDialogo)
        QString filter; // file dialogs: the filter in the dialog's form
        QString proposto; // input boxes: the text the box proposes

        Shown() = default;
        Shown(QString k, QString t, QString ti, Buttons b = Buttons::Ok, Icon i = Icon::None, QString d = {},
              QString f = {})
            : kind(std::move(k)), text(std::move(t)), title(std::move(ti)), buttons(b), icon(i), dir(std::move(d)),
              filter(std::move(f))
        {
        }
    };

    ScriptedPromptService() { setCurrent(this); }
    ~ScriptedPromptService() override { setCurrent(nullptr); }

    void answer(Answer a) { m_answers.append(a); }
    void typeIn(const std::optional<QString> &text) { m_inputs.append(text); }
    void chooseFile(const QString &path) { m_files.append(path); }
    // The answer of one several-file choice (a one-file choice takes the first).
    void chooseFiles(const QStringList &paths) { m_files.append(paths.join(u'\n')); }
    // The printer chosen in the next printer dialog; nullopt cancels it.
    void choosePrinter(const std::optional<QString> &name)
    {
        m_printers.append(name ? std::optional<SceltaStampante>(SceltaStampante{*name, {}}) : std::nullopt);
    }
    // The next printer dialog prints to the file `path`.
    void choosePrintFile(const QString &path) { m_printers.append(SceltaStampante{{}, path}); }
    // Runs while each prompt is on screen, before it is answered: what
    // another workstation does while the user reads.
    std::function<void(const Shown &)> whileShown;

    QList<Shown> shown;
    QList<Shown> inTransaction; // kind and text of the prompts asked for inside a transaction
    QStringList messages() const;
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().last(); }

protected:
    Answer showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> showInput(const QString &prompt, const QString &title, const QString &defaultText,
                                     bool password) override;
    QString showOpenFile(const QString &title, const QString &dir, const QString &filter) override;
    QStringList showOpenFiles(const QString &title, const QString &dir, const QString &filter) override;
    QString showSaveFile(const QString &title, const QString &dir, const QString &filter) override;
    QString showChooseFolder(const QString &title, const QString &dir) override;
    std::optional<SceltaStampante> showChoosePrinter(const QString &title, const QString &current) override;
    void transactionPrompt(const QString &kind, const QString &text) override;

private:
    void record(const Shown &s);

    QList<Answer> m_answers;
    QList<std::optional<QString>> m_inputs;
    QStringList m_files;
    QList<std::optional<SceltaStampante>> m_printers;
};

} // namespace tz
