#pragma once
// actSchedaProvaTEST (" SCHEDA TEST DI LABORATORIO"): one sheet of a test
// register entry. Its rows are one WKPR0000 row; the sheet's text is the RTF
// template of the sheet, read by the report runtime's one RTF reader into
// TestoRTF. The register entry fills the article, design and variant, the
// register number in "Dispo laboratorio:" and in the bar codes; the fields
// of a laboratory work order it has no value for (visit work order and
// piece, test progressive, composition) stay empty. The opener writes the
// sheet's name under "Tipo test:" and the customer's name under "Cliente:".
#include "platform/report/report.h"

#include <QString>

namespace tz::lab {

class ActSchedaProvaTEST : public rpt::Report {
public:
    ActSchedaProvaTEST();
};

// The stamp prefix of a sheet: "(actSchedaProvaCQ) Stampato il " for
// "Allegato Campioni", "(actSchedaProvaTEST) Stampato il " for the others.
QString prefissoStampaScheda(const QString &nome);

void registerActSchedaProvaTEST();

} // namespace tz::lab
