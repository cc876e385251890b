#pragma once
// Listings of master-data tables, printed from the forms that maintain
// them: the comment table, a customer's colour folder, the customer
// parameters and the operators. The table listing is ActShowTab.
#include "elenco.h"

namespace tz::reports {

// The comment table: code, the Italian comment and under it the English,
// French and German ones; a rule closes each comment. The opener writes
// the title "Tabella commenti" into lbltitolo.
class actCommenti : public rpt::Report {
public:
    actCommenti();
    CodiceStampa codiceStampa = CodiceStampa::alCaricamento();
};

// A customer's colour folder; the opener writes the title into LBLINT
// (titoloCartellaColore).
class ActCCOL : public rpt::Report {
public:
    ActCCOL();
};
QString titoloCartellaColore(const QString &codiceCliente, const QString &ragioneSociale);

// The customer parameters with the customer's name, on landscape paper.
class ActCLI : public rpt::Report {
public:
    ActCLI();
};

// The operators. ActControlloPOS is the same list (nothing opens it).
class ActUtenti : public rpt::Report {
public:
    ActUtenti();
};
using ActControlloPOS = ActUtenti;

} // namespace tz::reports
