#pragma once
// The two plain lists of issued delivery notes of the work-order print
// forms, layouts without code of their own: the notes one line each with
// their summed metres (acteleDDT, print code DDTEL; acteleDDTpro shows the
// reason of transport in place of the delivery date) and each note with one
// line per article (actRieDDT, print code DDTRI). Both run on the
// delivery-note list query (NUMERO, DATA, DATAC, CLIENTE, CAUSALE, ARTICOLO,
// COLLI, METRI), ordered by note and article.
#include "platform/report/report.h"

namespace tz::reports::shipping {

class ActEleDDT : public rpt::Report {
public:
    // `causale`: the acteleDDTpro variant.
    explicit ActEleDDT(bool causale = false);
};

class ActRieDDT : public rpt::Report {
public:
    ActRieDDT();
};

// Registers "acteleDDT", "acteleDDTpro" and "actRieDDT" by class name.
void registerRiepiloghiBolle();

} // namespace tz::reports::shipping
