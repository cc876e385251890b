#include "statsarea.h"

#include "avanzamento.h"
#include "frmstatpers.h"
#include "metrisezione.h"
#include "statconsegna.h"
#include "statmargine.h"
#include "statprod1.h"
#include "statoperatori.h"
#include "statprodaltri.h"

namespace tz {

void registerStatsArea()
{
    // Each statistic registers its forms, layouts and jobs here.
    stats::registerStatProd1();
    stats::registerStatMargine();
    stats::registerStatProdAltri();
    stats::registerStatConsegna();
    stats::registerStatOperatori();
    stats::registerAvanzamento();
    stats::registerMetriSezione();
    stats::registerCostoPersonale();
}

} // namespace tz
