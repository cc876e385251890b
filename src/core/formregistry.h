#pragma once
// Forms register themselves here as their areas are built, by the name the
// program gives them ("frmGest", "FrmPackList"). The start routine and the
// main menu open forms through it, so an entry whose form does not exist
// yet can say so instead of failing.
#include "platform/dbvalue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace tz {
namespace rpt {
class Report;
}

class FormRegistry {
public:
    // Builds the form; the argument carries what the opener hands over (for
    // example the mode label of a form that serves two switches). A factory
    // may return nullptr when the form declines to open (a refused login,
    // after saying so): the opener then does nothing more.
    using Factory = std::function<QWidget *(const QString &argument)>;
    // A one-shot job run from the command line with its argument.
    using Job = std::function<void(const QString &argument)>;
    // A report run on a query its opener composed (the rows a search dialog
    // shows, a form's list): the SQL text, the values of its "?"
    // placeholders and whatever else the opener hands over (the parts of a
    // title, ...). False when the run failed; the job has told the user.
    using QueryJob = std::function<bool(const QString &sql, const Params &params, const QStringList &arguments)>;

    static FormRegistry &instance();

    void registerForm(const QString &name, Factory factory);
    void registerJob(const QString &name, Job job);
    bool hasForm(const QString &name) const;
    bool hasJob(const QString &name) const;
    // The names of the registered forms, as they were registered, sorted.
    QStringList formNames() const;
    // nullptr when no form of that name is registered.
    QWidget *create(const QString &name, const QString &argument = {}) const;
    bool runJob(const QString &name, const QString &argument) const;

    // Query jobs live beside the text jobs: one name may have both.
    void registerQueryJob(const QString &name, QueryJob job);
    bool hasQueryJob(const QString &name) const;
    // False when no query job of that name is registered or its run failed.
    bool runQueryJob(const QString &name, const QString &sql, const Params &params,
                     const QStringList &arguments = {}) const;
    // Report layouts by class name ("actPLDorvaDorva"): a dispatcher that
    // picks a layout by print type makes a fresh instance here, shapes it
    // (switches by control name) and runs it. A class not registered yet is
    // a layout still to be built: the caller says so and prints nothing.
    using LayoutFactory = std::function<std::unique_ptr<rpt::Report>()>;
    void registerLayout(const QString &layoutClass, LayoutFactory factory);
    bool hasLayout(const QString &layoutClass) const;
    // nullptr when no layout of that class is registered.
    std::unique_ptr<rpt::Report> createLayout(const QString &layoutClass) const;
    // Every layout class registered, lower-cased, sorted: the checks that
    // must hold for each layout walk them all.
    QStringList layoutClasses() const;

    // Removes every registration of that name (tests).
    void unregister(const QString &name);

    // The whole registry, to put back later (tests). Areas register once per
    // process, so a suite that removes what it registered can only get it
    // back from a copy.
    struct Copia {
        QHash<QString, Factory> forms;
        QHash<QString, QString> formNames;
        QHash<QString, Job> jobs;
        QHash<QString, QueryJob> queryJobs;
        QHash<QString, LayoutFactory> layouts;
    };
    Copia copia() const;
    void ripristina(const Copia &c);

private:
    QHash<QString, Factory> m_forms; // keys lower-cased
    QHash<QString, QString> m_formNames; // lower-cased key -> name as registered
    QHash<QString, Job> m_jobs;
    QHash<QString, QueryJob> m_queryJobs;
    QHash<QString, LayoutFactory> m_layouts;
};

} // namespace tz
