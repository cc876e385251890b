#pragma once
// The invoicing layouts, registered by class name in the form registry, and
// the issued-invoice detail print as a query job ("StampaDETFA") for the
// work-order print forms, which do not link the layouts.
#include "layoutdettfatt.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace tz::reports::billing {

void registerBillingLayouts();

// The options of the "StampaDETFA" job from its arguments, in this order:
// grouping (optDettFattTR index), format (optDettFattForm index), language
// (txtLingua), "1" when the price box is ticked, the test rate, the
// packaging rate; missing ones keep the print form's defaults. Dorva and
// NoAna come from the settings files; the first-test pair is the invoicing
// form's while it is loaded (see below), its stored defaults otherwise.
OpzioniDETFA opzioniDETFADaArgomenti(const QStringList &argomenti);

// The invoicing form's first-test pair, its txtContab(14) then its
// txtCodPrimaProva, while the form is loaded; none when it is not. The
// billing area, which owns that form, gives the source.
using CoppiaPrimaProva = std::pair<QString, QString>;
void impostaFontePrimaProvaDETFA(std::function<std::optional<CoppiaPrimaProva>()> fonte);

} // namespace tz::reports::billing
