#pragma once
// The invoicing part of the demo folder (core/demoparti.h): the invoices
// already issued with their due dates, the "Open" and "Gamma" accounting
// packages' side of the two invoicing customers, their price lists and
// invoicing parameters, and a month of delivered work to invoice.
// Registered by the billing area.
namespace tz {

// The invoicing customers' ledger in the accounting package (mastro and
// conto; the sub-account is the customer code), as the demo's customer
// orders name them too.
inline constexpr int kMastroClientiDemo = 155;
inline constexpr int kContoClientiDemo = 2;

void registraDemoFatturazione();

} // namespace tz
