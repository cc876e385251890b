#pragma once
// Registration of the invoices to issue ("&Registra" of the invoicing form):
// the pieces of the list get the invoice number and date and, for the
// accounting package of kind "Open", every invoice of the list becomes a
// journal (header and rows) in the package's tables; for kind "Gamma" the
// package's import command can be started afterwards.
//
// Order of work, so that nothing is ever half-written:
// 1. Every check, before anything is asked or written: the codes typed on
//    the form (32-bit, not negative), the invoice date and number, the
//    number already used on pieces of the same VAT section and year or in
//    the package (journal headers, or document headers for "Gamma"), the
//    list's shape (blocks, end row, a customer for every invoice, at most
//    500 in-stock entries per invoice, a price for every group with metres
//    to invoice, the language of the test names), the customers in the
//    package's tables ("Open"), and the pieces: those of the selection (a
//    list made by the preview) still to invoice must be the very ones the
//    preview found, at the prices its work-order rows showed, and the
//    pieces a wizard handed over must exist, be free and have the metres,
//    the delivery (note, or none) and the work order's price it showed.
//    The pieces and the prices are checked again inside the transaction.
// 2. The question "Conferma registrazione fatture nel Gestionale ?".
// 3. One transaction: the piece marks under the pieces' lock (one set-based
//    statement over the selection's pieces not yet invoiced, with one log
//    row per piece; or, for a wizard's list, the pieces named by work order
//    and progressive, still free), then the journals. The journals are
//    written from the list, so the marked pieces must be the very pieces
//    the list was made from: when they are not (another workstation
//    invoiced some after the preview, or while the question was open),
//    everything rolls back with the message that the preview is out of
//    date. A
//    failure anywhere rolls everything back (marks, journals, numbering,
//    processing marks) and is reported, and written to txtErrLog.
// 4. The closing messages, and for "Gamma" the import command, started as
//    a program with its argument list (never through a shell).
//
// Each invoice's payment terms are its own customer's (CG44_CODPAG_CG62).
// An invoice whose customer to invoice is 0 ("Medesimo") is registered for
// the customer of its work orders when they all have the same one, and
// refused otherwise.
// "Unico criterio pezze evase con DDT" and "Fattura per DDT\Art." write the
// metre rows from the marked pieces: each journal from its own customer's.
// A list with two invoices for one customer is refused with either option
// (they would both get that customer's pieces), and a marked piece whose
// customer has no invoice in the list rolls the registration back.
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "core/ricerca.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <cstdint>

namespace tz {

class PromptService;

struct EsitoRegistrazione {
    enum class Stato {
        Rifiutata,     // a check refused the list; nothing was asked or written
        NonConfermata, // "No" to the question; nothing was written
        Registrata,
        Errore,        // the transaction failed and was rolled back
        // The pieces to mark were no longer the preview's (another
        // workstation invoiced some meanwhile): rolled back, nothing written.
        AnteprimaNonAggiornata,
    };
    Stato stato = Stato::Rifiutata;
    QString messaggio;            // why it was refused or failed
    QList<int64_t> brogliacci;    // journal numbers written ("Open")
    int64_t pezzeMarcate = 0;
    bool anomalie = false;        // price-list warnings were logged (the form stays open)
    bool comandoAvviato = false;  // "Gamma": the import command was started
    bool chiudiForm() const { return stato == Stato::Registrata && !anomalie; }
};

// `pezze` is the selection of the last preview and `anteprima` the pieces it
// then found still to invoice (improntaPezzeDaFatturare); both are ignored
// for a wizard's list (txtMode "Wizard"), whose rows name its pieces.
// Only pieces not yet invoiced are marked; when they are not the preview's
// (or the wizard's), nothing is written and the run ends with
// AnteprimaNonAggiornata. `conn` is the main database (empty: the main one).
// The accounting-package kind is p.txtTipoGestionale when it is "Open" or
// "Gamma", else the global setting. Changes on `p`: txtErrLog (the run's
// log), txtDatiRegFatt(0) and (1) for a list made by the preview, chkTalima
// unticked after the rebuild per delivery note and article.
EsitoRegistrazione registraFatture(ParametriFattura &p, const LstDispo &lista, const CondizioneSql &pezze,
                                   const ImprontaPezze &anteprima, const QString &conn, PromptService &prompt);

// The accounting package's import command as a program and its arguments,
// split as a command line is (quotes group, no shell); empty when blank.
QStringList argomentiComandoGestionale(const QString &comando);

} // namespace tz
