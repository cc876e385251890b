#pragma once
// Three defect listings of the selected work orders: the pieces by box
// (the piece line of the piece summary, without totals or grade check),
// the defects counted by code (with their allowance where the installation
// asks for it), and every defect of one work order under its piece (or,
// in the packing-list profile, of the pieces of one packing list).
#include "riepilogo_cornice.h"

#include "platform/report/outputsink.h"

namespace tz::reports {

class ActDifeC : public Riepilogo {
public:
    ActDifeC();
};

class ActDife3 : public Riepilogo {
public:
    ActDife3();
};

// Every defect under its piece. Profiles:
// - Disposizione (ActDifeDispo): one work order, its data in the page
//   header with the frame, each piece with its figures and comment;
// - PackingList (ActDifeDispo2): the pieces of one packing list, its id in
//   the page header, a heading per work order and per piece with the
//   defect's code, size, metres, allowance and description; no frame.
class ActDifeDispo : public Riepilogo {
public:
    enum class Profilo { Disposizione, PackingList };
    explicit ActDifeDispo(Profilo profilo = Profilo::Disposizione);
    Profilo profilo() const { return m_profilo; }

private:
    Profilo m_profilo;
};

// The rows of the work-order profile, for every opener of the work order's
// defect list: every defect of the work order (its two "?", bound with
// parametriDifettiDispo), whatever its state or its piece's range, with its
// piece, its work order and the description of its code. A code names a
// defect within its group, so the code table is joined on both: a code used
// in two groups gives one row. `filtri` (SQL beginning with " AND") narrows
// the pieces. Ordered by work order, piece and start metre.
QString sqlDifettiDispo(const QString &filtri = {});
// The found metres over the list's heading: the sum of the gross metres of
// the work order's pieces, as Ritorno (Null for a work order without
// pieces); its two "?" bound with parametriDifettiDispo. `filtri` (SQL
// beginning with " AND") narrows the pieces, as for the list.
QString sqlMetriDifettiDispo(const QString &filtri = {});
// The work order as typed, trimmed, and the same code with the one blank
// after it that an importer leaves on a work order, its pieces and their
// defects: two values of the column itself, which its index serves.
Params parametriDifettiDispo(const QString &dispo);

// " FROM" the defects with their pieces, work orders and defect codes, left
// joined, every list of defects starts from: each defect under its piece
// (its work order's code as stored or with the one blank an importer
// leaves, and its progressive), of a work order kept under both spellings
// the piece of its own spelling (the other's where that has none); the
// work order by stessoCodiceDellaPezza on `colonnaDispo`; the defect's code
// within its group, of a code kept under both spellings its own. The
// defects of one work order (its list, its points) name the work order by
// the defect's own code, KQ03_COD_NUMERO_KQ02, which their selection reads
// (a defect whose piece is gone keeps its work order); the defects of the
// pieces of a packing list by the piece's, KQ02_COD_NUMERO_KQ01: of twins
// the work order of the piece on the list, which the other may not be.
QString daDifettiPezzeESchede(const QString &colonnaDispo);

// " FROM" the work orders with their pieces and each piece's defects, left
// joined, every print of defects per work order starts from: each piece
// under its work order as stored or with the one blank an importer leaves,
// each defect under its piece; of two work orders kept under both
// spellings, each takes only the pieces its own code names, and each piece
// only the defects of its own spelling (else every piece printed under
// both work orders, with both twins' defects).
QString daSchedePezzeEDifetti();

// The rows of the packing-list profile: every defect but those of code
// "AL" of the pieces whose packing-list link is the id, with its piece,
// work order and defect code, by work order and piece.
QString sqlDifettiPackingList();
// The packing list's id from its number and year as typed (trimmed): 0
// when no list has them; nullopt when the database cannot be read.
std::optional<int64_t> idPackingList(const QString &numero, const QString &anno, const QString &connection);
// The defect list of the packing list of that number and year on the
// connection, shown in the preview; a failed look-up stops it.
rpt::RunResult runDifettiPackingList(rpt::OutputSink &sink, const QString &connection, const QString &numero,
                                     const QString &anno);

} // namespace tz::reports
