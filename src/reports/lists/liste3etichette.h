#pragma once
// Two layouts without a list of their own: the sheet of a packing-list check
// by scanning (the pieces not found yet, the pieces found and the scanned
// pieces that do not belong to the list, side by side), and the shipping
// labels of the warehouse's picking requests.
#include "platform/report/report.h"

#include <QStringList>

namespace tz::reports {

// The check sheet. It has no query: the check form writes the three lists
// into the boxes txtlista, txtlista2 and txtlista3 and the title into
// lbltitolo, and a run prints the band once a page: a list longer than its
// box goes on in the same box on the next page, never cut.
class ActControlloPL : public rpt::Report {
public:
    ActControlloPL();
    // What the check form's "Stampa" writes: the title with the packing
    // list's number, then each entry of the three lists followed by a
    // carriage return (character 13 alone), the last one included.
    void riempi(const QString &numeroPL, const QStringList &residue, const QStringList &trovate,
                const QStringList &estranee);
};

// The text of the barcode of a picking request: the request number rounded
// to a whole number, its digits (without the sign) padded with zeros to
// ten, between two asterisks. A text that does not read as a number (an
// empty one included), or one past 32 bits, leaves only the asterisks,
// which draw no bars.
QString testoBarcodeRichiesta(const QString &numero);

// "Etichetta SSCC": one label per picking request, on paper the size of the
// label; no page frame.
class actEticSSCC : public rpt::Report {
public:
    actEticSSCC();
};

} // namespace tz::reports
