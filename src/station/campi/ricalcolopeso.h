#pragma once
// The piece scaled to its real weight per square metre (typing T in the
// repeat field after the end of a piece): when the counter's metres do not
// match the fabric, the ratio real / computed weight per square metre
// divides the gross metres (one decimal), the repeat (57, or 701 while
// FrmSartena is shown; whole) and the position of every defect row of the
// piece (one decimal); then the defect list is reloaded and the piece saved.
//
// Two questions and the real weight are asked first; a weight of 0, not a
// number, a cancelled box, or no computed weight to compare with gives "Il
// peso al metro quadro inserito non è valido" and changes nothing. The piece
// row and the defect rows are corrected in one transaction: all or none. A
// defect row is moved only when exactly one row of the piece matches its
// code, size and start; a measurement row (ALT, STF, STS, SPA) keeps its
// end, RAP moves both ends.
#include "station/campi/contestocampi.h"

namespace tz {

class RicalcoloPeso {
public:
    explicit RicalcoloPeso(ContestoCampi &c) : m_c(c) {}
    // True when the piece was rescaled and stored.
    bool esegui();

private:
    ContestoCampi &m_c;
};

} // namespace tz
