#pragma once
// One row of the station's defect list (`listdif`): fixed columns of text,
// written by the defect entry and read back by the allowance. The layout,
// column 1 being the first character:
//   1-7    code block: defect code and size letter, left-aligned (or one of
//          the measure words "ALT", "RAP", "STF", "STS", "SPA")
//   8-17   start metre, right-aligned          18-27  end metre (or measured value)
//   28-37  position across, from               38-47  position across, to
//   48-54  allowance of the row, right-aligned (when known)
// Numbers are written with a decimal comma and two decimals, as the list
// shows them ("1234,50"). The layout is declared once below (ColonneRiga);
// the writer and the reader both go through it, so a value always reads
// back from the columns it was written into.
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

// Where one value of a row stands: first character (from 0) and width.
struct ColonnaRiga {
    int inizio;
    int larghezza;
};
namespace ColonneRiga {
inline constexpr ColonnaRiga Codice{0, 7};
inline constexpr ColonnaRiga DaMetri{7, 10};
inline constexpr ColonnaRiga AMetri{17, 10};
inline constexpr ColonnaRiga DaOrdito{27, 10};
inline constexpr ColonnaRiga AOrdito{37, 10};
inline constexpr ColonnaRiga Bonifico{47, 7};
} // namespace ColonneRiga

struct RigaDifetto {
    bool misura = false;    // a measure record: never earns an allowance
    QString codice;         // the code block, trimmed
    QChar dimensione;       // the size letter: last character of the code block, upper case
    Amount daMetri;         // 0 when empty or not a number
    Amount aMetri;
    QString finale;         // the last 5 characters (the typed allowance of a "W" row)

    // The row as read from its columns.
    static RigaDifetto leggi(const QString &riga);
    Amount lunghezza() const { return (aMetri - daMetri).abs(); }
    bool puntiforme() const { return daMetri == aMetri; }
};

// True when the row's first three characters are one of the measure words.
bool rigaDiMisura(const QString &riga);

// The row as the defect list writes it; nullopt when a number does not fit
// its columns at two decimals (a metre beyond 9999999,99 or below
// -999999,99; an allowance beyond 9999,99 or below -999,99). The code block
// is cut to its seven columns.
std::optional<QString> scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri, Amount daOrdito = {},
                          Amount aOrdito = {}, const std::optional<Amount> &bonifico = std::nullopt);

// Which stored defects of a piece a list shows.
enum class FacciaDifetti { Tutte, Fronte, Retro };

// The stored defects of a piece (work order and progressive) as rows of the
// defect list, ordered by start metre, each ending with its stored
// allowance, without the back-side mark. Empty when none or on failure (a
// stored value that does not fit the row's columns is a failure).
QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection = {});

} // namespace tz
