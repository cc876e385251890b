#pragma once
// The packing machine's search: the piece being packed, found by the code
// the operator scans (customer piece number, piece number or comments)
// among the work orders of a range of years, and what its label needs.
#include "platform/dbvalue.h"
#include "terminals/imballatrice/etichettarfid.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tz::terminals::imballatrice {

struct OpzioniRicerca {
    bool numPezCli = true;      // "Num.Pezza Cliente"
    bool numPezInterno = false; // "Num.Pezza Interno" (numeric codes only)
    bool commento = false;      // "Commento"
    bool commento2 = false;     // "Commento 2"
    bool porzione = false;      // "anche porzione": a part of the column
};

// The station's display fields: the caption beside each and the column of
// the current row it shows (txtDatiArt(0) to (7); the fifth has no caption).
struct CampoImballo {
    const char *didascalia;
    const char *colonna;
};
inline constexpr CampoImballo kCampiDatiArt[8] = {
    {"PzNumInt", "KQ02_NUM_PEZZA"}, {"PzCliente", "KQ02_NUMPEZCLI"}, {"Mt.Lordi", "KQ02_MT_LORDI"},
    {"Bagno", "KQ02_BAGNO"},        {"", "KQ01_DESTINA"},            {"Cli.Destinat.", "KQ01_CODDES"},
    {"Divisione", "KQ01_DIVISIONE"}, {"PzCodProg", "KQ02_COD_PROG"},
};
// The work order's number, first column of the search ("Dispo.n.").
inline constexpr CampoImballo kCampoDispo = {"Dispo.n.", "Disposizione_Numero"};

// The caption over a column of the search's grid: the station's own
// caption for a column one of its fields shows, else the caption the
// office's grids give (didascaliaColonna). Names compared without case.
QString didascaliaGrigliaImballo(const QString &colonna);

// At most this many rows.
inline constexpr int kMaxPezzeRicerca = 100;

struct RisultatoRicerca {
    bool ok = false;
    QString errore;
    QStringList colonne;
    std::vector<std::vector<DbValue>> righe;

    int conta() const { return int(righe.size()); }
    // The value of a column of a row (Null when either is missing).
    DbValue valore(int riga, const QString &colonna) const;
};

// The pieces whose work order's two-character year prefix lies between
// `annoDa` and `annoAl` (as text, both included) and that match the code
// by one of the ticked options; none ticked finds nothing.
RisultatoRicerca cercaPezze(const QString &connessione, const QString &codice, const QString &annoDa,
                            const QString &annoAl, const OpzioniRicerca &opzioni);

// The panel text of a piece: with n defects "410" (n at least 1) the text
// n + 1 followed by " TELI", else empty. nullopt when the count fails.
std::optional<QString> testoTeli(const QString &connessione, const DbValue &dispo, const DbValue &progressivo);

// What the label of the row carries; the station's fields give the rest.
DatiEtichettaRFID datiEtichetta(const RisultatoRicerca &r, int riga, const QString &teli);

// The banner of a search by its row count, and its colour (r, g, b).
struct Esito {
    QString testo;
    int rosso, verde, blu;
};
Esito esitoRicerca(int righe);
// The banner of a search that could not be read: no piece is "not found"
// by a query that failed.
Esito esitoRicercaFallita(const QString &errore);

} // namespace tz::terminals::imballatrice
