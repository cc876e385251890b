/*
 * Finds forms, jobs, query jobs and report layouts by name and builds or runs them for the caller.
 * Names are lower-cased both when stored and when looked up, so "frmGest" and "FRMGEST" reach the
 * same entry. Each kind has its own table, so one name can stand in several at once, and
 * registering a name again replaces the earlier entry of that kind.
 */
#include "formregistry.h"

#include "platform/report/report.h"

#include <QWidget>

namespace tz {

FormRegistry &FormRegistry::instance()
{
    // Built on the first call, so an area may register before anything else has touched the
    // registry.
    static FormRegistry r;
    return r;
}

void FormRegistry::registerForm(const QString &name, Factory factory)
{
    m_forms.insert(name.toLower(), std::move(factory));
    // The key loses its capitals, so the spelling given is kept apart for formNames().
    m_formNames.insert(name.toLower(), name);
}

QStringList FormRegistry::formNames() const
{
    QStringList names = m_formNames.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void FormRegistry::registerJob(const QString &name, Job job)
{
    m_jobs.insert(name.toLower(), std::move(job));
}

bool FormRegistry::hasForm(const QString &name) const
{
    return m_forms.contains(name.toLower());
}

bool FormRegistry::hasJob(const QString &name) const
{
    return m_jobs.contains(name.toLower());
}

QWidget *FormRegistry::create(const QString &name, const QString &argument) const
{
    auto it = m_forms.constFind(name.toLower());
    if (it == m_forms.constEnd())
        return nullptr;
    // A null here can also come from the factory itself; only hasForm() tells the two cases apart.
    return (*it)(argument);
}

bool FormRegistry::runJob(const QString &name, const QString &argument) const
{
    auto it = m_jobs.constFind(name.toLower());
    if (it == m_jobs.constEnd())
        return false;
    (*it)(argument);
    return true;
}

void FormRegistry::registerQueryJob(const QString &name, QueryJob job)
{
    m_queryJobs.insert(name.toLower(), std::move(job));
}

bool FormRegistry::hasQueryJob(const QString &name) const
{
    return m_queryJobs.contains(name.toLower());
}

bool FormRegistry::runQueryJob(const QString &name, const QString &sql, const Params &params,
                               const QStringList &arguments) const
{
    auto it = m_queryJobs.constFind(name.toLower());
    if (it == m_queryJobs.constEnd())
        return false;
    return (*it)(sql, params, arguments);
}

void FormRegistry::registerLayout(const QString &layoutClass, LayoutFactory factory)
{
    m_layouts.insert(layoutClass.toLower(), std::move(factory));
}

bool FormRegistry::hasLayout(const QString &layoutClass) const
{
    return m_layouts.contains(layoutClass.toLower());
}

std::unique_ptr<rpt::Report> FormRegistry::createLayout(const QString &layoutClass) const
{
    auto it = m_layouts.constFind(layoutClass.toLower());
    if (it == m_layouts.constEnd())
        return nullptr;
    return (*it)();
}

QStringList FormRegistry::layoutClasses() const
{
    // QHash returns keys in no fixed order, hence the sort.
    QStringList out = m_layouts.keys();
    out.sort();
    return out;
}

void FormRegistry::unregister(const QString &name)
{
    m_layouts.remove(name.toLower());
    m_forms.remove(name.toLower());
    m_formNames.remove(name.toLower());
    m_jobs.remove(name.toLower());
    m_queryJobs.remove(name.toLower());
}

FormRegistry::Copia FormRegistry::copia() const
{
    return {m_forms, m_formNames, m_jobs, m_queryJobs, m_layouts};
}

void FormRegistry::ripristina(const Copia &c)
{
    // Each table is replaced, not merged: what was registered after the copy was taken is gone.
    m_forms = c.forms;
    m_formNames = c.formNames;
    m_jobs = c.jobs;
    m_queryJobs = c.queryJobs;
    m_layouts = c.layouts;
}

} // namespace tz
