#pragma once
// The inspection station form (switch /TARNO, "Visita Pezze"). It holds the
// station's shared state: the numbered fields (CampiTarno), the flags of
// StationState, the metre-counter readers and the timers. Its load applies
// the start-up settings (AvvioTarno), asks for the operator and starts the
// clocks; its window title doubles as the status line; closing it ends the
// program.
//
// The work done at the station (loading a work order, the piece, the defect
// entry, the command bar, the day log, the clocks) lives in classes of its
// own. The form keeps its controls to itself: those classes reach them by
// the names the station has always used, through `controlliStazione`.
//
// The form's own code, by job: its life, load, keys and closing
// (frmtarno.cpp); the window laid out (frmtarnovista.cpp); the metre
// counter (frmtarnocontatore.cpp); the work order (frmtarnodispo.cpp); the
// devices and clocks (frmtarnodispositivi.cpp); the counts, the additional
// data and the width diagram (frmtarnocontrolli.cpp); the label print
// (frmtarnostampa.cpp); the piece start (pezza/frmtarnopezza.cpp) and its
// end (finepezza/frmtarnofinepezza.cpp).
#include "platform/devices/cimossa.h"
#include "platform/devices/conteggio.h"
#include "station/avviotarno.h"
#include "station/campitarno.h"
#include "station/caricadispo.h"
#include "station/chiudidispo.h"
#include "station/collegamentistazione.h"
#include "station/contestostazione.h"
#include "station/routine/routinestazione.h"
#include "station/pezza/schermopezza.h"
#include "station/finepezza/finepezza.h"
#include "labels/gemelle.h"
#include "station/statostazione.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QSlider;
class QTimer;

namespace tz::devices {
class Bilancia;
class ClientRele;
} // namespace tz::devices

namespace tz::labels {
class LavoriRfid;
} // namespace tz::labels

namespace tz {

class AvvioPezza;
enum class EsitoAvvioPezza;
class CambioMetri;
class CampiFrmTarno;
class DifettiTarno;
class FrmTarno;
class TempiLavoro;

// A numbered field as the window lays it out: its caption, the widest text it
// usually holds (its box is made that wide; empty = as wide as the layout
// gives), and the lblCampo caption it uses instead of a label of its own
// (-1 none; -2 lblPan, -3 lblpandif).
struct TarnoCampoVista {
    int indice;
    const char *caption;
    const char *campione;
    int lblCampo = -1;
};

class FrmTarno : public QWidget {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("TarnoZt"); }

    explicit FrmTarno(QWidget *parent = nullptr);
    ~FrmTarno() override;

    // The load: applies the settings, creates the readers, asks for the
    // operator, records the arrival, gives the calibration reminder and
    // starts the clocks. False when the login was cancelled (the program is
    // ending and the form must not be shown).
    bool Form_Load();

    // The status line (the window title): a message stays until the next
    // action of the operator (Enter, a function key, a click), and the
    // counter polls never write it.
    void statusLine(const QString &testo);
    // The fields, flags and work order for the logic of the piece.
    ContestoStazione contesto();
    // The station's controls by their names, for the routines run over the
    // context and for the form's parts (the fields, the defect entry, the
    // label data), and those routines with the station's own devices.
    ControlliStazione controlliStazione;
    RoutineStazione &routine() { return *m_routine; }
    // The hooks of this station's parts into one another.
    CollegamentiStazione collegamenti;

    // --- shared state ----------------------------------------------------
    StationState stato;
    CampiTarno campi;
    EsitoAvvio avvio;
    // The metres of the piece: their one owner (ContestoStazione::metri).
    devices::ConteggioMetri metri;
    QPointer<devices::Lettore> CM78;
    QPointer<devices::Lettore> CM78p;
    // The loaded work order with its customer and norm (DatDispo, DatCli,
    // DatNorm), and the closing with its pending flag.
    DispoCorrente dispo;
    ChiusuraDispo chiusura;



