#pragma once
// Forms register themselves here as their areas are built, by the name the
// program gives them ("frmGest", "FrmPackList"). The start routine and the
// main menu open forms through it, so an entry whose form does not exist
// yet can say so instead of failing.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace tz {

class FormRegistry {
public:
    // Builds the form; the argument carries what the opener hands over (for
    // example the mode label of a form that serves two switches). A factory
    // may return nullptr when the form declines to open (a refused login,
    // after saying so): the opener then does nothing more.
    using Factory = std::function<QWidget *(const QString &argument)>;
    // A one-shot job run from the command line with its argument.
    using Job = std::function<void(const QString &argument)>;

    static FormRegistry &instance();

    void registerForm(const QString &name, Factory factory);
    void registerJob(const QString &name, Job job);
    bool hasForm(const QString &name) const;
    bool hasJob(const QString &name) const;
    // nullptr when no form of that name is registered.
    QWidget *create(const QString &name, const QString &argument = {}) const;
    bool runJob(const QString &name, const QString &argument) const;
    // Removes a registration (tests).
    void unregister(const QString &name);

private:
    QHash<QString, Factory> m_forms; // keys lower-cased
    QHash<QString, Job> m_jobs;
};

} // namespace tz
