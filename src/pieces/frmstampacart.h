#pragma once
// "Tarno ZT   Ristampa Cartellini": the office form for the pieces of a
// work order. A thin window over the plain logic of this module: the work
// order's load (frmstampacartdati.h) and its grid (grigliaderivata.h), the
// piece's load, stepping and search (loadpezza.h, loadnuovapezza.h,
// loadkalvio.h, loaddatalav.h), the selection across work orders
// (selezionepezze.h), the piece commands (operazionipezze.h), the piece's
// fields, save and defects (editcampi.h, valoripezza.h, editpezza.h,
// editdifetti.h), its re-grading (regradeufficio.h), the exchange pair
// (scambiopezze.h) and the label reprint with its documents
// (ristampaetichette.h, documentiristampa.h).
//
// The form's code lies in four files by job: frmstampacart.cpp (opening,
// settings, the loads, searches and stepping), frmstampacartcampi.cpp (the
// fields, the invoice boxes and the save), frmstampacartcontrolli.cpp (the
// controls of the three views and what each runs) and
// frmstampacartcomandi.cpp (the commands on pieces, the exchange pair, the
// prints, the list's commands and the defects).
//
// Three views on one form: the piece view (work order, piece list, the
// piece shown with its defects), the piece-list panel FrmLista (GridPezze)
// and the selection panel frmSelPL. The opener's named pairs (selezionepezze.h
// leggiApertura) pick the view and the mode of the first activation.
// objectNames are the controls' names ("txtCampo_41", "chketic_2",
// "cmdPrec_1").
#include "editcampi.h"
#include "editdifetti.h"
#include "editpezza.h"
#include "frmstampacartdati.h"
#include "loadpezza.h"
#include "operazionipezze.h"
#include "regradeufficio.h"
#include "ristampaetichette.h"
#include "selezionepezze.h"
#include "valoripezza.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace tz::draw {
struct Page;
}
namespace tz::rpt {
class OutputSink;
}
namespace tz::scambiopezze {
struct Esito;
}
namespace tz {
class GuardiaUscita;
class ModelloGriglia;
}
namespace tz::pieces {

class DocumentiRistampa;
class GrigliaDerivata;

class FrmStampaCart : public QDialog {
    Q_OBJECT
public:
    explicit FrmStampaCart(const QString &argomento = {},
                           const ImpostazioniStampaCart &imp = ImpostazioniStampaCart::daFile(),
                           QWidget *parent = nullptr);
    ~FrmStampaCart() override;

    // ---- seams (tests replace them)
    // The label reprint's run; default: RistampaEtichette on the installed printers.
    std::function<EsitoRistampa(const RichiestaRistampa &)> ristampa;
    // The context of the piece commands; default contestoOperazioni.
    std::function<ContestoOperazioni(const QString &dispo)> contesto;
    // The layout names of the label slots; default QzMagaEtic.ini.
    NomeLayoutFn nomeLayout;
    // The open work order chosen in "Trova Disposizione"; default the search dialog.
    std::function<QString()> cercaDispo;
    // The printer dialog of the map buttons, whose choice becomes the
    // current printer; false when cancelled. Default CurrentPrinter::choose.
    std::function<bool()> dialogoStampante;
    // The reprint's settings and printer lookups (its surfaces are the form's).
    AgganciRistampa agganciRistampa;
    // Where the defect-list report goes; default its preview window.
    rpt::OutputSink *uscitaReport = nullptr;
    // A finished document of a printer key ("" the current printer); default: printed.
    std::function<void(const QString &chiave, const std::vector<draw::Page> &pagine)> inviaDocumento;

