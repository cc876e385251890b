#pragma once
// The packing list by customer piece ("pz cliente"): the notes list with the
// pieces of each work order in the order of the customer's piece numbers,
// the work orders of one customer order under one group (its packing-list
// note printed once after the group's last work order), the piece's note on
// a line of its own under the row, the customer's piece number printed
// whole, and no dye-lot totals printed.
#include "actpldorvanote.h"

namespace tz::reports::packinglist {

class ActPLDorvaMadre : public ActPLDorvaNote {
public:
    ActPLDorvaMadre();
    // The rows by work order and customer piece, also when "note" or
    // another ordering type is still chosen on the other side of the form.
    int tipoOrdinePL() const override { return 25; }

protected:
    // The customer's piece number prints whole, however long.
    bool accorciaPezzaCliente() const override { return false; }
    // A work order's pieces stand together: one opening each.
    bool sommePerNota() const override { return false; }
    void dettaglioBeforePrint() override;
};

} // namespace tz::reports::packinglist
