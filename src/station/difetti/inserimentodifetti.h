#pragma once
// The defect entry field of the station (`txtdif`): what the operator types
// at the current metre of the piece. On Enter the recovery file is written
// (salvapezza.h) before the entry and again after it ("RECU" aside: it reads
// the file), and the entry is tried against the command words,
// the measure words and last as a defect code; the first that takes it ends
// the key.
//
//   defect code   mark, code and size letter (codicedifetto.h), looked up in
//                 the norm's defect group. A point defect becomes a row at
//                 the counter reading; a running one is opened in the list of
//                 open defects and becomes a row when typed again.
//   command words TVJ M RECU CAPO CAPI NOTE PROC PAN TES AZZ ZERO MND (H R)
//                 "" D MET MAN STA COP APP DAT COM… — one handler each, in
//                 that order (parolaComando()).
//   measure words ALT RAP STF STS SPA: a reading at the current position;
//                 skew and bowing as a percentage of the piece's first height.
//
// Positions: C is the counter reading when the row is built (read afresh,
// after any question or dialog), O the counter offset txtmet / 100. Where
// C < O and the offset is not 0 the operator is asked whether to add it.
// The counter, the added metres ("M", the arrow keys, "RECU") and the offset
// ("MET") are the station's own (ContestoStazione::metri): the entry changes
// them there, never a copy of its own.
//
// An input box cancelled changes nothing where its answer would read as 0
// (M, PAN, MND, MET, the measures): the operator pressed Cancel, not 0.
// CAPO and CAPI take a Cancel as the empty answer they refuse, APP as an
// empty note (its blank is appended). A measure that
// would divide by a height of 0 (a first height of 1 halves to 0) is refused,
// and so is a reading typed that is no number ("Il dato deve essere
// numerico"; an empty one reads 0). MET refuses an answer with no number
// in it ("Il valore inserito non è corretto"): the offset it writes is
// every station's. PAN refuses a length that is no number the same way,
// MND a tally with no number in it.
//
// The class works on the station's context, the station's piece state and
// the values below; the form shows them after a key. What
// belongs to other parts of the station (the counter, the selvedge printer,
// the copy of a piece, the width dialog, the editing dialog) is reached
// through the hooks, each optional.
#include "station/contestostazione.h"
#include "station/difetti/listadifetti.h"
#include "station/difetti/salvapezza.h"
#include "station/pezza/schermopezza.h"

#include <QHash>
#include <QString>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tz {

class RecuperoPezza;

// The entry's own values of the piece, as texts: the form shows them and
// takes the operator's changes into them, never the other way round. The
// piece's captions and counts the entry also reads and writes (number,
// declared metres, origin roll, tally, panels) are the station's piece
// state, SchermoPezza, which the piece start, the choice and the end of
// piece write too.
struct ValoriDifetti {
    QString txtNUMDIFE = QStringLiteral("0");// "Difetti chiusi"
    QString lblCAPO = QStringLiteral("---"); // garment size
    QString lblncapi = QStringLiteral("---");// garments per panel
    bool chkBonPan = false;                  // "Bonifica pannello"
    // The position across of the next row: the operator's input boxes (and
    // the sliders that fill them), read before each key.
    QString txtPosDifOrizz[2] = {QStringLiteral("0"), QStringLiteral("0")};
    bool frmpt = false;                      // points frame shown
    QString PtProvv = QStringLiteral("0"), PtProvMT = QStringLiteral("0");
};

