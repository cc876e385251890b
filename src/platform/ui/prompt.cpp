#include "prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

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

} // namespace

PromptService &PromptService::current()
{
    return g_prompt ? *g_prompt : qtService();
}

void PromptService::setCurrent(PromptService *service)
{
    g_prompt = service;
}

Answer QtPromptService::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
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

std::optional<QString> QtPromptService::input(const QString &prompt, const QString &title,
                                              const QString &defaultText, bool password)
{
    bool ok = false;
    QString s = QInputDialog::getText(parentWindow(), titleOr(title), prompt,
                                      password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

QString QtPromptService::openFile(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), titleOr(title), dir, filter);
}

QString QtPromptService::saveFile(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), titleOr(title), dir, filter);
}

QString QtPromptService::chooseFolder(const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parentWindow(), titleOr(title), dir);
}

QStringList ScriptedPromptService::messages() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == u"message")
            out << s.text;
    return out;
}

Answer ScriptedPromptService::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    shown.append({QStringLiteral("message"), text, title, buttons, icon});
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

std::optional<QString> ScriptedPromptService::input(const QString &prompt, const QString &title,
                                                    const QString &defaultText, bool password)
{
    shown.append({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None});
    if (!m_inputs.isEmpty())
        return m_inputs.takeFirst();
    return std::nullopt;
}

QString ScriptedPromptService::openFile(const QString &title, const QString &, const QString &)
{
    shown.append({QStringLiteral("open"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPromptService::saveFile(const QString &title, const QString &, const QString &)
{
    shown.append({QStringLiteral("save"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedPromptService::chooseFolder(const QString &title, const QString &)
{
    shown.append({QStringLiteral("folder"), title, title, Buttons::OkCancel, Icon::None});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

} // namespace tz