    // The piece search's choice ("Trova PEZZA"); default its dialog.
    std::function<QString(const RichiestaRicerca &)> scegliPezza;
    // The selection frame's searches: a work order ("Trova Disposizione"),
    // a customer (its code, 0 when none) and a day; default their dialogs.
    std::function<QString(const RichiestaRicerca &)> scegliDispoSelezione;
    std::function<int32_t()> scegliClienteSelezione;
    std::function<QString(const QString &giorno)> scegliGiornoSelezione;
    // The automatic comments dialog; default "Commenti automatici pezze".
    CommentiAutomaticiPezze::Dialogo dialogoCommenti;

    // The piece's fields take typing (the default): false shows a loaded
    // piece's fields unlocked in colour but read-only.
    void setCampiModificabili(bool modificabili);

    // ---- the opening
    const Apertura &apertura() const { return m_apertura; }
    // What the first activation does for the opener's mode (also run by showEvent).
    void attiva();
    bool chiusuraRichiesta() const { return m_chiudi; }

    // ---- commands (the buttons run these)
    void cmdTrovaDispo_Click();
    void ListPezze_Click(int riga);
    void GridPezze_HeaderClick(int colonna);
    void GridPezze_RigaCorrente(int riga);
    void cmdRicerca_Click();
    void cmdTornaric_Click();
    void cmdUgualeDispo_Click(int index);
    void CmdRicCli_Click();
    void CmdRicData_Click(int index);
    void CmdRicDispo_Click(int index);
    void txtFTdata_DblClick();
    void txtFTnum_DblClick();
    void cmdCercaPL_Click();
    void cmdSposta_Click();
    void cmdSpostaTutte_Click();
    void cmdDuplica_Click();
    void cmdDelPezze_Click();
    void cmdEliminaMultipli_Click();
    void cmdAssegnaPL_Click();
    void cmdEliminaPL_Click();
    void cmdRinumera_Click();
    void cmdRinumeraTutte_Click();
    void cmdExp_Click();
    void cmdImp_Click();
    void avvisoScambio(const scambiopezze::Esito &e);
    // The office reprint driver by Index (0 labels, 1 map, 99 PDF copy);
    // the documents it leaves open stay open until fineDocumento().
    EsitoRistampa CmdStampaCart_Click(int index);
    void fineDocumento();
    // A single-piece button: the driver, then the end of the document.
    void stampaSingola(int index);
    void CmdStampaTutti_Click();
    void cmdStampaMap_Click();
    // "Prova mappatura": the defect map of the piece shown, as a layout's
    // "MAPPA" prints it, on the current printer as a document of its own.
    void cmdMappa_Click();
    // "Esci" (and Esc, and the window's close): with unsaved edits it asks
    // first, and No keeps the form and what was typed.
    void esci();
    // A map button of the list panel: the printer dialog, then `stampa`;
    // a dialog that printed to a file sends the maps to that file.
    void mappeDopoDialogo(const std::function<void()> &stampa);
    // "Stampa difetti dispo": the work order's defect list (layout ActDifeDispo).
    void cmdStampaDife_Click();

    // The piece shown: stepping, search, new piece, K&V serials, date.
    void cmdPrec_Click(int index);
    void cmdCercaPezza_Click();
    void chkTuttePezze_Click();
    void cmdNuovaPezza_Click();
    void cmdKalvio_Click();
    void cmdKalvioAuto_Click();
    void cmdKalviocrea_Click();
    void cmdDataLav_Click();
    // Its save and unlock; true when stored.
    bool cmdsalva_Click();
    void cmdSblocca_Click();
    void cmdtest_Click();
    // A field typed into (its change handling) and left.
    void txtCampo_Change(int indice);
    void txtCampo_LostFocus(int indice);
    // Every field coloured: the one entered pale yellow, the locked ones
    // grey (entered or not), the others in the window's colour.
    void txtCampo_GotFocus(int indice);
    // The list's commands: grades, allowances, automatic comments, back to the piece.
    void cmdRicBon_Click();
    void cmdRicScelta_Click();
    void cmdCommAut_Click();
    void cmdMODIFICA_Click();
    // The defects of the piece shown.
    void listdif_Click(int riga);
    void cmdNuovoDife_Click();
    void cmdAddDife_Click();
    void cmdElimDifetto_Click();
    void cmdDimezza_Click();
    void cmdNascondi_Click(bool nascondi);
    void cmdInverti_Click();

