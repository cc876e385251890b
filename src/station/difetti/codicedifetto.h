#pragma once
// A defect code typed in the station's entry field, split and looked up.
// The entry (already upper case and trimmed) is an optional mark "X", a
// code of up to three characters (an alias in alias mode) and one size
// letter: "12p" is code 012 with size P, "X12G" the X-class code 012 with
// size G. A shorter code is padded with zeros on the left; a longer one is
// refused (it used to lose its first characters: 1234P became 234).
#include <QString>
#include <optional>

namespace tz {

struct VoceCodiceDifetto {
    QString marca;      // "X" or empty
    QString codice;     // three characters
    QChar dimensione;   // the last character of the entry
};

// The size letters the station accepts.
bool dimensioneValida(QChar c);

// nullopt when the code part is longer than three characters (or empty entry).
std::optional<VoceCodiceDifetto> dividiVoceDifetto(const QString &voce);

// The row of KQ08_TabDifetti an entry names, in the norm's defect group.
struct DifettoTabella {
    QString codDif;      // KQ08_CodDif
    bool puntiforme = false; // KQ08_PUNTIFORM "P"
};

struct EsitoCercaDifetto {
    bool riuscita = true;               // false: the query failed (errore says why)
    std::optional<DifettoTabella> trovato;
    QString errore;
};

// Code mode: KQ08_COD_DIF_KQ03 = group + code; alias mode: KQ08_ALIAS = code
// and KQ08_GrpDif = group. Either key also as stored with one blank after it.
// The typed values are bound parameters.
EsitoCercaDifetto cercaDifetto(const QString &gruppo, const QString &codice, bool alias,
                               const QString &connection = {});

// The message of a refused code or size letter.
QString messaggioCodiceNonValido();

} // namespace tz
