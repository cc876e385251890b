#include "statcomune.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/report/format.h"
#include "printing/selezionestampa.h"
#include "reports/lists/cornice.h"

namespace tz::stats {

using namespace Qt::StringLiterals;

ParametriStatistica parametriStatistica(const stampe::SelezioneStampa &sel)
{
    ParametriStatistica p;
    // Option 1 is "tempo globale dispo"; none chosen reads as the other one.
    p.tempoGlobale = sel.opzione(u"optempo"_s) == 1;
    p.stampaCodice = sel.casella(u"chkNome"_s) == 1;
    p.voceSelezionata = sel.voceSelezionata;
    p.dal = sel.campo(11);
    p.al = sel.campo(12);
    p.costoOrario = sel.campo(74);
    p.codice = sel.codice();
    return p;
}

void LayoutStatistica::decoraPagina()
{
    reports::disegnaCornice(*this, reports::testoCodiceStampa(reports::testoPiedeStampa(), parametri.stampaCodice,
                                                              parametri.voceSelezionata));
}

Amount numeroStampato(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

Amount secondiInMinuti(int64_t secondi, int decimali)
{
    // A quotient of whole seconds by 60 is exact at four decimals but for
    // thirds, which never sit on a half: one rounding only.
    return Amount(static_cast<long long>(secondi)).dividedBy(Amount(60)).value_or(Amount()).round(decimali);
}

bool prezziMostrati()
{
    return LeggiIni(pathTarnoIni(), u"Varie"_s, u"Prezzi"_s) == u"S"_s;
}

QString metriAlMinuto(Amount metri, Amount minuti)
{
    if (minuti.isZero())
        return u"0"_s;
    return rpt::formatValue(DbValue(metri.dividedBy(minuti).value_or(Amount())), u"##,##0.0"_s);
}

} // namespace tz::stats

namespace tz::stats {

QString numeroSemplice(Amount valore)
{
    return rpt::plainText(DbValue(valore));
}

} // namespace tz::stats