    // ---- state shown
    QLineEdit *txtCampo(int n) const { return m_campi.value(n); }
    QCheckBox *chketic(int k) const { return k >= 0 && k < 5 ? m_chketic[size_t(k)] : nullptr; }
    const PezzaCaricata &pezza() const { return m_pezza; }
    ModelloGriglia *modelloGriglia() const { return m_griglia; }
    // What the grid shows (its derived columns worked out).
    QAbstractItemModel *vistaGriglia() const;
    // The defects of the piece shown: rows, ids, legends.
    const DifettiUfficio &difetti() const { return m_difettiPezza; }
    // Fields typed into and not saved (the invoice boxes too).
    bool modifichePendenti() const;
    int vista() const; // 0 piece view, 1 FrmLista, 2 frmSelPL
    // The selection's result is shown in FrmLista (not one work order's pieces).
    bool mostraRicerca() const { return m_ricerca; }
    QString lblOrdine() const { return QString::number(m_ordine); }
    QPushButton *pulsante(const QString &nome) const { return m_pulsanti.value(nome); }
    GuardiaUscita *guardia() const { return m_guardia; }

    QListWidget *ListPezze = nullptr;
    QListWidget *listpezzesposta = nullptr;
    QListWidget *listpezzeDDT = nullptr;
    QListWidget *lstDispo = nullptr;
    QLabel *lblSPOSTA = nullptr;
    QLabel *frmNoChiuse = nullptr;
    QLabel *lblstato = nullptr;
    QLabel *lblQvd = nullptr;
    QLabel *lblPan = nullptr;
    QLabel *lblCampo14 = nullptr;
    QLabel *lblCampo49 = nullptr;
    QLabel *lblCampoK = nullptr;
    QLabel *lblStatus = nullptr;
    QCheckBox *chkTuttePezze = nullptr;
    QCheckBox *chkNonStamp = nullptr;
    QCheckBox *chksosp = nullptr;
    QCheckBox *chkaccettata = nullptr;
    QCheckBox *chkNoNote = nullptr;
    QCheckBox *chkNoDifM = nullptr;
    QCheckBox *chRetro = nullptr;
    QPushButton *cmdMulti = nullptr;  // "+" / "-": the work-order list frame shown or not
    QGroupBox *frmMultiDispo = nullptr;
    QComboBox *cmbLingua = nullptr;
    QComboBox *cmbYarde = nullptr;
    QLineEdit *txtFTnum = nullptr;
    QLineEdit *txtFTdata = nullptr;
    QTableView *GridPezze = nullptr;
    QListWidget *listdif = nullptr;
    QListWidget *listLeg = nullptr;
    QLabel *lblnote = nullptr;
    QLabel *lbldescli = nullptr; // the selection's customer, by name
    QCheckBox *chkNascosto = nullptr;
    QGroupBox *Frame4 = nullptr; // "Aggiungi difetto"
    QGroupBox *FrmSartena = nullptr;
    QGroupBox *frmtest = nullptr;
    std::array<QRadioButton *, 5> optStatoDispo{};

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_filePdf; // while a map button runs: the file its printer dialog chose
    void ricaricaTenendoRiga();
    // After a pass over every listed piece: the list reloaded, its last piece shown.
    void ricaricaSullUltima();
    QLineEdit *campo(int n, QWidget *parent, bool bloccabile = true);
    QPushButton *bottone(const QString &nome, const QString &testo, QWidget *parent);
    QPushButton *nonDisponibile(const QString &nome, const QString &testo, QWidget *parent);
    QWidget *costruisciPezza();
    QWidget *costruisciLista();
    QWidget *costruisciSelezione();
    void applicaImpostazioni();
    void bloccaCampi(bool bloccati);
    void abilitaComandiPezza(bool abilita);
    void caricaPezza(const QString &dispo, const Amount &voce);
    // The piece read shown; one not found, or not read, empties the panel
    // (a failed read is told).
    void mostraPezza(const PezzaCaricata &p);
    // The piece panel with no piece: its fields empty and locked, its commands off.
    void svuotaPannelloPezza();
    void ricaricaPezza();
    // After a save: the piece read back, its defect list kept as it was.
    void ricaricaDopoSalvataggio();
    // After a save refused for another workplace's save: the stored piece
    // shown and held, what this user changed laid back over it.
    void riportaSullaPezzaRegistrata();
    Amount voceMostrata() const;
    // The entry of ListPezze showing `voce` made current, its piece loaded;
    // false when the list shows no such entry.
    bool selezionaVoce(const Amount &voce);
    // The entry at `riga` made current with its own piece shown: a list
    // walk stands on each entry in turn, and an entry already current may
    // stand under another piece (one the search found that the list hides,
    // one moved away and still shown), which the walk must not take for it.
    void mostraRiga(int riga);
    // mostraRiga for the print walks: false, told, when the entry's piece is
    // no longer there to be printed.
    bool mostraRigaDaStampare(int riga);
    void caricaDifettiPezza();
    OpzioniDifettiUfficio opzioniDifetti() const;
    ContestoDifetti contestoDifetti() const;
    void dopoDifetti(const RisultatoDifetti &r);
    QList<int64_t> idSelezionati() const;
    void entrataNeiCampi();
    void campiNellEntrata();
    VistaCampiUfficio vistaCampi();
    std::optional<RecordValues> valoriDaSalvare(QString *errore) const;
    // The piece frame as shown, for the save's values and the unsaved edits.
    PezzaMostrata pezzaMostrata() const;
    ContestoPezza contestoPezza() const;
    QList<Amount> progressiviElencati() const;
    void mostraVista(int v);
    void stato(const QString &testo);
    QList<Amount> vociSelezionate() const;
    // The marked entries' pieces as the list was loaded (their global
    // numbers, save counts and rows), in the order of vociSelezionate(),
    // given to the command's context `c`.
    void conSelezionate(ContestoOperazioni &c) const;
    // After the form's own write of the piece shown (its save, its
    // unblocking, its defects): its entry in the list takes the save count
    // and row just stored, so that the commands on the entries do not take
    // that write for another workstation's.
    void aggiornaVoceSalvata();
    QList<Amount> vociTutte() const;
    // The two-press commands sharing the selection list: arms it or, armed,
    // returns true when the confirming question was answered Yes, the
    // selection then back at rest with `nome` captioned `didascalia` again.
    bool armaOConferma(const QString &nome, const QString &domandaArma, const QString &avviso,
                       const QString &conferma, const QString &didascaliaArmata, const QString &didascalia);
    // An armed selection back at rest, every button with its own caption
    // (a reload); at rest, nothing changes.
    void disarma();
    // Which piece the reload after a command shows: the one on the row the
    // cursor was on (the commands that leave the pieces where they were),
    // or the list's first entry, as a fresh load of the work order does
    // (the commands that take pieces out of the list, add or renumber them).
    enum class DopoRicarica { TieniRiga, PrimaVoce };
    void ricaricaDopo(DopoRicarica dopo);
    // The outcome shown and the list reloaded, unless the command has
    // already reloaded it before its closing notice (`ricaricata`).
    void dopoOperazione(const RisultatoOperazione &r, bool ricaricata = false,
                        DopoRicarica dopo = DopoRicarica::TieniRiga);
    // A command on the pieces of `dispo` that ends with a notice, with the
    // form's reload in its context (ContestoOperazioni::ricarica).
    void comandoConRicarica(const QString &dispo,
                            const std::function<RisultatoOperazione(const ContestoOperazioni &)> &comando,
                            DopoRicarica dopo = DopoRicarica::TieniRiga);
    // The context of the piece commands on a work order (the seam `contesto`,
    // else contestoOperazioni): the commands on the piece shown act on its own
    // work order (after a selection search, the row's), those on the list on
    // the loaded one.
    ContestoOperazioni contestoDi(const QString &dispo) const;
    // The commands on the piece shown act on that piece as it was loaded.
    ContestoOperazioni contestoPezzaMostrata() const;
    // Those on every entry of the list, on the pieces it was loaded with.
    ContestoOperazioni contestoElenco() const;
    // The commands that write the piece themselves and reload it: what is
    // typed into it and not saved is saved first; false: nothing is to be done.
    bool salvaPrimaDi();
    // A delivered and invoiced piece is saved only where the right is given
    // (its save button is hidden): a save of it, or a command that saves it
    // (the unlock), is refused with the message. True when refused.
    bool rifiutaPezzaFatturata();
    // Before another piece or work order is shown over the piece shown:
    // true when it has no edits left to store or the user lets them go.
    bool lasciaModifiche();
    // Field 0 typed over (no Enter) names another work order than the one
    // whose list and piece the form holds: a command would act on those
    // while the screen names that other. Told, and true.
    bool rifiutaDispoNonCaricata();
    RichiestaRistampa richiesta(int index) const;
    // A finished document: the seam `inviaDocumento`, else the printer.
    void inviaPagine(const QString &chiave, const std::vector<draw::Page> &pagine);