    // --- devices and clocks --------------------------------------------
    // The network relays (requests in the background), what a change of the
    // metre display does (relay on, selvedge message, panels), the selvedge
    // printers, the clocks and, from the load, the scale; TimerPesa is the
    // scale's own timer once the scale exists.
    devices::ClientRele *rele = nullptr;
    CambioMetri *cambioMetri = nullptr;
    devices::StampantiCimossa *cimossa = nullptr;
    TempiLavoro *tempi = nullptr;
    devices::Bilancia *bilancia = nullptr;
    // The piece's cause ("Causale"), shown by the Qvd mode's customer
    // piece look-up or piece start.
    void mostraCausale();
    // The marker drawn again from the two positions (Ctrl in txtdif).
    void ridisegnaPuntatore();
    // The marker, in twips of the diagram.
    void impostaPuntatore(qint64 sinistra, qint64 larghezza);
    qint64 puntatoreSinistra() const { return m_puntatoreTwip[0]; }
    qint64 puntatoreLarghezza() const { return m_puntatoreTwip[1]; }
    // The longest the closing waits for the relay's answer to the off
    // request before the program ends anyway.
    static constexpr int AttesaReleChiusuraMs = 2000;

    // --- data fields: keys, change reactions, focus and checks of the
    // numbered fields, with their hooks into the rest of the station.
    std::unique_ptr<CampiFrmTarno> campiDati;

    // The change of the metre display (run by every change of txtvalore).
    void txtvalore_Change();
    // "Azzera": the added metres to zero and the relay off.
    void cmdAzz_Click();
    // "-,50" (0) and "+,50" (1) on the added metres.
    void cmdAd50_Click(int index);
    // The relay part of the end of a piece: no piece under inspection, the
    // relay off when it is on.
    void releFinePezza();
    // The per-metre message of the Zanasi selvedge printer.
    void InviaZanasi();
    // The VJ selvedge printer set up for the piece (nothing without its port).
    // Empty when done; otherwise why not, also told on the status line.
    QString InviaCimossa();
    // The scale: start (nothing without a scale port) and stop.
    void AvviaPesa();
    void ChiudiPesa();

    // "+": opens the work-order management for a new work order and loads
    // the one it saved; only when that form is in this build, and only
    // while the search is usable (no piece since the station was last
    // emptied: the load would drop the piece under inspection for a new
    // one, or show an ended piece under the new work order).
    void cmdnuovadispo_Click();

    // --- the work order -------------------------------------------------
    // TrovaDispo: loads the work order of field 0 and shows it. A load that
    // fails has said why and leaves the station on its previous work order
    // (field 0 back to its number). True when loaded. The station notes,
    // when asked for, come between the load and the piece start the load
    // may begin, so the operator reads them before the piece choice:
    // `SeNascoste` shows them only when the banner lblnote is not on.
    enum class NoteCarico { Nessuna, Sempre, SeNascoste };
    // `chiave`: the work order's key as stored, when known (DispoCorrente::carica).
    bool cmdTrovaDispo_Click(NoteCarico note = NoteCarico::Nessuna, const QString &chiave = {});
    // Fields 23 and 40 from the pieces of the loaded work order
    // (aggiornaMetriDispo over the station's context).
    void AggiornaMetriDispo();
    // Field 0 left with the piece frame shown: "T" or "TEST" starts the
    // calibration run without a load; any other number is upper-cased,
    // loaded and its station notes shown. Leaving the field on the number
    // already loaded reloads nothing.
    void txtCampo0_LostFocus();
    // The search over the open work orders ("...", F7 while the button is
    // usable): cercaDispo over the station's context, then the load.
    void cmdRicerca_Click();
    void cercadispo_Click();
    // The station notes of the loaded work order, one message each.
    void MostraNoteZerirad();
    // F6 / command bar 7: the work order's note line.
    void notedispo_Click();
    // F5: command bar 4 while it is shown.
    void nuovadispo_Click();
    // "Cambia dispo": the piece under inspection goes to another open work
    // order, whose customer and norm are loaded with it; not a piece whose
    // save was refused, which F1 takes up again first, nor a stored piece
    // reopened, which stays under its work order (F4 moves it once ended).
    void cmdCambiaDispo_Click();
    // F9 / command bar 8.
    void ChiudiDispo_Click();
    // The command bar: 4 new work order, 7 notes, 8 closing.
    void cmdInternav_Click(int index);
    // The station back to its empty display (no work order, no piece).
    void AzzeraMaschera();
    // "Nuova dispo (F5)" once answered: no work order, no piece, the counter
    // zeroed, the piece frame shown for the next number.
    void svuotaStazione();
    // "Azzera CM": the counter zeroing, on timers; `poi` runs when it is
    // over (at once without a counter).
    void cmdResetCM_Click(std::function<void()> poi = {});
    // The window fitted to a screen: the counter's digits sized for its dots
    // per inch, and the window over `disponibile` when the form fits in it.
    // The first showing does it with the screen the window opens on.
    void adattaSchermo(const QRect &disponibile, qreal dpi);
    // The counter's box tinted by the side under inspection (`lato`; invalid:
    // none), its digits dark.
    void coloraContatore(const QColor &lato);

signals:
    // The zeroing of the counter is over.
    void contatoreAzzerato();

public:
    // One poll of the counter during a piece / between pieces.
    void Timer1_Timer();
    void Timer2_Timer();

