#pragma once
// The checks of the piece fields on Enter and before a field is left: a
// measure that is not a number, the weights and the widths against the
// declared ones, the customer's repeat limits, and the dye-lot suffix.
//
// Numeric check (11, 12, 13, 17, 18, 28, 35, 59, 60, 93 on Enter; 11, 12,
// 13, 28, 35, 59, 60 before leaving), by the one reader of typed numbers
// (regional::readTypedAmount): an empty field passes; a text that is not a
// number ("abc", "1e3", one beyond any amount) is refused with "Il dato deve
// essere numerico", a number outside the range of the field's column
// (limitePezza: too large, below 0, a fraction of a whole count) by the
// field's caption; the field keeps its text and the focus. The grade
// 17 also takes "S" or "R" (any case) on a station with a back-side setting,
// and anything under the norm profile "BSK".
//
// Tolerances, zerirad.ini [Zerirad] CPes (weights) and CAlt (widths): a
// marker ("%" = percent, anything else = absolute difference) and the limit
// ("%5", "+3"; a lone character is the limit 0; blank = no check; a file
// that cannot be read is said and checks nothing). A
// deviation strictly above the limit is reported; the value stays as typed.
// Percentages are taken on the declared value, for the usable width on the
// measured one; a base of 0 reports nothing.
//
// Widths (28 usable, 59 total): with [Varie] VarAlt "s" a measured width
// below the declared one is asked about; when the norm's flag18 is on the
// operator confirms it (grade 1 becomes 2 and the comment gets
// " Altezza insufficiente" / " Altezza totale insufficiente") or goes back
// to 28; otherwise he chooses whether to note it. Without VarAlt the usable
// width is checked against CAlt. The total width is checked against CAlt in
// both modes.
//
// Dye-lot suffix (SuffissoBagno): the allowance percent 14 against the
// norm's bands appends A, B or S (NUM2, NUM3, NUM4; one band when NUM3 is
// 999 or more), a measured usable width 3 cm or more below the declared one
// appends H; a lot already ending in A, B, S or H is left alone.
#include "station/campi/contestocampi.h"

#include <optional>

namespace tz {

enum class EsitoControllo {
    Accettato, // go on (CampoSuccessivo)
    Rifiutato, // the focus stays in the field
    Al28,      // a width not confirmed: the focus goes to 28
};

struct TolleranzaCampo {
    bool percento = false;
    Amount limite;
};
// The setting of `chiave` in zerirad.ini [Zerirad]; nullopt when blank, and
// when the file stands but cannot be read, which sets `illeggibile` (the
// checks then say what they did not compare).
std::optional<TolleranzaCampo> leggiTolleranza(const QString &chiave, bool *illeggibile = nullptr);
std::optional<TolleranzaCampo> tolleranzaDaTesto(const QString &testo);
// True when the measured value lies beyond the tolerance of the declared
// one; a percentage is taken on `base`, and a base of 0 is never beyond.
bool fuoriTolleranza(const TolleranzaCampo &t, Amount misurato, Amount dichiarato, Amount base);

class ControlliCampi {
public:
    explicit ControlliCampi(ContestoCampi &c) : m_c(c) {}

    // The fields the numeric check covers on Enter.
    static bool controllatoSuInvio(int indice);
    EsitoControllo controllaNumero(int indice);
    // Net weight on Enter: the comma, then the weights per linear and per
    // square metre against the declared ones (messages only).
    void controllaPesi();
    EsitoControllo controllaAltezze(int indice);
    // The repeat 57 against the customer's limits (profile "SVN", KQ01_RP2).
    void controllaRapporto(int indice);
    // The norm's CBAGNO1 and zerirad.ini [Norme] Bagno1 "s"; a file that
    // cannot be read (for a norm that asks for the suffix) is said: false.
    bool suffissoAttivo() const;
    // True when a suffix was appended (and shown).
    bool suffissoBagno();
    // txtCampo_Validate: false keeps the focus in the field; `fuoco` is set
    // to 28 when an unconfirmed total width sends it there. The dye-lot
    // suffix follows the usable width only once its checks let it stand.
    bool valida(int indice, int *fuoco = nullptr);

private:
    Amount v(int i) const { return valoreDelCampo(m_c.campi(), i); }
    QString testo(int i) const { return m_c.campi().testo(i); }
    void annota(const QString &nota);
    void declassa();
    ContestoCampi &m_c;
};

} // namespace tz
