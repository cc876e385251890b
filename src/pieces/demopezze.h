#pragma once
// The office piece form's part of the demo: work orders to look at and try
// each command of the form on.
//   yy00071  open, norm STD: closed pieces of grades 1 to 3 with defects, an
//            open piece (not closed yet) with a defect, a scrap piece (9001);
//   yy00072  closed (visited), norm STD: closed pieces and a scrap piece,
//            with defects;
//   yy00073  norm "VRD" (profile VRD): four origin serials, two of them
//            taken by its two pieces (moving pieces into it asks for one);
//   yy00074  norm "KEV" (profile "K&V"): four pieces without serial and four
//            free serials of the customer's rolls ("Assegna matricole K&V",
//            "Crea pezze K&V");
//   yy00075  shipped last June: two pieces on a packing list of a delivery
//            note of last year (the year's next number), the first invoiced
//            (invoice kDemoFatturaAnnoScorso of last year): the office may
//            neither move nor delete it;
//   yy00076  open, without pieces: its exchange pair export/yy00076p.txt and
//            export/yy00076d.txt (three pieces and their defects) is there
//            to import ("Importa").
// Besides, QzPrinters.ini maps the label keys of the norms' slots (Stamp001,
// Stamp002) and of the PDF copy (Stamp099) to the usual PDF printers, so the
// labels print to PDF where one of them is installed.
#include <QString>

namespace tz::pieces {

// The invoice of the shipped work order yy00075: below the invoicing demo's
// (101 to 103, then 104 proposed), which in January are of last year too.
inline constexpr int kDemoFatturaAnnoScorso = 99;

// The demo's work-order code of number n (yy and n on five digits).
QString dispoDemoPezze(int n);

// Runs once per demo: a database that already holds yy00071 is left as it
// is (QzPrinters.ini is written only when missing). `cartella` is the demo
// folder (the exchange pair goes into its [EXP] PercPre folder, export/
// when unset), `connessione` its database, which holds the demo's norm STD
// and customer 1001. Everything in one transaction: false with a message,
// nothing written, when a step fails.
bool preparaPezzeDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::pieces
