#pragma once
// The defect counts per article of the work-order print form.
//
// ActDife4o, print codes RDIPA / RDIPV / RDIPD ("Riepilogo Difetti
// Prevalenti"): one block per article, per article, design and colour, or
// per work order; the block's header gives declared, found and allowance
// metres, the defects by size and the two rates, and below it every defect
// code found, the most frequent first. One layout, three profiles.
//
// ActDife4, print code DIFE4 ("Riepilogo Difetti per tipologia\articolo"):
// per article its gross metres under the selection, then one line per
// defect code with its count and, on request, its allowance.
//
// Every figure of a header is read from the database when the header is
// formatted; a read that fails stops the run with a message rather than
// print a zero or an empty figure as if it were the answer.
#include "reports/defects/riepilogo_cornice.h"

namespace tz::reports::defects {

// A selection condition the print form hands to a layout, with its values
// bound, so that the layout's own sums cover the same rows as its data source.
struct CondizioneConsegnata {
    QString sql;
    Params parametri;
};

// What the print form hands over to the layouts of this family and of the
// grouped defect list: the prevailing-defect condition ("WHERE ..." over the
// work orders, pieces, defects and packing lists), the piece selection of the
// article metres (bare conditions over pieces, work orders and packing
// lists) and the chosen additional grouping (-1: none).
struct ConsegneRiepilogo {
    CondizioneConsegnata prevalenti;
    CondizioneConsegnata pezze;
    int raggruppamento = -1;
};

// Base of the layouts that repeat the print form's selection in their own queries.
class RiepilogoConsegne : public Riepilogo {
public:
    ConsegneRiepilogo consegne;
};

enum class ProfiloDife4o {
    Articolo,                 // ActDife4o, RDIPA
    ArticoloDisegnoVariante,  // ActDife4ov, RDIPV
    Disposizione,             // ActDife4od, RDIPD
};

class ActDife4o : public RiepilogoConsegne {
public:
    explicit ActDife4o(ProfiloDife4o profilo = ProfiloDife4o::Articolo);
    ProfiloDife4o profilo() const { return m_profilo; }

private:
    void intestazioneGruppo();
    void intestazioneDisposizione();
    ProfiloDife4o m_profilo;
};

class ActDife4 : public RiepilogoConsegne {
public:
    ActDife4();
};

// The defects per 100 found metres from the texts the header shows: sizes
// P, M and G, running-defect allowance R (whole metres), the norm's
// large-defect allowance B, found metres F, the hidden total T.
// With B above 0 and F above 0: (P + M + G + R / B) per 100 metres, two
// decimals halves to even, "###,##0.00"; R empty (running defects none of
// which holds an allowance) gives `nessuno`. Otherwise `senzaNorma` decides:
// false gives `nessuno`; true gives, when F is above 0, the whole part of
// T per 100 metres as plain digits. F not above 0 gives `nessuno`.
struct TestiTassoDifetti {
    QString p, m, g, r, b, f, t;
};
QString difettiSuCentoMetri(const TestiTassoDifetti &testi, bool senzaNorma,
                            const QString &nessuno = QStringLiteral("---"));

// 100 x allowance / found metres, two decimals halves to even, "###,##0.00";
// `nessuno` when the metres are not above 0 or the allowance reads nothing.
QString percentualeDifettosita(const QString &bonifico, const QString &metri, const QString &nessuno);

} // namespace tz::reports::defects
