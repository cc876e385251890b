#pragma once
// actListaRiepilogoDifetti01, print codes RDF01 ("Lista Riepilogo difetti
// Ragg.Dispo") and RDF02 ("Lista Riepilogo difetti Analitica"): the
// inspected pieces by customer, article, design, colour, grade and bath and,
// inside each bath, by the additional grouping chosen on the print form
// (its key is the data source's column MyDiv). Each group closes with its
// found metres (none when no piece of it was measured); each customer
// starts a new page. With the grouping by
// weaving mill the loom and the weaving-mill piece number print beside
// every piece.
#include "reports/defects/riep3dife4.h"

namespace tz::reports::defects {

// The print form's additional grouping by weaving mill ("Tessitura").
inline constexpr int kRaggruppamentoTessitura = 9;

class ActListaRiepilogoDifetti01 : public RiepilogoConsegne {
public:
    ActListaRiepilogoDifetti01();

private:
    int lingua() const;
    void traduci(const QStringList &nomi);
};

} // namespace tz::reports::defects
