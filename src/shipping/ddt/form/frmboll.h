#pragma once
// "Gestione bolle": the office form of delivery notes. Four pages of one
// page control whose tabs are never shown: 0 the start page (customer of a
// new note, reprint, maintenance), 1 the packing lists of a new note, 2 the
// search, reprint, deletion and checks of issued notes, 3 the note itself,
// whose boxes edit the note's head row and whose switches the delivery-note
// layouts read as their print options.
//
// The form reads its controls and hands them to the logic of
// gestionebolle.h and of the delivery-note records (shipping/ddt/ddt.h);
// the handlers keep the names the users' manuals give the buttons.
//
// One class, its jobs in files beside this one: frmboll.cpp the opening,
// the box texts, the look-ups of customer, destination and carriers and a
// new note (pages 0 and 1); frmbollpagine.cpp the pages as they are built
// and wired; frmbollemesse.cpp the issued notes (page 2); frmbollnota.cpp
// the note itself (page 3): its load, checks, save and print.
#include "shipping/ddt/form/gestionebolle.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace tz {

class FrmBoll : public QDialog {
    Q_OBJECT
public:
    explicit FrmBoll(QWidget *parent = nullptr);
    ~FrmBoll() override;

    // ---- controls -------------------------------------------------------------
    QStackedWidget *TabSele = nullptr;
    // Page 0: txtCampo(0) customer of a new note; page 2: 1 year, 2 year,
    // 3 customer, 4 number, 5 customer.
    QLineEdit *txtCampo[6] = {};
    QLabel *lbldescli1 = nullptr;
    QPushButton *CmdRicCli[3] = {};
    QPushButton *cmdAvanti1 = nullptr, *cmdRista = nullptr, *cmdRistampaConEle = nullptr,
                *cmdRistampaConEleCli = nullptr, *frmGest = nullptr, *cmdTab2 = nullptr, *cmdUscita = nullptr;
    QRadioButton *optLogoDiv[2] = {};
    // Page 1.
    QTreeWidget *LstDispo = nullptr;
    QPushButton *cmdSel1 = nullptr, *CmdDesel1 = nullptr, *cmdFINE = nullptr, *CmdIndietro2 = nullptr;
    QCheckBox *chkddtxpl = nullptr;
    // The customer LstDispo was filled for: its lists are that customer's,
    // whatever the customer box says since.
    QString clienteListe;
    // Page 2.
    QListWidget *ListPL = nullptr;
    // The year ListPL was filled for: its rows are notes of that year,
    // whatever the year box says since.
    QString annoListPL;
    // The note of each row of ListPL, as the list was read: the commands
    // act on these, never on what a row's text says.
    QStringList numeriListPL;
    QPushButton *cmdCerca2 = nullptr, *cmdCerca3 = nullptr, *cmdCercaBolla = nullptr, *StampaSel = nullptr,
                *cmddel2 = nullptr, *CmdStmp = nullptr, *cmdDelBoll = nullptr, *cmdVerificaPezze = nullptr,
                *cmdVerificaDispo = nullptr, *cmdFattu = nullptr, *cmdTorna2 = nullptr;
    QCheckBox *chkEsportaBolla = nullptr;
    // Page 3.
    QLineEdit *txtPkgList[3] = {};
    QLabel *lblOldNum = nullptr, *lblOlddata = nullptr;
    QPushButton *CmdModiNum = nullptr;
    QWidget *txtRifBolla[bolle::kNumRifBolla] = {}; // QLineEdit, or QPlainTextEdit for the multi-line ones
    QLineEdit *txtdati[bolle::kNumDati] = {};
    QLineEdit *txtDecodDestinatario = nullptr, *txtPdfPortale = nullptr;
    QLabel *lbldescli2 = nullptr;
    QRadioButton *optPorto[2] = {}, *optTrasportoCura[3] = {};
    QRadioButton *OpModulo[5] = {}; // OpModulo1 .. OpModulo5
    QCheckBox *chk0bon = nullptr, *chkFatt = nullptr, *chkMTnet = nullptr, *chkfat2 = nullptr, *ChcFor = nullptr,
              *chkcom = nullptr, *chkdic = nullptr, *chkgreggi = nullptr, *chkNoDDT = nullptr, *chkLuogoD = nullptr,
              *chkTotMT = nullptr, *chkFor = nullptr, *chkDispoCli = nullptr, *chkSoloCli = nullptr,
              *chkartcli = nullptr, *chkordine = nullptr, *chkPDF = nullptr, *chkPDFMail = nullptr,
              *chkLogis = nullptr, *chkSped = nullptr;
    QPushButton *cmdEsegue[3] = {};
    QPushButton *cmdEsci = nullptr, *cmdGest = nullptr, *cmdTrovaDest = nullptr, *cmdRicVet[2] = {},
                *cmdLogi = nullptr, *cmdLogistica = nullptr;
    QGroupBox *frmSCR = nullptr;

