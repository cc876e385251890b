#pragma once
// The laboratory's part of the demo: a laboratory work order on the office
// pieces' open work order (yy00071) with three tests from the general
// catalogue - PILLING finished, with its result PDF in [Test] PathPDF, so
// "Stampa" opens it; SOL ACQUA to be carried out ("Stampa" opens the result
// form); FORMALDEIDE, done by an outside laboratory, still to be verified.
// [Test] Path and PathPDF are set to folders of the demo when blank, which
// puts the demo's workstation in laboratory mode.
#include <QString>

namespace tz::lab {

// Runs once per demo: a database that already holds a laboratory order of
// yy00071 is left as it is. False with a message when a step fails; the
// tests and the order's data are written in one transaction.
bool preparaLaboratorioDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::lab
