#pragma once
// Defect points metre by metre. Every defect of a piece earns points by its
// size letter (a running defect 4, whatever its size), the points of one
// metre window are summed and capped at 4, and the windows are added up.
// One scorer serves the station's window points (PuntiVisita, PuntiVisitaG4,
// the uncapped PuntiVisitaTotali of norm "KRO") and the four-point scores of
// the printed defect sheets (PuntiPezza and its variants); a ScalaFinestre
// says which defects each one takes and what they are worth.
#include "platform/amount.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz {

// One stored defect as the scores read it (KQ03_DIFETTI).
struct DifettoPunti {
    std::optional<QString> stato;    // KQ03_STATO
    std::optional<QString> codice;   // KQ03_DIFETTO_KQ08
    QString dimensione;              // KQ03_DIMENSIONE, the size letter
    std::optional<Amount> daMetri;   // KQ03_DA_METRI
    std::optional<Amount> aMetri;    // KQ03_A_METRI
};

struct ScalaFinestre {
    // Points of a spot defect by size letter, compared exactly (upper case);
    // 0 leaves a letter out altogether.
    int p = 1, m = 2, g = 3, k = 4, piu = 4;
    // Windows scored past the rounded length: 0 at the station (windows 0 to
    // n), 1 on the printed sheets (windows 0 to n + 1).
    int finestreOltre = 0;
    // The printed sheets leave out hidden defects (state "N") and defects
    // whose state, code, start or end is missing.
    bool soloVisibili = false;
    enum class Codici { Tutti, SenzaX, SoloX } codici = Codici::Tutti;
    // The office form leaves out the defects whose state is not known to be
    // shown: "N" in any case, or none (its test is KQ03_STATO <> 'N').
    bool senzaNascosti = false;

    static ScalaFinestre visita();      // PuntiVisita: P 1, M 2, G 3, K 4, "+" 4
    static ScalaFinestre visitaG4();    // PuntiVisitaG4: G 4, no K
    // The office form's PuntiVisita (windows 0 to n + 1) and PuntiVisitaG4
    // (windows 0 to n), both without hidden defects; its uncapped total of
    // norm "KRO" takes every defect by visita().
    static ScalaFinestre visitaUfficio();
    static ScalaFinestre visitaG4Ufficio();
    static ScalaFinestre pezza(bool g3, bool codiciX); // PuntiPezza, ...G3, ...X, ...XG3
};

// The window score of the defects on a piece of `metri` gross metres
// (rounded to whole metres, halves to even). A defect lies in window i
// (metres i to i + 1) when its end is at least i and its start below i + 1;
// rows are selected by their size letter without regard to case, but a
// letter in lower case earns points only as a running defect. Linear in the
// number of defects.
int punteggioFinestre(const QList<DifettoPunti> &difetti, Amount metri, const ScalaFinestre &scala);
// Every selected defect's points once, without windows and without the cap.
int punteggioTotale(const QList<DifettoPunti> &difetti, const ScalaFinestre &scala);

// The stored defect a row of the station's defect list becomes when the
// end of piece stores it (state "A"): a measure record has the size "X", a
// component row none, any other row the last character of its head as
// typed; from and to metres as the row holds them.
DifettoPunti difettoPuntiDellaRiga(const QString &riga);

// The stored defects of a piece by its global number (KQ03_CODUNI);
// std::nullopt when they cannot be read.
std::optional<QList<DifettoPunti>> caricaDifettiPunti(Amount numeroPezza, const QString &connection = {});

// Four-point scores of a stored piece for the printed defect sheets: the
// piece's gross metres (0 when there is no such piece) and its defects by
// the piece number. PuntiPezza and PuntiPezzaG3 take the codes that do not
// begin with "X"; the X variants only those; G is worth 4, or 3 in the G3
// variants. 0 when nothing can be read, and for a piece without a global
// number (haNumeroGlobale), which has no defects of its own.
int PuntiPezza(Amount numeroPezza, const QString &connection = {});
int PuntiPezzaG3(Amount numeroPezza, const QString &connection = {});
int PuntiPezzaX(Amount numeroPezza, const QString &connection = {});
int PuntiPezzaXG3(Amount numeroPezza, const QString &connection = {});

// The fixed English sentence of a two-character outcome code printed in the
// footer of a dye bath; an unknown code gives its first two characters and " - ".
QString EsitoScelta(const QString &codice);

namespace detail {
// The scorer with its sparse path forced (long pieces with few defects take it by themselves).
int punteggioFinestre(const QList<DifettoPunti> &difetti, Amount metri, const ScalaFinestre &scala,
                      bool forzaSparso);
} // namespace detail

} // namespace tz
