#pragma once
// ActDifeMAPWJ: the defect map of the pieces in metres (print code DIFEM on
// the WJ workplace), and its two siblings as profiles of the same layout:
// ActDifeMAPWJc, the commercial map (print code DIFMC), whose allowance is
// the gross metres less the commercial metres KQ02_MTCOMME, printed beside
// them; ActDifeMAPWJr, the face-and-back map (print code DIFMR), which
// draws the defects of the back (KQ03_RETRO = "R") on a second map under
// the face one, with one legend for both.
//
// Per work order a header with its declared, inspected metres and total
// allowance; per piece a block with its measures, its defect counts by
// size, defects (or points) per 100 m, its comment, allowance and net
// metres, the drawn map (mappadisegno.h) and its legend, and the grade
// mark when the norm grades the piece otherwise than stored.
//
// The print form's choices it reads while it runs ("Stampa codice" and the
// selected entry in the side text, "Nascondi anomalie scelta" for the grade
// mark) come as they come to the summaries (Riepilogo::moduloStampa);
// "Stampa: Commento" is read from the comment line as the opener left it.
//
// The defects and the defect table are read once per run (mappadati.h),
// each norm once: the queries of a run follow the work orders, never the
// pieces. A read that fails stops the run with the reason; nothing is
// printed as if the piece had no defects.
#include "mappadati.h"
#include "riepilogo_cornice.h"

#include "quality/criterinorma.h"

#include <QHash>
#include <optional>

namespace tz::reports {

enum class ProfiloMappaWJ {
    Metri,       // ActDifeMAPWJ
    Commerciale, // ActDifeMAPWJc
    FronteRetro, // ActDifeMAPWJr
};

class ActDifeMAPWJ : public Riepilogo {
public:
    explicit ActDifeMAPWJ(ProfiloMappaWJ profilo = ProfiloMappaWJ::Metri);
    ProfiloMappaWJ profilo() const { return m_profilo; }

    // The queries the last run made (defects, defect table, work-order
    // totals, norms).
    int interrogazioni() const;

private:
    void attiva();
    void testataDisposizione();
    void bloccoPezza();
    void contaDifetti(const std::vector<mappa::DifettoMappa> &righe);
    void segnoScelta(const QString &dispo, Amount progressivo);
    void punti();
    // The gross metres of the piece as its block prints them.
    Amount lordiStampati() const;

    int lingua() const;
    QString tradotto(const QString &testo) const;
    DbValue scalare(const QString &sql, const Params &params);
    QString connessione() const;
    // The value bound to a field of the layout.
    DbValue campo(const QString &nome) const;

    ProfiloMappaWJ m_profilo;
    QHash<QString, QString> m_captionBase; // design captions, translated afresh per work order

    // Per run.
    std::optional<mappa::DatiMappe> m_dati;
    int m_interrogazioni = 0;
    bool m_stampaNote = true; // "Stampa: Commento" as the opener left it
    bool m_generale = false; // pieces named by their global number (IdPezza = generale)
    bool m_qvd = false;      // the repeat printed in place of the net weight (Qvd = O)
};

// Registers the three maps by class name.
void registerMappeWJ();

} // namespace tz::reports
