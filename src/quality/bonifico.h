#pragma once
// The allowance ("bonifico"): the length credited to the customer for the
// defects of a piece, by the norm. In metres, or in points under the
// allowance criteria "3" and "4". The rule of one row of the defect list is
// the innermost one; the piece's allowance sums the rows (with the norm's
// franchise of spot defects) and adds the norm's terms for the whole piece.
#include "criterinorma.h"
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

// The panel and garment sizes of the station: asked for when a norm needs
// them, kept for the following rows and pieces.
struct MisurePannello {
    bool bonificaPannello = false;    // "Bonifica pannello" ticked: every row allows the panel size
    QString pannello = QStringLiteral("0");   // panel size, cm, as text
    QString capo = QStringLiteral("---");     // garment size, cm, as text ("---" until given)
};

// Which form of the rule a caller applies. The station's (completa) is the
// whole rule. The defect editing dialog recomputes an edited row by a
// reduced one: no panel or garment sizes (criteria 7 and 8, panel mode), no
// typed "W" allowance, no point scales of criteria 3 and 9 nor the
// stretches of criterion 4 (a running defect counts as a spot one there),
// criterion 2 none, and no rounding of the result: after the criterion 0
// and the linear rule, criteria 1 and 6 give fixed + percentage of the
// length and criterion 4 points x KQ11_BonxPnt; every other gives 0.
//
// The office piece form (daPezza) applies the whole rule with these
// differences: criterion "7" allows the panel length stored with the piece
// (MisurePannello::pannello holds KQ02_RAPPORTO), nothing when there is none,
// and nothing is ever asked; there is no panel mode and no criterion "8"
// (it allows only by the linear rule and a typed "W"); a hidden row (ending
// in "*****") allows nothing. For the whole piece (totaleBonifico) it adds
// nothing for a width shortfall and does not cap by the metres measured.
//
// The maintenance form's row (soloTaglia) is the fixed allowance of its
// size letter plus the percentage of its length (to minus from, as signed),
// whatever the criterion: no measure, linear, typed or point rule, no
// rounding; any letter but P, M, G, "+" allows nothing.
struct ProfiloBonificoRiga {
    bool completa = true;
    bool daPezza = false;
    bool soloTaglia = false;
    static constexpr ProfiloBonificoRiga stazione() { return {true, false, false}; }
    static constexpr ProfiloBonificoRiga modificaDifetti() { return {false, false, false}; }
    static constexpr ProfiloBonificoRiga ufficio() { return {true, true, false}; }
    static constexpr ProfiloBonificoRiga manutenzione() { return {false, false, true}; }
};
// The mark the office list puts at the end of a hidden defect's row.
bool rigaNascosta(const QString &riga);

// The sizes the allowance of some rows needs and that are not given yet
// (a size is given when it reads as a number above 0). Under the station's
// rule, panel mode and criterion "7" need the panel size for every row that
// is no measure, criterion "8" the garment size; the reduced rule needs none.
struct MisureMancanti {
    bool pannello = false;
    bool capo = false;
    bool nessuna() const { return !pannello && !capo; }
};
MisureMancanti misureMancanti(const QStringList &righe, const CriteriNorma &norma, const MisurePannello &misure,
                              ProfiloBonificoRiga profilo = ProfiloBonificoRiga::stazione());

// Asks the operator for each size the rows need and lack, each once, and
// keeps the answers in `misure`. A text that is no number above 0 is refused
// with a message and asked again; no answer (the box closed, or nothing
// typed) is never asked again: it stops the asking there. True when every
// size the rows need is given. Never call it with a transaction open: what
// a save needs is asked before it begins.
bool chiediMisure(const QStringList &righe, const CriteriNorma &norma, MisurePannello &misure);

// Allowance of one row of the defect list by the norm, unrounded. A size
// the row needs and `misure` lacks is asked for first (chiediMisure); when
// the operator gives none, the row allows nothing.
Amount calcolaBonificoRiga(const QString &riga, const CriteriNorma &norma, MisurePannello &misure,
                           ProfiloBonificoRiga profilo = ProfiloBonificoRiga::stazione());
