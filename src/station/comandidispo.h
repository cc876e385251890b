#pragma once
// The work-order commands of the station around the load: the search over
// the open work orders, the change of the work order of the piece under
// inspection, the station notes shown after a load and the work order's own
// note line (F6).
//
// Searches go through the shared search dialogs: the filter of open work
// orders is fixed text, what the operator types there is bound by the
// dialog. Note look-ups bind their keys.
#include "core/ricerca.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

struct DispoStazione;

// What chooses the search list: zerirad.ini [Varie] Sowre ("S" after
// trimming: the customer's order and the article), the Qvd mode (the larger
// dialog) and the back-side mode (LRetro not blank: the customer's order).
struct SceltaRicercaDispo {
    QString sowre;
    bool qvd = false;
    QString lretro;
    // zerirad.ini stands but could not be read: Sowre is not known, and the
    // plain list in its place would be taken for the one the station asks.
    bool iniIlleggibile = false;

    // Sowre from zerirad.ini; the other two as the station holds them.
    static SceltaRicercaDispo leggi(bool qvd, const QString &lretro);
};

struct RicercaDispo {
    DialogoRicerca dialogo = DialogoRicerca::frmZTricerca;
    RichiestaRicerca richiesta;
};

// "Trova Disposizione" over the open work orders, newest number first.
RicercaDispo ricercaDispo(const SceltaRicercaDispo &scelta);
// The same over the open work orders for "Cambia dispo", in ascending order.
RicercaDispo ricercaCambiaDispo();
// Opens the dialog; the chosen number or the empty text when cancelled.
QString apriRicercaDispo(const RicercaDispo &r);

// The station notes of a work order, in the order they are shown: norm,
// article (of that customer), work order, and the customer's when
// zerirad.ini [Zerirad] NoteCli is "S" after trimming. Only the notes not
// blank, as stored. nullopt, with the reason, when the database cannot be
// read, or when zerirad.ini stands but cannot be.
std::optional<QStringList> noteZerirad(const DispoStazione &dispo, const QString &connection = {},
                                       QString *errore = nullptr);
// True when zerirad.ini [Zerirad] NoteCli, trimmed, is "S"; std::nullopt
// when the file stands but cannot be read.
std::optional<bool> noteClienteAttive();

// The work order's note line (KQ01_NOTE, at most 40 characters).
constexpr int kLunghezzaNotaDispo = 40;
// The note of the work order with that number, whatever its state, trimmed
// (Null is empty). nullopt, with the reason, when it cannot be read.
std::optional<QString> leggiNotaDispo(const QString &numero, const QString &connection = {},
                                      QString *errore = nullptr);

enum class EsitoNotaDispo { Salvata, TroppoLunga, DispoInesistente, Cambiata, ErroreDatabase };
// Stores the note upper-cased into the work order with that number, in one
// transaction: the row that keeps the number as given (the blank an
// importer leaves after it included), else its other spelling; of a number
// kept under both spellings (two work orders) the one given, never the
// other. A note longer than kLunghezzaNotaDispo is refused whole rather
// than cut. With `caricata`, the note as the workplace loaded it
// (trimmed), the stored one is read in that transaction with the row locked:
// another text there (another workplace wrote the note since) is Cambiata,
// nothing written, the stored note, trimmed, in `registrata`.
EsitoNotaDispo salvaNotaDispo(const QString &numero, const QString &nota, const QString &connection = {},
                              QString *errore = nullptr, const std::optional<QString> &caricata = std::nullopt,
                              QString *registrata = nullptr);

// The columns these commands read beside the work order, once (after the
// station's own tables).
void registerStationComandiDispo();

} // namespace tz
