#pragma once
// Delivery notes ("bolle", DDT): the head row KQ16_BROGLIACCIO, numbered per
// year, whose goods are the packing lists that carry its number and year
// (KQ04_N_BOLLA, KQ04_ANNO_B; "0" = on no note) and, through them, their
// pieces. Plain logic: the form fills the requests; these functions ask
// their questions through the prompt service before any transaction opens,
// write each note in one transaction, and tell the user only after the
// commit.
namespace tz {

// Declares the delivery-note tables and the columns they add to shared ones.
void registerDdtSchema();

} // namespace tz
