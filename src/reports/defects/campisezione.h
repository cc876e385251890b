#pragma once
// The bands of the defect sheet and of the piece maps (the map and the loom
// map) are written as tables of fields, one row a field; this is the row and
// what makes its field.
#include "platform/report/report.h"
#include "platform/report/section.h"

#include <QString>
#include <initializer_list>

namespace tz::reports {

// A field: its name, its place and size in twips, the column it shows (""
// none), its fixed text ("" none; UTF-8), its output format, whether it
// shows, and its font: a size of 0 keeps the field's own, bold only when
// asked.
struct CampoSezione {
    const char *nome;
    rpt::Tw x, y, w, h;
    const char *colonna;
    const char *testo;
    const char *formato;
    bool visibile;
    double punti = 0;
    bool grassetto = false;
};

// Adds the fields to the band in their order; a non-empty `famiglia` is the
// face of every one of them.
void campiSezione(rpt::Section &s, std::initializer_list<CampoSezione> campi, const QString &famiglia = {});

// A caption in the report's language that needs more room than there is
// before the value beside it (the control `valore`) takes a smaller type,
// down to 7 points, so that it stays whole and clear of the value; one that
// fits keeps the design size `punti`.
void stringiDidascalia(rpt::Report &r, const QString &nome, const QString &valore, double punti);

} // namespace tz::reports
