#pragma once
// The test register's entries in the form registry: the form
// frmRegistroProve and the layout actSchedaProvaTEST.
namespace tz::lab {

void registerRegistroProve();

} // namespace tz::lab
