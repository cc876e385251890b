#pragma once
// The piece maintenance form (FrmManut, "Tarno ZT   Ristampa Cartellini"),
// opened modeless from the database set-up form with nothing handed over:
// a work order typed or searched, its piece list, the piece in hand with
// its numbered fields and defect list, stepping and searching, the defect
// entry and deletion, the save, the label reprints, the defect report and
// the identity changes (delete, renumber one or all, regenerate the
// defects' unique codes).
//
// The form is thin: loading, printing and the identity changes are
// ManutPezze and its companions (manutpezza.h), the save is the office's
// salvaPezza (every typed value read before anything is written), a new
// defect is the office's defect entry without a recomputation. What is the
// form's own is below as plain functions.
//
// Choices made where the form leaves room:
// - the work order's fields and the progressive are shown read-only: no
//   command of the form stores the work-order row, and a progressive
//   changes only through "Rinumera", which moves the defects with it;
// - field 14 shows the piece's KQ02_PERCBON and is stored with it;
// - leaving the work-order field reloads only when its text changed since
//   the last load, so a piece being edited is not dropped by a stray click;
// - a piece's derived values recomputed on display are stored only by a
//   save or a reprint of that piece.
#include "core/ricerca.h"
#include "pieces/documentiristampa.h"
#include "pieces/manutpezza.h"
#include "platform/amount.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;

namespace tz::pieces {

// The caption of a numbered field (empty for the hidden ones).
QString didascaliaCampoManut(int n);
// The fields the piece in hand lets the operator edit: 11 to 53 but the
// work order's metres (22, 23), the global number (41) and the fields of
// the work order and the hidden operator and machine.
bool campoManutModificabile(int n);

// The derived values after a change of field 11, 12 or 13, from the
// piece's figures: 25 = declared - gross metres and 26 its percentage of
// the declared metres (11, 12); 14 = the allowance as a percentage of the
// gross metres (11, 13). Four decimals. A figure that is empty or no
// number empties the result; a zero divisor leaves it as it was.
void derivatiManut(QHash<int, QString> &campi, int campo);

// "Salva modifiche pezza": the piece fields as typed and the "Sospesa" box,
// onto the piece as it was loaded (its work order, progressive and global
// number, and its save count `versione` with the row `caricata` as read:
// one another workstation wrote, moved, renumbered or deleted meanwhile is
// refused by the office's save, naming what changed). Only the fields whose
// text differs from the one `caricata` gave them are written. A value that
// is no number is refused with its caption before anything is written; a
// failure shows the save's message. True when stored; `cambiata` true when
// refused for another workstation's save since the load (the form then lays
// the typing over the piece as stored, and the refusal says so).
bool salvaPezzaManut(const ChiavePezza &pezza, int64_t versione, const QHash<QString, DbValue> &caricata,
                     const QHash<int, QString> &campi, bool sospesa, const QString &connection = {},
                     bool *cambiata = nullptr);

// "Elimina difetto" on a row of the defect list: the one stored defect of
// the piece with the row's code, size letter (the last character of the
// head, read as leggiRigaDifettoManut reads it) and from-metres to the
// thousandth (a blank from-metres column: a defect stored without one),
// the code as stored with or without the blank an importer leaves after
// it. A component mark's head ("COM") is its code whole, stored without a
// size. Anything but exactly one such defect deletes nothing and shows "Si è
// verificato un errore in fase di eliminazione". True when deleted.
// The piece is found again as loaded inside the deletion's transaction;
// another piece in its place deletes nothing, with the same message. With
// the save count the form loaded it with (`versione`, its row `caricata`),
// a piece another workstation saved since deletes nothing either: the
// refusal names what it changed, and `cambiata` is set.
struct PezzaCaricataManut {
    int64_t versione = 0;
    QHash<QString, DbValue> riga; // as read, upper-case names
};
bool eliminaDifettoManut(const ChiavePezza &pezza, const QString &riga, const QString &connection = {},
                         const PezzaCaricataManut *caricata = nullptr, bool *cambiata = nullptr);

// The captions of the piece columns the form shows (upper-case names), by
// which a refusal names what another workstation changed.
QHash<QString, QString> didascalieCampiManut();

// The layout section a slot's layout column names ("3" -> "Etichetta3",
// a text that is no number -> "Etichetta0").
QString sezioneEtichettaManut(const QString &colonnaLayout);

class FrmManut : public QDialog {
    Q_OBJECT
public:
    explicit FrmManut(const QString &connessione = {}, QWidget *parent = nullptr);
    ~FrmManut() override;

    // Seams: the search dialogs (empty: frmZTricerca / frmZTricerca2), the
    // label surfaces and printers (empty: QzPrinters.ini and the printers
    // installed), where the defect report goes (null: the preview).
    std::function<QString(const RichiestaRicerca &)> scegliDispo;
    std::function<QString(const RichiestaRicerca &)> scegliPezza;
    std::optional<AgganciManut> agganci;
    rpt::OutputSink *uscitaReport = nullptr;