    // --- end of piece ----------------------------------------------------
    // "Fine Pezza (F1)" / "Salva modifiche (F1)": FinePezza over the form,
    // then the controls for the time after the piece. Its outcome tells the
    // callers that go on after it (cut and reopen, copy) whether to go on.
    EsitoFinePezza cmdTaglia_Click();
    // The station's own end of piece, run by the routine's cmdTaglia_Click.
    EsitoFinePezza finePezzaStazione(bool primaEsecuzione);
    // Before a piece is stored with the counter not answering, unplugged or
    // reconnecting: the metres shown are its last good reading, maybe far
    // behind the cloth. The question names the state shown under the metres
    // ("Contatore scollegato: salvare la pezza con 20,00 m?"). True when the
    // counter answers (or there is none) or the operator confirms.
    bool confermaMetriContatore();
    // The save of the piece shown was refused: another workplace stored it
    // since it was loaded. Until the station leaves that piece, F1 reopens
    // it as it is stored, the rows typed here beside its own.
    bool pezzaRifiutata() const;
    // The commands that leave the piece (a new piece, a new work order, its
    // closing) stop there while it is refused, with the message naming F1:
    // true when they must.
    bool fermaDopoRifiuto();
    // A stored piece reopened on the side given (AvvioPezza::riapriRegistrata),
    // then `poi` with whether it was.
    // After a piece start or a cut and reopen: a stored piece reopened is
    // written to the recovery file at once.
    void recuperoDopoRiapertura(EsitoAvvioPezza e);
    // After a piece start (F3, the Qvd pause): the screen drawn from the
    // piece state, or the state read from a screen the station's reset drew.
    void mostraDopoAvvio(EsitoAvvioPezza e);
    void riapriPezzaRegistrata(const QString &dispo, Amount numero, LatoDifetti lato, std::function<void(bool)> poi,
                               Amount progressivo = {});
    // The recovery file's state under the counter: the reason it cannot be
    // written, shown until a write goes through (empty).
    void mostraStatoRecupero(const QString &errore);
    // A count that went backwards during the piece: the operator keeps the
    // metres reached or takes the lower figure (the question of
    // ConteggioMetri::domandaCalo). Asked once per drop, out of the poll.
    void chiediCaloContatore();
    // "Taglia pezza" (F1): the end of piece only while cmdTaglia is shown and enabled.
    void tagliapezza_Click();
    // "Sposta Dispo (F4)" and its menu entry (only with the piece frame hidden).
    void cmdSposta_Click();
    void CmdSpostaDispo_Click();
    // What the end of piece keeps of the piece beyond the fields and the lists.
    DatiFinePezza datiFinePezza;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // "+" open when its form is registered and the search is usable.
    void abilitaNuovaDispo();
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // --- the form's controls: its own; the station's parts reach them by
    // their names through controlliStazione (registraControlli).
    // The widget of field i (the parts: ControlliStazione::campoWidget);
    // nullptr for fields that live only in the model (the label fields of
    // FrmNascosto).
    QLineEdit *txtCampo(int i) const { return m_txtCampo.value(i); }
    QLabel *lblCampo(int i) const { return m_lblCampo.value(i); }
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr, *Frame6 = nullptr;
    QGroupBox *frmPezza = nullptr, *frmPanQvd = nullptr, *frmQVD = nullptr, *FrmSartena = nullptr;
    QGroupBox *frmtessi = nullptr, *frmtessi2 = nullptr;
    QLabel *LBLPEZZA = nullptr, *lblmt = nullptr, *lblGemelle = nullptr, *LRetro = nullptr;
    QLabel *lblVer = nullptr, *lblPan = nullptr, *lblpandif = nullptr, *Label21 = nullptr;
    // The counter boxes show `metri`; what is typed into them goes to it.
    QLineEdit *txtvalore = nullptr, *txtvalore2 = nullptr, *txtAddMetri = nullptr, *txtscarto = nullptr;
    // The counter's state under its metres (not answering, gone, coming back).
    QLabel *lblStatoContatore = nullptr;
    QLineEdit *txtmet = nullptr, *txtmetstd = nullptr, *txtdif = nullptr, *txtPanL = nullptr, *txtPanN = nullptr;
    QCheckBox *chkBonPan = nullptr, *chksosp = nullptr;
    QCheckBox *chketic[5] = {}; // label slots 1 to 5
    QCheckBox *chkNoNote = nullptr; // "Nascondi note": labels without the piece's notes
    QComboBox *cmbLingua = nullptr, *cmbYarde = nullptr;
    QGroupBox *frmpt = nullptr; // provisional points
    QLabel *lblnote = nullptr;  // the work order has station notes
    QLabel *lblRecupero = nullptr; // the recovery file cannot be written
    QLineEdit *DDispo = nullptr; // the work order's date (KQ01_DATA), shown only
    QListWidget *listdif = nullptr, *listdescdif = nullptr, *listdifape = nullptr;
    QPushButton *cmdTrovaDispo = nullptr, *cmdRicerca = nullptr, *cmdnuovadispo = nullptr,
                *cmdCambiaDispo = nullptr, *cmdStartTarno = nullptr, *cmdTaglia = nullptr,
                *CmdStampaCart = nullptr, *cmdSdoppia = nullptr, *cmdCopia = nullptr, *cmdCuci = nullptr,
                *cmdSposta = nullptr, *cmdCercaDife = nullptr, *cmdCercaCod = nullptr, *cmdDelDife = nullptr,
                *cmdeldifape = nullptr,
                *cmdAzz = nullptr, *cmdResetCM = nullptr, *cmdStCassa = nullptr;
    QPushButton *cmdAd50[2] = {nullptr, nullptr};
    QHash<int, QPushButton *> cmdInternav; // 4 "Nuova dispo (F5)", 7 "Note dispo (F6)", 8 "Chiudi dispo (F9)"
    QMenuBar *menu = nullptr;
    QHash<QString, QAction *> menuVoci;    // by entry name: "cercadispo", "CmdSpostaDispo", ...

