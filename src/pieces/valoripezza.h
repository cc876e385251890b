#pragma once
// What the office piece form (frmstampacart.h) has to save for the piece
// shown, worked out from its fields as they stand: the values its save and
// unlock write (editpezza.h), and whether anything typed is not saved yet
// (the form's exit guard and the commands that save first).
#include "loadpezza.h"
#include "platform/db/record.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace tz::pieces {

// A field of the piece frame as shown.
struct CampoMostrato {
    QString testo;
    bool modificabile = false; // takes typing (not read-only)
};

// The piece frame as shown, with the row its field rules keep up to date.
struct PezzaMostrata {
    // The field of an index; nullopt when the frame has none.
    std::function<std::optional<CampoMostrato>(int indice)> campo;
    // The text of a field's caption label; nullopt when it has none.
    std::function<std::optional<QString>(int indice)> didascalia;
    QString numeroFattura, dataFattura; // the invoice boxes
    bool accettata = false;             // "Accettata"
    // Field 54 shows the points computed (editcampi.h), no longer the stored column.
    bool puntiStaccati = false;
    // The settings show the tailoring fields 701-704 (ImpostazioniStampaCart::sartena).
    bool sartena = false;
    // The piece's row with the edits not saved, upper-case names.
    QHash<QString, DbValue> record;
};

// The values of the save: the fields bound to the piece whose text is not
// the one the piece was loaded with, the keys (field 10) and the read-only
// fields left out, a column shown by two fields written from the one the
// settings show (701-704 with the tailoring frame, else 57 and 235); the
// invoice boxes where a choice changed them; the columns the
// field rules computed that no field shows, where they differ from the row
// as loaded; "Accettata" where it changed. nullopt with the message in
// `errore` when a text is no value of its column (valoriPezzaDaTesti).
std::optional<RecordValues> valoriDaSalvare(const PezzaCaricata &caricata, const PezzaMostrata &mostrata,
                                            QString *errore);

// Fields typed into and not saved: a field taking typing whose text is not
// the one the piece was loaded with (field 54 apart once it shows the
// points computed), or an invoice box corrected. False when no piece is
// shown.
bool modifichePendenti(const PezzaCaricata &caricata, const PezzaMostrata &mostrata);

} // namespace tz::pieces
