#pragma once
// The packing-list slips of the warehouse: the packaging note (what ships
// and what stays, work order by work order), the piece-barcode list, the
// stability list and the shipping note. They print in large type on
// portrait pages from the rows their opener gives (the packing-list form
// after a list, the two work-order print forms by print code), and read
// besides only a few counts and notes of their own and the packaging data
// typed on the form that runs them.
//
// The look-ups are a table of functions: the program's read the database of
// the layout's data control and zerirad.ini; tests put their own. A count
// or note that cannot be read stops the run with the reason (the opener
// shows it) rather than printing a blank or a stale number.
#include "codicebarrepl.h"
#include "platform/dbvalue.h"
#include "platform/report/report.h"

#include <QString>
#include <functional>
#include <optional>

namespace tz::reports::packinglist {

// Destination, carrier, notes and shipping date typed for the packaging on
// the form that runs the slip.
struct ImballoPL {
    QString destinazione, corriere, note, dataSpedizione;
};

struct ServiziSlipPL {
    // zerirad.ini of the program folder; a missing key reads empty.
    std::function<QString(const QString &sezione, const QString &chiave)> impostazione;
    // The first column of the first row: Null for no row or a Null value;
    // nullopt when the statement fails.
    std::function<std::optional<DbValue>(const QString &sql, const Params &params)> scalare;
    // The inspection stations of a work order's pieces, ", " between them;
    // nullopt when they cannot be read.
    std::function<std::optional<QString>(const QString &dispo)> macchine;
    QString piedeStampa; // the credit line written along the page
};

class SlipPL : public rpt::Report {
public:
    // The packaging data the opener hands over (empty: none typed).
    ImballoPL imballo;
    // Look-ups of a test; a slip made by the registry reads the database
    // its data control names.
    void imposta(ServiziSlipPL servizi) { m_servizi = std::move(servizi); }
    const ServiziSlipPL &servizi() const { return m_servizi; }

protected:
    SlipPL();
    QString impostazione(const QString &sezione, const QString &chiave) const;
    // A scalar look-up; a failed statement stops the run naming `cosa`.
    DbValue leggi(const QString &sql, const Params &params, const char *cosa) const;
    // The rounded frame 500 twips inside the paper, with the credit line
    // along the left edge when asked.
    void disegnaCorniceSlip(bool conPiede);
    // The global number or the progressive, as [Zerirad] IdPezza asks.
    void mostraNumeroPezza();
    // The page footer: a rule, the print date and time at the left (when
    // the slip has them), "Pagina" n "di" m at the right.
    void aggiungiPiedePagina(rpt::Tw altezza, bool conRegola, bool conDataOra);
    void scriviDataOra();
    // The list footer's barcode check, held for the whole print.
    ControlloCodiceBarrePL m_controlloCodice;

private:
    ServiziSlipPL m_servizi;
};

// The packaging note (print code "PLIMB", and after a packing list).
class ActPLImb : public SlipPL {
public:
    ActPLImb();
};

// The packing list with the customer's piece numbers as barcodes ("PLBCO",
// "PLBCI").
class ActPLBCode : public SlipPL {
public:
    ActPLBCode();
};

// The stability list ("PLSTA"): width, weight and the stability tests of
// every piece.
class ActPLTest : public SlipPL {
public:
    ActPLTest();
};

// The shipping note ("PLSPE"): the work orders of each list with their
// piece counts, a ruled line for a handwritten note, destination and carrier.
class ActPLSpe : public SlipPL {
public:
    ActPLSpe();
};

// The slips, and the retail firm's small list (slipquen.h), registered by
// class name.
void registerSlipPL();

} // namespace tz::reports::packinglist