    ImpostazioniStampaCart m_imp;
    Apertura m_apertura;
    bool m_attivata = false;
    bool m_chiudi = false;
    bool m_ricerca = false;
    // The result line whose piece the panel shows (-1: none of this result).
    int m_rigaRicerca = -1;
    bool m_caricando = false;
    bool m_campiModificabili = true;
    int m_ordine = 0;
    CaricamentoDispo m_dispo;
    PezzaCaricata m_pezza;
    // The piece shown is no longer of the work order loaded (moved since):
    // its own work order's rows, which its field rules and its defects go
    // by; `letta` false when they could not be read (`errore`).
    struct DispoDellaPezza {
        bool altra = false;
        bool letta = false;
        RigheDispoPezza righe;
        QString errore;
    } m_dispoPezza;
    // The save and the unlock of a moved piece whose work order could not
    // be read: said, true.
    bool rifiutaDispoPezzaIlleggibile();
    const QHash<QString, DbValue> &schedaDellaPezza() const;
    const QHash<QString, DbValue> &normaDellaPezza() const;
    QHash<QString, DbValue> m_record; // the piece's row with the edits not saved (upper-case names)
    std::unique_ptr<CampiPezzaUfficio> m_gestoreCampi;
    DifettiUfficio m_difettiPezza;
    EntrataDifetto m_entrata;
    CommentiAutomaticiPezze m_commenti;
    CorniceTest m_test;
    QString m_dispoCaricata;
    // The code as a found piece's row keeps it (the blank an importer leaves
    // included), for the next work-order load while the field names it;
    // the field shows the code trimmed.
    QString m_chiaveDaCaricare;
    QHash<int, QLineEdit *> m_campi;
    QHash<QString, QPushButton *> m_pulsanti;
    std::array<QCheckBox *, 5> m_chketic{};
    QStackedWidget *m_viste = nullptr;
    std::unique_ptr<DocumentiRistampa> m_documenti; // the documents the prints leave open
    GuardiaUscita *m_guardia = nullptr;
    ModelloGriglia *m_griglia = nullptr;
    GrigliaDerivata *m_grigliaVista = nullptr; // the grid's rows with its derived columns
};

// Registers "FrmStampaCart" with the form registry.
void registerFrmStampaCart();

} // namespace tz::pieces
