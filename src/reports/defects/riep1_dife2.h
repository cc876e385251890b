#pragma once
// The piece summary with comments: per work order a block with its data and
// four metre totals over all of its pieces (found, scrap, commercial,
// allowance capped at the declared metres), then one line per piece with
// its number, metres, weight, widths, grade (a stored grade that differs
// from the norm's marked "*") and comment texts. A work order none of whose
// pieces holds gross metres shows no found metres. The progressive profile
// adds the customer's article code and prints yards for the work orders and
// customers that ask for them.
#include "riepilogo_cornice.h"

namespace tz::reports {

// The piece line of the piece summaries, one group a piece (its progressive
// under its own work-order code, aggiungiGruppoPezza): work order "-" piece
// number, metres, weight, widths, grade, comment texts, and the hidden
// allowance, net metres, comment and lot.
rpt::Section &aggiungiRigaPezza(rpt::Report &report);

class ActDife2 : public Riepilogo {
public:
    enum class Profilo { Generale, Progressivo }; // ActDife2, ActDife2p
    explicit ActDife2(Profilo profilo = Profilo::Generale);

private:
    void intestazioneDispo();
    void rigaPezza();
    bool inYarde();
    int lingua() const;
    QString connessione() const;

    Profilo m_profilo;
    QHash<QString, QString> m_captions; // designed captions by control
};

} // namespace tz::reports
