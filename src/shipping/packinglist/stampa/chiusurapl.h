#pragma once
// The packing list of a closed work order's free pieces, for the mail of
// the closure check: a preview that stores nothing, and the provisional
// list recorded once the user wants it sent. Both hand the same request to
// the one composition routine.
//
// The preview composes the list inside its transaction, prints it there in
// the print type the packing-list form would use for the customer (the
// form's opening choice, then the customer's first preset), and rolls the
// transaction back: no list, no piece link and no number outlive it. The
// document is handed back for the closure check to write into its own
// temporary folder and show. Exports, the further presets' copies, the
// customer note, the portal copy and the packaging note belong to a list
// that exists: the preview runs none of them.
//
// The closure check lies in an area that cannot see this one: it reaches
// both routines through its document hooks, which the shipping area
// installs when it registers.
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "workorders/ciclo/documentichiusura.h"

#include <optional>

namespace tz::pl {

// The print controls of the closure check's list: the form's opening state
// and print type, tab 2 in front, the customer in txtCampo(0) with his
// preset 1 loaded, not definitive; no mail or portal PDF and no packaging
// note (the closure check writes the one file itself). With `errore`, why
// the print type cannot be known (TarnoZT.ini there but not to be read).
ControlliPL controlliChiusuraPL(const QString &cliente, const QString &connessione = {}, QString *errore = nullptr);

// The composition request for the pieces the closure check offers (all
// ticked, in its order, found by the ids they were listed with), as a
// provisional single list for the customer.
RichiestaComposizione richiestaChiusuraPL(const QString &cliente, const QList<PezzaLibera> &pezze,
                                          const ControlliPL &c);

// The preview: the document of the list as it would print, nothing stored.
// nullopt when there is nothing to show; the reason has been told (a print
// type that prints nothing, a layout not built yet, a piece gone, a failed
// run).
std::optional<rpt::Document> anteprimaPackingListChiusura(const QString &cliente, const QList<PezzaLibera> &pezze,
                                                          const ServiziStampaPL &s = {});

// The user's Yes: the provisional list of those pieces stored (one
// transaction). False when it could not be; the reason has been told.
bool registraPackingListChiusura(const QString &cliente, const QList<PezzaLibera> &pezze,
                                 const ServiziStampaPL &s = {});

// Puts both into the closure check's document hooks; `s` reaches the
// database, layouts and outputs (the program's own by default).
void installaAgganciChiusuraPL(const ServiziStampaPL &s = {});

} // namespace tz::pl
