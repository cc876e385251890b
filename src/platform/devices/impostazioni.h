#pragma once
// The station's device settings, read once into plain values. The devices
// never read settings files themselves: the caller hands them the values, so
// they can be driven by tests and by the simulator without a program folder.
//
// TarnoZT.ini:
//   [LettoreCM78]  NumeroPorta, ImpostazioniPorta, Versione, Indirizzo, Dec,
//                  Dispositivo   - the metre counter
//   [LettorePeso]  the same keys  - the scale (or the second SCD unit)
//   [StampaCimossa], [StampaZanasi]  NumeroPorta, ImpostazioniPorta,
//                  Dispositivo   - the selvedge printers
//   [Ambiente]     ZeriradIP40, ZeriradPorta40 (default 9630),
//                  ZeriradRAL40T1, ZeriradRAL40T2 - the networked machine
// zerirad.ini:
//   [Zerirad]      ArrPeso, IdPezza, BarraPeso - the scale's options
//
// `Dispositivo` is the device file of the port; when missing it is
// /dev/ttyS(N-1) for the configured port number N, the Linux name of COM N.
#include <QString>
#include <functional>
#include <optional>

namespace tz::devices {

// Reads one key of a settings file: (section, key) -> value, empty when missing.
using LettoreIni = std::function<QString(const QString &section, const QString &key)>;

struct ConfigPorta {
    QString numeroTesto;           // NumeroPorta as written
    std::optional<int> numero;     // NumeroPorta when it is a whole number
    QString impostazioni;          // ImpostazioniPorta, "baud,parity,data,stop"
    QString versione;              // Versione
    QString indirizzo;             // Indirizzo
    QString dispositivo;           // Dispositivo, or the default from the number

    // A port number above 0 is configured.
    bool configurata() const { return numero && *numero > 0; }
};

struct ConfigRete {
    QString host;                  // ZeriradIP40, trimmed; empty = serial mode
    quint16 porta = 9630;          // ZeriradPorta40
    int t1 = 0;                    // ZeriradRAL40T1, ms
    int t2 = 0;                    // ZeriradRAL40T2, ms
    bool attiva() const { return !host.isEmpty(); }
};

struct ImpostazioniDispositivi {
    ConfigPorta contametri;        // [LettoreCM78]
    QString dec;                   // [LettoreCM78] Dec
    ConfigPorta peso;              // [LettorePeso]
    ConfigPorta cimossa;           // [StampaCimossa]
    ConfigPorta zanasi;            // [StampaZanasi]
    ConfigRete rete;               // [Ambiente]
    QString arrPeso;               // zerirad.ini [Zerirad] ArrPeso
    QString idPezza;               // zerirad.ini [Zerirad] IdPezza
};

// One section's port keys.
ConfigPorta leggiConfigPorta(const LettoreIni &tarno, const QString &sezione);
// Everything above; `tarno` reads TarnoZT.ini, `zerirad` zerirad.ini.
ImpostazioniDispositivi leggiImpostazioniDispositivi(const LettoreIni &tarno, const LettoreIni &zerirad);
// The device file of COM n on Linux.
QString dispositivoPredefinito(int numeroPorta);

} // namespace tz::devices
