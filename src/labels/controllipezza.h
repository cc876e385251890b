#pragma once
// The checks of a finished piece before it is stored and labelled: weight,
// dye lot, grade, widths, pattern repeat and the weight limit. The label
// print command and the twin command run the same checks with small
// differences, so they are one routine with a profile each.
//
// The checks run only on a finished piece: the end of the piece has stored
// it (cmdTaglia no longer reads "Fine Pezza") and its progressive is below
// 7000. The first failing check gives its message ("... Impossibile salvare
// la pezza"); the weight-limit warning is reported apart and stops nothing.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz::labels {

struct ProfiloControlli {
    // The missing-lot check is skipped on a Qvd station too (the weight check always is).
    bool bagnoSaltatoQvd = false;
    // "Scelta mancante" is checked before the checks of IdPezza "generale".
    bool sceltaPrimaDiGenerale = true;
    // Widths under "generale": a clean number of at least 2 characters
    // (false: any text of at least 3 characters).
    bool altezzePulite = true;
    // The grades accepted under "generale".
    QStringList scelte;
    // The lot under "generale": only not blank (false: the twin lot rule).
    bool bagnoSoloPresente = true;
    // Grade "3" becomes "5" under KQ11_SC5; widths required under KQ11_FLAG16.
    bool scelta5 = true;
    bool altezzeObbligatorie = true;

    static ProfiloControlli cartellino();
    static ProfiloControlli gemelle();
};

struct DatiControlli {
    std::function<QString(int)> campo;                 // station field n
    std::function<void(int, const QString &)> scrivi;  // grade 3 -> 5
    std::function<QString(const QString &, const QString &)> zerirad; // zerirad.ini section, key
    bool qvd = false;
    bool primaEsecuzione = false; // cmdTaglia still reads "Fine Pezza"
    QString flag3;                // KQ11_flag3: "N" = pieces are not weighed
    bool sc5 = false, flag16 = false;
};

struct EsitoControlli {
    std::optional<QString> rifiuto; // the refusal message, when refused
    bool pesoEccessivo = false;     // the weight-limit warning is due
};

EsitoControlli controllaPezza(const ProfiloControlli &profilo, const DatiControlli &d);

// A text that writes back the same from its value ("150", "1,5"; not "150,0").
bool numeroPulito(const QString &testo);
// The twin lot rule: one character a digit or A to M; two a clean number or
// a digit and a capital; three a clean number.
bool bagnoGemellaValido(const QString &bagno);

} // namespace tz::labels
