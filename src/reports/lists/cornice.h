#pragma once
// The page decoration of the list reports: a rounded frame (500 twips inside
// the paper's edges unless told) and a small credit text written upward along the left
// edge, from the frame's bottom corner up (a text longer than the frame
// wraps), drawn by each page header's Format straight on the page, once per
// page. One routine serves every variant; the variants differ only in the
// side text (and, for two of them, a header field the layout fills itself).
#include "platform/report/report.h"

#include <QDateTime>
#include <QString>

namespace tz::reports {

// Frame and side text on the current page of the report; the frame lies
// `rientro` twips inside the paper's edges. The side text starts
// `cimaTesto` twips below the paper's top edge (the frame's top when
// negative) and runs down to the frame's bottom edge; its line stands
// `sinistraTesto` twips from the paper's left edge (150 outside the frame
// when negative).
void disegnaCornice(rpt::Report &report, const QString &testoLaterale, rpt::Tw rientro = 500, rpt::Tw cimaTesto = -1,
                    rpt::Tw sinistraTesto = -1);

// Side texts of the variants.
// Plain: the print credit line of the global settings.
QString testoPiedeStampa();
// Print code: the credit line, then " - stampa: " and the first five
// characters of the selected entry of the print list, when "Stampa codice"
// is ticked.
QString testoCodiceStampa(const QString &piedeStampa, bool stampaCodice, const QString &voceSelezionata);
// Technical document: a fixed text instead of the credit line.
QString testoDocumentoTecnico();

// "dd/mm/yyyy ore hh:mm", the date and time of the closed work-order list.
QString dataOraStampa(const QDateTime &when);
// "Stampa elaborata il " and the date, of the reservation lists.
QString dataStampaElaborata(const QDateTime &when);

// The page footer most lists carry: a rule, "Pagina" N "di" M.
void aggiungiPiePaginaElenco(rpt::Section &pageFooter, rpt::Tw left, rpt::Tw right);

} // namespace tz::reports
