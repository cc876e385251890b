#pragma once
// The global settings: filled once at start-up, before any window opens, and
// read everywhere after. Never reloaded while the program runs: a settings
// change reaches them at the next start. Tests fill them directly.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tz {

struct Globals {
    // Loaded from the settings files at start-up.
    QString StringaConnessione;   // connection string of the main database
    int16_t CodiceDitta = 0;      // company number in the accounting package
    QString NomeDittaCorrente;    // name of the mill
    QString TipoGestionale;       // "Open" or "Gamma"
    QString PiePagina;            // footer line of the reports
    QStringList Sezioni = QStringList(21); // VAT section descriptions, slots 1..20
    int16_t NumeroSezioni = 0;

    // Filled by the start routine.
    QString UtenteWindows;        // login name of the user, "Guest" when none
    QString PercorsoIni;          // path of TarnoZT.ini
    QString CartellaBI;           // folder of the statistics cost and threshold files
    // zerirad.ini stood but could not be read when CartellaBI was: the
    // folder is not known, which is not a folder without files.
    bool CartellaBINonLetta = false;
    QString IndirizzoIP40;        // address of a networked inspection machine
    int16_t AttesaT1 = 0;         // waits of the networked-machine exchange, ms
    int16_t AttesaT2 = 0;
    QString ModoRitocchi;         // "Ritocchi" or "Lavorazioni"

    // Hand-over: the number of the work order the work-order form has just
    // saved when the station opened it for a new one (empty when none).
    QString DispoConsegnata;
    // The number of the work order the work-order form last saved or whose
    // processing sheet it last printed, whoever opened the form.
    QString UltimaDispoGestita;
};

// The one instance.
Globals &globals();
// Shorthand for the main connection string.
inline const QString &mainConnection() { return globals().StringaConnessione; }
// The connection string a caller passed, or the main one when it passed none
// (logic classes take an optional connection so tests can point them anywhere).
// A reference to one of the two, as long-lived as the argument.
inline const QString &connectionOrMain(const QString &connection)
{
    return connection.isEmpty() ? mainConnection() : connection;
}

} // namespace tz
