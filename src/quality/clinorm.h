#pragma once
// The customer parameters record (KQ12_CliNorm), one row per customer of the
// accounting package: default and alternative norms, languages, yards, price
// list, piece numbering, document options, logos, mail addresses, notes and
// the five packing-list presets.
//
// Every reader takes a customer's parameters through caricaCliNorm() instead
// of reading columns by hand. Members carry the column names without the
// "KQ12_" prefix; the fifteen prices and the five presets are arrays.
//
// Reading rules, the same for every reader: a Null text reads as the empty
// text (texts trimmed, except the print choices STAMPA1/STAMPA2, kept as
// stored, and the norm codes, which keep the one blank after the code an
// importer leaves, as a norm's code names it), a Null or non-numeric number
// as 0, a flag
// as ticked when it is not 0 (true, -1 and 1 all count). A customer without
// a row reads as a default-constructed CliNorm: every text empty, every
// number 0, every flag unticked, no numbering scheme, no preset.
//
// Only the customer parameters form (frmclinorm.h) writes rows; the station
// and the exporter that numbers customer pieces advance KQ12_CONTA.
#include "platform/amount.h"
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"
#include "platform/profilefile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tz {

class Query;

// One packing-list preset (k = 1 to 5).
struct PresetPL {
    // KQ12_PL<k>TP: the print type code of tipiStampaPL() (0 "nessuno",
    // -1 none chosen).
    int TP = 0;
    // KQ12_PL<k>F<nn>: flags 1 to 34 by number (index 0 and 9 unused).
    std::array<bool, 35> F{};
    bool flag(int n) const { return n >= 1 && n <= 34 && F[size_t(n)]; }
};

struct CliNorm {
    Amount CodCli_KQ01;          // customer code (the accounting package's)
    QString NOME;                // name kept with the parameters
    QString CodNorm_KQ11;        // default norm
    std::array<QString, 4> Norm{};   // alternative norms 2..5 (Norm[0] is norm 2)
    std::array<QString, 4> DNorm{};  // their descriptions
    QString CLIFAT;              // customer to invoice instead; empty when none

    // Language positions as stored: "0" Italiano, "1" Inglese, "2" Francese,
    // "3" Tedesco, "4" Spagnolo, "-1" none chosen.
    QString Lingua, Lingua2, Lingua3;

    QString Yard;                // "Y" yards, "M" metres
    QString ATTCONT;             // numbering: "S" counter, "A" auto, "E" cuts, "Q" cuts + prefix, "N" none
    Amount CONTA;                // customer piece counter
    QString NUMCOMP;             // "C": nine-digit global piece number on packing lists
    QString KIT;                 // "K": test kit
    QString NOFOR;               // "N": delivery notes without the supplier
    QString NONUMFT;             // "N": delivery notes without the invoice number
    QString FLARTCLI;            // "A": delivery notes use the customer's article
    int32_t FATCON = 0;          // 1: invoice only delivered goods
    QString PSP, PSP2, PSP3;     // profile codes
    Amount MAXDIF;               // defect limit
    QString STAMPA1, STAMPA2;    // print choices "DIFE1", "DIFE2", five blanks or empty (as stored)

    // Prices 1 to 15 and their descriptions (index 0 is price 1, KQ12_PREZZO).
    std::array<Amount, 15> PREZZO{};
    std::array<QString, 15> DESCPREZZO{};
    std::array<QString, 15> TESTOPREZZO{}; // the prices as text, empty for an empty price
    Amount PREZZONETTO, PREZZOMAN, PREZZOSTA, PREZZORITOCCHI, PREZZOLAVORI;

    QString NOTEZERIRAD, NOTELABO, NOTEAMMI, NOTEUFFI, NOTEMAG, NOTEOPPL, NOTAFT;
    QString LOGO, LOGOPL;        // logo picture paths (delivery notes, packing lists)
    QString MAIL1, MAIL2, MAIL3, MAILR;

    std::array<PresetPL, 5> PL{}; // presets 1 to 5 (PL[0] is preset 1)
    bool PL1F75 = false;          // "PDF PL - art\dis\var", one per customer

