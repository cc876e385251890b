#pragma once
// Registration of the packing-list print routines: the direct print as a
// job of the form registry ("StampaDirettaPL", argument the list id), so a
// caller can reach it by name; the closure check's packing-list preview and
// recording through its document hooks.
namespace tz::pl {

void registerStampaPL();

} // namespace tz::pl
