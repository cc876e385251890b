#include "actschedaprovatest18.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test18Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST18"_s;
    p.norma = FonteNorma::Nessuna;
    p.altezzaDettaglio = 14031;
    p.inglese = false;
    return p;
}

} // namespace

ActSchedaProvaTEST18::ActSchedaProvaTEST18() : SchedaProva(test18Profilo())
{
    // From below the sample's identification down to the rule of the notes.
    const ProfiloScheda &p = profilo();
    dettaglio().add<RichText>(u"rt1"_s, {142, p.topTitolo, 10913, p.topNote - 70 - p.topTitolo});
}

void ActSchedaProvaTEST18::riempi(const ValoriModulo &valori)
{
    get<RichText>(u"rt1"_s).setRtf(valori.testo(u"rt1"_s));
}

} // namespace tz::lab