    // ---- box texts --------------------------------------------------------------
    QString rif(int i) const;
    void setRif(int i, const QString &testo);

    // ---- handlers ---------------------------------------------------------------
    void Form_Activate();
    void CmdRicCli_Click(int index);
    void cmdAvanti1_Click();
    void cmdSel1_Click();
    void CmdDesel1_Click();
    void cmdFINE_Click();
    void cmdCerca2_Click();
    void cmdCerca3_Click();
    void cmdCercaBolla_Click();
    void cmdRistampaConEle_Click();
    void cmdRistampaConEleCli_Click();
    void CmdStmp_Click();
    void StampaSel_Click();
    void cmdDelBoll_Click();
    void cmddel2_Click();
    void cmdVerificaDispo_Click();
    void cmdVerificaPezze_Click();
    void cmdFattu_Click();
    void frmGest_Click();
    void CaricaBolleCliente();
    // Loads an issued note onto page 3 (or opens its portal PDF).
    void CaricaBolla(qlonglong numero, qlonglong anno);
    void cmdEsegue_Click(int index);
    void cmdRicVet_Click(int index);
    void cmdTrovaDest_Click();
    void cmdGest_Click();
    void chkSped_Click();
    void OpModulo_Click();
    void txtPkgList_DblClick();
    void CmdModiNum_Click();
    void cmdLogistica_Click();
    void cmdLogi_Click();
    // Leaving a box: numbers written back, consignment dates and times
    // checked and written in their form. False, after the message naming
    // the box, when the box refuses to be left.
    bool txtRifBolla_Validate(int index);
    bool txtdati_Validate(int index);
    // Every consignment date and time; the first refused one gets the focus.
    bool controllaPagina();
    // The option chosen in "Modulo" (none: per packing list).
    bolle::Modulo moduloScelto() const;
    // What the print run reads of the page.
    bolle::RichiestaStampa richiestaStampa(int index) const;
    // Writes the page into the note's head row (carriage and transport too),
    // once its dates and times are checked.
    bool salvaPagina();
    // A change of number opened and not confirmed whose boxes name another
    // note than the page's: told, and true. What reads the note by those
    // boxes (print, rows, mail, stock moves) would take that other note.
    bool numeroCambiatoInSospeso();
    // The head row's values as the page holds them.
    QList<std::pair<QString, DbValue>> valoriPagina() const;
    // The loaded note's page differs from its head row as stored.
    bool haModificheNonSalvate() const;
    // Before the page is left (another note loaded, the form closed): with
    // unsaved edits, asks whether to save them. True to go on (saved, or
    // dropped on No), false to stay (Cancel, or a save refused).
    bool chiediModificheNonSalvate();
    // "Esci e&xit" and "Uscita": the question above, then the form closes.
    void cmdEsci_Click();

    // The loaded note's head row and customer.
    std::optional<bolle::TestaBolla> testa;
    QString clienteDatPezze;
    // The print run's outside reach (tests).
    bolle::ServiziStampaBolla serviziStampa;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void costruisci();
    // The number, year and date boxes locked (grey) or open to the change.
    void bloccaNumeroBolla(bool bloccati);
    void aggiornaNomiNota();
    void riempiTesta();
    // After a refused save: `registrata` becomes the head as loaded and its
    // values fill the boxes, except those of the columns `digitati` the
    // user edited, which keep what was typed.
    void mostraRegistrata(const bolle::TestaBolla &registrata, const QStringList &digitati);
    bool m_caricando = false;
    bool m_destinatarioIlleggibile = false; // the recipient box says its read failed
    // The note's date when its change was opened: a date typed over it and
    // not confirmed is no date of the note.
    QString m_dataPrimaDelCambio;
};

} // namespace tz
