#pragma once
// The packing data of a list (destination, carrier, date and note for the
// packing department), written by the print run of a packing list
// (stampa/runnerpl.h) after the print. Beside the rest of gestionepl.cpp,
// which holds the list's drafts, extraction and deletion (packinglist.h).
#include <QString>
#include <cstdint>

namespace tz {

// Writes destination, carrier, date and note unchanged into the list. With
// `conInvio` (AggiornaPlImb) and [PL] PLIMBWJ exactly "S" it first asks
// "Vuoi inviare il PL all'imballo?" and on Yes also marks the list for
// packing (KQ04_CESSIONARI "P", KQ04_STATOM 0); a zerirad.ini that cannot be
// read asks nothing, and says that the list was not sent. False when nothing
// was written (no such list, or a failure; a failure is also shown, and so
// is a list another workstation deleted while the question was open).
// `giaChiesto`: the caller asked about this list's packing data first, so
// a list not there by now was deleted meanwhile, and that is said too.
bool aggiornaDatiImballo(const QString &conn, int64_t id, const QString &destinazione, const QString &corriere,
                         const QString &data, const QString &note, bool conInvio, bool giaChiesto = false);
// The two ways the print run calls it: asking to send the list to packing, and not.
bool AggiornaPlImb(const QString &conn, int64_t id, const QString &dest, const QString &corr, const QString &data,
                   const QString &note);
bool AggiornaPlImb2(const QString &conn, int64_t id, const QString &dest, const QString &corr, const QString &data,
                    const QString &note);

} // namespace tz
