#pragma once
// The fields of a piece kept in step while the operator checks and corrects
// it after its end (or a stored piece opened for changes): what follows a
// change of a field, what leaving a field does, where Enter takes the focus
// and what entering a field does.
//
// Change reactions (cambiato), each rule run for the field that changed:
//   0        -> "---" in the garment labels (even while a piece is measured)
//   --- nothing more while the piece panel is shown or NoUpdt is "NO" ---
//   28       -> grade 17 from the grading, when the norm's critscelta is 5
//   18, 60   -> 63 = 18 "/" 60;   28, 59 -> 64 = 28 "/" 59
//   11, 35   -> 15 = 1000 x kg / metres;  16 = 1000 x kg / metres x 100 / width 59
//   11, 12   -> 25 = declared - measured; 26 = 25 as % of declared
//               (not while 24 holds exactly "no")
//   11,13,35 -> 14 = allowance % (not for twin pieces); 52 = net metres
//   14       -> 114 commercial metres by the thresholds of the work order
//               (KQ01_NUM5/NUM6, else the norm's NUM2/NUM3)
//   17       -> 164 the grade in the norm's notation
//   22, 23   -> 40 = remaining metres
//   30 to 34 -> 54 points (critbon 5/6 window points, 2/3 the G4 points,
//               else P + 2 x (M + G + "+"))
// Fields written by a rule raise their own reactions at once (14 -> 114,
// 17 -> 164). A quotient whose divisor is 0 (no metres, no width, no
// declared metres) leaves its field empty: a figure from other values, or a
// 0, would be shown as if measured.
//
// Leaving a field (lascia): 11, 12, 13 empty become "0", a "." typed as the
// decimal comma becomes ","; widths 18, 28, 59, 60 keep their whole
// centimetres ("141,7" -> "141", no number -> "0"); 24 is trimmed and
// upper-cased; 93 counts the pieces already in that box (no count shown
// when they cannot be counted); then the same
// figures as the change reactions, and for 35 the scale stops and the
// weight difference against the declared one (zerirad.ini [Zerirad]
// MinPeso/MaxPeso, percent) is offered for the notes once per piece.
//
// Enter (campoSuccessivo) leaves the field and names the next one of the
// piece data: 24, 12, 28, 59, 13, 27, 35, 17, 19, 20, 93, 58, 57, 221, 222,
// 223, 21, 94 to 97 and back to 24, locked or hidden ones skipped as the
// table in the .cpp says.
//
// Entering a field (entrata): field 0 while the counter runs sends the focus
// to the defect entry; 24 of a scrap piece (progressive 9000 or more) after
// its end computes its weight from the declared grams per metre and stores
// it; 17 of a piece shorter than the norm's minimum (KQ11_num5) gets grade
// 9 with a message; in Qvd mode 24 hands on to 28.
#include "station/campi/contestocampi.h"

#include <QString>

