#pragma once
// The end of the piece under inspection ("Fine Pezza (F1)" and, once the
// piece is stored, "Salva modifiche (F1)"): checks the piece, asks what it
// becomes, numbers it and stores it with its defect rows, its totals, its
// grade and its allowance.
//
// The run has two halves, and the order is the point of it:
//   1. Every check and question first: the typed fields (a field the piece
//      record cannot hold is refused by its caption, recordPezzaDaCampi),
//      the confirmation and its cause, the scrap dialog, the numbering
//      questions (the cut), the open defects, the zero metres, the panel and
//      garment sizes the allowance of the piece's rows needs (both sides: the
//      grading of the save reads the stored rows of the side not shown), the
//      grade the operator may keep. Each refusal or answer "no" ends the run
//      with nothing changed: no mark-up, no deletion, no number used, so a
//      run started again after a stop behaves as the first. A size asked for
//      and left without an answer is not asked again: the run stops.
//   2. Then the changes: the relay off, and one transaction holding the
//      counters and numbers, the piece record, the defect rows, the totals,
//      the grade and the allowance. Nothing is asked or shown while it is
//      open: the grading takes the answers gathered (senzaDomande), a size
//      still missing fails the save instead of a question, and the grade's
//      messages are shown once it has ended. A failure rolls everything back
//      and names the step, and the piece stays on the station as it was (the
//      recovery file too) for another run. A clash on a unique number (two
//      stations numbering at once) is retried once with fresh numbers.
// Only after the commit does the station take the new state: the mark-up of
// the metres, the closed open defects, the list reloaded from the stored
// rows, the state word emptied, the caption "Salva modifiche (F1)".
//
// A modification run (caption not "Fine Pezza", or a stored piece taken up
// again with the state "RIAPRI") updates the row of the piece, found by its
// work order and the progressive it had when the run started; it never adds
// a second row. Under "Salva modifiche" the piece's length, customer number,
// declared metres, weaving data and Remaldi panels are those its fields show
// (as stored, or corrected there), not the counter display's and captions'. A piece whose row is gone is refused, and so is a piece
// another workplace has stored since this station loaded it or stored it
// itself (its save count, versionepezza.h, compared inside the save): the
// message names the piece and F1 as the way on, nothing is written and the
// station keeps what it shows, fields and rows. F1 then reopens the stored
// piece with the refused rows beside its own (recuperopezza.h); the recovery
// file keeps them meanwhile.
//
// The counter reading is taken once, at the start of the run: the timers
// keep writing the counter display while the dialogs are open, and the
// length of a reopened scrap piece is added to the reading taken: the
// length it was measured at, before the norm's mark-up, so that the end
// of the piece marks its metres up once.
#include "platform/amount.h"
#include "platform/db/record.h"
#include "platform/profilefile.h"
#include "quality/bonifico.h"
#include "quality/rigadifetto.h"
#include "station/contestostazione.h"
#include "station/finepezza/causafine.h"
#include "station/numerazione/numerazione.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

class Transaction;

