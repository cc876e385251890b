#pragma once
// The label print command of the inspection station ("Stampa cartellino
// (F2)"): brings the piece's last values up to date, settles the customer's
// origin serial and piece code, checks the piece, stores it, fills the
// hidden label fields and prints one label per ticked slot of the norm on
// the slot's printer (on a Qvd station the destination's labels), then hands
// over to the after-print steps (tag jobs, closing steps).
//
// It works on a snapshot of the station (StazioneStampa): the fields are
// read and written through functions, and the form reads back what changed.
// No window is opened here: questions and messages go through the prompt
// service and the question dialogs' seam, the origin-serial search through
// a hook.
//
// The run, and why in this order:
//   1. Every question and check first (the fields the piece record cannot
//      hold, the origin serial and the cut question, the destination
//      reading, the piece checks, every label of the press drawable): a
//      refusal or "Annulla" ends the run with nothing stored - fields 12
//      and 24 keep what the choice wrote into them, so the next press
//      starts from there.
//   2. Then one transaction holding every write of the press: the net-time
//      cap, the customer codes, the origin serial and its cut suffix (drawn
//      as the highest + 1 under the table's lock), the delivery number, the
//      origin row, the piece row itself. A failure rolls all of it back and
//      names the step reached.
//   3. After the commit: the crate count, the scale stopped, the derived
//      label fields, the labels, the after-print hook.
// A failure shows "Si è verificato un problema (Errore nella riga: " with
// the step number (1, 12, 2, 3, 4, 5 in that order); once the closing step
// of a Qvd station has run ("QAXs") the text goes to the status line
// instead of being lost.
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/profilefile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tz {
class Transaction;
}

namespace tz::labels {

// One label slot of the norm and its check box.
struct SlotStampa {
    QString layout;       // KQ11_carte<n>, as stored
    QString stampante;    // KQ11_st<n>, as stored
    bool spuntato = false;
    bool visibile = false;
};

// What the command reads and writes of the station.
struct StazioneStampa {
    std::function<QString(int)> leggi;                      // text of field n
    std::function<void(int, const QString &)> scrivi;       // writes field n (bound fields: their column)
    std::function<QHash<QString, QString>()> rigaPezza;     // bound piece columns as the fields hold them
    // The caption of the field bound to a piece column, for the refusals of
    // the piece record (recordPezzaDaCampi); empty: the column's name.
    std::function<QString(const QString &colonna)> didascalia;
    // The piece's save count as the station holds it (versionepezza.h), and
    // where the press hands the count it stored. The press stores the fields
    // shown, so a piece another workplace stored since the station loaded it
    // is refused, with the piece named, before anything is written or
    // printed. Empty: no check.
    std::function<QString()> versionePezza;
    std::function<void(int64_t)> versioneScritta;
    // The piece's columns as the station loaded or last stored them, and
    // the captions it shows them by: the refusal lists what the other
    // workplace changed. Empty: the refusal names the piece only.
    std::function<QHash<QString, DbValue>()> rigaCaricata;
    QHash<QString, QString> didascalieColonne;
    // Each column the press stored beyond the fields shown (the capped net
    // time, the import status, the printed mark, the delivery reference),
    // once stored: the station's row holds what the piece holds, or a later
    // refusal would list the press's own writes as the other workplace's
    // changes. Empty: not followed.
    std::function<void(const QString &colonna, const DbValue &valore)> colonnaRegistrata;

    // The station's defect rows differ from the piece's stored rows (one
    // taken away or changed since the save): the labels read the stored
    // rows again into the station's list, so the press is refused first.
    // Empty: the rows are as stored.
    std::function<bool()> difettiNonRegistrati;