// The values of the piece under inspection that the entry words keep
// beside its rows: the first height the skew readings divide by (PrimaALT),
// the notes of APP (lblAppunti), the tally (txtNDif), the panel length and
// its allowance box (txtPanL, chkBonPan: "1" ticked), the garment size and
// count (lblCAPO, lblncapi), the samples taken (contaman, contasta), the
// origin roll's weaving mill, loom and piece (lbltessi, lbltela,
// lblpztessi); and whether the weight difference is already in the piece's
// notes (DIFFPESO, "1"), so that it is not noted twice. The end of the
// piece stores them or works the allowance out from them, so the recovery
// file carries them by name and "RECU" puts them back. `caricata`: the
// stored row the station holds, as it loaded it (none for a new piece):
// the tally's and the panel length's columns (KQ02_N_DIFETTI,
// KQ02_RAPPORTO) are carried too, as loaded.
QList<std::pair<QString, QString>> valoriPezzaRecupero(const StationState &stato, const SchermoPezza &p,
                                                       const ValoriDifetti &v,
                                                       const QHash<QString, QString> *caricata = nullptr);
// Of those values, whether one was typed on the piece since it started or
// was stored: a sample, a note, a panel length other than the piece's
// stored ratio (none for a new piece), a tally other than the one it
// started with (the stored one beside it, else 0). The piece as stored
// holds none of them.
bool valoriRecuperoDigitati(const QList<std::pair<QString, QString>> &valori);
// The values of `valori` whose name is one of those, into the station;
// the others stay as they are. `sopraAltraPostazione`: over a stored piece
// another workplace saved since the file was written, whose tally the
// reopening has just loaded (`registrataOra`, the row it loaded): the
// tally counted here comes back only where that workplace left the stored
// tally as the station had loaded it, else the stored one stays, never
// laid over unseen; so does the weight-difference flag, as the notes may.
// True when a tally counted here took the place of the one reloaded.
bool impostaValoriPezzaRecupero(StationState &stato, SchermoPezza &p, ValoriDifetti &v,
                                const QList<std::pair<QString, QString>> &valori, bool sopraAltraPostazione = false,
                                const QHash<QString, QString> *registrataOra = nullptr);

// The width dialog's answer: the position across and the picture entry of
// the row ("-" when no picture was taken, its file name otherwise).
struct PosizioneOrizzontale {
    QString da = QStringLiteral("0");
    QString a = QStringLiteral("0");
    QString immagine = QStringLiteral("-");
};

struct AgganciDifetti {
    // ChiediPosizioneOrizzontale: the width dialog (FrmLung). Without it the
    // position stays as it is and the picture entry is "-".
    std::function<PosizioneOrizzontale(const ValoriDifetti &)> posizioneOrizzontale;
    // frmBonManuale: the allowance typed for a "W" row; nullopt when closed
    // without confirming (the value last confirmed anywhere in the program,
    // BonificoManuale, then stands).
    std::function<std::optional<QString>()> bonificoManuale;
    // BonificoRigaDifetto of row `indice` of `righe`; by default the grading's
    // ValutazioneStazione on the station's work order.
    std::function<Amount(const QStringList &righe, int indice, ValoriDifetti &)> bonificoRiga;
    // FrmModiDif: the operator edits a copy of the rows; nullopt leaves them.
    std::function<std::optional<QList<VoceDifetto>>(const QList<VoceDifetto> &)> modificaDifetti;
    // InviaCimossa: the selvedge message of the piece (TVJ, AZZ); empty when
    // it went out (or there is no printer), else why not.
    std::function<QString()> inviaCimossa;
    // cmdAzz_Click then cmdResetCM_Click: added metres to 0, counter zeroed (AZZ).
    std::function<void()> azzeraContatore;
    // MostraNoteZerirad: the station notes of the work order (NOTE).
    std::function<void()> mostraNoteZerirad;
    // Empties the entry field on the form now, before a box opens over it
    // (PROC, AZZ, MND).
    std::function<void()> svuotaCampo;
    // cmdCopia_Click: copies another piece into this one (COP).
    std::function<void()> copiaPezza;
    // The additional-data frame frmStorto shown, the focus on field 301 (TES,
    // after the origin fields were filled) or 201 (DAT); `pzTess` says
    // whether field 305 and its label are shown (TES), nullopt leaves them
    // as they are (DAT: a weaver's piece TES hid stays hidden).
    std::function<void(int campoFuoco, std::optional<bool> pzTess)> mostraDatiAggiuntivi;
    // F1 belongs to the end of the piece.
    std::function<void()> finePezza;
    // The piece on the station has its row in the database (saved, or taken
    // up again to be changed): the recovery file names that row (its
    // progressive, global number and save count, from the piece's fields).
    // Empty: never.
    std::function<bool()> pezzaRegistrata;
    // The station shows the piece as it stored it (saved, nothing refused
    // since): the recovery file's contents are marked saved as they are
    // written, out of "RECU". Empty: never.
    std::function<bool()> comeRegistrata;
    // The piece shown has been ended and stored ("Salva modifiche"): the
    // metres shown are those stored, the norm's mark-up in them. Empty: never.
    std::function<bool()> finita;
    // The side the station shows is the back (LRetro shown).
    std::function<bool()> retroMostrato;
    // Reopens a stored piece for "RECU" and after a refusal (AgganciRecupero::riapri).
    std::function<void(const QString &dispo, Amount numero, Amount progressivo, LatoDifetti lato,
                       std::function<void(bool)> poi)>
        riapriPezza;
    // The recovery file's state as the station shows it: the reason it
    // cannot be written, empty once a write went through.
    std::function<void(const QString &errore)> statoFileRecupero;
};

