#pragma once
// Re-grading of a stored piece in the office (FrmStampaCart): its defect list
// with the ids and legends, the allowance of each defect and of the piece,
// the defect counts by size, the window points and the grade, and the bulk
// recomputation of a work order's grades or allowances.
//
// No grading rule lives here: each computation is the shared one of
// src/quality under its office profile (ProfiloCaricaDifetti::ufficio,
// ProfiloBonificoRiga::ufficio(), ScalaFinestre::visitaUfficio(),
// SceltaUfficio). What is added is what the office reads and stores.
//
// Every command that stores is one transaction that begins by finding the
// piece again by the key it was loaded with (rileggiPezza: work order,
// progressive and global number, the row locked), then reads the defects
// and the norm and writes what it computed from them: another workstation
// cannot change them in between, and a piece moved, renumbered or deleted
// meanwhile is refused, nothing stored. A failure stores nothing and gives
// one message naming the piece and the step. Nothing here shows a prompt
// but the two bulk commands (their question before, their summary after).
#include "pieces/operazionipezze.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "quality/criterinorma.h"
#include "quality/rigadifetto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz::pieces {

// ------------------------------------------------------------ defect list

// The side the list shows: both in print mode and while the side box is
// hidden; otherwise the back when it is ticked, the face when it is clear.
FacciaDifetti facciaDifettiUfficio(bool stampa, bool retroVisibile, bool retroSpuntato);
// The unlock command is shown for a blocked piece: a grade field reading
// exactly "t", "b", "T" or "B".
bool sceltaBloccata(const QString &scelta);

struct OpzioniDifettiUfficio {
    FacciaDifetti faccia = FacciaDifetti::Tutte;
    bool stampa = false; // print form: a back-side row begins with its side letter
    int lingua = 0;      // the language box: 1 English, 2 French, 3 German, any other Italian
};

struct DifettiUfficio {
    QStringList righe;    // listdif: the rows, a hidden defect's ending in "*****"
    QStringList id;       // listdif2: KQ03_ID of row i at index i
    QStringList codici;   // KQ03_DIFETTO_KQ08 of row i as stored (the row's head also carries the size)
    QStringList legenda;  // listLeg: "key - Italian description", sorted, once each
    QStringList legenda2; // ListLeg2: the same in the chosen language
};

// The side a piece's defect list opens on, the back (true) or the front:
// `retro`, the side the workstation is set to, unless that side has no
// defect and the other has some; then the other, so that a piece with
// defects never opens on an empty list. `retro` too when they cannot be read.
bool retroDaAprire(const QString &dispo, Amount progressivo, bool retro, const QString &connection = {});

// The stored defects of a piece (work order and progressive) in start-metre
// order. nullopt, with the reason, when they cannot be read or a stored
// value does not fit its column.
std::optional<DifettiUfficio> caricaDifettiUfficio(const QString &dispo, Amount progressivo,
                                                   const OpzioniDifettiUfficio &opzioni,
                                                   const QString &connection = {}, QString *errore = nullptr);

// ------------------------------------------------ the piece as graded

struct PezzaUfficio {
    QString dispo;
    Amount progressivo;
    DbValue numeroPezza;     // KQ02_NUM_PEZZA (the defects' KQ03_CODUNI)
    DbValue mtLordi;         // KQ02_MT_LORDI
    DbValue bonifico;        // KQ02_BONIFICO
    DbValue nDifetti;        // KQ02_N_DIFETTI
    DbValue rapporto;        // KQ02_RAPPORTO, panel length in cm (allowance criterion 7)
    QString altezzaMisurata; // KQ02_ALTEZZA_P, read as a number (0 when none)
    QString commento;        // KQ02_COMMENTO
};
// The stored piece; nullopt with the reason when it is not there.
std::optional<PezzaUfficio> leggiPezzaUfficio(const QString &dispo, Amount progressivo,
                                              const QString &connection = {}, QString *errore = nullptr);

// The work order's norm and its own allowance percentages.
struct DispoUfficio {
    bool trovata = false;
    // Set when the work order or its norm could not be read: the step and
    // the database's words. Then neither `trovata` nor `norma` says that
    // they are missing.
    QString erroreLettura;
    QString codiceNorma;             // KQ01_NORMA, trimmed
    Amount num5, num6;               // KQ01_NUM5, KQ01_NUM6
    std::optional<CriteriNorma> norma;
};
DispoUfficio leggiDispoUfficio(const QString &dispo, const QString &connection = {});

// ------------------------------------------------ counts by size

// Active defects (state "A", any case) by size letter, any case; "+" alone.
struct ContaDifettiUfficio {
    Amount p, m, g, s, k;
    // KQ02_N_DIFETTI: K is counted apart and left out.
    Amount totale() const { return p + m + g + s; }
};
std::optional<ContaDifettiUfficio> contaDifettiUfficio(const QString &dispo, Amount progressivo,
                                                       const QString &connection = {});
// ContaDifetti: counts and stores the six columns in one statement. False
// with the reason (naming the piece) when nothing could be stored.
bool ContaDifetti(const ChiavePezza &pezza, const QString &connection = {}, QString *errore = nullptr);

// ------------------------------------------------ window points

