#pragma once
// Registration of the packing-list print routines: the direct print as a
// job of the form registry ("StampaDirettaPL", argument the list id), so a
// caller can reach it by name.
namespace tz::pl {

void registerStampaPL();

} // namespace tz::pl
