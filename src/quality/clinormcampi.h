#pragma once
// The columns of KQ12_CliNorm with the numbered field of the customer
// parameters form that edits each, and how a value moves between the two.
// The schema declares the columns from here and the form's load and save
// convert by it.
#include <QList>
#include <QString>

namespace tz {

enum class ConversioneCampo {
    PrezzoAggiuntivo, // prices 2..15: empty when 0 or less; saved as a number (empty = 0)
    Numero,           // other money: the value (0 shows "0"), empty when Null; saved as a number
    TestoPulito,      // shown and saved trimmed
    TestoDigitato,    // shown trimmed, saved as typed
    TestoGrezzo,      // shown and saved as stored / typed (five blanks stay five blanks)
    FatturareA,       // shown trimmed; saved Null when blank, else as typed
};

struct CampoCliNorm {
    int campo;               // txtCampo(n)
    QString colonna;         // KQ12_...
    ConversioneCampo conversione;
    int larghezza;           // text columns: the longest value; 0 = money or long text
    QString didascalia;      // caption on the form ("" when none)
};

// Fields 1 to 70 that edit a column, in field order (0 is the customer code,
// written only when the row is created; 16, 23, 24 and 25 edit nothing).
const QList<CampoCliNorm> &campiCliNorm();
const CampoCliNorm *campoCliNorm(int campo);

// Price n (1 to 15): its field and its description's field.
int campoPrezzo(int n);
int campoDescrizionePrezzo(int n);
// The thirty fields of the protected price list.
QList<int> campiListinoPrezzi();
// The fields whose "." become "," when left (amounts with a decimal comma).
const QList<int> &campiNumerici();

} // namespace tz
