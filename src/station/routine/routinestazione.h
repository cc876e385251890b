#pragma once
// The station's routines over its context, run by whichever form hosts
// them: the inspection station, whose every control exists, and the
// laboratory and processing forms, which keep the station's routines of an
// older state and carry few of its controls (ControlliStazione: an absent
// control, field, data control or reader fails its step).
//
// How each routine deals with a failing step is one table
// (kGestioneRoutine): resume-next routines pass over the step and go on,
// the others end there and hand the error to their caller. Under
// resume-next a condition that cannot be read counts as false and a loop
// whose bounds cannot be read runs no round, so that an absent control never
// leads into the steps it governs; the first error is still handed back to
// the caller, which then knows what was missing.
#include "station/contestostazione.h"
#include "core/ricerca.h"
#include "platform/db/record.h"
#include "station/routine/controllistazione.h"

#include <QString>
#include <functional>
#include <optional>

namespace tz {

enum class GestioneErrori {
    RiprendiSuccessivo, // a failing step is passed over
    Nessuna,            // the first failing step ends the routine, the error to the caller
    Messaggio,          // an error tail with a message of its own
};

struct VoceGestione {
    const char *routine;
    GestioneErrori gestione;
};

// Every routine a host runs, with its handling.
inline constexpr VoceGestione kGestioneRoutine[] = {
    {"AddCM_Click", GestioneErrori::Nessuna},
    {"cmdCambiaDispo_Click", GestioneErrori::RiprendiSuccessivo},
    {"cmdResetCM_Click", GestioneErrori::Nessuna},
    {"cercadispo_Click", GestioneErrori::Nessuna},
    {"ChiudiDispo_Click", GestioneErrori::Nessuna},
    {"ChiudiDispoCorrente", GestioneErrori::Nessuna},
    {"AzzeraMaschera", GestioneErrori::Nessuna},
    {"cmdAd50_Click", GestioneErrori::RiprendiSuccessivo},
    {"cmdAzz_Click", GestioneErrori::Nessuna},
    {"cmdCercaCod_Click", GestioneErrori::RiprendiSuccessivo},
    {"cmdCercaDife_Click", GestioneErrori::RiprendiSuccessivo},
    {"cercadife_Click", GestioneErrori::Nessuna},
    {"cmdDelDife_Click", GestioneErrori::Nessuna},
    {"cmdeldifape_Click", GestioneErrori::Nessuna},
    {"cmdInverti_Click", GestioneErrori::Nessuna},
    {"cmdStartTarno", GestioneErrori::RiprendiSuccessivo},
    {"cmdTaglia_Click", GestioneErrori::Nessuna},
    {"TagliaPezza", GestioneErrori::Nessuna},
    {"CalcolaScelta", GestioneErrori::Messaggio},
    {"RicalcolaBonifico", GestioneErrori::Nessuna},
    {"BonificoRigaDifetto", GestioneErrori::Nessuna},
    {"AggiornaMetriDispo", GestioneErrori::RiprendiSuccessivo},
    {"PrintEtichetta", GestioneErrori::RiprendiSuccessivo},
    {"Timer1_Timer", GestioneErrori::Nessuna},
    {"Timer2_Timer", GestioneErrori::Nessuna},
    {"LeggiContametri", GestioneErrori::Nessuna},
    {"LeggiContametri2", GestioneErrori::Nessuna},
    {"FinePezzaSeAttiva", GestioneErrori::Nessuna},
    // The processing form's field handler: it passes over a failed
    // recalculation and keeps nothing of its result.
    {"txtCampo_LostFocus", GestioneErrori::RiprendiSuccessivo},
};

// The handling of `routine` (nullopt: not a hosted routine).
std::optional<GestioneErrori> gestioneRoutine(QStringView routine);

// How a run went, as its caller sees it.
struct EsitoRoutine {
    bool finita = true;   // ran to its end (resume-next routines always do)
    int errore = 0;       // the first error met; 0 none
    QString dettaglio;    // its text
    bool ok() const { return errore == 0; }
};

// One run of a routine under its handling: steps, conditions and loops go
// through it.
class EsecuzioneRoutine {
public:
    explicit EsecuzioneRoutine(QStringView routine);

