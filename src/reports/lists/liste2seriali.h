#pragma once
// The serial-number lists of the work-order print form:
// - ActMATNA: per work order, the customer's announced pieces not yet taken
//   by an inspection, beside the pieces inspected so far and their gross
//   metres (every piece of the work order, scrap and returns included);
// - ActStGravl: per lot of rolls on the chosen delivery notes (delivery
//   note, article, colour, order, reference, work-order date, finishing,
//   dye lot and customer reference all equal) one line with its lot code,
//   rolls and metres, landscape; the print form's note closes it.
// A look-up that fails stops the run.
#include "platform/report/report.h"

namespace tz::reports {

class ActMATNA : public rpt::Report {
public:
    ActMATNA();
};

class ActStGravl : public rpt::Report {
public:
    ActStGravl();
    // The closing note (the print form's "txtnoteco"), set by the opener.
    QString nota;

    // The lot code of a line: day, month letter and last digit of the year
    // of the work-order date (dd/mm/yyyy), then the last two characters of
    // "00" followed by the customer reference and by the dye lot, each
    // trimmed ("05/10/2024", "7", "12" give "05L40712").
    static QString codiceLotto(const QString &data, const QString &riferimento, const QString &bagno);

private:
    int m_rotoli = 0; // rows of the lot line being gathered
};

} // namespace tz::reports
