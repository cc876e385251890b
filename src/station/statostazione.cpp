/*
 * Converts the station's piece state to and from its word, hands out and joins the marks of
 * inspections, and works out the yearly piece numbers. Both conversions read one table, so a new
 * state needs a single entry there. The StationState belongs to the caller, and contrassegnoPezza
 * is the one function here that writes to it.
 */
#include "statostazione.h"

#include <QUuid>

namespace tz {

namespace {
struct StatoStazioneParola {
    StatoPezza stato;
    const char16_t *parola;
};
const StatoStazioneParola kStatoStazioneParole[] = {
    {StatoPezza::Chiusa, u"CHIUSA"}, {StatoPezza::Scarto, u"SCARTO"}, {StatoPezza::Riapri, u"RIAPRI"},
    {StatoPezza::Sospesa, u"SOSPESA"}, {StatoPezza::Nuovo, u"NUOVO"},
};
} // namespace

QString parolaStatoPezza(StatoPezza s)
{
    for (const auto &p : kStatoStazioneParole)
        if (p.stato == s)
            return QString::fromUtf16(p.parola);
    return {};
}

QString contrassegnoPezza(StationState &stato)
{
    if (stato.contrassegno.isEmpty())
        stato.contrassegno = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return stato.contrassegno;
}

namespace {
constexpr int kLunghezzaContrassegnoUnito = 18;
constexpr QChar kTraContrassegni = u'+';
} // namespace

QString contrassegniUniti(const QString &registrati, const QString &nuovo)
{
    const QString r = registrati.trimmed();
    if (r.isEmpty() || r == nuovo)
        return nuovo;
    // A value that joins two already: its latest stays beside the new one.
    const QString ultimo = r.section(kTraContrassegni, -1);
    if (ultimo.left(kLunghezzaContrassegnoUnito) == nuovo.left(kLunghezzaContrassegnoUnito))
        return r;
    // With "A+B" stored and C new, this gives "B+C". The cut has to be the one
    // contrassegnoNeiContrassegniUniti makes, or a joined mark is no longer found.
    return ultimo.left(kLunghezzaContrassegnoUnito) + kTraContrassegni + nuovo.left(kLunghezzaContrassegnoUnito);
}

QStringList contrassegnoNeiContrassegniUniti(const QString &contrassegno)
{
    const QString corto = contrassegno.left(kLunghezzaContrassegnoUnito);
    return {corto + kTraContrassegni, kTraContrassegni + corto};
}

StatoPezza statoPezzaDaParola(const QString &parola)
{
    for (const auto &p : kStatoStazioneParole)
        if (parola == QStringView(p.parola))
            return p.stato;
    return StatoPezza::Nessuno;
}

std::pair<qint64, qint64> rangeAnnualePezze(int anno)
{
    // The second remainder lifts a negative year into 0 to 99: -1 gives 99, 2024 gives 24.
    const qint64 aa = ((anno % 100) + 100) % 100;
    return {aa * 100000000LL, aa * 100000000LL + 99999900LL};
}

} // namespace tz
