#pragma once
// How the parts of one station reach each other: the hooks each part calls
// into the others, held by the station form they serve (FrmTarno's
// `collegamenti`). Every form has its own; a form made by the form registry
// is wired as the program runs it (collegaStazioneTarno) before its load,
// and a test wires the form it builds.
#include "labels/stampacartellino.h"
#include "station/difetti/difettitarno.h"
#include "station/etichette/stampaetichetta.h"
#include "station/finepezza/finepezza.h"

#include <QString>
#include <QTime>
#include <functional>

namespace tz {

class FrmTarno;

// What other parts of the station plug into the form's life. Each is
// optional; an empty one does nothing.
struct AgganciTarno {
    // The operator's arrival in the day log (zerirad.ini [Zerirad] Logga "s").
    std::function<void(FrmTarno &, const QString &operatore)> registraArrivo;
    // AvviaTempi: starts the piece clocks, last step of the load.
    std::function<void(FrmTarno &)> avviaTempi;
    // TimerTempoLavoro, each second.
    std::function<void(FrmTarno &)> tempoLavoro;
    // The unload: the departure in the day log; the program ends after it.
    std::function<void(FrmTarno &)> unload;
    // cmdStartTarno_Click: a new piece, after a load with the piece frame shown.
    std::function<void(FrmTarno &)> avviaPezza;
    // ChiudiPesa: stops the scale (the station reset).
    std::function<void(FrmTarno &)> chiudiPesa;
    // The time of day the clocks read; empty = the system clock.
    std::function<QTime()> orologio;
};

// Where the label print command reaches work built elsewhere: the label
// engine (layout etNum at px1, py1 twips on the printer named, "" = the
// current one; false when no label was made) and the after-print steps
// (tag jobs, closing steps). Empty: no engine (the status line says so), no
// after-print steps. The form sets both when it is built (collegaParti).
struct AgganciStampaTarno {
    std::function<bool(FrmTarno &, int etNum, int px1, int py1, const QString &stampante)> stampaEtichetta;
    // Why a label of the press could not be drawn, asked before the piece
    // is stored (labels::AgganciStampa::rifiutoEtichetta); unset, no check.
    std::function<QString(FrmTarno &, int etNum, const QString &stampante)> rifiutoEtichetta;
    std::function<labels::EsitoDopoStampa(FrmTarno &, const labels::DopoStampa &)> dopoStampa;
};

struct CollegamentiStazione {
    AgganciTarno tarno;                 // the form's life: load, clocks, unload, piece start
    AgganciStampaTarno stampa;          // the label print command
    AgganciFinePezza finePezza;         // the end of piece (the form adds its own controls' at each run)
    AgganciDifettiTarno difetti;        // the defect entry
    AgganciEtichettaStazione etichetta; // the station's label: second copy, defect maps
};

// Wires one station form as the program runs it: the day log, the clocks
// and the scale, the piece start (the form's own parts are joined by its
// constructor). The form registry's factory runs it before the load.
void collegaStazioneTarno(FrmTarno &f);

} // namespace tz
