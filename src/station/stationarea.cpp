/*
 * Runs the registrations of the station's parts, from operators and devices to label printing, in
 * one fixed sequence. A flag local to the function makes every call after the first return without
 * registering anything again.
 */
#include "stationarea.h"

#include "dispositiviforms.h"
#include "frmtarno.h"
#include "immaginidifetto.h"
#include "operatoridispo.h"
#include "campi/frmnumpos.h"
#include "difetti/registradifetti.h"
#include "finepezza/registrazione.h"
#include "numerazione/numerazione.h"
#include "pezza/schermopezza.h"
#include "labels/demoetichette.h"
#include "labels/stampacartellino.h"
#include "simplified/frmtarnofitt.h"
#include "simplified/frmtarnomini.h"

namespace tz {

void registerStationArea()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a call made from inside one of them returns at once
    // instead of starting the sequence over.
    done = true;
    registerStationOperatoriDispo();
    registerStationDevices();
    registerCatturaImmagini();
    registerFrmTarno();
    registerStationDispoTarno();
    registerStationNumerazione();
    registerStationPezza();
    registerStationCampi();
    registerStationDifetti();
    registerStationFinePezza();
    registerFrmTarnoMini();
    registerFrmTarnoFitt();
    labels::registerLabelPrintSchema();
    // The demo folder's label layouts, which the station prints.
    labels::registraDemoEtichette();
}

} // namespace tz
