#pragma once
// The piece maintenance form (FrmManut) as plain logic: the work order's
// piece list, the piece in hand with its numbered fields and defect list,
// stepping through the list, the label reprint of one piece or of every
// piece, the work order's defect report, and the identity changes (delete,
// renumber one or all, regenerate the defects' unique codes).
//
// The identity changes are the office's commands under the maintenance
// profiles (operazionipezze.h): one transaction each, questions and
// refusals first. The labels are drawn by the maintenance profile of the
// label engine (labels::manutenzione::PrintEtichetta).
//
// A reprint refuses, with one message and before anything is stored or
// drawn: a piece no longer stored, a customer without parameters
// (KQ12_CLINORM), a norm that does not exist, a printer key QzPrinters.ini
// does not map to an installed printer. Its one write is the piece's
// "Sospesa" flag, one statement.
//
// The command-line jobs "/PrintEtic" and "/PrintCarte" print a piece found
// by its global number with the office reprint in its "QAX" and
// "QAXscelta" modes, the same run the office form makes for those modes.
#include "labels/labeldata.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/operazionipezze.h"
#include "pieces/ristampaetichette.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tz::rpt {
class OutputSink;
}

namespace tz::pieces {

// The numbered fields of the maintenance form: 0 to 35, 37 to 39, 41 to 47
// and 50 to 56 (36, 40, 48 and 49 do not exist).
bool campoManutEsiste(int n);

// One row of the form's defect list: code and size letter left in 7, then
// from, to, across-from and across-to each right in 10.
QString rigaDifettoManut(const QString &codice, const QString &taglia, const QString &da, const QString &a,
                         const QString &difOrda, const QString &difOra);
// Such a row read back where it was written: the head (code and size
// letter, trimmed) and the from-metres (trimmed). A head longer than 7 is
// written whole, the four columns of 10 after it.
struct RigaDifettoManutLetta {
    QString testa;
    QString da;
};
RigaDifettoManutLetta leggiRigaDifettoManut(const QString &riga);

// The piece in hand as the form shows it.
struct PezzaManut {
    QString dispo;
    Amount progressivo;
    QHash<int, QString> campi;  // the work-order and piece fields (0 .. 47)
    QStringList righeDifetti;   // ListDif, in from-metre order
    bool sospesa = false;       // chksosp: KQ02_SOSP is "S"
    QString cliente;            // KQ01_CLIENTE as stored
    // Why the work order could not be read (empty when it was, or is not
    // stored): its fields are then missing and its customer empty, which a
    // print must not take for a customer without parameters.
    QString erroreDispo;
    int64_t versione = 0;       // its save count (versionepezza.h)
    QHash<QString, DbValue> riga; // the piece row as read, upper-case names
};

// The progressives of the work order, ascending (ListPezze): its pieces
// stored under its code or with the one blank after it an importer leaves
// (the station stores its pieces without), but not those of another work
// order under the other spelling (soloDellaDispo), each one's code as stored in
// `codici`, in the same order. Nothing when the work order does not exist
// ("La scheda richiesta non esiste") or cannot be read.
std::optional<QList<Amount>> pezzeDispoManut(const QString &dispo, const QString &connection = {},
                                             QString *errore = nullptr, QStringList *codici = nullptr);
// The work order's fields (1 to 9, 22, 23, 37 to 39, 44 to 47); nothing when
// it is not stored ("La scheda richiesta non esiste", `assente` true) or
// cannot be read. It is found by the code as given or with the one blank
// after it an importer leaves (the spelling given first); `codice` gets
// the code as stored, which its pieces bear.
std::optional<QHash<int, QString>> campiDispoManut(const QString &dispo, const QString &connection = {},
                                                   QString *errore = nullptr, bool *assente = nullptr,
                                                   QString *codice = nullptr);
// The piece column a numbered field shows (14: KQ02_PERCBON); empty for the
// work order's fields and the unbound ones.
QString colonnaCampoManut(int n);
// The defect list (ListDif) of a piece, in from-metre order.
std::optional<QStringList> righeDifettiManut(const QString &dispo, Amount progressivo,
                                             const QString &connection = {}, QString *errore = nullptr);
// The piece with its fields and defects; nothing when it is not stored
// (`assente` true) or it or its defects cannot be read (`errore` says why).
std::optional<PezzaManut> caricaPezzaManut(const QString &dispo, Amount progressivo, const QString &connection = {},
                                           QString *errore = nullptr, bool *assente = nullptr);

// Stepping through the piece list ("<<<", ">>>"): the index of the entry
// before or after `indice`, staying at the ends.
int passoPezzaManut(int indice, int voci, bool avanti);

// The norm of a work order's customer, as the reprint reads it.
struct NormaManut {
    QString codice;                  // KQ11_Codice_KQ12, as stored (an importer's blank kept)
    QString gruppoDifetti;           // KQ11_GruppoDif
    int lingua = 0;                  // KQ12_Lingua as a number (not a number: 0; Null: none, -2)
    bool linguaNumerica = true;      // KQ12_Lingua held a number
    std::array<QString, 5> layout;   // KQ11_carte1 .. 5
    std::array<QString, 5> stampante; // KQ11_st1 .. 5
    // KQ11_BonP, KQ11_BonPp, KQ11_BonM ... KQ11_BonSp as stored (Null: empty).
    QHash<QString, QString> bonifici;
};

struct AgganciManut {
    // The printer mapped to a key; empty when QzPrinters.ini has no line for
    // it or the printer is not installed. Default: QzPrinters.ini and the
    // installed printers.
    std::function<QString(const QString &chiave)> stampanteDaChiave;
    // The surface of the printer of `chiave`, which becomes the current one.
    // Required to print.
    std::function<labels::PrinterObject *(const QString &chiave)> superficie;
    // The allowance of one defect-list row (in the label's row form) by the
    // norm; nothing when the norm lacks a value it needs (the cell is left
    // blank). Unset: the maintenance profile of the grading rule
    // (bonificoRigaManutenzione) by the norm's criteria.
    std::function<std::optional<Amount>(const QString &riga, const NormaManut &norma)> bonificoRiga;
    // The layout file; null: the program's QzMagaEtic.ini.
    labels::LayoutFile *layout = nullptr;
};

// What the form hands a reprint: the piece, the "Sospesa" box and the slot
// boxes chketic(0) .. chketic(4) (shown and ticked unless said otherwise).
struct RichiestaManut {
    QString dispo;
    Amount progressivo;
    Amount numero;        // its global number as loaded; 0: not compared
    // Its save count as the form holds it (versionepezza.h); none: not
    // compared. The "Sospesa" box is the form's: over another workstation's
    // save since, it would put back what that save changed.
    std::optional<int64_t> versione;
    bool sospesa = false;
    std::array<bool, 5> spuntati{true, true, true, true, true};
    std::array<bool, 5> visibili{true, true, true, true, true};
};

struct EsitoManut {
    bool ok = false;
    QString messaggio;      // the refusal, when not ok
    QStringList stampate;   // "layout@key" in order
};

class ManutPezze {
public:
    // An empty connection is the main one.
    explicit ManutPezze(AgganciManut agganci, const QString &connection = {});

