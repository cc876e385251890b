#pragma once
// The stability packing list with notes: the stability list with each
// piece's comment on a line under its row, its coded comments written out
// in the second language of the work order's norm. That language is left in
// the heading's language field for the footers of the work order, whose
// captions follow it.
#include "actplstabi.h"

#include <map>

namespace tz::reports::packinglist {

const TabellaColonnePL &tabellaColonneStabiNPL();

class ActPLStabiN : public ActPLStabi {
public:
    ActPLStabiN();

protected:
    void dettaglioBeforePrint() override;
    // The grade-1 pieces printed without allowance: grade 1's net metres
    // are its gross ones in the per-grade block too, whatever grade the last
    // row left.
    bool nettoScelta1PersPL() const override { return true; }

private:
    QString secondaLingua(const QString &norma);
    std::map<QString, QString> m_lingueNorma;
    std::map<std::pair<QString, int>, QString> m_commenti;
};

} // namespace tz::reports::packinglist