// What the station form holds of the piece beyond ContestoStazione, in and
// out: the run reads it and, after a successful save, writes back what the
// form shows.
struct DatiFinePezza {
    // cmdTaglia's caption begins with "Fine Pezza": a first run.
    bool primaEsecuzione = true;
    bool copiando = false;          // cmdCopia "COPIANDO"; emptied by the run
    QStringList righe;              // listdif
    QStringList immagini;           // lstjpg, one entry per row of listdif
    // The side each row stands for, one entry per row of listdif (a missing
    // entry: the side shown), and whether the list holds both sides of the
    // stored piece (ListaDifetti::entrambiLati). A list of both sides
    // replaces every stored row of the piece, each stored on its own side
    // with its code without the back-side mark; a list of one side replaces
    // the stored rows of the side shown (a suspended piece made definitive
    // takes those of the other side, as stored, to its new progressive).
    // After a save: the rows as stored,
    // a list of both sides marked as CaricaDife marks it.
    QList<LatoRiga> lati;
    bool entrambiLati = false;
    QStringList aperti;             // listdifape: open running defects (17-character rows)
    bool retro = false;             // LRetro shown: the list is the back side
    QString lblpezza;               // customer piece number shown
    QString lbltessi, lbltela, lblpztessi, lblmt;
    bool accettata = false;         // chkAccettata
    QString addMetri;               // txtAddMetri
    QString originale = QStringLiteral("0"); // txtoriginale: the count before the mark-up
    QString txtmet, txtmetstd;      // counter offset of the piece / standard
    QString nDif;                   // txtNDif: the defect tally
    QString tempoNetto;             // txtTempo(1), seconds
    QString tempoLavoro;            // txtTempo(5), seconds
    bool segnatempo = false;        // the work order's processing time is counted
    QString panL, panN, nCapi = QStringLiteral("---"), numDife; // txtPanL, txtPanN, lblncapi, txtNUMDIFE
    bool frmPezzaVisibile = true;
    bool sospesa = false;           // chksosp
    int numProgStampa = 0;          // NumProgStampaEtichetta
    MisurePannello misure;          // panel allowance, panel and garment sizes
    QString contatore;              // after a save: txtvalore as the piece was stored
    // After a save: the numbering locks data fields 24 and 94 (or 24 alone)
    // for the rest of the command.
    bool bloccaCampi24e94 = false, bloccaCampo24 = false;
    bool sceltaModificabile = true; // field 17 enabled
    // The Remaldi mode's declared metres and what is left of them: of the
    // origin roll (txtQVDR1, txtQVDR3) and of the work order (lblQVDR1, lblQVDR3).
    QString qvdrDichiaratiPezza, qvdrRestoPezza, qvdrDichiaratiDispo, qvdrRestoDispo;
};

// Where the end of piece calls into the rest of the station. Each may be
// empty; the defaults are said beside each. A station holds one set
// (CollegamentiStazione::finePezza); its form adds its own controls' (relay,
// scale, reset, scrap dialog, clocks) to a copy at each run.
struct AgganciFinePezza {
    // ScriviSalvaPezza: the recovery file of the piece, at the start of each run.
    std::function<void(const ContestoStazione &, const DatiFinePezza &)> scriviRecupero;
    // Its "saved" mark, after the commit.
    std::function<void(const ContestoStazione &)> segnaRecuperoSalvato;
    // ChiudiPesa: the scale stopped.
    std::function<void()> chiudiPesa;
    // The form's releFinePezza: no piece under inspection, the relay off.
    std::function<void()> releFinePezza;
    // The form's AzzeraMaschera (the calibration run).
    std::function<void()> azzeraMaschera;
    // The screen the calibration run leaves, before its message: the
    // reminder and the notes hint hidden, the piece frame shown.
    std::function<void()> verificaFatta;
    // The numbering, inside the open transaction (a refusal: std::nullopt
    // and the message). Empty: numeraPezza(). Tests put a clash or a failure
    // in its place.
    std::function<std::optional<NumeriPezza>(const RichiestaNumeri &, QString *errore)> numera;
    // The scrap dialog: shows the rows of the work order's scrap pieces and
    // gives the index of the one chosen to be taken up, or nullopt for a new
    // scrap piece.
    std::function<std::optional<int>(const QStringList &righe)> sceltaScarto;
    // Mirrors defect rows along the piece's length (the list's inversion,
    // without storing; one row out for each row in, in the same order): a
    // reopened scrap piece's rows, and the automatic inversion of a piece
    // ended normally (zerirad.ini Inverti "s"). Empty: the rows as they are.
    std::function<QStringList(const QStringList &righe, Amount lunghezza)> inverti;
    // The station in the state of the stored piece ("Salva modifiche (F1)",
    // its fields open for corrections), before the warnings of the customer
    // piece number and of the metre limit, given zerirad.ini as the run read
    // it at its start. Empty: the caller does it after.
    std::function<void(const ProfileFile::Parsed &zerirad)> statoSalvata;
    // AvviaTempi and AzzeraTempoNetto: the piece clocks restarted after the save.
    std::function<void()> avviaTempi;
    // The time of the save; empty = now.
    std::function<QDateTime()> adesso;
};

