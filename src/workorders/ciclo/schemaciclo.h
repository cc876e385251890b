#pragma once
// Tables and columns the work-order lifecycle reads and writes beyond the
// core tables: the lifecycle columns of KQ01_SCHEDE, the date of a packing
// list, the origin pieces and the operation log.
namespace tz {

// Declares them (after the core and quality areas), once.
void registerCicloSchema();

} // namespace tz
