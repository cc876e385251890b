#pragma once
// ActDifeMAP: the defect map of the pieces ("Stampa Mappatura Pezze", print
// code DIFEM). Per work order a header with its data, its allowance total
// and its measured metres; per piece a block with its data, its active
// defects counted by size, its allowance and net metres, its comment (whose
// alert mark shades the map), the grade check, the defects (or points) per
// 100 m and, under it, the drawn map of its defects with their legend.
//
// Two members of the family for one mill site share everything but the
// count rows of the piece block:
// - ActDifeMAPjy (Punti) adds a row with the points of each size class and
//   of the piece under the counts of a norm that grades by points (criteria
//   "4", "5", "6" as text), and keeps the defect total and its density;
// - ActDifeMAPjyK (PuntiK, print code DIFMP) does the same with a fifth size
//   class K worth 4 points, the "+" class taking whatever the piece's points
//   leave over.
//
// The standard map, for a norm that grades by points (criteria 4, 5, 6 as a
// number), prints the piece's stored points in place of the defect total and
// the points per 100 m (per 100 m² for criterion 5).
//
// Lengths turn to yards for a work order flagged so or a customer that wants
// them; the captions "Mt..." then read "Yds...", set afresh for every work
// order and piece, so a work order in metres after one in yards prints
// metres again. The map itself stays in metres and centimetres.
//
// Every read goes to the database once per work order or piece (the defects
// to draw once per work order, the defect table once per run); a read that
// fails stops the run with its message instead of printing zeros.
#include "reports/defects/mappadati.h"
#include "reports/defects/riepilogo_cornice.h"

#include <QHash>
#include <optional>

namespace tz::reports {

enum class ProfiloMappa {
    Standard, // ActDifeMAP
    Punti,    // ActDifeMAPjy
    PuntiK,   // ActDifeMAPjyK
};

// The print form's "Stampa codice", its selected entry and "Nascondi
// anomalie scelta" reach the map through `moduloStampa` (Riepilogo); the
// comment is printed when the opener left "Stampa: Commento" ticked, that
// is `lblCodDescr` visible.
class ActDifeMAP : public Riepilogo {
public:
    explicit ActDifeMAP(ProfiloMappa profilo = ProfiloMappa::Standard);
    ProfiloMappa profilo() const { return m_profilo; }
    // The queries the last run made (work-order sums, customers' units,
    // defects, defect table, norms): they follow the work orders and the
    // customers, never the pieces.
    int interrogazioni() const;

private:
    void attiva();
    void testataPagina();
    void testataDisposizione();
    void piedePezza();

    int lingua() const;
    QString tradotto(const QString &testo) const;
    QString testoBase(const QString &controllo) const;
    bool inYarde();
    DbValue scalare(const QString &sql, const Params &params);
    QString codicePezza() const;
    void contaDifetti(const QString &dispo, int progressivo);
    int livelloAllerta();
    void disegna(int livello, int progressivo);
    void controllaScelta(int progressivo);
    void puntiStandard(Amount metri);
    void rigaPunti(Amount metri);

    ProfiloMappa m_profilo;
    QHash<QString, QString> m_captionBase;

    // Per run.
    bool m_generale = false;  // [Zerirad] IdPezza = "generale"
    bool m_qvd = false;       // [Zerirad] Qvd = "O"
    bool m_commento = false;  // "Stampa: Commento" as the opener left it
    std::optional<mappa::DatiMappe> m_dati;
    QHash<QString, bool> m_yardeCliente;
    int m_interrogazioni = 0;
};

// Registers the three maps by class name.
void registerMappe26();

} // namespace tz::reports
