/*
 * Takes every prompt through the same steps: the public method checks for an open transaction,
 * file and folder choices get their start folder resolved, and a virtual show method then does the
 * asking. File paths that come back are screened against the database's files before their folder
 * is remembered for the next dialog. The Qt service waits in a modal dialog at that point, while
 * the scripted one records the call and takes the next entry of a queue. The service in use, the
 * last folder and the default folder function are shared by the whole process.
 */
#include "prompt.h"

#include "platform/db/database.h"
#include "platform/db/filedatabase.h"
#include "platform/ui/dialogofile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMutex>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace tz {

namespace {

// Null stands for the Qt service, which current() then supplies.
PromptService *g_prompt = nullptr;

// Guards the two variables below. A QMutex is not recursive by default, so nothing that may come
// back into these functions can be called while it is held.
QMutex g_cartellaMutex;
QString g_ultimaCartella;
std::function<QString()> g_cartellaIniziale;

QtPromptService &qtService()
{
    static QtPromptService s;
    return s;
}

// For message, input and printer boxes; the file dialogs get their standard titles from
// creaDialogoFile() instead.
QString titleOr(const QString &t)
{
    return t.isEmpty() ? QStringLiteral("TarnoZT") : t;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

// The chosen file, or the empty text when the user cancelled.
QString scelto(SceltaFile scelta, const QString &title, const QString &dir, const QString &filter)
{
    // Deleted on return, rather than kept among the children of the parent window until that
    // window goes.
    std::unique_ptr<QFileDialog> d(creaDialogoFile(parentWindow(), scelta, title, dir, filter));
    if (d->exec() != QDialog::Accepted)
        return {};
    // value(0) gives the empty text for an empty list, where first() would need at least one
    // entry.
    return d->selectedFiles().value(0);
}

} // namespace

PromptService &PromptService::current()
{
    return g_prompt ? *g_prompt : qtService();
}

void PromptService::setCurrent(PromptService *service)
{
    g_prompt = service;
}

// Only reports and never refuses: the caller goes on to show the prompt once transactionPrompt()
// returns.
void PromptService::checkNoTransaction(const QString &kind, const QString &text)
{
    if (Database::openTransactions() > 0)
        transactionPrompt(kind, text);
}

void PromptService::transactionPrompt(const QString &kind, const QString &text)
{
    // Logged before the assertion, which ends a debug build: the log still tells which prompt it
    // was.
    qWarning("TarnoZT: %s asked for while a transaction is open: %s", qPrintable(kind), qPrintable(text));
    Q_ASSERT_X(false, "PromptService", "a prompt while a transaction is open holds the database's locks");
}

Answer PromptService::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    checkNoTransaction(QStringLiteral("message"), text);
    return showMessage(text, buttons, icon, title);
}

std::optional<QString> PromptService::input(const QString &prompt, const QString &title, const QString &defaultText,
                                            bool password)
{
    checkNoTransaction(QStringLiteral("input"), prompt);
    return showInput(prompt, title, defaultText, password);
}

QString PromptService::openFile(const QString &title, const QString &dir, const QString &filter)
{
    checkNoTransaction(QStringLiteral("open"), title);
    // The start folder and the filter are settled here, before the virtual call, so every service
    // receives them in their final form. A database file comes back from nonDatabase() as the
    // empty text, which ricordaCartella() ignores: a refused or cancelled choice leaves the
    // remembered folder as it was.
    const QString scelto = nonDatabase(showOpenFile(title, cartellaDialogo(dir), filtroDialogo(filter)));
    ricordaCartella(scelto);
    return scelto;
}

QStringList PromptService::openFiles(const QString &title, const QString &dir, const QString &filter)
{
    checkNoTransaction(QStringLiteral("open"), title);
    QStringList scelti;
    for (const QString &f : showOpenFiles(title, cartellaDialogo(dir), filtroDialogo(filter))) {
        // Each database file picked brings its own message and is dropped, while the others stay:
        // three files picked with one of them the database's give one message and two paths.
        const QString p = nonDatabase(f);
        if (!p.isEmpty())
            scelti << p;
    }
    if (!scelti.isEmpty())
        ricordaCartella(scelti.first());
    return scelti;
}