    // Metre counter polling during a piece (200 ms) and between pieces
    // (300 ms), the scale (1 s), the clocks (1 s) and a second that does
    // nothing of its own. Qt timers keep running under modal dialogs.
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *TimerPesa = nullptr;
    QTimer *TimerTempoLavoro = nullptr;
    QTimer *TimerTempoLordo = nullptr;

    // Clocks: txtTempo(1) "Tempo Lavoro" is the one shown; the pause clock
    // txtTempob(1) in frmPAUSA; the processing-time marker; the speed.
    QLineEdit *txtTempo[6] = {};
    QLineEdit *txtTempob[3] = {};
    QGroupBox *frmPAUSA = nullptr;
    QLabel *Segnatempo = nullptr;
    QLineEdit *txtvelo = nullptr;
    QLabel *ledvelo = nullptr;
    // Weight state beside field 35.
    QLabel *LedPeso = nullptr;
    // Provisional points of the piece and per 100 m, in frmpt.
    QLineEdit *PtProvv = nullptr, *PtProvMT = nullptr;
    // Remaining metres for one customer (in Frame1, hidden until the piece
    // start shows it): the customer's piece (declared, inspected before,
    // inspected with this piece, left) and the work order (loaded,
    // inspected before, with this piece, left).
    QGroupBox *pnlQVDR = nullptr;
    QLineEdit *txtQVDR1 = nullptr, *txtQVDR2 = nullptr, *txtQVDR3 = nullptr;
    QLabel *lblQvdrVisP = nullptr;
    QLineEdit *txtQVDR4 = nullptr; // the customer piece number
    // The work order's side of it, in the piece panel (shown with pnlQVDR).
    QGroupBox *pnlQVDR2 = nullptr;
    QLabel *lblQVDR1 = nullptr, *LblQvdrVisD = nullptr, *lblQVDR2 = nullptr, *lblQVDR3 = nullptr;
    // The piece's cause ("Causale", KQ02_TEST1 of the piece row), hidden
    // until the Qvd mode's customer piece look-up or piece start shows it.
    QLabel *lblcau = nullptr;
    QLineEdit *txtcau = nullptr;
    // Defects counted with the space bar (txtNDif) and the rows that are
    // defects (txtNUMDIFE), in Frame6; the garment size and garments per
    // panel of the words CAPO and CAPI, in pnlCapi (Qvd mode).
    QLineEdit *txtNDif = nullptr, *txtNUMDIFE = nullptr;
    QGroupBox *pnlCapi = nullptr;
    QLabel *lblCAPO = nullptr, *lblncapi = nullptr;
    // The pieces in the current box (field 93), in Frame5.
    QLineEdit *txtCONTACASSA = nullptr;
    // The origin roll of the piece in the piece panel (frmtessi, shown by
    // the loom setting): weaving mill, loom, weaver's piece.
    QLabel *lbltessi = nullptr, *lbltela = nullptr, *lblpztessi = nullptr;
    // The face under inspection in the "Rovescio" naming, beside LRetro.
    QLabel *ldritto = nullptr;
    QCheckBox *chkAccettata = nullptr; // never shown
    // The additional data, over the defect lists while the words TES and
    // DAT open it: the new roll (frmtessi2, fields 301 to 305), the skew of
    // the weft (Frame7, 201 to 205) and of the print (Frame8, 206 to 210);
    // "Fine" closes it.
    QGroupBox *frmStorto = nullptr, *Frame7 = nullptr, *Frame8 = nullptr;
    QPushButton *cmdFinedAgg = nullptr;
    // The provisional points computed again, in frmpt.
    QPushButton *PtProvvisori = nullptr;
    // The defect's position across the width (from, to): two sliders, a
    // drag over the diagram of the width (encor, its marker puntatore), or
    // the width dialog of the defect entry. Hidden, as the station has
    // always had it.
    QGroupBox *frmEncOrizz = nullptr;
    QFrame *encor = nullptr, *puntatore = nullptr;
    QLineEdit *txtPosDifOrizz[2] = {nullptr, nullptr};
    QSlider *EncoderOrizzontale = nullptr, *encoderorizzontale2 = nullptr;