// The same as the row's allowance column holds it (bonificoInColonna):
// what each row carries, shows, stores and keeps in the recovery file.
Amount bonificoRiga(const QString &riga, const CriteriNorma &norma, MisurePannello &misure,
                    ProfiloBonificoRiga profilo = ProfiloBonificoRiga::stazione());

// A row's allowance as its 7-character column can hold it: two decimals,
// halves to even; a value whose text is wider keeps the decimals that fit
// (12345,67 becomes 12345,7), and one that fits with none is the last whole
// number the column writes. The row is read back by its column, so a wider
// text would show, store and recover three different values.
Amount bonificoInColonna(Amount valore);

// The maintenance form's allowance of one row (ProfiloBonificoRiga::
// manutenzione()); nullopt when it cannot be computed: a size "M", "G" or
// "+" whose fixed or percentage value the norm leaves empty (the label then
// leaves the allowance cell blank). An empty "P" value counts 0.
std::optional<Amount> bonificoRigaManutenzione(const QString &riga, const CriteriNorma &norma);

// The values of the whole piece that its allowance reads.
struct PezzaBonifico {
    Amount mtLordi;             // gross metres
    Amount altezzaDichiarata;   // declared width
    Amount altezzaMisurata;     // measured width
    Amount nDifetti;            // the piece's defect count (Null as 0)
    Amount metriMisurati;       // metres measured so far on the counter
};

// Allowance of the rows of a defect list and of the piece: the rows (with
// the franchise of the first spot defects when `franchigia`), the width
// shortfall, the general allowance per defect, the cap by the metres
// measured (criteria "1", "2", "6", "9") and the points threshold
// (criterion "4"); not capped by the gross metres. `contaPuntiformi`, when
// given, receives the number of spot defects met; `perRiga`, when given,
// the allowance each row keeps (0 for a row the franchise takes). The sizes
// the rows need are the caller's to gather first (chiediMisure); one still
// missing is asked for by the row that needs it. The office profile leaves
// out the width shortfall and the cap by the metres measured.
Amount totaleBonifico(const QStringList &righe, const CriteriNorma &norma, MisurePannello &misure,
                      const PezzaBonifico &pezza, bool franchigia, Amount *contaPuntiformi = nullptr,
                      ProfiloBonificoRiga profilo = ProfiloBonificoRiga::stazione(),
                      QList<Amount> *perRiga = nullptr);

// What the piece's allowance may not exceed: its gross metres.
inline Amount bonificoEntroMetri(Amount totale, Amount mtLordi) { return totale < mtLordi ? totale : mtLordi; }

// The allowance typed by hand for one defect (size "W") as the row stores
// it: read as every typed number (regional::readTypedAmount: "1.5" is 1,5),
// written back with the decimal comma; nullopt for a blank text, which
// confirms nothing, and for a text that is no number, which confirms
// nothing either and sets `nonNumero` (when given) for the caller to say so.
std::optional<QString> bonificoDaTesto(const QString &testo, bool *nonNumero = nullptr);

// The allowance last confirmed by hand for a "W" defect, one for the whole
// program run and every dialog that asks it (the station's entry, the defect
// editor, the packing list's frmBonManuale): a dialog closed without a
// confirmation leaves the value before, which the row then takes (empty
// before the first confirmation).
inline QString BonificoManuale;

// The refusal of a manual allowance the row's allowance column cannot hold
// ("Il valore inserito non è corretto"): a wider value would run into the
// position across before it and be read back cut. None for one that fits.
std::optional<QString> rifiutoBonificoManuale(const QString &valore);

// The manual allowance of one "W" row as the row can hold it, for every
// dialog that asks it (the station's entry, the defect editor): asked
// through `chiedi` until it fits the allowance column (a wider value would
// run into the position across before it and be read back cut; it is said
// and asked again, the value confirmed before standing meanwhile), then kept
// in BonificoManuale. Closed without a confirmation (nullopt), the value
// before stands. Returns BonificoManuale trimmed, what the row takes.
QString bonificoManualeDellaRiga(const std::function<std::optional<QString>()> &chiedi);

} // namespace tz
