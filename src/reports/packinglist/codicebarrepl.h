#pragma once

// The packing-list barcode a list footer prints in its pair of barcode
// fields ("bcode1", "bcode2"): whether the code they hold may go out.

#include <QSet>
#include <QString>

namespace tz::rpt {
class Report;
}

namespace tz::reports::packinglist {

// A layout holds one for its print. Code 39 has no small letters: the "x"
// of an extraction list's "x12A" would print as "X", bars that name no
// list. Such a code is refused and said through the prompt service once
// per print for each list number, however many work orders' footers
// carry it.
class ControlloCodiceBarrePL {
public:
    // Whether the data of "bcode1" (its framing "*" aside), asked for by the
    // settings, may print: no data, or data Code 39 carries as written. A
    // refusal names the list `numero` as stored (trimmed).
    bool ammette(rpt::Report &r, const QString &numero);

private:
    QSet<QString> m_detti;
};

} // namespace tz::reports::packinglist
