#pragma once
// The master-data tables: customer and general articles, divisions,
// defect codes, comment codes and defect groups, each kept in its record
// form.
namespace tz {
void registerMasterdataArea();
}