    // The commands, as the buttons run them.
    void cmdTrovaDispo_Click();            // the work-order load of field 0
    void cmdRicerca_Click();               // "Trova Disposizione"
    // FrmManut.CaricaPezza; false, with the reason, when the piece could not
    // be read: the piece in hand and its fields stay as they were.
    bool caricaPezza(Amount progressivo, QString *errore = nullptr);
    void cmdPrec_Click(int index);         // 0 "<<<", 1 ">>>"
    void cmdCercaPezza_Click();
    void cmdAddDife_Click();
    void cmdElimDifetto_Click();
    bool cmdSalva_Click();
    void CmdStampaCart_Click();
    void CmdStampaTutti_Click();
    void cmdStampaDife_Click();
    void cmdDelPezze_Click();
    void cmdRin_Click();
    void cmdRinumera_Click();
    void cmdrigenera_Click();

    // The piece in hand, when there is one.
    std::optional<Amount> pezzaInMano() const { return m_progressivo; }
    // Typed edits not stored yet.
    bool modificata() const { return m_modificata; }

    std::array<QLineEdit *, 57> txtCampo{};
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdTrovaDispo = nullptr;
    QCheckBox *ChkVisChiuse = nullptr;
    QListWidget *ListPezze = nullptr;
    QPushButton *cmdCercaPezza = nullptr;
    QPushButton *cmdDelPezze = nullptr;
    QPushButton *cmdRinumera = nullptr;
    QPushButton *cmdrigenera = nullptr;
    QPushButton *cmdRin = nullptr;
    QCheckBox *chksosp = nullptr;
    std::array<QCheckBox *, 5> chketic{};
    QListWidget *ListDif = nullptr;
    QPushButton *cmdStampaDife = nullptr;
    QPushButton *cmdSalva = nullptr;
    std::array<QPushButton *, 2> cmdPrec{};
    QPushButton *CmdStampaTutti = nullptr;
    QPushButton *CmdStampaCart = nullptr;
    QPushButton *cmdAddDife = nullptr;
    QPushButton *cmdElimDifetto = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void costruisci();
    void bloccaCampi();
    void sbloccaCampi();
    void bottoniPezza(bool abilitati);
    void colori(int conFuoco);
    void mostraCampi(const QHash<int, QString> &campi);
    QHash<int, QString> campi() const;
    void ricaricaDifetti();
    // No piece in hand; the list entry chosen stays selected unless `deseleziona`.
    void lasciaPezza(bool deseleziona = true);
    // Before another piece or work order is shown over the piece in hand:
    // true when it has no edits left to store or the operator lets them go.
    bool lasciaModifiche();
    void campoCambiato(int n);
    void selezionaPezza(Amount progressivo, const QString &codice);
    // The work-order load of field 0 under `codice`, the code as a row
    // stores it (the blank an importer leaves included), while the field
    // names it: where a work order stands under each spelling, the field
    // trimmed would name the other. Empty: the field's code.
    void caricaDispo(const QString &codice);
    AgganciManut agganciCorrenti();
    bool stampaPezzaInMano();
    void inviaStampe();
    ContestoOperazioni contesto() const;
    void dopoOperazione(const RisultatoOperazione &r, bool pezzaInMano = false);
    // The commands on the piece in hand address it as loaded: its key,
    // global number, save count and row.
    void contestoPezzaInMano(ContestoOperazioni &ctx) const;

    QString m_conn;
    QString m_dispoCaricata;     // the work order of the last load
    // Its code as stored (with the blank an importer may leave after it):
    // what its pieces are listed, loaded and changed by.
    QString m_codiceDispo;
    QString m_cliente;           // its KQ01_CLIENTE
    std::optional<Amount> m_progressivo;
    QList<Amount> m_pezze; // the progressives ListPezze shows, in its order
    QStringList m_codiciPezze; // each one's work-order code as its row stores it
    // The list's row of a piece (-1: none).
    int rigaDellaPezza(Amount progressivo, const QString &codice) const;
    // The code a piece of the list is loaded by: the current entry's when it
    // names that progressive, else the piece in hand's, else its first entry's.
    QString codiceDellaVoce(Amount progressivo) const;
    // The code of the work order's pieces, for the commands over all of
    // them: theirs when they share one, else the work order's.
    QString codicePezze() const;
    QString m_dispoPezza;        // the work order the piece in hand was loaded from
    Amount m_numero;             // its global number then
    int64_t m_versione = 0;      // its save count then
    QHash<QString, DbValue> m_riga; // its row then
    bool m_sospesaCaricata = false; // its "Sospesa" box then
    // After a save refused for another workstation's save: the piece shown
    // and held as stored, what was typed laid back over it.
    void riportaSullaPezzaRegistrata();
    bool m_modificata = false;
    bool m_aperta = false;       // the opening has been checked
    bool m_caricamento = false;  // fields written by the form, not typed
    // The labels drawn by one command, sent when it ends.
    std::unique_ptr<DocumentiRistampa> m_documenti;
    QString m_erroreInvio;
};

void registerFrmManut();

} // namespace tz::pieces
