#pragma once
// The hidden label fields: barcode texts, zero-filled codes, joined texts,
// sums, counts and yards that no table stores and that label layouts print
// by field number. They are worked out in one pass from the station's
// numbered fields and a few values read beforehand (settings, the customer
// registry, the piece's defects, its origin record), so the computation
// itself reads nothing and writes nothing: deriveLabelFields gives the texts
// and the caller puts them into the fields.
//
// Rules kept from the station's labels:
// - "value of a text" is NullInValuta (empty or not a number: 0); "number
//   text" is NullInTesto of a value (decimal comma, no trailing zeros);
//   "zero-filled to n" puts zeros in front and keeps the last n characters;
// - fields 84 (article beyond ten characters) and 219 (customer number in
//   parts) are emptied when their condition fails, and so is the field of a
//   step that cannot be carried out (67 and 240 for a work order code of
//   fewer than two characters, 135 and 136 for a date box that holds no
//   date, 172 for an empty article), so a label never shows the previous
//   piece's text (its work order, its grade, its lot);
// - field 100 divides metres by 0.9144, fields 198, 199 and 239 use
//   MetriInYarde (x 100 / 91.4): customers read both, so both stay.
// The print command computes these before any label, label 700 included.
#include "platform/amount.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace tz::labels {

struct IngressiEtichetta {
    // The text of station field n.
    std::function<QString(int)> campo;
    QString dataDispo;             // the work-order date box, as shown (dd/MM/yyyy)
    QDate oggi;                    // today's date (field 82)
    // zerirad.ini: [Zerirad] PesoTubo, [Bxn] CodPZ, CodTG, CodOP (missing = empty).
    QString pesoTubo, codPZ, codTG, codOP;
    QString ragioneSociale2;       // CG16_RAGSOANAG2 of the customer; empty when none
    QString difettoPrevalente;     // the code with the most rows; empty when none
    Amount bonificoT, bonificoS, bonificoF; // allowance of the defects of nature T, S, F
    int numeroT = 0, numeroS = 0, numeroF = 0;
    QString origine;               // KQ21_ORIGINE of the piece's origin row; empty when none
    QString ragioneSocialeEx;      // CG16_RAGSOANAGEX of the customer; empty when none (office)
};

// Where the office piece module's labels differ from the station's: the
// same pass, these choices apart.
struct ProfiloCampiEtichetta {
    // The fixed prefix of the piece code of field 333.
    QString prefisso333 = QStringLiteral("4719305826");
    // Fields 84 and 219 emptied when their condition fails, and the fields
    // of the steps that cannot be carried out (the station); the office
    // leaves them as they were.
    bool svuotaCondizionali = true;
    // A blank after the two-character defect figure of field 109.
    bool biancoDopoFigura = false;
    // Field 205, the interleaved two-of-five text of the customer number,
    // and field 233, the customer's extended name.
    bool coppieENomeEsteso = false;
    // Field 16, the weight per square metre, rounded to the hundredth: an
    // empty one reads 0 at the station, where the press has just weighed;
    // the office prints the stored piece, and one stored without the weight
    // has none on its label.
    bool pesoMtqVuotoZero = true;

    static ProfiloCampiEtichetta stazione() { return {}; }
    static ProfiloCampiEtichetta ufficio();
};

// Field number -> text, for every field the pass writes.
QHash<int, QString> deriveLabelFields(const IngressiEtichetta &in,
                                      const ProfiloCampiEtichetta &profilo = ProfiloCampiEtichetta::stazione());

// Reads what the pass needs from the database and the settings for the
// fields as they stand: the customer registry, the piece's defects and its
// origin record (every value bound). A customer name that cannot be read is
// empty, as a missing one; the piece's defects or origin record that cannot
// be read give nullopt, with the database's message in `errore`, and so does
// a zerirad.ini that stands but cannot be read.
// The customer's extended name (CG16_RAGSOANAGEX) for the customer code of
// field 1 read as a number; empty when none or when the query fails.
QString ragioneSocialeEstesa(const QString &campo1, const QString &connection = {});

std::optional<IngressiEtichetta>
leggiIngressiEtichetta(std::function<QString(int)> campo, const QString &dataDispo, const QString &connection = {},
                       const ProfiloCampiEtichetta &profilo = ProfiloCampiEtichetta::stazione(),
                       QString *errore = nullptr, const QString &chiavePezza = {});
// `chiavePezza`: the code the piece's row is stored under (the label press,
// the office reprint); empty: the code of field 0, trimmed. Its defects and
// origin rolls are found under that code or with the blank an importer
// leaves after it, but of a work order kept under both spellings only its
// own spelling's (condizioneDifettiDellaPezza, condizioneSpellingDellaDispo):
// never those of the piece of the same progressive, or of the roll of the
// same number, of the other work order. Its origin roll is first looked for
// under its own spelling.

} // namespace tz::labels