    void costruisci();
    void costruisciDispo();
    void costruisciPezza();
    void costruisciContatore();
    void costruisciDifetti();
    void costruisciStazione();
    // Field i with its caption (a new label, or `etichetta` when given),
    // `campione` wide; the caption shows and hides with the field.
    QLineEdit *campoConDidascalia(int i, const QString &didascalia, const QString &campione, QWidget *parent,
                                  QLabel *etichetta = nullptr);
    // Caption and field pairs, `coppiePerRiga` to a row of `g`.
    void aggiungiCoppie(QGridLayout *g, QWidget *parent, const TarnoCampoVista *campi, int quanti, int coppiePerRiga,
                        int rigaIniziale);
    QHash<QLineEdit *, QLabel *> m_didascalie;
    void dimensionaContatore(qreal dpi);
    bool m_schermoAdattato = false;
    QLabel *m_lblCartellini = nullptr; // over the label slots
    void applicaAvvio();
    void creaLettori();
    void letturaFinita(bool nuova);
    // A key or click of the operator on this window (Enter, Escape, a
    // function key, a mouse press).
    bool azioneOperatore(QObject *o, QEvent *e) const;
    QObject *m_osservaAzioni = nullptr;
    void poll(int timer);
    void collegaMetri();
    // The check of metres typed into the added or the scrap metres box, when
    // it is confirmed with Enter or left: a refused text stays to be
    // corrected and is refused again at every leaving until it is.
    void controllaMetriDigitati(QLineEdit *casella);
    void mostraStatoContatore();
    QString m_dettaglioContatore; // the reader's last report, behind the state
    bool m_domandaCalo = false;   // the question of a drop is on screen or due
    bool m_caloSulloSchermo = false; // ... on screen
    QColor m_fondoContatore = Qt::white; // the side's tint behind the metres (coloraContatore)
    void mostraCampo(int i);
    QLineEdit *nuovoCampo(int i, QWidget *parent);
    // The colour of a numbered field: pale yellow with the focus, grey when
    // locked against typing or, while the stored piece waits for "Salva
    // modifiche", one of the fields open but grey; the window colour otherwise.
    void coloraCampo(QLineEdit *t, bool conFuoco);
    // The fields the end of piece leaves open for typing but grey (the agreed
    // allowance, the panel count that the settings reopen).
    QSet<int> m_grigiAperti;
    // The defect entry, when it holds the window's focus, painted for the side
    // under inspection: the focus may come back to it (after a message, a
    // dialog, the piece start) without an event of its own. False, nothing
    // painted, when the typing goes elsewhere.
    bool coloraDifettoConFuoco();
    // The defect entry grey, through its palette like every colour it takes
    // (a style sheet would hold the grey over them all).
    void grigioDifetto();

