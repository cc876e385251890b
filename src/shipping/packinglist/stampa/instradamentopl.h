#pragma once
// Which report layout prints a packing list in each print type, how the
// runner feeds it ("" one row per piece, "D" one row per shown defect, "C"
// one row per defect, hidden ones too) and whether a PDF copy for the
// customer portal follows the print. One table serves the new list and the
// reprint; the reprint differs only where stated (type 26 prints the lot
// variant when "Partita V." is ticked on the reprint tab).
#include "platform/dbvalue.h"
#include "shipping/packinglist/stampa/controllipl.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz::pl {

enum class LatoStampa { NuovaLista, Ristampa };

// What the settings and the reprint tab add to the choice of a layout.
struct ContestoLayout {
    QString nomeDitta;      // TarnoZT.ini [Varie] NomeDitta, as read
    QString idPezza;        // zerirad.ini [Zerirad] IdPezza, as read
    bool varnelliB = false; // chkVarnelliB ticked (reprint only)
    // The file stands but could not be read (no right to it, a share not
    // reached): its key is not known, which is not the key unset.
    bool dittaIlleggibile = false;      // TarnoZT.ini
    bool postazioneIlleggibile = false; // zerirad.ini
    // Both read afresh from the settings files.
    static ContestoLayout daImpostazioni(bool varnelliB = false);
};

struct TipoStampaPL {
    int tipo = 0;
    QString didascalia;  // caption of the OPST option
    QString didascaliaB; // caption of its OPSTb twin
};
// Every print type of the form, in index order (0 to 4, 12 to 41, 55).
const QList<TipoStampaPL> &tipiStampaPL();
bool esisteTipoStampa(int tipo);

struct InstradamentoPL {
    QString layout;     // report layout class
    QString modo;       // runner mode: "", "D" or "C"
    bool copiaPortale = false;
};
// The layout of a print type; nullopt for the types that print nothing
// (0, 2, 3, 23) and for numbers that name no type. "Sartena" is compared
// after trimming, with exact case; "generale" as read, with exact case.
// Also nullopt, with the reason for the clerk in `errore`, when the file
// whose key chooses between the type's two layouts could not be read: the
// key read as unset would print the list in the other layout unsaid.
std::optional<InstradamentoPL> instradaTipoStampa(int tipo, LatoStampa lato, const ContestoLayout &ctx,
                                                  QString *errore = nullptr);

// Which print types the form offers and which one it selects at load, from
// [PL] PL00..PL99 of TarnoZT.ini and of zerirad.ini and [Varie] JY of
// zerirad.ini (see the body for the rules). The settings that stand but
// cannot be read, each as "<file>, <keys>" (empty when all were read): from
// an unreadable TarnoZT.ini nothing it would select is selected, and the type
// in force is the design's; from an unreadable zerirad.ini none of the types
// it offers is offered. The caller must not take either for the
// workstation's choice.
QStringList MostraTipiStampaPL(ControlliPL &c);

// The index (0 to 99) of the selected option of OPST / OPSTb; -1 when none.
int indiceOpst(const ControlliPL &c);
int indiceOpstb(const ControlliPL &c);

// A statement and its bound values (the list id).
struct SqlConParametri {
    QString sql;
    Params parametri;
};
// The form's piece data before a print: work order, piece and list columns
// of the list's pieces, ordered by order, dye lot, grade and progressive.
SqlConParametri sqlPezzeLista(const Amount &idLista);

// The work orders with a piece on the list, as a condition on KQ01_Schede
// (unaliased) with the list's id bound twice: a piece may keep the blank an
// importer leaves after its work order's code where the work order does
// not, or the other way round; of a work order kept under both spellings
// (two work orders) only the one a piece of the list names is taken.
QString condizioneDispoDellaLista();

} // namespace tz::pl