    QString connection;
    // The work order's key as its row stores it (KQ01_COD_NUMERO_KQ02, an
    // importer's blank after the number kept): its pieces are those
    // condizionePezzeDellaDispo finds under it. Empty: the piece's own.
    QString chiaveDispo;
    QString dataDispo;              // the work-order date box
    // The norm.
    QString codiceNorma, psp, flag3;
    bool sc5 = false, flag16 = false, cbagno1 = false;
    std::array<SlotStampa, 5> slot;
    // The station.
    bool qvd = false;               // lblQVD "O"
    QString lblQAX;                 // written: "QAXs" by the closing step (after-print hook)
    bool primaEsecuzione = false;   // cmdTaglia still reads "Fine Pezza"
    bool sospesa = false;           // chksosp; written once the piece is stored
    bool chiusa = false;            // FrmNascosto "CHIUSA"
    int contaman = 0, contasta = 0;
    QString lblCASSA;
    int righeDifetti = 0;           // rows of listdif
    int numProgStampa = 0;          // NumProgStampaEtichetta; +1 at every press
    QString contaCassa;             // txtCONTACASSA; written
};

// What the after-print steps need of the press that just printed.
struct DopoStampa {
    int numProgStampa = 0;          // 1 = the first press since the piece was started or ended
    bool gemella = false;           // the press prints a twin
    bool secondaGemella = false;    // ... the second one
    QString psp;                    // profile code of the norm, trimmed
    QString progressivo, numeroPezza, numPezCli; // fields 10, 41, 24
    QString numeroEtichetta;        // field 70, as the labels printed it
    QString destinazione;           // field 901 as typed (Qvd stations)
    QString commento;               // field 21
    bool qvd = false;               // a Qvd station
    QString lblQAX;                 // "QAX", "QAXs" once the closing step ran
    bool chiusa = false;            // the work order was closed at the station
};

// What the after-print steps report back to the command.
struct EsitoDopoStampa {
    QString lblQAX;                 // the caption now (empty: unchanged)
    QString errore;                 // a failure: the command fails at step 5
    // The comment as the closing step of a Qvd station left it (its line
    // breaks taken out); nullopt: as printed. The press stores it with the
    // piece, so that the field shows what the piece holds.
    std::optional<QString> commento;
};

struct AgganciStampa {
    // Draws layout etNum at (px1, py1) twips on the printer named
    // (empty = the current printer). False when the label could not be made.
    std::function<bool(int etNum, int px1, int py1, const QString &stampante)> stampaEtichetta;
    // Why layout etNum could not be drawn on the printer named (the layout
    // file unread, the layout absent, a value beyond the page); empty when
    // it can. Asked of every label of the press before anything is stored:
    // a label found undrawable only once the piece is stored would leave
    // it marked printed with no label out. Unset: no check.
    std::function<QString(int etNum, const QString &stampante)> rifiutoEtichetta;
    // The installed printer mapped to a key ("Stamp003"); empty when none.
    std::function<QString(const QString &chiave)> stampanteDaChiave;
    // The printers' map (QzPrinters.ini) there but not read, and why; empty
    // when it was read or is missing, or when the labels go to files. A map
    // that cannot be read names no printer, yet is no map without the key:
    // the labels would go to whatever printer is current, the piece stored
    // as printed. Asked before anything is stored. Unset: no check.
    std::function<QString()> mappaStampantiIlleggibile;
    std::function<void()> ricalcolaPeso;                     // txtCampo_Change(35)
    // The grade of the piece shown; nullopt when it cannot be worked out
    // (its message shown): the press then stops.
    std::function<std::optional<Amount>()> calcolaScelta;
    std::function<void()> suffissoBagno;                     // SuffissoBagno
    std::function<void()> chiudiPesa;
    std::function<void(int campo)> fuoco;                    // focus on a field
    // The origin-serial search of the work order: the serial, 50 blanks and
    // the declared metres; empty when closed without a choice.
    std::function<QString(const QString &dispo)> sceltaMatricola;
    // Settings read at each press (zerirad.ini section, key; azioni.ini
    // section, key). Empty: the program folder's files.
    std::function<QString(const QString &, const QString &)> zerirad;
    std::function<QString(const QString &, const QString &)> azioni;
    std::function<QString(const QString &, const QString &)> zeriradNorme; // [Norme] / [Varie] of zerirad.ini too
    std::function<void(const QString &)> stato;              // status line
    // Tests put a failure at a named point: "riga" (piece row written,
    // transaction open), "campi" (derived fields), "etichette" (labels).
    std::function<bool(const QString &punto)> guasto;
    // The after-print steps (tag jobs, closing steps of a Qvd station).
    // Called with no transaction open, once the labels are out.
    std::function<EsitoDopoStampa(const DopoStampa &)> dopoStampa;
    // Label fields shown differently for the Quzo/Quzp norms ("Dif.Pre.", "Val.Col.").
    std::function<void()> didascalieQuzo;
};

enum class EsitoStampa {
    Stampata,    // stored and printed
    Anticipata,  // Qvd station, progressive 7000 or more: label 700 only
    Rifiutata,   // a check refused (its message shown)
    Annullata,   // "Annulla" to the cut question
    Fallita,     // a failure (the failure text shown or in the status)
};

// "Stamp" and the last three digits of the leading number, zero-filled:
// "3" -> Stamp003, "1234" -> Stamp234, "" -> Stamp000.
QString chiaveStampante(const QString &numero);
// The failure text of the command at a step.
QString testoErroreStampa(int passo);
// The refusal of a press (or of the twin split) on a piece another
// workplace stored or moved since the station showed it: the piece named
// and, when it was stored, what changed (read inside `tx`, still open).
QString rifiutoPezzaCambiata(Transaction &tx, const StazioneStampa &s, const QString &dispo, Amount progressivo,
                             bool assente);
// The status of a press that stored the piece but had no label to print
// (no slot ticked, or none with a layout).
QString testoSalvataSenzaEtichette();
// The refusal of a press (or of the twin split) while the station's defect
// rows differ from the stored ones (StazioneStampa::difettiNonRegistrati).
QString testoDifettiNonRegistrati();
// The pieces of a work order stored in one crate (KQ02_CASSA); nullopt when
// they cannot be counted. `chiaveDispo` is the work order as its row
// stores it (DispoStazione::numero): its pieces are those
// condizionePezzeDellaDispo finds. The label press shows it; leaving the station's
// crate field shows the ordinal of the next piece (this + 1), the end of a
// piece the count with it stored.
std::optional<qint64> pezzeNellaCassa(const QString &chiaveDispo, const QString &cassa, const QString &connection);

// Where a list finds the piece of a global number handed to it (a label
// reprint's "StPez", the defect print of one piece): the piece's work order
// as stored now, and the number its list shows the piece by (the global
// number where the workplace lists global numbers, `generale`, else the
// progressive). Both empty when no piece has the number; std::nullopt with
// `errore` when the read fails. `chiave` is the work order as the piece's
// row keeps it, with the one blank after it an importer leaves when so
// stored: what a read or a write of that row addresses it by.
struct PezzaInElenco {
    QString dispo, numero;
    QString chiave;
};
std::optional<PezzaInElenco> pezzaInElencoUfficio(const QString &connessione, qint64 numeroGlobale, bool generale,
                                                  QString *errore = nullptr);

class StampaCartellino {
public:
    StampaCartellino(StazioneStampa &s, AgganciStampa agganci) : m_s(s), m_a(std::move(agganci)) {}

