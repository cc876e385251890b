/*
 * Compares a text with its golden file and words the first difference for the test's message. In
 * update mode the file is written first and then goes through the same reading and comparison.
 */
#include "support/golden.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace tz::test {

// The path starts from the support directory fixed at build time, so it doesn't depend on the
// working directory.
QString percorsoGolden(const QString &area, const QString &nome)
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../") + area + QStringLiteral("/golden/") + nome;
}

bool aggiornaGolden()
{
    // Any value but empty or "0", as the export tests read it.
    const QString v = qEnvironmentVariable("TARNOZT_UPDATE_GOLDEN");
    return !v.isEmpty() && v != QStringLiteral("0");
}

namespace {

// A line as the message shows it: quoted, so trailing blanks are seen.
QString mostra(const QStringList &righe, qsizetype i)
{
    // An index past the end is legal here: it occurs when one text is the beginning of the other.
    return i < righe.size() ? u'"' + righe[i] + u'"' : QStringLiteral("(end of file)");
}

} // namespace

QString primaDifferenza(const QString &atteso, const QString &attuale)
{
    if (atteso == attuale)
        return {};
    const QStringList a = atteso.split(u'\n');
    const QStringList b = attuale.split(u'\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Both lines go in through a single arg() call, so a "%3" inside the golden line stays as it
    // is.
    QString msg = QStringLiteral("first difference at line %1\n  golden: %2\n  actual: %3")
                      .arg(i + 1)
                      .arg(mostra(a, i), mostra(b, i));
    if (i > 0)
        msg += QStringLiteral("\n  after:  \"%1\"").arg(a[i - 1]);
    if (a.size() != b.size())
        msg += QStringLiteral("\n  lines: golden %1, actual %2").arg(a.size()).arg(b.size());
    return msg;
}

::testing::AssertionResult confrontaGolden(const QString &percorso, const QString &attuale)
{
    if (aggiornaGolden()) {
        // Written whole or not at all: a failed run leaves the old golden.
        QSaveFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(attuale.toUtf8()) < 0 || !f.commit())
            return ::testing::AssertionFailure() << "cannot write " << percorso.toStdString() << ": "
                                                 << f.errorString().toStdString();
    }
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden " << percorso.toStdString()
                                             << "; run with TARNOZT_UPDATE_GOLDEN=1 and review the diff";
    // The file is opened without text mode, so line endings are not translated and a stray
    // carriage return counts as a difference.
    const QString diff = primaDifferenza(QString::fromUtf8(f.readAll()), attuale);
    if (diff.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << percorso.toStdString() << ": " << diff.toStdString()
                                         << "\n(TARNOZT_UPDATE_GOLDEN=1 rewrites it)";
}

} // namespace tz::test
