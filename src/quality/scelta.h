#pragma once
// The grade ("scelta") of a piece from its norm. One implementation of the
// band test, of each criterion and of each rounding serves both places that
// grade: the inspection station (the piece under inspection, with its window
// points, criteria 8, 5 and 3 and the customer profiles) and the reports and
// labels that grade a stored piece from the values stored on it. Where the
// two differ, a ProfiloScelta says how.
#include "criterinorma.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QString>
#include <functional>
#include <optional>

namespace tz {

// The band of a value against the thresholds of the second and third grade,
// tested in this order, each matching step replacing the one before:
// 1 when x < T2 (else 0); 2 when T2 <= x < T3; 3 when x >= T3. A value equal
// to a threshold falls in the higher band; with T3 below T2, 3 wins wherever
// x >= T3; with both thresholds empty (0) every x >= 0 is 3.
int bandaScelta(Amount x, Amount soglia2, Amount soglia3);

// A number of the piece record as grading reads it: Null is missing; a text
// is read as a typed number (regional::readTypedAmount: "2.5" and "2,5" are
// both 2.5) and is missing when it is not one; any other value goes through
// NullInValuta.
std::optional<Amount> valoreScelta(const DbValue &v);

// A quotient of two stored quantities the way grading takes it: computed in
// floating point, then kept with four decimals, halves to even. std::nullopt
// when the divisor is 0.
std::optional<Amount> quozienteScelta(Amount dividendo, Amount divisore);

// Progressives from 9000 on are scrap pieces: they grade 9 without a norm.
inline bool progressivoDiScarto(Amount progressivo) { return progressivo >= Amount(9000); }

// The two window-point scales the criteria use (see puntidifetti.h).
enum class ScalaPunti {
    Visita,   // P 1, M 2, G 3, K 4, "+" 4
    VisitaG4, // P 1, M 2, G 4, "+" 4; K not counted
};

// Where the station's grading and the grading of a stored piece differ.
struct ProfiloScelta {
    bool contaK;          // the K count is one of the piece's defects
    bool criteriStazione; // criteria 8, 5 and 3 and the profiles "Quzo" / "Quzp" are known;
                          // otherwise they grade by the allowance percentage
    // The office form: criterion 8 is the band of the defect rate alone
    // (KQ11_dife2/3); the profiles' comment codes give 6 ("*218", "*220",
    // "*222", "*101", "*225", "*227"), then 4 ("*219", "*221", "*223",
    // "*102", "*226", "*228"), then 5 ("*224", "*103", "*229"), the last
    // group found winning; the customer's piece number plays no part.
    bool ufficio = false;
    // The older state of the station's routines (the laboratory and
    // processing forms): by the allowance percentage, a band whose value
    // the piece does not hold (no allowance; no gross metres for the
    // allowance and the frequency) is no band, 0, rather than a failure.
    // The defect counts and gross metres of 0 still fail.
    bool bandeSenzaValore = false;
};
inline constexpr ProfiloScelta SceltaStazione{true, true};
inline constexpr ProfiloScelta SceltaPezzaArchiviata{false, false};
inline constexpr ProfiloScelta SceltaUfficio{true, true, true};
inline constexpr ProfiloScelta SceltaStazionePrecedente{false, false, false, true};

// The piece's values that grading reads. A missing value (Null) makes the
// grade fail only where a criterion uses it.
struct ValoriScelta {
    std::optional<Amount> mtLordi;                    // gross metres
    std::optional<Amount> bonifico;                   // allowance, metres
    std::optional<Amount> numDifP, numDifM, numDifG;  // defect counts by size
    std::optional<Amount> numDifS;                    // the count of "+" defects
    std::optional<Amount> numDifK;
    Amount altezzaMisurata;                           // usable width measured, cm (0 when none)
    QString commento;                                 // the piece's comment
    QString numPezCli;                                // the customer's piece number
};

// The points of the piece on a scale, asked for only by the criteria that use
// them. std::nullopt when they cannot be had, with the reason in `*errore`.
using FontePunti = std::function<std::optional<Amount>(ScalaPunti scala, QString *errore)>;

struct RisultatoScelta {
    int scelta = 0;
    QString errore; // why the grade could not be computed; empty when it was
    bool riuscito() const { return errore.isEmpty(); }
};

// The grade of a piece by its norm (the scrap progressive and the missing
// norm are the callers' first tests). Never fails silently: a missing value
// or a zero divisor where a criterion needs it gives grade 0 and the reason.
RisultatoScelta calcolaSceltaDaNorma(const ProfiloScelta &profilo, const ValoriScelta &pezza,
                                 const CriteriNorma &norma, const FontePunti &punti);

// The grade in the notation of the norm: grades "1", "2", "3" become A, B, C
// (KQ11_SCABC), 0, 1, 2 (KQ11_SCZERO), 1, 2, 5 (KQ11_SC5) or A, P, B (profile
// "BSK"), tested in this order; every other grade is left as it is.
QString notazioneScelta(const QString &scelta, const CriteriNorma &norma);

// Grade of a stored piece for reports and labels: "1", "2", "3"; "0" when the
// norm asks for no grade; "9" for a scrap progressive (nothing is read); the
// empty text when the grade cannot be computed (no work order, no norm, a
// criterion that is no number, no piece, gross metres 0 or missing, a value
// the criterion uses missing). Reads the piece, its work order and the norm;
// a read that fails also gives the empty text, and sets `illeggibile`, so
// that a print can stop rather than pass it off as a grade not computed.
QString CalcolaSceltaPezza(const QString &dispo, Amount progressivo, const QString &connection = {},
                           bool *illeggibile = nullptr);
// The same for the prints that mark a stored grade the norm no longer gives:
// a read that fails throws std::runtime_error, which stops the print run
// (not read is no change, and the marks would be missing).
QString sceltaPezzaPerStampa(const QString &dispo, Amount progressivo, const QString &connection = {});

// The same grade from values already at hand: the piece's stored points
// (KQ02_LAVOR), its record's values and its norm. Reports that carry every
// column of the piece in their rows grade with it without reading the piece
// again, and load each norm once per run. The scrap progressive is the
// caller's test.
QString sceltaPezzaArchiviata(const DbValue &punti, const ValoriScelta &pezza, const CriteriNorma &norma);
// The values grading reads of a stored piece, from its columns KQ02_MT_LORDI,
// KQ02_BONIFICO, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG and KQ02_NUMDIFS.
ValoriScelta valoriSceltaPezza(const DbValue &mtLordi, const DbValue &bonifico, const DbValue &numDifP,
                               const DbValue &numDifM, const DbValue &numDifG, const DbValue &numDifS);

// Luhn (modulus 10) check digit of an eight-digit code, as one character:
// positions count from the left, a missing or non-digit position counts 0.
QString CifraControllo(const QString &codice);

} // namespace tz