// How the recovery file is written: in the background (Enter, so the typing
// never waits on the disk) or at once (the end of the piece, the close).
enum class ScritturaSalvaPezza { InSottofondo, Subito };

class InserimentoDifetti {
public:
    // `pezza`: the station's piece state (its captions and counts), read
    // and written in place.
    InserimentoDifetti(ContestoStazione ctx, ListaDifetti &lista, ValoriDifetti &valori, SchermoPezza &pezza,
                       AgganciDifetti agganci = {}, QString cartella = {});

    // txtdif_KeyPress: `testo` is the field's text before the key, `tasto`
    // the character (13 Enter, 32 blank). Answers the field's text after
    // the key has been handled (the key itself is then typed as usual by
    // the field, Enter aside).
    QString tasto(const QString &testo, QChar tasto);
    // Enter on the field's text; the field's new text.
    QString invio(const QString &testo);

    // ScriviSalvaPezza: the one writer of the recovery file, for every
    // caller. A write that fails leaves a note in the status line (in the
    // background: when it is known) and the station goes on; at once, false
    // with the message in salvaPezza().errore().
    bool scriviSalvaPezza(ScritturaSalvaPezza modo = ScritturaSalvaPezza::InSottofondo);
    // The file holds a piece of before this run still to bring back (not
    // this station's own contents, not stored): the writes that follow no
    // typing (a field left, a piece reopened) leave it for "RECU".
    bool fileDaRecuperare() const;
    // The same while the station holds no row and no open defect of its
    // own: a word typed, an F1, the close leave the lost piece in the file
    // (once a row is typed, "RECU" no longer applies and the file follows
    // the station). The rows of a stored piece reopened, as they are
    // stored, are none of its own: the database keeps them, and the lost
    // piece's rows only the file.
    bool lasciaFileDaRecuperare() const;
    // The piece is stored: its contents in the recovery file are marked
    // saved. Contents this station neither wrote nor brought back (a piece
    // lost before it started, left there) are not the piece stored and stay
    // unmarked. A mark that cannot be written leaves a note in the status
    // line; false then.
    bool segnaPezzaSalvata();
    // RecuperaSalvaPezza (recuperopezza.h).
    void recuperaSalvaPezza();
    // After a save refused because another workplace stored the piece: the
    // stored piece reopened, the rows typed here shown beside its own.
    bool riprendiDopoRifiuto();
    // What the recovery file is written from: the station as it stands.
    DatiSalvaPezza datiSalvaPezza() const;
    // The last write of the recovery file failed (and none went through since).
    bool fileRecuperoGuasto() const { return !m_erroreFile.isEmpty(); }
    // ContaDifettiLista (then the provisional points when shown).
    void contaDifettiLista();
    // PtProvvisori_Click.
    void ptProvvisori();
    // The arrow keys on the added metres (NoFrecce off): +1, -1, +0,01, -0,01.
    void frecce(int codiceTasto);
    // Alt / "D": the editing dialog on a copy of the rows.
    void modificaLista();
    // MostraNoteCliente ("PROC").
    void mostraNoteCliente();
    // The default of "MND": the tally shown, or with the norm's profile SVN
    // the one stored with the newest piece of the work order that has one.
    // nullopt when the pieces cannot be read (`errore` says why): no empty
    // proposal a confirmation would store as a tally of 0.
    std::optional<QString> numeroDifettiProposto(QString *errore = nullptr) const;

