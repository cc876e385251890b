#pragma once
// The data file a defect sheet writes on request: a head block (star lines
// around the credit line and the date of the run), then per work order a star
// line, the sheet's title and its "D;" line, per piece a "P;" line and per
// defect row an "F;" line, each field padded or cut to its width and closed
// by ";". Windows-1252, CR LF, written whole at the end of the run through a
// temporary file renamed over the target.
#include "platform/records/records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace tz::reports {

class FileDifetti {
public:
    // Work-order line: the twelve texts of the header (customer, order,
    // work order, date, article, design, colour, declared, measured, scrap,
    // allowance, notes), cleaned of control characters (as "~").
    void aggiungiDisposizione(const QString &titolo, const QStringList &campi);
    // Piece line: the nineteen fixed texts and the comment in words.
    void aggiungiPezza(const QStringList &campi);
    // Defect line: size, code, description, from, to, allowance, as they
    // stand (no cleaning).
    void aggiungiDifetto(const QStringList &campi);
    bool vuoto() const { return m_righe.empty(); }

    // Writes the file; false with `errore` when it cannot be written (the
    // old file, if any, then stays as it was).
    bool salva(const QString &percorso, const QString &piedeStampa, const QDateTime &quando, QString *errore) const;

private:
    struct Riga {
        const records::Formato *formato;
        records::Valori valori;
    };
    std::vector<Riga> m_righe;
};

} // namespace tz::reports
