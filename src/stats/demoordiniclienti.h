#pragma once
// The production-progress part of the demo folder (core/demoparti.h): the
// accounting package's customer orders of the two invoicing customers with
// their supplier rows. Registered by the statistics area, after the
// invoicing part, whose ledger rows it completes.
namespace tz::stats {

void registraDemoOrdiniClienti();

} // namespace tz::stats
