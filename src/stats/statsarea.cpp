#include "statsarea.h"

#include "avanzamento.h"
#include "demoordiniclienti.h"
#include "frmstatbi.h"
#include "frmstatbistorico.h"
#include "frmstatbirid.h"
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
    // The customer orders the production progress reads, in the demo folder.
    stats::registraDemoOrdiniClienti();
    stats::registerMetriSezione();
    stats::registerFrmStatBI();
    stats::registerFrmStatBIStorico();
    stats::registerFrmStatBIrid();
    stats::registerCostoPersonale();
    // "conferma periodo" of the matrix runs the personnel cost of the period.
    stats::impostaCostoPersonaleBI([](QDate dal, QDate al, QString *errore) -> std::optional<stats::TotaliPersonaleBI> {
        const stats::EsitoCosto e = stats::CostoPersonale(stats::ProfiloCosto::Periodo()).calcola(dal, al);
        if (!e.totali && errore)
            *errore = e.errore;
        return e.totali;
    });
}

} // namespace tz
