#pragma once
// The stability packing list with notes: the stability list with each
// piece's comment on a line under its row, its coded comments written out
// in the second language of the work order's norm. That language is left in
// the heading's language field for the footers of the work order, whose
// captions follow it.
#include "actplstabi.h"

#include <map>
#include <optional>

namespace tz::reports::packinglist {

const TabellaColonnePL &tabellaColonneStabiNPL();

class ActPLStabiN : public ActPLStabi {
public:
    ActPLStabiN();

protected:
    void dettaglioBeforePrint() override;
    // A heading repeated on a further page of its work order writes the
    // list's language again: the work order's footers still follow its
    // rows' norm.
    void testataBeforePrint() override;
    void piedeDispoBeforePrint() override;
    // The note's descriptions by the leading number of the norm's language
    // ("02" is 2, rounded to a whole number), while the footers compare the
    // code as it is written.
    int linguaCommento() const override;
    // "sc.1 = bon.0" also in the per-grade block of the work order, as the
    // standard list has it.
    bool nobon1sc(NobonPL dove) const override { return ActPLDorvaDorva::nobon1sc(dove); }

private:
    QString secondaLingua(const QString &norma);
    std::map<QString, QString> m_lingueNorma;
    // The norm language the current work order's last row wrote; none
    // before its first row and after its footer.
    std::optional<QString> m_linguaRighe;
};

} // namespace tz::reports::packinglist