enum class PuntiUfficio {
    Visita,   // windows 0 to n + 1, hidden defects out; under norm "KRO" the total below
    VisitaG4, // windows 0 to n, G 4, no K, hidden defects out
    KRO,      // every defect once, hidden ones too, no windows, no cap
};
// The piece's points from its stored defects (by KQ02_NUM_PEZZA) over its
// gross metres. nullopt with the reason when the piece has no number (0 is
// none: every unnumbered piece's defects carry it) or the defects cannot
// be read.
std::optional<int> puntiVisitaUfficio(PuntiUfficio tipo, const PezzaUfficio &pezza, const QString &codiceNorma,
                                      const QString &connection = {}, QString *errore = nullptr);

// ------------------------------------------------ allowance

// BonificoDifetto: the allowance of one row of the list by the norm,
// rounded to two decimals (0 for a hidden row); `rapporto` is the piece's
// KQ02_RAPPORTO.
Amount bonificoDifettoUfficio(const QString &riga, const CriteriNorma &norma, const DbValue &rapporto);

// What a recomputation stores.
struct BonificoPezzaUfficio {
    QStringList id;                 // the defects whose KQ03_BONIFICO is written (full only)
    QList<Amount> bonificoDifetti;  // their allowances, 0 where the franchise takes them
    Amount bonifico;                // KQ02_BONIFICO
    Amount difCont;                 // KQ02_DIFCONT
    std::optional<QString> lavor;   // KQ02_LAVOR, when the criterion asks for the points
    std::optional<Amount> percBon;  // KQ02_PERCBON (full only)
    std::optional<Amount> mtComme;  // KQ02_MTCOMME (full only)
    std::optional<ContaDifettiUfficio> conta; // the counts by size (quick only)
};

// RicalcolaBonificoPezza, computed only: every defect's allowance again
// (both sides), the franchise of the first spot defects, the general
// allowance, the minimum of criterion 4, the cap at the gross metres, the
// defect metres (measures and code "AL" left out), the points by the
// criterion, the percentage and the commercial metres.
std::optional<BonificoPezzaUfficio> calcolaBonificoPezza(const PezzaUfficio &pezza, const DispoUfficio &dispo,
                                                         const DifettiUfficio &difetti,
                                                         const QString &connection = {},
                                                         QString *errore = nullptr);
// Reads the piece, its work order and its defects, computes and stores it
// all in one transaction. False with one message naming the piece and the
// step: then nothing is stored.
bool RicalcolaBonificoPezza(const ChiavePezza &pezza, const QString &connection = {}, QString *errore = nullptr);
// AggiornaBonificoPezza, after a change of the defects: the sum of the
// allowances stored in the shown defects of `id` (the reloaded list), their
// metres, the points (criteria 5, 6 and 3), then the counts by size; the
// allowance is not capped. One transaction; a defect of `id` that is no
// longer stored refuses the whole update.
bool AggiornaBonificoPezza(const ChiavePezza &pezza, const QStringList &id, const QString &connection = {},
                           QString *errore = nullptr);

// ------------------------------------------------ grade

struct EsitoSceltaUfficio {
    int scelta = 0;
    ContaDifettiUfficio conta;  // the counts it graded from
    QString errore;             // the message when it could not grade
    bool riuscita() const { return errore.isEmpty(); }
};
// CalcolaScelta of a piece: counts its active defects by size, then grades
// it by its work order's norm (9 for a scrap progressive). Stores nothing;
// a failure is reported in `errore` with the station's texts.
EsitoSceltaUfficio calcolaSceltaUfficio(const PezzaUfficio &pezza, const QString &connection = {});
// The grade and the counts stored in one transaction; a piece that cannot
// be graded is left as it was. False with the message.
bool ricalcolaSceltaPezza(const ChiavePezza &pezza, const QString &connection = {}, QString *errore = nullptr);

// ------------------------------------------------ bulk recomputation

struct EsitoRicalcolo {
    int ricalcolate = 0;
    QStringList fallite; // one line a piece left unchanged, with its reason
    // "Ricalcolo completato", then the pieces left unchanged.
    QString riepilogo() const;
};
// Every piece of the list in turn (by progressive), each in its own
// transaction; a piece that fails is left unchanged and the run goes on.
// `numeri`: the global number each listed piece had when listed, position
// by position (empty: not compared); another piece found at a listed place
// since is one that fails. `potere`: the workstation's right Potere;
// without it a piece invoiced and on a delivered packing list, as stored
// inside its transaction, is one that fails too, as the other commands on
// many pieces pass it over.
EsitoRicalcolo ricalcolaScelte(const QString &dispo, const QList<Amount> &progressivi,
                               const QString &connection = {}, const QList<Amount> &numeri = {}, bool potere = true);
EsitoRicalcolo ricalcolaBonifici(const QString &dispo, const QList<Amount> &progressivi,
                                 const QString &connection = {}, const QList<Amount> &numeri = {},
                                 bool potere = true);

// cmdRicScelta / cmdRicBon: the question first (No, or an empty list, does
// nothing and says nothing more), then the run, then one summary. nullopt
// when nothing was run.
std::optional<EsitoRicalcolo> cmdRicScelta(const QString &dispo, const QList<Amount> &progressivi,
                                           const QString &connection = {}, const QList<Amount> &numeri = {},
                                           bool potere = true);
std::optional<EsitoRicalcolo> cmdRicBon(const QString &dispo, const QList<Amount> &progressivi,
                                        const QString &connection = {}, const QList<Amount> &numeri = {},
                                        bool potere = true);

} // namespace tz::pieces