QStringList PromptService::showOpenFiles(const QString &title, const QString &dir, const QString &filter)
{
    const QString f = showOpenFile(title, dir, filter);
    // A cancelled choice must become an empty list, not a list holding one empty path.
    return f.isEmpty() ? QStringList() : QStringList{f};
}

QString PromptService::saveFile(const QString &title, const QString &dir, const QString &filter)
{
    checkNoTransaction(QStringLiteral("save"), title);
    const QString scelto = nonDatabase(showSaveFile(title, cartellaDialogo(dir), filtroDialogo(filter)));
    ricordaCartella(scelto);
    return scelto;
}

// The function is kept, not its result: cartellaDialogo() calls it whenever no folder is
// remembered, so a default that changes later counts from the next dialog on.
void PromptService::impostaCartellaIniziale(std::function<QString()> cartella)
{
    QMutexLocker lock(&g_cartellaMutex);
    g_cartellaIniziale = std::move(cartella);
}

void PromptService::dimenticaUltimaCartella()
{
    QMutexLocker lock(&g_cartellaMutex);
    g_ultimaCartella.clear();
}

void PromptService::ricordaCartella(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    QMutexLocker lock(&g_cartellaMutex);
    // A chosen folder is remembered itself, a file by the folder it lies in. A file about to be
    // saved need not exist yet: isDir() is then false and "/dati/nuovo.txt" gives "/dati".
    g_ultimaCartella = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
}

QString PromptService::cartellaDialogo(const QString &dir)
{
    QString nome = dir;
    // Backslashes become slashes first, so that the test for an absolute path and the joining
    // below see one kind of separator.
    nome.replace(u'\\', u'/');
    // An absolute path is returned without checking that it exists.
    if (!nome.isEmpty() && QDir::isAbsolutePath(nome))
        return nome;
    QString base;
    std::function<QString()> iniziale;
    {
        // Both values are copied under the lock and the function is called after it is released: a
        // function that itself used the last or default folder would otherwise wait for ever on
        // this mutex.
        QMutexLocker lock(&g_cartellaMutex);
        base = g_ultimaCartella;
        iniziale = g_cartellaIniziale;
    }
    if (base.isEmpty() && iniziale)
        base = iniziale();
    // Also covers a remembered folder that has been removed since: the dialog then starts in the
    // home folder, as the default is asked for only when nothing was remembered.
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::homePath();
    // With "/dati" as base, "export\a.txt" gives "/dati/export/a.txt", and an empty `dir` gives
    // "/dati".
    return nome.isEmpty() ? base : QDir(base).filePath(nome);
}

