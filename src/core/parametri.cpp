#include "parametri.h"

#include "convert.h"
#include "globals.h"
#include "settings.h"

#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"

#include <QDate>
#include <QDir>
#include <cmath>
#include <limits>

namespace tz {

namespace {

constexpr int MaxSezioni = 20;

// The number at the start of a text, rounded half to even; nullopt when the
// result does not fit in 16 bits.
std::optional<int16_t> numeroIntero16(const QString &text)
{
    const double v = roundDecimal(regional::leadingNumber(text), 0, Rounding::HalfEven);
    if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min()
        || v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(v);
}

QString percorsoIni()
{
    const QString &p = globals().PercorsoIni;
    return p.isEmpty() ? pathTarnoIni() : p;
}

} // namespace

int16_t codiceDittaDaTesto(const QString &text)
{
    // A number that does not fit is no company of the accounting package:
    // taking it as 0 ends the start as for an unconfigured company, instead
    // of opening the books of a wrapped-around one.
    return numeroIntero16(text).value_or(0);
}

int16_t attesaDaTesto(const QString &text)
{
    const double v = roundDecimal(regional::leadingNumber(text), 0, Rounding::HalfEven);
    if (!std::isfinite(v) || v <= 0)
        return 0;
    return v >= std::numeric_limits<int16_t>::max() ? std::numeric_limits<int16_t>::max() : int16_t(v);
}

QString LeggiTipoGestionale()
{
    return LeggiIni(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Gestionale")) == u"O"
               ? QStringLiteral("Open")
               : QStringLiteral("Gamma");
}

int16_t CaricaSezioni()
{
    Globals &g = globals();
    g.Sezioni = QStringList(MaxSezioni + 1);
    g.NumeroSezioni = 0;

    if (LeggiIni(percorsoIni(), QStringLiteral("Varie"), QStringLiteral("NoAna")) == u"S") {
        g.Sezioni[1] = QStringLiteral("Unica");
        g.NumeroSezioni = 1;
        return g.NumeroSezioni;
    }

    Query q(g.StringaConnessione);
    if (!q.exec(QStringLiteral("SELECT DescrSezione FROM ENTC0000 WHERE Entita = ? AND Anno = ? "
                               "ORDER BY Sezione"),
                {int(g.CodiceDitta), QDate::currentDate().year()}))
        return 0;
    QStringList lette(MaxSezioni + 1);
    int16_t n = 0;
    while (n < MaxSezioni && q.next())
        lette[++n] = NullInTesto(q.value(0));
    // A walk that ended on a failure read part of the sections: a shorter
    // list would stand as the company's, the sections after the failure
    // unknown to the forms that describe and check a work order's section.
    // Left empty, as for a query that cannot run.
    if (letturaInterrotta(q))
        return 0;
    g.Sezioni = lette;
    g.NumeroSezioni = n;
    return n;
}

bool CaricaParametri()
{
    if (!LeggiParametri())
        return false;
    globals().NumeroSezioni = CaricaSezioni();
    return true;
}

bool LeggiParametri()
{
    Globals &g = globals();
    if (g.PercorsoIni.isEmpty())
        g.PercorsoIni = pathTarnoIni();
    const QString ini = g.PercorsoIni;

    g.StringaConnessione = LeggiIni(ini, QStringLiteral("DataBase"), QStringLiteral("Connessione"));
    g.CodiceDitta = codiceDittaDaTesto(LeggiIni(ini, QStringLiteral("Ambiente"), QStringLiteral("Ditta")));
    g.NomeDittaCorrente = LeggiIni(ini, QStringLiteral("Varie"), QStringLiteral("NomeDitta"));
    g.TipoGestionale = LeggiTipoGestionale();
    g.PiePagina = QStringLiteral("Stampato da ") + g.NomeDittaCorrente
                  + QString::fromUtf16(PiePaginaTrailer);

    return !g.StringaConnessione.trimmed().isEmpty() && g.CodiceDitta != 0;
}

QString motivoCartellaBINonNota()
{
    if (!globals().CartellaBINonLetta)
        return {};
    return QStringLiteral("Impossibile leggere %1 ([Varie] ParBI): la cartella delle statistiche non è nota.")
        .arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni())));
}

void CaricaAmbiente()
{
    Globals &g = globals();
    g.PercorsoIni = pathTarnoIni();
    bool illeggibile = false;
    g.CartellaBI = LeggiIniTutto(pathZeriradIni(), &illeggibile)
                       .value(QStringLiteral("Varie"), QStringLiteral("ParBI"))
                       .trimmed();
    g.CartellaBINonLetta = illeggibile;
    const QString ini = g.PercorsoIni;
    g.IndirizzoIP40 = LeggiIni(ini, QStringLiteral("Ambiente"), QStringLiteral("ZeriradIP40")).trimmed();
    g.AttesaT1 = attesaDaTesto(LeggiIni(ini, QStringLiteral("Ambiente"), QStringLiteral("ZeriradRAL40T1")));
    g.AttesaT2 = attesaDaTesto(LeggiIni(ini, QStringLiteral("Ambiente"), QStringLiteral("ZeriradRAL40T2")));
}

} // namespace tz
