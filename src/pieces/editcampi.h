#pragma once
// The numbered fields of the office piece form kept in step: what follows a
// change of a field (txtCampo_Change), leaving it (LostFocus), entering it
// (GotFocus: the colours), a key in it (KeyPress) and its validation.
//
// Change (cambiato), each rule for the fields that start it, in this order:
//   115      customer look-up into the name label ([Varie] NoAna "S", or a
//            TarnoZT.ini that stands but cannot be read: none)
//   18, 60   -> 63 = 18 "/" 60;   28, 59 -> 64 = 28 "/" 59
//   35, 11   KQ02_PESOMTL = 1000 x KQ02_PESO_NETTO / KQ02_MT_LORDI (whole)
//   11, 12   KQ02_BONMT = declared - gross, KQ02_PERCDIFMT its % of declared
//            (only when KQ02_NUMPEZCLI is neither Null nor "no")
//   11, 13   KQ02_PERCBON, 52 = net metres, KQ02_MTCOMME = commercial metres
//            by the thresholds the station uses too
//   22, 23   -> 40 = remaining metres of the work order
//   30 to 34 -> 54 = P + 2 x (M + G + "+"), unless the norm's critbon is 5
//            or 6, or none that reads as a number (then 54 keeps showing
//            KQ02_LAVOR); the first computation
//            detaches 54 from KQ02_LAVOR for good
//   21       the note with its comment codes spelled out
//   17       -> 164 the grade in the norm's notation
//   0        upper case
//   150      the captions of the defect entry frame
// Leaving: 0 upper case; 11, 12 metre difference; 35, 11 weight per metre;
// 11, 13 allowance and commercial metres; 35 the weight typed with a point
// becomes a comma, KQ02_PESOMTQ, and the weight difference against the
// declared one offered for the note once per piece (the station's question);
// 25 normalised.
//
// The rules on the piece record read and write the record (a Null operand
// clears the result, a zero divisor leaves it as it was); the others read
// the fields' texts (a number typed with a point counts as with a comma, a
// text that is no number as 0). A weight (35) or field 25 that is no number
// is never rewritten on leaving: it stays as typed and the save refuses it
// by name. Writing a field runs its change handling at once. No grade and no allowance are computed here.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

struct DidascalieVoce;

// What the handlers work on; the form fills it from its widgets and data controls.
struct VistaCampiUfficio {
    QString connessione; // empty: the main connection
    // The field texts; writing a bound field writes its column of the record.
    std::function<QString(int)> testo;
    std::function<void(int, const QString &)> imposta;
    // The current piece record (pending changes included) and its writing.
    std::function<DbValue(const QString &)> colonnaPezza;
    std::function<void(const QString &, const DbValue &)> impostaColonnaPezza;
    // The current work order and the row of its norm (KQ11_NORME).
    std::function<DbValue(const QString &)> colonnaDispo;
    std::function<DbValue(const QString &)> colonnaNorma;
    // Labels and lists the handlers write.
    std::function<void(const QString &)> descrizioneCliente; // lbldescli
    std::function<void(const QString &)> nota;               // lblnote
    std::function<void(const DidascalieVoce &)> didascalie;  // captions of the defect entry
    std::function<void(const QString &)> aggiungiDispo;      // lstDispo
    std::function<void()> staccaPunti;                       // 54 no longer bound to KQ02_LAVOR
};

// Where the focus goes after leaving a field ("rivedi dati": 24), or stays.
constexpr int kUfficioFuocoNessuno = -1;

// Field 52, the net metres the labels print: the piece's gross metres less
// its allowance, only with both figures there (a Null or empty one gives
// none), as the workstation writes a number.
std::optional<QString> metriNettiEtichetta(const DbValue &lordi, const DbValue &bonifico);

class CampiPezzaUfficio {
public:
    explicit CampiPezzaUfficio(VistaCampiUfficio v) : m_v(std::move(v)) {}

    void cambiato(int indice);
    // The index that takes the focus instead, or kUfficioFuocoNessuno.
    int lascia(int indice);
    // txtCampo_Validate: "." become "," in 11 and 35.
    void valida(int indice);
    // txtCampo_KeyPress: Enter (13) in 116 adds its text to lstDispo and empties it.
    void tasto(int indice, int carattere);
    // txtCampo_GotFocus: the background of a field; nullopt for the system's window colour.
    static std::optional<QColor> colore(bool bloccato, bool conFuoco);

    // DIFFPESO: the weight difference is in the note of the piece shown.
    bool differenzaPesoInNota() const { return m_diffPeso; }
    // A piece chosen from the piece lists: the question may come again.
    void nuovaPezzaScelta() { m_diffPeso = false; }
    bool puntiStaccati() const { return m_puntiStaccati; }

    // The rules on the record, one by one.
    void regolaPesoMetro();
    void regolaDifferenzaMetri();
    void regolaBonifico();

private:
    void scrivi(int i, const QString &t);
    QString testo(int i) const;
    Amount valore(int i) const;
    // A text that is there and reads as no number.
    bool nonNumerico(int i) const;
    std::optional<Amount> numeroPezza(const QString &col) const;
    void cliente();
    void pesoEDomanda(int &fuoco);

    VistaCampiUfficio m_v;
    bool m_diffPeso = false;
    bool m_puntiStaccati = false;
};

} // namespace tz
