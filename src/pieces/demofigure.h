#pragma once
// The demo's stored figures, made by the office's own recomputation once
// every maker has written its pieces: the hand-written rows give the
// defects, the program gives what follows from them, so that the counts,
// allowances and grades the forms and prints show agree with the rows they
// list (the defect map recounts and re-adds them, and marks a stored grade
// that is not the one its norm gives).
#include <QString>

namespace tz::pieces {

// The work orders the makers wrote without a norm, an invoicing customer
// or a price take what the work-order form fills in for their customer
// (caricaCliNorm): the standard norm of the customer's parameters, its
// "invoice to" customer (KQ12_CLIFAT, else the customer itself) and its
// first price, the standard one the form gives or offers first.
// So their pieces are graded by the norm, and the invoicing preview, which
// takes every shipped and inspected order, proposes no order without
// customer or price that its registration would refuse. Run before the
// figures; a work order whose customer has no parameters keeps what it
// has. One transaction; false with the reason.
bool schedeDemoDaiClienti(const QString &connessione, QString *errore = nullptr);

// The work orders the makers wrote without a VAT section (Null or 0) take
// `sezione`, the workstation's [Fatturazione] SezioneIva that the work-order
// form gives a new order, so that every demo order can be invoiced. One
// statement; false with the reason.
bool sezioniIvaDemo(const QString &connessione, int sezione, QString *errore = nullptr);

// Every piece of the database in turn: its counts by size (ContaDifetti);
// where its work order names a norm that exists, each defect's allowance,
// the piece's allowance, commercial metres and points
// (RicalcolaBonificoPezza) and, but for a suspended piece (progressive 7000
// to 7999, graded when it is finished), its grade (ricalcolaSceltaPezza).
// Each piece in its own transactions. False with the pieces that failed,
// one line each; the others are stored.
bool ricalcolaFigureDemo(const QString &connessione, QString *errore = nullptr);

} // namespace tz::pieces