namespace tz {

// The commercial metres, shared by the station and the office piece form.
// Tolerance T and limit L (allowance percentages) come from the work order
// (KQ01_NUM5, KQ01_NUM6) when above 0, else from its norm (NUM2, NUM3).
// With allowance percentage P of gross metres G: T < P <= L deducts only
// what lies above the tolerance, G x (100 - (P - T)) / 100; P > L (L > 0)
// deducts the whole allowance, (100 - P) x G / 100 (both 2 decimals); any
// other case (no tolerance, P up to T) keeps G.
struct SoglieCommerciali {
    Amount tolleranza, limite;
};
SoglieCommerciali soglieCommerciali(Amount num5Dispo, Amount num6Dispo, Amount num2Norma, Amount num3Norma);
Amount metriCommerciali(Amount percBonifico, Amount metriLordi, const SoglieCommerciali &s);
// The allowance as a percentage of the gross metres, 2 decimals; none
// without metres.
std::optional<Amount> percentualeBonifico(Amount bonifico, Amount metriLordi);
// The weights of a piece worked out from its net weight (kilograms), gross
// metres and measured total width (centimetres): grams per linear metre and
// per square metre, each rounded to a whole number, a half to the even
// neighbour. None per metre without metres; per square metre none without
// metres or width, which the fields show as 0. The field reactions and the
// save of a piece ended at another length work them out here.
struct PesiPezza {
    std::optional<Amount> perMetro;
    std::optional<Amount> perMetroQuadro;
};
PesiPezza pesiDellaPezza(Amount pesoNetto, Amount metri, Amount larghezza);

// The metre difference of a piece ("Diff.", "Diff. %"): declared minus
// gross metres, and that as a percentage of the declared ones, rounded once
// to 2 decimals, a half to the even neighbour; no percentage without
// declared metres (one left from the figures before would stand beside a
// difference it is not of). None at all for a piece whose customer number
// is Null or exactly "no": its difference is kept out of the piece. Every
// workplace works it out here; they differ only on a figure missing, as
// their profile says.
struct ProfiloDifferenzaMetri {
    // The station's fields read an empty figure as 0, and show a
    // difference from it; the office piece form, on the stored row, gives
    // no difference and clears both columns.
    bool mancanteComeZero;
};
inline constexpr ProfiloDifferenzaMetri kDifferenzaMetriStazione{true};
inline constexpr ProfiloDifferenzaMetri kDifferenzaMetriUfficio{false};
struct DifferenzaMetri {
    std::optional<Amount> metri;       // none: a figure missing
    std::optional<Amount> percentuale; // none: no declared metres, or a figure missing
};
std::optional<DifferenzaMetri> differenzaMetri(const std::optional<QString> &numeroCliente,
                                               std::optional<Amount> dichiarati, std::optional<Amount> lordi,
                                               const ProfiloDifferenzaMetri &profilo);

// The measured weight per square metre against the declared one: the
// difference in percent (2 decimals) outside zerirad.ini [Zerirad]
// MinPeso..MaxPeso asks "La differenza di peso è del <d>%. Si desidera
// indicarla nelle note?" with "si", "no", "rivedi dati". No question with
// nothing declared (0); a zerirad.ini that cannot be read is said and asks
// nothing. `differenza` is written with a decimal point, as the
// note's "*899 <d>%" takes it, without the zero before the point between -1
// and 1 (".5", "-.25").
enum class RispostaPeso { NessunaDomanda, Si, No, RivediDati };
struct DomandaPeso {
    RispostaPeso risposta = RispostaPeso::NessunaDomanda;
    QString differenza;
};
DomandaPeso chiediDifferenzaPeso(double misurato, double dichiarato);
QString testoDifferenzaPeso(Amount differenza);

// What entering a field asks of the form.
struct EsitoEntrata {
    int fuoco = kFuocoNessuno;     // where the focus goes instead
    bool disabilitaDispo = false;  // field 0 and the search button disabled
};

// What leaving a field asks of the form.
struct EsitoUscita {
    int fuoco = kFuocoNessuno;     // "rivedi dati": back to 24
};

class ReazioniCampi {
public:
    explicit ReazioniCampi(ContestoCampi &c) : m_c(c) {}

    // Installs the change reactions into the field model: every change of a
    // field's text runs cambiato() after what was there before.
    void collega();

    // txtCampo_Change.
    void cambiato(int indice);
    // txtCampo_LostFocus (field 0 is the form's own: the work-order load).
    EsitoUscita lascia(int indice);
    // CampoSuccessivo: leaves the field, then the index that takes the
    // focus (kFuocoNessuno for a field without successor).
    int campoSuccessivo(int indice);
    // The successor alone, as the view stands now.
    int successivo(int indice) const;
    // txtCampo_GotFocus.
    EsitoEntrata entrata(int indice);

    // The rules, one by one (also run by the leaving step).
    void regolaPesi();           // 15, 16
    void regolaDifferenzaMetri(); // 25, 26
    void regolaBonifico();       // 14, 52
    void regolaMetriCommerciali(); // 114

private:
    bool attive() const;
    void scrivi(int i, const QString &t);
    QString testo(int i) const;
    Amount v(int i) const;
    ContestoCampi &m_c;
};

} // namespace tz
