#pragma once
// The office piece form's ways of opening and its selection of pieces across
// work orders, as plain logic: the form only shows what these return.
//
// Opening: the opener hands its intention as named pairs (argomentiform.h):
//   stato  "AnaDispo"          one work order in the list view (`dispo`,
//                               `kalvio` "1" shows the K&V buttons);
//          "StPez" + number    print that piece of `dispo`, then close;
//          "QAX" / "QAXscelta" print the piece `pezza` (global number) of
//                               `dispo` and end the program ("QAXscelta"
//                               lets the user choose the label layout first);
//   vista  "selezione"         the selection panel in front (menu entry);
// anything else (or no "stato") opens the plain form.
//
// Selection: one statement over the pieces, each typed value bound, the
// work orders' conditions asked of the work orders and the packing list
// joined: one row per piece, with or without defects. The grid's twenty columns put the workplace's piece number second
// and the other number last. Rows are read page by page (ModelloGriglia), so
// a selection of every piece in the database opens at once, and the form has
// the pieces counted in the background while the first page shows.
#include "core/ricerca.h"
#include "platform/db/connectioninfo.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {
class ModelloGriglia;
}

namespace tz::pieces {

// The columns the selection reads that areas outside this module's own
// dependencies declare (a piece's invoice marks, the packing list's number),
// declared alike here.
void registerSelezionePezzeSchema();

// ---------------------------------------------------------------- opening

enum class ModoApertura {
    Nessuno,   // plain form, nothing to do at activation
    AnaDispo,  // load the handed work order, list view in front
    StPez,     // load the work order, print one piece's labels, close the form
    QAX,       // print the piece's labels and end the program
    QAXscelta, // the same, offering the choice of label layout first
};

enum class VistaIniziale { Pezza, Lista, Selezione };

struct Apertura {
    ModoApertura modo = ModoApertura::Nessuno;
    VistaIniziale vista = VistaIniziale::Pezza;
    QString dispo;          // the work order handed over (trimmed)
    QString pezza;          // StPez: the piece text; QAX modes: the global number
    bool kalvio = false;    // the K&V buttons shown
    bool dispoBloccata = false; // the work-order field and its search disabled
    bool stampaAllAvvio = false;
    bool sceltaLayout = false;  // QAXscelta
    bool chiudeForm = false;    // StPez: the form closes after its print
    bool terminaProgramma = false; // QAX modes
};

// What the opener's text asks for. Mode texts compare exactly (case counts).
Apertura leggiApertura(const QString &argomento);
// The text an opener hands for that opening (the inverse of leggiApertura).
QString componiApertura(const Apertura &a);

// ---------------------------------------------------------------- selection

// "Stato Disposizioni": the option buttons in their order.
enum class StatoDispo { Tutte = 0, Aperte = 1, Spedite = 2, Visitate = 3, AperteEVisitate = 4 };

// The selection panel's fields as typed (texts as they stand in the boxes).
struct FiltriSelezione {
    QString daData = QStringLiteral("01/01/2000");   // "Da Data"
    QString aData;                                    // "A Data" (the form writes today)
    QString daPezza = QStringLiteral("0");           // "Da Pezza Numero"
    QString aPezza = QStringLiteral("9999999");      // "A Pezza Numero"
    QString daDispo = QStringLiteral("00000000");    // "Da Disposizione n."
    QString aDispo = QStringLiteral("ZZZZZZZZ");     // "A Disposizione n."
    bool listaDispoAttiva = false;                   // frame "Selezione disposizioni" shown
    QStringList listaDispo;                          // its list
    bool includiNonChiuse = false;                   // "includi pezze non chiuse"
    StatoDispo stato = StatoDispo::AperteEVisitate;
    QString articolo, disegno, variante;             // "Selezione articolo"
    QString cliente;                                 // "Selezione cliente"
};

// The prepared statement, or the message that refuses the filters.
struct SelezionePreparata {
    bool ok = false;
    QString messaggio; // why the filters are refused (nothing selected)
    QString sql;       // the grid's columns, one row per piece
    Params params;
    // The range fields as the form is to show them after the search: a
    // range typed upside down is turned round (work orders, dates).
    QString daDispo, aDispo, daData, aData;
    bool dispoScambiate = false;
    bool dateScambiate = false;
};

// `generale`: the workplace numbers pieces by their global number
// (zerirad.ini [Zerirad] IdPezza exactly "generale").
//   - piece range: the workplace's number between the two bounds; an empty
//     bound leaves that side open, a bound that is not a number refuses the
//     search; a lowest number above the highest selects nothing;
//   - work orders by the list when its frame is shown (an empty list refuses
//     the search), else by the range, turned round when upside down;
//   - work-order date between the two days (a work order without a date
//     counts as 1 January 2000); an empty day leaves that side open, a text
//     that is not a date refuses the search, days upside down are turned round;
//   - article, design, variant and customer only when typed.
SelezionePreparata preparaSelezione(const FiltriSelezione &f, bool generale, Engine engine);

// The work-order search of the selection panel ("Trova Disposizione"): the
// work orders of the state chosen, newest code first, returning the code.
// An empty customer leaves the search to every customer, as the selection
// itself does; a typed one is bound.
RichiestaRicerca richiestaRicercaDispo(StatoDispo stato, const QString &cliente);
// The office form's own work-order search and the destination of a move or
// a duplication: the open work orders by code, oldest first, with their
// date and customer, returning the code. With `ancheChiuse` (the
// maintenance form's box for closed work orders) every work order.
RichiestaRicerca richiestaDispoAperte(bool ancheChiuse = false);

// The grid's captions in the workplace's order.
QStringList colonneGriglia(bool generale);
// The select list of the grid of one loaded work order: the same columns
// without the work order's own, the grade in the norm's notation (ScCLI)
// third (pieces as "p", packing list as "l").
QString campiGrigliaDispo(bool generale);

// The workplace's mode read afresh (zerirad.ini [Zerirad] IdPezza): whether
// its office lists name pieces by global number. A file that stands but
// cannot be read is no file without the key: it says so, ending with
// `nonFatto` (what the caller then does not do), and gives nullopt.
std::optional<bool> idPezzaGenerale(const QString &nonFatto);

// A line of the result list: the work order padded to 12, three blanks, the
// number. Its readers take the work order from the first 10 characters and
// the number from the characters after the 15th.
QString rigaRisultato(const QString &dispo, const DbValue &numero);
QString dispoDellaRiga(const QString &riga);
QString numeroDellaRiga(const QString &riga);

// The result of a search run into a paged grid model.
struct EsitoSelezione {
    bool ok = false;
    QString messaggio; // refusal of the filters or the database's failure
    SelezionePreparata preparata;
    int righe = 0;      // the rows read so far (the first page of a large selection)
    bool tutte = false; // whether `righe` is the whole selection; else the model's
                        // completaConteggio() counts the rest
};

// Prepares and runs the selection into the model (the grid's rows), its
// first page read and the count put off; the result list's lines are read
// from it with rigaRisultato(modello, riga).
EsitoSelezione eseguiSelezione(ModelloGriglia &modello, const FiltriSelezione &f, bool generale,
                               const QString &connection = {});
// The result line of the model's row (first two columns: work order and the
// workplace's number).
QString rigaRisultato(const ModelloGriglia &modello, int riga);

// The form's line on the pieces found: every row once the count is known
// ("Pezze trovate: 1234"); while the count is read in the background (the
// model's contaInDisparte) the rows shown so far, saying that it is still
// counting; when the count could not be read, the rows so far, saying so;
// the rows so far alone when no count was asked for.
QString testoPezzeTrovate(const ModelloGriglia &modello);

} // namespace tz::pieces
