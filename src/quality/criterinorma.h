#pragma once
// What grading and the allowance read of a quality norm, in one snapshot:
// the grade criterion and thresholds, the allowance criterion and values,
// the customer profile code and the grade notation. The grading classes take
// this snapshot, never the database, so the station, the office and the
// reports grade from the same values however they loaded the norm.
#include "norma.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QString>
#include <optional>

namespace tz {

struct CriteriNorma {
    QString codice;                    // KQ11_Codice_KQ12
    QString profilo;                   // KQ11_PSP: "Quzo" and "Quzp" grade by their own scale

    // Grade criterion KQ11_critscelta as stored: std::nullopt when the norm
    // leaves it empty (Null), which grades by the allowance percentage; a
    // text that is not a number (one blank, a letter, the empty text) makes
    // the grade fail.
    std::optional<QString> critScelta;
    Amount freq2, freq3;               // KQ11_Freq2 / KQ11_Freq3
    Amount dife2, dife3;               // KQ11_Dife2 / KQ11_Dife3
    Amount perc2, perc3;               // KQ11_Perc2 / KQ11_Perc3

    // Allowance.
    QString critBon;                   // KQ11_critbon, "" when Null
    Amount bonP, bonPp, bonM, bonMp, bonG, bonGp, bonS, bonSp;
    QString arrD;                      // rounding mode of each defect's allowance
    QString noBonLin;                  // "V": running defects by length only
    Amount bonxPnt;                    // value of one point as stored (see k())
    Amount ptmt;                       // centimetres per point of a running defect (criterion "4")
    Amount noBon;                      // spot defects of a piece free of allowance
    Amount percBonAlt;                 // allowance per metre and unit of width shortfall
    Amount bonGen;                     // general allowance per defect
    Amount num1;                       // points franchise of criterion "4"
    Amount num2, num3;                 // allowance percentages kept off the commercial metres, lower and upper

    // The size letters ("M", "G", "+") whose fixed or percentage allowance
    // the norm leaves empty (Null), as read from the database: the
    // maintenance form's row allowance cannot be computed for them.
    QString taglieSenzaBonifico;

    // Grade notation.
    bool scABC = false, scZero = false, sc5 = false;

    // Value of one point: Null or 0 count as 1.
    Amount k() const { return bonxPnt.isZero() ? Amount(1) : bonxPnt; }
};

// The snapshot of a loaded norm. The norm record reads texts trimmed and
// Null as empty, so it cannot tell a grade criterion left Null from one
// stored blank: pass the column as the database gave it when it is at hand
// (`critSceltaGrezzo`); without it an empty criterion counts as Null.
CriteriNorma criteriDaNorma(const Norma &n, const std::optional<DbValue> &critSceltaGrezzo = std::nullopt);

// The norm with that code (compared without regard to case; of a norm kept
// under both spellings, the one the code names as selezionaNorma takes it)
// read afresh from the database; std::nullopt when there is none or it cannot be
// read. `illeggibile`, when given, tells the two apart: true when the read
// failed.
std::optional<CriteriNorma> caricaCriteriNorma(const QString &codice, const QString &connection = {},
                                               bool *illeggibile = nullptr);

} // namespace tz