// One stored scrap piece offered by the scrap dialog.
struct VoceScarto {
    QString riga;          // identifier right-aligned in 6 (wider ones whole), a blank, metres in 10, "mt"
    QString dispo;         // the work order as the piece stores it (an importer's blank after it included)
    Amount progressivo;    // the full key with it, never read back from the text
    Amount numeroPezza;
    Amount mtLordi;
};
// The scrap pieces of a work order (9000 and above, KQ02_SOSP "S" left
// out; Null is no mark, as the station stores a new scrap piece), stored
// under its number as typed or with the blank after it an importer leaves
// (`dispo` as the work order's row stores it: of a number kept under both
// spellings, that work order's pieces only, not its twin's), by
// progressive; `generale`: identified by the global number. A read that
// fails, at its start or at any piece, gives no list and the database's
// reason in `errore`.
std::optional<QList<VoceScarto>> vociScarto(const QString &dispo, bool generale, const QString &connection = {},
                                            QString *errore = nullptr);

// The rows of a reopened scrap piece followed by the rows just inspected,
// moved by its length L: the start metre of every row, the end metre of
// every row but the measures (ALT, RAP, STF, STS, SPA), which hold a value there.
QStringList accodaRigheScarto(const QStringList &righeScarto, const QStringList &nuove, Amount lunghezza);

class FinePezza {
public:
    FinePezza(ContestoStazione &ctx, DatiFinePezza &dati, AgganciFinePezza agganci = {});

    // cmdTaglia_Click.
    EsitoFinePezza esegui();

    // What the last run showed and decided, for the form and for tests.
    struct Rapporto {
        int codice = -1;             // the answer code; -1 before the confirmation
        int causa = 0;
        bool verifica = false;       // the calibration run
        QString passo;               // the step a failed save stopped at
        Amount bonifico;             // stored allowance
        Amount scelta;               // stored grade
        NumeriPezza numeri;
        RichiestaNumeri richiesta;   // what the numbering was asked
        bool taglioChiesto = false;  // "Vuoi creare un taglio?" was asked
        int tentativi = 0;           // transactions begun
        bool bloccoMetri = false;    // the metre-block warning was shown
        // Refused: another workplace stored the piece since it was loaded.
        // F1 then reopens the stored piece (RecuperoPezza::riprendiDopoRifiuto).
        bool rifiutata = false;
        // Refused: the number "Crea un taglio" gave the piece was taken by
        // another piece of the work order meanwhile (another station's cut).
        // The piece now shows the next free one, which F1 stores.
        QString nuovoNumeroTaglio;
    };
    const Rapporto &rapporto() const { return m_rapporto; }
    // zerirad.ini as the run read it, once, at its start.
    const ProfileFile::Parsed &zeriradLetto() const { return m_zerirad; }

private:
    struct Piano;
    EsitoFinePezza verificaZerirad();
    bool controlliModifica();
    bool campiDigitati(Piano &p);
    bool salva(Piano &p);
    bool scriviTransazione(Piano &p, Transaction &tx, QString *erroreNumeri);
    void dopoSalvataggio(Piano &p);

    // A key of [Zerirad] as the run read zerirad.ini, once, at its start.
    QString zerirad(const QString &chiave) const { return m_zerirad.value(QStringLiteral("Zerirad"), chiave); }

    ContestoStazione &m_ctx;
    DatiFinePezza &m_dati;
    AgganciFinePezza m_agganci;
    Rapporto m_rapporto;
    ProfileFile::Parsed m_zerirad;
};

// The refusal of a save of a piece another workplace stored since it was
// loaded, or moved from where it was loaded (`spostata`: renumbered, moved
// or deleted), as the station says it: the piece named, and F1 as the way on.
QString messaggioRifiutoStazione(const QString &dispo, Amount progressivo, bool spostata = false);

// The caption of the field the operator sees for a column of the piece (the
// first field bound to it that has one); the column's name when none has.
// The piece record's refusals name the field by it.
QString didascaliaColonnaPezza(const QString &colonna);

} // namespace tz
