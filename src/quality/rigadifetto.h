#pragma once
// One row of the station's defect list (`listdif`): fixed columns of text,
// written by the defect entry and read back by the allowance. The layout,
// column 1 being the first character:
//   1-7    code block: defect code and size letter, left-aligned (or one of
//          the measure words "ALT", "RAP", "STF", "STS", "SPA")
//   8-17   start metre, right-aligned          18-27  end metre (or measured value)
//   28-37  position across, from               38-47  position across, to
//   48-54  allowance of the row, right-aligned (when known)
// Numbers are plain text with a decimal comma. The readers take each value
// through a window one or two columns right of its block, which catches it
// whole as long as no value is wider than 8 characters.
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

struct RigaDifetto {
    bool misura = false;    // a measure record: never earns an allowance
    QString codice;         // the code block, trimmed
    QChar dimensione;       // the size letter: last character of the code block, upper case
    Amount daMetri;         // 0 when empty or not a number
    Amount aMetri;
    QString finale;         // the last 5 characters (the typed allowance of a "W" row)

    // The row as read with metre windows of `larghezza` characters from
    // columns 9 and 20: 11 for one row's allowance, 10 for the franchise count.
    static RigaDifetto leggi(const QString &riga, int larghezza = 11);
    Amount lunghezza() const { return (aMetri - daMetri).abs(); }
    bool puntiforme() const { return daMetri == aMetri; }
};

// True when the row's first three characters are one of the measure words.
bool rigaDiMisura(const QString &riga);

// The row as the defect list writes it.
QString scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri, Amount daOrdito = {},
                          Amount aOrdito = {}, const std::optional<Amount> &bonifico = std::nullopt);

// Which stored defects of a piece a list shows.
enum class FacciaDifetti { Tutte, Fronte, Retro };

// The stored defects of a piece (work order and progressive) as rows of the
// defect list, ordered by start metre, each ending with its stored
// allowance, without the back-side mark. Empty when none or on failure.
QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection = {});

} // namespace tz
