#pragma once
// The parts of the demo folder that the areas above the core bring: each
// area's registration (register<Area>Area) adds its rows and files here, as
// it adds its tables to the schema registry, and the demo frame
// (core/demo.h: scriviDatiDemo, createDemoFolder) runs them in the order of
// their turn. A program, or a test, that registers only some areas gets
// only their parts; registering a turn again keeps the first one.
//
// Also here the few writers every part uses, so that a part written by an
// area leaves out, as the core's own rows do, the columns no registered area
// declares.
#include "platform/amount.h"
#include "platform/db/record.h"

#include <QString>
#include <functional>

class QDir;

namespace tz::demo {

// The turns of the areas' rows, in the order they are written, after the
// core's own work orders and pieces, in the frame's one transaction. Later
// turns read and extend the rows of earlier ones: the delivery notes weigh
// the pieces of the packing lists, the shipment of last year names the
// notes' destination, the invoicing month numbers its lists and notes after
// those of the year, the customer orders complete the ledger rows of the
// accounting package's stand-ins.
enum class TurnoRighe {
    PackingList,   // shipping: the packing-list customer, its orders and lists
    Bolle,         // shipping: delivery notes, carriers, destinations
    Spedizioni,    // shipping: a closed order partly shipped last year
    Fatturazione,  // billing: due dates, the accounting packages, price lists, the month to invoice
    OrdiniClienti, // stats: the accounting package's customer orders
};

// The turns of the areas' settings files, in the order they are written
// (new keys are added to a file in the order they are written, so the
// order is part of what the folder looks like).
enum class TurnoFile {
    Etichette,       // labels: the label layouts and their PDF folder
    LogoPackingList, // shipping: the logos at the head of the packing lists
};

// A part's rows: `yy` is the year's two digits the work-order numbers
// start with, `global` the counter the demo's piece numbers are drawn from
// (each part increments it for every piece it writes). A failure fails the
// transaction, whose commit then reports it.
using RigheDemo = std::function<void(Transaction &tx, const QString &yy, int &global)>;
// A part's files in the program folder, each key or file written only when
// missing; false when something could not be written.
using FileDemo = std::function<bool(const QDir &cartella)>;

void registraRighe(TurnoRighe turno, RigheDemo scrivi);
// `cosa` names what is written, for the message of a failure ("the label
// layouts").
void registraFile(TurnoFile turno, FileDemo scrivi, const QString &cosa);

// The frame's side: the registered rows in turn order; the registered files
// in turn order, false at the first that fails, with its `cosa`.
void scriviRigheRegistrate(Transaction &tx, const QString &yy, int &global);
bool scriviFileRegistrati(const QDir &cartella, QString *cosa);

// One row; columns no registered area declares are left out, so the demo
// can be made by a program that knows only some of the areas. A table no
// area declares gets nothing.
RecordResult inserisci(Transaction &tx, const QString &tabella, const RecordValues &riga);
// The same for an update of the rows that match `where`.
void aggiornaDemo(Transaction &tx, const QString &tabella, const RecordValues &valori, const QString &where,
                  const Params &params);
// Whether a registered area declares the table (and the column, when given).
bool tabellaDemo(const QString &tabella, const QString &colonna = {});
// An amount written as a decimal literal ("24.5").
Amount importo(const char *testo);

} // namespace tz::demo
