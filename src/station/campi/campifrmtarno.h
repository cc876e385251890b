#pragma once
// The numbered fields of the station form wired to their logic: every key
// typed into a field goes through TastiCampi before it is typed, every
// change of a field's text runs the change reactions, entering a field its
// focus handling, leaving it the validation and the leaving step (a move
// made by Enter has been checked already and is not checked twice), and the
// panel count follows the panel length and the counter.
//
// The form's numbered fields serve as the view (locked = read-only); its
// other controls (hidden frames, the Qvd panels, the command bar) are
// reached by their names through the form's ControlliStazione. The hooks
// that are the form's (the scale, the work order load, the changes state)
// are answered here; the hooks into the work
// of other parts of the station (end of piece, piece start, origin pieces,
// piece load, defect list reload, label print) are left to whoever wires
// them through agganci().
#include "station/campi/contestocampi.h"
#include "station/campi/controllicampi.h"
#include "station/campi/reazionicampi.h"
#include "station/campi/tasticampi.h"

#include <QObject>
#include <memory>

namespace tz {

class ControlliStazione;
class FrmTarno;
struct PezzaStazione;

// The piece the form shows, as the grading reads it: the numbered fields,
// the counter, the side shown, the defect list and the panel and garment
// sizes the station holds (the ones the defect entry and the save take).
PezzaStazione campiFrmPezza(FrmTarno &f);
// The sizes a computation on campiFrmPezza asked for, back on the station
// for the following rows and pieces.
void misureInStazione(FrmTarno &f, const PezzaStazione &p);

class CampiFrmTarno : public QObject {
public:
    explicit CampiFrmTarno(FrmTarno &form);
    ~CampiFrmTarno() override;

    StatoCampi &stato() { return m_stato; }
    AgganciCampi &agganci() { return m_c.agganci; }
    ReazioniCampi &reazioni() { return m_reazioni; }
    ControlliCampi &controlli() { return m_controlli; }
    TastiCampi &tasti() { return m_tasti; }
    // The panels of the piece counted again from the panel length and the
    // counter (the form runs it at every change of either).
    void contaPannelli();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int indice(QObject *o) const;
    void vaiA(int fuoco);
    void uscita(int indice);
    // What the station shows now into the recovery file (unless the file
    // still holds a lost piece waiting for "RECU").
    void scriviRecupero();
    void collegaVista();
    void collegaForm();

    FrmTarno &m_form;
    ContestoStazione m_st;
    ControlliStazione &m_k;
    StatoCampi m_stato;
    ContestoCampi m_c;
    ReazioniCampi m_reazioni;
    ControlliCampi m_controlli;
    TastiCampi m_tasti;
    bool m_daInvio = false;
    // The field last entered (its entry come up, or typed into): one the
    // focus only passed through (taken back by a refusal before its entry
    // came up) is not left either.
    int m_entrato = -1;
};

} // namespace tz
