/*
 * Turns a password into three-digit groups and back. CodificaPassword is the entry: mode "S" draws
 * r and encodes through CodificaPasswordConNumero, other modes go to decodifica. A failed decoding
 * and an empty password both give the empty text, so the caller cannot tell them apart.
 */
#include "enigma.h"

#include "formattazione.h"
#include "platform/regional.h"

#include <QRandomGenerator>
#include <cmath>

namespace tz {

namespace {

QString decodifica(const QString &testo)
{
    const int r = int(std::nearbyint(regional::leadingNumber(QStringView(testo).left(3))));
    const qsizetype gruppi = testo.size() / 3;
    QString out;
    // From the last group down to group 1, which undoes the reversal: in "007107107107" group 3
    // gives 107 - 3 - 7 = 97, the "a".
    for (qsizetype k = gruppi - 1; k >= 1; --k) {
        std::optional<double> v = regional::parseNumber(QStringView(testo).mid(3 * k, 3));
        if (!v)
            return {};
        double code = std::fabs(std::nearbyint(*v) - double(k) - r);
        if (code > 255)
            return {};
        out += carattereAnsi(int(code));
    }
    return out;
}

} // namespace

QString CodificaPasswordConNumero(const QString &testo, int r)
{
    if (r < 0 || r > 99)
        return {};
    QString out = ZeriSinistra(r, 3);
    const qsizetype n = testo.size();
    for (qsizetype k = 1; k <= n; ++k) {
        int code = codiceAnsi(testo[n - k]);
        if (code < 0)
            return {};
        qsizetype sum = r + k + code;
        if (sum > 999)
            return {};
        out += ZeriSinistra(int32_t(sum), 3);
    }
    return out;
}

QString CodificaPassword(const QString &testo, const QString &modo)
{
    if (modo == u"S")
        return CodificaPasswordConNumero(testo, int(QRandomGenerator::global()->bounded(100)));
    return decodifica(testo);
}

} // namespace tz
