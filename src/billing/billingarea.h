#pragma once
// The invoicing area: the accounting package's stand-in tables and the
// program's own invoice records, and the check of the package's
// registrations against its movements. Registered once, with the areas it
// builds on.
namespace tz {

class SchemaRegistry;

void registerBillingArea();
// The package's tables (registry group "accounting") and the invoice marks
// of the pieces with their log.
void registerBillingSchema(SchemaRegistry &registry);

} // namespace tz
