#pragma once
// One customer's closed work orders that still have announced pieces no
// station has taken, with what was inspected so far.
#include <QList>
#include <QString>
#include <optional>

namespace tz::terminals::controlli {

struct RigaOstrani {
    QString dispo, articolo, disegno, variante;
    QString metri;     // "###,###.00", empty without pieces
    QString pezze;     // every piece of the work order
    QString nonAssegnate; // origin pieces no station took
};

// The customer code: zerirad.ini [EXP] "Ostrani". Empty, and `illeggibile`
// set when given, when zerirad.ini cannot be read: no customer left unset.
QString clienteOstrani(bool *illeggibile = nullptr);

// Oldest inspection first. nullopt with the reason when the read fails.
std::optional<QList<RigaOstrani>> elencoOstrani(const QString &connessione, const QString &cliente,
                                                 QString *errore = nullptr);

} // namespace tz::terminals::controlli