    // CmdStampaCart_Click. `gemella`: 0 not a twin, 1 first twin, 2 second.
    // Every press adds 1 to the run counter, but one that ends before the
    // after-print steps (refused, cancelled, failed) gives it back.
    EsitoStampa esegui(int gemella = 0);

    // The last run stored the piece row (whatever came after: a label that
    // would not print, a failing after-print step): the fields as they
    // stood then are the stored piece. And the printed mark it stored with
    // it (KQ02_SOSP "S" or empty; none by an early label, which leaves it).
    bool registrata() const { return m_registrata; }

    int passo() const { return m_passo; }
    QString errore() const { return m_errore; }
    // Labels printed by the last run, "layout@printer", in order.
    const QStringList &stampate() const { return m_stampate; }

private:
    EsitoStampa corri(int gemella);
    // Stores the comment the closing step cleaned on the piece at its key,
    // as the station holds it; empty, or why not.
    QString registraCommento(const QString &dispo, Amount prog, const QString &commento);
    EsitoStampa fallisci(const QString &perche);
    QString ini(const QString &sezione, const QString &chiave) const;
    // azioni.ini of a Qvd station: the hook, or the file as the press read it.
    QString azione(const QString &sezione, const QString &chiave) const;
    bool stampa(int layout, const QString &chiave, bool stampanteCorrente = false);
    // One label of the press: its layout, its printer key (or the current
    // printer) and what a failure to print it is called.
    struct EtichettaPressa {
        int layout = 0;
        QString chiave;
        bool stampanteCorrente = false;
        QString fallimento;
    };
    // The labels the press prints, in order: label 700 alone for an early
    // label, else the slots (or a Qvd station's destination labels) and the
    // sample copies of the first slot.
    std::vector<EtichettaPressa> etichetteDellaPressa(bool anticipata) const;
    QString stampanteDi(const QString &chiave) const;

    // zerirad.ini as the press read it once, when no hook answers for it.
    ProfileFile::Parsed m_zerirad;
    ProfileFile::Parsed m_azioni;
    StazioneStampa &m_s;
    AgganciStampa m_a;
    int m_passo = 1;
    bool m_dopoStampaRaggiunto = false; // the after-print steps were called
    bool m_registrata = false;
    QString m_errore;
    QStringList m_stampate;
};

} // namespace tz::labels

namespace tz::labels {
// Declares the columns and the table the command uses (once).
void registerLabelPrintSchema();
} // namespace tz::labels