QString testoDaMostrare(const QString &testo)
{
    QString t = testo;
    // The pair goes first: replacing lone carriage returns before it would turn each "\r\n" into
    // two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString filtroDialogo(const QString &filter)
{
    // The dialog's own form never holds a bar outside the brackets of a
    // caption; the older one always does.
    if (!filter.contains(u'|') || filter.contains(QStringLiteral(";;")))
        return filter;
    // Captions stand at the even places and their patterns at the odd ones:
    // "Testo|*.txt;*.csv|Tutti|*.*" splits into four parts and ends as "Testo (*.txt *.csv);;Tutti
    // (*.*)".
    const QStringList parti = filter.split(u'|');
    QStringList voci;
    for (qsizetype i = 0; i < parti.size(); i += 2) {
        const QString didascalia = parti.at(i).trimmed();
        QStringList modelli;
        // The last caption may lack its pattern when the number of parts is odd.
        if (i + 1 < parti.size())
            for (const QString &m : parti.at(i + 1).split(u';', Qt::SkipEmptyParts))
                modelli << m.trimmed();
        // A closing bar leaves an empty last part, which would otherwise add an empty entry to the
        // dialog's list.
        if (didascalia.isEmpty() && modelli.isEmpty())
            continue;
        const QString elenco = modelli.join(u' ');
        // "Testo (*.txt)|*.txt" keeps its caption as it is, and so does a caption without
        // patterns. A pattern without a caption serves as its own, "*.txt (*.txt)".
        if (elenco.isEmpty() || didascalia.endsWith(u'(' + elenco + u')'))
            voci << didascalia;
        else
            voci << (didascalia.isEmpty() ? elenco : didascalia) + QStringLiteral(" (") + elenco + u')';
    }
    return voci.join(QStringLiteral(";;"));
}

QString PromptService::nonDatabase(const QString &path)
{
    // A name typed in the dialog gets past its list: reading the file would
    // drop the database's locks, writing it would destroy the database.
    if (!eFileDatabase(path))
        return path;
    // Goes through message(), so the scripted service records this warning too and spends a queued
    // answer on it, if there is one.
    message(testoFileDatabase(path) + QStringLiteral(": sceglierne un altro."), Buttons::Ok, Icon::Warning);
    return {};
}

QString PromptService::chooseFolder(const QString &title, const QString &dir)
{
    checkNoTransaction(QStringLiteral("folder"), title);
    // No screening by nonDatabase() here, since what is chosen is a folder and not a file.
    const QString scelta = showChooseFolder(title, cartellaDialogo(dir));
    ricordaCartella(scelta);
    return scelta;
}

std::optional<PromptService::SceltaStampante> PromptService::choosePrinter(const QString &title,
                                                                         const QString &current)
{
    checkNoTransaction(QStringLiteral("printer"), title);
    return showChoosePrinter(title, current);
}

std::optional<PromptService::SceltaStampante> PromptService::showChoosePrinter(const QString &,
                                                                             const QString &current)
{
    return SceltaStampante{current, {}};
}

std::optional<PromptService::SceltaStampante> QtPromptService::showChoosePrinter(const QString &title,
                                                                               const QString &current)
{
    QPrinter printer;
    // A name that no installed printer bears is passed over, and the dialog opens on the printer
    // QPrinter starts with.
    if (!current.isEmpty() && !QPrinterInfo::printerInfo(current).isNull())
        printer.setPrinterName(current);
    // The dialog writes the user's choice into `printer`, which is read once it has been accepted.
    QPrintDialog d(&printer, parentWindow());
    d.setWindowTitle(titleOr(title));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // A choice that prints to a file names no installed printer, but the
    // file the user typed.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return SceltaStampante{{}, printer.outputFileName()};
    return SceltaStampante{printer.printerName(), {}};
}

Answer QtPromptService::showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(titleOr(title));
    box.setText(testoDaMostrare(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons sb;
    switch (buttons) {
    case Buttons::Ok: sb = QMessageBox::Ok; break;
    case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: sb = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore: sb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(sb);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    // The Cancel button has no case above, so pressing it ends here as well and falls through to
    // the last return.
    default:
        // Closing the box: the cancelling button, or the only one there is.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (buttons == Buttons::YesNo)
            return Answer::No;
        return Answer::Cancel;
    }
}

std::optional<QString> QtPromptService::showInput(const QString &prompt, const QString &title,
                                              const QString &defaultText, bool password)
{
    bool ok = false;
    QString s = QInputDialog::getText(parentWindow(), titleOr(title), prompt,
                                      password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    // `ok` tells a cancelled box from one accepted while empty: the first gives nullopt, the
    // second an empty text.
    if (!ok)
        return std::nullopt;
    return s;
}

QString QtPromptService::showOpenFile(const QString &title, const QString &dir, const QString &filter)
{
    return scelto(SceltaFile::Apri, title, dir, filter);
}

QStringList QtPromptService::showOpenFiles(const QString &title, const QString &dir, const QString &filter)
{
    std::unique_ptr<QFileDialog> d(creaDialogoFile(parentWindow(), SceltaFile::Apri, title, dir, filter));
    // creaDialogoFile() has set the mode for a single file; this replaces it before the dialog is
    // shown.
    d->setFileMode(QFileDialog::ExistingFiles);
    if (d->exec() != QDialog::Accepted)
        return {};
    return d->selectedFiles();
}

QString QtPromptService::showSaveFile(const QString &title, const QString &dir, const QString &filter)
{
    return scelto(SceltaFile::Salva, title, dir, filter);
}

QString QtPromptService::showChooseFolder(const QString &title, const QString &dir)
{
    return scelto(SceltaFile::Cartella, title, dir, {});
}

QStringList ScriptedPromptService::messages() const
{
    // Message boxes alone, in the order shown, including the warnings nonDatabase() gives.
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == u"message")
            out << s.text;
    return out;
}

// Called before the answer is taken from its queue, so `whileShown` can still queue the answer to
// the very prompt it is told of. The prompt is already in `shown` by then.
void ScriptedPromptService::record(const Shown &s)
{
    shown.append(s);
    // Passes the caller's object, not the entry in the list: a further prompt from inside the
    // function may make `shown` move its entries.
    if (whileShown)
        whileShown(s);
}

void ScriptedPromptService::transactionPrompt(const QString &kind, const QString &text)
{
    // Replaces the warning and the assertion, so a test runs on and can look at the list. It does
    // not go through record(): the same prompt reaches `shown` afterwards, when it is answered.
    inTransaction.append({kind, text, {}, Buttons::Ok, Icon::None});
}

Answer ScriptedPromptService::showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    record({QStringLiteral("message"), text, title, buttons, icon});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With the queue empty, a yes or no question is answered Yes, so askYesNo() returns true
    // unless the test has queued another answer.
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Ok;
    }
}

