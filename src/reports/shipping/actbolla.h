#pragma once
// The five printed delivery notes. Each prints one note: the page furniture
// of arredobolla.h around a body of its own.
//
// - ActBolla ("Standard"): per work order a heading with the customer's
//   incoming note and declared metres, then one line per article text and
//   invoice number.
// - ActBollaPL ("Per Packinglist"): the standard body grouped by packing
//   list, with a blank gap before and after each list.
// - ActBollaSet ("Per articolo"): one line per article, design and colour,
//   the metres of its work orders summed, their incoming notes listed above.
// - ActBollaTalima ("Per Ord.Cli"): the same per customer reference 2,
//   customer order, article, design and colour, with the references and the
//   work order's certification note.
// - ActBollaSet2 ("Per art. + bagno"): per article a heading with its metres,
//   incoming notes and certification, then one line per dye bath with its
//   metres and pieces.
//
// The print run hands the options (LayoutBolla::imposta), sets the data
// control DataControl1 and shows by name the fields its switches ask for
// (txtordine, txtordine2, txtartcli, txtartcli2, RD5, fldstamp, fldstamp2).
#include "layoutbolla.h"

namespace tz::reports::shipping {

class ActBolla : public LayoutBolla {
public:
    ActBolla();
};

class ActBollaPL : public LayoutBolla {
public:
    ActBollaPL();
};

class ActBollaSet : public LayoutBolla {
public:
    ActBollaSet();
};

class ActBollaTalima : public LayoutBolla {
public:
    ActBollaTalima();
};

class ActBollaSet2 : public LayoutBolla {
public:
    ActBollaSet2();
};

// A new layout of the class name ("ActBolla", "ActBollaSet", "ActBollaPL",
// "ActBollaSet2", "ActBollaTalima"); nullptr for any other name.
std::unique_ptr<LayoutBolla> creaLayoutBolla(const QString &classe);

// The class name of each layout.
QString classeLayoutBolla(ModelloBolla modello);

} // namespace tz::reports::shipping
