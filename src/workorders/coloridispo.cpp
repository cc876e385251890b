/*
 * Turns field texts and states of the work-order form into descriptions and colours, with no
 * widget and no stored state; kCdGrigio serves both the valid VAT section and the locked field, so
 * the two look alike.
 */
#include "coloridispo.h"

#include "core/convert.h"
#include "platform/regional.h"
#include "regoledispo.h"

#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QColor kCdGrigio(0xE0, 0xE0, 0xE0);

} // namespace

QColor DescrizioneSezioneIva::colore() const
{
    switch (stato) {
    case StatoSezioneIva::Valida: return kCdGrigio;
    case StatoSezioneIva::NonDefinita: return QColor(0xFF, 0x80, 0x00);
    case StatoSezioneIva::Errata: return QColor(0xFF, 0x00, 0x00);
    }
    return kCdGrigio;
}

DescrizioneSezioneIva descrizioneSezioneIva(const QString &campo, const QStringList &sezioni, int numeroSezioni)
{
    const double v = regional::leadingNumber(campo);
    const int64_t n = numeroSezioneIva(campo);
    // The unrounded value is tested as well as the rounded one: with numeroSezioni 3, a field read
    // as 3.4 rounds to section 3 but fails v <= 3. The test on the list's size keeps the index
    // inside sezioni.
    if (v > 0 && v <= numeroSezioni && n >= 1 && n < sezioni.size())
        return {sezioni[qsizetype(n)], StatoSezioneIva::Valida};
    if (trimBlanks(campo).isEmpty())
        return {u"Sezione Iva NON definita"_s, StatoSezioneIva::NonDefinita};
    return {u"Sezione Iva ERRATA"_s, StatoSezioneIva::Errata};
}

QColor coloreLampadaStampa(const QString &campo96)
{
    const QString t = campo96.trimmed();
    if (t == u"I")
        return QColor(0xFF, 0xFF, 0x00);
    if (t == u"S")
        return QColor(0x00, 0xC0, 0x00);
    return QColor(0xC0, 0x00, 0x00);
}

QColor coloreCampo(bool bloccato, bool conFuoco, const QColor &normale)
{
    if (bloccato)
        return kCdGrigio;
    if (conFuoco)
        return QColor(0xFD, 0xF5, 0xAE);
    return normale;
}

} // namespace tz