    // The word the entry is taken as ("" for a defect code); "H" and "R"
    // read as "ALT" and "RAP", any text beginning with "COM" as "COM".
    static QString parolaComando(const QString &voce);

    SalvaPezza &salvaPezza() { return m_salva; }

private:
    using Gestore = void (InserimentoDifetti::*)();
    static const QList<std::pair<QString, Gestore>> &tabellaParole();

    Amount contatore() const;
    Amount offset() const;
    bool chiediOffset(Amount c) const;  // the offset question is due
    Amount posizione(bool sommaSenzaDomanda);

    // --- the words ---
    void cmdTVJ();
    void cmdM();
    void cmdRECU();
    void cmdCAPO();
    void cmdCAPI();
    void cmdNOTE();
    void cmdPROC();
    void cmdPAN();
    void cmdTES();
    void cmdAZZ();
    void cmdZERO();
    void cmdMND();
    void cmdVuoto();
    void cmdD();
    void cmdMET();
    void cmdMAN();
    void cmdSTA();
    void cmdCOP();
    void cmdAPP();
    void cmdDAT();
    void cmdCOM();
    void cmdMisura();
    void codiceDifetto();

    // The outcome of a write of the recovery file: a failure after writes
    // that went through is a message once, and a state shown until one
    // goes through again.
    void esitoFileRecupero(const QString &errore);
    // The warning of a recovery file that cannot be written, shown once no
    // dialog is up.
    void avvisoFileRecupero(const QString &testo);
    RecuperoPezza recupero();

    void aggiungiRigaConBonifico(QString riga, const QString &immagine, bool manuale);
    std::optional<QString> input(const QString &domanda, const QString &titolo = {},
                                 const QString &predefinito = {}) const;

    ContestoStazione m_ctx;
    ListaDifetti &m_lista;
    ValoriDifetti &m_v;
    SchermoPezza &m_p;
    AgganciDifetti m_h;
    SalvaPezza m_salva;
    QString m_voce;      // the entry being handled
    QString m_campo;     // the field's text after it
    QString m_erroreFile;      // why the recovery file could not be written last
    // Lives as long as this entry: a late note of the recovery file's
    // background write is dropped once the entry is gone.
    std::unique_ptr<QObject> m_guardia = std::make_unique<QObject>();
};

// The description lines of a row (DescrizioneRigaDifetto): "-" for a measure
// row; otherwise KQ08_DESC_DIF of the code in the group (the code without
// its back-side mark, codiceSenzaSegnoRetro), and the work
// order's language (1 KQ08_DD_I, 2 KQ08_DD_F, 3 KQ08_DD_T; Italian when
// empty or for any other index).
std::pair<QString, QString> descrizioneRigaDifetto(const QString &riga, const QString &gruppo, int lingua,
                                                   const QString &connection = {});

// The provisional points of a list (PtProvvisori_Click): `tipo` is tipopt
// ("2"/"3" whole metres, "4"/"5" exact positions, else nothing); `cliente`
// the work order's customer code (1860: a running defect scores 4 in all).
int puntiProvvisori(const QStringList &righe, const QString &tipo, const QString &cliente);
// The number of rows that are not measures (compared upper-cased).
int contaDifetti(const QStringList &righe);

} // namespace tz
