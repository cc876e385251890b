#pragma once
// The local time zone, fixed once at start. With TZ unset the C library
// looks at /etc/localtime again at every conversion of a local time (a
// stat of the file each time, to see whether it changed), and the program
// converts one for each date it reads from the database or writes into a
// file: a list of ten thousand pieces paid for ten thousand looks. Naming
// the same file in TZ makes the library read it once. A program already
// given a TZ keeps it; where /etc/localtime is missing nothing changes
// (the library then keeps to UTC either way). A change of the machine's
// zone is seen at the program's next start.
namespace tz {

void fissaFusoOrario();

} // namespace tz