    // Price n (1 to 15) and its description; 0 / empty outside that range.
    Amount prezzo(int n) const;
    QString descPrezzo(int n) const;
    QString testoPrezzo(int n) const;
    // Alternative norm n (2 to 5) and its description.
    QString norma(int n) const;
    QString descNorma(int n) const;
    // Preset k (1 to 5); an empty preset outside that range.
    PresetPL preset(int k) const;
    bool inYarde() const { return Yard == u"Y"; }
    // Language i (1 labels, 2 packing lists, 3 invoices) as a position 0 to
    // 4; std::nullopt when none was chosen (empty, "-1" or not a number).
    std::optional<int> lingua(int i) const;
};

// The customer a code text names: the text without the surrounding blanks
// read as a number (the regional reading) when it is a whole number above 0
// that the accounting package's codes can hold; 0, no customer, otherwise.
// "12x", "12,5", "-12" or 2^32 + 12 name no customer, never customer 12,
// and the rows kept under code 0 (defaults, strays) are nobody's.
int64_t codiceDelCliente(const QString &testo);

// The condition on KQ01_CLIENTE of the work orders of the customer a code
// text names: for a customer number (codiceDelCliente) the stored text
// compared as a number, so that an order whose customer was typed or
// imported as " 101", "101 " or "0101" is customer 101's; a text that
// names no customer number is compared as it is written. The one "?" of
// the condition is bound to the value given with it. `colonna` names
// another column that keeps a customer code the same way (a packing
// list's consignee KQ04_DESTINATAR).
struct CondizioneClienteDispo {
    QString sql;
    DbValue valore;
};
CondizioneClienteDispo condizioneClienteDispo(const Dialect &dialetto, const QString &cliente,
                                              const QString &colonna = QStringLiteral("KQ01_CLIENTE"));

// The parameters of the customer. The code text names the customer as
// codiceDelCliente() reads it; a text that names none has no parameters,
// not those kept under code 0. The first row of the code is used.
// std::nullopt when the customer has no row or the database cannot be read;
// `letto`, when given, turns false in the second case only, for the readers
// to whom a missing value is no empty one.
std::optional<CliNorm> caricaCliNorm(const QString &codiceCliente, const QString &connection = {},
                                     bool *letto = nullptr);
std::optional<CliNorm> caricaCliNorm(int64_t codiceCliente, const QString &connection = {}, bool *letto = nullptr);

// The parameters in the current row of a query that selected KQ12_CliNorm
// columns (by name; a column the query lacks reads as Null).
CliNorm leggiCliNorm(const Query &row);

// ---------------------------------------------------------------- presets

// The column of flag n of preset k: "KQ12_PL3F12"; "KQ12_PL1F75" for (1, 75).
QString colonnaFlagPreset(int k, int n);
// The column of the print type of preset k: "KQ12_PL2TP".
QString colonnaTipoPreset(int k);

// One option flag of a preset. The editor's box and the packing-list option
// that applying the preset sets carry the same caption, so each stored flag
// means one thing in both places.
struct FlagPreset {
    int numero;         // nn of KQ12_PL<k>F<nn>: 1 to 8 and 10 to 34
    QString didascalia; // caption of the editor's box
    QString opzione;    // packing-list option it sets; empty when it sets none
    bool nascondi;      // the box sits in the frame "Nascondi" (hides a column)
};
// Flags 1 to 8 and 10 to 34 in number order.
const QList<FlagPreset> &flagPreset();

// ---------------------------------------------------------------- print types

// A print type code of a preset (0 to 27): the position of its entry in the
// customer form's lists. The text of the entry is never stored.
struct TipoStampaPL {
    int codice;
    QString voce;        // entry shown when offered
    QString chiave;      // zerirad.ini [PL] key that offers it; empty = always offered
    int opzione;         // the packing-list option OPST(n) it selects (0 for code 0)
    QString opzioneNome; // caption of that option
};
// The 28 codes in order.
const QList<TipoStampaPL> &tipiStampaPL();
// The placeholder shown for an optional entry that the settings do not offer.
QString segnapostoTipoStampaPL();
// The 28 entries of the lists as this workstation shows them: an optional
// entry is offered when its key's whole value, upper-cased, is "S";
// otherwise "----" keeps its place, so every code keeps its meaning.
// `zerirad` is the workstation's zerirad.ini as the caller read it (one that
// could not be read offers none, and the caller says so).
QStringList vociTipoStampaPL(const ProfileFile::Parsed &zerirad);
// The packing-list option a code selects; std::nullopt for 0, -1 and any
// number outside 1 to 27.
std::optional<int> opzioneTipoStampaPL(int codice);

} // namespace tz
