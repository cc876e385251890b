#pragma once
// The captions and values of the piece, packing-list, log and reservation
// lists: Arial 8, captions bold and on one line.
#include "platform/report/report.h"

namespace tz::reports::liste3 {

inline rpt::Label &etichetta(rpt::Section &s, const QString &nome, const rpt::TwRect &r, const QString &testo)
{
    rpt::Label &l = s.addLabel(nome, r, testo);
    l.font = rpt::FontSpec{QStringLiteral("Arial"), 8, true};
    l.wordWrap = false;
    return l;
}

inline rpt::Field &campo(rpt::Section &s, const QString &nome, const rpt::TwRect &r, const QString &dato,
                         const QString &formato = {})
{
    rpt::Field &f = s.addField(nome, r, dato, formato);
    f.font = rpt::FontSpec{QStringLiteral("Arial"), 8};
    return f;
}

} // namespace tz::reports::liste3
