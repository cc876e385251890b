#pragma once
// The clock-in of one operator: password checked, one clock record with
// the operator's badge appended to the attendance file.
#include <QDateTime>
#include <QString>

namespace tz::terminals::timbra {

enum class EsitoTimbra {
    Niente,          // blank password: nothing to do
    PasswordErrata,  // wrong password or unknown operator
    Timbrato,        // the record was appended
    Errore,          // database, settings or file failure: nothing written
};

struct Timbratura {
    EsitoTimbra esito = EsitoTimbra::Niente;
    QString messaggio; // what the station tells the operator, when not Timbrato
};

// The attendance file named by PresenzeZT.ini [CTS] "percorso". Empty, and
// `illeggibile` set when given, when PresenzeZT.ini cannot be read: that is
// no path left unset.
QString percorsoPresenze(bool *illeggibile = nullptr);

// Clocks the operator in (direction "1") when the password is his.
Timbratura timbraOperatore(const QString &connessione, const QString &operatore, const QString &password,
                  const QDateTime &quando = QDateTime::currentDateTime());

} // namespace tz::terminals::timbra
