#pragma once
// "Gestione logistica": how much of one customer's fabric the mill held over
// a period, work order by work order: metres received less metres that left
// on delivery notes, as a running stock from event to event, the days each
// level lasted and the day-weighted average. A piece leaves on the delivery
// date (KQ04_DATA_B) of its packing list. The result is a ";" file
// ("giacenze.csv"); the database is only read.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

namespace tz {

// The whole previous calendar month as "dd/mm/yyyy" texts.
std::pair<QString, QString> periodoGiacenzePredefinito(QDate oggi);
// The file name chosen in the save dialog: "giacenze.csv" when cancelled,
// ".csv" appended unless it ends in exactly ".csv".
QString nomeFileGiacenze(const QString &scelto);

struct EsitoGiacenze {
    bool ok = false;
    QString errore;      // a refused parameter or a failed query
    QStringList righe;   // the lines of the file, each a list of ";" fields
};

// The lines of the report: the customer a whole number, the dates typed as
// "dd/mm/yyyy" (written as typed), the start not after the end.
EsitoGiacenze righeGiacenze(const QString &connessione, const QString &cliente, const QString &daData,
                            const QString &aData);
// Writes the lines to `percorso` (Windows-1252, CR LF) through the record
// layer; false with `errore` when the file cannot be written.
bool scriviGiacenze(const QString &percorso, const QStringList &righe, QString *errore);
// "Esegui": the report into the file, then "Operazione completata" (or the
// refusal) through the prompt service. False when nothing was written.
bool eseguiGiacenze(const QString &connessione, const QString &cliente, const QString &daData, const QString &aData,
                    const QString &percorso);

} // namespace tz
