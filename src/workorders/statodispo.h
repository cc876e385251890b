#pragma once
// The lifecycle of a work order: its state letter, the inspection-end and
// dispatch dates, the print mark, the closure-signalled mark with its date
// and the last-save time. Every writer of these columns goes through here,
// so each transition writes the same columns the same way wherever it
// happens (the work-order form, the station's closing, packing lists, the
// mass dispatch, the closure check).
//
//   KQ01_STATO      "A" open, "C" inspected, "S" dispatched, "F" invoiced
//   KQ01_D_VISITATA day the inspection ended; filled whenever the state
//                   becomes "C" or "S" (kept when already there)
//   KQ01_D_EVASA    day of dispatch; set with "S"
//   KQ01_STAMP      "" not sent, "I" sent to the warehouse, "S" printed
//   KQ01_FLAG5      "V" closure signalled to the customer
//   KQ01_Dataeva    day it was signalled; Null and 2001-01-01 both read as
//                   "not signalled"
//   KQ01_SALVA      time of the last save or print mark (the form's lock)
#include "platform/db/record.h"

#include <QDate>
#include <QString>

namespace tz {

namespace statodispo {
inline const QString Aperta = QStringLiteral("A");
inline const QString Visitata = QStringLiteral("C");
inline const QString Evasa = QStringLiteral("S");
inline const QString Fatturata = QStringLiteral("F");
} // namespace statodispo

// The workstation's clock to the second: the precision of KQ01_SALVA.
QDateTime adessoAlSecondo();
// The KQ01_SALVA a write puts after `attuale` (the stored one, Null for
// none): now, or the second after it when now is not later. The value only
// ever moves forward, so no write can give back a token a form still holds.
QDateTime prossimoSalva(const DbValue &attuale);

// The state letter of a stored KQ01_STATO: trimmed and in upper case, an
// empty text for Null. The column compares case-blind in every query, so a
// letter written in lower case by an outside writer is the same state here.
QString letteraStato(const DbValue &stato);

// The three state boxes of the work-order form.
struct CaselleStato {
    bool evasa = false;     // "Evasa"
    bool visitata = false;  // "Visitata"
    bool fatturata = false; // "Fatturata"
    bool operator==(const CaselleStato &) const = default;
};

// The boxes a loaded state ticks: "S" Evasa and Visitata, "C" Visitata, "F"
// all three, anything else none.
CaselleStato caselleDaStato(const QString &stato);
// "VISITATA" when any box is ticked, else "NON VISITATA".
QString testoStatoVisita(const CaselleStato &c);

// A date column that counts as empty: Null, or the 2001-01-01 the queries
// use for "none" (and anything before it).
bool dataVuota(const DbValue &v);
// The closure has been signalled: a Dataeva that is not empty by the rule above.
bool chiusuraSegnalata(const DbValue &dataEva);

enum class Transizione {
    ChiusuraStazione,   // station "Dispo chiusa": "C", visit date = the day
    DataVisitata,       // date dialog, "Visitata": visit date; "C", or "S" with Evasa ticked
    DataEvasa,          // date dialog, "Evasa": "S", dispatch date; visit date when empty
    EvasioneMassiva,    // mass dispatch: "S", dispatch = the day, visit date when empty
    ChiusuraEvasa,      // the older station routines' close of the order on show: as the mass dispatch
    PackingListDefinitivo, // a definitive packing list shipped all of it: as the mass dispatch
    // One list per work order dispatched an open work order on the clerk's
    // "SI": its inspection ends with the dispatch, "S", both dates = the day
    // (a visit date of an earlier end of inspection gives way).
    PackingListApertaPerDispo,
    ResoCompleto,       // "Genera reso" returned the rest: "S", both dates = the day
    PackingListEliminato,  // its packing list deleted, or a piece taken off it: "C", dates kept
    SegnalaChiusura,    // closure check "OK SEGNALATO": FLAG5 "V", Dataeva = the day
    SegnalaSoloFlag,    // the mail forms' "OK SEGNALATO": FLAG5 "V" only
    DesegnalaChiusura,  // "desegnala chiusura": FLAG5 empty, Dataeva Null
    InviaMagazzino,     // the save's "Vuoi inviare la disposizione al magazzino?": STAMP "I"
    Stampata,           // "Considero la disposizione stampata?": STAMP "S", SALVA now
};

// What the row holds before the transition (only the columns that decide it).
struct RigaStato {
    DbValue stato;
    DbValue dataVisitata;
    DbValue salva; // KQ01_SALVA, for the marks that move it
    DbValue dataEvasa = DbValue(); // KQ01_D_EVASA (the form's save)
};

// The columns a transition writes, `giorno` its date (for DataVisitata and
// DataEvasa the date chosen in the dialog; `evasaSpuntata` only for
// DataVisitata).
RecordValues valoriTransizione(Transizione t, const RigaStato &riga, QDate giorno, bool evasaSpuntata = false);

// Reads the row, writes the transition inside `tx`. False when the row is
// missing or a statement failed (`errore` says which; the transaction is
// then failed, except for a missing row, which writes nothing). `scritti`,
// when given, receives the columns and values the transition wrote.
bool applicaTransizione(Transaction &tx, const QString &numero, Transizione t, QDate giorno,
                        bool evasaSpuntata = false, QString *errore = nullptr, RecordValues *scritti = nullptr);

// The state columns the work-order form's save writes from its boxes, after
// the rest of the row: Evasa ticked keeps the state (the date dialog wrote
// "S", or it was loaded "F") and, unless it is "S" or missing, or "F" with a
// dispatch date, dates the dispatch today with the visit date when empty;
// else Visitata gives "C",
// Fatturata "F", none "A". `perDuplicazione`: the save before a duplication
// writes "S" for Evasa and no date. A new row (`nuova`) has no state to keep:
// Evasa gives "S" with its dates.
RecordValues valoriStatoSalvataggio(const CaselleStato &c, const RigaStato &riga, QDate oggi,
                                    bool perDuplicazione = false, bool nuova = false);

} // namespace tz
