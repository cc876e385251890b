// Jobs of the form registry: text jobs and query jobs under one name.
#include "core/formregistry.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(FormRegistryJobs, TextAndQueryJobsLiveSideBySide)
{
    FormRegistry &r = FormRegistry::instance();
    const QString nome = QStringLiteral("ProvaElenco");
    QStringList eseguiti;
    r.registerJob(nome, [&](const QString &a) { eseguiti << QStringLiteral("testo:") + a; });
    // With only the text job registered, the query side must not fall back to it: the list
    // compared at the end shows that nothing ran here.
    EXPECT_FALSE(r.hasQueryJob(nome));
    EXPECT_FALSE(r.runQueryJob(nome, QStringLiteral("SELECT 1"), {}));

    bool riesce = false;
    r.registerQueryJob(nome, [&](const QString &sql, const Params &p, const QStringList &a) {
        eseguiti << sql + u'|' + p.value(0).text() + u'|' + a.join(u',');
        return riesce;
    });
    // Names are found whatever their case.
    EXPECT_TRUE(r.hasQueryJob(QStringLiteral("provaelenco")));
    EXPECT_FALSE(r.runQueryJob(nome, QStringLiteral("SELECT ?"), {DbValue(QStringLiteral("x"))}, {QStringLiteral("t")}));
    riesce = true;
    // The list left out arrives empty, so this entry ends in a bare bar; the job sees riesce
    // change because it holds it by reference.
    EXPECT_TRUE(r.runQueryJob(nome, QStringLiteral("SELECT ?"), {DbValue(QStringLiteral("y"))}));
    EXPECT_TRUE(r.runJob(nome, QStringLiteral("arg")));
    EXPECT_EQ(eseguiti, (QStringList{QStringLiteral("SELECT ?|x|t"), QStringLiteral("SELECT ?|y|"),
                                     QStringLiteral("testo:arg")}));

    // The registry is shared and both jobs hold references to locals, so they must go before the
    // test returns.
    r.unregister(nome);
    EXPECT_FALSE(r.hasJob(nome));
    EXPECT_FALSE(r.hasQueryJob(nome));
}

} // namespace
} // namespace tz