    // "Stampa singolo cartellino": the piece's labels, one per printable slot.
    EsitoManut stampaCartellino(const RichiestaManut &r);

    // The label data of a piece under a norm (fields, defect rows, language,
    // descriptions, allowances); the database is only read. std::nullopt,
    // with the reason in `messaggio`, when one of those reads fails: a label
    // without its defects or their descriptions is no label of this piece.
    std::optional<labels::LabelData> datiEtichetta(const PezzaManut &pezza, const NormaManut &norma,
                                                   QString *messaggio);
    // The norm of the customer of the work order; the refusal message when
    // the customer has no parameters, the norm does not exist or either
    // cannot be read.
    std::optional<NormaManut> normaCliente(const QString &cliente, QString *messaggio);

    static QString messaggioNormaAssente();

    // The refusal stampaCartellino would give (the piece gone, the customer's
    // parameters or norm missing, a printer not mapped), empty when it would
    // print; the database is only read. The form asks it before it stores
    // the piece's edits.
    QString rifiutoStampa(const RichiestaManut &r);

private:
    struct Piano;
    std::optional<Piano> piano(const RichiestaManut &r, QString *messaggio);

    AgganciManut m_a;
    QString m_conn;
};

// "Stampa difetti dispo" of both piece forms: the query of the report
// ActDifeDispo (the work-order profile's rows, reports::sqlDifettiDispo:
// every defect of the work order whatever its state, a code described
// within its group), the work order's own rows alone (soloDellaDispo).
// Its parameters: parametriDifettiDispoManut of the work-order code as the
// form loaded it (the blank an importer leaves included; any other blank
// around it is dropped).
QString queryDifettiDispo();
Params parametriDifettiDispoManut(const QString &dispo);
// The report itself, shown on `uscita` (null: the screen's preview), its
// page header's MTRIL showing the work order's total gross metres (empty
// for a work order without pieces). A layout not registered yet is said
// so; false when it did not run (told).
bool stampaDifettiDispo(const QString &dispo, rpt::OutputSink *uscita = nullptr, const QString &connection = {});

// The identity changes of the form: the office's commands under the
// maintenance profiles. `ctx.dispo` is the work order on the form; the list
// names pieces by progressive.
RisultatoOperazione eliminaPezzaManut(ContestoOperazioni ctx, Amount progressivo);
RisultatoOperazione rinumeraPezzaManut(ContestoOperazioni ctx, Amount progressivo);
RisultatoOperazione rinumeraPezzeManut(ContestoOperazioni ctx);
RisultatoOperazione rigeneraProgressiviManut(ContestoOperazioni ctx);

// The command-line jobs: the work order and progressive of the piece of a
// global number (nothing for an unknown number, a text that is no number,
// or 0 and below, which name no piece of their own). The work order is the
// one the piece's row keeps, the blank after it an importer leaves included.
// When the read fails there is nothing either, and `errore` says why (it
// stays empty otherwise).
struct PezzaGlobale {
    QString dispo;
    Amount progressivo;
    // The global number it was found by (0: not known): what the print
    // compares, so that a piece that took the place since is not printed.
    Amount numero;
};
std::optional<PezzaGlobale> pezzaDaNumero(const QString &numero, const QString &connection = {},
                                          QString *errore = nullptr);
// What a one-shot label print says when that read failed: no label, and why.
QString stampaDaNumeroNonRiuscita(const QString &numero, const QString &errore);

// What the command-line jobs hand the office reprint for that piece: its
// stored "Stampata" flag, the work order's unit (yards or metres), the
// workstation's Qvd mode and the hand-over caption `lblstato`. Nothing when
// the piece cannot be read (the reason in `errore`) or is no longer stored
// (`errore` empty): a request of defaults would print in metres for a
// customer in yards and clear the flag.
std::optional<RichiestaRistampa> richiestaDaComando(const PezzaGlobale &p, const QString &lblstato,
                                                    const QString &connection = {}, QString *errore = nullptr);

// "/PrintEtic" (lblstato "QAX") and "/PrintCarte" ("QAXscelta"): the office
// reprint of the piece of the global number. False always, as the start
// routine ignores it; an unknown number prints nothing.
bool StampaEtichettaDaComando(const QString &numero);
bool StampaCarteDaComando(const QString &numero);

// The maintenance module's jobs.
void registerManut();

} // namespace tz::pieces
