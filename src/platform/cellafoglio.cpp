#include "platform/cellafoglio.h"

#include "platform/regional.h"

#include <algorithm>

namespace tz::foglio {

bool eseguibile(QStringView testo)
{
    if (testo.isEmpty())
        return false;
    const QChar c = testo.front();
    if (!(c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t') || regional::readsAsNumber(testo))
        return false;
    // A run of dashes ("---", the figure that cannot be worked out) has
    // nothing to run.
    return !std::all_of(testo.begin(), testo.end(), [](QChar x) { return x == u'-'; });
}

QString comeTesto(const QString &testo)
{
    return eseguibile(testo) ? u'\'' + testo : testo;
}

} // namespace tz::foglio