    QHash<int, QLineEdit *> m_txtCampo;
    QHash<int, QLabel *> m_lblCampo;
    void applicaDispo(const DispoStazione &d);
    // Loads `numero` as the current work order; on failure the previous one
    // stays with its number in field 0.
    bool caricaDispo(const QString &numero, bool pezzaVisibile, const QString &chiave = {});
    void mostraMetri();
    void azzeramentoFinito();
    void creaDispositivi();
    devices::DatiCimossa datiCimossa() const;
    void creaBilancia();
    void mostraTempi();
    void mostraRele(bool riuscita, const QString &testo);
    // Field 35 taking the focus: the scale starts when a weight is awaited.
    void ingressoPeso();

    int m_pollInCorso = 0; // 1 or 2: which timer's read is awaited
    devices::AzzeramentoContatore *m_azzeramento = nullptr;
    // The last zeroing reached no counter: its metres go on from before it.
    bool m_azzeramentoNonRiuscito = false;
    QList<std::function<void()>> m_dopoAzzeramento;
    bool m_chiusa = false;
    // The program end is held until the relay answered the off request.
    bool m_fineInAttesa = false;
    void creaPannelloQvdr();
    void fineDopoRele();
    void chiusuraFinita();
    // The controls beyond the numbered fields' frames: counts, box, the
    // additional data and the width diagram (frmtarnocontrolli.cpp).
    void costruisciControlli();
    void collegaControlli();
    bool eventoDiagramma(QEvent *e);
    qint64 m_puntatoreTwip[2] = {0, 0};
    bool m_trascina = false;
    QString m_erroreCimossa;

