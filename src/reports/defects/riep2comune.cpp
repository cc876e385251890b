/*
 * Integer arithmetic behind the printed shares, and barcode text for piece numbers.
 */
#include "riep2comune.h"


namespace tz::reports::defects {

std::optional<int64_t> rapportoIntero(__int128 num, __int128 den)
{
    if (den <= 0)
        return std::nullopt;
    const bool negativo = num < 0;
    // Rounding works on the magnitude, so signs mirror: 125/10 gives 12, 135/10 gives 14, -135/10
    // gives -14.
    const __int128 n = negativo ? -num : num;
    __int128 q = n / den;
    const __int128 resto = n % den;
    // Halves to the even neighbour, the rest to the nearest.
    if (resto * 2 > den || (resto * 2 == den && (q % 2) != 0))
        ++q;
    return int64_t(negativo ? -q : q);
}

QString quotaPercentuale(Amount parte, Amount intero)
{
    // Widened before the multiplication by 100; the common scale of the raw amounts cancels out.
    const auto q = rapportoIntero(__int128(parte.raw()) * 100, intero.raw());
    return q ? QString::number(*q) + u'%' : QStringLiteral("--");
}

QString testoBarcodePezza(const QString &numero)
{
    return u'*' + (QStringLiteral("000000000") + numero).right(9) + u'*';
}

} // namespace tz::reports::defects
