#include "platform/cellafoglio.h"

#include "platform/regional.h"

#include <algorithm>

namespace tz::foglio {

namespace {

// What a reader skips before it looks for a formula: the quotes of a
// quoted cell (a text that carries its own, "=1+1" with them, becomes a
// quoted cell for the reader) and blanks.
bool saltato(QChar c)
{
    return c == u'"' || c == u' ' || c == u'\u00A0';
}

} // namespace

bool eseguibile(QStringView testo)
{
    qsizetype i = 0;
    while (i < testo.size() && saltato(testo[i]))
        ++i;
    if (i == testo.size())
        return false;
    const QChar c = testo[i];
    if (!(c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r'))
        return false;
    // The figure under its quotes: "-12,5" (with them) is still a number.
    QStringView nucleo = testo.sliced(i);
    while (!nucleo.isEmpty() && saltato(nucleo.back()))
        nucleo.chop(1);
    if (i == 0 ? regional::readsAsNumber(testo) : regional::readsAsNumber(nucleo))
        return false;
    // A run of dashes ("---", the figure that cannot be worked out) has
    // nothing to run.
    return !std::all_of(nucleo.begin(), nucleo.end(), [](QChar x) { return x == u'-'; });
}

QString comeTesto(const QString &testo)
{
    return eseguibile(testo) ? u'\'' + testo : testo;
}

bool daVirgolettare(QStringView testo)
{
    return !testo.isEmpty() && !regional::readsAsNumber(testo);
}

QString virgolettato(QStringView testo)
{
    QString out;
    out.reserve(testo.size() + 3);
    out += u'"';
    if (eseguibile(testo))
        out += u'\'';
    for (QChar c : testo) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

QString cella(const QString &testo)
{
    return daVirgolettare(testo) ? virgolettato(testo) : testo;
}

} // namespace tz::foglio
