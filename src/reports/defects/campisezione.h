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

// The group of one piece in a defect report's rows, named `nome`, of height
// `altezza`: it breaks where the progressive (`progressivo`) changes, and
// also where the piece's own work-order code, as its row stores it
// (KQ02_COD_NUMERO_KQ01, the importer's blank kept), changes. Two pieces of
// one progressive can follow each other with no work-order row between them
// to tell them apart: their work order is not on file (its columns Null on
// both), or the one work order on file takes its pieces under both
// spellings ("2400101" and "2400101 "). On the progressive alone they were
// one group: one piece's line, counts and allowance went unprinted and its
// defects stood under the other's.
rpt::Section &aggiungiGruppoPezza(rpt::Report &r, const QString &nome, rpt::Tw altezza,
                                  const QString &progressivo = QStringLiteral("KQ02_COD_PROG"));

// The work order of the current row's piece, as the piece's row stores it
// (KQ02_COD_NUMERO_KQ01, the importer's blank kept); the work order's code
// where the rows carry no piece column. What a band reads of its own piece
// (counts, allowance, grade) is read under it: by the work order's code, the
// second of two pieces of one progressive, "2400101" and "2400101 ", read
// the first's.
QString dispoDellaPezza(const rpt::Report &r);

// A caption in the report's language that needs more room than there is
// before the value beside it (the control `valore`), or than its box holds
// on one line, takes a smaller type, down to 5.5 points, so that it stays
// whole and clear of the value and of the line under it; one that fits
// keeps the design size `punti`.
void stringiDidascalia(rpt::Report &r, const QString &nome, const QString &valore, double punti);
// The same for a caption with no value beside it: one line of its box.
void stringiDidascalia(rpt::Report &r, const QString &nome, double punti);

// A piece's comment with its codes spelled out in `lingua`, for the band
// that prints it (and the sheet's file line beside it): the descriptions
// carry the alert mark that shades the map, so a read that fails throws and
// the run stops with the message rather than print the comment bare.
QString commentoDellaBanda(const QString &commento, int lingua, const QString &connessione);

// The caption of a length in yards from its metre caption: the metre unit
// gives way to "Yds.", at the start of an Italian caption ("Mt.dichiarati":
// "Yds.dichiarati") or wherever a translation carries it ("Measured mts":
// "Measured Yds."). A caption without a metre unit loses its first three
// characters to "Yds."; one that already reads in yards stays as it is.
QString didascaliaInYarde(const QString &metri);

} // namespace tz::reports
