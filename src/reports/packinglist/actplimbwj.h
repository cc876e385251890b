#pragma once
// The slips that go with the goods: the packaging note of a packing list
// (the sheet for the packing department: the list's packaging data, per
// work order its article, sample, inspection machines and gross metres,
// then the pieces to ship) and the shipping note of a logistics movement.
// Both print, per work order, one line per piece with its number, customer
// number, grade, dye lot, crate and gross metres, in a frame, with the
// print time and the pages at the foot.
//
// The opener gives the rows (DataControl1) and the connection they come
// from; the counts and sums of the slip are read on that same database.
// The packing station, showing a list of the second database, may instead
// write "BIS" into FBis: the counts then go to the second database.
#include "layoutpl.h"

namespace tz::reports::packinglist {

// What both slips share.
class NotaPezzePL : public LayoutPL {
public:
    NotaPezzePL();

protected:
    // The frame 500 inside the paper edges.
    void cornice();
    // One line per piece; the piece number by [Zerirad] IdPezza.
    rpt::Section &aggiungiRighePezze(rpt::Tw altezza);
    // The rule closing each work order, the closing band, the page foot.
    void aggiungiPiedi(rpt::Tw altezzaChiusura, rpt::Tw altezzaPagina);
    // Column rules of the piece grid from `da` to `a`.
    void regolePezze(rpt::Section &s, rpt::Tw da, rpt::Tw a);
    rpt::Field &campo(rpt::Section &s, const char *nome, rpt::Tw l, rpt::Tw t, rpt::Tw w, rpt::Tw h,
                      const char *colonna, const char *testo, double corpo, bool grassetto = false,
                      rpt::Align allinea = rpt::Align::Left);
    // The connection the look-ups read: the second database when FBis reads
    // "BIS" (settings that cannot be read stop the run), otherwise the
    // rows' own.
    QString connessione() const;
    // One value of a scalar look-up as text; empty when there is none (or
    // the second database is named nowhere); a read that fails stops the
    // run.
    QString ritorno(const QString &sql, const Params &params) const;
};

class ActPLImbWJ : public NotaPezzePL {
public:
    ActPLImbWJ();

private:
    void testataFormat();
    void dispoBeforePrint();
    void spedizioneFormat();
    void codiceBarreFormat();
};

} // namespace tz::reports::packinglist
