#pragma once
// The entry points through which other forms and jobs print on the two
// work-order print forms without the user choosing anything there. Each
// form has one default instance, loaded on first use with its own defaults
// and kept, with whatever its callers wrote, until it is unloaded: a later
// caller (or the form opened from the menu) finds the filters as the last
// caller left them. No entry point ends the program; only the job of the
// command-line switch "/ShowPz" does, after its print.
#include "esegui.h"
#include "ridotto.h"

#include "platform/dbvalue.h"

#include <functional>
#include <optional>

namespace tz::rpt {
class Document;
}

namespace tz::stampe {

// ---- The default instances ----

// FrmStampeDispo's and FrmStampeDispoExt's default instances; the first use
// after an unload loads them again.
SelezioneStampa &formCompleto(const ImpostazioniStampe &imp);
StatoRidotto &formRidotto(const ImpostazioniStampe &imp);
void scaricaFormCompleto();
void scaricaFormRidotto();
bool formCompletoCaricato();
bool formRidottoCaricato();

// Selects on the full instance the first entry of its list that begins with
// `codice` (compared without regard to case, as the callers look for it),
// with the full form's list click. False when the list offers none: the
// selection keeps the entry it had.
bool scegliVoceCompleta(SelezioneStampa &sel, const ImpostazioniStampe &imp, const QString &codice);

// ---- The run the entry points go through ----

// The run routine of both forms, replaceable (tests record the selection
// each caller hands over); an empty function restores cmdEsegue_Click.
using EseguiStampa = std::function<EsitoStampa(SelezioneStampa &, int, Profilo, const ImpostazioniStampe &)>;
void impostaEsecuzione(EseguiStampa fn);
EsitoStampa esegui(SelezioneStampa &sel, int index, Profilo profilo, const ImpostazioniStampe &imp);

// The reduced form's run: first the entry of the code in lblstampa is
// selected (cmdTrovaStampa_Click), then the run. The form stays loaded.
EsitoStampa eseguiRidotto(StatoRidotto &s, int index, const ImpostazioniStampe &imp);

// ---- The public members of the forms ----

// "&Stampa" on what the caller put into the selection; the selection keeps
// it and its return flag as they are.
EsitoStampa StampaEsterna(SelezioneStampa &sel, Profilo profilo, const ImpostazioniStampe &imp);
EsitoStampa stampascheda(SelezioneStampa &sel, Profilo profilo, const ImpostazioniStampe &imp);
// On the default instance of the form: return flag "SI", "&Stampa", then
// the instance is unloaded (the next use loads it with its defaults).
EsitoStampa StampaStampa(Profilo profilo, const ImpostazioniStampe &imp);

// The summary of issued delivery notes (DDTRI) on its query: a fresh
// actRieDDT on the main connection, previewed. False when nothing was shown
// (the layout is not in this build, the run failed: the user was told).
bool stampaddtri(const Frammento &query1);

// The load metres of the supplier's delivered work orders in the ranges of
// the selection: delivery-note dates (fields 46, 47, on the issue date or,
// with opdtddt(1), on the delivery date) and customers (fields 0, 1). Each
// work order counts once. 0 when none qualifies, and 0 with the reason in
// `errore` when a date field is no date or the query fails: the report
// asking for it prints one value per supplier and goes on.
// A supplier of nullopt: the work orders without one. `senzaDichiarati`
// tells whether no such work order holds declared metres at all (the 0
// returned then is no figure declared).
Amount RieFoDicDispo(const SelezioneStampa &sel, const std::optional<QString> &fornitore,
                     const QString &connessione = {}, QString *errore = nullptr, bool *senzaDichiarati = nullptr);

// ---- What the other areas call (registered in printingarea.cpp) ----
// Each prints on a copy of the full form's default instance: what the user
// left there counts, the caller's own filters and code count for its run
// only and are not left on the form for the next caller.

// The station's "Stampa cassa": the pieces of one crate (PZCAS) on the full
// form, control back to the station. A blank crate sets no crate filter:
// every crate the form's other filters let through.
EsitoStampa stampaCassa(const QString &cassa, const ImpostazioniStampe &imp);

// The defect list (DIFE1) or the defect map (DIFEM) of one piece on the
// reduced form, the code chosen by the question "Seleziona la stampa da
// utilizzare"; control goes back to the caller (the piece finder).
// `numero` is the piece's global number; one that is no number above 0
// asks and prints nothing. Where the workplace numbers pieces by
// progressive, the piece is looked up and printed by its work order and
// progressive (a number no piece carries is said and prints nothing).
EsitoStampa stampaDifettiPezza(const QString &numero, const ImpostazioniStampe &imp);
// The "/ShowPz" job: the same question for one work order (the argument,
// trimmed, at both ends of the reduced form's work-order range), then the
// program ends. No argument, a work order not stored or one without pieces
// is said so and nothing is printed.
void stampaMappaDaComando(const QString &argomento, const ImpostazioniStampe &imp);

// The packing list's defect map for a "VDR" customer: grade-2 pieces of the
// list (number and year) as DIFEM on the full form, control back to the
// list. A blank year leaves the form's "anno PL" as it is.
EsitoStampa stampaMappaPackingList(const QString &numeroLista, const QString &annoLista,
                                   const ImpostazioniStampe &imp);

// The closure check's defect sheet ("DIFE1", "DIFE2") of one work order as
// a document, made as StampaStampa makes it but kept instead of shown.
// `numero` is the work order as its row stores it: of one kept under both
// spellings of its number, the sheet is of that spelling's alone.
// nullopt when the full form's list offers no such entry or nothing was
// produced; then `errore` gets the run's reason ("Layout ActDIFE1p non
// ancora disponibile"), which is not shown: the caller reports it.
std::optional<rpt::Document> schedaDifetti(const QString &codice, const QString &numero,
                                           const ImpostazioniStampe &imp, QString *errore = nullptr);

} // namespace tz::stampe
