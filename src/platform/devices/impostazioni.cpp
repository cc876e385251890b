/*
 * Turns the text of the two settings files into plain values, one key at a time, through the
 * reader functions the caller passes in. The four port sections share one routine; the network
 * keys and the scale's options are read around it. Nothing here raises an error: a number that
 * does not parse or is out of range leaves its field empty, at its default or at 0.
 */
#include "impostazioni.h"

#include <cmath>

namespace tz::devices {

QString dispositivoPredefinito(int numeroPorta)
{
    // Needs a number above 0, since 0 would give /dev/ttyS-1.
    return QStringLiteral("/dev/ttyS%1").arg(numeroPorta - 1);
}

ConfigPorta leggiConfigPorta(const LettoreIni &tarno, const QString &sezione)
{
    ConfigPorta c;
    c.numeroTesto = tarno(sezione, QStringLiteral("NumeroPorta")).trimmed();
    bool ok = false;
    const int n = c.numeroTesto.toInt(&ok);
    // "40000" leaves numero empty; "0" or "-3" is kept, but configurata() is false and no default
    // device is derived.
    if (ok && n >= -32768 && n <= 32767)
        c.numero = n;
    c.impostazioni = tarno(sezione, QStringLiteral("ImpostazioniPorta")).trimmed();
    c.versione = tarno(sezione, QStringLiteral("Versione")).trimmed();
    c.indirizzo = tarno(sezione, QStringLiteral("Indirizzo")).trimmed();
    c.dispositivo = tarno(sezione, QStringLiteral("Dispositivo")).trimmed();
    if (c.dispositivo.isEmpty() && c.configurata())
        c.dispositivo = dispositivoPredefinito(*c.numero);
    return c;
}

namespace {
// A wait in milliseconds: the key's text read as a number, rounded, kept in
// 16 bits; anything else is no wait.
int attesaMsDaIni(const QString &testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Halves go to the even neighbour in the default rounding mode: "2.5" gives 2, "32767.4" still
    // fits.
    const double r = std::nearbyint(v);
    if (r < 0 || r > 32767)
        return 0;
    return int(r);
}
} // namespace

ImpostazioniDispositivi leggiImpostazioniDispositivi(const LettoreIni &tarno, const LettoreIni &zerirad)
{
    ImpostazioniDispositivi s;
    s.contametri = leggiConfigPorta(tarno, QStringLiteral("LettoreCM78"));
    s.dec = tarno(QStringLiteral("LettoreCM78"), QStringLiteral("Dec")).trimmed();
    s.peso = leggiConfigPorta(tarno, QStringLiteral("LettorePeso"));
    s.cimossa = leggiConfigPorta(tarno, QStringLiteral("StampaCimossa"));
    s.zanasi = leggiConfigPorta(tarno, QStringLiteral("StampaZanasi"));
    const QString amb = QStringLiteral("Ambiente");
    s.rete.host = tarno(amb, QStringLiteral("ZeriradIP40")).trimmed();
    bool ok = false;
    const uint porta = tarno(amb, QStringLiteral("ZeriradPorta40")).trimmed().toUInt(&ok);
    // "0", "70000" or no text keeps 9630.
    if (ok && porta > 0 && porta <= 65535)
        s.rete.porta = quint16(porta);
    s.rete.t1 = attesaMsDaIni(tarno(amb, QStringLiteral("ZeriradRAL40T1")));
    s.rete.t2 = attesaMsDaIni(tarno(amb, QStringLiteral("ZeriradRAL40T2")));
    const QString zer = QStringLiteral("Zerirad");
    s.arrPeso = zerirad(zer, QStringLiteral("ArrPeso"));
    s.idPezza = zerirad(zer, QStringLiteral("IdPezza"));
    return s;
}

} // namespace tz::devices
