#pragma once
// Clean-up of dispatched work orders: the candidates of a period with the
// counts that advise against deleting them, and their deletion together with
// pieces, defects, processings and origin pieces (EliminaDisposizioni with
// its kEliminaConLavorazioni profile, the one deletion of dispatched work
// orders).
#include "core/frmclear.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tz {

struct CandidatoPulizia {
    QString numero;
    QString chiave; // the number as its row stores it (an importer's blank after it kept)
    QDate data;
    int pezzeNonEvase = 0;     // pieces on no packing list (missing or 0)
    int pezzeNonFatturate = 0; // pieces not invoiced (KQ02_FATNUM missing or 0)
    // The row listed (DisposizioneEvasa::riga): the one its deletion takes,
    // also of an order kept under both spellings of its number.
    DbValue riga;
    // Ticked for deletion: only when both counts are 0.
    bool spuntato() const { return pezzeNonEvase == 0 && pezzeNonFatturate == 0; }
};

// The period offered at opening: 01/01/2000 to 31/12 of two years before.
std::pair<QString, QString> periodoPulizia(QDate oggi);

struct RichiestaPulizia {
    QDate da, a;                     // both days included
    bool limita100 = true;           // "Limita a 100 disposizioni alla volta"
    bool resiNonLavorati = true;     // unworked returns (8000-8999) do not count as not invoiced
};

// Dispatched work orders dated in the period, by number, with their counts.
// Every piece counts, with or without a global number. nullopt when the
// query fails (its text in *errore).
std::optional<QList<CandidatoPulizia>> CandidatiPulizia(const QString &connection, const RichiestaPulizia &r,
                                                        QString *errore = nullptr);

// Deletes the ticked work orders of a preview (EliminaDisposizioni with
// kEliminaConLavorazioni), counting their pieces again inside each one's
// transaction by the preview's rule (`resiNonLavorati` as the preview had
// it): a work order that has more pieces on no packing list, or more not
// invoiced, than its preview showed (another workstation gave them to it
// since) is left whole and named in `problemi`. One ticked by hand with
// the counts it showed is deleted as asked.
EsitoEliminazione EliminaPulizia(const QString &connection, const QList<CandidatoPulizia> &spuntati,
                                 bool resiNonLavorati);

} // namespace tz