std::optional<QString> ScriptedPromptService::showInput(const QString &prompt, const QString &title,
                                                        const QString &defaultText, bool password)
{
    Shown s{QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None};
    // Set apart because the constructor of Shown takes no proposed text.
    s.proposto = defaultText;
    record(s);
    if (!m_inputs.isEmpty())
        return m_inputs.takeFirst();
    // A queued nullopt cancels too; queue an empty text to accept the box with nothing in it.
    return std::nullopt;
}

QString ScriptedPromptService::showOpenFile(const QString &title, const QString &dir, const QString &filter)
{
    // The title is recorded as the text as well, since a file dialog has no other wording. Open,
    // save and folder choices all draw on the one queue `m_files`, so paths must be queued in the
    // order the dialogs will come.
    record({QStringLiteral("open"), title, title, Buttons::OkCancel, Icon::None, dir, filter});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QStringList ScriptedPromptService::showOpenFiles(const QString &title, const QString &dir, const QString &filter)
{
    record({QStringLiteral("open"), title, title, Buttons::OkCancel, Icon::None, dir, filter});
    if (m_files.isEmpty())
        return {};
    const QString scelta = m_files.takeFirst();
    // Undoes the join made by chooseFiles(): two paths queued together are one entry, "a\nb", and
    // come back as two. The empty entry is caught first, because splitting it would give a list
    // with one empty path.
    return scelta.isEmpty() ? QStringList() : scelta.split(u'\n');
}

QString ScriptedPromptService::showSaveFile(const QString &title, const QString &dir, const QString &filter)
{
    record({QStringLiteral("save"), title, title, Buttons::OkCancel, Icon::None, dir, filter});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPromptService::showChooseFolder(const QString &title, const QString &dir)
{
    record({QStringLiteral("folder"), title, title, Buttons::OkCancel, Icon::None, dir, {}});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

std::optional<PromptService::SceltaStampante> ScriptedPromptService::showChoosePrinter(const QString &title,
                                                                                     const QString &current)
{
    record({QStringLiteral("printer"), title, title, Buttons::OkCancel, Icon::None});
    // An empty queue accepts `current`, while a queued nullopt is handed on as it is and cancels
    // the dialog.
    return m_printers.isEmpty() ? std::optional<SceltaStampante>(SceltaStampante{current, {}}) : m_printers.takeFirst();
}

} // namespace tz