    // --- piece start and choice -----------------------------------------
public:
    // The piece panel beyond the numbered fields, and what the piece start
    // needs of the defect list, the end of piece and the numbering.
    SchermoPezza pezza;
    AgganciPezza agganciPezza;
    // "Nuova pezza (F3)", the menu entry F3, Ctrl+F1, "Copia pezza" ("COP"),
    // "Cuci sospesa (F11)" and its menu entry, F8.
    void cmdStartTarno_Click();
    void NuovaPezza_Click();
    void cmdTagliaRiapri_Click();
    void cmdCopia_Click();
    void cmdCuci_Click();
    void CmdCuciPz_Click();
    void cmdPausa_Click();
    // The origin piece search of field 24.
    bool TrovaPezzaOrigine();
    // The piece panel shown from `pezza`.
    void mostraPezza();
    // The piece's captions and counts shown from `pezza` (number, declared
    // metres, panels, tally, origin roll): after any writer of them.
    void mostraDidascaliePezza();
    // The piece identifier (lblpezza) written into `pezza` and shown, with
    // its change reaction: "SCARTO" in red and bold, any other text plain.
    void impostaLblPezza(const QString &testo);
    // What the operator alone sets on the panel (the face mark, "Accettata",
    // the width marker) read back before a command; everything else of the
    // piece `pezza` holds, and its writers below show it.
    void leggiPezza();
    // The end-of-piece button's caption, the piece panel, the back-side mark,
    // "Sospesa" and "COPIANDO": written into `pezza` and shown. The routines
    // reach them by control name through the same setters.
    void impostaTaglia(const QString &caption);
    void mostraPannelloPezza(bool si);
    void mostraRetro(bool si);
    void spuntaSospesa(bool si);
    void abilitaSospesa(bool si);
    void impostaCopiando(bool si);
    // A stored piece of `dispo` loaded onto the station, by its piece number
    // or by its progressive; the panel stays as the caller left it.
    // False when there is no such piece or the read failed (`errore`, when
    // given, then says why).
    bool caricaPezzaSalvata(const QString &dispo, Amount numero, bool perNumero, QString *errore = nullptr);
    AvvioPezza &avvioPezza();
    // A piece start is under way (its zeroings run on timers): the station
    // holds neither the piece before nor the new one whole.
    bool avvioPezzaInCorso() const;
    // The station's own piece start, run by the routine's cmdStartTarno.
    void avviaPezzaStazione();

private:
    void collegaPezza();
    // The hooks of one part into another, joined once every part is built.
    void collegaParti();
    void armaPezza(const ArmaPezza &a);
    std::shared_ptr<AvvioPezza> m_avvioPezza;
    // The piece whose save was refused: its work order, and its global
    // number and progressive as loaded (a piece stored without a global
    // number is known by its progressive alone).
    struct PezzaRifiutata {
        QString dispo, numero, progressivo;
    };
    std::optional<PezzaRifiutata> m_rifiuto;
    void registraControlli();
    std::unique_ptr<ContestoStazione> m_ctxRoutine;
    std::unique_ptr<RoutineStazione> m_routine;
public:
    // --- labels ------------------------------------------------------------
    // "Stampa cartellino (F2)": the label print command on the piece shown
    // (labels/stampacartellino.h); its twin-piece counterpart; the menu
    // entry F2, which runs whichever of the two the station shows; "Stampa
    // cassa". `gemella`: 0 an ordinary print, 1 or 2 the twin printed.
    labels::EsitoStampa CmdStampaCart_Click(int gemella = 0);
    void cmdSdoppia_Click();
    void stampacart_Click();
    void cmdStCassa_Click();
    // gemella(0) and gemella(1): the twin pair recorded since the form opened.
    labels::CoppiaGemelle coppiaGemelle;
    // The tag jobs of the station: which pieces had theirs, the tag printer
    // and its pending jobs (sent without waiting; failures on the status).
    labels::LavoriRfid *lavoriRfid = nullptr;

public:
    // --- defect entry ------------------------------------------------------
    // txtdif and the defect lists (difettitarno.h): the rows with their
    // pictures and descriptions, the open defects, the recovery file.
    DifettiTarno *difetti = nullptr;
};

// Registers frmTarno in the form registry. Each form it makes is wired by
// `collega` before its load: by default as the program runs the station;
// empty, with none of the hooks of collegaStazioneTarno (tests wire their own).
void registerFrmTarno(std::function<void(FrmTarno &)> collega = collegaStazioneTarno);

// The work order at the station: its columns, and the form registered (its
// factory wires the day log, arrival and departure, into each form).
void registerStationDispoTarno();
// The day log in the form's hooks: the arrival after the login, the
// departure in the unload (with the added metres zeroed before it).
void agganciaGiornaleTarno(FrmTarno &stazione);
// The clocks and the scale in the form's hooks: the clocks start at the load
// and tick with TimerTempoLavoro; the station's stops close the scale.
void agganciaDispositiviTarno(FrmTarno &stazione);
// The piece start in the form's hooks: a work order loaded with the piece
// frame shown, and "TEST" in field 0, start a piece.
void agganciaPezzaTarno(FrmTarno &stazione);

} // namespace tz