    template <class F> void passo(F &&f)
    {
        try {
            f();
        } catch (const ErroreRoutine &e) {
            fallito(e);
        }
    }
    // A condition; under resume-next one that fails counts as false.
    template <class F> bool se(F &&f)
    {
        try {
            return f();
        } catch (const ErroreRoutine &e) {
            fallito(e);
            return false;
        }
    }
    // A routine run by this one: its error is this one's failing step.
    void chiamata(const EsitoRoutine &e);
    EsitoRoutine esito() const;

private:
    void fallito(const ErroreRoutine &e);
    GestioneErrori m_gestione;
    std::optional<ErroreRoutine> m_primo;
};

// Runs `corpo` as the routine `nome`: an error that ends it becomes its outcome.
EsitoRoutine eseguiRoutine(QStringView nome, const std::function<void(EsecuzioneRoutine &)> &corpo);

// Which state of the station's routines a host keeps: the station's own, or
// the older one the laboratory and processing forms were given.
enum class ProfiloRoutine { Station, OlderStation };

// One Load of the counter reader, as the older polls read it.
struct RispostaLettore {
    QString versione;    // "SCD", "Regis", others
    QString inputString; // the answer as received
    QString inputValue;  // the reading of the other versions
};

// What only the inspection station does around its routines (its devices,
// its load, its search); a host without one leaves it empty.
struct AzioniStazione {
    std::function<void()> ricercaDispo;                  // the work-order search and load
    std::function<QString()> sceltaCambiaDispo;          // "Trova Disposizione": the chosen number
    std::function<bool(const QString &)> caricaDispo;    // the station's load of another work order
    std::function<void()> releSpento;                    // the relay off with the added metres
    std::function<void()> chiudiPesa;
    std::function<void()> svuotaDifetti;
    std::function<void(int, bool)> coloraCampo;          // field i, with the focus or not
    // The counter zeroing on timers; `poi` when it is over.
    std::function<void(std::function<void()>)> azzeraContatore;
    std::function<void()> azzerato;                      // the zeroing over, without a counter
    std::function<void()> resetLettore;                  // one Reset of the reader
    std::function<RispostaLettore()> caricaLettore;      // one Load of the reader (older polls)
    std::function<void(int)> poll;                       // one poll of timer 1 or 2
    std::function<void()> cercaCod;                      // the code-ordered defect search
    std::function<void()> chiudiDispoCorrente;
    // The grading of the older state in place of the routines' own: a
    // defect row's allowance, the grade, the recalculation of the current
    // piece (allowance and grade). Empty: the routines' own.
    std::function<Amount(int)> bonificoRiga;
    std::function<QString()> calcolaScelta;
    std::function<std::optional<std::pair<Amount, QString>>()> ricalcolaBonifico;
    // The piece choice shown by the older piece start (FrmSceltaPezza).
    std::function<void()> sceltaPezza;
    // The reader's serial port closed.
    std::function<void()> chiudiPorta;
    // The search dialog ("Trova Difetto"); empty: frmZTricerca.
    std::function<QString(const RichiestaRicerca &)> ricerca;
    // The inspection station's own piece start (its piece panel read, the
    // start run, the panel shown again).
    std::function<void()> avviaPezza;
    // Before the first run of the end of piece: the metres shown confirmed
    // when the counter does not answer. Empty: nothing to confirm.
    std::function<bool()> confermaMetri;
    // The inspection station's own end of piece; true on its first run
    // (the caption "Fine Pezza"), false when it saves the marks again.
    std::function<EsitoFinePezza(bool)> finePezza;
};

// The piece the older end of piece cut, which its later runs save again.
struct PezzaTagliata {
    QString dispo;
    Amount progressivo;
    Amount numero;
};

class RoutineStazione {
public:
    // `ctx.controlli` must be given.
    RoutineStazione(ContestoStazione &ctx, ProfiloRoutine profilo, AzioniStazione azioni = {});

    ProfiloRoutine profilo() const { return m_profilo; }
    ContestoStazione &contesto() { return m_ctx; }
    ControlliStazione &controlli() { return m_c; }
    AzioniStazione &azioni() { return m_azioni; }

