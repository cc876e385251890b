#pragma once
// The office piece form's loading of one piece, its stepping through the
// piece lists, the list of a work order's pieces, the piece search and the
// click on a found piece, as plain logic: the form shows what these return.
//
// A piece is named as the piece list shows it (ContestoOperazioni::generale:
// by global number within the work order, else by progressive); its defects
// always follow its progressive.
#include "pieces/operazionipezze.h"

#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "quality/clinorm.h"
#include "quality/norma.h"
#include "station/caricadispo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace tz::pieces {

// The piece panel's fields that stay read-only, with the light grey
// background, once a piece is shown ("Mt.Dichiarati", "Mt.Visitati", the
// measured width, "Prog.gen."); the fields from 11 on are editable.
inline constexpr std::array<int, 4> CampiPezzaBloccati{22, 23, 36, 41};
inline constexpr int PrimoCampoPezzaModificabile = 11;

// A piece loaded into the piece panel.
struct PezzaCaricata {
    bool trovata = false;
    QString errore;                  // the database's reason when it could not be read
    QString dispo;
    Amount voce;                     // the number as asked (the list's entry)
    Amount progressivo;              // KQ02_COD_PROG: its defects' key in both modes
    Amount numero;                   // KQ02_NUM_PEZZA
    QHash<QString, DbValue> riga;    // every column of the piece, by upper-case name
    bool stampata = false;           // "Stampata" ticked: KQ02_SOSP is "S" in any case
    Amount bolla;                    // delivery note of its packing list, 0 for none
    Amount fattura;                  // KQ02_FATNUM, 0 when empty
    // "Sposta Dispo", "Assegna a PL", "Elimina da PL", "Salva modifiche
    // pezza" and "Elimina singola pezza" shown: hidden only for a delivered
    // and invoiced piece at a workstation without the right Potere (an
    // invoiced piece whose list's delivery note cannot be read counts as
    // delivered).
    bool operazioniVisibili = true;

    DbValue campo(const QString &colonna) const { return riga.value(colonna.toUpper()); }
};

// CaricaPezza: the piece `voce` of `dispo` in the workplace's mode. Not
// found (or not readable): trovata false, nothing else to change on the form.
// zerirad.ini standing but unreadable (ctx.zeriradIlleggibile) leaves the
// mode unknown: nothing is read, and `errore` says why.
PezzaCaricata caricaPezza(const ContestoOperazioni &ctx, const QString &dispo, const Amount &voce);

// "<<<" / ">>>" on a list of `righe` lines whose line `indice` is selected:
// the line to select, or nothing when the first (or none) / the last is
// selected. The form steps the result list when it is shown, else the work
// order's piece list.
std::optional<int> passoPezza(int indice, int righe, bool avanti);

// "Mostra anche pezze non chiuse" clicked, now ticked (`spuntata`) or not:
// ticking asks its question; answered No, the box is unticked again. The
// box's state afterwards; the form reloads the work order in every case.
bool confermaTuttePezze(bool spuntata);

// The entries of a work order's piece list: for a work order in state "A"
// without `nonChiuse`, only its closed pieces (KQ02_SOSP "S") and its scrap
// pieces (progressive 9000 or more); else all. In the workplace's numbers,
// ordered by them. Empty when the work order cannot be read; `letto`, when
// given, turns false then. `dispo` as the row it comes from keeps it (the
// importer's blank after the code kept): of a work order kept under both
// spellings, the list of that spelling's. `codice`, when given, receives
// the work order's code as its own row stores it (`dispo` when none).
QList<Amount> vociElencoPezze(const ContestoOperazioni &ctx, const QString &dispo, bool nonChiuse,
                              bool *letto = nullptr, QString *codice = nullptr);

// ---------------------------------------------------------------- search

// "Cerca Pezza": the search over every piece of every work order
// ("Trova PEZZA"), returning the global number.
RichiestaRicerca richiestaCercaPezza();

struct PezzaCercata {
    enum class Esito { Annullata, Inesistente, Trovata } esito = Esito::Annullata;
    // Its work order, for the form to load: the code as the work order's
    // row keeps it, so that of two kept under both spellings the piece's
    // own is loaded, with its customer, norm and article.
    QString dispo;
    QString chiave;      // the work order as the piece's row keeps it (an importer's blank included)
    Amount progressivo;
    Amount numero;       // global number
    Amount voce;         // the entry the piece list shows for it
    // In the work order's list: the form selects that line, whose click loads
    // the piece. Not listed (an open piece hidden by the list): the form
    // loads it by caricaPezza all the same, and the user was told why the
    // list does not show it.
    bool elencata = false;
};

// The search: the dialog (`scegli`, empty: frmZTricerca2) hands back a
// global number; a number no longer stored gives "Pezza inesistente".
// `nonChiuse`: the state of "Mostra anche pezze non chiuse". zerirad.ini
// standing but unreadable (ctx.zeriradIlleggibile) refuses the search, said
// in a warning, before the dialog opens (Annullata).
PezzaCercata cercaPezza(const ContestoOperazioni &ctx, bool nonChiuse,
                        const std::function<QString(const RichiestaRicerca &)> &scegli = {});
// The notice of a search refused because zerirad.ini stood but could not be read.
QString messaggioRicercaSenzaZerirad();
// The notice of a piece found but not listed.
QString messaggioPezzaNonElencata(const QString &dispo, const Amount &voce);

// ---------------------------------------------------------------- found piece

// A click on a line of the result list (listpezzeDDT): the line's work
// order, its customer parameters and norm, the language and unit lists, the
// label slots, and the piece. The form hides the work-order search button,
// disables field 0, and after a load arms the weight-difference question
// again (DIFFPESO "no").
struct PezzaTrovata {
    enum class Esito {
        Caricata,           // everything below filled
        DispoInesistente,   // "La scheda richiesta non esiste": nothing changes
        ClienteInesistente, // work order shown and its field disabled; the rest as it was
        NormaInesistente,   // also language and unit chosen; slots and piece as they were
        ErroreDatabase,     // told; nothing changes
    } esito = Esito::DispoInesistente;
    QString dispo;                     // written into field 0, which is disabled
    Amount voce;                       // the line's number (4 decimals; 0 when not a number)
    QHash<QString, DbValue> scheda;    // the work-order row, by upper-case column name
    CliNorm cliente;
    Norma norma;
    // The same norm's row, by upper-case column name, from the one read:
    // the form keeps it for the defects' group and the labels' fields.
    QHash<QString, DbValue> rigaNorma;
    // cmbLingua's entry by KQ01_LINGUA (empty: 0); -1 when it names no entry
    // of the four: the list keeps its entry (entry 0 when it has none).
    int lingua = 0;
    int yarde = 0;                     // cmbYarde: 1 when KQ01_FLAG2 is "Y"
    std::array<SlotEtichetta, 5> slot; // chketic(0) to chketic(4); an empty slot hidden and unticked
    PezzaCaricata pezza;
};
// `chiave`: the work-order code as the found piece's row stores it (the
// blank an importer leaves included), which the line shows trimmed: where
// a work order stands under each spelling, the one of that piece. Empty:
// the line's code.
PezzaTrovata apriPezzaTrovata(const ContestoOperazioni &ctx, const QString &riga, const QString &chiave = {});

// The opening of the office piece forms: a database that cannot be reached
// on `connessione` is said in a warning box titled "Errore"; the form stays
// open with what it has. False when it was said.
bool aperturaModuloCartellini(const QString &connessione);

} // namespace tz::pieces
