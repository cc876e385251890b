#include "prompt.h"

#include "platform/db/database.h"
#include "platform/db/filedatabase.h"
#include "platform/ui/dialogofile.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace tz {

namespace {

PromptService *g_prompt = nullptr;

QtPromptService &qtService()
{
    static QtPromptService s;
    return s;
}

QString titleOr(const QString &t)
{
    return t.isEmpty() ? QStringLiteral("TarnoZT") : t;
}

QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

// The chosen file, or the empty text when the user cancelled.
QString scelto(SceltaFile scelta, const QString &title, const QString &dir, const QString &filter)
{
    std::unique_ptr<QFileDialog> d(creaDialogoFile(parentWindow(), scelta, titleOr(title), dir, filter));
    if (d->exec() != QDialog::Accepted)
        return {};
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

void PromptService::checkNoTransaction(const QString &kind, const QString &text)
{
    if (Database::openTransactions() > 0)
        transactionPrompt(kind, text);
}

void PromptService::transactionPrompt(const QString &kind, const QString &text)
{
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
    return nonDatabase(showOpenFile(title, dir, filter));
}

QString PromptService::saveFile(const QString &title, const QString &dir, const QString &filter)
{
    checkNoTransaction(QStringLiteral("save"), title);
    return nonDatabase(showSaveFile(title, dir, filter));
}

QString PromptService::nonDatabase(const QString &path)
{
    // A name typed in the dialog gets past its list: reading the file would
    // drop the database's locks, writing it would destroy the database.
    if (!eFileDatabase(path))
        return path;
    message(testoFileDatabase(path) + QStringLiteral(": sceglierne un altro."), Buttons::Ok, Icon::Warning);
    return {};
}

QString PromptService::chooseFolder(const QString &title, const QString &dir)
{
    checkNoTransaction(QStringLiteral("folder"), title);
    return showChooseFolder(title, dir);
}

std::optional<QString> PromptService::choosePrinter(const QString &title, const QString &current)
{
    checkNoTransaction(QStringLiteral("printer"), title);
    return showChoosePrinter(title, current);
}

std::optional<QString> PromptService::showChoosePrinter(const QString &, const QString &current)
{
    return current;
}

std::optional<QString> QtPromptService::showChoosePrinter(const QString &title, const QString &current)
{
    QPrinter printer;
    if (!current.isEmpty() && !QPrinterInfo::printerInfo(current).isNull())
        printer.setPrinterName(current);
    QPrintDialog d(&printer, parentWindow());
    d.setWindowTitle(titleOr(title));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // A choice that prints to a file names no installed printer.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return QString();
    return printer.printerName();
}

Answer QtPromptService::showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(titleOr(title));
    box.setText(text);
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
    if (!ok)
        return std::nullopt;
    return s;
}

QString QtPromptService::showOpenFile(const QString &title, const QString &dir, const QString &filter)
{
    return scelto(SceltaFile::Apri, title, dir, filter);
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
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == u"message")
            out << s.text;
    return out;
}

void ScriptedPromptService::record(const Shown &s)
{
    shown.append(s);
    if (whileShown)
        whileShown(s);
}

void ScriptedPromptService::transactionPrompt(const QString &kind, const QString &text)
{
    inTransaction.append({kind, text, {}, Buttons::Ok, Icon::None});
}

Answer ScriptedPromptService::showMessage(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    record({QStringLiteral("message"), text, title, buttons, icon});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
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
    record({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None});
    if (!m_inputs.isEmpty())
        return m_inputs.takeFirst();
    return std::nullopt;
}

QString ScriptedPromptService::showOpenFile(const QString &title, const QString &, const QString &)
{
    record({QStringLiteral("open"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPromptService::showSaveFile(const QString &title, const QString &, const QString &)
{
    record({QStringLiteral("save"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPromptService::showChooseFolder(const QString &title, const QString &)
{
    record({QStringLiteral("folder"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

std::optional<QString> ScriptedPromptService::showChoosePrinter(const QString &title, const QString &current)
{
    record({QStringLiteral("printer"), title, title, Buttons::OkCancel, Icon::None});
    return m_printers.isEmpty() ? std::optional<QString>(current) : m_printers.takeFirst();
}

} // namespace tz