    EsitoRoutine AddCM_Click();
    EsitoRoutine cercadispo_Click();
    EsitoRoutine ChiudiDispo_Click();
    EsitoRoutine cmdCambiaDispo_Click();
    EsitoRoutine AzzeraMaschera();
    EsitoRoutine cmdResetCM_Click(std::function<void()> poi = {});
    EsitoRoutine cmdAzz_Click();
    EsitoRoutine cmdAd50_Click(int index);
    EsitoRoutine Timer1_Timer();
    EsitoRoutine Timer2_Timer();
    EsitoRoutine AggiornaMetriDispo();
    // The processing form's counter polls: Timer1's and Timer2's older
    // rules without the caption; and the end of piece when its button is
    // shown and enabled.
    EsitoRoutine LeggiContametri();
    EsitoRoutine LeggiContametri2();
    EsitoRoutine FinePezzaSeAttiva();
    // The defect searches of the older state: by code (cmdCercaCod) or by
    // description (cmdCercaDife), in the norm's defect group of DatNorm;
    // the size letter asked after the code.
    EsitoRoutine cmdCercaCod_Click();
    EsitoRoutine cmdCercaDife_Click();
    EsitoRoutine cercadife_Click();
    // The selected row out of the defect list / the open defects.
    EsitoRoutine cmdDelDife_Click();
    EsitoRoutine cmdeldifape_Click();
    // The back-side pass of the older state: the stored defects of the
    // piece mirrored over its length (a width reading only at its start),
    // all of them in one transaction, then the list rebuilt from the table.
    EsitoRoutine cmdInverti_Click();
    // The older closing of the work order on show: the piece cut last saved
    // with its corrections (refused, nothing closes), the work order
    // dispatched today (its inspection date kept when it has one), saved,
    // then the form reset.
    EsitoRoutine ChiudiDispoCorrente();
    // The piece start. The station's own: its piece start (AvvioPezza).
    // The older one: the piece cut last saved with its corrections (refused,
    // nothing starts), the counter zeroed three times, the piece choice, the
    // station's controls set for inspecting, the start reading taken, the
    // polls of the piece started; a zerirad.ini that cannot be read starts
    // nothing.
    EsitoRoutine cmdStartTarno();
    // The end of piece of cmdTaglia. The station's: on the first run
    // ("Fine Pezza") a counter not answering must have its metres
    // confirmed, or nothing is saved and the defect entry takes the focus;
    // then its end of piece (FinePezza). The older one: TagliaPezza.
    // `esito`: whether the station's piece was stored, for the callers
    // going on (NonSalvata after the older one).
    EsitoRoutine cmdTaglia_Click(EsitoFinePezza *esito = nullptr);
    // The older grade of the current piece (DatPezze) under the norm
    // (DatNorm): the worst of the allowance, frequency and count grades
    // (calcolaSceltaDaNorma under SceltaStazionePrecedente), 0 under
    // criterion 0. A failure is said in a message and grades 0.
    Amount CalcolaScelta();
    // The older end of piece: a caption of cmdTaglia beginning "Taglia
    // Pezza" cuts the piece (its row and its defect rows written in one
    // transaction, its numbers taken under the table's lock; with the
    // workplace's "Inverti" at "s" each defect it stores turned end to end
    // by its own id, two alike rows at one metre both), any other saves the marks of the
    // piece cut last. A zerirad.ini that cannot be read stores nothing; a
    // failed write keeps nothing, the piece's fields and lists as they were.
    EsitoRoutine TagliaPezza();
    std::optional<PezzaTagliata> pezzaTagliata;
    // The older allowance of the defect row `indice` under the norm of
    // DatNorm (by size letter, by points, or by length alone).
    EsitoRoutine BonificoRigaDifetto(int indice, Amount *risultato = nullptr);
    // The allowance of the piece recalculated: every row's, the width
    // shortfall, the cap under criterion 1 at the metres measured, or at
    // the piece's own when its field holds fewer; written
    // with the grade into DatPezze's record, not saved.
    EsitoRoutine RicalcolaBonifico();

    // The station's colours of a locked field and of the field with the focus.
    static QColor grigio() { return QColor(0xE0, 0xE0, 0xE0); }
    static QColor fuoco() { return QColor(253, 245, 174); }

private:
    // The piece cut last saved again. The corrections typed into its
    // fields since it was stored, as the piece record takes them (nullopt:
    // a field it cannot hold, said); then `valori` (those, and what the run
    // itself writes) written only onto the piece as the station left it,
    // the fields then showing it as stored. False, said and nothing
    // written: another workplace's save since. A failed write throws.
    std::optional<RecordValues> correzioniPezzaTagliata();
    bool salvaPezzaTagliata(const RecordValues &valori);
    // Before the form leaves the piece cut last (a piece start, a close):
    // its corrections saved, or, refused, left unsaved on the operator's
    // word. False: stay on it.
    bool pezzaTagliataSalvataOLasciata();
    EsitoRoutine cercaDifetto(bool perCodice);
    Amount bonificoRiga(int indice);
    EsitoRoutine pollContatore(QStringView nome, bool didascalia);
    EsitoRoutine pollSecondo(QStringView nome);
    // A numbered field of the form, failing on one it does not carry.
    QString campo(int i) const;
    // A field the operator types a number into, read as every typed number
    // is (the keypad's point alone is the decimal comma); no number: 0.
    Amount campoNumero(int i) const;
    void impostaCampo(int i, const QString &t);
    void bloccaCampo(int i, bool si, bool colora);
    ContestoStazione &m_ctx;
    ControlliStazione &m_c;
    ProfiloRoutine m_profilo;
    AzioniStazione m_azioni;
};

} // namespace tz
