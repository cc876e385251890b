#pragma once
// The origin serials of a K&V work order, linked from the office: a piece is
// linked to a serial by taking it as its customer piece number, and the
// serial's origin row is marked as taken by the office (KQ21_ZERIRAD "0",
// KQ21_DATAI today), so that no station takes it again. The office may take
// a serial again, whoever took it before.
//
// Serials are read in the order the import stored them (KQ21_ID). Each
// command asks first, then writes in ONE transaction: a failure rolls all of
// it back and one message names the piece and the step. A serial longer
// than the piece's customer number refuses the command before any write.
//
// The commands write the serial itself into KQ02_NUMPEZCLI; edits typed
// into the piece panel and not saved are the form's to save first. After
// them the form reloads the work order (after "Crea pezze K&V" it also
// shows "Mostra anche pezze non chiuse").
#include "core/ricerca.h"
#include "pieces/loadnuovapezza.h"
#include "pieces/operazionipezze.h"

#include <QList>
#include <QString>

namespace tz::pieces {

// The serial search of a work order ("Trova Pezza di origine"): every
// origin row of the work order, free ones first, returning the serial.
RichiestaRicerca richiestaMatricolaKalvio(const QString &dispo, Engine engine);

struct EsitoKalvio {
    EsitoOperazione esito = EsitoOperazione::Annullata;
    int pezze = 0;                     // pieces linked or created
    QList<NuovaPezzaScritta> create;   // cmdKalviocrea: in the serials' order
};

// cmdKalvio: the serial chosen (ctx.scegliMatricola, else the search) becomes
// the customer piece number of the piece `voce` shown; the first origin row
// of the work order with that serial is taken. The piece shown saved by
// another workstation since it was loaded (ctx.versioneCaricata) is
// refused, naming what it changed, nothing written.
EsitoKalvio kalvioPezza(const ContestoOperazioni &ctx, const Amount &voce);

// "Assegna matricole K&V": the n-th serial to the n-th entry of the piece
// list `voci`. Refused, before anything is written, when the counts differ;
// refused inside the transaction, nothing written, when a listed piece is
// another than the list named (ctx.numeriSelezionati) or was saved by
// another workstation since it was listed (ctx.versioniSelezionate).
EsitoKalvio kalvioAssegna(const ContestoOperazioni &ctx, const QList<Amount> &voci);

// "Crea pezze K&V": one new piece per serial of the work order (also a
// serial already taken or already another piece's number), numbered after
// the work order's highest progressive and the table's highest global
// number, grade 0, 0 m, processed today, its serial as customer number.
EsitoKalvio kalvioCrea(const ContestoOperazioni &ctx);

} // namespace tz::pieces
