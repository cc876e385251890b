#include "controllorisultati.h"

#include "core/convert.h"
#include "platform/regional.h"

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

const QString msgFormato = u"il dato è espresso in formato non corretto"_s;
const QString msgSegno = u"Il dato deve essere espresso in formato numerico preceduto da + o - (es: +12)"_s;

// Exactly "0", or a number other than zero: an empty box, words and a zero
// written otherwise ("0,0") fail.
bool risZeroONumero(const QString &t)
{
    if (t == u"0"_s)
        return true;
    const auto n = regional::parseAmount(t);
    return n && *n != Amount();
}

bool risNumeroZero(const QString &t)
{
    const auto n = regional::parseAmount(t);
    return n && *n == Amount();
}

} // namespace

QString controlloRisultato(int indice, const QString &testo)
{
    const QString t = trimBlanks(testo);
    switch (indice) {
    // pH temperatures and values, the washing temperature, the mass of the
    // formaldehyde specimens.
    case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 21: case 35:
        return risZeroONumero(t) ? QString() : msgFormato;
    // Dimensional changes in percent: a zero, or a sign and a number. An
    // empty box is a result not typed yet and passes.
    case 17: case 18: case 19: case 20:
        if (t.isEmpty() || risNumeroZero(t))
            return {};
        if (t.startsWith(u'+') || t.startsWith(u'-'))
            return risZeroONumero(t.mid(1)) ? QString() : msgSegno;
        return msgSegno;
    // Formaldehyde concentration: "<20", ">600" or a plain value.
    case 36:
        if (t.isEmpty() || risNumeroZero(t))
            return {};
        if (t.startsWith(u'<') || t.startsWith(u'>'))
            return risZeroONumero(t.mid(1)) ? QString() : msgSegno;
        return {};
    default:
        return {};
    }
}

} // namespace tz::lab
